#pragma once
// Test fixtures for code that reads the environment or the user's folders:
// ScopedEnv sets (or unsets) one variable for a scope; TestHome points HOME and
// the XDG folders into a fresh temporary folder for a scope.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <deque>

namespace kl::test {

class ScopedEnv {
public:
    // An empty optional unsets the variable.
    ScopedEnv(const char *name, std::optional<QString> value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_saved = QByteArray(old);
        if (value)
            setenv(name, value->toLocal8Bit().constData(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            setenv(m_name.constData(), m_saved->constData(), 1);
        else
            unsetenv(m_name.constData());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_saved;
};

class TestHome {
public:
    TestHome()
    {
        const QString root = m_dir.path();
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "documents"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        m_env.emplace_back("HOME", root + QStringLiteral("/home"));
        m_env.emplace_back("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
        m_env.emplace_back("XDG_DATA_HOME", root + QStringLiteral("/data"));
        m_env.emplace_back("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
        m_env.emplace_back("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
        m_env.emplace_back("XDG_DOCUMENTS_DIR", root + QStringLiteral("/documents"));
        m_env.emplace_back("TMPDIR", root + QStringLiteral("/tmp"));
        QDir(root).mkpath(QStringLiteral("tmp"));
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString root() const { return m_dir.path(); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString config() const { return root() + QStringLiteral("/config"); }
    QString data() const { return root() + QStringLiteral("/data"); }
    QString tmp() const { return root() + QStringLiteral("/tmp"); }

private:
    QTemporaryDir m_dir;
    std::deque<ScopedEnv> m_env;   // deque: the entries never move
};

} // namespace kl::test
