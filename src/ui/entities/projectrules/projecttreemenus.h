#pragma once
// The menus of the project tree as data: the context menu, built anew each
// time it opens for the focused node and the column under the mouse, and the
// drop-down menus of the toolbar buttons. Each item carries its caption,
// command, data, check mark, radio group, bold, image, enabled and visible
// state; the widgets only turn the list into a QMenu. An item is enabled as
// the command's rule says (the same rule the toolbar, the keys and the
// dispatcher ask) and, for a value list, as the value allows.

#include "hotkeyregistry.h"
#include "projecttreeenabling.h"
#include "kltreemenuitems.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// The menu items are those every list's menus share (kltreemenuitems.h).
using TKLProjectTreeMenuItemKind = TKLTreeMenuItemKind;
using TKLProjectTreeMenuFiller = TKLTreeMenuFiller;
using TKLProjectTreeMenuItem = TKLTreeMenuItem;
using TKLProjectTreeMenu = TKLTreeMenu;

// The rows the column menus list; the widgets read them only when a menu needs them.
struct TKLProjectTreeMenuRow {
    QString key, caption;
    int image = -1;
};
// A project with a quick-access number of the signed-in user.
struct TKLProjectTreeQuickAccessRow {
    int shortcut = 0;
    QString name;                 // the project's display name (client, main project, project)
};
// The user fields of projects: caption and whether the field is active.
struct TKLProjectTreeUserfield {
    QString caption;
    bool active = false;
};

// Everything the menus are built from, taken when the menu opens.
struct TKLProjectTreeMenuContext {
    TKLProjectTreeLook look;               // the same look the command rules take
    std::optional<TProjectRec> node;       // the focused node's record; none without a focused node
    int popupColumn = -1;                  // the column under the mouse
    bool ownPopupMenu = true;              // the menu is a TqvKLPopupMenu of this tree
    bool hasToolbar = false;
    bool toolbarShowsCaptions = true;
    bool collapseButtonsShown = false;     // the toolbar's collapse and expand buttons are shown
    bool showFilterVisibility = false;     // the tree base option klopShowFilterVisibility
    QList<int> activeStates;               // active states of the state cache, 0..6 and 100..109
    bool customStates = false;             // the state cache holds custom states
    int recordLimit = 0;
    TDateTime today = 0;
    std::vector<TKLProjectTreeUserfield> userfields; // fields 1..10
    const THotkeyRegistry *hotkeys = nullptr;        // none: the process's registry
    std::function<std::vector<TKLProjectTreeQuickAccessRow>()> quickAccess;
    std::function<std::vector<TKLProjectTreeMenuRow>()> inChargeUsers;   // for the focused project
    std::function<std::vector<TKLProjectTreeMenuRow>()> contacts;        // of the focused node's client
    std::function<std::vector<TKLProjectTreeMenuRow>()> projecttypes;    // active types
    std::function<std::vector<TKLProjectTreeMenuRow>()> filterProjecttypes; // types in use
    std::function<std::vector<TKLProjectTreeMenuRow>()> workgroups;      // caption with " [Standard]"
    std::function<std::vector<TKLProjectTreeMenuRow>()> pricetables;     // for today
    std::function<std::vector<TKLProjectTreeMenuRow>()> pricegroups;     // for the user node

    bool enabled(TqvKLTreeProjectsPopupmenuCommand command) const;
};

// The context menu for the focused node and the column under the mouse: a
// column menu alone, or else the general menu, tidied. Empty for the
// start/stop column of an editable project.
TKLProjectTreeMenu KLProjectTreePopupMenu(const TKLProjectTreeMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLProjectTreeMenu KLProjectTreeDropdownMenu(int tag, const TKLProjectTreeMenuContext &context);

// ---- the external reports ("Reports")
// The report group whose reports the submenu lists: "Kunden" on a client
// node, "Mitarbeiter" on an employee node, "Projekte" otherwise.
QString KLProjectTreeReportGroup(const TKLProjectTreeMenuContext &context);
// What a report of the submenu prints for: the selected employee or the
// zero key; the selected client, else the master client; the selected
// project, else the master main project, as main project and as project.
struct TKLProjectTreeReportKeys {
    QString user_nr, client_nr, project_nr;
    bool operator==(const TKLProjectTreeReportKeys &) const = default;
};
TKLProjectTreeReportKeys KLProjectTreeReportKeys(const QString &selectedUser, const QString &masterClient,
                                                 const QString &selectedClient, const QString &masterMainProject,
                                                 const QString &selectedProject);

// ---- the builders
TKLProjectTreeMenu KLProjectTreeStartMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeRunningEntryMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeRecordLimitMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeLastTimestampMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeStatusFilterMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeQuickAccessMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeNewMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreePriorityFilterMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeAccountmodeFilterMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeProjecttypeFilterMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeChartMenu(const TKLProjectTreeMenuContext &context);
TKLProjectTreeMenu KLProjectTreeGroupByMenu(const TKLProjectTreeMenuContext &context);

// The caption of a quick-access item: modifier, "+&", the digit, ": ", a tab,
// the name with "&" doubled and "[nicht verfügbar]" when neither hot key of
// the digit is registered.
QString KLProjectTreeQuickAccessCaption(int hotKeyModifier, int number, const QString &name,
                                        const THotkeyRegistry &hotkeys);

// ---- reading a menu
// The first item with the caption, searched depth first; nullptr when none.
const TKLProjectTreeMenuItem *KLFindProjectTreeMenuItem(const TKLProjectTreeMenu &menu, const QString &caption);
// The item is there and visible, and so are the sub-menus it sits in.
bool KLProjectTreeMenuOffers(const TKLProjectTreeMenu &menu, const QString &caption);

} // namespace kl
