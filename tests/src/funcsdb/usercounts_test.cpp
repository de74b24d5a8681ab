// The parts of the user counts module that need no server: the access-mode
// conditions and the typed-code confirmation before deleting.
#include "usercounts.h"

#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_testsupport.h"
#include "sysconfiguration.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Compares the generated SQL conditions as text. An empty alias and a left-out one give the same
// condition without a prefix, and an alias is put before both column names followed by a dot.
TEST(AccessmodeConditionTest, WithAndWithoutAlias)
{
    EXPECT_EQ(KLAccessmodeCondition(QStringLiteral("u")), QStringLiteral("(u.accessmode = 2 or u.accessmode = 0)"));
    EXPECT_EQ(KLAccessmodeCondition(QString()), QStringLiteral("(accessmode = 2 or accessmode = 0)"));
    EXPECT_EQ(KLAccessmodeCondition(), QStringLiteral("(accessmode = 2 or accessmode = 0)"));
    EXPECT_EQ(KLAccessmodeConditionProjecttime(QStringLiteral("users_1")),
              QStringLiteral("(users_1.accessmode = 1 or users_1.accessmode = 0)"));
    EXPECT_EQ(KLAccessmodeConditionProjecttime(QString()), QStringLiteral("(accessmode = 1 or accessmode = 0)"));
}

TEST(AccessmodeConditionTest, AliasThatIsNoPlainNameIsRefused)
{
    // The alias becomes part of SQL text, so anything beyond a plain name must raise. The list
    // covers a trailing dot, a second statement, a space, quotes, a non-ASCII letter, a comment
    // start and a very long input.
    const QString bad[] = {QStringLiteral("u."), QStringLiteral("u; delete from users"), QStringLiteral("u u"),
                           QStringLiteral("\"u\""), QStringLiteral("ü"), QStringLiteral("u--"),
                           QString(100000, QLatin1Char('\''))};
    for (const QString &alias : bad) {
        // Only the first 30 characters go into the failure text, which keeps the 100000-quote case
        // readable.
        EXPECT_THROW(KLAccessmodeCondition(alias), EInvalidArgument) << alias.left(30).toStdString();
        EXPECT_THROW(KLAccessmodeConditionProjecttime(alias), EInvalidArgument) << alias.left(30).toStdString();
    }
}

// Records like the shared recording notifier; a scripted number of -1 stands
// for the code the prompt shows, so a test can answer correctly.
class CodeNotifier : public test::RecordingNotifier {
public:
    // The base class runs first, so the query is recorded and the next scripted number taken
    // before -1 is replaced. On a cancel the value is left as the base class set it.
    bool askNumber(const TNumberQuery &query, int &value) override
    {
        const bool ok = RecordingNotifier::askNumber(query, value);
        if (ok && value == -1)
            value = shownCode(query);
        return ok;
    }
    // Reads the code back from the prompt as a user would. A prompt of another form gives -100,
    // which lies outside 11 to 99 and so fails the range checks in the tests.
    static int shownCode(const TNumberQuery &query)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Löschcode: (\\d+)$")).match(query.prompt);
        return m.hasMatch() ? m.captured(1).toInt() : -100;
    }
};

class ConfirmDeleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes settings left from earlier, so that a test starts without a system configuration
        // until it calls askForCode.
        KLConfigFinalize();
        // The fixture keeps its own reference beside the one given to ScopedNotifier, because the
        // tests read the recorded queries and messages from it.
        notifier = std::make_shared<CodeNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }
    void TearDown() override
    {
        scoped.reset();
        KLConfigFinalize();
    }
    void askForCode(bool on)
    {
        KLConfigInitialize();
        // ASSERT_NE needs a function returning void, and on failure it leaves just this helper,
        // not the calling test.
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ProjectsDeleteAskForCode = on;
    }
    QString wrongText(int code) const
    {
        // The expected message names the correct code, so a user who mistyped can enter it at the
        // next prompt.
        return QStringLiteral("Das war nicht der richtige Code, bitte geben Sie den Code erneut ein.\r\r"
                              "Der korrekte Code ist: %1.")
            .arg(code);
    }
    std::shared_ptr<CodeNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
};

