#pragma once
// The reminder dialog: edits one reminder in full (due date and time with
// quick presets, lead time, signalling, priority, user, comment). Opened by
// ShowReminderEdit from the popup commands of the trees; only users who may
// create or edit reminders get it.

#include "kl_datetime.h"
#include "kl_imagelistbuttons.h"
#include "klentities.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvComboBoxEx;
class TqvCustomButton;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvWizardheader;

// The comment field until the rich-text edit exists: plain text is edited as
// it is; an RTF comment shows as its plain text, read-only, and is handed
// back unchanged, so no formatting is lost.
class TKLRichViewEditStandIn : public QPlainTextEdit {
public:
    explicit TKLRichViewEditStandIn(QWidget *parent = nullptr);
    // Loads a comment that may be RTF or plain text.
    void FromStringAnsi(const QString &text);
    // The comment to store: the RTF as loaded, else the edited plain text.
    QString ToRTFStringAnsi() const;
    void JumpToEndOfText();
    // True while an RTF comment is shown.
    bool HoldsRtf() const { return !m_rtf.isEmpty(); }

private:
    QString m_rtf;
};

class TFrmReminderEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReminderEdit(QWidget *owner);
    // Stores the lead time and signalling for the next new reminder (once shown).
    ~TFrmReminderEdit() override;

    // Fills the reminder of a new dialog from the opener's arguments.
    void InitNewReminder(const QString &reminder_nr, const QString &objecttext, const QString &comment,
                         TDateTime date_due, const QString &user_nr, const QString &object_nr,
                         const QString &tablename);
    // Reads the reminder of the key; false for a missing row or a key that is no GUID.
    bool LoadReminder(const QString &key);
    // Shows the reminder in the fields.
    void DisplayReminder();
    // Lead time and signalling only with a date or a time.
    void UpdateControls();
    // Applies the date preset of the index (cbDateMode) from now.
    void ApplyDatePreset(int index);
    // Writes the fields into the reminder and saves it; true on success.
    bool SaveReminder();

    TqvWizardheader *dialogheader = nullptr;
    QLabel *lbObjectname = nullptr;
    QLineEdit *edObjectname = nullptr;
    TqvKLSpeedButtonImagelist *btnGotoObject = nullptr;
    TqvKLSpeedButtonImagelist *btnEditObject = nullptr;
    QComboBox *cbDateMode = nullptr;
    TKLPickDate *edDate = nullptr;
    TqvKLDateTimeEdit *edTime = nullptr;
    TKLRichViewEditStandIn *edRichViewText = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    QFrame *gbAction = nullptr;
    QComboBox *cbAction = nullptr;
    TqvKLEditDuration *cbLeadTime = nullptr;
    TqvComboBoxEx *cbPriority = nullptr;
    QFrame *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    TqvCustomButton *btnOk = nullptr;
    TqvCustomButton *btnCancel = nullptr;
    TqvCustomButton *btnHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOkClick();

    std::unique_ptr<TKLObjectReminderDB> objReminder;
    bool m_shown = false;
};

// Opens the reminder dialog (owner: the active window when none is given).
// Without the right to create or edit reminders false and no dialog. A
// non-empty key loads its row (false without showing when that fails); an
// empty one becomes a new key, handed back whatever the outcome, for a new
// reminder from the other arguments. True when the dialog saved.
bool ShowReminderEdit(QWidget *owner, QString &reminder_nr, const QString &objecttext, const QString &comment,
                      TDateTime date_due, const QString &user_nr, const QString &object_nr,
                      const QString &tablename);

} // namespace kl
