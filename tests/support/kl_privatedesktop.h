#pragma once
// A private desktop for the tests that start programs: HOME and the XDG
// folders in a temporary folder (the system's MIME database still found), no
// current desktop, and recording stand-ins on PATH: xdg-open, xdg-email, an
// editor (default program of text/plain) and a viewer (of text/csv, also
// registered for text/plain).

#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <deque>
#include <optional>

namespace kl::test {

// Each stand-in appends its arguments, one per line, and a line "--" to
// <bin>/<name>.log; the editor also appends a line to the file it is given.
class PrivateDesktop {
public:
    PrivateDesktop()
    {
        QDir(home.root()).mkpath(QStringLiteral("bin"));
        QDir(home.root()).mkpath(QStringLiteral("share"));
        QDir(home.root()).mkpath(QStringLiteral("etc"));
        QDir(home.data()).mkpath(QStringLiteral("applications"));
        QFile::link(QStringLiteral("/usr/share/mime"), home.root() + QStringLiteral("/share/mime"));
        env.emplace_back("XDG_DATA_DIRS", home.root() + QStringLiteral("/share"));
        env.emplace_back("XDG_CONFIG_DIRS", home.root() + QStringLiteral("/etc"));
        env.emplace_back("XDG_CURRENT_DESKTOP", std::nullopt);
        env.emplace_back("PATH", bin() + QStringLiteral(":") + qEnvironmentVariable("PATH"));
        recorder(QStringLiteral("xdg-open"));
        recorder(QStringLiteral("xdg-email"));
        recorder(QStringLiteral("fake-viewer"));
        recorder(QStringLiteral("fake-editor"), QStringLiteral("printf 'geaendert\\n' >> \"$1\"\n"));
        application(QStringLiteral("fake-editor.desktop"), QStringLiteral("Editor"),
                    QStringLiteral("fake-editor %f"), QStringLiteral("text/plain;"));
        application(QStringLiteral("fake-viewer.desktop"), QStringLiteral("Betrachter"),
                    QStringLiteral("fake-viewer --ansicht %U"), QStringLiteral("text/csv;text/plain;"));
        writeFile(home.config() + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\ntext/plain=fake-editor.desktop\ntext/csv=fake-viewer.desktop\n");
    }

    QString bin() const { return home.root() + QStringLiteral("/bin"); }
    QString tmp() const { return home.tmp(); }
    QString data() const { return home.data(); }
    QString config() const { return home.config(); }

    // Writes an executable shell script into bin: records its call, then runs `body`.
    void recorder(const QString &name, const QString &body = QString())
    {
        const QString script = bin() + u'/' + name;
        writeFile(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"%1.log\"\n"
                                         "echo -- >> \"%1.log\"\n%2exit 0\n")
                              .arg(script, body)
                              .toUtf8());
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A desktop entry in the private data home.
    void application(const QString &id, const QString &name, const QString &exec, const QString &types)
    {
        writeFile(home.data() + QStringLiteral("/applications/") + id,
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3\n")
                      .arg(name, exec, types)
                      .toUtf8());
    }
    // The calls recorded for the stand-in, each its argument list.
    QList<QStringList> calls(const QString &name) const
    {
        QList<QStringList> result;
        QStringList current;
        for (const QString &line : QString::fromUtf8(readFile(bin() + u'/' + name + QStringLiteral(".log")))
                                       .split(u'\n', Qt::SkipEmptyParts)) {
            if (line == QLatin1String("--")) {
                result << current;
                current.clear();
            } else {
                current << line;
            }
        }
        return result;
    }
    // The calls of a stand-in started without waiting for it: waits until it
    // has recorded `count` calls (at most 30 seconds).
    QList<QStringList> awaitCalls(const QString &name, int count) const
    {
        QDeadlineTimer deadline(30000);
        while (calls(name).size() < count && !deadline.hasExpired())
            QThread::msleep(20);
        return calls(name);
    }

private:
    TestHome home;
    std::deque<ScopedEnv> env;
};

} // namespace kl::test
