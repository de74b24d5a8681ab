// The default rows of the database and the maintenance procedures. Every
// default row is one INSERT with bound values, without error box and log list:
// an existing key makes it fail quietly, so every procedure can run again.

#include "defaultdata.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "patchhooks.h"
#include "waitcursorscope.h"

#include <QSet>

namespace kl {

namespace {

QString none()
{
    return kNoneGuid.toString();
}

// An empty text that binds as '' rather than NULL.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// One default row; true when written.
bool insertRow(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, false, nullptr, adc);
}

// Writes the rows of a key-name-colour list with the statement; the none row
// alone with noneRowOnly. Returns the number written.
int insertColorRows(TKLADConnection *adc, const QString &sql, const QList<TKLDefaultColorRow> &rows,
                    bool noneRowOnly)
{
    QList<QVariantList> values;
    for (const TKLDefaultColorRow &row : rows) {
        if (noneRowOnly && row.key != none())
            break;
        values.push_back({row.key, text(row.name), row.color});
    }
    return KLDBExecSQLRowsQuietly(sql, values, adc);
}

// The three tests of a state row: an existing id gets the fixed key, an
// existing key is left alone, else the row is inserted. Counts re-keyed and
// inserted rows.
int writeStateRows(TKLADConnection *adc, const QString &table, const QString &prefix,
                   const QList<TKLDefaultStateRow> &rows)
{
    const QString idCol = prefix + QStringLiteral("_id");
    const QString keyCol = prefix + QStringLiteral("_nr");
    const QString nameCol = prefix + QStringLiteral("name");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2,%3,%4,comment,readonly,active,icon,orderpos,lastchange) "
                                          "values(?,?,?,?,?,?, ?, ?,:utcnow)")
                               .arg(table, keyCol, idCol, nameCol);
    int written = 0;
    for (const TKLDefaultStateRow &row : rows) {
        const bool idExists = KLDBRecordExistsAdc(
            adc, QStringLiteral("select %1 from %2 where %1 = %3 ").arg(idCol, table).arg(row.id), true);
        if (idExists) {
            if (KLDBExecSQLValues(QStringLiteral("UPDATE %1 set %2 = ? where %3 = ?").arg(table, keyCol, idCol),
                                  {row.key, row.id}, false, nullptr, adc))
                ++written;
            continue;
        }
        const bool keyExists = KLDBRecordExistsAdc(
            adc, QStringLiteral("select %1 from %2 where %3 = '%4'").arg(idCol, table, keyCol, row.key), true);
        if (keyExists)
            continue;
        written += insertRow(adc, insert, {row.key, row.id, text(row.name), QStringLiteral(""), row.readonly, 1,
                                           row.icon, row.orderpos})
                       ? 1
                       : 0;
    }
    return written;
}

// The count of a read with one bound key; failures raise.
int countRows(TKLADConnection *adc, const QString &sql, const QString &param, const QString &value)
{
    auto query = KLDBOpenSQLParams(sql, {{param, value}}, true, adc);
    return query->IsEmpty() ? 0 : query->Fields(0).AsInteger();
}

// Deletes one row by its key; failures raise.
void deleteByKey(TKLADConnection *adc, const QString &table, const QString &keyColumn, const QString &key)
{
    KLDBExecSQLParamsAdc(adc, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
}

// Walks the rows ordered by the pair and newest change first and deletes every
// row whose pair equals the last kept row's. Returns the number deleted.
int deleteDuplicatePairs(TKLADConnection *adc, const QString &sql, const QString &table, const QString &keyColumn,
                         const QString &firstColumn, const QString &secondColumn)
{
    auto query = KLDBOpenSQL(sql, true, adc);
    int deleted = 0;
    QString keptKey, keptFirst, keptSecond;
    bool haveKept = false;
    for (query->First(); !query->Eof(); query->Next()) {
        const QString key = query->FieldByName(keyColumn).AsString();
        const QString first = query->FieldByName(firstColumn).AsString();
        const QString second = query->FieldByName(secondColumn).AsString();
        if (haveKept && first == keptFirst && second == keptSecond && key != keptKey) {
            deleteByKey(adc, table, keyColumn, key);
            ++deleted;
            continue;
        }
        keptKey = key;
        keptFirst = first;
        keptSecond = second;
        haveKept = true;
    }
    return deleted;
}

} // namespace

