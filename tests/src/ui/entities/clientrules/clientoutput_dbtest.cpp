// The output of the client list on every server: the export of the listed
// clients with their contacts as CSV (no key columns), XML and Excel (read
// back with openpyxl, CLIENT_NR included), the e-mail distribution list of
// the ticked clients and the map lines, whose addresses stay inside their
// script strings; each refuses without its right.

#include "clientoutput.h"

#include "clientoutput_testdb.h"
#include "kl_exportoptions.h"
#include "../../trees/export/exporttestkit.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Checks what the client list gives out: exports to files, the e-mail distribution text and the
// map script lines. exportList() runs an export with the prepared options of a test and returns
// the file written, which the tests then read back. The parameter maxid limits the list statement
// to clients up to that number, so a test chooses its clients by it. Each test works in a
// temporary folder of its own, and rights are changed by signing in again.
class ClientOutputDb : public ClientOutputDbTest {
protected:
    void SetUp() override
    {
        ClientOutputDbTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base method, so it has to be
        // checked here; otherwise the set-up would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
    }

    // The export of the list statement (clients up to the number) into the
    // folder; the file's name, empty when nothing was written.
    QString exportList(TKLExportmode mode, int maxId, const QString &name, bool keys = false)
    {
        // The notifier supplies the file name in case the export asks for one.
        notifier->fileNames = {dir.filePath(name)};
        QString fileName;
        // Takes the place of the options dialog: it fills in folder and name and returns true, as
        // if the user had confirmed.
        const auto opener = [this, name](TKLExportOptions &options) {
            options.exportpath = dir.path() + u'/';
            options.exportfilename = name;
            return true;
        };
        // fileName is filled by the export. The tests use this name and not the one they asked
        // for, since the Excel cases pass a name without an extension.
        if (!KLClientExportToFile(nullptr, mode, listStatement(), {{QStringLiteral("maxid"), maxId}}, fileName, keys,
                                  QStringLiteral("{86C40000-0000-4000-8000-000000000001}"), opener))
            return QString();
        return fileName;
    }

    QTemporaryDir dir;
};

TEST_F(ClientOutputDb, TheCsvHoldsEveryListedClientOncePerLiveContactAndNoKeyColumns)
{
    const QString file = exportList(exCSV, 6, QStringLiteral("kunden.csv"));
    ASSERT_FALSE(file.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString csv = QString::fromUtf8(fileBytes(file));
    // The empty part after the last CR LF is dropped. The expected 6 lines are the header, two
    // rows for Alpha and one each for Beta, Gamma and Epsilon.
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Alpha with two contacts, Beta, Gamma, Epsilon without any contact;
    // Delta's only contact is deleted, Zeta is deleted itself
    ASSERT_EQ(lines.size(), 6) << csv.toStdString();
    const QStringList header = lines[0].split(u';');
    EXPECT_TRUE(header.contains(QStringLiteral("CLIENTNAME"), Qt::CaseInsensitive)) << lines[0].toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("EMAIL1"), Qt::CaseInsensitive)) << lines[0].toStdString();
    for (const QString &column : header)
        EXPECT_FALSE(column.endsWith(QStringLiteral("_NR"), Qt::CaseInsensitive)) << column.toStdString();
    // The quotes are part of the search, so a whole field has to match and not just a piece of a
    // longer text.
    EXPECT_EQ(csv.count(QStringLiteral("\"Alpha\"")), 2);
    EXPECT_EQ(csv.count(QStringLiteral("\"Epsilon\"")), 1);
    EXPECT_EQ(csv.count(QStringLiteral("\"Beta\"")), 1);
    EXPECT_FALSE(csv.contains(QStringLiteral("Delta")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Zeta")));
    // The header check would miss a key written under another column name; this one searches the
    // whole file for the value.
    EXPECT_FALSE(csv.contains(kCoAlpha, Qt::CaseInsensitive));

    // with the keys asked for, they are there
    const QString withKeys = exportList(exCSV, 6, QStringLiteral("schluessel.csv"), true);
    ASSERT_FALSE(withKeys.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(fileBytes(withKeys)).contains(kCoAlpha, Qt::CaseInsensitive));
}

TEST_F(ClientOutputDb, EveryExportedFileIsReadableByItsOwnerOnly)
{
    struct Case {
        TKLExportmode mode;
        const char *name;
    };
    for (const Case &c : {Case{exCSV, "privat.csv"}, Case{exXML, "privat.xml"}, Case{exExcel, "privat"}}) {
        SCOPED_TRACE(c.name);
        const QString file = exportList(c.mode, 6, QString::fromLatin1(c.name));
        ASSERT_FALSE(file.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        // Qt reports the rights of the owner and of the current user as separate flags, and both
        // may be set here. Once reading and writing for these two are masked out, nothing may
        // remain: no rights for group or others, and no execute flag.
        EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                  QFile::Permissions()) << Qt::hex << int(QFile::permissions(file));
    }
}

TEST_F(ClientOutputDb, TheExportHoldsOnlyTheClientsTheListRead)
{
    // the list reads Alpha and Beta only
    const QString file = exportList(exCSV, 2, QStringLiteral("zwei.csv"));
    ASSERT_FALSE(file.isEmpty());
    const QString csv = QString::fromUtf8(fileBytes(file));
    // The header, two rows for Alpha and one for Beta make 4.
    EXPECT_EQ(csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 4) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("Gamma")));

    const QString xmlFile = exportList(exXML, 2, QStringLiteral("zwei.xml"));
    ASSERT_FALSE(xmlFile.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString xml = QString::fromUtf8(fileBytes(xmlFile));
    // The tag is searched without its closing bracket, so attributes may follow the name.
    EXPECT_TRUE(xml.contains(QStringLiteral("<clients"))) << xml.left(300).toStdString();
    // one record per contact of Alpha and one for Beta
    EXPECT_EQ(xml.count(QStringLiteral("<records>")), 3) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("Albers")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Brandt")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Gamma")));
}

