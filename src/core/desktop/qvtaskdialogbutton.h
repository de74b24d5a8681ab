#pragma once
// The self-drawn button of the task dialog form: a command link (arrow, a
// heading line and further description lines, a thin rounded frame when
// hovered, pressed or focused) and the small expand button.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>

#include <functional>

namespace kl {

class TTaskDialogButton : public QAbstractButton {
public:
    explicit TTaskDialogButton(QWidget *parent = nullptr);

    QPixmap Picture, PictureHot, PictureDown, PictureDisabled;
    QColor BorderColor, BorderColorHot, BorderColorDown;   // invalid: no frame
    QColor BackColor;                                      // invalid: not filled
    QFont HeadingFont;
    QColor HeadingColor{Qt::black};   // the heading line
    QColor TextColor{Qt::black};      // further lines
    bool MultiLine = true;
    bool AutoFocus = false;
    int ModalResult = 0;

    bool mouseInControl() const { return m_mouseIn; }
    // Size of a caption for the layout: widest line (the heading in the heading
    // font) and the sum of the line heights; with commandLink the heading counts
    // 8 wider and 10 higher, every further line 8 wider and 2 higher.
    static QSize MeasureCaption(const QString &caption, bool multiLine, const QFont &headingFont,
                                const QFont &bodyFont, bool commandLink);

    std::function<void()> OnMouseEnter, OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;

private:
    bool m_mouseIn = false;
    bool m_mouseDown = false;
};

} // namespace kl
