// The QR payloads of invoices: GiroCode (EPC) and the Swiss QR-bill with
// structured addresses.
#include "paymentcodes.h"

#include "paymentcodes_cases.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kl;
using namespace kl::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// BIC and IBAN are fixed and the reference is left empty, so that a purpose is allowed.
QString giro(const QString &currency, const QString &name, const QString &purpose, const QString &hint, double value)
{
    return GetEPCQRCodeText(currency, QStringLiteral("COBADEFFXXX"), name, QStringLiteral("DE89370400440532013000"),
                            QString(), purpose, hint, CurrencyFromDouble(value));
}

TSwissQRAddress creditor() { return SwissCreditorSample(); }
TSwissQRAddress debtor() { return SwissDebtorSample(); }

// Currency and message are fixed. An error of the builder is not caught here, which the refusal
// test further down relies on.
QString swiss(const QString &iban, const TSwissQRAddress &c, const TSwissQRAddress &d, double value)
{
    return GetSwissQRCodeText(QStringLiteral("CHF"), iban, c, d, QStringLiteral("Rechnung 4711"),
                              CurrencyFromDouble(value));
}

} // namespace

// Amounts have a point, two decimals and no thousands separator, and an empty code becomes EUR.
// Half a cent is rounded up: 0.005 gives 0.01. The formatter itself does not mind 0.00; refusing
// it is left to the GiroCode builder.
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
    // Breaks stand between lines and not after the last, so twelve lines have eleven of them.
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
    // The note's line is left out together with the break before it: ten breaks, eleven lines.
    EXPECT_EQ(noNote.count(CRLF), 10);
    EXPECT_EQ(noNote.split(CRLF).size(), 11);
    EXPECT_TRUE(noNote.endsWith(QStringLiteral("Rechnung 4711")));

    // Empty arguments give empty lines; trailing empty lines are left out.
    const QString empty = GetEPCQRCodeText(QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                           CurrencyFromDouble(1));
    // Three empty lines for BIC, name and IBAN stay, because the amount follows them and its
    // position must not move. The four empty lines after the amount are dropped. The builder does
    // not insist on any of the three being filled.
    EXPECT_EQ(empty, QStringLiteral("BCD\r\n002\r\n1\r\nSCT\r\n\r\n\r\n\r\nEUR1.00"));
}

TEST(PaymentCodes, GiroCodeCutsCharactersNotHalves)
{
    // The name has 71 characters but 72 UTF-16 units, since the emoji takes two. A cut after 70
    // units would leave half of the emoji; the cut after 70 characters keeps it whole and drops
    // the "b".
    QString name(69, u'a');
    name += QString::fromUtf8("😀b");   // the 70th character is a surrogate pair
    const QStringList lines = giro(QString(), name, QString(), QStringLiteral("x"), 1).split(CRLF);
    EXPECT_EQ(lines.at(5), QString(69, u'a') + QString::fromUtf8("😀"));
}

TEST(PaymentCodes, SwissQRBill)
{
    const QString payload = swiss(kSwissIban, creditor(), debtor(), 199.95);
    // The bill has a fixed length of 31 lines. Empty fields keep their line, because a reader
    // finds each value by its position alone.
    EXPECT_EQ(payload.count(CRLF), 30);
    EXPECT_FALSE(payload.endsWith(CRLF));
    const QStringList lines = payload.split(CRLF);
    ASSERT_EQ(lines.size(), 31);
    const QString e;   // an empty line
    const QStringList expected{
        "SPC", "0200", "1", "CH9300762011623852957",                                             // 1-4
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
                                  QString(20, u'p'), QString(40, u't'), QStringLiteral("LI")};
    const QStringList lines = swiss(QStringLiteral("LI21 0881 0000 2324 013A A"), longOne, {}, 5).split(CRLF);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.at(5).size(), 70);
    EXPECT_EQ(lines.at(6).size(), 70);
    EXPECT_EQ(lines.at(7).size(), 16);
    EXPECT_EQ(lines.at(8).size(), 16);
    EXPECT_EQ(lines.at(9).size(), 35);
    EXPECT_EQ(lines.at(10), u"LI") << "a country is never cut";
    for (int n = 21; n <= 27; ++n)
        EXPECT_TRUE(lines.at(n - 1).isEmpty()) << n;   // no debtor: no address at all
}

