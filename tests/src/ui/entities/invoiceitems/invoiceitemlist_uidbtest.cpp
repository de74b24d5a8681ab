// The invoice item list widget over a real invoice: what the rows and
// columns show after reading (lines, the comment, the subtotal's sums, the
// summary lines with the discount and cash discount), the columns a user
// without "Preise sichtbar" does not get and the summary lines he does not
// see, and the re-read of one changed and one removed item.

#include "../invoiceitemrules/invoiceitemlist_testdb.h"

#include "invoiceitemlisttree.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemopentimes.h"
#include "configuration.h"
#include "sysconfiguration.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kl_toolbuttons.h"
#include "kl_inputevents.h"
#include "kl_durationedit.h"

#include <QAbstractSpinBox>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace kl::test::invoiceitemlistdb {
namespace {

class InvoiceItemListTreeDb : public InvoiceItemListDb {
protected:
    void SetUp() override
    {
        InvoiceItemListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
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
        params.reset();
        InvoiceItemListDb::TearDown();
    }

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
        EXPECT_TRUE(t->Read());
        return t;
    }

    // Every row's text in one column, in display order (children after their parent).
    static QStringList column(TqvKLTreeInvoiceItems &t, int c)
    {
        QStringList out;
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
    EXPECT_EQ(column(*t, kliiQuantity).at(3), QStringLiteral("1:30"));
    EXPECT_EQ(column(*t, kliiPricesingle).at(3), QStringLiteral("90,00"));
    EXPECT_FALSE(t->isColumnHidden(kliiTotal));
    EXPECT_FALSE(t->isColumnHidden(kliiVAT));
    EXPECT_TRUE(t->isColumnHidden(kliiDownpaymentPrice));
    EXPECT_EQ(t->model()->headerData(kliiPricesingle, Qt::Horizontal).toString(), QStringLiteral("Einzelpreis"));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(InvoiceItemListTreeDb, WithoutPricesVisibleNoPriceColumnsAndNoSummary)
{
    auto t = tree(false);
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c) {
        const bool hidden = c == 7 || c == 8 || c == 9 || c == 10 || c == 11 || c == 12 || c == 14 || c == 15;
        EXPECT_EQ(t->isColumnHidden(c), hidden || c == kliiDownpaymentPrice) << "column " << c;
    }
    EXPECT_EQ(column(*t, kliiItemtext).size(), 6);
    EXPECT_EQ(t->ItemModel().CountByNodeType(ntiiFooter), 0);
    EXPECT_EQ(t->Count(), 5);
}

TEST_F(InvoiceItemListTreeDb, ColumnChooserAndTheDownPaymentColumns)
{
    auto t = tree(true);
    t->ItemModel().FindByNr(line(6))->downpaymentpercentage = 30;
    t->ItemModel().FindByNr(line(6))->downpaymentprice.value = cents(80);
    t->setColumnHidden(kliiDownpaymentPercentage, false);
    t->HeaderColumnChange(nullptr, kliiDownpaymentPercentage, true);
    EXPECT_EQ(t->ItemModel().FindByNr(line(6))->total.value, cents(30));
    EXPECT_TRUE(t->HasDownpaymentPrice());
    struct Case { int column; TAddPopupItemType expected; };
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
    exec(QStringLiteral("update invoiceitems set itemtext = 'Beratung vor Ort' where invoiceitem_nr = ?"), {line(1)});
    t->AddInvoiceItemEntry(line(1), true, false);
    EXPECT_EQ(column(*t, kliiItemtext).at(1), QStringLiteral("Beratung vor Ort"));
    EXPECT_EQ(t->SelectedInvoiceitem_nr(), line(1));
    exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"), {localAt(2024, 3, 14), line(7)});
    t->AddInvoiceItemEntry(line(7), true, true);
    EXPECT_FALSE(column(*t, kliiItemtext).contains(QStringLiteral("Wartung 1000")));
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
    QToolBar bar;
    TqvKLTreeInvoiceItems t;
    t.SetToolbar(&bar);
    t.SetConnection(main);
    t.SetMasterClient_Nr(kClient);
    t.SetMasterInvoice_Nr(kInvoice);
    ASSERT_TRUE(t.Read());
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
    t.ExecutePopupmenuCommand(pmciiNewSeperator);
    t.ExecutePopupmenuCommand(pmciiDelete, line(1));
    EXPECT_EQ(t.ItemModel().Lines().size(), lines);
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
        QApplication::sendEvent(t.get(), &press);
    };
    t->ClipboardText = [] { return QStringLiteral("kein Rechnungsposten"); };
    ctrlV();
    EXPECT_EQ(t->Count(), before);
    EXPECT_FALSE(t->IsModified());
    EXPECT_TRUE(notifier->messages.isEmpty());

