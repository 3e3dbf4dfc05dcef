// One chair of the table: the seated player's avatar, name and chips, the hole cards, the dealer button, the chips of
// the running betting round, a caption in place of the name and the ring of the player's turn. It holds no game
// logic: the table calls it on every event, and it runs the chair's small animations.
#pragma once

#include "Data/RoomRecords.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewBase.h"

#include <stage/Geometry.h>
#include <stage/Label.h>
#include <stage/Panel.h>
#include <stage/ProgressTimer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

enum class ChairItemState
{
    Original = 0,
    ReadWait = 1,
    Restart = 2,
    Fold = 3,
    Empty = 4,
    ClearReady = 5,
};

/// The half of the seat in which an element is shown.
enum class ShowLocation
{
    Lower = 0,
    Left = 1,
    Upper = 2,
    Right = 3,
};

class CChairItem : public CViewBase, public HttpHeadInfoDelegate
{
public:
    using ClickCallback = std::function<void(CChairItem&)>;

    /// The eight places that a seat can take on the table, from the bottom centre clockwise.
    static constexpr std::array<stage::Vec2, MAX_CHAIR> DisplayPositions{
        {{403, 60}, {57, 60}, {-65, 249}, {57, 455}, {403, 455}, {748, 455}, {885, 249}, {748, 60}}};
    static constexpr float ChipScale = 0.6f;

    static CChairItem* create() { return make<CChairItem>(); }
    /// The face of a card byte: its suit in the high four bits, its value in the low four.
    static std::string cardPicture(std::uint8_t card);
    bool init() override;
    void onExit() override;

    void setChaireIndex(std::int32_t chair) { m_iChairIndex = chair; }
    std::int32_t getChairIndex() const { return m_iChairIndex; }
    std::uint32_t getUserId() const { return m_dwUserId; }
    std::int32_t getGender() const { return m_iGender; }
    bool isEmptyChair() const { return m_bEmpty != 0; }
    std::int32_t getCurrentScore() const { return m_lShownScore; }
    std::int32_t getRoundScore() const { return m_lRoundScore; }
    const std::string& getUserName() const { return m_name; }
    stage::Size getUserIcoSize() const;

    void initChairUser(const CMD_GR_UserData* user);
    void clearChairUser();
    void setChairHeadImg(std::string_view path);
    /// The seated player's head, as the picture cache has it now and again when a download completes.
    void didGetPlayerHeaderPath(HttpHeadInfo* info) override;
    void didGetMyHeaderPath(HttpHeadInfo* info) override;
    /// The chips from the game manager's count for this chair.
    void updateUserScore();
    void updateUserScore(std::int64_t chips);

    void setCtrlInfo(std::string_view text);
    void setSuitPatterns(std::string_view text, bool win);
    void updateChairState(ChairItemState state);

    void sendPoker(std::uint8_t card, std::int32_t slot);
    void gameEndFlopPoker(std::uint8_t first, std::uint8_t second);
    void setVaildHand(std::int32_t code) { m_iValidHand = code >= 0 && code <= 3 ? code : 0; }
    std::int32_t getVaildHand() const { return m_iValidHand; }
    void setValidHandCard(std::int32_t code);
    void comparePokerAct();

    bool runAddScore(std::int64_t amount);
    void setSmallBlind(std::int64_t amount);
    void setBigBlind(std::int64_t amount);
    void updateRaiseCount();
    void clearRaiseCount();
    void runFlod(stage::Vec2 pot);
    void runScoreToCenter(stage::Vec2 pot);
    void runScoreToWin(std::int64_t amount, stage::Vec2 pot);
    void runWinScoreAct(float delay, std::int64_t amount);

    stage::Vec2 getBankerIcoPosition() const;
    void runBankerIcoToMe(stage::Vec2 from);
    void hideBankerIco();

    void setChairItemOpacity(std::int32_t opacity);
    void setOpacityChair();
    void reSetOpacityChair();
    void showChair();
    void hideChair();
    void initChairView(stage::Vec2 position);

    void addChairClickCallBack(ClickCallback callback) { m_click = std::move(callback); }

    /// The turn ring runs down over the room's turn time from what is left of it; in its last five seconds it blinks
    /// and warns the player, and at its end it folds the player's hand.
    void beginChairCtrl();
    void endChairCtrl();
    void updatePlayTimer(float dt);
    void limPlayTimerDisplay();
    /// Stands the player up to look on, after his third turn in a row ran out.
    void autoQuitGame();
    /// A short stack shows what an automatic buy-in brought between hands.
    void updateAutoAddScore();
    bool isTurnRunning() const { return m_bTurnActive; }
    float getTurnPercent() const { return m_pTurnRing->percentage(); }
    std::int32_t getTimeOutCount() const { return m_iTimeOutCount; }
    /// What the player's own time-out ends on the table: his controls.
    void setTimedOutCallBack(std::function<void()> callback) { m_timedOut = std::move(callback); }
    void setTableID(std::uint16_t table) { m_wTableID = table; }
    static stage::Color3 ringColor(float percent);

private:
    static constexpr std::int32_t WarningSeconds = 5;
    static constexpr std::int32_t MaxTimeOuts = 3;
    static constexpr std::string_view TurnTick = "updatePlayTimer";
    static constexpr float TurnTickInterval = 0.1f, MaxTick = 0.2f, RingFade = 0.3f, WarningBlink = 2.0f;
    static constexpr int WarningBlinks = 4;

    bool isOwnSeat() const;
    void requestHead(const CMD_GR_UserData& user);
    /// Stops waiting for the head of whoever sat here.
    void leaveHeadRequests();
    void hideCards();
    void setOriginalChairState();
    void setReadWaitChairState();
    void setRestartChairState();
    void setFoldChairState();
    void setEmptyChairState();
    void setClearReadyChairState();
    void hideRing();

    void setPokerLocation(ShowLocation location);
    void setBankerLocation(ShowLocation location);
    void setAddScoreLocation(ShowLocation location);
    void showName();
    void flyChip(stage::Vec2 from, stage::Vec2 to, float seconds, std::function<void()> arrived);
    stage::Widget* part(std::string_view name) const;

    std::int32_t m_iTimeOutCount = 0;
    std::uint8_t m_bWarning = 0;
    std::uint8_t m_bHandPattern = 0;
    std::uint8_t m_bEmpty = 1;
    std::int32_t m_iChairIndex = 0;
    std::uint32_t m_dwUserId = 0;
    std::int32_t m_iGender = 0;
    std::string m_name;
    std::int32_t m_iNextCard = 1;
    std::int32_t m_iTurnTime = 0;
    std::int32_t m_lRoundScore = 0;
    std::int32_t m_lShownScore = 0;
    std::int32_t m_iValidHand = 0;
    std::int32_t m_iOpacity = 0;

    stage::Widget* m_pRoot = nullptr;
    stage::ImageView* m_pChairBg = nullptr;
    stage::ImageView* m_pUserIco = nullptr;
    stage::Label* m_pUserName = nullptr;
    stage::Label* m_pUserScore = nullptr;
    stage::ImageView* m_pBankerIco = nullptr;
    std::array<stage::ImageView*, 2> m_pFaces{};
    std::array<stage::ImageView*, 2> m_pBacks{};
    stage::Widget* m_pAddScoreBg = nullptr;
    stage::Widget* m_pAddScoreChip = nullptr;
    stage::Label* m_pAddScore = nullptr;
    stage::ProgressTimer* m_pTurnRing = nullptr;
    bool m_bTurnActive = false;
    ClickCallback m_click;
    std::function<void()> m_timedOut;
    std::uint16_t m_wTableID = 0;
};
