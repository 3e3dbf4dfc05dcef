/*
 * Plays the client's side of a poker table: it turns the room server's table messages into the
 * state of the current hand, tells the game listeners what changed, and sends the player's own
 * actions out. Messages arrive through onUpdate once init has registered for them, which happens
 * when the player himself enters a table. A bet request changes no amounts here; chips move only
 * when the server's record reaches OnSubAddScore. Three tallies run side by side and must stay in
 * step: each chair's bet this round, each chair's total this hand, and the pot. The end of a hand
 * starts a timer that reports the player ready for the next one.
 */
#include "LogicLayer/GameManager/GameManager.h"

#include "Core/TimerMgr.h"

#include <stage/Log.h>

#include <algorithm>

namespace
{

// Pairs that the room server may send to the table and that carry nothing the table acts on.
constexpr std::uint16_t SUB_S_HAND_SPARE = 155;
constexpr std::uint16_t SUB_GF_FRAME_SPARE = 3;
// Table chat is the chat manager's; the table only keeps the pair.
constexpr std::uint16_t SUB_GF_USER_CHAT = 200;

// The pairs that init registers and destroy removes, so both must use this same table. The size is
// part of the type: a new pair needs the count raised here and, unless it is to be ignored, a case
// in onUpdate.
constexpr std::array<CMD_Command, 11> GameCommands{{
    {MDM_GF_GAME, SUB_S_GAME_START},
    {MDM_GF_GAME, SUB_S_ADD_SCORE},
    {MDM_GF_GAME, SUB_S_GIVE_UP},
    {MDM_GF_GAME, SUB_S_SEND_CARD},
    {MDM_GF_GAME, SUB_S_GAME_END},
    {MDM_GF_GAME, SUB_S_HAND_SPARE},
    {MDM_GF_GAME, SUB_S_OPEN_CARD},
    {MDM_GF_FRAME, SUB_GF_GAME_STATUS},
    {MDM_GF_FRAME, SUB_GF_SCENE},
    {MDM_GF_FRAME, SUB_GF_USER_CHAT},
    {MDM_GF_FRAME, SUB_GF_FRAME_SPARE},
}};

constexpr std::size_t OpenCardSize = 2;

/// A chair of the record, or none where the record may name none.
bool isChairOrNone(ChairId chair)
{
    // A current user of INVALID_CHAIR is a legal value: it means that nobody is to act, and
    // OnSubAddScore takes it as the end of the betting round.
    return isChair(chair) || chair == INVALID_CHAIR;
}

// False when there is no user record, so a negated call is true for a missing player. Callers that
// must not act without a record have to test it themselves, as onReadyTimer does.
bool isOwnStatus(const CMD_GR_UserData* me, std::initializer_list<UserStatus> statuses)
{
    return me && std::ranges::find(statuses, static_cast<UserStatus>(me->cbUserStatus)) != statuses.end();
}

}

// False means the message was refused: either its main id is not the table's or the handler found
// the record malformed. Sub ids without a case count as handled and change nothing.
bool CGameManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID == MDM_GF_GAME)
    {
        switch (command.wSubCmdID)
        {
        case SUB_S_GAME_START: return OnSubGameStart(payload);
        case SUB_S_ADD_SCORE: return OnSubAddScore(payload);
        case SUB_S_GIVE_UP: return OnSubGiveUp(payload);
        case SUB_S_SEND_CARD: return OnSubSendCard(payload);
        case SUB_S_GAME_END: return OnSubGameEnd(payload);
        case SUB_S_OPEN_CARD: return OnSubOpenCard(payload);
        default: return true;
        }
    }
    if (command.wMainCmdID == MDM_GF_FRAME)
    {
        switch (command.wSubCmdID)
        {
        case SUB_GF_GAME_STATUS: return OnSubGameStatus(payload);
        // The scene carries no status of its own to go by: the one stored by the last status
        // message picks the record it is read as, so the status has to arrive before the scene.
        case SUB_GF_SCENE: return OnGameSceneMessage(m_cbGameStatus, payload);
        default: return true;
        }
    }
    return false;
}

