#pragma once
// The toolbars of the project items list without widgets: which commands the
// list offers as buttons for the user's rights, options and modules, the
// button map a new user starts with, the buttons of the main and the filter
// bar in their order with captions, hints and pictures, and the captions,
// pictures and pressed state the status gives them.

#include "kltreemenuitems.h"
#include "projectitemtypes.h"

#include <QList>
#include <QString>

#include <map>
#include <vector>

namespace kl {

// The commands the list offers as toolbar buttons.
TqvKLTreeProjectItemsPopupmenuCommands KLProjectItemsAvailableToolbarCommands(const TKLProjectItemsTreeState &tree,
                                                                              const TKLProjectItemsEnv &env);

// Whether the list's options offer the button of an available command: the
// currency filter only while items in a foreign currency exist, the state
// filter with its option, the chart only with a chart pane. The command's
// own rule decides besides.
bool KLProjectItemsButtonOffered(TqvKLTreeProjectItemsPopupmenuCommand command, const TKLProjectItemsTreeState &tree);

// Enters every offered command the map does not hold yet: visible, except
// edit, which a new user first sees hidden. Entries already in the map (the
// user's choice) stay.
void KLSeedProjectItemsVisibleButtons(std::map<int, bool> &visibleButtons,
                                      const TqvKLTreeProjectItemsPopupmenuCommands &commands);

enum class TKLProjectItemsToolbarSide : quint8 { Main, Filter };

struct TKLProjectItemsToolbutton {
    TKLProjectItemsToolbarSide side = TKLProjectItemsToolbarSide::Main;
    TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
    int tag = -1;                    // the command (-1 for a separator)
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    TKLTreeMenuImages menuImages = TKLTreeMenuImages::Common;
    std::vector<int> shownWith;      // a separator: the tags it is shown with
    bool enabledAtStart = false;     // print, edit, delete and new ask their rule when made
};

// What decides which buttons exist at all.
struct TKLProjectItemsToolbarLayoutInput {
    bool viewsToolbarShown = false;      // the base's views toolbar exists and shows
    bool filterToolbarIsMain = true;     // no filter toolbar of its own
    bool optionsOffered = false;         // pmcpiOptionsOpenPopupmenu is an available command
    bool bookingArchiveModule = false;
    bool showButtonRefresh = false;      // the base's klopShowButtonRefresh
    bool readOnly = false;
    int currencyImage = -1;              // the picture of the currency button
};

// The buttons and separators of both toolbars in the order they are added.
std::vector<TKLProjectItemsToolbutton> KLProjectItemsToolbuttons(const TKLProjectItemsToolbarLayoutInput &input);

// The caption of a sum-up key of the open times.
QString KLReportingSumUpModeCaption(TqvKLTreeReportingSumUpMode mode);

// The captions, pictures and the pressed open-times button the status gives
// the toolbar for the settings of the list.
struct TKLProjectItemsToolbarStatus {
    QString sumUpCaption;            // button 22
    QString currencyCaption;         // button 63
    QString groupByCaption;          // button 40
    int currencyImage = -1;          // 63
    int groupByImage = -1;           // 40
    int categoryImage = -1;          // 38
    int statusImage = -1;            // 65
    int dateImage = -1;              // 50
    int bookingArchiveImage = -1;    // 61
    bool openTimesDown = false;      // 19
};
// `currencySymbol` is that of the filtered currency, `groupByText` the
// caption of the grouping, `currencyImages` the two pictures of the
// currency button (without and with a currency filter).
TKLProjectItemsToolbarStatus KLProjectItemsToolbarStatusOf(const TKLProjectItemsFilter &filter,
                                                           const QString &currencySymbol, const QString &groupByText,
                                                           int currencyImageAll, int currencyImageFiltered);

// The buttons whose visibility the status sets, in its order, each with the
// bar it is on; separators follow the buttons they are shown with.
struct TKLProjectItemsVisibilityStep {
    TKLProjectItemsToolbarSide side = TKLProjectItemsToolbarSide::Main;
    int tag = -1;                    // a button, or -1 for a separator
    QString separator;               // a separator's name
    QList<int> shownWith;            // a separator: the tags it is shown with
};
std::vector<TKLProjectItemsVisibilityStep> KLProjectItemsVisibilitySteps(bool filterToolbarIsMain);

} // namespace kl
