#pragma once
// The persons in charge of a project, at the top of the dialog's page
// "Mitarbeiter": boxes "Verantwortlicher 1" and "Verantwortlicher 2" with an
// employee picker each, and "Mitarbeiter &benachrichtigen", which tells an
// employee assigned to the saved project through a choice here.

#include "projecteditsection.h"

#include <QString>

class QCheckBox;
class QGroupBox;

namespace kl {

class TKLPickUser;

class TKLProjectEditPersons : public TKLProjectEditSection {
    Q_OBJECT
public:
    explicit TKLProjectEditPersons(QWidget *parent = nullptr);

    // incharge_nr and secondincharge_nr.
    void DisplayProject(const TKLProjectEditView &view) override;
    void ControlsToProject(TKLProjectData &rec) const override;
    void RefreshControls(const TKLProjectEditFieldStates &states) override;

    // A user removed from the project's user list: whichever person in
    // charge is that user is cleared.
    void UserRemoved(const QString &user_nr);
    // "Mitarbeiter &benachrichtigen" (a per-user setting the dialog keeps).
    bool NotifyUsers() const;
    void SetNotifyUsers(bool on);

    // A person chosen in one of the pickers (what the pickers' selection
    // handler runs): on a saved project the person is assigned to it.
    void cbInChargeSelectionChanged(TKLPickUser *picker);

    QGroupBox *gbInCharge1 = nullptr;   // "Verantwortlicher 1"
    TKLPickUser *cbInCharge1 = nullptr;
    QGroupBox *gbInCharge2 = nullptr;   // "Verantwortlicher 2"
    TKLPickUser *cbInCharge2 = nullptr;
    QCheckBox *chkbxNotifyUsers = nullptr;

Q_SIGNALS:
    // The person was assigned to the project: the user list re-reads and
    // selects that user (an empty key: it only repaints).
    void UserAssigned(const QString &user_nr);

private:
    bool NoEvents = false;
    bool m_saved = false;   // the project has a stored row
    bool m_readOnly = false;
    QString m_project_nr;
};

// Creates the persons-in-charge box (the dialog places it on page "Mitarbeiter").
TKLProjectEditPersons *KLCreateProjectEditPersons(QWidget *parent);

} // namespace kl
