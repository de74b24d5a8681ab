// The invoice dialog offscreen on the database of invoiceedit_dbfixture.h:
// a new invoice from a project whose main contact is a delivery address goes
// to the billing address and is due after the client's terms; a final
// invoice in a chain with another final invoice keeps only its type
// selectable; the panels follow the output type; "Teilrechnung" turns a
// standard invoice into a first down-payment invoice; "Speichern &
// Schließen" that fails a check keeps the dialog open with nothing written;
// the prepayment button leaves a list with partial-payment lines alone.

#include "../invoiceeditrules/invoiceedit_dbfixture.h"

#include "invoiceedit.h"
#include "kl_collapsepanel.h"
#include "kl_inputevents.h"
#include "kl_testspelling.h"
#include "klfuncs_startup.h"
#include "klhelp.h"
#include "qvKLRichViewEdit.h"
#include "sysinfo.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemlisttree.h"
#include "invoiceitemsources.h"
#include "invoicepartialpayments.h"
#include "kl_currencycombo.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickercombos.h"
#include "kl_pickproject.h"
#include "kl_refusingtrigger.h"
#include "kl_treecellshown.h"
#include "kl_waituntil.h"
#include "kl_widgettest.h"
#include "klformpositions.h"
#include "kl_itemcellmarks.h"
#include "klitemchanged.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace kl::test {
namespace {

const QString kIeSecondFinal = invoiceEditKey(5, 13);

class InvoiceEditUi : public InvoiceEditDbTest {
protected:
    void TearDown() override
    {
        form.reset();
        InvoiceEditDbTest::TearDown();
    }

    TfrmInvoiceEdit *open(QString key, const TKLInvoiceEditOpen &how = {})
    {
        form.reset(KLCreateInvoiceEdit(nullptr, key, how));
        if (!form)
            return nullptr;
        form->show();
        QApplication::processEvents();
        openedKey = key;
        return form.get();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const TNotification &n : notifier->messages)
            out << n.text;
        return out;
    }

    std::unique_ptr<TfrmInvoiceEdit> form;
    QString openedKey;
};

TEST_F(InvoiceEditUi, NewInvoiceFromProjectGoesToTheBillingAddress)
{
    TKLInvoiceEditOpen how;
    how.project_nr = kIeUmbau;
    ASSERT_NE(open(QString(), how), nullptr) << texts().join(u'\n').toStdString();
    EXPECT_TRUE(KLIsGuidKeyText(openedKey));
    EXPECT_EQ(form->cbRecepient->Contact_Nr(), kIeBuchhaltung);
    EXPECT_EQ(form->Invoice().fields.client_nr, kIeKorn);
    EXPECT_EQ(form->edDueDate->Date().toQDate(), QDate(2024, 4, 13));
    EXPECT_EQ(form->edInvoiceNumber->text(), QStringLiteral("R-2024-002"));
    EXPECT_EQ(form->cbProject->project_nr(), kIeUmbau);

    // the none key as project: no project
    how.project_nr = kNoneGuid.toString();
    how.client_nr = kIeSofort;
    ASSERT_NE(open(QString(), how), nullptr);
    EXPECT_TRUE(form->cbProject->project_nr().isEmpty());
    EXPECT_EQ(form->edDueDate->Date().toQDate(), QDate(2024, 3, 14));
}

TEST_F(InvoiceEditUi, ClosedChainKeepsOnlyTheTypeSelectable)
{
    exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, contact_nr, "
                        "project_nr, invoicetype, predecessor_invoice_nr, predecessor_orderpos, total, istemplate, "
                        "isreadonly, invoicedate, lastchange) values (?, 'R-2024-013', 'Zweite', ?, ?, ?, 3, ?, 4, 0, "
                        "0, 0, ?, :utcnow)"),
         {kIeSecondFinal, kIeKorn, kIeBuchhaltung, kNoneGuid.toString(), kIeBase, localAt(2024, 3, 12)});
    ASSERT_NE(open(kIeSecondFinal), nullptr) << texts().join(u'\n').toStdString();
    EXPECT_TRUE(form->paInvoicePredecessor->isVisible());
    EXPECT_FALSE(form->cbInvoicePredecessor->isEnabled());
    EXPECT_FALSE(form->cbPredecessor_orderpos->isEnabled());
    EXPECT_FALSE(form->lbInvoicetype->isEnabled());
    EXPECT_TRUE(form->cbInvoicetype->isEnabled());
}

