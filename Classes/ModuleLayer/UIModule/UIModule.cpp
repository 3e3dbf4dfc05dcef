/*
 * Builds the stack of nine layers that the modules draw on and manages what lies over them: the
 * loading mask, the store, the web page and the badges on buttons. init needs a root and hands
 * each module its layer, so it has to run before those modules show anything. Events from the
 * platform side arrive through IPlatformUI and end as a mask, a dialog, a badge, a new balance or
 * a call on the store view. The mask and the web page are held in members, while the store is
 * found by its tag on the root.
 */
#include "ModuleLayer/UIModule/UIModule.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "Core/MD5.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "ModuleLayer/MessageModule/MessageModule.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/RegisterModule/RegisterModule.h"
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/QHWebView.h"
#include "Platform/ServerListRequest.h"
#include "Platform/WebPageView.h"
#include "UILayer/Common/MessageTop.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Store/StoreView.h"
#include "VxLib/VxURL.h"
#include "config/Settings.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/Puppet.h>
#include <stage/RenderTexture.h>
#include <stage/Renderer.h>
#include <stage/Scene.h>
#include <stage/WidgetLayer.h>

#include <json/reader.h>
#include <json/value.h>

namespace
{

// Names the hide timer, so that HideLoading can cancel the one ShowLoading started.
constexpr std::string_view HideLoadingKey = "CUIModule::HideLoading";
constexpr stage::Color4 MaskShade{0, 0, 0, 130};
/// The share page's rectangle on the design, centred.
constexpr stage::Rect ShareRect{{154.5f, 152.5f}, {827, 335}};
/// Where a web request's spinner stands when it should not cover the screen's middle.
constexpr stage::Vec2 CornerFromBottomRight{128, 64};
constexpr std::string_view BadgeLayout = "08_Flag_1";
// The badge's scaled size is divided by this to place it, so a larger value lets more of it hang
// over the button's edge.
constexpr float BadgeInset = 1.2f;
constexpr int BadgeZ = 1;
constexpr float MailBadgeScale = 0.5f;
constexpr std::string_view ShareFile = "share.png";

stage::Ref<stage::Layer> addModuleLayer(stage::Node& root)
{
    auto layer = stage::makeRef<stage::Layer>();
    root.addChild(layer);
    return layer;
}

/// An address with its "key" or "md5" value blanked, for the log.
std::string loggable(std::string address)
{
    for (const std::string_view name : {"key=", "md5="})
        for (auto at = address.find(name); at != std::string::npos; at = address.find(name, at + 1))
        {
            // Only a whole parameter name counts: the "key=" inside "monkey=5" follows a letter,
            // not a question mark or an ampersand, and is left alone.
            if (at != 0 && address[at - 1] != '?' && address[at - 1] != '&')
                continue;
            const auto start = at + name.size();
            // When no ampersand follows, find gives npos and the count runs past the end, which
            // erase cuts to the rest of the string. "a?md5=12&b=3" becomes "a?md5=&b=3".
            address.erase(start, address.find('&', start) - start);
        }
    return address;
}

constexpr int GiftOfTavo = 1;
constexpr int GiftOfChips = 2;

std::int32_t jsonCount(const Json::Value& value, const char* key)
{
    const Json::Value& count = value[key];
    // A missing key reads as a null value, so it counts as 0, just like text or a number that does
    // not fit an int. The value passed in must be an object or null, since JsonCpp allows a lookup
    // by name on nothing else.
    return count.isInt() ? count.asInt() : 0;
}

}

CUIModule::~CUIModule()
{
    // The slot is cleared only while it still points here, so a receiver set since then keeps its
    // place.
    if (IPlatformUI::get() == this)
        IPlatformUI::set(nullptr);
    for (stage::Layer* layer : {m_pLoginLayer.get(), m_pRegisterLayer.get(), m_pPlazaLayer.get(),
                                m_pRoomPlazaLayer.get(), m_pTopControlLayer.get(), m_pGameLayer.get(),
                                m_pFriendLayer.get(), m_pDialogLayer.get(), m_pMessageLayer.get()})
        if (layer)
            layer->removeFromParent(true);
}

