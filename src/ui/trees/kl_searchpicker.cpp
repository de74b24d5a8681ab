// The search fields and the entity-picker base.
#include "kl_searchpicker.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_formplacement.h"
#include "kl_pickericons.h"
#include "klcustomtree.h"
#include "klfuncs_misc.h"
#include "lookups.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QToolButton>

namespace kl {

// Walks the zero-terminated list and removes each of its characters wherever it occurs. "]" is not
// in the list, so "a{b}[c]" becomes "abc]".
QString KLRemoveSearchForbiddenChars(const QString &text)
{
    QString result = text;
    for (const char16_t *c = KLSearchForbiddenChars; *c; ++c)
        result.remove(QChar(*c));
    return result;
}

KL_DEFINE_SLOT(KLSearchFieldBeep, [] { QApplication::beep(); })

namespace {

// One forbidden character is enough. Keys that produce no text, such as the arrows, give an empty
// string and so false.
bool isForbiddenKeyText(const QString &text)
{
    for (const QChar c : text)
        for (const char16_t *f = KLSearchForbiddenChars; *f; ++f)
            if (c == QChar(*f))
                return true;
    return false;
}

QString withF3(const QString &hint)
{
    return hint + QStringLiteral(" (F3)");
}

} // namespace

// Removes the forbidden characters from whatever reaches the text by the
// user (paste, drop, typing); text written from code passes untouched.
class TKLCustomSearchPicker::Validator : public QValidator {
public:
    explicit Validator(TKLCustomSearchPicker *field) : QValidator(field), m_field(field) {}