TEST_F(ClientOutputDb, TheExcelWorkbookHasTheCaptionsAndTheClientKey)
{
    const QString file = exportList(exExcel, 6, QStringLiteral("Kunden"));
    ASSERT_FALSE(file.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QJsonObject book = readXlsx(file);
    const int columns = book.value(QStringLiteral("max_column")).toInt();
    ASSERT_GT(columns, 0);
    // the header, five rows and the (empty) footer row
    EXPECT_EQ(book.value(QStringLiteral("max_row")).toInt(), 7);
    // the header row by caption → column letters
    QHash<QString, QString> byCaption;
    for (int c = 0; c < columns; ++c) {
        // Column letters from an index that starts at 0: 25 gives Z, 26 gives AA and 27 gives AB.
        // Two letters are enough up to index 701, which is ZZ.
        const QString letter = c < 26 ? QString(QChar(u'A' + c))
                                      : QString(QChar(u'A' + c / 26 - 1)) + QChar(u'A' + c % 26);
        byCaption.insert(cell(book, (letter + u'1').toLatin1().constData()).value(QStringLiteral("value")).toString(),
                         letter);
    }
    for (const char *caption : {"Kunde", "Kundennummer", "Nachname", "E-Mail 1", "Telefon 2", "Weihnachtsgeschenk",
                                "client_nr"})
        EXPECT_TRUE(byCaption.contains(QString::fromUtf8(caption)))
            << caption << " among " << QStringList(byCaption.keys()).join(u'|').toStdString();
    // the user-defined columns are not shown
    EXPECT_FALSE(byCaption.contains(QStringLiteral("Benutzerdefiniert1")));
    QStringList keys;
    QStringList names;
    // Row 1 is the header and row 7 the footer, so the five data rows are 2 to 6. Looking up the
    // letter by caption keeps the test independent of the column order.
    for (int row = 2; row <= 6; ++row) {
        keys << cell(book, (byCaption.value(QStringLiteral("client_nr")) + QString::number(row)).toLatin1().constData())
                    .value(QStringLiteral("value"))
                    .toString()
                    .toUpper();
        names << cell(book, (byCaption.value(QStringLiteral("Kunde")) + QString::number(row)).toLatin1().constData())
                     .value(QStringLiteral("value"))
                     .toString();
    }
    // The rows are sorted by client name, so Epsilon comes before Gamma although its number is
    // higher. Index 3 of the keys below is therefore Epsilon.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                  QStringLiteral("Epsilon"), QStringLiteral("Gamma")}));
    EXPECT_EQ(keys.value(0), kCoAlpha.toUpper());
    EXPECT_EQ(keys.value(3), kCoEpsilon.toUpper());
}

TEST_F(ClientOutputDb, AnExportWithoutStatementRowsOrRightWritesNothing)
{
    struct Case {
        const char *what;
        QString sql;
        int maxId;
        QStringList rights;
    };
    // Takes the first four rights of the list, which leaves out the export right. This depends on
    // the order in kCoAllRights: a right inserted before it would change what this case tests.
    const QStringList withoutExport = kCoAllRights.mid(0, 4);
    const Case cases[] = {
        {"no statement", QString(), 6, kCoAllRights},
        {"a statement without rows", listStatement(), 0, kCoAllRights},
        {"without Daten exportieren", listStatement(), 6, withoutExport},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        signInWith(kCoAnna, c.rights);
        for (const TKLExportmode mode : {exCSV, exXML, exExcel, exClipboard}) {
            notifier->fileNames = {dir.filePath(QStringLiteral("nichts"))};
            QString fileName;
            // The options callback agrees every time, so a false result comes from the statement,
            // the rows or the right, and not from a cancelled dialog.
            EXPECT_FALSE(KLClientExportToFile(nullptr, mode, c.sql, {{QStringLiteral("maxid"), c.maxId}}, fileName,
                                              false, QString(), [](TKLExportOptions &) { return true; }));
        }
        // The folder is shared by all modes and cases, so a file left behind by any of them would
        // be found here.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(ClientOutputDb, TheDistributionListHoldsTheAddressesWithAnAtSignInClientOrder)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString text;
    };
    // Gamma is ticked first, yet Alpha's address leads: the order is that of the clients and not
    // of the ticks. A key that is no GUID is left out without spoiling the valid one beside it.
    const Case cases[] = {
        {"A, B, C ticked", {kCoGamma, kCoBeta, kCoAlpha}, QStringLiteral("a@x.de , b@y.de")},
        {"only B, whose address has no at sign", {kCoBeta}, QString()},
        {"Delta, whose contact is deleted, and the deleted Zeta", {kCoDelta, kCoZeta}, QString()},
        {"a key that is no GUID beside C", {QStringLiteral("x' or 1=1 --"), kCoGamma}, QStringLiteral("b@y.de")},
        {"none", {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLClientEmailDistributionText(c.keys), c.text);
    }
    // Without rights the result is an empty text, although Alpha has an address that would
    // otherwise be listed.
    signInWith(kCoAnna, {});
    EXPECT_TRUE(KLClientEmailDistributionText({kCoAlpha}).isEmpty());
}

TEST_F(ClientOutputDb, EveryLiveContactWithAnAddressGivesOneMapLineWhoseAddressStaysInItsString)
{
    const QString text = KLClientMapMarkerText({kCoAlpha, kCoBeta, kCoGamma, kCoDelta, kCoZeta});
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The header, the empty part after it and four markers make 6: two for Alpha, one each for
    // Beta and Gamma. Delta and Zeta add none. A line break after the last marker would make a
    // seventh part.
    ASSERT_EQ(lines.size(), 6) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral(" latlngbounds = new google.maps.LatLngBounds();"));
    EXPECT_TRUE(lines[1].isEmpty());   // the header ends in CR LF, each marker begins with one
    QStringList addresses;
    for (int i = 2; i < lines.size(); ++i) {
        const QString &line = lines[i];
        ASSERT_TRUE(line.startsWith(QStringLiteral("showAddress(\""))) << line.toStdString();
        ASSERT_TRUE(line.endsWith(QStringLiteral("\",false);"))) << line.toStdString();
        // A raw "<" could begin a closing script tag, which ends the script in an HTML page even
        // inside a string, so it has to be escaped.
        EXPECT_FALSE(line.contains(u'<')) << line.toStdString();
        // These two characters are line separators, and older JavaScript engines end a string
        // literal at them.
        EXPECT_FALSE(line.contains(QChar(0x2028)) || line.contains(QChar(0x2029))) << line.toStdString();
        // The prefix showAddress(" has 13 characters and the suffix ",false); has 9. Cutting one
        // less on each side keeps both quotes, so the rest is a complete string literal.
        const QString literal = line.mid(12, line.size() - 12 - 8);
        // the literal is one JSON string: nothing of the address ends it early
        const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        // The literal was wrapped in square brackets because a JSON document in Qt needs an array
        // or object at the top. Parsing fails if a quote inside the address closes the string too
        // soon.
        ASSERT_TRUE(doc.isArray()) << literal.toStdString();
        addresses << doc.array().at(0).toString();
    }
    // Alpha's two contacts (by name), Beta's, Gamma's with its script text as it stands
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("Hauptstr. 1,10115 Berlin"), QStringLiteral("Postfach 3 10117 Berlin"),
                                      QStringLiteral("Am Ring 2"), kCoScriptAddress + QStringLiteral(",50667 Köln")}));

    // no keys, no markers; without the right only the first line
    EXPECT_EQ(KLClientMapMarkerText({}), lines[0] + QStringLiteral("\r\n"));
    // Without rights the header line stays, so the text has the same form as for an empty
    // selection.
    signInWith(kCoAnna, {});
    EXPECT_EQ(KLClientMapMarkerText({kCoAlpha}), lines[0] + QStringLiteral("\r\n"));
}

