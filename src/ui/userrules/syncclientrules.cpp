/*
 * Reads synchronisation clients and their runs, turns them into texts, colours, sort order and
 * menu entries, and carries out the commands that change them. SyncClientFilterForCurrentUser
 * gathers the user's rights, SyncClientListSQL turns them into conditions and
 * SyncClientReadClients fills the records. The commands that take a client or run key go through
 * that same list query before they write, so a client the query does not return cannot be changed
 * through them. They check the right first, then visibility, then ask the user, and write last.
 * Menu and button rules only decide what is offered; the commands test the rights again.
 */
#include "syncclientrules.h"

#include "syncactivation.h"

#include "dateranges.h"
#include "enumcaptions.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "rights.h"
#include "usersettingstools.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "textformat.h"
#include "timetexts.h"
#include "usernames.h"
#include "workgroupmode.h"

#include <QCollator>
#include <QTimeZone>

#include <cmath>

namespace kl {

using namespace synccmd;

namespace {

bool syncKeyUsable(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

QString syncRight(const char16_t *right)
{
    return QString::fromUtf16(right);
}

// Whether the current user may see (and so change) the client: the same
// visibility the widest list of his gives him.
bool syncClientVisibleToCurrentUser(const QString &syncclient_nr)
{
    // This test has to come first. SyncClientListSQL leaves out the key condition for an unusable
    // key, and the query would then return the user's whole list; a list with a single client
    // would pass as a match.
    if (!syncKeyUsable(syncclient_nr))
        return false;
    // With klvmAll the query has no user limit if the user holds the right to see all clients;
    // otherwise it is limited to his own.
    TSyncClientFilter filter = SyncClientFilterForCurrentUser(klvmAll);
    // An empty column set keeps e-mail and activation code out of the select, as the check needs
    // neither.
    filter.columns = {};
    bool ok = false;
    const QList<TSyncClientRec> rows = SyncClientReadClients(filter, &ok, syncclient_nr);
    // A failed read counts as not visible, so an error blocks the change instead of letting it
    // through.
    return ok && rows.size() == 1;
}

// A run row is tied to a client and not directly to a user. Finding the client lets the visibility
// rule for clients decide about its runs too.
QString syncClientOfRun(const QString &syncrun_nr)
{
    return KLModelFirstValue(nullptr, QStringLiteral("select syncclient_nr from syncruns where syncrun_nr = :runkey"),
                             {{QStringLiteral("runkey"), syncrun_nr}});
}

// An information notice; a notice that shows an activation code keeps it
// out of every log.
void syncNotice(void *owner, const QString &text, const QString &icon, const QString &key = QString(),
                bool secret = false)
{
    TNotification n;
    n.caption = kSyncClientCaption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = icon;
    n.dontAskAgainKey = key;
    n.owner = owner;
    n.secret = secret;
    Notify(n);
}

bool syncAskDelete(void *owner, const QString &text, const QString &key, const QString &caption = kSyncClientCaption)
{
    return AskYesNoQuestion(owner, text, caption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrYes,
                            key);
}

// A missing column and a null both read as 0, so the runs' counters can be compared without a null
// test.
int syncRunInt(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The zero time stands for "no value". Display and colour rules test days() for this, for example
// to tell a run without an end from a finished one.
TDateTime syncRunTime(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

// The missing-column case does occur: SyncClientListSQL leaves out e-mail and activation code when
// they are not wanted or not permitted, and the record then holds an empty text.
QString syncFieldText(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// isactive as a number above 0; else as a Boolean text; else active.
bool syncReadActive(TKLADQuery &q)
{
    TKLField *f = q.FindField(QStringLiteral("isactive"));
    if (!f || f->IsNull())
        return false;
    // The value may arrive as a number or as a Boolean, depending on the column's type. 1 is read
    // as a number and gives active, 0 gives inactive; a Boolean variant turns into "true" or
    // "false", fails as a number and is settled by the text below.
    const QVariant v = f->Value();
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    if (ok)
        return n > 0;
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return true;
}

} // namespace

// Every column except the login mode, which has to be switched on explicitly.
TqvKLTreeSyncClientsColumns SyncClientDefaultColumns()
{
    TqvKLTreeSyncClientsColumns columns = TqvKLTreeSyncClientsColumns::all();
    columns.exclude(klcolscLoginmode);
    return columns;
}

// A column number without a case of its own also ends up as the login mode, so a new column needs
// its own line here.
TqvKLTreeSyncClientsColumn SyncClientColumnMember(int column)
{
    switch (column) {
    case sccolLastSync: return klcolscLastSyncDate;
    case sccolActive: return klcolscActive;
    case sccolPersnr: return klcolscPersnr;
    case sccolLastname: return klcolscLastname;
    case sccolFirstname: return klcolscFirstname;
    case sccolShortcut: return klcolscShortcut;
    case sccolEmail: return klcolscEmail;
    case sccolActivationCode: return klcolscActivationCode;
    case sccolSyncId: return klcolscSyncClient_Nr;
    default: return klcolscLoginmode;
    }
}

// ---- SQL

TSyncClientFilter SyncClientFilterForCurrentUser(TqvKLVisibilityMode mode)
{
    // Fills what depends on the signed-in user. Master user, name filter and columns are left for
    // the caller to set afterwards.
    TSyncClientFilter f;
    f.visibilityMode = mode;
    f.rightAll = KLHasRight(syncRight(kSyncClientRightVisibleAll));
    f.rightWorkgroup = KLHasRight(syncRight(kSyncClientRightVisibleWorkgroup));
    f.workgroupModeActive = IsWorkgroupModeActive();
    f.currentUser_nr = KLCurrentUserNr();
    // Reading an activation code needs the same right as changing a client.
    f.mayReadCode = KLHasRight(syncRight(kSyncClientRightEdit));
    return f;
}

TSyncClientSQL SyncClientListSQL(const TSyncClientFilter &filter, const QString &syncclient_nr)
{
    TSyncClientSQL r;
    QString columns = QStringLiteral("sc.syncclient_nr, sc.lastsyncdate, sc.isactive, u.user_nr, u.firstname, "
                                     "u.lastname, u.shortcut, u.persnr, u.loginmode, u.nickname, u.title");
    if (filter.columns.contains(klcolscEmail))
        columns += QStringLiteral(", u.email");
    // Without the right the code is not even selected, so it cannot reach a record, whatever the
    // display does later.
    if (filter.columns.contains(klcolscActivationCode) && filter.mayReadCode)
        columns += QStringLiteral(", sc.activationcode");
    // A client is listed only while both it and its user are not cancelled.
    r.sql = QStringLiteral("select %1 from syncclients sc, users u where u.user_nr = sc.user_nr and "
                           "sc.storniert is null and u.storniert is null")
                .arg(columns);
    if (syncKeyUsable(filter.masterUser_nr)) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.user_nr = :masteruser"));
        r.params.append({QStringLiteral("masteruser"), filter.masterUser_nr});
    }
    if (!filter.filterUsername.isEmpty()) {
        r.sql = KLDBAddWhereCondition(
            r.sql, QStringLiteral("(%1 or %2)")
                       .arg(KLDBLikeCondition(QStringLiteral("u.lastname"), QStringLiteral("namelast")),
                            KLDBLikeCondition(QStringLiteral("u.firstname"), QStringLiteral("namefirst"))));
        // The same search text is bound twice, because the condition has one placeholder for the
        // last name and one for the first name.
        r.params.append({QStringLiteral("namelast"), KLDBLikeContainsPattern(filter.filterUsername)});
        r.params.append({QStringLiteral("namefirst"), KLDBLikeContainsPattern(filter.filterUsername)});
    }
    // The workgroup view needs workgroup mode, the right and a usable user key together. If one is
    // missing, the next branch decides: without the right for all clients the list shrinks to the
    // user's own, with that right it stays unlimited.
    if (filter.workgroupModeActive && filter.visibilityMode == klvmWorkgroup && filter.rightWorkgroup &&
        syncKeyUsable(filter.currentUser_nr)) {
        r.sql = KLDBAddWhereCondition(r.sql, GetWorkgroupFilterUsersExists(QStringLiteral("u"), filter.currentUser_nr));
    } else if (filter.visibilityMode == klvmOwn || !filter.rightAll) {
        // The current user's key is bound even if it is unusable. Dropping the condition in that
        // case would open the list to other users' clients.
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.user_nr = :currentuser"));
        r.params.append({QStringLiteral("currentuser"), filter.currentUser_nr});
    }
    // An unusable key adds no condition, so the result is then the full list and not an empty one.
    // Callers that mean one particular client have to test the key beforehand.
    if (syncKeyUsable(syncclient_nr)) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.syncclient_nr = :sckey"));
        r.params.append({QStringLiteral("sckey"), syncclient_nr});
    }
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("sc.lastsyncdate, u.firstname, u.lastname"));
    return r;
}

TSyncClientSQL SyncClientRunsSQL(const QString &syncclient_nr, TKLSyncRunFilterState state)
{
    TSyncClientSQL r;
    // The row limit is written as a marker in the text, with the number put in from
    // kSyncClientRunsPerClient.
    r.sql = QStringLiteral("select {LIMIT(%1)} sr.syncrun_nr, sr.timestart, sr.timeend, sr.syncrangestart, "
                           "sr.syncrangeend, sr.appname, sr.appversion, sr.warnings, sr.errors, "
                           "sr.recordssenttoserver, sr.recordsreceivedfromserver from syncruns sr where "
                           "sr.syncclient_nr = :sckey")
                .arg(kSyncClientRunsPerClient);
    r.params.append({QStringLiteral("sckey"), syncclient_nr});
    switch (state) {
    case klscfsOkOnly:
        // Null counts as no warnings and no errors, matching syncRunInt, which reads null as 0.
        // The conditions have to agree with SyncRunPassesFilter. As they are part of the query,
        // the limit counts matching runs and not runs that are dropped later.
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("(sr.warnings is null or sr.warnings = 0) and "
                                                            "(sr.errors is null or sr.errors = 0)"));
        break;
    case klscfsErrorsOnly:
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sr.errors > 0"));
        break;
    case klscfsErrorsAndWarningsOnly:
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("(sr.warnings > 0 or sr.errors > 0)"));
        break;
    case klscfsAll:
        break;
    }
    // Newest first, which together with the limit means that the oldest runs are the ones cut off.
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("sr.timestart desc"));
    return r;
}

