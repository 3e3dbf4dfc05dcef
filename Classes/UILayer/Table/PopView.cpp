/*
 * Turns one chat line of the table into something seen and heard. actPopChatContent parses the
 * line and picks by its code: a bubble, an emoticon or a flying prop, all added to m_pBubbles, the
 * layer that init makes. Bubbles stand by the positions that the setters keep in m_seats, while
 * emoticons and props ask the game view for theirs. A bubble stays until the next with its tag; an
 * emoticon, prop or carrier is taken away when its time, animation or flight ends.
 */
#include "UILayer/Table/PopView.h"

#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/GameView.h"

#include <stage/Action.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Panel.h>
#include <stage/Puppet.h>
#include <stage/Sprite.h>

#include <charconv>

namespace
{

// The cut comes before a bubble's time and letter size are worked out, so both go by the text
// shown.
constexpr std::size_t MaxContent = 249;
constexpr float BytesPerSecond = 10, ShortestBubble = 1;
constexpr std::size_t BytesPerStep = 17;
constexpr float LargeFont = 20, SmallestFont = 15;
constexpr stage::Vec2 BubbleOffset{125, 34};
// A face number is sent as 10001 to 10028; less the base it gives the 1 to 28 in the file's name.
constexpr int FirstFace = 10001, LastFace = 10028, FaceBase = 10000;
constexpr float PauseAfterFlight = 0.5f;
constexpr std::string_view CarrierPicture = "hand.png";

// Nothing is put between the two parts, so a separator has to come with the root.
std::string themed(std::string_view path)
{
    return std::string(ViewRecipe::ThemeRoot) + std::string(path);
}

/// The props' part animations and the sounds that end them share the names.
constexpr std::array<std::string_view, 6> Armatures = {"jiaohudonghua", "water", "rose", "bomb", "cock", "best"};

}

bool CPopView::init()
{
    if (!CViewBase::init())
        return false;
    // The show methods add to this layer without checking it, so it must exist before any chat
    // line arrives.
    m_pBubbles = ViewRecipe::addWidgetLayer(*this, 0, touchPriority());
    for (const std::string_view armature : Armatures)
    {
        // addPuppet creates by bare name, so the six files are loaded here first, and each sound
        // under the same key that magicDone and spriteMoveDone play.
        stage::Puppet::addFile(themed(std::string(armature) + ".ExportJson"));
        CSoundManager::instance()->preloadEffectWithKey(std::string(armature));
    }
    CSoundManager::instance()->preloadEffectWithKey("audio_fly");
    return true;
}

void CPopView::onEnter()
{
    CViewBase::onEnter();
}

void CPopView::onExit()
{
    CViewBase::onExit();
}

// An index outside 0 to MAX_CHAIR - 1 is ignored, here and in the other seat setters.
void CPopView::setIndexChairUserId(std::int32_t index, std::int32_t userId)
{
    if (isIndex(index))
        m_seats[static_cast<std::size_t>(index)].userId = userId;
}

void CPopView::setChairPosition(std::int32_t index, stage::Vec2 point)
{
    if (isIndex(index))
        m_seats[static_cast<std::size_t>(index)].position = point;
}

void CPopView::setIndexChairUserName(std::int32_t index, std::string_view name)
{
    if (isIndex(index))
        m_seats[static_cast<std::size_t>(index)].name = SubStringForUtf8ByByte(name, 50);
}

void CPopView::setIndexChairNumber(std::int32_t index, std::int32_t number)
{
    if (isIndex(index))
        m_seats[static_cast<std::size_t>(index)].number = number;
}

void CPopView::set_m_aiContentSizeOfPlayHead(std::int32_t index, stage::Size size)
{
    if (isIndex(index))
        m_seats[static_cast<std::size_t>(index)].headSize = size;
}

// The first seat with the id wins; -1 means that none has it, which the caller takes as an
// onlooker.
std::int32_t CPopView::getShowPointIndexByUserID(std::int32_t userId) const
{
    for (std::size_t index = 0; index < m_seats.size(); ++index)
        if (m_seats[index].userId == userId)
            return static_cast<std::int32_t>(index);
    return -1;
}

// Counts bytes, not letters, so a character of three UTF-8 bytes counts three times. 25 bytes stay
// 2.5 seconds; 4 bytes would give 0.4 and are raised to 1.
float CPopView::bubbleSeconds(std::size_t bytes)
{
    return std::max(static_cast<float>(bytes) / BytesPerSecond, ShortestBubble);
}

// Whole steps of 17 bytes count. Up to 50 bytes is 2 steps and size 20; 51 bytes is 3 steps, and
// 29 - 9 is 20 again, so the sizes join without a jump. 68 bytes give 17, and from 85 on the floor
// of 15 holds.
float CPopView::bubbleFontSize(std::size_t bytes)
{
    const std::size_t steps = bytes / BytesPerStep;
    if (steps < 3)
        return LargeFont;
    return std::max(29 - 3 * static_cast<float>(steps), SmallestFont);
}