TEST_F(InvoiceEditUi, PanelsFollowTheOutputTypeAndTheXRechnungType)
{
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    form->cbInvoiceOutputType->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(form->paReferencenumber->isVisible()) << texts().join(u'\n').toStdString();
    EXPECT_FALSE(form->paXRechnungType->isVisible());
    EXPECT_FALSE(form->paXRechnungVersion->isVisible());

    form->cbInvoiceOutputType->setCurrentIndex(3);
    form->cbXRechnungType->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(form->paXRechnungType->isVisible());
    EXPECT_FALSE(form->paReferencenumber->isVisible());
    form->cbInvoicetype->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(form->cbInvoicetype->currentIndex(), 2);
    form->cbInvoicetype->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(form->cbInvoicetype->currentIndex(), 1);
    EXPECT_EQ(form->cbInvoicetype->currentText(), QStringLiteral("Abschlagsrechnung - Basis"));

    // the page "E-Rechnung" only with its switch; "Übernehmen" fills it
    const int page = form->pcItems->indexOf(form->tsERechnung);
    EXPECT_FALSE(form->pcItems->isTabVisible(page));
    form->ERechnungFieldsEnabled = true;
    form->cbInvoiceOutputType->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_TRUE(form->pcItems->isTabVisible(page));
    auto *take = form->findChild<QPushButton *>(QStringLiteral("btnErechnungGetFromKLInvoice"));
    ASSERT_NE(take, nullptr);
    take->click();
    EXPECT_EQ(form->Invoice().objErechnung.fields.invoice_number_BT1, QStringLiteral("R-2024-001"));
    const auto edits = form->tsERechnung->findChildren<QLineEdit *>();
    ASSERT_FALSE(edits.isEmpty());
    EXPECT_EQ(edits.first()->text(), QStringLiteral("R-2024-001"));
}

// A QR invoice needs euros or francs: in dollars the message, and the output
// type goes back to "Druck bzw. PDF".
TEST_F(InvoiceEditUi, QrInvoiceOnlyInEuroOrFrancs)
{
    exec(QStringLiteral("update invoices set currency_lcid = 1033 where invoice_nr = ?"), {kIeInvoice1});
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    notifier->messages.clear();
    form->cbInvoiceOutputType->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("QR-Rechnung nur möglich wenn Währung in EURO oder CHF!")});
    EXPECT_EQ(form->cbInvoiceOutputType->currentText(), QStringLiteral("Druck bzw. PDF"));
    EXPECT_FALSE(form->paReferencenumber->isVisible());
}

// "Speichern & Schließen" with the number of another live invoice: the
// message, the dialog stays open and modified, nothing is written.
TEST_F(InvoiceEditUi, SaveAndCloseThatFailsKeepsTheDialogOpen)
{
    TKLInvoiceEditOpen how;
    how.client_nr = kIeKorn;
    ASSERT_NE(open(QString(), how), nullptr);
    form->edInvoiceNumber->setText(QStringLiteral("R-2024-001"));
    form->edInvoicename->setText(QStringLiteral("Brezeln"));
    QApplication::processEvents();
    ASSERT_TRUE(form->btnOk->isEnabled());
    notifier->messages.clear();
    form->btnOk->click();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->IsAnyModified());
    EXPECT_EQ(form->result(), 0);
    EXPECT_TRUE(texts().contains(
        QStringLiteral("Die Rechnungsnummer \"R-2024-001\" wurde bereits vergeben. Bitte wählen Sie eine andere.")));
    EXPECT_EQ(invoiceRows(openedKey), 0);
    EXPECT_EQ(storedCounter(), 2);
    EXPECT_EQ(form->edInvoicename->text(), QStringLiteral("Brezeln"));
}

