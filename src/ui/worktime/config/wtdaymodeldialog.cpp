/*
 * Runs the dialog that shows, edits or creates one day model with its target hours, breaks, core
 * time and frame time. The two openers check the rights, then load a model or prepare one under a
 * fresh key before the dialog runs. ShowObject fills the controls with events muted; later input
 * runs RefreshModifiedState, which copies the controls into the object and derives colours,
 * buttons and caption from it. SaveObject repeats that copy before storing. Values whose display
 * is unchanged keep their stored precision, so rounding in a field does not count as an edit.
 */
#include "wtdaymodeldialog.h"

#include "wtconfigwidgets.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_imagelistbuttons.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "timetexts.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"
#include "wtrights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// Whether the dialog was opened for a new model (shared by the two openers).
bool gWorkmodelDayNew = false;

bool hasEditRight()
{
    return WTHasRight(kWTModelRightEdit);
}

TqvKLEditDuration *durationEdit(QWidget *parent, const char *name, TqvKLEditDurationDisplaymode mode,
                                const QString &hint)
{
    auto *edit = new TqvKLEditDuration(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplaymode(mode);
    edit->setToolTip(hint);
    edit->setFixedWidth(84);
    return edit;
}

// Whole minutes of stored hours, cut as the model shows them.
int minutesOf(double hours)
{
    // The small addend catches products that land just below a whole minute: 28.9999999999 gives
    // 29, not 28. Real fractions are still cut, so 0.51 hours (30.6 minutes) gives 30.
    return int(hours * 60.0 + 1e-9);
}

// The hours of a duration edit: the stored value while the edit still shows
// what it was given, else its minutes.
double hoursOf(const TqvKLEditDuration *edit, int shownminutes, const QString &showntext, double stored)
{
    // Both tests are needed because the stored value is overwritten on each refresh. A stored 0.51
    // shown as 30 minutes stays 0.51 while untouched. Once 45 is typed, stored is 0.75; going back
    // to the first text then fails the minutes test (45 against 30) and gives 0.5 instead of
    // keeping 0.75.
    if (edit->currentText() == showntext && minutesOf(stored) == shownminutes)
        return stored;
    return edit->MinutesTotal() / 60.0;
}

} // namespace

// The view right is enough to open the dialog; whether the inputs can be used is decided later,
// when RefreshModifiedState passes on the edit right. An empty or malformed key and a failed load
// give false without showing anything.
bool ShowWorkmodelDayEdit(QWidget *owner, const QString &key)
{
    if (!KLHasAnyRight({QString::fromUtf16(kWTModelRightView), QString::fromUtf16(kWTModelRightEdit)}))
        return false;
    if (key.trimmed().isEmpty() || !KLIsGuidKeyText(key))
        return false;
    TfrmWorkmodelDayEditWT form(KLDialogOwner(owner));
    // The flag outlives a dialog, so it is reset here; otherwise showEvent would treat this model
    // as new after an earlier ShowWorkmodelDayNew.
    gWorkmodelDayNew = false;
    form.workmodelday_nr = key;
    if (!form.LoadObject(key))
        return false;
    return form.exec() != QDialog::Rejected;
}

// Without the create right the key stays as it was. After that check it is replaced before the
// dialog runs, so it also changes when the user cancels; callers have to go by the return value.
bool ShowWorkmodelDayNew(QWidget *owner, QString &key)
{
    if (!WTHasRight(kWTModelRightCreate))
        return false;
    TfrmWorkmodelDayEditWT form(KLDialogOwner(owner));
    key = NewGuidString();
    gWorkmodelDayNew = true;
    form.InitNewObject(key);
    return form.exec() != QDialog::Rejected;
}