void CGameManager::init()
{
    CMessageSubject::instance()->RegObserver(GameCommands, this);
}

void CGameManager::destroy()
{
    CMessageSubject::instance()->DelObserver(GameCommands, this);
}

void CGameManager::RemoveEventListener()
{
    CSocketManager::instance()->removeEventListener(this);
}

void CGameManager::onHandlerConnected(int, int reconnect)
{
    // Only a reconnect is reported as the game having been offline; zero marks a connection that
    // is not one.
    if (reconnect == 0)
        return;
    stage::log("CGameManager::reConnected");
    notify(&IGameEvent::actGameOutLine);
}

bool CGameManager::onRequestOption()
{
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_OPTION, Payload::of(CMD_GF_Option{1}));
}

bool CGameManager::onRequestReady()
{
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_USER_READY);
}

bool CGameManager::onRequestAutoAddScore(std::int32_t amount, bool autoAdd)
{
    const CMD_GF_AutoAddScore request{amount, autoAdd ? 1u : 0u, 0};
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_AUTO_ADD_SCORE, Payload::of(request));
}

// Sends a bet, never more than the chair has left: a call of 200 with 150 left goes out as 150.
// Call and pass come through here too, so the cap and the all-in flag apply to them as well.
// Without a room or an own seat the chips left count as 0.
bool CGameManager::onRequestAddScore(std::int32_t amount)
{
    // With the all-in flag set the requested amount is dropped for the turn's maximum, even when
    // the request was a call or a pass.
    if (m_pRoom && m_pRoom->getAllInEnterFlag())
        amount = m_lTurnMaxScore;
    const ChairId me = ownChair();
    const std::int64_t leaf = getLeafScore(me);
    const CMD_C_AddScore request{static_cast<std::int32_t>(std::min<std::int64_t>(amount, leaf))};
    return CSocketManager::instance()->sendData(MDM_GF_GAME, SUB_C_ADD_SCORE, Payload::of(request));
}

bool CGameManager::onRequestFollow()
{
    return onRequestAddScore(m_lTurnLessScore);
}

bool CGameManager::onRequestPass()
{
    // Zero chips is how a pass travels; OnSubAddScore reads a zero amount the same way when it
    // comes back, unless the record only moves the turn.
    return onRequestAddScore(0);
}

bool CGameManager::onRequestGiveUp()
{
    return CSocketManager::instance()->sendData(MDM_GF_GAME, SUB_C_GIVE_UP);
}

bool CGameManager::onRequestLookOn(std::uint16_t table, ChairId chair, std::string_view password)
{
    SitDownRequest request{};
    request.wTableID = table;
    request.wChairID = chair;
    setFieldText(request.szTablePass, password);
    // The length is taken from the field after the password was stored, so it fits what is really
    // sent, and counts the closing zero: "abc" gives 4, an empty password 1.
    const std::size_t length = fieldText(request.szTablePass).size() + 1;
    request.cbPassLen = static_cast<std::uint8_t>(length);
    // The record is cut right after the password's closing zero, so the unused rest of the field
    // is not sent.
    const auto payload = Payload::of(request).first(offsetof(SitDownRequest, szTablePass) + length);
    return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_LOOK_ON, payload);
}

bool CGameManager::onRequestLeave()
{
    return onRequestQuit(SUB_GR_USER_LEAVE);
}

bool CGameManager::onRequestExit()
{
    return onRequestQuit(SUB_GR_USER_EXIT);
}

// Leave and exit differ only in the sub id. The result is that of the first command; the leave
// notice goes out whether or not that one was sent.
bool CGameManager::onRequestQuit(std::uint16_t sub)
{
    const bool sent = CSocketManager::instance()->sendData(MDM_GR_USER, sub);
    // Once the player is on his way out, a pending timer must not report him ready. If the command
    // could not be sent he still sits there, and the timer stays.
    if (sent)
        cancelReadyTimer();
    CSocketManager::instance()->sendData(MDM_GR_LEAVE, SUB_GR_LEAVE_NOTICE);
    return sent;
}

