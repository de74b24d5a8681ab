/*
 * Holds the rules and SQL pieces that the overtime lists have in common, free of any widget. A
 * list extends its statement condition by condition, and each condition brings its bound values
 * along, so text and parameters grow together. Visibility state and system settings are first
 * copied into plain structs, which keeps the decisions themselves free of global lookups. An
 * export is built in two halves, rows and options, and both must be given the same column table so
 * that their field names match.
 */
#include "wtovertimeshared.h"

#include "wtconfigshared.h"
#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "wtrights.h"
#include "wtworkflowrights.h"

#include <cmath>

namespace kl {

QString WTOvertimeHoursText(double hours)
{
    return FormatFixed(hours, 2);
}

QString WTOvertimeDateText(TDateTime day)
{
    return day.days() == 0 ? QStringLiteral(" ") : DateToStr(day);
}

QString TWTOvertimeDateTexts::Text(TDateTime day)
{
    // The whole day number is the key, so 45000.25 and 45000.75 share one entry, and the text is
    // made from the day without its time.
    const int number = int(std::floor(day.days()));
    auto it = m_texts.constFind(number);
    if (it == m_texts.constEnd())
        it = m_texts.insert(number, WTOvertimeDateText(TDateTime(number)));
    return *it;
}

QString WTOvertimeTrimmedName(const QString &name)
{
    return WTTrimmedUsername(name);
}

QString WTOvertimeFirstKey(const QString &keys)
{
    for (const QString &token : keys.split(u';', Qt::SkipEmptyParts)) {
        const QString key = token.trimmed();
        // Tokens that fail either test are passed over, so a bad entry at the front does not hide
        // a good one behind it. The key is returned without surrounding blanks.
        if (KLIsGuidKeyText(key) && IsGUIDSet(key))
            return key;
    }
    return QString();
}

void WTOvertimeAddCondition(TWTOvertimeSQL &out, const TKLSQLCondition &c)
{
    // Returning here also leaves the parameters alone, so no value is bound for a condition that
    // was not added.
    if (c.condition.isEmpty())
        return;
    out.sql = KLDBAddWhereCondition(out.sql, c.condition);
    out.params.append(c.params);
}

TKLSQLCondition WTOvertimeLikeAny(const QStringList &columns, const QString &prefix, const QString &text)
{
    TKLSQLCondition c;
    QStringList parts;
    const QString pattern = KLDBLikeContainsPattern(text);
    for (int i = 0; i < columns.size(); ++i) {
        // The numbering starts at 1: prefix "fname" with three columns gives fname1, fname2 and
        // fname3, all bound to the same pattern. Conditions that go into one statement need
        // different prefixes, or their parameter names would collide.
        const QString name = prefix + QString::number(i + 1);
        parts << KLDBLikeCondition(columns[i], name);
        c.params.append({name, pattern});
    }
    c.condition = parts.join(QStringLiteral(" or "));
    return c;
}

TKLSQLCondition WTOvertimeUsernameCondition(const QString &text)
{
    return WTOvertimeLikeAny({QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.nickname")},
                             QStringLiteral("fname"), text);
}

QString WTOvertimePersonName(const QString &given)
{
    return given.isEmpty() ? KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                               QStringLiteral("u.title"), QStringLiteral("u.nickname"), false)
                           : given;
}

TWTOvertimeEmployeeGroup WTOvertimeEmployeeGroup(const QString &username, const QString &user_nr,
                                                 bool anonymousDisplay, const QString &anonymous)
{
    TWTOvertimeEmployeeGroup g;
    const QString name = WTOvertimeTrimmedName(username);
    // The key comes from the name alone, so two employees with the same trimmed name share a
    // group. It stays the real name under anonymous display, which keeps groups apart although
    // their captions are equal.
    g.key = name.isEmpty() ? kWTOvertimeNoUser : name;
    // Tested before the anonymous display, so a row without an employee is still labelled as such
    // when names are hidden.
    if (!IsGUIDSet(user_nr))
        g.caption = kWTOvertimeNoUser;
    else if (anonymousDisplay)
        g.caption = anonymous;
    else
        g.caption = g.key;
    return g;
}

TKLUserVisibilityInput WTOvertimeVisibilityInput(const TWTOvertimeVisibility &v)
{
    TKLUserVisibilityInput in;
    // A tree whose mode was not set yet is read as if it showed all records; the rights are passed
    // on unchanged.
    in.mode = v.mode == klvmNotInitialized ? klvmAll : v.mode;
    in.signedIn = v.signedIn;
    in.rightAll = v.rightAll;
    in.rightWorkgroup = v.rightWorkgroup;
    in.rightWorkgroupLeaderUsers = v.rightLeader;
    in.rightSupervisor = v.rightSupervisor;
    in.workgroupLeaderUsersRight = QString::fromUtf16(kWTRightOvertimeVisibleLeader);
    in.workgroupModeActive = v.workgroupModeActive;
    in.workgroupMode = v.workgroupMode;
    in.mainWorkgroup_nr = v.mainWorkgroup_nr;
    in.filterWorkgroup_nr = v.filterWorkgroup_nr;
    in.worktimeUse = true;
    in.withInChargeOfProjectClause = false;
    in.today = v.today;
    return in;
}

bool WTOvertimeAccountingAllowed(const TWTOvertimeAccountingInput &in)
{
    if (!in.closingOn)
        return false;
    // The workflow flag picks the branch: with it on, the employee's own permission no longer
    // counts and only the month-closing right decides.
    return (in.userCanAccountOwnTimes && !in.approvalWorkflow) || (in.approvalWorkflow && in.rightMonthClose);
}

TWTOvertimeAccountingInput WTCurrentOvertimeAccountingInput()
{
    TWTOvertimeAccountingInput in;
    // Without a system configuration closingOn stays false, and accounting is then refused
    // whatever rights the user holds.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        in.closingOn = sys->WTMonthEndClosingMode != wtmecmOff;
        in.userCanAccountOwnTimes = sys->WTUserCanAccountOwnTimes;
        in.approvalWorkflow = sys->WTUseApprovementWorkflow;
    }
    in.rightMonthClose = WTHasRight(kWTRightMonthCloseTimes);
    return in;
}

