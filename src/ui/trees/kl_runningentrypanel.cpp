/*
 * Builds a panel on the signed-in user's running time entry and keeps its labels and buttons in
 * step with the status record behind ActiveUserStatus(). ReadData fills the project list and calls
 * Refresh, which rereads the record, turns it into texts and enables the buttons to match. A click
 * runs one time-stamp operation and then Refresh whether or not it succeeded, so the panel shows
 * the record and not an assumed result. The constructor reads no data, so ReadData has to run
 * before a project can be started.
 */
#include "kl_runningentrypanel.h"

#include "runningentry.h"
#include "runningentrydisplay.h"
#include "userstatus.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// The parent owns the label. The object name makes it reachable through findChild, and its text
// can be marked with the mouse for copying.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TKLRunningEntryPanel::TKLRunningEntryPanel(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laufende Zeitmessung"));
    auto *layout = new QVBoxLayout(this);

    auto *choice = new QHBoxLayout;
    cbProject = new QComboBox(this);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    cbProject->setMinimumWidth(220);
    auto *projectLabel = new QLabel(QStringLiteral("&Projekt:"), this);
    projectLabel->setBuddy(cbProject);
    choice->addWidget(projectLabel);
    choice->addWidget(cbProject, 1);
    layout->addLayout(choice);

    auto *buttons = new QHBoxLayout;
    btnStart = button(this, QStringLiteral("Start"), "btnStart");
    btnPause = button(this, QStringLiteral("Pause"), "btnPause");
    btnStop = button(this, QStringLiteral("Stop"), "btnStop");
    for (QPushButton *b : {btnStart, btnPause, btnStop})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    auto *form = new QFormLayout;
    lbProject = valueLabel(this, "lbProject");
    lbTask = valueLabel(this, "lbTask");
    lbSince = valueLabel(this, "lbSince");
    lbRunning = valueLabel(this, "lbRunning");
    lbPause = valueLabel(this, "lbPause");
    lbPausedSince = valueLabel(this, "lbPausedSince");
    lbToday = valueLabel(this, "lbToday");
    lbWeek = valueLabel(this, "lbWeek");
    lbMonth = valueLabel(this, "lbMonth");
    lbLatest = valueLabel(this, "lbLatest");
    lbLatest->setWordWrap(true);
    form->addRow(QStringLiteral("Laufendes Projekt:"), lbProject);
    form->addRow(QStringLiteral("Aufgabe:"), lbTask);
    form->addRow(QStringLiteral("Gestartet:"), lbSince);
    form->addRow(QStringLiteral("Laufzeit:"), lbRunning);
    form->addRow(QStringLiteral("Pausen:"), lbPause);
    form->addRow(QStringLiteral("Pausiert:"), lbPausedSince);
    form->addRow(QStringLiteral("Heute:"), lbToday);
    form->addRow(QStringLiteral("Woche:"), lbWeek);
    form->addRow(QStringLiteral("Monat:"), lbMonth);
    form->addRow(QStringLiteral("Letzter Eintrag:"), lbLatest);
    layout->addLayout(form);
    layout->addStretch(1);

    // The lambdas drop the bool results, which serve callers that run the actions directly.
    connect(btnStart, &QPushButton::clicked, this, [this] { StartClick(); });
    connect(btnPause, &QPushButton::clicked, this, [this] { PauseClick(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { StopClick(); });
}

void TKLRunningEntryPanel::ReadData()
{
    // Without the clear a second ReadData would list the projects twice.
    cbProject->clear();
    for (const TKLStartableProject &project : KLReadStartableProjects())
        cbProject->addItem(project.projectname, project.project_nr);
    // Has to stand between filling and selecting: Refresh enables Start by the number of items,
    // and it rereads the record that supplies activeproject_nr below.
    Refresh();
    // The running project is the one offered first.
    const int running = cbProject->findData(ActiveUserStatus().activeproject_nr);
    // findData gives -1 when the running project is not in the list; the combo box then stays on
    // its first item.
    if (running >= 0)
        cbProject->setCurrentIndex(running);
}

void TKLRunningEntryPanel::Refresh()
{
    // A reference, not a copy: the read below updates the shared record that ReadData looks at
    // afterwards.
    TKLUserStatusData &status = ActiveUserStatus();
    ReadActiveUserStatus(status, QString(), true, true);
    const TKLRunningEntryTexts texts = KLRunningEntryTexts(status);
    lbProject->setText(texts.project);
    lbTask->setText(texts.task);
    lbSince->setText(texts.since);
    lbRunning->setText(texts.running);
    lbPause->setText(texts.pause);
    lbPausedSince->setText(texts.pausedSince);
    lbToday->setText(texts.today);
    lbWeek->setText(texts.week);
    lbMonth->setText(texts.month);
    lbLatest->setText(KLLatestTimeEntryText(QString()));

    // A paused entry still counts as running, so Pause and Stop stay enabled for it. With an entry
    // number and a text in pausedSince the button reads "Weiter"; with the number alone it reads
    // "Pause". Start depends on the list only and stays enabled while an entry runs.
    const bool running = !status.activetimes_nr.isEmpty();
    btnStart->setEnabled(cbProject->count() > 0);
    btnPause->setEnabled(running);
    btnStop->setEnabled(running);
    btnPause->setText(running && !texts.pausedSince.isEmpty() ? QStringLiteral("Weiter") : QStringLiteral("Pause"));
}

bool TKLRunningEntryPanel::StartClick()
{
    const QString projectNr = cbProject->currentData().toString();
    // With an empty list currentData() is invalid and gives an empty string; the && then skips the
    // start and the result is false.
    const bool started = !projectNr.isEmpty()
                         && StartTimestampSimple(this, projectNr, QString(), QString(), false, QString(), 0);
    Refresh();
    return started;
}

bool TKLRunningEntryPanel::PauseClick()
{
    // The same call serves both captions of the button, "Pause" and "Weiter".
    const bool done = PauseActiveTimestamp(this, false, QString(), false, 0, false);
    Refresh();
    return done;
}

bool TKLRunningEntryPanel::StopClick()
{
    const bool done = StopTimestampNow(this, QString(), false, false, QString(), false);
    Refresh();
    return done;
}

} // namespace kl
