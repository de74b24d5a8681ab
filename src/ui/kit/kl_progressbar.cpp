/*
 * Keeps a clamped 64-bit position and paints it as a gradient strip with a text over it. The
 * writers of range, position and text return early when nothing changes, so a loop that repeats a
 * value causes no repaint. Painting reads the state back through FilledRect and ShownText, which
 * leave the arithmetic to two free functions that need no widget. Both measure the position
 * against Max alone; Min is only a lower limit for writes.
 */
#include "kl_progressbar.h"

#include "kl_formstyle.h"
#include "kl_graphics.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace kl {

namespace {

constexpr TColor kFillColor = 0x2BA228;   // red 40, green 162, blue 43 (stored colour)

// Upper and left edges dark grey, lower and right edges white, `width` nested frames.
void drawSunkenFrame(QPainter &painter, QRect rect, int width)
{
    // The white lines come last and so own the top right and bottom left corners. The loop ends
    // early once the shrinking rectangle is empty, so a large width on a tiny bar does no harm.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
        painter.setPen(Qt::white);
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

int KLProgressFillRight(qint64 position, qint64 max, int innerLeft, int innerRight)
{
    if (max <= 0)
        return innerLeft;
    // Doubles keep the product from overflowing for large 64-bit positions. With edges 2 and 148,
    // position 50 of 100 gives 74, while position 1 gives 1 and is raised to 2, an empty fill.
    const double right = std::trunc(double(position) / double(max) * double(innerRight));
    return std::max(innerLeft, int(right));
}

QString KLProgressBarText(qint64 position, qint64 max, bool showPercentage, const QString &text)
{
    if (max <= 0)
        return QString();
    if (showPercentage)
        return QStringLiteral("%1%").arg(qint64(std::trunc(double(position) / double(max) * 100.0)));
    return text;
}

TqvProgressbar::TqvProgressbar(QWidget *parent) : QWidget(parent)
{
    m_font = QFont(GetDefaultFontName(), 9);
    m_font.setBold(true);
    resize(150, 20);
    // Double-buffered by the window system; no background erase between frames.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TqvProgressbar::SetFont(const QFont &font)
{
    m_font = font;
    update();
}

void TqvProgressbar::SetShowPercentage(bool on)
{
    m_showPercentage = on;
    update();
}

void TqvProgressbar::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void TqvProgressbar::SetMin(qint64 value)
{
    value = std::max<qint64>(value, 0);
    if (value == m_min)
        return;
    m_min = value;
    if (m_position < m_min)
        m_position = m_min;
    update();
}

void TqvProgressbar::SetMax(qint64 value)
{
    value = std::max<qint64>(value, 0);
    if (value == m_max)
        return;
    m_max = value;
    if (m_position > m_max)
        m_position = m_max;
    update();
}

void TqvProgressbar::SetPosition(qint64 value)
{
    // Max is applied last and wins if Min lies above it: Min 10 and Max 5 give 5 for every value.
    value = std::min(std::max(value, m_min), m_max);
    if (value == m_position)
        return;
    m_position = value;
    update();
}

void TqvProgressbar::SetBevelWidth(int width)
{
    m_bevelWidth = width;
    update();
}

void TqvProgressbar::StepIt()
{
    SetPosition(m_position + m_step);
}

QRect TqvProgressbar::innerRect() const
{
    return rect().adjusted(2, 2, -2, -2);
}

QRect TqvProgressbar::FilledRect() const
{
    if (m_max <= 0)
        return QRect();
    QRect r = innerRect();
    // Right edges are exclusive in the computation, inclusive in QRect.
    const int right = KLProgressFillRight(m_position, m_max, r.left(), r.left() + r.width());
    // A bar 150 wide has inner columns 2 to 147, so the exclusive edge is 148 at Max and the fill
    // ends at 147. An edge equal to the left side makes the rectangle invalid, which is returned
    // as an empty one.
    r.setRight(right - 1);
    return r.isValid() ? r : QRect();
}

QString TqvProgressbar::ShownText() const
{
    return KLProgressBarText(m_position, m_max, m_showPercentage, m_text);
}

void TqvProgressbar::SetFillColors(TColor start, TColor end)
{
    // The flag is compared too, because after ResetFillColors the old colours are still stored and
    // setting the same pair must switch them on again.
    if (m_customFill && m_fillStart == start && m_fillEnd == end)
        return;
    m_customFill = true;
    m_fillStart = start;
    m_fillEnd = end;
    update();
}

void TqvProgressbar::ResetFillColors()
{
    if (!m_customFill)
        return;
    m_customFill = false;
    update();
}

void TqvProgressbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget is marked opaque, so Qt erases nothing beforehand and this fill has to cover
    // every pixel.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    drawSunkenFrame(painter, rect(), m_bevelWidth);
    const QRect filled = FilledRect();
    if (!filled.isEmpty())
        GradientFillRect(painter, filled, gtVertical,
                         m_customFill ? QList<TColor>{m_fillStart, m_fillEnd}
                                      : QList<TColor>{kFillColor, ScaleColorBrightnessClamped(kFillColor, 0.8)});
    const QString text = ShownText();
    if (!text.isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

} // namespace kl
