// Patch levels 83 to 88: primary keys, none rows and many new columns (83),
// work groups and project groups (84), quotes and invoice reminders (85),
// telephony (86), task users, states and user-defined columns (87), price
// tables, activities, booking archives and user-field captions (88).
//
// Every operation checks before it changes (columns, tables and indexes that
// exist are left alone), so a level that failed half way can simply run again.

#include "patchsteps.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "defaultdata.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "patchdriver.h"
#include "patchhooks.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "pricedefaults.h"
#include "rightscatalog.h"
#include "schemacatalog.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <QSet>

#include <exception>
#include <utility>
#include <vector>

namespace kl {

namespace {

using M = TKLPatchMode;
using C = TKLColumnClass;

// Carries an upgraded database through six consecutive levels of columns, tables, none rows and
// group rights. Each level hands a lambda to the local runLevel, which opens the shared frame and
// passes in a TLevel with the connection, log and flag. Work wrapped in run goes through the flag;
// work called directly can report a failure without failing the level. The lambdas move the
// progress on after each numbered part and hand the flag's value to the patch log near their end.
// The levels build on one another: 86 alters the quotes of 85, and 88 fills references with the
// workgroup of 84.
const QString kStandardWorkgroup = QStringLiteral("{6854596C-2562-4AA2-8963-009806F8CA5E}");
// A fixed key, so that every database uses the same one. Level 88 writes it into users and
// userprojects before it calls CreateDefaultPricegroupsAndTables.
const QString kStandardPricegroup = QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}");
// The reminders of the old layout wait here while their table is rebuilt.
const QString kReminderHoldTable = QStringLiteral("reminders_moving");

QString none()
{
    // The key under which these levels insert their none rows. Columns that refer to a project,
    // task, category or group take it as default or receive it in place of null, so the reference
    // has a row to point at.
    return kNoneGuid.toString();
}

const TKLSchemaTable &tableDef(const QString &name)
{
    // One list serves all six levels. The reference leads into that shared list, so whoever needs
    // a changed definition has to copy it first, as createTable does.
    return detail::tableOf(detail::KLPatch83To88Tables(), name);
}

// One old right and the rights a group holding it receives.
struct THandOver {
    // Holding any one of these is enough for the entry to apply.
    QStringList oldRights;
    // All of these are handed over, less those the group holds already.
    QStringList newRights;
};

// The working state of one level: connection, log list, the step's flag, and
// the operations in the forms the levels use.
class TLevel {
public:
    // The flag is kept as a reference and the two pointers are not owned, so the object must not
    // outlive the call of the level's lambda that built it.
    TLevel(TKLADConnection *adc, int serverType, QStringList *log, TKLPatchStepFlag &flag, int level)
        : adc(adc), log(log), flag(flag), level(level), type(serverType)
    {
    }

    // The result may be dropped, since the flag carries the outcome. Level 88 uses it to decide
    // whether the user-field captions may be moved.
    bool run(M mode, const std::function<bool()> &op) { return flag.run(mode, op); }
    bool ok() const { return flag.value(); }
    bool canContinue() const { return flag.CanContinue(); }
    bool ignore() const { return flag.ignoreErrors(); }
    bool isSQLite() const { return type == kldbtSQLite; }

    // PatchDBAddField, NULL allowed; the none GUID as default is written quoted.
    bool add(const QString &table, const QString &column, C cls, int length = 0, const QString &def = QString(),
             bool index = false, bool withLog = true, bool showError = true)
    {
        // With withLog false the helper gets no list to report into. Level 87 combines that with
        // showError false for columns whose failure is to stay silent.
        return PatchDBAddField(adc, table, column, detail::typeOf(cls, length), def, false, index,
                               withLog ? log : nullptr, showError);
    }
    bool addIndexed(const QString &table, const QString &column, C cls, const QString &def = QString())
    {
        return add(table, column, cls, 0, def, true);
    }
    bool changeType(const QString &table, const QString &column, C cls, int length = 0, const QString &def = QString(),
                    bool withLog = true)
    {
        return PatchDBChangeFieldType(adc, table, column, detail::typeOf(cls, length), def, false,
                                      withLog ? log : nullptr);
    }
    // A statement; values bound in order to its "?" parameters.
    bool sql(const QString &text, bool showError = true, const QVariantList &values = {}, bool withLog = false)
    {
        // The presence of values chooses the path: without them the text goes out as it is with
        // its macros such as :utcnow, with them they are bound by position. A text containing "?"
        // therefore has to come with exactly as many values, in the order of the marks.
        if (values.isEmpty())
            return KLDBExecSQLAdc(adc, text, showError, withLog ? log : nullptr);
        return KLDBExecSQLValues(text, values, showError, withLog ? log : nullptr, adc);
    }
    // For statements that are allowed to fail, such as the insert of a row an earlier run may
    // already have written: no message box, and no entry in the level's log.
    bool quiet(const QString &text, const QVariantList &values = {}) { return sql(text, false, values); }

    // Creates the table of the catalogue unless it exists (then true at once).
    bool createTable(const QString &name, bool showError, const QString &asName = QString())
    {
        // A copy, because the definition may be given another name here and the catalogue entry
        // must keep its own. replaceReminders uses this to build its holding table with the layout
        // of reminders.
        TKLSchemaTable def = tableDef(name);
        if (!asName.isEmpty())
            def.name = asName;
        return detail::createTableIfMissing(adc, def, showError, log);
    }
    // One-column indexes of the catalogue entry, each unless it exists.
    bool createIndexes(const QString &name)
    {
        // The call stands left of the &&, so a failed index does not keep the following ones from
        // being tried; the other way round, the first failure would skip the rest. A table without
        // indexes answers true.
        bool all = true;
        for (const QString &column : tableDef(name).indexes)
            all = index(name, column) && all;
        return all;
    }
    // PatchDBCreateIndex unless an index of that name exists.
    bool index(const QString &table, const QString &columns)
    {
        return detail::createIndexIfMissing(adc, table, columns, log);
    }
    // A fixed index statement unless the index exists; the box unless errors are ignored.
    bool indexStatement(const QString &name, const QString &text)
    {
        // The name is passed beside the statement because these indexes do not follow the naming
        // of PatchDBCreateIndex. It has to equal the name inside the text, or a repeated run would
        // not recognise its own index.
        if (detail::indexExists(adc, name))
            return true;
        return KLDBExecSQLAdc(adc, text, !ignore(), log);
    }

    void step() { PatchlevelProgressStep(); }
    void recordsText()
    {
        PatchlevelProgressText(QStringLiteral("Datensätze anlegen"), TKLPatchTextColour::Navy);
    }
    // Rights catalogue; always true unless it raises.
    bool rights() { return KLUpdateAllUserrights(adc); }

    // Hands the new rights to every group that holds one of the old rights of
    // an entry (first matching entry per row); a group that already holds a
    // new right does not get it twice.
    void handOver(const QString &selectSql, const TKLBoundValues &values, const std::vector<THandOver> &table)
    {
        // Holds "GROUP|RIGHT" in upper case, since keys may come back in either case. Everything
        // is read into held and rows first, and the inserts follow after the reads.
        QSet<QString> held;
        QList<std::pair<QString, QString>> rows;
        try {
            // Only rows without storniert count as held, so a group whose new right was cancelled
            // is treated as not having it.
            auto all = KLDBOpenSQLAdc(adc, QStringLiteral("select usergroup_nr,right_nr from usergrouprights where storniert is null"),
                                      false);
            for (; all && !all->Eof(); all->Next())
                held.insert(all->Fields(0).AsString().toUpper() + u'|' + all->Fields(1).AsString().toUpper());
            // A select without bound values goes the plain way; the filtered one of levels 87 and
            // 88 brings its old rights as named values.
            auto q = values.isEmpty() ? KLDBOpenSQLAdc(adc, selectSql, false)
                                      : KLDBOpenSQLParams(selectSql, values, false, adc);
            for (; q && !q->Eof(); q->Next()) {
                // The columns are looked up by name, so the select may be "select *" or list the
                // two in any order. Without both of them no row is collected and nothing is handed
                // over.
                TKLField *right = q->FindField(QStringLiteral("right_nr"));
                TKLField *group = q->FindField(QStringLiteral("usergroup_nr"));
                if (right && group)
                    rows.append({right->AsString(), group->AsString()});
            }
        } catch (const std::exception &e) {
            // A failed read gives up the whole hand-over before the first insert. It goes to the
            // program log and leaves the level's flag alone, so the level can still succeed.
            WriteLog(QStringLiteral("KLDBPatchlevel%1: rights hand-over: %2").arg(level).arg(QString::fromUtf8(e.what())));
            return;
        }
        for (const auto &[rightNr, groupNr] : rows) {
            for (const THandOver &entry : table) {
                bool match = false;
                // No early exit is needed; one equal key among the old rights makes the entry
                // match.
                for (const QString &old : entry.oldRights)
                    match = match || old.compare(rightNr, Qt::CaseInsensitive) == 0;
                if (!match)
                    continue;
                for (const QString &newRight : entry.newRights) {
                    // Example: a group holds the old right of an entry with four new rights and
                    // already has one of the four. That pair is found in held and three rows are
                    // inserted.
                    const QString pair = groupNr.toUpper() + u'|' + newRight.toUpper();
                    if (held.contains(pair))
                        continue;
                    // Recorded at once, so that a group holding two old rights of the same entry
                    // gets the new right for the first row and is passed over at the second.
                    held.insert(pair);
                    quiet(QStringLiteral("INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) "
                                         "values(?,?,?,:utcnow)"),
                          {NewGuidString(), groupNr, newRight});
                }
                // The first matching entry ends the search. An old right listed in a second entry
                // of the same table would have no effect there, so all its new rights belong in
                // one entry.
                break;
            }
        }
    }

