#pragma once
// Buttons whose glyph is a picture of the general button icons of the user's
// GUI mode, chosen by index, so that they follow the GUI mode and the DPI.

#include "kl_iconlists.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>

namespace kl {

// The size a list picture takes on a control: the list's size times dpi / 96
// (integer multiply-divide) when the control is not at 96 DPI.
QSize ImageListGlyphSize(int listWidth, int listHeight, int dpi);
// The glyph of index `index` of the list at dpi; null when the list is missing
// or the index outside it.
QImage ImageListGlyph(const TKLImageList *list, int index, int dpi);
// The button takes the GUI list of the current mode and, when the index is in
// it, that picture (else it keeps its glyph); repaints.
void UpdateImageListGlyph(QAbstractButton &button, TKLImageList *&list, int index);

// The two buttons differ only in -1: the push button drops its picture, the
// speed button keeps it.
template <class Base, bool DropGlyphForNone>
class TqvImagelistButton : public Base {
public:
    explicit TqvImagelistButton(QWidget *parent = nullptr) : Base(parent), m_list(GetGuiIconList(false))
    {
        this->resize(27, 27);
    }

    int Imageindex() const { return m_index; }
    void SetImageindex(int index)
    {
        if (index == m_index)
            return;
        if (DropGlyphForNone && index == -1)
            this->setIcon(QIcon());
        m_index = index;
        UpdateImageListGlyph(*this, m_list, m_index);
    }
    // The list is fetched again at every update, so an assigned list does not last.
    TKLImageList *Imagelist() const { return m_list; }
    void SetImagelist(TKLImageList *list)
    {
        if (list == m_list)
            return;
        m_list = list;
        UpdateImageListGlyph(*this, m_list, m_index);
    }
    // After the form is built or the GUI mode changed: the list of the mode again.
    void Loaded() { UpdateImageListGlyph(*this, m_list, m_index); }

protected:
    void changeEvent(QEvent *event) override
    {
        Base::changeEvent(event);
        if (event->type() == QEvent::ScreenChangeInternal)
            UpdateImageListGlyph(*this, m_list, m_index);
    }

private:
    int m_index = -1;
    TKLImageList *m_list;
};

using TqvKLButtonImagelist = TqvImagelistButton<QPushButton, true>;
using TqvKLSpeedButtonImagelist = TqvImagelistButton<QToolButton, false>;

} // namespace kl
