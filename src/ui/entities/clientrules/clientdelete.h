#pragma once
// Deleting clients from the client list and the writes of the list's value
// choices, without widgets: the questions before a delete, the number of a
// client's projects, the cancelling of one client with its follow-up
// reminders in one transaction, the delete of the selected clients in
// selection order, the announcement of the cancelled ones, and the main
// contact and main workgroup set for the selected clients.
//
// Every step checks its right when it runs and every key passes the GUID
// test before it reaches a statement. Questions go through the notifier
// before a transaction opens; database errors are shown after it has ended.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;

// The key under which the user may silence the question about a client's projects.
inline constexpr char16_t kKLAskClientProjectsDelete[] = u"{BDA39F64-E414-4F01-8D25-8D17B2A1F5F8}";

// A selected client row as the delete sees it.
struct TKLClientDeleteRow {
    QString client_nr;
    QString clientname;
};

struct TKLClientQuestion {
    QString text;
    QString caption;
};

// The question before deleting: the name for one client, else the count.
TKLClientQuestion KLClientDeleteQuestion(const QList<TKLClientDeleteRow> &selected);
// The question before deleting a client that has live projects.
TKLClientQuestion KLClientProjectsDeleteQuestion(int projects, const QString &clientname);

// The client's live projects; 0 for a key that fails the GUID test or a failed read.
int KLClientLiveProjectCount(const QString &client_nr, TKLADConnection *adc = nullptr);

// Cancels the client in one transaction: the cascade over its projects and
// what hangs on them, then its live follow-up reminders. Any failure rolls
// the whole client back and the database error is shown; nothing of it is
// left half cancelled. Needs the right "Kunde löschen". True when committed.
bool KLClientDeleteInDB(const QString &client_nr, TKLADConnection *adc = nullptr);

// What a delete of the selected clients did.
struct TKLClientDeleteOutcome {
    bool confirmed = false;      // the questions before the first client were answered yes
    QStringList cancelled;       // in selection order
    QStringList skipped;         // the project question was answered no
    QStringList failed;          // the database refused the cancelling
    QString lastHandled;         // the last client the loop reached
    // True only when every selected client was cancelled.
    bool ok(int selectedCount) const
    {
        return confirmed && selectedCount > 0 && cancelled.size() == selectedCount;
    }
};

// Deletes the selected clients (rows whose key is no client key are left
// out): with `ask` the delete question first, then the delete code when the
// system asks for one, then per client in selection order its project
// question (when it has projects; silenced under kKLAskClientProjectsDelete)
// and, answered yes or not asked, its own transaction. Declining the project
// question skips only that client; a failing client leaves the others to go
// on. Needs the right "Kunde löschen". `loading` (when given) is called with
// true before the first client is handled and with false after the last: the
// list shows its loading indication meanwhile.
TKLClientDeleteOutcome KLClientDeleteSelected(void *owner, const QList<TKLClientDeleteRow> &selected, bool ask,
                                              const std::function<void(bool)> &loading = {});

// Announces the cancelled clients to every open list (klitClient,
// klicsDelete, without sender), then the status (klitStatus, klicsRereadItem).
void KLClientAnnounceDeleted(const QStringList &cancelled);

// ---- value choices of the selected clients

// Sets the main contact of each client; the keys where it was stored. Needs
// the right "Kunde bearbeiten"; a contact key that is no GUID stores nothing.
QStringList KLClientSetMainContact(const QStringList &clients, const QString &contact_nr);
// Sets the creating workgroup of each client; the keys where it was stored.
// Needs the right "Kunde bearbeiten".
QStringList KLClientSetMainWorkgroup(const QStringList &clients, const QString &workgroup_nr);
// The short name of a contact (first-name initial and name) and the name of
// a workgroup, as the rows show them; empty when not found.
QString KLClientContactShortName(const QString &contact_nr);
QString KLClientWorkgroupName(const QString &workgroup_nr);

} // namespace kl
