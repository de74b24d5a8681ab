/*
 * Fills the hooks through which other views open the employee dialogs, and supplies the maker of
 * the department dialog's employee list. The maker runs later, once per call, and returns the new
 * tree with a function that switches it to a department.
 */
#include "userregistry.h"

#include "usereditentry.h"
#include "userpicker.h"
#include "usertreeext.h"
#include "workgrouptree.h"
#include "workgroupedit.h"
#include "wtorgdialogs.h"

namespace kl {

void KLRegisterUserDialogs()
{
    KLRegisterUserPicker();
    KLRegisterUserEdit();
    KLRegisterWorkgroupPickerTree();
    KLInstallWorkgroupEdit();
    KLInstallDepartmentMembersList();
}

void KLInstallDepartmentMembersList()
{
    WTDepartmentMembersMaker() = [](QWidget *parent) {
        auto *list = new TqvKLTreeUsersExt(parent);
        list->setObjectName(QStringLiteral("vtvUsers"));
        list->SetObjectname(QStringLiteral("Mitarbeiter"));
        // the members come from the employments: nobody is added or deleted here
        list->SetOption(klopActionDisabledNew, true);
        list->SetOption(klopActionDisabledDelete, true);
        list->SetColumnsAvailable(
            {klcoluAdmin, klcoluActive, klcoluPersnr, klcoluUsername, klcoluFirstname, klcoluLastname});
        list->SetOptionsExt({kloeuNoKLADMIN});
        list->SetUsageMode(klumProjecttime);
        list->setRootIsDecorated(false);
        TWTOrgEmbeddedList embedded;
        embedded.tree = list;
        // The function keeps a plain pointer to the tree, which its parent widget owns, so it may
        // be called only while that tree exists.
        embedded.setMaster = [list](const QString &department_nr) {
            list->SetOption(klopCheckboxSupport, false);
            list->SetMasterDepartment_Nr(department_nr);
        };
        return embedded;
    };
}

} // namespace kl
