// Table chat and the lobby's chat lines: the lines that the chat window shows.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

#include <string>
#include <vector>

class CChatManager final : public Singleton<CChatManager>, public IMessageObserverBase
{
public:
    void init();
    bool onUpdate(CMD_Command command, Payload payload) override;

    /// Called when a room logon finishes: the chat of the last table is gone.
    void clearUserChatList() { m_userChatList.clear(); }
    const std::vector<std::string>& getUserChatList() const { return m_userChatList; }

private:
    std::vector<std::string> m_userChatList;
};
