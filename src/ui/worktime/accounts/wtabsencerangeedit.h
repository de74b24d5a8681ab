#pragma once
// The base of the absence and the vacation-request dialog. Both edit a range
// of absence days of an employee: the employee row, the type, first and last
// day with the half first day, the working days it needs and what remains of
// the vacation, a comment (with the caller's addition) and an info line. The
// type chosen last is kept in the dialog's settings for the next new record.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "wtabsencerangerules.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvKLLabelMessage;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;

class TfrmWTAbsenceRangeEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    TfrmWTAbsenceRangeEdit(QWidget *owner, const QString &name);
    ~TfrmWTAbsenceRangeEdit() override;

    QFrame *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QPushButton *btnEditUser = nullptr;
    QFrame *paDetail = nullptr;
    TqvKLSQLComboBox *cbAbsencetype = nullptr;
    TKLPickDate *edDateFrom = nullptr;
    TKLPickDate *edDateTill = nullptr;
    QCheckBox *chkbxHalfdayBegin = nullptr;
    QLabel *lbTotalDays = nullptr;
    QLineEdit *edTotalDays = nullptr;
    QLabel *lbTotalDaysLeft = nullptr;
    QLineEdit *edTotalDaysLeft = nullptr;
    QFrame *paComment = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    TqvKLLabelMessage *lbmsginfo = nullptr;

    // Shown on a line of its own after the stored comment (set by a caller).
    QString comment;

    // What "Als Textbaustein aufnehmen" does with the saved comment; the text
    // phrases plug in here (default: the comment field's own phrase store).
    std::function<void(const QString &commentRtf)> TextphraseAdder;

protected:
    // The employee row (its label `labelWidth` wide; a dialog may add grid
    // rows below) and the detail panel with the type of `typeSql`, the days
    // and the days line captioned `daysCaption` in grid rows 0 to 3 (columns
    // 0 to 4), added to `main`. The info line is made, not placed.
    struct TRangeLayout {
        QGridLayout *user = nullptr;
        QGridLayout *detail = nullptr;
    };
    TRangeLayout BuildRangeControls(QVBoxLayout *main, int labelWidth, const QString &typeSql,
                                    const QString &daysCaption);
    // The comment panel, added to `main` with every further pixel.
    void BuildRangeComment(QVBoxLayout *main);
    // The last chosen type (a set key) into the type combo, else "Urlaub".
    void PresetStoredType();
    // The shared controls refresh on a change (not while the dialog fills
    // them); the employee button opens the employee.
    void ConnectRangeEvents();
    // These pickers and dates refresh on a change too.
    void RefreshOnChange(std::initializer_list<TKLPickUser *> pickers, std::initializer_list<TKLPickDate *> dates);
    // The section of the per-user settings (the form's name).
    QString SettingsSection() const;
    // A key of the settings: a set GUID, else empty.
    QString StoredKey(const QString &name) const;
    // The type chosen last (a set key), else empty.
    QString StoredType() const;
    QString CommentToStore() const;
    // The record's employee, days, type, half first day and comment (with
    // the caller's addition) into the shared controls; the caller brackets it
    // as the filling of the controls.
    void ShowRangeRecord(const QString &user_nr, TDateTime from, TDateTime till, const QString &absencetype_nr,
                         bool halfdayBegin, const QString &storedComment);
    // The created and changed stamps into the dialog's header.
    void ShowRecordStamps(TDateTime datecreated, const QString &creator_nr, TDateTime lastchange,
                          const QString &lastchangeby_nr);
    // What the state says of the shared controls: caption, the employee row
    // and the detail panel, the required fields, the last day's earliest, the
    // info line, the days and what remains, the comment open, the save buttons.
    void ShowRangeState(const TWTAbsenceRangeState &s);

    // A new record (no text selected on show, the comment not focused).
    virtual bool IsNewRecord() const = 0;
    // The dialog refreshes its state once more when it shows.
    bool RefreshOnShow = false;

    void showEvent(QShowEvent *event) override;
    // Escape in the comment editor cancels; entering it selects its text.
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_noEvents = false;
    // The dialog is up: entering the comment from now on selects its text.
    bool m_entered = false;
    QString m_loadedComment;

private:
    void RefreshUnlessFilling();
};

// The type of absence a new record starts with when none was chosen ("Urlaub").
QString WTDefaultRangeAbsencetype();

} // namespace kl
