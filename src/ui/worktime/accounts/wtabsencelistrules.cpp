/*
 * Turns the absence list's filter, records and rights into values a widget can show or run,
 * without touching a widget. For a read, the period gives the two dates of the filter, and the
 * filter becomes one SELECT with its bound parameters. The records that come back get their cell
 * texts, group keys and order from the row functions, which take all they need as arguments. For a
 * print, the same records become a row set, then a list report, then the engine's report. The
 * employment index keeps state between calls: it points into the process-wide employments, so
 * Build must run before HasEmployment and again whenever those change.
 */
#include "wtabsencelistrules.h"

#include "wtlistcommandrules.h"

#include "wtabsencerules.h"
#include "wtlistreport.h"
#include "wtliststatement.h"

#include "datefunc.h"
#include "dbbuiltin.h"
#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_formatsettings.h"
#include "kl_listreport.h"
#include "kl_reportengine.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "klfuncs_log.h"
#include "sqlbuilders.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtemployments.h"
#include "wtrights.h"

#include <QDateTime>

#include <algorithm>

namespace kl {

// ---- period

void WTAbsenceListPeriod(TqvKLTreeAbsencesListViewMode mode, int year, int month, int week, TDateTime &from,
                         TDateTime &till)
{
    switch (mode) {
    case klablvmWeek: {
        // Brings the week into the year's real range, because the number of ISO weeks differs:
        // week 53 of 2025 becomes 52 (22.12. to 28.12.2025), week 0 becomes 1. An ISO week may
        // cross the turn of the year, so week 1 of 2026 starts on 29.12.2025.
        const int w = std::clamp(week, 1, IsoWeeksInYear(year));
        from = DateFromIsoWeek(year, w, 1);
        till = DateFromIsoWeek(year, w, 7);
        break;
    }
    case klablvmMonth: {
        const int m = std::clamp(month, 1, 12);
        // The last day depends on the year as well: February ends on the 29th in 2024 and on the
        // 28th in 2025. Both ends are dates without a time, so a reader of the range has to count
        // the whole last day.
        from = EncodeDate(year, m, 1);
        till = EncodeDate(year, m, DaysInAMonth(year, m));
        break;
    }
    case klablvmYear:
        from = EncodeDate(year, 1, 1);
        till = EncodeDate(year, 12, 31);
        break;
    }
}

// ---- SQL

bool WTAbsenceMasterSet(const QString &masterUser_nr)
{
    return KLIsGuidKeyText(masterUser_nr.section(u';', 0, 0).trimmed());
}

// The group field is passed first so that the rows of one group arrive together; klgbalUser with
// walhAbsencename passes "ad.user_nr" and then "ad.absencetype_nr". The type is ordered by its key
// here, not by its name; the order by name is that of WTAbsenceCompare. The half-day column has no
// field of its own and falls back to the day.
QString WTAbsenceListSortOrder(TqvWTTreeAbsencesListGroupBy groupBy, int sortColumn, Qt::SortOrder order)
{
    QString group;
    if (groupBy == klgbalUser)
        group = QStringLiteral("ad.user_nr");
    else if (groupBy == klgbalAbsencetype)
        group = QStringLiteral("ad.absencetype_nr");
    QString column;
    switch (sortColumn) {
    case walhAbsencename: column = QStringLiteral("ad.absencetype_nr"); break;
    case walhUsername: column = QStringLiteral("u.lastname, u.firstname, ad.user_nr"); break;
    default: column = QStringLiteral("ad.itemdate"); break;
    }
    return KLJoinSortOrder(group, column, order);
}

TWTAbsenceListSQL WTAbsenceListSQL(const TWTAbsenceListFilter &f, const TKLUserVisibilityInput &visibility,
                                   const QString &absenceday_nr)
{
    TWTListStatement st;
    // The text already ends inside a where clause, so the conditions below can be appended one by
    // one. The joins are inner: a day whose employee or type row is missing does not come back.
    st.sql = QStringLiteral("select ad.absenceday_nr, ad.user_nr, ad.itemdate, ad.absenceblock_nr, "
                            "ad.absencetype_nr, abt.category as absencetypecategory, ad.hours, ") +
             KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                               QStringLiteral("u.nickname"), false) +
             QStringLiteral(" as username from absencedays ad, users u, absencetypes abt where ad.storniert is "
                            "null and u.user_nr = ad.user_nr and u.active = 1 and ad.absencetype_nr = "
                            "abt.absencetype_nr");
    st.nameContains(f.username, QStringLiteral("aname"));
    st.dayRange(QStringLiteral("ad.itemdate"), f.dateFrom, f.dateTill, QStringLiteral("adate"));
    // An empty filter and the empty GUID both mean all types; without this test the empty GUID
    // would be handed on as a type to look for.
    if (!f.absencetype_nr.isEmpty() && !IsGUIDEmpty(f.absencetype_nr))
        st.where(KLKeyListCondition(QStringLiteral("ad.absencetype_nr"), f.absencetype_nr, QStringLiteral("atype")));
    if (f.category > 0) {
        st.where(QStringLiteral("abt.category = :acategory"));
        st.params.append({QStringLiteral("acategory"), f.category});
    }
    TWTAbsenceListSQL out;
    // Building goes on even when this is false, so the caller still gets a complete statement with
    // its parameters.
    out.runs = st.masterUsers(QStringLiteral("ad.user_nr"), f.masterUser_nr, f.emptyWhenNoUserFilter, f.singleUser,
                              QStringLiteral("amaster"));
    // Works on a copy because the alias must be the one this statement gives to the users table.
    // If "users u" is renamed above, change it here and in the sort order too.
    TKLUserVisibilityInput vis = visibility;
    vis.userAlias = QStringLiteral("u");
    vis.worktimeUse = true;
    st.where(KLUserVisibilityCondition(vis));
    // The other conditions stay in force for a single day. A day that was edited out of the period
    // or type filter therefore returns no row, which is how the list learns to remove it.
    st.oneKey(QStringLiteral("ad.absenceday_nr"), absenceday_nr, QStringLiteral("aday"));
    // The order is set last, since conditions added after an order by would break the statement.
    out.sql = KLDBSetOrderBy(st.sql, WTAbsenceListSortOrder(f.groupBy, f.sortColumn, f.sortOrder));
    out.params = st.params;
    return out;
}

