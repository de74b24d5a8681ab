#pragma once
// The controls the pair edit dialog and the whole-day entry share: the user
// row, the day line, date with its day buttons and come/go times, the
// duration, the workplace, the comment and the two warning lines.

#include "kl_baseforms.h"
#include "kl_controlstate.h"
#include "kl_label.h"
#include "wtentryrules.h"
#include "wtrights.h"
#include "wtstampvalidator.h"

#include "kl_datetime.h"

#include <QDialog>
#include <QString>

#include <initializer_list>

class QCheckBox;
class QEvent;
class QObject;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QWidget;

namespace kl {

class TKLPickUser;
class TKLPickDate;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;

struct TWTEntryWidgets {
    QFrame *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QPushButton *btnEditUser = nullptr;
    QFrame *paDetail = nullptr;
    TqvKLLabelMessage *lbmsginfo = nullptr;
    QFrame *paEdit = nullptr;
    QHBoxLayout *editRow = nullptr;   // further controls go at its end
    TKLPickDate *edDate = nullptr;
    QPushButton *btnDateBack = nullptr;
    QPushButton *btnDateNext = nullptr;
    TqvKLDateTimeEdit *edStamptimeFrom = nullptr;
    TqvKLDateTimeEdit *edStamptimeTill = nullptr;
    TqvKLEditDuration *edWorkhours = nullptr;
    QFrame *paWorkplace = nullptr;
    QLabel *lbWorkplace = nullptr;
    TqvKLSQLComboBox *cbWorkplace = nullptr;
    QFrame *paComment = nullptr;
    QLabel *lbComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    TqvKLLabelMessage *lbmsgError = nullptr;
    TqvKLLabelMessage *lbMessageIsAccounted = nullptr;
};

// Builds the controls into the main panel of the dialog.
TWTEntryWidgets BuildWTEntryWidgets(QFrame *paMain, const QString &accountedtext);

// As the dialog shows: spelling of the comment prepared, the come time
// focused.
void ShowWTEntryWidgets(const TWTEntryWidgets &w);

// The day step of a key pressed in the dialog (see WTEntryDayStepKey); 0
// for any other event.
int WTEntryDayStepOf(const TWTEntryWidgets &w, const QWidget *form, QObject *watched, QEvent *event);

// The base of both dialogs: the come time focused and the comment's spelling
// prepared on show; Ctrl+Left and Ctrl+Right step the day outside the comment.
class TfrmWTStampEntry : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    using TfrmKLBaseDBObject::TfrmKLBaseDBObject;

    // The controls (shared layout of the stamp entry dialogs).
    TWTEntryWidgets w;

    // OK and Save-and-new: save; OK then closes, Save-and-new prepares the
    // next entry (PrepareNewObject) with the date focused.
    void OkClicked(bool andnew);

protected:
    // Moves the shown day by the days, reads its day total and refreshes.
    void StepDate(int days);
    // Reads the day total of the chosen employee and the shown day, unless
    // that day was read already (force: always).
    void ReadDayState(bool force);
    // The values the controls hold (comment: trailing line breaks and blanks removed).
    void FillEntryValues(TWTEntryValues &values) const;
    // Shows what the state refresh decided on the shared controls.
    void ApplyEntryState(const TWTEntryState &state);

    // The change events of the controls (and of the dialog's own further time
    // edits): a new employee or day reads the day total again, every change
    // refreshes (not while the dialog fills its controls); the day buttons step
    // the day, the employee button opens the employee. Opens the workplaces.
    void ConnectEntryEvents(std::initializer_list<TqvKLDateTimeEdit *> moretimeedits);

    TWTDayState m_day;        // the day total of the shown day
    bool m_noEvents = false;  // set while the dialog fills its controls

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A time edit as both dialogs use it: five characters, zero shown empty.
TqvKLDateTimeEdit *MakeWTTimeEdit(QWidget *parent, const QString &name);

// A named frame of a dialog, and the label of a field (its buddy; a fixed
// width when given), as the work-time dialogs lay out their rows.
QFrame *WTDialogPanel(QWidget *parent, const char *name);
QLabel *WTDialogLabel(QWidget *parent, const QString &text, QWidget *buddy, int width = 0);

// A date field of a dialog: 1900 to 2999, 110 pixels wide, with the hint
// (none when empty).
TKLPickDate *WTDatePicker(QWidget *parent, const char *name, const QString &hint = QString());
// A day from a record into a date field: a day outside the field's range
// leaves it empty.
void WTSetPickDay(TKLPickDate *field, TDateTime value);
// A computed value a dialog only shows: a disabled line, 110 pixels wide.
QLineEdit *WTShownValue(QWidget *parent, const char *name);
// A combo box of a lookup table (its SQL, display and key field) whose empty
// entry is the none key with `emptyText`.
TqvKLSQLComboBox *WTLookupCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                                const QString &keyfield, const QString &emptyText);

