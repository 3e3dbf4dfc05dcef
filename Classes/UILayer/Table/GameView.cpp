/*
 * Draws the game table and stands between the game manager and the player. buildPart() makes the
 * control strip, the seats and the felt one by one; open() then prepares the table for play. The
 * act... methods receive game events and turn them into seat states, sounds and animations, with
 * steps that must wait put off through later() under a named key. Taps go the other way, as
 * requests to the game manager or the room. setBtnVisible() chooses which controls are on screen,
 * and updateBtnName() gives them the words and amounts of the moment. Much of this depends on
 * m_iMyChair, which is INVALID_CHAIR while the player has no seat.
 */
#include "UILayer/Table/GameView.h"

#include "Core/LanguageTemplate.h"
#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Friend/FriendListView.h"
#include "UILayer/Table/AddBetMsgBoxView.h"
#include "UILayer/Table/AddChipView.h"
#include "UILayer/Table/Changeview.h"
#include "UILayer/Table/ChatView.h"
#include "UILayer/Table/PlayerInfo.h"
#include "UILayer/Table/SavedCarry.h"

#include <stage/Action.h>
#include <stage/Director.h>
#include <stage/DrawingCache.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/NotificationCenter.h>
#include <stage/Scheduler.h>
#include <stage/TextureCache.h>
#include <stage/UserDefaults.h>

#include <algorithm>
#include <array>

namespace
{

// These delays depend on one another. In a hand that ends without a showdown the bets start
// towards the pot after 0.5 s, the pot label follows 0.42 s later at 0.92 s, and the end is shown
// at 1.5 s. Raising the first two without the last would pay the winner before the pot is filled.
constexpr float TurnHandOff = 0.5f, BetsToPot = 0.5f, PotLabelAfter = 0.42f, EndShownAfter = 1.5f;
constexpr float ControlMove = 0.3f, CenterFlight = 0.3f, CenterScale = 0.45f, CenterFlip = 0.3f;
constexpr float RotationStep = 0.2f, BannerIn = 0.5f, BannerHeld = 2.0f, BannerY = 417;
constexpr float CenterBackScale = 0.38f, BuyInBoxScale = 0.95f, PanelSlide = 0.3f;
constexpr stage::Vec2 DeckPoint{378, 585}, ScreenCentre{568, 320}, SeatCentre{165, 82.5f};
constexpr stage::Color3 White{255, 255, 255}, Dimmed{100, 100, 100};
constexpr int CenterFlightTag = 200;
constexpr std::int64_t CallDigitsBelow = 10'000;
constexpr std::string_view ChatPicture = "ui/05_chat0.png";
// The largest pictures that the table's layouts name, the felt (2008 by 968 pixels) and the card back (400 by 544),
// and the chat panel's, so that the panel can be made as soon as the table shows.
constexpr std::array<std::string_view, 3> PicturesAhead{"ui/tables/felt.png", "ui/tables/pokers/back.png", ChatPicture};
constexpr std::string_view DropUnusedKey = "dropUnused";
constexpr std::string_view ChatPanelKey = "CGameView::chatPanel";

std::string themed(std::string_view path)
{
    return std::string(ViewRecipe::ThemeRoot) + std::string(path);
}

CGameManager* game()
{
    return CGameManager::instance();
}

// Null without a room or without an own record in it, so callers have to test the result.
const CMD_GR_UserData* ownRecord()
{
    const IGameRoom* room = game()->getRoom();
    return room ? room->getMeUserData() : nullptr;
}

// A null record has no status, so the negated form, !isStatus(), is true for it; test for null
// first where that matters.
bool isStatus(const CMD_GR_UserData* user, UserStatus status)
{
    return user && user->cbUserStatus == static_cast<std::uint8_t>(status);
}

}

// Makes just the frame that holds the display. The controls, seats and felt come later from
// buildPart() or finishBuilding(), and methods that use them need those to have succeeded.
bool CGameView::init()
{
    if (!CViewBase::init())
        return false;
    initView();
    return m_pDisplay != nullptr;
}

// The chair is set first because the later steps and the control strip judge the player by it. The
// building should be finished by now: without the felt updateTableInfo() returns and shows no
// blinds.
void CGameView::open()
{
    const CMD_GR_UserData* me = ownRecord();
    m_iMyChair = me ? me->wChairID : INVALID_CHAIR;
    updateTableInfo();
    initSound();
    autoAddScoreCheck();
}

// The callbacks are empty because loading is wanted for its effect on the cache alone.
void CGameView::prefetch()
{
    // The cache keeps them until the table holds them.
    for (const std::string_view picture : PicturesAhead)
        stage::TextureCache::instance().loadAsync(picture, [](const stage::Ref<stage::Texture>&) {});
}

void CGameView::keyMenuClicked()
{
    stage::log("CGameView::keyMenuClicked");
}

std::string CGameView::languageText(std::string_view key) const
{
    return CLanguageTemplate::instance()->getValue(std::string(key));
}

void CGameView::initView()
{
    // m_placePoints stays as the fixed ring of places on the screen, while m_chairPoints says
    // where each chair stands now and is turned by moveChairFromIndex(). They are equal until
    // then.
    m_placePoints = CChairItem::DisplayPositions;
    m_chairPoints = CChairItem::DisplayPositions;
    ViewRecipe::addTapCatcher(*this, touchPriority(), 0, {});
    // Of the felt, the seats and their texts most stays the same from frame to frame while a few things move over it.
    auto* still = stage::create<stage::DrawingCache>();
    addChild(still, 5);
    m_pDisplay = ViewRecipe::addWidgetLayer(*still, 0, touchPriority());
    // The reference keeps the view alive until the picture has been handled. The callback ignores
    // its texture argument, so the chat panel is made even if the picture did not load.
    stage::TextureCache::instance().loadAsync(ChatPicture,
                                              [view = stage::Ref<CGameView>(this)](auto) { view->aysnLoadCallback(); });
}

// Builds one part per call, so that the work can be spread over frames. Starting at Controls,
// successful calls return true, true and false; a part that fails also returns false. The result
// therefore says whether there is more to do, not whether the building succeeded.
bool CGameView::buildPart()
{
    switch (m_nextPart)
    {
    case Part::Controls: m_nextPart = buildControls() ? Part::Seats : Part::Failed; break;
    case Part::Seats:
        makeSeats();
        m_nextPart = Part::Felt;
        break;
    case Part::Felt: m_nextPart = buildFelt() ? Part::Done : Part::Failed; break;
    case Part::Done:
    case Part::Failed: return false;
    }
    return m_nextPart != Part::Done && m_nextPart != Part::Failed;
}

// Takes up the building wherever earlier buildPart() calls left it, and reads the final state to
// tell success from failure.
bool CGameView::finishBuilding()
{
    while (buildPart())
        ;
    return m_nextPart == Part::Done;
}

bool CGameView::buildControls()
{
    stage::Widget* controls = stage::loadLayout(ViewRecipe::layoutPath("04_gameTable_controlLayer"));
    if (!controls || !wireControls(*controls))
        return false;
    // The order 1 is given explicitly because the felt is added afterwards without one; the
    // controls have to stay above it.
    m_pDisplay->addChild(controls, 1);
    return true;
}

