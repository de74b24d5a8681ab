#include "kl_flowlayout.h"

#include "kl_toolbuttons.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace kl {

std::vector<TKLFlowPlace> KLToolbarFlow(const std::vector<TKLFlowItem> &items, int available, int spacing)
{
    std::vector<TKLFlowPlace> places(items.size());
    int row = 0;
    int right = 0;        // where the last item of the row ends
    int last = -1;        // the last item placed in the row
    bool solid = false;   // the row holds more than a stretch and separators
    int stretch = -1;     // the row's first stretch
    // the items after the row's stretch go to the right end of the row
    const auto push = [&](size_t end) {
        if (stretch < 0)
            return;
        const int rest = std::max(0, available - right);
        for (size_t j = size_t(stretch) + 1; j < end; ++j)
            if (places[j].row == row && places[j].shown)
                places[j].left += rest;
        stretch = -1;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const TKLFlowItem &item = items[i];
        if (last < 0 && item.separator) {
            places[i] = {row, 0, false};   // no row begins with a separator
            continue;
        }
        const int left = last < 0 ? 0 : right + spacing;
        bool wraps = false;
        if (item.stretch) {
            // the items after it move to a new row together
            int group = 0;
            bool any = false;
            for (size_t j = i + 1; j < items.size(); ++j) {
                group += spacing + items[j].width;
                any = any || (!items[j].separator && !items[j].stretch);
            }
            wraps = solid && any && left + group > available;
        } else {
            wraps = solid && left + item.width > available;
        }
        if (wraps) {
            push(i);
            if (items[size_t(last)].separator)
                places[size_t(last)].shown = false;   // nor ends with one
            ++row;
            right = 0;
            last = -1;
            solid = false;
            if (item.separator) {
                places[i] = {row, 0, false};
                continue;
            }
        }
        places[i] = {row, last < 0 ? 0 : left, true};
        right = places[i].left + item.width;
        last = int(i);
        if (item.stretch && stretch < 0)
            stretch = int(i);
        else if (!item.separator && !item.stretch)
            solid = true;
    }
    push(items.size());
    return places;
}

int KLToolbarFlowRows(const std::vector<TKLFlowPlace> &places)
{
    int rows = 0;
    for (const TKLFlowPlace &p : places)
        if (p.shown)
            rows = std::max(rows, p.row + 1);
    return rows;
}

// ---- the layout

namespace {

bool isStretch(QLayoutItem *item)
{
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

// A fixed spacing or a toolbar's separator button.
bool isSeparator(QLayoutItem *item)
{
    if (item->spacerItem())
        return !isStretch(item);
    const auto *button = dynamic_cast<const TToolbuttonExtended *>(item->widget());
    return button && button->Style() == tbsSeparator;
}

// A hidden widget takes no room; a spacer always does.
bool takesRoom(QLayoutItem *item)
{
    return item->spacerItem() || !item->isEmpty();
}

} // namespace

TKLFlowLayout::TKLFlowLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpacing(hSpacing), m_vSpacing(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

TKLFlowLayout::~TKLFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TKLFlowLayout::addSpacing(int width)
{
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void TKLFlowLayout::addStretch()
{
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void TKLFlowLayout::setEvenRows(bool even)
{
    m_evenRows = even;
    invalidate();
}

void TKLFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int TKLFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *TKLFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *TKLFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

Qt::Orientations TKLFlowLayout::expandingDirections() const
{
    return {};
}

bool TKLFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TKLFlowLayout::horizontalSpacing() const
{
    if (m_hSpacing >= 0)
        return m_hSpacing;
    const QWidget *holder = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    return holder && holder->layout() ? holder->layout()->spacing() : 0;
}

std::vector<TKLFlowPlace> TKLFlowLayout::places(int width, QList<QLayoutItem *> *shown) const
{
    std::vector<TKLFlowItem> items;
    int total = 0;   // all in one row
    for (QLayoutItem *item : m_items) {
        if (!takesRoom(item))
            continue;
        shown->append(item);
        const int w = isStretch(item) ? 0 : item->sizeHint().width();
        total += (items.empty() ? 0 : horizontalSpacing()) + w;
        items.push_back({w, isSeparator(item), isStretch(item)});
    }
    return KLToolbarFlow(items, width < 0 ? total : width, horizontalSpacing());
}

int TKLFlowLayout::rowTops(const QList<QLayoutItem *> &shown, const std::vector<TKLFlowPlace> &places,
                           std::vector<int> *tops, std::vector<int> *heights) const
{
    const QMargins m = contentsMargins();
    const int rows = places.empty() ? 0 : places.back().row + 1;
    heights->assign(size_t(rows), -1);   // -1: no item to show in the row
    int tallest = 0;
    for (int i = 0; i < shown.size(); ++i) {
        QLayoutItem *item = shown.at(i);
        if (item->spacerItem())
            continue;
        const int h = item->sizeHint().height();
        tallest = std::max(tallest, h);
        const TKLFlowPlace &p = places[size_t(i)];
        if (p.shown)
            (*heights)[size_t(p.row)] = std::max((*heights)[size_t(p.row)], h);
    }
    tops->assign(size_t(rows), -1);
    int y = m.top();
    bool first = true;
    for (int r = 0; r < rows; ++r) {
        int &h = (*heights)[size_t(r)];
        if (h < 0)
            continue;
        if (m_evenRows)
            h = tallest;
        if (!first)
            y += m_vSpacing;
        first = false;
        (*tops)[size_t(r)] = y;
        y += h;
    }
    return y + m.bottom();
}

int TKLFlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(std::max(0, width - m.left() - m.right()), &shown);
    std::vector<int> tops, heights;
    return rowTops(shown, p, &tops, &heights);
}

QSize TKLFlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        if (!item->spacerItem() && takesRoom(item))
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TKLFlowLayout::sizeHint() const
{
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(-1, &shown);
    int width = 0;
    for (int i = 0; i < shown.size(); ++i)
        if (p[size_t(i)].shown)
            width = std::max(width, p[size_t(i)].left + (isStretch(shown.at(i)) ? 0 : shown.at(i)->sizeHint().width()));
    std::vector<int> tops, heights;
    const int height = rowTops(shown, p, &tops, &heights);
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height);
}

void TKLFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(std::max(0, area.width()), &shown);
    std::vector<int> tops, heights;
    rowTops(shown, p, &tops, &heights);
    for (int i = 0; i < shown.size(); ++i) {
        QLayoutItem *item = shown.at(i);
        const TKLFlowPlace &place = p[size_t(i)];
        const int top = tops[size_t(place.row)];
        // an item that is not shown stands beyond the right edge, where nothing is drawn
        const bool visible = place.shown && top >= 0;
        const int x = visible ? area.x() + place.left : area.right() + 1;
        const int rowHeight = visible ? heights[size_t(place.row)] : 0;
        const int w = std::max(0, std::min(isStretch(item) ? 0 : item->sizeHint().width(), area.right() + 1 - x));
        const int h = item->spacerItem() ? 0 : std::min(rowHeight, item->sizeHint().height());
        const int y = rect.y() + (visible ? top : m.top()) + (rowHeight - h) / 2;
        item->setGeometry(QRect(x, y, w, h));
    }
}

} // namespace kl
