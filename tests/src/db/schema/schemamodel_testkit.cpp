#include "schemamodel_testkit.h"

#include "dbparams.h"
#include "kl_recordingconnection.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "patchdriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace kl::test {

namespace {

QRegularExpression rx(const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// An identifier without its quotes (", `, [ ]) and schema prefix, in lower case.
QString bare(QString id)
{
    id = id.trimmed();
    const qsizetype dot = id.lastIndexOf(u'.');
    if (dot >= 0 && !id.endsWith(u'"') && !id.endsWith(u'`'))
        id = id.mid(dot + 1);
    else if (dot >= 0 && (id.endsWith(u'"') || id.endsWith(u'`'))) {
        const QChar q = id.back();
        const qsizetype open = id.lastIndexOf(q, id.size() - 2);
        if (open > 0 && id[open - 1] == u'.')
            id = id.mid(open);
    }
    if (id.size() >= 2 && ((id.front() == u'"' && id.back() == u'"') || (id.front() == u'`' && id.back() == u'`') ||
                           (id.front() == u'[' && id.back() == u']')))
        id = id.mid(1, id.size() - 2);
    return id.toLower();
}

// Splits at the separator where no parenthesis or quote is open.
QStringList splitTop(const QString &text, QChar separator)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            --depth;
        } else if (depth == 0 && (separator.isSpace() ? c.isSpace() : c == separator)) {
            if (!current.trimmed().isEmpty() || !separator.isSpace())
                parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

QStringList bareList(const QString &text)
{
    QStringList out;
    for (const QString &part : splitTop(text, u','))
        out << bare(part);
    return out;
}

// "name type... [PRIMARY KEY] [NOT NULL | NULL] [DEFAULT value]"; false when malformed.
bool parseColumn(const QString &definition, TModelColumn &column, bool &primaryKey)
{
    const QStringList tokens = splitTop(definition, u' ');
    if (tokens.size() < 2)
        return false;
    column = TModelColumn();
    column.name = bare(tokens[0]);
    primaryKey = false;
    static const QSet<QString> keywords = {QStringLiteral("primary"), QStringLiteral("not"), QStringLiteral("null"),
                                           QStringLiteral("default")};
    int i = 1;
    QStringList type;
    while (i < tokens.size() && !keywords.contains(tokens[i].toLower()))
        type << tokens[i++];
    if (type.isEmpty())
        return false;
    column.type = type.join(u' ');
    while (i < tokens.size()) {
        const QString word = tokens[i].toLower();
        if (word == u"primary" && i + 1 < tokens.size() && tokens[i + 1].toLower() == u"key") {
            primaryKey = true;
            i += 2;
        } else if (word == u"not" && i + 1 < tokens.size() && tokens[i + 1].toLower() == u"null") {
            column.notNull = true;
            i += 2;
        } else if (word == u"null") {
            ++i;
        } else if (word == u"default" && i + 1 < tokens.size()) {
            column.defaultText = tokens.mid(i + 1).join(u' ');
            i = int(tokens.size());
        } else {
            return false;
        }
    }
    return true;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

TModelColumn *TModelTable::column(const QString &columnName)
{
    for (TModelColumn &c : columns)
        if (c.name == columnName.toLower())
            return &c;
    return nullptr;
}

const TModelColumn *TModelTable::column(const QString &columnName) const
{
    return const_cast<TModelTable *>(this)->column(columnName);
}

TModelTable *TSchemaModel::table(const QString &name)
{
    for (TModelTable &t : tables)
        if (t.name == name.toLower())
            return &t;
    return nullptr;
}

const TModelTable *TSchemaModel::table(const QString &name) const
{
    return const_cast<TSchemaModel *>(this)->table(name);
}

const TModelIndex *TSchemaModel::index(const QString &name) const
{
    for (const TModelIndex &i : indexes)
        if (i.name == name.toLower())
            return &i;
    return nullptr;
}

bool TSchemaModel::isDdl(const QString &sql)
{
    static const QRegularExpression head = rx("^\\s*(create|alter|drop|sp_rename)\\s");
    return head.match(sql).hasMatch();
}

bool TSchemaModel::apply(const QString &sql, QString *error)
{
    if (!isDdl(sql))
        return true;
    QString s = sql.simplified();
    while (s.endsWith(u';'))
        s.chop(1);

    static const QRegularExpression createTable = rx("^create table ([^\\s(]+) ?\\((.*)\\)$");
    static const QRegularExpression createIndex =
        rx("^create (unique )?index (\\S+) on ([^\\s(]+) ?\\(([^)]*)\\)( with primary)?$");
    static const QRegularExpression dropTable = rx("^drop table (if exists )?(\\S+)$");
    static const QRegularExpression alter = rx("^alter table (\\S+) (.*)$");
    static const QRegularExpression rename = rx("^sp_rename '([^.']+)\\.([^']+)' ?, ?'([^']+)'$");

    if (auto m = createTable.match(s); m.hasMatch()) {
        const QString name = bare(m.captured(1));
        if (table(name))
            return fail(error, QStringLiteral("table %1 exists").arg(name));
        TModelTable t;
        t.name = name;
        for (const QString &item : splitTop(m.captured(2), u',')) {
            static const QRegularExpression pk = rx("^primary key ?\\(([^)]*)\\)$");
            if (auto p = pk.match(item); p.hasMatch()) {
                t.primaryKey = bareList(p.captured(1));
                continue;
            }
            TModelColumn c;
            bool isKey = false;
            if (!parseColumn(item, c, isKey)) {
                unparsed << sql;
                return true;
            }
            if (t.column(c.name))
                return fail(error, QStringLiteral("column %1.%2 given twice").arg(name, c.name));
            if (isKey)
                t.primaryKey = {c.name};
            t.columns << c;
        }
        createSql.insert(name, s);
        tables << t;
        return true;
    }
    if (auto m = createIndex.match(s); m.hasMatch()) {
        TModelIndex ix{bare(m.captured(2)), bare(m.captured(3)), bareList(m.captured(4))};
        TModelTable *t = table(ix.table);
        if (!t)
            return fail(error, QStringLiteral("index %1: no table %2").arg(ix.name, ix.table));
        if (index(ix.name))
            return fail(error, QStringLiteral("index %1 exists").arg(ix.name));
        for (const QString &c : ix.columns)
            if (!t->column(c))
                return fail(error, QStringLiteral("index %1: no column %2.%3").arg(ix.name, ix.table, c));
        if (!m.captured(5).isEmpty())
            t->primaryKey = ix.columns;
        else
            indexes << ix;
        return true;
    }
    if (auto m = dropTable.match(s); m.hasMatch()) {
        const QString name = bare(m.captured(2));
        if (!table(name))
            return m.captured(1).isEmpty() ? fail(error, QStringLiteral("no table %1").arg(name)) : true;
        tables.removeIf([&](const TModelTable &t) { return t.name == name; });
        createSql.remove(name);
        indexes.removeIf([&](const TModelIndex &i) { return i.table == name; });
        foreignKeys.removeIf([&](const TModelForeignKey &f) { return f.table == name; });
        return true;
    }
    if (auto m = rename.match(s); m.hasMatch()) {
        TModelTable *t = table(m.captured(1));
        TModelColumn *c = t ? t->column(m.captured(2)) : nullptr;
        if (!c)
            return fail(error, QStringLiteral("no column %1.%2").arg(m.captured(1), m.captured(2)));
        c->name = m.captured(3).toLower();
        return true;
    }
    if (auto m = alter.match(s); m.hasMatch()) {
        const QString name = bare(m.captured(1));
        const QString rest = m.captured(2);
        static const QRegularExpression noOp = rx("^(rebuild|row_format ?=.*|character set .*|convert to .*|drop constraint .*)$");
        static const QRegularExpression fk = rx("^add foreign key ?\\(([^)]*)\\) references ([^\\s(]+) ?\\(([^)]*)\\)$");
        static const QRegularExpression pk = rx("^add (constraint \\S+ )?primary key ?\\(([^)]*)\\)$");
        static const QRegularExpression drop = rx("^drop (column )?(\\S+)$");
        static const QRegularExpression add = rx("^add (column )?(.*)$");
        static const QRegularExpression renameTo = rx("^rename to (\\S+)$");
        TModelTable *t = table(name);
        if (!t)
            return fail(error, QStringLiteral("no table %1").arg(name));
        if (noOp.match(rest).hasMatch())
            return true;
        if (auto r = renameTo.match(rest); r.hasMatch()) {
            const QString newName = bare(r.captured(1));
            if (table(newName))
                return fail(error, QStringLiteral("table %1 exists").arg(newName));
            t->name = newName;
            // SQLite writes the new name into the kept text, quoted.
            static const QRegularExpression head = rx("^(create table )([^\\s(]+)");
            createSql.insert(newName, createSql.take(name).replace(head, QStringLiteral("\\1\"%1\"").arg(newName)));
            for (TModelIndex &i : indexes)
                if (i.table == name)
                    i.table = newName;
            for (TModelForeignKey &f : foreignKeys) {
                if (f.table == name)
                    f.table = newName;
                if (f.refTable == name)
                    f.refTable = newName;
            }
            return true;
        }
        if (auto f = fk.match(rest); f.hasMatch()) {
            TModelForeignKey key{name, bare(f.captured(1)), bare(f.captured(2)), bare(f.captured(3))};
            const TModelTable *ref = table(key.refTable);
            if (!t->column(key.column) || !ref || !ref->column(key.refColumn))
                return fail(error, QStringLiteral("foreign key %1.%2: no target %3.%4")
                                       .arg(name, key.column, key.refTable, key.refColumn));
            foreignKeys << key;
            return true;
        }
        if (auto p = pk.match(rest); p.hasMatch()) {
            if (!t->primaryKey.isEmpty())
                return fail(error, QStringLiteral("table %1 has a primary key").arg(name));
            const QStringList columns = bareList(p.captured(2));
            for (const QString &c : columns)
                if (!t->column(c))
                    return fail(error, QStringLiteral("primary key: no column %1.%2").arg(name, c));
            t->primaryKey = columns;
            return true;
        }
        if (auto d = drop.match(rest); d.hasMatch()) {
            const QString column = bare(d.captured(2));
            if (!t->column(column))
                return fail(error, QStringLiteral("no column %1.%2").arg(name, column));
            t->columns.removeIf([&](const TModelColumn &c) { return c.name == column; });
            indexes.removeIf([&](const TModelIndex &i) { return i.table == name && i.columns.contains(column); });
            foreignKeys.removeIf([&](const TModelForeignKey &f) { return f.table == name && f.column == column; });
            t->primaryKey.removeAll(column);
            return true;
        }
        if (auto a = add.match(rest); a.hasMatch()) {
            TModelColumn c;
            bool isKey = false;
            if (!parseColumn(a.captured(2), c, isKey) || isKey) {
                unparsed << sql;
                return true;
            }
            if (t->column(c.name))
                return fail(error, QStringLiteral("column %1.%2 exists").arg(name, c.name));
            t->columns << c;
            // SQLite appends the definition to the kept text.
            QString &text = createSql[name];
            if (const qsizetype close = text.lastIndexOf(u')'); close > 0)
                text.insert(close, QStringLiteral(", ") + a.captured(2).trimmed());
            return true;
        }
    }
    unparsed << sql;
    return true;
}

QString TSchemaModel::text() const
{
    QList<const TModelTable *> sorted;
    for (const TModelTable &t : tables)
        sorted << &t;
    std::sort(sorted.begin(), sorted.end(), [](auto *a, auto *b) { return a->name < b->name; });
    QString out;
    for (const TModelTable *t : sorted) {
        out += QStringLiteral("table %1").arg(t->name);
        if (!t->primaryKey.isEmpty())
            out += QStringLiteral(" (key %1)").arg(t->primaryKey.join(QStringLiteral(", ")));
        out += u'\n';
        for (const TModelColumn &c : t->columns) {
            out += QStringLiteral("  %1 %2").arg(c.name, c.type);
            if (c.notNull)
                out += QStringLiteral(" not null");
            if (!c.defaultText.isEmpty())
                out += QStringLiteral(" default ") + c.defaultText;
            out += u'\n';
        }
        for (const TModelIndex &i : indexes)
            if (i.table == t->name)
                out += QStringLiteral("  index %1 (%2)\n").arg(i.name, i.columns.join(QStringLiteral(", ")));
        for (const TModelForeignKey &f : foreignKeys)
            if (f.table == t->name)
                out += QStringLiteral("  foreign key %1 -> %2.%3\n").arg(f.column, f.refTable, f.refColumn);
    }
    return out;
}

// ---------------------------------------------------------------- model connection

namespace {

using Outcome = TRecordingLog::Outcome;

Outcome command()
{
    return Outcome();
}

Outcome refused(const QString &message)
{
    Outcome o;
    o.failed = true;
    o.error = QSqlError(message, message, QSqlError::StatementError, QStringLiteral("1"));
    return o;
}

Outcome rows(const QStringList &columns, const QList<QVariantList> &values)
{
    Outcome o;
    o.isSelect = true;
    o.columns = columns;
    o.rows = values;
    return o;
}

// What the model answers: DDL, the stored level, and the existence tests.
std::optional<Outcome> answer(TSchemaModel &model, const QString &sql, const QVariantList &values)
{
    const QString s = sql.simplified();
    if (TSchemaModel::isDdl(s)) {
        QString error;
        if (model.apply(s, &error))
            return command();
        model.refused << s + QStringLiteral(": ") + error;
        return refused(error);
    }
    static const QRegularExpression raise =
        rx("^update (\\S+) set patchlevel ?= ?(\\d+) ?(where patchlevel ?< ?(\\d+))?$");
    if (auto m = raise.match(s); m.hasMatch() && bare(m.captured(1)) == u"system") {
        const int level = m.captured(2).toInt();
        if (model.systemRow && (m.captured(3).isEmpty() || model.patchlevel < m.captured(4).toInt()))
            model.patchlevel = level;
        return command();
    }
    static const QRegularExpression insertSystem = rx("^insert into (\\S+) ?\\(");
    if (auto m = insertSystem.match(s); m.hasMatch() && bare(m.captured(1)) == u"system") {
        model.systemRow = true;
        model.patchlevel = 0;
        return command();
    }
    static const QRegularExpression readLevel = rx("^select patchlevel from (\\S+)( .*)?$");
    if (auto m = readLevel.match(s); m.hasMatch() && bare(m.captured(1)) == u"system") {
        if (!model.table(QStringLiteral("system")))
            return refused(QStringLiteral("no table system"));
        return rows({QStringLiteral("patchlevel")},
                    model.systemRow ? QList<QVariantList>{{model.patchlevel}} : QList<QVariantList>{});
    }
    static const QRegularExpression countSystem = rx("^select count\\(\\*\\)( as \\w+)? from (\\S+)$");
    if (auto m = countSystem.match(s); m.hasMatch() && bare(m.captured(2)) == u"system")
        return rows({QStringLiteral("anzahl")}, {{model.systemRow ? 1 : 0}});
    // SQLite's catalogue, as its rebuild of a table reads it: the kept text
    // of a table, its indexes (no triggers) and their columns; no foreign
    // keys, and the switches off.
    static const QRegularExpression sqliteTable =
        rx("^select name, sql from sqlite_master where type = 'table' and lower\\(name\\) = (\\?|:\\w+)$");
    static const QRegularExpression sqliteIndexes =
        rx("^select name, sql from sqlite_master where type in \\('index', 'trigger'\\) and lower\\(tbl_name\\) = (\\?|:\\w+) .*$");
    static const QRegularExpression sqliteIndexInfo = rx("^select name from pragma_index_info\\((\\?|:\\w+)\\)$");
    static const QRegularExpression sqliteReferences = rx("^select distinct m\\.name from sqlite_master m, pragma_foreign_key_list.*$");
    static const QRegularExpression sqlitePragma = rx("^pragma (foreign_keys|legacy_alter_table|foreign_key_check\\(.*\\))$");
    if (sqliteTable.match(s).hasMatch() && values.size() == 1) {
        const TModelTable *t = model.table(values[0].toString());
        return rows({QStringLiteral("name"), QStringLiteral("sql")},
                    t ? QList<QVariantList>{{t->name, model.createSql.value(t->name)}} : QList<QVariantList>{});
    }
    if (sqliteIndexes.match(s).hasMatch() && values.size() == 1) {
        QList<QVariantList> found;
        for (const TModelIndex &i : model.indexes)
            if (i.table == values[0].toString().toLower())
                found.append({i.name, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                          .arg(i.name, i.table, i.columns.join(QStringLiteral(", ")))});
        return rows({QStringLiteral("name"), QStringLiteral("sql")}, found);
    }
    if (sqliteIndexInfo.match(s).hasMatch() && values.size() == 1) {
        QList<QVariantList> found;
        if (const TModelIndex *i = model.index(values[0].toString()))
            for (const QString &c : i->columns)
                found.append({c});
        return rows({QStringLiteral("name")}, found);
    }
    if (sqliteReferences.match(s).hasMatch())
        return rows({QStringLiteral("name")}, {});
    if (auto m = sqlitePragma.match(s); m.hasMatch())
        return m.captured(1).startsWith(u"foreign_key_check", Qt::CaseInsensitive)
                   ? rows({QStringLiteral("table")}, {})
                   : rows({m.captured(1)}, {{0}});
    // The column lists of every index (table, index, column per row, in
    // index order), as a level that looks for indexes by their columns reads
    // them on each server.
    static const QRegularExpression indexColumns =
        rx("^select .+ from (sqlite_master m join pragma_index_info|pg_index x |information_schema\\.statistics "
           "where table_schema = database\\(\\) and index_name <> 'primary'|rdb\\$indices i join rdb\\$index_segments|"
           "sys\\.indexes i join sys\\.tables|user_ind_columns c ).*$");
    if (indexColumns.match(s).hasMatch() && values.isEmpty()) {
        QList<QVariantList> found;
        for (const TModelIndex &i : model.indexes)
            for (const QString &c : i.columns)
                found.append({i.table, i.name, c});
        return rows({QStringLiteral("tablename"), QStringLiteral("indexname"), QStringLiteral("columnname")}, found);
    }
    // The existence tests: refused where the table or a column is missing.
    static const QRegularExpression probe = rx("^select (.+) from (\\S+) where 1 ?= ?0$");
    // A read of one table: the columns asked for (every one for *), no rows.
    static const QRegularExpression read = rx("^select (.+?) from (\\S+)( (where|order by|group by) .*)?$");
    static const QRegularExpression identifier = rx("^[a-z_][a-z0-9_$]*$");
    const auto probed = probe.match(s);
    const auto m = probed.hasMatch() ? probed : read.match(s);
    if (m.hasMatch()) {
        const TModelTable *t = model.table(bare(m.captured(2)));
        if (!t)
            return probed.hasMatch() ? std::optional(refused(QStringLiteral("no table %1").arg(bare(m.captured(2)))))
                                     : std::nullopt;
        QStringList columns;
        if (m.captured(1).trimmed() == u"*") {
            for (const TModelColumn &c : t->columns)
                columns << c.name;
        } else {
            for (const QString &c : bareList(m.captured(1))) {
                if (probed.hasMatch() && !t->column(c))
                    return refused(QStringLiteral("no column %1.%2").arg(t->name, c));
                if (!identifier.match(c).hasMatch() || !t->column(c))
                    return std::nullopt;
                columns << c;
            }
        }
        return rows(columns, {});
    }
    // Counts: the model has no rows.
    static const QRegularExpression count = rx("^select count\\(");
    if (count.match(s).hasMatch() && values.isEmpty())
        return rows({QStringLiteral("anzahl")}, {{0}});
    // The index tests of the patch steps (one bound name).
    static const QRegularExpression indexTest =
        rx("^select count\\(\\*\\) from (sqlite_master|pg_indexes|information_schema\\.statistics|rdb\\$indices|"
           "sys\\.indexes|user_indexes) ");
    if (indexTest.match(s).hasMatch() && values.size() == 1)
        return rows({QStringLiteral("count")}, {{model.index(values[0].toString()) ? 1 : 0}});
    return std::nullopt;
}

} // namespace

TModelConnection::TModelConnection(int serverType) : m_conn(std::make_unique<TKLADConnection>())
{
    m_conn->SetName(QStringLiteral("adcModel%1").arg(serverType));
    m_conn->SetParams(recordingConnectionParams(serverType));
    m_conn->SetCheckCreateRightsAfterConnect(false);
    m_conn->AfterConnect = [](TKLADConnection &) {};
    m_conn->DriverFactoryForTests = [l = log](int) { return new TRecordingDriver(l); };
    log->setResponder([this](const QString &sql, const QVariantList &values) { return answer(model, sql, values); });
    m_conn->Open();
    log->clearStatements();
}

TModelConnection::~TModelConnection()
{
    m_conn->Close();
    log->setResponder({});
}

QStringList TModelConnection::ddl() const
{
    QStringList out;
    for (const QString &s : log->texts())
        if (TSchemaModel::isDdl(s))
            out << s;
    return out;
}

TSchemaModel KLTestBuildNewDatabaseCatalogue(int serverType, QStringList *ddl, QString *failure)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    TKLRecordingPatchProgress sink;
    TKLScopedPatchProgressSink scopedSink(&sink);
    TModelConnection mc(serverType);
    const bool ok = KLDBApplyPatchLevels(mc.connection());
    if (failure) {
        failure->clear();
        if (!ok || mc.model.patchlevel != KLNewestKnownPatchlevel)
            *failure = QStringLiteral("type %1: the run ended at level %2: %3\n%4\nrefused: %5")
                           .arg(serverType)
                           .arg(mc.model.patchlevel)
                           .arg(sink.errorTexts.join(u'\n'), notifier->texts().join(u'\n'),
                                mc.model.refused.join(u'\n'));
    }
    if (ddl)
        *ddl = mc.ddl();
    return mc.model;
}

// ---------------------------------------------------------------- real databases

namespace {

// Runs a catalogue query; false (with the reason) when it fails.
bool query(const QSqlDatabase &db, const QString &sql, QSqlQuery &q, QString *failure)
{
    q = QSqlQuery(db);
    q.setForwardOnly(true);
    if (q.exec(sql))
        return true;
    if (failure)
        *failure = sql + QStringLiteral(": ") + q.lastError().text();
    return false;
}

// Firebird's field type codes as the type names its DDL uses.
QString firebirdType(int code, int subType, int charLength, int precision, int scale)
{
    switch (code) {
    case 7: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("SMALLINT");
    case 8: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("INTEGER");
    case 16: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength);
    case 261: return subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    case 23: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("type code %1").arg(code);
    }
}

// The catalogue queries of a server, each giving its rows in order: the
// tables (name); the columns (table, column, then what `columnType` and
// `notNull` read); the key columns and the index columns (index, table,
// column; keys without the index); the foreign keys (table, column,
// referenced table, referenced column).
struct TReadQueries {
    QString tables, columns, keys, indexes, foreignKeys;
    std::function<QString(const QSqlQuery &)> columnType;
    std::function<bool(const QSqlQuery &)> notNull;
};

} // namespace

TSchemaModel KLTestReadDatabaseSchema(const QSqlDatabase &db, int serverType, QString *failure)
{
    TSchemaModel model;
    QSqlQuery q;
    auto addColumn = [&](const QString &tableName, const QString &column, const QString &type, bool notNull) {
        TModelTable *t = model.table(tableName);
        if (!t) {
            model.tables << TModelTable{tableName.toLower(), {}, {}};
            t = &model.tables.last();
        }
        t->columns << TModelColumn{column.toLower(), KLTestTypeAsReported(type, serverType), notNull, {}};
    };
    auto addIndexColumn = [&](const QString &name, const QString &tableName, const QString &column) {
        // (MariaDB's index names are the table's own: the same name may stand on several tables.)
        for (TModelIndex &i : model.indexes)
            if (i.name == name.toLower() && i.table == tableName.toLower()) {
                i.columns << column.toLower();
                return;
            }
        model.indexes << TModelIndex{name.toLower(), tableName.toLower(), {column.toLower()}};
    };
    auto addKeyColumn = [&](const QString &tableName, const QString &column) {
        if (TModelTable *t = model.table(tableName))
            t->primaryKey << column.toLower();
    };

    TReadQueries r;
    switch (serverType) {
    case kldbtSQLite: {
        if (!query(db, QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%' "
                                      "order by name"),
                   q, failure))
            return model;
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        for (const QString &name : names) {
            QSqlQuery c;
            if (!query(db, QStringLiteral("pragma table_info(\"%1\")").arg(name), c, failure))
                return model;
            QList<std::pair<int, QString>> key;
            model.tables << TModelTable{name.toLower(), {}, {}};
            while (c.next()) {
                addColumn(name, c.value(1).toString(), c.value(2).toString(), c.value(3).toInt() != 0);
                if (c.value(5).toInt() > 0)
                    key.append({c.value(5).toInt(), c.value(1).toString()});
            }
            std::sort(key.begin(), key.end());
            for (const auto &k : key)
                addKeyColumn(name, k.second);
            QSqlQuery f;
            if (!query(db, QStringLiteral("pragma foreign_key_list(\"%1\")").arg(name), f, failure))
                return model;
            while (f.next())
                model.foreignKeys << TModelForeignKey{name.toLower(), f.value(3).toString().toLower(),
                                                      f.value(2).toString().toLower(), f.value(4).toString().toLower()};
        }
        if (!query(db, QStringLiteral("select name, tbl_name from sqlite_master where type = 'index' and sql is not null "
                                      "order by name"),
                   q, failure))
            return model;
        QList<std::pair<QString, QString>> indexes;
        while (q.next())
            indexes.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto &[name, tableName] : indexes) {
            QSqlQuery i;
            if (!query(db, QStringLiteral("pragma index_info(\"%1\")").arg(name), i, failure))
                return model;
            QList<std::pair<int, QString>> cols;
            while (i.next())
                cols.append({i.value(0).toInt(), i.value(2).toString()});
            std::sort(cols.begin(), cols.end());
            for (const auto &col : cols)
                addIndexColumn(name, tableName, col.second);
        }
        return model;
    }
    case kldbtPostgreSQL:
        r = {QStringLiteral("select table_name from information_schema.tables where table_schema = current_schema() "
                            "and table_type = 'BASE TABLE' order by table_name"),
             QStringLiteral("select c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull "
                            "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                            "join pg_namespace n on n.oid = c.relnamespace "
                            "where n.nspname = current_schema() and c.relkind = 'r' and a.attnum > 0 "
                            "and not a.attisdropped order by c.relname, a.attnum"),
             QStringLiteral("select i.relname, t.relname, a.attname from pg_index x "
                            "join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
                            "join pg_namespace n on n.oid = t.relnamespace "
                            "join lateral unnest(x.indkey) with ordinality k(attnum, ord) on true "
                            "join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
                            "where n.nspname = current_schema() and x.indisprimary order by t.relname, k.ord"),
             QStringLiteral("select i.relname, t.relname, a.attname from pg_index x "
                            "join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
                            "join pg_namespace n on n.oid = t.relnamespace "
                            "join lateral unnest(x.indkey) with ordinality k(attnum, ord) on true "
                            "join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
                            "where n.nspname = current_schema() and not x.indisprimary order by i.relname, k.ord"),
             QStringLiteral("select t.relname, a.attname, r.relname, ra.attname from pg_constraint c "
                            "join pg_class t on t.oid = c.conrelid join pg_class r on r.oid = c.confrelid "
                            "join pg_namespace n on n.oid = t.relnamespace "
                            "join pg_attribute a on a.attrelid = c.conrelid and a.attnum = c.conkey[1] "
                            "join pg_attribute ra on ra.attrelid = c.confrelid and ra.attnum = c.confkey[1] "
                            "where n.nspname = current_schema() and c.contype = 'f'"),
             [](const QSqlQuery &q) { return q.value(2).toString(); },
             [](const QSqlQuery &q) { return q.value(3).toBool(); }};
        break;
    case kldbtMySQL: {
        const QString statistics = QStringLiteral("select index_name, table_name, column_name from "
                                                  "information_schema.statistics where table_schema = database() "
                                                  "and index_name %1 'PRIMARY' order by table_name, index_name, seq_in_index");
        r = {QStringLiteral("select table_name from information_schema.tables where table_schema = database() "
                            "and table_type = 'BASE TABLE' order by table_name"),
             QStringLiteral("select table_name, column_name, column_type, is_nullable from information_schema.columns "
                            "where table_schema = database() order by table_name, ordinal_position"),
             statistics.arg(QStringLiteral("=")), statistics.arg(QStringLiteral("<>")),
             QStringLiteral("select table_name, column_name, referenced_table_name, referenced_column_name "
                            "from information_schema.key_column_usage where table_schema = database() "
                            "and referenced_table_name is not null"),
             [](const QSqlQuery &q) { return q.value(2).toString(); },
             [](const QSqlQuery &q) { return q.value(3).toString() == u"NO"; }};
        break;
    }
    case kldbtFirebird:
        r = {QStringLiteral("select trim(rdb$relation_name) from rdb$relations where "
                            "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null order by 1"),
             QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
                            "f.rdb$field_sub_type, f.rdb$character_length, f.rdb$field_precision, "
                            "f.rdb$field_scale, coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) "
                            "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                            "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                            "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
                            "order by 1, rf.rdb$field_position"),
             QStringLiteral("select trim(c.rdb$index_name), trim(c.rdb$relation_name), trim(s.rdb$field_name) "
                            "from rdb$relation_constraints c "
                            "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                            "where c.rdb$constraint_type = 'PRIMARY KEY' order by 2, s.rdb$field_position"),
             // The indexes the server makes for keys are not the schema's own.
             QStringLiteral("select trim(i.rdb$index_name), trim(i.rdb$relation_name), trim(s.rdb$field_name) "
                            "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                            "join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name "
                            "where coalesce(r.rdb$system_flag, 0) = 0 and not exists (select 1 from "
                            "rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name) "
                            "order by 1, s.rdb$field_position"),
             QStringLiteral("select trim(c.rdb$relation_name), trim(s.rdb$field_name), trim(u.rdb$relation_name), "
                            "trim(us.rdb$field_name) from rdb$relation_constraints c "
                            "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                            "join rdb$ref_constraints rc on rc.rdb$constraint_name = c.rdb$constraint_name "
                            "join rdb$relation_constraints u on u.rdb$constraint_name = rc.rdb$const_name_uq "
                            "join rdb$index_segments us on us.rdb$index_name = u.rdb$index_name "
                            "where c.rdb$constraint_type = 'FOREIGN KEY'"),
             [](const QSqlQuery &q) {
                 return firebirdType(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                                     q.value(6).toInt());
             },
             [](const QSqlQuery &q) { return q.value(7).toInt() != 0; }};
        break;
    default:
        if (failure)
            *failure = QStringLiteral("no schema reader for server type %1").arg(serverType);
        return model;
    }
    auto text = [](const QSqlQuery &q, int i) { return q.value(i).toString().trimmed(); };
    if (!query(db, r.tables, q, failure))
        return model;
    while (q.next())
        model.tables << TModelTable{text(q, 0).toLower(), {}, {}};
    if (!query(db, r.columns, q, failure))
        return model;
    while (q.next())
        addColumn(text(q, 0), text(q, 1), r.columnType(q), r.notNull(q));
    if (!query(db, r.keys, q, failure))
        return model;
    while (q.next())
        addKeyColumn(text(q, 1), text(q, 2));
    if (!query(db, r.indexes, q, failure))
        return model;
    while (q.next())
        addIndexColumn(text(q, 0), text(q, 1), text(q, 2));
    if (!query(db, r.foreignKeys, q, failure))
        return model;
    while (q.next())
        model.foreignKeys << TModelForeignKey{text(q, 0).toLower(), text(q, 1).toLower(), text(q, 2).toLower(),
                                              text(q, 3).toLower()};
    return model;
}

