/*
 * Supplies named sets of builder arguments for the GiroCode and the Swiss QR-bill, each of them a
 * complete sample with at most a few fields changed. A chain of with() calls copies the sample,
 * applies one change to the copy and collects it, so the cases do not influence one another.
 * GiroCodeOf() and SwissQROf() then turn a set into its payload by calling the real builder, whose
 * errors pass through to the caller. Expected lengths are tied to the GiroCode sample, so changing
 * one of its texts means changing the byte count below as well.
 */
#pragma once
// Payment payloads the builders accept, by name: the unit tests check their
// lines, the report tests read each back from its QR code byte for byte.
#include "paymentcodes.h"

#include <QList>
#include <QString>

#include <utility>

namespace kl::test {

// Arguments of a builder under the name of what they show.
template <typename Args>
struct TNamedArgs {
    // The pointer is not owned: the text must outlive the list, as the string literals used here
    // do.
    const char *name;
    Args args;
};

// The sample, and one changed copy of it per case.
template <typename Args>
class TSampleCases {
public:
    // The argument type is deduced from the sample, so callers write
    // TSampleCases(GiroCodeSample()) without naming it.
    explicit TSampleCases(Args sample) : m_sample(std::move(sample)) {}
    template <typename Change>
    TSampleCases &with(const char *name, Change change)
    {
        // The copy is taken from the untouched sample, so changes of earlier cases do not add up.
        Args args = m_sample;
        change(args);
        m_cases.append({name, args});
        return *this;
    }
    // The list is returned by value because the chain runs on a temporary that is gone at the end
    // of the statement.
    QList<TNamedArgs<Args>> cases() const { return m_cases; }

private:
    Args m_sample;
    QList<TNamedArgs<Args>> m_cases;
};

// The sample fills these fields by position, so their order must not change without it.
struct TGiroCodeArgs {
    QString currency, bic, receipient, iban, reference, purpose, hint;
    double value = 0;
};

inline TGiroCodeArgs GiroCodeSample()
{
    // The empty currency stands for euro, as the EUR12.30 in the byte count shows. The reference
    // is empty because the builder refuses one together with a purpose.
    return {QString(),
            QStringLiteral("COBADEFFXXX"),
            QStringLiteral("Muster GmbH"),
            QStringLiteral("DE89370400440532013000"),
            QString(),
            QStringLiteral("Rechnung 4711"),
            QStringLiteral("Danke"),
            12.3};
}

inline QString GiroCodeOf(const TGiroCodeArgs &a)
{
    return GetEPCQRCodeText(a.currency, a.bic, a.receipient, a.iban, a.reference, a.purpose, a.hint,
                            CurrencyFromDouble(a.value));
}

// The bytes the twelve lines of the sample take besides the purpose: with a
// purpose of n bytes the payload has n + kGiroCodeSampleBytesBesidesPurpose.
inline constexpr int kGiroCodeSampleBytesBesidesPurpose =
    int(sizeof("BCD\r\n002\r\n1\r\nSCT\r\nCOBADEFFXXX\r\nMuster GmbH\r\nDE89370400440532013000\r\nEUR12.30\r\n\r\n\r\n"
               "\r\nDanke")) - 1;

using TGiroCodeCase = TNamedArgs<TGiroCodeArgs>;

// The sample takes 89 bytes besides the purpose. For the umlaut case that leaves 331 - 89 = 242
// bytes, or 121 umlauts of two bytes each, so the payload is exactly at the limit and one more
// byte would be refused.
inline QList<TGiroCodeCase> AcceptedGiroCodes()
{
    return TSampleCases(GiroCodeSample())
        .with("the sample", [](TGiroCodeArgs &) {})
        .with("name and purpose cut to 70 and 140",
              [](TGiroCodeArgs &a) {
                  a.receipient = QString(80, u'N');
                  a.purpose = QString(150, u'P');
              })
        .with("the note cut to 70", [](TGiroCodeArgs &a) { a.hint = QString(80, u'H'); })
        .with("no note: the text ends after the purpose", [](TGiroCodeArgs &a) { a.hint.clear(); })
        .with("a reference instead of a purpose",
              [](TGiroCodeArgs &a) {
                  a.reference = QStringLiteral("RF18539007547034");
                  // Without this the reference would be refused, since the two exclude each other.
                  a.purpose.clear();
              })
        .with("line breaks and a tab become blanks",
              [](TGiroCodeArgs &a) {
                  // CR and LF together give one blank, while a lone CR, LF or tab, and the line
                  // separator U+2028 in the note, give one each.
                  a.receipient = QStringLiteral("Firma\r\nAbteilung");
                  a.purpose = QStringLiteral("Rechnung\n4711\rvom\t1.3.");
                  a.hint = QStringLiteral("Danke\u2028sehr");
              })
        .with("umlauts up to 331 bytes",
              [](TGiroCodeArgs &a) { a.purpose = QString((331 - kGiroCodeSampleBytesBesidesPurpose) / 2, u'ä'); })
        .with("the smallest amount", [](TGiroCodeArgs &a) { a.value = 0.01; })
        .with("the largest amount",
              [](TGiroCodeArgs &a) {
                  a.currency = QStringLiteral("EUR");
                  // One cent more makes a thousand million, which is refused.
                  a.value = 999'999'999.99;
              })
        .cases();
}

struct TSwissQRArgs {
    QString currency, iban;
    TSwissQRAddress creditor, debtor;
    QString purpose;
    double value = 0;
};

inline TSwissQRAddress SwissCreditorSample()
{
    // The order is name, street, house number, postcode, town, country.
    return {QStringLiteral("Muster AG"), QStringLiteral("Bahnhofstrasse"), QStringLiteral("12a"),
            QStringLiteral("8001"),      QStringLiteral("Zürich"),          QStringLiteral("CH")};
}

inline TSwissQRAddress SwissDebtorSample()
{
    return {QStringLiteral("Hans Beispiel"), QStringLiteral("Dorfweg"), QStringLiteral("3"),
            QStringLiteral("3000"),          QStringLiteral("Bern"),    QStringLiteral("CH")};
}

// An ordinary IBAN (no QR-IBAN), as the bills without reference need.
inline const QString kSwissIban = QStringLiteral("CH93 0076 2011 6238 5295 7");

inline TSwissQRArgs SwissQRSample()
{
    return {QStringLiteral("CHF"), kSwissIban, SwissCreditorSample(), SwissDebtorSample(),
            QStringLiteral("Rechnung 4711"), 199.95};
}

inline QString SwissQROf(const TSwissQRArgs &a)
{
    return GetSwissQRCodeText(a.currency, a.iban, a.creditor, a.debtor, a.purpose, CurrencyFromDouble(a.value));
}

using TSwissQRCase = TNamedArgs<TSwissQRArgs>;

// Unlike the GiroCode, the Swiss bill accepts an amount of 0.00, so it appears among these cases.
inline QList<TSwissQRCase> AcceptedSwissQRBills()
{
    return TSampleCases(SwissQRSample())
        .with("the sample", [](TSwissQRArgs &) {})
        .with("no debtor, a Liechtenstein IBAN, long fields cut",
              [](TSwissQRArgs &a) {
                  a.iban = QStringLiteral("LI21 0881 0000 2324 013A A");
                  // Each text is longer than its field: the builder cuts name and street to 70,
                  // house number and postcode to 16 and the town to 35. The country is never cut
                  // and so has to be right as given.
                  a.creditor = {QString(80, u'n'), QString(80, u's'), QString(20, u'h'),
                                QString(20, u'p'), QString(40, u't'), QStringLiteral("LI")};
                  // A wholly empty debtor means that the bill names none; a partly filled one
                  // would be refused.
                  a.debtor = {};
                  a.value = 5;
              })
        .with("euro, a lower-case IBAN with blanks",
              [](TSwissQRArgs &a) {
                  a.currency = QStringLiteral("EUR");
                  a.iban = QStringLiteral("ch93 0076 2011 6238 5295 7");
              })
        .with("line breaks in names, street, town and message become blanks",
              [](TSwissQRArgs &a) {
                  a.creditor.name = QStringLiteral("Muster AG\r\nBuchhaltung");
                  a.creditor.street = QStringLiteral("Bahnhof-\nstrasse");
                  a.debtor.town = QStringLiteral("Bern\rBümpliz");
                  a.purpose = QStringLiteral("Rechnung 4711\r\nvom 1.3.");
              })
        .with("an amount of 0.00", [](TSwissQRArgs &a) { a.value = 0; })
        .with("the largest amount", [](TSwissQRArgs &a) { a.value = 999'999'999.99; })
        .cases();
}

} // namespace kl::test
