// Tables to XML files and back on every test server: the file's lines and
// values, the ZIP packing, the import restoring deleted rows, refused keys and
// table names, malformed files, key renewal and the progress of a run.
#include "kl_xmltable.h"
#include "kl_xmlcommon.h"

#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "patchdriver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <zip.h>

using namespace kl;

namespace {

// Builds a GUID-shaped test key from a number padded to eight decimal digits: key(7) gives
// "{00000007-0000-4000-8000-0000000000AB}". The padding makes text order equal number order, which
// the exports sorted by key rely on. Keep n between 0 and 99999999, or the first group no longer
// has eight digits.
QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-0000000000AB}").arg(n, 8, 10, QLatin1Char('0'));
}
// The key of a clients row that the tests leave out of their counts, exports and deletions.
// addTime also uses it for the references of a times row that need no row of their own.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// Umlauts and an ampersand in one name: it shows both which bytes go into the Base64 text and
// whether XML escaping is needed.
const QString kMueller = QStringLiteral("Müller & Söhne");

std::string str(const QString &s)
{
    return s.toStdString();
}

// Gives an empty array if the file can't be opened. The callers don't check for that; their
// assertions on lines or record counts fail instead.
QByteArray readBytes(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The element texts of the file's records, read by Qt's own parser: one map
// of element name to text per "records" element (a missing text is absent).
QList<QHash<QString, QString>> recordsOf(const QString &fileText, QString *tableName = nullptr)
{
    // The declaration names iso-8859-1 while the file holds Windows-1252: the
    // text is handed over already decoded.
    QXmlStreamReader xml(fileText);
    // Depth 1 is the table element, depth 2 a record, depth 3 a field. A record's map is added
    // when its element starts, so records.last() exists by the time a field's text arrives.
    QList<QHash<QString, QString>> records;
    QString element;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1 && tableName)
                *tableName = xml.name().toString();
            if (depth == 2)
                records << QHash<QString, QString>();
            if (depth == 3)
                element = xml.name().toString();
        } else if (token == QXmlStreamReader::Characters && depth == 3) {
            // Appended, not assigned, because the parser may deliver one text in several pieces.
            // It also means that a field occurring twice in a record would give both texts joined.
            // Blanks and line breaks between elements lie at depth 1 or 2 and are dropped.
            records.last()[element] += xml.text().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // atEnd() also becomes true on a parse error, so without this check a broken file would pass
    // as one with fewer records.
    EXPECT_FALSE(xml.hasError()) << str(xml.errorString());
    return records;
}

// Gives each test the full schema, a pinned clock, a temporary directory and an emptied message
// list. The helpers insert rows, read single values back and build or export files; a test
// combines them into a round trip and checks both the table and what the notifier recorded.
class XmlTableDbTest : public test::FullSchemaDbTest {
protected:
    void SetUp() override
    {
        // The moment of the work-time tests' new database, so that both start
        // from one template.
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 1, 2), QTime(7, 0), QTimeZone::utc()));
        // The clock has to be pinned before the template is requested and built, so that times
        // taken during the build come from the fixed moment.
        scopedClock = std::make_unique<ScopedClock>(clock);
        startFromTemplate(fullSchemaKey(), test::TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be asked for here before the schema is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        ASSERT_TRUE(dir.isValid());
        // Several tests expect an exact number of messages or none, so whatever the set-up
        // reported is dropped.
        notifier->messages.clear();
    }
    void TearDown() override
    {
        // The factory is set process-wide and may hold a lambda that refers to a local variable of
        // the finished test. Left in place, the next import would call it with a dangling
        // reference.
        KLXMLSetProgressFactory({});
        // Ends the pinning before the base class tidies up, the reverse of the order in SetUp.
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
    }

    // A default QVariant stores null, while a QString stores text; the export test needs both for
    // vatid. The time is put into the SQL text inside an escape, so it must have the form
    // "2024-05-01 13:45:00"; the other values are bound as parameters.
    void addClient(int n, const QVariant &name, const QString &lastchange = QStringLiteral("2024-05-01 13:45:00"),
                   const QVariant &vatid = QVariant())
    {
        exec(QStringLiteral("insert into clients (client_nr, clientname, vatid, active, lastchange) "
                            "values (?, ?, ?, 1, {ts '%1'})")
                 .arg(lastchange),
             {key(n), name, vatid});
    }
    // The interval is fixed at 15 minutes and independent of the minutes passed, so a test may
    // store -15 or any other number it can recognise later.
    void addTime(int n, int minutes)
    {
        exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, storniertvon_nr, fromtime, "
                            "tilltime, minutesneeded) values (?, ?, ?, ?, ?, {ts '2024-05-01 08:00:00'}, "
                            "{ts '2024-05-01 08:15:00'}, ?)"),
             {key(n), kNone, kNone, kNone, kNone, minutes});
    }
    // Returns the first column of the first row. No row and a null column both give an invalid
    // QVariant, so a test that expects null must know from elsewhere that the row exists.
    QVariant value(const QString &sql)
    {
        auto q = KLDBOpenSQL(sql, false, main);
        return q->IsEmpty() || q->Fields(0).IsNull() ? QVariant() : q->Fields(0).Value();
    }
    // The argument is appended as it stands after "from", so callers may add a condition: "clients
    // where clientname = 'x'". A missing result would count as 0.
    int count(const QString &table)
    {
        return value(QStringLiteral("select count(*) from ") + table).toInt();
    }
    QString clientName(int n)
    {
        return value(QStringLiteral("select clientname from clients where client_nr = '%1'").arg(key(n))).toString();
    }
    // Exports the table as the console does (Base64, no ZIP, no new keys);
    // returns the file name written.
    QString exportTable(const QString &table, bool zip = false, bool base64 = true, const QString &name = {},
                        const QString &sql = {})
    {
        // The export receives this variable and may change it: with zip set, "export.xml" comes
        // back as "export.zip". That is why the name is returned after the call and callers must
        // use the returned one.
        QString fileName = dir.filePath(name.isEmpty() ? table + QStringLiteral(".xml") : name);
        // After the file name, the fifth argument asks for new keys, the seventh is the folder for
        // the dialog, the eighth turns the dialog on, and the last two are ZIP and Base64. A null
        // SQL text exports the table by its name.
        EXPECT_TRUE(KLXMLExportTableToFile(nullptr, table, sql, fileName, false, {}, QString(), false, zip, base64))
            << str(notifier->texts().join(u'\n'));
        return fileName;
    }
    // The clients of the test, in key order.
    static QString ownClients()
    {
        // The order is needed by tests that look at records by index: record 0 is key(1), record 1
        // is key(2).
        return QStringLiteral("select * from clients where client_nr <> '%1' order by client_nr").arg(kNone);
    }
    // Encodes as Windows-1252, so the text may hold only characters of that code page; the large
    // import writes its file by another way for this reason.
    QString writeXml(const QString &name, const QString &text)
    {
        const QString fileName = dir.filePath(name);
        test::writeFile(fileName, EncodeWindows1252(text));
        return fileName;
    }
    // A file as the export writes it, with the given records of table `table`.
    QString fileOf(const QString &table, const QStringList &records, bool base64 = false)
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
                                      "<?settings decimalpoint=\".\" date=\"YYYYMMDD\" time=\"HHMMSS\" "
                                      "base64encoded=\"%1\"?>\r\n<%2>")
                           .arg(base64 ? QStringLiteral("true") : QStringLiteral("false"), table);
        // Records are inserted unescaped, which lets a test pass elements, but it must escape
        // special characters in texts itself.
        for (const QString &r : records)
            text += QStringLiteral("<records>") + r + QStringLiteral("</records>");
        return text + QStringLiteral("</%1>\r\n").arg(table);
    }

    // Removed with its contents when the fixture is destroyed, so exported files need no tidying.
    QTemporaryDir dir;
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
};

