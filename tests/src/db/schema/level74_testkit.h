#pragma once
// The database at level 74 the upgrade tests start from: the tables of a new
// database without what levels 75 to 82 bring, with the older column names,
// the older types and the columns the upgrade drops, `system` at level 74 and
// the patch log.

#include "columntypes.h"
#include "patchdriver.h"
#include "schemacatalog.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace kl::test {

// Tables that levels 76, 79 and 82 create.
inline const QSet<QString> kCreatedLater = {
    QStringLiteral("itemunits"),    QStringLiteral("catalogitems"), QStringLiteral("clientcategory"),
    QStringLiteral("clientclientcategory"), QStringLiteral("clientselection"), QStringLiteral("documentfolders"),
    QStringLiteral("itemcategory"), QStringLiteral("reminders"),    QStringLiteral("projectitems"),
    QStringLiteral("invoices"),     QStringLiteral("invoiceitems"), QStringLiteral("textphrases"),
    QStringLiteral("todocategory"), QStringLiteral("logbook"),      QStringLiteral("messaging"),
    QStringLiteral("updatelog")};

// Columns that levels 77 to 82 add to tables that exist at 74.
inline const QSet<QString> kAddedLater = {
    QStringLiteral("clients.hasvat"), QStringLiteral("clients.relationstate"), QStringLiteral("clients.relationcomment"),
    QStringLiteral("clients.relationstatedate"), QStringLiteral("clients.keywords"), QStringLiteral("clients.billingunit"),
    QStringLiteral("clients.priceperbillingunit"), QStringLiteral("clients.userdefined1"),
    QStringLiteral("clients.userdefined2"), QStringLiteral("clients.userdefined3"), QStringLiteral("clients.userdefined4"),
    QStringLiteral("clients.userdefined5"), QStringLiteral("clients.userdefined6"), QStringLiteral("clients.userdefined7"),
    QStringLiteral("clients.userdefined8"), QStringLiteral("clients.userdefined9"),
    QStringLiteral("clients.userdefined10"), QStringLiteral("contacts.birthday"), QStringLiteral("contacts.textualaddress"),
    QStringLiteral("projects.addtimestampmode"), QStringLiteral("projects.addtimestamptext"),
    QStringLiteral("projects.archived"), QStringLiteral("projects.accountmode"), QStringLiteral("projects.roundmode"),
    QStringLiteral("projects.noidlepause"), QStringLiteral("projects.fulltimestampthreshold"),
    QStringLiteral("projects.fulltimestampmode"), QStringLiteral("projecttypes.active"), QStringLiteral("times.creator_nr"),
    QStringLiteral("times.projectitem_nr"), QStringLiteral("times.invoiceitem_nr"), QStringLiteral("times.state"),
    QStringLiteral("times.fulltimestampmode"), QStringLiteral("times.lastchangeby_nr"),
    QStringLiteral("times.tilltimebeforerounding"), QStringLiteral("todo.date_created"), QStringLiteral("todo.taskstate"),
    QStringLiteral("todo.taskstatecomment"), QStringLiteral("todo.progress"), QStringLiteral("todo.todocategory_nr"),
    QStringLiteral("todo.followuptodo_nr"), QStringLiteral("todo.todotype"),
    QStringLiteral("users.priceperbillingunitinternal"), QStringLiteral("users.active"), QStringLiteral("users.activetodo_nr"),
    QStringLiteral("users.lastactivetodo_nr"), QStringLiteral("users.logincomputerspermitted"),
    QStringLiteral("documents.documentfolder_nr"), QStringLiteral("documents.lastchangeby_nr"),
    QStringLiteral("todo.todonumber"), QStringLiteral("documents.documentnumber")};

// Level 75's moves, seen backwards: table, new name, old name.
struct OldName {
    const char *table;
    const char *column;
    const char *oldName;
};
inline const OldName kOldNames[] = {
    {"clients", "creator_nr", "ersteller_nr"},     {"clients", "date_created", "datum"},
    {"contacts", "creator_nr", "ersteller_nr"},    {"contacts", "date_created", "datum"},
    {"contacts", "comment", "info"},               {"documentprojects", "creator_nr", "ersteller_nr"},
    {"documentprojects", "date_created", "datum"}, {"documents", "creator_nr", "ersteller_nr"},
    {"documents", "date_created", "datum"},        {"documents", "comment", "description"},
    {"documents", "password", "passwort"},         {"documents", "checkedoutby_nr", "CheckedOutVon_Nr"},
    {"history", "creator_nr", "ersteller_nr"},     {"history", "date_created", "erstelltdatum"},
    {"history", "itemdate", "datum"},              {"notes", "creator_nr", "ersteller_nr"},
    {"notes", "date_created", "datum"},            {"notes", "subject", "betreff"},
    {"projecttypes", "creator_nr", "ersteller_nr"}, {"projecttypes", "date_created", "erstelltdatum"},
    {"synclog", "date_created", "datum"},          {"times", "itemdate", "datum"},
    {"times", "manualentry", "nachtrag"},          {"todo", "creator_nr", "ersteller_nr"},
    {"todo", "itemdate", "datum"},                 {"userprojects", "creator_nr", "ersteller_nr"},
    {"userprojects", "date_created", "erstelltdatum"}, {"userprojects", "laststarted", "ZuletztAktiviert"},
    {"syncclients", "date_created", "datum"},      {"projectprogress", "itemdate", "datum"},
    {"projects", "creator_nr", "ersteller_nr"},    {"projects", "date_created", "erstelltdatum"},
    {"projects", "subprojectorder", "teilprojekt"}, {"projects", "projectnumber", "Auftragnummer"},
    {"projects", "timeaccount", "zeitkonto"},      {"projects", "teamproject", "teamprojekt"},
    {"projects", "billingunit", "abrechnungseinheit"}, {"projects", "priceperbillingunit", "PreisProEinheit"},
    {"projects", "flatrateprice", "PauschalPreis"}, {"projects", "blinking", "Blinkend"},
    {"users", "creator_nr", "ersteller_nr"},       {"users", "date_created", "erstelltdatum"},
    {"users", "costcenter", "kostenstelle"},       {"users", "settings", "einstellungen"},
    {"users", "password", "passwort"},
};

