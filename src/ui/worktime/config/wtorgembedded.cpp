// The lists the organisation dialogs embed: the departments of a site (under
// their site, with members, no toolbar of their own) and the members of a
// department.
#include "wtorgdialogs.h"
#include "kl_hook.h"

#include "wtdepartmentlist.h"
#include "wtdepartmentmembers.h"

namespace kl {

namespace {

// The tree belongs to the given parent as its Qt child, and the returned struct only points to it.
TWTOrgEmbeddedList makeDepartmentList(QWidget *parent)
{
    auto *list = new TqvWTTreeDepartments(parent);
    list->setObjectName(QStringLiteral("vtvDepartments"));
    // The dialog reads the list itself before it shows, once the site key has been handed over
    // through setMaster.
    list->SetInitializeOnLoad(false);
    list->SetOptions({klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                      klopUseContextPopupmenu, klopCheckboxSupport, klopCreatePresetConfigs, klopAlternatingColors,
                      klopAutoSizeSingleColumn, klopCanBlinkIcon});
    list->OptionsExt = wtoedpShowGroupBy | wtoedpShowUsers;
    list->SetObjectname(QStringLiteral("Abteilungen"));
    TWTOrgEmbeddedList embedded;
    embedded.tree = list;
    // The hook holds the bare tree pointer, so it may be called only while the tree lives.
    embedded.setMaster = [list](const QString &key) { list->SetMasterCompanysite_nr(key); };
    embedded.newCommand = pmcdpNew;
    return embedded;
}

// newCommand is left at its default of -1, so unlike the department list this one offers no "new"
// entry.
TWTOrgEmbeddedList makeMemberList(QWidget *parent)
{
    auto *list = new TqvWTDepartmentMembers(parent);
    list->setObjectName(QStringLiteral("vtvUsers"));
    list->SetObjectname(QStringLiteral("Mitarbeiter"));
    TWTOrgEmbeddedList embedded;
    embedded.tree = list;
    embedded.setMaster = [list](const QString &key) {
        // Checkbox support is switched off with every master key, hence before each read, not just
        // once at creation.
        list->SetCheckboxSupport(false);
        list->SetMasterDepartment_Nr(key);
    };
    return embedded;
}

} // namespace

// Ties the default maker to the replaceable accessor that the header declares.
KL_DEFINE_SLOT(WTDepartmentListMaker, makeDepartmentList)

KL_DEFINE_SLOT(WTDepartmentMembersMaker, makeMemberList)

} // namespace kl
