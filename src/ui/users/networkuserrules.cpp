/*
 * Filters directory accounts by a wildcard search, builds their display and result texts, and can
 * run the search on a worker thread under a time limit. In the threaded search the worker does the
 * matching and queues each hit to the application's thread, where the caller sits in a local event
 * loop until the end call or the timer leaves it. The worker and its queued calls hold the shared
 * state through a shared_ptr, so they may outlive the caller's stack frame.
 */
#include "networkuserrules.h"

#include "kl_exceptions.h"
#include "tokens.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

namespace kl {

QString KLNetworkUserPattern(const QString &searchText)
{
    return QLatin1Char('*') + searchText + QLatin1Char('*');
}

bool KLNetworkUserMatches(const TKLDirectoryAccount &account, const QString &searchText)
{
    // Both sides are upper-cased, so case does not matter: "ber" becomes "*BER*" and finds "aberg"
    // by account name, or "user7" by the full name "Anna Berg".
    const QString pattern = KLNetworkUserPattern(searchText).toUpper();
    if (MatchWildcardStr(account.name.toUpper(), pattern))
        return true;
    return !account.fullName.isEmpty() && MatchWildcardStr(account.fullName.toUpper(), pattern);
}

QString KLNetworkUserCaption(int entriesBefore, const TKLDirectoryAccount &account)
{
    QString caption = QString::number(entriesBefore + 1) + QStringLiteral(". ") + account.name;
    if (!account.fullName.isEmpty())
        caption += QStringLiteral(" (") + account.fullName + QLatin1Char(')');
    return caption;
}

QString KLNetworkUserResultLine(const TKLDirectoryAccount &account)
{
    // The bar is written even without a full name, so "aberg" alone gives "aberg|" and a reader
    // can split every line the same way.
    return account.name + QLatin1Char('|') + account.fullName;
}

QStringList KLNetworkUserResultLines(const std::vector<TKLDirectoryAccount> &checked)
{
    QStringList lines;
    for (const auto &account : checked)
        lines << KLNetworkUserResultLine(account);
    return lines;
}

QString KLNetworkUserGroupCaption(const QString &domain)
{
    return QStringLiteral("Benutzer in Domain \"%1\"").arg(domain);
}

QString KLNetworkUserCountCaption(int count, const QString &domain)
{
    // The count goes in first; a percent sign in the domain name therefore cannot be taken for a
    // placeholder.
    return QStringLiteral("%1 Benutzer in Domäne \"%2\"").arg(count).arg(domain);
}

bool KLNetworkUserOkEnabled(bool checkBoxes, bool hasSelectedEntry, int checkedCount)
{
    if (!checkBoxes && hasSelectedEntry)
        return true;
    return checkedCount > 0;
}

// ---- the threaded search

void TKLDirectoryUserReceiver::addAccount(const TKLDirectoryAccount &account)
{
    // Taken before the append, so the first hit reports 0. The signal follows the append, so its
    // slots already find the account in accounts().
    const int before = int(m_accounts.size());
    m_accounts.push_back(account);
    Q_EMIT accountAdded(account, before);
}

namespace {

// What the caller and the worker share. The worker touches only the atomics
// and, under the mutex, the error text; the pointers are read on the
// caller's thread only, inside the calls the worker queues there.
struct TSearchState {
    std::atomic<bool> waitedFor{true};   // cleared on time-out: later hits are dropped
    std::atomic<bool> stop{false};       // the first hit asked the worker to stop
    std::mutex mutex;
    QString error;
    QPointer<TKLDirectoryUserReceiver> receiver;
    QPointer<QEventLoop> loop;
    bool ended = false;                  // caller's thread only
};

} // namespace

TUserFindResult FindDirectoryUsers(const QString &searchText, TKLDirectoryUserReceiver *receiver, int timeoutMs,
                                   std::shared_ptr<DirectoryUserSource> source)
{
    if (!source)
        source = CurrentDirectoryUserSource();
    QObject *context = QCoreApplication::instance();
    if (!source || !context)
        return nrUnknown;

    auto state = std::make_shared<TSearchState>();
    state->receiver = receiver;
    QEventLoop loop;
    state->loop = &loop;

    std::thread worker([state, source, searchText, context] {
        const QString error = source->enumerate([&](const TKLDirectoryAccount &account) {
            if (!state->waitedFor.load() || state->stop.load())
                return false;
            if (KLNetworkUserMatches(account, searchText)) {
                QMetaObject::invokeMethod(
                    context,
                    [state, account] {
                        // Tested again here because more hits may be queued when the first is
                        // taken: with three waiting and firstHitOnly set, the first sets stop and
                        // the other two are dropped.
                        if (!state->waitedFor.load() || state->stop.load() || !state->receiver)
                            return;
                        state->receiver->addAccount(account);
                        // A slot of accountAdded may have deleted the receiver, hence the second
                        // look at the pointer.
                        if (state->receiver && state->receiver->firstHitOnly) {
                            state->receiver->firstHitOnly = false;
                            state->stop = true;
                        }
                    },
                    Qt::QueuedConnection);
            }
            return true;
        });
        {
            std::lock_guard lock(state->mutex);
            state->error = error;
        }
        // Queued after every hit, so the caller sees them all before the end.
        QMetaObject::invokeMethod(
            context,
            [state] {
                if (!state->waitedFor.load())
                    return;
                // Queued calls wait for the loop below, so a worker that finishes before exec()
                // starts does not lose its quit().
                state->ended = true;
                if (state->loop)
                    state->loop->quit();
            },
            Qt::QueuedConnection);
    });
    worker.detach();

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(qMax(0, timeoutMs));
    // Keys and clicks stay queued until the loop returns, so the user cannot set off another
    // action from inside this wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    // The flag decides, not what left the loop: an end call handled before the timer's quit took
    // effect still counts as finished.
    if (!state->ended) {
        state->waitedFor = false;
        if (receiver)
            receiver->firstHitOnly = false;
        return nrTimeout;
    }
    QString error;
    {
        std::lock_guard lock(state->mutex);
        error = state->error;
    }
    if (!error.isEmpty())
        throw Exception(error);
    return nrOk;
}

bool FindUserThread(const QString &searchText, TKLDirectoryUserReceiver *receiver, int timeoutMs)
{
    // A time-out and a missing source both give false; a directory error still leaves as an
    // exception.
    return FindDirectoryUsers(searchText, receiver, timeoutMs) == nrOk;
}

} // namespace kl
