// Base of every request to the game's web services: the base address from the start-up values, the loading mask
// while it runs, the answer's envelope ("errorNo", "errorMsg", "data"), and the dispatch of "data" to the concrete
// request by the tag of the operation in flight. A request belongs to its HTTP method once started.
#pragma once

#include "Platform/DelegateHold.h"
#include "VxLib/VxJsonRequest.h"

#include <string>
#include <string_view>

class DefaultRequest : public VxJsonRequest
{
public:
    DefaultRequest();

    void setShowLoading(bool show, bool centred);
    void setShowDialog(bool show) { m_bShowDialog = show; }
    void setTag(const char* tag);
    bool isCurTag(const char* name) const { return name && m_strTag == name; }
    void setCode(int code) { m_nCode = code; }

    void startRequest() override;
    void didRequestJsonSuccess(VxJson* json) override;
    void didRequestFailed(int code) override;
    /// Reads the answer's "data" for the operation named by the tag; a missing "data" is a null value.
    virtual void parseJson(const VxJson::Value& data) = 0;

    /// The digest that signs a request: MD5 of the values one after another, in 32 lower-case hexadecimal digits.
    static std::string sign(std::initializer_list<std::string_view> values);

protected:
    void hideLoading() const;

private:
    std::string m_strTag;
    bool m_bShowLoading = true;
    bool m_bLoadingCentred = false;
    bool m_bShowDialog = false;
    int m_nCode = 0;
};
