/*
 * Derives the old database from the current base schema instead of keeping a second copy of it,
 * and fills it with values that can be followed through the upgrade. buildLevel74Database turns
 * schema tables into create statements, and seedLevel74Rows writes one row for each table named in
 * seededLevel74Values. Both hand their SQL to a callback, so the caller owns the connection and
 * the error handling. The build has to run first: the seeding inserts into its tables and updates
 * the `system` row it wrote. The value list serves both the seeding and a later comparison, which
 * is why the old names in it must match those the build produces.
 */
#pragma once
// The database at level 74 the upgrade tests start from: the tables of a new
// database without what levels 75 to 82 bring, with the older column names,
// the older types and the columns the upgrade drops, `system` at level 74 and
// the patch log.

#include "columntypes.h"
#include "patchdriver.h"
#include "schemacatalog.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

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
    // The table is part of the lookup because one old name can stand for different columns:
    // `datum` is date_created in clients but itemdate in history. `table` and `column` are
    // compared case-sensitively, `column` with a lower-cased schema name, so an entry with
    // capitals there would not match. `oldName` goes into the create statement as written.
    const char *table;
    const char *column;
    const char *oldName;
};
// An entry takes effect only if the column is not in kAddedLater as well, since the build drops
// those columns before it looks here. A new entry whose content should be followed through the
// upgrade also needs a row in seededLevel74Values, under the same old name.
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

// Describes a nullable column; `length` stays 0 for types that take none. A key is made from the
// result by setting primaryKey and clearing nullClause, as buildLevel74Database does.
inline TKLSchemaColumn column(const char *name, TKLColumnClass cls, int length = 0)
{
    TKLSchemaColumn c;
    c.name = QString::fromLatin1(name);
    c.cls = cls;
    c.length = length;
    // Rows may leave such a column out: the seeding, for instance, writes no groupname into
    // templategroups.
    c.nullClause = true;
    return c;
}

// Columns a level-74 table has that the upgrade moves away or drops.
inline QList<TKLSchemaColumn> oldOnlyColumns(const QString &table)
{
    using C = TKLColumnClass;
    // These columns have no counterpart in kOldNames, so they are described in full here. The
    // comparison is case-sensitive and expects the table name as the schema spells it.
    if (table == QLatin1String("history"))
        return {column("Minuten", C::Int), column("parent_project_nr", C::Guid)};
    // Not the `teilprojekt` of projects: that one is the older name of subprojectorder and comes
    // from kOldNames.
    if (table == QLatin1String("times"))
        return {column("teilprojekt", C::Int), column("parent_project_nr", C::Guid)};
    if (table == QLatin1String("todo"))
        return {column("ErstellerID", C::Int), column("parent_project_nr", C::Guid)};
    // `datum` stands beside `erstelltdatum` in this table. The latter is the old date_created, so
    // `datum` must not be entered in kOldNames as its older name.
    if (table == QLatin1String("users"))
        return {column("Abrechnungsfaktor", C::Float), column("datum", C::Changetime),
                column("Hauptprojekt_Nr", C::Guid)};
    // Both columns are seeded: AngefangeneEinheit is expected in accountpartialbillingunit,
    // NichtVerrechenbar in accountmode.
    if (table == QLatin1String("projects"))
        return {column("AngefangeneEinheit", C::Int), column("NichtVerrechenbar", C::Int)};
    // An empty list lets the build append the result for any table without asking first.
    return {};
}

