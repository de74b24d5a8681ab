// The tree column conversion on every test server: the logged-in user's old
// column keys become one key per column, and the settings reach the user's
// settings row, where a fresh read finds the new keys and not the old ones.

#include "kl_treecolumnsettings.h"

#include "configuration.h"
#include "kladquery.h"
#include "kl_usersettingsdbtest.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kUser = QStringLiteral("{3A7C5E21-9B4D-4F60-8A12-C0FFEE123456}");
const QString kProjects = QStringLiteral("TreeOptions_Projects");

class TreeColumnSettingsDb : public UserSettingsDbTest {
protected:
    TreeColumnSettingsDb() : UserSettingsDbTest(kUser) {}

    int storedRows()
    {
        auto q = KLDBOpenSQL(QStringLiteral("select count(*) from usersettings"), false, main);
        return q->Fields(0).AsInteger();
    }
};

TEST_F(TreeColumnSettingsDb, ConvertedKeysAreStoredForTheUser)
{
    KLConfiguration()->userparamsini().setText(
        QStringLiteral("[TreeOptions_Projects]\r\nColWidth0=120\r\nColVisible0=1\r\nColPos0=2\r\n"
                       "ColWidth1=80\r\nColVisible1=0\r\n[Forms]\r\nColWidth0=10\r\n"));
    ASSERT_TRUE(KLConvertTreeColumnSettings())
        << (notifier->messages.isEmpty() ? std::string() : notifier->messages.last().text.toStdString());
    EXPECT_EQ(storedRows(), 1);

    TConfiguration back(false);
    ASSERT_TRUE(back.ReadUserParamsFromDB(kUser, false, main));
    const TMemIniFile &ini = back.userparamsini();
    EXPECT_EQ(ini.ReadString(kProjects, QStringLiteral("Col0"), {}), QStringLiteral("1;120;2"));
    EXPECT_EQ(ini.ReadString(kProjects, QStringLiteral("Col1"), {}), QStringLiteral("0;80"));
    for (const char *gone : {"ColWidth0", "ColVisible0", "ColPos0", "ColWidth1", "ColVisible1"})
        EXPECT_FALSE(ini.ValueExists(kProjects, QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Forms"), QStringLiteral("ColWidth0"), 0), 10) << "not a tree section";
}

TEST_F(TreeColumnSettingsDb, AFailedStoreIsTheResult)
{
    // A settings table without its settings column: the row is made, the update fails.
    exec(QStringLiteral("drop table usersettings"));
    createTable(QStringLiteral("usersettings"), {QStringLiteral("usersetting_nr varchar(38) primary key"),
                                                 QStringLiteral("user_nr varchar(38)"), QStringLiteral("type int")});
    KLConfiguration()->userparamsini().setText(QStringLiteral("[TreeOptions_A]\r\nColWidth0=120\r\n"));
    EXPECT_FALSE(KLConvertTreeColumnSettings());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->messages.last().text.startsWith(
        QStringLiteral("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.")));
    EXPECT_EQ(KLConfiguration()->userparamsini().ReadString(QStringLiteral("TreeOptions_A"), QStringLiteral("Col0"), {}),
              QStringLiteral("-1;120"))
        << "the settings in memory are converted all the same";
}

} // namespace
