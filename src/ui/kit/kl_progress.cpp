/*
 * Shows a progress window while long work runs, and carries the user's wish to cancel or pause
 * back to that work. The form owns the widgets, their layout and the flags its buttons set; the
 * controller keeps the caller's values, writes them to the form and repaints at once, since busy
 * work may leave the event loop idle. Showing disables the other windows and Close enables them
 * again. The work has to ask cancelled() regularly, which lets waiting clicks in and then reads
 * the flag. The factories set the size, place and range first, then show, then set the texts.
 */
#include "kl_progress.h"

#include "configuration.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_iconart.h"
#include "klformpositions.h"
#include "waiting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <array>
#include <utility>

namespace kl {

namespace {

const QString kWaitCaption = QStringLiteral("Bitte warten ...");
const QString kCancelRunning = QStringLiteral("Abbruch läuft ...");
const QString kPauseStarting = QStringLiteral("Pause wird eingeleitet. Bitte warten ...");
const QString kPauseCaption = QStringLiteral("&Pause");
const QString kResumeCaption = QStringLiteral("&Fortsetzen");

// Space above the first row and below the buttons; contentHeight counts it twice.
constexpr int kBorderWidth = 4;
constexpr int kButtonsHeight = 31;

// Placeholder artwork: known symbols where one fits, distinct generic marks for the rest.
constexpr std::array<TKLGlyph, kProgressIconCount> kPictureGlyphs = {
    TKLGlyph::Generic,    // transfer in the network
    TKLGlyph::Download,   // transfer from the internet
    TKLGlyph::Mail,       // e-mail
    TKLGlyph::Generic,    // dial-up
    TKLGlyph::Generic,    // transform
    TKLGlyph::ArrowUp,    // export
    TKLGlyph::ArrowDown,  // import
    TKLGlyph::SaveInto,   // backup
    TKLGlyph::Magnifier,  // lookup
    TKLGlyph::Generic,    // gears
    TKLGlyph::Generic,    // database
    TKLGlyph::Generic,    // server and client
    TKLGlyph::Generic,    // between server and client
    TKLGlyph::Generic,    // client to server
    TKLGlyph::Generic,    // server to client
};

void setLabelColor(QLabel *label, TColor color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, KLColorFromStored(color));
    label->setPalette(p);
    // repaint() draws at once, where update() would wait for the event loop that the running work
    // may be holding up.
    label->repaint();
}

void setLabelStyle(QLabel *label, TFontStyles style)
{
    QFont f = label->font();
    // The style replaces the old one as a whole: {fsBold} also switches italic, underline and
    // strike-out off.
    f.setBold(style.contains(fsBold));
    f.setItalic(style.contains(fsItalic));
    f.setUnderline(style.contains(fsUnderline));
    f.setStrikeOut(style.contains(fsStrikeOut));
    label->setFont(f);
    label->repaint();
}

// A hidden label that would become visible, or a shown one that would go empty.
bool visibilityWouldChange(const QLabel *label, const QString &text)
{
    // isVisibleTo asks whether the label would show together with its parent, so the answer also
    // holds while the window is hidden; isVisible() would be false then.
    return (text.isEmpty() && label->isVisibleTo(label->parentWidget()))
           || (!text.isEmpty() && !label->isVisibleTo(label->parentWidget()));
}

bool isTaskWindow(const QWidget *w)
{
    // Decides which top-level widgets are disabled or minimised with the application. Popups, tool
    // tips and splash screens are top-level widgets too, but are left alone.
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
           && type != Qt::Desktop;
}

QRect screenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The available area leaves out the task bar. Without a screen a fixed size keeps the placing
    // arithmetic working.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QList<QWidget *> formsOfClass(const QString &className)
{
    QList<QWidget *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (KLFormClassName(w) == className)
            forms << w;
    return forms;
}

} // namespace

QImage KLProgressPicture(TProgressIcon icon, bool modern)
{
    // Icon values count from 1 and pictures from 0: value 1 takes entry 0. Value 0 becomes -1 and
    // gives a null image, as does a value beyond the table, so the table's order has to follow the
    // enumeration.
    const int index = int(icon) - 1;
    if (index < 0 || index >= kProgressIconCount)
        return QImage();
    return KLDrawListGlyph(kPictureGlyphs.data(), kProgressIconCount, index, 32,
                           modern ? TKLIconLook::Modern : TKLIconLook::Classic);
}

