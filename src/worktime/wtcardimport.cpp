#include "wtcardimport.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_codepage.h"
#include "kl_inifile.h"
#include "klfuncs_log.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "rights.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>

#include <optional>

namespace kl {

namespace {

const QString kRightCreateStampcard = QStringLiteral("{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}");

bool isSeparator(QChar c)
{
    return c == u';' || c == u'\r' || c == u'\n' || c == QChar(0);
}

int integerOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QString joinLines(const QList<int> &lines)
{
    QStringList texts;
    for (int line : lines)
        texts << QString::number(line);
    return texts.join(QStringLiteral(", "));
}

// What the import knows of the database while it runs: the numbers of the
// live cards and the active, live employees with their numbers, read once
// in the transaction and kept up to date line by line, so that a line costs
// its writes only.
struct TCardImportState {
    QSet<QString> cardNumbers;
    QHash<int, QStringList> usersOfPersnr;         // persnr > 0 -> user keys
    QHash<QString, QString> numberOfUser;          // user key -> card number
    QHash<QString, QSet<QString>> holdersOfNumber; // card number -> user keys

    void load(TKLADConnection &adc)
    {
        const auto cards = KLDBOpenSQL(
            QStringLiteral("select cardnumber from stampcards where storniert is null and cardnumber is not null"),
            false, &adc, true);
        for (cards->First(); !cards->Eof(); cards->Next())
            cardNumbers.insert(cards->Fields(0).AsString());
        const auto users = KLDBOpenSQL(QStringLiteral("select user_nr, persnr, cardnumber from users where active = 1 "
                                                      "and storniert is null"),
                                       false, &adc, true);
        for (users->First(); !users->Eof(); users->Next()) {
            const QString user = users->Fields(0).AsString().trimmed();
            const int persnr = users->Fields(1).Value().toInt();
            const QString number = users->Fields(2).AsString();
            if (persnr > 0)
                usersOfPersnr[persnr] << user;
            numberOfUser.insert(user, number);
            if (!number.isEmpty())
                holdersOfNumber[number].insert(user);
        }
    }

    // Whether an active employee who is not one of `users` carries the number.
    bool heldByOther(const QString &number, const QStringList &users) const
    {
        const auto it = holdersOfNumber.constFind(number);
        if (it == holdersOfNumber.constEnd())
            return false;
        for (const QString &holder : *it)
            if (!users.contains(holder))
                return true;
        return false;
    }

    void assign(const QString &user, const QString &number)
    {
        const QString old = numberOfUser.value(user);
        if (!old.isEmpty())
            holdersOfNumber[old].remove(user);
        numberOfUser.insert(user, number);
        holdersOfNumber[number].insert(user);
    }
};

// A statement of the import, prepared once on the import's connection and
// run for every line with that line's values: a line then costs the server
// one round trip per statement instead of a prepare, an execute and a
// release. It runs the text the execute core would run (macros such as
// ":utcnow" read once, when it is first run), binds the values as the core
// binds them and raises a failure as the core does. A statement the server
// cannot prepare (PostgreSQL's and MariaDB's savepoint commands) keeps its
// final text and sends it as it is each time.
class TKeptStatement {
public:
    TKeptStatement(TKLADConnection &adc, QString sql, bool prepare = true)
        : m_adc(adc), m_sql(std::move(sql)), m_prepare(prepare)
    {
    }

