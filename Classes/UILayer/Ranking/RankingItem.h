// One player of a ranking page: his place, or a cup for the first three, his face, name and amount.
#pragma once

#include "Data/UserServiceRecords.h"
#include "Platform/HttpFileManager.h"

#include <stage/Widget.h>

class CRankingItem : public stage::Widget, public HttpHeadInfoDelegate
{
public:
    static CRankingItem* create();
    bool init();
    void onExit() override;
    void setRankingInfo(const tagUserRankInfo& record);
    void didGetPlayerHeaderPath(HttpHeadInfo* info) override;
    void didGetMyHeaderPath(HttpHeadInfo* info) override;

    /// The cup for places 1 to 3, or the place in digits, on the given cup and number widgets.
    static void showPlace(stage::Widget& cup, stage::Widget& number, std::uint16_t rank);
    /// Asks the avatar store for a ranked player's face, or for the player's own, on behalf of the delegate.
    static void askHead(HttpHeadInfoDelegate& delegate, const tagUserRankInfo& record);

private:
    stage::Widget* m_pItem = nullptr;
};
