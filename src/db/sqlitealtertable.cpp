#include "sqlitealtertable.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <QRegularExpression>

#include <functional>

namespace kl {

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'' || c == u'`' || c == u'[';
}

// The index of the quote that closes the quoted part opened at `at` (a doubled
// quote stands for itself), or -1.
qsizetype closingQuote(const QString &text, qsizetype at)
{
    const QChar close = text.at(at) == u'[' ? QChar(u']') : text.at(at);
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text.at(i) != close)
            continue;
        if (close != u']' && i + 1 < text.size() && text.at(i + 1) == close) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The positions of the bracket that opens the column list and of the one
// that closes it; false when the text has none.
bool columnList(const QString &sql, qsizetype *open, qsizetype *close)
{
    int depth = 0;
    *open = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (isQuote(c)) {
            i = closingQuote(sql, i);
            if (i < 0)
                return false;
            continue;
        }
        if (c == u'(') {
            if (depth++ == 0 && *open < 0)
                *open = i;
        } else if (c == u')') {
            if (--depth == 0) {
                *close = i;
                return *open >= 0;
            }
        }
    }
    return false;
}

// The parts of a list split at its commas outside brackets and quotes, trimmed.
QStringList splitTopLevel(const QString &list)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (isQuote(c)) {
            const qsizetype end = closingQuote(list, i);
            i = end < 0 ? list.size() - 1 : end;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << list.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << list.mid(start).trimmed();
    return parts;
}

// The first token of a column definition: the name, unquoted; *length takes
// the length of the token as written.
QString firstToken(const QString &part, qsizetype *length)
{
    if (part.isEmpty()) {
        *length = 0;
        return QString();
    }
    if (isQuote(part.at(0))) {
        const qsizetype end = closingQuote(part, 0);
        if (end < 0) {
            *length = part.size();
            return part.mid(1);
        }
        *length = end + 1;
        QString name = part.mid(1, end - 1);
        if (part.at(0) != u'[')
            name.replace(QString(2, part.at(0)), QString(part.at(0)));
        return name;
    }
    qsizetype end = 0;
    while (end < part.size() && !part.at(end).isSpace() && part.at(end) != u'(')
        ++end;
    *length = end;
    return part.left(end);
}

// Whether the part is a table constraint rather than a column.
bool isTableConstraint(const QString &part)
{
    if (!part.isEmpty() && isQuote(part.at(0)))
        return false;
    qsizetype length = 0;
    const QString word = firstToken(part, &length).toUpper();
    return word == u"CONSTRAINT" || word == u"PRIMARY" || word == u"UNIQUE" || word == u"CHECK" ||
           word == u"FOREIGN";
}

