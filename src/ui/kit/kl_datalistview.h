#pragma once
// The report-style list of the dialogs (rights, members, columns, modules):
// every row can carry a data item with the key of its object and spare
// values, so dialogs find, select, check and colour rows by key. Adds a sort
// by column click in natural order, group headings, toggle and column-resize
// signals and an export of the list as an HTML table.

#include "kl_dataitems.h"

#include <QString>
#include <QTreeWidget>

#include <functional>

namespace kl {

class TqvListView;

// Colours of a row: $00BBGGRR; kListNoColor for the list's own colour.
using TListColor = TDataItemColor;
constexpr TListColor kListNoColor = kDataItemNoColor;

// The data of one row, owned by its list view.
class TListviewDataItem : public TKLDataItemFields, public TKLDataItemLook {
public:
    // Row text; writing it also sets the row's caption.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // An inactive row is drawn in silver.
    bool Active() const { return isActive(); }
    void SetActive(bool active) { setActive(active); }
    // The row's check box; false without a row.
    bool Checked() const;
    void SetChecked(bool checked);
    // The row's image index; -1 without a row.
    int Imageindex() const;
    void SetImageindex(int index);
    // The group the row is shown under while the group view is on (-1 none).
    int GroupID() const;
    void SetGroupID(int groupId);

    // Copies caption, active state, item type, key, colours, image index, the
    // dates, numbers, flags, references, spare texts and keys (not Hint).
    void assign(const TListviewDataItem &source);

    TListColor BackgroundColor = kListNoColor;   // kept and copied, not drawn
    TqvListView *listview = nullptr;
    QTreeWidgetItem *item = nullptr;
    int ItemType = 0;

protected:
    void lookChanged() override;

private:
    QString m_caption;
};

// Sort directions of a column.
enum TSortDirection : int { sdUp = 0, sdDown = 1 };

class TqvListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TqvListView(QWidget *parent = nullptr);
    ~TqvListView() override;

    // Set while the list changes its own rows; suppresses the row looks.
    bool NoEvents = false;
    // Sorting by a column click (default on).
    bool ColumnSort = true;
    // The sort arrow in the header (default off).
    bool ShowSortInHeader = false;
    int SortImageindexUp = -1;
    int SortImageindexDown = -1;

    // Check boxes on every row.
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);
    // Header clicks reach the list (the platform's "column click").
    bool ColumnClick() const;
    void SetColumnClick(bool on);

    // A new row with its data item, appended or (insertOnTop) inserted at the
    // position; active, both colours none, the spare values cleared.
    TListviewDataItem *AddDataitem(const QString &caption, const QString &key, int itemType, int imageIndex,
                                   bool insertOnTop = false, int insertPosition = 0);
    // Removes every row and its data item.
    void Clear();
    // Removes the row at the index with its data item.
    void Delete(int index);
    void DeleteDataitem(TListviewDataItem *dataItem);
    // The last row whose key equals the key and, when given, whose guid1 and
    // guid2 equal them; nullptr for an empty key or no match.
    TListviewDataItem *FindDataitem(const QString &key, const QString &guid1 = QString(),
                                    const QString &guid2 = QString()) const;
    // The last row whose caption matches the pattern (* and ?, any case).
    TListviewDataItem *FindDataitemByName(const QString &pattern) const;
    // The first row from `start` on whose caption matches the pattern.
    QTreeWidgetItem *FindItemByName(const QString &pattern, int start = 0) const;
    int IndexOfDataitem(const TListviewDataItem *dataItem) const;
    TListviewDataItem *GetDataitem(int index) const;
    // The data item of a row; nullptr for none.
    static TListviewDataItem *DataitemOf(const QTreeWidgetItem *row);
    int RowCount() const { return int(m_rows.size()); }
    QTreeWidgetItem *Row(int index) const;
    // The text of a column of a row (0 the caption).
    static QString RowText(const QTreeWidgetItem *row, int column);

    TListviewDataItem *SelectedDataitem() const;
    void SetSelectedDataitem(TListviewDataItem *dataItem);
    QString SelectedGuid() const;
    void SetSelectedGuid(const QString &key);

    void CheckAll();
    void UncheckAll();
    int CheckCount() const;
    void DeselectAll();

    // The sort column and each column's direction (its "Tag").
    int SortColumn() const { return m_sortColumn; }
    int ColumnDirection(int column) const;
    // Sorts the rows by the column (ColumnSort and ColumnClick on).
    void Sort(int column, int direction, bool objectAsInteger, bool textAsDate);
    // What a click on the column's header does.
    void ColumnClicked(int column);

    // Group headings.
    void AddGroup(const QString &header, int groupId, Qt::Alignment headerAlignment = Qt::AlignLeft);
    void RemoveGroup(int groupId);
    void RemoveAllGroups();
    QString GetGroupname(int groupId) const;
    bool GroupViewEnabled() const { return m_groupView; }
    void SetGroupViewEnabled(bool on);

    // Writes the list as an HTML table into the file with the extension
    // ".html" (its folder is created); opens it with its program when asked.
    // False on any failure.
    bool SaveToHTML(const QString &fileName, bool center = false, bool open = false);

Q_SIGNALS:
    void OnToggle(TqvListView *sender, QTreeWidgetItem *item);
    void OnColumnClick(TqvListView *sender, int column);
    void OnBeginColumnResize(TqvListView *sender, int columnIndex, int columnWidth);
    void OnEndColumnResize(TqvListView *sender, int columnIndex, int columnWidth);
    void OnColumnResize(TqvListView *sender, int columnIndex, int columnWidth);

protected:
    virtual void DoBeginColumnResize(int columnIndex, int columnWidth);
    virtual void DoEndColumnResize(int columnIndex, int columnWidth);
    virtual void DoColumnResize(int columnIndex, int columnWidth);

    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TListviewDataItem;
    void relayout();
    void removeRow(QTreeWidgetItem *row);
    void showSortArrow();
    void headerSectionResized(int column, int width);

    struct Group {
        int id;
        QString header;
        Qt::Alignment alignment;
    };
    std::vector<QTreeWidgetItem *> m_rows;
    std::vector<Group> m_groups;
    std::vector<QTreeWidgetItem *> m_groupItems;
    QList<int> m_columnTags;
    int m_sortColumn = 0;
    bool m_checkboxes = false;
    bool m_groupView = false;
    bool m_resizing = false;
    bool m_headerPressed = false;
    int m_trackedColumn = -1;
    QTreeWidgetItem *m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

} // namespace kl
