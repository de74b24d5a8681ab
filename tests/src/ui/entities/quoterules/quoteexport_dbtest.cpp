// The export of the quote list on every server: CSV, XML and Excel (read
// back with openpyxl) hold every listed quote once, one without a project
// with empty project columns, none of a client whose security level the user
// may not see; "Bundesland" (CONTACTSTATE) is the contact's state and the
// quote's state has its own column (QUOTESTATE); the list's own statement with any search text exports as
// it reads; an empty list is told and writes no file.

#include "quoteexport.h"

#include "dbexec.h"
#include "kl_exportoptions.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "quotelistquery.h"
#include "sysconfiguration.h"

#include "../../trees/export/exporttestkit.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The number is padded with zeros to twelve decimal digits, so exKey(12) ends in 000000000012. The
// fixed rows below take 1 to 7 and the quotes in build() take 10 to 12; a new row needs a number
// outside both, or its key collides with an existing one.
QString exKey(int n) { return QStringLiteral("{93B20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

const QString kExUser = exKey(1);
const QString kExClient = exKey(2);
const QString kExSecret = exKey(3);       // security level 4
const QString kExContact = exKey(4);
const QString kExSecretContact = exKey(5);
const QString kExMain = exKey(6);
const QString kExSub = exKey(7);

// A-1 (accepted) on subproject "Wartung" of "Rahmenvertrag", A-2 (in
// processing) without a project, both of "Müller & Söhne" (contact in
// Bayern); A-3 of "Geheim GmbH" (level 4); the user has level 2.
class QuoteExportDb : public PinnedFixtureDbTest {
protected:
    QuoteExportDb() : PinnedFixtureDbTest(QStringLiteral("QuoteExportDb"), localAt(2026, 6, 10, 12, 0)) {}

    // Each insert is chained with "ok &&", so the first one that fails keeps the later ones from
    // running and its false result reaches the caller. The order matters to a reader too: clients
    // come before contacts and projects, and those before the quotes that refer to them.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // The security level 2 stored here is the same as the one passed to signInAs() in SetUp();
        // change both together.
        bool ok = KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                                   "loginmode, accessmode, securitylevel) values (?, 'ANNA', 'Anna', "
                                                   "'Arndt', 1, 0, 0, 2)"),
                                    {kExUser});
        // One entry yields a client and its only contact. The contact's state is a word such as
        // "Bayern" while a quote's state is a number, so an export that mixed up the two state
        // columns would show it at once.
        const struct {
            QString client, name;
            int level;
            QString contact, person, state;
        } clients[] = {
            {kExClient, QStringLiteral("Müller & Söhne"), 0, kExContact, QStringLiteral("Albers"), QStringLiteral("Bayern")},
            {kExSecret, QStringLiteral("Geheim GmbH"), 4, kExSecretContact, QStringLiteral("Verborgen"),
             QStringLiteral("Hessen")}};
        for (const auto &c : clients)
            ok = ok
                 && KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid, "
                                                     "securitylevel) values (?, ?, 1, ?)"),
                                      {c.client, c.name, c.level})
                 && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, city, state) "
                                                     "values (?, ?, ?, 'Augsburg', ?)"),
                                      {c.contact, c.client, c.person, c.state});
        // The main project names itself as its parent and the subproject names the main one. For
        // A-1, on kExSub, the main project's name is therefore found one step up, as
        // "Rahmenvertrag".
        const struct {
            QString project, parent, name, number;
        } projects[] = {{kExMain, kExMain, QStringLiteral("Rahmenvertrag"), QStringLiteral("P-1")},
                        {kExSub, kExMain, QStringLiteral("Wartung"), QStringLiteral("P-1.1")}};
        for (const auto &p : projects)
            ok = ok && KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, "
                                                        "client_nr, projectname, projectnumber) values (?, ?, ?, ?, ?)"),
                                         {p.project, p.parent, kExClient, p.name, p.number});
        // A-2 and A-3 carry a typed null variant as project, so project_nr is null rather than an
        // empty string. The states 1, 4 and 0 differ, which lets a test tell from the state column
        // which quote it is reading.
        const struct {
            int n;
            QString number, client, contact;
            QVariant project;
            int state;
        } quotes[] = {{10, QStringLiteral("A-1"), kExClient, kExContact, kExSub, 1},
                      {11, QStringLiteral("A-2"), kExClient, kExContact, QVariant(QMetaType(QMetaType::QString)), 4},
                      {12, QStringLiteral("A-3"), kExSecret, kExSecretContact, QVariant(QMetaType(QMetaType::QString)),
                       0}};
        // Name, date, amounts and currency are the same for the three quotes, so a check that is
        // to tell them apart has to use the number, client, project or state.
        for (const auto &q : quotes)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, "
                                          "project_nr, quotedate, state, total, vat, currency_lcid, istemplate) values "
                                          "(?, ?, 'Wartung Juni', ?, ?, ?, ?, ?, 100, 19, 1031, 0)"),
                           {exKey(q.n), q.number, q.client, q.contact, q.project, localAt(2026, 6, 1), q.state});
        return ok;
    }

    // The base class comes first because it may skip the test or fail fatally. In both cases
    // nothing after it runs, since there may be no database to sign in to.
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kExUser, 2);
        // A grant sets the whole list of rights and does not add to the last one: the test of the
        // empty list later grants View alone and expects the export to refuse. Name every right a
        // test needs in its own call.
        KLGrantRightsForTest({quotetreerights::View, quotetreerights::Export, quotetreerights::PricesVisible});
        ASSERT_TRUE(dir.isValid());
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // Set before each test, because the search test switches the module off for one of its
        // cases and the configuration object outlives the fixture.
        sys->ModuleActiveClients = true;
    }

    // A list statement over every live quote (A-3 included: the export still keeps it back).
    static QString listSql(const QString &condition = QStringLiteral("1 = 1"))
    {
        // The condition is pasted in as SQL text, so a value belongs in the bound parameters
        // behind a placeholder, as in "q.quotenumber = :p_nr". The default "1 = 1" only keeps the
        // "and" before it valid.
        return QStringLiteral("select q.quote_nr, q.quotenumber from quotes q where q.storniert is null and ") +
               condition + QStringLiteral(" order by q.quotenumber");
    }

    // Returns the path that the export reports, or an empty string when it reports failure, so
    // callers test isEmpty() before they read. Use the returned path and not the requested name:
    // the workbook is asked for as "Angebote", without an extension.
    QString exportList(TKLExportmode mode, const QString &name, const QString &condition = QStringLiteral("1 = 1"),
                       const TKLBoundValues &params = {})
    {
        // The target is given twice, here and in the options that the opener fills. Both must name
        // the same file in the temporary directory, or the checks for leftover files would look in
        // the wrong place.
        notifier->fileNames = {dir.filePath(name)};
        QString fileName;
        const auto opener = [this, name](TKLExportOptions &options) {
            options.exportpath = dir.path() + u'/';
            options.exportfilename = name;
            return true;
        };
        if (!KLQuoteExportToFile(nullptr, mode, listSql(condition), params, fileName,
                                 QStringLiteral("{93B20000-0000-4000-8000-0000000000FF}"), opener))
            return QString();
        return fileName;
    }

    // GoogleTest builds a new fixture object for each test, so each starts with an empty directory
    // of its own, which is deleted together with the object.
    QTemporaryDir dir;
};

