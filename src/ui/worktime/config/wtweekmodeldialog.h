#pragma once
// The week work-model dialog (a day model per weekday, week or month hours,
// rules, break mode): its two openers and the form. What it decides without
// the window lives in wtweekmodelrules.h.

#include "kl_baseforms.h"
#include "kl_imagelistbuttons.h"
#include "wtweekmodelrules.h"

#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kl {

class TqvKLSQLComboBox;

// Opens the week model of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowWorkmodelWeekEdit(QWidget *owner, const QString &key);
// Opens a new week model (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowWorkmodelWeekNew(QWidget *owner, QString &key);

class TfrmWorkmodelWeekEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWorkmodelWeekEditWT(QWidget *owner);

    // ---- controls
    QLineEdit *edWeekmodelname = nullptr;
    QLineEdit *edShortcut = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QLineEdit *edHoursWeek = nullptr;
    QComboBox *cbHoursMode = nullptr;
    QDoubleSpinBox *edHoursMonth = nullptr;
    QLineEdit *edDaysPerWeek = nullptr;
    QDoubleSpinBox *edVacationValue = nullptr;
    TqvKLSQLComboBox *cbOvertimerule = nullptr;
    TqvKLSQLComboBox *cbBreaktimeRule = nullptr;
    QComboBox *cbBreakMode = nullptr;
    QComboBox *cbRoundMode = nullptr;
    QCheckBox *chkbxFlextime = nullptr;
    QCheckBox *chkbxFrametime = nullptr;
    QCheckBox *chkbxCoretime = nullptr;
    QCheckBox *chkbxShortwork = nullptr;
    QCheckBox *chkbxHolidays = nullptr;
    QCheckBox *chkbxVacation = nullptr;
    QFrame *paHoursWeek = nullptr;
    QFrame *paHoursMonth = nullptr;
    QFrame *paChecks = nullptr;
    QGroupBox *gbDaymodels = nullptr;
    QLabel *lbDaymodels = nullptr;
    std::array<QFrame *, 7> paDay{};
    std::array<TqvKLSQLComboBox *, 7> cbWorkmodelday{};
    std::array<TqvKLButtonImagelist *, 7> btnNewDayModel{};
    std::array<TqvKLButtonImagelist *, 7> btnOpenDaymodel{};
    QFrame *paFixedWorkdays = nullptr;
    std::array<QCheckBox *, 7> chkbxIsfixedworkday{};

    bool NoEvents = false;
    QString workmodelweek_nr;

    // The day-model openers the weekday buttons call (tests answer in their place).
    std::function<bool(QWidget *, QString &)> newDaymodel;
    std::function<bool(QWidget *, const QString &)> openDaymodel;

    TWTObjectWorkmodelWeekDB &objWorkmodelweek() const;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    void InitNewObject(const QString &key);
    // The last state the refresh applied.
    const TWTWeekDialogState &State() const { return m_state; }
    // The weekday buttons' actions (0 = Monday).
    void NewDayModelClick(int weekday);
    void OpenDaymodelClick(int weekday);
    // Shows the object in the controls (also done when the dialog shows).
    void ShowObject();

protected:
    void DisplayData() override { ShowObject(); }
    void PrepareNewObject() override { NewObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void NewObject();
    void FillBreakModes(int storedbreakmode);
    void RereadCombos();
    TWTWeekHours CalcWeekHours() const;

    TWTWeekDialogState m_state;
};

} // namespace kl
