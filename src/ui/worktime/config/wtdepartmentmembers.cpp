/*
 * Fills a tree with the users of one department and opens the employee dialog for a row. The
 * department key is set first; Read then runs the tree's read cycle, for which BuildSQL supplies
 * the statement and AddNodeFromQuery turns a result row into a node carrying a TUserRec.
 * Selection, checked keys and editing work from these records, not from the cell texts.
 */
#include "wtdepartmentmembers.h"

#include "wtstampsui.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "usernames.h"

namespace kl {

TqvWTDepartmentMembers::TqvWTDepartmentMembers(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(QStringLiteral("{9C4E7A21-5B3D-4F86-A0E2-D17B6C39F8A4}"));
    SetObjectname(QStringLiteral("Mitarbeiter"));
    SetDisplayDataWithoutMaster(false);
    // With this off, a new department key is only stored, so the caller has to call Read
    // afterwards to see its members.
    SetRereadOnMasterChanged(false);
    UserEditOpener = [](QWidget *owner, const QString &user) {
        // The port is looked up at call time, so an opener installed after construction still
        // counts; without one the result is false.
        return WTStampsUi().showUserEdit && WTStampsUi().showUserEdit(owner, user);
    };
}

TqvKLCustomTree *TqvWTDepartmentMembers::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTDepartmentMembers(parentcontrol);
}

void TqvWTDepartmentMembers::SetMasterDepartment_Nr(const QString &value)
{
    if (value == fMasterDepartment_Nr)
        return;
    fMasterDepartment_Nr = value;
    if (RereadOnMasterChanged())
        Read();
}

const TUserRec *TqvWTDepartmentMembers::Rec(const TVirtualNode *node)
{
    // The pointer form of any_cast yields nullptr instead of throwing when the node holds no
    // TUserRec.
    return node ? std::any_cast<TUserRec>(&node->data) : nullptr;
}

QString TqvWTDepartmentMembers::SelectedUser_Nr() const
{
    const TUserRec *rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

QString TqvWTDepartmentMembers::CheckedUser_Nrs() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TUserRec *rec = Rec(node);
            rec && (node->checkState == csCheckedNormal || node->checkState == csCheckedPressed))
            keys << rec->user_nr;
    return keys.join(u';');
}

bool TqvWTDepartmentMembers::MasterKeySet() const
{
    return KLIsGuidKeyText(fMasterDepartment_Nr);
}

bool TqvWTDepartmentMembers::Read(const QString &Guid_Nr)
{
    if (!RunReadCycle(Guid_Nr))
        return false;
    // Even a completed cycle reports false when the department key is not a valid key, unless
    // display without a master is switched on.
    return MasterKeySet() || DisplayDataWithoutMaster();
}

QString TqvWTDepartmentMembers::BuildSQL()
{
    const TWTDepartmentSQL sql = WTDepartmentMembersListSQL(fMasterDepartment_Nr);
    SQL_params = sql.params;
    // a master that is no key reads nothing
    return sql.valid ? sql.sql
                     : QStringLiteral("select u.user_nr from users u where u.user_nr is null and u.user_nr is not null");
}

PVirtualNode TqvWTDepartmentMembers::AddNodeFromQuery(TKLADQuery &q)
{
    const auto text = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString(); };
    TUserRec rec;
    rec.nodetype = ntuUser;
    rec.user_nr = text("user_nr").trimmed();
    rec.firstname = text("firstname");
    rec.lastname = text("lastname");
    rec.title = text("title");
    rec.nickname = text("nickname");
    rec.persnr = q.FieldByName(QStringLiteral("persnr")).AsInteger();
    rec.admin = q.FieldByName(QStringLiteral("admin")).AsInteger() == 1;
    // Any nonzero value counts as active, whereas the administrator mark above needs exactly 1.
    rec.Active = q.FieldByName(QStringLiteral("active")).AsInteger() != 0;
    rec.username = text("shortcut");
    const QStringList cells = WTDepartmentMemberCells(rec);
    PVirtualNode node = AddNode(nullptr, rec.user_nr, ntuUser, cells);
    // The option is consulted while the row is built, so it has to be set before the read.
    if (HasOption(klopCheckboxSupport))
        SetCheckType(node, ctCheckBox);
    rec.node = node;
    // The node keeps a copy, so the record must be complete, including its back pointer, by this
    // point.
    node->data = rec;
    return node;
}

void TqvWTDepartmentMembers::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    setRootIsDecorated(false);
    // The order has to match the cells from WTDepartmentMemberCells and the wtdmc column
    // constants.
    const struct {
        const char *caption;
        int width, minwidth;
    } columns[] = {{"Admin", 50, 30},        {"Aktiv", 50, 30},   {"Pers.Nr.", 70, 40},
                   {"Benutzername", 110, 50}, {"Vorname", 110, 50}, {"Nachname", 130, 50}};
    for (const auto &c : columns)
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minwidth, -1, true);
    SetSortColumn(wtdmcLastname);
}

bool TqvWTDepartmentMembers::ExecuteActionEdit(const QString &guid_nr)
{
    const QString key = guid_nr.isEmpty() ? SelectedUser_Nr() : guid_nr;
    if (key.isEmpty() || ReadOnly() || !UserEditOpener)
        return false;
    const bool result = UserEditOpener(window(), key);
    // Re-reads the whole list, since the dialog may have changed names or membership, and passes
    // the edited user's key along.
    if (result)
        Read(key);
    return result;
}

} // namespace kl
