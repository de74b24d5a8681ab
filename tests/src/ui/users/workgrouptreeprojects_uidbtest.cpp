// The workgroup tree's projects and project types on a database: the child
// rows under their workgroups, removing a project type from its row, the
// project's boxes with its main workgroup and command 15, and a member row
// dragged onto another workgroup.
#include "../userrules/workgroup_dbfixture.h"

#include "workgrouptree.h"

#include "projectstreeactions.h"

#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {

// Checks the project, project type and member rows that hang under the workgroups, and what can be
// started from such a row: open, remove, drag, or make a workgroup the main one. The workgroup
// module and the multi-workgroup mode are switched on in the configuration for the length of a
// test and put back afterwards. Edit, delete and drop work from the focused row, so the tests call
// focus() first. Changes written by SQL past the tree reach it through another Read(), through the
// calls that add or refresh a single entry, or through ItemChanged().
class WorkgroupTreeProjectsDb : public WorkgroupDb {
protected:
    void SetUp() override
    {
        WorkgroupDb::SetUp();
        if (TSysConfiguration *config = KLSysConfiguration()) {
            // The configuration outlives the test, so its values are kept before they are
            // overwritten. Without a configuration object nothing is kept and nothing is changed.
            savedModule = config->ModuleActiveWorkgroups;
            savedMode = config->WorkgroupMode;
            config->ModuleActiveWorkgroups = true;
            config->WorkgroupMode = klwmMultiWorkgroup;
        }
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the configuration, then the base class.
        if (TSysConfiguration *config = KLSysConfiguration()) {
            config->ModuleActiveWorkgroups = savedModule;
            config->WorkgroupMode = savedMode;
        }
        WorkgroupDb::TearDown();
    }

    // Everything is set before Initialize(0). A master project switches the boxes on; without one
    // the options alone decide which child rows appear.
    std::unique_ptr<TqvKLTreeWorkgroups> tree(TqvKLTreeWorkgroupsOptionsExt options,
                                              const QString &masterProject = QString())
    {
        auto t = std::make_unique<TqvKLTreeWorkgroups>();
        t->OptionsExt = options;
        t->MasterProject_Nr = masterProject;
        t->SetOption(klopCheckboxSupport, !masterProject.isEmpty());
        t->Initialize(0);
        return t;
    }
    // Only rows below the top level are indented, so the expected lists show under which workgroup
    // a child row stands.
    static QStringList rows(TqvKLTreeWorkgroups &t)
    {
        QStringList out;
        for (PVirtualNode node = t.GetFirst(); node; node = t.GetNext(node))
            out << (node->parent && node->parent != t.Model()->root() ? QStringLiteral("  ") : QString()) +
                       t.NodeText(node, wgcolName);
        return out;
    }
    // Leaves one row both focused and selected. The old selection is cleared first, since a tree
    // with multiple selection could keep it beside the new row.
    static void focus(TqvKLTreeWorkgroups &t, PVirtualNode node)
    {
        t.ClearSelection();
        t.SetFocusedNode(node);
        t.SetSelected(node, true);
    }

    bool savedModule = false;
    TKLWorkgroupMode savedMode = klwmOff;
};

