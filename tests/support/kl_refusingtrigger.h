#pragma once
// A trigger that makes the test server refuse one kind of write to a table
// while a condition holds, as a server refuses a write it cannot take (a full
// disk, a constraint, a lock): the write fails with the server's error and
// the statements before it stay in their transaction. The same trigger is
// written in each server's dialect.

#include "kl_testdb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace kl::test {

struct TRefusingTrigger {
    QString name;        // of the trigger, unique in the database
    QString table;
    QString event;       // "insert", "update" or "delete"
    // Plain SQL every server reads, naming the row as new.x (old.x for a
    // delete); empty: every row is refused.
    QString condition;
};

// The statements that create the trigger on the server.
inline QStringList RefusingTriggerSql(TestServer server, const TRefusingTrigger &t)
{
    const QString row = t.event == QStringLiteral("delete") ? QStringLiteral("old") : QStringLiteral("new");
    const QString condition = t.condition.isEmpty() ? QStringLiteral("1 = 1") : t.condition;
    switch (server) {
    case TestServer::SQLite:
        return {QStringLiteral("create trigger %1 before %2 on %3 when %4 begin select raise(abort, 'refused'); end")
                    .arg(t.name, t.event, t.table, condition)};
    case TestServer::PostgreSQL:
        return {QStringLiteral("create or replace function %1() returns trigger language plpgsql as $$ begin if %2 "
                               "then raise exception 'refused'; end if; return %3; end $$")
                    .arg(t.name, condition, row),
                QStringLiteral("create trigger %1 before %2 on %3 for each row execute procedure %1()")
                    .arg(t.name, t.event, t.table)};
    case TestServer::MariaDB:
        return {QStringLiteral("create trigger %1 before %2 on %3 for each row begin if %4 then signal sqlstate "
                               "'45000' set message_text = 'refused'; end if; end")
                    .arg(t.name, t.event, t.table, condition)};
    case TestServer::Firebird:
        return {QStringLiteral("create exception %1_x 'refused'").arg(t.name),
                QStringLiteral("create trigger %1 for %2 before %3 as begin if (%4) then exception %1_x; end")
                    .arg(t.name, t.table, t.event, condition)};
    }
    return {};
}

// The statements that drop it again.
inline QStringList DropRefusingTriggerSql(TestServer server, const TRefusingTrigger &t)
{
    switch (server) {
    case TestServer::SQLite:
    case TestServer::MariaDB: return {QStringLiteral("drop trigger %1").arg(t.name)};
    case TestServer::PostgreSQL:
        return {QStringLiteral("drop trigger %1 on %2").arg(t.name, t.table),
                QStringLiteral("drop function %1()").arg(t.name)};
    case TestServer::Firebird:
        return {QStringLiteral("drop trigger %1").arg(t.name), QStringLiteral("drop exception %1_x").arg(t.name)};
    }
    return {};
}

// Runs the statements on the connection; the first error, empty when all ran.
inline QString RunTriggerSql(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &s : statements) {
        QSqlQuery q(db);
        if (!q.exec(s))
            return s + QStringLiteral(": ") + q.lastError().text();
    }
    return QString();
}

// Creates (on) or drops (off) the trigger through the connection; the first
// error, empty when all ran.
inline QString SetRefusingTrigger(QSqlDatabase &db, TestServer server, const TRefusingTrigger &t, bool on)
{
    return RunTriggerSql(db, on ? RefusingTriggerSql(server, t) : DropRefusingTriggerSql(server, t));
}

// What the tables hold as committed, seen through the connection: one line
// per row ("table:value|value|..."), sorted; a table that cannot be read
// gives a line with its error.
inline QStringList CommittedRows(QSqlDatabase &db, const QStringList &tables)
{
    QStringList lines;
    for (const QString &table : tables) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select * from %1").arg(table))) {
            lines << table + QStringLiteral(" unreadable: ") + q.lastError().text();
            continue;
        }
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            lines << table + u':' + values.join(u'|');
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace kl::test
