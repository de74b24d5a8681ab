// The per-user settings text on the real servers: stored once per change (the
// row inserted on the first store), compressed through Windows-1252 except on
// PostgreSQL, read back with the fallback to the old column, and keys that are
// no GUID never reaching SQL.

#include "columntypes.h"
#include "configuration.h"
#include "kl_codepage.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "kluserparams.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A braced GUID of 38 characters, as wide as the varchar(38) key columns. The last test adds a
// single space to it and expects the result to be refused.
const QString kUser = QStringLiteral("{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}");

class UserSettings : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        memo = KLDBColumnTypesFor(quint8(serverType())).memo;
        // Only usersettings is made here. Each test calls createUsers itself, because the presence
        // of the old settings column is part of what it tests.
        createTable(QStringLiteral("usersettings"),
                    {QStringLiteral("usersetting_nr varchar(38) primary key"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("type int"), QStringLiteral("settings ") + memo, QStringLiteral("lastchange DT")});
    }

    // The table users, with or without the old settings column.
    void createUsers(bool withSettings)
    {
        QStringList cols{QStringLiteral("user_nr varchar(38) primary key"), QStringLiteral("lastchange DT")};
        if (withSettings)
            cols << QStringLiteral("settings ") + memo;
        createTable(QStringLiteral("users"), cols);
        // The user's row exists from the start with only its key filled, so a store in the old
        // format finds a row to update and inserts none.
        exec(QStringLiteral("insert into users (user_nr) values (?)"), {kUser});
    }

    // Works for both tables, since each has user_nr and settings. A missing row gives a null
    // QString, which compares equal to an empty one.
    QString storedValue(const QString &table = QStringLiteral("usersettings"))
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select settings from %1 where user_nr = :user_nr").arg(table),
                                   {{QStringLiteral("user_nr"), kUser}}, false, main);
        return q->IsEmpty() ? QString() : q->Fields(0).AsString();
    }

    int rows()
    {
        auto q = KLDBOpenSQL(QStringLiteral("select count(*) from usersettings"), false, main);
        return q->Fields(0).AsInteger();
    }

    bool compressed() const { return server() != TestServer::PostgreSQL; }

    // Column type for long text on the current server, set in SetUp and used again by createUsers
    // for the old column.
    QString memo;
};

TEST_F(UserSettings, StoresOnceInsertThenUpdateThenNothing)
{
    createUsers(false);
    TConfiguration c(false);
    // The euro sign is 0x80 in Windows-1252 and does not exist in Latin-1, so the value "Müller €"
    // survives only if the right code page is used both ways.
    c.userparamsini().setText(QStringLiteral("[Config]\r\nReminderInterval=15\r\n[Tree]\r\nCol=Müller €\r\n"));
    TKLUserSettingsWrite first, second;
    ASSERT_TRUE(c.WriteUserParamsToDB(kUser, false, main, &first))
        << (notifier->messages.isEmpty() ? std::string() : notifier->messages.last().text.toStdString());
    EXPECT_TRUE(first.inserted);
    EXPECT_TRUE(first.updated);
    ASSERT_EQ(rows(), 1);
    {
        auto q = KLDBOpenSQL(QStringLiteral("select usersetting_nr, {id type}, lastchange from usersettings"), false, main);
        EXPECT_EQ(q->Fields(1).AsInteger(), 0);
        EXPECT_EQ(q->Fields(0).AsString().size(), 38);
        EXPECT_FALSE(q->Fields(2).IsNull());
    }
    // A fixed old time makes an unwanted write visible: if the second store of the same text
    // touched the row, lastchange would no longer be 2001-02-03 04:05:06.
    exec(QStringLiteral("update usersettings set lastchange = ?"), {QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))});
    ASSERT_TRUE(c.WriteUserParamsToDB(kUser, false, main, &second));
    EXPECT_FALSE(second.inserted);
    EXPECT_FALSE(second.updated);
    EXPECT_EQ(rows(), 1);
    auto q = KLDBOpenSQL(QStringLiteral("select lastchange from usersettings"), false, main);
    EXPECT_DOUBLE_EQ(q->Fields(0).AsDateTime(), EncodeDateTime(2001, 2, 3, 4, 5, 6, 0));

    // The stored form: CR line ends; compressed through Windows-1252 except on PostgreSQL.
    const QString stored = storedValue();
    // The text went in with CR LF and is expected back with a bare CR after each line, the last
    // one included.
    const QString text = QStringLiteral("[Config]\rReminderInterval=15\r[Tree]\rCol=Müller €\r");
    if (compressed()) {
        ASSERT_TRUE(stored.startsWith(u'x')) << "zlib header";
        EXPECT_EQ(KLDecodeUserSettings(stored, true), text);
    } else {
        EXPECT_EQ(stored, text);
    }
    // A fresh object reads the same sections and keys.
    TConfiguration back(false);
    ASSERT_TRUE(back.ReadUserParamsFromDB(kUser, false, main));
    EXPECT_EQ(back.userparamsini().ReadString(QStringLiteral("Tree"), QStringLiteral("Col"), QString()),
              QStringLiteral("Müller €"));
    EXPECT_EQ(back.userparamsini().ReadInteger(QStringLiteral("Config"), QStringLiteral("ReminderInterval"), 0), 15);
}

