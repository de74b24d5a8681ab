// The payment reminder dialog on a test database on 10.06.2026: a new
// reminder of an invoice with reminders of levels 0 and 1 shows "2.Mahnung"
// with the fee and due date of that level, today as print date and the box
// "Erinnerung senden beim Schließen" unchecked; "Letzte Mahnung" changes only
// the fee, letters in the fee keep it; "&Speichern" writes the reminder and
// names it in the invoice. An empty due date stops the save with its message.
// A stored reminder shows unchanged, a preview gives it today's print date,
// and "&Speichern" with the box ticked prints it through the letter's hook.
// A click on "PDF-Export" saves the new reminder and writes the letter
// through the real print: it states the dialog's figures and the open amount
// with the fee. Closing with changes asks first; without "Preise sichtbar"
// nothing opens.

#include "invoicereminderdialog.h"

#include "../../../reports/engine/reportpdftools.h"
#include "../invoicerules/invoicereminderfixture.h"

#include "dbexec.h"
#include "currencies.h"
#include "kl_currencycombo.h"
#include "kl_formatsettings.h"
#include "kl_inputevents.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_printtemplatecombo.h"
#include "kl_reminderprint.h"
#include "kl_reportfile.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "qvKLMemo.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QSplitter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kIrdUser = QStringLiteral("{76000000-0000-4000-8000-0000000000A7}");
const QString kIrdClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000A7}");
const QString kIrdInvoice = QStringLiteral("{7D000000-0000-4000-8000-0000000000A7}");
const QString kIrdNew = QStringLiteral("{7F000000-0000-4000-8000-0000000000A0}");
const QString kIrdSent = QStringLiteral("{7F000000-0000-4000-8000-0000000000A1}");
const QString kIrdUnsent = QStringLiteral("{7F000000-0000-4000-8000-0000000000A2}");

// The fixed pattern keeps the comparisons independent of the date format of the machine that runs
// the tests.
QString dateText(TDateTime value) { return value.toQDate().toString(QStringLiteral("dd.MM.yyyy")); }

// Invoice R-1001 of 100,00 + 19,00 VAT with 50,00 paid, due 20.05.2026, with a
// sent "1.Mahnung" of 3,00 (print date 01.06.2026, due 08.06.2026, template
// "KL_MAHNUNG") and an unsent "Zahlungserinnerung" due 30.06.2026.
class InvoiceReminderDialogDb : public PinnedFixtureDbTest {
protected:
    // Pins the clock to noon of 10.06.2026. Expected dates depend on it: a new reminder prints
    // today, 10.06.2026, and falls due on 24.06.2026, 14 days later.
    InvoiceReminderDialogDb()
        : PinnedFixtureDbTest(QStringLiteral("InvoiceReminderDialogDb"), localAt(2026, 6, 10, 12, 0))
    {
    }