TEST(PaymentCodes, SwissRefusesWhatBreaksTheStandard)
{
    TSwissQRAddress noTown = creditor();
    noTown.town.clear();
    TSwissQRAddress debtorWithoutTown = debtor();
    // A town made of blanks alone counts as missing, just like an empty one.
    debtorWithoutTown.town = QStringLiteral("  ");
    // The field is the name the error must carry. A wholly empty creditor is reported by its town,
    // not by its name, while a wholly empty debtor is allowed and so has no place in this table.
    const struct {
        const char *iban;
        TSwissQRAddress creditor;
        TSwissQRAddress debtor;
        double value;
        const char *field;
    } cases[] = {
        {"DE89370400440532013000", creditor(), debtor(), 10, "IBAN"},
        {"", creditor(), debtor(), 10, "IBAN"},
        {"CH9300762011623852957", creditor(), debtor(), 1'000'000'000.00, "Value"},
        {"CH9300762011623852957", creditor(), debtor(), -1, "Value"},
        {"CH9300762011623852957", noTown, debtor(), 10, "EmpfaengerOrt"},
        {"CH9300762011623852957", TSwissQRAddress{}, debtor(), 10, "EmpfaengerOrt"},
        {"CH9300762011623852957", creditor(), debtorWithoutTown, 10, "ZahlungspflichtigerOrt"},
    };
    for (const auto &c : cases) {
        try {
            swiss(QString::fromLatin1(c.iban), c.creditor, c.debtor, c.value);
            // Reached only when the builder did not throw. The failure is recorded and the loop
            // goes on with the next case.
            ADD_FAILURE() << "accepted: " << c.field;
        } catch (const EPaymentCodeError &e) {
            EXPECT_EQ(e.field(), QString::fromLatin1(c.field));
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.field))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(swiss(QStringLiteral("CH9300762011623852957"), creditor(), debtor(), 999'999'999.99).split(CRLF).at(18),
              u"999999999.99");
}

// ---- what the standards forbid

namespace {

// The field named by the payload's error; empty when it was accepted.
template <typename Build>
QString refusedField(Build build, std::string *message = nullptr)
{
    // Just the payment error is caught; any other exception passes on and fails the test, so it
    // cannot be taken for a refusal.
    try {
        build();
    } catch (const EPaymentCodeError &e) {
        // An accepted payload leaves the caller's message as it was.
        if (message)
            *message = e.message().toStdString();
        // The message must show the field in parentheses, which makes it possible to tell "IBAN"
        // from the same word elsewhere in the text.
        EXPECT_TRUE(e.message().contains(u'(' + e.field() + u')')) << e.message().toStdString();
        return e.field();
    }
    return QString();
}

// A refusal: the arguments and the field its error must name.
template <typename Args>
struct TRefusal {
    const char *name;
    Args args;
    const char *field;
};

// Each case is refused with an error that names its field.
template <typename Args, typename Build>
void expectRefusals(const QList<TRefusal<Args>> &cases, Build build)
{
    for (const TRefusal<Args> &c : cases) {
        // Declared anew for each case, so that a payload accepted by mistake is not reported with
        // the message of the case before.
        std::string message;
        // The build runs before the failure text is put together, so the message is already filled
        // when it is printed.
        EXPECT_EQ(refusedField([&] { build(c.args); }, &message), QString::fromLatin1(c.field))
            << c.name << ": " << message;
    }
}

template <typename Args, typename Change>
Args changed(Args args, Change change)
{
    // The arguments came in by value, so the change works on a copy and the caller's sample stays
    // as it is.
    change(args);
    return args;
}

} // namespace

TEST(PaymentCodes, GiroCodeRefusesWhatEpc069Forbids)
{
    // Each call starts from a fresh sample, so a case breaks just the rule it names.
    const auto with = [](auto change) { return changed(GiroCodeSample(), change); };
    // (331 - 89) / 2 = 121 umlauts fill the payload to exactly 331 bytes; the case with an added
    // "x" has 332.
    const int umlauts = (331 - kGiroCodeSampleBytesBesidesPurpose) / 2;
    // The argument type is named here because it cannot be deduced from a braced list. Too many
    // bytes are blamed on the text that takes most of them: on the purpose in three cases, on the
    // name in the emoji case. BIC, IBAN, currency and reference are refused for a line break or
    // tab, where the free texts would get a blank.
    expectRefusals<TGiroCodeArgs>({
        {"amount 0.00", with([](TGiroCodeArgs &a) { a.value = 0; }), "Value"},
        {"negative amount", with([](TGiroCodeArgs &a) { a.value = -5; }), "Value"},
        {"amount of a thousand million", with([](TGiroCodeArgs &a) { a.value = 1'000'000'000.00; }), "Value"},
        {"Swiss francs", with([](TGiroCodeArgs &a) { a.currency = QStringLiteral("CHF"); }), "CurrencyString"},
        {"dollars", with([](TGiroCodeArgs &a) { a.currency = QStringLiteral("USD"); }), "CurrencyString"},
        {"reference and purpose together",
         with([](TGiroCodeArgs &a) { a.reference = QStringLiteral("RF18539007547034"); }), "reference"},
        {"every text at its longest: 353 bytes", with([](TGiroCodeArgs &a) {
             // These are the full lengths after cutting, so cutting does not help: the sample's 89
             // bytes grow by 59 for the name and 65 for the note, and with 140 for the purpose
             // that makes 353.
             a.receipient = QString(70, u'N');
             a.purpose = QString(140, u'P');
             a.hint = QString(70, u'H');
         }), "purpose"},
        {"140 umlauts: 353 bytes", with([](TGiroCodeArgs &a) { a.purpose = QString(140, u'ü'); }), "purpose"},
        {"one byte over 331",
         with([&](TGiroCodeArgs &a) { a.purpose = QString(umlauts, u'ä') + u'x'; }), "purpose"},
        {"a name of 70 emoji", with([](TGiroCodeArgs &a) {
             // Seventy emoji pass the limit of 70 characters but take 280 bytes. With 78 bytes for
             // the rest and 13 for the purpose the payload would have 371.
             a.receipient.clear();
             for (int i = 0; i < 70; ++i)
                 a.receipient += QString::fromUtf8("😀");
         }), "Receipient"},
        {"line break in the BIC", with([](TGiroCodeArgs &a) { a.bic = QStringLiteral("COBA\r\nDEFFXXX"); }), "BIC"},
        {"line break in the IBAN",
         with([](TGiroCodeArgs &a) { a.iban = QStringLiteral("DE89370400440532013000\n"); }), "IBAN"},
        {"line break in the currency",
         with([](TGiroCodeArgs &a) { a.currency = QStringLiteral("EUR\r\n"); }), "CurrencyString"},
        {"tab in the reference", with([](TGiroCodeArgs &a) {
             a.reference = QStringLiteral("RF18\t539007547034");
             // The purpose has to go, because reference and purpose together are refused under the
             // same field name and would hide what is tested here.
             a.purpose.clear();
         }), "reference"},
    }, GiroCodeOf);
}

TEST(PaymentCodes, GiroCodesTheBuilderAcceptsKeepTheStandard)
{
    for (const TGiroCodeCase &c : AcceptedGiroCodes()) {
        SCOPED_TRACE(c.name);
        QString payload;
        ASSERT_NO_THROW(payload = GiroCodeOf(c.args));
        // The limit counts UTF-8 bytes, not characters; the umlaut case reaches it exactly.
        EXPECT_LE(payload.toUtf8().size(), 331);
        const QStringList lines = payload.split(CRLF);
        // There may be fewer than twelve lines, since empty ones at the end are left out.
        EXPECT_LE(lines.size(), 12);
        EXPECT_EQ(lines.mid(0, 4), (QStringList{"BCD", "002", "1", "SCT"}));
        EXPECT_EQ(lines.at(6), c.args.iban);
        for (const QString &line : lines) {
            // The split has removed each CRLF, so any CR or LF still found is a stray one out of a
            // field.
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\t') ||
                         line.contains(QChar(0x2028)))
                << line.toStdString();
            // An empty line is allowed, but one of blanks alone is not.
            EXPECT_FALSE(line.endsWith(u' ') && line.trimmed().isEmpty());
        }
    }
}

TEST(PaymentCodes, GiroCodeFreeTextsTakeABlankForEachLineBreakAndTheNoteIsCutTo70)
{
    TGiroCodeArgs a = GiroCodeSample();
    a.receipient = QStringLiteral("Firma\r\nAbteilung");
    a.purpose = QStringLiteral("Rechnung\n4711\rvom\t1.3.");
    a.hint = QStringLiteral("Danke\u2028sehr");
    QStringList lines = GiroCodeOf(a).split(CRLF);
    ASSERT_EQ(lines.size(), 12);
    // The pair CR LF counts as one break and gives one blank, not two.
    EXPECT_EQ(lines.at(5), u"Firma Abteilung");
    EXPECT_EQ(lines.at(6), u"DE89370400440532013000");
    EXPECT_EQ(lines.at(10), u"Rechnung 4711 vom 1.3.");
    EXPECT_EQ(lines.at(11), u"Danke sehr");

    a = GiroCodeSample();
    // 70 characters and six more; the note must end right before "zuviel".
    a.hint = QString(70, u'h') + QStringLiteral("zuviel");
    lines = GiroCodeOf(a).split(CRLF);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.at(11), QString(70, u'h'));
}

TEST(PaymentCodes, SwissRefusesAccountsCurrenciesAndAddressesTheQrBillForbids)
{
    const auto with = [](auto change) { return changed(SwissQRSample(), change); };
    // Blanks in an IBAN are accepted but hyphens are not. The case with wrong check digits differs
    // from the valid IBAN in 94 for 93 alone, so nothing but the checksum can refuse it. An empty
    // currency is refused here, where the GiroCode takes it as euro. Names may contain line
    // breaks, but postcode, house number and country may not.
    expectRefusals<TSwissQRArgs>({
        {"QR-IBAN without QR reference",
         with([](TSwissQRArgs &a) { a.iban = QStringLiteral("CH44 3199 9123 0008 8901 2"); }), "IBAN"},
        {"wrong check digits", with([](TSwissQRArgs &a) { a.iban = QStringLiteral("CH9400762011623852957"); }), "IBAN"},
        {"a digit too few", with([](TSwissQRArgs &a) { a.iban = QStringLiteral("CH930076201162385295"); }), "IBAN"},
        {"a character no IBAN has",
         with([](TSwissQRArgs &a) { a.iban = QStringLiteral("CH93-0076-2011-6238-5295-7"); }), "IBAN"},
        {"line break in the IBAN",
         with([](TSwissQRArgs &a) { a.iban = QStringLiteral("CH93 0076 2011\r\n6238 5295 7"); }), "IBAN"},
        {"dollars", with([](TSwissQRArgs &a) { a.currency = QStringLiteral("USD"); }), "CurrencyString"},
        {"no currency", with([](TSwissQRArgs &a) { a.currency.clear(); }), "CurrencyString"},
        {"line break after the currency",
         with([](TSwissQRArgs &a) { a.currency = QStringLiteral("CHF\r\n"); }), "CurrencyString"},
        {"creditor without name", with([](TSwissQRArgs &a) { a.creditor.name.clear(); }), "EmpfaengerName"},
        {"creditor without postcode", with([](TSwissQRArgs &a) { a.creditor.postcode = QStringLiteral(" "); }),
         "EmpfaengerPLZ"},
        {"creditor without country", with([](TSwissQRArgs &a) { a.creditor.country.clear(); }), "EmpfaengerLand"},
        {"line break in the creditor's postcode",
         with([](TSwissQRArgs &a) { a.creditor.postcode = QStringLiteral("80\n01"); }), "EmpfaengerPLZ"},
        {"tab in the creditor's house number",
         with([](TSwissQRArgs &a) { a.creditor.houseNumber = QStringLiteral("12\ta"); }), "EmpfaengerHausnummer"},
        {"line break in the creditor's country",
         with([](TSwissQRArgs &a) { a.creditor.country = QStringLiteral("C\nH"); }), "EmpfaengerLand"},
        {"debtor without name", with([](TSwissQRArgs &a) { a.debtor.name.clear(); }), "ZahlungspflichtigerName"},
        {"debtor without postcode", with([](TSwissQRArgs &a) { a.debtor.postcode.clear(); }), "ZahlungspflichtigerPLZ"},
        {"debtor without country", with([](TSwissQRArgs &a) { a.debtor.country.clear(); }), "ZahlungspflichtigerLand"},
    }, SwissQROf);
}

// A country goes into the code as it is given, an assigned ISO 3166-1 code in
// upper case, or the bill is refused naming the party's field: never cut to
// two letters ("AUT" is not Australia) nor changed in case.
TEST(PaymentCodes, SwissCountriesAreAssignedCodesInUpperCaseOrRefusedForTheirParty)
{
    // The refused entries cover codes that are too long or too short, unassigned ones, wrong case,
    // a country name and a blank inside the code.
    const struct {
        const char *country;
        bool accepted;
    } countries[] = {
        {"CH", true}, {"LI", true}, {"DE", true}, {"AT", true}, {"FR", true},
        {"AUT", false}, {"CHE", false}, {"XX", false}, {"C", false}, {"ch", false}, {"Ch", false}, {"Schweiz", false},
        {"C H", false}, {"XK", false},
    };
    for (const auto &c : countries) {
        const QString country = QString::fromLatin1(c.country);
        // Each country is tried for both parties, since the error has to name the right one of
        // them.
        for (const bool creditor : {true, false}) {
            SCOPED_TRACE(std::string(c.country) + (creditor ? " creditor" : " debtor"));
            TSwissQRArgs a = SwissQRSample();
            (creditor ? a.creditor : a.debtor).country = country;
            if (c.accepted) {
                QString payload;
                ASSERT_NO_THROW(payload = SwissQROf(a));
                EXPECT_EQ(payload.split(CRLF).at(creditor ? 10 : 26), country);
                continue;
            }
            const QString field = creditor ? QStringLiteral("EmpfaengerLand") : QStringLiteral("ZahlungspflichtigerLand");
            std::string message;
            EXPECT_EQ(refusedField([&] { SwissQROf(a); }, &message), field);
            const QString text = QString::fromStdString(message);
            // The message must quote the country as it was given, so that the user finds the wrong
            // entry, and name the party in words besides the field name.
            EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(country))) << message;
            EXPECT_TRUE(text.contains(creditor ? QStringLiteral("des Zahlungsempfängers")
                                               : QStringLiteral("des Zahlungspflichtigen")))
                << message;
            EXPECT_TRUE(text.contains(QStringLiteral("ISO 3166-1"))) << message;
        }
    }
}

