// The client import from a text file on every server ("Alt GmbH" number 10,
// Anna signed in): the count of lines and a second run that changes instead
// of adding, the three encodings of "Müller", numbers a run hands out, the
// contact columns of a line, the categories, a line that fails whole while
// the run goes on, a line refused by the security level, and the question
// and result around the run.

#include "clientimport_dbfixture.h"

#include "clientimport.h"
#include "csvfieldrules.h"
#include "guidkeys.h"
#include "kl_registry.h"

namespace kl::test {
namespace {

// Runs the CSV client import end to end against a database. Bytes are written to a file and read
// back as lines, the lines go with a field mapping into KLImportClientsCsv, and the tests then
// check the returned counts and failures and the rows left in the tables. The mapping used for
// reading must also be used for importing, because it supplies both the separator and the
// name-line flag. Tables of cases that expect fixed client numbers call keepOnlyAlt() first, so
// numbering starts after 10 again. Tests that go through KLRunClientsCsvImport also need prepared
// answers in the notifier and a registry store in memory, since that path asks a question and
// stores the mapping.
class ClientCsvImportDbTest : public ClientImportDbTest {
protected:
    // A mapping of the fields to the columns, in the order given.
    static TKLClientImportMapping mapped(std::initializer_list<std::pair<int, int>> fields)
    {
        // Fields that are not listed keep the mapping's defaults, as do the name-line flag and the
        // separator. The tests rely on those defaults being a first line of names and a semicolon.
        TKLClientImportMapping m;
        // Columns count from 0, so {klcifCity, 1} reads the city from the second column. A field
        // listed twice would keep the later column.
        for (const auto &[field, column] : fields)
            m.column[size_t(field)] = column;
        return m;
    }
    TKLClientImportFile file(const QByteArray &bytes, const TKLClientImportMapping &m)
    {
        return KLReadClientImportFile(writeFile(QStringLiteral("kunden.csv"), bytes), m.fieldnamesIncluded,
                                      m.separator());
    }
    static QList<TKLClientCategoryItem> categories(bool messe, bool presse)
    {
        // Both categories are in the list in every case and differ in the checked flag alone. An
        // unticked one is therefore offered to the import too, and a test can prove that it leaves
        // no row.
        return {{kCiMesse, QStringLiteral("Messe"), messe}, {kCiPresse, QStringLiteral("Presse"), presse}};
    }
};

TEST_F(ClientCsvImportDbTest, TwoDataLinesAreAddedOnceAndChangedOnTheSecondRun)
{
    // Neither a client number nor a reference is mapped, so the second run has just the name to
    // find its clients by.
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}, {klcifCity, 1}});
    // The blank line between the two clients is deliberate: it is neither counted nor imported. Of
    // the four lines with text, pieces and all, the name line falls away as well, which leaves 2.
    const TKLClientImportFile f = file("Name;Ort\r\nNord AG;Kiel\r\n\r\nSüd AG;München\r\n", m);
    ASSERT_TRUE(f.read);
    EXPECT_EQ(f.columns, (QStringList{QStringLiteral("Name"), QStringLiteral("Ort")}));
    EXPECT_EQ(CountImportLines(f, m), 2);
    EXPECT_EQ(KLClientImportCountText(f, m), u"Datensätze: 2");

    const TKLClientImportResult first = KLImportClientsCsv(f, m, categories(true, false));
    // Message texts break their lines with a single CR, not with CR LF as in the file.
    EXPECT_EQ(KLClientImportResultText(first), u"Die Datensätze wurden importiert.\r\rNeu: 2\rGeändert: 0");
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG, 12 Süd AG");
    // The same file object is imported again, so a difference between the two results comes from
    // the database alone.
    const TKLClientImportResult second = KLImportClientsCsv(f, m, categories(true, false));
    EXPECT_EQ(KLClientImportResultText(second), u"Die Datensätze wurden importiert.\r\rNeu: 0\rGeändert: 2");
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG, 12 Süd AG");
    // The contact of the first run is cancelled, the second run's is live.
    EXPECT_EQ(row(QStringLiteral("select count(*), min(city) from contacts c, clients k where c.client_nr = "
                                 "k.client_nr and k.clientname = 'Nord AG' and c.storniert is null")),
              u"1|Kiel");
    // The second run does not delete the contacts it replaces but sets storniert on them. Two
    // clients with one replaced contact each make 2.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from contacts where storniert is not null and imported = 1")), 2);
    // Both clients carry "Messe" only.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientclientcategory where storniert is null and "
                                     "clientcategory_nr = :c"),
                      {{QStringLiteral("c"), kCiMesse}}),
              2);
    // This count has no storniert condition, unlike the one before it, so a category row that was
    // written and then cancelled would show up as well.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientclientcategory where clientcategory_nr = :c"),
                      {{QStringLiteral("c"), kCiPresse}}),
              0);
}

