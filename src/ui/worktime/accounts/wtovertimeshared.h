#pragma once
// What the overtime-account list, the booking list and their two dialogs
// share without a window: the rights, the hour texts, key lists, the
// employee group of a row, the record visibility of a list, the conditions of
// their SELECTs, and whether open month totals may be accounted from here.

#include "kl_exportoptions.h"
#include "uservisibility.h"

#include "kl_datetime.h"

#include "klincludes.h"
#include "wtincludes.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <set>
#include <vector>

namespace kl {


// Rights of the overtime accounts ("Überstundenkonto").
inline constexpr const char16_t *kWTRightCreateOvertimeaccount = u"{C3EF9CB0-0838-498E-B7AE-18BE08ED6551}";
inline constexpr const char16_t *kWTRightEditOvertimeaccount = u"{FE625265-CAE6-4D43-8210-4ADF2717214B}";
inline constexpr const char16_t *kWTRightDeleteOvertimeaccount = u"{6C8CAC44-83CA-4130-BEBA-AF003600F454}";
inline constexpr const char16_t *kWTRightViewOvertimeaccount = u"{549021CA-C7BF-42BB-A879-5313CB3CCC0F}";
// Rights of the bookings ("Überstundeneintrag"); the create right is also
// the right to book hours onto an account from the account list.
inline constexpr const char16_t *kWTRightCreateOvertime = u"{580C580C-E0DA-431C-91DC-8D45D2174236}";
inline constexpr const char16_t *kWTRightEditOvertime = u"{92A2A411-44A5-45C4-96B4-EBFEAA4DCA1D}";
inline constexpr const char16_t *kWTRightDeleteOvertime = u"{FC9ADBDF-83D1-4D1F-AAD7-90EE8E464C34}";
inline constexpr const char16_t *kWTRightViewOvertime = u"{44E3EF10-9BB9-48B5-A217-EA47D814AC9F}";
// The record-visibility rights of both lists.
inline constexpr const char16_t *kWTRightOvertimeVisibleAll = u"{BF904261-B17A-4050-B951-36F2796E9FB0}";
inline constexpr const char16_t *kWTRightOvertimeVisibleWorkgroup = u"{F470C780-2E7D-4844-86C2-D3D428AD3BC7}";
inline constexpr const char16_t *kWTRightOvertimeVisibleLeader = u"{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}";
inline constexpr const char16_t *kWTRightOvertimeVisibleSupervisor = u"{476488FA-F0E7-437F-A7BC-ED8922ED70BA}";

inline const QString kWTOvertimeNoUser = QStringLiteral("< ohne Mitarbeiter >");

// Hours with two decimals by the regional settings ("4,00", "-0,50").
QString WTOvertimeHoursText(double hours);
// A day as the short date, a single blank for 0.
QString WTOvertimeDateText(TDateTime day);
// The short dates of a read, each day formatted once: a list of thousands of
// monthly bookings shows the same few hundred days again and again.
class TWTOvertimeDateTexts {
public:
    // As WTOvertimeDateText.
    QString Text(TDateTime day);

private:
    QHash<int, QString> m_texts;
};

// A name without leading blanks and dots (sorted "..Meier" stays "Meier").
QString WTOvertimeTrimmedName(const QString &name);
// The first token of a ";" key list that passes the GUID test and is set;
// empty when none does.
QString WTOvertimeFirstKey(const QString &keys);

// A statement with the values of its ":name" parameters.
struct TWTOvertimeSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// The condition added to the statement's WHERE with its values; nothing for an empty one.
void WTOvertimeAddCondition(TWTOvertimeSQL &out, const TKLSQLCondition &c);
// "c1 like :<prefix>1 or c2 like :<prefix>2 ...": the text searched case-blind
// in any of the columns, bound once per column ("%" and "_" literal).
TKLSQLCondition WTOvertimeLikeAny(const QStringList &columns, const QString &prefix, const QString &text);
// The name filter of both lists: first name, last name or nickname.
TKLSQLCondition WTOvertimeUsernameCondition(const QString &text);
// The server's display name over u.firstname, u.lastname, u.title and
// u.nickname, unless `given` already holds one.
QString WTOvertimePersonName(const QString &given);

// The employee group a row belongs to when a list is grouped by employee:
// the key is the trimmed name ("< ohne Mitarbeiter >" when it is empty); the
// caption is that name, or `anonymous` when the anonymous display is on, or
// "< ohne Mitarbeiter >" for the none key as employee.
struct TWTOvertimeEmployeeGroup {
    QString key;
    QString caption;
    bool operator==(const TWTOvertimeEmployeeGroup &) const = default;
};
TWTOvertimeEmployeeGroup WTOvertimeEmployeeGroup(const QString &username, const QString &user_nr,
                                                 bool anonymousDisplay, const QString &anonymous);

// The record visibility of a list over the users table "u": its mode, the
// four visibility rights the current user holds, the workgroup mode and the
// workgroup filter, as work-time lists see employees (a workgroup leader sees
// the members of his main workgroups).
struct TWTOvertimeVisibility {
    TqvKLVisibilityMode mode = klvmAll;
    bool signedIn = true;
    bool rightAll = false, rightWorkgroup = false, rightLeader = false, rightSupervisor = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString mainWorkgroup_nr;
    QString filterWorkgroup_nr;
    QDate today;
};
TKLUserVisibilityInput WTOvertimeVisibilityInput(const TWTOvertimeVisibility &v);

// What the command rules of both lists read of the tree itself.
struct TWTOvertimeTreeState {
    int nodeCount = 0;            // every node
    int rowCount = 0;             // the account or booking rows
    bool rootHasChildren = false;
    bool anyExpanded = false;
    bool singleUser = false;
};

// ---- the Excel export of both lists

class TKLExportRows;

// One column of an export: the field of its rows, its caption, type and
// width, whether the footer sums it, and the list column it stands for (it
// is exported while that column shows).
struct TWTOvertimeExportColumn {
    const char *field;
    const char16_t *caption;
    TKLEXFieldtype type;
    int width;
    bool sum;
    int listColumn;
};
// The rows of an export: a field per column (of the type its values have),
// a row per record of `values`.
std::unique_ptr<TKLExportRows> WTOvertimeExportRows(const std::vector<TWTOvertimeExportColumn> &columns,
                                                    const std::vector<QVariantList> &values);
// The export's title and file name, the list's tree for its saved settings,
// and the columns: shown as their list columns show (`shown`), the employee
// only `withUsername` (not single-user, names not anonymised).
void WTOvertimeExportOptions(TKLExportOptions &options, const QString &title, const QString &treeGuid,
                             const std::vector<TWTOvertimeExportColumn> &columns, const std::set<int> &shown,
                             bool withUsername, int usernameColumn);
// A day as an export cell: the date, NULL for 0.
QVariant WTOvertimeExportDate(TDateTime day);

// ---- accounting open month totals

// What decides whether open month totals may be accounted from the account
// list (command "Abrechnen") and the account dialog (its button).
struct TWTOvertimeAccountingInput {
    bool closingOn = false;            // month-end closing is not off
    bool userCanAccountOwnTimes = false;
    bool approvalWorkflow = false;
    bool rightMonthClose = false;      // "Monatsabschluss: Arbeitszeiten abschließen"
};
// Closing is on and either employees account their own times without the
// approval workflow, or the workflow is on and the month-closing right is held.
bool WTOvertimeAccountingAllowed(const TWTOvertimeAccountingInput &in);
// The input from the system settings and the signed-in user's rights.
TWTOvertimeAccountingInput WTCurrentOvertimeAccountingInput();

} // namespace kl
