// The split dialog.

#include "timestampsplitdialog.h"

#include "timestampeditdialog.h"

#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_desktopinteraction.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "rights.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// Changing the billing state of entries.
constexpr char16_t kRightChangeBillingState[] = u"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}";
// The warning tint of invalid inputs.
constexpr TColor kSplitWarningBase = 6604796;

const QString kSplitSection = QStringLiteral("frmTimestampSplit");

template <class W> W *splitNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit *readOnlyEdit(QWidget *parent, const char *name, int width)
{
    auto *edit = splitNamed(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(width);
    return edit;
}

void tintSplit(QWidget *control, bool valid)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, valid ? KLColorFromStored(clWindow)
                                           : KLColorFromStored(KLGetStyleColorDefault(false, kSplitWarningBase,
                                                                                      clWindow)));
    control->setPalette(palette);
    control->setProperty("klInvalid", !valid);
}

QString dayText(TDateTime value) { return value.toQDateTime().toString(QStringLiteral("dd.MM.yyyy")); }
QString timeText(TDateTime value) { return value.toQDateTime().toString(QStringLiteral("hh:mm")); }
QString minutesText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(std::abs(minutes % 60), 2, 10, QLatin1Char('0'));
}

QString stateText(int state)
{
    switch (state) {
    case 0: return QStringLiteral("Verrechnen");
    case 1: return QStringLiteral("Nicht verrechnen");
    default: return QStringLiteral("Bereits verrechnet");
    }
}

} // namespace

TfrmTimestampSplit::TfrmTimestampSplit(QWidget *owner, const TKLSplitEntry &entry)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmTimestampSplit")), m_entry(entry), atimes_nr(entry.times_nr)
{
    setWindowTitle(QStringLiteral("Zeitstempel splitten"));
    dialogheader->SetTitel(QStringLiteral("Zeitstempel splitten"));
    dialogheader->SetText({QStringLiteral("Bitte geben Sie die Parameter für die Zeitstempelteilung ein.")});
    btnCancel->setText(QStringLiteral("Abbruch"));
    CenterOnOwner = true;
    isActivetimestamp = entry.till.days() == 0;
    buildControls();
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &TfrmTimestampSplit::btnOkClick);
    TimerRefreshActiveTimestamp = new QTimer(this);
    TimerRefreshActiveTimestamp->setInterval(1000);
    connect(TimerRefreshActiveTimestamp, &QTimer::timeout, this, &TfrmTimestampSplit::timerTick);

    NoEvents = true;
    edDateFrom->setText(dayText(entry.from));
    edTimeFrom->setText(timeText(entry.from));
    edTimeTill->setText(isActivetimestamp ? QString() : timeText(entry.till));
    edMinutesPause->setText(minutesText(entry.pause));
    cbAccountState->setText(stateText(entry.state));
    edSplitTime->setTime(TDateTime(entry.from.days() - std::floor(entry.from.days())));
    readUserParams();
    chkbxAccount1->setChecked(entry.state == 0);
    chkbxAccount2->setChecked(entry.state == 0);
    NoEvents = false;
    RecalcSplit();
    setMinimumSize(480, 300);
}

