#include "kl_treecolumnsettings.h"

#include "configuration.h"
#include "klcurrentuser.h"
#include "kl_inifile.h"

#include <gtest/gtest.h>

using namespace kl;

// The three old keys per column become one; other sections stay untouched.
TEST(TreeColumnSettings, OldColumnKeysBecomeOneKey)
{
    TMemIniFile ini(QStringLiteral("[TreeOptions_Projects]\r\n"
                                   "ColWidth0=120\r\nColVisible0=1\r\nColPos0=2\r\n"
                                   "ColWidth1=80\r\nColVisible1=0\r\n"
                                   "ColWidth2=-1\r\nColVisible2=1\r\n"
                                   "Sort=3\r\n"
                                   "[TreeOptions_Clients]\r\nColWidth1=50\r\nColVisible1=1\r\n"
                                   "[Forms]\r\nColWidth0=10\r\n"
                                   "[TreeOptions_Tasks]\r\nColWidth0=-1\r\n"
                                   "[Old TreeOptions_Users]\r\nColWidth0=33\r\nColPos0=0\r\n"));
    EXPECT_EQ(KLConvertTreeColumnKeys(ini), 3);
    const QString projects = QStringLiteral("TreeOptions_Projects");
    EXPECT_EQ(ini.ReadString(projects, QStringLiteral("Col0"), {}), QStringLiteral("1;120;2"));
    EXPECT_EQ(ini.ReadString(projects, QStringLiteral("Col1"), {}), QStringLiteral("0;80"));
    EXPECT_FALSE(ini.ValueExists(projects, QStringLiteral("Col2")));
    for (const char *gone : {"ColWidth0", "ColVisible0", "ColPos0", "ColWidth1", "ColVisible1"})
        EXPECT_FALSE(ini.ValueExists(projects, QString::fromLatin1(gone))) << gone;
    // the loop ends at the first width of -1: its keys stay
    EXPECT_TRUE(ini.ValueExists(projects, QStringLiteral("ColWidth2")));
    EXPECT_EQ(ini.ReadInteger(projects, QStringLiteral("Sort"), 0), 3);
    // no ColWidth0, not a tree section, a width of -1: untouched
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TreeOptions_Clients"), QStringLiteral("ColWidth1"), 0), 50);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Forms"), QStringLiteral("ColWidth0"), 0), 10);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("TreeOptions_Tasks"), QStringLiteral("ColWidth0")));
    // the name only has to contain the marker; a missing visible flag reads as -1
    EXPECT_EQ(ini.ReadString(QStringLiteral("Old TreeOptions_Users"), QStringLiteral("Col0"), {}),
              QStringLiteral("-1;33;0"));
    // a second run finds nothing left
    EXPECT_EQ(KLConvertTreeColumnKeys(ini), 0);
}

TEST(TreeColumnSettings, NothingWithoutALoggedInUser)
{
    KLClearCurrentUser();
    KLConfigurationCreate();
    KLConfiguration()->userparamsini().setText(QStringLiteral("[TreeOptions_A]\r\nColWidth0=120\r\n"));
    const bool result = KLConvertTreeColumnSettings();
    const bool untouched =
        KLConfiguration()->userparamsini().ValueExists(QStringLiteral("TreeOptions_A"), QStringLiteral("ColWidth0"));
    KLConfigurationFree();
    EXPECT_FALSE(result);
    EXPECT_TRUE(untouched);
}
