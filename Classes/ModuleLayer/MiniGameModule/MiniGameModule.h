// The scratch card's screens, stacked as the game goes: the mini-game lobby, the scratch-card panel on it, the card
// view on the panel and the settlement window on the card view. It is the one listener of the mini-game manager.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"

#include <stage/Object.h>

class CMiniGameView;
class CscratchcardHelp;
class CScratchCardView;
class CSettlementWin;

class CMiniGameModule final : public Singleton<CMiniGameModule>, public IMiniGameEvent, public CModuleBase
{
public:
    /// Each screen lies on the one below it at this depth.
    static constexpr int StackZ = 3000;

    virtual void init();
    virtual void destroy();

    /// The lobby, made once; the dialog module puts it on its layer.
    CMiniGameView* createMiniGameLayer();
    void closeMiniGameLayer();
    void createScratchHelp();
    void closeScratchHelp();
    void createScratchLayer();
    void closeScratchLayer();
    /// One settlement window for a card set, however often the game over comes.
    void createSettlementWin();
    void closeSettlementWin();

    CMiniGameView* getMiniGameView() const;
    CscratchcardHelp* getScratchHelp() const;
    CScratchCardView* getScratchCardView() const;
    CSettlementWin* getSettlementWin() const;

    void actScratchCardRewardCount(std::int32_t reward) override;
    void actScratchCardFinish() override;
    void actScratchCostSet(std::int32_t cost) override;
    void actScratchCardGameOver() override;

private:
    // Weak: each view belongs to the one below it and may go with it.
    stage::Weak<CMiniGameView> m_pMiniGameView;
    stage::Weak<CscratchcardHelp> m_pScratchHelp;
    stage::Weak<CScratchCardView> m_pScratchCardView;
    stage::Weak<CSettlementWin> m_pSettlementWin;
};
