/*
 * Reads the rows that the menus of the time-entry list offer from the database. Each reader builds
 * its statement, binds its values and hands a lambda to readMenuRows, which runs the query and
 * calls the lambda once per row. The lambda takes the columns by position, so the order of a
 * select list, the Fields indexes and the field order of the record must change together. Nothing
 * is kept between calls, so every call queries again.
 */
#include "timestampsmenureader.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "pricetables.h"
#include "sqlbuilders.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klTimesMenuLog, "kl.times.menu")

namespace {

// Runs the read and hands every row to the callback; a failure is logged and
// ends the list where it stands (a menu shows what it has).
template <typename Row>
void readMenuRows(const QString &sql, const TKLBoundValues &values, Row &&row)
{
    try {
        const auto q = KLDBOpenSQLForward(sql, values, false);
        // A null query object gives no rows and no warning. The callback sees the current record
        // only, so it has to take its values before Next() moves on.
        for (; q && !q->Eof(); q->Next())
            row(*q);
    } catch (const std::exception &e) {
        // Also catches a std::exception thrown by the callback. Rows appended before the failure
        // stay in the caller's vector.
        qCWarning(klTimesMenuLog) << "menu rows not read:" << e.what();
    }
}

} // namespace

std::vector<TKLMenuProjecttype> KLReadMenuProjecttypes()
{
    std::vector<TKLMenuProjecttype> rows;
    // Inside the subquery the bare projecttype_nr and storniert belong to projects; the pt prefix
    // is what ties it to the outer row. Without it the condition would hold for every type as soon
    // as one project matched.
    readMenuRows(QStringLiteral("select projecttype_nr, typename from projecttypes pt where storniert is null and "
                                "active <> 0 and (exists (select projecttype_nr from projects where "
                                "pt.projecttype_nr = projecttype_nr and storniert is null)) order by typename"),
                 {}, [&](TKLADQuery &q) { rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()}); });
    return rows;
}

std::vector<TKLMenuBookingArchive> KLReadMenuBookingArchives(const QString &workgroupNr,
                                                             TKLMenuBookingArchiveContent content)
{
    const QString count = content == TKLMenuBookingArchiveContent::ProjectItems ? QStringLiteral("projectitemcount")
                                                                                 : QStringLiteral("timestampcount");
    QString sql = QStringLiteral("select bookingarchive_nr, archivename, date_from, date_till from bookingarchives "
                                 "where storniert is null and %1 > 0 order by date_from desc")
                      .arg(count);
    TKLBoundValues values;
    // Without a usable key no condition is added and archives of all workgroups are listed. The
    // inner parentheses keep the or-parts together, so storniert and the count still apply to
    // each.
    if (KLIsGuidKeyText(workgroupNr)) {
        sql = KLDBAddWhereCondition(
            sql, QStringLiteral("(workgroup_nr = :wgkey or workgroup_nr is null or workgroup_nr = :emptyguid)"));
        values.append({QStringLiteral("wgkey"), workgroupNr});
    }
    std::vector<TKLMenuBookingArchive> rows;
    readMenuRows(sql, values, [&](TKLADQuery &q) {
        rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(),
                        q.Fields(3).AsDateTime()});
    });
    return rows;
}

std::vector<TKLMenuPricegroup> KLReadMenuPricegroups(const QString &pricetableIdNr, const QString &userNr)
{
    QString sql;
    // The builder writes the whole statement into sql; it runs without bound values.
    BuildPricegroupSQL(pricetableIdNr, userNr, sql);
    std::vector<TKLMenuPricegroup> rows;
    readMenuRows(sql, {}, [&](TKLADQuery &q) { rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()}); });
    return rows;
}

std::vector<TKLMenuActivity> KLReadMenuActivities(const QString &currentActivityNr)
{
    QString own;
    TKLBoundValues values;
    if (KLIsGuidKeyText(currentActivityNr)) {
        // Goes inside the parentheses: with a key the condition reads (active = 1 or activity_nr =
        // :actkey), so storniert still excludes the entry's own activity.
        own = QStringLiteral(" or activity_nr = :actkey");
        values.append({QStringLiteral("actkey"), currentActivityNr});
    }
    std::vector<TKLMenuActivity> rows;
    readMenuRows(QStringLiteral("select activity_nr, activityname, shortcut, active from activities where storniert "
                                "is null and (active = 1%1) order by activityname")
                     .arg(own),
                 values, [&](TKLADQuery &q) {
                     // Keeps the active state, so the menu can list the entry's inactive activity
                     // without letting it be chosen.
                     rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                     q.Fields(3).AsInteger() == 1});
                 });
    return rows;
}

std::vector<TKLMenuTextphrase> KLReadMenuTextphrases(const QString &userNr)
{
    std::vector<TKLMenuTextphrase> rows;
    readMenuRows(QStringLiteral("select textphrase_nr, shortcut, textphrase from textphrases where storniert is null "
                                "and (groupid is null or groupid = 0 or groupid = 3) and (creator_nr = :creator or "
                                "isglobal <> 0) order by {CONVERT(textphrase, CHAR)}"),
                 {{QStringLiteral("creator"), userNr}}, [&](TKLADQuery &q) {
                     rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()});
                 });
    return rows;
}

} // namespace kl
