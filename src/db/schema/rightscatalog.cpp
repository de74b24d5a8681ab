/*
 * Answers questions about user rights from the built-in catalogue and brings the rights table of a
 * database into line with it. The lookups share one index, built on first use from
 * KLRightsCatalog(), and need no database. The writing side reads what is stored, compares name,
 * group and, where the column exists, description, and then inserts missing rows and updates
 * differing ones. Rows that already match are left alone, so their lastchange keeps its value, and
 * a repeated run writes only what still differs. Stored rights that the catalogue does not know
 * are neither changed nor deleted.
 */
#include "rightscatalog.h"

#include "dbexec.h"
#include "dbparams.h"
#include "dbpatchlevel.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "waitcursorscope.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kl {

namespace {

// Size of `rightname` where the driver does not report it.
constexpr int kRightNameSize = 160;

// The key of the visibility list that the catalogue does not write.
constexpr char16_t kExtraVisibilityKey[] = u"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}";

// Rows per multi-row INSERT: 4 bound values each stays far below every
// server's parameter limit (SQLite 999, MS SQL 2100) and MS SQL's 1000 rows.
constexpr int kInsertChunk = 100;

// Lookups by key go through this, so callers may pass a key in either case. Catalogue keys are put
// into the index as they stand and therefore have to be upper case in the catalogue, or they would
// never be found.
QString keyOf(const QString &rightNr)
{
    return rightNr.toUpper();
}

// Lookup tables built once from the catalogue.
struct TCatalogIndex {
    // Points into the catalogue itself, so the entries must stay at their addresses for as long as
    // the index lives.
    QHash<QString, const TKLRightDef *> byKey;
    // One set per mark, at the position listIndex gives. A new mark needs a larger array, a case
    // in listIndex and a place in the loop of catalogIndex.
    QSet<QString> lists[5];
};

// Expects exactly one mark. Several marks combined match no case and give -1, which inList answers
// with false.
int listIndex(TKLRightListMark mark)
{
    switch (mark) {
    case rlmAndroid: return 0;
    case rlmWeb: return 1;
    case rlmWorktime: return 2;
    case rlmWorktimeOnly: return 3;
    case rlmVisibility: return 4;
    }
    return -1;
}

const TCatalogIndex &catalogIndex()
{
    static const TCatalogIndex index = [] {
        TCatalogIndex idx;
        for (const TKLRightDef &def : KLRightsCatalog()) {
            const QString key = QString::fromUtf16(def.key);
            idx.byKey.insert(key, &def);
            for (TKLRightListMark mark : {rlmAndroid, rlmWeb, rlmWorktime, rlmWorktimeOnly, rlmVisibility})
                if (def.marks & mark)
                    idx.lists[listIndex(mark)].insert(key);
        }
        // This key joins the visibility set but not byKey, so IsVisibilityRight accepts it without
        // the index holding a definition for it.
        idx.lists[listIndex(rlmVisibility)].insert(QString::fromUtf16(kExtraVisibilityKey));
        return idx;
    }();
    return index;
}

bool inList(TKLRightListMark mark, const QString &rightNr)
{
    const int i = listIndex(mark);
    return i >= 0 && catalogIndex().lists[i].contains(keyOf(rightNr));
}

// The size `rightname` holds: the reported one, never above the column's 160
// (some drivers report bytes of a multi-byte character set).
int rightNameSize(TKLADQuery &query)
{
    const TKLField *field = query.FindField(QStringLiteral("rightname"));
    const int size = field ? field->Size() : 0;
    // A reported 480 becomes 160, a reported 80 stays 80, and a missing field or a size of 0 gives
    // 160.
    return size > 0 ? std::min(size, kRightNameSize) : kRightNameSize;
}

bool sameRow(TKLADQuery &query, bool hasDescription, int nameSize, const QString &name, int group,
             const QString &description)
{
    // Both names are cut to the column size first; otherwise a catalogue name longer than the
    // column would look changed on every run.
    return query.FieldByName(QStringLiteral("rightname")).AsString().left(nameSize) == name.left(nameSize)
        && (!hasDescription || query.FieldByName(QStringLiteral("description")).AsString() == description)
        && query.FieldByName(QStringLiteral("rightsgroup")).AsInteger() == group;
}

// The statements that write a right; the values are bound, "?" in order.
QString insertSql(bool hasDescription, int rows)
{
    // The question marks must agree in number and order with insertValues: four per row with a
    // description, three without. :utcnow takes no bound value. Two rows without description give
    // (?,?,?,:utcnow),(?,?,?,:utcnow) and need six values.
    const QString one = hasDescription ? QStringLiteral("(?,?,?,?,:utcnow)") : QStringLiteral("(?,?,?,:utcnow)");
    QStringList tuples;
    tuples.reserve(rows);
    for (int i = 0; i < rows; ++i)
        tuples << one;
    return (hasDescription ? QStringLiteral("INSERT INTO rights (right_nr,rightname,rightsgroup,description,lastchange) VALUES ")
                           : QStringLiteral("INSERT INTO rights (right_nr,rightname,rightsgroup,lastchange) VALUES "))
        + tuples.join(QLatin1Char(','));
}

QString updateSql(bool hasDescription)
{
    // The key stands last here because it belongs to the WHERE clause, so updateValues orders its
    // values differently from insertValues.
    return hasDescription
        ? QStringLiteral("UPDATE rights SET rightname = ?, rightsgroup = ?, description = ?, lastchange = :utcnow "
                         "WHERE right_nr = ?")
        : QStringLiteral("UPDATE rights SET rightname = ?, rightsgroup = ?, lastchange = :utcnow WHERE right_nr = ?");
}

QVariantList insertValues(bool hasDescription, const QString &key, const QString &name, int group,
                          const QString &description)
{
    QVariantList v{key, name, group};
    if (hasDescription)
        v << description;
    return v;
}

QVariantList updateValues(bool hasDescription, const QString &key, const QString &name, int group,
                          const QString &description)
{
    QVariantList v{name, group};
    if (hasDescription)
        v << description;
    v << key;
    return v;
}

// Whether the server takes several rows in one INSERT ... VALUES.
bool takesMultiRowInsert(int type)
{
    // Any other type, kldbtUnknown included, is written one row per statement.
    return type == kldbtSQLite || type == kldbtPostgreSQL || type == kldbtMySQL || type == kldbtMSSQL;
}

bool conditionHolds(TKLRightCondition condition, int patchlevel)
{
    // The bounds are exclusive: PatchlevelAbove93 fails at level 93 and holds from 94 on. A
    // condition without a case counts as not met, so its right is not written.
    switch (condition) {
    case TKLRightCondition::Always: return true;
    case TKLRightCondition::PatchlevelAbove93: return patchlevel > 93;
    case TKLRightCondition::PatchlevelAbove94: return patchlevel > 94;
    }
    return false;
}

// The level of the main connection; a database whose level cannot be read
// counts as level 0, so no conditional right is written.
int mainPatchlevel()
{
    try {
        return KLDBGetPatchlevel(nullptr, 0);
    } catch (...) {
        return 0;
    }
}

} // namespace

