// Dates, times and numbers typed into a quick-entry line, with the clock on
// Friday 13.03.2026 10:00 (Berlin).
#include "typedtext.h"

#include "kl_clock.h"
#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

using namespace kl;

namespace {

class TypedText : public ::testing::Test {
protected:
    // A QDateTime built without a zone is local time, so toUTC() hands the clock the instant at
    // which local time reads 10:00. As a fixture member it is set up before a test body and
    // released after it, so the relative words below count from the same day.
    ScopedClock m_clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 13), QTime(10, 0)).toUTC())};
};

TDateTime day(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }
TDateTime hm(int h, int m) { return EncodeTime(h, m, 0); }

QString str(const char *utf8) { return QString::fromUtf8(utf8); }

// A typed line, the removal flag, the value and the text left.
struct TTypedCase {
    const char *text;
    bool remove;
    // 0.0 means that nothing was recognised; the text must then stay as typed even with removal
    // on.
    TDateTime expected;
    const char *rest;
};

template <size_t N>
void expectParsed(TDateTime (*parse)(QString &, bool), const TTypedCase (&cases)[N])
{
    for (const TTypedCase &c : cases) {
        QString text = str(c.text);
        EXPECT_EQ(parse(text, c.remove), c.expected) << c.text;
        EXPECT_EQ(text, str(c.rest)) << c.text;
    }
}

} // namespace

TEST_F(TypedText, Dates)
{
    // Montag and Do. resolve to the next such day, 16.03. and 19.03. Weeks count seven days, so 2
    // Wochen gives 13 + 14 = 27.03. A date without a year takes the clock's year. Removing a date
    // from the middle keeps the blanks on both sides, hence the two in the Frist row, whereas a
    // leading date takes its following blank along.
    const TTypedCase cases[] = {
        {"übermorgen", false, day(2026, 3, 15), "übermorgen"},
        {"bis übermorgen", false, day(2026, 3, 15), "bis übermorgen"},
        {"Übermorgen anrufen", true, day(2026, 3, 15), "anrufen"},
        {"morgen", false, day(2026, 3, 14), "morgen"},
        {"Gestern erledigt", true, day(2026, 3, 12), "erledigt"},
        {"heute", false, day(2026, 3, 13), "heute"},
        {"31.12.", false, day(2026, 12, 31), "31.12."},
        {"Frist 01.04.2027 prüfen", true, day(2027, 4, 1), "Frist  prüfen"},
        {"1.5.2025", false, 0.0, "1.5.2025"},
        {"31.12.26", true, day(2026, 12, 31), "26"},
        {"Freitag", false, 0.0, "Freitag"},
        {"Bericht diese Woche Freitag", true, day(2026, 3, 13), "Bericht Woche"},
        {"Bericht Montag", false, day(2026, 3, 16), "Bericht Montag"},
        {"Termin Do.x", false, day(2026, 3, 19), "Termin Do.x"},
        {"in 3 Tagen", false, day(2026, 3, 16), "in 3 Tagen"},
        {"in 2 Wochen", false, day(2026, 3, 27), "in 2 Wochen"},
        {"in 1 Woche", false, day(2026, 3, 20), "in 1 Woche"},
        {"Angebot schreiben", true, 0.0, "Angebot schreiben"},
        {"", true, 0.0, ""},
    };
    expectParsed(ParseDateFromText, cases);
}

TEST_F(TypedText, Times)
{
    const TTypedCase cases[] = {
        {"um 9:30", true, hm(9, 30), ""},
        {"Termin 14 Uhr", true, hm(14, 0), "Termin"},   // the blank before the hour goes with it
        {"14.30 Uhr", true, hm(14, 30), ""},
        {"Anruf um 8.15", true, hm(8, 15), "Anruf "},   // not trimmed
        {"Kein Termin", true, 0.0, "Kein Termin"},
        {"9:30", false, hm(9, 30), "9:30"},
    };
    expectParsed(ParseAtTimeFromText, cases);
    const TTypedCase fromCases[] = {{"Meeting von 8:00", true, hm(8, 0), "Meeting "}};
    expectParsed(ParseTimeFromText, fromCases);
}

TEST_F(TypedText, DateAndTime)
{
    // A time without a date belongs to today: 9:30 gives 13.03. 9:30 although the clock already
    // reads 10:00. With neither, the result is 0.0 and not today's date. The Angebot row loses
    // both parts and the blank in front of them.
    const TTypedCase cases[] = {
        {"um 9:30", false, day(2026, 3, 13) + hm(9, 30), "um 9:30"},
        {"Termin 14 Uhr", true, day(2026, 3, 13) + hm(14, 0), "Termin"},
        {"Angebot morgen um 14 Uhr", true, day(2026, 3, 14) + hm(14, 0), "Angebot"},
        {"Kundenbesuch 31.12. 8:15 Uhr", true, day(2026, 12, 31) + hm(8, 15), "Kundenbesuch"},
        {"Nur Text", true, 0.0, "Nur Text"},
    };
    expectParsed(ParseDateTimeFromText, cases);
}