void TfrmTimestampSplit::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    const auto row = [](QGridLayout *grid, int r, const QString &caption, const QList<QWidget *> &widgets) {
        grid->addWidget(new QLabel(caption), r, 0);
        for (int i = 0; i < widgets.size(); ++i)
            grid->addWidget(widgets[i], r, i + 1);
    };

    gbOriginal = splitNamed(new QGroupBox(QStringLiteral("Original"), paMain), "gbOriginal");
    auto *og = new QGridLayout(gbOriginal);
    edDateFrom = readOnlyEdit(gbOriginal, "edDateFrom", 90);
    edTimeFrom = readOnlyEdit(gbOriginal, "edTimeFrom", 50);
    edTimeTill = readOnlyEdit(gbOriginal, "edTimeTill", 50);
    edMinutesPause = readOnlyEdit(gbOriginal, "edMinutesPause", 50);
    edTotal = readOnlyEdit(gbOriginal, "edTotal", 50);
    cbAccountState = readOnlyEdit(gbOriginal, "cbAccountState", 120);
    row(og, 0, QStringLiteral("Von"), {edDateFrom, edTimeFrom});
    row(og, 1, QStringLiteral("Bis"), {new QWidget, edTimeTill});
    row(og, 2, QStringLiteral("Pause"), {new QWidget, edMinutesPause});
    row(og, 3, QStringLiteral("Arbeitszeit"), {new QWidget, edTotal});
    row(og, 4, QStringLiteral("Abrechnungsstatus"), {cbAccountState});
    og->setColumnStretch(3, 1);
    content->addWidget(gbOriginal);

    rgMode = splitNamed(new QGroupBox(QStringLiteral("Modus"), paMain), "rgMode");
    auto *ml = new QHBoxLayout(rgMode);
    rbModeTime = splitNamed(new QRadioButton(QStringLiteral("&Uhrzeit"), rgMode), "rbModeTime");
    rbModeDuration = splitNamed(new QRadioButton(QStringLiteral("&Dauer"), rgMode), "rbModeDuration");
    rbModePercentage = splitNamed(new QRadioButton(QStringLiteral("&Prozent"), rgMode), "rbModePercentage");
    for (QRadioButton *b : {rbModeTime, rbModeDuration, rbModePercentage})
        ml->addWidget(b);
    ml->addStretch();
    content->addWidget(rgMode);

    gbModeTime = splitNamed(new QGroupBox(QStringLiteral("Splitten um"), paMain), "gbModeTime");
    auto *tl = new QHBoxLayout(gbModeTime);
    edSplitTime = splitNamed(new TqvKLDateTimeEdit(gbModeTime), "edSplitTime");
    edSplitTime->setDataType(dtTime);
    edSplitTime->setFixedWidth(70);
    tl->addWidget(edSplitTime);
    tl->addWidget(new QLabel(QStringLiteral("Uhr")));
    tl->addStretch();
    content->addWidget(gbModeTime);

    gbModeDuration = splitNamed(new QGroupBox(QStringLiteral("Splitten nach"), paMain), "gbModeDuration");
    auto *dl = new QHBoxLayout(gbModeDuration);
    edSplitHours = splitNamed(new TqvKLEditDuration(gbModeDuration), "edSplitHours");
    edSplitHours->setDisplaymode(klddmTextualHours);
    edSplitHours->setMinimumWidth(110);
    rbDurationModeStart = splitNamed(new QRadioButton(QStringLiteral("ab &Beginn"), gbModeDuration),
                                     "rbDurationModeStart");
    rbDurationModeEnd = splitNamed(new QRadioButton(QStringLiteral("ab &Ende"), gbModeDuration), "rbDurationModeEnd");
    rbDurationModeStart->setChecked(true);
    dl->addWidget(edSplitHours);
    dl->addWidget(new QLabel(QStringLiteral("Stunden")));
    dl->addWidget(rbDurationModeStart);
    dl->addWidget(rbDurationModeEnd);
    dl->addStretch();
    content->addWidget(gbModeDuration);

    gbModePercentage = splitNamed(new QGroupBox(QStringLiteral("Splitten bei"), paMain), "gbModePercentage");
    auto *pl = new QHBoxLayout(gbModePercentage);
    edSplitPercentage = splitNamed(new QSpinBox(gbModePercentage), "edSplitPercentage");
    edSplitPercentage->setRange(1, 99);
    edSplitPercentage->setValue(50);
    tbPercentage = splitNamed(new QSlider(Qt::Horizontal, gbModePercentage), "tbPercentage");
    tbPercentage->setRange(1, 99);
    tbPercentage->setPageStep(10);
    tbPercentage->setTickInterval(10);
    tbPercentage->setTickPosition(QSlider::TicksBelow);
    tbPercentage->setValue(50);
    pl->addWidget(edSplitPercentage);
    pl->addWidget(new QLabel(QStringLiteral("%")));
    pl->addWidget(tbPercentage, 1);
    content->addWidget(gbModePercentage);

    gbSplitPause = splitNamed(new QGroupBox(QStringLiteral("Pausenverteilung"), paMain), "gbSplitPause");
    auto *sl = new QHBoxLayout(gbSplitPause);
    rbPauseFirst = splitNamed(new QRadioButton(QStringLiteral("Zum 1. Zeitstempel"), gbSplitPause), "rbPauseFirst");
    rbPauseSecond = splitNamed(new QRadioButton(QStringLiteral("Zum 2. Zeitstempel"), gbSplitPause),
                               "rbPauseSecond");
    rbPauseBoth = splitNamed(new QRadioButton(QStringLiteral("Anteilig"), gbSplitPause), "rbPauseBoth");
    for (QRadioButton *b : {rbPauseFirst, rbPauseSecond, rbPauseBoth})
        sl->addWidget(b);
    sl->addStretch();
    content->addWidget(gbSplitPause);

    gbResult = splitNamed(new QGroupBox(QStringLiteral("Ergebnis"), paMain), "gbResult");
    auto *rg = new QGridLayout(gbResult);
    const QStringList heads{QStringLiteral("Von"), QString(), QStringLiteral("Bis"), QStringLiteral("Pause"),
                            QStringLiteral("Arbeitszeit")};
    for (int i = 0; i < heads.size(); ++i)
        rg->addWidget(new QLabel(heads[i]), 0, i + 1);
    const auto partRow = [&](int r, QLineEdit *&date, QLineEdit *&from, QLineEdit *&till, QLineEdit *&pause,
                             QLineEdit *&total, QCheckBox *&account, const char *names[6]) {
        date = readOnlyEdit(gbResult, names[0], 90);
        from = readOnlyEdit(gbResult, names[1], 50);
        till = readOnlyEdit(gbResult, names[2], 50);
        pause = readOnlyEdit(gbResult, names[3], 50);
        total = readOnlyEdit(gbResult, names[4], 50);
        account = splitNamed(new QCheckBox(QStringLiteral("Verrechnen"), gbResult), names[5]);
        rg->addWidget(new QLabel(QStringLiteral("%1.").arg(r)), r, 0);
        rg->addWidget(date, r, 1);
        rg->addWidget(from, r, 2);
        rg->addWidget(till, r, 3);
        rg->addWidget(pause, r, 4);
        rg->addWidget(total, r, 5);
        rg->addWidget(account, r, 6);
    };
    const char *names1[6] = {"edDateFrom1", "edTimeFrom1", "edTimeTill1", "edMinutesPause1", "edTotal1",
                             "chkbxAccount1"};
    const char *names2[6] = {"edDateFrom2", "edTimeFrom2", "edTimeTill2", "edMinutesPause2", "edTotal2",
                             "chkbxAccount2"};
    partRow(1, edDateFrom1, edTimeFrom1, edTimeTill1, edMinutesPause1, edTotal1, chkbxAccount1, names1);
    partRow(2, edDateFrom2, edTimeFrom2, edTimeTill2, edMinutesPause2, edTotal2, chkbxAccount2, names2);
    content->addWidget(gbResult);
    content->addStretch();

    const auto recalc = [this] { RecalcSplit(); };
    for (QRadioButton *b : {rbModeTime, rbModeDuration, rbModePercentage, rbDurationModeStart, rbDurationModeEnd,
                            rbPauseFirst, rbPauseSecond, rbPauseBoth})
        connect(b, &QRadioButton::toggled, this, [this, recalc](bool on) {
            if (on)
                recalc();
        });
    edSplitTime->OnDatetimeChange = [recalc](TqvKLDateTimeEdit *) { recalc(); };
    connect(edSplitHours, &QComboBox::currentTextChanged, this, recalc);
    // The spin edit and the track bar mirror each other; NoEvents stops the echo.
    connect(edSplitPercentage, &QSpinBox::valueChanged, this, [this](int value) {
        if (NoEvents)
            return;
        NoEvents = true;
        tbPercentage->setValue(value);
        NoEvents = false;
        RecalcSplit();
    });
    connect(tbPercentage, &QSlider::valueChanged, this, [this](int value) {
        if (NoEvents)
            return;
        NoEvents = true;
        edSplitPercentage->setValue(value);
        NoEvents = false;
        RecalcSplit();
    });
}

