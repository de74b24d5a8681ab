#pragma once
// The controls the pair edit dialog and the whole-day entry share: the user
// row, the day line, date with its day buttons and come/go times, the
// duration, the workplace, the comment and the two warning lines.

#include <QString>

class QCheckBox;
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
    TqvKLSQLComboBox *cbWorkplace = nullptr;
    QFrame *paComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    TqvKLLabelMessage *lbmsgError = nullptr;
    TqvKLLabelMessage *lbMessageIsAccounted = nullptr;
};

// Builds the controls into the main panel of the dialog.
TWTEntryWidgets BuildWTEntryWidgets(QFrame *paMain, const QString &accountedtext);

// Frees the comment editor while its window is still whole: its spell
// highlighter repaints the editor when it lets go of the text.
void ReleaseWTEntryWidgets(TWTEntryWidgets &w);

// A time edit as both dialogs use it: five characters, zero shown empty.
TqvKLDateTimeEdit *MakeWTTimeEdit(QWidget *parent, const QString &name);

// The window colour when valid, the required-field colour when not.
void SetWTRequiredColour(QWidget *control, bool valid);
// A message line shows exactly when it holds text.
void SetWTMessageLine(QLabel *label, const QString &text);

} // namespace kl
