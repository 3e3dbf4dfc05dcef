/*
 * Fills the grid in steps: init finds the widgets and asks for the goods list, didGetPayItemList
 * settles which groups the tabs stand for, and initPayItemList builds the cards of one group.
 * Answers arrive later as delegate calls, with their data read from DataPool, so m_pBuyingGoods
 * carries the tapped goods from the tap to the order or purchase answer. Touch handlers keep
 * pointers into m_cells, which therefore changes size only when the whole grid is rebuilt. The
 * labels are filled from the user record, whichever event asks for it.
 */
#include "UILayer/Store/StoreView.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/InnerBuyData.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/ServerListRequest.h"
#include "Platform/VxIAP.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Action.h>
#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/ScrollView.h>

#include <fmt/printf.h>

#include <charconv>
#include <cmath>

namespace
{

constexpr int FaceUpZ = 20;
// Seconds for one half of a card's flip; a whole turn takes twice this, 0.4 s.
constexpr float HalfTurn = 0.2f;
constexpr float PopInSeconds = 0.1f;
constexpr float PopInFrom = 0.1f;
// Bits of the login manager's guide value. A set bit hides the hint on its tab.
constexpr std::uint32_t ChipsTabGuide = 0x10;
constexpr std::uint32_t ItemsTabGuide = 0x20;
constexpr std::int32_t DollarGroup = 4;
constexpr std::int32_t ChipsGroup = 1;
constexpr const char* GooglePay = "googlepay.GooglePayIAP";
// PurchaseFinished returns on these two codes, leaving the loading mask and the cards' touch as
// they are.
constexpr int PurchasePending = 1001;
constexpr int PurchaseRestored = 1002;
// Types of the "money" entry in a purchase answer, told apart in didInnerBuy.
constexpr std::int32_t ChipsProp = 1;
constexpr std::int32_t TavoProp = 2;
constexpr std::int32_t LoggedProp = 3;

// The fraction is dropped, so a balance of 12.9 is shown as 12 and the label does not promise more
// than the player holds.
std::int32_t wholeTavo()
{
    return static_cast<std::int32_t>(std::trunc(CUserManager::instance()->getGlobalUserData().fTavoCoin));
}

PayItemList* mall()
{
    return DataPool::getInstance()->get<PayItemList>();
}

std::string roleName()
{
    return DataPool::getInstance()->get<ServerListData>()->getRoleName();
}

}

// Fails if the layout or one of the seven widgets checked below is missing; later methods use
// those pointers without testing them.
bool CStoreView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    CLogAnalysisProxy::instance()->postEvent("StoreView");
    m_pRoot = ViewRecipe::addModal(*this, Layout, [this] { onClose(); }, nullptr, BackgroundLayout).panel;
    if (!m_pRoot)
        return false;

    m_pNavList = m_pRoot->find<stage::ScrollView>("sv_NavList");
    m_pItemList = m_pRoot->find<stage::ScrollView>("sv_ItemList");
    m_pVxCoins = m_pRoot->find<stage::Label>("lab_userVxCoins");
    m_pChips = m_pRoot->find<stage::Label>("lab_userChips");
    m_pChipsTab = m_pRoot->find<stage::CheckBox>("chb_chips");
    m_pVxCoinsTab = m_pRoot->find<stage::CheckBox>("chb_vxCoins");
    m_pItemsTab = m_pRoot->find<stage::CheckBox>("chb_items");
    if (!m_pNavList || !m_pItemList || !m_pVxCoins || !m_pChips || !m_pChipsTab || !m_pVxCoinsTab || !m_pItemsTab)
        return false;
    m_pNavList->setTouchable(true);
    m_pItemList->setTouchable(true);
    ViewRecipe::onRelease(m_pRoot->find<stage::Widget>("btn_close"), [this] { onClose(); });
    // Began puts up the loading mask and Cancelled takes it down. A completed tap takes it down in
    // onNavSelectedEvent instead.
    for (stage::CheckBox* tab : {m_pChipsTab, m_pVxCoinsTab, m_pItemsTab})
    {
        tab->setSelectListener([this](stage::CheckBox& box, bool selected) { onNavSelectedEvent(box, selected); });
        tab->setTouchListener([this](stage::Widget&, stage::TouchEvent event) {
            if (event == stage::TouchEvent::Began)
                onNavClickDown();
            else if (event == stage::TouchEvent::Cancelled)
                onNavClickCancel();
        });
        tab->setTouchable(true);
    }
    // Provisional tags, 1001 and 1002, until the list arrives and didGetPayItemList puts the real
    // group ids in.
    m_pChipsTab->setTag(GroupTabTag + 1);
    m_pVxCoinsTab->setTag(GroupTabTag + 2);
    m_pVxCoinsTab->setSelected(true);
    m_pItemsTab->setTag(ItemsTabTag);

    sendItemRequest();
    showBalances();
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_wordShopping"), "ShopTitle");
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_vxCoins"), "ShopCoins");
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_wordChips"), "ShopChips");
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_wordItems"), "ShopItems");
    // The view starts at a tenth of its size and grows to full size in 0.1 s.
    setScale(PopInFrom);
    runAction(stage::scaleTo(PopInSeconds, 1));
    CSoundManager::instance()->preloadEffectWithKey("audio_button");
    CSoundManager::instance()->preloadEffectWithKey("audio_return");
    setNewerGuideState();
    // A negative group means none is chosen yet; didGetPayItemList tests for it before it assigns
    // the tabs.
    m_nCurrentGroup = -1;
    return true;
}

