/*
 * Puts both public entries through one function that checks rights, key format and already open
 * dialogs before it fills the employee form and runs it modally. The hooks set at the end pass on
 * just owner and key, so those views can't preset a login name or workgroup.
 */
#include "usereditentry.h"

#include "useredit.h"
#include "userrights.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "projectitemcommands.h"
#include "wtstampsui.h"

#include <QApplication>

namespace kl {

namespace {

// A refusal, a failed load and a cancelled dialog all return false, so callers can't tell them
// apart.
bool showUserEditForm(QWidget *owner, const QString &user_nr, const QString &loginname, const QString &workgroup_nr,
                      int page)
{
    if (!KLHasRight(kUserRightView))
        return false;
    if (user_nr == QLatin1String("{11111111-1111-1111-1111-111111111111}"))
        return false;
    // An empty key passes because it asks for a new user.
    if (!user_nr.isEmpty() && !KLIsGuidKeyText(user_nr))
        return false;
    // The "-" keeps the comparison from seeing an empty key when a new user is requested.
    if (KLAnonymizeEmployees() && !KLIsCurrentUser(user_nr.isEmpty() ? QStringLiteral("-") : user_nr)) {
        ShowMessageOwner(owner,
                         QStringLiteral("Durch die Mitarbeiteranonymisierung im Rechtesystem haben Sie keine Rechte den "
                                        "Mitarbeiterdialog zu öffnen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
        return false;
    }
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    if (IsDialogOpen(QStringLiteral("TFrmUserEdit"), true, QStringLiteral("Mitarbeiter"), parent))
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFrmUserEdit form(parent);
    if (!user_nr.isEmpty()) {
        if (!form.LoadUser(user_nr)) {
            // Qt stacks override cursors, so this early exit has to undo the one set above.
            QApplication::restoreOverrideCursor();
            return false;
        }
    } else {
        form.NewUser(NewGuidString(), loginname, workgroup_nr);
    }
    form.SetRequestedPage(page);
    form.DisplayData();
    // Must come before exec(), which blocks until the dialog closes and would otherwise run under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    return form.exec() == QDialog::Accepted;
}

} // namespace

bool ShowUserEdit(QWidget *owner, const QString &user_nr, const QString &loginname, const QString &workgroup_nr)
{
    return showUserEditForm(owner, user_nr, loginname, workgroup_nr, -1);
}

bool ShowUserEditOnPage(QWidget *owner, const QString &user_nr, int page)
{
    return showUserEditForm(owner, user_nr, QString(), QString(), page);
}

void KLRegisterUserEdit()
{
    // The stamp views and the department lists open employees through this port.
    WTStampsUi().showUserEdit = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    // ... and so does the project items list ("Mitarbeiter öffnen").
    KLProjectItemsOpenUserHook().set([](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); });
}

} // namespace kl
