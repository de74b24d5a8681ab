#pragma once
// The user accounts of the directory the computer belongs to: where a login
// name can be taken from instead of being typed. On Linux the accounts come
// from the name service switch (getpwent), so local accounts and, with sssd
// and "enumerate = true", the accounts of a joined domain; tests install a
// fake. The domain's name is a setting (GetJoinedDomainName, sysinfo.h).

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

// One account: its login name and its full name (empty when it has none).
struct TKLDirectoryAccount {
    QString name;
    QString fullName;
    bool operator==(const TKLDirectoryAccount &) const = default;
};

// Called once per account in directory order; returning false stops the
// enumeration (not an error).
using TKLDirectoryVisitor = std::function<bool(const TKLDirectoryAccount &account)>;

// A source of accounts. Implementations may be used from a worker thread
// (one enumeration per call; the source itself is not changed by it).
class DirectoryUserSource {
public:
    virtual ~DirectoryUserSource() = default;

    // Visits every account. Empty on success, else why the enumeration broke
    // off; the accounts visited before the error stay visited.
    virtual QString enumerate(const TKLDirectoryVisitor &visit) const = 0;

    // True when an account of that name exists (names compared as the
    // directory compares them).
    virtual bool lookup(const QString &accountName) const = 0;
};

// The name service switch: getpwent_r over all entries, the first
// comma-separated field of the GECOS text as the full name. Enumerations of
// the process run one after the other (the passwd cursor is process-wide).
class NssDirectoryUserSource : public DirectoryUserSource {
public:
    QString enumerate(const TKLDirectoryVisitor &visit) const override;
    bool lookup(const QString &accountName) const override;
};

// Fixed accounts for tests and demonstrations. `delayMs` is waited before
// each account (a slow directory); a non-empty `errorText` breaks the
// enumeration off after `errorAfter` accounts. Setters are for set-up only,
// before the source is handed to an enumeration.
class FakeDirectoryUserSource : public DirectoryUserSource {
public:
    FakeDirectoryUserSource() = default;
    explicit FakeDirectoryUserSource(std::vector<TKLDirectoryAccount> accounts);

    void setAccounts(std::vector<TKLDirectoryAccount> accounts) { m_accounts = std::move(accounts); }
    void setDelayMs(int delayMs) { m_delayMs = delayMs; }
    void setError(int errorAfter, const QString &errorText);

    QString enumerate(const TKLDirectoryVisitor &visit) const override;
    bool lookup(const QString &accountName) const override;

    // How many enumerations have run to their end or break-off.
    int finishedEnumerations() const { return m_finished.load(); }

private:
    std::vector<TKLDirectoryAccount> m_accounts;
    int m_delayMs = 0;
    int m_errorAfter = -1;
    QString m_errorText;
    mutable std::atomic<int> m_finished{0};
};

// The process-wide source (the name service switch unless another was set).
// Held by shared pointer so that a worker still enumerating keeps it alive.
std::shared_ptr<DirectoryUserSource> CurrentDirectoryUserSource();
void SetDirectoryUserSource(std::shared_ptr<DirectoryUserSource> source);   // nullptr restores the default

// Installs a source for the lifetime of the object.
class ScopedDirectoryUserSource {
public:
    explicit ScopedDirectoryUserSource(std::shared_ptr<DirectoryUserSource> source);
    ~ScopedDirectoryUserSource();
    ScopedDirectoryUserSource(const ScopedDirectoryUserSource &) = delete;
    ScopedDirectoryUserSource &operator=(const ScopedDirectoryUserSource &) = delete;

private:
    std::shared_ptr<DirectoryUserSource> m_saved;
};

// 0 when the account exists in the current source, else 1332 (no mapping
// between the account name and a security identifier). `systemName` names
// the system to ask; empty is this one, and the only one this port asks.
int KLLookupWindowsAccount(const QString &systemName, const QString &accountName);
inline constexpr int KLErrorNoneMapped = 1332;

} // namespace kl
