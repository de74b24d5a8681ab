// The export of the invoice list on every server: CSV, XML and Excel (read
// back with openpyxl) hold every listed invoice once, one without a project
// with empty project columns, none of a client whose security level the user
// may not see; an empty list is told and writes no file; the report header
// names the master client or the project and its client.

#include "invoicelistexport.h"

#include "dbexec.h"
#include "kl_exportoptions.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "sysconfiguration.h"
#include "invoicelistquery.h"
#include "invoicelisttypes.h"

#include "../../trees/export/exporttestkit.h"

#include <QDir>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Numbers 1 to 7 are the user, clients, contacts and projects, and the invoices start at 10, so no
// two rows share a key. exKey(13) ends in 000000000013.
QString exKey(int n) { return QStringLiteral("{91B10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

const QString kExUser = exKey(1);
const QString kExClient = exKey(2);
const QString kExSecret = exKey(3);       // security level 4
const QString kExContact = exKey(4);
const QString kExSecretContact = exKey(5);
const QString kExMain = exKey(6);
const QString kExSub = exKey(7);

// R-1 on subproject "Wartung" of "Rahmenvertrag", R-2 without a project (both
// of "Müller & Söhne"), R-3 of "Geheim GmbH" (level 4); the user has level 2.
class InvoiceListExportDb : public PinnedFixtureDbTest {
protected:
    InvoiceListExportDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceListExportDb"), localAt(2026, 6, 10, 12, 0)) {}

    // ok runs through all inserts: after the first failure the && skips the remaining ones, and
    // the build reports false instead of going on with half the data.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        bool ok = true;
        const struct {
            QString client, name;
            int level;
            QString contact, person;
        } clients[] = {{kExClient, QStringLiteral("Müller & Söhne"), 0, kExContact, QStringLiteral("Albers")},
                       {kExSecret, QStringLiteral("Geheim GmbH"), 4, kExSecretContact, QStringLiteral("Verborgen")}};
        for (const auto &c : clients)
            ok = ok
                 && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, "
                                                     "securitylevel) values (?, ?, 1, ?)"),
                                      {c.client, c.name, c.level})
                 && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, city) "
                                                     "values (?, ?, ?, 'Augsburg')"),
                                      {c.contact, c.client, c.person});
        // A main project is its own parent, and the subproject points to it. That is how the
        // export can give "Rahmenvertrag" as main project and "Wartung" as project for R-1.
        const struct {
            QString project, parent, name, number;
        } projects[] = {{kExMain, kExMain, QStringLiteral("Rahmenvertrag"), QStringLiteral("P-1")},
                        {kExSub, kExMain, QStringLiteral("Wartung"), QStringLiteral("P-1.1")}};
        for (const auto &p : projects)
            ok = ok && KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, "
                                                        "client_nr, projectname, projectnumber) values (?, ?, ?, ?, ?)"),
                                         {p.project, p.parent, kExClient, p.name, p.number});
        const struct {
            int n;
            QString number, client, contact;
            // A QVariant and not a QString, so that a real null can be bound; R-2 and R-3 have no
            // project at all, which differs from an empty key.
            QVariant project;
        } invoices[] = {{10, QStringLiteral("R-1"), kExClient, kExContact, kExSub},
                        {11, QStringLiteral("R-2"), kExClient, kExContact, QVariant(QMetaType(QMetaType::QString))},
                        {12, QStringLiteral("R-3"), kExSecret, kExSecretContact, QVariant(QMetaType(QMetaType::QString))}};
        for (const auto &i : invoices)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, "
                                          "contact_nr, project_nr, invoicedate, total, vat, currency_lcid, istemplate) "
                                          "values (?, ?, 'Wartung Juni', ?, ?, ?, ?, 100, 19, 1031, 0)"),
                           {exKey(i.n), i.number, i.client, i.contact, i.project, localAt(2026, 6, 1)});
        return ok;
    }

    void SetUp() override
    {
        // The base comes first, since signing in and granting rights need the finished database.
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kExUser, 2);
        // Each call replaces the rights granted before: a later test takes the export right away
        // by granting View alone.
        KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Export, invoicetreerights::PricesVisible});
        // The directory belongs to the fixture object, so each test starts with an empty one, and
        // its files go with it.
        ASSERT_TRUE(dir.isValid());
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // This setting lives in the shared configuration and not in the fixture, so it is set for
        // every test, and a test that turns it off must turn it on again.
        sys->ModuleActiveClients = true;
    }

    // The list's statement: every live invoice (R-3 included: the export
    // still keeps it back).
    static QString listSql(const QString &condition = QStringLiteral("1 = 1"))
    {
        // Reads no more than the key and the number. Client, project and amount columns in the
        // files are therefore fetched by the export itself. The condition is pasted in as text, so
        // values belong in the bound parameters.
        return QStringLiteral("select iv.invoice_nr, iv.invoicenumber from invoices iv where iv.storniert is null "
                              "and ")
               + condition + QStringLiteral(" order by iv.invoicenumber");
    }

    // Runs one export without any dialog and returns the written file's name, or an empty string
    // when the export refuses or finds nothing.
    QString exportList(TKLExportmode mode, const QString &name, const QString &condition = QStringLiteral("1 = 1"),
                       const TKLBoundValues &params = {})
    {
        // The answer to a file dialog, queued before the call; the options callback below gives
        // the same directory and name.
        notifier->fileNames = {dir.filePath(name)};
        QString fileName;
        const auto opener = [this, name](TKLExportOptions &options) {
            // dir.path() has no slash at its end, so one is added; without it the name would run
            // into the directory's.
            options.exportpath = dir.path() + u'/';
            options.exportfilename = name;
            return true;
        };
        // fileName is filled by the export. It can differ from the requested name, as with the
        // workbook below, which is asked for without an extension.
        if (!KLInvoiceExportToFile(nullptr, mode, listSql(condition), params, fileName,
                                   QStringLiteral("{91B10000-0000-4000-8000-0000000000FF}"), opener))
            return QString();
        return fileName;
    }

    QTemporaryDir dir;
};

