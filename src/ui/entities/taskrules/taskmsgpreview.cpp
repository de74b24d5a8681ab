/*
 * Reads a mail file, .msg or .eml, into a TKLEmailPreview and renders that as display text; it
 * also looks up the mail document linked to a task. MsgPreview picks the reader by file suffix:
 * .msg content is opened as a compound file whose properties are separate named streams, while
 * .eml content is split into headers and body and searched part by part for plain text. Both
 * readers fill the same fields and bring the body to bare line feeds, which KLEmailPreviewText
 * later turns into CRLF. Input that cannot be read leaves the preview at its defaults instead of
 * raising an error.
 */
#include "taskmsgpreview.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klfuncs_startup.h"
#include "modelsql.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace kl {

namespace {

// ---- the Outlook message

// Owns one GObject reference.
struct TKLGsfUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
using TKLGsfInputPtr = std::unique_ptr<GsfInput, TKLGsfUnref>;
using TKLGsfInfilePtr = std::unique_ptr<GsfInfile, TKLGsfUnref>;

void msgPreviewInitGsf()
{
    // gsf_init must have run before other libgsf calls. call_once also makes a second thread wait
    // until the first has finished, so KLReadMsgPreview can call this on each read.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Reads a whole stream into memory. Missing, empty, too large and unreadable streams all come back
// as an empty array, so a caller who must know whether a stream exists uses msgPreviewHasStream
// instead.
QByteArray msgPreviewStreamBytes(GsfInfile *infile, const char *name)
{
    TKLGsfInputPtr child(gsf_infile_child_by_name(infile, name));
    if (!child)
        return {};
    const gsf_off_t size = gsf_input_size(child.get());
    // The size is checked before it is used for the allocation. Exactly 64 MiB is still accepted.
    if (size <= 0 || size > 64 * 1024 * 1024)
        return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // With a buffer given, gsf_input_read copies into it and returns null on failure; the
    // uninitialized bytes are then dropped and never returned.
    if (!gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        return {};
    return bytes;
}

// Cuts at the first NUL, so a stored terminator and whatever follows it do not reach the preview.
// Text without a NUL is returned unchanged.
QString msgPreviewTrimNul(QString text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// A string property: the Unicode stream (type 001F, UTF-16LE) or the 8-bit
// one (type 001E, taken as Latin-1).
QString msgPreviewString(GsfInfile *infile, const char *propertyId)
{
    // The property id and type make up the stream name: "0037" gives "__substg1.0_0037001F" here
    // and "__substg1.0_0037001E" for the 8-bit form. An empty Unicode stream counts as absent and
    // leads on to the 8-bit one.
    const QByteArray unicodeName = QByteArray("__substg1.0_") + propertyId + "001F";
    const QByteArray unicode = msgPreviewStreamBytes(infile, unicodeName.constData());
    if (!unicode.isEmpty()) {
        QStringDecoder decode(QStringConverter::Utf16LE);
        return msgPreviewTrimNul(decode(unicode));
    }
    const QByteArray ansiName = QByteArray("__substg1.0_") + propertyId + "001E";
    const QByteArray ansi = msgPreviewStreamBytes(infile, ansiName.constData());
    return msgPreviewTrimNul(QString::fromLatin1(ansi));
}

bool msgPreviewHasStream(GsfInfile *infile, const char *name)
{
    TKLGsfInputPtr child(gsf_infile_child_by_name(infile, name));
    return bool(child);
}

// PR_CLIENT_SUBMIT_TIME from the fixed-size property entries of the top
// level: a 32-byte header, then 16 bytes per property (tag, flags, value).
TDateTime msgPreviewSubmitTime(GsfInfile *infile)
{
    const QByteArray props = msgPreviewStreamBytes(infile, "__properties_version1.0");
    constexpr quint32 submitTimeTag = 0x00390040;
    // The loop condition asks for a full 16 bytes, so a cut-off last entry is not read. With 64
    // bytes of data the entries at 32 and 48 are visited.
    for (qsizetype at = 32; at + 16 <= props.size(); at += 16) {
        const auto *p = reinterpret_cast<const uchar *>(props.constData() + at);
        // The tag is little-endian, put together byte by byte so that host byte order and
        // alignment do not matter: 40 00 39 00 becomes 0x00390040.
        const quint32 tag = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
        if (tag != submitTimeTag)
            continue;
        quint64 fileTime = 0;
        // The value takes bytes 8 to 15 of the entry, low byte first, so it is built from the
        // highest byte down.
        for (int i = 7; i >= 0; --i)
            fileTime = (fileTime << 8) | p[8 + i];
        // 100-ns ticks since 1601-01-01 UTC; 11644473600 s lie between 1601 and 1970.
        const qint64 msecs = qint64(fileTime / 10000) - qint64(11644473600) * 1000;
        // A tick count of 116444736000000000 is exactly the start of 1970 and gives 0
        // milliseconds. That and anything earlier, including an unset zero, is reported as no
        // date.
        if (msecs <= 0)
            return 0;
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        return TDateTime::fromQDateTime(utc.toLocalTime());
    }
    return 0;
}

QString msgPreviewSender(const QString &name, const QString &address)
{
    // An address without "@" is not shown as a mail address; the name stands alone, even if it is
    // empty. When name and address are equal, the text appears once rather than twice.
    if (address.isEmpty() || !address.contains(u'@'))
        return name;
    if (name.isEmpty() || name == address)
        return address;
    return name + QStringLiteral(" <") + address + u'>';
}

// ---- the RFC 822 message

// The text of the bytes in the charset named (UTF-8 for an unknown one).
QString emlDecodeCharset(const QByteArray &bytes, const QByteArray &charset)
{
    const QByteArray name = charset.trimmed().toLower();
    if (name == "iso-8859-1" || name == "latin1" || name == "us-ascii" || name == "windows-1252"
        || name == "iso-8859-15")
        return QString::fromLatin1(bytes);
    // encodingForName gives no value for a name it does not know, and also for the empty name of a
    // part without a charset; value_or then supplies UTF-8.
    auto encoding = QStringConverter::encodingForName(name.constData());
    QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
    return decode(bytes);
}

QByteArray emlQuotedPrintable(const QByteArray &in, bool headerForm)
{
    QByteArray out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in.at(i);
        // In encoded header words an underscore stands for a blank. A real underscore arrives as
        // "=5F" and survives, because decoded bytes are appended directly and do not pass this
        // test.
        if (headerForm && c == '_') {
            out.append(' ');
            continue;
        }
        if (c != '=') {
            out.append(c);
            continue;
        }
        // Testing for the line feed alone is enough for body text, as emlSplitPart has already
        // turned CRLF into LF.
        if (i + 1 < n && in.at(i + 1) == '\n') {
            ++i;   // a soft line break
            continue;
        }
        bool ok = false;
        // "=3D" gives 61, the equals sign, and the two digits are skipped. An "=" without two
        // characters after it, or with characters that are not hex, leaves ok false and is copied
        // as it stands.
        const int value = i + 2 < n ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            out.append(char(value));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

// Encoded words of a header ("=?utf-8?Q?...?=", "=?iso-8859-1?B?...?="),
// with the blanks between two adjacent words dropped.
QString emlDecodeHeader(const QByteArray &raw)
{
    QString out;
    qsizetype at = 0;
    bool lastWasEncoded = false;
    while (at < raw.size()) {
        const qsizetype start = raw.indexOf("=?", at);
        if (start < 0) {
            out += QString::fromUtf8(raw.mid(at));
            break;
        }
        const qsizetype q1 = raw.indexOf('?', start + 2);
        const qsizetype q2 = q1 < 0 ? -1 : raw.indexOf('?', q1 + 1);
        // The search for the end starts behind the second question mark. In "=?utf-8?Q?=41?=" that
        // mark and the following "=" would otherwise be taken for the closing "?=", giving an
        // empty word.
        const qsizetype end = q2 < 0 ? -1 : raw.indexOf("?=", q2 + 1);
        // An unfinished encoded word is not decoded; everything from the current position on is
        // taken over as UTF-8 and the loop ends.
        if (end < 0) {
            out += QString::fromUtf8(raw.mid(at));
            break;
        }
        const QByteArray between = raw.mid(at, start - at);
        if (!(lastWasEncoded && between.trimmed().isEmpty()))
            out += QString::fromUtf8(between);
        const QByteArray charset = raw.mid(start + 2, q1 - start - 2);
        const QByteArray kind = raw.mid(q1 + 1, q2 - q1 - 1).toUpper();
        const QByteArray text = raw.mid(q2 + 1, end - q2 - 1);
        const QByteArray bytes = kind == "B" ? QByteArray::fromBase64(text) : emlQuotedPrintable(text, true);
        out += emlDecodeCharset(bytes, charset);
        // This never needs resetting: each further pass starts directly behind an encoded word.
        lastWasEncoded = true;
        at = end + 2;
    }
    return out;
}

// One header block with its body, used both for the whole message and for each piece of a
// multipart body. Lookup needs the name in lower case, returns the first of several equal headers,
// and gives an empty value for a missing one.
struct TKLEmlPart {
    QList<QPair<QByteArray, QByteArray>> headers;   // names in lower case, folded lines joined
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers)
            if (h.first == name)
                return h.second;
        return {};
    }
};

TKLEmlPart emlSplitPart(const QByteArray &content)
{
    TKLEmlPart part;
    QByteArray text = content;
    // Line ends are unified first, since the search for the blank line and the splitting below
    // rely on bare line feeds.
    text.replace("\r\n", "\n");
    qsizetype headerEnd = text.indexOf("\n\n");
    // Content that begins with a line feed has no headers. The end is then set to 0 and the body
    // starts after one character, not two; without this a later blank line would make body text
    // pass for headers.
    if (text.startsWith('\n'))
        headerEnd = 0;
    const QByteArray head = headerEnd < 0 ? text : text.left(headerEnd);
    part.body = headerEnd < 0 ? QByteArray() : text.mid(headerEnd + (headerEnd == 0 ? 1 : 2));
    for (const QByteArray &line : head.split('\n')) {
        if (line.isEmpty())
            continue;
        // A folded line continues the header before it and is joined with one blank. With no
        // header yet, it goes through the colon test like other lines.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !part.headers.isEmpty()) {
            part.headers.last().second += ' ' + line.trimmed();
            continue;
        }
        // The first colon separates name and value, so "Subject: Re: Plan" keeps "Re: Plan". Lines
        // without a colon, or starting with one, are dropped.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        part.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return part;
}

// A parameter of a header value ("charset", "boundary"), quotes removed.
QByteArray emlParameter(const QByteArray &value, const QByteArray &name)
{
    for (const QByteArray &piece : value.split(';')) {
        const QByteArray p = piece.trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq <= 0 || p.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray v = p.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}

QByteArray emlMediaType(const TKLEmlPart &part)
{
    const QByteArray type = part.header("content-type");
    // A part that names no type counts as plain text, the MIME default, so a simple mail without
    // this header still shows its body.
    if (type.isEmpty())
        return "text/plain";
    return type.split(';').first().trimmed().toLower();
}

QString emlPartText(const TKLEmlPart &part)
{
    const QByteArray encoding = part.header("content-transfer-encoding").trimmed().toLower();
    QByteArray bytes = part.body;
    // The transfer encoding must be undone before the charset is applied, as the charset describes
    // the decoded bytes. Encodings other than these two leave the body as stored.
    if (encoding == "base64")
        bytes = QByteArray::fromBase64(bytes.simplified().replace(' ', QByteArray()));
    else if (encoding == "quoted-printable")
        bytes = emlQuotedPrintable(bytes, false);
    return emlDecodeCharset(bytes, emlParameter(part.header("content-type"), "charset"));
}

// The first text/plain part, depth first; *sawOther set when a text part of
// another kind (HTML, RTF) was met.
bool emlFindPlainText(const TKLEmlPart &part, QString &text, bool &sawOther, int depth)
{
    const QByteArray type = emlMediaType(part);
    // Multiparts at depths 0 to 7 are opened. A deeper one falls through to the tests below,
    // matches no text type and yields nothing, which bounds the recursion.
    if (type.startsWith("multipart/") && depth < 8) {
        const QByteArray boundary = emlParameter(part.header("content-type"), "boundary");
        if (boundary.isEmpty())
            return false;
        const QByteArray delimiter = "--" + boundary;
        const QList<QByteArray> pieces = part.body.split('\n');
        QByteArray current;
        bool inside = false;
        for (const QByteArray &line : pieces) {
            const QByteArray trimmed = line.trimmed();
            // A delimiter line ends the piece collected so far, and that piece is searched at
            // once. Text before the first delimiter and after the closing one is ignored because
            // inside is false there. The first piece with plain text stops the search.
            if (trimmed == delimiter || trimmed == delimiter + "--") {
                if (inside && emlFindPlainText(emlSplitPart(current), text, sawOther, depth + 1))
                    return true;
                current.clear();
                inside = trimmed == delimiter;
                continue;
            }
            if (inside)
                current += line + '\n';
        }
        return false;
    }
    const QByteArray disposition = part.header("content-disposition").trimmed().toLower();
    // This test comes before the type tests, so an attached text file is not taken for the body
    // and an attached HTML file does not set sawOther.
    if (disposition.startsWith("attachment"))
        return false;
    if (type == "text/plain") {
        text = emlPartText(part);
        return true;
    }
    if (type.startsWith("text/"))
        sawOther = true;
    return false;
}

QString emlTrimBody(QString text)
{
    // KLEmailPreviewText replaces each line feed by CRLF, so a remaining CRLF would be doubled
    // there. A body of line feeds only becomes empty and is treated as missing text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

TKLEmailPreview KLReadMsgPreview(const QByteArray &content)
{
    TKLEmailPreview preview;
    if (content.isEmpty())
        return preview;
    msgPreviewInitGsf();
    // The memory input reads the bytes in place; they outlive it.
    TKLGsfInputPtr input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(content.constData()),
                                              gsf_off_t(content.size()), FALSE));
    if (!input)
        return preview;
    GError *error = nullptr;
    TKLGsfInfilePtr infile(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!infile)
        return preview;
    // Valid means that the container could be opened. Single properties may still be absent and
    // then stay empty.
    preview.valid = true;
    preview.subject = msgPreviewString(infile.get(), "0037");
    preview.from = msgPreviewSender(msgPreviewString(infile.get(), "0C1A"), msgPreviewString(infile.get(), "0C1F"));
    preview.to = msgPreviewString(infile.get(), "0E04");
    preview.cc = msgPreviewString(infile.get(), "0E03");
    preview.sent = msgPreviewSubmitTime(infile.get());
    preview.body = emlTrimBody(msgPreviewString(infile.get(), "1000"));
    // The other body streams are only checked for existence, and only when there is no plain text.
    // This separates a message whose text cannot be shown from one that has no body.
    if (preview.body.isEmpty())
        preview.bodyMissing = msgPreviewHasStream(infile.get(), "__substg1.0_10130102")
                              || msgPreviewHasStream(infile.get(), "__substg1.0_10130003")
                              || msgPreviewHasStream(infile.get(), "__substg1.0_10090102");
    return preview;
}

TKLEmailPreview KLReadEmlPreview(const QByteArray &content)
{
    TKLEmailPreview preview;
    const TKLEmlPart message = emlSplitPart(content);
    // Content without a single header line is not accepted as a message; this covers empty content
    // too.
    if (message.headers.isEmpty())
        return preview;
    preview.valid = true;
    preview.subject = emlDecodeHeader(message.header("subject"));
    preview.from = emlDecodeHeader(message.header("from"));
    preview.to = emlDecodeHeader(message.header("to"));
    preview.cc = emlDecodeHeader(message.header("cc"));
    const QDateTime date = QDateTime::fromString(QString::fromLatin1(message.header("date")), Qt::RFC2822Date);
    if (date.isValid())
        preview.sent = TDateTime::fromQDateTime(date.toLocalTime());
    QString body;
    bool sawOther = false;
    // The message itself is passed as the outermost part, so single-part and multipart mails take
    // the same path. If plain text is found, sawOther no longer matters, as with an HTML part next
    // to a text part.
    if (emlFindPlainText(message, body, sawOther, 0))
        preview.body = emlTrimBody(body);
    else
        preview.bodyMissing = sawOther;
    return preview;
}

bool KLIsEmailPreviewFile(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".msg"), Qt::CaseInsensitive)
           || fileName.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive);
}