TEST(PaymentCodes, SwissBillsTheBuilderAcceptsKeepTheStandard)
{
    for (const TSwissQRCase &c : AcceptedSwissQRBills()) {
        SCOPED_TRACE(c.name);
        QString payload;
        ASSERT_NO_THROW(payload = SwissQROf(c.args));
        const QStringList lines = payload.split(CRLF);
        // The number of lines does not depend on the case, even without a debtor. The fixed
        // indices below rely on it, so the test stops here if it is wrong.
        ASSERT_EQ(lines.size(), 31);
        // The expected IBAN is derived from the argument, so the cases with blanks or lower-case
        // letters need no column of their own.
        EXPECT_EQ(lines.at(3), QString(c.args.iban).remove(u' ').toUpper());
        EXPECT_TRUE(lines.at(19) == u"CHF" || lines.at(19) == u"EUR") << lines.at(19).toStdString();
        EXPECT_EQ(lines.at(27), u"NON");
        EXPECT_EQ(lines.at(30), u"EPD");
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
    }
}

TEST(PaymentCodes, SwissIbanIsWrittenInUpperCaseWithoutBlanksAndFreeTextsTakeBlanks)
{
    TSwissQRArgs a = SwissQRSample();
    // The checksum must hold for the lower-case form too, or the builder would refuse it before
    // writing it in upper case.
    a.iban = QStringLiteral("ch93 0076 2011 6238 5295 7");
    a.creditor.name = QStringLiteral("Muster AG\r\nBuchhaltung");
    a.creditor.street = QStringLiteral("Bahnhof-\nstrasse");
    a.debtor.town = QStringLiteral("Bern\rBümpliz");
    a.purpose = QStringLiteral("Rechnung 4711\r\nvom 1.3.");
    const QStringList lines = SwissQROf(a).split(CRLF);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.at(3), u"CH9300762011623852957");
    EXPECT_EQ(lines.at(5), u"Muster AG Buchhaltung");
    EXPECT_EQ(lines.at(6), u"Bahnhof- strasse");
    EXPECT_EQ(lines.at(25), QString::fromUtf8("Bern Bümpliz"));
    EXPECT_EQ(lines.at(29), u"Rechnung 4711 vom 1.3.");
}

