/*
 * Lets the user edit a weekly work-time model, made of seven day models, hours, rules and
 * switches. ShowObject copies the object's fields into the controls and ControlsToObject copies
 * them back. A change signal leads to RefreshModifiedState, which writes the controls to the
 * object, derives a state record from it and sets visibility, colours, buttons and title
 * accordingly. NoEvents holds these signals back while code fills the controls, and
 * IsDisplayingData keeps a refresh from writing half-filled controls into the object. The weekly
 * hours are not typed but summed from the chosen day models through cached day hours, so those
 * caches must be reloaded after a day model changes.
 */
#include "wtweekmodeldialog.h"

#include "wtconfigkeys.h"
#include "wtconfigshared.h"
#include "wtconfigwidgets.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_formstyle.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "wtdaymodeldialog.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtentrywidgets.h"
#include "wtincludes.h"
#include "wtobjects.h"
#include "wtrights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// Index 0 is Monday. The same index runs through the day combos, buttons, fixed-workday boxes and
// day keys, while the object names count from 1: cbWorkmodelday1_nr belongs to index 0.
const QString kWeekdayNames[7] = {QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                                  QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                                  QStringLiteral("Sonntag")};

QDoubleSpinBox *hoursEdit(QWidget *parent, const char *name)
{
    auto *edit = new TWTHoursSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, 999);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setFixedWidth(90);
    return edit;
}

// Prepares a combo but does not run its query; BuildControls opens the combos at its end. emptyKey
// is the key that stands for the empty entry: an empty text for the two rule combos, WTNoneKey()
// for the day combos. ShowObject has to select with the same form.
TqvKLSQLComboBox *sqlCombo(QWidget *parent, const QString &name, const QString &sql, const QString &display,
                           const QString &keyfield, const QString &emptyText, const QString &emptyKey)
{
    auto *combo = new TqvKLSQLComboBox(parent);
    combo->setObjectName(name);
    combo->SetSQL({sql});
    combo->SetParams({{QStringLiteral("nonekey"), WTNoneKey()}});
    combo->SetDisplayFieldname(display);
    combo->SetKeyFieldname(keyfield);
    combo->SetEmptyText(emptyText);
    combo->SetEmptyGUID(emptyKey);
    combo->setMaxVisibleItems(15);
    return combo;
}

QCheckBox *check(QWidget *parent, const QString &text)
{
    return new QCheckBox(text, parent);
}

} // namespace

// Either the view or the edit right opens the dialog. A user with the view right alone gets past
// this test, and RefreshModifiedState then asks for the edit right to decide on read-only. False
// can mean a missing right, a malformed key, a failed load or a cancelled dialog.
bool ShowWorkmodelWeekEdit(QWidget *owner, const QString &key)
{
    if (!KLHasAnyRight({QString::fromUtf16(kWTModelRightView), QString::fromUtf16(kWTModelRightEdit)}))
        return false;
    if (!KLIsGuidKeyText(key))
        return false;
    TfrmWorkmodelWeekEditWT form(KLDialogOwner(owner));
    form.workmodelweek_nr = key;
    if (!form.LoadObject(key))
        return false;
    return form.exec() != QDialog::Rejected;
}

bool ShowWorkmodelWeekNew(QWidget *owner, QString &key)
{
    if (!WTHasRight(kWTModelRightCreate))
        return false;
    // The caller's key is overwritten before the dialog runs, so after a cancel it holds the GUID
    // of a model that may not have been stored. It is meaningful only when the function returns
    // true.
    key = NewGuidString();
    TfrmWorkmodelWeekEditWT form(KLDialogOwner(owner));
    form.InitNewObject(key);
    return form.exec() != QDialog::Rejected;
}