// The same list goes through the three formats in turn. Its statement selects A-3 as well, so that
// quote can be absent from a file only because the export itself compares the client's level 4
// with the user's level 2.
TEST_F(QuoteExportDb, EveryFileHoldsTheQuoteWithoutAProjectTheContactsStateAndNoHiddenClient)
{
    const QString csvFile = exportList(exCSV, QStringLiteral("angebote.csv"));
    ASSERT_FALSE(csvFile.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString csv = QString::fromUtf8(fileBytes(csvFile));
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Three lines are the header, A-1 and A-2. Empty parts are skipped when splitting, so a line
    // break at the end of the file does not count as a fourth line.
    ASSERT_EQ(lines.size(), 3) << csv.toStdString();
    // A plain split at the comma is enough only while no fixture value holds a comma or a line
    // break; such a value would shift the columns behind it.
    const QStringList header = lines[0].split(u',');
    // Names are compared without regard to case because database servers differ in the case they
    // report for column names.
    for (const char *column : {"CLIENTNAME", "MAINPROJECTNAME", "PROJECTNAME", "QUOTENUMBER", "QUOTESTATE", "CONTACTSTATE",
                               "TOTAL", "DISCOUNTPERCENTAGE"})
        EXPECT_TRUE(header.contains(QString::fromLatin1(column), Qt::CaseInsensitive)) << column << lines[0].toStdString();
    const auto field = [&](int line, const char *column) {
        const int at = int(header.indexOf(QRegularExpression(QString::fromLatin1(column),
                                                             QRegularExpression::CaseInsensitiveOption)));
        return at < 0 ? QStringLiteral("<no column>") : lines[line].split(u',').value(at).remove(u'"');
    };
    EXPECT_EQ(field(1, "^QUOTENUMBER$"), u"A-1");
    EXPECT_EQ(field(1, "^MAINPROJECTNAME$"), u"Rahmenvertrag");
    EXPECT_EQ(field(1, "^CONTACTSTATE$"), u"Bayern");
    EXPECT_EQ(field(1, "^QUOTESTATE$"), u"1");
    EXPECT_EQ(field(2, "^QUOTENUMBER$"), u"A-2");
    EXPECT_EQ(field(2, "^PROJECTNAME$"), QString());
    EXPECT_EQ(field(2, "^QUOTESTATE$"), u"4");
    // These two look through the whole text and not one column, so the hidden quote's number or
    // client would be found wherever it leaked into a row.
    EXPECT_FALSE(csv.contains(QStringLiteral("A-3")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Geheim")));

    const QString xmlFile = exportList(exXML, QStringLiteral("angebote.xml"));
    ASSERT_FALSE(xmlFile.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString xml = QString::fromUtf8(fileBytes(xmlFile));
    // The closing bracket is left out on purpose of the match, so attributes may follow the
    // element's name.
    EXPECT_TRUE(xml.contains(QStringLiteral("<quotes"))) << xml.left(300).toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<records>")), 2) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("A-2")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CONTACTSTATE>Bayern</CONTACTSTATE>"), Qt::CaseInsensitive))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("A-3")));

    const QString book = exportList(exExcel, QStringLiteral("Angebote"));
    ASSERT_FALSE(book.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QJsonObject sheet = readXlsx(book);
    const int columns = sheet.value(QStringLiteral("max_column")).toInt();
    ASSERT_GT(columns, 0);
    // Maps each caption in row 1 to its column letters, so the checks below do not depend on the
    // column order. If a caption occurred twice, the later column would replace the earlier one.
    QHash<QString, QString> byCaption;
    for (int c = 0; c < columns; ++c) {
        // Turns a column index into letters: 0 is A, 25 is Z, 26 gives 26 / 26 - 1 = 0 and 26 % 26
        // = 0, so AA, and 52 gives BA. Two letters suffice up to index 701, which is ZZ.
        const QString letter = c < 26 ? QString(QChar(u'A' + c))
                                      : QString(QChar(u'A' + c / 26 - 1)) + QChar(u'A' + c % 26);
        byCaption.insert(cell(sheet, (letter + u'1').toLatin1().constData()).value(QStringLiteral("value")).toString(),
                         letter);
    }
    // Stops the test when a caption is missing, because at() would otherwise build a cell name
    // without letters, such as "2", and compare something meaningless.
    for (const char *caption : {"Kunde", "Angeb.Nr.", "Hauptprojekt", "Projekt", "Bundesland", "Betrag (netto)"})
        ASSERT_TRUE(byCaption.contains(QString::fromUtf8(caption))) << caption;
    // Goes through a variant so that numbers and texts both arrive as strings, and an empty cell
    // as an empty string. Row 1 holds the captions, so the first quote is in row 2.
    const auto at = [&](const char *caption, int row) {
        return cell(sheet, (byCaption.value(QString::fromUtf8(caption)) + QString::number(row)).toLatin1().constData())
            .value(QStringLiteral("value"))
            .toVariant()
            .toString();
    };
    EXPECT_EQ(at("Angeb.Nr.", 2), u"A-1");
    EXPECT_EQ(at("Hauptprojekt", 2), u"Rahmenvertrag");
    EXPECT_EQ(at("Projekt", 2), u"Wartung");
    EXPECT_EQ(at("Bundesland", 2), u"Bayern");
    EXPECT_EQ(at("Angeb.Nr.", 3), u"A-2");
    EXPECT_EQ(at("Projekt", 3), QString());
    EXPECT_EQ(at("Kunde", 3), u"Müller & Söhne");
    EXPECT_EQ(at("Angeb.Nr.", 4), QString());   // the footer row, no third quote
}