TEST_F(UserSettings, EveryWindows1252CharacterSurvivesTheColumn)
{
    if (!compressed())
        GTEST_SKIP() << "PostgreSQL stores the settings plain (its text type holds no NUL)";
    createUsers(false);
    QByteArray all;
    // Every byte value from 0 to 255 goes through the column, including NUL and the five codes
    // Windows-1252 leaves undefined. Each must decode to a character of its own, or the way back
    // could not restore it.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString chars = DecodeWindows1252(all);
    exec(QStringLiteral("insert into usersettings (usersetting_nr, user_nr, type, settings) values (?, ?, 0, ?)"),
         {QStringLiteral("{00000000-0000-0000-0000-000000000001}"), kUser, chars});
    const QString back = storedValue();
    ASSERT_EQ(back.size(), 256);
    bool complete = false;
    // complete starts as false, so the check below passes only if the encoder itself reports that
    // no character was lost.
    EXPECT_EQ(EncodeWindows1252(back, &complete), all);
    EXPECT_TRUE(complete);
}

TEST_F(UserSettings, StoredValuesOfEveryKindLoad)
{
    createUsers(false);
    const QString text = QStringLiteral("[Config]\rGUIMode=1\r");
    QByteArray utf16;
    for (QChar ch : text) {
        // Low byte first, so '[' (U+005B) becomes the bytes 5B 00.
        utf16.append(char(ch.unicode() & 0xFF));
        utf16.append(char(ch.unicode() >> 8));
    }
    // qCompress puts a four-byte length before the zlib stream, and mid(4) cuts it off so that the
    // stored value begins with the stream itself. The compressed kinds are expected to be
    // understood only where the server stores compressed settings.
    const struct {
        const char *name;
        QString stored;
        bool readsKey;   // the key is found
    } cases[] = {
        {"utf16 compressed", DecodeWindows1252(qCompress(utf16).mid(4)), compressed()},
        {"ansi compressed", DecodeWindows1252(qCompress(text.toLatin1()).mid(4)), compressed()},
        {"plain", text, true},
    };
    for (const auto &c : cases) {
        // Every pass inserts the same primary key, so the row of the previous pass has to go
        // first.
        exec(QStringLiteral("delete from usersettings"));
        // A PostgreSQL text value cannot hold a NUL. A compressed value without one is still
        // stored there, and its key must then not be found.
        if (server() == TestServer::PostgreSQL && c.stored.contains(QChar(u'\0')))
            continue;
        exec(QStringLiteral("insert into usersettings (usersetting_nr, user_nr, type, settings) values (?, ?, 0, ?)"),
             {QStringLiteral("{00000000-0000-0000-0000-000000000002}"), kUser, c.stored});
        TConfiguration conf(false);
        ASSERT_TRUE(conf.ReadUserParamsFromDB(kUser, false, main)) << c.name;
        // The default 2 differs from the stored 1, so a result of 2 means the key was not found
        // although the read itself returned true.
        EXPECT_EQ(conf.userparamsini().ReadInteger(QStringLiteral("Config"), QStringLiteral("GUIMode"), 2),
                  c.readsKey ? 1 : 2)
            << c.name;
    }
}

