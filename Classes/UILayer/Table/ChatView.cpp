/*
 * Runs the chat panel of the table. init() binds the widgets of the layout and gives them tags
 * from separate number ranges, and onClick() uses the tag to tell a tab, an emoticon, a ready-made
 * message and a player apart. What is to be said goes through send(), which passes it to the chat
 * manager and closes the panel. The owner fills the seated list and then calls
 * actRefreshZaizuoList() to show it. The history keeps one row widget for each logged entry and
 * compares the log's running count with its own to see whether something new has come.
 */
#include "UILayer/Table/ChatView.h"

#include "Core/LanguageTemplate.h"
#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/Keyboard.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>
#include <stage/TextField.h>
#include <stage/TextureCache.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

constexpr std::string_view Layout = "05_chat";
constexpr std::string_view RowLayout = "05_chat_message_1";
constexpr std::string_view FacePicture = "%sface/icoList/ico_%d.png";
constexpr std::string_view NobodyName = "nobody";
constexpr float SlideSeconds = 0.3f;
constexpr float BlockSeconds = 0.5f;
constexpr float FaceScale = 0.3f;
constexpr float RowGap = 2;
constexpr std::int32_t MaxNameCharacters = 50;
constexpr int SlideTag = 1705;
constexpr int OpenTabZ = 100, ClosedTabZ = 0;
// The three lists run in parallel: index 0 is emoticons, 1 messages, 2 players and 3 history. Code
// below uses these indexes directly on m_scrolls, so a change of order has to be made in all three
// and there.
constexpr std::array<std::string_view, 4> TabNames{"btn_face", "btn_msg", "btn_chairuser", "btn_history"};
constexpr std::array<int, 4> TabTags{CChatView::FaceTab, CChatView::MessageTab, CChatView::PlayerTab,
                                     CChatView::HistoryTab};
constexpr std::array<std::string_view, 4> ScrollNames{"sl_face", "sl_msg", "sl_chairuser", "sl_history"};

std::string facePicture(int face)
{
    return stage::format(FacePicture, std::string(ViewRecipe::ThemeRoot), face);
}

/// The emoticon that a logged content names, 1 to 28, or 0.
int faceNumber(std::string_view content)
{
    // The content must be a number from its first to its last character: "10005" gives 5, while
    // "10005x", an empty text or a number too large for int gives 0.
    int number = 0;
    const auto read = std::from_chars(content.data(), content.data() + content.size(), number);
    if (read.ec != std::errc{} || read.ptr != content.data() + content.size())
        return 0;
    number -= CChatView::FaceTagBase;
    return number >= 1 && number <= CChatManager::EmoticonCount ? number : 0;
}

// The base itself is outside the range because items count from 1: with base 11000 and 10
// messages, the tags 11001 to 11010 match.
bool between(int tag, int base, int count)
{
    return tag > base && tag <= base + count;
}

}