    // The rows go in from the owner down, client, invoice, then reminders, and the && chain ends
    // at the first statement that fails and hands that failure to the caller. The invoice is
    // inserted without an invoicereminder_nr, so a key found there later was written by a save.
    // The unsent reminder has neither date_sent nor comment, which the tests on the print date and
    // on discarding rely on.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, active) "
                                                   "values (?, ?, 4711, 1)"),
                                    {kIrdClient, QStringLiteral("Müller & Söhne GmbH")})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, total, vat, "
                                  "payment_received, date_due, currency_lcid) values (?, ?, ?, ?, 100, 19, 50, ?, 1031)"),
                   {kIrdInvoice, QStringLiteral("R-1001"), QStringLiteral("Wartung Heizung"), kIrdClient,
                    localAt(2026, 5, 20)})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, "
                                  "reminderfee, date_sent, date_due, templatename, comment, currency_lcid, lastchange) "
                                  "values (?, ?, 1, 3, ?, ?, ?, ?, 1031, ?)"),
                   {kIrdSent, kIrdInvoice, localAt(2026, 6, 1), localAt(2026, 6, 8), QStringLiteral("KL_MAHNUNG"),
                    QStringLiteral("Zweite Bitte"), localAt(2026, 6, 1, 9, 0)})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, "
                                  "reminderfee, date_due, templatename, currency_lcid, lastchange) "
                                  "values (?, ?, 0, 0, ?, ?, 1031, ?)"),
                   {kIrdUnsent, kIrdInvoice, localAt(2026, 6, 30), QStringLiteral("KL_REMINDER"),
                    localAt(2026, 6, 2, 9, 0)});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be asked for here; otherwise the steps below would run without a database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Puts the user parameters into the in-memory store for the length of the test, so that
        // the tests can preset values such as the comment height and read back what the dialog
        // wrote.
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kIrdUser, 2);
        // ShowInvoiceReminderEdit refuses to open without this right; the last test takes it away
        // again to check that.
        KLGrantRightsForTest({invoicereminderrights::PricesVisible});
        ASSERT_TRUE(reports.isValid());
        // Empty files are enough here, because the template box lists them by name. KL_INVOICE is
        // there to be left out: the first test expects just the two reminder templates in the box.
        for (const char *name : {"KL_REMINDER.klr", "KL_MAHNUNG.klr", "KL_INVOICE.klr"}) {
            QFile file(reports.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The configuration is reached through a global pointer, so these values must be in place
        // before a test builds its dialog. Tests that need another template or folder overwrite
        // them before the dialog is created.
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->ReportPath = reports.path();
        sys->ReportPathNotFound = false;
        SetInvoiceReminderTestSettings(*sys);
        printed.clear();
        // Records each print request in place of printing and reports success. The lambda holds
        // this fixture's pointer, so TearDown has to put the earlier hook back before the fixture
        // goes.
        previous = KLPrintInvoiceReminderReportHook().set([this](void *, const TKLInvoiceReminderPrintRequest &r) {
            printed << r;
            return true;
        });
    }

    void TearDown() override
    {
        // Undoes SetUp from the outside in: first the hook that points into this object, then
        // rights and user, then the parameters, and the database of the base class last.
        KLPrintInvoiceReminderReportHook().set(previous);
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // The test's own looks at the rows (no statement of the program).
    QString reminderColumn(const QString &key, const char *column)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from invoicereminders where invoicereminder_nr = :k").arg(QLatin1String(column)),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    // Gives an invalid date both for a missing row and for an empty date_sent. Where that
    // difference matters, check the row with reminderColumn() first.
    QDate reminderDateSent(const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select date_sent from invoicereminders where invoicereminder_nr = :k"),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() || q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDateTime().toQDate();
    }
    // Reads the reminder the invoice names, or an empty text while it names none. The fixture's
    // invoice always exists, so there is no test for an empty result.
    QString invoiceReminderKey()
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select invoicereminder_nr from invoices where invoice_nr = :k"),
                                         {{QStringLiteral("k"), kIrdInvoice}}, false, main);
        return q->Fields(0).IsNull() ? QString() : q->Fields(0).AsString().toUpper();
    }
    // Keeps the order of the box, so a comparison checks the sorting as well as the content.
    static QStringList entries(const QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

    // An empty key starts a new reminder under kIrdNew, any other key loads that stored one.
    // Loading is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value. The events are processed so that layout and visibility are settled
    // before a test looks at them. The caller owns the form, which has no parent.
    std::unique_ptr<TfrmInvoiceReminderEdit> shown(const QString &stored)
    {
        auto form = std::make_unique<TfrmInvoiceReminderEdit>(nullptr);
        if (stored.isEmpty())
            form->NewReminder(kIrdNew, kIrdInvoice);
        else
            EXPECT_TRUE(form->LoadReminder(stored));
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Declared before params, which keeps a pointer to it: members are destroyed in reverse order,
    // so the store outlives its user.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    QTemporaryDir reports;
    // Requests in the order they were made. Tests that print more than once clear the list between
    // the steps to count only the later ones.
    QList<TKLInvoiceReminderPrintRequest> printed;
    TKLInvoiceReminderReport previous;
};

TEST_F(InvoiceReminderDialogDb, ANewReminderShowsTheNextLevelAndSavesIntoTheInvoice)
{
    // The user's stored setting says "print on close", yet the box is expected unchecked below: a
    // new reminder does not take it over.
    KLWriteUserParam(kInvoiceReminderFormName, kInvoiceReminderPrintOnCloseKey, TVariant(true));
    const auto form = shown(QString());

    // The highest stored level is 1, so the next one is 2. The level decides the fee of 7,50 and
    // the due date.
    EXPECT_EQ(form->cbReminderlevel->currentText(), QStringLiteral("2.Mahnung"));
    EXPECT_EQ(form->edReminderfee->text(), QStringLiteral("7,50"));
    EXPECT_EQ(dateText(form->edDueDate->Date()), QStringLiteral("24.06.2026"));
    EXPECT_EQ(dateText(form->edDateSent->Date()), QStringLiteral("10.06.2026"));
    EXPECT_FALSE(form->chkbxPrintOnClose->isChecked());
    EXPECT_EQ(entries(form->cbTemplates), (QStringList{QStringLiteral("KL_MAHNUNG"), QStringLiteral("KL_REMINDER")}));
    EXPECT_EQ(form->cbTemplates->currentText(), QStringLiteral("KL_REMINDER"));
    // The invoice's figures: 100,00 + 19,00 VAT = 119,00 in total, less 50,00 paid leaves 69,00.
    // The reminder fee is not part of them.
    EXPECT_EQ(form->edInvoiceTotal->text(), QStringLiteral("119,00"));
    EXPECT_EQ(form->edInvoicePaymentReceived->text(), QStringLiteral("50,00"));
    EXPECT_EQ(form->edInvoicePaymentLeft->text(), QStringLiteral("69,00"));
    EXPECT_EQ(form->edInvoiceDueDate->text(), QStringLiteral("20.05.2026"));
    // A new reminder can be saved at once, without any edit, and the title carries the mark for
    // unsaved data.
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" (*)")));

    // "Letzte Mahnung" changes the fee, not the due date
    form->cbReminderlevel->setCurrentIndex(3);
    // Index 3 of the level box is also the level stored below, and its fee replaces the 7,50.
    EXPECT_EQ(form->edReminderfee->text(), QStringLiteral("15,00"));
    EXPECT_EQ(dateText(form->edDueDate->Date()), QStringLiteral("24.06.2026"));
    // letters keep the fee
    form->edReminderfee->setText(QStringLiteral("zwölf"));
    // setText() does not emit editingFinished, which a user leaving the field would cause, so the
    // test emits it to have the text parsed.
    Q_EMIT form->edReminderfee->editingFinished();
    EXPECT_EQ(form->edReminderfee->text(), QStringLiteral("15,00"));
    // The blank lines at the end are there to be cut off: the stored comment and the phrase are
    // both expected as "Letzte Frist." alone.
    form->memInvoiceComment->setPlainText(QStringLiteral("Letzte Frist.\n\n"));
    form->chkbxAddTextphrase->setChecked(true);

    form->btnOk->click();

    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The box was left unchecked, so the save must not have asked for a print.
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(reminderColumn(kIrdNew, "reminderlevel"), QStringLiteral("3"));
    EXPECT_EQ(reminderColumn(kIrdNew, "comment"), QStringLiteral("Letzte Frist."));
    EXPECT_EQ(reminderColumn(kIrdNew, "templatename"), QStringLiteral("KL_REMINDER"));
    EXPECT_EQ(reminderDateSent(kIrdNew), QDate(2026, 6, 10));
    EXPECT_EQ(invoiceReminderKey(), kIrdNew);
    // the comment became a phrase of the reminder group
    const StatementLogSection section("fixture");
    const auto phrase = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from textphrases where groupid = :g and textphrase = :t"),
        {{QStringLiteral("g"), int(kltpInvoiceReminder)}, {QStringLiteral("t"), QStringLiteral("Letzte Frist.")}},
        false, main);
    // Exactly one row: the phrase was added, and not twice.
    EXPECT_EQ(phrase->Fields(0).AsInteger(), 1);
}

