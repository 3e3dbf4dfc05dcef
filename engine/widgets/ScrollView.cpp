/*
 * Moves content inside a clipped box in three ways: freely along one axis, as a list laid out in a
 * row or column, and as pages that snap into place. The free scroll keeps one distance from its
 * start, and dragging, the wheel, percentages and resizing all end in scrollTo(), which clamps it
 * and moves the inner node. The list derives the inner size from its items, while the pages shift
 * a strip by whole widths of the view. Selection, scroll and page listeners run last, with a
 * reference held on the view.
 */
#include "stage/ScrollView.h"

#include "stage/Action.h"

#include <algorithm>
#include <cmath>

namespace stage
{
namespace
{

constexpr float Full = 100;
// Seconds that a page view takes to settle on a page.
constexpr float SettleTime = 0.25f;

/// Where a node goes for its lower left corner to lie at a point.
Vec2 cornerAt(Node& node, Vec2 corner)
{
    return corner + node.anchorInPoints();
}

}

ScrollView::ScrollView() : m_inner(create<Node>())
{
    setTouchable(true);
    setClipsChildren(true);
    addChild(m_inner);
}

// The inner node may not be smaller than the view, so its size is set anew: a view growing from
// 100 to 300 high lifts an inner height of 200 to 300. Here a smaller view does not shrink the
// inner node again.
void ScrollView::setContentSize(Size size)
{
    Panel::setContentSize(size);
    setInnerSize(m_inner->contentSize());
}

void ScrollView::setInnerSize(Size size)
{
    const Size view = contentSize();
    m_inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // The distance is applied again because a new size can shorten the range and also moves the
    // point that the inner node hangs from.
    scrollTo(m_scrolled);
}

void ScrollView::setHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    // What was scrolled along the other way means nothing along this one.
    scrollTo(0);
}

float ScrollView::range() const
{
    const Size view = contentSize(), inner = m_inner->contentSize();
    return m_horizontal ? inner.width - view.width : inner.height - view.height;
}

void ScrollView::scrollTo(float scrolled)
{
    // The range is floored at 0 because std::clamp needs a lower bound that does not exceed the
    // upper one.
    m_scrolled = std::clamp(scrolled, 0.0f, std::max(range(), 0.0f));
    // Y grows upwards, so the content hangs from the top of the view. With a view 100 high and
    // content 300 high, y is -200 at the start and 0 once scrolled by the full 200.
    const Size view = contentSize(), inner = m_inner->contentSize();
    // The start is the top, or the left end.
    m_inner->setPosition(m_horizontal ? Vec2{-m_scrolled, view.height - inner.height}
                                      : Vec2{0, view.height - inner.height + m_scrolled});
}

float ScrollView::scrolledPercent() const
{
    return range() > 0 ? m_scrolled / range() * Full : 0;
}

void ScrollView::scrollToPercent(float percent)
{
    scrollTo(std::clamp(percent, 0.0f, Full) / Full * std::max(range(), 0.0f));
}

bool ScrollView::takesOverDrag(Vec2 from, Vec2 to) const
{
    return range() > 0 && std::abs(along(to - from)) > DragThreshold;
}

void ScrollView::touchBegan(Vec2 world)
{
    Widget::touchBegan(world);
    m_start = m_last = world;
    m_dragged = false;
}

void ScrollView::touchEnded(Vec2 world)
{
    // A drag ends as a cancelled touch, so letting go after scrolling does not count as a click.
    if (m_dragged)
        return Widget::touchCancelled();
    Widget::touchEnded(world);
}

void ScrollView::touchMoved(Vec2 world)
{
    Widget::touchMoved(world);
    const Vec2 moved = world - m_last;
    m_last = world;
    // Once set, this stays set until the next touchBegan(), so moving back to the starting point
    // does not turn a drag into a click.
    m_dragged = m_dragged || std::abs(along(world - m_start)) > DragThreshold;
    // Content follows the finger: up shows what lies below, left what lies to the right.
    scrollBy(m_horizontal ? -moved.x : moved.y);
}

bool ScrollView::onWheel(Vec2, Vec2 delta)
{
    if (!takesTouches())
        return false;
    // Turned away from the player, the wheel shows what lies above; turned right, what lies to the right.
    return scrollBy(m_horizontal ? (delta.x != 0 ? delta.x : -delta.y) : -delta.y);
}

bool ScrollView::scrollBy(float distance)
{
    const float before = m_scrolled;
    scrollTo(m_scrolled + distance);
    // Compared after clamping: a push against either end moves nothing, calls no listener and
    // gives false.
    if (m_scrolled == before)
        return false;
    const Ref<Widget> keep(this);
    if (m_scrollListener)
        m_scrollListener(*this);
    return true;
}

void ListView::setGap(float gap)
{
    m_gap = gap;
    refreshLayout();
}

void ListView::pushBackItem(Widget* item)
{
    insertItem(item, itemCount());
}

void ListView::insertItem(Widget* item, int index)
{
    // An index out of range goes to the nearer end: -5 inserts first, 99 in a list of three
    // inserts last.
    m_items.insert(m_items.begin() + std::clamp(index, 0, itemCount()), Ref<Widget>(item));
    inner()->addChild(item);
    refreshLayout();
}

void ListView::removeItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    inner()->removeChild(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (m_selected >= itemCount())
        m_selected = -1;
    refreshLayout();
}