    // The members are public because the helpers outside the class, copyRows and replaceReminders
    // among them, work with the connection and the log directly.
    TKLADConnection *adc;
    QStringList *log;
    TKLPatchStepFlag &flag;
    int level;
    // The server type as the frame determined it; it decides which column changes are left out and
    // how reserved words are quoted.
    int type;
};

// The frame of a level (the level test, the row-length probe, begin and end);
// the levels write their patch log themselves.
template <typename Body>
bool runLevel(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *log, bool ignoreErrors,
              int level, int steps, bool rowLengthMessage, Body &&body)
{
    // The fields not set here keep their defaults, so the level test and the row-length probe run
    // for all six levels. Only whether the probe shows its message differs between them.
    detail::TKLLevelFrame frame;
    frame.level = level;
    frame.announced = steps;
    frame.ignoreErrors = ignoreErrors;
    frame.rowLengthMessage = rowLengthMessage;
    return detail::runLevel(frame, connection, progress, log,
                            [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
                                TLevel l(adc, serverType, log, flag, level);
                                body(l);
                            });
}

// Copies every row of `from` whose key `to` lacks into `to` (columns of the
// same name, plus the renames given); texts longer than the target's varchar
// are cut. Returns the number of rows copied, -1 on a failure.
int copyRows(TLevel &l, const QString &from, const QString &to, const TKLSchemaTable &toDef,
             const QHash<QString, QString> &renames)
{
    // The first column of the definition is taken as the key, so the order of columns in the
    // catalogue matters to this function.
    const QString keyColumn = toDef.columns.first().name;
    try {
        QSet<QString> present;
        // Reading the keys already in the target is what makes the copy repeatable: with 5 source
        // rows of which 2 arrived earlier, the next run inserts 3 and returns 3.
        auto existing = KLDBOpenSQLAdc(l.adc, QStringLiteral("select %1 from %2").arg(keyColumn, to), false);
        for (; existing && !existing->Eof(); existing->Next())
            present.insert(existing->Fields(0).AsString().toUpper());
        auto source = KLDBOpenSQLAdc(l.adc, QStringLiteral("select * from %1").arg(from), false);
        if (!source)
            return -1;
        // source field index -> target column
        QList<std::pair<int, const TKLSchemaColumn *>> map;
        for (int i = 0; i < source->FieldCount(); ++i) {
            // Lower case, because servers report field names in different cases; the keys in
            // renames have to be written in lower case for the same reason. A source column the
            // target does not know is left out of the copy.
            QString name = source->Fields(i).FieldName().toLower();
            name = renames.value(name, name);
            if (const TKLSchemaColumn *c = toDef.column(name))
                map.append({i, c});
        }
        int keyIndex = -1;
        QStringList names;
        QStringList marks;
        for (const auto &[i, c] : map) {
            // Compares addresses and not names. This works because column() was asked on the same
            // toDef, so both pointers lead into one column list.
            if (c == &toDef.columns.first())
                keyIndex = i;
            names << (c->escaped ? KLDBQuoteIdentifierForType(c->name, l.type) : c->name);
            marks << QStringLiteral("?");
        }
        // Without the key among the source fields no row could be recognised as already copied, so
        // nothing is copied at all.
        if (keyIndex < 0)
            return -1;
        // Names, marks and the values below all come from walking map in the same order; that
        // order alone ties each value to its column.
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)").arg(to, names.join(u','), marks.join(u','));
        int copied = 0;
        for (; !source->Eof(); source->Next()) {
            // Rows without a key or with a key the target has are passed over and not counted. A
            // result of 0 is thus a success, and the callers test for >= 0.
            const QString key = source->Fields(keyIndex).AsString().toUpper();
            if (key.isEmpty() || present.contains(key))
                continue;
            QVariantList values;
            for (const auto &[i, c] : map) {
                QVariant v = source->Fields(i).Value();
                // Example: with a column length of 40, a text of 55 characters keeps its first 40.
                // Null stays null and is not turned into a text.
                if (c->cls == C::Varchar && !v.isNull() && v.toString().size() > c->length)
                    v = v.toString().left(c->length);
                values << v;
            }
            // The copy stops at the first row refused. The caller then keeps the source table, and
            // a later run passes over whatever did arrive.
            if (!KLDBExecSQLValues(insert, values, false, l.log, l.adc))
                return -1;
            // Added only after the insert succeeded. It also drops a second source row with the
            // same key, in whatever case that key is written.
            present.insert(key);
            ++copied;
        }
        return copied;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("KLDBPatchlevel83: copying %1 into %2: %3").arg(from, to, QString::fromUtf8(e.what())));
        return -1;
    }
}

// Level 83's replacement of `reminders`: rows of the old layout wait in a
// holding table (new layout, guid_nr becoming object_nr) until the new table
// stands, then move in. Every stage checks what is there, so an interrupted
// run resumes without losing a row.
void replaceReminders(TLevel &l)
{
    // The holding table is built from this same definition, so the second move needs no renames.
    const TKLSchemaTable &def = tableDef(QStringLiteral("reminders"));
    // The missing object_nr column marks the old layout. On a database without the table, or with
    // the new one, the first stage is skipped.
    const bool oldLayout = PatchDBTableExists(l.adc, QStringLiteral("reminders")) &&
                           !PatchDBFieldExists(l.adc, QStringLiteral("reminders"), QStringLiteral("object_nr"));
    if (oldLayout && l.ok()) {
        // On a repeated run this finds the holding table of the earlier attempt and answers true,
        // and copyRows then adds only the rows it still lacks.
        bool held = l.createTable(QStringLiteral("reminders"), true, kReminderHoldTable);
        int copied = -1;
        if (held)
            copied = copyRows(l, QStringLiteral("reminders"), kReminderHoldTable, def,
                              {{QStringLiteral("guid_nr"), QStringLiteral("object_nr")}});
        // The old table is dropped only after a complete copy. The starting value -1 also covers a
        // holding table that could not be created.
        if (copied >= 0) {
            WriteLog(QStringLiteral("KLDBPatchlevel83: %1 reminders moved aside for the new table layout.").arg(copied));
            l.quiet(QStringLiteral("drop table reminders "));
        }
    }
    // An old table still standing (its rows could not be moved aside) fails the level.
    l.run(M::Gated, [&] {
        // createTable answers true for any table of that name. Without this test an old table
        // still standing would pass for the new one, and the level would count as done with the
        // wrong columns.
        if (PatchDBTableExists(l.adc, QStringLiteral("reminders")) &&
            !PatchDBFieldExists(l.adc, QStringLiteral("reminders"), QStringLiteral("object_nr")))
            return false;
        return l.createTable(QStringLiteral("reminders"), true);
    });
    l.run(M::Gated, [&] { return l.createIndexes(QStringLiteral("reminders")); });
    // Tests for the table and not for what this run did, so a run that stopped after dropping the
    // old table continues here. With 3 rows waiting and 2 already moved, the next run copies 1 and
    // then clears the holding table.
    if (l.ok() && PatchDBTableExists(l.adc, kReminderHoldTable)) {
        const int moved = copyRows(l, kReminderHoldTable, QStringLiteral("reminders"), def, {});
        // The copy has already run; only its outcome is passed to the flag.
        l.run(M::Gated, [&] { return moved >= 0; });
        if (moved >= 0) {
            WriteLog(QStringLiteral("KLDBPatchlevel83: %1 reminders carried into the new table.").arg(moved));
            // The holding table is the last place of the rows until the move is complete, hence
            // the drop inside this branch only.
            l.quiet(QStringLiteral("drop table ") + kReminderHoldTable);
        }
    }
}

// A link table of level 83: created (with its indexes) only when missing.
void createLinkTable(TLevel &l, const QString &name)
{
    // Table and indexes go through the flag separately, and the indexes are checked one by one
    // even on a table that was there. A run that stopped between the two is completed this way.
    l.run(M::Gated, [&] { return l.createTable(name, true); });
    l.run(M::Gated, [&] { return l.createIndexes(name); });
}

