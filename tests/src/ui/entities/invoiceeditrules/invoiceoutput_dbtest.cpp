// The invoice dialog's print and export on every test server (14.03.2024):
// the print routine gets the dialog's options, a print sent to DATEV sets
// the upload time and a failed one does not; an XRechnung invoice mailed is
// written without a file prompt and handed to the e-mail step, not opened;
// sent to DATEV its file goes to the DATEV address and is deleted, and the
// upload time is set; a preview of it is a report.

#include "invoiceoutput.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "projectstate.h"
#include "sysconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Writes n as twelve decimal digits padded with zeros into the last group of the GUID, so key(10)
// ends in 000000000010. Different numbers give different keys, and a new row needs a number that
// is not used yet.
QString key(int n) { return QStringLiteral("{97C00000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

const QString kUser = key(1);
const QString kClient = key(2);
const QString kContact = key(3);
const QString kInvoice = key(10);   // R-2024-001, output type XRechnung
// Not made by key(), and build() inserts no row for it; the invoice item refers to it as its unit.
const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");

// Runs the output code against a real schema but replaces the places where a document leaves the
// program, the print routine, the e-mail step and the file opener, with lambdas that record their
// arguments. The tests compare these records with the upload time stored in the invoice row.
class InvoiceOutputDb : public PinnedFixtureDbTest {
protected:
    InvoiceOutputDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceOutputDb"), localAt(2024, 3, 14, 12, 0)) {}

    // The && chain stops at the first statement that fails and makes build() return false. Rows
    // come before those that refer to them: the client before its contact, both before the
    // invoice, the invoice before its item.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, "
                                                   "active, loginmode, accessmode, securitylevel) values (?, "
                                                   "'ANNA', 'Anna', 'Arndt', 1, 0, 0, 2)"),
                                    {kUser})
               && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, leitwegid) "
                                                   "values (?, 'Stadt Augsburg', 10042, '04011000-12345-03')"),
                                    {kClient})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into contacts (contact_nr, client_nr, name, address1, zip, city, country, "
                                  "email1, phone1) values (?, ?, 'Berta Beispiel', 'Rathausplatz 1', '86150', "
                                  "'Augsburg', 'Deutschland', 'einkauf@augsburg.de', '0821 3240')"),
                   {kContact, kClient})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into invoices (invoice_nr, invoicenumber, ordernumber, invoicename, "
                                  "client_nr, contact_nr, invoicedate, date_due, total, vat, currency_lcid, "
                                  "istemplate, invoiceoutputtype, xrechnungversion, xrechnungtype) values (?, "
                                  "'R-2024-001', 'B-77', 'Wartung', ?, ?, ?, ?, 100, 19, 1031, 0, 3, 2, 0)"),
                   {kInvoice, kClient, kContact, localAt(2024, 3, 1), localAt(2024, 3, 31)})
               && KLDBExecSQLParams(
                   QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemposnumber, "
                                  "itemtext, itemtype, quantity, price, total, vat, vatpercentage, itemunit_nr) "
                                  "values (?, ?, 1, '1', 'Wartung', 0, 1, 100, 100, 19, 19, ?)"),
                   {key(20), kInvoice, kHourUnit});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this
        // override has to test for it before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kUser, 2);
        // PricesVisible belongs to the rights an output needs: the first test leaves it out later
        // and expects a refusal.
        KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Print, invoicetreerights::PricesVisible});
        // set() hands back the hook that was installed before; it is kept so that TearDown can put
        // it back.
        savedPrint = KLPrintOrExportInvoiceHook().set(
            [this](void *, const QString &invoice, const TKLInvoicePrintOptions &o) {
                // slParameters is a pointer to a list owned by the caller, so the strings are
                // copied during the call. Tests should compare columns and not follow
                // options.slParameters afterwards. A null pointer is recorded as an empty list.
                printed << TPrinted{invoice, o, o.slParameters ? *o.slParameters : QStringList()};
                // Read at the time of the call, so a test can change printResult between two
                // outputs without installing the hook again.
                return printResult;
            });
        savedMail = KLEmailReportHook().set([this](void *, const QString &file, const QString &to, const QString &,
                                                   const QString &, bool, const QString &, const QString &section) {
            // Keeps the file's suffix, the recipient and the section, so that a test can compare
            // them without knowing the file name. The full path goes into mailedFiles, in the same
            // order, for checks on the disk.
            mails << QStringList{QFileInfo(file).suffix(), to, section};
            mailedFiles << file;
            return true;
        });
        savedOpener = KLInvoiceFileOpenerHook().set([this](const QString &file) { opened << file; });
    }

    void TearDown() override
    {
        // The lambdas capture this fixture, so they have to be taken out before it is destroyed.
        KLPrintOrExportInvoiceHook().set(savedPrint);
        KLEmailReportHook().set(savedMail);
        KLInvoiceFileOpenerHook().set(savedOpener);
        KLClearUserRights();
        PinnedFixtureDbTest::TearDown();
    }

    QString datevUpload()
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select date_datev_upload from invoices where invoice_nr = :k"),
                                   {{QStringLiteral("k"), kInvoice}}, true);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    // An own company with every field an XRechnung needs; the export reads
    // on a connection of its own.
    void readyForXRechnung()
    {
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->company_name = QStringLiteral("Müller Software GmbH");
        sys->company_address1 = QStringLiteral("Hauptstraße 1");
        sys->company_zip = QStringLiteral("86150");
        sys->company_city = QStringLiteral("Augsburg");
        sys->company_country = QStringLiteral("Deutschland");
        sys->company_vatid = QStringLiteral("DE123456789");
        sys->company_iban = QStringLiteral("DE02120300000000202051");
        sys->company_bic = QStringLiteral("BYLADEM1001");
        sys->company_contactname = QStringLiteral("Anna Müller");
        sys->company_phone = QStringLiteral("0821 123456");
        sys->company_email = QStringLiteral("rechnung@mueller-software.de");
        sys->invoice_roundmode = klivrmRoundItems;
        sys->invoice_default_vat = 19;
        sys->ModuleActiveDMS = false;
        // The address the DATEV test expects as recipient, in contrast to the contact's own
        // address used for a normal e-mail.
        sys->company_datev_email = QStringLiteral("upload@datev.example");
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    }

    struct TPrinted {
        QString invoice;
        TKLInvoicePrintOptions options;
        QStringList columns;
    };
    bool printResult = true;
    QList<TPrinted> printed;
    QList<QStringList> mails;
    QStringList mailedFiles;
    QStringList opened;
    TKLPrintOrExportInvoice savedPrint;
    TKLEmailReport savedMail;
    TKLInvoiceFileOpener savedOpener;
};