void CStoreView::onEnter()
{
    CViewBase::onEnter();
    VxIAPCenter::getInstance()->addDelegate(this);
    CUserManager::instance()->addEventListener(this);
}

// Undoes onEnter, so that neither the billing centre nor the user manager keeps a pointer to a
// view that has left. The image delegate and the download queue are dropped too, because
// sendImageDownload handed out this view and its picture widgets.
void CStoreView::onExit()
{
    VxIAPCenter::getInstance()->removeDelegate(this);
    CUserManager::instance()->removeEventListener(this);
    HttpFileManager* files = DataPool::getInstance()->get<HttpFileManager>();
    files->removeHttpImageInfoDelegate(this);
    files->cleanHttpImageDowloadQueue();
    CViewBase::onExit();
}

// Reads the user record itself, which is why the balance events can ignore the value they are
// passed.
void CStoreView::showBalances()
{
    m_pVxCoins->setText(CUIUnity::longToUnitString(wholeTavo()));
    m_pChips->setText(CUIUnity::longToUnitString(CUserManager::instance()->getGlobalUserData().lScore));
}

void CStoreView::sendItemRequest()
{
    auto* request = new IAPRequest;
    request->setDelegate(this);
    request->getPayItemList();
}

void CStoreView::didGetPayItemList()
{
    PayItemList* list = mall();
    // Runs for the first usable answer only, so a later one does not move the player off the
    // current tab. It needs two groups: with ids 1 and 4 the tabs get tags 1001 and 1004, and
    // group 4 is shown first, matching the tab that init selected.
    if (list->getGroupSize() > 1 && m_nCurrentGroup < 0)
    {
        m_nNavCount = 3;
        m_nFirstGroup = list->getGroup(0)->getId();
        m_pChipsTab->setTag(GroupTabTag + m_nFirstGroup);
        m_nCurrentGroup = list->getGroup(1)->getId();
        m_pVxCoinsTab->setTag(GroupTabTag + m_nCurrentGroup);
        m_pItemsTab->setTag(ItemsTabTag);
    }
    // IabSetupFinished writes this state. At -1 billing setup is started, at 0 there is nothing to
    // do, and other values bring up a dialog whose callback closes the store.
    const int state = MyServerList::instance()->getStoreState();
    if (state == -1)
        initGooglePayIAP();
    else if (state != 0)
        UIDialog::show("", ViewRecipe::text("opencallback"), DialogButtons::OkCancel, this,
                       &CStoreView::OnOpenCallBack);
    initPayItemList(m_nCurrentGroup);
}

// Picks the goods of one group in list order and holds a reference to each while the cards are
// built.
void CStoreView::initPayItemList(std::int32_t group)
{
    std::vector<stage::Ref<PayGoods>> goods;
    PayItemList* list = mall();
    for (std::size_t i = 0; i < list->getGoodsSize(); ++i)
        if (PayGoods* each = list->getGoods(i); each->getGroupId() == group)
            goods.emplace_back(each);
    initAllPayItemList(goods, group);
}

