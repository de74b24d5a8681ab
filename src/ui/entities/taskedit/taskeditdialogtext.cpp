// The task dialog's text page: the large-text message, the editor toolbars
// "Formatting", "Font" and "Main" (with tables, their grid, symbols and
// special characters), the rich-text editor with its input formats, the
// links of dropped files and the text-phrase checkbox.

#include "taskeditdialog.h"

#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_richlinks.h"
#include "kl_richtexttables.h"
#include "kl_richtexttools.h"
#include "qvKLRichViewEdit.h"
#include "qvKLRichViewRuler.h"
#include "timeentrywidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QMimeData>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kl {

namespace todoedittext {

// One toolbar action; a checkable one follows the editor's character format.
QAction *todoTextAction(QToolBar *bar, const char *name, const QString &text, const QString &hint,
                        std::function<void(bool)> run, bool checkable = false, int icon = -1)
{
    // The action belongs to the bar. The caller gets it back to keep as a member or to switch its
    // check state later.
    QAction *a = bar->addAction(text);
    // A null picture leaves the action with its text, so each caller passes a short glyph or word
    // even where an icon is expected.
    const QIcon picture = KLTodoEditButtonIcon(icon);
    if (!picture.isNull())
        a->setIcon(picture);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    a->setCheckable(checkable);
    // The bar is the context object, so the connection ends with it, and the lambda owns its copy
    // of run. The signal triggered comes from a click or shortcut and not from setChecked, so code
    // may switch a button without starting its command. An action that isn't checkable passes
    // false, which those callers ignore.
    QObject::connect(a, &QAction::triggered, bar, [run = std::move(run)](bool on) { run(on); });
    return a;
}

// The local files of a drop (other addresses are not files to link).
QStringList todoDroppedPaths(const QMimeData *mime)
{
    QStringList paths;
    // An empty result tells the event filter that the drop holds nothing to link and should go the
    // editor's normal way.
    if (!mime || !mime->hasUrls())
        return paths;
    // A mixed drop is reduced to its files: of two local files and one web address, two paths come
    // back, in the order of the drop.
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// A tool button whose menu drops down at a click.
QToolButton *todoMenuButton(QToolBar *bar, const char *name, const QString &text, const QString &hint)
{
    QToolButton *button = timeentrywidgets::toolButton(bar, name, text, hint);
    // The button owns the menu. It starts empty, and the caller fills it through button->menu().
    button->setMenu(new QMenu(button));
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
    return button;
}

} // namespace todoedittext

using namespace todoedittext;

// Widgets appear from top to bottom in the order they are added: message, toolbars, ruler, editor,
// checkbox. The editor is created ahead of its place in the layout because the toolbars and the
// ruler need it.
void TFrmTodoEdit::buildTextPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    lbMessageTextVeryBig = timeentrywidgets::addNamed(new TqvKLLabelMessage(page), "lbMessageTextVeryBig");
    lbMessageTextVeryBig->SetMessageType(kllbmtWarningSmall);
    lbMessageTextVeryBig->setWordWrap(true);
    // The message stays hidden until CheckTextSize finds the text large.
    lbMessageTextVeryBig->hide();
    l->addWidget(lbMessageTextVeryBig);

    edRichViewText = timeentrywidgets::addNamed(new TqvKLRichViewEdit(page), "edRichViewText");
    edRichViewText->DefaultFontName = QStringLiteral("Arial");
    // The section and the phrase group are set ahead of Loaded(), which works with the user's
    // settings for this field.
    edRichViewText->SetSettingsGUID(QString::fromUtf16(KLTodoEditorSection));
    edRichViewText->UseCustomPaste = true;
    edRichViewText->SetTextphrasesGroupID(kltpTodo);
    // the user's settings of the text field (spelling, wrap, font, phrases)
    edRichViewText->Loaded();
    edRichViewText->setAcceptDrops(true);
    edRichViewText->viewport()->setAcceptDrops(true);
    // A scroll area gets its drag and drop events on the viewport, but keys and focus changes on
    // the widget itself, so the filter is needed on both. The filter installed last runs first,
    // which lets this dialog see a file drop before the text edit handles it.
    edRichViewText->viewport()->installEventFilter(this);
    edRichViewText->installEventFilter(this);
    // This call has to come after edRichViewText is set, since the toolbar lambdas keep that
    // pointer. It also adds the bars to the page's layout, so its position here puts them above
    // the ruler.
    buildEditorToolbars(page);
    rvRuler = timeentrywidgets::addNamed(new TqvKLRichViewRuler(page), "rvRuler");
    rvRuler->SetEditor(edRichViewText);
    rvRuler->hide();
    l->addWidget(rvRuler);
    // Moving an indent on the ruler counts as an edit like typing does.
    connect(rvRuler, &TqvKLRichViewRuler::IndentsChanged, this, [this] { changed(); });
    // The stretch of 1 gives the editor all the spare height of the page.
    l->addWidget(edRichViewText, 1);

