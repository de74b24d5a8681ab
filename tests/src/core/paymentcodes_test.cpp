// The QR payloads of invoices: GiroCode (EPC) and the Swiss QR-bill with
// structured addresses.
#include "paymentcodes.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kl;

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString giro(const QString &currency, const QString &name, const QString &purpose, const QString &hint, double value)
{
    return GetEPCQRCodeText(currency, QStringLiteral("COBADEFFXXX"), name, QStringLiteral("DE89370400440532013000"),
                            QString(), purpose, hint, CurrencyFromDouble(value));
}

TSwissQRAddress creditor()
{
    return {QStringLiteral("Muster AG"), QStringLiteral("Bahnhofstrasse"), QStringLiteral("12a"),
            QStringLiteral("8001"),      QStringLiteral("Zürich"),          QStringLiteral("CH")};
}

TSwissQRAddress debtor()
{
    return {QStringLiteral("Hans Beispiel"), QStringLiteral("Dorfweg"), QStringLiteral("3"),
            QStringLiteral("3000"),          QStringLiteral("Bern"),    QStringLiteral("CH")};
}

QString swiss(const QString &iban, const TSwissQRAddress &c, const TSwissQRAddress &d, double value)
{
    return GetSwissQRCodeText(QStringLiteral("CHF"), iban, c, d, QStringLiteral("Rechnung 4711"),
                              CurrencyFromDouble(value));
}

} // namespace

TEST(PaymentCodes, AmountTexts)
{
    const struct {
        const char *code;
        double value;
        const char *text;
    } cases[] = {
        {"", 12.3, "EUR12.30"},
        {"EUR", 1234.5, "EUR1234.50"},
        {"CHF", 1234567.891, "CHF1234567.89"},
        {"EUR", 0.005, "EUR0.01"},
        {"EUR", 0, "EUR0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPaymentCodeAmount(QString::fromLatin1(c.code), CurrencyFromDouble(c.value)),
                  QString::fromLatin1(c.text))
            << c.value;
}

TEST(PaymentCodes, GiroCode)
{
    const QString name80(80, u'N');
    const QString purpose150(150, u'P');
    const QString payload = giro(QString(), name80, purpose150, QStringLiteral("Danke"), 12.3);
    EXPECT_EQ(payload.count(CRLF), 11);
    EXPECT_FALSE(payload.endsWith(CRLF));
    const QStringList lines = payload.split(CRLF);
    ASSERT_EQ(lines.size(), 12);
    const QStringList expected{QStringLiteral("BCD"),
                               QStringLiteral("002"),
                               QStringLiteral("1"),
                               QStringLiteral("SCT"),
                               QStringLiteral("COBADEFFXXX"),
                               QString(70, u'N'),
                               QStringLiteral("DE89370400440532013000"),
                               QStringLiteral("EUR12.30"),
                               QString(),
                               QString(),
                               QString(140, u'P'),
                               QStringLiteral("Danke")};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(giro(QStringLiteral("EUR"), name80, purpose150, QStringLiteral("x"), 1234.5).split(CRLF).at(7),
              u"EUR1234.50");

    // Without a note the text ends after the purpose.
    const QString noNote = giro(QString(), QStringLiteral("Muster GmbH"), QStringLiteral("Rechnung 4711"), QString(), 1);
    EXPECT_EQ(noNote.count(CRLF), 10);
    EXPECT_EQ(noNote.split(CRLF).size(), 11);
    EXPECT_TRUE(noNote.endsWith(QStringLiteral("Rechnung 4711")));

    // Empty arguments give empty lines; trailing empty lines are left out.
    const QString empty = GetEPCQRCodeText(QString(), QString(), QString(), QString(), QString(), QString(), QString(), 0);
    EXPECT_EQ(empty, QStringLiteral("BCD\r\n002\r\n1\r\nSCT\r\n\r\n\r\n\r\nEUR0.00"));
}

TEST(PaymentCodes, GiroCodeCutsCharactersNotHalves)
{
    QString name(69, u'a');
    name += QString::fromUtf8("😀b");   // the 70th character is a surrogate pair
    const QStringList lines = giro(QString(), name, QString(), QStringLiteral("x"), 1).split(CRLF);
    EXPECT_EQ(lines.at(5), QString(69, u'a') + QString::fromUtf8("😀"));
}

TEST(PaymentCodes, SwissQRBill)
{
    const QString payload = swiss(QStringLiteral("CH44 3199 9123 0008 8901 2"), creditor(), debtor(), 199.95);
    EXPECT_EQ(payload.count(CRLF), 30);
    EXPECT_FALSE(payload.endsWith(CRLF));
    const QStringList lines = payload.split(CRLF);
    ASSERT_EQ(lines.size(), 31);
    const QString e;   // an empty line
    const QStringList expected{
        "SPC", "0200", "1", "CH4431999123000889012",                                             // 1-4
        "S", "Muster AG", "Bahnhofstrasse", "12a", "8001", QString::fromUtf8("Zürich"), "CH",    // 5-11 creditor
        e, e, e, e, e, e, e,                                                                      // 12-18
        "199.95", "CHF",                                                                          // 19-20
        "S", "Hans Beispiel", "Dorfweg", "3", "3000", "Bern", "CH",                              // 21-27 debtor
        "NON", e, "Rechnung 4711", "EPD",                                                         // 28-31
    };
    EXPECT_EQ(lines, expected);
}

TEST(PaymentCodes, SwissFieldLengthsAndMissingDebtor)
{
    const TSwissQRAddress longOne{QString(80, u'n'), QString(80, u's'), QString(20, u'h'),
                                  QString(20, u'p'), QString(40, u't'), QStringLiteral("CHE")};
    const QStringList lines = swiss(QStringLiteral("LI21 0881 0000 2324 013A A"), longOne, {}, 5).split(CRLF);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.at(5).size(), 70);
    EXPECT_EQ(lines.at(6).size(), 70);
    EXPECT_EQ(lines.at(7).size(), 16);
    EXPECT_EQ(lines.at(8).size(), 16);
    EXPECT_EQ(lines.at(9).size(), 35);
    EXPECT_EQ(lines.at(10), u"CH");
    for (int n = 21; n <= 27; ++n)
        EXPECT_TRUE(lines.at(n - 1).isEmpty()) << n;   // no debtor: no address at all
}

