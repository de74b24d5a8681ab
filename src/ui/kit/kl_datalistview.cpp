/*
 * Shows data rows in a tree widget while keeping their order outside it. m_rows is the master
 * list: adding, sorting and grouping change m_rows or m_groups, and relayout then rebuilds the
 * widget from them. A row and its data item point at each other, and removeRow and Clear delete
 * the two together. The delegate reads the data item at paint time, so a new colour needs no more
 * than a repaint. AddDataitem and Clear raise NoEvents while rows change and then restore its
 * former value. Mouse, key and header events are turned into the toggle and column-resize signals.
 */
#include "kl_datalistview.h"

#include "kl_datalistrules.h"
#include "kl_sysutils.h"
#include "fileutil.h"
#include "tokens.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kl {

namespace {

// Roles used in column 0. Qt::UserRole itself holds the image index, and Sort can read
// Qt::UserRole + 4 in the later columns, so a new role must avoid both numbers.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;
constexpr int kGroupHeadingRole = Qt::UserRole + 3;

// Paints a row in its data item's colour, active state and font style.
class TListRowDelegate : public QStyledItemDelegate {
public:
    explicit TListRowDelegate(TqvListView *list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the row first; the data item's look is laid over
        // it, so this order matters.
        QStyledItemDelegate::initStyleOption(option, index);
        // While Clear runs, rows still exist whose data items are already deleted. The flag keeps
        // the delegate from following those pointers.
        if (m_list->NoEvents)
            return;
        const QTreeWidgetItem *row = m_list->itemFromIndex(index);
        const TListviewDataItem *data = TqvListView::DataitemOf(row);
        // Group headings carry no data item and keep the plain look.
        if (!data)
            return;
        ApplyDataItemLook(*option, *data);
    }

private:
    TqvListView *m_list;
};

} // namespace

// ------------------------------------------------------------ data item

void TListviewDataItem::lookChanged()
{
    // The look is not stored in the row, so repainting the visible area is enough for the delegate
    // to fetch the new values.
    if (listview && !listview->NoEvents)
        listview->viewport()->update();
}

// The caption is kept here as well as in the row, so it can be set and read without a row.
void TListviewDataItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (item)
        item->setText(0, caption);
}

bool TListviewDataItem::Checked() const
{
    return item && item->checkState(0) == Qt::Checked;
}

void TListviewDataItem::SetChecked(bool checked)
{
    // A row without a check box reads as not ticked. SetChecked(false) therefore writes nothing to
    // it and no empty box appears.
    if (item && Checked() != checked)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int TListviewDataItem::Imageindex() const
{
    if (!item)
        return -1;
    const QVariant v = item->data(0, Qt::UserRole);
    // An unset role would turn into 0 through toInt, which is an index of its own; -1 keeps "no
    // image" apart from it.
    return v.isValid() ? v.toInt() : -1;
}

void TListviewDataItem::SetImageindex(int index)
{
    if (item && Imageindex() != index)
        item->setData(0, Qt::UserRole, index);
}

int TListviewDataItem::GroupID() const
{
    if (!item)
        return -1;
    const QVariant v = item->data(0, kGroupRole);
    return v.isValid() ? v.toInt() : -1;
}

void TListviewDataItem::SetGroupID(int groupId)
{
    // A row without a group already answers -1, so setting -1 on it stores nothing and spares the
    // rebuild below.
    if (!item || GroupID() == groupId)
        return;
    item->setData(0, kGroupRole, groupId);
    // Showing the row under another heading takes a rebuild. With the group view off the id is
    // just stored, and relayout uses it once the view is switched on.
    if (listview && listview->GroupViewEnabled())
        listview->relayout();
}

// Works through the setters, so this item's own row changes too. The check box and the group id
// are not copied, and a source without a row hands over image index -1.
void TListviewDataItem::assign(const TListviewDataItem &s)
{
    SetCaption(s.Caption());
    SetActive(s.Active());
    ItemType = s.ItemType;
    SetColor(s.Color());
    BackgroundColor = s.BackgroundColor;
    SetImageindex(s.Imageindex());
    assignFields(s);
}

// ------------------------------------------------------------ list view

TqvListView::TqvListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    // Lets the view measure one row and use that height for the rest, which relies on rows of
    // equal height.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TListRowDelegate(this));
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    // A header is a scroll area whose mouse events arrive at its viewport, so the filter has to
    // sit there and not on the header.
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionClicked, this, &TqvListView::ColumnClicked);
    // The signal passes the old width before the new one; only the new one is handed on.
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { headerSectionResized(column, width); });
}

