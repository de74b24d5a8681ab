// Addresses in notes: finding them, turning them into links while typing and
// on load, and opening a link's target only as far as it is safe.
#include "kl_richlinks.h"

#include "kl_recordinglinkopener.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

using namespace kl;

namespace {

// Returns the format of the character at the given position. A cursor reports the format of the
// character before it, hence the step one further; position + 1 must therefore still lie within
// the document.
QTextCharFormat formatAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The link targets of the document, one per run of linked characters.
QStringList linksOf(QTextDocument &document)
{
    // Walks the blocks and their fragments. A fragment is a run of characters sharing one format,
    // so a link whose characters differ in format would show up as several entries.
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                targets.append(it.fragment().text() + QStringLiteral(" -> ") + it.fragment().charFormat().anchorHref());
    return targets;
}

// Types the text at the end of the document as the field does: character by
// character, each followed by the link step.
void type(QTextDocument &document, const QString &text)
{
    // One cursor serves the whole text, as in real typing: inserted characters take on the
    // cursor's current format, so a link format left behind on it would spread to the text that
    // follows.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    for (const QChar c : text) {
        cursor.insertText(QString(c));
        KLLinkAfterTypedCharacter(cursor, c);
    }
}

} // namespace

TEST(RichLinks, AddressesAreFoundWithoutTheSentencesPunctuation)
{
    struct Case {
        const char *text;
        // Expected hits in text order, each as start, length and target. Start and length count
        // QString characters, not UTF-8 bytes: the address ending in Grüße has length 25, though
        // it takes 27 bytes.
        QList<TKLFoundLink> links;
    };
    const Case cases[] = {
        {"Siehe https://example.org.", {{6, 19, QStringLiteral("https://example.org")}}},
        {"www.kl.de, bitte", {{0, 9, QStringLiteral("http://www.kl.de")}}},
        {"Mail an info@example.de!", {{8, 15, QStringLiteral("mailto:info@example.de")}}},
        {"mailto:a.b@c.de", {{0, 15, QStringLiteral("mailto:a.b@c.de")}}},
        {"(http://x.de/a_(b))", {{1, 17, QStringLiteral("http://x.de/a_(b)")}}},
        {"HTTPS://EXAMPLE.ORG/Grüße?", {{0, 25, QStringLiteral("HTTPS://EXAMPLE.ORG/Grüße")}}},
        {"https://user@host.de/x", {{0, 22, QStringLiteral("https://user@host.de/x")}}},
        {"a@b.de; http://c.de", {{0, 6, QStringLiteral("mailto:a@b.de")}, {8, 11, QStringLiteral("http://c.de")}}},
        {"jörg.müller@straße.de", {{0, 21, QStringLiteral("mailto:jörg.müller@straße.de")}}},
        {"xwww.example.org", {}},
        {"http:// und www.", {}},
        {"Preis 5.00 EUR, a@b, @c.de", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KLFindLinks(QString::fromUtf8(c.text)), c.links);
    }
}

TEST(RichLinks, ScanningTurnsEveryAddressIntoALinkOnce)
{
    QTextDocument document;
    // The line break splits the text into two blocks, so the scan has to find addresses beyond the
    // first one. Setting plain text also clears the undo history, which leaves the scan as the
    // step that undo takes back below.
    document.setPlainText(QStringLiteral("Siehe www.kl.de.\nFragen an info@example.de oder https://example.org"));
    EXPECT_EQ(KLScanURLs(document), 3);
    EXPECT_EQ(linksOf(document), (QStringList{QStringLiteral("www.kl.de -> http://www.kl.de"),
                                              QStringLiteral("info@example.de -> mailto:info@example.de"),
                                              QStringLiteral("https://example.org -> https://example.org")}));
    const QTextCharFormat link = formatAt(document, 6);
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(formatAt(document, 15).isAnchor()) << "the full stop stays plain";
    EXPECT_EQ(KLLinkTargetAt(document, 6), QStringLiteral("http://www.kl.de"));
    EXPECT_EQ(KLLinkTargetAt(document, 14), QStringLiteral("http://www.kl.de"));
    // Covers a negative position, the characters directly before and after the link, and one far
    // beyond the end; they all give an empty target.
    for (int position : {-1, 5, 15, 1000})
        EXPECT_TRUE(KLLinkTargetAt(document, position).isEmpty()) << position;
    // The return value counts new links, so a second scan reports 0. It must not add an undo step
    // either, because the undo below has to reach the first scan.
    EXPECT_EQ(KLScanURLs(document), 0);
    document.undo();
    EXPECT_TRUE(linksOf(document).isEmpty()) << "the scan is one undo step";
}

