// The room list of the table state: the hold'em hall's three stake levels as tabs, or the all-in hall's rooms, three
// to a row under the top bar.
#pragma once

#include "UILayer/Common/ViewBase.h"
#include "UILayer/RoomPlaza/TableItem.h"

#include <array>
#include <cstdint>
#include <map>

namespace stage
{
class CheckBox;
class Widget;
}

class CRoomPlazaView final : public CViewBase
{
public:
    /// The levels' tags, which give their room ids: level + 10 hundreds in the hold'em hall.
    static constexpr std::int32_t Junior = 2, Intermediate = 3, Senior = 4, AllInLevel = 1;
    static constexpr std::int32_t ItemsPerRow = 3;

    static CRoomPlazaView* create() { return make<CRoomPlazaView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onUpdateRoom(std::int32_t);
    void onReflashContent(std::int32_t index, std::int32_t roomId);
    void onReflashRoom(std::int32_t level);
    void onUpdateScore(std::int32_t) {}

    const std::map<std::int32_t, stage::Ref<CTableItem>>& getItems() const { return m_items; }

private:
    void onLevel(stage::CheckBox& chosen);
    void onBtnReturnClickHanlder();
    void onChbNormalFastClickHanlder();
    void onBtnShopClickHanlder();

    std::array<stage::CheckBox*, 3> m_levels{};
    stage::Widget* m_pContent = nullptr;
    std::map<std::int32_t, stage::Ref<CTableItem>> m_items;
};
