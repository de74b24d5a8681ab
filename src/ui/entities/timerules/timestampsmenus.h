#pragma once
// The menus of the time-entry list as data: the context menu, built anew each
// time it opens for the focused row and the column under the mouse, and the
// drop-down menus of the toolbar buttons. Each item carries its caption,
// command, the values its handler reads, check mark, radio group, bold,
// image, enabled and visible state; the widgets only turn the list into a
// QMenu. Whether a command is enabled is asked of a function passed in, the
// same one the toolbar and the keys ask.

#include "kltreemenuitems.h"
#include "timestampscommands.h"
#include "timestampsviewsettings.h"
#include "treerecords_projects.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// The rights the menus ask for.
namespace timestampsmenurights {
inline constexpr char16_t Edit[] = u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}";          // Zeitstempel bearbeiten
inline constexpr char16_t EditComment[] = u"{B2494F86-DA10-4332-8075-4BDAE0FB89C0}";   // ... (nur Kommentar)
inline constexpr char16_t Show[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";          // Zeitstempel anzeigen
inline constexpr char16_t Add[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";           // Zeitstempel nachtragen
inline constexpr char16_t Delete[] = u"{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}";        // Zeitstempel löschen
inline constexpr char16_t ChangeState[] = u"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}";   // Abrechnungsstatus ändern
inline constexpr char16_t ChangeOthers[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}";  // ... anderer Mitarbeiter ändern
inline constexpr char16_t ShowClients[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
inline constexpr char16_t ShowProjects[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";
inline constexpr char16_t ShowTasks[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";
inline constexpr char16_t EditInvoice[] = u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}";
inline constexpr char16_t ShowInvoices[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";
inline constexpr char16_t ShowProjectItems[] = u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}";
inline constexpr char16_t ShowUsers[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";
inline constexpr char16_t StartTasks[] = u"{503FA8A4-3F72-4405-8B7E-94D843537C08}";
inline constexpr char16_t StartProjects[] = u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";
inline constexpr char16_t StartRetroactively[] = u"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}";
inline constexpr char16_t ShowBookingArchive[] = u"{442A6524-A6CE-4B2D-B552-71E269142FAE}";
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";
inline constexpr char16_t ShowPricetables[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";
inline constexpr char16_t ShowActivities[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";
inline constexpr char16_t ShowTextphrases[] = u"{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}";
} // namespace timestampsmenurights

// The toolbar button of the framework's visibility filter.
inline constexpr int kTimestampsVisibilityButtonTag = 300;

// The items are those every list's menus share (kltreemenuitems.h); a comment
// item goes to the comment handler (otherHandler), its values in data, data2
// and guid.
// The rows the fillers list; the widgets read them from the database
// (timestampsmenureader.h) only when the filler runs.
struct TKLMenuProjecttype {
    QString key, name;
};
struct TKLMenuBookingArchive {
    QString key, name;
    TDateTime from = 0, till = 0;
};
struct TKLMenuPricegroup {
    QString key, name;
};
struct TKLMenuActivity {
    QString key, name, shortcut;
    bool active = true;
};
struct TKLMenuTextphrase {
    QString key, shortcut, text; // the phrase as stored (rich or plain text)
};

// Whether a command may run now, for the key (empty: the selection).
using TKLTimestampsCommandEnabled =
    std::function<bool(TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid)>;

// Everything the menus are built from, taken when the menu opens.
struct TKLTimestampsMenuContext {
    // ---- the selection
    std::optional<TTimestampRec> selected; // the focused row; none without focus
    int selectedCount = 0;                 // rows selected
    int selectedTimestampsCount = 0;       // time-entry rows selected
    QStringList selectedComments;          // the comments of the selected time entries
    int popupColumn = -1;                  // the column under the mouse

    // ---- the tree
    bool readOnly = false;
    bool actionDisabledNew = false, actionDisabledEdit = false, actionDisabledDelete = false;
    bool actionDisabledPrint = false, actionDisabledExport = false;
    bool showFilterVisibility = false;     // the framework option klopShowFilterVisibility
    bool rootHasChildren = false;
    bool actionsColumnVisible = false;     // the start/stop column is shown
    TKLTimestampsView view;                // filters, grouping, options and the chart's settings

    // ---- the toolbar
    bool hasToolbar = false;
    bool toolbarShowsCaptions = true;
    QSet<int> visibleButtons;              // tags of the buttons shown (a missing button is not)

    // ---- the user and the installation
    QString currentUserNr;
    bool builtInUser = false;              // one of the built-in system users
    bool administrator = false;            // the signed-in user is an administrator
    std::function<bool(const QString &right)> hasRight;
    bool singleUser = false;
    bool clientsModule = false, tasksModule = false, invoiceModule = false, projectItemsModule = false;
    bool workareasModule = false, bookingArchiveModule = false;
    bool pricetablesActive = false;
    bool externalTicketsystem = false;
    bool useLocations = false;             // user setting UseLocations
    bool useExcel = false;                 // user setting UseExcel

    // ---- the running entry of the signed-in user
    QString runningTimes_nr;
    QString runningProject_nr;

    // ---- what the column menus list
    QStringList mruLocations;              // the remembered locations, most recent first
    QString clipboardText;
    std::function<std::vector<TKLMenuProjecttype>()> projecttypes;
    std::function<std::vector<TKLMenuBookingArchive>()> bookingArchives;
    std::function<std::vector<TKLMenuPricegroup>()> pricegroups;     // for the focused entry
    std::function<std::vector<TKLMenuActivity>()> activities;        // for the focused entry
    std::function<std::vector<TKLMenuTextphrase>()> textphrases;

    // Unset: every command is enabled.
    TKLTimestampsCommandEnabled checkEnabled;

    bool right(const char16_t *key) const;
    bool enabled(TqvKLTreeTimestampsPopupmenuCommand command) const;
};

// The flags taken from the focused row when a menu opens.
struct TKLTimestampsMenuFlags {
    bool accountable = true;       // no entry, or an entry billed internally and externally
    bool bookableProject = true;   // no entry, or its project takes bookings (state < 2 or 100..109)
    bool locked = false;           // read-only tree, or a closed project, or a booking-archived entry
    bool editableEntry = false;    // an entry is focused, edit not blocked, not archived
};
TKLTimestampsMenuFlags KLTimestampsMenuFlags(const TKLTimestampsMenuContext &context);

// The context menu for the focused row and the column under the mouse: a
// column menu alone (comment, start/stop, price group, activity, location),
// the billing states of the status column, or else the general menu.
TKLTreeMenu KLTimestampsPopupMenu(const TKLTimestampsMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLTreeMenu KLTimestampsDropdownMenu(int tag, const TKLTimestampsMenuContext &context);

// ---- the fillers
TKLTreeMenu KLTimestampsGroupByMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsFilterStatusMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsAccountModeMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsProjecttypeMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsBookingArchiveMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsDateFilterMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsRecordLimitMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsChartMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsOptionsMenu(const TKLTimestampsMenuContext &context);
// The menu of the start/stop cell of the focused entry: continue, start
// retroactively or with a comment; or stop and what else the running entry offers.
TKLTreeMenu KLTimestampsStartMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsStopMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsPricegroupMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsActivityMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsLocationMenu(const TKLTimestampsMenuContext &context);
TKLTreeMenu KLTimestampsCommentMenu(const TKLTimestampsMenuContext &context);
// The three billing states, the focused entry's checked.
TKLTreeMenu KLTimestampsStateItems(const TKLTimestampsMenuContext &context);

// ---- reading a menu
// The first item with the caption, searched depth first; nullptr when none.
const TKLTreeMenuItem *KLFindTimestampsMenuItem(const TKLTreeMenu &menu, const QString &caption);
// The item is there and visible, and so are the sub-menus it sits in.
bool KLTimestampsMenuOffers(const TKLTreeMenu &menu, const QString &caption);

} // namespace kl