    paTextbaustein = timeentrywidgets::addNamed(new QWidget(page), "paTextbaustein");
    auto *tl = new QHBoxLayout(paTextbaustein);
    tl->setContentsMargins(0, 0, 0, 0);
    chkbxTextbaustein = timeentrywidgets::addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paTextbaustein),
                                                   "chkbxTextbaustein");
    tl->addWidget(chkbxTextbaustein);
    tl->addStretch();
    l->addWidget(paTextbaustein);

    connect(edRichViewText, &TqvKLRichViewEdit::Progress, this, &TFrmTodoEdit::edRichViewTextProgress);
    // While m_noEvents is set, text changes are ignored. Once the session counts as changed,
    // further keystrokes skip UpdateControls, so it doesn't run for each character.
    connect(edRichViewText, &QTextEdit::textChanged, this, [this] {
        // edRichViewTextChange: the first change enables the save buttons
        if (!m_noEvents && !m_session->HasChanged())
            UpdateControls();
    });
}

// Builds two rows: character format and font above, the main commands below. It needs
// edRichViewText to exist and the page to have its vertical box layout already.
void TFrmTodoEdit::buildEditorToolbars(QWidget *page)
{
    auto *bars = timeentrywidgets::addNamed(new QWidget(page), "paToolbars");
    auto *rows = new QVBoxLayout(bars);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *bl = new QHBoxLayout;
    auto *bl2 = new QHBoxLayout;
    rows->addLayout(bl);
    rows->addLayout(bl2);
    TqvKLRichViewEdit *ed = edRichViewText;

    tbFormatting = timeentrywidgets::addNamed(new QToolBar(QStringLiteral("Formatting"), bars), "tbFormatting");
    // The format handed to change is empty, so merging it touches just the property that was set:
    // making red italic text bold leaves it red and italic. With no selection it applies to what
    // is typed next. Later lambdas capture this helper by copy, because the local one ends with
    // this method.
    auto charFormat = [ed](const std::function<void(QTextCharFormat &)> &change) {
        QTextCharFormat f;
        change(f);
        ed->mergeCurrentCharFormat(f);
    };
    QAction *bold = todoTextAction(tbFormatting, "actBold", QStringLiteral("F"), QStringLiteral("Fett"),
                                   [charFormat](bool on) {
                                       charFormat([on](QTextCharFormat &f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
                                   }, true);
    QAction *italic = todoTextAction(tbFormatting, "actItalic", QStringLiteral("K"), QStringLiteral("Kursiv"),
                                     [charFormat](bool on) { charFormat([on](QTextCharFormat &f) { f.setFontItalic(on); }); },
                                     true);
    QAction *underline = todoTextAction(tbFormatting, "actUnderline", QStringLiteral("U"), QStringLiteral("Unterstrichen"),
                                        [charFormat](bool on) { charFormat([on](QTextCharFormat &f) { f.setFontUnderline(on); }); },
                                        true);
    QAction *strike = todoTextAction(tbFormatting, "actStrikeOut", QStringLiteral("S"), QStringLiteral("Durchgestrichen"),
                                     [charFormat](bool on) { charFormat([on](QTextCharFormat &f) { f.setFontStrikeOut(on); }); },
                                     true);
    // The bold button shows its letter in bold.
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    tbFormatting->addSeparator();
    const std::pair<const char *, std::pair<QString, Qt::Alignment>> aligns[] = {
        {"actAlignLeft", {QStringLiteral("Linksbündig"), Qt::AlignLeft}},
        {"actAlignCenter", {QStringLiteral("Zentriert"), Qt::AlignHCenter}},
        {"actAlignRight", {QStringLiteral("Rechtsbündig"), Qt::AlignRight}},
        {"actAlignJustify", {QStringLiteral("Blocksatz"), Qt::AlignJustify}},
    };
    // The glyphs follow the order of aligns and are picked by a running index, so a new alignment
    // needs an entry at the same position in both arrays.
    const QString alignGlyphs[] = {QStringLiteral("⇤"), QStringLiteral("≡"), QStringLiteral("⇥"), QStringLiteral("☰")};
    int glyph = 0;
    for (const auto &[name, entry] : aligns) {
        // The value is copied out of the array, which is gone by the time the button is clicked.
        const Qt::Alignment align = entry.second;
        todoTextAction(tbFormatting, name, alignGlyphs[glyph++], entry.first, [ed, align](bool) { ed->setAlignment(align); });
    }
    tbFormatting->addSeparator();
    // textCursor() returns a copy, but createList changes the document itself, so nothing has to
    // be written back. The list takes in the current paragraph or the selected ones.
    todoTextAction(tbFormatting, "actBullets", QStringLiteral("•"), QStringLiteral("Aufzählung"), [ed](bool) {
        ed->textCursor().createList(QTextListFormat::ListDisc);
    });
    todoTextAction(tbFormatting, "actNumbering", QStringLiteral("1."), QStringLiteral("Nummerierung"), [ed](bool) {
        ed->textCursor().createList(QTextListFormat::ListDecimal);
    });
    btnRemoveFormating = timeentrywidgets::toolButton(tbFormatting, "btnRemoveFormating", QStringLiteral("Formatierung entfernen"),
                                                      QStringLiteral("Alle Textformatierungen entfernen"));
    tbFormatting->addWidget(btnRemoveFormating);
    connect(btnRemoveFormating, &QToolButton::clicked, this, [this] { btnRemoveFormatingClick(); });
    tbFormatting->addSeparator();
    // the borders: the grid of the table at the caret
    btnBorders = todoMenuButton(tbFormatting, "btnBorders", QStringLiteral("▦"), QStringLiteral("Rahmenlinien"));
    QMenu *borders = btnBorders->menu();
    // Both entries go through setTableGrid. Outside a table the whole button is disabled by
    // updateTableButtons.
    borders->addAction(QStringLiteral("Alle Rahmenlinien"), this, [this] { setTableGrid(true); })
        ->setObjectName(QStringLiteral("miBordersAll"));
    borders->addAction(QStringLiteral("Keine Rahmenlinien"), this, [this] { setTableGrid(false); })
        ->setObjectName(QStringLiteral("miBordersNone"));
    // the switches follow the character format at the caret
    connect(ed, &QTextEdit::currentCharFormatChanged, this, [bold, italic, underline, strike](const QTextCharFormat &cf) {
        // setChecked doesn't emit triggered, so following the caret never writes a format back
        // into the text. Heavier weights than bold also count as bold, while a demi-bold of 600
        // lies below the limit of 700 and doesn't.
        bold->setChecked(cf.fontWeight() >= QFont::Bold);
        italic->setChecked(cf.fontItalic());
        underline->setChecked(cf.fontUnderline());
        strike->setChecked(cf.fontStrikeOut());
    });

    tbFont = timeentrywidgets::addNamed(new QToolBar(QStringLiteral("Font"), bars), "tbFont");
    auto *fontName = new QFontComboBox(tbFont);
    fontName->setObjectName(QStringLiteral("cbFontName"));
    fontName->setMaximumWidth(170);
    cbFontName = fontName;
    tbFont->addWidget(cbFontName);
    cbFontSize = timeentrywidgets::addNamed(new QComboBox(tbFont), "cbFontSize");
    // The number is stored as item data next to its text, and the handler below reads the data
    // instead of parsing the text.
    for (const int size : QFontDatabase::standardSizes())
        cbFontSize->addItem(QString::number(size), size);
    tbFont->addWidget(cbFontSize);
    // currentFontChanged also fires when code selects a font, so m_noEvents has to hold it back.
    // Otherwise filling in the control would reformat the text at the caret.
    connect(fontName, &QFontComboBox::currentFontChanged, this, [this, charFormat](const QFont &font) {
        if (m_noEvents)
            return;
        charFormat([&font](QTextCharFormat &cf) { cf.setFontFamilies({font.family()}); });
        m_settings.fontName = font.family();
    });
    // activated comes from a choice by the user and not from setCurrentIndex, so this handler
    // needs no m_noEvents check.
    connect(cbFontSize, &QComboBox::activated, this, [this, charFormat](int index) {
        const int size = cbFontSize->itemData(index).toInt();
        charFormat([size](QTextCharFormat &cf) { cf.setFontPointSize(size); });
        m_settings.fontSize = size;
    });

    tbMain = timeentrywidgets::addNamed(new QToolBar(QStringLiteral("Main"), bars), "tbMain");
    todoTextAction(tbMain, "actPrint", QStringLiteral("D"), QStringLiteral("Drucken"), [ed](bool) { ed->Print(); }, false,
                   kbiPrint);
    // The search runs from the caret to the end and, on a miss, once more from the start. With the
    // caret at position 50 and the sole match at 10, the first find fails and the second one
    // selects it. Cancelling or an empty text leaves the caret alone.
    todoTextAction(tbMain, "actFind", QStringLiteral("?"), QStringLiteral("Suchen"), [this, ed](bool) {
        QString text;
        if (InputTextDialog(this, QStringLiteral("Suchen"), QStringLiteral("Suchen nach:"), text) && !text.isEmpty()
            && !ed->find(text)) {
            ed->moveCursor(QTextCursor::Start);
            ed->find(text);
        }
    }, false, kbiFindText);
    tbMain->addSeparator();
    todoTextAction(tbMain, "actUndo", QStringLiteral("↶"), QStringLiteral("Rückgängig"), [ed](bool) { ed->undo(); });
    todoTextAction(tbMain, "actRedo", QStringLiteral("↷"), QStringLiteral("Wiederholen"), [ed](bool) { ed->redo(); });
    todoTextAction(tbMain, "actCut", QStringLiteral("✂"), QStringLiteral("Ausschneiden"), [ed](bool) { ed->cut(); }, false,
                   kTodoIconCut);
    todoTextAction(tbMain, "actCopy", QStringLiteral("K"), QStringLiteral("Kopieren"), [ed](bool) { ed->copy(); }, false,
                   kTodoIconCopy);
    todoTextAction(tbMain, "actPaste", QStringLiteral("E"), QStringLiteral("Einfügen"), [ed](bool) { ed->paste(); }, false,
                   kTodoIconPaste);
    tbMain->addSeparator();
    actInsertPicture = todoTextAction(tbMain, "actInsertPicture", QStringLiteral("Bild"), QStringLiteral("Bild einfügen"),
                                      [ed](bool) { ed->InsertImageFromFile(); }, false, kbiPage);
    todoTextAction(tbMain, "actInsertFileLink", QStringLiteral("Datei"), QStringLiteral("Datei verknüpfen"),
                   [this](bool) { btnInsertFileLinkClick(); });
    tbMain->addSeparator();
    // the table: a click asks its size, the drop-down chooses it on a grid
    btnInsertTable = timeentrywidgets::toolButton(tbMain, "btnInsertTable", QStringLiteral("Tabelle"),
                                                  QStringLiteral("Tabelle einfügen"));
    // The menu is a child of the button and reports a size through Chosen, which leads to the same
    // insertTable as the question asked on a click.
    auto *sizes = new TKLTableSizeMenu(btnInsertTable);
    btnInsertTable->setMenu(sizes);
    // This mode keeps the button face and the arrow apart. With InstantPopup, as on the other menu
    // buttons, a click would open the menu and the clicked handler below would not get its turn.
    btnInsertTable->setPopupMode(QToolButton::MenuButtonPopup);
    tbMain->addWidget(btnInsertTable);
    connect(sizes, &TKLTableSizeMenu::Chosen, this, [this](int rows, int columns) { insertTable(rows, columns); });
    connect(btnInsertTable, &QToolButton::clicked, this, [this] {
        // Two by two is the size the question starts with. Nothing is inserted when it returns
        // false.
        int rows = 2, columns = 2;
        if (KLAskTableSize(this, rows, columns))
            insertTable(rows, columns);
    });
    btnTableEdit = todoMenuButton(tbMain, "btnTableEdit", QStringLiteral("Tabelle bearbeiten"),
                                  QStringLiteral("Zeilen und Spalten der Tabelle"));
    // An entry without a name stands for a separator. Its edit value is there to fill the pair and
    // is not used.
    const std::pair<const char *, std::pair<QString, TKLTableEdit>> edits[] = {
        {"miRowAbove", {QStringLiteral("Zeile oberhalb einfügen"), TKLTableEdit::RowAbove}},
        {"miRowBelow", {QStringLiteral("Zeile unterhalb einfügen"), TKLTableEdit::RowBelow}},
        {"miColumnLeft", {QStringLiteral("Spalte links einfügen"), TKLTableEdit::ColumnLeft}},
        {"miColumnRight", {QStringLiteral("Spalte rechts einfügen"), TKLTableEdit::ColumnRight}},
        {nullptr, {QString(), TKLTableEdit::DeleteRow}},
        {"miDeleteRow", {QStringLiteral("Zeile löschen"), TKLTableEdit::DeleteRow}},
        {"miDeleteColumn", {QStringLiteral("Spalte löschen"), TKLTableEdit::DeleteColumn}},
        {"miDeleteTable", {QStringLiteral("Tabelle löschen"), TKLTableEdit::DeleteTable}},
    };
    for (const auto &[name, entry] : edits) {
        if (!name) {
            btnTableEdit->menu()->addSeparator();
            continue;
        }
        // The lambda needs its own copy, as the array ends with this method.
        const TKLTableEdit edit = entry.second;
        btnTableEdit->menu()->addAction(entry.first, this, [this, edit] { editTable(edit); })
            ->setObjectName(QLatin1String(name));
    }
    tbMain->addSeparator();
    actInsertSymbol = todoTextAction(tbMain, "actInsertSymbol", QStringLiteral("Ω"), QStringLiteral("Symbol einfügen"),
                                     [this](bool) { insertSymbolClick(); });
    btnSpecialCharacters = todoMenuButton(tbMain, "btnSpecialCharacters", QStringLiteral("§"),
                                          QStringLiteral("Sonderzeichen einfügen"));
    for (const TKLSpecialCharacter &c : KLSpecialCharacters()) {
        // The character is copied because the reference c is only good for this pass of the loop,
        // while the menu entry is used much later.
        const char16_t character = c.character;
        btnSpecialCharacters->menu()->addAction(c.caption, this, [this, character] { insertCharacter(character); });
    }
    // Moving the caret into or out of a table switches the table buttons.
    connect(ed, &QTextEdit::cursorPositionChanged, this, [this] { updateTableButtons(); });
    // The first state is set by hand, before the caret has moved at all. btnBorders and
    // btnTableEdit must both exist by now, since the method uses them unchecked.
    updateTableButtons();
    actSpellCheck = todoTextAction(tbMain, "actSpellCheck", QStringLiteral("ABC"), QStringLiteral("Rechtschreibprüfung"),
                                   [ed](bool on) { ed->SetSpellCheckerActive(on); }, true);

    bl->addWidget(tbFormatting);
    bl->addWidget(tbFont);
    bl->addStretch();
    bl2->addWidget(tbMain);
    bl2->addStretch();
    // The cast relies on buildTextPage having given the page a QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->addWidget(bars);
}

// The common path for edits made by toolbar commands. The callback works on a copy of the caret
// and returns whether it changed anything; on false neither the caret, the focus nor the changed
// state is touched. A read-only editor never reaches the callback.
void TFrmTodoEdit::editAtCaret(const std::function<bool(QTextCursor &cursor)> &edit)
{
    if (edRichViewText->isReadOnly())
        return;
    QTextCursor cursor = edRichViewText->textCursor();
    if (!edit(cursor))
        return;
    // The edit moved only the copy, so the caret has to be put back into the editor. Focus returns
    // there too, because the click may have left it on a button or in a dialog.
    edRichViewText->setTextCursor(cursor);
    edRichViewText->setFocus();
    changed();
}

void TFrmTodoEdit::insertTable(int rows, int columns)
{
    // A null table means that nothing was inserted, and the task is then not marked as changed.
    editAtCaret([rows, columns](QTextCursor &cursor) { return KLInsertTable(cursor, rows, columns) != nullptr; });
}

void TFrmTodoEdit::editTable(TKLTableEdit edit)
{
    // The result of KLEditTable decides whether the task counts as changed.
    editAtCaret([edit](QTextCursor &cursor) { return KLEditTable(cursor, edit); });
}

void TFrmTodoEdit::setTableGrid(bool on)
{
    editAtCaret([on](QTextCursor &cursor) { return KLSetTableGrid(cursor, on); });
}

void TFrmTodoEdit::insertSymbolClick()
{
    char16_t symbol = 0;
    // The choice starts with the first font family at the caret. value(0) yields an empty string
    // when the format names no family.
    QString family = edRichViewText->currentCharFormat().fontFamilies().toStringList().value(0);
    // Read-only is tested first so that no dialog opens for a symbol that could not be inserted.
    if (edRichViewText->isReadOnly() || !KLChooseSymbol(this, symbol, family))
        return;
    // Capturing family by reference is fine here because editAtCaret runs the callback before it
    // returns.
    editAtCaret([symbol, &family](QTextCursor &cursor) {
        KLInsertSymbol(cursor, symbol, family);
        return true;
    });
}

void TFrmTodoEdit::insertCharacter(char16_t character)
{
    // No font family is passed, unlike in insertSymbolClick, where the user has picked one.
    editAtCaret([character](QTextCursor &cursor) {
        KLInsertSymbol(cursor, character);
        return true;
    });
}

void TFrmTodoEdit::updateTableButtons()
{
    // A read-only text counts as being outside a table, so both buttons stay disabled even with
    // the caret in a cell.
    const bool inTable = KLCursorInTable(edRichViewText->textCursor()) && !edRichViewText->isReadOnly();
    btnTableEdit->setEnabled(inTable);
    btnBorders->setEnabled(inTable);
}

void TFrmTodoEdit::cbTextformatChange()
{
    if (m_noEvents)
        return;
    // With nothing selected the index is -1 and becomes 0, the first format. The index is cast
    // straight to the enum, so the entries of the combo box must stand in the order of the enum's
    // values.
    const int index = std::max(0, cbTextformat->currentIndex());
    edRichViewText->SetTextformat(TqvKLRichViewEditTextFormat(index));
    m_settings.textformat = index;
    changed();
}

void TFrmTodoEdit::CheckTextSize()
{
    // The size is judged by the RTF form of the whole text, which has to be produced for each
    // check. The event filter therefore calls this on leaving the editor and not on each
    // keystroke.
    const TKLTodoTextSize size = KLTodoCheckTextSize(edRichViewText->ToRTFString());
    lbMessageTextVeryBig->setVisible(size.large);
    lbMessageTextVeryBig->setText(size.message);
    // A done date of 0 means the task is still open. The result is only stored here; the event
    // filter calls UpdateControls right afterwards.
    m_textphraseCheckEnabled = KLTodoTextphraseCheckEnabled(size, double(m_session->fields().datedone) != 0, m_rights);
}

// Writes one link as a line of its own, replacing any selection. It doesn't report a change, so
// that a caller inserting several links can do that once.
void TFrmTodoEdit::insertLinkLine(const QString &link)
{
    QTextCursor cursor = edRichViewText->textCursor();
    cursor.insertText(link, KLLinkCharFormat(link));
    // After the insertion the cursor still carries the link's format. It is made plain before
    // insertBlock, because the new paragraph takes over the cursor's format and text typed there
    // would otherwise continue the link.
    QTextCharFormat plain = cursor.charFormat();
    KLMakePlainCharFormat(plain);
    cursor.setCharFormat(plain);
    cursor.insertBlock();
    edRichViewText->setTextCursor(cursor);
}

// Each call leaves the caret on the line after its link, so the files end up one below the other
// in the order of the list. Focus and change are handled once for the whole drop.
void TFrmTodoEdit::InsertDroppedFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        insertLinkLine(KLDroppedFileLinkText(path));
    edRichViewText->setFocus();
    changed();
}

void TFrmTodoEdit::btnInsertFileLinkClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Datei wählen"), QString(),
                                                      QStringLiteral("Alle Dateien (*.*)"));
    // The file dialog returns an empty string when it is cancelled.
    if (path.isEmpty())
        return;
    // a chosen file is linked as it is named
    insertLinkLine(KLFileLinkText(path));
    changed();
}

