#pragma once
// Buttons whose glyph is a picture of the general button icons of the user's
// GUI mode, chosen by index, so that they follow the GUI mode and the DPI.

#include "kl_iconlists.h"

#include <QPushButton>
#include <QToolButton>

namespace kl {

// The size a list picture takes on a control: the list's size times dpi / 96
// (integer multiply-divide) when the control is not at 96 DPI.
QSize ImageListGlyphSize(int listWidth, int listHeight, int dpi);
// The glyph of index `index` of the list at dpi; null when the list is missing
// or the index outside it.
QImage ImageListGlyph(const TKLImageList *list, int index, int dpi);

class TqvKLButtonImagelist : public QPushButton {
    Q_OBJECT
public:
    explicit TqvKLButtonImagelist(QWidget *parent = nullptr);

    int Imageindex() const { return m_index; }
    void SetImageindex(int index);
    TKLImageList *Imagelist() const { return m_list; }
    void SetImagelist(TKLImageList *list);
    // After the form is built or the GUI mode changed: the list of the mode again.
    void Loaded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateGlyph();

    int m_index = -1;
    TKLImageList *m_list;
};

class TqvKLSpeedButtonImagelist : public QToolButton {
    Q_OBJECT
public:
    explicit TqvKLSpeedButtonImagelist(QWidget *parent = nullptr);

    int Imageindex() const { return m_index; }
    void SetImageindex(int index);
    TKLImageList *Imagelist() const { return m_list; }
    void SetImagelist(TKLImageList *list);
    void Loaded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateGlyph();

    int m_index = -1;
    TKLImageList *m_list;
};

} // namespace kl
