#pragma once
// The base of the overtime-rule and the break-rule dialog: the top row of
// name, shortcut and active flag, the detail panel, the state refresh after
// every change, the save with its name check and the preparation of a new
// rule, and the two openers. A rule dialog adds its controls and copies its
// fields in and out; the rules it applies are in wtruledialogrules.h.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "kl_controlstate.h"
#include "klcurrentuser.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "rights.h"
#include "wtruledialogrules.h"

#include <QApplication>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kl {

class TqvKLDateTimeEdit;
class TqvKLEditDuration;

class TfrmWTRuleEditBase : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    TfrmWTRuleEditBase(QWidget *owner, TWTRuleKind kind);

    QFrame *paDetail = nullptr;
    QLineEdit *edRulename = nullptr;
    QLineEdit *edShortcut = nullptr;
    QCheckBox *chkbxActive = nullptr;
    bool NoEvents = false;

    const TWTRuleDialogKind &Kind() const { return m_kind; }
    // The last state the refresh applied.
    const TWTRuleDialogState &State() const { return m_state; }

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // Prepares the new rule of the key with the name (may be empty) and the
    // signed-in user as creator.
    void InitNewRule(const QString &key, const QString &name);

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    void showEvent(QShowEvent *event) override;

    // The rule's fields into the controls (events are off meanwhile).
    virtual void ShowFields() = 0;
    // The rule's name and key as they stand in the object.
    virtual QString RuleName() const = 0;
    virtual QString RuleKey() const = 0;
    virtual void ClearRule() = 0;
    virtual void SetNewRule(const QString &key, const QString &name, const QString &creator_nr) = 0;

    // A control whose change runs the state refresh.
    void Watch(QLineEdit *edit);
    void Watch(QCheckBox *box);
    void Watch(QComboBox *combo);
    void Watch(QSpinBox *spin);
    void Watch(TqvKLDateTimeEdit *edit);
    // A labelled duration edit in textual hours or minutes, watched.
    TqvKLEditDuration *DurationEdit(const char *name, bool minutes);
    // A percentage spin edit up to the maximum, watched.
    QSpinBox *PercentEdit(const char *name, int maximum);
    // The row of name, shortcut and active flag.
    QHBoxLayout *TopRow();
    static QLabel *Label(QWidget *parent, const QString &text, QWidget *buddy = nullptr);

private:
    void Refresh();
    TWTRuleDialogKind m_kind;
    TWTRuleDialogState m_state;
    bool m_isNew = false;
};

// The openers of both dialogs: the edit opener needs the view right and a key
// that is a GUID of a stored rule; the new opener needs the create right and
// hands the new key back. True unless the dialog was cancelled.
template <typename Form>
bool ShowWTRuleEdit(QWidget *owner, TWTRuleKind kind, const QString &key)
{
    if (!KLHasRight(WTRuleDialogKind(kind).viewRight) || !KLIsGuidKeyText(key))
        return false;
    Form form(KLDialogOwner(owner));
    if (!form.LoadObject(key))
        return false;
    return form.exec() != QDialog::Rejected;
}

template <typename Form>
bool ShowWTRuleNew(QWidget *owner, TWTRuleKind kind, QString &key, const QString &name)
{
    if (!KLHasRight(WTRuleDialogKind(kind).createRight))
        return false;
    Form form(KLDialogOwner(owner));
    key = NewGuidString();
    form.InitNewRule(key, name);
    return form.exec() != QDialog::Rejected;
}

} // namespace kl
