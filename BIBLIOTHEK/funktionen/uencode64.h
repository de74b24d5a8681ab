#pragma once
// Decoding of four-character groups into three bytes through a reverse table;
// the table export and import read BLOB fields with the standard table.

#include <QByteArray>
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

} // namespace kl
