#pragma once
// The picture crop dialog's rules apart from its window: the dragged
// rectangle, what releasing the mouse does, the cut itself and the dialog's
// client size on the work area.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kl {

// The part of the picture between two dragged corners in picture pixels: the
// corners ordered, the far corner exclusive (a drag from (10,10) to (60,40)
// covers 50 x 30 pixels), clipped to the picture. Empty when nothing is left.
QRect KLCropRect(QPoint corner1, QPoint corner2, QSize picture);

// What a mouse release ends in.
enum class TKLCropRelease {
    None,    // no drag was running, or the rectangle holds no pixel of the picture
    Close,   // a click without movement: the dialog closes
    Cut,     // the picture is cut to the rectangle
};

// The drag of the crop rectangle: press sets both corners and starts it,
// moves with the left button held move the second corner, the release ends it.
class TKLCropDrag {
public:
    void press(QPoint point);
    void move(QPoint point);
    // Ends the drag at the point; for Cut, `cut` receives the clipped rectangle.
    TKLCropRelease release(QPoint point, QSize picture, QRect *cut);
    bool dragging() const { return m_dragging; }
    // The rectangle to draw while dragging (corners ordered, far corner
    // included); empty while not dragging.
    QRect rubberBand() const;

private:
    bool m_dragging = false;
    QPoint m_corner1;
    QPoint m_corner2;
};

// The picture cut to the rectangle (clipped to it first); the picture as it is
// for an empty rectangle.
QImage KLCropImage(const QImage &picture, const QRect &rect);

// The client size that shows the picture: at most the work area less 40
// pixels in width and 80 in height; `scrollTop` is the offset of the picture's
// scroll area in the client and 8 pixels are kept below it.
QSize KLCropClientSize(QSize picture, const QRect &workArea, int scrollTop);

// The dialog's least client size.
constexpr int KLCropMinWidth = 200;
constexpr int KLCropMinHeight = 100;

} // namespace kl
