// The catalogue of a new database at level 82: its tables and columns, the
// CREATE TABLE builder, and the complete DDL per server type compared with
// the reviewed golden files (KL_UPDATE_GOLDEN=1 rewrites them).

#include "kl_recordingconnection.h"
#include "baseschema.h"
#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "kl_testlocations.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "schemacatalog.h"
#include "schema_testbasics.h"
#include "schemamodel_testkit.h"
#include "sqldialect.h"
#include "kl_qstringprint.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::KLTestExpectGolden;
using kl::test::schemaGoldenDir;

namespace {

// A connection of the server type whose statements a recording driver keeps.
struct RecordingConnection {
    // The hooks are set before Open(), so the connection already uses the recording driver when it
    // opens. The log is cleared straight after Open(), so a test's first recorded statement is its
    // own and not one that opening issued; buildDdl() and the Firebird test depend on that when
    // they count statements or take the first.
    explicit RecordingConnection(int type)
    {
        conn.SetName(QStringLiteral("adcGolden%1").arg(type));
        conn.SetParams(kl::test::recordingConnectionParams(type));
        conn.AfterConnect = [](TKLADConnection &) {};
        // The lambda copies the shared pointer, so the driver it creates and this struct write to
        // and read from the same log, and the log lives as long as either of them holds it.
        conn.DriverFactoryForTests = [l = log](int) { return new test::TRecordingDriver(l); };
        conn.Open();
        log->clearStatements();
    }
    ~RecordingConnection() { conn.Close(); }
    // Declared before conn, so it exists when the constructor body hands it to the driver factory,
    // and is destroyed after the connection.
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
};

// Picks the schema statements out of a run that also writes rows. "create " lets both tables and
// indexes through; an ALTER TABLE counts only if it adds a foreign key, so "ALTER TABLE system ADD
// x INT" gives false.
bool isDdl(const QString &sql)
{
    // Twelve characters are enough for both tests: "alter table" has 11 and "create " has 7. Only
    // the head is lowered; the search for FOREIGN KEY runs on the statement as sent and is
    // case-sensitive.
    const QString head = sql.trimmed().left(12).toLower();
    // The rights test of the patch log (a temporary column of `system`) is not
    // part of the schema.
    return head.startsWith(u"create ") || (head.startsWith(u"alter table") && sql.contains(u"FOREIGN KEY"));
}

// The DDL of a new level-82 database as the server of that type receives it:
// `system`, `patchlog` with its index, then every table of the catalogue with
// its indexes and foreign keys.
QStringList buildDdl(int type)
{
    RecordingConnection rc(type);
    TKLADConnection *adc = &rc.conn;
    // This statement takes the server type as an argument and goes out before the current column
    // types are set. The three statements up to the patchlog index must stay first and stay three:
    // CreateSchemaRunsTheCatalogueDdlInOrder cuts them off with mid(3).
    KLDBExecSQLAdc(adc, KLDBCreateTableSystemBuildSQL(quint8(type), QString()), false);
    // Sets the current types that the CREATE TABLE builder without a types argument reads in the
    // loop below. The setting outlasts this function, so a test that needs another server type
    // afterwards has to set it again.
    KLDBSetColumnTypes(quint8(type));
    KLDBExecSQLAdc(adc, KLDBCreateTablePatchlogSQL(type), false);
    KLDBExecSQLAdc(adc, KLDBCreateIndexPatchlogSQL(), false);
    // The order within one table is part of the expected result: CREATE TABLE, then its indexes,
    // then its foreign keys, before the next table begins. The golden files and the comparison
    // with KLDBCreateSchema both hold this sequence.
    for (const TKLSchemaTable &table : KLDBBaseSchemaTables()) {
        KLDBExecSQLAdc(adc, KLDBCreateTableBuildSQL(table, type), false);
        for (const QString &column : table.indexes)
            PatchDBCreateIndex(adc, table.name, column);
        // Called for every server type. For MS Access and SQLite no statement comes out of it,
        // which is why the golden file test expects 0 foreign keys there and 17 elsewhere.
        for (const TKLSchemaForeignKey &fk : table.foreignKeys)
            PatchDBAddForeignKey(adc, table.name, fk.refTable, fk.column);
    }
    return rc.log->texts();
}

} // namespace

