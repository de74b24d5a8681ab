// The invoice-template picker's filters: a number (whole or decimal, blanks
// around it allowed) is a part of the invoice number, any other text the
// subject; templates only and every state whatever the list held before.
// "&Ok" needs an invoice node with a key.

#include "invoicetemplatepickerrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(InvoiceTemplatePickerRules, SearchTextFiltersByNumberOrTextAndAlwaysTemplatesOfEveryState)
{
    const struct {
        QString search;
        QString number;
        QString text;
    } cases[] = {
        {QStringLiteral("2024"), QStringLiteral("2024"), QString()},
        {QStringLiteral(" 2024 "), QStringLiteral("2024"), QString()},
        {QStringLiteral("12,5"), QStringLiteral("12,5"), QString()},
        {QStringLiteral("Wartung"), QString(), QStringLiteral("Wartung")},
        {QStringLiteral("R-2024"), QString(), QStringLiteral("R-2024")},
        {QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        TKLInvoicesFilter view;
        view.FilterText = QStringLiteral("alt");
        view.FilterInvoicenumber = QStringLiteral("99");
        view.FilterInvoiceState = klisDue;
        view.FilterTemplate = klftNoTemplates;
        KLApplyInvoiceTemplatePickerFilters(view, c.search);
        EXPECT_EQ(view.FilterInvoicenumber, c.number) << c.search.toStdString();
        EXPECT_EQ(view.FilterText, c.text) << c.search.toStdString();
        EXPECT_EQ(view.FilterInvoiceState, klisAll) << c.search.toStdString();
        EXPECT_EQ(view.FilterTemplate, klftOnlytemplates) << c.search.toStdString();
    }
}

TEST(InvoiceTemplatePickerRules, OkNeedsAnInvoiceNodeWithAKey)
{
    TInvoiceRec invoice;
    invoice.Nodetype = ntivInvoice;
    invoice.invoice_nr = QStringLiteral("{91A30000-0000-4000-8000-000000000005}");
    EXPECT_TRUE(KLInvoiceTemplatePickerChoiceMade(&invoice));
    TInvoiceRec group = invoice;
    group.Nodetype = ntivClient;
    EXPECT_FALSE(KLInvoiceTemplatePickerChoiceMade(&group));
    TInvoiceRec footer = invoice;
    footer.Nodetype = ntivFooter;
    EXPECT_FALSE(KLInvoiceTemplatePickerChoiceMade(&footer));
    invoice.invoice_nr.clear();
    EXPECT_FALSE(KLInvoiceTemplatePickerChoiceMade(&invoice));
    EXPECT_FALSE(KLInvoiceTemplatePickerChoiceMade(nullptr));
}

} // namespace
} // namespace kl