TEST_F(ConfirmDeleteTest, WithoutSettingsOrWithTheSwitchOffNoCodeIsAsked)
{
    // Runs before askForCode, so there is no configuration at all; the second call covers an
    // existing one with the switch off.
    EXPECT_TRUE(KLConfirmDeleteByCode(nullptr, QStringLiteral("das Projekt \"A\"")));
    askForCode(false);
    EXPECT_TRUE(KLConfirmDeleteByCode(nullptr, QStringLiteral("das Projekt \"A\"")));
    EXPECT_TRUE(notifier->numberQueries.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ConfirmDeleteTest, CancelGivesFalse)
{
    askForCode(true);
    // No numbers are scripted, so the notifier answers the first prompt with a cancel.
    EXPECT_FALSE(KLConfirmDeleteByCode(nullptr, QStringLiteral("den Kunden \"Meier\"")));
    ASSERT_EQ(notifier->numberQueries.size(), 1);
    const TNumberQuery &q = notifier->numberQueries.first();
    EXPECT_EQ(q.caption, QStringLiteral("Löschcodeabfrage"));
    EXPECT_EQ(q.info, QStringLiteral("Bitte geben Sie den angezeigten Code ein, um den Kunden \"Meier\" zu löschen."));
    // The entry accepts 0 to 99, wider than the codes themselves, which run from 11 to 99.
    EXPECT_EQ(q.minimum, 0);
    EXPECT_EQ(q.maximum, 99);
    EXPECT_EQ(notifier->startValues, QList<int>{0});
    const int code = CodeNotifier::shownCode(q);
    EXPECT_GE(code, 11);
    EXPECT_LE(code, 99);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ConfirmDeleteTest, RightCodeConfirmsAtOnce)
{
    askForCode(true);
    // CodeNotifier turns -1 into the code shown, so the test passes whatever code was drawn.
    notifier->numbers = {-1};
    EXPECT_TRUE(KLConfirmDeleteByCode(nullptr, QStringLiteral("das Projekt")));
    EXPECT_EQ(notifier->numberQueries.size(), 1);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ConfirmDeleteTest, WrongCodeShowsTheCodeAndAsksAgainWithTheSameCode)
{
    askForCode(true);
    // Two wrong entries, then the right one: three prompts and two messages, as the correct entry
    // shows none.
    notifier->numbers = {5, 0, -1};
    EXPECT_TRUE(KLConfirmDeleteByCode(nullptr, QStringLiteral("das Projekt")));
    ASSERT_EQ(notifier->numberQueries.size(), 3);
    // Taken from the first prompt and compared with the others, since a new code for each attempt
    // would make the code named in the message useless.
    const int code = CodeNotifier::shownCode(notifier->numberQueries[0]);
    for (const TNumberQuery &q : notifier->numberQueries)
        EXPECT_EQ(q.prompt, QStringLiteral("Löschcode: %1").arg(code));
    // The entry starts at 0, then at the last value entered.
    EXPECT_EQ(notifier->startValues, (QList<int>{0, 5, 0}));
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const TNotification &m : notifier->messages) {
        EXPECT_EQ(m.caption, QStringLiteral("Falscher Löschcodeabfrage"));
        EXPECT_EQ(m.icon, QStringLiteral("icoInfo"));
        EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
        EXPECT_EQ(m.text, wrongText(code));
    }
}

TEST_F(ConfirmDeleteTest, WrongCodesThenCancelGivesFalse)
{
    askForCode(true);
    // Three wrong entries use up the script, so the fourth prompt is cancelled. That makes four
    // queries but three messages, because a cancel shows none.
    notifier->numbers = {0, 100, 7};   // 0 and 100 can never be the code (digits 1 to 9)
    EXPECT_FALSE(KLConfirmDeleteByCode(nullptr, QStringLiteral("x")));
    EXPECT_EQ(notifier->numberQueries.size(), 4);
    // Each prompt starts with the previous entry unchanged, even with 100, which is above the
    // maximum of 99.
    EXPECT_EQ(notifier->startValues, (QList<int>{0, 0, 100, 7}));
    // 7 is a single digit and never a two-digit code either.
    EXPECT_EQ(notifier->messages.size(), 3);
}

TEST_F(ConfirmDeleteTest, CodeIsTwoDigitsOneToNine)
{
    askForCode(true);
    // With nothing scripted, each call asks once and is cancelled, so 200 calls give exactly 200
    // queries. The many rounds give a zero digit plenty of chances to show up.
    for (int i = 0; i < 200; ++i)
        KLConfirmDeleteByCode(nullptr, QStringLiteral("x"));
    ASSERT_EQ(notifier->numberQueries.size(), 200);
    for (const TNumberQuery &q : notifier->numberQueries) {
        const int code = CodeNotifier::shownCode(q);
        // The lower bound of 11 rules out single digits and 10, and the remainder rules out 20, 30
        // and so on up to 90.
        EXPECT_TRUE(code >= 11 && code <= 99 && code % 10 != 0) << q.prompt.toStdString();
    }
}

TEST_F(ConfirmDeleteTest, HeadlessNotifierCancels)
{
    askForCode(true);
    // Ends the recording notifier before the headless one starts, so the two scopes do not
    // overlap. The reset in TearDown then finds an empty pointer.
    scoped.reset();
    ScopedNotifier headless(std::make_shared<HeadlessNotifier>([](const QString &) {}));
    EXPECT_FALSE(KLConfirmDeleteByCode(nullptr, QStringLiteral("x")));
}

} // namespace