void CUIModule::init()
{
    stage::Node* root = getRoot();
    if (!root)
        return;
    // The layers are added in stacking order, from login up to messages, so moving one of these
    // calls moves that layer among the others.
    m_pLoginLayer = addModuleLayer(*root);
    m_pRegisterLayer = addModuleLayer(*root);
    m_pPlazaLayer = addModuleLayer(*root);
    m_pRoomPlazaLayer = addModuleLayer(*root);
    m_pTopControlLayer = addModuleLayer(*root);
    m_pGameLayer = addModuleLayer(*root);
    m_pFriendLayer = addModuleLayer(*root);
    m_pDialogLayer = addModuleLayer(*root);
    m_pMessageLayer = addModuleLayer(*root);
    // The lobby, room-list and top-bar modules make no view while they have no root, so this
    // hand-over has to come before their screens are opened.
    CLoginModule::instance()->setRoot(m_pLoginLayer);
    CRegisterModule::instance()->setRoot(m_pRegisterLayer);
    CPlazaModule::instance()->setRoot(m_pPlazaLayer);
    CRoomPlazaModule::instance()->setRoot(m_pRoomPlazaLayer);
    CTopControlModule::instance()->setRoot(m_pTopControlLayer);
    CGameModule::instance()->setRoot(m_pGameLayer);
    CFriendModule::instance()->setRoot(m_pFriendLayer);
    CDialogModule::instance()->setRoot(m_pDialogLayer);
    CMessageModule::instance()->setRoot(m_pMessageLayer);

    // Registered here because ShowLoading later asks for the spinner by the name "Loading" alone.
    stage::Puppet::addFile(ViewRecipe::layoutPath("Loading"));
    m_pWebView = nullptr;
    IPlatformUI::set(this);
    // After a network error the answer that would have lifted the mask may not come, so the notice
    // lifts it itself.
    CSocketManager::instance()->setNetErrorNotice([](std::string_view key) {
        UIDialog::show("", ViewRecipe::text(key));
        CUIModule::instance()->HideLoading(0);
    });
}

// Puts up one mask at most. A call while a mask is up changes only the spinner's place, and only
// if it names a point; its timeout and autoHide are ignored, so the first call decides whether a
// timer runs.
void CUIModule::ShowLoading(std::optional<stage::Vec2> point, float timeout, bool autoHide)
{
    stage::Node* root = getRoot();
    if (!root)
        return;
    if (m_pLoadingLayer)
    {
        if (stage::Node* spinners = m_pLoadingLayer->childByTag(SpinnerLayerTag); spinners && point)
            if (stage::Node* spinner = spinners->childByTag(SpinnerTag))
                spinner->setPosition(*point);
        return;
    }

    auto* mask = stage::create<stage::WidgetLayer>();
    mask->setKeysEnabled(true);
    auto* shade = stage::create<stage::ColorLayer>(MaskShade);
    stage::Menu* catcher =
        ViewRecipe::addTapCatcher(*mask, MaskTouchPriority, MaskCatcherZ, [this] { onClickMaskLayer(); }, shade);
    catcher->setTag(MaskCatcherTag);
    stage::WidgetLayer* spinners = ViewRecipe::addWidgetLayer(*mask, SpinnerLayerZ, MaskTouchPriority);
    spinners->setTag(SpinnerLayerTag);
    // The spinner is only decoration: if it cannot be made, the mask still goes up and catches
    // taps.
    if (stage::Puppet* spinner = stage::Puppet::create("Loading"))
    {
        spinner->setPosition(point.value_or(stage::Director::instance().windowCentre()));
        spinners->addChild(spinner, 0, SpinnerTag);
        spinner->playFirst();
    }
    root->addChild(mask, LoadingZ, LoadingTag);
    m_pLoadingLayer = mask;
    // Without autoHide the timeout has no effect. The other ShowLoading and pageStarted both pass
    // 0 and false, so their mask stays until someone calls HideLoading.
    if (autoHide)
        mask->scheduler().scheduleOnce(HideLoadingKey, timeout, [] { CUIModule::instance()->HideLoading(0); });
}

void CUIModule::HideLoading(float)
{
    // This reference keeps the mask alive through the steps below, even after the root lets go of
    // it. With no mask up the call does nothing, so callers need not check first.
    const stage::Ref<stage::Layer> mask = m_pLoadingLayer.get();
    if (!mask)
        return;
    // Cleared before the removal, so a ShowLoading reached from here on makes a new mask instead
    // of moving the spinner of the old one.
    m_pLoadingLayer = nullptr;
    mask->scheduler().unschedule(HideLoadingKey);
    mask->removeFromParent(true);
}

// Only logs: the tap is meant to end at the mask and not reach the screen below.
void CUIModule::onClickMaskLayer()
{
    stage::log("onClickMaskLayer");
}

void CUIModule::ShowStore()
{
    stage::Node* root = getRoot();
    // An open store is kept as it is. It is looked up by tag each time, so no member has to be
    // reset when the store leaves the root by another way.
    if (!root || getStoreView())
        return;
    if (CStoreView* store = CStoreView::create())
        root->addChild(store, StoreZ, StoreTag);
}

