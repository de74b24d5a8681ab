// The tool bars of the lists follow the mouse: each list of the view host is
// opened over its sample data as the host opens it, its rows are clicked as a
// person clicks them (a group row, then a record; or, in a list without
// groups, a record after none), and after every click its tool bar shows what
// the list's own status refresh gives for that selection, the buttons of a
// record enabled on a record and off on a group. The reporting tree, whose
// groups are all open once it has read, offers "Zu" at once.
#include "viewhost_inprocess.h"

#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_toolbuttons.h"
#include "klcustomtree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMap>
#include <QMouseEvent>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

struct TToolbarList {
    const char *view;
    QStringList fixtures;   // below tests/, in the order applied
    const char *now;
    QStringList recordButtons;   // enabled on a record, off on a group row
    QStringList recordOnlyWhenSelected{};   // enabled on a record, off with nothing selected
};

void PrintTo(const TToolbarList &list, std::ostream *os)
{
    *os << list.view;
}

// The enabled state of every shown button of the list's tool bars, by caption.
QMap<QString, bool> toolbarState(const TqvKLCustomTree &tree)
{
    QMap<QString, bool> state;
    for (QToolBar *bar : {tree.Toolbar(), tree.ToolbarFilter()})
        if (bar)
            for (const TToolbuttonExtended *b : KLToolbarButtons(bar))
                if (!b->isHidden() && !b->text().isEmpty())
                    state.insert(b->text(), b->isEnabled());
    return state;
}

QString describe(const QMap<QString, bool> &state)
{
    QStringList parts;
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        parts << (it.value() ? QStringLiteral("+") : QStringLiteral("-")) + it.key();
    return parts.join(u' ');
}

class ViewhostToolbarState : public test::ViewhostInProcessTest<::testing::TestWithParam<TToolbarList>> {
protected:
    // The view over a new database with the sample data, signed in and read
    // as the host does it; its window shown.
    TViewhostView open(const char *viewName, const QStringList &fixtures, const char *now)
    {
        if (!signInOver(fixtures, now))
            return {};
        const TViewhostRegistry::View *entry = registry.view(QString::fromLatin1(viewName));
        if (!entry) {
            ADD_FAILURE() << "no view " << viewName;
            return {};
        }
        TViewhostContext context{QString(), QSize(1400, 800), options.year, options.month};
        TViewhostView view = entry->create(context);
        if (!view.window) {
            ADD_FAILURE() << "the view " << viewName << " made no window";
            return {};
        }
        view.window->resize(1400, 800);
        view.window->show();
        view.window->activateWindow();
        bool done = !view.start;
        if (view.start)
            view.start([&] { done = true; }, [&](const QString &m) {
                ADD_FAILURE() << m.toStdString();
                done = true;
            });
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
        EXPECT_TRUE(done) << "the view did not get ready";
        QApplication::processEvents();
        return view;
    }

    // A left click on the node's row, in its first shown column (with Ctrl:
    // the row added to the selection).
    static void click(TqvKLCustomTree &tree, PVirtualNode node, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = tree.IndexOfNode(node, std::max(0, tree.FirstVisibleColumn()));
        tree.scrollTo(index);
        QApplication::processEvents();
        const QRect cell = tree.visualRect(index);
        ASSERT_TRUE(cell.isValid());
        const QPointF at(cell.left() + std::min(cell.width() / 2, 40), cell.center().y());
        const QPointF global = tree.viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(tree.viewport(), &release);
        QApplication::processEvents();
        ASSERT_EQ(tree.FocusedNode(), node);
    }

    // After a click the tool bar is the one the list's refresh gives for the
    // selection it holds now.
    static void expectFollowed(TqvKLCustomTree &tree, const char *what)
    {
        const QMap<QString, bool> shown = toolbarState(tree);
        tree.DisplayStatus();
        const QMap<QString, bool> refreshed = toolbarState(tree);
        EXPECT_EQ(describe(shown), describe(refreshed)) << what;
    }

};

// The first node with children and a record below it, else the first record.
PVirtualNode firstGroup(TqvKLCustomTree &tree)
{
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (tree.ChildCount(n) > 0)
            return n;
    return nullptr;
}

// Whether the row is shown: every group above it open.
bool shownRow(const TqvKLCustomTree &tree, const TVirtualNode *node)
{
    for (PVirtualNode p = tree.NodeParent(node); p; p = tree.NodeParent(p))
        if (!tree.Expanded(p))
            return false;
    return true;
}

PVirtualNode firstRecordBelow(TqvKLCustomTree &tree, PVirtualNode group)
{
    PVirtualNode n = group ? tree.GetFirstChild(group) : tree.GetFirst();
    while (n && tree.ChildCount(n) > 0)
        n = tree.GetFirstChild(n);
    return n;
}

