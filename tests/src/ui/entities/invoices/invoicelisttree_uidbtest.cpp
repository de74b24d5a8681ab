// The invoice list on the database of invoicelist_testdb.h (10.06.2026):
// grouped by client it shows one "Alpha" group for both clients of that
// name, "Beta" and the footer "Gesamt:" last, with the sums in the cells; an
// invoice read again moves to its new client's group and the emptied group
// goes; a cancelled one leaves the list. Without "Preise sichtbar" the amount
// columns are hidden and not offered. The invoice picker's factory gives the
// real list, which takes the picker's filters.

#include "invoicelisttree.h"

#include "../invoicerules/invoicelist_testdb.h"

#include "kl_pickertrees.h"
#include "kl_testrights.h"

#include <QApplication>

namespace kl::test {
namespace {

class InvoiceListTreeDb : public InvoiceListDbTest {
protected:
    void SetUp() override
    {
        InvoiceListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLGrantRightsForTest({invoicetreerights::PricesVisible, invoicetreerights::VisibleAll});
    }
    void TearDown() override
    {
        KLClearUserRights();
        InvoiceListDbTest::TearDown();
    }

    // A list of every client's invoices without templates, grouped by client
    // (set after the user's stored view, which Initialize reads).
    std::unique_ptr<TqvKLTreeInvoices> newTree()
    {
        auto tree = std::make_unique<TqvKLTreeInvoices>();
        tree->SetDisplayDataWithoutMaster(true);
        tree->SessionProvider = [this] { return anna(); };
        tree->Initialize(0);
        tree->SetGroupBy(klgbivClient);
        tree->SetFilterTemplate(klftNoTemplates);
        return tree;
    }

    // "caption|count|total" of each root node.
    static QStringList roots(const TqvKLTreeInvoices &tree)
    {
        QStringList out;
        for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNextSibling(node))
            out << QStringLiteral("%1|%2|%3")
                       .arg(tree.NodeText(node, 0))
                       .arg(tree.ChildCount(node))
                       .arg(tree.NodeText(node, invoicecol::Total));
        return out;
    }
};

TEST_F(InvoiceListTreeDb, GroupsByClientWithSumsAndTheFooterAndKeepsOneInvoiceCurrent)
{
    auto tree = newTree();
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Alpha|2|300,00 €"), QStringLiteral("Beta|1|50,00 €"),
                                         QStringLiteral("Gesamt:|0|350,00 €")}));
    EXPECT_EQ(tree->Count(), 3);
    ASSERT_NE(tree->FooterRec(), nullptr);
    EXPECT_EQ(tree->FooterRec()->vat.value, 665'000);
    EXPECT_EQ(tree->NodeText(tree->FindInvoiceNode(ivInvoice(1)), invoicecol::TotalVAT), QStringLiteral("119,00 €"));

    // the second "Alpha" invoice now belongs to "Beta"
    exec(QStringLiteral("update invoices set client_nr = ?, contact_nr = ? where invoice_nr = ?"),
         {ivClient(3), ivContact(3), ivInvoice(2)});
    tree->AddInvoiceEntry(ivInvoice(2), true, false);
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Alpha|1|100,00 €"), QStringLiteral("Beta|2|250,00 €"),
                                         QStringLiteral("Gesamt:|0|350,00 €")}));
    EXPECT_EQ(tree->SelectedInvoice_Nr(), ivInvoice(2));
    EXPECT_EQ(tree->SelectedObjecttext(), QStringLiteral("01.06.2026: [R-2] Offen morgen (Beta)"));

    // cancelled: it leaves the list, and its emptied group with it
    exec(QStringLiteral("update invoices set date_canceled = ? where invoice_nr = ?"), {day(QDate(2026, 6, 10)), ivInvoice(1)});
    tree->AddInvoiceEntry(ivInvoice(1), true, true);
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Beta|2|250,00 €"), QStringLiteral("Gesamt:|0|250,00 €")}));
    EXPECT_EQ(tree->FindByNr(ivInvoice(1)), nullptr);
}

TEST_F(InvoiceListTreeDb, WithoutPricesVisibleTheAmountColumnsAreHiddenAndNotOffered)
{
    const struct {
        bool prices;
        bool shown;
    } cases[] = {{true, true}, {false, false}};
    for (const auto &c : cases) {
        if (c.prices)
            KLGrantRightsForTest({invoicetreerights::PricesVisible});
        else
            KLGrantRightsForTest({});
        auto tree = newTree();
        for (TqvKLTreeInvoicesColumn member : KLInvoicePriceColumns().members()) {
            const int column = KLInvoiceColumnIndex(member);
            EXPECT_EQ(tree->ColumnVisible(column), c.shown) << column;
            TAddPopupItemType offered = apNormal;
            tree->pmAddHeaderPopupItem(nullptr, column, offered);
            EXPECT_EQ(offered == apNormal, c.shown) << column;
        }
        EXPECT_TRUE(tree->ColumnVisible(invoicecol::Invoicename));
    }
}

TEST_F(InvoiceListTreeDb, ThePickerGetsTheRealListWithItsFilters)
{
    ScopedKLPickerTreeFactories saved;
    KLRegisterInvoicePickerTree();
    QWidget parent;
    TKLInvoicesTreeIntf *picker = KLPickerTreeFactories().Invoices(&parent);
    ASSERT_NE(picker, nullptr);
    auto *tree = dynamic_cast<TqvKLTreeInvoices *>(picker->Tree());
    ASSERT_NE(tree, nullptr);
    tree->SessionProvider = [this] { return anna(); };
    const struct {
        TKLInvoiceStateFilter state;
        QString text, number;
        QStringList keys;
    } cases[] = {
        {klisfAll, QString(), QString(), {ivInvoice(3), ivInvoice(1), ivInvoice(2)}},
        {klisfDue, QString(), QString(), {ivInvoice(1), ivInvoice(2)}},
        {klisfAll, QStringLiteral("morgen"), QString(), {ivInvoice(2)}},
        {klisfAll, QString(), QStringLiteral("3"), {ivInvoice(3)}},
    };
    for (const auto &c : cases) {
        picker->FilterState = c.state;
        picker->FilterText = c.text;
        picker->FilterInvoiceNumber = c.number;
        ASSERT_TRUE(tree->Read());
        QStringList keys = tree->InvoiceKeys();
        keys.sort();
        QStringList expected = c.keys;
        expected.sort();
        EXPECT_EQ(keys, expected) << int(c.state) << c.text.toStdString();
    }
    // a key not listed yet is selected by the next read
    picker->SetSelectedInvoice_Nr(ivInvoice(2));
    picker->FilterInvoiceNumber.clear();
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(picker->GetSelectedInvoice_Nr(), ivInvoice(2));
    // only one client's invoices
    picker->FilterState = klisfAll;
    picker->FilterText.clear();
    picker->FilterInvoiceNumber.clear();
    picker->SetMasterClient_Nr(ivClient(3));
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(tree->InvoiceKeys(), QStringList{ivInvoice(3)});
}

} // namespace
} // namespace kl::test