// A write the database refuses: "Speichern & Schließen" keeps the dialog
// open with every input, modified; nothing is stored, the counter is as it was.
TEST_F(InvoiceEditUi, RefusedWriteKeepsTheDialogOpen)
{
    TKLInvoiceEditOpen how;
    how.client_nr = kIeKorn;
    ASSERT_NE(open(QString(), how), nullptr);
    form->edInvoicename->setText(QStringLiteral("Hochzeitstorte"));
    form->edOrderNumber->setText(QStringLiteral("B-77"));
    QApplication::processEvents();
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_invoices"), QStringLiteral("invoices"),
                                   QStringLiteral("insert"), QString()};
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, true).isEmpty());
    main->Close();
    ASSERT_NO_THROW(main->Open());
    form->btnOk->click();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->IsAnyModified());
    EXPECT_EQ(form->edInvoicename->text(), QStringLiteral("Hochzeitstorte"));
    EXPECT_EQ(form->edOrderNumber->text(), QStringLiteral("B-77"));
    EXPECT_EQ(form->edInvoiceNumber->text(), QStringLiteral("R-2024-002"));
    EXPECT_EQ(invoiceRows(openedKey), 0);
    EXPECT_EQ(storedCounter(), 2);
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, false).isEmpty());
}

// A final invoice whose list subtracts the down payments as lines: the
// prepayment button warns and leaves the prepayments at 0.
TEST_F(InvoiceEditUi, PrepaymentButtonLeavesListedPartialPaymentsAlone)
{
    ASSERT_NE(open(kIeFinal), nullptr) << texts().join(u'\n').toStdString();
    form->LoadPartialPayments();
    int partial = 0;
    for (const TKLInvoiceItemLine &line : form->vtvInvoiceItems->ItemModel().Lines())
        partial += line.rec.itemtype == kliiElementPartialPayment ? 1 : 0;
    ASSERT_EQ(partial, 2);
    notifier->messages.clear();
    form->btnGetPrepaidClick();
    EXPECT_EQ(form->edInvoicePaymentPrepaid->value(), 0.0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Abschlagszahlungen berechnen"));

    // without the lines the chain's down payments are taken
    ClearPartialPayments(form->vtvInvoiceItems->ItemModel());
    form->btnGetPrepaidClick();
    EXPECT_DOUBLE_EQ(form->edInvoicePaymentPrepaid->value(), 150.0);
}

// A new invoice asked for with a billing period and a quote is filled from
// the quote only: its head and its live items, the billing period not asked
// for; saving it closes the quote.
TEST_F(InvoiceEditUi, QuoteWinsOverTheBillingPeriod)
{
    const QString item = QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtext, itemtype, "
                                        "quantity, price, total, vat, vatpercentage) values (?, ?, ?, ?, 0, 2, 50, "
                                        "100, 19, 19)");
    exec(item, {invoiceEditKey(7, 1), kIeQuote, 1, QStringLiteral("Theke aufbauen")});
    exec(item, {invoiceEditKey(7, 2), kIeQuote, 2, QStringLiteral("Storniert")});
    exec(QStringLiteral("update quoteitems set storniert = ? where quoteitem_nr = ?"),
         {localAt(2024, 3, 2), invoiceEditKey(7, 2)});
    QStringList filled;
    KLDateRangeEditHook().set([&filled](void *, TInvoiceItemRec &, std::vector<TKLDateRangeSavedItem> &) {
        filled << QStringLiteral("period");
        return false;
    });
    TKLInvoiceEditOpen how;
    how.FromDateRange = true;
    how.quote_nr = kIeQuote;
    QString key;
    form.reset(KLCreateInvoiceEdit(nullptr, key, how));
    ASSERT_NE(form, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(form->AutoFill(), 3);
    form->show();
    ASSERT_TRUE(KLTestWaitUntil([this] { return form->vtvInvoiceItems->Count() > 0 && form->AutoFill() == 0; }));
    EXPECT_TRUE(filled.isEmpty());
    EXPECT_EQ(form->edInvoicename->text(), QStringLiteral("Theke"));
    EXPECT_EQ(form->cbRecepient->Contact_Nr(), kIeBuchhaltung);
    QStringList lines;
    for (const TKLInvoiceItemLine &line : form->vtvInvoiceItems->ItemModel().Lines())
        if (line.rec.Nodetype == ntiiInvoiceItem)
            lines << line.rec.invoiceitemname;
    EXPECT_EQ(lines, QStringList{QStringLiteral("Theke aufbauen")});
    ASSERT_TRUE(form->SaveInvoice(false)) << texts().join(u'\n').toStdString();
    EXPECT_EQ(firstValue(QStringLiteral("select state from quotes where quote_nr = :k"), {{QStringLiteral("k"), kIeQuote}}),
              QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoiceitems where invoice_nr = :k and storniert is null"),
                    {{QStringLiteral("k"), form->Invoice().fields.invoice_nr}}),
              1);
    KLDateRangeEditHook().set({});
}

