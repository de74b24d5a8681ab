// The rules of the client list's output and saved selections that need no
// database: the script string of a map line (a JSON string no address can
// leave), which targets the shell may open, the stored form of a key list
// and the entries of the three selection submenus.

#include "clientoutput.h"
#include "clientselections.h"
#include "kl_qstringprint.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kl::test::clientoutput {
namespace {

using Action = TKLClientSelectionMenuAction;
using Kind = TKLClientSelectionMenuKind;

// The three keys differ only in their last digit. The C in them is the one letter, and it is what
// makes the lower-cased key in the menu cases differ from the saved spelling.
const QString kA = QStringLiteral("{86C50000-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{86C50000-0000-4000-8000-000000000002}");
const QString kC = QStringLiteral("{86C50000-0000-4000-8000-000000000003}");

// The text a script reader takes out of the literal; a null string when the
// literal is no single JSON string.
QString parsedLiteral(const QString &literal)
{
    QJsonParseError error;
    // The brackets make the literal the content of an array, so a text that leaves its string
    // shows up: one that ends early and goes on as a second string, "a","b", still parses but
    // gives two elements and is refused by the size check below.
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1
        || !doc.array().at(0).isString())
        return QString();
    return doc.array().at(0).toString();
}

TEST(ClientMapScriptString, EveryAddressStaysInsideItsStringAndReadsBackAsItStands)
{
    struct Case {
        const char *what;
        QString text;
        QString literal;
    };
    const Case cases[] = {
        {"a plain address", QStringLiteral("Hauptstr. 1,10115 Berlin"), QStringLiteral("\"Hauptstr. 1,10115 Berlin\"")},
        {"quote and backslash", QStringLiteral("Weg \"5\" \\ Hof"), QStringLiteral("\"Weg \\\"5\\\" \\\\ Hof\"")},
        {"an end of the script", QStringLiteral("Am Hang </script><script>alert(1)</script>"),
         QStringLiteral("\"Am Hang \\u003c/script>\\u003cscript>alert(1)\\u003c/script>\"")},
        {"the line and paragraph separators", QStringLiteral("Nord") + QChar(0x2028) + QStringLiteral("Süd")
                                                  + QChar(0x2029) + QStringLiteral("Ost"),
         QStringLiteral("\"Nord\\u2028Süd\\u2029Ost\"")},
        {"line breaks, tab and a control character",
         QStringLiteral("a\r\nb\tc") + QChar(0x01) + QChar(0x7f),
         QStringLiteral("\"a\\r\\nb\\tc\\u0001\\u007f\"")},
        {"umlauts and a character beyond the BMP", QStringLiteral("Köln ") + QString::fromUcs4(U"\U0001F600"),
         QStringLiteral("\"Köln ") + QString::fromUcs4(U"\U0001F600") + u'"'},
        {"empty", QString(), QStringLiteral("\"\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString literal = KLClientMapScriptString(c.text);
        EXPECT_EQ(literal, c.literal);
        // These checks hold for every row whatever its expected literal says, so a wrongly written
        // expectation in a new row can't let a raw < or separator through.
        EXPECT_FALSE(literal.contains(u'<'));
        EXPECT_FALSE(literal.contains(QChar(0x2028)));
        EXPECT_FALSE(literal.contains(QChar(0x2029)));
        EXPECT_EQ(parsedLiteral(literal), c.text.isNull() ? QStringLiteral("") : c.text);
    }
}

TEST(ClientMapScriptString, ALoneHalfOfASurrogatePairIsWrittenAsAnEscape)
{
    // 0xD83D is a high half and 0xDE00 a low one. Together they are U+1F600, which the test above
    // expects unescaped; here each stands between ordinary characters without its partner.
    for (const char16_t half : {char16_t(0xD83D), char16_t(0xDE00)}) {
        SCOPED_TRACE(int(half));
        const QString text = QStringLiteral("Ort ") + QChar(half) + QStringLiteral(" Ende");
        const QString literal = KLClientMapScriptString(text);
        EXPECT_EQ(literal, QStringLiteral("\"Ort \\u%1 Ende\"").arg(int(half), 4, 16, QLatin1Char('0')));
        // every character of the literal is a whole one
        for (const QChar ch : literal)
            EXPECT_FALSE(ch.isSurrogate());
    }
}

TEST(ClientShellTarget, OnlyTheFileJustWrittenAndWebMailAndPhoneAddressesGoToTheShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString written = dir.filePath(QStringLiteral("kunden.csv"));
    const QString other = dir.filePath(QStringLiteral("anderes.csv"));
    // Both files really exist, so the refusal of the second one can't come from its being missing.
    // Each is closed when f goes out of scope at the end of its round, and the folder goes with
    // dir at the end of the test.
    for (const QString &path : {written, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder has to exist for the path sub/../kunden.csv to lead to the written file on file
    // systems that resolve each part of a path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        const char *what;
        QUrl target;
        // Empty when no file was written; then no file target is allowed, not even one that
        // exists.
        QString writtenFile;
        bool allowed;
    };
    // A file passes only when it is the written one, compared by location and not by spelling. The
    // web, mail and phone rows pass no written file, so their result rests on the address alone:
    // the scheme must be one of the accepted ones, in capitals too, and something must follow it,
    // which is why "https:" and "mailto:" fail. A relative name is refused even though it equals
    // the name of the written file.
    const Case cases[] = {
        {"the file written", QUrl::fromLocalFile(written), written, true},
        {"the file written, spelled another way",
         QUrl::fromLocalFile(dir.path() + QStringLiteral("/sub/../kunden.csv")), written, true},
        {"another file beside it", QUrl::fromLocalFile(other), written, false},
        {"a file when none was written", QUrl::fromLocalFile(written), QString(), false},
        {"a system file", QUrl(QStringLiteral("file:///etc/passwd")), written, false},
        {"a relative name", QUrl(QStringLiteral("kunden.csv")), written, false},
        {"https", QUrl(QStringLiteral("https://www.example.org/karte?x=1")), QString(), true},
        {"http", QUrl(QStringLiteral("HTTP://example.org")), QString(), true},
        {"https without host", QUrl(QStringLiteral("https:")), QString(), false},
        {"mailto", QUrl(QStringLiteral("mailto:a@x.de")), QString(), true},
        {"mailto without address", QUrl(QStringLiteral("mailto:")), QString(), false},
        {"tel", QUrl(QStringLiteral("tel:+49301234567")), QString(), true},
        {"javascript", QUrl(QStringLiteral("javascript:alert(1)")), QString(), false},
        {"ftp", QUrl(QStringLiteral("ftp://example.org/a")), QString(), false},
        {"smb", QUrl(QStringLiteral("smb://server/share")), QString(), false},
        {"an invalid address", QUrl(), written, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLShellTargetAllowed(c.target, c.writtenFile), c.allowed) << c.target.toString().toStdString();
    }
}

TEST(ClientSelectionText, TheKeysAreStoredOnePerLineAndReadBackWhateverTheLineBreaks)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString text;
    };
    // The order of the keys is kept, and CR LF stands between keys only, not after the last. In
    // the second row four entries go in and two come out: the blanks around kA and kB are cut off,
    // and the text that is no key and the empty string leave no blank line behind.
    const Case cases[] = {
        {"three keys", {kA, kB, kC}, kA + QStringLiteral("\r\n") + kB + QStringLiteral("\r\n") + kC},
        {"blanks trimmed, lines that are no key dropped",
         {QStringLiteral("  ") + kA, QStringLiteral("x' or 1=1 --"), QString(), kB + QStringLiteral(" ")},
         kA + QStringLiteral("\r\n") + kB},
        {"one key", {kC}, kC},
        {"none", {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLClientSelectionGuidsText(c.keys), c.text);
    }

    struct Back {
        const char *what;
        QString text;
        QStringList keys;
    };
    // LF, a lone CR and CR LF each end a line. In the second row the doubled LF makes an empty
    // line and the final CR LF another; neither adds a key, so three remain.
    const Back backs[] = {
        {"CR LF", kA + QStringLiteral("\r\n") + kB, {kA, kB}},
        {"LF, CR and empty lines", kA + QStringLiteral("\n\n") + kB + QStringLiteral("\r") + kC + QStringLiteral("\r\n"),
         {kA, kB, kC}},
        {"a line that is no key", kA + QStringLiteral("\r\nkein Schlüssel\r\n ") + kC + QStringLiteral(" "), {kA, kC}},
        {"empty", QString(), {}},
    };
    for (const Back &b : backs) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(KLClientSelectionKeysFromText(b.text), b.keys);
    }
}

TEST(ClientSelectionText, EveryRefusedSaveHasItsMessageAndOnlyThose)
{
    using R = TKLClientSelectionSaveResult;
    // An empty text means that the caller has nothing to show. The table does not follow the enum
    // by itself: a result added there needs its own row here.
    const QPair<R, QString> cases[] = {
        {R::Saved, QString()},
        {R::DatabaseError, QString()},   // the SQL layer has shown it
        {R::NoRight, QStringLiteral("Sie haben keine Berechtigung, Kundenauswahlen zu speichern.")},
        {R::EmptyName, QStringLiteral("Bitte geben Sie eine Bezeichnung für die Kundenauswahl ein.")},
        {R::NameTooLong, QStringLiteral("Die Bezeichnung der Kundenauswahl darf höchstens 80 Zeichen lang sein.")},
        {R::NoKeys, QStringLiteral("Bitte wählen Sie erst ein oder mehrere Kunden aus um eine Kundenauswahl zu "
                                   "speichern.")},
    };
    for (const auto &[result, text] : cases) {
        SCOPED_TRACE(int(result));
        EXPECT_EQ(KLClientSelectionRefusalText(result), text);
    }
}

// Builds an expected entry. The three flags are positional, in the order radio, checked, default,
// so entry(second, kB, Action::Load, true, true) is a checked radio entry that is not the default.
TKLClientSelectionMenuEntry entry(const QString &caption, const QString &key, Action action, bool radio = false,
                                  bool checked = false, bool isDefault = false)
{
    TKLClientSelectionMenuEntry e;
    e.caption = caption;
    e.key = key;
    e.action = action;
    e.radio = radio;
    e.checked = checked;
    e.isDefault = isDefault;
    return e;
}

// Sets the separator flag alone; the other fields keep the defaults of the struct.
TKLClientSelectionMenuEntry separator()
{
    TKLClientSelectionMenuEntry e;
    e.separator = true;
    return e;
}

TEST(ClientSelectionMenus, EachSubmenuListsTheSelectionsNumberedWithItsCommand)
{
    const QList<TKLClientSelectionEntry> saved{{kA, QStringLiteral("Kunden Nord")}, {kB, QStringLiteral("Messe")}};
    const QString all = QStringLiteral("< Alle anzeigen >");
    const QString first = QStringLiteral("1. Kunden Nord");
    const QString second = QStringLiteral("2. Messe");
    struct Case {
        const char *what;
        Kind kind;
        QList<TKLClientSelectionEntry> selections;
        QString loaded;
        QList<TKLClientSelectionMenuEntry> entries;
    };
    // With nothing loaded, the entry that shows all is checked and the default. Once a selection
    // is loaded it loses both flags and the loaded entry is checked instead; the key is matched
    // regardless of case, and the entry carries it as saved. The extend row passes a loaded key
    // too, yet no entry is checked there, since only the load menu shows a state.
    const Case cases[] = {
        {"load, none loaded",
         Kind::Load,
         saved,
         QString(),
         {entry(all, QString(), Action::ShowAll, false, true, true), separator(),
          entry(first, kA, Action::Load, true), entry(second, kB, Action::Load, true)}},
        {"load, Messe loaded (spelled in small letters)",
         Kind::Load,
         saved,
         kB.toLower(),
         {entry(all, QString(), Action::ShowAll), separator(), entry(first, kA, Action::Load, true),
          entry(second, kB, Action::Load, true, true)}},
        {"load without saved selections",
         Kind::Load,
         {},
         QString(),
         {entry(all, QString(), Action::ShowAll, false, true, true), separator()}},
        {"extend", Kind::Add, saved, kB, {entry(first, kA, Action::Add), entry(second, kB, Action::Add)}},
        {"delete", Kind::Delete, saved, QString(), {entry(first, kA, Action::Delete), entry(second, kB, Action::Delete)}},
        {"delete without saved selections", Kind::Delete, {}, QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLClientSelectionMenuEntries(c.kind, c.selections, c.loaded), c.entries);
        // Whether a submenu is enabled depends on the saved selections, not on its entries: the
        // load menu without any still has two entries but has to be disabled.
        EXPECT_EQ(KLClientSelectionMenuEnabled(c.selections), !c.selections.isEmpty());
    }
    // The index counts from 0 and the caption from 1, so 9 gives "10."; the ampersand in the name
    // comes through unchanged.
    EXPECT_EQ(KLClientSelectionMenuCaption(9, QStringLiteral("Öko & Co")), QStringLiteral("10. Öko & Co"));
}

} // namespace
} // namespace kl::test::clientoutput