void TfrmTimestampSplit::readUserParams()
{
    const int mode = KLReadUserParam(kSplitSection, QStringLiteral("rgmode"), 0).toInt();
    (mode == klsmDuration ? rbModeDuration : mode == klsmPercentage ? rbModePercentage : rbModeTime)->setChecked(true);
    edSplitHours->setMinutesTotal(KLReadUserParam(kSplitSection, QStringLiteral("edSplitHours.MinutesTotal"), 60).toInt());
    const int percentage = KLReadUserParam(kSplitSection, QStringLiteral("edSplitPercentage.Value"), 50).toInt();
    edSplitPercentage->setValue(percentage);
    tbPercentage->setValue(edSplitPercentage->value());
    const int pause = KLReadUserParam(kSplitSection, QStringLiteral("SplitPause"), int(klspShared)).toInt();
    (pause == klspFirst ? rbPauseFirst : pause == klspSecond ? rbPauseSecond : rbPauseBoth)->setChecked(true);
}

void TfrmTimestampSplit::writeUserParams()
{
    const TKLSplitInput in = Input();
    KLWriteUserParam(kSplitSection, QStringLiteral("rgmode"), in.mode);
    KLWriteUserParam(kSplitSection, QStringLiteral("edSplitHours.MinutesTotal"), in.durationMinutes);
    KLWriteUserParam(kSplitSection, QStringLiteral("edSplitPercentage.Value"), in.percentage);
    KLWriteUserParam(kSplitSection, QStringLiteral("SplitPause"), in.pauseMode);
}