    t->ClipboardText = [] { return QStringLiteral("14.03.2024\tEinrichtung\t2\t50,00"); };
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
    t->model()->setData(t->IndexOfNode(node, kliiQuantity), QStringLiteral("abc"));
    EXPECT_EQ(t->ItemModel().InputMessage, QStringLiteral("\"abc\" ist keine gültige Zahl."));
    EXPECT_EQ(t->ItemModel().FindByNr(line(1))->quantity, quantity);
    EXPECT_FALSE(t->IsModified());
    t->model()->setData(t->IndexOfNode(node, kliiQuantity), QStringLiteral("4"));
    EXPECT_TRUE(t->ItemModel().InputMessage.isEmpty());
    EXPECT_FLOAT_EQ(t->ItemModel().FindByNr(line(1))->quantity, 4.f);
    EXPECT_TRUE(t->IsModified());
    EXPECT_EQ(t->model()->data(t->IndexOfNode(node, kliiTotal)).toString(), QStringLiteral("79,96"));

    // the host gives the list its settings key; the settings are the user's
    ScopedCurrentUser user{QStringLiteral("{9C000000-0000-4000-8000-0000000000AA}")};
    t->SetTreeGUID(QStringLiteral("{9C000000-0000-4000-8000-000000000001}"));
    t->ExecutePopupmenuCommand(pmciiGroupByInvoice);
    EXPECT_EQ(t->ItemModel().GroupBy, klgbiiInvoice);
    EXPECT_EQ(store.ReadString(t->UserparamsSection(0), QStringLiteral("GroupBy"), QString()), QStringLiteral("2"));
}

TEST_F(InvoiceItemListTreeDb, ATitlesTextDialogOpensOnAGestureNotWhenItsCellsAreAskedAbout)
{
    auto t = tree(true);
    QStringList asked;
    t->TextInput = [&](const QString &, const QString &label, QString &, bool) {
        asked << label;
        return false;
    };
    const PVirtualNode title = t->GetFirst();   // "Montage"
    ASSERT_NE(title, nullptr);
    for (int c = 0; c < t->model()->columnCount(); ++c)
        (void)t->model()->flags(t->IndexOfNode(title, c));
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u',').toStdString();
    int opened = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        opened += t->OpenElementDialogAt(t->IndexOfNode(title, c)) ? 1 : 0;
    EXPECT_GT(opened, 0);
    EXPECT_EQ(asked.size(), opened);
    EXPECT_EQ(asked.value(0), QStringLiteral("Überschrift"));
    // an ordinary line's cells open no text dialog
    const PVirtualNode node = t->NodeOfPos(t->ItemModel().PosOfNr(line(1)));
    EXPECT_FALSE(t->OpenElementDialogAt(t->IndexOfNode(node, kliiQuantity)));
}

// The list as the invoice dialog shows it: on the screen, with its tool bar.
struct ShownList {
    QWidget window;
    QToolBar *bar = nullptr;
    TqvKLTreeInvoiceItems *list = nullptr;
};