// Compares the raw file with what is stored, for text, key, number, flag and date-time columns,
// and for the different ways of being empty.
TEST_F(XmlTableDbTest, ExportWritesHeaderAndEachValueByItsType)
{
    addClient(1, kMueller);
    addClient(2, QString(), QStringLiteral("2023-12-31 00:00:00"), QStringLiteral(""));   // empty name and VAT id
    addTime(3, -15);

    const QString clients = exportTable(QStringLiteral("clients"), false, true, {}, ownClients());
    const QString fileText = DecodeWindows1252(readBytes(clients));
    const QStringList lines = fileText.split(QStringLiteral("\r\n"));
    // An assertion rather than an expectation, because lines.at(1) below must exist.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("<?settings ")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("base64encoded=\"true\""))) << str(lines.at(1));
    EXPECT_FALSE(fileText.contains(kMueller));   // the name travels only as Base64

    QString root;
    const auto records = recordsOf(fileText, &root);
    EXPECT_EQ(root, QStringLiteral("clients"));
    ASSERT_EQ(records.size(), 2);
    const auto &first = records.at(0);
    const auto &second = records.at(1);
    EXPECT_EQ(first.value(QStringLiteral("CLIENT_NR")), key(1));
    // The Base64 covers the UTF-8 bytes, not the file's code page: "TcO8" decodes to 4D C3 BC,
    // which is "Mü" in UTF-8. Keys, numbers and times stay readable in the same file.
    EXPECT_EQ(first.value(QStringLiteral("CLIENTNAME")), QStringLiteral("TcO8bGxlciAmIFPDtmhuZQ=="));
    EXPECT_EQ(first.value(QStringLiteral("LASTCHANGE")), QStringLiteral("2024-05-01T13:45:00+00:00"));
    EXPECT_EQ(first.value(QStringLiteral("ACTIVE")), QStringLiteral("1"));
    // Null text and empty text must stay distinguishable in the file, because the import leaves a
    // column alone when its element has no text but clears it on the word "null".
    EXPECT_FALSE(first.contains(QStringLiteral("VATID")));   // null: an element without text
    EXPECT_EQ(second.value(QStringLiteral("CLIENT_NR")), key(2));
    EXPECT_EQ(second.value(QStringLiteral("VATID")), QStringLiteral("null"));   // empty text
    EXPECT_EQ(second.value(QStringLiteral("STORNIERT")), QStringLiteral("null"));   // null date-time

    const QString times = exportTable(QStringLiteral("times"));
    const auto timeRecords = recordsOf(DecodeWindows1252(readBytes(times)));
    // The table is exported without a condition, so this also relies on the new database having no
    // times rows of its own.
    ASSERT_EQ(timeRecords.size(), 1);
    EXPECT_EQ(timeRecords.at(0).value(QStringLiteral("TIMES_NR")), key(3));
    EXPECT_EQ(timeRecords.at(0).value(QStringLiteral("PROJECT_NR")), kNone);
    EXPECT_EQ(timeRecords.at(0).value(QStringLiteral("MINUTESNEEDED")), QStringLiteral("-15"));
    EXPECT_EQ(timeRecords.at(0).value(QStringLiteral("FROMTIME")), QStringLiteral("2024-05-01T08:00:00+00:00"));
    EXPECT_TRUE(notifier->messages.isEmpty()) << str(notifier->texts().join(u'\n'));
}

