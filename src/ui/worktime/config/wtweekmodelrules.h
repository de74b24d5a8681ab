#pragma once
// What the week work-model list and dialog decide without a window: the week
// hours and working days of seven day models, the break-mode entries, the use
// question, the dialog's state after every change, the save, the day-model
// assignment of the list, the list's SQL and its cell texts.

#include "kladquery.h"
#include "wtdaymodelrules.h"  // the work-model rights
#include "wtincludes.h"
#include "wtpairmodel.h"      // TWTPairFont
#include "wtrecords.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

namespace kl {

class TWTObjectWorkmodelWeekDB;

// ---- week hours

// The day-model keys of Monday .. Sunday.
using TWTWeekDayKeys = std::array<QString, 7>;

struct TWTWeekHours {
    double hoursweek = 0.0;  // the sum of the seven target hours, rounded to 2 decimals
    int workingdays = 0;
};

// Target hours of a day model by key (0 for none).
using TWTDayHoursLookup = std::function<double(const QString &workmodelday_nr)>;
// The process-wide day models' target hours (GetHoursDayByNr; 0 without list).
TWTDayHoursLookup WTCachedDayHours();

// Monday to Friday count as working days whenever a day model is set;
// Saturday and Sunday only when their model has target hours above 0. The
// hours are summed over all seven and rounded to 2 decimals, halves away
// from zero.
TWTWeekHours CalcWeekHours(const TWTWeekDayKeys &daykeys, const TWTDayHoursLookup &hoursday);

// The key a weekday stores: the chosen one, or the none key when none is set.
QString DaymodelKeyOrNone(const QString &key);

// The seven day-model keys of a week model.
TWTWeekDayKeys WTWeekDayKeys(const TWTWorkmodelWeekData &week);
void WTSetWeekDayKeys(TWTWorkmodelWeekData &week, const TWTWeekDayKeys &keys);
bool &WTIsFixedWorkday(TWTWorkmodelWeekData &week, int weekday);
bool WTIsFixedWorkday(const TWTWorkmodelWeekData &week, int weekday);

// ---- the dialog

// "Pausenmodus" entries: "Aus", "Flexible Pausen"; a model stored with fixed
// breaks (2) keeps "Feste Pausen" as its third entry so that it stays what it is.
QStringList WTWeekBreakModeItems(int storedbreakmode);

// The question before a changed model that day totals use is saved.
inline constexpr QStringView kWTWeekUseCaption = u"Wochenmodell wird bereits verwendet";
QString WTWeekUseQuestion(int uses);

struct TWTWeekDialogState {
    bool monthly = false;          // hours mode "Monatsstunden"
    bool readOnly = false;         // no edit right: every input disabled
    bool nameValid = false;        // otherwise the mandatory-field colour
    bool shortcutValid = false;
    bool hoursweekValid = false;
    bool hoursmonthValid = false;
    bool vacationValid = true;     // only checked in monthly mode
    bool saveEnabled = false;      // OK and save-without-closing
    bool modifiedMark = false;     // " (*)" in the caption
    QString cancelCaption;         // "Abbruch" while changed, else "Schließen"
    QString dayPanelCaption;       // "<B>Tagesmodelle</B>" or the vacation variant
    // "Tagesmodell öffnen" per weekday: a day model chosen, week-hours mode
    std::array<bool, 7> openDaymodelEnabled{};
    bool operator==(const TWTWeekDialogState &) const = default;
};
TWTWeekDialogState RefreshWTWeekDialogState(const TWTWorkmodelWeekData &fields, bool changed, bool canEdit);

// The save of the dialog: refuses a name another live week model has,
// asks before a changed model that live day totals use (No: nothing is
// written), writes, broadcasts, rereads the work-time caches and, after a
// Yes to the use question, offers the recalculation of all day totals.
// False when nothing was saved; the object keeps the entries.
bool SaveWTWorkmodelWeek(QWidget *owner, TWTObjectWorkmodelWeekDB &object);

// A new model: the key and the default switches on.
void WTInitNewWorkmodelWeek(TWTObjectWorkmodelWeekDB &object, const QString &key);

// The dialog's drop-downs: the live active overtime rules, break-time rules
// and day models by name, the placeholder row (:nonekey) left out.
inline constexpr QStringView kWTWeekOvertimeRulesSQL =
    u"select rulename, overtimerule_nr from overtimerules where storniert is null and active = 1 and "
    u"overtimerule_nr <> :nonekey order by rulename";
inline constexpr QStringView kWTWeekBreaktimeRulesSQL =
    u"select breakrulename, breaktimerule_nr from breaktimerules where storniert is null and active = 1 and "
    u"breaktimerule_nr <> :nonekey order by breakrulename";
inline constexpr QStringView kWTWeekDaymodelsSQL =
    u"select daymodelname, workmodelday_nr from workmodeldays where storniert is null and active = 1 and "
    u"workmodelday_nr <> :nonekey order by daymodelname";

// ---- the list

// Stores the day model (none: the none key) on each weekday (0 = Monday) of
// its week model, then rereads the work-time caches so that this process
// works with the new assignment at once. No question, no recalculation.
// True when every weekday was stored.
bool WTAssignDaymodel(const QList<QPair<QString, int>> &weekdays, const QString &workmodelday_nr);

// A new day model (through the opener, which returns its key) for a weekday
// of a week model, assigned as above. False when the opener was cancelled.
using TWTNewDaymodelOpener = std::function<bool(QWidget *owner, QString &key)>;
bool WTNewDaymodelForWeekday(QWidget *owner, const TWTNewDaymodelOpener &opener, const QString &workmodelweek_nr,
                             int weekday);

enum TqvWTTreeWorkmodelWeeksFilterState { wtfswmwAll, wtfswmwActive, wtfswmwInactive };

struct TWTWeekListFilter {
    QString workmodelweek_nr;  // one model (only a GUID key counts)
    QString weekmodelname;     // part of the name, any case
    TqvWTTreeWorkmodelWeeksFilterState state = wtfswmwAll;
};
struct TWTSqlWithValues {
    QString sql;
    TKLBoundValues values;
};
// The live week models (the placeholder left out) by the filter, ordered by name.
TWTSqlWithValues BuildWorkmodelWeeksSQL(const TWTWeekListFilter &filter);

// The live day models the weekday rows show, by upper-case key (an error box
// when the read fails).
QHash<QString, TWTWorkmodelDayData> WTReadWeekListDaymodels();

// The week-model filter's entries: key and name of each live model (the
// placeholder left out), by name.
QList<QPair<QString, QString>> WTWeekModelFilterEntries();

// Cancels the live week model of the key for the signed-in user; false for a
// key that is no GUID or a failed write (the error box comes with it).
bool WTCancelWorkmodelWeek(const QString &workmodelweek_nr);

// ---- the list's texts

// A week row's first column: the name, " (shortcut)", and in monthly mode
// " (Monatsstunden 160,00 h)".
QString WTWeekRowText(const TWTWorkmodelWeekData &week);
// Drawn after a week row's name: "(40,00h)"; empty for 0.
QString WTWeekStaticText(double totalhours);
// The eleven cells of a weekday row (0 = Monday) of the week; `day` is its
// day model, none when the key names no live model.
QStringList WTWeekdayRowTexts(const TWTWorkmodelWeekData &week, int weekday, const TWTWorkmodelDayData *day);

// ---- the list's rows, commands and display

enum TqvWTTreeWorkmodelWeeksPopupmenuCommand {
    pmcwmwNewWeekModel, pmcwmwNewDayModel, pmcwmwEdit, pmcwmwDelete, pmcwmwPrint, pmcwmwRefresh, pmcwmwExpandAll,
    pmcwmwCollapseAll, pmcwmwSetDaymodelOpenPopupmenu, pmcwmwSetDaymodel, pmcwmwFilterOpenPopupmenu,
    pmcwmwFilterShowAll, pmcwmwFilterActiveOnly, pmcwmwFilterInactiveOnly, pmcwmwFilterWeekmodelOpenPopupmenu,
    pmcwmwFilterWeekmodelAll, pmcwmwFilterWeekmodelSet, pmcwmwDuplicate, pmcwmwRecreateWorkmodels
};
// The toolbar's help button.
inline constexpr int kWTWeekListHelpTag = 304;

// One row: a week row carries its stored week model; a weekday row the same
// week model, its weekday and (when found) the stored day model.
struct TWTWeekListNode {
    TWTWorkmodelWeekNodeType Nodetype = ntwmwWeekmodel;
    TWTWorkmodelWeekData week;
    int wmd_weekday = -1;
    bool dayFound = false;
    TWTWorkmodelDayData day;
    double TotalHours = 0.0;
    double ShortWorkTotalHours = 0.0;
};

// What decides the commands' enabled state and the buttons' visibility.
struct TWTWeekListCommandState {
    bool rightCreate = false, rightEdit = false, rightDelete = false, rightView = false;
    bool readOnly = false;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool treeEnabled = true;             // the tree and its parents
    bool showDaymodels = true;           // weekday rows below the week rows
    bool hasKey = false;                 // the focused row's week key
    bool focused = false;                // a row is focused
    bool weekRow = false, weekdayRow = false;
    bool read = false, empty = true;
    bool rootsHaveChildren = false, anyExpanded = false;
};
bool WTWeekListCheckEnabled(const TWTWeekListCommandState &s, int command);
// Whether the toolbar button of the command shows (before the user's own choice).
bool WTWeekListCheckVisible(const TWTWeekListCommandState &s, int command);

// The week-model filter button's caption and hint: "< Alle Modelle >" unless
// the filter is a GUID key, else the model's name as `name` gives it.
QString WTWeekModelFilterCaption(const QString &filterkey, const std::function<QString(const QString &)> &name);

// The hint of a row: the week model's name, on a weekday row the day model's;
// at most 1000 characters.
QString WTWeekListHint(const TWTWeekListNode &rec);

// The text colour and weight of a cell (column in header order): week rows
// navy, bold with the weekday rows shown; weekday rows grey without target
// hours and silver in the columns of a feature the week has off (on a
// selected row grey instead).
TWTPairFont WTWeekListCellFont(const TWTWeekListNode &rec, int column, bool selected, bool showDaymodels);

// The order of two rows under the sort column in ascending terms: week rows
// by name (any case) under the first column, else equal; weekday rows by
// weekday, Monday to Sunday in either direction.
int WTWeekListCompare(const TWTWeekListNode &a, const TWTWeekListNode &b, int column, bool ascending);

} // namespace kl
