// The employee list with actions on SQLite: editing opens the employee
// dialog only on a writable list.

#include "usertree_dbfixture.h"

#include "usertreeext.h"

using namespace kl;
using namespace kl::test;

namespace {

// The opener hook is replaced by a recorder, so no dialog opens and each request is kept as
// "user_nr|workgroup_nr".
class UserTreeExtEdit : public UserTreeDb {
protected:
    void SetUp() override
    {
        UserTreeDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the tree would be built on a database that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        tree = std::make_unique<TqvKLTreeUsersExt>();
        tree->SetFilterState(klfsuAll);
        tree->Initialize();
        ASSERT_TRUE(tree->Read());
        tree->UserEditOpener = [this](QWidget *, const QString &user_nr, const QString &workgroup_nr) {
            opened << user_nr + u'|' + workgroup_nr;
            return true;
        };
    }
    void TearDown() override
    {
        // The tree goes before the base fixture takes down what it reads from.
        tree.reset();
        UserTreeDb::TearDown();
    }

    QStringList opened;
    std::unique_ptr<TqvKLTreeUsersExt> tree;
};

} // namespace

TEST_F(UserTreeExtEdit, EditOpensTheDialogOnAWritableListAndNothingOnAReadOnlyOne)
{
    PVirtualNode meier = tree->FindNode(kUtMeier);
    ASSERT_NE(meier, nullptr);
    tree->SetFocusedNode(meier);
    tree->SetSelected(meier, true);
    // An empty key stands for the focused node. The expected entry ends in "|" because no
    // workgroup_nr is passed on. A given key wins over the focus: Meier is focused, yet Roth is
    // opened.
    const struct {
        const char *name;
        bool readOnly;
        QString key;
        QStringList opened;
    } cases[] = {
        {"writable, the focused employee", false, QString(), {kUtMeier + u'|'}},
        {"writable, the key given", false, kUtRoth, {kUtRoth + u'|'}},
        {"read-only, the focused employee", true, QString(), {}},
        {"read-only, the key given", true, kUtRoth, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases.
        opened.clear();
        tree->SetReadOnly(c.readOnly);
        EXPECT_EQ(tree->ExecuteActionEdit(c.key), !c.opened.isEmpty());
        EXPECT_EQ(opened, c.opened);
    }
}
