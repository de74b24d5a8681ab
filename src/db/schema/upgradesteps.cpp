// The upgrade of an existing database from patch level 74 to 82: level 75
// moves the older German column names to the English ones, levels 76 to 82 add
// tables, columns and default data. Each level runs in the driver's level frame
// and records itself in the patch log. Every operation checks before it
// changes, so a level that failed can be run again once its cause is gone;
// tables are only created when missing and no rows are thrown away.

#include "patchsteps.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "defaultdata.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "qvlocalize.h"
#include "rightscatalog.h"
#include "schemacatalog.h"
#include "sqlmacros.h"

#include <algorithm>

namespace kl {

namespace {

// The GUID without SQL quotes. Statement texts that take it through arg() put the quotes around %1
// themselves, while KLDBExecSQLValues gets it bare as a value. KLDBNoneGuidDefault is the form
// that carries its quotes.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// ------------------------------------------------------------ the data

using C = TKLColumnClass;

// One column move of level 75: table, old name, new name, type class.
struct TKLUpgradeRename {
    QString table;
    QString oldColumn;
    QString newColumn;
    // The type is kept with the rename because renameField hands its type name on to
    // PatchDBRenameField together with the two column names.
    TKLColumnClass cls;
    // Set for varchar columns only; the other classes leave it at 0.
    int length = 0;
};

// A named index of a table created at level 76.
struct TKLUpgradeIndex {
    QString name;
    QString column;
};

// A table of level 76 with the indexes that follow it.
struct TKLUpgradeTable {
    TKLSchemaTable table;
    // The index names come from here and not from table.indexes, which holds columns without
    // names. That list is empty for these tables: fromBase clears it and kUpgradeTablesText has no
    // index lines.
    QList<TKLUpgradeIndex> indexes;
};

// Shortens the rows of the table below. The names are read as Latin-1, so they have to stay within
// that character set.
TKLUpgradeRename mv(const char *table, const char *from, const char *to, C cls, int length = 0)
{
    return {QString::fromLatin1(table), QString::fromLatin1(from), QString::fromLatin1(to), cls, length};
}

// The renames of level 75 in six groups, separated by the drops between them.
const QList<TKLUpgradeRename> &KLDBUpgradeRenames75(int group)
{
    static const QList<QList<TKLUpgradeRename>> groups = {
        {
            mv("clients", "ersteller_nr", "creator_nr", C::Guid),
            mv("clients", "datum", "date_created", C::Changetime),
            mv("contacts", "ersteller_nr", "creator_nr", C::Guid),
            mv("contacts", "datum", "date_created", C::Changetime),
            mv("contacts", "info", "comment", C::Memo),
            mv("documentprojects", "ersteller_nr", "creator_nr", C::Guid),
            mv("documentprojects", "datum", "date_created", C::Changetime),
            mv("documents", "ersteller_nr", "creator_nr", C::Guid),
            mv("documents", "datum", "date_created", C::Changetime),
            mv("documents", "description", "comment", C::Memo),
            mv("documents", "passwort", "password", C::Varchar, 80),
            mv("documents", "CheckedOutVon_Nr", "CheckedOutBy_Nr", C::Guid),
            mv("history", "ersteller_nr", "creator_nr", C::Guid),
            mv("history", "erstelltdatum", "date_created", C::Changetime),
            mv("history", "datum", "itemdate", C::Changetime),
        },
        {
            mv("notes", "ersteller_nr", "creator_nr", C::Guid),
            mv("notes", "datum", "date_created", C::Changetime),
            mv("notes", "betreff", "subject", C::Varchar, 80),
            mv("projecttypes", "ersteller_nr", "creator_nr", C::Guid),
            mv("projecttypes", "erstelltdatum", "date_created", C::Changetime),
            mv("synclog", "datum", "date_created", C::Changetime),
            mv("templategroups", "ersteller_nr", "creator_nr", C::Guid),
            mv("templategroups", "erstelltdatum", "date_created", C::Changetime),
            mv("times", "datum", "itemdate", C::Changetime),
            mv("times", "nachtrag", "manualentry", C::Int),
        },
        {
            mv("todo", "ersteller_nr", "creator_nr", C::Guid),
            mv("todo", "datum", "itemdate", C::Changetime),
        },
        {
            mv("userprojects", "ersteller_nr", "creator_nr", C::Guid),
            mv("userprojects", "erstelltdatum", "date_created", C::Changetime),
            mv("userrights", "ersteller_nr", "creator_nr", C::Guid),
            mv("userrights", "erstelltdatum", "date_created", C::Changetime),
            mv("userprojects", "ZuletztAktiviert", "LastStarted", C::Changetime),
            mv("syncclients", "datum", "date_created", C::Changetime),
            mv("projectprogress", "datum", "itemdate", C::Changetime),
            mv("projects", "ersteller_nr", "creator_nr", C::Guid),
            mv("projects", "erstelltdatum", "date_created", C::Changetime),
            mv("projects", "teilprojekt", "subprojectorder", C::Int),
            mv("projects", "Auftragnummer", "projectnumber", C::Varchar, 25),
            mv("projects", "zeitkonto", "timeaccount", C::Int),
            mv("projects", "teamprojekt", "teamproject", C::Int),
            mv("projects", "abrechnungseinheit", "billingunit", C::Int),
            mv("projects", "PreisProEinheit", "priceperbillingunit", C::Money),
            mv("projects", "PauschalPreis", "flatrateprice", C::Money),
            mv("projects", "AngefangeneEinheit", "AccountPartialBillingUnit", C::Int),
            mv("projects", "Blinkend", "Blinking", C::Int),
            mv("projects", "NichtVerrechenbar", "NotAccountable", C::Int),
            mv("system", "einstellungen", "settings", C::Memo),
            mv("system", "LetztesBackup", "lastbackup", C::Changetime),
        },
        {
            mv("users", "ersteller_nr", "creator_nr", C::Guid),
            mv("users", "erstelltdatum", "date_created", C::Changetime),
            mv("users", "kostenstelle", "costcenter", C::Varchar, 20),
            mv("users", "einstellungen", "settings", C::Memo),
            mv("users", "Abrechnungsfaktor", "accountingfactor", C::Float),
        },
        {
            mv("users", "passwort", "password", C::Varchar, 80),
        },
    };
    static const QList<TKLUpgradeRename> none;
    // Both results are function statics, so the returned reference stays valid. A group number
    // outside 0 to 5 yields the empty list, and the caller's loop then does nothing.
    return group >= 0 && group < groups.size() ? groups[group] : none;
}

// The tables of levels 76 and 82 that the upgrade writes out itself (the
// others it takes from the base schema), in the line format of the schema
// catalogue. Their CREATE TABLE shows the error box.
const char16_t kUpgradeTablesText[] = uR"(
table itemcategory errorbox
  itemcategory_nr guid pk
  itemcategoryname varchar(80)
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table reminders errorbox
  reminder_nr guid pk
  tablename varchar(50)
  user_nr guid
  guid_nr guid
  date_due changetime
  state int
  comment memo null
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table invoiceitems errorbox
  invoiceitem_nr guid pk
  itemdate changetime
  itemtext varchar(200)
  invoice_nr guid
  itemunit_nr guid
  projectitem_nr guid
  catalogitem_nr guid
  quantity float
  price money
  total money
  vat money
  vatpercentage float
  orderpos int
  comment memo null
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table todocategory errorbox
  todocategory_nr guid pk
  categoryname varchar(80)
  comment varchar(80)
  color int
  active int
  storniert changetime
  lastchange changetime
table logbook errorbox
  logbook_nr guid pk
  creator_nr guid
  date_created changetime
  date_error_resolved changetime
  storniert changetime
  patchlevel int
  appversion varchar(20) null
  computername varchar(20)
  username varchar(40)
  entrytype int
  errorcode int
  errorresolved int
  logtext memo null
  notificationobject int
  notificationobject_nr guid
table messaging errorbox
  messaging_nr guid pk
  user_nr guid
  date_created changetime
  date_done changetime
  date_valid_till changetime
  creator_nr guid
  messagetype int
  command int
  parameter memo null
  notificationobject int
  notificationobject_nr guid
  result int
table updatelog errorbox
  updatelog_nr guid pk
  username varchar(40)
  storniert changetime
  date_created changetime
  date_start changetime
  date_end changetime
  date_finished changetime
  isrunning int
  nologin int
  active int
  updatemode int
  internetupdate int
  oldpatchlevel int
  newpatchlevel int
  oldappversion varchar(20) null
  newappversion varchar(20) null
  document_nr guid
  command int
  comment memo null
  logbook memo null
  sourcepath memo null
  destpath memo null
  result int
)";

// One of them by name.
const TKLSchemaTable &upgradeTable(const char *name)
{
    // Parsed once, at the first request, and kept; the reference handed out points into this list.
    // A malformed line in the text therefore shows up as EInvalidArgument when the first of these
    // tables is asked for, not at program start.
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kUpgradeTablesText));
    return detail::tableOf(tables, QString::fromLatin1(name));
}