bool CGameView::wireControls(stage::Widget& controls)
{
    m_pMsg = controls.find<stage::Button>("btn_msg");
    if (m_pMsg)
    {
        m_pMsg->setTouchable(true);
        m_pMsg->setTouchListener([this](stage::Widget&, stage::TouchEvent event) {
            // Reacts to the start of the touch and not to a full click, so the chat opens as soon
            // as the finger is down.
            if (event == stage::TouchEvent::Began)
                onClickChatHanlder();
        });
    }
    if (auto* menu = controls.find<stage::Button>("btn_gameMenu"))
        menu->setClickListener([this](stage::Widget&) { touchToBack(); });
    if (auto* friends = controls.find<stage::Button>("btn_inviteFriends"))
    {
        friends->setTouchable(true);
        friends->setVisible(true);
        friends->setClickListener([this](stage::Widget&) { onClickFriend(); });
    }
    if (auto* myChip = controls.find<stage::Button>("btn_myChip"))
        myChip->setClickListener([this](stage::Widget&) { onClickAutoAdd(); });
    m_pFold = controls.find<stage::Button>("btn_fold");
    m_pCall = controls.find<stage::Button>("btn_call");
    m_pRaise = controls.find<stage::Button>("btn_raise");
    for (std::size_t i = 0; i < 3; ++i)
    {
        m_pFixedRaises[i] = controls.find<stage::Button>(stage::format("btn_fixedValueRaise_%d", i + 1));
        m_pFixedRaiseTexts[i] = controls.find<stage::Label>(stage::format("lab_bmf_fixedValueRaise_%d", i + 1));
    }
    m_pAutoCheckOrFold = controls.find<stage::CheckBox>("chb_autoCheckOrFold");
    m_pAutoCall = controls.find<stage::CheckBox>("chb_autoCall");
    m_pAutoCallAny = controls.find<stage::CheckBox>("chb_autoCallAny");
    m_pCallText = controls.find<stage::Label>("lab_bmf_call");
    m_pFoldText = controls.find<stage::Label>("lab_bmf_fold");
    m_pRaiseText = controls.find<stage::Label>("lab_bmf_raise");
    m_pAutoCheckOrFoldText = controls.find<stage::Label>("lab_bmf_autoCheckOrFold");
    m_pAutoCallText = controls.find<stage::Label>("lab_bmf_autoCall");
    m_pAutoCallAnyText = controls.find<stage::Label>("lab_bmf_autoCallAny");
    const bool complete = m_pMsg && m_pFold && m_pCall && m_pRaise && m_pFixedRaises[0] && m_pFixedRaises[1] &&
                          m_pFixedRaises[2] && m_pAutoCheckOrFold && m_pAutoCall && m_pAutoCallAny && m_pCallText &&
                          m_pFoldText && m_pRaiseText && m_pFixedRaiseTexts[0] && m_pFixedRaiseTexts[1] &&
                          m_pFixedRaiseTexts[2] && m_pAutoCheckOrFoldText && m_pAutoCallText && m_pAutoCallAnyText;
    // Tests the needed controls together before wiring them, so the code from here on, and the
    // later turn logic, can use these pointers without checks. The menu, friends and chip buttons
    // are not in the list: they are wired above if the layout has them.
    if (!complete)
        return false;

    m_pFold->setClickListener([this](stage::Widget&) { onGiveupClick(); });
    m_pCall->setClickListener([this](stage::Widget&) { onClickFollowHanlder(); });
    // The tag tells onClickAddScoreHanlder() what a tap means: RaiseTag opens the raise panel,
    // AllInTag bets the turn's maximum at once. updateBtnName() switches between them.
    m_pRaise->setTag(RaiseTag);
    m_pRaise->setClickListener([this](stage::Widget&) { onClickAddScoreHanlder(); });
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Gives the tags 10, 20 and 30, by which onClickFixedRaiseHanlder() finds the first,
        // second and third amount of fixedRaises().
        m_pFixedRaises[i]->setTag(static_cast<int>(10 * (i + 1)));
        m_pFixedRaises[i]->setClickListener(
            [this](stage::Widget& button) { onClickFixedRaiseHanlder(static_cast<stage::Button&>(button)); });
    }
    m_pAutoCheckOrFold->setTag(10);
    // This tag is a starting value. updateBtnName() later stores the amount to call in it, to
    // notice when calling has become dearer.
    m_pAutoCall->setTag(20);
    m_pAutoCallAny->setTag(30);
    m_pAutoCheckOrFold->setSelectListener([this](stage::CheckBox&, bool selected) { onTouchAutoLookOrFold(selected); });
    m_pAutoCall->setSelectListener([this](stage::CheckBox&, bool selected) { onTouchAutoFollow(selected); });
    m_pAutoCallAny->setSelectListener([this](stage::CheckBox&, bool selected) { onTouchAutoFollowAny(selected); });
    for (stage::Widget* control :
         std::initializer_list<stage::Widget*>{m_pFold, m_pCall, m_pRaise, m_pFixedRaises[0], m_pFixedRaises[1],
                                               m_pFixedRaises[2], m_pAutoCheckOrFold, m_pAutoCall, m_pAutoCallAny})
    {
        control->setVisible(true);
        // Parked outside the shown position and dead to touches, so the first setBtnVisible() can
        // slide in what it needs and has nothing to do for the rest.
        control->setPosition({control->position().x, HiddenY});
        control->setTouchable(false);
    }

    m_pCallText->setText(languageText("Call"));
    m_pFoldText->setText(languageText("Fold"));
    m_pRaiseText->setText(languageText("Raise"));
    m_pAutoCheckOrFoldText->setText(languageText("CheckAndFold"));
    m_pAutoCallAnyText->setText(languageText("CallAny"));
    m_pFixedRaiseTexts[0]->setText(languageText("Word_APot"));
    m_pFixedRaiseTexts[1]->setText(languageText("Word_QuadrupleBigBlind"));
    m_pFixedRaiseTexts[2]->setText(languageText("Word_TripleBigBlind"));
    return true;
}

bool CGameView::buildFelt()
{
    stage::Widget* table = stage::loadLayout(ViewRecipe::layoutPath("04_gameTable"));
    if (!table)
        return false;
    m_pDisplay->addChild(table);

    m_pWaitingFor = table->find<stage::Label>("lab_bmf_waitingFor");
    m_pBrand = table->find("lab_brand");
    m_pTableBlind = table->find<stage::Label>("lab_bmf_tableBlind");
    m_pTableScore = table->find<stage::Label>("lab_bmf_tableScore");
    m_pTableScoreBg = table->find("img_tableScoreBg");
    m_pTableChipIco = table->find("img_tableChipIco");
    m_pChange = table->find<stage::Button>("btnChange");
    for (std::size_t slot = 0; slot < CENTER_CARD_COUNT; ++slot)
        m_pCenterCards[slot] = table->find<stage::ImageView>(stage::format("%s%d", "img_poker_", slot + 1));
    if (!m_pChange || !m_pTableScore || !m_pTableScoreBg || !m_pTableChipIco || !m_pTableBlind ||
        !std::ranges::all_of(m_pCenterCards, [](auto* card) { return card != nullptr; }))
        return false;
    if (m_pWaitingFor)
    {
        showWaiting(true);
        m_pWaitingFor->setText(languageText("WaitForStart"));
    }
    for (stage::Widget* pot : {static_cast<stage::Widget*>(m_pTableScore), m_pTableScoreBg, m_pTableChipIco})
        pot->setVisible(false);
    m_pChange->setClickListener([this](stage::Widget&) { onClickSwitchTableHanlder(); });

    for (std::size_t slot = 0; slot < CENTER_CARD_COUNT; ++slot)
    {
        // Each centre card gets a separate back, which makes the flight from the deck while the
        // face waits hidden in its final place.
        auto* back = stage::create<stage::Sprite>(themed("tables/pokers/back.png"));
        back->setScale(CenterBackScale);
        back->setPosition(m_pCenterCards[slot]->position());
        back->setVisible(false);
        m_pDisplay->addChild(back, CenterBackZ);
        m_pCenterBacks[slot] = back;
    }
    return true;
}

