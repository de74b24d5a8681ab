#pragma once
// A main-database test with the tables of the per-user settings (users with
// one row for the test's user, usersettings) and that user signed in, so the
// settings text can be written to the server and read back.

#include "columntypes.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"

namespace kl::test {

class UserSettingsDbTest : public MainDbTest {
protected:
    explicit UserSettingsDbTest(const QString &userNr) : m_userNr(userNr) {}

    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString memo = KLDBColumnTypesFor(quint8(serverType())).memo;
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) primary key"), QStringLiteral("lastchange DT")});
        exec(QStringLiteral("insert into users (user_nr) values (?)"), {m_userNr});
        createTable(QStringLiteral("usersettings"),
                    {QStringLiteral("usersetting_nr varchar(38) primary key"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("type int"), QStringLiteral("settings ") + memo, QStringLiteral("lastchange DT")});
        TKLCurrentUser user;
        user.userNr = m_userNr;
        KLSetCurrentUser(user);
    }

private:
    QString m_userNr;
};

} // namespace kl::test