QString KLProgressDurationText(qint64 elapsedSeconds)
{
    QString arg;
    if (elapsedSeconds < 0) {
        arg = QStringLiteral("-");
    } else {
        // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, shown as 1:02:05. Below one hour the
        // hours are left out, so 125 seconds read 02:05.
        const qint64 h = elapsedSeconds / 3600, m = elapsedSeconds / 60 % 60, s = elapsedSeconds % 60;
        arg = h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
                    : QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("Dauer: %1").arg(arg);
}

// ---------------------------------------------------------------- status label

void TKLStatusLabel::paintEvent(QPaintEvent *event)
{
    // Eliding works on a single line, so wrapped text is left to QLabel.
    if (!EndEllipsis || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect r = contentsRect();
    // Drawing by hand bypasses QLabel's own greying, so the disabled colour is chosen here.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(r, int(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

// ---------------------------------------------------------------- window

TKLProgressForm::TKLProgressForm(const TKLProgressFormLook &look, const QString &objectName)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | (look.sizeable ? Qt::WindowFlags() : Qt::MSWindowsFixedSizeDialogHint)),
      m_look(look)
{
    setObjectName(objectName);
    KLSetFormClassName(this, QStringLiteral("T") + objectName);
    setWindowTitle(kWaitCaption);
    setModal(false);
    QFont f(GetDefaultFontName());
    f.setPixelSize(12);
    setFont(f);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(5, 8, 32, 32);
    imgIcon->hide();

    paProgress = new QWidget(this);
    paProgress->setObjectName(QStringLiteral("paProgress"));

    auto statusLabel = [&](const QString &name, bool ellipsis) {
        auto *label = new TKLStatusLabel(paProgress);
        label->setObjectName(name);
        // Plain text keeps a message containing "<" from being read as markup.
        label->setTextFormat(Qt::PlainText);
        // A line is shortened only when both the line and the window's look ask for it; otherwise
        // TKLStatusLabel paints like a plain QLabel.
        label->EndEllipsis = ellipsis && look.ellipsis;
        return label;
    };
    lbHeader = new QLabel(paProgress);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    lbHeader->setTextFormat(Qt::PlainText);
    lbHeader->setWordWrap(true);
    {
        QFont hf = lbHeader->font();
        hf.setPixelSize(13);
        hf.setBold(true);
        lbHeader->setFont(hf);
        QPalette p = lbHeader->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));   // navy
        lbHeader->setPalette(p);
    }
    lbHeader->hide();
    lbStatus = statusLabel(QStringLiteral("lbStatus"), true);
    lbStatus2 = statusLabel(QStringLiteral("lbStatus2"), true);
    lbStatus2->hide();
    auto bar = [&](const QString &name) {
        auto *b = new TqvProgressbar(paProgress);
        b->setObjectName(name);
        QFont bf(GetDefaultFontName());
        bf.setPixelSize(11);
        bf.setBold(true);
        b->SetFont(bf);
        b->SetStep(10);
        return b;
    };
    pb = bar(QStringLiteral("pb"));
    lbStatusSub = statusLabel(QStringLiteral("lbStatusSub"), false);
    lbStatusSub->hide();
    lbStatusSub2 = statusLabel(QStringLiteral("lbStatusSub2"), true);
    lbStatusSub2->hide();
    pbSub = bar(QStringLiteral("pbSub"));
    pbSub->hide();
    lbDetails = new QLabel(QStringLiteral("Details"), paProgress);
    lbDetails->setObjectName(QStringLiteral("lbDetails"));
    lbDetails->hide();
    lbxDetails = new QListWidget(paProgress);
    lbxDetails->setObjectName(QStringLiteral("lbxDetails"));
    // The list takes no keyboard focus, which leaves the keys to the buttons.
    lbxDetails->setFocusPolicy(Qt::NoFocus);
    lbxDetails->hide();

    paButtons = new QWidget(paProgress);
    paButtons->setObjectName(QStringLiteral("paButtons"));
    lbDuration = new QLabel(paButtons);
    lbDuration->setObjectName(QStringLiteral("lbDuration"));
    lbDuration->setEnabled(false);   // drawn greyed
    lbDuration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbDuration->hide();
    auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, paButtons);
        b->setObjectName(name);
        // Otherwise QDialog could make one of these the default button, and Enter would press it.
        b->setAutoDefault(false);
        return b;
    };
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("Abbruch"));
    btnPause = button(QStringLiteral("btnPause"), kPauseCaption);
    btnPause->hide();
    btnMinimize = button(QStringLiteral("btnMinimize"), QStringLiteral("&Minimieren"));
    btnMinimize->hide();
    btnDetails = new QToolButton(paButtons);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    btnDetails->setText(QStringLiteral("&Details"));
    btnDetails->setCheckable(true);
    btnDetails->setAutoRaise(true);
    btnDetails->hide();

    connect(btnCancel, &QPushButton::clicked, this, &TKLProgressForm::CancelClick);
    connect(btnPause, &QPushButton::clicked, this, &TKLProgressForm::PauseClick);
    connect(btnMinimize, &QPushButton::clicked, this, &TKLProgressForm::MinimizeClick);
    connect(btnDetails, &QToolButton::clicked, this, &TKLProgressForm::DetailsClick);

    TimerDuration.setInterval(1000);
    connect(&TimerDuration, &QTimer::timeout, this, &TKLProgressForm::RefreshDuration);

    // The frame's minimum of 300 x 150 less the title bar and the borders.
    if (look.sizeable)
        setMinimumSize(300 - 2 * kBorderWidth, 150 - 39);
    resize(look.designClient);
}

TKLProgressForm::~TKLProgressForm() = default;

// Adds up the height the visible rows need. It has to run after placeChildren, which sets the
// width that wrapped labels are measured against and the bars' heights. With no row shown the
// result is 8 + 31 + 18 = 57.
int TKLProgressForm::contentHeight() const
{
    const QWidget *parent = paProgress;
    auto shown = [parent](const QWidget *w) { return w->isVisibleTo(parent); };
    auto labelHeight = [&](const QLabel *l) {
        // A wrapped label's height depends on the width it gets; its size hint assumes a width of
        // its own.
        return l->wordWrap() ? l->heightForWidth(paProgress->width()) : l->sizeHint().height();
    };
    int h = 2 * kBorderWidth;
    for (const QLabel *l : {static_cast<const QLabel *>(lbHeader), static_cast<const QLabel *>(lbStatus),
                            static_cast<const QLabel *>(lbStatus2)})
        if (shown(l))
            h += labelHeight(l) + m_look.labelGap;
    if (shown(pb))
        h += pb->height() + m_look.barGap;
    for (const QLabel *l : {lbStatusSub, lbStatusSub2})
        if (shown(l))
            h += labelHeight(l) + m_look.labelGap;
    if (shown(pbSub))
        h += pbSub->height() + m_look.barGap;
    if (shown(lbDetails))
        h += lbDetails->sizeHint().height();
    // A negative detailsHeightInSum counts the list's real height, such as the fixed 138 pixels. A
    // value of 0 or more is counted instead, so a list that fills the window does not feed its own
    // height back into the window's.
    if (shown(lbxDetails))
        h += m_look.detailsHeightInSum >= 0 ? m_look.detailsHeightInSum : lbxDetails->height();
    return h + kButtonsHeight + 18;
}