// Stores one table's user-field captions in `userfields` (the row of that
// table name is updated, else inserted). True when stored.
bool saveUserfields(TLevel &l, const QString &text, const QString &tableName)
{
    try {
        // Looks the row up first because the key is a fresh GUID each time; a blind insert on
        // every run would add a second row for the same name.
        auto q = KLDBOpenSQLParams(QStringLiteral("select userfield_nr from userfields where tablename = :ufname"),
                                   {{QStringLiteral("ufname"), tableName}}, false, l.adc);
        if (q && !q->Eof())
            return l.quiet(QStringLiteral("update userfields set fields = ?,lastchange = :utcnow where userfield_nr = ?"),
                           {text, q->Fields(0).AsString()});
        return l.quiet(QStringLiteral("insert into userfields (userfield_nr,tablename,fields,lastchange) "
                                      "values(?,?,?,:utcnow)"),
                       {NewGuidString(), tableName, text});
    } catch (const std::exception &) {
        // A failed read or write answers false, and level 88 then leaves the old caption column in
        // place.
        return false;
    }
}

const std::vector<THandOver> &handOver83()
{
    // Built once, at the first call. The entry with two old rights gives its new right once to a
    // group that holds both, and the last entry spreads one old right over seven new ones.
    static const std::vector<THandOver> t = {
        {{u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}"_qs}, {u"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}"_qs}},
        {{u"{F7B986BC-D895-4AE2-8263-BE474081947A}"_qs}, {u"{8B7AFA24-5663-45A9-ACDA-2B0898DBE6E3}"_qs}},
        {{u"{F56D2CEC-E276-4D82-9220-5E126BED9863}"_qs}, {u"{C13751EA-F835-4DDF-ACCD-C829346A0FC0}"_qs}},
        {{u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}"_qs}, {u"{44A4B9C7-B3BE-436F-AC2E-D82A7C71E103}"_qs}},
        {{u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"_qs},
         {u"{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}"_qs, u"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}"_qs,
          u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}"_qs, u"{503FA8A4-3F72-4405-8B7E-94D843537C08}"_qs}},
        {{u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"_qs}, {u"{5B59481E-2FCB-4EDC-8998-5D07F4C59EDA}"_qs}},
        {{u"{8E8B55ED-2E21-4C03-923D-ADF737765737}"_qs, u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}"_qs},
         {u"{31A98B88-D103-412C-AEFE-CF38DC60BE07}"_qs}},
        {{u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}"_qs},
         {u"{72A0733D-18DB-4B80-8751-796C6CEC2360}"_qs, u"{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}"_qs,
          u"{1F46ACBC-C965-49E5-BD69-8DD504923B6E}"_qs, u"{ADFE6B6D-580F-4163-9205-0553000B2920}"_qs,
          u"{1EFEA011-784C-4694-BFF7-92E665C83A2A}"_qs, u"{603018BE-587F-4C8B-8165-4C34D628A757}"_qs,
          u"{CFE41F7E-E139-4A54-8612-56AC437118E0}"_qs}},
    };
    return t;
}

const std::vector<THandOver> &handOver86()
{
    // One old right per entry here, but up to seven new ones. For rows already present handOver
    // adds nothing, so the table can be applied again.
    static const std::vector<THandOver> t = {
        {{u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"_qs}, {u"{E4481336-5FDE-4E8C-A639-63B3DB66643F}"_qs}},
        {{u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"_qs}, {u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}"_qs}},
        {{u"{A7668ECE-1613-4022-9A9C-0018AC108697}"_qs},
         {u"{CA95AD25-8340-4889-A595-54D344A03CC3}"_qs, u"{151CC13C-0E6C-4DAA-B24D-E2B36F2649DA}"_qs,
          u"{6F77FC85-5A21-4110-BBB5-EF58806FC355}"_qs, u"{0E136049-3DE1-4A55-9620-85F382C630C5}"_qs,
          u"{50969E0C-304E-42B1-B635-7643D6DD6F9F}"_qs}},
        {{u"{725BEECE-DEFB-46E0-B765-1A60898389C9}"_qs},
         {u"{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}"_qs, u"{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}"_qs,
          u"{0194DF1F-BA97-4C01-9722-DB2376273490}"_qs, u"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}"_qs,
          u"{2D23FECF-1345-4F3F-9921-D66C5CF60220}"_qs, u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}"_qs}},
        {{u"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}"_qs},
         {u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}"_qs, u"{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}"_qs,
          u"{AB85B879-F31E-4198-BF00-2328F7151DB8}"_qs, u"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}"_qs,
          u"{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}"_qs, u"{65B66E5B-75EF-4637-BF34-6804BC7306D3}"_qs,
          u"{85A43101-D60E-4B08-A996-ABC35DB9455E}"_qs}},
    };
    return t;
}

const std::vector<THandOver> &handOver87()
{
    // Its six old rights become the parameters oldright1 to oldright6 of the filtered select.
    static const std::vector<THandOver> t = {
        {{u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}"_qs}, {u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}"_qs}},
        {{u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}"_qs}, {u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}"_qs}},
        {{u"{6454AEBD-656C-4E3E-A230-A1E41D594112}"_qs}, {u"{54EE44FC-3093-47D4-9E89-374D2523223A}"_qs}},
        {{u"{8E8B55ED-2E21-4C03-923D-ADF737765737}"_qs}, {u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}"_qs}},
        {{u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"_qs, u"{529C4168-02E3-416A-A780-1DFD32E205EF}"_qs},
         {u"{AAAEBFC1-A35B-4AD0-8575-0434439FF0A9}"_qs}},
    };
    return t;
}

const std::vector<THandOver> &handOver88()
{
    // A group holding either of the two old rights, or both, ends with the same four new rights.
    static const std::vector<THandOver> t = {
        {{u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"_qs, u"{529C4168-02E3-416A-A780-1DFD32E205EF}"_qs},
         {u"{ABC06B2B-D45E-420B-9919-D3029262D38E}"_qs, u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"_qs,
          u"{442A6524-A6CE-4B2D-B552-71E269142FAE}"_qs, u"{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}"_qs}},
    };
    return t;
}

// The filtered select of levels 87 and 88 over the old rights of a table, in order.
void handOverFiltered(TLevel &l, const std::vector<THandOver> &table, bool grouped)
{
    // The table must have at least one old right, since the conditions are joined inside
    // parentheses and an empty pair would not be valid SQL.
    QStringList conditions;
    TKLBoundValues values;
    for (const THandOver &entry : table)
        for (const QString &old : entry.oldRights) {
            // Numbered from the values collected so far, so condition and value get the same name:
            // the first old right becomes oldright1, the next oldright2.
            const QString name = QStringLiteral("oldright%1").arg(values.size() + 1);
            conditions << QStringLiteral("right_nr = :") + name;
            values.append({name, old});
        }
    QString sql = QStringLiteral("select right_nr,usergroup_nr from usergrouprights where storniert is null and (%1) ")
                      .arg(conditions.join(QStringLiteral(" or ")));
    // Grouping by both selected columns yields one row per group and right. Level 88 goes without
    // it, as handOver filters repeated pairs itself.
    if (grouped)
        sql += QStringLiteral("group by usergroup_nr,right_nr");
    l.handOver(sql, values, table);
}

QString noneContactSql()
{
    // Three values are bound, in the order contact, client, name. storniert is filled from the
    // start, so reads that ask for storniert is null do not list this contact.
    return QStringLiteral("INSERT INTO contacts (contact_nr,client_nr,storniert,lastchange,date_created,name) "
                          "VALUES(?,?,:now,:utcnow,:now,?) ");
}

} // namespace

// ------------------------------------------------------------------ level 83

bool KLDBPatchlevel83(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    (void)ignoreErrors; // level 83 knows no ignore flag
    // The 31 announced steps equal the calls of step() in the body. Whoever adds or removes a part
    // has to change both, or the progress no longer ends where it was announced to.
    return runLevel(adc, progress, errors, false, 83, 31, false, [&](TLevel &l) {
        const QString n = none();
        // 1
        if (l.type == kldbtMSAccess) {
            // A best-effort attempt: neither the result nor an exception reaches the flag.
            try {
                PatchDBAddPrimaryKey(l.adc, QStringLiteral("system"), QStringLiteral("system_nr"), l.log);
            } catch (const std::exception &) {
            }
        }
        l.step();
        // 2
        static const char *const keys[][2] = {
            {"clients", "client_nr"},         {"users", "user_nr"},
            {"projects", "project_nr"},       {"times", "times_nr"},
            {"todo", "todo_nr"},              {"projecttypes", "projecttype_nr"},
            {"history", "history_nr"},        {"contacts", "contact_nr"},
            {"userprojects", "userproject_nr"}, {"system", "system_nr"},
            {"syncclients", "syncclient_nr"}, {"reminders", "reminder_nr"},
            {"projectitems", "projectitem_nr"}, {"documents", "document_nr"},
            {"itemunits", "itemunit_nr"},     {"notes", "note_nr"},
            {"catalogitems", "catalogitem_nr"}, {"documentfolders", "documentfolder_nr"},
        };
        // The results are not looked at, so a table that refuses the key does not fail the level.
        // The keys come before the none rows of part 5 because a primary key turns away a second
        // insert of the same row.
        for (const auto &k : keys)
            PatchDBAddPrimaryKey(l.adc, QString::fromLatin1(k[0]), QString::fromLatin1(k[1]));
        l.step();
        // 3
        l.run(M::Gated, [&] { return l.add(u"todogroups"_qs, u"lastchange"_qs, C::Changetime); });
        l.step();
        // 4
        if (!PatchDBFieldExists(l.adc, u"messaging"_qs, u"lastchange"_qs))
            l.add(u"messaging"_qs, u"lastchange"_qs, C::Changetime);
        l.step();
        // 5
        l.quiet(u"INSERT INTO projecttypes (projecttype_nr,storniert,lastchange) VALUES(?,:now,:utcnow) "_qs, {n});
        // Projects of the type with this fixed key move to the none type, which the statement
        // before has inserted. After a successful pass, a second one finds no project left with
        // the old type.
        l.quiet(u"update projects set projecttype_nr = ? where projecttype_nr = ? "_qs,
                {n, u"{2326E200-89A4-4046-BDBB-B2043CA04E45}"_qs});
        // Inserted only when the count is 0. The none project is its own parent, and it names the
        // none type and the none client.
        if (!KLDBOpenSqlCheckCountAdc(
                l.adc, QStringLiteral("select count(*) as anzahl from projects where project_nr = '%1' ").arg(n), false))
            l.quiet(u"INSERT INTO projects (project_nr,parent_project_nr,storniert,lastchange,projectname,"
                    "projecttype_nr,client_nr) VALUES(?,?,:now,:utcnow,?,?,?) "_qs,
                    {n, n, QString(u""_qs), n, n});
        // Comes after the none project, which this task refers to.
        l.quiet(u"INSERT INTO todo (todo_nr,project_nr,storniert,lastchange) VALUES(?,?,:now,:utcnow) "_qs, {n, n});
        l.quiet(u"INSERT INTO itemcategory (itemcategory_nr,storniert,lastchange) VALUES(?,:now,:utcnow) "_qs, {n});
        // This type and the next have fixed keys and not fresh ones, so a repeated run meets the
        // same key and does not make up a new one.
        l.quiet(u"INSERT INTO projecttypes (projecttype_nr,typename,icon) values(?,?,?)"_qs,
                {u"{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}"_qs, u"Schnellstart"_qs, 177});
        l.quiet(u"INSERT INTO projecttypes (projecttype_nr,typename,icon) values(?,?,?)"_qs,
                {u"{F46F21D5-C658-4469-91C9-0112ECCE9E7C}"_qs, u"Leerlaufzeiten"_qs, 234});
        l.quiet(u"INSERT INTO todogroups (todogroup_nr,lastchange) VALUES(?,:utcnow) "_qs, {n});
        l.quiet(u"INSERT INTO catalogitems (catalogitem_nr,lastchange,storniert) VALUES(?,:utcnow,:now) "_qs, {n});
        l.step();
        // 6
        if (!KLDBOpenSqlCheckCountAdc(l.adc, u"select count(*) from todocategory"_qs, false))
            for (const TKLDefaultColorRow &row : KLDBDefaultTodocategoryRows())
                l.quiet(u"INSERT INTO todocategory (todocategory_nr,active,lastchange,categoryname,color) "
                        "VALUES(?,1,:utcnow,?,?) "_qs,
                        {row.key, row.name, row.color});
        l.step();
        // 7
        l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"state"_qs, C::Varchar, 40); });
        l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"firstname"_qs, C::Varchar, 40); });
        l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"send_card_birthday"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"send_card_christmas"_qs, C::Int, 0, u"0"_qs); });
        if (!l.isSQLite()) {
            // The titles stay: an existing column is kept with its values
            // rather than dropped and added empty.
            l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"title"_qs, C::Varchar, 20); });
        }
        l.step();
        // 8
        l.run(M::Gated, [&] { return l.add(u"userprojects"_qs, u"minutesestimated"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"times"_qs, u"pausedsince"_qs, C::Changetime); });
        l.run(M::Gated, [&] { return l.add(u"users"_qs, u"activeprojectpausemode"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"users"_qs, u"loginmode"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"system"_qs, u"databasename"_qs, C::Varchar, 80); });
        l.step();
        // 9
        l.run(M::Gated, [&] { return l.add(u"updatelog"_qs, u"checkupdatemode"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 10
        l.run(M::Gated, [&] { return l.add(u"projects"_qs, u"isinterrupt"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 11
        l.run(M::Gated, [&] { return l.add(u"clients"_qs, u"securitylevel"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"projects"_qs, u"securitylevel"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 12
        for (const QString &t : {u"clients"_qs, u"projects"_qs, u"userprojects"_qs})
            l.run(M::Gated, [&] { return l.add(t, u"syncmode"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 13
        l.run(M::Gated, [&] { return l.add(u"times"_qs, u"minutespause"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"times"_qs, u"location"_qs, C::Varchar, 160); });
        for (const QString &c : {u"GPS_longitude_start"_qs, u"GPS_latitude_start"_qs, u"GPS_longitude_stop"_qs,
                                u"GPS_latitude_stop"_qs})
            l.run(M::Gated, [&] { return l.add(u"times"_qs, c, C::Float); });
        l.step();
        // 14
        l.run(M::Gated, [&] { return l.add(u"history"_qs, u"location"_qs, C::Varchar, 160); });
        l.step();
        // 15
        l.sql(u"update projects set minutesneeded = 0,lastchange = :utcnow where minutesneeded is null"_qs);
        // Null and 0 both become 3, while any other priority stays. The statement shows its
        // failure in a box but does not go through the flag.
        l.sql(u"update projects set priority = 3 where priority is null or priority = 0"_qs);
        l.step();
        // 16
        l.sql(u"update catalogitems set itemcategory_nr = ?,lastchange = :utcnow where itemcategory_nr is null"_qs, true,
              {n});
        l.add(u"itemcategory"_qs, u"color"_qs, C::Int, 0, u"0"_qs);
        // Bookings without a task are tied to the none task inserted in part 5, which is why that
        // part has to come earlier.
        l.sql(u"update times set todo_nr = ? where todo_nr is null"_qs, true, {n});
        l.step();
        // 17
        l.sql(u"update documentprojects set project_nr = ?,lastchange = :utcnow where project_nr is null"_qs, true,
              {n});
        // Second pass over the same column: links holding kZeroGuid are treated like those with
        // null in the statement before, so both end at the none project.
        l.sql(u"update documentprojects set project_nr = ?,lastchange = :utcnow where project_nr = ? "_qs, true,
              {n, kZeroGuid.toString()});
        l.step();
        // 18
        l.run(M::Gated, [&] { return l.add(u"invoiceitems"_qs, u"itemtype"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"invoiceitems"_qs, u"discountpercentage"_qs, C::Float, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"invoiceitems"_qs, u"catalogitemnumber"_qs, C::Int); });
        l.run(M::Gated, [&] { return l.add(u"invoiceitems"_qs, u"itemcategory_nr"_qs, C::Guid); });
        // The column was added just above without a default, so existing items hold null until
        // this statement gives them the none category.
        l.sql(u"update invoiceitems set itemcategory_nr = ? where itemcategory_nr is null"_qs, true, {n});
        l.step();
        // 19
        l.run(M::Gated, [&] { return l.add(u"projectitems"_qs, u"itemtype"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"projectitems"_qs, u"projectitemstate"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"projectitems"_qs, u"itemcategory_nr"_qs, C::Guid, 0, n); });
        l.step();
        // 20
        l.run(M::Gated, [&] { return l.add(u"catalogitems"_qs, u"creator_nr"_qs, C::Guid, 0, n); });
        l.run(M::Gated, [&] { return l.add(u"catalogitems"_qs, u"date_created"_qs, C::Changetime); });
        l.step();
        // 21
        l.add(u"todogroups"_qs, u"lastchange"_qs, C::Changetime);
        l.run(M::Gated, [&] { return l.add(u"todo"_qs, u"catalogitem_nr"_qs, C::Guid); });
        l.run(M::Gated, [&] { return l.add(u"todo"_qs, u"istemplate"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"todo"_qs, u"dependsontodo_nr"_qs, C::Guid, 0, n); });
        l.run(M::Gated, [&] { return l.add(u"todo"_qs, u"todogroup_nr"_qs, C::Guid, 0, n); });
        // Reaches the tasks the default did not, for instance where the column existed before this
        // run and still holds null.
        l.sql(u"update todo set todogroup_nr = ?,lastchange = :utcnow where todogroup_nr is null"_qs, true, {n});
        l.step();
        // 22
        if (!l.isSQLite())
            l.run(M::Gated, [&] { return l.changeType(u"clients"_qs, u"clientname"_qs, C::Varchar, 100); });
        l.run(M::Gated, [&] { return l.add(u"clients"_qs, u"discountpercentage"_qs, C::Float, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"clients"_qs, u"paymentterms"_qs, C::Varchar, 50); });
        l.step();
        // 23
        l.run(M::Gated, [&] { return l.add(u"notes"_qs, u"contactname"_qs, C::Varchar, 80); });
        l.step();
        // 24
        l.run(M::Gated, [&] { return l.add(u"syncruns"_qs, u"syncrangestart"_qs, C::Changetime); });
        l.run(M::Gated, [&] { return l.add(u"syncruns"_qs, u"syncrangeend"_qs, C::Changetime); });
        l.run(M::Gated, [&] { return l.add(u"syncruns"_qs, u"recordssenttoserver"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"syncruns"_qs, u"recordsreceivedfromserver"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Gated, [&] { return l.add(u"syncclients"_qs, u"activationcode"_qs, C::Varchar, 10); });
        l.step();
        // 25
        l.run(M::Gated, [&] { return l.add(u"rights"_qs, u"description"_qs, C::Memo); });
        // Called without run, because it passes its own stages to the flag.
        replaceReminders(l);
        l.step();
        // 26
        createLinkTable(l, u"documentlinks"_qs);
        l.step();
        // 27
        createLinkTable(l, u"workgroupprojects"_qs);
        createLinkTable(l, u"projectcatalogitems"_qs);
        l.step();
        // 28
        if (!l.isSQLite()) {
            // Left out on SQLite, which does not enforce the declared length of a text column.
            // Only this change goes through the flag; the two isdefault columns after it are
            // attempts whose failure does not count.
            l.run(M::Gated, [&] { return l.changeType(u"invoiceitems"_qs, u"itemtext"_qs, C::Memo); });
            l.changeType(u"workgroups"_qs, u"isdefault"_qs, C::Int, 0, u"0"_qs);
            l.changeType(u"usergroups"_qs, u"isdefault"_qs, C::Int, 0, u"0"_qs);
        }
        // These three indexes serve speed only, so their results are dropped and a failure does
        // not hold up the level. The column order is part of both the index and its name, as in
        // "userprojectsuser_nrproject_nrstorniertIndex".
        l.index(u"times"_qs, u"user_nr,tilltime,storniert"_qs);
        l.index(u"userprojects"_qs, u"user_nr,project_nr,storniert"_qs);
        l.index(u"times"_qs, u"user_nr,minutesneeded,storniert,project_nr"_qs);
        l.step();
        // 29
        l.recordsText();
        // The catalogue is brought up to date before the hand-over that follows, whose rows name
        // the new rights by key. Levels 86 to 88 keep the same order.
        l.run(M::Joined, [&] { return l.rights(); });
        l.step();
        // 30
        l.handOver(u"select * from usergrouprights where storniert is null"_qs, {}, handOver83());
        l.step();
        // 31
        KLDBCreateDefaultItemcategories(l.adc, false);
        l.step();
        // last
        l.quiet(u"update usergrouprights set lastchange = :utcnow where lastchange is null"_qs);
        // The flag's value is fixed in the patch log before the totals are recalculated, so a long
        // or failing recalculation cannot change what is recorded.
        KLDBWritePatchlog(l.adc, 83, l.ok(), l.log);
        if (l.ok()) {
            // The level stands; a failure of the totals only goes to the log.
            try {
                // Reached only when the flag still stands, as the columns and rows of the whole
                // level are in place by then.
                KLPatchRecalcAllProjectTotals(l.adc);
            } catch (const std::exception &e) {
                WriteLog(QStringLiteral("KLDBPatchlevel83: RecalcAllProjectTotals: %1").arg(QString::fromUtf8(e.what())));
            }
        }
    });
}

// ------------------------------------------------------------------ level 84

bool KLDBPatchlevel84(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    return runLevel(adc, progress, errors, ignoreErrors, 84, 12, false, [&](TLevel &l) {
        const QString n = none();
        // 1-3
        l.run(M::Guarded, [&] { return l.add(u"system"_qs, u"workgroupmode"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        l.run(M::Guarded, [&] { return l.add(u"system"_qs, u"klapienabled"_qs, C::Int, 0, u"1"_qs); });
        l.step();
        l.run(M::Guarded, [&] { return l.add(u"users"_qs, u"klapienabled"_qs, C::Int, 0, u"1"_qs); });
        l.step();
        // 4
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"incharge_nr"_qs, C::Guid); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"secondincharge_nr"_qs, C::Guid); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"secondinchargeactive"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"date_secondinchargeactive_from"_qs, C::Changetime); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"date_secondinchargeactive_till"_qs, C::Changetime); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"costcenter"_qs, C::Varchar, 20); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"creator_nr"_qs, C::Guid); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"date_created"_qs, C::Changetime); });
        l.run(M::Guarded, [&] { return l.add(u"workgroups"_qs, u"shortcut"_qs, C::Varchar, 10); });
        l.step();
        // 5
        for (const QString &t : {u"clients"_qs, u"projects"_qs, u"contacts"_qs, u"todo"_qs, u"notes"_qs, u"history"_qs,
                                u"users"_qs, u"projectitems"_qs, u"invoices"_qs, u"catalogitems"_qs, u"workgroups"_qs,
                                u"todocategory"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"LastChangeBy_Nr"_qs, C::Guid); });
        l.step();
        // 6
        l.quiet(u"INSERT INTO workgroups (workgroup_nr,storniert,lastchange,date_created,groupname) "
                "VALUES(?,:now,:utcnow,:now,?) "_qs,
                {n, QString(u""_qs)});
        // The standard group is looked up by its key and inserted only if missing, so an existing
        // one keeps its name. It has to stand before part 7 points users, projects and clients at
        // it.
        if (!KLDBOpenSqlCheckCountAdc(
                l.adc, QStringLiteral("select count(*) from workgroups where workgroup_nr = '%1'").arg(kStandardWorkgroup),
                false))
            l.quiet(u"INSERT INTO workgroups (workgroup_nr,lastchange,date_created,groupname,isdefault) "
                    "VALUES(?,:utcnow,:now,?,1) "_qs,
                    {kStandardWorkgroup, u"Standard"_qs});
        l.run(M::Counted, [&] { return l.add(u"workgroupusers"_qs, u"ismainworkgroup"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Counted, [&] { return l.add(u"workgroupusers"_qs, u"date_created"_qs, C::Changetime); });
        l.step();
        // 7
        for (const auto &[t, c] : {std::pair{u"users"_qs, u"mainworkgroup_nr"_qs},
                                   std::pair{u"projects"_qs, u"created_workgroup_nr"_qs},
                                   std::pair{u"clients"_qs, u"created_workgroup_nr"_qs}}) {
            l.run(M::Counted, [&] { return l.add(t, c, C::Guid); });
            // The column has no default, so after the first run existing rows hold null and all
            // join the standard workgroup. A repeated run touches only rows that are still null
            // and keeps assignments made since.
            l.sql(QStringLiteral("update %1 set %2 = ? where %2 is null").arg(t, c), true, {kStandardWorkgroup});
        }
        l.step();
        // 8
        l.add(u"projects"_qs, u"color"_qs, C::Int);
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"color"_qs, C::Int); });
        l.step();
        // 9
        l.run(M::Counted, [&] { return l.createTable(u"projectplanunits"_qs, false); });
        l.step();
        // 10
        l.run(M::Counted, [&] { return l.createTable(u"projectgroups"_qs, false); });
        l.run(M::Gated, [&] { return l.createTable(u"projectgroupprojects"_qs, false); });
        // The table may be there from an earlier attempt; createIndexes then adds just the indexes
        // it still lacks.
        l.run(M::Gated, [&] { return l.createIndexes(u"projectgroupprojects"_qs); });
        l.step();
        // 11
        if (l.canContinue())
            l.recordsText();
        // Placed after part 6, which completes workgroupusers, and part 7, which gives users their
        // mainworkgroup_nr column. It runs outside the flag.
        KLDBAssignMainWorkgroups(l.adc);
        l.step();
        // 12
        l.run(M::Counted, [&] { return l.rights(); });
        l.step();
        KLDBWritePatchlog(l.adc, 84, l.ok(), l.log);
    });
}

// ------------------------------------------------------------------ level 85

bool KLDBPatchlevel85(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    return runLevel(adc, progress, errors, ignoreErrors, 85, 11, false, [&](TLevel &l) {
        // Decides whether a failed CREATE TABLE shows its message: with errors ignored the level
        // runs on without boxes.
        const bool box = !l.ignore();
        // 1
        l.add(u"projects"_qs, u"escalationstate_comment"_qs, C::Varchar, 120);
        l.add(u"projects"_qs, u"escalationstate"_qs, C::Int, 0, u"0"_qs);
        l.step();
        // 2
        l.add(u"clients"_qs, u"color"_qs, C::Int);
        l.step();
        // 3
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"discountpercentage"_qs, C::Float, 0, u"0"_qs); });
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"isreadonly"_qs, C::Int, 0, u"0"_qs); });
        l.run(M::Counted, [&] { return l.add(u"invoiceitems"_qs, u"discountprice"_qs, C::Money, 0, u"0"_qs); });
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"payment_received"_qs, C::Money, 0, u"0"_qs); });
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"date_canceled"_qs, C::Changetime); });
        l.step();
        // 4
        l.run(M::Counted, [&] { return l.add(u"system"_qs, u"quote_next_number"_qs, C::Int, 0, u"1"_qs); });
        l.step();
        // 5
        l.run(M::Counted, [&] { return l.add(u"projectitems"_qs, u"date_accounted"_qs, C::Changetime); });
        l.step();
        // 6
        l.run(M::Counted, [&] { return l.createTable(u"quotes"_qs, box); });
        // A fixed name, where PatchDBCreateIndex would give "quotesclient_nrIndex". Both places in
        // this call must carry the same name, since the first is used to find the index and the
        // second to make it.
        l.run(M::Counted, [&] {
            return l.indexStatement(u"QuotesIndex"_qs, u"CREATE INDEX QuotesIndex ON quotes (client_nr)"_qs);
        });
        // Items follow their quotes as a table of their own, with an index on quote_nr by which
        // the items of one quote are found.
        l.run(M::Counted, [&] { return l.createTable(u"quoteitems"_qs, box); });
        l.run(M::Counted, [&] {
            return l.indexStatement(u"QuoteitemsIndex"_qs, u"CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr)"_qs);
        });
        l.step();
        // 7
        l.run(M::Counted, [&] { return l.createTable(u"invoicereminders"_qs, box); });
        // Checked apart from the table, so a run that created invoicereminders but stopped before
        // the index gets the index on the next attempt.
        l.run(M::Counted, [&] {
            return l.indexStatement(u"InvoiceRemindersIndex"_qs,
                                    u"CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr)"_qs);
        });
        l.step();
        // 8
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"quote_nr"_qs, C::Guid); });
        l.step();
        // 9
        l.quiet(u"update times set todo_nr = :emptyguid,lastchange = :utcnow where todo_nr is null"_qs);
        l.step();
        // 10
        if (l.canContinue())
            l.recordsText();
        // Goes through the flag like the column changes, so a rights catalogue that raises or
        // fails is not recorded as a plain success.
        l.run(M::Counted, [&] { return l.rights(); });
        l.step();
        // 11
        KLDBCreateDefaultDocumentfolders(l.adc, false);
        l.step();
        KLDBWritePatchlog(l.adc, 85, l.ok(), l.log);
    });
}

