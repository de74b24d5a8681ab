#pragma once
// Which rows of a data tree may be dropped onto a client, project or user
// picker, as data: for a tree class name and a picker kind, the node kinds the
// picker accepts (of the tree's focused node) and which Selected…_Nr getter of
// the tree gives the dropped key. The table starts with the trees of the
// desktop; a later tree adds its own rows with KLRegisterPickerDropRule or,
// for a tree with the usual kinds (client 0, 3; project 0, 4; user 0, 5),
// KLRegisterPickerDropTree.

#include <QList>
#include <QString>

#include <optional>

namespace kl {

class TqvKLCustomTree;

// The pickers that take dropped rows.
enum TKLPickerDropKind : quint8 { klpdkClient, klpdkProject, klpdkUser };

// The tree getter a drop reads.
enum TKLTreeSelectedKey : quint8 { kltskClient, kltskProject, kltskUser, kltskCreator };

struct TKLPickerDropRule {
    QList<int> nodeKinds;              // accepted kinds of the focused node
    TKLTreeSelectedKey getter = kltskClient;

    bool operator==(const TKLPickerDropRule &) const = default;
};

// The rule of a tree class for a picker kind; none when the tree gives that
// picker nothing.
std::optional<TKLPickerDropRule> KLPickerDropRule(const QString &treeClass, TKLPickerDropKind kind);
// Adds or replaces one rule (user-interface thread).
void KLRegisterPickerDropRule(const QString &treeClass, TKLPickerDropKind kind, const TKLPickerDropRule &rule);
// Adds a tree with the usual rules: client 0, 3 reading SelectedClient_Nr,
// project 0, 4 reading SelectedProject_Nr, user 0, 5 reading SelectedUser_Nr.
void KLRegisterPickerDropTree(const QString &treeClass);
// Forgets the registered rules of a tree class (the initial table stays).
void KLUnregisterPickerDropTree(const QString &treeClass);

// True when the tree's focused node may be dropped onto a picker of the kind.
bool KLPickerDropAccepts(const TqvKLCustomTree &tree, TKLPickerDropKind kind);
// The key the drop gives (the rule's getter on the tree); empty when the
// drop is not accepted.
QString KLPickerDropKey(const TqvKLCustomTree &tree, TKLPickerDropKind kind);

} // namespace kl
