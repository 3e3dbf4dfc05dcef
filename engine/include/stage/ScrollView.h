// Views that show part of a larger area and move it by drags: a scroll view of any content, a list view of items in a
// row or a column, and a page view of pages side by side that settles on one page. They clip what they hold and are
// anchored at their lower left corner.
#pragma once

#include "stage/Panel.h"

#include <functional>
#include <vector>

namespace stage
{

class ScrollView : public Panel
{
public:
    using ScrollListener = std::function<void(ScrollView&)>;
    /// How far a touch moves before the view takes it from what lies in it.
    static constexpr float DragThreshold = 8;

    ScrollView();

    std::string_view kind() const override { return "scrollView"; }

    /// What the view scrolls over; its children are placed from its lower left corner.
    Node* inner() const { return m_inner; }
    void setInnerSize(Size size);
    Size innerSize() const { return m_inner->contentSize(); }
    /// Scrolls sideways instead of up and down.
    void setHorizontal(bool horizontal);
    bool isHorizontal() const { return m_horizontal; }
    void setContentSize(Size size) override;

    /// How far the view has scrolled: 0 shows the top (or the left end), 100 the bottom (or the right end).
    float scrolledPercent() const;
    void scrollToPercent(float percent);
    void scrollToTop() { scrollToPercent(0); }
    void scrollToBottom() { scrollToPercent(100); }
    void setScrollListener(ScrollListener listener) { m_scrollListener = std::move(listener); }

    bool takesOverDrag(Vec2 from, Vec2 to) const override;
    void touchBegan(Vec2 world) override;
    void touchMoved(Vec2 world) override;
    /// A touch that scrolled the view is no click.
    void touchEnded(Vec2 world) override;
    bool onWheel(Vec2 pointer, Vec2 delta) override;

protected:
    /// How far the view can scroll.
    float range() const;
    /// Scrolls this far from the start, within the range.
    void scrollTo(float scrolled);
    /// Scrolls on by that much and tells the listener; false when the view was at its end already.
    bool scrollBy(float distance);
    float along(Vec2 v) const { return m_horizontal ? v.x : v.y; }
    /// The touch under way has scrolled the view.
    bool dragged() const { return m_dragged; }

private:
    Node* m_inner;
    bool m_horizontal = false;
    float m_scrolled = 0;
    Vec2 m_start, m_last;
    bool m_dragged = false;
    ScrollListener m_scrollListener;
};

/// Items in a column from the top, or in a row from the left, with a gap between them. A tap on an item selects it.
class ListView : public ScrollView
{
public:
    using SelectListener = std::function<void(ListView&, int index)>;

    std::string_view kind() const override { return "listView"; }

    void setGap(float gap);
    void pushBackItem(Widget* item);
    void insertItem(Widget* item, int index);
    void removeItem(int index);
    Widget* item(int index) const;
    int itemCount() const { return static_cast<int>(m_items.size()); }
    int selectedIndex() const { return m_selected; }
    /// Runs when a tap selects an item.
    void setSelectListener(SelectListener listener) { m_select = std::move(listener); }
    /// Places the items again, as after one changed its size.
    void refreshLayout();

    void setContentSize(Size size) override;
    void touchEnded(Vec2 world) override;
    void descendantClicked(Widget& clicked) override;

private:
    void select(int index);

    std::vector<Ref<Widget>> m_items;
    float m_gap = 0;
    int m_selected = -1;
    SelectListener m_select;
};

/// Pages of the view's size side by side; a drag turns to the next or the previous page, or settles back.
class PageView : public Panel
{
public:
    using TurnListener = std::function<void(PageView&, int page)>;
    /// The part of a page's width that a drag must cover to turn it.
    static constexpr float TurnFraction = 0.2f;

    PageView();

    std::string_view kind() const override { return "pageView"; }

    void addPage(Widget* page);
    void removePage(int index);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    Widget* page(int index) const;
    int currentPage() const { return m_current; }
    /// Turns to a page at once; the listener is not told.
    void setCurrentPage(int index);
    void setTurnListener(TurnListener listener) { m_turned = std::move(listener); }

    void setContentSize(Size size) override;
    bool takesOverDrag(Vec2 from, Vec2 to) const override;
    void touchBegan(Vec2 world) override;
    void touchMoved(Vec2 world) override;
    void touchEnded(Vec2 world) override;
    void touchCancelled() override;

private:
    void place(float dragged);
    void settle(Vec2 world);
    bool m_dragged = false;

    Node* m_strip;
    std::vector<Ref<Widget>> m_pages;
    int m_current = 0;
    Vec2 m_start;
    TurnListener m_turned;
};

}
