// The export of stored invoices as e-invoices on every test server: file
// names and the remembered folder, refusals, the mandatory-field question,
// the invoice, items, client, contact and own company read back from both
// outputs (every rule table and xmllint on them), the amount guard, an
// unwritable folder, the documents embedded, filing in the document store and
// the e-mail dialog.
#include "documentstore.h"
#include "einvoice_testkit.h"
#include "einvoiceexport.h"
#include "kl_einvoicecheck.h"
#include "klentities.h"
#include "kl_inifile.h"
#include "klfuncs_startup.h"
#include "kl_testrights.h"
#include "../../model/klentities_testkit.h"
#include "kluserparams.h"
#include "projectstate.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <iostream>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the export of an invoice as an XML e-invoice against a real database and reads the written
// files back. The fixture stores one complete invoice with its client, contact and items, fills
// the own company, and replaces clock, user settings, temporary folder and mail dialog by ones
// under its control. Each test changes a few columns or settings, calls the export through
// exportTo, and then checks the returned name, the recorded messages and the content of the file.
// An empty returned name means that nothing was written. The tests rely on the stored amounts
// agreeing with the items, because the export refuses an invoice whose totals differ.
const QString kInvoice = testKey(1);
const QString kClient = testKey(2);
const QString kContact = testKey(3);
const QString kProject = testKey(4);
const QString kCatalogItem = testKey(5);

QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
// A null that still carries the type QDateTime, so the bound parameter is not an untyped value.
QVariant NoDay() { return QVariant(QMetaType::fromType<QDateTime>()); }