int KLDBCreateDefaultNotecategories(TKLADConnection *adc, bool noneRowOnly)
{
    return insertColorRows(adc,
                           QStringLiteral("INSERT INTO notecategory (notecategory_nr,categoryname,lastchange,color) "
                                          "values(?,?, :utcnow,?)"),
                           KLDBDefaultNotecategoryRows(), noneRowOnly);
}

int KLDBCreateDefaultActivities(TKLADConnection *adc, bool noneRowOnly)
{
    const QString sql = QStringLiteral("INSERT INTO activities (activity_nr,activityname,Shortcut,lastchange,color) "
                                       "values(?,?,?, :utcnow, ?)");
    QList<QVariantList> values;
    for (const TKLDefaultActivityRow &row : KLDBDefaultActivityRows()) {
        if (noneRowOnly && row.key != none())
            break;
        values.push_back({row.key, text(row.name), text(row.shortcut), row.color});
    }
    return KLDBExecSQLRowsQuietly(sql, values, adc);
}

int KLDBCreateDefaultApploggroups(TKLADConnection *adc, bool noneRowOnly)
{
    return insertColorRows(
        adc, QStringLiteral("INSERT INTO apploggroups (apploggroup_nr,groupname,lastchange,color) values(?,?, :utcnow, ?)"),
        KLDBDefaultApploggroupRows(), noneRowOnly);
}

int KLDBCreateDefaultApplogapps(TKLADConnection *adc, bool noneRowOnly)
{
    return insertColorRows(
        adc,
        QStringLiteral("INSERT INTO applogapps (applogapp_nr,applicationname,lastchange,color) values(?,?, :utcnow, ?)"),
        KLDBDefaultApplogappRows(), noneRowOnly);
}

int KLDBCreateDefaultProjectstates(TKLADConnection *adc, bool noneRowOnly)
{
    // The list has no none row.
    if (noneRowOnly)
        return 0;
    return writeStateRows(adc, QStringLiteral("projectstates"), QStringLiteral("projectstate"),
                          KLDBDefaultProjectstateRows());
}

int KLDBCreateDefaultTaskstates(TKLADConnection *adc, bool noneRowOnly)
{
    if (noneRowOnly)
        return 0;
    return writeStateRows(adc, QStringLiteral("taskstates"), QStringLiteral("taskstate"), KLDBDefaultTaskstateRows());
}

int KLDBCreateDefaultItemcategories(TKLADConnection *adc, bool noneRowOnly)
{
    return insertColorRows(adc,
                           QStringLiteral("INSERT INTO itemcategory (itemcategory_nr,itemcategoryname,date_created,"
                                          "lastchange,color) values(?,?,:now, :utcnow,?)"),
                           KLDBDefaultItemcategoryRows(), noneRowOnly);
}

bool KLDBCreateDefaultTodocategories(TKLADConnection *adc, bool noneRowOnly)
{
    // Column order of the statement: key, name, colour as bound values.
    const QString sql = QStringLiteral("INSERT INTO todocategory (todocategory_nr,active,lastchange,categoryname,color) "
                                       "VALUES(?,1,:utcnow,?,?) ");
    insertColorRows(adc, sql, KLDBDefaultTodocategoryRows(), noneRowOnly);
    return true;
}

int KLDBCreateDefaultItemunits(TKLADConnection *adc, bool noneRowOnly)
{
    const QString sql = QStringLiteral("INSERT INTO itemunits (itemunit_nr,itemunitname,shortcut,active,lastchange) "
                                       "values(?,?,?,1, :utcnow)");
    QList<QVariantList> values;
    for (const TKLDefaultUnitRow &row : KLDBDefaultItemunitRows()) {
        if (noneRowOnly && row.key != none())
            break;
        values.push_back({row.key, text(row.name), text(row.shortcut)});
    }
    return KLDBExecSQLRowsQuietly(sql, values, adc);
}