TEST(PaymentCodes, SwissRefusesWhatBreaksTheStandard)
{
    TSwissQRAddress noTown = creditor();
    noTown.town.clear();
    TSwissQRAddress debtorWithoutTown = debtor();
    debtorWithoutTown.town = QStringLiteral("  ");
    const struct {
        const char *iban;
        TSwissQRAddress creditor;
        TSwissQRAddress debtor;
        double value;
        const char *field;
    } cases[] = {
        {"DE89370400440532013000", creditor(), debtor(), 10, "IBAN"},
        {"", creditor(), debtor(), 10, "IBAN"},
        {"CH4431999123000889012", creditor(), debtor(), 1'000'000'000.00, "Value"},
        {"CH4431999123000889012", creditor(), debtor(), -1, "Value"},
        {"CH4431999123000889012", noTown, debtor(), 10, "EmpfaengerOrt"},
        {"CH4431999123000889012", TSwissQRAddress{}, debtor(), 10, "EmpfaengerOrt"},
        {"CH4431999123000889012", creditor(), debtorWithoutTown, 10, "ZahlungspflichtigerOrt"},
    };
    for (const auto &c : cases) {
        try {
            swiss(QString::fromLatin1(c.iban), c.creditor, c.debtor, c.value);
            ADD_FAILURE() << "accepted: " << c.field;
        } catch (const EPaymentCodeError &e) {
            EXPECT_EQ(e.field(), QString::fromLatin1(c.field));
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.field))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(swiss(QStringLiteral("CH4431999123000889012"), creditor(), debtor(), 999'999'999.99).split(CRLF).at(18),
              u"999999999.99");
}
