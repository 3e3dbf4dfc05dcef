/*
 * Runs a blocking socket client on two threads that meet at an event queue. The net thread
 * connects, polls and receives, turning what happens into events; the delivering thread takes them
 * off one by one and calls the callback with no lock held. The callback has to be set before
 * connecting. Closing clears the flags, wakes both threads, waits for them and empties the queue.
 * The outer class only forwards to a shared core, which the running threads keep alive.
 */
#include "ComLayer/XNet/XNet.h"

#include <stage/Log.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>

namespace
{

// The longest the net thread sleeps in one poll before it looks at `m_working` again.
constexpr int WaitMilliseconds = 1000;
constexpr int ReceiveFailedCode = 3;

tagErrorResult errorResult(std::int8_t code, const std::string& text)
{
    // Zeroed first and filled with at most 254 bytes, so the text always ends in a zero; one of
    // 300 characters loses its last 46.
    tagErrorResult error{};
    error.cbCode = code;
    std::strncpy(error.szMessage, text.c_str(), sizeof error.szMessage - 1);
    return error;
}

}

// Has to be owned by a shared_ptr, since connect() hands shared_from_this() to the threads. Three
// mutexes split the state: `m_state` for the socket, threads and address, `m_lock` for the queue,
// `m_wake` for the waiting.
class CXNet::Core : public std::enable_shared_from_this<CXNet::Core>
{
public:
    ~Core() { close(); }

    bool connect(std::string_view host, int port)
    {
        std::unique_lock state(m_state);
        // A client already at work keeps its first address; another one is taken only after
        // close().
        if (m_working)
            return true;
        auto socket = std::make_shared<ODSocket>();
        ODSocket::Init();
        if (!socket->Create(AF_INET, SOCK_STREAM))
        {
            state.unlock();
            requestFailed(errorResult(-1, stage::format("%s:create socket failed!\n", host)));
            return false;
        }
        m_socket = std::move(socket);
        m_host = host.substr(0, MaxHost);
        m_port = port;
        // Set before the threads start, because main2Loop() tests `m_running` first and would end
        // at once. mainLoop() begins by taking `m_state`, so it waits until this method has
        // returned.
        m_working = m_running = true;
        m_qzt = std::make_unique<CLunmoThread>("qzt thread", shared_from_this());
        m_qzt->thread_start(false);
        m_net = std::make_unique<CNetThread>("net thread", shared_from_this());
        m_net->thread_start(false);
        return true;
    }

    void mainLoop()
    {
        std::shared_ptr<ODSocket> socket;
        std::string host;
        int port = 0;
        {
            // The copied pointer keeps the descriptor open while this thread uses it, even after
            // close() has dropped the member.
            std::lock_guard state(m_state);
            socket = m_socket;
            host = m_host;
            port = m_port;
        }
        if (!socket || !m_callback)
            return;
        if (!socket->Connect(host, port))
        {
            connectionFailed();
            return;
        }
        connectionSucceed();
        std::uint8_t buffer[ReceivePiece];
        while (m_working)
        {
            pollfd waiting{socket->get_fd(), POLLIN, 0};
            const int ready = ::poll(&waiting, 1, WaitMilliseconds);
            if (ready < 0)
            {
                requestFailed(errorResult(-1, "sorry, select error, will be exit!\n"));
                close();
                return;
            }
            // A timeout only goes round again. After close() the flag is already false when the
            // shutdown wakes the poll, so the loop ends without reporting an abort.
            if (ready == 0 || !m_working)
                continue;
            // Zero means that the peer ended the stream, a negative length that receiving failed;
            // both leave the loop below.
            const int length = socket->Recv(buffer);
            if (length > 0)
            {
                reciveMessage(std::span(buffer, static_cast<std::size_t>(length)));
                continue;
            }
            // The peer has closed: receiving again would only spin.
            requestFailed(
                errorResult(-1, stage::format("%d:reciveMessafeFaild[msgLen:%d]", ReceiveFailedCode, length)));
            if (m_working)
                onConnectionAbort();
            return;
        }
    }

