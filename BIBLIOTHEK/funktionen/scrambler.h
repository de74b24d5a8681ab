#pragma once
// Reversible scramblers for passwords kept in settings, and the 64-character
// text encoding ("Code64") that carries bytes and texts inside XML, JSON and INI texts.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kl {

// --- fixed values: stored settings depend on them, never change them

// Default byte-scrambler key (the installation's setting falls back to it).
inline constexpr quint16 kScrambleKeyDefault = 0x3A7B;
// Multiplier and addend of the byte scrambler's running key (modulo 65,536).
inline constexpr quint16 kScrambleMultiplier = 52845;   // odd, so the key step is a bijection
inline constexpr quint16 kScrambleAddend = 22719;
// Default key text of the text scrambler (the settings in use have five digits).
inline constexpr QStringView kScrambleTextKeyDefault = u"47113";
// The shift of the text scrambler wraps within codes kShiftFirst..kShiftLast.
inline constexpr int kShiftFirst = 32;
inline constexpr int kShiftLast = 255;
inline constexpr int kShiftRange = kShiftLast - kShiftFirst + 1;   // 224
// The Code64 alphabet: safe inside XML and JSON texts and INI values.
inline constexpr QStringView kCode64Alphabet =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
// Error text reported when Encode64 meets a character above 255.
inline constexpr QStringView kRangeCheckErrorText = u"Range check error";

// --- byte scrambler

// Scrambled text of the same length; every character 0..255 (low 8 bits of the input).
// Texts of any length are handled (settings values stay below 256 characters).
QString ScrambleBytes(const QString &text, quint16 key);
// Reverses ScrambleBytes with the same key.
QString UnscrambleBytes(const QString &text, quint16 key);
// The same as UnscrambleBytes; kept under its own name for the callers that use it.
QString UnscrambleText(const QString &text, quint16 key);

// --- text scrambler

// Shift, then exclusive-or with the key text; with `encode` in Encode64 form.
QString ScrambleString(const QString &text, const QString &key, bool encode);
// Reverses ScrambleString; with `decode` the input is first read with Decode64.
QString UnscrambleString(const QString &text, const QString &key, bool decode);
// Adds the key character's offset from the blank to every character >= 32, wrapping in 32..255.
// The key repeats along the text; an empty key leaves every text step unchanged.
QString ShiftWithKeyText(const QString &text, const QString &key);
// Reverses ShiftWithKeyText.
QString UnshiftWithKeyText(const QString &text, const QString &key);
// Exclusive-or with the key text where both input and result are >= 32; its own inverse.
QString XorWithKeyText(const QString &text, const QString &key);

// --- Code64 (no padding: n bytes give ceil(8n / 6) characters)

// Code64 text of the first `count` bytes (count <= 0 or beyond the size: all bytes).
QString BytesToCode64(const QByteArray &bytes, int count = 0);
// Bytes of a Code64 text; decoding stops at the first character outside the alphabet.
QByteArray Code64ToBytes(QStringView text);
// Code64 text of a byte string.
QString RawBytesToCode64(const QByteArray &bytes);
// Byte string of a Code64 text; stops at the first character outside the alphabet.
QByteArray Code64ToRawBytes(QStringView text);
// Code64 text of the text's characters, 8 bits each. A character above 255 is
// reported through ShowMessage; the result is then what was encoded before it.
QString Encode64(const QString &text);
// Text of a Code64 text, one character per 8 bits; stops at the first character outside the alphabet.
QString Decode64(QStringView text);

} // namespace kl
