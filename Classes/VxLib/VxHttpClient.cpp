#include "VxLib/VxHttpClient.h"

#include "VxLib/VxHttpURLResponse.h"

#include <stage/Log.h>
#include <stage/Scheduler.h>

#include <curl/curl.h>

namespace
{

constexpr long DnsCacheSeconds = 3600;
constexpr long MostRedirects = 10;
// Only the web is fetched, wherever an answer redirects to.
constexpr const char* WebProtocols = "http,https";

// Never destroyed with the process: the worker may still be inside a transfer at exit.
stage::Ref<VxHttpClient>& instance()
{
    static auto* client = new stage::Ref<VxHttpClient>;
    return *client;
}

VxMutex& clientLock()
{
    static const auto* lock = new stage::Ref<VxMutex>(new VxMutex);
    return **lock;
}

// Set while a client stops, so that a worker waiting for a head that will never be delivered goes on.
bool stopping = false;

VxCondition& clientCondition()
{
    static const auto* condition = new stage::Ref<VxCondition>(new VxCondition(&clientLock()));
    return **condition;
}

eHttpError errorOf(CURLcode result)
{
    switch (result)
    {
    case CURLE_OPERATION_TIMEDOUT: return HTTP_ERROR_TIMEOUT;
    case CURLE_SEND_ERROR: return HTTP_ERROR_SEND;
    case CURLE_RECV_ERROR: return HTTP_ERROR_RECEIVE;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return HTTP_ERROR_CONNECT;
    default: return HTTP_ERROR_OTHER;
    }
}

}

VxHttpClient* VxHttpClient::getInstance()
{
    VxAutoLock hold(&clientLock());
    if (!instance())
    {
        stopping = false;
        instance() = new VxHttpClient;
        instance()->m_pThread->start(instance());
        stage::Scheduler::main().schedule("VxHttpClient", {}, [](float dt) {
            if (VxHttpClient* client = instance())
                client->clientLoop(dt);
        });
    }
    return instance();
}

VxHttpClient* VxHttpClient::init()
{
    curl_global_init(CURL_GLOBAL_ALL);
    return getInstance();
}

void VxHttpClient::releaseInstance()
{
    stage::Ref<VxHttpClient> client;
    {
        VxAutoLock hold(&clientLock());
        client = std::exchange(instance(), nullptr);
    }
    stage::Scheduler::main().unschedule("VxHttpClient");
    // The worker holds the client while it runs: it is joined here, so that the client ends on this thread.
    if (client)
        client->stop();
}

void VxHttpClient::cleanup()
{
    releaseInstance();
    curl_global_cleanup();
}

VxHttpClient::VxHttpClient() : m_pCondition(&clientCondition()), m_pThread(new VxThread) {}

VxHttpClient::~VxHttpClient()
{
    stop();
}

bool VxHttpClient::isStopping()
{
    VxAutoLock hold(&clientLock());
    return stopping;
}

void VxHttpClient::stop()
{
    {
        VxAutoLock hold(&clientLock());
        m_bStop = stopping = true;
    }
    m_pCondition->signal();
    // The worker finishes what is pending, then the thread is joined.
    m_pThread = nullptr;
}

void VxHttpClient::executeMethod(VxHttpMethod* method)
{
    if (!method)
        return;
    {
        VxAutoLock hold(&clientLock());
        m_listPending.emplace_back(method);
    }
    m_pCondition->signal();
}

void VxHttpClient::lockMainThread()
{
    clientLock().lock();
}

void VxHttpClient::unlockMainThread()
{
    clientLock().unlock();
}

VxCondition* VxHttpClient::condition()
{
    return &clientCondition();
}

void VxHttpClient::globalProxyHost(const char* host, unsigned int port)
{
    if (!host)
        return;
    VxAutoLock hold(&clientLock());
    m_strProxyHost = host;
    m_nProxyPort = static_cast<std::uint16_t>(port);
}

void VxHttpClient::clientLoop(float)
{
    VxAutoLock hold(&clientLock());
    std::vector<stage::Ref<VxHttpMethod>> finished;
    // By index: a delegate may submit a new request, which only the worker moves in here.
    for (std::size_t i = 0; i < m_listInFlight.size(); ++i)
    {
        bool done = false;
        m_listInFlight[i]->processInMainThread(done);
        if (done)
            finished.push_back(m_listInFlight[i]);
    }
    std::erase_if(m_listInFlight, [&](const auto& method) { return std::ranges::count(finished, method) != 0; });
}

void VxHttpClient::run(VxThread*)
{
    CURL* handle = nullptr;
    lockMainThread();
    for (;;)
    {
        while (m_listPending.empty() && !m_bStop)
            m_pCondition->wait();
        if (m_listPending.empty())
            break;

        VxHttpMethod* method = m_listPending.front();
        if (method->isCancel())
        {
            m_listPending.pop_front();
            continue;
        }
        m_listInFlight.emplace_back(method);
        const std::string proxy = m_nProxyPort ? stage::format("%s:%d", m_strProxyHost, m_nProxyPort) : m_strProxyHost;

        unlockMainThread();
        if (!handle)
            handle = curl_easy_init();
        CURLcode result = CURLE_FAILED_INIT;
        if (handle)
        {
            // A reset keeps the open connections and the resolved names, and drops what the last request set.
            curl_easy_reset(handle);
            if (!proxy.empty())
                curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
            result = static_cast<CURLcode>(perform(handle, method));
        }
        lockMainThread();

        if (result != CURLE_OK)
            method->setHttpError(errorOf(result));
        method->pushHttpEventStep(result == CURLE_OK ? HTTP_STEP_FINISHED : HTTP_STEP_FAILED);
        // Dropped in the same hold as the last event is queued, so that the main thread's reference is the last one
        // and the method and its delegate end there.
        m_listPending.pop_front();
    }
    unlockMainThread();
    if (handle)
        curl_easy_cleanup(handle);
}

int VxHttpClient::perform(void* easy, VxHttpMethod* method)
{
    CURL* handle = easy;
    curl_easy_setopt(handle, CURLOPT_URL, method->getUrl().getUrl().c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &VxHttpMethod::readHttpDataStatic);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, method);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long{method->getConectTime()});
    curl_easy_setopt(handle, CURLOPT_DNS_CACHE_TIMEOUT, DnsCacheSeconds);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &VxHttpMethod::readHttpHeaderStatic);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, method);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, WebProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols);
    // A server that stops sending holds the one worker; this long without a byte is a time-out.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long{method->getRecevieTime()});

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : method->getMapHeader())
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (method->getMethodType() == METHOD_POST && method->bodyLength() != 0)
    {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, method->httpBody());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long{method->bodyLength()});
    }
    else if (method->getMethodType() == METHOD_GET)
    {
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MostRedirects);
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    return result;
}
