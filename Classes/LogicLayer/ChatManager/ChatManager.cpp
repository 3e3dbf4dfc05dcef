/*
 * Builds and reads colon-separated chat texts and moves them between the socket and the listeners.
 * A caller makes a text with messageText, emoticonText or magicText and hands it to actSendChat or
 * actSendMagic, which meet in send. A received packet passes onUpdate and OnSocketUserChat, where
 * its length is checked, then goes into the log if it is a message or an emoticon, and to the
 * listeners in either case. init must run first, as it puts the manager on the message bus.
 */
#include "LogicLayer/ChatManager/ChatManager.h"

#include "ComLayer/SocketManager.h"
#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>

namespace
{

constexpr std::array<CMD_Command, 5> Commands{{{MDM_GR_SYSTEM, SUB_GR_SYSTEM_MESSAGE},
                                               {MDM_GF_FRAME, SUB_GF_USER_CHAT},
                                               {MDM_GR_USER, 700},
                                               {MDM_GR_USER, 701},
                                               {MDM_GF_FRAME, SUB_GF_USER_MAGIC}}};

// The offsets follow the form "XIAOX:005:hello": code in bytes 0 to 4, length digits in 6 to 8,
// content from 10. messageText and emoticonText write this layout and parse reads it, so they must
// change together.
constexpr std::size_t CodeLength = 5;
constexpr std::size_t DigitsAt = 6;
constexpr std::size_t DigitCount = 3;
constexpr std::size_t ContentAt = 10;
constexpr std::size_t MaxMessageBytes = CChatManager::MaxTextBytes - ContentAt;

/// The longest start of the text that ends between UTF-8 characters.
std::string_view wholeCharacters(std::string_view text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back until the first
    // byte dropped starts one. A two-byte character with room for one byte is dropped whole,
    // giving length 0.
    std::size_t length = most;
    while (length > 0 && (text[length] & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

std::string nameOf(std::uint32_t user)
{
    // A user who is not in the user list gets an empty name.
    const CMD_GR_UserData* data = CUserManager::instance()->getUserData(user);
    return data ? fieldText(data->szUserName) : std::string{};
}

std::string timeNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The parts are not padded: five minutes and three seconds past nine reads "9:5:3".
    return stage::format("%d:%d:%d", local.tm_hour, local.tm_min, local.tm_sec);
}

}

void CChatManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

std::string CChatManager::messageText(std::string_view message)
{
    // The digits count the bytes kept after the cut, not characters: a single two-byte character
    // is written as 002.
    const std::string_view kept = wholeCharacters(message, MaxMessageBytes);
    return stage::format("XIAOX:%03d:%s", static_cast<int>(kept.size()), std::string(kept));
}

std::string CChatManager::emoticonText(int emoticon)
{
    // The base keeps the number at five digits, which the fixed 005 relies on: emoticon 3 becomes
    // "BIAOQ:005:10003".
    return stage::format("BIAOQ:005:%05d", EmoticonBase + emoticon);
}

ChatText CChatManager::parse(std::string_view text)
{
    ChatText parsed{std::string(text.substr(0, CodeLength)), {}};
    // Too short for a content: only the code is filled. This also keeps the substr calls below
    // within the text, since they throw when they start past its end.
    if (text.size() < ContentAt)
        return parsed;
    std::size_t length = 0;
    const std::string_view digits = text.substr(DigitsAt, DigitCount);
    // All three digits must be read: "05x" stops at the x, and the content stays empty.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), length).ptr != digits.data() + digits.size())
        return parsed;
    // substr stops at the end of the text, so a stated length of 999 before five bytes yields
    // those five.
    parsed.content = std::string(text.substr(ContentAt, length));
    return parsed;
}

std::string CChatManager::magicText(std::size_t prop, std::uint32_t price)
{
    // In the order of the player card's prop buttons.
    constexpr std::array<std::string_view, PropNames.size()> Texts{"MAGIC:jiaohudonghua:%d", "MAGIC:water:%d",
                                                                   "MAGIC:rose:%d",          "MAGIC:bomb:%d",
                                                                   "MAGIC:cock@hand:%d",     "MAGIC:best:%d"};
    // at throws for a prop of 6 or more. Prop 2 at price 100 gives "MAGIC:rose:100".
    return stage::format(Texts.at(prop), static_cast<std::int32_t>(price));
}

std::optional<std::size_t> CChatManager::magicProp(std::string_view text)
{
    constexpr std::string_view Code = "MAGIC:";
    if (!text.starts_with(Code))
        return std::nullopt;
    // In "MAGIC:rose:100" the last colon is at 10, so the name is the four bytes from 6, and the
    // result is 2. In "MAGIC:rose" the last colon is the code's own at 5, which means that no
    // price follows.
    const std::size_t price = text.rfind(':');
    if (price < Code.size())
        return std::nullopt;
    // The name comes from another player: only the six known names may choose an animation file.
    const std::string_view name = text.substr(Code.size(), price - Code.size());
    const auto found = std::ranges::find(PropNames, name);
    if (found == PropNames.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - PropNames.begin());
}

bool CChatManager::actSendChat(std::uint32_t sender, std::uint32_t target, std::string_view text)
{
    if (sender == StandingUser)
    {
        stage::log("Stand State Cannot chat");
        return false;
    }
    return send(SUB_GF_USER_CHAT, sender, target, text);
}

bool CChatManager::actSendMagic(std::uint32_t sender, std::uint32_t target, std::string_view text)
{
    if (sender == StandingUser)
    {
        stage::log("Stand State Cannot Magic");
        return false;
    }
    return send(SUB_GF_USER_MAGIC, sender, target, text);
}

bool CChatManager::send(std::uint16_t sub, std::uint32_t sender, std::uint32_t target, std::string_view text)
{
    CMD_GF_UserChat chat{};
    chat.dwSendUserID = sender;
    chat.dwTargetUserID = target;
    // The record starts zeroed and the text is kept one byte shorter than the field, so a zero
    // always follows it. The length counts that zero: a text of 15 bytes is sent as the head and
    // 16 bytes, not as the whole field.
    const std::string_view kept = wholeCharacters(text, MaxTextBytes);
    std::ranges::copy(kept, chat.szChatMessage);
    chat.wChatLength = static_cast<std::uint16_t>(kept.size() + 1);
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, sub,
                                                Payload::of(chat).first(ChatHeadSize + chat.wChatLength));
}

bool CChatManager::onUpdate(CMD_Command command, Payload payload)
{
    // A pair under any other main counts as handled without its payload being read.
    if (command.wMainCmdID == MDM_GF_FRAME || command.wMainCmdID == MDM_GR_USER)
        return OnSocketUserChat(command.wSubCmdID, payload);
    return true;
}

bool CChatManager::OnSocketUserChat(std::uint16_t sub, Payload payload)
{
    if (sub != SUB_GF_USER_CHAT && sub != SUB_GF_USER_MAGIC)
        return false;
    // The head must be complete before wChatLength is used, because padded would fill a missing
    // length with zero.
    if (payload.size() < ChatHeadSize)
    {
        stage::log("wDataSize>=(sizeof(CMD_GF_UserChat)-sizeof(pUserChat->szChatMessage))");
        return false;
    }
    const auto chat = payload.padded<CMD_GF_UserChat>();
    if (chat.wChatLength > sizeof chat.szChatMessage || payload.size() != ChatHeadSize + chat.wChatLength)
    {
        stage::log("wDataSize==(sizeof(CMD_GF_UserChat)-sizeof(pUserChat->szChatMessage)+pUserChat->wChatLength)");
        return false;
    }
    // The text ends at its zero or at the last byte that came, whichever is first.
    const std::string text = payload.after(ChatHeadSize).text();
    // Logged before the listeners are told, so one that asks for the newest entry finds this text.
    // The view passed on points into a local string; a listener that keeps the text must copy it.
    addUserChat(chat.dwSendUserID, chat.dwTargetUserID, text);
    notify(&IGameEvent::actPopChatContent, static_cast<std::int32_t>(chat.dwSendUserID),
           static_cast<std::int32_t>(chat.dwTargetUserID), std::string_view(text));
    return true;
}

void CChatManager::addUserChat(std::uint32_t sender, std::uint32_t target, std::string_view text)
{
    const ChatText parsed = parse(text);
    UserChatLog entry;
    if (parsed.code == "XIAOX")
        entry.nKind = ChatKind::Message;
    else if (parsed.code == "BIAOQ")
        entry.nKind = ChatKind::Emoticon;
    else
        return;
    entry.dwSendUserID = sender;
    // Names are looked up on arrival and stored, so the history still shows them after a user has
    // left.
    entry.strSendName = nameOf(sender);
    entry.dwTargetUserID = target;
    entry.strTargetName = nameOf(target);
    entry.strContent = parsed.content;
    entry.strTime = timeNow();
    // The oldest entry makes room for the 51st. The size then stays at 50 while m_loggedCount goes
    // on rising.
    if (m_userChatList.size() == MaxLogEntries)
        m_userChatList.pop_front();
    m_userChatList.push_back(std::move(entry));
    ++m_loggedCount;
}
