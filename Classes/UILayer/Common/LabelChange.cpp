/*
 * Turns the action's progress into a whole number between the two ends and writes it on the target
 * label, with start showing the first value before any update.
 */
#include "UILayer/Common/LabelChange.h"

#include <stage/Label.h>
#include <stage/Log.h>

#include <algorithm>

CLabelChange* CLabelChange::create(float duration, std::int32_t from, std::int32_t to)
{
    return stage::create<CLabelChange>(duration, from, to);
}

void CLabelChange::start(stage::Node* target)
{
    Action::start(target);
    show(m_nFrom);
}

void CLabelChange::update(float t)
{
    const float value = static_cast<float>(m_nFrom) + (static_cast<float>(m_nTo) - static_cast<float>(m_nFrom)) * t;
    // Single precision may round past either end; the count stays between them.
    const auto [low, high] = std::minmax(m_nFrom, m_nTo);
    // The cast drops the fraction: from 100 to 201, a t of 0.5 gives 150.5 and shows 150. The
    // limits are compared as double, which holds every 32-bit integer exactly, so the cast cannot
    // overflow.
    show(static_cast<std::int32_t>(std::clamp<double>(value, low, high)));
}

stage::Ref<CLabelChange> CLabelChange::reverse() const
{
    return stage::makeRef<CLabelChange>(duration(), m_nTo, m_nFrom);
}

stage::Ref<CLabelChange> CLabelChange::clone() const
{
    return stage::makeRef<CLabelChange>(duration(), m_nFrom, m_nTo);
}

void CLabelChange::show(std::int32_t value) const
{
    // On a node that is not a label the action runs its time and shows nothing.
    if (auto* label = dynamic_cast<stage::Label*>(target()))
        label->setText(stage::format("%i", value));
}
