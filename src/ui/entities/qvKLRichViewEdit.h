#pragma once
// The rich-text field of the edit dialogs: loads and stores a column as RTF
// or plain text, expands text-phrase shortcuts, offers phrases, user name,
// date and time in its context menu, inserts and shrinks pictures, and turns
// rich text into simpler text when its text format changes.

#include "kl_hook.h"
#include "kl_richtextphrases.h"
#include "kl_richtextvalue.h"
#include "klincludes.h"

#include <QImage>
#include <QTextEdit>

#include <functional>
#include <memory>

class QMenu;

namespace kl {

class TKLSpellHighlighter;

// The text-phrase picker for a group, preset with a search text and, where
// new phrases are allowed, offering "Neu"; true with the chosen phrase's
// text. The desktop start-up installs it (KLRegisterTextphraseDialogs); while
// none is installed nothing is chosen.
using TKLTextphrasePickerHook = std::function<bool(QWidget *owner, KLTextphraseGroupID group, QString &text,
                                                   bool allowNew, const QString &searchText)>;
THookSlot<TKLTextphrasePickerHook> &KLTextphrasePickerHook();
bool ShowTextphrasePicker(QWidget *owner, KLTextphraseGroupID group, QString &text, bool allowNew = true,
                          const QString &searchText = QString());
// The picture crop dialog (at first the field's own); true when the picture
// was cut. Emptied, the field offers no crop.
using TKLPictureCropHook = std::function<bool(QWidget *owner, QImage &picture)>;
TTestHookSlot<TKLPictureCropHook> &KLPictureCropHook();
// The print preview of a field's document (at first the field's own); true
// when printed.
using TKLRichTextPrintHook = std::function<bool(QWidget *owner, QTextDocument &doc)>;
TTestHookSlot<TKLRichTextPrintHook> &KLRichTextPrintHook();

// The stages of a load or save the field reports: its start (0 %), while it
// runs (the percentage done, for large RTF texts) and its end (100 %).
enum class TKLRichTextProgressStage : quint8 { Start, Running, End };

// The commands of the context menu (an item's number).
enum TqvKLRichViewEditCommand : int {
    klrvcNone = 0,
    klrvcAutoCorrect = 2,
    klrvcWordWrap = 3,
    klrvcSpellCheckerActive = 4,
    klrvcSuggestion = 6,
    klrvcAddToDictionary = 7,
    klrvcIgnore = 8,
    klrvcPrint = 9,
    klrvcCopy = 20,
    klrvcPaste = 21,
    klrvcCut = 22,
    klrvcSelectAll = 26,
    klrvcUserName = 27,
    klrvcDate = 28,
    klrvcTime = 29,
    klrvcInsertPicture = 30,
    klrvcCropPicture = 31,
    klrvcResizePicture = 32,
};

class TqvKLRichViewEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TqvKLRichViewEdit(QWidget *parent = nullptr);
    ~TqvKLRichViewEdit() override;

    // ---- properties
    TqvKLRichViewEditTextFormat Textformat() const { return m_textformat; }
    // Switching to text removes formatting (links kept) and pictures; to RTF
    // removes pictures.
    void SetTextformat(TqvKLRichViewEditTextFormat format);
    bool UseCustomPaste = false;
    bool UseDetectUrls = false;
    int DefaultFontSize = 10;
    QString DefaultFontName = QStringLiteral("Arial");
    KLTextphraseGroupID TextphrasesGroupID() const { return m_group; }
    void SetTextphrasesGroupID(KLTextphraseGroupID group);
    bool TextphraseVariables = false;
    bool TextphrasesActive = true;
    bool TextphrasesAutoCorrect = true;
    bool TextphrasesAutoCorrectInMenu = true;
    // Live spelling wanted by the user; on while the configuration's
    // `UseSpellChecker` is on and the shared checker has a dictionary.
    bool SpellCheckerActive() const { return m_spellCheckerActive; }
    void SetSpellCheckerActive(bool active);
    QString SettingsGUID() const { return m_settingsGuid; }
    // A single blank stores a newly generated GUID.
    void SetSettingsGUID(const QString &guid);
    int MaxImageSize = 500;
    bool SimpleClickHypertext = true;

    // The host's form has been set up: reads the user's settings and switches
    // phrases off for a user without any phrase right.
    void Loaded();

