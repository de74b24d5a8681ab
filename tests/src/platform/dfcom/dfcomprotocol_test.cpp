// The terminal protocol's codec: values and frames round-trip, and every
// decoder meets garbage, truncation, over-long lengths and random bytes with
// a clean failure instead of reading past what it was given.
#include "dfcomprotocol.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using namespace kl::dfcom;

namespace {

// Builds the four-byte length that hand-made cases put in front of their bytes, so a case can
// claim a length its data does not have: le32(10) gives 0A 00 00 00.
QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    // The explicit size keeps the zero bytes; built from the pointer alone, the array would end at
    // the first zero.
    return QByteArray(bytes, 4);
}

// One record type has three fields and the other has none, so an empty field list goes through the
// codec as well. The result also serves as a seed for the mutated streams.
QList<TLayoutRecord> sampleLayout()
{
    TLayoutRecord r;
    r.type = 1;
    r.name = "Buchung";
    r.fields = {{"cardnumber", 3, 20}, {"stamptime", 2, 7}, {"command", 1, 1}};
    TLayoutRecord other;
    other.type = 2;
    other.name = "Info";
    return {r, other};
}

// Every decoder of the protocol applied to one payload; none may crash or
// read past the end, whatever the bytes are.
void decodeEverything(const QByteArray &payload)
{
    TFrame frame;
    frame.payload = payload;
    for (int op = 1; op <= MaxOp; ++op) {
        // The response bit is set and the same opcode is expected, so the opcode always matches
        // and only the payload's content decides whether the response parses.
        frame.opcode = static_cast<quint8>(op | ResponseBit);
        TResponse response;
        if (ParseResponse(frame, static_cast<TOp>(op), response)) {
            // A response starts with an i32 result and a u32 error code; what follows those 8
            // bytes is the extra part. A 20-byte payload leaves 12.
            EXPECT_EQ(response.extra.size(), payload.size() - 8);
            QList<TLayoutRecord> layout;
            DecodeLayout(response.extra, layout);
        }
    }
    QList<TLayoutRecord> layout;
    if (DecodeLayout(payload, layout)) {
        EXPECT_LE(layout.size(), static_cast<qsizetype>(MaxLayoutRecordTypes));
    }
    TDateTimeBytes dt;
    // Only the size decides: any seven bytes decode, whatever values they hold.
    EXPECT_EQ(DecodeDateTimeBytes(payload, dt), payload.size() == 7);
    TReader r(payload);
    QByteArray bytes;
    quint32 u = 0;
    // Each pass that succeeds uses up at least the four bytes of the u32, so the loop ends on
    // every payload.
    while (r.u32(u) && r.bytes(bytes)) {
        EXPECT_LE(bytes.size(), payload.size());
    }
}

} // namespace

