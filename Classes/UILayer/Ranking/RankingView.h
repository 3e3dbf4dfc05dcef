// The lobby's ranking dialog: one page of ten players of the world or the friends ranking in one of three kinds,
// the player's own place beneath, and buttons to page through.
#pragma once

#include "Data/UserServiceRecords.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <vector>

namespace stage
{
class Button;
class CheckBox;
class Node;
class ScrollView;
}

class CRankingView : public CViewBase, public HttpHeadInfoDelegate
{
public:
    static constexpr std::int32_t KindTabs = 3;
    static constexpr float RowTop = 69;
    static constexpr float RowStep = 66;
    static constexpr float RowGap = 6;

    static CRankingView* create();
    bool init() override;
    void onBackKey() override { touchToBack(); }
    void onExit() override;
    void didGetMyHeaderPath(HttpHeadInfo* info) override;

    void actRankingLoadFinish(std::int32_t pages);
    void touchToBack();
    void onClickPageLast();
    void onClickPageNext();

    std::int32_t currentKind() const { return m_nKind; }
    std::int32_t currentPage() const { return m_nPage; }
    std::int32_t pageCount() const { return m_nPageCount; }

private:
    void setMyRankingInfo(const tagUserRankInfo* record);
    void setRankingTypeTouchEnable(bool touchable);
    void onRankingModeClickHandler(stage::CheckBox& box);
    void onTypeClickHandler(std::int32_t tab);
    /// The kind tab chosen now, 1 to 3, whichever ranking it is in.
    std::int32_t currentTab() const { return m_nKind > KindTabs ? m_nKind - KindTabs : m_nKind; }

    stage::Widget* m_pLayout = nullptr;
    stage::CheckBox* m_pFriend = nullptr;
    stage::CheckBox* m_pWorld = nullptr;
    stage::Button* m_pLast = nullptr;
    stage::Button* m_pNext = nullptr;
    stage::ScrollView* m_pScroll = nullptr;
    stage::Node* m_pSelect = nullptr;
    std::vector<stage::Button*> m_tabs;
    std::int32_t m_nPage = 1;
    std::int32_t m_nKind = 1;
    std::int32_t m_nPageCount = 0;
};
