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
#include "kl_inputevents.h"
#include "invoiceitemsources.h"
#include "kl_modalinput.h"
#include "kl_pickdate.h"
#include "kl_searchpicker.h"
#include "kl_testrights.h"
#include "kltransaction.h"
#include "projectitemtypes.h"
#include "kluserparams.h"
#include "projectitemsselectdialog.h"
#include "qvmeminifile.h"
#include "timestampscommandsrun.h"
#include "timestampstree.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kl::test::invoiceitemdialogsdb {
namespace {

// Adds user parameters held in memory and a set of rights to the database fixture. Both are put in
// place after the base SetUp, and the parameters are released before the base TearDown.
class InvoiceItemDialogsDb : public InvoiceItemSourcesDbTest {
protected:
    void SetUp() override
    {
        InvoiceItemSourcesDbTest::SetUp();
        // Without a usable database the parameters and rights are not set up; TearDown copes with
        // that, since resetting an empty pointer does nothing.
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
    // The record of a new item: it has an invoice, a client, a project and the period of May, but
    // no invoiceitem_nr. The dialog's Open fills that in.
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

    // The list of the dialog reads once its window is up.
    static bool waitUntilRead(QWidget &form)
    {
        QElapsedTimer waited;
        waited.start();
        // Events are handled at least once before klBusy is looked at, so a read that starts from
        // the event loop can begin first. The loop gives up after 30 seconds, and the return value
        // then is false because the form is still busy.
        do
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        while (form.property("klBusy").toBool() && waited.elapsed() < 30000);
        return !form.property("klBusy").toBool();
    }

    // Declared before params, which holds its address, so that it is also destroyed after it.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

TEST_F(InvoiceItemDialogsDb, SelectionKeepsTheTickedKeysThatASearchHides)
{
    TfrmProjectItemsSelect form(nullptr);
    TKLProjectItemsSelectPresets presets;
    presets.project_nr = kIsMain;
    // The presets have to be in place before the form is shown, since its first read uses them.
    form.Preset(presets);
    form.show();
    QApplication::processEvents();
    const QStringList listed = {kBeratung, kStornoRechnung, kUnterprojekt, kZeitraum, kONeil, kMonatsende, kJuni};
    ASSERT_EQ(int(form.Rows().size()), int(listed.size()));
    for (const QString &key : listed)
        EXPECT_TRUE(form.IsTicked(key)) << key.toStdString();
    // The caption depends on the ticks: with at least one it counts the chosen items, with none it
    // counts the found ones, as the check after SelectNone shows.
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gewählte Leistungsposten: 7"));
    EXPECT_EQ(form.CellText(kZeitraum, klpisPricePayable), QStringLiteral("100,00 €"));
    // Only the start is compared, because this cell goes on after the number, unlike the plain
    // column text.
    EXPECT_TRUE(form.CellText(kBeratung, klpisQuantity).startsWith(QStringLiteral("2,00 ")));

    form.SelectNone();
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gefundene Leistungsposten: 7"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    // The ticks are set in an order that differs from the list, where kBeratung comes first by
    // date, so the check of SelectedKeys can tell the two orders apart.
    form.SetTicked(kZeitraum, true);
    form.SetTicked(kJuni, true);
    form.SetTicked(kBeratung, true);
    form.edSearch->SetSearchtext(QStringLiteral("Jun"));
    ASSERT_TRUE(form.Read());
    ASSERT_EQ(int(form.Rows().size()), 1);
    EXPECT_TRUE(form.IsTicked(kJuni));
    // Only kJuni is listed now, yet all three keys come back, in the order of ticking. The count
    // and the OK button follow the ticks as well, not the visible rows.
    EXPECT_EQ(form.SelectedKeys().toUpper(), kZeitraum + u';' + kJuni + u';' + kBeratung);
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gewählte Leistungsposten: 3"));
    EXPECT_TRUE(form.btnOk->isEnabled());
}

TEST_F(InvoiceItemDialogsDb, TheOpenerReturnsTheKeysOnOkAndRefusesBadKeys)
{
    // Registered beforehand, because ShowProjectItemsSelect does not return until its modal dialog
    // is closed.
    whenShown([](QWidget *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    QString keys;
    ASSERT_TRUE(ShowProjectItemsSelect(nullptr, QString(), kIsMain, TDateTime::fromQDateTime(localAt(2026, 5, 31)), 0,
                                       QString(), keys, QString()));
    // Of the seven open items the June one falls outside the end date, which leaves six, and all
    // of them are ticked without any user action.
    EXPECT_EQ(keys.toUpper().split(u';').size(), 6);
    EXPECT_FALSE(keys.toUpper().contains(kJuni));

    // KLOpenProjectItemsSelect and KLOpenDateRangeEdit reach the dialogs through hooks, so these
    // are installed first. Otherwise a false result would not show that the key was refused.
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
        // Starts again from a good record, so that in each call exactly one key is malformed:
        // first the invoice, then the invoice item.
        rec = mayRecord();
        rec.invoiceitem_nr = key;
        EXPECT_FALSE(KLOpenDateRangeEdit(nullptr, rec, saved));
        EXPECT_TRUE(saved.empty());
    }
    // A dialog opened in spite of the bad key would still be the active modal widget.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The hooks outlast the test, so both are emptied again for the tests that follow.
    KLProjectItemsSelectHook().set({});
    KLDateRangeEditHook().set({});
}

TEST_F(InvoiceItemDialogsDb, BillingPeriodSumsProposesAndHandsBackTheLink)
{
    TFrmDateRangeEdit form(nullptr);
    TInvoiceItemRec rec = mayRecord();
    form.Open(rec);
    // Open writes a new key back into the record at once. The link of the time entries can
    // therefore name the invoice item before it is stored.
    ASSERT_TRUE(KLIsGuidKeyText(rec.invoiceitem_nr));
    form.show();
    ASSERT_TRUE(waitUntilRead(form));
    // t1, t2 and t3 of the sub-project: 91 minutes at 60,00 an hour
    EXPECT_EQ(form.SummedMinutes(), 91);
    // 91 minutes at 60,00 an hour are 91,00, held as 910000 ten-thousandths.
    EXPECT_EQ(form.NetSum(), 910000);
    EXPECT_EQ(form.edText->text(), QStringLiteral("01.05.2026 - 31.05.2026 | Haupt"));
    EXPECT_TRUE(form.Status().saveEnabled);

    // Answers, ahead of time, the question whether the time entries are to be marked as billed. No
    // still saves the item and leaves markBilled false.
    notifier->answers = {mrNo};
    ASSERT_TRUE(form.SaveDateRange());
    ASSERT_EQ(form.Saved().size(), 1u);
    const TKLDateRangeSavedItem item = form.Saved().front();
    EXPECT_EQ(item.link.count, 3);
    EXPECT_FALSE(item.link.markBilled);
    EXPECT_EQ(item.rec.invoiceitemname, QStringLiteral("01.05.2026 - 31.05.2026 | Haupt"));
    EXPECT_EQ(item.rec.daterange_minutesneeded, 91);
    // "-/0" stands for an entry without an invoice item and with state 0, so saving in the dialog
    // has not touched the row.
    EXPECT_EQ(timeLine(1), QStringLiteral("-/0"));
    {
        TInvoiceItemRec stored = item.rec;
        // The caller runs the link in its own transaction, and the entries are read back only
        // after the commit.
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

TEST_F(InvoiceItemDialogsDb, TheListsOwnStateFilterSetsTheCheckBox)
{
    TFrmDateRangeEdit form(nullptr);
    TInvoiceItemRec rec = mayRecord();
    form.Open(rec);
    form.show();
    ASSERT_TRUE(waitUntilRead(form));
    ASSERT_TRUE(form.chkbxOnlyOpen->isChecked());
    // "Alle anzeigen" in the list's own menu: every entry of May the link
    // takes is listed, not t5 on its other invoice item
    KLTimestampsViewCommand(form.vtvTimes->View, pmctsFilterShowAll, QString());
    // The command changes the filter of the list; after this read the check box has followed it,
    // although nobody clicked the box.
    form.vtvTimes->Read();
    EXPECT_FALSE(form.chkbxOnlyOpen->isChecked());
    // Two more entries of 60 minutes join the three open ones: 91 + 120 = 211 minutes.
    EXPECT_EQ(form.SummedMinutes(), 91 + 2 * 60);
    // the link leaves t5 with its other invoice item and t6 "nicht verrechnen"
    notifier->answers = {mrNo};
    ASSERT_TRUE(form.SaveDateRange());
    // Five entries are listed and summed but only four are linked, so the count of the link can be
    // lower than what the list shows.
    EXPECT_EQ(form.Saved().back().link.count, 4);
    // the check box again: the open entries only
    form.chkbxOnlyOpen->click();
    // One click sets the box, puts the filter back to the open entries and updates the sum, with
    // no separate Read here.
    EXPECT_TRUE(form.chkbxOnlyOpen->isChecked());
    EXPECT_EQ(form.vtvTimes->Filter().FilterStatus, klfstsNotAccounted);
    EXPECT_EQ(form.SummedMinutes(), 91);
}

TEST_F(InvoiceItemDialogsDb, SaveAndNewHandsBackEveryItemWithItsOwnLink)
{
    TFrmDateRangeEdit form(nullptr);
    TInvoiceItemRec rec = mayRecord();
    form.Open(rec);
    form.show();
    ASSERT_TRUE(waitUntilRead(form));
    // Used up in order: no for May in SaveAndNew, yes for June in the later SaveDateRange.
    notifier->answers = {mrNo, mrYes};
    ASSERT_TRUE(form.SaveAndNew());
    // After saving, the dialog holds a fresh record with a key of its own, but on the same
    // invoice.
    EXPECT_NE(form.Record().invoiceitem_nr, rec.invoiceitem_nr);
    EXPECT_EQ(form.Record().invoice_nr, kIsInvoice);
    // June: only t4
    form.edFrom->setDate(TDateTime::fromQDateTime(localAt(2026, 6, 1)));
    form.edTill->setDate(TDateTime::fromQDateTime(localAt(2026, 6, 30)));
    // Changing the dates is enough to bring the sum up to date; the one June entry has 60 minutes.
    EXPECT_EQ(form.SummedMinutes(), 60);
    ASSERT_TRUE(form.SaveDateRange());
    ASSERT_EQ(form.Saved().size(), 2u);
    // References into the list of saved items, usable only as long as nothing more is saved in
    // this form.
    const TKLDateRangeSavedItem &may = form.Saved()[0];
    const TKLDateRangeSavedItem &june = form.Saved()[1];
    EXPECT_EQ(may.rec.invoiceitem_nr, rec.invoiceitem_nr);
    EXPECT_EQ(may.link.count, 3);
    // Each item keeps the answer given when it was saved: the later yes for June must not change
    // May.
    EXPECT_FALSE(may.link.markBilled);
    EXPECT_EQ(june.rec.invoiceitem_nr, form.Record().invoiceitem_nr);
    EXPECT_EQ(june.rec.invoiceitemname, QStringLiteral("01.06.2026 - 30.06.2026 | Haupt"));
    EXPECT_EQ(june.link.count, 1);
    EXPECT_TRUE(june.link.markBilled);
    // nothing is linked until the caller runs the links
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(timeLine(t), QStringLiteral("-/0")) << t;
    {
        TInvoiceItemRec a = may.rec;
        TInvoiceItemRec b = june.rec;
        // Both links run in one transaction, so the entries of May and June are committed
        // together.
        TKLTransaction txn(*main);
        ASSERT_TRUE(KLRunDateRangeTimesLink(may.link, a, main));
        ASSERT_TRUE(KLRunDateRangeTimesLink(june.link, b, main));
        txn.commit();
    }
    // The number after the slash shows the mark: it stays 0 for May, answered with no, and becomes
    // 2 for June, answered with yes.
    EXPECT_EQ(timeLine(2), may.rec.invoiceitem_nr.toUpper() + QStringLiteral("/0"));
    EXPECT_EQ(timeLine(4), june.rec.invoiceitem_nr.toUpper() + QStringLiteral("/2"));
}

TEST_F(InvoiceItemDialogsDb, ClickingSaveAndNewAsksTheMarkingQuestionBeforeAnyTransaction)
{
    TFrmDateRangeEdit form(nullptr);
    TInvoiceItemRec rec = mayRecord();
    form.Open(rec);
    form.show();
    ASSERT_TRUE(waitUntilRead(form));
    // A click on a disabled button has no effect, so this is checked first to make a later failure
    // easier to place.
    ASSERT_TRUE(form.btnSaveAndNew->isEnabled());
    // Starts as true, so the check further down also fails if the question is never asked.
    bool askedInTransaction = true;
    notifier->messages.clear();
    // Notes, at the moment of the question, whether a transaction is open. One left open while the
    // user thinks would hold its locks for that long.
    notifier->onNotify = [&](const TNotification &) { askedInTransaction = main->InTransaction(); };
    notifier->answers = {mrYes};
    mouseClick(form.btnSaveAndNew, form.btnSaveAndNew->rect().center());
    // The callback refers to a local variable, while the notifier belongs to the fixture and lives
    // longer, so it is taken off again before the test ends.
    notifier->onNotify = nullptr;
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel markieren"));
    // The 3 is the number of entries that the link takes, the same as link.count below.
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Sollen die 3 im Rechnungsposten")));
    EXPECT_FALSE(askedInTransaction);
    // the answer went with the item; the dialog starts the next one
    ASSERT_EQ(form.Saved().size(), 1u);
    EXPECT_EQ(form.Saved()[0].rec.invoiceitem_nr, rec.invoiceitem_nr);
    // The link was built for May before the form moved on to its next record, so it keeps the
    // three entries and the answer yes.
    EXPECT_EQ(form.Saved()[0].link.count, 3);
    EXPECT_TRUE(form.Saved()[0].link.markBilled);
    EXPECT_NE(form.Record().invoiceitem_nr, rec.invoiceitem_nr);
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(timeLine(t), QStringLiteral("-/0")) << t;
    // answering no still saves, without the billed mark
    notifier->answers = {mrNo};
    form.edFrom->setDate(TDateTime::fromQDateTime(localAt(2026, 6, 1)));
    form.edTill->setDate(TDateTime::fromQDateTime(localAt(2026, 6, 30)));
    ASSERT_TRUE(form.btnSaveAndNew->isEnabled());
    mouseClick(form.btnSaveAndNew, form.btnSaveAndNew->rect().center());
    ASSERT_EQ(form.Saved().size(), 2u);
    // The second click saves the record started by the first one, now with the dates of June and
    // its single entry.
    EXPECT_EQ(form.Saved()[1].link.count, 1);
    EXPECT_FALSE(form.Saved()[1].link.markBilled);
}

TEST_F(InvoiceItemDialogsDb, TheModalOpenerSavesIntoTheCallersRecord)
{
    // "&Speichern" once the list has read
    std::function<void()> saveWhenRead;
    // The lambda calls itself through the variable it captures by reference. That variable stays
    // alive while ShowDateRangeEdit blocks, which is when the timers fire.
    saveWhenRead = [&saveWhenRead] {
        QWidget *dialog = QApplication::activeModalWidget();
        // Tries again every 20 ms until the dialog is there and has read. isValid() matters
        // because an unset klBusy also converts to false and would look like a finished read.
        if (!dialog || dialog->property("klBusy").toBool() || !dialog->property("klBusy").isValid()) {
            QTimer::singleShot(20, saveWhenRead);
            return;
        }
        click(dialog, "btnOk");
    };
    // Has to be queued before the opener is called, since nothing after that call runs until the
    // dialog is closed.
    QTimer::singleShot(0, saveWhenRead);
    notifier->answers = {mrYes};
    TInvoiceItemRec rec = mayRecord();
    std::vector<TKLDateRangeSavedItem> saved;
    ASSERT_TRUE(ShowDateRangeEdit(nullptr, rec, saved));
    // The caller's own record receives the key, text, total and catalogue item, and the saved
    // entry carries the same key.
    EXPECT_TRUE(KLIsGuidKeyText(rec.invoiceitem_nr));
    EXPECT_EQ(rec.invoiceitemname, QStringLiteral("01.05.2026 - 31.05.2026 | Haupt"));
    EXPECT_EQ(rec.total.value, 910000);
    EXPECT_EQ(rec.catalogitem_nr.toUpper(), QString::fromUtf16(KLCatalogItemBillingPeriod));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].link.markBilled);
    EXPECT_EQ(saved[0].rec.invoiceitem_nr, rec.invoiceitem_nr);
    // Even with the answer yes the entries stay as they were: the mark is only noted in the link
    // until the caller runs it.
    EXPECT_EQ(timeLine(1), QStringLiteral("-/0"));
}

} // namespace
} // namespace kl::test::invoiceitemdialogsdb