TSyncClientSQL SyncClientLogSQL(const QString &syncrun_nr)
{
    TSyncClientSQL r;
    // An unusable key gives an empty statement, which the caller has to recognise before opening
    // it.
    if (!syncKeyUsable(syncrun_nr))
        return r;
    r.sql = QStringLiteral("select * from synclog where syncrun_nr = :runkey");
    r.params.append({QStringLiteral("runkey"), syncrun_nr});
    return r;
}

QString SyncClientLogConsoleText(const QString &syncrun_nr)
{
    if (!syncKeyUsable(syncrun_nr))
        return QString();
    // Here the key is part of the text and not a bound value. The test above therefore has to
    // stay: it lets only GUID text into the quotes.
    return QStringLiteral("select * from synclog where syncrun_nr = '%1'").arg(syncrun_nr.trimmed());
}

// ---- reading

QList<TSyncClientRec> SyncClientReadClients(const TSyncClientFilter &filter, bool *ok, const QString &syncclient_nr)
{
    QList<TSyncClientRec> rows;
    if (ok)
        *ok = false;
    // The success flag starts as false and turns true after the last row. An empty list with true
    // means there are no clients; with false it means the query could not be opened.
    const TSyncClientSQL s = SyncClientListSQL(filter, syncclient_nr);
    const auto q = KLDBOpenSQLForward(s.sql, s.params, false);
    if (!q)
        return rows;
    for (q->First(); !q->Eof(); q->Next()) {
        TSyncClientRec r;
        r.nodetype = ntscSyncClient;
        r.nodeImageIndex = -1;
        r.SyncClient_nr = syncFieldText(*q, "syncclient_nr");
        r.user_nr = syncFieldText(*q, "user_nr");
        r.LastSyncDate = syncRunTime(*q, "lastsyncdate");
        r.firstname = syncFieldText(*q, "firstname");
        r.lastname = syncFieldText(*q, "lastname");
        r.loginname = syncFieldText(*q, "shortcut");
        // Goes through the integer reader, so a missing personnel number becomes 0.
        r.persnr = syncRunInt(*q, "persnr");
        r.Loginmode = TKLLoginMode(syncRunInt(*q, "loginmode"));
        r.isActive = syncReadActive(*q);
        r.title = syncFieldText(*q, "title");
        r.nickname = syncFieldText(*q, "nickname");
        r.email = syncFieldText(*q, "email");
        r.activationcode = syncFieldText(*q, "activationcode");
        rows.append(r);
    }
    if (ok)
        *ok = true;
    return rows;
}

