/*
 * Leads each kind of login through the same two steps: askServerParams asks for the server
 * parameters, and onLoginServerParamEnd reads the role name from them and sends the login request.
 * A guest enters at once, Facebook only after its login and profile callbacks, and accounts of the
 * account center after onLoginFinished. The login type has to be set in the login module before
 * the parameters are asked for, because the answer picks its branch by it. A loading mask covers
 * the wait, and the failure paths take it down again.
 */
#include "UILayer/Login/LoginView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/VxAccount.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Plaza/PlazaWidgets.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Log.h>

#include <charconv>

namespace
{

constexpr std::string_view Layout = "01_login_1";
constexpr std::int32_t GuestPlayerType = 1;
constexpr std::int32_t FacebookPlayerType = 2;

/// The mask with its spinner in the corner, until the login ends.
void showCornerLoading()
{
    // In a window 1136 wide the spinner stands at x 1008, y 64.
    const stage::Size window = stage::Director::instance().windowSize();
    CUIModule::instance()->ShowLoading(stage::Vec2{window.width - 128, 64}, 0, false);
}

void hideLoading()
{
    CUIModule::instance()->HideLoading(0);
}

}

// The account center reports to this view from here on. The destructor has to withdraw it, or the
// center would keep a pointer to a view that is gone.
CLoginView::CLoginView()
{
    VxAccountCenter::getInstance()->addDelegate(this);
}

CLoginView::~CLoginView()
{
    VxAccountCenter::getInstance()->removeDelegate(this);
}

bool CLoginView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    initView();
    initSound();
    UpdateOperatingState(false);
    // Both buttons are needed later, when CancelFaceBook enables them; it tests just the Facebook
    // one. A layout that failed to load leaves them null and ends here too.
    return m_pGuestBtn && m_pFacebookBtn;
}

void CLoginView::initView()
{
    ViewRecipe::addBackdrop(*this);
    stage::Widget* root = PlazaWidgets::addScreen(*this, Layout);
    if (!root)
        return;
    m_pFacebookBtn = PlazaWidgets::onRelease(*root, "btn_facebookLogin", [this] { onBtnFacebookLoginClickHandler(); });
    m_pGuestBtn = PlazaWidgets::onRelease(*root, "btn_guestLogin", [this] { onBtnGuestLoginClickHandler(); });
    PlazaWidgets::onRelease(*root, "btn_googleLogin", [this] { onGPlusLogin(); });
    for (const std::string_view off : {"btn_yahooLogin", "btn_twitterLogin", "btn_tavoLogin", "btn_signUp"})
        PlazaWidgets::switchOff(*root, off);

    ViewRecipe::setText(root->find<stage::Label>("lab_loginwith_1"), "Word_LoginWith");
    ViewRecipe::setText(root->find<stage::Label>("lab_loginwith_2"), "Word_LoginWith");
    ViewRecipe::setText(root->find<stage::Label>("lab_facebook"), "Word_FaceBook");
    ViewRecipe::setText(root->find<stage::Label>("lab_signUp"), "Word_SignUp");
    if (auto* guest = root->find<stage::Label>("lab_guest"))
        guest->setText(ViewRecipe::text("Word_LoginAsA") + " " + ViewRecipe::text("Word_Guest"));
}

void CLoginView::initSound()
{
    CSoundManager* sound = CSoundManager::instance();
    sound->preloadBackgroundMusicWithKey("audio_back");
    sound->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    sound->playBackgroundMusicWithKey("audio_back", true);
}

// The answer may come after the view has been destroyed, so the callback holds a weak reference
// and drops the answer when the view is gone.
void CLoginView::askServerParams(std::int32_t playerType, const std::string& playerId)
{
    const stage::Weak<CLoginView> view(this);
    MyServerList::instance()->sendRequestLoginServerParam(
        this,
        [view](void*, void* data) {
            if (CLoginView* alive = view.get())
                alive->onLoginServerParamEnd(data);
        },
        playerType, playerId.c_str());
}

