#include "dbcreaterights.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "klfuncs_startup.h"

#include "guidtext.h"

#include <QRandomGenerator>

namespace kl {

namespace {

// Runs the statement without box and log; false on a database error.
bool tryExec(TKLADConnection *adc, const QString &sql)
{
    return KLDBExecSQL(sql, false, nullptr, adc);
}

} // namespace

bool KLDBCheckCreateRights(TKLADConnection *adc, TKLDBCreateRightsTests tests, bool skipColumnTest,
                           bool showWaitCursor)
{
    if (KLPortableMode || KLU3Mode)
        return true;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    const int type = connection->GetDatabasetype();
    const QString prefix = type == kldbtMSSQL ? QStringLiteral("[dbo].") : QString();
    // Firebird takes no unquoted name that starts with "_": quote the scratch names there.
    auto name = [&](const QString &bare) {
        return type == kldbtFirebird ? QStringLiteral("{id %1}").arg(bare) : prefix + bare;
    };
    bool result = true;
    if (showWaitCursor)
        PushWaitCursor();
    try {
        if (tests.testFlag(TKLDBCreateRightsTest::crtDatabase)) {
            // A name of its own per test: databases are server-wide, and two
            // tests at once (two administrators, two workstations) must not
            // take each other's scratch database for a missing right.
            const QString db = prefix + QStringLiteral("_tempdatabase_") +
                               QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
            result = tryExec(connection, QStringLiteral("CREATE DATABASE {id %1}").arg(db));
            if (result)
                tryExec(connection, QStringLiteral("DROP DATABASE {id %1}").arg(db));
        }
        if (tests.testFlag(TKLDBCreateRightsTest::crtTable)) {
            const QString table = name(QStringLiteral("_temptable"));
            tryExec(connection, type == kldbtSQLite ? QStringLiteral("drop table IF EXISTS ") + table
                                                    : QStringLiteral("drop table ") + table);
            if (result) {
                result = tryExec(connection, QStringLiteral("create table %1 (feld1 varchar(1))").arg(table));
                if (result) {
                    tryExec(connection, QStringLiteral("drop table ") + table);
                    if (tests.testFlag(TKLDBCreateRightsTest::crtColumn) && !skipColumnTest && type != kldbtSQLite) {
                        const QString column = name(QStringLiteral("_tempcol"));
                        tryExec(connection, QStringLiteral("alter table patchlog drop column ") + column);
                        result = tryExec(connection, QStringLiteral("alter table patchlog add %1 varchar(1)").arg(column));
                        tryExec(connection, QStringLiteral("alter table patchlog drop column ") + column);
                    }
                }
            }
        }
    } catch (...) {
        result = false;
    }
    if (showWaitCursor)
        PopWaitCursor();
    try {
        result = result && connection->MSSQLIsDBOwner();
    } catch (...) {
        result = false;
    }
    return result;
}

} // namespace kl
