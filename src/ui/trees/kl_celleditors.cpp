/*
 * Turns a tree cell into a typed editor and writes its text back only if it changed. The view
 * calls createEditor, which records tree and column, builds the control and configures it;
 * setEditorData then loads the cell's text and stores the control's resulting text on the control
 * as a baseline. Keys and focus changes arrive through eventFilter, where a pure decision function
 * picks the action. Ending an edit commits first and closes second, and setModelData compares the
 * finished text with the baseline. The concrete links mostly supply the control and its setup, and
 * inherit this sequence.
 */
#include "kl_celleditors.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "kl_sendkeys.h"
#include "kl_sqlcombobox.h"
#include "kl_sysutils.h"
#include "klcustomtree.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <limits>

namespace kl {

namespace {

// The property that keeps the control's text at the start of the editing.
const char *const kOldEditText = "klOldEditText";

// The keypad modifier is left out on purpose: Qt sets it for Enter on the number pad, which must
// still count as a plain key.
constexpr Qt::KeyboardModifiers kEditModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A spin edit in the regional number format; "0.00##" with decimals.
class TKLCellSpinEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Selects the format only; the rounding precision is the spin box's own decimals(), set
    // separately in InitEditControl.
    int shownDecimals = 0;

    QString textFromValue(double value) const override
    {
        // With decimals, 1.5 shows as two places and 1.2345 as four; without them the value is
        // shown as a whole number.
        return shownDecimals > 0 ? FormatFloat(QStringLiteral("0.00##"), value) : FormatFixed(value, 0);
    }
    // Text that is no number yields the current value, so an unfinished entry never turns into 0.
    double valueFromText(const QString &text) const override { return StrToFloatDef(text, value()); }
    QValidator::State validate(QString &text, int &) const override
    {
        double v = 0;
        if (TryStrToFloat(text, v))
            return QValidator::Acceptable;
        // An empty field or a lone sign is a step on the way to a number. As Invalid it would be
        // refused by the spin box, and the user could neither clear the field nor begin a negative
        // number.
        const QString t = text.trimmed();
        return t.isEmpty() || t == u"-" || t == u"+" ? QValidator::Intermediate : QValidator::Invalid;
    }
};

} // namespace

// Depends on its arguments alone. Any key not named here goes to the control, so ordinary typing
// is never intercepted. Escape and F3 act whatever modifiers are held, while Ctrl+Enter stays with
// the control.
TKLCellEditKeyAction KLCellEditKeyAction(int qtKey, Qt::KeyboardModifiers modifiers, const TKLCellEditKeyState &state)
{
    const bool plain = !(modifiers & kEditModifiers);
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab is only worth passing on while the tree is in its edit state; otherwise the control
        // gets it like any other key.
        return state.treeEditing ? TKLCellEditKeyAction::EndAndSend : TKLCellEditKeyAction::Control;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return plain ? TKLCellEditKeyAction::End : TKLCellEditKeyAction::Control;
    case Qt::Key_Escape:
        return TKLCellEditKeyAction::Cancel;
    case Qt::Key_F3:
        return TKLCellEditKeyAction::EndAndSend;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // All three conditions must hold: an open list needs the arrows for its own selection, and
        // Shift+Down, for example, remains with the control.
        return state.forwardUpDownKeyToTree && plain && !state.listDroppedDown ? TKLCellEditKeyAction::SendToTree
                                                                               : TKLCellEditKeyAction::Control;
    default:
        return TKLCellEditKeyAction::Control;
    }
}

// ---- the base link ------------------------------------------------------------

TqvKLCustomPropertyEditLink::TqvKLCustomPropertyEditLink(QObject *parent) : QStyledItemDelegate(parent) {}

// Finds the delegate the view uses for its other columns. This relies on the link's parent being
// the view, which KLSetCellEditLink arranges; with another parent the result is null and callers
// fall back to the standard delegate.
QStyledItemDelegate *TqvKLCustomPropertyEditLink::rowDelegate() const
{
    auto *view = qobject_cast<QAbstractItemView *>(this->parent());
    auto *row = view ? qobject_cast<QStyledItemDelegate *>(view->itemDelegate()) : nullptr;
    // If the link were itself the view's general delegate, forwarding to it would recurse without
    // end.
    return row != this ? row : nullptr;
}