const TKLRightDef *KLFindRightDef(const QString &rightNr)
{
    // Gives null for a key the catalogue does not have; otherwise the entry belongs to the
    // catalogue and must not be deleted.
    return catalogIndex().byKey.value(keyOf(rightNr), nullptr);
}

QStringList KLRightListKeys(TKLRightListMark mark)
{
    QStringList keys;
    // Walks the catalogue instead of the index because the sets there have no order; the keys come
    // out in catalogue order.
    for (const TKLRightDef &def : KLRightsCatalog())
        if (def.marks & mark)
            keys << QString::fromUtf16(def.key);
    if (mark == rlmVisibility)
        keys << QString::fromUtf16(kExtraVisibilityKey);
    return keys;
}

bool IsRightForAndroid(const QString &rightNr)
{
    return inList(rlmAndroid, rightNr);
}

bool IsRightForWeb(const QString &rightNr)
{
    return inList(rlmWeb, rightNr);
}

bool IsVisibilityRight(const QString &rightNr)
{
    return inList(rlmVisibility, rightNr);
}

bool KLCatalogIsWorktimeRight(const QString &rightNr)
{
    return inList(rlmWorktime, rightNr);
}

bool KLCatalogIsRightAvailableWorktimesOnly(const QString &rightNr)
{
    return inList(rlmWorktimeOnly, rightNr);
}

bool IsRightUsableWithoutWorktimes(const QString &rightNr)
{
    // False only for a right marked rlmWorktime but not rlmWorktimeOnly. A key that is in neither
    // list, even an unknown one, gives true.
    return !(KLCatalogIsWorktimeRight(rightNr) && !KLCatalogIsRightAvailableWorktimesOnly(rightNr));
}

void KLInstallRightListProvider()
{
    TKLRightListProvider provider;
    provider.isWorktimeRight = &KLCatalogIsWorktimeRight;
    provider.isRightAvailableWorktimesOnly = &KLCatalogIsRightAvailableWorktimesOnly;
    // Only function pointers are handed over; the index is not built until one of them is first
    // called.
    KLSetRightListProvider(std::move(provider));
}