// Checks the file mode for a new XML file, a new archive and an existing file that is overwritten.
TEST_F(XmlTableDbTest, ANewFileIsForItsOwnerOnlyAndAReplacedOneKeepsItsMode)
{
    addClient(1, kMueller);
    // Qt reports the owner's rights and those of the current user as separate flags. Both are
    // needed, since the modes are compared for equality.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QFile::Permissions shared = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
    // a file of that name already readable by all keeps that mode
    test::writeFile(dir.filePath(QStringLiteral("geteilt.xml")), "alt");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("geteilt.xml")), shared));
    struct Case {
        const char *name;
        bool zip;
        QFile::Permissions mode;
    };
    for (const Case &c : {Case{"neu.xml", false, ownerOnly}, Case{"neu2.xml", true, ownerOnly},
                          Case{"geteilt.xml", false, shared}}) {
        SCOPED_TRACE(c.name);
        // The mode is read from the returned name: for "neu2.xml" with ZIP the file on disk is
        // "neu2.zip".
        const QString file =
            exportTable(QStringLiteral("clients"), c.zip, true, QString::fromLatin1(c.name), ownClients());
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(QFile::permissions(file), c.mode) << Qt::hex << int(QFile::permissions(file));
    }
}

// Opens the archive with libzip itself, independently of the code that wrote it.
TEST_F(XmlTableDbTest, ZipArchiveHoldsOnlyTheXmlFile)
{
    addClient(1, kMueller);
    const QString zipName = exportTable(QStringLiteral("clients"), true, true, QStringLiteral("export.xml"), ownClients());
    EXPECT_EQ(QFileInfo(zipName).fileName(), QStringLiteral("export.zip"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("export.zip"))));
    // The XML file must not remain beside the archive, neither as a leftover nor as a second
    // result.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("export.xml"))));

    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << error;
    // Exactly one entry is asserted before entry 0 is inspected and read.
    ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "export.xml");
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    // st.size is the uncompressed size, so the buffer holds the whole entry and one read that
    // returns this number has read it completely.
    QByteArray content(qsizetype(st.size), '\0');
    zip_file_t *entry = zip_fopen_index(archive, 0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(zip_fread(entry, content.data(), st.size), zip_int64_t(st.size));
    zip_fclose(entry);
    zip_close(archive);
    const auto records = recordsOf(DecodeWindows1252(content));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).value(QStringLiteral("CLIENT_NR")), key(1));
}

// A full round trip: client 1 is deleted and must be inserted again, client 2 is changed and must
// get its old name back.
TEST_F(XmlTableDbTest, ImportRestoresDeletedRowsAndUpdatesExistingOnes)
{
    addClient(1, kMueller);
    addClient(2, QStringLiteral("Zweiter Kunde"));
    addTime(3, -15);
    exec(QStringLiteral("update clients set priceperbillingunit = ? where client_nr = ?"), {-12.5, key(1)});
    // Both exports have to come before the deletions below, as the files are the only source for
    // the restored rows.
    const QString clients = exportTable(QStringLiteral("clients"));
    const QString times = exportTable(QStringLiteral("times"));
    exec(QStringLiteral("delete from times"));
    exec(QStringLiteral("delete from clients where client_nr = ?"), {key(1)});
    exec(QStringLiteral("update clients set clientname = 'geändert' where client_nr = ?"), {key(2)});

    // The third argument restricts the import to rows whose stored LastChange is older, the fourth
    // is the caller's Base64 setting, used when the file names none.
    EXPECT_TRUE(KLXMLImportFromFile(clients, {}, false, true)) << str(notifier->texts().join(u'\n'));
    EXPECT_TRUE(KLXMLImportFromFile(times, {}, false, true)) << str(notifier->texts().join(u'\n'));

    EXPECT_EQ(clientName(1), kMueller);
    EXPECT_EQ(clientName(2), QStringLiteral("Zweiter Kunde"));
    // Two clients, not three: the row that still existed was updated and not inserted a second
    // time.
    EXPECT_EQ(count(QStringLiteral("clients where client_nr <> '") + kNone + u'\''), 2);
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from times where times_nr = '%1'").arg(key(3))).toInt(), -15);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select priceperbillingunit from clients where client_nr = '%1'").arg(key(1))).toDouble(),
        -12.5);
    auto q = KLDBOpenSQL(QStringLiteral("select lastchange from clients where client_nr = '%1'").arg(key(1)), false);
    ASSERT_FALSE(q->IsEmpty());
    // The time from the file is kept. If the import stamped the rows, the pinned moment in 2026
    // would stand here.
    EXPECT_EQ(q->Fields(0).AsDateTime(), EncodeDateTime(2024, 5, 1, 13, 45, 0));
    EXPECT_TRUE(notifier->messages.isEmpty()) << str(notifier->texts().join(u'\n'));
}

