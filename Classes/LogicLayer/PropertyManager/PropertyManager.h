// Keeps the table's property pairs on the message bus from login on. The room server may send them; nothing at the
// table acts on them.
#pragma once

#include "LogicLayer/FlowerManager/FlowerManager.h"

/// Nothing is told of properties; the list is there for a listener to come.
class IPropertyEvent
{
protected:
    ~IPropertyEvent() = default;
};

class CPropertyManager final : public Singleton<CPropertyManager>,
                               public CManagerBase<IPropertyEvent>,
                               public IMessageObserverBase
{
public:
    static constexpr std::uint16_t SUB_GF_PROPERTY = 552;
    static constexpr std::uint16_t SUB_GF_PROPERTY_RESULT = 553;

    bool onUpdate(CMD_Command command, Payload payload) override;
    void init();

private:
    bool OnGameMessage(Payload) { return true; }
    bool OnFrameMessage(Payload) { return true; }
    bool OnPresentMessage(Payload) { return true; }
    bool OnVideoMessage(Payload) { return true; }
};