    // ---- loading and saving
    // Loads a stored value; a value the reader could read only in part is
    // shown as far as read, with a warning, and is stored back unchanged
    // until the user edits.
    void FromStringAnsi(const QString &text, bool formatAfterLoading = true, bool clearBefore = true);
    void FromString(const QString &text, bool clearBefore = true);
    // Appends RTF as it stands (no cutting, clearing or warning) and makes its
    // addresses links; nothing for an empty text. For tests of the reader.
    void FromStringAnsiJustForTesting(const QString &text, bool clearBefore = true);
    // The value to store (empty for an empty field).
    QString ToRTFStringAnsi() const;
    QString ToRTFString() const;
    bool IsEmpty() const;
    void JumpToEndOfText();
    // The print preview of the field (when one is installed); true when printed.
    bool Print();

    // ---- spelling
    // Prepares the shared checker from the user's settings (with the wait
    // cursor) and starts live spelling when it is wanted; hosts call it from
    // their form set-up.
    void SpellCheckerInitialize();
    // True when the shared checker exists and has a dictionary.
    bool SpellCheckerIsInitialized() const;
    // True while misspelled words are marked.
    bool LiveSpellingActive() const;
    // True when the word at the document position is marked as misspelled.
    bool IsMarkedMisspelled(int position) const;

    // ---- addresses
    // Turn the address before the caret, or every address, into a link
    // (nothing unless UseDetectUrls).
    void DetectURLs();
    void ScanURLs();
    // The link target at a point of the viewport; empty when there is no link.
    QString LinkTargetAtPoint(const QPoint &viewportPoint) const;

    // ---- text phrases
    // The word at the caret.
    QString GetCurrentWord() const;
    // Stores the text (empty: the field's content) as a phrase of the field's
    // group; the new key, empty when the group has it already.
    QString AddTextphrase(const QString &text = QString());
    // Expands the shortcut before the caret (afterSpace: a Space was just typed).
    bool ExpandShortcut(bool afterSpace);

    // ---- pictures and formatting
    // Asks for a picture file and inserts it at the caret.
    void InsertImageFromFile(const QString &fileName = QString());
    // Inserts the picture file without asking for it.
    bool InsertImageFile(const QString &fileName);
    // Shrinks the picture at the caret (the question starts at percentage).
    bool ResizeCurrentPicture(int percentage = 100);
    void ConvertAllImagesToJpeg();
    void DeleteAllImages();
    void RemoveFormatting(bool removeMarkers, bool keepLinks);
    // Loads the HTML file at the caret (pictures only from its folder);
    // errors reach the caller. Always empty.
    QString ImportHtml(const QString &fileName);
    // The position of the picture at the caret, -1 when there is none.
    int CurrentPicturePosition() const;

    // Pastes the data as the clipboard's content would be pasted.
    void PasteMimeData(const QMimeData *source) { insertFromMimeData(source); }

    // ---- the context menu
    // Builds the menu as it opens: the host's items, then the field's own.
    void RebuildPopupMenu(QMenu *menu);
    // The host's own menu (kept; the field's items are added behind).
    void SetHostMenu(QMenu *menu) { m_hostMenu = menu; }
    void ExecuteCommand(int command, const QVariant &data = QVariant());

Q_SIGNALS:
    void Changed();
    // A load or save of the stored value: the stage, the percentage done and
    // what runs ("Text wird geladen ...", "Text wird gespeichert ...").
    void Progress(kl::TKLRichTextProgressStage stage, int percent, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void applyDefaultFont();
    // The load or save reported from its start to its end.
    template <typename F>
    auto reportProgress(const QString &text, F &&run) const;
    bool customPaste(const QMimeData *source);
    QString settingsSection() const;
    // Starts or clears live spelling as settings, checker and wish say.
    void updateLiveSpelling();
    // Loads without marking the document modified by the address scan.
    void scanLoadedURLs();

    TqvKLRichViewEditTextFormat m_textformat = klrvtfRVF;
    KLTextphraseGroupID m_group = kltpGeneral;
    QString m_settingsGuid;
    std::unique_ptr<TKLTextphraseCache> m_cache;
    TKLRichTextValue m_value;
    QMenu *m_hostMenu = nullptr;
    bool m_mayUsePhrases = true;   // decided by Loaded from the user's rights
    bool m_spellCheckerActive = false;
    int m_progressDepth = 0;       // a load or save reporting its progress
    std::unique_ptr<TKLSpellHighlighter> m_spelling;
};

} // namespace kl
