#pragma once
// The small tables the SQL console's tests run their statements on (three
// users with shortcut "AB", three clients named "Alt"), reading a column
// back, and the desktop surroundings of the console's window tests: a signed-in
// user with a parameter store, a recording notifier and a registry in memory.

#include "dbexec.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QStringList>

#include <memory>

namespace kl::test {

// The keys of the three rows of each table.
inline QString consoleRowKey(int i)
{
    return QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(i);
}

inline void createConsoleTables(TKLADConnection *adc)
{
    KLDBExecSQLParamsAdc(adc, QStringLiteral("create table users (users_nr varchar(38) not null primary key, shortcut varchar(10))"), {});
    KLDBExecSQLParamsAdc(adc, QStringLiteral("create table clients (client_nr varchar(38) not null primary key, clientname varchar(60))"), {});
    for (int i = 1; i <= 3; ++i) {
        KLDBExecSQLParamsAdc(adc, QStringLiteral("insert into users (users_nr, shortcut) values (?, 'AB')"), {consoleRowKey(i)});
        KLDBExecSQLParamsAdc(adc, QStringLiteral("insert into clients (client_nr, clientname) values (?, 'Alt')"), {consoleRowKey(i)});
    }
}

// The first column of the rows of the SELECT, as texts.
inline QStringList consoleColumn(TKLADConnection *adc, const QString &sql)
{
    QStringList values;
    auto q = KLDBOpenSQLAdc(adc, sql, false);
    for (; !q->Eof(); q->Next())
        values << q->Fields(0).AsString();
    return values;
}

// A signed-in user with a parameter store, messages recorded, the registry in memory.
class ConsoleDesktopEnv {
public:
    ConsoleDesktopEnv()
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
        KLSetCurrentUser(user);
    }
    ~ConsoleDesktopEnv() { KLClearCurrentUser(); }
    ConsoleDesktopEnv(const ConsoleDesktopEnv &) = delete;
    ConsoleDesktopEnv &operator=(const ConsoleDesktopEnv &) = delete;

    TestHome home;
    TqvMemIniFile ini;
    ScopedKLUserParams scopedParams{&ini};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    std::shared_ptr<MemoryRegistryStore> registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedRegistry{registry};
};

} // namespace kl::test
