/*
 * Implements a rich text field on top of QTextEdit, adding live spelling marks, links, pictures,
 * text phrases and a context menu to one document. A value enters through FromStringAnsi and
 * leaves through ToRTFStringAnsi or ToRTFString; both directions go through m_value, which is
 * bound to the widget's own document and follows m_textformat. RebuildPopupMenu tags its actions
 * with properties, contextMenuEvent reads them back, and ExecuteCommand carries the choice out.
 * Host defaults such as the font and the settings GUID have to be set before Loaded, which uses
 * them as section and fallback for the stored user settings. Picture cropping, print preview and
 * the phrase picker run through replaceable hooks.
 */
#include "qvKLRichViewEdit.h"

#include "kl_picturecrop.h"
#include "kl_printpreview.h"
#include "kl_richlinks.h"
#include "kl_rtf.h"
#include "kl_richspelling.h"
#include "kl_spellhighlighter.h"
#include "kl_spellmenu.h"

#include <mutex>

#include "clientrecords.h"
#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "textformat.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_richtextpictures.h"
#include "phraseword.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "klrtftext.h"
#include "modelsql.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>

namespace kl {

namespace {

// Names of the dynamic properties that link a menu action to its work. kFieldItem marks what the
// field itself put into a menu, so that a rebuild can take out exactly those entries and leave the
// host's own alone.
const char *const kCommand = "klcommand";
const char *const kPhraseKey = "klphrasekey";
const char *const kPicker = "klpicker";
const char *const kFieldItem = "klfielditem";
const char *const kSuggestion = "klsuggestion";

// Adds a tagged entry whose command number contextMenuEvent later passes to ExecuteCommand. An
// image of -1 means no icon, and without an icon list the entry is text only.
QAction *addCommand(QMenu *menu, const QString &caption, int command, int image = -1)
{
    QAction *action = menu->addAction(caption);
    action->setProperty(kCommand, command);
    action->setProperty(kFieldItem, true);
    if (image >= 0 && GetMemoIconList())
        action->setIcon(GetMemoIconList()->icon(image));
    return action;
}

// Separators carry the tag too; otherwise each rebuild of a host's menu would leave the old ones
// behind.
void addSeparator(QMenu *menu)
{
    menu->addSeparator()->setProperty(kFieldItem, true);
}

} // namespace

// The field's own crop dialog until someone replaces it.
KL_DEFINE_SLOT(KLPictureCropHook, &ShowPictureCrop)

// The field's own print preview until someone replaces it.
KL_DEFINE_SLOT(KLRichTextPrintHook, [](QWidget *owner, QTextDocument &doc) { return ShowRichTextPrintPreview(owner, &doc); })

KL_DEFINE_SLOT(KLTextphrasePickerHook)

bool ShowTextphrasePicker(QWidget *owner, KLTextphraseGroupID group, QString &text, bool allowNew,
                          const QString &searchText)
{
    // Without a registered picker the answer is false and text stays as it was, so a caller can
    // treat this like a cancelled dialog.
    if (const TKLTextphrasePickerHook hook = KLTextphrasePickerHook().get())
        return hook(owner, group, text, allowNew, searchText);
    return false;
}

// The value and the highlighter are both built on the document the widget has at this moment.
// Giving the widget another document with setDocument later would leave them bound to the first
// one.
TqvKLRichViewEdit::TqvKLRichViewEdit(QWidget *parent)
    : QTextEdit(parent), m_value(*document()),
      m_spelling(std::make_unique<TKLSpellHighlighter>(document(), &KLSharedHunSpell()))
{
    applyDefaultFont();
    setTabChangesFocus(false);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not show the hand cursor over a link.
    viewport()->setMouseTracking(true);
    // The user's font choice is kept per field.
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat &format) {
        // A field without a settings GUID has no section of its own, so its font is not stored.
        if (m_settingsGuid.isEmpty())
            return;
        // pointSize() is -1 for a font sized in pixels; such a size is not written, while the
        // family still can be.
        const QFont font = format.font();
        if (font.pointSize() > 0)
            KLWriteUserParam(settingsSection(), QStringLiteral("FontSize"), TVariant(font.pointSize()));
        if (!font.family().isEmpty())
            KLWriteUserParam(settingsSection(), QStringLiteral("FontName"), TVariant(font.family()));
    });
}