void CGameManager::actUserEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair)
{
    const bool self = m_pRoom && m_pRoom->checkIsSelf(user);
    if (self)
    {
        // The observers are registered before the option request goes out, so that whatever it
        // brings back finds this manager listening.
        CSocketManager::instance()->addEventListener(this);
        init();
        onRequestOption();
        m_wMeChairID = chair;
    }
    notify(&IGameEvent::actEnterGame, user, table, chair);
    // The status is looked at only after the listeners have heard of the entry. A player who is
    // free, looking on or already in a hand is not reported ready; one without a user record is.
    if (self && !isOwnStatus(meUserData(), {UserStatus::Free, UserStatus::LookingOn, UserStatus::Playing}))
        onRequestReady();
}

void CGameManager::actUserQuitGame(std::uint32_t user, ChairId chair)
{
    if (m_pRoom && m_pRoom->checkIsSelf(user))
        RemoveEventListener();
    notify(&IGameEvent::actUserQuitGame, user, chair);
}

void CGameManager::actUserLookOn(std::uint16_t table, ChairId chair)
{
    if (chair == ownChair())
        cancelReadyTimer();
    notify(&IGameEvent::actUserLookOn, table, chair);
}

bool CGameManager::OnSubGameStart(Payload payload)
{
    const auto start = payload.exactly<CMD_S_GameStart>();
    if (!start)
    {
        stage::log("CGameManager::OnSubGameStart wDataSize==sizeof(CMD_S_GameStart)");
        return false;
    }
    // Checked before anything is stored, so a refused record leaves the last hand's state as it
    // was. The blinds must be real chairs because they index the bet arrays below.
    if (!isChairOrNone(start->wCurrentUser) || !isChair(start->wSmallBlindUser) || !isChair(start->wBigBlindUser) ||
        !isChair(start->wDealerUser))
        return false;

    m_iSeqCenterCard = 0;
    m_bEndFlag = false;
    // The last hand's board would otherwise show through until this hand's cards replace it.
    m_cbCenterCardData.fill(0);
    m_wDealer = start->wDealerUser;
    m_wDUser = start->wSmallBlindUser;
    m_wMaxChipInUser = start->wBigBlindUser;
    m_wCurrentUser = start->wCurrentUser;
    lCellScore = start->lCellScore;
    m_lTurnMaxScore = m_lCurrentUserScore = start->lTurnMaxScore;
    m_lTurnLessScore = start->lTurnLessScore;
    m_lAddLessScore = start->lAddLessScore;
    const tagGameServer* server = m_pRoom ? m_pRoom->getCurGameServer() : nullptr;
    m_lRemainTime = server ? server->wTurnTime : 0;
    m_cbGameStatus = GAME_STATUS_PLAYING;
    // The record does not say who plays: every chair that the room knows as taken is dealt in, and
    // without a room none is.
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        m_cbPlayStatus[chair] = m_pRoom && m_pRoom->isChairTaken(chair) ? PlayStatus::Playing : PlayStatus::Out;

    m_lTableScore.fill(0);
    m_lTotalScore.fill(0);
    // The blinds are booked here from the cell score, with no bet message for them: a cell score
    // of 50 puts 50 and 100 before the two chairs and 150 in the pot.
    const std::int64_t smallBlind = lCellScore;
    m_lTableScore[m_wDUser] = m_lTotalScore[m_wDUser] = smallBlind;
    m_lTableScore[m_wMaxChipInUser] = m_lTotalScore[m_wMaxChipInUser] = 2 * smallBlind;
    m_lCenterScore = 3 * smallBlind;
    notify(&IGameEvent::actGameStart);

    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        for (std::size_t card = 0; card < HAND_CARD_COUNT; ++card)
            m_cbHandCardData[chair][card] = shownCard(start->cbHandCardData[chair][card]);
    // Needs the play status and the hand cards set above, since it deals only to playing chairs
    // and reads the player's own cards from the table.
    dealHoleCards();
    // The listeners are shown an empty centre although the pot already holds the blinds: bets lie
    // before their chairs until the round ends, and only then is the pot announced.
    notify(&IGameEvent::setCenterScore, std::int64_t{0});
    return true;
}

