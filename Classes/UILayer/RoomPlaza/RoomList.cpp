/*
 * Shifts every item by the offset and, in a horizontal list, enlarges those near FocusX.
 */
#include "UILayer/RoomPlaza/RoomList.h"

#include <stage/Log.h>

#include <cmath>

void CRoomList::moveChildren(float offset)
{
    for (int i = 0; i < itemCount(); ++i)
    {
        stage::Widget* each = item(i);
        stage::Vec2 at = each->position();
        if (!isHorizontal())
        {
            at.y += offset;
            each->setPosition(at);
            continue;
        }
        at.x += offset;
        each->setPosition(at);
        stage::log("moveChildren: x = %f, y = %f", at.x, at.y);
        // The scale is largest at FocusX, 1 + GrowthReach * GrowthPerUnit, and falls evenly to 1
        // at GrowthReach.
        const int distance = static_cast<int>(std::fabs(at.x - FocusX));
        each->setScale(distance < GrowthReach ? 1 + static_cast<float>(GrowthReach - distance) * GrowthPerUnit : 1);
    }
}
