#pragma once
// A Qt Sql driver for tests that runs nothing: it records every statement as
// the driver receives it (with its bound values), fails the statements a test
// chooses with a chosen error, and answers with rows or row counts the test
// sets. It stands in for servers that are not available here (MS SQL, Oracle,
// MS Access).

#include <QList>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kl::test {

// One statement the driver received.
struct TRecordedStatement {
    QString sql;           // the text as run (prepared: with the driver's placeholders)
    QVariantList values;   // the bound values in order; empty for a plain run
    bool prepared = false; // run through prepare and exec
};

// Selects statements by a substring (case-sensitive) or a regular expression.
struct TStatementMatch {
    QString substring;
    QRegularExpression regex;
    // True when the text contains the substring or the expression matches it.
    bool matches(const QString &sql) const;
};

// What the recording drivers of a test share: the statements, the chosen
// failures and answers. It outlives the drivers, so a reconnect (a new driver)
// keeps recording into the same log.
class TRecordingLog {
public:
    // Fails the matching statements with the error: `times` statements (a
    // negative count: every one). Earlier rules are tested first.
    void failOn(const QString &substring, QSqlError::ErrorType type, const QString &nativeCode,
                const QString &message = QStringLiteral("Recorded failure"), int times = -1);
    void failOnMatch(const QRegularExpression &regex, QSqlError::ErrorType type, const QString &nativeCode,
                     const QString &message = QStringLiteral("Recorded failure"), int times = -1);
    // Answers the matching statements with a result set of these columns and rows.
    void answerRows(const QString &substring, const QStringList &columns, const QList<QVariantList> &rows);
    void answerRowsMatch(const QRegularExpression &regex, const QStringList &columns, const QList<QVariantList> &rows);
    // Answers the matching statements with a single value in a column "value".
    void answerValue(const QString &substring, const QVariant &value);
    // Answers the matching statements (no result set) with the affected row count.
    void answerAffected(const QString &substring, int rowsAffected);
    // Makes every connect fail with the message (empty: connects succeed).
    void setConnectFailure(const QString &message);

    // The statements received so far, oldest first.
    QList<TRecordedStatement> statements() const;
    // Only their texts.
    QStringList texts() const;
    // The last statement whose text contains the substring; an empty one when none.
    TRecordedStatement lastContaining(const QString &substring) const;
    // Forgets the recorded statements (the rules stay).
    void clearStatements();
    // Number of successful connects and the connection strings (database names) used.
    int connectCount() const;
    QStringList connectionNames() const;

    // ---- used by the driver

    struct Outcome {
        bool failed = false;
        QSqlError error;
        bool isSelect = false;
        QStringList columns;
        QList<QVariantList> rows;
        int rowsAffected = 0;
    };
    // Records the statement and decides its outcome.
    Outcome run(const QString &sql, const QVariantList &values, bool prepared);

    // Decides the outcome of the statements the failures do not catch before
    // the answers are looked at (no value: the answers and the defaults
    // decide); runs under the log's lock, so it must not call the log.
    using Responder = std::function<std::optional<Outcome>(const QString &sql, const QVariantList &values)>;
    void setResponder(Responder responder);
    // Records a connect; false (with the message) when connects are set to fail.
    bool connect(const QString &databaseName, QString *failure);

private:
    struct Failure {
        TStatementMatch match;
        QSqlError::ErrorType type;
        QString nativeCode;
        QString message;
        int remaining;
    };
    struct Answer {
        TStatementMatch match;
        bool isSelect;
        QStringList columns;
        QList<QVariantList> rows;
        int rowsAffected;
    };
    mutable std::mutex m_mutex;
    QList<TRecordedStatement> m_statements;
    QList<Failure> m_failures;
    QList<Answer> m_answers;
    QString m_connectFailure;
    Responder m_responder;
    int m_connects = 0;
    QStringList m_connectionNames;
};

// The driver: positional placeholders and prepared statements like the ODBC
// driver; opening always works unless the log says otherwise.
class TRecordingDriver : public QSqlDriver {
public:
    explicit TRecordingDriver(std::shared_ptr<TRecordingLog> log, QObject *parent = nullptr);
    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connOpts) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    // The shared log.
    const std::shared_ptr<TRecordingLog> &log() const { return m_log; }

private:
    std::shared_ptr<TRecordingLog> m_log;
};

} // namespace kl::test
