// The employees of a project: the estimate and progress typed into their
// cells, and the withdrawal with its questions, on every test server.
#include "userprojectsrules.h"

#include "projectsassign_dbfixture.h"

#include "rights.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The helpers read the row back from the database, so the tests check what was stored and not
// merely what the rules reported.
class UserProjectsDbTest : public ProjectsAssignDb {
protected:
    // The column name is put into the SQL text because an identifier cannot be a bound parameter.
    // Pass only fixed names from the tests.
    int column(const QString &key, const char *name)
    {
        return count(QStringLiteral("select %1 from userprojects where userproject_nr = '%2'")
                         .arg(QLatin1String(name), key));
    }
    // True if the assignment exists and is not cancelled. A deleted row and a cancelled one both
    // give false, so it does not tell how an assignment ended.
    bool live(const QString &key)
    {
        return count(QStringLiteral("select count(*) from userprojects where storniert is null and userproject_nr = "
                                    "'%1'")
                         .arg(key))
               == 1;
    }
};

TEST_F(UserProjectsDbTest, OnlyGoodValuesAreWritten)
{
    const QString key = addAssignment(kAssignE, kAssignS1);
    // The cases run in order on one row, and progress and estimate are what the row holds after
    // all cases so far. The refused ones leave the starting values 10 and 120. Then "100\r\n"
    // writes 100, the estimate goes to 0, and "1,5h" becomes 1.5 * 60 = 90 minutes. Moving a
    // writing case changes the expectations of those after it.
    struct Case {
        int column;
        const char *text;
        const char *message;     // "" for a write
        int progress, estimate;  // the row afterwards
    };
    const Case cases[] = {
        {klupEditProgress, "101", "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.", 10, 120},
        {klupEditProgress, "-1", "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.", 10, 120},
        {klupEditEstimate, "-5", "Sie können keine Dauer kleiner als 0 eingeben.", 10, 120},
        {klupEditProgress, "abc", "\"abc\" ist keine gültige Zahl.", 10, 120},
        {klupEditEstimate, "abc", "\"abc\" ist keine gültige Zahl.", 10, 120},
        {klupEditProgress, "100\r\n", "", 100, 120},
        {klupEditEstimate, "0", "", 100, 0},
        {klupEditEstimate, "1,5h", "", 100, 90},
        {klupEditProgress, "0", "", 0, 90},
    };
    for (const Case &c : cases) {
        QString message;
        const bool written = UserProjectsApplyEdit(key, c.column, QString::fromUtf8(c.text), message);
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.text;
        // A write is reported exactly when there is no message, so a refusal without a reason
        // fails as well as a message after a successful write.
        EXPECT_EQ(written, message.isEmpty()) << c.text;
        EXPECT_EQ(column(key, "progress"), c.progress) << c.text;
        EXPECT_EQ(column(key, "minutesestimated"), c.estimate) << c.text;
    }
}

TEST_F(UserProjectsDbTest, EditsAndWithdrawalsNeedTheAssignRight)
{
    const QString key = addAssignment(kAssignE, kAssignS1);
    signIn(kAssignBrandt, false);
    // The refusals below depend on this user's own rights being loaded, hence the ASSERT: without
    // them the test would prove nothing about the assign right.
    ASSERT_TRUE(KLReadUserRights(kAssignBrandt));
    QString message;
    EXPECT_FALSE(UserProjectsApplyEdit(key, klupEditProgress, QStringLiteral("50"), message));
    EXPECT_FALSE(UserProjectsWithdraw(nullptr, key, false));
    EXPECT_EQ(column(key, "progress"), 10);
    EXPECT_TRUE(live(key));
    // a key that is no GUID key reaches no statement
    signIn(QString::fromUtf16(KLAdminUserNr), true);
    EXPECT_FALSE(UserProjectsApplyEdit(QStringLiteral("x' or '1'='1"), klupEditProgress, QStringLiteral("50"), message));
    EXPECT_EQ(column(key, "progress"), 10);
}

TEST_F(UserProjectsDbTest, WithdrawingOneselfAsksTheExtraQuestion)
{
    const QString key = addAssignment(kAssignE, kAssignS1);
    signIn(kAssignE, true);
    // The answers are used up in the order of the questions. Passing true to UserProjectsWithdraw
    // brings a general question first, and the one about oneself follows as messages[1]. A No to
    // the second must still stop the withdrawal.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(UserProjectsWithdraw(nullptr, key, true));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text, kUserProjectsSelfQuestion);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Mitarbeiterzuordnung löschen"));
    EXPECT_TRUE(live(key));

    // The first attempt left the assignment live, so the same key can be withdrawn now. The
    // messages are cleared so that the count of two belongs to this attempt alone.
    notifier->messages.clear();
    notifier->answers = {mrYes, mrYes};
    EXPECT_TRUE(UserProjectsWithdraw(nullptr, key, true)) << "a withdrawal that happened reports so";
    EXPECT_FALSE(live(key));
    EXPECT_EQ(notifier->messages.size(), 2);
}

