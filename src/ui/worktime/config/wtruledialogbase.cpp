/*
 * Runs the change cycle shared by the rule dialogs. A change in any watched control ends in
 * Refresh, which copies the controls into the object, asks the object whether it differs from its
 * reference state, and sets caption, panel, name colour and buttons from the answer. DisplayData
 * goes the opposite way, from object to controls, and raises NoEvents so that filling one control
 * does not write half-filled values back. Saving copies the controls once more, hands the object
 * to SaveWTRule and finishes with the same refresh.
 */
#include "wtruledialogbase.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_wizardheader.h"
#include "wtentrywidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace kl {

// The form name is looked up in the kind table a second time because the base class is constructed
// before m_kind exists. Afterwards m_kind serves all texts and rights.
TfrmWTRuleEditBase::TfrmWTRuleEditBase(QWidget *owner, TWTRuleKind kind)
    : TfrmKLBaseDBObject(owner, WTRuleDialogKind(kind).formName), m_kind(WTRuleDialogKind(kind))
{
    setWindowTitle(m_kind.caption);
    SetHelpTopic(m_kind.helpTopic);
    dialogheader->SetTitel(m_kind.title);
    dialogheader->hide();
    btnSaveAndNew->hide();
    btnSave->show();

    paDetail = new QFrame(paMain);
    paDetail->setObjectName(QStringLiteral("paDetail"));
    edRulename = new QLineEdit(paDetail);
    edRulename->setObjectName(QStringLiteral("edRulename"));
    edRulename->setMaxLength(kWTRuleNameMaxLength);
    edShortcut = new QLineEdit(paDetail);
    edShortcut->setObjectName(QStringLiteral("edShortcut"));
    edShortcut->setMaxLength(kWTRuleShortcutMaxLength);
    edShortcut->setFixedWidth(90);
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"), paDetail);
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    chkbxActive->setFocusPolicy(Qt::NoFocus);
    Watch(edRulename);
    Watch(edShortcut);
    Watch(chkbxActive);
}

void TfrmWTRuleEditBase::Watch(QLineEdit *edit)
{
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
}

void TfrmWTRuleEditBase::Watch(QCheckBox *box)
{
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
}

void TfrmWTRuleEditBase::Watch(QComboBox *combo)
{
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // An editable combo reports typed text only through this signal. A pick from the list may fire
    // both, which merely repeats the refresh.
    connect(combo, &QComboBox::editTextChanged, this, [this] { Refresh(); });
}

void TfrmWTRuleEditBase::Watch(QSpinBox *spin)
{
    connect(spin, &QSpinBox::valueChanged, this, [this] { Refresh(); });
}

void TfrmWTRuleEditBase::Watch(TqvKLDateTimeEdit *edit)
{
    edit->OnDatetimeChange = [this](TqvKLDateTimeEdit *) { Refresh(); };
}

TqvKLEditDuration *TfrmWTRuleEditBase::DurationEdit(const char *name, bool minutes)
{
    auto *edit = new TqvKLEditDuration(paDetail);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplaymode(minutes ? klddmTextualMinutes : klddmTextualHours);
    edit->setEntrymode(minutes ? kldemMinutes : kldemHours);
    edit->setShowEmptyStringWhenZero(true);
    edit->setFixedWidth(96);
    Watch(edit);
    return edit;
}

QSpinBox *TfrmWTRuleEditBase::PercentEdit(const char *name, int maximum)
{
    auto *spin = new QSpinBox(paDetail);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    spin->setFixedWidth(64);
    // Watched last, so that setting the range cannot start a refresh.
    Watch(spin);
    return spin;
}

QLabel *TfrmWTRuleEditBase::Label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *lb = new QLabel(text, parent);
    if (buddy)
        lb->setBuddy(buddy);
    return lb;
}

QHBoxLayout *TfrmWTRuleEditBase::TopRow()
{
    auto *top = new QHBoxLayout;
    top->addWidget(Label(paDetail, QStringLiteral("&Name"), edRulename));
    top->addWidget(edRulename, 1);
    top->addWidget(Label(paDetail, QStringLiteral("&Kürzel"), edShortcut));
    top->addWidget(edShortcut);
    top->addWidget(chkbxActive);
    return top;
}

void TfrmWTRuleEditBase::Refresh()
{
    if (!NoEvents)
        RefreshModifiedState();
}

void TfrmWTRuleEditBase::DisplayData()
{
    if (!Object())
        return;
    // The flag is put back rather than cleared, so a caller that was already displaying keeps its
    // own state.
    const bool wasDisplaying = IsDisplayingData;
    NoEvents = true;
    IsDisplayingData = true;
    ShowFields();
    IsDisplayingData = wasDisplaying;
    NoEvents = false;
}

void TfrmWTRuleEditBase::RefreshModifiedState()
{
    // Does nothing without an object or while DisplayData fills the controls, because the controls
    // and the object do not match at that moment.
    if (!Object() || NoEvents)
        return;
    // The controls must reach the object before HasChanged is asked, otherwise the state would lag
    // one keystroke behind. While data is being displayed the object is the source and is not
    // overwritten.
    if (!IsDisplayingData)
        ControlsToObject();
    // Clearing the name of a rule with the edit right gives a changed object with an invalid name:
    // the panel stays enabled, the caption is marked, the name field takes the warning colour and
    // saving is off.
    m_state = WTRuleDialogState(KLHasRight(m_kind.editRight), edRulename->text(), Object()->HasChanged());
    setWindowTitle(SetModifiedMark(m_kind.caption, m_state.modifiedMark));
    paDetail->setEnabled(m_state.detailEnabled);
    SetWTRequiredColour(edRulename, m_state.nameValid);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
}

bool TfrmWTRuleEditBase::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to come before RuleName(), which reads the object: the duplicate check must see the name
    // just typed.
    ControlsToObject();
    const bool ok = SaveWTRule(this, m_kind.kind, *Object(), RuleName(), RuleKey());
    QApplication::restoreOverrideCursor();
    // A successful save has made the current state the reference, so this refresh removes the mark
    // and disables saving. After a refused save the object still counts as changed and can be
    // saved again.
    RefreshModifiedState();
    return ok;
}

void TfrmWTRuleEditBase::InitNewRule(const QString &key, const QString &name)
{
    // showEvent reads this flag to decide whether the name field takes the focus.
    m_isNew = true;
    SetNewRule(key, name, KLCurrentUserNr());
}

void TfrmWTRuleEditBase::PrepareNewObject()
{
    // The old fields are emptied first; only then do the fresh key and creator go in, since
    // clearing afterwards could wipe them. The controls follow the object last.
    ClearRule();
    InitNewRule(NewGuidString(), QString());
    DisplayData();
    RefreshModifiedState();
    edRulename->setFocus();
}

void TfrmWTRuleEditBase::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    RefreshModifiedState();
    // An existing rule opens on its name; a new one follows the tab order.
    if (!m_isNew)
        edRulename->setFocus();
}

} // namespace kl
