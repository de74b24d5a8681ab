// Records as JSON objects and as HTTP parameters: every value kind, the text
// encodings, and what unreadable input turns into.
#include "klrecordcodec.h"

#include "klobject_testrecord.h"
#include "kl_testsupport.h"
#include "scrambler.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::TKLTestrecordData;
using kl::test::TTestColor;

namespace {

// Writers, readers and checks all take this one table, so the tests address fields by its order
// and names rather than by the members of the struct.
const TKLFieldTable &table()
{
    return TKLTestrecordData::FieldTable();
}

// Gives nearly every field a value that differs from its default, so a field the codec drops shows
// up after a round trip. Only _lastwrite is left as constructed.
TKLTestrecordData sample()
{
    TKLTestrecordData r;
    r.testrecord_nr = QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}");
    // Umlauts, double quotes and a CR LF pair in one text: the first need an encoding to stay
    // ASCII, the others would break a JSON string if written raw.
    r.name = QStringLiteral("Müller \"Ö\"\r\nZeile 2");
    r.amount = -42;
    // Above 4294967295, so a path that narrows the value to 32 bits changes it.
    r.big = 5000000000LL;
    r.active = true;
    r.color = TTestColor::Blue;
    r.lastchange = TDateTime(45000.5);
    r.lastchangeby_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    r.datecreated = TDateTime(44927.25);
    r.price.value = 123456;   // 12.3456
    r.factor = 0.1;
    // The length 4 is required: the literal begins with a zero byte, and without a length
    // QByteArray would stop there and be empty.
    r.photo = BytesToCode64(QByteArray("\x00\x01\xfe\xff", 4));
    r.computed = QStringLiteral("berechnet");
    r._lastread = TDateTime(45001.75);
    return r;
}

// Uses EXPECT throughout, so one run reports all differing fields instead of stopping at the
// first. The floating members are compared with EXPECT_DOUBLE_EQ, which tolerates a few units in
// the last place.
void expectSameRecord(const TKLTestrecordData &a, const TKLTestrecordData &b)
{
    EXPECT_EQ(a.testrecord_nr, b.testrecord_nr);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.amount, b.amount);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.color, b.color);
    EXPECT_DOUBLE_EQ(a.lastchange.days(), b.lastchange.days());
    EXPECT_EQ(a.lastchangeby_nr, b.lastchangeby_nr);
    EXPECT_DOUBLE_EQ(a.datecreated.days(), b.datecreated.days());
    EXPECT_EQ(a.price.value, b.price.value);
    EXPECT_DOUBLE_EQ(a.factor, b.factor);
    EXPECT_EQ(a.photo, b.photo);
    EXPECT_EQ(a.computed, b.computed);
    EXPECT_DOUBLE_EQ(a._lastread.days(), b._lastread.days());
    EXPECT_DOUBLE_EQ(a._lastwrite.days(), b._lastwrite.days());
}

// On a parse error the failure is recorded but the function goes on: the null document yields an
// empty object, and later lookups in it give undefined values.
QJsonObject parsed(const QString &json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &err);
    EXPECT_EQ(err.error, QJsonParseError::NoError) << json.toStdString();
    return doc.object();
}

TEST(RecordJson, EveryFieldInOrderAndOnlyAsciiInTheText)
{
    const TKLTestrecordData r = sample();
    const QString json = RttiFieldsToJSON(table(), &r);
    for (const QChar c : json)
        EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 127) << "raw character " << int(c.unicode());
    // Pair names in field order, local stamps and read-only fields included.
    qsizetype last = -1;
    for (const TKLFieldDesc &f : table()) {
        // The closing quote and colon belong to the search text. Without them lastchange would
        // also match the start of lastchangeby_nr and the order check could accept the wrong
        // position.
        const qsizetype at = json.indexOf(QLatin1Char('"') + f.name + QStringLiteral("\":"));
        // indexOf gives -1 for an absent name. The ASSERT stops here because last would otherwise
        // drop to -1 and weaken the order check for the following fields.
        ASSERT_GE(at, 0) << f.name.toStdString();
        EXPECT_GT(at, last) << f.name.toStdString();
        last = at;
    }
}

