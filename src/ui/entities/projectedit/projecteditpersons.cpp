// The persons in charge of a project on the dialog's page "Mitarbeiter".

#include "projecteditpersons.h"

#include "guidkeys.h"
#include "kl_pickuser.h"
#include "projecteditfieldrules.h"
#include "projecteditsectionwidgets.h"
#include "rights.h"
#include "userprojects.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace kl {

using namespace projecteditsectionwidgets;

namespace {

// Both pickers come from here, so an empty choice reads the same in either box. The selection
// handler is not set here: it needs the section and the other picker, and the constructor adds it
// once both exist.
TKLPickUser *inChargePicker(QWidget *parent, const char *name)
{
    auto *picker = named(new TKLPickUser(parent), name);
    picker->SetTitle(QStringLiteral("Verantwortlichen Mitarbeiter wählen"));
    picker->SetEmptyText(QStringLiteral("< leer >"));
    picker->setEmptyUserText(QStringLiteral("< leer >"));
    picker->setShowSYSTEMOnEmptyUser(false);
    return picker;
}

} // namespace

TKLProjectEditPersons::TKLProjectEditPersons(QWidget *parent) : TKLProjectEditSection(parent)
{
    setObjectName(QStringLiteral("paInCharge"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    gbInCharge1 = named(new QGroupBox(QStringLiteral("Verantwortlicher 1"), this), "gbInCharge1");
    cbInCharge1 = inChargePicker(gbInCharge1, "cbInCharge1");
    (new QVBoxLayout(gbInCharge1))->addWidget(cbInCharge1);
    gbInCharge2 = named(new QGroupBox(QStringLiteral("Verantwortlicher 2"), this), "gbInCharge2");
    cbInCharge2 = inChargePicker(gbInCharge2, "cbInCharge2");
    (new QVBoxLayout(gbInCharge2))->addWidget(cbInCharge2);
    chkbxNotifyUsers = named(new QCheckBox(QStringLiteral("Mitarbeiter &benachrichtigen"), this), "chkbxNotifyUsers");
    chkbxNotifyUsers->setToolTip(
        QStringLiteral("Mitarbeiter, die dem Projekt zugeordnet werden, erhalten eine Nachricht"));
    row->addWidget(gbInCharge1, 1);
    row->addWidget(gbInCharge2, 1);
    row->addWidget(chkbxNotifyUsers, 0, Qt::AlignBottom);

    // Hooked up last, because the handler also reads the other picker, whichever one was used. The
    // lambdas hold a plain `this`, so the section has to outlive every selection its pickers
    // report.
    cbInCharge1->OnSelectionChanged = [this](QObject *) { cbInChargeSelectionChanged(cbInCharge1); };
    cbInCharge2->OnSelectionChanged = [this](QObject *) { cbInChargeSelectionChanged(cbInCharge2); };
}

void TKLProjectEditPersons::DisplayProject(const TKLProjectEditView &view)
{
    // Without a project everything stays as it was, including the remembered key and flags.
    if (!view.fields)
        return;
    // Holds the selection handler back until the function returns. A project being loaded must not
    // count as an edit, and on a stored project it must not write an assignment for the person it
    // shows.
    const QScopedValueRollback<bool> quiet(NoEvents, true);
    m_project_nr = view.fields->project_nr;
    // Only a stored project takes assignments: a new one gets its person in
    // charge assigned when it is first written.
    m_saved = !view.IsNew && view.fields_unmodified && view.fields_unmodified->lastchange > 0;
    m_readOnly = view.IsReadOnly;
    cbInCharge1->setUser_nr(view.fields->incharge_nr);
    cbInCharge2->setUser_nr(view.fields->secondincharge_nr);
}

// Takes the keys as the pickers hold them, an empty choice included, and leaves the other fields
// of the record alone.
void TKLProjectEditPersons::ControlsToProject(TKLProjectData &rec) const
{
    rec.incharge_nr = cbInCharge1->user_nr();
    rec.secondincharge_nr = cbInCharge2->user_nr();
}

void TKLProjectEditPersons::RefreshControls(const TKLProjectEditFieldStates &s)
{
    // In Qt a child is usable only while its parent is too, so a disabled box blocks its picker
    // even if the picker's own state says enabled.
    gbInCharge1->setVisible(s.gbInCharge1.visible);
    gbInCharge1->setEnabled(s.gbInCharge1.enabled);
    gbInCharge2->setVisible(s.gbInCharge2.visible);
    gbInCharge2->setEnabled(s.gbInCharge2.enabled);
    cbInCharge1->setEnabled(s.cbInCharge1.enabled);
    cbInCharge2->setEnabled(s.cbInCharge2.enabled);
    // The message goes with an assignment of the boxes: shown with them.
    chkbxNotifyUsers->setVisible(s.gbInCharge1.visible || s.gbInCharge2.visible);
}

// Runs after a user's choice in either box. On a stored project the assignment is written at once,
// not when the dialog saves, while the person in charge reaches the record through
// ControlsToProject.
void TKLProjectEditPersons::cbInChargeSelectionChanged(TKLPickUser *picker)
{
    if (NoEvents)
        return;
    // Sent before the checks below, so a choice that assigns nobody still refreshes the dialog,
    // for example on a new project or when a box is emptied.
    Q_EMIT Changed();
    const QString user = picker->user_nr();
    // Emptying a box ends here: it changes the person in charge but takes nobody off the project.
    if (!m_saved || m_readOnly || !IsGUIDSet(user))
        return;
    // The pickers are usable only with the right; it is asked again here,
    // when the assignment is written.
    if (!KLHasRight(QString::fromUtf16(projecteditrights::InChargeAssign)))
        return;
    // Someone who already stands in the other box counts as known to the project, and the lookup
    // of the assignment is then skipped.
    const QString other = (picker == cbInCharge1 ? cbInCharge2 : cbInCharge1)->user_nr();
    // The price group is asked only for someone new to the project.
    const bool askPricegroup = user != other && !IsUserAssignedToProject(m_project_nr, user);
    // The result serves only as a yes or no. The signal goes out either way, with the picked key
    // or, when the result is empty, with an empty one.
    const QString assigned =
        AssignUserToProject(window(), m_project_nr, user, chkbxNotifyUsers->isChecked(), askPricegroup);
    Q_EMIT UserAssigned(assigned.isEmpty() ? QString() : user);
}

void TKLProjectEditPersons::UserRemoved(const QString &user_nr)
{
    // An empty key would match an empty picker and report a change where nothing happened.
    if (user_nr.isEmpty())
        return;
    bool cleared = false;
    {
        // The inner block ends the guard before Changed is sent. Clearing the pickers therefore
        // runs no handler logic, and a person who stands in both boxes leads to one signal, not
        // two.
        const QScopedValueRollback<bool> quiet(NoEvents, true);
        for (TKLPickUser *picker : {cbInCharge1, cbInCharge2}) {
            if (picker->user_nr() == user_nr) {
                picker->setUser_nr(QString());
                cleared = true;
            }
        }
    }
    if (cleared)
        Q_EMIT Changed();
}

bool TKLProjectEditPersons::NotifyUsers() const
{
    return chkbxNotifyUsers->isChecked();
}

void TKLProjectEditPersons::SetNotifyUsers(bool on)
{
    chkbxNotifyUsers->setChecked(on);
}

TKLProjectEditPersons *KLCreateProjectEditPersons(QWidget *parent)
{
    return new TKLProjectEditPersons(parent);
}

} // namespace kl
