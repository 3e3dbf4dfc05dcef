/*
 * Reads the saved buy-in and converts between amounts and slider percentages, in whole numbers and
 * without any state.
 */
#include "UILayer/Table/SavedCarry.h"

#include <algorithm>
#include <charconv>

// The whole text must be the number: "500x" gives 0, as does one too large.
std::int64_t SavedCarry::parse(std::string_view text)
{
    std::int64_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    return error == std::errc{} && end == text.data() + text.size() ? amount : 0;
}

std::int64_t SavedCarry::atTableStart(std::string_view saved, std::int32_t min, std::int32_t max)
{
    const std::int64_t amount = parse(saved);
    if (amount == 0)
        return min + (max - min) / 2;
    if (amount > max)
        return max;
    // With a maximum of 1000, a saved 300 becomes 500.
    if (amount < max / 2)
        return max / 2;
    return amount;
}

float SavedCarry::knobPercent(std::int64_t carry, std::int64_t min, std::int64_t max)
{
    constexpr float Top = 100;
    if (max <= min)
        return Top;
    return std::clamp(static_cast<float>((carry - min) * 100 / (max - min)), 0.0f, Top);
}

std::int64_t SavedCarry::atPercent(float percent, std::int64_t min, std::int64_t max)
{
    // The percentage loses its fraction first: 33.9 between 100 and 1100 gives 430.
    return min + (max - min) * static_cast<std::int64_t>(percent) / 100;
}
