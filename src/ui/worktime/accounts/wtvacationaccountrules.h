#pragma once
// The vacation accounts on the desktop without widgets: the list's statement
// (its master employees, name filter and record visibility, every value
// bound), order, group key and caption, the texts of its thirteen columns and
// the command rules (a state record and pure Check functions); the year
// change of the list and of the dialog (which years, the question, when the
// dialog's "&Jahreswechsel" shows and may be used); the bonus-day addition,
// the state the dialog's controls take, and the values of a new account.

#include "wtlistcommandrules.h"
#include "wtconfigshared.h"

#include "treerecords_worktime.h"
#include "uservisibility.h"
#include "wtabsences.h"
#include "wtrecords.h"

#include "dbparams.h"
#include "kl_datetime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>

class QWidget;

namespace kl {

// ---- rights ("Urlaubskonto", "Urlaubskonten")

inline constexpr const char16_t *kWTRightCreateVacationaccount = u"{24EAD770-5FF7-4073-9D8B-117687959DC1}";
inline constexpr const char16_t *kWTRightDeleteVacationaccount = u"{AA639910-6AA3-4C32-B801-3662A0B403E3}";
inline constexpr const char16_t *kWTRightEditVacationaccount = u"{1F705F12-E2D0-40E1-8939-2930730E6075}";
inline constexpr const char16_t *kWTRightViewVacationaccount = u"{B99C468E-EB79-4890-9649-CC7C3083B5E8}";
// The visibility rights: all of the company, of the workgroups, the workgroup
// leader's and the supervisor's.
inline constexpr const char16_t *kWTRightVacationaccountsAll = u"{03A1AB09-BEC8-473E-B4D5-355521542C9E}";
inline constexpr const char16_t *kWTRightVacationaccountsWorkgroup = u"{F2670497-91A4-401D-BA0A-8AED94DBE752}";
inline constexpr const char16_t *kWTRightVacationaccountsWorkgroupLeader = u"{3BDF817D-6C68-4479-92EA-DCE05D503598}";
inline constexpr const char16_t *kWTRightVacationaccountsSupervisor = u"{5B84AEDC-C914-496F-B3ED-10CEC211B6D2}";
// Entering vacation from the list takes kWTRightCreateAbsence (wtabsences.h).

// The thirteen built-in vacation absence types, joined by ";" (the filter of
// the dialog's absence lists).
extern const QString kWTVacationAbsencetypeKeys;

// ---- enumerations of the list (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeVacationaccountsPopupmenuCommand : int {
    pmcvaNew, pmcvaEdit, pmcvaDelete, pmcvaPrint, pmcvaRefresh, pmcvaExportToExcel, pmcvaExpandAll,
    pmcvaCollapseAll, pmcvaVacationAdd, pmcvaFinalizeVacationAccount, pmcvaFinalizeVacationAccountCurrentYear,
    pmcvaOptionsOpenPopupMenu, pmcvaGroupByOpenPopupmenu, pmcvaGroupByNone, pmcvaGroupByUser
};

enum TqvWTTreeVacationaccountsGroupBy : int { wtgbvaNone, wtgbvaUser };

// Flags of OptionsExt.
enum TqvWTTreeVacationaccountsOptionExt : int { wtoevaShowGroupBy = 1 };

// The columns in header order.
enum TqvWTTreeVacationaccountsColumn : int {
    wtvacUsername, wtvacYear, wtvacAccountType, wtvacDateBegin, wtvacDateEnd, wtvacDateClosed, wtvacVacationTaken,
    wtvacVacationLeft, wtvacVacationEntitlement, wtvacVacationLastYear, wtvacVacationSpecial,
    wtvacVacationAdditional, wtvacVacationEducational
};
inline constexpr int kWTVacationAccountColumnCount = 13;
// The bits of ColumnsAvailable (bit n: column n); the default is the first eleven.
inline constexpr unsigned kWTVacationAccountDefaultColumns = (1u << 11) - 1;

inline const QString kWTVacationAccountsTreeGuid = QStringLiteral("{5D3A7C21-8E4B-4F90-A6C2-1B7E93D04F58}");
inline const QString kWTVacationAccountNoUser = QStringLiteral("< ohne Mitarbeiter >");
inline const QString kWTVacationAccountDeleteCaption = QStringLiteral("Urlaubskonto löschen");
inline const QString kWTVacationYearCloseCaption = QStringLiteral("Urlaubsjahresabschluss");

// ---- the statement

