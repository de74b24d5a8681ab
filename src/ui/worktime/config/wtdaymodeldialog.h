#pragma once
// The day work-model dialog (target hours, day kind, frame and core time, flexible
// break, short-work hours): its two openers and the form.

#include "kl_baseforms.h"
#include "wtdaymodelrules.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kl {

class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TWTObjectWorkmodelDayDB;

// Opens the day model of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowWorkmodelDayEdit(QWidget *owner, const QString &key);
// Opens a new day model (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowWorkmodelDayNew(QWidget *owner, QString &key);

class TfrmWorkmodelDayEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWorkmodelDayEditWT(QWidget *owner);

    QLineEdit *edDaymodelname = nullptr;
    QLineEdit *edShortcut = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QComboBox *cbDayMode = nullptr;
    QDoubleSpinBox *edHoursDay = nullptr;
    TqvKLEditDuration *edFlexibreakhours = nullptr;
    TqvKLEditDuration *edShortworkHours = nullptr;
    TqvKLDateTimeEdit *edCoreTimeFrom = nullptr;
    TqvKLDateTimeEdit *edCoreTimeTill = nullptr;
    TqvKLDateTimeEdit *edFrameTimeFrom = nullptr;
    TqvKLDateTimeEdit *edFrameTimeTill = nullptr;
    QPushButton *btnCalcTargetHours = nullptr;
    QFrame *paFixedBreaks = nullptr;

    bool NoEvents = false;
    QString workmodelday_nr;

    TWTObjectWorkmodelDayDB &objWorkmodelday() const;
    // Gives the edited object the key as a new, active model.
    void InitNewObject(const QString &key);
    bool SaveObject() override;
    void RefreshModifiedState() override;
    // "Sollzeit berechnen".
    void btnCalcTargetHoursClick();
    const TWTDayDialogState &State() const { return m_state; }

protected:
    void DisplayData() override { ShowObject(); }
    void PrepareNewObject() override { NewObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowObject();
    void NewObject();
    void BuildControls();

    TWTDayDialogState m_state;
    // The minutes the duration edits were given, with their texts: an
    // untouched edit keeps the stored hours exactly.
    struct TShownMinutes {
        int minutes = 0;
        QString text;
    };
    TShownMinutes m_flexibreak, m_shortwork;
};

} // namespace kl
