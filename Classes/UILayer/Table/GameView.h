// The table screen: the felt with its eight seats turned so that the player sits at the bottom, the centre cards and
// the pot, and the control strip through which the seated player folds, calls, checks, raises or goes all-in and
// ticks an automatic choice for his next turn. It shows what the game manager tells and sends the player's choices
// through it; it never talks to a server itself.
#pragma once

#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "UILayer/Table/ChairItem.h"

#include <stage/Button.h>
#include <stage/CheckBox.h>
#include <stage/Sprite.h>

#include <array>
#include <vector>

/// What the control strip shows.
enum class ControlMode
{
    Idle = 0,
    OthersTurn = 1,
    OwnTurn = 2,
    AllIn = 3,
    RaisePanel = 4,
};

class CChatView;

class CGameView : public CViewBase, public IUserEvent
{
public:
    static constexpr float ShownY = 29, HiddenY = -29;
    static constexpr int SeatZ = 15, CenterBackZ = 18, RaisePanelTag = 20, WinBannerZ = 40, PanelZ = 50;
    static constexpr int FriendListZ = 200;
    static constexpr int RaiseTag = 10, AllInTag = 100;
    static constexpr int ChatPanelZ = 25;

    /// Builds the table's frame. Its parts follow, one a call of `buildPart` or all at once, and what needs the
    /// player's seat waits for `open`, so that the table can be built over the frames in which he gets his seat.
    static CGameView* create() { return make<CGameView>(); }
    /// Builds the next part of the table, the control strip, the seats, then the felt with the centre cards and the
    /// pot: whether a part is left. A part that its layout lacks ends the building unfinished.
    bool buildPart();
    /// Builds the parts still to come: whether the table has them all, which `open` needs.
    bool finishBuilding();
    /// Decodes the table's largest pictures in the background, while the player is on the way to a seat.
    static void prefetch();
    bool init() override;
    /// Once the player has his seat: takes his chair and the table's information, preloads the table's sounds and
    /// sends the buy-in that the table opens with.
    void open();
    void onBackKey() override {}
    void onEnter() override;
    void onExit() override;
    void keyMenuClicked() override;

    stage::WidgetLayer* getDisplayerLayer() const { return m_pDisplay; }
    std::int32_t getMyChairID() const { return m_iMyChair; }
    std::uint16_t getTableID() const { return m_wTableID; }
    void setTableID(std::uint16_t table);
    CChairItem* getChairItem(std::int32_t chair) const;
    stage::Vec2 getPlayerCenterPoint(std::int32_t chair) const;
    /// Where the seat of that chair stands now, or the origin for a chair that is none.
    stage::Vec2 getChairItemPoint(std::int32_t chair) const;
    ControlMode getControlMode() const { return m_mode; }

    void updateTableInfo();
    void setBtnSwitchState();

    /// The chat panel, once its picture has loaded.
    CChatView* getChatView() const { return m_pChatView; }
    /// Hands the newest logged chat line to the chat panel's history.
    void updateChatLog();
    /// Opens the chat panel with the seated players; an empty seat is given user id 0 when `emptySeatsAsZero`.
    void openChat(bool emptySeatsAsZero);
    /// The player's own chips changed: a buy-in between hands shows on the own seat at once.
    void updateUserLscore(std::int64_t chips) override;
    void updateUserGender(std::int32_t) override {}
    void updateUserFaceId(std::int32_t) override {}
    void updateUserName(const char*) override {}
    void updateUserTavoMoney(std::int32_t) override {}

    // The game's events, as the game module hands them on.
    void actEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair, bool changeEnter);
    void actGameStart();
    void actGameEnd();
    void actSendCard(ChairId chair, CardKind kind, std::uint8_t card);
    void setNextChairPlay();
    void actUserAddScore(ChairId chair, std::int64_t amount);
    void actUserFollowScore(ChairId chair, std::int64_t amount);
    void actUserPass(ChairId chair);
    void actUserShowHand(ChairId chair, std::int64_t amount);
    void actUserGiveUp(ChairId chair);
    void actUserNextRound();
    void setCenterScore(std::int64_t pot);
    void setDFlag(ChairId chair);
    void actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType);
    void actUserQuitGame(std::uint32_t user, ChairId chair);
    void actUserLookOn(std::uint16_t table, ChairId chair);
    void actUserOffLine(std::uint32_t user, ChairId chair);
    /// The player's own connection came back: the next room logon seats him again.
    void actGameOutLine();

    // The control strip.
    void setBtnVisible(ControlMode mode);
    void updateBtnName(ControlMode mode);
    void endUserControl();
    /// Takes the raise panel away, if it is open.
    void clearAddChipView();
    bool autoUserControl();
    /// What each fixed raise puts in: the pot, then two thirds and a third of it, or four and three big blinds
    /// counted in cells while nobody has bet beyond the blinds.
    std::array<std::int32_t, 3> fixedRaises() const;

    void moveChairFromIndex(std::int32_t chair);

