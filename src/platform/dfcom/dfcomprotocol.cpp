/*
 * Turns protocol values into bytes and back, for both ends of the connection. TWriter appends
 * values to a growing payload, EncodeFrame puts the length prefix and opcode in front, and
 * TFrameDecoder cuts the received stream back into frames whose payloads TReader then reads in the
 * same order. Both readers keep a position and a sticky failure flag, so a caller may chain reads
 * and act on the first false. The layout and date-time functions are built on these parts, and
 * their encode and decode sides must change together.
 */
#include "dfcomprotocol.h"

#include <QtEndian>

namespace kl::dfcom {

bool IsKnownRequestOpcode(quint8 opcode)
{
    // Opcode 0 and bytes with the response bit set fall outside the range: 17 passes, 18 and 0x81
    // do not. MaxOp has to grow with TOp.
    return opcode >= 1 && opcode <= MaxOp;
}

TWriter &TWriter::u8(quint8 value)
{
    m_data.append(static_cast<char>(value));
    return *this;
}

TWriter &TWriter::u32(quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    m_data.append(bytes, 4);
    return *this;
}

TWriter &TWriter::i32(qint32 value)
{
    // The bit pattern is kept, so -1 travels as FF FF FF FF and TReader::i32 turns it back into
    // -1.
    return u32(static_cast<quint32>(value));
}

TWriter &TWriter::bytes(QByteArrayView value)
{
    u32(static_cast<quint32>(value.size()));
    m_data.append(value.data(), value.size());
    return *this;
}

bool TReader::u8(quint8 &value)
{
    if (!m_ok || remaining() < 1)
        return m_ok = false;
    value = static_cast<quint8>(m_data[m_pos]);
    m_pos += 1;
    return true;
}

bool TReader::u32(quint32 &value)
{
    if (!m_ok || remaining() < 4)
        return m_ok = false;
    value = qFromLittleEndian<quint32>(m_data.data() + m_pos);
    m_pos += 4;
    return true;
}

bool TReader::i32(qint32 &value)
{
    quint32 raw = 0;
    if (!u32(raw))
        return false;
    value = static_cast<qint32>(raw);
    return true;
}

bool TReader::bytes(QByteArray &value, quint32 maxLength)
{
    quint32 length = 0;
    if (!u32(length))
        return false;
    // Compare as unsigned 64-bit numbers: a length near 4 GiB must not wrap.
    if (length > maxLength || static_cast<quint64>(length) > static_cast<quint64>(remaining()))
        return m_ok = false;
    // This copies the bytes, so value stays valid after the viewed data is gone. An empty string
    // is a success and moves only past its length field.
    value = QByteArray(m_data.data() + m_pos, static_cast<qsizetype>(length));
    m_pos += length;
    return true;
}

QByteArray EncodeFrame(quint8 opcode, QByteArrayView payload)
{
    QByteArray frame;
    frame.reserve(5 + payload.size());
    char head[4];
    // The length counts the opcode but not itself. GetSerial without a payload becomes 01 00 00 00
    // 02: length 1, opcode 2.
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size() + 1), head);
    frame.append(head, 4);
    frame.append(static_cast<char>(opcode));
    frame.append(payload.data(), payload.size());
    return frame;
}

QByteArray EncodeResponse(TOp op, qint32 result, quint32 error, QByteArrayView extra)
{
    TWriter w;
    w.i32(result).u32(error);
    QByteArray payload = w.data();
    payload.append(extra.data(), extra.size());
    return EncodeFrame(responseOpcode(op), payload);
}

void TFrameDecoder::feed(QByteArrayView bytes)
{
    if (m_failed)
        return;
    // Drop what was handed out already before the buffer grows again.
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    } else if (m_pos > 65536 && m_pos * 2 > m_buffer.size()) {
        // Shifting only when more than half is used up keeps the cost of moving bytes low. With
        // 70000 of 100000 bytes consumed the last 30000 move to the front; with 70000 of 200000
        // nothing moves yet.
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(bytes.data(), bytes.size());
}

