#pragma once
// The toolbars of the project tree without widgets: which commands the tree
// offers as buttons for the user's rights, options and modules, the button
// map a new user starts with, and the buttons of the main and filter toolbars
// in their order with captions, hints and pictures. Whether a button is
// enabled and shown is the command's rule (projecttreeenabling.h).

#include "klincludes.h"
#include "projecttreeenabling.h"

#include <QString>

#include <map>
#include <vector>

namespace kl {

// The commands the tree offers as toolbar buttons.
TqvKLTreeProjectsPopupmenuCommands KLProjectTreeAvailableToolbarCommands(const TKLProjectTreeLook &look);

// Enters every offered command the map does not hold yet: visible, except
// edit and refresh, which a new user first sees hidden. Entries already in
// the map (the user's choice) stay.
void KLSeedProjectTreeVisibleButtons(std::map<int, bool> &visibleButtons,
                                     const TqvKLTreeProjectsPopupmenuCommands &commands);

enum class TKLProjectTreeToolbarSide : quint8 { Main, Filter };
using TKLProjectTreeButtonKind = TKLTreeButtonKind;
// The picture list of a button's drop-down menu.
enum class TKLProjectTreeMenuImages : quint8 { Common, ProjectTree, ProjectStates };

struct TKLProjectTreeToolbutton {
    TKLProjectTreeToolbarSide side = TKLProjectTreeToolbarSide::Main;
    TKLProjectTreeButtonKind kind = TKLProjectTreeButtonKind::Button;
    int tag = -1;                    // the command (-1 for a separator)
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    TKLProjectTreeMenuImages menuImages = TKLProjectTreeMenuImages::Common;
    std::vector<int> shownWith;      // a separator: the tags it is shown with
};

// What decides which buttons exist at all.
struct TKLProjectTreeToolbarLayoutInput {
    bool viewsToolbarShown = false;      // the framework's views toolbar exists and shows
    bool filterToolbarIsMain = true;     // no filter toolbar of its own
    bool canStartStop = false;           // klpoCanStartStopProject
    bool showButtonRefresh = false;      // the framework's klopShowButtonRefresh
};

// The buttons and separators of both toolbars in the order they are added.
std::vector<TKLProjectTreeToolbutton> KLProjectTreeToolbuttons(const TKLProjectTreeToolbarLayoutInput &input);

} // namespace kl