TqvListView::~TqvListView()
{
    // The base class would delete the rows but knows nothing of the data items behind the stored
    // pointers.
    Clear();
}

bool TqvListView::ColumnClick() const
{
    return header()->sectionsClickable();
}

void TqvListView::SetColumnClick(bool on)
{
    header()->setSectionsClickable(on);
}

void TqvListView::SetCheckboxes(bool on)
{
    m_checkboxes = on;
    for (QTreeWidgetItem *row : m_rows) {
        // Switching on keeps a state the row already has, so a ticked row stays ticked. Switching
        // off stores an empty value, because Qt draws a box for a valid state, Unchecked included.
        if (on)
            row->setCheckState(0, row->data(0, Qt::CheckStateRole).isValid() ? row->checkState(0) : Qt::Unchecked);
        else
            row->setData(0, Qt::CheckStateRole, QVariant());
    }
}

TListviewDataItem *TqvListView::DataitemOf(const QTreeWidgetItem *row)
{
    if (!row)
        return nullptr;
    // The pointer went in as a void* made from a TListviewDataItem*. That class has two bases, so
    // the cast back must name exactly this type and not one of the bases.
    return static_cast<TListviewDataItem *>(row->data(0, kDataRole).value<void *>());
}

QTreeWidgetItem *TqvListView::Row(int index) const
{
    // An index out of range gives nullptr, which removeRow and DataitemOf accept, so Delete and
    // GetDataitem need no check of their own.
    return index >= 0 && index < RowCount() ? m_rows[size_t(index)] : nullptr;
}

QString TqvListView::RowText(const QTreeWidgetItem *row, int column)
{
    return row ? row->text(column) : QString();
}

TListviewDataItem *TqvListView::AddDataitem(const QString &caption, const QString &key, int itemType, int imageIndex,
                                            bool insertOnTop, int insertPosition)
{
    // Restoring the saved value, not false, lets a caller hold NoEvents raised around many calls.
    const bool saved = NoEvents;
    NoEvents = true;
    auto *row = new QTreeWidgetItem();
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    if (m_checkboxes)
        row->setCheckState(0, Qt::Unchecked);
    auto *data = new TListviewDataItem();
    // Both links must be set before the setters below: SetImageindex does nothing without a row,
    // and SetCaption would leave the row's text empty.
    data->listview = this;
    data->item = row;
    row->setData(0, kDataRole, QVariant::fromValue<void *>(data));
    // insertPosition counts only with insertOnTop. In a list of 4 rows, 99 is clamped to 4 (the
    // end) and -3 to 0.
    const int position = insertOnTop ? std::clamp(insertPosition, 0, RowCount()) : RowCount();
    m_rows.insert(m_rows.begin() + position, row);
    data->SetImageindex(imageIndex);
    data->SetCaption(caption);
    data->ItemType = itemType;
    data->guid_nr = key;
    // Until now the row exists only in m_rows; this puts it into the widget. As each add rebuilds
    // the widget, its cost grows with the number of rows.
    relayout();
    NoEvents = saved;
    return data;
}

void TqvListView::removeRow(QTreeWidgetItem *row)
{
    // A null pointer or a group heading is not in m_rows and is ignored.
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it == m_rows.end())
        return;
    m_rows.erase(it);
    // If a slot removes the row between mouse press and release, the release handler must not
    // compare against a deleted row.
    if (m_pressedItem == row)
        m_pressedItem = nullptr;
    // The data item goes first, since the pointer to it is read from the row.
    delete DataitemOf(row);
    delete row;   // takes the row out of the widget
}

void TqvListView::Clear()
{
    const bool saved = NoEvents;
    NoEvents = true;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        delete DataitemOf(*it);
    std::vector<QTreeWidgetItem *> rows;
    // m_rows is emptied before the rows are deleted, so a slot that runs while the widget drops a
    // row gets a RowCount of 0.
    rows.swap(m_rows);
    for (QTreeWidgetItem *row : rows)
        delete row;
    m_pressedItem = nullptr;
    // The group definitions survive a Clear; with the group view on, this shows their headings
    // again without rows.
    relayout();
    NoEvents = saved;
}

void TqvListView::Delete(int index)
{
    removeRow(Row(index));
}

void TqvListView::DeleteDataitem(TListviewDataItem *dataItem)
{
    if (dataItem)
        removeRow(dataItem->item);
}

