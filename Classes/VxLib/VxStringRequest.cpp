#include "VxLib/VxStringRequest.h"

#include "VxLib/VxHttpMethod.h"
#include "VxLib/VxHttpURLResponse.h"

#include <stage/Log.h>

void VxStringRequest::addParam(const char* name, int value)
{
    addPlainParam(name, stage::format("%d", value));
}

void VxStringRequest::addParam(const char* name, long long value)
{
    addPlainParam(name, stage::format("%lld", value));
}

void VxStringRequest::addParam(const char* name, float value)
{
    addPlainParam(name, stage::format("%f", value));
}

void VxStringRequest::addParam(const char* name, const char* value)
{
    addPlainParam(name, VxURL::urlEncode(value ? value : "", ValueCapacity));
}

void VxStringRequest::addPlainParam(const char* name, std::string value)
{
    if (name)
        m_mapParams.try_emplace(name, std::move(value));
}

void VxStringRequest::addRequestHeader(const char* name, const char* value)
{
    if (name && value)
        m_mapHeaders.try_emplace(name, value);
}

void VxStringRequest::setBaseUrl(const char* url)
{
    if (url)
        m_strBaseUrl = url;
}

std::string VxStringRequest::requestUrl() const
{
    std::string url = m_strBaseUrl;
    if (url.find('?') == std::string::npos)
        url += '?';
    const char* separator = "";
    for (const auto& [name, value] : m_mapParams)
        url.append(std::exchange(separator, "&")).append(name).append("=").append(value);
    return url;
}

void VxStringRequest::startRequest()
{
    const auto method = stage::makeRef<VxHttpMethod>(METHOD_GET, requestUrl().c_str());
    for (const auto& [name, value] : m_mapHeaders)
        method->addRequestHeader(name, value);
    method->executeMethod(this);
}

void VxStringRequest::didReceiveResponse(VxHttpMethod*, VxHttpURLResponse* response)
{
    m_nStatusCode = response->getStatusCode();
}

void VxStringRequest::didReceiveData(VxHttpMethod*, unsigned char* bytes, unsigned int count)
{
    m_body.append(reinterpret_cast<const char*>(bytes), count);
}

void VxStringRequest::didFinishLoading(VxHttpMethod*)
{
    std::string body = std::exchange(m_body, {});
    didRequestSuccess(body.data());
}

void VxStringRequest::didFailWithError(VxHttpMethod*, eHttpError error)
{
    stage::log("VxStringRequest error %d", int{error});
    didRequestFailed(error);
}