TKLEmailPreview MsgPreview(const QString &fileName)
{
    if (!KLIsEmailPreviewFile(fileName))
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    // The suffix was checked above, so whatever is not .msg here is .eml.
    if (fileName.endsWith(QStringLiteral(".msg"), Qt::CaseInsensitive))
        return KLReadMsgPreview(content);
    return KLReadEmlPreview(content);
}

QString KLEmailPreviewText(const TKLEmailPreview &preview)
{
    QString text;
    // A field with an empty value gets no line at all, not a label with nothing behind it.
    const auto line = [&text](const QString &label, const QString &value) {
        if (!value.isEmpty())
            text += label + QStringLiteral(": ") + value + QStringLiteral("\r\n");
    };
    line(QStringLiteral("Von"), preview.from);
    line(QStringLiteral("An"), preview.to);
    line(QStringLiteral("Cc"), preview.cc);
    if (preview.sent.days() > 0)
        line(QStringLiteral("Datum"), DateTimeToStr(preview.sent));
    line(QStringLiteral("Betreff"), preview.subject);
    // The separating blank line is written even when no header line came before it.
    text += QStringLiteral("\r\n");
    if (!preview.body.isEmpty())
        text += QString(preview.body).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    else if (preview.bodyMissing)
        text += QStringLiteral("(Diese Nachricht hat keinen reinen Text; HTML- und RTF-Inhalte werden in der "
                               "Vorschau nicht angezeigt.)");
    return text;
}

