// The check cascade of the project assignment list with a writer that
// records: what one click changes, asks and writes.
#include "projectsassignrules.h"

#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Exercises the check cascade in memory: a writer made of two lambdas records every assignment and
// removal instead of storing it, and a recording notifier supplies the answers to questions. Most
// tests set node states or context fields, make one click and compare the write log, the messages
// and the resulting states. The later tests cover the initial states, the pass that can be
// stopped, and the filter condition, which is checked as text with its bound parameters.
const QString kPaMe = QStringLiteral("{A1000000-0000-4000-8000-000000000001}");
const QString kPaOther = QStringLiteral("{A1000000-0000-4000-8000-000000000002}");
const QString kPaSecond = QStringLiteral("{A1000000-0000-4000-8000-000000000003}");
const QString kPaM = QStringLiteral("{A2000000-0000-4000-8000-000000000001}");
const QString kPaS1 = QStringLiteral("{A2000000-0000-4000-8000-000000000002}");
const QString kPaS2 = QStringLiteral("{A2000000-0000-4000-8000-000000000003}");
const QString kPaLed = QStringLiteral("{A2000000-0000-4000-8000-000000000004}");
const QString kPaWg = QStringLiteral("{A3000000-0000-4000-8000-000000000001}");

// Holds a tree of five nodes, the context and the write log. The log has entries such as "+S1 me"
// for an assignment and "-S1 me" for a removal, in call order, so tests can compare sequence as
// well as content.
class ProjectsAssignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.mode = klamUser;
        context.currentUserNr = kPaMe;
        // The target is the signed-in user himself; tests on leadership and on several employees
        // replace this list.
        context.targets = {kPaMe};
        // The call is logged before its result is decided, so a failing assignment still appears
        // in the log. Projects listed in failing return false.
        context.writer.assign = [this](const QString &p, const QString &t) {
            writes << QStringLiteral("+%1 %2").arg(name(p), name(t));
            return !failing.contains(p);
        };
        context.writer.remove = [this](const QString &p, const QString &t) {
            writes << QStringLiteral("-%1 %2").arg(name(p), name(t));
            return true;
        };
        // client → M (team) → S1, S2 (team); client → Led (not team, led by another)
        client = tree.add(ProjectsAssignProjectNode(ntClient, QString(), QString(), true));
        // A parent has to be added before its children, because add takes the parent's index. The
        // backward pass tested further down relies on the resulting numbering from 0 to 4.
        m = tree.add(ProjectsAssignProjectNode(ntMainProject, kPaM, kPaM, true), client);
        s1 = tree.add(ProjectsAssignProjectNode(ntSubProject, kPaS1, kPaM, true), m);
        s2 = tree.add(ProjectsAssignProjectNode(ntSubProject, kPaS2, kPaM, true), m);
        led = tree.add(ProjectsAssignProjectNode(ntProject, kPaLed, kPaLed, false, kPaOther), client);
    }

    // Turns keys into short labels for the log. An unknown key is returned unchanged, so a write
    // for an unexpected project or target shows its full key in the failure text.
    static QString name(const QString &key)
    {
        for (const auto &[k, n] : {std::pair{kPaM, "M"}, {kPaS1, "S1"}, {kPaS2, "S2"}, {kPaLed, "Led"},
                                   {kPaMe, "me"}, {kPaSecond, "second"}, {kPaWg, "wg"}})
            if (k == key)
                return QString::fromLatin1(n);
        return key;
    }
    TProjectsAssignState state(int i) const { return tree.nodes[i].state; }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Has to be declared after notifier: members are initialised in declaration order, and this
    // one takes the pointer.
    ScopedNotifier scopedNotifier{notifier};
    // Has to name the same user as context.currentUserNr, so that the signed-in user and the
    // context agree.
    ScopedCurrentUser signedIn{kPaMe};
    TProjectsAssignTree tree;
    TProjectsAssignContext context;
    QStringList writes;
    QStringList failing;
    int client = -1, m = -1, s1 = -1, s2 = -1, led = -1;
};

