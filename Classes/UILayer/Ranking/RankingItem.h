// One player of a ranking page: his place, or a cup for the first three, his face, name and amount.
#pragma once

#include "Data/UserServiceRecords.h"

#include <stage/Widget.h>

class CRankingItem : public stage::Widget
{
public:
    static CRankingItem* create();
    bool init();
    void setRankingInfo(const tagUserRankInfo& record);

    /// The cup for places 1 to 3, or the place in digits, on the given cup and number widgets.
    static void showPlace(stage::Widget& cup, stage::Widget& number, std::uint16_t rank);
    /// The face picture of a ranked player.
    static std::string headOf(const tagUserRankInfo& record);

private:
    stage::Widget* m_pItem = nullptr;
};
