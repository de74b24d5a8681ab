#include "directoryusers.h"

#include <QThread>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kl {

namespace {

// The passwd cursor of getpwent_r is one per process.
std::mutex &passwdCursorMutex()
{
    static std::mutex m;
    return m;
}

QString gecosFullName(const char *gecos)
{
    if (!gecos)
        return QString();
    return QString::fromLocal8Bit(gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

std::mutex &sourceMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<DirectoryUserSource> &sourceSlot()
{
    static std::shared_ptr<DirectoryUserSource> slot;
    return slot;
}

} // namespace

// ---- name service switch

QString NssDirectoryUserSource::enumerate(const TKLDirectoryVisitor &visit) const
{
    std::lock_guard lock(passwdCursorMutex());
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *result = nullptr;
    QString error;
    setpwent();
    for (;;) {
        const int rc = getpwent_r(&entry, buffer.data(), buffer.size(), &result);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc == ENOENT || (rc == 0 && !result))
            break;
        if (rc != 0) {
            error = QString::fromLocal8Bit(std::strerror(rc));
            break;
        }
        const TKLDirectoryAccount account{QString::fromLocal8Bit(entry.pw_name), gecosFullName(entry.pw_gecos)};
        if (!visit(account))
            break;
    }
    endpwent();
    return error;
}

bool NssDirectoryUserSource::lookup(const QString &accountName) const
{
    const QByteArray name = accountName.trimmed().toLocal8Bit();
    if (name.isEmpty())
        return false;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *result = nullptr;
    for (;;) {
        const int rc = getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &result);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return rc == 0 && result;
    }
}

// ---- fake

FakeDirectoryUserSource::FakeDirectoryUserSource(std::vector<TKLDirectoryAccount> accounts)
    : m_accounts(std::move(accounts))
{
}

void FakeDirectoryUserSource::setError(int errorAfter, const QString &errorText)
{
    m_errorAfter = errorAfter;
    m_errorText = errorText;
}

QString FakeDirectoryUserSource::enumerate(const TKLDirectoryVisitor &visit) const
{
    QString error;
    for (int i = 0; i < int(m_accounts.size()); ++i) {
        if (!m_errorText.isEmpty() && i == m_errorAfter) {
            error = m_errorText;
            break;
        }
        if (m_delayMs > 0)
            QThread::msleep(ulong(m_delayMs));
        if (!visit(m_accounts[size_t(i)]))
            break;
    }
    if (error.isEmpty() && !m_errorText.isEmpty() && m_errorAfter >= int(m_accounts.size()))
        error = m_errorText;
    ++m_finished;
    return error;
}

bool FakeDirectoryUserSource::lookup(const QString &accountName) const
{
    const QString name = accountName.trimmed();
    for (const auto &account : m_accounts)
        if (account.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- the process's source

std::shared_ptr<DirectoryUserSource> CurrentDirectoryUserSource()
{
    std::lock_guard lock(sourceMutex());
    auto &slot = sourceSlot();
    if (!slot)
        slot = std::make_shared<NssDirectoryUserSource>();
    return slot;
}

void SetDirectoryUserSource(std::shared_ptr<DirectoryUserSource> source)
{
    std::lock_guard lock(sourceMutex());
    sourceSlot() = std::move(source);
}

ScopedDirectoryUserSource::ScopedDirectoryUserSource(std::shared_ptr<DirectoryUserSource> source)
{
    std::lock_guard lock(sourceMutex());
    m_saved = sourceSlot();
    sourceSlot() = std::move(source);
}

ScopedDirectoryUserSource::~ScopedDirectoryUserSource()
{
    std::lock_guard lock(sourceMutex());
    sourceSlot() = std::move(m_saved);
}

// ---- the look-up

int KLLookupWindowsAccount(const QString &systemName, const QString &accountName)
{
    Q_UNUSED(systemName);
    return CurrentDirectoryUserSource()->lookup(accountName) ? 0 : KLErrorNoneMapped;
}

} // namespace kl
