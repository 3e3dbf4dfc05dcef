#include "VxLib/VxURL.h"

#include <array>
#include <charconv>
#include <cstring>

namespace
{

bool staysPlain(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '.' || byte == '_';
}

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

}

VxURL::VxURL(std::string url) : m_strUrl(std::move(url))
{
    parse();
}

void VxURL::setUrl(std::string url)
{
    if (url == m_strUrl)
        return;
    m_strUrl = std::move(url);
    parse();
}

void VxURL::parse()
{
    m_strHost.clear();
    m_strPath.clear();
    m_strParam.clear();
    m_nPort = NoPort;
    if (m_strUrl.empty())
        return;

    const std::string_view url = m_strUrl;
    std::size_t hostStart = 0;
    for (const std::string_view scheme : {"http://", "https://"})
        if (url.starts_with(scheme))
            hostStart = scheme.size();

    const std::size_t pathStart = std::min(url.find('/', hostStart), url.size());
    const std::size_t colon = url.find(':', hostStart);
    if (colon < pathStart)
    {
        unsigned port = 0;
        std::from_chars(url.data() + colon + 1, url.data() + pathStart, port);
        m_nPort = static_cast<std::uint16_t>(port);
    }
    else
        m_nPort = DefaultPort;
    m_strHost = url.substr(hostStart, std::min(colon, pathStart) - hostStart);

    const std::size_t question = std::min(url.find('?', pathStart), url.size());
    if (question < url.size())
        m_strParam = url.substr(question + 1);
    m_strPath = url.substr(pathStart, question - pathStart);
    if (m_strPath.empty())
        m_strPath = "/";
}

int VxURL::urlEncode(const char* text, int length, char* out, int capacity)
{
    if (!out || capacity < 1)
        return 0;
    static constexpr char Digits[] = "0123456789ABCDEF";
    int written = 0;
    for (int i = 0; text && i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int width = staysPlain(byte) || byte == ' ' ? 1 : 3;
        if (written + width + 1 > capacity)
            break;
        if (byte == ' ')
            out[written] = '+';
        else if (width == 1)
            out[written] = static_cast<char>(byte);
        else
        {
            out[written] = '%';
            out[written + 1] = Digits[byte >> 4];
            out[written + 2] = Digits[byte & 0xF];
        }
        written += width;
    }
    out[written] = '\0';
    return written;
}

std::string VxURL::urlEncode(std::string_view text, int capacity)
{
    std::string out(static_cast<std::size_t>(std::max(capacity, 1)), '\0');
    out.resize(static_cast<std::size_t>(
        urlEncode(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()))));
    return out;
}

int VxURL::urldecode(char* text, int length)
{
    int written = 0;
    for (int i = 0; i < length; ++i)
    {
        if (text[i] == '+')
            text[written++] = ' ';
        else if (text[i] == '%' && i + 2 < length && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0)
        {
            text[written++] = static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        }
        else
            text[written++] = text[i];
    }
    if (written < length)
        text[written] = '\0';
    return written;
}

void VxURL::base64encode(const char* text, std::string& out)
{
    if (!text || !*text)
        return;
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string_view input = text;
    out.clear();
    for (std::size_t i = 0; i < input.size(); i += 3)
    {
        const std::size_t left = std::min<std::size_t>(3, input.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < left ? static_cast<unsigned char>(input[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= left ? Alphabet[group >> (18 - 6 * k) & 0x3F] : '=';
    }
}
