#pragma once
// The employment dialog: one period in which an employee works under an
// employment type, a fixed or alternating week model, a holiday calendar, a
// site and department, one or two supervisors, a position and an annual
// vacation entitlement. A new employment also gets its first-year days and
// an opening overtime balance. The state of the controls and the save (with
// the copy of a retroactive change and the closing of other open
// employments) are in wtemploymentrules.h; the dialog copies its controls
// in and out and opens the configuration beside each combo.
//
// Opening it: the employment list and the employee dialog's employment check
// call the two entry procedures below; nothing else creates the form.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "wtemploymentrules.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvKLLabelMessage;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TqvSpinEdit;
class TWTObjectEmploymentDB;

// Opens the employment of the key; false without the view right
// "Beschäftigung ansehen", without a key or when it cannot be read. True
// unless the dialog ended with Cancel.
bool ShowEmploymentEdit(QWidget *owner, const QString &employment_nr);
// Opens a new employment of the employee with the dates (0: open); false
// without the right "Beschäftigung anlegen". Its new key goes into `key`.
// True unless the dialog ended with Cancel.
bool ShowEmploymentNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime start, TDateTime end);

class TfrmWTEmploymentEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWTEmploymentEdit(QWidget *owner);

    QFrame *paUser = nullptr;
    TKLPickUser *edUser = nullptr;
    QPushButton *btnOpenUser = nullptr;
    QFrame *paDetail = nullptr;
    TKLPickDate *edDateStart = nullptr;
    TKLPickDate *edDateEnd = nullptr;
    QComboBox *cbEmploymenttype = nullptr;
    QCheckBox *chkHandicapped = nullptr;
    QLineEdit *edPosition = nullptr;
    TqvKLSQLComboBox *cbCompanysite = nullptr;
    TqvKLSQLComboBox *cbDepartment = nullptr;
    TqvKLSQLComboBox *cbHolidaycalendar = nullptr;
    QLabel *lbHolidaycalendar = nullptr;
    TKLPickUser *edSupervisor = nullptr;
    TKLPickUser *edSupervisor2 = nullptr;
    QGroupBox *gbWorkmodel = nullptr;
    QRadioButton *rbFixed = nullptr;
    QRadioButton *rbAlternating = nullptr;
    QFrame *paFixed = nullptr;
    QFrame *paAlternating = nullptr;
    TqvKLSQLComboBox *cbWorkmodelweek = nullptr;
    TqvKLSQLComboBox *cbEvenWorkmodelweek = nullptr;
    TqvKLSQLComboBox *cbOddWorkmodelweek = nullptr;
    QPushButton *btnCompanysite = nullptr;
    QPushButton *btnDepartment = nullptr;
    QPushButton *btnHolidaycalendar = nullptr;
    QPushButton *btnWorkmodelweek = nullptr;
    QPushButton *btnEvenWorkmodelweek = nullptr;
    QPushButton *btnOddWorkmodelweek = nullptr;
    TqvSpinEdit *edVacationEntitlement = nullptr;
    QFrame *paFirstYear = nullptr;
    TqvSpinEdit *edVacationFirstYear = nullptr;
    QPushButton *btnProRata = nullptr;
    QFrame *paOvertime = nullptr;
    TqvSpinEdit *edOvertime = nullptr;
    QPushButton *btnVacationAccount = nullptr;
    QPushButton *btnOvertimeAccount = nullptr;
    TqvKLRichViewEdit *edComment = nullptr;
    QCheckBox *chkAddTextphrase = nullptr;
    TqvKLLabelMessage *lbBeginPast = nullptr;
    TqvKLLabelMessage *lbBeginChanged = nullptr;
    TqvKLLabelMessage *lbWeekModelChanged = nullptr;
    TqvKLLabelMessage *lbCalendarChanged = nullptr;

    TWTObjectEmploymentDB &objEmployment() const;
    // A new employment of the key for the employee with the dates and the
    // user's last calendar and week model (new mode).
    void InitNewObject(const QString &key, const QString &user_nr, TDateTime start, TDateTime end);
    bool NewMode() const { return m_newMode; }
    bool JustCopied() const { return m_justCopied; }
    // The state the last refresh applied.
    const TWTEmploymentDialogState &State() const { return m_state; }

    // The questions the dialog asks beside the notifier's; a host or a test
    // answers in their place.
    // The start of the copy of a retroactive change (default: the date input dialog).
    std::function<bool(QWidget *owner, TDateTime &start)> CopyStartInput;
    // The configuration beside a combo: the work-time configuration on a page
    // (default ShowWTConfig) and the week-model dialog (default ShowWorkmodelWeekEdit).
    std::function<bool(QWidget *owner, int page)> ConfigOpener;
    std::function<bool(QWidget *owner, const QString &key)> WeekModelOpener;
    // The account dialogs (defaults: the vacation- and overtime-account dialogs).
    std::function<bool(QWidget *owner, const QString &key)> VacationAccountOpener;
    std::function<bool(QWidget *owner, const QString &key)> OvertimeAccountOpener;
    // What "Als Textbaustein aufnehmen" does with the saved comment.
    std::function<void(const QString &commentRtf)> TextphraseAdder;

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

    // The buttons' actions.
    void ComputeProRata();
    void OpenConfig(TqvKLSQLComboBox *combo);
    void OpenVacationAccount();
    void OpenOvertimeAccount();
    void OpenUser();

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    // Escape in the comment editor cancels; entering it selects its text.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void ConnectEvents();
    // The department combo for the chosen site, read again.
    void ReadDepartments();
    TWTEmploymentDialogInput Input() const;
    QString CommentToStore() const;

    bool m_newMode = false;
    bool m_justCopied = false;
    bool m_noEvents = false;
    bool m_entered = false;
    QString m_loadedComment;
    TWTEmploymentDialogState m_state;
};

} // namespace kl
