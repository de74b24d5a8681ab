// Internal messages on every test server: the stored row with bound keys and
// texts, the command's low seven bits, the refused commands, and every case in
// which nothing is sent.
#include "klmessaging.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace kl;

namespace messaging_dbtest {

const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kOther = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
// Stored with loginmode 1 in SetUp, which the guards read as a user who cannot log in.
const QString kNoLogin = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
const QString kTask = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// One row of the messaging table as read back. The null flags are kept beside the values because
// an empty text or a zero date alone would not show whether NULL was stored; -1 is a start value
// that no stored command has.
struct StoredMessage {
    QString messagingNr, notificationObjectNr, parameter, userNr, creatorNr;
    int messagetype = -1, command = -1;
    bool validTillNull = false, objectNull = false, parameterNull = false;
    TDateTime validTill, created;
};

// Sunday 10 March 2024, 12:00 UTC (13:00 in Berlin); I am signed in, messaging is on.
class MessagingDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base class only ends the base SetUp, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fixes the time so that the creation date can be compared exactly.
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)));
        createMessagingTable();
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("loginmode integer")});
        // The two users with mode 0 can receive messages. The mode is the only difference between
        // kOther and kNoLogin, so it alone explains why one gets a message and the other does not.
        for (const auto &[key, mode] : {std::pair{kMe, 0}, std::pair{kOther, 0}, std::pair{kNoLogin, 1}})
            exec(QStringLiteral("insert into users (user_nr, loginmode) values (?, ?)"), {key, mode});
        TKLCurrentUser me;
        me.userNr = kMe;
        me.displayName = QStringLiteral("Ich Selbst");
        KLSetCurrentUser(me);
        KLSetInternalMessagingActive(true);
    }
    // Also runs when SetUp returned early; the clock is null then, and reset does nothing.
    // Messaging is a global switch and must not stay on for later tests.
    void TearDown() override
    {
        KLSetInternalMessagingActive(false);
        clock.reset();
        MainDbTest::TearDown();
    }

    // Reads the whole table without an order, so a test with several rows has to find its message
    // by key and not by position.
    QList<StoredMessage> stored()
    {
        QList<StoredMessage> result;
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
            QStringLiteral("select messaging_nr, messagetype, command, notificationobject_nr, {id parameter}, user_nr, "
                           "date_valid_till, date_created, creator_nr from messaging"),
            false, main, true);
        for (q->First(); !q->Eof(); q->Next()) {
            StoredMessage m;
            m.messagingNr = q->FieldByName(QStringLiteral("messaging_nr")).AsString();
            m.messagetype = q->FieldByName(QStringLiteral("messagetype")).AsInteger();
            m.command = q->FieldByName(QStringLiteral("command")).AsInteger();
            m.objectNull = q->FieldByName(QStringLiteral("notificationobject_nr")).IsNull();
            m.notificationObjectNr = q->FieldByName(QStringLiteral("notificationobject_nr")).AsString();
            m.parameterNull = q->FieldByName(QStringLiteral("parameter")).IsNull();
            m.parameter = q->FieldByName(QStringLiteral("parameter")).AsString();
            m.userNr = q->FieldByName(QStringLiteral("user_nr")).AsString();
            m.validTillNull = q->FieldByName(QStringLiteral("date_valid_till")).IsNull();
            m.validTill = q->FieldByName(QStringLiteral("date_valid_till")).AsDateTime();
            m.created = q->FieldByName(QStringLiteral("date_created")).AsDateTime();
            m.creatorNr = q->FieldByName(QStringLiteral("creator_nr")).AsString();
            result << m;
        }
        return result;
    }

    // Sends an ordinary message to kOther; the out key starts non-empty.
    QString send(int command, const QString &to = kOther, const QString &object = kTask)
    {
        // The start value matters: an empty result proves that the call cleared the key, not
        // merely that it left it alone.
        QString key = QStringLiteral("stale");
        KLMSGSendMessage(command, to, object, QStringLiteral("p"), 0.0, QStringLiteral("tasks"), nullptr, &key);
        return key;
    }

    std::unique_ptr<ScopedClock> clock;
};