TEST_F(ClientCsvImportDbTest, ASecondRunMatchesByReferenceNumberOrName)
{
    // The client list of a case is the state after both runs. Where no name is mapped, the client
    // is named after its number: the line "K-1;Kiel" gets the running number 11 and becomes "Kunde
    // #11".
    const struct {
        const char *name;
        int field;        // the field mapped to the first column; the second is "Ort"
        // In the case with blanks, "Nord AG  " is stored as "Nord AG". The second run must compare
        // the trimmed text too, or it would add the client again.
        QByteArray text;
        QString clients;
    } cases[] = {
        {"Referenznummer", klcifReference, "Ref;Ort\r\nK-1;Kiel\r\nk-2;Bonn\r\n", QStringLiteral("10 Alt GmbH, 11 Kunde #11, 12 Kunde #12")},
        {"Kundennummer", klcifClientId, "Nr;Ort\r\n40;Kiel\r\n41;Bonn\r\n", QStringLiteral("10 Alt GmbH, 40 Kunde #40, 41 Kunde #41")},
        {"Kundenname with blanks", klcifClientName, "Name;Ort\r\nNord AG  ;Kiel\r\n\"Süd; AG\";Bonn\r\n",
         QStringLiteral("10 Alt GmbH, 11 Nord AG, 12 Süd; AG")},
    };
    for (const auto &c : cases) {
        // Without this reset the clients of the previous case would remain, and the running number
        // would no longer start at 11.
        keepOnlyAlt();
        const TKLClientImportMapping m = mapped({{c.field, 0}, {klcifCity, 1}});
        const TKLClientImportFile f = file(c.text, m);
        EXPECT_EQ(KLImportClientsCsv(f, m, {}).added, 2) << c.name;
        const TKLClientImportResult second = KLImportClientsCsv(f, m, {});
        EXPECT_EQ(second.added, 0) << c.name;
        EXPECT_EQ(second.changed, 2) << c.name;
        // The counts alone would not show a duplicate or a wrong number; the list proves that each
        // client exists once and kept the number from the first run.
        EXPECT_EQ(clientList(), c.clients) << c.name;
    }
}

TEST_F(ClientCsvImportDbTest, MuellerSurvivesEachEncoding)
{
    const QByteArray utf8 = QStringLiteral("Name\r\nMüller\r\n").toUtf8();
    // The Windows-1252 case holds the single byte FC for "ü", which is not valid UTF-8 before an
    // "l", so the bytes themselves reveal the encoding. The escape \xfc ends at that "l" because
    // it is no hex digit; a letter from a to f there would be read as part of the escape.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + utf8},
                 {"UTF-8 without BOM", utf8},
                 {"Windows-1252", QByteArray("Name\r\nM\xfcller\r\n")}};
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}});
    for (const auto &c : cases) {
        keepOnlyAlt();
        const TKLClientImportResult r = KLImportClientsCsv(file(c.bytes, m), m, {});
        EXPECT_EQ(r.added, 1) << c.name;
        // The comparison with a UTF-16 literal fails if a wrong decoding turns "ü" into two
        // characters or a replacement character.
        EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Müller") << c.name;
    }
}

TEST_F(ClientCsvImportDbTest, ALineWithoutNumberNeverTakesANumberThisRunHandedOut)
{
    // The running number starts one above the highest existing number and moves on with every data
    // line, whether the line uses it or not. In the first case line one uses up 11 although it
    // brings its own 12; line two would get 12, finds it taken by Alpha and receives 13. In the
    // third case the line for client 10 uses up 11, so Zeta gets 12.
    const struct {
        const char *name;
        QByteArray text;
        QString clients;
    } cases[] = {
        {"a given number, then none", "Nr;Name\r\n12;Alpha\r\n;Beta\r\n", QStringLiteral("10 Alt GmbH, 12 Alpha, 13 Beta")},
        {"the running number taken by a given one", "Nr;Name\r\n;Gamma\r\n12;Delta\r\n;Epsilon\r\n",
         QStringLiteral("10 Alt GmbH, 11 Gamma, 12 Delta, 13 Epsilon")},
        {"an existing number matches", "Nr;Name\r\n10;Alt Neu\r\n;Zeta\r\n", QStringLiteral("10 Alt Neu, 12 Zeta")},
        {"neither number nor name", "Nr;Name\r\n;\r\n", QStringLiteral("10 Alt GmbH, 11 Kunde #11")},
    };
    for (const auto &c : cases) {
        keepOnlyAlt();
        TKLClientImportMapping m = mapped({{klcifClientId, 0}, {klcifClientName, 1}});
        const TKLClientImportResult r = KLImportClientsCsv(file(c.text, m), m, {});
        // The line ";" has two empty fields but is not blank. It must therefore be imported under
        // a made-up name, neither skipped nor reported as a failure.
        EXPECT_TRUE(r.failures.isEmpty()) << c.name;
        EXPECT_EQ(clientList(), c.clients) << c.name;
    }
}

