#pragma once
// Which commands of the client tree are shown and which can be used: pure
// functions of one look at the tree (its settings, the focused row's record,
// the selection, the rights, the installation). The menus and the toolbar ask
// them for their entries and buttons, and the dispatcher asks again with the
// key a command runs on, when it runs.

#include "clienttreetypes.h"
#include "treerecords_clients.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace kl {

// Everything the command rules decide on, taken in one look at the tree when
// a menu opens, a button is updated or a command runs.
struct TKLClientTreeLook {
    TKLClientsFilter filter;           // options, grouping, the loaded selection
    TqvKLTreeOptions treeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCheckboxSupport};
    bool readOnly = false;
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool hasStatement = false;         // a full read set the current statement
    int rowCount = 0;                  // client rows listed
    int checkedCount = 0;              // client rows checked
    bool someExpanded = false;
    bool rootHasChildren = false;
    int nodeCount = 0;                 // all rows
    std::optional<TClientRec> focused; // the focused row's record

    // rights held by the user (keys of clienttreerights)
    QSet<QString> rights;
    // installation and user settings
    bool moduleNotes = false;
    bool moduleInvoices = false;
    bool moduleReminders = false;
    bool quickStartActive = false;     // user setting QuickStartActive
    bool useExcel = false;             // user setting UseExcel
    // The base's choice of buttons (the user's toolbar configuration); unset: every tag allowed.
    std::function<bool(int tag)> baseAllows;

    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
    bool has(TqvKLTreeClientsOptionExt option) const { return filter.OptionsExt.contains(option); }
    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
    // The focused row is a client row, not a group or the all-clients row.
    bool focusedIsClient() const { return focused && focused->Nodetype == ntclClient; }
    // SelectedClient_Nr: the focused client's key; the zero key for the
    // all-clients row, empty for a group row or none.
    QString selectedClient_nr() const;
};

// The look at the tree for the signed-in user: the rights, modules and settings.
void KLFillClientTreeLookFromSession(TKLClientTreeLook &look);

// Whether the command's menu entry (and at first its button) is shown
// (CheckVisible). An empty key means the focused client.
bool KLClientTreeCheckVisible(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr,
                              const TKLClientTreeLook &look);
// Whether the command can run (CheckEnabled): also false while the tree or a
// parent is disabled. An empty key means the focused client.
bool KLClientTreeCheckEnabled(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr,
                              const TKLClientTreeLook &look);
// Whether the command's toolbar button is shown after a status refresh
// (DisplayStatus): its own rule and the base's choice.
bool KLClientTreeButtonVisible(int tag, const TKLClientTreeLook &look);
// The commands Initialize adds to the base's map of shown toolbar commands.
TqvKLTreeClientsPopupmenuCommands KLClientTreeDefaultToolbarCommands(const TKLClientTreeLook &look);
// Renaming in place: column 1 of a client row, not read-only, Edit enabled
// and the right "Kunde bearbeiten".
bool KLClientTreeCanRename(int column, const TKLClientTreeLook &look);
// The first line of a typed name (up to the first CR or LF).
QString KLClientNameFromTypedText(const QString &text);

} // namespace kl
