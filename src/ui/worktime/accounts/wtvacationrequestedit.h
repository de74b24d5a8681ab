#pragma once
// The vacation-request dialog ("Urlaubsantrag"): one request of an employee
// (type, begin and end, half first day, the supervisors who check it, a
// substitute, with the two-step approval the final approver, a comment) with
// the working days it needs and what remains of the vacation; its approval
// panel lets a supervisor or the approver approve, check, reject, ask back or
// retract. The choice is written when the request is saved: the save runs
// the same workflow step as the request list (wtvacationrequestrules.h).
//
// Opening it: the request list and the team absence plan call the two entry
// procedures below; nothing else creates the form.

#include "kl_datetime.h"
#include "wtabsencerangeedit.h"
#include "wtvacationrequestrules.h"

#include <QString>

#include <array>
#include <utility>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvKLHeaderPanel;
class TWTObjectVacationrequestDB;

// Opens the request of the key; false without the view right "Urlaubsantrag
// ansehen", without a key or when the request cannot be read. True unless
// the dialog ended with Cancel.
bool ShowVacationRequestEdit(QWidget *owner, const QString &vacationrequest_nr);
// Opens a new request for the employee (empty: the signed-in user) with the
// days (0: none) and the type (empty: the type chosen last, at first
// "Urlaub"); false without the right "Urlaubsantrag anlegen". The new
// request's key goes into `key`. True unless the dialog ended with Cancel.
bool ShowVacationRequestNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_begin,
                            TDateTime date_end, const QString &absencetype_nr);

// The employee row, type, days, comment and info line come from the base
// (wtabsencerangeedit.h).
class TfrmVacationrequestEditWT : public TfrmWTAbsenceRangeEdit {
    Q_OBJECT
public:
    explicit TfrmVacationrequestEditWT(QWidget *owner);
    ~TfrmVacationrequestEditWT() override;

    TKLPickDate *edDateRequested = nullptr;
    TqvKLHeaderPanel *paParticipants = nullptr;
    TKLPickUser *cbSupervisor = nullptr;
    TKLPickUser *cbSupervisor2 = nullptr;
    TKLPickUser *cbSubstitute = nullptr;
    QFrame *paApprover = nullptr;
    TKLPickUser *cbApprover = nullptr;
    TqvKLHeaderPanel *paApproval = nullptr;
    QComboBox *cbApprovementstate = nullptr;
    QFrame *paApprovedBy = nullptr;
    TKLPickUser *cbApprovedBy = nullptr;
    TKLPickDate *edDateApproved = nullptr;
    QFrame *paRejectedBy = nullptr;
    TKLPickUser *cbRejectedBy = nullptr;
    TKLPickDate *edDateRejected = nullptr;
    QFrame *paCheckedBy = nullptr;
    TKLPickUser *cbCheckedBy = nullptr;
    TKLPickDate *edDateChecked = nullptr;
    QLabel *lbRejectionComment = nullptr;
    QLineEdit *edRejectionComment = nullptr;
    QPushButton *btnApprove = nullptr;
    QPushButton *btnReject = nullptr;
    QPushButton *btnFeedback = nullptr;
    QPushButton *btnRetractApprovement = nullptr;
    QPushButton *btnCheck = nullptr;

    // The dialog's key (the request's).
    QString vacationrequest_nr;
    // Opened for a new request (decides the retroactive limit and the focus on show).
    bool IsNewRequest = false;

    TWTObjectVacationrequestDB &objVacationrequest() const;
    // Prepares a new request of the key (empty: a new one) for the employee
    // (empty: the signed-in user), days and type (empty: the last chosen);
    // the supervisor from the user's last choice, else the employment's.
    void InitNewObject(const QString &key, const QString &user_nr, TDateTime date_begin, TDateTime date_end,
                       const QString &absencetype_nr);
    // The controls as the rules see them.
    TWTVacationRequestEditEntry Entry() const;
    // The state the last refresh applied.
    const TWTVacationRequestEditState &State() const { return m_state; }
    // Runs an approval button: sets the controls (asking for the reason of
    // a rejection or a question back); nothing before the first save.
    void ApplyButton(TWTVacationRequestCommand button);

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    bool IsNewRecord() const override { return IsNewRequest; }

private:
    void BuildControls();
    void ConnectEvents();
    // The approval buttons with the step each runs.
    std::array<std::pair<QPushButton *, TWTVacationRequestCommand>, 5> ApprovalButtons() const;

    TWTVacationRequestEditState m_state;
};

} // namespace kl
