// The table menu that drops from the top edge of the table: back to the room list, stand up to look on, change table,
// and the picture of the hand rankings. Leaving during a hand and standing up ask first.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <stage/Button.h>

#include <cstdint>

class CChangeview : public CViewBase
{
public:
    static CChangeview* create() { return make<CChangeview>(); }
    bool init() override;
    void onBackKey() override;
    void keyMenuClicked() override;

    void setMyChairID(std::int32_t chair);
    void hideView();
    void cleanChangeView();
    void showHandRanking();
    void onClickHandRanking();
    void handRankingCloseCallBack();

    void onClickReturnToRoom();
    void onClickLookOn();
    void onClickChangeTable();
    /// The OK of the question whether to leave during a hand.
    void quitGameFromBox();
    /// The OK of the question whether to stand up.
    void onLookOnCallBack();

private:
    static constexpr float Slide = 0.3f, PictureSlide = 0.5f, BelowTop = 8;
    static constexpr int CatcherZ = 1, WidgetsZ = 2, HandRankingZ = 10;

    /// Back to the room list, or to the lobby for a table that play now or a friend chose.
    static void leaveTable(std::uint8_t quickEnter);
    static bool takesPartInHand();
    void handRankingTouchToBack();

    stage::Widget* m_pMenu = nullptr;
    stage::Button* m_pStandUp = nullptr;
    stage::Button* m_pChangeTable = nullptr;
    stage::Node* m_pHandRanking = nullptr;
    std::int32_t m_iMyChair = 0xFFFF;
    float m_fRankingWidth = 0;
};
