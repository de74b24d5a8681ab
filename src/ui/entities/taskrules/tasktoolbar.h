#pragma once
// The toolbars of the task list without widgets: the buttons of the main and
// the filter toolbar in their order with captions, hints and pictures,
// whether a command's button is shown for the user's rights, the list's
// options and modules, and what the toolbar shows of the list's settings
// after every change (captions, pictures, pressed buttons, the New button),
// with the width and alignment of the narrow columns.

#include "tasktreetypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// The help button's tag (the base runs it).
inline constexpr int kTodoHelpButtonTag = kKLTreeHelpButtonTag;

enum class TKLTodoToolbarSide : quint8 { Main, Filter };
// The picture list of a button's drop-down menu.
enum class TKLTodoMenuImages : quint8 { Common, Categories };

struct TKLTodoToolbutton {
    TKLTodoToolbarSide side = TKLTodoToolbarSide::Main;
    TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
    int tag = -1;                    // the command (-1 for a separator)
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    TKLTodoMenuImages menuImages = TKLTodoMenuImages::Common;
    bool visible = true;             // shown when created (else CheckVisible decides)
    std::vector<int> shownWith;      // a separator: the tags it is shown with
};

// What decides which buttons exist at all.
struct TKLTodoToolbarLayoutInput {
    bool designing = false;          // the tree is being designed: no buttons
    bool taskList = true;            // false: the template list
    bool viewsToolbarShown = false;  // the base's views toolbar exists and shows
    bool filterToolbarIsMain = true; // no filter toolbar of its own
    bool showButtonHelp = false;     // klopShowButtonHelp
    bool showButtonRefresh = false;  // klopShowButtonRefresh
    bool disableTodoStart = false;   // kloeDisableTodoStart
    bool chartAssigned = false;
    bool previewAssigned = false;
};

// The buttons and separators of both toolbars in the order they are added.
std::vector<TKLTodoToolbutton> KLTodoToolbuttons(const TKLTodoToolbarLayoutInput &input);

// What a button's visibility is decided by.
struct TKLTodoVisibleFacts {
    TKLTodoFilter view;                  // options, grouping, template list
    bool rightsCacheEmpty = false;       // no rights read yet: New, Edit, Delete ask none
    bool createRight = false;            // "Aufgaben anlegen"
    bool viewRight = false;              // "Aufgaben ansehen"
    bool editRight = false;              // "Aufgaben bearbeiten"
    bool deleteRight = false;            // "Aufgaben löschen"
    bool exportRight = false;            // "Daten exportieren"
    bool startRight = false;             // "Aufgaben starten" (any of)
    bool taskPoolRight = false;          // "Aufgaben im allgemeinen Aufgabenpool sehen"
    bool readOnly = false;
    bool actionDisabledNew = false;      // the base's klopActionDisabled... options
    bool actionDisabledEdit = false;
    bool actionDisabledDelete = false;
    bool actionDisabledPrint = false;
    bool actionDisabledExport = false;
    bool showButtonRefresh = false;
    bool singleUser = false;
    bool outlookModule = false;          // the Outlook module on for the user
    bool useExcel = false;
    bool someRootHasChildren = false;
    bool chartAssigned = false;
    bool previewAssigned = false;
    bool startStopColumnShown = false;   // the start/stop column exists and is visible
    QString runningTodo_nr;              // the running task (empty: none)
    QString keyTodo_nr;                  // the task the button is asked for (the focused one)
    // The base's choice of buttons; unset: every button allowed.
    std::function<bool(int tag)> buttonAllowed;
};

// Grouped: by a field, or by category.
bool KLTodoIsGrouped(const TKLTodoFilter &view);

// Whether the command's toolbar button is shown.
bool KLTodoCheckVisible(int command, const TKLTodoVisibleFacts &facts);

// "G:" and the grouping's caption while grouped, else "Gruppierung".
QString KLTodoGroupByButtonCaption(const TKLTodoFilter &view, const QString &groupByText);
// "Anzahl: <limit>" with a record limit above 0, else "< Alle >".
QString KLTodoRecordLimitCaption(int limit);

struct TKLTodoButtonImage {
    int tag = 0;
    int image = -1;
    bool operator==(const TKLTodoButtonImage &) const = default;
};
// The picture of each filter button: one while its filter is set, another while not.
QList<TKLTodoButtonImage> KLTodoFilterButtonImages(const TKLTodoFilter &view);

// The buttons shown pressed: the task-pool filter while it is set, the
// preview while its hint is on.
struct TKLTodoPressedButtons {
    bool taskPool = false;
    bool preview = false;
};
TKLTodoPressedButtons KLTodoPressedButtons(const TKLTodoFilter &view);

// The New button: a drop-down of the templates in the task list when
// templates exist, else a plain button.
struct TKLTodoNewButton {
    bool dropDown = false;
    QString caption;
    QString hint;
};
TKLTodoNewButton KLTodoNewButton(const TKLTodoFilter &view);

// The layout of one visible column.
struct TKLTodoColumnLayout {
    int column = 0;                  // header position
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<int> fixedWidth;   // minimum = maximum = this width
    bool operator==(const TKLTodoColumnLayout &) const = default;
};
// The layout of the visible columns (header positions in display order; the
// first is the first visible column).
std::vector<TKLTodoColumnLayout> KLTodoColumnLayouts(const std::vector<int> &visibleColumns, bool grouped);

// The chart pane is shown while the list has a chart mode.
bool KLTodoChartVisible(TKLChartMode mode);

// The tags DisplayStatus shows by CheckVisible, with the separator shown
// with them: on the filter toolbar and on the main toolbar.
struct TKLTodoVisibleGroup {
    TKLTodoToolbarSide side;
    const char *separator;           // none for the last groups
    std::vector<int> tags;
};
std::vector<TKLTodoVisibleGroup> KLTodoStatusVisibleGroups();

} // namespace kl