// A table as a new database has it, without its indexes and foreign keys
// (the upgrade names its indexes itself).
TKLSchemaTable fromBase(const char *name)
{
    // Works on a copy, so the changes below never reach the shared base schema. A name the base
    // schema does not know gives a description with that name and no columns.
    const TKLSchemaTable *base = KLDBFindBaseSchemaTable(QString::fromLatin1(name));
    TKLSchemaTable t;
    if (base)
        t = *base;
    else
        t.name = QString::fromLatin1(name);
    // Level 76 creates its indexes by explicit name through createIndex. Clearing both lists keeps
    // the description down to the plain table.
    t.indexes.clear();
    t.foreignKeys.clear();
    t.errorBox = true;
    t.progressStepAfter = false;
    return t;
}

// Takes the table by value, so the caller's description keeps its column. The name is compared
// without regard to case, and a name that is not found leaves the copy unchanged.
TKLSchemaTable withoutColumn(TKLSchemaTable t, const char *column)
{
    t.columns.removeIf([&](const TKLSchemaColumn &c) {
        return c.name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
    });
    return t;
}

// The tables of level 76 in creation order.
const QList<TKLUpgradeTable> &KLDBUpgradeTables76()
{
    // Built once by the lambda and then shared. The order of the append calls is the order in
    // which level76 creates the tables.
    static const QList<TKLUpgradeTable> tables = [] {
        QList<TKLUpgradeTable> list;
        list.append({fromBase("itemunits"), {}});
        // The upgrade sets the length of itemname to 80 whatever the base schema holds. The loop
        // changes the copy from fromBase only; the base schema's own list stays as parsed.
        TKLSchemaTable catalogitems = fromBase("catalogitems");
        for (TKLSchemaColumn &c : catalogitems.columns)
            if (c.name == QLatin1String("itemname"))
                c.length = 80;
        list.append({catalogitems, {}});
        list.append({fromBase("clientcategory"), {}});
        list.append({fromBase("clientclientcategory"),
                     {{QStringLiteral("clientclientcategoryIndex"), QStringLiteral("clientcategory_nr")}}});
        list.append({fromBase("clientselection"), {}});
        list.append({fromBase("documentfolders"), {}});
        list.append({upgradeTable("itemcategory"), {}});
        list.append({upgradeTable("reminders"),
                     {{QStringLiteral("RemindersIndex"), QStringLiteral("user_nr")},
                      {QStringLiteral("Reminders2Index"), QStringLiteral("tablename")}}});
        // itemunit_nr is left out because level 80 adds it as a column of its own. Anyone who
        // keeps it here changes what level 80 finds.
        list.append({withoutColumn(fromBase("projectitems"), "itemunit_nr"),
                     {{QStringLiteral("ProjectitemsIndex"), QStringLiteral("user_nr")},
                      {QStringLiteral("Projectitems2Index"), QStringLiteral("project_nr")}}});
        list.append({fromBase("invoices"), {{QStringLiteral("InvoicesIndex"), QStringLiteral("client_nr")}}});
        list.append({upgradeTable("invoiceitems"),
                     {{QStringLiteral("InvoiceitemsIndex"), QStringLiteral("invoice_nr")}}});
        return list;
    }();
    return tables;
}

