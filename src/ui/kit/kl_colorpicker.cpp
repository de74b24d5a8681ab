/*
 * Couples a tool button with its colour palette. A press, a click or SetDroppedDown(true) asks
 * OnDropChanging, marks the cell of the current colour and shows the popup; its CloseUp signal
 * leads back into popupClosed, which turns the choice into the new selection colour. Both
 * directions share m_droppedDown, which is set before the popup is shown and cleared before it is
 * hidden, so a nested open or close ends at once. The popup holds the palette's texts and spacing,
 * the button keeps and paints the rest.
 */
#include "kl_colorpicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace kl {

TqvColorPickerButton::TqvColorPickerButton(QWidget *parent)
    : QToolButton(parent)
    , m_popup(new TColorPopup(this))
{
    m_popup->hide();
    resize(45, 22);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
    connect(m_popup, &TColorPopup::CloseUp, this, &TqvColorPickerButton::popupClosed);
    // The caption's accelerator and the space key click the button: that opens the palette too.
    connect(this, &QToolButton::clicked, this, [this] {
        // mousePressEvent does not call the base class, so a mouse press on the button does not
        // arrive here a second time.
        if (isEnabled() && !m_droppedDown)
            SetDroppedDown(true);
    });
    m_popup->OnHint = [this](int cell, QString &hint) {
        if (OnHint)
            OnHint(this, cell, hint);
        // A hint still empty after the handler falls back to the button's tool tip, except for
        // kPaletteNoCell.
        if (hint.isEmpty() && cell != kPaletteNoCell)
            hint = toolTip();
    };
}

QSize TqvColorPickerButton::sizeHint() const
{
    return QSize(45, 22);
}

void TqvColorPickerButton::SetSelectionColor(TColor color)
{
    // An equal colour ends here without OnChange; popupClosed relies on that when it hands back
    // the old colour after a cancel.
    if (color == m_selectionColor)
        return;
    m_selectionColor = color;
    update();
    if (m_droppedDown)
        m_popup->SelectMatchingCell(color);
    Q_EMIT OnChange(this);
}

void TqvColorPickerButton::SetDefaultText(const QString &text)
{
    m_popup->SetDefaultText(text);
    // The text cells count towards the palette's size, so an open popup is aligned anew.
    if (m_droppedDown)
        m_popup->ShowPopupAligned(this);
}

void TqvColorPickerButton::SetCustomText(const QString &text)
{
    m_popup->SetCustomText(text);
    if (m_droppedDown)
        m_popup->ShowPopupAligned(this);
}

void TqvColorPickerButton::SetShowSystemColors(bool on)
{
    m_popup->SetShowSysColors(on);
    if (m_droppedDown)
        m_popup->ShowPopupAligned(this);
}

void TqvColorPickerButton::SetPopupSpacing(int spacing)
{
    m_popup->SetSpacing(spacing);
    update();
}

void TqvColorPickerButton::SetDropDownArrowColor(TColor color)
{
    m_arrowColor = color;
    update();
}

void TqvColorPickerButton::SetDropDownWidth(int width)
{
    m_dropDownWidth = width;
    update();
}

void TqvColorPickerButton::SetIndicatorBorder(TIndicatorBorder border)
{
    m_indicatorBorder = border;
    update();
}

// Disabled wins over open; bsExclusive is never returned.
TButtonState TqvColorPickerButton::State() const
{
    if (!isEnabled())
        return bsDisabled;
    return m_droppedDown ? bsDown : bsUp;
}

int TqvColorPickerButton::ArrowSize() const
{
    const int dpi = logicalDpiX();
    // Integer arithmetic: 144 DPI gives 5 * 144 / 96 = 7.
    return dpi > 96 ? 5 * dpi / 96 : 5;
}

// Only opening can be refused, and a refusal changes nothing and fires no OnDropChanged. Closing
// this way takes over no colour.
void TqvColorPickerButton::SetDroppedDown(bool open)
{
    if (open == m_droppedDown)
        return;
    if (open) {
        bool allowed = true;
        if (OnDropChanging)
            OnDropChanging(this, allowed);
        if (!allowed)
            return;
        m_droppedDown = true;
        m_popup->SelectMatchingCell(m_selectionColor);
        m_popup->ShowPopupAligned(this);
    } else {
        m_droppedDown = false;
        m_popup->hide();
    }
    Q_EMIT OnDropChanged(this);
    update();
}

void TqvColorPickerButton::DoDefaultSelect()
{
    Q_EMIT OnDefaultSelect(this);
}

// Ends an open palette once. SetSelectionColor runs while m_droppedDown is still true, so OnChange
// handlers see the palette as open and the popup's marked cell follows the colour.
void TqvColorPickerButton::popupClosed(bool accept)
{
    if (!m_droppedDown)
        return;
    TColor result = m_selectionColor;
    if (accept) {
        const int cell = m_popup->SelectedIndex();
        if (cell == kPaletteDefaultCell || cell == kPaletteNoCell) {
            DoDefaultSelect();
            // An OnDefaultSelect handler may have set a new colour; without reading it again the
            // old one would be written back below.
            result = m_selectionColor;
        } else {
            result = m_popup->SelectedColor(result);
        }
    }
    SetSelectionColor(result);
    m_droppedDown = false;
    // The flag is already cleared, so a CloseUp raised by hiding would return at the top.
    if (m_popup->isVisible())
        m_popup->hide();
    Q_EMIT OnDropChanged(this);
    update();
    // Also fires after a cancel, then with the unchanged colour.
    Q_EMIT m_popup->OnSelectionChanged(result);
}