TEST_F(ClientCsvImportDbTest, TheContactColumnsOfALine)
{
    // klcifUser1 + 5 stands for the sixth user field and relies on the user fields following each
    // other without a gap. The queries below read it back as userdefined6.
    const TKLClientImportMapping m =
        mapped({{klcifClientName, 0}, {klcifSalutation, 1}, {klcifTitle, 2}, {klcifLastname, 3}, {klcifComment, 4},
                {klcifUser1 + 5, 5}, {klcifBirthday, 6}});
    // The salutation is recognised whatever its case: "FIRMA" gives 1, "Herrn" 2, "frau" 3, and a
    // text that is none of them, such as "Dr.", gives 0. A missing last name is replaced by the
    // client name. The text "kein Datum" leaves the birthday null without failing the line, and a
    // salutation alone creates no contact.
    const struct {
        const char *name;
        QByteArray line;
        QString contact;   // name|salutation|title|userdefined6|birthday date
        // The comment belongs to the client and not to the contact, so it is kept even if no
        // contact is created. A backslash followed by n in the file is stored as a CR LF.
        QString info;
    } cases[] = {
        {"Herrn", "Eins GmbH;Herrn;dr.;Meier;;;17.05.1980", QStringLiteral("Meier|2|DR.|<null>|1980-05-17"),
         QStringLiteral("<null>")},
        {"frau in lower case", "Zwei GmbH;frau;;Schulz;a\\nb;;", QStringLiteral("Schulz|3|<null>|<null>|<null>"),
         QStringLiteral("a\r\nb")},
        {"Firma, the client name as contact", "\"Drei; GmbH\";FIRMA;;;Notiz;;",
         QStringLiteral("Drei; GmbH|1|<null>|<null>|<null>"), QStringLiteral("Notiz")},
        {"only a user field", "Vier GmbH;Dr.;;;;sechs;kein Datum", QStringLiteral("Vier GmbH|0|<null>|sechs|<null>"),
         QStringLiteral("<null>")},
        {"no contact data", "Fünf GmbH;Herr;;;;;", QStringLiteral("<none>"), QStringLiteral("<null>")},
    };
    for (const auto &c : cases) {
        const TKLClientImportFile f = file("A;B;C;D;E;F;G\r\n" + c.line + "\r\n", m);
        const TKLClientImportResult r = KLImportClientsCsv(f, m, {});
        // The cases run without a reset between them. Each one brings a client name of its own, so
        // every line still counts as added and the queries can pick their rows by name.
        ASSERT_EQ(r.added, 1) << c.name;
        const QString client = CsvImportCutField(f.lines.at(1), 0, u';');
        const TKLBoundValues name{{QStringLiteral("n"), client}};
        QString contact = row(QStringLiteral("select c.name, c.salutation, c.title, c.userdefined6, c.birthday from "
                                             "contacts c, clients k where c.client_nr = k.client_nr and "
                                             "k.clientname = :n"),
                              name);
        contact = contact.section(u'|', 0, 3) + u'|'
                  + (contact.section(u'|', 4) == u"<null>" || contact == u"<none>" ? contact.section(u'|', 4)
                                                                                      : contact.section(u'|', 4).left(10));
        if (c.contact == u"<none>")
            EXPECT_EQ(row(QStringLiteral("select c.name from contacts c, clients k where c.client_nr = k.client_nr "
                                         "and k.clientname = :n"),
                          name),
                      u"<none>")
                << c.name;
        else
            EXPECT_EQ(contact, c.contact) << c.name;
        EXPECT_EQ(row(QStringLiteral("select info from clients where clientname = :n"), name), c.info) << c.name;
    }
}