// Here the statement and its bound values come from KLBuildQuotesSQL, as built from a filter and
// the current session, and go to the export unchanged. The rights are those of SetUp() plus
// VisibleAll.
TEST_F(QuoteExportDb, TheListsOwnStatementIsExportedAsItReadsItWhateverTheSearch)
{
    KLGrantRightsForTest({quotetreerights::View, quotetreerights::Export, quotetreerights::PricesVisible,
                          quotetreerights::VisibleAll});
    // The expected numbers also decide the outcome: an empty list means that the export must
    // return false and write nothing. Only the third case sets clientsModule; the others keep its
    // default of true.
    const struct {
        const char *name;
        QString search;
        QStringList numbers;
        bool clientsModule = true;
    } cases[] = {
        {"all", QString(), {QStringLiteral("A-1"), QStringLiteral("A-2")}},
        {"a number", QStringLiteral("A-2"), {QStringLiteral("A-2")}},
        // without the clients module the file has no client columns
        {"a number without the clients module", QStringLiteral("A-2"), {QStringLiteral("A-2")}, false},
        {"quotes, wildcards and braces", QStringLiteral("'%_{x}\\"), {}},
        {"ten thousand characters", QString(10'000, u'A'), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede both the building of the statement and the export, so that the two work
        // under the same setting.
        KLSysConfiguration()->ModuleActiveClients = c.clientsModule;
        TKLQuotesFilter filter;
        filter.FilterText = c.search;
        const TKLQuotesStatement st = KLBuildQuotesSQL(filter, KLCurrentQuotesSession());
        // Cleared for each case, since the check for exactly one message would otherwise count
        // those of earlier cases.
        notifier->messages.clear();
        notifier->fileNames = {dir.filePath(QStringLiteral("liste.csv"))};
        QString fileName;
        // No opener is passed, unlike in exportList(), so the notifier's file name set above is
        // the only place where this call's target is named.
        const bool written = KLQuoteExportToFile(nullptr, exCSV, st.sql, st.params, fileName, QString(), {});
        ASSERT_EQ(written, !c.numbers.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        if (!written) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, u"Es wurden keine Angebote gefunden.");
            continue;
        }
        const QString csv = QString::fromUtf8(fileBytes(fileName));
        const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.numbers.size() + 1) << csv.toStdString();
        EXPECT_EQ(lines[0].split(u',').contains(QStringLiteral("CLIENTNAME"), Qt::CaseInsensitive), c.clientsModule)
            << lines[0].toStdString();
        for (int i = 0; i < c.numbers.size(); ++i)
            EXPECT_TRUE(lines[i + 1].contains(u'"' + c.numbers[i] + u'"')) << lines[i + 1].toStdString();
        // The cases share one file name, so a leftover file could be mistaken for the result of
        // the next case.
        QFile::remove(fileName);
    }
}