TEST(DfcomProtocolTest, ValuesRoundTripInLittleEndian)
{
    TWriter w;
    w.u8(0xAB).u32(0x01020304u).i32(-2).bytes("Grüße").bytes({});
    const QByteArray data = w.data();
    // The u8 takes offset 0, so the u32 lies at 1 to 4, lowest byte first. Comparing the raw bytes
    // pins the order on the wire, which a round trip alone would not notice.
    EXPECT_EQ(data.mid(1, 4), QByteArray("\x04\x03\x02\x01", 4));

    TReader r(data);
    quint8 b = 0;
    quint32 u = 0;
    qint32 i = 0;
    // Starts non-empty so that reading the empty string visibly replaces the old content.
    QByteArray s, empty("x");
    ASSERT_TRUE(r.u8(b) && r.u32(u) && r.i32(i) && r.bytes(s) && r.bytes(empty));
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(s, QByteArray("Grüße"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.u8(b));
    EXPECT_EQ(b, 0xAB) << "a failed read leaves the value alone";
}

TEST(DfcomProtocolTest, AByteStringLongerThanWhatIsLeftFailsAndStaysFailed)
{
    // Each row leaves one reason to fail. With length and maximum both 0xFFFFFFFF, only the 16
    // bytes that are left can refuse the string, and a 32-bit sum of 4 and that length would wrap
    // to 3. In the third row all five bytes are present, so only the maximum of 4 refuses them.
    struct Case {
        const char *name;
        QByteArray data;
        quint32 maxLength;
    } cases[] = {
        {"length beyond the end", le32(10) + QByteArray("abc"), 1000},
        {"length near 4 GiB", le32(0xFFFFFFFFu) + QByteArray(16, 'x'), 0xFFFFFFFFu},
        {"length above the caller's maximum", le32(5) + QByteArray("abcde"), 4},
        {"length cut off", QByteArray("\x05\x00", 2), 1000},
    };
    for (const Case &c : cases) {
        TReader r(c.data);
        QByteArray value("unchanged");
        EXPECT_FALSE(r.bytes(value, c.maxLength)) << c.name;
        EXPECT_EQ(value, QByteArray("unchanged")) << c.name;
        quint8 b = 0;
        // Every row still has bytes in its buffer, so this read would succeed if the reader did
        // not remember the earlier failure.
        EXPECT_FALSE(r.u8(b)) << c.name << ": later reads fail too";
        EXPECT_FALSE(r.ok()) << c.name;
    }
}

TEST(DfcomProtocolTest, FramesComeOutWholeHoweverTheBytesArrive)
{
    const QByteArray a = EncodeFrame(TOp::GetSerial, {});
    const QByteArray b = EncodeResponse(TOp::GetFirmware, 1, 0, TWriter().bytes("V04.03.10").data());
    const QByteArray stream = a + b;
    // Chunks of 1 to 3 split the four-byte length itself, 5 ends exactly behind the first frame (4
    // length bytes and the opcode), and 1000 delivers both frames in one feed.
    for (int chunk : {1, 2, 3, 5, 7, 1000}) {
        TFrameDecoder decoder(MaxResponseFrame);
        QList<TFrame> frames;
        for (qsizetype pos = 0; pos < stream.size(); pos += chunk) {
            // The last piece is clamped because sliced() must stay within the view: the stream has
            // 31 bytes, so chunk 7 ends with 3 bytes at position 28.
            decoder.feed(QByteArrayView(stream).sliced(pos, std::min<qsizetype>(chunk, stream.size() - pos)));
            TFrame f;
            // One feed can complete several frames, so next() is called until it reports something
            // other than a frame.
            while (decoder.next(f) == TFrameDecoder::TStatus::Frame)
                frames.append(f);
        }
        ASSERT_EQ(frames.size(), 2) << "chunk " << chunk;
        EXPECT_EQ(frames[0].opcode, static_cast<quint8>(TOp::GetSerial));
        EXPECT_TRUE(frames[0].payload.isEmpty());
        TResponse response;
        ASSERT_TRUE(ParseResponse(frames[1], TOp::GetFirmware, response));
        EXPECT_EQ(response.result, 1);
        TReader r(response.extra);
        QByteArray text;
        EXPECT_TRUE(r.bytes(text) && r.atEnd());
        EXPECT_EQ(text, QByteArray("V04.03.10"));
        EXPECT_EQ(decoder.buffered(), 0);
    }
}

TEST(DfcomProtocolTest, DecoderTable)
{
    using S = TFrameDecoder::TStatus;
    const QByteArray valid = EncodeFrame(TOp::CollectData, QByteArray("ab"));
    // The length counts the opcode and the payload, so 1 is the smallest valid value. A length
    // above the cap fails at once, without waiting for its body, while one exactly at the cap
    // waits. The text row fails because "HELL" reads as the length 0x4C4C4548.
    struct Case {
        const char *name;
        QByteArray bytes;
        int frames;   // whole frames expected before the final status
        S final;
    } cases[] = {
        {"nothing", {}, 0, S::NeedMore},
        {"three bytes of a length", QByteArray("\x03\x00\x00", 3), 0, S::NeedMore},
        {"length 0 (no opcode)", le32(0), 0, S::Error},
        {"length above the cap", le32(MaxResponseFrame + 1) + QByteArray(8, 'x'), 0, S::Error},
        {"length 0xFFFFFFFF", le32(0xFFFFFFFFu), 0, S::Error},
        {"length at the cap, body still missing", le32(MaxResponseFrame) + QByteArray(10, 'x'), 0, S::NeedMore},
        {"truncated frame", valid.left(valid.size() - 1), 0, S::NeedMore},
        {"opcode only", le32(1) + QByteArray("\x07", 1), 1, S::NeedMore},
        {"two frames", valid + valid, 2, S::NeedMore},
        {"a frame, then an over-long length", valid + le32(0x7FFFFFFFu), 1, S::Error},
        {"a frame, then a zero length", valid + le32(0), 1, S::Error},
        {"text instead of a frame", QByteArray("HELLO TERMINAL\r\n"), 0, S::Error},
    };
    for (const Case &c : cases) {
        TFrameDecoder decoder(MaxResponseFrame);
        decoder.feed(c.bytes);
        int frames = 0;
        TFrame f;
        S status;
        while ((status = decoder.next(f)) == S::Frame)
            ++frames;
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(status, c.final) << c.name;
        if (c.final == S::Error) {
            // Out of step for good: even a valid frame is not taken any more.
            decoder.feed(valid);
            EXPECT_EQ(decoder.next(f), S::Error) << c.name;
            EXPECT_TRUE(decoder.failed()) << c.name;
        }
    }
}

TEST(DfcomProtocolTest, ResponseTable)
{
    // 0x82 is GetSerial's opcode 0x02 with the response bit set. The payload needs at least the 8
    // bytes of result and error code; the first row adds four more, which are allowed as extra
    // data.
    struct Case {
        const char *name;
        TFrame frame;
        TOp expected;
        bool parses;
    } cases[] = {
        {"answer to the request", {static_cast<quint8>(0x82), TWriter().i32(1).u32(0).i32(1001).data()}, TOp::GetSerial, true},
        {"answer to another request", {static_cast<quint8>(0x83), TWriter().i32(1).u32(0).data()}, TOp::GetSerial, false},
        {"the request's own opcode", {static_cast<quint8>(0x02), TWriter().i32(1).u32(0).data()}, TOp::GetSerial, false},
        {"no error code", {static_cast<quint8>(0x82), TWriter().i32(1).data()}, TOp::GetSerial, false},
        {"empty", {static_cast<quint8>(0x82), {}}, TOp::GetSerial, false},
    };
    for (const Case &c : cases) {
        TResponse r;
        EXPECT_EQ(ParseResponse(c.frame, c.expected, r), c.parses) << c.name;
    }
}

TEST(DfcomProtocolTest, LayoutRoundTripsAndEveryTruncationFails)
{
    const QList<TLayoutRecord> layout = sampleLayout();
    const QByteArray encoded = EncodeLayout(layout);
    QList<TLayoutRecord> decoded;
    ASSERT_TRUE(DecodeLayout(encoded, decoded));
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded[0].name, QByteArray("Buchung"));
    ASSERT_EQ(decoded[0].fields.size(), 3);
    EXPECT_EQ(decoded[0].fields[1].name, QByteArray("stamptime"));
    EXPECT_EQ(decoded[0].fields[1].type, 2u);
    EXPECT_EQ(decoded[0].fields[1].length, 7u);
    EXPECT_TRUE(decoded[1].fields.isEmpty());

    // Runs over every proper prefix, from no bytes at all to one byte short of the whole.
    for (qsizetype n = 0; n < encoded.size(); ++n) {
        // The one element put in beforehand shows whether a failing decode cleared the list or
        // added to it.
        QList<TLayoutRecord> out = {TLayoutRecord{}};
        EXPECT_FALSE(DecodeLayout(encoded.left(n), out)) << "cut at " << n;
        EXPECT_EQ(out.size(), 1) << "a failed decode leaves the result alone";
    }
    EXPECT_FALSE(DecodeLayout(QByteArray(encoded + QByteArray(1, '\0')), decoded)) << "trailing bytes";
    EXPECT_FALSE(DecodeLayout(le32(MaxLayoutRecordTypes + 1), decoded)) << "too many record types";
    // One record type, its number 1, the name "x", then a field count one above the limit with no
    // fields behind it.
    EXPECT_FALSE(DecodeLayout(TWriter().u32(1).u32(1).bytes("x").u32(MaxLayoutFields + 1).data(), decoded))
        << "too many fields";
    EXPECT_FALSE(DecodeLayout(TWriter().u32(1).u32(1).u32(0x7FFFFFFF).data(), decoded)) << "a name of 2 GiB";
}

