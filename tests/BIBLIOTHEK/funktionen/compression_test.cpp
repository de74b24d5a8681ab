// zlib compression of files, streams and texts; the Windows-1252 table.

#include "compression.h"

#include "fileutil.h"
#include "guidtext.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <zlib.h>

using namespace kl;

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal asserts only compile in functions
// returning void. If the open fails, the failure is recorded and an empty array comes back.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The ASSERT macros leave only this helper, not the calling test, which runs on after a failed
// write. Truncate matters because tests write the same name more than once.
void writeAll(const QString &name, const QByteArray &data)
{
    // The destructor closes the file and flushes its buffer, so a caller can read the file as soon
    // as this returns.
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

// Bytes that do not repeat quickly, so deflate has real work.
QByteArray patternBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (qsizetype i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the start value is fixed, so a
        // given size yields the same bytes on every run.
        x = x * 1103515245u + 12345u;
        // Every seventh byte is the top byte of the generator; the others run through 'a' to 'w'
        // by index. The mix can be compressed, but not down to almost nothing.
        data[i] = static_cast<char>((i % 7 == 0) ? (x >> 24) : ('a' + (i % 23)));
    }
    return data;
}

// Compresses in one call to bare deflate data. The negative window size tells zlib to write
// neither header nor trailer.
QByteArray rawDeflate(const QByteArray &data)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // reach Z_STREAM_END. The unused tail is cut off by the resize below.
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(data.size()))), '\0');
    // zlib declares next_in without const by default, hence the cast; deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// gtest builds a new fixture object for each TEST_F, so home is constructed anew for each test
// that works with files. Tests on plain texts and bytes use TEST and do without it.
class CompressionTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return home.root() + QLatin1Char('/') + name; }
    kl::test::TestHome home;
};

} // namespace

TEST(Cp1252Text, EveryByteRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = Cp1252ToString(all);
    // One UTF-16 unit per byte, with the NUL at index 0 counted as well.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(StringToCp1252(text), all);
}

TEST(Cp1252Text, TableMapping)
{
    // The range 0x80 to 0x9F is where Windows-1252 differs from Latin-1. Its five unassigned bytes
    // (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control character of the same number, which is
    // what keeps the mapping reversible for all 256 bytes. From 0xA0 on, byte and code point are
    // equal.
    struct Case {
        unsigned char byte;
        char16_t unit;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4},
        {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const Case &c : cases) {
        const QString text = Cp1252ToString(QByteArray(1, static_cast<char>(c.byte)));
        // Fatal, because the next line indexes the first character.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.unit) << "byte " << int(c.byte);
        EXPECT_EQ(StringToCp1252(QString(QChar(c.unit))), QByteArray(1, static_cast<char>(c.byte)))
            << "unit " << int(c.unit);
    }
}