// Used by level 79. Like the tables of level 76 it is taken from the base schema without its
// indexes and foreign keys.
const TKLSchemaTable &KLDBUpgradeTextphrasesTable()
{
    static const TKLSchemaTable t = fromBase("textphrases");
    return t;
}

int serverTypeOf(TKLADConnection *adc)
{
    return KLDBGetDatabasetype(adc);
}

using detail::typeOf;

// Lowers the name before quoting it. PostgreSQL folds unquoted names to lower case but compares
// quoted ones exactly, so a mixed-case name such as "CheckedOutBy_Nr" would not be found there if
// it were quoted as written.
QString quoted(TKLADConnection *adc, const QString &column)
{
    return KLDBQuoteIdentifierForType(column.toLower(), serverTypeOf(adc));
}

// Takes a name and a body. The bodies given to it in level82 return nothing, so unlike the
// flag.run calls they hand no result to the level's flag.
constexpr detail::TKLFreeRunner runFreeUpgrade("KLDBUpgrade");

// Language id of the loaded user-interface translation as the system row keeps
// it (7: German, also when none is loaded).
int activeLanguageIdForDB()
{
    // The low ten bits of a Windows language id are the primary language, without the regional
    // variant: 1031 (0x407) gives 7 and 1033 (0x409) gives 9. An id of 0 or below counts as no
    // translation.
    auto runtime = CurrentLocalizationRuntime();
    const int id = runtime ? runtime->activeLanguageId() : 0;
    return id > 0 ? (id & 0x3FF) : 7;
}

// The table from its description, unless it exists (then its rows stay).
bool createTable(TKLADConnection *adc, const TKLSchemaTable &table, QStringList *log)
{
    return detail::createTableIfMissing(adc, table, true, log);
}

// "CREATE INDEX name ON table (column)" unless an index of that name exists.
bool createIndex(TKLADConnection *adc, const QString &name, const QString &table, const QString &column,
                 QStringList *log)
{
    // Looks for the name alone, not for the table or column, so an index name must be used for one
    // index only. A second index under a name already taken would count as present and not be
    // created.
    if (detail::indexExists(adc, name))
        return true;
    return KLDBExecSQLAdc(adc, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, column), true, log);
}

// Renames a column; a rename already done counts as done, and one that stopped
// half-way (both columns present) is completed: copy, then drop the old one.
bool renameField(TKLADConnection *adc, const QString &table, const QString &oldColumn, const QString &newColumn,
                 const QString &type)
{
    // The two tests give four cases. Only the new column: done. Both: copy and drop. Only the old
    // one, or neither: the call goes on to PatchDBRenameField, whose result is returned.
    const bool oldExists = PatchDBFieldExists(adc, table, oldColumn);
    const bool newExists = PatchDBFieldExists(adc, table, newColumn);
    if (!oldExists && newExists)
        return true;
    // The copy fills only rows whose new column is still null, so values already in the new column
    // win over the old ones. If the copy fails the function returns before the drop, so the old
    // column keeps its values for the next attempt.
    if (oldExists && newExists) {
        if (!KLDBExecSQLAdc(adc,
                            QStringLiteral("UPDATE {id %1} SET %2 = %3 WHERE %2 IS NULL")
                                .arg(table.toLower(), quoted(adc, newColumn), quoted(adc, oldColumn)),
                            false, nullptr))
            return false;
        return PatchDBDropField(adc, table, oldColumn, nullptr);
    }
    return PatchDBRenameField(adc, table, oldColumn, newColumn, type, QString(), false, nullptr);
}