TqvKLRichViewEdit::~TqvKLRichViewEdit()
{
    // Letting go of the document clears the spelling marks of every block,
    // which the document announces as a change of the text. The field's host
    // may be half torn down by now (a dialog frees its children last): the
    // marks go quietly.
    const QSignalBlocker quietDocument(document());
    const QSignalBlocker quietField(this);
    // Reset by hand because members are destroyed after the destructor body, when both blockers
    // have already ended and the signals would get out again.
    m_spelling.reset();
}

// Sets the font for text that names none of its own; characters with an explicit font keep it.
// Runs in the constructor and again in Loaded, once the names and sizes are final.
void TqvKLRichViewEdit::applyDefaultFont()
{
    QFont font(DefaultFontName, DefaultFontSize);
    document()->setDefaultFont(font);
}

QString TqvKLRichViewEdit::settingsSection() const
{
    return m_settingsGuid;
}

// A single space asks for a fresh GUID, which gives this field a section no other field shares. An
// empty string stays empty and switches off the storing of font and word wrap.
void TqvKLRichViewEdit::SetSettingsGUID(const QString &guid)
{
    m_settingsGuid = guid == QStringLiteral(" ") ? NewGuidString() : guid;
}

// The shortcut cache is built for one group, so a change of group drops it and ExpandShortcut
// builds a new one at its next use. Setting the same group again keeps it.
void TqvKLRichViewEdit::SetTextphrasesGroupID(KLTextphraseGroupID group)
{
    if (group != m_group)
        m_cache.reset();
    m_group = group;
}

// Brings in the user's settings once the host has set its own. Phrases are switched on here
// whatever the host set before, and only the user's right can switch them off again below.
void TqvKLRichViewEdit::Loaded()
{
    TextphrasesActive = true;
    // Without a current user there is nothing to read, and the host's values stay in force.
    if (!KLCurrentUserNr().isEmpty()) {
        const QString section = settingsSection();
        m_spellCheckerActive =
            KLReadUserParam(section, QStringLiteral("SpellCheckerActive"), TVariant(true)).toBool();
        setLineWrapMode(KLReadUserParam(section, QStringLiteral("WordWrap"), TVariant(true)).toBool()
                            ? QTextEdit::WidgetWidth
                            : QTextEdit::NoWrap);
        TextphrasesAutoCorrect =
            KLReadUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(false)).toBool();
        // The present value is passed as the fallback: with a host default of 10 and nothing
        // stored, the size stays 10.
        DefaultFontSize = KLReadUserParam(section, QStringLiteral("FontSize"), TVariant(DefaultFontSize)).toInt();
        DefaultFontName = KLReadUserParam(section, QStringLiteral("FontName"), TVariant(DefaultFontName)).toString();
    }
    // The host's font (or the user's choice of it) also without a user.
    applyDefaultFont();
    // Checked after the stored settings are read, because a missing right must win over a stored
    // AutoCorrect of true. The flag is kept since F4 depends on it and not on TextphrasesActive.
    m_mayUsePhrases = KLMayUseTextphrases();
    if (!m_mayUsePhrases) {
        TextphrasesActive = false;
        TextphrasesAutoCorrect = false;
    }
    updateLiveSpelling();
}

// ---- spelling

void TqvKLRichViewEdit::SetSpellCheckerActive(bool active)
{
    // The switch alone does not bring up marks; updateLiveSpelling weighs it together with the
    // configuration and the state of the checker.
    m_spellCheckerActive = active;
    updateLiveSpelling();
}

void TqvKLRichViewEdit::SpellCheckerInitialize()
{
    {
        // Lives only in this inner block, so it has ended before the marks are updated.
        KLModelWaitCursor wait;
        KLSpellCheckerInitialize();
    }
    updateLiveSpelling();
}

bool TqvKLRichViewEdit::SpellCheckerIsInitialized() const
{
    return KLSpellCheckerIsInitialized();
}

// Live marks need all four: a configuration, its UseSpellChecker, the field's own switch and an
// initialised checker. Nothing here listens for changes, so this has to be called after any of
// them changes; a checker initialised elsewhere is noticed at the next call, for example the next
// load.
void TqvKLRichViewEdit::updateLiveSpelling()
{
    const TConfiguration *config = KLConfiguration();
    const bool on = config && config->UseSpellChecker && m_spellCheckerActive && KLSpellCheckerIsInitialized();
    // The highlighter is touched only when the state really changes, which makes repeated calls
    // harmless.
    if (on != m_spelling->IsActive())
        m_spelling->SetActive(on);
}

bool TqvKLRichViewEdit::LiveSpellingActive() const
{
    return m_spelling->IsActive();
}

bool TqvKLRichViewEdit::IsMarkedMisspelled(int position) const
{
    return m_spelling->IsActive() && m_spelling->IsMarkedAt(position);
}

