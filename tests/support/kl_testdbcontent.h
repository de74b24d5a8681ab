#pragma once
// The whole content of a test database as the Qt driver reads it: per user
// table its columns, its row count and a hash of its rows (in any order), for
// tests that compare two databases table by table.

#include "kl_qstringprint.h"
#include "kl_testdb.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kl::test {

struct TestTableContent {
    QString columns;     // name:type of each column, in order
    qint64 rows = 0;
    QByteArray hash;     // SHA-256 over the sorted rows
    bool operator==(const TestTableContent &other) const = default;
};

inline void PrintTo(const TestTableContent &c, std::ostream *os)
{
    *os << c.rows << " rows, hash " << c.hash.toHex().left(16).toStdString() << ", columns "
        << c.columns.toStdString();
}

// Reads every user table of `database` through a connection of its own; a
// table that cannot be read fails the test.
inline QMap<QString, TestTableContent> testDbContent(TestDatabase &database)
{
    QMap<QString, TestTableContent> content;
    QString error;
    {
        QSqlDatabase db = database.openConnection(&error);
        if (!db.isOpen()) {
            ADD_FAILURE() << error.toStdString();
            return content;
        }
        for (const QString &table : db.tables(QSql::Tables)) {
            TestTableContent &c = content[table.toLower()];
            const QSqlRecord record = db.record(table);
            QStringList columns;
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i).toLower() + u':' + QString::fromLatin1(record.field(i).metaType().name());
            c.columns = columns.join(u',');
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select * from ") + table)) {
                ADD_FAILURE() << table.toStdString() << ": " << q.lastError().text().toStdString();
                continue;
            }
            std::vector<QByteArray> rows;
            while (q.next()) {
                QByteArray row;
                for (int i = 0; i < q.record().count(); ++i) {
                    const QVariant v = q.value(i);
                    row += v.isNull() ? QByteArray("\x01null")
                                      : (v.typeId() == QMetaType::QByteArray ? v.toByteArray().toHex()
                                                                             : v.toString().toUtf8());
                    row += '\x1f';
                }
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const QByteArray &row : rows) {
                hash.addData(row);
                hash.addData(QByteArrayView("\x1e"));
            }
            c.rows = qint64(rows.size());
            c.hash = hash.result();
        }
    }
    database.closeConnections();
    return content;
}

// Fails the test for each table whose content differs between `actual` and `expected`.
inline void expectSameContent(const QMap<QString, TestTableContent> &actual,
                              const QMap<QString, TestTableContent> &expected)
{
    EXPECT_EQ(actual.keys().join(u' ').toStdString(), expected.keys().join(u' ').toStdString());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(actual.value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace kl::test