    // Corrects the input in place and accepts it in any case, so a paste is cleaned and not
    // refused as a whole. While m_silent is above 0 the text comes from ShowText and stays as it
    // is.
    State validate(QString &input, int &pos) const override
    {
        if (m_field->m_silent > 0 || !m_field->m_antiSQLInjection)
            return Acceptable;
        // The cursor moves back by the number of characters removed before it: with "a{bc" and
        // position 2, the part before it, "a{", shrinks to "a", so the position becomes 1 in
        // "abc". It has to be taken before input is overwritten.
        const QString before = input.left(pos);
        input = KLRemoveSearchForbiddenChars(input);
        pos = int(KLRemoveSearchForbiddenChars(before).size());
        return Acceptable;
    }

private:
    TKLCustomSearchPicker *m_field;
};

// ---- TKLCustomSearchPicker

TKLCustomSearchPicker::TKLCustomSearchPicker(QWidget *parent) : TMFCustomButtonEdit(parent)
{
    m_validator = new Validator(this);
    setValidator(m_validator);
    Button()->setToolTip(withF3(QStringLiteral("Suchen")));
    Button()->setAutoRaise(true);
    Button()->setFixedWidth(20);
    // Calls the base setter by its qualified name. This class's own setter stores the handler in
    // OnButtonClick, which DoButtonClick fires, so using it here would make the two call each
    // other without end. DoButtonClick is virtual, so a click reaches the override of a derived
    // picker.
    TMFCustomButtonEdit::setOnButtonClick([this](TMFCustomButtonEdit *) { DoButtonClick(); });
    connect(this, &QLineEdit::textChanged, this, [this] { DoChange(); });
    InitializeImagelist();
}

TKLCustomSearchPicker::~TKLCustomSearchPicker() = default;

void TKLCustomSearchPicker::setOnButtonClick(std::function<void(TMFCustomButtonEdit *)> handler)
{
    // An empty handler has to clear the event: wrapped in the lambda below it would make
    // OnButtonClick look assigned, and a click would throw std::bad_function_call.
    if (!handler) {
        OnButtonClick = nullptr;
        return;
    }
    OnButtonClick = [this, handler = std::move(handler)](QObject *) { handler(this); };
}

void TKLCustomSearchPicker::SetEmptyText(const QString &text)
{
    m_emptyText = KLTranslateBusinessTerms(text);
    setPlaceholderText(m_emptyText);
}

void TKLCustomSearchPicker::SetAntiSQLInjection(bool on)
{
    m_antiSQLInjection = on;
}

void TKLCustomSearchPicker::SetColorizeWhenSet(bool on)
{
    m_colorizeWhenSet = on;
    Colorize();
}

QString TKLCustomSearchPicker::Searchtext() const
{
    // Text of blanks only counts as no search text, but blanks around other text are kept: "  "
    // gives "", " ab " gives " ab ".
    if (!IsValidSearchtext())
        return QString();
    return m_antiSQLInjection ? KLRemoveSearchForbiddenChars(text()) : text();
}

void TKLCustomSearchPicker::SetSearchtext(const QString &value)
{
    ShowText(m_antiSQLInjection ? KLRemoveSearchForbiddenChars(value) : value);
}

void TKLCustomSearchPicker::ShowText(const QString &value)
{
    // setText emits textChanged at once, so the counter must be raised before it; DoChange then
    // keeps OnChange quiet. The rollback restores the former value, which also holds for nested
    // calls.
    const QScopedValueRollback<int> silent(m_silent, m_silent + 1);
    setText(value);
    setCursorPosition(0);
    Colorize();
}

bool TKLCustomSearchPicker::IsValidSearchtext() const
{
    return !text().trimmed().isEmpty();
}

void TKLCustomSearchPicker::ClearText()
{
    SetSearchtext(QString());
}

void TKLCustomSearchPicker::Initialize()
{
    if (!text().isEmpty())
        ClearText();
}

void TKLCustomSearchPicker::SetImageIndex(int index)
{
    m_imageIndex = index;
    InitializeImagelist();
}

void TKLCustomSearchPicker::SetShowButton(bool on)
{
    m_showButton = on;
    Button()->setVisible(on);
    // Showing or hiding the button does not change the field's size, so Qt would send no resize
    // event; this one has the text margins set anew.
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
}

void TKLCustomSearchPicker::resizeEvent(QResizeEvent *event)
{
    TMFCustomButtonEdit::resizeEvent(event);
    // Has to follow the base call, so that the zero margins are the ones that remain.
    if (!m_showButton)
        setTextMargins(0, 0, 0, 0);
}

void TKLCustomSearchPicker::InitializeImagelist()
{
    TKLImageList *icons = GetPickerIconList(this, !isEnabled());
    // An index outside the list, or no list, leaves the button's present icon.
    if (icons && m_imageIndex >= 0 && m_imageIndex < icons->count())
        Button()->setIcon(icons->icon(m_imageIndex));
}

void TKLCustomSearchPicker::DoButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TKLCustomSearchPicker::DoEnter()
{
    if (!text().isEmpty())
        selectAll();
}

void TKLCustomSearchPicker::DoExit()
{
}

void TKLCustomSearchPicker::DoChange()
{
    // Only the event is held back for text written from code; the colour follows either way.
    if (m_silent == 0 && OnChange)
        OnChange(this);
    Colorize();
}

void TKLCustomSearchPicker::Colorize()
{
    if (!m_colorizeWhenSet)
        return;
    // Decided by Searchtext, so a field with only blanks keeps the plain window colour.
    const QColor color = Searchtext().isEmpty()
                             ? KLColorFromStored(clWindow)
                             : KLColorFromStored(KLGetStyleColorDefault(false, KLStyleReplacedBaseColor, clHighlight));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TKLCustomSearchPicker::keyPressEvent(QKeyEvent *event)
{
    // Tests the text the key produces, not the key code, so it works on any keyboard layout. The
    // key ends here and the present text and selection stay untouched.
    if (m_antiSQLInjection && isForbiddenKeyText(event->text())) {
        if (const auto beep = KLSearchFieldBeep().get())
            beep();
        event->accept();
        return;
    }
    TMFCustomButtonEdit::keyPressEvent(event);
}

void TKLCustomSearchPicker::focusInEvent(QFocusEvent *event)
{
    TMFCustomButtonEdit::focusInEvent(event);
    DoEnter();
}

void TKLCustomSearchPicker::focusOutEvent(QFocusEvent *event)
{
    TMFCustomButtonEdit::focusOutEvent(event);
    // A dialog or popup taking the focus for a moment is no exit.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        DoExit();
}

void TKLCustomSearchPicker::changeEvent(QEvent *event)
{
    TMFCustomButtonEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        InitializeImagelist();
}

// ---- TKLSearchEdit

TKLSearchEdit::TKLSearchEdit(QWidget *parent) : TKLCustomSearchPicker(parent) {}

void TKLSearchEdit::keyPressEvent(QKeyEvent *event)
{
    // Masks out single modifiers instead of comparing with NoModifier, because Enter on the number
    // pad carries KeypadModifier. F3 works with any modifier.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (enter || event->key() == Qt::Key_F3) {
        DoButtonClick();
        event->accept();
        return;
    }
    TKLCustomSearchPicker::keyPressEvent(event);
}

// ---- TKLCustomPicker

TKLCustomPicker::TKLCustomPicker(QWidget *parent) : TKLCustomSearchPicker(parent)
{
    setAcceptDrops(true);
}

TKLCustomPicker::~TKLCustomPicker() = default;

void TKLCustomPicker::InitializeKind(int imageIndex)
{
    ClearText();
    SetImageIndex(imageIndex);
    // KindTexts is pure virtual, so this may run from the kind's own constructor but not from the
    // constructor of this base, where the override does not exist yet.
    const TKLPickerKindTexts texts = KindTexts();
    Button()->setToolTip(withF3(texts.selectHint));
    setToolTip(texts.nothingChosen);
}

// The text is shown before the key is stored, so GetDisplayText gets the new key as its argument
// while Key() still gives the old one. OnSelectionChanged comes last, when key, text and hint
// agree. Writing the same key again refreshes the text without the event, which Reread relies on.
void TKLCustomPicker::SetKey(const QString &value)
{
    if (!value.isEmpty()) {
        const QString shown = GetDisplayText(value);
        ShowText(shown);
        setToolTip(shown);
    } else {
        ClearText();
        setToolTip(KindTexts().nothingChosen);
    }
    selectAll();
    if (m_key != value) {
        m_key = value;
        if (OnSelectionChanged)
            OnSelectionChanged(this);
    }
}

void TKLCustomPicker::SetTitleUseAsFilter(bool on)
{
    m_titleUseAsFilter = on;
    if (on) {
        const TKLPickerKindTexts texts = KindTexts();
        m_title = texts.filterCaption;
        m_titletext = QStringList{texts.filterPrompt};
    }
    updateButtonHint();
}

void TKLCustomPicker::updateButtonHint()
{
    // Without a title the hint set by InitializeKind stays.
    if (!m_title.isEmpty())
        Button()->setToolTip(withF3(m_title));
}

QWidget *TKLCustomPicker::DialogOwner()
{
    return FindOwnerForm(this);
}

bool TKLCustomPicker::HandleSearchKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    // F3 searches even with an empty field, Enter only with text in it. Enter on an empty field
    // falls through to the branch below, which clears the key without a dialog.
    if (key == Qt::Key_F3 || (enter && !Searchtext().trimmed().isEmpty())) {
        runSearch(enter);
        return true;
    }
    if (enter) {
        SetKey(QString());
        if (OnAfterSelectionDialog)
            OnAfterSelectionDialog(this);
        return true;
    }
    return false;
}

