// Whole numbers of any length: texts in and out, 64-bit and float values,
// long division (also the add-back step), shifts, powers and the MOD 97 check
// digits the invoices compute with them.
#include "klvli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kl;

namespace {

TVLI hex(const char *text)
{
    TVLI v;
    v.SetAsHex(QString::fromLatin1(text));
    return v;
}

TVLI dec(const char *text) { return TVLI(QString::fromLatin1(text)); }

} // namespace

TEST(VLIValues, DecimalTexts)
{
    // Text that is not a number throughout gives 0, not the part that could be read: 12a4 is 0 and
    // not 12. Blanks around the number are skipped, blanks inside it are not, and a second sign
    // spoils it.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-123456789012345678901234567890", "-123456789012345678901234567890"},
        {"1000000000", "1000000000"},              // one nine-digit group plus one
        {"000000000000000000000000042", "42"},
        {"-0", "0"},
        {" +42 ", "42"},
        {"12a4", "0"},
        {"", "0"},
        {"   ", "0"},
        {"-", "0"},
        {"+-5", "0"},
        {"1 2", "0"},
        {"0x10", "0"},
        {"١٢", "0"},   // Arabic-Indic digits are no decimal digits here
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.in).AsString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(VLIValues, MinusZeroIsZero)
{
    const TVLI zero;
    const TVLI minusZero = dec("-0");
    EXPECT_TRUE(minusZero.Equal(zero));
    EXPECT_EQ(minusZero.Compare(zero), 0);
    EXPECT_EQ(minusZero.Sign(), 0);

    // A negative value that becomes 0 is not negative either.
    TVLI v(qint32(-5));
    v.Add(qint32(5));
    EXPECT_TRUE(v.Equal(zero));
    EXPECT_EQ(v.Compare(zero), 0);
    TVLI w(qint32(-7));
    w.Multiply(qint32(0));
    EXPECT_TRUE(w.Equal(zero));
    // Negating zero must not set a sign either, or the text would read -0.
    TVLI z;
    z.Negate();
    EXPECT_TRUE(z.Equal(zero));
    EXPECT_EQ(z.AsString(), u"0");
}

TEST(VLIValues, HexTexts)
{
    TVLI twoTo32(qint64(1) << 32);
    EXPECT_EQ(twoTo32.AsHex(), u"$100000000");
    EXPECT_EQ(hex("$FFFFFFFF").AsString(), u"4294967295");
    EXPECT_EQ(hex("ffffffff").AsString(), u"4294967295");
    EXPECT_EQ(hex(" $1 ").AsString(), u"1");
    EXPECT_EQ(hex("$0").AsHex(), u"$0");
    EXPECT_EQ(TVLI().AsHex(), u"$0");
    EXPECT_EQ(hex("$12G4").AsString(), u"0");
    EXPECT_EQ(hex("").AsString(), u"0");
    EXPECT_EQ(hex("$000000000000000000000001").AsHex(), u"$1");
    EXPECT_EQ(hex("$7FFFFFFF800000000000000000000000").AsHex(), u"$7FFFFFFF800000000000000000000000");
    EXPECT_EQ(hex("$10000000000000000").AsString(), u"18446744073709551616");
    // The sign is not shown.
    EXPECT_EQ(TVLI(qint32(-255)).AsHex(), u"$FF");
}

TEST(VLIValues, Int64AndInteger)
{
    // 4294967301 is 2^32 + 5, so AsInteger gives 5 and drops the rest without an exception. It
    // does raise for 2^63 below: what it refuses is a value outside the 64-bit range, not one
    // outside the 32-bit range.
    TVLI v(qint64(4294967301));
    EXPECT_EQ(v.AsInt64(), 4294967301);
    EXPECT_EQ(v.AsString(), u"4294967301");
    EXPECT_EQ(v.AsInteger(), 5);   // the low 32 bits

    // The lowest value is left out of the round trip and checked as text below; its magnitude 2^63
    // is one more than the highest qint64.
    const qint64 extremes[] = {0, 1, -1, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() + 1};
    for (const qint64 x : extremes)
        EXPECT_EQ(TVLI(x).AsInt64(), x) << x;
    EXPECT_EQ(TVLI(std::numeric_limits<qint64>::min()).AsString(), u"-9223372036854775808");
    EXPECT_EQ(dec("9223372036854775807").AsInt64(), std::numeric_limits<qint64>::max());

    TVLI twoTo63;
    twoTo63.ShiftLeft(TVLI(qint32(1)), 63);
    EXPECT_EQ(twoTo63.AsString(), u"9223372036854775808");
    EXPECT_THROW(twoTo63.AsInt64(), EIntOverflow);
    EXPECT_THROW(twoTo63.AsInteger(), EIntOverflow);
    EXPECT_THROW(dec("123456789012345678901234567890").AsInt64(), EIntOverflow);

    TVLI i;
    i.SetAsInteger(-42);
    EXPECT_EQ(i.AsString(), u"-42");
}

