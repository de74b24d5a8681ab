/*
 * Each statement goes from a result object to TRecordingLog::run(), which stores it and then looks
 * for its outcome in a fixed order: failure rules, the responder, answer rules, a default. The
 * result keeps a copy of that outcome and serves rows, columns and counts from it. Transaction
 * calls take the same path as plain texts, so they appear in order among the other statements. One
 * mutex guards the log's state, and the driver and its results share ownership of the log.
 */
#include "kl_recordingdriver.h"

#include <QSqlField>
#include <QSqlRecord>

#include <utility>

namespace kl::test {

bool TStatementMatch::matches(const QString &sql) const
{
    // An empty substring would be contained in every text, so it counts as not set; the same goes
    // for an empty pattern below. A matcher with neither set matches nothing.
    if (!substring.isEmpty() && sql.contains(substring))
        return true;
    return regex.isValid() && !regex.pattern().isEmpty() && regex.match(sql).hasMatch();
}

// ---- the log

void TRecordingLog::failOn(const QString &substring, QSqlError::ErrorType type, const QString &nativeCode,
                           const QString &message, int times)
{
    std::lock_guard lock(m_mutex);
    m_failures.append(Failure{TStatementMatch{substring, {}}, type, nativeCode, message, times});
}

void TRecordingLog::failOnMatch(const QRegularExpression &regex, QSqlError::ErrorType type, const QString &nativeCode,
                                const QString &message, int times)
{
    std::lock_guard lock(m_mutex);
    m_failures.append(Failure{TStatementMatch{QString(), regex}, type, nativeCode, message, times});
}

void TRecordingLog::answerRows(const QString &substring, const QStringList &columns, const QList<QVariantList> &rows)
{
    std::lock_guard lock(m_mutex);
    m_answers.append(Answer{TStatementMatch{substring, {}}, true, columns, rows, 0});
}

void TRecordingLog::answerRowsMatch(const QRegularExpression &regex, const QStringList &columns,
                                    const QList<QVariantList> &rows)
{
    std::lock_guard lock(m_mutex);
    m_answers.append(Answer{TStatementMatch{QString(), regex}, true, columns, rows, 0});
}

void TRecordingLog::answerValue(const QString &substring, const QVariant &value)
{
    // Takes no lock itself: answerRows() locks the mutex, which is not recursive, so locking here
    // as well would deadlock.
    answerRows(substring, {QStringLiteral("value")}, {QVariantList{value}});
}

void TRecordingLog::answerAffected(const QString &substring, int rowsAffected)
{
    std::lock_guard lock(m_mutex);
    m_answers.append(Answer{TStatementMatch{substring, {}}, false, {}, {}, rowsAffected});
}

void TRecordingLog::setResponder(Responder responder)
{
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

void TRecordingLog::setConnectFailure(const QString &message)
{
    std::lock_guard lock(m_mutex);
    m_connectFailure = message;
}

QList<TRecordedStatement> TRecordingLog::statements() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while further statements are
    // recorded.
    return m_statements;
}

QStringList TRecordingLog::texts() const
{
    std::lock_guard lock(m_mutex);
    QStringList result;
    for (const TRecordedStatement &s : m_statements)
        result << s.sql;
    return result;
}

TRecordedStatement TRecordingLog::lastContaining(const QString &substring) const
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_statements.crbegin(); it != m_statements.crend(); ++it) {
        if (it->sql.contains(substring))
            return *it;
    }
    return TRecordedStatement();
}

void TRecordingLog::clearStatements()
{
    std::lock_guard lock(m_mutex);
    // The connect count and connection names stay too, as do the used-up counts of failure rules.
    m_statements.clear();
}

int TRecordingLog::connectCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connects;
}

QStringList TRecordingLog::connectionNames() const
{
    std::lock_guard lock(m_mutex);
    return m_connectionNames;
}

TRecordingLog::Outcome TRecordingLog::run(const QString &sql, const QVariantList &values, bool prepared)
{
    std::lock_guard lock(m_mutex);
    // Recorded before any rule is looked at, so a statement that is made to fail still shows up in
    // the log.
    m_statements.append(TRecordedStatement{sql, values, prepared});
    Outcome outcome;
    for (Failure &f : m_failures) {
        // A rule with remaining 0 is used up and skipped. With times = 2 the first two matching
        // statements fail (2 to 1 to 0) and the third goes on to later rules, the responder and
        // the answers; a negative count is never lowered.
        if (f.remaining == 0 || !f.match.matches(sql))
            continue;
        if (f.remaining > 0)
            --f.remaining;
        outcome.failed = true;
        outcome.error = QSqlError(f.message, f.message, f.type, f.nativeCode);
        return outcome;
    }
    if (m_responder) {
        // The returned outcome is passed on unchanged, so a responder can also report a failure by
        // setting failed and error.
        if (std::optional<Outcome> answered = m_responder(sql, values))
            return *answered;
    }
    // The first matching answer in the order added wins and is not consumed: a later answer for
    // the same text does not replace an earlier one.
    for (const Answer &a : m_answers) {
        if (!a.match.matches(sql))
            continue;
        outcome.isSelect = a.isSelect;
        outcome.columns = a.columns;
        outcome.rows = a.rows;
        outcome.rowsAffected = a.rowsAffected;
        return outcome;
    }
    // Unanswered: a query gives an empty result without columns, a command no rows.
    const QString head = sql.trimmed().left(6).toLower();
    // Six characters are enough for both words: "  SELECT 1" gives "select", "With x as" gives
    // "with x".
    outcome.isSelect = head.startsWith(QLatin1String("select")) || head.startsWith(QLatin1String("with"));
    return outcome;
}

