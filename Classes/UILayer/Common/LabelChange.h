// An action that counts a label's number from one value to another over its duration, as an amount won rises.
#pragma once

#include <stage/Action.h>

#include <cstdint>

class CLabelChange : public stage::Action
{
public:
    /// A new, autoreleased action.
    static CLabelChange* create(float duration, std::int32_t from, std::int32_t to);

    CLabelChange(float duration, std::int32_t from, std::int32_t to) : Action(duration), m_nFrom(from), m_nTo(to) {}

    void start(stage::Node* target) override;
    void update(float t) override;

    /// Counts the other way over the same time.
    stage::Ref<CLabelChange> reverse() const;
    /// A fresh copy for another run, as an action runs on one node once.
    stage::Ref<CLabelChange> clone() const;

private:
    void show(std::int32_t value) const;

    std::int32_t m_nFrom;
    std::int32_t m_nTo;
};
