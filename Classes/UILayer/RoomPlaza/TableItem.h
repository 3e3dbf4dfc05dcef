// One room of the room list: its buy-in, blinds and a shown player count on a card of its place's colour. Tapping an
// open room that the chips cover enters it. The item's widgets go on the list's panel; the item keeps their state.
#pragma once

#include <stage/Object.h>

#include <cstdint>

namespace stage
{
class Button;
class Label;
class Widget;
}

class CTableItem final : public stage::Object
{
public:
    /// Looks of the first six places; the seventh is a closed room's and that of every later place.
    static constexpr std::int32_t ClosedLook = 6;
    static constexpr float LoadingSeconds = 20;

    static CTableItem* create();
    bool init();

    void initTableItemView(std::int32_t roomId, std::int32_t index);
    void onClickEnterGame();
    void setColorFromIndex(std::int32_t n);
    void setColorDefault(std::int32_t n) { setColorFromIndex(n < 0 ? 0 : n); }
    void setColorByScore(std::int32_t value);
    void updateOnlieCount(std::int32_t roomId);
    void poorScoreCallBack();

    stage::Widget* getItem() const { return m_pItem; }

private:
    stage::Widget* m_pItem = nullptr;
    stage::Label* m_pChips = nullptr;
    stage::Label* m_pBlinds = nullptr;
    stage::Label* m_pOnline = nullptr;
    stage::Button* m_pRoom = nullptr;
    std::int32_t m_nRoomId = 0;
    bool m_bClosed = false;
};