void TKLCustomPicker::runSearch(bool withSearchText)
{
    // A dialog takes the focus from the field; m_busy makes DoExit ignore that, or it would search
    // again or reset the text in the middle of the selection.
    const QScopedValueRollback<bool> busy(m_busy, true);
    if (FiresBeforeSelectionDialog() && OnBeforeSelectionDialog)
        OnBeforeSelectionDialog(this);
    // Read after OnBeforeSelectionDialog, so text or filters set by its handler take part in the
    // search.
    const QString typed = Searchtext();
    const QList<TKLPickerRow> rows = KLPickerRunSearch(BuildSearch(typed), 2);
    // Exactly one hit is taken without a dialog and without OnAfterSelectionDialog. None or
    // several open the dialog, with the typed text after Enter and with an empty one after F3.
    if (rows.size() == 1) {
        TakeSearchHit(rows.constFirst());
        return;
    }
    runDialog(withSearchText ? typed : QString());
}

void TKLCustomPicker::runDialog(const QString &searchText)
{
    // The dialog starts from the present key. On cancel the method returns before anything is
    // written, so key and events stay untouched.
    QString chosen = m_key;
    if (!OpenSelectionDialog(searchText, chosen))
        return;
    TakeDialogChoice(chosen);
    if (OnAfterSelectionDialog)
        OnAfterSelectionDialog(this);
}

