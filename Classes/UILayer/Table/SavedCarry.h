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

    /// At the table's opening: nothing saved takes the middle of the range; otherwise the amount is held within
    /// half the maximum and the maximum.
    static std::int64_t atTableStart(std::string_view saved, std::int32_t min, std::int32_t max);
};