TEST_F(ClientCsvImportDbTest, AFailingLineIsRolledBackWholeAndTheRunGoesOn)
{
    // The second line's category key is no key: its client, written first, goes with it.
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}});
    const TKLClientImportFile f = file("Name\r\nNord AG\r\nSüd AG\r\n", m);
    // The category list applies to every data line, so one unusable key in it makes both lines
    // fail.
    QList<TKLClientCategoryItem> broken = categories(true, false);
    broken.append({QStringLiteral("kein-schluessel"), QStringLiteral("Kaputt"), true});
    const TKLClientImportResult r = KLImportClientsCsv(f, m, broken);
    // Failing lines do not count as a refused run: ran stays true, and the failures are listed one
    // by one.
    EXPECT_TRUE(r.ran);
    ASSERT_EQ(r.failures.size(), 2);
    // Line numbers count from 1 and include the name line, so the first data line is reported as
    // 2.
    EXPECT_EQ(r.failures.at(0).lineNo, 2);
    EXPECT_EQ(r.failures.at(1).lineNo, 3);
    EXPECT_EQ(clientList(), u"10 Alt GmbH");
    // "Messe" has a valid key and is ticked, yet no row of it may remain either: the rollback
    // covers the client and all of its categories.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientclientcategory")), 0);
    EXPECT_TRUE(KLClientImportResultText(r).endsWith(
        QStringLiteral("Nicht importiert: 2\rZeile 2: Die Kundenkategorien konnten nicht gespeichert werden.\r"
                       "Zeile 3: Die Kundenkategorien konnten nicht gespeichert werden.")));

    // A client above the user's security level is not changed; the next line is imported.
    exec(QStringLiteral("update clients set securitylevel = 5 where client_nr = :k"), {kCiAlt});
    // The name matches the existing client 10, so the first line is a change and is refused; "West
    // AG" is new and not affected by the level.
    const TKLClientImportFile g = file("Name\r\nAlt GmbH\r\nWest AG\r\n", m);
    const TKLClientImportResult refused = KLImportClientsCsv(g, m, {});
    ASSERT_EQ(refused.failures.size(), 1);
    EXPECT_EQ(refused.failures.at(0).lineNo, 2);
    EXPECT_EQ(refused.added, 1);
    // The running number moved on with the refused line too.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 12 West AG");
}

// Quoted fields as stored: the separators inside stay, the enclosing quotes
// go, a doubled quote is one; the columns after a quoted one keep their place.
TEST_F(ClientCsvImportDbTest, QuotedFieldsAreStoredWithTheirSeparatorsAndWithoutTheirQuotes)
{
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}, {klcifCity, 1}, {klcifPhone, 2}});
    // Single and double quotes both enclose a field, and blanks outside them are dropped. In
    // 'Bäckerei ''Zum Korn''' the doubled quotes shrink to one each, which gives Bäckerei 'Zum
    // Korn'. In the last case the leading apostrophe has no partner and is kept as text, whereas
    // an unclosed double quote fails the line. The phone numbers are stored as text, so their
    // leading zeros survive.
    const struct {
        const char *line;
        const char *stored;   // name|city|phone1 as read back
    } cases[] = {
        {"Nord AG;'Köln;Süd';0221 1", "Nord AG|Köln;Süd|0221 1"},
        {"'Bäckerei ''Zum Korn''';Bonn;0228", "Bäckerei 'Zum Korn'|Bonn|0228"},
        {"\"Müller; Söhne\";\"Kiel \"\"Hafen\"\"\";0431", "Müller; Söhne|Kiel \"Hafen\"|0431"},
        {"  'West; GmbH'  ;  Essen  ;'0201'", "West; GmbH|Essen|0201"},
        {"'s-Hertogenbosch BV;'s-Hertogenbosch;0031", "'s-Hertogenbosch BV|'s-Hertogenbosch|0031"},
    };
    for (const auto &c : cases) {
        keepOnlyAlt();
        const TKLClientImportFile f = file(QByteArray("Name;Ort;Telefon\r\n") + c.line + "\r\n", m);
        const TKLClientImportResult r = KLImportClientsCsv(f, m, {});
        EXPECT_EQ(r.added, 1) << c.line;
        EXPECT_TRUE(r.failures.isEmpty()) << c.line;
        // The new client is found as the one that is not Alt GmbH, not by its name, because the
        // stored name is part of what is being checked. This needs the reset at the start of each
        // case.
        EXPECT_EQ(row(QStringLiteral("select k.clientname, c.city, c.phone1 from contacts c, clients k where "
                                     "c.client_nr = k.client_nr and k.client_nr <> :alt and c.storniert is null"),
                      {{QStringLiteral("alt"), kCiAlt}}),
                  QString::fromUtf8(c.stored))
            << c.line;
    }
}

