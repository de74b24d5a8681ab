#pragma once
// A TCP forwarder on loopback for tests that need a database server to go
// away and come back without stopping the server other tests share: clients
// connect to the proxy's port, the proxy connects on to the target. While it
// is down, every forwarded connection is cut and new ones are closed at once,
// which the client sees as the server being gone.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

namespace kl::test {

class TcpProxy {
public:
    TcpProxy() = default;
    ~TcpProxy() { stop(); }
    TcpProxy(const TcpProxy &) = delete;
    TcpProxy &operator=(const TcpProxy &) = delete;

    // Listens on a free loopback port and forwards to 127.0.0.1:targetPort; false when it cannot listen.
    bool start(int targetPort)
    {
        m_target = targetPort;
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listen < 0)
            return false;
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 64) != 0)
            return false;
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_running = true;
        m_thread = std::thread([this] { loop(); });
        return true;
    }
    int port() const { return m_port; }

    // Down: cuts every forwarded connection and refuses new ones; up: forwards again.
    void setDown(bool down)
    {
        m_down = down;
        if (down) {
            std::lock_guard lock(m_mutex);
            m_cutRequested = true;
        }
    }
    bool isDown() const { return m_down.load(); }
    int connectionsAccepted() const { return m_accepted.load(); }

    void stop()
    {
        if (!m_running.exchange(false))
            return;
        if (m_thread.joinable())
            m_thread.join();
        for (Pair &p : m_pairs)
            closePair(p);
        m_pairs.clear();
        if (m_listen >= 0)
            ::close(m_listen);
        m_listen = -1;
    }

private:
    struct Pair {
        int client = -1;
        int server = -1;
    };

    static void closePair(Pair &p)
    {
        if (p.client >= 0)
            ::close(p.client);
        if (p.server >= 0)
            ::close(p.server);
        p.client = p.server = -1;
    }

    int connectTarget() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(m_target));
        if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0)
            return s;
        if (s >= 0)
            ::close(s);
        return -1;
    }

    // Copies what is readable from one side to the other; false when either side ended.
    static bool pump(int from, int to)
    {
        char buffer[16384];
        const ssize_t n = ::recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        ssize_t sent = 0;
        while (sent < n) {
            const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            sent += w;
        }
        return true;
    }

    void loop()
    {
        while (m_running) {
            {
                std::lock_guard lock(m_mutex);
                if (m_cutRequested) {
                    m_cutRequested = false;
                    for (Pair &p : m_pairs)
                        closePair(p);
                    m_pairs.clear();
                }
            }
            std::vector<pollfd> fds;
            fds.push_back({m_listen, POLLIN, 0});
            for (const Pair &p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    ++m_accepted;
                    const int s = m_down ? -1 : connectTarget();
                    if (s < 0)
                        ::close(c);
                    else
                        m_pairs.push_back({c, s});
                }
            }
            std::vector<Pair> alive;
            for (size_t i = 0; i + 1 < fds.size(); i += 2) {
                if (i / 2 >= m_pairs.size())
                    break;
                Pair p = m_pairs[i / 2];
                bool ok = true;
                if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))
                    ok = pump(p.client, p.server);
                if (ok && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
                    ok = pump(p.server, p.client);
                if (ok)
                    alive.push_back(p);
                else
                    closePair(p);
            }
            // Connections accepted in this round are not in fds yet.
            for (size_t i = (fds.size() - 1) / 2; i < m_pairs.size(); ++i)
                alive.push_back(m_pairs[i]);
            m_pairs = std::move(alive);
        }
    }

    int m_target = 0;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_down{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;
    bool m_cutRequested = false;
    std::vector<Pair> m_pairs;   // only the proxy's thread touches it after start
    std::thread m_thread;
};

} // namespace kl::test
