/*
 * Edits one overtime rule: its hours, cut-off and notice modes, weekend factors and surcharge
 * windows. The constructor attaches the database object and then builds the controls; after that,
 * ShowFields copies the record into the controls and ControlsToObject copies them back and reports
 * whether the record differs. The two directions share the modes remembered when the boxes were
 * filled, so an untouched box can be told from a new choice. Opening, naming and creating a rule
 * run through the shared rule dialog code, which this class serves with its small overrides.
 */
#include "wtovertimeruledialog.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kladconnection.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kl {

bool ShowOvertimeruleEdit(QWidget *owner, const QString &key)
{
    return ShowWTRuleEdit<TfrmOvertimeruleEditWT>(owner, TWTRuleKind::Overtime, key);
}

bool ShowOvertimeruleNew(QWidget *owner, QString &key, const QString &name)
{
    return ShowWTRuleNew<TfrmOvertimeruleEditWT>(owner, TWTRuleKind::Overtime, key, name);
}

// The object handed over here is what fixes the type behind objOvertimerule; the base owns it from
// then on.
TfrmOvertimeruleEditWT::TfrmOvertimeruleEditWT(QWidget *owner) : TfrmWTRuleEditBase(owner, TWTRuleKind::Overtime)
{
    SetObject(std::make_unique<TWTObjectOvertimeruleDB>(KLDBMainConnection()));
    BuildControls();
    resize(560, 420);
}

// The cast is unchecked and the result is dereferenced, so Object() must be set and must be the
// type the constructor attached. ControlsToObject tests for null before it calls this.
TWTObjectOvertimeruleDB &TfrmOvertimeruleEditWT::objOvertimerule() const
{
    return *static_cast<TWTObjectOvertimeruleDB *>(Object());
}