// Whether the text names the column as a word of its own (plain or quoted).
bool namesColumn(const QString &text, const QString &column)
{
    static const QString wordChars = QStringLiteral("[A-Za-z0-9_$]");
    const QRegularExpression word(QStringLiteral("(^|[^A-Za-z0-9_$])%1(?!%2)")
                                      .arg(QRegularExpression::escape(column), wordChars),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

QString quotedName(const QString &name)
{
    QString q = name;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The lines of a failure, as the execute procedures write them.
bool failed(QStringList *log, const QString &message, const QString &sql)
{
    if (log)
        log->append(KLDBExecErrorLogLines(message, sql));
    return false;
}

// Runs the statement as written (no macros or escapes: the table texts come
// from the database itself); a database error goes to the log.
bool run(TKLADConnection *adc, const QString &sql, QStringList *log)
{
    try {
        adc->EnsureConnected();
        adc->ExecDirect(sql);
        return true;
    } catch (const EDBEngineError &e) {
        return failed(log, e.message(), sql);
    }
}

// The first column of every row of a read with one bound value.
QStringList readColumn(TKLADConnection *adc, const QString &sql, const QString &param, const QString &value)
{
    QStringList out;
    auto q = KLDBOpenSQLParams(sql, {{param, value}}, false, adc);
    for (q->First(); !q->Eof(); q->Next())
        out << q->Fields(0).AsString();
    return out;
}

int pragmaValue(TKLADConnection *adc, const char *pragma)
{
    return KLDBOpenSQLValueAdc(adc, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)), TVariant(0), false).toInt();
}

// Runs `work` under a savepoint, inside the caller's transaction or as one of
// its own: what it did stays when it answers true, else it is undone. Foreign
// keys are enforced off for a transaction of its own (SQLite takes that switch
// only outside transactions), as SQLite's procedure for table changes asks.
bool underSavepoint(TKLADConnection *adc, QStringList *log, bool needsForeignKeysOff,
                    const std::function<bool()> &work)
{
    const bool own = !adc->InTransaction();
    const bool switchKeys = own && needsForeignKeysOff && pragmaValue(adc, "foreign_keys") != 0;
    if (switchKeys && !run(adc, QStringLiteral("PRAGMA foreign_keys = OFF"), log))
        return false;
    const QString name = QStringLiteral("kl_altertable");
    const auto restoreKeys = [&](QStringList *to) {
        if (switchKeys)
            run(adc, QStringLiteral("PRAGMA foreign_keys = ON"), to);
    };
    if (!run(adc, QStringLiteral("SAVEPOINT ") + name, log)) {
        restoreKeys(nullptr);
        return false;
    }
    bool ok = false;
    try {
        ok = work();
        if (!ok)
            run(adc, QStringLiteral("ROLLBACK TO ") + name, nullptr);
        if (!run(adc, QStringLiteral("RELEASE ") + name, log))
            ok = false;
    } catch (...) {
        // Whatever stopped it midway (a read that raised, a release that did
        // not get through): nothing of it stays.
        run(adc, QStringLiteral("ROLLBACK TO ") + name, nullptr);
        run(adc, QStringLiteral("RELEASE ") + name, nullptr);
        restoreKeys(nullptr);
        throw;
    }
    restoreKeys(log);
    return ok;
}

// The stored name and CREATE TABLE text of a table (empty when missing).
std::pair<QString, QString> tableText(TKLADConnection *adc, const QString &table)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select name, sql from sqlite_master where type = 'table' and "
                                              "lower(name) = :tablename"),
                               {{QStringLiteral("tablename"), table.toLower()}}, false, adc);
    if (q->Eof())
        return {};
    return {q->Fields(0).AsString(), q->Fields(1).AsString()};
}

// The tables whose foreign keys point at the table.
QStringList referencingTables(TKLADConnection *adc, const QString &table)
{
    return readColumn(adc,
                      QStringLiteral("select distinct m.name from sqlite_master m, pragma_foreign_key_list(m.name) f "
                                     "where m.type = 'table' and lower(f.\"table\") = :reftable"),
                      QStringLiteral("reftable"), table.toLower());
}

