// Patch level 91: the work-time module. Creates the 23 work-time tables (only
// those still missing, so a level that failed half-way can run again), changes
// a few columns of older tables, writes the none rows and the default
// work-time data, and rewrites the rights catalogue.

#include "patchsteps.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "wtdefaultdata.h"

namespace kl {

namespace {

using namespace Qt::StringLiterals;

constexpr int kLevel = 91;
// The level announces seven progress steps and makes nine; the bar then stands full.
constexpr int kAnnouncedSteps = 7;

// The none rows of the organisation tables and of the month requests, already
// cancelled so that no list shows them. Errors are not reported.
void writeNoneRow(TKLADConnection *adc, const QString &table)
{
    QString sql;
    if (table == u"companysites")
        sql = u"INSERT INTO companysites (companysite_nr,sitename,active,storniert,lastchange) "
              u"VALUES(:emptyguid,?,0,:now,:utcnow) "_s;
    else if (table == u"departments")
        sql = u"INSERT INTO departments (department_nr,departmentname,active,storniert,lastchange) "
              u"VALUES(:emptyguid,?,0,:now,:utcnow) "_s;
    else if (table == u"workplaces")
        sql = u"INSERT INTO workplaces (workplace_nr,workplacename,active,storniert,lastchange) "
              u"VALUES(:emptyguid,?,0,:now,:utcnow) "_s;
    if (!sql.isEmpty()) {
        KLDBExecSQLValues(sql, {QVariant(u""_s)}, false, nullptr, adc);
        return;
    }
    if (table == u"monthtotalrequests")
        KLDBExecSQLAdc(adc,
                       u"INSERT INTO monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, "
                       u"storniert, lastchange) VALUES(:emptyguid,:emptyguid,1900,1,:now,:utcnow) "_s,
                       false, nullptr);
}

constexpr detail::TKLFreeRunner runFreeLevel91("KLDBPatchlevel91");

} // namespace

bool KLDBPatchlevel91(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runStep(connection, progress, errors, ignoreErrors, kLevel, kAnnouncedSteps,
                           [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        const TKLColumnTypes &types = KLDBColumnTypes();
        const bool sqlite = serverType == kldbtSQLite;

        // Older tables.
        flag.run(TKLPatchMode::Free, [&] {
            return PatchDBAddField(adc, u"users"_s, u"accessmode"_s, types.intType, u"1"_s, false, false, nullptr,
                                   true);
        });
        flag.run(TKLPatchMode::Gated, [&] {
            return PatchDBAddField(adc, u"projectitems"_s, u"discountpercentage"_s, types.floatType, u"0"_s, false,
                                   false, errors, true);
        });
        if (!sqlite)
            flag.run(TKLPatchMode::Counted, [&] {
                return PatchDBChangeFieldType(adc, u"invoices"_s, u"invoicenumber"_s,
                                              types.typeName(TKLColumnClass::Varchar, 40), QString(), false, errors);
            });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, u"invoices"_s, u"referencenumber"_s,
                                   types.typeName(TKLColumnClass::Varchar, 40), QString(), false, false, errors, true);
        });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, u"invoices"_s, u"date_datev_upload"_s, types.changetime, QString(), false,
                                   false, errors, true);
        });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, u"users"_s, u"hasworktime"_s, types.intType, u"0"_s, false, false, errors,
                                   true);
        });
        if (!sqlite)
            flag.run(TKLPatchMode::Free, [&] { return PatchDBDropField(adc, u"history"_s, u"system"_s, nullptr); });
        flag.run(TKLPatchMode::Free, [&] { return PatchDBCreateIndex(adc, u"times"_s, u"tilltime"_s, nullptr); });
        flag.run(TKLPatchMode::Free,
                 [&] { return PatchDBCreateIndex(adc, u"times"_s, u"project_nr,tilltime"_s, nullptr); });
        PatchlevelProgressStep();

        // The work-time tables. A table that already exists (an earlier run
        // that failed half-way) counts as created; its indexes are tried again
        // without the log list, so only what is still missing is added.
        for (const TKLSchemaTable &table : detail::KLDBPatchlevel91Tables()) {
            bool createdNow = false;
            flag.run(TKLPatchMode::Guarded,
                     [&] { return detail::createTableIfMissing(adc, table, false, errors, &createdNow); });
            detail::createIndexes(adc, table, createdNow, errors, flag, TKLPatchMode::Free, TKLPatchMode::Free);
            if (table.name == u"workplaces") {
                for (const QString &t : {u"companysites"_s, u"departments"_s, u"workplaces"_s})
                    runFreeLevel91("none row", [&] { writeNoneRow(adc, t); });
            } else if (table.name == u"monthtotalrequests") {
                runFreeLevel91("none row", [&] { writeNoneRow(adc, table.name); });
            }
            if (table.progressStepAfter)
                PatchlevelProgressStep();
        }

        // Default data; each creator adds only what is missing.
        runFreeLevel91("absencetypes", [&] { CreateDefaultAbsencetypes(adc, false); });
        runFreeLevel91("breaktimerules", [&] { CreateDefaultBreaktimerules(adc, false); });
        runFreeLevel91("overtimerules", [&] { CreateDefaultOvertimerules(adc, false); });
        runFreeLevel91("holidaytemplates", [&] { CreateDefaultHolidayTemplates(adc); });
        runFreeLevel91("holidaycalendars", [&] { CreateDefaultHolidayCalendars(adc, 0); });
        runFreeLevel91("companysites", [&] { CreateDefaultCompanysites(adc, false); });
        runFreeLevel91("departments", [&] { CreateDefaultDepartments(adc, false); });
        runFreeLevel91("workplaces", [&] { CreateDefaultWorkplaces(adc, false); });
        runFreeLevel91("workmodels", [&] { CreateDefaultWorkmodels(adc); });
    });
}

} // namespace kl