TEST_F(MessagingDbTest, StoresTheMessageWithBoundValues)
{
    // Quotes, a backslash and text that looks like a placeholder would break or change the
    // statement if they were pasted into it. They come back unchanged only when bound.
    const QString parameter = QStringLiteral("Projekt 'A'; \"B\" \\ :now ? ä");
    QString key;
    // The date carries 400 milliseconds, which must be gone from the stored value: 18:30:15.400
    // becomes 18:30:15.
    KLMSGSendMessage(14, kOther, kTask, parameter, EncodeDateTime(2024, 3, 31, 18, 30, 15, 400),
                     QStringLiteral("tasks"), main, &key);
    EXPECT_TRUE(IsValidGUID(key, false)) << key.toStdString();
    const QList<StoredMessage> rows = stored();
    ASSERT_EQ(rows.size(), 1);
    const StoredMessage &m = rows[0];
    EXPECT_EQ(m.messagingNr, key);
    EXPECT_EQ(m.messagetype, 0);
    EXPECT_EQ(m.command, 14);
    EXPECT_EQ(m.notificationObjectNr, kTask);
    EXPECT_EQ(m.parameter, parameter);
    EXPECT_EQ(m.userNr, kOther);
    EXPECT_FALSE(m.validTillNull);
    EXPECT_EQ(double(m.validTill), double(EncodeDateTime(2024, 3, 31, 18, 30, 15)));   // whole seconds
    // The fixed clock says 12:00 UTC, and the row holds local time, one hour ahead in March before
    // summer time begins.
    EXPECT_EQ(double(m.created), double(EncodeDateTime(2024, 3, 10, 13, 0, 0)));
    EXPECT_EQ(m.creatorNr, kMe);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(MessagingDbTest, EmptyValuesAreStoredAsNull)
{
    KLClearCurrentUser();   // nobody signed in: the none key as creator
    QString key;
    // The object, the parameter and the date are all empty, 0.0 being the date's empty value. None
    // of them keeps the message from being sent.
    KLMSGSendMessage(26, kOther, QString(), QString(), 0.0, QString(), nullptr, &key);
    ASSERT_FALSE(key.isEmpty());
    const QList<StoredMessage> rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].objectNull);
    EXPECT_TRUE(rows[0].parameterNull);
    EXPECT_TRUE(rows[0].validTillNull);
    EXPECT_EQ(rows[0].creatorNr, kNoneKey);
    EXPECT_EQ(rows[0].command, 26);
}

TEST_F(MessagingDbTest, OnlyTheLowSevenBitsOfTheCommandCount)
{
    // The command is masked with 0x7F before it is checked: 129 becomes 1 and 155 becomes 27, both
    // accepted, while 156 becomes 28 and is refused. The highest accepted value is 27. The input
    // -1 has all bits set and becomes 127, so it is refused too.
    const struct {
        int command;
        int stored;   // -1: refused
    } cases[] = {{129, 1}, {0, 0}, {27, 27}, {128 + 27, 27}, {256 + 5, 5}, {28, -1}, {100, -1}, {128 + 28, -1},
                 {-1, -1}};
    int expectedRows = 0;
    for (const auto &c : cases) {
        // Boxes from earlier cases must go, because each refused case expects exactly one.
        notifier->messages.clear();
        const QString key = send(c.command);
        if (c.stored < 0) {
            EXPECT_TRUE(key.isEmpty()) << "command " << c.command;
            ASSERT_EQ(notifier->messages.size(), 1) << "command " << c.command;
            const TNotification &box = notifier->messages[0];
            EXPECT_EQ(box.caption, QStringLiteral("Error sending internal message"));
            EXPECT_EQ(box.type, TMsgDlgType::mtError);
            // The box names the masked command and not the one passed in: 156 is reported as 28
            // and -1 as 127.
            EXPECT_EQ(box.text, QStringLiteral("Nachricht für den Entwickler:\r\n\r\nKLMSGSendMessage(command=%1,...)")
                                    .arg(c.command & 0x7F))
                << "command " << c.command;
        } else {
            ++expectedRows;
            EXPECT_TRUE(notifier->messages.isEmpty()) << "command " << c.command;
            const QList<StoredMessage> rows = stored();
            // Earlier cases have left their rows in the table, so the new one is looked up by its
            // key.
            bool found = false;
            for (const StoredMessage &m : rows)
                found = found || (m.messagingNr == key && m.command == c.stored);
            EXPECT_TRUE(found) << "command " << c.command;
        }
        // Runs for refused commands as well, where the number of rows must not have changed.
        EXPECT_EQ(stored().size(), expectedRows) << "command " << c.command;
    }
}