void TqvColorPickerButton::mousePressEvent(QMouseEvent *event)
{
    // Any left press opens the palette; the button itself never looks pressed.
    if (event->button() == Qt::LeftButton && isEnabled() && !m_droppedDown)
        SetDroppedDown(true);
    event->accept();
}

void TqvColorPickerButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A disabled button closes its palette (which is disabled with it).
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_droppedDown)
        popupClosed(false);
}

void TqvColorPickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TqvColorPickerButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_droppedDown)
        Q_EMIT OnDblClick(this);
    event->accept();
}

// For 45 x 22 with a 15 pixel drop-down zone: a caption gives a bar at (4, 14) of 22 x 6; without
// caption and icon it is (2, 2) of 24 x 18. A 16 x 16 icon moves the left edge to 22 and leaves 4
// pixels of width.
QRect TqvColorPickerButton::IndicatorRect() const
{
    const QRect content(0, 0, width() - m_dropDownWidth, height());
    if (!text().isEmpty())
        return QRect(content.left() + 4, height() - 2 - 6, content.width() - 8, 6);
    QRect r = QRect(0, 0, width() - m_dropDownWidth - 2, height()).adjusted(2, 2, -2, -2);
    if (!icon().isNull()) {
        const QSize glyph = iconSize();
        r.setLeft(r.left() + glyph.width() + 4);
        r.setTop((height() - glyph.height()) / 2);
        r.setHeight(glyph.height());
    }
    return r;
}

void TqvColorPickerButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    const QPalette &pal = palette();
    const bool hovered = underMouse() && isEnabled();
    if (autoRaise()) {
        if (m_droppedDown || hovered) {
            QStyleOptionToolButton opt;
            initStyleOption(&opt);
            opt.features = QStyleOptionToolButton::None;
            opt.state |= QStyle::State_Raised;
            p.drawPrimitive(QStyle::PE_PanelButtonTool, opt);
        }
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        if (m_droppedDown)
            opt.state |= QStyle::State_Sunken;
        p.drawPrimitive(QStyle::PE_PanelButtonCommand, opt);
    }
    // Separator of the drop-down zone.
    const int sx = width() - m_dropDownWidth;
    p.setPen(PaletteQColor(kSysBtnHighlight, pal));
    p.drawLine(sx, 2, sx, height() - 2);
    p.setPen(PaletteQColor(kSysBtnShadow, pal));
    p.drawLine(sx - 1, 2, sx - 1, height() - 2);

    // Glyph and caption in the content area.
    const QRect content(0, 0, sx - 1, height());
    if (!icon().isNull()) {
        const QSize glyph = iconSize();
        const QPixmap pm = icon().pixmap(glyph, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(QPoint(4, (height() - glyph.height()) / 2), pm);
    }
    if (!text().isEmpty()) {
        p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The bottom 8 pixels stay free for the indicator bar, 6 high with 2 below it.
        p.drawText(content.adjusted(0, 0, 0, -8), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }

    // The colour indicator.
    const QRect ind = IndicatorRect();
    const TColor shown = (m_selectionColor == KLPaletteColorNone || m_selectionColor == 0) ? kSysBtnFace : m_selectionColor;
    switch (m_indicatorBorder) {
    case ibFlat:
        p.fillRect(ind, PaletteQColor(shown, pal));
        p.setPen(PaletteQColor(kSysBtnShadow, pal));
        // A one pixel pen draws the outline one pixel beyond the rectangle's size, hence the
        // shrinking.
        p.drawRect(ind.adjusted(0, 0, -1, -1));
        break;
    case ibSunken:
    case ibRaised: {
        const QBrush fill(PaletteQColor(shown, pal));
        qDrawShadePanel(&p, ind, pal, m_indicatorBorder == ibSunken, 1, &fill);
        break;
    }
    case ibNone:
        p.fillRect(ind, PaletteQColor(shown, pal));
        break;
    }

    // The arrow.
    const int a = ArrowSize();
    const int cx = sx + m_dropDownWidth / 2;
    const int cy = height() / 2;
    // With a = 5 the top edge runs from cx - 3 to cx + 3 at cy - 2, and the tip lies at cy + 2.
    const QPolygon arrow{QPoint(cx - a / 2 - 1, cy - a / 4 - 1), QPoint(cx + a / 2 + 1, cy - a / 4 - 1),
                         QPoint(cx, cy + a / 2)};
    p.setRenderHint(QPainter::Antialiasing, false);
    if (isEnabled()) {
        p.setPen(PaletteQColor(m_arrowColor, pal));
        p.setBrush(PaletteQColor(m_arrowColor, pal));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(PaletteQColor(kSysBtnShadow, pal));
    }
    p.drawPolygon(arrow);
}

} // namespace kl