// Holds the invoice R-2001 and the surroundings it needs. SetUp replaces process-wide things such
// as TMPDIR and the mail hook, and TearDown puts them back, so an addition to one usually needs
// its counterpart in the other.
class EInvoiceDbTest : public EntityDbTest {
protected:
    // The tables are named in the constructor because it runs before SetUp, where the base class
    // does its part.
    EInvoiceDbTest()
    {
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("clients"),
                         QStringLiteral("contacts"), QStringLiteral("catalogitems"), QStringLiteral("documents"),
                         QStringLiteral("documentlinks"), QStringLiteral("documentprojects"),
                         QStringLiteral("documentfolders"), QStringLiteral("projects")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a failed assertion in the base only leaves the base's own SetUp. Without this
        // check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed time keeps the results independent of the day on which the tests run.
        clock->set(QDateTime(QDate(2026, 6, 10), QTime(12, 0), QTimeZone::systemTimeZone()));
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tmp.isValid());
        // The temporary folder of printing is the test's own.
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        // The settings live in the in-memory store, so the remembered export folder starts empty
        // of earlier runs and does not reach a user's real settings.
        params = std::make_unique<ScopedKLUserParams>(&store);
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // The same sample company is used later to put a cleared BIC back, so both places agree on
        // what a complete company looks like.
        const TEInvoiceCompany c = FilledEInvoiceSource().company;
        sys->company_name = c.name;
        sys->company_address1 = c.address1;
        sys->company_zip = c.zip;
        sys->company_city = c.city;
        sys->company_country = c.country;
        sys->company_vatid = c.vatid;
        sys->company_iban = c.iban;
        sys->company_bic = c.bic;
        sys->company_contactname = c.contactname;
        sys->company_phone = c.phone;
        sys->company_email = c.email;
        sys->invoice_roundmode = klivrmRoundItems;
        // When VAT is rounded on the total, this rate applies to the whole invoice: 150.00 at 19 %
        // gives the 28.50 expected in the syntax test.
        sys->invoice_default_vat = 19;
        // With the document module off, the export does not ask about filing. The last test
        // switches it on.
        sys->ModuleActiveDMS = false;
        // The replacement notes file, recipient, subject and contact, and reports success without
        // opening a dialog. It captures this fixture, so TearDown must put the previous hook back
        // before the object goes away.
        savedEmail = KLEmailReportHook().set([this](void *, const QString &file, const QString &to, const QString &subject,
                                                    const QString &, bool, const QString &contact, const QString &) {
            mails << QStringList{file, to, subject, contact};
            return true;
        });
        // The routing id becomes the buyer reference and the creditor id becomes the seller's
        // identification in the output. The tests look for both.
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, leitwegid, creditorid) "
                            "values (?, 'Stadt Augsburg', 10042, '04011000-12345-03', 'L-555')"),
             {kClient});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, address1, zip, city, country, "
                            "email1, phone1) values (?, ?, 'Berta Beispiel', 'Rathausplatz 1', '86150', "
                            "'Augsburg', 'Deutschland', 'einkauf@augsburg.de', '0821 3240')"),
             {kContact, kClient});
        exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemnumber) values (?, 4711)"), {kCatalogItem});
        // R-2001: 100.00 at 19 %, 50.00 at 7 % and rows that are no lines.
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, ordernumber, client_nr, contact_nr, "
                            "project_nr, invoicedate, date_due, date_invoiceperiod_start, total, vat, "
                            "xrechnungversion, xrechnungtype, currency_lcid, istemplate) "
                            "values (?, 'R-2001', 'B-77', ?, ?, ?, ?, ?, ?, 150, 22.5, 2, 0, 0, 0)"),
             {kInvoice, kClient, kContact, kProject, Day(2026, 6, 10), Day(2026, 6, 24), Day(2026, 5, 1)});
        // The two real lines give 100 + 50 = 150 net and 19 + 3.50 = 22.50 VAT, the figures stored
        // on the invoice above. A change to a price or rate here needs the same change there, or
        // the export stops at its amount check.
        addItem(1, 0, 1, 100, 100, 19, 19, kHourUnit);
        addItem(2, 0, 1, 50, 50, 3.5, 7, kLumpSumUnit);
        addItem(3, 3, 0, 0, 0, 0, 19, kHourUnit);              // a text row
        // The amount of 999 would show up at once in the totals if a cancelled row were exported.
        addItem(4, 0, 1, 999, 999, 189.81, 19, kHourUnit, true); // cancelled
    }
    void TearDown() override
    {
        KLSetProjecttimeAvailable(false);
        // The last test is the one that initializes these functions, so they are shut down only
        // when that has happened.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        KLEmailReportHook().set(savedEmail);
        // Released here, while the store it points to still exists and before the base class
        // cleans up.
        params.reset();
        qputenv("TMPDIR", savedTmp);
        EntityDbTest::TearDown();
    }

    // The row key is 100 plus the position, which keeps it clear of the keys 1 to 5 used above, so
    // a position may be used once per test. All rows point to the same catalog item, whose number
    // 4711 should appear on the exported lines. A cancelled row differs from a valid one by its
    // cancellation date alone.
    void addItem(int pos, int type, double quantity, double price, double total, double vat, double rate,
                 const QString &unit, bool cancelled = false)
    {
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemposnumber, itemtext, "
                            "itemtype, quantity, price, total, vat, vatpercentage, itemunit_nr, catalogitem_nr, "
                            "storniert) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {testKey(100 + pos), kInvoice, pos, QString::number(pos), QStringLiteral("Leistung %1").arg(pos), type,
              quantity, price, total, vat, rate, unit, kCatalogItem,
              cancelled ? QVariant(QDateTime(QDate(2026, 6, 1), QTime(0, 0))) : NoDay()});
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // Gives back the name the export reports. By default there is no file prompt and no mail, as
    // when the caller already knows the target.
    QString exportTo(const QString &fileName, bool ask = false, bool email = false)
    {
        QString out;
        ExportInvoiceXRechnung(nullptr, kInvoice, fileName, out, ask, email);
        return out;
    }
    // A file that cannot be opened gives empty bytes, so a missing file shows up as a failure in
    // the checks on its content.
    QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QTemporaryDir tmp;
    QByteArray savedTmp;
    // Declared before params, which keeps a pointer to it. Members are destroyed in reverse order,
    // so the store outlives its user.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    TSysConfiguration *sys = nullptr;
    TKLEmailReport savedEmail;
    QList<QStringList> mails;
};

