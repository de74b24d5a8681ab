#include "kl_imagelistbuttons.h"

#include "kl_graphics.h"

#include <QEvent>

namespace kl {

QSize ImageListGlyphSize(int listWidth, int listHeight, int dpi)
{
    if (dpi == 96 || dpi <= 0)
        return {listWidth, listHeight};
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

namespace {
// Shared by both buttons: the list of the current GUI mode, and the picture of
// the index when there is one (the button keeps its glyph otherwise).
template <typename Button>
void updateListGlyph(Button &button, TKLImageList *&list, int index)
{
    list = GetGuiIconList(false);
    const QImage glyph = ImageListGlyph(list, index, button.logicalDpiX());
    if (!glyph.isNull()) {
        button.setIcon(QIcon(QPixmap::fromImage(glyph)));
        button.setIconSize(glyph.size());
    }
    button.repaint();
}
} // namespace

TqvKLButtonImagelist::TqvKLButtonImagelist(QWidget *parent) : QPushButton(parent), m_list(GetGuiIconList(false))
{
    resize(27, 27);
}

void TqvKLButtonImagelist::SetImageindex(int index)
{
    if (index == m_index)
        return;
    // A push button drops its picture for -1.
    if (index == -1)
        setIcon(QIcon());
    m_index = index;
    updateGlyph();
}

void TqvKLButtonImagelist::SetImagelist(TKLImageList *list)
{
    if (list == m_list)
        return;
    m_list = list;
    updateGlyph();
}

void TqvKLButtonImagelist::Loaded() { updateGlyph(); }

void TqvKLButtonImagelist::updateGlyph() { updateListGlyph(*this, m_list, m_index); }

void TqvKLButtonImagelist::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        updateGlyph();
}

TqvKLSpeedButtonImagelist::TqvKLSpeedButtonImagelist(QWidget *parent)
    : QToolButton(parent), m_list(GetGuiIconList(false))
{
    resize(27, 27);
    setAutoRaise(true);
}

void TqvKLSpeedButtonImagelist::SetImageindex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    updateGlyph();
}

void TqvKLSpeedButtonImagelist::SetImagelist(TKLImageList *list)
{
    if (list == m_list)
        return;
    m_list = list;
    updateGlyph();
}

void TqvKLSpeedButtonImagelist::Loaded() { updateGlyph(); }

void TqvKLSpeedButtonImagelist::updateGlyph() { updateListGlyph(*this, m_list, m_index); }

void TqvKLSpeedButtonImagelist::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        updateGlyph();
}

} // namespace kl
