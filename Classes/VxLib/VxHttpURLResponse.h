// The head of an HTTP answer: the status of its last status line and its fields by lower-case name. After a redirect
// the head holds every answer's head in turn, and the last one's values win.
#pragma once

#include <map>
#include <string>
#include <string_view>

class VxHttpURLResponse
{
public:
    using Fields = std::map<std::string, std::string, std::less<>>;

    VxHttpURLResponse() = default;
    explicit VxHttpURLResponse(std::string_view head) { setResponseHead(head); }

    void setResponseHead(std::string_view head);

    int getStatusCode() const { return m_nStatusCode; }
    const std::string& getStatusCodeDesc() const { return m_strStatusText; }
    const Fields& getAllHeaderFields() const { return m_mapFields; }
    /// The value of a field by its lower-case name, or null.
    const char* valueForHeader(std::string_view name) const;

private:
    /// Reads the status line at `at` and gives where its fields begin.
    std::size_t parseStatusLine(std::string_view head, std::size_t at);

    int m_nStatusCode = 0;
    std::string m_strStatusText;
    Fields m_mapFields;
};