namespace {

// The text with each pattern replaced in turn.
QString rewritten(QString text, const QList<std::pair<QRegularExpression, QString>> &replacements)
{
    for (const auto &[pattern, replacement] : replacements)
        text.replace(pattern, replacement);
    return text;
}

} // namespace

QString KLTestTypeAsReported(const QString &declared, int serverType)
{
    QString t = declared.simplified();
    t.replace(QStringLiteral(" ("), QStringLiteral("("));
    t.replace(QStringLiteral(", "), QStringLiteral(","));
    switch (serverType) {
    case kldbtPostgreSQL: {
        t = t.toLower();
        static const QList<std::pair<QRegularExpression, QString>> names = {
            {rx("^n?varchar\\((\\d+)\\)$"), QStringLiteral("character varying(\\1)")},
            {rx("^n?varchar$"), QStringLiteral("character varying")},
            {rx("^(int|int4|integer)$"), QStringLiteral("integer")},
            {rx("^(int8|bigint)$"), QStringLiteral("bigint")},
            {rx("^(int2|smallint)$"), QStringLiteral("smallint")},
            {rx("^timestamp$"), QStringLiteral("timestamp without time zone")},
            {rx("^timestamp\\((\\d+)\\)$"), QStringLiteral("timestamp(\\1) without time zone")},
            {rx("^(float|float8|double precision)$"), QStringLiteral("double precision")},
            {rx("^(real|float4)$"), QStringLiteral("real")},
            {rx("^decimal"), QStringLiteral("numeric")},
        };
        return rewritten(t, names);
    }
    case kldbtMySQL: {
        t = t.toLower();
        static const QList<std::pair<QRegularExpression, QString>> names = {
            {rx(" (charset|character set|collate) \\w+"), QString()},
            {rx("^nvarchar"), QStringLiteral("varchar")},
            {rx("^integer"), QStringLiteral("int")},
            // the display width of whole-number types says nothing about what they hold
            {rx("^(tinyint|smallint|int|bigint)\\(\\d+\\)"), QStringLiteral("\\1")},
            {rx("^double precision$"), QStringLiteral("double")},
        };
        return rewritten(t, names);
    }
    case kldbtFirebird: {
        t = t.toUpper();
        static const QList<std::pair<QRegularExpression, QString>> names = {
            {rx("^INT$"), QStringLiteral("INTEGER")},
            {rx("^BLOB SUB_TYPE (0|BINARY)$"), QStringLiteral("BLOB")},
            {rx("^BLOB SUB_TYPE 1$"), QStringLiteral("BLOB SUB_TYPE TEXT")},
        };
        return rewritten(t, names);
    }
    default:
        return t.toUpper();
    }
}

