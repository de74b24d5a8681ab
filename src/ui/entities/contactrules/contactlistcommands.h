#pragma once
// Which commands of the contact list are shown and which can be used, and its
// menus and toolbar as data: pure functions of one look at the tree (its
// settings, the focused row's record, the selection, the rights, the
// installation). The menus and the toolbar ask them for their entries and
// buttons, and the dispatcher asks again with the key a command runs on, when
// it runs.

#include "contactlisttypes.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

struct TKLContactListLook {
    TKLContactListFilter filter;
    TqvKLTreeOptions treeOptions{klopCreatePopupmenu};
    bool readOnly = false;
    bool controlChainEnabled = true;    // the tree and all its parents are enabled
    bool displayDataWithoutMaster = false;
    bool hasStatement = false;          // a full read set the current statement
    int contactCount = 0;               // contact rows listed
    int selectedContacts = 0;           // contact rows selected
    int nodeCount = 0;                  // all rows
    bool someExpanded = false;
    bool rootHasChildren = false;
    std::optional<TContactListRec> focused;
    // The record of a listed contact; unset or none: not listed.
    std::function<std::optional<TContactListRec>(const QString &contact_nr)> findContact;
    QSet<QString> rights;               // keys of contactlistrights held
    bool moduleReminders = false;
    bool moduleClients = true;
    bool useExcel = false;
    bool singleUser = false;
    bool hasToolbar = false;
    bool toolbarShowsCaptions = true;
    // The collapse or the expand button is missing or hidden.
    bool collapseButtonsMissing = true;
    QStringList userfieldCaptions;
    // The user's choice of buttons; unset: every tag allowed.
    std::function<bool(int tag)> baseAllows;

    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
    bool focusedIsContact() const { return focused && focused->Nodetype == ntctContact; }
    // SelectedContact_Nr: the focused contact's key, empty for a group row or none.
    QString selectedContact_nr() const { return focusedIsContact() ? focused->contact_nr : QString(); }
};

// The rights, modules and settings of the signed-in user.
void KLFillContactListLookFromSession(TKLContactListLook &look);

// Whether the command can run now (CheckEnabled); an empty key means the
// selected contact. Also false while the tree or a parent is disabled.
bool KLContactListCheckEnabled(TqvKLTreeContactListPopupmenuCommand command, const QString &contact_nr,
                               const TKLContactListLook &look);
// Whether the toolbar button of the tag is shown after a status refresh: its
// own rule and the user's choice.
bool KLContactListButtonVisible(int tag, const TKLContactListLook &look);
// The commands that may appear as toolbar buttons (AvailableToolbarCommands).
TqvKLTreeContactListPopupmenuCommands KLContactListAvailableToolbarCommands(const TKLContactListLook &look);
// Whether the command's button starts shown in a new user's toolbar (the edit button does not).
bool KLContactListButtonShownAtFirst(TqvKLTreeContactListPopupmenuCommand command);

// ---- toolbar

enum class TKLContactListToolbarSide : quint8 { Main, Filter };
struct TKLContactListToolbutton {
    TKLContactListToolbarSide side = TKLContactListToolbarSide::Main;
    TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
    int tag = -1;                    // -1: a separator
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    std::vector<int> shownWith;      // a separator: shown while one of these is
};
struct TKLContactListToolbarInput {
    bool showButtonHelp = false;
    bool viewsToolbarIsMain = true;
    bool filterToolbarIsMain = true;
    bool readOnly = false;
    bool seeWithoutProjectsRight = false;
};
// The buttons and separators in the order the row reads, left to right.
std::vector<TKLContactListToolbutton> KLContactListToolbuttons(const TKLContactListToolbarInput &input);
// "G:" and the grouping's caption while grouped, else "Gruppierung".
QString KLContactListGroupByButtonCaption(const TKLContactListLook &look);
// The criteria's captions when any is chosen, else "Kriterien".
QString KLContactListCriteriaButtonCaption(const TKLContactListLook &look);
// The hints of the call, e-mail, web site and map buttons for the focused contact.
QString KLContactListButtonHint(int tag, const TKLContactListLook &look);
// The options and grouping buttons' pictures.
int KLContactListButtonImage(int tag, const TKLContactListLook &look);

// ---- menus

// The context menu for the focused row.
TKLTreeMenu KLContactListPopupMenu(const TKLContactListLook &look);
// The drop-down menu of a toolbar button (its tag: 22, 28, 32, 39); empty for another tag.
TKLTreeMenu KLContactListDropdownMenu(int tag, const TKLContactListLook &look);
TKLTreeMenu KLContactListGroupByMenu(const TKLContactListLook &look);
TKLTreeMenu KLContactListStatusFilterMenu(const TKLContactListLook &look);

// The grouping a group command sets (33..38; 37 with the field number as data).
bool KLContactListGroupByOfCommand(TqvKLTreeContactListPopupmenuCommand command, const QString &data,
                                   TqvKLTreeContactListGroupBy &groupBy);

// ---- dragging contacts

// Only contact rows can be dragged (no group rows).
bool KLContactListDragAllowed(const TContactListRec *rec);

// Where a drag points: onto a row, into the gap above or below one, or at no row.
enum class TKLContactListDropPlace : quint8 { OnNode, AboveOrBelow, Nowhere };

struct TKLContactListDropInput {
    bool sourceIsContactList = false;   // the rows come from a contact list
    TqvKLTreeContactListGroupBy groupBy = klgbctNone;
    TKLContactListDropPlace place = TKLContactListDropPlace::Nowhere;
    const TContactListRec *target = nullptr;   // the row pointed at
    bool ctrl = false;                  // Ctrl is held
};
// Contacts of a contact list may be dropped, while the list is grouped by
// client, onto a group row (never onto a contact row); any other drop only
// with Ctrl held.
bool KLContactListDropAccepted(const TKLContactListDropInput &in);

} // namespace kl