TEST(Cp1252Text, CharactersOutsideTheTableBecomeQuestionMarks)
{
    // The 'e' of the first expected value is written \x65 because a plain e after \xDF would be
    // read as a further hex digit of that escape. The emoji is a surrogate pair, two UTF-16 units,
    // and so gives two question marks.
    struct Case {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("Grüße €"), QByteArray("Gr\xFC\xDF\x65 \x80")},
        {QString(QChar(0x03A9)), QByteArray("?")},                     // Greek Omega
        {QStringLiteral("a\U0001F600b"), QByteArray("a??b")},           // emoji: one '?' per unit
        {QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x")},  // lone surrogate
        {QString(), QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringToCp1252(c.text), c.expected) << c.text.toStdString();
}

TEST(TextEncoding, RoundTripsAndByteForms)
{
    // Both ä and € exist in Windows-1252, so teANSI can take part in the round trip below. teASCII
    // is left out there, since it turns ä into '?'.
    const QString text = QStringLiteral("Ab ä€");
    // The length is passed explicitly because the literal contains NUL bytes, at which the
    // one-argument constructor would stop. No byte order mark is written.
    EXPECT_EQ(EncodeText(QStringLiteral("Ab"), TZTextEncoding::teUnicode), QByteArray("A\0b\0", 4));
    EXPECT_EQ(EncodeText(QStringLiteral("Ab"), TZTextEncoding::teBigEndianUnicode), QByteArray("\0A\0b", 4));
    EXPECT_EQ(EncodeText(QStringLiteral("aä"), TZTextEncoding::teASCII), QByteArray("a?"));
    EXPECT_EQ(EncodeText(QStringLiteral("ä"), TZTextEncoding::teUTF8), QByteArray("\xC3\xA4"));
    for (TZTextEncoding e : {TZTextEncoding::teANSI, TZTextEncoding::teUnicode, TZTextEncoding::teBigEndianUnicode,
                            TZTextEncoding::teUTF8}) {
        EXPECT_EQ(DecodeText(EncodeText(text, e), e), text) << int(e);
    }
    // An odd last byte of UTF-16 is no character.
    EXPECT_EQ(DecodeText(QByteArray("A\0B", 3), TZTextEncoding::teUnicode), QStringLiteral("A"));
}

TEST_F(CompressionTest, FileMadeByGzipToolInflates)
{
    const QByteArray content = patternBytes(200000);
    const QString plain = path(QStringLiteral("daten.txt"));
    writeAll(plain, content);
    QProcess gzip;
    // -k keeps the plain file; the packed one gets the same name with .gz appended.
    gzip.start(QStringLiteral("/bin/gzip"), {QStringLiteral("-k"), QStringLiteral("-9"), plain});
    // waitForFinished also returns false if the program could not be started, so this has to come
    // before the exit code is looked at.
    ASSERT_TRUE(gzip.waitForFinished(30000));
    ASSERT_EQ(gzip.exitCode(), 0);
    const QString gz = plain + QStringLiteral(".gz");
    ASSERT_TRUE(QFile::exists(gz));

    const QString out = path(QStringLiteral("entpackt.txt"));
    // The gzip format has a different header and trailer from the zlib streams ZCompressFile
    // writes, yet the same function has to read both.
    ZDecompressFile(gz, out);
    EXPECT_EQ(readAll(out), content);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ZDecompressFileToStream(gz, buffer);
    // The target is left at its start, so a caller can read the content without seeking.
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_EQ(buffer.data(), content);
}

TEST_F(CompressionTest, RawDeflateWithoutHeaderFails)
{
    const QString raw = path(QStringLiteral("raw.bin"));
    // The data is intact deflate output and lacks only the wrapper, so the error comes from the
    // missing header and not from damaged content.
    writeAll(raw, rawDeflate(QByteArray("Hallo Welt, Hallo Welt")));
    EXPECT_THROW(ZDecompressFile(raw, path(QStringLiteral("out.bin"))), EZDecompressionError);
}

TEST_F(CompressionTest, FileRoundTripAtBlockBoundaries)
{
    // 655,360 is the inflate block; 1 MiB the compress block.
    for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(655360), qsizetype(655361), qsizetype(1048576),
                           qsizetype(2500000)}) {
        // Size 0 must come back as an empty file, not as an error. 655,361 leaves a single byte
        // for a second inflate block, and 2,500,000 needs three compress blocks and four inflate
        // blocks.
        const QByteArray content = patternBytes(size);
        const QString src = path(QStringLiteral("src.bin"));
        const QString packed = path(QStringLiteral("src.z"));
        const QString out = path(QStringLiteral("out.bin"));
        writeAll(src, content);
        ZCompressFile(src, packed, TZCompressionLevel::zcFastest);
        ZDecompressFile(packed, out);
        EXPECT_EQ(readAll(out), content) << "size " << size;
    }
}

TEST_F(CompressionTest, LevelsWriteZlibHeaders)
{
    const QString src = path(QStringLiteral("src.txt"));
    writeAll(src, patternBytes(5000));
    // The second header byte holds the level class in its top two bits and is chosen so that both
    // bytes, read as one big-endian number, divide by 31: 0x789C is 30876, or 31 * 996. Levels 0
    // and 1 share class 0, which is why zcNone and zcFastest both give 0x01.
    struct Case {
        TZCompressionLevel level;
        unsigned char flags;
    } cases[] = {
        {TZCompressionLevel::zcNone, 0x01},    {TZCompressionLevel::zcFastest, 0x01},
        {TZCompressionLevel::zcDefault, 0x9C}, {TZCompressionLevel::zcMax, 0xDA},
        {TZCompressionLevel::zcLevel1, 0x01},  {TZCompressionLevel::zcLevel6, 0x9C},
        {TZCompressionLevel::zcLevel9, 0xDA},
    };
    for (const Case &c : cases) {
        const QString packed = path(QStringLiteral("level.z"));
        ZCompressFile(src, packed, c.level);
        const QByteArray bytes = readAll(packed);
        ASSERT_GE(bytes.size(), 2);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78) << int(c.level);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), c.flags) << int(c.level);
    }
    // A level outside the enum is refused before the target is created, as the check for the file
    // below shows.
    EXPECT_THROW(ZCompressFile(src, path(QStringLiteral("x.z")), static_cast<TZCompressionLevel>(13)),
                 EInvalidArgument);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.z"))));
}

