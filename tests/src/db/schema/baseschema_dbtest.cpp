// A new database at level 82 on the real servers: the tables of the
// catalogue with their columns, types, nullability and indexes, the none
// rows, the default rows, the progress and the patch log.

#include "schema_testkit.h"
#include "sqldialect.h"

#include <QSqlRecord>

using namespace kl;
using namespace kl::test;

namespace {

// Builds a complete schema on whichever server the suite runs against and reads it back through
// that server's own catalogue. The tests first call createNewDatabase or buildBaseSchemaLevel82,
// then hold the results of columnsOf, indexesOf and foreignKeysOf against KLDBBaseSchemaTables.
// The helpers branch on server() because the catalogues differ in their queries, in the case of
// stored names and in how they spell types. MariaDB is the branch without a test of its own, so a
// further server would land there until it gets its own.
class BaseSchema : public SchemaDbTest {
protected:
    // system, patchlog, then the base schema with a recording progress.
    bool createNewDatabase(QStringList &log)
    {
        // The returned flag is that of the base schema alone. The messages collect in log, which
        // the first test prints when the flag is false.
        createSystemTable();
        return createBaseSchema(log);
    }

    // The type a column of the class is stored with, as the server's catalogue
    // reports it (SQLite: the declared type).
    QString expectedType(const TKLSchemaColumn &c) const
    {
        // Only the SQLite branch uses t: SQLite keeps the declared text, so a Varchar of length 80
        // is expected as "nvarchar(80)". The other servers report names of their own instead of
        // the declared ones, so their spellings are written out by hand below.
        const TKLColumnTypes t = KLDBColumnTypesFor(quint8(serverType()));
        if (server() == TestServer::SQLite)
            return t.typeName(c.cls, c.length).toLower();
        if (server() == TestServer::PostgreSQL) {
            // The Varchar text must equal what columnsOf puts together from data_type and
            // character_maximum_length. A new column class needs a case here and in the other
            // switches; without one, control runs on into the MariaDB switch at the end.
            switch (c.cls) {
            case TKLColumnClass::Guid: return QStringLiteral("character varying(38)");
            case TKLColumnClass::Varchar: return QStringLiteral("character varying(%1)").arg(c.length);
            case TKLColumnClass::Changetime:
            case TKLColumnClass::Datetime: return QStringLiteral("timestamp without time zone");
            case TKLColumnClass::Int:
            case TKLColumnClass::Smallint: return QStringLiteral("integer");
            case TKLColumnClass::Float: return QStringLiteral("double precision");
            case TKLColumnClass::Money: return QStringLiteral("numeric");
            case TKLColumnClass::Memo: return QStringLiteral("text");
            case TKLColumnClass::Blob: return QStringLiteral("bytea");
            }
        }
        // Memo and Blob share one type code in Firebird's catalogue and columnsOf reads no sub
        // type, so both are expected as "blob". Float and Money are both declared FLOAT there and
        // come back alike as well.
        if (server() == TestServer::Firebird) {
            switch (c.cls) {
            case TKLColumnClass::Guid: return QStringLiteral("varchar(38)");
            case TKLColumnClass::Varchar: return QStringLiteral("varchar(%1)").arg(c.length);
            case TKLColumnClass::Changetime:
            case TKLColumnClass::Datetime: return QStringLiteral("timestamp");
            case TKLColumnClass::Int:
            case TKLColumnClass::Smallint: return QStringLiteral("integer");
            case TKLColumnClass::Float:
            case TKLColumnClass::Money: return QStringLiteral("float");
            case TKLColumnClass::Memo:
            case TKLColumnClass::Blob: return QStringLiteral("blob");
            }
        }
        // These strings follow column_type, which carries length and precision. This is the one
        // server here where Changetime and Datetime differ: the first has no fractional seconds,
        // the second has six digits.
        switch (c.cls) { // MariaDB
        case TKLColumnClass::Guid: return QStringLiteral("varchar(38)");
        case TKLColumnClass::Varchar: return QStringLiteral("varchar(%1)").arg(c.length);
        case TKLColumnClass::Changetime: return QStringLiteral("datetime");
        case TKLColumnClass::Datetime: return QStringLiteral("datetime(6)");
        case TKLColumnClass::Int:
        case TKLColumnClass::Smallint: return QStringLiteral("int(10)");
        case TKLColumnClass::Float:
        case TKLColumnClass::Money: return QStringLiteral("double");
        case TKLColumnClass::Memo: return QStringLiteral("longtext");
        case TKLColumnClass::Blob: return QStringLiteral("longblob");
        }
        // Reached only by a value outside the listed classes. The empty string equals no type the
        // catalogue reports, so the comparison in the test fails instead of passing unnoticed.
        return {};
    }