// What narrows the list and who reads it.
struct TWTVacationAccountFilter {
    // One employee key, or several joined by ";" (tokens that are no GUID are
    // skipped); empty: no master.
    QString masterUser_nr;
    QString username;                 // contained in first, last or nickname, case-blind
    TqvWTTreeVacationaccountsGroupBy groupBy = wtgbvaNone;
    int sortColumn = wtvacUsername;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    // The record visibility of the reader (the list's mode, rights, workgroups).
    TKLUserVisibilityInput visibility;
    int databaseType = kldbtUnknown;  // of the display-name expression; unknown: the main connection's
};

struct TWTVacationAccountSQL {
    bool valid = false;   // false: a single key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The ORDER BY list: "va.user_nr" while grouped by employee, joined with the
// sort column's part (the name for column 0, else the year) in the direction.
QString WTVacationAccountSortOrder(TqvWTTreeVacationaccountsGroupBy groupBy, int sortColumn, Qt::SortOrder order);
// The live accounts with their employee's display name as "username", for the
// master employees (when set), the name filter and the visibility, and, when
// given, the one account of the key.
TWTVacationAccountSQL WTVacationAccountListSQL(const TWTVacationAccountFilter &filter,
                                               const QString &account_nr = QString());
// The first token of a master value that is a set GUID; empty for none.
QString WTVacationAccountMasterUser(const QString &master);

// ---- rows and texts

// The name of a row as the list keeps it: leading blanks and dots removed.
QString WTVacationAccountUsername(const QString &username);
// The group key of a row: its name as kept, "< ohne Mitarbeiter >" when empty.
QString WTVacationAccountGroupKey(const QString &username);
// The caption of an employee group: "< ohne Mitarbeiter >" for a row without
// employee, the anonymous name when one is given (anonymisation), else the
// trimmed name.
QString WTVacationAccountGroupCaption(const QString &username, bool hasUser, const QString &anonymousName);
// "Mitarbeiter" while grouped by employee, else empty.
QString WTVacationAccountGroupByText(TqvWTTreeVacationaccountsGroupBy groupBy);
// The caption of the grouping button: "G:" + the grouping, or "Gruppierung".
QString WTVacationAccountGroupByCaption(TqvWTTreeVacationaccountsGroupBy groupBy);
// A taken, left, entitlement or carried-over value: "%.2f h" in an hours
// account, "%.2f Tg." in a days account (decimal comma).
QString WTVacationAccountValueText(double days, double hours, TWTVacationaccountType accounttype);
// "Stunden" or "Tage".
QString WTVacationAccountTypeText(TWTVacationaccountType accounttype);
// The thirteen cells of an account row.
QStringList WTVacationAccountCells(const TVacationaccountRec &rec);
// The child count after a group's caption: "(n)", empty for none.
QString WTVacationAccountChildCountText(int children);
// Order of two rows: by name for column 0 (locale compare), else equal.
int WTVacationAccountCompare(const TVacationaccountRec &a, const TVacationaccountRec &b, int sortColumn);
// The delete question: for one account the name (cut to 80 characters) and
// the year, else the number of accounts.
QString WTVacationAccountDeleteQuestion(int count, const QString &name, int year);
// The question before an account with recorded vacation is cancelled.
QString WTVacationAccountTakenQuestion();

// ---- command rules

struct TWTVacationAccountCommandState : TWTListCommandState {
    bool rightAbsenceCreate = false;
    bool masterSet = false;             // a master employee whose key is a set GUID
    bool displayWithoutMaster = false;
    bool accountFocused = false;        // the focused row is an account
    bool focusedClosed = false;         // ... and that account is closed
    int accountCount = 0;               // account rows in the list
    bool showGroupBy = false;           // OptionsExt holds wtoevaShowGroupBy
    bool singleUser = false;            // a single-user installation
    // The accounts of the master employee the list holds.
    bool masterHasCurrentYear = false;
    bool masterHasLastYear = false;
    bool masterLastYearClosed = false;
};
bool WTVacationAccountCheckEnabled(const TWTVacationAccountCommandState &s, int command);
bool WTVacationAccountCheckVisible(const TWTVacationAccountCommandState &s, int command);
// The commands the list offers (and enters into the toolbar configuration).
std::set<int> WTVacationAccountAvailableCommands(const TWTVacationAccountCommandState &s);

// ---- the year change

struct TWTVacationYears {
    int newYear = 0;      // the year opened or refreshed
    int closedYear = 0;   // the year closed (newYear - 1)
};
// The years of a change from an account of `givenYear`: the next year; with
// no year given (0) the current year is opened.
TWTVacationYears WTVacationYearChangeYears(int givenYear, int currentYear);
// "Es existiert kein offenes Urlaubskonto <closed> für Mitarbeiter "<name>"."
QString WTVacationNoOpenAccountText(int closedYear, const QString &name);
// "Wollen Sie wirklich für Mitarbeiter "<name>" das Urlaubskonto <closed>
// abschließen und das Jahr <new> eröffnen?" ("aktualisieren" when the new
// year has an account already).
QString WTVacationYearChangeQuestion(const QString &name, const TWTVacationYears &years, bool newYearExists);
// The caption of the list's year-change button: "Urlaubsabschluss" and last year.
QString WTVacationCurrentYearChangeCaption(int currentYear);

// The year change of the list for the employee, from the account of
// `givenYear` (0: last year's account, opening the current year): without an
// open account of the closed year the information and nothing else; else the
// question (caption "Urlaubsjahresabschluss"), answered before anything is
// written; on yes CloseVacationYear with the installation's account type and
// the values of the employment. The key of the opened account, empty when none.
QString WTChangeVacationYearOfUser(QWidget *owner, const QString &user_nr, int givenYear, int accounttype);

// When the dialog's "&Jahreswechsel" shows (in December on the account of
// the current year, in January on last year's) and may be used (also: no
// account of the next year, this one not closed).
struct TWTVacationYearButton {
    bool visible = false;
    bool enabled = false;
    bool operator==(const TWTVacationYearButton &) const = default;
};
TWTVacationYearButton WTVacationYearChangeButton(TDateTime today, int accountYear, bool nextYearExists, bool closed);

// ---- the dialog

// The most days one addition takes (the input stops there).
inline constexpr int kWTVacationBonusDaysMax = 99;
// A bonus field after adding the entered days: at most kWTVacationBonusDaysMax
// are added at once, and the field never goes below 0.
double WTVacationBonusDaysAdd(double current, int entered);
// "Sonderurlaub hinzufügen" and the like for the bonus field's name.
QString WTVacationBonusDaysCaption(const QString &field);

// What the dialog's state refresh looks at.
struct TWTVacationAccountDialogInput {
    int year = 0;
    int accounttype = -1;           // the chosen type (0 hours, 1 days); -1 none
    bool modified = false;          // the object differs from its snapshot
    bool rightEdit = false;
    bool rightEditUsers = false;    // "Mitarbeiter bearbeiten"
    bool admin = false;             // the signed-in user is an administrator
    bool hasUser = false;           // an employee is set
    bool pickerEnabled = true;
    bool newMode = false;
    bool closed = false;            // date_closed is set
    bool dialogEnabled = true;
    bool nextYearExists = false;    // the employee has a live account of year + 1
    TDateTime today;
};
struct TWTVacationAccountDialogState {
    QString caption;                // "Urlaubskonto <year>", " (*)" while modified (with the edit right)
    QString pageThisYear;           // "Urlaubstage <year>"
    QString pageLastYear;           // "Urlaubstage <year - 1>"
    bool detailEnabled = false;     // the whole detail area (edit right)
    bool openUserVisible = false;   // "Mitarbeiter öffnen"
    bool userWarning = false;       // the picker in the warning colour
    bool typeWarning = false;       // the type drop-down in the warning colour
    bool fixedEnabled = false;      // employee, year, dates, days and hours left and taken
    bool hoursRow = false;          // the hours row, else the days row
    bool specialDaysEnabled = false;
    bool closingDateEnabled = false;
    TWTVacationYearButton yearChange;
    bool saveEnabled = false;       // OK and Save
    QString cancelCaption;          // "Abbruch" while modified, else "Schließen"
    bool operator==(const TWTVacationAccountDialogState &) const = default;
};
TWTVacationAccountDialogState WTVacationAccountDialogState(const TWTVacationAccountDialogInput &in);

// A new account: the key, employee, type, year, days left, carried over and
// entitlement as given, nothing taken, the hour values the day values times
// `hoursPerDay`, no bonus days and no dates; the creator as given.
TWTVacationAccountData WTNewVacationAccount(const QString &key, const QString &user_nr, int year, int accounttype,
                                           double entitlement, double daysleft, double dayslastyear,
                                           double hoursPerDay, const QString &creator_nr);

} // namespace kl