// ---- rows

QString WTAbsenceDateText(TDateTime itemdate)
{
    return FormatDateTime(QStringLiteral("ddd"), itemdate) + QStringLiteral(". ") + DateToStr(itemdate);
}

QString WTAbsenceHalfDayText(const TAbsenceRec &rec)
{
    // Either mark is enough: a full-day absence on a half-day holiday also shows "J".
    return rec.isabsencehalfday || rec.isholidayhalfday ? QStringLiteral("J") : QStringLiteral("N");
}

// The position in the list is the header column (walhDate, walhAbsencename, walhUsername,
// walhHalfDay), so a new column has to be added at the same place in both.
QStringList WTAbsenceCells(const TAbsenceRec &rec, const QString &dateText)
{
    return {dateText, rec.absencetext, rec.username, WTAbsenceHalfDayText(rec)};
}

// Formats the day anew on each call; a caller with many rows of the same day can make the text
// once and use the other overload.
QStringList WTAbsenceCells(const TAbsenceRec &rec)
{
    return WTAbsenceCells(rec, WTAbsenceDateText(rec.itemdate));
}

QString WTAbsenceUserGroupKey(const QString &username)
{
    const QString key = WTTrimmedUsername(username);
    return key.isEmpty() ? QString::fromUtf16(kWTAbsenceNoUserGroup) : key;
}