// One data set through all three formats, so that a rule kept in one writer but missing in another
// shows up.
TEST_F(InvoiceListExportDb, EveryFileHoldsTheInvoiceWithoutAProjectAndNoneOfAHiddenClient)
{
    const QString csvFile = exportList(exCSV, QStringLiteral("rechnungen.csv"));
    ASSERT_FALSE(csvFile.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString csv = QString::fromUtf8(fileBytes(csvFile));
    // Skipping empty parts drops the piece after the last line break, so the count is the header
    // plus one line per invoice: 1 + 2 = 3.
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << csv.toStdString();
    const QStringList header = lines[0].split(u',');
    for (const char *column : {"CLIENTNAME", "MAINPROJECTNAME", "PROJECTNAME", "INVOICENUMBER", "TOTAL", "EMAIL1"})
        EXPECT_TRUE(header.contains(QString::fromLatin1(column), Qt::CaseInsensitive)) << column << lines[0].toStdString();
    // The quotes are part of the search, so the whole cell must match; a number such as R-10 would
    // not pass for R-1.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"R-1\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Rahmenvertrag\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"R-2\""))) << lines[2].toStdString();
    // R-2 follows R-1 in the file; the missing project must leave its cells empty and not repeat
    // those of the row before.
    EXPECT_FALSE(lines[2].contains(QStringLiteral("Rahmenvertrag"))) << lines[2].toStdString();
    // listSql() does select R-3. Its absence shows that the export checks the client's security
    // level, 4 against the user's 2, on its own.
    EXPECT_FALSE(csv.contains(QStringLiteral("R-3")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Geheim")));

    const QString xmlFile = exportList(exXML, QStringLiteral("rechnungen.xml"));
    ASSERT_FALSE(xmlFile.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString xml = QString::fromUtf8(fileBytes(xmlFile));
    EXPECT_TRUE(xml.contains(QStringLiteral("<invoices"))) << xml.left(300).toStdString();
    // One such element per invoice, so a join that doubled a row would raise the count.
    EXPECT_EQ(xml.count(QStringLiteral("<records>")), 2) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("R-2")));
    EXPECT_FALSE(xml.contains(QStringLiteral("R-3")));

    const QString book = exportList(exExcel, QStringLiteral("Rechnungen"));
    ASSERT_FALSE(book.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QJsonObject sheet = readXlsx(book);
    const int columns = sheet.value(QStringLiteral("max_column")).toInt();
    ASSERT_GT(columns, 0);
    // Maps a caption to its column letter, so the checks below don't depend on the order of the
    // columns.
    QHash<QString, QString> byCaption;
    for (int c = 0; c < columns; ++c) {
        // Column index to letters: 0 is A and 25 is Z; for 26, 26 / 26 - 1 = 0 and 26 % 26 = 0
        // give AA, and 52 gives BA. This holds up to ZZ, index 701.
        const QString letter = c < 26 ? QString(QChar(u'A' + c))
                                      : QString(QChar(u'A' + c / 26 - 1)) + QChar(u'A' + c % 26);
        byCaption.insert(cell(sheet, (letter + u'1').toLatin1().constData()).value(QStringLiteral("value")).toString(),
                         letter);
    }
    // Must come before the lookups: a missing caption would give an empty letter, and the cell
    // address would be a bare row number.
    for (const char *caption : {"Kunde", "Rech.Nr.", "Hauptprojekt", "Projekt", "Betrag (netto)"})
        ASSERT_TRUE(byCaption.contains(QString::fromUtf8(caption))) << caption;
    // Reads a cell by caption and sheet row. An empty cell comes back as an empty string, which is
    // what the missing project is compared with.
    const auto at = [&](const char *caption, int row) {
        return cell(sheet, (byCaption.value(QString::fromUtf8(caption)) + QString::number(row)).toLatin1().constData())
            .value(QStringLiteral("value"))
            .toVariant()
            .toString();
    };
    // Row 1 holds the captions, so the first invoice is in row 2.
    EXPECT_EQ(at("Rech.Nr.", 2), u"R-1");
    EXPECT_EQ(at("Hauptprojekt", 2), u"Rahmenvertrag");
    EXPECT_EQ(at("Projekt", 2), u"Wartung");
    EXPECT_EQ(at("Rech.Nr.", 3), u"R-2");
    EXPECT_EQ(at("Projekt", 3), QString());
    EXPECT_EQ(at("Kunde", 3), u"Müller & Söhne");
    EXPECT_EQ(at("Rech.Nr.", 4), QString());   // the footer row, no third invoice
}

// Uses the statement the list builds, with its own parameters, in place of the short one from
// listSql(): the file must hold the same invoices the list would show.
TEST_F(InvoiceListExportDb, TheListsOwnStatementIsExportedAsItReadsIt)
{
    // VisibleAll is added because the statement now depends on the session's rights, and the
    // seeded invoices name no creator.
    KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Export, invoicetreerights::PricesVisible,
                          invoicetreerights::VisibleAll});
    const struct {
        const char *name;
        // The text is searched literally. Quotes, wildcards and braces find nothing here, instead
        // of everything or an SQL error, and ten thousand characters also end in the plain
        // "nothing found" message.
        QString search;
        // The expected numbers in file order. An empty list means that no file may be written.
        QStringList numbers;
        TqvKLTreeInvoiceFilterState state = klisAll;
        // The change stays in the database for the following rows, so their order counts: "none
        // yet" must run before R-2 is cancelled, and the last row relies on R-2 being cancelled
        // already.
        QString cancelFirst;   // the invoice number cancelled before the export
        bool clientsModule = true;
    } cases[] = {
        {"all", QString(), {QStringLiteral("R-1"), QStringLiteral("R-2")}},
        {"search", QStringLiteral("R-2"), {QStringLiteral("R-2")}},
        {"quotes and wildcards", QStringLiteral("'%_{x}\\"), {}},
        {"ten thousand characters", QString(10'000, u'R'), {}},
        {"the cancelled ones, none yet", QString(), {}, klisCanceled},
        {"the cancelled ones", QString(), {QStringLiteral("R-2")}, klisCanceled, QStringLiteral("R-2")},
        {"the cancelled ones without the clients module", QString(), {QStringLiteral("R-2")}, klisCanceled, QString(),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.cancelFirst.isEmpty())
            exec(QStringLiteral("update invoices set date_canceled = ? where invoicenumber = ?"),
                 {localAt(2026, 6, 10), c.cancelFirst});
        TKLInvoicesFilter filter;
        filter.FilterText = c.search;
        filter.FilterInvoiceState = c.state;
        // Set before the statement is built and left until the export is done, so both work under
        // the same setting.
        KLSysConfiguration()->ModuleActiveClients = c.clientsModule;
        const TKLInvoicesStatement st = KLBuildInvoicesSQL(filter, KLCurrentInvoicesSession());
        notifier->messages.clear();
        // Without an options callback, the queued dialog answer is what supplies the name.
        notifier->fileNames = {dir.filePath(QStringLiteral("liste.csv"))};
        QString fileName;
        const bool written = KLInvoiceExportToFile(nullptr, exCSV, st.sql, st.params, fileName, QString(), {});
        // Restored before the first assertion, because a failing ASSERT leaves the test at once
        // and would keep the module off in the shared configuration.
        KLSysConfiguration()->ModuleActiveClients = true;
        // Written exactly when invoices are expected; the comparison covers a missing file and an
        // unwanted one.
        ASSERT_EQ(written, !c.numbers.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        if (!written) {
            // Exactly one message: an empty result is told once and without a further error.
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, u"Es wurden keine Rechnungen gefunden.");
            continue;
        }
        const QString csv = QString::fromUtf8(fileBytes(fileName));
        const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header line comes on top of the expected invoices, and so the loop below reads line
        // i + 1 for number i.
        ASSERT_EQ(lines.size(), c.numbers.size() + 1) << csv.toStdString();
        for (int i = 0; i < c.numbers.size(); ++i)
            EXPECT_TRUE(lines[i + 1].contains(u'"' + c.numbers[i] + u'"')) << lines[i + 1].toStdString();
        EXPECT_FALSE(csv.contains(QStringLiteral("Geheim")));
        // The name is the same in every round, so the file is removed before the next one writes.
        QFile::remove(fileName);
    }
}

// An invoice the list shows without a recipient contact is exported with it,
// its client filled and its contact columns empty.
TEST_F(InvoiceListExportDb, AnInvoiceWithoutARecipientContactIsExportedAsListed)
{
    KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Export, invoicetreerights::PricesVisible,
                          invoicetreerights::VisibleAll});
    // The contact is null, not a key that leads nowhere. An inner join to the contacts would lose
    // this invoice.
    exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, contact_nr, "
                        "invoicedate, total, vat, currency_lcid, istemplate) values (?, 'R-4', 'Ohne Kontakt', ?, "
                        "null, ?, 50, 9.5, 1031, 0)"),
         {exKey(13), kExClient, localAt(2026, 6, 2)});
    // The default filter restricts nothing further, so R-1, R-2 and the new R-4 are expected.
    const TKLInvoicesStatement st = KLBuildInvoicesSQL(TKLInvoicesFilter(), KLCurrentInvoicesSession());
    notifier->fileNames = {dir.filePath(QStringLiteral("liste.csv"))};
    QString fileName;
    ASSERT_TRUE(KLInvoiceExportToFile(nullptr, exCSV, st.sql, st.params, fileName, QString(), {}))
        << notifier->texts().join(u'\n').toStdString();
    const QString csv = QString::fromUtf8(fileBytes(fileName));
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << csv.toStdString();
    // Upper case makes the exact comparison below independent of how the server writes column
    // names.
    const QStringList header = lines[0].toUpper().split(u',');
    const qsizetype number = header.indexOf(QStringLiteral("INVOICENUMBER"));
    const qsizetype client = header.indexOf(QStringLiteral("CLIENTNAME"));
    // indexOf() compares whole entries, so "NAME" finds the contact's name and not "CLIENTNAME".
    const qsizetype person = header.indexOf(QStringLiteral("NAME"));
    // indexOf() gives -1 for a missing column. cells.value(-1) would then quietly yield an empty
    // string, which could pass for an empty contact.
    ASSERT_GE(number, 0);
    ASSERT_GE(client, 0);
    ASSERT_GE(person, 0);
    QStringList rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A plain split works as long as no cell up to the columns read here contains a comma; the
        // seeded names have none.
        const QStringList cells = lines[i].split(u',');
        rows << cells.value(number) + u' ' + cells.value(client) + u' ' + cells.value(person);
    }
    // The cells keep their quotes, so the missing contact shows as an empty quoted cell, while
    // client and number are filled as in the other rows.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("\"R-1\" \"Müller & Söhne\" \"Albers\""),
                                 QStringLiteral("\"R-2\" \"Müller & Söhne\" \"Albers\""),
                                 QStringLiteral("\"R-4\" \"Müller & Söhne\" \"\"")}))
        << csv.toStdString();
}