// Lays out the common top row across both columns, the hours on the left and the factors and
// surcharge windows on the right. No record values are read here; ShowFields brings them in.
void TfrmOvertimeruleEditWT::BuildControls()
{
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(8, 8, 8, 4);
    mainLayout->addWidget(paDetail);
    auto *grid = new QGridLayout(paDetail);
    grid->setContentsMargins(0, 0, 0, 0);

    grid->addLayout(TopRow(), 0, 0, 1, 2);

    // left: compensated, cut-off and notice hours
    auto *hours = new QGridLayout;
    edCompensatedHoursDay = DurationEdit("edCompensatedHoursDay", false);
    edCompensatedHoursMonth = DurationEdit("edCompensatedHoursMonth", false);
    edCuthours = DurationEdit("edCuthours", false);
    // This box stays empty here because its entries depend on the stored mode; ShowFields fills it
    // for each record.
    cbCutHoursMode = new QComboBox(paDetail);
    cbCutHoursMode->setObjectName(QStringLiteral("cbCutHoursMode"));
    Watch(cbCutHoursMode);
    edNotifyHours = DurationEdit("edNotifyHours", false);
    cbNotifyHoursMode = new QComboBox(paDetail);
    cbNotifyHoursMode->setObjectName(QStringLiteral("cbNotifyHoursMode"));
    // The position of an entry, not its text, goes into WTChosenMode on the way back, so
    // reordering these captions would change which mode a choice stands for.
    cbNotifyHoursMode->addItems({QStringLiteral("Aus"), QStringLiteral("Zähler in Rot"),
                                 QStringLiteral("Hinweis an Mitarbeiter"), QStringLiteral("Hinweis an Verwaltung")});
    Watch(cbNotifyHoursMode);
    // The counter moves on after the second cell of a row. Captions and editors take rows 0 and 1,
    // 3 and 4, 6 and 7; rows 2 and 5 are 8 pixel gaps.
    int row = 0;
    hours->addWidget(Label(paDetail, QStringLiteral("Abgegolten täglich"), edCompensatedHoursDay), row, 0);
    hours->addWidget(edCompensatedHoursDay, row++, 1);
    hours->addWidget(Label(paDetail, QStringLiteral("Abgegolten monatlich"), edCompensatedHoursMonth), row, 0);
    hours->addWidget(edCompensatedHoursMonth, row++, 1);
    hours->setRowMinimumHeight(row++, 8);
    hours->addWidget(Label(paDetail, QStringLiteral("Abschneiden bei"), edCuthours), row, 0);
    hours->addWidget(edCuthours, row++, 1);
    hours->addWidget(Label(paDetail, QStringLiteral("Abschneidezeitraum"), cbCutHoursMode), row, 0);
    hours->addWidget(cbCutHoursMode, row++, 1);
    hours->setRowMinimumHeight(row++, 8);
    hours->addWidget(Label(paDetail, QStringLiteral("Hinweis bei"), edNotifyHours), row, 0);
    hours->addWidget(edNotifyHours, row++, 1);
    hours->addWidget(Label(paDetail, QStringLiteral("Modus"), cbNotifyHoursMode), row, 0);
    hours->addWidget(cbNotifyHoursMode, row++, 1);
    // The counter now stands at 8, an empty row that takes the spare height and keeps the editors
    // together at the top.
    hours->setRowStretch(row, 1);
    grid->addLayout(hours, 1, 0);

    // right: weekend and holiday work, surcharge windows
    auto *right = new QVBoxLayout;
    auto *weekend = new QGroupBox(QStringLiteral("Wochenend-, Feiertagsarbeit"), paDetail);
    auto *wl = new QGridLayout(weekend);
    edFactorSaturday = PercentEdit("edFactorSaturday", 100);
    edFactorSunday = PercentEdit("edFactorSunday", 100);
    edFactorHoliday = PercentEdit("edFactorHoliday", 100);
    row = 0;
    for (const auto &[caption, spin] :
         {std::pair{QStringLiteral("Samstag"), edFactorSaturday}, std::pair{QStringLiteral("Sonntag"), edFactorSunday},
          std::pair{QStringLiteral("Feiertag"), edFactorHoliday}}) {
        wl->addWidget(Label(weekend, caption, spin), row, 0);
        wl->addWidget(spin, row, 1);
        // Only the last cell advances the row, so caption, value and percent sign stay on one
        // line.
        wl->addWidget(Label(weekend, QStringLiteral("%")), row++, 2);
    }
    right->addWidget(weekend);

    auto *charges = new QGroupBox(QStringLiteral("Zuschlagszeiten"), paDetail);
    auto *cl = new QGridLayout(charges);
    edExtraCharge50_from = MakeWTTimeEdit(charges, QStringLiteral("edExtraCharge50_from"));
    edExtraCharge50_till = MakeWTTimeEdit(charges, QStringLiteral("edExtraCharge50_till"));
    edExtraCharge100_from = MakeWTTimeEdit(charges, QStringLiteral("edExtraCharge100_from"));
    edExtraCharge100_till = MakeWTTimeEdit(charges, QStringLiteral("edExtraCharge100_till"));
    edFactorExtracharge50 = PercentEdit("edFactorExtracharge50", 400);
    edFactorExtracharge100 = PercentEdit("edFactorExtracharge100", 400);
    cl->addWidget(Label(charges, QStringLiteral("von")), 0, 0);
    cl->addWidget(Label(charges, QStringLiteral("bis")), 0, 1);
    // Row 0 holds the "von" and "bis" headings, so the 50 window lands in row 1 and the 100 window
    // in row 2.
    row = 1;
    for (const auto &[from, till, factor] :
         {std::tuple{edExtraCharge50_from, edExtraCharge50_till, edFactorExtracharge50},
          std::tuple{edExtraCharge100_from, edExtraCharge100_till, edFactorExtracharge100}}) {
        // The time edits come from a free function and are registered here, as the two mode boxes
        // were above.
        for (TqvKLDateTimeEdit *edit : {from, till})
            Watch(edit);
        // PercentEdit is given no parent, so the factor is moved into the group box whose layout
        // takes it.
        factor->setParent(charges);
        cl->addWidget(from, row, 0);
        cl->addWidget(till, row, 1);
        cl->addWidget(factor, row, 2);
        cl->addWidget(Label(charges, QStringLiteral("%")), row++, 3);
    }
    right->addWidget(charges);
    right->addStretch();
    grid->addLayout(right, 1, 1);
}