void CGameView::initSound()
{
    for (const char* sound :
         {"audio_button", "audio_return", "audio_raisegirl", "audio_foldgirl", "audio_callgirl", "audio_checkgirl",
          "audio_allingirl", "audio_allinboy", "audio_chip", "audio_chipfly", "audio_hechip", "audio_dongdong",
          "audio_ying", "audio_fapai3", "audio_sit", "audio_lose"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    // The table plays no music.
    CSoundManager::instance()->stopBackgroundMusic();
}

void CGameView::autoAddScoreCheck()
{
    const IGameRoom* room = game()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    if (!stage::defaults::getBool(SavedCarry::AutoKey, true) || !ownRecord() || !server)
        return;
    // The saved amount, "0" if there is none, is fitted to the table's limits by SavedCarry. The
    // result is saved again, so the next table starts from the amount used here. A player who has
    // never changed the setting has it switched on.
    const std::int64_t carry = SavedCarry::atTableStart(stage::defaults::getString(SavedCarry::CountKey, "0"),
                                                        static_cast<std::int32_t>(server->lMinEnterScore),
                                                        static_cast<std::int32_t>(server->lMaxEnterScore));
    stage::defaults::setString(SavedCarry::CountKey, std::to_string(carry));
    game()->onRequestAutoAddScore(static_cast<std::int32_t>(carry), true);
}

// Seats are appended in chair order because getChairItem() and others use the chair number as the
// index into m_seats.
void CGameView::makeSeats()
{
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        CChairItem* seat = CChairItem::create();
        if (!seat)
            continue;
        seat->updateChairState(ChairItemState::Original);
        seat->setChaireIndex(chair);
        seat->setPosition(m_chairPoints[chair]);
        seat->initChairView(m_chairPoints[chair]);
        seat->setVisible(false);
        seat->addChairClickCallBack([this](CChairItem& clicked) { onClickuserChairHanlder(clicked); });
        // A seat whose time runs out clears the control strip and the raise panel. No move is
        // requested from here.
        seat->setTimedOutCallBack([this] { endUserControl(); });
        m_pDisplay->addChild(seat, SeatZ);
        m_seats.push_back(seat);
    }
}

// Reaches just the seats that exist, so it has to follow makeSeats().
void CGameView::setTableID(std::uint16_t table)
{
    m_wTableID = table;
    for (CChairItem* seat : m_seats)
        seat->setTableID(table);
}

// Returns null for a negative chair, for INVALID_CHAIR and for a chair without a seat. Event
// handlers rely on this to skip chairs they cannot show.
CChairItem* CGameView::getChairItem(std::int32_t chair) const
{
    return chair >= 0 && static_cast<std::size_t>(chair) < m_seats.size() ? m_seats[static_cast<std::size_t>(chair)]
                                                                          : nullptr;
}

// Works from the place assigned to the chair, which during a rotation is already the destination;
// getChairItemPoint() gives where the seat is at this moment. A chair at {100, 200} has its centre
// at {265, 282.5}.
stage::Vec2 CGameView::getPlayerCenterPoint(std::int32_t chair) const
{
    if (chair < 0 || chair >= MAX_CHAIR)
        return {0, 0};
    const stage::Vec2 at = m_chairPoints[static_cast<std::size_t>(chair)];
    return {at.x + SeatCentre.x, at.y + SeatCentre.y};
}

stage::Vec2 CGameView::getChairItemPoint(std::int32_t chair) const
{
    const CChairItem* seat = getChairItem(chair);
    return seat ? seat->position() : stage::Vec2{};
}

void CGameView::updateTableInfo()
{
    const IGameRoom* room = game()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    const CMD_GR_UserData* me = ownRecord();
    if (!server || !m_pTableBlind)
        return;
    const std::int32_t cell = static_cast<std::int32_t>(server->lCellScore);
    // With a maximum of 2000 and a cell score of 10 the line shows a carry of 1000 and blinds of
    // 10/20. The doubling is done in 64 bits, since twice a large 32-bit score would overflow.
    m_pTableBlind->setText(stage::format("%s:%d %s:%d %s:%s/%s", languageText("Word_DefaultCarry"),
                                         static_cast<std::int32_t>(server->lMaxEnterScore) / 2,
                                         languageText("Word_TableNum"), me ? me->wTableID : 0,
                                         languageText("Word_Blind"), CUIUnity::longToUnitString(cell),
                                         CUIUnity::longToUnitString(2 * std::int64_t{cell})));
}

void CGameView::setBtnSwitchState()
{
    const IGameRoom* room = game()->getRoom();
    if (!room || !room->getCurGameServer() || !m_pChange)
        return;
    // The chair is tested before the cast and the lookup. Changing tables is barred when the
    // player has a chair, the manager counts that chair in the hand and the own record says
    // Playing; if one of these fails, the button works.
    const bool playing = m_iMyChair != INVALID_CHAIR && game()->get_m_cbPlayStatus(static_cast<ChairId>(m_iMyChair)) &&
                         isStatus(ownRecord(), UserStatus::Playing);
    m_pChange->setEnabled(!playing);
    m_pChange->setTouchable(!playing);
}

// A key that is already waiting keeps its first time, and the new request is dropped. Two turn
// changes within half a second thus give one hand-off. A key must stand for one operation, or a
// second operation under it would be lost.
void CGameView::later(std::string_view key, float delay, void (CGameView::*operation)())
{
    if (!scheduler().isScheduled(key))
        scheduler().scheduleOnce(key, delay, [this, operation] { (this->*operation)(); });
}

// Seats animate chips in their own coordinates, and each stands somewhere else. The centre of the
// chip icon therefore goes to world coordinates first and then into those of the given seat.
stage::Vec2 CGameView::potPointFor(const CChairItem& seat) const
{
    const stage::Vec2 world = m_pTableChipIco->convertToWorldSpace(
        {m_pTableChipIco->contentSize().width / 2, m_pTableChipIco->contentSize().height / 2});
    return seat.convertToNodeSpace(world);
}

void CGameView::actEnterGame(std::uint32_t user, std::uint16_t, ChairId chair, bool)
{
    const IGameRoom* room = game()->getRoom();
    if (user == 0 || !isChair(chair) || !room)
        return;
    // For the player's own arrival the table is wiped before anything else, or the reset would
    // also remove the user placed in the seat below.
    const bool self = room->checkIsSelf(user);
    if (self)
        setOriginalGameView();
    const CMD_GR_UserData* record = room->getUserData(user);
    if (!record || isStatus(record, UserStatus::LookingOn))
        return;
    CChairItem* seat = getChairItem(chair);
    // Others are put in their seat right away. The player's own seat is filled at the end, after
    // the rotation has been started.
    if (!self && !isStatus(record, UserStatus::Free))
        seat->initChairUser(record);
    if (isStatus(record, UserStatus::Playing))
        seat->updateChairState(ChairItemState::Restart);
    else if (!isStatus(record, UserStatus::Free))
        seat->updateChairState(ChairItemState::ReadWait);
    if (self)
    {
        stage::NotificationCenter::instance().post(GameViewHasEnter);
        // The screen that led here goes with that, at the end of this frame; on the next, the pictures that nothing
        // else holds go from the cache, rather than stay through the whole game at the table.
        stage::Scheduler::main().scheduleOnce(DropUnusedKey, 0, [] { stage::TextureCache::instance().removeUnused(); });
        CUIModule::instance()->HideLoading(0);
        // Must be set before setBtnVisible() and setBtnSwitchState(), which read it to decide
        // whether the player is in the hand.
        m_iMyChair = chair;
        moveChairFromIndex(chair);
        setBtnVisible(ControlMode::Idle);
        setBtnSwitchState();
        if (!isStatus(record, UserStatus::Free))
            seat->initChairUser(record);
    }
}

void CGameView::setOriginalGameView()
{
    hideCenterPoker();
    for (CChairItem* seat : m_seats)
    {
        seat->updateChairState(ChairItemState::Original);
        seat->hideChair();
    }
    m_pTableScore->setText("0");
    for (stage::Widget* pot : {static_cast<stage::Widget*>(m_pTableScore), m_pTableScoreBg, m_pTableChipIco})
        pot->setVisible(false);
    updateTableInfo();
}

void CGameView::hideCenterPoker()
{
    for (stage::ImageView* card : m_pCenterCards)
    {
        // The end of a hand dims cards that are not part of the winning one; without this they
        // would still be grey in the next hand.
        card->setColor(White);
        card->setVisible(false);
    }
}

void CGameView::onEnter()
{
    CViewBase::onEnter();
    CUserManager::instance()->addEventListener(this);
    // The exchange clears the mark while reading it, so entering the stage again does not schedule
    // the panel a second time. The scheduled call holds a reference, which keeps the view alive
    // until it runs.
    if (std::exchange(m_bChatPanelLater, false))
        stage::Scheduler::main().scheduleOnce(ChatPanelKey, 0,
                                              [view = stage::Ref<CGameView>(this)] { view->aysnLoadCallback(); });
}

void CGameView::onExit()
{
    CUserManager::instance()->removeEventListener(this);
    CViewBase::onExit();
}

// The passed score is not used; the seat is told to refresh its own figure. With no chair,
// isChair() turns the call away.
void CGameView::updateUserLscore(std::int64_t)
{
    const auto own = static_cast<ChairId>(m_iMyChair);
    // Within a hand the seat follows the bets; the server's figures come after it.
    if (!isChair(own) || (game()->getGameStatus() == GAME_STATUS_PLAYING && game()->get_m_cbPlayStatus(own) != 0))
        return;
    if (CChairItem* seat = getChairItem(own))
        seat->updateUserScore();
}

void CGameView::actGameStart()
{
    // Called directly, without their delays, so that the pot and the remains of the last hand are
    // settled before the new hand draws anything.
    delaySetCenterScore();
    delayGameEndClear();
    game()->Set_m_iSeqCenterCard(0);
    hideCenterPoker();
    showWaiting(false);
    for (CChairItem* seat : m_seats)
        if (!seat->isEmptyChair())
        {
            seat->updateAutoAddScore();
            seat->updateChairState(ChairItemState::Restart);
        }
    // The cell score is the small blind and twice that the big one: a cell of 50 puts 50 and 100
    // in front of the two seats. A chair without a seat is passed over.
    const std::int64_t cell = game()->get_lCellScore();
    if (CChairItem* small = getChairItem(game()->get_m_wDUser()))
        small->setSmallBlind(cell);
    if (CChairItem* big = getChairItem(game()->get_m_wMaxChipInUser()))
        big->setBigBlind(2 * cell);
    setGameStartState();
    setDFlag(game()->get_m_wDealer());
    setBtnSwitchState();
}

void CGameView::setGameStartState()
{
    // The first turn of a hand starts at once, with no automatic choice.
    const ChairId first = game()->getCurrentChairId();
    if (CChairItem* seat = getChairItem(first))
    {
        seat->beginChairCtrl();
        setBtnVisible(isOwnChair(first) ? ControlMode::OwnTurn : ControlMode::OthersTurn);
    }
}

void CGameView::delayGameEndClear()
{
    if (!game()->getEndFlag())
        return;
    // Seats with a player go to ClearReady; empty ones keep their state. Nothing happens unless
    // the manager has marked the end of a hand.
    hideCenterPoker();
    for (CChairItem* seat : m_seats)
        if (!seat->isEmptyChair())
            seat->updateChairState(ChairItemState::ClearReady);
}

void CGameView::actSendCard(ChairId chair, CardKind kind, std::uint8_t card)
{
    if (kind == CardKind::Hole)
    {
        if (CChairItem* seat = getChairItem(chair))
            seat->sendPoker(card, 0);
        return;
    }
    if (kind == CardKind::Center)
    {
        // The count already includes this card, so the slot is one less: count 1 goes to slot 0
        // and count 4 to slot 3. A count of 0 also uses slot 0 rather than wrapping round to a
        // huge index.
        const std::int32_t count = game()->Get_m_iSeqCenterCard();
        sendCenterPoker(static_cast<std::size_t>(count > 0 ? count - 1 : 0), card);
    }
}

void CGameView::sendCenterPoker(std::size_t slot, std::uint8_t card)
{
    if (slot >= CENTER_CARD_COUNT)
        return;
    stage::ImageView* face = m_pCenterCards[slot];
    face->setPicture(CChairItem::cardPicture(card));
    face->setVisible(false);
    stage::Sprite* back = m_pCenterBacks[slot];
    // A flight still running for this slot would fight with the new one over position and scale.
    // The tags run from 200 by slot, so slot 2 uses 202 and the other backs fly on undisturbed.
    back->stopActionByTag(CenterFlightTag + static_cast<int>(slot));
    back->setPosition(DeckPoint);
    back->setScale(0.1f);
    // The growing takes 0.45 s and the flight 0.3 s side by side, then the flip 0.3 s. The face
    // thus appears about 0.75 s after the card was dealt, at the moment the back disappears.
    stage::Ref<stage::Action> flight = stage::sequence(
        {stage::show(),
         stage::spawn({stage::scaleTo(CenterScale, CenterBackScale),
                       stage::splineTo(CenterFlight, {DeckPoint, face->position()}, 0)}),
         stage::flip(CenterFlip, 0, 180), stage::hide(), stage::call([this, slot] { showCenterPoker(slot); })});
    flight->setTag(CenterFlightTag + static_cast<int>(slot));
    back->runAction(flight);
    CSoundManager::instance()->playEffectWithKey("audio_fapai3", false);
}

void CGameView::showCenterPoker(std::size_t slot)
{
    m_pCenterCards[slot]->setVisible(true);
}

// The chair whose turn it is gets read when the delay ends, not here, so a request made before the
// manager has moved on still finds the right player.
void CGameView::setNextChairPlay()
{
    later("delaySetNextChairPlay", TurnHandOff, &CGameView::delaySetNextChairPlay);
}

void CGameView::delaySetNextChairPlay()
{
    const ChairId next = game()->getCurrentChairId();
    CChairItem* seat = getChairItem(next);
    if (!seat)
        return;
    seat->beginChairCtrl();
    if (!isOwnChair(next))
        return setBtnVisible(ControlMode::OthersTurn);
    // OthersTurn comes first even on the player's own turn. It refreshes the call amount through
    // updateBtnName(), which unticks the call box if calling has become dearer, and only then may
    // autoUserControl() act on the boxes. If a box answered, the strip stays like this; otherwise
    // the action buttons come up.
    setBtnVisible(ControlMode::OthersTurn);
    if (!autoUserControl())
        setBtnVisible(ControlMode::OwnTurn);
}

// The common part of raise, call, check and all-in: voice, word over the seat, end of its turn and
// the hand-off to the next. The hand-off is scheduled even if the chair has no seat here.
void CGameView::action(ChairId chair, std::string_view voice, std::string_view word)
{
    CSoundManager::instance()->playEffectWithKey(std::string(voice), false);
    if (CChairItem* seat = getChairItem(chair))
    {
        seat->setCtrlInfo(languageText(word));
        seat->endChairCtrl();
    }
    setNextChairPlay();
}

void CGameView::actUserAddScore(ChairId chair, std::int64_t amount)
{
    action(chair, "audio_raisegirl", "Raise");
    if (CChairItem* seat = getChairItem(chair))
        seat->runAddScore(amount);
}

void CGameView::actUserFollowScore(ChairId chair, std::int64_t amount)
{
    action(chair, "audio_callgirl", "Call");
    if (CChairItem* seat = getChairItem(chair))
    {
        seat->runAddScore(amount);
        // The seat shows the figure that the manager holds for the current user, so this relies on
        // the manager still pointing at the player who has just acted.
        seat->updateUserScore(game()->getCurrentUserScore());
    }
}

void CGameView::actUserPass(ChairId chair)
{
    action(chair, "audio_checkgirl", "Check");
    if (CChairItem* seat = getChairItem(chair))
        seat->updateUserScore(game()->getCurrentUserScore());
}

void CGameView::actUserShowHand(ChairId chair, std::int64_t amount)
{
    CChairItem* seat = getChairItem(chair);
    // A gender of 1 chooses the male voice; other values, and a chair without a seat, get the
    // female one.
    action(chair, seat && seat->getGender() == 1 ? "audio_allinboy" : "audio_allingirl", "AllIn");
    if (seat)
    {
        seat->runAddScore(amount);
        seat->updateUserScore(game()->getCurrentUserScore());
    }
}

void CGameView::actUserGiveUp(ChairId chair)
{
    CChairItem* seat = getChairItem(chair);
    if (!seat || seat->getUserId() == 0)
        return;
    // Folding does not go through action(), so there is no word over the seat and no hand-off
    // scheduled here. The target is passed in the seat's own coordinates.
    seat->runFlod(potPointFor(*seat));
    const CMD_GR_UserData* me = ownRecord();
    if (me && me->wChairID == chair)
        setBtnVisible(ControlMode::Idle);
    // After a fold the player may be free to change tables, so the button is judged anew whoever
    // folded.
    setBtnSwitchState();
}

// The bets start to move and the next player's turn begins after the same half second.
void CGameView::actUserNextRound()
{
    later("delayActUserNextRound", BetsToPot, &CGameView::delayActUserNextRound);
    setNextChairPlay();
}

void CGameView::delayActUserNextRound()
{
    for (CChairItem* seat : m_seats)
        if (!seat->isEmptyChair())
            seat->runScoreToCenter(potPointFor(*seat));
    // The label waits until the chips are nearly at the pot, so the sum does not grow before they
    // arrive.
    later("delaySetCenterScore", PotLabelAfter, &CGameView::delaySetCenterScore);
}

void CGameView::delaySetCenterScore()
{
    // Asks for the pot now and not when the delay was set, so bets made in between are counted. An
    // empty pot hides its label, background and icon together.
    const std::int64_t pot = game()->getCenterScore();
    showPot(pot);
    for (stage::Widget* part : {static_cast<stage::Widget*>(m_pTableScore), m_pTableScoreBg, m_pTableChipIco})
        part->setVisible(pot > 0);
}

// Shows the sum that the caller passes, at once, whereas delaySetCenterScore() takes it from the
// manager.
void CGameView::setCenterScore(std::int64_t pot)
{
    showPot(pot);
    for (stage::Widget* part : {static_cast<stage::Widget*>(m_pTableScore), m_pTableScoreBg, m_pTableChipIco})
        part->setVisible(pot != 0);
}

void CGameView::showWaiting(bool waiting)
{
    // The words take the name's place on the felt.
    m_pWaitingFor->setVisible(waiting);
    if (m_pBrand)
        m_pBrand->setVisible(!waiting);
}

void CGameView::showPot(std::int64_t pot)
{
    m_pTableScore->setText(CUIUnity::longToUnitString(pot));
}

void CGameView::setDFlag(ChairId chair)
{
    CChairItem* dealer = getChairItem(chair);
    if (!dealer)
        return;
    stage::Vec2 from = ScreenCentre;
    // The dealer mark flies from the previous dealer's seat, or from the middle of the screen if
    // that chair has no seat. Both seats have their own coordinates, so the starting point travels
    // through world coordinates.
    if (CChairItem* previous = getChairItem(m_iPrevDealer))
    {
        from = previous->convertToWorldSpace(previous->getBankerIcoPosition());
        previous->hideBankerIco();
    }
    dealer->runBankerIcoToMe(dealer->convertToNodeSpace(from));
    CSoundManager::instance()->playEffectWithKey("audio_dongdong", false);
    m_iPrevDealer = chair;
}

void CGameView::actGameEnd()
{
    setBtnVisible(ControlMode::Idle);
    for (CChairItem* seat : m_seats)
        seat->endChairCtrl();
    setCardEndEffect();
    setBtnSwitchState();
}

void CGameView::setCardEndEffect()
{
    // A hand won without a showdown still sends the open bets to the pot.
    if (game()->getForceExitTag())
        later("delayActUserNextRound", BetsToPot, &CGameView::delayActUserNextRound);
    // Half a second for the bets and 0.42 s for the label fit into this delay, so the winnings
    // leave a pot that is already filled.
    later("delaySetCardEndEffect", EndShownAfter, &CGameView::delaySetCardEndEffect);
}

void CGameView::delaySetCardEndEffect()
{
    const bool shown = !game()->getForceExitTag();
    if (shown)
    {
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        {
            const std::uint8_t first = game()->getHandCardData(chair, 0), second = game()->getHandCardData(chair, 1);
            // Hands are turned over if both cards are known and the chair is still in the hand.
            // Cards of value 0 and players who folded stay covered.
            if (first > 0 && second > 0 && game()->get_m_cbPlayStatus(chair) == 1)
                m_seats[chair]->gameEndFlopPoker(first, second);
        }
        for (std::size_t slot = 0; slot < CENTER_CARD_COUNT; ++slot)
        {
            // Ends a flight that is still under way, so the final card does not appear under a
            // moving back.
            m_pCenterBacks[slot]->stopActionByTag(CenterFlightTag + static_cast<int>(slot));
            m_pCenterBacks[slot]->setVisible(false);
            const std::uint8_t card = game()->getGameCenterCard(slot);
            // Centre cards are filled from the left, so the first empty slot ends the list.
            if (card == 0)
                break;
            m_pCenterCards[slot]->setPicture(CChairItem::cardPicture(card));
            m_pCenterCards[slot]->setVisible(true);
        }
    }
    // Bets that are handed back leave the pot first, and then the winners are paid.
    for (const auto& [chair, amount] : game()->getReturnScoreChair())
        if (CChairItem* seat = getChairItem(chair))
            seat->runScoreToWin(static_cast<std::int32_t>(amount), potPointFor(*seat));
    for (const auto& [chair, amount] : game()->getWinChair())
    {
        if (shown)
            for (std::size_t slot = 0; slot < CENTER_CARD_COUNT; ++slot)
            {
                const std::uint8_t card = game()->getGameCenterCard(slot);
                bool best = false;
                for (std::size_t i = 0; i < CENTER_CARD_COUNT; ++i)
                    best = best || (card != 0 && game()->getGameEndCard(chair, i) == card);
                // A card stays bright if it is one of the five in the winner's best hand. The
                // colours are set again for each winner, so with several the last one in the list
                // decides what is seen.
                m_pCenterCards[slot]->setColor(best ? White : Dimmed);
            }
        if (CChairItem* seat = getChairItem(chair))
            seat->runScoreToWin(static_cast<std::int32_t>(amount), potPointFor(*seat));
    }
    // Has to come after both loops, which read the returned and won amounts from the manager. The
    // pot label is refreshed on a later tick.
    game()->clearGameEndScore();
    scheduler().scheduleOnce("delaySetCenterScore", 0, [this] { delaySetCenterScore(); });
}

void CGameView::actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType)
{
    CChairItem* seat = getChairItem(chair);
    if (!seat)
        return;
    // Hand types 1 to 10 map to the texts HandPatterns_0 to HandPatterns_9, so type 3 shows
    // HandPatterns_2. A type outside that range, such as 0, shows no name.
    if (handType >= 1 && handType <= 10)
        seat->setSuitPatterns(languageText(stage::format("HandPatterns_%d", handType - 1)), win);
    seat->setVaildHand(0);
    if (win)
    {
        // The code says which of the two hole cards belong to the winning hand: 0 none, 1 the
        // first, 2 the second and 3 both. The break stops after the first match, so a hole card is
        // counted once, and an unknown card of value 0 does not match an empty slot.
        std::int32_t code = 0;
        for (std::size_t hole = 0; hole < HAND_CARD_COUNT; ++hole)
            for (std::size_t best = 0; best < CENTER_CARD_COUNT; ++best)
                if (game()->getHandCardData(chair, hole) != 0 &&
                    game()->getGameEndCard(chair, best) == game()->getHandCardData(chair, hole))
                {
                    code += static_cast<std::int32_t>(hole + 1);
                    break;
                }
        seat->setVaildHand(code);
    }
    if (!isOwnChair(chair))
        return;
    // Judged by the amount and not by the win flag: a result of 0 plays the losing sound and shows
    // no banner.
    if (result >= 1)
        createGameEndView(handType);
    else
        CSoundManager::instance()->playEffectWithKey("audio_lose", false);
}