TEST_F(WorkgroupTreeProjectsDb, ProjectAndTypeRowsStandUnderTheirWorkgroups)
{
    auto projects = tree({kloewgShowProjects});
    ASSERT_TRUE(projects->Read());
    EXPECT_EQ(rows(*projects), (QStringList{QStringLiteral("Standard"), QStringLiteral("Technik"),
                                            QStringLiteral("Vertrieb"), QStringLiteral("  Projekt W")}));
    // Vertrieb has a single project, so the first child is its row. The pointer is only borrowed
    // from the parent's list of children.
    PVirtualNode projectRow = projects->FindByNr(kWgVertrieb)->node->children.front().get();
    // Rec() leads from a node to its record, the way back from the record's node field.
    const PWorkgroupRec project = TqvKLTreeWorkgroups::Rec(projectRow);
    EXPECT_EQ(project->nodetype, ntwgProject);
    EXPECT_EQ(project->project_nr, kWgProject);
    // On a project row the flag speaks of the link: Vertrieb is the main workgroup of this
    // project.
    EXPECT_TRUE(project->IsMainWorkgroup);
    // project rows show no count behind their workgroup
    EXPECT_EQ(projects->ChildKind(), ntwgProject);

    // members win over projects, as the first option set
    auto both = tree({kloewgShowUsers, kloewgShowProjects});
    ASSERT_TRUE(both->Read());
    EXPECT_EQ(both->ChildKind(), ntwgUser);
    // "Projekt W" also belongs to Vertrieb, the last workgroup. That Anna ends the list shows that
    // no project rows were added behind the members.
    EXPECT_EQ(rows(*both).last(), QStringLiteral("  Anna Berg"));

    auto types = tree({kloewgShowProjecttypes});
    ASSERT_TRUE(types->Read());
    EXPECT_EQ(rows(*types), (QStringList{QStringLiteral("Standard"), QStringLiteral("Technik"),
                                         QStringLiteral("Vertrieb"), QStringLiteral("  Bau")}));
    const PWorkgroupRec type = types->FindByWorkgroupNrAndProjecttypeNr(kWgVertrieb, kWgProjecttype);
    ASSERT_NE(type, nullptr);
    // The search by the link's own key and the search by the pair of keys must lead to the same
    // record, not to two with equal contents.
    EXPECT_EQ(types->FindByWorkgroupProjecttypeNr(type->workgroupprojecttype_nr), type);
    EXPECT_EQ(type->workgroup_nr, kWgVertrieb);
    // Both keys exist, but Technik has no link to this type, so the search gives null.
    EXPECT_EQ(types->FindByWorkgroupNrAndProjecttypeNr(kWgTechnik, kWgProjecttype), nullptr);
}

TEST_F(WorkgroupTreeProjectsDb, AProjectRowOpensTheProjectDialogWithTheRightToEditProjects)
{
    QStringList opened;
    // The hook takes the place of the project dialog: it notes the key and returns false, so no
    // window opens. It captures a local list by reference, which is why the previous hook is set
    // again at the end of the test.
    const TKLProjectsDialogHook previous =
        KLProjectsDialogHook().set([&](QWidget *, QString &project_nr, const QString &) {
            opened << project_nr;
            return false;
        });
    auto t = tree({kloewgShowProjects});
    ASSERT_TRUE(t->Read());
    PVirtualNode projectRow = t->FindByNr(kWgVertrieb)->node->children.front().get();
    focus(*t, projectRow);
    // A child row answers with the key of the workgroup it stands under, not with the key of its
    // project.
    EXPECT_EQ(t->SelectedWorkgroup_Nr(), kWgVertrieb);
    signInClerkWith({kWorkgroupRightEdit});
    // The right to edit workgroups is not enough for a project row; the call ends before it
    // reaches the hook.
    EXPECT_FALSE(t->ExecuteActionEdit(QString()));
    EXPECT_TRUE(opened.isEmpty());
    signInClerkWith({kWorkgroupRightEditProject});
    // The result is left unchecked because the hook itself answers false; the noted key shows that
    // the dialog was asked for.
    t->ExecuteActionEdit(QString());
    EXPECT_EQ(opened, QStringList{kWgProject});
    KLProjectsDialogHook().set(previous);
}

TEST_F(WorkgroupTreeProjectsDb, RemovingATypeFromItsRowAsksAndTakesTheRowAway)
{
    auto t = tree({kloewgShowProjecttypes});
    ASSERT_TRUE(t->Read());
    const PWorkgroupRec type = t->FindByWorkgroupNrAndProjecttypeNr(kWgVertrieb, kWgProjecttype);
    ASSERT_NE(type, nullptr);
    // Copied out of the record, which goes away with its row, while the key is needed for the last
    // search.
    const QString link = type->workgroupprojecttype_nr;
    focus(*t, type->node);
    EXPECT_EQ(t->SelectedWorkgroupProjecttype_Nr(), link);
    EXPECT_TRUE(t->CheckEnabled(pmcwgRemoveProjecttype));
    EXPECT_TRUE(t->CheckVisible(pmcwgRemoveProjecttype));
    notifier->answers = {mrNo};
    // After "No" the link must still be found. The delete key then puts the same question again,
    // which is why the caption appears twice below.
    t->RunCommand(pmcwgRemoveProjecttype);
    EXPECT_NE(t->FindByWorkgroupProjecttypeNr(link), nullptr);

    // the delete key does the same
    notifier->answers = {mrYes};
    t->ExecuteActionDelete(QString());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Projekttyp löschen"), QStringLiteral("Projekttyp löschen")}));
    EXPECT_EQ(t->FindByWorkgroupProjecttypeNr(link), nullptr);
    // Only live links are counted, over the whole table, so none may be left for any workgroup.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojecttypes where storniert is null")), 0);
}

