// The view "project-items" of kl-viewhost over the demo items: the key names
// a project (its items with those of its sub-projects) or a client, and
// without a key the list shows every item the user may see. The open times
// leave out the entries of the invoice RE-2026-014, and posting them by the
// context menu takes none of those.
#include "viewhost_app.h"
#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "chartcontrols.h"
#include "configuration.h"
#include "guidkeys.h"
#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolparams.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "projectitemopentimes.h"
#include "projectitemstree.h"
#include "reportingrowsopentimes.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

// Signs in to a database of demo rows inside the test process, builds the view through the
// registry and drives its tree directly, without starting the viewhost program. The fixture
// prepares session and registry, create() builds a view for a key, and a test that needs rows then
// calls view.start, which reads them. The tests go from the choice of the master record over the
// chart and the menu to the posting of open hours, whose result is checked in the times table
// itself.
const QString kMainProject = QStringLiteral("{0D720000-0000-4000-8000-000000000001}");
const QString kClient = QStringLiteral("{0C720000-0000-4000-8000-000000000001}");

// Holds one view at a time. The tree that create() returns belongs to the window of that view, so
// the pointer is good only until the next create() or until TearDown.
class ViewhostProjectItems : public test::ViewhostSessionTest<> {
protected:
    void SetUp() override
    {
        ViewhostSessionTest::SetUp();
        ASSERT_EQ(db.create(), QString());
        // The demo rows are written to the file before the session opens it. A fatal failure here
        // makes GoogleTest skip the test body, but TearDown still runs.
        for (const char *fixture : {"/fixtures/times/times_demo.sql", "/fixtures/times/projects_demo.sql",
                                    "/fixtures/times/projectitems_demo.sql"})
            ASSERT_EQ(db.apply(::kl::test::testsSourcePath(fixture)), QString()) << fixture;
        QString message;
        ASSERT_EQ(OpenAndSignIn(main, tools::ToolConnectionParams(db.file(), QString(), -1,
                                                                  QStringLiteral("kl-viewhost")),
                                QString(), &message),
                  SignInResult::SignedIn)
            << message.toStdString();
        // The configuration is read for the current user, so this has to come after the sign-in.
        KLConfiguration()->ReadConfig(KLCurrentUserNr());
        // create() looks the view up by name in this registry, which is filled here anew for each
        // test.
        RegisterViewhostEntries(registry);
    }
    void TearDown() override
    {
        // The window goes before the base class ends the session; left to the member destructors,
        // it would be destroyed only after TearDown.
        view = TViewhostView();
        ViewhostSessionTest::TearDown();
    }
    // The view of the key, not yet read, and its tree.
    TqvKLTreeProjectItems *create(const QString &key)
    {
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer. The failure is therefore recorded with EXPECT, and the callers stop on the null
        // pointer.
        const TViewhostRegistry::View *entry = registry.view(QStringLiteral("project-items"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        TViewhostContext context;
        context.key = key;
        // The assignment releases the view made before, so a loop over several keys does not pile
        // up windows.
        view = entry->create(context);
        return view.window ? view.window->findChild<TqvKLTreeProjectItems *>() : nullptr;
    }

    test::TestHome home;
    test::ViewhostDatabase db;
    TViewhostRegistry registry;
    TViewhostView view;
};

// Each case builds a fresh view and reads the master straight from the tree, without start(), so
// the decision must already be made on creation. At most one of the two masters is set. A key that
// is neither a project nor a client, such as that of a user, gives the same result as an empty
// key: both masters empty and the display without a master switched on.
TEST_F(ViewhostProjectItems, TheKeyDecidesBetweenTheMasterProjectAndTheMasterClient)
{
    const struct {
        QString key;
        QString project;
        QString client;
        bool withoutMaster;
    } cases[] = {
        {kMainProject, kMainProject, QString(), false},
        {kClient, QString(), kClient, false},
        {QString(), QString(), QString(), true},
        {QStringLiteral("{0A720000-0000-4000-8000-000000000001}"), QString(), QString(), true}, // a user
    };
    for (const auto &c : cases) {
        TqvKLTreeProjectItems *tree = create(c.key);
        ASSERT_NE(tree, nullptr) << c.key.toStdString();
        EXPECT_EQ(tree->MasterProject_Nr(), c.project) << c.key.toStdString();
        EXPECT_EQ(tree->MasterClient_Nr(), c.client) << c.key.toStdString();
        EXPECT_EQ(tree->DisplayDataWithoutMaster(), c.withoutMaster) << c.key.toStdString();
        // This compares pointers: the tree has to work with the very chart that sits in the same
        // window.
        EXPECT_EQ(tree->Chart(), view.window->findChild<TqvKLChart3D *>());
    }
}

TEST_F(ViewhostProjectItems, ThePieIsTheTreesBeforeItInitialisesSoTheChartButtonAndThePaneShow)
{
    TqvKLTreeProjectItems *tree = create(kMainProject);
    ASSERT_NE(tree, nullptr);
    // The view is created but not started, so this is the first explicit Initialize, and the chart
    // has to be known to the tree by then for the command to be offered.
    tree->Initialize(0);
    EXPECT_TRUE(tree->AvailableToolbarCommands().contains(pmcpiShowChartOpenPopupmenu));
    EXPECT_EQ(tree->ChartMode(), klcmShowTimes);
    ASSERT_NE(tree->Chart(), nullptr);
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells whether the chart itself is hidden.
    EXPECT_FALSE(tree->Chart()->isHidden());
}

TEST_F(ViewhostProjectItems, TheMenuOpensOverTheFirstItemAndWorksOnIt)
{
    TqvKLTreeProjectItems *tree = create(kMainProject);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(view.openMenu);
    bool ready = false;
    QString failed;
    // The result is checked right after the call with no event loop in between, so start() has to
    // report through one of the two callbacks before it returns.
    view.start([&ready] { ready = true; }, [&failed](const QString &why) { failed = why; });
    ASSERT_TRUE(ready) << failed.toStdString();
    QWidget *shown = view.openMenu();
    auto *menu = qobject_cast<QMenu *>(shown);
    ASSERT_NE(menu, nullptr);
    const TProjectItemRec *focused = tree->Rec(tree->FocusedNode());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Nodetype, ntpiProjectItem);
    EXPECT_EQ(tree->SelectedProjectItemCount(), 1);
    QStringList enabled, disabled;
    // Separators and invisible entries are left out, so the two lists hold what a user could read
    // in the menu.
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            (a->isEnabled() ? enabled : disabled) << a->text();
    // The lists hold the raw action texts, with the mnemonic sign and the shortcut after the tab,
    // and contains() compares whole strings.
    EXPECT_TRUE(enabled.contains(QStringLiteral("&Bearbeiten"))) << enabled.join(u',').toStdString();
    EXPECT_TRUE(enabled.contains(QStringLiteral("Leistung duplizieren\tStrg+D"))) << enabled.join(u',').toStdString();
    EXPECT_TRUE(disabled.contains(QStringLiteral("Leistungen zusammenfassen"))) << disabled.join(u',').toStdString();
    // An open popup would stay in front of whatever comes next.
    menu->hide();
}

// The user's path over the demo: the list of "Büroumzug Köln" shows Anna's
// open hours without the four entries of the invoice RE-2026-014, which left
// them unmarked (5:00 h, not 20:30 h); a right click on "Noch nicht
// verbuchte Zeiten" and a click on "Offene Zeiten als Leistungsposten
// verbuchen" post the open hours as items, and no entry then holds both an
// invoice item and a project item.
TEST_F(ViewhostProjectItems, TheMenuPostsTheOpenHoursWithoutTheEntriesOfTheInvoice)
{
    // The source has to be installed before start() reads the rows that are summed below.
    KLInstallReportingOpenTimesSource();
    // The hook outlives the test, so the destructor empties it at the end of the scope, also when
    // an ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { KLProjectItemsOpenTimesSourceHook().set({}); }
    } uninstall;
    TqvKLTreeProjectItems *tree = create(kMainProject);
    ASSERT_NE(tree, nullptr);
    bool ready = false;
    QString failed;
    view.start([&ready] { ready = true; }, [&failed](const QString &why) { failed = why; });
    ASSERT_TRUE(ready) << failed.toStdString();
    // The clicks below need a row with a real position on a shown widget.
    view.window->show();

    PVirtualNode grand = tree->FindByNodeType(ntpiTimestampGrandTotal);
    ASSERT_NE(grand, nullptr);
    const QString anna = QStringLiteral("{0A720000-0000-4000-8000-000000000001}");
    // Only the children of the block that carry Anna's key are added up. The expected 300 minutes
    // are 5:00 h; with the entries of the invoice it would be 20:30 h, or 1230 minutes.
    int annasMinutes = 0;
    for (const auto &child : grand->children)
        if (const TProjectItemRec *r = tree->Rec(child.get()); r && KLSameKey(r->user_nr, anna))
            annasMinutes += r->daterange_minutesneeded;
    EXPECT_EQ(annasMinutes, 300) << "5:00 h";

    // the right click on the block's row, then the click on the entry
    const QRect row = tree->visualRect(tree->IndexOfNode(grand, vtcpiProjectItemname));
    ASSERT_TRUE(row.isValid());
    // The left click puts the focus on the block's row. The right press follows, and then the
    // context menu event with the same point in global coordinates, as a real right click would
    // deliver them.
    test::mouseClick(tree->viewport(), row.center());
    test::sendMouse(tree->viewport(), QEvent::MouseButtonPress, row.center(), Qt::RightButton, Qt::RightButton);
    QContextMenuEvent context(QContextMenuEvent::Mouse, row.center(), tree->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(tree->viewport(), &context);
    QMenu *menu = tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction *post = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QStringLiteral("Offene Zeiten als Leistungsposten verbuchen")))
            post = a;
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(post->isEnabled());
    // The questions come up while the click below is being handled, so the answers have to be laid
    // out before it.
    notifier->answers = {101 /* Einzelsummen als Leistungen übernehmen */, mrNo};
    // actionGeometry() is in the coordinates of the menu, which is why the click goes to the menu
    // itself.
    const QPoint at = menu->actionGeometry(post).center();
    test::mouseClick(menu, at);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Offene Zeiten übernehmen"));

    // Reads the table anew and cuts each key to its last two digits: in a 38-character key with
    // braces these are at positions 35 and 36, so a key ending in 0021} gives "21". The query has
    // no order, hence the sort.
    const auto entries = [this](const QString &where) {
        QStringList keys = KLModelFirstColumn(main, QStringLiteral("select times_nr from times where ") + where, {});
        for (QString &k : keys)
            k = k.mid(35, 2);
        keys.sort();
        return keys;
    };
    EXPECT_EQ(entries(QStringLiteral("invoiceitem_nr is not null and projectitem_nr is not null")), QStringList{})
        << "no entry on an invoice item and a project item";
    // The invoice keeps exactly its four entries, and the posting below takes five others, 21 to
    // 25.
    EXPECT_EQ(entries(QStringLiteral("invoiceitem_nr is not null")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}));
    EXPECT_EQ(entries(QStringLiteral("projectitem_nr is not null")),
              (QStringList{QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24"),
                           QStringLiteral("25")}));
}

} // namespace
