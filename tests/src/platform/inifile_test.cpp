// The INI engine: exact round trip, case-insensitive sections and keys, where
// new lines go, broken input, encodings, atomic saves; and the variant type.

#include "kl_testsupport.h"
#include "platform_testsupport.h"
#include "kl_exceptions.h"
#include "kl_faultpoint.h"
#include "kl_inifile.h"
#include "kl_testenv.h"
#include "kl_unprivileged.h"
#include "kl_variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kl::test::readFile;
using kl::test::writeFile;

using namespace kl;
using kl::test::S;
using kl::test::ScopedUmask;

namespace {

// A file with every kind of awkward line.
QByteArray messyFile()
{
    // Line breaks are mixed on purpose: CR LF, a lone LF, a lone CR, and none after the last line.
    // A writer that normalised breaks would fail the byte comparison of the file tests.
    QByteArray b;
    b += "; leading comment\r\n";
    b += "outside=1\n";
    b += "\r\n";
    b += "[General]\r\n";
    b += "Name = Alpha \r\n";
    b += "no equals sign here\r";
    b += "Formula=a=b=c\n";
    // The same section as [General] in other case, so Second must be found through either
    // spelling.
    b += "[general]\n";
    b += "Second=2\r\n";
    b += "[Binary]\r\n";
    // The value holds the bytes 1 to 255 without CR and LF, 253 in all. From 0x80 on they do not
    // form valid UTF-8, which makes the whole file read as Windows-1252.
    b += "Bytes=";
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            b += char(c);
    b += "\r\n";
    b += "[Big]\n";
    b += "Value=" + QByteArray(1024 * 1024, 'x') + "\n";
    b += "[Broken\r\n";
    b += "=empty name\r\n";
    b += "last=line without break";
    return b;
}

} // namespace

// ---------------------------------------------------------------- document

TEST(IniDocument, UntouchedTextRoundTripsExactly)
{
    // The texts cover the empty document, a missing last break and several kinds of break in one
    // text. The fourth one reads as four breaks: LF, LF, CR and CR LF. Each line must therefore
    // keep its own break.
    const QString texts[] = {
        QString(),
        S("[A]"),
        S("[A]\r\nx=1\r\n"),
        S("\n\n\r\r\n"),
        S("x=1\n[A]\ry=2\r\n[a]\nz=3"),
        S(";c\r\n  [ A ]  \r\n  k  =  v  \r\n"),
    };
    for (const QString &t : texts) {
        TIniDocument doc(t);
        EXPECT_EQ(doc.text(), t) << qPrintable(t);
    }
}

TEST(IniDocument, SectionsAndKeysIgnoreCaseAndDuplicateSectionsReadAsOne)
{
    // A stands in both blocks of the section. The first one wins for value(), while
    // sectionValues() and sectionKeys() list both in file order. sections() names the section
    // once, in its first spelling.
    TIniDocument doc(S("[General]\r\nA=1\r\n[Other]\r\nX=9\r\n[general]\r\nB=2\r\nA=shadowed\r\n"));
    EXPECT_EQ(doc.value(S("GENERAL"), S("a")).value_or(S("?")), S("1"));
    EXPECT_EQ(doc.value(S("general"), S("b")).value_or(S("?")), S("2"));
    EXPECT_EQ(doc.sections(), QStringList({S("General"), S("Other")}));
    EXPECT_EQ(doc.sectionValues(S("General")), QStringList({S("A=1"), S("B=2"), S("A=shadowed")}));
    EXPECT_EQ(doc.sectionKeys(S("general")), QStringList({S("A"), S("B"), S("A")}));
    EXPECT_TRUE(doc.sectionExists(S("OTHER")));
    EXPECT_FALSE(doc.sectionExists(S("Missing")));
    EXPECT_FALSE(doc.value(S("General"), S("C")).has_value());
}

TEST(IniDocument, KeyValueLinesSplitAtTheFirstEqualsSign)
{
    // Blanks around key and value are dropped, but those inside the value stay: after the split at
    // the first equals sign, "a=b = c" is left. A line that begins with the sign has the empty
    // string as its key.
    TIniDocument doc(S("[S]\r\n  Key  =  a=b = c  \r\n=no name\r\n"));
    EXPECT_EQ(doc.value(S("S"), S("key")).value_or(S("?")), S("a=b = c"));
    EXPECT_EQ(doc.value(S("S"), QString()).value_or(S("?")), S("no name"));
}

TEST(IniDocument, KeysOutsideAnySectionLiveInSectionEmpty)
{
    TIniDocument doc(S("; top\r\nx=1\r\n[S]\r\ny=2\r\n"));
    EXPECT_EQ(doc.value(QString(), S("X")).value_or(S("?")), S("1"));
    EXPECT_TRUE(doc.sectionExists(QString()));
    EXPECT_EQ(doc.sections(), QStringList({S("S")}));
    // The new key goes behind x=1 and before the [S] header; placed any later it would belong to
    // S.
    EXPECT_TRUE(doc.writeValue(QString(), S("z"), S("3")));
    EXPECT_EQ(doc.text(), S("; top\r\nx=1\r\nz=3\r\n[S]\r\ny=2\r\n"));
    // Erasing the keys outside any section leaves the comment above them in place. A comment alone
    // does not make that section exist, so sectionExists() turns false.
    EXPECT_TRUE(doc.eraseSection(QString()));
    EXPECT_EQ(doc.text(), S("; top\r\n[S]\r\ny=2\r\n"));
    EXPECT_FALSE(doc.sectionExists(QString()));
}