TEST_F(WorkgroupTreeProjectsDb, TheProjectsBoxesKeepItsMainWorkgroupAndCommand15MovesIt)
{
    // No child rows are asked for; with the project as master the tree shows workgroups with
    // boxes, ticked where the project is linked.
    auto t = tree({}, kWgProject);
    ASSERT_TRUE(t->Read());
    const PWorkgroupRec vertrieb = t->FindByNr(kWgVertrieb);
    const PWorkgroupRec technik = t->FindByNr(kWgTechnik);
    ASSERT_TRUE(vertrieb && technik);
    EXPECT_EQ(vertrieb->node->checkState, csCheckedNormal);
    EXPECT_TRUE(vertrieb->IsMainWorkgroup);
    EXPECT_EQ(technik->node->checkState, csUncheckedNormal);

    // the main workgroup cannot be unticked
    t->Model()->setCheckState(vertrieb->node, csUncheckedNormal);
    // DoChecked finds the box already unticked, so the tick seen next was set again by the tree,
    // together with one message.
    t->DoChecked(vertrieb->node);
    EXPECT_EQ(vertrieb->node->checkState, csCheckedNormal);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Eingabeprüfung")});

    int after = -1;
    QString afterKey;
    QObject::connect(t.get(), &TqvKLCustomTree::OnAfterExecuteCommand, t.get(), [&](int command, const QString &key) {
        after = command;
        afterKey = key;
    });
    // Takes away the "Eingabeprüfung" message, so the captions below hold the command's question
    // alone.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // Technik was unticked until now, so the command has to link it to the project as well as move
    // the mark. Afterwards the project has two live links.
    t->RunCommand(pmcwgSetMainWorkgroupProject, kWgTechnik);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Hauptrechtegruppe")});
    EXPECT_EQ(after, int(pmcwgSetMainWorkgroupProject));
    EXPECT_EQ(afterKey, kWgTechnik);
    EXPECT_EQ(WorkgroupMainOfProject(kWgProject), kWgTechnik);
    // read again: both ticked, Technik the main one, Vertrieb free to untick
    const PWorkgroupRec main = t->FindByNr(kWgTechnik);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->node->checkState, csCheckedNormal);
    EXPECT_TRUE(main->IsMainWorkgroup);
    // Looked up anew, because the command read the list again and the pointer from the first read
    // must no longer be used.
    const PWorkgroupRec old = t->FindByNr(kWgVertrieb);
    t->Model()->setCheckState(old->node, csUncheckedNormal);
    t->DoChecked(old->node);
    EXPECT_EQ(old->node->checkState, csUncheckedNormal);
    // Of the two live links, unticking Vertrieb ended one; the one left is Technik's.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = '%1' and storniert is "
                                   "null")
                        .arg(kWgProject)),
              1);
}