TFrameDecoder::TStatus TFrameDecoder::next(TFrame &frame)
{
    if (m_failed)
        return TStatus::Error;
    const qsizetype available = m_buffer.size() - m_pos;
    if (available < 4)
        return TStatus::NeedMore;
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + m_pos);
    // The length is judged before the body has arrived, so an oversized announcement fails at once
    // instead of filling the buffer up to it.
    if (length == 0 || length > static_cast<quint32>(m_maxFrame)) {
        m_failed = true;
        return TStatus::Error;
    }
    if (static_cast<quint64>(available - 4) < length)
        return TStatus::NeedMore;
    frame.opcode = static_cast<quint8>(m_buffer[m_pos + 4]);
    frame.payload = m_buffer.mid(m_pos + 5, static_cast<qsizetype>(length) - 1);
    // A frame with length 5 has a 4-byte payload and moves the position by 9. Until this point
    // nothing was consumed, so a call that returned NeedMore can simply be repeated after the next
    // feed().
    m_pos += 4 + static_cast<qsizetype>(length);
    return TStatus::Frame;
}

void TFrameDecoder::reset()
{
    m_buffer.clear();
    m_pos = 0;
    m_failed = false;
}

bool ParseResponse(const TFrame &frame, TOp op, TResponse &response)
{
    if (frame.opcode != responseOpcode(op))
        return false;
    TReader r(frame.payload);
    // With a payload of 4 to 7 bytes the result is already stored when the error read fails, so
    // response is meaningful only after true.
    if (!r.i32(response.result) || !r.u32(response.error))
        return false;
    // Result and error take 4 bytes each, so the opcode's own values start at offset 8.
    response.extra = frame.payload.mid(8);
    return true;
}

QByteArray EncodeLayout(const QList<TLayoutRecord> &layout)
{
    TWriter w;
    w.u32(static_cast<quint32>(layout.size()));
    for (const TLayoutRecord &record : layout) {
        w.u32(record.type).bytes(record.name).u32(static_cast<quint32>(record.fields.size()));
        for (const TLayoutField &field : record.fields)
            w.bytes(field.name).u32(field.type).u32(field.length);
    }
    return w.data();
}

bool DecodeLayout(QByteArrayView extra, QList<TLayoutRecord> &layout)
{
    // Names in a layout are short; a long one is a sign of a broken answer.
    constexpr quint32 maxName = 255;
    TReader r(extra);
    quint32 records = 0;
    if (!r.u32(records) || records > MaxLayoutRecordTypes)
        return false;
    // Records are collected here first, so the caller's layout stays as it was when a later record
    // turns out to be broken.
    QList<TLayoutRecord> result;
    for (quint32 i = 0; i < records; ++i) {
        TLayoutRecord record;
        quint32 fields = 0;
        if (!r.u32(record.type) || !r.bytes(record.name, maxName) || !r.u32(fields) || fields > MaxLayoutFields)
            return false;
        for (quint32 f = 0; f < fields; ++f) {
            TLayoutField field;
            if (!r.bytes(field.name, maxName) || !r.u32(field.type) || !r.u32(field.length))
                return false;
            record.fields.append(field);
        }
        result.append(record);
    }
    if (!r.atEnd())
        return false;
    layout = result;
    return true;
}

QByteArray EncodeDateTimeBytes(const TDateTimeBytes &value)
{
    QByteArray bytes(7, '\0');
    const int parts[7] = {value.century, value.year, value.month, value.day, value.hour, value.minute, value.second};
    // Each part is stored as a plain binary byte: the year 2024 travels as 20 and 24, that is 0x14
    // 0x18. Only the low 8 bits of a part survive.
    for (int i = 0; i < 7; ++i)
        bytes[i] = static_cast<char>(static_cast<quint8>(parts[i]));
    return bytes;
}

bool DecodeDateTimeBytes(QByteArrayView bytes, TDateTimeBytes &value)
{
    if (bytes.size() != 7)
        return false;
    // Going through quint8 keeps bytes above 127 positive where char is signed.
    auto at = [&](int i) { return static_cast<int>(static_cast<quint8>(bytes[i])); };
    value = {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
    return true;
}

} // namespace kl::dfcom
