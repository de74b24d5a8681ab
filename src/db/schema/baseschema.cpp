// The base schema of a new database at patch level 82: the tables of the
// catalogue in order with their indexes and foreign keys, then the rights
// catalogue, user groups, none rows and default data, then the patch log.

#include "baseschema.h"

#include "columntypes.h"
#include "dbexec.h"
#include "defaultdata.h"
#include "defaultusergroups.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "rightscatalog.h"
#include "schemacatalog.h"

namespace kl {

namespace {

constexpr detail::TKLFreeRunner runFreeCreateSchema("KLDBCreateSchema");

} // namespace

void KLDBCreateNoneRows(TKLADConnection *connection)
{
    const QString none = kNoneGuid.toString();
    const auto write = [&](const QString &sql, const QVariantList &values) {
        KLDBExecSQLValues(sql, values, false, nullptr, connection);
    };
    write(QStringLiteral("INSERT INTO users (user_nr,active,storniert,lastchange) VALUES(?,0,:now,:utcnow) "), {none});
    write(QStringLiteral("INSERT INTO clients (client_nr,active,storniert,lastchange) VALUES(?,0,:now,:utcnow) "),
          {none});
    write(QStringLiteral("INSERT INTO projects (project_nr,parent_project_nr,storniert,lastchange,projectname,"
                         "projecttype_nr,client_nr) VALUES(?,?,:now,:utcnow,?,?,?) "),
          {none, none, QStringLiteral(""), none, none});
    write(QStringLiteral("INSERT INTO todo (todo_nr,project_nr,storniert,lastchange) VALUES(?,?,:now,:utcnow) "),
          {none, none});
}

bool KLDBCreateSchema(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *log)
{
    (void)progress; // progress goes to the driver's open progress
    // A new database: no level test and no row-length probe.
    detail::TKLLevelFrame frame;
    frame.level = KLDBBaseSchemaLevel;
    frame.announced = KLDBCreateSchemaProgressSteps;
    frame.checkNeeded = false;
    frame.checkRowLength = false;
    return detail::runLevel(frame, connection, nullptr, log, [&](TKLADConnection *adc, int serverType,
                                                                 TKLPatchStepFlag &flag) {
        for (const TKLSchemaTable &table : KLDBBaseSchemaTables()) {
            const QString sql = KLDBCreateTableBuildSQL(table, serverType);
            flag.run(TKLPatchMode::Joined, [&] { return KLDBExecSQLAdc(adc, sql, table.errorBox, log); });
            for (const QString &column : table.indexes)
                flag.run(TKLPatchMode::Gated, [&] { return PatchDBCreateIndex(adc, table.name, column, log); });
            for (const TKLSchemaForeignKey &fk : table.foreignKeys)
                flag.run(TKLPatchMode::Gated,
                         [&] { return PatchDBAddForeignKey(adc, table.name, fk.refTable, fk.column, log); });
            if (table.progressStepAfter)
                PatchlevelProgressStep();
        }

        PatchlevelProgressText(QStringLiteral("Lege Datensätze an"), TKLPatchTextColour::Navy);

        // The rights catalogue comes before the user groups, so that "Alle
        // Rechte" receives every right of a new database.
        runFreeCreateSchema("rights", [&] { KLUpdateAllUserrights(adc); });
        runFreeCreateSchema("usergroups", [&] { KLDBCreateDefaultUsergroups(adc); });
        PatchlevelProgressStep();
        runFreeCreateSchema("projecttypes", [&] { KLDBCreateDefaultProjecttypes(adc); });
        PatchlevelProgressStep();

        runFreeCreateSchema("none rows", [&] { KLDBCreateNoneRows(adc); });
        PatchlevelProgressStep();

        runFreeCreateSchema("todocategory", [&] { KLDBCreateDefaultTodocategories(adc, false); });
        PatchlevelProgressStep();
        runFreeCreateSchema("itemunits", [&] { KLDBCreateDefaultItemunits(adc, false); });
        PatchlevelProgressStep();
        runFreeCreateSchema("itemcategory", [&] { KLDBCreateDefaultItemcategories(adc, false); });
        PatchlevelProgressStep();
        runFreeCreateSchema("catalogitems", [&] { KLDBCreateDefaultCatalogitems(adc, false, false); });
        PatchlevelProgressStep();
        runFreeCreateSchema("documentfolders", [&] { KLDBCreateDefaultDocumentfolders(adc, false); });
        PatchlevelProgressStep();
        runFreeCreateSchema("reportgroups", [&] { KLDBCreateDefaultReportgroups(adc); });
        PatchlevelProgressStep();
        PatchlevelProgressStep();

        KLDBWritePatchlog(adc, KLDBBaseSchemaLevel, flag.value(), log);
    });
}

} // namespace kl
