// The two reporting trees as widgets without a database: the settings a user
// without a store, with an empty store and with other settings gets, the
// settings stored by the tree and read again, the price, estimate and
// project-item columns by the rights (header, column chooser, available
// columns), finding, counting and deleting rows, the selection writer, the
// expansion state and the item-changed reaction.

#include "reportingtree.h"

#include "../../ui/trees/fakevisibilityuser.h"

#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysinfo.h"

#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {
namespace {

namespace rr = reportingrights;

// The two keys differ only in their last digit, so a lookup has to compare the whole key to tell
// the projects apart.
const QString kProjectA = QStringLiteral("{B1000000-0000-4000-8000-00000000000A}");
const QString kProjectB = QStringLiteral("{B1000000-0000-4000-8000-00000000000B}");

// Pads n with zeros to twelve decimal digits, so item(1) ends in 000000000001. A number that no
// row was given, such as item(9), is still a well-formed key and serves as the miss.
QString item(int n) { return QStringLiteral("{B2000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// The module flag is separate from the rights and off unless asked for, because the project-item
// column depends on both.
TKLReportingLook withRights(std::initializer_list<const char16_t *> rights, bool projectItemsModule = false)
{
    TKLReportingLook look;
    for (const char16_t *right : rights)
        look.rights.insert(QString::fromUtf16(right));
    look.moduleProjectItems = projectItemsModule;
    return look;
}

// A signed-in user with a per-user store, a private home and program folder.
class ReportingTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is made before the program path points into it, and the ini file name is
        // reset only after the path has changed. TearDown resets the name once more while home and
        // program still exist, since the members are destroyed after it.
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        KLResetProgramIniFilename();
    }

    // The visibility environment, the GUID and the look have to be set before Initialize, because
    // that is where the tree reads its stored settings. The look is captured by value, so the tree
    // may outlive the temporary that callers pass in.
    template <typename Tree>
    std::unique_ptr<Tree> make(const char16_t *guid, const TKLReportingLook &look)
    {
        auto tree = std::make_unique<Tree>();
        tree->SetVisibilityEnv(PlainUserEnv());
        tree->SetTreeGUID(QString::fromUtf16(guid));
        tree->LookProvider = [look] { return look; };
        tree->Initialize(0);
        return tree;
    }
    std::unique_ptr<TqvKLTreeReporting> reporting(const TKLReportingLook &look = withRights({rr::PricesVisible}))
    {
        return make<TqvKLTreeReporting>(KLReportingTreeGUID, look);
    }
    std::unique_ptr<TqvKLTreeReportingAnalytics> analytics(const TKLReportingLook &look)
    {
        return make<TqvKLTreeReportingAnalytics>(KLReportingAnalyticsTreeGUID, look);
    }

    // The captions of the column chooser with their enabled state ("-" when disabled).
    static QStringList chooser(TqvKLCustomTree &tree)
    {
        // The caller owns the menu, so the captions are copied out before the pointer deletes it
        // at the end of the function. If the tree gives no menu, the list is empty.
        std::unique_ptr<QMenu> menu(tree.CreateHeaderPopupmenu(nullptr));
        QStringList out;
        if (menu)
            for (QAction *a : menu->actions())
                out << (a->isEnabled() ? a->text() : QStringLiteral("-") + a->text());
        return out;
    }
    static QStringList visibleColumns(const TqvKLCustomTree &tree)
    {
        QStringList out;
        // Goes by column index and not by position on the screen, so the expected lists follow the
        // order in which the columns are defined.
        for (int c = 0; c < tree.ColumnCount(); ++c)
            if (tree.ColumnVisible(c))
                out << tree.ColumnCaption(c);
        return out;
    }

    // Members are destroyed from the bottom up, so the program path is released before the home
    // folder it lies in.
    TestHome home;
    std::unique_ptr<ScopedProgramFilePath> program;
    TqvMemIniFile store;
};

TEST_F(ReportingTree, WhatTheSettingsStoreGivesANewTree)
{
    // no store, and an empty store: the constructor's defaults stay
    for (TqvMemIniFile *given : {static_cast<TqvMemIniFile *>(nullptr), &store}) {
        // Declared before the trees of this pass, so they are destroyed while the given store is
        // still in place.
        const ScopedKLUserParams scoped(given);
        auto rp = reporting();
        // These constructor values differ from the key defaults further down (project against
        // none, internal and external against all), which is how the test can tell whether the
        // settings were read at all.
        EXPECT_EQ(rp->GroupBy(), klgbrpProject);
        EXPECT_EQ(rp->View.FilterAccountMode, klfamInternalAndExternal);
        auto rpa = analytics({});
        EXPECT_EQ(rpa->GroupBy(), klgbrpaMainProject);
    }
    // settings of something else only: the keys' defaults
    store.WriteUserParam(QStringLiteral("Andere"), QStringLiteral("Wert"), TVariant(1));
    // One entry in a foreign section is enough to make the store count as filled. The tree then
    // reads every key, and a missing one gives its own default: GroupBy goes from klgbrpProject to
    // klgbrpNone although nobody stored it.
    const ScopedKLUserParams scoped(&store);
    auto rp = reporting();
    EXPECT_EQ(rp->GroupBy(), klgbrpNone);
    EXPECT_EQ(rp->SumUpMode(), klsurpProject);
    EXPECT_EQ(rp->View.FilterAccountMode, klfamAll);
    EXPECT_EQ(rp->View.FilterDate, klfdDateAll);
    EXPECT_TRUE(rp->View.has(kloerpShowClientNumbers));
    auto rpa = analytics({});
    EXPECT_EQ(rpa->GroupBy(), klgbrpaNone);
    EXPECT_EQ(rpa->SumUpMode(), klrpasuProject);
    // a tree without a tree GUID reads nothing
    TqvKLTreeReporting hidden;
    // The filled store is still active here. Had this tree read it, GroupBy would be klgbrpNone as
    // for the tree above; klgbrpProject shows that the constructor's value was left alone.
    hidden.SetVisibilityEnv(PlainUserEnv());
    hidden.LookProvider = [] { return TKLReportingLook(); };
    hidden.Initialize(0);
    EXPECT_EQ(hidden.GroupBy(), klgbrpProject);
}

TEST_F(ReportingTree, TheTreeStoresItsSettingsAndReadsThemAgain)
{
    store.WriteUserParam(QStringLiteral("Andere"), QStringLiteral("Wert"), TVariant(1));
    const ScopedKLUserParams scoped(&store);
    auto rp = reporting();
    // Kept as a string because the tree is destroyed halfway through, while the section is still
    // needed to look into the store directly.
    const QString section = rp->UserparamsSection(0);
    rp->View.FilterStatus = TFilterProjectStates{quint8(0), quint8(6), quint8(105)};
    rp->SetGroupBy(klgbrpUserdef2);
    rp->SetSumUpMode(klsurpWeek);
    rp->SetFilterDate(klfdDateUserdefined);
    rp->View.FilterDateFrom = EncodeDate(2024, 1, 5);
    rp->View.FilterDateTill = EncodeDate(2024, 2, 20);
    ASSERT_TRUE(rp->WriteUserparams(QString(), 0));
    // The whole set goes into one decimal number. 8321 is 8192 + 128 + 1, three powers of two for
    // three statuses, and not the sum of the status values, which would be 111.
    EXPECT_EQ(store.ReadString(section, QStringLiteral("FilterStatus"), QString()), QStringLiteral("8321"));
    // Enum values are stored as numbers, so 18 here and 1 for klgbrpClient below are fixed by
    // settings already saved. Renumbering the enum would give those settings another meaning.
    EXPECT_EQ(store.ReadString(section, QStringLiteral("GroupBy"), QString()), QStringLiteral("18"));
    // The first tree goes away so that the values checked below can only have come from the store.
    rp.reset();

    store.WriteUserParam(section, QStringLiteral("ShowProjectNumbers"), TVariant::fromUnicodeString(QStringLiteral("ja")));
    rp = reporting();
    // The outer parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(rp->View.FilterStatus, (TFilterProjectStates{quint8(0), quint8(6), quint8(105)}));
    EXPECT_EQ(rp->GroupBy(), klgbrpUserdef2);
    EXPECT_EQ(rp->SumUpMode(), klsurpWeek);
    EXPECT_EQ(rp->View.FilterDate, klfdDateUserdefined);
    EXPECT_DOUBLE_EQ(double(rp->View.FilterDateFrom), double(EncodeDate(2024, 1, 5)));
    EXPECT_DOUBLE_EQ(double(rp->View.FilterDateTill), double(EncodeDate(2024, 2, 20)));
    // a value that is no number reads as the key's default (on)
    EXPECT_TRUE(rp->View.has(kloerpShowProjectNumbers));

    // the framework's saved views keep the tree's keys in their own section
    rp->SetGroupBy(klgbrpClient);
    ASSERT_TRUE(rp->WriteUserparams(QStringLiteral("Kunden"), 3));
    EXPECT_EQ(store.ReadString(rp->UserparamsSection(3), QStringLiteral("GroupBy"), QString()), QStringLiteral("1"));
    // The tree itself now groups by client, but only section 3 was written. The standard section
    // therefore still holds the 18 of the first write.
    EXPECT_EQ(store.ReadString(section, QStringLiteral("GroupBy"), QString()), QStringLiteral("18"));
}

TEST_F(ReportingTree, PriceColumnsFollowTheRight)
{
    store.WriteUserParam(QStringLiteral("Andere"), QStringLiteral("Wert"), TVariant(1));
    const ScopedKLUserParams scoped(&store);
    auto without = reporting(withRights({}));
    // Without the right, Intern, Preis and Preis/EH are missing here, in the chooser and in the
    // available columns. All three are checked because a column left in just one of them could
    // still be reached by the user.
    EXPECT_EQ(visibleColumns(*without).join(u'|'),
              QStringLiteral("Bezeichnung|Zeit benötigt|Prozent|Währung|Einheit|Abr.modus"));
    EXPECT_EQ(chooser(*without).join(u'|'),
              QStringLiteral("-Bezeichnung|Zeit benötigt|Prozent|Währung|Einheit|Abr.modus"));
    for (auto column : {klrpPricePerBillingUnit, klrpTotalIntern, klrpTotalExtern})
        EXPECT_FALSE(without->ColumnsAvailable().contains(column)) << int(column);
    // with the right they are offered again (their stored visibility is the user's)
    without->WriteUserparams(QString(), 0);
    // This tree reads the settings just written by the tree without the right. The chooser is
    // compared and not the visible columns, because the right brings back the offer, not the
    // visibility.
    auto with = reporting(withRights({rr::PricesVisible}));
    EXPECT_EQ(chooser(*with).join(u'|'),
              QStringLiteral("-Bezeichnung|Zeit benötigt|Intern|Preis|Prozent|Währung|Einheit|Preis/EH|Abr.modus"));
    EXPECT_TRUE(with->ColumnsAvailable().contains(klrpTotalIntern));
    // stored as visible by a user who had the right: still hidden on every read without it
    with->SetColumnVisible(2, true);
    with->WriteUserparams(QString(), 0);
    with.reset();
    without = reporting(withRights({}));
    // Column 2 is Intern, the third entry of the chooser list above counted from 0. The store says
    // visible, so only the check of the right during reading can hide it.
    EXPECT_FALSE(without->ColumnVisible(2));
    EXPECT_FALSE(without->ColumnsAvailable().contains(klrpTotalIntern));

    // the project tree: prices, estimates and project items each by their right
    auto rpa = analytics(withRights({rr::PricesVisible}));
    EXPECT_EQ(visibleColumns(*rpa).join(u'|'),
              QStringLiteral("Bezeichnung|G/V|Pauschale|Preis auf Std.Basis|Mitarb.kosten|Zeit benötigt"));
    // the project-item column leaves the chooser without module and right; the price columns stay
    EXPECT_FALSE(chooser(*rpa).contains(QStringLiteral("Leistungen G/V")));
    // Unlike the time-entry tree, the project tree keeps its price columns in the chooser when the
    // right is missing: G/V is offered although it is not shown.
    auto plain = analytics({});
    EXPECT_TRUE(chooser(*plain).contains(QStringLiteral("G/V")));
    EXPECT_EQ(visibleColumns(*plain).join(u'|'), QStringLiteral("Bezeichnung|Zeit benötigt"));
    // Leistungen G/V appears only because the module is switched on as well as the right given;
    // the second argument is what adds it.
    auto all = analytics(withRights({rr::PricesVisible, rr::EstimatesVisible, rr::ProjectItemsView}, true));
    EXPECT_EQ(visibleColumns(*all).join(u'|'),
              QStringLiteral("Bezeichnung|G/V|Pauschale|Preis auf Std.Basis|Preisschätzung|Leistungen G/V|"
                             "Mitarb.kosten|Zeit benötigt|Zeit geschätzt (Projekte)"))
        << "the estimate column names the project estimates the new tree uses";
    EXPECT_TRUE(chooser(*all).contains(QStringLiteral("Leistungen G/V")));
}

TEST_F(ReportingTree, TheKeysADragTakesAreTheFocusedRowsClientAndProject)
{
    const QString client = QStringLiteral("{B2000000-0000-4000-8000-00000000000C}");
    // the focused row's kind, its own project key and its main project's
    const struct {
        // Kept as a plain int so that one table can drive both trees, whose node types are
        // different enums.
        int kind;
        bool ownProject;
        QString client_nr, project_nr;
    } cases[] = {
        {int(ntrpReportItem), true, client, kProjectA},
        {int(ntrpReportItem), false, client, kProjectB},    // summed up by main project: its main project
        {int(ntrpClient), true, client, QString()},
        {int(ntrpProject), true, client, kProjectA},
        {int(ntrpUser), true, QString(), QString()},
        {int(ntrpFooter), true, QString(), QString()},
    };
    auto times = reporting();
    auto projects = analytics(withRights({}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TReportItemRec r;
        r.Nodetype = TReportItemNodeType(c.kind);
        r.reportItem_nr = QStringLiteral("{B3000000-0000-4000-8000-000000000001}");
        r.client_nr = client;
        // With ownProject false the key stays empty and the parent project has to step in, giving
        // kProjectB. When both are set, the row's own key wins, giving kProjectA.
        r.project_nr = c.ownProject ? kProjectA : QString();
        r.parent_project_nr = kProjectB;
        // Clearing first leaves the new row as the only one, so the focus cannot remain on the row
        // of the previous case.
        times->Clear();
        times->SetFocusedNode(times->AddItem(r));
        QString client_nr, project_nr;
        // The result is true exactly when a client key is expected. A client row returns true with
        // an empty project although its record carries one, and user and footer rows give nothing
        // although their records are filled.
        EXPECT_EQ(times->GetDragAndDropInfos(client_nr, project_nr), !c.client_nr.isEmpty());
        EXPECT_EQ(client_nr, c.client_nr);
        EXPECT_EQ(project_nr, c.project_nr);

        // the project analysis alike (its kinds by their names)
        TReportItemAnalyticsRec a;
        // Client, project and user are translated by name because the enums are numbered
        // differently there. Report item and footer are cast, so their numbers have to agree in
        // both enums.
        a.Nodetype = c.kind == int(ntrpClient)    ? ntrpaClient
                     : c.kind == int(ntrpProject) ? ntrpaProject
                     : c.kind == int(ntrpUser)    ? ntrpaUser
                                                  : TReportItemAnalyticsNodeType(c.kind);
        a.reportitem_nr = r.reportItem_nr;
        a.client_nr = client;
        a.project_nr = r.project_nr;
        a.parent_project_nr = kProjectB;
        projects->Clear();
        projects->SetFocusedNode(projects->AddItem(a));
        // Filled with a word first, so the cases that expect an empty key prove that the method
        // clears its outputs and does not just leave them untouched.
        client_nr = project_nr = QStringLiteral("vorher");
        EXPECT_EQ(projects->GetDragAndDropInfos(client_nr, project_nr), !c.client_nr.isEmpty());
        EXPECT_EQ(client_nr, c.client_nr);
        EXPECT_EQ(project_nr, c.project_nr);
    }
    // nothing focused: nothing
    times->Clear();
    QString client_nr, project_nr;
    EXPECT_FALSE(times->GetDragAndDropInfos(client_nr, project_nr));
}

// A time-entry tree with a footer, two groups and report items of two projects.
class ReportingTreeRows : public ReportingTree {
protected:
    void SetUp() override
    {
        // The base must run first: the tree created next needs the signed-in user and the program
        // path.
        ReportingTree::SetUp();
        tree = reporting();
        tree->OnOnAfterRecalcGroupSum = [this] { ++recalcs; };
        // AddItem takes no parent, so a child row is added first and then moved below its group.
        // The text is the key, or the group name for rows without one, which lets keys() name each
        // row.
        const auto add = [&](PVirtualNode parent, TReportItemNodeType type, const QString &key,
                             const QString &project, const QString &group) {
            TReportItemRec r;
            r.Nodetype = type;
            r.reportItem_nr = key;
            r.project_nr = project;
            r.groupby = group;
            r.nodetext = key.isEmpty() ? group : key;
            PVirtualNode node = tree->AddItem(r);
            if (parent)
                tree->MoveNode(node, parent);
            return node;
        };
        groupA = add(nullptr, ntrpClient, QString(), QString(), QStringLiteral("Alpha"));
        add(groupA, ntrpReportItem, item(1), kProjectA, QString());
        add(groupA, ntrpReportItem, item(2), kProjectB, QString());
        groupB = add(nullptr, ntrpClient, QString(), QString(), QStringLiteral("Beta"));
        add(groupB, ntrpReportItem, item(3), kProjectA, QString());
        add(nullptr, ntrpFooter, QString(), QString(), QStringLiteral("Summe"));
    }
    // Walks in tree order and also enters groups that nothing here has expanded, so the list shows
    // what exists and not what is on the screen.
    QStringList keys() const
    {
        QStringList out;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            out << tree->Rec(n)->nodetext;
        return out;
    }

    std::unique_ptr<TqvKLTreeReporting> tree;
    // Both groups belong to the tree. These pointers dangle once a deletion has taken the group
    // with it, as DeleteNodeByProjectNr does for a group left empty.
    PVirtualNode groupA = nullptr;
    PVirtualNode groupB = nullptr;
    int recalcs = 0;
};

TEST_F(ReportingTreeRows, FindCountAndDelete)
{
    // Six rows exist, but only the three report items count; groups and footer are left out.
    EXPECT_EQ(tree->Count(), 3);
    EXPECT_EQ(tree->CountByNodeType(ntrpClient), 2);
    EXPECT_EQ(tree->FindByNodeType(ntrpClient), groupA);
    ASSERT_NE(tree->FindDataByNodeType(ntrpFooter), nullptr);
    EXPECT_EQ(tree->FindDataByNodeType(ntrpFooter)->groupby, QStringLiteral("Summe"));
    EXPECT_EQ(tree->FindDataByNodeType(ntrpUser), nullptr);
    ASSERT_NE(tree->FindByNr(item(2)), nullptr);
    EXPECT_EQ(tree->FindByNr(item(2))->project_nr, kProjectB);
    // The groups and the footer have an empty key themselves, so an empty search must be refused
    // and must not return the first of them.
    EXPECT_EQ(tree->FindByNr(QString()), nullptr);

    // A miss returns false and leaves the sums alone, so the callback counts real deletions only.
    EXPECT_FALSE(tree->DeleteNodeByNr(item(9)));
    EXPECT_EQ(recalcs, 0);
    EXPECT_TRUE(tree->DeleteNodeByNr(item(2)));
    EXPECT_EQ(recalcs, 1);
    // the project's rows under both groups go (with the groups left empty),
    // the sums are recomputed once
    EXPECT_TRUE(tree->DeleteNodeByProjectNr(kProjectA));
    EXPECT_EQ(recalcs, 2);
    // Item 2 went before, so Alpha held only item 1 and Beta only item 3, both of project A. Two
    // items and two groups vanish with a single recalculation, and the footer stays.
    EXPECT_EQ(keys().join(u','), QStringLiteral("Summe"));
    EXPECT_FALSE(tree->DeleteNodeByProjectNr(kProjectA));
    EXPECT_EQ(recalcs, 2);
}

TEST_F(ReportingTreeRows, SelectionWriterAndAccessors)
{
    int changes = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnSelectionChanged, [&] { ++changes; });
    EXPECT_EQ(tree->SelectedReportItem_Nr(), QString());
    EXPECT_EQ(tree->SelectedData(), nullptr);
    EXPECT_EQ(tree->SelectedObjecttext(), QString());
    tree->SetSelectedReportItem_Nr(item(3));
    EXPECT_EQ(tree->SelectedReportItem_Nr(), item(3));
    EXPECT_EQ(tree->SelectedProject_Nr(), kProjectA);
    EXPECT_EQ(changes, 1);
    // a key of no row leaves the focus, but still tells
    tree->SetSelectedReportItem_Nr(item(9));
    EXPECT_EQ(tree->SelectedReportItem_Nr(), item(3));
    EXPECT_EQ(changes, 2);
    tree->SetSelected(tree->FindNodeByNr(item(1)), true);
    tree->SetSelected(groupA, true);
    // Item 3 is still selected from the writer above and was selected before item 1, yet item 1
    // comes first: the list follows the tree and not the order of selecting. The selected group
    // has no place in the list or in the count.
    EXPECT_EQ(tree->SelectedListReportItem_Nr(), QString(item(1) + u';' + item(3)));
    EXPECT_EQ(tree->SelectedReportItemCount(), 2);
}

TEST_F(ReportingTreeRows, ExpansionStateByProjectReportItemOrGroupKey)
{
    tree->SetExpanded(groupB, true);
    tree->SetFocusedNode(tree->FindNodeByNr(item(2)));
    QStringList saved;
    tree->SaveExpansionState(saved);
    // the focused row by its project key, the expanded group by its group key, in tree order
    EXPECT_EQ(saved, (QStringList{kProjectB, QStringLiteral("Beta")}));
    // Beta is closed by hand, so finding it closed after the restore shows that only the groups
    // named in the list are opened.
    tree->SetExpanded(groupB, false);
    tree->RestoreExpansionState({QStringLiteral("Alpha")});
    EXPECT_TRUE(tree->Expanded(groupA));
    EXPECT_FALSE(tree->Expanded(groupB));
}

TEST_F(ReportingTreeRows, ItemChangesReachOnlyAShownTree)
{
    TKLItemChangedState state = klicsDelete;
    // hidden: ignored until the next read
    tree->ItemChanged(klitProject, state, kProjectA, QString(), nullptr);
    EXPECT_EQ(tree->Count(), 3);
    tree->resize(600, 300);
    tree->show();
    // Checked hard, because a tree that is not visible ignores every change and the steps below
    // would then test nothing.
    ASSERT_TRUE(tree->isVisible());
    // The key belongs to an existing row, so it is the item type that keeps a timestamp change
    // from deleting it.
    tree->ItemChanged(klitTimestamp, state, item(1), QString(), nullptr);
    EXPECT_EQ(tree->Count(), 3);
    tree->ItemChanged(klitProjectItem, state, item(1), QString(), nullptr);
    EXPECT_EQ(tree->Count(), 2);
    tree->ItemChanged(klitProject, state, kProjectA, QString(), nullptr);
    // Item 3 was the last row under Beta, so that group goes too. Alpha stays because item 2
    // belongs to project B.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("Alpha"), item(2), QStringLiteral("Summe")}));
    TKLItemChangedState handled = klicsHandled;
    // The key matches the last remaining report item, yet the count stays at 1: a change marked as
    // handled removes nothing.
    tree->ItemChanged(klitProjectItem, handled, item(2), QString(), nullptr);
    EXPECT_EQ(tree->Count(), 1);
}

} // namespace
} // namespace kl::test