// Stacks the visible rows from the top and anchors the button strip at the bottom. It only moves
// children and leaves the window's size alone, so resizeEvent can call it without a loop.
void TKLProgressForm::placeChildren()
{
    // With the icon the content starts at 5 + 32 + 10 = 47, without it at 15. In a window 400
    // pixels wide with an icon, 400 - 47 - 15 = 338 remain.
    const int left = imgIcon->isVisibleTo(this) ? imgIcon->x() + imgIcon->width() + 10 : 15;
    paProgress->setGeometry(left, 0, std::max(0, width() - left - 15), height());
    const int w = paProgress->width() - 4;   // right padding
    int y = kBorderWidth;
    auto place = [&](QWidget *child, int gapBefore, int h, int gapAfter) {
        // A hidden child takes neither height nor gap, so the rows below move up.
        if (!child->isVisibleTo(paProgress))
            return;
        y += gapBefore;
        child->setGeometry(0, y, w, h);
        y += h + gapAfter;
    };
    auto labelHeight = [&](QLabel *l) { return l->wordWrap() ? l->heightForWidth(w) : l->sizeHint().height(); };
    const int g = m_look.labelGap;
    place(lbHeader, g, labelHeight(lbHeader), 0);
    place(lbStatus, g, labelHeight(lbStatus), 0);
    place(lbStatus2, 0, labelHeight(lbStatus2), g);
    // Fixed before placing, because contentHeight later reads the bars' actual heights.
    pb->setFixedHeight(m_look.barHeight);
    pbSub->setFixedHeight(m_look.barHeight);
    place(pb, 0, m_look.barHeight, m_look.barGap);
    place(lbStatusSub, g, labelHeight(lbStatusSub), 0);
    place(lbStatusSub2, 0, labelHeight(lbStatusSub2), g);
    place(pbSub, 0, m_look.barHeight, m_look.barGap);
    place(lbDetails, 0, lbDetails->sizeHint().height(), 0);
    const int buttonsTop = paProgress->height() - kButtonsHeight - kBorderWidth;
    // A filling list gets the room between the last row and the buttons, less 4 pixels, but at
    // least 20, even where the window is too low.
    if (m_look.detailsFill)
        place(lbxDetails, 0, std::max(20, buttonsTop - y - 4), 0);
    else
        place(lbxDetails, 0, 138, 0);
    paButtons->setGeometry(0, buttonsTop, w, kButtonsHeight);
    // The buttons run from right to left with 4 pixels between them. For w = 334 Cancel starts at
    // 259 and Pause at 259 - 4 - 75 = 180; a hidden button leaves no hole.
    int x = w;
    for (QWidget *b : {static_cast<QWidget *>(btnCancel), static_cast<QWidget *>(btnPause),
                       static_cast<QWidget *>(btnMinimize), static_cast<QWidget *>(btnDetails)}) {
        if (!b->isVisibleTo(paButtons))
            continue;
        const int bw = b == btnDetails ? 65 : 75;
        x -= bw;
        b->setGeometry(x, 3, bw, 28);
        x -= 4;
    }
    // The duration gets what the buttons leave on the left. In a narrow window x can fall below 0,
    // which would be no valid width.
    lbDuration->setGeometry(0, 3, std::max(0, x), 28);
}

void TKLProgressForm::RepositionText(bool processEvents)
{
    // A second line shows only below a visible first line and only with text of its own. This
    // comes before the layout, which skips hidden labels.
    lbStatus2->setVisible(lbStatus->isVisibleTo(paProgress) && !lbStatus2->text().isEmpty());
    lbStatusSub2->setVisible(lbStatusSub->isVisibleTo(paProgress) && !lbStatusSub2->text().isEmpty());
    placeChildren();
    const int h = contentHeight();
    if (height() != h)
        resize(width(), h);   // places the children again
    // Lets waiting clicks in, so the button handlers can run inside a controller setter that lays
    // out again. Callers that must not be interrupted pass false.
    if (processEvents && isVisible()) {
        repaint();
        QCoreApplication::processEvents();
    }
}

void TKLProgressForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeChildren();
}

void TKLProgressForm::RefreshDuration()
{
    if (!lbDuration->isVisibleTo(paButtons))
        return;
    // A missing start time stays -1 and reads "-". If the clock was set back, the difference is
    // negative and is raised to 0, so "-" keeps its one meaning.
    const qint64 elapsed = StartTime.isValid() ? StartTime.secsTo(CurrentUtcDateTime()) : -1;
    const QString text = KLProgressDurationText(StartTime.isValid() ? std::max<qint64>(elapsed, 0) : -1);
    // The bars call this on each step, but the text changes once a second at most; comparing saves
    // the repaints between.
    if (text != lbDuration->text()) {
        lbDuration->setText(text);
        lbDuration->repaint();
    }
}

void TKLProgressForm::SetDetailsVisible(bool on)
{
    lbDetails->setVisible(on);
    lbxDetails->setVisible(on);
    RepositionText();
}

void TKLProgressForm::CenterOnReference(QWidget *reference)
{
    // CenterScreen wins over the reference, and without a reference the screen is used too.
    QRect area = reference && !CenterScreen ? reference->frameGeometry() : screenArea();
    move(area.left() + HalfDifference(area.width(), width()), area.top() + HalfDifference(area.height(), height()));
}

void TKLProgressForm::CancelClick()
{
    // Cancelling is only a request: the work goes on until it next reads this flag. The buttons go
    // grey so that no pause or second click can follow.
    CancelFlag = true;
    for (QWidget *b : {static_cast<QWidget *>(btnCancel), static_cast<QWidget *>(btnPause),
                       static_cast<QWidget *>(btnMinimize), static_cast<QWidget *>(btnDetails)})
        b->setEnabled(false);
    (pbSub->isVisibleTo(paProgress) ? lbStatusSub2 : lbStatus2)->setText(kCancelRunning);
    // The line that tells about it must show even when it was empty.
    RepositionText();
}