TEST(RecordJson, ValuesByKindInTheModeInForce)
{
    const TKLTestrecordData r = sample();
    const QJsonObject o = parsed(RttiFieldsToJSON(table(), &r));
    // Booleans and enums are JSON numbers here, not true or a name: Blue is written as 2.
    EXPECT_EQ(o.value(QStringLiteral("active")), QJsonValue(1));
    EXPECT_EQ(o.value(QStringLiteral("color")), QJsonValue(2));
    EXPECT_EQ(o.value(QStringLiteral("amount")), QJsonValue(-42));
    // Read with toInteger to compare as a 64-bit integer rather than through a double.
    EXPECT_EQ(o.value(QStringLiteral("big")).toInteger(), 5000000000LL);
    // A date-time is its day-based number, a currency its amount.
    EXPECT_TRUE(o.value(QStringLiteral("lastchange")).isDouble());
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("lastchange")).toDouble(), 45000.5);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("price")).toDouble(), 12.3456);
    // Texts travel in their Code64 form, BLOB texts as they are.
    EXPECT_EQ(o.value(QStringLiteral("lastchangeby_nr")).toString(), Encode64(r.lastchangeby_nr));
    EXPECT_EQ(o.value(QStringLiteral("photo")).toString(), r.photo);

    // A false flag must still be written as 0. A pair left out would give an undefined value,
    // which does not equal QJsonValue(0).
    TKLTestrecordData off;
    off.active = false;
    EXPECT_EQ(parsed(RttiFieldsToJSON(table(), &off)).value(QStringLiteral("active")), QJsonValue(0));
}

TEST(RecordJson, RoundTripsEveryKindInEveryMode)
{
    for (int mode : {0, 1, 2}) {
        // expectSameRecord reports its own lines, so the trace is what tells which mode failed.
        SCOPED_TRACE(mode);
        const TKLTestrecordData r = sample();
        TKLTestrecordData back;
        // Writer and reader get the same mode. The JSON text is not checked for naming its mode,
        // so the caller has to pass a matching one.
        ASSERT_EQ(RttiFieldsFromJSON(RttiFieldsToJSON(table(), &r, mode), table(), &back, mode), 0);
        expectSameRecord(r, back);
    }
}

TEST(RecordJson, DateTimeInTextModesIsIsoUtcOrNull)
{
    TKLTestrecordData r;
    r.lastchange = TDateTime(45000.5);   // 15.03.2023 12:00
    const QJsonObject o = parsed(RttiFieldsToJSON(table(), &r, 0));
    EXPECT_EQ(o.value(QStringLiteral("lastchange")).toString(), QStringLiteral("2023-03-15T12:00:00.000Z"));
    EXPECT_TRUE(o.value(QStringLiteral("datecreated")).isNull());

    TKLTestrecordData back;
    // Starts at 1.0 so that the null in the text has to clear it. From the default 0.0 the check
    // would pass even if null were skipped.
    back.datecreated = TDateTime(1.0);
    // 13:00 at +01:00 is 12:00 UTC, which is the half day in 45000.5, so the offset has to be
    // applied when reading.
    ASSERT_EQ(RttiFieldsFromJSON(QStringLiteral("{\"lastchange\":\"2023-03-15T13:00:00+01:00\",\"datecreated\":null}"),
                                 table(), &back, 0),
              0);
    EXPECT_DOUBLE_EQ(back.lastchange.days(), 45000.5);
    EXPECT_DOUBLE_EQ(back.datecreated.days(), 0.0);
}

TEST(RecordJson, TextThatIsNotJsonGivesFiveAndTouchesNothing)
{
    // Covers plain words, an object cut off after its colon and a null string. Each returns 5, and
    // the filled record proves that nothing is reset before the parse succeeds.
    for (const QString &text : {QStringLiteral("kein json"), QStringLiteral("{\"name\":"), QString()}) {
        TKLTestrecordData r = sample();
        EXPECT_EQ(RttiFieldsFromJSON(text, table(), &r), 5) << text.toStdString();
        expectSameRecord(r, sample());
    }
}

TEST(RecordJson, AnArrayRaisesAndTouchesNothing)
{
    TKLTestrecordData r = sample();
    // Valid JSON, but not an object at the top level. The element carries real field names, so
    // reading it by mistake would change amount from -42 to 7.
    const QString array = QStringLiteral("[{\"amount\":7,\"name\":\"%1\"}]").arg(Encode64(QStringLiteral("x")));
    EXPECT_THROW(RttiFieldsFromJSON(array, table(), &r), Exception);
    expectSameRecord(r, sample());
}