TEST_F(QuoteExportDb, AnEmptyListIsToldAndWritesNoFile)
{
    for (const TKLExportmode mode : {exCSV, exXML, exExcel}) {
        SCOPED_TRACE(int(mode));
        notifier->messages.clear();
        // The value contains a quote mark and an "or". Bound, it is compared as plain text and
        // equals no quote number, so the list is empty. Pasted into the statement it would read
        // '1'='1', match every quote and produce a file.
        EXPECT_TRUE(exportList(mode, QStringLiteral("leer"), QStringLiteral("q.quotenumber = :p_nr"),
                               {{QStringLiteral("p_nr"), QStringLiteral("A-9' or '1'='1")}})
                        .isEmpty());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, u"Es wurden keine Angebote gefunden.");
        EXPECT_EQ(notifier->messages[0].caption, u"Angebotsexport");
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    // without the export right nothing is read or written
    KLGrantRightsForTest({quotetreerights::View});
    notifier->messages.clear();
    // The condition is left at its default, so the list itself has rows and the empty result comes
    // from the missing right. Unlike an empty list, this refusal gives no message.
    EXPECT_TRUE(exportList(exCSV, QStringLiteral("ohne.csv")).isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // without prices no amounts
    KLGrantRightsForTest({quotetreerights::View, quotetreerights::Export});
    const QString csvFile = exportList(exCSV, QStringLiteral("ohnepreise.csv"));
    ASSERT_FALSE(csvFile.isEmpty());
    const QStringList header = QString::fromUtf8(fileBytes(csvFile)).section(QStringLiteral("\r\n"), 0, 0).split(u',');
    EXPECT_FALSE(header.contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive));
    EXPECT_FALSE(header.contains(QStringLiteral("VAT"), Qt::CaseInsensitive));
    // Guards the two checks above: on a header that was empty or split wrongly they would pass
    // without having tested anything.
    EXPECT_TRUE(header.contains(QStringLiteral("QUOTENUMBER"), Qt::CaseInsensitive));
}

} // namespace
} // namespace kl::test