bool CChatView::init()
{
    if (!CViewBase::init())
        return false;
    m_pLayout =
        ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); }, nullptr, {}, ViewRecipe::Place::LineStart).panel;
    if (!m_pLayout)
        return false;

    const auto click = [this](stage::Widget& button) { onClick(static_cast<stage::Button&>(button)); };
    for (std::size_t i = 0; i < TabNames.size(); ++i)
    {
        m_tabs[i] = m_pLayout->find<stage::Button>(TabNames[i]);
        m_scrolls[i] = m_pLayout->find<stage::ScrollView>(ScrollNames[i]);
        if (!m_tabs[i] || !m_scrolls[i])
            return false;
        m_tabs[i]->setTag(TabTags[i]);
        m_tabs[i]->setTouchable(true);
        m_tabs[i]->setVisible(true);
        m_tabs[i]->setClickListener(click);
    }
    auto* send = m_pLayout->find<stage::Button>("btn_send");
    m_pInput = m_pLayout->find<stage::TextField>("txf_imputMsg");
    if (!send || !m_pInput)
        return false;
    send->setVisible(true);
    send->setTag(SendTag);
    send->setTouchable(true);
    send->setClickListener([this](stage::Widget&) { onSend(); });
    ViewRecipe::setText(send->find<stage::Label>("lab_bmf_send"), "send");
    m_pInput->setTouchable(true);
    // openTab() touches the four tabs and scroll views without null checks, so it has to wait
    // until the loop above has found them.
    openTab(FaceTab);

    for (int face = 1; face <= CChatManager::EmoticonCount; ++face)
    {
        auto* button = m_scrolls[0]->find<stage::Button>(stage::format("%s%d", "face_", face));
        if (!button)
            return false;
        // Decoded in the background: the panel is made with the table, whose first frame would wait for them all.
        const std::string picture = facePicture(face);
        // The callback holds a counted reference to the button, so the button outlives the panel
        // if that is closed before the picture is ready. A picture that failed to load leaves the
        // button as the layout made it.
        stage::TextureCache::instance().loadAsync(
            picture, [button = stage::Ref<stage::Button>(button), picture](const stage::Ref<stage::Texture>& texture) {
                if (texture)
                    button->setPictures(picture, picture, picture);
            });
        button->setTag(FaceTagBase + face);
        button->setScale(FaceScale);
        button->setTouchable(true);
        button->setClickListener(click);
        m_faces[static_cast<std::size_t>(face - 1)] = button;
    }
    for (int message = 1; message <= MessageCount; ++message)
    {
        auto* button = m_scrolls[1]->find<stage::Button>(stage::format("%s%d", "btn_msg_", message));
        auto* label = button ? button->find<stage::Label>("lab_msg") : nullptr;
        if (!label)
            return false;
        button->setTag(MessageTagBase + message);
        button->setTouchable(true);
        button->setClickListener(click);
        label->setTag(MessageLabelTagBase + message);
        ViewRecipe::setText(label, stage::format("ChangduanList_%d", message));
        m_messageLabels[static_cast<std::size_t>(message - 1)] = label;
    }
    for (int seat = 1; seat <= MAX_CHAIR; ++seat)
    {
        auto* button = m_scrolls[2]->find<stage::Button>(stage::format("%s%d", "btn_user_", seat));
        auto* label = button ? button->find<stage::Label>("lab_name") : nullptr;
        if (!label)
            return false;
        button->setTag(PlayerTagBase + seat);
        button->setTouchable(true);
        button->setClickListener(click);
        label->setTag(PlayerLabelTagBase + seat);
        m_playerButtons[static_cast<std::size_t>(seat - 1)] = button;
        m_playerLabels[static_cast<std::size_t>(seat - 1)] = label;
    }
    // The seated list is still empty here, so this blanks the names and disables the player
    // buttons until the owner fills the list.
    actRefreshZaizuoList();

    stage::Widget* sample = stage::loadLayout(ViewRecipe::layoutPath(RowLayout));
    if (!sample)
        return false;
    // The sample is loaded just to measure it. Rounding down keeps rows on whole units: a layout
    // 58.6 high plus the gap of 2 gives 60. The height must be known before initChatLogList()
    // places rows, or they would share one position.
    m_fRowHeight = std::floor(sample->contentSize().height + RowGap);
    CSoundManager::instance()->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    m_pNoHistory = m_scrolls[3]->find<stage::Label>("lab_noHistory");
    ViewRecipe::setText(m_pNoHistory, "ChatNoHistory");
    initChatLogList();
    return true;
}

void CChatView::onBackKey()
{
    if (m_nShowState == 1)
        runHide();
}

void CChatView::runShow()
{
    m_nShowState = 1;
    // Stopping by tag ends a slide that is still under way but spares other actions of the panel.
    // The new slide starts from wherever the panel is now.
    stopActionByTag(SlideTag);
    if (position().y == ShownY)
        return;
    stage::Action* slide = runAction(stage::moveTo(SlideSeconds, {0, ShownY}));
    slide->setTag(SlideTag);
}

void CChatView::runHide()
{
    // Set before the slide starts, so onClick() ignores taps on a panel that is on its way out.
    m_nShowState = 0;
    stopActionByTag(SlideTag);
    if (m_pInput)
        stage::Keyboard::instance().release(m_pInput);
    if (position().y == HiddenY)
        return;
    stage::Action* slide = runAction(stage::moveTo(SlideSeconds, {0, HiddenY}));
    slide->setTag(SlideTag);
}

// Puts the entries back to user -1, no name and chair -1. The buttons keep their old names until
// actRefreshZaizuoList() runs.
void CChatView::ClearZaizuoList()
{
    m_seated.fill({});
}

void CChatView::setIndexChairUserId(std::size_t index, std::int32_t user)
{
    if (index < m_seated.size())
        m_seated[index].userId = user;
}

void CChatView::setIndexChairUserName(std::size_t index, std::string_view name)
{
    if (index < m_seated.size())
        m_seated[index].name = SubStringForUtf8(name, MaxNameCharacters, false);
}

void CChatView::setIndexChairNumber(std::size_t index, std::int32_t chair)
{
    if (index < m_seated.size())
        m_seated[index].chair = chair;
}

void CChatView::actRefreshZaizuoList()
{
    for (std::size_t seat = 0; seat < m_playerLabels.size(); ++seat)
        if (m_playerLabels[seat])
        {
            m_playerLabels[seat]->setText(m_seated[seat].name);
            m_playerButtons[seat]->setEnabled(!m_seated[seat].name.empty());
        }
}

// Replaces what was typed before, unlike a tap on a player button, which puts the name in front of
// it.
void CChatView::setChatContent(std::string_view name)
{
    if (m_pInput)
        m_pInput->setText(stage::format("@%s ", std::string(name)));
}

std::string CChatView::inputText() const
{
    return m_pInput ? m_pInput->text() : std::string{};
}

void CChatView::openTab(int tab)
{
    for (std::size_t i = 0; i < TabTags.size(); ++i)
    {
        const bool open = TabTags[i] == tab;
        m_scrolls[i]->setVisible(open);
        m_scrolls[i]->setZOrder(open ? OpenTabZ : ClosedTabZ);
        m_scrolls[i]->setTouchable(open);
        // The chosen tab stands out; the others are dimmed.
        m_tabs[i]->setBright(open);
    }
}

