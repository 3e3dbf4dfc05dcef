// The lobby: play now and the halls, the lobby's dialogs, the mail badge and the activity pop-up. For play now it
// chooses the room and stays on screen under the mask until the table has come up or the entry has failed.
#pragma once

#include "ModuleLayer/GameState/PlazaState.h"
#include "Platform/PlazaRequest.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <map>
#include <string>

namespace stage
{
class Button;
class ScrollView;
class Widget;
}

class CPlazaView final : public CViewBase, public PlazaRequestDelegate
{
public:
    /// The size of the game-selection scroll view, whatever the guide asks.
    static constexpr float ScrollWidth = 1136, ScrollHeight = 298;
    /// How long the mask waits for play now at most.
    static constexpr float PlayNowSeconds = 60;

    static CPlazaView* create() { return make<CPlazaView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void keyMenuClicked() override;
    void keyExit() override;

    void setGameViewEnterType(GameViewEnterType type) { m_nEnterType = type; }
    GameViewEnterType getGameViewEnterType() const { return m_nEnterType; }

    /// Chooses the play-now room among rooms 1000 to 1999 that the chips cover: the one whose minimum is nearest a
    /// tenth of the chips, ties going to the higher id. False when none fits.
    bool findFreeTable();
    /// The room that play now would choose for these chips and rooms, 0 for none.
    static std::int32_t choosePlayNowRoom(std::int64_t chips, const std::map<std::int32_t, std::int64_t>& minimums);

    void RequestActivity();
    void sendRequestMailTips(bool showLoading);
    void didGetActivityList(int popup, ActivityList* list) override;
    void didGetMailTips(PlazaAmount* amount) override;
    void pokerScoreValueAdd(const std::string& text, std::int32_t amount);
    void changeScrollSize(std::uint8_t flag);
    void actNewerGuideState() {}

private:
    void initView();
    void initSound();
    void onPlayNow();
    void onHall(GameViewEnterType type);
    void onGameViewHasEnter();
    void onGameViewEnterFailed();
    void MessageBoxOk();
    /// The knockout hall, whose button stays disabled.
    void onBtnToTournamentClickHanlder();

    stage::Widget* m_pRoot = nullptr;
    stage::ScrollView* m_pScrollView = nullptr;
    stage::Button* m_pMiniGame = nullptr;
    stage::Button* m_pMail = nullptr;
    GameViewEnterType m_nEnterType = GameViewEnterType::None;
};
