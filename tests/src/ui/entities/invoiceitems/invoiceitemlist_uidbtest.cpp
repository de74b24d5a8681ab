// The invoice item list widget over a real invoice: what the rows and
// columns show after reading (lines, the comment, the subtotal's sums, the
// summary lines with the discount and cash discount), the columns a user
// without "Preise sichtbar" does not get and the summary lines he does not
// see, and the re-read of one changed and one removed item.

#include "../invoiceitemrules/invoiceitemlist_testdb.h"

#include "invoiceitemlisttree.h"
#include "configuration.h"
#include "sysconfiguration.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kl_toolbuttons.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace kl::test::invoiceitemlistdb {
namespace {

// Fixture around one list widget over the invoice kInvoice of the base database. SetUp fixes the
// settings on which the expected figures depend and TearDown puts the old ones back, because the
// configuration objects outlive a single test. tree() hands out a widget that has already been
// read, and column() turns it into plain texts to compare. User settings go to the memory file
// store, where a test can look up what the list wrote.
class InvoiceItemListTreeDb : public InvoiceItemListDb {
protected:
    void SetUp() override
    {
        InvoiceItemListDb::SetUp();
        // IsSkipped() and HasFatalFailure() have to be asked here, since a skip or a failed ASSERT
        // inside the base SetUp ends that function but not this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        // From here until TearDown the user parameters live in store. The member store is declared
        // before params, so it is still there when params is destroyed.
        params = std::make_unique<ScopedKLUserParams>(&store);
        // hours of billing periods with two decimals, as the settings give them
        if (TConfiguration *config = KLConfiguration()) {
            savedDigits = config->TimesDecimalDigits;
            config->TimesDecimalDigits = 2;
        }
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            savedVAT = sys->invoice_default_vat;
            savedMode = sys->invoice_roundmode;
            sys->invoice_default_vat = 19;
            // Each line's VAT is rounded to cents before it is added up: 59,97 at 19 % is 11,3943
            // and enters the VAT sum as 11,39.
            sys->invoice_roundmode = klivrmRoundItems;
        }
    }
    void TearDown() override
    {
        if (TConfiguration *config = KLConfiguration())
            config->TimesDecimalDigits = savedDigits;
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            sys->invoice_default_vat = savedVAT;
            sys->invoice_roundmode = savedMode;
        }
        // The redirection of the user parameters ends before the base fixture goes down, the
        // reverse of the order in SetUp.
        params.reset();
        InvoiceItemListDb::TearDown();
    }

    // Builds a list for a user with or without the right to see prices. The rights are granted
    // before the widget exists, and a new grant replaces the earlier one, so a test that needs
    // both kinds has to finish with the priced list before it calls tree(false).
    std::unique_ptr<TqvKLTreeInvoiceItems> tree(bool prices)
    {
        if (prices)
            KLGrantRightsForTest({KLRightInvoicePricesVisible, KLRightInvoiceItemsEdit});
        else
            KLGrantRightsForTest({KLRightInvoiceItemsEdit});
        auto t = std::make_unique<TqvKLTreeInvoiceItems>();
        t->SetConnection(main);
        t->SetMasterClient_Nr(kClient);
        t->SetMasterInvoice_Nr(kInvoice);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns the widget.
        EXPECT_TRUE(t->Read());
        return t;
    }

    // Every row's text in one column, in display order (children after their parent).
    static QStringList column(TqvKLTreeInvoiceItems &t, int c)
    {
        QStringList out;
        // The walk is the same for each column, so index i means the same row in two calls: at(3)
        // of the quantity and at(3) of the single price belong together.
        for (PVirtualNode n = t.GetFirst(); n; n = t.GetNext(n))
            out << t.model()->data(t.IndexOfNode(n, c)).toString();
        return out;
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    int savedDigits = 0;
    decltype(TSysConfiguration::invoice_default_vat) savedVAT{};
    TKLInvoiceRoundMode savedMode = klivrmRoundItems;
};