// ---- the Excel export of both lists

std::unique_ptr<TKLExportRows> WTOvertimeExportRows(const std::vector<TWTOvertimeExportColumn> &columns,
                                                    const std::vector<QVariantList> &values)
{
    auto rows = std::make_unique<TKLExportRows>();
    for (const TWTOvertimeExportColumn &c : columns) {
        int type = QMetaType::QString;
        switch (c.type) {
        case klftDate: type = QMetaType::QDateTime; break;
        case klftFloat: type = QMetaType::Double; break;
        case klftBoolean: type = QMetaType::Bool; break;
        default: break;
        }
        // Fields are added in column order, so the values of each row must come in that same
        // order. Types without a case above are stored as text.
        rows->AddField(QString::fromLatin1(c.field), type);
    }
    for (const QVariantList &row : values)
        rows->AddRow(row);
    return rows;
}

void WTOvertimeExportOptions(TKLExportOptions &options, const QString &title, const QString &treeGuid,
                             const std::vector<TWTOvertimeExportColumn> &columns, const std::set<int> &shown,
                             bool withUsername, int usernameColumn)
{
    options.SettingsGUID = treeGuid;
    options.exporttitle = title;
    options.exportfilename = title;
    options.exportobject = kleoReporttotals;
    options.exporttype = kletExcel;
    for (const TWTOvertimeExportColumn &c : columns) {
        // The employee column is left out entirely here, whereas a column hidden in the list is
        // still added below, marked as not shown.
        if (c.listColumn == usernameColumn && !withUsername)
            continue;
        options.AddColumn(QString::fromLatin1(c.field), QString::fromUtf16(c.caption), shown.count(c.listColumn) > 0,
                          c.sum, c.width, c.type);
    }
}

QVariant WTOvertimeExportDate(TDateTime day)
{
    // Day numbers below 0 give NULL as well, not only 0.
    return DayNumberOf(day) > 0 ? QVariant(day.toQDateTime()) : QVariant();
}

} // namespace kl
