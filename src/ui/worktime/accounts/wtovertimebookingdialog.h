#pragma once
// The overtime booking dialog: a manual booking of hours onto an overtime
// account, or an existing booking shown and corrected (a booking from the
// month closing only in its comment). Saving recomputes the account's
// balance from all its live bookings. The rules and the save live in
// wtovertimebookingdialogrules.h.

#include "wtovertimebookingdialogrules.h"

#include "kl_baseforms.h"
#include "wtovertimeforms.h"

#include <memory>

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;

namespace kl {

class TKLPickDate;
class TqvKLEditDuration;
class TqvKLRichViewEdit;
class TWTObjectOvertimeDB;

// Opens the booking; true unless the dialog was cancelled (false without the
// view right, for an empty key or a booking that does not load).
bool ShowOvertimeEdit(QWidget *owner, const QString &Overtime_nr);
// A new booking on the account; its new key in the argument. True unless
// cancelled (false without the create right or without an account).
bool ShowOvertimeNew(QWidget *owner, QString &Overtime_nr, const QString &Overtimeaccount_nr);

class TfrmOvertimeEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmOvertimeEditWT(QWidget *owner);

    // ---- controls
    QFrame *paDetail = nullptr;
    QFrame *paHours = nullptr;
    TqvKLEditDuration *edTotalhours = nullptr;
    QCheckBox *chkbxManualentry = nullptr;
    TKLPickDate *edDateBegin = nullptr;
    TKLPickDate *edDateEnd = nullptr;
    QLabel *lbComment = nullptr;
    TqvKLRichViewEdit *edComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;

    bool NoEvents = false;
    bool IsNewBooking = false;
    QString overtime_nr;
    QString overtimeaccount_nr;

    TWTObjectOvertimeDB &objOvertime() const;
    // The base form's read; the booking's account becomes the dialog's.
    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    // Prepares a new booking on the account under the key.
    void InitNewOvertime(const QString &key, const QString &account_nr);
    const TWTOvertimeBookingDialogState &State() const { return m_state; }

protected:
    void DisplayData() override { ShowObject(); }
    void PrepareNewObject() override { NewObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowObject();
    void NewObject();
    void BuildControls();
    void ConnectEvents();
    TWTOvertimeBookingDialogInput StateInput() const;

    TWTOvertimeBookingDialogState m_state;
    std::unique_ptr<TWTHoursEditValue> m_hours;
};

} // namespace kl