// A guest has no account, so the device name serves as player id. The face id goes back to 0, so
// that none stays from an earlier login.
void CLoginView::onBtnGuestLoginClickHandler()
{
    CUserManager::instance()->getGlobalUserData().wFaceID = 0;
    CLoginModule::instance()->setLoginType(LOGIN_TYPE_GUEST);
    askServerParams(GuestPlayerType, CDeviceProxy::instance()->getDeviceName());
    showCornerLoading();
    UpdateOperatingState(true);
}

void CLoginView::onBtnFacebookLoginClickHandler()
{
    // When the Facebook login can't be started, nothing has been changed yet, so there is no mask
    // to remove and no state to restore.
    if (!CFacebookProxy::instance()->loginFacebook(&CLoginView::onLoginPlatFormCallBack))
        return;
    UpdateOperatingState(true);
    showCornerLoading();
}

// The callback gets no view, so it asks the login module for the current one, which may be null.
// On success the mask stays up, as loading the profile is the next step.
void CLoginView::onLoginPlatFormCallBack()
{
    CFacebookProxy* facebook = CFacebookProxy::instance();
    if (facebook->getIsLoginSuccess())
    {
        stage::log("onLoginPlatFormCallBack success");
        facebook->loadUserInfo(&CLoginView::onLoadUserInfoCallBack);
        return;
    }
    if (CLoginView* view = CLoginModule::instance()->getLoginView())
        view->UpdateOperatingState(false);
    hideLoading();
}

void CLoginView::onLoadUserInfoCallBack()
{
    const PlatformUserInfo* profile = CFacebookProxy::instance()->getUserInfo();
    CLoginView* view = CLoginModule::instance()->getLoginView();
    // Without a profile there is no id to log in with, and without a view nobody to continue, so
    // only the mask is taken down.
    if (!profile || !view)
        return hideLoading();
    CLoginModule::instance()->setLoginType(LOGIN_TYPE_FACEBOOK);
    MyServerList::instance()->setFaceBookid(profile->m_strId);
    view->UpdateOperatingState(true);
    view->askServerParams(FacebookPlayerType, profile->m_strId);
}

void CLoginView::onOtherAccountLogin(const char* type, const char* className, std::int32_t typeId)
{
    VxAccountCenter* accounts = VxAccountCenter::getInstance();
    accounts->loginAccountByClassName(className);
    if (VxAccount* account = accounts->getCurAccount())
    {
        account->setAccountType(type);
        // The number travels as text in the account and is parsed back in onLoginFinished: 5 is
        // stored as "5" and becomes the login type 5 there.
        account->setTypeId(std::to_string(typeId).c_str());
    }
    showCornerLoading();
}

void CLoginView::onLoginFinished(int code, const char*)
{
    stage::log("onLoginFinished retcode %d", code);
    VxAccount* account = VxAccountCenter::getInstance()->getCurAccount();
    // A code of 0 or a missing current account ends the login here; other codes go on to the
    // server parameters.
    if (code == 0 || !account)
        return hideLoading();
    const std::string& text = account->getTypeId();
    std::int32_t typeId = 0;
    // Empty text, text without leading digits and a number too large for 32 bits all give 0.
    // Digits at the start are enough: "12a" gives 12.
    if (std::from_chars(text.data(), text.data() + text.size(), typeId).ec != std::errc())
        typeId = 0;
    stage::log("onLoginFinished %d %s", typeId, account->getId());
    CLoginModule::instance()->setLoginType(typeId);
    askServerParams(typeId, account->getId());
}

