#include "wtbreaktimeruledialog.h"

#include "kl_durationedit.h"
#include "kladconnection.h"
#include "wtobjects.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kl {

bool ShowBreaktimeruleEdit(QWidget *owner, const QString &key)
{
    return ShowWTRuleEdit<TfrmBreaktimeruleEditWT>(owner, TWTRuleKind::Breaktime, key);
}

bool ShowBreaktimeruleNew(QWidget *owner, QString &key, const QString &name)
{
    return ShowWTRuleNew<TfrmBreaktimeruleEditWT>(owner, TWTRuleKind::Breaktime, key, name);
}

TfrmBreaktimeruleEditWT::TfrmBreaktimeruleEditWT(QWidget *owner) : TfrmWTRuleEditBase(owner, TWTRuleKind::Breaktime)
{
    SetObject(std::make_unique<TWTObjectBreaktimeruleDB>(KLDBMainConnection()));
    BuildControls();
    resize(700, 440);
}

TWTObjectBreaktimeruleDB &TfrmBreaktimeruleEditWT::objBreaktimerule() const
{
    return *static_cast<TWTObjectBreaktimeruleDB *>(Object());
}

void TfrmBreaktimeruleEditWT::BuildControls()
{
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(8, 8, 8, 4);
    mainLayout->addWidget(paDetail);
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);

    detail->addLayout(TopRow());

    auto *limit = new QHBoxLayout;
    edMaximumworkhoursday = DurationEdit("edMaximumworkhoursday", false);
    edMaximumworkhoursday->setToolTip(QStringLiteral("Die maximale Anzahl Arbeitsstunden pro Tag"));
    limit->addWidget(Label(paDetail, QStringLiteral("Max. Tagesstunden"), edMaximumworkhoursday));
    limit->addWidget(edMaximumworkhoursday);
    limit->addStretch();
    detail->addLayout(limit);

    auto *tiers = new QHBoxLayout;
    const auto tier = [this, tiers](const QString &caption, const char *hoursName, const char *minutesName,
                                    TqvKLEditDuration *&hours, TqvKLEditDuration *&minutes) {
        auto *box = new QGroupBox(caption, paDetail);
        auto *grid = new QGridLayout(box);
        hours = DurationEdit(hoursName, false);
        minutes = DurationEdit(minutesName, true);
        hours->setParent(box);
        minutes->setParent(box);
        grid->addWidget(Label(box, QStringLiteral("Nach"), hours), 0, 0);
        grid->addWidget(hours, 0, 1);
        grid->addWidget(Label(box, QStringLiteral("Stunden")), 0, 2);
        grid->addWidget(Label(box, QStringLiteral("Arbeit "), minutes), 1, 0);
        grid->addWidget(minutes, 1, 1);
        grid->addWidget(Label(box, QStringLiteral("Pause")), 1, 2);
        tiers->addWidget(box);
    };
    tier(QStringLiteral("Regel 1"), "edRule1Workhours", "edRule1Breakminutes", edRule1Workhours, edRule1Breakminutes);
    tier(QStringLiteral("Regel 2"), "edRule2Workhours", "edRule2Breakminutes", edRule2Workhours, edRule2Breakminutes);
    tier(QStringLiteral("Regel 3"), "edRule3Workhours", "edRule3Breakminutes", edRule3Workhours, edRule3Breakminutes);
    detail->addLayout(tiers);

    rbgbBreakrulemode = new QGroupBox(QStringLiteral("Automatisches Abziehen"), paDetail);
    rbgbBreakrulemode->setObjectName(QStringLiteral("rbgbBreakrulemode"));
    rbgbBreakrulemode->setToolTip(
        QStringLiteral("Was soll passieren wenn die gesetzliche Pause pro Tag nicht erreicht wurde?"));
    auto *modes = new QHBoxLayout(rbgbBreakrulemode);
    rbBreakrulemodeItems = new QButtonGroup(rbgbBreakrulemode);
    int id = 0;
    for (const QString &caption : {QStringLiteral("Aus"), QStringLiteral("Warnung"), QStringLiteral("Abziehen")}) {
        auto *button = new QRadioButton(caption, rbgbBreakrulemode);
        rbBreakrulemodeItems->addButton(button, id++);
        modes->addWidget(button, 1);
    }
    connect(rbBreakrulemodeItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !NoEvents)
            RefreshModifiedState();
    });
    detail->addWidget(rbgbBreakrulemode);

    auto *minimum = new QGroupBox(QStringLiteral("Minimale Pauseneinheit"), paDetail);
    auto *ml = new QHBoxLayout(minimum);
    edMinimumBreakMinutes = DurationEdit("edMinimumBreakMinutes", true);
    edMinimumBreakMinutes->setParent(minimum);
    edMinimumBreakMinutes->setToolTip(QStringLiteral(
        "Die minimale Pauseneinheit legt fest ab wann eine Pause lang genug ist um erholsam zu sein"));
    cbMinimumbreakmode = new QComboBox(minimum);
    cbMinimumbreakmode->setObjectName(QStringLiteral("cbMinimumbreakmode"));
    cbMinimumbreakmode->setToolTip(QStringLiteral("Verfahrensweise für minimale Pauseneinheit"));
    cbMinimumbreakmode->addItems({QStringLiteral("Abwesend"), QStringLiteral("Arbeitszeit"), QStringLiteral("Pause")});
    Watch(cbMinimumbreakmode);
    chkbxMinimumBreakHint = new QCheckBox(QStringLiteral("Hinweis anzeigen"), minimum);
    chkbxMinimumBreakHint->setObjectName(QStringLiteral("chkbxMinimumBreakHint"));
    Watch(chkbxMinimumBreakHint);
    ml->addWidget(Label(minimum, QStringLiteral("Pause kleiner als"), edMinimumBreakMinutes));
    ml->addWidget(edMinimumBreakMinutes);
    ml->addWidget(Label(minimum, QStringLiteral("gilt als"), cbMinimumbreakmode));
    ml->addWidget(cbMinimumbreakmode);
    ml->addWidget(chkbxMinimumBreakHint);
    ml->addStretch();
    detail->addWidget(minimum);
    detail->addStretch();
}

