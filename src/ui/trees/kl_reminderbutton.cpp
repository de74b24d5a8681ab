/*
 * A drop-down button that holds the state of one reminder and shows it as a bell icon, caption and
 * hint. The setters, the loading and the menu choice change m_state and then call UpdateLook,
 * which derives the whole appearance from it. Nothing reaches the database until the owner calls
 * WriteToDB.
 */
#include "kl_reminderbutton.h"

#include "kl_iconlists.h"

#include <QPainter>
#include <QPainterPath>

namespace kl {

QImage KLDrawReminderBell(bool on, int guiMode, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QColor fill, outline;
    // The off state comes first, so the bell is grey in each GUI mode.
    if (!on) {
        fill = QColor(0xBD, 0xBD, 0xBD);
        outline = QColor(0x70, 0x70, 0x70);
    } else if (guiMode == 1) {
        fill = QColor(0xC9, 0xCE, 0xD6);
        outline = QColor(0x5B, 0x65, 0x73);
    } else if (guiMode == 2) {
        fill = QColor(0xFF, 0xB3, 0x00);
        outline = QColor(0xB2, 0x6A, 0x00);
    } else {
        fill = QColor(0xF2, 0xC2, 0x00);
        outline = QColor(0x5A, 0x45, 0x00);
    }
    // Widths grow with the size but have a floor: at 16 pixels the outline is 1.0 wide, at 32 it
    // is 2.0, and below 16 it stays at 1.0.
    p.setPen(QPen(outline, qMax(1.0, s / 16.0)));
    p.setBrush(fill);
    QPainterPath bell;
    bell.moveTo(0.16 * s, 0.76 * s);
    bell.cubicTo(0.30 * s, 0.62 * s, 0.20 * s, 0.16 * s, 0.5 * s, 0.16 * s);
    bell.cubicTo(0.80 * s, 0.16 * s, 0.70 * s, 0.62 * s, 0.84 * s, 0.76 * s);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(0.5 * s, 0.86 * s), 0.09 * s, 0.09 * s);
    p.drawEllipse(QPointF(0.5 * s, 0.11 * s), 0.05 * s, 0.05 * s);
    // Drawn last so that the red stroke lies over the finished bell.
    if (!on) {
        p.setPen(QPen(QColor(0xD0, 0x20, 0x20), qMax(1.5, s / 9.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.12 * s, 0.9 * s), QPointF(0.88 * s, 0.1 * s));
    }
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

TqvKLButtonReminder::TqvKLButtonReminder(QWidget *parent) : TqvCustomButton(parent)
{
    SetButtonMode(bmDropdown);
    resize(36, 21);
    setIconSize(QSize(16, 16));
    UpdateLook();
}

void TqvKLButtonReminder::setShowCaption(bool on)
{
    m_showCaption = on;
    UpdateLook();
}

void TqvKLButtonReminder::setReminder_nr(const QString &value)
{
    // Setting the same key again does not reload; LoadReminder has to be called directly for that.
    if (value == m_state.reminder_nr)
        return;
    m_state.reminder_nr = value;
    LoadReminder(value);
}

void TqvKLButtonReminder::setObject_nr(const QString &value)
{
    m_state.object_nr = value;
    const QString key = KLFindObjectReminder(value, m_state.ID);
    // When no reminder is found, the current state stays as it is, with only the object key
    // changed.
    if (!key.isEmpty())
        setReminder_nr(key);
}

void TqvKLButtonReminder::setLeadtime(TDateTime value)
{
    m_state.leadtime = value;
    UpdateLook();
}

void TqvKLButtonReminder::setActive(bool on)
{
    m_state.active = on;
    UpdateLook();
}

bool TqvKLButtonReminder::LoadReminder(const QString &key)
{
    const bool loaded = KLLoadButtonReminder(m_state, key);
    // Runs even after a failed load, so the button matches whatever m_state then holds.
    UpdateLook();
    return loaded;
}

bool TqvKLButtonReminder::WriteToDB()
{
    return KLWriteButtonReminder(m_state);
}

void TqvKLButtonReminder::UpdateLook()
{
    const int mode = int(KLCurrentGuiMode());
    setText(KLReminderCaption(m_state.active, m_showCaption));
    setIcon(QIcon(QPixmap::fromImage(KLDrawReminderBell(m_state.active, mode, iconSize().height()))));
    setToolTip(KLReminderHint(m_state.active, m_state.leadtime));
    // Without the right to create or edit reminders the owner's save must not write one.
    if (!KLReminderRightsGranted())
        setEnabled(false);
    update();
}

void TqvKLButtonReminder::DoPopup(QObject *sender)
{
    // The lines are rebuilt at each opening because they depend on the current state and lead
    // time.
    SetDropDownItems(KLReminderDropDownLines(m_state.active, m_state.leadtime));
    TqvCustomButton::DoPopup(sender);
}

void TqvKLButtonReminder::DoPopupClick(TqvMenuItem *item)
{
    // The choice is identified by the item's tooltip, not its caption, so the tooltips of the
    // drop-down lines must stay in step with KLReminderApplyChoice.
    KLReminderApplyChoice(item->toolTip(), m_state.active, m_state.leadtime);
    UpdateLook();
    // Comes after the state and look are updated, so the handler already sees the new choice.
    if (OnClick)
        OnClick(this);
}

} // namespace kl
