// The poker table's module: it owns the table layer, makes the table view when the player comes to a table and takes
// it away when he leaves, and hands every event of the hand to it, every chat line to the pop layer and the friend
// manager's answers to the player card and the table's friends list. Three flags coordinate switching tables between
// the view, the table menu and the room.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"

#include <stage/Object.h>

class CFriendListView;
class CGameView;
class CPlayerInfo;
class CPopView;

class CGameModule final : public Singleton<CGameModule>, public CModuleBase, public IGameEvent, public ITableFriendEvent
{
public:
    static constexpr int GameViewZ = 300;

    /// A table still to be built ahead of a seat is built no more: its task waits on the process's scheduler.
    ~CGameModule();

    /// Joins the game manager's and the chat manager's listeners and hears the friend manager at the table; joining
    /// again has no effect.
    void init();
    /// Gets the table ready, a part a frame, while the room server logs the player on and seats him.
    void prepareTable();

    CGameView* get_m_gameView() const { return m_gameView.get(); }
    CPopView* get_m_pPopView() const { return m_pPopView.get(); }
    CPlayerInfo* get_m_pPlayerInfo() const { return m_pPlayerInfo.get(); }
    CFriendListView* get_m_pFriendListView() const { return m_pFriendListView.get(); }
    /// Lets the hand's commands go by, takes the table view away with all that lies on it and forgets the room's
    /// users.
    void removeChildGameView();

    /// A new player card, remembered as the open one; the seat that was tapped fills and places it.
    CPlayerInfo* createPlayInfo();
    void closePlayInfo();
    /// A new friends list, remembered as the open one; the table view places it.
    CFriendListView* createFriendListView();

    void set_m_bChangeEnterFlag(bool flag) { m_bChangeEnterFlag = flag; }
    void set_m_blookFlag(bool flag) { m_blookFlag = flag; }
    bool get_m_blookFlag() const { return m_blookFlag; }
    void set_m_bChangeFlag(bool flag) { m_bChangeFlag = flag; }
    bool get_m_bChangeFlag() const { return m_bChangeFlag; }

    void actEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair) override;
    void actGameStart() override;
    void actGameEnd() override;
    void actUserQuitGame(std::uint32_t user, ChairId chair) override;
    void actSendCard(ChairId chair, CardKind kind, std::uint8_t card) override;
    void actUserSitDown(std::uint32_t, ChairId) override {}
    void actUserPlayGame(std::uint32_t, ChairId) override {}
    void actUserOffLine(std::uint32_t user, ChairId chair) override;
    void actUserReady(std::uint32_t, ChairId) override {}
    void actUserAddScore(ChairId chair, std::int64_t amount) override;
    void actUserFollowScore(ChairId chair, std::int64_t amount) override;
    void actUserPass(ChairId chair) override;
    void actUserShowHand(ChairId chair, std::int64_t amount) override;
    void actUserGiveUp(ChairId chair) override;
    void actUserLookOn(std::uint16_t table, ChairId chair) override;
    void actUserNextRound() override;
    void actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType) override;
    void setCenterScore(std::int64_t pot) override;
    void actGameOutLine() override;
    void setDFlag(ChairId dealer) override;
    void setNextChairPlay() override;
    void actPopChatContent(std::int32_t sender, std::int32_t target, std::string_view text) override;
    void actEliminateGameEnd(std::int32_t, std::int32_t, std::int32_t) override {}

    void actFriendIndividualStatus(bool friends, bool followed) override;
    void actIndividualAddResult(bool ok) override;
    void actIndividualAbolishResult(bool ok) override;
    void actFriendListLoadFinish(std::int32_t count) override;

private:
    /// Every event but the player's own entry goes to the table view under the same name; and is dropped while there is
    /// none.
    template <class... Params, class... Args>
    void toView(void (CGameView::*event)(Params...), Args... args);

    /// The open player card, while the table view exists; null otherwise.
    CPlayerInfo* openCard() const;
    void feedPopView();

    stage::Ref<CGameView> m_gameView;
    /// The table built while the player waits for his seat, until his entry opens it.
    stage::Ref<CGameView> m_preparedView;
    stage::Ref<CPopView> m_pPopView;
    stage::Ref<CPlayerInfo> m_pPlayerInfo;
    stage::Ref<CFriendListView> m_pFriendListView;
    bool m_bChangeEnterFlag = false;
    bool m_blookFlag = false;
    bool m_bChangeFlag = false;
};