// Drops a column that is still there.
bool dropField(TKLADConnection *adc, const QString &table, const QString &column)
{
    // A missing column counts as success, which lets a repeated level pass over the drops it has
    // already done.
    if (!PatchDBFieldExists(adc, table, column))
        return true;
    return PatchDBDropField(adc, table, column, nullptr);
}

// One level in the driver's frame, without the row-length probe and without
// an ignore flag. The patch log records the
// outcome. Returns whether it ran and the level's flag through `ok`.
bool runLevel(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, int level, int steps,
              bool &ok, const std::function<void(TKLPatchStepFlag &)> &body)
{
    detail::TKLLevelFrame frame;
    frame.level = level;
    // The number of progress steps the level's body makes by itself: 4 for level 82 and 0 for the
    // others. It has to be changed together with the PatchlevelProgressStep calls in the body.
    frame.announced = steps;
    frame.checkRowLength = false;
    // Tells a level that failed from one that was not run at all. In the second case `ok` keeps
    // the value the caller gave it.
    bool ran = false;
    const bool result = detail::runLevel(frame, adc, progress, errors,
                                         [&](TKLADConnection *connection, int, TKLPatchStepFlag &flag) {
                                             // The body comes first, so the flag value written to
                                             // the patch log covers the level's operations.
                                             // Written earlier, the entry would record the level
                                             // before its outcome was known.
                                             body(flag);
                                             KLDBWritePatchlog(connection, level, flag.value(), errors);
                                         },
                                         &ran);
    if (ran)
        ok = result;
    return ran;
}

// ---------------------------------------------------------------- level 75

void level75(TKLADConnection *adc, TKLPatchStepFlag &flag)
{
    // In this level the renames and type changes run as Joined, the drops and data updates as
    // Free. Keep to that split when adding an operation.
    const auto renames = [&](const QList<TKLUpgradeRename> &list) {
        for (const TKLUpgradeRename &r : list)
            flag.run(TKLPatchMode::Joined,
                     [&] { return renameField(adc, r.table, r.oldColumn, r.newColumn, typeOf(r.cls, r.length)); });
    };
    const auto drop = [&](const char *table, const char *column) {
        flag.run(TKLPatchMode::Free,
                 [&] { return dropField(adc, QString::fromLatin1(table), QString::fromLatin1(column)); });
    };

    // Must precede the two history updates: creator_nr, date_created and itemdate get their names
    // in this group.
    renames(KLDBUpgradeRenames75(0));
    // Fills in a creator only where none is recorded, taking the row's user. A second run finds no
    // null rows from the first one and leaves their lastchange alone.
    flag.run(TKLPatchMode::Free, [&] {
        return KLDBExecSQLAdc(adc,
                              QStringLiteral("update history set creator_nr = user_nr, lastchange = :utcnow where "
                                             "creator_nr is null"),
                              true, nullptr);
    });
    // Takes the entry's own date as its creation date where that is missing. The source is the
    // former "datum" column, which group 0 has renamed to itemdate.
    flag.run(TKLPatchMode::Free, [&] {
        return KLDBExecSQLAdc(adc,
                              QStringLiteral("update history set date_created = itemdate, lastchange = :utcnow where "
                                             "date_created is null"),
                              true, nullptr);
    });
    drop("history", "Minuten");
    renames(KLDBUpgradeRenames75(1));
    // Only the column in times is dropped. The one of the same name in projects is kept and
    // becomes subprojectorder in group 3.
    drop("times", "teilprojekt");
    renames(KLDBUpgradeRenames75(2));
    drop("todo", "ErstellerID");
    renames(KLDBUpgradeRenames75(3));
    // These three columns of the system table are removed with their contents; group 3 before them
    // has renamed the two that are kept, settings and lastbackup.
    drop("system", "MostCurrentVersion");
    drop("system", "datainfo");
    drop("system", "Datenbankname");
    renames(KLDBUpgradeRenames75(4));
    flag.run(TKLPatchMode::Joined,
             [&] { return PatchDBChangeFieldType(adc, QStringLiteral("users"), QStringLiteral("shortcut"),
                                                 typeOf(TKLColumnClass::Varchar, 50)); });
    flag.run(TKLPatchMode::Joined,
             [&] { return PatchDBChangeFieldType(adc, QStringLiteral("users"), QStringLiteral("SendEmailReportsTo"),
                                                 typeOf(TKLColumnClass::Varchar, 200)); });
    renames(KLDBUpgradeRenames75(5));
    // Here "datum" is dropped and not renamed as in other tables: users takes its date_created
    // from "erstelltdatum", already moved in group 4.
    drop("users", "datum");
    drop("users", "Hauptprojekt_Nr");
}

// ---------------------------------------------------------------- level 76