void SyncRunOrderTimes(TDateTime &start, TDateTime &end)
{
    // Only a run with both times can have them in the wrong order; a run
    // without an end is still running (or was broken off) and keeps its start.
    if (start.days() > 0 && end.days() > 0 && end.days() < start.days())
        std::swap(start, end);
}

QList<TSyncClientRec> SyncClientReadRuns(const TSyncClientRec &client, TKLSyncRunFilterState state)
{
    // There is no success flag here: a query that cannot be opened gives the same empty list as a
    // client without runs.
    QList<TSyncClientRec> runs;
    const TSyncClientSQL s = SyncClientRunsSQL(client.SyncClient_nr, state);
    const auto q = KLDBOpenSQLForward(s.sql, s.params, false);
    if (!q)
        return runs;
    for (q->First(); !q->Eof(); q->Next()) {
        TSyncClientRec r;
        r.nodetype = ntscSyncRun;
        r.nodeImageIndex = -1;
        // The run carries its client's keys, so a command on a focused run can still name the
        // client, as deleting all runs of that client requires.
        r.SyncClient_nr = client.SyncClient_nr;
        r.user_nr = client.user_nr;
        r.SyncRun_Nr = syncFieldText(*q, "syncrun_nr");
        r.syncrun_TimeStart = syncRunTime(*q, "timestart");
        r.syncrun_TimeEnd = syncRunTime(*q, "timeend");
        // Has to happen before the record is used, because SyncRunText measures the duration from
        // start to end. The swap affects the record and not the stored row.
        SyncRunOrderTimes(r.syncrun_TimeStart, r.syncrun_TimeEnd);
        r.syncrun_SyncRangeStart = syncRunTime(*q, "syncrangestart");
        r.syncrun_SyncRangeEnd = syncRunTime(*q, "syncrangeend");
        r.syncrun_appname = syncFieldText(*q, "appname");
        r.syncrun_appversion = syncFieldText(*q, "appversion");
        r.syncrun_warnings = syncRunInt(*q, "warnings");
        r.syncrun_errors = syncRunInt(*q, "errors");
        r.syncrun_sent = syncRunInt(*q, "recordssenttoserver");
        r.syncrun_received = syncRunInt(*q, "recordsreceivedfromserver");
        runs.append(r);
    }
    return runs;
}