TEST_F(UserSettings, NoRowAndNoOldColumnGivesEveryDefault)
{
    createUsers(false);
    ScopedKLUserParams keep(nullptr);
    TConfiguration c(true);
    // Foreign text and an interval of 3 are set beforehand, so the empty text and the 60 expected
    // below can only come from ReadConfig resetting the object.
    c.userparamsini().setText(QStringLiteral("[X]\r\ny=1\r\n"));
    c.ReminderInterval = 3;
    EXPECT_TRUE(c.ReadConfig(kUser));
    EXPECT_TRUE(c.userparamsini().text().isEmpty());
    EXPECT_EQ(c.ReminderInterval, 60);
    EXPECT_EQ(c.GUIMode, gmColored);
    // SQLite is a file database: its AutoBackup is the key's value.
    EXPECT_EQ(c.AutoBackup, server() == TestServer::SQLite);
}

TEST_F(UserSettings, OldColumnAsFallbackAndOldFormat)
{
    createUsers(true);
    exec(QStringLiteral("update users set settings = ? where user_nr = ?"),
         {QStringLiteral("[Config]\rTaskGroup=4\r"), kUser});
    TConfiguration c(false);
    ASSERT_TRUE(c.ReadUserParamsFromDB(kUser, false, main));   // no usersettings row: users.settings
    EXPECT_EQ(c.userparamsini().ReadInteger(QStringLiteral("Config"), QStringLiteral("TaskGroup"), 0), 4);
    // Moving it: read the old place, write the new one.
    ASSERT_TRUE(c.ReadUserParamsFromDB(kUser, true, main));
    ASSERT_TRUE(c.WriteUserParamsToDB(kUser, false, main));
    TConfiguration moved(false);
    ASSERT_TRUE(moved.ReadUserParamsFromDB(kUser, false, main));
    EXPECT_EQ(moved.userparamsini().ReadInteger(QStringLiteral("Config"), QStringLiteral("TaskGroup"), 0), 4);
    // The old format writes users.settings.
    c.userparamsini().WriteInteger(QStringLiteral("Config"), QStringLiteral("TaskGroup"), 5);
    // The users row already exists, so the changed value 5 is reported as updated but not as
    // inserted.
    TKLUserSettingsWrite w;
    ASSERT_TRUE(c.WriteUserParamsToDB(kUser, true, main, &w));
    EXPECT_TRUE(w.updated);
    EXPECT_FALSE(w.inserted);
    EXPECT_EQ(KLDecodeUserSettings(storedValue(QStringLiteral("users")), compressed()),
              QStringLiteral("[Config]\rTaskGroup=5\r"));
}

TEST_F(UserSettings, KeysThatAreNoGuidNeverReachTheDatabase)
{
    createUsers(false);
    // In order: a null key, SQL text with quotes, braces around something else, and a valid GUID
    // with a trailing space, which must not be trimmed into a match.
    const QString keys[] = {QString(), QStringLiteral("x' or '1'='1"), QStringLiteral("{not-a-guid}"),
                            kUser + QStringLiteral(" ")};
    for (const QString &key : keys) {
        TConfiguration c(false);
        c.userparamsini().setText(QStringLiteral("[A]\r\nb=1\r\n"));
        EXPECT_FALSE(c.WriteUserParamsToDB(key, false, main)) << key.toStdString();
        EXPECT_FALSE(c.ReadUserParamsFromDB(key, false, main)) << key.toStdString();
        EXPECT_TRUE(c.userparamsini().text().isEmpty());
        EXPECT_FALSE(c.ReadConfig(key));
    }
    EXPECT_EQ(rows(), 0);
    // The refusal is silent: the caller learns of it only from the false results, and no box is
    // shown.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace

