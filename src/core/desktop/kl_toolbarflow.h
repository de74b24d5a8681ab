#pragma once
// The buttons of a toolbar in rows: a toolbar of the kit holds its buttons in
// a strip that sets them in rows with the flow layout, so a wide window shows
// them in one row and a narrow one shows all of them in more rows instead of
// hiding some behind the toolbar's extension arrow.

#include "kl_flowlayout.h"

#include <QWidget>

class QToolBar;

namespace kl {

// The widget in a toolbar that holds the toolbar's buttons in rows. It takes
// the toolbar's whole width and makes the toolbar as high as its rows.
class TKLToolbarStrip : public QWidget {
public:
    explicit TKLToolbarStrip(QToolBar *toolbar);

    // Places the button at the end of the rows.
    void AddButton(QWidget *button);
    // The buttons in their order.
    QList<QWidget *> Buttons() const;
    // The height the rows take at the strip's width (before the toolbar has
    // been laid out: the height of one row).
    int RowsHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Makes the toolbar as high as the rows at the strip's width.
    void fitToolbar();

    QToolBar *m_toolbar;
    TKLFlowLayout *m_layout;
    int m_fittedHeight = -1;
};

// The strip of the toolbar; nullptr for no toolbar or a toolbar without one.
TKLToolbarStrip *KLFindToolbarStrip(const QToolBar *toolbar);
// The strip of the toolbar, placed in it first when it has none; nullptr for no toolbar.
TKLToolbarStrip *KLToolbarStrip(QToolBar *toolbar);

} // namespace kl