// The thirteen rows are the title at 0, the five lines at 1 to 5, the six summary lines at 6 to 11
// and the cash discount sentence at 12. That is why the sums below are cut out with mid(6, 6).
TEST_F(InvoiceItemListTreeDb, ShowsLinesSubtotalsAndSummaryLines)
{
    auto t = tree(true);
    t->SetDiscountPercentage(10);
    t->SetSkontoPercentage(2);
    t->SetSkontoDays(10);
    EXPECT_EQ(column(*t, kliiItemtext),
              (QStringList{QString(), QStringLiteral("Beratung"), QStringLiteral("Notiz"), QStringLiteral("Zeitraum"),
                           QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000"), QString(), QString(),
                           QString(), QString(), QString(), QString(), QString()}));
    // The title and the cash discount sentence have their text in the order position column, so
    // their item text above is empty.
    EXPECT_EQ(column(*t, kliiOrderpos).first(), QStringLiteral("Montage"));
    EXPECT_EQ(column(*t, kliiOrderpos).last(), QStringLiteral("2% Skonto bei Zahlung innerhalb 10 Tagen."));
    EXPECT_EQ(column(*t, kliiPricesingle).mid(6, 6),
              (QStringList{QStringLiteral("Summe:"), QStringLiteral("Rabatt% (10%):"), QStringLiteral("Rabattierte Summe"),
                           QStringLiteral("MwSt. (7%-19%):"), QStringLiteral("Vorauszahlungen"),
                           QStringLiteral("Gesamt:")}));
    // 314,97 net, 10 % off, 25,00 prepaid, VAT (11,39 + 25,65 + 7,00 + 3,80) × 0,9.
    EXPECT_EQ(column(*t, kliiTotal).mid(6, 6),
              (QStringList{QStringLiteral("314,97"), QStringLiteral("-31,50"), QStringLiteral("258,47"),
                           QStringLiteral("+43,06"), QStringLiteral("-25,00"), QStringLiteral("301,53")}));
    // the totals are whole cents: the discount 31,497 counts as 31,50
    EXPECT_EQ(t->TotalPriceWithDiscount(), cents(314.97 - 31.50 - 25));
    // The period is shown as hours and minutes but calculated as 1,5 hours: 1,5 × 90,00 = 135,00,
    // one of the amounts in the 314,97.
    EXPECT_EQ(column(*t, kliiQuantity).at(3), QStringLiteral("1:30"));
    EXPECT_EQ(column(*t, kliiPricesingle).at(3), QStringLiteral("90,00"));
    EXPECT_FALSE(t->isColumnHidden(kliiTotal));
    EXPECT_FALSE(t->isColumnHidden(kliiVAT));
    EXPECT_TRUE(t->isColumnHidden(kliiDownpaymentPrice));
    EXPECT_EQ(t->model()->headerData(kliiPricesingle, Qt::Horizontal).toString(), QStringLiteral("Einzelpreis"));
    // Reading and setting the two percentages do not count as an edit of the lines.
    EXPECT_FALSE(t->IsModified());
}

TEST_F(InvoiceItemListTreeDb, WithoutPricesVisibleNoPriceColumnsAndNoSummary)
{
    auto t = tree(false);
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c) {
        // The price columns are listed by number, so a column inserted or moved in the klii
        // constants shifts this list too. The down payment amount is named apart because it is
        // hidden even for a user who sees prices.
        const bool hidden = c == 7 || c == 8 || c == 9 || c == 10 || c == 11 || c == 12 || c == 14 || c == 15;
        EXPECT_EQ(t->isColumnHidden(c), hidden || c == kliiDownpaymentPrice) << "column " << c;
    }
    // Six rows remain, the title and five lines, while Count() below gives five.
    EXPECT_EQ(column(*t, kliiItemtext).size(), 6);
    EXPECT_EQ(t->ItemModel().CountByNodeType(ntiiFooter), 0);
    EXPECT_EQ(t->Count(), 5);
}