// Records that must not reach the table, each in a file of its own.
TEST_F(XmlTableDbTest, RefusedRecordsWriteNothingAndSayWhy)
{
    // The bad records with a usable key, and the one that starts with it, aim at this row. A
    // record let through would turn "Bestand" into "x" or add a row named "x"; both are checked
    // for each case.
    addClient(1, QStringLiteral("Bestand"));
    struct Case {
        const char *what;
        QString file;
        QString message;
    };
    // The second case begins with a valid GUID, so a check of the beginning alone would accept it,
    // and its remainder would make a condition match every row. The last case has a valid key and
    // fails only at the text.
    const QList<Case> cases{
        {"key not a GUID", fileOf(QStringLiteral("clients"), {QStringLiteral("<CLIENT_NR>abc</CLIENT_NR><CLIENTNAME>x</CLIENTNAME>")}),
         QStringLiteral("\"abc\" ist keine gültige GUID für Schlüsselfeld \"CLIENT_NR\" in Tabelle \"clients\".")},
        {"key with SQL after the GUID",
         fileOf(QStringLiteral("clients"), {QStringLiteral("<CLIENT_NR>%1' or '1'='1</CLIENT_NR><CLIENTNAME>x</CLIENTNAME>").arg(key(1))}),
         QStringLiteral("\"%1' or '1'='1\" ist keine gültige GUID für Schlüsselfeld \"CLIENT_NR\" in Tabelle \"clients\".")
             .arg(key(1))},
        {"table name with a hyphen",
         fileOf(QStringLiteral("cli-ents"), {QStringLiteral("<CLIENT_NR>%1</CLIENT_NR><CLIENTNAME>x</CLIENTNAME>").arg(key(1))}),
         QStringLiteral("\"cli-ents\" ist kein gültiger Tabellenname: erlaubt sind nur Buchstaben, Ziffern und \"_\". "
                        "Die Tabelle wird nicht importiert.")},
        {"text that should be Base64 and is not",
         fileOf(QStringLiteral("clients"), {QStringLiteral("<CLIENT_NR>%1</CLIENT_NR><CLIENTNAME>x</CLIENTNAME>").arg(key(1))},
                true),
         QStringLiteral("\"x\" ist kein gültiger Base64-Text für das Feld \"clientname\".")},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        const QString file = writeXml(QStringLiteral("bad.xml"), c.file);
        // Base64 is off here, yet the last case must still be decoded, because the setting in the
        // file wins.
        KLXMLImportFromFile(file, {}, false, false);
        // Stops the test if there was no message, since the first one is read next.
        ASSERT_FALSE(notifier->messages.isEmpty()) << c.what;
        // Firebird names its columns in upper case.
        EXPECT_EQ(notifier->messages.at(0).text.toLower(), c.message.toLower()) << c.what;
        EXPECT_EQ(clientName(1), QStringLiteral("Bestand")) << c.what;
        EXPECT_EQ(count(QStringLiteral("clients where clientname = 'x'")), 0) << c.what;
    }
}