// A column delegate takes over painting, sizing and mouse handling for its column as well as
// editing. This method and the two below hand those jobs back, so an editable column looks and
// behaves like its neighbours.
void TqvKLCustomPropertyEditLink::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (QStyledItemDelegate *row = rowDelegate())
        row->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QSize TqvKLCustomPropertyEditLink::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (QStyledItemDelegate *row = rowDelegate())
        return row->sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(option, index);
}

bool TqvKLCustomPropertyEditLink::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The base type is needed here: editorEvent is public in QAbstractItemDelegate but protected
    // in QStyledItemDelegate, so the call would not compile through the latter.
    if (QAbstractItemDelegate *row = rowDelegate())
        return row->editorEvent(event, model, option, index);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget *TqvKLCustomPropertyEditLink::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                   const QModelIndex &index) const
{
    // Column and tree are stored before the control is built, because the hooks below read them:
    // the button link captures Tree() and the number link looks up the column's alignment. The
    // parent passed in is the viewport, hence the step up to its parent. Returning null opens no
    // editor.
    m_column = index.column();
    // only the trees of this suite are edited with links
    m_tree = parent ? qobject_cast<TqvKLCustomTree *>(parent->parentWidget()) : nullptr;
    if (!m_tree)
        return nullptr;
    QWidget *editor = CreateEditControl(parent);
    if (!editor)
        return nullptr;
    // Without a filled background the cell's painted content could show through the control.
    editor->setAutoFillBackground(true);
    InitEditControl(editor);
    return editor;
}

QString TqvKLCustomPropertyEditLink::GetEditText(const QWidget *editor) const
{
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(editor))
        return spin->text();
    // Other controls are read through their "text" property; one without it, like a null editor,
    // gives an empty string.
    return editor ? editor->property("text").toString() : QString();
}

void TqvKLCustomPropertyEditLink::SetEditText(QWidget *editor, const QString &text) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // a drop-down list shows only its entries: a text not among them keeps the entry
            const int i = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            // No match gives -1, which would clear the selection if it were passed on.
            if (i >= 0)
                combo->setCurrentIndex(i);
        }
    } else if (editor) {
        editor->setProperty("text", text);
    }
}

// Meaningful only after setEditorData has stored the baseline; before that the baseline reads as
// empty and any text counts as a change.
bool TqvKLCustomPropertyEditLink::TextChanged(const QWidget *editor) const
{
    return GetEditText(editor) != editor->property(kOldEditText).toString();
}

// The view calls this again whenever the model reports a change to the cell being edited, so the
// stored baseline also serves as the "already loaded" mark.
void TqvKLCustomPropertyEditLink::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // loaded once: a later change of the cell does not overwrite the typing
    if (editor->property(kOldEditText).isValid())
        return;
    SetEditText(editor, index.data(Qt::DisplayRole).toString());
    // The baseline is read back from the control, not taken from the cell, since the control may
    // show something else. If the cell holds "X" and a drop-down list without "X" stays on "A",
    // the baseline is "A", and closing it untouched leaves "X" in the cell.
    editor->setProperty(kOldEditText, GetEditText(editor));
}

// The entry is completed before the comparison, so both the test and the write use the final text.
// An unchanged text causes no setData and therefore no change notice from the model.
void TqvKLCustomPropertyEditLink::setModelData(QWidget *editor, QAbstractItemModel *model,
                                               const QModelIndex &index) const
{
    FinishEditControl(editor);
    if (TextChanged(editor))
        model->setData(index, GetEditText(editor), Qt::EditRole);
}

void TqvKLCustomPropertyEditLink::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                       const QModelIndex &) const
{
    // the whole cell
    editor->setGeometry(option.rect);
}