TEST_F(UserProjectsDbTest, ThePersonInChargeIsAskedForOncePerRole)
{
    // Brandt already is the project's person in charge, as the first question below shows. Making
    // him the second one as well gives him two roles and so two questions.
    exec(QStringLiteral("update projects set secondincharge_nr = ? where project_nr = ?"), {kAssignBrandt, kAssignP});
    const QString key = addAssignment(kAssignBrandt, kAssignP);
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(UserProjectsWithdraw(nullptr, key, false));
    EXPECT_EQ(notifier->messages.size(), 2);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Der Mitarbeiter \"Bernd Brandt\" ist der "
                                                                      "derzeitige Projektverantwortliche.")))
        << notifier->messages[0].text.toStdString();
    // The Yes to the first role has written nothing: a No to any of the two questions keeps the
    // assignment.
    EXPECT_TRUE(live(key));
}

TEST_F(UserProjectsDbTest, AMainProjectOffersTheSubprojects)
{
    struct Case {
        int answer;
        int liveLeft;
    };
    // Each pass starts with three live assignments: the main project and two subprojects. Yes ends
    // all three and leaves 0; No ends just the main one and leaves 2.
    for (const Case &c : {Case{mrYes, 0}, Case{mrNo, 2}}) {
        // Removes what the previous pass left, cancelled rows included, so that both passes start
        // alike.
        exec(QStringLiteral("delete from userprojects"));
        const QString main = addAssignment(kAssignE, kAssignM);
        addAssignment(kAssignE, kAssignS1);
        addAssignment(kAssignE, kAssignS2);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        EXPECT_TRUE(UserProjectsWithdraw(nullptr, main, false));
        EXPECT_EQ(notifier->texts(), QStringList{kUserProjectsSubprojectsQuestion});
        EXPECT_FALSE(live(main));
        EXPECT_EQ(liveAssignments(kAssignE), c.liveLeft) << c.answer;
    }
}

} // namespace

namespace {

TEST_F(UserProjectsDbTest, TheListReadsTheLiveAssignmentsOfTheProject)
{
    // Of the three assignments one belongs in the result: the second is cancelled further down,
    // and the third is for another project. The single row expected thus covers both conditions.
    addAssignment(kAssignE, kAssignS1);
    const QString cancelled = addAssignment(kAssignBrandt, kAssignS1);
    addAssignment(kAssignBrandt, kAssignS2);
    exec(QStringLiteral("update userprojects set storniert = :now where userproject_nr = ?"), {cancelled});
    exec(QStringLiteral("update users set persnr = 12, email = 'erika@example.org' where user_nr = ?"), {kAssignE});
    const QList<TUserProjectsRow> rows = UserProjectsReadRows(kAssignS1);
    ASSERT_EQ(rows.size(), 1);
    const TUserProjectsRow &r = rows[0];
    // Compared in upper case, so the letter case in which a server returns the key does not
    // matter.
    EXPECT_EQ(r.user_nr.toUpper(), kAssignE);
    EXPECT_EQ(r.lastname, QStringLiteral("Muster"));
    EXPECT_EQ(r.progress, 10);
    EXPECT_EQ(r.minutesestimated, 120);
    // The cells show formatted values: a progress of 10 becomes "10%", and a row without a price
    // group shows "< ohne >". The two empty strings are further arguments of the formatting and do
    // not affect the columns checked here.
    EXPECT_EQ(UserProjectsCellText(r, 0, QString(), QString()), QStringLiteral("12"));
    EXPECT_EQ(UserProjectsCellText(r, klupEditProgress, QString(), QString()), QStringLiteral("10%"));
    EXPECT_EQ(UserProjectsCellText(r, 12, QString(), QString()), QStringLiteral("erika@example.org"));
    EXPECT_EQ(UserProjectsCellText(r, 13, QString(), QString()), QStringLiteral("< ohne >"));
    exec(QStringLiteral("update users set HoursDay = 7.5 where user_nr = ?"), {kAssignE});
    // value(0) gives a default row if the list is empty, so a failed read shows up as a wrong text
    // and not as an access beyond the end. The 7.5 hours are shown with a comma and two decimals.
    EXPECT_EQ(UserProjectsCellText(UserProjectsReadRows(kAssignS1).value(0), 9, QString(), QString()),
              QStringLiteral("7,50"));
    EXPECT_TRUE(UserProjectsReadRows(QStringLiteral("x' or '1'='1")).isEmpty());
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kAssignE});
    // The flag leaves out inactive employees. Without it they stay in the list, as the next line
    // checks.
    EXPECT_TRUE(UserProjectsReadRows(kAssignS1, true).isEmpty());
    EXPECT_EQ(UserProjectsReadRows(kAssignS1).size(), 1);
}

} // namespace