// Shows the progress of a load or save in three stages. Start only prepares the bar, Running makes
// it visible, and End hides it again, so a run without a Running report never shows it.
void TFrmTodoEdit::edRichViewTextProgress(TKLRichTextProgressStage stage, int percent, const QString &text)
{
    switch (stage) {
    case TKLRichTextProgressStage::Start:
        pbEditor->setValue(0);
        // The bar replaces %p with the percentage and the last % is literal: at 40 percent the
        // text is followed by "40%".
        pbEditor->setFormat(text + QStringLiteral(" %p%"));
        pbEditor->setToolTip(text);
        break;
    case TKLRichTextProgressStage::Running:
        // a short load or save has ended before the bar could be seen: it
        // shows only once a large one reports
        if (pbEditor->isHidden()) {
            // Showing the bar changes the layout, which normally waits for the event loop.
            // Activating the layout at once gives the bar its place while the load or save is
            // still running.
            pbEditor->show();
            if (QWidget *bar = pbEditor->parentWidget())
                bar->layout()->activate();
        }
        pbEditor->setValue(percent);
        // repaint draws immediately, whereas update would wait for the event loop.
        pbEditor->repaint();
        break;
    case TKLRichTextProgressStage::End:
        pbEditor->setValue(100);
        pbEditor->setToolTip(QString());
        pbEditor->hide();
        break;
    }
}