TEST(DfcomProtocolTest, DateTimeBytesKeepTheNumbersAsSent)
{
    const QByteArray bytes = EncodeDateTimeBytes({20, 24, 3, 15, 7, 45, 0});
    // The year is split into 20 and 24, followed by month, day, hour, minute and second, one byte
    // each. The length 7 must be given because the last byte is zero.
    EXPECT_EQ(bytes, QByteArray("\x14\x18\x03\x0f\x07\x2d\x00", 7));
    TDateTimeBytes back;
    ASSERT_TRUE(DecodeDateTimeBytes(bytes, back));
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.minute, 45);
    EXPECT_TRUE(DecodeDateTimeBytes(EncodeDateTimeBytes({20, 24, 13, 40, 25, 61, 99}), back));
    EXPECT_EQ(back.month, 13) << "not checked here: the reader of the record decides";
    EXPECT_FALSE(DecodeDateTimeBytes(bytes.left(6), back));
    EXPECT_FALSE(DecodeDateTimeBytes(QByteArray(bytes + "x"), back));
}

// Random and mutated byte streams through the frame decoder and every payload
// decoder: whatever comes out must be consistent, and nothing may crash.
TEST(DfcomProtocolTest, RandomAndMutatedBytesNeverBreakTheDecoders)
{
    // The fixed seed yields the same streams in every run, so a failing round can be repeated.
    std::mt19937 random(20240315u);
    auto byte = [&] { return static_cast<char>(random() & 0xFF); };
    // Valid frames as a starting point: with only a few bytes changed, many keep a usable length
    // and carry damaged payloads to the decoders behind the frame decoder.
    const QList<QByteArray> seeds = {
        EncodeResponse(TOp::LoadLayout, 1, 0, EncodeLayout(sampleLayout())),
        EncodeResponse(TOp::ReadRecord, 135, 0, TWriter().bytes(QByteArray(135, 'r')).data()),
        EncodeResponse(TOp::Hello, 1, 0, TWriter().u32(ProtocolMagic).u32(ProtocolVersion).u32(1001).data()),
        EncodeFrame(TOp::SendMessage, TWriter().u32(4).u32(0).u32(1).bytes("Verbunden").data()),
    };
    int frames = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray stream;
        if (round % 3 == 0) {
            stream.resize(random() % 200);
            for (char &c : stream)
                c = byte();
        } else {
            stream = seeds[round % seeds.size()];
            const int flips = 1 + static_cast<int>(random() % 4);
            // Replaces one to four bytes at random places; a place may be hit twice or get the
            // value it already had.
            for (int f = 0; f < flips; ++f)
                stream[random() % stream.size()] = byte();
            if (round % 5 == 0)
                stream.truncate(random() % stream.size());
        }
        TFrameDecoder decoder(4096);
        bool failed = false;
        for (qsizetype pos = 0; pos < stream.size();) {
            const qsizetype n = std::min<qsizetype>(1 + random() % 16, stream.size() - pos);
            decoder.feed(QByteArrayView(stream).sliced(pos, n));
            pos += n;
            TFrame frame;
            TFrameDecoder::TStatus status;
            while ((status = decoder.next(frame)) == TFrameDecoder::TStatus::Frame) {
                ASSERT_FALSE(failed) << "no frame after an error";
                // The cap of 4096 includes the opcode, so a payload has at most 4095 bytes.
                ASSERT_LT(frame.payload.size(), 4096);
                ++frames;
                decodeEverything(frame.payload);
            }
            if (status == TFrameDecoder::TStatus::Error)
                failed = true;
        }
        // The raw stream goes to the payload decoders too, so they also see bytes that the frame
        // decoder would have held back.
        decodeEverything(stream);
    }
    // Without this check the test could pass with no payload ever coming out of the frame decoder.
    EXPECT_GT(frames, 0) << "the mutated seeds must still yield some frames";
}