TEST_F(InvoiceOutputDb, ThePrintRoutineGetsTheOptionsAndDatevIsMarkedOnlyWhenItWentOut)
{
    TKLInvoiceDialogPrintState state;
    state.outputType = kliotPrint;
    state.templatename = QStringLiteral("KL_INVOICE");
    state.columnParams = {QStringLiteral("memPosCol_Visible=true")};
    state.hasDiscount = true;

    // the print routine fails: no upload time
    printResult = false;
    // The recorded call below shows that the print routine was reached, so the false comes from
    // its result and not from an earlier refusal.
    EXPECT_FALSE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.SendToDatev = true}));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(datevUpload().isEmpty());

    printResult = true;
    // Same invoice and same flags as before; the changed result of the print routine is the one
    // difference, so the upload time must depend on it.
    EXPECT_TRUE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.SendToDatev = true}));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].invoice, kInvoice);
    EXPECT_EQ(printed[1].options.templatename, QStringLiteral("KL_INVOICE"));
    EXPECT_EQ(printed[1].columns, state.columnParams);
    EXPECT_TRUE(printed[1].options.SendToDATEV);
    EXPECT_TRUE(printed[1].options.HasDiscount);
    EXPECT_TRUE(printed[1].options.SaveToDMS);
    EXPECT_FALSE(datevUpload().isEmpty());

    // no key, a key that is no GUID, or without the output rights: nothing
    for (const QString &bad : {QString(), QStringLiteral("1' or '1'='1")})
        EXPECT_FALSE(KLInvoiceDialogOutput(nullptr, bad, state, {}));
    // This grant replaces the one from SetUp, which takes PricesVisible away.
    KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Print});
    EXPECT_FALSE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {}));
    // Still the two calls from above: the refused outputs ended before the print routine.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(mails.isEmpty());
}

TEST_F(InvoiceOutputDb, AnXRechnungInvoiceMailedOrSentToDatevGoesAsItsFile)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // Temporary files now go into the test's own directory where the platform reads TMPDIR, and
    // are removed together with it.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    readyForXRechnung();
    TKLInvoiceDialogPrintState state;
    state.outputType = kliotXRechnung;

    // e-mail: the file without a prompt, to the e-mail step, not opened
    notifier->messages.clear();
    EXPECT_TRUE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.SendByEmail = true, .XRechnung = true}))
        << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(printed.isEmpty());
    // The recipient is email1 of the invoice's contact as inserted by build(), and a normal e-mail
    // passes an empty section.
    EXPECT_EQ(mails, (QList<QStringList>{{QStringLiteral("xml"), QStringLiteral("einkauf@augsburg.de"), QString()}}));
    EXPECT_TRUE(opened.isEmpty());
    // Must be checked before the DATEV step, which sets the time; it also shows that the value
    // found later comes from that step.
    EXPECT_TRUE(datevUpload().isEmpty());

    // DATEV: the file to the DATEV address under its own section, then deleted
    mails.clear();
    // Both lists are cleared together because the hook fills them in parallel, so index 0 below
    // means the DATEV file in each.
    mailedFiles.clear();
    EXPECT_TRUE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.SendToDatev = true, .XRechnung = true}));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0], (QStringList{QStringLiteral("xml"), QStringLiteral("upload@datev.example"),
                                     QStringLiteral("InvoiceDatev")}));
    // The mail hook does not touch the file, so it is the output code that removed it.
    EXPECT_FALSE(QFile::exists(mailedFiles[0]));
    EXPECT_FALSE(datevUpload().isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    // a preview or a PDF of it is a report
    mails.clear();
    EXPECT_TRUE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.preview = true, .XRechnung = true}));
    EXPECT_TRUE(KLInvoiceDialogOutput(nullptr, kInvoice, state, {.PDFExport = true, .XRechnung = true}));
    // No print was recorded before these two calls, so index 0 is the preview and index 1 the PDF,
    // although both were asked for with the XRechnung flag.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].options.preview);
    EXPECT_TRUE(printed[1].options.PDFExport);
    EXPECT_TRUE(mails.isEmpty());

    KLDBSetConnectionParamsText(QString());
    qputenv("TMPDIR", savedTmp);
}

} // namespace
} // namespace kl::test