void CGameView::createGameEndView(std::uint8_t handType)
{
    stage::log("CGameView::createGameEndView cardtype %d", handType);
    auto* banner = stage::create<stage::Sprite>(themed("tables/you_win.png"));
    banner->setAnchorPoint({0.5f, 0});
    banner->setScale(0.1f);
    // The banner starts tiny at the top edge, drops to 417 in 0.5 s while growing to full size,
    // stays 2 s and removes itself, 2.5 s in all. The hand type goes to the log alone.
    banner->setPosition({ScreenCentre.x, 640});
    m_pDisplay->addChild(banner, WinBannerZ);
    banner->runAction(stage::sequence(
        {stage::spawn({stage::moveTo(BannerIn, {ScreenCentre.x, BannerY}), stage::scaleTo(BannerIn, 1)}),
         stage::delay(BannerHeld), stage::removeSelf()}));
    CSoundManager::instance()->playEffectWithKey("audio_ying", false);
}

void CGameView::actUserQuitGame(std::uint32_t user, ChairId chair)
{
    CChairItem* seat = getChairItem(chair);
    if (!seat)
        return;
    // An open player card is closed if it shows the player who is leaving. The cast gives null if
    // there is no card, so the test covers that too.
    if (const auto* card = dynamic_cast<CPlayerInfo*>(m_pDisplay->childByTag(CPlayerInfo::Tag));
        card && card->getUserId() == user)
        CGameModule::instance()->closePlayInfo();
    seat->updateChairState(ChairItemState::Original);
    // A player who is looking on sees the freed chair as one to sit down on; a seated player has
    // no use for it, so it is hidden.
    if (isStatus(ownRecord(), UserStatus::LookingOn))
        setFreeChairView();
    else
        seat->hideChair();
}