    void run(const QVariantList &values = {})
    {
        if (!m_query) {
            const int type = m_adc.GetDatabasetype();
            QString text = KLDBExpandMacros(m_sql, m_adc.SqlContext());
            // as the execute core: MySQL reads a backslash in a literal as an escape
            if (type == kldbtMySQL)
                text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
            if (m_adc.ExpandEscapes)
                text = KLDBSqlDialect(type).expandEscapes(text);
            QSqlQuery query(m_adc.Database());
            query.setForwardOnly(true);
            if (m_prepare && !query.prepare(text))
                throw m_adc.MakeError(query.lastError(), text);
            m_text = text;
            m_query.emplace(std::move(query));
        }
        if (KLDBTraceSQL)
            WriteLog(QStringLiteral("SQL [%1]: %2").arg(m_adc.Name(), m_text));
        m_adc.NoteStatementSent(m_text, m_sql);
        bool ok;
        if (m_prepare) {
            for (int i = 0; i < values.size(); ++i)
                m_query->bindValue(i, m_adc.BindValue(values.at(i)));
            ok = m_query->exec();
        } else {
            ok = m_query->exec(m_text);
        }
        if (!ok)
            throw m_adc.MakeError(m_query->lastError(), m_text);
        m_query->finish();
    }

private:
    TKLADConnection &m_adc;
    QString m_sql;
    bool m_prepare;
    QString m_text;
    std::optional<QSqlQuery> m_query;
};

// The import's statements on its connection. SQLite and Firebird prepare a
// savepoint command like any other; PostgreSQL prepares only data statements
// (a failed PREPARE would end the transaction) and MariaDB's plain text runs
// in one round trip anyway.
struct TCardImportStatements {
    explicit TCardImportStatements(TKLADConnection &adc)
        : insertCard(adc, QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, stampcardname, cardid, "
                                         "active) values (?, ?, ?, ?, 1)")),
          assignNumber(adc, QStringLiteral("update users set cardnumber = ?, lastchange = :utcnow where user_nr = ?")),
          savepoint(adc, QStringLiteral("savepoint cardline"), preparesSavepoints(adc)),
          release(adc, QStringLiteral("release savepoint cardline"), preparesSavepoints(adc)),
          rollback(adc, QStringLiteral("rollback to savepoint cardline"), preparesSavepoints(adc))
    {
    }

    static bool preparesSavepoints(const TKLADConnection &adc)
    {
        const int type = adc.GetDatabasetype();
        return type == kldbtSQLite || type == kldbtFirebird;
    }

    TKeptStatement insertCard;
    TKeptStatement assignNumber;
    TKeptStatement savepoint;
    TKeptStatement release;
    TKeptStatement rollback;
};

// The statements of one line inside its savepoint; raises on a database
// error. What the line changed reaches the state only once its savepoint
// is released (apply).
struct TCardLineWriter {
    TCardImportStatements &statements;
    TCardImportState &state;
    bool created = false;
    bool held = false;
    QStringList assigned;

    void run(const TWTCardLine &line)
    {
        created = held = false;
        assigned.clear();
        if (!state.cardNumbers.contains(line.cardnumber)) {
            statements.insertCard.run(
                {NewGuidString(), line.cardnumber, line.cardname.left(kWTCardNameMaxLength), line.cardid});
            created = true;
        }
        if (line.persnr <= 0)
            return;
        const QStringList users = state.usersOfPersnr.value(line.persnr);
        // one number, one employee: another active employee keeps the number
        // and nobody else gets it
        if (state.heldByOther(line.cardnumber, users)) {
            held = true;
            return;
        }
        for (const QString &user : users) {
            statements.assignNumber.run({line.cardnumber, user});
            assigned << user;
        }
    }

    void apply(const TWTCardLine &line, TWTCardImportResult &result)
    {
        if (created) {
            state.cardNumbers.insert(line.cardnumber);
            ++result.cardsCreated;
        }
        if (held)
            result.numberHeldLines << line.lineNo;
        for (const QString &user : assigned)
            state.assign(user, line.cardnumber);
        result.employeesAssigned += int(assigned.size());
    }
};

} // namespace

bool WTReadCardFile(const QString &fileName, QStringList &lines)
{
    lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = TextFileLines(DecodeTextFile(file.readAll()));
    return true;
}

QString WTCardField(const QString &line, int n)
{
    const qsizetype size = line.size();
    qsizetype start = 0;
    // the end of the field beginning at `from`: the first separator outside
    // its quoted part
    const auto fieldEnd = [&](qsizetype from) {
        qsizetype i = from;
        if (i < size && line.at(i) == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            i = close < 0 ? size : close + 1;
        }
        while (i < size && !isSeparator(line.at(i)))
            ++i;
        return i;
    };
    for (int skip = 1; skip < std::max(1, n); ++skip) {
        const qsizetype end = fieldEnd(start);
        if (end >= size)
            return QString();
        start = end + 1;
    }
    QString field = line.mid(start, fieldEnd(start) - start);
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2);
    else if (field == QStringLiteral("\""))
        field.clear();
    return field;
}