void level76(TKLADConnection *adc, TKLPatchStepFlag &flag, QStringList *errors)
{
    // Each table is followed by its own indexes, since CREATE INDEX needs the table. Both steps
    // test for existence, so a repeated run fills gaps: if reminders and RemindersIndex are there
    // but Reminders2Index is not, only the last one is created.
    for (const TKLUpgradeTable &t : KLDBUpgradeTables76()) {
        flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, t.table, errors); });
        for (const TKLUpgradeIndex &i : t.indexes)
            flag.run(TKLPatchMode::Joined, [&] { return createIndex(adc, i.name, t.table.name, i.column, errors); });
    }
}

// ---------------------------------------------------------------- level 77

void level77(TKLADConnection *adc, TKLPatchStepFlag &flag, QStringList *errors)
{
    const auto add = [&](const char *table, const char *column, C cls, int length = 0,
                         const QString &defaultValue = QString(), bool index = false) {
        // Starts as false, so the caller sees "not added" unless the body has run and
        // PatchDBAddField reported success. The loop over the userdefined columns depends on this
        // result.
        bool ok = false;
        flag.run(TKLPatchMode::Joined, [&] {
            ok = PatchDBAddField(adc, QString::fromLatin1(table), QString::fromLatin1(column), typeOf(cls, length),
                                 defaultValue, false, index, errors, true);
            return ok;
        });
        return ok;
    };
    // For data updates: they run as Free and pass no error list, while the column additions above
    // run as Joined and pass `errors`.
    const auto sql = [&](const QString &text) {
        flag.run(TKLPatchMode::Free, [&] { return KLDBExecSQLAdc(adc, text, true, nullptr); });
    };
    const auto drop = [&](const char *table, const char *column) {
        flag.run(TKLPatchMode::Free,
                 [&] { return dropField(adc, QString::fromLatin1(table), QString::fromLatin1(column)); });
    };

    flag.run(TKLPatchMode::Joined, [&] {
        return PatchDBChangeFieldType(adc, QStringLiteral("clients"), QStringLiteral("vatid"), typeOf(C::Varchar, 18),
                                      QString(), false, errors);
    });
    add("clients", "hasvat", C::Int, 0, QStringLiteral("1"));
    add("clients", "relationstate", C::Int, 0, QStringLiteral("0"));
    add("clients", "relationcomment", C::Memo);
    add("clients", "relationstatedate", C::Changetime);
    add("clients", "keywords", C::Varchar, 80);
    // The 0 is the length, which an int column does not use; it is spelled out only to reach the
    // default value and the index argument behind it. The last `true` asks for an index on the
    // column.
    add("clients", "BillingUnit", C::Int, 0, QStringLiteral("60"), true);
    add("clients", "PricePerBillingUnit", C::Money, 0, QStringLiteral("0"), true);
    // Runs outside the flag, but its result decides about the loop below: if the update fails,
    // none of the userdefined columns is tried.
    bool previous = KLDBExecSQLAdc(adc, QStringLiteral("UPDATE clients set BillingUnit = 60"), false, nullptr);
    // Stops at the first column that cannot be added. If userdefined3 fails, `previous` turns
    // false and userdefined4 to userdefined10 are not attempted in this run.
    for (int i = 1; i <= 10 && previous; ++i) {
        // The text is held in a local variable because `add` takes a plain pointer; it has to live
        // until `add` has returned.
        const QByteArray name = "userdefined" + QByteArray::number(i);
        previous = add("clients", name.constData(), C::Varchar, 40);
    }
    add("contacts", "birthday", C::Changetime);
    add("contacts", "textualaddress", C::Memo);
    // The condition keeps contacts that are already active untouched, so their lastchange does not
    // move.
    sql(QStringLiteral("update contacts set active = 1, lastchange = :utcnow where active <> 1"));
    add("projects", "AddTimestampMode", C::Int, 0, QStringLiteral("0"));
    add("projects", "AddTimestampText", C::Memo);
    add("projects", "archived", C::Changetime);
    add("projects", "accountmode", C::Int, 0, QStringLiteral("2"));
    // A re-run finds the source column gone and the modes already set.
    if (PatchDBFieldExists(adc, QStringLiteral("projects"), QStringLiteral("notaccountable"))) {
        // Carries the old flag over into accountmode: notaccountable 0 becomes 2, and 1 becomes 0.
        // It needs accountmode, added just above, and the old column, which level 75 renamed from
        // "NichtVerrechenbar" and which the drop below removes. The three steps cannot change
        // places.
        sql(QStringLiteral("update projects set accountmode = 2, lastchange = :utcnow where notaccountable = 0"));
        sql(QStringLiteral("update projects set accountmode = 0, lastchange = :utcnow where notaccountable = 1"));
    }
    drop("projects", "notaccountable");
    add("projecttypes", "active", C::Int, 0, QStringLiteral("1"));
    // Sets the value explicitly, so the existing project types do not depend on whether the server
    // fills a new column's default into old rows. The updates of times.state and users.active
    // below do the same.
    sql(QStringLiteral("update projecttypes set active = 1, lastchange = :utcnow"));
    add("times", "creator_nr", C::Guid);
    add("times", "projectitem_nr", C::Guid);
    add("times", "invoiceitem_nr", C::Guid);
    add("times", "state", C::Int, 0, QStringLiteral("0"));
    sql(QStringLiteral("update times set state = 0, lastchange = :utcnow"));
    drop("times", "parent_project_nr");
    flag.run(TKLPatchMode::Joined, [&] {
        return createIndex(adc, QStringLiteral("timestodoIndex"), QStringLiteral("times"), QStringLiteral("todo_nr"),
                           errors);
    });
    add("todo", "date_created", C::Changetime);
    // Level 82 drops this column once more as its first step. That does no work when it is already
    // gone, because dropField tests for it.
    drop("todo", "parent_project_nr");
    drop("history", "parent_project_nr");
    add("users", "PricePerBillingUnitInternal", C::Money, 0, QStringLiteral("0"), true);
    add("users", "active", C::Int, 0, QStringLiteral("1"));
    add("users", "activetodo_nr", C::Guid);
    add("users", "lastactivetodo_nr", C::Guid);
    sql(QStringLiteral("update users set active = 1, lastchange = :utcnow"));
    add("system", "userfields", C::Memo);
    add("system", "invoice_next_number", C::Int, 0, QStringLiteral("1"));
    add("documents", "documentfolder_nr", C::Guid, 0, kNone);
    // Documents without a folder get the none GUID, so that they can be found by comparing with
    // one value instead of testing for null. Rows that already have a folder keep it, and a
    // repeated run finds nothing left to fill.
    sql(QStringLiteral("update documents set documentfolder_nr = '%1', lastchange = :utcnow where documentfolder_nr "
                       "is null")
            .arg(kNone));
}