TListviewDataItem *TqvListView::FindDataitem(const QString &key, const QString &guid1, const QString &guid2) const
{
    if (key.isEmpty())
        return nullptr;
    // Searching from the end makes the last of several equal keys win: with keys A, B, A the row
    // at index 2 is found for A.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        TListviewDataItem *d = DataitemOf(*it);
        if (d && d->guid_nr == key && (guid1.isEmpty() || d->guid1 == guid1) && (guid2.isEmpty() || d->guid2 == guid2))
            return d;
    }
    return nullptr;
}

TListviewDataItem *TqvListView::FindDataitemByName(const QString &pattern) const
{
    if (pattern.isEmpty())
        return nullptr;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        TListviewDataItem *d = DataitemOf(*it);
        if (d && MatchWildcard(d->Caption(), pattern))
            return d;
    }
    return nullptr;
}

QTreeWidgetItem *TqvListView::FindItemByName(const QString &pattern, int start) const
{
    // Searches forwards, unlike FindDataitemByName, so a caller can go on from the last hit plus
    // one. A negative start counts as 0.
    for (int i = std::max(start, 0); i < RowCount(); ++i)
        if (MatchWildcard(m_rows[size_t(i)]->text(0).toUpper(), pattern.toUpper()))
            return m_rows[size_t(i)];
    return nullptr;
}

int TqvListView::IndexOfDataitem(const TListviewDataItem *dataItem) const
{
    for (int i = 0; i < RowCount(); ++i)
        if (DataitemOf(m_rows[size_t(i)]) == dataItem && dataItem)
            return i;
    return -1;
}

TListviewDataItem *TqvListView::GetDataitem(int index) const
{
    return DataitemOf(Row(index));
}

TListviewDataItem *TqvListView::SelectedDataitem() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : DataitemOf(selected.first());
}

void TqvListView::SetSelectedDataitem(TListviewDataItem *dataItem)
{
    // Null means "select nothing", which SetSelectedGuid relies on for an empty or unknown key.
    if (!dataItem || !dataItem->item) {
        DeselectAll();
        return;
    }
    setCurrentItem(dataItem->item);
    dataItem->item->setSelected(true);
    scrollToItem(dataItem->item);
}

QString TqvListView::SelectedGuid() const
{
    const TListviewDataItem *d = SelectedDataitem();
    return d ? d->guid_nr : QString();
}

void TqvListView::SetSelectedGuid(const QString &key)
{
    TListviewDataItem *found = nullptr;
    if (!key.isEmpty())
        for (auto it = m_rows.rbegin(); it != m_rows.rend() && !found; ++it)
            if (TListviewDataItem *d = DataitemOf(*it); d && d->guid_nr == key)
                found = d;
    SetSelectedDataitem(found);
}

void TqvListView::CheckAll()
{
    // Ticking by code does not emit OnToggle; that signal comes from the key and mouse release
    // handlers.
    for (QTreeWidgetItem *row : m_rows)
        if (TListviewDataItem *d = DataitemOf(row))
            d->SetChecked(true);
}

void TqvListView::UncheckAll()
{
    for (QTreeWidgetItem *row : m_rows)
        if (TListviewDataItem *d = DataitemOf(row))
            d->SetChecked(false);
}

int TqvListView::CheckCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](QTreeWidgetItem *r) {
        return r->data(0, Qt::CheckStateRole).isValid() && r->checkState(0) == Qt::Checked;
    }));
}

