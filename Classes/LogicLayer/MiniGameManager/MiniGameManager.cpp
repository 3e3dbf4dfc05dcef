#include "LogicLayer/MiniGameManager/MiniGameManager.h"

#include "ComLayer/SocketManager.h"
#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

#include <algorithm>
#include <array>

namespace
{

constexpr std::array<CMD_Command, 2> Commands{
    {{MDM_GP_MINI_GAME, SUB_GP_SCRATCH_INFO}, {MDM_GP_MINI_GAME, SUB_GP_SCRATCH_RESULT}}};
constexpr std::uint8_t Bought = 1;

/// The first of one or more records, as the server may send a list where one is meant.
template <WireRecord T>
std::optional<T> firstOfMany(Payload payload)
{
    if (payload.empty() || payload.size() % sizeof(T) != 0)
        return std::nullopt;
    return payload.leading<T>();
}

}

void CMiniGameManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CMiniGameManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
    CManagerBase::destroy();
}

bool CMiniGameManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID == MDM_GP_MINI_GAME)
        OnSocketMiniGameInfo(command.wSubCmdID, payload);
    return true;
}

bool CMiniGameManager::OnSocketMiniGameInfo(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GP_SCRATCH_INFO: return OnScratchInfo(payload);
    case SUB_GP_SCRATCH_RESULT: return OnScratchResult(payload);
    default: return false;
    }
}

bool CMiniGameManager::OnScratchInfo(Payload payload)
{
    const auto info = firstOfMany<CMD_GP_ScratchInfo>(payload);
    if (!info)
    {
        stage::log("CMiniGameManager::OnScratchInfo size %d", static_cast<int>(payload.size()));
        return false;
    }
    m_nCost = info->lPrice;
    actScratchCostSet(m_nCost);
    return true;
}

bool CMiniGameManager::OnScratchResult(Payload payload)
{
    // A broken answer is dropped before anything is reset: it must not wipe a paid set that is being scratched.
    const auto result = firstOfMany<CMD_GP_ScratchRet>(payload);
    if (!result)
    {
        stage::log("CMiniGameManager::OnScratchResult size %d", static_cast<int>(payload.size()));
        return false;
    }
    m_nReward = 0;
    m_vCards.clear();
    if (result->cbResult != Bought)
        return true;

    CUserManager* users = CUserManager::instance();
    const GlobalUserData& me = users->getGlobalUserData();
    // The balance keeps its fraction: only the price is taken off it.
    users->updateUserTavoMoney(static_cast<double>(me.fTavoCoin) - m_nCost);
    users->updateUserLscore(me.lScore + result->lTotalWin);
    // Read by index: a pointer into the packed record would be misaligned.
    for (std::size_t card = 0; card < ScratchCardCount; ++card)
        m_vCards.push_back({false, result->lPrize[card]});
    actScratchCardFinish();
    return true;
}

bool CMiniGameManager::onRequestScracthCost()
{
    return CSocketManager::instance()->sendData(MDM_GP_MINI_GAME, SUB_GP_SCRATCH_PRICE_REQUEST);
}

bool CMiniGameManager::onRequestScracthInfo()
{
    const std::uint32_t userId = CUserManager::instance()->getGlobalUserID();
    return CSocketManager::instance()->sendData(MDM_GP_MINI_GAME, SUB_GP_SCRATCH_BUY, Payload::of(userId));
}

std::int32_t CMiniGameManager::getScratchItemRewardCount(std::int32_t index) const
{
    return isCard(index) ? m_vCards[static_cast<std::size_t>(index)].prize : 0;
}

void CMiniGameManager::setScratchItemState(std::int32_t index)
{
    if (!isCard(index))
        return;
    const bool allOpen = std::ranges::all_of(m_vCards, &tagScratchCard::revealed);
    tagScratchCard& card = m_vCards[static_cast<std::size_t>(index)];
    // Equal prizes pay in pairs: the second, fourth and so on of a prize to open each pay it once.
    const auto matches = std::ranges::count_if(m_vCards, [&](const tagScratchCard& other) {
        return &other != &card && other.revealed && other.prize == card.prize;
    });
    if (!card.revealed && matches % 2 == 1)
        m_nReward += card.prize;
    card.revealed = true;
    actScratchCardRewardCount(m_nReward);
    // The report after the one that opened the last card ends the game.
    if (allOpen)
        actScratchCardGameOver();
}