TKLSplitInput TfrmTimestampSplit::Input() const
{
    TKLSplitInput in;
    in.from = m_entry.from;
    in.till = m_entry.till;
    in.pause = m_entry.pause;
    in.now = Now();
    in.mode = rbModeDuration->isChecked() ? klsmDuration : rbModePercentage->isChecked() ? klsmPercentage : klsmTime;
    const TDateTime t = edSplitTime->Time();
    // An empty edit, or a text that is no time of day, splits nowhere.
    const QString text = edSplitTime->text().trimmed();
    const bool isTime = QTime::fromString(text, QStringLiteral("H:mm")).isValid();
    in.splitMinuteOfDay = !isTime ? -1 : int(std::llround((t.days() - std::floor(t.days())) * 24 * 60)) % (24 * 60);
    in.durationMinutes = edSplitHours->MinutesTotal();
    in.durationFromEnd = rbDurationModeEnd->isChecked();
    in.percentage = edSplitPercentage->value();
    in.pauseMode = rbPauseFirst->isChecked() ? klspFirst : rbPauseSecond->isChecked() ? klspSecond : klspShared;
    return in;
}

void TfrmTimestampSplit::RecalcSplit()
{
    if (NoEvents)
        return;
    m_result = kl::RecalcSplit(Input());
    edTotal->setText(minutesText(m_result.storedMinutes));
    const struct {
        const TKLSplitPart &part;
        QLineEdit *date, *from, *till, *pause, *total;
    } rows[] = {{m_result.part1, edDateFrom1, edTimeFrom1, edTimeTill1, edMinutesPause1, edTotal1},
                {m_result.part2, edDateFrom2, edTimeFrom2, edTimeTill2, edMinutesPause2, edTotal2}};
    for (const auto &r : rows) {
        r.date->setText(dayText(r.part.from));
        r.from->setText(timeText(r.part.from));
        r.till->setText(timeText(r.part.till));
        r.pause->setText(minutesText(r.part.pause));
        r.total->setText(minutesText(r.part.minutes));
    }
    if (isActivetimestamp)
        edTimeTill2->setText(QString());
    Displaystatus();
}