TEST(RichLinks, TypingASeparatorBehindAnAddressMakesALinkAndEndsIt)
{
    struct Case {
        const char *typed;
        bool link;
    };
    // Blank, tab, comma and semicolon finish an address. A full stop does not, since more of the
    // address may follow it, and neither does merely stopping to type.
    for (const Case &c : {Case{"https://example.org ", true}, Case{"https://example.org\t", true},
                          Case{"https://example.org,", true}, Case{"https://example.org;", true},
                          Case{"https://example.org.", false}, Case{"https://example.org", false}}) {
        SCOPED_TRACE(c.typed);
        QTextDocument document;
        type(document, QString::fromUtf8(c.typed));
        EXPECT_EQ(linksOf(document), c.link ? QStringList{QStringLiteral("https://example.org -> https://example.org")}
                                            : QStringList{});
    }

    QTextDocument document;
    type(document, QStringLiteral("Siehe www.kl.de, dann weiter"));
    EXPECT_EQ(linksOf(document), QStringList{QStringLiteral("www.kl.de -> http://www.kl.de")});
    // Position 15 is the comma that triggered the link, 16 the blank, and 17 and 20 belong to the
    // next word. They prove that the link format ends with the address and is not inherited by
    // later typing.
    for (int position : {15, 16, 17, 20})
        EXPECT_FALSE(formatAt(document, position).isAnchor()) << "position " << position;
}

TEST(RichLinks, EnterBehindAnAddressMakesALink)
{
    QTextDocument document;
    // Setting the text does not create links by itself, so the address is still plain when the
    // detection runs with the cursor right behind it.
    document.setPlainText(QStringLiteral("Bitte an info@example.de"));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    EXPECT_TRUE(KLDetectURLBeforeCursor(cursor));
    EXPECT_EQ(linksOf(document), QStringList{QStringLiteral("info@example.de -> mailto:info@example.de")});
    EXPECT_FALSE(KLDetectURLBeforeCursor(cursor)) << "already a link";

    // Position 5 is right behind the word Bitte. The address later in the block must not count,
    // because the text before the caret decides.
    cursor.setPosition(5);
    EXPECT_FALSE(KLDetectURLBeforeCursor(cursor)) << "no address right before the caret";
}

// Puts real files on disk, because the verdict on a local target can depend on the file and not
// just on its name. Questions and opened targets are recorded, so the tests can check both without
// a dialog or a desktop program.
class RichLinkOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here, or in the helper called below, keeps the test body from running
        // with files that were not created.
        ASSERT_TRUE(folder.isValid());
        // The name has no ending, so it gives no hint that this is a program; the file itself has
        // to show it.
        script = folder.filePath(QStringLiteral("aufraeumen"));
        pdf = folder.filePath(QStringLiteral("Angebot 7.pdf"));
        // Written without the executable bit, yet expected to count as a program.
        desktopEntry = folder.filePath(QStringLiteral("start.desktop"));
        writeFile(script, "#!/bin/sh\nrm -rf \"$HOME\"\n", true);
        writeFile(pdf, "%PDF-1.4\n%%EOF\n", false);
        writeFile(desktopEntry, "[Desktop Entry]\nType=Application\nExec=xterm\n", false);
    }
    // Returns void because the fatal gtest assertions can only be used in such functions.
    static void writeFile(const QString &name, const QByteArray &bytes, bool executable)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Adds the owner's execute bit to the permissions the file already has; the other files
        // are left without it.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QTemporaryDir folder;
    QString script, pdf, desktopEntry;
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    // Must be declared after notifier, since members are initialised in declaration order and this
    // one takes the pointer.
    ScopedNotifier scopedNotifier{notifier};
    test::RecordingLinkOpener opener;
};

TEST_F(RichLinkOpening, WebAndMailGoToTheDesktopProgramsNeverAndTheRestAfterAQuestion)
{
    struct Case {
        QString target;
        TKLLinkOpenKind kind;
    };
    // Web and mail targets go to the desktop whatever their path ends in, so setup.exe over http
    // passes while the same name over smb is refused. A file URL gets the same verdict as its
    // plain path. A folder, a document or another scheme needs a question. The missing nicht-da.sh
    // is judged by its name alone, and a blank target is refused.
    const Case cases[] = {
        {QStringLiteral("https://example.org"), TKLLinkOpenKind::Desktop},
        {QStringLiteral("http://example.org/setup.exe"), TKLLinkOpenKind::Desktop},
        {QStringLiteral("mailto:info@example.de"), TKLLinkOpenKind::Desktop},
        {QStringLiteral("www.kl.de"), TKLLinkOpenKind::Desktop},
        {pdf, TKLLinkOpenKind::AskFirst},
        {QUrl::fromLocalFile(pdf).toString(), TKLLinkOpenKind::AskFirst},
        {QStringLiteral("ftp://example.org/liste.txt"), TKLLinkOpenKind::AskFirst},
        {QStringLiteral("javascript:alert(1)"), TKLLinkOpenKind::AskFirst},
        {folder.path(), TKLLinkOpenKind::AskFirst},
        {script, TKLLinkOpenKind::Never},
        {QUrl::fromLocalFile(script).toString(), TKLLinkOpenKind::Never},
        {desktopEntry, TKLLinkOpenKind::Never},
        {QStringLiteral("smb://server/freigabe/setup.exe"), TKLLinkOpenKind::Never},
        {QStringLiteral("nicht-da.sh"), TKLLinkOpenKind::Never},
        {QStringLiteral("  "), TKLLinkOpenKind::Never},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(KLLinkOpenKind(c.target), c.kind);
    }
}

