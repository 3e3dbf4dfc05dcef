/*
 * Builds a banner from a queue number and a message, parks it just above the window and slides it
 * in. initWithString() finds the layout's widgets and hands over to fill(), which picks a path by
 * message type: a request tags both buttons with its type and waits for a click, while anything
 * else sets a timer. The click handlers split the message text again for the numbers they report.
 * Both paths end in closeMesgPrompt(), which empties the banner, tells the event target and leaves
 * the parent. The target is one pointer shared by all banners.
 */
#include "UILayer/Common/MessageTop.h"

#include "Core/TextHelpers.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

#include <algorithm>

namespace
{

constexpr std::string_view Layout = "messageTop_1";
constexpr std::string_view CloseKey = "CMessageTop::closeMesgPrompt";
constexpr float UnknownKindSeconds = 0.2f;
constexpr float InvitationLoadingSeconds = 60;

IMessageTopEvent* events = nullptr;

std::int32_t number(const std::vector<std::string>& tokens, std::size_t index)
{
    return Uatoi(tokens[index].c_str());
}

}

// Keeps a plain pointer and takes no ownership. A target that goes away first has to be replaced
// by null here, because the users of the pointer test for nothing else.
void CMessageTop::setEventTarget(IMessageTopEvent* target)
{
    events = target;
}

IMessageTopEvent* CMessageTop::eventTarget()
{
    return events;
}

CMessageTop* CMessageTop::create(std::int32_t kind, const CMD_GF_Message& message)
{
    return ViewRecipe::create<CMessageTop>(&CMessageTop::initWithString, kind, message);
}

CMessageTop* CMessageTop::create()
{
    return create(0, CMD_GF_Message{});
}

bool CMessageTop::initWithString(std::int32_t kind, const CMD_GF_Message& message)
{
    if (!CViewBase::init())
        return false;
    m_nKind = kind;
    m_message = message;
    // The text ends within its field, whatever arrived.
    m_message.szContent[sizeof(m_message.szContent) - 1] = '\0';

    stage::Widget* panel = stage::loadLayout(ViewRecipe::layoutPath(Layout));
    if (!panel)
        return false;
    const stage::Size window = stage::Director::instance().windowSize();
    m_pWidgetLayer = stage::create<stage::WidgetLayer>();
    m_pWidgetLayer->setTouchEnabled(true);
    m_pWidgetLayer->setContentSize(panel->contentSize());
    // The layer's lower edge starts on the window's top edge. In a window 640 high, a panel 100
    // high starts at y 640 and the slide below ends at 540, flush with the top.
    m_pWidgetLayer->setPosition({0, window.height});
    addChild(m_pWidgetLayer);
    panel->setAnchorPoint({0, 0});
    panel->setPosition({0, 0});
    m_pWidgetLayer->addChild(panel);

    m_pAgree = panel->find<stage::Button>("btnAgree");
    auto* agreeText = panel->find<stage::Label>("tfAgree");
    auto* refuseText = panel->find<stage::Label>("tfRefuse");
    m_pRefuse = panel->find<stage::Button>("btnRefuse");
    m_pMessage = panel->find<stage::Label>("tfMessageContent");
    if (!m_pAgree || !agreeText || !refuseText || !m_pRefuse || !m_pMessage)
        return false;
    m_pAgree->setTouchable(true);
    m_pRefuse->setTouchable(true);
    ViewRecipe::setText(agreeText, "Agree");
    ViewRecipe::setText(refuseText, "Refuse");

    if (kind == RequestKind)
        m_pMessage->setPosition(m_pMessage->position() -
                                stage::Vec2{m_pRefuse->contentSize().width * m_pRefuse->scaleX(), 0});
    if (kind == NoticeKind || kind == RequestKind)
        for (stage::Button* button : {m_pAgree, m_pRefuse})
        {
            button->setVisible(kind == RequestKind);
            button->setTouchable(kind == RequestKind);
        }

    fill();
    m_pWidgetLayer->runAction(stage::moveBy(SlideSeconds, {0, -m_pWidgetLayer->contentSize().height}));
    return true;
}

