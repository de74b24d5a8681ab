// Patch steps 92 to 94: the users' recording mode and the work-time default
// data again (level 92), the tables of the card-reader service (level 93), work
// areas and processes, the absence-day change log and many new columns (level 94).

#include "patchsteps.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "wtdefaultdata.h"

#include <utility>

namespace kl {

namespace {

using M = TKLPatchMode;
using C = TKLColumnClass;

using detail::tableOf;
using detail::typeOf;

constexpr detail::TKLFreeRunner runFreeLevels92to94("Patchlevel");

// Adds a column of a vacation-request table in up to three moves: a REBUILD
// (fails quietly where unknown), the addition, and when that failed a retry
// after the server-specific repair (MySQL: dynamic row format; MS SQL: REBUILD).
void addVacationrequestColumn(TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag, QStringList *errors,
                              const QString &column, const QString &type, const QString &def,
                              const QString &mysqlRetry, const QString &mssqlRetry)
{
    const QString table = QStringLiteral("vacationrequests");
    if (PatchDBFieldExists(adc, table, column))
        return;
    const auto add = [&] { return PatchDBAddField(adc, table, column, type, def, false, false, errors, true); };
    KLDBExecSQLAdc(adc, QStringLiteral("ALTER TABLE {id vacationrequests} REBUILD"), false, nullptr);
    flag.run(M::Counted, add);
    if (flag.value())
        return;
    if (serverType == kldbtMySQL) {
        if (KLDBExecSQLAdc(adc, mysqlRetry, true, nullptr))
            flag.run(M::Counted, add);
    } else if (serverType == kldbtMSSQL) {
        if (KLDBExecSQLAdc(adc, mssqlRetry, false, nullptr))
            flag.run(M::Counted, add);
    }
}

} // namespace

bool KLDBPatchlevel92(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runStep(connection, progress, errors, ignoreErrors, 92, 1,
                   [&](TKLADConnection *adc, int, TKLPatchStepFlag &flag) {
        const QString users = QStringLiteral("users");
        if (!PatchDBFieldExists(adc, users, QStringLiteral("accessmode")))
            flag.run(M::Counted, [&] {
                return PatchDBAddField(adc, users, QStringLiteral("accessmode"), typeOf(C::Int), QStringLiteral("1"),
                                       false, false, errors, true);
            });
        PatchlevelProgressStep();

        // Project-time users, except the former work-time users, who record both.
        runFreeLevels92to94("accessmode", [&] {
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update users set accessmode = %1, lastchange = :utcnow where storniert is null")
                               .arg(1),
                           true, nullptr);
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update users set accessmode = %1, hasworktime = 0, lastchange = :utcnow "
                                          "where storniert is null and hasworktime = 1")
                               .arg(0),
                           true, nullptr);
        });
        runFreeLevels92to94("absencetypes", [&] { CreateDefaultAbsencetypes(adc, false); });
        runFreeLevels92to94("holidaytemplates", [&] { CreateDefaultHolidayTemplates(adc); });
        runFreeLevels92to94("holidaycalendars", [&] { CreateDefaultHolidayCalendars(adc, 0); });
    });
}

bool KLDBPatchlevel93(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runStep(connection, progress, errors, ignoreErrors, 93, 1,
                   [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        const QString zero = QStringLiteral("0");
        addVacationrequestColumn(adc, serverType, flag, errors, QStringLiteral("halfday_begin"), typeOf(C::Int), zero,
                                 QStringLiteral("ALTER TABLE {id vacationrequests} ROW_FORMAT=DYNAMIC"),
                                 QStringLiteral("ALTER TABLE {id vacationrequests} REBUILD"));
        addVacationrequestColumn(adc, serverType, flag, errors, QStringLiteral("supervisor2_nr"), typeOf(C::Guid),
                                 QString(), QStringLiteral("ALTER TABLE `vacationrequests` ROW_FORMAT=DYNAMIC"),
                                 QStringLiteral("ALTER TABLE vacationrequests REBUILD"));
        if (!PatchDBFieldExists(adc, QStringLiteral("absenceblocks"), QStringLiteral("halfday_begin")))
            flag.run(M::Counted, [&] {
                return PatchDBAddField(adc, QStringLiteral("absenceblocks"), QStringLiteral("halfday_begin"),
                                       typeOf(C::Int), zero, false, false, errors, true);
            });
        flag.run(M::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("invoiceitems"), QStringLiteral("daterange_todo_nr"),
                                   typeOf(C::Guid), QString(), false, false, errors, true);
        });
        flag.run(M::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("users"), QStringLiteral("cardnumber"), typeOf(C::Varchar, 30),
                                   QString(), false, false, errors, true);
        });

        // The tables of the card-reader service; cardreaderlog is counted, the
        // others guarded; indexes guarded-free (quiet after a repeated level).
        const QList<TKLSchemaTable> &tables = detail::KLDBPatchlevel93Tables();
        const std::pair<const char16_t *, M> order[] = {
            {u"stampcards", M::Guarded},    {u"stampcardusers", M::Guarded},     {u"cardreaders", M::Guarded},
            {u"cardreaderlog", M::Counted}, {u"cardreadercommands", M::Guarded},
        };
        for (const auto &[name, mode] : order) {
            const TKLSchemaTable &t = tableOf(tables, QString::fromUtf16(name));
            bool created = false;
            flag.run(mode, [&] { return detail::createTableIfMissing(adc, t, false, errors, &created); });
            detail::createIndexes(adc, t, created, errors, flag, M::GuardedFree, M::GuardedFree);
        }

        runFreeLevels92to94("none keys", [&] {
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update {id employments} set department_nr = :emptyguid, lastchange = :utcnow "
                                          "where department_nr is null "),
                           false, errors);
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update {id employments} set companysite_nr = :emptyguid, lastchange = :utcnow "
                                          "where companysite_nr is null "),
                           false, errors);
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update {id absencetypes} set category = 0, lastchange = :utcnow "
                                          "where absencetype_nr = '%1' ")
                               .arg(QStringLiteral("{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}")),
                           false, errors);
        });
        PatchlevelProgressStep();
    });
}

