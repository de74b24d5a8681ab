/*
 * Draws a colour-picking window and turns mouse and key input into a choice, while the palette
 * rules supply geometry, cell numbers and colour matching. The setters feed relayout, which
 * refreshes m_layout; painting and hit testing both read it and so agree on positions. Input
 * changes m_hoverIndex, m_selectedIndex and m_customIndex, and closing emits CloseUp, at which
 * point SelectedColor gives the result. Set the texts and the system colour switch before calling
 * SelectMatchingCell, because matching depends on which cells exist.
 */
#include "kl_colorpalette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

#include <cmath>

namespace kl {

namespace {

// The palette role (and group) standing for each of the 25 system colours.
struct TSystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
// Indexed by the system colour number, so the order must stay in step with the name table behind
// PaletteSystemColorName: entry 15 is the button face in both.
const TSystemRole kSystemRoles[kPaletteSystemColors] = {
    {QPalette::Active, QPalette::Mid},               // scroll bar
    {QPalette::Active, QPalette::Dark},              // background (desktop)
    {QPalette::Active, QPalette::Highlight},         // active caption
    {QPalette::Inactive, QPalette::Mid},             // inactive caption
    {QPalette::Active, QPalette::Base},              // menu
    {QPalette::Active, QPalette::Base},              // window
    {QPalette::Active, QPalette::Shadow},            // window frame
    {QPalette::Active, QPalette::WindowText},        // menu text
    {QPalette::Active, QPalette::Text},              // window text
    {QPalette::Active, QPalette::HighlightedText},   // caption text
    {QPalette::Active, QPalette::Button},            // active border
    {QPalette::Inactive, QPalette::Button},          // inactive border
    {QPalette::Active, QPalette::Mid},               // application workspace
    {QPalette::Active, QPalette::Highlight},         // highlight
    {QPalette::Active, QPalette::HighlightedText},   // highlight text
    {QPalette::Active, QPalette::Button},            // button face
    {QPalette::Active, QPalette::Dark},              // button shadow
    {QPalette::Disabled, QPalette::Text},            // gray text
    {QPalette::Active, QPalette::ButtonText},        // button text
    {QPalette::Inactive, QPalette::WindowText},      // inactive caption text
    {QPalette::Active, QPalette::Light},             // button highlight
    {QPalette::Active, QPalette::Shadow},            // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 3D light
    {QPalette::Active, QPalette::ToolTipText},       // info text
    {QPalette::Active, QPalette::ToolTipBase},       // info background
};

const QColor kCellFrame(0x80, 0x80, 0x80);
// The width of a sunken or raised edge (the platform's edge metric).
constexpr int kEdge = 2;

TColor toValue(const QColor &c)
{
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

// The colour a colour cell stands for.
TColor cellColor(int cell)
{
    // Cells past the named colours yield a system value, not an RGB one: cell 47 gives system
    // number 47 - 32 = 15. The text cells have negative numbers, so callers must sort them out
    // first.
    if (cell >= 0 && cell < kPaletteStandardColors)
        return PaletteStandardColors()[size_t(cell)].color;
    return KLSystemColorBit | TColor(cell - kPaletteStandardColors);
}

// The size is the distance between opposite corners: size 22 puts each corner 11 pixels from the
// centre. One corner points straight down, which leaves the left and right sides vertical.
QPolygonF hexagon(QPointF center, double size)
{
    static const double angles[6] = {90, 30, -30, -90, -150, -210};
    QPolygonF points;
    for (double a : angles) {
        const double r = a * M_PI / 180.0;
        points << center + QPointF(std::cos(r) * 0.5 * size, std::sin(r) * 0.5 * size);
    }
    return points;
}

} // namespace

QColor PaletteQColor(TColor color, const QPalette &palette)
{
    if (color & KLSystemColorBit) {
        // The low byte carries the system number. A number beyond the table gets the button colour
        // instead of reading past the array.
        const int n = int(color & 0xFF);
        if (n < kPaletteSystemColors)
            return palette.color(kSystemRoles[n].group, kSystemRoles[n].role);
        return palette.color(QPalette::Button);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor PaletteSystemRgb(TColor color)
{
    return toValue(PaletteQColor(color, QApplication::palette()));
}

TColorPopup::TColorPopup(QWidget *parent, bool embedded)
    : QWidget(parent, embedded ? Qt::Widget : Qt::Popup | Qt::FramelessWindowHint)
    , m_embedded(embedded)
{
    // paintEvent fills the whole rectangle, so Qt need not clear the background first. Pixels left
    // unpainted there would show leftovers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and cells would not
    // react to hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    relayout();
}

// Recomputes m_layout and fits the window to it. A setter that changes a text, the spacing or the
// system colour switch must end here, or painting and clicks keep using the old rectangles.
void TColorPopup::relayout()
{
    const QFontMetrics fm(font());
    const auto extent = [&](const QString &text) {
        // An empty size tells LayoutColorPalette that the cell is absent. The ampersand marks the
        // shortcut letter and takes no room when drawn, so it is not measured.
        return text.isEmpty() ? QSize() : QSize(fm.horizontalAdvance(QString(text).remove(u'&')), fm.height());
    };
    m_layout = LayoutColorPalette(extent(m_defaultText), extent(m_customText), m_showSysColors,
                                  kEdge, m_spacing);
    // Removing the text removes the custom cell. If it stayed selected, WindowSize would still
    // return the unfolded height.
    if (!m_layout.hasCustomText && m_selectedIndex == kPaletteCustomCell)
        m_selectedIndex = kPaletteNoCell;
    setFixedSize(WindowSize());
    update();
}

void TColorPopup::SetDefaultText(const QString &text)
{
    m_defaultText = text;
    relayout();
}

void TColorPopup::SetCustomText(const QString &text)
{
    m_customText = text;
    relayout();
}

void TColorPopup::SetShowSysColors(bool on)
{
    m_showSysColors = on;
    relayout();
}

void TColorPopup::SetSpacing(int spacing)
{
    m_spacing = std::max(spacing, 0);
    relayout();
}

// The result depends on m_selectedIndex, so a change of selection must be followed by
// setFixedSize, as relayout and SetSelectedIndex do.
QSize TColorPopup::WindowSize() const
{
    return m_selectedIndex == kPaletteCustomCell ? m_layout.unfoldedWindow() : m_layout.window;
}

void TColorPopup::buildCombs()
{
    // The comb blends outwards from a grey of this intensity. The number and order of its entries
    // do not depend on the intensity, so m_customIndex keeps pointing at the same spot after a
    // rebuild, though the colour there may change.
    const float i = float(m_centerIntensity);
    m_colorCombs = BuildColorComb(m_layout.radius, TRGB{i, i, i});
    m_bwCombs = BuildGreyRow(m_layout.combSize);
    m_combsBuilt = true;
}

const TCombArray &TColorPopup::ColorCombs()
{
    if (!m_combsBuilt)
        buildCombs();
    return m_colorCombs;
}

const TCombArray &TColorPopup::BWCombs()
{
    if (!m_combsBuilt)
        buildCombs();
    return m_bwCombs;
}

void TColorPopup::SetCenterIntensity(double intensity)
{
    m_centerIntensity = std::clamp(intensity, 0.0, 1.0);
    buildCombs();
    update();
}

void TColorPopup::SelectMatchingCell(TColor color)
{
    m_currentColor = color;
    // The comb is searched at the present centre intensity, and colours must match exactly. For
    // example, 0x0066FF gives cell 1 and custom index 0. Without a match no cell is selected, but
    // m_currentColor keeps the value.
    const TPaletteMatch match = MatchPaletteColor(color, m_showSysColors, m_layout.hasCustomText, BWCombs(),
                                                  ColorCombs(), &PaletteSystemRgb);
    m_customIndex = match.customIndex;
    SetSelectedIndex(match.cell);
}

void TColorPopup::SetSelectedIndex(int cell)
{
    // The text cells can be selected only while they have a text. Colour cells are not checked
    // here; SelectedColor answers with the fallback for one the layout does not show.
    if (cell == kPaletteCustomCell && !m_layout.hasCustomText)
        cell = kPaletteNoCell;
    if (cell == kPaletteDefaultCell && !m_layout.hasDefaultText)
        cell = kPaletteNoCell;
    m_selectedIndex = cell;
    setFixedSize(WindowSize());
    update();
}

TColor TColorPopup::CustomColor(TColor fallback) const
{
    // Reads the arrays without building them, which a const method could not do. A non-zero
    // m_customIndex comes from searches that went through BWCombs and ColorCombs, so the arrays
    // are filled by then.
    return PaletteCustomColor(m_customIndex, m_bwCombs, m_colorCombs, fallback);
}

TColor TColorPopup::SelectedColor(TColor fallback) const
{
    if (m_layout.isColorCell(m_selectedIndex))
        return cellColor(m_selectedIndex);
    if (m_selectedIndex == kPaletteCustomCell)
        return CustomColor(fallback);
    return fallback;
}

void TColorPopup::ShowPopupAligned(QWidget *button)
{
    m_anchor = button;
    const QSize size = WindowSize();
    QPoint pos = button ? button->mapToGlobal(QPoint(-1, button->height())) : QPoint(0, 0);
    const QScreen *screen = button ? button->screen() : QApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // QRect::bottom is the last row inside, hence the + 1. With a desktop 1040 high, a window 300
    // high and a button from y 775 to 800, the window would end at 1100 and is pulled up to 740.
    // That would cover the button, so it goes above it, to 775 - 300 = 475.
    if (pos.y() + size.height() > desktop.bottom() + 1) {
        pos.setY(desktop.bottom() + 1 - size.height());
        if (button && pos.y() < button->mapToGlobal(QPoint(0, button->height())).y())
            pos.setY(button->mapToGlobal(QPoint(0, 0)).y() - size.height());
    }
    if (pos.x() + size.width() > desktop.right() + 1)
        pos.setX(std::max(desktop.right() + 1 - size.width(), desktop.left()));
    m_closing = false;
    move(pos);
    show();
    raise();
    setFocus();
}

void TColorPopup::closeUp(bool accept)
{
    // m_closing stops a second signal: hide() below runs hideEvent, which would otherwise report a
    // cancel after an accept, and a receiver that closes or hides the window itself would do the
    // same. Members are still used after the signal, so a receiver must not delete the popup
    // directly in its slot.
    if (m_closing)
        return;
    m_closing = true;
    m_selectionMode = smNone;
    m_leftDown = false;
    Q_EMIT CloseUp(accept);
    if (!m_embedded)
        hide();
    m_closing = false;
}

void TColorPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden from outside (a press elsewhere, the program losing activation): cancelled.
    if (!m_embedded && !m_closing) {
        m_closing = true;
        Q_EMIT CloseUp(false);
        m_closing = false;
    }
}

void TColorPopup::setHover(int cell)
{
    if (cell == m_hoverIndex)
        return;
    m_hoverIndex = cell;
    update();
}

void TColorPopup::handleCustomArea(QPoint pos, bool pressed)
{
    if (m_selectedIndex != kPaletteCustomCell)
        return;
    const QRect slider = m_layout.sliderRect;
    // Once a slider drag has begun it follows the pointer's height even when the pointer strays
    // sideways. A press needs to hit the slider, widened by 12 pixels on the right to take in the
    // triangle.
    if (m_selectionMode == smRamp || (pressed && slider.adjusted(0, -2, 12, 2).contains(pos))) {
        m_selectionMode = smRamp;
        SetCenterIntensity(PaletteSliderIntensity(pos.y(), slider));
        return;
    }
    const int grey = FindCombEntry(BWCombs(), pos - m_layout.bwCombRect.topLeft(), m_layout.combSize, true);
    // Grey entry i is stored as -i - 1 and comb entry i as i + 1, which keeps 0 free for no
    // choice: white, the first grey entry, is -1 and the comb's centre is 1. A drag stays with the
    // area it started in, so one begun in the comb ignores the grey row.
    if (grey >= 0 && (pressed || m_selectionMode == smBW)) {
        m_selectionMode = smBW;
        m_customIndex = -grey - 1;
        update();
        return;
    }
    const int comb = FindCombEntry(ColorCombs(), pos - m_layout.combCenter(), m_layout.combSize, false);
    if (comb >= 0 && (pressed || m_selectionMode == smColor)) {
        m_selectionMode = smColor;
        m_customIndex = comb + 1;
        update();
        return;
    }
    // A press on blank space clears the choice, while a drag across it keeps the last entry hit.
    if (pressed) {
        m_selectionMode = smNone;
        m_customIndex = 0;
        update();
    }
}

void TColorPopup::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Qt hands a popup the presses made outside it as well; they count as cancelling.
    if (!rect().contains(pos)) {
        closeUp(false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_leftDown = true;
    const int cell = m_layout.cellAt(pos);
    // A press merely shows the cell sunken; the choice falls on release, at the position the
    // pointer has then. The explicit update is needed because setHover does nothing when the
    // pointer was already over this cell.
    if (cell != kPaletteNoCell) {
        setHover(cell);
        update();
        return;
    }
    handleCustomArea(pos, true);
}

void TColorPopup::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int cell = m_layout.cellAt(pos);
    setHover(cell);
    // While a drag passes over a cell, the slider or comb choice stays as it was.
    if ((event->buttons() & Qt::LeftButton) && cell == kPaletteNoCell && m_selectionMode != smNone)
        handleCustomArea(pos, false);
}

void TColorPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_leftDown = false;
    const QPoint pos = event->position().toPoint();
    const int cell = m_layout.cellAt(pos);
    const TSelectionMode mode = m_selectionMode;
    m_selectionMode = smNone;
    if (cell != kPaletteNoCell) {
        // Must be worked out before SetSelectedIndex, which overwrites the old selection it
        // compares with.
        const bool unfold = cell == kPaletteCustomCell && m_selectedIndex != kPaletteCustomCell;
        SetSelectedIndex(cell);
        if (unfold && !m_embedded && isVisible() && m_anchor)
            ShowPopupAligned(m_anchor);   // the taller window must fit on the screen again
        if (cell != kPaletteCustomCell)
            closeUp(true);
        return;
    }
    // Releasing on a comb or grey choice accepts it. Releasing the slider leaves the window open,
    // so that a colour can still be picked at the new intensity.
    if (m_selectedIndex == kPaletteCustomCell && (mode == smColor || mode == smBW) && m_customIndex != 0)
        closeUp(true);
}

void TColorPopup::keyPressEvent(QKeyEvent *event)
{
    // The hovered cell takes precedence over the selected one, so keys carry on from where the
    // mouse last pointed.
    const int current = PaletteCurrentCell(m_hoverIndex, m_selectedIndex, m_showSysColors);
    const bool hasDefault = m_layout.hasDefaultText, hasCustom = m_layout.hasCustomText;
    const auto move = [&](TPaletteKey key) {
        setHover(PaletteKeyMove(current, key, hasDefault, hasCustom, m_showSysColors));
        event->accept();
    };
    switch (event->key()) {
    case Qt::Key_Left:
        return move(TPaletteKey::Left);
    case Qt::Key_Up:
        return move(TPaletteKey::Up);
    case Qt::Key_Right:
        return move(TPaletteKey::Right);
    case Qt::Key_Down:
        return move(TPaletteKey::Down);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current != kPaletteNoCell)
            SetSelectedIndex(current);
        closeUp(true);
        return;
    case Qt::Key_Escape:
        closeUp(false);
        return;
    default:
        break;
    }
    if (event->modifiers() & Qt::AltModifier) {
        // QKeySequence::mnemonic turns a text such as "&More" into Alt+M. The default cell's
        // shortcut accepts and closes, whereas the custom cell's shortcut unfolds the area and
        // leaves the window open.
        const QKeySequence pressed(event->key() | Qt::AltModifier);
        if (hasDefault && QKeySequence::mnemonic(m_defaultText) == pressed) {
            SetSelectedIndex(kPaletteDefaultCell);
            closeUp(true);
            return;
        }
        if (hasCustom && m_selectedIndex != kPaletteCustomCell && QKeySequence::mnemonic(m_customText) == pressed) {
            SetSelectedIndex(kPaletteCustomCell);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QString TColorPopup::HintAt(QPoint point)
{
    const int cell = m_layout.cellAt(point);
    QString hint;
    if (cell >= 0)
        return PaletteCellName(cell);
    if (cell == kPaletteDefaultCell || cell == kPaletteCustomCell) {
        if (OnHint)
            OnHint(cell, hint);
        return hint;
    }
    if (m_selectedIndex == kPaletteCustomCell) {
        if (m_layout.sliderRect.adjusted(0, 0, 12, 0).contains(point))
            return QStringLiteral("Intensity: %1%").arg(int(std::lround(m_centerIntensity * 100)));
        // During a press the hint describes the chosen entry, even if the pointer has slipped off
        // it; otherwise it describes the entry under the pointer. A value of 0x0066FF reads as red
        // 255, green 102, blue 0.
        int k = m_leftDown ? m_customIndex : 0;
        if (!k) {
            const int grey = FindCombEntry(BWCombs(), point - m_layout.bwCombRect.topLeft(), m_layout.combSize, true);
            const int comb = FindCombEntry(ColorCombs(), point - m_layout.combCenter(), m_layout.combSize, false);
            k = grey >= 0 ? -grey - 1 : (comb >= 0 ? comb + 1 : 0);
        }
        if (k) {
            const TColor c = PaletteCustomColor(k, m_bwCombs, m_colorCombs, 0);
            return QStringLiteral("red: %1, green: %2, blue: %3").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
        }
    }
    if (OnHint)
        OnHint(kPaletteNoCell, hint);
    return hint;
}

bool TColorPopup::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = HintAt(help->pos());
        // An empty hint has to take down the previous one, which could otherwise stay visible over
        // a place it does not describe.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this, QRect(), 5000);
        return true;
    }
    return QWidget::event(event);
}

void TColorPopup::paintCell(QPainter &p, int cell)
{
    const QPalette &pal = palette();
    const QRect r = m_layout.cellRect(cell);
    const bool selected = cell == m_selectedIndex;
    const bool hovered = cell == m_hoverIndex;
    p.fillRect(r, selected && !hovered ? PaletteQColor(kSysBtnHighlight, pal) : PaletteQColor(kSysBtnFace, pal));
    if (selected || (hovered && m_leftDown))
        qDrawShadePanel(&p, r, pal, true, 1);
    else if (hovered)
        qDrawShadePanel(&p, r, pal, false, 1);
    if (cell >= 0) {
        // LayoutColorPalette uses the same inset for the custom sample, which keeps it as large as
        // these squares.
        const int inset = m_layout.margin + 1;
        const QRect square = r.adjusted(inset, inset, -inset, -inset);
        p.fillRect(square, PaletteQColor(cellColor(cell), pal));
        p.setPen(kCellFrame);
        p.drawRect(square.adjusted(0, 0, -1, -1));
        return;
    }
    const QString text = cell == kPaletteDefaultCell ? m_defaultText : m_customText;
    p.setPen(pal.color(QPalette::ButtonText));
    if (cell == kPaletteDefaultCell) {
        p.setPen(PaletteQColor(kSysBtnShadow, pal));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text);
        return;
    }
    QRect textRect = r;
    textRect.setRight(m_layout.customColorRect.left() - 2);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    const QRect sample = m_layout.customColorRect;
    if (m_customIndex != 0) {
        p.fillRect(sample, PaletteQColor(CustomColor(0), pal));
        p.setPen(kCellFrame);
    } else {
        p.setPen(PaletteQColor(kSysBtnShadow, pal));
    }
    p.drawRect(sample.adjusted(0, 0, -1, -1));
}

void TColorPopup::paintCustomArea(QPainter &p)
{
    const QPalette &pal = palette();
    const QSize unfolded = m_layout.unfoldedWindow();
    // Covers just the strip that unfolding adds. Qt paints a QImage with its raster engine, which
    // supports the XOR mode used for the chosen outline.
    QImage area(QSize(unfolded.width(), unfolded.height() - m_layout.window.height()), QImage::Format_RGB32);
    const QPoint origin(0, m_layout.window.height());
    area.fill(PaletteQColor(kSysBtnFace, pal));
    {
        // The braces end this painter before drawImage reads the image. The translation lets the
        // code inside use window coordinates.
        QPainter a(&area);
        a.translate(-origin);
        a.setRenderHint(QPainter::Antialiasing, true);
        a.setPen(Qt::NoPen);
        const auto drawRow = [&](const TCombArray &entries, QPoint at, bool greyRow, int chosen) {
            for (int i = 0; i < int(entries.size()); ++i) {
                // The ends of the grey row are twice as large, matching the doubled reach in
                // FindCombEntry.
                const bool doubled = greyRow && (i == 0 || i == int(entries.size()) - 1);
                const double size = doubled ? 2.0 * m_layout.combSize : m_layout.combSize;
                a.setBrush(PaletteQColor(entries[size_t(i)].Color, pal));
                a.drawPolygon(hexagon(QPointF(at + QPoint(entries[size_t(i)].X, entries[size_t(i)].Y)), size));
            }
            if (chosen >= 0 && chosen < int(entries.size())) {
                const bool doubled = greyRow && (chosen == 0 || chosen == int(entries.size()) - 1);
                const double size = doubled ? 2.0 * m_layout.combSize : m_layout.combSize;
                // Drawn after the loop so that neighbours do not cover the outline. XOR with white
                // inverts what lies below, giving black on white and white on black. The restore
                // brings back the normal mode and the empty pen for the next drawRow call.
                a.save();
                a.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                a.setPen(QPen(Qt::white, 2));
                a.setBrush(Qt::NoBrush);
                a.drawPolygon(hexagon(QPointF(at + QPoint(entries[size_t(chosen)].X, entries[size_t(chosen)].Y)), size));
                a.restore();
            }
        };
        drawRow(ColorCombs(), m_layout.combCenter(), false, m_customIndex > 0 ? m_customIndex - 1 : -1);
        drawRow(BWCombs(), m_layout.bwCombRect.topLeft(), true, m_customIndex < 0 ? -m_customIndex - 1 : -1);
        a.setRenderHint(QPainter::Antialiasing, false);
        const QRect s = m_layout.sliderRect;
        for (int y = 0; y < s.height(); ++y) {
            const int grey = 255 - int(std::lround(255.0 * y / std::max(1, s.height() - 1)));
            a.setPen(QColor(grey, grey, grey));
            a.drawLine(s.left(), s.top() + y, s.left() + 9, s.top() + y);
        }
        // The reverse of PaletteSliderIntensity: on a slider 100 pixels high, intensity 0.25 puts
        // the triangle's tip 75 pixels below the top.
        const int ty = s.top() + int(std::lround((1.0 - m_centerIntensity) * s.height()));
        const int tx = s.left() + 11;
        a.setPen(Qt::NoPen);
        a.setBrush(Qt::black);
        a.drawPolygon(QPolygon{QPoint(tx, ty), QPoint(tx + 6, ty - 5), QPoint(tx + 6, ty + 5)});
    }
    p.drawImage(origin, area);
}

void TColorPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), PaletteQColor(kSysBtnFace, pal));
    if (m_layout.hasDefaultText)
        paintCell(p, kPaletteDefaultCell);
    for (int cell = 0; cell < kPaletteStandardColors; ++cell)
        paintCell(p, cell);
    if (m_showSysColors) {
        // Lies in the gap of three margins that cellRect leaves above the system colours.
        const int y = m_layout.cellRect(kPaletteStandardColors).top() - m_layout.margin - 1;
        qDrawShadeLine(&p, m_layout.margin + m_layout.spacing, y, width() - m_layout.margin - m_layout.spacing, y, pal,
                       true, 1);
        for (int cell = kPaletteStandardColors; cell <= kPaletteLastSystemCell; ++cell)
            paintCell(p, cell);
    }
    if (m_layout.hasCustomText) {
        const int y = m_layout.customTextRect.top() - 1;
        qDrawShadeLine(&p, m_layout.margin + m_layout.spacing, y, width() - m_layout.margin - m_layout.spacing, y, pal,
                       true, 1);
        paintCell(p, kPaletteCustomCell);
        if (m_selectedIndex == kPaletteCustomCell)
            paintCustomArea(p);
    }
    // The frame comes last because the background and the custom area's image are painted right up
    // to the window's edge.
    qDrawShadePanel(&p, rect(), pal, false, 1);
}

} // namespace kl