TfrmWorkmodelWeekEditWT::TfrmWorkmodelWeekEditWT(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmWorkmodelWeekEditWT"))
{
    setWindowTitle(QStringLiteral("Wochenmodell"));
    SetHelpTopic(QStringLiteral("workmodelweek_edit.htm"));
    dialogheader->SetTitel(QStringLiteral("Arbeitszeitmodell bearbeiten"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // The object is set before the controls are built, so a refresh triggered during BuildControls
    // finds one. Its concrete type is what objWorkmodelweek() relies on.
    SetObject(std::make_unique<TWTObjectWorkmodelWeekDB>(KLDBMainConnection()));
    // The day-model dialogs are held as replaceable functions; the click handlers treat an empty
    // one as "do nothing".
    newDaymodel = [](QWidget *o, QString &k) { return ShowWorkmodelDayNew(o, k); };
    openDaymodel = [](QWidget *o, const QString &k) { return ShowWorkmodelDayEdit(o, k); };
    BuildControls();
    resize(560, 620);
}

// The cast is unchecked and holds because the constructor sets an object of exactly this type. A
// null object must not get here, which is why ShowObject, ControlsToObject, RefreshModifiedState
// and SaveObject test Object() first.
TWTObjectWorkmodelWeekDB &TfrmWorkmodelWeekEditWT::objWorkmodelweek() const
{
    return *static_cast<TWTObjectWorkmodelWeekDB *>(Object());
}

void TfrmWorkmodelWeekEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);
    // Shared slot of the input controls. NoEvents is read when the signal arrives, not when it is
    // connected, so code can mute the controls for a while without disconnecting them.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };

    auto *top = new QHBoxLayout;
    edWeekmodelname = new QLineEdit(paMain);
    edWeekmodelname->setObjectName(QStringLiteral("edWeekmodelname"));
    edWeekmodelname->setMaxLength(80);
    edShortcut = new QLineEdit(paMain);
    edShortcut->setObjectName(QStringLiteral("edShortcut"));
    edShortcut->setMaxLength(10);
    edShortcut->setFixedWidth(90);
    chkbxActive = check(paMain, QStringLiteral("Aktiv"));
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    top->addWidget(new QLabel(QStringLiteral("Name"), paMain));
    top->addWidget(edWeekmodelname, 1);
    top->addWidget(new QLabel(QStringLiteral("Kürzel"), paMain));
    top->addWidget(edShortcut);
    top->addWidget(chkbxActive);
    main->addLayout(top);

    auto *hours = new QHBoxLayout;
    paHoursWeek = new QFrame(paMain);
    auto *week = new QVBoxLayout(paHoursWeek);
    week->setContentsMargins(0, 0, 0, 0);
    edHoursWeek = new QLineEdit(paHoursWeek);
    edHoursWeek->setObjectName(QStringLiteral("edHoursWeek"));
    // Disabled because the value is a result: ControlsToObject writes the sum of the day models
    // here and the number of working days into the field beside it.
    edHoursWeek->setEnabled(false);
    edHoursWeek->setFixedWidth(90);
    edDaysPerWeek = new QLineEdit(paHoursWeek);
    edDaysPerWeek->setObjectName(QStringLiteral("edDaysPerWeek"));
    edDaysPerWeek->setEnabled(false);
    edDaysPerWeek->setFixedWidth(60);
    auto *weekRow = new QHBoxLayout;
    auto *c1 = new QVBoxLayout;
    c1->addWidget(new QLabel(QStringLiteral("Wochenstunden"), paHoursWeek));
    c1->addWidget(edHoursWeek);
    auto *c2 = new QVBoxLayout;
    c2->addWidget(new QLabel(QStringLiteral("Arbeitstage"), paHoursWeek));
    c2->addWidget(edDaysPerWeek);
    weekRow->addLayout(c1);
    weekRow->addLayout(c2);
    week->addLayout(weekRow);
    cbHoursMode = new QComboBox(paMain);
    cbHoursMode->setObjectName(QStringLiteral("cbHoursMode"));
    // The index is stored as hoursmode, so the order of the entries is part of the data: 0 weekly,
    // 1 monthly. ShowObject clamps other stored values into this range.
    cbHoursMode->addItems({QStringLiteral("Wochenstunden"), QStringLiteral("Monatsstunden")});
    paHoursMonth = new QFrame(paMain);
    auto *month = new QVBoxLayout(paHoursMonth);
    month->setContentsMargins(0, 0, 0, 0);
    edHoursMonth = hoursEdit(paHoursMonth, "edHoursMonth");
    month->addWidget(new QLabel(QStringLiteral("Monatsstunden"), paHoursMonth));
    month->addWidget(edHoursMonth);
    edVacationValue = hoursEdit(paMain, "edVacationValue");
    edVacationValue->setToolTip(QStringLiteral("Gemittelter Wert eines Urlaubstages in Stunden"));
    auto *mode = new QVBoxLayout;
    mode->addWidget(new QLabel(QStringLiteral("Art"), paMain));
    mode->addWidget(cbHoursMode);
    auto *vac = new QVBoxLayout;
    vac->addWidget(new QLabel(QStringLiteral("Urlaubswert/Tag"), paMain));
    vac->addWidget(edVacationValue);
    hours->addLayout(mode);
    hours->addWidget(paHoursWeek);
    hours->addWidget(paHoursMonth);
    hours->addLayout(vac);
    hours->addStretch();
    main->addLayout(hours);

    auto *rules = new QGridLayout;
    cbOvertimerule = sqlCombo(paMain, QStringLiteral("cbOvertimerule"),
                              kWTWeekOvertimeRulesSQL.toString(),
                              QStringLiteral("rulename"), QStringLiteral("overtimerule_nr"),
                              QStringLiteral("< keine >"), QString());
    cbBreaktimeRule = sqlCombo(paMain, QStringLiteral("cbBreaktimeRule"),
                               kWTWeekBreaktimeRulesSQL.toString(),
                               QStringLiteral("breakrulename"), QStringLiteral("breaktimerule_nr"),
                               QStringLiteral("< keine >"), QString());
    // Stays empty here, since its entries depend on the stored break mode; FillBreakModes adds
    // them when an object is shown.
    cbBreakMode = new QComboBox(paMain);
    cbBreakMode->setObjectName(QStringLiteral("cbBreakMode"));
    cbRoundMode = new QComboBox(paMain);
    cbRoundMode->setObjectName(QStringLiteral("cbRoundMode"));
    // The index is stored as roundmode, 0 to 4. The combo is hidden and placed in no layout, yet
    // it still carries the value from ShowObject to ControlsToObject.
    cbRoundMode->addItems({QStringLiteral("< Aus >"), QStringLiteral("3 min"), QStringLiteral("5 min"),
                           QStringLiteral("10 min"), QStringLiteral("15 min")});
    cbRoundMode->hide();
    rules->addWidget(new QLabel(QStringLiteral("Überstundenregelung"), paMain), 0, 0);
    rules->addWidget(cbOvertimerule, 0, 1);
    rules->addWidget(new QLabel(QStringLiteral("Gesetzliche Pausenregelung"), paMain), 1, 0);
    rules->addWidget(cbBreaktimeRule, 1, 1);
    rules->addWidget(new QLabel(QStringLiteral("Pausenmodus"), paMain), 2, 0);
    rules->addWidget(cbBreakMode, 2, 1);
    main->addLayout(rules);

    paChecks = new QFrame(paMain);
    auto *checks = new QGridLayout(paChecks);
    checks->setContentsMargins(0, 0, 0, 0);
    chkbxFlextime = check(paChecks, QStringLiteral("Gleitzeit möglich"));
    chkbxFrametime = check(paChecks, QStringLiteral("Rahmenzeit verwenden"));
    chkbxCoretime = check(paChecks, QStringLiteral("Kernzeit verwenden"));
    chkbxShortwork = check(paChecks, QStringLiteral("Kurzarbeit berücksichtigen"));
    checks->addWidget(chkbxFlextime, 0, 0);
    checks->addWidget(chkbxFrametime, 0, 1);
    checks->addWidget(chkbxCoretime, 1, 0);
    checks->addWidget(chkbxShortwork, 1, 1);
    main->addWidget(paChecks);
    auto *more = new QHBoxLayout;
    chkbxHolidays = check(paMain, QStringLiteral("Feiertagsarbeit erlaubt"));
    chkbxVacation = check(paMain, QStringLiteral("Urlaubsarbeit erlaubt"));
    more->addWidget(chkbxHolidays);
    more->addWidget(chkbxVacation);
    main->addLayout(more);

    gbDaymodels = new QGroupBox(paMain);
    auto *days = new QVBoxLayout(gbDaymodels);
    lbDaymodels = new QLabel(QStringLiteral("<B>Tagesmodelle</B>"), gbDaymodels);
    days->addWidget(lbDaymodels);
    for (int d = 0; d < 7; ++d) {
        // Each day gets its own frame so that RefreshModifiedState can disable the whole row with
        // one call.
        paDay[d] = new QFrame(gbDaymodels);
        auto *row = new QHBoxLayout(paDay[d]);
        row->setContentsMargins(0, 0, 0, 0);
        auto *lb = new QLabel(kWeekdayNames[d], paDay[d]);
        lb->setFixedWidth(90);
        cbWorkmodelday[d] = sqlCombo(paDay[d], QStringLiteral("cbWorkmodelday%1_nr").arg(d + 1),
                                     kWTWeekDaymodelsSQL.toString(),
                                     QStringLiteral("daymodelname"), QStringLiteral("workmodelday_nr"),
                                     QStringLiteral("< kein Arbeitstag >"), WTNoneKey());
        btnNewDayModel[d] = new TqvKLButtonImagelist(paDay[d]);
        btnNewDayModel[d]->SetImageindex(0);
        btnNewDayModel[d]->setObjectName(QStringLiteral("btnNewDayModel%1").arg(d + 1));
        btnNewDayModel[d]->setToolTip(QStringLiteral("Neues Tagesmodell anlegen"));
        btnNewDayModel[d]->setFixedWidth(28);
        btnOpenDaymodel[d] = new TqvKLButtonImagelist(paDay[d]);
        btnOpenDaymodel[d]->SetImageindex(2);
        btnOpenDaymodel[d]->setObjectName(QStringLiteral("btnOpenDaymodel%1").arg(d + 1));
        btnOpenDaymodel[d]->setToolTip(QStringLiteral("Tagesmodell öffnen"));
        btnOpenDaymodel[d]->setFixedWidth(28);
        row->addWidget(lb);
        row->addWidget(cbWorkmodelday[d], 1);
        row->addWidget(btnNewDayModel[d]);
        row->addWidget(btnOpenDaymodel[d]);
        days->addWidget(paDay[d]);
        connect(cbWorkmodelday[d], &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
        // The weekday is captured by value: a reference to the loop variable would be dangling by
        // the time the button is clicked.
        connect(btnNewDayModel[d], &QPushButton::clicked, this, [this, d] { NewDayModelClick(d); });
        connect(btnOpenDaymodel[d], &QPushButton::clicked, this, [this, d] { OpenDaymodelClick(d); });
    }
    // A second set of seven boxes, shown in monthly mode, where the day rows above are disabled.
    paFixedWorkdays = new QFrame(gbDaymodels);
    auto *fixed = new QHBoxLayout(paFixedWorkdays);
    fixed->setContentsMargins(0, 0, 0, 0);
    for (int d = 0; d < 7; ++d) {
        chkbxIsfixedworkday[d] = check(paFixedWorkdays, kWeekdayNames[d]);
        chkbxIsfixedworkday[d]->setObjectName(QStringLiteral("chkbxIsfixedworkday%1").arg(d + 1));
        chkbxIsfixedworkday[d]->setToolTip(QStringLiteral("Muss für den Tag ein Urlaubstag genommen werden?"));
        fixed->addWidget(chkbxIsfixedworkday[d]);
        connect(chkbxIsfixedworkday[d], &QCheckBox::toggled, this, refresh);
    }
    days->addWidget(paFixedWorkdays);
    main->addWidget(gbDaymodels, 1);

    // edHoursWeek and edDaysPerWeek are left out on purpose of these connections: ControlsToObject
    // sets their texts itself, and a connected signal would start another refresh from within the
    // running one.
    for (QLineEdit *e : {edWeekmodelname, edShortcut})
        connect(e, &QLineEdit::textChanged, this, refresh);
    for (QCheckBox *c : {chkbxActive, chkbxFlextime, chkbxFrametime, chkbxCoretime, chkbxShortwork, chkbxHolidays,
                         chkbxVacation})
        connect(c, &QCheckBox::toggled, this, refresh);
    for (QComboBox *c : {cbHoursMode, cbBreakMode, cbRoundMode})
        connect(c, &QComboBox::currentIndexChanged, this, refresh);
    for (QDoubleSpinBox *e : {edHoursMonth, edVacationValue})
        connect(e, &QDoubleSpinBox::valueChanged, this, refresh);
    for (TqvKLSQLComboBox *c : {cbOvertimerule, cbBreaktimeRule})
        connect(c, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);

    // Opened after the controls exist and are connected: should opening change a selection, the
    // refresh it triggers reaches nearly every control of the form.
    cbOvertimerule->Open();
    cbBreaktimeRule->Open();
    for (TqvKLSQLComboBox *c : cbWorkmodelday)
        c->Open();
}

// The list is rebuilt because its entries depend on the mode passed in. Clearing it drops the
// current selection, so the index has to be set again afterwards, as ShowObject does.
void TfrmWorkmodelWeekEditWT::FillBreakModes(int storedbreakmode)
{
    cbBreakMode->clear();
    cbBreakMode->addItems(WTWeekBreakModeItems(storedbreakmode));
}

void TfrmWorkmodelWeekEditWT::ShowObject()
{
    if (!Object())
        return;
    // The earlier value is remembered because ShowObject may run while the form is already
    // displaying; the flag then stays set for the outer caller. NoEvents has no such memory and is
    // false after this method.
    const bool wasDisplaying = IsDisplayingData;
    NoEvents = true;
    IsDisplayingData = true;
    const TWTWorkmodelWeekData &f = objWorkmodelweek().fields;
    edWeekmodelname->setText(f.weekmodelname);
    edShortcut->setText(f.weekmodelshortcut);
    chkbxActive->setChecked(f.active);
    cbHoursMode->setCurrentIndex(qBound(0, f.hoursmode, 1));
    edHoursWeek->setText(WTHoursFieldText(f.hoursweek));
    edHoursMonth->setValue(f.hoursmonth);
    edVacationValue->setValue(f.vacationvalue);
    const TWTWeekDayKeys keys = WTWeekDayKeys(f);
    for (int d = 0; d < 7; ++d) {
        // The empty entry of a day combo has WTNoneKey() as its key, so keys pass through
        // DaymodelKeyOrNone here and again on the way back in ControlsToObject.
        cbWorkmodelday[d]->SetGUID_Nr(DaymodelKeyOrNone(keys[d]));
        chkbxIsfixedworkday[d]->setChecked(WTIsFixedWorkday(f, d));
    }
    // Unlike the day combos, the rule combos know their empty entry by an empty text, so an unset
    // key is turned into that form first.
    cbOvertimerule->SetGUID_Nr(IsGUIDSet(f.overtimerule_nr) ? f.overtimerule_nr : QString());
    cbBreaktimeRule->SetGUID_Nr(IsGUIDSet(f.breaktimerule_nr) ? f.breaktimerule_nr : QString());
    chkbxFlextime->setChecked(f.flextimeactive);
    chkbxCoretime->setChecked(f.coretimeactive);
    chkbxFrametime->setChecked(f.frametimeactive);
    chkbxShortwork->setChecked(f.shortworkactive);
    chkbxHolidays->setChecked(f.canworkonholidays);
    chkbxVacation->setChecked(f.canworkonvacation);
    cbRoundMode->setCurrentIndex(qBound(0, f.roundmode, 4));
    // The stored mode stays: fixed breaks are offered only to a model that has them.
    FillBreakModes(objWorkmodelweek().fields_unmodified.breakmode);
    // Must follow FillBreakModes, because the upper bound is taken from the number of entries just
    // added. With two entries a stored mode of 5 would show entry 1.
    cbBreakMode->setCurrentIndex(qBound(0, f.breakmode, cbBreakMode->count() - 1));
    IsDisplayingData = wasDisplaying;
    NoEvents = false;
}

// Adds up the selection shown in the combos, not the keys stored in the object, so the sum is
// current before the keys are copied. The day hours come from a cache, which the day-model click
// handlers reload.
TWTWeekHours TfrmWorkmodelWeekEditWT::CalcWeekHours() const
{
    TWTWeekDayKeys keys;
    for (int d = 0; d < 7; ++d)
        keys[d] = cbWorkmodelday[d]->GUID_Nr();
    // The kl:: prefix is needed: inside the class the plain name finds this method and hides the
    // free function.
    return kl::CalcWeekHours(keys, WTCachedDayHours());
}

bool TfrmWorkmodelWeekEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    // The sum is taken whatever the hours mode is, and the hidden or disabled controls are read
    // below as well. Switching between weekly and monthly and back therefore loses no input.
    const TWTWeekHours week = CalcWeekHours();
    edHoursWeek->setText(WTHoursFieldText(week.hoursweek));
    edDaysPerWeek->setText(QString::number(week.workingdays));
    TWTWorkmodelWeekData &f = objWorkmodelweek().fields;
    f.weekmodelname = edWeekmodelname->text();
    f.weekmodelshortcut = edShortcut->text();
    f.hoursmode = cbHoursMode->currentIndex();
    // an unchanged sum keeps the stored spelling of the value
    if (std::abs(f.hoursweek - week.hoursweek) >= 0.005)
        f.hoursweek = week.hoursweek;
    // A spin box can return a slightly rounded copy of the value it was given. Assigning it
    // regardless could mark an untouched model as changed, so differences below 0.0000005 are
    // ignored; a stored 160 replaced by 160.5 is taken over.
    if (std::abs(f.hoursmonth - edHoursMonth->value()) >= 5e-7)
        f.hoursmonth = edHoursMonth->value();
    if (std::abs(f.vacationvalue - edVacationValue->value()) >= 5e-7)
        f.vacationvalue = edVacationValue->value();
    f.active = chkbxActive->isChecked();
    TWTWeekDayKeys keys;
    for (int d = 0; d < 7; ++d) {
        keys[d] = DaymodelKeyOrNone(cbWorkmodelday[d]->GUID_Nr());
        // WTIsFixedWorkday hands out a reference to the day's field, so this assignment writes
        // into the object.
        WTIsFixedWorkday(f, d) = chkbxIsfixedworkday[d]->isChecked();
    }
    WTSetWeekDayKeys(f, keys);
    const QString overtime = cbOvertimerule->GUID_Nr();
    const QString breaktime = cbBreaktimeRule->GUID_Nr();
    // When both the combo and the field are unset, the field is left as it is, so a different
    // spelling of "no rule" does not count as a change. A chosen rule is copied, and a rule that
    // was removed becomes an empty text. The break rule below works the same way.
    if (IsGUIDSet(overtime) || IsGUIDSet(f.overtimerule_nr))
        f.overtimerule_nr = IsGUIDSet(overtime) ? overtime : QString();
    if (IsGUIDSet(breaktime) || IsGUIDSet(f.breaktimerule_nr))
        f.breaktimerule_nr = IsGUIDSet(breaktime) ? breaktime : QString();
    f.flextimeactive = chkbxFlextime->isChecked();
    f.coretimeactive = chkbxCoretime->isChecked();
    f.frametimeactive = chkbxFrametime->isChecked();
    f.shortworkactive = chkbxShortwork->isChecked();
    f.canworkonholidays = chkbxHolidays->isChecked();
    f.canworkonvacation = chkbxVacation->isChecked();
    f.roundmode = cbRoundMode->currentIndex();
    f.breakmode = cbBreakMode->currentIndex();
    // The comparison comes after the last field is copied, so the result covers the whole form.
    return objWorkmodelweek().HasChanged();
}

// Central update after an input, a load or a save. The order matters: the controls go into the
// object first, because the state is computed from the object's fields and not from the widgets.
void TfrmWorkmodelWeekEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the controls may still hold old values; the state is then
    // derived from the object as it stands.
    if (!IsDisplayingData)
        ControlsToObject();
    TWTObjectWorkmodelWeekDB &object = objWorkmodelweek();
    // The right is asked for at each refresh, so the form does not depend on an answer from the
    // time it was opened.
    const bool canEdit = WTHasRight(kWTModelRightEdit);
    m_state = RefreshWTWeekDialogState(object.fields, object.HasChanged(), canEdit);
    // Disabling the panel disables the controls inside it, whatever their own flags say; the
    // buttons below are set separately.
    paMain->setEnabled(!m_state.readOnly);
    paHoursWeek->setVisible(!m_state.monthly);
    paChecks->setVisible(!m_state.monthly);
    paHoursMonth->setVisible(m_state.monthly);
    paFixedWorkdays->setVisible(m_state.monthly);
    lbDaymodels->setText(m_state.dayPanelCaption);
    for (int d = 0; d < 7; ++d) {
        // In monthly mode the row is disabled, which also blocks its open button even if the next
        // line enables it, since a child of a disabled widget stays disabled.
        paDay[d]->setEnabled(!m_state.monthly);
        btnOpenDaymodel[d]->setEnabled(m_state.openDaymodelEnabled[size_t(d)]);
    }
    SetWTRequiredColour(edWeekmodelname, m_state.nameValid);
    SetWTRequiredColour(edShortcut, m_state.shortcutValid);
    SetWTRequiredColour(edHoursWeek, m_state.hoursweekValid);
    SetWTRequiredColour(edHoursMonth, m_state.hoursmonthValid);
    SetWTRequiredColour(edVacationValue, m_state.vacationValid);
    btnOk->setEnabled(m_state.saveEnabled);
    btnSave->setEnabled(m_state.saveEnabled);
    btnSaveAndNew->setEnabled(m_state.saveEnabled);
    btnCancel->setText(m_state.cancelCaption);
    setWindowTitle(SetModifiedMark(QStringLiteral("Wochenmodell"), m_state.modifiedMark));
}