    // One column as the catalogue reports it. The type is already in the spelling expectedType
    // produces, so the two strings compare directly; the name keeps the server's case, and the
    // caller lowers it.
    struct ColumnInfo {
        QString name;
        QString type;
        bool nullable = true;
    };

    // The columns of a table in order, from the server's catalogue.
    QList<ColumnInfo> columnsOf(const QString &table)
    {
        // A table the server does not know gives an empty list, not an error, so a caller has to
        // compare the size before it indexes into the result.
        QList<ColumnInfo> out;
        QSqlQuery q(db());
        if (server() == TestServer::SQLite) {
            q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            while (q.next())
                out.append({q.value(1).toString(), q.value(2).toString().toLower(), q.value(3).toInt() == 0});
        } else if (server() == TestServer::PostgreSQL) {
            // current_schema() keeps tables of the same name in other schemas out, and the
            // ordering matters because the test compares the columns by position.
            q.prepare(QStringLiteral("select column_name, data_type, character_maximum_length, is_nullable "
                                     "from information_schema.columns where table_schema = current_schema() and "
                                     "table_name = ? order by ordinal_position"));
            // PostgreSQL folds unquoted names to lower case and the catalogue compares
            // case-sensitively, so a name with capitals would find no rows.
            q.addBindValue(table.toLower());
            q.exec();
            while (q.next()) {
                QString type = q.value(1).toString();
                // The length is null for types without a declared one, such as text or integer, so
                // only the varchar columns get a suffix: "character varying" with 38 becomes
                // "character varying(38)".
                if (!q.value(2).isNull())
                    type += QStringLiteral("(%1)").arg(q.value(2).toInt());
                out.append({q.value(0).toString(), type, q.value(3).toString() == u"YES"});
            }
        } else if (server() == TestServer::Firebird) {
            // A column's type is not in the relation's own row but in rdb$fields, reached through
            // the field source. The trim removes the blanks with which Firebird pads names in its
            // system tables.
            q.prepare(QStringLiteral("select trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$character_length, "
                                     "rf.rdb$null_flag from rdb$relation_fields rf join rdb$fields f on "
                                     "f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? "
                                     "order by rf.rdb$field_position"));
            // Firebird folds unquoted names to upper case, the opposite of PostgreSQL, so the
            // lookup has to do the same.
            q.addBindValue(table.toUpper());
            q.exec();
            while (q.next()) {
                // The type codes of Firebird's catalogue.
                QString type;
                // Code 37 with a character length of 38 gives "varchar(38)". A code without a case
                // keeps its number in the text, for example "type 16", so a failed comparison
                // shows which code the server reported.
                switch (q.value(1).toInt()) {
                case 8: type = QStringLiteral("integer"); break;
                case 10: type = QStringLiteral("float"); break;
                case 35: type = QStringLiteral("timestamp"); break;
                case 37: type = QStringLiteral("varchar(%1)").arg(q.value(2).toInt()); break;
                case 261: type = QStringLiteral("blob"); break;
                default: type = QStringLiteral("type %1").arg(q.value(1).toInt()); break;
                }
                // The flag is null, not 0, for a nullable column; toInt() turns that null into 0,
                // so both count as nullable.
                out.append({q.value(0).toString(), type, q.value(3).toInt() == 0});
            }
        } else {
            // column_type is read instead of data_type because only it includes the length, as in
            // "varchar(38)" or "int(10)". database() limits the rows to the connected database.
            q.prepare(QStringLiteral("select column_name, column_type, is_nullable from information_schema.columns "
                                     "where table_schema = database() and table_name = ? order by ordinal_position"));
            q.addBindValue(table);
            q.exec();
            while (q.next())
                out.append({q.value(0).toString(), q.value(1).toString().toLower(), q.value(2).toString() == u"YES"});
        }
        return out;
    }

    // Index names of a table, lower case.
    QStringList indexesOf(const QString &table)
    {
        // The list can also hold indexes the server makes itself, such as the one behind a primary
        // key. Callers therefore ask whether a name is contained and do not compare whole lists.
        QStringList out;
        QSqlQuery q(db());
        if (server() == TestServer::SQLite) {
            q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(table));
            while (q.next())
                out << q.value(1).toString().toLower();
        } else if (server() == TestServer::PostgreSQL) {
            q.prepare(QStringLiteral("select indexname from pg_indexes where schemaname = current_schema() and "
                                     "tablename = ?"));
            q.addBindValue(table.toLower());
            q.exec();
            while (q.next())
                out << q.value(0).toString().toLower();
        } else if (server() == TestServer::Firebird) {
            q.prepare(QStringLiteral("select trim(rdb$index_name) from rdb$indices where rdb$relation_name = ?"));
            q.addBindValue(table.toUpper());
            q.exec();
            while (q.next())
                out << q.value(0).toString().toLower();
        } else {
            // The statistics view has one row per indexed column, so an index over two columns
            // would appear twice without the distinct.
            q.prepare(QStringLiteral("select distinct index_name from information_schema.statistics where "
                                     "table_schema = database() and table_name = ?"));
            q.addBindValue(table);
            q.exec();
            while (q.next())
                out << q.value(0).toString().toLower();
        }
        return out;
    }

