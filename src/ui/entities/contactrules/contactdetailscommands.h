#pragma once
// What a user can do with a client's contact details, without widgets: the
// commands, the facts they are decided on (rights, options, the focused
// contact, the state of the list), whether each is enabled and whether its
// toolbar button shows, the buttons a new user sees, the toolbar held as a
// table, the popup and grouping menus held as data, and the buttons' hints.

#include "contactdetailsquery.h"
#include "enumset.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

enum TqvKLTreeContactsPopupmenuCommand : quint8 {
    pmccNew,
    pmccEdit,
    pmccDelete,
    pmccPrint,
    pmccCallPhone,
    pmccSendEmail,
    pmccExpandAll,
    pmccCollapseAll,
    pmccGroupByOpenPopupmenu,
    pmccGroupByNone,
    pmccGroupByDescription,
    pmccGroupByContactType,
    pmccSendLetter,
    pmccAddressToClipboard,
    pmccOpenWebsite,
    pmccCopyContact,
    pmccShowInMap
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactsPopupmenuCommand, pmccShowInMap)
using TqvKLTreeContactsPopupmenuCommands = TEnumSet<TqvKLTreeContactsPopupmenuCommand>;

namespace contactdetailsrights {
inline constexpr char16_t Create[] = u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}";   // Kontakt anlegen
inline constexpr char16_t Edit[] = u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}";     // Kontakt bearbeiten
inline constexpr char16_t Delete[] = u"{54EE44FC-3093-47D4-9E89-374D2523223A}";   // Kontakt löschen
inline constexpr char16_t Show[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}";     // Kontakte anzeigen
} // namespace contactdetailsrights

// The facts the rules decide on.
struct TKLContactDetailsLook {
    bool mayCreate = false;
    bool mayEdit = false;
    bool mayDelete = false;
    bool mayShow = false;
    bool rightsListEmpty = false;    // no rights list read: every button shows
    bool readOnly = false;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool controlChainEnabled = true;
    QString masterClient_Nr;
    bool hasStatement = false;       // a read ran (the print's statement)
    int nodeCount = 0;
    bool rootHasChildren = false;
    bool someExpanded = false;
    TqvKLTreeContactsGroupBy groupBy = TqvKLTreeContactsGroupBy::klgbctNone;
    bool toolbarShowsCaptions = true;
    std::optional<TContactRec> focused;   // the focused contact's record
};

// The user's rights of the signed-in user into the look.
void KLFillContactDetailsRights(TKLContactDetailsLook &look);

bool KLContactDetailsCheckEnabled(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &look);
// Whether the toolbar button shows now (before the user's own choice of buttons).
bool KLContactDetailsButtonVisible(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &look);
// The commands that may be toolbar buttons.
TqvKLTreeContactsPopupmenuCommands KLContactDetailsAvailableToolbarCommands(const TKLContactDetailsLook &look);
// Whether a new user sees the button (the edit button is hidden until shown).
bool KLContactDetailsButtonShownByDefault(TqvKLTreeContactsPopupmenuCommand command);

// One entry of the toolbar, left to right.
struct TKLContactDetailsToolbutton {
    bool separator = false;
    QString name;      // separators: "sepCollapse", "sepAdditional", "sepFilter"
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    bool dropDown = false;
};
std::vector<TKLContactDetailsToolbutton> KLContactDetailsToolbuttons();
// The hint of a button for the focused contact (empty: the table's).
QString KLContactDetailsButtonHint(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &look);
// The picture of the grouping button.
int KLContactDetailsGroupButtonImage(TqvKLTreeContactsGroupBy groupBy);

// The popup menu for the focused contact.
TKLTreeMenu KLContactDetailsPopupMenu(const TKLContactDetailsLook &look);
// The grouping button's menu.
TKLTreeMenu KLContactDetailsGroupMenu(const TKLContactDetailsLook &look);
// The grouping a grouping command sets.
bool KLContactDetailsGroupByOfCommand(TqvKLTreeContactsPopupmenuCommand command, TqvKLTreeContactsGroupBy &groupBy);

} // namespace kl
