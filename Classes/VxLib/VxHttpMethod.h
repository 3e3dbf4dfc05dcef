// One request of the HTTP client: an address, headers, an optional body and the delegate that hears how it went. The
// worker queues its events and the main thread plays them back every frame.
#pragma once

#include "VxLib/IVxMethodDelegate.h"
#include "VxLib/VxURL.h"

#include <stage/Object.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum eMethodType
{
    METHOD_GET = 0,
    METHOD_POST = 1,
};

/// The events of a method, as the worker queues them.
enum eHttpEventStep
{
    HTTP_STEP_WILL_SEND = 0,
    HTTP_STEP_DID_SEND = 1,
    HTTP_STEP_RESPONSE = 2,
    HTTP_STEP_FINISHED = 4,
    HTTP_STEP_FAILED = 5,
};

class VxHttpMethod : public stage::Object
{
public:
    using Headers = std::map<std::string, std::string, std::less<>>;

    static constexpr std::int32_t DefaultTimeout = 10;
    /// A Host header is sent only for names up to this long.
    static constexpr std::size_t LongestHost = 119;

    VxHttpMethod(eMethodType type, const char* url);
    ~VxHttpMethod() override;

    static stage::Ref<VxHttpMethod> createGetMethod(const char* url);
    static stage::Ref<VxHttpMethod> createPostMethod(const char* url);

    /// A name that is there already keeps its value.
    void addRequestHeader(std::string_view name, std::string_view value);
    void addRequestHeader(const char* name, const char* value);
    void setRequestHeader(std::string_view name, std::string_view value);
    const char* valueRequestHeader(std::string_view name) const;
    const Headers& getMapHeader() const { return m_mapHeaders; }

    void setHttpBody(const unsigned char* bytes, unsigned int length);
    const unsigned char* httpBody() const { return m_body.data(); }
    unsigned int bodyLength() const { return static_cast<unsigned int>(m_body.size()); }

    /// Submits the method with this delegate, which is held while the method lives: a counted one by a reference,
    /// any other one is owned and deleted with the method. A null delegate submits nothing.
    void executeMethod(IVxMethodDelegate* delegate);

    const VxURL& getUrl() const { return m_url; }
    void setUrl(std::string url) { m_url.setUrl(std::move(url)); }
    IVxMethodDelegate* getDelegate() const { return m_pDelegate; }
    void setConnectTime(std::int32_t seconds) { m_nConnectTime = seconds; }
    std::int32_t getConectTime() const { return m_nConnectTime; }
    /// How long a transfer may go without receiving anything before it fails with a time-out.
    void setReceiveTime(std::int32_t seconds) { m_nReceiveTime = seconds; }
    std::int32_t getRecevieTime() const { return m_nReceiveTime; }
    eMethodType getMethodType() const { return m_eMethodType; }
    bool isCancel() const { return m_bCancel; }
    int getOperateStep() const { return m_nOperateStep; }
    void setProxy(const char* host, unsigned int port);

    /// Any thread.
    void pushHttpEventStep(int step);
    void setHttpError(eHttpError error) { m_eError = error; }

    /// Main thread, under the client's lock: delivers what was queued; sets `finished` after the last event.
    void processInMainThread(bool& finished);

    static std::size_t readHttpDataStatic(char* bytes, std::size_t size, std::size_t count, void* method);
    static std::size_t readHttpHeaderStatic(char* bytes, std::size_t size, std::size_t count, void* method);

private:
    /// False when the client is going away and the transfer is to end.
    bool readHttpData(unsigned char* bytes, unsigned int count);
    void readHttpHeader(const char* bytes, std::size_t count);

    VxURL m_url;
    bool m_bHeadQueued = false;
    std::string m_strHead;
    int m_nOperateStep = 0;
    eMethodType m_eMethodType;
    Headers m_mapHeaders;
    IVxMethodDelegate* m_pDelegate = nullptr;
    stage::Ref<const stage::Object> m_delegateHold;
    std::unique_ptr<IVxMethodDelegate> m_ownedDelegate;
    std::vector<unsigned char> m_body;
    std::int32_t m_nConnectTime = DefaultTimeout;
    std::int32_t m_nReceiveTime = DefaultTimeout;
    bool m_bProxy = false;
    std::string m_strProxyHost;
    unsigned int m_nProxyPort = 0;
    bool m_bCancel = false;
    eHttpError m_eError = HTTP_ERROR_NONE;
    // Both guarded by the client's lock.
    std::vector<int> m_events;
    bool m_bHeadDelivered = false;
};