void CUIModule::CloseStore()
{
    if (stage::Node* store = getStoreView())
        store->removeFromParent(true);
    // The message bar is told on each call, whether or not a store was open, provided it has an
    // event target.
    if (IMessageTopEvent* messages = CMessageTop::eventTarget())
        messages->dealMesgEvent(CMessageTop::RequestKind);
}

stage::Node* CUIModule::getStoreView() const
{
    stage::Node* root = getRoot();
    return root ? root->childByTag(StoreTag) : nullptr;
}

void CUIModule::showWebView(stage::Vec2 point, stage::Size size, const std::string& url)
{
    stage::log("CUIModule::showWebView %s", loggable(url));
    stage::log("CUIModule::showWebView ,, wight = %f, height = %f", size.width, size.height);
    // The page before is closed first, so there is one page at most and one node under WebPageTag.
    removeWebView();
    stage::log("New WebView");
    m_pWebView = stage::makeRef<QHWebView>();
    m_pWebView->init();
    m_pWebView->showWebView(url, point.x, point.y, size.width, size.height);
    if (stage::Node* root = getRoot())
        root->addChild(stage::makeRef<WebPageView>(), WebPageZ, WebPageTag);
}

void CUIModule::removeWebView()
{
    // The exchange empties the member before the page is closed, and an empty member is how
    // pageStarted knows that a late start no longer matters.
    if (const stage::Ref<QHWebView> page = std::exchange(m_pWebView, nullptr))
        page->removeWebView();
    if (stage::Node* root = getRoot())
        root->removeChildByTag(WebPageTag);
}

void CUIModule::ShowShare()
{
    // The role name is encoded because a sign such as an ampersand in it would otherwise split the
    // query.
    const std::string address = stage::format("%s/Share/fbShare?rolename=%s", CDeviceProxy::instance()->getWebBaseUrl(),
                                              VxURL::urlEncode(MyServerList::instance()->getRoleName()));
    const stage::Size design = stage::Director::instance().windowSize();
    float pixelWidth = design.width, pixelHeight = design.height;
    if (const stage::Renderer* renderer = stage::Director::instance().renderer())
    {
        pixelWidth = static_cast<float>(renderer->pixelWidth());
        pixelHeight = static_cast<float>(renderer->pixelHeight());
    }
    // The page is placed in screen pixels, not in design units. On a design of 1136 by 640 and a
    // screen of 2272 by 1280 both factors are 2, so the rectangle starts at 309, 305 and measures
    // 1654 by 670. Without a renderer both factors are 1.
    const float sx = pixelWidth / design.width, sy = pixelHeight / design.height;
    const stage::Vec2 p{ShareRect.origin.x * sx, ShareRect.origin.y * sy};
    const stage::Size s{ShareRect.size.width * sx, ShareRect.size.height * sy};
    stage::log("p.x=%f p.y=%f s.width=%f s.height=%f", p.x, p.y, s.width, s.height);
    showWebView(p, s, address);
}

void CUIModule::CloseShare()
{
    removeWebView();
}

// Puts a badge on a button or updates the one already there, which it knows by BadgeTag. An update
// changes the number and whether it shows; the scale and the place stay as the first call set
// them.
void CUIModule::ShowTag(stage::Widget* widget, std::int32_t count, float scale, bool showCount)
{
    if (!widget)
        return;
    const std::string text = stage::format("%d", count);
    if (widget->childByTag(BadgeTag))
    {
        stage::log("CUIModule::ShowTag tag had been show we update count");
        if (auto* label = widget->find<stage::Label>("lblCountFlag"))
        {
            label->setText(text);
            label->setVisible(showCount);
        }
        return;
    }
    stage::Widget* badge = stage::loadLayout(ViewRecipe::layoutPath(BadgeLayout));
    if (!badge)
        return;
    // The place is measured from the button's anchor point. For a button 200 wide with anchor 0.5
    // the right edge lies at 100; a badge 60 wide at scale 0.5 is set 60 * 0.5 / 1.2 = 25 before
    // it, at 75. Being 30 wide on screen, it ends at 105 and hangs 5 over the edge. The height
    // works the same way.
    const stage::Size size = widget->contentSize();
    const stage::Vec2 anchor = widget->anchorPoint();
    const stage::Size own = badge->contentSize();
    badge->setAnchorPoint({0, 0});
    badge->setScale(scale);
    // It sits in the corner where the button's row ends, the top right one unless the layouts read from the right.
    badge->setPosition(stage::readingPlace(*widget, *badge,
                                           {size.width * (1 - anchor.x) - own.width * scale / BadgeInset,
                                            size.height * (1 - anchor.y) - own.height * scale / BadgeInset}));
    if (auto* label = badge->find<stage::Label>("lblCountFlag"))
    {
        label->setText(text);
        label->setVisible(showCount);
    }
    widget->addChild(badge, BadgeZ, BadgeTag);
}