TEST_F(ClientCsvImportDbTest, TwoLinesOfOneClientKeepOneOrBothContacts)
{
    // The second line finds the client that the first line of the same run has just added, so both
    // cases report one added and one changed. The flag decides what happens to Meier: without it
    // his contact is cancelled, with it both contacts stay live.
    const struct {
        const char *name;
        bool keep;
        QString live;        // the client's live contacts "name city", by city
        int cancelled;
    } cases[] = {
        {"the second line replaces the first", false, QStringLiteral("Berg Bonn"), 1},
        {"several contacts allowed", true, QStringLiteral("Berg Bonn, Meier Kiel"), 0},
    };
    for (const auto &c : cases) {
        keepOnlyAlt();
        TKLClientImportMapping m = mapped({{klcifClientName, 0}, {klcifLastname, 1}, {klcifCity, 2}});
        m.keepExistingContacts = c.keep;
        const TKLClientImportFile f = file("Name;Nachname;Ort\r\nNord AG;Meier;Kiel\r\nNord AG;Berg;Bonn\r\n", m);
        const TKLClientImportResult r = KLImportClientsCsv(f, m, {});
        EXPECT_EQ(r.added, 1) << c.name;
        EXPECT_EQ(r.changed, 1) << c.name;
        const StatementLogSection section("fixture");
        QStringList live;
        // Sorting by city puts Bonn before Kiel, so Berg comes first although his line is the
        // later one. Without an order the servers could return the two rows differently.
        auto q = KLDBOpenSQLParams(QStringLiteral("select c.name, c.city from contacts c, clients k where c.client_nr = "
                                                  "k.client_nr and k.clientname = 'Nord AG' and c.storniert is null "
                                                  "order by c.city"),
                                   {}, false, main);
        for (; !q->Eof(); q->Next())
            live << q->Fields(0).AsString() + u' ' + q->Fields(1).AsString();
        EXPECT_EQ(live.join(QStringLiteral(", ")), c.live) << c.name;
        EXPECT_EQ(countOf(QStringLiteral("select count(*) from contacts c, clients k where c.client_nr = k.client_nr "
                                         "and k.clientname = 'Nord AG' and c.storniert is not null")),
                  c.cancelled)
            << c.name;
    }
}

TEST_F(ClientCsvImportDbTest, ALineThatCannotBeCutIsNamedAndNothingOfItWritten)
{
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}, {klcifCity, 1}});
    const TKLClientImportFile f = file("Name;Ort\r\nNord AG;Kiel\r\nSüd AG;\"München\r\nWest AG;Bonn\r\n", m);
    const TKLClientImportResult r = KLImportClientsCsv(f, m, {});
    EXPECT_EQ(r.added, 2);
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_EQ(r.failures.at(0).lineNo, 3);
    // The message gives the failing column, the number of columns and the raw line as it stands in
    // the file, so that the user can find it.
    EXPECT_EQ(r.failures.at(0).text, u"Fehler: Das Anführungszeichen wird nicht geschlossen.\r\rIn Spalte 2/2\r\r"
                                     u"Süd AG;\"München");
    // The running number moved past the failed line, as past any other.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG, 13 West AG");
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from contacts where city = :c"),
                      {{QStringLiteral("c"), QStringLiteral("München")}}),
              0);
}

TEST_F(ClientCsvImportDbTest, ACancelledProgressStopsWithoutASummary)
{
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}});
    const TKLClientImportFile f = file("Name\r\nNord AG\r\nSüd AG\r\nWest AG\r\n", m);
    // A confirmed run writes its mapping to the registry store; the store in memory keeps this
    // away from other tests and from real settings.
    ScopedRegistryStore registry(std::make_shared<MemoryRegistryStore>());
    notifier->answers = {mrYes};
    QStringList shown;
    // The callback is asked before a line is written. It returns true for the indexes 0 and 1 and
    // false for 2, so the third client is announced as "3/3 West AG" but not imported.
    const TKLClientImportResult r = KLRunClientsCsvImport(nullptr, f, m, {}, [&](int index, int total, const QString &name) {
        shown << QStringLiteral("%1/%2 %3").arg(index + 1).arg(total).arg(name);
        return index < 2;
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1/3 Nord AG"), QStringLiteral("2/3 Süd AG"),
                                  QStringLiteral("3/3 West AG")}));
    // A cancel does not undo the run: the lines imported before it stay.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG, 12 Süd AG");
    // The question only: no summary after a cancel.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich 3 Datensätze in die Datenbank importieren?");
}