void CChatView::onClick(stage::Button& button)
{
    if (m_nShowState != 1)
        return;
    const int tag = button.tag();
    if (std::ranges::find(TabTags, tag) != TabTags.end())
    {
        CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
        openTab(tag);
    }
    else if (between(tag, FaceTagBase, CChatManager::EmoticonCount))
        send(CChatManager::emoticonText(tag - FaceTagBase), &button);
    else if (between(tag, MessageTagBase, MessageCount))
        send(CChatManager::messageText(m_messageLabels[static_cast<std::size_t>(tag - MessageTagBase - 1)]->text()),
             &button);
    else if (between(tag, PlayerTagBase, MAX_CHAIR))
    {
        const std::string name = m_playerLabels[static_cast<std::size_t>(tag - PlayerTagBase - 1)]->text();
        if (name.empty() || name == NobodyName)
            return;
        const std::string address = stage::format("@%s ", name);
        const std::string typed = inputText();
        // With "hi" typed, a tap on Anna gives "@Anna hi"; a second tap finds the address already
        // there and changes nothing.
        if (typed.find(address) == std::string::npos)
            m_pInput->setText(address + typed);
    }
}

void CChatView::onSend()
{
    const std::string typed = charLengthLimit(inputText(), InputLimit);
    // Empty input is not sent and leaves the panel open.
    if (CUIUnity::isEmptyString(typed))
        return;
    m_pInput->setText({});
    send(CChatManager::messageText(typed), nullptr);
}

void CChatView::send(const std::string& text, stage::Widget* sender)
{
    CChatManager::instance()->actSendChat(m_dwMyUserID, 0, text);
    if (sender)
        blockButton(*sender);
    runHide();
}

void CChatView::blockButton(stage::Widget& button)
{
    button.setTouchable(false);
    // The block of 0.5 s outlasts the closing slide of 0.3 s, so the button is still dead if the
    // panel is opened again at once.
    button.runAction(
        stage::sequence({stage::delay(BlockSeconds), stage::call([&button] { button.setTouchable(true); })}));
}

void CChatView::initChatLogList()
{
    for (stage::Widget* row : m_rows)
        row->removeFromParent();
    m_rows.clear();
    const CChatManager* chat = CChatManager::instance();
    for (const UserChatLog& entry : chat->getUserChatList())
        addRow(entry);
    // Catches up with the log, so that the next updateChatLog() does not add the newest entry a
    // second time.
    m_shownSerial = chat->getLoggedCount();
    placeRows();
}

void CChatView::updateChatLog()
{
    const CChatManager* chat = CChatManager::instance();
    if (chat->getLoggedCount() == m_shownSerial)
        return;
    m_shownSerial = chat->getLoggedCount();
    // Adds just the newest entry, so this has to be called after each logged entry: if the count
    // went from 5 to 7 since the last call, the sixth gets no row.
    addRow(chat->getNewChatLog());
    if (m_rows.size() > MaxHistoryRows)
    {
        m_rows.front()->removeFromParent();
        m_rows.pop_front();
    }
    placeRows();
}

void CChatView::addRow(const UserChatLog& entry)
{
    stage::Widget* row = stage::loadLayout(ViewRecipe::layoutPath(RowLayout));
    if (!row)
        return;
    // The anchor is the lower left corner, which is what placeRows() reckons with. A row whose
    // layout lacks a needed part is dropped and does not enter m_rows.
    row->setAnchorPoint({0, 0});
    auto* title = row->find<stage::Label>("lab_title");
    auto* message = row->find<stage::Label>("txa_message");
    auto* face = row->find<stage::ImageView>("img_face");
    if (!title || !message || !face)
        return;
    title->setText(stage::format("%s %s", entry.strSendName, entry.strTime));
    const bool isFace = entry.nKind == ChatKind::Emoticon;
    message->setVisible(!isFace);
    face->setVisible(false);
    if (!isFace)
        message->setText(entry.strContent);
    // The number comes from another player: only the known emoticons choose a picture.
    else if (const int number = faceNumber(entry.strContent); number > 0)
    {
        face->setPicture(facePicture(number));
        face->setScale(FaceScale);
        face->setVisible(true);
    }
    m_scrolls[3]->inner()->addChild(row);
    m_rows.push_back(row);
}

void CChatView::placeRows()
{
    stage::ScrollView* history = m_scrolls[3];
    const float rows = static_cast<float>(m_rows.size()) * rowHeight();
    // The inner area is at least as high as the visible one, so a few rows start at its top. With
    // rows 60 high and a view of 400, three rows lie at 340, 280 and 220; ten rows make the area
    // 600 high and run from 540 down to 0.
    const float height = std::max(rows, history->contentSize().height);
    history->setInnerSize({history->contentSize().width, height});
    float top = height;
    int tag = 0;
    for (stage::Widget* row : m_rows)
    {
        top -= rowHeight();
        row->setPosition({0, top});
        row->setTag(++tag);
    }
    history->setTag(tag);
    if (m_pNoHistory)
        m_pNoHistory->setVisible(m_rows.empty());
    history->scrollToBottom();
}