void CGameView::actUserLookOn(std::uint16_t, ChairId chair)
{
    CChairItem* seat = getChairItem(chair);
    if (!seat)
        return;
    seat->updateChairState(ChairItemState::Original);
    // If somebody else stood up while the player has a seat, resetting that seat is enough. The
    // rest is for the player's own standing up, or for one who has no chair.
    if (!isOwnChair(chair) && m_iMyChair != INVALID_CHAIR)
        return;
    setBtnVisible(ControlMode::Idle);
    // From here on the player counts as having no chair, so setBtnVisible() falls back to Idle
    // whatever mode is asked for.
    m_iMyChair = INVALID_CHAIR;
    setFreeChairView();
    game()->set_m_cbPlayStatus(chair, PlayStatus::Out);
    game()->onRequestOption();
}

void CGameView::actUserOffLine(std::uint32_t, ChairId chair)
{
    if (CChairItem* seat = getChairItem(chair))
        seat->setChairHeadImg(themed("tables/off_line.png"));
}

void CGameView::actGameOutLine()
{
    CUserManager* users = CUserManager::instance();
    CMD_GR_UserData* me = users->getMeUserData();
    if (!me)
        return;
    users->m_bOffLine = true;
    // The own record loses its table and chair, so code that reads it no longer takes the player
    // for seated. The view itself is left as it is.
    me->wTableID = INVALID_TABLE;
    me->wChairID = INVALID_CHAIR;
}

