// The game's one HTTP client. A single worker thread performs every request in the order it was submitted; the main
// thread plays the requests' events back once per frame, so that their delegates hear them there.
#pragma once

#include "VxLib/VxCondition.h"
#include "VxLib/VxHttpMethod.h"
#include "VxLib/VxThread.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class VxHttpClient : public stage::Object, public VxThreadDelegate
{
public:
    /// Made by the first submission, on the main thread.
    static VxHttpClient* getInstance();
    static VxHttpClient* init();
    static void releaseInstance();
    static void cleanup();

    /// A null method is ignored. The client holds the method until its last event has been delivered.
    void executeMethod(VxHttpMethod* method);
    /// A submitted method always runs to its end.
    void cancelMethod(VxHttpMethod*) {}

    static void lockMainThread();
    static void unlockMainThread();
    /// The condition tied to the client's lock, on which the worker waits.
    static VxCondition* condition();
    /// Whether the client is going away; under the client's lock. Its worker then delivers nothing more.
    static bool isStopping();

    void globalProxyHost(const char* host, unsigned int port);

    /// Every frame on the main thread: delivers the events that the worker queued.
    void clientLoop(float dt);
    void run(VxThread* thread) override;

private:
    VxHttpClient();
    ~VxHttpClient() override;

    void stop();
    /// Performs one transfer on the worker and gives libcurl's result.
    int perform(void* handle, VxHttpMethod* method);

    std::deque<stage::Ref<VxHttpMethod>> m_listPending;
    std::vector<stage::Ref<VxHttpMethod>> m_listInFlight;
    stage::Ref<VxCondition> m_pCondition;
    stage::Ref<VxThread> m_pThread;
    std::string m_strProxyHost;
    std::uint16_t m_nProxyPort = 0;
    bool m_bStop = false;
};