TWTCardLine WTParseCardLine(const QString &line, int lineNo)
{
    TWTCardLine r;
    r.lineNo = lineNo;
    const QString first = WTCardField(line, 1);
    r.header = first.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0;
    r.cardid = integerOrZero(first);
    r.cardnumber = WTCardField(line, 2);
    r.cardname = WTCardField(line, 3);
    r.persnr = integerOrZero(WTCardField(line, 4));
    return r;
}

std::vector<TWTCardLine> WTParseCardLines(const QStringList &lines)
{
    std::vector<TWTCardLine> parsed;
    parsed.reserve(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        parsed.push_back(WTParseCardLine(lines.at(i), i + 1));
    return parsed;
}

TWTCardLineUse WTCardLineUse(const TWTCardLine &line)
{
    if (line.header)
        return TWTCardLineUse::SkipHeader;
    if (line.cardnumber.isEmpty())
        return TWTCardLineUse::SkipEmptyNumber;
    if (line.cardnumber.size() > kWTCardNumberMaxLength || hasControlCharacters(line.cardnumber) ||
        hasControlCharacters(line.cardname))
        return TWTCardLineUse::SkipUnusable;
    return TWTCardLineUse::Import;
}

TWTCardImportResult WTImportCards(const std::vector<TWTCardLine> &lines, TKLADConnection *adc)
{
    TWTCardImportResult result;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // the right is asked when the import runs, not only when the button was made
    if (!connection || !KLHasRight(kRightCreateStampcard))
        return result;
    QString lostConnection;
    {
        // made before the transaction, so that the prepared statements are
        // let go only once it has ended
        TCardImportStatements statements(*connection);
        try {
            TKLTransaction txn(*connection);
            TCardImportState state;
            state.load(*connection);
            TCardLineWriter writer{statements, state, false, false, {}};
            for (const TWTCardLine &line : lines) {
                const TWTCardLineUse use = WTCardLineUse(line);
                if (use == TWTCardLineUse::SkipHeader)
                    continue;
                if (use != TWTCardLineUse::Import) {
                    result.skippedLines << line.lineNo;
                    continue;
                }
                statements.savepoint.run();
                try {
                    writer.run(line);
                    statements.release.run();
                    writer.apply(line, result);
                } catch (const EDBEngineError &e) {
                    if (e.isConnectionLoss())
                        throw;
                    WriteLog(QStringLiteral("Stempelkartenimport, Zeile %1: %2").arg(line.lineNo).arg(e.message()));
                    statements.rollback.run();
                    statements.release.run();
                    result.skippedLines << line.lineNo;
                }
            }
            txn.commit();
            result.ran = true;
        } catch (const Exception &e) {
            result = TWTCardImportResult();
            result.error = e.message();
            WriteLog(QStringLiteral("Stempelkartenimport: ") + e.message());
            if (const auto *engine = dynamic_cast<const EDBEngineError *>(&e); engine && engine->isConnectionLoss())
                lostConnection = e.message();
        }
    }
    // a lost connection is closed as the execute core closes it, once no
    // statement of the import holds it any more; the next use reconnects
    if (!lostConnection.isEmpty() && connection->Connected())
        connection->MarkConnectionLost(lostConnection);
    return result;
}

QString WTCardImportSummary(const TWTCardImportResult &result)
{
    QString text = QStringLiteral("Angelegte Stempelkarten: %1\r\nZugeordnete Mitarbeiter: %2")
                       .arg(result.cardsCreated)
                       .arg(result.employeesAssigned);
    if (!result.skippedLines.isEmpty())
        text += QStringLiteral("\r\n\r\nÜbersprungene Zeilen: ") + joinLines(result.skippedLines);
    if (!result.numberHeldLines.isEmpty())
        text += QStringLiteral("\r\n\r\nKartennummer bereits einem anderen Mitarbeiter zugeordnet, kein Mitarbeiter "
                               "geändert (Zeilen): ") +
                joinLines(result.numberHeldLines);
    return text;
}

QString WTCardImportQuestion(int lines)
{
    return QStringLiteral("Wollen Sie wirklich %1 Stempelkarten importieren?").arg(lines);
}

} // namespace kl