// The key of the broken record is complete before the faulty line is reached, so a missing row
// shows that nothing is written before the file has been read without error.
TEST_F(XmlTableDbTest, MalformedFileShowsLineAndPositionAndWritesNothing)
{
    const QString file = writeXml(QStringLiteral("broken.xml"),
                                  fileOf(QStringLiteral("clients"), {}).replace(
                                      QStringLiteral("</clients>"),
                                      QStringLiteral("<records>\r\n<CLIENT_NR>%1</CLIENT_NR>\r\n<CLIENTNAME>x</CLIENT>"
                                                     "\r\n</records></clients>")
                                          .arg(key(5))));
    EXPECT_FALSE(KLXMLImportFromFile(file, {}, false, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages.at(0);
    EXPECT_EQ(m.caption, QStringLiteral("Datenimport"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("XML-Datei\r\n\r\n\"%1\"\r\n\r\nkonnte nicht geladen werden.\r\n\r\n"
                                                 "Error in: 5.")
                                      .arg(QDir::toNativeSeparators(file))))
        << str(m.text);
    // The message also quotes the faulty line itself, between the position and the parser's
    // explanation.
    EXPECT_TRUE(m.text.contains(QStringLiteral("\r\n\r\n<CLIENTNAME>x</CLIENT>: "))) << str(m.text);
    EXPECT_EQ(count(QStringLiteral("clients where client_nr = '%1'").arg(key(5))), 0);
}

// Three records meet the LastChange comparison: client 1 is newer in the file and written, client
// 2 has the same time and is skipped, client 3 has no stored row and is inserted.
TEST_F(XmlTableDbTest, FileSettingsNullsAndLastChangeDecideWhatIsWritten)
{
    addClient(1, QStringLiteral("Alt"), QStringLiteral("2024-05-01 13:45:00"), QStringLiteral("DE1"));
    addClient(2, QStringLiteral("Zwei"), QStringLiteral("2024-05-01 13:45:00"), QStringLiteral("DE2"));
    // base64encoded="false" in the file wins over the caller's Base64; "NULL"
    // clears a column, an element without text leaves it, blanks are trimmed.
    const QString file = writeXml(
        QStringLiteral("plain.xml"),
        fileOf(QStringLiteral("clients"),
               {QStringLiteral("<CLIENT_NR>%1</CLIENT_NR><CLIENTNAME>  Neu  </CLIENTNAME><VATID>NULL</VATID>"
                               "<KEYWORDS/><LASTCHANGE>2024-06-01T00:00:00+00:00</LASTCHANGE>")
                    .arg(key(1)),
                QStringLiteral("<CLIENT_NR>%1</CLIENT_NR><CLIENTNAME>Gleich alt</CLIENTNAME>"
                               "<LASTCHANGE>2024-05-01T13:45:00+00:00</LASTCHANGE>")
                    .arg(key(2)),
                QStringLiteral("<CLIENT_NR>%1</CLIENT_NR><CLIENTNAME>Ohne Zeit</CLIENTNAME>").arg(key(3))}));
    EXPECT_TRUE(KLXMLImportFromFile(file, {}, true, true)) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(clientName(1), QStringLiteral("Neu"));
    // The row exists, as its name was just read, so an invalid value means that "DE1" was replaced
    // by null.
    EXPECT_FALSE(value(QStringLiteral("select vatid from clients where client_nr = '%1'").arg(key(1))).isValid());
    EXPECT_EQ(clientName(2), QStringLiteral("Zwei"));        // stored LastChange not older: skipped
    EXPECT_EQ(clientName(3), QStringLiteral("Ohne Zeit"));   // new rows are inserted all the same
    EXPECT_TRUE(notifier->messages.isEmpty()) << str(notifier->texts().join(u'\n'));

    QStringList values{key(2), QStringLiteral("Gleich alt")};
    QStringList names{QStringLiteral("CLIENT_NR"), QStringLiteral("CLIENTNAME")};
    QString error;
    // The result is 1 for a written record, 0 for a skipped one and -1 for a refused one. This
    // record has no LASTCHANGE, so with the comparison on the existing row stays; with it off the
    // same values are written.
    EXPECT_EQ(KLXMLImportRecord(QStringLiteral("clients"), values, names, error, true, false), 0);
    EXPECT_EQ(KLXMLImportRecord(QStringLiteral("clients"), values, names, error, false, false), 1);
    EXPECT_EQ(clientName(2), QStringLiteral("Gleich alt"));
}

// Two records fail and a third is good. The good one comes last, so its value shows whether the
// run went on.
TEST_F(XmlTableDbTest, RecordThatCannotBePostedAsksWhetherToStop)
{
    // A text in a numeric column is a conversion error; a record whose second
    // key element names an existing row fails the insert on every server.
    addTime(9, 30);
    const QString file = writeXml(
        QStringLiteral("post.xml"),
        fileOf(QStringLiteral("times"),
               {QStringLiteral("<TIMES_NR>%1</TIMES_NR><MINUTESNEEDED>viele</MINUTESNEEDED>").arg(key(7)),
                QStringLiteral("<TIMES_NR>%1</TIMES_NR><MINUTESNEEDED>5</MINUTESNEEDED><TIMES_NR>%2</TIMES_NR>")
                    .arg(key(8), key(9)),
                QStringLiteral("<TIMES_NR>%1</TIMES_NR><MINUTESNEEDED>60</MINUTESNEEDED>").arg(key(9))}));
    // The question is whether to abort, so "no" means go on with the next record.
    notifier->answers = {mrNo};
    EXPECT_TRUE(KLXMLImportFromFile(file, {}, false, false));
    ASSERT_GE(notifier->messages.size(), 2) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Datenimport"));
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("viele"))) << str(notifier->messages.at(0).text);
    const TNotification &question = notifier->messages.at(1);
    EXPECT_EQ(question.caption, QStringLiteral("Datenimport"));
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("Tabelle \"TIMES\".\r\rDatensatz konnte nicht geschrieben "
                                                        "werden.\r\rFehler: ")))
        << str(question.text);
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("\r\rWollen Sie abbrechen?"))) << str(question.text);
    EXPECT_TRUE(question.dontAskAgainKey.startsWith(QStringLiteral("{D276C868-5A11-4E6B-AF4A-0CF7FC485ED1}times")));
    EXPECT_EQ(count(QStringLiteral("times where times_nr in ('%1', '%2')").arg(key(7), key(8))), 0);
    // The stored 30 became 60: the third record was imported after both failures. The import
    // returns true although records were lost on the way.
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from times where times_nr = '%1'").arg(key(9))).toInt(), 60);
}