void CGameView::setFreeChairView()
{
    for (CChairItem* seat : m_seats)
        if (seat->getUserId() == 0)
        {
            seat->showChair();
            seat->updateChairState(ChairItemState::Empty);
        }
}

void CGameView::aysnLoadCallback()
{
    // This is reached from the end of the picture's loading and again from onEnter(), so an
    // existing panel ends it; there is one chat panel per table.
    if (m_pChatView || !m_pDisplay || isExiting())
        return;
    // A table built ahead of the player's seat makes its chat panel in the frame after it shows, rather than on top
    // of its building or of its opening.
    if (!isRunning())
    {
        m_bChatPanelLater = true;
        return;
    }
    m_pChatView = CChatView::create();
    if (!m_pChatView)
        return;
    m_pChatView->setAnchorPoint({0, 0});
    // Starts one window height below the screen, which for a height of 640 is the panel's own
    // HiddenY. runShow() then slides it up from there.
    m_pChatView->setPosition({0, -stage::Director::instance().windowSize().height});
    m_pDisplay->addChild(m_pChatView, ChatPanelZ);
}

void CGameView::onClickChatHanlder()
{
    if (!m_pChatView)
        return;
    stage::log("GameView touchToChat");
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    openChat(false);
}

void CGameView::openChat(bool emptySeatsAsZero)
{
    if (!m_pChatView)
        return;
    m_pChatView->runShow();
    m_pChatView->setMyUserID(CUserManager::instance()->getGlobalUserID());
    // The list is rebuilt from the seats at each opening: cleared, filled and then shown by
    // actRefreshZaizuoList(). A user whose record is missing keeps an empty name, so the button is
    // disabled.
    m_pChatView->ClearZaizuoList();
    for (std::size_t index = 0; index < m_seats.size(); ++index)
    {
        const CChairItem* seat = m_seats[index];
        const std::uint32_t user = seat->getUserId();
        if (user == 0)
        {
            // After the clearing an empty seat holds user -1; this caller wants 0 there instead.
            if (emptySeatsAsZero)
                m_pChatView->setIndexChairUserId(index, 0);
            continue;
        }
        m_pChatView->setIndexChairUserId(index, static_cast<std::int32_t>(user));
        if (const CMD_GR_UserData* record = CUserManager::instance()->getUserData(user))
            m_pChatView->setIndexChairUserName(index, fieldText(record->szUserName));
        m_pChatView->setIndexChairNumber(index, seat->getChairIndex());
    }
    m_pChatView->actRefreshZaizuoList();
}

void CGameView::updateChatLog()
{
    if (m_pChatView)
        m_pChatView->updateChatLog();
}

void CGameView::onClickuserChairHanlder(CChairItem& seat)
{
    // While the chat panel is up, a tap that reaches a seat is ignored, so it neither sits the
    // player down nor opens a card behind the panel.
    if (m_pChatView && m_pChatView->getShowState() == 1)
        return;
    if (!seat.isEmptyChair())
        return openPlayerCard(seat);
    const IGameRoom* room = game()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    const CMD_GR_UserData* me = ownRecord();
    if (!server || !me)
        return;
    // A player with less than the table's minimum gets a message instead of a request: with a
    // minimum of 200, a score of 150 stops here and 200 goes on.
    if (me->lScore < static_cast<std::int32_t>(server->lMinEnterScore))
        return UIDialog::show("", languageText("msgbox_7"));
    room->onRequestSitDown(m_wTableID, static_cast<ChairId>(seat.getChairIndex()), "");
    CSoundManager::instance()->playEffectWithKey("audio_sit", false);
}

void CGameView::openPlayerCard(const CChairItem& seat)
{
    const IGameRoom* room = game()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    // The tag lookup keeps a second card from opening while one is shown. Seats without a user
    // have nothing to show.
    if (seat.getUserId() == 0 || m_pDisplay->childByTag(CPlayerInfo::Tag) || !server)
        return;
    CPlayerInfo* card = CGameModule::instance()->createPlayInfo();
    if (!card)
        return;
    card->setTag(CPlayerInfo::Tag);
    card->setTableId(m_wTableID);
    card->setMyChairId(seat.getChairIndex());
    card->setTargetId(m_iMyChair);
    card->setPlayerInfo(seat.getUserId());
    card->setCellScore(static_cast<std::int32_t>(server->lCellScore));
    card->setRoomID(server->wRoomID);
    card->getChatButton()->setClickListener([this](stage::Widget&) { onClickChatHimHanlder(); });
    m_pDisplay->addChild(card, CPlayerInfo::Z, CPlayerInfo::Tag);
    // Details are asked for when the card shows somebody else, not for the player's own card.
    if (!room->checkIsSelf(seat.getUserId()))
        CFriendManager::instance()->onRequestReceiveIndividualReq(seat.getUserId());
}

void CGameView::onClickChatHimHanlder()
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    const auto* card = dynamic_cast<CPlayerInfo*>(m_pDisplay->childByTag(CPlayerInfo::Tag));
    if (!card)
        return;
    // The name is copied before the card is closed, since the card is not to be used afterwards.
    const std::string name = card->getUserName();
    CGameModule::instance()->closePlayInfo();
    if (!m_pChatView)
        return;
    m_pChatView->setChatContent(name);
    openChat(true);
}

void CGameView::onClickFriend()
{
    if (CFriendListView* list = CGameModule::instance()->createFriendListView())
    {
        list->setAnchorPoint({1, 0});
        list->setPosition({0, 0});
        addChild(list, FriendListZ);
    }
}

void CGameView::touchToBack()
{
    if (CChangeview* menu = CChangeview::create())
    {
        // Follows create(), because the menu's buttons have to exist before the chair can dim one
        // of them.
        menu->setMyChairID(m_iMyChair);
        m_pDisplay->addChild(menu, PanelZ);
    }
}

void CGameView::onClickAutoAdd()
{
    if (CAddBetMsgBoxView* box = CAddBetMsgBoxView::create())
    {
        box->setScale(BuyInBoxScale);
        m_pDisplay->addChild(box, PanelZ);
    }
}

void CGameView::onClickSwitchTableHanlder()
{
    // While seats are still turning after an arrival, the tap is dropped.
    if (m_iRotating != 0)
        return;
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    const IGameRoom* room = game()->getRoom();
    const CMD_GR_UserData* me = ownRecord();
    if (!room || !room->getCurGameServer() || !me)
        return;
    if (m_iMyChair != INVALID_CHAIR && game()->get_m_cbPlayStatus(static_cast<ChairId>(m_iMyChair)) &&
        isStatus(me, UserStatus::Playing))
        return;
    // Switched off before the request, so a second tap does not send another. setBtnSwitchState()
    // turns it on again when a later event allows it.
    m_pChange->setEnabled(false);
    m_pChange->setTouchable(false);
    room->onRequestSitDown(0, 0, "");
}

void CGameView::moveChairFromIndex(std::int32_t chair)
{
    if (chair < 0 || chair >= MAX_CHAIR)
        return;
    const auto found = std::ranges::find(m_placePoints, m_chairPoints[static_cast<std::size_t>(chair)]);
    // Place 0 is the player's own spot on the screen. A chair already there needs no rotation.
    if (found == m_placePoints.end() || found == m_placePoints.begin())
        return;
    // Seats move forward round the ring until the given chair reaches place 0. If there were 9
    // chairs, chair 3 standing at place 3 would take 6 steps and 6 * 0.2 = 1.2 s.
    const std::int32_t steps = MAX_CHAIR - static_cast<std::int32_t>(found - m_placePoints.begin());
    // Counts the seats still on their way; each takes one off when it arrives, and changing tables
    // waits for 0.
    m_iRotating = MAX_CHAIR;
    for (std::int32_t j = 0; j < MAX_CHAIR; ++j)
    {
        // The path runs through the places of the chairs ahead, so the seat follows the ring
        // instead of crossing the felt. It needs the old m_chairPoints, which is why they are
        // rewritten in a separate loop below.
        std::vector<stage::Vec2> path{m_chairPoints[static_cast<std::size_t>(j)]};
        for (std::int32_t step = 1; step <= steps; ++step)
            path.push_back(m_chairPoints[static_cast<std::size_t>((j + step) % MAX_CHAIR)]);
        const stage::Vec2 end = path.back();
        CChairItem* seat = m_seats[static_cast<std::size_t>(j)];
        seat->runAction(stage::sequence(
            {stage::splineTo(RotationStep * static_cast<float>(steps), path, 0), stage::call([this, seat, end] {
                 seat->initChairView(end);
                 if (m_iRotating != 0)
                     --m_iRotating;
             })}));
        CSoundManager::instance()->playEffectWithKey("audio_sit", false);
    }
    // Records the new places at once, before the seats arrive. In the example of 9 chairs with the
    // player on chair 3, chair 3 gets place 0, chair 4 place 1 and chair 0 place (0 - 3 + 9) % 9 =
    // 6, the same points at which the paths end.
    for (std::int32_t k = 0; k < MAX_CHAIR; ++k)
        m_chairPoints[static_cast<std::size_t>(k)] =
            m_placePoints[static_cast<std::size_t>((k - chair + MAX_CHAIR) % MAX_CHAIR)];
}