QStringList KLTestCompareSchemas(const TSchemaModel &catalogue, const TSchemaModel &database, int serverType)
{
    QStringList out;
    const bool serverTypeHasGlobalIndexNames = serverType != kldbtMySQL;
    auto text = [](const QStringList &l) { return l.isEmpty() ? QStringLiteral("none") : l.join(QStringLiteral(", ")); };
    for (const TModelTable &ct : catalogue.tables) {
        const TModelTable *dt = database.table(ct.name);
        if (!dt) {
            out << QStringLiteral("table %1: in the catalogue, missing in the database").arg(ct.name);
            continue;
        }
        if (ct.primaryKey != dt->primaryKey)
            out << QStringLiteral("table %1: primary key: catalogue (%2), database (%3)")
                       .arg(ct.name, text(ct.primaryKey), text(dt->primaryKey));
        for (const TModelColumn &cc : ct.columns) {
            const TModelColumn *dc = dt->column(cc.name);
            if (!dc) {
                out << QStringLiteral("column %1.%2: in the catalogue (%3), missing in the database")
                           .arg(ct.name, cc.name, cc.type);
                continue;
            }
            const QString expectedType = KLTestTypeAsReported(cc.type, serverType);
            if (expectedType != dc->type)
                out << QStringLiteral("column %1.%2: type: catalogue \"%3\" (declared \"%4\"), database \"%5\"")
                           .arg(ct.name, cc.name, expectedType, cc.type, dc->type);
            // A key column takes no nulls, except on SQLite, whose keys other
            // than integer ones do.
            const bool keyColumn = ct.primaryKey.contains(cc.name) && serverType != kldbtSQLite;
            const bool expectedNotNull = cc.notNull || keyColumn;
            if (expectedNotNull != dc->notNull)
                out << QStringLiteral("column %1.%2: nullability: catalogue %3, database %4")
                           .arg(ct.name, cc.name, expectedNotNull ? QStringLiteral("not null") : QStringLiteral("null"),
                                dc->notNull ? QStringLiteral("not null") : QStringLiteral("null"));
        }
        for (const TModelColumn &dc : dt->columns)
            if (!ct.column(dc.name))
                out << QStringLiteral("column %1.%2: in the database (%3), not in the catalogue")
                           .arg(ct.name, dc.name, dc.type);
    }
    for (const TModelTable &dt : database.tables)
        if (!catalogue.table(dt.name))
            out << QStringLiteral("table %1: in the database, not in the catalogue").arg(dt.name);

    // An index by its table and name (MariaDB's index names are the table's own).
    auto findIndex = [&](const TSchemaModel &m, const TModelIndex &ix) -> const TModelIndex * {
        for (const TModelIndex &i : m.indexes)
            if (i.name == ix.name && (i.table == ix.table || serverTypeHasGlobalIndexNames))
                return &i;
        return nullptr;
    };
    for (const TModelIndex &ci : catalogue.indexes) {
        const TModelIndex *di = findIndex(database, ci);
        if (!di)
            out << QStringLiteral("index %1 on %2 (%3): in the catalogue, missing in the database")
                       .arg(ci.name, ci.table, text(ci.columns));
        else if (di->table != ci.table || di->columns != ci.columns)
            out << QStringLiteral("index %1: catalogue on %2 (%3), database on %4 (%5)")
                       .arg(ci.name, ci.table, text(ci.columns), di->table, text(di->columns));
    }
    for (const TModelIndex &di : database.indexes) {
        if (findIndex(catalogue, di))
            continue;
        // MariaDB gives a foreign key column an index of its own where it has none.
        const bool foreignKeyIndex =
            serverType == kldbtMySQL && di.columns.size() == 1 &&
            std::any_of(database.foreignKeys.cbegin(), database.foreignKeys.cend(), [&](const TModelForeignKey &f) {
                return f.table == di.table && f.column == di.columns.first();
            });
        if (!foreignKeyIndex)
            out << QStringLiteral("index %1 on %2 (%3): in the database, not in the catalogue")
                       .arg(di.name, di.table, text(di.columns));
    }

    auto fkText = [](const TModelForeignKey &f) {
        return QStringLiteral("%1.%2 -> %3.%4").arg(f.table, f.column, f.refTable, f.refColumn);
    };
    for (const TModelForeignKey &f : catalogue.foreignKeys)
        if (!database.foreignKeys.contains(f))
            out << QStringLiteral("foreign key %1: in the catalogue, missing in the database").arg(fkText(f));
    for (const TModelForeignKey &f : database.foreignKeys)
        if (!catalogue.foreignKeys.contains(f))
            out << QStringLiteral("foreign key %1: in the database, not in the catalogue").arg(fkText(f));
    return out;
}

QString KLTestDdlText(const QStringList &statements)
{
    QString text;
    for (const QString &s : statements)
        text += s + QStringLiteral(";\n\n");
    return text;
}

void KLTestExpectGolden(const QString &path, const QString &text)
{
    if (qEnvironmentVariableIntValue("KL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(text.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString() << " (KL_UPDATE_GOLDEN=1 writes it)";
    const QString golden = QString::fromUtf8(f.readAll());
    if (golden == text)
        return;
    const QStringList a = golden.split(u'\n'), b = text.split(u'\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString l = i < a.size() ? a[i] : QString(), r = i < b.size() ? b[i] : QString();
        if (l != r) {
            ADD_FAILURE() << path.toStdString() << ":" << i + 1 << "\n golden: " << l.toStdString()
                          << "\n built:  " << r.toStdString();
            return;
        }
    }
}

} // namespace kl::test