// Cancels during the second of three records and checks that this record is still written, the
// third isn't, and the import returns false.
TEST_F(XmlTableDbTest, ProgressCountsRecordsAndCancelStopsAfterTheCurrentOne)
{
    addClient(1, QStringLiteral("Eins"));
    addClient(2, QStringLiteral("Zwei"));
    addClient(3, QStringLiteral("Drei"));
    const QString file = exportTable(QStringLiteral("clients"), false, true, {}, ownClients());
    exec(QStringLiteral("delete from clients where client_nr <> ?"), {kNone});

    // Points into the progress object that the import owns. It may be used only while the run
    // lasts, hence the copies made in the callback.
    TKLXMLRecordingProgress *seen = nullptr;
    KLXMLSetProgressFactory([&seen](const TKLXMLProgressOptions &options) {
        auto progress = std::make_unique<TKLXMLRecordingProgress>(options);
        // The object reports itself cancelled after its second sub text, which is the text for
        // record 2 of 3.
        progress->cancelAfterSubTexts_ = 2;
        seen = progress.get();
        return progress;
    });
    // The progress object is gone after the run: what it saw is copied by the callback.
    QStringList subTexts;
    QString caption;
    bool subVisible = false;
    int calls = 0;
    // The sub text of a record is set before the callback runs for it, so the second call already
    // sees "(2/3)".
    EXPECT_FALSE(KLXMLImportFromFile(file, [&](const QString &, QStringList &, QStringList &) {
        ++calls;
        subTexts = seen->subTexts_;
        caption = seen->options_.caption;
        subVisible = seen->subVisible_;
        return true;
    }, false, true));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(caption, QStringLiteral("XML-Import"));
    EXPECT_TRUE(subVisible);
    EXPECT_EQ(subTexts, (QStringList{QStringLiteral("Tabelle: CLIENTS (1/3)"), QStringLiteral("Tabelle: CLIENTS (2/3)")}));
    // The table was emptied of test clients before the import, so the two rows are those imported
    // before the stop.
    EXPECT_EQ(count(QStringLiteral("clients where client_nr <> '") + kNone + u'\''), 2);
}

// A callback that returns false drops the record without making the import fail, and changes it
// makes to the values reach the table.
TEST_F(XmlTableDbTest, RowCallbackSkipsAndChangesRecords)
{
    addClient(1, QStringLiteral("Eins"));
    addClient(2, QStringLiteral("Zwei"));
    const QString file = exportTable(QStringLiteral("clients"), false, true, {}, ownClients());
    exec(QStringLiteral("delete from clients where client_nr <> ?"), {kNone});
    EXPECT_TRUE(KLXMLImportFromFile(file, [](const QString &table, QStringList &values, QStringList &names) {
        // Expectations are used here because a GoogleTest assertion returns nothing and wouldn't
        // compile in a lambda that returns bool.
        EXPECT_EQ(table, QStringLiteral("clients"));
        if (values.at(names.indexOf(QStringLiteral("CLIENT_NR"))) == key(2))
            return false;
        // Values and names belong together by position. The callback sees values as they stand in
        // the file, so in a Base64 file a new text has to be encoded too, whereas the key compared
        // above is plain.
        values[names.indexOf(QStringLiteral("CLIENTNAME"))] = QStringLiteral("RWRpdGllcnQ=");   // "Editiert"
        return true;
    }, false, true));
    EXPECT_EQ(clientName(1), QStringLiteral("Editiert"));
    EXPECT_EQ(count(QStringLiteral("clients where client_nr = '%1'").arg(key(2))), 0);
}

