/*
 * Draws a centimetre scale with indent marks over a text editor and lets the mouse drag those
 * marks. Scale, marks and hit testing use positions counted from the editor's text area, which
 * toRules and fromRules shift from and to the ruler's own x. A press stores the grabbed mark and
 * the indents at that moment, moves compute a preview from them, and the release writes the result
 * to the selected paragraphs. Outside a drag the marks are read afresh from the editor's cursor,
 * so the document stays the place where the indents are kept.
 */
#include "qvKLRichViewRuler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace kl {

namespace {

constexpr int kRulerHeight = 24;

QPainterPath triangle(int x, int y, bool down)
{
    // y is the top edge in both directions: triangle(50, 13, true) has its base at 13 and its tip
    // at 19, triangle(50, 1, false) its tip at 1 and its base at 7.
    QPainterPath path;
    const int tip = down ? y + 6 : y;
    const int base = down ? y : y + 6;
    path.moveTo(x, tip);
    path.lineTo(x - 4, base);
    path.lineTo(x + 4, base);
    path.closeSubpath();
    return path;
}

} // namespace

TqvKLRichViewRuler::TqvKLRichViewRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rvRuler"));
    setFixedHeight(kRulerHeight);
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // change over a mark.
    setMouseTracking(true);
    setToolTip(QStringLiteral("Einzüge des Absatzes: erste Zeile (oben), links und rechts (unten)"));
}

QSize TqvKLRichViewRuler::sizeHint() const { return QSize(200, kRulerHeight); }

void TqvKLRichViewRuler::SetEditor(QTextEdit *editor)
{
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (!editor)
        return;
    const auto refresh = [this] { update(); };
    connect(editor, &QTextEdit::cursorPositionChanged, this, refresh);
    connect(editor->document(), &QTextDocument::contentsChanged, this, refresh);
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    connect(editor->document(), &QTextDocument::documentLayoutChanged, this, refresh);
    update();
}

TKLRulerIndents TqvKLRichViewRuler::Indents() const
{
    if (!m_editor)
        return {};
    const QTextBlockFormat f = m_editor->textCursor().blockFormat();
    return {f.leftMargin(), f.textIndent(), f.rightMargin()};
}

TKLRulerLayout TqvKLRichViewRuler::Layout() const
{
    if (!m_editor)
        return {};
    TKLRulerLayout l;
    const QTextDocument *doc = m_editor->document();
    l.margin = int(std::lround(doc->documentMargin()));
    // The document's width is not positive while none has been set, so the viewport's width stands
    // in. A width of 600 with a margin of 4 leaves 592 for the text; a very narrow field gives 0,
    // not a negative width.
    const double width = doc->textWidth() > 0 ? doc->textWidth() : m_editor->viewport()->width();
    l.textWidth = std::max(0, int(std::lround(width)) - 2 * l.margin);
    l.scroll = m_editor->horizontalScrollBar()->value();
    return l;
}

double TqvKLRichViewRuler::PixelsPerCm() const
{
    return (m_editor ? m_editor->logicalDpiX() : logicalDpiX()) / 2.54;
}

int TqvKLRichViewRuler::TextOrigin() const
{
    // Both origins are mapped to the common window, so the offset is right however deep the ruler
    // and the editor are nested in layouts.
    return m_editor ? m_editor->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x() : 0;
}

int TqvKLRichViewRuler::toRules(int x) const { return x - TextOrigin(); }
int TqvKLRichViewRuler::fromRules(int x) const { return x + TextOrigin(); }

void TqvKLRichViewRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!m_editor)
        return;
    const TKLRulerLayout l = Layout();
    // During a drag the preview is drawn, because the paragraphs still hold their old indents.
    const TKLRulerMarks m = KLRulerMarks(m_dragging == TKLRulerMark::None ? Indents() : m_shown, l);
    // the text's width white, the margins shaded
    const QRect band(fromRules(l.margin - l.scroll), 3, l.textWidth, height() - 6);
    p.fillRect(QRect(fromRules(-l.scroll), 3, l.textWidth + 2 * l.margin, height() - 6), palette().mid());
    p.fillRect(band, palette().base());
    p.setPen(palette().dark().color());
    // A one-pixel pen paints one pixel beyond the rectangle's width and height, hence the -1.
    p.drawRect(band.adjusted(0, 0, -1, -1));
    // the scale
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(palette().text().color());
    for (const TKLRulerTick &t : KLRulerTicks(l, PixelsPerCm())) {
        const int x = fromRules(t.x);
        if (!t.label.isEmpty())
            p.drawText(QRect(x - 10, 4, 20, height() - 8), Qt::AlignCenter, t.label);
        else if (t.major)
            p.drawLine(x, height() / 2 - 4, x, height() / 2 + 4);
        else
            p.drawLine(x, height() / 2 - 2, x, height() / 2 + 2);
    }
    // the marks
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().shadow().color());
    p.setBrush(palette().button());
    p.drawPath(triangle(fromRules(m.firstLine), 1, false).translated(0, 0));
    p.drawPath(triangle(fromRules(m.left), height() - 11, true));
    // At the fixed height of 24 the square starts at 19, where the tip of the left triangle ends.
    p.drawRect(QRect(fromRules(m.left) - 4, height() - 5, 8, 4));
    p.drawPath(triangle(fromRules(m.right), height() - 11, true));
    if (m_dragging != TKLRulerMark::None) {
        // where the dragged mark would put the text
        const int x = fromRules(m_dragging == TKLRulerMark::FirstLine ? m.firstLine
                                : m_dragging == TKLRulerMark::Right   ? m.right
                                                                      : m.left);
        p.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
        p.drawLine(x, 0, x, height());
    }
}

void TqvKLRichViewRuler::mousePressEvent(QMouseEvent *event)
{
    if (!m_editor || m_editor->isReadOnly() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_dragging = KLRulerHit(Marks(), toRules(at.x()), at.y(), height());
    // Moves and release reckon from these indents and the press position, not from the previous
    // move, so rounding does not add up. A press beside the marks leaves None, and later moves
    // count as hovering.
    m_start = Indents();
    m_pressX = at.x();
    m_shown = m_start;
}

void TqvKLRichViewRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == TKLRulerMark::None) {
        const QPoint at = event->position().toPoint();
        const bool over = m_editor && !m_editor->isReadOnly()
                          && KLRulerHit(Marks(), toRules(at.x()), at.y(), height()) != TKLRulerMark::None;
        setCursor(over ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    // the marks follow the mouse; the paragraphs take the indents at the release
    m_shown = KLRulerDrag(m_dragging, m_start, int(event->position().x()) - m_pressX, Layout());
    update();
}

void TqvKLRichViewRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging == TKLRulerMark::None)
        return;
    const TKLRulerIndents end = KLRulerDrag(m_dragging, m_start, int(event->position().x()) - m_pressX, Layout());
    // A click that moves nothing leaves the document untouched and adds no undo step.
    if (!(end == m_start))
        apply(end);
    // Reset only after apply, which picks the properties by m_dragging, and before the signal, so
    // a listener finds the drag finished.
    m_dragging = TKLRulerMark::None;
    update();
    if (!(end == m_start))
        Q_EMIT IndentsChanged();
}

void TqvKLRichViewRuler::apply(const TKLRulerIndents &indents)
{
    if (!m_editor)
        return;
    // every paragraph of the selection takes the dragged indent
    QTextBlockFormat f;
    // The format carries only what the dragged mark governs; merging it leaves the other
    // properties of each selected paragraph as they are.
    switch (m_dragging) {
    case TKLRulerMark::FirstLine: f.setTextIndent(indents.firstLine); break;
    case TKLRulerMark::Left:
        f.setLeftMargin(indents.left);
        // Qt counts the text indent from the left margin, so moving the left mark alone has to
        // write both values.
        f.setTextIndent(indents.firstLine);
        break;
    // The first line follows by itself, as its indent is relative to the margin.
    case TKLRulerMark::Both: f.setLeftMargin(indents.left); break;
    case TKLRulerMark::Right: f.setRightMargin(indents.right); break;
    case TKLRulerMark::None: return;
    }
    QTextCursor cursor = m_editor->textCursor();
    cursor.mergeBlockFormat(f);   // one step to undo
}

} // namespace kl
