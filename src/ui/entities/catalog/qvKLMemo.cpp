// The plain memo with text phrases.

#include "qvKLMemo.h"

#include "clientrecords.h"
#include "kl_clock.h"
#include "kl_iconlists.h"
#include "kl_inputdialogs.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPalette>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextStream>

#include <algorithm>

namespace kl {

namespace {

// "Textbausteine anzeigen": without it the memo has no phrases.
constexpr char16_t kRightShowTextphrases[] = u"{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}";
// The plain memo's menu shows 80 characters of a phrase.
constexpr int kMemoMenuCaptionLength = 80;

// The menu entries' commands, as their tags.
enum TKLMemoCommand : int {
    // Zero is a real command here, so the menu's handler asks whether an entry has a tag at all,
    // not whether the tag differs from zero.
    klmcPhrase = 0,   // a phrase (its key) or the picker (no key)
    klmcAutoCorrect = 2,
    klmcCopy = 20,
    klmcPaste = 21,
    klmcCut = 22,
    klmcSelectAll = 26,
    klmcUserName = 27,
    klmcDate = 28,
    klmcTime = 29,
};

QString autoCorrectSection() { return QStringLiteral("Textphrases"); }
QString autoCorrectKey() { return QStringLiteral("AutoCorrect"); }

} // namespace

TqvKLMemo::TqvKLMemo(QWidget *parent) : QPlainTextEdit(parent), m_cache(kltpGeneral)
{
    // The field starts as false, so this call passes the early return and really sets the colours.
    SetHideSelection(true);
}

void TqvKLMemo::SetHideSelection(bool hide)
{
    if (hide == m_hideSelection)
        return;
    m_hideSelection = hide;
    // without the focus the selection takes the colours of the unselected text
    QPalette colours = palette();
    // The memo's own inactive colours may have been overwritten by an earlier hide, so the
    // originals are taken from the application's palette.
    const QPalette standard = QApplication::palette(this);
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     hide ? colours.color(QPalette::Inactive, QPalette::Base)
                          : standard.color(QPalette::Inactive, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     hide ? colours.color(QPalette::Inactive, QPalette::Text)
                          : standard.color(QPalette::Inactive, QPalette::HighlightedText));
    setPalette(colours);
}

void TqvKLMemo::SetTextphrasesGroupID(KLTextphraseGroupID group)
{
    // Setting the same group again keeps the cache and so spares another read of the shortcuts.
    if (group == m_group)
        return;
    m_group = group;
    m_cache = TKLTextphraseCache(group);
}

void TqvKLMemo::SetTextphrasesActive(bool active)
{
    const TKLADConnection *main = KLDBMainConnection();
    // The connection is tested at this moment only: a memo switched on before the connection
    // stands stays off until this is called again.
    m_active = active && main && main->Connected();
}

// Without a signed-in user neither the stored choice nor the right is asked, and the owner's
// switches stay as they are. With one, the missing right overrules a stored choice that was just
// read. The result still passes through SetTextphrasesActive, so a missing connection keeps
// phrases off even for a user who has the right.
void TqvKLMemo::Loaded()
{
    bool active = true;
    if (!KLCurrentUserNr().isEmpty()) {
        TextphrasesAutoCorrect = KLReadUserParam(autoCorrectSection(), autoCorrectKey(), TVariant(false)).toBool();
        if (!KLHasRight(QString::fromUtf16(kRightShowTextphrases))) {
            active = false;
            TextphrasesAutoCorrect = false;
        }
    }
    SetTextphrasesActive(active);
}

QString TqvKLMemo::AddTextphrase(const QString &text)
{
    return KLAddTextphrase(text.isEmpty() ? toPlainText() : text, int(m_group), false);
}

bool TqvKLMemo::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Setting the plain text also clears the undo history. A file that cannot be opened returns
    // earlier and leaves the memo's text alone.
    setPlainText(QTextStream(&file).readAll());
    return true;
}

bool TqvKLMemo::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // The stream is a temporary: it is destroyed at the end of this statement and writes out its
    // buffer then. The error check on the next line therefore sees a failed write too, such as one
    // on a full disk.
    QTextStream(&file) << toPlainText();
    return file.error() == QFileDevice::NoError;
}

