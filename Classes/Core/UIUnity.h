// How the screens write chip amounts: all digits with thousands separators, or shortened with K and M.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stage
{
class Node;
class Widget;
}

class CUIUnity
{
public:
    /// True when the text holds nothing but spaces; other white space counts as content.
    static bool isEmptyString(std::string_view text);

    /// 1234567 gives 1,234,567; a negative value gets no separators.
    static std::string longToStringValue(std::int64_t value);

    /// 1234 gives 1.2K and 12345678 12.3M with one decimal; the decimals are dropped when the first of them would be
    /// 0 (1099 gives 1K). A negative value gives 0. At most 3 decimals.
    static std::string longToUnitString(std::int64_t value, std::int32_t decimals);
    static std::string longToUnitString(std::int64_t value) { return longToUnitString(value, 1); }

    /// All digits below the limit, shortened from it on.
    static std::string longToUnitStringLimit(std::int64_t value, std::int64_t limit);

    /// Takes no touches for a quarter of a second, so that a quick second tap does not act twice.
    static void buttonDoubleClickLimit(stage::Widget* sender);
    /// Takes touches again; what the limit calls when its time is up.
    static void doubleClickCallBack(stage::Node* node, void* data);
};
