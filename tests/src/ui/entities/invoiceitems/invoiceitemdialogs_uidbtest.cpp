// The two dialogs the invoice items take items from, on the database of
// invoiceitemsources_testdb.h: the project item selection ticks every listed
// item after its first read and returns the ticked keys, also those a later
// search hides, in the order they were ticked; the billing-period dialog sums
// the entries of May through its embedded list, proposes the text, and on
// saving hands back the link of the three open entries without writing it;
// keys that are no GUIDs open neither dialog.

#include "../invoiceitemrules/invoiceitemsources_testdb.h"

#include "daterangeeditdialog.h"
#include "guidkeys.h"
#include "invoiceitemsources.h"
#include "kl_modalinput.h"
#include "kl_pickdate.h"
#include "kl_searchpicker.h"
#include "kl_testrights.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "projectitemsselectdialog.h"
#include "qvmeminifile.h"
#include "timestampstree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kl::test::invoiceitemdialogsdb {
namespace {

class InvoiceItemDialogsDb : public InvoiceItemSourcesDbTest {
protected:
    void SetUp() override
    {
        InvoiceItemSourcesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        KLGrantRightsForTest({});
    }
    void TearDown() override
    {
        params.reset();
        InvoiceItemSourcesDbTest::TearDown();
    }
    static TInvoiceItemRec mayRecord()
    {
        TInvoiceItemRec rec;
        rec.invoice_nr = kIsInvoice;
        rec.client_nr = kIsClientA;
        rec.project_nr = kIsMain;
        rec.daterange_from = TDateTime::fromQDateTime(localAt(2026, 5, 1));
        rec.daterange_till = TDateTime::fromQDateTime(localAt(2026, 5, 31));
        return rec;
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

TEST_F(InvoiceItemDialogsDb, SelectionKeepsTheTickedKeysThatASearchHides)
{
    TfrmProjectItemsSelect form(nullptr);
    TKLProjectItemsSelectPresets presets;
    presets.project_nr = kIsMain;
    form.Preset(presets);
    form.show();
    QApplication::processEvents();
    const QStringList listed = {kBeratung, kStornoRechnung, kUnterprojekt, kZeitraum, kONeil, kMonatsende, kJuni};
    ASSERT_EQ(int(form.Rows().size()), int(listed.size()));
    for (const QString &key : listed)
        EXPECT_TRUE(form.IsTicked(key)) << key.toStdString();
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gewählte Leistungsposten: 7"));
    EXPECT_EQ(form.CellText(kZeitraum, klpisPricePayable), QStringLiteral("100,00 €"));
    EXPECT_TRUE(form.CellText(kBeratung, klpisQuantity).startsWith(QStringLiteral("2,00 ")));

    form.SelectNone();
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gefundene Leistungsposten: 7"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.SetTicked(kZeitraum, true);
    form.SetTicked(kJuni, true);
    form.SetTicked(kBeratung, true);
    form.edSearch->SetSearchtext(QStringLiteral("Jun"));
    ASSERT_TRUE(form.Read());
    ASSERT_EQ(int(form.Rows().size()), 1);
    EXPECT_TRUE(form.IsTicked(kJuni));
    EXPECT_EQ(form.SelectedKeys().toUpper(), kZeitraum + u';' + kJuni + u';' + kBeratung);
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gewählte Leistungsposten: 3"));
    EXPECT_TRUE(form.btnOk->isEnabled());
}

TEST_F(InvoiceItemDialogsDb, TheOpenerReturnsTheKeysOnOkAndRefusesBadKeys)
{
    whenShown([](QWidget *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    QString keys;
    ASSERT_TRUE(ShowProjectItemsSelect(nullptr, QString(), kIsMain, TDateTime::fromQDateTime(localAt(2026, 5, 31)), 0,
                                       QString(), keys, QString()));
    EXPECT_EQ(keys.toUpper().split(u';').size(), 6);
    EXPECT_FALSE(keys.toUpper().contains(kJuni));

    KLInstallInvoiceItemSourceDialogs();
    const QString bad[] = {QStringLiteral("x' or '1'='1"), QStringLiteral("{nokey}")};
    for (const QString &key : bad) {
        keys.clear();
        EXPECT_FALSE(KLOpenProjectItemsSelect(nullptr, QString(), key, 0, 0, QString(), keys, QString()));
        EXPECT_TRUE(keys.isEmpty());
        TInvoiceItemRec rec = mayRecord();
        rec.invoice_nr = key;
        std::vector<TKLDateRangeSavedItem> saved;
        EXPECT_FALSE(KLOpenDateRangeEdit(nullptr, rec, saved));
        rec = mayRecord();
        rec.invoiceitem_nr = key;
        EXPECT_FALSE(KLOpenDateRangeEdit(nullptr, rec, saved));
        EXPECT_TRUE(saved.empty());
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    KLProjectItemsSelectHook().set({});
    KLDateRangeEditHook().set({});
}

TEST_F(InvoiceItemDialogsDb, BillingPeriodSumsProposesAndHandsBackTheLink)
{
    TFrmDateRangeEdit form(nullptr);
    TInvoiceItemRec rec = mayRecord();
    form.Open(rec);
    ASSERT_TRUE(KLIsGuidKeyText(rec.invoiceitem_nr));
    form.show();
    // the list reads once the window is up
    QElapsedTimer waited;
    waited.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (form.property("klBusy").toBool() && waited.elapsed() < 30000);
    ASSERT_FALSE(form.property("klBusy").toBool());
    // t1, t2 and t3 of the sub-project: 91 minutes at 60,00 an hour
    EXPECT_EQ(form.SummedMinutes(), 91);
    EXPECT_EQ(form.NetSum(), 910000);
    EXPECT_EQ(form.edText->text(), QStringLiteral("01.05.2026 - 31.05.2026 | Haupt"));
    EXPECT_TRUE(form.Status().saveEnabled);

    notifier->answers = {mrNo};
    ASSERT_TRUE(form.SaveDateRange());
    ASSERT_EQ(form.Saved().size(), 1u);
    const TKLDateRangeSavedItem item = form.Saved().front();
    EXPECT_EQ(item.link.count, 3);
    EXPECT_FALSE(item.link.markBilled);
    EXPECT_EQ(item.rec.invoiceitemname, QStringLiteral("01.05.2026 - 31.05.2026 | Haupt"));
    EXPECT_EQ(item.rec.daterange_minutesneeded, 91);
    EXPECT_EQ(timeLine(1), QStringLiteral("-/0"));
    {
        TInvoiceItemRec stored = item.rec;
        TKLTransaction txn(*main);
        ASSERT_TRUE(KLRunDateRangeTimesLink(item.link, stored, main));
        txn.commit();
    }
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(timeLine(t), rec.invoiceitem_nr.toUpper() + QStringLiteral("/0")) << t;

    // one day: the date alone, " | " and the project
    form.edFrom->setDate(TDateTime::fromQDateTime(localAt(2026, 5, 15)));
    form.edTill->setDate(TDateTime::fromQDateTime(localAt(2026, 5, 15)));
    form.Recalc();
    EXPECT_EQ(form.edText->text(), QStringLiteral("15.05.2026 | Haupt"));
}

} // namespace
} // namespace kl::test::invoiceitemdialogsdb
