// User names without a server: composing a name from its parts, anonymous
// names, and the lookups that answer without a query.

#include "usernames.h"

#include "kladconnection.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

namespace kl {
namespace {

const QString kUserKey = QStringLiteral("{3C2B1A09-8F7E-4D6C-9B5A-0F1E2D3C4B5A}");
const QString kOtherKey = QStringLiteral("{9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D}");

class UsernamesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        KLClearCurrentUser();
        KLSetSingleUser(false);
        KLSetHideUsernames(false);
    }

    static void signIn(const QString &userNr, const QString &displayName = QStringLiteral("Erika Muster"))
    {
        TKLCurrentUser u;
        u.userNr = userNr;
        u.displayName = displayName;
        KLSetCurrentUser(u);
    }
};

TEST_F(UsernamesTest, BuildUsernameTable)
{
    struct Case {
        const char *first;
        const char *last;
        const char *title;
        const char *nick;
        int persnr;
        bool shortFirst;
        bool lastFirst;
        const char *expected;
    };
    const Case cases[] = {
        {"Max", "Müller", "Dr.", "", 17, false, false, "Dr. Max Müller [17]"},
        {"Max", "Müller", "Dr.", "Maxi", 17, false, false, "Maxi [17]"},
        {"Max", "Müller", "", "", 0, false, false, "Max Müller"},
        {"", "Müller", "", "", 0, false, false, "Müller"},
        {"Max", "", "", "", 0, false, false, "Max"},
        {"  Max", "Müller  ", "", "", 0, false, false, "Max Müller"},
        {"Max", "Müller", "", "", 0, true, true, "Müller, M."},
        {"", "Müller", "", "", 0, true, true, "Müller, "},
        {"Max", "Müller", "", "", 0, false, true, "Müller, Max"},
        {"", "Müller", "", "", 0, false, true, "Müller"},
        {"Max", "Müller", "Prof.", "", 0, false, true, "Prof. Müller, Max"},
        {"Max", "Müller", "", "", 0, true, false, "M.Müller"},
        {"", "Müller", "", "", 0, true, false, ""},
        {"Max", "Müller", "Dr.", "", 0, true, false, "Dr. M.Müller"},
        {"😀x", "Müller", "", "", 0, true, false, "😀.Müller"},
        {"Max", "Müller", "", "", -3, false, false, "Max Müller"},
        {"", "", "", "", 5, false, false, " [5]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLBuildUsername(QString::fromUtf8(c.first), QString::fromUtf8(c.last), QString::fromUtf8(c.title),
                                  QString::fromUtf8(c.nick), c.persnr, kUserKey, c.shortFirst, c.lastFirst),
                  QString::fromUtf8(c.expected))
            << c.first << "|" << c.last << "|" << c.title << "|" << c.nick << "|" << c.persnr << " short "
            << c.shortFirst << " lastFirst " << c.lastFirst;
    }
}

TEST_F(UsernamesTest, SingleUserLeavesOutThePersonnelNumber)
{
    KLSetSingleUser(true);
    EXPECT_EQ(KLBuildUsername(QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("Dr."), QString(), 17,
                              kUserKey, false, false),
              QStringLiteral("Dr. Max Müller"));
    EXPECT_EQ(KLBuildUsername(QString(), QString(), QString(), QStringLiteral("Maxi"), 17, kUserKey, false, false),
              QStringLiteral("Maxi"));
}

TEST_F(UsernamesTest, HiddenNamesAreAnonymousExceptTheCurrentUser)
{
    const QRegularExpression anonymous(QStringLiteral("^Mitarbeiter [A-Z]$"));
    signIn(kUserKey);
    KLSetHideUsernames(true);
    EXPECT_EQ(KLBuildUsername(QStringLiteral("Max"), QStringLiteral("Müller"), QString(), QString(), 17, kUserKey,
                              false, false),
              QStringLiteral("Max Müller [17]"));
    for (const QString &key : {kOtherKey, QString(), kUserKey.toLower()}) {
        const QString name = KLBuildUsername(QStringLiteral("Max"), QStringLiteral("Müller"), QString(),
                                             QStringLiteral("Maxi"), 17, key, false, false);
        EXPECT_TRUE(anonymous.match(name).hasMatch()) << key.toStdString() << " -> " << name.toStdString();
    }
}

