/*
 * Turns a picture of the GUI icon list into a button icon: the list is fetched anew, the picture
 * scaled to the button's DPI and set with an icon size to match.
 */
#include "kl_imagelistbuttons.h"

#include "kl_formplacement.h"
#include "kl_graphics.h"

namespace kl {

QSize ImageListGlyphSize(int listWidth, int listHeight, int dpi)
{
    if (dpi == 96 || dpi <= 0)
        return {listWidth, listHeight};
    // Multiplying before dividing keeps the precision, and the fraction is then dropped: 27 at 120
    // DPI gives 3240 / 96 = 33.
    return {listWidth * dpi / 96, listHeight * dpi / 96};
}

QImage ImageListGlyph(const TKLImageList *list, int index, int dpi)
{
    if (!list || index < 0 || index >= list->count())
        return QImage();
    QImage glyph = list->image(index).convertToFormat(QImage::Format_ARGB32);
    const QSize size = ImageListGlyphSize(list->width(), list->height(), dpi);
    if (size != glyph.size())
        ResizePng(glyph, size.width(), size.height());
    return glyph;
}

void UpdateImageListGlyph(QAbstractButton &button, TKLImageList *&list, int index)
{
    list = GetGuiIconList(false);
    const QImage glyph = ImageListGlyph(list, index, GetControlDpi(&button));
    if (!glyph.isNull()) {
        button.setIcon(QIcon(QPixmap::fromImage(glyph)));
        button.setIconSize(glyph.size());
    }
    button.repaint();
}

} // namespace kl
