// The item-changed broadcast on the desktop: windows as forms, trees as components.
#include "kl_treeitemchanged.h"

#include "klcustomtree.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kl {

namespace {

// One registration. The list is searched from its front, so a registration's place in it decides
// which class a tree gets when several tests accept it.
struct ReceiverClass {
    int registration;
    TKLTreeClass treeClass;
    TKLTreeInstanceTest isInstance;
};

// Registered from the user-interface thread at start and by tests.
std::vector<ReceiverClass> &receiverClasses()
{
    // Built at the first call, so a registration made while other static objects are still being
    // set up finds the list ready.
    static std::vector<ReceiverClass> classes;
    return classes;
}

// A tree as a component of the broadcast. The tree may go while a broadcast
// runs; then the component is no tree any more. The tree that sent the
// message hears nothing.
class TreeReceiver : public TKLItemChangedReceiver {
public:
    explicit TreeReceiver(TqvKLCustomTree *tree) : m_tree(tree) {}
    TKLTreeClass treeClass() const override
    {
        return m_tree ? KLItemChangedTreeClass(*m_tree) : TKLTreeClass::NoTree;
    }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override
    {
        // SelfControl is compared with the tree's own receiver base, not with this wrapper. A
        // sender therefore has to pass the tree itself to be left out; passing the object from
        // receiverOf would not match.
        if (m_tree && static_cast<const TKLItemChangedReceiver *>(m_tree.data()) != SelfControl)
            m_tree->ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
    }

private:
    QPointer<TqvKLCustomTree> m_tree;
};

// A window as a form of the broadcast; a closed or hidden window has no components.
class WindowForm : public TKLItemChangedForm {
public:
    WindowForm(const TKLDesktopItemChangedHost &host, QWidget *window) : m_host(host), m_window(window) {}
    // The count and component() each search the window anew. When a handler creates or deletes
    // trees between the two calls, an index can point to another tree or past the end, and then
    // component() answers nullptr.
    int componentCount() const override { return int(trees().size()); }
    std::shared_ptr<TKLItemChangedReceiver> component(int index) const override
    {
        const QList<TqvKLCustomTree *> list = trees();
        if (index < 0 || index >= list.size())
            return nullptr;
        return m_host.receiverOf(list[index]);
    }

private:
    QList<TqvKLCustomTree *> trees() const
    {
        if (!m_window || !m_window->isVisible())
            return {};
        return TKLDesktopItemChangedHost::trees(m_window);
    }

    // Held by reference, so a form must not be asked for a component after the host is gone.
    const TKLDesktopItemChangedHost &m_host;
    QPointer<QWidget> m_window;
};

bool isOpenForm(const QWidget *w)
{
    return w && w->isWindow() && w->isVisible();
}

} // namespace

// ---- receiver classes

int KLRegisterItemChangedTreeClass(TKLTreeClass treeClass, TKLTreeInstanceTest isInstance)
{
    // An empty test is refused here because calling it later in KLItemChangedTreeClass would
    // throw.
    if (!KLTreeClassReceivesItemChanged(treeClass) || !isInstance)
        return -1;
    // Numbers start at 1 and are not reused after an unregistering, so an old number cannot remove
    // a newer registration.
    static int next = 0;
    receiverClasses().push_back({++next, treeClass, std::move(isInstance)});
    return next;
}

bool KLUnregisterItemChangedTreeClass(int registration)
{
    std::vector<ReceiverClass> &classes = receiverClasses();
    const auto it = std::find_if(classes.begin(), classes.end(),
                                 [registration](const ReceiverClass &c) { return c.registration == registration; });
    if (it == classes.end())
        return false;
    classes.erase(it);
    return true;
}

// The first match wins, and a dynamic_cast test for a base class also accepts the classes derived
// from it. A derived class that needs its own entry must be registered before its base, or its
// trees get the base's class.
TKLTreeClass KLItemChangedTreeClass(const TqvKLCustomTree &tree)
{
    for (const ReceiverClass &c : receiverClasses())
        if (c.isInstance(tree))
            return c.treeClass;
    return tree.treeClass();
}

// ---- host

TKLDesktopItemChangedHost::TKLDesktopItemChangedHost()
{
    // A filter on the application object sees the events of the widgets as well. Without an
    // application object nothing is watched, m_order stays empty, and forms() lists windows in
    // Qt's order only, so the host is to be made after the application.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TKLDesktopItemChangedHost::~TKLDesktopItemChangedHost()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// Keeps m_order current. If window A is shown, then B, and A is activated again, the list goes
// from A to B, A and then to A, B. Hidden windows stay in the list and are passed over by forms(),
// and the event itself goes on to its receiver.
bool TKLDesktopItemChangedHost::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Child widgets get show events too; only windows may enter the order.
        if (w && w->isWindow()) {
            m_order.removeAll(w);
            m_order.prepend(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

QList<QWidget *> TKLDesktopItemChangedHost::forms() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &w : m_order)
        if (isOpenForm(w))
            list << w.data();
    // Adds the open windows the filter has not seen, such as those shown before the host was made.
    // The contains test keeps a window from being listed twice.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isOpenForm(w) && !list.contains(w))
            list << w;
    return list;
}

QList<TqvKLCustomTree *> TKLDesktopItemChangedHost::trees(QWidget *window)
{
    QList<TqvKLCustomTree *> list;
    if (!window)
        return list;
    // findChildren leaves out the object it is called on, so a tree that is itself the window is
    // added by hand.
    if (auto *self = qobject_cast<TqvKLCustomTree *>(window))
        list << self;
    list += window->findChildren<TqvKLCustomTree *>();
    return list;
}

int TKLDesktopItemChangedHost::formCount() const
{
    return int(forms().size());
}

// The index counts in the list as it stands at this call. The form object is cached per window, so
// repeated calls give the same object while the window lives.
std::shared_ptr<TKLItemChangedForm> TKLDesktopItemChangedHost::form(int index) const
{
    const QList<QWidget *> list = forms();
    if (index < 0 || index >= list.size())
        return nullptr;
    QWidget *window = list[index];
    std::shared_ptr<TKLItemChangedForm> &entry = m_forms[window];
    if (!entry) {
        entry = std::make_shared<WindowForm>(*this, window);
        // The entry must go with its window: a later window at the same address would otherwise
        // find the old form, whose pointer is already cleared. The captured pointer serves only as
        // the key and is not dereferenced.
        QObject::connect(window, &QObject::destroyed, this, [this, window] { m_forms.remove(window); });
    }
    return entry;
}

// Works like form(): one cached component per tree, dropped when the tree is destroyed so that a
// new tree at the same address gets its own.
std::shared_ptr<TKLItemChangedReceiver> TKLDesktopItemChangedHost::receiverOf(TqvKLCustomTree *tree) const
{
    if (!tree)
        return nullptr;
    std::shared_ptr<TKLItemChangedReceiver> &entry = m_receivers[tree];
    if (!entry) {
        entry = std::make_shared<TreeReceiver>(tree);
        QObject::connect(tree, &QObject::destroyed, this, [this, tree] { m_receivers.remove(tree); });
    }
    return entry;
}

std::shared_ptr<TKLDesktopItemChangedHost> KLInstallDesktopItemChangedHost()
{
    auto host = std::make_shared<TKLDesktopItemChangedHost>();
    KLSetItemChangedHost(host);
    return host;
}

} // namespace kl