private:
    void initView();
    /// The parts that the table is built in, in their order.
    enum class Part
    {
        Controls,
        Seats,
        Felt,
        Done,
        Failed,
    };
    bool buildControls();
    /// Finds the control strip's buttons and texts and gives them their handlers; false when one is missing.
    bool wireControls(stage::Widget& controls);
    bool buildFelt();
    void initSound();
    void autoAddScoreCheck();
    void makeSeats();
    void setOriginalGameView();
    void hideCenterPoker();
    void sendCenterPoker(std::size_t slot, std::uint8_t card);
    void delaySetNextChairPlay();
    void delayActUserNextRound();
    void delaySetCenterScore();
    void showPot(std::int64_t pot);
    void showWaiting(bool waiting);
    void delaySetCardEndEffect();
    void delayGameEndClear();
    void createGameEndView(std::uint8_t handType);
    void setFreeChairView();
    void later(std::string_view key, float delay, void (CGameView::*operation)());
    void action(ChairId chair, std::string_view voice, std::string_view word);
    stage::Vec2 potPointFor(const CChairItem& seat) const;
    void onClickuserChairHanlder(CChairItem& seat);
    void openPlayerCard(const CChairItem& seat);
    void onClickChatHimHanlder();
    void onClickFriend();
    void onClickSwitchTableHanlder();
    void aysnLoadCallback();
    void onClickChatHanlder();
    void onClickAutoAdd();
    /// Opens the table menu.
    void touchToBack();
    void onClickFixedRaiseHanlder(stage::Button& button);
    void onClickAddScoreHanlder();
    void openRaisePanel();
    /// The raise panel's choice: below 1 it was dismissed.
    static void funAddScoreCallBack(std::int32_t amount);
    void onGiveupClick();
    void onClickFollowHanlder();
    void onTouchAutoLookOrFold(bool selected);
    void onTouchAutoFollow(bool selected);
    void onTouchAutoFollowAny(bool selected);
    /// The three automatic choices exclude each other.
    void onAutoBox(stage::CheckBox& box, bool selected);
    void setGameStartState();
    void showCenterPoker(std::size_t slot);
    void setCardEndEffect();
    static void cleanVictoryView(stage::Node* banner);
    void ctrButtonAnimationCallBack(stage::Widget* widget);
    void showCtrButton(stage::Widget* widget);
    void hideCtrButton(stage::Widget* widget);
    void moveControl(stage::Widget* widget, float y);
    bool isOwnChair(ChairId chair) const { return m_iMyChair >= 0 && chair == m_iMyChair; }
    std::string languageText(std::string_view key) const;

    stage::WidgetLayer* m_pDisplay = nullptr;
    Part m_nextPart = Part::Controls;
    CChatView* m_pChatView = nullptr;
    bool m_bChatPanelLater = false;
    std::int32_t m_iMyChair = INVALID_CHAIR;
    std::uint16_t m_wTableID = 0;
    std::int32_t m_iPrevDealer = -1;
    std::int32_t m_iRotating = 0;
    ControlMode m_mode = ControlMode::Idle;
    std::vector<CChairItem*> m_seats;
    std::array<stage::Vec2, MAX_CHAIR> m_placePoints{};
    std::array<stage::Vec2, MAX_CHAIR> m_chairPoints{};
    std::array<stage::ImageView*, CENTER_CARD_COUNT> m_pCenterCards{};
    std::array<stage::Sprite*, CENTER_CARD_COUNT> m_pCenterBacks{};

    stage::Label* m_pWaitingFor = nullptr;
    stage::Widget* m_pBrand = nullptr;
    stage::Label* m_pTableBlind = nullptr;
    stage::Label* m_pTableScore = nullptr;
    stage::Widget* m_pTableScoreBg = nullptr;
    stage::Widget* m_pTableChipIco = nullptr;
    stage::Button* m_pChange = nullptr;
    stage::Button* m_pMsg = nullptr;
    stage::Button* m_pFold = nullptr;
    stage::Button* m_pCall = nullptr;
    stage::Button* m_pRaise = nullptr;
    std::array<stage::Button*, 3> m_pFixedRaises{};
    stage::CheckBox* m_pAutoCheckOrFold = nullptr;
    stage::CheckBox* m_pAutoCall = nullptr;
    stage::CheckBox* m_pAutoCallAny = nullptr;
    stage::Label* m_pCallText = nullptr;
    stage::Label* m_pRaiseText = nullptr;
    stage::Label* m_pFoldText = nullptr;
    std::array<stage::Label*, 3> m_pFixedRaiseTexts{};
    stage::Label* m_pAutoCheckOrFoldText = nullptr;
    stage::Label* m_pAutoCallText = nullptr;
    stage::Label* m_pAutoCallAnyText = nullptr;
    /// Where each moving control is going, so that the last request to show or hide it wins.
    std::vector<std::pair<stage::Widget*, float>> m_controlTargets;
};