// The employee row of a record dialog ("paUser"): the caption, the employee
// ("cbUser", not chosen here) and the button that opens him ("btnEditUser")
// in a grid row 0; a dialog may add rows below.
struct TWTUserRow {
    QFrame *panel = nullptr;
    QGridLayout *grid = nullptr;
    TKLPickUser *user = nullptr;
    TqvKLButtonImagelist *editUser = nullptr;
};
TWTUserRow BuildWTUserRow(QWidget *parent, const QString &caption, int labelWidth);
// The employee button opens the shown employee; afterwards the picker reads
// him again when `reread` (his name may have changed) and the dialog
// refreshes.
void ConnectWTUserEdit(TfrmKLBaseDBObject *form, QPushButton *button, TKLPickUser *user, bool reread);

// The window colour when valid, the required-field colour when not.
void SetWTRequiredColour(QWidget *control, bool valid);
// A message line shows exactly when it holds text.
void SetWTMessageLine(QLabel *label, const QString &text);
// A dialog's message line of the type (word-wrapped) holding the text, hidden
// until the dialog shows it.
TqvKLLabelMessage *WTMessageLine(QWidget *parent, const char *name, TKLLabelMessageType type,
                                 const QString &text = QString());

// The comment panel of the work-time record dialogs: "&Kommentar" with "Als
// Textbaustein aufnehmen" beside it over the rich-text field (RTF, the text
// phrases of time entries); the field's events go to `filter`.
struct TWTCommentPanel {
    QFrame *panel = nullptr;
    TqvKLRichViewEdit *edit = nullptr;
    QCheckBox *addTextphrase = nullptr;
};
TWTCommentPanel BuildWTCommentPanel(QWidget *parent, QObject *filter);
// The plain-text comment of the day total and the overtime booking: the
// label "&Kommentar" ("lbComment") and "Als Textbaustein aufnehmen" at the
// bottom of their line over the field ("edComment", Arial 10), added to
// `into` after a small gap; the field takes every further pixel.
struct TWTPlainComment {
    TqvKLRichViewEdit *edit = nullptr;
    QLabel *label = nullptr;
    QCheckBox *addTextphrase = nullptr;
};
TWTPlainComment BuildWTPlainComment(QWidget *parent, QVBoxLayout *into);
// The field of a work-time comment as every record dialog sets it up (the
// text phrases of time entries), RTF or plain text; not yet loaded.
TqvKLRichViewEdit *WTCommentEdit(QWidget *parent, const char *name, bool rtf);
// "Als Textbaustein aufnehmen": the box right-aligned, never focused.
QCheckBox *WTAddTextphraseBox(QWidget *parent);
// Shows the stored comment (RTF or plain) and a caller's addition on a line
// of its own after it; only the addition makes the field count as changed.
void WTShowComment(TqvKLRichViewEdit *edit, const QString &stored, const QString &addition);
// What the record keeps: the stored comment while the field is unchanged,
// else the field as RTF (nothing for an emptied field).
QString WTCommentToStore(const TqvKLRichViewEdit *edit, const QString &stored);
// The comment field of a dialog being shown for a stored record: spelling
// on, the focus in the field at the end of its text (nothing selected).
void WTFocusCommentEnd(TqvKLRichViewEdit *edit, bool storedRecord);
// The comment field's own keys: Escape presses `cancel` (true: consumed);
// entering it by Tab, Backtab or a shortcut selects its text once the dialog
// is up (`entered`).
bool WTCommentFieldEvent(TqvKLRichViewEdit *edit, QEvent *event, QPushButton *cancel, bool entered);
// A dialog's 24-pixel picture button (a picture of the GUI icon list) with
// its hint; Enter does not press it.
TqvKLButtonImagelist *WTImageButton(QWidget *parent, const char *name, int image, const QString &hint);
// The dialog's save buttons enabled as the state says, cancel always usable
// with the state's caption ("Abbrechen" or "Schließen").
void WTShowSaveButtons(TfrmKLBaseDBObject &form, bool saveEnabled, const QString &cancelCaption);

// May a record dialog open a stored record: the view right, and a key that
// passes the GUID test.
bool WTMayOpenRecord(const char16_t *viewRight, const QString &key);
// The openers of the record dialogs. A stored record: nothing without
// WTMayOpenRecord or when the record cannot be read; `prepare` runs on the
// form before the read. A new one: nothing without the create right; `init`
// prepares the new record. Both are true unless the dialog ended with Cancel.
bool WTRunRecordDialog(QDialog &form);
template <class Form, class Prepare>
bool WTShowStoredRecord(QWidget *owner, const char16_t *viewRight, const QString &key, Prepare prepare)
{
    if (!WTMayOpenRecord(viewRight, key))
        return false;
    Form form(KLDialogOwner(owner));
    prepare(form);
    if (!form.LoadObject(key))
        return false;
    return WTRunRecordDialog(form);
}
template <class Form>
bool WTShowStoredRecord(QWidget *owner, const char16_t *viewRight, const QString &key)
{
    return WTShowStoredRecord<Form>(owner, viewRight, key, [](Form &) {});
}
template <class Form, class Init>
bool WTShowNewRecord(QWidget *owner, const char16_t *createRight, Init init)
{
    if (!WTHasRight(createRight))
        return false;
    Form form(KLDialogOwner(owner));
    init(form);
    return WTRunRecordDialog(form);
}

} // namespace kl
