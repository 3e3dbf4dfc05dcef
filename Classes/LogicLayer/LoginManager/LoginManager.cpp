#include "LogicLayer/LoginManager/LoginManager.h"

#include "Core/LanguageTemplate.h"
#include "Data/PacketHelper.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "Platform/FacebookProxy.h"
#include "Platform/MyServerList.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <array>
#include <random>

namespace
{

constexpr std::array<CMD_Command, 4> Commands{{
    {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS},
    {MDM_GP_LOGON, SUB_GP_LOGON_ERROR},
    {MDM_GP_LOGON, SUB_GP_LOGON_FINISH},
    {MDM_GP_LOGON, SUB_GP_LOGON_OPTION},
}};

constexpr std::uint16_t FacebookFaceId = 10;
constexpr std::uint16_t DefaultFaceId = 1;
constexpr std::size_t RequestBufferSize = 8176;

/// Fills a field of the request with as much of the text as fits; the server reads it no further than its width.
template <std::size_t Width>
void copyCut(char (&field)[Width], std::string_view text)
{
    std::fill(std::copy_n(text.data(), std::min(text.size(), Width), field), field + Width, '\0');
}

/// Takes a descriptor block's text into a field whose last byte stays zero; a block too large for it is skipped.
template <std::size_t Width>
void takeBlock(char (&field)[Width], Payload data)
{
    if (data.empty() || data.size() > Width)
        return;
    std::copy_n(data.bytes().data(), data.size(), reinterpret_cast<std::uint8_t*>(field));
    field[Width - 1] = '\0';
}

std::uint8_t randomGender()
{
    static std::minstd_rand random(static_cast<std::uint32_t>(stage::wallTime().time_since_epoch().count()));
    return static_cast<std::uint8_t>(random() % 2);
}

}

void CLoginManager::init()
{
    CSocketManager::instance()->addEventListener(this);
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CLoginManager::destroy()
{
    CSocketManager::instance()->removeEventListener(this);
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CLoginManager::isLoginServer(int tag)
{
    const MyServerList* servers = MyServerList::instance();
    return tag == CSocketManager::instance()->getTag(servers->getLoginServerIP(), servers->getLoginServerPort());
}

void CLoginManager::onHandlerConnected(int tag, int)
{
    stage::log("loginmanager connect success!");
    if (isLoginServer(tag))
        sendLoginPackage();
}

void CLoginManager::onHandlerFailed(int, int)
{
    stage::log("loginmanager connect fail!");
}

void CLoginManager::onConnectionAbort(int, int)
{
    stage::log("loginmanager connect abort!");
}

void CLoginManager::onCloseSocket(int, int)
{
    stage::log("loginmanager connect close!");
}

void CLoginManager::setIdentifierInfo(const std::string& account, const std::string& deviceName)
{
    stage::log("LoginManager::Accout=%s,DeviceName=%s", account, deviceName);
    m_strAccount = account;
    m_strDeviceName = deviceName;
}

void CLoginManager::requestLogin(const char*, const char*)
{
    const MyServerList* servers = MyServerList::instance();
    stage::log("RequestSocket:%s %d", servers->getLoginServerIP(), servers->getLoginServerPort());
    CSocketManager::instance()->connectServerNew(servers->getLoginServerIP(), servers->getLoginServerPort());
}

void CLoginManager::requestLogin(PlatformUserInfo* record)
{
    m_pPlatformUserInfo = record;
    requestLogin(nullptr, nullptr);
}

bool CLoginManager::sendLoginPackage()
{
    MyServerList* servers = MyServerList::instance();
    const std::string role = servers->getRoleName();
    const bool facebook = servers->getLoginType() == LOGIN_TYPE_FACEBOOK;

    std::array<std::uint8_t, RequestBufferSize> buffer{};
    RegisterAccounts request{};
    request.wFaceID = facebook ? FacebookFaceId : DefaultFaceId;
    request.cbGender = m_pPlatformUserInfo ? (m_pPlatformUserInfo->m_strGender == "male" ? 1 : 0) : randomGender();
    request.dwPlazaVersion = PLAZA_VERSION;
    copyCut(request.szAccounts, role);
    copyCut(request.szPassWord, role);
    copyCut(request.szNickName, m_pPlatformUserInfo ? m_pPlatformUserInfo->m_strName : m_strAccount);
    request.wReserved = 1;
    request.wLoginType = static_cast<std::uint16_t>(servers->getLoginType());
    if (facebook)
        copyCut(request.szFacebookID, servers->getFaceBookid());
    std::memcpy(buffer.data(), &request, sizeof request);

    CSendPacketHelper blocks(std::span(buffer).subspan(sizeof request));
    blocks.AddPacket(Payload::of(DeviceSerialItem{DEVICE_SYSTEM_VERSION, {}}), DTP_DEVICE_SERIAL);
    stage::log("pRegisterAccounts->cbGender = %d", request.cbGender);
    stage::log("id= %s %d account:%s", role, role.size(), fieldText(request.szAccounts));
    return CSocketManager::instance()->sendData(
        MDM_GP_LOGON, SUB_GP_LOGON_REQUEST,
        Payload(std::span<const std::uint8_t>(buffer).first(sizeof request + blocks.GetDataSize())));
}

bool CLoginManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID != MDM_GP_LOGON)
        return false;
    switch (command.wSubCmdID)
    {
    case SUB_GP_LOGON_SUCCESS: onLogonSuccess(payload); break;
    case SUB_GP_LOGON_ERROR: onLogonError(payload); break;
    case SUB_GP_LOGON_FINISH: onLogonFinish(); break;
    case SUB_GP_LOGON_OPTION: onLogonOption(payload); break;
    default: break;
    }
    return true;
}