// ---------------------------------------------------------------- level 79

void level79(TKLADConnection *adc, TKLPatchStepFlag &flag, QStringList *errors)
{
    flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, KLDBUpgradeTextphrasesTable(), errors); });
    // Comes before the update below, which writes into this column. No default is given; the value
    // is set by that update.
    flag.run(TKLPatchMode::Joined, [&] {
        return PatchDBAddField(adc, QStringLiteral("system"), QStringLiteral("DBLanguageID"),
                               typeOf(TKLColumnClass::Int), QString(), false, false, errors, true);
    });
    // The language is read when the statement is built, so it is the one active during the
    // upgrade. The table name goes through {id ...} because `system` is a reserved word on some
    // servers.
    flag.run(TKLPatchMode::Joined, [&] {
        return KLDBExecSQLAdc(adc, QStringLiteral("update {id system} set DBLanguageID = %1").arg(activeLanguageIdForDB()),
                              true, nullptr);
    });
}

// ---------------------------------------------------------------- level 80

void level80(TKLADConnection *adc, TKLPatchStepFlag &flag, QStringList *errors)
{
    const auto add = [&](const char *table, const char *column, C cls) {
        flag.run(TKLPatchMode::Joined, [&] {
            return PatchDBAddField(adc, QString::fromLatin1(table), QString::fromLatin1(column), typeOf(cls),
                                   QString(), false, false, errors, true);
        });
    };
    // Completes projectitems, which level 76 created without this column.
    add("projectitems", "itemunit_nr", C::Guid);
    // The invoiceitems description in kUpgradeTablesText has none of the daterange columns. They
    // come from here, and daterange_hidehours from level 82, so that text must stay at the state
    // of level 76.
    add("invoiceitems", "daterange_project_nr", C::Guid);
    add("invoiceitems", "daterange_from", C::Changetime);
    add("invoiceitems", "daterange_till", C::Changetime);
    add("invoiceitems", "daterange_minutesneeded", C::Int);
    add("invoiceitems", "daterange_subprojects", C::Int);
    // Concerns live subprojects only: a project whose parent is itself is a top-level one, and a
    // filled storniert excludes the row. Their order 0 is raised to 1; other values stay. The
    // column is the former "teilprojekt" of level 75.
    flag.run(TKLPatchMode::Free, [&] {
        return KLDBExecSQLAdc(adc,
                              QStringLiteral("update projects set subprojectorder = 1,lastchange = :utcnow where "
                                             "subprojectorder = 0 and project_nr <> parent_project_nr and storniert "
                                             "is null"),
                              true, nullptr);
    });
}

// ---------------------------------------------------------------- level 82

// The next free number of a column: highest + 1, at least 1.
int nextNumber(TKLADConnection *adc, const QString &sql)
{
    // With 41 as the highest number the query returns 42. In a table without numbers max() is null
    // in SQL, and so is max()+1; the lower bound makes sure that counting still starts at 1 or
    // above.
    const int next = KLDBOpenSQLValueAdc(adc, sql, TVariant(1), false).toInt();
    return std::max(next, 1);
}

// Gives every row of the key query the next number, counting up from `first`.
void numberRows(TKLADConnection *adc, const QString &keySql, const QString &keyField, const QString &updateSql,
                int first)
{
    // Collects the keys first and lets the query go out of scope before the first update. The
    // updates fill the very column the key query filters on, so they should not run while its rows
    // are still being read.
    QStringList keys;
    {
        auto query = KLDBOpenSQLAdc(adc, keySql, false);
        while (query && !query->Eof()) {
            keys << query->FieldByName(keyField).AsString();
            query->Next();
        }
    }
    // With first = 42 and three keys the rows get 42, 43 and 44. The numbers follow the order in
    // which the server returned the keys, as the key queries used here have no "order by".
    int number = first;
    for (const QString &key : keys)
        KLDBExecSQLAdc(adc, updateSql.arg(number++).arg(key), true, nullptr);
}