bool KLUpdateUserright(TKLADConnection *adc, const QString &rightNr, const QString &rightName, int rightsGroup,
                       const QString &description)
{
    if (rightNr.isEmpty())
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    auto query = KLDBOpenSQLParams(QStringLiteral("select * from rights where right_nr = :rightkey"),
                                   {{QStringLiteral(":rightkey"), rightNr}}, true, connection);
    // The description column may be absent, so its presence decides which statement and which
    // values are used. The query's fields show this even when no row was found.
    const bool hasDescription = query->FindField(QStringLiteral("description")) != nullptr;
    const int nameSize = rightNameSize(*query);
    const QString name = rightName.left(nameSize);
    if (query->IsEmpty()) {
        KLDBExecSQLParamsAdc(connection, insertSql(hasDescription, 1),
                             insertValues(hasDescription, rightNr, name, rightsGroup, description));
        return true;
    }
    // Returning before the update keeps lastchange unchanged for a row that is already right.
    if (sameRow(*query, hasDescription, nameSize, name, rightsGroup, description))
        return true;
    // The stored key, so a key written in other case still finds its row.
    const QString storedKey = query->FieldByName(QStringLiteral("right_nr")).AsString();
    int rows = 0;
    KLDBExecSQLCore(updateSql(hasDescription), rows, connection,
                    updateValues(hasDescription, storedKey, name, rightsGroup, description));
    // MS SQL: the row vanished between read and write ("updated [0]").
    if (rows == 0 && connection && connection->GetDatabasetype() == kldbtMSSQL)
        return false;
    // On other servers a count of zero rows still ends here as success.
    return true;
}

bool KLUpdateAllUserrights(TKLADConnection *adc, int patchlevel)
{
    WaitCursorScope wait;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // A negative level means the level of the main connection is read, whichever connection adc
    // names.
    if (patchlevel < 0)
        patchlevel = mainPatchlevel();

    // One read of every stored right; only rows that differ are written.
    auto query = KLDBOpenSQL(QStringLiteral("select * from rights"), true, connection);
    const bool hasDescription = query->FindField(QStringLiteral("description")) != nullptr;
    const int nameSize = rightNameSize(*query);
    struct TStored {
        QString key; // as stored, so a key written in other case still finds its row
        QString name;
        int group;
        QString description;
    };
    QHash<QString, TStored> stored; // by upper-case key
    for (query->First(); !query->Eof(); query->Next()) {
        const QString key = query->FieldByName(QStringLiteral("right_nr")).AsString();
        stored.insert(keyOf(key), {key, query->FieldByName(QStringLiteral("rightname")).AsString().left(nameSize),
                                   query->FieldByName(QStringLiteral("rightsgroup")).AsInteger(),
                                   hasDescription ? query->FieldByName(QStringLiteral("description")).AsString()
                                                  : QString()});
    }
    // Everything needed later has been copied into stored, so the query is released before writing
    // starts on the same connection.
    query.reset();

    struct TPending {
        QString key;
        QString name;
        int group;
        QString description;
    };
    std::vector<TPending> inserts;
    std::vector<TPending> updates;
    QSet<QString> planned; // a key listed twice is written once
    // Rows are planned by group in this order, and within a group in catalogue order. A right
    // whose group is missing from the write order is never written.
    for (int group : KLRightsGroupWriteOrder()) {
        for (const TKLRightDef &def : KLRightsCatalog()) {
            if (def.group != group || !conditionHolds(def.condition, patchlevel))
                continue;
            const QString key = QString::fromUtf16(def.key);
            if (planned.contains(key))
                continue;
            // Marked only after the condition held, so an entry ruled out by the level does not
            // block a later one with the same key.
            planned.insert(key);
            const QString name = QString::fromUtf16(def.name).left(nameSize);
            const QString description = QString::fromUtf16(def.description);
            const auto it = stored.constFind(key);
            if (it == stored.cend())
                inserts.push_back({key, name, def.group, description});
            else if (it->name != name || it->group != def.group || (hasDescription && it->description != description))
                updates.push_back({it->key, name, def.group, description});
        }
    }

    // Several rows to an INSERT where the server takes it; elsewhere one
    // insert prepared once and run for each row, as the updates are.
    const int type = connection ? connection->GetDatabasetype() : kldbtUnknown;
    if (takesMultiRowInsert(type)) {
        // 250 new rights go out as 100, 100 and 50 rows; a full chunk with descriptions binds 400
        // values. The loop body never runs with an empty chunk, which insertSql would turn into an
        // INSERT without rows.
        for (size_t from = 0; from < inserts.size(); from += size_t(kInsertChunk)) {
            const size_t to = std::min(inserts.size(), from + size_t(kInsertChunk));
            QVariantList values;
            for (size_t i = from; i < to; ++i)
                values << insertValues(hasDescription, inserts[i].key, inserts[i].name, inserts[i].group,
                                       inserts[i].description);
            KLDBExecSQLParamsAdc(connection, insertSql(hasDescription, int(to - from)), values);
        }
    } else {
        QList<QVariantList> rows;
        for (const TPending &p : inserts)
            rows.push_back(insertValues(hasDescription, p.key, p.name, p.group, p.description));
        KLDBExecSQLRepeatedParams(insertSql(hasDescription, 1), rows, connection);
    }
    QList<QVariantList> changed;
    for (const TPending &p : updates)
        changed.push_back(updateValues(hasDescription, p.key, p.name, p.group, p.description));
    KLDBExecSQLRepeatedParams(updateSql(hasDescription), changed, connection);

    // Runs on every call, even when no right changed, and stamps only rows that have no lastchange
    // yet.
    KLDBExecSQLAdc(connection, QStringLiteral("update usergrouprights set lastchange = :utcnow where lastchange is null"),
                   false);
    return true;
}

} // namespace kl