bool TfrmWorkmodelWeekEditWT::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copies the controls once more before saving, so the stored fields match what the form shows
    // even if an earlier refresh was muted.
    ControlsToObject();
    const bool ok = SaveWTWorkmodelWeek(this, objWorkmodelweek());
    QApplication::restoreOverrideCursor();
    if (ok)
        FillBreakModes(objWorkmodelweek().fields.breakmode), ShowObject();
    // Runs after a failed save too, so buttons, colours and the modified mark follow the object's
    // state in both cases.
    RefreshModifiedState();
    return ok;
}

// Fills the object and the form's key but does not touch the controls; showing the new model is a
// separate step, as in NewObject.
void TfrmWorkmodelWeekEditWT::InitNewObject(const QString &key)
{
    workmodelweek_nr = key;
    WTInitNewWorkmodelWeek(objWorkmodelweek(), key);
}

void TfrmWorkmodelWeekEditWT::NewObject()
{
    objWorkmodelweek().Clear();
    InitNewObject(NewGuidString());
    // The snapshot is taken after the defaults are filled in, so the fresh model counts as
    // unmodified. Taken earlier, the defaults themselves would show up as a change.
    objWorkmodelweek().TakeSnapshot();
    ShowObject();
    RefreshModifiedState();
    edWeekmodelname->setFocus();
}

