#pragma once
// The sync-client list without widgets: the clients of the employees with
// their latest synchronisation runs. Its SELECTs with bound values, the rows
// read into node records (a run stored with its end before its start is read
// with the two swapped), the texts of the clients and runs, the command
// rules, and the services that switch a client, give it a new activation
// code, remove runs and delete a client.
//
// Every service checks the right of its command when it runs, asks its
// question before anything is written and writes a change of several
// statements in one transaction.

#include "enumset.h"
#include "klincludes.h"
#include "kltreecommandfacts.h"
#include "kltreemenuitems.h"
#include "treerecords_projects.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

// ---- enumerations

enum TqvKLTreeSyncClientsOptionExt : quint8 { kloescShowSyncRuns };
KL_DECLARE_ENUM_COUNT(TqvKLTreeSyncClientsOptionExt, kloescShowSyncRuns)
using TqvKLTreeSyncClientsOptionsExt = TEnumSet<TqvKLTreeSyncClientsOptionExt>;

enum TqvKLTreeSyncClientsColumn : quint8 {
    klcolscActive,
    klcolscLastSyncDate,
    klcolscPersnr,
    klcolscLastname,
    klcolscFirstname,
    klcolscShortcut,
    klcolscEmail,
    klcolscActivationCode,
    klcolscSyncClient_Nr,
    klcolscLoginmode
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeSyncClientsColumn, klcolscLoginmode)
using TqvKLTreeSyncClientsColumns = TEnumSet<TqvKLTreeSyncClientsColumn>;
// All columns but the login mode.
TqvKLTreeSyncClientsColumns SyncClientDefaultColumns();

enum TqvKLTreeSyncClientsGroupBy : quint8 { klgbscNone, klgbscUser };

enum TKLSyncRunFilterState : quint8 { klscfsAll, klscfsOkOnly, klscfsErrorsOnly, klscfsErrorsAndWarningsOnly };

// The command number is the tag of the tool button or menu item that runs it.
// The names have a namespace of their own: the stamp-card list uses the same
// prefix.
namespace synccmd {
enum TqvKLTreeSyncClientsPopupmenuCommand : quint8 {
    pmcscNew,
    pmcscDelete,
    pmcscPrint,
    pmcscEditUser,
    pmcscExpandAll,
    pmcscCollapseAll,
    pmcscRemoveSyncRun,
    pmcscRemoveAllSyncRuns,
    pmcscFilterOpenPopupmenu,
    pmcscFilterShowAll,
    pmcscFilterOkOnly,
    pmcscFilterErrorsOnly,
    pmcscFilterErrorsAndWarningsOnly,
    pmcscActivate,
    pmcscDeactivate,
    pmcscGenerateActivationcode,
    pmcscRemoveActivationcode,
    pmcscSendEmail,
    pmcscResendActivationFile
};
} // namespace synccmd
using synccmd::TqvKLTreeSyncClientsPopupmenuCommand;

// Column indexes of the header.
enum TSyncClientTreeColumnIndex : int {
    sccolLastSync, sccolActive, sccolPersnr, sccolLastname, sccolFirstname, sccolShortcut, sccolEmail,
    sccolActivationCode, sccolSyncId, sccolLoginmode, sccolCount
};
// The column member behind a column index.
TqvKLTreeSyncClientsColumn SyncClientColumnMember(int column);

// Rights of the list.
inline constexpr char16_t kSyncClientRightNew[] = u"{7D08152E-101A-4D73-B008-3DDD4DC89F58}";
inline constexpr char16_t kSyncClientRightDelete[] = u"{36C19BB7-3B93-4773-B578-F4E03609C22C}";
inline constexpr char16_t kSyncClientRightEdit[] = u"{808886C6-9577-472A-A825-C9163E30AF00}";
inline constexpr char16_t kSyncClientRightView[] = u"{7662D77A-9983-409A-99CD-388B66C4B500}";
inline constexpr char16_t kSyncClientRightVisibleAll[] = u"{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}";
inline constexpr char16_t kSyncClientRightVisibleWorkgroup[] = u"{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}";

// The caption of questions and notices.
inline const QString kSyncClientCaption = QStringLiteral("Synchronisation");
// At most this many runs are read per client, the newest first.
inline constexpr int kSyncClientRunsPerClient = 10;

// ---- SQL

struct TSyncClientSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Which clients a read lists.
struct TSyncClientFilter {
    QString masterUser_nr;          // used only when a GUID
    QString filterUsername;         // part of the last or first name
    TqvKLTreeSyncClientsColumns columns = SyncClientDefaultColumns();
    // Record visibility: the list's mode and what the current user holds.
    TqvKLVisibilityMode visibilityMode = klvmAll;
    bool rightAll = false;
    bool rightWorkgroup = false;
    bool workgroupModeActive = false;
    QString currentUser_nr;
    // Whether the activation code is read at all: only with the column and
    // the right "Synchronisationskonto bearbeiten".
    bool mayReadCode = false;
};
// The filter with the current user, his rights and the workgroup mode filled in.
TSyncClientFilter SyncClientFilterForCurrentUser(TqvKLVisibilityMode mode);