TEST_F(WorkgroupTreeProjectsDb, AMemberRowDroppedOnAnotherWorkgroupMovesThereAndStaysInTheFirstAfterARead)
{
    auto t = tree({kloewgShowUsers});
    ASSERT_TRUE(t->Read());
    PWorkgroupRec anna = t->FindByWorkgroupUserNr(kWgAnnaInTechnik);
    ASSERT_NE(anna, nullptr);
    // The member to be moved is the focused row: the drop calls below are given only the source
    // tree and the target node.
    focus(*t, anna->node);
    // Stays usable across DropMember(), which changes rows in the shown list; it is not used after
    // the Read() at the end.
    PVirtualNode standard = t->FindByNr(kWorkgroupStandardNr)->node;
    // not onto its own workgroup, nor onto a member row
    EXPECT_FALSE(t->AcceptsMemberDrop(t.get(), t->FindByNr(kWgTechnik)->node));
    EXPECT_FALSE(t->AcceptsMemberDrop(t.get(), t->FindByWorkgroupUserNr(kWgAnnaInVertrieb)->node));

    // without the right to assign employees the drop is refused when it comes
    signInClerkWith({kWorkgroupRightEdit});
    // A picture of the tables before the refused drop, so the comparison shows that nothing was
    // written.
    const QStringList before = workgroupTables();
    EXPECT_FALSE(t->AcceptsMemberDrop(t.get(), standard));
    // Called although the target was not accepted: the refusal must not depend on the caller
    // having asked first.
    EXPECT_FALSE(t->DropMember(t.get(), standard));
    EXPECT_EQ(workgroupTables(), before);

    signInClerkWith({kWorkgroupRightAssignUsers});
    ASSERT_TRUE(t->DropMember(t.get(), standard));
    // In the shown list Anna's row has left Technik for Standard. The drop stored a further
    // membership and did not end the old one, so the list read again below has her under all three
    // workgroups.
    EXPECT_EQ(rows(*t), (QStringList{QStringLiteral("Standard"), QStringLiteral("  Anna Berg"),
                                     QStringLiteral("Technik"), QStringLiteral("Vertrieb"),
                                     QStringLiteral("  Anna Berg")}));
    // Standard had no members before, so its first child is the dropped row. The record is taken
    // from the node again instead of trusting the pointer from before the drop.
    anna = TqvKLTreeWorkgroups::Rec(standard->children.front().get());
    EXPECT_EQ(anna->workgroup_nr, kWorkgroupStandardNr);
    EXPECT_TRUE(KLIsGuidKeyText(anna->workgroupuser_nr));
    // The row carries the key of the new membership, so later commands on it do not touch the one
    // in Technik.
    EXPECT_NE(anna->workgroupuser_nr, kWgAnnaInTechnik);
    signInAdmin();
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(rows(*t), (QStringList{QStringLiteral("Standard"), QStringLiteral("  Anna Berg"),
                                     QStringLiteral("Technik"), QStringLiteral("  Anna Berg"),
                                     QStringLiteral("Vertrieb"), QStringLiteral("  Anna Berg")}));
}

TEST_F(WorkgroupTreeProjectsDb, ChangesElsewhereAreTakenRowByRowWhileTheListIsShown)
{
    auto t = tree({kloewgShowUsers});
    ASSERT_TRUE(t->Read());
    // a workgroup renamed: its row and its member rows stay
    exec(QStringLiteral("update workgroups set groupname = 'Vertrieb Nord' where workgroup_nr = ?"), {kWgVertrieb});
    // The row is already there, so it is refreshed from the table and not added a second time: the
    // name is new, Anna's row is still below it, and it is the selected one afterwards.
    PVirtualNode vertrieb = t->AddWorkgroupEntry(kWgVertrieb, false, true, true);
    ASSERT_NE(vertrieb, nullptr);
    EXPECT_EQ(t->NodeText(vertrieb, wgcolName), QStringLiteral("Vertrieb Nord"));
    EXPECT_EQ(vertrieb->children.size(), 1u);
    EXPECT_EQ(t->SelectedWorkgroup_Nr(), kWgVertrieb);

    // a new membership, then moved to another workgroup, then ended
    const QString otto = QStringLiteral("{5A300000-0000-4000-8000-000000000009}");
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, ismainworkgroup) values "
                        "(?, ?, ?, 0)"),
         {otto, kWgTechnik, kWgOtto});
    // The list was read before this membership existed; the call fetches it by its key and puts
    // the row under its workgroup.
    ASSERT_NE(t->AddWorkgroupUserEntry(otto, false, true, false), nullptr);
    EXPECT_EQ(t->FindByWorkgroupUserNr(otto)->node->parent, t->FindByNr(kWgTechnik)->node);
    exec(QStringLiteral("update workgroupusers set workgroup_nr = ? where workgroupuser_nr = ?"), {kWgVertrieb, otto});
    // The key is known but its workgroup has changed, so the row moves to the other parent and
    // does not appear twice. Vertrieb goes from one child to two.
    t->AddWorkgroupUserEntry(otto, false, true, false);
    EXPECT_EQ(t->FindByWorkgroupUserNr(otto)->node->parent, vertrieb);
    EXPECT_EQ(vertrieb->children.size(), 2u);
    exec(QStringLiteral("update workgroupusers set storniert = :now where workgroupuser_nr = ?"), {otto});
    // Null stands for an entry that is no longer live; the same call also takes its row out of the
    // list.
    EXPECT_EQ(t->AddWorkgroupUserEntry(otto, false, true, false), nullptr);
    EXPECT_EQ(t->FindByWorkgroupUserNr(otto), nullptr);

    // the broadcast reaches a shown list only
    TKLItemChangedState state = klicsDelete;
    // The membership is still live in the table and only the message says it is deleted. The
    // hidden list ignores the message; the shown one drops the row on its word.
    t->ItemChanged(klitWorkgroupUser, state, kWgAnnaInTechnik, QString(), nullptr);
    EXPECT_NE(t->FindByWorkgroupUserNr(kWgAnnaInTechnik), nullptr);
    t->show();
    t->ItemChanged(klitWorkgroupUser, state, kWgAnnaInTechnik, QString(), nullptr);
    EXPECT_EQ(t->FindByWorkgroupUserNr(kWgAnnaInTechnik), nullptr);
    exec(QStringLiteral("update workgroups set storniert = :now where workgroup_nr = ?"), {kWgTechnik});
    // Now the message speaks of an update, while the table says that the workgroup has ended. The
    // row disappears, so the stored state decides here.
    state = klicsUpdateAndKeepSelection;
    t->ItemChanged(klitWorkgroup, state, kWgTechnik, QString(), nullptr);
    EXPECT_EQ(t->FindByNr(kWgTechnik), nullptr);

    // a project type linked elsewhere joins its workgroup's rows
    auto types = tree({kloewgShowProjecttypes});
    ASSERT_TRUE(types->Read());
    const QString link = QStringLiteral("{5A600000-0000-4000-8000-000000000009}");
    exec(QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, projecttype_nr) "
                        "values (?, ?, ?)"),
         {link, kWorkgroupStandardNr, kWgProjecttype});
    ASSERT_NE(types->AddWorkgroupProjecttypeEntry(link, false, true, false), nullptr);
    // Both searches must also know a row that was added after Read().
    EXPECT_EQ(types->FindByWorkgroupNrAndProjecttypeNr(kWorkgroupStandardNr, kWgProjecttype),
              types->FindByWorkgroupProjecttypeNr(link));
    // a list that shows members takes no type rows
    EXPECT_EQ(t->AddWorkgroupProjecttypeEntry(link, false, true, false), nullptr);
}