TEST_F(InvoiceListExportDb, AnEmptyListIsToldAndWritesNoFile)
{
    // One round per format, each starting without messages, so a format that stayed silent can't
    // pass on the message of the one before.
    for (const TKLExportmode mode : {exCSV, exXML, exExcel}) {
        SCOPED_TRACE(int(mode));
        notifier->messages.clear();
        // The value is bound, so its quotes stay part of the searched number and nothing matches.
        // Pasted into the text, the "or" would be true for every row and the file would not be
        // empty.
        EXPECT_TRUE(exportList(mode, QStringLiteral("leer"), QStringLiteral("iv.invoicenumber = :p_nr"),
                               {{QStringLiteral("p_nr"), QStringLiteral("R-9' or '1'='1")}})
                        .isEmpty());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, u"Es wurden keine Rechnungen gefunden.");
        EXPECT_EQ(notifier->messages[0].caption, u"Rechnungsexport");
        // Also fails on an empty or half-written file left behind, by this round or an earlier
        // one.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    // without the export right nothing is read or written
    KLGrantRightsForTest({invoicetreerights::View});
    notifier->messages.clear();
    EXPECT_TRUE(exportList(exCSV, QStringLiteral("ohne.csv")).isEmpty());
    // A missing right ends the export silently, unlike the empty list, which is told.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(InvoiceListExportDb, WithoutPricesTheFilesHoldNoAmounts)
{
    // The export right alone is enough to write the file. The missing price right takes the amount
    // columns out instead of refusing the export.
    KLGrantRightsForTest({invoicetreerights::View, invoicetreerights::Export});
    const QString csvFile = exportList(exCSV, QStringLiteral("ohnepreise.csv"));
    ASSERT_FALSE(csvFile.isEmpty());
    // The first line is enough: a column absent from the header has no values in the rows.
    const QString header = QString::fromUtf8(fileBytes(csvFile)).section(QStringLiteral("\r\n"), 0, 0);
    // Compares whole column names, so another column that merely contains the word doesn't count.
    EXPECT_FALSE(header.split(u',').contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive)) << header.toStdString();
    EXPECT_FALSE(header.split(u',').contains(QStringLiteral("VAT"), Qt::CaseInsensitive)) << header.toStdString();
}