Widget* ListView::item(int index) const
{
    return index >= 0 && index < itemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

void ListView::setContentSize(Size size)
{
    ScrollView::setContentSize(size);
    refreshLayout();
}

void ListView::refreshLayout()
{
    const Size view = contentSize();
    float length = 0;
    for (const auto& item : m_items)
        length += along({item->contentSize().width, item->contentSize().height});
    // Gaps lie only between items: three items of 40 with a gap of 10 take 140. An empty list
    // counts no gaps rather than -1.
    length += m_gap * static_cast<float>(std::max(itemCount() - 1, 0));

    if (isHorizontal())
    {
        setInnerSize({std::max(length, view.width), view.height});
        float x = 0;
        for (const auto& item : m_items)
        {
            const Size size = item->contentSize();
            item->setPosition(cornerAt(*item, {x, (innerSize().height - size.height) / 2}));
            x += size.width + m_gap;
        }
        return;
    }
    setInnerSize({view.width, std::max(length, view.height)});
    // From the top down.
    float y = innerSize().height;
    // y is the lower edge of each item. With an inner height of 140, three items of 40 and a gap
    // of 10, they land at 100, 50 and 0.
    for (const auto& item : m_items)
    {
        const Size size = item->contentSize();
        y -= size.height;
        item->setPosition(cornerAt(*item, {0, y}));
        y -= m_gap;
    }
}

void ListView::touchEnded(Vec2 world)
{
    // Worked out before the base call, which clears the highlight.
    const bool click = isHighlighted() && hitTest(world) && !dragged();
    ScrollView::touchEnded(world);
    if (!click)
        return;
    // This serves items that take no touches themselves, for which the list is the widget touched.
    // Clicks on widgets inside an item come through descendantClicked().
    for (int i = 0; i < itemCount(); ++i)
        if (Rect{{}, item(i)->contentSize()}.contains(item(i)->convertToNodeSpace(world)))
            return select(i);
}

void ListView::descendantClicked(Widget& clicked)
{
    // Climbs from the clicked widget towards the inner node, so a button deep inside an item
    // selects that item.
    for (Node* node = &clicked; node && node != inner(); node = node->parent())
        if (const auto found = std::ranges::find(m_items, node, &Ref<Widget>::get); found != m_items.end())
            return select(static_cast<int>(found - m_items.begin()));
}

void ListView::select(int index)
{
    m_selected = index;
    const Ref<Widget> keep(this);
    if (m_select)
        m_select(*this, index);
}

PageView::PageView() : m_strip(create<Node>())
{
    setTouchable(true);
    setClipsChildren(true);
    addChild(m_strip);
}

void PageView::addPage(Widget* page)
{
    if (page->contentSize().empty())
        page->setContentSize(contentSize());
    m_pages.emplace_back(page);
    m_strip->addChild(page);
    // Setting the same size again puts the pages side by side, the new one included: in a view 300
    // wide the third page starts at 600.
    setContentSize(contentSize());
}

void PageView::removePage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_strip->removeChild(m_pages[static_cast<std::size_t>(index)]);
    m_pages.erase(m_pages.begin() + index);
    // Clamps the index to the pages left: with the last of three pages showing, removing it moves
    // the index from 2 to 1.
    setCurrentPage(std::min(m_current, std::max(pageCount() - 1, 0)));
    setContentSize(contentSize());
}

Widget* PageView::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)].get() : nullptr;
}

void PageView::setCurrentPage(int index)
{
    m_current = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    // A settling action still running would go on moving the strip after place() has set it.
    m_strip->stopAllActions();
    place(0);
}

void PageView::setContentSize(Size size)
{
    Panel::setContentSize(size);
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setPosition(cornerAt(*m_pages[i], {size.width * static_cast<float>(i), 0}));
    place(0);
}

void PageView::place(float dragged)
{
    const float width = contentSize().width;
    // No further than the first or the last page.
    const float x = std::clamp(-width * static_cast<float>(m_current) + dragged,
                               -width * static_cast<float>(std::max(pageCount() - 1, 0)), 0.0f);
    m_strip->setPosition({x, 0});
}

bool PageView::takesOverDrag(Vec2 from, Vec2 to) const
{
    return pageCount() > 1 && std::abs(to.x - from.x) > ScrollView::DragThreshold;
}

void PageView::touchBegan(Vec2 world)
{
    Widget::touchBegan(world);
    m_strip->stopAllActions();
    m_start = world;
    m_dragged = false;
}

void PageView::touchMoved(Vec2 world)
{
    Widget::touchMoved(world);
    m_dragged = m_dragged || std::abs(world.x - m_start.x) > ScrollView::DragThreshold;
    place(world.x - m_start.x);
}

void PageView::touchEnded(Vec2 world)
{
    if (m_dragged)
        Widget::touchCancelled();
    else
        Widget::touchEnded(world);
    settle(world);
}

void PageView::touchCancelled()
{
    Widget::touchCancelled();
    // Ending at the starting point makes the drag zero, so the strip slides back to the current
    // page without a turn.
    settle(m_start);
}

void PageView::settle(Vec2 world)
{
    const float width = contentSize().width;
    const float dragged = world.x - m_start.x;
    const int before = m_current;
    // One drag turns at most one page, however far it went, and at the first or last page the
    // index stays as it is.
    if (dragged < -width * TurnFraction && m_current + 1 < pageCount())
        ++m_current;
    else if (dragged > width * TurnFraction && m_current > 0)
        --m_current;
    m_strip->stopAllActions();
    m_strip->runAction(eased(Easing::Out, moveTo(SettleTime, {-width * static_cast<float>(m_current), 0})));
    const Ref<Widget> keep(this);
    // Told only when the index changed, and while the strip is still sliding to the new page.
    if (m_current != before && m_turned)
        m_turned(*this, m_current);
}

}
