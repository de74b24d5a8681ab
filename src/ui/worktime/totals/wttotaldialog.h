#pragma once
// The day-total dialog: one stored day total of an employee, with the
// absence of the day, the short-time hours on short-time days and the
// comment as the only things a user changes; times and hours are shown. A
// day whose month request is no longer open is shown blocked. The rules and
// the save live in wttotaldialogrules.h.

#include "kl_baseforms.h"
#include "wttotaldialogrules.h"

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TqvWTTreeWorktimestampPairs;
class TWTObjectWorktimetotalDB;

// Opens the day total for its absence, short-time hours and comment; true
// unless the dialog was cancelled (false without the right to see day totals,
// for an empty key or a day total that does not load).
bool ShowWorktimetotalEdit(QWidget *owner, const QString &Worktimetotal_nr);

class TfrmWorktimetotalEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWorktimetotalEditWT(QWidget *owner);

    // ---- controls
    QTabWidget *pcMain = nullptr;
    TqvKLLabelMessage *lbMessageIsBlocked = nullptr;
    QFrame *paData = nullptr;
    QFrame *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QWidget *btnEditUser = nullptr;
    QFrame *paDetail = nullptr;
    TKLPickDate *edDate = nullptr;
    QLineEdit *edWeekday = nullptr;
    TqvKLDateTimeEdit *edFromtime = nullptr;
    TqvKLDateTimeEdit *edTilltime = nullptr;
    TqvKLEditDuration *edActualhours = nullptr;
    TqvKLEditDuration *edTargethours = nullptr;
    TqvKLEditDuration *edOvertimehours = nullptr;
    TqvKLEditDuration *edBreakhours = nullptr;
    QFrame *paShortwork = nullptr;
    TqvKLEditDuration *edShortworkhours = nullptr;
    QFrame *paAbsence = nullptr;
    TqvKLSQLComboBox *cbAbsencetype = nullptr;
    QFrame *paWorkmodel = nullptr;
    TqvKLSQLComboBox *cbWorkmodel = nullptr;
    QLabel *lbComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    TqvKLRichViewEdit *edComment = nullptr;
    TqvWTTreeWorktimestampPairs *vtvWorktimestamps = nullptr;

    bool NoEvents = false;
    bool IsBlocked = false;
    QString worktimetotal_nr;

    // The edited day total (owned by the base form).
    TWTObjectWorktimetotalDB &objWorktimetotal() const;
    // Reads the day total of the key; the blocked state follows its request.
    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    // The controls a user can change, as they stand.
    TWTTotalDialogEntry Entry() const;
    // The last state the refresh applied.
    const TWTTotalDialogState &State() const { return m_state; }

protected:
    void DisplayData() override { ShowObject(); }
    void PrepareNewObject() override { NewObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowObject();
    void NewObject();
    bool InitNewWorktimetotal(const QString &key, const QString &user_nr, const QString &absencetype_nr);
    void BuildControls();
    void ConnectEvents();
    // The embedded stamp list reads the shown employee's day.
    void BeforeReadStamps();

    TWTTotalDialogState m_state;
    // What the "Kurzarbeit" edit showed for the day total.
    int m_shownShortworkMinutes = 0;
    QString m_shownShortworkText;
};

} // namespace kl
