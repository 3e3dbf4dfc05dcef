// Friends and chip presents on both game servers, and joining a friend's table.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

#include <cstdint>

class CFriendManager final : public Singleton<CFriendManager>, public IMessageObserverBase
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;

    void setPresentCount(std::int32_t count) { m_nPresentCount = count; }
    std::int32_t getPresentCount() const { return m_nPresentCount; }

    /// The friend whose table the last join asked for.
    std::uint32_t getJoinFriendID() const { return m_dwJoinFriendID; }
    void setJoinFriendID(std::uint32_t id) { m_dwJoinFriendID = id; }

    /// Asks the room server for the friend's table (8/5).
    bool onRequestJoinGameFriend(std::uint32_t friendId);

private:
    std::int32_t m_nPresentCount = 0;
    std::uint32_t m_dwJoinFriendID = 0;
};
