// The workgroup tree on a database: the workgroups by name with their
// members and marks, the delete through the tree, the employee dialog's boxes
// with command 14, and the refused "Standard".
#include "../userrules/workgroup_dbfixture.h"

#include "workgrouptree.h"

#include "kl_pickertrees.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// Builds the workgroup tree on the prepared database, reads it and compares its rows, marks and
// boxes with what the tables hold. Apart from the picker test, the tests get their tree from the
// helper and call Read() before they look up any node. Questions are answered in advance through
// the notifier's list of answers, and the captions it collects show what was asked. The boxes
// belong to one master user: his key switches them on and decides which rows are ticked.
class WorkgroupTreeDb : public WorkgroupDb {
protected:
    // Options and master user are set before Initialize(0), so the tree is set up with them in
    // place. An empty masterUser leaves the boxes off.
    std::unique_ptr<TqvKLTreeWorkgroups> tree(bool members, const QString &masterUser = QString())
    {
        auto t = std::make_unique<TqvKLTreeWorkgroups>();
        if (members)
            t->OptionsExt = {kloewgShowUsers};
        t->MasterUser_Nr = masterUser;
        t->SetOption(klopCheckboxSupport, !masterUser.isEmpty());
        t->Initialize(0);
        return t;
    }
    // Indents each row whose parent is not the root, so one string list checks both order and
    // nesting. Deeper levels would get the same two blanks.
    static QStringList rows(TqvKLTreeWorkgroups &t)
    {
        QStringList out;
        for (PVirtualNode node = t.GetFirst(); node; node = t.GetNext(node))
            out << (node->parent && node->parent != t.Model()->root() ? QStringLiteral("  ") : QString()) +
                       t.NodeText(node, wgcolName);
        return out;
    }
};

TEST_F(WorkgroupTreeDb, TheListShowsTheWorkgroupsByNameWithTheirLiveMembers)
{
    auto t = tree(true);
    ASSERT_TRUE(t->Read());
    // Otto Alt's membership has ended
    EXPECT_EQ(rows(*t), (QStringList{QStringLiteral("Standard"), QStringLiteral("Technik"),
                                     QStringLiteral("  Anna Berg"), QStringLiteral("Vertrieb"),
                                     QStringLiteral("  Anna Berg")}));
    const PWorkgroupRec vertrieb = t->FindByNr(kWgVertrieb);
    ASSERT_NE(vertrieb, nullptr);
    EXPECT_EQ(t->NodeText(vertrieb->node, wgcolDescription), QStringLiteral("Außendienst"));
    // The text is a single blank here, not an empty string.
    EXPECT_EQ(t->NodeText(vertrieb->node, wgcolCostcenter), QStringLiteral(" "));
    // The text counts the child rows: Vertrieb holds Anna alone, which gives "/ 1".
    EXPECT_EQ(WorkgroupStaticText(*vertrieb, true, int(vertrieb->node->children.size())), QStringLiteral("/ 1"));
}

TEST_F(WorkgroupTreeDb, DeletingThroughTheTreeAsksTwiceAndRemovesTheRowButRefusesStandard)
{
    auto t = tree(true);
    ASSERT_TRUE(t->Read());
    // Vertrieb still has a member, so two questions come: the delete itself, then the one about
    // its employees.
    notifier->answers = {mrYes, mrYes};
    ASSERT_TRUE(t->DeleteByNr(kWgVertrieb, true));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Arbeitsgruppe löschen"),
                                       QStringLiteral("Mitarbeiter in Arbeitsgruppe")}));
    EXPECT_EQ(t->FindByNr(kWgVertrieb), nullptr);
    // Emptied so that the size of 1 below counts the refusal alone.
    notifier->messages.clear();
    EXPECT_FALSE(t->DeleteByNr(kWorkgroupStandardNr, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, kWorkgroupStandardRefusal);
    EXPECT_NE(t->FindByNr(kWorkgroupStandardNr), nullptr);
}

TEST_F(WorkgroupTreeDb, TheBoxesShowTheEmployeesMembershipsAndCommand14MovesHisMainMark)
{
    auto t = tree(false, kWgAnna);
    ASSERT_TRUE(t->Read());
    const PWorkgroupRec technik = t->FindByNr(kWgTechnik);
    const PWorkgroupRec vertrieb = t->FindByNr(kWgVertrieb);
    ASSERT_TRUE(technik && vertrieb);
    EXPECT_EQ(technik->node->checkState, csCheckedNormal);
    EXPECT_EQ(t->FindByNr(kWorkgroupStandardNr)->node->checkState, csUncheckedNormal);
    // The main mark starts on Vertrieb, so the command has something to move to Technik.
    EXPECT_TRUE(vertrieb->IsMainWorkgroup);
    EXPECT_EQ(WorkgroupStaticText(*vertrieb, false, 0), QStringLiteral("[Hauptarbeitsgruppe]"));

    int after = -1;
    QString afterKey;
    QObject::connect(t.get(), &TqvKLCustomTree::OnAfterExecuteCommand, t.get(), [&](int command, const QString &key) {
        after = command;
        afterKey = key;
    });
    notifier->answers = {mrYes};
    // The workgroup comes in as the key; no row was focused before.
    t->RunCommand(pmcwgSetMainWorkgroupUser, kWgTechnik);
    EXPECT_EQ(after, int(pmcwgSetMainWorkgroupUser));
    EXPECT_EQ(afterKey, kWgTechnik);
    // One mark left in all shows that Vertrieb lost its own; the next query shows that it now sits
    // on the Technik membership.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = '%1' and ismainworkgroup = 1")
                        .arg(kWgAnna)),
              1);
    EXPECT_EQ(value(QStringLiteral("select ismainworkgroup from workgroupusers where workgroupuser_nr = :k"),
                    kWgAnnaInTechnik),
              QStringLiteral("1"));
}

TEST_F(WorkgroupTreeDb, ARefusedTickShowsTheStoredStateAgain)
{
    signInClerkWith({kWorkgroupRightEdit});
    auto t = tree(false, kWgOtto);
    ASSERT_TRUE(t->Read());
    const PWorkgroupRec technik = t->FindByNr(kWgTechnik);
    ASSERT_NE(technik, nullptr);
    ASSERT_EQ(technik->node->checkState, csUncheckedNormal);
    t->Model()->setCheckState(technik->node, csCheckedNormal);
    // The box is already ticked when DoChecked runs, so the unticked state seen afterwards was put
    // back by the tree.
    t->DoChecked(technik->node);
    EXPECT_EQ(technik->node->checkState, csUncheckedNormal);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Rechtesystem")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = '%1' and storniert is null")
                        .arg(kWgOtto)),
              0);
}

TEST_F(WorkgroupTreeDb, ThePickersTreeIsThePlainListUnderTheSearchText)
{
    ScopedKLPickerTreeFactories keep;
    KLRegisterWorkgroupPickerTree();
    ASSERT_TRUE(bool(KLPickerTreeFactories().Workgroups));
    QWidget parent;
    TKLWorkgroupsTreeIntf *picker = KLPickerTreeFactories().Workgroups(&parent);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Tree()->parentWidget(), &parent);
    // The filter matches inside a name: "trie" is in "Vertrieb" but in neither "Standard" nor
    // "Technik", which leaves one row. That row counts as selected although the test focuses
    // nothing.
    picker->SetFilterText(QStringLiteral("trie"));
    ASSERT_TRUE(picker->Tree()->Read(QString()));
    EXPECT_EQ(picker->GetCount(), 1);
    EXPECT_EQ(picker->GetSelectedWorkgroup_Nr(), kWgVertrieb);
}

} // namespace kl::test