// Replaces the whole grid. An empty group leaves it blank.
void CStoreView::initAllPayItemList(const std::vector<stage::Ref<PayGoods>>& goods, std::int32_t group)
{
    clearPayItemData();
    m_pItemList->inner()->removeAllChildren(true);
    m_nShowItemCount = static_cast<std::int32_t>(goods.size());
    if (goods.empty())
        return;
    std::vector<stage::Widget*> layouts;
    // Cells and layouts are added in pairs, and goods whose layout does not load get neither, so
    // index k means the same card in both. Building waits for a second loop because buildCell
    // hands out addresses of cells, and a growing vector would move them.
    for (std::size_t i = 0; i < goods.size(); ++i)
        if (stage::Widget* layout = stage::loadLayout(ViewRecipe::layoutPath(CellLayout)))
        {
            layouts.push_back(layout);
            m_cells.push_back({goods[i]});
        }
    if (layouts.empty())
        return;
    // The first layout sets the size for all cards, cut to whole units: a width of 210.6 counts as
    // 210.
    const float w = std::trunc(layouts.front()->contentSize().width);
    const float h = std::trunc(layouts.front()->contentSize().height);
    const std::vector<stage::Node*> rows(layouts.begin(), layouts.end());
    ViewRecipe::fillList(*m_pItemList, rows, {.step = h, .extent = h, .columns = Columns, .columnWidth = w});
    for (std::size_t k = 0; k < layouts.size(); ++k)
        buildCell(m_cells[k], *layouts[k], group);
}

// Fills one card and wires its touches. If a face, the info button or the picture is missing it
// stops early, and the cell stays in m_cells with null pointers; setProductState checks for that.
void CStoreView::buildCell(Cell& cell, stage::Widget& layout, std::int32_t group)
{
    PayGoods& goods = *cell.goods;
    const int id = goods.getGoodsId();
    // Each cell finds its own widgets: tags of large goods ids would reach into other cells.
    cell.front = layout.find<stage::Widget>("button");
    cell.back = layout.find<stage::Widget>("buttondes");
    cell.info = layout.find<stage::Widget>("btnmsg");
    cell.picture = layout.find<stage::Widget>("ico");
    if (!cell.front || !cell.back || !cell.info || !cell.picture)
        return;
    // Each part has its own offset: goods 12 gives 3012 for the front, 4012 for the info button,
    // 5012 for the layout, 7012 for the back and 9012 for the picture. Ids 1000 apart can collide,
    // as the front of goods 1012 is also 4012.
    layout.setTag(id + 5000);
    cell.picture->setTouchable(false);
    cell.picture->setTag(id + 9000);
    for (const char* title : {"name", "goodsName"})
        if (auto* label = layout.find<stage::Label>(title))
            label->setText(goods.getTitle());
    std::string description;
    // Every part is preceded by a space, so "a" and "b" become " a b"; with no parts the text is
    // empty.
    for (std::size_t i = 0; i < goods.getPayGoodsDespSize(); ++i)
        description += " " + goods.getPayGoodsDesp(i)->getContent();
    if (auto* label = layout.find<stage::Label>("describe"))
        label->setText(description);
    // The first group and the items group drop trailing zeros, so 5 is shown as "5"; the others
    // show two decimals, "5.00".
    const bool wholePrice = group == m_nFirstGroup || group == ItemsGroup;
    if (auto* label = layout.find<stage::Label>("word"))
        label->setText(fmt::sprintf(wholePrice ? "%0.6g" : "%.2f", goods.getPrice()));
    if (auto* icon = layout.find<stage::Widget>("item_icon"); icon && group == DollarGroup)
        icon->setPicture("ui/common/dollar_small.png");
    // Comes after the dollar picture, so goods bought with money show no icon even in the dollar
    // group.
    if (auto* icon = layout.find<stage::Widget>("item_icon"); icon && goods.getGoodsType() == PayGoods::BoughtWithMoney)
        icon->setVisible(false);

    // Points into m_cells, so it holds only until the vector is cleared or grows.
    Cell* self = &cell;
    cell.info->setTouchable(true);
    cell.info->setTag(id + 4000);
    ViewRecipe::onRelease(cell.info, [this, self] { onStoreClickUp(*self); });
    cell.back->setVisible(false);
    cell.back->setTag(id + 7000);
    ViewRecipe::onRelease(cell.back, [this, self] { onDescribeClickUp(*self); });
    cell.front->setTag(id + 3000);
    cell.front->setTouchable(true);
    // The buy handler keeps its own reference to the goods, so it does not depend on the cell or
    // on the list in DataPool.
    const stage::Ref<PayGoods> held = cell.goods;
    ViewRecipe::onRelease(cell.front, [this, held] { onItemClickUp(held.get()); });
    // The picture comes later, through didGetHttpImageInfo.
    sendImageDownload(goods.getIconUrl(), *cell.picture);
}

