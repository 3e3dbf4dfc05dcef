/*
 * Checks the text handling beneath the web client: splitting addresses, encoding and decoding, and
 * reading response heads. The cases need no network, as the inputs are literals and the results
 * are compared directly.
 */
#include "VxLib/VxURL.h"
#include "VxLib/VxHttpURLResponse.h"

#include <gmock/gmock.h>

namespace
{

TEST(VxURL, SplitsHostPortPathAndParameters)
{
    struct Case
    {
        const char* url;
        const char* host;
        std::uint16_t port;
        const char* path;
        const char* param;
    };
    // Covers what an address may leave out: the scheme, the port (then 80) and the path (then
    // "/"). The colon in "time=12:30" belongs to the parameters and must not be read as the start
    // of a port.
    for (const Case& c : {
             Case{"https://web.example/a/b.php?x=1&y=2", "web.example", 80, "/a/b.php", "x=1&y=2"},
             Case{"http://web.example", "web.example", 80, "/", ""},
             Case{"http://127.0.0.1:8080/api", "127.0.0.1", 8080, "/api", ""},
             Case{"http://web.example/q?time=12:30", "web.example", 80, "/q", "time=12:30"},
             Case{"web.example/index", "web.example", 80, "/index", ""},
         })
    {
        const VxURL url(c.url);
        EXPECT_EQ(url.getHost(), c.host) << c.url;
        EXPECT_EQ(url.getPort(), c.port) << c.url;
        EXPECT_EQ(url.getPath(), c.path) << c.url;
        EXPECT_EQ(url.getParam(), c.param) << c.url;
    }
    // A null address is accepted and leaves a port value that marks it as having none.
    EXPECT_EQ(VxURL(nullptr).getPort(), VxURL::NoPort);
    EXPECT_EQ(VxURL(nullptr).getHost(), "");
}

TEST(VxURL, EncodesAndDecodesWithinTheCapacity)
{
    EXPECT_EQ(VxURL::urlEncode("a b&c~-._Z9"), "a+b%26c%7E-._Z9");
    // Encoding works byte by byte, so a character of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(VxURL::urlEncode("\xC3\xA9"), "%C3%A9");

    char out[5];
    // "ab" fits, "%26" would pass the capacity together with the zero.
    EXPECT_EQ(VxURL::urlEncode("ab&c", 4, out, sizeof out), 2);
    EXPECT_STREQ(out, "ab");

    // Decoded in place, 12 characters become 8, and the returned length marks the new end. Hex
    // digits may be lower case, and "%zz", which is no escape, stays as it is.
    char text[] = "a+b%26%7e%zz";
    const int length = VxURL::urldecode(text, sizeof text - 1);
    EXPECT_EQ(std::string(text, length), "a b&~%zz");

    std::string base64;
    VxURL::base64encode("poker", base64);
    EXPECT_EQ(base64, "cG9rZXI=");
    VxURL::base64encode("", base64);
    EXPECT_EQ(base64, "cG9rZXI=");
}

TEST(VxHttpURLResponse, ReadsTheStatusLineAndFields)
{
    const VxHttpURLResponse notFound("HTTP/1.1   404 Not Found\r\nContent-Length: 12\r\nX-Odd:   spaced  \r\n\r\n");
    EXPECT_EQ(notFound.getStatusCode(), 404);
    EXPECT_EQ(notFound.getStatusCodeDesc(), "Not Found");
    EXPECT_STREQ(notFound.valueForHeader("content-length"), "12");
    EXPECT_STREQ(notFound.valueForHeader("x-odd"), "spaced  ");
    // Field names are stored in lower case and looked up exactly as given, so callers must ask in
    // lower case. Values lose their leading spaces but keep the trailing ones.
    EXPECT_EQ(notFound.valueForHeader("Content-Length"), nullptr);

    EXPECT_EQ(VxHttpURLResponse("").getStatusCode(), 0);
    const VxHttpURLResponse carryOn("HTTP/1.1 100 Continue\r\nX-A: 1\r\n\r\n");
    EXPECT_EQ(carryOn.getStatusCode(), 100);
    // An interim 100 head sets the status, but its fields are dropped.
    EXPECT_TRUE(carryOn.getAllHeaderFields().empty());
}

TEST(VxHttpURLResponse, TheLastHeadOfARedirectWins)
{
    const VxHttpURLResponse response(
        "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Type: text/html\r\n\r\n"
        "HTTP/1.1 200 OK\r\nCONTENT-TYPE: image/png\r\nContent-Range: bytes 0-9/10\r\n\r\n");
    EXPECT_EQ(response.getStatusCode(), 200);
    EXPECT_EQ(response.getStatusCodeDesc(), "OK");
    EXPECT_STREQ(response.valueForHeader("content-type"), "image/png");
    // The heads are read in order into one set of fields: the second content type replaces the
    // first, while the location, named only by the redirect, remains.
    EXPECT_STREQ(response.valueForHeader("location"), "/b");
    EXPECT_STREQ(response.valueForHeader("content-range"), "bytes 0-9/10");
}

}