// The test for no employee comes before the anonymous name, so rows without an employee keep their
// own caption even when names are hidden. With names shown, the caption equals the group key.
QString WTAbsenceUserGroupCaption(const QString &user_nr, const QString &username, bool anonymize)
{
    if (IsGUIDEmpty(user_nr))
        return QString::fromUtf16(kWTAbsenceNoUserGroup);
    if (anonymize)
        return KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"));
    return WTAbsenceUserGroupKey(username);
}

QString WTAbsenceGroupByText(TqvWTTreeAbsencesListGroupBy groupBy)
{
    // There is no default branch, so the compiler can warn when a new grouping is not handled
    // here.
    switch (groupBy) {
    case klgbalUser: return QStringLiteral("Mitarbeiter");
    case klgbalAbsencetype: return QStringLiteral("Abwesenheitsart");
    case klgbalNone: break;
    }
    return QString();
}

int WTAbsenceCompare(const TAbsenceRec &a, const TAbsenceRec &b, int column)
{
    switch (column) {
    case walhDate: {
        // Compares whole days, so a time of day in itemdate does not matter. The 64-bit difference
        // is reduced to its sign instead of being cut to int: 02.03. against 05.03. gives -3 and
        // returns -1.
        const qint64 d = DayNumberOf(a.itemdate) - DayNumberOf(b.itemdate);
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    case walhAbsencename: return CompareTextLocale(a.absencetext, b.absencetext);
    case walhUsername: return CompareTextLocale(a.username, b.username);
    default: return 0;
    }
}

QString WTAbsenceDeleteQuestion(int count, TDateTime itemdate, const QString &absencetext)
{
    // The day and the text are used only for a single row; with a count above 1 the caller's
    // values for them are ignored.
    if (count > 1)
        return QStringLiteral("Wollen Sie die %1 Abwesenheiten wirklich löschen?").arg(count);
    return QStringLiteral("Wollen Sie die Abwesenheit\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
        .arg(DateToStr(itemdate) + u' ' + absencetext.left(80));
}

// The index holds plain pointers and owns nothing: the employments must outlive it, or Build must
// run again. The remembered employee is reset too, because m_lastEmployments points into the map
// that is cleared here.
void TWTEmploymentIndex::Build()
{
    m_byUser.clear();
    m_lastUser.clear();
    m_lastEmployments = nullptr;
    if (!gEmployments)
        return;
    for (const auto &e : gEmployments->employments)
        m_byUser[e->user_nr.toUpper()].push_back(e.get());
}

bool TWTEmploymentIndex::HasEmployment(const QString &user_nr, TDateTime day) const
{
    // Stands for an employee without employments, so that this answer is remembered as well and
    // not looked up again for each of his rows.
    static const std::vector<const TWTEmployment *> none;
    // The null test is needed besides the key comparison: after Build the remembered key is empty
    // and would match an empty user_nr, with no list behind it. The method is const but writes the
    // remembered employee, so one index must not be asked from several threads at once.
    if (!m_lastEmployments || user_nr != m_lastUser) {
        const auto it = m_byUser.constFind(user_nr.toUpper());
        m_lastUser = user_nr;
        m_lastEmployments = it == m_byUser.constEnd() ? &none : &*it;
    }
    return std::any_of(m_lastEmployments->begin(), m_lastEmployments->end(),
                       [day](const TWTEmployment *e) { return e->IsValidAt(day); });
}

// ---- command rules

bool WTAbsenceListCheckEnabled(const TWTAbsenceListCommandState &s, int command)
{
    // A disabled tree blocks every command, including those the default branch below would allow.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcalNew:
        return WTListNewEnabled(s, s.masterOrWithoutMaster);
    case pmcalEdit:
        // Besides the key and the right, the focused day needs a block, because the dialog is
        // opened on the block and not on the day.
        return WTListEditEnabled(s, s.hasKey, s.rightEdit) && s.focusedBlockSet;
    case pmcalDelete:
        return WTListDeleteEnabled(s, s.hasKey);
    case pmcalPrint:
        return WTListPrintEnabled(s, s.hasNodes);
    case pmcalExportToExcel:
        return s.rightView && s.entries > 0 && s.rightExport;
    case pmcalExpandAll:
        return WTListExpandAllEnabled(s);
    case pmcalCollapseAll:
        return WTListCollapseAllEnabled(s);
    default:
        return true;
    }
}

// Visibility is decided apart from CheckEnabled, so a caller has to ask both: export can be
// visible and still be disabled because there are no entries. A button the host has hidden stays
// hidden whatever the rights say.
bool WTAbsenceListCheckVisible(const TWTAbsenceListCommandState &s, int command)
{
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcalNew:
        return WTListNewVisible(s);
    case pmcalEdit:
        return WTListEditVisible(s, s.rightEdit);
    case pmcalDelete:
        return WTListDeleteVisible(s);
    case pmcalPrint:
        return WTListPrintVisible(s);
    case pmcalRefresh:
        return s.showButtonRefresh;
    case pmcalExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcalExpandAll:
    case pmcalCollapseAll:
        // An ungrouped list has only flat rows, so there is nothing to expand or collapse.
        return s.rootsHaveChildren;
    case pmcalFilterDateOpenPopupmenu:
        return s.showDateFilter;
    case pmcalGroupByOpenPopupmenu:
        return s.showGroupBy;
    default:
        return true;
    }
}