// The control strip.

void CGameView::setBtnVisible(ControlMode mode)
{
    // The wanted mode is corrected first, so callers need not know whether the player is in the
    // hand: without a chair or out of the hand it becomes Idle, and waiting with nothing left to
    // bet becomes AllIn, which offers no boxes.
    const bool inHand =
        m_iMyChair != INVALID_CHAIR && game()->get_m_cbPlayStatus(static_cast<ChairId>(m_iMyChair)) != 0;
    if (!inHand)
        mode = ControlMode::Idle;
    else if (mode == ControlMode::OthersTurn && game()->getLeafScore(static_cast<ChairId>(m_iMyChair)) == 0)
        mode = ControlMode::AllIn;
    m_mode = mode;
    const std::array<stage::Widget*, 3> actions{m_pFold, m_pCall, m_pRaise};
    const std::array<stage::Widget*, 3> boxes{m_pAutoCheckOrFold, m_pAutoCall, m_pAutoCallAny};
    const auto each = [](const auto& widgets, void (CGameView::*move)(stage::Widget*), CGameView* view) {
        for (stage::Widget* widget : widgets)
            (view->*move)(widget);
    };
    switch (mode)
    {
    case ControlMode::Idle:
        showCtrButton(m_pChange);
        showCtrButton(m_pMsg);
        showWaiting(true);
        each(actions, &CGameView::hideCtrButton, this);
        each(m_pFixedRaises, &CGameView::hideCtrButton, this);
        each(boxes, &CGameView::hideCtrButton, this);
        break;
    case ControlMode::OthersTurn:
        hideCtrButton(m_pChange);
        showCtrButton(m_pMsg);
        showWaiting(false);
        each(actions, &CGameView::hideCtrButton, this);
        each(m_pFixedRaises, &CGameView::hideCtrButton, this);
        each(boxes, &CGameView::showCtrButton, this);
        break;
    case ControlMode::OwnTurn:
        hideCtrButton(m_pChange);
        hideCtrButton(m_pMsg);
        showWaiting(false);
        each(actions, &CGameView::showCtrButton, this);
        each(m_pFixedRaises, &CGameView::showCtrButton, this);
        each(boxes, &CGameView::hideCtrButton, this);
        break;
    case ControlMode::AllIn:
        hideCtrButton(m_pChange);
        showCtrButton(m_pMsg);
        showWaiting(false);
        each(actions, &CGameView::hideCtrButton, this);
        each(m_pFixedRaises, &CGameView::hideCtrButton, this);
        each(boxes, &CGameView::hideCtrButton, this);
        break;
    case ControlMode::RaisePanel:
        // The raise panel takes the place of the action buttons. The boxes, the chat and the
        // change button stay as the preceding mode left them.
        each(actions, &CGameView::hideCtrButton, this);
        each(m_pFixedRaises, &CGameView::hideCtrButton, this);
        break;
    }
    // Undoes an all-in button left from an earlier turn. It must come before updateBtnName(),
    // which may set AllInTag again; otherwise a tap on a normal raise could bet everything.
    if (mode == ControlMode::OwnTurn || mode == ControlMode::AllIn || mode == ControlMode::RaisePanel)
    {
        m_pRaiseText->setText(languageText("Raise"));
        m_pRaise->setTag(RaiseTag);
    }
    updateBtnName(mode);
}

std::array<std::int32_t, 3> CGameView::fixedRaises() const
{
    const std::int64_t cell = game()->get_lCellScore(), pot = game()->getCenterScore();
    // A pot of three cells is what the two blinds make, one cell and two. With a cell of 10 and a
    // pot of 30 the amounts are 30, 40 and 30. Later they are the whole pot, two thirds and one
    // third, rounded down: a pot of 100 gives 100, 66 and 33.
    if (pot == 3 * cell)
        return {static_cast<std::int32_t>(pot), static_cast<std::int32_t>(4 * cell),
                static_cast<std::int32_t>(3 * cell)};
    return {static_cast<std::int32_t>(pot), static_cast<std::int32_t>(2 * pot / 3), static_cast<std::int32_t>(pot / 3)};
}

void CGameView::updateBtnName(ControlMode mode)
{
    if (m_iMyChair == INVALID_CHAIR)
        return;
    const auto me = static_cast<ChairId>(m_iMyChair);
    const bool own = mode == ControlMode::OwnTurn, others = mode == ControlMode::OthersTurn;
    const IGameRoom* room = game()->getRoom();
    // At such a table the choice is between folding and going all in, so the texts are fixed and
    // the raise controls are switched off. The amounts of the turn do not matter and are skipped.
    if (room && room->getAllInEnterFlag())
    {
        m_pAutoCheckOrFoldText->setText(languageText("Fold"));
        m_pAutoCallText->setText(languageText("AllIn"));
        m_pCallText->setText(languageText("AllIn"));
        m_pAutoCallAny->setEnabled(false);
        if (own)
        {
            m_pRaise->setEnabled(false);
            m_pRaise->setTouchable(false);
            for (stage::Button* fixed : m_pFixedRaises)
                hideCtrButton(fixed);
        }
        return;
    }
    const std::int32_t max = game()->getTurnMaxScore(), less = game()->getTurnLessScore();
    const std::int32_t add = game()->getAddLessScore();
    const std::int64_t leaf = game()->getLeafScore(me);
    // A maximum of 0 means there is no amount to describe, so the texts stay as they were.
    if (max == 0)
        return;
    // The tag holds the price at which the call box was last offered. If the player ticked it at
    // 20 and it now costs 50, the tick is removed, since it was not given for 50. This comparison
    // has to come before the tag is overwritten.
    if (m_pAutoCall->tag() < less)
        m_pAutoCall->setSelected(false);
    m_pAutoCall->setTag(less);
    const auto enableRaise = [this](int tag) {
        m_pRaise->setVisible(true);
        m_pRaise->setEnabled(true);
        m_pRaise->setTouchable(true);
        m_pRaise->setTag(tag);
    };
    // Three cases follow. Here the player can pay the call and the minimum raise; next the call
    // but not the minimum raise; last, calling takes everything that is left.
    if (less < max && leaf >= add)
    {
        // Checking is possible if there is nothing to call or if the player's bet on the table
        // already equals the highest one.
        const bool mayCheck = less == 0 || game()->getTableScore(me) == game()->getMaxTableScore();
        if (mayCheck)
        {
            if (others)
            {
                m_pAutoCheckOrFoldText->setText(languageText("CheckAndFold"));
                m_pAutoCallText->setText(languageText("Check"));
                // The check costs nothing, so 0 is stored: a later bet of 20 is then higher than
                // the tag and unticks the box.
                m_pAutoCall->setTag(0);
                m_pAutoCallAnyText->setText(languageText("CallAny"));
            }
            if (own)
                m_pCallText->setText(languageText("Check"));
        }
        else
        {
            const std::string call =
                stage::format("%s %s", languageText("Call"), CUIUnity::longToUnitStringLimit(less, CallDigitsBelow));
            if (others)
            {
                m_pAutoCheckOrFoldText->setText(languageText("Fold"));
                m_pAutoCallText->setText(call);
                m_pAutoCallAnyText->setText(languageText("CallAny"));
            }
            if (own)
                m_pCallText->setText(call);
        }
        // A raise is possible whenever the player can make the minimum raise, with or without something to call.
        if (own)
            enableRaise(RaiseTag);
    }
    else if (less < max)
    {
        // For example a maximum of 80 with 50 to call and a minimum raise of 100. A normal raise
        // is out of reach, so the raise button becomes all-in, by text and by tag.
        const std::string call = stage::format("%s %d", languageText("Call"), less);
        if (others)
        {
            m_pAutoCheckOrFoldText->setText(languageText("Fold"));
            m_pAutoCallText->setText(call);
            m_pAutoCallAnyText->setText(languageText("AllIn"));
        }
        if (own)
        {
            m_pCallText->setText(call);
            m_pCall->setVisible(true);
            m_pCall->setTouchable(true);
            enableRaise(AllInTag);
            m_pRaiseText->setText(languageText("AllIn"));
        }
    }
    else
    {
        // For example 100 to call with a maximum of 60: calling is itself going all in. The call
        // button says so and there is nothing to raise with.
        if (others)
        {
            m_pAutoCheckOrFoldText->setText(languageText("Fold"));
            m_pAutoCallText->setText(stage::format("%s %d", languageText("Call"), less));
            m_pAutoCallAnyText->setText(languageText("AllIn"));
        }
        if (own)
        {
            m_pCallText->setText(languageText("AllIn"));
            m_pRaise->setEnabled(false);
            for (stage::Button* fixed : m_pFixedRaises)
                hideCtrButton(fixed);
        }
    }
    // The fixed raises need their labels just on the player's own turn and when something can be
    // added to the call.
    if (!own || less >= max)
        return;
    const std::array<std::int32_t, 3> amounts = fixedRaises();
    // The same test as in fixedRaises(); the two must stay alike, or the labels would not match
    // the amounts.
    const bool blindsOnly = game()->getCenterScore() == 3 * std::int64_t{game()->get_lCellScore()};
    m_pFixedRaiseTexts[0]->setText(languageText("Word_APot"));
    m_pFixedRaiseTexts[1]->setText(languageText(blindsOnly ? "Word_QuadrupleBigBlind" : "Word_TwoThirdsPot"));
    m_pFixedRaiseTexts[2]->setText(languageText(blindsOnly ? "Word_TripleBigBlind" : "Word_ThirdPot"));
    for (std::size_t i = 0; i < 3; ++i)
    {
        // With 20 to call, a maximum of 70 and a pot of 90 the amounts are 90, 60 and 30: the
        // first is above the maximum and is switched off, the other two can be used.
        const bool usable = amounts[i] >= less && amounts[i] <= max;
        m_pFixedRaises[i]->setTouchable(usable);
        m_pFixedRaises[i]->setBright(usable);
        m_pFixedRaises[i]->setEnabled(usable);
    }
}