TEST(RecordJson, MissingPairsKeepValuesAndExtraPairsAreIgnored)
{
    TKLTestrecordData r = sample();
    // Neither the absent fields nor the unknown name count as an error: the result is 0.
    ASSERT_EQ(RttiFieldsFromJSON(QStringLiteral("{\"amount\":7,\"nosuchfield\":\"x\"}"), table(), &r), 0);
    TKLTestrecordData expected = sample();
    expected.amount = 7;
    expectSameRecord(r, expected);
}

TEST(RecordJson, UnreadableValuesBecomeZero)
{
    // Holds one JSON pair as text, which the loop wraps in braces, and a check on the one field it
    // names.
    struct Case {
        const char *pair;
        std::function<bool(const TKLTestrecordData &)> isZero;
    };
    const QList<Case> cases{
        {"\"amount\":\"abc\"", [](const TKLTestrecordData &r) { return r.amount == 0; }},
        {"\"amount\":3.5", [](const TKLTestrecordData &r) { return r.amount == 0; }},
        {"\"big\":\"1x\"", [](const TKLTestrecordData &r) { return r.big == 0; }},
        {"\"color\":\"blue\"", [](const TKLTestrecordData &r) { return r.color == TTestColor::Red; }},
        {"\"active\":\"ja\"", [](const TKLTestrecordData &r) { return !r.active; }},
        {"\"factor\":\"viel\"", [](const TKLTestrecordData &r) { return r.factor == 0.0; }},
        {"\"price\":\"?\"", [](const TKLTestrecordData &r) { return r.price.value == 0; }},
        {"\"lastchange\":\"gestern\"", [](const TKLTestrecordData &r) { return r.lastchange.days() == 0.0; }},
    };
    for (const Case &c : cases) {
        // Starts from the filled record, so zero can only come from the read. An unreadable value
        // therefore differs from an absent pair, which keeps the old value. There is no rounding
        // or partial reading either: 3.5 gives 0 and not 3, and "1x" gives 0 and not 1.
        TKLTestrecordData r = sample();
        ASSERT_EQ(RttiFieldsFromJSON(QStringLiteral("{%1}").arg(QLatin1String(c.pair)), table(), &r), 0) << c.pair;
        EXPECT_TRUE(c.isZero(r)) << c.pair;
    }
}

TEST(RecordHttp, BooleansAreTrueAndFalseAndReadInAnyCase)
{
    TKLTestrecordData r;
    r.active = true;
    QStringList params;
    RttiFieldsToHTTPParams(table(), &r, params);
    EXPECT_TRUE(params.contains(QStringLiteral("active=True")));
    r.active = false;
    // Writes into the same list again: the entry active=True has to become active=False in place,
    // which the size check below confirms.
    RttiFieldsToHTTPParams(table(), &r, params);
    EXPECT_TRUE(params.contains(QStringLiteral("active=False")));
    EXPECT_EQ(params.size(), int(table().size())) << "entries are replaced, not added twice";

    const QList<QPair<QString, bool>> cases{{QStringLiteral("TRUE"), true},  {QStringLiteral("false"), false},
                                            {QStringLiteral("True"), true},  {QStringLiteral("1"), true},
                                            {QStringLiteral("0"), false},    {QStringLiteral("vielleicht"), false}};
    for (const auto &c : cases) {
        TKLTestrecordData back;
        // Preset to the opposite of the expected value, so each case has to write the field. The
        // unknown word "vielleicht" is read as false and still counts as a field found.
        back.active = !c.second;
        EXPECT_TRUE(RttiFieldsFromHTTPParams(table(), &back, {QStringLiteral("active=") + c.first}));
        EXPECT_EQ(back.active, c.second) << c.first.toStdString();
    }
}

TEST(RecordHttp, FloatsReadWithCommaOrPoint)
{
    const QList<QPair<QString, double>> cases{{QStringLiteral("3,5"), 3.5},
                                              {QStringLiteral("3.5"), 3.5},
                                              {QStringLiteral("-0,25"), -0.25},
                                              {QStringLiteral("drei"), 0.0}};
    for (const auto &c : cases) {
        TKLTestrecordData r;
        // Any nonzero start will do: it makes the unreadable "drei" prove that 0.0 is written and
        // not just left over.
        r.factor = 9;
        ASSERT_TRUE(RttiFieldsFromHTTPParams(table(), &r, {QStringLiteral("factor=") + c.first}));
        EXPECT_DOUBLE_EQ(r.factor, c.second) << c.first.toStdString();
    }
    TKLTestrecordData r;
    // 12,3456 is stored times 10000, giving 123456. The unreadable amount does not turn the result
    // to false.
    ASSERT_TRUE(RttiFieldsFromHTTPParams(table(), &r, {QStringLiteral("price=12,3456"), QStringLiteral("amount=x")}));
    EXPECT_EQ(r.price.value, 123456);
    EXPECT_EQ(r.amount, 0);
}

