#pragma once
// Items in rows: a bar of buttons or a toolbar's buttons set from the left,
// going on in a new row only where the next item would not fit any more, so a
// wide window shows them in one row and a narrow one shows all of them in more
// rows without cutting one off or widening the window. The rows are decided
// by a plain function over the items' widths; the layout only applies it.

#include <QLayout>
#include <QList>

#include <vector>

namespace kl {

// One item of a row: its width; a separator (a toolbar's separator, a fixed
// spacing) only keeps its neighbours apart; a stretch pushes the items after
// it to the right end of their row.
struct TKLFlowItem {
    int width = 0;
    bool separator = false;
    bool stretch = false;
};

// Where an item stands: its row (from 0) and its left edge in the row; a
// separator at the end or the start of a row is not shown.
struct TKLFlowPlace {
    int row = 0;
    int left = 0;
    bool shown = true;
};

// The places of the items in rows of the available width with the spacing
// between neighbours. An item starts a new row when it would reach beyond the
// width; an item wider than the width stands alone in its row. A stretch
// counts as an item without width; the items after it stand at the right end
// of their row and go to a new row together, with the stretch, when they do
// not all fit beside the items before it (the first stretch of a row pushes).
std::vector<TKLFlowPlace> KLToolbarFlow(const std::vector<TKLFlowItem> &items, int available, int spacing);
// The number of rows the places take (0 for none).
int KLToolbarFlowRows(const std::vector<TKLFlowPlace> &places);

// The layout that sets its items in rows (hidden items take no room). Its
// height depends on its width; a row is as high as its tallest item, or with
// even rows every row as high as the tallest item of all; the items are
// centred on their row's height. Fixed spacings and a toolbar's separator
// buttons count as separators.
class TKLFlowLayout : public QLayout {
public:
    // A negative hSpacing: the spacing of the layout of the widget that holds
    // the parent widget (a toolbar's buttons keep the toolbar's spacing).
    explicit TKLFlowLayout(QWidget *parent = nullptr, int hSpacing = 6, int vSpacing = 4);
    ~TKLFlowLayout() override;

    // Blank space of `width` pixels between the items before and after it.
    void addSpacing(int width);
    // Pushes the items after it to the right end of their row (once a row).
    void addStretch();
    // Every row as high as the tallest item.
    void setEvenRows(bool even);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The widest item: the layout never needs more width than that.
    QSize minimumSize() const override;
    // Every item in one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The visible items with their places in rows of the width.
    std::vector<TKLFlowPlace> places(int width, QList<QLayoutItem *> *shown) const;
    // The tops of the rows (a row without a shown item has none: -1) and the height used.
    int rowTops(const QList<QLayoutItem *> &shown, const std::vector<TKLFlowPlace> &places,
                std::vector<int> *tops, std::vector<int> *heights) const;
    int horizontalSpacing() const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
    bool m_evenRows = false;
};

} // namespace kl