// A new invoice asked for from open project items opens the selection of the
// open project items of its client and project once it shows; one asked for
// from a billing period opens the billing-period dialog and takes the item
// saved there into the list.
TEST_F(InvoiceEditUi, ANewInvoiceIsFilledByTheItemListsOwnCommands)
{
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    const bool itemsModule = sys->ModuleActiveProjectItems;
    sys->ModuleActiveProjectItems = true;
    const std::shared_ptr<void> restore(nullptr, [sys, itemsModule](void *) {
        sys->ModuleActiveProjectItems = itemsModule;
        KLProjectItemsSelectHook().set({});
        KLDateRangeEditHook().set({});
    });
    KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, KLRightProjectItemCreate});
    QStringList asked;
    KLProjectItemsSelectHook().set([&asked](void *, const QString &client_nr, const QString &project_nr, TDateTime,
                                            TDateTime, const QString &, QString &, const QString &) {
        asked << QStringLiteral("items %1 %2").arg(client_nr.toUpper(), project_nr.toUpper());
        return false;
    });
    KLDateRangeEditHook().set([&asked](void *, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved) {
        asked << QStringLiteral("period %1").arg(rec.client_nr.toUpper());
        TKLDateRangeSavedItem item;
        item.rec = rec;
        item.rec.invoiceitem_nr = invoiceEditKey(8, 1);
        item.rec.invoiceitemname = QStringLiteral("Umbau März");
        item.rec.quantity = 2;
        saved.push_back(item);
        return true;
    });
    TKLInvoiceEditOpen how;
    how.project_nr = kIeUmbau;
    how.FromProjectItems = true;
    QString key;
    form.reset(KLCreateInvoiceEdit(nullptr, key, how));
    ASSERT_NE(form, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(form->AutoFill(), 1);
    form->show();
    ASSERT_TRUE(KLTestWaitUntil([this] { return form->AutoFill() == 0; }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("items %1 %2").arg(kIeKorn.toUpper(), kIeUmbau.toUpper())});
    form.reset();

    asked.clear();
    how.FromProjectItems = false;
    how.FromDateRange = true;
    key.clear();
    form.reset(KLCreateInvoiceEdit(nullptr, key, how));
    ASSERT_NE(form, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(form->AutoFill(), 2);
    form->show();
    ASSERT_TRUE(KLTestWaitUntil([this] { return form->AutoFill() == 0; }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("period %1").arg(kIeKorn.toUpper())});
    QStringList lines;
    for (const TKLInvoiceItemLine &line : form->vtvInvoiceItems->ItemModel().Lines())
        if (line.rec.Nodetype == ntiiInvoiceItem)
            lines << line.rec.invoiceitemname;
    EXPECT_EQ(lines, QStringList{QStringLiteral("Umbau März")});
}

// On a screen of 1600 x 1000 the invoice dialog opens fully on the screen and
// large enough to show every column of its items, the amounts ("Betrag") and
// the rows of the totals down to "Gesamt:"; on a screen of 1300 x 800, where
// the columns at their first widths need more, they narrow to their texts
// and the dialog shows the same without a text cut short or a field cut off;
// on a smaller screen it takes the screen.
TEST_F(InvoiceEditUi, OpensShowingItsColumnsAndTotals)
{
    KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, KLRightInvoicePricesVisible});
    exec(QStringLiteral("update invoices set discountpercentage = 10, skontopercentage = 2, skontodays = 10 "
                        "where invoice_nr = ?"),
         {kIeInvoice1});
    exec(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color, lastchange) values "
                        "(?, 'Dienstleistungen', 14209859, :utcnow)"),
         {invoiceEditKey(7, 12)});
    const QString item = QStringLiteral(
        "insert into invoiceitems (invoiceitem_nr, itemdate, itemtext, invoice_nr, itemunit_nr, quantity, price, total, "
        "vat, vatpercentage, orderpos, itemcategory_nr, itemtype, discountpercentage, discountprice, pricesum, "
        "lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 19, ?, ?, 0, 0, 0, ?, :utcnow)");
    const struct {
        const char *text;
        double quantity, price;
    } items[] = {{"Montage Schaltschrank", 8, 65}, {"Kabelkanal 40x60, grau", 12, 7.9}, {"Anfahrt pauschal", 1, 45},
                 {"Prüfprotokoll nach DGUV V3", 1, 120}};
    int pos = 0;
    for (const auto &i : items) {
        ++pos;
        const double total = i.quantity * i.price;
        exec(item, {invoiceEditKey(8, pos), localAt(2024, 3, 11), QString::fromUtf8(i.text), kIeInvoice1,
                    QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}"), i.quantity, i.price, total, total * 0.19,
                    pos, invoiceEditKey(7, 12), total});
    }
    const struct {
        QSize screen;
        bool all;   // room for everything
    } cases[] = {{QSize(1600, 1000), true}, {QSize(1300, 800), true}, {QSize(1024, 700), false}};
    for (const auto &c : cases) {
        ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(
            QList<TKLMonitor>{{QRect(QPoint(0, 0), c.screen), QRect(QPoint(0, 0), c.screen), 96}}));
        ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
        ASSERT_TRUE(KLTestWaitUntil([this] { return form->vtvInvoiceItems->Count() > 0; }));
        const QRect frame = form->frameGeometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(frame)) << c.screen.width();
        if (!c.all) {
            EXPECT_EQ(frame.size(), c.screen);
            continue;
        }
        TqvKLTreeInvoiceItems *list = form->vtvInvoiceItems;
        QApplication::processEvents();
        const std::string where = std::to_string(c.screen.width());
        EXPECT_LE(list->header()->length(), list->viewport()->width()) << where;
        // every field of the panes above the items at its full width at least
        for (QWidget *pane : {form->paZuordnung, form->paBasisfelder, form->paZusatz})
            EXPECT_GE(pane->width(), pane->minimumSizeHint().width()) << where << ' ' << pane->objectName().toStdString();
        // no text of the items and totals cut short
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            for (int column = 0; column < list->ColumnCount(); ++column)
                if (list->ColumnVisible(column))
                    EXPECT_FALSE(list->CellCutShort(list->IndexOfNode(n, column)))
                        << where << ' ' << list->IndexOfNode(n, column).data().toString().toStdString();
        // the row whose caption is "Gesamt:"
        PVirtualNode total = nullptr;
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            for (int column = 0; column < list->ColumnCount(); ++column)
                if (list->IndexOfNode(n, column).data().toString() == QStringLiteral("Gesamt:"))
                    total = n;
        ASSERT_NE(total, nullptr);
        const QModelIndex amount = list->IndexOfNode(total, kliiTotal);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(amount))) << "Gesamt: " << where;
        EXPECT_FALSE(amount.data().toString().trimmed().isEmpty());
        // the category's name fits its column beside the colour square
        const QModelIndex category = list->IndexOfNode(list->GetFirst(), kliiItemCategory);
        ASSERT_EQ(category.data().toString(), QStringLiteral("Dienstleistungen"));
        EXPECT_GE(list->ColumnWidth(kliiItemCategory),
                  list->fontMetrics().horizontalAdvance(category.data().toString()) + KLCategorySquareRoom);
    }
}

