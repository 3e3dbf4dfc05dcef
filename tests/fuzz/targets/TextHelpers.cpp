// The shared text functions on any text and any limit: every cut is a prefix of the text within its limit, and the
// splits put the text back together.
#include "Core/TextHelpers.h"
#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdexcept>

namespace
{

std::string join(const std::vector<std::string>& fields, const std::string& separator, const std::string& fill)
{
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i > 0 ? separator : "") + (fields[i] == fill ? "" : fields[i]);
    return text;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto limit = input.ConsumeIntegral<std::int32_t>();
    const bool dots = input.ConsumeBool();
    const std::string separator = input.ConsumeRandomLengthString(4);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string cut = SubStringForUtf8(text, limit, dots);
    const std::string_view kept = std::string_view(cut).substr(0, cut.size() - (cut.ends_with("...") ? 3 : 0));
    fuzz::check(text.starts_with(cut) || text.starts_with(kept), "a width cut that is no prefix");

    const std::string bytes = SubStringForUtf8ByByte(text, limit);
    fuzz::check(text.starts_with(bytes) && (bytes.empty() || std::cmp_less_equal(bytes.size(), limit)),
                "a byte cut that is no prefix or too long");
    fuzz::check(text.starts_with(charLengthLimit(text, limit)), "a length cut that is no prefix");

    // Only a field that is not the fill can be told from an empty one, so only such splits are put back.
    const std::string fill = "\x01";
    try
    {
        const std::vector<std::string> fields = split(text, separator, fill);
        if (text.find(fill) == std::string::npos)
            fuzz::check(join(fields, separator, fill) == text, "the fields do not make the text");
    }
    catch (const std::invalid_argument&)
    {
        fuzz::check(text.empty() || separator.empty(), "refused a text that can be split");
    }

    (void)secondTransformString(limit);
    const std::string digits = std::to_string(limit);
    fuzz::check(Uatoi(digits.c_str()) == limit, "a number that does not read back");
    (void)Uatoi(text.c_str());
    return 0;
}
