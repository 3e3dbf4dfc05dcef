// Opens, points and closes the Java layer's embedded web view, for the UI module, which keeps at most one.
#pragma once

#include <stage/Object.h>

#include <string>

class QHWebView : public stage::Object
{
public:
    bool init() { return true; }
    /// Shows the page in this rectangle of the screen, the numbers cut to whole ones.
    void showWebView(const std::string& url, float x, float y, float width, float height);
    void updateURL(const std::string& url);
    void removeWebView();
};
