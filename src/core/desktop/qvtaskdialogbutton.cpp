/*
 * Draws a button by hand from a glyph, a caption and a rounded frame, and keeps the two mouse
 * flags that pick glyph and frame colour. The mouse handlers set m_mouseIn and m_mouseDown and
 * call update(); paintEvent() then reads the flags afresh. Look and behaviour come from public
 * fields that the owner fills in, and assigning one does not repaint by itself. MeasureCaption()
 * splits the caption with the same function as the painting, so a layout can size the button
 * beforehand.
 */
#include "qvtaskdialogbutton.h"

#include "qvtaskdialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace kl {

TTaskDialogButton::TTaskDialogButton(QWidget *parent) : QAbstractButton(parent)
{
    resize(22, 23);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize TTaskDialogButton::MeasureCaption(const QString &caption, bool multiLine, const QFont &headingFont,
                                        const QFont &bodyFont, bool commandLink)
{
    const QStringList lines = SplitCommandLinkCaption(caption, multiLine);
    int width = 0, height = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QFontMetrics fm(i == 0 ? headingFont : bodyFont);
        int w = fm.boundingRect(QRect(), Qt::TextShowMnemonic, lines[i]).width();
        int h = fm.height();
        // A one-line caption gets no additions, even for a command link. With a heading height of
        // 18 and two further lines of 15 the sum is 28 + 17 + 17 = 62.
        if (commandLink && lines.size() > 1) {
            w += 8;
            h += i == 0 ? 10 : 2;
        }
        width = qMax(width, w);
        height += h;
    }
    return {width, height};
}

void TTaskDialogButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (BackColor.isValid())
        p.fillRect(rect(), BackColor);
    QColor frame;
    if (m_mouseDown)
        frame = BorderColorDown;
    else if (m_mouseIn)
        frame = BorderColorHot;
    // Later tests override earlier ones: focus beats hover, and a disabled button ends with an
    // invalid colour, which suppresses the frame below.
    if (hasFocus())
        frame = BorderColorDown;
    if (!isEnabled())
        frame = QColor();

    QPixmap glyph = Picture;
    if (m_mouseDown && !PictureDown.isNull())
        glyph = PictureDown;
    else if (m_mouseIn && !PictureHot.isNull())
        glyph = PictureHot;
    if (!isEnabled() && !PictureDisabled.isNull())
        glyph = PictureDisabled;

    const QString caption = text();
    int textLeft = 2;
    if (!glyph.isNull()) {
        if (caption.isEmpty()) {
            p.drawPixmap((width() - glyph.width()) / 2, (height() - glyph.height()) / 2, glyph);
        } else {
            p.drawPixmap(4, (height() - glyph.height()) / 2, glyph);
            textLeft = 4 + glyph.width() + 3;
        }
    }
    if (!caption.isEmpty()) {
        const QStringList lines = SplitCommandLinkCaption(caption, MultiLine);
        const QColor disabled(192, 192, 192);
        if (lines.size() <= 1) {
            p.setFont(HeadingFont);
            p.setPen(isEnabled() ? HeadingColor : disabled);
            p.drawText(QRect(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                       lines.value(0));
        } else {
            // The block is measured without the command link additions. With a height of 60, a
            // heading of 18 and one further line of 15, y starts at (60 - 33) / 2 + 2 = 15 and the
            // second line at 15 + 18 + 4 = 37.
            const QSize block = MeasureCaption(caption, true, HeadingFont, font(), false);
            int y = (height() - block.height()) / 2 + 2;
            for (int i = 0; i < lines.size(); ++i) {
                const QFont f = i == 0 ? HeadingFont : font();
                const QFontMetrics fm(f);
                p.setFont(f);
                p.setPen(isEnabled() ? (i == 0 ? HeadingColor : TextColor) : disabled);
                p.drawText(QRect(textLeft, y, width() - textLeft, fm.height()), Qt::AlignLeft | Qt::TextShowMnemonic,
                           lines[i]);
                y += fm.height() + (i == 0 ? 4 : 2);
            }
        }
    }
    if (frame.isValid()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

void TTaskDialogButton::enterEvent(QEnterEvent *)
{
    m_mouseIn = true;
    if (AutoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    update();
    if (OnMouseEnter)
        OnMouseEnter();
}

void TTaskDialogButton::leaveEvent(QEvent *)
{
    m_mouseIn = false;
    update();
    if (OnMouseLeave)
        OnMouseLeave();
}

void TTaskDialogButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_mouseDown = true;
    update();
    QAbstractButton::mousePressEvent(e);
}

void TTaskDialogButton::mouseReleaseEvent(QMouseEvent *e)
{
    // Cleared before the base class runs, because that emits clicked() synchronously and the
    // handlers should find the button released.
    m_mouseDown = false;
    update();
    QAbstractButton::mouseReleaseEvent(e);
}

void TTaskDialogButton::keyPressEvent(QKeyEvent *e)
{
    // Handled on the key press and not passed on, so Enter does not also reach the dialog's
    // default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TTaskDialogButton::focusInEvent(QFocusEvent *e)
{
    update();
    QAbstractButton::focusInEvent(e);
}

void TTaskDialogButton::focusOutEvent(QFocusEvent *e)
{
    update();
    QAbstractButton::focusOutEvent(e);
}

} // namespace kl