// A QR-IBAN goes with QRR and nothing else; an ordinary IBAN goes with SCOR or NON but not with
// QRR. A wrong pair is reported under the IBAN, an unknown type under the type itself.
TEST(PaymentCodes, SwissReferenceTypeMustFitTheAccount)
{
    const QString qrIban = QStringLiteral("CH44 3199 9123 0008 8901 2");
    const struct {
        QString iban;
        const char *type;
        const char *field;   // empty: the pair fits
    } cases[] = {
        {qrIban, "QRR", ""},
        {qrIban, "SCOR", "IBAN"},
        {qrIban, "NON", "IBAN"},
        {kSwissIban, "QRR", "IBAN"},
        {kSwissIban, "SCOR", ""},
        {kSwissIban, "NON", ""},
        {kSwissIban, "ESR", "Referenztyp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusedField([&] { CheckSwissQRReferenceType(c.iban, QString::fromLatin1(c.type)); }),
                  QString::fromLatin1(c.field))
            << c.iban.toStdString() << " " << c.type;
    EXPECT_TRUE(IsSwissQRIBAN(qrIban));
    // The five digits after the check digits decide: 30000 is inside the range and 32000 is
    // already outside, so 31999 is the last one. The QR-IBAN above has 31999.
    EXPECT_TRUE(IsSwissQRIBAN(QStringLiteral("CH2130000001234567890")));   // the first institution number
    EXPECT_FALSE(IsSwissQRIBAN(QStringLiteral("CH5632000001234567890")));   // one past the last
    EXPECT_FALSE(IsSwissQRIBAN(kSwissIban));
    EXPECT_FALSE(IsSwissQRIBAN(QStringLiteral("DE89370400440532013000")));
}

TEST(PaymentCodes, SwissReferenceTypesCarryTheirReference)
{
    const QString qrIban = QStringLiteral("CH44 3199 9123 0008 8901 2");
    // An accepted reference is written without blanks and in upper case, so "rf18539007547034" and
    // the grouped form give the same line. NON has an empty reference and shows as "NON|". The
    // last case has a valid reference, so its refusal comes from the account alone.
    const struct {
        QString iban;
        const char *type;
        const char *reference;
        const char *written;   // lines 28 and 29; empty: refused naming the field below
        const char *field;
    } cases[] = {
        {qrIban, "QRR", "21 00000 00003 13947 14300 09017", "QRR|210000000003139471430009017", ""},
        {kSwissIban, "SCOR", "RF18 5390 0754 7034", "SCOR|RF18539007547034", ""},
        {kSwissIban, "SCOR", "rf18539007547034", "SCOR|RF18539007547034", ""},
        {kSwissIban, "NON", "", "NON|", ""},
        {qrIban, "QRR", "210000000003139471430009018", "", "reference"},       // wrong check digit
        {qrIban, "QRR", "21000000000313947143000901", "", "reference"},        // 26 digits
        {kSwissIban, "SCOR", "RF19539007547034", "", "reference"},              // wrong check digits
        {kSwissIban, "SCOR", "539007547034", "", "reference"},                  // no RF
        {kSwissIban, "SCOR", "RF18 5390 0754 7034 5678 9012 3", "", "reference"},   // longer than 25
        {kSwissIban, "NON", "RF18539007547034", "", "reference"},
        {kSwissIban, "QRR", "210000000003139471430009017", "", "IBAN"},         // no QR-IBAN
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.reference);
        // Used for both outcomes: refusedField() catches the error of a refused case, while an
        // error in an accepted case fails the test.
        const auto build = [&] {
            return GetSwissQRCodeText(QStringLiteral("CHF"), c.iban, creditor(), debtor(), QStringLiteral("Rechnung"),
                                      CurrencyFromDouble(10), QString::fromLatin1(c.type),
                                      QString::fromLatin1(c.reference));
        };
        // A filled field name marks a refusal; there are no lines to look at then.
        if (*c.field) {
            EXPECT_EQ(refusedField([&] { build(); }), QString::fromLatin1(c.field));
            continue;
        }
        const QStringList lines = build().split(CRLF);
        ASSERT_EQ(lines.size(), 31);
        EXPECT_EQ(lines.at(27) + u'|' + lines.at(28), QString::fromLatin1(c.written));
        EXPECT_EQ(lines.at(29), u"Rechnung");
        EXPECT_EQ(lines.at(30), u"EPD");
    }
}

