// One knockout room of the tournament list, as a card: its name, a player count, the three prizes and the entry fee.
// A tap on the card enters the room when the player's chips cover the fee.
#pragma once

#include <stage/Panel.h>

#include <cstdint>

class CEliminateItem : public stage::Panel
{
public:
    static constexpr std::string_view Layout = "eliminate_item_1";
    /// Where the loading mask's spinner turns while the room is being entered.
    static constexpr float SpinnerInset = 128;
    static constexpr float SpinnerHeight = 64;
    static constexpr float LoadingSeconds = 30;

    static CEliminateItem* create();
    bool init();

    /// Fills the card from the room's record; the column chooses its colour.
    void showEliminateInfo(std::int32_t roomId, std::int32_t column);
    void onClickRoomEnter(stage::Widget& sender, stage::TouchEvent event);

    std::int32_t getRoomID() const { return m_nRoomID; }

private:
    stage::Widget* m_pLayout = nullptr;
    std::int32_t m_nRoomID = 0;
};