TEST(SchemaCatalog, HoldsTheFortySixTablesInCreationOrder)
{
    const auto &tables = KLDBBaseSchemaTables();
    // An assertion that ends the test, because the fixed index 16 below is only valid if the list
    // is long enough.
    ASSERT_EQ(tables.size(), 46);
    EXPECT_EQ(tables.first().name, QStringLiteral("users"));
    EXPECT_EQ(tables[16].name, QStringLiteral("history")); // the first 17 tables
    EXPECT_EQ(tables.last().name, QStringLiteral("userprojects"));
    QSet<QString> names;
    // A set drops repeated names, so the size of 46 checked after the loop also proves that no two
    // of the 46 tables share a name.
    for (const TKLSchemaTable &t : tables) {
        names.insert(t.name);
        ASSERT_FALSE(t.columns.isEmpty()) << t.name.toStdString();
        // The key: first column, guid, named after the table, the only key.
        EXPECT_TRUE(t.columns.first().primaryKey) << t.name.toStdString();
        EXPECT_EQ(t.columns.first().cls, TKLColumnClass::Guid) << t.name.toStdString();
        // The suffix is compared without regard to case because the catalogue mixes spellings, for
        // example ReportPreset_Nr next to history_nr.
        EXPECT_TRUE(t.columns.first().name.endsWith(QStringLiteral("_Nr"), Qt::CaseInsensitive)) << t.name.toStdString();
        for (const TKLSchemaColumn &c : t.columns.mid(1))
            EXPECT_FALSE(c.primaryKey) << t.name.toStdString() << "." << c.name.toStdString();
        // A foreign key may only refer to a table of the base schema itself, and an index below
        // may only name a column of its own table. A misspelt name in the catalogue is caught
        // here, before a server sees it.
        for (const TKLSchemaForeignKey &fk : t.foreignKeys)
            EXPECT_NE(KLDBFindBaseSchemaTable(fk.refTable), nullptr) << fk.refTable.toStdString();
        for (const QString &ix : t.indexes)
            EXPECT_NE(t.column(ix), nullptr) << t.name.toStdString() << "." << ix.toStdString();
    }
    EXPECT_EQ(names.size(), 46);
    // With `system` and `patchlog` a new database has 48 tables.
    EXPECT_FALSE(names.contains(QStringLiteral("system")));
    EXPECT_FALSE(names.contains(QStringLiteral("patchlog")));
    // 25 progress steps for the tables, 10 for the rows: 35 in all.
    EXPECT_EQ(KLDBBaseSchemaTableProgressSteps(), 25);
    EXPECT_TRUE(KLDBFindBaseSchemaTable(QStringLiteral("todocategory"))->errorBox);
    int boxes = 0;
    for (const TKLSchemaTable &t : tables)
        boxes += t.errorBox ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

TEST(SchemaCatalog, ColumnSpotChecks)
{
    struct Case {
        const char *table;
        const char *column;
        int position; // 1-based
        TKLColumnClass cls;
        int length;
        // False means that the builder writes no NULL word; it does not mean NOT NULL.
        // history.system has false here and comes out as "INTEGER default 0" on SQL Server.
        bool nullClause;
        const char *defaultText;
        // An escaped column is written as {id name} for SQL Server, such as {id text}, and under
        // its plain name for PostgreSQL; BuilderWritesClassesNullDefaultsAndEscapes checks both
        // forms.
        bool escaped;
    };
    // The quotes belong to the value: the default text is put into the DDL as it stands, so a text
    // default has to carry its own SQL quotes while a number such as 60 has none.
    const char *none = "'{11111111-1111-1111-1111-111111111111}'";
    const Case cases[] = {
        {"users", "password", 5, TKLColumnClass::Varchar, 80, true, "", true},
        {"users", "billingunit", 16, TKLColumnClass::Int, 0, true, "60", false},
        {"users", "hoursday", 20, TKLColumnClass::Float, 0, true, "8", false},
        {"users", "lastchange", 35, TKLColumnClass::Changetime, 0, true, "", false},
        {"projecttypes", "active", 4, TKLColumnClass::Int, 0, false, "1", false},
        {"todocategory", "comment", 3, TKLColumnClass::Varchar, 80, true, "", false},
        {"rights", "rightname", 2, TKLColumnClass::Varchar, 160, false, "", false},
        {"clients", "userdefined10", 24, TKLColumnClass::Varchar, 40, true, "", false},
        {"contacts", "active", 7, TKLColumnClass::Smallint, 0, false, "1", false},
        {"contacts", "comment", 6, TKLColumnClass::Memo, 0, true, "", false},
        {"projects", "client_nr", 2, TKLColumnClass::Guid, 0, true, none, false},
        {"projects", "projecttype_nr", 31, TKLColumnClass::Guid, 0, true, none, false},
        {"projects", "flatrateprice", 26, TKLColumnClass::Money, 0, true, "0", false},
        {"notes", "text", 5, TKLColumnClass::Memo, 0, true, "", true},
        {"todo", "text", 13, TKLColumnClass::Varchar, 128, true, "", true},
        {"todo", "comment", 14, TKLColumnClass::Memo, 0, true, "", true},
        {"times", "todo_nr", 13, TKLColumnClass::Guid, 0, false, none, false},
        {"times", "lastchangeby_nr", 20, TKLColumnClass::Guid, 0, true, "", false},
        {"history", "system", 8, TKLColumnClass::Int, 0, false, "0", true},
        {"documents", "password", 10, TKLColumnClass::Varchar, 80, true, "", true},
        {"documents", "comment", 15, TKLColumnClass::Memo, 0, true, "", false},
        {"documents", "documentfolder_nr", 13, TKLColumnClass::Guid, 0, false, none, false},
        {"documents", "filecontent", 5, TKLColumnClass::Blob, 0, true, "", false},
        {"documents", "date_created", 26, TKLColumnClass::Changetime, 0, true, "", false},
        {"reportpresets", "ReportPreset_Nr", 1, TKLColumnClass::Guid, 0, false, "", false},
        {"reportreportgroups", "visible", 4, TKLColumnClass::Smallint, 0, false, "1", false},
        {"syncclients", "IsActive", 7, TKLColumnClass::Int, 0, false, "", false},
        {"syncclients", "LastSyncDate", 8, TKLColumnClass::Changetime, 0, false, "", false},
        {"itemcategory", "color", 3, TKLColumnClass::Int, 0, false, "0", false},
        {"catalogitems", "itemname", 2, TKLColumnClass::Varchar, 200, false, "", false},
        {"projectitems", "itemunit_nr", 13, TKLColumnClass::Guid, 0, false, "", false},
        {"invoiceitems", "itemtext", 3, TKLColumnClass::Memo, 0, false, "", false},
        {"invoiceitems", "daterange_hidehours", 20, TKLColumnClass::Int, 0, false, "0", false},
        {"textphrases", "shortcut", 2, TKLColumnClass::Varchar, 5, false, "", false},
        {"userprojects", "favouritecounter", 8, TKLColumnClass::Int, 0, false, "0", false},
    };
    for (const Case &c : cases) {
        const std::string where = std::string(c.table) + "." + c.column;
        const TKLSchemaTable *t = KLDBFindBaseSchemaTable(QString::fromUtf8(c.table));
        ASSERT_NE(t, nullptr) << where;
        // Guards the index in the next line. Position 5 for users.password reads columns[4], so
        // the table needs at least five columns. A failure here ends the whole test, and the
        // remaining cases are not looked at.
        ASSERT_GE(t->columns.size(), c.position) << where;
        const TKLSchemaColumn &col = t->columns[c.position - 1];
        EXPECT_EQ(col.name, QString::fromUtf8(c.column)) << where;
        EXPECT_EQ(col.cls, c.cls) << where;
        EXPECT_EQ(col.length, c.length) << where;
        EXPECT_EQ(col.nullClause, c.nullClause) << where;
        EXPECT_EQ(col.defaultText, QString::fromUtf8(c.defaultText)) << where;
        EXPECT_EQ(col.escaped, c.escaped) << where;
    }
    // Column counts of every table.
    const QList<int> counts = {35, 10, 5, 7, 5, 6, 5, 5, 7, 5, 29, 30, 58, 10, 25, 20, 13, 8, 26, 9, 8, 6, 7,
                               5,  6,  5, 5, 10, 13, 7, 6, 7, 8, 14, 6, 5, 9, 11, 21, 23, 24, 15, 12, 23, 10, 15};
    const auto &tables = KLDBBaseSchemaTables();
    // The counts are matched to the tables by creation order, so a new table in the middle needs
    // its count at the same place. The loop stops at the shorter list; the number of tables is
    // asserted in HoldsTheFortySixTablesInCreationOrder.
    for (int i = 0; i < tables.size() && i < counts.size(); ++i)
        EXPECT_EQ(tables[i].columns.size(), counts[i]) << tables[i].name.toStdString();
}

TEST(SchemaCatalog, AuditColumnsOfTheSecondHalf)
{
    // The table must be in the base schema, as the result of the lookup is used directly.
    auto names = [](const char *table) {
        QStringList out;
        for (const TKLSchemaColumn &c : KLDBFindBaseSchemaTable(QString::fromUtf8(table))->columns)
            out << c.name;
        return out;
    };
    const QStringList audit = {"date_created", "creator_nr", "storniert", "storniertvon_nr", "lastchange",
                               "lastchangeby_nr"};
    // Returns the audit columns in the order of the table, not in that of the list above, and
    // compares names case-sensitively. A table with none of them gives an empty list, as
    // reportpresets does.
    auto auditOf = [&](const char *table) {
        QStringList out;
        for (const QString &n : names(table))
            if (audit.contains(n))
                out << n;
        return out;
    };
    EXPECT_EQ(auditOf("reportpresets"), QStringList());
    EXPECT_EQ(auditOf("syncruns"), QStringList());
    EXPECT_EQ(auditOf("syncdefs"), QStringList{"lastchange"});
    EXPECT_EQ(auditOf("syncitems"), QStringList{"lastchange"});
    EXPECT_EQ(auditOf("synclog"), QStringList{"date_created"});
    for (const char *t : {"logbook", "messaging", "updatelog"}) {
        EXPECT_TRUE(auditOf(t).contains(QStringLiteral("date_created"))) << t;
        EXPECT_FALSE(auditOf(t).contains(QStringLiteral("lastchange"))) << t;
    }
    // Skips the first 21 columns and expects the five that are left, which fits the 26 columns
    // counted for documents. The order matters here: date_created is the last one, as in the spot
    // check at position 26.
    EXPECT_EQ(names("documents").mid(21),
              (QStringList{"storniert", "lastchange", "lastchangeby_nr", "creator_nr", "date_created"}));
}

TEST(SchemaCatalog, BuilderWritesClassesNullDefaultsAndEscapes)
{
    const TKLSchemaTable *history = KLDBFindBaseSchemaTable(QStringLiteral("history"));
    // This overload gets the column types as an argument, so the SQL Server, PostgreSQL and MySQL
    // checks do not depend on which types an earlier test made current.
    const QString mssql = KLDBCreateTableBuildSQL(*history, KLDBColumnTypesFor(kldbtMSSQL), kldbtMSSQL);
    EXPECT_TRUE(mssql.startsWith(QStringLiteral("create table history ("))) << mssql.toStdString();
    EXPECT_TRUE(mssql.contains(QStringLiteral("history_nr uniqueidentifier PRIMARY KEY,"))) << mssql.toStdString();
    EXPECT_TRUE(mssql.contains(QStringLiteral("{id text} NVARCHAR(MAX) NULL,"))) << mssql.toStdString();
    EXPECT_TRUE(mssql.contains(QStringLiteral("{id system} INTEGER default 0,"))) << mssql.toStdString();
    // The last column has no comma after it, and the closing bracket stands on a line of its own.
    // The other fragments include their comma, so they also check that nothing follows the NULL or
    // default clause.
    EXPECT_TRUE(mssql.endsWith(QStringLiteral("lastchange DATETIME NULL\n)"))) << mssql.toStdString();
    const QString pg = KLDBCreateTableBuildSQL(*history, KLDBColumnTypesFor(kldbtPostgreSQL), kldbtPostgreSQL);
    EXPECT_TRUE(pg.contains(QStringLiteral("text TEXT NULL,"))) << pg.toStdString();
    EXPECT_TRUE(pg.contains(QStringLiteral("system INT default 0,"))) << pg.toStdString();
    EXPECT_FALSE(pg.contains(QStringLiteral("{id"))) << pg.toStdString();

    const TKLSchemaTable *projects = KLDBFindBaseSchemaTable(QStringLiteral("projects"));
    const QString my = KLDBCreateTableBuildSQL(*projects, KLDBColumnTypesFor(kldbtMySQL), kldbtMySQL);
    EXPECT_TRUE(my.contains(
        QStringLiteral("client_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',")))
        << my.toStdString();
    EXPECT_TRUE(my.contains(QStringLiteral("projectname NVARCHAR(80),"))) << my.toStdString();
    EXPECT_TRUE(my.contains(QStringLiteral("{id comment} LONGTEXT CHARSET utf8 NULL,")) == false);
    // This also fails for an escaped column: in "{id comment} LONGTEXT" a bracket stands between
    // the name and the type, so the plain text would not be found.
    EXPECT_TRUE(my.contains(QStringLiteral("comment LONGTEXT CHARSET utf8 NULL,"))) << my.toStdString();

    // The overload with the current types uses the last KLDBSetColumnTypes call.
    KLDBSetColumnTypes(kldbtSQLite);
    const TKLSchemaTable *contacts = KLDBFindBaseSchemaTable(QStringLiteral("contacts"));
    const QString lite = KLDBCreateTableBuildSQL(*contacts, kldbtSQLite);
    EXPECT_TRUE(lite.contains(QStringLiteral("active SMALLINT default 1,"))) << lite.toStdString();
    EXPECT_TRUE(lite.contains(QStringLiteral("contact_nr UNIQUEIDENTIFIER PRIMARY KEY,"))) << lite.toStdString();
}

// Firebird 3 takes no bare NULL clause and no name over 31 bytes: every table of
// the schema up to the newest level, its indexes and foreign keys reach a
// Firebird server without either, and the words Firebird reserves quoted.
TEST(SchemaCatalog, FirebirdDdlHasNoNullClauseAndNoNameOverItsLimit)
{
    RecordingConnection rc(kldbtFirebird);
    TKLADConnection *adc = &rc.conn;
    const TKLColumnTypes types = KLDBColumnTypesFor(kldbtFirebird);
    // A copy, because the tables of the later levels are appended to it. The base tables stay in
    // front, which makes the CREATE TABLE of users the first recorded statement.
    QList<TKLSchemaTable> tables = KLDBBaseSchemaTables();
    for (const QList<TKLSchemaTable> *later :
         {&detail::KLPatch83To88Tables(), &detail::KLDBPatchlevel89Tables(), &detail::KLDBPatchlevel90Tables(),
          &detail::KLDBPatchlevel91Tables(), &detail::KLDBPatchlevel93Tables(), &detail::KLDBPatchlevel94Tables(),
          &detail::KLDBPatchlevel97Tables()})
        tables += *later;
    int nullClauses = 0;
    for (const TKLSchemaTable &table : tables) {
        const QString ddl = KLDBCreateTableBuildSQL(table, types, kldbtFirebird);
        for (const TKLSchemaColumn &c : table.columns)
            nullClauses += c.nullClause ? 1 : 0;
        // Finds a NULL word unless "default" stands directly before it. "VARCHAR(128) NULL" is a
        // hit and so is "NOT NULL", while "INT default NULL" is let through.
        static const QRegularExpression nullClause(QStringLiteral("(?<!default) NULL\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(ddl.contains(nullClause)) << ddl.toStdString();
        KLDBExecSQLAdc(adc, ddl, false);
        for (const QString &column : table.indexes)
            PatchDBCreateIndex(adc, table.name, column);
        for (const TKLSchemaForeignKey &fk : table.foreignKeys)
            PatchDBAddForeignKey(adc, table.name, fk.refTable, fk.column);
    }
    EXPECT_GT(nullClauses, 100);   // the catalogue has them; Firebird's DDL leaves them out
    const QStringList statements = rc.log->texts();
    // More statements than tables shows that indexes and foreign keys were recorded too, so the
    // length check below covers their names as well.
    EXPECT_GT(statements.size(), tables.size());
    // The names of each statement as the server reads them (literals left out).
    static const QRegularExpression names(QStringLiteral("'(?:[^']|'')*'|\"((?:[^\"]|\"\")*)\"|([A-Za-z_][A-Za-z0-9_$]*)"));
    for (const QString &sql : statements) {
        for (auto it = names.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Group 1 holds a quoted name without its quotes, group 2 a bare word. A string
            // literal fills neither, so the name is empty and passes with 0 bytes; without that
            // alternative the words inside literals would be measured as names. SQL keywords are
            // measured too, but they are short enough.
            const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            // The limit counts bytes, not characters, hence the size of the UTF-8 form.
            EXPECT_LE(name.toUtf8().size(), 31) << name.toStdString() << " in " << sql.toStdString();
        }
    }
    const QString users = statements.first();
    EXPECT_TRUE(users.startsWith(QStringLiteral("create table users"))) << users.toStdString();
    EXPECT_TRUE(users.contains(QStringLiteral("\"ADMIN\" INTEGER default 0,"))) << users.toStdString();
    EXPECT_TRUE(users.contains(QStringLiteral("email VARCHAR(128),"))) << users.toStdString();
    // value(0) gives an empty string if no statement matches, so a missing employments table shows
    // up as a failed expectation below.
    const QString employments =
        statements.filter(QRegularExpression(QStringLiteral("^create table employments "))).value(0);
    // The name used on the other servers, vacationdaysentitlementfirstyear, has 32 characters and
    // is one over the limit; with "1st" in place of "first" it has 30.
    EXPECT_TRUE(employments.contains(QStringLiteral("vacationdaysentitlement1styear FLOAT default 0")))
        << employments.toStdString();
    // Index names over the limit are cut with the checksum of the whole name.
    EXPECT_TRUE(statements.contains(QStringLiteral("CREATE INDEX %1 ON \"CLIENTCLIENTCATEGORY\" (clientcategory_nr)")
                                        .arg(KLDBSqlDialect(kldbtFirebird)
                                                 .objectName(QStringLiteral("clientclientcategoryclientcategory_nrIndex")))))
        << statements.filter(QStringLiteral("CREATE INDEX")).join(u'\n').toStdString();
}

// The line format the base schema and the later patch steps are written in.
TEST(SchemaCatalog, ParserReadsEveryItemOfTheLineFormat)
{
    // The text opens with an empty line, which the parser has to skip. The lines below a table
    // line belong to that table until the next one starts.
    const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QStringLiteral(
        "\n"
        "table first errorbox\n"
        "  first_nr guid pk\n"
        "  name varchar(40) null esc\n"
        "  other_nr guid default=none\n"
        "  amount money default=0\n"
        "  index name other_nr\n"
        "  fk other_nr second\n"
        "  step\n"
        "table second\n"
        "  second_nr guid pk\n"
        "  note memo default=:emptyguid\n"));
    ASSERT_EQ(tables.size(), 2);
    const TKLSchemaTable &first = tables[0];
    EXPECT_EQ(first.name, QStringLiteral("first"));
    EXPECT_TRUE(first.errorBox);
    EXPECT_TRUE(first.progressStepAfter);
    ASSERT_EQ(first.columns.size(), 4);
    EXPECT_TRUE(first.columns[0].primaryKey);
    EXPECT_EQ(first.columns[0].cls, TKLColumnClass::Guid);
    EXPECT_EQ(first.columns[1].cls, TKLColumnClass::Varchar);
    EXPECT_EQ(first.columns[1].length, 40);
    EXPECT_TRUE(first.columns[1].nullClause);
    EXPECT_TRUE(first.columns[1].escaped);
    EXPECT_FALSE(first.columns[1].primaryKey);
    // The word none is replaced by the quoted GUID constant; other defaults, such as 0 or
    // :emptyguid, are kept letter for letter.
    EXPECT_EQ(first.columns[2].defaultText, QString::fromUtf16(KLDBNoneGuidDefault));
    EXPECT_EQ(first.columns[3].defaultText, QStringLiteral("0"));
    // One index line with two names means two indexes of one column each, not one index over both:
    // buildDdl() issues a CREATE INDEX for each entry.
    EXPECT_EQ(first.indexes, (QStringList{"name", "other_nr"}));
    ASSERT_EQ(first.foreignKeys.size(), 1);
    EXPECT_EQ(first.foreignKeys[0].column, QStringLiteral("other_nr"));
    // The foreign key names a table that the text defines only further down, so the parser does
    // not demand that the target is already known.
    EXPECT_EQ(first.foreignKeys[0].refTable, QStringLiteral("second"));
    const TKLSchemaTable &second = tables[1];
    EXPECT_FALSE(second.errorBox);
    EXPECT_FALSE(second.progressStepAfter);
    // Any other default is taken as written.
    EXPECT_EQ(second.columns[1].defaultText, QStringLiteral(":emptyguid"));
}

TEST(SchemaCatalog, ParserRejectsAMalformedLineNamingIt)
{
    // Each text has its mistake in its last line, since the checks below derive the expected line
    // number and line text from the end. A new case has to keep to this.
    const struct {
        const char *text;
        const char *why;
    } cases[] = {
        {"  lonely_nr guid pk", "a column before any table"},
        {"table t extra", "an unknown table option"},
        {"table t\n  t_nr guid", "the first column without pk"},
        {"table t\n  t_nr guid pk\n  other guid pk", "a second key column"},
        {"table t\n  t_nr guid pk\n  name varchar", "varchar without length"},
        {"table t\n  t_nr guid pk\n  n int(4)", "a length on another class"},
        {"table t\n  t_nr guid pk\n  n text", "an unknown class"},
        {"table t\n  t_nr guid pk\n  n int unique", "an unknown column option"},
        {"table t\n  t_nr guid pk\n  fk t_nr", "a foreign key without its table"},
        {"table t\n  t_nr guid pk\n  index", "an index without column"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        try {
            KLDBParseSchemaCatalog(text);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const EInvalidArgument &e) {
            const QString lastLine = text.split(u'\n').last();
            EXPECT_TRUE(e.message().contains(QStringLiteral("line %1: ").arg(text.count(u'\n') + 1)))
                << c.why << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(lastLine)) << c.why << ": " << e.message().toStdString();
        }
    }
}

// The complete DDL of a new level-82 database per server type, as the server
// receives it, equals the reviewed golden file.
TEST(SchemaCatalog, DdlOfEveryServerTypeMatchesGoldenFile)
{
    test::RecordingNotifier quiet;
    for (int type = 0; type <= 6; ++type) {
        const QStringList statements = buildDdl(type);
        // system, patchlog and its index, 46 tables, 40 indexes; foreign keys
        // only where the server type has them.
        const int fks = (type == kldbtMSAccess || type == kldbtSQLite) ? 0 : 17;
        // The sum is 106 statements with foreign keys and 89 without. It is checked besides the
        // golden file, so rewriting the golden files cannot hide a lost or extra statement.
        EXPECT_EQ(statements.size(), 3 + 46 + 40 + fks) << "type " << type;
        KLTestExpectGolden(schemaGoldenDir() + QStringLiteral("/newdb_level82_type%1.sql").arg(type), test::KLTestDdlText(statements));
    }
}

// KLDBCreateSchema issues exactly the catalogue's DDL, in order, with the
// tables' indexes and foreign keys right after them, and announces and makes
// 35 progress steps.
TEST(SchemaCatalog, CreateSchemaRunsTheCatalogueDdlInOrder)
{
    // Two server types with foreign keys and one without.
    for (int type : {kldbtMSSQL, kldbtOracle, kldbtMSAccess}) {
        // Drops system, patchlog and the patchlog index, so the list starts with the users table.
        // buildDdl() has closed its own connection by the time rc opens one under the same name.
        QStringList expected = buildDdl(type).mid(3);
        RecordingConnection rc(type);
        ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC)));
        TKLRecordingPatchProgress sink;
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, true);
        QStringList errors;
        KLDBSetColumnTypes(quint8(type));
        const bool ok = KLDBCreateSchema(&rc.conn, nullptr, &errors);
        ClosePatchlevelProgress();
        EXPECT_TRUE(ok) << "type " << type << errors.join(u'\n').toStdString();
        QStringList ddl;
        // KLDBCreateSchema sends more than schema statements, so only those that isDdl() accepts
        // are compared, in the order they were sent.
        for (const QString &s : rc.log->texts())
            if (isDdl(s))
                ddl << s;
        // The message lists the statements beyond the expected number; it is empty if the run
        // issued too few.
        EXPECT_EQ(ddl.size(), expected.size()) << "type " << type << ": "
                                                << ddl.mid(expected.size()).join(u'\n').toStdString();
        for (int i = 0; i < qMin(ddl.size(), expected.size()); ++i) {
            if (ddl[i] != expected[i]) {
                ADD_FAILURE() << "type " << type << ", statement " << i << "\n run:      " << ddl[i].toStdString()
                              << "\n expected: " << expected[i].toStdString();
                // Only the first difference is reported, because one missing or extra statement
                // shifts all that follow and would make each of them differ.
                break;
            }
        }
        const auto rec = sink.levelRecord(KLDBBaseSchemaLevel);
        // Announced and made steps must both equal the constant, so a step added to the catalogue
        // or to the row inserts has to be matched there.
        EXPECT_EQ(rec.announced, KLDBCreateSchemaProgressSteps) << "type " << type;
        EXPECT_EQ(rec.made, KLDBCreateSchemaProgressSteps) << "type " << type;
        EXPECT_EQ(rec.overflow, 0) << "type " << type;
    }
}