    // Counts the foreign keys of a table. Where the count comes from a query that returns no row
    // the result is -1, which cannot be mistaken for a table without foreign keys.
    int foreignKeysOf(const QString &table)
    {
        if (server() == TestServer::SQLite) {
            QSqlQuery q(db());
            q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table));
            int n = 0;
            while (q.next())
                ++n;
            return n;
        }
        if (server() == TestServer::Firebird) {
            QSqlQuery q(db());
            q.prepare(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$relation_name = ? "
                                     "and rdb$constraint_type = 'FOREIGN KEY'"));
            q.addBindValue(table.toUpper());
            q.exec();
            return q.next() ? q.value(0).toInt() : -1;
        }
        // The two servers name the current schema by different functions. The call goes into the
        // statement text, since a bound value would be compared as a plain string and never
        // evaluated.
        const QString schema = server() == TestServer::PostgreSQL ? QStringLiteral("current_schema()")
                                                                 : QStringLiteral("database()");
        QSqlQuery q(db());
        q.prepare(QStringLiteral("select count(*) from information_schema.table_constraints where table_schema = %1 "
                                 "and table_name = ? and constraint_type = 'FOREIGN KEY'")
                      .arg(schema));
        q.addBindValue(server() == TestServer::PostgreSQL ? table.toLower() : table);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST_F(BaseSchema, NewDatabaseHasTablesNoneRowsDefaultsProgressAndPatchlog)
{
    QStringList errors;
    ASSERT_TRUE(createNewDatabase(errors)) << errors.join(u'\n').toStdString();

    // 46 tables of the catalogue + system + patchlog.
    QStringList tables;
    // tables() without an argument leaves out views and the server's system tables, which the
    // count below relies on. The names are lowered because the servers fold them differently.
    for (const QString &t : db().tables())
        tables << t.toLower();
    EXPECT_EQ(tables.size(), 48) << tables.join(u',').toStdString();
    for (const TKLSchemaTable &t : KLDBBaseSchemaTables())
        EXPECT_TRUE(tables.contains(t.name.toLower())) << t.name.toStdString();

    // The cancelled none rows, and the live none project type.
    for (const char *table : {"users", "clients", "projects", "todo"}) {
        const QString key = QString::fromUtf8(table) == u"todo" ? QStringLiteral("todo_nr")
                                                                 : QString::fromUtf8(table).chopped(1) + u"_nr";
        EXPECT_EQ(rawValue(QStringLiteral("select count(*) from %1 where %2 = '%3' and storniert is not null")
                               .arg(QString::fromUtf8(table), key, kNone))
                      .toInt(),
                  1)
            << table;
    }
    EXPECT_EQ(rawValue(QStringLiteral("select typename from projecttypes where projecttype_nr = '%1' and storniert is "
                                      "null")
                           .arg(kNone))
                  .toString(),
              QStringLiteral("< kein >"));
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from projecttypes where lastchange is null")).toInt(), 0);
    // The none project is its own parent with the none type and client.
    EXPECT_EQ(rawValue(QStringLiteral("select parent_project_nr from projects where project_nr = '%1'").arg(kNone))
                  .toString(),
              kNone);
    // Every none-GUID default names an existing row once the defaults are written.
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from documentfolders where documentfolder_nr = '%1'").arg(kNone))
                  .toInt(),
              1);
    expectRawRowCounts({{"todocategory", 10}, {"itemunits", 20}, {"itemcategory", 8}, {"catalogitems", 10},
                        {"projecttypes", 27}});
    EXPECT_EQ(rawValue(QStringLiteral("select max(itemnumber) from catalogitems")).toInt(), 9);
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from reportgroups where lastchange is not null")).toInt(), 7);
    // Rights before user groups: "Alle Rechte" holds rights.
    EXPECT_GT(rawValue(QStringLiteral("select count(*) from rights")).toInt(), 400);
    EXPECT_GT(rawValue(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = "
                                      "'{D57E371C-56A4-4EA4-8C6F-069A0C94F217}'"))
                  .toInt(),
              0);

    // 35 progress steps announced and made.
    const auto rec = sink.levelRecord(KLDBBaseSchemaLevel);
    // The announced and the made steps are checked separately, so a step added to the level
    // without raising the announced total shows up as a difference.
    EXPECT_EQ(rec.announced, 35);
    EXPECT_EQ(rec.made, 35);
    EXPECT_EQ(rec.overflow, 0);

    // The patch log of level 82.
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from patchlog")).toInt(), 1);
    // This read and the next have no where clause; that is unambiguous only because the count
    // before them expects a single row.
    EXPECT_EQ(rawValue(QStringLiteral("select newpatchlevel from patchlog")).toInt(), 82);
    EXPECT_EQ(rawValue(QStringLiteral("select successfull from patchlog")).toInt(), 1);
}