TEST(PaymentCodes, SwissAddressFromTheStoredFields)
{
    // Postcode and town come from their own fields when these are filled; otherwise the second
    // address line is split at its blanks, so "  3011   Bern " gives "3011" and "Bern". A single
    // word such as "Vaduz" becomes the postcode and leaves the town empty, and the builder refuses
    // an address without a town.
    const struct {
        const char *address2, *zip, *city;
        const char *postcode, *town;
    } cases[] = {
        {"", "8001", "Zürich", "8001", "Zürich"},
        {"8001 Zürich", "", "", "8001", "Zürich"},
        {"  3011   Bern ", "", "", "3011", "Bern"},
        {"Postfach 12", "3011", "Bern", "3011", "Bern"},   // line 2 then shows in the printed blocks only
        {"Vaduz", "", "", "Vaduz", ""},
        {"", "", "", "", ""},
    };
    for (const auto &c : cases) {
        const TSwissQRAddress a =
            KLSwissQRAddress(QStringLiteral("Beispiel AG"), QStringLiteral(" Bahnhofstrasse 7 "),
                             QString::fromUtf8(c.address2), QString::fromUtf8(c.zip), QString::fromUtf8(c.city),
                             QStringLiteral("CH"));
        // Blanks around the street are removed, but the house number stays within it; the field of
        // its own remains empty and is not needed for an accepted bill.
        EXPECT_EQ(a.street, u"Bahnhofstrasse 7");
        EXPECT_TRUE(a.houseNumber.isEmpty());
        EXPECT_EQ(a.postcode, QString::fromUtf8(c.postcode)) << c.address2;
        EXPECT_EQ(a.town, QString::fromUtf8(c.town)) << c.address2;
        EXPECT_EQ(a.name, u"Beispiel AG");
        EXPECT_EQ(a.country, u"CH");
    }
}

