#pragma once
// The buttons of a toolbar in rows: a toolbar of the kit lays its buttons out
// from the left and starts a new row only where the next button would not fit
// any more, so a wide window shows them in one row and a narrow one shows all
// of them in more rows instead of hiding some behind the toolbar's extension
// arrow. The rows are decided by a plain function over the buttons' widths;
// the layout and the strip that holds the buttons in the toolbar only apply it.

#include <QLayout>
#include <QList>
#include <QWidget>

#include <vector>

class QToolBar;

namespace kl {

// One button of a row: its width, and whether it is a separator.
struct TKLFlowItem {
    int width = 0;
    bool separator = false;
};

// Where a button stands: its row (from 0) and its left edge in the row; a
// separator at the end or the start of a row is not shown.
struct TKLFlowPlace {
    int row = 0;
    int left = 0;
    bool shown = true;
};

// The places of the buttons in rows of the available width with the spacing
// between neighbours. A button starts a new row when it would reach beyond
// the width; a button wider than the width stands alone in its row.
std::vector<TKLFlowPlace> KLToolbarFlow(const std::vector<TKLFlowItem> &items, int available, int spacing);
// The number of rows the places take (0 for none).
int KLToolbarFlowRows(const std::vector<TKLFlowPlace> &places);

// The layout of a toolbar's buttons in rows (hidden buttons take no room). Its
// height depends on its width; all rows have the height of the tallest button.
class TKLToolbarFlowLayout : public QLayout {
public:
    explicit TKLToolbarFlowLayout(QWidget *parent = nullptr);
    ~TKLToolbarFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;      // all buttons in one row
    QSize minimumSize() const override;   // the widest button
    void setGeometry(const QRect &rect) override;

private:
    // The visible items with the rows they take at the width.
    std::vector<TKLFlowPlace> places(int width, QList<QLayoutItem *> *shown) const;
    int rowHeight(const QList<QLayoutItem *> &shown) const;
    // The space between neighbours: that of the toolbar holding the strip.
    int gap() const;

    QList<QLayoutItem *> m_items;
};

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
    TKLToolbarFlowLayout *m_layout;
    int m_fittedHeight = -1;
};

// The strip of the toolbar; nullptr for no toolbar or a toolbar without one.
TKLToolbarStrip *KLFindToolbarStrip(const QToolBar *toolbar);
// The strip of the toolbar, placed in it first when it has none; nullptr for no toolbar.
TKLToolbarStrip *KLToolbarStrip(QToolBar *toolbar);

} // namespace kl
