/*
 * Draws one seat from a loaded layout and animates it as the table reports events.
 * updateChairState is the central switch: it ends a running turn, then one private setter per
 * state resets cards, caption, opacity and flags. Bets change m_lShownScore and m_lRoundScore at
 * once, while the labels on the marker follow when the flying chip lands. The turn ring is a
 * scheduled tick that runs between beginChairCtrl and endChairCtrl or its own expiry. init must
 * have succeeded before the other methods are used, since they reach the layout's widgets without
 * checking them.
 */
#include "UILayer/Table/ChairItem.h"

#include "Core/LanguageTemplate.h"
#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/DataPool.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Action.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::int32_t NameWidth = 6;
constexpr std::int64_t FullDigitsBelow = 1'000'000;
constexpr std::uint8_t Dimmed = 100, Opaque = 255, BackgroundMost = 200;
constexpr stage::Color3 White{255, 255, 255}, Grey{100, 100, 100}, WinText{255, 245, 109};
constexpr float CardFlip = 0.3f, ChipToBet = 0.36f, ChipToPot = 0.42f, BankerMove = 0.3f;
constexpr float WinTextRise = 152, WinTextTime = 2.0f, WinTextFadeAfter = 1.5f, WinTextFade = 0.5f;
constexpr float WinTextSize = 25;
constexpr float FoldFlight = 1.2f, FoldFade = 1.0f, FoldRest = 0.2f, SecondCardLag = 0.05f;
constexpr float ShakeStep = 0.25f, ShakeReach = 15;

std::string themed(std::string_view path)
{
    return std::string(ViewRecipe::ThemeRoot) + std::string(path);
}

std::string chipsText(std::int64_t chips)
{
    return CUIUnity::longToUnitStringLimit(chips, FullDigitsBelow);
}

/// Mirrors a point across the middle of the seat's width or height.
stage::Vec2 mirroredX(stage::Vec2 at, float width)
{
    return {width - at.x, at.y};
}
stage::Vec2 mirroredY(stage::Vec2 at, float height)
{
    return {at.x, height - at.y};
}

}

// The high four bits give the first number and the low four the second, both in decimal: 0x2B is
// 43, so 43 / 16 = 2 and 43 % 16 = 11 name card_2_11.png.
std::string CChairItem::cardPicture(std::uint8_t card)
{
    return stage::format("%stables/pokers/card_%d_%d.png", ViewRecipe::ThemeRoot, card / 16, card % 16);
}