void TFrmTodoEdit::btnImportClick()
{
    QString fileName;
    if (!SelectFileDialog(QStringLiteral("Datei wählen"),
                          QStringLiteral("Alle Dateien (*.*)|*.*|Html-Dateien (*.htm)|*.htm"), fileName, false, this))
        return;
    // ImportHtml reports failure by an exception. Its text is shown and the method returns before
    // changed(), so a failed import doesn't mark the task as changed.
    try {
        edRichViewText->ImportHtml(fileName);
    } catch (const std::exception &e) {
        ShowMessageOwner(this, QString::fromUtf8(e.what()), QStringLiteral("Fehler"), TMsgDlgType::mtError);
        return;
    }
    changed();
}

void TFrmTodoEdit::btnRemoveFormatingClick()
{
    edRichViewText->RemoveFormatting(true, true);
    changed();
}

// Handles events in a fixed order: keys for the form, file drops on the editor, then loss of
// focus. A handled key or drop ends here with true; anything else, focus events included, goes on
// to the base class.
bool TFrmTodoEdit::eventFilter(QObject *watched, QEvent *event)
{
    // the form sees the keys first, as a key preview
    if (event->type() == QEvent::KeyPress && watched != this && HandleFormKey(static_cast<QKeyEvent *>(event)))
        return true;
    // The null test covers events that arrive before the text page has been built.
    const bool editor = edRichViewText && (watched == edRichViewText->viewport() || watched == edRichViewText);
    if (editor && !edRichViewText->isReadOnly()) {
        // Enter and move must both be accepted, or Qt won't deliver the drop. QDragEnterEvent
        // derives from QDragMoveEvent, so one cast serves both. A drag without local files, such
        // as selected text, is left to the editor.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!todoDroppedPaths(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = todoDroppedPaths(drop->mimeData());
            if (!paths.isEmpty()) {
                // The caret moves to the drop point first, because the links are inserted at the
                // caret. The event's position is in viewport coordinates, which is what
                // cursorForPosition expects.
                edRichViewText->setTextCursor(edRichViewText->cursorForPosition(drop->position().toPoint()));
                InsertDroppedFiles(paths);
                drop->acceptProposedAction();
                return true;
            }
        }
    }
    if (editor && event->type() == QEvent::FocusOut && !m_noEvents) {
        // edrtfTextExit
        CheckTextSize();
        // Runs after CheckTextSize so that the controls are updated with the new size result
        // already in place.
        UpdateControls();
    }
    // The date and the time field share one exit routine, so going from one to the other runs it
    // as well.
    if ((watched == edToBeDoneTill || watched == edToBeDoneTillTime) && event->type() == QEvent::FocusOut)
        edToBeDoneTillExit();
    return TfrmKLBase::eventFilter(watched, event);
}

} // namespace kl