TEST_F(ProjectsAssignTest, CheckingASubprojectAlsoAssignsItsMainProjectWhichTurnsMixed)
{
    EXPECT_TRUE(ProjectsAssignCheck(tree, s1, klpasChecked, context));
    // The clicked subproject is written first, its main project after it.
    EXPECT_EQ(writes, QStringList({QStringLiteral("+S1 me"), QStringLiteral("+M me")}));
    EXPECT_EQ(state(s1), klpasChecked);
    EXPECT_EQ(state(s2), klpasUnchecked);
    EXPECT_EQ(state(m), klpasMixed);
    // The main project is added silently; only a click on the main project itself leads to a
    // question about its subprojects.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(ProjectsAssignCountChecked(tree), 2);
}

TEST_F(ProjectsAssignTest, UncheckingAMainProjectAsksAndNoKeepsItCheckedWithoutWriting)
{
    // The states are set directly, so the starting point leaves no entries in the write log.
    for (int i : {m, s1, s2})
        tree.nodes[i].state = klpasChecked;
    notifier->answers = {mrNo};
    EXPECT_FALSE(ProjectsAssignCheck(tree, m, klpasUnchecked, context));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, kProjectsAssignRemoveChildrenQuestion);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Unterprojekte entfernen"));
    // After a No the whole branch stays as it was: neither the main project nor a subproject
    // changes.
    EXPECT_EQ(state(m), klpasChecked);
    EXPECT_EQ(state(s1), klpasChecked);
    EXPECT_TRUE(writes.isEmpty()) << writes.join(u',').toStdString();
}

TEST_F(ProjectsAssignTest, UncheckingAMainProjectWithYesRemovesTheSubprojectsFirst)
{
    for (int i : {m, s1, s2})
        tree.nodes[i].state = klpasChecked;
    notifier->answers = {mrYes};
    EXPECT_TRUE(ProjectsAssignCheck(tree, m, klpasUnchecked, context));
    // With the main project last, no subproject is left assigned without it at any point of the
    // removal.
    EXPECT_EQ(writes, QStringList({QStringLiteral("-S1 me"), QStringLiteral("-S2 me"), QStringLiteral("-M me")}));
    // One question covers both subprojects.
    EXPECT_EQ(notifier->messages.size(), 1);
    for (int i : {m, s1, s2})
        EXPECT_EQ(state(i), klpasUnchecked) << i;
}

TEST_F(ProjectsAssignTest, CheckingAMainProjectOffersItsSubprojects)
{
    struct Case {
        int answer;
        QStringList writes;
        TProjectsAssignState subState;
    };
    // M is assigned with either answer; the answer decides only about S1 and S2, which follow
    // after M.
    const Case cases[] = {
        {mrYes, {QStringLiteral("+M me"), QStringLiteral("+S1 me"), QStringLiteral("+S2 me")}, klpasChecked},
        {mrNo, {QStringLiteral("+M me")}, klpasUnchecked},
    };
    for (const Case &c : cases) {
        // Both cases share one tree, so the first case's ticks have to be taken back before the
        // second click.
        for (int i : {m, s1, s2})
            tree.nodes[i].state = klpasUnchecked;
        writes.clear();
        notifier->messages.clear();
        notifier->answers = {c.answer};
        ProjectsAssignCheck(tree, m, klpasChecked, context);
        EXPECT_EQ(writes, c.writes) << c.answer;
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, kProjectsAssignAddChildrenQuestion);
        EXPECT_EQ(state(s1), c.subState);
        EXPECT_EQ(state(s2), c.subState);
    }
}

