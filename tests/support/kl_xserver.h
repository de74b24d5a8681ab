#pragma once
// A private X server for tests that take pictures of desktop programs: Xvfb
// on a display number it picks itself (-displayfd), 1280 x 1024 at 24 bits and
// 96 DPI, no TCP. While the object lives, the programs the test starts run on
// it (DISPLAY and QT_QPA_PLATFORM=xcb in the environment).

#include "kl_testenv.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <memory>

namespace kl::test {

class PrivateXServer {
public:
    PrivateXServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                               QStringLiteral("-dpi"), QStringLiteral("96"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-displayfd"), QStringLiteral("1")});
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
        const int number = line.trimmed().toInt(&ok);
        if (!ok) {
            m_error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
        m_display = std::make_unique<ScopedEnv>("DISPLAY", QStringLiteral(":%1").arg(number));
        m_platform = std::make_unique<ScopedEnv>("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        m_scale = std::make_unique<ScopedEnv>("QT_SCALE_FACTOR", std::nullopt);
    }
    ~PrivateXServer()
    {
        m_scale.reset();
        m_platform.reset();
        m_display.reset();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
    }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // Empty when the server runs, else why it does not.
    QString error() const { return m_error; }

private:
    QProcess m_server;
    QString m_error;
    std::unique_ptr<ScopedEnv> m_display;
    std::unique_ptr<ScopedEnv> m_platform;
    std::unique_ptr<ScopedEnv> m_scale;
};

} // namespace kl::test