    void main2Loop()
    {
        while (m_running)
        {
            asyncCallBack();
            std::unique_lock wake(m_wake);
            // The predicate holds at once while events remain, so a backlog is delivered without
            // sleeping, one event a round.
            m_woken.wait(wake, [this] { return !m_running || hasEvents(); });
        }
    }

    void insertEvent(int kind, std::span<const std::uint8_t> data)
    {
        {
            // This lock is released before `m_wake` is taken, because the waiting thread nests
            // them the other way round: `m_wake`, then `m_lock` in hasEvents(). Holding both here
            // could deadlock.
            CAutoLock guard(m_lock);
            if (m_events.size() >= MaxEvents)
            {
                stage::log("AsyncDataQueue len is Max!\n");
                return;
            }
            if (kind == xnet::Received)
                stage::log("\nrecv thread recv %d byte", static_cast<int>(data.size()));
            // The bytes are copied, as the net thread reuses its buffer for the next piece.
            m_events.push_back({kind, {data.begin(), data.end()}});
        }
        // Taking the mutex closes the gap between the waiter's check and its sleep, in which a
        // notification would be lost.
        std::lock_guard wake(m_wake);
        m_woken.notify_all();
    }

    void asyncCallBack()
    {
        tagAsyncData event;
        {
            CAutoLock guard(m_lock);
            if (!m_callback || m_events.empty())
                return;
            // Taken out here and delivered after the lock is let go. A callback may close the
            // client, which joins the net thread, and that thread may itself be waiting for this
            // lock in insertEvent().
            event = std::move(m_events.front());
            m_events.pop_front();
        }
        INetCallback* callback = m_callback;
        switch (event.kind)
        {
        case xnet::Connected: callback->onNetConnected(); break;
        case xnet::ConnectFailed: callback->onNetConnectFailed(); break;
        case xnet::Received:
            stage::log("recv thread post recv %d byte", static_cast<int>(event.data.size()));
            callback->onNetMessage(event.data);
            break;
        case xnet::Aborted:
            callback->onNetConnectionAbort();
            close();
            break;
        default: break;
        }
    }

    void connectionSucceed()
    {
        // Set before the event is queued, so that the callback can send as soon as it hears of the
        // connection.
        m_connected = true;
        insertEvent(xnet::Connected, {});
    }
    void connectionFailed()
    {
        m_connected = false;
        insertEvent(xnet::ConnectFailed, {});
    }
    void reciveMessage(std::span<const std::uint8_t> data) { insertEvent(xnet::Received, data); }
    void requestFailed(const tagErrorResult& error)
    {
        // The whole 256-byte record travels as the event's data; insertEvent() copies it, so a
        // temporary will do.
        insertEvent(xnet::Error, std::span(reinterpret_cast<const std::uint8_t*>(&error), sizeof error));
    }
    void onConnectionAbort()
    {
        // Sending is refused from here on, even while the event still waits for delivery.
        m_connected = false;
        insertEvent(xnet::Aborted, {});
    }

