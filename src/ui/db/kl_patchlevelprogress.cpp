/*
 * Shows the window of a patch run and fills it from the driver's progress calls.
 * TKLDesktopPatchProgress is the long-lived receiver: opened() builds a TfrmPatchlevelProgress on
 * the stored owner, later calls are passed on while that window exists, and closed() closes and
 * deletes it. Inside the window the calls write to labels and the sub-progress bar, and
 * Displaystatus() then decides which of the two status controls are visible. Several calls force
 * drawing with repaint() instead of waiting for the event loop, and pause() runs a loop of its
 * own.
 */
#include "kl_patchlevelprogress.h"

#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_progressbar.h"
#include "kl_textwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

namespace kl {

namespace {

// Shared by the whole process, not kept per window: KLSetPatchlevelProgressWaitPercent() swaps it
// and pause() reads it.
std::atomic<int> g_waitPercent{100};

// Line ends of the driver's texts as a label shows them.
QString labelText(const QString &text)
{
    // The pair has to be replaced before the single '\r': "a\r\nb" becomes "a\nb". In the other
    // order it would become "a\n\nb" and the label would show an extra blank line.
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Both gradient points have y = 0, so the colour changes only from left to right. The text
// rectangle is inset by 20 pixels on either side; a width of 614 leaves 574 for the text.
QPixmap bannerPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0, 56, 120));
    g.setColorAt(1, QColor(74, 144, 210));
    p.fillRect(pixmap.rect(), g);
    QFont f = p.font();
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect().adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantrel"));
    return pixmap;
}

} // namespace

// Default leaves the switch and ends at the palette lookup. The palette is read on every call, so
// the result is the application's text colour at that moment.
QColor KLPatchTextColor(TKLPatchTextColour colour)
{
    switch (colour) {
    case TKLPatchTextColour::Navy:
        return QColor(0, 0, 128);
    case TKLPatchTextColour::Green:
        return QColor(0, 128, 0);
    case TKLPatchTextColour::Red:
        return QColor(255, 0, 0);
    case TKLPatchTextColour::Default:
        break;
    }
    return QApplication::palette().color(QPalette::WindowText);
}

// A negative value counts as 0: passing -5 stores 0. The old value comes back from the same atomic
// step, so a caller can hand it in again later to restore it.
int KLSetPatchlevelProgressWaitPercent(int percent)
{
    return g_waitPercent.exchange(qMax(0, percent));
}

// Without an owner the active window becomes the parent. A Qt parent deletes its children, so this
// window can vanish together with its owner; the sink therefore holds it in a QPointer.
TfrmPatchlevelProgress::TfrmPatchlevelProgress(QWidget *owner)
    : QDialog(owner ? owner : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmPatchlevelProgress"));
    setWindowTitle(QStringLiteral("System-Update"));
    // Single border, no border icons: the run cannot be closed from the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    KLSetFormBorderStyle(this, TFormBorderStyle::bsSingle);
    setFixedSize(614, 407);

    auto *paHeader = new QFrame(this);
    paHeader->setObjectName(QStringLiteral("paHeader"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(paHeader);
    auto *layout = new QVBoxLayout(paHeader);
    layout->setContentsMargins(0, 0, 0, 12);

    auto *imgbanner = new QLabel(paHeader);
    imgbanner->setObjectName(QStringLiteral("imgbanner"));
    // Same width as in setFixedSize() above. The layouts have no side margins, so the banner
    // reaches both edges; the two numbers must change together.
    imgbanner->setPixmap(bannerPixmap(614, 72));
    layout->addWidget(imgbanner);

    auto *paInfotext = new QFrame(paHeader);
    paInfotext->setObjectName(QStringLiteral("paInfotext"));
    auto *info = new QVBoxLayout(paInfotext);
    info->setContentsMargins(24, 12, 24, 0);
    lbTitle = new QLabel(QStringLiteral("Durchführung System-Update"), paInfotext);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    QFont tf = lbTitle->font();
    tf.setPointSize(tf.pointSize() + 3);
    tf.setBold(true);
    lbTitle->setFont(tf);
    info->addWidget(lbTitle);
    lbText1 = new QLabel(paInfotext);
    lbText1->setObjectName(QStringLiteral("lbText1"));
    lbText1->setWordWrap(true);
    info->addWidget(lbText1);
    info->addSpacing(12);

    auto *paProgressstatus = new QFrame(paInfotext);
    paProgressstatus->setObjectName(QStringLiteral("paProgressstatus"));
    auto *status = new QHBoxLayout(paProgressstatus);
    status->setContentsMargins(0, 0, 0, 0);
    m_spinner = new QProgressBar(paProgressstatus);
    m_spinner->setObjectName(QStringLiteral("imgProgressSpinner"));
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(48, 14);
    status->addWidget(m_spinner, 0, Qt::AlignTop);
    m_paText = new QFrame(paProgressstatus);
    m_paText->setObjectName(QStringLiteral("paText"));
    auto *textLayout = new QVBoxLayout(m_paText);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setAlignment(Qt::AlignTop);
    lbPatchlevelInProgress = new QLabel(QStringLiteral("In Bearbeitung: PL 85"), m_paText);
    lbPatchlevelInProgress->setObjectName(QStringLiteral("lbPatchlevelInProgress"));
    QFont lf = lbPatchlevelInProgress->font();
    lf.setBold(true);
    lbPatchlevelInProgress->setFont(lf);
    textLayout->addWidget(lbPatchlevelInProgress);
    lbProgresstext = new QLabel(QStringLiteral("Fortschritt"), m_paText);
    lbProgresstext->setObjectName(QStringLiteral("lbProgresstext"));
    lbProgresstext->setWordWrap(true);
    textLayout->addWidget(lbProgresstext);
    pbProgressSub = new TqvProgressbar(m_paText);
    pbProgressSub->setObjectName(QStringLiteral("pbProgressSub"));
    pbProgressSub->setFixedHeight(18);
    textLayout->addWidget(pbProgressSub);
    status->addWidget(m_paText, 1);
    info->addWidget(paProgressstatus);
    info->addStretch(1);
    layout->addWidget(paInfotext, 1);

    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), paHeader);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->setContentsMargins(0, 0, 24, 0);
    layout->addLayout(buttons);

    // FormCreate
    ApplyFormStyle(this);
    PlaceFormOnOwner(this);
    // A maximum of 0 stands for "no sub-progress": the Displaystatus() call at the end hides the
    // bar until announce() or step() sets a larger one.
    pbProgressSub->SetMax(0);
    pbProgressSub->SetPosition(0);
    lbProgresstext->setText(QStringLiteral("Initialisiere"));
    // With minimum and maximum both 0 a QProgressBar shows its busy animation.
    m_spinner->setRange(0, 0);   // running
    m_cancelTag = 0;
    btnCancel->hide();
    // The caption given at creation is only a placeholder. The label stays hidden until level()
    // supplies a number.
    lbPatchlevelInProgress->clear();
    lbPatchlevelInProgress->hide();
    Displaystatus();
}

