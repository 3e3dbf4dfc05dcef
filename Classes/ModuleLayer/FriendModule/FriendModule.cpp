#include "ModuleLayer/FriendModule/FriendModule.h"

#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIGoldRain.h"

#include <stage/Log.h>

void CFriendModule::init()
{
    CFriendManager::instance()->setFriendEvent(this);
}

void CFriendModule::actFriendLoadFinish(std::int32_t)
{
    stage::log("actFriendLoadFinish");
}

void CFriendModule::actFriendPresendLoadFinish(std::int32_t)
{
    stage::log("actFriendPresendLoadFinish");
}

void CFriendModule::actFriendGivePresent(std::uint32_t, bool)
{
    stage::log("actFriendGivePresent");
}

void CFriendModule::actFriendDelete(bool)
{
    stage::log("actFriendDelete");
}

void CFriendModule::actFriendUnFollow(bool)
{
    stage::log("actFriendUnFollow");
}

void CFriendModule::actFriendGetPresent(std::uint32_t, bool ok, std::int64_t)
{
    stage::log("actFriendGetPresent");
    if (ok)
        UIGoldRain::show();
}

void CFriendModule::actFriendJoinGameRly(bool ok, std::int32_t room)
{
    CFriendManager::instance()->joinFriendRoomFromFriendView(ok, room);
}

void CFriendModule::actReducePresentCount(std::int32_t) {}

void CFriendModule::actPresentCountChanged()
{
    CTopControlModule::instance()->UpdateUserPresent();
}

void CFriendModule::closeFriendLayer() {}
