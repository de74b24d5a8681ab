// Decoding of terminal records by their layout: the seven date-time bytes,
// single fields at the edges of the record and of the value buffer, whole
// records as the simulator (and so a terminal) writes them, and records that
// are broken in the ways a terminal or a line can break them.
#include "cardreaderrecord.h"

#include "kl_codepage.h"
#include "service_testtext.h"
#include "terminalsim.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kl;
using kl::test::str;

namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

// A record and its layout built field by field, each field its own bytes.
class RecordBuilder {
public:
    explicit RecordBuilder(int type = 1) { m_record.append(static_cast<char>(type)); }

    RecordBuilder &text(const QByteArray &name, int type, int length, const QString &value)
    {
        QByteArray bytes = EncodeWindows1252(value).left(length);
        bytes.append(QByteArray(length - bytes.size(), '\0'));
        return raw(name, type, length, bytes);
    }
    RecordBuilder &raw(const QByteArray &name, int type, int length, const QByteArray &bytes)
    {
        m_layout.append({name, type, length});
        m_record.append(bytes);
        return *this;
    }
    // A field the layout describes, whose bytes are those that follow.
    RecordBuilder &layoutOnly(const QByteArray &name, int type, int length)
    {
        m_layout.append({name, type, length});
        return *this;
    }
    RecordBuilder &bytes(const QByteArray &bytes)
    {
        m_record.append(bytes);
        return *this;
    }

    QList<TKLRecordField> layout() const { return m_layout; }
    // The record as DFCReadRecord fills its zeroed buffer, or as it is when `size` is 0.
    QByteArray record(int size = kKLRecordSize) const
    {
        QByteArray r = m_record;
        if (size > r.size())
            r.append(QByteArray(size - r.size(), '\0'));
        return r;
    }

private:
    QList<TKLRecordField> m_layout;
    QByteArray m_record;
};

QByteArray stampBytes(int century, int year, int month, int day, int hour, int minute, int second)
{
    return bytesOf({century, year, month, day, hour, minute, second});
}

void expectSame(const TKLCardReaderTimestamp &actual, const TKLCardReaderTimestamp &expected)
{
    EXPECT_EQ(str(actual.df_name), str(expected.df_name));
    EXPECT_EQ(str(actual.df_serial), str(expected.df_serial));
    EXPECT_EQ(str(actual.cardnumber), str(expected.cardnumber));
    EXPECT_EQ(str(actual.user_nr), str(expected.user_nr));
    EXPECT_EQ(str(actual.username), str(expected.username));
    EXPECT_DOUBLE_EQ(actual.stamptime.days(), expected.stamptime.days());
    EXPECT_EQ(actual.stamptype, expected.stamptype);
    EXPECT_EQ(actual.stampmode, expected.stampmode);
    EXPECT_EQ(actual.command, expected.command);
}

QStringList problemFields(const QStringList &problems)
{
    QStringList names;
    for (const QString &p : problems)
        names.append(p.section(QLatin1Char(':'), 0, 0));
    return names;
}

const QString Guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");

} // namespace

// ---- DecodeRecordDateTime ----

TEST(CardReaderRecordTest, DateTimeBytes)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<TDateTime> expected;   // nullopt: 0
    };
    const std::vector<Case> cases = {
        {"a terminal's stamp", stampBytes(20, 24, 3, 15, 7, 45, 0), EncodeDateTime(2024, 3, 15, 7, 45, 0)},
        {"last second of a leap day", stampBytes(20, 24, 2, 29, 23, 59, 59), EncodeDateTime(2024, 2, 29, 23, 59, 59)},
        {"before the day-number epoch", stampBytes(18, 50, 6, 1, 12, 30, 15), EncodeDateTime(1850, 6, 1, 12, 30, 15)},
        {"midnight", stampBytes(20, 25, 1, 1, 0, 0, 0), EncodeDateTime(2025, 1, 1, 0, 0, 0)},
        {"all zeros", stampBytes(0, 0, 0, 0, 0, 0, 0), std::nullopt},
        {"month 13", stampBytes(20, 24, 13, 15, 7, 45, 0), std::nullopt},
        {"month 0", stampBytes(20, 24, 0, 15, 7, 45, 0), std::nullopt},
        {"31 February", stampBytes(20, 24, 2, 31, 7, 45, 0), std::nullopt},
        {"29 February of a common year", stampBytes(20, 23, 2, 29, 7, 45, 0), std::nullopt},
        {"day 0", stampBytes(20, 24, 3, 0, 7, 45, 0), std::nullopt},
        {"hour 24", stampBytes(20, 24, 3, 15, 24, 0, 0), std::nullopt},
        {"minute 60", stampBytes(20, 24, 3, 15, 7, 60, 0), std::nullopt},
        {"second 60", stampBytes(20, 24, 3, 15, 7, 45, 60), std::nullopt},
        {"year 0", stampBytes(0, 0, 3, 15, 7, 45, 0), std::nullopt},
        {"year in the century above 99", stampBytes(20, 124, 3, 15, 7, 45, 0), std::nullopt},
        {"century above 99", stampBytes(255, 24, 3, 15, 7, 45, 0), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The seven bytes in the middle of a record, as a stamptime field sits.
        const QByteArray record = QByteArray(5, 'x') + c.bytes + QByteArray(3, 'y');
        EXPECT_DOUBLE_EQ(DecodeRecordDateTime(record, 5).days(), c.expected.value_or(TDateTime(0)).days());
    }
}