// An invoice made from a quote shows the names of its items' units and
// categories at once, before it is stored.
TEST_F(InvoiceEditUi, InvoiceFromAQuoteShowsUnitAndCategoryAtOnce)
{
    KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, KLRightInvoicePricesVisible});
    ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(
        QList<TKLMonitor>{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}}));
    const QString unit = invoiceEditKey(7, 11);
    const QString category = invoiceEditKey(7, 12);
    exec(QStringLiteral("insert into itemunits (itemunit_nr, itemunitname, shortcut, active, lastchange) values "
                        "(?, 'Pauschale', 'PA', 1, :utcnow)"),
         {unit});
    exec(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color, lastchange) values "
                        "(?, 'Dienstleistungen', 14209859, :utcnow)"),
         {category});
    exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtext, itemtype, quantity, price, "
                        "total, vat, vatpercentage, itemunit_nr, itemcategory_nr) values (?, ?, 1, 'Theke aufbauen', 0, "
                        "1, 80, 80, 15.2, 19, ?, ?)"),
         {invoiceEditKey(7, 1), kIeQuote, unit, category});
    TKLInvoiceEditOpen how;
    how.quote_nr = kIeQuote;
    QString key;
    form.reset(KLCreateInvoiceEdit(nullptr, key, how));
    ASSERT_NE(form, nullptr) << texts().join(u'\n').toStdString();
    form->show();
    ASSERT_TRUE(KLTestWaitUntil([this] { return form->vtvInvoiceItems->Count() > 0 && form->AutoFill() == 0; }));
    const TKLInvoiceItemListModel &model = form->vtvInvoiceItems->ItemModel();
    int root = -1;
    for (int i = 0; i < int(model.Lines().size()); ++i)
        if (model.Lines()[size_t(i)].rec.Nodetype == ntiiInvoiceItem)
            root = i;
    ASSERT_GE(root, 0);
    const TKLInvoiceItemPos pos{root, -1};
    EXPECT_EQ(KLInvoiceItemCellText(model, pos, kliiItemUnit), QStringLiteral("Pauschale"));
    EXPECT_EQ(KLInvoiceItemCellText(model, pos, kliiItemCategory), QStringLiteral("Dienstleistungen"));
    EXPECT_EQ(model.Lines()[size_t(root)].rec.itemcategorycolor, TKLNodeColor(14209859));
    // and so the list shows them
    const PVirtualNode node = form->vtvInvoiceItems->GetFirst();
    bool shown = false;
    for (PVirtualNode n = node; n; n = form->vtvInvoiceItems->GetNext(n))
        if (form->vtvInvoiceItems->IndexOfNode(n, kliiItemUnit).data().toString() == QStringLiteral("Pauschale")
            && form->vtvInvoiceItems->IndexOfNode(n, kliiItemCategory).data().toString()
                   == QStringLiteral("Dienstleistungen"))
            shown = true;
    EXPECT_TRUE(shown);
    // and in full, the category beside its colour square
    QApplication::processEvents();
    PVirtualNode line = nullptr;
    for (PVirtualNode n = form->vtvInvoiceItems->GetFirst(); n; n = form->vtvInvoiceItems->GetNext(n))
        if (form->vtvInvoiceItems->IndexOfNode(n, kliiItemCategory).data().toString() == QStringLiteral("Dienstleistungen"))
            line = n;
    ASSERT_NE(line, nullptr);
    QString why;
    EXPECT_TRUE(KLCellTextShownWhole(*form->vtvInvoiceItems, line, kliiItemCategory, &why)) << why.toStdString();
    // the items came after the dialog showed: it grew for them, within the screen
    EXPECT_LE(form->vtvInvoiceItems->header()->length(), form->vtvInvoiceItems->viewport()->width());
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(form->frameGeometry()));
    saveScreenshot(*form, QStringLiteral("invoiceedit_fromquote"));
}