TEST_F(ProjectsAssignTest, ANonTeamProjectLedByAnotherTurnsDisabledWithoutWriting)
{
    // The node starts as unchecked; the refused click itself turns it to disabled.
    EXPECT_FALSE(ProjectsAssignCheck(tree, led, klpasChecked, context));
    EXPECT_EQ(state(led), klpasDisabledUnchecked);
    EXPECT_TRUE(writes.isEmpty());

    // Led by the signed-in user who is also the target: his to change.
    tree.nodes[led].incharge_nr = kPaMe;
    // The box was disabled by the click before, yet this one succeeds: who may change it is judged
    // anew from the leader at each click.
    EXPECT_TRUE(ProjectsAssignCheck(tree, led, klpasChecked, context));
    EXPECT_EQ(writes, QStringList{QStringLiteral("+Led me")});
    // ... but not for another employee.
    writes.clear();
    // The signed-in user still leads the project, but the target is now somebody else, so the box
    // ends disabled and unchecked although it was just ticked.
    context.targets = {kPaSecond};
    ProjectsAssignCheck(tree, led, klpasChecked, context);
    EXPECT_EQ(state(led), klpasDisabledUnchecked);
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(ProjectsAssignTest, AClientAssignsItsChangeableProjectsWithoutAsking)
{
    // With two targets each project is written once for each of them, for example "+M me" and "+M
    // second".
    context.targets = {kPaMe, kPaSecond};
    ProjectsAssignCheck(tree, client, klpasChecked, context);
    // Unlike a main project, a client node asks nothing before it passes the tick down.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(writes.contains(QStringLiteral("+M me")));
    EXPECT_TRUE(writes.contains(QStringLiteral("+S2 second")));
    EXPECT_FALSE(writes.join(u' ').contains(QStringLiteral("Led")));
    EXPECT_EQ(state(m), klpasChecked);
    EXPECT_EQ(state(s1), klpasChecked);
    EXPECT_EQ(state(led), klpasUnchecked) << "not his to change: left as it was";
    // The cascade could reach M more than once, from the client and again from its subprojects,
    // which bring their main project along. It must still be written only once per target.
    EXPECT_EQ(writes.count(QStringLiteral("+M me")), 1);
}

TEST_F(ProjectsAssignTest, RefusedChangesWriteNothing)
{
    // no target in user mode
    context.targets.clear();
    // Without a target the user gets a message; the box stays unticked.
    EXPECT_FALSE(ProjectsAssignCheck(tree, s1, klpasChecked, context));
    EXPECT_EQ(notifier->texts(), QStringList{kProjectsAssignNoUserMessage});
    EXPECT_EQ(state(s1), klpasUnchecked);
    // a node without a check box
    context.targets = {kPaMe};
    // A node without a check box refuses the click. The empty write log below covers this refusal
    // and the one before.
    tree.nodes[s1].hasCheckbox = false;
    EXPECT_FALSE(ProjectsAssignCheck(tree, s1, klpasChecked, context));
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(ProjectsAssignTest, AFailedAssignmentUnticksTheBoxAgain)
{
    // Only the write for M fails. The log shows that it was tried, and the missing question shows
    // that the subprojects are not offered once their main project could not be assigned.
    failing = {kPaM};
    EXPECT_FALSE(ProjectsAssignCheck(tree, m, klpasChecked, context));
    EXPECT_EQ(writes, QStringList{QStringLiteral("+M me")});
    EXPECT_EQ(state(m), klpasUnchecked);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsAssignTest, TheMainWorkgroupOfAProjectCannotBeUnticked)
{
    // The refusal needs all of this together: workgroup mode, several workgroups per project, and
    // a target equal to the node's main workgroup.
    context.mode = klamWorkgroup;
    context.workgroupMode = klwmMultiWorkgroup;
    context.targets = {kPaWg};
    tree.nodes[s1].state = klpasChecked;
    tree.nodes[s1].mainworkgroup_nr = kPaWg;
    // This calls the check that comes before a change, so the verdict is tested without running
    // the cascade.
    EXPECT_FALSE(ProjectsAssignChecking(tree, s1, klpasUnchecked, context));
    EXPECT_EQ(notifier->texts(), QStringList{kProjectsAssignMainWorkgroupMessage});
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
    // ticking it, or in single-workgroup mode, is not refused
    EXPECT_TRUE(ProjectsAssignChecking(tree, s2, klpasChecked, context));
    // The same untick of the same node is allowed as soon as the mode is single workgroup.
    context.workgroupMode = klwmSingleworkgroup;
    EXPECT_TRUE(ProjectsAssignChecking(tree, s1, klpasUnchecked, context));
    // a linked workgroup list without selection informs and allows
    context.workgroupMode = klwmMultiWorkgroup;
    // Cleared so that the list below shows the notice alone. S1 still has the target as its main
    // workgroup, but the empty selection leads to the notice and not to that refusal.
    notifier->messages.clear();
    EXPECT_TRUE(ProjectsAssignChecking(tree, s1, klpasUnchecked, context, true, QString()));
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Keine Arbeitsgruppe ausgewählt.")});
}

TEST_F(ProjectsAssignTest, InitialStatesComeFromTheAssignmentsAndWhoLeadsTheProject)
{
    // S1 and Led count as assigned. Led keeps its tick but is disabled, as another user leads it;
    // M and the client turn mixed because only part of what lies below them is ticked.
    ProjectsAssignInitialStates(tree, {kPaS1, kPaLed}, kPaMe);
    EXPECT_EQ(state(s1), klpasChecked);
    EXPECT_EQ(state(s2), klpasUnchecked);
    EXPECT_EQ(state(m), klpasMixed);
    EXPECT_EQ(state(led), klpasDisabledChecked);
    EXPECT_EQ(state(client), klpasMixed);
    EXPECT_EQ(ProjectsAssignCountChecked(tree), 2);
    // The numbers go into the text plainly: 5000 appears without a thousands separator.
    EXPECT_EQ(ProjectsAssignCountText(5000, 2), QStringLiteral("Anzahl Projekte: 5000 / Zugeordnete Projekte: 2"));

    tree.nodes[led].incharge_nr = kPaMe;
    // Runs on the tree the first pass has filled, so old ticks have to be overwritten. Led becomes
    // changeable, now that the target leads it.
    ProjectsAssignInitialStates(tree, {}, kPaMe);
    EXPECT_EQ(state(led), klpasUnchecked);
    EXPECT_EQ(state(m), klpasUnchecked);
}

TEST_F(ProjectsAssignTest, AStoppedPassLeavesTheNodesItHasNotVisited)
{
    // visited from the last node: led, s2, then the stop
    tree.nodes[s1].state = klpasMixed;
    tree.nodes[m].state = klpasMixed;
    QList<int> asked;
    // Receives the number of nodes visited so far; returning true ends the pass.
    const auto stopAfterTwo = [&asked](int visited) {
        asked << visited;
        return visited == 2;
    };
    // Nodes are visited from index 4 downwards, so S2 and S1 are settled before their parent M.
    // Stopped after two, the pass reports false.
    EXPECT_FALSE(ProjectsAssignInitialStates(tree, {kPaS1, kPaLed}, kPaMe, stopAfterTwo));
    EXPECT_EQ(asked, (QList<int>{1, 2}));
    EXPECT_EQ(state(led), klpasDisabledChecked);
    EXPECT_EQ(state(s2), klpasUnchecked);
    // S1 is among the assigned keys and would have turned checked on a visit, so the mixed state
    // set above shows it was left alone.
    EXPECT_EQ(state(s1), klpasMixed) << "not visited";
    EXPECT_EQ(state(m), klpasMixed) << "not visited";

    // a pass that is never stopped asks after every node but the last
    asked.clear();
    // Five nodes give four calls: after the last node nothing is left to stop. A completed pass
    // returns true.
    EXPECT_TRUE(ProjectsAssignInitialStates(tree, {kPaS1, kPaLed}, kPaMe, [&asked](int visited) {
        asked << visited;
        return false;
    }));
    EXPECT_EQ(asked, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(state(s1), klpasChecked);
}

TEST(ProjectsAssignFilter, TokensThatAreNoKeysAreSkipped)
{
    // Blanks around a key are trimmed, while the quoted fragment and the empty token between the
    // two semicolons are dropped.
    EXPECT_EQ(ProjectsAssignFilterTokens(QStringLiteral(" %1 ;x' or '1'='1;;%2").arg(kPaMe, kPaSecond)),
              QStringList({kPaMe, kPaSecond}));
    // Braces alone do not make a key: the quoted {x} is refused like the plain word.
    EXPECT_TRUE(ProjectsAssignFilterTokens(QStringLiteral("abc;'{x}'")).isEmpty());
}

TEST(ProjectsAssignFilter, TheConditionBindsEveryKey)
{
    // One row holds the filter settings, a fragment the condition has to contain, the number of
    // bound values, and whether only team projects are wanted.
    struct Case {
        TqvKLAssignmode mode;
        TqvKLFilterMode filter;
        TKLWorkgroupMode wgMode;
        bool wgActive;
        TqvKLVisibilityMode visibility;
        const char *part;      // a piece the condition holds ("" for none)
        int params;
        bool teamOnly;
    };
    // The assigned and not assigned filters bind one key, while the visibility rows bind both
    // valid users as two parameters. The rows in workgroup mode expect teamOnly even when their
    // condition is empty.
    const Case cases[] = {
        {klamUser, klpafmAll, klwmOff, false, klvmAll, "", 0, false},
        {klamUser, klpafmAlreadyAssigned, klwmOff, false, klvmAll, "exists (select 1 from userprojects", 1, false},
        {klamUser, klpafmNotAssigned, klwmOff, false, klvmAll, "not exists (select 1 from userprojects", 1, false},
        {klamUser, klpafmAll, klwmMultiWorkgroup, true, klvmOwn, "pa_vm.user_nr in (:pa_vu0, :pa_vu1)", 2, false},
        {klamUser, klpafmAll, klwmSingleworkgroup, true, klvmWorkgroup, "p.created_workgroup_nr in", 2, false},
        {klamUser, klpafmAll, klwmMultiWorkgroup, true, klvmAll, "", 0, false},
        {klamWorkgroup, klpafmAlreadyAssigned, klwmMultiWorkgroup, true, klvmAll, "from workgroupprojects", 1, true},
        {klamWorkgroup, klpafmNotAssigned, klwmSingleworkgroup, true, klvmAll, "p.created_workgroup_nr <> :pa_wg", 1,
         true},
        {klamWorkgroup, klpafmAll, klwmMultiWorkgroup, true, klvmAll, "", 0, true},
    };
    for (const Case &c : cases) {
        TProjectsAssignFilterInput in;
        in.mode = c.mode;
        in.filterMode = c.filter;
        in.workgroupMode = c.wgMode;
        in.workgroupModeActive = c.wgActive;
        in.visibility = c.visibility;
        // Each list mixes a token that is no key with real ones, so every row also tests the
        // skipping.
        in.filterUserNrs = kPaMe + QStringLiteral(";bad';") + kPaSecond;
        in.filterWorkgroupNrs = QStringLiteral("junk;") + kPaWg;
        const TProjectsAssignFilter f = ProjectsAssignFilterSQL(in);
        const QString part = QString::fromLatin1(c.part);
        // An empty fragment stands for no condition at all; contains("") would be true for any
        // text and test nothing.
        if (part.isEmpty())
            EXPECT_TRUE(f.sql.isEmpty()) << f.sql.toStdString();
        else
            EXPECT_TRUE(f.sql.contains(part)) << f.sql.toStdString();
        // A skipped token must not leave a parameter behind, so the count covers valid keys only.
        EXPECT_EQ(f.params.size(), c.params) << f.sql.toStdString();
        EXPECT_EQ(f.teamOnly, c.teamOnly);
        // Every key starts with a brace, so a single brace in the text would mean that a key was
        // written into it instead of being bound.
        EXPECT_FALSE(f.sql.contains(u'{')) << "a key in the text: " << f.sql.toStdString();
        EXPECT_FALSE(f.sql.contains(QStringLiteral("bad")));
    }
}

} // namespace