void CUIModule::HideTag(stage::Widget* widget)
{
    if (widget)
        widget->removeChildByTag(BadgeTag, true);
}

// Reads the kind and the amount of a gift and hands the user manager the new total, not the gift
// alone: with 500 chips and a gift of 200 it passes 700. Text that does not parse, or an amount
// that is not a number, changes nothing.
void CUIModule::onRecvGift(const std::string& json)
{
    stage::log("CUIModule::onRecvGift %s", json);
    Json::Value gift;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    if (!reader->parse(json.data(), json.data() + json.size(), &gift, nullptr) || !gift.isObject())
        return;
    const Json::Value& amount = gift["awardNum"];
    if (!amount.isNumeric())
        return;
    CUserManager* users = CUserManager::instance();
    GlobalUserData& me = users->getGlobalUserData();
    // A missing type, or one that is not a whole number, becomes 0, which matches no gift and
    // leaves both balances alone.
    switch (gift["awardType"].isInt() ? gift["awardType"].asInt() : 0)
    {
    case GiftOfTavo:
        // The balance keeps its fraction; only the labels show it whole.
        users->updateUserTavoMoney(me.fTavoCoin + amount.asDouble());
        break;
    case GiftOfChips:
        // Chips are whole: an amount such as 2.5 fails isInt64, and a sum beyond 64 bits makes the
        // overflow check true. In both cases the balance stays as it was.
        if (std::int64_t chips = 0; amount.isInt64() && !__builtin_add_overflow(me.lScore, amount.asInt64(), &chips))
            users->updateUserLscore(chips);
        break;
    default: break;
    }
}

// Sets the badges of the mail view from a JSON object of counts. A key that is missing counts as 0
// and hides its badge, so {"giftbag": 2} marks the gift box and clears the mail box. While the
// mail view is closed the counts are dropped, not kept for later.
void CUIModule::ShowMailTag(const std::string& json)
{
    // The two check boxes lie below the mail view's root widget, so the view itself is searched.
    stage::Node* mail = CDialogModule::instance()->getMailLayer();
    if (!mail)
        return;
    Json::Value counts;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    if (!reader->parse(json.data(), json.data() + json.size(), &counts, &errors) || !counts.isObject())
    {
        stage::log("CUIModule::ShowMailTag parse error or m_mailWidget is null");
        return;
    }
    // Each pair holds the widget's name in the layout and then the key of its count in the JSON.
    const std::pair<const char*, const char*> badges[] = {{"cbGiftBag", "giftbag"}, {"cbMail", "mail"}};
    for (const auto& [name, key] : badges)
    {
        auto* widget = dynamic_cast<stage::Widget*>(mail->findByName(name));
        if (!widget)
            continue;
        // This compares pointers, not text, which works because both sides come from the same
        // array entry.
        stage::log(name == badges[0].first ? "getcbgifbag" : "cbMail");
        const std::int32_t count = jsonCount(counts, key);
        if (count < 1)
            HideTag(widget);
        else
            ShowTag(widget, count, MailBadgeScale, false);
    }
}

void CUIModule::CloseInnerShare()
{
    if (stage::Node* root = getRoot())
        root->removeChildByTag(InnerShareTag, true);
}

void CUIModule::onClick(stage::Node* sender)
{
    stage::log("onClick<%d>", sender ? sender->tag() - 100 : -100);
}

void CUIModule::onClickShare(stage::Node*)
{
    stage::Director& director = stage::Director::instance();
    const std::string path = (stage::files::storageFolder() / ShareFile).string();
    bool saved = false;
    if (stage::Scene* scene = director.runningScene(); scene && director.renderer())
    {
        const auto picture = stage::makeRef<stage::RenderTexture>(director.windowSize());
        // The scene is drawn before CloseInnerShare below, so the picture shows the screen as it
        // was at the tap.
        picture->drawNode(*scene);
        saved = picture->savePng(path);
    }
    stage::log("CUIModule::onClickShare save file %s %d", path, saved ? 1 : 0);
    CloseInnerShare();
    if (!MyServerList::instance()->getIsLPOK())
    {
        stage::log("CUIModule::onClickShare fail params no ready!");
        return;
    }
    // The translated text serves as the format, so ShareCNT in each language has to take these
    // three strings in this order: the hand type, the code and the download address.
    const std::string text = stage::format(ViewRecipe::text("ShareCNT"), getCardTypeString(m_nShareHandType),
                                           std::string(DataPool::getInstance()->get<ServerListData>()->getMcode()),
                                           CDeviceProxy::instance()->getDownloadUrl());
    stage::log("CUIModule::onClickShare %s", text);
    PostToVX(path, "facebook", text);
}

