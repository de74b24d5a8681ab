#pragma once
// The one-line search fields of the desktop and the base of every entity
// picker, all on the kit's button edit:
//
//   TKLCustomSearchPicker  a search text with a magnifier button; the grey
//                          placeholder (EmptyText) is the line edit's own
//                          placeholder, so Searchtext is always what the user
//                          typed; "{", "}" and "[" are kept out of the text.
//   TKLSearchEdit          the plain search field above a list: Enter or F3
//                          runs OnButtonClick.
//   TKLCustomPicker        the entity pickers' protocol, once: the key writer,
//                          the search on Enter/F3 (one hit is taken, otherwise
//                          the kind's picker dialog opens), the button, leaving
//                          a modified field, the filter captions and dropping
//                          rows of a data tree. A kind overrides the hooks in
//                          the "kind hooks" section and nothing else.
//
// A kind in short (see TKLPickUser for a whole one):
//
//   class TKLPickThing : public TKLCustomPicker {
//   public:
//       explicit TKLPickThing(QWidget *parent = nullptr) : TKLCustomPicker(parent)
//       { InitializeKind(kpiThing); }          // image index, hints, text cleared
//       QString thing_nr() const { return Key(); }
//       void setThing_nr(const QString &v) { SetKey(v); }
//       QString GetDisplayText(const QString &key) override;
//   protected:
//       TKLPickerKindTexts KindTexts() const override;
//       TKLPickerSearch BuildSearch(const QString &searchText) override;
//       bool OpenSelectionDialog(const QString &searchText, QString &key) override;
//   };
//
// Events are plain function members (assign, or leave empty for none); every
// one gets the control as its sender.

#include "kl_hook.h"
#include "kl_buttonedit.h"
#include "kl_pickerdrop.h"
#include "kl_pickersearch.h"

#include <QStringList>
#include <QValidator>

#include <functional>

class QMimeData;

namespace kl {

class TqvKLCustomTree;

using TKLPickerNotifyEvent = std::function<void(QObject *sender)>;

// The characters a search field keeps out of its text.
inline constexpr char16_t KLSearchForbiddenChars[] = u"{}[";
// The text without "{", "}" and "[".
QString KLRemoveSearchForbiddenChars(const QString &text);

// What a refused character sounds like (the platform beep). A slot so that
// tests can count the beeps; restore what you replace.
TTestHookSlot<std::function<void()>> &KLSearchFieldBeep();

// ---- the search field -------------------------------------------------------

class TKLCustomSearchPicker : public TMFCustomButtonEdit {
public:
    explicit TKLCustomSearchPicker(QWidget *parent = nullptr);
    ~TKLCustomSearchPicker() override;

    // On leaving a modified field an entity picker searches as on Enter.
    bool CheckOnExit() const { return m_checkOnExit; }
    void SetCheckOnExit(bool on) { m_checkOnExit = on; }
    // The grey placeholder of the empty field; stored translated through
    // KLTranslateBusinessTerms.
    QString EmptyText() const { return m_emptyText; }
    void SetEmptyText(const QString &text);
    // Keep "{", "}" and "[" out of the text (typed: a beep and nothing; pasted
    // or dropped: removed). Default on.
    bool AntiSQLInjection() const { return m_antiSQLInjection; }
    void SetAntiSQLInjection(bool on);
    // Colour the background while the field holds text.
    bool ColorizeWhenSet() const { return m_colorizeWhenSet; }
    void SetColorizeWhenSet(bool on);
    // The typed text (without the forbidden characters while
    // AntiSQLInjection is on). Writing it never fires OnChange.
    QString Searchtext() const;
    void SetSearchtext(const QString &text);
    // True when the field holds more than blanks.
    bool IsValidSearchtext() const;
    // Empties the field (its placeholder shows).
    void ClearText();
    // Empties a field that holds text.
    void Initialize();
    // The button glyph from the picker icons at ImageIndex.
    void InitializeImagelist();
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    // The button at the right edge (default shown); a field without it
    // gives its text the whole width.
    bool ShowButton() const { return m_showButton; }
    void SetShowButton(bool on);

    // Fired on every change of the text by the user (typing, paste, cut,
    // undo), never on a write of Searchtext.
    TKLPickerNotifyEvent OnChange;
    // Fired by a click on the button (and Enter or F3 in TKLSearchEdit).
    TKLPickerNotifyEvent OnButtonClick;
    // The kit's handler setter routed to OnButtonClick.
    void setOnButtonClick(std::function<void(TMFCustomButtonEdit *)> handler);