TEST_F(InvoiceReminderDialogDb, AMissingTemplateSettingSelectsTheFirstTemplate)
{
    // No file of this name is in the folder. It has to be set before the dialog is built. The
    // first entry of the sorted box is KL_MAHNUNG, and Values() must agree with what the box
    // shows.
    KLSysConfiguration()->invoicereminder_template = QStringLiteral("KL_FEHLT");
    const auto form = shown(QString());
    EXPECT_EQ(form->cbTemplates->currentText(), QStringLiteral("KL_MAHNUNG"));
    EXPECT_EQ(form->Values().templatename, QStringLiteral("KL_MAHNUNG"));
}

TEST_F(InvoiceReminderDialogDb, AnEmptyDueDateStopsTheSave)
{
    const auto form = shown(QString());
    // Date 0 stands for "no date" in the picker.
    form->edDueDate->setDate(0);
    QApplication::processEvents();
    form->btnOk->click();
    // The refused save leaves no trace: the dialog stays open, no reminder row is written and the
    // invoice still names none.
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Bitte geben Sie erst noch ein Fälligkeitsdatum ein."));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Pflichteingabe"));
    EXPECT_EQ(reminderColumn(kIrdNew, "invoicereminder_nr"), QStringLiteral("<none>"));
    EXPECT_EQ(invoiceReminderKey(), QString());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(InvoiceReminderDialogDb, AStoredReminderShowsUnchangedAndAPreviewGivesItTodayAsPrintDate)
{
    const auto sent = shown(kIrdSent);
    EXPECT_EQ(sent->cbReminderlevel->currentText(), QStringLiteral("1.Mahnung"));
    EXPECT_EQ(sent->edReminderfee->text(), QStringLiteral("3,00"));   // not the level's 2,50
    EXPECT_EQ(sent->cbTemplates->currentText(), QStringLiteral("KL_MAHNUNG"));
    EXPECT_EQ(sent->memInvoiceComment->toPlainText(), QStringLiteral("Zweite Bitte"));
    // Nothing has changed after loading, so there is nothing to save, and the cancel button reads
    // as a plain close.
    EXPECT_FALSE(sent->btnOk->isEnabled());
    EXPECT_EQ(sent->btnCancel->text(), QStringLiteral("Schließen"));
    // sent and due two days ago: the due date is marked
    EXPECT_EQ(sent->edDueDate->property("klDueLook").toInt(), int(TKLInvoiceReminderDueLook::Overdue));
    // a preview of a sent reminder changes nothing
    sent->btnPreview->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].preview);
    EXPECT_EQ(printed[0].templatename, QStringLiteral("KL_MAHNUNG"));
    EXPECT_FALSE(sent->btnOk->isEnabled());
    // No question may follow, which shows that the preview did not mark the reminder as changed.
    sent->close();
    EXPECT_TRUE(notifier->messages.isEmpty());

    const auto unsent = shown(kIrdUnsent);
    // The stored row has no date_sent, and the dialog shows that as the empty date 0 and not as
    // today.
    EXPECT_EQ(double(unsent->edDateSent->Date()), 0.0);
    unsent->btnPreview->click();
    EXPECT_EQ(dateText(unsent->edDateSent->Date()), QStringLiteral("10.06.2026"));
    EXPECT_TRUE(unsent->btnOk->isEnabled());
    EXPECT_FALSE(reminderDateSent(kIrdUnsent).isValid());   // not saved by the preview
    EXPECT_TRUE(notifier->messages.isEmpty());

    // closing with the change asks: "Zurück" keeps the dialog open
    notifier->answers = {101};
    unsent->close();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zahlungserinnerung speichern"));
    EXPECT_TRUE(unsent->isVisible());

    // "&Speichern" with the box ticked saves and prints
    unsent->chkbxPrintOnClose->setChecked(true);
    // Drops the requests of the previews above, so that the single request counted below is the
    // one made by saving.
    printed.clear();
    unsent->btnOk->click();
    EXPECT_EQ(unsent->result(), int(QDialog::Accepted));
    ASSERT_EQ(printed.size(), 1);
    // With none of these flags set the request is an ordinary print.
    EXPECT_FALSE(printed[0].preview || printed[0].pdfExport || printed[0].email || printed[0].design);
    EXPECT_EQ(printed[0].invoicereminder_nr, kIrdUnsent);
    EXPECT_EQ(reminderDateSent(kIrdUnsent), QDate(2026, 6, 10));
    EXPECT_EQ(invoiceReminderKey(), kIrdUnsent);
}

