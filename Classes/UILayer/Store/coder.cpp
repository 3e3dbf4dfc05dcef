/*
 * Text and byte conversions as free functions that report bad input through empty optionals, empty
 * texts or result codes and do not throw for it themselves. The response-head functions build on
 * one another: the head is split into lines, a value is picked by name, and an extension or file
 * name is cut out of it, with a MIME table parsed once as the fallback. The UTF-8 functions come
 * in layers too: one converts a single character, one loops over a span, and one measures
 * zero-terminated input first. Apart from that table the functions share no state, so they can be
 * called in any order.
 */
#include "UILayer/Store/coder.h"

#include "Core/VxJson.h"

#include <stage/Log.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace coder
{
namespace
{

// The position of a character is its digit value: "0" is 0, "a" is 10, "A" is 36 and "#" is 84.
// Both directions index this one text, so reordering it changes the encoding.
constexpr std::string_view Z85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
// The base is 64 bits wide to keep the group arithmetic there: five digits reach 85^5 - 1 =
// 4437053124, which is more than 32 bits hold.
constexpr std::uint64_t Z85Base = 85;
constexpr std::size_t Z85Group = 5;
constexpr std::size_t ByteGroup = 4;

constexpr std::string_view Blanks = " \t\r\n";

// Searched in order, so the first type of several that a text begins with gives the extension.
constexpr std::string_view MimeTable = R"([
    {"ext": ".3gp", "name": "video/3gpp"}, {"ext": ".apk", "name": "application/vnd.android.package-archive"},
    {"ext": ".asf", "name": "video/x-ms-asf"}, {"ext": ".avi", "name": "video/x-msvideo"},
    {"ext": ".bin", "name": "application/octet-stream"}, {"ext": ".bmp", "name": "image/bmp"},
    {"ext": ".c", "name": "text/plain"}, {"ext": ".class", "name": "application/octet-stream"},
    {"ext": ".conf", "name": "text/plain"}, {"ext": ".cpp", "name": "text/plain"},
    {"ext": ".doc", "name": "application/msword"}, {"ext": ".exe", "name": "application/octet-stream"},
    {"ext": ".gif", "name": "image/gif"}, {"ext": ".gtar", "name": "application/x-gtar"},
    {"ext": ".gz", "name": "application/x-gzip"}, {"ext": ".h", "name": "text/plain"},
    {"ext": ".htm", "name": "text/html"}, {"ext": ".html", "name": "text/html"},
    {"ext": ".jar", "name": "application/java-archive"}, {"ext": ".java", "name": "text/plain"},
    {"ext": ".jpg", "name": "image/jpeg"}, {"ext": ".jpeg", "name": "image/jpeg"},
    {"ext": ".js", "name": "application/x-javascript"}, {"ext": ".log", "name": "text/plain"},
    {"ext": ".m3u", "name": "audio/x-mpegurl"}, {"ext": ".m4a", "name": "audio/mp4a-latm"},
    {"ext": ".m4b", "name": "audio/mp4a-latm"}, {"ext": ".m4p", "name": "audio/mp4a-latm"},
    {"ext": ".m4u", "name": "video/vnd.mpegurl"}, {"ext": ".m4v", "name": "video/x-m4v"},
    {"ext": ".mov", "name": "video/quicktime"}, {"ext": ".mp2", "name": "audio/x-mpeg"},
    {"ext": ".mp3", "name": "audio/x-mpeg"}, {"ext": ".mp4", "name": "video/mp4"},
    {"ext": ".mpc", "name": "application/vnd.mpohun.certificate"}, {"ext": ".mpe", "name": "video/mpeg"},
    {"ext": ".mpeg", "name": "video/mpeg"}, {"ext": ".mpg", "name": "video/mpeg"},
    {"ext": ".mpg4", "name": "video/mp4"}, {"ext": ".mpga", "name": "audio/mpeg"},
    {"ext": ".msg", "name": "application/vnd.ms-outlook"}, {"ext": ".ogg", "name": "audio/ogg"},
    {"ext": ".pdf", "name": "application/pdf"}, {"ext": ".png", "name": "image/png"},
    {"ext": ".pps", "name": "application/vnd.ms-powerpoint"}, {"ext": ".ppt", "name": "application/vnd.ms-powerpoint"},
    {"ext": ".prop", "name": "text/plain"}, {"ext": ".rar", "name": "application/x-rar-compressed"},
    {"ext": ".rc", "name": "text/plain"}, {"ext": ".rmvb", "name": "audio/x-pn-realaudio"},
    {"ext": ".rtf", "name": "application/rtf"}, {"ext": ".sh", "name": "text/plain"},
    {"ext": ".tar", "name": "application/x-tar"}, {"ext": ".tgz", "name": "application/x-compressed"},
    {"ext": ".txt", "name": "text/plain"}, {"ext": ".wav", "name": "audio/x-wav"},
    {"ext": ".wma", "name": "audio/x-ms-wma"}, {"ext": ".wmv", "name": "audio/x-ms-wmv"},
    {"ext": ".wps", "name": "application/vnd.ms-works"}, {"ext": ".xml", "name": "text/xml"},
    {"ext": ".xml", "name": "text/plain"}, {"ext": ".z", "name": "application/x-compress"},
    {"ext": ".zip", "name": "application/zip"}, {"ext": "", "name": "*/*"}
])";