// Rereads the lists with the signals muted, because a selection that changes while a list is
// refilled would otherwise be written into the object. NoEvents is false on return, so a caller
// that needs it set has to set it again. No refresh happens here; both callers do it afterwards.
void TfrmWorkmodelWeekEditWT::RereadCombos()
{
    NoEvents = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (TqvKLSQLComboBox *c : cbWorkmodelday)
        c->Reread();
    cbOvertimerule->Reread();
    cbBreaktimeRule->Reread();
    QApplication::restoreOverrideCursor();
    NoEvents = false;
}

void TfrmWorkmodelWeekEditWT::NewDayModelClick(int weekday)
{
    QString key;
    // The key is used only after a true result, because the dialog function may fill it even when
    // the user cancels.
    if (!newDaymodel || !newDaymodel(this, key))
        return;
    // Three steps that build on each other: the caches supply the hours of the new day model, the
    // reread brings it into the lists, and only then can its key be selected. The refresh at the
    // end computes the new weekly sum.
    ReloadWTRuleCaches(true);
    RereadCombos();
    // Set again because RereadCombos has cleared it. Selecting the key is muted so that one
    // refresh follows instead of two.
    NoEvents = true;
    cbWorkmodelday[qBound(0, weekday, 6)]->SetGUID_Nr(key);
    NoEvents = false;
    RefreshModifiedState();
}

void TfrmWorkmodelWeekEditWT::OpenDaymodelClick(int weekday)
{
    // An empty day has nothing to open. The index is clamped to 0..6, the bounds of the combo
    // array.
    const QString key = cbWorkmodelday[qBound(0, weekday, 6)]->GUID_Nr();
    if (!IsGUIDSet(key) || !openDaymodel || !openDaymodel(this, key))
        return;
    // The selected key stays the same, but the day model's hours or name may have changed. Without
    // the reload the weekly sum would still use the old hours; the lists are reread for all seven
    // days because several days can share one model.
    ReloadWTRuleCaches(true);
    RereadCombos();
    RefreshModifiedState();
}

void TfrmWorkmodelWeekEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    // First refresh with the form on screen; it sets the window title itself, so the title below
    // has to come after it. A later refresh replaces that title again with "Wochenmodell" and the
    // modified mark.
    RefreshModifiedState();
    setWindowTitle(QStringLiteral("Arbeitszeitmodell bearbeiten"));
}

} // namespace kl
