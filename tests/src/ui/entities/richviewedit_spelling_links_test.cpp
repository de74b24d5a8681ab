// The rich-text field's live spelling and its addresses, through the field:
// marks, the spelling items of its context menu and what picking them does;
// links made while typing and loading, following their edited text, and a
// click that opens them only as far as it is safe.
#include "qvKLRichViewEdit.h"

#include "configuration.h"
#include "kl_inputevents.h"
#include "kl_hunspell.h"
#include "kl_qstringprint.h"
#include "kl_richlinks.h"
#include "kl_recordinglinkopener.h"
#include "kl_testsupport.h"
#include "kl_testenv.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using namespace kl;
using namespace kl::test;

namespace {

// Captions of the freshly built menu in their order, with "-" for a separator so that the grouping
// can be compared too. The spelling items depend on the caret, so callers place it first.
QStringList menuTexts(TqvKLRichViewEdit &field)
{
    QMenu menu;
    field.RebuildPopupMenu(&menu);
    QStringList texts;
    for (QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The first occurrence, or -1 when the word is missing. An index into the plain text serves as a
// document position, since a line break counts as one character in both.
int positionOf(const TqvKLRichViewEdit &field, const QString &word)
{
    return int(field.toPlainText().indexOf(word));
}

void putCaret(TqvKLRichViewEdit &field, int position)
{
    // textCursor() returns a copy, so the moved cursor has to be set back into the field.
    QTextCursor c = field.textCursor();
    c.setPosition(position);
    field.setTextCursor(c);
}

// The middle of the character at the position, in viewport coordinates.
QPoint pointAt(TqvKLRichViewEdit &field, int position)
{
    // A cursor of its own on the document, so measuring does not move the field's caret.
    QTextCursor c(field.document());
    c.setPosition(position);
    const QRect left = field.cursorRect(c);
    // The character's width is the distance between the caret places before and behind it. So
    // there must be a character at the position, and both places must lie on the same line.
    c.setPosition(position + 1);
    const QRect right = field.cursorRect(c);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
}

// Types text into the field key by key, as a person would.
void typeInto(TqvKLRichViewEdit &field, const QString &text)
{
    for (const QChar ch : text) {
        // For ASCII letters Qt's key code is the code of the capital: "w" is sent as 0x57,
        // Qt::Key_W. The event's text keeps the letter as given.
        const int key = ch == u' ' ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
        keyClick(&field, key, Qt::NoModifier, QString(ch));
    }
}

// Opens the field's context menu with the mouse at the point and picks the
// item with the caption (nothing when it is missing); the menu's captions.
QStringList pickFromContextMenu(TqvKLRichViewEdit &field, QPoint point, const QString &caption)
{
    QStringList seen;
    // Queued before the event is sent, because an open menu keeps sendEvent() below from
    // returning. The timer fires in the menu's own event loop, and the locals it refers to are
    // still alive there.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *pick = nullptr;
        for (QAction *a : menu->actions()) {
            seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // No early exit at a match, as the caller wants all captions.
            if (!a->isSeparator() && a->text() == caption)
                pick = a;
        }
        if (!pick) {
            // Without this the menu would stay open and the test would hang in sendEvent().
            menu->close();
            return;
        }
        // Return triggers the active item, so the item is picked through the menu itself, not by
        // calling its action.
        menu->setActiveAction(pick);
        keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, field.viewport()->mapToGlobal(point));
    QApplication::sendEvent(field.viewport(), &event);
    return seen;
}

// The ampersand marks the mnemonic and is part of QAction::text(), so it belongs to the
// comparison.
const QString kAdd = QStringLiteral("&Hinzufügen zu Wörterbuch");
const QString kIgnore = QStringLiteral("&Ignorieren");

// The members, among them the test's home folder, exist before SetUp() and outlive TearDown().
// Fields made in a test body are gone before the configuration is freed.
class RichViewEditSpelling : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        KLConfiguration()->UseSpellChecker = true;
        KLConfiguration()->SpellCheckerDictionary = QStringLiteral("de_DE");
    }
    void TearDown() override { KLConfigurationFree(); }

    // A field with live spelling on, showing the text.
    std::unique_ptr<TqvKLRichViewEdit> spellingField(const QString &text)
    {
        auto field = std::make_unique<TqvKLRichViewEdit>();
        field->resize(500, 200);
        field->SetSpellCheckerActive(true);
        field->SpellCheckerInitialize();
        // The text comes last, when the speller is already initialized.
        field->FromStringAnsi(text);
        return field;
    }