void CStoreView::clearPayItemData()
{
    m_cells.clear();
}

void CStoreView::sendImageDownload(const std::string& url, stage::Widget& picture)
{
    DataPool::getInstance()->get<HttpFileManager>()->sendStoreViewImageDownload(url.c_str(), &picture, this);
}

// Flips one face away and the other into view. They change places at 0.2 s, when the first is
// hidden and the second shown, and done runs at 0.4 s. The outgoing face loses its touch at once,
// so a second tap cannot start another turn; done must give touch to the new face.
void CStoreView::turn(stage::Widget& from, stage::Widget& to, float degrees, std::function<void()> done)
{
    from.setTouchable(false);
    from.runAction(stage::sequence({stage::flip(HalfTurn, 0, degrees), stage::hide(), stage::delay(HalfTurn)}));
    to.runAction(stage::sequence({stage::delay(HalfTurn), stage::show(), stage::flip(HalfTurn, -degrees, degrees),
                                  stage::call(std::move(done))}));
}

void CStoreView::onStoreClickUp(Cell& cell)
{
    // turn disables only the front, so the info button is disabled here; onStoreAnimationEnd
    // enables it again.
    cell.info->setTouchable(false);
    turn(*cell.front, *cell.back, 90, [this, &cell] { onDescribeAnimationEnd(cell); });
}

// Makes the back the active face and lifts it above the front, which drops to 0.
void CStoreView::onDescribeAnimationEnd(Cell& cell)
{
    cell.back->setVisible(true);
    cell.back->setTouchable(true);
    cell.back->setZOrder(FaceUpZ);
    cell.front->setVisible(false);
    cell.front->setZOrder(0);
}

void CStoreView::onDescribeClickUp(Cell& cell)
{
    turn(*cell.back, *cell.front, -90, [this, &cell] { onStoreAnimationEnd(cell); });
}

// Mirror of onDescribeAnimationEnd; it also frees the info button for the next turn.
void CStoreView::onStoreAnimationEnd(Cell& cell)
{
    cell.front->setVisible(true);
    cell.front->setTouchable(true);
    cell.front->setZOrder(FaceUpZ);
    cell.back->setVisible(false);
    cell.back->setZOrder(0);
    cell.info->setTouchable(true);
}

void CStoreView::onNavClickDown()
{
    CUIModule::instance()->ShowLoading(std::nullopt, 0, false);
}

void CStoreView::onNavClickCancel()
{
    CUIModule::instance()->HideLoading(0);
}

void CStoreView::onNavSelectedEvent(stage::CheckBox& box, bool selected)
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    // Takes the group id back out of the tag: 1004 gives group 4.
    m_nCurrentGroup = box.tag() - GroupTabTag;
    // Makes the tabs behave as one choice: tapping the current tab would clear it, so it is
    // selected again here, and the return below spares a rebuild.
    setCHBSelectNav(box);
    // The press showed the mask; the grid is built at once, so it goes now rather than stay over the store.
    CUIModule::instance()->HideLoading(0);
    if (!selected)
        return;
    const bool items = &box == m_pItemsTab;
    // The items tab is recognised by its pointer, since its tag would give 99999 - 1000 = 98999;
    // ItemsGroup is passed instead.
    if (mall()->getGoodsSize() > 0)
        initPayItemList(items ? ItemsGroup : m_nCurrentGroup);
    const std::uint32_t bit = items ? ItemsTabGuide : ChipsTabGuide;
    CLoginManager* login = CLoginManager::instance();
    // Each bit is reported once. With a guide value of 0x10, choosing the items tab reports 0x20
    // and stores 0x30, after which the hints are refreshed.
    if ((login->getGuideValue() & bit) == 0)
    {
        login->onRequestGuideRet(bit);
        login->actNewerGuideState(login->getGuideValue() | bit);
        setNewerGuideState();
    }
}

void CStoreView::setCHBSelectNav(stage::CheckBox& box)
{
    for (stage::CheckBox* tab : {m_pChipsTab, m_pVxCoinsTab, m_pItemsTab})
        tab->setSelected(tab == &box);
}

