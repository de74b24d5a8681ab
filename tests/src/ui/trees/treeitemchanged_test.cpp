// The item-changed broadcast on the desktop: it reaches ItemChanged of the open
// trees of a registered receiver class (and of classes derived from it), not
// the sender, not a tree of an unregistered class, not a closed window; forms
// are walked last to first in the screen's order, their trees last to first.
#include "kl_treeitemchanged.h"

#include "klcustomtree.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// A tree that writes its name into the shared log when it hears the broadcast.
class RecordingTree : public TqvKLCustomTree {
public:
    RecordingTree(const QString &name, QStringList &log, QWidget *parent) : TqvKLCustomTree(parent), m_name(name), m_log(log) {}
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        m_log << QStringLiteral("%1:%2:%3").arg(m_name).arg(int(itemtype)).arg(guid_nr);
        if (onItemChanged)
            onItemChanged(itemstate);
    }
    std::function<void(TKLItemChangedState &)> onItemChanged;

private:
    QString m_name;
    QStringList &m_log;
};
class UsersLikeTree : public RecordingTree {
    using RecordingTree::RecordingTree;
};
class DerivedUsersTree : public UsersLikeTree {
    using UsersLikeTree::UsersLikeTree;
};
class UnregisteredTree : public RecordingTree {
    using RecordingTree::RecordingTree;
};

const QString kKey = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");

class DesktopBroadcast : public ::testing::Test {
protected:
    void SetUp() override
    {
        registration = KLRegisterItemChangedTree<UsersLikeTree>(TKLTreeClass::Users);
        ASSERT_GT(registration, 0);
    }
    void TearDown() override
    {
        KLUnregisterItemChangedTreeClass(registration);
        KLClearOnItemChanged();
    }
    // A shown window holding trees made by the factories, in this order.
    template <typename... Trees>
    std::unique_ptr<QWidget> window(Trees *&...trees)
    {
        auto w = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(w.get());
        ((trees = new Trees(QStringLiteral("t%1").arg(++count), log, w.get()), layout->addWidget(trees)), ...);
        w->show();
        return w;
    }
    void send(const TKLItemChangedReceiver *sender)
    {
        KLItemChanged(klitUser, klicsRereadItem, kKey, QString(), sender);
    }

    ScopedKLItemChangedHost scopedHost{std::make_shared<TKLDesktopItemChangedHost>()};
    int registration = -1;
    int count = 0;
    QStringList log;
};

// The sender and the unregistered tree hear nothing; a tree of the registered
// class in the same window and in another window does, and so does a tree of
// a class derived from it.
TEST_F(DesktopBroadcast, ReachesRegisteredTreesButNotTheSender)
{
    UsersLikeTree *sender = nullptr, *sibling = nullptr;
    UnregisteredTree *other = nullptr;
    DerivedUsersTree *derived = nullptr;
    auto first = window(sender, other, sibling);
    auto second = window(derived);
    send(sender);
    EXPECT_EQ(log, (QStringList{QStringLiteral("t3:7:") + kKey, QStringLiteral("t4:7:") + kKey}));
    EXPECT_EQ(KLItemChangedTreeClass(*other), TKLTreeClass::OtherTree);
    EXPECT_EQ(KLItemChangedTreeClass(*derived), TKLTreeClass::Users);

    // Sent by a dialog (no sender tree): every registered tree hears it.
    log.clear();
    send(nullptr);
    EXPECT_EQ(log.size(), 3) << log.join(u' ').toStdString();
    EXPECT_FALSE(log.join(u' ').contains(QStringLiteral("t2:")));
}

// Forms last to first in the screen's order (the window shown or activated
// last stands first, so it hears last), trees in a form last to first; a
// receiver that handles the message ends it, the callback included.
TEST_F(DesktopBroadcast, OrderAndHandled)
{
    UsersLikeTree *a = nullptr, *b = nullptr, *c = nullptr;
    auto older = window(a, b);
    auto newer = window(c);
    bool callback = false;
    KLSetOnItemChanged([&](TKLItemType, const TKLItemChangedReceiver *, const QString &, const QString &,
                           TKLItemChangedState &) { callback = true; });
    send(nullptr);
    EXPECT_EQ(log.join(u' ').remove(u':' + QString::number(klitUser) + u':' + kKey),
              QStringLiteral("t2 t1 t3"));
    EXPECT_TRUE(callback);

    // Activating the older window puts it first: now it hears last.
    log.clear();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(older.get(), &activate);
    send(nullptr);
    EXPECT_EQ(log.join(u' ').remove(u':' + QString::number(klitUser) + u':' + kKey),
              QStringLiteral("t3 t2 t1"));

    log.clear();
    callback = false;
    b->onItemChanged = [](TKLItemChangedState &state) { state = klicsHandled; };
    send(nullptr);
    EXPECT_EQ(log.join(u' ').remove(u':' + QString::number(klitUser) + u':' + kKey), QStringLiteral("t3 t2"));
    EXPECT_FALSE(callback);
}

// A hidden window is closed: its trees hear nothing. A tree that a receiver
// deletes while the broadcast runs is passed over.
TEST_F(DesktopBroadcast, ClosedWindowsAndTreesGoneMeanwhile)
{
    UsersLikeTree *a = nullptr, *b = nullptr, *c = nullptr;
    auto shown = window(a, b);
    auto closed = window(c);
    closed->hide();
    b->onItemChanged = [&a](TKLItemChangedState &) {
        delete a;
        a = nullptr;
    };
    send(nullptr);
    EXPECT_EQ(log, QStringList{QStringLiteral("t2:7:") + kKey});
    EXPECT_EQ(a, nullptr);
}

// Only the sixteen entity tree classes can be registered; a removed
// registration no longer counts.
TEST_F(DesktopBroadcast, Registrations)
{
    EXPECT_EQ(KLRegisterItemChangedTree<UnregisteredTree>(TKLTreeClass::OtherTree), -1);
    EXPECT_EQ(KLRegisterItemChangedTree<UnregisteredTree>(TKLTreeClass::NoTree), -1);
    UsersLikeTree *a = nullptr;
    auto w = window(a);
    EXPECT_EQ(KLItemChangedTreeClass(*a), TKLTreeClass::Users);
    EXPECT_TRUE(KLUnregisterItemChangedTreeClass(registration));
    EXPECT_FALSE(KLUnregisterItemChangedTreeClass(registration));
    EXPECT_EQ(KLItemChangedTreeClass(*a), TKLTreeClass::OtherTree);
    send(nullptr);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