TEST(VLIValues, Floats)
{
    // -0.4 rounds to zero and must lose its sign on the way. The last row is 2^63 - 1024, since
    // doubles just below 2^63 lie 1024 apart.
    const struct {
        double in;
        const char *out;
    } cases[] = {
        {2.5, "2"},   // ties to even
        {3.5, "4"},
        {-2.5, "-2"},
        {-0.4, "0"},
        {1e18, "1000000000000000000"},
        {9223372036854774784.0, "9223372036854774784"},   // the largest double below 2^63
    };
    for (const auto &c : cases) {
        TVLI v;
        v.SetAsFloat(c.in);
        EXPECT_EQ(v.AsString(), QString::fromLatin1(c.out)) << c.in;
    }
    TVLI v;
    // The accepted range excludes both ends: 2^63 does not fit a qint64, and -2^63 is refused too
    // although it would.
    EXPECT_THROW(v.SetAsFloat(9223372036854775808.0), EIntOverflow);
    EXPECT_THROW(v.SetAsFloat(-9223372036854775808.0), EIntOverflow);
    EXPECT_THROW(v.SetAsFloat(std::numeric_limits<double>::quiet_NaN()), EIntOverflow);
    EXPECT_THROW(v.SetAsFloat(std::numeric_limits<double>::infinity()), EIntOverflow);
    EXPECT_EQ(v.AsString(), u"0");   // a refused float changes nothing
    EXPECT_DOUBLE_EQ(dec("-123456789012345678901234567890").AsFloat(), -123456789012345678901234567890.0);
}

TEST(VLIValues, ShiftsPowersGcd)
{
    TVLI one(qint32(1));
    TVLI v;
    v.ShiftLeft(one, 64);
    EXPECT_EQ(v.AsString(), u"18446744073709551616");

    TVLI power;
    power.Power(TVLI(qint32(2)), 100);
    TVLI shifted;
    // The same number by two routes, 2^100 as a power and 2 * 2^99 as a shift, so a mistake in one
    // shows against the other.
    shifted.ShiftLeft(TVLI(qint32(2)), 99);
    EXPECT_TRUE(power.Equal(shifted));
    EXPECT_EQ(power.AsString(), u"1267650600228229401496703205376");

    TVLI p0;
    p0.Power(TVLI(qint32(7)), 0);
    EXPECT_EQ(p0.AsString(), u"1");
    TVLI negCube;
    negCube.Power(TVLI(qint32(-3)), 3);
    EXPECT_EQ(negCube.AsString(), u"-27");

    // Works on a copy of 2^64: 60 places down leaves 2^4 = 16, and five more push out the last set
    // bit.
    TVLI right = v;
    right.ShiftRight(60);
    EXPECT_EQ(right.AsString(), u"16");
    right.ShiftRight(5);
    EXPECT_EQ(right.AsString(), u"0");
    TVLI unchanged = dec("-12345");
    unchanged.ShiftRight(0);
    EXPECT_EQ(unchanged.AsString(), u"-12345");
    unchanged.ShiftRight(-3);
    EXPECT_EQ(unchanged.AsString(), u"-12345");
    // 12345 / 2 = 6172.5 and the fraction is dropped from the magnitude, so the result is -6172;
    // an arithmetic shift of a two's complement number would give -6173.
    unchanged.ShiftRight(1);
    EXPECT_EQ(unchanged.AsString(), u"-6172");   // the magnitude, the sign kept
    TVLI big = dec("123456789012345678901234567890");
    big.ShiftRight(1000);
    EXPECT_TRUE(big.IsZero());

    TVLI gcd;
    gcd.GCD(TVLI(qint32(48)), TVLI(qint32(180)));
    EXPECT_EQ(gcd.AsString(), u"12");
    TVLI sq = dec("99999999999");
    sq.Sqr();
    EXPECT_EQ(sq.AsString(), u"9999999999800000000001");
}