TEST_F(CompressionTest, StreamsAreRewound)
{
    // More than one inflate block of 655,360 bytes, so the stream functions have to loop.
    const QByteArray content = patternBytes(700000);
    const QString src = path(QStringLiteral("doc.pdf"));
    writeAll(src, content);

    QBuffer blob;
    blob.open(QIODevice::ReadWrite);
    ZCompressFileToStream(src, blob, TZCompressionLevel::zcFastest);
    EXPECT_EQ(blob.pos(), 0);
    EXPECT_EQ(static_cast<unsigned char>(blob.data()[0]), 0x78);

    blob.seek(blob.size());   // the source position is reset by the inflaters
    const QString out = path(QStringLiteral("doc-out.pdf"));
    ZDecompressStreamToFile(blob, out);
    EXPECT_EQ(readAll(out), content);

    // A position in the middle of the packed data; inflating from there instead of from 0 would
    // find no header.
    blob.seek(17);
    QBuffer target;
    target.open(QIODevice::ReadWrite);
    ZDecompressStream(blob, target);
    EXPECT_EQ(target.pos(), 0);
    EXPECT_EQ(target.data(), content);
}

TEST_F(CompressionTest, FileErrorsRaiseAndRestoreTheWaitCursor)
{
    // Compared with the value at the end instead of with 0, so the test does not depend on the
    // level it starts from. Each call that throws must give back what it raised.
    const int level = WaitCursorLevel();
    const QString missing = path(QStringLiteral("fehlt.bin"));
    EXPECT_THROW(ZCompressFile(missing, path(QStringLiteral("a.z")), TZCompressionLevel::zcDefault), EFOpenError);
    EXPECT_THROW(ZDecompressFile(missing, path(QStringLiteral("a.bin"))), EFOpenError);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_THROW(ZDecompressFileToStream(missing, buffer), EFOpenError);

    // The source has to exist here, so that the failure comes from the target and shows as
    // EFCreateError, not EFOpenError.
    const QString src = path(QStringLiteral("da.txt"));
    writeAll(src, "x");
    // A folder below a plain file can never be created.
    EXPECT_THROW(ZCompressFile(src, src + QStringLiteral("/sub/a.z"), TZCompressionLevel::zcDefault), EFCreateError);
    EXPECT_EQ(WaitCursorLevel(), level);
}

TEST_F(CompressionTest, TruncatedDataRaisesAndKeepsWhatWasWritten)
{
    const QByteArray content = patternBytes(2000000);
    const QString src = path(QStringLiteral("big.bin"));
    const QString packed = path(QStringLiteral("big.z"));
    writeAll(src, content);
    ZCompressFile(src, packed, TZCompressionLevel::zcDefault);
    QByteArray bytes = readAll(packed);
    // With a third cut off, the stream starts correctly and breaks in the middle. The error
    // therefore comes after the output file has been created.
    bytes.chop(bytes.size() / 3);
    writeAll(packed, bytes);
    const QString out = path(QStringLiteral("big.out"));
    EXPECT_THROW(ZDecompressFile(packed, out), EZDecompressionError);
    // The partial output is not deleted on failure, so callers must not take an existing file as a
    // sign of success.
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_LT(QFileInfo(out).size(), content.size());
    // An empty file is no compressed data either.
    writeAll(packed, QByteArray());
    EXPECT_THROW(ZDecompressFile(packed, out), EZDecompressionError);
}

TEST(CompressString, Utf16ReadAsAnsiHasNulThenUtf16GivesTheText)
{
    const QString settings = QStringLiteral("[Allgemein]\r\nName=Müller\r\nBetrag=12,50 €\r\n");
    // '[' is stored as the bytes 5B 00. Read as ANSI that gives '[' and then NUL, and this NUL in
    // second place tells the caller to decode again as teUnicode.
    const QString packed = ZCompressString(settings, TZTextEncoding::teUnicode);
    const QString asAnsi = ZDecompressString(packed, TZTextEncoding::teANSI);
    ASSERT_GE(asAnsi.size(), 2);
    EXPECT_EQ(asAnsi[1], QChar(u'\0'));
    EXPECT_FALSE(LooksLikeNarrowText(asAnsi));
    EXPECT_EQ(ZDecompressString(packed, TZTextEncoding::teUnicode), settings);
}