TEST_P(ViewhostToolbarState, EachClickShowsTheToolbarOfTheRowClicked)
{
    const TToolbarList &list = GetParam();
    TViewhostView view = open(list.view, list.fixtures, list.now);
    if (HasFailure())
        return;
    QList<TqvKLCustomTree *> trees = view.window->findChildren<TqvKLCustomTree *>();
    ASSERT_FALSE(trees.isEmpty());
    TqvKLCustomTree &tree = *trees.first();
    ASSERT_GT(tree.TotalCount(), 1);
    tree.setFocus();

    // nothing selected: the record buttons are off
    tree.selectionModel()->clear();
    tree.DisplayStatus();
    for (const QString &caption : list.recordOnlyWhenSelected)
        EXPECT_FALSE(toolbarState(tree).value(caption, true)) << caption.toStdString() << " with nothing selected";

    PVirtualNode group = firstGroup(tree);
    PVirtualNode record = firstRecordBelow(tree, group);
    ASSERT_NE(record, nullptr);
    if (group && group != record) {
        click(tree, group);
        expectFollowed(tree, "the group row clicked");
        for (const QString &caption : list.recordButtons) {
            ASSERT_TRUE(toolbarState(tree).contains(caption)) << caption.toStdString() << " in "
                                                               << describe(toolbarState(tree)).toStdString();
            EXPECT_FALSE(toolbarState(tree).value(caption)) << caption.toStdString() << " on the group row";
        }
    }
    click(tree, record);
    expectFollowed(tree, "the record clicked");
    for (const QString &caption : list.recordButtons + list.recordOnlyWhenSelected) {
        ASSERT_TRUE(toolbarState(tree).contains(caption)) << caption.toStdString() << " in "
                                                           << describe(toolbarState(tree)).toStdString();
        EXPECT_TRUE(toolbarState(tree).value(caption)) << caption.toStdString() << " on the record";
    }
    // and back to the group row
    if (group && group != record) {
        click(tree, group);
        expectFollowed(tree, "the group row clicked again");
    }
    // row by row down the list, rows of every kind after each other
    int clicked = 0;
    for (PVirtualNode n = tree.GetFirst(); n && clicked < 16; n = tree.GetNext(n)) {
        if (!shownRow(tree, n))
            continue;
        ++clicked;
        click(tree, n);
        expectFollowed(tree, qPrintable(QStringLiteral("row %1 clicked").arg(clicked)));
    }
    // two records, the second with Ctrl: both selected
    click(tree, record);
    if (PVirtualNode next = tree.GetNextSibling(record)) {
        click(tree, next, Qt::ControlModifier);
        EXPECT_TRUE(tree.Selected(record) && tree.Selected(next));
        expectFollowed(tree, "a second record added with Ctrl");
        click(tree, next, Qt::ControlModifier);
        expectFollowed(tree, "the second record taken away with Ctrl");
    }
}

const QString kTimes = QStringLiteral("/fixtures/times/times_demo.sql");
const QString kProjects = QStringLiteral("/fixtures/times/projects_demo.sql");

INSTANTIATE_TEST_SUITE_P(
    Lists, ViewhostToolbarState,
    ::testing::Values(
        TToolbarList{"invoices", {QStringLiteral("/fixtures/invoices/invoices_demo.sql")}, "2026-06-10T12:00",
                     {QStringLiteral("Bearbeiten"), QStringLiteral("Drucken"), QStringLiteral("Anzeigen")}},
        TToolbarList{"quotes", {QStringLiteral("/fixtures/quotes/quotes_demo.sql")}, "2026-06-10T12:00",
                     {QStringLiteral("Bearbeiten"), QStringLiteral("Drucken"), QStringLiteral("Rechnung erzeugen"),
                      QStringLiteral("Auftragsbest.")}},
        TToolbarList{"tasks", {kTimes, kProjects, QStringLiteral("/fixtures/tasks/tasks_demo.sql")},
                     "2026-03-17T12:00", {QStringLiteral("Löschen")}},
        TToolbarList{"projects", {kTimes, kProjects}, "2026-03-17T12:00", {}},
        TToolbarList{"clients", {QStringLiteral("/fixtures/clients/clients_demo.sql")}, "2026-03-17T12:00", {},
                     {QStringLiteral("Bearbeiten")}},
        TToolbarList{"catalog", {QStringLiteral("/fixtures/catalog/catalog_demo.sql")}, "2026-03-17T12:00", {}},
        TToolbarList{"textphrases", {QStringLiteral("/fixtures/catalog/textphrases_demo.sql")}, "2026-03-17T12:00",
                     {}}),
    [](const ::testing::TestParamInfo<TToolbarList> &info) { return std::string(info.param.view); });

// The reporting tree has opened every group once it has read: "Zu" is offered
// from the start, "Auf" is not needed.
TEST_F(ViewhostToolbarState, TheReportingTreeOffersZuAsItShowsWithEveryGroupOpen)
{
    TViewhostView view = open("reporting", {QStringLiteral("/fixtures/analytics/reporting_demo.sql")},
                              "2026-03-20T12:00");
    if (HasFailure())
        return;
    QList<TqvKLCustomTree *> trees = view.window->findChildren<TqvKLCustomTree *>();
    ASSERT_FALSE(trees.isEmpty());
    TqvKLCustomTree &tree = *trees.first();
    ASSERT_TRUE(tree.AreNodesExpanded());
    const QMap<QString, bool> shown = toolbarState(tree);
    ASSERT_TRUE(shown.contains(QStringLiteral("Zu"))) << describe(shown).toStdString();
    EXPECT_TRUE(shown.value(QStringLiteral("Zu"))) << describe(shown).toStdString();
    tree.DisplayStatus();
    EXPECT_EQ(describe(shown), describe(toolbarState(tree)));
}

} // namespace
