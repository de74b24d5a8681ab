// Payment references of QR bills: the Swiss QR reference with its recursive
// modulo-10 check digit, the ISO 11649 creditor reference, and the IBAN and
// amount texts printed on the bill.
#include "paymentcodes.h"

#include "conversions.h"
#include "kl_exceptions.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(PaymentReferences, ESRCheckDigit)
{
    struct Case {
        const char *digits;
        char16_t expected;
    };
    const Case cases[] = {
        {"21000000000313947143000901", u'7'},
        {"21 00000 00003 13947 14300 0901", u'7'},   // blanks are no digits
        {"21-000000000313947143000901", u'7'},       // nor hyphens
        {"", u'0'},
        {"0", u'0'},
        {"1", u'1'},   // carry 9 -> 10 - 9
        {"12A4", u'@'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ESRCheckDigit(QString::fromUtf8(c.digits)), QChar(c.expected)) << c.digits;
}

TEST(PaymentReferences, ESRReferenceNumber)
{
    struct Case {
        const char *customerId;
        const char *number;
        bool check;
        bool grouped;
        const char *expected;
    };
    const Case cases[] = {
        {"210000", "313947143000901", true, false, "210000000003139471430009017"},
        {"210000", "313947143000901", true, true, "21 00000 00003 13947 14300 09017"},
        {"210000", "313947143000901", false, false, "21000000000313947143000901"},
        {"21-0000", "RE 3139-4714-3000-901", true, false, "210000000003139471430009017"},
        {"", "4711", false, true, "0 00000 00000 00000 00000 04711"},
        {"", "4711", true, false, "000000000000000000000047119"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildESRReferenceNumber(QString::fromUtf8(c.customerId), QString::fromUtf8(c.number), c.check,
                                          c.grouped),
                  QString::fromUtf8(c.expected))
            << c.customerId << " " << c.number;
}

TEST(PaymentReferences, ESRReferenceOf26DigitsOrMoreIsRefused)
{
    for (const char *number : {"31394714300090112345", "313947143000901123456789"}) {
        try {
            BuildESRReferenceNumber(QStringLiteral("210000"), QString::fromUtf8(number), true, true);
            ADD_FAILURE() << number << ": no error";
        } catch (const EInvalidArgument &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"210000\""))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(number))) << e.message().toStdString();
        }
    }
    // 25 digits together still fit.
    EXPECT_EQ(BuildESRReferenceNumber(QStringLiteral("210000"), QStringLiteral("3139471430009011234"), false, false),
              QStringLiteral("21000003139471430009011234"));
}

TEST(PaymentReferences, CreditorReference)
{
    struct Case {
        const char *reference;
        const char *built;
        const char *formatted;
    };
    const Case cases[] = {
        {"539007547034", "RF18539007547034", "RF18 5390 0754 7034"},
        {"5390 0754 7034", "RF18539007547034", "RF18 5390 0754 7034"},
        {"abc", "RF45ABC", "RF45 ABC"},
        {"ABC", "RF45ABC", "RF45 ABC"},
        {"7", "RF097", "RF09 7"},   // check digits below 10 keep their leading "0"
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BuildRFReference(QString::fromUtf8(c.reference)), QString::fromUtf8(c.built)) << c.reference;
        EXPECT_EQ(FormatRFReference(QString::fromUtf8(c.reference)), QString::fromUtf8(c.formatted)) << c.reference;
    }
    EXPECT_EQ(RFCheckDigits(QStringLiteral("abc")), RFCheckDigits(QStringLiteral("ABC")));
    EXPECT_THROW(BuildRFReference(QStringLiteral("R-4711")), EInvalidArgument);
}

TEST(PaymentReferences, IBANAndAmountTexts)
{
    EXPECT_EQ(FormatIBAN(QStringLiteral("DE8937 040044 0532013000")), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(FormatQRIBAN(QStringLiteral("CH44 31999 1230008 89012")), QStringLiteral("CH44 3199 9123 0008 8901 2"));
    EXPECT_EQ(GroupTextInBlocks(QStringLiteral("abcdefg"), 3), QStringLiteral("abc def g"));
    EXPECT_EQ(GroupTextInBlocks(QString(), 4), QString());

    struct Case {
        double amount;
        const char *expected;
    };
    const Case cases[] = {
        {1234.57, "1 234.55"}, {0.03, "0.05"}, {0.02, "0.00"}, {999.975, "1 000.00"},
        {1234567.5, "1 234 567.50"}, {-12.34, "-12.35"}, {0, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatQRAmount(CurrencyFromDouble(c.amount)), QString::fromUtf8(c.expected)) << c.amount;
}

} // namespace