// The rebuild of SQLite's documented procedure; must run under a savepoint.
bool rebuildTable(TKLADConnection *adc, const QString &table, const QString &column,
                  const std::optional<QString> &definition, const QStringList &referencing, QStringList *log)
{
    const auto [stored, createSql] = tableText(adc, table);
    const QString what = QStringLiteral("ALTER TABLE %1 %2 %3")
                             .arg(table, definition ? QStringLiteral("ALTER") : QStringLiteral("DROP"), column);
    if (stored.isEmpty())
        return failed(log, QStringLiteral("Die Tabelle \"%1\" gibt es nicht.").arg(table), what);
    const QString rebuilt = QStringLiteral("kl_rebuild_") + stored;
    QStringList columns;
    QString problem;
    const std::optional<QString> newText =
        KLSQLiteRebuiltTableText(createSql, rebuilt, column, definition, &columns, &problem);
    if (!newText)
        return failed(log, problem, what);

    // What SQLite drops with the table, to make again afterwards; an index
    // over a dropped column goes with it, as on the other servers.
    QStringList remade;
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select name, sql from sqlite_master where type in ('index', 'trigger') "
                                                  "and lower(tbl_name) = :tablename and sql is not null order by type"),
                                   {{QStringLiteral("tablename"), stored.toLower()}}, false, adc);
        QList<std::pair<QString, QString>> objects;
        for (q->First(); !q->Eof(); q->Next())
            objects.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
        q.reset();
        for (const auto &[name, sql] : objects) {
            // A trigger that names the dropped column would fail once it fires:
            // SQLite's own DROP COLUMN refuses such a column, and so does this.
            const QString triggerHead = QStringLiteral("CREATE TRIGGER ") + name;
            if (!definition && sql.startsWith(triggerHead, Qt::CaseInsensitive) &&
                namesColumn(sql.mid(triggerHead.size()), column))
                return failed(log,
                              QStringLiteral("Die Spalte \"%1\" kann nicht entfernt werden: der Trigger \"%2\" "
                                             "verwendet sie.")
                                  .arg(column, name),
                              what);
            if (!definition) {
                const QStringList indexed = readColumn(
                    adc, QStringLiteral("select name from pragma_index_info(:indexname)"), QStringLiteral("indexname"), name);
                if (std::any_of(indexed.cbegin(), indexed.cend(),
                                [&](const QString &c) { return c.compare(column, Qt::CaseInsensitive) == 0; }))
                    continue;
            }
            remade << sql;
        }
    }

    QStringList quoted;
    for (const QString &c : columns)
        quoted << quotedName(c);
    const QString list = quoted.join(QStringLiteral(", "));
    if (!run(adc, QStringLiteral("DROP TABLE IF EXISTS %1").arg(quotedName(rebuilt)), log) ||
        !run(adc, *newText, log) ||
        !run(adc, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quotedName(rebuilt), list, quotedName(stored)),
             log) ||
        !run(adc, QStringLiteral("DROP TABLE %1").arg(quotedName(stored)), log))
        return false;
    // The rename without SQLite's check of the views and triggers that name
    // the table, which fails while it is away; they see the new one after.
    const int legacy = pragmaValue(adc, "legacy_alter_table");
    run(adc, QStringLiteral("PRAGMA legacy_alter_table = ON"), nullptr);
    const bool renamed =
        run(adc, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(rebuilt), quotedName(stored)), log);
    run(adc, QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legacy != 0 ? QStringLiteral("ON") : QStringLiteral("OFF")),
        nullptr);
    if (!renamed)
        return false;
    for (const QString &sql : remade)
        if (!run(adc, sql, log))
            return false;

    // The foreign keys of the table and those that point at it still hold.
    for (const QString &t : QStringList{stored} + referencing) {
        auto check = KLDBOpenSQLAdc(adc, QStringLiteral("PRAGMA foreign_key_check(%1)").arg(quotedName(t)), false);
        if (check && !check->Eof())
            return failed(log, QStringLiteral("Die Tabelle \"%1\" verletzt einen Fremdschlüssel.").arg(t),
                          QStringLiteral("PRAGMA foreign_key_check(%1)").arg(t));
    }
    return true;
}

// A table that others point at cannot be rebuilt inside a transaction that
// enforces foreign keys: dropping it there would delete or refuse their rows.
// True (with the reason in the log) when that is the case.
bool refusedForForeignKeys(TKLADConnection *adc, const QString &table, const QStringList &referencing,
                           QStringList *log)
{
    if (referencing.isEmpty() || !adc->InTransaction() || pragmaValue(adc, "foreign_keys") == 0)
        return false;
    failed(log,
           QStringLiteral("Die Tabelle \"%1\" kann nicht umgebaut werden: %2 verweisen mit Fremdschlüsseln auf sie, "
                          "und die laufende Transaktion prüft Fremdschlüssel.")
               .arg(table, referencing.join(QStringLiteral(", "))),
           QStringLiteral("ALTER TABLE %1").arg(table));
    return true;
}

// A rebuild with its savepoint.
bool rebuild(TKLADConnection *adc, const QString &table, const QString &column, const std::optional<QString> &definition,
             QStringList *log)
{
    const QStringList referencing = referencingTables(adc, table);
    if (refusedForForeignKeys(adc, table, referencing, log))
        return false;
    return underSavepoint(adc, log, !referencing.isEmpty(),
                          [&] { return rebuildTable(adc, table, column, definition, referencing, log); });
}

// One column as PRAGMA table_info reports it.
struct TColumnInfo {
    bool found = false;
    QString type;
    bool notNull = false;
    QString defaultValue;
};

TColumnInfo columnInfo(TKLADConnection *adc, const QString &table, const QString &column)
{
    TColumnInfo info;
    auto q = KLDBOpenSQLParams(QStringLiteral("select type, \"notnull\", dflt_value from pragma_table_info(:tablename) "
                                              "where lower(name) = :columnname"),
                               {{QStringLiteral("tablename"), table}, {QStringLiteral("columnname"), column.toLower()}},
                               false, adc);
    if (q->Eof())
        return info;
    info.found = true;
    info.type = q->Fields(0).AsString();
    info.notNull = q->Fields(1).AsInteger() != 0;
    info.defaultValue = q->Fields(2).AsString();
    return info;
}