void TKLProgressForm::PauseClick()
{
    // The form only records the wish. The running work has to ask IsPausing() and wait by itself
    // until the second click turns the flag back.
    PauseFlag = !PauseFlag;
    btnPause->setText(PauseFlag ? kResumeCaption : kPauseCaption);
    (pbSub->isVisibleTo(paProgress) ? lbStatusSub2 : lbStatusSub)->setText(kPauseStarting);
    RepositionText();
}

void TKLProgressForm::MinimizeClick()
{
    MinimizeFlag = true;
    // Minimized remembers what was minimised here, so that Close can bring back just those
    // windows. Windows the user had minimised before are not listed. The general pass below skips
    // the ones handled here, since they count as minimised by then.
    for (QWidget *w : formsOfClass(QStringLiteral("TfrmProjectManager")))
        if (w->isVisible() && !w->isMinimized()) {
            w->showMinimized();
            Minimized << w;
        }
    // The application minimised: every visible top-level window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isTaskWindow(w) && w->isVisible() && !w->isMinimized()) {
            w->showMinimized();
            Minimized << w;
        }
}

void TKLProgressForm::DetailsClick()
{
    DetailsFlag = btnDetails->isChecked();
    SetDetailsVisible(DetailsFlag);
}

void TKLProgressForm::CloseByController()
{
    // The window is hidden rather than destroyed, so the same controller can show it again. The
    // guard takes the flag back on leaving, even after an exception.
    m_closingByController = true;
    auto reset = qScopeGuard([this] { m_closingByController = false; });
    hide();
}

void TKLProgressForm::showEvent(QShowEvent *event)
{
    const QRect screen = screenArea();
    // Keeps the window 10 pixels inside the screen. On a screen 1920 pixels wide a window of 400
    // may start at 1920 - 400 - 10 = 1510 at most. The + 1 is needed because QRect::right() is the
    // last column inside. For a window larger than the screen the right and bottom limits win.
    move(std::min(std::max(x(), screen.left() + 10), screen.right() + 1 - width() - 10),
         std::min(std::max(y(), screen.top() + 10), screen.bottom() + 1 - height() - 10));
    // Showing starts with blank lines, so texts meant to be seen have to be set after it.
    for (QLabel *l : {static_cast<QLabel *>(lbStatus), static_cast<QLabel *>(lbStatus2),
                      static_cast<QLabel *>(lbStatusSub), static_cast<QLabel *>(lbStatusSub2)})
        l->setText(QString());
    CancelFlag = false;
    PauseFlag = false;
    DetailsFlag = false;
    raise();
    activateWindow();
    lbStatus2->setWordWrap(false);
    for (QWidget *b : {static_cast<QWidget *>(btnCancel), static_cast<QWidget *>(btnPause),
                       static_cast<QWidget *>(btnMinimize), static_cast<QWidget *>(btnDetails)})
        b->setEnabled(true);
    // No events are processed here, since the window is still on its way to the screen.
    RepositionText(false);
    QDialog::showEvent(event);
}

void TKLProgressForm::hideEvent(QHideEvent *event)
{
    // CancelFlag is left as it is, so the caller can still ask after closing whether the work was
    // cancelled; the next show resets it.
    DetailsFlag = false;
    PauseFlag = false;
    btnPause->setText(kPauseCaption);
    QDialog::hideEvent(event);
}

void TKLProgressForm::closeEvent(QCloseEvent *event)
{
    // Only the controller closes the window; the running work decides when.
    if (!m_closingByController)
        event->ignore();
}

void TKLProgressForm::reject()
{
    // Escape is the Cancel button.
    if (btnCancel->isVisible() && btnCancel->isEnabled())
        btnCancel->click();
}

TFrmQVKLProgress::TFrmQVKLProgress() : TKLProgressForm(TKLProgressFormLook{}, QStringLiteral("FrmQVKLProgress"))
{
    ApplyFormStyle(this);
    QWidget *reference = CenterScreen ? nullptr : QApplication::activeWindow();
    CenterOnReference(reference);
}

namespace {
// The look of the window for general routines: fixed in size, without shortened lines, and with a
// details list of fixed height that counts fully in the window's height because of the -1.
TKLProgressFormLook generalRoutinesLook()
{
    TKLProgressFormLook look;
    look.sizeable = false;
    look.barHeight = 18;
    look.ellipsis = false;
    look.detailsFill = false;
    look.labelGap = 4;
    look.barGap = 4;
    look.detailsHeightInSum = -1;
    look.designClient = QSize(436, 332);
    return look;
}
} // namespace

TFrmQVProgress::TFrmQVProgress() : TKLProgressForm(generalRoutinesLook(), QStringLiteral("FrmQVProgress"))
{
    QWidget *active = QApplication::activeWindow();
    // The window takes over the background of the window active at its creation, so the two match.
    if (active) {
        QPalette p = palette();
        p.setColor(QPalette::Window, active->palette().color(QPalette::Window));
        setPalette(p);
    }
    CenterOnReference(active);
}

// ---------------------------------------------------------------- controller

TKLProgressController::TKLProgressController(QWidget *owner, TKLProgressForm *form, int width)
    : m_owner(owner), m_form(form), m_width(width), m_fixedWidth(width)
{
    // The wait before closing can be exchanged by the caller; with an empty function Close does
    // not wait.
    Waiter = [](int ms) { return WaitWithMessages(ms); };
    setFormWidth(width);
}

// Close returns at once for a hidden window and may also end early by an exception, so the windows
// are restored once more before the form, which the controller owns, is deleted.
TKLProgressController::~TKLProgressController()
{
    try {
        Close(0);
    } catch (...) {
        // A destructor passes nothing on; the windows are enabled again below.
    }
    restoreWindows();
    delete m_form;
}

void TKLProgressController::setFormWidth(int width)
{
    m_form->resize(width, m_form->height());
}

void TKLProgressController::SetCaption(const QString &caption)
{
    m_caption = caption;
    // An empty caption brings back the waiting caption, while m_caption keeps the empty text.
    m_form->setWindowTitle(caption.isEmpty() ? kWaitCaption : caption);
}