struct MimeRow
{
    std::string ext;
    std::string name;
};

// The rows are parsed on the first call and kept until the program ends, so the returned reference
// stays valid. Their order is that of the table, on which getMimeType depends.
const std::vector<MimeRow>& mimeRows()
{
    static const std::vector<MimeRow> rows = [] {
        std::vector<MimeRow> read;
        // The table is an array at the top, which the wrapper reaches through a member.
        const auto wrapped = stage::makeRef<VxJson>();
        wrapped->loadContent(std::string(R"({"rows": )") + std::string(MimeTable) + "}");
        const VxJson::Value& list = wrapped->getValue("rows");
        for (std::size_t i = 0; i < VxJson::arraySize(list); ++i)
            read.push_back({VxJson::textAttribute(VxJson::objectAt(list, i), "ext", ""),
                            VxJson::textAttribute(VxJson::objectAt(list, i), "name", "")});
        return read;
    }();
    return rows;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    // A text that is empty or all blanks has no first character to keep; without this return,
    // substr would be called with npos and throw.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Without the mark, find gives npos and the whole text comes back. Like trimmed, this returns a
// view into the caller's text.
std::string_view before(std::string_view text, char mark)
{
    return text.substr(0, text.find(mark));
}

// Splitting at "\n" alone leaves the "\r" of a "\r\n" ending on its line. An empty line that holds
// just this "\r" is dropped by split as too short.
std::vector<std::string> headLines(const std::string& head)
{
    return split(head, "\n");
}

// How many bytes follow a lead byte of the given number of leading ones, for the forms of one to six bytes.
std::optional<std::size_t> sequenceLength(int leadingOnes)
{
    if (leadingOnes == 0)
        return 1;
    // A single leading one marks a continuation byte, which cannot begin a sequence, and seven or
    // eight (0xFE, 0xFF) belong to no form.
    if (leadingOnes >= 2 && leadingOnes <= 6)
        return static_cast<std::size_t>(leadingOnes);
    return std::nullopt;
}

}

// Each group of four bytes is read as one big-endian number and written as five base-85 digits.
// The bytes 00 00 00 01 give "00001", and FF FF FF FF gives "%nSc0". Empty input is a whole number
// of groups and yields an empty text, not a missing one.
std::optional<std::string> zmq_z85_encode(std::span<const std::uint8_t> data)
{
    if (data.size() % ByteGroup != 0)
        return std::nullopt;
    std::string text;
    text.reserve(data.size() / ByteGroup * Z85Group);
    for (std::size_t at = 0; at < data.size(); at += ByteGroup)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < ByteGroup; ++i)
            value = value << 8 | data[at + i];
        char group[Z85Group];
        // The remainder yields the lowest digit first, so the group is filled from its end. The
        // condition tests the unsigned index before lowering it, which lets the loop handle index
        // 0 and stop there.
        for (std::size_t i = Z85Group; i-- > 0; value /= Z85Base)
            group[i] = Z85Alphabet[value % Z85Base];
        text.append(group, Z85Group);
    }
    return text;
}