bool CGameManager::OnSubAddScore(Payload payload)
{
    const auto action = payload.exactly<CMD_S_AddScore>();
    if (!action || !isChairOrNone(action->wCurrentUser) || !isChair(action->wAddScoreUser))
        return false;

    const ChairId acting = action->wAddScoreUser;
    const std::int32_t amount = action->lAddScoreCount;
    m_wCurrentUser = action->wCurrentUser;
    m_wAddScoreUser = acting;
    m_lTurnLessScore = action->lTurnLessScore;
    m_lTurnMaxScore = action->lTurnMaxScore;
    m_lAddLessScore = action->lAddLessScore;
    m_lCurrentUserScore = action->lCurrentScore;
    const tagGameServer* server = m_pRoom ? m_pRoom->getCurGameServer() : nullptr;
    m_lRemainTime = server ? server->wTurnTime : 0;
    const ChairId me = ownChair();
    // While another chair is to act, the least bet is recomputed as what the player himself would
    // need to call: with a table maximum of 400 and 100 of his own in, 300. On his own turn the
    // server's figure stands.
    if (m_wCurrentUser != INVALID_CHAIR && m_wCurrentUser != me)
    {
        const std::int64_t toCall = std::int64_t{action->lMaxTableScore} - getTableScore(me);
        // Clamped because the difference is taken in 64 bits and the field holds 32; a plain cast
        // could turn a large value into a wrong one.
        m_lTurnLessScore = static_cast<std::int32_t>(std::clamp<std::int64_t>(toCall, INT32_MIN, INT32_MAX));
    }

    // Taken before the new chips are added, because the call test below compares against the bet
    // that was to be matched. With 50 and 100 in, a small blind adding 50 reaches 100 and calls;
    // adding 150 makes 200 and raises.
    const std::int64_t highest = getMaxTableScore();
    if (amount > 0)
    {
        m_lTableScore[acting] += amount;
        m_lTotalScore[acting] += amount;
        m_lCenterScore += amount;
    }

    // The order of these tests matters: the last chips of a stack are reported as all-in even when
    // they exactly match the highest bet. A negative amount is only logged, and no chips move for
    // it.
    if (amount == 0 && action->cbTurnOnly == 1)
        notify(&IGameEvent::setNextChairPlay);
    else if (amount == 0)
        notify(&IGameEvent::actUserPass, acting);
    else if (amount < 0)
        stage::log("CGameManager::OnSubAddScore chair %d put in %d", acting, amount);
    else if (getLeafScore(acting) == 0)
        notify(&IGameEvent::actUserShowHand, acting, std::int64_t{amount});
    // Only bringing the round bet up to the highest is a call: a big blind who puts in more has raised.
    else if (m_lTableScore[acting] == highest)
        notify(&IGameEvent::actUserFollowScore, acting, std::int64_t{amount});
    else
        notify(&IGameEvent::actUserAddScore, acting, std::int64_t{amount});

    // Nobody left to act closes the round. The bets before the chairs are cleared, but the hand
    // totals and the pot keep them, and the pot is now shown.
    if (m_wCurrentUser == INVALID_CHAIR)
    {
        m_lTableScore.fill(0);
        notify(&IGameEvent::actUserNextRound);
        notify(&IGameEvent::setCenterScore, m_lCenterScore);
    }
    return true;
}

bool CGameManager::OnSubGiveUp(Payload payload)
{
    const auto fold = payload.exactly<CMD_S_GiveUp>();
    if (!fold || !isChair(fold->wGiveUpUser))
        return false;

    const ChairId chair = fold->wGiveUpUser;
    m_cbPlayStatus[chair] = PlayStatus::Out;
    // The listeners hear of the fold while the chair's bets are still stored; afterwards its total
    // is 0, so OnSubGameEnd finds nothing to return to it.
    notify(&IGameEvent::actUserGiveUp, chair);
    // The folded bets stay in the pot.
    m_lTableScore[chair] = m_lTotalScore[chair] = 0;
    return true;
}

