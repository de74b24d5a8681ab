#pragma once
// Decoding of four-character groups into three bytes through a reverse table;
// the table export and import read BLOB fields with the standard table.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>

namespace kl {

// Reverse table: entry = value 0..63 of the character with that code, 255 outside the alphabet.
using TDecodeTable = std::array<quint8, 256>;

// The three alphabets; BLOB fields of the table export use the first.
inline constexpr QStringView kUEncode64StandardAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr QStringView kUEncode64UrlAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
inline constexpr QStringView kUEncode64CryptAlphabet =
    u"./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Reverse table of a 64-character alphabet (characters above 255 are ignored).
TDecodeTable BuildDecodeTable(QStringView alphabet);
// Reverse tables of the three alphabets, built once.
const TDecodeTable &StandardDecodeTable();
const TDecodeTable &UrlDecodeTable();
const TDecodeTable &CryptDecodeTable();

// 3 x ceil(n / 4) bytes for a text of n characters; a short last group is
// filled with code 0; characters outside the alphabet (and above 255) enter as 255.
QByteArray Decode64WithTable(QStringView text, const TDecodeTable &table);

// --- Base64 (standard alphabet, "=" padding) in MIME lines

// The MIME line length of Base64 bodies.
inline constexpr int kBase64LineLength = 76;
// Base64 of the bytes with CR LF after every `lineLength` output characters
// (none after the last line); lineLength <= 0 gives one line. Mail bodies and
// attachments use the default.
QByteArray EncodeBase64Lines(const QByteArray &bytes, int lineLength = kBase64LineLength);
// The bytes of a Base64 text; CR, LF, blanks and tabs between the groups are
// skipped. False (and no bytes) when anything else is not Base64.
bool DecodeBase64Lines(QByteArrayView text, QByteArray &bytes);

// Base64 of the text's UTF-8 bytes in MIME lines, so a text of several lines
// can be stored as one settings value.
QString KLEncodeBase64(const QString &text);
// The decoded bytes of KLEncodeBase64's form read as UTF-8; empty for a text
// that is not Base64.
QString KLDecodeBase64(const QString &text);

} // namespace kl