// One line with a total of 100,00 gets both a down payment of 30 % and one of 80,00. Which of them
// sets the line's total depends on the column that is shown: 30,00 with the percentage, 80,00 with
// the amount and 100,00 again with neither.
TEST_F(InvoiceItemListTreeDb, ColumnChooserAndTheDownPaymentColumns)
{
    auto t = tree(true);
    t->ItemModel().FindByNr(line(6))->downpaymentpercentage = 30;
    t->ItemModel().FindByNr(line(6))->downpaymentprice.value = cents(80);
    t->setColumnHidden(kliiDownpaymentPercentage, false);
    // Two steps are made for each switch: setColumnHidden changes the header, HeaderColumnChange
    // then lets the list react, with its last argument telling whether the column is now shown.
    t->HeaderColumnChange(nullptr, kliiDownpaymentPercentage, true);
    EXPECT_EQ(t->ItemModel().FindByNr(line(6))->total.value, cents(30));
    EXPECT_TRUE(t->HasDownpaymentPrice());
    struct Case { int column; TAddPopupItemType expected; };
    // While the percentage column is shown the chooser offers the amount column as disabled, so
    // the two cannot both be picked there.
    const Case withPrices[] = {{kliiDownpaymentPrice, apDisabled}, {kliiDownpaymentPercentage, apNormal},
                               {kliiTotal, apNormal}, {kliiVAT, apNormal}};
    for (const Case &c : withPrices) {
        TAddPopupItemType cmd = apNormal;
        t->pmAddHeaderPopupItem(nullptr, c.column, cmd);
        EXPECT_EQ(cmd, c.expected) << "column " << c.column;
    }
    // The amount column instead: its amount wins.
    t->setColumnHidden(kliiDownpaymentPercentage, true);
    t->HeaderColumnChange(nullptr, kliiDownpaymentPercentage, false);
    t->setColumnHidden(kliiDownpaymentPrice, false);
    t->HeaderColumnChange(nullptr, kliiDownpaymentPrice, true);
    EXPECT_EQ(t->ItemModel().FindByNr(line(6))->total.value, cents(80));
    t->setColumnHidden(kliiDownpaymentPrice, true);
    t->HeaderColumnChange(nullptr, kliiDownpaymentPrice, false);
    EXPECT_EQ(t->ItemModel().FindByNr(line(6))->total.value, cents(100));

    // This call takes the price right away again, so it has to stay behind the checks on t.
    auto without = tree(false);
    const Case withoutPrices[] = {{kliiPricesingle, apHidden}, {kliiTotal, apHidden}, {kliiDiscount, apHidden},
                                  {kliiVATPercent, apNormal}, {kliiItemtext, apNormal}};
    for (const Case &c : withoutPrices) {
        TAddPopupItemType cmd = apNormal;
        without->pmAddHeaderPopupItem(nullptr, c.column, cmd);
        EXPECT_EQ(cmd, c.expected) << "column " << c.column;
    }
}

TEST_F(InvoiceItemListTreeDb, ReReadOfOneItemRefillsOrDropsItsRow)
{
    auto t = tree(true);
    // The row is changed in the database behind the list's back, so the new text can come only
    // from the re-read.
    exec(QStringLiteral("update invoiceitems set itemtext = 'Beratung vor Ort' where invoiceitem_nr = ?"), {line(1)});
    t->AddInvoiceItemEntry(line(1), true, false);
    EXPECT_EQ(column(*t, kliiItemtext).at(1), QStringLiteral("Beratung vor Ort"));
    EXPECT_EQ(t->SelectedInvoiceitem_nr(), line(1));
    exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"), {localAt(2024, 3, 14), line(7)});
    t->AddInvoiceItemEntry(line(7), true, true);
    EXPECT_FALSE(column(*t, kliiItemtext).contains(QStringLiteral("Wartung 1000")));
    // The removed line was worth 20,00: 314,97 - 20,00 = 294,97, which is the sum of the three
    // amounts left.
    EXPECT_EQ(t->TotalPrice(), cents(59.97 + 135 + 100));
}

// The shown toolbar buttons by tag.
QList<int> shownTags(const QToolBar &bar)
{
    QList<int> tags;
    for (const TKLToolbarEntry &e : KLToolbarEntries(&bar))
        if (e.visible && e.tag >= 0)
            tags << e.tag;
    return tags;
}

