// The lobby's friends window: tabs for the friend lists and a gift tab for the presents that wait, each a column of
// rows; the friend manager's answers come to it through the friend module.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <vector>

class CFriendItem;

namespace stage
{
class Button;
class Label;
class ScrollView;
class Widget;
}

class CFriendView : public CViewBase
{
public:
    /// The list tabs, left to right: the friend list types they show.
    static constexpr std::int32_t ListTypes[] = {0, 2, 3, 4};
    static constexpr float ListHeight = 516;
    static constexpr float GiftHeight = 555;
    static constexpr float FriendRowGap = 12;
    static constexpr float FriendRowStep = 15;
    static constexpr float PresentRowStep = 102;

    static CFriendView* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override { touchToBack(); }

    void actFriendLoadFinish(std::int32_t count);
    void actFriendPresendLoadFinish(std::int32_t count);
    void actFriendDelete(bool ok);
    void actFriendUnFollow(bool ok);
    void actFriendGivePresent(std::uint32_t friendId, bool ok);
    void actFriendGetPresent(std::uint32_t sender, bool ok);
    void actReducePresentCount(std::int32_t count);
    void touchToBack();
    /// 1 the friend lists, 0 the presents.
    void showFriendType(std::int32_t mode);

    bool isGiftMode() const;

private:
    void createFriendItem();
    void createPresendItem();
    /// A row for each record, filled by `fill` and kept among the rows; `height` becomes a row's height.
    template <class Records, class Record>
    std::vector<stage::Node*> makeRows(const Records& records, float& height, void (CFriendItem::*fill)(const Record&));
    void setFriendTypeTouchEnable(bool touchable);
    void onClickFriendType(std::int32_t index);
    void onClickShowGift();
    void clearRows();
    void showNone(const std::string& text);
    /// The row that shows the user, if its list has one at the user's place.
    CFriendItem* rowOf(std::uint32_t user, bool presents);

    stage::Widget* m_pLayout = nullptr;
    stage::ScrollView* m_pScroll = nullptr;
    stage::Widget* m_pTopBack = nullptr;
    stage::Widget* m_pGiftTopBack = nullptr;
    stage::Button* m_pGift = nullptr;
    stage::Label* m_pNone = nullptr;
    stage::Node* m_pSelect = nullptr;
    std::vector<stage::Button*> m_tabs;
    std::vector<stage::Label*> m_tabLabels;
    std::vector<CFriendItem*> m_rows;
    std::int32_t m_nType = 0;
    std::int32_t m_nPage = 1;
};