bool CGameManager::OnSubSendCard(Payload payload)
{
    const auto cards = payload.exactly<CMD_S_SendCard>();
    if (!cards || !isChairOrNone(cards->wCurrentUser))
        return false;

    m_wCurrentUser = cards->wCurrentUser;
    // Capped at the board's size, since the count comes from the message and indexes the arrays.
    // The cards are stored before any is raised, because sendCenterCard reads them from the stored
    // board.
    const std::size_t count = std::min<std::size_t>(cards->cbCardCount, CENTER_CARD_COUNT);
    for (std::size_t card = 0; card < count; ++card)
        m_cbCenterCardData[card] = shownCard(cards->cbCenterCardData[card]);

    if (cards->cbSendKind == SEND_KIND_STREET && count >= 3)
    {
        // The flop comes whole; the turn and the river one card each.
        for (std::size_t card = count == 3 ? 0 : count - 1; card < count; ++card)
            sendCenterCard(card);
    }
    else if (cards->cbSendKind != SEND_KIND_STREET && count == CENTER_CARD_COUNT)
    {
        // Kind 1 reveals the whole board, 2 from the turn, 3 the river; a later kind starts at its own number.
        const std::size_t kind = cards->cbSendKind;
        // Turns the kind into the index of the first card still to show: kind 2 gives 3, raising
        // the turn and the river; kind 3 gives 4, the river alone.
        const std::size_t first = kind == SEND_KIND_FIVE ? 0 : kind <= SEND_KIND_RIVER ? kind + 1 : kind;
        for (std::size_t card = first; card < CENTER_CARD_COUNT; ++card)
            sendCenterCard(card);
    }
    notify(&IGameEvent::actUserNextRound);
    return true;
}

bool CGameManager::OnSubGameEnd(Payload payload)
{
    const auto end = payload.exactly<CMD_S_GameEnd>();
    if (!end)
        return false;

    m_bEndFlag = true;
    m_mapWinChair.clear();
    m_mapReturnScoreChair.clear();
    // All chairs are stored before the first score is announced, so a listener told about one
    // chair can already read the cards of the others.
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        m_lGameScore[chair] = end->lGameScore[chair];
        for (std::size_t card = 0; card < HAND_CARD_COUNT; ++card)
            m_cbHandCardData[chair][card] = shownCard(end->cbHandCardData[chair][card]);
        for (std::size_t card = 0; card < CENTER_CARD_COUNT; ++card)
            m_cbGameEndCard[chair][card] = shownCard(end->cbEndCardData[chair][card]);
        m_cbCardType[chair] = end->cbCardType[chair];
    }

    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        const std::int64_t result = m_lGameScore[chair];
        // The result is net, so adding the chair's own bets gives the chips that come back to it.
        // With 500 in and a result of 700, 1200 go to the winners' map; with 1000 in and a result
        // of -600, 400 go to the returned chips; with 500 in and -500, the chair is in neither.
        const std::int64_t back = result + m_lTotalScore[chair];
        const bool win = result > 0;
        if (win)
            m_mapWinChair[chair] = static_cast<std::uint64_t>(back);
        else if (back > 0)
            m_mapReturnScoreChair[chair] = static_cast<std::uint64_t>(back);
        notify(&IGameEvent::actUserGameEndScore, chair, result, win, m_cbCardType[chair]);
    }

    m_bForceExitTag = end->cbShowdown == 0;
    m_cbGameStatus = GAME_STATUS_FREE;
    notify(&IGameEvent::actGameEnd);
    // Ready is reported after a delay; leaving the table or looking on cancels it through the
    // stored id.
    m_nReadyTimerID = TimerMgr::instance()->addTimer(ReadyDelayMs, false, &CGameManager::onReadyTimer);
    return true;
}