TEST_F(InvoiceItemListTreeDb, ACommentClosedByTheUserStaysClosedUntilReadAndTheKeysAndClicksPassOverSummaryLines)
{
    KLGrantRightsForTest({KLRightInvoicePricesVisible, KLRightInvoiceItemsEdit, KLRightInvoicesView});
    ShownList shown;
    shown.bar = new QToolBar(&shown.window);
    shown.list = new TqvKLTreeInvoiceItems(&shown.window);
    TqvKLTreeInvoiceItems &t = *shown.list;
    t.SetToolbar(shown.bar);
    t.SetConnection(main);
    t.SetMasterClient_Nr(kClient);
    t.SetMasterInvoice_Nr(kInvoice);
    shown.window.resize(1400, 500);
    t.setGeometry(0, 40, 1400, 460);
    shown.window.show();
    ASSERT_TRUE(t.Read());
    const auto node = [&](const QString &key) { return t.NodeOfPos(t.ItemModel().PosOfNr(key)); };
    ASSERT_TRUE(node(line(1))->hasChildren());   // "Beratung" with its comment "Notiz"
    EXPECT_TRUE(t.Expanded(node(line(1))));
    EXPECT_TRUE(t.rootIsDecorated());
    const auto buttonShown = [&](int tag) {
        for (const TKLToolbarEntry &e : KLToolbarEntries(shown.bar))
            if (e.tag == tag)
                return e.visible;
        return false;
    };
    EXPECT_TRUE(buttonShown(pmciiCollapseAll));
    EXPECT_TRUE(buttonShown(pmciiExpandAll));

    // the user closes the line with the arrow key, then edits another line
    t.setFocus();
    t.setCurrentIndex(t.IndexOfNode(node(line(1)), kliiItemtext));
    test::keyClick(&t, Qt::Key_Left);
    ASSERT_FALSE(t.Expanded(node(line(1))));
    t.SetSelectedInvoiceitem_nr(line(7));
    test::keyClick(&t, Qt::Key_Up, Qt::ControlModifier);
    test::keyClick(&t, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(t.IsModified());
    EXPECT_FALSE(t.Expanded(node(line(1))));
    // its new comment shows it again
    t.TextInput = [](const QString &, const QString &, QString &text, bool) {
        text = QStringLiteral("Notiz, ergänzt");
        return true;
    };
    t.setCurrentIndex(t.IndexOfNode(node(line(1)), kliiItemtext));
    test::keyClick(&t, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(t.Expanded(node(line(1))));
    test::keyClick(&t, Qt::Key_Left);
    // "Auf" opens every line
    GetToolbuttonByTag(shown.bar, pmciiExpandAll)->click();
    EXPECT_TRUE(t.Expanded(node(line(1))));

    // End goes to the last item line, not to "Gesamt:"; Down stays there
    t.setCurrentIndex(t.IndexOfNode(node(line(1)), kliiItemtext));
    test::keyClick(&t, Qt::Key_End);
    EXPECT_EQ(t.SelectedInvoiceitem_nr(), line(7));
    test::keyClick(&t, Qt::Key_Down);
    EXPECT_EQ(t.SelectedInvoiceitem_nr(), line(7));
    EXPECT_EQ(t.ItemModel().At(t.PosOf(t.FocusedNode())), t.ItemModel().At(t.ItemModel().PosOfNr(line(7))));
    // Home passes over nothing a line may not rest on: the title "Montage" takes it
    test::keyClick(&t, Qt::Key_Home);
    EXPECT_EQ(t.ItemModel().At(t.PosOf(t.FocusedNode()))->rec.invoiceitemname, QStringLiteral("Montage"));
    // a click on "Summe:" leaves focus and selection
    t.SetSelectedInvoiceitem_nr(line(6));
    const TKLInvoiceItemPos footer = t.ItemModel().FindByNodeType(ntiiFooter);
    const QRect sum = t.visualRect(t.IndexOfNode(t.NodeOfPos(footer), kliiPricesingle));
    ASSERT_TRUE(sum.isValid());
    test::mouseClick(t.viewport(), sum.center());
    EXPECT_EQ(t.SelectedInvoiceitem_nr(), line(6));
    EXPECT_FALSE(t.Selected(t.NodeOfPos(footer)));
    // a click on an item line takes it
    test::mouseClick(t.viewport(), t.visualRect(t.IndexOfNode(node(line(2)), kliiItemtext)).center());
    EXPECT_EQ(t.SelectedInvoiceitem_nr(), line(2));
}

TEST_F(InvoiceItemListTreeDb, NumberCellsOpenANumberEditorAndABillingPeriodsHoursADurationEditorAtTheLinesValue)
{
    auto owned = tree(true);
    TqvKLTreeInvoiceItems &t = *owned;
    t.resize(1400, 400);
    t.show();
    const auto open = [&](const QString &key, int column) -> QWidget * {
        const QModelIndex index = t.IndexOfNode(t.NodeOfPos(t.ItemModel().PosOfNr(key)), column);
        t.setCurrentIndex(index);
        test::keyClick(&t, Qt::Key_F3);
        return t.indexWidget(index);
    };
    const auto type = [&](QWidget *editor, const QString &text) {
        QLineEdit *edit = editor->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        for (const QChar ch : text)
            test::keyClick(edit, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
        test::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    struct Case {
        int line;
        int column;
        QString shown;   // what the editor starts with
        QString typed;
    };
    const Case cases[] = {
        {1, kliiQuantity, QStringLiteral("3,00"), QStringLiteral("4,5")},
        {1, kliiPricesingle, QStringLiteral("19,99"), QStringLiteral("20")},
        {6, kliiVATPercent, QStringLiteral("7,00"), QStringLiteral("19")},
        {6, kliiDiscount, QStringLiteral("0,00"), QStringLiteral("10")},
    };
    for (const Case &c : cases) {
        QWidget *editor = open(line(c.line), c.column);
        ASSERT_NE(editor, nullptr) << c.column;
        auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
        ASSERT_NE(spin, nullptr) << "column " << c.column << " opens " << editor->metaObject()->className();
        EXPECT_EQ(spin->text(), c.shown) << c.column;
        type(editor, c.typed);
    }
    const TInvoiceItemRec *beratung = t.ItemModel().FindByNr(line(1));
    EXPECT_FLOAT_EQ(beratung->quantity, 4.5f);
    EXPECT_EQ(beratung->pricesingle.value, cents(20));
    EXPECT_EQ(beratung->total.value, cents(90));
    EXPECT_DOUBLE_EQ(t.ItemModel().FindByNr(line(6))->vatpercentage, 19);
    EXPECT_DOUBLE_EQ(t.ItemModel().FindByNr(line(6))->discountpercentage, 10);
    EXPECT_TRUE(t.IsModified());

    // the billing period's time in hours and minutes
    QWidget *editor = open(line(2), kliiQuantity);
    auto *duration = dynamic_cast<TqvKLEditDuration *>(editor);
    ASSERT_NE(duration, nullptr) << (editor ? editor->metaObject()->className() : "none");
    EXPECT_EQ(duration->MinutesTotal(), 90);
    type(editor, QStringLiteral("2:15"));
    EXPECT_EQ(t.ItemModel().FindByNr(line(2))->daterange_minutesneeded, 135);
    EXPECT_EQ(t.model()->data(t.IndexOfNode(t.NodeOfPos(t.ItemModel().PosOfNr(line(2))), kliiQuantity)).toString(),
              QStringLiteral("2:15"));
    // other cells keep their editors: the text of a line is a plain line edit
    QWidget *text = open(line(6), kliiItemDate);
    EXPECT_EQ(qobject_cast<QAbstractSpinBox *>(text), nullptr);
}

TEST_F(InvoiceItemListTreeDb, CtrlOAndCtrlUMoveTheLineAsTheMenuSays)
{
    auto owned = tree(true);
    TqvKLTreeInvoiceItems &t = *owned;
    const auto order = [&] {
        QStringList texts;
        for (const TKLInvoiceItemLine &l : t.ItemModel().Lines())
            if (l.rec.Nodetype == ntiiInvoiceItem && !l.rec.nodedeleted)
                texts << l.rec.invoiceitemname;
        return texts;
    };
    const QStringList before = order();
    t.SetSelectedInvoiceitem_nr(line(6));
    test::keyClick(&t, Qt::Key_O, Qt::ControlModifier);
    QStringList up = before;
    up.move(up.indexOf(QStringLiteral("O'Neil 100%_x")), up.indexOf(QStringLiteral("Zeitraum")));
    EXPECT_EQ(order(), up);
    EXPECT_TRUE(t.IsModified());
    test::keyClick(&t, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(order(), before);
    // the menu names them so
    QMenu popup;
    t.PopupmenuPopup(&popup);
    QStringList moves;
    for (QAction *a : popup.actions())
        if (a->text().startsWith(QStringLiteral("Nach ")))
            moves << a->text();
    EXPECT_EQ(moves, (QStringList{QStringLiteral("Nach Oben\tStrg+O"), QStringLiteral("Nach Unten\tStrg+U")}));
}

// The open times the user shows stay shown when the list reads again.
TEST_F(InvoiceItemListTreeDb, ShownOpenTimesAreReadAgainWithTheLines)
{
    class Source : public TKLOpenTimesSource {
    public:
        bool Read(const TKLOpenTimesQuery &, std::vector<TKLOpenTimeRow> &out) override
        {
            TKLOpenTimeRow r;
            r.reportitemname = QStringLiteral("Beratung vor Ort");
            r.TotalMinutesNeeded = 90;
            r.TotalPriceExtern = 1350000;
            out = {r};
            return true;
        }
    };
    const TKLOpenTimesSourceFactory before =
        KLInvoiceOpenTimesSourceHook().set([] { return std::make_unique<Source>(); });
    KLGrantRightsForTest({KLRightInvoicePricesVisible, KLRightInvoiceItemsEdit, KLRightInvoicesView});
    QToolBar bar;
    TqvKLTreeInvoiceItems t;
    t.SetToolbar(&bar);
    t.SetConnection(main);
    t.SetMasterClient_Nr(kClient);
    t.SetMasterInvoice_Nr(kInvoice);
    ASSERT_TRUE(t.Read());
    EXPECT_FALSE(t.ItemModel().FindByNodeType(ntiiTimestampGrandTotal).valid());
    TToolbuttonExtended *show = GetToolbuttonByTag(&bar, pmciiShowOpenTimesToggle);
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isEnabled());
    show->click();
    ASSERT_TRUE(t.ItemModel().FindByNodeType(ntiiTimestampGrandTotal).valid());
    ASSERT_TRUE(t.Read());
    const TKLInvoiceItemPos grand = t.ItemModel().FindByNodeType(ntiiTimestampGrandTotal);
    ASSERT_TRUE(grand.valid());
    EXPECT_EQ(t.ItemModel().At(grand)->children.size(), 1u);
    // its picture stands in the first column
    EXPECT_EQ(KLInvoiceItemCellImage(t.ItemModel(), grand, t.FirstVisibleColumn(), t.FirstVisibleColumn()).list,
              TKLInvoiceItemImageList::Gui);
    KLInvoiceOpenTimesSourceHook().set(before);
}

// Lines are dragged within the list: the selected lines dropped on the lower
// half of another go after it; a drag of another list is refused.
TEST_F(InvoiceItemListTreeDb, DraggedLinesDropBeforeOrAfterTheLineDroppedOn)
{
    auto owned = tree(true);
    TqvKLTreeInvoiceItems &t = *owned;
    t.resize(1400, 500);
    t.show();
    const auto order = [&] {
        QStringList texts;
        for (const TKLInvoiceItemLine &l : t.ItemModel().Lines())
            if (l.rec.Nodetype == ntiiInvoiceItem)
                texts << l.rec.invoiceitemname;
        return texts;
    };
    const auto rowRect = [&](const QString &key) {
        return t.visualRect(t.IndexOfNode(t.NodeOfPos(t.ItemModel().PosOfNr(key)), kliiItemtext));
    };
    // the drop of a drag's data at a point of the list's viewport; whether it was taken
    const auto dropAt = [&](QMimeData *data, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &drop);
        return drop.isAccepted();
    };
    const QStringList before = order();
    ASSERT_EQ(before, (QStringList{QStringLiteral("Montage"), QStringLiteral("Beratung"), QStringLiteral("Zeitraum"),
                                   QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000")}));
    // "Beratung" onto the lower half of "O'Neil 100%_x"
    t.SetSelectedInvoiceitem_nr(line(1));
    std::unique_ptr<QMimeData> data(t.DraggedRowsMime());
    ASSERT_NE(data, nullptr);
    const QRect target = rowRect(line(6));
    EXPECT_TRUE(dropAt(data.get(), QPoint(target.center().x(), target.bottom() - 2)));
    EXPECT_EQ(order(), (QStringList{QStringLiteral("Montage"), QStringLiteral("Zeitraum"),
                                    QStringLiteral("O'Neil 100%_x"), QStringLiteral("Beratung"),
                                    QStringLiteral("Wartung 1000")}));
    EXPECT_TRUE(t.IsModified());
    EXPECT_EQ(t.SelectedInvoiceitem_nr(), line(1));
    // back onto the upper half of "Zeitraum"
    data.reset(t.DraggedRowsMime());
    const QRect up = rowRect(line(2));
    EXPECT_TRUE(dropAt(data.get(), QPoint(up.center().x(), up.top() + 2)));
    EXPECT_EQ(order(), before);
    // onto "Summe:": after the last line
    data.reset(t.DraggedRowsMime());
    const QRect sum = t.visualRect(t.IndexOfNode(t.NodeOfPos(t.ItemModel().FindByNodeType(ntiiFooter)), kliiPricesingle));
    EXPECT_TRUE(dropAt(data.get(), sum.center()));
    EXPECT_EQ(order().last(), QStringLiteral("Beratung"));

    // the lines of another list are refused
    auto other = tree(true);
    other->SetSelectedInvoiceitem_nr(line(7));
    std::unique_ptr<QMimeData> foreign(other->DraggedRowsMime());
    ASSERT_NE(foreign, nullptr);
    const QStringList now = order();
    EXPECT_FALSE(dropAt(foreign.get(), rowRect(line(2)).center()));
    EXPECT_EQ(order(), now);
    // a read-only list drags nothing
    t.SetReadOnly(true);
    t.SetSelectedInvoiceitem_nr(line(1));
    EXPECT_EQ(std::unique_ptr<QMimeData>(t.DraggedRowsMime()), nullptr);
}

} // namespace
} // namespace kl::test::invoiceitemlistdb
