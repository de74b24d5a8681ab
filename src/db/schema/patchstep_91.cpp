// Patch level 91: the work-time module. Creates the 23 work-time tables (only
// those still missing, so a level that failed half-way can run again), changes
// a few columns of older tables, writes the none rows and the default
// work-time data, and rewrites the rights catalogue.

#include "patchsteps.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "rightscatalog.h"
#include "schemacatalog.h"
#include "wtdefaultdata.h"

#include <exception>

namespace kl {

namespace detail {
extern const char16_t KLPatchlevel91TablesText[];
}

namespace {

using namespace Qt::StringLiterals;

constexpr int kLevel = 91;
// The level announces seven progress steps and makes nine; the bar then stands full.
constexpr int kAnnouncedSteps = 7;

bool parseClass(const QString &text, TKLColumnClass &cls, int &length)
{
    static const QList<QPair<QString, TKLColumnClass>> classes = {
        {u"guid"_s, TKLColumnClass::Guid},   {u"changetime"_s, TKLColumnClass::Changetime},
        {u"datetime"_s, TKLColumnClass::Datetime}, {u"int"_s, TKLColumnClass::Int},
        {u"float"_s, TKLColumnClass::Float}, {u"varchar"_s, TKLColumnClass::Varchar},
        {u"memo"_s, TKLColumnClass::Memo},
    };
    QString name = text;
    length = 0;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        if (!text.endsWith(u')'))
            return false;
        bool ok = false;
        length = text.mid(open + 1, text.size() - open - 2).toInt(&ok);
        if (!ok || length <= 0)
            return false;
        name = text.left(open);
    }
    for (const auto &c : classes) {
        if (c.first == name) {
            cls = c.second;
            return (cls == TKLColumnClass::Varchar) == (length > 0);
        }
    }
    return false;
}

// Parses the table data; a malformed line is a programming error of the data.
QList<TKLSchemaTable> parseTables(const QString &text)
{
    QList<TKLSchemaTable> tables;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList words = lines[n].split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        auto fail = [&]() {
            throw EInvalidArgument(u"Work-time tables, line %1: %2"_s.arg(n + 1).arg(lines[n]));
        };
        const QString &head = words[0];
        if (head == u"table") {
            if (words.size() != 2)
                fail();
            TKLSchemaTable table;
            table.name = words[1];
            tables.append(table);
            continue;
        }
        if (tables.isEmpty())
            fail();
        TKLSchemaTable &table = tables.last();
        if (head == u"step") {
            table.progressStepAfter = true;
        } else if (head == u"index") {
            if (words.size() < 2)
                fail();
            table.indexes += words.mid(1);
        } else {
            if (words.size() < 2)
                fail();
            TKLSchemaColumn column;
            column.name = head;
            if (!parseClass(words[1], column.cls, column.length))
                fail();
            for (int i = 2; i < words.size(); ++i) {
                const QString &w = words[i];
                if (w == u"pk")
                    column.primaryKey = true;
                else if (w == u"esc")
                    column.escaped = true;
                else if (w.startsWith(u"default="))
                    column.defaultText = w.mid(8) == u"none" ? u":emptyguid"_s : w.mid(8);
                else
                    fail();
            }
            if (column.primaryKey != table.columns.isEmpty())
                fail();
            table.columns.append(column);
        }
    }
    return tables;
}

// A free operation: neither its result nor a failure touches the step's flag;
// a failure that raises is written to the program log only.
template <typename F>
void runFree(const char *what, F &&operation)
{
    try {
        operation();
    } catch (const std::exception &e) {
        WriteLog(u"KLDBPatchlevel91: %1: %2"_s.arg(QLatin1String(what), QString::fromUtf8(e.what())));
    }
}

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

// The 23 tables in creation order.
const QList<TKLSchemaTable> &patchlevel91Tables()
{
    static const QList<TKLSchemaTable> tables = parseTables(QString::fromUtf16(detail::KLPatchlevel91TablesText));
    return tables;
}

} // namespace

bool KLDBPatchlevel91(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    TKLADConnection *adc = KLDBConnectionOrMain(connection);
    if (!KLDBNeedsPatchlevel(adc, progress, kLevel))
        return true;
    if (PatchDBCheckSystemRowLength(adc, true))
        return false;

    const int serverType = adc ? adc->GetDatabasetype() : 255;
    // The driver sets the types for the connection it patches; a direct call
    // before any such call gets them here.
    if (KLDBColumnTypes().guid.isEmpty())
        KLDBSetColumnTypes(quint8(serverType));
    const TKLColumnTypes &types = KLDBColumnTypes();
    const bool sqlite = serverType == kldbtSQLite;

    TKLPatchStepFlag flag(ignoreErrors);
    PatchlevelBegin(adc, kLevel, kAnnouncedSteps, errors);
    try {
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
        for (const TKLSchemaTable &table : patchlevel91Tables()) {
            bool createdNow = false;
            flag.run(TKLPatchMode::Guarded, [&] {
                if (PatchDBTableExists(adc, table.name))
                    return true;
                createdNow = KLDBExecSQLAdc(adc, KLDBCreateTableBuildSQL(table, types, serverType), false, errors);
                return createdNow;
            });
            for (const QString &column : table.indexes)
                flag.run(TKLPatchMode::Free,
                         [&] { return PatchDBCreateIndex(adc, table.name, column, createdNow ? errors : nullptr); });
            if (table.name == u"workplaces") {
                for (const QString &t : {u"companysites"_s, u"departments"_s, u"workplaces"_s})
                    runFree("none row", [&] { writeNoneRow(adc, t); });
            } else if (table.name == u"monthtotalrequests") {
                runFree("none row", [&] { writeNoneRow(adc, table.name); });
            }
            if (table.progressStepAfter)
                PatchlevelProgressStep();
        }

        // Default data; each creator adds only what is missing.
        runFree("absencetypes", [&] { CreateDefaultAbsencetypes(adc, false); });
        runFree("breaktimerules", [&] { CreateDefaultBreaktimerules(adc, false); });
        runFree("overtimerules", [&] { CreateDefaultOvertimerules(adc, false); });
        runFree("holidaytemplates", [&] { CreateDefaultHolidayTemplates(adc); });
        runFree("holidaycalendars", [&] { CreateDefaultHolidayCalendars(adc, 0); });
        runFree("companysites", [&] { CreateDefaultCompanysites(adc, false); });
        runFree("departments", [&] { CreateDefaultDepartments(adc, false); });
        runFree("workplaces", [&] { CreateDefaultWorkplaces(adc, false); });
        runFree("workmodels", [&] { CreateDefaultWorkmodels(adc); });

        if (flag.CanContinue())
            PatchlevelProgressText(u"Datensätze anlegen"_s, TKLPatchTextColour::Navy);
        flag.run(TKLPatchMode::Counted, [&] { return KLUpdateAllUserrights(adc, kLevel); });
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, kLevel, flag.value(), errors, false);
    } catch (...) {
        PatchlevelEnd(adc, kLevel, flag.value(), errors);
        throw;
    }
    PatchlevelEnd(adc, kLevel, flag.value(), errors);
    return flag.value();
}

} // namespace kl