// With new keys, the exported rows no longer match the originals, so importing them adds rows
// instead of updating.
TEST_F(XmlTableDbTest, NewKeysMakeTheImportInsertCopies)
{
    addClient(1, QStringLiteral("Eins"));
    addClient(2, QStringLiteral("Zwei"));
    QString fileName = dir.filePath(QStringLiteral("copy"));
    // The export asks before it replaces the keys; the queued answer agrees.
    notifier->answers = {mrYes};
    ASSERT_TRUE(KLXMLExportTableToFile(nullptr, QStringLiteral("clients"),
                                       QStringLiteral("select * from clients where client_nr <> '%1'").arg(kNone),
                                       fileName, true, {}, QString(), false, false, true));
    // A name without an extension gets ".xml", and the caller's variable is updated.
    EXPECT_EQ(fileName, dir.filePath(QStringLiteral("copy.xml")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Neue Primärschlüssel erzeugen"));
    const auto records = recordsOf(DecodeWindows1252(readBytes(fileName)));
    ASSERT_EQ(records.size(), 2);
    QSet<QString> keys;
    for (const auto &r : records)
        keys.insert(r.value(QStringLiteral("CLIENT_NR")));
    // A set of two keys proves that the rows got different new keys; the next two checks prove
    // that neither is an old one.
    EXPECT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys.contains(key(1)));
    EXPECT_FALSE(keys.contains(key(2)));

    EXPECT_TRUE(KLXMLImportFromFile(fileName, {}, false, true));
    // Each name now occurs twice, once with the old key and once with the new one.
    EXPECT_EQ(count(QStringLiteral("clients where clientname = 'Eins'")), 2);
    EXPECT_EQ(count(QStringLiteral("clients where clientname = 'Zwei'")), 2);
}

// Walks through four dialogs: export cancelled, export with a chosen name, import cancelled,
// import with a chosen file. The query list isn't cleared between them, so its indexes run on.
TEST_F(XmlTableDbTest, FileDialogsAskForTheNamesAndCancelWritesNothing)
{
    addClient(1, QStringLiteral("Eins"));
    QString fileName;
    // No file name is queued at the notifier, which counts as cancelling. The dialog starts with
    // the table's name in the given folder, with the extension that fits the ZIP setting.
    EXPECT_FALSE(KLXMLExportTableToFile(nullptr, QStringLiteral("clients"), QString(), fileName, false, {}, dir.path(),
                                        true, true, true));
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries.at(0).kind, TFileQueryKind::SaveFile);
    EXPECT_EQ(notifier->fileQueries.at(0).caption, QStringLiteral("Bitte wählen Sie den Namen der Ausgabedatei für den Export"));
    EXPECT_EQ(notifier->fileQueries.at(0).filter, QStringLiteral("Zipdatei (*.zip)|*.zip"));
    EXPECT_EQ(notifier->startPaths.at(0), dir.filePath(QStringLiteral("clients.zip")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    notifier->fileNames = {dir.filePath(QStringLiteral("gewählt"))};
    fileName.clear();
    EXPECT_TRUE(KLXMLExportTableToFile(nullptr, QStringLiteral("clients"), QString(), fileName, false, {}, dir.path(),
                                       true, false, true));
    EXPECT_EQ(fileName, dir.filePath(QStringLiteral("gewählt.xml")));
    EXPECT_TRUE(QFile::exists(fileName));

    // Removes the exported row, so that the last import has something to bring back.
    exec(QStringLiteral("delete from clients where client_nr = ?"), {key(1)});
    QString folder = dir.path();
    EXPECT_FALSE(KLXMLImportFromFileEx(QString(), folder, {}, false, true));   // no file chosen
    ASSERT_EQ(notifier->fileQueries.size(), 3);
    EXPECT_EQ(notifier->fileQueries.at(2).kind, TFileQueryKind::OpenFile);
    EXPECT_EQ(notifier->fileQueries.at(2).caption, QStringLiteral("Bitte wählen Sie eine XML-Datei"));
    notifier->fileNames = {fileName};
    folder.clear();
    // The named file doesn't exist, so the user is asked for one. The folder is then set to that
    // of the chosen file; it was cleared before to make this visible.
    EXPECT_TRUE(KLXMLImportFromFileEx(dir.filePath(QStringLiteral("fehlt.xml")), folder, {}, false, true));
    EXPECT_EQ(folder, QFileInfo(fileName).absolutePath());
    EXPECT_EQ(clientName(1), QStringLiteral("Eins"));
}

// Row 1 holds mixed bytes, row 2 exactly 128 * 1024 bytes and row 3 one byte less, which puts the
// limit between the last two.
TEST_F(XmlTableDbTest, BlobsTravelAsCode64UpToTheLimit)
{
    const QString blobType = server() == test::TestServer::PostgreSQL ? QStringLiteral("bytea")
                             : server() == test::TestServer::Firebird ? QStringLiteral("blob")
                                                                       : QStringLiteral("longblob");
    createTable(QStringLiteral("blobtest"),
                {QStringLiteral("blobtest_nr varchar(38) not null primary key"), QStringLiteral("data ") + blobType});
    QByteArray small;
    // 37 and 256 have no common factor, so the 1000 bytes run through all 256 values, zero and
    // those above 127 included.
    for (int i = 0; i < 1000; ++i)
        small.append(char((i * 37) % 256));
    const QByteArray big(128 * 1024, 'x');
    exec(QStringLiteral("insert into blobtest values (?, ?)"), {key(1), small});
    exec(QStringLiteral("insert into blobtest values (?, ?)"), {key(2), big});
    exec(QStringLiteral("insert into blobtest values (?, ?)"), {key(3), big.left(big.size() - 1)});

    const QString file = exportTable(QStringLiteral("blobtest"), false, true, {},
                                     QStringLiteral("select * from blobtest order by blobtest_nr"));
    // One message for three rows: only the blob that reached the limit is reported, and its row is
    // still exported without the data.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Fehler: BLOB-Felder werden im XML-Import/Export nur bis 128kb Größe unterstützt.\r\n\r\n"
                             "Feld \"blobtest.%1\" wird ignoriert.")
                  .arg(main->GetDatabasetype() == 5 ? QStringLiteral("DATA") : QStringLiteral("data")));
    const auto records = recordsOf(DecodeWindows1252(readBytes(file)));
    ASSERT_EQ(records.size(), 3);
    EXPECT_FALSE(records.at(1).contains(QStringLiteral("DATA")));   // refused: no text
    // Code64 has no padding: 131071 bytes are 43690 groups of three plus one byte, so 43690 * 4 +
    // 2 = 174762 characters. The formula gives the same: 524284 / 3 = 174761, plus 1.
    EXPECT_EQ(records.at(2).value(QStringLiteral("DATA")).size(), (big.size() - 1) * 4 / 3 + 1);

    exec(QStringLiteral("delete from blobtest"));
    notifier->messages.clear();
    EXPECT_TRUE(KLXMLImportFromFile(file, {}, false, true)) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(value(QStringLiteral("select data from blobtest where blobtest_nr = '%1'").arg(key(1))).toByteArray(),
              small);
    // Row 2 was inserted again, but its element had no text, so the column stays null.
    EXPECT_FALSE(value(QStringLiteral("select data from blobtest where blobtest_nr = '%1'").arg(key(2))).isValid());
    EXPECT_EQ(value(QStringLiteral("select data from blobtest where blobtest_nr = '%1'").arg(key(3))).toByteArray(),
              big.left(big.size() - 1));
}