TEST_F(RichLinkOpening, AWebLinkReachesTheOpenerWithoutAQuestion)
{
    EXPECT_TRUE(KLOpenLinkTarget(QStringLiteral("https://example.org")));
    EXPECT_TRUE(KLOpenLinkTarget(QStringLiteral("www.kl.de")));
    EXPECT_EQ(opener.opened, (QStringList{QStringLiteral("https://example.org"), QStringLiteral("http://www.kl.de")}));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(RichLinkOpening, AScriptIsNeverOpenedAndTheUserIsTold)
{
    // Yes is ready as the answer to both messages, so a refusal that depended on the user's reply
    // would let the targets through and fail the test.
    notifier->answers = {mrYes, mrYes};
    EXPECT_FALSE(KLOpenLinkTarget(script));
    EXPECT_FALSE(KLOpenLinkTarget(QUrl::fromLocalFile(desktopEntry).toString()));
    EXPECT_TRUE(opener.opened.isEmpty());
    // One message per refused target. The check is fatal because the lines below index into the
    // list.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Link öffnen"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Link \"%1\" verweist auf ein Programm und wird nicht geöffnet.").arg(script));
    // OK is the one button offered, so the message informs and leaves nothing to decide.
    EXPECT_EQ(notifier->messages[0].buttons, QList<int>{mrOk});
}

TEST_F(RichLinkOpening, ADocumentOpensOnlyAfterYesToAQuestionShowingIt)
{
    // The default answer is no: nothing opens.
    EXPECT_FALSE(KLOpenLinkTarget(QUrl::fromLocalFile(pdf).toString()));
    EXPECT_TRUE(opener.opened.isEmpty());

    notifier->answers = {mrYes};
    EXPECT_TRUE(KLOpenLinkTarget(QUrl::fromLocalFile(pdf).toString()));
    // A file URL went in, but the opener gets the local path, the same form that the question
    // shows.
    EXPECT_EQ(opener.opened, QStringList{pdf});

    // The declined call and the accepted call each asked once, so a refusal is asked again next
    // time; the last message belongs to the accepted call.
    ASSERT_EQ(notifier->messages.size(), 2);
    const TNotification &question = notifier->messages.last();
    EXPECT_EQ(question.caption, QStringLiteral("Link öffnen"));
    EXPECT_EQ(question.text, QStringLiteral("Der Link führt nicht zu einer Internet- oder E-Mail-Adresse:\r\n\r\n%1"
                                            "\r\n\r\nSoll er geöffnet werden?")
                                 .arg(pdf));
    EXPECT_EQ(question.buttons, (QList<int>{mrYes, mrNo}));
    // No is the result when no answer is given, which is why the first call above opened nothing.
    EXPECT_EQ(question.defaultResult, mrNo);
}

TEST(RichLinks, AChangedLinkTextKeepsFollowsOrLosesItsTarget)
{
    struct Case {
        const char *oldText;
        const char *newText;
        const char *target;
        TKLLinkEdit result;
        const char *newTarget;
    };
    const Case cases[] = {
        {"Beispiel", "", "https://example.org", TKLLinkEdit::Unlink, ""},
        {"Beispiel", "Beispielseite", "https://example.org", TKLLinkEdit::Keep, ""},
        {"https://example.org", "https://example.org/preise", "https://example.org", TKLLinkEdit::Retarget,
         "https://example.org/preise"},
        {"www.kl.de", "www.kl.com", "http://www.kl.de", TKLLinkEdit::Retarget, "http://www.kl.com"},
        {"info@kl.de", "vertrieb@kl.de", "mailto:info@kl.de", TKLLinkEdit::Retarget, "mailto:vertrieb@kl.de"},
        {"https://example.org", "Beispiel", "https://example.org", TKLLinkEdit::Unlink, ""},
        {"Ablage", "Archiv", "Ablage", TKLLinkEdit::Retarget, "Archiv"},
        {"Text", "Mehr Text", "", TKLLinkEdit::Keep, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.newText);
        // Starts empty for each case, so the comparison below also shows that Keep and Unlink
        // deliver no new target.
        QString newTarget;
        EXPECT_EQ(KLLinkAfterTextEdit(QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText),
                                      QString::fromUtf8(c.target), &newTarget),
                  c.result);
        EXPECT_EQ(newTarget, QString::fromUtf8(c.newTarget));
    }
}