TEST_F(UsernamesTest, AnonymousUsername)
{
    EXPECT_EQ(KLGetAnonymousUsername(QString(), 0), QStringLiteral("Mitarbeiter A"));
    EXPECT_EQ(KLGetAnonymousUsername(QStringLiteral("Kollege"), 10), QStringLiteral("Kollege K"));
    EXPECT_EQ(KLGetAnonymousUsername(QString(), 25), QStringLiteral("Mitarbeiter Z"));
    const QRegularExpression anonymous(QStringLiteral("^Mitarbeiter [A-Z]$"));
    for (int i = 0; i < 200; ++i) {
        const QString name = KLGetAnonymousUsername();
        ASSERT_TRUE(anonymous.match(name).hasMatch()) << name.toStdString();
    }
    EXPECT_EQ(KLGetAnonymousUsername(QString(), 1000000).size(), 13) << "a large index gives one character";
}

TEST_F(UsernamesTest, LookupsThatNeedNoQuery)
{
    // No main connection exists: every answer here comes without a query.
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    EXPECT_EQ(KLGetUsername(QString()), QString());
    EXPECT_EQ(KLGetUsername(QString::fromUtf16(KLAdminUserNr)), QStringLiteral("KLADMIN"));
    EXPECT_EQ(KLGetUsername(QString::fromUtf16(KLSystemUser2Nr)), QStringLiteral("KLADMIN"));
    EXPECT_EQ(KLGetUsername(QStringLiteral("kein Schlüssel;") + kUserKey), QString());
    signIn(kUserKey, QStringLiteral("Erika Muster"));
    EXPECT_EQ(KLGetUsername(kUserKey, true, true, false), QStringLiteral("Erika Muster")) << "flags not applied";
    EXPECT_EQ(KLGetUsername(kUserKey + u';' + kUserKey), QStringLiteral("Erika Muster,Erika Muster"));
    EXPECT_EQ(KLGetUsername(kUserKey + QStringLiteral(";x")), QStringLiteral("Erika Muster"))
        << "the walk stops at the first item that is no key";
    EXPECT_EQ(KLGetUsernameCached(QString()), QString());
    EXPECT_EQ(KLGetUsernameCached(QStringLiteral("x' or '1'='1")), QString());
    EXPECT_EQ(KLGetUsergroupname(QStringLiteral("{1;drop table users}")), QString());
}

TEST_F(UsernamesTest, WorkgroupTextsOutsideWorkgroupMode)
{
    ScopedKLConfig config;
    signIn(kUserKey);
    EXPECT_EQ(KLGetWorkgroupname(kOtherKey), QString());
    EXPECT_EQ(KLGetUserWorkgroupsText(), QString());
    EXPECT_EQ(KLAppendUserWorkgroups(QStringLiteral("Projekte")), QStringLiteral("Projekte"));

    // Workgroup mode on, but a single-user installation: still off.
    TSysConfiguration *sys = KLSysConfiguration();
    sys->ModuleActiveWorkgroups = true;
    sys->WorkgroupMode = klwmMultiWorkgroup;
    KLSetSingleUser(true);
    EXPECT_EQ(KLGetWorkgroupname(kOtherKey), QString());
    EXPECT_EQ(KLGetUserWorkgroupsText(), QString());
    EXPECT_EQ(KLAppendUserWorkgroups(QStringLiteral("Projekte")), QStringLiteral("Projekte"));
}

TEST_F(UsernamesTest, BuiltInUserSeesAllWorkgroups)
{
    ScopedKLConfig config;
    TSysConfiguration *sys = KLSysConfiguration();
    sys->ModuleActiveWorkgroups = true;
    sys->WorkgroupMode = klwmMultiWorkgroup;
    signIn(QString::fromUtf16(KLAdminUserNr));
    EXPECT_EQ(KLGetUserWorkgroupsText(), QStringLiteral("Alle Arbeitsgruppen"));
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false, true), QStringLiteral("Alle Arbeitsgruppen"));
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), true, false, false, true), QStringLiteral("[Alle Arbeitsgruppen]"));
    EXPECT_EQ(KLAppendUserWorkgroups(QStringLiteral("Projekte")), QStringLiteral("Projekte [Alle Arbeitsgruppen]"));
    // An invalid key in the workgroup lookup: empty, no query.
    EXPECT_EQ(KLGetWorkgroupname(QStringLiteral("{x}")), QString());
}

} // namespace
} // namespace kl
