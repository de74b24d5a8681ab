#pragma once
// The day work models without the window: the list's SELECT with its bound
// values, the command rules of the list, the target hours from the frame,
// the questions before a delete and before a change of a model in use, and
// the dialog's state and save.

#include "kl_datetime.h"
#include "klitemchanged.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kl {

class TWTObjectWorkmodelDayDB;
class TKLObject;

// The four rights of the work models (day and week alike).
inline constexpr char16_t kWTModelRightCreate[] = u"{13C9B337-C123-43AE-BFF8-51574F81A0AA}";
inline constexpr char16_t kWTModelRightEdit[] = u"{3A3A41EF-1006-400F-92E3-6A52FCB032A3}";
inline constexpr char16_t kWTModelRightDelete[] = u"{808EEE3E-E93B-4BEA-B09B-2A3144CC1458}";
inline constexpr char16_t kWTModelRightView[] = u"{055533D9-8808-448C-89ED-42A319718DDF}";

// ---- the list

enum TqvWTTreeWorkmodelDaysPopupmenuCommand : int {
    pmcwmdNewWeekModel, pmcwmdNewDayModel, pmcwmdEdit, pmcwmdDelete, pmcwmdPrint, pmcwmdRefresh,
    pmcwmdExpandAll, pmcwmdCollapseAll, pmcwmdFilterOpenPopupmenu, pmcwmdFilterShowAll,
    pmcwmdFilterActiveOnly, pmcwmdFilterInactiveOnly
};

enum TqvWTTreeWorkmodelDaysFilterState : int { klfswmdAll, klfswmdActive, klfswmdInactive };

// "Alle Anzeigen", "Nur Aktive", "nur Inaktive".
QString WTDayFilterCaption(TqvWTTreeWorkmodelDaysFilterState state);

struct TWTDayListQuery {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The live day models without the placeholder row, narrowed by a key (only a
// GUID counts), by a name part (case-blind, bound) and by the active state;
// ordered by name.
TWTDayListQuery WTDayListSQL(const QString &filterkey, const QString &filtername,
                             TqvWTTreeWorkmodelDaysFilterState state);

// What the command rules of the list look at.
struct TWTDayListState {
    bool rightCreate = false, rightEdit = false, rightDelete = false, rightView = false;
    bool readOnly = false;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool treeEnabled = true;
    bool hasKey = false;        // a key is given or a row is focused
    bool focusedIsDay = false;  // the focused row is a day model
    bool empty = true;
    bool rootsHaveChildren = false;
    bool someExpanded = false;
};

bool CheckWTDayListEnabled(int command, const TWTDayListState &s);
// Whether the toolbar button of the command shows (before the user's own choice).
bool CheckWTDayListVisible(int command, const TWTDayListState &s);

// "Wollen Sie das Tagesmodell ... wirklich löschen?" with, for a model that
// live week models still name, the sentence of their number first.
QString WTDayDeleteQuestion(const QString &name, int weekmodeluses);
// Live week models naming the day model on any weekday (0 for a key that is no GUID).
int CountWeekModelsOfDayModel(const QString &workmodelday_nr);
// Cancels the live day model of the key for the signed-in user; false for a
// key that is no GUID or a failed write (the error box comes with it).
bool WTCancelWorkmodelDay(const QString &workmodelday_nr);

// ---- the dialog

// "Sollzeit berechnen": the span of the frame in hours (across midnight when
// the end is earlier), whole minutes; nothing when either field is empty.
std::optional<double> WTTargetHoursFromFrame(bool fromfilled, TDateTime from, bool tillfilled, TDateTime till);

// The use question of a changed day model that `uses` day totals already recorded.
QString WTDayUseQuestion(int uses);

struct TWTDayDialogState {
    bool saveEnabled = false;
    bool modifiedMark = false;
    bool nameValid = false;
    bool shortcutValid = false;
    bool hoursValid = false;
    bool calcEnabled = false;
    bool inputsEnabled = false;
    QString cancelCaption;
};

TWTDayDialogState RefreshWTDayDialogState(const QString &name, const QString &shortcut, double hoursday,
                                          bool framefromfilled, bool frametillfilled, bool changed, bool rightEdit);

// The save of the dialog: a duplicate name is refused, a changed model in
// use asks first (No writes nothing), then the write, the broadcast, the
// caches and, after a Yes, the offer to recalculate all day totals. True
// when written.
bool SaveWTDayModel(QWidget *owner, TWTObjectWorkmodelDayDB &object);

// What the save of a day or a week model needs to know of its kind.
struct TWTWorkModelSave {
    QString model;                          // "Tagesmodell", "Wochenmodell"
    QString name, key;                      // as entered / the model's key
    std::function<bool()> nameTaken;        // another live model has the name
    std::function<int()> countUses;         // live day totals using the model
    TKLItemType itemtype = klitWorkmodelDay;  // the broadcast's item type
};
// The save both work-model dialogs run (see SaveWTDayModel). A write the
// database refuses shows "Fehler beim Speichern" and returns false with the
// object unchanged: no broadcast, no cache reload.
bool SaveWTWorkModel(QWidget *owner, TKLObject &object, const TWTWorkModelSave &how);


// ---- the list's cells

struct TWorkmodelDayRec;

// The columns as the header shows them, left to right.
enum TWTDayListHeaderColumn : int {
    wmdhName, wmdhShortcut, wmdhHoursday, wmdhShortworkHours, wmdhFrametime, wmdhCoretime, wmdhFlextime,
    wmdhFlexibreakHours, wmdhBreak1, wmdhBreak2, wmdhBreak3, wmdhCount
};

// The text of a day row's cell in the header column.
QString WTDayCellText(const TWorkmodelDayRec &rec, int headercolumn);
// The row's hint: the name, and for a duplicate the line about it (at most 1000 characters).
QString WTDayHint(const TWorkmodelDayRec &rec);
// Marks every row whose name another row has exactly (case counts).
void WTMarkDuplicateDays(std::vector<TWorkmodelDayRec *> &rows);

} // namespace kl