// The real database equals the catalogue: columns in order, types by class,
// nullability (only the key is not nullable), indexes and foreign keys.
// The database is the base schema the tests of the single levels share (its
// run is the case above's).
TEST_F(BaseSchema, RealSchemaEqualsTheCatalogue)
{
    buildBaseSchemaLevel82();
    // A fatal assertion inside the helper ends only the helper, so the test has to ask for it here
    // before it reads a schema that may be incomplete.
    ASSERT_FALSE(HasFatalFailure());
    for (const TKLSchemaTable &t : KLDBBaseSchemaTables()) {
        const std::string tn = t.name.toStdString();
        const QList<ColumnInfo> cols = columnsOf(t.name);
        // This has to be a fatal check: the loop takes its bound from cols but also indexes
        // t.columns, so with more real columns than catalogued ones it would read past the end.
        ASSERT_EQ(cols.size(), t.columns.size()) << tn;
        for (int i = 0; i < cols.size(); ++i) {
            const TKLSchemaColumn &c = t.columns[i];
            const std::string where = tn + "." + c.name.toStdString();
            // The catalogue name goes through the dialect first, because a column may be stored
            // under another name on a given server; both sides are then lowered.
            EXPECT_EQ(cols[i].name.toLower(), KLDBSqlDialect(serverType()).columnName(c.name).toLower()) << where;
            EXPECT_EQ(cols[i].type, expectedType(c)) << where;
            // The key is left out because the servers disagree: SQLite lets a PRIMARY KEY column
            // without NOT NULL hold nulls and reports it as nullable, while the others make a key
            // column not null.
            if (!c.primaryKey) {
                EXPECT_TRUE(cols[i].nullable) << where;
            }
        }
        const QStringList indexes = indexesOf(t.name);
        // An index is named after table, column and the word Index: "userprojects" with
        // "project_nr" gives "userprojectsproject_nrindex" once lowered. That is 27 characters, so
        // it would fit Firebird's limit unshortened.
        for (const QString &col : t.indexes) {
            // Firebird takes no name over 31 bytes: longer ones are shortened.
            const QString name =
                KLDBSqlDialect(serverType()).objectName(t.name + col + QStringLiteral("Index")).toLower();
            EXPECT_TRUE(indexes.contains(name)) << tn << ": " << name.toStdString() << " in "
                                                << indexes.join(u',').toStdString();
        }
        // No foreign keys on SQLite (the primitive adds none there).
        const int fks = server() == TestServer::SQLite ? 0 : int(t.foreignKeys.size());
        EXPECT_EQ(foreignKeysOf(t.name), fks) << tn;
    }
}

// A CREATE TABLE that meets a conflicting object fails: the later tables are
// still created, no later index is, the result is false, and the failed
// level's patch-log row stays.
TEST_F(BaseSchema, ConflictingObjectFailsTheLevelButLaterTablesExist)
{
    // Takes the name of a catalogue table with another shape before the level runs, so that the
    // level's own CREATE TABLE for it fails.
    exec(QStringLiteral("create table notes (x int)"));
    QStringList errors;
    EXPECT_FALSE(createNewDatabase(errors));
    EXPECT_FALSE(errors.isEmpty());
    QStringList tables;
    for (const QString &t : db().tables())
        tables << t.toLower();
    // SQLite runs the level in a transaction, which the failure rolls back;
    // elsewhere the later tables stay.
    EXPECT_EQ(tables.contains(QStringLiteral("userprojects")), server() != TestServer::SQLite);
    // This holds on every server for different reasons: on SQLite the table itself is gone after
    // the rollback, so its index list is empty; elsewhere the table exists but its index was not
    // made.
    EXPECT_FALSE(indexesOf(QStringLiteral("userprojects")).contains(QStringLiteral("userprojectsproject_nrindex")));
    EXPECT_EQ(rawValue(QStringLiteral("select successfull from patchlog")).toInt(), 0);
}