// Header and file name are derived from keys alone. A project brings its own client, and the file
// name joins the parts that aren't empty with underscores.
TEST_F(InvoiceListExportDb, TheReportHeaderNamesTheMasterClientOrTheProject)
{
    const struct {
        const char *name;
        // In the "parent first" row the parent wins over the subproject, and the project's client
        // over the one passed in: kExSecret is given, yet "Müller & Söhne" comes out. A client key
        // that is no GUID gives three empty texts, not an error.
        QString client, project, parent, range;
        const char16_t *clientName, *projectName, *file;
    } cases[] = {
        {"client", kExClient, QString(), QString(), QString(), u"Müller & Söhne", u"", u"Müller & Söhne"},
        {"project", QString(), kExSub, QString(), QStringLiteral("Juni 2026"), u"Müller & Söhne", u"Wartung",
         u"Müller & Söhne_Wartung_Juni 2026"},
        {"parent first", kExSecret, kExSub, kExMain, QString(), u"Müller & Söhne", u"Rahmenvertrag",
         u"Müller & Söhne_Rahmenvertrag"},
        {"no GUID", QStringLiteral("x' or '1'='1"), QString(), QString(), QString(), u"", u"", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLInvoicePrintHeader h = KLInvoicePrintHeaderOf(c.client, c.project, c.parent, c.range);
        EXPECT_EQ(h.client, QString::fromUtf16(c.clientName));
        EXPECT_EQ(h.project, QString::fromUtf16(c.projectName));
        // With client, project and range all present the name is "Müller & Söhne_Wartung_Juni
        // 2026"; with the client alone it has no underscore.
        EXPECT_EQ(h.fileName, QString::fromUtf16(c.file));
    }
}

} // namespace
} // namespace kl::test