// Rights and options decide what is offered, not the focus or the number of rows. A read-only list
// with the view right, print not disabled, grouping shown and no date filter offers 3 + 1 + 3 = 7
// commands.
std::vector<std::pair<int, bool>> WTAbsenceListOfferedCommands(const TWTAbsenceListCommandState &s)
{
    std::vector<std::pair<int, bool>> offered{
        {pmcalRefresh, true}, {pmcalOptionsOpenPopupMenu, true}, {pmcalOptionsToggleVacationOnly, true}};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            offered.push_back({pmcalNew, true});
        if (s.rightEdit && !s.disabledEdit)
            offered.push_back({pmcalEdit, false});
        if (s.rightDelete && !s.disabledDelete)
            offered.push_back({pmcalDelete, true});
    }
    if (s.rightView && !s.disabledPrint)
        offered.push_back({pmcalPrint, true});
    if (s.showGroupBy)
        for (int c : {int(pmcalExpandAll), int(pmcalCollapseAll), int(pmcalGroupByOpenPopupmenu)})
            offered.push_back({c, true});
    if (s.showDateFilter)
        offered.push_back({pmcalFilterDateOpenPopupmenu, true});
    return offered;
}

// ---- delete

bool WTDeleteAbsenceDays(const QStringList &absenceday_nrs, const std::function<void(const QString &key)> &deleted)
{
    // Overwritten for each key, so it does not tell whether all went well: a failure followed by a
    // success returns true, the reverse false. To know which days are gone, use `deleted`.
    bool result = false;
    for (const QString &key : absenceday_nrs) {
        // The right may have gone since the list offered the command.
        if (!WTHasRight(kWTRightDeleteAbsence)) {
            WriteLog(QStringLiteral("Abwesenheit %1 nicht gelöscht: keine Berechtigung").arg(key));
            result = false;
            continue;
        }
        result = DeleteAbsenceDay(key);
        // Called right after each deletion, so the caller's rows stay in step even when a later
        // key fails.
        if (result && deleted)
            deleted(key);
    }
    return result;
}

// ---- print

QString WTAbsenceListTitle(const QString &filterAbsencetype_Nr)
{
    // Compares the whole text: the vacation types in another order, or with one more type, give
    // the general title.
    return filterAbsencetype_Nr == WTVacationTypeFilter() ? QStringLiteral("Urlaubsliste")
                                                          : QStringLiteral("Abwesenheiten");
}