    TestHome home;   // the user's word lists live in a folder of the test's own
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Initialized from notifier, so it has to be declared after it.
    ScopedNotifier scoped{notifier};
};

TEST_F(RichViewEditSpelling, MisspelledWordsAreMarkedAndOnlyThoseWithSuggestionsGetMenuItems)
{
    auto field = spellingField(QStringLiteral("Die Rechnnung xqzjvwkq Grüße"));
    ASSERT_TRUE(field->SpellCheckerIsInitialized());
    ASSERT_TRUE(field->LiveSpellingActive());
    struct Case {
        const char *word;
        bool marked;
        bool items;
    };
    // Being marked and having items are separate: "xqzjvwkq" is marked, but there is nothing to
    // suggest, so even add and ignore are left out.
    const Case cases[] = {{"Rechnnung", true, true}, {"xqzjvwkq", true, false}, {"Grüße", false, false}};
    for (const Case &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        SCOPED_TRACE(word.toStdString());
        // Two characters in, so the position lies within the word and not at its edge.
        const int at = positionOf(*field, word) + 2;
        EXPECT_EQ(field->IsMarkedMisspelled(at), c.marked);
        putCaret(*field, at);
        const QStringList texts = menuTexts(*field);
        EXPECT_EQ(texts.contains(kAdd), c.items);
        EXPECT_EQ(texts.contains(kIgnore), c.items);
        if (c.items) {
            // separator, add, ignore, separator, the suggestions best first
            ASSERT_GE(texts.size(), 5);
            // Compares only the top of the menu: the best suggestion is fixed, further ones may
            // follow.
            EXPECT_EQ(texts.mid(0, 5), (QStringList{"-", kAdd, kIgnore, "-", "Rechnung"}));
        }
    }

    // Switched off in the menu: the marks go, and so do the items.
    field->ExecuteCommand(klrvcSpellCheckerActive);
    EXPECT_FALSE(field->LiveSpellingActive());
    EXPECT_FALSE(field->IsMarkedMisspelled(positionOf(*field, QStringLiteral("Rechnnung"))));
    // The same command switches back on, and the text already in the field is marked again without
    // being reloaded.
    field->ExecuteCommand(klrvcSpellCheckerActive);
    EXPECT_TRUE(field->IsMarkedMisspelled(positionOf(*field, QStringLiteral("Rechnnung"))));
}

TEST_F(RichViewEditSpelling, ASuggestionPickedWithTheMouseReplacesTheClickedWord)
{
    auto field = spellingField(QStringLiteral("Die Rechnnung kommt"));
    // The click point is computed from the layout and the menu is a real popup, so the field has
    // to be on screen.
    field->show();
    putCaret(*field, 0);   // elsewhere: the right click puts the caret on the word
    const QStringList seen =
        pickFromContextMenu(*field, pointAt(*field, positionOf(*field, QStringLiteral("Rechnnung")) + 3),
                            QStringLiteral("Rechnung"));
    // On failure this prints the captions that were seen; an empty list means that no menu opened.
    ASSERT_TRUE(seen.contains(QStringLiteral("Rechnung"))) << seen.join(u'|').toStdString();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Die Rechnung kommt"));
    EXPECT_FALSE(field->IsMarkedMisspelled(positionOf(*field, QStringLiteral("Rechnung"))));
    // The value to be stored has the new word too, unbroken up to the blank before "kommt".
    EXPECT_EQ(field->ToRTFStringAnsi().contains(QStringLiteral("Rechnung ")), true);
}