bool KLDBPatchlevel94(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runStep(connection, progress, errors, ignoreErrors, 94, 4,
                   [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        const QString zero = QStringLiteral("0");
        const QString noneDefault = QString::fromUtf16(KLDBNoneGuidDefault);
        const auto add = [&](M mode, const char *table, const QString &column, const QString &type,
                             const QString &def = QString()) {
            flag.run(mode, [&] {
                return PatchDBAddField(adc, QLatin1String(table), column, type, def, false, false, errors, true);
            });
        };
        const auto addCounted = [&](const char *table, const char *column, const QString &type,
                                    const QString &def = QString()) {
            add(M::Counted, table, QLatin1String(column), type, def);
        };
        const QList<TKLSchemaTable> &tables = detail::KLDBPatchlevel94Tables();
        const auto create = [&](M mode, const char16_t *name) {
            flag.run(mode, [&] {
                return detail::createTableIfMissing(adc, tableOf(tables, QString::fromUtf16(name)), false, errors);
            });
        };

        // 1. Invoices, quotes, invoice items, employments.
        addCounted("invoices", "vatmode", typeOf(C::Int));
        addCounted("quotes", "vatmode", typeOf(C::Int));
        addCounted("invoices", "payment_prepaid", typeOf(C::Money), zero);
        addCounted("invoices", "invoicetype", typeOf(C::Int), zero);
        addCounted("invoices", "predecessor_invoice_nr", typeOf(C::Guid));
        addCounted("invoices", "predecessor_invoicenumber", typeOf(C::Varchar, 40));
        addCounted("invoices", "predecessor_orderpos", typeOf(C::Int));
        addCounted("invoices", "additionalfields", typeOf(C::Memo));
        addCounted("invoiceitems", "partialpaymentinvoicenumber", typeOf(C::Varchar, 40));
        runFreeLevels92to94("partial payment items", [&] {
            int deleted = 0;
            KLDBExecSQLRows(QStringLiteral("DELETE from invoiceitems WHERE itemtype = %1 and "
                                           "(partialpaymentinvoicenumber is null or partialpaymentinvoicenumber = '')")
                                .arg(6),
                            deleted, false, nullptr, adc);
            WriteLog(QStringLiteral("KLDBPatchlevel94: %1 invoice items of type 6 without partial-payment invoice "
                                    "number deleted.")
                         .arg(deleted));
        });
        addCounted("invoiceitems", "downpaymentprice", typeOf(C::Money), zero);
        addCounted("invoiceitems", "downpaymentpercentage", typeOf(C::Float), QStringLiteral("100"));
        addCounted("invoiceitems", "pricesum", typeOf(C::Money), zero);
        addCounted("invoices", "framecontractnumber", typeOf(C::Varchar, 40));
        addCounted("employments", "supervisormode", typeOf(C::Int));
        addCounted("employments", "shiftmode", typeOf(C::Int), zero);
        addCounted("employments", "evenworkmodelweek_nr", typeOf(C::Guid));
        addCounted("employments", "oddworkmodelweek_nr", typeOf(C::Guid));
        PatchlevelProgressStep();

        // 2. Vacation-request approval.
        addCounted("vacationrequests", "approver_nr", typeOf(C::Guid));
        addCounted("vacationrequests", "checkedby_nr", typeOf(C::Guid));
        addCounted("vacationrequests", "date_checked", typeOf(C::Changetime));
        PatchlevelProgressStep();

        // 3.
        addCounted("todo", "incharge_nr", typeOf(C::Guid), noneDefault);
        create(M::Guarded, u"absencedayslog");
        PatchlevelProgressStep();

        // 4.
        add(M::Guarded, "system", QStringLiteral("projecttypemode"), typeOf(C::Int), zero);
        create(M::Guarded, u"workgroupprojecttypes");
        PatchlevelProgressStep();

        // 5. Work areas and processes with their (live) none rows.
        create(M::Guarded, u"workareas");
        create(M::Guarded, u"workprocesses");
        create(M::Guarded, u"workareaprocesses");
        create(M::Guarded, u"workprocessactivities");
        runFreeLevels92to94("none rows", [&] {
            const QString none = kNoneGuid.toString();
            KLDBExecSQLAdc(adc,
                           QStringLiteral("INSERT INTO workareas (workarea_nr,workareaname,shortcut,lastchange,color) "
                                          "values('%1','%2','%3', :utcnow, %4)")
                               .arg(none, QString(), QString())
                               .arg(0),
                           false, nullptr);
            KLDBExecSQLAdc(adc,
                           QStringLiteral("INSERT INTO workprocesses (workprocess_nr,workprocessname,shortcut,lastchange,"
                                          "color) values('%1','%2','%3', :utcnow, %4)")
                               .arg(none, QString(), QString())
                               .arg(0),
                           false, nullptr);
        });

        // 6. Overtime, work models, workplaces, catalog items.
        addCounted("overtimeaccounts", "overflowactive", typeOf(C::Int), zero);
        for (int day = 1; day <= 7; ++day)
            add(M::Guarded, "workmodelweeks", QStringLiteral("isfixedworkday%1").arg(day), typeOf(C::Int), zero);
        add(M::Guarded, "workmodeldays", QStringLiteral("daymode"), typeOf(C::Int), zero);
        add(M::Guarded, "workplaces", QStringLiteral("shortcut"), typeOf(C::Varchar, 10));
        for (int n = 1; n <= 5; ++n)
            add(M::Joined, "catalogitems", QStringLiteral("userdefined%1").arg(n), typeOf(C::Varchar, 80));
        PatchlevelProgressStep();

        // 7. Order positions of the task states still at 0.
        runFreeLevels92to94("taskstates", [&] {
            static constexpr std::pair<int, int> positions[] = {
                {1, 6},   {2, 0},   {3, 1},   {4, 11},  {5, 2},   {6, 3},   {7, 5},   {8, 4},   {10, 7},
                {11, 8},  {12, 9},  {13, 10}, {20, 100}, {21, 101}, {22, 102}, {23, 103}, {24, 104},
            };
            for (const auto &[orderpos, id] : positions)
                KLDBExecSQLAdc(adc,
                               QStringLiteral("UPDATE taskstates SET orderpos = %1 WHERE taskstate_id = %2 and orderpos = 0")
                                   .arg(orderpos)
                                   .arg(id),
                               false, nullptr);
        });

        // 8. Work area and process of project items and time entries.
        const QString timesNoneDefault = serverType == kldbtMSAccess ? QString() : noneDefault;
        addCounted("projectitems", "workarea_nr", typeOf(C::Guid), noneDefault);
        addCounted("projectitems", "workprocess_nr", typeOf(C::Guid), noneDefault);
        addCounted("times", "ticketnumber", typeOf(C::Varchar, 20));
        addCounted("times", "workarea_nr", typeOf(C::Guid), timesNoneDefault);
        addCounted("times", "workprocess_nr", typeOf(C::Guid), timesNoneDefault);

        // 9.
        flag.run(M::Gated, [&] {
            KLDBExecSQLAdc(adc,
                           QStringLiteral("UPDATE times set workarea_nr = :emptyguid, workprocess_nr = :emptyguid, "
                                          "lastchange = :utcnow WHERE workarea_nr is null"),
                           false, nullptr);
            KLDBExecSQLAdc(adc,
                           QStringLiteral("UPDATE projectitems set workarea_nr = :emptyguid, workprocess_nr = :emptyguid, "
                                          "lastchange = :utcnow WHERE workarea_nr is null"),
                           false, nullptr);
            return true;
        });

        // 10.
        if (serverType == kldbtMSSQL)
            runFreeLevels92to94("times.comment", [&] {
                PatchDBChangeFieldType(adc, QStringLiteral("times"), QStringLiteral("comment"), typeOf(C::Memo),
                                       QString(), false, nullptr);
            });
        PatchlevelProgressStep();
    });
}

} // namespace kl
