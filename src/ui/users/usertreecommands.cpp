// The commands of the employee list: the dispatcher, the enabling, the popup
// menu and the toolbar drop-downs.

#include "usertree.h"

#include "userrights.h"

#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "rights.h"

#include <QMenu>

namespace kl {

QString TqvKLTreeUsers::ExecutePopupmenuCommand(int command, const QString &guid_nr, const QString &data)
{
    QString key = guid_nr;
    bool canceled = false;
    if (OnBeforeExecuteCommand)
        OnBeforeExecuteCommand(this, command, key, canceled);
    if (canceled)
        return QString();
    QString result;
    switch (command) {
    case pmcuNew: {
        QString k;
        if (ExecuteActionNew(k))
            result = k;
        break;
    }
    case pmcuEdit: ExecuteActionEdit(key); break;
    case pmcuDelete: ExecuteActionDelete(key); break;
    case pmcuPrint: ExecuteActionPrint(key, data); break;
    case pmcuExpandAll: FullExpand(); break;
    case pmcuCollapseAll: FullCollapse(); break;
    case pmcuGroupByNone:
    case pmcuGroupByAlphabet:
    case pmcuGroupByWorkgroup:
    case pmcuGroupByUsergroup:
    case pmcuGroupByLoginmode:
    case pmcuGroupBySecuritylevel:
    case pmcuGroupByAccessmode:
    case pmcuGroupByDepartment:
    case pmcuGroupByCompanySite:
        SetGroupBy(TqvKLTreeUsersGroupBy(command - pmcuGroupByNone));
        Read(SelectedUser_Nr());
        break;
    default: break;
    }
    WriteUserparams(QString(), 0);
    Q_EMIT OnAfterExecuteCommand(command, key);
    return result;
}

bool TqvKLTreeUsers::CheckEnabled(int command, const QString &)
{
    const PUserRec r = SelectedData();
    const bool user = r && r->nodetype == ntuUser;
    switch (command) {
    case pmcuNew: return !ReadOnly() && KLHasRight(QString(kUserRightNew));
    case pmcuEdit: return user;
    case pmcuDelete: return user && !ReadOnly() && SelectedUsersCount() == 1 && KLHasRight(QString(kUserRightDelete));
    case pmcuDeactivate: return user && !ReadOnly();
    case pmcuExpandAll:
    case pmcuCollapseAll: return RootNodesHaveChildren();
    case pmcuReminderAdd: return false;
    default: return true;
    }
}

QAction *TqvKLTreeUsers::AddPopupMenuitem(QMenu *popup, QAction *parentitem, const QString &caption, int command,
                                          int imageindex, bool visible, bool isdefault, int radiogroup, bool checked)
{
    return AddPopupMenuItem(popup, parentitem, caption, [this](QObject *sender) { PopupmenuClick(sender); }, command,
                            imageindex, CheckEnabled(command), visible, isdefault, radiogroup, checked);
}

void TqvKLTreeUsers::BuildPopupMenuSetMainWorkgroup(QMenu *, QAction *, const QString &) {}

void TqvKLTreeUsers::BuildPopupMenuGroupBy(QMenu *popup, QAction *parentitem)
{
    static const char *const kCaptions[] = {"Keine",     "Alphabet",      "Hauptarbeitsgruppe",
                                            "Rechtegruppe", "Anmeldemodus", "Sicherheitsstufe",
                                            "Zugriffsmodus", "Abteilung",   "Standort"};
    for (int g = 0; g < 9; ++g)
        AddPopupMenuitem(popup, parentitem, QString::fromUtf8(kCaptions[g]), pmcuGroupByNone + g, -1, true, false, 1,
                         int(GroupBy()) == g);
}

void TqvKLTreeUsers::BuildPopupMenuAdmin(QMenu *, QAction *) {}

void TqvKLTreeUsers::BuildPopupMenuSetPricegroup(QMenu *, QAction *, const QString &) {}

bool TqvKLTreeUsers::SetMainWorkgroupOfSelected(const QString &) { return false; }

bool TqvKLTreeUsers::SetPricegroupOfSelected(const QString &) { return false; }

bool TqvKLTreeUsers::AssignSelectedNodesToProject() { return false; }

bool TqvKLTreeUsers::WorgkgroupsCheckProjectAssignment() { return false; }

bool TqvKLTreeUsers::WorgkgroupsCorrectProjectAssignment() { return false; }

void TqvKLTreeUsers::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
}

void TqvKLTreeUsers::PopupmenuClick(QObject *Sender)
{
    if (auto *item = dynamic_cast<TMenuItemExtended *>(Sender); item && item->Tag >= 0
                                                                  && item->Tag <= int(pmcuGroupByCompanySite)) {
        ExecutePopupmenuCommand(item->Tag, QString(), item->String1);
        return;
    }
    TqvKLCustomTree::PopupmenuClick(Sender);
}

void TqvKLTreeUsers::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
}

void TqvKLTreeUsers::ToolbarDropdownPopup(QMenu *menu, int tag)
{
    ClearMenu(menu);
    if (tag == pmcuGroupByOpenPopupmenu)
        BuildPopupMenuGroupBy(menu, nullptr);
    else if (tag == pmcuAdminOpenPopupmenu)
        BuildPopupMenuAdmin(menu, nullptr);
}

} // namespace kl
