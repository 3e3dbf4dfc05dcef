/*
 * Carries one request between two threads. The worker feeds head and body in through the static
 * callbacks and queues step numbers, which the main thread turns into delegate calls. The head is
 * gathered as text and parsed when its event is played back. Body bytes skip the queue and go to
 * the delegate on the worker, so the first chunk waits until the delegate has heard the head. The
 * client's lock guards the event list and the flag that ends this wait. Headers and body have to
 * be set before executeMethod().
 */
#include "VxLib/VxHttpMethod.h"

#include "VxLib/VxHttpClient.h"
#include "VxLib/VxHttpURLResponse.h"

#include <stage/Log.h>

VxHttpMethod::VxHttpMethod(eMethodType type, const char* url) : m_url(url), m_eMethodType(type)
{
    // The default port is left out; port 8080 gives "name:8080". As these headers are there first,
    // only setRequestHeader() can change them later.
    if (const std::string& host = m_url.getHost(); !host.empty() && host.size() <= LongestHost)
        addRequestHeader("Host",
                         m_url.getPort() == VxURL::DefaultPort ? host : stage::format("%s:%d", host, m_url.getPort()));
    addRequestHeader("Cache-Control", "no-cache");
    addRequestHeader("Connection", "Keep-Alive");
}

VxHttpMethod::~VxHttpMethod() = default;

stage::Ref<VxHttpMethod> VxHttpMethod::createGetMethod(const char* url)
{
    return stage::makeRef<VxHttpMethod>(METHOD_GET, url);
}

stage::Ref<VxHttpMethod> VxHttpMethod::createPostMethod(const char* url)
{
    return stage::makeRef<VxHttpMethod>(METHOD_POST, url);
}

void VxHttpMethod::addRequestHeader(std::string_view name, std::string_view value)
{
    m_mapHeaders.try_emplace(std::string(name), value);
}

void VxHttpMethod::addRequestHeader(const char* name, const char* value)
{
    if (name && value)
        addRequestHeader(std::string_view(name), std::string_view(value));
}

void VxHttpMethod::setRequestHeader(std::string_view name, std::string_view value)
{
    m_mapHeaders.insert_or_assign(std::string(name), std::string(value));
}

const char* VxHttpMethod::valueRequestHeader(std::string_view name) const
{
    // Names are compared with their case, so "range" does not find "Range". The pointer holds only
    // until that header is changed.
    const auto header = m_mapHeaders.find(name);
    return header == m_mapHeaders.end() ? nullptr : header->second.c_str();
}

void VxHttpMethod::setHttpBody(const unsigned char* bytes, unsigned int length)
{
    // A null pointer empties the body, whatever the length says.
    m_body.assign(bytes, bytes + (bytes ? length : 0));
}

void VxHttpMethod::executeMethod(IVxMethodDelegate* delegate)
{
    if (!delegate)
        return;
    m_pDelegate = delegate;
    m_delegateHold = dynamic_cast<const stage::Object*>(delegate);
    if (!m_delegateHold)
        m_ownedDelegate.reset(delegate);
    // Comes last, since the worker may take the method up at once and reads the delegate without
    // the lock.
    VxHttpClient::getInstance()->executeMethod(this);
}

void VxHttpMethod::setProxy(const char* host, unsigned int port)
{
    if (!host)
        return;
    m_bProxy = true;
    m_strProxyHost = host;
    m_nProxyPort = port;
    addRequestHeader("Proxy-Connection", "keep-alive");
}

void VxHttpMethod::pushHttpEventStep(int step)
{
    VxHttpClient::lockMainThread();
    m_events.push_back(step);
    VxHttpClient::unlockMainThread();
}

void VxHttpMethod::processInMainThread(bool& finished)
{
    // Without a delegate the events stay queued and `finished` is left as it was.
    if (m_events.empty() || !m_pDelegate)
        return;
    // The list is emptied before the calls, so an event queued during one of them waits for the
    // next frame and does not disturb this loop. The lock is held throughout, so a slow delegate
    // holds up the worker's next event.
    for (const int step : std::exchange(m_events, {}))
        switch (step)
        {
        case HTTP_STEP_WILL_SEND: m_pDelegate->willSendData(this); break;
        case HTTP_STEP_DID_SEND: m_pDelegate->didSendData(this); break;
        case HTTP_STEP_RESPONSE: {
            // Lives only for this call; the delegate has to copy what it wants to keep.
            VxHttpURLResponse response(m_strHead);
            m_pDelegate->didReceiveResponse(this, &response);
            // Set after the delegate has returned, so that the worker wakes to one that is ready
            // for the body.
            m_bHeadDelivered = true;
            VxHttpClient::condition()->signal();
            break;
        }
        case HTTP_STEP_FINISHED:
            m_pDelegate->didFinishLoading(this);
            finished = true;
            break;
        case HTTP_STEP_FAILED:
            m_pDelegate->didFailWithError(this, m_eError);
            finished = true;
            break;
        default: m_pDelegate->didOtherEvent(this, step);
        }
}

std::size_t VxHttpMethod::readHttpDataStatic(char* bytes, std::size_t size, std::size_t count, void* method)
{
    // Taking less than the whole chunk ends the transfer.
    return static_cast<VxHttpMethod*>(method)->readHttpData(reinterpret_cast<unsigned char*>(bytes),
                                                            static_cast<unsigned int>(size * count))
               ? size * count
               : 0;
}

std::size_t VxHttpMethod::readHttpHeaderStatic(char* bytes, std::size_t size, std::size_t count, void* method)
{
    static_cast<VxHttpMethod*>(method)->readHttpHeader(bytes, size * count);
    return size * count;
}

void VxHttpMethod::readHttpHeader(const char* bytes, std::size_t count)
{
    m_nOperateStep = HTTP_STEP_RESPONSE;
    m_strHead.append(bytes, count);
}

bool VxHttpMethod::readHttpData(unsigned char* bytes, unsigned int count)
{
    m_nOperateStep = HTTP_STEP_RESPONSE;
    if (!m_pDelegate)
        return true;
    if (!m_bHeadQueued)
    {
        m_bHeadQueued = true;
        VxHttpClient::lockMainThread();
        m_events.push_back(HTTP_STEP_RESPONSE);
        // The delegate prepares for the body while it hears of the head; the body waits for that.
        while (!m_bHeadDelivered && !VxHttpClient::isStopping())
            VxHttpClient::condition()->wait();
        // Read while the lock is still held. If the client stopped first, this is false, the
        // callback reports 0 bytes taken and libcurl ends the transfer.
        const bool delivered = m_bHeadDelivered;
        VxHttpClient::unlockMainThread();
        if (!delivered)
            return false;
    }
    // Called without the lock, so the main thread can go on with its frames while the delegate
    // handles the bytes.
    m_pDelegate->didReceiveData(this, bytes, count);
    return true;
}
