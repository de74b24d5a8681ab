#pragma once
// The controls the pair edit dialog and the whole-day entry share: the user
// row, the day line, date with its day buttons and come/go times, the
// duration, the workplace, the comment and the two warning lines.

#include "kl_baseforms.h"
#include "wtentryrules.h"
#include "wtstampvalidator.h"

#include <QString>

#include <initializer_list>

class QCheckBox;
class QEvent;
class QObject;
class QFrame;
class QHBoxLayout;
class QLabel;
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

// The window colour when valid, the required-field colour when not.
void SetWTRequiredColour(QWidget *control, bool valid);
// A message line shows exactly when it holds text.
void SetWTMessageLine(QLabel *label, const QString &text);

// The comment panel of the work-time record dialogs: "&Kommentar" with "Als
// Textbaustein aufnehmen" beside it over the rich-text field (RTF, the text
// phrases of time entries); the field's events go to `filter`.
struct TWTCommentPanel {
    QFrame *panel = nullptr;
    TqvKLRichViewEdit *edit = nullptr;
    QCheckBox *addTextphrase = nullptr;
};
TWTCommentPanel BuildWTCommentPanel(QWidget *parent, QObject *filter);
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

} // namespace kl