TEST_F(EInvoiceDbTest, FileNamesFollowTheRememberedFolderTheChoiceAndTheInvoiceNumber)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Export")));
    struct Case {
        const char *name;
        bool ask;
        const char *number;
        const char *chosen;      // relative to the test folder; null: the prompt is cancelled
        const char *written;     // relative; "<tmp>" prefix: the temporary folder; "": nothing
    };
    // The invoice number is added to the chosen name before the extension. In "../R/1" both dots
    // and both slashes become underscores, giving "___R_1", and with the joining underscore the
    // name has four in a row. The number therefore cannot lead out of the chosen folder.
    const Case cases[] = {
        {"proposed name", true, "R-1001", "Export/XRechnung.xml", "Export/XRechnung_R-1001.xml"},
        {"chosen name", true, "R-1001", "Export/Rechnung.xml", "Export/Rechnung_R-1001.xml"},
        {"unsafe number", true, "../R/1", "Export/XRechnung.xml", "Export/XRechnung____R_1.xml"},
        {"cancelled", true, "R-1001", nullptr, ""},
        {"from printing", false, "R-1001", nullptr, "<tmp>XRechnung_R-1001.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, so the folder chosen in one row cannot change what the next one
        // proposes.
        KLWriteUserParam(QStringLiteral("XMLExport"), QStringLiteral("foldername"), TVariant(path(QStringLiteral("Export"))));
        exec(QStringLiteral("update invoices set invoicenumber = ? where invoice_nr = ?"),
             {QString::fromUtf8(c.number), kInvoice});
        notifier->messages.clear();
        notifier->startPaths.clear();
        notifier->fileQueries.clear();
        if (c.chosen)
            notifier->fileNames = {path(QString::fromUtf8(c.chosen))};
        const QString out = exportTo(QString(), c.ask);
        QString expected = QString::fromUtf8(c.written);
        // The marker is five characters long, and what follows is appended directly, so the
        // temporary folder is expected to end with a separator.
        if (expected.startsWith(u"<tmp>"))
            expected = GetTempDir() + expected.mid(5);
        else if (!expected.isEmpty())
            expected = path(expected);
        EXPECT_EQ(out, expected);
        if (c.ask) {
            ASSERT_EQ(notifier->fileQueries.size(), 1);
            EXPECT_EQ(notifier->fileQueries[0].caption, u"Dateiname der XML-Datei");
            EXPECT_EQ(notifier->fileQueries[0].kind, TFileQueryKind::SaveFile);
            EXPECT_EQ(notifier->fileQueries[0].filter, u"Alle Dateien (*.*)|*.*|XML-Dateien (*.xml)|*.xml");
            // The prompt starts with the remembered folder and the default name, whatever the user
            // then picks.
            EXPECT_EQ(notifier->startPaths[0], path(QStringLiteral("Export/XRechnung.xml")));
        } else {
            EXPECT_TRUE(notifier->fileQueries.isEmpty());
        }
        // A cancelled prompt ends quietly, with neither a file nor a message, so the checks on the
        // file are passed over.
        if (expected.isEmpty()) {
            EXPECT_TRUE(notifier->messages.isEmpty());
            continue;
        }
        ASSERT_TRUE(QFileInfo::exists(expected));
        // An invoice holds personal and bank data, so other accounts on the machine may neither
        // read nor write the file.
        EXPECT_FALSE(QFile::permissions(expected) & (QFileDevice::ReadOther | QFileDevice::WriteOther));
        // The number is altered in the file name alone. Inside the invoice it must stay exactly as
        // stored, even for "../R/1".
        EXPECT_EQ(TEInvoiceXml(read(expected)).value(QStringLiteral("/ubl:Invoice/cbc:ID")), QString::fromUtf8(c.number));
        // The notice about the saved file belongs to the export with a prompt. Called from
        // printing, the export stays silent.
        if (c.ask) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text,
                      QStringLiteral("Die XML-Datei wurde unter folgendem Namen abgespeichert.\r\n\r\n") + expected);
            EXPECT_EQ(notifier->messages[0].caption, u"XML-Export");
            EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QString::fromUtf16(kKLInfoXRechnungSaved));
        } else {
            EXPECT_TRUE(notifier->messages.isEmpty());
        }
        // Removed so that a later row cannot pass on a file left by this one.
        QFile::remove(expected);
    }
    // The chosen folder is remembered.
    notifier->fileNames = {path(QStringLiteral("Rechnung.xml"))};
    // The proposal joins the remembered folder Export with the given name, but the user picks
    // another folder. That one must be the remembered folder afterwards. The invoice still carries
    // R-1001 from the last row of the table.
    EXPECT_EQ(exportTo(QStringLiteral("Eigener.xml"), true), path(QStringLiteral("Rechnung_R-1001.xml")));
    EXPECT_EQ(notifier->startPaths.last(), path(QStringLiteral("Export/Eigener.xml")));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("XMLExport"), QStringLiteral("foldername"), TVariant(QString())).toString(),
              dir.path());
}

