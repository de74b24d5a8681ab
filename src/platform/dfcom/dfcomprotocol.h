#pragma once
// The terminal protocol: what the TCP library and a terminal (or the terminal
// simulator) say to each other.
//
// Frame:   u32 length (little-endian; the bytes that follow, 1 .. cap)
//          u8  opcode
//          payload (length - 1 bytes)
// Values in a payload: u8; u32 and i32 little-endian; a byte string is a u32
// length followed by that many bytes. Nothing is aligned or padded.
//
// Every library call that reaches the terminal is one request frame answered
// by exactly one response frame. The response carries the request's opcode
// with the response bit (0x80) set and starts with i32 result and u32 error
// (the library's result and error code as the terminal decided them); the
// opcode's own values follow. A response that does not parse is a protocol
// error: the library drops the connection, since the stream can no longer be
// trusted.
//
// Opcodes, request payload -> response payload (after result and error):
//   Hello        u32 magic "KLDF", u32 version, u32 serial (0 from the library)
//                -> u32 magic, u32 version, u32 serial
//                The library sends it on open; a terminal that calls in
//                (active mode) sends it first and the library answers.
//   GetSerial    -                       -> i32 serial
//   GetFirmware  -                       -> bytes firmware text
//   GetGlobVar   bytes name, u32 kind    -> bytes value
//   LoadLayout   -                       -> u32 record types, each: u32 type,
//                bytes name, u32 fields, each: bytes name, u32 field type, u32 length
//   CollectData  -                       -> (result = number of stored records)
//   ReadRecord   -                       -> bytes record (byte 0 = record type)
//   QuitRecord   -                       -> (result 1 = more unread records, 2 = that was the last)
//   ClearListBuffer -                    -> -
//   MakeList     u32 list number, u32 record count, bytes data -> -
//   LoadLists    -                       -> -   (the list buffer becomes the loaded lists)
//   Upload       bytes file name, bytes content -> -
//   LoadSetup    bytes file name, bytes content -> -
//   ClearData    -                       -> -
//   Reset        u32 mode                -> -   (the terminal then restarts)
//   SetTime      bytes date-time (7 bytes: century, year, month, day, hour, minute, second) -> -
//   SendMessage  u32 duration (250 ms units), u32 action, u32 beep type, bytes text -> -
// Texts are Windows-1252 bytes.
//
// The decoders never trust a length: a frame longer than the cap, a byte
// string longer than what is left, a count that cannot fit, a missing value
// are all reported as failures, never read past.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

namespace kl::dfcom {

constexpr quint32 ProtocolMagic = 0x46444C4Bu; // "KLDF" read as little-endian bytes
constexpr quint32 ProtocolVersion = 1;
// The largest frame the library accepts from a terminal.
constexpr int MaxResponseFrame = 1 << 20;
// The largest frame a terminal accepts (file uploads travel in one frame).
constexpr int MaxRequestFrame = 64 << 20;
constexpr quint8 ResponseBit = 0x80;
// Largest counts in a layout answer: a record type is one byte.
constexpr quint32 MaxLayoutRecordTypes = 256;
constexpr quint32 MaxLayoutFields = 256;

enum class TOp : quint8 {
    Hello = 1,
    GetSerial = 2,
    GetFirmware = 3,
    GetGlobVar = 4,
    LoadLayout = 5,
    CollectData = 6,
    ReadRecord = 7,
    QuitRecord = 8,
    ClearListBuffer = 9,
    MakeList = 10,
    LoadLists = 11,
    Upload = 12,
    LoadSetup = 13,
    ClearData = 14,
    Reset = 15,
    SetTime = 16,
    SendMessage = 17,
};
constexpr quint8 MaxOp = 17;

inline quint8 responseOpcode(TOp op)
{
    return static_cast<quint8>(static_cast<quint8>(op) | ResponseBit);
}
// True when the byte names a request opcode this protocol knows.
bool IsKnownRequestOpcode(quint8 opcode);

// Builds a payload value by value.
class TWriter {
public:
    TWriter &u8(quint8 value);
    TWriter &u32(quint32 value);
    TWriter &i32(qint32 value);
    TWriter &bytes(QByteArrayView value);
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// Reads a payload value by value. A read that would pass the end fails, leaves
// the value untouched and makes every later read fail too.
class TReader {
public:
    explicit TReader(QByteArrayView data) : m_data(data) {}
    bool u8(quint8 &value);
    bool u32(quint32 &value);
    bool i32(qint32 &value);
    // A byte string of at most maxLength bytes.
    bool bytes(QByteArray &value, quint32 maxLength = MaxRequestFrame);
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// One complete frame: the opcode and its payload.
struct TFrame {
    quint8 opcode = 0;
    QByteArray payload;
};

// The length prefix, the opcode and the payload.
QByteArray EncodeFrame(quint8 opcode, QByteArrayView payload);
inline QByteArray EncodeFrame(TOp op, QByteArrayView payload)
{
    return EncodeFrame(static_cast<quint8>(op), payload);
}
// A response frame: the response opcode, result, error, then the extra values.
QByteArray EncodeResponse(TOp op, qint32 result, quint32 error, QByteArrayView extra = {});

// Splits a byte stream into frames. Feed what arrives; take frames out with
// next(). A length of 0 or above the cap is an error, after which the decoder
// stays failed (the stream is out of step and cannot be resynchronised).
class TFrameDecoder {
public:
    enum class TStatus { NeedMore, Frame, Error };
    explicit TFrameDecoder(int maxFrame = MaxResponseFrame) : m_maxFrame(maxFrame) {}
    void feed(QByteArrayView bytes);
    TStatus next(TFrame &frame);
    bool failed() const { return m_failed; }
    // Bytes received and not yet handed out as a frame.
    qsizetype buffered() const { return m_buffer.size() - m_pos; }
    void reset();

private:
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_maxFrame;
    bool m_failed = false;
};

// The common head of a response: result, error, and what follows.
struct TResponse {
    qint32 result = 0;
    quint32 error = 0;
    QByteArray extra;
};
// False unless the frame answers `op` and holds at least result and error.
bool ParseResponse(const TFrame &frame, TOp op, TResponse &response);

// Record layout as a terminal describes it.
struct TLayoutField {
    QByteArray name;
    quint32 type = 0;
    quint32 length = 0;
};
struct TLayoutRecord {
    quint32 type = 0;
    QByteArray name;
    QList<TLayoutField> fields;
};
QByteArray EncodeLayout(const QList<TLayoutRecord> &layout);
// False on any inconsistency (counts above the caps, truncation, trailing bytes).
bool DecodeLayout(QByteArrayView extra, QList<TLayoutRecord> &layout);

// The seven date-time bytes: century, year within it, month, day, hour,
// minute, second. Decoding checks only the length; the numbers are as sent.
struct TDateTimeBytes {
    int century = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
QByteArray EncodeDateTimeBytes(const TDateTimeBytes &value);
bool DecodeDateTimeBytes(QByteArrayView bytes, TDateTimeBytes &value);

} // namespace kl::dfcom