TfrmWorkmodelDayEditWT::TfrmWorkmodelDayEditWT(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmWorkmodelDayEditWT"))
{
    setWindowTitle(QStringLiteral("Tagesmodell"));
    SetHelpTopic(QStringLiteral("workmodelday_edit.htm"));
    dialogheader->SetTitel(QStringLiteral("Tagesmodell bearbeiten"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // Passed on as a unique_ptr, so the base class owns the model object from here on and Object()
    // returns it.
    SetObject(std::make_unique<TWTObjectWorkmodelDayDB>(KLDBMainConnection()));
    BuildControls();
    resize(520, 360);
    setMinimumSize(480, 320);
}

// The cast is unchecked and relies on the constructor having set exactly this type. It also
// dereferences the pointer, which is why the methods that may run without an object test Object()
// first.
TWTObjectWorkmodelDayDB &TfrmWorkmodelDayEditWT::objWorkmodelday() const
{
    return *static_cast<TWTObjectWorkmodelDayDB *>(Object());
}

void TfrmWorkmodelDayEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(10, 10, 10, 6);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *lb = new QLabel(text, paMain);
        lb->setBuddy(buddy);
        return lb;
    };

    // name, shortcut, active
    edDaymodelname = new QLineEdit(paMain);
    edDaymodelname->setObjectName(QStringLiteral("edDaymodelname"));
    edDaymodelname->setMaxLength(80);
    edShortcut = new QLineEdit(paMain);
    edShortcut->setObjectName(QStringLiteral("edShortcut"));
    edShortcut->setMaxLength(10);
    edShortcut->setFixedWidth(80);
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"), paMain);
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    auto *top = new QHBoxLayout;
    top->addWidget(edDaymodelname, 1);
    top->addSpacing(8);
    top->addWidget(label(QStringLiteral("Kürzel"), edShortcut));
    top->addWidget(edShortcut);
    top->addWidget(chkbxActive);
    grid->addWidget(label(QStringLiteral("Name"), edDaymodelname), 0, 0);
    grid->addLayout(top, 0, 1, 1, 4);

    cbDayMode = new QComboBox(paMain);
    cbDayMode->setObjectName(QStringLiteral("cbDayMode"));
    // The position in the list is the stored daymode, 0 for the fixed and 1 for the flexible day.
    // Reordering the items would change the meaning of stored models.
    cbDayMode->addItems({QStringLiteral("Fester Arbeitstag"), QStringLiteral("Flexibler Arbeitstag")});
    grid->addWidget(label(QStringLiteral("Tagesart"), cbDayMode), 1, 0);
    grid->addWidget(cbDayMode, 1, 1, 1, 2);

    edHoursDay = new TWTHoursSpinBox(paMain);
    edHoursDay->setObjectName(QStringLiteral("edHoursDay"));
    edHoursDay->setRange(0, 24);
    edHoursDay->setAlignment(Qt::AlignRight);
    edHoursDay->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Input outside 0 to 24 moves to the nearest limit when editing ends; Qt's default would bring
    // back the previous value.
    edHoursDay->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    edHoursDay->setFixedWidth(84);
    grid->addWidget(label(QStringLiteral("Sollzeit"), edHoursDay), 2, 0);
    grid->addWidget(edHoursDay, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stunden"), paMain), 2, 2);

    // Entered in minutes although the model stores hours: 30 here becomes 0.5 in flexibreakhours.
    edFlexibreakhours = durationEdit(paMain, "edFlexibreakhours", klddmTextualMinutes,
                                     QStringLiteral("Maximale Pausendauer die an einem Tag genommen werden soll."));
    grid->addWidget(label(QStringLiteral("Flexipause"), edFlexibreakhours), 3, 0);
    grid->addWidget(edFlexibreakhours, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minuten"), paMain), 3, 2);

    edShortworkHours = durationEdit(paMain, "edShortworkHours", klddmTextualHours,
                                    QStringLiteral("Anzahl Stunden zur Kurzarbeit"));
    grid->addWidget(label(QStringLiteral("Kurzarbeit"), edShortworkHours), 4, 0);
    grid->addWidget(edShortworkHours, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stunden"), paMain), 4, 2);
    grid->setColumnStretch(4, 1);
    main->addLayout(grid);

    // "Zeitraum": core and frame time
    auto *period = new QFrame(paMain);
    period->setObjectName(QStringLiteral("paPeriod"));
    auto *pg = new QGridLayout(period);
    pg->setContentsMargins(0, 8, 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("<B>Zeitraum</B>"), period), 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("von"), period), 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("bis"), period), 0, 2);
    edCoreTimeFrom = MakeWTTimeEdit(period, QStringLiteral("edCoreTimeFrom"));
    edCoreTimeTill = MakeWTTimeEdit(period, QStringLiteral("edCoreTimeTill"));
    edFrameTimeFrom = MakeWTTimeEdit(period, QStringLiteral("edFrameTimeFrom"));
    edFrameTimeTill = MakeWTTimeEdit(period, QStringLiteral("edFrameTimeTill"));
    // Blank text means "no time given" to the frame-time checks, so midnight must not be displayed
    // as blank.
    for (TqvKLDateTimeEdit *e : {edCoreTimeFrom, edCoreTimeTill, edFrameTimeFrom, edFrameTimeTill})
        e->setShowZeroAsEmptyString(false);
    pg->addWidget(new QLabel(QStringLiteral("Kernzeit"), period), 1, 0);
    pg->addWidget(edCoreTimeFrom, 1, 1);
    pg->addWidget(edCoreTimeTill, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Rahmenzeit"), period), 2, 0);
    pg->addWidget(edFrameTimeFrom, 2, 1);
    pg->addWidget(edFrameTimeTill, 2, 2);
    auto *calc = new TqvKLButtonImagelist(period);
    calc->setObjectName(QStringLiteral("btnCalcTargetHours"));
    calc->SetImageindex(186);
    calc->setToolTip(QStringLiteral("Sollzeit berechnen"));
    calc->setFixedSize(24, 24);
    // Keeps Qt from making this the dialog's default button while it has the focus, where Enter
    // would recalculate the target hours.
    calc->setAutoDefault(false);
    btnCalcTargetHours = calc;
    pg->addWidget(calc, 2, 3);
    pg->setColumnStretch(4, 1);
    main->addWidget(period);

    // The fixed breaks are kept as read and not shown.
    paFixedBreaks = new QFrame(paMain);
    paFixedBreaks->setObjectName(QStringLiteral("paFixedBreaks"));
    paFixedBreaks->setEnabled(false);
    paFixedBreaks->hide();
    main->addStretch();

    // ShowObject sets the controls one after another. Without this guard the first change would
    // copy half-filled controls back into the object being shown.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };
    connect(edDaymodelname, &QLineEdit::textChanged, this, refresh);
    connect(edShortcut, &QLineEdit::textChanged, this, refresh);
    connect(chkbxActive, &QCheckBox::toggled, this, refresh);
    connect(cbDayMode, &QComboBox::currentIndexChanged, this, refresh);
    connect(edHoursDay, &QDoubleSpinBox::valueChanged, this, refresh);
    // One input can raise both signals. The second refresh is harmless, since it copies the same
    // control values again.
    for (TqvKLEditDuration *e : {edFlexibreakhours, edShortworkHours}) {
        connect(e, &QComboBox::editTextChanged, this, refresh);
        connect(e, &QComboBox::currentTextChanged, this, refresh);
    }
    // The extra refresh on editingFinished picks up a value that the field settles only when it is
    // left.
    for (TqvKLDateTimeEdit *e : {edCoreTimeFrom, edCoreTimeTill, edFrameTimeFrom, edFrameTimeTill}) {
        connect(e, &QLineEdit::textChanged, this, refresh);
        connect(e, &QLineEdit::editingFinished, this, refresh);
    }
    connect(calc, &QPushButton::clicked, this, [this] { btnCalcTargetHoursClick(); });
}

void TfrmWorkmodelDayEditWT::ShowObject()
{
    if (!Object())
        return;
    // The previous flag values are restored at the end instead of false, so a call from an already
    // muted section does not unmute it.
    const bool wasNoEvents = NoEvents;
    const bool wasDisplaying = IsDisplayingData;
    NoEvents = true;
    IsDisplayingData = true;
    const TWTWorkmodelDayData &f = objWorkmodelday().fields;
    edDaymodelname->setText(f.daymodelname);
    edShortcut->setText(f.daymodelshortcut);
    chkbxActive->setChecked(f.active);
    // The combo box has only items 0 and 1. A stored mode outside that range shows as the fixed
    // day, and the next ControlsToObject then puts 0 into the object.
    cbDayMode->setCurrentIndex(f.daymode < 0 || f.daymode > 1 ? 0 : f.daymode);
    edHoursDay->setValue(f.hoursday);
    edFlexibreakhours->setMinutesTotal(minutesOf(f.flexibreakhours));
    // Remembers the minutes and the text exactly as the edit formatted them, so it has to follow
    // setMinutesTotal. hoursOf compares with this pair to recognise an untouched field.
    m_flexibreak = {minutesOf(f.flexibreakhours), edFlexibreakhours->currentText()};
    edShortworkHours->setMinutesTotal(minutesOf(f.shortworkhoursday));
    m_shortwork = {minutesOf(f.shortworkhoursday), edShortworkHours->currentText()};
    // midnight shows as "00:00" (the edit leaves its text alone for a 0)
    const auto showTime = [](TqvKLDateTimeEdit *e, TDateTime stored) {
        e->setTime(TimeOf(stored));
        if (TimeOf(stored) == 0)
            e->setText(QStringLiteral("00:00"));
    };
    showTime(edCoreTimeFrom, f.coretime_from);
    showTime(edCoreTimeTill, f.coretime_till);
    showTime(edFrameTimeFrom, f.frametime_from);
    showTime(edFrameTimeTill, f.frametime_till);
    IsDisplayingData = wasDisplaying;
    NoEvents = wasNoEvents;
}

// The result says whether the object differs from its stored state, not whether copying worked;
// without an object it is false.
bool TfrmWorkmodelDayEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTObjectWorkmodelDayDB &object = objWorkmodelday();
    TWTWorkmodelDayData &f = object.fields;
    f.daymodelname = edDaymodelname->text();
    f.daymodelshortcut = edShortcut->text();
    f.active = chkbxActive->isChecked();
    f.daymode = cbDayMode->currentIndex() < 0 ? 0 : cbDayMode->currentIndex();
    // A value the field shows unchanged keeps the stored hours (the field rounds to 6 decimals).
    if (std::abs(edHoursDay->value() - f.hoursday) > 5e-7)
        f.hoursday = edHoursDay->value();
    f.flexibreakhours = hoursOf(edFlexibreakhours, m_flexibreak.minutes, m_flexibreak.text, f.flexibreakhours);
    f.shortworkhoursday = hoursOf(edShortworkHours, m_shortwork.minutes, m_shortwork.text, f.shortworkhoursday);
    // Compares whole minutes, the precision of the field. A stored 08:00:10 shown as 08:00 is kept
    // with its seconds, while an entry of 08:15 replaces it with the bare time.
    const auto timeOf = [](const TqvKLDateTimeEdit *e, TDateTime stored) {
        const TDateTime t = TimeOf(e->Time());
        return KLTimeToMinutes(t) == KLTimeToMinutes(TimeOf(stored)) ? stored : t;
    };
    f.coretime_from = timeOf(edCoreTimeFrom, f.coretime_from);
    f.coretime_till = timeOf(edCoreTimeTill, f.coretime_till);
    f.frametime_from = timeOf(edFrameTimeFrom, f.frametime_from);
    f.frametime_till = timeOf(edFrameTimeTill, f.frametime_till);
    return object.HasChanged();
}

void TfrmWorkmodelDayEditWT::btnCalcTargetHoursClick()
{
    const auto hours = WTTargetHoursFromFrame(!edFrameTimeFrom->text().trimmed().isEmpty(), edFrameTimeFrom->Time(),
                                              !edFrameTimeTill->text().trimmed().isEmpty(), edFrameTimeTill->Time());
    // No result means the target hours cannot be derived from the frame times, and the value
    // already entered stays.
    if (!hours)
        return;
    edHoursDay->setValue(*hours);
    // Called explicitly because setValue emits valueChanged only if the number really changes.
    RefreshModifiedState();
}

void TfrmWorkmodelDayEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the object leads and the controls follow, so nothing is copied
    // back.
    if (!IsDisplayingData)
        ControlsToObject();
    TWTObjectWorkmodelDayDB &object = objWorkmodelday();
    const TWTWorkmodelDayData &f = object.fields;
    // Name, shortcut and hours are judged from the object, which the copy above has just updated.
    // The frame times are judged by their text, because a time of 0 is midnight and cannot stand
    // for an empty field.
    m_state = RefreshWTDayDialogState(f.daymodelname, f.daymodelshortcut, f.hoursday,
                                      !edFrameTimeFrom->text().trimmed().isEmpty(),
                                      !edFrameTimeTill->text().trimmed().isEmpty(), object.HasChanged(),
                                      hasEditRight());
    // Qt disables the children along with paMain, so the calculate button stays unusable without
    // enabled inputs, whatever calcEnabled says.
    paMain->setEnabled(m_state.inputsEnabled);
    SetWTRequiredColour(edDaymodelname, m_state.nameValid);
    SetWTRequiredColour(edShortcut, m_state.shortcutValid);
    SetWTRequiredColour(edHoursDay, m_state.hoursValid);
    btnCalcTargetHours->setEnabled(m_state.calcEnabled);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
    setWindowTitle(SetModifiedMark(QStringLiteral("Tagesmodell"), m_state.modifiedMark));
}