void CLoginView::onLoginServerParamEnd(void* data)
{
    // The pointer carries the result code itself and must not be dereferenced. The step through
    // intptr_t is needed because a 64-bit pointer can't be cast straight to a 32-bit number.
    const auto code = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
    stage::log("onLoginServerParamEnd %d", code);
    MyServerList* servers = MyServerList::instance();
    // Shared end for failures: the dialog shows the number after the text, such as "(7)" for code
    // 7, and the player can try again.
    const auto failed = [this](std::int32_t failure) {
        UIDialog::show("", stage::format("%s (%d)", ViewRecipe::text("msgbox_4"), failure));
        hideLoading();
        UpdateOperatingState(false);
    };
    if (code != 0)
        return failed(code);
    if (servers->getServerState() == 0)
    {
        // The player can only wait or leave: the mask must not cover the dialog that says so.
        UIDialog::show("", ViewRecipe::text("msgbox_1"));
        hideLoading();
        return UpdateOperatingState(false);
    }
    const std::string role = servers->getRoleName();
    stage::log("Product Line login rolename %s", role);
    // The request itself succeeded here, so there is no server code to show; NoRoleNameCode takes
    // its place in the dialog.
    if (role.empty())
        return failed(NoRoleNameCode);

    CLoginManager* login = CLoginManager::instance();
    // The role name serves as both identifiers in each branch. Only Facebook passes a profile
    // along with the request, and types other than guest and Facebook go through loginGameServer.
    switch (CLoginModule::instance()->getLoginType())
    {
    case LOGIN_TYPE_GUEST:
        CLogAnalysisProxy::instance()->postEvent("GuestLogin");
        login->setIdentifierInfo(role, role);
        login->requestLogin(nullptr, nullptr);
        break;
    case LOGIN_TYPE_FACEBOOK:
        CLogAnalysisProxy::instance()->postEvent("FacebookLogin");
        login->setIdentifierInfo(role, role);
        login->requestLogin(CFacebookProxy::instance()->getUserInfo());
        break;
    default: loginGameServer(role); break;
    }
}

// The mask goes first, whatever the result. Code 5 shows the general text, "<5>" and the text
// stored under msg_5; with code 0 a dialog appears only if the server state is 0.
void CLoginView::onServerListEnd(void* data)
{
    const auto code = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
    hideLoading();
    if (code != 0)
        return UIDialog::show("", stage::format("%s %s", stage::format("%s <%d>", ViewRecipe::text("msgbox_4"), code),
                                                ViewRecipe::text(stage::format("msg_%d", code))));
    if (MyServerList::instance()->getServerState() == 0)
        UIDialog::show("", ViewRecipe::text("msgbox_1"));
}

void CLoginView::onClientParamEnd(void*)
{
    stage::log("CLoginView::onClientParamEnd");
}

void CLoginView::loginGameServer(const std::string& role)
{
    stage::log("start login game server %s", role);
    // The event is named after the account type that onOtherAccountLogin stored. Without a current
    // account the event is left out, but the login still goes ahead.
    if (const VxAccount* account = VxAccountCenter::getInstance()->getCurAccount())
        CLogAnalysisProxy::instance()->postEvent(account->getAccountType());
    CLoginManager::instance()->setIdentifierInfo(role, role);
    CLoginManager::instance()->requestLogin(nullptr, nullptr);
}

void CLoginView::LoginFail(const std::string& text)
{
    UIDialog::show("", text);
    hideLoading();
    UpdateOperatingState(false);
}

void CLoginView::CancelFaceBook(std::int32_t)
{
    CGameStateManager* states = CGameStateManager::instance();
    // The buttons are enabled only while the game is still in the login state; the mask and the
    // operating state are reset in any case.
    if (m_pFacebookBtn && states->GetCurrentState() == states->GetLoginState())
    {
        m_pFacebookBtn->setEnabled(true);
        m_pGuestBtn->setEnabled(true);
    }
    hideLoading();
    UpdateOperatingState(false);
}

// The key only asks. The app quits in onMsgBoxClick, which the dialog is given as its callback.
void CLoginView::onBackKey()
{
    stage::log("Back::CLoginView::keyBackClicked");
    UIDialog::show("", ViewRecipe::text("msgbox_3"), DialogButtons::OkCancel, this, &CLoginView::onMsgBoxClick);
}

void CLoginView::onMsgBoxClick()
{
    CDeviceProxy::instance()->quitApp();
}