TEST_F(EInvoiceDbTest, OutdatedVersionsAndMissingRowsWriteNothing)
{
    struct Case {
        const char *name;
        const char *sql;
        QStringList messages;
    };
    // The rows build on each other, so their order matters. The third sets the version back to 2
    // so that the missing contact is the reason for stopping, and the fourth restores the contact
    // before it points the invoice at a client that does not exist. Old versions are refused with
    // a message, missing rows without one.
    const Case cases[] = {
        {"version 2.x", "update invoices set xrechnungversion = 1",
         {"XRechnung Version 2.x ist veraltet und wird nicht mehr unterstützt."}},
        {"version 1.2.2", "update invoices set xrechnungversion = 0",
         {"XRechnung Version 1.2.2 ist veraltet und wird nicht mehr unterstützt."}},
        {"no contact", "update invoices set xrechnungversion = 2, contact_nr = null", {}},
        {"no client", "update invoices set contact_nr = ?, client_nr = '{00000000-0000-4000-8000-000000000999}'", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Just one statement has a placeholder, and a value is bound only where there is one to
        // take it.
        if (QByteArray(c.sql).contains('?'))
            exec(QString::fromUtf8(c.sql), {kContact});
        else
            exec(QString::fromUtf8(c.sql));
        notifier->messages.clear();
        const QString target = path(QStringLiteral("XRechnung.xml"));
        EXPECT_EQ(exportTo(target), QString());
        EXPECT_EQ(notifier->texts(), c.messages);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    // The old text shows that the export clears the result itself, so a caller cannot take an
    // earlier file name for a new one. The invoice number is tried as well, since it is not the
    // key of the row.
    QString out = QStringLiteral("alt");
    for (const QString &key : {QString(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"), QStringLiteral("R-2001")}) {
        ExportInvoiceXRechnung(nullptr, key, QString(), out, false, false);
        EXPECT_EQ(out, QString()) << key.toStdString();
    }
}

TEST_F(EInvoiceDbTest, MissingMandatoryFieldsAreAskedBeforeAnythingIsWritten)
{
    struct Case {
        const char *name;
        std::function<void()> change;
        const char *line;
        int answer;
        const char *paymentMeans;   // null: nothing written
    };
    // Each change removes one field, so the question must list exactly one line. On yes the export
    // goes ahead with what is there: without the BIC the payment means code becomes 1, while
    // without a due date it stays 58.
    const Case cases[] = {
        {"IBAN without BIC", [this] { sys->company_bic.clear(); }, "Eigene Firma: BIC", mrYes, "1"},
        {"IBAN without BIC, no", [this] { sys->company_bic.clear(); }, "Eigene Firma: BIC", mrNo, nullptr},
        {"no order number", [this] { exec(QStringLiteral("update invoices set ordernumber = null")); },
         "Rechnung: Bestellnummer", mrNo, nullptr},
        {"no due date nor terms", [this] { exec(QStringLiteral("update invoices set date_due = null")); },
         "Rechnung: Fälligkeitsdatum", mrYes, "58"},
        {"buyer without city", [this] { exec(QStringLiteral("update contacts set city = null")); }, "Kunde: Ort", mrNo,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the fields that the rows take away, so a row misses its own field and no
        // other.
        sys->company_bic = FilledEInvoiceSource().company.bic;
        exec(QStringLiteral("update invoices set ordernumber = 'B-77', date_due = ?"), {Day(2026, 6, 24)});
        exec(QStringLiteral("update contacts set city = 'Augsburg'"));
        c.change();
        notifier->messages.clear();
        notifier->answers = {c.answer};
        const QString target = path(QStringLiteral("XRechnung.xml"));
        const QString written = path(QStringLiteral("XRechnung_R-2001.xml"));
        // The first row writes a file. It has to be gone before a row answered with no, because
        // that one expects an empty folder.
        QFile::remove(written);
        const QString out = exportTo(target);
        ASSERT_FALSE(notifier->messages.isEmpty());
        const TNotification &q = notifier->messages[0];
        EXPECT_EQ(q.caption, u"Pflichtfelder für XRechnung");
        EXPECT_EQ(q.dontAskAgainKey, QString::fromUtf16(kKLAskXRechnungFields));
        EXPECT_EQ(q.text, QStringLiteral("Folgende Felder müssen gefüllt sein um eine korrekte XRechnung erstellen zu "
                                         "können:\r\n\r\n%1\r\n\r\nWollen Sie trotzdem fortfahren?")
                              .arg(QString::fromUtf8(c.line)));
        // After a no, neither a name is returned nor a file left behind, not even a partial one.
        if (!c.paymentMeans) {
            EXPECT_EQ(out, QString());
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
            continue;
        }
        ASSERT_EQ(out, written);
        const TEInvoiceXml x(read(out));
        EXPECT_EQ(x.value(QStringLiteral("/ubl:Invoice/cac:PaymentMeans/cbc:PaymentMeansCode")), QString::fromUtf8(c.paymentMeans));
    }
}

TEST_F(EInvoiceDbTest, TheStoredInvoiceGoesOutInBothSyntaxesAndPassesEveryRuleTable)
{
    struct Case {
        const char *name;
        int version;
        TKLInvoiceRoundMode roundmode;
        const char *vat;
        const char *leitwegid;
        QStringList groups;
        QString payable;
        QString buyerReference;
    };
    QStringList written;
    // Rounded by item, the rates stay apart: 19.00 + 3.50 on 150.00 gives 172.50. Rounded on the
    // total, everything falls into one group at 19 %, 150.00 × 0.19 = 28.50, which gives 178.50.
    // The VAT stored on the invoice has to change with the mode, or the amounts would disagree.
    // Without a routing id the buyer reference is "0".
    const Case cases[] = {
        {"UBL, round items", klxv3_x, klivrmRoundItems, "22.5", "04011000-12345-03",
         {"S 7.00: 50.00/3.50", "S 19.00: 100.00/19.00"}, "172.50", "04011000-12345-03"},
        {"CII, round items", klxvZugferd, klivrmRoundItems, "22.5", "04011000-12345-03",
         {"S 7.00: 50.00/3.50", "S 19.00: 100.00/19.00"}, "172.50", "04011000-12345-03"},
        {"UBL, round total, no routing id", klxv3_x, klivrmRoundTotal, "28.5", "", {"S 19.00: 150.00/28.50"}, "178.50", "0"},
        {"CII, round total, no routing id", klxvZugferd, klivrmRoundTotal, "28.5", "", {"S 19.00: 150.00/28.50"}, "178.50",
         "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sys->invoice_roundmode = c.roundmode;
        exec(QStringLiteral("update invoices set xrechnungversion = ?, vat = ?"), {c.version, QString::fromUtf8(c.vat).toDouble()});
        // An empty text in the table stands for a real null in the column, so the row tests a
        // client without any routing id.
        exec(QStringLiteral("update clients set leitwegid = ?"),
             {*c.leitwegid ? QVariant(QString::fromUtf8(c.leitwegid)) : QVariant(QMetaType::fromType<QString>())});
        const QString out = exportTo(path(QStringLiteral("XRechnung.xml")));
        ASSERT_EQ(out, path(QStringLiteral("XRechnung_R-2001.xml")));
        const QByteArray bytes = read(out);
        // kept for the official rules below
        written << path(QStringLiteral("fall%1.xml").arg(written.size() + 1));
        // The four exports would all have the same name. Renaming keeps them side by side for the
        // rule check after the loop.
        ASSERT_TRUE(QFile::rename(out, written.last()));
        const TEInvoiceSyntaxForm form = c.version == klxvZugferd ? TEInvoiceSyntaxForm::Cii : TEInvoiceSyntaxForm::Ubl;
        // No output from xmllint means that the bytes are well-formed XML.
        EXPECT_EQ(XmllintNoout(bytes), QString());
        EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
        const TEInvoiceSummary s = SummaryOf(bytes, form);
        EXPECT_EQ(s.typeCode, u"380");
        EXPECT_EQ(s.currency, u"EUR");
        EXPECT_EQ(s.taxCurrency, QString()) << "no VAT accounting currency besides the invoice's";
        EXPECT_EQ(s.buyerReference, c.buyerReference);
        EXPECT_EQ(s.periodStart, u"2026-05-01");
        // The invoice stores a start of the period and no end, and the single day then serves as
        // both.
        EXPECT_EQ(s.periodEnd, u"2026-05-01");
        EXPECT_EQ(s.bt109, u"150.00");
        EXPECT_EQ(s.bt115, c.payable);
        EXPECT_EQ(s.groups, c.groups);
        // With rounding on the total, the second line also shows 19 %, although its row holds 7. A
        // line rate that differed from the VAT group would contradict the summary.
        const QString rate2 = c.roundmode == klivrmRoundTotal ? QStringLiteral("19.00") : QStringLiteral("7.00");
        // Two lines out of four rows: the text row and the cancelled one must not appear, and the
        // numbering has no gaps.
        EXPECT_EQ(s.lines, (QStringList{QStringLiteral("1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00"),
                                        QStringLiteral("2: 1.0000 H87 × 50.0000 − 0.00 = 50.00 S ") + rate2}));
        const TEInvoiceXml x(bytes);
        // The two syntaxes hold the same facts under different paths, so item number, creditor id
        // and buyer name are looked up separately.
        if (form == TEInvoiceSyntaxForm::Ubl) {
            EXPECT_EQ(x.value(QStringLiteral("/ubl:Invoice/cac:InvoiceLine[1]/cac:Item/cac:SellersItemIdentification/cbc:ID")), u"4711");
            EXPECT_EQ(x.value(QStringLiteral("/ubl:Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID")), u"L-555");
            EXPECT_EQ(x.value(QStringLiteral("/ubl:Invoice/cac:AccountingCustomerParty/cac:Party/cac:PartyName/cbc:Name")), u"Stadt Augsburg");
            EXPECT_EQ(x.value(QStringLiteral("/ubl:Invoice/cac:PaymentMeans/cbc:PaymentID")), u"Rechnungsnummer: R-2001");
        } else {
            EXPECT_EQ(x.value(QStringLiteral("//ram:IncludedSupplyChainTradeLineItem[1]/ram:SpecifiedTradeProduct/ram:SellerAssignedID")), u"4711");
            EXPECT_EQ(x.value(QStringLiteral("//ram:SellerTradeParty/ram:ID")), u"L-555");
            EXPECT_EQ(x.value(QStringLiteral("//ram:BuyerTradeParty/ram:Name")), u"Stadt Augsburg");
        }
    }
    // The official rule checker is optional on a machine. Without it the test says so and ends
    // with the checks already made, instead of failing.
    if (const QString missing = EInvoiceCheckerMissing(); !missing.isEmpty()) {
        std::cout << "official rules not run: " << missing.toStdString() << std::endl;
        return;
    }
    // All four files go to the checker in one run, and any rule it reports appears in the
    // failures.
    const TEInvoiceCheck check = RunEInvoiceChecker(written);
    EXPECT_EQ(check.code, 0) << check.error.toStdString();
    EXPECT_EQ(check.failures, QStringList());
}

// The seller's tax number of the invoice's e-invoice data goes out as BT-32;
// without it and without a VAT id the question names both.
TEST_F(EInvoiceDbTest, TheTaxNumberOfTheInvoicesEInvoiceDataIsTheSellersBT32)
{
    // Without the VAT id the tax number has to identify the seller, so the export must find it in
    // the data stored with the invoice.
    sys->company_vatid.clear();
    TKLObjectERechnung data;
    data.fields.seller_id_BT32 = QStringLiteral("143/123/45678");
    exec(QStringLiteral("update invoices set additionalfields = ?"), {data.ToJSONString()});
    for (const int version : {int(klxv3_x), int(klxvZugferd)}) {
        SCOPED_TRACE(version);
        exec(QStringLiteral("update invoices set xrechnungversion = ?"), {version});
        notifier->messages.clear();
        const QString out = exportTo(path(QStringLiteral("XRechnung.xml")));
        ASSERT_FALSE(out.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        // Either of the two numbers is enough. The question about mandatory fields must not come
        // up here.
        EXPECT_TRUE(notifier->messages.isEmpty()) << "nothing is missing";
        const TEInvoiceXml x(read(out));
        // The scheme FC marks the entry as a tax number, and both syntaxes use it. Looking for the
        // scheme makes sure the number was not written as a VAT id.
        EXPECT_EQ(x.value(version == klxv3_x
                              ? QStringLiteral("//cac:AccountingSupplierParty//cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='FC']/cbc:CompanyID")
                              : QStringLiteral("//ram:SellerTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC']")),
                  u"143/123/45678");
        if (const QString missing = EInvoiceCheckerMissing(); missing.isEmpty()) {
            const TEInvoiceCheck check = RunEInvoiceChecker({out});
            EXPECT_EQ(check.failures, QStringList());
        }
    }
    // Now both numbers are missing, so the question must come. The answer no ends the export
    // without a file.
    exec(QStringLiteral("update invoices set additionalfields = null"));
    notifier->answers = {mrNo};
    EXPECT_EQ(exportTo(path(QStringLiteral("XRechnung.xml"))), QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Eigene Firma: Umsatzsteuer-ID oder Steuernummer")))
        << notifier->messages[0].text.toStdString();
}

TEST_F(EInvoiceDbTest, AmountsThatDisagreeWithTheInvoiceAndAnUnwritableFolderLeaveNoFile)
{
    // The invoice now claims 200 + 38 = 238.00, while its items still add up to 172.50. The
    // message gives the amount of the e-invoice first and that of the stored invoice second.
    exec(QStringLiteral("update invoices set total = 200, vat = 38"));
    EXPECT_EQ(exportTo(path(QStringLiteral("XRechnung.xml"))), QString());
    EXPECT_EQ(notifier->texts(),
              QStringList{QStringLiteral("Die Beträge der E-Rechnung weichen von der Rechnung ab (172,50 EUR / 238,00 EUR).")});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The right amounts are back, so the next refusal can come from the folder alone.
    exec(QStringLiteral("update invoices set total = 150, vat = 22.5"));
    notifier->messages.clear();
    // This folder does not exist and the export must not create it. The message names the final
    // file, with the invoice number already added.
    const QString missing = path(QStringLiteral("fehlt/XRechnung.xml"));
    EXPECT_EQ(exportTo(missing), QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden").arg(path(QStringLiteral("fehlt/XRechnung_R-2001.xml")))))
        << notifier->messages[0].text.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // An older file of the name is replaced whole.
    const QString target = path(QStringLiteral("XRechnung_R-2001.xml"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is large on purpose. If a shorter invoice were written over its beginning, the
    // remaining characters would make xmllint complain.
    old.write(QByteArray(100000, 'x'));
    old.close();
    EXPECT_EQ(exportTo(path(QStringLiteral("XRechnung.xml"))), target);
    EXPECT_EQ(XmllintNoout(read(target)), QString());
    // Hidden files are listed too, so a temporary file left over from replacing the old one would
    // be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("XRechnung_R-2001.xml")});
}

TEST_F(EInvoiceDbTest, DocumentsOfTheStoreAreEmbeddedFiledAndMailed)
{
    const QString pdf = path(QStringLiteral("Lieferschein.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Short content that can be compared byte for byte after decoding. The name and MIME type
    // expected below go with the .pdf file.
    const QByteArray content("%PDF-1.4 Lieferschein\n");
    f.write(content);
    f.close();
    const QString stored = AddDocumentFromFile(pdf, QStringLiteral("Lieferschein"), kClient, QString(), QString(),
                                               QString(), QString(), dtDatabase, QStringLiteral("invoices"), kInvoice);
    ASSERT_FALSE(stored.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // The same file is added a second time as a mere link, next to the copy kept in the database.
    const QString linked = AddDocumentFromFile(pdf, QStringLiteral("Verweis"), kClient, QString(), QString(), QString(),
                                               QString(), dtLink, QStringLiteral("invoices"), kInvoice);
    ASSERT_FALSE(linked.isEmpty());
    // With the file gone, the embedded bytes can only come from the database copy.
    ASSERT_TRUE(QFile::remove(pdf));

    for (const TEInvoiceSyntaxForm form : {TEInvoiceSyntaxForm::Ubl, TEInvoiceSyntaxForm::Cii}) {
        exec(QStringLiteral("update invoices set xrechnungversion = ?"), {form == TEInvoiceSyntaxForm::Ubl ? 2 : 3});
        const QString out = exportTo(path(QStringLiteral("XRechnung.xml")));
        ASSERT_FALSE(out.isEmpty());
        const QByteArray bytes = read(out);
        EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
        const TEInvoiceXml x(bytes);
        const QString object = form == TEInvoiceSyntaxForm::Ubl ? QStringLiteral("//cbc:EmbeddedDocumentBinaryObject")
                                                                : QStringLiteral("//ram:AttachmentBinaryObject");
        // Exactly one object for two documents: the stored copy is embedded, the link is not.
        ASSERT_EQ(x.values(object).size(), 1);
        EXPECT_EQ(QByteArray::fromBase64(x.value(object).toLatin1()), content);
        EXPECT_EQ(x.value(object + QStringLiteral("/@filename")), u"Lieferschein.pdf");
        EXPECT_EQ(x.value(object + QStringLiteral("/@mimeCode")), u"application/pdf");
    }

    // With the document module and the right the file is filed on yes, and the mail follows.
    sys->ModuleActiveDMS = true;
    // as at program start: the rights cache
    if (!KLFuncsInitialized())
        KLFuncsInitialize();
    KLGrantRightsForTest({kKLRightAddDocuments});
    notifier->messages.clear();
    notifier->answers = {mrYes};
    const QString out = exportTo(path(QStringLiteral("XRechnung.xml")), false, true);
    ASSERT_FALSE(out.isEmpty());
    // One question and nothing more: there was no file prompt, so there is no notice about the
    // saved file either.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              u"Wollen Sie die Rechnung als XML-Dokument\r\n\r\n\"XRechnung R-2001\"\r\n\r\nin der Dokumentenverwaltung ablegen?");
    EXPECT_EQ(notifier->messages[0].caption, u"Rechnung in Dokumentenverwaltung");
    // The document is filed under the title "Rechnung R-2001", although the question speaks of
    // "XRechnung R-2001".
    EXPECT_EQ(count(QStringLiteral("select count(*) from documents where title = 'Rechnung R-2001' and type = 1")), 1)
        << text(QStringLiteral("select count(*) from documents")).toStdString() << notifier->texts().join(u'\n').toStdString();
    // Comparing the whole list proves that a single mail was prepared. It carries the exported
    // file and goes to the address of the invoice's contact.
    EXPECT_EQ(mails, (QList<QStringList>{{out, QStringLiteral("einkauf@augsburg.de"), QStringLiteral("Rechnung R-2001"), kContact}}));
}

} // namespace
