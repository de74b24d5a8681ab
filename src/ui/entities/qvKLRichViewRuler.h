#pragma once
// The ruler above a rich-text field: the centimetre scale over the field's
// text, the document's margins shaded, and the marks of the paragraph at the
// caret (first line above, left and right indent below, the square under the
// left mark for both), which the mouse drags to indent the selected
// paragraphs. It follows the caret, the field's width and its scrolling; the
// rules are kl_richtextruler.h.

#include "kl_richtextruler.h"

#include <QPointer>
#include <QWidget>

class QTextEdit;

namespace kl {

class TqvKLRichViewRuler : public QWidget {
    Q_OBJECT
public:
    explicit TqvKLRichViewRuler(QWidget *parent = nullptr);

    void SetEditor(QTextEdit *editor);
    QTextEdit *Editor() const { return m_editor; }

    // What the ruler shows now (the paragraph at the caret).
    TKLRulerIndents Indents() const;
    TKLRulerLayout Layout() const;
    TKLRulerMarks Marks() const { return KLRulerMarks(Indents(), Layout()); }
    double PixelsPerCm() const;
    // The x of the ruler over the field's text area position 0.
    int TextOrigin() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The indents of the selected paragraphs were dragged to new places.
    void IndentsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void apply(const TKLRulerIndents &indents);
    // ruler x <-> the rules' positions (from the text area's left edge)
    int toRules(int x) const;
    int fromRules(int x) const;

    QPointer<QTextEdit> m_editor;
    TKLRulerMark m_dragging = TKLRulerMark::None;
    TKLRulerIndents m_start;   // at the press
    TKLRulerIndents m_shown;   // while dragging
    int m_pressX = 0;
};

} // namespace kl