// A failed CREATE TABLE: the later tables are still created, but no later
// index or foreign key is attempted, and the result is false.
TEST(SchemaCatalog, FailedCreateTableStopsLaterIndexesButNotTables)
{
    RecordingConnection rc(kldbtMSSQL);
    rc.log->failOn(QStringLiteral("create table notes"), QSqlError::StatementError, QStringLiteral("2714"),
                   QStringLiteral("There is already an object named 'notes'"));
    QStringList errors;
    // Set here because the current types may still be those of another server type from an earlier
    // test.
    KLDBSetColumnTypes(kldbtMSSQL);
    EXPECT_FALSE(KLDBCreateSchema(&rc.conn, nullptr, &errors));
    const QStringList texts = rc.log->texts();
    int creates = 0, laterIndexes = 0;
    bool pastNotes = false;
    for (const QString &s : texts) {
        if (s.startsWith(QStringLiteral("create table ")))
            ++creates;
        // From this statement on, indexes and foreign keys are counted, and those of notes itself
        // are included because they would come right after its CREATE TABLE.
        if (s.startsWith(QStringLiteral("create table notes")))
            pastNotes = true;
        else if (pastNotes && (s.startsWith(QStringLiteral("CREATE INDEX")) || s.startsWith(QStringLiteral("ALTER TABLE"))))
            ++laterIndexes;
    }
    // The failed statement is in the log as well, so 46 means that each table was attempted, not
    // that each was created.
    EXPECT_EQ(creates, 46);
    EXPECT_EQ(laterIndexes, 0);
    EXPECT_TRUE(errors.join(u'\n').contains(QStringLiteral("There is already an object named 'notes'")))
        << errors.join(u'\n').toStdString();
}
