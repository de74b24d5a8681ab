#pragma once
// The edit dialog of one stored time entry ("Zeitstempel bearbeiten"): project,
// task, start, end, pause, billing state, location, activity, work area,
// ticket number and comment, with the worked minutes and the price preview.
// Totals, price, locks, checks and the save are those of timeeditrules.h; the
// dialog copies its controls into a TKLTimeEditValues and shows the answers.

#include "kl_baseforms.h"
#include "kl_hook.h"
#include "timeeditrules.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace kl {

class TKLActivityPickerCombobox;
class TKLPickInvoice;
class TKLPickProject;
class TKLPickTodo;
class TKLPickUser;
class TKLPricegroupPickerCombobox;
class TKLWorkareaPickerCombobox;
class TKLWorkprocessPickerCombobox;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLMRUComboBox;
class TqvKLRichViewEdit;

// The dialogs the open buttons lead to, filled by the views that own them;
// each button stays hidden while its slot is empty.
using TKLTimeEditOpenDialog = std::function<bool(QWidget *owner, const QString &key)>;
THookSlot<TKLTimeEditOpenDialog> &KLTimeEditOpenProjectHook();   // OpenProjectEdit
THookSlot<TKLTimeEditOpenDialog> &KLTimeEditOpenUserHook();      // ShowUserEdit
THookSlot<TKLTimeEditOpenDialog> &KLTimeEditOpenInvoiceHook();   // ShowInvoiceEdit

class TfrmTimestampEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    TfrmTimestampEdit(QWidget *owner, TKLAutoCommentPos autoCommentPos, const QString &comment);

    TqvKLLabelMessage *lbMessageBookingArchive = nullptr;
    TqvKLLabelMessage *lbMessageProjectInactive = nullptr;
    QWidget *paTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;
    QToolButton *btnEditTodo = nullptr;
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QToolButton *btnEditUser = nullptr;
    QWidget *paProject = nullptr;
    TKLPickProject *cbProject = nullptr;
    QToolButton *btnEditProject = nullptr;
    QWidget *paDetail = nullptr;
    TqvKLLabelMessage *lbMessageTimezone = nullptr;
    TqvKLDateTimeEdit *edDateFrom = nullptr;
    TqvKLDateTimeEdit *edTimeFrom = nullptr;
    TqvKLDateTimeEdit *edDateTill = nullptr;
    TqvKLDateTimeEdit *edTimeTill = nullptr;
    TqvKLEditDuration *edMinutesPause = nullptr;
    TqvKLEditDuration *edTotal = nullptr;
    QWidget *paDetails = nullptr;
    QWidget *paPrices = nullptr;
    QLineEdit *edPricePerBillingunit = nullptr;
    QLineEdit *edBillingUnit = nullptr;
    QLineEdit *edPrice = nullptr;
    QComboBox *cbAccountState = nullptr;
    QWidget *paPricegroup = nullptr;
    TKLPricegroupPickerCombobox *cbPricegroup = nullptr;
    QWidget *paFullTimestampMode = nullptr;
    QComboBox *cbFulltimestampMode = nullptr;
    QWidget *paLocation = nullptr;
    TqvKLMRUComboBox *cbLocation = nullptr;
    QToolButton *btnShowOnMap = nullptr;
    QToolButton *btnEditLocations = nullptr;
    QWidget *paActivity = nullptr;
    TKLActivityPickerCombobox *cbActivity = nullptr;
    QToolButton *btnEditActivities = nullptr;
    QWidget *paWorkarea = nullptr;
    TKLWorkareaPickerCombobox *cbWorkarea = nullptr;
    TKLWorkprocessPickerCombobox *cbWorkprocess = nullptr;
    QWidget *paInvoice = nullptr;
    TKLPickInvoice *cbInvoice = nullptr;
    QToolButton *btnEditInvoice = nullptr;
    QWidget *paComment = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    QWidget *paTicketnumber = nullptr;
    QLineEdit *edTicketnumber = nullptr;
    QToolButton *btnOpenTicket = nullptr;
    TqvKLLabelMessage *lbMessageEditTimes = nullptr;
    QCheckBox *chkbxManualEntry = nullptr;
    QTimer *TimerRecalcPrice = nullptr;

    // The edited entry (the base form's object).
    TKLObjectTimestampDB *objTimestamp() const;
    // What the controls hold.
    TKLTimeEditValues Values() const;
    // The locks of the stored entry with the values of the controls.
    const TKLTimeEditLocks &Locks() const { return m_locks; }
    // The result of the last save (neighbours moved or left).
    const TKLTimeEditSaveResult &LastSave() const { return m_lastSave; }

    // Whether the shown entry is a new one of save and new, not stored yet.
    bool IsNewEntry() const { return m_isNew; }

    // Whether the project may be changed (not for the running entry's comment).
    void SetAllowProjectChange(bool allow) { AllowProjectChange = allow; }

    void RecalcTotal();
    void RecalcPrice();
    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void timesChanged();
    void applyLocks();
    void setOpenButtons();
    void setPricegroupSource();
    // What the locks judge: the stored entry, or a new one with its edited times.
    TKLTimestampData judged() const;

    TKLAutoCommentPos AutoCommentPos = acpNone;
    bool AllowProjectChange = true;
    QString comment;
    bool NoEvents = false;
    TKLTimeEditFacts m_facts;
    TKLTimeEditLocks m_locks;
    TKLTimeEditSaveResult m_lastSave;
    bool m_isNew = false;
    TKLTimestampData m_newEntry;   // the new entry as InitNewTimestamp made it
};

// Edits the stored entry; false without "Zeitstempel anzeigen", for an empty
// or unreadable key, and when the dialog was cancelled. `comment` is appended
// to the stored comment on a new line.
bool ShowTimestampEdit(QWidget *owner, const QString &key, const QString &comment, bool allowProjectChange,
                       TKLAutoCommentPos autoCommentPos);

} // namespace kl