// ---- texts and display

QString SyncClientLastSyncText(TDateTime utc)
{
    // Zero is what syncRunTime returns for a missing time, so a client that has not synchronised
    // yet ends here.
    if (utc.days() <= 0)
        return QStringLiteral("< Noch nie >");
    const QDateTime plain = utc.toQDateTime();
    // The stored value carries no zone, so its date and time are declared as UTC before
    // converting. The abbreviation then fits the moment shown and not today: in German time 10:00
    // UTC becomes 12:00 with the summer abbreviation in July and 11:00 with the winter one in
    // January.
    const QDateTime local = QDateTime(plain.date(), plain.time(), QTimeZone::utc()).toLocalTime();
    return QStringLiteral("%1 (%2)").arg(DateTimeToStr(UtcToLocalTime(utc)), local.timeZoneAbbreviation());
}

QString SyncClientUsername(const TSyncClientRec &client)
{
    return KLBuildUsername(client.firstname, client.lastname, client.title, client.nickname, client.persnr,
                           client.user_nr, false, false);
}

QString SyncClientCellText(const TSyncClientRec &client, int column, bool mayShowCode)
{
    switch (column) {
    case sccolLastSync: return SyncClientLastSyncText(client.LastSyncDate);
    case sccolActive: return client.isActive ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case sccolPersnr: return QString::number(client.persnr);
    case sccolLastname: return client.lastname;
    case sccolFirstname: return client.firstname;
    case sccolShortcut: return client.loginname;
    case sccolEmail: return client.email;
    // The caller decides whether the code may be seen; without permission the cell is empty.
    case sccolActivationCode: return mayShowCode ? client.activationcode : QString();
    case sccolSyncId: return StripGuidBraces(client.SyncClient_nr, false);
    case sccolLoginmode: return KLGetLoginmodetext(quint8(client.Loginmode));
    default: return QString();
    }
}

QString SyncRunText(const TSyncClientRec &run)
{
    if (run.syncrun_TimeStart.days() <= 0)
        return QStringLiteral("ungültiger oder abgebrochener Synchronisationseintrag!");
    const bool ended = run.syncrun_TimeEnd.days() > 0;
    // Left at 0 for a run without an end. The text below then tells the two zero cases apart:
    // ended with 0 minutes gives "< 1 min.", not ended gives "Nicht abgeschlossen".
    const int minutes = ended ? GetDurationMinutes(0, run.syncrun_TimeStart, run.syncrun_TimeEnd) : 0;
    QString duration;
    if (minutes > 0)
        duration = KLMinutesToDurationText(minutes, true, true);
    else
        duration = ended ? QStringLiteral("< 1 min.") : QStringLiteral("Nicht abgeschlossen");
    return QStringLiteral("am %1 (Dauer: %2)").arg(SyncClientLastSyncText(run.syncrun_TimeStart), duration);
}

QString SyncRunStaticText(const TSyncClientRec &run)
{
    // Name and version go into one arg call, which replaces both markers in a single pass. In two
    // chained calls, a "%2" inside the program name would be taken for the marker.
    QString text = QStringLiteral("%1 (v%2)").arg(run.syncrun_appname, run.syncrun_appversion);
    if (run.syncrun_TimeEnd.days() <= 0)
        text += QStringLiteral(" | Synchronisation läuft noch");
    const double rangeStart = run.syncrun_SyncRangeStart.days();
    const double rangeEnd = run.syncrun_SyncRangeEnd.days();
    if (rangeStart != 0)
        text += QStringLiteral(" | Bereich: %1").arg(DateTimeToStr(run.syncrun_SyncRangeStart));
    // The end is added only when it differs from the start, so a range with two equal times shows
    // one time.
    if (rangeEnd != 0 && rangeEnd != rangeStart)
        text += QStringLiteral(" - %1").arg(DateTimeToStr(run.syncrun_SyncRangeEnd));
    // The range is printed as stored, without conversion to local time, unlike the start time in
    // SyncRunText. The suffix tells the reader so.
    if (rangeStart != 0 || rangeEnd != 0)
        text += QStringLiteral(" (UTC)");
    text += QStringLiteral(" | Gesendet: %1").arg(run.syncrun_sent);
    text += QStringLiteral(" | Empfangen: %1").arg(run.syncrun_received);
    if (run.syncrun_warnings > 0)
        text += QStringLiteral(" | Warnungen: %1").arg(run.syncrun_warnings);
    if (run.syncrun_errors > 0)
        text += QStringLiteral(" | Fehler: %1").arg(run.syncrun_errors);
    return text;
}

