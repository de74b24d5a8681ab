/*
 * Turns two mouse positions into a rectangle on the picture and cuts it out. Press stores the
 * corner that move and release work from, and release clips through the free rectangle function.
 * The cut is a separate step that can take the rectangle release hands back.
 */
#include "kl_picturecroprules.h"

#include <algorithm>

namespace kl {

QRect KLCropRect(QPoint corner1, QPoint corner2, QSize picture)
{
    const int left = std::min(corner1.x(), corner2.x());
    const int right = std::max(corner1.x(), corner2.x());
    const int top = std::min(corner1.y(), corner2.y());
    const int bottom = std::max(corner1.y(), corner2.y());
    // Origin and size leave the far corner out; the two-point QRect constructor would count it in
    // and make 51 x 31 of a drag from (10,10) to (60,40).
    const QRect dragged(QPoint(left, top), QSize(right - left, bottom - top));
    if (dragged.isEmpty())
        return {};
    return dragged.intersected(QRect(QPoint(0, 0), picture));
}

void TKLCropDrag::press(QPoint point)
{
    m_corner1 = point;
    m_corner2 = point;
    m_dragging = true;
}

void TKLCropDrag::move(QPoint point)
{
    if (m_dragging)
        m_corner2 = point;
}

TKLCropRelease TKLCropDrag::release(QPoint point, QSize picture, QRect *cut)
{
    if (!m_dragging)
        return TKLCropRelease::None;
    m_dragging = false;
    m_corner2 = point;
    // Tested before clipping, so a click beside the picture closes too.
    if (m_corner1 == m_corner2)
        return TKLCropRelease::Close;
    const QRect rect = KLCropRect(m_corner1, m_corner2, picture);
    if (rect.isEmpty())
        return TKLCropRelease::None;
    if (cut)
        *cut = rect;
    return TKLCropRelease::Cut;
}

QRect TKLCropDrag::rubberBand() const
{
    if (!m_dragging)
        return {};
    // Two points here, so the band is one pixel wider and higher than the unclipped cut.
    return QRect(QPoint(std::min(m_corner1.x(), m_corner2.x()), std::min(m_corner1.y(), m_corner2.y())),
                 QPoint(std::max(m_corner1.x(), m_corner2.x()), std::max(m_corner1.y(), m_corner2.y())));
}

QImage KLCropImage(const QImage &picture, const QRect &rect)
{
    const QRect clipped = rect.intersected(picture.rect());
    if (clipped.isEmpty())
        return picture;
    return picture.copy(clipped);
}

QSize KLCropClientSize(QSize picture, const QRect &workArea, int scrollTop)
{
    return {std::min(picture.width(), workArea.width() - 40),
            std::min(picture.height() + scrollTop + 8, workArea.height() - 80)};
}

} // namespace kl