// ---- addresses

void TqvKLRichViewEdit::DetectURLs()
{
    if (UseDetectUrls)
        KLDetectURLBeforeCursor(textCursor());
}

// Goes through the whole document, unlike DetectURLs, which looks only at the address before the
// caret.
void TqvKLRichViewEdit::ScanURLs()
{
    if (UseDetectUrls)
        KLScanURLs(*document());
}

void TqvKLRichViewEdit::scanLoadedURLs()
{
    // Links made from a loaded value are no edit of it: a value kept unchanged
    // (after a partial read) stays kept, and the scan is not undone by Ctrl+Z.
    const bool modified = document()->isModified();
    ScanURLs();
    // This empties the whole undo history, not just the steps of the scan: after a load that adds
    // to existing text, earlier edits cannot be undone either.
    document()->clearUndoRedoStacks();
    // Put back last, since the steps above can change the flag. A document that was unmodified
    // before the scan is unmodified after it.
    document()->setModified(modified);
}

// The point is in viewport coordinates, as mouse and tool tip events of the viewport deliver it.
// Where there is no link the result is empty, and the callers test for that.
QString TqvKLRichViewEdit::LinkTargetAtPoint(const QPoint &viewportPoint) const
{
    return anchorAt(viewportPoint);
}

// Changing the format also trims the content to what the new format holds: klrvtfText loses
// formatting and pictures, klrvtfRTF loses pictures, klrvtfRVF loses nothing. Switching back does
// not restore what was removed.
void TqvKLRichViewEdit::SetTextformat(TqvKLRichViewEditTextFormat format)
{
    if (format == m_textformat)
        return;
    m_textformat = format;
    if (format == klrvtfText) {
        RemoveFormatting(true, true);
        DeleteAllImages();
        setAcceptRichText(false);
    } else if (format == klrvtfRTF) {
        DeleteAllImages();
        setAcceptRichText(true);
    } else if (format == klrvtfRVF) {
        setAcceptRichText(true);
    }
}

// ---- loading and saving

template <typename F>
auto TqvKLRichViewEdit::reportProgress(const QString &text, F &&run) const
{
    // saving is a const step of the field; telling its progress changes nothing
    auto *self = const_cast<TqvKLRichViewEdit *>(this);
    // a save a host runs while a load changes the text is part of that load:
    // only the outermost step reports
    if (m_progressDepth > 0)
        return run(TKLRtfProgress());
    // The rollback lowers the depth again even when the step throws; otherwise the field would
    // report no progress from then on.
    const QScopedValueRollback<int> depth(self->m_progressDepth, m_progressDepth + 1);
    Q_EMIT self->Progress(TKLRichTextProgressStage::Start, 0, text);
    // A value of 100 is held back because End reports it: steps of 40, 99 and 100 reach the
    // listeners as Running 40, Running 99 and End 100.
    const TKLRtfProgress running = [self, &text](int percent) {
        if (percent < 100)
            Q_EMIT self->Progress(TKLRichTextProgressStage::Running, percent, text);
    };
    // The result is kept so that End can be sent before returning, which is why the callable has
    // to return a value.
    auto result = run(running);
    Q_EMIT self->Progress(TKLRichTextProgressStage::End, 100, text);
    return result;
}

// Loads a value and then redoes what depends on the text: links first, then the spelling state.
// formatAfterLoading has no effect.
void TqvKLRichViewEdit::FromStringAnsi(const QString &text, bool formatAfterLoading, bool clearBefore)
{
    Q_UNUSED(formatAfterLoading);
    // The stored word wrap is read again only for a text that has more than trailing line breaks,
    // and only with a current user; an empty load leaves the wrap mode alone.
    if (!TrimTrailingLineBreaks(text).isEmpty() && !KLCurrentUserNr().isEmpty())
        setLineWrapMode(KLReadUserParam(settingsSection(), QStringLiteral("WordWrap"), TVariant(true)).toBool()
                            ? QTextEdit::WidgetWidth
                            : QTextEdit::NoWrap);
    QString warning;
    const bool whole = reportProgress(QStringLiteral("Text wird geladen ..."), [&](const TKLRtfProgress &progress) {
        return m_value.Load(text, m_textformat, clearBefore, &warning, progress);
    });
    scanLoadedURLs();
    updateLiveSpelling();
    // Shown last, so that the text read so far, its links and its marks are in place when the
    // message appears.
    if (!whole)
        ShowMessageOwner(window(), warning, QStringLiteral("Warnung"), TMsgDlgType::mtWarning);
}

