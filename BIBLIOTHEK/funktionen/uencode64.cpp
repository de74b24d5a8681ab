/*
 * Two independent ways from text to bytes live here. Decode64WithTable takes a reverse table that
 * BuildDecodeTable derives from an alphabet and decodes without an error result, so a caller has
 * to know that the text fits the table. EncodeBase64Lines and DecodeBase64Lines go through Qt's
 * Base64 codec instead, and the decoder refuses malformed input. KLEncodeBase64 and KLDecodeBase64
 * lay UTF-8 conversion around that second pair.
 */
#include "uencode64.h"

namespace kl {

TDecodeTable BuildDecodeTable(QStringView alphabet)
{
    TDecodeTable table{};
    table.fill(255);
    const qsizetype n = qMin<qsizetype>(alphabet.size(), 64);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = alphabet[i].unicode();
        // The character is used as an index into 256 entries, so a larger code would write past
        // the table.
        if (c <= 255)
            table[c] = quint8(i);
    }
    return table;
}

const TDecodeTable &StandardDecodeTable()
{
    // Built on the first call; the returned reference stays valid until the program ends.
    static const TDecodeTable table = BuildDecodeTable(kUEncode64StandardAlphabet);
    return table;
}

const TDecodeTable &UrlDecodeTable()
{
    static const TDecodeTable table = BuildDecodeTable(kUEncode64UrlAlphabet);
    return table;
}

const TDecodeTable &CryptDecodeTable()
{
    static const TDecodeTable table = BuildDecodeTable(kUEncode64CryptAlphabet);
    return table;
}

QByteArray Decode64WithTable(QStringView text, const TDecodeTable &table)
{
    // Five characters make two groups and six bytes; the length is not shortened for padding.
    const qsizetype groups = (text.size() + 3) / 4;
    QByteArray out(groups * 3, Qt::Uninitialized);
    // Characters past the end count as code 0; codes above 255 are outside every alphabet.
    auto valueAt = [&](qsizetype i) -> uint {
        if (i >= text.size())
            return table[0];
        const char16_t c = text[i].unicode();
        return c > 255 ? 255u : table[c];
    };
    for (qsizetype g = 0; g < groups; ++g) {
        const uint p = valueAt(g * 4);
        const uint q = valueAt(g * 4 + 1);
        const uint r = valueAt(g * 4 + 2);
        const uint s = valueAt(g * 4 + 3);
        // "TWFu" has the standard codes 19, 22, 5 and 46: 76 | 1 = 77, 353 & 0xFF = 97 and 64 | 46
        // = 110, which is "Man". The mask drops bits above the byte.
        out[g * 3] = char(((p << 2) | ((q & 0x30u) >> 4)) & 0xFFu);
        out[g * 3 + 1] = char(((q << 4) | (r >> 2)) & 0xFFu);
        out[g * 3 + 2] = char((((r & 3u) << 6) | (s & 63u)) & 0xFFu);
    }
    return out;
}

// --- Base64 in MIME lines

QByteArray EncodeBase64Lines(const QByteArray &bytes, int lineLength)
{
    const QByteArray flat = bytes.toBase64();
    // This exit also keeps a line length of 0 away from the division below.
    if (lineLength <= 0 || flat.size() <= lineLength)
        return flat;
    QByteArray lines;
    lines.reserve(flat.size() + flat.size() / lineLength * 2);
    for (qsizetype at = 0; at < flat.size(); at += lineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += flat.mid(at, lineLength);
    }
    return lines;
}

bool DecodeBase64Lines(QByteArrayView text, QByteArray &bytes)
{
    QByteArray flat;
    flat.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            flat += c;
    }
    // Whole groups of four only: the MIME form is always padded.
    auto decoded = QByteArray::fromBase64Encoding(flat, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // An empty text passes and gives no bytes, so KLDecodeBase64 returns an empty string both for
    // it and for a refused text.
    if (flat.size() % 4 != 0 || !decoded) {
        bytes.clear();
        return false;
    }
    bytes = std::move(*decoded);
    return true;
}

QString KLEncodeBase64(const QString &text)
{
    return QString::fromLatin1(EncodeBase64Lines(text.toUtf8()));
}

QString KLDecodeBase64(const QString &text)
{
    QByteArray bytes;
    // A character above 255 turns into '?', which is no Base64 either.
    if (!DecodeBase64Lines(text.toLatin1(), bytes))
        return QString();
    return QString::fromUtf8(bytes);
}

} // namespace kl
