// The friends list at the table: it slides down into the top right corner with the friends that the room server
// reports and their play status, to join a friend's table or invite him to the own room, and slides back up on a
// tap beside it.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <cstdint>

namespace stage
{
class ScrollView;
}

class CFriendListView : public CViewBase
{
public:
    static constexpr int MaskZ = 1000, PanelZ = 2000;
    static constexpr float SlideSeconds = 0.3f, TopGap = 3;

    static CFriendListView* create() { return make<CFriendListView>(); }
    bool init() override;

    virtual void touchToBack();
    /// The room server's list has been stored; the count is not needed, the manager's list is read whole.
    virtual void actFriendListLoadFinish(std::int32_t count);

    bool isOpen() const { return m_pPanelLayer != nullptr; }

private:
    void cleanUp();

    stage::WidgetLayer* m_pPanelLayer = nullptr;
    stage::Widget* m_pPanel = nullptr;
    stage::ScrollView* m_pFriendScroll = nullptr;
};