// The order matters: commitData makes the view call setModelData while the control still exists,
// and closeEditor then lets the view dispose of it. NoHint keeps the view from opening another
// cell by itself.
void TqvKLCustomPropertyEditLink::endEdit(QWidget *editor)
{
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Gathers the situation, asks KLCellEditKeyAction and carries out the answer. True swallows the
// key; false lets the control process it.
bool TqvKLCustomPropertyEditLink::editKeyDown(QWidget *editor, QKeyEvent *event)
{
    TKLCellEditKeyState state;
    state.forwardUpDownKeyToTree = ForwardUpDownKeyToTree;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        state.listDroppedDown = combo->view() && combo->view()->isVisible();
    state.treeEditing = m_tree && KLViewIsEditing(m_tree);
    switch (KLCellEditKeyAction(event->key(), event->modifiers(), state)) {
    case TKLCellEditKeyAction::Control:
        return false;
    case TKLCellEditKeyAction::End:
        endEdit(editor);
        return true;
    case TKLCellEditKeyAction::Cancel:
        // No commitData is sent, so the typed text is dropped and the cell keeps its value.
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        if (m_tree)
            m_tree->setFocus(Qt::OtherFocusReason);
        return true;
    case TKLCellEditKeyAction::EndAndSend:
    case TKLCellEditKeyAction::SendToTree:
        // the tree moves on with the key; the editing of the cell it leaves ends first
        endEdit(editor);
        // The key is posted, not sent, so the tree handles it only after this key press has been
        // dealt with. A new event is required because the current one belongs to the caller and
        // the queue deletes what is posted. The pointer is tested after endEdit, as writing the
        // value can run other code.
        if (m_tree)
            QCoreApplication::postEvent(m_tree,
                                        new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
        return true;
    }
    return false;
}

// The view installs its delegate as event filter on the editor, which is how these events arrive.
bool TqvKLCustomPropertyEditLink::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Key presses do not reach the base class filter, whose own Tab, Enter and Escape handling
        // would compete with the rules here.
        return editKeyDown(editor, static_cast<QKeyEvent *>(event));
    case QEvent::ShortcutOverride: {
        // the editing keys belong to the editor, not to the window's shortcuts
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which then
            // comes back to editKeyDown. Otherwise a default button or Escape shortcut of the
            // window could take it.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // the control's own pop-up (calendar, list) keeps the editing
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            return false;
        // On a real loss of focus the base class commits and closes the editor, so clicking
        // elsewhere keeps the entry.
        return QStyledItemDelegate::eventFilter(object, event);
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

void KLSetCellEditLink(TqvKLCustomTree *tree, int column, TqvKLCustomPropertyEditLink *link)
{
    if (!tree)
        return;
    // a link the tree owns goes with its replacement (after the current event)
    auto *old = qobject_cast<TqvKLCustomPropertyEditLink *>(tree->itemDelegateForColumn(column));
    // Parenting gives the tree ownership, which Qt's setItemDelegateForColumn does not do, and
    // lets rowDelegate find the view.
    if (link)
        link->setParent(tree);
    tree->setItemDelegateForColumn(column, link);
    // Setting the same link again must not delete it, and a link owned by someone else is left
    // alone. Deletion is deferred because the replacement may be made from within a call running
    // in the old link.
    if (old && old != link && old->parent() == tree)
        old->deleteLater();
    if (TKLTreeColumn *c = tree->Model()->column(column)) {
        // This applies to a null link too, so taking a link away leaves the column editable.
        c->editable = true;
        tree->Model()->columnChanged(column);
    }
}

// ---- the kinds ------------------------------------------------------------------

TqvKLButtonPropertyEditLink::TqvKLButtonPropertyEditLink(TGlyphStyle aGlyphStyle,
                                                         std::function<void(TMFCustomButtonEdit *)> aOnButtonClick,
                                                         QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), GlyphStyle(aGlyphStyle), OnButtonClick(std::move(aOnButtonClick))
{
}

QWidget *TqvKLButtonPropertyEditLink::CreateEditControl(QWidget *parent) const
{
    auto *edit = new TMFButtonEdit(parent);
    edit->setGlyphStyle(GlyphStyle);
    // The handler captures a guarded pointer and a copy of the callback, not the link, so it stays
    // valid if the tree is destroyed or the link replaced while the control exists.
    QPointer<TqvKLCustomTree> tree = Tree();
    const auto click = OnButtonClick;
    edit->setOnButtonClick([tree, click](TMFCustomButtonEdit *sender) {
        // the tree first takes the focus, which ends the editing
        if (tree)
            tree->setFocus(Qt::OtherFocusReason);
        if (click)
            click(sender);
    });
    return edit;
}

TqvKLComboPropertyEditLink::TqvKLComboPropertyEditLink(const QString &AList, bool ASorted, int aItemindex,
                                                       bool CanEdit, QObject *parent)
    : TqvKLComboPropertyEditLink(AList.split(u',', Qt::KeepEmptyParts), ASorted, aItemindex, CanEdit, parent)
{
    // Splitting an empty string yields one empty entry, not none, so the list is cleared to keep a
    // blank line out of the combo. Empty parts within a list are kept: "A,,B" gives three entries.
    if (AList.isEmpty())
        FPickList.clear();
}

TqvKLComboPropertyEditLink::TqvKLComboPropertyEditLink(const QStringList &APickList, bool ASorted, int aItemindex,
                                                       bool CanEdit, QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), Itemindex(aItemindex), FPickList(APickList), FSorted(ASorted),
      FCanEdit(CanEdit)
{
    // Up and down change the combo's selection instead of moving to another node.
    ForwardUpDownKeyToTree = false;
}

QWidget *TqvKLComboPropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new QComboBox(parent);
}

// The cast relies on CreateEditControl of the same class; change the control type in both places.
void TqvKLComboPropertyEditLink::InitEditControl(QWidget *editor) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    combo->addItems(FPickList);
    combo->setEditable(FCanEdit);
    // Must follow addItems: an index means nothing in an empty combo, and filling one selects its
    // first entry by itself, which -1 undoes. The cell's text is loaded afterwards, so in a
    // drop-down list this index remains only if that text is not an entry.
    combo->setCurrentIndex(Itemindex);
}

// With -1 as start index, a cell holding neither "J" nor "N" opens with nothing selected. The
// match is case-sensitive, so "j" selects nothing either.
TqvKLBooleanPropertyEditLink::TqvKLBooleanPropertyEditLink(QObject *parent)
    : TqvKLComboPropertyEditLink(QStringList{QStringLiteral("J"), QStringLiteral("N")}, false, -1, false, parent)
{
}

TqvKLSQLComboboxPropertyEditLink::TqvKLSQLComboboxPropertyEditLink(const QString &asql,
                                                                   const QString &aKeyfieldname,
                                                                   const QString &aDisplayfieldname,
                                                                   const QString &aGuid_Nr, QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), sql(asql), Keyfieldname(aKeyfieldname),
      Displayfieldname(aDisplayfieldname), Guid_Nr(aGuid_Nr)
{
    ForwardUpDownKeyToTree = false;
}

QWidget *TqvKLSQLComboboxPropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new TqvKLSQLComboBox(parent);
}