namespace {

struct TPrintField {
    const char16_t *name;
    QMetaType::Type type;
};
// The order is a contract with AddRow in WTAbsencePrintRows, which passes its values by position.
// The report expressions name "itemdate", "absencetext" and "username", so renaming one of these
// means changing WTAbsenceListReport too.
const TPrintField kPrintFields[] = {
    {u"absenceday_Nr", QMetaType::QString},   {u"itemdate", QMetaType::QDateTime},
    {u"absenceblock_nr", QMetaType::QString}, {u"absencetype_nr", QMetaType::QString},
    {u"absencetext", QMetaType::QString},     {u"isabsencehalfday", QMetaType::Int},
    {u"username", QMetaType::QString},        {u"user_nr", QMetaType::QString},
};

} // namespace

QStringList WTAbsencePrintFieldNames()
{
    QStringList names;
    for (const TPrintField &f : kPrintFields)
        names << QString::fromUtf16(f.name);
    return names;
}

std::unique_ptr<TKLExportRows> WTAbsencePrintRows(const std::vector<TAbsenceRec> &rows, bool byItemdate,
                                                  const QString &masterusername)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const TPrintField &f : kPrintFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    // The time is cut from the day, and the half-day mark goes out as 1 or 0 to fit its Int field.
    for (const TAbsenceRec &r : rows)
        set->AddRow({r.Absenceday_Nr, DateOf(r.itemdate).toQDateTime(), r.absenceblock_nr, r.absencetype_nr,
                     r.absencetext, r.isabsencehalfday ? 1 : 0, r.username.isEmpty() ? masterusername : r.username,
                     r.user_nr});
    // Without this index the rows keep the order given, which a grouped print relies on to keep
    // each group together.
    if (byItemdate)
        set->SetActiveIndex(QStringLiteral("itemdate"));
    return set;
}

TKLTreeListReport WTAbsenceListReport(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows,
                                      const TWTAbsenceReportParams &params)
{
    TKLTreeListReport list = WTListReportBase(choice, std::move(rows));
    switch (params.groupBy) {
    case klgbalUser: {
        const TWTReportGroup group = WTReportGroup(TWTReportGrouping::User, params.anonymize);
        list.groupCondition = group.condition;
        list.groupCaption = group.caption;
        break;
    }
    case klgbalAbsencetype:
        // The condition is the bare expression, while the caption is text and needs the square
        // brackets around it. Grouping goes by the type's name, not its key.
        list.groupCondition = QStringLiteral("<sqlquery.\"absencetext\">");
        list.groupCaption = QStringLiteral("[<sqlquery.\"absencetext\">]");
        break;
    case klgbalNone:
        break;
    }
    // A break in the switch leads to the append below, a continue leaves the column out. Date,
    // type and employee take 2.5 + 5.5 + 3.0 = 11.0 cm; with a master employee set, the name is
    // dropped and 8.0 cm remain. The half-day column is not printed.
    for (const TWTAbsenceReportColumn &c : params.columns) {
        TKLTreeReportColumn column;
        column.caption = c.caption;
        switch (c.column) {
        case walhDate:
            column.widthCm = 2.5;
            column.expression = QStringLiteral("[sqlquery.\"itemdate\"]");
            column.displayFormat = FormatSettings().ShortDateFormat;
            column.name = QStringLiteral("memDate");
            break;
        case walhAbsencename:
            column.widthCm = 5.5;
            column.expression = QStringLiteral("[sqlquery.\"absencetext\"]");
            column.name = QStringLiteral("memAbsencetext");
            break;
        case walhUsername:
            if (params.masterUsers)
                continue;
            column.widthCm = 3.0;
            column.expression = QStringLiteral("[sqlquery.\"username\"]");
            column.name = QStringLiteral("memUsername");
            break;
        default:
            continue;
        }
        list.columns.append(column);
    }
    return list;
}

bool WTAbsenceBuildReport(report::TKLReportEngine &engine, const TWTListPrintChoice &choice,
                          std::shared_ptr<const TKLExportRows> rows, const TWTAbsenceReportParams &params,
                          QString *error)
{
    return KLBuildTreeListReport(engine, WTAbsenceListReport(choice, std::move(rows), params), error);
}

} // namespace kl
