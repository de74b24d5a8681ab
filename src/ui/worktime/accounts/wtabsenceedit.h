#pragma once
// The absence dialog: one absence range of an employee (a block: type, first
// and last day, comment) with the working days it covers and, for vacation,
// what remains of the account. Saving writes the block and rebuilds its
// absence days. The rules and the save live in wtabsencerules.h; the dialog
// copies its controls in and out.
//
// Opening it: the absence list, the vacation accounts and the team absence
// plan call the two entry procedures below; nothing else creates the form.

#include "kl_datetime.h"
#include "wtabsencerangeedit.h"
#include "wtabsencerules.h"

#include <QString>

class QFrame;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TWTObjectAbsenceblockDB;

// Opens the block of the key; false without the view right "Abwesenheit
// ansehen", without a key or when the block cannot be read. True unless the
// dialog ended with Cancel.
bool ShowAbsenceEdit(QWidget *owner, const QString &absenceblock_nr);
// Opens a new block for the employee (empty: the signed-in user) with the
// days (0: none) and the type (empty: the type the user chose last, at first
// "Urlaub"); false without the right "Abwesenheit anlegen". The new block's
// key goes into `key`. True unless the dialog ended with Cancel.
bool ShowAbsenceNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_from, TDateTime date_till,
                    const QString &absencetype_nr);

// The employee row, type, days, comment and info line come from the base
// (wtabsencerangeedit.h).
class TfrmAbsenceEditWT : public TfrmWTAbsenceRangeEdit {
    Q_OBJECT
public:
    explicit TfrmAbsenceEditWT(QWidget *owner);

    QFrame *paSubstitute = nullptr;
    TKLPickUser *cbSubstitute = nullptr;
    TKLPickDate *edSubstituteFrom = nullptr;
    TKLPickDate *edSubstituteTill = nullptr;
    QFrame *paApproval = nullptr;
    TKLPickDate *edDateRequested = nullptr;
    TKLPickDate *edDateApproved = nullptr;
    TKLPickUser *cbApprovedBy = nullptr;

    // The dialog's key (the block's).
    QString absenceblock_nr;
    // Opened for a new block (decides the retroactive limit and the focus on show).
    bool IsNewBlock = false;

    TWTObjectAbsenceblockDB &objAbsenceblock() const;
    // Prepares a new block of the key (empty: a new one, the dialog's key) for
    // the employee (empty: the signed-in user), days and type (empty: the last
    // chosen).
    void InitNewObject(const QString &key, const QString &user_nr, TDateTime date_from, TDateTime date_till,
                       const QString &absencetype_nr);
    // The controls as the rules see them.
    TWTAbsenceEditEntry Entry() const;
    // The state the last refresh applied.
    const TWTAbsenceEditState &State() const { return m_state; }

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    bool IsNewRecord() const override { return IsNewBlock; }

private:
    void BuildControls();
    void ConnectEvents();

    TWTAbsenceEditState m_state;
};

} // namespace kl