// A database at level 74: the tables of a new one without what levels 75 to
// 82 bring, with the older names, the older types and the dropped columns.
inline void buildLevel74Database(const std::function<void(const QString &)> &exec, int serverType)
{
    using C = TKLColumnClass;
    // Table and columns are taken by value, so the cuts and renames below stay in these copies and
    // do not reach the schema that new databases are built from.
    for (TKLSchemaTable t : KLDBBaseSchemaTables()) {
        if (kCreatedLater.contains(t.name))
            continue;
        // Index and foreign key definitions refer to columns and tables by their current names.
        // Here a column may be renamed or left out and a table may be absent, so a definition kept
        // would point at something that does not exist.
        t.indexes.clear();
        t.foreignKeys.clear();
        QList<TKLSchemaColumn> cols;
        for (TKLSchemaColumn c : t.columns) {
            // Holds the current name for the rest of the pass. The tests below go by it even after
            // c.name has been set to the older name.
            const QString lower = c.name.toLower();
            // Has to come before the renaming, because the set is keyed by current names. For
            // example, clients.hasvat gives the key `clients.hasvat` and is skipped, while
            // clients.creator_nr is not in the set and goes on to become ersteller_nr.
            if (kAddedLater.contains(t.name + QLatin1Char('.') + lower))
                continue;
            // The loop needs no break: it compares `lower`, which keeps the current name, so a
            // column already renamed cannot be renamed again through its older name.
            for (const OldName &o : kOldNames)
                if (t.name == QLatin1String(o.table) && lower == QLatin1String(o.column)) {
                    c.name = QString::fromLatin1(o.oldName);
                    // The escaping flag was set for the current name and does not carry over to
                    // the older one. The default goes too and null is allowed, so a row that
                    // leaves the column out holds null there.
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
        // Appended after the loop, so these columns pass neither the filter nor the renaming and
        // keep the spelling given in oldOnlyColumns.
        cols << oldOnlyColumns(t.name);
        t.columns = cols;
        exec(KLDBCreateTableBuildSQL(t, serverType));
    }
    // The tables from here on are described by hand, already with the older names, since the
    // renaming above does not touch them. None of them may also come out of the loop, or its
    // second create statement would fail.
    TKLSchemaTable templategroups;
    templategroups.name = QStringLiteral("templategroups");
    // One key description serves three tables. Each column list stores a copy, so changing
    // key.name afterwards leaves the tables already described as they are, while primaryKey and
    // nullClause carry over.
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
    // The seeding fills einstellungen and LetztesBackup, which are expected later as settings and
    // lastbackup. The other columns, apart from key and patchlevel, stay null.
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
    // The name is put into the `{id ...}` form that the other statements on this table use, so
    // `create table system (` becomes `create table {id system} (`. The search ignores case
    // because it runs on generated text. If the generator worded the start differently, replace
    // would change nothing and report nothing.
    exec(KLDBCreateTableBuildSQL(system, serverType).replace(QStringLiteral("create table system"),
                                                               QStringLiteral("create table {id system}"),
                                                               Qt::CaseInsensitive));
    // The key must equal seededKey for `system`, because the seeding finds this row by it. Level
    // 74 is the lowest the driver accepts for an upgrade.
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values "
                        "('{AAAAAAAA-0000-0000-0000-000000000001}', 74)"));
    // Creates the log without rows, so whatever it holds after an upgrade was written by that
    // upgrade.
    exec(KLDBCreateTablePatchlogSQL(serverType));
}

// A value a level-74 database holds that the upgrade must carry to its place
// at level 94: renamed columns (level 75), columns whose type later levels
// change, and the billing flag that level 77 turns into the account mode.
struct TSeededValue {
    // The list below fills these members by position, so their order is fixed. The seeding reads
    // only table, oldColumn and value; the other three are for the comparison after the upgrade.
    const char *table;
    const char *oldColumn;   // where level 74 keeps it
    const char *newColumn;   // where level 94 keeps it
    TKLColumnClass cls;
    QVariant value;          // as written at level 74
    // Needed where the upgrade changes the content: NichtVerrechenbar 1 is expected as accountmode
    // 0. A QVariant holding 0 is not null, so this 0 is not mistaken for "the value itself".
    QVariant expected;       // as read at level 94 (null: the value itself)
};

// The seeded row of each table has this key (system: its one row).
inline QString seededKey(const QString &table)
{
    // The same literal as in the insert of buildLevel74Database; change both together.
    if (table == QLatin1String("system"))
        return QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}");
    return QStringLiteral("{5EED0000-0000-0000-0000-%1}")
        .arg(QString::fromLatin1(QByteArray(table.toLatin1().toHex().left(12)).rightJustified(12, '0')).toUpper());
}

// The key column of a level-74 table.
inline QString seededKeyColumn(const QString &table)
{
    // Named outright for the three tables that buildLevel74Database describes by hand. `system`
    // depends on it, since the rule at the end would give `syste_nr`.
    if (table == QLatin1String("templategroups"))
        return QStringLiteral("templategroup_nr");
    if (table == QLatin1String("userrights"))
        return QStringLiteral("userright_nr");
    if (table == QLatin1String("system"))
        return QStringLiteral("system_nr");
    // The schema holds current names, so the answer fits a level-74 table only as long as no entry
    // in kOldNames renames a primary key.
    if (const TKLSchemaTable *t = KLDBFindBaseSchemaTable(table))
        for (const TKLSchemaColumn &c : t->columns)
            if (c.primaryKey)
                return c.name.toLower();
    // Reached when the schema has no such table or marks no key in it. It drops the last letter,
    // so `rights` gives `right_nr`; a name without a plural s, such as `history`, would come out
    // wrong and needs its key from the schema.
    return table.chopped(1) + QStringLiteral("_nr");
}

