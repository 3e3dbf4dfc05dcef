#include "VxLib/VxJsonRequest.h"

namespace
{

constexpr int StatusOk = 200;

/// Whether a text that parsed as JSON holds an object, as every answer of the web services does.
bool isObject(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}

VxJsonRequest::VxJsonRequest()
{
    addRequestHeader("Content-Type", "application/json; charset=utf-8");
}

void VxJsonRequest::didRequestSuccess(char* body)
{
    if (statusCode() != StatusOk)
        return didRequestFailed(statusCode());
    const auto json = stage::makeRef<VxJson>();
    if (!json->loadContent(body) || !isObject(body))
        return didRequestFailed(NotJson);
    didRequestJsonSuccess(json);
}