inline TKLSchemaColumn column(const char *name, TKLColumnClass cls, int length = 0)
{
    TKLSchemaColumn c;
    c.name = QString::fromLatin1(name);
    c.cls = cls;
    c.length = length;
    c.nullClause = true;
    return c;
}

// Columns a level-74 table has that the upgrade moves away or drops.
inline QList<TKLSchemaColumn> oldOnlyColumns(const QString &table)
{
    using C = TKLColumnClass;
    if (table == QLatin1String("history"))
        return {column("Minuten", C::Int), column("parent_project_nr", C::Guid)};
    if (table == QLatin1String("times"))
        return {column("teilprojekt", C::Int), column("parent_project_nr", C::Guid)};
    if (table == QLatin1String("todo"))
        return {column("ErstellerID", C::Int), column("parent_project_nr", C::Guid)};
    if (table == QLatin1String("users"))
        return {column("Abrechnungsfaktor", C::Float), column("datum", C::Changetime),
                column("Hauptprojekt_Nr", C::Guid)};
    if (table == QLatin1String("projects"))
        return {column("AngefangeneEinheit", C::Int), column("NichtVerrechenbar", C::Int)};
    return {};
}

// A database at level 74: the tables of a new one without what levels 75 to
// 82 bring, with the older names, the older types and the dropped columns.
inline void buildLevel74Database(const std::function<void(const QString &)> &exec, int serverType)
{
    using C = TKLColumnClass;
    for (TKLSchemaTable t : KLDBBaseSchemaTables()) {
        if (kCreatedLater.contains(t.name))
            continue;
        t.indexes.clear();
        t.foreignKeys.clear();
        QList<TKLSchemaColumn> cols;
        for (TKLSchemaColumn c : t.columns) {
            const QString lower = c.name.toLower();
            if (kAddedLater.contains(t.name + QLatin1Char('.') + lower))
                continue;
            for (const OldName &o : kOldNames)
                if (t.name == QLatin1String(o.table) && lower == QLatin1String(o.column)) {
                    c.name = QString::fromLatin1(o.oldName);
                    c.escaped = false;
                    c.nullClause = true;
                    c.defaultText.clear();
                }
            if (t.name == QLatin1String("clients") && lower == QLatin1String("vatid"))
                c.length = 40;
            if (t.name == QLatin1String("users") && lower == QLatin1String("shortcut"))
                c.length = 20;
            if (t.name == QLatin1String("users") && lower == QLatin1String("sendemailreportsto"))
                c.length = 80;
            cols << c;
        }
        cols << oldOnlyColumns(t.name);
        t.columns = cols;
        exec(KLDBCreateTableBuildSQL(t, serverType));
    }
    TKLSchemaTable templategroups;
    templategroups.name = QStringLiteral("templategroups");
    TKLSchemaColumn key = column("templategroup_nr", C::Guid);
    key.primaryKey = true;
    key.nullClause = false;
    templategroups.columns = {key, column("groupname", C::Varchar, 80), column("ersteller_nr", C::Guid),
                              column("erstelltdatum", C::Changetime)};
    exec(KLDBCreateTableBuildSQL(templategroups, serverType));
    TKLSchemaTable userrights;
    userrights.name = QStringLiteral("userrights");
    key.name = QStringLiteral("userright_nr");
    userrights.columns = {key, column("user_nr", C::Guid), column("right_nr", C::Guid),
                          column("ersteller_nr", C::Guid), column("erstelltdatum", C::Changetime)};
    exec(KLDBCreateTableBuildSQL(userrights, serverType));

    TKLSchemaTable system;
    system.name = QStringLiteral("system");
    key.name = QStringLiteral("system_nr");
    system.columns = {key,
                      column("patchlevel", C::Int),
                      column("database_nr", C::Guid),
                      column("isdemodb", C::Int),
                      column("einstellungen", C::Memo),
                      column("LetztesBackup", C::Changetime),
                      column("MostCurrentVersion", C::Varchar, 20),
                      column("datainfo", C::Memo),
                      column("Datenbankname", C::Varchar, 80),
                      column("lastchange", C::Changetime)};
    exec(KLDBCreateTableBuildSQL(system, serverType).replace(QStringLiteral("create table system"),
                                                               QStringLiteral("create table {id system}"),
                                                               Qt::CaseInsensitive));
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values "
                        "('{AAAAAAAA-0000-0000-0000-000000000001}', 74)"));
    exec(KLDBCreateTablePatchlogSQL(serverType));
}

} // namespace kl::test