QString SyncClientCountText(const TSyncClientRec &client)
{
    // A run, or a client with no positive count, gets no text instead of "/ 0".
    if (client.nodetype != ntscSyncClient || client.totalcount <= 0)
        return QString();
    return QStringLiteral("/ %1").arg(client.totalcount);
}

// Returns -1 where the row gets no colour of its own. The order of the tests sets the priority:
// errors come before an unfinished run, and an inactive client stays grey even while runs are
// shown.
int SyncClientTextColor(const TSyncClientRec &rec, bool runsShown)
{
    if (rec.nodetype == ntscSyncRun) {
        if (rec.syncrun_errors > 0)
            return 0xFF0000;
        // The run has started but has no end yet. A run without a valid start is left out, as its
        // text already reports the entry as invalid.
        if (rec.syncrun_TimeStart.days() > 0 && rec.syncrun_TimeEnd.days() <= 0)
            return 0xCC0000;
        return -1;
    }
    if (!rec.isActive)
        return 0x808080;
    return runsShown ? 0x000080 : -1;
}

// The same choice as in SyncClientRunsSQL, for numbers already at hand; a change to one has to be
// made in the other. Example: 2 warnings and 0 errors pass klscfsErrorsAndWarningsOnly and
// klscfsAll, but not klscfsOkOnly or klscfsErrorsOnly.
bool SyncRunPassesFilter(TKLSyncRunFilterState state, int warnings, int errors)
{
    switch (state) {
    case klscfsOkOnly: return warnings <= 0 && errors <= 0;
    case klscfsErrorsOnly: return errors > 0;
    case klscfsErrorsAndWarningsOnly: return warnings > 0 || errors > 0;
    case klscfsAll: break;
    }
    return true;
}

