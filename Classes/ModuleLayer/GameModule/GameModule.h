// The poker table's module: it owns the table layer, makes the table view when the player comes to a table and takes
// it away when he leaves, and hands every event of the hand to it. Three flags coordinate switching tables between the
// view, the table menu and the room.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/GameManager/GameManager.h"

#include <stage/Object.h>

class CGameView;

class CGameModule final : public Singleton<CGameModule>, public CModuleBase, public IGameEvent
{
public:
    static constexpr int GameViewZ = 300;

    /// Joins the game manager's and the chat manager's listeners; joining again has no effect.
    void init();

    CGameView* get_m_gameView() const { return m_gameView.get(); }
    /// Lets the hand's commands go by, takes the table view away and forgets the room's users.
    void removeChildGameView();

    void set_m_bChangeEnterFlag(bool flag) { m_bChangeEnterFlag = flag; }
    bool get_m_bChangeEnterFlag() const { return m_bChangeEnterFlag; }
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

private:
    /// Every event but the player's own entry goes to the table view under the same name; and is dropped while there is
    /// none.
    template <class... Params, class... Args>
    void toView(void (CGameView::*event)(Params...), Args... args);

    stage::Ref<CGameView> m_gameView;
    bool m_bChangeEnterFlag = false;
    bool m_blookFlag = false;
    bool m_bChangeFlag = false;
};
