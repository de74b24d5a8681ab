// The item-changed broadcast over an in-memory registry of forms and trees:
// order, sender, tree classes, handled state, suspend switch, callback,
// receivers that close forms or raise, and the table shortcuts.
#include "klitemchanged.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kl;

namespace {

// One logged delivery. The state is copied as it stood on arrival, so a receiver that changes it
// afterwards does not alter its own entry. The sender pointer is kept only for identity
// comparison.
struct Call {
    QString receiver;
    TKLItemType itemtype;
    TKLItemChangedState state;
    QString guid;
    QString data;
    const TKLItemChangedReceiver *sender;
};

class FakeTree : public TKLItemChangedReceiver {
public:
    FakeTree(QString name, TKLTreeClass cls, std::vector<Call> &log) : m_name(std::move(name)), m_class(cls), m_log(log) {}
    TKLTreeClass treeClass() const override { return m_class; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr, const QString &Data,
                     const TKLItemChangedReceiver *SelfControl) override
    {
        // Logging comes before onCall so that a receiver which throws, closes its form or marks
        // the state handled still shows up in the order checks.
        m_log.push_back(Call{m_name, itemtype, itemstate, guid_nr, Data, SelfControl});
        if (onCall)
            onCall(itemstate);
    }
    std::function<void(TKLItemChangedState &)> onCall;

private:
    QString m_name;
    TKLTreeClass m_class;
    std::vector<Call> &m_log;
};

// The suspend switch and the callback live outside the fixture and would carry over between tests.
// Each test therefore starts unsuspended with no callback, and the earlier switch value is put
// back at the end.
class ItemChanged : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedSuspended = KLItemChangedSuspended();
        KLSetItemChangedSuspended(false);
        KLClearOnItemChanged();
    }
    void TearDown() override
    {
        // The callback from recordCallback captures this, so it has to be gone before the fixture
        // and its log are destroyed.
        KLClearOnItemChanged();
        KLSetItemChangedSuspended(m_savedSuspended);
    }
    // A tree on the form, appended in creation order.
    std::shared_ptr<FakeTree> tree(const std::shared_ptr<TKLItemChangedRegistry::Form> &form, const QString &name,
                                   TKLTreeClass cls = TKLTreeClass::Projects)
    {
        // Returning the tree lets a test set onCall after it has been added. Tests that ignore the
        // result leave the form's list as the owner.
        auto t = std::make_shared<FakeTree>(name, cls, log);
        form->addComponent(t);
        return t;
    }
    QStringList names() const
    {
        QStringList r;
        for (const Call &c : log)
            r << c.receiver;
        return r;
    }
    // Records callback calls as "callback" entries in the log.
    void recordCallback()
    {
        // The callback takes data before guid, the reverse of ItemChanged on a tree. Both are
        // QString, so the compiler would not notice a swap; the lambda reorders them to fit Call.
        KLSetOnItemChanged([this](TKLItemType t, const TKLItemChangedReceiver *s, const QString &data, const QString &guid,
                                  TKLItemChangedState &st) { log.push_back(Call{QStringLiteral("callback"), t, st, guid, data, s}); });
    }

    // Members are destroyed in reverse order: the host scope goes first, then the registry, then
    // the log the trees refer to. Keep this declaration order; scopedHost also needs registry to
    // be initialized before it.
    std::vector<Call> log;
    std::shared_ptr<TKLItemChangedRegistry> registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost scopedHost{registry};

private:
    bool m_savedSuspended = false;
};

TEST(ItemChangedTypes, MemberCountsAndValues)
{
    EXPECT_EQ(EnumCount<TKLItemType>, 64);
    EXPECT_EQ(EnumCount<TKLItemChangedState>, 14);
    EXPECT_EQ(int(klitProject), 4);
    EXPECT_EQ(int(klitPrintProjects), 18);
    EXPECT_EQ(int(klitClientManagerPhoneFilter), 31);
    EXPECT_EQ(int(klitInvoiceReminder), 35);
    EXPECT_EQ(int(klitVacationRequest), 59);
    EXPECT_EQ(int(klicsOpenDialogEdit), 8);
    EXPECT_EQ(int(klicsHandled), 11);
    int receiving = 0;
    // The cast walks the enum by number, which relies on consecutive values from 0 and on
    // ContactDetails being the last one. A class added behind it would not be counted.
    for (int c = 0; c <= int(TKLTreeClass::ContactDetails); ++c)
        receiving += KLTreeClassReceivesItemChanged(TKLTreeClass(c)) ? 1 : 0;
    EXPECT_EQ(receiving, 16);
}