// The open-time preview: a silent save (before printing) asks nothing about
// it; a save by the button asks, with no transaction open; either way the
// preview is not stored and leaves the list.
TEST_F(InvoiceEditUi, OpenTimesAskedOnlyByTheButtonsSave)
{
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    form->vtvInvoiceItems->SetOptionsExt(form->vtvInvoiceItems->OptionsExt()
                                         + TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowOpenTimestamps});
    const auto addPreview = [this] {
        TKLInvoiceItemLine block;
        block.rec.Nodetype = ntiiTimestampGrandTotal;
        block.rec.invoiceitemname = QStringLiteral("Offene Zeiten");
        form->vtvInvoiceItems->ItemModel().Lines().insert(form->vtvInvoiceItems->ItemModel().Lines().begin(), block);
        form->vtvInvoiceItems->RebuildNodes();
    };
    const auto previewShown = [this] {
        return form->vtvInvoiceItems->ItemModel().FindByNodeType(ntiiTimestampGrandTotal).valid();
    };
    const QString question = QStringLiteral("Sie haben noch offene Zeiten die bisher noch nicht abgerechnet wurden.");
    bool openWhileAsked = false;
    notifier->onNotify = [this, &openWhileAsked](const TNotification &) { openWhileAsked |= main->InTransaction(); };

    addPreview();
    notifier->messages.clear();
    ASSERT_TRUE(form->SaveInvoice(true)) << texts().join(u'\n').toStdString();
    EXPECT_FALSE(texts().join(u'\n').contains(question));
    EXPECT_FALSE(previewShown());

    addPreview();
    form->edInvoicename->setText(QStringLiteral("Brötchen und Kaffee"));
    notifier->messages.clear();
    ASSERT_TRUE(form->SaveInvoice(false)) << texts().join(u'\n').toStdString();
    EXPECT_TRUE(texts().join(u'\n').contains(question));
    EXPECT_FALSE(openWhileAsked);
    EXPECT_FALSE(previewShown());
    notifier->onNotify = nullptr;
    EXPECT_EQ(firstValue(QStringLiteral("select invoicename from invoices where invoice_nr = :k"),
                         {{QStringLiteral("k"), kIeInvoice1}}),
              QStringLiteral("Brötchen und Kaffee"));
}