    bool sendMessage(std::span<const std::uint8_t> data)
    {
        std::shared_ptr<ODSocket> socket;
        {
            // Held only for the copy: a blocking send must not keep close() from shutting the
            // socket down.
            std::lock_guard state(m_state);
            socket = m_socket;
        }
        if (!socket)
        {
            stage::log(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>  XNet Send Msg Error: m_pSocket is Null!");
            return false;
        }
        if (!m_connected)
        {
            stage::log(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>  XNet Send Msg Error: m_bIsConnection is false!");
            return false;
        }
        return socket->Send(data) != -1;
    }

    void close()
    {
        std::shared_ptr<ODSocket> socket;
        std::unique_ptr<CNetThread> net;
        std::unique_ptr<CLunmoThread> qzt;
        {
            // Ownership moves out under the lock, and the joins come after it. The net thread
            // takes `m_state` when it starts, and a callback takes it to send, so waiting for
            // either with the lock held could deadlock. A repeated close() finds the pointers null
            // and has nothing to join.
            std::lock_guard state(m_state);
            m_working = m_running = m_connected = false;
            socket = std::move(m_socket);
            net = std::move(m_net);
            qzt = std::move(m_qzt);
        }
        if (socket)
            socket->Shutdown();
        {
            // `m_running` changes outside `m_wake`, so the mutex is taken here to keep the waiter
            // from missing the notification.
            std::lock_guard wake(m_wake);
            m_woken.notify_all();
        }
        // Each thread is waited for, unless it is the one closing, which ends by itself once this returns.
        net.reset();
        qzt.reset();
        if (socket)
            ODSocket::Clean();
        // Emptied after the joins, so that events queued by the net thread on its way out do not
        // reach the next connection.
        CAutoLock guard(m_lock);
        m_events.clear();
    }

    bool isWork() const { return m_working; }
    void setCallBack(INetCallback* callback) { m_callback = callback; }

private:
    /// A named thread that runs one of the core's loops.
    template <void (Core::*Loop)()>
    class LoopThread : public CXThread
    {
    public:
        LoopThread(std::string_view name, const std::shared_ptr<Core>& core) : CXThread(name, core), m_core(core.get())
        {
        }
        void run() override { (m_core->*Loop)(); }

    private:
        // A bare pointer, as an owning one would form a cycle with the core that owns this thread.
        // The running thread's function holds the core instead.
        Core* m_core;
    };
    /// Connects and receives.
    using CNetThread = LoopThread<&Core::mainLoop>;
    /// Hands the events over to the callback.
    using CLunmoThread = LoopThread<&Core::main2Loop>;

    bool hasEvents()
    {
        CAutoLock guard(m_lock);
        // Without a callback nothing can be delivered, so events must not count; otherwise the
        // delivering loop would spin.
        return m_callback && !m_events.empty();
    }

    CXLock m_lock; // the event queue
    std::deque<tagAsyncData> m_events;
    std::mutex m_wake;
    std::condition_variable m_woken;
    std::mutex m_state; // the socket, the threads and the address
    std::shared_ptr<ODSocket> m_socket;
    std::unique_ptr<CNetThread> m_net;
    std::unique_ptr<CLunmoThread> m_qzt;
    std::string m_host;
    int m_port = 0;
    std::atomic<bool> m_working = false, m_running = false, m_connected = false;
    std::atomic<INetCallback*> m_callback = nullptr;
};

CXNet::CXNet() : m_core(std::make_shared<Core>()) {}

CXNet::~CXNet()
{
    // Needed here because running threads hold the core: dropping this pointer alone would not
    // destroy it, and the threads would go on.
    m_core->close();
}

bool CXNet::connect(std::string_view host, int port)
{
    return m_core->connect(host, port);
}

void CXNet::mainLoop()
{
    m_core->mainLoop();
}

void CXNet::main2Loop()
{
    m_core->main2Loop();
}

void CXNet::insertEvent(int kind, std::span<const std::uint8_t> data)
{
    m_core->insertEvent(kind, data);
}

void CXNet::asyncCallBack(float)
{
    m_core->asyncCallBack();
}

void CXNet::connectionSucceed()
{
    m_core->connectionSucceed();
}

void CXNet::connectionFailed()
{
    m_core->connectionFailed();
}

void CXNet::reciveMessage(std::span<const std::uint8_t> data)
{
    m_core->reciveMessage(data);
}

void CXNet::requestFailed(const tagErrorResult& error)
{
    m_core->requestFailed(error);
}

void CXNet::onConnectionAbort()
{
    m_core->onConnectionAbort();
}

bool CXNet::sendMessage(std::span<const std::uint8_t> data, int)
{
    return m_core->sendMessage(data);
}

void CXNet::close()
{
    m_core->close();
}

bool CXNet::isWork() const
{
    return m_core->isWork();
}

void CXNet::setCallBack(INetCallback* callback)
{
    m_core->setCallBack(callback);
}