TEST_F(ItemChanged, FormsAndComponentsLastToFirstThenTheCallbackWithAllArguments)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    tree(f1, "a");
    f1->addComponent(nullptr);   // a slot that is no component
    tree(f1, "b", TKLTreeClass::ContactDetails);
    tree(f2, "c", TKLTreeClass::Todo);
    tree(f2, "button", TKLTreeClass::NoTree);
    tree(f2, "priceTable", TKLTreeClass::OtherTree);
    tree(f2, "d", TKLTreeClass::Users);
    recordCallback();
    // Within f2 the walk meets d, priceTable, button, c; the middle two have classes that get no
    // delivery. In f1 it meets b, the null slot and a. No sender is passed, hence the nullptr
    // expected below.
    KLItemChanged(klitClientManagerPhoneFilter, klicsUpdateAndSelect, QStringLiteral("{K}"), QStringLiteral("+49 30"));
    EXPECT_EQ(names(), (QStringList{"d", "c", "b", "a", "callback"}));
    for (const Call &c : log) {
        EXPECT_EQ(c.itemtype, klitClientManagerPhoneFilter) << c.receiver.toStdString();
        EXPECT_EQ(c.state, klicsUpdateAndSelect);
        EXPECT_EQ(c.guid, QStringLiteral("{K}"));
        EXPECT_EQ(c.data, QStringLiteral("+49 30"));
        EXPECT_EQ(c.sender, nullptr);
    }
}

TEST_F(ItemChanged, SuspendedDeliversNothingAndResumedReachesEveryReceiverOnce)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    tree(f1, "a");
    tree(f2, "b", TKLTreeClass::Notes);
    tree(f2, "c", TKLTreeClass::Invoices);
    recordCallback();
    {
        // The inner block ends the suspension before the checks. Both ways of broadcasting are
        // tried while it lasts, directly and through a table shortcut.
        KLScopedItemChangedSuspend suspend;
        EXPECT_TRUE(KLItemChangedSuspended());
        KLItemChanged(klitNote, klicsNew, QStringLiteral("{N}"));
        KLOpenItemEditByTable(QStringLiteral("notes"), QStringLiteral("{N}"));
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(KLItemChangedSuspended());
    KLItemChanged(klitNote, klicsNew, QStringLiteral("{N}"));
    // Four entries, not more: what was sent during the suspension is dropped, not queued for later
    // delivery.
    EXPECT_EQ(names(), (QStringList{"c", "b", "a", "callback"}));
}

TEST_F(ItemChanged, ScopedSuspendRestoresThePreviousValueAlsoOnExceptions)
{
    EXPECT_THROW(
        {
            KLScopedItemChangedSuspend suspend;
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_FALSE(KLItemChangedSuspended());
    {
        KLScopedItemChangedSuspend onlyOneRow(false);
        EXPECT_FALSE(KLItemChangedSuspended());
    }
    // Starting from true tells restoring apart from resetting: a guard that simply wrote false on
    // leaving would pass the checks above but fail here.
    KLSetItemChangedSuspended(true);
    {
        KLScopedItemChangedSuspend nested;
    }
    EXPECT_TRUE(KLItemChangedSuspended());
    KLSetItemChangedSuspended(false);
}

TEST_F(ItemChanged, TheSenderHearsNothingASecondTreeOfItsClassDoes)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    auto sender = tree(f1, "sender", TKLTreeClass::Clients);
    tree(f2, "other", TKLTreeClass::Clients);
    recordCallback();
    // The exclusion goes by object, not by tree class: other shares the class Clients and is still
    // told. The callback is told too and can see from the pointer who sent the change.
    KLItemChanged(klitClient, klicsDelete, QStringLiteral("{C}"), QString(), sender.get());
    EXPECT_EQ(names(), (QStringList{"other", "callback"}));
    EXPECT_EQ(log[0].sender, sender.get());
    EXPECT_EQ(log[1].sender, sender.get());
}

TEST_F(ItemChanged, OpenDialogEditReachesOnlyTheCallback)
{
    auto f = registry->addForm();
    tree(f, "a");
    KLItemChanged(klitProject, klicsOpenDialogEdit, QStringLiteral("{P}"));   // no callback: nothing at all
    EXPECT_TRUE(log.empty());
    recordCallback();
    KLItemChanged(klitProject, klicsOpenDialogEdit, QStringLiteral("{P}"));
    EXPECT_EQ(names(), QStringList{"callback"});
    EXPECT_EQ(log[0].state, klicsOpenDialogEdit);
}

TEST_F(ItemChanged, HandledStopsTreesAfterItAndTheCallback)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    tree(f1, "a");
    // b sits in the middle of the walk. c has already been served, b overwrites the state through
    // the reference, and a on the earlier form and the callback are then left out.
    tree(f2, "b")->onCall = [](TKLItemChangedState &s) { s = klicsHandled; };
    tree(f2, "c");
    recordCallback();
    KLItemChanged(klitProject, klicsGoto, QStringLiteral("{P}"));
    EXPECT_EQ(names(), (QStringList{"c", "b"}));
}