void TKLProgressController::SetHeader(const QString &header)
{
    m_header = header;
    m_form->lbHeader->setText(header);
    // The header needs both the switch and a text; either one missing hides it, so no empty row
    // remains.
    m_form->lbHeader->setVisible(m_showHeader && !header.isEmpty());
}

void TKLProgressController::showButton(QWidget *button, bool on)
{
    button->setVisible(on);
    m_form->RepositionText(false);   // the buttons close up to the right
}

bool TKLProgressController::IsPausing() const
{
    // Cancel outranks pause, so a loop waiting for the pause to end also leaves it when the user
    // cancels.
    return m_form->PauseFlag && !m_form->CancelFlag;
}

void TKLProgressController::SetDetailsButton(bool on)
{
    m_detailsButton = on;
    showButton(m_form->btnDetails, on);
}

void TKLProgressController::SetPauseButton(bool on)
{
    m_pauseButton = on;
    showButton(m_form->btnPause, on);
}

void TKLProgressController::SetMinimizeButton(bool on)
{
    m_minimizeButton = on;
    showButton(m_form->btnMinimize, on);
}

void TKLProgressController::SetCancelButton(bool on)
{
    m_cancelButton = on;
    showButton(m_form->btnCancel, on);
}

void TKLProgressController::SetWidth(int width)
{
    m_width = width;
    setFormWidth(width);
}

int TKLProgressController::Height() const
{
    return m_form->height();
}

void TKLProgressController::SetHeight(int height)
{
    m_form->resize(m_form->width(), height);
}

void TKLProgressController::SetFixedWidth(int width)
{
    m_fixedWidth = width;
    // 0 or less asks for the default width of the derived controller. Wrapped labels change their
    // height with the width, so the layout follows, and the hook after it can place the window
    // anew.
    setFormWidth(width > 0 ? width : defaultWidth());
    RepositionText();
    placeAfterFixedWidth();
}

void TKLProgressController::SetShowHeader(bool on)
{
    m_showHeader = on;
    m_form->lbHeader->setVisible(on && !m_header.isEmpty());
    RepositionText();
}

void TKLProgressController::SetShowProgressbar(bool on)
{
    m_showProgressbar = on;
    m_form->pb->setVisible(on);
    RepositionText();
}

void TKLProgressController::SetShowProgressbarSub(bool on)
{
    m_showProgressbarSub = on;
    m_form->pbSub->setVisible(on);
    RepositionText();
}

void TKLProgressController::SetMin(qint64 value)
{
    if (value == m_min)
        return;
    m_min = value;
    m_form->pb->SetMin(value);
    m_form->pb->repaint();
}

void TKLProgressController::SetMax(qint64 value)
{
    // An unchanged value costs no repaint, so callers may set the range as often as they like.
    if (value == m_max)
        return;
    m_max = value;
    m_form->pb->SetMax(value);
    m_form->pb->repaint();
}

void TKLProgressController::writeBar(qint64 &stored, qint64 max, TqvProgressbar *bar, qint64 value)
{
    // Cuts a value above the maximum: 120 with a maximum of 100 is stored as 100. There is no
    // lower limit here. The reference lets both bars share this code, each with its own stored
    // position.
    stored = value > max ? max : value;
    bar->SetPosition(stored);
    if (m_form->isVisible())
        bar->repaint();
    // The timer needs the event loop, which busy work may not reach, so each step also brings the
    // duration up to date.
    m_form->RefreshDuration();
}

void TKLProgressController::changePosition(qint64 value)
{
    writeBar(m_position, m_max, m_form->pb, value);
}

// Writes one status line and repaints just that label. The full layout, which also processes
// events, runs only when the caller says that a row appears or goes away.
void TKLProgressController::writeLine(QString &stored, QLabel *label, const QString &text, bool relayout)
{
    stored = text;
    label->setText(text);
    if (m_form->isVisible())
        label->repaint();
    if (relayout)
        RepositionText();
}

void TKLProgressController::SetText(const QString &text)
{
    // This line stays in place even when empty, so no new layout is needed.
    if (text != m_text)
        writeLine(m_text, m_form->lbStatus, text, false);
}

void TKLProgressController::SetText2(const QString &text)
{
    if (text != m_text2)
        writeLine(m_text2, m_form->lbStatus2, text,
                  text.isEmpty() || !m_form->lbStatus2->isVisibleTo(m_form->paProgress));
}

void TKLProgressController::SetSubText(const QString &text)
{
    if (text != m_subText)
        writeLine(m_subText, m_form->lbStatusSub, text, visibilityWouldChange(m_form->lbStatusSub, text));
}

void TKLProgressController::SetSubText2(const QString &text)
{
    if (text != m_subText2)
        writeLine(m_subText2, m_form->lbStatusSub2, text, visibilityWouldChange(m_form->lbStatusSub2, text));
}

void TKLProgressController::SetTextColor(TColor color) { setLabelColor(m_form->lbStatus, color); }
void TKLProgressController::SetText2Color(TColor color) { setLabelColor(m_form->lbStatus2, color); }
void TKLProgressController::SetSubTextColor(TColor color) { setLabelColor(m_form->lbStatusSub, color); }
void TKLProgressController::SetSubText2Color(TColor color) { setLabelColor(m_form->lbStatusSub2, color); }
void TKLProgressController::SetTextStyle(TFontStyles style) { setLabelStyle(m_form->lbStatus, style); }
void TKLProgressController::SetText2Style(TFontStyles style) { setLabelStyle(m_form->lbStatus2, style); }
void TKLProgressController::SetSubTextStyle(TFontStyles style) { setLabelStyle(m_form->lbStatusSub, style); }
void TKLProgressController::SetSubText2Style(TFontStyles style) { setLabelStyle(m_form->lbStatusSub2, style); }

