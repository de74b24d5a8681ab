#pragma once
// A private X server for tests that take pictures of desktop programs: Xvfb
// on a display number it picks itself (-displayfd), 1280 x 1024 at 24 bits and
// 96 DPI, no TCP, no screen saver. One server serves every test of a program
// (it is started by the first and ends with the program's tests); while a
// PrivateXServer object lives, the programs the test starts run on it
// (DISPLAY and QT_QPA_PLATFORM=xcb in the environment). The programs a test
// starts end before the test does, so the next test finds the screen empty;
// a test that changes the server itself takes one of its own (Own).

#include "kl_testenv.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// The Xvfb process itself.
class XvfbServer {
public:
    XvfbServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                               QStringLiteral("-dpi"), QStringLiteral("96"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-s"), QStringLiteral("0"),
                               QStringLiteral("-displayfd"), QStringLiteral("1")});
        m_server.start();
        if (!m_server.waitForStarted(10000)) {
            m_error = QStringLiteral("Xvfb could not be started (scripts/install-deps.sh installs it): ") +
                      m_server.errorString();
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        QByteArray line;
        const QDeadlineTimer deadline(30000);
        while (!line.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(int(deadline.remainingTime()));
            line += m_server.readAllStandardOutput();
        }
        bool ok = false;
        m_number = line.trimmed().toInt(&ok);
        if (!ok)
            m_error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
    }
    ~XvfbServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
    }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool running() const { return m_error.isEmpty() && m_server.state() == QProcess::Running; }
    QString error() const { return m_error; }
    int display() const { return m_number; }

    // The program's server: started on first use, and again when it has
    // ended; it ends when the program's tests are done.
    static XvfbServer &shared()
    {
        static std::unique_ptr<XvfbServer> server;
        static const bool registered = [] {
            ::testing::AddGlobalTestEnvironment(new Ending(&server));
            return true;
        }();
        (void)registered;
        if (!server || !server->running())
            server = std::make_unique<XvfbServer>();
        return *server;
    }

private:
    class Ending : public ::testing::Environment {
    public:
        explicit Ending(std::unique_ptr<XvfbServer> *server) : m_server(server) {}
        void TearDown() override { m_server->reset(); }

    private:
        std::unique_ptr<XvfbServer> *m_server;
    };

    QProcess m_server;
    QString m_error;
    int m_number = -1;
};

class PrivateXServer {
public:
    // A test that plays with the server's own state (the root window's
    // properties, the clients) takes a server of its own.
    enum Kind { Shared, Own };

    explicit PrivateXServer(Kind kind = Shared)
    {
        if (kind == Own)
            m_own = std::make_unique<XvfbServer>();
        const XvfbServer &server = m_own ? *m_own : XvfbServer::shared();
        m_error = server.error();
        if (!m_error.isEmpty())
            return;
        m_display = std::make_unique<ScopedEnv>("DISPLAY", QStringLiteral(":%1").arg(server.display()));
        m_platform = std::make_unique<ScopedEnv>("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        m_scale = std::make_unique<ScopedEnv>("QT_SCALE_FACTOR", std::nullopt);
    }
    ~PrivateXServer()
    {
        m_scale.reset();
        m_platform.reset();
        m_display.reset();
        m_own.reset();
    }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // Empty when the server runs, else why it does not.
    QString error() const { return m_error; }

private:
    std::unique_ptr<XvfbServer> m_own;
    QString m_error;
    std::unique_ptr<ScopedEnv> m_display;
    std::unique_ptr<ScopedEnv> m_platform;
    std::unique_ptr<ScopedEnv> m_scale;
};

} // namespace kl::test
