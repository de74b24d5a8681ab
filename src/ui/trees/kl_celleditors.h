#pragma once
// In-place cell editors of the trees: one item delegate per kind of editor
// ("edit link"). A link creates its control over the cell, loads the cell's
// text into it, runs the editing keys in an event filter on the control and,
// when the editing ends, writes the text back only when it changed.
//
// A link is set on a column with KLSetCellEditLink; the tree then opens it
// like any editor (typing on the node, Enter, QAbstractItemView::edit).
// Painting and the check boxes stay the tree's row delegate's.

#include "kl_buttonedit.h"
#include "kl_datetime.h"

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;

namespace kl {

class TqvKLCustomTree;

// What a key pressed in a cell editor does.
enum class TKLCellEditKeyAction {
    Control,       // the control handles the key itself
    End,           // the editing ends, a changed text is written
    Cancel,        // the editing is cancelled, the focus goes back to the tree
    EndAndSend,    // the editing ends and the same key goes on to the tree (Tab, F3)
    SendToTree,    // the key goes to the tree, which moves to another node (arrow up and down)
};

// The situation a key meets.
struct TKLCellEditKeyState {
    bool forwardUpDownKeyToTree = true;  // the link passes arrow up/down on
    bool listDroppedDown = false;        // a combo box's list is open
    bool treeEditing = true;             // the tree is in its edit state
};

// The editing keys of every link.
TKLCellEditKeyAction KLCellEditKeyAction(int qtKey, Qt::KeyboardModifiers modifiers,
                                         const TKLCellEditKeyState &state);

// The base link: the control, the key rules, the text in and out.
class TqvKLCustomPropertyEditLink : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TqvKLCustomPropertyEditLink(QObject *parent = nullptr);

    // Arrow up and down in the control move to the previous or next node.
    bool ForwardUpDownKeyToTree = true;

    // The tree and the column of the editor created last.
    TqvKLCustomTree *Tree() const { return m_tree; }
    int Column() const { return m_column; }

    // ---- QStyledItemDelegate
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The control's text (line edits, combo boxes, spin edits) and whether it
    // differs from the text at the start of the editing.
    virtual QString GetEditText(const QWidget *editor) const;
    virtual void SetEditText(QWidget *editor, const QString &text) const;
    bool TextChanged(const QWidget *editor) const;

protected:
    // The new control of the kind (parent: the tree's viewport).
    virtual QWidget *CreateEditControl(QWidget *parent) const = 0;
    // Configures the control before the cell's text is loaded.
    virtual void InitEditControl(QWidget *) const {}
    // Completes the control's entry before its text is read at the end.
    virtual void FinishEditControl(QWidget *) const {}

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool editKeyDown(QWidget *editor, QKeyEvent *event);
    void endEdit(QWidget *editor);
    QStyledItemDelegate *rowDelegate() const;

    mutable QPointer<TqvKLCustomTree> m_tree;
    mutable int m_column = -1;
};

// A button edit; its button first gives the focus to the tree, then runs
// OnButtonClick with the edit.
class TqvKLButtonPropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    TqvKLButtonPropertyEditLink(TGlyphStyle aGlyphStyle, std::function<void(TMFCustomButtonEdit *)> aOnButtonClick,
                                QObject *parent = nullptr);
    TGlyphStyle GlyphStyle;
    std::function<void(TMFCustomButtonEdit *)> OnButtonClick;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
};

// A combo box over a pick list; a drop-down list (no typing) unless CanEdit.
class TqvKLComboPropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    // AList: the entries as comma text.
    TqvKLComboPropertyEditLink(const QString &AList, bool ASorted, int aItemindex, bool CanEdit,
                               QObject *parent = nullptr);
    TqvKLComboPropertyEditLink(const QStringList &APickList, bool ASorted, int aItemindex, bool CanEdit,
                               QObject *parent = nullptr);
    int Itemindex = -1;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
    void InitEditControl(QWidget *editor) const override;

    QStringList FPickList;
    bool FSorted = false;  // kept; the list is shown in its given order
    bool FCanEdit = false;
};

// A yes/no combo box ("J", "N").
class TqvKLBooleanPropertyEditLink : public TqvKLComboPropertyEditLink {
    Q_OBJECT
public:
    explicit TqvKLBooleanPropertyEditLink(QObject *parent = nullptr);
};

// Value types of the number editor.
enum TKLNumberValueType { vtInteger, vtFloat };

// A spin edit without buttons that starts at the constructor's value, whatever
// the cell shows.
class TqvKLNumberPropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    TqvKLNumberPropertyEditLink(int ADecimals, TKLNumberValueType AValueType, float aValue, QObject *parent = nullptr);
    explicit TqvKLNumberPropertyEditLink(int aValue, QObject *parent = nullptr);
    explicit TqvKLNumberPropertyEditLink(QObject *parent = nullptr);
    int Decimals = 0;
    TKLNumberValueType ValueType = vtInteger;
    float Value = 0;

    void SetEditText(QWidget *editor, const QString &text) const override;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
    void InitEditControl(QWidget *editor) const override;
};

// The date picker field.
class TqvKLDatePropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    using TqvKLCustomPropertyEditLink::TqvKLCustomPropertyEditLink;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
};

// A time edit (24:00 allowed, zero shown) that starts at the given time.
class TqvKLTimePropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    explicit TqvKLTimePropertyEditLink(TDateTime aTime, QObject *parent = nullptr);
    TDateTime MyTime;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
    void InitEditControl(QWidget *editor) const override;
    void FinishEditControl(QWidget *editor) const override;
};

// A duration edit in time form with the long estimate list, starting at the
// given minutes.
class TqvKLDurationPropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    explicit TqvKLDurationPropertyEditLink(int aMinutes, QObject *parent = nullptr);
    int MyMinutes = 0;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
    void InitEditControl(QWidget *editor) const override;
    void FinishEditControl(QWidget *editor) const override;
};

// An SQL-filled combo box in list style (20 rows dropped down), opened with
// the SQL and the key preselected; arrow up and down stay in it. Its text is
// the selected entry's (empty when none); a text not among the entries
// selects none.
class TqvKLSQLComboboxPropertyEditLink : public TqvKLCustomPropertyEditLink {
    Q_OBJECT
public:
    TqvKLSQLComboboxPropertyEditLink(const QString &asql, const QString &aKeyfieldname,
                                     const QString &aDisplayfieldname, const QString &aGuid_Nr,
                                     QObject *parent = nullptr);
    QString sql;
    QString Keyfieldname;
    QString Displayfieldname;
    QString Guid_Nr;

    void SetEditText(QWidget *editor, const QString &text) const override;

protected:
    QWidget *CreateEditControl(QWidget *parent) const override;
    void InitEditControl(QWidget *editor) const override;
};

// Sets the link as the editor of the column (the tree owns it) and makes the
// column editable; nullptr takes the link away (the column then edits with a
// plain line edit). The link it replaces is deleted.
void KLSetCellEditLink(TqvKLCustomTree *tree, int column, TqvKLCustomPropertyEditLink *link);

} // namespace kl