bool TKLProgressController::ShowPercentage() const { return m_form->pb->ShowPercentage(); }
void TKLProgressController::SetShowPercentage(bool on) { m_form->pb->SetShowPercentage(on); }
bool TKLProgressController::SubShowPercentage() const { return m_form->pbSub->ShowPercentage(); }
void TKLProgressController::SetSubShowPercentage(bool on) { m_form->pbSub->SetShowPercentage(on); }

void TKLProgressController::SetShowDuration(bool on)
{
    m_showDuration = on;
    m_form->lbDuration->setVisible(on);
    // The timer ticks only while the label shows; the refresh below fills in the time without
    // waiting for the first tick.
    if (on)
        m_form->TimerDuration.start();
    else
        m_form->TimerDuration.stop();
    m_form->RefreshDuration();
}

void TKLProgressController::SetShowDetails(bool on)
{
    m_showDetails = on;
    // setChecked does not emit clicked, so DetailsClick does not run and DetailsFlag keeps its
    // value.
    if (m_form->btnDetails->isVisibleTo(m_form->paButtons))
        m_form->btnDetails->setChecked(on);
    m_form->SetDetailsVisible(on);
}

void TKLProgressController::SetIconVisible(bool on)
{
    m_iconVisible = on;
    m_form->imgIcon->setVisible(on);
    RepositionText();
}

void TKLProgressController::SetSubVisible(bool on)
{
    m_subVisible = on;
    m_form->lbStatusSub->setVisible(on);
    // RepositionText hides this line again as long as it is empty.
    m_form->lbStatusSub2->setVisible(on);
    m_form->pbSub->setVisible(on);
    RepositionText();
}

void TKLProgressController::SetSubMin(qint64 value)
{
    m_subMin = value;
    m_form->pbSub->SetMin(value);
    m_form->pbSub->repaint();
}

void TKLProgressController::SetSubMax(qint64 value)
{
    m_subMax = value;
    m_form->pbSub->SetMax(value);
    m_form->pbSub->repaint();
}

void TKLProgressController::SetSubPosition(qint64 value)
{
    if (value != m_subPosition)
        writeBar(m_subPosition, m_subMax, m_form->pbSub, value);
}

void TKLProgressController::SetProgressIcon(TProgressIcon icon)
{
    m_progressIcon = icon;
    // For piNone the old picture stays in the label, which is only hidden. The derived controller
    // decides which style of picture is drawn.
    if (icon != piNone)
        m_form->imgIcon->setPixmap(QPixmap::fromImage(KLProgressPicture(icon, useModernPictures())));
    SetIconVisible(icon != piNone);
}

bool TKLProgressController::Canceled() const
{
    return m_form->CancelFlag;
}

void TKLProgressController::SetCanceled(bool on)
{
    m_form->CancelFlag = on;
}

void TKLProgressController::disableOtherWindows()
{
    // Taken before any window is disabled, because Close activates this window again. A value
    // already held is kept.
    if (!m_activeBeforeShow)
        m_activeBeforeShow = QApplication::activeWindow();
    // A second call before restoreWindows adds nothing to the list.
    if (m_windowsRemembered)
        return;
    m_windowsRemembered = true;
    // Only windows enabled now are disabled and listed. One that was disabled for another reason,
    // such as a parent below a modal dialog, is left out and so is not enabled by mistake later.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != m_form && isTaskWindow(w) && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            m_disabled << w;
        }
    // The owner may be a child widget. Disabling its window disables it as well, and isEnabled()
    // is then false; it is listed separately only when the loop did not reach it.
    if (m_owner && m_owner->isEnabled()) {
        m_owner->setEnabled(false);
        m_disabled << m_owner;
    }
}

void TKLProgressController::restoreWindows()
{
    // The list is emptied before the windows are enabled, so a second call does nothing. A window
    // destroyed in the meantime has become null and is skipped.
    const QList<QPointer<QWidget>> disabled = std::exchange(m_disabled, {});
    m_windowsRemembered = false;
    for (const QPointer<QWidget> &w : disabled)
        if (w)
            w->setEnabled(true);
}

QList<QWidget *> TKLProgressController::DisabledWindows() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &w : m_disabled)
        if (w)
            list << w;
    return list;
}

void TKLProgressController::showWindow(bool clearText, bool clearText2, bool clearSubText)
{
    // The other windows are disabled before this one appears, so no input reaches them once it is
    // up.
    disableOtherWindows();
    // Clearing goes through the setters so that the stored text becomes empty along with the
    // label. They skip equal texts, and the same text set after the show then counts as new.
    if (clearText)
        SetText(QString());
    if (clearText2)
        SetText2(QString());
    if (clearSubText)
        SetSubText(QString());
    // The height is settled before show(), because showEvent uses it to keep the window on the
    // screen.
    RepositionText();
    m_form->show();
    m_form->CancelFlag = false;
    m_form->PauseFlag = false;
    // The duration counts from the showing of the window, not from the creation of the controller.
    m_form->StartTime = CurrentUtcDateTime();
    m_form->RefreshDuration();
}

void TKLProgressController::Close(int aDelay)
{
    // A second Close, or the destructor after one, finds the window hidden and does nothing.
    if (!m_form->isVisible())
        return;
    // Whatever fails below, the windows come back and the lines are blanked.
    auto finally = qScopeGuard([this] {
        // On the normal way the list is already empty here; after an exception this call enables
        // the windows.
        restoreWindows();
        if (m_activeBeforeShow)
            m_activeBeforeShow->activateWindow();
        m_activeBeforeShow = nullptr;
        QCoreApplication::processEvents();
        // A space differs from the text shown last, so the same text set later is written again
        // instead of being taken as unchanged.
        SetText(QStringLiteral(" "));
        SetText2(QStringLiteral(" "));
        SetSubText(QStringLiteral(" "));
        SetSubText2(QStringLiteral(" "));
    });
    // The windows are enabled before this one is hidden. With the others still disabled, hiding it
    // could pass the activation to another program.
    restoreWindows();
    m_form->btnMinimize->setEnabled(false);
    m_form->btnPause->setEnabled(false);
    m_form->btnCancel->setEnabled(false);
    // Both bars run to their end, so the window looks finished during the delay.
    SetPosition(m_max);
    SetSubPosition(m_subMax);
    if (m_form->MinimizeFlag) {
        for (const QPointer<QWidget> &w : std::exchange(m_form->Minimized, {}))
            if (w && w->isMinimized())
                w->showNormal();
        m_form->MinimizeFlag = false;
    }
    // A positive delay is remembered: after Close(500) a later Close(0) waits 500 ms too.
    if (aDelay > 0)
        DelayBeforeClose = aDelay;
    if (DelayBeforeClose != 0 && Waiter)
        Waiter(DelayBeforeClose);
    m_form->CloseByController();
    // Done after hiding, so the user does not see the lines vanish, and the next show starts
    // without the second bar.
    SetSubVisible(false);
}