bool CChairItem::init()
{
    if (!CViewBase::init())
        return false;
    m_pRoot = stage::loadLayout(ViewRecipe::layoutPath("04_gameTable_ChairItem"));
    if (!m_pRoot)
        return false;
    addChild(m_pRoot);
    m_pChairBg = m_pRoot->find<stage::ImageView>("img_chairBg");
    m_pUserIco = m_pRoot->find<stage::ImageView>("img_userIco");
    m_pUserName = m_pRoot->find<stage::Label>("lab_userName");
    m_pUserScore = m_pRoot->find<stage::Label>("lab_userScore");
    m_pBankerIco = m_pRoot->find<stage::ImageView>("img_bankerIco");
    m_pFaces = {m_pRoot->find<stage::ImageView>("img_poker_1"), m_pRoot->find<stage::ImageView>("img_poker_2")};
    m_pBacks = {m_pRoot->find<stage::ImageView>("img_poker_3"), m_pRoot->find<stage::ImageView>("img_poker_4")};
    m_pAddScoreBg = m_pRoot->find("img_addScoreBg");
    m_pAddScoreChip = m_pRoot->find("img_addScoreChipIco");
    m_pAddScore = m_pRoot->find<stage::Label>("lab_bmf_addScore");
    // The rest of the class uses these widgets without null checks, so a layout that lacks one of
    // them fails here.
    if (!m_pChairBg || !m_pUserIco || !m_pUserName || !m_pUserScore || !m_pBankerIco || !m_pFaces[0] || !m_pFaces[1] ||
        !m_pBacks[0] || !m_pBacks[1] || !m_pAddScoreBg || !m_pAddScoreChip || !m_pAddScore)
        return false;

    m_pUserIco->setTouchable(true);
    // The listener looks m_click up at the time of the click, so the callback can be installed or
    // replaced after init.
    m_pUserIco->setClickListener([this](stage::Widget&) {
        if (m_click)
            m_click(*this);
    });
    m_pTurnRing = stage::create<stage::ProgressTimer>(stage::create<stage::Sprite>(themed("tables/mptime.png")));
    m_pTurnRing->setReverse(true);
    m_pTurnRing->setPercentage(100);
    m_pTurnRing->setColor({0, 255, 0});
    m_pTurnRing->setVisible(false);
    m_pChairBg->addChild(m_pTurnRing);

    setBankerLocation(ShowLocation::Left);
    // This needs the widgets found above. m_iOpacity starts at 0, which is neither Dimmed nor
    // Opaque, so this first change of opacity is really applied.
    updateChairState(ChairItemState::Fold);
    for (const char* sound : {"audio_warning", "audio_foldgirl", "audio_hechip", "audio_fapaib"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    return true;
}

// Cuts the ties that could call back into a chair leaving the scene: the pending head requests,
// the turn tick and the table's time-out callback.
void CChairItem::onExit()
{
    leaveHeadRequests();
    endChairCtrl();
    m_timedOut = {};
    CViewBase::onExit();
}

stage::Widget* CChairItem::part(std::string_view name) const
{
    return m_pRoot->find(name);
}

stage::Size CChairItem::getUserIcoSize() const
{
    return m_pUserIco->contentSize();
}

// A null user only drops the pending head requests and leaves the rest of the chair as it was.
// Dropping them comes first, so that a late picture of the previous player can't land on the new
// one.
void CChairItem::initChairUser(const CMD_GR_UserData* user)
{
    leaveHeadRequests();
    if (!user)
        return;
    showChair();
    m_name = fieldText(user->szUserName);
    showName();
    m_dwUserId = user->dwUserID;
    m_iGender = user->cbGender;
    m_iChairIndex = user->wChairID;
    // The shown stack is the score less the rest score: 5000 with a rest of 3000 shows 2000.
    const std::int64_t stack = user->lScore - user->lRestScore;
    m_lShownScore = static_cast<std::int32_t>(stack);
    m_pUserScore->setText(chipsText(m_lShownScore));
    requestHead(*user);
}

// The player's own head and those of others come by separate requests, and each answers through
// its own didGet method below. Both end in setChairHeadImg.
void CChairItem::requestHead(const CMD_GR_UserData& user)
{
    if (CUserManager::instance()->checkIsSelf(user.dwUserID))
        return avatars()->getMyHeaderPath(this);
    const std::string code = fieldText(user.szFaceCode);
    HttpHeadInfo* info =
        HttpHeadInfo::create(user.cbGender, user.wFaceID, code.c_str(), static_cast<int>(user.dwUserID));
    // The delegate is set before the request goes out, so the info already knows whom to answer.
    info->setDelegate(this);
    avatars()->getPlayerHeaderPath(info);
}

void CChairItem::leaveHeadRequests()
{
    avatars()->removeHttpHeadInfoDelegate(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
}

void CChairItem::didGetPlayerHeaderPath(HttpHeadInfo* info)
{
    if (!info)
        return;
    stage::log("player headpath %s", info->getHeaderPath());
    setChairHeadImg(info->getHeaderPath());
}

void CChairItem::didGetMyHeaderPath(HttpHeadInfo* info)
{
    if (!info)
        return;
    stage::log("my headpath %s", info->getHeaderPath());
    setChairHeadImg(info->getHeaderPath());
}

// Wipes the player's traces from the widgets but leaves the m_bEmpty flag and the head picture to
// the caller; setEmptyChairState sets both.
void CChairItem::clearChairUser()
{
    for (stage::ImageView* card : {m_pFaces[0], m_pFaces[1], m_pBacks[0], m_pBacks[1]})
    {
        card->setColor(White);
        card->setVisible(false);
    }
    m_dwUserId = 0;
    m_name.clear();
    m_pBankerIco->setVisible(false);
    m_pUserName->setColor(White);
    m_pUserName->setText("");
    m_pUserScore->setText("");
    m_pAddScoreBg->setVisible(false);
    m_pAddScore->setText("");
}

// An empty path keeps the picture that is already shown.
void CChairItem::setChairHeadImg(std::string_view path)
{
    if (!path.empty())
        m_pUserIco->setPicture(path);
}

void CChairItem::updateUserScore()
{
    m_lShownScore = static_cast<std::int32_t>(
        CGameManager::instance()->getChairUserCurrentScore(static_cast<ChairId>(m_iChairIndex)));
    m_pUserScore->setText(chipsText(m_lShownScore));
}

void CChairItem::updateUserScore(std::int64_t chips)
{
    if (chips != m_lShownScore)
        stage::log("UserID:%d User current score %ld change to %ld", m_dwUserId, m_lShownScore, chips);
    m_lShownScore = static_cast<std::int32_t>(chips);
    m_pUserScore->setText(chipsText(m_lShownScore));
}

// m_name keeps the full name and only the label is shortened, so getUserName is unaffected and the
// name can be restored after any caption.
void CChairItem::showName()
{
    m_pUserName->setColor(White);
    m_pUserName->setText(SubStringForUtf8(m_name, NameWidth, true));
}

// The caption overwrites the name label, not m_name; showName brings the name back.
void CChairItem::setCtrlInfo(std::string_view text)
{
    m_pUserName->setColor(White);
    m_pUserName->setText(text);
}

// Raises m_bHandPattern even when the text is empty. While it is set, the chip that
// runScoreToCenter sends off does not put the name back over the hand's caption; a restart lowers
// it again.
void CChairItem::setSuitPatterns(std::string_view text, bool)
{
    m_bHandPattern = 1;
    if (CUIUnity::isEmptyString(text))
        showName();
    else
        m_pUserName->setText(text);
}

void CChairItem::updateChairState(ChairItemState state)
{
    // Ending the turn first means that each change of state also stops the ring, and resets the
    // time-out count if a turn was still running.
    endChairCtrl();
    switch (state)
    {
    case ChairItemState::ReadWait: return setReadWaitChairState();
    case ChairItemState::Restart: return setRestartChairState();
    case ChairItemState::Fold: return setFoldChairState();
    case ChairItemState::Empty: return setEmptyChairState();
    case ChairItemState::ClearReady: return setClearReadyChairState();
    case ChairItemState::Original:
    default: return setOriginalChairState();
    }
}

void CChairItem::hideCards()
{
    for (stage::ImageView* card : {m_pFaces[0], m_pFaces[1], m_pBacks[0], m_pBacks[1]})
        card->setVisible(false);
}

// Bare chair without a player. Unlike the empty state, it is fully opaque and does not put up the
// sit-down picture.
void CChairItem::setOriginalChairState()
{
    reSetOpacityChair();
    clearChairUser();
    m_dwUserId = 0;
    m_bEmpty = 1;
}

// The seat is taken but dimmed and without cards, and its chips are read afresh from the game
// manager.
void CChairItem::setReadWaitChairState()
{
    setOpacityChair();
    hideCards();
    showName();
    clearRaiseCount();
    m_bEmpty = 0;
    updateUserScore();
}

// Prepares a new hand: both backs up, faces hidden and white again after any greying, no bet, and
// the next card going to the first slot.
void CChairItem::setRestartChairState()
{
    reSetOpacityChair();
    for (stage::ImageView* face : m_pFaces)
    {
        face->setVisible(false);
        face->setColor(White);
    }
    for (stage::ImageView* back : m_pBacks)
        back->setVisible(true);
    showName();
    clearRaiseCount();
    m_bEmpty = 0;
    m_bHandPattern = 0;
    m_iNextCard = 1;
}

// Hides all four cards, so a caller that wants to animate the backs must note which were visible
// beforehand, as runFlod does. On the player's own seat a face returns unless its picture is still
// the card back, which means that no card was put there.
void CChairItem::setFoldChairState()
{
    setOpacityChair();
    for (stage::ImageView* card : {m_pFaces[0], m_pFaces[1], m_pBacks[0], m_pBacks[1]})
    {
        card->setColor(White);
        card->setVisible(false);
    }
    // The player keeps seeing his own folded cards.
    if (isOwnSeat())
        for (stage::ImageView* face : m_pFaces)
            face->setVisible(face->picture() != themed("tables/pokers/back.png"));
    setCtrlInfo(CLanguageTemplate::instance()->getValue("Fold"));
    m_bEmpty = 0;
}

void CChairItem::setEmptyChairState()
{
    setOpacityChair();
    clearChairUser();
    m_pUserIco->setPicture(themed("tables/sit_down.png"));
    m_dwUserId = 0;
    m_bEmpty = 1;
    // Without this a head still being fetched for the last player could replace the sit-down
    // picture.
    leaveHeadRequests();
}

void CChairItem::setClearReadyChairState()
{
    reSetOpacityChair();
    hideCards();
    clearRaiseCount();
    m_bEmpty = 0;
}

// Turns up one card. A slot of 1 or 2 is taken as given, and any other value means the next free
// one: after a restart two calls with slot 0 fill slot 1, then slot 2. A card of 0 is ignored and
// does not use up a slot.
void CChairItem::sendPoker(std::uint8_t card, std::int32_t slot)
{
    if (card == 0)
        return;
    if (m_iNextCard != 1 && m_iNextCard != 2)
        m_iNextCard = 1;
    const std::int32_t which = slot == 1 || slot == 2 ? slot : m_iNextCard;
    stage::ImageView* face = m_pFaces[static_cast<std::size_t>(which - 1)];
    face->setPicture(cardPicture(card));
    face->setVisible(true);
    face->runAction(stage::sequence({stage::flip(CardFlip, 0, 180), stage::rotateBy(0, 360)}));
    m_pBacks[static_cast<std::size_t>(which - 1)]->setVisible(false);
    // The other slot comes next even after an explicit choice, so slot 2 is followed by slot 1.
    m_iNextCard = which == 1 ? 2 : 1;
}

// Shows both cards at once without the flip and then starts the comparison shake.
void CChairItem::gameEndFlopPoker(std::uint8_t first, std::uint8_t second)
{
    m_pFaces[0]->setPicture(cardPicture(first));
    m_pFaces[1]->setPicture(cardPicture(second));
    for (std::size_t card = 0; card < 2; ++card)
    {
        m_pFaces[card]->setVisible(true);
        m_pBacks[card]->setVisible(false);
    }
    comparePokerAct();
}

void CChairItem::comparePokerAct()
{
    // The two cards shake apart twice before the winning ones light up.
    const auto shake = [](float reach) {
        return stage::repeat(
            stage::sequence({stage::moveBy(ShakeStep, {reach, 0}), stage::moveBy(ShakeStep, {-reach, 0})}), 2);
    };
    m_pFaces[0]->runAction(shake(-ShakeReach));
    // Only the second card carries the closing call, since setValidHandCard colours both. The
    // shake lasts 2 x (0.25 + 0.25) = 1 second, and m_iValidHand is read at its end, so
    // setVaildHand has to be called before then.
    m_pFaces[1]->runAction(
        stage::sequence({shake(ShakeReach), stage::call([this] { setValidHandCard(m_iValidHand); })}));
}

// The code works as two bits: 1 lights the first card, 2 the second, 3 both. With 0 both turn
// grey.
void CChairItem::setValidHandCard(std::int32_t code)
{
    m_pFaces[0]->setColor(code == 1 || code == 3 ? White : Grey);
    m_pFaces[1]->setColor(code == 2 || code == 3 ? White : Grey);
}

// Both points are in the coordinates of m_pRoot, the chip's parent. The arrival callback runs once
// the chip is hidden, and the chip removes itself last because the whole sequence runs on it.
void CChairItem::flyChip(stage::Vec2 from, stage::Vec2 to, float seconds, std::function<void()> arrived)
{
    auto* chip = stage::create<stage::Sprite>(themed("tables/scoreico/zc.png"));
    chip->setScale(ChipScale);
    chip->setPosition(from);
    m_pRoot->addChild(chip, 10);
    chip->runAction(stage::sequence({stage::show(), stage::moveTo(seconds, to), stage::hide(),
                                     stage::call(std::move(arrived)), stage::removeSelf()}));
}

// Moves chips from the stack to the round's bet. An amount of zero or less, or above the shown
// stack, changes nothing and returns false. With 500 shown, a bet of 120 leaves 380 and adds 120
// to the round at once; only the marker waits for the chip.
bool CChairItem::runAddScore(std::int64_t amount)
{
    if (amount <= 0 || amount > m_lShownScore)
        return false;
    m_lShownScore -= static_cast<std::int32_t>(amount);
    m_pUserScore->setText(chipsText(m_lShownScore));
    m_lRoundScore += static_cast<std::int32_t>(amount);
    // The chip icon's position is taken through world space because the flight needs it in the
    // root's coordinates, and the icon may sit inside another widget.
    const stage::Vec2 bet = m_pRoot->convertToNodeSpace(m_pAddScoreChip->convertToWorldSpace({0, 0}));
    flyChip(m_pUserScore->position(), bet, ChipToBet, [this] { updateRaiseCount(); });
    return true;
}

void CChairItem::setSmallBlind(std::int64_t amount)
{
    setCtrlInfo(CLanguageTemplate::instance()->getValue("SmallBlind"));
    runAddScore(amount);
}

void CChairItem::setBigBlind(std::int64_t amount)
{
    setCtrlInfo(CLanguageTemplate::instance()->getValue("BigBlind"));
    runAddScore(amount);
}

void CChairItem::updateRaiseCount()
{
    m_pAddScoreBg->setVisible(true);
    // Shows the running total at the moment of arrival, not the single bet, so two bets in quick
    // succession may both appear when the first chip lands.
    m_pAddScore->setText(CUIUnity::longToUnitString(m_lRoundScore));
}

// Besides hiding the marker this zeroes the round's bet, so whoever needs m_lRoundScore must read
// it before.
void CChairItem::clearRaiseCount()
{
    m_pAddScoreBg->setVisible(false);
    m_pAddScore->setText("0");
    m_lRoundScore = 0;
}

// Folds the hand and, on other players' seats, lets the visible backs fly to the pot. The player's
// own seat skips the flight, as his faces stay in view.
void CChairItem::runFlod(stage::Vec2 pot)
{
    const bool own = isOwnSeat();
    // Positions and visibility are saved before the change to the fold state, which hides the
    // cards.
    std::array<stage::Vec2, 2> rest{m_pBacks[0]->position(), m_pBacks[1]->position()};
    std::array<bool, 2> shown{m_pBacks[0]->isVisible(), m_pBacks[1]->isVisible()};
    updateChairState(ChairItemState::Fold);
    if (!own)
        for (std::size_t card = 0; card < 2; ++card)
        {
            if (!shown[card])
                continue;
            const float lag = SecondCardLag * static_cast<float>(card);
            stage::ImageView* back = m_pBacks[card];
            // Two sequences run side by side on each back, and their times must agree: the flight
            // takes 1.2 seconds, and the fade of 1.0 plus the rest of 0.2 ends at the same point.
            // Only then is the card made opaque and put back in its place, hidden, for the next
            // hand. If one time changes, the others must follow, or the card is reset in
            // mid-flight.
            back->runAction(
                stage::sequence({stage::delay(lag), stage::show(),
                                 stage::eased(stage::Easing::ExpoOut, stage::moveTo(FoldFlight, pot)), stage::hide()}));
            back->runAction(stage::sequence({stage::delay(lag), stage::fadeOut(FoldFade), stage::delay(FoldRest),
                                             stage::fadeIn(0), stage::place(rest[card])}));
        }
    CSoundManager::instance()->playEffectWithKey("audio_foldgirl", false);
}

// Sends the round's bet to the pot. A seat that bet nothing returns early, so its caption stays.
// For the others the name returns when the chip lands, unless a hand's caption is up.
void CChairItem::runScoreToCenter(stage::Vec2 pot)
{
    if (m_lRoundScore == 0)
        return;
    const stage::Vec2 bet = m_pRoot->convertToNodeSpace(m_pAddScoreChip->convertToWorldSpace({0, 0}));
    flyChip(bet, pot, ChipToPot, [this] {
        if (m_bHandPattern == 0)
            showName();
    });
    clearRaiseCount();
}

// The stack is refreshed from the game manager only when the chip arrives, and the winning text
// waits for the same 0.42 seconds, so both change together. The "runwinning" animation is optional
// in the layout.
void CChairItem::runScoreToWin(std::int64_t amount, stage::Vec2 pot)
{
    flyChip(pot, m_pUserScore->position(), ChipToPot, [this] {
        updateUserScore();
        if (stage::LayoutAnimation* winning = m_pRoot->animation("runwinning"))
            winning->play();
    });
    runWinScoreAct(ChipToPot, amount);
    CSoundManager::instance()->playEffectWithKey("audio_hechip", false);
    clearRaiseCount();
}

// Rise and fade run in parallel and end together: with a delay of 0.42 the text rises from 0.42 to
// 2.42 seconds and fades from 1.92 to 2.42, when it removes itself.
void CChairItem::runWinScoreAct(float delay, std::int64_t amount)
{
    auto* text = stage::create<stage::Label>();
    text->setFontSize(WinTextSize);
    text->setColor(WinText);
    text->setText(stage::format("+ %ld", amount));
    text->setPosition(m_pUserScore->position());
    m_pRoot->addChild(text, 11);
    text->runAction(stage::sequence({stage::delay(delay),
                                     stage::eased(stage::Easing::ExpoOut, stage::moveBy(WinTextTime, {0, WinTextRise})),
                                     stage::removeSelf()}));
    text->runAction(stage::sequence({stage::delay(delay + WinTextFadeAfter), stage::fadeOut(WinTextFade)}));
}

stage::Vec2 CChairItem::getBankerIcoPosition() const
{
    return m_pBankerIco->position();
}

void CChairItem::runBankerIcoToMe(stage::Vec2 from)
{
    // The resting place is read before the icon jumps to the start point, because it is the target
    // of the move.
    const stage::Vec2 home = m_pBankerIco->position();
    m_pBankerIco->stopAllActions();
    m_pBankerIco->setPosition(from);
    m_pBankerIco->setVisible(true);
    m_pBankerIco->runAction(stage::moveTo(BankerMove, home));
}

void CChairItem::hideBankerIco()
{
    m_pBankerIco->setVisible(false);
}

void CChairItem::setChairItemOpacity(std::int32_t opacity)
{
    m_iOpacity = opacity;
    const auto value = static_cast<std::uint8_t>(opacity);
    m_pUserIco->setOpacity(value);
    m_pUserName->setOpacity(value);
    m_pUserScore->setOpacity(value);
    // The background never goes above 200: a value of 255 gives 200, while the dimmed 100 passes
    // unchanged.
    m_pChairBg->setOpacity(std::min(value, BackgroundMost));
}

void CChairItem::setOpacityChair()
{
    if (m_iOpacity != Dimmed)
        setChairItemOpacity(Dimmed);
}

void CChairItem::reSetOpacityChair()
{
    if (m_iOpacity != Opaque)
        setChairItemOpacity(Opaque);
}

void CChairItem::showChair()
{
    m_pUserIco->setTouchable(true);
    setVisible(true);
}

void CChairItem::hideChair()
{
    m_pUserIco->setTouchable(false);
    reSetOpacityChair();
    setVisible(false);
}

// Arranges the seat's parts for its place on the table. The position must equal an entry of
// DisplayPositions exactly; for any other only the dealer button is placed. For example {57, 455}
// is index 3: cards to the right, button to the left, bet marker low and to the right.
void CChairItem::initChairView(stage::Vec2 position)
{
    const auto found = std::ranges::find(DisplayPositions, position);
    if (found == DisplayPositions.end())
        return setBankerLocation(ShowLocation::Left);
    const auto place = found - DisplayPositions.begin();
    // The two centre places, index 0 and 4, count as left.
    const bool leftHalf = place <= 4;
    setPokerLocation(leftHalf ? ShowLocation::Right : ShowLocation::Left);
    setBankerLocation(leftHalf ? ShowLocation::Left : ShowLocation::Right);
    const bool top = place == 3 || place == 4 || place == 5;
    setAddScoreLocation(top ? ShowLocation::Lower : ShowLocation::Upper);
    // The second call moves the marker along the other axis only, so it keeps the height chosen by
    // the first.
    setAddScoreLocation(leftHalf ? ShowLocation::Right : ShowLocation::Left);
}

// Mirrors the cards to the wanted half, or returns if the second face is already there. Each card
// takes the mirrored place of the other, so their order from left to right stays: in a width of
// 200, cards at 130 and 150 go to 50 and 70.
void CChairItem::setPokerLocation(ShowLocation location)
{
    const float width = m_pRoot->contentSize().width;
    const float second = m_pFaces[1]->position().x;
    if ((location == ShowLocation::Left && second < width / 2) ||
        (location == ShowLocation::Right && second > width / 2) || location == ShowLocation::Lower ||
        location == ShowLocation::Upper)
        return;
    for (auto* pair : {&m_pFaces, &m_pBacks})
    {
        const stage::Vec2 first = (*pair)[0]->position(), other = (*pair)[1]->position();
        (*pair)[0]->setPosition({width - other.x, first.y});
        (*pair)[1]->setPosition({width - first.x, other.y});
    }
}

// Mirrors the button only if it is on the wrong side, so repeating the call changes nothing: in a
// width of 200, Left moves it from 160 to 40 and then leaves it there. Upper and Lower have no
// effect.
void CChairItem::setBankerLocation(ShowLocation location)
{
    const float width = m_pRoot->contentSize().width;
    const float x = m_pBankerIco->position().x;
    if ((location == ShowLocation::Left && x >= width / 2) || (location == ShowLocation::Right && x <= width / 2))
        m_pBankerIco->setPosition(mirroredX(m_pBankerIco->position(), width));
}

// Each location settles one axis and leaves the other alone, so a corner takes two calls.
void CChairItem::setAddScoreLocation(ShowLocation location)
{
    // The chip and the amount lie on the marker, which carries them.
    const stage::Size size = m_pRoot->contentSize();
    const stage::Vec2 at = m_pAddScoreBg->position();
    switch (location)
    {
    case ShowLocation::Lower:
        if (at.y >= size.height / 2)
            m_pAddScoreBg->setPosition(mirroredY(at, size.height));
        break;
    case ShowLocation::Upper:
        if (at.y <= size.height / 2)
            m_pAddScoreBg->setPosition(mirroredY(at, size.height));
        break;
    case ShowLocation::Left:
        if (at.x >= size.width / 2)
            m_pAddScoreBg->setPosition(mirroredX(at, size.width));
        break;
    case ShowLocation::Right:
        if (at.x <= size.width / 2)
            m_pAddScoreBg->setPosition(mirroredX(at, size.width));
        break;
    }
}

// Starts the ring from the time that is left, so a player who joins in the middle of a turn sees
// it partly run down. Without a game server the turn counts as active, but no tick is scheduled.
void CChairItem::beginChairCtrl()
{
    reSetOpacityChair();
    m_bTurnActive = true;
    m_bWarning = 0;
    scheduler().unschedule(TurnTick);
    // A fade-out left over from hideRing ends by hiding the ring, and would make the new turn's
    // ring vanish.
    m_pTurnRing->stopAllActions();
    m_pTurnRing->setPercentage(100);
    const std::int32_t remaining = CGameManager::instance()->getRemainTime();
    const IGameRoom* room = CGameManager::instance()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    if (!server)
        return;
    m_iTurnTime = server->wTurnTime;
    // With 12 of 20 seconds left the ring starts at 12 * 100 / 20 = 60 percent. A turn time of 0
    // gives 0 percent instead of a division by zero.
    m_pTurnRing->setPercentage(
        m_iTurnTime == 0 ? 0 : std::clamp(static_cast<float>(remaining * 100 / m_iTurnTime), 0.0f, 100.0f));
    m_pTurnRing->setColor(ringColor(m_pTurnRing->percentage()));
    m_pTurnRing->setVisible(true);
    m_pTurnRing->setOpacity(0);
    m_pTurnRing->runAction(stage::fadeIn(RingFade));
    scheduler().schedule(TurnTick, {.interval = TurnTickInterval}, [this](float dt) { updatePlayTimer(dt); });
}

// Expects 0 to 100. At 75 percent the colour is {127, 255, 0}, at 25 it is {255, 127, 0}, and both
// formulas meet in {255, 255, 0} at 50.
stage::Color3 CChairItem::ringColor(float percent)
{
    // Green with the whole turn left, yellow at half, red at the end.
    if (percent <= 50)
        return {255, static_cast<std::uint8_t>(percent * 255 / 50), 0};
    return {static_cast<std::uint8_t>((100 - percent) * 255 / 50), 255, 0};
}

void CChairItem::updatePlayTimer(float dt)
{
    // A stalled frame must not make the ring jump.
    if (dt > MaxTick)
        return;
    // In a turn of 20 seconds a tick of 0.1 takes off 0.1 * 100 / 20 = 0.5 percent.
    const float percent =
        m_iTurnTime == 0 ? 0 : std::max(0.0f, m_pTurnRing->percentage() - dt * 100 / static_cast<float>(m_iTurnTime));
    m_pTurnRing->setColor(ringColor(percent));
    m_pTurnRing->setPercentage(percent);
    // The warning seconds are turned into a percentage in whole numbers: 5 of 20 seconds is 25
    // percent.
    if (m_iTurnTime != 0 && percent <= static_cast<float>(WarningSeconds * 100 / m_iTurnTime))
    {
        limPlayTimerDisplay();
        // Set after the call, because limPlayTimerDisplay does nothing once the flag is up. It
        // keeps the warning to one per turn.
        m_bWarning = 1;
    }
    if (percent > 0)
        return;
    // The tick is stopped before the callbacks below, so that the end of the turn is handled once.
    scheduler().unschedule(TurnTick);
    const bool own = isOwnSeat();
    if (own)
    {
        if (m_timedOut)
            m_timedOut();
        CGameManager::instance()->onRequestGiveUp();
    }
    // The count is raised only further down, so the third time-out in a row finds it at 2. This
    // way out leaves the turn marked active, and the next endChairCtrl hides the ring and zeroes
    // the count.
    if (own && m_iTimeOutCount == MaxTimeOuts - 1)
        return autoQuitGame();
    hideRing();
    // The flag is cleared here rather than through endChairCtrl, which would zero the count. With
    // the flag down, a later endChairCtrl returns early and the time-outs add up over successive
    // turns.
    m_bTurnActive = false;
    ++m_iTimeOutCount;
}

// The ring blinks on whichever seat is running out of time, but the sound is kept for the player's
// own.
void CChairItem::limPlayTimerDisplay()
{
    if (m_bWarning)
        return;
    if (isOwnSeat())
        CSoundManager::instance()->playEffectWithKey("audio_warning", false);
    m_pTurnRing->runAction(stage::blink(WarningBlink, WarningBlinks));
}

// Uses the table number from setTableID, which must have been set by then.
void CChairItem::autoQuitGame()
{
    CGameManager::instance()->onRequestLookOn(m_wTableID, static_cast<ChairId>(m_iChairIndex), "");
}

void CChairItem::updateAutoAddScore()
{
    const IGameRoom* room = CGameManager::instance()->getRoom();
    const tagGameServer* server = room ? room->getCurGameServer() : nullptr;
    // With a cell score of 50, a shown stack of 100 or less is refreshed and a larger one is left
    // as it is. The product is formed in 64 bits so that it can't overflow.
    if (server && m_lShownScore <= 2 * std::int64_t{server->lCellScore})
        updateUserScore();
}

// Stopping the actions first also ends a warning blink, which would otherwise go on changing the
// ring during the fade.
void CChairItem::hideRing()
{
    m_pTurnRing->stopAllActions();
    m_pTurnRing->runAction(stage::sequence({stage::fadeOut(RingFade), stage::hide()}));
}

// Ends a turn before its time ran out, which breaks the row of time-outs. When no turn is active
// it returns at once and the count stays.
void CChairItem::endChairCtrl()
{
    if (!m_bTurnActive)
        return;
    m_bTurnActive = false;
    scheduler().unschedule(TurnTick);
    hideRing();
    m_iTimeOutCount = 0;
}

bool CChairItem::isOwnSeat() const
{
    // An empty chair has user id 0; the first test keeps it from matching an own id that is 0 as
    // well.
    return m_dwUserId != 0 && m_dwUserId == CGameManager::instance()->getOwnUserId();
}