TEST(IniDocument, WritesChangeOnlyTheirLineAndPlaceNewKeysAfterTheSectionsLastEntry)
{
    TIniDocument doc(S("[A]\r\na=1\r\n  b = 2 \r\n\r\n; about B\r\n[B]\nx=1"));
    EXPECT_FALSE(doc.writeValue(S("a"), S("B"), S("2")));   // same value: nothing changes
    EXPECT_TRUE(doc.writeValue(S("a"), S("B"), S("3")));
    EXPECT_TRUE(doc.writeValue(S("A"), S("c"), S("4")));
    // The changed line is written anew as b=3 and loses its blanks. The key c goes right behind
    // it, so the blank line and the comment stay directly above the [B] header.
    EXPECT_EQ(doc.text(), S("[A]\r\na=1\r\nb=3\r\nc=4\r\n\r\n; about B\r\n[B]\nx=1"));
    // The last line had no break: it gets one, the new last line goes without.
    EXPECT_TRUE(doc.writeValue(S("B"), S("y"), S("2")));
    // The break added after x=1 is the document's CR LF, although the [B] line just above ends
    // with a lone LF.
    EXPECT_EQ(doc.text(), S("[A]\r\na=1\r\nb=3\r\nc=4\r\n\r\n; about B\r\n[B]\nx=1\r\ny=2"));
    // A new section goes at the end, with the document's line break.
    EXPECT_TRUE(doc.writeValue(S("New"), S("k"), S("v")));
    EXPECT_TRUE(doc.text().endsWith(S("x=1\r\ny=2\r\n[New]\r\nk=v\r\n")));
}

TEST(IniDocument, NewKeysGoToTheLastBlockOfADuplicateSection)
{
    // Section A has two blocks with B between them. The new key must land behind c=1 in the second
    // block, not behind a=1.
    TIniDocument doc(S("[A]\na=1\n[B]\nb=1\n[a]\nc=1\n[C]\n"));
    doc.writeValue(S("A"), S("d"), S("1"));
    EXPECT_EQ(doc.text(), S("[A]\na=1\n[B]\nb=1\n[a]\nc=1\nd=1\n[C]\n"));
}

TEST(IniDocument, DeleteRemovesEveryOccurrenceAndLaterKeysStillAppendInPlace)
{
    TIniDocument doc(S("[A]\r\nk=1\r\nx=2\r\n[a]\r\nK=3\r\n[B]\r\n"));
    // Both k=1 and K=3 have to go. If just the first were removed, the second would come to light
    // and the key would still exist. A second delete finds nothing and returns false.
    EXPECT_TRUE(doc.deleteKey(S("a"), S("k")));
    EXPECT_FALSE(doc.keyExists(S("A"), S("K")));
    EXPECT_FALSE(doc.deleteKey(S("A"), S("k")));
    EXPECT_EQ(doc.text(), S("[A]\r\nx=2\r\n[a]\r\n[B]\r\n"));
    doc.writeValue(S("A"), S("k"), S("4"));   // moves to the end of the section
    EXPECT_EQ(doc.text(), S("[A]\r\nx=2\r\n[a]\r\nk=4\r\n[B]\r\n"));
}

TEST(IniDocument, EraseSectionRemovesAllItsBlocks)
{
    // The comment inside the first block goes with it, unlike a comment outside any section. The
    // blocks before and after B both vanish and B keeps its text.
    TIniDocument doc(S("[A]\na=1\n; note\n[B]\nb=1\n[a]\nc=1\n"));
    EXPECT_TRUE(doc.eraseSection(S("a")));
    EXPECT_EQ(doc.text(), S("[B]\nb=1\n"));
    EXPECT_FALSE(doc.sectionExists(S("A")));
    EXPECT_FALSE(doc.eraseSection(S("A")));
    // With no header of A left, the write creates the section anew at the end of the document.
    doc.writeValue(S("A"), S("n"), S("1"));
    EXPECT_EQ(doc.text(), S("[B]\nb=1\n[A]\nn=1\n"));
}

TEST(IniDocument, JoinedTextEndsEveryLineWithTheGivenBreak)
{
    // The breaks here are LF, CR and none, and the joined text ends all three lines with the given
    // one. An empty document has no lines, so it gives an empty text and not a single break.
    TIniDocument doc(S("[A]\nx=1\ry=2"));
    EXPECT_EQ(doc.joinedText(S("\r\n")), S("[A]\r\nx=1\r\ny=2\r\n"));
    EXPECT_EQ(TIniDocument().joinedText(S("\r\n")), QString());
}