void CLoginManager::onLogonSuccess(Payload payload)
{
    const auto success = payload.leading<LogonSuccessMessage>();
    if (!success)
    {
        stage::log("LoginMessageSuccess: %d bytes, too short", payload.size());
        return;
    }
    stage::log("LoginMessageSuccess!");
    GlobalUserData& user = CUserManager::instance()->getGlobalUserData();
    user.wFaceID = success->wFaceID;
    user.cbGender = success->cbGender;
    user.cbReserved = success->cbReserved;
    user.dwUserID = success->dwUserID;
    user.dwGameID = success->dwGameID;
    user.dwExperience = success->dwExperience;
    user.dwWinCount = success->dwWinCount;
    user.dwLostCount = success->dwLostCount;
    user.dwDrawCount = success->dwDrawCount;
    user.lScore = success->lScore;
    user.fTavoCoin = success->fTavoCoin;
    std::memcpy(user.cbBestCard, success->cbBestCard, sizeof user.cbBestCard);
    user.lTotalScore = success->lTotalScore;
    user.lBiggestPot = success->lBiggestPot;
    user.lHighestScore = success->lHighestScore;
    CFriendManager::instance()->setPresentCount(success->wPresentCount);
    std::memcpy(user.szReserved, success->szReserved, sizeof user.szReserved);
    user.cbDiamondType = success->cbDiamondType;
    user.cbMonthCardType = success->cbMonthCardType;
    user.dwReserved = success->dwReserved;
    user.cbMoorMachine = success->cbMoorMachine;

    CRecvPacketHelper blocks(payload.after(sizeof(LogonSuccessMessage)));
    tagDataDescribe describe{};
    for (Payload data = blocks.GetData(describe); describe.wDataDescribe != 0; data = blocks.GetData(describe))
        switch (describe.wDataDescribe)
        {
        case DTP_USER_ACCOUNTS: takeBlock(user.szAccounts, data); break;
        case DTP_USER_PASS: takeBlock(user.szPassWord, data); break;
        case DTP_UNDER_WRITE: takeBlock(user.szUnderWrite, data); break;
        case DTP_USER_NAME: takeBlock(user.szName, data); break;
        case DTP_GROUP_NAME: takeBlock(user.szGroupName, data); break;
        default: break;
        }
    if (blocks.isTruncated())
        stage::log("LoginMessageSuccess: a broken descriptor block ends the list");
    if (MyServerList::instance()->getLoginType() == LOGIN_TYPE_FACEBOOK && m_pPlatformUserInfo)
        setFieldText(user.szName, m_pPlatformUserInfo->m_strName);
}

void CLoginManager::onLogonError(Payload payload)
{
    const auto error = payload.leading<CMD_GP_LogonError>();
    if (!error)
    {
        stage::log("Login error: %d bytes, too short", payload.size());
        return;
    }
    const std::int64_t code = error->lErrorCode;
    const std::string detail = CLanguageTemplate::instance()->getValue(stage::format("ErrorList_%ld", code));
    const std::string text = stage::format("Login Error Code:<%ld> /n Detail:%s", code, detail);
    m_listeners.notify(&ILoginEvent::onLoginFail, text);
    stage::log("Login %s", text);
}

void CLoginManager::onLogonFinish()
{
    m_listeners.notify(&ILoginEvent::onLoginSuccess);
    CGameStateManager* states = CGameStateManager::instance();
    if (states->GetCurrentState() == states->GetLoginState())
        states->changeState(states->GetPlazaState());
}

void CLoginManager::onLogonOption(Payload payload)
{
    const auto option = payload.leading<CMD_GP_LogonOption>();
    if (!option)
    {
        stage::log("SUB_GP_LOGON_OPTION: %d bytes, too short", payload.size());
        return;
    }
    stage::log("SUB_GP_LOGON_OPTION :  dwNoviceStep = %d ", option->dwNoviceStep);
    if (option->dwGuideFlag == 0)
        CDialogModule::instance()->createNewerGuide();
    actNewerGuideState(option->dwNoviceStep);
    if (option->wLoginDays != 0)
        actDailylogRewardFinish(*option);
}

void CLoginManager::actDailylogRewardFinish(const CMD_GP_LogonOption& option)
{
    CDialogModule::instance()->actDailylogRewardFinish(option);
}

void CLoginManager::actNewerGuideState(std::uint32_t bits)
{
    m_nGuideValue = bits;
    m_listeners.notify(&ILoginEvent::actNewerGuideState);
}

bool CLoginManager::finishGuideStep(std::uint32_t bit)
{
    if ((m_nGuideValue & bit) == bit)
        return false;
    onRequestGuideRet(bit);
    actNewerGuideState(m_nGuideValue | bit);
    return true;
}

bool CLoginManager::onRequestGuideRet(std::uint32_t bit)
{
    const GuideStepReport report{CUserManager::instance()->getGlobalUserID(), bit};
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_GUIDE_STEP, Payload::of(report));
}
