// The status of the signed-in user's running entry and his booked minutes.

#include "userstatus.h"

#include "configuration.h"
#include "bookingprice.h"
#include "dateranges.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klrunningentry.h"
#include "objectnames.h"
#include "klincludes.h"
#include "pricetables.h"
#include "sysconfiguration.h"

#include <QCoreApplication>
#include <QDate>
#include <QMetaObject>
#include <QThreadPool>

#include <atomic>

namespace kl {

namespace {

// Reads what the user is working on from the database into one status record and sums booked
// minutes and prices for it. ReadUserStatusOn does the work in a fixed order, running entry,
// project, task, sums, because each step needs keys found by an earlier one. ReadActiveUserStatus
// calls it directly, while KLBLActiveUserStatusReadThread calls it on a pool thread and hands the
// result to the application's thread. Both then copy the found keys into the shared
// KLRunningEntry. A generation counter lets a background result be dropped when the running entry
// changed after the read began.
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Empty passes because it stands for "no filter" or "not known". Callers that need a real key must
// test for that themselves.
bool keyUsable(const QString &key) { return key.isEmpty() || KLIsGuidKeyText(key); }

QVariant at(TDateTime day) { return DateOf(day).toQDateTime(); }

// First day of the period and the day after its last day.
void periodBounds(int period, TDateTime today, TDateTime &from, TDateTime &till)
{
    // The bounds are half-open: `from` belongs to the period, `till` is the first midnight after
    // it. The default of one day serves today's sums; klmpAll never gets here, as the caller skips
    // the date filter for it.
    const QDate d = DateOf(today).toQDateTime().date();
    QDate first = d, next = d.addDays(1);
    switch (period) {
    case klmpWeek:
        // Qt counts Monday as 1. A Wednesday (3) gives 1 - 3 = -2 and goes back two days to
        // Monday; a Sunday (7) goes back six and so ends its week.
        first = d.addDays(1 - d.dayOfWeek());
        next = first.addDays(7);
        break;
    case klmpMonth:
        first = QDate(d.year(), d.month(), 1);
        // Counted from the first of the month, so the step can't be cut short by a shorter month,
        // and December leads into January of the next year.
        next = first.addMonths(1);
        break;
    case klmpYear:
        first = QDate(d.year(), 1, 1);
        next = first.addYears(1);
        break;
    default:
        break;
    }
    from = TDateTime::fromQDate(first);
    till = TDateTime::fromQDate(next);
}

std::unique_ptr<TKLADQuery> open(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values)
{
    return KLDBOpenSQLParams(sql, values, false, adc);
}

// Counts the changes of the running entry. A background read remembers the value at its start and
// compares it before its result is taken over.
std::atomic<quint64> gEntryGeneration{0};

struct StatusReads {
    QThreadPool pool;
    // At most two reads run at once and later ones queue. With a pool of their own,
    // KLWaitForStatusReads waits for these reads and not for unrelated work in the application.
    StatusReads() { pool.setMaxThreadCount(2); }
};
StatusReads &statusReads()
{
    static StatusReads reads;
    return reads;
}

// A plain bool: the background read looks at it on the caller's thread, before the work goes to
// the pool.
bool gLightMode = false;

void takeKeys(const TKLUserStatusData &status)
{
    // The keys are copied even when they are empty, so a read that finds no running entry also
    // clears the shared ones. InterruptProject_nr is left alone, as the status is not its source.
    TKLRunningEntry &entry = KLRunningEntry();
    entry.ActiveTimes_nr = status.activetimes_nr;
    entry.ActiveProject_nr = status.activeproject_nr;
    entry.ActiveTodo_nr = status.activetodo_nr;
    entry.ActiveParentProject_nr = status.activeparentproject_nr;
}

// The telephone call's project counts as an interruption (main thread).
void markInterruption(TKLUserStatusData &status)
{
    const QString call = KLRunningEntry().InterruptProject_nr;
    // This only ever sets the flag, so a project that is an interruption by its own setting stays
    // one. The test for a set key keeps an empty call from matching an empty active project.
    if (IsGUIDSet(call) && call == status.activeproject_nr)
        status.ActiveProjectIsInterrupt = true;
}

} // namespace

Currency GetTimestampExternalPrice(TKLADConnection *adc, int minutes, const QString &timesNr)
{
    if (!IsGUIDSet(timesNr) || !KLIsGuidKeyText(timesNr))
        return 0;
    // The joins and conditions also decide whether there is a price at all: a cancelled project,
    // or one whose accountmode is not above 0, yields no row and so a price of 0.
    auto q = open(adc,
                  QStringLiteral("select p.project_nr, p.parent_project_nr, p.user_nr, c.pricetable_id_nr as "
                                 "client_pricetable_id_nr, p.pricetable_id_nr as project_pricetable_id_nr, "
                                 "pp.pricetable_id_nr as parentproject_pricetable_id_nr, t.pricegroup_nr, "
                                 "p.priceperbillingunit as priceperbillingunitp, p.billingunit as billingunitp, "
                                 "p.flatrateprice as flatratepricep, p.roundmode, pp.roundmode as roundmodemp, "
                                 "pp.priceperbillingunit as priceperbillingunitmp, pp.billingunit as billingunitmp, "
                                 "pp.flatrateprice as flatratepricemp, p.accountmode, p.getpricefrom as "
                                 "getpricefromp, pp.getpricefrom as getpricefrommp from projects p, projects pp, "
                                 "clients c, times t where p.accountmode > 0 and t.project_nr = p.project_nr and "
                                 "p.client_nr = c.client_nr and p.parent_project_nr = pp.project_nr and "
                                 "p.storniert is null and t.times_nr = :tnr"),
                  {{QStringLiteral("tnr"), timesNr}});
    if (!q || q->IsEmpty())
        return 0;
    auto f = [&q](const char *name) -> TKLField & { return q->FieldByName(QLatin1String(name)); };
    TKLTimestampRates rates;
    rates.AccountMode = f("accountmode").AsInteger();
    rates.TimestampState = 0;
    rates.RoundMode = f("roundmode").AsInteger();
    rates.GetPriceFromP = f("getpricefromp").AsInteger();
    rates.BillingUnitP = f("billingunitp").AsInteger();
    rates.PricePerBillingUnitP = f("priceperbillingunitp").AsCurrency();
    rates.FlatratePriceP = f("flatratepricep").AsCurrency();
    rates.GetPriceFromMP = f("getpricefrommp").AsInteger();
    rates.BillingUnitMP = f("billingunitmp").AsInteger();
    rates.PricePerBillingUnitMP = f("priceperbillingunitmp").AsCurrency();
    rates.FlatratePriceMP = f("flatratepricemp").AsCurrency();
    QString table;
    // Takes the query itself, still on its row, so it has to come before the reset below.
    KLGetPricetableNrFromHierarchy(*q, table);
    const QString group = f("pricegroup_nr").AsString();
    // Closes the first query before the next one opens on this connection. The lambda f refers to
    // q and must not be called after this point, which is why the price group is copied out first.
    q.reset();
    // The signed-in user's own rates.
    const QString user = KLCurrentUserNr();
    if (KLIsGuidKeyText(user)) {
        auto u = open(adc,
                      QStringLiteral("select billingunit, priceperbillingunit, priceperbillingunitinternal from users "
                                     "where user_nr = :usr"),
                      {{QStringLiteral("usr"), user}});
        if (u && !u->IsEmpty()) {
            // Read by position, so the order must stay that of the select list. Without a row or a
            // usable user key the user rates keep the values the record started with.
            rates.BillingUnitUser = u->Fields(0).AsInteger();
            rates.PricePerBillingUnitUser = u->Fields(1).AsCurrency();
            rates.PricePerBillingUnitInternalUser = u->Fields(2).AsCurrency();
        }
    }
    TKLTimestampPrices prices;
    int priced = minutes;
    GetTimestampPrices(prices, priced, table, group, Now(), rates);
    return prices.PriceExtern;
}

int GetUserMinutesNeeded(TKLADConnection *adc, const QString &userNr, int period, const QString &clientNr,
                         const QString &mainProjectNr, const QString &projectNr, const QString &todoNr)
{
    if (!KLIsGuidKeyText(userNr))
        return 0;
    // A filter that is no key ends the call with 0. Leaving that filter out instead would return
    // the sum of far more entries than were asked for.
    for (const QString *key : {&clientNr, &mainProjectNr, &projectNr, &todoNr})
        if (!keyUsable(*key))
            return 0;
    // Only finished, live entries are summed. The minutes of a running entry are not in the
    // result.
    QString sql = QStringLiteral("select sum(t.minutesneeded) as minutesneeded from times t, projects p "
                                 "where t.storniert is null and not t.tilltime is null and t.user_nr = :usr ");
    TKLBoundValues values{{QStringLiteral("usr"), userNr}};
    // An entry belongs wholly to the period in which it starts: one from 23:30 to 00:30 counts
    // with all its minutes on the first day and with none on the second.
    if (period != klmpAll) {
        TDateTime from, till;
        periodBounds(period, Today(), from, till);
        sql += QStringLiteral(" and t.fromtime >= :fromday and t.fromtime < :tillday ");
        values << qMakePair(QStringLiteral("fromday"), at(from)) << qMakePair(QStringLiteral("tillday"), at(till));
    }
    // The rows hold references to the parameters, so the table is good only within this call.
    // Clause and bind name sit side by side, and a value is bound only when its clause was added,
    // which keeps statement and values in step.
    const struct {
        const QString &key;
        const char *clause;
        const char *name;
    } filters[] = {{clientNr, " and p.client_nr = :cnr ", "cnr"},
                   {projectNr, " and p.project_nr = :pnr ", "pnr"},
                   {mainProjectNr, " and p.parent_project_nr = :mpnr ", "mpnr"},
                   {todoNr, " and t.todo_nr = :tnr ", "tnr"}};
    for (const auto &f : filters) {
        if (f.key.isEmpty())
            continue;
        sql += QLatin1String(f.clause);
        values << qMakePair(QLatin1String(f.name), QVariant(f.key));
    }
    // This joins the two tables and must be there whatever filters were added; without it each
    // entry would be counted once per project. Projects with an accountmode of 0 or less add
    // nothing.
    sql += QStringLiteral(" and t.project_nr = p.project_nr and p.accountmode > 0");
    auto q = open(adc, sql, values);
    // A sum over no rows still returns one row, holding null, so testing for an empty result would
    // not be enough.
    if (!q || q->IsEmpty() || q->Fields(0).IsNull())
        return 0;
    return q->Fields(0).AsInteger();
}

TKLUserStatusData &ActiveUserStatus()
{
    static TKLUserStatusData status;
    return status;
}

bool KLStatusLightMode() { return gLightMode; }
void KLSetStatusLightMode(bool on) { gLightMode = on; }

bool ReadUserStatusOn(TKLADConnection *adc, TKLUserStatusData &status, const QString &userNr, bool extended,
                      bool withTotals, bool sumUserMinutesToday, bool sumProjectMinutesDay)
{
    // The idle-pause flag is the one value carried across the reset, as none of the queries below
    // supplies it.
    const bool idle = status.IsIdlePause;
    status = TKLUserStatusData();
    status.IsIdlePause = idle;
    // One time for the whole read, so that the entry's end, its open pause and its total fit
    // together.
    const TDateTime now = Now();
    status._lastread = now;
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    // By now the record has been cleared and stamped with the read time, so a false result leaves
    // an empty status and not the previous one.
    if (!IsGUIDSet(user) || !KLIsGuidKeyText(user))
        return false;

    const TSysConfiguration *sys = KLSysConfiguration();
    const TConfiguration *conf = KLConfiguration();
    // The comment goes with the totals. The background read asks for neither, so its status
    // carries no comment, no booked project minutes and no note count.
    const bool withComment = withTotals;
    const bool priceTables = sys && sys->ModuleActivePricetables;

    // The running row.
    {
        // The optional columns are in the statement only under these two flags. Reading them below
        // has to stay under the same flags, or the field would be missing.
        auto q = open(adc,
                      QStringLiteral("select times_nr, project_nr, todo_nr, fromtime, minutespause, pausedsince%1%2 "
                                     "from times where user_nr = :usr and tilltime is null and storniert is null")
                          .arg(withComment ? QStringLiteral(", comment") : QString(),
                               priceTables ? QStringLiteral(", pricegroup_nr") : QString()),
                      {{QStringLiteral("usr"), user}});
        // No running entry is no failure: the keys stay empty, the project and task steps are
        // skipped, and the user's sums are still read.
        if (q && !q->IsEmpty()) {
            status.activetimes_nr = q->FieldByName(QStringLiteral("times_nr")).AsString();
            status.activeproject_nr = q->FieldByName(QStringLiteral("project_nr")).AsString();
            status.activetodo_nr = q->FieldByName(QStringLiteral("todo_nr")).AsString();
            status.activetimestampstart = q->FieldByName(QStringLiteral("fromtime")).AsDateTime();
            if (withComment)
                status.activetimestampcomment = q->FieldByName(QStringLiteral("comment")).AsString();
            status.activetimestampend = now;
            status.activetimestamppause = q->FieldByName(QStringLiteral("minutespause")).AsInteger();
            const TKLField &since = q->FieldByName(QStringLiteral("pausedsince"));
            int currentPause = 0;
            // The stored pause minutes don't include a pause that is still open. For an entry
            // begun at 9:00 with 15 stored minutes and a pause open since 11:30, the read at 12:00
            // gets 30 for the open one and passes 45 pause minutes to the total.
            // activetimestamppause itself stays at 15.
            if (!since.IsNull() && since.AsDateTime() > 0) {
                status.activetimestamppausesince = since.AsDateTime();
                currentPause = GetDurationMinutes(0, status.activetimestamppausesince, now);
            }
            status.activetimestamptotal =
                GetDurationMinutes(status.activetimestamppause + currentPause, status.activetimestampstart, now);
            if (priceTables) {
                status.activepricegroup_nr = q->FieldByName(QStringLiteral("pricegroup_nr")).AsString();
                GetPricegroupName(status.activepricegroup_nr, false, status.activepricegroupname);
            }
        }
    }

    // The project.
    if (IsGUIDSet(status.activeproject_nr) && KLIsGuidKeyText(status.activeproject_nr)) {
        // These are inner joins: if the client, the parent project or the project type can't be
        // found, no row comes back and the project fields keep their defaults, although the
        // project's key is set.
        auto q = open(adc,
                      QStringLiteral("select p.isinterrupt, p.progress, p.projectnumber, p.projectname, c.clientname, "
                                     "c.clientid, pp.projectname as mainprojectname, pp.projectnumber as "
                                     "mainprojectnumber, p.noidlepause, p.minutesestimated, pp.minutesestimated as "
                                     "mainminutesestimated, pt.icon, p.accountmode, p.parent_project_nr, p.client_nr, "
                                     "p.blinking, c.currency_lcid, p.getpricefrom as getpricefromp, pp.getpricefrom "
                                     "as getpricefrommp%1%2 from projects p, projects pp, clients c, projecttypes pt "
                                     "where p.project_nr = :pnr and p.client_nr = c.client_nr and "
                                     "p.parent_project_nr = pp.project_nr and p.projecttype_nr = pt.projecttype_nr")
                          .arg(withTotals ? QStringLiteral(", p.minutesneeded, pp.minutesneeded as mainminutesneeded")
                                          : QString(),
                               priceTables ? QStringLiteral(", c.pricetable_id_nr as client_pricetable_id_nr, "
                                                            "p.pricetable_id_nr as project_pricetable_id_nr, "
                                                            "pp.pricetable_id_nr as parentproject_pricetable_id_nr")
                                           : QString()),
                      {{QStringLiteral("pnr"), status.activeproject_nr}});
        if (q && !q->IsEmpty()) {
            auto f = [&q](const char *name) -> const TKLField & { return q->FieldByName(QLatin1String(name)); };
            // With the setting off, the numbers go in as empty text and 0, so the name is built
            // without them.
            const bool numbers = conf && conf->TimeWindowShowProjectnumbers;
            status.activeprojectname =
                KLBuildProjectname(f("clientname").AsString(), f("mainprojectname").AsString(),
                                   f("projectname").AsString(), numbers ? f("projectnumber").AsString() : QString(),
                                   numbers ? f("clientid").AsInteger() : 0,
                                   numbers ? f("mainprojectnumber").AsString() : QString());
            status.activeprojecticon = f("icon").AsInteger();
            status.activeprojectaccountmode = f("accountmode").AsInteger();
            status.MinutesEstimatedProject = f("minutesestimated").AsInteger();
            status.MinutesEstimatedMainProject = f("mainminutesestimated").AsInteger();
            status.activeparentproject_nr = f("parent_project_nr").AsString();
            status.activeclient_nr = f("client_nr").AsString();
            status.ActiveProjectNoIdlePause = f("noidlepause").AsInteger() != 0;
            status.ActiveProjectProgress = f("progress").AsInteger();
            status.ActiveProjectBlinking = f("blinking").AsInteger() != 0;
            status.ActiveClientCurrency_Lcid = f("currency_lcid").AsInteger();
            status.activeprojectGetPriceFrom = TKLGetPriceFromMode(f("getpricefromp").AsInteger());
            status.ActiveProjectIsInterrupt = f("isinterrupt").AsInteger() != 0;
            // A main project is stored as its own parent. Case is ignored because the same key may
            // be written in upper or lower case.
            status.activeprojectIsMainproject =
                status.activeparentproject_nr.compare(status.activeproject_nr, Qt::CaseInsensitive) == 0;
            // The table matters only when the project takes its price from one. This must follow
            // the client's currency above, as the table's currency replaces it here.
            if (priceTables && status.activeprojectGetPriceFrom == gpmPricetable) {
                GetPricetableNrFromKeys(f("client_pricetable_id_nr").AsString(),
                                        f("parentproject_pricetable_id_nr").AsString(),
                                        f("project_pricetable_id_nr").AsString(), status.activepricetable_id_nr);
                GetPricetableName(status.activepricetable_id_nr, true, status.activepricetablename, Today());
                status.ActiveClientCurrency_Lcid = GetPricetableCurrency(status.activepricetable_id_nr);
            }
            if (withTotals) {
                status.MinutesNeededProject = f("minutesneeded").AsInteger();
                status.MinutesNeededMainProject = f("mainminutesneeded").AsInteger();
                // Goes below zero once the estimate is used up: 120 estimated and 150 booked
                // minutes give -30. Without an estimate it is simply the booked minutes as a
                // negative number.
                status.MinutesEstimateRemainingProject = status.MinutesEstimatedProject - status.MinutesNeededProject;
                status.MinutesEstimateRemainingMainProject =
                    status.MinutesEstimatedMainProject - status.MinutesNeededMainProject;
            }
        }
        if (extended && sys && sys->ModuleActiveTodo) {
            auto c = open(adc,
                          QStringLiteral("select count(*) from todo where project_nr = :pnr and donedate is null and "
                                         "storniert is null and (istemplate <> 1) and user_nr = :usr"),
                          {{QStringLiteral("pnr"), status.activeproject_nr}, {QStringLiteral("usr"), KLCurrentUserNr()}});
            status.activeprojecttodosopen = c && !c->IsEmpty() ? c->Fields(0).AsInteger() : 0;
        }
        // The parent and client keys come from the project row just read. Both are bound below, so
        // a text that is no key skips the count.
        if (extended && sys && sys->ModuleActiveDMS && keyUsable(status.activeparentproject_nr) &&
            keyUsable(status.activeclient_nr)) {
            // Counts documents linked to the project, to its main project, or to the client as a
            // whole, the last marked by the none key as project. Links to a task are left out by
            // asking for the none key there too. Documents above the signed-in user's security
            // level are not counted.
            auto c = open(adc,
                          QStringLiteral("select count(*) from documentprojects dp, documents d where (dp.project_nr "
                                         "= :pnr or dp.project_nr = :mpnr or (dp.client_nr = :cnr and dp.project_nr = "
                                         ":nokey1)) and dp.todo_nr = :nokey2 and d.storniert is null and dp.storniert "
                                         "is null and dp.document_nr = d.document_nr and d.securitylevel <= :lvl and "
                                         "d.showintimepanel <> 0"),
                          {{QStringLiteral("pnr"), status.activeproject_nr},
                           {QStringLiteral("mpnr"), status.activeparentproject_nr},
                           {QStringLiteral("cnr"), status.activeclient_nr},
                           {QStringLiteral("nokey1"), kNoneKey},
                           {QStringLiteral("nokey2"), kNoneKey},
                           {QStringLiteral("lvl"), KLCurrentUser().securityLevel}});
            status.activeprojectdocuments = c && !c->IsEmpty() ? c->Fields(0).AsInteger() : 0;
        }
    }

    // The task.
    if (IsGUIDSet(status.activetodo_nr) && KLIsGuidKeyText(status.activetodo_nr)) {
        // A cancelled task gives no row: its key stays in the status, but subject, number and
        // minutes remain unset.
        auto q = open(adc,
                      QStringLiteral("select text, minutesestimated, minutesneeded, todonumber%1 from todo where "
                                     "todo_nr = :tnr and storniert is null")
                          .arg(withTotals ? QStringLiteral(", notecount") : QString()),
                      {{QStringLiteral("tnr"), status.activetodo_nr}});
        if (q && !q->IsEmpty()) {
            status.activetodosubject = q->FieldByName(QStringLiteral("text")).AsString();
            status.activetodonumber = q->FieldByName(QStringLiteral("todonumber")).AsInteger();
            status.MinutesEstimatedTodo = q->FieldByName(QStringLiteral("minutesestimated")).AsInteger();
            if (withTotals)
                status.activetodonotes = q->FieldByName(QStringLiteral("notecount")).AsInteger();
        }
    }

    // The sums.
    const bool project = IsGUIDSet(status.activeproject_nr);
    // These sums cover finished entries only, so the minutes of the running one stand apart in
    // activetimestamptotal. Each sum is a statement of its own, which is why the callers switch
    // them on one by one.
    if (sumUserMinutesToday)
        status.UserMinutesNeededToday = GetUserMinutesNeeded(adc, user, klmpToday);
    if (project && sumProjectMinutesDay)
        status.ProjectMinutesNeededDay = GetUserMinutesNeeded(adc, user, klmpToday, {}, {}, status.activeproject_nr);
    if (extended) {
        if (IsGUIDSet(status.activetodo_nr))
            status.TodoMinutesNeededTotal =
                GetUserMinutesNeeded(adc, user, klmpAll, {}, {}, status.activeproject_nr, status.activetodo_nr);
        if (project) {
            status.ProjectMinutesNeededTotal =
                GetUserMinutesNeeded(adc, user, klmpAll, {}, {}, status.activeproject_nr);
            status.MainProjectMinutesNeededtotal =
                GetUserMinutesNeeded(adc, user, klmpAll, {}, status.activeparentproject_nr);
        }
        status.UserMinutesNeededWeek = GetUserMinutesNeeded(adc, user, klmpWeek);
        status.UserMinutesNeededMonth = GetUserMinutesNeeded(adc, user, klmpMonth);
    }
    return true;
}

bool ReadActiveUserStatus(TKLUserStatusData &status, const QString &userNr, bool sumUserMinutesToday,
                          bool sumProjectMinutesDay)
{
    // In light mode the extended counts and sums are skipped, while the totals are still read.
    // When this fails, `status` has already been cleared but the shared running-entry keys keep
    // their old values.
    if (!ReadUserStatusOn(nullptr, status, userNr, !gLightMode, true, sumUserMinutesToday, sumProjectMinutesDay))
        return false;
    markInterruption(status);
    takeKeys(status);
    return true;
}

// Has to be called when the running entry changes. Reads begun before the call then find a
// different number and are not taken over, so an old state can't replace the new one.
void KLNoteRunningEntryChange() { ++gEntryGeneration; }

// Waits for the pool work only. A result that was already queued for the application's thread is
// delivered later, when that thread handles its events.
void KLWaitForStatusReads() { statusReads().pool.waitForDone(); }

void KLBLActiveUserStatusReadThread(TKLUserStatusData *target, bool extendedinfo, const QString &user_nr,
                                    bool SumUserMinutesNeededToday, bool SumProjectMinutesNeededDay,
                                    std::function<void(bool taken)> done)
{
    (void)extendedinfo;   // the light-mode switch decides
    // Taken before the read is queued, so a change made while it still waits for a free thread is
    // noticed as well.
    const quint64 begun = gEntryGeneration.load();
    const bool extended = !gLightMode;
    // The worker gets its own copy and never writes to the shared status. As the read resets the
    // record, only the idle-pause flag of this copy lives on.
    TKLUserStatusData start = ActiveUserStatus();
    // The user is settled at the time of the call, so the read is for whoever was signed in then,
    // even if it has to wait in the queue.
    const QString user = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    QObject *mainThread = QCoreApplication::instance();
    statusReads().pool.start([=]() mutable {
        bool ok = false;
        try {
            // The worker reads on its own connection and doesn't share one with the calling
            // thread. It is released at the end of the try block, before the result is handed
            // over.
            std::unique_ptr<TKLADConnection> own = KLDBCreateConnection();
            ok = ReadUserStatusOn(own.get(), start, user, extended, false, SumUserMinutesNeededToday,
                                  SumProjectMinutesNeededDay);
        } catch (const std::exception &e) {
            // The exception ends here and must not leave the pool task. `ok` stays false, so the
            // hand-over still runs and reports that nothing was taken.
            WriteLog(QStringLiteral("Status des Benutzers nicht gelesen: %1").arg(QString::fromUtf8(e.what())));
        }
        auto hand = [=]() mutable {
            // Checked at the hand-over and not when the read ends, because the entry may change
            // while the result waits in the queue. Begun at 7 with the counter now at 8, the
            // result is dropped.
            const bool current = ok && begun == gEntryGeneration.load();
            if (current) {
                // Comes before the copy, so that the target receives the flag too. The target is
                // written only now, so the caller must keep it alive until `done` has run.
                markInterruption(start);
                *target = start;
                takeKeys(start);
            }
            // Called for a dropped or failed read as well, with false, so that a caller waiting
            // for an answer gets one.
            if (done)
                done(current);
        };
        // Queued to the thread of the application object, so the target, the shared keys and
        // `done` are touched there and not on the pool thread. Without an application object the
        // result is only logged and `done` is not called.
        if (mainThread)
            QMetaObject::invokeMethod(mainThread, hand, Qt::QueuedConnection);
        else
            WriteLog(QStringLiteral("Status des Benutzers gelesen, aber keine Anwendung übernimmt ihn"));
    });
}

} // namespace kl
