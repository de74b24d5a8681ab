#pragma once
// The ruler above a rich-text field, without widgets: where its marks stand
// for the paragraph at the caret (the first line's indent above, the left
// and right indents below, a square under the left one that moves both),
// which mark a press hits, what dragging a mark makes of the indents, and
// the scale in centimetres. Positions are pixels from the left edge of the
// field's text area; indents are those of the paragraph's format (left and
// right margin, the first line's indent relative to the left one).

#include <QList>
#include <QString>

namespace kl {

// A paragraph's indents as its format holds them (pixels).
struct TKLRulerIndents {
    double left = 0;        // QTextBlockFormat::leftMargin
    double firstLine = 0;   // QTextBlockFormat::textIndent, from the left indent
    double right = 0;       // QTextBlockFormat::rightMargin
    bool operator==(const TKLRulerIndents &) const = default;
};

// Where the text stands: the document's margin on either side and the width
// the text is laid out in; the scroll offset of the field.
struct TKLRulerLayout {
    int margin = 4;
    int textWidth = 0;
    int scroll = 0;
};

// The marks' positions on the ruler (pixels).
struct TKLRulerMarks {
    int firstLine = 0, left = 0, right = 0;
    bool operator==(const TKLRulerMarks &) const = default;
};
TKLRulerMarks KLRulerMarks(const TKLRulerIndents &indents, const TKLRulerLayout &layout);

// What a press hits: the first line's mark in the upper half, the left mark
// in the lower half (its square at the bottom moves both), the right mark.
enum class TKLRulerMark : quint8 { None, FirstLine, Left, Both, Right };
// The half width of a mark where a press still takes it.
inline constexpr int KLRulerMarkReach = 5;
TKLRulerMark KLRulerHit(const TKLRulerMarks &marks, int x, int y, int height);

// The indents after dragging the mark by dx pixels: the first line's mark
// moves the first line only; the left mark moves the left indent and keeps
// the first line where it stands; the square moves both; the right mark
// moves the right indent. No indent goes below 0, and at least
// KLRulerMinTextWidth pixels stay between the left and the right indent.
inline constexpr int KLRulerMinTextWidth = 20;
TKLRulerIndents KLRulerDrag(TKLRulerMark mark, const TKLRulerIndents &start, int dx, const TKLRulerLayout &layout);

// A line of the scale: a long one with its number at every centimetre, a
// short one at every half. A centimetre too close to the text's end for its
// number (under the right indent's mark) gets a long line only.
struct TKLRulerTick {
    int x = 0;
    bool major = false;
    QString label;   // "1", "2", ... at the long lines
    bool operator==(const TKLRulerTick &) const = default;
};
inline constexpr int KLRulerLabelRoom = 8;   // pixels a number needs right of its line
QList<TKLRulerTick> KLRulerTicks(const TKLRulerLayout &layout, double pixelsPerCm);

} // namespace kl