TEST_F(InvoiceReminderDialogDb, ThePdfExportButtonWritesTheLetterWithTheOpenAmountTheDialogShows)
{
    // the shipped letter through the real print, to Max Berg at the client's
    KLInstallReminderPrint();
    // Replaces the empty KL_REMINDER file from SetUp with a real letter. The configured template
    // of a new reminder is KL_REMINDER, so the export picks up this file without a choice in the
    // box.
    report::TKLReport letter;
    KLBuildShippedReminderTemplate(letter);
    QString error;
    ASSERT_TRUE(report::KLReportSaveToFile(letter, reports.filePath(QStringLiteral("KL_REMINDER.klr")), &error))
        << error.toStdString();
    const QString contact = QStringLiteral("{7E000000-0000-4000-8000-0000000000A7}");
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, salutation, "
                                                 "firstname, name, address1, zip, city, active) values (?, ?, 4, 2, "
                                                 "'Max', 'Berg', 'Ringstraße 5', '50667', 'Köln', 1)"),
                                  {contact, kIrdClient}));
    // The letter's recipient comes from the contact of the invoice, which the fixture leaves
    // empty. Both statements must run before the dialog opens.
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update invoices set contact_nr = ? where invoice_nr = ?"),
                                  {contact, kIrdInvoice}));
    // These four fields make up the sender line expected at the top of the page.
    TSysConfiguration *sys = KLSysConfiguration();
    sys->company_name = QStringLiteral("Vantrel GmbH");
    sys->company_address1 = QStringLiteral("Hafenstraße 3");
    sys->company_zip = QStringLiteral("20457");
    sys->company_city = QStringLiteral("Hamburg");
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString pdf = out.filePath(QStringLiteral("erinnerung.pdf"));

    const auto form = shown(QString());
    EXPECT_EQ(form->cbReminderlevel->currentText(), QStringLiteral("2.Mahnung"));
    // Answer and file name are queued before the click, because the export asks for both while the
    // click is being handled.
    notifier->answers = {100};   // "&Speichern" before the output
    notifier->fileNames = {pdf};
    mouseClick(form->btnPDFExport, form->btnPDFExport->rect().center());
    QApplication::processEvents();
    // The checks below read this file, so the test ends here if it is missing and shows the
    // messages the dialog raised.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(reminderColumn(kIrdNew, "reminderlevel"), QStringLiteral("2")) << "saved before the output";

    // Runs of blanks are collapsed and empty lines dropped, so the checks depend on the words and
    // their order and not on the spacing of the extracted text.
    QStringList page;
    for (const QString &line : report::test::pdfPageText(pdf, 1).split(u'\n'))
        if (!line.simplified().isEmpty())
            page << line.simplified();
    SCOPED_TRACE(page.join(u'\n').toStdString());
    // Finds the first line that begins with the label and a blank, or gives an empty text. The
    // start anchor matters as labels could also occur inside a sentence. The label goes into the
    // pattern unescaped, so use only labels without special characters.
    const auto row = [&page](const QString &label) -> QString {
        return page.filter(QRegularExpression(u'^' + label + u' ')).value(0);
    };
    const auto money = [](const QString &shown) -> QString { return shown + QStringLiteral(" €"); };
    EXPECT_EQ(row(QStringLiteral("Rechnungsbetrag")),
              QStringLiteral("Rechnungsbetrag ") + money(form->edInvoiceTotal->text()));
    EXPECT_EQ(row(QStringLiteral("Bezahlt")), QStringLiteral("Bezahlt ") + money(form->edInvoicePaymentReceived->text()));
    EXPECT_EQ(row(QStringLiteral("Restbetrag der Rechnung")),
              QStringLiteral("Restbetrag der Rechnung ") + money(form->edInvoicePaymentLeft->text()));
    EXPECT_EQ(row(QStringLiteral("Mahngebühr")), QStringLiteral("Mahngebühr ") + money(form->edReminderfee->text()));
    // Adds up what the dialog shows, 69,00 left to pay + 7,50 fee = 76,50, and expects the letter
    // to state the same sum.
    const Currency open = KLInvoiceReminderFeeFromText(form->edInvoicePaymentLeft->text(), 0)
                          + KLInvoiceReminderFeeFromText(form->edReminderfee->text(), 0);
    EXPECT_EQ(row(QStringLiteral("Offener Betrag")),
              QStringLiteral("Offener Betrag ") + money(KLInvoiceReminderAmountText(open)));
    // The fixed amount also catches an error that dialog and letter have in common, which the
    // comparison above would miss.
    EXPECT_EQ(row(QStringLiteral("Offener Betrag")), QStringLiteral("Offener Betrag 76,50 €"));
    // its own due date, the sender line and the recipient
    EXPECT_EQ(page.filter(QStringLiteral("bis zum ") + dateText(form->edDueDate->Date())).size(), 1);
    // The sender line, then client, contact and street, must be the first four lines in this
    // order.
    EXPECT_EQ(page.mid(0, 4), (QStringList{QStringLiteral("Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg"),
                                           QStringLiteral("Müller & Söhne GmbH"), QStringLiteral("Herr Max Berg"),
                                           QStringLiteral("Ringstraße 5")}));
}