// The live clients of live employees, by last sync date, first and last name;
// only the client of `syncclient_nr` when that is a GUID.
TSyncClientSQL SyncClientListSQL(const TSyncClientFilter &filter, const QString &syncclient_nr = QString());
// The newest runs of one client under the run filter.
TSyncClientSQL SyncClientRunsSQL(const QString &syncclient_nr, TKLSyncRunFilterState state);
// All log rows of one run (the run key must be a GUID; empty SQL otherwise).
TSyncClientSQL SyncClientLogSQL(const QString &syncrun_nr);
// The same statement as the text the SQL console runs: the key passed the
// GUID test before it is written in (empty otherwise).
QString SyncClientLogConsoleText(const QString &syncrun_nr);

// ---- reading

// The client rows of the read, as client records (no node yet). `ok` false
// when the read failed.
QList<TSyncClientRec> SyncClientReadClients(const TSyncClientFilter &filter, bool *ok = nullptr,
                                            const QString &syncclient_nr = QString());
// The run records of one client (client key and employee copied in); start and
// end swapped when both are set and the end lies before the start.
QList<TSyncClientRec> SyncClientReadRuns(const TSyncClientRec &client, TKLSyncRunFilterState state);
// The start and end as a run is shown: swapped when both are set and the end
// lies before the start.
void SyncRunOrderTimes(TDateTime &start, TDateTime &end);

// ---- texts and display

// A UTC time as local date and time with the zone's abbreviation,
// "< Noch nie >" for 0.
QString SyncClientLastSyncText(TDateTime utc);
// The text of a client node in the column; the activation code only when
// `mayShowCode`.
QString SyncClientCellText(const TSyncClientRec &client, int column, bool mayShowCode);
// The text of a run node in the first visible column.
QString SyncRunText(const TSyncClientRec &run);
// The grey text behind a run node.
QString SyncRunStaticText(const TSyncClientRec &run);
// The grey count behind a client node with runs ("/ 3"); empty without runs.
QString SyncClientCountText(const TSyncClientRec &client);
// The text colour of a node as 0xRRGGBB; -1 for the tree's colour.
int SyncClientTextColor(const TSyncClientRec &rec, bool runsShown);
// The display name of the client's employee.
QString SyncClientUsername(const TSyncClientRec &client);
// Whether the run passes the run filter.
bool SyncRunPassesFilter(TKLSyncRunFilterState state, int warnings, int errors);
// Compares two clients for the sort of the column (<0, 0, >0).
int SyncClientCompare(const TSyncClientRec &a, const TSyncClientRec &b, int column);

// ---- command rules

// focusedKind: TKLSyncClientNodeType; key: the command's key (default: the
// focused client's).
struct TSyncClientCommandState : TKLTreeCommandFacts {
    bool rightEditUser = false;
    bool anyRight = true;            // the user holds at least one right
    bool focusedActive = false;
    bool focusedHasCode = false;
    bool focusedHasEmail = false;
};
// The state's rights from the current user.
void SyncClientFillRights(TSyncClientCommandState &s);
bool SyncClientCheckEnabled(const TSyncClientCommandState &s, int command);

// The shown items of the popup menu in order, separators tidied.
TKLTreeMenu SyncClientPopupMenu(const TSyncClientCommandState &s);
// Whether the tool button of the tag is shown (before the allowed-tags set).
bool SyncClientToolbuttonVisible(const TSyncClientCommandState &s, int tag);
// The run filter's caption and its command, and back (-1: another command).
QString SyncRunFilterCaption(TKLSyncRunFilterState state);
int SyncRunFilterCommand(TKLSyncRunFilterState state);
int SyncRunFilterOfCommand(int command);

// ---- services (main connection; rights checked when called)

// Five digits 1 to 9 from the system's random source.
QString SyncClientNewActivationCode();

// Switches the live client on (or off) after the question; the notice on
// success. "Synchronisationskonto bearbeiten". False when nothing changed.
bool SyncClientSetActive(void *owner, const QString &syncclient_nr, const QString &displayName, bool active);
// A new code after the question, written into the live client; `code` holds
// it (also when the write failed). "Synchronisationskonto bearbeiten".
bool SyncClientGenerateCode(void *owner, const QString &syncclient_nr, const QString &displayName,
                            QString &code);
// Clears the live client's code after the question.
// "Synchronisationskonto bearbeiten".
bool SyncClientRemoveCode(void *owner, const QString &syncclient_nr, const QString &displayName);
// Deletes one run and then its log rows after the question, in one
// transaction. "Synchronisationskonto löschen".
bool SyncClientRemoveRun(void *owner, const QString &syncrun_nr, const QString &displayName);
// Deletes the log rows of all runs of the client and then its runs after the
// question, in one transaction. "Synchronisationskonto löschen".
bool SyncClientRemoveAllRuns(void *owner, const QString &syncclient_nr, const QString &displayName);
// Deletes the client after the question (with `ask`): cancelled, its runs'
// log rows and its runs deleted, in one transaction opened after the
// question. "Synchronisationskonto löschen".
bool SyncClientDelete(void *owner, const QString &syncclient_nr, const QString &displayName, bool ask);
// The write of the delete, without the question.
bool SyncClientDeleteInDB(const QString &syncclient_nr);
// Sets the employee's client up again (new code, active, activation file).
// "Synchronisationskonto bearbeiten".
bool SyncClientResendActivation(void *owner, const QString &user_nr);
// Sets up a new client for the employee (the picker asks without one).
// "Synchronisationskonto anlegen".
bool SyncClientCreate(void *owner, const QString &user_nr);

} // namespace kl