void TfrmTimestampSplit::Displaystatus()
{
    if (!rgMode)
        return;
    const QString nowHint = isActivetimestamp ? timeText(Now()) : QString();
    edTimeTill->setPlaceholderText(nowHint);
    edTimeTill2->setPlaceholderText(nowHint);
    const TKLSplitInput in = Input();
    gbModeTime->setVisible(in.mode == klsmTime);
    gbModeDuration->setVisible(in.mode == klsmDuration);
    gbModePercentage->setVisible(in.mode == klsmPercentage);
    const bool boxes =
        KLSplitShowsBillingBoxes(m_entry.state, KLHasRight(QString::fromUtf16(kRightChangeBillingState)));
    chkbxAccount1->setVisible(boxes);
    chkbxAccount2->setVisible(boxes);
    tintSplit(edSplitHours, m_result.durationValid);
    tintSplit(edSplitTime, m_result.timeValid);
    tintSplit(edSplitPercentage, m_result.percentageValid);
    for (QLineEdit *e : {edTimeFrom1, edTimeTill1})
        tintSplit(e, m_result.part1TimesValid);
    for (QLineEdit *e : {edTimeFrom2, edTimeTill2})
        tintSplit(e, m_result.part2TimesValid || isActivetimestamp);
    tintSplit(edTotal1, m_result.part1MinutesValid);
    tintSplit(edTotal2, m_result.part2MinutesValid);
    gbSplitPause->setVisible(m_entry.pause > 0);
    btnOk->setEnabled(m_result.okEnabled);
    fitHeight();
}

void TfrmTimestampSplit::fitHeight()
{
    // Only the group of the mode shows: the height follows what is visible.
    if (QLayout *l = layout())
        l->activate();
    resize(std::max(width(), 560), sizeHint().height());
}

void TfrmTimestampSplit::btnOkClick()
{
    if (!m_result.okEnabled)
        return;
    TKLSplitBilling billing;
    if (chkbxAccount1->isVisible() || KLSplitShowsBillingBoxes(m_entry.state, KLHasRight(QString::fromUtf16(
                                                                                   kRightChangeBillingState)))) {
        billing.part1 = chkbxAccount1->isChecked() ? 0 : 1;
        billing.part2 = chkbxAccount2->isChecked() ? 0 : 1;
    }
    QString newKey;
    m_lastError = KLWriteTimestampSplit(atimes_nr, Input(), billing, newKey);
    if (!m_lastError.isEmpty()) {
        ShowMessageOwner(this, m_lastError, windowTitle(), TMsgDlgType::mtError);
        return;
    }
    anew_times_nr = newKey;
    accept();
}

void TfrmTimestampSplit::timerTick()
{
    TimerRefreshActiveTimestamp->stop();
    if (edTimeTill->placeholderText() != timeText(Now()))
        RecalcSplit();
    TimerRefreshActiveTimestamp->start();
}

void TfrmTimestampSplit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    Displaystatus();
    if (isActivetimestamp)
        TimerRefreshActiveTimestamp->start();
    QWidget *focus = rbModeDuration->isChecked()     ? static_cast<QWidget *>(edSplitHours)
                     : rbModePercentage->isChecked() ? static_cast<QWidget *>(edSplitPercentage)
                                                     : static_cast<QWidget *>(edSplitTime);
    focus->setFocus();
}

void TfrmTimestampSplit::done(int result)
{
    TimerRefreshActiveTimestamp->stop();
    writeUserParams();
    TfrmKLBaseDialog::done(result);
}

bool ShowTimestampSplit(QWidget *owner, const QString &timesNr, QString &newTimesNr)
{
    newTimesNr.clear();
    TKLSplitEntry entry;
    if (!KLReadSplitEntry(timesNr, entry) || entry.canceled)
        return false;
    const TKLSplitRefusal refusal = KLSplitRefusalForCurrentUser(entry);
    if (refusal.refused()) {
        ShowMessageOwner(owner, refusal.text, refusal.caption, TMsgDlgType::mtInformation, refusal.icon);
        return false;
    }
    TfrmTimestampSplit form(owner, entry);
    if (form.exec() != QDialog::Accepted)
        return false;
    newTimesNr = form.NewTimesNr();
    return !newTimesNr.isEmpty();
}

void KLRegisterTimeEntryDialogs()
{
    KLSplitTimeEntryDialogHook().set(&ShowTimestampSplit);
    // The running entry's comment at project start (still running) or stop.
    KLEditTimeEntryDialogHook().set([](QWidget *owner, const QString &timesNr, const QString &presetText) {
        TKLSplitEntry entry;
        const bool running = KLReadSplitEntry(timesNr, entry) && entry.till.days() == 0;
        return ShowTimestampEdit(owner, timesNr, presetText, false, running ? acpStart : acpStop);
    });
}

} // namespace kl