// ------------------------------------------------------------------ level 86

bool KLDBPatchlevel86(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    return runLevel(adc, progress, errors, ignoreErrors, 86, 11, false, [&](TLevel &l) {
        const QString n = none();
        const bool box = !l.ignore();
        // 1
        l.run(M::Counted, [&] { return l.add(u"quotes"_qs, u"textualaddress"_qs, C::Memo); });
        // quotes is created by level 85, so this level cannot run ahead of it.
        l.run(M::Counted, [&] { return l.add(u"quotes"_qs, u"quotecommentbefore"_qs, C::Memo); });
        l.run(M::Counted, [&] { return l.changeType(u"quotes"_qs, u"paymentterms"_qs, C::Varchar, 120); });
        l.step();
        // 2
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"textualaddress"_qs, C::Memo); });
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"invoicecommentbefore"_qs, C::Memo); });
        l.run(M::Counted, [&] { return l.changeType(u"invoices"_qs, u"paymentterms"_qs, C::Varchar, 120); });
        // Passed over on SQLite here. Level 87 sets paymentterms to the same 120 characters again,
        // for quotes, invoices and clients, on every server type.
        if (!l.isSQLite())
            l.run(M::Counted, [&] { return l.changeType(u"clients"_qs, u"paymentterms"_qs, C::Varchar, 120); });
        l.step();
        // 3
        l.run(M::Counted, [&] { return l.changeType(u"contacts"_qs, u"email1"_qs, C::Varchar, 80); });
        l.run(M::Counted, [&] { return l.changeType(u"contacts"_qs, u"email2"_qs, C::Varchar, 80); });
        l.run(M::Counted, [&] { return l.add(u"contacts"_qs, u"cti_active"_qs, C::Int, 0, u"1"_qs); });
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"cti_incoming_active"_qs, C::Int, 0, u"1"_qs); });
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"cti_outgoing_active"_qs, C::Int, 0, u"1"_qs); });
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"cti_incoming_project_nr"_qs, C::Guid); });
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"cti_outgoing_project_nr"_qs, C::Guid); });
        l.step();
        // 4
        l.run(M::Counted, [&] { return l.changeType(u"clients"_qs, u"vatid"_qs, C::Varchar, 18); });
        l.run(M::Counted, [&] { return l.changeType(u"catalogitems"_qs, u"itemname"_qs, C::Varchar, 200); });
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"applicationversion"_qs, C::Varchar, 20); });
        l.step();
        // 5
        l.add(u"projects"_qs, u"cti_phonenumber"_qs, C::Varchar, 80);
        l.step();
        // 6: the call log is created only when missing, so calls logged by an
        // earlier, interrupted run of this level stay.
        l.quiet(noneContactSql(), {n, n, QString(u""_qs)});
        l.run(M::Counted, [&] { return l.createTable(u"ctilog"_qs, box); });
        l.run(M::Counted, [&] {
            return l.indexStatement(u"CtilogIndex"_qs, u"CREATE INDEX CtilogIndex ON ctilog (client_nr)"_qs);
        });
        // This name and the next carry no table. indexExists looks for the name alone, so no other
        // table may use either name for an index of its own.
        l.run(M::Counted, [&] {
            return l.indexStatement(u"fromtimeIndex"_qs, u"CREATE INDEX fromtimeIndex ON ctilog (fromtime)"_qs);
        });
        l.run(M::Counted, [&] {
            return l.indexStatement(u"tilltimeIndex"_qs, u"CREATE INDEX tilltimeIndex ON ctilog (tilltime)"_qs);
        });
        l.step();
        // 7
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"hascti"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 8
        l.run(M::Counted, [&] { return l.add(u"times"_qs, u"ctilog_nr"_qs, C::Guid, 0, n); });
        l.step();
        // 9
        for (const QString &c : {u"phone1"_qs, u"phone2"_qs, u"mobile"_qs})
            l.quiet(QStringLiteral("update contacts set %1 = '',lastchange = :utcnow where %1 is null").arg(c));
        l.step();
        // 10
        if (l.canContinue())
            l.recordsText();
        l.run(M::Counted, [&] { return l.rights(); });
        l.step();
        // 11
        l.handOver(u"select * from usergrouprights where storniert is null"_qs, {}, handOver86());
        l.step();
        KLDBWritePatchlog(l.adc, 86, l.ok(), l.log);
    });
}