// Writes every editable field into the record, saving nothing, and returns whether the object now
// counts as changed. Without an object it returns false and touches nothing.
bool TfrmOvertimeruleEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTObjectOvertimeruleDB &object = objOvertimerule();
    TWTOvertimeruleData &f = object.fields;
    // The hours and times below are weighed against the values as loaded, not against the current
    // fields. The fields are overwritten on every call, so measuring against them would make the
    // result depend on earlier calls.
    const TWTOvertimeruleData &loaded = object.fields_unmodified;
    f.rulename = edRulename->text();
    f.ruleshortcut = edShortcut->text();
    f.active = chkbxActive->isChecked();
    f.compensatedhoursday = WTKeptHours(loaded.compensatedhoursday, edCompensatedHoursDay->MinutesTotal());
    f.compensatedhoursmonth = WTKeptHours(loaded.compensatedhoursmonth, edCompensatedHoursMonth->MinutesTotal());
    f.cuthours = WTKeptHours(loaded.cuthours, edCuthours->MinutesTotal());
    f.notifyhours = WTKeptHours(loaded.notifyhours, edNotifyHours->MinutesTotal());
    // The second argument is the index ShowFields selected for the stored mode, the third the
    // index selected now. They are equal as long as the user has not picked another entry, which
    // lets a stored mode without an exact entry be recognised as untouched.
    f.cuthoursmode = WTChosenMode(m_shownCutMode, WTShownModeIndex(m_shownCutMode, cbCutHoursMode->count()),
                                  cbCutHoursMode->currentIndex());
    f.notifyhoursmode = WTChosenMode(m_shownNotifyMode, WTShownModeIndex(m_shownNotifyMode, cbNotifyHoursMode->count()),
                                     cbNotifyHoursMode->currentIndex());
    f.factor_saturday = edFactorSaturday->value();
    f.factor_sunday = edFactorSunday->value();
    f.factor_holiday = edFactorHoliday->value();
    f.factor_extracharge50 = edFactorExtracharge50->value();
    f.factor_extracharge100 = edFactorExtracharge100->value();
    f.extracharge50_from = WTKeptTimeOfDay(loaded.extracharge50_from, edExtraCharge50_from->Time());
    f.extracharge50_till = WTKeptTimeOfDay(loaded.extracharge50_till, edExtraCharge50_till->Time());
    f.extracharge100_from = WTKeptTimeOfDay(loaded.extracharge100_from, edExtraCharge100_from->Time());
    f.extracharge100_till = WTKeptTimeOfDay(loaded.extracharge100_till, edExtraCharge100_till->Time());
    return object.HasChanged();
}

// Fills the controls from the current record and remembers both shown modes for ControlsToObject.
// It can run again for another record, since it replaces all earlier values.
void TfrmOvertimeruleEditWT::ShowFields()
{
    const TWTOvertimeruleData &f = objOvertimerule().fields;
    edRulename->setText(f.rulename);
    edShortcut->setText(f.ruleshortcut);
    chkbxActive->setChecked(f.active);
    edCompensatedHoursDay->setMinutesDecimal(f.compensatedhoursday);
    edCompensatedHoursMonth->setMinutesDecimal(f.compensatedhoursmonth);
    edCuthours->setMinutesDecimal(f.cuthours);
    edNotifyHours->setMinutesDecimal(f.notifyhours);
    // A quarterly, half-yearly or yearly period keeps an entry of its own.
    m_shownCutMode = f.cuthoursmode;
    // Without clearing, the entries of the previously shown rule would pile up. The items must be
    // in place before the index is set, because the index is worked out from their count.
    cbCutHoursMode->clear();
    cbCutHoursMode->addItems(WTCutHoursModeItems(f.cuthoursmode));
    cbCutHoursMode->setCurrentIndex(WTShownModeIndex(f.cuthoursmode, cbCutHoursMode->count()));
    // The entries of this box are fixed in BuildControls, so only the remembered mode and the
    // selection change.
    m_shownNotifyMode = f.notifyhoursmode;
    cbNotifyHoursMode->setCurrentIndex(WTShownModeIndex(f.notifyhoursmode, cbNotifyHoursMode->count()));
    edFactorSaturday->setValue(f.factor_saturday);
    edFactorSunday->setValue(f.factor_sunday);
    edFactorHoliday->setValue(f.factor_holiday);
    edFactorExtracharge50->setValue(f.factor_extracharge50);
    edFactorExtracharge100->setValue(f.factor_extracharge100);
    edExtraCharge50_from->setTime(TimeOf(f.extracharge50_from));
    edExtraCharge50_till->setTime(TimeOf(f.extracharge50_till));
    edExtraCharge100_from->setTime(TimeOf(f.extracharge100_from));
    edExtraCharge100_till->setTime(TimeOf(f.extracharge100_till));
    overtimerule_nr = f.overtimerule_nr;
}

// Gives the name held in the record; text typed into the editor appears here only after
// ControlsToObject has run.
QString TfrmOvertimeruleEditWT::RuleName() const
{
    return objOvertimerule().fields.rulename;
}

QString TfrmOvertimeruleEditWT::RuleKey() const
{
    return objOvertimerule().fields.overtimerule_nr;
}

void TfrmOvertimeruleEditWT::ClearRule()
{
    objOvertimerule().Clear();
}

// Sets just the key, name and creator; all other fields keep what they hold, so starting from a
// blank rule takes a ClearRule first. The controls show the new values only once ShowFields runs.
void TfrmOvertimeruleEditWT::SetNewRule(const QString &key, const QString &name, const QString &creator_nr)
{
    TWTOvertimeruleData &f = objOvertimerule().fields;
    f.overtimerule_nr = key;
    f.rulename = name;
    f.creator_nr = creator_nr;
    // The public key is kept in step with the record here, as ShowFields does for a rule it
    // displays.
    overtimerule_nr = key;
}

} // namespace kl