// The name becomes part of SQL text, where it can't be bound as a parameter, so it is checked
// before a file is created or a statement runs.
TEST_F(XmlTableDbTest, TableNamesBeyondLettersDigitsAndUnderscoreAreRefused)
{
    for (const QString &table : {QStringLiteral("cli-ents"), QStringLiteral("clients;drop table users"),
                                 QStringLiteral("clients where 1=1")}) {
        notifier->messages.clear();
        QString fileName = dir.filePath(QStringLiteral("refused.xml"));
        EXPECT_FALSE(KLXMLExportTableToFile(nullptr, table, QString(), fileName, false, {}, QString(), false, false, true))
            << str(table);
        ASSERT_EQ(notifier->messages.size(), 1) << str(table);
        EXPECT_EQ(notifier->messages.at(0).text,
                  QStringLiteral("\"%1\" ist kein gültiger Tabellenname: erlaubt sind nur Buchstaben, Ziffern und "
                                 "\"_\".")
                      .arg(table));
        EXPECT_FALSE(QFile::exists(fileName)) << str(table);

        QString error;
        // Importing a single record checks the name too, and returns -1 instead of showing the
        // error as a file export does.
        EXPECT_EQ(KLXMLImportRecord(table, {key(1)}, {QStringLiteral("CLIENT_NR")}, error, false, false), -1);
    }
    EXPECT_GT(count(QStringLiteral("users")), 0);   // the table is still there
}

// An export to a list leaves out rows whose storniert is set, unless the table name starts with an
// underscore or the flag asks for them.
TEST_F(XmlTableDbTest, CancelledRowsOnlyWithALeadingUnderscoreOrThroughTheFileExport)
{
    addTime(1, 10);
    addTime(2, 20);
    exec(QStringLiteral("update times set storniert = {ts '2024-05-02 10:00:00'} where times_nr = ?"), {key(2)});
    struct Case {
        QString table;
        bool includeCancelled;
        int records;
    };
    for (const Case &c : {Case{QStringLiteral("times"), false, 1}, Case{QStringLiteral("_times"), false, 2},
                          Case{QStringLiteral("times"), true, 2}}) {
        QStringList list;
        ASSERT_TRUE(KLXMLExportTableToList(c.table, list, QString(), {}, c.includeCancelled, false));
        ASSERT_EQ(list.size(), 1);
        QString root;
        EXPECT_EQ(recordsOf(list.at(0), &root).size(), c.records) << str(c.table) << c.includeCancelled;
        // The underscore only steers the selection and doesn't reach the file, so an import finds
        // the real table name.
        EXPECT_EQ(root, QStringLiteral("times"));
    }
    const QString file = exportTable(QStringLiteral("times"));
    // The file export offers no such flag and writes both rows under the plain table name.
    EXPECT_EQ(recordsOf(DecodeWindows1252(readBytes(file))).size(), 2);
}

// More records than one chunk of the import: existing and new keys mixed, a
// key twice (the later record wins), a record that fails inside a statement
// of many rows (every other row of that statement is written all the same)
// and characters outside the 8-bit code page in plain text.
TEST_F(XmlTableDbTest, LargeImportMixesUpdatesInsertsAndFailuresRecordByRecord)
{
    // Keys 1 to 300 exist beforehand, so the file's first 300 records are updates and those after
    // them inserts.
    for (int n = 1; n <= 300; ++n)
        addTime(n, 1);
    QStringList records;
    // Omega and the sum sign are missing from Windows-1252, while the dash and the per mille sign
    // are in it. The markup characters need escaping, which is done where the record is built.
    const QString plain = QStringLiteral("Ω – ∑ ‰ <&>");
    for (int n = 1; n <= 1200; ++n) {
        QString r = QStringLiteral("<TIMES_NR>%1</TIMES_NR><MINUTESNEEDED>%2</MINUTESNEEDED>").arg(key(n)).arg(-n);
        if (n == 700)   // a second key element naming an existing row: its insert fails
            r += QStringLiteral("<TIMES_NR>%1</TIMES_NR>").arg(key(5));
        if (n == 800)
            r += QStringLiteral("<COMMENT>%1</COMMENT>").arg(plain.toHtmlEscaped());
        records << r;
    }
    records << QStringLiteral("<TIMES_NR>%1</TIMES_NR><MINUTESNEEDED>4242</MINUTESNEEDED>").arg(key(900));
    QString text = fileOf(QStringLiteral("times"), records);
    const QString file = dir.filePath(QStringLiteral("large.xml"));
    // Encoded by the library's own function, because Windows-1252 alone couldn't carry every
    // character of the comment.
    test::writeFile(file, KLXMLEncodeFileText(text));
    EXPECT_TRUE(KLXMLImportFromFile(file, {}, false, true));
    // One message for the whole run, naming the key of the failed record: its neighbours must not
    // be reported, and the run still returns true.
    ASSERT_EQ(notifier->messages.size(), 1) << str(notifier->texts().join(u'\n'));
    EXPECT_TRUE(notifier->messages.at(0).text.contains(key(700))) << str(notifier->messages.at(0).text);
    EXPECT_EQ(count(QStringLiteral("times")), 1200 - 1);
    // Records 1 to 1200 would add up to -720600. Record 700 is missing, which adds 700, and record
    // 900 ends at 4242 instead of -900, which adds 900 and 4242, so -714758 is expected.
    EXPECT_EQ(value(QStringLiteral("select sum(minutesneeded) from times")).toLongLong(),
              -(1200LL * 1201 / 2) + 700 + 900 + 4242);
    EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = '%1'").arg(key(800))).toString(), plain);
}

} // namespace