void TqvKLMemo::Sort()
{
    setPlainText(KLSortMemoLines(toPlainText()));
}

void TqvKLMemo::InsertText(const QString &text)
{
    // textCursor() returns a copy. The insertion reaches the document through it, but the visible
    // caret moves only with setTextCursor below.
    QTextCursor c = textCursor();
    c.insertText(text);
    c.clearSelection();
    setTextCursor(c);
}

bool TqvKLMemo::expandAtCaret(bool space)
{
    QTextCursor c = textCursor();
    TKLShortcutExpansion how;
    // The memo has its own word finder mode, and the blank is asked for only with the space bar:
    // that key is swallowed after an expansion, so its blank would otherwise be missing. F4 adds
    // none.
    how.finder = TKLPhraseWordFinder::Memo;
    how.appendBlank = space;
    const TKLShortcutResult result = KLExpandTextphraseShortcut(c, m_cache, how);
    if (result == TKLShortcutResult::NoMatch) {
        // the key goes on without a selection
        QTextCursor plain = textCursor();
        // With characters 4 to 7 selected the caret goes to 4, so a space is typed in front of
        // them and does not replace them.
        plain.setPosition(plain.selectionStart());
        setTextCursor(plain);
        return false;
    }
    // A result that is neither NoMatch nor Expanded still swallows the key but leaves the memo's
    // caret where it was.
    if (result == TKLShortcutResult::Expanded)
        setTextCursor(c);
    return true;
}

