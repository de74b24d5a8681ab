// Notes that take no focus: markup, sizing, stacking and the list of timed notes.
#include "kl_hintwindow.h"

#include "kl_controlstate.h"
#include "kl_dialogicons.h"
#include "kl_formplacement.h"
#include "klformpositions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace kl {

namespace {

std::atomic<bool> g_markupOn{true};
// Plain pointers that do not own the notes; the destructor takes each note out, so no entry
// outlives its note.
QList<TqvHintwindow *> g_listed;       // notes with a timer
QPointer<TqvHintwindow> g_current;     // the note created last, while it shows

void unlist(TqvHintwindow *note)
{
    g_listed.removeAll(note);
}

void forgetCurrent(TqvHintwindow *note)
{
    if (g_current == note)
        g_current = nullptr;
}

// The whole desktop: every monitor together.
QRect desktopRect()
{
    QRect all;
    // Uniting with the initial null rectangle yields the first monitor's bounds. Without monitors
    // the result stays null.
    for (const TKLMonitor &m : KLCurrentScreen()->monitorList())
        all = all.united(m.bounds);
    return all;
}

QRect primaryBounds()
{
    const QList<TKLMonitor> monitors = KLCurrentScreen()->monitorList();
    // The first monitor in the list counts as the primary one; the fixed size keeps the centring
    // arithmetic usable when the list is empty.
    return monitors.isEmpty() ? QRect(0, 0, 1920, 1080) : monitors.first().bounds;
}

// Used for measuring as well as painting, so that the measured and the drawn text have the same
// size.
QFont noteFont(const QWidget *note, int pointSize, bool bold)
{
    QFont font = note->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The pause, the note's own timeout, or none.
int timerInterval(int timeout)
{
    // A timeout of -1 gives 2500 ms. Zero does not arrive here from ShowHintwindowAt, which then
    // creates a note without a timer.
    return timeout == -1 ? kHintHidePause : timeout;
}

} // namespace

// ---- rules

THintText ParseHintMarkup(const QString &text, bool markupOn)
{
    THintText result;
    if (!markupOn) {
        result.body = text;
        return result;
    }
    static const QString start = QStringLiteral("\\hs");
    static const QString end = QStringLiteral("\\he");
    if (text.startsWith(start)) {
        // For "\hsTitle\heText" the end mark is found at 8: the header is the 5 characters from 3,
        // "Title", and the body starts at 11, "Text".
        const qsizetype close = text.indexOf(end, start.size());
        if (close < 0) {
            result.header = text.mid(start.size());
        } else {
            result.header = text.mid(start.size(), close - start.size());
            result.body = text.mid(close + end.size());
        }
    } else {
        result.body = text;
    }
    // Replaced after the split, in both parts. With markup on, these two-character sequences are
    // converted wherever they stand, so a path such as C:\temp would get a tab.
    for (QString *part : {&result.header, &result.body}) {
        part->replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        part->replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    }
    return result;
}

bool KLHintMarkupEnabled()
{
    return g_markupOn.load();
}

void KLSetHintMarkupEnabled(bool on)
{
    g_markupOn.store(on);
}

int KLStackHintTop(int y, const QList<QRect> &listedNotes)
{
    // Each match moves y for the notes that follow in the list. With y 100 and notes at 100
    // (height 20) and 122 (height 30), y becomes 122 and then 154.
    for (const QRect &note : listedNotes)
        if (note.top() == y)
            y += note.height() + 2;
    return y;
}

// Works only on numbers and the given measure function, so the sizes can be worked out without a
// widget. The steps build on each other: natural size, then wrapping, then the height limit, then
// the header's extra space.
THintLayout KLHintActivateBounds(const QPoint &topLeft, const THintText &text, const THintLimits &limits,
                                 const THintMeasure &measure)
{
    THintLayout result;
    const QSize body = measure(text.body, 800, false);
    int headerWidth = 0;
    int headerHeight = 0;
    if (!text.header.isEmpty()) {
        const QSize header = measure(text.header, 0, true);
        headerWidth = header.width() + 8;
        headerHeight = header.height() + 12;
    }
    // A body of 100 x 13 without a header gives 125 x 19 at font size 8. A header of 80 x 13
    // counts as 88 x 25, so the width stays 125 (against 123) and the height becomes 44, and 56
    // after the later 12.
    int width = std::max(body.width() + 25, headerWidth + 35);
    int height = (body.height() + 6 + headerHeight) * limits.fontSize / 8;
    auto wrappedHeight = [&](int w) { return measure(text.body, w, false).height() + limits.lineHeight + 10; };
    // A fixed width wins over the maximum width. In both cases the body is measured again at the
    // new width, as wrapping makes it higher: a natural width of 525 with a limit of 350 gives 356
    // and the height of the text wrapped at 350.
    if (limits.fixedWidth > 0) {
        width = limits.fixedWidth + 6;
        height = wrappedHeight(limits.fixedWidth);
    } else if (width > limits.maxWidth) {
        width = limits.maxWidth + 6;
        height = wrappedHeight(limits.maxWidth);
    }
    // The limit comes before the header's 12 pixels, so a capped note with a header is 612 high
    // for a limit of 600. The flag makes paintEvent draw the dots.
    if (height > limits.maxHeight) {
        height = limits.maxHeight;
        result.maxHeightReached = true;
    }
    if (!text.header.isEmpty())
        height += 12;
    // Replaces whatever height was computed so far, since a note with only a header has a set
    // height.
    if (!text.header.isEmpty() && text.body.isEmpty())
        height = limits.headerOnlyHeight;
    result.bounds = QRect(topLeft, QSize(width, height));
    return result;
}

QRect KLHintCalcRect(int maxWidth, const QString &text, bool withIcon, const THintMeasure &measure)
{
    // A text that measures 100 x 13 with its two blanks gives 106 x 15, or 138 x 15 with an icon.
    const QSize size = measure(text + QStringLiteral("  "), maxWidth, false);
    return QRect(0, 0, size.width() + 6 + (withIcon ? 32 : 0), size.height() + 2);
}

QRect KLHintKeepInside(QRect bounds, int maxY, const QRect &desktop)
{
    // With maxY 500, a note at 480 that is 40 high moves up to 460. The sums of position and size
    // are used because QRect's bottom() and right() lie one pixel inside the edge.
    if (maxY >= 0 && bounds.top() + bounds.height() > maxY)
        bounds.moveTop(maxY - bounds.height());
    if (bounds.top() + bounds.height() > desktop.top() + desktop.height())
        bounds.moveTop(desktop.top() + desktop.height() - bounds.height());
    if (bounds.left() + bounds.width() > desktop.left() + desktop.width())
        bounds.moveLeft(desktop.left() + desktop.width() - bounds.width());
    // Left and top are checked last, so that a note larger than the desktop shows its top left
    // corner and runs over at the right or bottom.
    if (bounds.left() < desktop.left())
        bounds.moveLeft(desktop.left());
    if (bounds.top() < desktop.top())
        bounds.moveTop(desktop.top());
    return bounds;
}

QString KLHintIconName(THintStyle style)
{
    // Indexed by the style's value, so the order must follow THintStyle: hsWarning is 3 and gives
    // "HINT_ICON_WARNING". A new style needs an entry at the same position.
    static const char *const names[] = {"",
                                        "HINT_ICON_INFO",
                                        "HINT_ICON_ABOUT",
                                        "HINT_ICON_WARNING",
                                        "HINT_ICON_QUESTION",
                                        "HINT_ICON_LIGHTBULB",
                                        "HINT_ICON_HOURGLASS",
                                        "HINT_ICON_CLOCK"};
    return QString::fromLatin1(names[style]);
}

QPixmap KLHintIcon(THintStyle style, int size)
{
    if (style == hsNone)
        return QPixmap();
    const QPixmap picture = LoadDialogBitmap(KLHintIconName(style));
    if (picture.size() == QSize(size, size))
        return picture;
    // The proportions are kept, so a picture that is not square comes out smaller than asked in
    // one direction: 32 x 16 becomes 16 x 8 for size 16.
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// ---- the note

TqvHintwindow::TqvHintwindow(QWidget *owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    // Together with the window flags this keeps the keyboard focus in the form the user is working
    // in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont font = QApplication::font();
    font.setPointSize(9);
    setFont(font);
    // Every new note takes over this place, timed or not; an older note may still be on screen but
    // is then no longer the current one.
    g_current = this;
}

// Creates and lists the note but does not start its timer. ShowHintwindowAt starts it once the
// note is placed, so the time runs from then.
TqvHintwindow *TqvHintwindow::CreateAndTimer(QWidget *owner, int timeout)
{
    auto *note = new TqvHintwindow(owner);
    note->m_timer = new QTimer(note);
    note->m_timer->setInterval(timeout);
    note->m_timer->setSingleShot(true);
    // The timeout only hides the note; the object lives on until its owner or a caller deletes it.
    // With the note as the connection's context, nothing is called after its deletion.
    QObject::connect(note->m_timer, &QTimer::timeout, note, [note] {
        note->m_timer->stop();
        unlist(note);
        forgetCurrent(note);
        note->hide();
    });
    g_listed.append(note);
    return note;
}

TqvHintwindow::~TqvHintwindow()
{
    unlist(this);
    forgetCurrent(this);
}

THintMeasure TqvHintwindow::measure(int pointSize) const
{
    // The function returned holds a pointer to this note and must not be used after the note is
    // gone.
    return [this, pointSize](const QString &text, int width, bool bold) {
        const QFontMetrics metrics(noteFont(this, pointSize, bold));
        if (text.isEmpty())
            return QSize(0, 0);
        // Width 0 means no wrapping; the large rectangle then leaves each line its full length.
        const int flags = Qt::TextExpandTabs | (width > 0 ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(QRect(0, 0, width > 0 ? width : 100000, 100000), flags, text).size();
    };
}

QRect TqvHintwindow::CalcHintRect(int maxWidth, const QString &text) const
{
    return KLHintCalcRect(maxWidth, text, HintStyle != hsNone, measure(font().pointSize()));
}

// Only the top left of the rectangle is used; the size is computed anew from the text. HintStyle,
// MaxY and the fixed width must be set before the call, since they are read here.
void TqvHintwindow::ActivateHint(const QRect &rect, const QString &text)
{
    const THintText parsed = ParseHintMarkup(text, KLHintMarkupEnabled());
    m_header = parsed.header;
    m_caption = parsed.body;
    THintLimits limits;
    limits.fixedWidth = m_festeBreite;
    limits.maxWidth = m_maxBreite;
    limits.maxHeight = m_maxHoehe;
    // With 8 the factor fontSize / 8 in KLHintActivateBounds is 1, so the height is not scaled
    // again.
    limits.fontSize = 8;
    limits.lineHeight = QFontMetrics(font()).height();
    limits.headerOnlyHeight = ScaleByDpi(22, parentWidget());
    THintLayout layout = KLHintActivateBounds(rect.topLeft(), parsed, limits, measure(font().pointSize()));
    // The icon's column comes on top of the measured text.
    if (HintStyle != hsNone && limits.fixedWidth <= 0)
        layout.bounds.setWidth(layout.bounds.width() + 28);
    m_maxHReached = layout.maxHeightReached;
    // Placed before show(), so the note does not appear at an old position first.
    setGeometry(KLHintKeepInside(layout.bounds, MaxY, desktopRect()));
    show();
    raise();
    update();
}

void TqvHintwindow::setCaptionText(const QString &text)
{
    // The header of the last ActivateHint stays, and the size is not adapted to the new text.
    m_caption = text;
    update();
}

void TqvHintwindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = HintStyle == hsNone ? QColor(Qt::white) : QColor(0xFE, 0xFE, 0xFE);
    p.fillRect(rect(), back);
    // The border is the background darkened by 120 per channel and held at 0 or above: 254 becomes
    // 134.
    p.setPen(QColor(std::max(0, back.red() - 120), std::max(0, back.green() - 120), std::max(0, back.blue() - 120)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, width() - 4, height() - 4), 2.5, 2.5);

    // A header starts 8 pixels down; a body alone fills the note, which is only
    // 6 pixels higher than its text.
    QRect area = rect().adjusted(6, m_header.isEmpty() ? 3 : 8, -6, -2);
    if (HintStyle != hsNone) {
        const int iconSize = ScaleValueByDpi(16, GetControlDpi(parentWidget()), true);
        p.drawPixmap(8, area.top(), KLHintIcon(HintStyle, iconSize));
        // The text starts to the right of the icon: at 36 for an icon of 16 pixels.
        area.setLeft(8 + iconSize + 12);
    }
    p.setPen(Qt::black);
    if (!m_header.isEmpty()) {
        p.setFont(noteFont(this, font().pointSize(), true));
        const QRect used = p.boundingRect(area, Qt::TextExpandTabs, m_header);
        p.drawText(area, Qt::TextExpandTabs, m_header);
        // The body moves below the drawn header by the header's height plus 4; without a header it
        // starts at the area's top.
        if (!m_caption.isEmpty())
            area.setTop(area.top() + used.height() + 4);
    }
    p.setFont(font());
    p.drawText(area, Qt::TextWordWrap | Qt::TextExpandTabs, m_caption);
    if (m_maxHReached)
        p.drawText(QPoint(width() - 82, area.bottom() - 14), QStringLiteral("..."));
}

void TqvHintwindow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A click closes the note early. Taking it off the list lets the same text be shown again at
    // once, without waiting for the timer.
    unlist(this);
    forgetCurrent(this);
    hide();
}

// ---- showing and releasing notes

TqvHintwindow *ShowHintwindowAt(int x, int y, const QString &text, int timeout, THintStyle style, int fixedWidth,
                                QWidget *form, const QColor &color, TqvHintwindow *reuse, int maxY, bool noForm)
{
    QString shown = text;
    // A text with real line breaks gets one more at its end. This happens before the parsing, so
    // the comparison with listed notes uses the same form of the text that they were shown with.
    if (shown.contains(QLatin1Char('\r')) || shown.contains(QLatin1Char('\n')))
        shown += QLatin1Char('\n');
    const THintText parsed = ParseHintMarkup(shown, KLHintMarkupEnabled());
    // Only timed notes are in the list, so the same text can be shown twice without a timer.
    // Callers must expect the null result.
    if (!reuse)
        for (const TqvHintwindow *listed : std::as_const(g_listed))
            if (listed->caption() == parsed.body && listed->header() == parsed.header)
                return nullptr;

    // Only -1 for both coordinates triggers the search for a form; a single -1 merely centres on
    // that axis. The main form is a fallback just when no window is active: an active but hidden
    // window leaves the note without a form.
    const bool automatic = x == -1 && y == -1;
    if (automatic) {
        if (noForm) {
            form = nullptr;
        } else if (!form) {
            QWidget *active = QApplication::activeWindow();
            if (active && active->isVisible())
                form = active;
            else if (!active && KLMainForm() && KLMainForm()->isVisible())
                form = KLMainForm();
        }
    }

    TqvHintwindow *note = reuse;
    if (!note)
        note = timeout != 0 ? TqvHintwindow::CreateAndTimer(form, timerInterval(timeout)) : new TqvHintwindow(form);
    // These values come before CalcHintRect and ActivateHint, which read the style, the fixed
    // width and MaxY.
    note->MaxY = maxY;
    note->setFesteBreite(fixedWidth);
    note->setNoteColor(color.isValid() ? color : QColor(Qt::white));
    note->HintStyle = style;

    const bool formVisible = form && form->isVisible();
    const QRect formRect = formVisible ? form->window()->frameGeometry() : QRect();
    const QRect screen = primaryBounds();
    int measureWidth = formVisible ? formRect.width() : screen.width();
    if (fixedWidth > 0 && fixedWidth < measureWidth)
        measureWidth = fixedWidth;
    const QRect measured = note->CalcHintRect(measureWidth, shown);
    const bool centreX = x == -1;
    const bool centreY = y == -1;
    QList<QRect> listedRects;
    for (const TqvHintwindow *listed : std::as_const(g_listed))
        if (listed != note)
            listedRects.append(listed->geometry());
    if (formVisible) {
        if (centreX)
            x = formRect.left() + HalfDifference(formRect.width(), measured.width());
        if (centreY)
            y = formRect.top() + HalfDifference(formRect.height(), measured.height());
        else
            y = KLStackHintTop(y, listedRects);
    } else {
        if (centreX)
            x = screen.left() + HalfDifference(screen.width(), measured.width());
        if (centreY)
            y = screen.top() + HalfDifference(screen.height(), measured.height());
    }
    const int width = fixedWidth > 0 ? fixedWidth : measured.width();

    // A reused note keeps its top and height; only the body, the left edge and the width change.
    if (reuse) {
        note->setCaptionText(shown);
        note->setGeometry(x, note->y(), width, note->height());
    } else {
        note->ActivateHint(QRect(x, y, width, measured.height()), shown);
        QRect bounds = note->geometry();
        // ActivateHint chose its own size, which can differ from the measured one, so a centred
        // note is centred again with its real bounds. That may push it over the right or bottom
        // edge, hence the second check against the desktop.
        if (formVisible && centreX)
            bounds.moveLeft(formRect.left() + HalfDifference(formRect.width(), bounds.width()));
        if (formVisible && centreY)
            bounds.moveTop(formRect.top() + HalfDifference(formRect.height(), bounds.height()));
        const QRect desktop = desktopRect();
        if (bounds.left() + bounds.width() > desktop.left() + desktop.width())
            bounds.moveLeft(desktop.left() + desktop.width() - bounds.width() - 1);
        if (bounds.top() + bounds.height() > desktop.top() + desktop.height())
            bounds.moveTop(desktop.top() + desktop.height() - bounds.height() - 1);
        note->setGeometry(bounds);
    }
    if (note->timer())
        note->timer()->start();
    note->update();
    return note;
}

TqvHintwindow *ShowHintwindow(const QString &text, int timeout, THintStyle style, int fixedWidth, QWidget *form,
                              TqvHintwindow *reuse, int maxY, bool noForm)
{
    return ShowHintwindowAt(-1, -1, text, timeout, style, fixedWidth, form, QColor(), reuse, maxY, noForm);
}

TqvHintwindow *ShowHintwindowAtControl(QWidget *control, const QString &text, int timeout, THintStyle style,
                                       int fixedWidth)
{
    if (!control)
        return nullptr;
    // An empty text shows the control's tool tip; the added line break makes ShowHintwindowAt
    // append another one.
    const QString shown = text.isEmpty() ? control->toolTip() + QLatin1Char('\n') : text;
    QPoint at;
    if (control->isWindow())
        at = control->mapToGlobal(QPoint(0, 0));
    else
        at = control->mapToGlobal(QPoint(0, control->height()));
    return ShowHintwindowAt(at.x(), at.y(), shown, timeout, style, fixedWidth, control->window());
}

void UpdateHintwindowText(QPointer<TqvHintwindow> &note, const QString &text)
{
    // Place, style, width and form are read first, because FreeHintwindow deletes the note and
    // clears the pointer. Without a note the defaults lead to an information note centred on the
    // first monitor.
    QPoint at(-1, -1);
    THintStyle style = hsInformation;
    int fixedWidth = -1;
    QWidget *form = nullptr;
    if (note) {
        at = note->pos();
        style = note->HintStyle;
        fixedWidth = note->festeBreite();
        form = note->parentWidget();
    }
    FreeHintwindow(note, false);
    // The new note has no timer and therefore is not listed. An empty text becomes one blank. The
    // pointer ends up null if a timed note already shows the same text.
    note = ShowHintwindowAt(at.x(), at.y(), text.isEmpty() ? QStringLiteral(" ") : text, 0, style, fixedWidth, form,
                            QColor(), nullptr, -1, true);
}

// The note is hidden but not deleted, so the pointer stays valid for the caller; FreeHintwindow
// does both.
void ReleaseHintwindow(TqvHintwindow *note, bool refresh)
{
    if (!note)
        return;
    unlist(note);
    note->hide();
    forgetCurrent(note);
    if (refresh)
        if (QWidget *active = QApplication::activeWindow())
            active->update();
}

void FreeHintwindow(QPointer<TqvHintwindow> &note, bool refresh)
{
    // The pointer also reads null when the note's owner has already deleted it, so a second
    // deletion cannot happen.
    if (!note)
        return;
    ReleaseHintwindow(note, refresh);
    delete note.data();
    note = nullptr;
}

void ReleaseAllHintwindows()
{
    ReleaseHintwindow(g_current, false);
    // The loop runs over a copy because ReleaseHintwindow removes entries from g_listed. The
    // current note was released before and is no longer in it.
    const QList<TqvHintwindow *> listed = g_listed;
    for (TqvHintwindow *note : listed)
        ReleaseHintwindow(note, false);
}

void HideCurrentHintwindow()
{
    // Hiding is all that happens here: a timed note stays listed, and its text counts as shown
    // until its timer ends.
    if (g_current)
        g_current->hide();
}

TqvHintwindow *CurrentHintwindow()
{
    return g_current.data();
}

QList<TqvHintwindow *> ListedHintwindows()
{
    // Returns a copy of the list, but its pointers are good only as long as the notes exist.
    return g_listed;
}

TqvHintwindow *ShowInfoHint(int left, int top, const QString &text, QWidget *form, const QColor &color)
{
    if (!form)
        form = QApplication::activeWindow() ? QApplication::activeWindow() : KLMainForm();
    // Created without a parent, timer or list entry, so nothing but the caller ends this note. The
    // form serves only to place it.
    auto *note = new TqvHintwindow(nullptr);
    // The style is set before measuring, as the default style would add 32 pixels for an icon.
    note->HintStyle = hsNone;
    note->setNoteColor(color.isValid() ? color : QApplication::palette().color(QPalette::ToolTipBase));
    const bool formVisible = form && form->isVisible();
    const QRect area = formVisible ? form->frameGeometry() : primaryBounds();
    const QRect measured = note->CalcHintRect(area.width(), text);
    // Each axis is centred on its own, so a given left can be combined with a centred top.
    if (left == -1)
        left = area.left() + HalfDifference(area.width(), measured.width());
    if (top == -1)
        top = area.top() + HalfDifference(area.height(), measured.height());
    note->ActivateHint(QRect(QPoint(left, top), measured.size()), text);
    return note;
}

TqvHintwindow *ShowInfoHintCentred(const QString &text, QWidget *form)
{
    return ShowInfoHint(-1, -1, text, form, QColor());
}

} // namespace kl