// One value in every column that the upgrade moves or converts, one row per
// table. The keys, dates and texts differ from column to column, so a value in
// the wrong column shows.
inline const QList<TSeededValue> &seededLevel74Values()
{
    using C = TKLColumnClass;
    // Built once, on the first call. Seeding and comparison therefore see the same keys and dates,
    // although these come from a running counter.
    static const QList<TSeededValue> values = [] {
        // Shared by guid and date, so no number is used twice. A braced list is evaluated from
        // left to right, which makes the values repeatable: clients.ersteller_nr takes 1 and
        // clients.datum takes 2. A row put in between shifts the later values, which does no harm
        // as long as they are read from this list.
        int n = 0;
        // Pads the decimal counter to twelve digits, so the first key ends in 000000000001. The
        // 5EED1111 at the front keeps these apart from the row keys of seededKey, which begin with
        // 5EED0000.
        const auto guid = [&] { return QVariant(QStringLiteral("{5EED1111-0000-0000-0000-%1}").arg(++n, 12, 10, QLatin1Char('0'))); };
        // With the counter at 2 this is 3 March 2019, 10:20:30. The time is not midnight, so a
        // conversion that kept only the date would show.
        const auto date = [&] { return QVariant(QDateTime(QDate(2019, 3, 1).addDays(++n), QTime(10, 20, 30))); };
        // Decoded as UTF-8 because several texts contain umlauts, such as `Müller & Söhne`.
        const auto text = [&](const char *t) { return QVariant(QString::fromUtf8(t)); };
        // The key of the seeded clients row, so that contacts.client_nr refers to a row that
        // exists.
        const QVariant client = seededKey(QStringLiteral("clients"));
        // oldColumn has to exist after buildLevel74Database, otherwise the insert for the whole
        // table fails. Rows with the same name on both sides follow content through levels that
        // leave the name alone. The first mention of a table also sets its place in the order of
        // the inserts.
        return QList<TSeededValue>{
            {"clients", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"clients", "datum", "date_created", C::Changetime, date(), {}},
            {"clients", "vatid", "vatid", C::Varchar, text("DE123456789"), {}},
            {"clients", "clientname", "clientname", C::Varchar, text("Müller & Söhne"), {}},
            {"contacts", "client_nr", "client_nr", C::Guid, client, {}},
            {"contacts", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"contacts", "datum", "date_created", C::Changetime, date(), {}},
            {"contacts", "info", "comment", C::Memo, text("Ansprechpartnerin seit 2011"), {}},
            {"contacts", "email1", "email1", C::Varchar, text("anna@example.org"), {}},
            {"contacts", "email2", "email2", C::Varchar, text("buero@example.org"), {}},
            {"documentprojects", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"documentprojects", "datum", "date_created", C::Changetime, date(), {}},
            {"documents", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"documents", "datum", "date_created", C::Changetime, date(), {}},
            {"documents", "description", "comment", C::Memo, text("Vertrag, unterschrieben"), {}},
            {"documents", "passwort", "password", C::Varchar, text("geheim"), {}},
            {"documents", "CheckedOutVon_Nr", "checkedoutby_nr", C::Guid, guid(), {}},
            {"history", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"history", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"history", "datum", "itemdate", C::Changetime, date(), {}},
            {"notes", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"notes", "datum", "date_created", C::Changetime, date(), {}},
            {"notes", "betreff", "subject", C::Varchar, text("Rückruf erbeten"), {}},
            {"projecttypes", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"projecttypes", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"synclog", "datum", "date_created", C::Changetime, date(), {}},
            {"templategroups", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"templategroups", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"times", "datum", "itemdate", C::Changetime, date(), {}},
            {"times", "nachtrag", "manualentry", C::Int, 1, {}},
            {"todo", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"todo", "datum", "itemdate", C::Changetime, date(), {}},
            {"userprojects", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"userprojects", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"userprojects", "ZuletztAktiviert", "laststarted", C::Changetime, date(), {}},
            {"userrights", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"userrights", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"syncclients", "datum", "date_created", C::Changetime, date(), {}},
            {"projectprogress", "datum", "itemdate", C::Changetime, date(), {}},
            {"projects", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"projects", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"projects", "teilprojekt", "subprojectorder", C::Int, 3, {}},
            {"projects", "Auftragnummer", "projectnumber", C::Varchar, text("A-2019-17"), {}},
            {"projects", "zeitkonto", "timeaccount", C::Int, 1, {}},
            {"projects", "teamprojekt", "teamproject", C::Int, 1, {}},
            {"projects", "abrechnungseinheit", "billingunit", C::Int, 15, {}},
            {"projects", "PreisProEinheit", "priceperbillingunit", C::Money, 95.5, {}},
            {"projects", "PauschalPreis", "flatrateprice", C::Money, 1200.25, {}},
            {"projects", "AngefangeneEinheit", "accountpartialbillingunit", C::Int, 1, {}},
            {"projects", "Blinkend", "blinking", C::Int, 1, {}},
            {"projects", "NichtVerrechenbar", "accountmode", C::Int, 1, 0},
            {"projects", "projectname", "projectname", C::Varchar, text("Umbau Halle 3"), {}},
            {"system", "einstellungen", "settings", C::Memo, text("[Allgemein]\r\nFirma=Muster\r\n"), {}},
            {"system", "LetztesBackup", "lastbackup", C::Changetime, date(), {}},
            {"users", "ersteller_nr", "creator_nr", C::Guid, guid(), {}},
            {"users", "erstelltdatum", "date_created", C::Changetime, date(), {}},
            {"users", "kostenstelle", "costcenter", C::Varchar, text("KST 4711"), {}},
            {"users", "Abrechnungsfaktor", "accountingfactor", C::Float, 1.5, {}},
            {"users", "shortcut", "shortcut", C::Varchar, text("AMU"), {}},
            {"users", "SendEmailReportsTo", "sendemailreportsto", C::Varchar, text("chefin@example.org"), {}},
            // A digest of an older program: level 89 keeps it as it is.
            {"users", "passwort", "password", C::Varchar, text("0123456789abcdef0123456789abcdef"), {}},
            {"usergroups", "isdefault", "isdefault", C::Int, 1, {}},
            {"workgroups", "isdefault", "isdefault", C::Int, 1, {}},
            {"rights", "rightname", "rightname", C::Varchar, text("Eigenes Recht"), {}},
        };
    }();
    // The reference stays valid until the program ends, so callers may keep pointers to single
    // entries.
    return values;
}

