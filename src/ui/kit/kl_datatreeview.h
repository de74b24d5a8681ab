#pragma once
// A plain tree of the dialogs whose nodes carry a data item (caption, key,
// spare values) and optional three-state check boxes that a click or Space
// toggles, down the branch when asked. The node texts load from and save to
// an indented text list.

#include "kl_dataitems.h"
#include "kl_datatreerules.h"

#include <QString>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

namespace kl {

class TqvTreeview;

// Colours of a node: $00BBGGRR; kTreeNoColor for the tree's own colour.
using TTreeColor = TDataItemColor;
constexpr TTreeColor kTreeNoColor = kDataItemNoColor;

// The data of one node, owned by its tree.
class TTreenodeDataItem : public TKLDataItemFields, public TKLDataItemLook {
public:
    // Caption; writing it also sets the node's text.
    QString Bezeichnung() const { return m_bezeichnung; }
    void SetBezeichnung(const QString &caption);
    // An inactive node is drawn in silver.
    bool Aktiv() const { return isActive(); }
    void SetAktiv(bool active) { setActive(active); }
    // The node's image index (also its selected image).
    int Imageindex() const;
    void SetImageindex(int index);
    // The node's check state (TTreeCheckState).
    int StateIndex() const;
    void SetStateIndex(int state);

    // Copies caption, active state, node type, key, check state, colour,
    // image index, dates, numbers, flags, references, texts and keys (not
    // Hint, FontStyle or the variants).
    void assign(const TTreenodeDataItem &source);

    QTreeWidgetItem *Node = nullptr;
    int NodeType = 0;
    QVariant OleVariant1, OleVariant2, Variant1, Variant2;

protected:
    friend class TqvTreeview;
    void lookChanged() override;
    TqvTreeview *Treeview = nullptr;

private:
    QString m_bezeichnung;
};

// How the tree keeps its nodes sorted.
enum TSortType { stNone, stData, stText, stBoth };

class TqvTreeview : public QTreeWidget {
    Q_OBJECT
public:
    // Compares two nodes (negative: a first); `data` is the caller's value.
    using TCompareProc = std::function<int(QTreeWidgetItem *a, QTreeWidgetItem *b, qintptr data)>;

    explicit TqvTreeview(QWidget *parent = nullptr);
    ~TqvTreeview() override;

    // Toggling a ticked node makes it grey instead of unticked (default off).
    bool TristateToggle = false;
    // A toggle is passed down to all descendants (default on).
    bool ToggleChilds = true;
    // Set while nodes are added or cleared.
    bool NoEvents = false;
    // The compare event the data sort uses.
    TCompareProc OnCompare;

    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType type);

    // A node with its data item under the parent (nullptr: top level), first
    // or last; active, no colour, spare values cleared.
    TTreenodeDataItem *AddDatatreenode(QTreeWidgetItem *parent, const QString &caption, bool asFirst, int stateIndex,
                                       int imageIndex, int nodeType, const QString &key);
    void DeleteDatatreenode(TTreenodeDataItem *dataItem);
    // Removes every node and its data item.
    void Clear(QTreeWidgetItem *parent = nullptr);
    // Removes the node at the absolute index (tree order) with its data item.
    void Delete(int index);

    // Number of nodes and the node at an absolute index, in tree order.
    int NodeCount() const;
    QTreeWidgetItem *NodeAt(int index) const;
    int IndexOfNode(const QTreeWidgetItem *node) const;
    static TTreenodeDataItem *DataitemOf(const QTreeWidgetItem *node);
    static int StateOf(const QTreeWidgetItem *node);
    static void SetStateOf(QTreeWidgetItem *node, int state);

    int GetChecked(int index) const;
    void SetChecked(int index, int state);
    void CheckAll();
    void UncheckAll();
    int CheckCount() const;

    QString SelectedGuid() const;
    void SetSelectedGuid(const QString &key);
    TTreenodeDataItem *SelectedDatatreenode() const;
    void SetSelectedDatatreenode(TTreenodeDataItem *dataItem);
    // The last node in tree order with the key and, when given, guid1 and guid2.
    TTreenodeDataItem *FindDatatreenode(const QString &key, const QString &guid1 = QString(),
                                        const QString &guid2 = QString()) const;
    TTreenodeDataItem *GetDatatreenode(int index) const;
    int IndexOfDatatreenode(const TTreenodeDataItem *dataItem) const;
    // True when any node is expanded.
    bool IsExpanded() const;

    // Toggles the node (see ToggledCheckState), down the branch with ToggleChilds.
    void ToggleNode(QTreeWidgetItem *node, int forcedState = kltcsNone);

    // The node texts as an indented text list, and back (ETreeNodeLevelError
    // for a level jump; the nodes read before stay).
    void SetItemList(const QStringList &lines);
    QStringList GetItemList() const;
    // The text list from and to a UTF-8 file; EFOpenError / EFCreateError.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    bool AlphaSort();
    // Sorts every level with the procedure (without one: the node texts,
    // German collation, case-sensitive).
    bool CustomSort(const TCompareProc &compare = TCompareProc(), qintptr data = 0);

Q_SIGNALS:
    void OnToggle(TqvTreeview *sender, QTreeWidgetItem *node);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TTreenodeDataItem;
    void addNodeItem(QTreeWidgetItem *parent, QTreeWidgetItem *node, bool asFirst);
    bool onCheckBox(QTreeWidgetItem *node, QPoint pos);
    void destroyItems(QTreeWidgetItem *node);

    TSortType m_sortType = stNone;
};

} // namespace kl
