// The automatic progress question of a project.

#include "kl_checkprojectprogress.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "objectnames.h"
#include "rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kl {

namespace {
// Holds the right to edit the configuration.
const QString kRightEditConfiguration = QStringLiteral("{F7B986BC-D895-4AE2-8263-BE474081947A}");

// The parent owns the returned label. The font is taken as a copy, changed and set back, because a
// widget's font cannot be edited in place.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

// Builds every control with neutral contents and leaves the project's data to ReadData, which has
// to succeed before the window is shown. The signals are connected last, so the setValue(100)
// further up does not yet reach UpdateProgressColor.
TfrmCheckProjectProgress::TfrmCheckProjectProgress(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Automatische Projektfortschrittsabfrage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->setFixedHeight(59);
    dialogheader->SetTitel(QStringLiteral("Fortschrittsabfrage"));
    dialogheader->SetText({QStringLiteral("Bitte schätzen Sie den Fortschritt der folgenden Projekte ein.")});
    layout->addWidget(dialogheader);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 9);
    body->setSpacing(6);
    layout->addLayout(body);

    body->addWidget(new QLabel(QStringLiteral("Sie haben heute das folgende Projekt bearbeitet:"), this));
    lbProjectname = heading(QString(), this);
    lbProjectname->setObjectName(QStringLiteral("lbProjectname"));
    body->addWidget(lbProjectname);

    auto *grid = new QGridLayout;
    const QStringList captions{QStringLiteral("Heute"), QStringLiteral("Insgesamt"), QStringLiteral("Geschätzt"),
                               QStringLiteral("Soll%")};
    // The captions go into row 0 and the values into row 1 of the same columns, so the list of
    // value labels below must keep the order of the captions.
    for (int i = 0; i < captions.size(); ++i)
        grid->addWidget(heading(captions[i], this), 0, i);
    lbMinutesNeededToday = new QLabel(this);
    lbMinutesNeededTotal = new QLabel(this);
    lbMinutesEstimated = new QLabel(this);
    lbProzentSoll = heading(QString(), this);
    lbProzentSoll->setObjectName(QStringLiteral("lbProzentSoll"));
    int column = 0;
    for (QLabel *value : {lbMinutesNeededToday, lbMinutesNeededTotal, lbMinutesEstimated, lbProzentSoll}) {
        value->setAlignment(Qt::AlignCenter);
        grid->addWidget(value, 1, column++);
    }
    body->addLayout(grid);

    body->addWidget(new QLabel(
        QStringLiteral("Wie schätzen Sie den derzeitigen Fertigstellungsstand des Projekts in Prozent ein?"), this));
    auto *percentRow = new QHBoxLayout;
    udProgress = new QSpinBox(this);
    udProgress->setObjectName(QStringLiteral("udProgress"));
    // The limits guarantee that btnOkClick hands Confirm a percentage from 0 to 100. A stored
    // progress outside them is clamped by the spin box when ReadData sets it.
    udProgress->setRange(0, 100);
    udProgress->setValue(100);
    QFont bold = udProgress->font();
    bold.setBold(true);
    udProgress->setFont(bold);
    percentRow->addWidget(udProgress);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), this));
    percentRow->addStretch();
    body->addLayout(percentRow);

    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("Automatische Fortschrittsabfrage"), this));
    cbFortschritt = new QComboBox(this);
    cbFortschritt->setObjectName(QStringLiteral("cbFortschritt"));
    // The index in this list is itself the project's progressmode: ReadData selects by it and
    // btnOkClick passes it back, so the order of the items must match the stored numbers.
    cbFortschritt->addItems(ProjectProgressModeItems());
    modeRow->addWidget(cbFortschritt);
    modeRow->addStretch();
    body->addLayout(modeRow);

    chkbxProgressReminder = new QCheckBox(QStringLiteral("Fortschrittsabfrage für alle Projekte deaktivieren"), this);
    chkbxProgressReminder->setToolTip(
        QStringLiteral("Fortschrittsabfrage für alle Projekte deaktivieren. Diese Einstellung kann über den "
                       "Konfigurationsdialog wieder zurückgestellt werden."));
    chkbxProgressReminder->setObjectName(QStringLiteral("chkbxProgressReminder"));
    body->addWidget(chkbxProgressReminder);

    auto *buttons = new QHBoxLayout;
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    btnOk->setToolTip(QStringLiteral("Neuen Prozentsatz speichern"));
    btnCancel = new QPushButton(QStringLiteral("Alle Weiteren überspringen"), this);
    btnCancel->setToolTip(QStringLiteral("Alle weiteren Abfragen überspringen"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    body->addLayout(buttons);

    // Without a help system the button stays disabled, which also turns F1 off, since
    // keyPressEvent goes through click() and a disabled button ignores it.
    btnHelp->setEnabled(KLHelpSystem() != nullptr);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("project_progress.htm")); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // The value 2 differs from Accepted (1) and Rejected (0). ShowCheckProjectProgress tests for
    // Accepted alone, so skipping and Esc both answer false there.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(udProgress, &QSpinBox::valueChanged, this, [this] { UpdateProgressColor(); });
}