// A stored invoice with items, opened and read: nothing is modified, so
// closing asks nothing.
TEST_F(InvoiceEditUi, OpenedInvoiceIsNotModified)
{
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemposnumber, itemtext, "
                        "itemtype, quantity, price, total, vat, vatpercentage, itemunit_nr, itemcategory_nr) "
                        "values (?, ?, ?, ?, ?, 0, 2, 3.5, 7, 1.33, 19, (select min(itemunit_nr) from itemunits), "
                        "(select min(itemcategory_nr) from itemcategory))"),
         {invoiceEditKey(9, 1), kIeInvoice1, 1, QStringLiteral("1"), QStringLiteral("Brezeln")});
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemposnumber, itemtext, "
                        "itemtype, quantity, price, total, vat, vatpercentage, itemunit_nr, itemcategory_nr) "
                        "values (?, ?, ?, ?, ?, 0, 1, 10, 10, 1.9, 19, (select min(itemunit_nr) from itemunits), "
                        "(select min(itemcategory_nr) from itemcategory))"),
         {invoiceEditKey(9, 2), kIeInvoice1, 2, QStringLiteral("2"), QStringLiteral("Kaffee")});
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(KLTestWaitUntil([this] { return form->vtvInvoiceItems->Count() >= 2; }));
    QApplication::processEvents();
    EXPECT_FALSE(form->IsAnyModified());
    notifier->messages.clear();
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(notifier->messages.isEmpty()) << texts().join(u'\n').toStdString();
}

