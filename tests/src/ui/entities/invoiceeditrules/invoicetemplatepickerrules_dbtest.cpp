// The invoice-template picker's list and copy on the database of
// invoicelist_testdb.h (10.06.2026) with two more templates: the filters it
// reads with list templates only, a number finds a part of the invoice
// number, any other text the subject, no text every template; the client
// list's "Rechnung aus Vorlage" copies the picked template into a new
// invoice that is no template.

#include "invoicetemplatepickerrules.h"

#include "../invoicerules/invoicelist_testdb.h"

#include "itemcopies.h"

namespace kl::test {
namespace {

class InvoiceTemplatePickerRulesDb : public InvoiceListDbTest {
protected:
    void SetUp() override
    {
        InvoiceListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertInvoice({.n = 30, .client = 1, .name = QStringLiteral("Heizung"), .number = QStringLiteral("T-2024"),
                       .total = 5000, .vat = 950, .istemplate = 1});
        insertInvoice({.n = 31, .client = 3, .name = QStringLiteral("Wartungsvertrag"),
                       .number = QStringLiteral("T-7"), .total = 7000, .vat = 1330, .istemplate = 1});
    }
};

TEST_F(InvoiceTemplatePickerRulesDb, ListsTemplatesByNumberPartSubjectOrAll)
{
    const struct {
        QString search;
        QStringList names;
    } cases[] = {
        {QStringLiteral("2024"), {QStringLiteral("Heizung")}},
        {QStringLiteral("Wartung"), {QStringLiteral("Wartungsvertrag")}},
        {QStringLiteral("gibt es nicht"), {}},
        {QString(), {QStringLiteral("Heizung"), QStringLiteral("Vorlage"), QStringLiteral("Wartungsvertrag")}},
    };
    for (const auto &c : cases) {
        // whatever the stored view held before
        TKLInvoicesFilter view;
        view.FilterTemplate = klftNoTemplates;
        view.FilterInvoiceState = klisDue;
        view.SortColumn = invoicecol::Invoicenumber;   // the picker's list is sorted by number
        KLApplyInvoiceTemplatePickerFilters(view, c.search);
        EXPECT_EQ(sortedNamesOf(view, anna()), c.names) << c.search.toStdString();
    }
}

TEST_F(InvoiceTemplatePickerRulesDb, TheCopyOfATemplateIsANewInvoice)
{
    const QString copy = CopyInvoice(ivInvoice(30));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, ivInvoice(30));
    TKLInvoicesFilter all;
    all.FilterTemplate = klftAllEntries;
    all.FilterInvoiceState = klisAll;
    const auto q = open(KLBuildInvoicesSQL(all, anna(), copy));
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("invoicename")).AsString(), QStringLiteral("Heizung - Kopie"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("istemplate")).AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("client_nr")).AsString().toUpper(), ivClient(1).toUpper());
}

} // namespace
} // namespace kl::test