void CGameView::endUserControl()
{
    setBtnVisible(ControlMode::Idle);
    clearAddChipView();
}

void CGameView::clearAddChipView()
{
    m_pDisplay->removeChildByTag(RaisePanelTag);
}

// Answers the turn from a ticked box and returns whether a request went out. The box is unticked
// before the request, so a choice counts for one turn.
bool CGameView::autoUserControl()
{
    if (!isOwnChair(game()->getCurrentChairId()))
        return false;
    if (m_pAutoCallAny->isSelected())
    {
        m_pAutoCallAny->setSelected(false);
        game()->onRequestFollow();
        return true;
    }
    if (m_pAutoCheckOrFold->isSelected())
    {
        m_pAutoCheckOrFold->setSelected(false);
        // With nothing to call, the box checks; with 20 to call, it folds.
        if (game()->getTurnLessScore() == 0)
            game()->onRequestPass();
        else
            game()->onRequestGiveUp();
        return true;
    }
    if (m_pAutoCall->isSelected())
    {
        m_pAutoCall->setSelected(false);
        game()->onRequestFollow();
        return true;
    }
    return false;
}

void CGameView::onGiveupClick()
{
    game()->onRequestGiveUp();
}

void CGameView::onClickFollowHanlder()
{
    // The buttons leave and stop taking touches before the request goes out, so a quick second tap
    // does not call twice.
    setBtnVisible(ControlMode::OthersTurn);
    game()->onRequestFollow();
}

void CGameView::onTouchAutoLookOrFold(bool selected)
{
    onAutoBox(*m_pAutoCheckOrFold, selected);
}

void CGameView::onTouchAutoFollow(bool selected)
{
    onAutoBox(*m_pAutoCall, selected);
}

void CGameView::onTouchAutoFollowAny(bool selected)
{
    onAutoBox(*m_pAutoCallAny, selected);
}

void CGameView::onAutoBox(stage::CheckBox& box, bool selected)
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    if (!selected)
        return;
    // Makes the three boxes exclude one another. Unticking a box returns earlier, so it is
    // possible to have none chosen.
    for (stage::CheckBox* other : {m_pAutoCheckOrFold, m_pAutoCall, m_pAutoCallAny})
        if (other != &box)
            other->setSelected(false);
}

void CGameView::onClickFixedRaiseHanlder(stage::Button& button)
{
    const std::array<std::int32_t, 3> amounts = fixedRaises();
    const int tag = button.tag();
    // The amounts are worked out again at the tap and found by the tag set in wireControls(). An
    // unknown tag gives 0.
    const std::int32_t amount = tag == 10 ? amounts[0] : tag == 20 ? amounts[1] : tag == 30 ? amounts[2] : 0;
    // One tap switches off all three, so no second raise follows. updateBtnName() decides anew on
    // the player's next turn which of them can be touched.
    for (stage::Button* fixed : m_pFixedRaises)
        fixed->setTouchable(false);
    game()->onRequestAddScore(amount);
}

void CGameView::onClickAddScoreHanlder()
{
    if (m_pRaise->tag() == AllInTag)
        game()->onRequestAddScore(game()->getTurnMaxScore());
    else if (m_pRaise->tag() == RaiseTag)
        openRaisePanel();
}

void CGameView::openRaisePanel()
{
    const ChairId current = game()->getCurrentChairId();
    // A seat that disagrees with the manager is just logged; the panel below works with the
    // manager's figures.
    if (const CChairItem* seat = getChairItem(current); seat && seat->getCurrentScore() != game()->getTurnMaxScore())
        stage::log("chairid:%d User max score %ld is not my score %ld", current, game()->getTurnMaxScore(),
                   seat->getCurrentScore());
    CAddChipView* panel = CAddChipView::create();
    if (!panel)
        return;
    // A panel left open is removed first, so that clearAddChipView(), which looks for this tag,
    // has one panel to remove.
    m_pDisplay->removeChildByTag(RaisePanelTag);
    m_pDisplay->addChild(panel, RaisePanelTag, RaisePanelTag);
    panel->showView(PanelSlide);
    panel->setSliderValue(game()->getTurnMaxScore(), game()->getAddLessScore(), game()->get_lCellScore());
    panel->SetAddScoreCallBack(&CGameView::funAddScoreCallBack);
    // Hides the action buttons behind the panel until funAddScoreCallBack() brings a result.
    setBtnVisible(ControlMode::RaisePanel);
}

void CGameView::funAddScoreCallBack(std::int32_t amount)
{
    // The method is handed over as a plain function without an object, so it fetches the view from
    // the module and does nothing if the table is gone.
    CGameView* view = CGameModule::instance()->get_m_gameView();
    if (!view)
        return;
    // An amount below 1 means that nothing was chosen: the action buttons come back and no request
    // is sent.
    if (amount < 1)
        return view->setBtnVisible(ControlMode::OwnTurn);
    view->setBtnVisible(ControlMode::OthersTurn);
    game()->onRequestAddScore(amount);
}

void CGameView::showCtrButton(stage::Widget* widget)
{
    moveControl(widget, ShownY);
}

void CGameView::hideCtrButton(stage::Widget* widget)
{
    moveControl(widget, HiddenY);
}

void CGameView::moveControl(stage::Widget* widget, float y)
{
    if (!widget)
        return;
    // The last request wins, even while the control is still on its way.
    const auto target = std::ranges::find(m_controlTargets, widget, &std::pair<stage::Widget*, float>::first);
    // A moving control is judged by where it is going, a resting one by where it is. A repeated
    // request for the same place therefore leaves the slide alone, while hiding a control that is
    // still coming in turns it round from its present position.
    const float going = target != m_controlTargets.end() ? target->second : widget->position().y;
    if (going == y)
        return;
    if (target != m_controlTargets.end())
        target->second = y;
    else
        m_controlTargets.emplace_back(widget, y);
    // Touches follow the goal and not the movement: a control on its way out is dead at once, and
    // one on its way in can be used before it arrives.
    widget->setTouchable(y == ShownY);
    widget->stopAllActions();
    widget->runAction(stage::sequence({stage::moveTo(ControlMove, {widget->position().x, y}),
                                       stage::call([this, widget] { ctrButtonAnimationCallBack(widget); })}));
}

void CGameView::ctrButtonAnimationCallBack(stage::Widget* widget)
{
    // Removes the entry when the slide has ended, so that moveControl() goes by the real position
    // again. A slide that was stopped does not get here; its entry has been given the new goal
    // instead.
    std::erase_if(m_controlTargets, [widget](const auto& target) { return target.first == widget; });
}