// Writes the seeded row of every table (`exec` runs a statement with bound
// values; the system row exists already and is updated).
inline void seedLevel74Rows(const std::function<void(const QString &, const QVariantList &)> &exec)
{
    // Collects each table once, in the order of its first mention, so the clients row is written
    // before the contacts row that refers to it. `users` has to stay among them: the closing
    // update of its settings would otherwise find no row.
    QStringList tables;
    for (const TSeededValue &v : seededLevel74Values())
        if (!tables.contains(QLatin1String(v.table)))
            tables << QString::fromLatin1(v.table);
    for (const QString &table : tables) {
        QStringList columns;
        QVariantList values;
        // Names and values are gathered in the same pass, so the nth value belongs to the nth
        // placeholder. Whatever is added to one list later has to be added at the same place in
        // the other.
        for (const TSeededValue &v : seededLevel74Values())
            if (table == QLatin1String(v.table)) {
                // Lower-cased inside the `{id ...}` form: CheckedOutVon_Nr becomes `{id
                // checkedoutvon_nr}`.
                columns << QStringLiteral("{id %1}").arg(QString::fromLatin1(v.oldColumn).toLower());
                values << v.value;
            }
        // An insert would leave a second row beside the one that carries patchlevel 74.
        if (table == QLatin1String("system")) {
            QStringList set;
            for (const QString &c : columns)
                set << c + QStringLiteral(" = ?");
            // The key is appended last because its placeholder stands in the where clause, after
            // those of the set list. With the two seeded columns the statement has three
            // placeholders: einstellungen, letztesbackup and the key.
            exec(QStringLiteral("update {id system} set %1 where system_nr = ?").arg(set.join(QStringLiteral(", "))),
                 values << seededKey(table));
            continue;
        }
        // Key name and key value both go to the front, which keeps the two lists in step.
        columns.prepend(seededKeyColumn(table));
        values.prepend(seededKey(table));
        // The placeholders are counted after the key was added: documentprojects has two seeded
        // columns and gets `?,?,?`. Passing the three texts to one arg call replaces them in a
        // single pass, so a percent sign in one of them would not be taken for a place marker.
        exec(QStringLiteral("insert into {id %1} (%2) values (%3)")
                 .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
             values);
    }
    // The user's own settings, which level 89 moves to their own table.
    exec(QStringLiteral("update users set einstellungen = ? where user_nr = ?"),
         {QStringLiteral("[Allgemein]\rSprache=1\r"), seededKey(QStringLiteral("users"))});
}

} // namespace kl::test
