#include "VxLib/VxHttpURLResponse.h"

#include <algorithm>
#include <charconv>

namespace
{

constexpr std::size_t StatusDigits = 31;
constexpr std::string_view LineEnd = "\r\n";

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

}

void VxHttpURLResponse::setResponseHead(std::string_view head)
{
    m_nStatusCode = 0;
    m_strStatusText.clear();
    m_mapFields.clear();

    std::size_t at = parseStatusLine(head, 0);
    if (m_nStatusCode == 0 || m_nStatusCode == 100)
        return;
    while (at < head.size())
    {
        if (head.substr(at).starts_with(LineEnd))
        {
            // An empty line ends a head; what follows is the head of the next answer, after a redirect.
            at += LineEnd.size();
            if (at < head.size())
                at = parseStatusLine(head, at);
            continue;
        }
        const std::size_t end = head.find(LineEnd, at);
        if (end == std::string_view::npos)
            return;
        const std::string_view line = head.substr(at, end - at);
        at = end + LineEnd.size();
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        m_mapFields[lowerCase(line.substr(0, colon))] =
            value == std::string_view::npos ? std::string() : std::string(line.substr(value));
    }
}

std::size_t VxHttpURLResponse::parseStatusLine(std::string_view head, std::size_t at)
{
    const std::size_t feed = std::min(head.find('\n', at), head.size());
    std::string_view line = head.substr(at, feed - at);
    if (const std::size_t carriage = line.find('\r'); carriage != std::string_view::npos)
        line = line.substr(0, carriage);

    const std::size_t codeStart = line.find_first_not_of(' ', std::min(line.find(' '), line.size()));
    m_nStatusCode = 0;
    m_strStatusText.clear();
    if (codeStart != std::string_view::npos)
    {
        const std::size_t codeEnd = std::min(line.find(' ', codeStart), line.size());
        const std::string_view code = line.substr(codeStart, std::min(codeEnd - codeStart, StatusDigits));
        std::from_chars(code.data(), code.data() + code.size(), m_nStatusCode);
        if (const std::size_t text = line.find_first_not_of(' ', codeEnd); text != std::string_view::npos)
            m_strStatusText = line.substr(text);
    }
    return std::min(feed + 1, head.size());
}

const char* VxHttpURLResponse::valueForHeader(std::string_view name) const
{
    const auto field = m_mapFields.find(name);
    return field == m_mapFields.end() ? nullptr : field->second.c_str();
}