// The address carries the role, its signature and the style; the picture's path and the text go to
// the proxy beside it, not inside it.
void CUIModule::PostToVX(const std::string& picturePath, const std::string& style, const std::string& text)
{
    const std::string& role = MyServerList::instance()->getRoleName();
    // The signature is taken over the values as they are; the address carries them encoded.
    const std::string md5 = CMD5Encrypt::EncryptData(std::string(settings::signing::profileKey) + role);
    const std::string address =
        stage::format("%s?type=photo&name=postphoto&rolename=%s&md5=%s&style=%s",
                      CDeviceProxy::instance()->getWebBaseUrl(), VxURL::urlEncode(role), md5, VxURL::urlEncode(style));
    stage::log("CUIModule::PostToVX %s", loggable(address));
    if (CFacebookProxy::instance()->PostPhotoTOVX(picturePath, text, address))
        stage::log("CUIModule::PostToVX ok");
    else
        stage::log("CUIModule::PostToVX not ok");
}

void CUIModule::ShareLink(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
{
    if (CFacebookProxy::instance()->ShareMessage(a, b, c, d))
        stage::log("CUIModule::ShareLink ok");
    else
        stage::log("CUIModule::ShareLink not ok");
}

std::string CUIModule::getCardPath(std::uint8_t card)
{
    // The high four bits give the first number and the low four the second: card 0x2B is
    // card_2_11.png.
    return stage::format("%stables/pokers/card_%d_%d.png", ViewRecipe::ThemeRoot, card >> 4, card & 0x0F);
}

std::string CUIModule::getCardTypeString(std::int32_t type)
{
    // The type is part of the text's key, so type 5 looks up CT_5; a new type needs a text of its
    // own.
    return ViewRecipe::text(stage::format("CT_%d", type));
}

void CUIModule::ShowLoading(Spinner spinner)
{
    // Left empty for a spinner other than Corner, which means the window's centre for a new mask
    // and no move for one already up. For Corner on a window 1136 wide, the point is 1136 - 128 =
    // 1008 across and 64 up.
    std::optional<stage::Vec2> point;
    if (spinner == Spinner::Corner)
    {
        const stage::Size window = stage::Director::instance().windowSize();
        point = stage::Vec2{window.width - CornerFromBottomRight.x, CornerFromBottomRight.y};
    }
    ShowLoading(point, 0, false);
}

void CUIModule::showMessage(const std::string& title, const std::string& text)
{
    UIDialog::show(title, text);
}

std::string CUIModule::languageText(const std::string& key)
{
    return ViewRecipe::text(key);
}

void CUIModule::onTips(const std::string& json)
{
    stage::log("CUIModule::onTips %s", json);
    ShowMailTag(json);
}

void CUIModule::pageStarted(int, const std::string&)
{
    // The start of a page already closed comes late from the Java layer's threads; a mask for it would lie over the
    // screen below and take the player's next tap.
    if (m_pWebView)
        ShowLoading(std::nullopt, 0, false);
}

void CUIModule::pageFinished(int, const std::string&)
{
    // Lifts the mask that pageStarted put up without a timer; if none is up, nothing happens.
    HideLoading(0);
}

namespace
{

CStoreView* openStore()
{
    // The cast gives null both for a closed store and for a node of another type, so callers have
    // one case to check.
    return dynamic_cast<CStoreView*>(CUIModule::instance()->getStoreView());
}

}

// This and the three calls after it follow one rule: the event goes to the open store view, and
// without one it ends here.
void CUIModule::PurchaseFinished(const std::string& sku, int code)
{
    if (CStoreView* store = openStore())
        store->PurchaseFinished(sku, code);
}

void CUIModule::ConsumeFinished(const std::string& sku, int code)
{
    if (CStoreView* store = openStore())
        store->ConsumeFinished(sku, code);
}

void CUIModule::IabSetupFinished(int code)
{
    if (CStoreView* store = openStore())
        store->IabSetupFinished(code);
}

void CUIModule::TavoCoinValueAdd(const std::string& sku, double amount)
{
    // No balance is changed here, unlike in onRecvGift: the amount is only passed on to the store
    // view.
    if (CStoreView* store = openStore())
        store->TavoCoinValueAdd(sku, amount);
}
