#pragma once
// A test peer: one Python script of tests/support/peers run by Debian's
// python3. Start() returns once the script printed "ready <port>"; the lines
// it prints afterwards (its record of what happened) are read with Lines(),
// which first collects everything the script has written so far. The peer is
// killed when the object goes.
#include "kl_testlocations.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kl::test {

class PythonPeer {
public:
    PythonPeer() = default;
    ~PythonPeer() { Stop(); }
    PythonPeer(const PythonPeer &) = delete;
    PythonPeer &operator=(const PythonPeer &) = delete;

    // The script's name below tests/support/peers and its arguments. False
    // (with Error()) when the script ended or never said "ready".
    bool Start(const QString &script, const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{::kl::test::testsSourcePath("/support/peers/") + script} + arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted()) {
            m_error = m_process.errorString();
            return false;
        }
        // Blocks on the pipe until the ready line comes or the script ends;
        // the wait of each read is only a guard against a hung peer.
        while (true) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("ready "))) {
                    m_port = line.mid(6).toInt();
                    return m_port > 0;
                }
                m_lines << line;
            }
            if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(60000)) {
                m_error = QStringLiteral("peer %1 did not start: %2").arg(script, QString::fromUtf8(m_process.readAllStandardError()));
                return false;
            }
        }
    }

    int Port() const { return m_port; }
    QString Error() const { return m_error; }

    // The lines the peer printed after "ready" so far.
    QStringList Lines()
    {
        while (m_process.waitForReadyRead(0)) {
        }
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return m_lines;
    }
    // Lines() that begin with the word.
    QStringList LinesStartingWith(const QString &word)
    {
        QStringList result;
        for (const QString &line : Lines())
            if (line == word || line.startsWith(word + QLatin1Char(' ')))
                result << line;
        return result;
    }

    void Stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QProcess m_process;
    QStringList m_lines;
    QString m_error;
    int m_port = 0;
};

} // namespace kl::test
