// The scratch card on the login server: the price of a card set, its purchase, the eight prizes under the covers and
// the pairing rule that pays them as the player scratches. It lives on the bus while the mini-game lobby is open.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/RewardRecords.h"

#include <cstdint>
#include <vector>

/// What the scratch card's screens are told, in the order a card set goes.
class IMiniGameEvent
{
public:
    /// The reward so far changed, or was told again.
    virtual void actScratchCardRewardCount(std::int32_t reward) = 0;
    /// A set was bought and its prizes are known.
    virtual void actScratchCardFinish() = 0;
    virtual void actScratchCostSet(std::int32_t cost) = 0;
    /// Every card is open.
    virtual void actScratchCardGameOver() = 0;

protected:
    ~IMiniGameEvent() = default;
};

struct tagScratchCard
{
    bool revealed = false;
    std::int32_t prize = 0;
};

class CMiniGameManager final : public Singleton<CMiniGameManager>,
                               public IMessageObserverBase,
                               public CManagerBase<IMiniGameEvent>
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;
    bool OnSocketMiniGameInfo(std::uint16_t sub, Payload payload);

    bool onRequestScracthCost();
    bool onRequestScracthInfo();

    /// A card reports itself fully scratched; it may do so again on every later stroke.
    void setScratchItemState(std::int32_t index);

    std::int32_t getScratchCost() const { return m_nCost; }
    /// The prize under a card; 0 for a card that is not in the set.
    std::int32_t getScratchItemRewardCount(std::int32_t index) const;
    std::int32_t getScratchAllRewardCount() const { return m_nReward; }
    std::size_t getScratchCardCount() const { return m_vCards.size(); }

    void actScratchCardRewardCount(std::int32_t reward) { notify(&IMiniGameEvent::actScratchCardRewardCount, reward); }
    void actScratchCardFinish() { notify(&IMiniGameEvent::actScratchCardFinish); }
    void actScratchCardGameOver() { notify(&IMiniGameEvent::actScratchCardGameOver); }
    void actScratchCostSet(std::int32_t cost) { notify(&IMiniGameEvent::actScratchCostSet, cost); }

private:
    bool OnScratchInfo(Payload payload);
    bool OnScratchResult(Payload payload);
    bool isCard(std::int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < m_vCards.size(); }

    std::vector<tagScratchCard> m_vCards;
    std::int32_t m_nReward = 0;
    std::int32_t m_nCost = 0;
};
