#pragma once
// A database for the view host's tests: an SQLite file at the current patch
// level made by the kldb tool, with three live users besides the built-in
// administrator (KLADMIN, password "kovelup"; the sample employees that
// absences_demo.sql and absenceplan_demo.sql bring along), or just as the
// tool made it (what those two and the recipes of docs/viewhost.md start from).

#include "kl_qstringprint.h"
#include "kl_toolrun.h"
#include "kl_sharedtestfile.h"
#include "kl_sqlscript.h"
#include "kldb_tool_path.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kl::test {

class ViewhostDatabase {
public:
    // Creates the file; an empty text when it was made, else what went wrong.
    // The first test of a server start makes it with kldb (about a second)
    // and keeps it in the servers' template folder; the tests after it, in
    // any process, get a copy of that. Without the servers the first test of
    // a process makes it and the tests after it in the process copy that.
    QString create() { return make(true); }
    // The new database of "kldb create", nothing added.
    QString createNew() { return make(false); }

    // Runs the statements of an SQL file (";" ends a statement, "--" lines
    // are comments) with kldb; an empty text when all ran. What the file makes
    // of the database as it stands is kept in the template folder too, so
    // that the tests after the first that apply the same files in the same
    // order copy it instead of running the statements again.
    QString apply(const QString &sqlFile)
    {
        QFile rows(sqlFile);
        if (!rows.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read ") + sqlFile;
        const QByteArray text = rows.readAll();
        if (!m_state.isEmpty()) {
            const QString state = QString::fromLatin1(
                QCryptographicHash::hash(QByteArray((m_state + u'\n').toUtf8() + text), QCryptographicHash::Sha1).toHex().left(20));
            QString error;
            const QString shared = SharedTestFile(QStringLiteral("viewhost-db-") + state + QStringLiteral(".sqlite"),
                                                  [&](const QString &path) {
                                                      if (!QFile::copy(file(), path))
                                                          return false;
                                                      error = applyTo(path, text);
                                                      return error.isEmpty();
                                                  });
            if (!error.isEmpty())
                return error;
            if (!shared.isEmpty()) {
                QFile::remove(file());
                if (!QFile::copy(shared, file()))
                    return QStringLiteral("cannot copy ") + shared;
                m_state = state;
                return QString();
            }
        }
        m_state.clear();
        return applyTo(file(), text);
    }
    QString file() const { return m_dir.filePath(QStringLiteral("viewhost.sqlite")); }
    QString dir() const { return m_dir.path(); }

private:
    QString make(bool users)
    {
        const QString name = users ? QStringLiteral("viewhost-") : QStringLiteral("viewhost-new-");
        const QString shared =
            SharedTestFile(name + SharedTestFileBuildKey(KLDB_TOOL_PATH) + QStringLiteral(".sqlite"),
                           [users](const QString &path) { return createWithKldb(path, users).isEmpty(); });
        if (!shared.isEmpty()) {
            if (!QFile::copy(shared, file()))
                return QStringLiteral("cannot copy ") + shared;
            m_state = QFileInfo(shared).fileName();
            return QString();
        }
        static QTemporaryDir made;
        const QString first = made.filePath(name + QStringLiteral("first.sqlite"));
        if (QFile::exists(first))
            return QFile::copy(first, file()) ? QString() : QStringLiteral("cannot copy ") + first;
        const QString error = createWithKldb(file(), users);
        if (error.isEmpty() && made.isValid() && !QFile::copy(file(), first))
            QFile::remove(first);
        return error;
    }

    // Runs the statements of an SQL file's text on the SQLite file at `target`.
    static QString applyTo(const QString &target, const QByteArray &text)
    {
        for (const QString &statement : sqlScriptStatements(QString::fromUtf8(text))) {
            if (statement.trimmed().isEmpty())
                continue;
            const ToolRun inserted =
                runTool(KLDB_TOOL_PATH, {QStringLiteral("sql"), QStringLiteral("--sqlite"), target, statement});
            if (inserted.code != 0)
                return statement + QStringLiteral(": ") + inserted.err;
        }
        return QString();
    }

    static QString createWithKldb(const QString &target, bool users)
    {
        const ToolRun made = runTool(KLDB_TOOL_PATH, {QStringLiteral("create"), QStringLiteral("--sqlite"), target});
        if (made.code != 0)
            return QStringLiteral("kldb create: ") + made.err;
        if (!users)
            return QString();
        for (const char *row : {"'{5A5A0000-0000-4000-8000-000000000001}', 'Abel', 'Anna', 'ABEL', 'anna.abel@example.org', 101",
                                "'{5A5A0000-0000-4000-8000-000000000002}', 'Berger', 'Bernd', 'BERGER', 'bernd.berger@example.org', 102",
                                "'{5A5A0000-0000-4000-8000-000000000003}', 'Czerny', 'Clara', 'CZERNY', 'clara.czerny@example.org', 103"}) {
            const ToolRun inserted = runTool(
                KLDB_TOOL_PATH,
                {QStringLiteral("sql"), QStringLiteral("--sqlite"), target,
                 QStringLiteral("insert into users (user_nr, lastname, firstname, shortcut, email, persnr, active) values (%1, 1)")
                     .arg(QLatin1String(row))});
            if (inserted.code != 0)
                return QStringLiteral("kldb sql: ") + inserted.err;
        }
        return QString();
    }

    QTemporaryDir m_dir;
    // What the file holds, as the name of a shared file: what it was copied
    // from and the SQL files applied since, in their order; empty when unknown
    // (then nothing is shared).
    QString m_state;
};

} // namespace kl::test