// The inverse of zmq_z85_encode. One bad group discards the whole result, including groups already
// decoded. "%nSc0" is the largest group accepted; "%nSc1" stands for 2^32 and is refused.
std::optional<std::vector<std::uint8_t>> zmq_z85_decode(std::string_view text)
{
    if (text.size() % Z85Group != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / Z85Group * ByteGroup);
    for (std::size_t at = 0; at < text.size(); at += Z85Group)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < Z85Group; ++i)
        {
            // The index found is the digit value itself, so a character outside the alphabet shows
            // up as npos.
            const std::size_t digit = Z85Alphabet.find(text[at + i]);
            if (digit == std::string_view::npos)
                return std::nullopt;
            value = value * Z85Base + digit;
        }
        // Five digits reach past 32 bits; such a group stands for no four bytes.
        if (value > UINT32_MAX)
            return std::nullopt;
        // The bytes leave with the highest first, matching the order in which the encoder shifted
        // them in.
        for (std::size_t i = ByteGroup; i-- > 0;)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

char ToHex(std::uint8_t x)
{
    // The mask keeps the index within the sixteen digits for any argument; higher bits are
    // ignored.
    return "0123456789ABCDEF"[x & 0x0F];
}

std::optional<std::uint8_t> FromHex(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

std::string UrlEncode(std::string_view s)
{
    std::string encoded;
    for (const char character : s)
    {
        // The unsigned byte splits into two halves from 0 to 15: 0xE9 gives 0xE and 0x9, hence
        // "%E9". A character of several UTF-8 bytes becomes one such escape for each byte.
        const auto byte = static_cast<std::uint8_t>(character);
        // The ranges are spelled out, so the result does not depend on the locale, and bytes above
        // 0x7F fall outside them whether char is signed or not.
        const bool alphanumeric = (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
                                  (character >= 'a' && character <= 'z');
        if (alphanumeric || character == '-' || character == '_' || character == '.' || character == '~')
            encoded += character;
        else if (character == ' ')
            encoded += '+';
        else
            encoded += {'%', ToHex(byte >> 4), ToHex(byte & 0x0F)};
    }
    return encoded;
}

std::string UrlDecode(std::string_view s)
{
    std::string decoded;
    for (std::size_t at = 0; at < s.size(); ++at)
    {
        // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
        // The second digit is looked at only if the first one is valid, which makes a set low
        // imply a set high.
        const auto high = at + 2 < s.size() ? FromHex(static_cast<std::uint8_t>(s[at + 1])) : std::nullopt;
        const auto low = high ? FromHex(static_cast<std::uint8_t>(s[at + 2])) : std::nullopt;
        if (s[at] == '+')
            decoded += ' ';
        else if (s[at] == '%' && low)
        {
            decoded += static_cast<char>(*high << 4 | *low);
            // Skips the two digits; the loop's own step passes the "%". Decoded output is not
            // scanned again, so "%2541" gives "%41" and not "A".
            at += 2;
        }
        else
            decoded += s[at];
    }
    return decoded;
}

// Takes the text by value because it appends a delimiter to it, so that the last piece ends at one
// like the others. The pieces are copies and do not refer to that local text.
std::vector<std::string> split(std::string text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    // With nothing to split at, the whole text is the one piece.
    const std::size_t step = std::max<std::size_t>(delimiter.size(), 1);
    text += delimiter;
    for (std::size_t at = 0; at < text.size();)
    {
        // An empty delimiter would be found at every position, so the end of the text is used
        // instead, and the step of at least 1 then ends the loop.
        const std::size_t found = delimiter.empty() ? text.size() : text.find(delimiter, at);
        // Reached when an appended delimiter overlaps one that the text half contains: "ab-" split
        // at "--" becomes "ab---", the piece "ab" is taken and a lone "-" is left over.
        if (found == std::string::npos)
            break;
        std::string_view piece = std::string_view(text).substr(at, found - at);
        // Trimming depends on the front: " ab " becomes "ab", while "ab " keeps its trailing
        // blank. A piece of nothing but blanks is left as it is.
        if (!piece.empty() && Blanks.find(piece.front()) != std::string_view::npos && !trimmed(piece).empty())
            piece = trimmed(piece);
        // The length is taken after trimming, so " a " is dropped as well.
        if (piece.size() >= 2)
            pieces.emplace_back(piece);
        at = found + step;
    }
    return pieces;
}

// The comparison is case-sensitive and covers only the start of the name. Later matches overwrite
// earlier ones, so in a head that holds several responses the last one counts. The blank after the
// colon stays in the value: "Content-Type: image/png" gives " image/png".
std::string getHeaderValue(const std::vector<std::string>& lines, std::string_view name)
{
    std::string value;
    for (const std::string& line : lines)
    {
        // A line without a colon is compared as a whole, because substr takes npos as "to the
        // end", and if it matches, the whole line is the value.
        const std::size_t colon = line.find(':');
        if (std::string_view(line).substr(0, colon).starts_with(name))
            value = colon == std::string::npos ? line : line.substr(colon + 1);
    }
    return value;
}

std::string getMimeType(std::string_view mime)
{
    // Header values arrive with the blank after the colon and perhaps a "\r", and a leading blank
    // would defeat the prefix test below.
    mime = trimmed(mime);
    const auto& rows = mimeRows();
    const auto row = std::ranges::find_if(rows, [mime](const MimeRow& entry) { return mime.starts_with(entry.name); });
    return row == rows.end() ? std::string() : row->ext;
}

std::string getFileExt(const std::string& head)
{
    const std::vector<std::string> lines = headLines(head);
    std::string ext;
    // A redirection takes precedence: once its address is present, the content type is not
    // consulted, even if the address has no dot.
    if (const std::string location = getHeaderValue(lines, "Location"); !location.empty())
    {
        // The extension runs from the last dot up to a "?": "/dir/pic.png?v=2" gives ".png".
        const std::size_t dot = location.rfind('.');
        ext = dot == std::string::npos ? "" : std::string(before(std::string_view(location).substr(dot), '?'));
    }
    else
        ext = getMimeType(before(getHeaderValue(lines, "Content-Type"), ';'));
    stage::log("fileext %s", ext);
    return ext;
}

std::string getFileName(const std::string& head)
{
    const std::string location = getHeaderValue(headLines(head), "Location");
    // Without a slash, npos + 1 wraps to 0 and the whole value is the name. The query is still
    // part of it in the log and is cut only from the result.
    const std::string name = location.substr(location.rfind('/') + 1);
    stage::log("file %s", name);
    return std::string(before(name, '?'));
}

int enc_get_utf8_size(std::uint8_t lead)
{
    // The count is not yet a length: an ASCII byte gives 0, a continuation byte 1 and 0xE2 gives
    // 3. sequenceLength turns it into one.
    return std::countl_one(lead);
}

std::size_t enc_utf8_to_unicode_one(std::span<const std::uint8_t> in, std::uint32_t& out)
{
    // Cleared first, so that each failing return below leaves 0 behind.
    out = 0;
    if (in.empty())
        return 0;
    const int ones = enc_get_utf8_size(in[0]);
    const auto length = sequenceLength(ones);
    // A sequence cut off by the end of the input counts as invalid; it is not reported as needing
    // more bytes.
    if (!length || *length > in.size())
        return 0;
    // The lead byte's payload lies below its leading ones and the zero after them.
    std::uint32_t code = *length == 1 ? in[0] : in[0] & (0x7F >> ones);
    // Each further byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x2 << 6 | 0x02 is
    // 0x82, and 0x82 << 6 | 0x2C is 0x20AC.
    for (std::size_t i = 1; i < *length; ++i)
    {
        // A continuation byte has 10 as its top two bits; anything else means that the sequence
        // broke off early.
        if ((in[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (in[i] & 0x3F);
    }
    out = code;
    return *length;
}

ConversionResult enc_utf8_to_unicode(std::span<const std::uint8_t> in, std::span<std::uint32_t> out, std::size_t& count)
{
    assert(!out.empty() && "*nMembOut >= 1");
    count = 0;
    for (std::size_t at = 0; at < in.size();)
    {
        // Tested only while input is left, so output that is filled exactly by the last character
        // still ends in ConversionDone.
        if (count == out.size())
            return OutputFull;
        const std::size_t used = enc_utf8_to_unicode_one(in.subspan(at), out[count]);
        // The count then covers the characters before the bad sequence, and those stay in the
        // output.
        if (used == 0)
            return ConversionFailed;
        at += used;
        ++count;
    }
    return ConversionDone;
}

ConversionResult enc_utf8_to_unicode_str(const std::uint8_t* in, std::span<std::uint32_t> out, std::size_t& count)
{
    assert(in && "pInput != NULL && Unic != NULL");
    // The 0 itself is not converted, and a sequence that it interrupts fails as cut off.
    return enc_utf8_to_unicode({in, std::strlen(reinterpret_cast<const char*>(in))}, out, count);
}

std::size_t enc_unicode_to_utf8_one(std::uint32_t cp, std::span<std::uint8_t> out)
{
    // Room for the longest form is required even when the value needs a single byte.
    assert(out.size() >= 6 && "outSize >= 6");
    if (cp <= 0x7F)
    {
        out[0] = static_cast<std::uint8_t>(cp);
        return 1;
    }
    // The largest value that each longer form holds, from two bytes up.
    static constexpr std::uint32_t Largest[] = {0x7FF, 0xFFFF, 0x1FFFFF, 0x3FFFFFF, 0x7FFFFFFF};
    for (std::size_t length = 2; length <= 6; ++length)
    {
        if (cp > Largest[length - 2])
            continue;
        // The low six bits go into the last byte first, and the shift leaves the lead's share in
        // cp. For 0x20AC with length 3 this writes AC, then 82, and leaves 0x2.
        for (std::size_t i = length - 1; i > 0; --i, cp >>= 6)
            out[i] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
        // The low byte of the shifted mask has as many leading ones as the sequence has bytes,
        // then a zero: 0xFF00 >> 3 is 0x1FE0, so the lead becomes 0xE0 | 0x2 = 0xE2.
        out[0] = static_cast<std::uint8_t>((0xFF00 >> length) | cp);
        return length;
    }
    return 0;
}

ConversionResult enc_unicode_to_utf8(std::span<const std::uint32_t> in, std::span<std::uint8_t> out, std::size_t& size)
{
    assert(out.size() >= 6 && "*nMembOut >= 6");
    size = 0;
    for (const std::uint32_t cp : in)
    {
        // Six bytes are demanded whatever the next value needs, so output can count as full early:
        // of four ASCII characters, a buffer of 8 takes three and then has 5 bytes left.
        if (out.size() - size < 6)
            return OutputFull;
        const std::size_t written = enc_unicode_to_utf8_one(cp, out.subspan(size));
        if (written == 0)
            return ConversionFailed;
        size += written;
    }
    return ConversionDone;
}

ConversionResult enc_unicode_to_utf8_str(const std::uint32_t* in, std::span<std::uint8_t> out, std::size_t& size)
{
    assert(in && "pInput != NULL && pOutput != NULL");
    std::size_t length = 0;
    // The input must end with a 0, as nothing else stops this loop.
    while (in[length] != 0)
        ++length;
    return enc_unicode_to_utf8({in, length}, out, size);
}

}