// A code other than these three shows nothing. For a prop the first user is the receiver, and the
// whole line goes on, not the cut content, because showMagic matches the prop from it.
void CPopView::actPopChatContent(std::int32_t firstUserId, std::int32_t secondUserId, std::string_view text)
{
    const ChatText parsed = CChatManager::parse(text);
    const std::string content = SubStringForUtf8ByByte(parsed.content, MaxContent);
    const std::int32_t index = getShowPointIndexByUserID(firstUserId);
    if (parsed.code == "XIAOX")
    {
        if (index >= 0)
            showChatMessage(index, content);
        else
            showLookOnChatMessage(firstUserId, content);
    }
    else if (parsed.code == "BIAOQ")
    {
        // An emoticon has its place only on a seat, so one from an onlooker is dropped.
        if (index >= 0)
            showChatFace(index, content);
    }
    else if (parsed.code == "MAGIC")
        showMagic(static_cast<std::uint32_t>(firstUserId), static_cast<std::uint32_t>(secondUserId), text);
}

void CPopView::showBubble(std::string_view layout, int tag, stage::Vec2 at, stage::Vec2 anchor,
                          std::string_view showAction, std::string_view message)
{
    // One bubble per tag: all seats share SeatBubbleTag, so a new message at any seat takes away
    // the last one, even another player's. The old one goes even if the new layout fails to load.
    m_pBubbles->removeChildByTag(tag);
    stage::Widget* bubble = stage::loadLayout(themed(layout));
    if (!bubble)
        return;
    const stage::Size size = bubble->contentSize();
    // The anchor is turned into an offset by hand: a bubble of 200 by 60 with anchor 0.5, 0.5 at
    // (490, 585) is placed at (390, 555).
    bubble->setPosition({at.x - anchor.x * size.width, at.y - anchor.y * size.height});
    bubble->setTag(tag);
    if (auto* label = bubble->find<stage::Label>("message"))
    {
        label->setFontSize(bubbleFontSize(message.size()));
        label->setText(message);
        label->setVisible(true);
    }
    m_pBubbles->addChild(bubble);
    if (stage::LayoutAnimation* show = bubble->animation(showAction))
        show->play();
    // The hidden bubble stays until the next one of its kind takes its place.
    bubble->runAction(stage::sequence({stage::delay(bubbleSeconds(message.size())), stage::call([bubble] {
                                           if (stage::LayoutAnimation* hide = bubble->animation("hide"))
                                               hide->play();
                                       })}));
}

// A seat at (100, 200) gets its bubble at (225, 234).
void CPopView::showChatMessage(std::int32_t index, std::string_view message)
{
    if (!isIndex(index))
        return;
    const stage::Vec2 seat = m_seats[static_cast<std::size_t>(index)].position;
    showBubble("chat_message_1.json", SeatBubbleTag, {seat.x + BubbleOffset.x, seat.y + BubbleOffset.y}, {0, 0}, "show",
               message);
}

// The sender's id is not used: onlookers share one fixed place, and a later message replaces the
// earlier.
void CPopView::showLookOnChatMessage(std::int32_t, std::string_view message)
{
    showBubble("chatCommonMessage_1.json", LookOnBubbleTag, ms_LookOnMessagePoin, {0.5f, 0.5f}, "loading", message);
}

void CPopView::showChatFace(std::int32_t index, std::string_view message)
{
    int face = 0;
    // The range is checked before the number goes into a file name, so a message can name only the
    // 28 faces.
    if (std::from_chars(message.data(), message.data() + message.size(), face).ec != std::errc{} || face < FirstFace ||
        face > LastFace)
        return;
    const CGameView* view = CGameModule::instance()->get_m_gameView();
    const stage::Vec2 centre = view ? view->getPlayerCenterPoint(index) : stage::Vec2{};
    // An x of 0 stands for no place, which is also what a missing game view gives.
    if (centre.x == 0)
        return;
    stage::Widget* emoticon =
        stage::loadLayout(stage::format("%sface/animationList/%s", std::string(ViewRecipe::ThemeRoot),
                                        stage::format("05_chat_%d.ExportJson", face - FaceBase)));
    if (!emoticon)
        return;
    const stage::Size size = emoticon->contentSize();
    // With the anchor at the corner, taking off half the size puts the emoticon's middle on the
    // player's centre.
    emoticon->setAnchorPoint({0, 0});
    emoticon->setPosition({centre.x - size.width / 2, centre.y - size.height / 2});
    m_pBubbles->addChild(emoticon);
    if (stage::LayoutAnimation* animation = emoticon->animation("Animation0"))
        animation->play();
    // The emoticon goes after its fixed time, whether or not its animation was found or has ended.
    emoticon->runAction(stage::sequence({stage::delay(EmoticonSeconds), stage::removeSelf()}));
}