TEST_F(ItemChanged, SentHandledReachesAtMostTheFirstDataTreeAndNeverTheCallback)
{
    auto f = registry->addForm();
    tree(f, "a");
    tree(f, "b");
    tree(f, "button", TKLTreeClass::NoTree);
    recordCallback();
    // The walk skips button as no data tree, delivers to b and stops there because the state is
    // already handled. So the handled check takes effect after the first data tree, not before it.
    KLItemChanged(klitProject, klicsHandled, QString());
    EXPECT_EQ(names(), QStringList{"b"});

    // A data tree of another class is met first: nobody hears it.
    log.clear();
    // Appended last, so it is met first. It gets no delivery itself but still ends the walk,
    // whereas with an unhandled state a tree of this class is merely passed over.
    tree(f, "reportTree", TKLTreeClass::OtherTree);
    KLItemChanged(klitProject, klicsHandled, QString());
    EXPECT_TRUE(log.empty());

    // No trees at all: still not the callback.
    auto empty = std::make_shared<TKLItemChangedRegistry>();
    // The nested host puts the empty registry in place of the fixture's one until the test ends.
    ScopedKLItemChangedHost none(empty);
    KLItemChanged(klitProject, klicsHandled, QString());
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemChanged, AReceiverClosingItsOwnFormSkipsAndRepeatsNothing)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    auto f3 = registry->addForm();
    tree(f1, "a");
    tree(f2, "b1");
    std::weak_ptr<FakeTree> closer;
    {
        // The local pointer must end with this block; otherwise it would keep the tree alive and
        // closer could not expire. The test still holds f2 itself, so expiry also shows that
        // removing a form releases its components.
        auto t = tree(f2, "b2");
        t->onCall = [this, f2](TKLItemChangedState &) { registry->removeForm(f2.get()); };
        closer = t;
    }
    tree(f3, "c");
    recordCallback();
    KLItemChanged(klitProject, klicsRereadList, QString());
    // b1 went with its form; the walk goes on with the form before it.
    EXPECT_EQ(names(), (QStringList{"c", "b2", "a", "callback"}));
    EXPECT_TRUE(closer.expired());   // freed after the broadcast, never touched again
    EXPECT_EQ(registry->formCount(), 2);
}

TEST_F(ItemChanged, ListsChangingUnderTheWalkNeverDeliverTwice)
{
    auto f1 = registry->addForm();
    auto f2 = registry->addForm();
    auto f3 = registry->addForm();
    tree(f1, "a");
    tree(f2, "b");
    auto c1 = tree(f3, "c1");
    tree(f3, "c2");
    // c3 closes the first form and drops c1: the lists shift under the walk.
    tree(f3, "c3")->onCall = [this, f1, f3, c1](TKLItemChangedState &) {
        // Removing f1 moves f3 from index 2 to 1, and dropping c1 moves c3 from index 2 to 1. A
        // walk that just counted down to component 1 would call c3 a second time; the expected
        // next receiver is c2, now at index 0.
        registry->removeForm(f1.get());
        f3->removeComponent(c1.get());
    };
    KLItemChanged(klitProject, klicsRereadList, QString());
    EXPECT_EQ(names(), (QStringList{"c3", "c2", "b"}));

    // A receiver that closes every form ends the walk.
    log.clear();
    auto g = registry->addForm();
    tree(g, "g")->onCall = [this](TKLItemChangedState &) {
        // Removing index 0 until none is left also takes away the form whose tree is being called.
        // The state stays unhandled, so the callback still gets its turn.
        while (registry->formCount() > 0)
            registry->removeForm(registry->form(0).get());
    };
    recordCallback();
    KLItemChanged(klitProject, klicsRereadList, QString());
    EXPECT_EQ(names(), (QStringList{"g", "callback"}));
}

TEST_F(ItemChanged, ExceptionsEndTheBroadcastSilently)
{
    auto f = registry->addForm();
    tree(f, "a");
    tree(f, "thrower")->onCall = [](TKLItemChangedState &) { throw std::runtime_error("tree failed"); };
    tree(f, "c");
    recordCallback();
    // c is served, thrower logs itself and throws, and neither a nor the callback is reached. The
    // caller sees no exception.
    EXPECT_NO_THROW(KLItemChanged(klitProject, klicsNew, QString()));
    EXPECT_EQ(names(), (QStringList{"c", "thrower"}));

    log.clear();
    // With the form emptied, only the callback is left to throw. It throws an int, which a handler
    // for std::exception alone would let through.
    f->clear();
    KLSetOnItemChanged([](TKLItemType, const TKLItemChangedReceiver *, const QString &, const QString &,
                          TKLItemChangedState &) { throw 42; });
    EXPECT_NO_THROW(KLItemChanged(klitProject, klicsNew, QString()));
}