bool TRecordingLog::connect(const QString &databaseName, QString *failure)
{
    std::lock_guard lock(m_mutex);
    // A refused connect is neither counted nor named, so both records hold successful connects
    // only.
    if (!m_connectFailure.isEmpty()) {
        if (failure)
            *failure = m_connectFailure;
        return false;
    }
    ++m_connects;
    m_connectionNames << databaseName;
    return true;
}

// ---- the result

namespace {

class TRecordingResult : public QSqlResult {
public:
    explicit TRecordingResult(const TRecordingDriver *driver) : QSqlResult(driver), m_log(driver->log()) {}

protected:
    QVariant data(int i) override
    {
        const int row = at();
        // The position is negative before the first and after the last row, and a row may have
        // fewer values than there are columns; both give an invalid QVariant, which isNull()
        // reports as null.
        if (row < 0 || row >= int(m_outcome.rows.size()) || i < 0 || i >= int(m_outcome.rows[row].size()))
            return QVariant();
        return m_outcome.rows[row][i];
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString &sql) override { return run(sql, {}, false); }
    bool prepare(const QString &sql) override
    {
        // Qt passes the text with named placeholders already rewritten to positional ones. Storing
        // it here makes lastQuery() in exec() return that form, which is what the log records.
        // Preparing always succeeds, so a failure rule takes effect at exec().
        setQuery(sql);
        return true;
    }
    bool exec() override { return run(lastQuery(), boundValues(), true); }
    bool fetch(int i) override
    {
        // The base class's next and previous steps end up here with the position plus or minus
        // one. An index outside the rows leaves the position alone; fetchLast() on an empty result
        // asks for -1 and is refused the same way.
        if (!isActive() || !isSelect() || i < 0 || i >= int(m_outcome.rows.size()))
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(m_outcome.rows.size()) - 1); }
    int size() override { return isSelect() ? int(m_outcome.rows.size()) : -1; }
    int numRowsAffected() override { return isSelect() ? -1 : m_outcome.rowsAffected; }
    QSqlRecord record() const override
    {
        QSqlRecord rec;
        if (!isSelect())
            return rec;
        for (int c = 0; c < int(m_outcome.columns.size()); ++c) {
            // A column takes the type of its first non-null value: null, then 5 gives int. A
            // column without such a value is declared as QString.
            QMetaType type;
            for (const QVariantList &row : m_outcome.rows) {
                if (c < int(row.size()) && row[c].isValid() && !row[c].isNull()) {
                    type = row[c].metaType();
                    break;
                }
            }
            rec.append(QSqlField(m_outcome.columns[c], type.isValid() ? type : QMetaType(QMetaType::QString)));
        }
        return rec;
    }

private:
    bool run(const QString &sql, const QVariantList &values, bool prepared)
    {
        // Inactive and before the first row until the outcome is known: after a failure fetch()
        // refuses to move, and a repeated exec() starts again at the first row.
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        m_outcome = m_log->run(sql, values, prepared);
        if (m_outcome.failed) {
            setLastError(m_outcome.error);
            return false;
        }
        setSelect(m_outcome.isSelect);
        setActive(true);
        return true;
    }

    std::shared_ptr<TRecordingLog> m_log;
    TRecordingLog::Outcome m_outcome;
};

} // namespace

// ---- the driver

TRecordingDriver::TRecordingDriver(std::shared_ptr<TRecordingLog> log, QObject *parent)
    : QSqlDriver(parent), m_log(log ? std::move(log) : std::make_shared<TRecordingLog>())
{
}

bool TRecordingDriver::hasFeature(DriverFeature feature) const
{
    // With no NamedPlaceholders here, Qt converts named placeholders to positional ones before
    // prepare(). QuerySize is not reported either, so QSqlQuery::size() gives -1 although the
    // result knows its row count.
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
        return true;
    default:
        return false;
    }
}

bool TRecordingDriver::open(const QString &db, const QString &, const QString &, const QString &, int,
                            const QString &)
{
    QString failure;
    // Only the database name reaches the log; user, password, host, port and options are ignored.
    if (!m_log->connect(db, &failure)) {
        setLastError(QSqlError(failure, failure, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void TRecordingDriver::close()
{
    setOpen(false);
    setOpenError(false);
}

QSqlResult *TRecordingDriver::createResult() const
{
    // The caller owns the result; normally that is the QSqlQuery it is created for.
    return new TRecordingResult(this);
}

bool TRecordingDriver::beginTransaction()
{
    // A failure rule on this text, matched case-sensitively, makes the begin fail; commit and
    // rollback work alike with theirs.
    return !m_log->run(QStringLiteral("BEGIN TRANSACTION"), {}, false).failed;
}

bool TRecordingDriver::commitTransaction()
{
    return !m_log->run(QStringLiteral("COMMIT"), {}, false).failed;
}

bool TRecordingDriver::rollbackTransaction()
{
    return !m_log->run(QStringLiteral("ROLLBACK"), {}, false).failed;
}

} // namespace kl::test