TEST_F(InvoiceReminderDialogDb, DraggingTheSplitterSetsTheCommentHeightKeptForTheUser)
{
    KLWriteUserParam(kInvoiceReminderFormName, kInvoiceReminderCommentHeightKey, TVariant(120));
    // Lives outside the block, since the form is destroyed at its end and the height is still
    // needed for the stored value and the second dialog.
    int dragged = 0;
    {
        const auto form = shown(kIrdUnsent);
        EXPECT_EQ(form->gbComment->height(), 120);
        QWidget *handle = form->spComment->handle(1);
        ASSERT_NE(handle, nullptr);
        ASSERT_TRUE(handle->isVisible());
        const QPoint start = handle->rect().center();
        // The handle lies above the comment, so moving it 50 pixels up makes the comment taller:
        // 120 + 50 = 170.
        const QPoint end = start - QPoint(0, 50);
        sendMouse(handle, QEvent::MouseButtonPress, start);
        // A move event names no button of its own, as no button changes its state during the move.
        sendMouse(handle, QEvent::MouseMove, end, Qt::NoButton);
        // the handle has moved with the drag: release where the mouse is
        sendMouse(handle, QEvent::MouseButtonRelease, start);
        QApplication::processEvents();
        dragged = form->gbComment->height();
        EXPECT_EQ(dragged, 170);
        // 102 is the answer that discards changes. The height is a setting of the user and not of
        // the reminder, so it must be kept all the same.
        notifier->answers = {102};
        form->close();
    }
    // The default of 0 cannot be mistaken for the dragged height, so a value that was never
    // written fails the check.
    EXPECT_EQ(KLReadUserParam(kInvoiceReminderFormName, kInvoiceReminderCommentHeightKey, TVariant(0)).toInt(), dragged);
    // the next dialog opens with the dragged height
    const auto again = shown(kIrdUnsent);
    EXPECT_EQ(again->gbComment->height(), dragged);
}