TEST(CardReaderRecordTest, DateTimeBytesOutsideTheRecordAreZero)
{
    const QByteArray stamp = stampBytes(20, 24, 3, 15, 7, 45, 0);
    EXPECT_EQ(DecodeRecordDateTime(stamp, 1).days(), 0.0);    // only six bytes left
    EXPECT_EQ(DecodeRecordDateTime(stamp, -1).days(), 0.0);
    EXPECT_EQ(DecodeRecordDateTime(QByteArray(), 0).days(), 0.0);
    // A stamp behind the record's 1024 bytes is not read, even when the buffer holds it.
    const QByteArray longBuffer = QByteArray(kKLRecordSize - 3, '\0') + stamp;
    EXPECT_EQ(DecodeRecordDateTime(longBuffer, kKLRecordSize - 3).days(), 0.0);
    EXPECT_DOUBLE_EQ(DecodeRecordDateTime(QByteArray(kKLRecordSize - 7, '\0') + stamp, kKLRecordSize - 7).days(),
                     EncodeDateTime(2024, 3, 15, 7, 45, 0).days());
}

// ---- DecodeRecordField ----

TEST(CardReaderRecordTest, SingleFields)
{
    const QByteArray longText(100, 'A');
    const QByteArray stamp = stampBytes(20, 24, 3, 15, 7, 45, 0);
    const QString stampText = QString::number(EncodeDateTime(2024, 3, 15, 7, 45, 0).days(), 'g', 17);
    QByteArray pastEnd(kKLRecordSize + 50, 'B');   // bytes behind the record must not be read
    pastEnd[0] = '\x01';

    struct Case {
        const char *what;
        QByteArray record;
        int type, length, start;
        QString expected;
        int endPos;
        bool problem;
    };
    const std::vector<Case> cases = {
        {"text up to the NUL", QByteArray("\x01Hallo\0\0\0\0\0Z", 12), 3, 10, 1, "Hallo", 11, false},
        {"text filling its field", QByteArray("\x01HalloWelt!Z", 12), 3, 10, 1, "HalloWelt!", 11, false},
        {"text of type 4", QByteArray("\x01" "abc\0\0", 6), 4, 5, 1, "abc", 6, false},
        {"Windows-1252 text", QByteArray("\x01M\xFCller \x80\0", 10), 3, 9, 1, QString::fromUtf8("Müller €"), 10, false},
        {"text no longer than the value", QByteArray(1, '\x01') + QByteArray(80, 'C'), 3, 80, 1,
         QString(80, QLatin1Char('C')), 81, false},
        {"long field, short text", QByteArray(1, '\x01') + QByteArray(50, 'D') + QByteArray(50, '\0'), 3, 100, 1,
         QString(50, QLatin1Char('D')), 101, false},
        {"over-long text cut to the value", QByteArray(1, '\x01') + longText, 3, 100, 1, QString(80, QLatin1Char('A')),
         101, true},
        {"number with blanks", QByteArray("\x01  42 \0", 7), 1, 6, 1, "42", 7, false},
        {"negative number", QByteArray("\x01-5\0", 4), 1, 3, 1, "-5", 4, false},
        {"number that is no integer", QByteArray("\x01" "4x2\0", 5), 1, 4, 1, "0", 5, false},
        {"empty number", QByteArray("\x01\0\0\0", 4), 1, 3, 1, "0", 4, false},
        {"number too big for an integer", QByteArray("\x01" "99999999999\0", 13), 1, 12, 1, "0", 13, false},
        {"date-time", QByteArray(1, '\x01') + stamp + "Z", 2, 7, 1, stampText, 8, false},
        {"date-time takes seven bytes whatever its length", QByteArray(1, '\x01') + stamp + "Z", 2, 3, 1, stampText, 8,
         false},
        {"date-time cut by the record's end", QByteArray(1, '\x01') + stamp.left(4), 2, 7, 1, "dflt", 5, true},
        {"text reaching past the record", QByteArray("\x01" "abcdefghij", 11), 3, 20, 6, "fghij", 11, true},
        {"text reaching past byte 1024", pastEnd, 3, 20, kKLRecordSize - 4, "BBBB", kKLRecordSize, true},
        {"unknown field type stepped over", QByteArray("\x01" "abcdefghij", 11), 9, 5, 1, "dflt", 6, true},
        {"unknown field type reaching past the record", QByteArray("\x01" "abcdefghij", 11), 9, 5000, 1, "dflt", 11,
         true},
        {"negative length", QByteArray("\x01" "abcdefghij", 11), 3, -4, 1, "dflt", 1, true},
        {"start behind the record", QByteArray("\x01" "abc", 4), 3, 2, 9, "dflt", 4, true},
        {"start before the record", QByteArray("\x01" "abc", 4), 3, 2, -3, "dflt", 0, true},
        {"start at the record's end", QByteArray("\x01" "abc", 4), 3, 2, 4, "dflt", 4, true},
        {"empty field", QByteArray("\x01" "abc", 4), 3, 0, 2, "", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int pos = c.start;
        QString problem;
        const QString value = DecodeRecordField(c.record, c.type, c.length, QStringLiteral("dflt"), pos, &problem);
        EXPECT_EQ(str(value), str(c.expected));
        EXPECT_EQ(pos, c.endPos);
        EXPECT_EQ(!problem.isEmpty(), c.problem) << str(problem);
    }
}

// ---- DecodeCardReaderRecord ----

TEST(CardReaderRecordTest, AgreesWithTheSimulatorsRecords)
{
    termsim::TSimTerminalConfig config;
    config.serial = 4711;
    config.name = QStringLiteral("Eingang Süd");
    termsim::TSimRecord sim;
    sim.fields.insert(QStringLiteral("cardnumber"), QStringLiteral("0012345678"));
    sim.fields.insert(QStringLiteral("user_nr"), Guid);   // fills its 38 bytes, no NUL
    sim.fields.insert(QStringLiteral("username"), QStringLiteral("Jürgen Müller"));
    sim.fields.insert(QStringLiteral("stamptime"), QStringLiteral("2024-03-15 07:45:00"));
    sim.fields.insert(QStringLiteral("stamptype"), QStringLiteral("1"));
    sim.fields.insert(QStringLiteral("stampmode"), QStringLiteral("2"));
    sim.fields.insert(QStringLiteral("command"), QStringLiteral("1"));
    const QByteArray encoded = termsim::SimEncodeRecord(sim, config);

    const QList<dfcom::TLayoutRecord> simLayout = termsim::SimDefaultLayout();
    ASSERT_EQ(simLayout.size(), 1);
    ASSERT_EQ(static_cast<quint8>(encoded.at(0)), simLayout.first().type);
    QList<TKLRecordField> layout;
    for (const dfcom::TLayoutField &f : simLayout.first().fields)
        layout.append({f.name, static_cast<int>(f.type), static_cast<int>(f.length)});

    TKLCardReaderTimestamp expected;
    expected.df_name = QStringLiteral("Eingang Süd");
    expected.df_serial = QStringLiteral("4711");
    expected.cardnumber = QStringLiteral("0012345678");
    expected.user_nr = Guid;
    expected.username = QStringLiteral("Jürgen Müller");
    expected.stamptime = EncodeDateTime(2024, 3, 15, 7, 45, 0);
    expected.stamptype = 1;
    expected.stampmode = 2;
    expected.command = 1;

    // As the simulator sends it, and as it lies in the zeroed read buffer.
    const QByteArray buffer = encoded + QByteArray(kKLRecordSize - encoded.size(), '\0');
    for (const QByteArray &record : {encoded, buffer}) {
        SCOPED_TRACE(record.size());
        TKLCardReaderTimestamp ts;
        QStringList problems;
        EXPECT_TRUE(DecodeCardReaderRecord(record, layout, ts, &problems));
        EXPECT_TRUE(problems.isEmpty()) << str(problems.join(QStringLiteral(" / ")));
        expectSame(ts, expected);
    }
}

TEST(CardReaderRecordTest, TheBytesOfTheStampTimeAreKept)
{
    const struct {
        const char *what;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"a terminal's stamp", stampBytes(20, 24, 3, 15, 7, 45, 0), true},
        {"month 13", stampBytes(20, 24, 13, 15, 7, 45, 0), false},
        {"all zeros", stampBytes(0, 0, 0, 0, 0, 0, 0), false},
    };
    for (const auto &c : cases) {
        RecordBuilder b;
        b.text("cardnumber", 3, 20, QStringLiteral("K-77")).raw("stamptime", 2, 7, c.bytes)
            .text("stamptype", 1, 1, QStringLiteral("1"));
        TKLCardReaderTimestamp ts;
        ts.stamptimeBytes = "previous";
        DecodeCardReaderRecord(b.record(), b.layout(), ts);
        EXPECT_EQ(ts.stamptimeBytes, c.bytes) << c.what;
        EXPECT_EQ(ts.stamptime.days() != 0.0, c.valid) << c.what;
        EXPECT_EQ(ts.stamptype, 1) << c.what;   // the fields behind it are read from their own place
    }
    // A layout without the field keeps the previous record's bytes.
    RecordBuilder b;
    b.text("cardnumber", 3, 20, QStringLiteral("K-77"));
    TKLCardReaderTimestamp ts;
    ts.stamptimeBytes = stampBytes(20, 24, 13, 15, 7, 45, 0);
    DecodeCardReaderRecord(b.record(), b.layout(), ts);
    EXPECT_EQ(ts.stamptimeBytes, stampBytes(20, 24, 13, 15, 7, 45, 0));
}