void TKLProgressController::NextStep() { SetPosition(m_position + 1); }
// At the end writeBar cuts the value: with m_subMax 10 a step from 10 stays at 10.
void TKLProgressController::NextStepSub() { SetSubPosition(m_subPosition + 1); }

void TKLProgressController::BringToFront()
{
    m_form->raise();
    m_form->activateWindow();
}

void TKLProgressController::ResetDuration()
{
    m_form->StartTime = CurrentUtcDateTime();
    m_form->RefreshDuration();
}

// Sets the flag alone; unlike a click on the button, it leaves the buttons enabled and writes no
// message.
void TKLProgressController::Cancel() { SetCanceled(true); }

void TKLProgressController::RepositionText() { m_form->RepositionText(); }

void TKLProgressController::ClearDetails()
{
    m_form->lbxDetails->clear();
}

void TKLProgressController::afterDetailChange()
{
    if (!widensDetails())
        return;
    // The horizontal extent follows the widest line.
    QListWidget *list = m_form->lbxDetails;
    int widest = 0;
    // The changed line may have been the widest, so all lines are measured again. The scroll bar
    // is allowed only when one of them is wider than the visible part.
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    list->setHorizontalScrollBarPolicy(widest > list->viewport()->width() ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
}

int TKLProgressController::AddDetail(const QString &s, bool checkstate)
{
    QListWidget *list = m_form->lbxDetails;
    // The list shows each tab as four spaces, while the user data keeps the text unchanged.
    // GetDetail and the search below work on the unchanged text.
    auto *item = new QListWidgetItem(QString(s).replace(QLatin1Char('\t'), QStringLiteral("    ")), list);
    item->setData(Qt::UserRole, s);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    int index = list->count() - 1;
    // The first line with this text gets the check mark and gives the index. Adding "a" to "a",
    // "b" makes three lines and returns 0.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == s) {
            index = i;
            break;
        }
    list->item(index)->setCheckState(checkstate ? Qt::Checked : Qt::Unchecked);
    list->setCurrentRow(index);
    afterDetailChange();
    return index;
}

