#pragma once
// The item-changed broadcast on the desktop: the open forms are the visible
// top-level windows, in the screen's order (the form shown or activated last
// stands first), and their components are the data trees in them in creation
// order. A tree receives the broadcast as one of the entity tree classes when
// its class (or a class it derives from) is registered as a receiver class:
//
//     KLRegisterItemChangedTree<TqvKLTreeUsers>(TKLTreeClass::Users);
//
// Other trees, and the tree that sends, receive nothing.

#include "klitemchanged.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace kl {

class TqvKLCustomTree;

// ---- the receiver classes

using TKLTreeInstanceTest = std::function<bool(const TqvKLCustomTree &tree)>;

// Registers a receiver class: trees for which the test answers true receive
// as `treeClass`. Returns the registration's number (for the unregistering of
// tests), or -1 when `treeClass` is none of the sixteen entity tree classes.
int KLRegisterItemChangedTreeClass(TKLTreeClass treeClass, TKLTreeInstanceTest isInstance);
// Removes the registration with the number; false when there is none.
bool KLUnregisterItemChangedTreeClass(int registration);

// Registers the class Tree and the classes derived from it.
template <typename Tree>
int KLRegisterItemChangedTree(TKLTreeClass treeClass)
{
    return KLRegisterItemChangedTreeClass(
        treeClass, [](const TqvKLCustomTree &tree) { return dynamic_cast<const Tree *>(&tree) != nullptr; });
}

// The class under which the tree hears the broadcast: the first registered
// receiver class it is an instance of, else the class the tree reports itself.
TKLTreeClass KLItemChangedTreeClass(const TqvKLCustomTree &tree);

// ---- the host

class TKLDesktopItemChangedHost : public QObject, public TKLItemChangedHost {
public:
    // Watches the windows being shown and activated from now on; windows open
    // before come after them in the list.
    TKLDesktopItemChangedHost();
    ~TKLDesktopItemChangedHost() override;

    int formCount() const override;
    std::shared_ptr<TKLItemChangedForm> form(int index) const override;

    // The open forms in the screen's order.
    QList<QWidget *> forms() const;
    // The data trees of the window in creation order (the window itself first
    // when it is a tree).
    static QList<TqvKLCustomTree *> trees(QWidget *window);

    // The component that stands for the tree in the broadcast (one per tree,
    // for as long as the tree lives).
    std::shared_ptr<TKLItemChangedReceiver> receiverOf(TqvKLCustomTree *tree) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_order;   // shown or activated last first
    mutable QHash<const QObject *, std::shared_ptr<TKLItemChangedForm>> m_forms;
    mutable QHash<const QObject *, std::shared_ptr<TKLItemChangedReceiver>> m_receivers;
};

// Makes a new desktop host the broadcast's host (desktop programs at start)
// and returns it.
std::shared_ptr<TKLDesktopItemChangedHost> KLInstallDesktopItemChangedHost();

} // namespace kl
