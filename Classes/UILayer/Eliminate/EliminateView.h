// The list of knockout tournaments: the rooms with ids from 3100 to 3199, three cards to a page, with the player's
// chips and a way back to the lobby. The room-list module shows it in place of the room list.
#pragma once

#include "UILayer/Common/ViewBase.h"
#include "UILayer/Eliminate/EliminateItem.h"

#include <cstdint>
#include <map>

namespace stage
{
class Label;
class PageView;
}

class CEliminateView : public CViewBase
{
public:
    static constexpr std::string_view Layout = "eliminate_layer_1";
    static constexpr int WidgetsZ = 200;
    static constexpr stage::Size PageSize{845, 370};
    static constexpr int ItemsPerPage = 3;
    /// Cards stand this far apart on a page, from this corner.
    static constexpr float ItemStep = 294;
    static constexpr stage::Vec2 FirstItem{10, 40};

    static CEliminateView* create() { return make<CEliminateView>(); }

    using CViewBase::init;
    bool init() override;
    void onBackKey() override { onClickReturn(); }

    virtual void onClickLastPage(stage::Widget& sender);
    virtual void onClickNextPage(stage::Widget& sender);

    /// Builds a page for each three knockout rooms, in the order of their ids.
    void createEliminateItemShow();
    /// The room-list module's word that the room has changed: the player is seated or sits down.
    void onUpdateEliminateRoom(std::int32_t value);

    stage::PageView* getPageView() const { return m_pPageView; }
    const std::map<std::int32_t, stage::Ref<CEliminateItem>>& getItems() const { return m_mapItems; }
    std::int32_t getPageCount() const { return m_nPageCount; }

private:
    void onClickReturn();

    stage::WidgetLayer* m_pUILayer = nullptr;
    stage::Widget* m_pLayout = nullptr;
    stage::PageView* m_pPageView = nullptr;
    stage::Label* m_pScoreLabel = nullptr;
    std::map<std::int32_t, stage::Ref<CEliminateItem>> m_mapItems;
    std::map<std::int32_t, stage::Ref<stage::Widget>> m_mapPages;
    std::int32_t m_nPageCount = 0;
};
