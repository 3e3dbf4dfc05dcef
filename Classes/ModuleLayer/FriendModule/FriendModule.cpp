/*
 * Hosts the friends window and passes the friend manager's results on to it. Opening the window
 * also registers this module as the receiver of friend events, and most handlers drop their result
 * while no window is there. The gold rain for a received present and the present count in the top
 * control do not depend on the window.
 */
#include "ModuleLayer/FriendModule/FriendModule.h"

#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIGoldRain.h"
#include "UILayer/Friend/FriendView.h"

#include <stage/Log.h>

void CFriendModule::init()
{
    CFriendManager::instance()->setFriendEvent(this);
}

void CFriendModule::createFriendLayer()
{
    // Comes before the checks, so the module is registered even when the window is already open or
    // there is no layer to put it on.
    init();
    if (m_pFriendView || !getRoot())
        return;
    CFriendView* view = CFriendView::create();
    if (!view)
        return;
    getRoot()->addChild(view);
    m_pFriendView = view;
}

void CFriendModule::closeFriendLayer()
{
    // The pointer is null when the window is already gone, so closing twice does no harm.
    if (CFriendView* view = m_pFriendView.get())
        view->removeFromParent(true);
    m_pFriendView = nullptr;
}

void CFriendModule::actFriendLoadFinish(std::int32_t count)
{
    stage::log("actFriendLoadFinish");
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendLoadFinish(count);
}

void CFriendModule::actFriendPresendLoadFinish(std::int32_t count)
{
    stage::log("actFriendPresendLoadFinish");
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendPresendLoadFinish(count);
}

void CFriendModule::actFriendGivePresent(std::uint32_t friendId, bool ok)
{
    stage::log("actFriendGivePresent");
    // Failures are passed on as well; the window gets the flag and decides what to show.
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendGivePresent(friendId, ok);
}

void CFriendModule::actFriendDelete(bool ok)
{
    stage::log("actFriendDelete");
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendDelete(ok);
}

void CFriendModule::actFriendUnFollow(bool ok)
{
    stage::log("actFriendUnFollow");
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendUnFollow(ok);
}

void CFriendModule::actFriendGetPresent(std::uint32_t sender, bool ok, std::int64_t)
{
    stage::log("actFriendGetPresent");
    // The rain falls even when the window was closed before the answer came. The amount is not
    // used here.
    if (ok)
        UIGoldRain::show();
    if (CFriendView* view = m_pFriendView.get())
        view->actFriendGetPresent(sender, ok);
}

void CFriendModule::actFriendJoinGameRly(bool ok, std::int32_t room)
{
    // A join asked for from the friends window; a window closed meanwhile takes the mask down only.
    if (!m_pFriendView)
        return CUIModule::instance()->HideLoading(0);
    // A refused join goes on too: the flag is handed over, not tested here.
    CFriendManager::instance()->joinFriendRoomFromFriendView(ok, room);
}

void CFriendModule::actReducePresentCount(std::int32_t count)
{
    if (CFriendView* view = m_pFriendView.get())
        view->actReducePresentCount(count);
}

void CFriendModule::actPresentCountChanged()
{
    // Goes to the top control and not to the friends window, so the count is refreshed while that
    // window is closed.
    CTopControlModule::instance()->UpdateUserPresent();
}
