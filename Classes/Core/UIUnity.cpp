/*
 * Turns amounts into display text and keeps a tapped widget from acting twice. The unit functions
 * pick K or M by size and share one helper for the digits. The tap limit switches touches off at
 * once and lets an action on the widget switch them back on.
 */
#include "Core/UIUnity.h"

#include <stage/Action.h>
#include <stage/Log.h>
#include <stage/Widget.h>

#include <algorithm>

namespace
{

constexpr std::int64_t Thousand = 1000;
constexpr std::int64_t Million = 1000000;
constexpr std::int32_t MostDecimals = 3;
constexpr float DoubleClickSeconds = 0.25f;

// The value in units, with no decimals when the first of them, counted in whole digits, is 0.
std::string inUnits(std::int64_t value, std::int64_t unit, std::int32_t decimals, std::string_view suffix)
{
    // Dividing by a tenth of the unit makes the first decimal the last digit: 1234 / 100 = 12
    // gives 2 and keeps the decimals, 1099 / 100 = 10 gives 0 and drops them all.
    if (value / (unit / 10) % 10 == 0)
        decimals = 0;
    const std::string number = fmt::sprintf("%.*f", decimals, static_cast<double>(value) / static_cast<double>(unit));
    return number + std::string(suffix);
}

}

bool CUIUnity::isEmptyString(std::string_view text)
{
    // An empty text passes too, as there is no character to fail the test.
    return std::ranges::all_of(text, [](char character) { return character == ' '; });
}

std::string CUIUnity::longToStringValue(std::int64_t value)
{
    std::string text = fmt::sprintf("%lld", static_cast<long long>(value));
    // Commas go in from the right, so the positions still to come stay valid: 1234567 gets one at
    // 4, then at 1. Stopping at 0 keeps 123 from starting with a comma.
    if (value >= 0)
        for (auto at = static_cast<std::ptrdiff_t>(text.size()) - 3; at > 0; at -= 3)
            text.insert(static_cast<std::size_t>(at), ",");
    return text;
}

std::string CUIUnity::longToUnitString(std::int64_t value, std::int32_t decimals)
{
    decimals = std::clamp(decimals, 0, MostDecimals);
    if (value < 0)
        return "0";
    if (value < Thousand)
        return std::to_string(value);
    if (value < Million)
        return inUnits(value, Thousand, decimals, "K");
    return inUnits(value, Million, decimals, "M");
}

std::string CUIUnity::longToUnitStringLimit(std::int64_t value, std::int64_t limit)
{
    return value < limit ? longToStringValue(value) : longToUnitString(value, 1);
}

void CUIUnity::buttonDoubleClickLimit(stage::Widget* sender)
{
    if (!sender)
        return;
    sender->setTouchable(false);
    sender->runAction(stage::sequence(
        {stage::delay(DoubleClickSeconds), stage::call([sender] { doubleClickCallBack(sender, nullptr); })}));
}

void CUIUnity::doubleClickCallBack(stage::Node* node, void*)
{
    if (auto* widget = dynamic_cast<stage::Widget*>(node))
        widget->setTouchable(true);
}