    // The button's operation: fires OnButtonClick (the pickers run their dialog).
    virtual void DoButtonClick();
    // Focus entry and exit (also run by the focus events).
    virtual void DoEnter();
    virtual void DoExit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The text change: OnChange (unless written from code), then the colour.
    virtual void DoChange();
    // Shows a text exactly as given (no character removed), without OnChange,
    // with the cursor at its start (what the pickers show for a chosen row).
    void ShowText(const QString &text);
    void Colorize();

private:
    class Validator;
    Validator *m_validator = nullptr;
    QString m_emptyText;
    int m_imageIndex = 3;
    int m_silent = 0;            // > 0 while the text is written from code
    bool m_checkOnExit = true;
    bool m_antiSQLInjection = true;
    bool m_colorizeWhenSet = false;
    bool m_showButton = true;
};

// The plain search field: Enter (no modifier) or F3 runs OnButtonClick.
class TKLSearchEdit : public TKLCustomSearchPicker {
public:
    explicit TKLSearchEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// ---- the entity-picker base -------------------------------------------------

// The fixed texts of a kind.
struct TKLPickerKindTexts {
    QString selectHint;       // button hint before " (F3)", e.g. "Mitarbeiter auswählen"
    QString nothingChosen;    // the control's hint without a key
    QString filterCaption;    // Title when the picker filters a list
    QString filterPrompt;     // Titletext then
};

class TKLCustomPicker : public TKLCustomSearchPicker {
public:
    explicit TKLCustomPicker(QWidget *parent = nullptr);
    ~TKLCustomPicker() override;

    // ---- the chosen row
    // The key (GUID text, empty for none).
    QString Key() const { return m_key; }
    // The key writer: shows GetDisplayText (or the placeholder for an empty
    // value), sets the hints, selects the text and, when the key changed,
    // stores it and fires OnSelectionChanged.
    void SetKey(const QString &value);
    // Writes the current key again: the text is refreshed, no event.
    void Reread() { SetKey(m_key); }

    // ---- filters and dialog texts
    // Extra condition of the search SQL (code supplies it) and of the dialog.
    QString FilterSQL() const { return m_filterSQL; }
    void SetFilterSQL(const QString &sql) { m_filterSQL = sql; }
    // Caption of the picker dialog; also the button hint.
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    // Explanatory lines of the picker dialog.
    QStringList Titletext() const { return m_titletext; }
    void SetTitletext(const QStringList &lines) { m_titletext = lines; }
    // The lines as the one text the dialogs take.
    QString TitletextAsText() const { return m_titletext.join(u'\n'); }
    // The picker filters a list: Title and Titletext become the kind's filter
    // texts, the button hint the Title.
    bool TitleUseAsFilter() const { return m_titleUseAsFilter; }
    virtual void SetTitleUseAsFilter(bool on);

    // ---- events
    TKLPickerNotifyEvent OnSelectionChanged;       // the key changed
    TKLPickerNotifyEvent OnAfterSelectionDialog;   // a dialog choice, or Enter on an empty field
    TKLPickerNotifyEvent OnBeforeSelectionDialog;  // before a search or dialog

    // ---- the protocol's entry points (what the keys, button and focus run)
    // Enter (no modifier) or F3; true when the key was used.
    bool HandleSearchKey(int key, Qt::KeyboardModifiers modifiers);
    void DoButtonClick() override;
    void DoExit() override;

    // ---- dropping rows of a data tree
    // True when a drag from this source may be dropped here (a data tree with
    // a focused node of a kind the drop rules list for this picker).
    bool DragAccepts(const QObject *source) const;
    // Takes the key of the source's focused row; false when not accepted.
    bool DropFrom(QObject *source);

    // ---- kind hooks
    // The text shown for a key (the current one when empty is passed). A key
    // that fails the GUID test shows the kind's invalid or empty text without
    // a query.
    virtual QString GetDisplayText(const QString &key) = 0;

protected:
    // Call once from the kind's constructor: image index, hints, text cleared.
    void InitializeKind(int imageIndex);
    // The kind's fixed texts.
    virtual TKLPickerKindTexts KindTexts() const = 0;
    // The search for the typed text (square brackets still in; most kinds
    // drop them with KLPickerRemoveSquareBrackets): the SELECT with the key
    // first, FilterSQL and the kind's fixed conditions added, values bound.
    virtual TKLPickerSearch BuildSearch(const QString &searchText) = 0;
    // Opens the kind's dialog (through its opener of kl_pickerregistry.h,
    // owner DialogOwner(), preset with Key(), filters, Title and
    // TitletextAsText()) with this search text (empty for F3 and the button);
    // true with the chosen key.
    virtual bool OpenSelectionDialog(const QString &searchText, QString &key) = 0;
    // Takes the single hit of a search; the default writes the row's key
    // (first column). The contact picker also keeps the row's client.
    virtual void TakeSearchHit(const TKLPickerRow &row);
    // Takes a dialog choice; the default writes the key.
    virtual void TakeDialogChoice(const QString &key);
    // Whether the search and the dialog fire OnBeforeSelectionDialog (default true).
    virtual bool FiresBeforeSelectionDialog() const { return true; }
    // Which drop rules apply (none: drops are refused).
    virtual std::optional<TKLPickerDropKind> DropKind() const { return std::nullopt; }
    // A dropped project is replaced by its main project (the project picker
    // sets this with its main-projects-only option).
    void SetDropTakesMainProject(bool on) { m_dropTakesMainProject = on; }

    // The form that owns the dialogs.
    QWidget *DialogOwner();

    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void runSearch(bool withSearchText);
    void runDialog(const QString &searchText);
    void updateButtonHint();

    QString m_key;
    QString m_filterSQL;
    QString m_title;
    QStringList m_titletext;
    bool m_titleUseAsFilter = false;
    bool m_dropTakesMainProject = false;
    bool m_busy = false;         // while a search or dialog runs (its focus changes are no exit)
};

} // namespace kl
