// The module boxes of the employee dialog without a database: which box is
// shown, enabled and checked, the switches' messages and columns, and the
// lines of the sync memo.
#include "usermodulerules.h"

#include "kl_sysutils.h"

#include <gtest/gtest.h>

namespace kl {

namespace {

// Each row gives the licensed modules and rights, the stored flags and the expected boxes. Modules
// decide whether a box is shown and rights whether it can be used. A check mark needs both and the
// flag: in "no rights" all flags are set, the boxes are shown and none is checked.
TEST(UserModuleRules, BoxesFollowModulesRightsAndFlags)
{
    struct Case {
        const char *name;
        TUserModuleEnv env;
        TUserModuleFlags flags;
        bool ctiVisible, ctiChecked, outlookVisible, outlookChecked, reportingVisible, reportingChecked;
        // The sync box also has a column for enabled because it depends on rights of its own, not
        // on the right to edit employees. The rows are filled by position, so a new column has to
        // go into each of them.
        bool syncVisible, syncEnabled, syncChecked;
    };
    TUserModuleEnv all;
    all.projecttime = all.reporting = all.cti = all.outlook = all.sync = true;
    all.rightEditUser = all.rightSyncNew = all.rightSyncEdit = true;
    TUserModuleFlags set{true, true, true, true};
    // The other environments are copies with one thing taken away, so a row that fails points to
    // that one condition.
    TUserModuleEnv noProjecttime = all;
    noProjecttime.projecttime = false;
    TUserModuleEnv noRights = all;
    noRights.rightEditUser = noRights.rightSyncNew = noRights.rightSyncEdit = false;
    // Starts from no rights and gives back only one. The sync box becomes usable again, while the
    // other three stay unchecked for lack of the right to edit employees.
    TUserModuleEnv syncEditOnly = noRights;
    syncEditOnly.rightSyncEdit = true;
    const Case cases[] = {
        {"everything on", all, set, true, true, true, true, true, true, true, true, true},
        {"flags off", all, {}, true, false, true, false, true, false, true, true, false},
        // telephony and Outlook need project time; reporting and sync do not
        {"no project time", noProjecttime, set, false, false, false, false, true, true, true, true, true},
        // shown but not enabled: never checked
        {"no rights", noRights, set, true, false, true, false, true, false, true, false, false},
        {"sync edit right", syncEditOnly, set, true, false, true, false, true, false, true, true, true},
        {"no modules", TUserModuleEnv{}, set, false, false, false, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        const TUserModuleBoxes b = UserModuleBoxStates(c.env, c.flags);
        EXPECT_EQ(b.cti.visible, c.ctiVisible) << c.name;
        EXPECT_EQ(b.cti.checked, c.ctiChecked) << c.name;
        EXPECT_EQ(b.outlook.visible, c.outlookVisible) << c.name;
        EXPECT_EQ(b.outlook.checked, c.outlookChecked) << c.name;
        EXPECT_EQ(b.reporting.visible, c.reportingVisible) << c.name;
        EXPECT_EQ(b.reporting.checked, c.reportingChecked) << c.name;
        EXPECT_EQ(b.sync.visible, c.syncVisible) << c.name;
        EXPECT_EQ(b.sync.enabled, c.syncEnabled) << c.name;
        EXPECT_EQ(b.sync.checked, c.syncChecked) << c.name;
        // Derived from the row instead of stored in it. It is false only for "no modules". Without
        // project time reporting and sync are still shown, so the result stays true.
        EXPECT_EQ(b.anyVisible(), c.ctiVisible || c.outlookVisible || c.reportingVisible || c.syncVisible) << c.name;
    }
}

// Reporting and Outlook use one key for both directions, so hiding the message for switching on
// also hides the one for switching off. Telephony has a key for each direction.
TEST(UserModuleRules, SwitchMessagesAndColumns)
{
    struct Case {
        TUserModule module;
        bool on;
        const char *column;
        const char *text;
        const char *caption;
        const char *icon;
        const char *key;
    };
    const Case cases[] = {
        {TUserModule::Reporting, true, "hasreporting", "Externes Reporting für Mitarbeiter \"Eva Roth\" wurde aktiviert.",
         "Reporting", "icoOK", "{84641D2D-E588-4928-88FE-CE5171ECACEE}"},
        {TUserModule::Reporting, false, "hasreporting",
         "Externes Reporting für Mitarbeiter \"Eva Roth\" wurde deaktiviert.", "Reporting", "icoDeactivate",
         "{84641D2D-E588-4928-88FE-CE5171ECACEE}"},
        {TUserModule::Telephony, true, "hascti", "Telefonie für Mitarbeiter \"Eva Roth\" wurde aktiviert.", "Telefonie",
         "icoOK", "{8E84CA99-39EE-41CC-B20A-F18D8AE89CFB}"},
        {TUserModule::Telephony, false, "hascti", "Telefonie für Mitarbeiter \"Eva Roth\" wurde deaktiviert.",
         "Telefonie", "icoDeactivate", "{15BF5811-BB69-4C7C-A033-2BF56BB6A55D}"},
        {TUserModule::Outlook, true, "hasoutlook", "Outlookmodul für Mitarbeiter \"Eva Roth\" wurde aktiviert.",
         "Outlookmodul", "icoOK", "{9FDCA8BB-CD05-4C6F-A759-3DF61E0EE769}"},
        {TUserModule::Outlook, false, "hasoutlook", "Outlookmodul für Mitarbeiter \"Eva Roth\" wurde deaktiviert.",
         "Outlookmodul", "icoDeactivate", "{9FDCA8BB-CD05-4C6F-A759-3DF61E0EE769}"},
    };
    for (const Case &c : cases) {
        // The name is put between the quotation marks as it is passed in, so an addition such as a
        // personnel number has to be part of it already.
        const TUserModuleMessage m = UserModuleSwitchMessage(c.module, c.on, QStringLiteral("Eva Roth"));
        // The column depends on the module alone, the direction only changes text, icon and, for
        // telephony, the key.
        EXPECT_EQ(UserModuleColumn(c.module), QString::fromUtf8(c.column));
        // The table holds plain char strings with umlauts, so they have to be decoded as UTF-8 to
        // compare equal.
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m.icon, QString::fromUtf8(c.icon));
        EXPECT_EQ(m.dontShowKey, QString::fromUtf8(c.key));
    }
}

TEST(UserModuleRules, SyncMemoLines)
{
    TUserSyncInfo info;
    EXPECT_TRUE(UserSyncInfoLines(info, true).isEmpty());   // no client: an empty memo
    // From here on the memo has lines. The fields are still mostly empty, which shows what is left
    // out and what is printed without a value.
    info.found = true;
    info.syncclient_nr = QStringLiteral("{0648E629-4CF3-4FBE-975F-BD67E977B2F5}");
    info.user_nr = QStringLiteral("{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}");
    info.serverdatabase_nr = QStringLiteral("{C523735E-EC54-4CD3-918E-1F6342E29341}");
    const QStringList never = UserSyncInfoLines(info, true);
    // The full memo has nine lines, one of them for the code. The size is asserted because at()
    // below must not go past the end.
    ASSERT_EQ(never.size(), 8);   // without a code no code line, even with the right
    EXPECT_EQ(never.at(0), QStringLiteral("Letzte Synchronisation: noch nicht durchgeführt"));
    EXPECT_EQ(never.at(1), QStringLiteral(" "));
    // The same key appears twice: without braces as the Sync-ID and with them as SyncClient_Nr.
    EXPECT_EQ(never.at(2), QStringLiteral("Sync-ID: 0648E629-4CF3-4FBE-975F-BD67E977B2F5"));
    EXPECT_EQ(never.at(3), QStringLiteral(" "));
    EXPECT_EQ(never.at(4), QStringLiteral("SyncClient_Nr: {0648E629-4CF3-4FBE-975F-BD67E977B2F5}"));
    EXPECT_EQ(never.at(5), QStringLiteral("ServerDatabase_Nr: {C523735E-EC54-4CD3-918E-1F6342E29341}"));
    // An empty key keeps its line and label. Only the code line is dropped when there is nothing
    // to show.
    EXPECT_EQ(never.at(6), QStringLiteral("ClientDatabase_Nr: "));
    EXPECT_EQ(never.at(7), QStringLiteral("User_Nr: {3F50878E-6AF3-4C05-A444-F8F84BF5E41F}"));

    info.activationcode = QStringLiteral("40417");
    // The memo prints this time unshifted and adds "UTC": 07:15 goes in and 07:15 comes out.
    info.lastRunStart = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 1), QTime(7, 15)));
    const QStringList withCode = UserSyncInfoLines(info, true);
    // The code line is put in at index 3, and the lines that stood there and below move down by
    // one.
    ASSERT_EQ(withCode.size(), 9);
    EXPECT_EQ(withCode.at(0), QStringLiteral("Letzte Synchronisation: %1 UTC").arg(DateTimeToStr(info.lastRunStart)));
    // The check above uses DateTimeToStr on both sides and would follow a change of its format.
    // This one holds the date format and the hour in plain text.
    EXPECT_TRUE(withCode.at(0).contains(QStringLiteral("01.03.2026 07:15"))) << withCode.at(0).toStdString();
    EXPECT_EQ(withCode.at(3), QStringLiteral("Activation code: 40417"));
    // The code is present but may not be shown. Joining the lines makes sure it doesn't turn up in
    // another line either.
    EXPECT_FALSE(UserSyncInfoLines(info, false).join(u'\n').contains(QStringLiteral("40417")));
}

} // namespace

} // namespace kl