TEST(RecordHttp, RoundTripAndUnlistedFieldsKeepTheirValues)
{
    const TKLTestrecordData r = sample();
    QStringList params;
    EXPECT_TRUE(TKLObject::ToHTTPParameters(table(), &r, params));
    // Floating kinds in the regional float form.
    EXPECT_TRUE(params.contains(QStringLiteral("factor=0,1"))) << params.join(u'|').toStdString();
    TKLTestrecordData back;
    EXPECT_TRUE(TKLObject::FromHTTPParameters(table(), &back, params));
    expectSameRecord(r, back);

    TKLTestrecordData untouched = sample();
    // False means that no entry matched a field: one name is unknown, and the other entry has no
    // equals sign at all.
    EXPECT_FALSE(RttiFieldsFromHTTPParams(table(), &untouched, {QStringLiteral("other=1"), QStringLiteral("x")}));
    expectSameRecord(untouched, sample());
    // Names are found without regard to case.
    EXPECT_TRUE(RttiFieldsFromHTTPParams(table(), &untouched, {QStringLiteral("AMOUNT=5")}));
    EXPECT_EQ(untouched.amount, 5);
}

TEST(RecordTextEncoding, ModesAsInTheTable)
{
    const QString text = QStringLiteral("Zeile 1\r\nÄrger");
    EXPECT_EQ(EncodeFieldText(text, 0), text);
    // The argument holds backslashes followed by letters, not control characters. Mode 0 writes
    // the text unchanged but still resolves these escapes when reading.
    EXPECT_EQ(DecodeFieldText(QStringLiteral("a\\r\\nb"), 0), QStringLiteral("a\r\nb"));
    // Mode 1 is the suite's Encode64 for 8-bit texts.
    EXPECT_EQ(EncodeFieldText(text, 1), Encode64(text));
    EXPECT_EQ(DecodeFieldText(EncodeFieldText(text, 1), 1), text);
    // Mode 2: standard Base64 without line breaks; a text that is no Base64 stays as it is.
    const QString longText(200, QLatin1Char('x'));
    // 200 characters give 268 in Base64, well past the 76 at which MIME encoders wrap, so a
    // wrapping encoder would be noticed.
    EXPECT_FALSE(EncodeFieldText(longText, 2).contains(QLatin1Char('\n')));
    EXPECT_EQ(DecodeFieldText(EncodeFieldText(text, 2), 2), text);
    // The space, the exclamation mark and the backslashes lie outside the Base64 alphabet, so the
    // text is kept and only its escapes are resolved.
    EXPECT_EQ(DecodeFieldText(QStringLiteral("kein base64!\\r\\n"), 2), QStringLiteral("kein base64!\r\n"));
    // ANSI texts go through Windows-1252.
    const QString ansi = QStringLiteral("Preis 5 €");
    // The euro sign exists in Windows-1252 but not in Latin-1, so a Latin-1 conversion would lose
    // it.
    EXPECT_EQ(DecodeAnsiFieldText(EncodeAnsiFieldText(ansi)), ansi);
}

TEST(RecordTextEncoding, TextsBeyondEightBitsSurviveWithoutAMessage)
{
    auto notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notes);
    // The Polish and Japanese letters have no place in Windows-1252, so this text survives only if
    // the codec has a form for characters beyond 8 bits.
    const QString wide = QStringLiteral("Złoty 5 € – 日本");
    TKLTestrecordData r;
    r.name = wide;
    TKLTestrecordData back;
    ASSERT_EQ(RttiFieldsFromJSON(RttiFieldsToJSON(table(), &r), table(), &back), 0);
    EXPECT_EQ(back.name, wide);
    QStringList params;
    RttiFieldsToHTTPParams(table(), &r, params);
    TKLTestrecordData back2;
    RttiFieldsFromHTTPParams(table(), &back2, params);
    EXPECT_EQ(back2.name, wide);
    // Covers both the JSON and the HTTP path above, as the notifier stays in scope for the whole
    // test.
    EXPECT_TRUE(notes->messages.isEmpty());
}

} // namespace