void TqvListView::DeselectAll()
{
    clearSelection();
    // Qt keeps the current row apart from the selection, so it needs its own reset. NoUpdate
    // leaves the selection just cleared alone.
    setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

int TqvListView::ColumnDirection(int column) const
{
    // A column that was never sorted has no entry yet and reads as 0, which is sdUp.
    return m_columnTags.value(column, 0);
}

void TqvListView::ColumnClicked(int column)
{
    // With sorting off a click is still reported, but neither the directions nor the order change.
    if (!ColumnSort) {
        Q_EMIT OnColumnClick(this, column);
        return;
    }
    // The list of directions grows on demand: a first click on column 2 fills it to three zeros
    // before the entry is set.
    while (m_columnTags.size() <= column)
        m_columnTags.append(0);
    m_columnTags[column] = ColumnClickDirection(column, m_sortColumn, m_columnTags.at(column));
    m_sortColumn = column;
    // Slots already see the new sort column and direction here, while the rows are still in their
    // old order.
    Q_EMIT OnColumnClick(this, column);
    bool textAsDate = false;
    if (!m_rows.empty()) {
        TDateTime value;
        // The first row alone decides whether the column is compared as dates, so the choice
        // depends on which row stands on top at the moment.
        textAsDate = TryStrToDateTime(RowText(m_rows.front(), column), value);
    }
    Sort(column, m_columnTags.at(column), false, textAsDate);
}

void TqvListView::Sort(int column, int direction, bool objectAsInteger, bool textAsDate)
{
    if (!ColumnSort || !ColumnClick())
        return;
    m_sortColumn = column;
    while (m_columnTags.size() <= column)
        m_columnTags.append(0);
    m_columnTags[column] = direction;
    showSortArrow();
    const auto compare = [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        // A column beyond the row's sub-items leaves the rows as they are.
        if (column < 0 || column > a->columnCount() - 1)
            return 0;
        int result;
        if (objectAsInteger) {
            // Column 0 compares the addresses of the data items, other columns the pointer stored
            // under Qt::UserRole + 4, both as unsigned numbers. Direction 1 flips the sign: 5
            // against 9 gives -1 for sdUp and 1 for sdDown.
            const QVariant va = a->data(column, column == 0 ? kDataRole : Qt::UserRole + 4);
            const QVariant vb = b->data(column, column == 0 ? kDataRole : Qt::UserRole + 4);
            const auto pa = quintptr(va.value<void *>()), pb = quintptr(vb.value<void *>());
            result = pa < pb ? -1 : (pa > pb ? 1 : 0);
            return direction == 1 ? -result : result;
        }
        // A cell without an image index counts as -1. The direction is passed along, so the result
        // is not flipped here.
        const QVariant ia = a->data(column, Qt::UserRole), ib = b->data(column, Qt::UserRole);
        return CompareListTexts(a->text(column), b->text(column), ia.isValid() ? ia.toInt() : -1,
                                ib.isValid() ? ib.toInt() : -1, textAsDate, direction);
    };
    // The stable sort keeps rows that compare equal in their present order, so after sorting by
    // one column and then by another, the first order remains within equal values.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return compare(a, b) < 0; });
    relayout();
}

// Reads the sort column and its direction, so Sort stores both before calling this.
void TqvListView::showSortArrow()
{
    if (!ColumnSort || !ColumnClick() || !ShowSortInHeader) {
        header()->setSortIndicatorShown(false);
        return;
    }
    header()->setSortIndicatorShown(true);
    // The header draws Qt's ascending order as the downward arrow, and the
    // downward arrow is what a descending column shows.
    header()->setSortIndicator(m_sortColumn,
                               ColumnDirection(m_sortColumn) == sdDown ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TqvListView::relayout()
{
    // Taking rows out of the widget loses the current row and the selection; both are noted here
    // and set again at the end.
    QTreeWidgetItem *current = currentItem();
    const QList<QTreeWidgetItem *> selected = selectedItems();
    // Take every row out of the widget (rows are owned by m_rows meanwhile).
    for (QTreeWidgetItem *group : m_groupItems)
        group->takeChildren();
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    // The headings are empty by now. Deleting one that still held rows would delete those rows as
    // well.
    for (QTreeWidgetItem *group : m_groupItems)
        delete group;
    m_groupItems.clear();
    setRootIsDecorated(false);
    if (m_groupView && !m_groups.empty()) {
        std::vector<QTreeWidgetItem *> loose;
        for (const Group &g : m_groups) {
            auto *heading = new QTreeWidgetItem();
            heading->setText(0, g.header);
            heading->setTextAlignment(0, g.alignment | Qt::AlignVCenter);
            heading->setData(0, kGroupHeadingRole, g.id);
            // Enabled but not selectable, so a heading does not turn up among the selected items.
            heading->setFlags(Qt::ItemIsEnabled);
            QFont bold = font();
            bold.setBold(true);
            heading->setFont(0, bold);
            m_groupItems.push_back(heading);
        }
        for (QTreeWidgetItem *row : m_rows) {
            const QVariant id = row->data(0, kGroupRole);
            // An unset group id would read as 0 through toInt and land under a group numbered 0,
            // hence the isValid test. If two groups share an id, the first one gets the rows.
            auto g = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&](const Group &x) { return id.isValid() && x.id == id.toInt(); });
            if (g == m_groups.end())
                loose.push_back(row);
            else
                m_groupItems[size_t(g - m_groups.begin())]->addChild(row);
        }
        // Rows without a matching group stand above the first heading.
        for (QTreeWidgetItem *row : loose)
            addTopLevelItem(row);
        for (QTreeWidgetItem *heading : m_groupItems) {
            addTopLevelItem(heading);
            // Spanning and expanding are kept by the view, so they work only once the heading has
            // been added to it.
            heading->setFirstColumnSpanned(true);
            heading->setExpanded(true);
        }
        setIndentation(0);
    } else {
        for (QTreeWidgetItem *row : m_rows)
            addTopLevelItem(row);
    }
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    // The pointers are compared with m_rows before use, so an entry that is not a row is passed
    // over.
    for (QTreeWidgetItem *row : selected)
        if (std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end())
            row->setSelected(true);
}

void TqvListView::AddGroup(const QString &headerText, int groupId, Qt::Alignment headerAlignment)
{
    m_groups.push_back({groupId, headerText, headerAlignment});
    if (m_groupView)
        relayout();
}

void TqvListView::RemoveGroup(int groupId)
{
    // Removes all groups with this id. The rows keep their id and show up as loose rows until a
    // group with it is added again.
    std::erase_if(m_groups, [groupId](const Group &g) { return g.id == groupId; });
    if (m_groupView)
        relayout();
}

void TqvListView::RemoveAllGroups()
{
    m_groups.clear();
    if (m_groupView)
        relayout();
}

QString TqvListView::GetGroupname(int groupId) const
{
    for (const Group &g : m_groups)
        if (g.id == groupId)
            return g.header;
    return QString();
}

void TqvListView::SetGroupViewEnabled(bool on)
{
    if (m_groupView == on)
        return;
    m_groupView = on;
    relayout();
}

bool TqvListView::SaveToHTML(const QString &fileName, bool center, bool open)
{
    QStringList columns;
    for (int c = 0; c < columnCount(); ++c)
        columns << headerItem()->text(c);
    QList<QStringList> rows;
    // Rows come from m_rows, so the export follows the sorted order and leaves out group headings.
    for (QTreeWidgetItem *row : m_rows) {
        QStringList texts;
        for (int c = 0; c < std::max(columnCount(), 1); ++c)
            texts << row->text(c);
        rows << texts;
    }
    const QString target = ListHtmlFileName(fileName);
    if (!WriteListHtmlFile(target, ListHtmlLines(objectName(), columns, rows, center)))
        return false;
    // The result tells whether the file was written; what comes of opening it is not looked at.
    if (open)
        ShellOpenTarget(target);
    return true;
}

void TqvListView::DoBeginColumnResize(int columnIndex, int columnWidth)
{
    Q_EMIT OnBeginColumnResize(this, columnIndex, columnWidth);
}

void TqvListView::DoEndColumnResize(int columnIndex, int columnWidth)
{
    Q_EMIT OnEndColumnResize(this, columnIndex, columnWidth);
}

void TqvListView::DoColumnResize(int columnIndex, int columnWidth)
{
    Q_EMIT OnColumnResize(this, columnIndex, columnWidth);
}

bool TqvListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_headerPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Cleared on release so that later width changes made by code are not taken for a
            // drag.
            m_headerPressed = false;
            if (m_resizing) {
                m_resizing = false;
                // Reports the column that began the drag with the width it has now.
                DoEndColumnResize(m_trackedColumn, header()->sectionSize(m_trackedColumn));
            }
        }
    }
    // The event is passed on, so the header still does its own resizing and click handling.
    return QTreeWidget::eventFilter(watched, event);
}