TEST_F(RichViewEditSpelling, AnAddedWordIsSavedWhenTheFieldGoesAndANewFieldAcceptsIt)
{
    const QString dictionary = GetAppDocumentsDir() + QStringLiteral("/CustomDictionary.txt");
    {
        // The inner block ends the field's life, and only then is the file read.
        auto field = spellingField(QStringLiteral("Eine Rechnnung"));
        // Inside the word, since the add command is given no word and goes by the caret.
        putCaret(*field, positionOf(*field, QStringLiteral("Rechnnung")) + 4);
        ASSERT_TRUE(menuTexts(*field).contains(kAdd));
        field->ExecuteCommand(klrvcAddToDictionary);
        EXPECT_FALSE(field->IsMarkedMisspelled(positionOf(*field, QStringLiteral("Rechnnung"))));
        EXPECT_EQ(field->toPlainText(), QStringLiteral("Eine Rechnnung")) << "adding changes no text";
    }
    QFile file(dictionary);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact content: one word, one line feed, nothing else.
    EXPECT_EQ(file.readAll(), QByteArray("Rechnnung\n"));
    // The word list is personal, so other users may neither read nor write it.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());

    // A second field on the same configuration knows the word from its first check on: it is
    // neither marked nor offered for adding.
    auto later = spellingField(QStringLiteral("Rechnnung"));
    EXPECT_TRUE(later->LiveSpellingActive());
    EXPECT_FALSE(later->IsMarkedMisspelled(2));
    putCaret(*later, 2);
    EXPECT_FALSE(menuTexts(*later).contains(kAdd));
}

TEST_F(RichViewEditSpelling, WithoutADictionaryNothingIsMarkedOfferedOrReported)
{
    // Changed before the field is made, as spellingField() initializes the speller at once.
    KLConfiguration()->SpellCheckerDictionary = QStringLiteral("xx_XX");
    auto field = spellingField(QStringLiteral("Die Rechnnung"));
    EXPECT_FALSE(field->SpellCheckerIsInitialized());
    EXPECT_FALSE(field->LiveSpellingActive());
    putCaret(*field, 6);
    const QStringList texts = menuTexts(*field);
    EXPECT_FALSE(texts.contains(kAdd));
    EXPECT_TRUE(texts.contains(QStringLiteral("Automatische Rechtschreibprüfung"))) << "the user's wish stays";
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no error box";

    // Spelling off in the settings: no marks and no spelling items at all.
    KLConfiguration()->UseSpellChecker = false;
    // The dictionary is valid again, so the missing marks below come from UseSpellChecker alone.
    KLConfiguration()->SpellCheckerDictionary = QStringLiteral("de_DE");
    auto off = spellingField(QStringLiteral("Die Rechnnung"));
    EXPECT_FALSE(off->LiveSpellingActive());
    putCaret(*off, 6);
    // Here even the on/off item is gone, while with a missing dictionary it stayed.
    EXPECT_FALSE(menuTexts(*off).contains(QStringLiteral("Automatische Rechtschreibprüfung")));
}

// A dialog holding the field: its handlers read a sibling the dialog frees
// before the field, as a form's controls go in the order they were made.
class FieldHost : public QDialog {
public:
    explicit FieldHost(int &lateSignals) : m_lateSignals(lateSignals)
    {
        // Must be made before the field: Qt deletes children in the order they were added, so the
        // label is already gone when the field is destroyed.
        sibling = new QLabel(QStringLiteral("Kommentar"), this);
        field = new TqvKLRichViewEdit(this);
        connect(field, &QTextEdit::textChanged, this, [this] {
            // The connection is still alive while the QWidget destructor deletes the children. A
            // textChanged from then on is counted and does not touch the freed label.
            if (m_tornDown)
                ++m_lateSignals;
            else
                seen = sibling->text();
        });
    }
    // A destructor's body runs before those of the base classes, so the flag is set before any
    // child is deleted.
    ~FieldHost() override { m_tornDown = true; }

    QLabel *sibling = nullptr;
    TqvKLRichViewEdit *field = nullptr;
    QString seen;

private:
    // Refers to a variable of the test, so the count can still be read after the dialog is gone.
    int &m_lateSignals;
    bool m_tornDown = false;
};

