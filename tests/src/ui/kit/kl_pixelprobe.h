#pragma once
// Looks for painted colours in a picture of a widget.

#include <QColor>
#include <QImage>
#include <QRect>

namespace kl::test {

// True when a pixel of the rectangle is clearly red (a row painted in $0000FF).
inline bool hasRedPixel(const QImage &image, const QRect &rect)
{
    for (int x = rect.left(); x < rect.right(); ++x)
        for (int y = rect.top(); y < rect.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

} // namespace kl::test