// The field names are set before the query is opened and the key is selected after it, once there
// are entries to choose from.
void TqvKLSQLComboboxPropertyEditLink::InitEditControl(QWidget *editor) const
{
    auto *combo = static_cast<TqvKLSQLComboBox *>(editor);
    combo->setMaxVisibleItems(20);
    combo->SetKeyFieldname(Keyfieldname);
    combo->SetDisplayFieldname(Displayfieldname);
    combo->SetStyle(csExDropDownList);
    combo->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    // The editor is created inside Qt's event handling, through which an exception must not
    // escape. A failed query therefore still returns a usable, empty control.
    try {
        combo->Open(sql);
    } catch (const std::exception &) {
        // the combo has shown "Datenbankfehler" and stays empty
        return;
    }
    combo->SetGUID_Nr(Guid_Nr);
}

void TqvKLSQLComboboxPropertyEditLink::SetEditText(QWidget *editor, const QString &text) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || combo->isEditable()) {
        TqvKLCustomPropertyEditLink::SetEditText(editor, text);
        return;
    }
    // Unlike the base link, a missing text passes -1 on and clears the selection, including one
    // made from the key in InitEditControl. The cell's text thus decides what is selected.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

TqvKLNumberPropertyEditLink::TqvKLNumberPropertyEditLink(int ADecimals, TKLNumberValueType AValueType, float aValue,
                                                         QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), Decimals(ADecimals), ValueType(AValueType), Value(aValue)
{
}