QString TKLProgressController::GetDetail(int i) const
{
    const QListWidgetItem *item = m_form->lbxDetails->item(i);
    // item() gives null for an index outside the list, which reads as an empty text.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool TKLProgressController::GetDetailCheckstate(int i) const
{
    const QListWidgetItem *item = m_form->lbxDetails->item(i);
    return item && item->checkState() == Qt::Checked;
}

void TKLProgressController::RemoveDetail(int i)
{
    // Deleting an item also takes it out of its list. An index outside the list gives null, and
    // deleting null does nothing.
    delete m_form->lbxDetails->item(i);
}

// For an empty list the index is -1, which finds no item.
void TKLProgressController::RemoveDetail() { RemoveDetail(m_form->lbxDetails->count() - 1); }

void TKLProgressController::ChangeDetail(int i, const QString &s)
{
    QListWidgetItem *item = m_form->lbxDetails->item(i);
    if (!item)
        return;
    item->setText(QString(s).replace(QLatin1Char('\t'), QStringLiteral("    ")));
    // The stored original has to change along with the shown text, or GetDetail would return the
    // old one.
    item->setData(Qt::UserRole, s);
    afterDetailChange();
}

void TKLProgressController::ChangeDetail(const QString &s) { ChangeDetail(m_form->lbxDetails->count() - 1, s); }

void TKLProgressController::ChangeDetailCheckstate(int i, bool checkstate)
{
    if (QListWidgetItem *item = m_form->lbxDetails->item(i))
        item->setCheckState(checkstate ? Qt::Checked : Qt::Unchecked);
}

void TKLProgressController::ChangeDetailCheckstate(bool checkstate)
{
    ChangeDetailCheckstate(m_form->lbxDetails->count() - 1, checkstate);
}

void TKLProgressController::refresh()
{
    // A hidden window needs no drawing, and no events are processed for it either.
    if (!m_form->isVisible())
        return;
    m_form->repaint();
    QCoreApplication::processEvents();
}

void TKLProgressController::SetProgressText(const QString &s, bool primary, TColor col)
{
    if (primary) {
        SetText2(s);
        SetText2Color(col);
    } else {
        SetSubText2(s);
        SetSubText2Color(col);
    }
}

void TKLProgressController::setRange(qint64 position, qint64 maximum)
{
    // The maximum goes first because the position is cut to it. Going from a maximum of 10 to
    // position 50 of 100 in the other order would store 10.
    SetMax(maximum);
    SetPosition(position);
}

bool TKLProgressController::cancelled() const
{
    // A click on Cancel waits in the queue while the work runs. Processing events first lets
    // CancelClick set the flag before it is read, but other handlers can run here as well.
    if (m_form->isVisible())
        QCoreApplication::processEvents();
    return Canceled();
}

// ---------------------------------------------------------------- the two controllers

TQVKLProgress::TQVKLProgress(QWidget *owner) : TKLProgressController(owner, new TFrmQVKLProgress, 400) {}

bool TQVKLProgress::useModernPictures() const
{
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the coloured mode is assumed, which uses the modern pictures.
    const int mode = config ? int(config->GUIMode) : int(gmColored);
    return mode == gmModern || mode == gmColored;
}

void TQVKLProgress::Show(bool cleartext)
{
    // A window already on the screen keeps its texts and its start time.
    if (Form()->isVisible())
        return;
    showWindow(cleartext, cleartext, false);
}

void TQVKLProgress::ApplyPlacementRule()
{
    TKLProgressForm *form = TKLProgressController::Form();
    // The window goes to the middle of the screen on request or when the to-do list is its parent;
    // otherwise it goes over a window. The width has to be final before this, because centring
    // uses it.
    if (CenterScreenFlag || (ParentForm && KLFormClassName(ParentForm) == QStringLiteral("TFrmToDoList"))) {
        const QRect screen = screenArea();
        Top = HalfDifference(screen.height(), form->height());
        Left = HalfDifference(screen.width(), Width());
        form->CenterScreen = true;
        form->CenterOnReference(nullptr);
    } else {
        form->CenterScreen = false;
        // The parent form comes first, then the owner. With neither, the null reference leads to
        // the screen.
        form->CenterOnReference(ParentForm ? ParentForm->window() : Owner() ? Owner()->window() : nullptr);
    }
}

namespace {
int defaultGeneralWidth(QWidget *owner)
{
    // The default width follows the owner's DPI, so it is worked out at each call and not kept.
    return ScaleByDpi(400, owner);
}
} // namespace

TQVProgress::TQVProgress(QWidget *owner)
    : TKLProgressController(owner, new TFrmQVProgress, defaultGeneralWidth(owner)), m_formColor(clBtnFace)
{
}

void TQVProgress::SetFormColor(TColor color)
{
    m_formColor = color;
    QPalette p = Form()->palette();
    p.setColor(QPalette::Window, KLColorFromStored(color));
    Form()->setPalette(p);
}

void TQVProgress::Show()
{
    // Runs on both ways out, also when the window was visible already, so with an owner the form
    // ends in the owner's background colour.
    auto ownerColour = qScopeGuard([this] {
        if (Owner())
            SetFormColor(KLColorToStored(Owner()->palette().color(QPalette::Window)));
    });
    if (Form()->isVisible())
        return;
    // 0 and system colours leave the palette as it is; only a plain colour is applied before the
    // window appears.
    if (m_formColor > 0 && !(m_formColor & kSysColorFlag)) {
        QPalette p = Form()->palette();
        p.setColor(QPalette::Window, KLColorFromStored(m_formColor));
        Form()->setPalette(p);
    }
    // The first line and the sub line are cleared, while the stored second line is kept.
    showWindow(true, false, true);
}

int TQVProgress::defaultWidth() const
{
    return defaultGeneralWidth(Owner());
}

void TQVProgress::placeAfterFixedWidth()
{
    CenterOnOwnerMonitor(Form());
}

// ---------------------------------------------------------------- factories

std::unique_ptr<TQVKLProgress> CreateQVKLProgressEx(const QString &caption, TProgressIcon icon, const QString &text,
                                                    const QString &text2, qint64 max, int width, bool centerScreen,
                                                    QWidget *owner, bool showNow, int fixedWidth)
{
    auto progress = std::make_unique<TQVKLProgress>(owner);
    progress->SetCaption(caption);
    progress->SetProgressIcon(icon);
    if (width > 0) {
        progress->SetFixedWidth(0);
        progress->SetWidth(width);
    }
    progress->ParentForm = owner;
    progress->CenterScreenFlag = centerScreen;
    progress->SetFixedWidth(fixedWidth);   // the window ends fixedWidth wide, 400 for 0
    // Follows the last change of width, so that the window is centred by its final size.
    progress->ApplyPlacementRule();
    progress->SetTextStyle({fsBold});
    progress->SetMax(max);
    if (showNow)
        progress->Show(false);
    // Set after the showing, because showEvent blanks the status lines and would wipe texts set
    // earlier.
    progress->SetText(text);
    progress->SetText2(text2);
    return progress;
}

std::unique_ptr<TQVKLProgress> CreateQVKLProgress(const QString &caption, TProgressIcon icon, qint64 max, int width,
                                                  bool centerScreen, QWidget *owner, bool showNow, int fixedWidth)
{
    return CreateQVKLProgressEx(caption, icon, QString(), QString(), max, width, centerScreen, owner, showNow,
                                fixedWidth);
}

std::unique_ptr<TQVProgress> CreateQVProgressEx(const QString &caption, TProgressIcon icon, const QString &text,
                                                const QString &text2, qint64 max, int width, bool centerScreen,
                                                QWidget *owner)
{
    auto progress = std::make_unique<TQVProgress>(owner);
    progress->SetCaption(caption);
    progress->SetProgressIcon(icon);
    if (width > 0) {
        progress->SetWidth(width);
        progress->SetFixedWidth(0);
    }
    TKLProgressForm *form = progress->Form();
    // The to-do list is recognised by the owner's top-level window, so a control inside it counts
    // too.
    if (centerScreen || (owner && KLFormClassName(owner->window()) == QStringLiteral("TFrmToDoList"))) {
        const QRect screen = screenArea();
        progress->Top = HalfDifference(screen.height(), form->height());
        progress->Left = HalfDifference(screen.width(), form->width());
        form->CenterScreen = true;
        form->CenterOnReference(nullptr);
    } else {
        form->CenterOnReference(owner ? owner->window() : nullptr);
    }
    progress->SetTextStyle({fsBold});
    progress->SetMax(max);
    // This factory always shows the window; the texts follow, since showing blanks the lines.
    progress->Show();
    progress->SetText(text);
    progress->SetText2(text2);
    return progress;
}

std::unique_ptr<TQVProgress> CreateQVProgress(const QString &caption, TProgressIcon icon, qint64 max, int width,
                                              bool centerScreen, QWidget *owner)
{
    return CreateQVProgressEx(caption, icon, QString(), QString(), max, width, centerScreen, owner);
}

} // namespace kl
