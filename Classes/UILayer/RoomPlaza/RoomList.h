// A list of rooms that moves its items itself. Laid out in a row, an item grows the nearer it stands to the row's
// focus, so that the room in front reads largest.
#pragma once

#include <stage/ScrollView.h>

class CRoomList : public stage::ListView
{
public:
    /// Where along the row an item is drawn largest, and how far from it an item still grows.
    static constexpr float FocusX = 450;
    static constexpr int GrowthReach = 180;
    static constexpr float GrowthPerUnit = 0.0038888888f;

    /// Moves every item by the offset: down the column, or along the row, where each item is scaled by its nearness
    /// to the focus.
    void moveChildren(float offset);
};
