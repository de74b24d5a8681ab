#pragma once
// The overtime-rule dialog: name, shortcut and active flag, the hours counted
// as compensated per day and month, the cut-off hours and their period, the
// notice hours and their kind, the weekend and holiday percentages and two
// surcharge windows with their percentages.

#include "wtruledialogbase.h"

#include <QString>

class QComboBox;
class QSpinBox;
class QWidget;

namespace kl {

class TWTObjectOvertimeruleDB;

// Opens the overtime rule of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowOvertimeruleEdit(QWidget *owner, const QString &key);
// Opens a new overtime rule (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowOvertimeruleNew(QWidget *owner, QString &key, const QString &name = QString());

class TfrmOvertimeruleEditWT : public TfrmWTRuleEditBase {
    Q_OBJECT
public:
    explicit TfrmOvertimeruleEditWT(QWidget *owner);

    TqvKLEditDuration *edCompensatedHoursDay = nullptr;
    TqvKLEditDuration *edCompensatedHoursMonth = nullptr;
    QSpinBox *edFactorSaturday = nullptr;
    QSpinBox *edFactorSunday = nullptr;
    QSpinBox *edFactorHoliday = nullptr;
    TqvKLDateTimeEdit *edExtraCharge50_from = nullptr;
    TqvKLDateTimeEdit *edExtraCharge50_till = nullptr;
    QSpinBox *edFactorExtracharge50 = nullptr;
    TqvKLDateTimeEdit *edExtraCharge100_from = nullptr;
    TqvKLDateTimeEdit *edExtraCharge100_till = nullptr;
    QSpinBox *edFactorExtracharge100 = nullptr;
    TqvKLEditDuration *edCuthours = nullptr;
    QComboBox *cbCutHoursMode = nullptr;
    TqvKLEditDuration *edNotifyHours = nullptr;
    QComboBox *cbNotifyHoursMode = nullptr;

    TWTObjectOvertimeruleDB &objOvertimerule() const;
    QString overtimerule_nr;

protected:
    bool ControlsToObject() override;
    void ShowFields() override;
    QString RuleName() const override;
    QString RuleKey() const override;
    void ClearRule() override;
    void SetNewRule(const QString &key, const QString &name, const QString &creator_nr) override;

private:
    void BuildControls();
    // The modes as shown, kept while their entries stay chosen.
    int m_shownCutMode = 0;
    int m_shownNotifyMode = 0;
};

} // namespace kl