bool CGameManager::OnSubOpenCard(Payload payload)
{
    // Only the size is checked; the content is not read and nothing changes at the table.
    return payload.size() == OpenCardSize;
}

bool CGameManager::OnSubGameStatus(Payload payload)
{
    // Longer records are read as far as the status goes; shorter ones hold no status.
    const auto status = payload.leading<CMD_GF_GameStatus>();
    if (!status)
        return false;
    m_cbGameStatus = status->cbGameStatus;
    return true;
}

// Rebuilds the table from a snapshot for someone who arrives or returns in mid-hand, then replays
// it to the listeners as dealt cards and bets. The free status needs no more than a record of the
// right size; a status that is neither free nor playing is refused.
bool CGameManager::OnGameSceneMessage(std::uint8_t status, Payload payload)
{
    // Without a user record the chair set on entering is kept, and the player's own cards below
    // are stored under it.
    if (const CMD_GR_UserData* me = meUserData())
        m_wMeChairID = me->wChairID;

    if (status == GAME_STATUS_FREE)
    {
        if (!payload.exactly<CMD_S_StatusFree>())
            return false;
        m_cbGameStatus = GAME_STATUS_FREE;
        return true;
    }
    const auto scene = status == GAME_STATUS_PLAYING ? payload.exactly<CMD_S_StatusPlay>() : std::nullopt;
    if (!scene || !isChairOrNone(scene->wCurrentUser))
        return false;

    // The board is raised again from its first card, so the count that places the cards has to
    // start at zero.
    m_iSeqCenterCard = 0;
    m_cbGameStatus = GAME_STATUS_PLAYING;
    const ChairId dealer = scene->wDealerUser;
    if (isChair(dealer))
        m_wDealer = dealer;
    m_wCurrentUser = scene->wCurrentUser;
    m_lCenterScore = scene->lCenterScore;
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        m_lTableScore[chair] = scene->lTableScore[chair];
        // The scene's pot leaves out the bets of the running round, while m_lCenterScore includes
        // them: 300 in the scene with 50 and 100 before two chairs makes 450.
        m_lCenterScore += m_lTableScore[chair];
        m_lTotalScore[chair] = scene->lTotalScore[chair];
        m_cbPlayStatus[chair] = scene->cbPlayStatus[chair] != 0 ? PlayStatus::Playing : PlayStatus::Out;
    }
    m_lAddLessScore = scene->lAddLessScore;
    lCellScore = scene->lCellScore;
    m_lTurnMaxScore = scene->lTurnMaxScore;
    m_lTurnLessScore = scene->lTurnLessScore;
    m_lRemainTime = scene->wLeftTime;
    if (isChair(m_wMeChairID))
        for (std::size_t card = 0; card < HAND_CARD_COUNT; ++card)
            m_cbHandCardData[m_wMeChairID][card] = shownCard(scene->cbHandCardData[card]);
    for (std::size_t card = 0; card < CENTER_CARD_COUNT; ++card)
        m_cbCenterCardData[card] = shownCard(scene->cbCenterCardData[card]);

    dealHoleCards();
    // Each finished round beyond the first adds one card: 1 shows three, 2 four, 3 five, and 0
    // none. The cap at 3 keeps the index within the board.
    const std::size_t round = std::min<std::size_t>(scene->cbBalanceCount, 3);
    if (round >= 1)
        for (std::size_t card = 0; card < round + 2; ++card)
            sendCenterCard(card);
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        if (m_cbPlayStatus[chair] != PlayStatus::Out && m_lTableScore[chair] > 0)
            notify(&IGameEvent::actUserAddScore, chair, m_lTableScore[chair]);
    if (isChair(dealer))
        notify(&IGameEvent::setDFlag, dealer);
    notify(&IGameEvent::setCenterScore, m_lCenterScore);
    notify(&IGameEvent::setNextChairPlay);
    return true;
}