TEST(VLIValues, SumsAndProducts)
{
    // The first row carries past 32 bits, and the row with 2^64 and -1 borrows down from bit 64.
    // The small rows mix the signs: 5 + -8 comes to 8 - 5 = 3 with the sign of the larger
    // magnitude.
    const struct {
        const char *x;
        const char *y;
        const char *sum;
        const char *difference;
        const char *product;
    } cases[] = {
        {"4294967295", "1", "4294967296", "4294967294", "4294967295"},
        {"-5", "3", "-2", "-8", "-15"},
        {"5", "-8", "-3", "13", "-40"},
        {"-5", "-8", "-13", "3", "40"},
        {"18446744073709551616", "-1", "18446744073709551615", "18446744073709551617", "-18446744073709551616"},
        {"123456789012345678901234567890", "987654321098765432109876543210", "1111111110111111111011111111100",
         "-864197532086419753208641975320", "121932631137021795226185032733622923332237463801111263526900"},
    };
    for (const auto &c : cases) {
        TVLI r;
        r.Add(dec(c.x), dec(c.y));
        EXPECT_EQ(r.AsString(), QString::fromLatin1(c.sum)) << c.x << " + " << c.y;
        r.Subtract(dec(c.x), dec(c.y));
        EXPECT_EQ(r.AsString(), QString::fromLatin1(c.difference)) << c.x << " - " << c.y;
        r.Multiply(dec(c.x), dec(c.y));
        EXPECT_EQ(r.AsString(), QString::fromLatin1(c.product)) << c.x << " * " << c.y;
    }
    TVLI self = dec("123456789012345678901234567890");
    // Target and operand are the same object here; the operand must not be lost while the result
    // is written.
    self.Subtract(self);
    EXPECT_TRUE(self.IsZero());
    TVLI counter(qint32(-1));
    counter.Inc();
    counter.Inc();
    EXPECT_EQ(counter.AsString(), u"1");
    counter.Dec();
    counter.Dec();
    EXPECT_EQ(counter.AsString(), u"-1");
}

TEST(VLIValues, AssignAndCompare)
{
    TVLI v;
    EXPECT_THROW(v.Assign(nullptr), EAssignError);
    // The second call is there to read the message, which EXPECT_THROW does not hand out. If
    // nothing were thrown, this block would pass silently; the check above covers that.
    try {
        v.Assign(nullptr);
    } catch (const EAssignError &e) {
        EXPECT_EQ(e.message(), u"Can't assign nil");
    }
    const TVLI source = dec("-42");
    v.Assign(&source);
    EXPECT_TRUE(v.Equal(source));
    v.Assign(&v);
    EXPECT_EQ(v.AsString(), u"-42");

    EXPECT_EQ(dec("-5").Compare(dec("3")), -1);
    EXPECT_EQ(dec("-5").Compare(dec("-3")), -1);
    EXPECT_EQ(dec("-5").CompareAbs(dec("3")), 1);
    EXPECT_EQ(dec("4294967296").Compare(dec("4294967295")), 1);
    EXPECT_TRUE(dec("7").Odd());
    EXPECT_FALSE(dec("4294967296").Odd());
}