TEST(PaymentCodes, QRAmountRoundsToFiveCentsOnlyWhenAsked)
{
    // With rounding the nearest multiple of 0.05 is taken: 107.72 goes down to 107.70 and 0.03 up
    // to 0.05. The text groups thousands with a blank, unlike the amount inside the payload.
    const struct {
        double amount;
        bool round;
        const char *expected;
    } cases[] = {
        {107.72, true, "107.70"}, {107.72, false, "107.72"}, {1234.57, false, "1 234.57"},
        {0.03, true, "0.05"},     {0.03, false, "0.03"},     {-50, false, "-50.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatQRAmount(CurrencyFromDouble(c.amount), c.round), QString::fromLatin1(c.expected))
            << c.amount << " " << c.round;
}

TEST(PaymentCodes, InvoiceGiroCodeCarriesTheNumberAsText)
{
    const auto code = [](const QString &currency, const QString &comment, double value,
                         const QString &name = QStringLiteral("Beispiel AG")) {
        return GetInvoiceEPCQRCodeText(currency, QStringLiteral("BYLADEM1001"), name,
                                       QStringLiteral("DE02 1203 0000 0000 2020 51"), QStringLiteral("R-2024-0100"),
                                       comment, CurrencyFromDouble(value));
    };
    // Invoice number and comment share the purpose line, so the text ends there and has no line
    // for a note. The blanks in the IBAN are removed on the way.
    EXPECT_EQ(code(QStringLiteral("EUR"), QStringLiteral("Danke"), 595),
              QStringLiteral("BCD\r\n002\r\n1\r\nSCT\r\nBYLADEM1001\r\nBeispiel AG\r\nDE02120300000000202051\r\n"
                             "EUR595.00\r\n\r\n\r\nRechnungsnummer: R-2024-0100 Danke"));
    // Without a comment no blank may be left after the number.
    EXPECT_TRUE(code(QStringLiteral("EUR"), QString(), 595).endsWith(u"\r\n\r\nRechnungsnummer: R-2024-0100"));
    // no code in another currency or below one cent
    EXPECT_TRUE(code(QStringLiteral("CHF"), QStringLiteral("Danke"), 595).isEmpty());
    // 0.004 is above zero but below a cent. These cases give an empty text instead of the error
    // the plain builder throws, so an invoice without a code is not a failure.
    EXPECT_TRUE(code(QStringLiteral("EUR"), QStringLiteral("Danke"), 0.004).isEmpty());
    EXPECT_TRUE(code(QStringLiteral("EUR"), QStringLiteral("Danke"), -10).isEmpty());

    // a long comment: 140 characters of text, fewer when the bytes run out
    QStringList lines = code(QStringLiteral("EUR"), QString(200, u'k'), 595).split(CRLF);
    ASSERT_EQ(lines.size(), 11);
    // "Rechnungsnummer: R-2024-0100 " takes 29 characters, so 111 of the 200 letters remain.
    EXPECT_EQ(lines.at(10).size(), 140);
    // Here the bytes run out before the characters do: 70 umlauts take 140 bytes, and everything
    // but the comment 241. The 90 bytes left hold 30 euro signs of three bytes each.
    lines = code(QStringLiteral("EUR"), QString(200, QChar(0x20AC)), 595, QString(70, QChar(0x00E4))).split(CRLF);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_LE(lines.join(CRLF).toUtf8().size(), 331);
    // The comment loses whole characters of three bytes, so at most two bytes may stay unused. A
    // shorter payload would mean that more was cut than necessary.
    EXPECT_GT(lines.join(CRLF).toUtf8().size(), 328);
    // The cut must take the comment from its end and leave the invoice number whole, with at least
    // one character of the comment behind it.
    EXPECT_TRUE(lines.at(10).startsWith(u"Rechnungsnummer: R-2024-0100 \u20AC"));
}