void TqvKLRichViewEdit::FromString(const QString &text, bool clearBefore)
{
    FromStringAnsi(text, true, clearBefore);
}

// Inserts at the end of the document, past m_value and without progress signals, and ignores the
// text format. Characters outside Latin-1 have to come as RTF escapes, since toLatin1 cannot carry
// them.
void TqvKLRichViewEdit::FromStringAnsiJustForTesting(const QString &text, bool clearBefore)
{
    Q_UNUSED(clearBefore);   // never clears
    if (text.isEmpty())
        return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    KLRtfInsert(text.toLatin1(), end);
    scanLoadedURLs();
}

// The string follows the field's format, so a klrvtfText field does not yield RTF here;
// ToRTFString is the one for that.
QString TqvKLRichViewEdit::ToRTFStringAnsi() const
{
    return reportProgress(QStringLiteral("Text wird gespeichert ..."),
                          [&](const TKLRtfProgress &progress) { return m_value.Save(m_textformat, progress); });
}

// Only klrvtfText is replaced by klrvtfRTF; a field in another format is saved in its own, just as
// ToRTFStringAnsi does.
QString TqvKLRichViewEdit::ToRTFString() const
{
    return reportProgress(QStringLiteral("Text wird gespeichert ..."), [&](const TKLRtfProgress &progress) {
        return m_value.Save(m_textformat == klrvtfText ? klrvtfRTF : m_textformat, progress);
    });
}

bool TqvKLRichViewEdit::IsEmpty() const
{
    return KLRichTextIsEmpty(*document());
}

bool TqvKLRichViewEdit::Print()
{
    // False comes back both for an empty hook and for a hook that itself reports false.
    const TKLRichTextPrintHook print = KLRichTextPrintHook().get();
    return print && print(window(), *document());
}

void TqvKLRichViewEdit::JumpToEndOfText()
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so a moved cursor has no effect on the field until it is set
    // back. The other methods that work on such a copy follow the same pattern.
    setTextCursor(c);
    ensureCursorVisible();
}

// ---- text phrases

QString TqvKLRichViewEdit::GetCurrentWord() const
{
    const QTextCursor c = textCursor();
    // The caret position counts from the start of the document, the word search from the start of
    // the paragraph: caret 25 in a paragraph that begins at 20 is offset 5.
    return KLCurrentWord(c.block().text(), c.position() - c.block().position());
}

QString TqvKLRichViewEdit::AddTextphrase(const QString &text)
{
    // An empty text stands for the whole content of the field, taken as RTF because
    // KLRtfToPlainText reads it next.
    const QString value = text.isEmpty() ? ToRTFString() : text;
    // Unicode is kept: the phrase is stored as the text it reads.
    return KLAddTextphrase(KLRtfToPlainText(value), int(m_group), false);
}

// Replaces the shortcut at the caret by its phrase and tells whether it did. afterSpace is true
// when the space that triggered it is already in the text, and false for F4. A read-only field, a
// selection, an unknown shortcut or a database error all give false, without a Changed signal.
bool TqvKLRichViewEdit::ExpandShortcut(bool afterSpace)
{
    if (isReadOnly())
        return false;
    if (!m_cache)
        m_cache = std::make_unique<TKLTextphraseCache>(m_group);
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return false;
    try {
        if (!KLExpandTextphraseShortcut(c, *m_cache, afterSpace))
            return false;
    } catch (const std::exception &) {
        return false;   // the database layer has reported it; the key goes on as typed
    }
    setTextCursor(c);
    Q_EMIT Changed();
    return true;
}

