// The lobby's friend screens: it hears the friend manager's answers, keeps the friend view while it is open and
// brings the top bar's present badge and the gold rain along.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/FriendManager/FriendManager.h"

#include <stage/Object.h>

class CFriendView;

class CFriendModule final : public Singleton<CFriendModule>, public IFriendEvent, public CModuleBase
{
public:
    void init();
    void destroy() {}

    void actFriendLoadFinish(std::int32_t count) override;
    void actFriendPresendLoadFinish(std::int32_t count) override;
    void actFriendGivePresent(std::uint32_t friendId, bool ok) override;
    void actFriendDelete(bool ok) override;
    void actFriendUnFollow(bool ok) override;
    void actFriendGetPresent(std::uint32_t sender, bool ok, std::int64_t chips) override;
    void actFriendJoinGameRly(bool ok, std::int32_t room) override;
    void actReducePresentCount(std::int32_t count) override;
    void actPresentCountChanged() override;
    void closeFriendLayer() override;

    /// Opens the friends window on the friends layer, once.
    void createFriendLayer();
    CFriendView* getFriendView() const { return m_pFriendView.get(); }

private:
    stage::Weak<CFriendView> m_pFriendView;
};