TEST_F(TypedText, UnconvertibleDatesAndTimesRaiseAndKeepTheText)
{
    // These have the shape of a date or time, but no such value exists: February 2026 has no 30th
    // or 31st, and 1430 is no hour. The last one holds a valid morgen before the bad time, so it
    // shows that the date is not cut out when the time then fails.
    const char *texts[] = {"31.02.", "Abgabe 30.02.2026 morgen", "1430 Uhr", "Termin morgen 1430 Uhr"};
    for (const char *t : texts) {
        QString text = str(t);
        EXPECT_THROW(ParseDateTimeFromText(text, true), EConvertError) << t;
        EXPECT_EQ(text, str(t)) << t;
    }
    QString date = QStringLiteral("31.02.");
    EXPECT_THROW(ParseDateFromText(date, true), EConvertError);
    EXPECT_EQ(date, u"31.02.");
    QString time = QStringLiteral("1430 Uhr");
    EXPECT_THROW(ParseAtTimeFromText(time, true), EConvertError);
    EXPECT_EQ(time, u"1430 Uhr");
}

TEST_F(TypedText, Numbers)
{
    // n picks the n-th day count, starting at 1; 0 finds the single one as well, and a number past
    // the last gives 0. The 2 before the percent sign is no day count, so n = 2 reaches 30.
    const struct {
        const char *text;
        int n;
        int expected;
    } days[] = {
        {"14 Tage 2%, 30 Tage netto", 1, 14},
        {"14 Tage 2%, 30 Tage netto", 2, 30},
        {"14 Tage 2%, 30 Tage netto", 3, 0},
        {"zahlbar in 10 Tagen", 0, 10},
        {"1 Tag", 1, 1},
        {"", 1, 0},
    };
    for (const auto &c : days) {
        QString text = str(c.text);
        EXPECT_EQ(ParseDaysFromText(text, false, c.n), c.expected) << c.text << " n=" << c.n;
    }
    // n chooses the returned number, not what is removed: with n = 2 the text loses 14 Tage as
    // well as 30 Tage.
    QString terms = QStringLiteral("14 Tage 2%, 30 Tage netto");
    EXPECT_EQ(ParseDaysFromText(terms, true, 2), 30);
    EXPECT_EQ(terms, u"2%, netto");

    QString percent = QStringLiteral("2,5%");
    EXPECT_DOUBLE_EQ(ParsePercentFromText(percent, false), 2.5);
    QString discount = QStringLiteral("Skonto 3% bis");
    EXPECT_DOUBLE_EQ(ParsePercentFromText(discount, true), 3.0);
    EXPECT_EQ(discount, u"Skontobis");
    QString none = QStringLiteral("kein Prozent");
    EXPECT_EQ(ParsePercentFromText(none, true), 0.0);

    QString quantity = QStringLiteral("3x Schraube");
    EXPECT_EQ(ParseQuantityFromText(quantity, false), 3);
    EXPECT_EQ(ParseQuantityFromText(quantity, true), 3);
    EXPECT_EQ(quantity, u"Schraube");
}

TEST_F(TypedText, EmptyHugeAndBinaryTextsGiveZero)
{
    QString huge(1 << 20, u'a');
    for (int i = 0; i < huge.size(); i += 7)
        huge[i] = u' ';
    // 7919 is odd, so the products modulo 65536 run through the 16-bit values once apiece, in
    // scattered order.
    QString binary;
    for (int i = 0; i < 65536; ++i)
        binary.append(QChar(char16_t((i * 7919) & 0xFFFF)));   // lone surrogates included
    QString latin;
    for (int i = 0; i < 4096; ++i)
        latin.append(QChar(char16_t(i & 0xFF)));
    for (const QString &input : {QString(), huge, binary, latin}) {
        // One copy passes through the five parsers in turn, so a later one gets what the earlier
        // ones left.
        QString text = input;
        EXPECT_EQ(ParseDateTimeFromText(text, true), 0.0);
        EXPECT_EQ(ParseTimeFromText(text, true), 0.0);
        EXPECT_EQ(ParseQuantityFromText(text, true), 0);
        EXPECT_EQ(ParsePercentFromText(text, true), 0.0);
        EXPECT_EQ(ParseDaysFromText(text, true, 1), 0);
    }
}
