#include "kl_statementlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <mutex>

namespace kl {

namespace {

struct TStatementLogFile {
    std::mutex mutex;
    QFile file;
};

// The open log, or none when the variable is unset or the file cannot be opened.
TStatementLogFile *statementLogFile()
{
    static const std::unique_ptr<TStatementLogFile> log = [] {
        QString path = qEnvironmentVariable("KL_TEST_STATEMENT_LOG");
        if (path.isEmpty())
            return std::unique_ptr<TStatementLogFile>();
        path.replace(QStringLiteral("%p"), QString::number(QCoreApplication::applicationPid()));
        auto opened = std::make_unique<TStatementLogFile>();
        opened->file.setFileName(path);
        // Unbuffered and appending: each line is one write at the end of the
        // file, whoever else appends to it.
        if (!opened->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return std::unique_ptr<TStatementLogFile>();
        return opened;
    }();
    return log.get();
}

} // namespace

bool KLStatementLogActive()
{
    return statementLogFile() != nullptr;
}

QString KLStatementLogNormalised(const QString &sql)
{
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])[0-9]+(?:\\.[0-9]+)?(?:[eE][-+]?[0-9]+)?(?![\\w.])"));
    // A minus sign after an opening bracket, a comma or a comparison belongs
    // to the value.
    static const QRegularExpression negative(QStringLiteral("([(,=<>]\\s*)-\\s*(0)(?![\\w.])"));
    static const QRegularExpression list(QStringLiteral("('\\?'|0|\\?)(?:\\s*,\\s*\\1)+"));
    QString text = sql;
    text.replace(quoted, QStringLiteral("'?'"));
    text.replace(number, QStringLiteral("0"));
    text.replace(negative, QStringLiteral("\\1\\2"));
    text.replace(list, QStringLiteral("\\1"));
    return text.simplified();
}

void KLStatementLogStatement(const QString &sql)
{
    if (statementLogFile())
        KLStatementLogLine(KLStatementLogNormalised(sql));
}

void KLStatementLogLine(const QString &line)
{
    TStatementLogFile *log = statementLogFile();
    if (!log)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard<std::mutex> lock(log->mutex);
    log->file.write(bytes);
}

} // namespace kl
