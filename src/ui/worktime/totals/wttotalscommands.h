#pragma once
// The commands of the day-totals list without widgets: when each command is
// visible and enabled (pure functions of one state record: rights, tree
// options, settings, the focused row and the list's counters), the rules a
// selected row must pass before a command acts on it, the three workflow
// counters, the absence-type menu from the cache, the question texts, the
// view-mode and option rules, and the workflows behind the commands that
// write (absences, month workflow questions, recalculation). The tree fills
// the state from itself and asks here; questions and inputs go through the
// stamp views' port (WTStampsUi).

#include "wttotalsrecords.h"

#include "wtlistoptions.h"

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QWidget;

namespace kl {

struct TWTAbsencetypeRec;

// What the command rules look at.
// (the tree options and state in the base)
struct TWTTotalsCommandState : TWTListActionOptions {
    // rights of the signed-in user
    bool rightCreate = false;          // create work times
    bool rightEnterOthers = false;     // enter work time for another employee
    bool rightChangeOthers = false;    // change other employees' work times
    bool rightDeleteTimes = false;     // delete work times
    bool rightDeleteOthers = false;    // delete other employees' work times
    bool rightView = false;            // view day totals
    bool rightEdit = false;            // edit day totals
    bool rightDelete = false;          // delete day totals
    bool rightIgnoreErrors = false;
    bool rightImport = false;          // take work times over from project times
    bool rightConfirm = false;         // confirm own work times
    bool rightApprove = false;
    bool rightClose = false;
    bool rightReopen = false;          // revoke a closing
    bool rightEditAbsences = false;
    bool rightCreateAbsences = false;
    bool rightViewUsers = false;
    bool rightExport = false;
    bool admin = false;
    bool singleUser = false;
    // tree options and state
    TqvWTTreeWorktimeTotalsOptionsExt optionsExt;
    TqvWTTreeWorktimeTotalsViewMode viewMode = wtvmMonth;
    TqvWTTreeWorktimeTotalsGroupBy groupBy = wtgbwttNone;   // effective
    // settings
    TWTMonthEndClosingMode closingMode = wtmecmOff;
    bool useWorkflow = false;
    bool userHasToConfirm = false;
    bool supervisorHasToApprove = false;
    bool userCanAccountOwn = false;
    bool useExcel = false;
    // who and when
    QString currentUser_nr;
    QString masterUser_nr;   // ';'-separated
    TDateTime filterDateFrom;
    TDateTime filterDateTill;
    TDateTime today;
    // the focused node (none: hasFocus false); a copy of its record
    bool hasFocus = false;
    TWorktimetotalRec row;
    bool rowHasFixedBreaks = false;   // the row's employee on the row's day
    // the nodes
    int selectedDays = 0;
    int dayNodes = 0;
    int totalNodes = 0;
    bool wasRead = false;                 // the list has read once
    bool nodesExpanded = false;           // some node with children is expanded
    bool rootNodesHaveChildren = false;   // some top-level node has children
    // the workflow counters of the list
    int toConfirm = 0;
    int toApprove = 0;
    int toAccount = 0;
    // commands the user's toolbar configuration hides
    std::set<int> hiddenButtons;
};

// A row is in the workflow once its month is confirmed, approved or closed.
bool WTTotalsRowInWorkflow(const TWorktimetotalRec &row);
// The absence allows stamps: none, or one of the eight built-in day kinds
// (vacation, time compensation, holidays, short-time work; whole and half).
bool WTTotalsStampCompatibleAbsence(const QString &absencetype_nr);
// Whether the master employee (one key) is the signed-in user.
bool WTTotalsMasterIsCurrent(const TWTTotalsCommandState &s);
// Whether the focused row is the signed-in user's own.
bool WTTotalsOwnRow(const TWTTotalsCommandState &s);

// Visibility of a command; a toolbar button also needs the user's toolbar configuration.
bool WTTotalsCheckVisible(const TWTTotalsCommandState &s, int command, bool toolbarButton);
// Enabled state of a command (the tree and its parents enabled included).
bool WTTotalsCheckEnabled(const TWTTotalsCommandState &s, int command);

// The rule every selected row must pass before the command acts on it: the
// others-right of the command (own row, master the signed-in user, or the
// right for other employees) and, for new stamps and deleting, no month in
// the workflow. Commands without row rule pass. `reason` gets the refusal.
bool WTTotalsRowAllowed(const TWTTotalsCommandState &s, int command, const TWorktimetotalRec &row,
                        QString *reason = nullptr);

// ---- the counters (day rows only)
struct TWTTotalsCounters {
    int toConfirm = 0;
    int toApprove = 0;
    int toAccount = 0;
};
TWTTotalsCounters WTTotalsCountTimes(const std::vector<const TWorktimetotalRec *> &rows,
                                     const QString &currentUser_nr, bool admin, bool useWorkflow,
                                     bool userHasToConfirm, bool supervisorHasToApprove);

// ---- the absence-type menu
struct TWTAbsenceMenuItem {
    bool separator = false;
    QString caption;
    QString absencetype_nr;
    int icon = -1;
    bool checked = false;
};
// "< Keine >", the main types, the other active types, special leave and
// short-time work, with separators between; `types` in the cache's order,
// `current` the focused day's absence.
std::vector<TWTAbsenceMenuItem> WTTotalsAbsenceMenu(const std::vector<const TWTAbsencetypeRec *> &types,
                                                    const QString &current);
// The same from the process-wide cache.
std::vector<TWTAbsenceMenuItem> WTTotalsAbsenceMenuFromCache(const QString &current);

// ---- view settings
// The stored grouping after choosing the view mode (unchanged while the
// grouping button is shown).
TqvWTTreeWorktimeTotalsGroupBy WTTotalsGroupByForViewMode(TqvWTTreeWorktimeTotalsViewMode mode,
                                                          TqvWTTreeWorktimeTotalsGroupBy stored,
                                                          const TqvWTTreeWorktimeTotalsOptionsExt &options);
// Commands 40 to 45: the options after the toggle.
TqvWTTreeWorktimeTotalsOptionsExt WTTotalsToggleOption(TqvWTTreeWorktimeTotalsOptionsExt options, int command);

// ---- texts
// "Januar 2026" of the date.
QString WTTotalsMonthText(TDateTime date);
// The questions of commands 25 to 28 for the employee and the month of the date.
QString WTTotalsWorkflowQuestion(int command, const QString &username, TDateTime date);
QString WTTotalsWorkflowCaption(int command);
QString WTTotalsOverwriteAbsenceQuestion(TDateTime date, const QString &oldname, const QString &newname);
// The suffix of the recalculation captions for more than one master employee.
QString WTTotalsEmployeeSuffix(const TWTTotalsCommandState &s);

// ---- recalculation
// The days a recalculation command covers around the date (11 year, 12 month,
// 13 week, 14 day); false for other commands or date 0.
bool WTTotalsRecalcRange(int command, TDateTime date, TDateTime &from, TDateTime &till);
struct TWTRecalcResult {
    bool asked = false;
    bool cancelled = false;   // the question was answered no
    int employees = 0;        // employees recalculated
    int days = 0;             // day recalculations run
};
// Recalculates the days of the command for every permitted employee of the
// ';'-list (the signed-in user, or any with the edit right); more than one
// employee asks first. Days after today are left out of the year command.
TWTRecalcResult WTTotalsRecalculate(QWidget *owner, int command, const QString &users, TDateTime date,
                                    const QString &currentUser_nr, bool rightEdit, TDateTime today);

// ---- absences
// One day row as the absence command sees it.
struct TWTAbsenceRowRef {
    QString user_nr;
    TDateTime itemdate;
    QString absencetype_nr;
};
struct TWTAbsenceResult {
    int changed = 0;
    QStringList changeddays;   // "dd.mm.yyyy" of each changed day
};
// Sets the absence on every row (after the overwrite question for a row
// that already holds another type; a no skips that row), recalculates each
// changed day and, when vacation was touched, the vacation account of the
// year. Holiday rows are never changed; half holidays without a question.
TWTAbsenceResult WTTotalsSetAbsence(QWidget *owner, const std::vector<TWTAbsenceRowRef> &rows,
                                    const QString &absencetype_nr);

// ---- month workflow questions
// Rejection: the question, then the reason; false when either is cancelled
// (nothing written), else the rejection's result.
bool WTTotalsRejectMonth(QWidget *owner, const QString &user_nr, TDateTime date);
// Commands 26 to 28 on the row's request after the question.
bool WTTotalsRevoke(QWidget *owner, int command, const TWorktimetotalRec &row);

} // namespace kl
