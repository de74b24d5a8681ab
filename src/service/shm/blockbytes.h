#pragma once
// Reading and writing the fields of the shared-memory blocks at fixed offsets:
// little-endian integers and doubles, and texts as one length byte followed by
// Windows-1252 characters. Every write is bounded by the field and the block.

#include "kl_codepage.h"
#include "kl_datetime.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace kl::blockbytes {

inline bool fits(const QByteArray &block, int offset, int size)
{
    return offset >= 0 && size >= 0 && offset + size <= block.size();
}

inline void putInt32(QByteArray &block, int offset, qint32 value)
{
    if (fits(block, offset, 4))
        qToLittleEndian<qint32>(value, block.data() + offset);
}

inline qint32 getInt32(const QByteArray &block, int offset)
{
    return fits(block, offset, 4) ? qFromLittleEndian<qint32>(block.constData() + offset) : 0;
}

inline void putDateTime(QByteArray &block, int offset, TDateTime value)
{
    const double days = value.days();
    quint64 bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    if (fits(block, offset, 8))
        qToLittleEndian<quint64>(bits, block.data() + offset);
}

inline TDateTime getDateTime(const QByteArray &block, int offset)
{
    if (!fits(block, offset, 8))
        return TDateTime();
    const quint64 bits = qFromLittleEndian<quint64>(block.constData() + offset);
    double days = 0;
    std::memcpy(&days, &bits, sizeof days);
    return TDateTime(days);
}

// The text cut to maxLength characters; the field takes 1 + maxLength bytes.
inline void putShortString(QByteArray &block, int offset, int maxLength, const QString &text)
{
    if (maxLength < 0 || maxLength > 255 || !fits(block, offset, 1 + maxLength))
        return;
    QByteArray bytes = EncodeWindows1252(text);
    if (bytes.size() > maxLength)
        bytes.truncate(maxLength);
    std::memset(block.data() + offset, 0, static_cast<size_t>(1 + maxLength));
    block[offset] = static_cast<char>(bytes.size());
    std::memcpy(block.data() + offset + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A length byte above the field's maximum is read as the maximum.
inline QString getShortString(const QByteArray &block, int offset, int maxLength)
{
    if (maxLength < 0 || !fits(block, offset, 1 + maxLength))
        return QString();
    const int length = qMin<int>(static_cast<uchar>(block.at(offset)), maxLength);
    return DecodeWindows1252(QByteArrayView(block.constData() + offset + 1, length));
}

} // namespace kl::blockbytes