bool TfrmWorkmodelDayEditWT::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copies once more before storing, so the saved object matches the controls even if the last
    // input caused no refresh.
    ControlsToObject();
    const bool ok = SaveWTDayModel(this, objWorkmodelday());
    QApplication::restoreOverrideCursor();
    // The dialog's key follows the object only after a successful save; after a failure it keeps
    // its previous value.
    if (ok)
        workmodelday_nr = objWorkmodelday().fields.workmodelday_nr;
    // Needed after both outcomes, because the save buttons and the modified mark depend on what
    // HasChanged now reports.
    RefreshModifiedState();
    return ok;
}

// Sets just the key and the active flag, and only in the object. The key exists before the first
// save and is held in the object and in workmodelday_nr, which have to agree.
void TfrmWorkmodelDayEditWT::InitNewObject(const QString &key)
{
    TWTWorkmodelDayData &f = objWorkmodelday().fields;
    f.workmodelday_nr = key;
    f.active = true;
    workmodelday_nr = key;
}

void TfrmWorkmodelDayEditWT::NewObject()
{
    gWorkmodelDayNew = true;
    // Clearing has to come before InitNewObject, which would otherwise lose the new key and the
    // active flag. ShowObject follows last, since neither step touches the controls.
    objWorkmodelday().Clear();
    InitNewObject(NewGuidString());
    ShowObject();
    edDaymodelname->setFocus();
}

void TfrmWorkmodelDayEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    // Has to precede the caption set below, because the refresh writes its own window title.
    RefreshModifiedState();
    // the header is hidden: its title stands in the caption until the first change
    setWindowTitle(QStringLiteral("Tagesmodell bearbeiten"));
    // A new model starts in the name field; for an existing one the focus is left where it is.
    if (gWorkmodelDayNew)
        edDaymodelname->setFocus();
}

} // namespace kl