int TfrmBreaktimeruleEditWT::BreakrulemodeIndex() const
{
    return rbBreakrulemodeItems->checkedId();
}

bool TfrmBreaktimeruleEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTObjectBreaktimeruleDB &object = objBreaktimerule();
    TWTBreaktimeruleData &f = object.fields;
    const TWTBreaktimeruleData &loaded = object.fields_unmodified;
    f.breakrulename = edRulename->text();
    f.breakruleshortcut = edShortcut->text();
    f.active = chkbxActive->isChecked();
    f.maximumworkhoursday = WTKeptHours(loaded.maximumworkhoursday, edMaximumworkhoursday->MinutesTotal());
    f.rule1_workhours = WTKeptHours(loaded.rule1_workhours, edRule1Workhours->MinutesTotal());
    f.rule2_workhours = WTKeptHours(loaded.rule2_workhours, edRule2Workhours->MinutesTotal());
    f.rule3_workhours = WTKeptHours(loaded.rule3_workhours, edRule3Workhours->MinutesTotal());
    f.rule1_breakminutes = edRule1Breakminutes->MinutesTotal();
    f.rule2_breakminutes = edRule2Breakminutes->MinutesTotal();
    f.rule3_breakminutes = edRule3Breakminutes->MinutesTotal();
    f.minimumbreakminutes = edMinimumBreakMinutes->MinutesTotal();
    f.breakrulemode = WTChosenMode(m_shownBreakrulemode, WTShownModeIndex(m_shownBreakrulemode, 3),
                                   BreakrulemodeIndex());
    f.minimumbreakmode = WTChosenMode(m_shownMinimumbreakmode,
                                      WTShownModeIndex(m_shownMinimumbreakmode, cbMinimumbreakmode->count()),
                                      cbMinimumbreakmode->currentIndex());
    f.minimumbreakshowhint = chkbxMinimumBreakHint->isChecked();
    return object.HasChanged();
}

void TfrmBreaktimeruleEditWT::ShowFields()
{
    const TWTBreaktimeruleData &f = objBreaktimerule().fields;
    edRulename->setText(f.breakrulename);
    edShortcut->setText(f.breakruleshortcut);
    chkbxActive->setChecked(f.active);
    edMaximumworkhoursday->setMinutesDecimal(f.maximumworkhoursday);
    edRule1Workhours->setMinutesDecimal(f.rule1_workhours);
    edRule2Workhours->setMinutesDecimal(f.rule2_workhours);
    edRule3Workhours->setMinutesDecimal(f.rule3_workhours);
    edRule1Breakminutes->setMinutesTotal(f.rule1_breakminutes);
    edRule2Breakminutes->setMinutesTotal(f.rule2_breakminutes);
    edRule3Breakminutes->setMinutesTotal(f.rule3_breakminutes);
    edMinimumBreakMinutes->setMinutesTotal(f.minimumbreakminutes);
    m_shownBreakrulemode = f.breakrulemode;
    if (QAbstractButton *button = rbBreakrulemodeItems->button(WTShownModeIndex(f.breakrulemode, 3)))
        button->setChecked(true);
    m_shownMinimumbreakmode = f.minimumbreakmode;
    cbMinimumbreakmode->setCurrentIndex(WTShownModeIndex(f.minimumbreakmode, cbMinimumbreakmode->count()));
    chkbxMinimumBreakHint->setChecked(f.minimumbreakshowhint);
    breaktimerule_nr = f.breaktimerule_nr;
}

QString TfrmBreaktimeruleEditWT::RuleName() const
{
    return objBreaktimerule().fields.breakrulename;
}

QString TfrmBreaktimeruleEditWT::RuleKey() const
{
    return objBreaktimerule().fields.breaktimerule_nr;
}

void TfrmBreaktimeruleEditWT::ClearRule()
{
    objBreaktimerule().Clear();
}

void TfrmBreaktimeruleEditWT::SetNewRule(const QString &key, const QString &name, const QString &creator_nr)
{
    TWTBreaktimeruleData &f = objBreaktimerule().fields;
    f.breaktimerule_nr = key;
    f.breakrulename = name;
    f.creator_nr = creator_nr;
    breaktimerule_nr = key;
}

} // namespace kl