QString KLTodoEmailDocument_nr(const QString &todo_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(todo_nr))
        return {};
    // Cancelled links are left out. The file name is raised to upper case to match the upper-case
    // patterns, so "Mail.Msg" is found as well. Of several mails the one linked first wins, with
    // document_nr settling equal dates so that the choice stays the same.
    return KLModelFirstValue(adc,
                             QStringLiteral("select dp.document_nr from documentprojects dp, documents d "
                                            "where dp.document_nr = d.document_nr and dp.todo_nr = :tnr "
                                            "and dp.storniert is null "
                                            "and ({ucase(d.filename)} like :msg or {ucase(d.filename)} like :eml) "
                                            "order by dp.date_created, dp.document_nr"),
                             {{QStringLiteral("tnr"), todo_nr},
                              {QStringLiteral("msg"), QStringLiteral("%.MSG")},
                              {QStringLiteral("eml"), QStringLiteral("%.EML")}});
}

bool CheckEmailPreview(const QString &todo_nr, bool hasEmailPanel, int attachmentcount,
                       QString &emaildocument_nr, TKLADConnection *adc)
{
    // Cleared first, so no number from an earlier task remains on the early returns. The panel and
    // count tests come before the query and spare it for tasks that cannot have a preview.
    emaildocument_nr.clear();
    if (!hasEmailPanel || attachmentcount <= 0)
        return false;
    emaildocument_nr = KLTodoEmailDocument_nr(todo_nr, adc);
    if (emaildocument_nr.isEmpty())
        return false;
    // If the setting turns the preview off, the result is false but emaildocument_nr keeps the
    // number found; callers must go by the result, not by whether the number is filled.
    return KLReadProgramIni(QStringLiteral("General"), QStringLiteral("DisableEmailPreview"), TVariant(0)).toInt() == 0;
}

} // namespace kl
