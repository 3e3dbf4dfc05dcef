// The store: the player's balances, a tab for chips, premium currency and items, and a grid of flip cards, one for
// each goods of the chosen tab. A tapped card buys its goods: with money through the billing centre, after an order
// from the web services, or with premium currency through the web services' in-game purchase.
#pragma once

#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/HttpFileManager.h"
#include "Platform/IAPRequest.h"
#include "Platform/PayItemList.h"
#include "Platform/VxIAPCenter.h"
#include "UILayer/Common/ViewBase.h"

#include <functional>
#include <vector>

namespace stage
{
class CheckBox;
class Label;
class ScrollView;
}

class CStoreView : public CViewBase,
                   public IAPRequestDelegate,
                   public VxIAPCenterDelegate,
                   public HttpImageInfoDelegate,
                   public IUserEvent
{
public:
    static constexpr std::string_view BackgroundLayout = "00_background_2";
    static constexpr std::string_view Layout = "02_store";
    static constexpr std::string_view CellLayout = "02_store_Items";
    static constexpr int Columns = 3;
    /// The group that the items tab always shows.
    static constexpr std::int32_t ItemsGroup = 2;
    static constexpr int ItemsTabTag = 99999;
    static constexpr int GroupTabTag = 1000;

    static CStoreView* create() { return make<CStoreView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void didGetOrder() override;
    void didGetPayItemList() override;
    void didGetPayItemLogList() override {}
    void didInnerBuy() override;

    // The balances follow the player's record, which the game server's push brings, before or after the web answer.
    void updateUserLscore(std::int64_t) override { showBalances(); }
    void updateUserTavoMoney(std::int32_t) override { showBalances(); }
    void updateUserGender(std::int32_t) override {}
    void updateUserFaceId(std::int32_t) override {}
    void updateUserName(const char*) override {}
    void didGetHttpImageInfo(HttpImageInfo* info) override;
    void onSetupIAPFinished(int code, const char* text) override;
    void onPurchaseFinished(int code, const char* text) override;
    void onConsumeFinished(int code, const char* text) override;
    void onTavoCoinValueAdd(double value) override;

    // Results of both billing paths, the older billing manager's included.
    void IabSetupFinished(int code);
    void PurchaseFinished(const std::string& sku, int code);
    void ConsumeFinished(const std::string& sku, int code);
    void TavoCoinValueAdd(const std::string& sku, double value);
    void setProductState(const std::string& sku, bool enable);

    void initPayItemList(std::int32_t group);
    void onItemClickUp(PayGoods* goods);
    void OnBuyCallBack();
    void OnOpenCallBack();
    void onClose();

    std::int32_t currentGroup() const { return m_nCurrentGroup; }
    std::size_t cellCount() const { return m_cells.size(); }

private:
    /// One card of the grid. It holds its goods, so that a later mall answer cannot take the record from under it.
    struct Cell
    {
        stage::Ref<PayGoods> goods;
        stage::Widget* front = nullptr;
        stage::Widget* back = nullptr;
        stage::Widget* info = nullptr;
        stage::Widget* picture = nullptr;
    };

    void sendItemRequest();
    void initAllPayItemList(const std::vector<stage::Ref<PayGoods>>& goods, std::int32_t group);
    void buildCell(Cell& cell, stage::Widget& layout, std::int32_t group);
    void onNavSelectedEvent(stage::CheckBox& box, bool selected);
    void setCHBSelectNav(stage::CheckBox& box);
    /// Forgets the cells and the goods they hold.
    void clearPayItemData();
    void onNavClickDown();
    void onNavClickCancel();
    void onStoreClickUp(Cell& cell);
    void onDescribeClickUp(Cell& cell);
    void onDescribeAnimationEnd(Cell& cell);
    void onStoreAnimationEnd(Cell& cell);
    void turn(stage::Widget& from, stage::Widget& to, float degrees, std::function<void()> done);
    void sendImageDownload(const std::string& url, stage::Widget& picture);
    void setNewerGuideState();
    void paymentBuy(PayGoods& goods);
    void innerBuy(PayGoods& goods);
    void initGooglePayIAP();
    void showBalances();

    stage::Widget* m_pRoot = nullptr;
    stage::ScrollView* m_pNavList = nullptr;
    stage::ScrollView* m_pItemList = nullptr;
    stage::Label* m_pVxCoins = nullptr;
    stage::Label* m_pChips = nullptr;
    stage::CheckBox* m_pChipsTab = nullptr;
    stage::CheckBox* m_pVxCoinsTab = nullptr;
    stage::CheckBox* m_pItemsTab = nullptr;
    std::int32_t m_nShowItemCount = 0;
    std::int32_t m_nShowLogCount = 0;
    std::int32_t m_nCurrentGroup = -1;
    std::int32_t m_nNavCount = 2;
    std::int32_t m_nFirstGroup = -1;
    bool m_bIabStarted = false;
    stage::Ref<PayGoods> m_pBuyingGoods;
    std::vector<Cell> m_cells;
};
