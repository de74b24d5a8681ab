#pragma once
// The statutory break-rule dialog: name, shortcut and active flag, the
// maximum working hours of a day, three tiers of working hours after which
// break minutes are due, what happens when a day's break falls short, and
// the minimum break unit with its treatment.

#include "wtruledialogbase.h"

#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QWidget;

namespace kl {

class TWTObjectBreaktimeruleDB;

// Opens the break-time rule of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowBreaktimeruleEdit(QWidget *owner, const QString &key);
// Opens a new break-time rule (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowBreaktimeruleNew(QWidget *owner, QString &key, const QString &name = QString());

class TfrmBreaktimeruleEditWT : public TfrmWTRuleEditBase {
    Q_OBJECT
public:
    explicit TfrmBreaktimeruleEditWT(QWidget *owner);

    TqvKLEditDuration *edMaximumworkhoursday = nullptr;
    TqvKLEditDuration *edRule1Workhours = nullptr;
    TqvKLEditDuration *edRule1Breakminutes = nullptr;
    TqvKLEditDuration *edRule2Workhours = nullptr;
    TqvKLEditDuration *edRule2Breakminutes = nullptr;
    TqvKLEditDuration *edRule3Workhours = nullptr;
    TqvKLEditDuration *edRule3Breakminutes = nullptr;
    QGroupBox *rbgbBreakrulemode = nullptr;
    QButtonGroup *rbBreakrulemodeItems = nullptr;  // ids 0 "Aus", 1 "Warnung", 2 "Abziehen"
    TqvKLEditDuration *edMinimumBreakMinutes = nullptr;
    QComboBox *cbMinimumbreakmode = nullptr;
    QCheckBox *chkbxMinimumBreakHint = nullptr;

    TWTObjectBreaktimeruleDB &objBreaktimerule() const;
    QString breaktimerule_nr;
    // The chosen item of "Automatisches Abziehen"; -1 when none.
    int BreakrulemodeIndex() const;

protected:
    bool ControlsToObject() override;
    void ShowFields() override;
    QString RuleName() const override;
    QString RuleKey() const override;
    void ClearRule() override;
    void SetNewRule(const QString &key, const QString &name, const QString &creator_nr) override;

private:
    void BuildControls();
    int m_shownBreakrulemode = 0;
    int m_shownMinimumbreakmode = 0;
};

} // namespace kl