// ------------------------------------------------------------------ level 87

bool KLDBPatchlevel87(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    return runLevel(adc, progress, errors, ignoreErrors, 87, 32, true, [&](TLevel &l) {
        const QString n = none();
        const bool box = !l.ignore();
        // 1
        l.run(M::Gated, [&] { return l.createTable(u"todousers"_qs, box); });
        l.run(M::Gated, [&] { return l.index(u"todousers"_qs, u"todo_nr"_qs); });
        l.run(M::Gated, [&] { return l.index(u"todousers"_qs, u"user_nr"_qs); });
        l.step();
        // 2
        l.run(M::Joined, [&] { return l.createTable(u"notecategory"_qs, box); });
        l.run(M::Counted, [&] { return l.add(u"notes"_qs, u"tablename"_qs, C::Varchar, 40, {}, true); });
        l.run(M::Counted, [&] { return l.addIndexed(u"notes"_qs, u"object_nr"_qs, C::Guid); });
        l.run(M::Counted, [&] { return l.add(u"notes"_qs, u"notecategory_nr"_qs, C::Guid, 0, n); });
        l.run(M::Counted, [&] { return l.addIndexed(u"notes"_qs, u"project_nr"_qs, C::Guid, n); });
        l.run(M::Counted, [&] { return l.addIndexed(u"notes"_qs, u"todo_nr"_qs, C::Guid, n); });
        // This update and the three after it fill rows the column defaults did not reach, such as
        // those of a column that existed before. They run after the columns are added and outside
        // the flag.
        l.quiet(u"update notes set notecategory_nr = :emptyguid,lastchange = :utcnow where notecategory_nr is null"_qs);
        l.quiet(u"update notes set client_nr = :emptyguid,lastchange = :utcnow where client_nr is null"_qs);
        l.quiet(u"update notes set project_nr = :emptyguid,lastchange = :utcnow where project_nr is null or project_nr = ''"_qs);
        l.quiet(u"update notes set todo_nr = :emptyguid,lastchange = :utcnow where todo_nr is null"_qs);
        l.step();
        // 3
        for (const QString &c : {u"notecount"_qs, u"attachmentcount"_qs, u"orderpos"_qs})
            l.run(M::Counted, [&] { return l.add(u"todo"_qs, c, C::Int, 0, u"0"_qs); });
        l.step();
        // 4
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"title"_qs, C::Varchar, 20); });
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"photo"_qs, C::Blob); });
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"nickname"_qs, C::Varchar, 20); });
        // nickname and title were added above without a default, so all existing users hold null
        // at this point.
        l.quiet(u"update users set nickname = '',lastchange = :utcnow where nickname is null"_qs);
        l.quiet(u"update users set title = '',lastchange = :utcnow where title is null"_qs);
        l.step();
        // 5
        for (const QString &t : {u"clients"_qs, u"catalogitems"_qs, u"projectitems"_qs, u"invoices"_qs, u"quotes"_qs,
                                u"invoicereminders"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"currency_lcid"_qs, C::Int); });
        l.step();
        // 6
        l.run(M::Counted, [&] { return l.add(u"clients"_qs, u"maincontact_nr"_qs, C::Guid, 0, n); });
        l.quiet(u"update clients set maincontact_nr = :emptyguid,lastchange = :utcnow where maincontact_nr is null"_qs);
        l.run(M::Counted, [&] { return l.add(u"projects"_qs, u"maincontact_nr"_qs, C::Guid, 0, n); });
        l.sql(u"update projects set maincontact_nr = :emptyguid,lastchange = :utcnow where maincontact_nr is null"_qs);
        l.run(M::Counted, [&] { return l.add(u"contacts"_qs, u"clientnameaddress"_qs, C::Varchar, 200); });
        l.step();
        // 7
        l.run(M::Counted, [&] { return l.addIndexed(u"documentprojects"_qs, u"todo_nr"_qs, C::Guid, n); });
        l.quiet(u"update documentprojects set todo_nr = :emptyguid,lastchange = :utcnow where todo_nr is null"_qs);
        l.step();
        // 8
        for (const QString &t : {u"quotes"_qs, u"invoices"_qs, u"clients"_qs})
            l.run(M::Counted, [&] { return l.changeType(t, u"paymentterms"_qs, C::Varchar, 120); });
        l.step();
        // 9
        for (const QString &t : {u"invoices"_qs, u"quotes"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"totalbeforediscount"_qs, C::Money, 0, u"0"_qs); });
        l.step();
        // 10
        for (const QString &t : {u"invoices"_qs, u"quotes"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"vatpercentage"_qs, C::Float, 0, u"0"_qs); });
        l.step();
        // 11
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"ordernumber"_qs, C::Varchar, 80); });
        l.step();
        // 12
        for (const QString &t : {u"projectitems"_qs, u"invoiceitems"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"daterange_priceperhour"_qs, C::Money, 0, u"0"_qs); });
        // Without a default, unlike the vatpercentage of invoices and quotes in part 10. Existing
        // items keep null, which stays distinct from a rate of 0.
        l.run(M::Counted, [&] { return l.add(u"projectitems"_qs, u"vatpercentage"_qs, C::Float); });
        l.step();
        // 13
        l.run(M::Counted, [&] { return l.changeType(u"projects"_qs, u"projectname"_qs, C::Varchar, 200, {}, false); });
        l.step();
        // 14-16
        l.run(M::Gated, [&] { return l.add(u"contacts"_qs, u"send_gift_christmas"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        l.run(M::Gated, [&] { return l.add(u"projects"_qs, u"budget"_qs, C::Money, 0, u"0"_qs); });
        l.step();
        l.run(M::Gated, [&] { return l.add(u"todo"_qs, u"bugtrackingid"_qs, C::Varchar, 40); });
        l.step();
        // 17-20
        for (const QString &t : {u"projects"_qs, u"invoices"_qs, u"quotes"_qs, u"contacts"_qs}) {
            // For projects this adds system.userfields_projects and then projects.userdefined1 to
            // userdefined10. That makes 11 columns per table and 44 for the four tables, each its
            // own operation, so a repeated run adds only those still missing.
            l.run(M::Joined, [&] { return l.add(u"system"_qs, u"userfields_"_qs + t, C::Memo); });
            for (int i = 1; i <= 10; ++i)
                l.run(M::Joined, [&] { return l.add(t, QStringLiteral("userdefined%1").arg(i), C::Varchar, 80); });
            l.step();
        }
        // 21
        for (const QString &t : {u"times"_qs, u"users"_qs, u"clients"_qs, u"contacts"_qs, u"projecttypes"_qs,
                                u"projects"_qs, u"notes"_qs, u"todo"_qs, u"history"_qs, u"projectitems"_qs,
                                u"invoices"_qs, u"quotes"_qs, u"invoicereminders"_qs, u"documents"_qs, u"ctilog"_qs,
                                u"usergroups"_qs, u"workgroups"_qs, u"ctilog"_qs})
            l.add(t, u"storniertvon_nr"_qs, C::Guid, 0, {}, false, false);
        l.step();
        // 22
        l.run(M::Counted, [&] { return l.createTable(u"projectstates"_qs, box); });
        // The index columns come from the catalogue entry and not from this call, so a change
        // there reaches new tables and repeated runs alike.
        l.run(M::Gated, [&] { return l.createIndexes(u"projectstates"_qs); });
        l.step();
        // 23
        l.run(M::Counted, [&] { return l.createTable(u"taskstates"_qs, box); });
        l.run(M::Gated, [&] { return l.createIndexes(u"taskstates"_qs); });
        l.step();
        // 24-26
        l.run(M::Counted, [&] { return l.add(u"system"_qs, u"globalusersettings"_qs, C::Memo); });
        l.step();
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"hasoutlook"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        l.run(M::Counted, [&] { return l.add(u"users"_qs, u"usertype"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 27
        l.add(u"invoices"_qs, u"invoicereminder_nr"_qs, C::Guid, 0, {}, false, false);
        l.step();
        // 28-30
        if (l.canContinue())
            l.recordsText();
        // The default rows come late in the level because they need the tables of parts 22, 23 and
        // 2. The three calls run outside the flag.
        KLDBCreateDefaultProjectstates(l.adc, false);
        l.step();
        KLDBCreateDefaultTaskstates(l.adc, false);
        l.step();
        KLDBCreateDefaultNotecategories(l.adc, false);
        l.step();
        // 31
        l.run(M::Counted, [&] { return l.rights(); });
        l.step();
        // 32
        handOverFiltered(l, handOver87(), true);
        l.step();
        KLDBWritePatchlog(l.adc, 87, l.ok(), l.log);
    });
}

// ------------------------------------------------------------------ level 88

bool KLDBPatchlevel88(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors)
{
    return runLevel(adc, progress, errors, ignoreErrors, 88, 35, true, [&](TLevel &l) {
        const QString n = none();
        const bool box = !l.ignore();
        // 1
        l.run(M::Counted, [&] { return l.add(u"catalogitems"_qs, u"created_workgroup_nr"_qs, C::Guid); });
        // Refers to the standard workgroup that level 84 inserts. Catalogue items that already
        // name a workgroup are left as they are.
        l.sql(u"update catalogitems set created_workgroup_nr = ? where created_workgroup_nr is null"_qs, true,
              {kStandardWorkgroup});
        l.step();
        // 2
        for (const QString &c : {u"email1"_qs, u"email2"_qs})
            l.run(M::Counted, [&] { return l.changeType(u"contacts"_qs, c, C::Varchar, 160); });
        l.step();
        // 3
        l.run(M::Counted, [&] { return l.changeType(u"rights"_qs, u"rightname"_qs, C::Varchar, 160); });
        for (const QString &t : {u"quotes"_qs, u"invoices"_qs, u"projects"_qs})
            l.run(M::Counted, [&] { return l.add(t, u"istemplate"_qs, C::Int, 0, u"0"_qs); });
        l.step();
        // 4
        l.run(M::Counted, [&] { return l.add(u"contacts"_qs, u"cti_phone"_qs, C::Varchar, 160); });
        // Works on the cti_phone column added just above, so it is skipped once the flag has
        // fallen and the column may be missing.
        if (l.ok())
            KLPatchFillContactCtiPhones(l.adc);
        l.step();
        // 5
        l.run(M::Counted, [&] { return l.add(u"projects"_qs, u"secondincharge_nr"_qs, C::Guid, 0, n); });
        l.quiet(u"update projects set secondincharge_nr = :emptyguid,lastchange = :utcnow where secondincharge_nr is null"_qs);
        l.step();
        // 6
        l.run(M::Counted, [&] { return l.add(u"messaging"_qs, u"tablename"_qs, C::Varchar, 40, {}, true); });
        l.run(M::Counted, [&] { return l.add(u"messaging"_qs, u"objecttext"_qs, C::Varchar, 120, {}, true); });
        l.step();
        // 7
        l.quiet(noneContactSql(), {n, n, QString(u""_qs)});
        // Null has to be replaced before part 8, which selects clients by maincontact_nr =
        // :emptyguid. A client still holding null would not be found there and would get no main
        // contact.
        l.quiet(u"update clients set maincontact_nr = :emptyguid,lastchange = :utcnow where maincontact_nr is null"_qs);
        l.quiet(u"update projects set maincontact_nr = :emptyguid,lastchange = :utcnow where maincontact_nr is null"_qs);
        l.step();
        // 8: main contacts
        {
            // The keys are collected first and the updates follow, so the table is not changed
            // while the select over it is still being read.
            QStringList clients;
            try {
                auto q = KLDBOpenSQLAdc(
                    l.adc, u"select client_nr from clients where storniert is null and maincontact_nr = :emptyguid"_qs, true);
                for (; q && !q->Eof(); q->Next())
                    clients << q->Fields(0).AsString();
            } catch (const std::exception &e) {
                // A failed read ends only the collecting. The clients gathered so far are still
                // worked through, and the level goes on.
                WriteLog(QStringLiteral("KLDBPatchlevel88: main contacts: %1").arg(QString::fromUtf8(e.what())));
            }
            for (const QString &client : clients) {
                QString contact = n;
                // Sorted by creation date and read for its first row only, so the oldest contact
                // wins: of two contacts made in March and in May, the one from March becomes the
                // main contact. Contacts with storniert set are not considered.
                auto c = KLDBOpenSQLParams(u"select contact_nr from contacts where storniert is null and client_nr = :clientkey "
                                           "order by date_created"_qs,
                                           {{u"clientkey"_qs, client}}, true, l.adc);
                // Without a row, or with an empty key in it, contact keeps the none key set above,
                // so the update always has a value to write.
                if (c && !c->Eof() && !c->Fields(0).AsString().isEmpty())
                    contact = c->Fields(0).AsString();
                l.sql(u"update clients set maincontact_nr = ?,lastchange = :utcnow where client_nr = ?"_qs, true,
                      {contact, client});
            }
        }
        l.step();
        // 9: user-field captions move from the system row into `userfields`
        if (l.run(M::Gated, [&] { return l.createTable(u"userfields"_qs, false); }) && l.ok()) {
            // The old column name is also what saveUserfields stores as tablename, so the captions
            // for contacts are found under "userfields_contacts" and not under "contacts".
            for (const QString &column : {u"userfields"_qs, u"userfields_contacts"_qs, u"userfields_projects"_qs,
                                         u"userfields_invoices"_qs, u"userfields_quotes"_qs}) {
                QString text;
                // Tells a failed read from an empty caption list; both leave text empty. After a
                // failure the column is left alone, which is also the case on a repeated run where
                // the column is already gone.
                bool read = false;
                try {
                    // The table name goes through the {id ...} escape because system is a reserved
                    // word on some servers.
                    text = KLDBOpenSQLValueAdc(l.adc, QStringLiteral("select %1 from {id system}").arg(column),
                                               TVariant(QString()), false)
                               .toString();
                    read = true;
                } catch (const std::exception &) {
                }
                // A column is dropped only once its captions are safe.
                const bool stored = read && (text.trimmed().isEmpty() || saveUserfields(l, text, column));
                // Reached with empty captions, where there is nothing to keep, or after the row in
                // userfields was written. If saving failed, the column stays and a later run can
                // try again.
                if (stored)
                    PatchDBDropField(l.adc, u"system"_qs, column, l.log);
            }
        }
        l.step();
        // 10
        l.quiet(u"INSERT INTO workgroups (workgroup_nr,storniert,lastchange,date_created,groupname) "
                "VALUES(:EmptyGuid,:now,:utcnow,:now,'') "_qs);
        for (const QString &t : {u"pricetables"_qs, u"pricegrouprates"_qs, u"pricegroups"_qs, u"pricegroupusers"_qs})
            l.run(M::Gated, [&] { return l.createTable(t, box); });
        l.run(M::Gated, [&] { return l.index(u"pricegroupusers"_qs, u"pricegroup_nr"_qs); });
        l.run(M::Gated, [&] { return l.index(u"pricegroupusers"_qs, u"user_nr"_qs); });
        l.run(M::Gated, [&] { return l.createTable(u"pricetabledays"_qs, box); });
        l.run(M::Gated, [&] { return l.index(u"pricetabledays"_qs, u"pricetable_nr"_qs); });
        // Follows the creation of the tables. The none price table carries the none key both as
        // its row key and as pricetable_id_nr, the column by which projects and clients refer to
        // it.
        l.quiet(u"INSERT INTO pricetables (pricetable_nr,pricetable_id_nr,storniert,lastchange,date_created,pricetablename) "
                "VALUES(?,?,:now,:utcnow,:now,?) "_qs,
                {n, n, QString(u""_qs)});
        l.quiet(u"INSERT INTO pricegroups (pricegroup_nr,storniert,lastchange,date_created,pricegroupname) "
                "VALUES(?,:now,:utcnow,:now,?) "_qs,
                {n, QString(u""_qs)});
        // The default is the none key, so existing projects point at the none price table inserted
        // above.
        l.run(M::Counted, [&] { return l.addIndexed(u"projects"_qs, u"pricetable_id_nr"_qs, C::Guid, n); });
        l.step();
        // 11-13
        for (const QString &t : {u"users"_qs, u"userprojects"_qs, u"times"_qs}) {
            l.run(M::Counted, [&] { return l.addIndexed(t, u"pricegroup_nr"_qs, C::Guid, n); });
            l.step();
        }
        // 14
        l.addIndexed(u"clients"_qs, u"pricetable_id_nr"_qs, C::Guid, n);
        l.step();
        // 15-19
        l.quiet(u"update users set pricegroup_nr = ?,lastchange = :utcnow where pricegroup_nr is null or pricegroup_nr = :emptyguid "_qs,
                {kStandardPricegroup});
        l.step();
        // Replaces null only, whereas the statement for users before it also replaces :emptyguid.
        // A membership that already has a value in pricegroup_nr keeps it.
        l.quiet(u"update userprojects set pricegroup_nr = ?,lastchange = :utcnow where pricegroup_nr is null"_qs,
                {kStandardPricegroup});
        l.step();
        l.quiet(u"update projects set pricetable_id_nr = :emptyguid,lastchange = :utcnow where pricetable_id_nr is null"_qs);
        l.step();
        // Bookings get :emptyguid and not the standard price group, unlike users and userprojects
        // above.
        l.quiet(u"update times set pricegroup_nr = :emptyguid,lastchange = :utcnow where pricegroup_nr is null"_qs);
        l.step();
        l.quiet(u"update clients set pricetable_id_nr = :emptyguid,lastchange = :utcnow where pricetable_id_nr is null"_qs);
        l.step();
        // 20
        CreateDefaultPricegroupsAndTables(l.adc);
        l.step();
        // 21
        l.run(M::Gated, [&] { return l.createTable(u"activities"_qs, box); });
        l.run(M::Counted, [&] { return l.addIndexed(u"times"_qs, u"activity_nr"_qs, C::Guid, n); });
        l.quiet(u"update times set activity_nr = :emptyguid,lastchange = :utcnow where activity_nr is null"_qs);
        // Needs the activities table from the start of this part; its outcome does not enter the
        // flag.
        KLDBCreateDefaultActivities(l.adc, false);
        l.step();
        // 22-23
        for (const QString &t : {u"projectitems"_qs, u"todo"_qs}) {
            // Five columns on each of the two tables, where level 87 gave its four tables ten
            // each.
            for (int i = 1; i <= 5; ++i)
                l.run(M::Joined, [&] { return l.add(t, QStringLiteral("userdefined%1").arg(i), C::Varchar, 80); });
            l.step();
        }
        // 24
        l.run(M::Counted, [&] { return l.add(u"invoices"_qs, u"invoicetype"_qs, C::Int, 0, u"0"_qs); });
        // For rows of an invoicetype column that existed earlier or that the default did not fill;
        // new rows get 0 from the column itself.
        l.quiet(u"update invoices set invoicetype = 0,lastchange = :utcnow where invoicetype is null"_qs);
        l.run(M::Counted, [&] { return l.add(u"quotes"_qs, u"quotetype"_qs, C::Int, 0, u"0"_qs); });
        l.sql(u"update quotes set quotetype = 0,lastchange = :utcnow where quotetype is null"_qs);
        l.step();
        // 25
        l.run(M::Counted, [&] { return l.add(u"projectitems"_qs, u"approvedby_nr"_qs, C::Guid); });
        l.run(M::Counted, [&] { return l.add(u"projectitems"_qs, u"date_approved"_qs, C::Changetime); });
        // These three approval and price columns have no default, so older items hold null and not
        // a price of 0.
        l.run(M::Counted, [&] { return l.add(u"projectitems"_qs, u"daterange_priceperhour_intern"_qs, C::Money); });
        l.step();
        // 26
        l.run(M::Gated, [&] { return l.createTable(u"bookingarchives"_qs, box); });
        // Indexed but without a default: existing bookings and items hold null here until
        // something is written.
        for (const QString &t : {u"times"_qs, u"projectitems"_qs})
            l.run(M::Counted, [&] { return l.addIndexed(t, u"bookingarchive_nr"_qs, C::Guid); });
        l.step();
        // 27-33
        const std::pair<QString, C> archiveColumns[] = {
            {u"ba_totalprice_extern"_qs, C::Money},   {u"ba_totalprice_intern"_qs, C::Money},
            {u"ba_currency_lcid_extern"_qs, C::Int},  {u"ba_priceperunit_intern"_qs, C::Money},
            {u"ba_priceperunit_extern"_qs, C::Money}, {u"ba_billingunit_extern"_qs, C::Int},
            {u"ba_billingunit_intern"_qs, C::Int},
        };
        // Seven columns, each with its own progress step, which accounts for parts 27 to 33. None
        // has a default, so older bookings show null and not an amount of 0.
        for (const auto &[column, cls] : archiveColumns) {
            l.run(M::Counted, [&] { return l.add(u"times"_qs, column, cls); });
            l.step();
        }
        // 34
        if (l.canContinue())
            l.recordsText();
        l.run(M::Counted, [&] { return l.rights(); });
        l.step();
        // 35
        handOverFiltered(l, handOver88(), false);
        l.step();
        KLDBWritePatchlog(l.adc, 88, l.ok(), l.log);
    });
}

} // namespace kl