TEST(CardReaderRecordTest, Records)
{
    // The record object as the previous record of the poll left it.
    TKLCardReaderTimestamp previous;
    previous.df_name = QStringLiteral("Vorher");
    previous.df_serial = QStringLiteral("99");
    previous.cardnumber = QStringLiteral("C-PREV");
    previous.user_nr = QStringLiteral("{PREV}");
    previous.username = QStringLiteral("Vorige Person");
    previous.stamptime = EncodeDateTime(2024, 3, 14, 16, 0, 0);
    previous.stamptype = 1;
    previous.stampmode = 1;
    previous.command = 0;

    // The fields of a plain stamp, one builder call each.
    const auto standard = [](RecordBuilder &b, const QByteArray &stamp, const QString &stamptype) -> RecordBuilder & {
        return b.text("df_name", 3, 16, QStringLiteral("Halle 2"))
            .text("df_serial", 1, 10, QStringLiteral("1234"))
            .text("cardnumber", 3, 20, QStringLiteral("K-77"))
            .text("user_nr", 3, 38, Guid)
            .text("username", 3, 40, QStringLiteral("Anna Beck"))
            .raw("stamptime", 2, 7, stamp)
            .text("stamptype", 1, 1, stamptype)
            .text("stampmode", 1, 1, QStringLiteral("0"))
            .text("command", 1, 1, QStringLiteral("0"));
    };
    const QByteArray goodStamp = stampBytes(20, 24, 3, 15, 7, 45, 0);
    TKLCardReaderTimestamp good;
    good.df_name = QStringLiteral("Halle 2");
    good.df_serial = QStringLiteral("1234");
    good.cardnumber = QStringLiteral("K-77");
    good.user_nr = Guid;
    good.username = QStringLiteral("Anna Beck");
    good.stamptime = EncodeDateTime(2024, 3, 15, 7, 45, 0);
    good.stamptype = 0;
    good.stampmode = 0;
    good.command = 0;

    struct Case {
        const char *what;
        QList<TKLRecordField> layout;
        QByteArray record;
        TKLCardReaderTimestamp expected;
        QStringList problems;   // names of the fields with a problem
    };
    std::vector<Case> cases;

    {
        RecordBuilder b;
        standard(b, goodStamp, QStringLiteral("0"));
        cases.push_back({"a plain stamp", b.layout(), b.record(), good, {}});
    }
    {
        RecordBuilder b;
        standard(b, stampBytes(20, 24, 13, 15, 7, 45, 0), QStringLiteral("0"));
        TKLCardReaderTimestamp e = good;
        e.stamptime = 0;   // no time: the record is not booked
        cases.push_back({"month 13", b.layout(), b.record(), e, {}});
    }
    {
        RecordBuilder b;
        b.text("df_name", 3, 16, QStringLiteral("Halle 2"))
            .text("username", 3, 120, QString(120, QLatin1Char('N')))
            .text("cardnumber", 3, 20, QStringLiteral("K-77"));
        TKLCardReaderTimestamp e = previous;
        e.df_name = QStringLiteral("Halle 2");
        e.username = QString(80, QLatin1Char('N'));
        e.cardnumber = QStringLiteral("K-77");   // read from its own place behind the long field
        cases.push_back({"over-long field", b.layout(), b.record(), e, {QStringLiteral("username")}});
    }
    {
        // The layout runs past byte 1024; the buffer holds more than the record.
        RecordBuilder b;
        b.text("df_name", 3, 16, QStringLiteral("Halle 2"))
            .raw("filler", 3, 990, QByteArray(990, 'F'))
            .raw("cardnumber", 3, 30, QByteArray(30, 'K'))
            .layoutOnly("stamptime", 2, 7)
            .bytes(goodStamp);
        TKLCardReaderTimestamp e = previous;
        e.df_name = QStringLiteral("Halle 2");
        e.cardnumber = QString(kKLRecordSize - 1007, QLatin1Char('K'));
        e.stamptime = 0;
        cases.push_back({"fields past byte 1024", b.layout(), b.record(kKLRecordSize + 64), e,
                         {QStringLiteral("cardnumber"), QStringLiteral("stamptime")}});
    }
    {
        RecordBuilder b;
        b.text("df_name", 3, 16, QStringLiteral("Halle 2"))
            .text("stamptype", 7, 4, QStringLiteral("1"))
            .text("user_nr", 3, 38, Guid);
        TKLCardReaderTimestamp e = previous;
        e.df_name = QStringLiteral("Halle 2");
        e.stamptype = 0;   // a field that cannot be decoded takes its default
        e.user_nr = Guid;  // stepped over by the unknown type's length
        cases.push_back({"unknown field type", b.layout(), b.record(), e, {QStringLiteral("stamptype")}});
    }
    {
        // Not a single NUL in the buffer: every text ends at its field or the record.
        QByteArray record(kKLRecordSize, 'Z');
        record[0] = '\x01';
        const QList<TKLRecordField> layout = {{"df_name", 3, 16}, {"username", 3, 40}, {"cardnumber", 3, 2000}};
        TKLCardReaderTimestamp e = previous;
        e.df_name = QString(16, QLatin1Char('Z'));
        e.username = QString(40, QLatin1Char('Z'));
        e.cardnumber = QString(80, QLatin1Char('Z'));
        cases.push_back({"no terminating NUL", layout, record, e, {QStringLiteral("cardnumber")}});
    }
    {
        RecordBuilder b;
        b.text("df_name", 3, 16, QStringLiteral("Halle 2"))
            .text("extra", 3, 12, QStringLiteral("ignored"))
            .text("cardnumber", 3, 20, QStringLiteral("K-77"))
            .raw("lastservice", 2, 7, stampBytes(20, 24, 13, 1, 0, 0, 0))
            .text("vendorflag", 9, 3, QStringLiteral("xyz"))
            .text(QByteArray("user_nr\0\0\0\0\0\0\0\0\0\0", 17), 3, 38, Guid)   // as the 17-byte name buffer holds it
            .raw("stamptime", 2, 7, goodStamp)
            .text("stamptype", 1, 1, QStringLiteral("0"));
        TKLCardReaderTimestamp e = previous;
        e.df_name = QStringLiteral("Halle 2");
        e.cardnumber = QStringLiteral("K-77");
        e.user_nr = Guid;
        e.stamptime = good.stamptime;
        e.stamptype = 0;
        cases.push_back({"unknown field names between known ones", b.layout(), b.record(), e, {}});
    }
    {
        RecordBuilder b;
        standard(b, goodStamp, QStringLiteral("7"));
        TKLCardReaderTimestamp e = good;
        e.stamptype = previous.stamptype;
        cases.push_back({"stamptype 7 keeps the previous value", b.layout(), b.record(), e,
                         {QStringLiteral("stamptype")}});
    }
    {
        RecordBuilder b;
        b.text("user_nr", 3, 38, Guid)
            .text("stampmode", 1, 3, QStringLiteral("300"))
            .text("command", 1, 3, QStringLiteral("2"));
        TKLCardReaderTimestamp e = previous;
        e.user_nr = Guid;
        e.command = 2;   // any byte is taken; the handling ignores unknown commands
        cases.push_back({"stampmode beyond a byte keeps the previous value", b.layout(), b.record(), e,
                         {QStringLiteral("stampmode")}});
    }
    {
        RecordBuilder b;
        b.text("stamptime", 3, 10, QStringLiteral("inf")).text("cardnumber", 3, 20, QStringLiteral("K-77"));
        TKLCardReaderTimestamp e = previous;
        e.stamptime = 0;
        e.cardnumber = QStringLiteral("K-77");
        cases.push_back({"stamptime as text", b.layout(), b.record(), e, {QStringLiteral("stamptime")}});
    }
    {
        RecordBuilder b;
        b.text("cardnumber", 3, 20, QStringLiteral("K-77")).raw("stamptime", 2, 7, goodStamp);
        TKLCardReaderTimestamp e = previous;
        e.cardnumber = QStringLiteral("K-77");
        e.stamptime = good.stamptime;
        cases.push_back({"fields missing from the layout keep the previous record's values", b.layout(), b.record(), e,
                         {}});
    }
    {
        RecordBuilder b;
        standard(b, goodStamp, QStringLiteral("1"));
        // Every field unreadable: each takes its default, none keeps the previous record's value.
        const QStringList all = {"df_name",   "df_serial", "cardnumber", "user_nr", "username",
                                 "stamptime", "stamptype", "stampmode",  "command"};
        cases.push_back({"an empty buffer", b.layout(), QByteArray(), TKLCardReaderTimestamp(), all});
    }

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLCardReaderTimestamp ts = previous;
        QStringList problems;
        const bool clean = DecodeCardReaderRecord(c.record, c.layout, ts, &problems);
        expectSame(ts, c.expected);
        EXPECT_EQ(problemFields(problems), c.problems) << str(problems.join(QStringLiteral(" / ")));
        EXPECT_EQ(clean, c.problems.isEmpty());
    }
}