TEST_F(InvoiceReminderDialogDb, TheCurrencyLabelsFollowTheInvoicesCurrency)
{
    struct Case {
        int lcid;
        QString expected;
    };
    // no currency of its own: the regional settings' currency text
    const QList<Case> cases = {
        {1031, QStringLiteral("€")},
        {2057, GetCurrencySymbol(2057)},
        {0, FormatSettings().CurrencyString},
    };
    // Makes sure the symbol is known before it serves as an expected value; an empty one could
    // otherwise match empty labels.
    ASSERT_EQ(GetCurrencySymbol(2057), QStringLiteral("£"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lcid);
        // The currency is changed before the dialog opens, as it takes it over from the invoice.
        // Nothing is saved in the loop, so each pass can start a new reminder under the same key.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update invoices set currency_lcid = ? where invoice_nr = ?"),
                                      {c.lcid, kIrdInvoice}));
        const auto form = shown(QString());
        const QList<TqvKLLabelCurrency *> labels = form->findChildren<TqvKLLabelCurrency *>();
        // Fixes the number of labels first, because the loop would pass without checking anything
        // if none were found.
        ASSERT_EQ(labels.size(), 4);
        for (const TqvKLLabelCurrency *l : labels)
            EXPECT_EQ(l->text(), c.expected) << l->objectName().toStdString();
        // An invoice without a currency keeps 0 in the reminder; the regional text is used for
        // display only.
        EXPECT_EQ(form->Values().currency_lcid, c.lcid);
    }
}