TEST_F(ClientOutputDb, WithNoClientTickedTheMapShowsTheClientsTheListRead)
{
    struct Case {
        const char *what;
        QStringList ticked;
        int maxId;
        int markers;
        QString first;
    };
    // Ticked clients take precedence over the list: Gamma gives 1 marker although the list would
    // read Alpha and Beta with 3. A selection without any valid key counts as no selection, so the
    // last case falls back to the list and shows Alpha's two contacts.
    const Case cases[] = {
        {"none ticked, the list reads Alpha and Beta", {}, 2, 3, QStringLiteral("Hauptstr. 1")},
        {"none ticked, the list reads nothing", {}, 0, 0, QString()},
        {"Gamma ticked, the list reads Alpha and Beta", {kCoGamma}, 2, 1, QStringLiteral("Weg")},
        {"only a key that is no GUID ticked", {QStringLiteral("x' or 1=1 --")}, 1, 2, QStringLiteral("Hauptstr. 1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text =
            KLClientMapMarkerTextOfList(c.ticked, listStatement(), {{QStringLiteral("maxid"), c.maxId}});
        EXPECT_EQ(text.count(QStringLiteral("showAddress(")), c.markers) << text.toStdString();
        // Part 0 is the header and part 1 is empty, so part 2 is the first marker.
        if (!c.first.isEmpty())
            EXPECT_TRUE(text.section(QStringLiteral("\r\n"), 2, 2).startsWith(QStringLiteral("showAddress(\"") + c.first))
                << text.toStdString();
    }
}

TEST_F(ClientOutputDb, ALongTickedListIsReadInBlocksAndKeepsTheClientOrder)
{
    // 1,200 keys of no client around the three with contacts, each of them
    // in another block of the read: Gamma first, Beta in the middle, Alpha last
    QStringList keys;
    // The number is padded to twelve digits, which gives each key the length of a GUID.
    for (int n = 0; n < 1200; ++n)
        keys << QStringLiteral("{86C90000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    keys.insert(0, kCoGamma);
    // Position 600 lies in the second block, 500 to 999. Alpha is appended at 1202 and falls into
    // the third, while Gamma at 0 is in the first.
    keys.insert(600, kCoBeta);
    keys.append(kCoAlpha);
    QString mail;
    // 1203 keys make blocks of 500, 500 and 203, hence three statements.
    EXPECT_EQ(statementsOf([&] { mail = KLClientEmailDistributionText(keys); }), 3);   // blocks of 500 keys
    // The blocks return Gamma, Beta and Alpha in this order. The expected text shows that sorting
    // happens across the blocks and not just within each of them.
    EXPECT_EQ(mail, QStringLiteral("a@x.de , b@y.de"));
    const QString map = KLClientMapMarkerText(keys);
    // Empty parts are skipped here, so the first marker has index 1, and the header with four
    // markers makes 5.
    const QStringList lines = map.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << map.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("showAddress(\"Hauptstr. 1"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("showAddress(\"Postfach 3"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("showAddress(\"Am Ring 2"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("showAddress(\"Weg"))) << lines[4].toStdString();
}

TEST_F(ClientOutputDb, TheExportOfALongListHoldsEveryClientItReads)
{
    QList<QVariantList> rows;
    // The client numbers run from 100 to 1599. With the limit 1099 below, the last one included is
    // "Kunde 0999", and "Kunde 1000" with number 1100 is the first one left out.
    for (int n = 0; n < 1500; ++n)
        rows.append({QStringLiteral("{86C60000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
                     QStringLiteral("Kunde %1").arg(n, 4, 10, QLatin1Char('0')), 100 + n});
    execRepeated(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                                "active) values (?, ?, ?, 1031, 0, 1)"),
                 rows);
    // the list reads Alpha to Epsilon and the first thousand of them
    const QString file = exportList(exCSV, 1099, QStringLiteral("lang.csv"));
    ASSERT_FALSE(file.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString csv = QString::fromUtf8(fileBytes(file));
    // The header, the five rows of Alpha to Epsilon and 1000 new clients. These have no contacts,
    // so each of them gives exactly one row.
    EXPECT_EQ(csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 1 + 5 + 1000);
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Kunde 0999\"")));
    EXPECT_FALSE(csv.contains(QStringLiteral("\"Kunde 1000\"")));
}

} // namespace
} // namespace kl::test