// m_progress is filled first because the texts, the colour and the later Confirm all draw on it.
// On failure the controls keep their initial contents.
bool TfrmCheckProjectProgress::ReadData(const QString &projectNr)
{
    if (!m_progress.ReadData(projectNr))
        return false;
    const TKLProjectData &p = m_progress.Project().fields;
    lbProjectname->setText(KLGetProjectname(p.project_nr));
    udProgress->setValue(p.progress);
    // With the number selected and the focus set below, the user can type a new percentage
    // straight over the old one.
    udProgress->selectAll();
    cbFortschritt->setCurrentIndex(p.progressmode);
    lbMinutesNeededToday->setText(m_progress.TodayText());
    lbMinutesNeededTotal->setText(m_progress.TotalText());
    lbMinutesEstimated->setText(m_progress.EstimatedText());
    lbMinutesEstimated->setVisible(!m_progress.EstimatedText().isEmpty());
    lbProzentSoll->setText(m_progress.TargetText());
    const TConfiguration *conf = KLConfiguration();
    // The box has the opposite sense of the setting: ProgressReminder true leaves it unchecked.
    // Without a configuration it is unchecked too.
    chkbxProgressReminder->setChecked(conf && !conf->ProgressReminder);
    // Hiding does not take the box out of use: done() still reads its check mark, so it must carry
    // the current setting even when the user cannot see it.
    chkbxProgressReminder->setVisible(KLIsSingleUser());
    // A user without the right still sees the mode, and Confirm then receives the index that was
    // read above.
    cbFortschritt->setEnabled(KLHasRight(kRightEditConfiguration));
    // The call is needed although valueChanged is connected: a stored progress of 100 equals the
    // initial value of the spin box, so setValue sends no signal and the colour would not be set.
    UpdateProgressColor();
    udProgress->setFocus();
    return true;
}

// Colours the target percentage by comparing it with the number now in the spin box: red while
// that is below the target, otherwise dark green. It runs on each change of the value and once at
// the end of ReadData.
void TfrmCheckProjectProgress::UpdateProgressColor()
{
    QPalette palette = lbProzentSoll->palette();
    palette.setColor(QPalette::WindowText, m_progress.BelowTarget(udProgress->value()) ? Qt::red : Qt::darkGreen);
    lbProzentSoll->setPalette(palette);
    btnOk->setEnabled(true);
}

// Only a result of 0 from Confirm closes the window. With any other result it stays open and keeps
// the input, so the user can try again or skip.
void TfrmCheckProjectProgress::btnOkClick()
{
    if (m_progress.Confirm(udProgress->value(), cbFortschritt->currentIndex()) == 0)
        done(QDialog::Accepted);
}

// OK, the skip button and Esc all end here, as QDialog::reject() calls done() as well. The check
// mark is therefore handed to Close on each of these ways out, not just after OK.
void TfrmCheckProjectProgress::done(int result)
{
    TKLProjectProgress::Close(chkbxProgressReminder->isChecked());
    QDialog::done(result);
}

void TfrmCheckProjectProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        btnHelp->click();
        return;
    }
    // QDialog presses the default button for a plain Enter but not for Ctrl+Enter, so that
    // combination is handled here, for the main key and the keypad.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier) && btnOk->isEnabled()) {
        btnOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog lives on the stack for the length of the modal exec(). If the key is unset or the
// read fails, the function returns before any window appears.
bool ShowCheckProjectProgress(QWidget *owner, const QString &projectNr)
{
    if (!IsGUIDSet(projectNr))
        return false;
    TfrmCheckProjectProgress dialog(owner);
    if (!dialog.ReadData(projectNr))
        return false;
    dialog.activateWindow();
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kl
