#pragma once
// One SQL dialect per server type: turns the escapes every SQL text of the
// system is written with ({id}, {e}, {d}, {t}, {dt}, {ts}, {s}, {l}, {fn ...},
// {FUNC(...)}, {LIMIT(...)}) into the server's own SQL, and pages result sets.

#include "dbparams.h"
#include "kl_datetime.h"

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
    // Unknown or unterminated escapes are left verbatim.
    QString expandEscapes(const QString &sql) const;

    // The identifier as this server stores an unquoted name (PostgreSQL lower,
    // Firebird and Oracle upper case, others unchanged).
    virtual QString foldIdentifier(const QString &name) const { return name; }
    // The identifier quoted for this server (each dot-separated part; folded first).
    QString quoteIdentifier(const QString &name) const;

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

protected:
    explicit TKLSqlDialect(int databaseType) : m_databaseType(databaseType) {}
    // Quotes one part of a name (already folded).
    virtual QString quoteNamePart(const QString &part) const = 0;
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