// The definition as a column of that type, null clause and default reads back.
bool matchesDefinition(const TColumnInfo &info, const QString &definition)
{
    static const QRegularExpression parts(
        QStringLiteral("^(.*?)\\s*(\\bNOT\\s+NULL\\b|\\bNULL\\b)?\\s*(?:\\bDEFAULT\\s+(.*))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = parts.match(definition.trimmed());
    if (!m.hasMatch())
        return false;
    const QString simplify = QStringLiteral("\\s+");
    const auto norm = [&](QString s) { return s.replace(QRegularExpression(simplify), QString()).toUpper(); };
    const bool notNull = m.captured(2).startsWith(QLatin1String("NOT"), Qt::CaseInsensitive);
    return norm(m.captured(1)) == norm(info.type) && notNull == info.notNull &&
           m.captured(3).trimmed() == info.defaultValue.trimmed();
}

// A read of the catalogue that failed ends the change as a failed statement does.
bool reported(QStringList *log, const std::function<bool()> &change)
{
    try {
        return change();
    } catch (const EDBEngineError &e) {
        return failed(log, e.message(), e.sqlText());
    }
}

} // namespace

std::optional<QString> KLSQLiteRebuiltTableText(const QString &createSql, const QString &newName,
                                                const QString &column, const std::optional<QString> &definition,
                                                QStringList *columns, QString *problem)
{
    qsizetype open = 0;
    qsizetype close = 0;
    if (!columnList(createSql, &open, &close)) {
        *problem = QStringLiteral("Die Tabellendefinition ist nicht lesbar: %1").arg(createSql);
        return std::nullopt;
    }
    QStringList parts = splitTopLevel(createSql.mid(open + 1, close - open - 1));
    QStringList names;
    qsizetype at = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (isTableConstraint(parts[i]))
            continue;
        qsizetype length = 0;
        const QString name = firstToken(parts[i], &length);
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            at = i;
        else
            names << name;
    }
    if (at < 0) {
        *problem = QStringLiteral("Die Tabelle hat keine Spalte \"%1\".").arg(column);
        return std::nullopt;
    }
    if (definition) {
        qsizetype length = 0;
        const QString name = firstToken(parts[at], &length);
        const QString rest = parts[at].mid(length);
        static const QRegularExpression primaryKey(QStringLiteral("\\bPRIMARY\\s+KEY\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        parts[at] = parts[at].left(length) + QLatin1Char(' ') + definition->trimmed() +
                    (primaryKey.match(rest).hasMatch() ? QStringLiteral(" PRIMARY KEY") : QString());
        names.insert(std::count_if(parts.cbegin(), parts.cbegin() + at,
                                   [](const QString &p) { return !isTableConstraint(p); }),
                     name);
    } else {
        for (const QString &part : parts)
            if (isTableConstraint(part) && namesColumn(part, column)) {
                *problem = QStringLiteral("Die Spalte \"%1\" kann nicht entfernt werden: sie ist Teil von \"%2\".").arg(column, part);
                return std::nullopt;
            }
        if (names.isEmpty()) {
            *problem = QStringLiteral("Die Spalte \"%1\" kann nicht entfernt werden: die Tabelle hat keine andere.").arg(column);
            return std::nullopt;
        }
        parts.removeAt(at);
    }
    if (columns)
        *columns = names;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(newName), parts.join(QStringLiteral(", "))) +
           createSql.mid(close + 1);
}

bool KLSQLiteChangeColumn(TKLADConnection *adc, const QString &table, const QString &column,
                          const QString &definition, QStringList *log)
{
    return reported(log, [&] { return rebuild(adc, table, column, definition, log); });
}

bool KLSQLiteDropColumn(TKLADConnection *adc, const QString &table, const QString &column, QStringList *log)
{
    return reported(log, [&] { return rebuild(adc, table, column, std::nullopt, log); });
}

bool KLSQLiteRenameColumn(TKLADConnection *adc, const QString &table, const QString &oldColumn,
                          const QString &newColumn, const QString &definition, QStringList *log)
{
    return reported(log, [&] {
        const QStringList referencing = referencingTables(adc, table);
        return underSavepoint(adc, log, !referencing.isEmpty(), [&] {
            if (!run(adc, QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                              .arg(quotedName(table), quotedName(oldColumn), quotedName(newColumn)),
                     log))
                return false;
            if (matchesDefinition(columnInfo(adc, table, newColumn), definition))
                return true;
            if (refusedForForeignKeys(adc, table, referencing, log))
                return false;
            return rebuildTable(adc, table, newColumn, definition, referencing, log);
        });
    });
}

} // namespace kl
