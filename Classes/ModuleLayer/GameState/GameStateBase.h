// A screen state: what comes up when the player arrives at a part of the game and goes down when the player leaves.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class IGameStateBase
{
public:
    virtual void onEnter() = 0;
    virtual void onExit() = 0;
    virtual void run(float dt) = 0;

protected:
    ~IGameStateBase() = default;
};

/// The modules and managers of a state join its entry and exit here, in the order in which they must run.
struct StateSteps
{
    std::vector<std::function<void()>> enter;
    std::vector<std::function<void()>> exit;

    // By index, as a step may change state and so run these lists again before it returns.
    static void run(const std::vector<std::function<void()>>& steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i)
            steps[i]();
    }
};