TEST_F(InvoiceReminderDialogDb, ClosingWithChangesSavesOrDiscardsAsAnswered)
{
    struct Case {
        const char *what;
        int answer;
        QString stored;
    };
    // The order matters. Discarding comes first and must leave the stored comment empty; after the
    // saving case the row would already hold "Dritte Bitte", and typing it again would be no
    // change to ask about.
    const QList<Case> cases = {
        {"\"Änderungen verwerfen und schließen\"", 102, QString()},
        {"\"Speichern und schließen\"", 100, QStringLiteral("Dritte Bitte")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto form = shown(kIrdUnsent);
        form->memInvoiceComment->setPlainText(QStringLiteral("Dritte Bitte"));
        notifier->messages.clear();
        // One answer for the one question expected. Both answers close the dialog, so only the
        // stored comment tells them apart.
        notifier->answers = {c.answer};
        form->close();
        EXPECT_EQ(notifier->messages.size(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(reminderColumn(kIrdUnsent, "comment"), c.stored);
    }
}

TEST_F(InvoiceReminderDialogDb, WithoutTemplatesTheErrorNamesTheFolderAndWithoutThePriceRightNothingOpens)
{
    QTemporaryDir empty;
    KLSysConfiguration()->ReportPath = empty.path();
    // The folder is switched before this line because the template box is already filled, or here
    // left empty, once the form is constructed. No reminder is loaded, as the check for templates
    // does not need one.
    TfrmInvoiceReminderEdit form(nullptr);
    EXPECT_EQ(form.cbTemplates->count(), 0);
    EXPECT_TRUE(form.ReportMissingTemplates());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Druckvorlage gefunden"));
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Es wurde keine Druckvorlage gefunden.")));
    EXPECT_TRUE(notifier->messages[0].text.contains(empty.path())) << notifier->messages[0].text.toStdString();

    KLGrantRightsForTest({});
    QString key;
    // The call returns false without opening the dialog and leaves the caller's key untouched, so
    // an empty key still means that no reminder was made.
    EXPECT_FALSE(ShowInvoiceReminderEdit(nullptr, key, kIrdInvoice));
    EXPECT_TRUE(key.isEmpty());
}

} // namespace
} // namespace kl::test