TfrmPatchlevelProgress::~TfrmPatchlevelProgress() = default;

void TfrmPatchlevelProgress::btnCancelClick() { m_cancelTag = 1; }

// No separate flag is kept: the range (0, 0) is itself the running state, and closeEvent() ends it
// by setting the maximum to 1.
bool TfrmPatchlevelProgress::SpinnerRunning() const { return m_spinner->maximum() == 0; }

void TfrmPatchlevelProgress::closeEvent(QCloseEvent *event)
{
    m_spinner->setRange(0, 1);
    QDialog::closeEvent(event);
}

// Has to follow a change of the status text or of the bar's maximum, since neither change shows or
// hides the control by itself.
void TfrmPatchlevelProgress::Displaystatus()
{
    lbProgresstext->setVisible(!lbProgresstext->text().isEmpty());
    pbProgressSub->setVisible(pbProgressSub->Max() > 0);
}

// Uses show() and not exec(), so the call returns at once and the driver can go on with its run
// while the window stays open.
void TfrmPatchlevelProgress::opened(bool creating)
{
    if (creating) {
        setWindowTitle(QStringLiteral("Datenbank erstellen"));
        lbText1->setText(labelText(QStringLiteral(
            "Das Erstellen der Datenbank kann - je nach Geschwindigkeit Ihres Computers und ggf. Netzwerks - einige "
            "Zeit in Anspruch nehmen.\r\n\r\nBrechen Sie die Verarbeitung nicht ab, da sonst keine gültige Datenbank "
            "erstellt werden kann.")));
    } else {
        setWindowTitle(QStringLiteral("System-Update"));
        lbText1->setText(labelText(QStringLiteral(
            "Die Durchführung des Updates kann - je nach Größe der Datenbank bzw. der Geschwindigkeit Ihres Computers "
            "- einige Zeit in Anspruch nehmen.\r\n\r\nBrechen Sie die Verarbeitung des Updates auf keinen Fall ab, da "
            "sonst Schäden an Ihrem Datenbestand entstehen können.")));
    }
    show();
    Displaystatus();
}

void TfrmPatchlevelProgress::title(const QString &text)
{
    lbTitle->setText(text);
    // Draws immediately. A mere update() would wait until control returns to the event loop, which
    // may not happen while the driver is working.
    repaint();
}

void TfrmPatchlevelProgress::level(int level)
{
    lbPatchlevelInProgress->setText(QStringLiteral("In Bearbeitung: PL %1").arg(level));
    lbPatchlevelInProgress->show();
    raise();
}

