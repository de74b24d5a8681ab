// The terms of payment read as text: cash discount, its days and the due date.

#include "invoiceterms.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

struct TermsCase {
    const char *terms;
    double percent;
    int skontodays;
    QDate due;  // for the invoice date 10.06.2024
};

class InvoiceTerms : public ::testing::TestWithParam<TermsCase> {};

TEST_P(InvoiceTerms, CashDiscountAndDueDate)
{
    const TermsCase &c = GetParam();
    const QString terms = QString::fromUtf8(c.terms);
    const TKLTermsApplied applied = KLApplyPaymentTerms(EncodeDate(2024, 6, 10), terms);
    EXPECT_DOUBLE_EQ(applied.skontopercentage, c.percent) << c.terms;
    EXPECT_EQ(applied.skontodays, c.skontodays) << c.terms;
    EXPECT_EQ(applied.date_due.toQDate(), c.due) << c.terms;
    // every text keeps the due date within the year after the invoice date
    EXPECT_GE(applied.date_due.days(), EncodeDate(2024, 6, 10).days());
    EXPECT_LE(applied.date_due.days(), EncodeDate(2024, 6, 10).days() + KLTermsMaxDays);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InvoiceTerms,
    ::testing::Values(
        TermsCase{"2% Skonto bei Zahlung innerhalb 10 Tagen, 30 Tage netto", 2.0, 10, QDate(2024, 7, 10)},
        TermsCase{"400 Tage netto", 0.0, 0, QDate(2025, 6, 10)},
        // a blank before "%" is no cash discount: the first number word counts
        TermsCase{"2 % Skonto bei Zahlung innerhalb 10 Tagen, 30 Tage netto", 0.0, 0, QDate(2024, 6, 12)},
        TermsCase{"2,5% Skonto innerhalb 8 Tagen", 2.5, 8, QDate(2024, 6, 10)},
        TermsCase{"3% SKONTO BEI ZAHLUNG INNERHALB 7 TAGE, 20 TAGE NETTO", 3.0, 7, QDate(2024, 6, 30)},
        TermsCase{"Zahlbar sofort ohne Abzug", 0.0, 0, QDate(2024, 6, 10)},
        TermsCase{"zahlbar in \"14\" Tagen", 0.0, 0, QDate(2024, 6, 24)},
        TermsCase{"1,5 Tage", 0.0, 0, QDate(2024, 6, 10)},
        TermsCase{"-20 Tage", 0.0, 0, QDate(2024, 6, 10)},
        TermsCase{"99999999999999999999 Tage", 0.0, 0, QDate(2025, 6, 10)},
        TermsCase{"5% Skonto bei 99999999999999999999 Tagen und 77777777777777777777 Tagen", 5.0, 365,
                  QDate(2025, 6, 10)},
        TermsCase{"", 0.0, 0, QDate(2024, 6, 10)}));

TEST(InvoiceTermsParts, EachParserAlone)
{
    const QString terms = QStringLiteral("2% Skonto bei Zahlung innerhalb 10 Tagen, 30 Tage netto");
    EXPECT_DOUBLE_EQ(SkontoPercentFromTerms(terms), 2.0);
    EXPECT_EQ(SkontoDaysFromTerms(terms), 10);
    EXPECT_EQ(NetDueDateFromTerms(terms), 30);
    // the net period needs a second period
    EXPECT_EQ(NetDueDateFromTerms(QStringLiteral("30 Tage netto")), 0);
    EXPECT_EQ(SkontoDaysFromTerms(QStringLiteral("Zahlbar sofort")), 0);
    // "30 Tage" makes a new invoice of 14.03.2024 due on 13.04.2024
    EXPECT_EQ(DueDateFromTerms(EncodeDate(2024, 3, 14), QStringLiteral("30 Tage netto")).toQDate(), QDate(2024, 4, 13));
}

} // namespace
} // namespace kl