void TKLCustomPicker::TakeSearchHit(const TKLPickerRow &row)
{
    SetKey(row.value(0));
}

void TKLCustomPicker::TakeDialogChoice(const QString &key)
{
    SetKey(key);
}

// Goes straight to the dialog: no search is run and the typed text is not passed on.
void TKLCustomPicker::DoButtonClick()
{
    const QScopedValueRollback<bool> busy(m_busy, true);
    if (OnBeforeSelectionDialog)
        OnBeforeSelectionDialog(this);
    runDialog(QString());
}

void TKLCustomPicker::DoExit()
{
    if (m_busy)
        return;
    // An emptied field drops the key. Otherwise only text the user edited is searched, since
    // setText resets isModified() and a merely displayed name starts no search.
    if (Searchtext().isEmpty())
        SetKey(QString());
    else if (CheckOnExit() && isModified())
        HandleSearchKey(Qt::Key_Return, Qt::NoModifier);
    // Puts back the text that belongs to the key. If "abc" was typed over a chosen row and the
    // dialog was cancelled, that row's text returns, so the field never keeps text without a
    // matching key.
    ShowText(m_key.isEmpty() ? QString() : GetDisplayText(m_key));
    TKLCustomSearchPicker::DoExit();
}

void TKLCustomPicker::keyPressEvent(QKeyEvent *event)
{
    if (HandleSearchKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    TKLCustomSearchPicker::keyPressEvent(event);
}

bool TKLCustomPicker::DragAccepts(const QObject *source) const
{
    const std::optional<TKLPickerDropKind> kind = DropKind();
    // The cast gives null for a null source, which Qt reports for drags from another application,
    // so those are refused.
    const auto *tree = qobject_cast<const TqvKLCustomTree *>(source);
    return kind && tree && KLPickerDropAccepts(*tree, *kind);
}

bool TKLCustomPicker::DropFrom(QObject *source)
{
    // Also guards the dereferences of tree and DropKind() below, which are valid only after this
    // test.
    if (!DragAccepts(source))
        return false;
    const auto *tree = qobject_cast<const TqvKLCustomTree *>(source);
    QString key = KLPickerDropKey(*tree, *DropKind());
    if (m_dropTakesMainProject && *DropKind() == klpdkProject) {
        const QString parent = KLProjectGetParent_Nr(key);
        // A project without a parent keeps its own key; one with a parent is replaced by that
        // parent, one level up.
        if (IsGUIDSet(parent))
            key = parent;
    }
    SetKey(key);
    return true;
}

void TKLCustomPicker::dragEnterEvent(QDragEnterEvent *event)
{
    if (DragAccepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKLCustomPicker::dragMoveEvent(QDragMoveEvent *event)
{
    if (DragAccepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKLCustomPicker::dropEvent(QDropEvent *event)
{
    // The key is taken first, and the action is accepted only if that worked.
    if (DropFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace kl