// Starts the bar again from zero for a new series of steps. A count of 0 hides it.
void TfrmPatchlevelProgress::announce(int count)
{
    pbProgressSub->SetPosition(0);
    pbProgressSub->SetMax(count);
    Displaystatus();
}

void TfrmPatchlevelProgress::step(int position, int max)
{
    // The range is set before the position, so that the position is taken against the new maximum.
    pbProgressSub->SetMax(max);
    pbProgressSub->SetPosition(position);
    pbProgressSub->repaint();
    Displaystatus();
}

// Fills the bar whatever the last step() reported: after step(7, 10) it stands at 10. With a
// maximum of 0 it stays hidden.
void TfrmPatchlevelProgress::complete()
{
    pbProgressSub->SetPosition(pbProgressSub->Max());
    pbProgressSub->repaint();
    Displaystatus();
}

void TfrmPatchlevelProgress::text(const QString &text, TKLPatchTextColour colour)
{
    lbProgresstext->setText(labelText(text));
    // The colour is written with every text, so a red message does not tint the one after it;
    // Default brings back the normal text colour.
    QPalette p = lbProgresstext->palette();
    p.setColor(QPalette::WindowText, KLPatchTextColor(colour));
    lbProgresstext->setPalette(p);
    Displaystatus();
    // Repaints the surrounding frame, not just the label, because Displaystatus() may have shown
    // or hidden a control in it.
    m_paText->repaint();
}

void TfrmPatchlevelProgress::errors(const QString &caption, const QString &text)
{
    ShowTextWindow(this, caption, QStringLiteral("Fehlerprotokoll"), text);
}

bool TfrmPatchlevelProgress::cancelled() const { return m_cancelTag == 1; }

void TfrmPatchlevelProgress::pause(int milliseconds)
{
    // The product is formed in 64 bits so that a long wait times a large percentage cannot
    // overflow an int. 3000 ms at 10 percent gives 300 ms; at 0 percent the loop ends as soon as
    // its timer is handled.
    const int wait = int(qint64(milliseconds) * g_waitPercent.load() / 100);
    // The local loop keeps the window painting and reacting during the wait, unlike a sleep. Other
    // events of the program are handled here as well, so code can run before this call returns.
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

void TfrmPatchlevelProgress::closed() { close(); }

// ------------------------------------------------------------ desktop sink

TKLDesktopPatchProgress::~TKLDesktopPatchProgress() { delete m_form.data(); }

void TKLDesktopPatchProgress::opened(bool creating)
{
    // The window is built only if none exists; a second opened() without closed() reuses it with
    // its current status and progress.
    if (!m_form)
        m_form = new TfrmPatchlevelProgress(m_owner);
    m_form->opened(creating);
}

// Without a window the call is dropped. The other forwarding methods do the same, except errors().
void TKLDesktopPatchProgress::title(const QString &text)
{
    if (m_form)
        m_form->title(text);
}

void TKLDesktopPatchProgress::level(int level)
{
    if (m_form)
        m_form->level(level);
}

void TKLDesktopPatchProgress::announce(int count)
{
    if (m_form)
        m_form->announce(count);
}

void TKLDesktopPatchProgress::step(int position, int max)
{
    if (m_form)
        m_form->step(position, max);
}

void TKLDesktopPatchProgress::complete()
{
    if (m_form)
        m_form->complete();
}

void TKLDesktopPatchProgress::text(const QString &text, TKLPatchTextColour colour)
{
    if (m_form)
        m_form->text(text, colour);
}

void TKLDesktopPatchProgress::errors(const QString &caption, const QString &text)
{
    if (m_form)
        m_form->errors(caption, text);
    else
        ShowTextWindow(m_owner, caption, QStringLiteral("Fehlerprotokoll"), text);
}

bool TKLDesktopPatchProgress::cancelled() const { return m_form && m_form->cancelled(); }

// With no window there is nothing to keep on screen, so the driver goes on without waiting.
void TKLDesktopPatchProgress::pause(int milliseconds)
{
    if (m_form)
        m_form->pause(milliseconds);
}

void TKLDesktopPatchProgress::closed()
{
    if (!m_form)
        return;
    // Closing goes through closeEvent(), which stops the spinner, before the object is deleted.
    m_form->closed();
    // The QPointer becomes null by itself on deletion, so form() returns none and the next
    // opened() builds a fresh window with its initial state.
    delete m_form.data();
    // The owner counts for one run only. setOwner() has to be called again before the next
    // opened(), or the new window takes the active window as its parent.
    m_owner = nullptr;
}

TKLDesktopPatchProgress &KLDesktopPatchProgress()
{
    // Created on the first call and kept until the program ends, so callers may hold the reference
    // between runs.
    static TKLDesktopPatchProgress sink;
    return sink;
}

} // namespace kl