int KLDBCreateDefaultCatalogitems(TKLADConnection *adc, bool noneRowOnly, bool stopAfterDayRate)
{
    // Each item is written unless it is there: by its key, or by its name where
    // it gets a new key. Its number counts the items before it that are there
    // (the none item included), whether this run wrote them or an earlier one
    // that stopped half-way, so the items are numbered 1 to 9 either way.
    const auto there = [&](const QString &column, const QString &value) {
        try {
            auto q = KLDBOpenSQLParams(
                QStringLiteral("select count(*) from catalogitems where %1 = :catalogitemkey").arg(column),
                {{QStringLiteral("catalogitemkey"), value}}, false, adc);
            return !q->IsEmpty() && q->Fields(0).AsInteger() > 0;
        } catch (const EDBEngineError &) {
            return false;   // no table: the inserts fail quietly
        }
    };
    int written = 0;
    bool noneThere = there(QStringLiteral("catalogitem_nr"), none());
    if (!noneThere && insertRow(adc,
                                QStringLiteral("INSERT INTO catalogitems (catalogitem_nr,lastchange,storniert) "
                                               "VALUES(?,:utcnow,:utcnow) "),
                                {none()})) {
        noneThere = true;
        ++written;
    }
    int before = noneThere ? 1 : 0;
    if (noneRowOnly)
        return written;
    const QString sql =
        QStringLiteral("INSERT INTO catalogitems (catalogitem_nr,itemname,itemnumber,comment,vatpercentage,itemunit_nr,"
                       "itemcategory_nr,accountable,active,price_payable,price_accountable,quantity,lastchange) "
                       "values(?,?, ?,?,-1,?,?,1,1,0,0,1, :utcnow)");
    for (const TKLDefaultCatalogItemRow &row : KLDBDefaultCatalogitemRows()) {
        const bool fixedKey = !row.key.isEmpty();
        if (fixedKey ? there(QStringLiteral("catalogitem_nr"), row.key) : there(QStringLiteral("itemname"), row.name)) {
            ++before;
        } else if (insertRow(adc, sql,
                             {fixedKey ? row.key : NewGuidString(), row.name, before, QStringLiteral(""),
                              row.itemunitKey, row.itemcategoryKey})) {
            ++before;
            ++written;
        }
        if (stopAfterDayRate && row.name == u"Tagessatz")
            break;
    }
    return written;
}

bool KLDBCreateDefaultDocumentfolders(TKLADConnection *adc, bool noneRowOnly)
{
    const QString sql = QStringLiteral("INSERT INTO documentfolders (documentfolder_nr,foldername,lastchange) "
                                       "values(?,?,:utcnow)");
    QList<QVariantList> values;
    for (const TKLDefaultNameRow &row : KLDBDefaultDocumentfolderRows()) {
        if (noneRowOnly && row.key != none())
            break;
        values.push_back({row.key, text(row.name)});
    }
    return KLDBExecSQLRowsQuietly(sql, values, adc) == values.size();
}

bool KLDBCreateDefaultProjecttypes(TKLADConnection *adc)
{
    const QString sql = QStringLiteral("INSERT INTO projecttypes (projecttype_nr,typename,icon) values(?,?,?)");
    QList<QVariantList> values;
    for (const TKLDefaultProjecttypeRow &row : KLDBDefaultProjecttypeRows())
        values.push_back({row.key, text(row.name), row.icon});
    KLDBExecSQLRowsQuietly(sql, values, adc);
    KLDBExecSQLAdc(adc, QStringLiteral("update projecttypes set lastchange = :utcnow where lastchange is null"), true);
    return true;
}

bool KLDBCreateDefaultReportgroups(TKLADConnection *adc)
{
    const QString sql = QStringLiteral("INSERT INTO reportgroups (ReportGroup_nr,groupname) values(?,?)");
    QList<QVariantList> values;
    for (const TKLDefaultNameRow &row : KLDBDefaultReportgroupRows())
        values.push_back({row.key, text(row.name)});
    KLDBExecSQLRowsQuietly(sql, values, adc);
    return KLDBExecSQLAdc(adc, QStringLiteral("update reportgroups set lastchange = :utcnow where lastchange is null"),
                          true);
}