// Deals in rounds, one card to each playing chair before anyone's second. Only the player's own
// cards go out with their value; the others are sent as 0, even where values are stored.
void CGameManager::dealHoleCards()
{
    const CMD_GR_UserData* me = meUserData();
    const ChairId own = me ? me->wChairID : INVALID_CHAIR;
    for (std::size_t card = 0; card < HAND_CARD_COUNT; ++card)
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
            if (m_cbPlayStatus[chair] == PlayStatus::Playing)
                notify(&IGameEvent::actSendCard, chair, CardKind::Hole,
                       chair == own ? m_cbHandCardData[chair][card] : std::uint8_t{0});
}

void CGameManager::sendCenterCard(std::size_t index)
{
    // The view places each centre card by the count of those raised so far, so the count moves first.
    notify([this, index](IGameEvent* listener) {
        ++m_iSeqCenterCard;
        listener->actSendCard(CENTER_CHAIR, CardKind::Center, m_cbCenterCardData[index]);
    });
}

void CGameManager::cancelReadyTimer()
{
    if (m_nReadyTimerID != 0)
        TimerMgr::instance()->deleteTimer(m_nReadyTimerID);
}

void CGameManager::onReadyTimer(std::int32_t)
{
    CGameManager* self = instance();
    const bool inRoom = self->m_pRoom && self->m_pRoom->getCurGameServer();
    const CMD_GR_UserData* me = self->meUserData();
    // The status is read again when the timer fires, since the player may have lost his seat
    // record, begun to look on or joined a hand during the delay.
    if (inRoom && me && !isOwnStatus(me, {UserStatus::LookingOn, UserStatus::Playing}))
        self->onRequestReady();
}

ChairId CGameManager::ownChair() const
{
    const CMD_GR_UserData* me = meUserData();
    return me ? me->wChairID : INVALID_CHAIR;
}

// Like the two getters after it, answers 0 for a chair or an index out of range, so callers may
// ask with INVALID_CHAIR.
std::uint8_t CGameManager::getHandCardData(ChairId chair, std::size_t index) const
{
    return isChair(chair) && index < HAND_CARD_COUNT ? m_cbHandCardData[chair][index] : 0;
}

std::uint8_t CGameManager::getGameEndCard(ChairId chair, std::size_t index) const
{
    return isChair(chair) && index < CENTER_CARD_COUNT ? m_cbGameEndCard[chair][index] : 0;
}

std::uint8_t CGameManager::getGameCenterCard(std::size_t index) const
{
    return index < CENTER_CARD_COUNT ? m_cbCenterCardData[index] : 0;
}

std::uint8_t CGameManager::get_m_cbPlayStatus(ChairId chair) const
{
    if (!isChair(chair))
        return 0;
    stage::log("CGameManager::get_m_cbPlayStatus: chairId = %d", chair);
    return static_cast<std::uint8_t>(m_cbPlayStatus[chair]);
}

void CGameManager::set_m_cbPlayStatus(ChairId chair, PlayStatus status)
{
    if (isChair(chair))
        m_cbPlayStatus[chair] = status;
}

std::int64_t CGameManager::getMaxTableScore() const
{
    return std::max<std::int64_t>(0, std::ranges::max(m_lTableScore));
}

// The chips a chair can still bet: its current score less all it put in this hand. With a score of
// 2000 and 500 put in, 1500 are left. An empty chair has 0, the same answer as for one that is
// all-in.
std::int64_t CGameManager::getLeafScore(ChairId chair) const
{
    return isChair(chair) && m_pRoom && m_pRoom->getUserDataByChairID(chair)
               ? getChairUserCurrentScore(chair) - m_lTotalScore[chair]
               : 0;
}

std::int64_t CGameManager::getChairUserCurrentScore(ChairId chair) const
{
    const CMD_GR_UserData* user = isChair(chair) && m_pRoom ? m_pRoom->getUserDataByChairID(chair) : nullptr;
    return user ? user->lScore - user->lRestScore : 0;
}

// OnSubGameEnd leaves the totals and the pot standing for the listeners to read. Until this is
// called or a new hand starts, getLeafScore still takes the last hand's bets off.
void CGameManager::clearGameEndScore()
{
    m_lTotalScore.fill(0);
    m_lCenterScore = 0;
}
