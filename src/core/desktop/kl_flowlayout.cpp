#include "kl_flowlayout.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

namespace kl {

namespace {

// A stretch is a spacer that expands; a spacing one of fixed width.
bool isStretch(QLayoutItem *item)
{
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

bool isHidden(QLayoutItem *item)
{
    return item->widget() && item->widget()->isHidden();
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

int TKLFlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize TKLFlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        if (!item->spacerItem() && !isHidden(item))
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TKLFlowLayout::sizeHint() const
{
    int width = 0, height = 0, shown = 0;
    for (QLayoutItem *item : m_items) {
        if (isHidden(item))
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (shown++ > 0 ? m_hSpacing : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void TKLFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

// Fills the rows from the left; a stretch gives the rest of its row to the
// items after it, which then stand at the row's right end (in a row of their
// own when they do not fit beside the items before it). A row's items are
// centred on its height. Returns the height used.
int TKLFlowLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    struct Row {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
        bool solid = false;   // holds more than spacers
    };
    // The items after a stretch go to a new row together when they do not
    // all fit beside the row before it.
    const auto groupWidth = [&](qsizetype from) {
        int width = 0;
        for (qsizetype i = from; i < m_items.size(); ++i)
            if (!isHidden(m_items[i]))
                width += m_hSpacing + (isStretch(m_items[i]) ? 0 : m_items[i]->sizeHint().width());
        return width;
    };
    QList<Row> rows(1);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QLayoutItem *item = m_items[i];
        if (isHidden(item))
            continue;
        const int w = isStretch(item) ? 0 : item->sizeHint().width();
        Row *row = &rows.last();
        const int needed = row->items.isEmpty() ? w : row->width + m_hSpacing + w;
        const bool groupWraps = isStretch(item) && row->width + m_hSpacing + groupWidth(i + 1) > area.width();
        if (row->solid && ((needed > area.width() && !item->spacerItem()) || groupWraps)) {
            rows.append(Row());
            row = &rows.last();
        }
        // A fixed spacing at the start of a row has nothing to keep apart.
        if (row->items.isEmpty() && item->spacerItem() && !isStretch(item))
            continue;
        row->width = row->items.isEmpty() ? w : row->width + m_hSpacing + w;
        row->height = std::max(row->height, item->spacerItem() ? 0 : item->sizeHint().height());
        row->solid = row->solid || !item->spacerItem();
        row->items.append(item);
    }
    int y = area.y();
    for (const Row &row : rows) {
        if (!row.solid)
            continue;
        if (apply) {
            const int rest = std::max(0, area.width() - row.width);
            int x = area.x();
            bool first = true;
            bool stretched = false;
            for (QLayoutItem *item : row.items) {
                if (!first)
                    x += m_hSpacing;
                first = false;
                int w = isStretch(item) ? 0 : item->sizeHint().width();
                if (isStretch(item) && !stretched) {
                    w = rest;
                    stretched = true;
                }
                w = std::min(w, area.right() + 1 - x);
                const int h = item->spacerItem() ? 0 : item->sizeHint().height();
                item->setGeometry(QRect(x, y + (row.height - h) / 2, std::max(0, w), h));
                x += w;
            }
        }
        y += row.height + m_vSpacing;
    }
    return y - m_vSpacing - area.y() + m.top() + m.bottom();
}

} // namespace kl
