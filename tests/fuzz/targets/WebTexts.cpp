// Addresses, answer heads and the store's codecs on any text: nothing reads outside its input, addresses split into
// parts of themselves, and every encoding reads back as what was encoded.
#include "FuzzCheck.h"
#include "QuietLog.h"
#include "UILayer/Store/coder.h"
#include "VxLib/VxHttpURLResponse.h"
#include "VxLib/VxURL.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace
{

void splitsAddress(const std::string& text)
{
    const VxURL url(text);
    // An empty part is found in any text, so a missing host or parameter passes.
    const auto within = [&](const std::string& part) { return text.find(part) != std::string::npos; };
    fuzz::check(within(url.getHost()) && within(url.getParam()), "an address part that is not in the address");
    // The path is not looked for in the text, since an address without a slash must still give
    // one.
    fuzz::check(text.empty() || url.getPath().starts_with('/'), "a path without its slash");
}

void encodesAddressTexts(const std::string& text, int capacity)
{
    // A byte takes at most three characters, as %XX, and one more is for the closing zero: 2 bytes
    // of text need room for 7.
    std::string encoded = VxURL::urlEncode(text, static_cast<int>(3 * text.size() + 1));
    fuzz::check(encoded.size() <= 3 * text.size(), "an encoding longer than three bytes a byte");
    // Decodes in place and returns the new length. The string keeps its old size, so only its
    // first part is compared.
    const int decoded = VxURL::urldecode(encoded.data(), static_cast<int>(encoded.size()));
    fuzz::check(std::string_view(encoded).substr(0, static_cast<std::size_t>(decoded)) == text, "no way back");

    // The extra last byte is a guard just past the capacity: 5 gives 6 bytes with the guard at
    // index 5, while -1 and 0 give the guard alone.
    std::string bounded(static_cast<std::size_t>(std::max(capacity, 0)) + 1, '\x7F');
    const int written = VxURL::urlEncode(text.data(), static_cast<int>(text.size()), bounded.data(), capacity);
    // The closing zero must fit too, so a capacity of 5 allows at most 4 characters. Below 1 there
    // is no room even for the zero, and only the sign of the result is checked.
    fuzz::check(written >= 0 &&
                    (capacity < 1 || (written < capacity && bounded[static_cast<std::size_t>(written)] == 0)),
                "an encoding that does not fit its room");
    fuzz::check(bounded.back() == '\x7F', "wrote past the room given");

    fuzz::check(coder::UrlDecode(coder::UrlEncode(text)) == text, "the store's encoding has no way back");
    (void)coder::UrlDecode(text);
    std::string base64;
    VxURL::base64encode(text.c_str(), base64);
    fuzz::check(base64.size() % 4 == 0, "base64 of a broken length");
}

void codesZ85(std::span<const std::uint8_t> bytes, std::string_view text)
{
    // Z85 turns 4 bytes into 5 characters, so a loose tail is left off: of 10 bytes, 8 are
    // encoded.
    const auto whole = bytes.first(bytes.size() / 4 * 4);
    const auto encoded = coder::zmq_z85_encode(whole);
    fuzz::check(encoded && coder::zmq_z85_decode(*encoded) == std::vector(whole.begin(), whole.end()),
                "Z85 has no way back");
    // Most texts are no Z85 and are skipped. Five characters can stand for more than 32 bits, and
    // a decoder that let such a group wrap would fail here.
    if (const auto decoded = coder::zmq_z85_decode(text))
        fuzz::check(coder::zmq_z85_encode(*decoded) == std::string(text), "Z85 decoded to other bytes");
}

void codesUtf8(std::span<const std::uint8_t> bytes, std::span<const std::uint32_t> points)
{
    // A character takes at least one byte, so this is room enough; the extra one keeps the buffer
    // from being empty.
    std::vector<std::uint32_t> decoded(bytes.size() + 1);
    std::size_t count = 0;
    (void)coder::enc_utf8_to_unicode(bytes, decoded, count);
    fuzz::check(count <= bytes.size(), "more characters than bytes");

    // Six bytes is the longest form UTF-8 ever had.
    std::vector<std::uint8_t> encoded(6 * points.size() + 6);
    std::size_t size = 0;
    const auto result = coder::enc_unicode_to_utf8(points, encoded, size);
    // The points are arbitrary 32-bit numbers, so a refusal is a valid outcome with nothing to
    // read back.
    if (result != coder::ConversionDone)
        return;
    std::vector<std::uint32_t> back(points.size() + 1);
    // The decoder must run first, as it fills back and count; && keeps that order.
    fuzz::check(coder::enc_utf8_to_unicode(std::span(encoded).first(size), back, count) == coder::ConversionDone &&
                    std::equal(points.begin(), points.end(), back.begin()) && count == points.size(),
                "UTF-8 has no way back");
}

void readsHeads(const std::string& head)
{
    const VxHttpURLResponse response(head);
    for (const auto& [name, value] : response.getAllHeaderFields())
        fuzz::check(response.valueForHeader(name) == value.c_str(), "a field that cannot be found by its name");
    (void)coder::getFileExt(head);
    (void)coder::getFileName(head);
    (void)coder::getMimeType(head);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    FuzzedDataProvider input(data, size);
    const auto capacity = input.ConsumeIntegralInRange<int>(-1, 64);
    const std::string text = input.ConsumeRandomLengthString();
    std::vector<std::uint32_t> points;
    // The shift spreads the points over all sizes: 0xFFFFFFFF shifted by 25 is 127, a single byte
    // in UTF-8, which unshifted numbers would seldom give.
    for (std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 16); count > 0; --count)
        points.push_back(input.ConsumeIntegral<std::uint32_t>() >> input.ConsumeIntegralInRange(0, 31));
    const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
    const std::string restText(rest.begin(), rest.end());

    splitsAddress(text);
    encodesAddressTexts(text, capacity);
    codesZ85(rest, text);
    codesUtf8(rest, points);
    readsHeads(restText);
    return 0;
}