TEST(VLIDivision, QuotientsAndRemainders)
{
    // Division truncates toward zero and the remainder takes the sign of the dividend: -10 = 3 *
    // -3 - 1, but 10 = -3 * -3 + 1. A zero dividend gives 0 and 0 even for the divisor 0, so the
    // error for a zero divisor needs a dividend other than 0.
    const struct {
        const char *x;
        const char *y;
        const char *quotient;
        const char *remainder;
    } cases[] = {
        {"10", "3", "3", "1"},
        {"-10", "3", "-3", "-1"},
        {"10", "-3", "-3", "1"},
        {"0", "0", "0", "0"},
        {"0", "5", "0", "0"},
        {"3", "10", "0", "3"},
        {"-7", "7", "-1", "0"},
        {"123456789012345678901234567890", "97", "1272750402189130710322005854", "52"},
        {"370400440532013000131489", "97", "3818561242598072166304", "1"},
        {"123456789012345678901234567890", "18446744073709551617", "6692605942", "14083847767144659676"},
    };
    for (const auto &c : cases) {
        TVLI q;
        TVLI r;
        q.Divide(dec(c.x), dec(c.y), r);
        EXPECT_EQ(q.AsString(), QString::fromLatin1(c.quotient)) << c.x << " div " << c.y;
        EXPECT_EQ(r.AsString(), QString::fromLatin1(c.remainder)) << c.x << " mod " << c.y;
    }
}

TEST(VLIDivision, AddBackStep)
{
    TVLI q;
    TVLI r;
    // The first estimate for the 32-bit quotient digit is $FFFFFFFF, because $7FFFFFFF80000000 /
    // $80000000 is exactly that. Times the divisor it exceeds the dividend by $FFFFFFFF, so long
    // division must lower it by one and add the divisor back: $800000000000000000000001 -
    // $FFFFFFFF = $7FFFFFFFFFFFFFFF00000002, the expected remainder.
    q.Divide(hex("$7FFFFFFF800000000000000000000000"), hex("$800000000000000000000001"), r);
    EXPECT_EQ(q.AsHex(), u"$FFFFFFFE");
    EXPECT_EQ(r.AsHex(), u"$7FFFFFFFFFFFFFFF00000002");
}

TEST(VLIDivision, ByZeroRaisesAndChangesNothing)
{
    // Both targets start with recognisable values, so writing to them before the divisor is
    // checked would show. The dividend 5 must not be 0, as 0 div 0 raises nothing.
    TVLI q = dec("77");
    TVLI r = dec("88");
    try {
        q.Divide(dec("5"), TVLI(), r);
        FAIL() << "no exception";
    } catch (const EDivByZero &e) {
        EXPECT_EQ(e.message(), u"Divide by 0");
    }
    EXPECT_EQ(q.AsString(), u"77");
    EXPECT_EQ(r.AsString(), u"88");
    qint64 rest = 0;
    EXPECT_THROW(q.Divide(qint64(0), rest), EDivByZero);
}

TEST(VLIDivision, SmallDivisorsAndAliasing)
{
    TVLI v = dec("123456789012345678901234567890");
    qint64 rest64 = 0;
    // This overload divides in place: v is dividend and quotient, and the remainder goes to a
    // plain integer.
    v.Divide(qint64(97), rest64);
    EXPECT_EQ(rest64, 52);
    EXPECT_EQ(v.AsString(), u"1272750402189130710322005854");

    TVLI w(qint32(-10));
    qint32 rest32 = 0;
    w.Divide(qint32(3), rest32);
    EXPECT_EQ(w.AsString(), u"-3");
    EXPECT_EQ(rest32, -1);

    // X as quotient and as remainder object.
    TVLI x = dec("1000");
    TVLI r;
    // 1000 = 142 * 7 + 6 must come out although the dividend object is overwritten by one of the
    // results.
    x.Divide(x, dec("7"), r);
    EXPECT_EQ(x.AsString(), u"142");
    EXPECT_EQ(r.AsString(), u"6");
    TVLI y = dec("1000");
    TVLI q;
    q.Divide(y, dec("7"), y);
    EXPECT_EQ(q.AsString(), u"142");
    EXPECT_EQ(y.AsString(), u"6");
}

TEST(VLIDivision, IbanCheckDigits)
{
    // DE89 3704 0044 0532 0130 00: the rearranged digits with "00" give 98 - 9 = 89.
    TVLI v(QStringLiteral("370400440532013000131400"));
    qint64 rest = 0;
    v.Divide(qint64(97), rest);
    EXPECT_EQ(98 - rest, 89);
}