TEST_F(ClientCsvImportDbTest, CategoriesAreAddedAndRenamed)
{
    // The blanks around the name are trimmed, and the result is the key of the new row. An empty
    // result means that nothing was inserted, as checked further down.
    const QString key = KLInsertClientCategory(QStringLiteral("  Neue Kategorie  "));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(row(QStringLiteral("select categoryname, active from clientcategory where clientcategory_nr = :k"),
                  {{QStringLiteral("k"), key}}),
              u"Neue Kategorie|1");
    // A long name is cut to 250 characters, or to the column where that is narrower.
    EXPECT_TRUE(KLRenameClientCategory(key, QString(300, u'x')));
    // The column width differs between servers, and a column that is not found gives 0. The
    // expected length is therefore the smaller of the width and 250, or 250 without a known width.
    const int width = KLImportColumnWidths(*main, QStringLiteral("clientcategory")).value(QStringLiteral("categoryname"));
    EXPECT_EQ(row(QStringLiteral("select categoryname from clientcategory where clientcategory_nr = :k"),
                  {{QStringLiteral("k"), key}}),
              QString(width > 0 ? std::min(width, 250) : 250, u'x'));
    const struct {
        const char *name;
        QString key;
        QString text;
    } refused[] = {{"an empty name", key, QStringLiteral("  ")}, {"no key", QStringLiteral("kein"), QStringLiteral("A")}};
    for (const auto &c : refused)
        EXPECT_FALSE(KLRenameClientCategory(c.key, c.text)) << c.name;
    EXPECT_TRUE(KLInsertClientCategory(QString()).isEmpty());
    // The categories a dialog lists: by name, none checked.
    QStringList names;
    // A checked category would end in a star here. The third name is still the row of x, cut to
    // eight characters, which also shows that the refused renames changed nothing.
    for (const TKLClientCategoryItem &c : KLClientCategoryItems(QString(), false))
        names << c.name.left(8) + (c.checked ? u"*" : u"");
    EXPECT_EQ(names, (QStringList{QStringLiteral("Messe"), QStringLiteral("Presse"), QStringLiteral("xxxxxxxx")}));
}

TEST_F(ClientCsvImportDbTest, TheRunAsksFirstNeedsItsRightAndShowsTheResult)
{
    const TKLClientImportMapping m = mapped({{klcifClientName, 0}});
    const TKLClientImportFile f = file("Name\r\nNord AG\r\n", m);
    ScopedRegistryStore registry(std::make_shared<MemoryRegistryStore>());
    notifier->answers = {mrNo};
    // Answering no ends the run before it starts: ran is false, and the question remains the sole
    // message.
    EXPECT_FALSE(KLRunClientsCsvImport(nullptr, f, m, {}).ran);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich 1 Datensätze in die Datenbank importieren?");
    EXPECT_EQ(clientList(), u"10 Alt GmbH");

    // The list must be cleared so that index 0 is the new question and index 1 the result.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLRunClientsCsvImport(nullptr, f, m, {}).ran);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text, u"Die Datensätze wurden importiert.\r\rNeu: 1\rGeändert: 0");
    // The run stored the mapping for the next one.
    EXPECT_EQ(KLReadClientImportMapping().column[klcifClientName], 0);

    KLGrantRightsForTest({KLClientImportRightCreate});
    // The right to create clients is not enough. The direct call checks the import right itself,
    // so the refusal does not depend on the question having been asked first.
    const TKLClientImportResult refused = KLImportClientsCsv(f, m, {});
    EXPECT_FALSE(refused.ran);
    EXPECT_EQ(refused.error, u"Sie haben keine Berechtigung, Daten zu importieren.");
    // A missing file imports nothing.
    KLGrantRightsForTest({KLClientImportRightImport, KLClientImportRightCreate});
    // The import right has just been granted again, so what stops this import is the unread file
    // and not a missing right.
    const TKLClientImportFile missing = KLReadClientImportFile(dir.filePath(QStringLiteral("fehlt.csv")), true, u';');
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(KLImportClientsCsv(missing, m, {}).ran);
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG");
}

} // namespace
} // namespace kl::test