TEST_F(RichViewEditSpelling, ADialogHoldingTheFieldIsFreedWithoutItsHandlersHearingTheField)
{
    struct Case {
        const char *name;
        bool spelling;
        QString text;
        bool shown;
    };
    // A marked text is tried both shown and never shown, next to a text without marks and an empty
    // field.
    const Case cases[] = {
        {"misspelled words marked, shown", true, QStringLiteral("Die Kundde kam gestren"), true},
        {"misspelled words marked, never shown", true, QStringLiteral("Die Kundde\nzweite Zeille"), false},
        {"spelling off", false, QStringLiteral("Die Rechnung kam gestern"), true},
        {"empty field", true, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int lateSignals = 0;
        // A plain pointer, as the moment of deletion is what is being tested.
        auto *host = new FieldHost(lateSignals);
        host->resize(400, 300);
        host->field->SetSpellCheckerActive(c.spelling);
        host->field->SpellCheckerInitialize();
        host->field->setPlainText(c.text);
        EXPECT_EQ(host->field->LiveSpellingActive(), c.spelling);
        if (c.spelling && !c.text.isEmpty()) {
            // Position 6 is the "n" of "Kundde", which starts at 4 in both misspelled texts.
            EXPECT_TRUE(host->field->IsMarkedMisspelled(6)) << "marks exist to be cleared";
        }
        if (c.shown) {
            host->show();
            QApplication::processEvents();
        }
        // Shows that the handler was connected and did run; otherwise a count of 0 below would
        // prove nothing.
        EXPECT_EQ(host->seen, QStringLiteral("Kommentar")) << "the handler runs while the dialog lives";
        delete host;
        // Lets anything still queued arrive before the count is checked.
        QApplication::processEvents();
        EXPECT_EQ(lateSignals, 0);
    }
    // A field on its own still lets go of a marked text.
    auto alone = spellingField(QStringLiteral("Die Kundde"));
    ASSERT_TRUE(alone->IsMarkedMisspelled(6));
    int changes = 0;
    QObject::connect(alone.get(), &QTextEdit::textChanged, [&changes] { ++changes; });
    alone->setPlainText(QStringLiteral("Die Kunde"));
    // Exactly one signal for the new text: clearing the old marks must not add another.
    EXPECT_EQ(changes, 1);
    // Freed here, while the counter that the handler refers to still exists.
    alone.reset();
}

// ---- addresses

class RichViewEditLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.resize(500, 200);
        // Off unless set, as the field "plain" in the first test shows, so it is switched on
        // before anything is typed.
        field.UseDetectUrls = true;
        field.show();
    }
    // Clicks the middle of the character at the position, so the text must reach at least one
    // character further.
    void clickAt(int position) { mouseClick(field.viewport(), pointAt(field, position)); }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    // Clicks are judged by its list of opened targets, which grows over the whole test.
    test::RecordingLinkOpener opener;
    TqvKLRichViewEdit field;
};