TEST(IniDocument, CopiesAreIndependent)
{
    TIniDocument a(S("[A]\nx=1\n"));
    TIniDocument b(a);
    b.writeValue(S("A"), S("x"), S("2"));
    // Checks the assignment as well as the copy constructor: a takes over x=2, and the later write
    // of y to b must not reach it.
    a = b;
    b.writeValue(S("A"), S("y"), S("3"));
    EXPECT_EQ(a.text(), S("[A]\nx=2\n"));
    EXPECT_EQ(b.text(), S("[A]\nx=2\ny=3\n"));
}

TEST(IniDocument, BrokenAndHostileInputNeverCrashesAndRoundTrips)
{
    // These 256 codes include NUL, CR, LF, the brackets and the equals sign in a single text.
    QString allCodes;
    for (int c = 0; c < 256; ++c)
        allCodes += QChar(char16_t(c));
    QString surrogates = S("[\xF0\x9F\x98\x80]\n");
    // Unpaired surrogates stand on both sides of the equals sign. They are not valid UTF-16, yet a
    // QString can hold them, and the document must give them back unchanged.
    surrogates += QChar(char16_t(0xD800));
    surrogates += S("=");
    surrogates += QChar(char16_t(0xDC00));
    QString random;
    auto *rng = QRandomGenerator::global();
    // The upper bound of bounded() is excluded, so the codes run from 0 to 127. The global
    // generator is seeded by the system, so the text differs from run to run.
    for (int i = 0; i < 100'000; ++i)
        random += QChar(char16_t(rng->bounded(0, 128)));
    const QString inputs[] = {
        QString(), allCodes, surrogates, random, QString(100'000, u'='), QString(100'000, u'['),
        QString(100'000, u'\r'), S("[]\n=\n[\n]\n[]]\n==\n;[x]\n"),
    };
    for (const QString &in : inputs) {
        TIniDocument doc(in);
        EXPECT_EQ(doc.text(), in) << "input length " << in.size();
        // Each value needs at least one character of input, so a longer list would mean that
        // entries were read twice or made up.
        for (const QString &sec : doc.sections())
            EXPECT_LE(doc.sectionValues(sec).size(), in.size());
        // Writing, reading and erasing must also work on top of broken text, where lines without a
        // valid header or key surround the new section.
        doc.writeValue(S("Z"), S("k"), S("v"));
        EXPECT_EQ(doc.value(S("z"), S("K")).value_or(QString()), S("v"));
        EXPECT_TRUE(doc.eraseSection(S("Z")));
    }
}

// ---------------------------------------------------------------- INI API

TEST(MemIniFile, TypedReadsAndWrites)
{
    TMemIniFile ini(S("[S]\nhex=0x1F\ndollar=$10\nbad=12abc\nyes=2\nno=0\nword=true\nf=1,5\nfdot=1.5\nd=05.03.2026 14:07:09\nq=\"quoted\"\n"));
    EXPECT_EQ(ini.ReadInteger(S("s"), S("hex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(S("S"), S("dollar"), 0), 16);
    // The whole text has to be a number: 12abc gives the default 7 and not its leading 12. The two
    // reads above accept 0x and $ as prefixes of hexadecimal numbers.
    EXPECT_EQ(ini.ReadInteger(S("S"), S("bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(S("S"), S("missing"), -3), -3);
    // Booleans are read as numbers, so 2 counts as true and 0 as false.
    EXPECT_TRUE(ini.ReadBool(S("S"), S("yes"), false));
    EXPECT_FALSE(ini.ReadBool(S("S"), S("no"), true));
    EXPECT_TRUE(ini.ReadBool(S("S"), S("word"), true));   // not a number: the default
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S("S"), S("f"), 0), 1.5);
    // The decimal separator is the comma. The text 1.5 is therefore no number here and yields the
    // default 9, while 1,5 above reads as 1.5.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S("S"), S("fdot"), 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime(S("S"), S("d"), 0), EncodeDateTime(2026, 3, 5, 14, 7, 9));
    EXPECT_DOUBLE_EQ(ini.ReadDateTime(S("S"), S("word"), 4), 4);
    EXPECT_EQ(ini.ReadString(S("S"), S("q"), QString()), S("\"quoted\""));   // in memory quotes stay

    ini.Clear();
    ini.WriteInteger(S("T"), S("i"), -5);
    ini.WriteBool(S("T"), S("b"), true);
    ini.WriteFloat(S("T"), S("f"), 2.25);
    // A date at midnight is written without a time, as the expected text below shows.
    ini.WriteDateTime(S("T"), S("d"), EncodeDate(2026, 3, 5));
    ini.WriteString(S("T"), S("s"), S("Grüße"));
    EXPECT_EQ(ini.text(), S("[T]\r\ni=-5\r\nb=1\r\nf=2,25\r\nd=05.03.2026\r\ns=Grüße\r\n"));
    QStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList{S("T")});
    // The list still holds "T" from ReadSections; it is replaced and not appended to.
    ini.ReadSection(S("t"), list);
    EXPECT_EQ(list, QStringList({S("i"), S("b"), S("f"), S("d"), S("s")}));
    EXPECT_TRUE(ini.ValueExists(S("T"), S("S")));
    ini.DeleteKey(S("T"), S("s"));
    EXPECT_FALSE(ini.ValueExists(S("T"), S("s")));
    ini.EraseSection(S("t"));
    EXPECT_FALSE(ini.SectionExists(S("T")));
    EXPECT_EQ(ini.text(), QString());
}

// ---------------------------------------------------------------- encodings

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    // Windows-1252 assigns no character to 0x81. It maps to the code of the same number, because
    // otherwise this byte would be lost on the way back.
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0xE4), QChar(0x00E4));
    bool complete = false;
    EXPECT_EQ(EncodeWindows1252(text, &complete), all);
    EXPECT_TRUE(complete);
    // The character lies outside the basic plane and takes two UTF-16 units. Each unit becomes a
    // question mark, and complete turns false to report the loss.
    EXPECT_EQ(EncodeWindows1252(S("a\xF0\x9F\x98\x80"), &complete), QByteArray("a??"));
    EXPECT_FALSE(complete);
}

TEST(Cp1252, FileBytesAreReadAsUtf8WhenValidElseAsWindows1252)
{
    struct Case {
        QByteArray bytes;
        TTextEncoding encoding;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("K=Gr\xC3\xBC\xC3\x9F" "e"), TTextEncoding::Utf8, S("K=Grüße")},
        {QByteArray("\xEF\xBB\xBFK=\xE2\x82\xAC"), TTextEncoding::Utf8Bom, S("K=€")},
        {QByteArray("K=Gr\xFC\xDF" "e \x80"), TTextEncoding::Windows1252, S("K=Grüße €")},
        {QByteArray("\xED\xA0\x80"), TTextEncoding::Windows1252, S("í\xC2\xA0\xE2\x82\xAC")},   // encoded surrogate
        {QByteArray(), TTextEncoding::Utf8, QString()},
    };
    for (const Case &c : cases) {
        // The encoding found while decoding is handed back to the encoder. That is how a saved
        // file keeps its bytes, including a byte order mark at its start.
        TTextEncoding enc{};
        EXPECT_EQ(DecodeTextBytes(c.bytes, enc), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(enc, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(EncodeTextBytes(c.text, enc), c.bytes) << c.bytes.toHex().constData();
    }
    // The encoding is also an output here: Windows-1252 cannot hold this character, so the encoder
    // switches enc to Utf8 instead of writing question marks.
    TTextEncoding enc = TTextEncoding::Windows1252;
    EXPECT_EQ(EncodeTextBytes(S("\xF0\x9F\x98\x80"), enc), QByteArray("\xF0\x9F\x98\x80"));
    EXPECT_EQ(enc, TTextEncoding::Utf8);
}

// ---------------------------------------------------------------- files

TEST(IniFile, BrokenFileIsReadAndUnchangedLinesAreWrittenBackByteForByte)
{
    test::TestHome home;
    const QString path = home.root() + S("/messy.ini");
    const QByteArray original = messyFile();
    writeFile(path, original);

    TIniFile ini(path);
    EXPECT_EQ(ini.encoding(), TTextEncoding::Windows1252);
    EXPECT_EQ(ini.ReadString(S("GENERAL"), S("name"), QString()), S("Alpha"));
    EXPECT_EQ(ini.ReadString(S("General"), S("second"), QString()), S("2"));
    EXPECT_EQ(ini.ReadString(S("General"), S("Formula"), QString()), S("a=b=c"));
    EXPECT_EQ(ini.ReadString(QString(), S("outside"), QString()), S("1"));
    EXPECT_EQ(ini.ReadString(S("Big"), S("Value"), QString()).size(), 1024 * 1024);
    // Of the 253 bytes, the codes 1 to 32 without CR and LF are trimmed, which is 30, so 223
    // characters remain.
    EXPECT_EQ(ini.ReadString(S("Binary"), S("Bytes"), QString()).size(), 223);   // codes 1..32 trimmed in front
    EXPECT_EQ(ini.ReadString(S("Broken"), S("x"), S("d")), S("d"));

    ini.WriteString(S("general"), S("Second"), S("two"));
    // The expected bytes come from the original with one line replaced, so a change to any other
    // break, blank or odd byte in the file shows up.
    QByteArray expected = original;
    expected.replace("Second=2\r\n", "Second=two\r\n");
    EXPECT_EQ(readFile(path), expected);

    // The same after a round trip through the big value.
    ini.WriteString(S("Big"), S("Value"), S("small"));
    // The big line ended with a lone LF, and the changed line keeps that break.
    expected.replace(QByteArray("Value=" + QByteArray(1024 * 1024, 'x') + "\n"), "Value=small\n");
    EXPECT_EQ(readFile(path), expected);
}

TEST(IniFile, Utf8FilesStayUtf8AndQuotesAreStrippedOnRead)
{
    test::TestHome home;
    const QString path = home.root() + S("/u.ini");
    // Quotes are removed on reading when they enclose the value as a pair; the single one in front
    // of x stays. In the file itself both lines keep their quotes, as the last check of this test
    // shows.
    writeFile(path, QByteArray("\xEF\xBB\xBF[S]\nName=\"Gr\xC3\xBC\xC3\x9F" "e\"\nSingle='x\n"));
    TIniFile ini(path);
    EXPECT_EQ(ini.encoding(), TTextEncoding::Utf8Bom);
    EXPECT_EQ(ini.ReadString(S("s"), S("name"), QString()), S("Grüße"));
    EXPECT_EQ(ini.ReadString(S("s"), S("single"), QString()), S("'x"));
    ini.WriteString(S("S"), S("New"), S("€"));
    // The new line ends with LF like the rest of this file, not with the CR LF that a new file
    // gets.
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[S]\nName=\"Gr\xC3\xBC\xC3\x9F" "e\"\nSingle='x\nNew=\xE2\x82\xAC\n"));
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnlyByAWrite)
{
    test::TestHome home;
    const QString path = home.root() + S("/new.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(S("S"), S("k"), S("def")), S("def"));
    // Deleting a key or section that is not there changes nothing and so must not create the file.
    ini.DeleteKey(S("S"), S("k"));
    ini.EraseSection(S("S"));
    EXPECT_FALSE(QFile::exists(path));
    ini.WriteInteger(S("S"), S("k"), 12);
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=12\r\n"));
}

TEST(IniFile, ChangesByAnotherWriterAreSeenAndKept)
{
    test::TestHome home;
    const QString path = home.root() + S("/shared.ini");
    // Both objects are made before the file exists. Each read and write after that has to pick up
    // what the other object saved in the meantime.
    TIniFile a(path), b(path);
    a.WriteString(S("S"), S("a"), S("1"));
    EXPECT_EQ(b.ReadString(S("S"), S("a"), QString()), S("1"));
    b.WriteString(S("S"), S("b"), S("2"));
    // Here a has not seen b's key through a read of its own. Saving a stale text would lose b=2.
    a.WriteString(S("S"), S("c"), S("3"));
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\na=1\r\nb=2\r\nc=3\r\n"));
}

TEST(IniFile, SavesReplaceTheFileAtomically)
{
    test::TestHome home;
    const QString dir = home.root() + S("/ini");
    QDir().mkpath(dir);
    const QString path = dir + S("/a.ini");
    writeFile(path, QByteArray("[S]\r\nk=1\r\n"));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // The open handle keeps the old inode in use. The new file cannot get the same inode number by
    // chance, and the old content stays readable after the name points elsewhere.
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    TIniFile ini(path);
    ini.WriteString(S("S"), S("k"), S("2"));
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=2\r\n"));
    // A new file took the old one's place; a reader of the old one sees it whole.
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(reader.readAll(), QByteArray("[S]\r\nk=1\r\n"));
    // The Hidden filter matters: without it a temporary file whose name starts with a dot would
    // not be listed.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{S("a.ini")});   // no temporary left
}

TEST(IniFile, AFailedSaveLeavesTheTargetAndNoTemporaryBehind)
{
    test::TestHome home;
    // The rename at the end fails: the target is a folder.
    const QString target = home.root() + S("/blocked.ini");
    // The folder has an entry of its own, so it is not empty, and a rename cannot put a file in
    // its place.
    QDir().mkpath(target + S("/inside"));
    {
        TIniFile ini(target);
        EXPECT_THROW(ini.WriteString(S("S"), S("k"), S("1")), EIniFileException);
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // The folder becomes read-only between two saves: the old file stays whole.
    // Root could write into it anyway: an ordinary user's process tries.
    ASSERT_EQ(::chmod(QFile::encodeName(home.root()).constData(), 0755), 0);
    const QString dir = home.root() + S("/ini");
    QDir().mkpath(dir);
    const QString path = dir + S("/a.ini");
    writeFile(path, QByteArray("[S]\r\nk=2\r\n"));
    const QByteArray nativeDir = QFile::encodeName(dir), nativePath = QFile::encodeName(path);
    // The ordinary user must own the folder to change its mode below, and the file so that the
    // refusal comes from the folder and not from the file's owner.
    ASSERT_EQ(::chown(nativeDir.constData(), test::UnprivilegedUid(), test::UnprivilegedGid()), 0);
    ASSERT_EQ(::chown(nativePath.constData(), test::UnprivilegedUid(), test::UnprivilegedGid()), 0);
    // The result tells which step failed: 1 the chmod, 2 a save that went through, 3 a changed
    // file, 4 a failed change still in memory, 5 the later save. 0 means that all of them passed.
    const int code = test::RunUnprivileged([&] {
        TIniFile ini(path);
        // Mode 0500 allows listing and entering the folder but not creating a file in it. A save
        // that puts a new file in place of the old one cannot start without that right.
        if (::chmod(nativeDir.constData(), 0500) != 0)
            return 1;
        try {
            ini.WriteString(S("S"), S("k"), S("3"));
            return 2;
        } catch (const EIniFileException &) {
        }
        ::chmod(nativeDir.constData(), 0700);
        if (readFile(path) != QByteArray("[S]\r\nk=2\r\n"))
            return 3;
        if (ini.ReadString(S("S"), S("k"), QString()) != S("2"))   // the failed change is dropped
            return 4;
        ini.WriteString(S("S"), S("k"), S("4"));
        return readFile(path) == QByteArray("[S]\r\nk=4\r\n") ? 0 : 5;
    });
    EXPECT_EQ(code, 0);
}

namespace {

// What a save must leave as it was; the tests compare these three values as a whole before and
// after.
struct FileOwner {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    bool operator==(const FileOwner &) const = default;
};

FileOwner ownerOf(const QString &path)
{
    // lstat does not follow a link, so for a link the result describes the link itself. If the
    // call fails, all three values are 0.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type
    // that st_mode also carries.
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

std::ostream &operator<<(std::ostream &out, const FileOwner &o)
{
    // std::oct stays in force on the stream, so std::dec resets it for later output. Root's file
    // with mode 0644 prints as 0:0 0644.
    return out << o.uid << ':' << o.gid << " 0" << std::oct << o.mode << std::dec;
}

} // namespace

TEST(IniFile, ASaveKeepsOwnerGroupAndModeAndRefusesReadOnlyFiles)
{
    // Run as root, a save must not take the file over from its owner; an
    // ordinary user can only test with its own files.
    const FileOwner other{test::UnprivilegedUid(), test::UnprivilegedGid(), 0};
    // The owner's write bit decides. Mode 0464 is refused although the group may write. Replacing
    // a file by rename needs rights on the folder and not on the file, so a read-only file has to
    // be refused by a check of its own.
    const struct Case {
        mode_t mode;
        bool saved;
    } cases[] = {
        {0600, true}, {0640, true}, {0664, true}, {0604, true},
        {0444, false}, {0400, false}, {0464, false},
    };
    test::TestHome home;
    // With this umask a newly created file loses the write bits of group and others: 0664 would
    // become 0644. The save has to set the old mode explicitly to pass that case.
    const ScopedUmask umask(022);
    int n = 0;
    for (const Case &c : cases) {
        const QString path = home.root() + S("/owned%1.ini").arg(++n);
        const QByteArray old("[S]\r\nk=1\r\n");
        writeFile(path, old);
        const QByteArray native = QFile::encodeName(path);
        ASSERT_EQ(::chown(native.constData(), other.uid, other.gid), 0);
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        const FileOwner before = ownerOf(path);
        TIniFile ini(path);
        if (c.saved) {
            EXPECT_NO_THROW(ini.WriteString(S("S"), S("k"), S("2"))) << std::oct << c.mode;
            EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=2\r\n")) << std::oct << c.mode;
        } else {
            EXPECT_THROW(ini.WriteString(S("S"), S("k"), S("2")), EIniFileException) << std::oct << c.mode;
            EXPECT_EQ(readFile(path), old) << std::oct << c.mode;
            // A refused change must not linger in memory either: the object reads the value from
            // the file again.
            EXPECT_EQ(ini.ReadString(S("S"), S("k"), QString()), S("1")) << std::oct << c.mode;
        }
        EXPECT_EQ(ownerOf(path), before) << std::oct << c.mode;
    }
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files | QDir::Hidden).size(), n);   // no temporary or lock left
}

TEST(IniFile, AnotherUsersFileIsRefusedToAnOrdinaryUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    // root's file in a folder everybody may write to: replacing it would take it over.
    test::TestHome home;
    ASSERT_EQ(::chmod(QFile::encodeName(home.root()).constData(), 0755), 0);
    const QString dir = home.root() + S("/shared");
    QDir().mkpath(dir);
    // In a folder with mode 0777 and no sticky bit, any user may rename a file over root's. The
    // folder rights alone would let this save through, so the refusal has to look at the file.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
    const QString path = dir + S("/root.ini");
    writeFile(path, "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const int code = test::RunUnprivileged([&] {
        TIniFile ini(path);
        try {
            ini.WriteString(S("S"), S("k"), S("2"));
            return 1;
        } catch (const EIniFileException &) {
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=1\r\n"));
    // The test got this far as root, so the file still belongs to user and group 0.
    EXPECT_EQ(ownerOf(path), (FileOwner{0, 0, 0644}));
}

TEST(IniFile, NewFilesAreReadableByTheirOwnerOnly)
{
    test::TestHome home;
    // This umask would let a plain new file be readable by group and others. Mode 0600 therefore
    // has to come from the save itself.
    const ScopedUmask umask(022);
    const QString path = home.root() + S("/new.ini");
    TIniFile ini(path);
    ini.WriteString(S("Database"), S("Password"), S("geheim"));
    EXPECT_EQ(ownerOf(path), (FileOwner{::geteuid(), ::getegid(), 0600}));
}

TEST(IniFile, ALinkStaysALinkAndItsTargetIsSaved)
{
    test::TestHome home;
    const QString target = home.root() + S("/target.ini"), link = home.root() + S("/link.ini");
    writeFile(target, "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    TIniFile ini(link);
    // A rename onto the path of the link would replace the link with a file. The save has to find
    // the target first and replace the file there.
    ini.WriteString(S("S"), S("k"), S("2"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("[S]\r\nk=2\r\n"));
    EXPECT_EQ(ownerOf(target).mode, 0640u);
}

// A writer that read the file before another one saved it keeps the other's
// keys: the save reads the file again under the lock and applies its own
// change to that text.
TEST(IniFile, ASaveKeepsWhatAnotherWriterSavedSinceTheFileWasRead)
{
    test::TestHome home;
    const QString path = home.root() + S("/race.ini");
    writeFile(path, "[S]\r\nstart=1\r\n");
    // The handler below captures nothing, so the path and the call count are static. Both are set
    // anew for this run.
    static QString s_path;
    static int s_calls = 0;
    s_path = path;
    s_calls = 0;
    // The other writer saves just before this object's save.
    const TKLFaultHandler previous = KLSetFaultHandler([](const char *point) {
        // The nested save passes the same point and calls this handler again. The count lets just
        // the first call write, which ends the recursion after one level.
        if (std::string_view(point) == "IniFile.BeforeSave" && s_calls++ == 0)
            TIniFile(s_path).WriteString(S("S"), S("other"), S("2"));
    });
    TIniFile ini(path);
    ini.WriteString(S("S"), S("mine"), S("3"));
    KLSetFaultHandler(previous);
    // other stands before mine because the key was added to the text read again under the lock.
    // Saving the text read earlier would have dropped other.
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nstart=1\r\nother=2\r\nmine=3\r\n"));
}

namespace {

// Keeps its changes in memory until UpdateFile, like a writer that saves a
// whole new section at once.
class BatchIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;

protected:
    // The base class saves from this hook when a value changes. With an empty body the changes
    // wait until UpdateFile is called.
    void changed() override {}
};

} // namespace

TEST(IniFile, ABatchKeepsItsChangesAndTheKeysAnotherWriterSaved)
{
    test::TestHome home;
    const QString path = home.root() + S("/batch.ini");
    writeFile(path, "[S]\r\nstart=1\r\n");
    BatchIniFile batch(path);
    batch.WriteString(S("New"), S("a"), S("1"));
    // This temporary object is a plain TIniFile, so its key is in the file before the batch reads
    // again.
    TIniFile(path).WriteString(S("S"), S("other"), S("2"));
    // The batch sees the other writer's key and still has its own.
    EXPECT_EQ(batch.ReadString(S("S"), S("other"), QString()), S("2"));
    EXPECT_EQ(batch.ReadString(S("New"), S("a"), QString()), S("1"));
    batch.WriteString(S("New"), S("b"), S("2"));
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nstart=1\r\nother=2\r\n"));   // nothing of the batch yet
    batch.UpdateFile();
    // The waiting changes are applied to the file's current text: other=2 stays, and the new
    // section follows at the end.
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nstart=1\r\nother=2\r\n[New]\r\na=1\r\nb=2\r\n"));
}

TEST(IniFile, TwoProcessesWritingOneFileKeepEveryKey)
{
    test::TestHome home;
    const QString path = home.root() + S("/two.ini");
    constexpr int kKeys = 300;
    // The pipe is a starting gate. A read on it returns when no write end is open any more, so
    // each child closes its own copy before waiting and the parent closes the last one after both
    // forks.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);   // both start when the pipe closes
            int code = 0;
            // Nothing may escape from the child into its copy of the test program. An exception
            // becomes exit code 1, which the parent checks.
            try {
                TIniFile ini(path);
                for (int k = 0; k < kKeys; ++k)
                    ini.WriteInteger(S("Writer%1").arg(p), S("Key%1").arg(k), k);
            } catch (...) {
                code = 1;
            }
            ::_exit(code);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    // Both children must have ended before the file is read, otherwise keys still to be written
    // would count as lost.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const TIniFile ini(path);
    int found = 0;
    // A missing key reads as -1, which equals no k, so found reaches 600 when each of the 300 keys
    // of both writers is there with its own value.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < kKeys; ++k)
            found += ini.ReadInteger(S("Writer%1").arg(p), S("Key%1").arg(k), -1) == k;
    EXPECT_EQ(found, 2 * kKeys);
    // The last save has to clear away the lock file as well.
    EXPECT_FALSE(QFile::exists(IniFileLockPath(path)));
}

TEST(IniFile, ASaveThatCannotTakeTheLockRaisesAndChangesNothing)
{
    test::TestHome home;
    const QString path = home.root() + S("/locked.ini");
    writeFile(path, "[S]\r\nk=1\r\n");
    // Another writer is in the middle of its save.
    const int holder = ::open(QFile::encodeName(IniFileLockPath(path)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    // flock ties the lock to this open file, not to the process. The save opens the lock file on
    // its own and meets the lock as if another program held it.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // The timeout outlives the TIniFile object, so the old value is kept and put back at the end
    // for the tests that follow.
    const int previousTimeout = IniFileLockTimeout();
    SetIniFileLockTimeout(200);
    TIniFile ini(path);
    try {
        ini.WriteString(S("S"), S("k"), S("2"));
        ADD_FAILURE() << "saved without the lock";
    } catch (const EIniFileException &e) {
        EXPECT_TRUE(e.message().contains(IniFileLockPath(path))) << e.message().toStdString();
    }
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=1\r\n"));
    // As with other failed saves, the change is dropped and the value of the file is read.
    EXPECT_EQ(ini.ReadString(S("S"), S("k"), QString()), S("1"));
    // The other writer is done: the next save goes through.
    ::close(holder);
    // Closing the descriptor released the lock. The holder did not delete the lock file, so the
    // next save depends on the lock and not on whether that file is there.
    ini.WriteString(S("S"), S("k"), S("3"));
    SetIniFileLockTimeout(previousTimeout);
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nk=3\r\n"));
}

TEST(IniFile, FileNamesResolveWithoutRegardToCase)
{
    test::TestHome home;
    const QString dir = home.root();
    writeFile(dir + S("/Mixed.INI"), "x");
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/mixed.ini")), dir + S("/Mixed.INI"));
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/MIXED.ini")), dir + S("/Mixed.INI"));
    // From here on two names differ in case alone, which needs a file system that tells them
    // apart.
    writeFile(dir + S("/mixed.ini"), "y");
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/MIXED.INI")), dir + S("/mixed.ini"));   // the lower-case one first
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/Mixed.INI")), dir + S("/Mixed.INI"));   // an exact match wins
    // Without a match the path comes back as it was given, so a file created there gets the
    // requested spelling. The same holds when the folder is missing.
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/Other.ini")), dir + S("/Other.ini"));
    EXPECT_EQ(ResolveFileNameNoCase(dir + S("/nofolder/A.ini")), dir + S("/nofolder/A.ini"));
    EXPECT_EQ(ResolveFileNameNoCase(QString()), QString());
}

// ---------------------------------------------------------------- variant

TEST(Variant, KindsAndConversions)
{
    struct Case {
        TVariant v;
        int code;
        QString text;
    };
    const Case cases[] = {
        {TVariant(), 0, QString()},
        {TVariant::fromSmallInt(-2), 2, S("-2")},
        {TVariant(12), 3, S("12")},
        {TVariant::fromSingle(0.1f), 4, S("0,1")},
        {TVariant(1.5), 5, S("1,5")},
        {TVariant::fromCurrency(2.5), 6, S("2,5")},
        {TVariant(TDateTime(EncodeDate(2026, 3, 5))), 7, S("05.03.2026")},
        {TVariant::fromOleStr(S("com")), 8, S("com")},
        {TVariant(true), 11, S("True")},
        {TVariant::fromShortInt(-8), 16, S("-8")},
        {TVariant::fromByte(255), 17, S("255")},
        {TVariant::fromWord(65535), 18, S("65535")},
        {TVariant::fromLongWord(4000000000u), 19, S("4000000000")},
        {TVariant(qint64(1) << 40), 20, S("1099511627776")},
        {TVariant::fromAnsiString(S("ansi")), 256, S("ansi")},
        {TVariant("text"), 258, S("text")},
    };
    // kindCode tells apart kinds whose text may look the same, such as 8, 256 and 258 for strings.
    // Numbers print with a decimal comma, and the Single 0.1f prints as 0,1 without the digits
    // that widening it to Double would show.
    for (const Case &c : cases) {
        EXPECT_EQ(c.v.kindCode(), c.code) << qPrintable(c.text);
        EXPECT_EQ(c.v.toString(), c.text) << c.code;
    }
    // 4000000000 does not fit a signed 32-bit integer. Less 4294967296 it gives -294967296,
    // without an exception.
    EXPECT_EQ(TVariant::fromLongWord(4000000000u).toInt(), -294967296);   // low 32 bits
    EXPECT_EQ(TVariant(2.5).toInt(), 2);                                   // half to even
    EXPECT_EQ(TVariant(3.5).toInt(), 4);
    // True converts to -1 and not to 1, so a comparison with 1 would fail.
    EXPECT_EQ(TVariant(true).toInt(), -1);
    EXPECT_EQ(TVariant(S("12")).toInt(), 12);
    EXPECT_EQ(TVariant(S("1,5")).toDouble(), 1.5);
    EXPECT_TRUE(TVariant(S("TRUE")).toBool());
    EXPECT_FALSE(TVariant(S("0")).toBool());
    // toCurrency counts in ten-thousandths: 1.23456 becomes 12345.6 and is rounded to 12346, and 3
    // becomes 30000.
    EXPECT_EQ(TVariant::fromCurrency(1.23456).toCurrency(), 12346);
    EXPECT_EQ(TVariant(3).toCurrency(), 30000);
    EXPECT_DOUBLE_EQ(TVariant(S("05.03.2026")).toDateTime(), EncodeDate(2026, 3, 5));
    // Text that cannot be read as the wanted type raises EConvertError. A number without a
    // matching integer, too large or NaN, raises ERangeError instead.
    EXPECT_THROW(TVariant(S("abc")).toInt(), EConvertError);
    EXPECT_THROW(TVariant(S("abc")).toDouble(), EConvertError);
    EXPECT_THROW(TVariant(S("abc")).toBool(), EConvertError);
    EXPECT_THROW(TVariant(S("abc")).toDateTime(), EConvertError);
    EXPECT_THROW(TVariant(1e300).toInt(), ERangeError);
    EXPECT_THROW(TVariant(std::nan("")).toInt64(), ERangeError);
    EXPECT_EQ(TVariant(1), TVariant::fromInteger(1));
    // Equality compares the kind as well as the value: both hold 1, but their kind codes are 3 and
    // 2.
    EXPECT_FALSE(TVariant(1) == TVariant::fromSmallInt(1));
}