bool KLDBAssignMainWorkgroups(TKLADConnection *adc)
{
    auto users = KLDBOpenSQL(QStringLiteral("select user_nr from users where storniert is null and "
                                            "(mainworkgroup_nr is null or mainworkgroup_nr = '%1') ")
                                 .arg(none()),
                             true, adc);
    for (users->First(); !users->Eof(); users->Next()) {
        const QString userNr = users->Fields(0).AsString();
        const QString workgroupNr =
            KLDBOpenSQLValueAdc(adc,
                                QStringLiteral("select workgroup_nr from workgroupusers where storniert is null and "
                                               "user_nr = '%1'")
                                    .arg(userNr),
                                TVariant(QString()))
                .toString();
        if (workgroupNr.isEmpty())
            continue;
        KLDBExecSQLValues(QStringLiteral("UPDATE users set mainworkgroup_nr = ?,lastchange = :utcnow where user_nr = ? "),
                          {workgroupNr, userNr}, false, nullptr, adc);
    }

    auto groups = KLDBOpenSQL(QStringLiteral("select wg.workgroup_nr from workgroups wg where wg.storniert is null "),
                              true, adc);
    for (groups->First(); !groups->Eof(); groups->Next()) {
        const QString workgroupNr = groups->Fields(0).AsString();
        if (countRows(adc,
                      QStringLiteral("select count(*) from workgroupprojects where storniert is null and "
                                     "workgroup_nr = :wgnr"),
                      QStringLiteral("wgnr"), workgroupNr) > 0)
            continue;
        auto members = KLDBOpenSQL(QStringLiteral("select wgu.user_nr from workgroupusers wgu where wgu.storniert is "
                                                  "null and wgu.workgroup_nr = '%1' ")
                                       .arg(workgroupNr),
                                   true, adc);
        for (members->First(); !members->Eof(); members->Next()) {
            const QString userNr = members->Fields(0).AsString();
            auto projects = KLDBOpenSQL(
                QStringLiteral("select up.project_nr from userprojects up, projects p where p.project_nr = "
                               "up.project_nr and p.teamproject = 1 and up.user_nr = '%1' and p.storniert is null "
                               "and up.storniert is null")
                    .arg(userNr),
                true, adc);
            for (projects->First(); !projects->Eof(); projects->Next())
                KLPatchAssignProjectToWorkgroup(projects->Fields(0).AsString(), workgroupNr, adc);
        }
    }
    return true;
}

int KLDBRemoveDuplicateGroupRights(TKLADConnection *adc)
{
    WaitCursorScope wait;
    return deleteDuplicatePairs(adc,
                                QStringLiteral("SELECT usergroupright_nr,usergroup_nr,right_nr from usergrouprights "
                                               "order by usergroup_nr, right_nr, lastchange desc"),
                                QStringLiteral("usergrouprights"), QStringLiteral("usergroupright_nr"),
                                QStringLiteral("usergroup_nr"), QStringLiteral("right_nr"));
}

int KLDBCleanUserprojects(TKLADConnection *adc)
{
    WaitCursorScope wait;
    int deleted = 0;
    {
        auto rows = KLDBOpenSQL(QStringLiteral("SELECT userproject_nr,project_nr,user_nr from userprojects where "
                                               "user_nr = :emptyguid order by project_nr, user_nr, lastchange desc"),
                                true, adc);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (rows->FieldByName(QStringLiteral("user_nr")).AsString() != none())
                continue;
            deleteByKey(adc, QStringLiteral("userprojects"), QStringLiteral("userproject_nr"),
                        rows->FieldByName(QStringLiteral("userproject_nr")).AsString());
            ++deleted;
        }
    }
    const QString all = QStringLiteral("SELECT userproject_nr,project_nr,user_nr from userprojects order by "
                                       "project_nr, user_nr, lastchange desc");
    deleted += deleteDuplicatePairs(adc, all, QStringLiteral("userprojects"), QStringLiteral("userproject_nr"),
                                    QStringLiteral("project_nr"), QStringLiteral("user_nr"));
    auto rows = KLDBOpenSQL(all, true, adc);
    QSet<QString> knownUsers;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString userNr = rows->FieldByName(QStringLiteral("user_nr")).AsString();
        if (knownUsers.contains(userNr))
            continue;
        // A failed count raises rather than reading as "unknown user".
        if (countRows(adc, QStringLiteral("select count(*) from users where user_nr = :usernr"),
                      QStringLiteral("usernr"), userNr) > 0) {
            knownUsers.insert(userNr);
            continue;
        }
        deleteByKey(adc, QStringLiteral("userprojects"), QStringLiteral("userproject_nr"),
                    rows->FieldByName(QStringLiteral("userproject_nr")).AsString());
        ++deleted;
    }
    return deleted;
}

} // namespace kl
