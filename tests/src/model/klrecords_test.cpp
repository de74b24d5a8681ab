// The field tables of the business records: every field in the stored order
// with its column, value kind and flags, accessors bound to their own members,
// and the JSON form of a record, the e-invoice data inside an invoice included.
#include "klrecords_cases.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace kl;
using namespace kl::test;

namespace {

class KLRecordTable : public ::testing::TestWithParam<size_t> {};

TEST_P(KLRecordTable, FieldsColumnsKindsAndFlagsInOrder)
{
    const RecordCase &c = recordCases()[GetParam()];
    expectFieldTable(c.record, *c.table, c.fields);
}

TEST_P(KLRecordTable, AccessorsReachTheirOwnMembers)
{
    recordCases()[GetParam()].checkAccessors();
}

TEST_P(KLRecordTable, EveryFieldTravelsThroughJson)
{
    recordCases()[GetParam()].checkJson();
}

INSTANTIATE_TEST_SUITE_P(KLRecords, KLRecordTable, ::testing::Range<size_t>(0, recordCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(recordCases()[info.param].record);
                         });

// The e-invoice data is stored as JSON text in the invoice's `additionalfields`
// and travels with the invoice's own JSON; read back, it holds its values.
TEST(KLRecordsEInvoice, TravelsAsJsonInsideTheInvoice)
{
    TKLERechnungData einvoice;
    einvoice.buyer_reference_BT10 = QStringLiteral("991-12345-67");
    einvoice.invoice_typecode_BT3 = 380;
    einvoice.invoice_due_date_BT9 = TDateTime(45733.0);
    einvoice.payable_amount_BT115 = TKLCurrency{1234500};
    einvoice.seller_registration_name_BT27 = QStringLiteral("Müller & Söhne GmbH");

    TKLInvoiceData invoice;
    invoice.invoice_nr = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
    invoice.invoicenumber = QStringLiteral("RE-2025-0042");
    invoice.additionalfields = RttiFieldsToJSON(TKLERechnungData::FieldTable(), &einvoice);

    // The stored text is a JSON object whose pair carries the reference.
    const QJsonDocument stored = QJsonDocument::fromJson(invoice.additionalfields.toUtf8());
    ASSERT_TRUE(stored.isObject()) << invoice.additionalfields.toStdString();
    EXPECT_EQ(DecodeFieldText(stored.object().value(QLatin1String("buyer_reference_BT10")).toString()),
              QLatin1String("991-12345-67"));

    TKLInvoiceData readInvoice;
    ASSERT_EQ(RttiFieldsFromJSON(RttiFieldsToJSON(TKLInvoiceData::FieldTable(), &invoice),
                                 TKLInvoiceData::FieldTable(), &readInvoice),
              0);
    EXPECT_EQ(readInvoice.invoicenumber, QLatin1String("RE-2025-0042"));
    TKLERechnungData readBack;
    ASSERT_EQ(RttiFieldsFromJSON(readInvoice.additionalfields, TKLERechnungData::FieldTable(), &readBack), 0);
    EXPECT_EQ(readBack.buyer_reference_BT10, QLatin1String("991-12345-67"));
    EXPECT_EQ(readBack.invoice_typecode_BT3, 380);
    EXPECT_EQ(readBack.invoice_due_date_BT9.days(), 45733.0);
    EXPECT_EQ(readBack.payable_amount_BT115, TKLCurrency{1234500});
    EXPECT_EQ(readBack.seller_registration_name_BT27, QStringLiteral("Müller & Söhne GmbH"));
    EXPECT_TRUE(readBack.buyer_trading_name_BT45.isEmpty());
}

} // namespace
