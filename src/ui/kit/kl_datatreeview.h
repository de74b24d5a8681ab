#pragma once
// A plain tree of the dialogs whose nodes carry a data item (caption, key,
// spare values) and optional three-state check boxes that a click or Space
// toggles, down the branch when asked. The node texts load from and save to
// an indented text list.

#include "kl_datatreerules.h"
#include "treenodetypes.h"

#include <QDateTime>
#include <QString>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

namespace kl {

class TqvTreeview;

// Colours of a node: $00BBGGRR; kTreeNoColor for the tree's own colour.
using TTreeColor = qint64;
constexpr TTreeColor kTreeNoColor = -1;

// The data of one node, owned by its tree.
class TTreenodeDataItem {
public:
    // Caption; writing it also sets the node's text.
    QString Bezeichnung() const { return m_bezeichnung; }
    void SetBezeichnung(const QString &caption);
    // An inactive node is drawn in silver.
    bool Aktiv() const { return m_aktiv; }
    void SetAktiv(bool active);
    TTreeColor Color() const { return m_color; }
    void SetColor(TTreeColor color);
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles style);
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
    QString guid_nr;
    QString Hint;
    QString string1, string2, string3, String4;
    QString guid1, guid2, guid3, guid4;
    void *Pointer1 = nullptr;
    void *Pointer2 = nullptr;
    bool Boolean1 = false, Boolean2 = false;
    int Integer1 = 0, Integer2 = 0;
    float Float1 = 0, Float2 = 0;
    QDateTime Datum1, Datum2;
    QVariant OleVariant1, OleVariant2, Variant1, Variant2;

protected:
    friend class TqvTreeview;
    TqvTreeview *Treeview = nullptr;

private:
    void repaint();

    QString m_bezeichnung;
    bool m_aktiv = true;
    TTreeColor m_color = kTreeNoColor;
    TFontStyles m_fontStyle;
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
