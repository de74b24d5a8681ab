#pragma once
// The overtime-account dialog: the employee of an account, its type and
// balance, its last-booking and closing days, the hours of the employee's
// month totals that are still open, unconfirmed or unapproved, and the
// account's bookings below. An existing account is read-only but for
// recalculating its balance from the bookings, accounting open month totals
// and its bookings. The rules and the save live in
// wtovertimeaccountdialogrules.h.

#include "wtovertimeaccountdialogrules.h"

#include "kl_baseforms.h"
#include "wtovertimeforms.h"

#include <memory>

#include <QString>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvComboBoxEx;
class TqvKLEditDuration;
class TqvWTTreeOvertimes;
class TWTObjectOvertimeaccountDB;

// Opens the account; true unless the dialog was cancelled (false without the
// view right, for an empty key or an account that does not load).
bool ShowOvertimeaccountEdit(QWidget *owner, const QString &Overtimeaccount_nr);
// A new account of the type for the employee; its new key in the argument.
// True unless cancelled (false without the create right).
bool ShowOvertimeaccountNew(QWidget *owner, QString &Overtimeaccount_nr, const QString &User_nr, int accounttype);

class TfrmOvertimeaccountEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmOvertimeaccountEditWT(QWidget *owner);

    // ---- controls
    QFrame *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QPushButton *btnEditUser = nullptr;
    QFrame *paDetail = nullptr;
    TKLPickDate *edDateLastBooked = nullptr;
    TKLPickDate *edDateClosed = nullptr;
    QPushButton *btnTransfer = nullptr;
    QFrame *paType = nullptr;
    TqvComboBoxEx *cbAccounttype = nullptr;
    QFrame *paHours = nullptr;
    TqvKLEditDuration *edTotalhours = nullptr;
    QPushButton *btnRecalc = nullptr;
    QFrame *paOpen = nullptr;
    QLineEdit *edOpenhours = nullptr;
    QPushButton *btnAccount = nullptr;
    QLineEdit *edTotal = nullptr;
    QFrame *paUnconfirmed = nullptr;
    QLineEdit *edUnconfirmed = nullptr;
    QFrame *paUnapproved = nullptr;
    QLineEdit *edUnapproved = nullptr;
    QGroupBox *gbBookings = nullptr;
    QToolBar *tbBookings = nullptr;
    TqvWTTreeOvertimes *vtvOvertimes = nullptr;

    bool NoEvents = false;
    // Set by the entry procedures and by save-and-new.
    bool IsNewAccount = false;

    TWTObjectOvertimeaccountDB &objOvertimeaccount() const;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    // Prepares a new account for the employee and type under the key.
    void InitNewOvertimeaccount(const QString &key, const QString &user_nr, int accounttype);
    // The last state the refresh applied.
    const TWTOvertimeaccountDialogState &State() const { return m_state; }
    // The buttons' work: recalculation (after its question), accounting of
    // the open month totals, the employee.
    void RecalcClick();
    void AccountClick();

protected:
    void DisplayData() override { ShowObject(); }
    void PrepareNewObject() override { NewObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowObject();
    void NewObject();
    void BuildControls();
    void ConnectEvents();
    // The account read again from the database and shown.
    void ReloadObject();
    TWTOvertimeaccountDialogInput StateInput() const;

    TWTOvertimeaccountDialogState m_state;
    std::unique_ptr<TWTHoursEditValue> m_hours;
};

} // namespace kl