void TqvKLRichViewEdit::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped so that it cannot spoil the exact comparison with Ctrl.
    // Ctrl+Shift+Z or AltGr, which is Ctrl+Alt on Windows, do not match and go on to QTextEdit.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_A: selectAll(); return;
        case Qt::Key_C: copy(); return;
        case Qt::Key_X: if (!isReadOnly()) cut(); return;
        case Qt::Key_V: if (!isReadOnly()) paste(); return;
        case Qt::Key_Z: undo(); return;
        case Qt::Key_Y: redo(); return;
        case Qt::Key_B: if (!isReadOnly()) setFontWeight(fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold); return;
        case Qt::Key_U: if (!isReadOnly()) setFontUnderline(!fontUnderline()); return;
        case Qt::Key_I: if (!isReadOnly()) setFontItalic(!fontItalic()); return;
        case Qt::Key_P: ExecuteCommand(klrvcPrint); return;
        default: break;
        }
    }
    // F4 expands even with the phrase menu off, but never for a user without a phrase right.
    if (event->key() == Qt::Key_F4 && m_mayUsePhrases) {
        ExpandShortcut(false);
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Has to happen before QTextEdit handles the key: afterwards the caret stands in a new
    // paragraph and the address is no longer in front of it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly())
        DetectURLs();
    // A link whose text the key changes follows its text (or goes).
    const QTextCursor before = textCursor();
    // The link and its text are noted before the key changes anything, so that
    // KLFollowLinkTextEdit can compare old and new below. With a selection no link is followed,
    // and a length of 0 means there is none.
    const TKLFoundLink link = before.hasSelection() ? TKLFoundLink() : KLLinkAtCaret(before);
    const QString linkText = link.length > 0 ? KLLinkRunText(*document(), link) : QString();
    QTextEdit::keyPressEvent(event);
    if (isReadOnly())
        return;
    // Keys without a character, such as the arrows, give an empty text and skip the link check.
    const QString typed = event->text();
    if (typed.size() == 1) {
        // Tab, Space, "," and ";" end an open link, and make one of the address before them.
        QTextCursor c = textCursor();
        KLLinkAfterTypedCharacter(c, typed.at(0), UseDetectUrls);
    }
    if (link.length > 0)
        KLFollowLinkTextEdit(textCursor(), link, linkText);
    // Comes last, when the space is in the text and any link before it has been closed.
    if (event->key() == Qt::Key_Space && TextphrasesAutoCorrect)
        ExpandShortcut(true);
}

void TqvKLRichViewEdit::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // With SimpleClickHypertext off the cursor shape is left to QTextEdit, because a plain click
    // would not open the link.
    if (SimpleClickHypertext)
        viewport()->setCursor(LinkTargetAtPoint(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                                       : Qt::PointingHandCursor);
}

void TqvKLRichViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // The selection is tested after QTextEdit has handled the release, so dragging across a link
    // selects its text and does not open it. A click with Ctrl or Shift held does not open it
    // either.
    if (!SimpleClickHypertext || event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier
        || textCursor().hasSelection())
        return;
    const QString target = LinkTargetAtPoint(event->position().toPoint());
    if (!target.isEmpty())
        KLOpenLinkTarget(target, window());
}

bool TqvKLRichViewEdit::viewportEvent(QEvent *event)
{
    // The hint of a link is its target.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString target = LinkTargetAtPoint(help->pos());
        if (!target.isEmpty())
            QToolTip::showText(help->globalPos(), target, viewport());
        else
            QToolTip::hideText();
        // The event counts as handled even without a link, so no other tool tip appears over the
        // text.
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

// ---- pictures and formatting

int TqvKLRichViewEdit::CurrentPicturePosition() const
{
    const QTextCursor c = textCursor();
    // A picture takes up one character, and the caret may stand on either side of it. With the
    // picture at 6 and the caret at 7, position 7 fails and 6 is found; at caret 0 the second
    // candidate is -1 and is skipped.
    const int candidates[] = {c.hasSelection() ? c.selectionStart() : c.position(), c.position() - 1};
    for (int position : candidates)
        if (position >= 0 && !KLPictureAt(*document(), position).name.isEmpty())
            return position;
    return -1;
}

void TqvKLRichViewEdit::InsertImageFromFile(const QString &fileName)
{
    QString name = fileName;
    // Captions and patterns alternate, separated by "|"; the first pair covers all picture types
    // listed, the last one every file.
    const QString filter = QStringLiteral("Bilder") +
                           QStringLiteral(" (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|PNG (*.png)|*.png|JPEG "
                                          "(*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp|") +
                           QStringLiteral("Alle Dateien") + QStringLiteral(" (*.*)|*.*");
    if (!SelectPictureFile(window(), QStringLiteral("Bild einfügen ..."), filter, name, QString(), QString()))
        return;
    InsertImageFile(name);
}

// Inserts at the caret, with MaxImageSize handed on to the insertion. On false the caret stays
// where it was and no Changed signal is sent.
bool TqvKLRichViewEdit::InsertImageFile(const QString &fileName)
{
    QTextCursor c = textCursor();
    if (!KLInsertImageFile(window(), c, fileName, MaxImageSize))
        return false;
    setTextCursor(c);
    Q_EMIT Changed();
    return true;
}

bool TqvKLRichViewEdit::ResizeCurrentPicture(int percentage)
{
    const int position = CurrentPicturePosition();
    if (position < 0)
        return false;
    const TKLDocumentPicture picture = KLPictureAt(*document(), position);
    QImage shrunk;
    QByteArray jpeg;
    // An image that could not be read is not offered for resizing, and a false from
    // KLResizePicture leaves the document untouched.
    if (picture.image.isNull() || !KLResizePicture(window(), picture.image, percentage, shrunk, jpeg))
        return false;
    // The new picture is stored as JPEG whatever it was before, whereas cropping stores a PNG.
    KLReplacePictureAt(*document(), position, jpeg);
    document()->setModified(true);
    Q_EMIT Changed();
    return true;
}

void TqvKLRichViewEdit::ConvertAllImagesToJpeg()
{
    KLConvertAllImagesToJpeg(*document());
    document()->setModified(true);
}

void TqvKLRichViewEdit::DeleteAllImages()
{
    KLDeleteAllImages(*document());
}

void TqvKLRichViewEdit::RemoveFormatting(bool removeMarkers, bool keepLinks)
{
    KLRemoveFormatting(*document(), removeMarkers, keepLinks);
    // Makes the removal final: Ctrl+Z brings back neither the formatting nor earlier edits.
    document()->clearUndoRedoStacks();
}

QString TqvKLRichViewEdit::ImportHtml(const QString &fileName)
{
    QTextCursor c = textCursor();
    KLImportHtml(c, fileName);
    setTextCursor(c);
    return QString();
}

// ---- pasting

bool TqvKLRichViewEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // A clipboard with only a picture is refused here, since a plain text field has no use for it.
    if (m_textformat == klrvtfText)
        return source->hasText();
    return QTextEdit::canInsertFromMimeData(source);
}

