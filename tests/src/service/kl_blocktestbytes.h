#pragma once
// The bytes a field of the shared-memory blocks must hold, built here
// independently of the code under test: little-endian integers and
// date-times, and length-prefixed single-byte strings.

#include <QByteArray>

#include <cstring>

namespace kl::test {

inline QByteArray leInt32(qint32 value)
{
    QByteArray bytes(4, '\0');
    const quint32 v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray leDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// The date-time (a day-based double) at the offset.
inline double leDoubleAt(const QByteArray &block, int offset)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<uchar>(block.at(offset + i));
    double days = 0;
    std::memcpy(&days, &bits, sizeof days);
    return days;
}

// One length byte, the characters (Latin-1 test texts are Windows-1252 too),
// zero padding up to `maxLength` characters.
inline QByteArray shortString(const QByteArray &latin1, int maxLength)
{
    QByteArray bytes(1 + maxLength, '\0');
    bytes[0] = static_cast<char>(latin1.size());
    std::memcpy(bytes.data() + 1, latin1.constData(), static_cast<size_t>(latin1.size()));
    return bytes;
}

} // namespace kl::test