// Splits at each bar, so "Ann|1042|7" gives "Ann", "1042" and "7". An empty text gives an empty
// list, which is why callers check the size before they index. With a log pattern, each part is
// logged too.
std::vector<std::string> CMessageTop::tokens(const char* logPattern) const
{
    const std::string text = m_message.szContent;
    std::vector<std::string> parts;
    if (!text.empty())
        parts = split(text, "|", "");
    if (logPattern)
        for (const std::string& part : parts)
            stage::log(logPattern, part);
    return parts;
}

void CMessageTop::fill()
{
    const std::uint16_t type = m_message.wType;
    // The pattern's language key is the message type in decimal.
    const std::string pattern = ViewRecipe::text(stage::format("%d", type));
    if (type == SMT_FRIEND_REQUEST || type == SMT_GAME_INVITATION)
    {
        const auto parts = tokens(nullptr);
        m_pMessage->setText(stage::format(pattern, parts.empty() ? std::string() : parts.front()));
        for (stage::Button* button : {m_pAgree, m_pRefuse})
            button->setTag(type);
        m_pAgree->setClickListener([this](stage::Widget& sender) { onBtnOKClick(sender); });
        m_pRefuse->setClickListener([this](stage::Widget& sender) { onBtnCancleClick(sender); });
        return;
    }
    // Shorter than the half-second slide: a type that is in neither group closes with an empty
    // text while it is still coming in.
    float closeAfter = UnknownKindSeconds;
    if (std::ranges::find(SMT_NOTICES, type) != SMT_NOTICES.end())
    {
        const auto parts = tokens("GF_MESSAGE_ID34: %s\n");
        m_pMessage->setText(stage::format(pattern, parts.empty() ? std::string() : parts.back()));
        closeAfter = NoticeSeconds;
    }
    else
        m_pMessage->setText("");
    scheduler().scheduleOnce(CloseKey, closeAfter, [this] { closeMesgPrompt(0); });
}

// The tag that fill() set picks the answer, and an unexpected tag leaves the banner open. A
// message with too few parts sends no answer but still closes.
void CMessageTop::onBtnOKClick(stage::Widget& sender)
{
    const auto parts = tokens("GF_MESSAGE_ID33: %s\n");
    switch (sender.tag())
    {
    case SMT_FRIEND_REQUEST:
        if (parts.size() > 1 && events)
            events->onRequestFriendAddAcc(number(parts, 1));
        break;
    case SMT_GAME_INVITATION:
        if (parts.size() > 2)
        {
            CUIModule::instance()->ShowLoading(std::nullopt, InvitationLoadingSeconds, true);
            // The text carries the inviter before the room and the call takes them the other way
            // round: "Ann|1042|7" calls with 7, then 1042.
            if (events)
                events->actFriendInviteToGame(number(parts, 2), number(parts, 1));
        }
        break;
    default: return;
    }
    closeMesgPrompt(0);
}

void CMessageTop::onBtnCancleClick(stage::Widget& sender)
{
    const auto parts = tokens("GF_MESSAGE_ID33: %s\n");
    switch (sender.tag())
    {
    case SMT_FRIEND_REQUEST:
        if (parts.size() > 1 && events)
            events->onRequestFriendAddRefuse(number(parts, 1));
        break;
    case SMT_GAME_INVITATION:
        if (parts.size() > 1 && events)
            events->onRequestRefuseJoinGame(number(parts, 1));
        break;
    default: return;
    }
    closeMesgPrompt(0);
}

void CMessageTop::closeMesgPrompt(float)
{
    // removeFromParent() may drop the last outside reference, so this one keeps the object valid
    // until the method returns.
    const stage::Ref<CMessageTop> alive(this);
    removeAllChildren(true);
    m_pWidgetLayer = nullptr;
    m_pAgree = m_pRefuse = nullptr;
    m_pMessage = nullptr;
    if (events)
    {
        events->deleteMesgEvent(m_nKind);
        events->dealMesgEvent(m_nKind);
    }
    // An emptied banner left in the layer would take the back key for good.
    removeFromParent(true);
}
