#pragma once
// The toolbars of the time-entry list without widgets: which commands the
// list offers as buttons for the user's rights, options and modules, the
// button map a new user starts with, the buttons of the main and filter
// toolbars in their order with captions, hints and pictures, and what the
// status shows on them (pictures of filters in force, the record limit's
// caption, the date column's width). Also the hint after a slow read.

#include "klincludes.h"
#include "timestampscommands.h"
#include "timestampsfilter.h"

#include <QString>

#include <map>
#include <vector>

namespace kl {

// What decides the commands offered as toolbar buttons. The rights are the
// user's (true when the rights list is not loaded); disabled... are the tree's
// klopActionDisabled... options.
struct TKLTimestampsToolbarInput {
    bool readOnly = false;
    bool mayNew = true;              // "Zeitstempel nachtragen"
    bool mayEdit = true;             // "Zeitstempel bearbeiten"
    bool mayDelete = true;           // "Zeitstempel löschen"
    bool mayCreateProjectItem = true; // "Projektleistung anlegen"
    bool mayStartProject = true;     // "Projekt starten"
    bool mayStartTodo = true;        // "Aufgaben starten"
    bool mayView = true;             // "Zeitstempel anzeigen"
    bool mayExport = true;           // "Daten exportieren"
    bool mayViewBookingArchive = true; // "Buchungsarchiv ansehen"
    bool disabledNew = false;
    bool disabledEdit = false;
    bool disabledDelete = false;
    bool disabledPrint = false;
    bool disabledExport = false;
    TqvKLTreeTimestampsOptionsExt options;
    bool moduleProjectItems = false;
    bool moduleBookingArchive = false;
    bool useExcel = false;           // the user's setting
    bool chartAssigned = false;
};

// The commands the list offers as toolbar buttons.
TqvKLTreeTimestampsPopupmenuCommands KLTimestampsAvailableToolbarCommands(const TKLTimestampsToolbarInput &input);

// Enters every offered command the map does not hold yet, in ascending order:
// visible, except edit and refresh, which a new user first sees hidden.
// Entries already in the map (the user's choice) stay.
void KLSeedTimestampsVisibleButtons(std::map<int, bool> &visibleButtons,
                                    const TqvKLTreeTimestampsPopupmenuCommands &commands);

enum class TKLTimestampsToolbarSide : quint8 { Main, Filter };
using TKLTimestampsButtonKind = TKLTreeButtonKind;

struct TKLTimestampsToolbutton {
    TKLTimestampsToolbarSide side = TKLTimestampsToolbarSide::Main;
    TKLTimestampsButtonKind kind = TKLTimestampsButtonKind::Button;
    int tag = -1;                    // the command (-1 for a separator)
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    std::vector<int> shownWith;      // a separator: the tags it is shown with
};

// What decides which buttons exist at all.
struct TKLTimestampsToolbarLayoutInput {
    bool viewsToolbarShown = false;      // the framework's views toolbar exists and shows
    bool filterToolbarIsMain = true;     // no filter toolbar of its own
    bool mayViewBookingArchive = true;
    bool moduleBookingArchive = false;
    bool canStartStop = false;           // kltsCanStartStopProject
    bool showButtonRefresh = false;      // the framework's klopShowButtonRefresh
};

// The buttons and separators of both toolbars in the order they are added.
std::vector<TKLTimestampsToolbutton> KLTimestampsToolbuttons(const TKLTimestampsToolbarLayoutInput &input);

// The picture of a filter button for the filter in force (-1: the button has
// no filter picture). recordLimit is the framework's record limit.
int KLTimestampsFilterButtonImage(TqvKLTreeTimestampsPopupmenuCommand command, const TKLTimestampsFilter &filter,
                                  bool grouped, int recordLimit);
// "Anzahl: N" for a record limit, else "< Alle >".
QString KLTimestampsRecordLimitCaption(int recordLimit);
// The width of the date column after a read: 190 grouped by day; else with
// groups that have rows 190 with a round mode and 250 without; 0: unchanged.
int KLTimestampsDateColumnWidth(const TKLTimestampsFilter &filter, bool rootsHaveChildren);

// What the hint after a slow read needs.
struct TKLTimestampsSlowRead {
    int seconds = 0;                 // whole seconds the read took
    int rows = 0;                    // rows of the tree, group and footer rows included
    bool treeVisible = true;
    bool dateRangeSet = false;       // a period with bounds
    int recordLimit = 0;
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    bool visibilityOwn = false;      // only the user's own entries are shown
    bool singleUser = false;
};
// The text of the information "Leistungsprüfung" after a read of more than 3
// seconds over an unbounded or long period; empty when the read was not slow.
QString KLTimestampsSlowReadHint(const TKLTimestampsSlowRead &read);
// The key under which the user may have turned the slow-read hint off.
QString KLTimestampsSlowReadHintKey();

} // namespace kl
