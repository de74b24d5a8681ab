// The department dialog's "Mitarbeiter" once the employee views are
// installed: the employee list of the employees with a live employment in the
// department (the built-in administrator left out, no check boxes) in the
// six columns of the dialog; a double click on a member opens the employee
// dialog.
#include "../worktime/config/wtdepartmentlist_dbfixture.h"

#include "kl_inputevents.h"
#include "userregistry.h"
#include "userrights.h"
#include "usertreeext.h"
#include "wtorgdialogs.h"

namespace kl::test {

class DepartmentMembersDb : public WTDepartmentListDb {
protected:
    void SetUp() override
    {
        WTDepartmentListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_saved = WTDepartmentMembersMaker();
        KLInstallDepartmentMembersList();
        // E sees and opens every employee, as whoever keeps the organisation
        for (const QLatin1StringView right : {kUserRightView, kUserRightEdit, kUserVisibilityAll})
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) "
                                "values (?, ?, ?)"),
                 {NewGuidString(), QStringLiteral("{6A000000-0000-4000-8000-000000000001}"), QString(right)});
        ASSERT_TRUE(KLReadUserRights(kE));
    }
    void TearDown() override
    {
        WTDepartmentMembersMaker() = m_saved;
        WTDepartmentListDb::TearDown();
    }

private:
    TWTOrgEmbeddedListMaker m_saved;
};

TEST_F(DepartmentMembersDb, TheDialogListsTheMembersInTheEmployeeListAndOpensTheEmployeeDialog)
{
    // the built-in administrator's employment in the department lists him nowhere
    employ(QString::fromUtf16(KLAdminUserNr), kDeptListLager, wtLocal(2025, 1, 1), QDateTime());
    TfrmDepartmentEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kDeptListLager));
    form.resize(700, 600);
    form.show();
    auto *members = dynamic_cast<TqvKLTreeUsersExt *>(form.embedded.tree);
    ASSERT_NE(members, nullptr) << "the employee list stands in the dialog";
    EXPECT_EQ(members->MasterDepartment_Nr(), kDeptListLager);
    EXPECT_FALSE(members->HasOption(klopCheckboxSupport));
    EXPECT_EQ(members->ColumnsAvailable(), (TqvKLTreeUsersColumns{klcoluAdmin, klcoluActive, klcoluPersnr, klcoluUsername,
                                                                  klcoluFirstname, klcoluLastname}));
    // every employee with a live employment in the department, ended or not yet begun
    QStringList keys;
    for (PVirtualNode n = members->GetFirst(); n; n = members->GetNext(n))
        if (const PUserRec rec = TqvKLTreeUsers::Rec(n); rec && !rec->user_nr.isEmpty())
            keys << rec->user_nr.toUpper();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{kDeptListUserA.toUpper(), kDeptListUserB.toUpper(), kDeptListUserC.toUpper()}));
    // members are not managed here
    EXPECT_TRUE(members->HasOption(klopActionDisabledNew));
    EXPECT_TRUE(members->HasOption(klopActionDisabledDelete));

    QStringList opened;
    members->UserEditOpener = [&](QWidget *, const QString &user_nr, const QString &) {
        opened << user_nr;
        return false;
    };
    const PUserRec anna = members->FindByNr(kDeptListUserA);
    ASSERT_NE(anna, nullptr);
    const QModelIndex index = members->IndexOfNode(anna->node, 0);
    members->scrollTo(index);
    const QPoint at = members->visualRect(index).center();
    sendMouse(members->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(members->viewport(), QEvent::MouseButtonRelease, at);
    sendMouse(members->viewport(), QEvent::MouseButtonDblClick, at);
    sendMouse(members->viewport(), QEvent::MouseButtonRelease, at);
    EXPECT_EQ(opened, QStringList{kDeptListUserA});
}

} // namespace kl::test