// The numbered blocks depend on each other: columns are added before the updates that fill them,
// numbers are given after that, and tables are created before their default rows. A new operation
// belongs behind the block that supplies what it needs.
void level82(TKLADConnection *adc, TKLPatchStepFlag &flag, QStringList *errors)
{
    const auto add = [&](const char *table, const char *column, C cls, int length = 0,
                         const QString &defaultValue = QString(), bool index = false) {
        flag.run(TKLPatchMode::Joined, [&] {
            return PatchDBAddField(adc, QString::fromLatin1(table), QString::fromLatin1(column), typeOf(cls, length),
                                   defaultValue, false, index, errors, true);
        });
    };
    const auto sql = [&](const QString &text) {
        flag.run(TKLPatchMode::Free, [&] { return KLDBExecSQLAdc(adc, text, true, nullptr); });
    };

    // 1.
    flag.run(TKLPatchMode::Free,
             [&] { return dropField(adc, QStringLiteral("todo"), QStringLiteral("parent_project_nr")); });
    // 2.
    const QString zero = QStringLiteral("0");
    add("documents", "documentnumber", C::Int);
    add("documents", "lastchangeby_nr", C::Guid);
    add("projects", "roundmode", C::Int, 0, zero);
    add("projects", "noidlepause", C::Int, 0, zero);
    add("projects", "fulltimestampthreshold", C::Int, 0, zero);
    add("projects", "fulltimestampmode", C::Int, 0, zero);
    add("times", "fulltimestampmode", C::Int, 0, zero);
    add("times", "LastChangeBy_Nr", C::Guid);
    add("times", "TillTimeBeforeRounding", C::Changetime);
    add("users", "logincomputerspermitted", C::Varchar, 80);
    // Level 77 adds the same two columns to users, so a database that has come through that level
    // already has them.
    add("users", "activetodo_nr", C::Guid);
    add("users", "lastactivetodo_nr", C::Guid);
    add("todo", "todonumber", C::Int);
    add("todo", "taskstate", C::Int);
    add("todo", "taskstatecomment", C::Memo);
    add("todo", "progress", C::Int);
    // The empty QString means no default, so existing tasks may be null here; step 3 gives them
    // the none GUID. The last argument asks for an index.
    add("todo", "todocategory_nr", C::Guid, 0, QString(), true);
    add("todo", "followuptodo_nr", C::Guid);
    add("todo", "todotype", C::Int, 0, zero);
    // 3.
    sql(QStringLiteral("update documentprojects set client_nr = '%1' where client_nr is null").arg(kNone));
    // The none GUID stands for "no project" here; the project row with that key is inserted in
    // step 7.
    sql(QStringLiteral("update todo set project_nr = '%1' where project_nr is null").arg(kNone));
    sql(QStringLiteral("update todo set todocategory_Nr = '%1' where todocategory_Nr is null").arg(kNone));
    // Must run before the next update. Finished tasks, those with a donedate, get state 6 and
    // progress 100; the next line gives 0 to whatever is still null. In the opposite order the
    // finished tasks would already hold 0 and no longer match "taskstate is null".
    sql(QStringLiteral("update todo set taskstate = %1,progress = 100 where donedate is not null and taskstate is null")
            .arg(6));
    sql(QStringLiteral("update todo set taskstate = %1 where taskstate is null").arg(0));
    // 4. Open tasks without a number, counting on from the highest.
    runFreeUpgrade("todonumber", [&] {
        // Cancelled and finished tasks stay without a number, but the maximum is taken over the
        // whole table, so a number held by one of them is not given out again. With 120 as the
        // highest, the first open task gets 121. After an interrupted run the rows already
        // numbered are skipped and counting goes on behind them.
        numberRows(adc,
                   QStringLiteral("select todo_nr from todo where todonumber is null and storniert is null and "
                                  "donedate is null"),
                   QStringLiteral("todo_nr"), QStringLiteral("update todo set todonumber = %1 where todo_nr = '%2' "),
                   nextNumber(adc, QStringLiteral("select (max(todonumber)+1) as todonumber from todo")));
    });
    // 5. Live documents without a number.
    runFreeUpgrade("documentnumber", [&] {
        // The same scheme as for the tasks, with one condition fewer: only cancelled documents are
        // left out.
        numberRows(adc,
                   QStringLiteral("select document_nr from documents where documentnumber is null and storniert is "
                                  "null"),
                   QStringLiteral("document_nr"),
                   QStringLiteral("update documents set documentnumber = %1 where document_nr = '%2' "),
                   nextNumber(adc, QStringLiteral("select (max(documentnumber)+1) as documentnumber from documents")));
    });
    // 6.
    add("invoiceitems", "daterange_hidehours", C::Int, 0, zero);
    add("invoices", "invoicereminder_nr", C::Guid);
    // 7. The none project (an existing one stays as it is).
    flag.run(TKLPatchMode::Free, [&] {
        // The five question marks take the five values in order: key, parent, name, project type,
        // client. :now and :utcnow are placeholders in the text and take none of them. The row is
        // its own parent, and storniert is filled at once, so queries for "storniert is null" pass
        // over it.
        return KLDBExecSQLValues(QStringLiteral("INSERT INTO projects (project_nr,parent_project_nr,storniert,"
                                                "lastchange,projectname,projecttype_nr,client_nr) "
                                                "VALUES(?,?,:now,:utcnow,?,?,?) "),
                                 {kNone, kNone, QStringLiteral(""), kNone, kNone}, false, nullptr, adc);
    });
    // 8. to 11.
    flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, upgradeTable("todocategory"), errors); });
    runFreeUpgrade("todocategory", [&] { KLDBCreateDefaultTodocategories(adc, false); });
    flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, upgradeTable("logbook"), errors); });
    add("system", "logbookmode", C::Int, 0, QStringLiteral("1"));
    flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, upgradeTable("messaging"), errors); });
    add("system", "messagingactive", C::Int, 0, zero);
    add("system", "messaginginterval", C::Int, 0, QStringLiteral("5"));
    flag.run(TKLPatchMode::Joined, [&] { return createTable(adc, upgradeTable("updatelog"), errors); });
    // 12.
    flag.run(TKLPatchMode::Joined, [&] { return KLUpdateAllUserrights(adc); });
    // 13.
    PatchlevelProgressStep();
    // The tables filled here, itemunits, catalogitems and documentfolders, have existed since
    // level 76. Each block of default data is followed by one progress step.
    runFreeUpgrade("itemunits", [&] { KLDBCreateDefaultItemunits(adc, false); });
    PatchlevelProgressStep();
    runFreeUpgrade("catalogitems", [&] { KLDBCreateDefaultCatalogitems(adc, false, false); });
    PatchlevelProgressStep();
    runFreeUpgrade("documentfolders", [&] { KLDBCreateDefaultDocumentfolders(adc, false); });
    // The fourth step of this level. The count has to match the 4 that KLDBUpgradeTo82 announces.
    PatchlevelProgressStep();
}

} // namespace

