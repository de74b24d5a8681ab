#include "kl_toolbarflow.h"

#include "kl_toolbuttons.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kl {

std::vector<TKLFlowPlace> KLToolbarFlow(const std::vector<TKLFlowItem> &items, int available, int spacing)
{
    std::vector<TKLFlowPlace> places(items.size());
    int row = 0;
    int right = 0;       // where the last button of the row ends
    int last = -1;       // the last shown item of the row
    for (size_t i = 0; i < items.size(); ++i) {
        const TKLFlowItem &item = items[i];
        if (last < 0 && item.separator) {
            places[i] = {row, 0, false};   // no row begins with a separator
            continue;
        }
        const int left = last < 0 ? 0 : right + spacing;
        if (last >= 0 && left + item.width > available) {
            if (items[size_t(last)].separator)
                places[size_t(last)].shown = false;   // nor ends with one
            ++row;
            last = -1;
            if (item.separator) {
                places[i] = {row, 0, false};
                continue;
            }
            places[i] = {row, 0, true};
        } else {
            places[i] = {row, left, true};
        }
        right = places[i].left + item.width;
        last = int(i);
    }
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

bool isFlowSeparator(const QLayoutItem *item)
{
    const auto *button = dynamic_cast<const TToolbuttonExtended *>(item->widget());
    return button && button->Style() == tbsSeparator;
}

} // namespace

TKLToolbarFlowLayout::TKLToolbarFlowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TKLToolbarFlowLayout::~TKLToolbarFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TKLToolbarFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int TKLToolbarFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *TKLToolbarFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *TKLToolbarFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations TKLToolbarFlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool TKLToolbarFlowLayout::hasHeightForWidth() const
{
    return true;
}

std::vector<TKLFlowPlace> TKLToolbarFlowLayout::places(int width, QList<QLayoutItem *> *shown) const
{
    std::vector<TKLFlowItem> items;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;   // a hidden button takes no room
        shown->append(item);
        items.push_back({item->sizeHint().width(), isFlowSeparator(item)});
    }
    return KLToolbarFlow(items, width, gap());
}

int TKLToolbarFlowLayout::gap() const
{
    // the buttons keep the spacing the toolbar gives its own items
    const QWidget *strip = parentWidget();
    const auto *toolbar = strip ? qobject_cast<const QToolBar *>(strip->parentWidget()) : nullptr;
    return toolbar && toolbar->layout() ? toolbar->layout()->spacing() : spacing();
}

int TKLToolbarFlowLayout::rowHeight(const QList<QLayoutItem *> &shown) const
{
    int height = 0;
    for (const QLayoutItem *item : shown)
        height = std::max(height, item->sizeHint().height());
    return height;
}

int TKLToolbarFlowLayout::heightForWidth(int width) const
{
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(width, &shown);
    return KLToolbarFlowRows(p) * rowHeight(shown);
}

QSize TKLToolbarFlowLayout::sizeHint() const
{
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(QWIDGETSIZE_MAX, &shown);   // all in one row
    int width = 0;
    for (int i = 0; i < shown.size(); ++i)
        if (p[size_t(i)].shown)
            width = std::max(width, p[size_t(i)].left + shown.at(i)->sizeHint().width());
    return {width, rowHeight(shown)};
}

QSize TKLToolbarFlowLayout::minimumSize() const
{
    QList<QLayoutItem *> shown;
    places(0, &shown);
    int width = 0;
    for (const QLayoutItem *item : shown)
        width = std::max(width, item->sizeHint().width());
    return {width, rowHeight(shown)};
}

void TKLToolbarFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QList<QLayoutItem *> shown;
    const std::vector<TKLFlowPlace> p = places(rect.width(), &shown);
    const int height = rowHeight(shown);
    for (int i = 0; i < shown.size(); ++i) {
        QLayoutItem *item = shown.at(i);
        const QSize size(item->sizeHint().width(), std::min(height, item->sizeHint().height()));
        const TKLFlowPlace &place = p[size_t(i)];
        // a separator that is not shown stands beyond the right edge, where nothing is drawn
        const int x = place.shown ? rect.x() + place.left : rect.right() + 1;
        const int y = rect.y() + place.row * height + (height - size.height()) / 2;
        item->setGeometry(QRect(QPoint(x, y), size));
    }
}

// ---- the strip

TKLToolbarStrip::TKLToolbarStrip(QToolBar *toolbar)
    : QWidget(toolbar), m_toolbar(toolbar), m_layout(new TKLToolbarFlowLayout(this))
{
    setObjectName(QStringLiteral("klToolbarStrip"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(toolbar, &QToolBar::iconSizeChanged, this, [this](const QSize &size) {
        for (QWidget *button : Buttons())
            if (auto *b = qobject_cast<QToolButton *>(button))
                b->setIconSize(size);
    });
}

void TKLToolbarStrip::AddButton(QWidget *button)
{
    // a button directly on a toolbar takes the toolbar's icon size and looks flat; in the strip it is told so
    if (auto *b = qobject_cast<QToolButton *>(button)) {
        b->setIconSize(m_toolbar->iconSize());
        b->setAutoRaise(true);
    }
    m_layout->addWidget(button);
}

QList<QWidget *> TKLToolbarStrip::Buttons() const
{
    QList<QWidget *> buttons;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            buttons.append(w);
    return buttons;
}

int TKLToolbarStrip::RowsHeight() const
{
    if (!testAttribute(Qt::WA_Resized))
        return m_layout->sizeHint().height();   // not laid out yet: one row
    return m_layout->heightForWidth(width());
}

QSize TKLToolbarStrip::sizeHint() const
{
    return {m_layout->sizeHint().width(), RowsHeight()};
}

QSize TKLToolbarStrip::minimumSizeHint() const
{
    return m_layout->minimumSize();
}

bool TKLToolbarStrip::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitToolbar();   // buttons were shown, hidden or changed their size
    return result;
}

void TKLToolbarStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

void TKLToolbarStrip::fitToolbar()
{
    const int rows = RowsHeight();
    if (rows <= 0 || rows == m_fittedHeight)
        return;
    m_fittedHeight = rows;
    updateGeometry();   // a toolbar sized by its contents follows the rows
    // a toolbar given a fixed height (the lists size theirs) takes the rows' height
    if (m_toolbar->minimumHeight() == m_toolbar->maximumHeight()) {
        const QMargins margins = m_toolbar->layout() ? m_toolbar->layout()->contentsMargins() : QMargins();
        const int height = rows + margins.top() + margins.bottom();
        if (m_toolbar->height() != height)
            m_toolbar->setFixedHeight(height);
    }
}

TKLToolbarStrip *KLFindToolbarStrip(const QToolBar *toolbar)
{
    if (!toolbar)
        return nullptr;
    for (QObject *child : toolbar->children())
        if (auto *strip = dynamic_cast<TKLToolbarStrip *>(child))
            return strip;
    return nullptr;
}

TKLToolbarStrip *KLToolbarStrip(QToolBar *toolbar)
{
    if (!toolbar)
        return nullptr;
    if (TKLToolbarStrip *strip = KLFindToolbarStrip(toolbar))
        return strip;
    auto *strip = new TKLToolbarStrip(toolbar);
    toolbar->addWidget(strip);
    return strip;
}

} // namespace kl
