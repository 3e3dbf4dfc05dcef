// A GET on the web services: named parameters in name order after the base address, and the answer's body as text.
// The request belongs to its HTTP method once started, which deletes it after the last event.
#pragma once

#include "VxLib/IVxMethodDelegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class VxStringRequest : public IVxMethodDelegate
{
public:
    /// Encoded values take at most this many characters, with room for a closing zero.
    static constexpr int ValueCapacity = 1024;

    // The first value given for a name stays; a null name is ignored.
    void addParam(const char* name, int value);
    void addParam(const char* name, long long value);
    void addParam(const char* name, float value);
    void addParam(const char* name, const char* value);
    void addRequestHeader(const char* name, const char* value);
    void setBaseUrl(const char* url);

    /// The address that startRequest asks for.
    std::string requestUrl() const;
    virtual void startRequest();
    virtual void didRequestSuccess(char* body) = 0;
    virtual void didRequestFailed(int code) = 0;

    void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) override;
    void didReceiveData(VxHttpMethod* method, unsigned char* bytes, unsigned int count) override;
    void didFinishLoading(VxHttpMethod* method) override;
    void didFailWithError(VxHttpMethod* method, eHttpError error) override;

protected:
    int statusCode() const { return m_nStatusCode; }

private:
    void addPlainParam(const char* name, std::string value);

    int m_nStatusCode = 0;
    std::string m_body;
    std::string m_strBaseUrl;
    std::map<std::string, std::string, std::less<>> m_mapParams;
    std::map<std::string, std::string, std::less<>> m_mapHeaders;
};