// True means the paste is dealt with and QTextEdit must not insert anything itself, even if
// nothing was inserted here. False hands the content on to insertFromMimeData's normal way.
bool TqvKLRichViewEdit::customPaste(const QMimeData *source)
{
    switch (m_textformat) {
    case klrvtfText:
    case klrvtfRTF:
        // Rich clipboard content arrives as its text; pictures are not taken.
        if (source->hasText())
            textCursor().insertText(source->text());
        return true;
    case klrvtfRVF:
        // A picture is taken only when no text comes with it; content that offers both, as copied
        // spreadsheet cells often do, goes the normal way.
        if (source->hasImage() && !source->hasText()) {
            const QImage image = qvariant_cast<QImage>(source->imageData());
            QImage shrunk;
            QByteArray jpeg;
            if (!image.isNull() && KLResizePicture(window(), image, 100, shrunk, jpeg)) {
                QTextCursor c = textCursor();
                KLInsertPicture(c, jpeg, QString());
                setTextCursor(c);
            }
            // Also reached when the picture was unreadable or the resizing returned false;
            // returning false here would let QTextEdit insert the picture after all.
            return true;
        }
        return false;
    case klrvtfHtml:
        return false;
    }
    return false;
}

void TqvKLRichViewEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    if (UseCustomPaste && customPaste(source)) {
        Q_EMIT Changed();
        return;
    }
    // Plain text gets here only with UseCustomPaste off, because customPaste returns true for this
    // format. Rich content still comes in as bare text.
    if (m_textformat == klrvtfText) {
        textCursor().insertText(source->text());
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

// ---- the context menu

void TqvKLRichViewEdit::RebuildPopupMenu(QMenu *menu)
{
    // Clears the entries of the previous build and keeps the host's. actions() returns a copy of
    // the list, so removing inside the loop is fine; a submenu is an object of its own and has to
    // be deleted along with its action.
    for (QAction *action : menu->actions())
        if (action->property(kFieldItem).toBool()) {
            menu->removeAction(action);
            if (action->menu())
                action->menu()->deleteLater();
            action->deleteLater();
        }
    const bool readOnly = isReadOnly();
    const TConfiguration *config = KLConfiguration();
    const bool useSpellChecker = config && config->UseSpellChecker;
    if (!menu->actions().isEmpty())
        addSeparator(menu);
    if (useSpellChecker && !readOnly) {
        // Suggestions are for the word at the caret, which is why contextMenuEvent moves the caret
        // to the click before it builds the menu.
        for (const TKLSpellMenuEntry &entry :
             KLSpellMenuEntries(KLSharedHunSpell(), true, KLSpellingWordAtCursor(textCursor()))) {
            if (entry.separator) {
                addSeparator(menu);
                continue;
            }
            QAction *a = addCommand(menu, entry.caption, entry.command);
            a->setProperty(kSuggestion, entry.suggestion);
        }
    }
    if (!menu->actions().isEmpty())
        addSeparator(menu);
    if (TextphrasesActive && !readOnly) {
        QMenu *phrases = new QMenu(QStringLiteral("Textbaustein einfügen"), menu);
        QAction *sub = menu->addMenu(phrases);
        sub->setProperty(kFieldItem, true);
        if (GetMemoIconList())
            sub->setIcon(GetMemoIconList()->icon(4));
        menu->setDefaultAction(sub);
        QAction *search = phrases->addAction(QStringLiteral("&Suchen"));
        search->setProperty(kPicker, true);
        phrases->addSeparator();
        QList<TKLTextphraseEntry> entries;
        try {
            entries = KLTextphraseMenuEntries(m_group);
        } catch (const std::exception &) {
            entries.clear();   // a menu without phrases rather than no menu
        }
        for (int i = 0; i < entries.size(); ++i) {
            QString caption = KLTextphraseMenuCaption(i + 1, entries.at(i));
            // A single "&" would mark an access key and vanish from the caption; "A & B" becomes
            // "A && B" and is shown as "A & B".
            caption.replace(u'&', QStringLiteral("&&"));
            phrases->addAction(caption)->setProperty(kPhraseKey, entries.at(i).key);
        }
        if (entries.isEmpty())
            phrases->addAction(QStringLiteral("Keine vorhanden"))->setEnabled(false);
        // Phrase entries do not carry kFieldItem, so contextMenuEvent ignores them when exec
        // returns one and this connection alone runs them. The search entry sends the word
        // "picker", the others their phrase key.
        connect(phrases, &QMenu::triggered, this, [this](QAction *action) {
            ExecuteCommand(klrvcNone, action->property(kPicker).toBool()
                                          ? QVariant(QStringLiteral("picker"))
                                          : action->property(kPhraseKey));
        });
        addSeparator(menu);
    }
    addCommand(menu, QStringLiteral("Kopieren"), klrvcCopy, 1)->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction *cutAction = addCommand(menu, QStringLiteral("Ausschneiden"), klrvcCut, 2);
    cutAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    cutAction->setEnabled(!readOnly);
    QAction *pasteAction = addCommand(menu, QStringLiteral("Einfügen"), klrvcPaste, 0);
    pasteAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    pasteAction->setEnabled(!readOnly);
    addCommand(menu, QStringLiteral("Alles auswählen"), klrvcSelectAll, 5)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    if (!readOnly) {
        // Picture commands appear only in klrvtfRVF. Cropping and resizing also need a picture at
        // the caret, and cropping a registered hook.
        if (m_textformat == klrvtfRVF) {
            addSeparator(menu);
            addCommand(menu, QStringLiteral("Bild einfügen ..."), klrvcInsertPicture, 9);
            if (CurrentPicturePosition() >= 0) {
                if (KLPictureCropHook().get())
                    addCommand(menu, QStringLiteral("Bild zuschneiden ..."), klrvcCropPicture, 10);
                addCommand(menu, QStringLiteral("Bildgröße ändern ..."), klrvcResizePicture, 11);
            }
        }
        addSeparator(menu);
        if (TextphraseVariables) {
            if (!KLCurrentUserNr().isEmpty())
                addCommand(menu, QStringLiteral("Benutzername"), klrvcUserName, 8);
            addCommand(menu, QStringLiteral("Datum"), klrvcDate, 6);
            addCommand(menu, QStringLiteral("Uhrzeit"), klrvcTime, 7);
            addSeparator(menu);
        }
        if (TextphrasesAutoCorrectInMenu && TextphrasesActive) {
            QAction *a = addCommand(menu, QStringLiteral("Automatisches Einfügen aktiv"), klrvcAutoCorrect);
            a->setCheckable(true);
            a->setChecked(TextphrasesAutoCorrect);
        }
        if (useSpellChecker) {
            addSeparator(menu);
            QAction *a = addCommand(menu, QStringLiteral("Automatische Rechtschreibprüfung"), klrvcSpellCheckerActive);
            a->setCheckable(true);
            a->setChecked(m_spellCheckerActive);
        }
    }
    addSeparator(menu);
    QAction *wrap = addCommand(menu, QStringLiteral("Automatischer Zeilenumbruch"), klrvcWordWrap);
    wrap->setCheckable(true);
    wrap->setChecked(lineWrapMode() != QTextEdit::NoWrap);
    addSeparator(menu);
    addCommand(menu, QStringLiteral("Drucken"), klrvcPrint, 12);
}

void TqvKLRichViewEdit::ExecuteCommand(int command, const QVariant &data)
{
    QTextCursor c = textCursor();
    switch (command) {
    case klrvcAutoCorrect:
        TextphrasesAutoCorrect = !TextphrasesAutoCorrect;
        // Stored in the common "Textphrases" section, so other fields take it over at their next
        // Loaded; word wrap is stored per field.
        KLWriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(TextphrasesAutoCorrect));
        break;
    case klrvcWordWrap: {
        // The new state is derived from the current mode: NoWrap gives true, which is applied and
        // stored.
        const bool wrap = lineWrapMode() == QTextEdit::NoWrap;
        setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        if (!m_settingsGuid.isEmpty())
            KLWriteUserParam(settingsSection(), QStringLiteral("WordWrap"), TVariant(wrap));
        break;
    }
    case klrvcSpellCheckerActive:
        SetSpellCheckerActive(!m_spellCheckerActive);
        KLWriteUserParam(settingsSection(), QStringLiteral("SpellcheckerActive"), TVariant(m_spellCheckerActive));
        break;
    case klrvcSuggestion:
    case klrvcAddToDictionary:
    case klrvcIgnore: {
        if (isReadOnly())
            break;
        TKLSpellMenuEntry entry;
        entry.command = command;
        entry.suggestion = data.toString();
        if (KLRunSpellMenuEntry(c, KLSharedHunSpell(), m_spelling.get(), entry)) {
            // The spelling step may have changed the text or the caret, so the cursor is fetched
            // anew; the old copy would be set at the end otherwise. Only a suggestion changes the
            // text, hence Changed is sent for it alone.
            c = textCursor();
            if (command == klrvcSuggestion)
                Q_EMIT Changed();
        }
        break;
    }
    case klrvcCopy: copy(); break;
    case klrvcPaste: paste(); break;
    case klrvcCut: cut(); break;
    case klrvcSelectAll: selectAll(); break;
    // As with the date and the time below, insertText replaces a selection if there is one.
    case klrvcUserName: c.insertText(KLCurrentUserDisplayName()); break;
    case klrvcDate: c.insertText(DateToStr(Now())); break;
    case klrvcTime: c.insertText(TimeToStr(Now())); break;
    case klrvcInsertPicture: InsertImageFromFile(); break;
    case klrvcResizePicture: ResizeCurrentPicture(100); break;
    case klrvcCropPicture: {
        const int position = CurrentPicturePosition();
        const TKLPictureCropHook crop = KLPictureCropHook().get();
        if (position < 0 || !crop)
            break;
        // The hook works on a copy of the picture, so a cancelled crop leaves the document as it
        // is.
        QImage picture = KLPictureAt(*document(), position).image;
        if (crop(window(), picture)) {
            KLReplacePictureAt(*document(), position, KLEncodePng(picture));
            document()->setModified(true);
        }
        break;
    }
    case klrvcPrint:
        Print();
        return;
    // Serves the phrase submenu: "picker" opens the search, a GUID key inserts that phrase, and
    // anything else, such as an entry without a key, does nothing.
    case klrvcNone: {
        if (data.toString() == QStringLiteral("picker")) {
            QString text;
            if (ShowTextphrasePicker(window(), m_group, text))
                KLInsertTextphraseText(c, text);
        } else if (KLIsGuidKeyText(data.toString())) {
            try {
                c.insertText(KLReadTextphrase(data.toString()));
            } catch (const std::exception &) {
                // reported by the database layer; nothing is inserted
            }
        }
        break;
    }
    default: break;
    }
    // Shows the caret where an insertion through c has left it. Printing returns earlier and does
    // not touch the caret.
    setTextCursor(c);
}

void TqvKLRichViewEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // A click of the mouse puts the caret on the word it names (a selection stays).
    if (event->reason() == QContextMenuEvent::Mouse && !textCursor().hasSelection())
        setTextCursor(cursorForPosition(event->pos()));
    // A host's menu is reused from click to click and only its field entries are renewed; the
    // field's own menu is made for this one click.
    QMenu *menu = m_hostMenu ? m_hostMenu : new QMenu(this);
    RebuildPopupMenu(menu);
    QAction *chosen = menu->exec(event->globalPos());
    // Entries of the host have no kFieldItem and are left to the host's own handlers.
    if (chosen && chosen->property(kFieldItem).toBool())
        ExecuteCommand(chosen->property(kCommand).toInt(), chosen->property(kSuggestion));
    // Deleted only after the chosen action has been read, because that action belongs to the menu.
    if (!m_hostMenu)
        menu->deleteLater();
}

} // namespace kl
