// Puts the system messages on banners at the top of the screen, on the topmost layer, and carries the banners'
// answers to the friend manager and their closing back to the message queues.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/MessageManager/MessageManager.h"
#include "UILayer/Common/MessageTop.h"

class CMessageModule final : public Singleton<CMessageModule>,
                             public IMessageEvent,
                             public CModuleBase,
                             public IMessageTopEvent
{
public:
    void init();
    void destroy() {}

    void actShowMessageDistribute(std::int32_t queue, CMD_GF_Message message) override;
    /// Takes every banner down and shows the waiting messages again on the new screen.
    void actChangeLayerModule() override;

    void onRequestFriendAddAcc(std::int32_t requester) override;
    void onRequestFriendAddRefuse(std::int32_t requester) override;
    void actFriendInviteToGame(std::int32_t room, std::int32_t inviter) override;
    void onRequestRefuseJoinGame(std::int32_t inviter) override;
    void deleteMesgEvent(std::int32_t queue) override;
    void dealMesgEvent(std::int32_t queue) override;
};
