// Pasting, copying, reading and resetting users' settings texts on every
// test server: refusals write nothing, the copy stops at a logged-in user.
#include "usersettingstools.h"

#include "configuration.h"
#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

using kl::test::key;

const QString kSettings = QStringLiteral("[General]\r\nLanguage=de\r\n[frmMain]\r\nLeft=10\r\n");
// The store keeps line breaks as CR.
QString asStored(QString text)
{
    // Works on its own copy, so kSettings keeps its CR LF pairs; "[General]\r\nLanguage=de\r\n"
    // becomes "[General]\rLanguage=de\r".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
}

// Gives each test five users, of whom user 1 is the current one and user 3 is logged in, and
// replaces the user picker with a scripted one that records what it was asked.
class UserSettingsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's SetUp, so it has to be
        // checked again here before any table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Settings can sit in two places: in the settings column here or in a row of usersettings.
        // The last flag of the paste, read and reset calls picks this column when true.
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("title varchar(50)"),
                     QStringLiteral("nickname varchar(50)"), QStringLiteral("persnr varchar(20)"),
                     QStringLiteral("isloggedin integer"), QStringLiteral("settings varchar(4000)"),
                     QStringLiteral("lastchange DT")});
        // user_nr is not unique here, so the database would accept a second row for a user;
        // keeping to one row is up to the code under test, which is why the tests count rows.
        createTable(QStringLiteral("usersettings"),
                    {QStringLiteral("usersetting_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("{id type} integer"),
                     QStringLiteral("settings varchar(4000)"), QStringLiteral("storniert DT"),
                     QStringLiteral("lastchange DT")});
        // Users are named "Max1 O'Neil" to "Max5 O'Neil". The apostrophe checks that names with a
        // quote reach the messages intact, and settings stays null until a test pastes something.
        for (int n = 1; n <= 5; ++n)
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, isloggedin) values (?, ?, ?, ?)"),
                 {key(n), QStringLiteral("Max%1").arg(n), QStringLiteral("O'Neil"), n == 3 ? 1 : 0});
        TKLCurrentUser me;
        // Tests that need somebody else's settings use keys 2 to 5, because key 1 meets the rules
        // for one's own settings.
        me.userNr = key(1);
        me.isAdmin = true;   // holds every right
        KLSetCurrentUser(me);
        KLSetProjecttimeAvailable(true);
        // The call hands back the hook that was installed before, which TearDown needs. An empty
        // pickerAnswer makes the picker return false, as if the user had cancelled.
        m_savedPicker = KLSetPickUsersHook([this](const QStringList &excluded, const QString &caption,
                                                  const QString &, QString &chosen) {
            pickerExcluded = excluded;
            pickerCaption = caption;
            chosen = pickerAnswer;
            return !pickerAnswer.isEmpty();
        });
    }
    void TearDown() override
    {
        // The scripted hook captures this, so it must be gone before the fixture is destroyed;
        // otherwise a later pick would call into a dead object.
        KLSetPickUsersHook(m_savedPicker);
        KLSetProjecttimeAvailable(false);
        MainDbTest::TearDown();
    }
    // Counts the rows of all users, including any with storniert set, so an unexpected insert for
    // anyone shows up.
    int settingsRows()
    {
        return KLDBOpenSQLParams(QStringLiteral("select count(*) as n from usersettings"), {}, true)
            ->FieldByName(QStringLiteral("n"))
            .AsInteger();
    }
    QStringList warnings() const
    {
        QStringList list;
        for (const TNotification &m : notifier->messages)
            if (m.type == TMsgDlgType::mtWarning)
                list << m.text;
        return list;
    }

    // Keys of the chosen users joined with ';', in the order they are to be handled.
    QString pickerAnswer;
    QStringList pickerExcluded;
    QString pickerCaption;

private:
    TKLPickUsersHook m_savedPicker;
};