int SyncClientCompare(const TSyncClientRec &a, const TSyncClientRec &b, int column)
{
    switch (column) {
    case sccolPersnr:
        return a.persnr < b.persnr ? -1 : (a.persnr > b.persnr ? 1 : 0);
    case sccolLastname:
    case sccolFirstname:
    case sccolShortcut:
    case sccolEmail:
    case sccolActivationCode: {
        // Built once on first use and shared by later comparisons, since sorting calls this
        // function for many pairs. The fixed German locale makes the order independent of the
        // system's language.
        static const QCollator collator = [] {
            QCollator c(QLocale(QLocale::German, QLocale::Germany));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        // The code is passed as showable because it is compared here and not displayed.
        return collator.compare(SyncClientCellText(a, column, true), SyncClientCellText(b, column, true));
    }
    // Columns without a case above, such as the active flag or the login mode, are ordered by the
    // last synchronisation too. A difference of 0.9 days is cut to 0 and counts as equal, 1.2 days
    // is cut to 1.
    default: {
        // Whole days of difference: two clients less than a day apart keep
        // their order.
        const double days = std::trunc(a.LastSyncDate.days() - b.LastSyncDate.days());
        return days < 0 ? -1 : (days > 0 ? 1 : 0);
    }
    }
}

// ---- command rules

void SyncClientFillRights(TSyncClientCommandState &s)
{
    // Sets the rights and nothing else; focus, read-only and disabled flags come from the caller.
    // It has to run before the rules below are asked, as they read the rights from the state.
    s.rightNew = KLHasRight(syncRight(kSyncClientRightNew));
    s.rightDelete = KLHasRight(syncRight(kSyncClientRightDelete));
    s.rightEdit = KLHasRight(syncRight(kSyncClientRightEdit));
    s.rightView = KLHasRight(syncRight(kSyncClientRightView));
    s.rightEditUser = KLHasRight(QString::fromUtf16(kRightEditUsers));
}

// Tells whether a command can run on the focused node. Rights are tested here for creating and
// deleting; for the other editing commands the popup menu checks them when it decides what to
// show.
bool SyncClientCheckEnabled(const TSyncClientCommandState &s, int command)
{
    if (!s.controlEnabled)
        return false;
    const bool client = s.focusedKind == ntscSyncClient;
    switch (command) {
    case pmcscNew: return s.rightNew && !s.disabledNew && !s.readOnly;
    case pmcscDelete:
        return !s.disabledDelete && !s.key.isEmpty() && !s.readOnly && client && s.rightDelete;
    case pmcscPrint: return s.canPrintList();
    case pmcscExpandAll: return s.canExpandAll();
    case pmcscCollapseAll: return s.canCollapseAll();
    case pmcscActivate: return client && !s.focusedActive;
    case pmcscDeactivate: return client && s.focusedActive;
    case pmcscGenerateActivationcode: return client;
    case pmcscRemoveActivationcode: return client && s.focusedHasCode;
    case pmcscSendEmail: return client && s.focusedHasEmail;
    // Commands without a case, such as opening the employee or deleting runs, count as enabled.
    // Their conditions are in SyncClientPopupMenu, which leaves the entry out when they are not
    // met.
    default: return true;
    }
}

TKLTreeMenu SyncClientPopupMenu(const TSyncClientCommandState &s)
{
    const bool client = s.focusedKind == ntscSyncClient;
    const bool run = s.focusedKind == ntscSyncRun;
    const bool editable = !s.readOnly;
    TKLTreeMenu items;
    // Two separate decisions per entry: shown depends on rights and the kind of node, enabled
    // comes from SyncClientCheckEnabled. An active client, for example, shows both switch entries,
    // with "Aktivieren" disabled.
    auto add = [&](bool shown, const QString &caption, int command, int image) {
        if (shown)
            items.push_back(KLTreeMenuEntry(caption, command, image, QString(), SyncClientCheckEnabled(s, command)));
    };
    auto sep = [&] { items.push_back(KLTreeMenuSeparator()); };
    add(s.rightNew && editable, QStringLiteral("Neue Synchronisation erstellen"), pmcscNew, 0);
    add(client && s.rightDelete && editable, QStringLiteral("Synchronisation löschen"), pmcscDelete, 1);
    sep();
    add(client && s.rightEditUser && editable, QStringLiteral("Mitarbeiter öffnen"), pmcscEditUser, 28);
    const bool edit = client && s.rightEdit && editable;
    sep();
    add(edit, QStringLiteral("Aktivieren"), pmcscActivate, 127);
    add(edit, QStringLiteral("Deaktivieren"), pmcscDeactivate, 128);
    sep();
    add(edit, QStringLiteral("Neuen Aktivierungscode generieren"), pmcscGenerateActivationcode, -1);
    add(edit, QStringLiteral("Aktivierungscode löschen"), pmcscRemoveActivationcode, -1);
    sep();
    add(edit, QStringLiteral("Aktivierungsdatei erzeugen"), pmcscResendActivationFile, -1);
    sep();
    add(client && s.rightEditUser && editable, QStringLiteral("E-Mail an Mitarbeiter senden"), pmcscSendEmail, 8);
    // The same command is added again further down for a focused run. Only one of the two can
    // appear, because the focused node is either a client or a run.
    add(client && s.rightDelete && editable, QStringLiteral("Alle Synchronisationsläufe löschen"),
        pmcscRemoveAllSyncRuns, -1);
    sep();
    add(run && s.rightDelete && editable, QStringLiteral("Synchronisationslauf löschen"), pmcscRemoveSyncRun, -1);
    add(run && s.rightDelete && editable, QStringLiteral("Alle Synchronisationsläufe löschen"),
        pmcscRemoveAllSyncRuns, -1);
    sep();
    add(s.rootHasChildren, QStringLiteral("Alles zuklappen"), pmcscCollapseAll, 66);
    add(s.rootHasChildren, QStringLiteral("Alles aufklappen"), pmcscExpandAll, 67);
    // Separators are added whether or not entries stand between them, so with nothing focused
    // several follow one another. Tidying therefore has to wait until the list is complete.
    KLTidyTreeMenu(items);
    return items;
}

// Does not look at the focused node, so buttons do not come and go while the user moves through
// the list. Unlike in SyncClientCheckEnabled, an unlisted tag gives false.
bool SyncClientToolbuttonVisible(const TSyncClientCommandState &s, int tag)
{
    switch (tag) {
    case pmcscNew: return s.rightNew && !s.disabledNew && !s.readOnly;
    case pmcscDelete: return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcscExpandAll:
    case pmcscCollapseAll: return s.rootHasChildren;
    case pmcscActivate:
    case pmcscDeactivate: return (s.rightEdit || !s.anyRight) && !s.readOnly;
    case pmcscFilterOpenPopupmenu: return true;
    default: return false;
    }
}

QString SyncRunFilterCaption(TKLSyncRunFilterState state)
{
    switch (state) {
    case klscfsOkOnly: return QStringLiteral("Nur Fehlerfreie");
    case klscfsErrorsOnly: return QStringLiteral("Nur Fehlerhafte");
    case klscfsErrorsAndWarningsOnly: return QStringLiteral("Nur Fehlerhafte und Warnungen");
    case klscfsAll: break;
    }
    return QStringLiteral("Alle Anzeigen");
}

int SyncRunFilterCommand(TKLSyncRunFilterState state)
{
    // Relies on the filter commands being numbered without gaps in the order of the filter states.
    // State 2 becomes pmcscFilterShowAll + 2, and SyncRunFilterOfCommand subtracts the same base
    // again.
    return pmcscFilterShowAll + int(state);
}

int SyncRunFilterOfCommand(int command)
{
    // -1 marks a command that is no filter command; callers have to test for it before they treat
    // the result as a state.
    if (command < pmcscFilterShowAll || command > pmcscFilterErrorsAndWarningsOnly)
        return -1;
    return command - pmcscFilterShowAll;
}

// ---- services

QString SyncClientNewActivationCode()
{
    QString code;
    RandomDigits(5, code, 1);
    return code;
}

bool SyncClientSetActive(void *owner, const QString &syncclient_nr, const QString &displayName, bool active)
{
    // Right and visibility are tested before the question, so the user is not asked about a change
    // that would be refused afterwards.
    if (!KLHasRight(syncRight(kSyncClientRightEdit)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    const QString question =
        active ? QStringLiteral("Wollen Sie wirklich die Synchronisation für Mitarbeiter\r\n\r\n\"%1\"\r\n\r\n"
                                "aktivieren?")
               : QStringLiteral("Wollen Sie wirklich die Synchronisation für Mitarbeiter\r\n\r\n\"%1\"\r\n\r\n"
                                "deaktivieren?");
    if (!AskYesNo(owner, question.arg(displayName), kSyncClientCaption,
                  active ? QStringLiteral("{4D376CC0-B444-4CD0-B5E8-E3C737A7B561}")
                         : QStringLiteral("{518FE837-06D1-46F4-9EF5-3B2B3880B27D}")))
        return false;
    // The where clause skips a client that already has the wanted state. Null has to be named when
    // activating, because a comparison with null is not true in SQL. When deactivating it can be
    // left out, since syncReadActive treats null as inactive already.
    const int rows =
        active ? KLModelExecRows(nullptr,
                                 QStringLiteral("update syncclients set isactive = 1, lastchange = :utcnow where "
                                                "syncclient_nr = ? and storniert is null and (isactive is null or "
                                                "isactive <> 1)"),
                                 {syncclient_nr})
               : KLModelExecRows(nullptr,
                                 QStringLiteral("update syncclients set isactive = 0, lastchange = :utcnow where "
                                                "syncclient_nr = ? and storniert is null and isactive <> 0"),
                                 {syncclient_nr});
    // No row changed means the client was already in that state, was cancelled meanwhile, or the
    // statement failed. The success notice must not appear then.
    if (rows <= 0)
        return false;
    if (active)
        syncNotice(owner,
                   QStringLiteral("Die Datensynchronisation für Mitarbeiter \"%1\" wurde aktiviert.").arg(displayName),
                   QStringLiteral("icoOK"), QStringLiteral("{E38B57C5-0AA1-48AE-83CA-77060802BA93}"));
    else
        syncNotice(owner,
                   QStringLiteral("Die Datensynchronisation für Mitarbeiter\r\n\r\n\"%1\"\r\n\r\nwurde deaktiviert")
                       .arg(displayName),
                   QStringLiteral("icoDeactivate"), QStringLiteral("{8E40A926-1A0C-4D9A-ABA7-09BABEF533EF}"));
    return true;
}

bool SyncClientGenerateCode(void *owner, const QString &syncclient_nr, const QString &displayName, QString &code)
{
    if (!KLHasRight(syncRight(kSyncClientRightEdit)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    if (!AskYesNo(owner,
                  QStringLiteral("Wollen Sie wirklich einen neuen Aktivierungscode für \"%1\" erzeugen?")
                      .arg(displayName),
                  kSyncClientCaption, QStringLiteral("{647F1DDB-61BB-4290-9AB5-5DC1203224BC}")))
        return false;
    // The output parameter is filled before the code is stored. If the update then fails, it holds
    // a code the database does not know, so callers may use it only when the result is true.
    code = SyncClientNewActivationCode();
    if (KLModelExecRows(nullptr,
                        QStringLiteral("update syncclients set activationcode = ?, lastchange = :utcnow where "
                                       "syncclient_nr = ? and storniert is null"),
                        {code, syncclient_nr}) <= 0)
        return false;
    // The last argument marks the notice as secret because its text contains the code. No key is
    // passed, so this notice carries none for suppressing it later.
    syncNotice(owner, QStringLiteral("Der neue Aktivierungscode für \"%1\" ist '%2'.").arg(displayName, code),
               QStringLiteral("icoOK"), QString(), true);
    return true;
}

bool SyncClientRemoveCode(void *owner, const QString &syncclient_nr, const QString &displayName)
{
    if (!KLHasRight(syncRight(kSyncClientRightEdit)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    if (!syncAskDelete(owner,
                       QStringLiteral("Wollen Sie wirklich den Aktivierungscode für \"%1\" entfernen?").arg(displayName),
                       QStringLiteral("{9C4F68FE-99B7-4A09-A65C-19F3300F6D1B}")))
        return false;
    if (KLModelExecRows(nullptr,
                        QStringLiteral("update syncclients set activationcode = null, lastchange = :utcnow where "
                                       "syncclient_nr = ?"),
                        {syncclient_nr}) <= 0)
        return false;
    syncNotice(owner, QStringLiteral("Der Aktivierungscode für \"%1\" wurde entfernt.").arg(displayName),
               QStringLiteral("icoOK"));
    return true;
}

bool SyncClientRemoveRun(void *owner, const QString &syncrun_nr, const QString &displayName)
{
    // The order matters: the run key is tested before it is used to look up the client, and the
    // client found then has to be visible to the user.
    if (!KLHasRight(syncRight(kSyncClientRightDelete)) || !syncKeyUsable(syncrun_nr) ||
        !syncClientVisibleToCurrentUser(syncClientOfRun(syncrun_nr)))
        return false;
    if (!syncAskDelete(owner,
                       QStringLiteral("Wollen Sie wirklich den ausgewählten Synchronisationslauf für \"%1\" löschen?")
                           .arg(displayName),
                       QStringLiteral("{BD9E60BE-0187-416E-9697-527775E012F5}")))
        return false;
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The run row decides. If no row was deleted, the function ends before the log is touched;
        // the log delete that follows may well find no rows, as a run can have no log entries.
        if (KLModelExecRows(adc, QStringLiteral("delete from syncruns where syncrun_nr = ?"), {syncrun_nr}) <= 0)
            return false;
        // Lies between the two deletes, the point where an interruption would leave log entries
        // without their run if the statements did not share a transaction.
        KLFaultPoint("syncrun-deleted");
        return KLModelExec(adc, QStringLiteral("delete from synclog where syncrun_nr = ?"), {syncrun_nr});
    });
}

bool SyncClientRemoveAllRuns(void *owner, const QString &syncclient_nr, const QString &displayName)
{
    if (!KLHasRight(syncRight(kSyncClientRightDelete)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    if (!syncAskDelete(owner,
                       QStringLiteral("Wollen Sie wirklich alle vorhandenen Synchronisationsläufe für \"%1\" löschen?")
                           .arg(displayName),
                       QStringLiteral("{97435236-2BED-49D2-B782-F5902FF7936C}")))
        return false;
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The log has to go first: its rows are found through syncruns, and once the runs were
        // deleted the subquery would return nothing. A client without runs is no failure here,
        // because success of the statements counts and not the number of rows.
        if (!KLModelExec(adc,
                         QStringLiteral("delete from synclog where syncrun_nr in (select syncrun_nr from syncruns "
                                        "where syncclient_nr = ?)"),
                         {syncclient_nr}))
            return false;
        KLFaultPoint("synclog-of-client-deleted");
        return KLModelExec(adc, QStringLiteral("delete from syncruns where syncclient_nr = ?"), {syncclient_nr});
    });
}

bool SyncClientDelete(void *owner, const QString &syncclient_nr, const QString &displayName, bool ask)
{
    if (!KLHasRight(syncRight(kSyncClientRightDelete)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    if (ask &&
        !syncAskDelete(owner,
                       QStringLiteral("Wollen Sie die Synchronisationskonfiguration für \r\n\r\n\"%1\"\r\n\r\n"
                                      "wirklich löschen?")
                           .arg(displayName),
                       QString(), QStringLiteral("Synchronisationskonfiguration löschen")))
        return false;
    // Checks right and visibility a second time. SyncClientDeleteInDB can also be called directly,
    // so it cannot rely on the tests above, and the client may have changed while the question was
    // open.
    return SyncClientDeleteInDB(syncclient_nr);
}

bool SyncClientDeleteInDB(const QString &syncclient_nr)
{
    // Asks nothing and shows no notice, which leaves both to the caller.
    if (!KLHasRight(syncRight(kSyncClientRightDelete)) || !syncClientVisibleToCurrentUser(syncclient_nr))
        return false;
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The client row stays and is marked as cancelled, while its runs and log entries are
        // really deleted. If another user cancelled the client after the visibility check, no row
        // matches and the function ends before anything is deleted.
        if (KLModelExecRows(adc,
                            QStringLiteral("update syncclients set storniert = :now, lastchange = :utcnow where "
                                           "syncclient_nr = ? and storniert is null"),
                            {syncclient_nr}) <= 0)
            return false;
        KLFaultPoint("syncclient-cancelled");
        // As in SyncClientRemoveAllRuns, the log entries go before the runs that are needed to
        // find them.
        if (!KLModelExec(adc,
                         QStringLiteral("delete from synclog where syncrun_nr in (select syncrun_nr from syncruns "
                                        "where syncclient_nr = ?)"),
                         {syncclient_nr}))
            return false;
        return KLModelExec(adc, QStringLiteral("delete from syncruns where syncclient_nr = ?"), {syncclient_nr});
    });
}

bool SyncClientResendActivation(void *owner, const QString &user_nr)
{
    // Takes the employee's key and not a client's, so the visibility check for clients is not
    // applied here; the edit right and a usable key are required.
    if (!KLHasRight(syncRight(kSyncClientRightEdit)) || !syncKeyUsable(user_nr))
        return false;
    return SetSyncClientActive(owner, user_nr, true);
}

bool SyncClientCreate(void *owner, const QString &user_nr)
{
    // Ends in the same call as SyncClientResendActivation but needs the right to create instead of
    // the right to edit.
    if (!KLHasRight(syncRight(kSyncClientRightNew)) || !KLModelKeysUsable({user_nr}))
        return false;
    return SetSyncClientActive(owner, user_nr, true);
}

} // namespace kl