// Each of the three sections closes under its caption, and the next dialog
// opens them as the user left them.
TEST_F(InvoiceEditUi, TheSectionsCloseUnderTheirCaptionsAndStaySo)
{
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    struct Case {
        TqvKLCollapsePanel *panel;
        QWidget *control;   // one of its controls
        const char *caption;
    };
    const Case cases[] = {
        {form->paZuordnung, form->cbClient, "Zuordnung"},
        {form->paBasisfelder, form->edInvoiceNumber, "Basisfelder"},
        {form->paZusatz, form->edInvoicename, "Zusatzfelder"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.panel->CaptionButton()->text(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(c.control->isVisible()) << c.caption;
        EXPECT_TRUE(c.panel->Content()->isAncestorOf(c.control)) << c.caption;
    }
    // "Basisfelder" and "Zusatzfelder" closed
    form->paBasisfelder->CaptionButton()->click();
    form->paZusatz->CaptionButton()->click();
    EXPECT_FALSE(form->edInvoiceNumber->isVisible());
    EXPECT_FALSE(form->edInvoicename->isVisible());
    EXPECT_TRUE(form->cbClient->isVisible());
    form->reject();
    ASSERT_NE(open(kIeInvoice1), nullptr);
    EXPECT_FALSE(form->paZuordnung->Collapsed());
    EXPECT_TRUE(form->paBasisfelder->Collapsed());
    EXPECT_TRUE(form->paZusatz->Collapsed());
    EXPECT_FALSE(form->edInvoiceNumber->isVisible());
    test::keyClick(form->paBasisfelder->CaptionButton(), Qt::Key_Space);
    EXPECT_TRUE(form->edInvoiceNumber->isVisible());
}

// The three texts start their spelling when the dialog shows.
TEST_F(InvoiceEditUi, TheThreeTextsStartTheirSpelling)
{
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    for (TqvKLRichViewEdit *text : {form->rvInvoiceCommentBefore, form->rvInvoiceComment, form->rvComment}) {
        EXPECT_TRUE(text->SpellCheckerIsInitialized()) << text->objectName().toStdString();
        EXPECT_TRUE(text->LiveSpellingActive()) << text->objectName().toStdString();
    }
}

// "Hilfe" (and F1) opens the page of the page shown; a new invoice has its
// own; without the help system the button stays off.
TEST_F(InvoiceEditUi, HelpOpensThePageOfThePageShown)
{
    const auto savedHelp = KLSetHelpSystem(nullptr);
    ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
    EXPECT_FALSE(form->btnHelp->isEnabled());
    auto help = std::make_shared<TKLHelpSystem>();
    help->HelpFile = QStringLiteral("zeit.chm");
    KLSetHelpSystem(help);
    QStringList topics;
    const THelpViewer savedViewer = SetHelpViewer([&topics](const QString &, const QString &, int, const QString &t) {
        topics << t;
        return 0;
    });
    ASSERT_NE(open(kIeInvoice1), nullptr);
    ASSERT_TRUE(form->btnHelp->isEnabled());
    for (QWidget *page : {form->tsItems, form->rvInvoiceCommentBefore->parentWidget(),
                          form->rvInvoiceComment->parentWidget(), form->tsUserdefined, form->tsNotes}) {
        form->pcItems->setCurrentWidget(page);
        form->btnHelp->click();
    }
    EXPECT_EQ(topics, (QStringList{QStringLiteral("invoice_edit.htm"), QStringLiteral("invoice_edit_text_before.htm"),
                                   QStringLiteral("invoice_edit_text_after.htm"),
                                   QStringLiteral("invoice_edit_userdefined_fields.htm"),
                                   QStringLiteral("invoice_edit.htm")}));
    topics.clear();
    TKLInvoiceEditOpen how;
    how.client_nr = kIeKorn;
    ASSERT_NE(open(QString(), how), nullptr) << texts().join(u'\n').toStdString();
    form->pcItems->setCurrentWidget(form->tsItems);
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &f1);
    EXPECT_EQ(topics, QStringList{QStringLiteral("invoice_new.htm")});
    SetHelpViewer(savedViewer);
    KLSetHelpSystem(savedHelp);
}

// The e-invoice page is offered where the program INI switches it on.
TEST_F(InvoiceEditUi, TheProgramIniSwitchesTheEInvoicePageOn)
{
    QTemporaryDir program;
    ScopedProgramFilePath path(program.filePath(QStringLiteral("vantrel")));
    const auto withIni = [&](const QByteArray &text) {
        QFile ini(program.filePath(QStringLiteral("Vantrel.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
        ini.close();
        KLResetProgramIniFilename();
    };
    struct Case {
        QByteArray ini;
        bool offered;
    };
    const Case cases[] = {
        {"[Installation]\nERechnungFieldsEnabled=1\n", true},
        {"[Installation]\nERechnungFieldsEnabled=0\n", false},
        {"[General]\nERechnungFieldsEnabled=1\n", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        withIni(c.ini);
        ASSERT_NE(open(kIeInvoice1), nullptr) << texts().join(u'\n').toStdString();
        EXPECT_EQ(form->ERechnungFieldsEnabled, c.offered);
        form->cbInvoiceOutputType->setCurrentIndex(4);   // ZUGFeRD
        QApplication::processEvents();
        EXPECT_EQ(form->pcItems->isTabVisible(form->pcItems->indexOf(form->tsERechnung)), c.offered);
        form->cbInvoiceOutputType->setCurrentIndex(0);
        form.reset();
    }
    QFile::remove(program.filePath(QStringLiteral("Vantrel.ini")));
    KLResetProgramIniFilename();
}

// In a narrow dialog the key hints wrap onto a second line instead of
// being cut off at the dialog's edge.
TEST_F(InvoiceEditUi, KeyHintsWrapInANarrowDialog)
{
    ASSERT_NE(open(kIeInvoice1), nullptr);
    form->resize(900, form->height());
    QApplication::processEvents();
    auto *hints = form->findChild<QLabel *>(QStringLiteral("lbKeyHints"));
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->isVisible());
    const int needed = hints->heightForWidth(hints->width());
    EXPECT_GT(needed, hints->fontMetrics().lineSpacing() * 3 / 2);
    EXPECT_GE(hints->height(), needed);
}

} // namespace
} // namespace kl::test