TEST_F(UserSettingsDbTest, PasteWritesTheTextAndReadsItBack)
{
    // No answer is queued, yet the paste is expected to go through: the test notifier lets an
    // unscripted question pass as agreed.
    EXPECT_TRUE(KLPasteUserSettings(nullptr, key(2), kSettings, true, false));
    EXPECT_EQ(settingsRows(), 1);
    EXPECT_EQ(KLGetUserSettingsText(key(2), false), asStored(kSettings));
    // A second paste updates the same row.
    const QString other = QStringLiteral("[Config]\r\nX=1\r\n");
    EXPECT_TRUE(KLPasteUserSettings(nullptr, key(2), other, false, false));
    // Still one row although two texts were written, which tells an update from a second insert.
    EXPECT_EQ(settingsRows(), 1);
    EXPECT_EQ(KLGetUserSettingsText(key(2), false), asStored(other));
    // The question named the user and was asked once (ask flag on the first paste only).
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("O'Neil")));
}

TEST_F(UserSettingsDbTest, RefusalsWarnAndWriteNothing)
{
    // Each row breaks one condition and leaves the others met, so the expected warning can come
    // from that condition alone.
    struct Case {
        const char *name;
        QString user;
        QString text;
        const char *warning;
    } cases[] = {
        {"current user, ask off", key(1), kSettings, "Sie können die eigenen Benutzereinstellungen nicht überschreiben."},
        {"logged in", key(3), kSettings,
         "Der Benutzer 'Max3 O'Neil' darf nicht im Vantrel eingeloggt sein wenn die Einstellungen überschrieben "
         "werden sollen."},
        {"lower-case header", key(2), QStringLiteral("[general]\r\nA=1\r\n"),
         "Die Zwischenablage enthält keine gültigen Benutzereinstellungen."},
        {"not settings", key(2), QStringLiteral("Hallo Welt"),
         "Die Zwischenablage enthält keine gültigen Benutzereinstellungen."},
        {"empty", key(2), QString(), "Die Zwischenablage enthält keine gültigen Benutzereinstellungen."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, messages[0] would still be the warning of the previous case.
        notifier->messages.clear();
        EXPECT_FALSE(KLPasteUserSettings(nullptr, c.user, c.text, false, false));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QString::fromUtf8(c.warning));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Benutzereinstellungen überschreiben"));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoWarning"));
    }
    // Checked once after the loop: nothing in this test has pasted successfully, so a write by any
    // of the five cases would show here.
    EXPECT_EQ(settingsRows(), 0);
    // No key, and a key that is no GUID: no query at all.
    notifier->messages.clear();
    // statementsOf gives the number of statements run inside the lambda; 0 means both keys are
    // turned down before the database is asked even for the user's name.
    EXPECT_EQ(statementsOf([] {
                  EXPECT_FALSE(KLPasteUserSettings(nullptr, QString(), kSettings, false, false));
                  EXPECT_FALSE(KLPasteUserSettings(nullptr, QStringLiteral("x' or '1'='1"), kSettings, false, false));
              }),
              0);
}

TEST_F(UserSettingsDbTest, CopyStopsAtTheLoggedInUserAndReportsTheNumberWritten)
{
    ASSERT_TRUE(KLPasteUserSettings(nullptr, key(5), kSettings, false, false));
    notifier->messages.clear();
    // The logged-in user stands in the middle on purpose. With user 3 last, stopping at him and
    // skipping him would give the same result.
    pickerAnswer = key(2) + u';' + key(3) + u';' + key(4);
    // True although only one of three users was written; a stop on the way does not turn the
    // result into a failure.
    EXPECT_TRUE(KLCopyUserSettings(nullptr, key(5)));
    EXPECT_EQ(pickerCaption, QStringLiteral("Benutzereinstellungen kopieren"));
    // The source user and the current user cannot be picked as targets. The list comparison also
    // fixes their order, source first.
    EXPECT_EQ(pickerExcluded, (QStringList{key(5), key(1)}));
    EXPECT_EQ(KLGetUserSettingsText(key(2), false), asStored(kSettings));
    // User 4 comes after the logged-in user and is never reached; a mere skip would have filled
    // this text and reported 2 copies.
    EXPECT_TRUE(KLGetUserSettingsText(key(4), false).isEmpty());
    ASSERT_EQ(notifier->messages.size(), 3);   // question, logged-in warning, result
    // The question counts the 3 users picked, while the result further down counts the 1 actually
    // written.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die Einstellungen von 3 Mitarbeitern mit denen des Mitarbeiters "
                             "\"Max5 O'Neil\" überschreiben?"));
    EXPECT_EQ(notifier->messages[2].text, QStringLiteral("Die Einstellungen wurden zu 1 Mitarbeitern kopiert."));
    EXPECT_EQ(notifier->messages[2].caption, QStringLiteral("Benutzereinstellungen kopieren"));

    // The picker cancelled: nothing.
    pickerAnswer.clear();
    EXPECT_FALSE(KLCopyUserSettings(nullptr, key(5)));
}