void TqvListView::headerSectionResized(int column, int width)
{
    // Only a width the user drags is tracked; the first change of a drag begins it.
    if (!m_headerPressed)
        return;
    if (!m_resizing) {
        m_resizing = true;
        m_trackedColumn = column;
        DoBeginColumnResize(column, width);
    }
    DoColumnResize(column, width);
}

void TqvListView::keyReleaseEvent(QKeyEvent *event)
{
    // The base class runs first and the signal follows. Auto-repeat releases are skipped, so
    // holding the key down gives one signal at the end.
    QTreeWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_checkboxes && currentItem()
        && DataitemOf(currentItem()))
        Q_EMIT OnToggle(this, currentItem());
}

void TqvListView::mousePressEvent(QMouseEvent *event)
{
    // The row and its state are noted before the base class sees the press, to compare with after
    // the release.
    m_pressedItem = itemAt(event->position().toPoint());
    if (m_pressedItem)
        m_pressedState = m_pressedItem->checkState(0);
    QTreeWidget::mousePressEvent(event);
}

void TqvListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The view flips a check box while handling the release, so the state can be compared only
    // after this call. The row is looked up afterwards too, as slots run by the call may have
    // removed rows.
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem *row = itemAt(event->position().toPoint());
    // The check box of the row under the mouse changed: a toggle.
    if (m_checkboxes && row && row == m_pressedItem && DataitemOf(row) && row->checkState(0) != m_pressedState)
        Q_EMIT OnToggle(this, row);
    m_pressedItem = nullptr;
}

} // namespace kl