bool KLDBUpgradeTo76(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    (void)ignoreErrors; // the upgrade levels take no ignore flag
    adc = KLDBConnectionOrMain(adc);
    // Comes before the first level, because the level bodies turn column classes into type names
    // through typeOf and createTable.
    detail::prepareTypes(adc);
    bool result = true;
    // Stops only when level 75 was run and failed. If it was not run, runLevel returns false,
    // `result` is still true, and level 76 gets its turn.
    if (runLevel(adc, progress, errors, 75, 0, result, [&](TKLPatchStepFlag &f) { level75(adc, f); }) && !result)
        return false; // a later level must never pass a failed one
    runLevel(adc, progress, errors, 76, 0, result, [&](TKLPatchStepFlag &f) { level76(adc, f, errors); });
    return result;
}

bool KLDBUpgradeTo81(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    (void)ignoreErrors;
    adc = KLDBConnectionOrMain(adc);
    detail::prepareTypes(adc);
    bool result = true;
    // runLevel is evaluated as the argument of this call, so `result`, which is captured by
    // reference, already holds the level's outcome when it is read here. Reading `result` in the
    // same expression as runLevel without that order could see the old value.
    const auto failed = [&](bool ran) { return ran && !result; };
    if (failed(runLevel(adc, progress, errors, 77, 0, result, [&](TKLPatchStepFlag &f) { level77(adc, f, errors); })))
        return false;
    // Level 78 changes nothing in the database, but it still goes through the frame so that it
    // gets its entry in the patch log.
    if (failed(runLevel(adc, progress, errors, 78, 0, result, [](TKLPatchStepFlag &) {})))
        return false;
    if (failed(runLevel(adc, progress, errors, 79, 0, result, [&](TKLPatchStepFlag &f) { level79(adc, f, errors); })))
        return false;
    if (failed(runLevel(adc, progress, errors, 80, 0, result, [&](TKLPatchStepFlag &f) { level80(adc, f, errors); })))
        return false;
    // Only brings the table of rights up to date. The patch level argument is left at its default,
    // so the conditional rights follow the main connection's level. As the last level of this
    // function it needs no failure test; its outcome is returned through `result`.
    runLevel(adc, progress, errors, 81, 0, result, [&](TKLPatchStepFlag &f) {
        f.run(TKLPatchMode::Joined, [&] { return KLUpdateAllUserrights(adc); });
    });
    return result;
}

bool KLDBUpgradeTo82(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    (void)ignoreErrors;
    adc = KLDBConnectionOrMain(adc);
    detail::prepareTypes(adc);
    bool result = true;
    // The 4 announces the progress steps made at the end of level82. If the level is not run,
    // `result` stays true and the call counts as successful.
    runLevel(adc, progress, errors, 82, 4, result, [&](TKLPatchStepFlag &f) { level82(adc, f, errors); });
    return result;
}

} // namespace kl
