// The table's chat panel: it slides up from below the screen with four tabs (emoticons, ready-made messages, the
// seated players and what was said), a line to type in and a send button, and closes on a touch outside it. It writes
// the message and emoticon texts and sends them through the chat manager; its history follows the chat log.
#pragma once

#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "UILayer/Common/ViewBase.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace stage
{
class Button;
class Label;
class ScrollView;
class TextField;
class Widget;
}

class CChatView : public CViewBase
{
public:
    static constexpr float ShownY = 0, HiddenY = -640;
    static constexpr int FaceTab = 17001, MessageTab = 17002, PlayerTab = 17003, SendTag = 17005, HistoryTab = 17006;
    static constexpr int FaceTagBase = 10000, MessageTagBase = 11000, PlayerTagBase = 12000;
    static constexpr int MessageLabelTagBase = 15000, PlayerLabelTagBase = 16000;
    static constexpr int MessageCount = 10;
    static constexpr std::size_t MaxHistoryRows = CChatManager::MaxLogEntries;
    /// The longest input that is taken for a message, before it is cut to what a chat record holds.
    static constexpr std::int32_t InputLimit = 148;

    static CChatView* create() { return make<CChatView>(); }
    bool init() override;
    /// The back key closes the panel while it is open.
    void onBackKey() override;

    void runShow();
    void runHide();
    void touchToBack() { runHide(); }
    /// 1 while the panel is open or opening; the table ignores seat clicks then.
    std::int32_t getShowState() const { return m_nShowState; }

    void setMyUserID(std::uint32_t user) { m_dwMyUserID = user; }
    void ClearZaizuoList();
    void setIndexChairUserId(std::size_t index, std::int32_t user);
    void setIndexChairUserName(std::size_t index, std::string_view name);
    void setIndexChairNumber(std::size_t index, std::int32_t chair);
    /// The player buttons show the seated list's names; those of empty seats are dimmed.
    void actRefreshZaizuoList();
    /// Starts the input with "@name ", to speak to one player.
    void setChatContent(std::string_view name);
    /// Adds the chat log's newest entry to the history, if the history has not shown it yet.
    void updateChatLog();
    /// Builds the history again from the whole chat log.
    void initChatLogList();

    std::string inputText() const;

private:
    struct SeatedUser
    {
        std::int32_t userId = -1;
        std::string name;
        std::int32_t chair = -1;
    };

    void onClick(stage::Button& button);
    void onSend();
    void openTab(int tab);
    void send(const std::string& text, stage::Widget* sender);
    /// Takes no touches for half a second, so that a quick second tap sends nothing more.
    static void blockButton(stage::Widget& button);
    void addRow(const UserChatLog& entry);
    void placeRows();
    float rowHeight() const { return m_fRowHeight; }

    std::int32_t m_nShowState = 0;
    std::uint32_t m_dwMyUserID = 0;
    std::array<SeatedUser, MAX_CHAIR> m_seated{};
    /// The chat log's count of entries when the history last caught up with it.
    std::uint64_t m_shownSerial = 0;
    float m_fRowHeight = 0;

    stage::Widget* m_pLayout = nullptr;
    stage::TextField* m_pInput = nullptr;
    std::array<stage::Button*, 4> m_tabs{};
    std::array<stage::ScrollView*, 4> m_scrolls{};
    std::array<stage::Button*, CChatManager::EmoticonCount> m_faces{};
    std::array<stage::Label*, MessageCount> m_messageLabels{};
    std::array<stage::Button*, MAX_CHAIR> m_playerButtons{};
    std::array<stage::Label*, MAX_CHAIR> m_playerLabels{};
    /// Says that nothing has been said yet, while the history has no rows.
    stage::Label* m_pNoHistory = nullptr;
    /// The history's rows, oldest first.
    std::deque<stage::Widget*> m_rows;
};
