/*
 * Turns queued messages into banner nodes and routes what the banners report. init connects both
 * directions, as a listener of the message manager and as the event target of CMessageTop. Answers
 * then go to the friend manager, while deletions and closings return to the queues, where
 * dealWaiting brings up what is still waiting.
 */
#include "ModuleLayer/MessageModule/MessageModule.h"

#include "LogicLayer/FriendManager/FriendManager.h"
#include "ModuleLayer/UIModule/UIModule.h"

#include <stage/Node.h>

namespace
{

constexpr std::int32_t LastQueue = 4;

CMessageManager* messages()
{
    return CMessageManager::instance();
}

}

void CMessageModule::init()
{
    messages()->addEventListener(this);
    CMessageTop::setEventTarget(this);
}

void CMessageModule::actShowMessageDistribute(std::int32_t queue, CMD_GF_Message message)
{
    // Messages of other queues get no banner here.
    if (queue != CMessageTop::NoticeKind && queue != CMessageTop::RequestKind)
        return;
    stage::Node* root = getRoot();
    CMessageTop* banner = root ? CMessageTop::create(queue, message) : nullptr;
    if (!banner)
        return;
    root->addChild(banner, CMessageTop::ZOrder);
}

void CMessageModule::actChangeLayerModule()
{
    if (stage::Node* root = getRoot())
        root->removeAllChildren(true);
    // The queues must forget the old banners before the waiting messages are dealt; dealing before
    // the layer is cleared would lose the new banners with the old.
    messages()->forgetBanners();
    messages()->dealWaiting();
}

void CMessageModule::onRequestFriendAddAcc(std::int32_t requester)
{
    CFriendManager::instance()->onRequestFriendAddAcc(static_cast<std::uint32_t>(requester));
}

void CMessageModule::onRequestFriendAddRefuse(std::int32_t requester)
{
    CFriendManager::instance()->onRequestFriendAddRefuse(static_cast<std::uint32_t>(requester));
}

void CMessageModule::actFriendInviteToGame(std::int32_t room, std::int32_t inviter)
{
    CFriendManager::instance()->actFriendInviteToGame(room, static_cast<std::uint32_t>(inviter));
}

void CMessageModule::onRequestRefuseJoinGame(std::int32_t inviter)
{
    CFriendManager::instance()->onRequestRefuseJoinGame(static_cast<std::uint32_t>(inviter));
}

void CMessageModule::deleteMesgEvent(std::int32_t queue)
{
    // Queues 0 to 4 pass; -1 or 5 is dropped.
    if (queue >= 0 && queue <= LastQueue)
        messages()->deleteMesgEvent(queue);
}

void CMessageModule::dealMesgEvent(std::int32_t)
{
    // Closing a banner or the store lets every waiting queue show, so that a notice held up by the store comes too.
    messages()->dealWaiting();
}
