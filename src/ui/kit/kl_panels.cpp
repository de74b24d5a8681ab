/*
 * Paints a section panel with a caption bar, a group-box frame that reports hovering, and a
 * looping busy picture. The header panel takes its look from HeaderPanelLook: SetPresets fetches
 * it for the current GUI mode, scales the bar and stores the result in m_look, from which painting
 * reads. The busy indicators start from one animation loaded once, and each steps through it with
 * its own timer and frame index.
 */
#include "kl_panels.h"

#include "businessterms.h"
#include "kl_colors.h"
#include "kl_formplacement.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kl {

TqvHeaderPanelLook HeaderPanelLook(TGuiMode mode)
{
    TqvHeaderPanelLook look;
    // Classic: white caption bar, shaded, 21 pixels.
    if (mode == gmModern || mode == gmColored) {
        look.captionHeight = 23;
        look.shaded = false;
        look.captionColor = look.captionGradientEnd = 0xF9F9F9;
        look.captionLineColor = 0xC0C0C0;
    }
    return look;
}

int HeaderPanelCaptionHeight(int height96, int dpi)
{
    // The product comes before the division: 144 / 96 alone would be 1 in whole numbers and lose
    // the scaling. The 64-bit type keeps the product from overflowing.
    return dpi > 120 ? int(qint64(height96) * dpi / 96) : height96;
}

namespace {
// Without a configuration the panels look as in the coloured mode.
TGuiMode currentGuiMode() { return KLConfiguration() ? KLConfiguration()->GUIMode : gmColored; }
} // namespace

TqvKLHeaderPanel::TqvKLHeaderPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TqvKLHeaderPanel::SetAutoPresets(bool on)
{
    m_autoPresets = on;
    // Switching off keeps the look already applied.
    if (on)
        SetPresets();
}

void TqvKLHeaderPanel::SetCaption(const QString &caption)
{
    // The translated text is stored, so Caption() may differ from what was passed in.
    m_caption = KLTranslateBusinessTerms(caption);
    update();
}

void TqvKLHeaderPanel::SetPresets()
{
    m_look = HeaderPanelLook(currentGuiMode());
    // Scaling starts from the fresh 96-DPI height each time, so repeated calls do not enlarge the
    // bar further.
    m_look.captionHeight = HeaderPanelCaptionHeight(m_look.captionHeight, GetControlDpi(this));
    QFont captionFont = QFrame::font();
    captionFont.setPointSize(m_look.fontSize);
    setFont(captionFont);
    update();
}

// The presets apply once the panel is placed, unless switched off before.
void TqvKLHeaderPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Only the first show applies the presets; after a later change of the GUI mode SetPresets has
    // to be called.
    if (!m_loaded && m_autoPresets)
        SetPresets();
    m_loaded = true;
}

void TqvKLHeaderPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect bar = CaptionRect();
    // Vista and later: both caption colours are the same, so the bar is one colour.
    painter.fillRect(bar, KLColorFromStored(m_look.captionColor));
    painter.setPen(KLColorFromStored(m_look.captionFontColor));
    // In a panel 200 pixels wide this leaves 192 for the caption, and a longer one ends in an
    // ellipsis.
    const QRect textRect = bar.adjusted(4, 2, -4, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
    const TGuiMode mode = currentGuiMode();
    if (mode != gmModern && mode != gmColored)
        return;
    // Caption line and a frame on the right, bottom and left edges (no top edge).
    painter.setPen(KLColorFromStored(m_look.captionLineColor));
    // With a bar of 23 pixels the line lies in row 21, so one row of the caption colour remains
    // below it.
    const int lineY = m_look.captionHeight - 2;
    painter.drawLine(0, lineY, width() - 1, lineY);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(0, 0, 0, height() - 1);
}

// ---- group box panel

TqvGroupboxPanel::TqvGroupboxPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(3, 3, 3, 3);
}

void TqvGroupboxPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (Ctl3D) {
        painter.setPen(KLColorFromStored(clBtnHighlight));
        // A one-pixel pen draws one pixel past the rectangle's width and height, hence the -1. In
        // a panel 100 pixels wide the light frame spans columns 1 to 99 and the dark one 0 to 98;
        // the dark one is drawn last and wins where they cross.
        painter.drawRect(QRect(1, 1, width() - 1, height() - 1).adjusted(0, 0, -1, -1));
        painter.setPen(KLColorFromStored(clBtnShadow));
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1).adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(QColor(Qt::black));   // window frame
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TqvGroupboxPanel::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    if (!isEnabled() || m_hover)
        return;
    // Set before the callback, so that Hovered() already answers true inside it.
    m_hover = true;
    if (OnMouseEnter)
        OnMouseEnter();
}

void TqvGroupboxPanel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (!isEnabled() || !m_hover)
        return;
    m_hover = false;
    if (OnMouseLeave)
        OnMouseLeave();
}

void TqvGroupboxPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

// ---- busy indicator

namespace {
// Read once; every indicator shares the frames.
const TKLNamedAnimation &busyAnimation()
{
    static const TKLNamedAnimation animation = KLLoadNamedAnimation(QStringLiteral("gifProgressCircleSticksSmall"));
    return animation;
}
} // namespace

TQVProgressCircle::TQVProgressCircle(QWidget *parent) : QFrame(parent), m_animation(busyAnimation())
{
    setFrameShape(QFrame::NoFrame);
    // Without frames the panel still takes 24 x 24 pixels.
    setFixedSize(m_animation.frames.isEmpty() ? QSize(24, 24) : m_animation.frames.front().size());
    connect(&m_timer, &QTimer::timeout, this, &TQVProgressCircle::NextFrame);
}

void TQVProgressCircle::SetActive(bool on)
{
    // Starting again goes on from the frame last shown. A missing delay reads as 0, which qMax
    // lifts to 10 ms so that the timer does not fire without pause.
    if (on && !m_animation.frames.isEmpty())
        m_timer.start(qMax(10, m_animation.delays.value(m_frame)));
    else
        m_timer.stop();
}

void TQVProgressCircle::NextFrame()
{
    if (m_animation.frames.isEmpty())
        return;
    m_frame = (m_frame + 1) % int(m_animation.frames.size());
    // Frames can have different delays, so the interval is set anew for each one. A stopped timer
    // stays stopped when NextFrame is called directly.
    if (m_timer.isActive())
        m_timer.setInterval(qMax(10, m_animation.delays.value(m_frame)));
    update();
}

void TQVProgressCircle::paintEvent(QPaintEvent *)
{
    if (m_animation.frames.isEmpty())
        return;
    QPainter painter(this);
    const QImage &frame = m_animation.frames.at(m_frame);
    painter.drawImage(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
}

} // namespace kl