TEST_F(ItemChanged, CallbackMayClearItselfAndTheStateComesBackByReference)
{
    int calls = 0;
    KLSetOnItemChanged([&calls](TKLItemType, const TKLItemChangedReceiver *, const QString &, const QString &,
                                TKLItemChangedState &) {
        ++calls;
        // The callback removes itself while it is still running, so the broadcast must cope with
        // the assignment vanishing during the call. The second broadcast then finds none and calls
        // stays at 1.
        KLClearOnItemChanged();
    });
    EXPECT_TRUE(KLOnItemChangedAssigned());
    KLItemChanged(klitStatus, klicsDisplayStatus, QString());
    KLItemChanged(klitStatus, klicsDisplayStatus, QString());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(KLOnItemChangedAssigned());
}

TEST_F(ItemChanged, TableShortcuts)
{
    recordCallback();
    // Table names match regardless of case, as the three spellings of projects show. Names and
    // item types need not look alike: times maps to klitTimestamp, while timestamps is among the
    // unknown names below.
    struct Case {
        const char *table;
        TKLItemType type;
    } cases[] = {
        {"projects", klitProject}, {"Projects", klitProject}, {"PROJECTS", klitProject},
        {"todo", klitTodo}, {"times", klitTimestamp}, {"users", klitUser}, {"clients", klitClient},
        {"projectitems", klitProjectItem}, {"invoices", klitInvoice}, {"invoicereminders", klitInvoiceReminder},
        {"quotes", klitQuote}, {"documents", klitDocument}, {"notes", klitNote},
        {"vacationrequests", klitVacationRequest},
    };
    auto f = registry->addForm();
    tree(f, "tree");
    for (const Case &c : cases) {
        log.clear();
        EXPECT_TRUE(KLOpenItemEditByTable(QString::fromLatin1(c.table), QStringLiteral("{K}"))) << c.table;
        // ASSERT rather than EXPECT, because log[0] is read next and must exist. The open shortcut
        // sends klicsOpenDialogEdit, which bypasses the tree.
        ASSERT_EQ(names(), QStringList{"callback"}) << c.table;
        EXPECT_EQ(log[0].itemtype, c.type) << c.table;
        EXPECT_EQ(log[0].state, klicsOpenDialogEdit) << c.table;
        EXPECT_EQ(log[0].guid, QStringLiteral("{K}")) << c.table;
        log.clear();
        EXPECT_TRUE(KLGotoItemByTable(QString::fromLatin1(c.table), QStringLiteral("{K}"))) << c.table;
        // The goto shortcut is an ordinary broadcast, so the tree comes first and log[0] is its
        // entry.
        ASSERT_EQ(names(), (QStringList{"tree", "callback"})) << c.table;
        EXPECT_EQ(log[0].itemtype, c.type) << c.table;
        EXPECT_EQ(log[0].state, klicsGoto) << c.table;
    }
    log.clear();
    // Near misses must fail as well: a leading blank is not trimmed and the singular is not
    // accepted. Such a name yields false and no broadcast, so the log stays empty.
    const char *unknown[] = {"contacts", "", " projects", "project", "timestamps"};
    for (const char *t : unknown) {
        EXPECT_FALSE(KLOpenItemEditByTable(QString::fromLatin1(t), QStringLiteral("{K}"))) << t;
        EXPECT_FALSE(KLGotoItemByTable(QString::fromLatin1(t), QStringLiteral("{K}"))) << t;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemChanged, RegistryBounds)
{
    EXPECT_EQ(registry->form(-1), nullptr);
    EXPECT_EQ(registry->form(0), nullptr);
    auto f = registry->addForm();
    // Inserting at index 0 pushes f to index 1. Indexes outside the list give a null pointer
    // instead of failing.
    auto first = registry->addForm(0);
    EXPECT_EQ(registry->form(0), first);
    EXPECT_EQ(f->component(0), nullptr);
    EXPECT_FALSE(f->removeComponent(nullptr));
    EXPECT_TRUE(registry->removeForm(f.get()));
    // f is still alive through the local pointer but no longer registered, so a second removal
    // reports false and leaves first in place.
    EXPECT_FALSE(registry->removeForm(f.get()));
    EXPECT_EQ(registry->formCount(), 1);
}

} // namespace