void CPopView::showMagic(std::uint32_t receiver, std::uint32_t thrower, std::string_view text)
{
    const IGameRoom* room = CGameManager::instance()->getRoom();
    const CGameView* view = CGameModule::instance()->get_m_gameView();
    const CMD_GR_UserData* to = room ? room->getUserData(receiver) : nullptr;
    const CMD_GR_UserData* from = room ? room->getUserData(thrower) : nullptr;
    // Both players must be in the room and on a chair, since the flight needs a point at each end;
    // without a room both records are null and it stops here too.
    if (!view || !to || !from || to->wChairID == INVALID_CHAIR || from->wChairID == INVALID_CHAIR)
        return;
    stage::log("MAGIC");
    // Another player chose the name: only one of the six may pick a file to open.
    const auto prop = CChatManager::magicProp(text);
    if (!prop)
        return;
    const std::string_view id = CChatManager::PropNames[*prop];
    stage::log("magic match result id %s", std::string(id));
    // A name may carry a second part after its last '@': "a@b" is prop "a" brought by carrier "b",
    // while "a" alone has no carrier and flies by itself.
    const std::size_t at = id.rfind('@');
    const std::string_view name = id.substr(0, at);
    const std::string_view carrier = at == std::string_view::npos ? std::string_view{} : id.substr(at + 1);
    // The points go by the chair ids of the room's records, not by the indexes of m_seats.
    const stage::Vec2 target = view->getChairItemPoint(to->wChairID) + SeatCentre;
    const stage::Vec2 source = view->getChairItemPoint(from->wChairID) + SeatCentre;
    // Both calls take the target before the source.
    if (carrier.empty())
        PlayMoveAnimation(name, target, source);
    else
        MoveSpritePlayAnimation(carrier, name, target, source);
}

// Gives null when the animation can't be created. The puppet belongs to the bubble layer and is
// removed by animationDone, so callers must not keep the pointer.
stage::Puppet* CPopView::addPuppet(std::string_view name, stage::Vec2 at)
{
    stage::Puppet* armature = stage::Puppet::create(name);
    if (!armature)
        return nullptr;
    armature->setPosition(at);
    m_pBubbles->addChild(armature, PropZ);
    // The listener is set before playing starts, so the end that removes the puppet is heard.
    armature->setListener([this](stage::Puppet& puppet, stage::MovementEvent kind, const std::string& movement) {
        animationDone(puppet, kind, movement);
    });
    armature->setSpeed(PropSpeed);
    armature->playFirst();
    return armature;
}

void CPopView::PlayMoveAnimation(std::string_view name, stage::Vec2 to, stage::Vec2 from)
{
    stage::Puppet* armature = addPuppet(name, from);
    if (!armature)
        return;
    // The prop itself flies for 0.5 seconds, the flight sound starting with it, then waits 0.5
    // more before its own sound. The name is copied because the view passed in may be gone when
    // the action gets there.
    armature->runAction(stage::sequence(
        {stage::spawn({stage::moveTo(FlightSeconds, to), stage::call([this] { PlayMagicFlySound(); })}),
         stage::delay(PauseAfterFlight), stage::call([this, name = std::string(name)] { magicDone(name); })}));
}

void CPopView::PlayAnimation(std::string_view name, stage::Vec2 at)
{
    addPuppet(name, at);
}

// The carrier's name is not used; the picture is the same for each. The carrier flies while the
// prop already plays at the target, drawn above it since PropZ is over CarrierZ.
void CPopView::MoveSpritePlayAnimation(std::string_view, std::string_view name, stage::Vec2 to, stage::Vec2 from)
{
    auto* carrier = stage::create<stage::Sprite>(themed(CarrierPicture));
    carrier->setPosition(from);
    m_pBubbles->addChild(carrier, CarrierZ);
    carrier->runAction(
        stage::sequence({stage::spawn({stage::moveTo(FlightSeconds, to), stage::call([this] { PlayMagicFlySound(); })}),
                         stage::call([this, carrier, name = std::string(name)] { spriteMoveDone(carrier, name); })}));
    PlayAnimation(name, to);
}

void CPopView::PlayMagicFlySound()
{
    CSoundManager::instance()->playEffectWithKey("audio_fly", false);
}

void CPopView::magicDone(const std::string& name)
{
    CSoundManager::instance()->playEffectWithKey(name, false);
    stage::log("432");
}

// The name lives in the action that the carrier runs, so the sound is played before the carrier is
// removed.
void CPopView::spriteMoveDone(stage::Node* carrier, const std::string& name)
{
    CSoundManager::instance()->playEffectWithKey(name, false);
    carrier->removeFromParent();
}

void CPopView::animationDone(stage::Puppet& armature, stage::MovementEvent kind, const std::string& movement)
{
    stage::log("CPopView::animationDone %s ", movement);
    // A looping movement also ends after its first round; otherwise such a prop would stay on the
    // table. The puppet must not be used after this.
    if (kind == stage::MovementEvent::Completed || kind == stage::MovementEvent::LoopCompleted)
        armature.removeFromParent();
}