// Brings both tab hints in line with the guide value; run at start and after each change of a bit.
void CStoreView::setNewerGuideState()
{
    CUIModule* ui = CUIModule::instance();
    const std::uint32_t guide = CLoginManager::instance()->getGuideValue();
    for (const auto& [tab, bit] : {std::pair{m_pItemsTab, ItemsTabGuide}, std::pair{m_pChipsTab, ChipsTabGuide}})
        if (guide & bit)
            ui->HideTag(tab);
        else
            ui->ShowTag(tab, 1, 1.0f, false);
}

void CStoreView::didGetHttpImageInfo(HttpImageInfo* info)
{
    // The object is the widget given to sendImageDownload; one that is not an image view is left
    // alone.
    if (auto* picture = dynamic_cast<stage::ImageView*>(info->getObject()))
        picture->setPicture(info->getSavePath());
}

void CStoreView::onItemClickUp(PayGoods* goods)
{
    if (!goods)
    {
        stage::log("CStoreView::onItemClickUp no goods");
        return;
    }
    // Kept for the answers: didGetOrder, OnBuyCallBack and didInnerBuy all read it.
    m_pBuyingGoods = goods;
    if (goods->getGoodsType() == PayGoods::BoughtWithMoney)
    {
        paymentBuy(*goods);
        return;
    }
    const float balance = CUserManager::instance()->getGlobalUserData().fTavoCoin;
    // A price equal to the balance passes: 50 can be bought with 50 but not with 49.5. A zero
    // balance is refused whatever the price.
    if (goods->getPrice() > balance || balance == 0)
        UIDialog::show("", ViewRecipe::text("noenoughtavo"));
    else
        UIDialog::show("", ViewRecipe::text("confirmtobuy"), DialogButtons::OkCancel, this, &CStoreView::OnBuyCallBack);
}

// Asks for an order first; didGetOrder starts the payment once it arrives. The billing object is
// created before it is read, and if there is none the pay type goes out empty.
void CStoreView::paymentBuy(PayGoods& goods)
{
    stage::log("start request order");
    VxIAPCenter* center = VxIAPCenter::getInstance();
    center->createIAPByName(center->getDefaultIAPName().c_str());
    VxIAP* iap = center->getCurIAP();
    const std::string payType = iap ? iap->getPayType() : "";
    auto* request = new IAPRequest;
    request->setDelegate(this);
    request->getOrder(payType.c_str(), roleName().c_str(), fmt::sprintf("%d", goods.getGoodsId()).c_str());
}

void CStoreView::didGetOrder()
{
    VxIAP* iap = VxIAPCenter::getInstance()->getCurIAP();
    IAPOrderData* order = DataPool::getInstance()->get<IAPOrderData>();
    if (!iap || !m_pBuyingGoods)
        return;
    // Signature, payload and price belong to this order and must be on the billing object before
    // startPurchase.
    iap->setSign(order->getSign().c_str());
    iap->setPlayload(order->getPlayload().c_str());
    iap->setPrice(m_pBuyingGoods->getPrice());
    VxIAPCenter::getInstance()->startPurchase();
}

void CStoreView::OnBuyCallBack()
{
    if (m_pBuyingGoods)
        innerBuy(*m_pBuyingGoods);
}

void CStoreView::innerBuy(PayGoods& goods)
{
    if (!MyServerList::instance()->getIsLPOK())
    {
        stage::log("CStoreView::innerBuy the server parameters are not ready");
        return;
    }
    auto* request = new IAPRequest;
    request->setDelegate(this);
    request->innerBuy(roleName().c_str(), fmt::sprintf("%d", goods.getGoodsId()).c_str(), 1);
}