TEST_F(InvoiceItemListTreeDb, ToolbarAndMenuFollowReadOnlyAndOutputType)
{
    KLGrantRightsForTest({KLRightInvoicePricesVisible, KLRightInvoiceItemsEdit, KLRightInvoicesView,
                          KLRightInvoicePrint});
    // The toolbar is declared before the list and so is destroyed after it, which keeps the
    // pointer given to SetToolbar valid for the list's whole life.
    QToolBar bar;
    TqvKLTreeInvoiceItems t;
    t.SetToolbar(&bar);
    t.SetConnection(main);
    t.SetMasterClient_Nr(kClient);
    t.SetMasterInvoice_Nr(kInvoice);
    ASSERT_TRUE(t.Read());
    // The buttons for deleting and moving are looked at with a line selected.
    t.SetSelectedInvoiceitem_nr(line(1));
    const QList<int> writable = shownTags(bar);
    for (int tag : {int(pmciiNewOpenPopupmenu), int(pmciiDelete), int(pmciiOrderPosUp), int(pmciiOrderPosDown),
                    int(pmciiPrintInvoice), int(pmciiPDFExportInvoice)})
        EXPECT_TRUE(writable.contains(tag)) << tag;
    EXPECT_FALSE(writable.contains(pmciiXRechnungExportInvoice));
    QMenu popup;
    t.PopupmenuPopup(&popup);
    QStringList captions;
    for (QAction *a : popup.actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Einfügen"))) << captions.join(u'|').toStdString();

    // The buttons are read right after the setter, so it has to bring the toolbar up to date by
    // itself. For the read-only state below DisplayStatus is called first.
    t.Setinvoiceoutputtype(kliotXRechnung);
    const QList<int> xml = shownTags(bar);
    EXPECT_FALSE(xml.contains(pmciiPrintInvoice));
    EXPECT_TRUE(xml.contains(pmciiXRechnungExportInvoice));
    EXPECT_FALSE(xml.contains(pmciiPDFExportInvoice));

    t.SetReadOnly(true);
    t.DisplayStatus();
    const QList<int> readOnly = shownTags(bar);
    for (int tag : {int(pmciiNewOpenPopupmenu), int(pmciiDelete), int(pmciiOrderPosUp), int(pmciiOrderPosDown)})
        EXPECT_FALSE(readOnly.contains(tag)) << tag;
    EXPECT_TRUE(readOnly.contains(pmciiPreviewInvoice));
    QMenu readOnlyPopup;
    t.PopupmenuPopup(&readOnlyPopup);
    for (QAction *a : readOnlyPopup.actions())
        EXPECT_NE(a->text(), QStringLiteral("Einfügen"));
    // a command that changes lines checks when it runs
    const size_t lines = t.ItemModel().Lines().size();
    // The two commands are run directly, past the menu that no longer offers them, so hiding the
    // entry is not enough to pass.
    t.ExecutePopupmenuCommand(pmciiNewSeperator);
    t.ExecutePopupmenuCommand(pmciiDelete, line(1));
    EXPECT_EQ(t.ItemModel().Lines().size(), lines);
    // The flag is looked at besides the count, because a line that is merely marked as deleted
    // could still be among Lines().
    EXPECT_FALSE(t.ItemModel().FindByNr(line(1))->nodedeleted);
    EXPECT_FALSE(t.IsModified());
}

TEST_F(InvoiceItemListTreeDb, CtrlVPastesOnlyValidClipboardLines)
{
    auto t = tree(true);
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    const int before = t->Count();
    const auto ctrlV = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        // sendEvent delivers the key press before it returns, so the outcome can be checked
        // without running the event loop.
        QApplication::sendEvent(t.get(), &press);
    };
    // ClipboardText replaces the access to the real clipboard. Text that does not parse as a line
    // is dropped without a question or a message.
    t->ClipboardText = [] { return QStringLiteral("kein Rechnungsposten"); };
    ctrlV();
    EXPECT_EQ(t->Count(), before);
    EXPECT_FALSE(t->IsModified());
    EXPECT_TRUE(notifier->messages.isEmpty());

    t->ClipboardText = [] { return QStringLiteral("14.03.2024\tEinrichtung\t2\t50,00"); };
    // The answer has to be queued before the key press, since the question is asked during the
    // paste. The line holds date, text, quantity and price, separated by tabs.
    notifier->answers << int(mrYes);
    ctrlV();
    EXPECT_EQ(t->Count(), before + 1);
    EXPECT_TRUE(t->IsModified());
    ASSERT_EQ(notifier->messages.size(), 1);
}

