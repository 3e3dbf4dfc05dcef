// An address split into host, port, path and parameters, and the encodings that web requests need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class VxURL
{
public:
    static constexpr std::uint16_t NoPort = 65535;
    static constexpr std::uint16_t DefaultPort = 80;

    VxURL() = default;
    explicit VxURL(const char* url) : VxURL(std::string(url ? url : "")) {}
    explicit VxURL(std::string url);

    bool operator==(const VxURL& other) const { return m_strUrl == other.m_strUrl; }

    void setUrl(std::string url);
    const std::string& getUrl() const { return m_strUrl; }
    const std::string& getHost() const { return m_strHost; }
    const std::string& getPath() const { return m_strPath; }
    const std::string& getParam() const { return m_strParam; }
    std::uint16_t getPort() const { return m_nPort; }

    /// Letters, digits, "-", "." and "_" stay, a blank becomes "+", any other byte "%XX". Stops before the first
    /// byte whose encoding would not fit in `capacity` characters with the closing zero; gives the characters written.
    static int urlEncode(const char* text, int length, char* out, int capacity);
    /// The same, into a string that holds at most `capacity` - 1 characters.
    static std::string urlEncode(std::string_view text, int capacity = 1024);
    /// Undoes urlEncode in place; gives the new length.
    static int urldecode(char* text, int length);
    static void base64encode(const char* text, std::string& out);

private:
    void parse();

    std::string m_strUrl;
    std::string m_strPath;
    std::string m_strHost;
    std::string m_strParam;
    std::uint16_t m_nPort = NoPort;
};
