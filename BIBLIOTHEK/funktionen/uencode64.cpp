#include "uencode64.h"

namespace kl {

TDecodeTable BuildDecodeTable(QStringView alphabet)
{
    TDecodeTable table{};
    table.fill(255);
    const qsizetype n = qMin<qsizetype>(alphabet.size(), 64);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = alphabet[i].unicode();
        if (c <= 255)
            table[c] = quint8(i);
    }
    return table;
}

const TDecodeTable &StandardDecodeTable()
{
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
        out[g * 3] = char(((p << 2) | ((q & 0x30u) >> 4)) & 0xFFu);
        out[g * 3 + 1] = char(((q << 4) | (r >> 2)) & 0xFFu);
        out[g * 3 + 2] = char((((r & 3u) << 6) | (s & 63u)) & 0xFFu);
    }
    return out;
}

} // namespace kl
