// The buy-in that the player keeps between tables: whether to buy in again by itself, and how much. The table reads
// it when it opens and the buy-in box when it shows, each holding it within the room's range by its own rule.
#pragma once

#include <cstdint>
#include <string_view>

class SavedCarry
{
public:
    static constexpr std::string_view AutoKey = "IsAutoAddScore";
    static constexpr std::string_view CountKey = "AutoAddScoreCount";

    /// The saved text as an amount; a text that is no whole number counts as 0.
    static std::int64_t parse(std::string_view text);

    /// Nothing saved takes the middle of the range; otherwise the amount is held within half the maximum and the
    /// maximum. The table, when it opens, and the buy-in box both go by it.
    static std::int64_t atTableStart(std::string_view saved, std::int32_t min, std::int32_t max);

    /// Where the knob of the buy-in slider stands for an amount, 0 to 100; at the top when the range is empty.
    static float knobPercent(std::int64_t carry, std::int64_t min, std::int64_t max);
    /// The amount at a knob's percentage.
    static std::int64_t atPercent(float percent, std::int64_t min, std::int64_t max);
};