TEST(CompressString, SettingsTextRoundTripsThroughTheCp1252Form)
{
    // The quotes, the dash and the euro sign all have a Windows-1252 byte, so teANSI loses
    // nothing.
    const QString settings = QStringLiteral("[Formulare]\r\nTitel=Größe „Ä“ – 5 €\r\nLeer=\r\n");
    for (TZTextEncoding e : {TZTextEncoding::teANSI, TZTextEncoding::teUnicode}) {
        const QString packed = ZCompressString(settings, e);
        // The stored form is a text: one Windows-1252 character per compressed byte.
        const QByteArray bytes = StringToCp1252(packed);
        EXPECT_EQ(bytes.size(), packed.size());
        EXPECT_EQ(Cp1252ToString(bytes), packed);
        // Stored in a UTF-8 text column and read back.
        const QString stored = QString::fromUtf8(packed.toUtf8());
        EXPECT_EQ(ZDecompressString(stored, e), settings) << int(e);
        // The byte form skips the character mapping and returns the encoded bytes, not the decoded
        // text.
        EXPECT_EQ(ZDecompressBytes(bytes), EncodeText(settings, e));
    }
    EXPECT_TRUE(LooksLikeNarrowText(ZDecompressString(ZCompressString(settings, TZTextEncoding::teANSI),
                                                      TZTextEncoding::teANSI)));
}

TEST(CompressString, NeverCompressedTextRaises)
{
    // The empty string raises too: it is not the packed form of an empty text, which has a header
    // and trailer of its own.
    for (const QString &text : {QStringLiteral("[Allgemein]\r\nName=x"), QString(), QStringLiteral("x")})
        EXPECT_THROW(ZDecompressString(text, TZTextEncoding::teANSI), EZDecompressionError) << text.toStdString();
}

TEST(CompressString, EmptyTextGivesShortHeaderAndTrailer)
{
    const QString packed = ZCompressString(QString(), TZTextEncoding::teUnicode);
    EXPECT_FALSE(packed.isEmpty());
    EXPECT_LE(packed.size(), 16);
    // With no bytes to decode, the choice of encoding makes no difference.
    EXPECT_EQ(ZDecompressString(packed, TZTextEncoding::teUnicode), QString());
    EXPECT_EQ(ZDecompressString(packed, TZTextEncoding::teANSI), QString());
}

TEST(CompressString, LooksLikeNarrowText)
{
    // Only a NUL in second place makes a text not narrow. A NUL in first place does not count, and
    // texts shorter than two characters pass as narrow.
    struct Case {
        QString text;
        bool narrow;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("A"), true},
        {QStringLiteral("AB"), true},
        {QString(QLatin1Char('A')) + QChar(u'\0') + QLatin1Char('B'), false},
        {QString(QChar(u'\0')) + QLatin1Char('B'), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LooksLikeNarrowText(c.text), c.narrow) << c.text.size();
}

TEST(CompressString, OddInputsNeverCrash)
{
    QString all;
    for (int i = 0; i < 256; ++i)
        all += QChar(static_cast<char16_t>(i));
    all += QChar(0xD800);
    all += QChar(0xDFFF);
    const QString inputs[] = {QString(), QString(100000, QChar(u'x')), all, QStringLiteral("\U0001F600\U0001F601"),
                              QString(3000, QChar(0xDC00))};
    for (const QString &input : inputs) {
        for (TZTextEncoding e : {TZTextEncoding::teANSI, TZTextEncoding::teUnicode, TZTextEncoding::teUTF8}) {
            const QString packed = ZCompressString(input, e);
            const QString back = ZDecompressString(packed, e);
            // UTF-16 carries each unit unchanged, even unpaired surrogates, so the result must be
            // identical. The other encodings may replace characters, so only emptiness is
            // compared.
            if (e == TZTextEncoding::teUnicode)
                EXPECT_EQ(back, input);
            else
                EXPECT_EQ(back.isEmpty(), input.isEmpty());
        }
        // Either outcome is accepted here, a result or this one exception type; any other
        // exception would escape and fail the test.
        try {
            ZDecompressString(input, TZTextEncoding::teANSI);
        } catch (const EZDecompressionError &) {
            // expected for text that was never compressed
        }
    }
    // A valid stream with garbage after it still yields its content; a cut one raises.
    const QByteArray packed = ZCompressBytes(QByteArray("abc"), TZCompressionLevel::zcDefault);
    EXPECT_EQ(ZDecompressBytes(packed + QByteArray("junk")), QByteArray("abc"));
    // The two bytes cut off belong to the checksum at the end. All of "abc" could still be
    // unpacked, but an incomplete trailer counts as an error.
    EXPECT_THROW(ZDecompressBytes(packed.left(packed.size() - 2)), EZDecompressionError);
}