TEST_F(UserSettingsDbTest, ResetEmptiesTheStoredTextOnlyAfterYes)
{
    ASSERT_TRUE(KLPasteUserSettings(nullptr, key(2), kSettings, false, false));
    // One queued answer serves one question: the first reset gets the No, and the second finds the
    // queue empty and goes ahead.
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLResetUserSettings(nullptr, key(2), false));
    EXPECT_EQ(KLGetUserSettingsText(key(2), false), asStored(kSettings));
    EXPECT_TRUE(KLResetUserSettings(nullptr, key(2), false));
    EXPECT_TRUE(KLGetUserSettingsText(key(2), false).isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Mitarbeitereinstellungen rücksetzen"));
    // The users-table variant.
    ASSERT_TRUE(KLPasteUserSettings(nullptr, key(4), kSettings, false, true));
    EXPECT_EQ(KLGetUserSettingsText(key(4), true), asStored(kSettings));
    EXPECT_TRUE(KLResetUserSettings(nullptr, key(4), true));
    EXPECT_TRUE(KLGetUserSettingsText(key(4), true).isEmpty());
}

TEST_F(UserSettingsDbTest, WindowAndDontShowResetsClearTheirSectionsOfTheCurrentUserOnly)
{
    KLConfigurationCreate();
    TConfiguration &config = *KLConfiguration();
    // Holds one section to survive both resets, two window sections with differently written
    // prefixes (frmMain, TFRMX) and the two DontShow sections.
    config.userparamsini().setText(QStringLiteral("[General]\r\nA=1\r\n[frmMain]\r\nLeft=1\r\n[TFRMX]\r\nB=2\r\n"
                                                  "[DontShowGUIDS]\r\n{X}=1\r\n[DontShowButtons]\r\n{Y}=6\r\n"));
    // Another user: refused without a question.
    EXPECT_FALSE(KLResetUserWindowSettings(nullptr, key(2)));
    EXPECT_FALSE(KLResetDontShowSettings(nullptr, key(2)));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Changes the configuration in memory and stores it in the same call, so the text read from
    // the database must match the ini text right away.
    EXPECT_TRUE(KLResetUserWindowSettings(nullptr, key(1)));
    EXPECT_EQ(KLGetUserSettingsText(key(1), false), config.userparamsini().text());
    QStringList sections;
    config.userparamsini().ReadSections(sections);
    EXPECT_EQ(sections, (QStringList{QStringLiteral("General"), QStringLiteral("DontShowGUIDS"),
                                     QStringLiteral("DontShowButtons")}));
    EXPECT_TRUE(KLResetDontShowSettings(nullptr, key(1)));
    // The same list is used again; ReadSections must replace its contents, or the sections of the
    // first read would still be in it.
    config.userparamsini().ReadSections(sections);
    EXPECT_EQ(sections, QStringList{QStringLiteral("General")});
    // What was stored is what the store holds.
    TConfiguration reread(false);
    // Reads into a second configuration object, so the match below cannot come from the memory of
    // the first one.
    ASSERT_TRUE(reread.ReadUserParamsFromDB(key(1)));
    EXPECT_EQ(reread.userparamsini().text(), config.userparamsini().text());
    KLConfigurationFree();
}

} // namespace