TEST_F(RichViewEditLinks, AnAddressTypedWithASpaceBecomesALinkThatAClickOpens)
{
    typeInto(field, QStringLiteral("Siehe https://example.org weiter"));
    const int at = positionOf(field, QStringLiteral("example"));
    EXPECT_EQ(KLLinkTargetAt(*field.document(), at), QStringLiteral("https://example.org"));
    EXPECT_TRUE(KLLinkTargetAt(*field.document(), positionOf(field, QStringLiteral("weiter"))).isEmpty())
        << "the Space ended the link";

    // Over the link the hand, and its target as the hint.
    sendMouse(field.viewport(), QEvent::MouseMove, pointAt(field, at), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(field.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(field.LinkTargetAtPoint(pointAt(field, at)), QStringLiteral("https://example.org"));
    sendMouse(field.viewport(), QEvent::MouseMove, pointAt(field, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(field.viewport()->cursor().shape(), Qt::IBeamCursor);

    // The plain text is clicked first, while the list is still empty; after the link it would not
    // be.
    clickAt(1);
    EXPECT_TRUE(opener.opened.isEmpty()) << "plain text opens nothing";
    clickAt(at);
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://example.org")});

    // Without detection an address stays text.
    TqvKLRichViewEdit plain;
    typeInto(plain, QStringLiteral("https://example.org "));
    EXPECT_TRUE(KLLinkTargetAt(*plain.document(), 3).isEmpty());
}

TEST_F(RichViewEditLinks, EnterBehindAnAddressAndLoadingMakeLinksWithoutMarkingTheValueChanged)
{
    typeInto(field, QStringLiteral("www.kl.de"));
    keyClick(&field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(KLLinkTargetAt(*field.document(), 2), QStringLiteral("http://www.kl.de"));

    // A damaged value with an address: linked on screen, stored back unchanged.
    const QString damaged = QStringLiteral("{\\rtf1\\ansi Mail an info@kl.de {\\b fett");
    // Two groups are left open here.
    field.FromStringAnsi(damaged);
    EXPECT_EQ(KLLinkTargetAt(*field.document(), positionOf(field, QStringLiteral("info"))),
              QStringLiteral("mailto:info@kl.de"));
    // Identical to the input, so adding the link did not count as a change; a newly written value
    // would have closed the groups.
    EXPECT_EQ(field.ToRTFStringAnsi(), damaged);
    EXPECT_FALSE(field.document()->isUndoAvailable()) << "the scan is no edit to undo";
}

TEST_F(RichViewEditLinks, RtfForTestsIsAppendedAsItStandsWithItsAddressesLinked)
{
    field.FromStringAnsi(QStringLiteral("Vorher"));
    // An empty string appends nothing, not even a line.
    field.FromStringAnsiJustForTesting(QString());
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Vorher"));
    field.FromStringAnsiJustForTesting(QStringLiteral("{\\rtf1\\ansi \\par Gr\\'fc\\'dfe an www.kl.de\\par\\par}"));
    // The leading \par ends the line "Vorher". Of the two at the end, one line break remains in
    // the text.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Vorher\nGrüße an www.kl.de\n")) << "the empty last line stays";
    EXPECT_EQ(KLLinkTargetAt(*field.document(), positionOf(field, QStringLiteral("kl.de"))),
              QStringLiteral("http://www.kl.de"));
}

TEST_F(RichViewEditLinks, AnEditedLinkFollowsItsTextOrGoes)
{
    struct Case {
        const char *text;       // the link's text
        const char *target;
        int backspaces;         // pressed at the link's end
        const char *typed;      // then typed there
        const char *expectedTarget;   // empty: no link left at the link's start
    };
    const Case cases[] = {
        {"https://example.org", "https://example.org", 0, "/preise", "https://example.org/preise"},
        {"www.kl.de", "http://www.kl.de", 1, "k", "http://www.kl.dk"},
        // "www.kl." is no address: the link goes on the way and does not come back
        {"www.kl.de", "http://www.kl.de", 2, "com", ""},
        {"Beispiel", "https://example.org", 0, "seite", "https://example.org"},
        {"https://example.org", "https://example.org", 12, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // UseDetectUrls is not set here, so following an edited link does not depend on the
        // detection of new ones.
        TqvKLRichViewEdit edit;
        QTextCursor writer(edit.document());
        // An explicit plain format keeps these five characters out of the link.
        writer.insertText(QStringLiteral("Link "), QTextCharFormat());
        writer.insertText(QString::fromUtf8(c.text), KLLinkCharFormat(QString::fromUtf8(c.target)));
        // Puts the caret at the end of the link, where the keys below are to act.
        edit.setTextCursor(writer);
        for (int i = 0; i < c.backspaces; ++i)
            keyClick(&edit, Qt::Key_Backspace);
        typeInto(edit, QString::fromUtf8(c.typed));
        // Position 5 is the link's first character, right behind "Link ".
        EXPECT_EQ(KLLinkTargetAt(*edit.document(), 5), QString::fromUtf8(c.expectedTarget)) << edit.toPlainText().toStdString();
    }
}

TEST_F(RichViewEditLinks, AScriptLinkNeverOpensAndADocumentOnlyAfterYes)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("aufraeumen.sh"));
    const QString pdf = folder.filePath(QStringLiteral("Angebot.pdf"));
    // Both files really exist, so a link that does not open cannot be put down to a missing file.
    for (const QString &name : {script, pdf}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == script ? "#!/bin/sh\nexit 0\n" : "%PDF-1.4\n%%EOF\n");
        file.close();
        // Only the script gets the owner's execute bit; the document stays an ordinary file.
        if (name == script)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QTextCursor writer(field.document());
    writer.insertText(QStringLiteral("Skript"), KLLinkCharFormat(QUrl::fromLocalFile(script).toString()));
    // Plain format again, otherwise the two links would run into each other.
    writer.insertText(QStringLiteral(" und "), QTextCharFormat());
    writer.insertText(QStringLiteral("Angebot"), KLLinkCharFormat(QUrl::fromLocalFile(pdf).toString()));

    clickAt(2);
    EXPECT_TRUE(opener.opened.isEmpty());
    // An ASSERT, since the next line reads the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Link öffnen"));

    // Set only after the script was clicked, so that click had no Yes waiting for it.
    notifier->answers = {mrYes};
    clickAt(positionOf(field, QStringLiteral("Angebot")) + 2);
    // The link holds a file URL, but the opener gets the local path. The script is still not in
    // the list.
    EXPECT_EQ(opener.opened, QStringList{pdf});
    // The messages add up: one for the script, one for the document.
    EXPECT_EQ(notifier->messages.size(), 2) << "the document was asked for";
}

} // namespace
