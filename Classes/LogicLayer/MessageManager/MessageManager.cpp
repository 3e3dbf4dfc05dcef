/*
 * Turns packets of two commands into messages and keeps them in a notice queue and a request
 * queue. A message stays at the front of its queue while its banner is up; deleteMesgEvent takes
 * it off afterwards. That call does not show the next one, so dealMesgEvent or dealWaiting has to
 * follow. m_shown marks the queues with a banner up and stops a second banner for the same queue.
 */
#include "LogicLayer/MessageManager/MessageManager.h"

#include "Core/MessageTemplate.h"
#include "Data/HandRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/UIModule/UIModule.h"

#include <stage/Log.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{

constexpr std::array<CMD_Command, 2> Commands{
    {{MDM_GF_FRAME, SUB_GF_MESSAGE}, {MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE}}};
// Both ends belong to the range: 2028 and 2034 pass, 2027 and 2035 are dropped.
constexpr std::uint16_t FirstType = 2028;
constexpr std::uint16_t LastType = 2034;
/// A record must reach past its type and length words to say anything.
constexpr std::size_t ShortestRecord = 6;

// The same text under another type is a different message and queues separately.
bool sameMessage(const CMD_GF_Message& a, const CMD_GF_Message& b)
{
    return a.wType == b.wType && fieldText(a.szContent) == fieldText(b.szContent);
}

}

void CMessageManager::init()
{
    // Another player logged on: the last one's requests and invitations are not his to answer.
    const std::uint32_t user = CUserManager::instance()->getGlobalUserID();
    // The same player logging on again keeps the messages that still wait.
    if (user != m_dwOwnerID)
        clearAll();
    m_dwOwnerID = user;
    CMessageSubject::instance()->RegObserver(Commands, this);
}

bool CMessageManager::onUpdate(CMD_Command command, Payload payload)
{
    const bool main = command.wMainCmdID == MDM_GP_SYSTEM_MESSAGE || command.wMainCmdID == MDM_GF_FRAME;
    const bool sub = command.wSubCmdID == SUB_GP_SYSTEM_MESSAGE || command.wSubCmdID == SUB_GF_MESSAGE;
    if (main && sub)
        onUpdateGFMessage(payload);
    return true;
}

void CMessageManager::onUpdateGFMessage(Payload payload)
{
    stage::log("onUpdateMessage: size = %d", static_cast<int>(sizeof(CMD_GF_Message)));
    // Seven bytes is the shortest payload that gets through. The record need not arrive whole, as
    // it is read with padded and not with leading.
    if (payload.size() <= ShortestRecord)
        return;
    const auto message = payload.padded<CMD_GF_Message>();
    if (message.wType < FirstType || message.wType > LastType)
        return;
    const bool request = message.wType == SMT_FRIEND_REQUEST || message.wType == SMT_GAME_INVITATION;
    addMesgEvent(request ? RequestQueue : NoticeQueue, message);
}

void CMessageManager::addMesgEvent(std::int32_t queue, const CMD_GF_Message& message)
{
    std::deque<CMD_GF_Message>& messages = m_queues[queue];
    // The message on the banner is still in the queue, so a repeat of it is dropped too.
    if (std::ranges::any_of(messages, [&](const CMD_GF_Message& queued) { return sameMessage(queued, message); }))
        return;
    messages.push_back(message);
    // Only a message that finds its queue empty is shown at once. With the store open even that
    // one just stays queued until dealWaiting.
    if (messages.size() == 1)
        dealMesgEvent(queue);
}

void CMessageManager::dealMesgEvent(std::int32_t queue)
{
    if (CUIModule::instance()->GetIsStoreShow() || m_shown.contains(queue))
        return;
    const auto found = m_queues.find(queue);
    if (found == m_queues.end() || found->second.empty())
        return;
    // Marked before the listeners run, so a listener that calls dealMesgEvent for this queue gets
    // no second banner.
    m_shown.insert(queue);
    // A copy: a listener may change the queue while it shows the message.
    const CMD_GF_Message first = found->second.front();
    actShowMessageDistribute(queue, first);
}

void CMessageManager::deleteMesgEvent(std::int32_t queue)
{
    // The mark goes even when the queue is already empty; otherwise it would block the next
    // message.
    m_shown.erase(queue);
    const auto found = m_queues.find(queue);
    if (found == m_queues.end() || found->second.empty())
        return;
    found->second.pop_front();
    // Emptied queues leave the map, so a queue found in it has a message.
    if (found->second.empty())
        m_queues.erase(found);
}

void CMessageManager::dealWaiting()
{
    for (const std::int32_t queue : {NoticeQueue, RequestQueue})
        dealMesgEvent(queue);
}

void CMessageManager::actShowMessageDistribute(std::int32_t queue, const CMD_GF_Message& message)
{
    notify(&IMessageEvent::actShowMessageDistribute, queue, message);
}

void CMessageManager::actChangeLayerModule()
{
    notify(&IMessageEvent::actChangeLayerModule);
}

void CMessageManager::setLanguage(const std::string& language)
{
    CMessageTemplate::instance()->init(language + "/MessageConfig.xml");
}

void CMessageManager::clearAll()
{
    // Both go together: a mark left behind would keep the next player's first message from
    // showing.
    m_queues.clear();
    m_shown.clear();
}

std::size_t CMessageManager::queued(std::int32_t queue) const
{
    const auto found = m_queues.find(queue);
    return found == m_queues.end() ? 0 : found->second.size();
}
