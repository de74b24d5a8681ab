#include "scrambler.h"

#include "kl_notifier.h"

#include <array>

namespace kl {

namespace {

// One step of the byte scrambler's running key; both directions advance it
// with the scrambled byte, so they undo each other.
quint16 nextKey(quint16 running, uint scrambledByte)
{
    return quint16((uint(running) + scrambledByte) * kScrambleMultiplier + kScrambleAddend);
}

QString unscrambleAll(const QString &text, quint16 key)
{
    QString out(text.size(), Qt::Uninitialized);
    quint16 running = key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint in = text.at(i).unicode() & 0xFFu;
        out[i] = QChar(char16_t(in ^ (running >> 8)));
        running = nextKey(running, in);
    }
    return out;
}

// Positive remainder within the shift range.
int wrapShift(int value)
{
    const int r = value % kShiftRange;
    return kShiftFirst + (r < 0 ? r + kShiftRange : r);
}

// Shared by both shift directions: sign +1 adds the key offset, -1 removes it.
QString shiftWithKey(const QString &text, const QString &key, int sign)
{
    if (key.isEmpty())
        return text;   // no key, nothing to shift by
    QString out = text;
    const qsizetype keyLength = key.size();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int c = out.at(i).unicode();
        if (c < kShiftFirst)
            continue;
        const int offset = int(key.at(i % keyLength).unicode()) - kShiftFirst;
        out[i] = QChar(char16_t(wrapShift(c - kShiftFirst + sign * offset)));
    }
    return out;
}

// Reverse lookup of the Code64 alphabet: value 0..63, or -1 outside it.
const std::array<qint8, 256> &code64Values()
{
    static const std::array<qint8, 256> table = [] {
        std::array<qint8, 256> t{};
        t.fill(-1);
        for (qsizetype i = 0; i < kCode64Alphabet.size(); ++i)
            t[kCode64Alphabet[i].unicode() & 0xFF] = qint8(i);
        return t;
    }();
    return table;
}

int code64Value(QChar c)
{
    const char16_t u = c.unicode();
    return u > 255 ? -1 : code64Values()[u];
}

QString bytesToCode64(const char *data, qsizetype count)
{
    QString out;
    out.reserve((count * 8 + 5) / 6);
    quint32 acc = 0;
    int bits = 0;
    for (qsizetype i = 0; i < count; ++i) {
        acc = (acc << 8) | quint8(data[i]);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kCode64Alphabet[acc >> bits];
            acc &= (1u << bits) - 1u;
        }
    }
    if (bits > 0)
        out += kCode64Alphabet[(acc << (6 - bits)) & 63u];
    return out;
}

// Decodes until the first character outside the alphabet; leftover bits are dropped.
template <typename Emit>
void decodeCode64(QStringView text, Emit emit)
{
    quint32 acc = 0;
    int bits = 0;
    for (QChar c : text) {
        const int value = code64Value(c);
        if (value < 0)
            return;
        acc = (acc << 6) | quint32(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            emit(quint8(acc >> bits));
            acc &= (1u << bits) - 1u;
        }
    }
}

QByteArray code64ToByteArray(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 6 / 8);
    decodeCode64(text, [&out](quint8 b) { out.append(char(b)); });
    return out;
}

} // namespace

QString ScrambleBytes(const QString &text, quint16 key)
{
    QString out(text.size(), Qt::Uninitialized);
    quint16 running = key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint scrambled = (text.at(i).unicode() & 0xFFu) ^ (running >> 8);
        out[i] = QChar(char16_t(scrambled));
        running = nextKey(running, scrambled);
    }
    return out;
}

QString UnscrambleBytes(const QString &text, quint16 key) { return unscrambleAll(text, key); }

QString UnscrambleText(const QString &text, quint16 key) { return unscrambleAll(text, key); }

QString ShiftWithKeyText(const QString &text, const QString &key) { return shiftWithKey(text, key, +1); }

QString UnshiftWithKeyText(const QString &text, const QString &key) { return shiftWithKey(text, key, -1); }

QString XorWithKeyText(const QString &text, const QString &key)
{
    if (key.isEmpty())
        return text;
    QString out = text;
    const qsizetype keyLength = key.size();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c < 32)
            continue;
        const char16_t x = char16_t(c ^ key.at(i % keyLength).unicode());
        if (x >= 32)
            out[i] = QChar(x);
    }
    return out;
}

QString ScrambleString(const QString &text, const QString &key, bool encode)
{
    const QString scrambled = XorWithKeyText(ShiftWithKeyText(text, key), key);
    return encode ? Encode64(scrambled) : scrambled;
}

QString UnscrambleString(const QString &text, const QString &key, bool decode)
{
    const QString scrambled = decode ? Decode64(text) : text;
    return UnshiftWithKeyText(XorWithKeyText(scrambled, key), key);
}

QString BytesToCode64(const QByteArray &bytes, int count)
{
    const qsizetype n = (count <= 0 || count > bytes.size()) ? bytes.size() : count;
    return bytesToCode64(bytes.constData(), n);
}

QByteArray Code64ToBytes(QStringView text) { return code64ToByteArray(text); }

QString RawBytesToCode64(const QByteArray &bytes) { return bytesToCode64(bytes.constData(), bytes.size()); }

QByteArray Code64ToRawBytes(QStringView text) { return code64ToByteArray(text); }

QString Encode64(const QString &text)
{
    QString out;
    out.reserve((text.size() * 8 + 5) / 6);
    quint32 acc = 0;
    int bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text.at(i).unicode();
        acc = (acc << 8) + code;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            const quint32 index = acc >> bits;
            if (code > 255) {
                // The index would leave the alphabet: report and keep what was encoded so far.
                ShowMessage(QStringLiteral("Error in qvfuncs.Encode64") + QStringLiteral("\r\r")
                            + kRangeCheckErrorText + QStringLiteral("\r\r")
                            + QStringLiteral("i = %1, a = %2, b = %3, x = %4")
                                  .arg(i + 1)
                                  .arg(bits)
                                  .arg(acc)
                                  .arg(index));
                return out;
            }
            out += kCode64Alphabet[index];
            acc &= (1u << bits) - 1u;
        }
    }
    if (bits > 0)
        out += kCode64Alphabet[(acc << (6 - bits)) & 63u];
    return out;
}

QString Decode64(QStringView text)
{
    QString out;
    out.reserve(text.size() * 6 / 8);
    decodeCode64(text, [&out](quint8 b) { out += QChar(char16_t(b)); });
    return out;
}

} // namespace kl