void TqvKLMemo::keyPressEvent(QKeyEvent *event)
{
    const bool f4 = event->key() == Qt::Key_F4;
    const bool space = event->key() == Qt::Key_Space && TextphrasesAutoCorrect;
    // The expansion stands last in the condition because it changes the text or the caret; the
    // cheaper tests must have passed before it runs.
    if (m_active && !isReadOnly() && (f4 || space) && expandAtCaret(space)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Each entry carries its command as the action's data and, for a phrase, the key as a property, so
// a single handler can serve the whole menu. Entries that would change the text are disabled in a
// read-only memo, while copying and selecting stay possible.
QMenu *TqvKLMemo::CreateContextMenu()
{
    if (!m_active)
        return createStandardContextMenu();
    const bool readOnly = isReadOnly();
    TKLImageList *icons = GetMemoIconList();
    auto *menu = new QMenu(this);
    const auto add = [&](QMenu *into, const QString &caption, int command, int image, const QString &key = QString()) {
        QAction *a = into->addAction(caption);
        a->setData(command);
        a->setProperty("klPhraseKey", key);
        if (image >= 0 && icons)
            a->setIcon(icons->icon(image));
        return a;
    };

    auto *phrases = new QMenu(QStringLiteral("Textbaustein einfügen"), menu);
    QAction *sub = menu->addMenu(phrases);
    if (icons)
        sub->setIcon(icons->icon(4));
    sub->setEnabled(!readOnly);
    menu->setDefaultAction(sub);
    add(phrases, QStringLiteral("&Suchen"), klmcPhrase, -1);
    phrases->addSeparator();
    const QList<TKLTextphraseEntry> entries = KLTextphraseMenuEntries(m_group);
    for (int i = 0; i < entries.size(); ++i) {
        QString caption = KLTextphraseMenuCaption(i + 1, entries.at(i), kMemoMenuCaptionLength);
        // A single ampersand would be taken as a keyboard mnemonic: "A & B" becomes "A && B" and
        // is shown as "A & B" again. This is done after the caption was shortened, so the doubled
        // signs do not count towards its 80 characters.
        caption.replace(u'&', QStringLiteral("&&"));
        add(phrases, caption, klmcPhrase, -1, entries.at(i).key)->setEnabled(!readOnly);
    }
    if (entries.isEmpty())
        phrases->addAction(QStringLiteral("Keine vorhanden"))->setEnabled(false);
    menu->addSeparator();

    add(menu, QStringLiteral("Kopieren"), klmcCopy, 1)->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    // a read-only memo lets nothing be cut or pasted into it
    QAction *cutEntry = add(menu, QStringLiteral("Ausschneiden"), klmcCut, 2);
    cutEntry->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    cutEntry->setEnabled(!readOnly);
    QAction *pasteEntry = add(menu, QStringLiteral("Einfügen"), klmcPaste, 0);
    pasteEntry->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    pasteEntry->setEnabled(!readOnly);
    add(menu, QStringLiteral("Alles auswählen"), klmcSelectAll, 5)->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    menu->addSeparator();
    if (TextphraseVariables) {
        if (!KLCurrentUserNr().isEmpty())
            add(menu, QStringLiteral("Benutzername"), klmcUserName, 8)->setEnabled(!readOnly);
        add(menu, QStringLiteral("Datum"), klmcDate, 6)->setEnabled(!readOnly);
        add(menu, QStringLiteral("Uhrzeit"), klmcTime, 7)->setEnabled(!readOnly);
        menu->addSeparator();
    }
    if (TextphrasesAutoCorrectInMenu) {
        QAction *a = add(menu, QStringLiteral("Automatisches Einfügen aktiv"), klmcAutoCorrect, -1);
        a->setCheckable(true);
        a->setChecked(TextphrasesAutoCorrect);
        a->setEnabled(!readOnly);
    }
    connect(menu, &QMenu::triggered, this, [this](QAction *a) {
        // Entries of the phrase submenu arrive here as well, since a QMenu passes the signal on to
        // the menu it was opened from. Entries without a tag are ignored.
        if (a->data().isValid())
            runMenuEntry(a->data().toInt(), a->property("klPhraseKey").toString());
    });
    return menu;
}

// Carries out one menu entry. An empty phrase key belongs to "&Suchen" and opens the picker; any
// other key is read from the store when it is chosen, because the menu holds only shortened
// captions. A cancelled picker or an empty phrase leaves the selection untouched.
void TqvKLMemo::runMenuEntry(int command, const QString &phraseKey)
{
    switch (command) {
    case klmcAutoCorrect:
        // The switch takes effect for this memo at once; it is stored only for a signed-in user,
        // where Loaded reads it back for the next memo.
        TextphrasesAutoCorrect = !TextphrasesAutoCorrect;
        if (!KLCurrentUserNr().isEmpty())
            KLWriteUserParam(autoCorrectSection(), autoCorrectKey(), TVariant(TextphrasesAutoCorrect));
        break;
    case klmcCopy: copy(); break;
    case klmcPaste: paste(); break;
    case klmcCut: cut(); break;
    case klmcSelectAll: selectAll(); break;
    case klmcUserName:
        if (!KLCurrentUserNr().isEmpty())
            InsertText(KLCurrentUserDisplayName());
        break;
    case klmcDate: InsertText(DateToStr(Now())); break;
    case klmcTime: InsertText(TimeToStr(Now())); break;
    case klmcPhrase: {
        QString text;
        if (phraseKey.isEmpty()) {
            if (!ShowTextphrasePicker(window(), m_group, text))
                return;
        } else {
            text = KLReadTextphrase(phraseKey);
        }
        if (!text.isEmpty())
            InsertText(text);
        break;
    }
    default: break;
    }
}

void TqvKLMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    // popup returns while the menu is still open, so the menu cannot be deleted here and has to
    // delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void KLInstallTextphraseMemo()
{
    // A factory already in the hook is kept, so a host that sets its own first wins and a second
    // call changes nothing. The hook below follows the same rule.
    if (!KLInputMemoFactoryHook().get())
        KLInputMemoFactoryHook().set([](QWidget *parent, KLTextphraseGroupID group) -> QPlainTextEdit * {
            auto *memo = new TqvKLMemo(parent);
            memo->SetTextphrasesGroupID(group);
            // Phrases start switched off in a new memo; without this call it would offer only the
            // standard menu and expand nothing.
            memo->Loaded();
            return memo;
        });
    if (!KLInputMemoAddTextphraseHook().get())
        KLInputMemoAddTextphraseHook().set([](KLTextphraseGroupID group, const QString &text) {
            KLAddTextphrase(text, int(group), false);
        });
}

} // namespace kl