TEST_F(WorkgroupTreeProjectsDb, SeveralSelectedWorkgroupsListTheFocusedFirstAndTheAllRowStaysOnTop)
{
    auto t = tree({kloewgMultiSelect, kloewgAddItemAllWorkgroups});
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(rows(*t), (QStringList{QStringLiteral("< Alle Arbeitsgruppen >"), QStringLiteral("Standard"),
                                     QStringLiteral("Technik"), QStringLiteral("Vertrieb")}));
    // Descending order turns the three workgroups round. The row for all of them does not take
    // part, or its "<" would put it last.
    t->Model()->sortNodes(wgcolName, Qt::DescendingOrder);
    EXPECT_EQ(rows(*t), (QStringList{QStringLiteral("< Alle Arbeitsgruppen >"), QStringLiteral("Vertrieb"),
                                     QStringLiteral("Technik"), QStringLiteral("Standard")}));

    t->ClearSelection();
    t->SetSelected(t->FindByNr(kWorkgroupStandardNr)->node, true);
    t->SetSelected(t->FindByNr(kWgVertrieb)->node, true);
    // Vertrieb is selected second and also comes second by name, so only the focus can bring it to
    // the front of the joined keys.
    t->SetFocusedNode(t->FindByNr(kWgVertrieb)->node);
    // The selected keys are joined with a semicolon, so whoever takes this value must expect more
    // than one key in a tree with multiple selection.
    EXPECT_EQ(t->SelectedWorkgroup_Nr(), kWgVertrieb + u';' + kWorkgroupStandardNr);
    // Of the two selected workgroups only Vertrieb has a member, which leaves Anna alone.
    EXPECT_EQ(t->SelectedListUser_Nr(), kWgAnna);
    // the commands take the focused workgroup alone
    EXPECT_EQ(t->FocusedKey(), kWgVertrieb);

    // one workgroup needs no all-workgroups row
    t->FilterUser_Nr = kWgAnna;
    // Anna belongs to Technik and Vertrieb. With the first membership ended, the filter leaves a
    // single workgroup, and the row for all of them is dropped too.
    exec(QStringLiteral("update workgroupusers set storniert = :now where workgroupuser_nr = ?"), {kWgAnnaInTechnik});
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(rows(*t), QStringList{QStringLiteral("Vertrieb")});
}

} // namespace kl::test
