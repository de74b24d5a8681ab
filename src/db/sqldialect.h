#pragma once
// One SQL dialect per server type: turns the escapes every SQL text of the
// system is written with ({id}, {e}, {d}, {t}, {dt}, {ts}, {s}, {l}, {fn ...},
// {FUNC(...)}, {LIMIT(...)}) into the server's own SQL, and pages result sets.

#include "dbparams.h"
#include "kl_datetime.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kl {

class TKLSqlDialect {
public:
    virtual ~TKLSqlDialect() = default;

    // The server type code this dialect writes for.
    int databaseType() const { return m_databaseType; }
    // The Qt Sql driver that reaches this server; empty when there is none here (Oracle).
    virtual QString qtDriverName() const = 0;

    // The text with every escape outside string literals, quoted identifiers and
    // comments expanded into this server's SQL; anything else stays as it is.
    // Unknown or unterminated escapes are left verbatim. The expansions of the
    // texts run recently are kept (see sqltextcache.h).
    QString expandEscapes(const QString &sql) const;

    // The identifier as this server stores an unquoted name (PostgreSQL lower,
    // Firebird and Oracle upper case, others unchanged).
    virtual QString foldIdentifier(const QString &name) const { return name; }
    // The identifier quoted for this server (each dot-separated part under its
    // column name, folded).
    QString quoteIdentifier(const QString &name) const;

    // The longest name, in bytes, this server takes for a table, column, index or
    // constraint; 0 where the schema never reaches the limit.
    virtual int identifierLimit() const { return 0; }
    // The name this server keeps a column under: the name itself, except for the
    // few column names longer than identifierLimit(), which get a fixed shorter
    // name here (case ignored). expandEscapes writes such a name in its shorter
    // form wherever it stands as a word of the statement, and a column name that
    // is a reserved word of this server alone (Firebird: admin, parameter) as a
    // quoted identifier.
    QString columnName(const QString &name) const;
    // The name of an index or constraint as this server takes it: unchanged within
    // identifierLimit(), else cut to the limit with a checksum of the full name
    // at its end, so that the same long name always gives the same short one and
    // two long names do not meet.
    QString objectName(const QString &name) const;

    // Literals of this server.
    QString stringLiteral(const QString &text) const;
    virtual QString booleanLiteral(bool value) const;
    // Date, time and date-time literals from the parts; ms 0 writes no fraction.
    virtual QString dateLiteral(int year, int month, int day) const = 0;
    virtual QString timeLiteral(int hour, int minute, int second, int msec) const = 0;
    virtual QString dateTimeLiteral(int year, int month, int day, int hour, int minute, int second,
                                    int msec) const = 0;
    // The same from a day-based value (EConvertError outside years 1..9999 or not finite).
    QString dateLiteral(TDateTime value) const;
    QString dateTimeLiteral(TDateTime value, bool withMsec = false) const;

    // A function escape ({fn NAME(args)} or {NAME(args)}) in this server's SQL;
    // `args` are already expanded. Unknown names are written as NAME(args).
    virtual QString functionCall(const QString &name, const QStringList &args) const;

    // The statement limited to its first `rows` rows, after skipping `skip` rows
    // (values <= 0: no limit / no skip). Where the server cannot skip (MS Access)
    // the statement reads skip + rows rows and `clientSkip` tells how many the
    // caller drops; it is 0 everywhere else.
    virtual QString pagedSql(const QString &sql, int skip, int rows, int *clientSkip = nullptr) const;

    // A read of `columns` from `table` where `where` holds that locks the
    // rows it finds against other writers until the transaction ends (FOR
    // UPDATE; Firebird WITH LOCK, MS SQL Server UPDLOCK): a second writer's
    // read of them waits for the first one's commit and then sees its work.
    // Empty where the server locks the whole database for a writer instead
    // (SQLite, MS Access): a transaction begun with
    // TKLTransactionBegin::Write holds that lock from its start.
    virtual QString lockingSelect(const QString &columns, const QString &table, const QString &where) const;

    // The condition that a row belongs to one key and lies in a span of a
    // second column, `keyColumn = key and from <= column < next` (`key` a
    // parameter such as ":ukey", `from` and `next` literals), for a read meant
    // to go through an index on (keyColumn, column), such as one employee's
    // day; the escape {KEYSPAN(keyColumn, key, column, from, next)} writes it.
    // PostgreSQL chooses among the indexes that fit by their estimated cost;
    // on a small table it holds no statistics for (autovacuum has not
    // analysed it yet, or is off) an index on the column alone looks cheaper
    // than the one on both, and the read walks every key's rows of the span.
    // There the span is written as row comparisons, which only an index that
    // leads with the key answers; the rows are the same.
    virtual QString keySpanCondition(const QString &keyColumn, const QString &key, const QString &column,
                                     const QString &from, const QString &next) const;

    // The read with its text parameters (":name" outside quotes, with the
    // length of the text bound to it) typed so that comparing a longer text
    // with a shorter column matches nothing, as on every server, instead of
    // failing the read. Only Firebird needs it (a parameter there takes the
    // type of the column it meets); elsewhere the text is returned as it is.
    virtual QString typedTextParameters(const QString &sql,
                                        const QList<QPair<QString, qsizetype>> &texts) const;

private:
    QString expandEscapesAfresh(const QString &sql) const;

protected:
    explicit TKLSqlDialect(int databaseType) : m_databaseType(databaseType) {}
    // Quotes one part of a name (already folded).
    virtual QString quoteNamePart(const QString &part) const = 0;
    // The columns this server keeps under a shorter name: full name in lower
    // case -> the shorter name. None by default.
    virtual const QHash<QString, QString> &shortColumnNames() const;
    // Column names of the schema, in lower case, that are reserved words of this
    // server and are written plainly elsewhere. None by default.
    virtual const QSet<QString> &reservedColumnNames() const;
    // The texts of the {LIMIT(skip, rows)} escape: `inPlace` replaces the escape,
    // `appended` goes to the end of its statement or sub-select.
    virtual void limitTexts(int skip, int rows, QString &inPlace, QString &appended) const = 0;

    friend class TKLEscapeExpander;

private:
    int m_databaseType;
};

// The dialect of a server type code (255 and other unknown codes: a generic
// ANSI dialect). The objects are stateless and live for the whole process.
const TKLSqlDialect &KLDBSqlDialect(int databaseType);

// Length of the string literal, quoted identifier, comment or {s ...} escape
// that starts at `pos` (0-based); 0 when none starts there. An unterminated one
// runs to the end of the text.
qsizetype KLDBSqlProtectedLength(const QString &sql, qsizetype pos);

} // namespace kl
