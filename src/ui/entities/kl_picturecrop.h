#pragma once
// The picture crop dialog: the picture at its real size, cut to a rectangle
// dragged with the mouse; several cuts in a row, a click closes.

#include "kl_picturecroprules.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QScrollArea;

namespace kl {

// Shows the picture 1:1 and the rectangle being dragged over it.
class TKLCropPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TKLCropPaintBox(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    void setRubberBand(const QRect &rect);

Q_SIGNALS:
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QRect m_rubberBand;
};

class TFrmQVKLImage : public QDialog {
    Q_OBJECT
public:
    TFrmQVKLImage(QWidget *owner, const QImage &picture);

    const QImage &picture() const { return m_picture; }
    TKLCropPaintBox *paintBox() const { return PaintBox; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void imageMouseDown(QMouseEvent *event);
    void imageMouseMove(QMouseEvent *event);
    void imageMouseUp(QMouseEvent *event);
    // The client size for the picture on the work area of the owner's monitor.
    void fitToPicture();
    QRect workArea() const;

    QScrollArea *ScrollBox = nullptr;
    TKLCropPaintBox *PaintBox = nullptr;
    QImage m_picture;
    TKLCropDrag m_drag;
};

// Crops the picture in place in the dialog; the picture takes the dialog's
// result however it was closed (cuts made before Esc stay). True when the
// dialog has closed, which it always does with OK.
bool ShowPictureCrop(QWidget *owner, QImage &picture);

} // namespace kl