// Refreshes the balances, then lets the type of the "money" entry choose the message: premium
// currency gets a plain success dialog, the logged type only a log line, chips go on below, and an
// unknown type or no entry shows nothing.
void CStoreView::didInnerBuy()
{
    InnerBuyData* answer = DataPool::getInstance()->get<InnerBuyData>();
    if (CUserManager::instance()->getGlobalUserData().fTavoCoin < answer->getTavo())
        return;
    // The balances came with the game server's push; the answer only says what was bought.
    CUserManager::instance()->updateUserTavoMoney(CUserManager::instance()->getGlobalUserData().fTavoCoin);
    showBalances();
    InnerBuyProps* money = answer->getPropsByName("money");
    if (!money)
        return;
    switch (money->getType())
    {
    case TavoProp: UIDialog::show("", ViewRecipe::text("PurchaseSuccess"), DialogButtons::OkCancel); return;
    case LoggedProp: stage::log("CStoreView::didInnerBuy %s", money->getValue().c_str()); return;
    case ChipsProp: break;
    default: return;
    }
    // Used only in the message. from_chars stops at the first non-digit, so "1500x" gives 1500,
    // and text without a leading number leaves 0.
    std::int64_t chips = 0;
    const std::string& value = money->getValue();
    std::from_chars(value.data(), value.data() + value.size(), chips);
    CUserManager::instance()->updateUserLscore(CUserManager::instance()->getGlobalUserData().lScore);
    showBalances();
    if (m_pBuyingGoods && m_pBuyingGoods->getGroupId() == ChipsGroup)
        UIDialog::show("", fmt::sprintf(ViewRecipe::text("ChipsPurchaseSuccess"), chips));
    else
        UIDialog::show("", ViewRecipe::text("PurchaseSuccess"));
}

// Acts only if Google Pay is the default billing name, and once per view, as each list answer may
// call it again.
void CStoreView::initGooglePayIAP()
{
    VxIAPCenter* center = VxIAPCenter::getInstance();
    const std::string name = center->getDefaultIAPName();
    if (name != GooglePay || m_bIabStarted)
        return;
    center->createIAPByName(name.c_str());
    if (VxIAP* iap = center->getCurIAP())
    {
        // These values are set before initIab is called; the result comes back through
        // onSetupIAPFinished.
        iap->setOtherInfo("platapi", CDeviceProxy::instance()->getWebBaseUrl().c_str());
        iap->setOtherInfo("rolename", roleName().c_str());
        iap->setOtherInfo("clientid", CDeviceProxy::instance()->getClientId().c_str());
    }
    center->callOtherFunction("initIab");
    m_bIabStarted = true;
    stage::log("initGooglePayIAP end");
}

void CStoreView::OnOpenCallBack()
{
    CUIModule::instance()->CloseStore();
}

void CStoreView::onSetupIAPFinished(int code, const char*)
{
    IabSetupFinished(code);
}

void CStoreView::onPurchaseFinished(int code, const char* text)
{
    // A null text becomes an empty string, since building a std::string from null is undefined.
    PurchaseFinished(text ? text : "", code);
}

void CStoreView::onConsumeFinished(int code, const char* text)
{
    ConsumeFinished(text ? text : "", code);
}

void CStoreView::onTavoCoinValueAdd(double value)
{
    TavoCoinValueAdd("", value);
}

// Keeps the code for didGetPayItemList to read; any code but 0 also closes the store.
void CStoreView::IabSetupFinished(int code)
{
    MyServerList::instance()->setStoreState(code);
    if (code != 0)
        CUIModule::instance()->CloseStore();
}

// Apart from the two codes above, success and failure alike lift the mask and make the card
// tappable again.
void CStoreView::PurchaseFinished(const std::string& sku, int code)
{
    if (code == PurchasePending || code == PurchaseRestored)
        return;
    CUIModule::instance()->HideLoading(0);
    setProductState(sku, true);
}

void CStoreView::ConsumeFinished(const std::string& sku, int)
{
    CUIModule::instance()->HideLoading(0);
    setProductState(sku, true);
}

void CStoreView::TavoCoinValueAdd(const std::string&, double value)
{
    GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    // Added in double precision to the recorded balance. The message cuts the amount to a whole
    // number, so 9.9 is announced as 9.
    CUserManager::instance()->updateUserTavoMoney(static_cast<double>(me.fTavoCoin) + value);
    showBalances();
    UIDialog::show("", fmt::sprintf(ViewRecipe::text("IAPPurchaseSuccess"), static_cast<std::int32_t>(value)));
}

// Switches both buttons of every card whose goods carry this signature; a signature not in the
// current grid changes nothing.
void CStoreView::setProductState(const std::string& sku, bool enable)
{
    for (Cell& cell : m_cells)
        if (cell.goods->getSign() == sku && cell.front && cell.info)
        {
            cell.front->setTouchable(enable);
            cell.info->setTouchable(enable);
        }
}

void CStoreView::onClose()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    // Takes down a mask that a tab press may have left up, before the store goes.
    CUIModule::instance()->HideLoading(0);
    CUIModule::instance()->CloseStore();
}
