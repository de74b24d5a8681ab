// The e-mail preview of a task: an Outlook message written here as a compound
// file with libgsf's writer (Unicode and 8-bit string properties, the submit
// time, an HTML-only message), RFC 822 messages with encoded headers,
// quoted-printable and base64 bodies and multipart alternatives, and what
// is not a message at all.

#include "kl_qstringprint.h"
#include "kl_sysutils.h"
#include "taskmsgpreview.h"

#include <QTemporaryDir>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kl::test::taskmsgpreview {
namespace {

// Gives the UTF-16 bytes of the text plus a two-byte terminator. QString::size() counts 16-bit
// units, so doubling it gives the byte length: "OLE" becomes 6 bytes and 2 zero bytes.
QByteArray utf16(const QString &text)
{
    // The explicit length matters, since every second byte of plain Latin text is zero and a
    // length found by searching for the end would stop after the first letter. The units are
    // copied in the byte order of the machine.
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    bytes.append('\0').append('\0');
    return bytes;
}

// 100-ns ticks since 1601 of the UTC time, as the properties stream keeps it.
QByteArray propertiesWithSubmitTime(const QDateTime &utc)
{
    // The one entry starts at offset 32, behind a zeroed header, so the whole stream is 48 bytes
    // long.
    QByteArray props(32, '\0');
    QByteArray entry(16, '\0');
    // The loop writes the lowest byte first, so the tag is stored as 40 00 39 00.
    const quint32 tag = 0x00390040;
    for (int i = 0; i < 4; ++i)
        entry[i] = char((tag >> (8 * i)) & 0xFF);
    // 11644473600 is the number of seconds from 1601 to 1970. Milliseconds times 10000 are ticks,
    // so the start of 1970 gives 116444736000000000.
    const quint64 ticks = quint64(utc.toMSecsSinceEpoch() + qint64(11644473600) * 1000) * 10000;
    // The value takes the second half of the entry, lowest byte first; bytes 4 to 7 stay zero.
    for (int i = 0; i < 8; ++i)
        entry[8 + i] = char((ticks >> (8 * i)) & 0xFF);
    return props + entry;
}

// A compound file with one stream per entry, as Outlook stores a message.
QByteArray compoundFile(const std::vector<std::pair<QByteArray, QByteArray>> &streams)
{
    gsf_init();
    GsfOutput *memory = gsf_output_memory_new();
    // The compound file writes into the memory output. The reference held here keeps that buffer
    // alive after the compound file is released below.
    GsfOutfile *ole = gsf_outfile_msole_new(memory);
    for (const auto &[name, data] : streams) {
        // FALSE asks for a stream and not for a directory. Each child is closed and released
        // before the next one is opened.
        GsfOutput *child = gsf_outfile_new_child(ole, name.constData(), FALSE);
        gsf_output_write(child, size_t(data.size()), reinterpret_cast<const guint8 *>(data.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    // Closing writes the directory and allocation tables, so the bytes may be read only after it.
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    // The constructor copies the buffer, which goes away with the release of the memory output.
    const QByteArray bytes(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
                           qsizetype(gsf_output_size(memory)));
    g_object_unref(memory);
    return bytes;
}

// The names ending in 001F hold UTF-16 text. The display name and the address come from two
// separate streams and are joined to "name <address>".
TEST(TaskMsgPreview, AnOutlookMessageGivesItsHeadersSubmitTimeAndPlainBody)
{
    const QByteArray msg = compoundFile({
        {"__substg1.0_0037001F", utf16(QStringLiteral("Angebot für Müller"))},
        {"__substg1.0_0C1A001F", utf16(QStringLiteral("Jörg Schäfer"))},
        {"__substg1.0_0C1F001F", utf16(QStringLiteral("js@example.org"))},
        {"__substg1.0_0E04001F", utf16(QStringLiteral("Anna Berg"))},
        {"__substg1.0_1000001F", utf16(QStringLiteral("Hallo Anna,\r\nbitte prüfen.\r\n"))},
        {"__properties_version1.0", propertiesWithSubmitTime(QDateTime(QDate(2026, 3, 9), QTime(8, 30), Qt::UTC))},
    });
    const TKLEmailPreview p = KLReadMsgPreview(msg);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.subject, QStringLiteral("Angebot für Müller"));
    EXPECT_EQ(p.from, QStringLiteral("Jörg Schäfer <js@example.org>"));
    EXPECT_EQ(p.to, QStringLiteral("Anna Berg"));
    EXPECT_TRUE(p.cc.isEmpty());
    // 9 March lies before the change to summer time, so 08:30 UTC is shown one hour later and not
    // two.
    EXPECT_EQ(DateTimeToStr(p.sent), QStringLiteral("09.03.2026 09:30:00"));   // Berlin, winter time
    // The body keeps single line feeds and loses its last line break; the preview text below turns
    // the line feeds back into CR LF.
    EXPECT_EQ(p.body, QStringLiteral("Hallo Anna,\nbitte prüfen."));
    EXPECT_FALSE(p.bodyMissing);
    // With no copy recipients the text has no line for them, and an empty line parts the headers
    // from the body.
    EXPECT_EQ(KLEmailPreviewText(p),
              QStringLiteral("Von: Jörg Schäfer <js@example.org>\r\nAn: Anna Berg\r\nDatum: 09.03.2026 09:30:00\r\n"
                             "Betreff: Angebot für Müller\r\n\r\nHallo Anna,\r\nbitte prüfen."));
}

TEST(TaskMsgPreview, EightBitStringsAreReadAndAnHtmlOnlyMessageSaysSo)
{
    // The literal is split because "\xDFe" would be read as one hex escape that takes in the
    // letter e. The length 6 counts G, r, two 8-bit letters, e and the terminating zero.
    const QByteArray msg = compoundFile({
        {"__substg1.0_0037001E", QByteArray("Gr\xFC\xDF" "e\0", 6)},
        {"__substg1.0_10130102", QByteArray("<html><body>Hallo</body></html>")},
    });
    const TKLEmailPreview p = KLReadMsgPreview(msg);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.subject, QStringLiteral("Grüße"));
    // The HTML stream is not turned into text: the message stays valid, the body stays empty, and
    // bodyMissing makes the preview text carry its notice.
    EXPECT_TRUE(p.body.isEmpty());
    EXPECT_TRUE(p.bodyMissing);
    EXPECT_TRUE(KLEmailPreviewText(p).contains(QStringLiteral("HTML- und RTF-Inhalte werden")));
}

// The first input would pass as an RFC 822 message, so the refusal shows that this reader goes by
// the compound format alone. Empty input gives an invalid preview as well.
TEST(TaskMsgPreview, BytesThatAreNoCompoundFileAreNoMessage)
{
    EXPECT_FALSE(KLReadMsgPreview(QByteArray("Subject: kein OLE\r\n\r\nText")).valid);
    EXPECT_FALSE(KLReadMsgPreview(QByteArray()).valid);
}

TEST(TaskMsgPreview, AnEmlMessageDecodesEncodedWordsAndQuotedPrintable)
{
    // The subject has two encoded words in different charsets. The blank between them is dropped
    // in decoding, so the one in "Grüße aus" comes from the underscore. The folded recipient line
    // becomes one line with a single blank, and "wei=" at a line end joins with "tergeht".
    const QByteArray eml = "From: =?utf-8?Q?J=C3=B6rg_Sch=C3=A4fer?= <js@example.org>\r\n"
                           "To: Anna Berg <anna@example.org>,\r\n\tBert <bert@example.org>\r\n"
                           "Subject: =?iso-8859-1?B?R3L832U=?= =?utf-8?Q?_aus_K=C3=B6ln?=\r\n"
                           "Date: Mon, 09 Mar 2026 08:30:00 +0000\r\n"
                           "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                           "Content-Transfer-Encoding: quoted-printable\r\n"
                           "\r\n"
                           "Sch=C3=B6ne Gr=C3=BC=C3=9Fe, ein langer Satz, der wei=\r\n"
                           "tergeht.\r\n";
    const TKLEmailPreview p = KLReadEmlPreview(eml);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.from, QStringLiteral("Jörg Schäfer <js@example.org>"));
    EXPECT_EQ(p.to, QStringLiteral("Anna Berg <anna@example.org>, Bert <bert@example.org>"));
    EXPECT_EQ(p.subject, QStringLiteral("Grüße aus Köln"));
    EXPECT_EQ(DateTimeToStr(p.sent), QStringLiteral("09.03.2026 09:30:00"));
    EXPECT_EQ(p.body, QStringLiteral("Schöne Grüße, ein langer Satz, der weitergeht."));
}

TEST(TaskMsgPreview, AMultipartMessageShowsItsPlainPartAndAnHtmlOnlyOneNone)
{
    // The HTML part comes first on purpose: a reader that took the first part would fail here. The
    // plain part is base64, so its transfer encoding has to be read from the part's own headers.
    const QByteArray alternative = "Subject: Bericht\r\n"
                                   "Content-Type: multipart/alternative; boundary=\"b1\"\r\n"
                                   "\r\n"
                                   "--b1\r\n"
                                   "Content-Type: text/html; charset=utf-8\r\n\r\n"
                                   "<p>HTML</p>\r\n"
                                   "--b1\r\n"
                                   "Content-Type: text/plain; charset=utf-8\r\n"
                                   "Content-Transfer-Encoding: base64\r\n\r\n"
                                   "RGVyIEJlcmljaHQgaXN0IGZlcnRpZy4=\r\n"
                                   "--b1--\r\n";
    const TKLEmailPreview p = KLReadEmlPreview(alternative);
    EXPECT_EQ(p.body, QStringLiteral("Der Bericht ist fertig."));
    EXPECT_FALSE(p.bodyMissing);

    // A message of a single HTML part is still valid; only its body is reported as missing.
    const QByteArray htmlOnly = "Subject: Nur HTML\r\nContent-Type: text/html\r\n\r\n<p>x</p>\r\n";
    const TKLEmailPreview h = KLReadEmlPreview(htmlOnly);
    EXPECT_TRUE(h.valid);
    EXPECT_TRUE(h.body.isEmpty());
    EXPECT_TRUE(h.bodyMissing);
}

// The subjects "OLE" and "RFC" tell which reader was used, and "Mail.MSG" and "a.Eml" show that
// case does not matter.
TEST(TaskMsgPreview, MsgPreviewReadsTheFileByItsExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString msgPath = dir.filePath(QStringLiteral("Mail.MSG"));
    const QString emlPath = dir.filePath(QStringLiteral("mail.eml"));
    const QString txtPath = dir.filePath(QStringLiteral("mail.txt"));
    // A failed ASSERT leaves only this lambda and not the test. The file is closed when f goes out
    // of scope, so the bytes are on disk before the preview reads them.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(msgPath, compoundFile({{"__substg1.0_0037001F", utf16(QStringLiteral("OLE"))}}));
    write(emlPath, "Subject: RFC\r\n\r\nText\r\n");
    // The same bytes as in the .eml file, so only the extension can make the difference.
    write(txtPath, "Subject: RFC\r\n\r\nText\r\n");
    EXPECT_EQ(MsgPreview(msgPath).subject, QStringLiteral("OLE"));
    EXPECT_EQ(MsgPreview(emlPath).subject, QStringLiteral("RFC"));
    EXPECT_FALSE(MsgPreview(txtPath).valid);
    EXPECT_FALSE(MsgPreview(dir.filePath(QStringLiteral("missing.msg"))).valid);
    EXPECT_TRUE(KLIsEmailPreviewFile(QStringLiteral("a.Eml")));
    // Only the last extension counts.
    EXPECT_FALSE(KLIsEmailPreviewFile(QStringLiteral("a.msg.pdf")));
}

} // namespace
} // namespace kl::test::taskmsgpreview
