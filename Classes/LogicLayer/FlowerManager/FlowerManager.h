// Keeps the table's present pairs on the message bus from login on. The room server may send them; nothing at the
// table acts on them.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

#include <array>

inline constexpr std::uint16_t MDM_GF_PRESENT = 162;
inline constexpr std::uint16_t MDM_GF_VIDEO = 200;

/// Nothing is told of presents; the list is there for a listener to come.
class IFlowerEvent
{
protected:
    ~IFlowerEvent() = default;
};

/// The same two subs under the hand, frame, present and video mains.
constexpr std::array<CMD_Command, 8> tableFramePairs(std::uint16_t first, std::uint16_t second)
{
    std::array<CMD_Command, 8> pairs{};
    std::size_t next = 0;
    for (const std::uint16_t main : {std::uint16_t{160}, std::uint16_t{161}, MDM_GF_PRESENT, MDM_GF_VIDEO})
        for (const std::uint16_t sub : {first, second})
            pairs[next++] = {main, sub};
    return pairs;
}

class CFlowerManager final : public Singleton<CFlowerManager>,
                             public CManagerBase<IFlowerEvent>,
                             public IMessageObserverBase
{
public:
    static constexpr std::uint16_t SUB_GF_FLOWER_ATTRIB = 500;
    static constexpr std::uint16_t SUB_GF_FLOWER = 501;

    bool onUpdate(CMD_Command command, Payload payload) override;
    void init();

private:
    bool OnGameMessage(Payload) { return true; }
    bool OnFrameMessage(Payload) { return true; }
    bool OnPresentMessage(Payload) { return true; }
    bool OnVideoMessage(Payload) { return true; }
};
