// The system messages and invitations that both game servers push: two queues, notices and requests that wait for an
// answer, each showing its first message on a banner until the banner closes.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/MessageRecords.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

/// What the banners hear; the message module implements it.
class IMessageEvent
{
public:
    virtual void actShowMessageDistribute(std::int32_t queue, CMD_GF_Message message) = 0;
    virtual void actChangeLayerModule() = 0;

protected:
    ~IMessageEvent() = default;
};

class CMessageManager final : public Singleton<CMessageManager>,
                              public IMessageObserverBase,
                              public CManagerBase<IMessageEvent>
{
public:
    static constexpr std::int32_t NoticeQueue = 1;
    static constexpr std::int32_t RequestQueue = 2;

    void init();
    bool onUpdate(CMD_Command command, Payload payload) override;
    void onUpdateGFMessage(Payload payload);

    void addMesgEvent(std::int32_t queue, const CMD_GF_Message& message);
    /// Shows the queue's first message, unless the store is open or it is on a banner already.
    void dealMesgEvent(std::int32_t queue);
    /// Removes the queue's first message: its banner has closed.
    void deleteMesgEvent(std::int32_t queue);
    /// Shows the first message of every queue that has none on a banner.
    void dealWaiting();
    /// The banners were taken down with the screen's layers; their messages wait to be shown again.
    void forgetBanners() { m_shown.clear(); }

    void actShowMessageDistribute(std::int32_t queue, const CMD_GF_Message& message);
    void actChangeLayerModule();

    void setLanguage(const std::string& language);
    /// Forgets every message of the last player, for the next login.
    void clearAll();

    std::size_t queued(std::int32_t queue) const;

private:
    std::map<std::int32_t, std::deque<CMD_GF_Message>> m_queues;
    /// Queues whose first message is on a banner.
    std::set<std::int32_t> m_shown;
    /// The player whose messages these are.
    std::uint32_t m_dwOwnerID = 0;
};