TEST_F(InvoiceItemListTreeDb, InPlaceEditsKeepRefusedValuesAndGroupingIsWritten)
{
    auto t = tree(true);
    const PVirtualNode node = t->NodeOfPos(t->ItemModel().PosOfNr(line(1)));
    ASSERT_NE(node, nullptr);
    const float quantity = t->ItemModel().FindByNr(line(1))->quantity;
    // A refused value leaves a message in InputMessage and the old quantity in the line. The next
    // accepted value clears the message.
    t->model()->setData(t->IndexOfNode(node, kliiQuantity), QStringLiteral("abc"));
    EXPECT_EQ(t->ItemModel().InputMessage, QStringLiteral("\"abc\" ist keine gültige Zahl."));
    EXPECT_EQ(t->ItemModel().FindByNr(line(1))->quantity, quantity);
    EXPECT_FALSE(t->IsModified());
    t->model()->setData(t->IndexOfNode(node, kliiQuantity), QStringLiteral("4"));
    EXPECT_TRUE(t->ItemModel().InputMessage.isEmpty());
    EXPECT_FLOAT_EQ(t->ItemModel().FindByNr(line(1))->quantity, 4.f);
    EXPECT_TRUE(t->IsModified());
    // The line costs 19,99 a piece, so the total goes from 3 × 19,99 = 59,97 to 4 × 19,99 = 79,96
    // without a new read.
    EXPECT_EQ(t->model()->data(t->IndexOfNode(node, kliiTotal)).toString(), QStringLiteral("79,96"));

    // the host gives the list its settings key; the settings are the user's
    ScopedCurrentUser user{QStringLiteral("{9C000000-0000-4000-8000-0000000000AA}")};
    t->SetTreeGUID(QStringLiteral("{9C000000-0000-4000-8000-000000000001}"));
    t->ExecutePopupmenuCommand(pmciiGroupByInvoice);
    EXPECT_EQ(t->ItemModel().GroupBy, klgbiiInvoice);
    // The section name is asked from the list, so it fits the GUID set above. The grouping is
    // already stored when the command returns and does not wait for the list to close.
    EXPECT_EQ(store.ReadString(t->UserparamsSection(0), QStringLiteral("GroupBy"), QString()), QStringLiteral("2"));
}

TEST_F(InvoiceItemListTreeDb, ATitlesTextDialogOpensOnAGestureNotWhenItsCellsAreAskedAbout)
{
    auto t = tree(true);
    QStringList asked;
    t->TextInput = [&](const QString &, const QString &label, QString &, bool) {
        asked << label;
        // Returning false stands for a cancelled dialog, so the title keeps its text however often
        // it is asked.
        return false;
    };
    const PVirtualNode title = t->GetFirst();   // "Montage"
    ASSERT_NE(title, nullptr);
    for (int c = 0; c < t->model()->columnCount(); ++c)
        (void)t->model()->flags(t->IndexOfNode(title, c));
    // A dialog that flags() had put off with a queued call would open here, so the empty list
    // below covers that way too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u',').toStdString();
    int opened = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        opened += t->OpenElementDialogAt(t->IndexOfNode(title, c)) ? 1 : 0;
    EXPECT_GT(opened, 0);
    // One question for each cell that reports an opened dialog: none opens silently and none asks
    // twice.
    EXPECT_EQ(asked.size(), opened);
    EXPECT_EQ(asked.value(0), QStringLiteral("Überschrift"));
    // an ordinary line's cells open no text dialog
    const PVirtualNode node = t->NodeOfPos(t->ItemModel().PosOfNr(line(1)));
    EXPECT_FALSE(t->OpenElementDialogAt(t->IndexOfNode(node, kliiQuantity)));
}

} // namespace
} // namespace kl::test::invoiceitemlistdb
