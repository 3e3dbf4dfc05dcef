// Table chat: sends messages, emoticons and thrown props through the room server, hands every received text to the
// table, and keeps the last fifty messages and emoticons for the chat panel's history.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/ChatRecords.h"
#include "LogicLayer/GameManager/GameManager.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a chat text is, by its five-letter code.
enum class ChatKind : std::int32_t
{
    None = -1,
    Message = 1,
    Emoticon = 2,
};

/// One logged message or emoticon.
struct UserChatLog
{
    std::uint32_t dwSendUserID = 0xFFFFFFFF;
    std::string strSendName;
    std::uint32_t dwTargetUserID = 0xFFFFFFFF;
    std::string strTargetName;
    /// The message, or the emoticon's five digits.
    std::string strContent;
    std::string strTime;
    ChatKind nKind = ChatKind::None;
};

/// A chat text taken apart: its code, and for messages and emoticons the content that the length digits name.
struct ChatText
{
    std::string code;
    std::string content;
};

class CChatManager final : public Singleton<CChatManager>, public CManagerBase<IGameEvent>, public IMessageObserverBase
{
public:
    static constexpr std::size_t MaxLogEntries = 50;
    static constexpr std::size_t MaxTextBytes = sizeof(CMD_GF_UserChat::szChatMessage) - 1;
    static constexpr std::uint32_t StandingUser = 0xFFFF;
    static constexpr int EmoticonCount = 28;
    static constexpr int EmoticonBase = 10000;

    void init();
    bool onUpdate(CMD_Command command, Payload payload) override;

    bool actSendChat(std::uint32_t sender, std::uint32_t target, std::string_view text);
    bool actSendMagic(std::uint32_t sender, std::uint32_t target, std::string_view text);

    std::vector<UserChatLog> getUserChatList() const { return {m_userChatList.begin(), m_userChatList.end()}; }
    UserChatLog getNewChatLog() const { return m_userChatList.empty() ? UserChatLog{} : m_userChatList.back(); }
    /// Called when a room logon finishes: the chat of the last table is gone.
    void clearUserChatList() { m_userChatList.clear(); }
    /// How many entries have ever been logged, so that a reader can tell whether the newest one is new to it.
    std::uint64_t getLoggedCount() const { return m_loggedCount; }

    /// "XIAOX:%03d:%s", the message cut at a whole character so that the whole text fits a record.
    static std::string messageText(std::string_view message);
    /// "BIAOQ:005:%05d" for emoticons 1 to 28.
    static std::string emoticonText(int emoticon);
    /// The code and content of a message or an emoticon; the content is never longer than what arrived.
    static ChatText parse(std::string_view text);

    /// The thrown props, in the order of the player card's buttons; a name with "@" names two animations.
    static constexpr std::array<std::string_view, 6> PropNames = {"jiaohudonghua", "water",     "rose",
                                                                  "bomb",          "cock@hand", "best"};
    /// "MAGIC:<name>:<price>" for prop 0 to 5.
    static std::string magicText(std::size_t prop, std::uint32_t price);
    /// The prop that a received prop text names, or nothing for any name that is not one of the six.
    static std::optional<std::size_t> magicProp(std::string_view text);

private:
    bool send(std::uint16_t sub, std::uint32_t sender, std::uint32_t target, std::string_view text);
    bool OnSocketUserChat(std::uint16_t sub, Payload payload);
    void addUserChat(std::uint32_t sender, std::uint32_t target, std::string_view text);

    std::deque<UserChatLog> m_userChatList;
    std::uint64_t m_loggedCount = 0;
};
