#pragma once
// The reminder dialog: edits one reminder in full (due date and time with
// quick presets, lead time, signalling, priority, user, comment). Opened by
// ShowReminderEdit from the popup commands of the trees; only users who may
// create or edit reminders get it. The comment is a plain-text rich-text
// field with the reminder phrases; a comment stored as RTF is shown and kept
// formatted.

#include "kl_datetime.h"
#include "kl_imagelistbuttons.h"
#include "klentities.h"
#include "qvKLRichViewEdit.h"

#include <QDialog>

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
    // The comment to store: an RTF comment the user left alone as it was
    // loaded, else the field's value (plain text, or RTF for an RTF comment).
    QString CommentToStore() const;

    TqvWizardheader *dialogheader = nullptr;
    QLabel *lbObjectname = nullptr;
    QLineEdit *edObjectname = nullptr;
    TqvKLSpeedButtonImagelist *btnGotoObject = nullptr;
    TqvKLSpeedButtonImagelist *btnEditObject = nullptr;
    QComboBox *cbDateMode = nullptr;
    TKLPickDate *edDate = nullptr;
    TqvKLDateTimeEdit *edTime = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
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
    QString m_loadedComment;   // the comment as read, for an RTF comment left alone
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
