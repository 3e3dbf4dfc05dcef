/*
 * Does the work that the web requests share: it starts the request, raises and lowers the loading
 * mask, and opens the answer's envelope. An "errorNo" of zero passes "data" on to the derived
 * parseJson, and any other value goes to didRequestFailed.
 */
#include "Platform/DefaultRequest.h"

#include "Core/MD5.h"
#include "Platform/DeviceProxy.h"
#include "Platform/PlatformUI.h"

#include <stage/Log.h>

#include <charconv>
#include <limits>

namespace
{

// Stands for "no number here" as the fallback of intValue, so this one value cannot be told from a
// missing number.
constexpr std::int32_t NotANumber = std::numeric_limits<std::int32_t>::min();

/// "errorNo": absent or null is 0, a number or a text of digits is that number, anything else is not JSON we know.
int errorNumber(const VxJson::Value& value)
{
    if (VxJson::isNull(value))
        return 0;
    if (const std::int32_t number = VxJson::intValue(value, NotANumber); number != NotANumber)
        return number;
    const std::string text = VxJson::textValue(value, "");
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The text must be used up to its end: "12" gives 12, while "12x", an empty text or a number
    // too large for an int gives NotJson.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? number : VxJsonRequest::NotJson;
}

}

DefaultRequest::DefaultRequest()
{
    // The address is read only here, so the start-up values must have arrived before a request is
    // made.
    setBaseUrl(CDeviceProxy::instance()->getWebBaseUrl().c_str());
}

void DefaultRequest::setShowLoading(bool show, bool centred)
{
    m_bShowLoading = show;
    m_bLoadingCentred = centred;
}

void DefaultRequest::setTag(const char* tag)
{
    // A null tag keeps the earlier one; a std::string must not be assigned from a null pointer.
    if (tag)
        m_strTag = tag;
}

void DefaultRequest::hideLoading() const
{
    if (m_bShowLoading)
        IPlatformUI::get()->HideLoading();
}

void DefaultRequest::startRequest()
{
    // Read before the start: the request may end, and be deleted, before this returns.
    const bool show = m_bShowLoading;
    const auto spinner = m_bLoadingCentred ? IPlatformUI::Spinner::Centre : IPlatformUI::Spinner::Corner;
    VxJsonRequest::startRequest();
    if (show)
        IPlatformUI::get()->ShowLoading(spinner);
}

void DefaultRequest::didRequestJsonSuccess(VxJson* json)
{
    hideLoading();
    if (const int error = errorNumber(json->getValue("errorNo")); error != 0)
    {
        const std::string message = VxJson::textValue(json->getValue("errorMsg"), "");
        hideLoading();
        if (m_bShowDialog)
            IPlatformUI::get()->showMessage("", message);
        // An error inside a delivered answer ends on the same path as a failed transfer, so a
        // derived class can handle both in one override.
        return didRequestFailed(error);
    }
    parseJson(json->getValue("data"));
}

void DefaultRequest::didRequestFailed(int code)
{
    hideLoading();
    if (m_bShowDialog)
        IPlatformUI::get()->showMessage("", stage::format("Http error : %d", code));
}

std::string DefaultRequest::sign(std::initializer_list<std::string_view> values)
{
    std::string text;
    // Joined in the given order with nothing between them: "12" and "ab" are hashed as "12ab", so
    // another order gives another digest.
    for (const std::string_view value : values)
        text += value;
    return CMD5Encrypt::EncryptData(text);
}
