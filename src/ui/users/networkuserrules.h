#pragma once
// The network user selection without its window: which accounts a search
// lists, how an entry reads, what the selection hands back, when OK is
// enabled, and the threaded search with its time-out.

#include "directoryusers.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// "*" + search text + "*" (an empty search gives "**", which lists all).
QString KLNetworkUserPattern(const QString &searchText);

// Listed when the upper-cased account name matches the pattern, or else when
// the account has a full name and the upper-cased full name matches it.
bool KLNetworkUserMatches(const TKLDirectoryAccount &account, const QString &searchText);

// The entry's caption: counter (entries before it + 1), ". ", the account name
// and, with a full name, " (" full name ")".
QString KLNetworkUserCaption(int entriesBefore, const TKLDirectoryAccount &account);

// A line of the multiple selection: account name "|" full name.
QString KLNetworkUserResultLine(const TKLDirectoryAccount &account);
// The lines of the checked entries, in list order.
QStringList KLNetworkUserResultLines(const std::vector<TKLDirectoryAccount> &checked);

// The group captions: before the first count, and with the number of entries.
QString KLNetworkUserGroupCaption(const QString &domain);
QString KLNetworkUserCountCaption(int count, const QString &domain);

// OK: the single selection with a selected entry; with check boxes (or
// nothing selected) at least one checked entry.
bool KLNetworkUserOkEnabled(bool checkBoxes, bool hasSelectedEntry, int checkedCount);

// ---- the threaded search

enum TUserFindResult : quint8 { nrUnknown, nrOk, nrTimeout };

// Where the worker's hits arrive: on the thread the receiver lives in, by
// queued call, one account at a time and only while the search that sent it
// is still waited for (a hit after the time-out, or after the receiver is
// gone, touches nothing).
class TKLDirectoryUserReceiver : public QObject {
    Q_OBJECT
public:
    explicit TKLDirectoryUserReceiver(QObject *parent = nullptr) : QObject(parent) {}

    const std::vector<TKLDirectoryAccount> &accounts() const { return m_accounts; }
    void clear() { m_accounts.clear(); }

    // Set before a search that wants only the first hit: the first hit clears
    // it and stops the worker.
    bool firstHitOnly = false;

Q_SIGNALS:
    void accountAdded(const kl::TKLDirectoryAccount &account, int entriesBefore);

public:
    // Called on the receiver's thread.
    void addAccount(const TKLDirectoryAccount &account);

private:
    std::vector<TKLDirectoryAccount> m_accounts;
};

// Enumerates `source` on a worker thread and hands every account that
// matches `searchText` to `receiver`; waits (processing the receiver's
// queued hits) up to `timeoutMs`. nrOk when the enumeration ended (at its
// end, or at the first hit when the receiver asked for only that), nrTimeout
// when the time ran out (the worker finishes in the background and cleans up
// after itself), nrUnknown when no source could be had. A directory error
// raises kl::Exception with its text; the hits before it stay.
// Needs a QCoreApplication; call it on the receiver's thread.
TUserFindResult FindDirectoryUsers(const QString &searchText, TKLDirectoryUserReceiver *receiver, int timeoutMs,
                                   std::shared_ptr<DirectoryUserSource> source = nullptr);

// True when the threaded search finished within the time-out.
bool FindUserThread(const QString &searchText, TKLDirectoryUserReceiver *receiver, int timeoutMs);

} // namespace kl