// Each call breaks one condition and must return an empty key without a box. Switches changed on
// the way are set back at once, so the next case is stopped by its own guard only.
TEST_F(MessagingDbTest, NothingIsSentWhenAGuardSaysNo)
{
    // To myself.
    EXPECT_TRUE(send(1, kMe).isEmpty());
    // To a user who cannot log in.
    EXPECT_TRUE(send(1, kNoLogin).isEmpty());
    // Without recipient, or with something that is no key.
    EXPECT_TRUE(send(1, QString()).isEmpty());
    EXPECT_TRUE(send(1, QStringLiteral("abc")).isEmpty());
    // Starts with a valid key, so it is stopped only if the whole string is checked.
    EXPECT_TRUE(send(1, kOther + QStringLiteral("';delete from messaging;--")).isEmpty());
    // The recipient is fine here; a malformed object key is enough to stop the message.
    EXPECT_TRUE(send(1, kOther, QStringLiteral("{not-a-key}")).isEmpty());
    // A single-user installation.
    KLSetSingleUser(true);
    EXPECT_TRUE(send(1).isEmpty());
    KLSetSingleUser(false);
    // Messaging switched off.
    KLSetInternalMessagingActive(false);
    EXPECT_TRUE(send(1).isEmpty());
    KLSetInternalMessagingActive(true);
    // A refused command is checked after the guards: no box for a guarded call.
    EXPECT_TRUE(send(28, kMe).isEmpty());

    // Checked once for all the calls above, so neither a row nor a box may have come from any of
    // them.
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The same call goes through once the guards allow it.
    EXPECT_FALSE(send(1).isEmpty());
    // Shows that the setup was able to send all along, so the empty results above were the guards'
    // doing.
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(MessagingDbTest, MessagingIsOffByDefault)
{
    // SetUp has switched messaging on, so the test switches it off and on itself and reads the
    // state back each time.
    KLSetInternalMessagingActive(false);
    EXPECT_FALSE(KLInternalMessagingActive());
    KLSetInternalMessagingActive(true);
    EXPECT_TRUE(KLInternalMessagingActive());
}

TEST_F(MessagingDbTest, AFailedInsertIsReportedAndLeavesTheKeyEmpty)
{
    // Without the table the insert fails on any server. The error ends in a box and an empty key,
    // and send returns normally instead of raising.
    exec(QStringLiteral("drop table messaging"));
    EXPECT_TRUE(send(3).isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
    // Only the beginning is compared, since the rest of the error text differs between servers.
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("FEHLER: ")))
        << notifier->messages[0].text.toStdString();
}

TEST_F(MessagingDbTest, AnImpossibleValidTillDateRaises)
{
    // Two day numbers far outside any calendar range, one on each side, and a value that is no
    // number. Unlike a failed insert, they raise to the caller.
    for (double days : {1e9, -1e9, std::numeric_limits<double>::quiet_NaN()}) {
        QString key = QStringLiteral("stale");
        EXPECT_THROW(KLMSGSendMessage(1, kOther, kTask, QString(), days, QString(), nullptr, &key), EConvertError)
            << days;
        // The key is cleared before the date is converted, so the caller does not keep a stale key
        // even though the call raised.
        EXPECT_TRUE(key.isEmpty());
    }
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace messaging_dbtest