TqvKLNumberPropertyEditLink::TqvKLNumberPropertyEditLink(int aValue, QObject *parent)
    : TqvKLNumberPropertyEditLink(0, vtInteger, float(aValue), parent)
{
}

TqvKLNumberPropertyEditLink::TqvKLNumberPropertyEditLink(QObject *parent) : TqvKLCustomPropertyEditLink(parent) {}

// The baseline is consequently the constructor's value as text. With a value of 5 over a cell
// showing 7, the editor opens at 5, and closing it untouched writes nothing.
void TqvKLNumberPropertyEditLink::SetEditText(QWidget *, const QString &) const
{
    // the value comes from the constructor, whatever the cell shows
}

QWidget *TqvKLNumberPropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new TKLCellSpinEdit(parent);
}

// The value is set last because the spin box rounds it to its decimals and clamps it to its range;
// the default range of 0 to 99.99 would cut off larger or negative values.
void TqvKLNumberPropertyEditLink::InitEditControl(QWidget *editor) const
{
    auto *spin = static_cast<TKLCellSpinEdit *>(editor);
    const int decimals = ValueType == vtInteger ? 0 : Decimals;
    // An integer type overrides whatever Decimals says. textFromValue reads this field, so it is
    // set before the value is shown.
    spin->shownDecimals = decimals;
    // the spin box keeps enough places for "0.00##"; no minimum check
    spin->setDecimals(decimals > 0 ? std::max(decimals, 4) : 0);
    spin->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // The value is taken over when the entry is finished, not after each digit typed.
    spin->setKeyboardTracking(false);
    if (TqvKLCustomTree *tree = Tree())
        if (const TKLTreeColumn *c = tree->Model()->column(Column()))
            spin->setAlignment(c->alignment);
    spin->setValue(double(Value));
}

QWidget *TqvKLDatePropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new TKLPickDate(parent);
}

TqvKLTimePropertyEditLink::TqvKLTimePropertyEditLink(TDateTime aTime, QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), MyTime(aTime)
{
}

QWidget *TqvKLTimePropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new TqvKLDateTimeEdit(parent);
}

void TqvKLTimePropertyEditLink::InitEditControl(QWidget *editor) const
{
    auto *edit = static_cast<TqvKLDateTimeEdit *>(editor);
    edit->setDataType(dtTime);
    edit->setShowZeroAsEmptyString(false);
    edit->setAllow24hourEntry(true);
    edit->setTime(MyTime);
}

// Runs from setModelData before the text is read, so what is compared and written is the completed
// entry and not a half-typed one.
void TqvKLTimePropertyEditLink::FinishEditControl(QWidget *editor) const
{
    static_cast<TqvKLDateTimeEdit *>(editor)->FinishEntry();
}

TqvKLDurationPropertyEditLink::TqvKLDurationPropertyEditLink(int aMinutes, QObject *parent)
    : TqvKLCustomPropertyEditLink(parent), MyMinutes(aMinutes)
{
}

QWidget *TqvKLDurationPropertyEditLink::CreateEditControl(QWidget *parent) const
{
    return new TqvKLEditDuration(parent);
}

void TqvKLDurationPropertyEditLink::InitEditControl(QWidget *editor) const
{
    auto *edit = static_cast<TqvKLEditDuration *>(editor);
    edit->setDisplaymode(klddmTime);
    edit->setMinutesTotal(MyMinutes);
    edit->setListmode(kldlmEstimatedLong);
    // Only an editable combo has a line edit to carry a completer. Removing it keeps a typed
    // duration from being extended to a list entry that begins the same way.
    if (edit->isEditable())
        edit->setCompleter(nullptr);
}

// Normalizing comes before the comparison with the baseline, so the cell receives the normalized
// form.
void TqvKLDurationPropertyEditLink::FinishEditControl(QWidget *editor) const
{
    static_cast<TqvKLEditDuration *>(editor)->NormalizeText();
}

} // namespace kl