// ---- RecordToHex and StripControlCharacters ----

TEST(CardReaderRecordTest, RecordToHex)
{
    struct Case {
        QByteArray record;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {bytesOf({0x01, 0x4A, 0x00, 0xFF, 0x00, 0x00}), "01 4A 00 FF"},
        {bytesOf({0x00, 0x00, 0x7F}), "00 00 7F"},
        {QByteArray(kKLRecordSize, '\0'), ""},
        {QByteArray(), ""},
        {bytesOf({0x09}) + QByteArray(kKLRecordSize - 1, '\0'), "09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(RecordToHex(c.record)), c.expected) << c.expected;
}

TEST(CardReaderRecordTest, StripControlCharacters)
{
    struct Case {
        QString text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Anna Beck"), QStringLiteral("Anna Beck")},
        {QStringLiteral("Anna\r\nBeck\t!"), QStringLiteral("AnnaBeck!")},
        {QString::fromUtf8("\x1b[2JJürgen\x7f"), QString::fromUtf8("[2JJürgen")},
        {QString::fromUtf8("A\xc2\x85" "B\xc2\x9b" "C"), QStringLiteral("ABC")},   // C1 controls
        {QString::fromUtf8("Müller € ß"), QString::fromUtf8("Müller € ß")},
        {QString(QChar(0)) + QStringLiteral("K-77"), QStringLiteral("K-77")},
        {DecodeWindows1252(QByteArray("\x80\x81\x9f", 3)), DecodeWindows1252(QByteArray("\x80\x9f", 2))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(StripControlCharacters(c.text)), str(c.expected)) << str(c.text);
}
