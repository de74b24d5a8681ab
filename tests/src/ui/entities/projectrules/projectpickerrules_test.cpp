// The project picker's rules without a window: the header by the options,
// the list set up for choosing, for main projects and for restoring, the
// filters shown and enabled, the filters handed to the list, when "&Ok"
// chooses, the count line (also in other business terms), the stored filters
// and the options of a pick's mode.

#include "kl_businesstermstest.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectpickerrules.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The keys are written out in full so that each expected value can be compared literally.
// kPickerMe contains the hex letter A, so its lower-case form is a different string, which the
// case-insensitive user check below relies on.
const QString kPickerMe = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
const QString kPickerOther = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");
const QString kPickerClient = QStringLiteral("{7A000000-0000-4000-8000-0000000000C1}");
const QString kPickerProject = QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}");
// Neither empty nor equal to kPickerMe, yet the control rules must treat this key as no user: with
// it the user filter stays hidden, while kPickerOther makes it appear.
const QString kPickerNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

TEST(ProjectPickerRules, TheHeaderFollowsTheOptionsUnlessTheOpenerGivesItsOwn)
{
    // title and text are what the opener passes in, and an empty string asks for the default of
    // the options. Each is replaced on its own: in the last case the text becomes "Wohin?" while
    // the title stays "Filter auf Hauptprojekt".
    const struct {
        const char *name;
        TKLPickerProjectDisplayOptions options;
        QString title, text;
        TKLProjectPickerHeader header;
    } cases[] = {
        {"plain", {}, {}, {}, {QStringLiteral("Projekt wählen"), QStringLiteral("Bitte wählen Sie ein Projekt aus.")}},
        {"main projects",
         {dopMainprojectsOnly},
         {},
         {},
         {QStringLiteral("Filter auf Hauptprojekt"),
          QStringLiteral("Bitte wählen Sie ein Hauptprojekt nach dem Sie filtern möchten.")}},
        {"restore",
         {dopShowStornierteProjectsOnly},
         {},
         {},
         {QStringLiteral("Gelöschtes Projekt wiederherstellen"),
          QStringLiteral("Bitte wählen Sie ein gelöschtes Projekt das Sie wiederherstellen wollen.")}},
        {"given title, default text",
         {dopFilterByClient},
         QStringLiteral("Pause umbuchen"),
         {},
         {QStringLiteral("Pause umbuchen"), QStringLiteral("Bitte wählen Sie ein Projekt aus.")}},
        {"given text over the main projects' one",
         {dopMainprojectsOnly},
         {},
         QStringLiteral("Wohin?"),
         {QStringLiteral("Filter auf Hauptprojekt"), QStringLiteral("Wohin?")}},
    };
    // The expectation does not stop the loop, so one run reports each failing case, and the
    // streamed name tells which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectPickerHeader(c.options, c.title, c.text), c.header) << c.name;
}

TEST(ProjectPickerRules, RestoringListsDeletedProjectsNewestDeletionFirstUnderAKeyOfItsOwn)
{
    const TKLProjectPickerList restore = KLProjectPickerList({dopShowStornierteProjectsOnly});
    // Both keys are pinned as literals here and for the plain list below, so that the two lists
    // cannot end up sharing one.
    EXPECT_EQ(restore.treeGuid, QStringLiteral("{B1047F5A-FC7B-433F-9C67-D14679E2251A}"));
    EXPECT_EQ(restore.columns, (TqvKLTreeProjectsColumns{klpcProjectname, klpcSubprojectOrder, klpcProjectnumber,
                                                         klpcStorniert, klpcStorniertVon}));
    EXPECT_EQ(restore.options, TqvKLTreeProjectsOptionsExt{klpoShowStornierteProjectsOnly});
    EXPECT_EQ(restore.displaymode, kldmprAssignProjects);
    EXPECT_EQ(restore.sortColumn, int(vtcStorniert));
    EXPECT_TRUE(restore.sortDescending);
    // the same with a title of the opener's
    EXPECT_EQ(KLProjectPickerList({dopShowStornierteProjectsOnly}).sortColumn, int(vtcStorniert));

    // Neither option leaves a trace in the list itself. The client reaches it later as
    // MasterClient_Nr through KLApplyProjectPickerFilters, and the time account restriction is
    // applied when KLProjectPickerOkEnabled judges the focused node.
    const TKLProjectPickerList plain = KLProjectPickerList({dopFilterByClient, dopAllowTimeAccountsOnly});
    EXPECT_EQ(plain.treeGuid, QStringLiteral("{D5109095-7057-4F6A-B66F-47835F0D5BEC}"));
    EXPECT_EQ(plain.columns, (TqvKLTreeProjectsColumns{klpcProjectname, klpcProjectnumber, klpcState}));
    EXPECT_TRUE(plain.options.empty());
    EXPECT_EQ(plain.displaymode, kldmprSelectProject);
    // -1 means that the list asks for no sort column of its own. A caller has to test for it
    // before converting the number to a header column, as pickerFilter does in the database test.
    EXPECT_EQ(plain.sortColumn, -1);

    // Two options at once must give both list options; a mapping that stopped at the first match
    // would fail here.
    EXPECT_EQ(KLProjectPickerList({dopMainprojectsOnly, dopShowProjectsOfAllUsers}).options,
              (TqvKLTreeProjectsOptionsExt{klpoMainprojectsOnly, klpoShowProjectsOfAllusers}));
}

TEST(ProjectPickerRules, TheHelpTopicOfRestoringIsItsOwn)
{
    EXPECT_EQ(KLProjectPickerHelpPage({dopShowStornierteProjectsOnly}), QStringLiteral("project_undelete.htm"));
    EXPECT_EQ(KLProjectPickerHelpPage({dopFilterByClient}), QStringLiteral("selector_project.htm"));
}

TEST(ProjectPickerRules, TheFiltersShowAndMayBeChangedAsTheOptionsAndTheInstallationAllow)
{
    // The baseline grants everything: several users, the clients module, assignments and both
    // rights. The variants below each take away one fact, so a control that differs from the
    // baseline can be traced to that fact.
    const auto facts = [](TKLPickerProjectDisplayOptions options, const QString &user, const QString &client) {
        TKLProjectPickerFacts f;
        f.options = options;
        f.user_nr = user;
        f.client_nr = client;
        f.currentUser_nr = kPickerMe;
        f.multiUser = true;
        f.clientsModule = true;
        f.mayShowClients = true;
        f.useProjectAssignments = true;
        f.mayCreateProjects = true;
        return f;
    };
    struct Case {
        const char *name;
        TKLProjectPickerFacts facts;
        // Shown and enabled are decided separately, so a hidden filter can still count as enabled.
        // The values are positional: {true, false, false, false, true, true, true} for another
        // user means that the user filter is shown but locked, the client filter is off, and team,
        // own and new are on.
        TKLProjectPickerControls controls;   // user shown/enabled, client shown/enabled, team, own, new
    };
    // Without several users the user filter is hidden and the team flag drops, but dopFilterByUser
    // still leaves the filter enabled, hence false followed by true.
    TKLProjectPickerFacts singleUser = facts({dopFilterByUser}, kPickerMe, QString());
    singleUser.multiUser = false;
    // The module outranks both the option and the preset client: the client filter is hidden
    // although either would show it, while its enabled flag stays true.
    TKLProjectPickerFacts noClients = facts({dopFilterByClient}, kPickerMe, kPickerClient);
    noClients.clientsModule = false;
    // The opposite of the case before: a missing right locks the client filter but leaves it
    // shown, so the preset client remains visible.
    TKLProjectPickerFacts mayNotSeeClients = facts({dopFilterByClient}, kPickerMe, kPickerClient);
    mayNotSeeClients.mayShowClients = false;
    TKLProjectPickerFacts noAssignments = facts({}, kPickerMe, QString());
    noAssignments.useProjectAssignments = false;
    // Gives the same controls as restoring, which also turns off the last flag, although there the
    // right to create is held.
    TKLProjectPickerFacts noRight = facts({}, kPickerMe, QString());
    noRight.mayCreateProjects = false;
    const Case cases[] = {
        {"by user", facts({dopFilterByUser}, kPickerMe, QString()), {true, true, false, false, true, true, true}},
        {"own user without the option", facts({}, kPickerMe, QString()), {false, false, false, false, true, true, true}},
        {"own user in other case", facts({}, kPickerMe.toLower(), QString()), {false, false, false, false, true, true, true}},
        {"another user without the option", facts({}, kPickerOther, QString()), {true, false, false, false, true, true, true}},
        {"the none key is no user", facts({}, kPickerNone, QString()), {false, false, false, false, true, true, true}},
        {"single user", singleUser, {false, true, false, false, false, true, true}},
        {"by client", facts({dopFilterByClient}, kPickerMe, kPickerClient), {false, false, true, true, true, true, true}},
        {"a preset client without the option", facts({}, kPickerMe, kPickerClient), {false, false, true, false, true, true, true}},
        {"the clients module off", noClients, {false, false, false, true, true, true, true}},
        {"may not see clients", mayNotSeeClients, {false, false, true, false, true, true, true}},
        {"without assignments", noAssignments, {false, false, false, false, true, false, true}},
        {"restoring", facts({dopShowStornierteProjectsOnly}, kPickerMe, QString()),
         {false, false, false, false, true, true, false}},
        {"without a right to create", noRight, {false, false, false, false, true, true, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLProjectPickerControls(c.facts), c.controls) << c.name;
}

TEST(ProjectPickerRules, TheFiltersGoToTheListWithTheOpenersConditionAsItStands)
{
    TKLProjectsFilter f;
    // A search field is set beforehand to prove that the call overwrites it: the picker's search
    // goes by project name and number whatever the filter held before.
    f.FilterSearchField = klsfprClientname;
    TKLProjectPickerFilters in;
    in.visibility = klvmWorkgroup;
    in.user_nr = kPickerMe;
    in.client_nr = kPickerClient;
    in.searchText = QStringLiteral("Bau");
    in.projecttype_nr = kPickerProject;
    in.state = 3;
    in.teamOnly = true;
    // The blanks at both ends are deliberate: they are trimmed, so " p.state = 0 " arrives as
    // "p.state = 0", and the condition itself is not changed.
    in.filterSQL = QStringLiteral(" p.state = 0 ");
    KLApplyProjectPickerFilters(f, in);
    EXPECT_EQ(f.Visibilitymode, klvmWorkgroup);
    EXPECT_EQ(f.FilterSearchField, klsfprProjectnameAndNumber);
    EXPECT_EQ(f.FilterText, QStringLiteral("Bau"));
    EXPECT_EQ(f.FilterProjectType_Nr, kPickerProject);
    EXPECT_EQ(f.FilterStatus, TFilterProjectStates{3});
    EXPECT_EQ(f.FilterTeam, klftTeamOnly);
    EXPECT_EQ(f.MasterClient_Nr, kPickerClient);
    EXPECT_EQ(f.MasterUser_Nr, kPickerMe);
    EXPECT_EQ(f.FilterSQL, QStringLiteral("p.state = 0"));
    // The same filter object is filled a second time. An empty or false input must therefore reset
    // what the first call left, or the old team restriction and condition would go on narrowing
    // the list.
    in.teamOnly = false;
    in.filterSQL.clear();
    KLApplyProjectPickerFilters(f, in);
    EXPECT_EQ(f.FilterTeam, klftAll);
    EXPECT_TRUE(f.FilterSQL.isEmpty());
}

TEST(ProjectPickerRules, AStateValueTheSetCannotHoldFiltersAllStates)
{
    // The boundary lies between 111 and 112: 111 is kept as a set of one state, while 112, 4000
    // and the negative value fall back to klpsFilterAll.
    const struct {
        int value;
        TFilterProjectStates states;
    } cases[] = {
        {0, TFilterProjectStates{0}},
        {104, TFilterProjectStates{104}},
        {klpsFilterAll, TFilterProjectStates{klpsFilterAll}},
        {klpsFilterArchived, TFilterProjectStates{klpsFilterArchived}},
        {111, TFilterProjectStates{111}},
        {112, TFilterProjectStates{klpsFilterAll}},
        {-1, TFilterProjectStates{klpsFilterAll}},
        {4000, TFilterProjectStates{klpsFilterAll}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectPickerStateFilter(c.value), c.states) << c.value;
}

// Builds a node that exists. The case with nothing focused uses a default-constructed
// TKLProjectsNodeFacts instead of this helper.
TKLProjectsNodeFacts node(TProjectNodeType type, const QString &project_nr, bool timeaccount)
{
    TKLProjectsNodeFacts f;
    f.exists = true;
    f.nodetype = type;
    f.project_nr = project_nr;
    f.timeaccount = timeaccount;
    return f;
}

TEST(ProjectPickerRules, OkChoosesAFocusedProjectAndWithTimeAccountsOnlyOnlyATimeAccount)
{
    const TKLPickerProjectDisplayOptions accounts{dopFilterByClient, dopAllowTimeAccountsOnly};
    // A selected row, a focused node that names a project, and a key must all be present; with
    // dopAllowTimeAccountsOnly the node must be a time account too. The rejected rows with nothing
    // selected and without a key carry timeaccount = true, so that flag cannot be what rejects
    // them.
    const struct {
        const char *name;
        TKLPickerProjectDisplayOptions options;
        int selected;
        TKLProjectsNodeFacts focused;
        bool ok;
    } cases[] = {
        {"a project", {}, 1, node(ntProject, kPickerProject, false), true},
        {"a main project", {}, 1, node(ntMainProject, kPickerProject, false), true},
        {"an assignment names its project", {}, 1, node(ntUser, kPickerProject, false), true},
        {"nothing selected", {}, 0, node(ntProject, kPickerProject, true), false},
        {"nothing focused", {}, 1, TKLProjectsNodeFacts{}, false},
        {"a client node", {}, 1, node(ntClient, QString(), false), false},
        {"a project without key", {}, 1, node(ntProject, QString(), true), false},
        {"a time account", accounts, 1, node(ntSubProject, kPickerProject, true), true},
        {"no time account", accounts, 1, node(ntProject, kPickerProject, false), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectPickerOkEnabled(c.options, c.selected, c.focused), c.ok) << c.name;
    // The node type decides before the key does: a client node yields an empty string even though
    // it carries a project key here.
    EXPECT_EQ(KLProjectPickerFocusedProject(node(ntClient, kPickerProject, false)), QString());
    EXPECT_EQ(KLProjectPickerFocusedProject(node(ntSubProject, kPickerProject, false)), kPickerProject);
}

TEST(ProjectPickerRules, TheCountLineNamesTheProjectsFound)
{
    EXPECT_EQ(KLProjectPickerCountText(3), QStringLiteral("Gefundene Projekte: 3"));
    EXPECT_EQ(KLProjectPickerCountText(0), QStringLiteral("Gefundene Projekte: 0"));
}

// Kept apart from the plain tests because it changes the system configuration that the count line
// depends on; those tests expect the default word "Projekte".
class ProjectPickerTerms : public ClientTermTest {};

TEST_F(ProjectPickerTerms, TheCountLineSpeaksTheInstallationsTerms)
{
    // The text has to be in place before ReadConfig parses it. The two assertions end the test
    // early if the terms did not become active, so that a configuration problem is not mistaken
    // for a wrong count line.
    KLSysConfiguration()->sysparams.setText(QStringLiteral("[Config]\r\nBusinessTranslationsProject=2\r\n"));
    ASSERT_TRUE(KLSysConfiguration()->ReadConfig(false));
    ASSERT_TRUE(KLBusinessTranslationsActive());
    EXPECT_EQ(KLProjectPickerCountText(3), QStringLiteral("Gefundene Aufträge: 3"));
}

TEST(ProjectPickerRules, TheFiltersAreKeptPerUserInTheDialogsSection)
{
    // The settings functions take neither a user nor a store as argument, so both must be in place
    // before the first read. The store is declared before the scope that points to it and is
    // therefore destroyed after it.
    ScopedCurrentUser user{kPickerMe};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    // Nothing has been stored yet, so this pins the defaults: no project type, state 0 and the
    // flag off.
    EXPECT_EQ(KLReadProjectPickerSettings(), (TKLProjectPickerSettings{QString(), 0, false}));
    KLWriteProjectPickerSettings({kPickerProject, 104, true});
    EXPECT_EQ(KLReadProjectPickerSettings(), (TKLProjectPickerSettings{kPickerProject, 104, true}));
    // Reads the raw entry to pin its section and name; renaming either would lose what users have
    // already stored. The default of -1 makes a missing entry distinguishable from state 0.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("dialog_FrmQVKLPickerProject"), QStringLiteral("Filter_ProjectStatus"),
                              TVariant(-1))
                  .toInt(),
              104);
}

TEST(ProjectPickerRules, AModeIsTheOptionSetAsBits)
{
    // 384 is 256 + 128, so bits 8 and 7 are set and give two options. 0x200 is bit 9, which
    // belongs to no option and is ignored; -1 has all bits set and yields just the full set of
    // options.
    EXPECT_EQ(KLProjectPickerOptionsOfMode(384),
              (TKLPickerProjectDisplayOptions{dopFilterByClient, dopAllowTimeAccountsOnly}));
    EXPECT_EQ(KLProjectPickerOptionsOfMode(128), TKLPickerProjectDisplayOptions{dopFilterByClient});
    EXPECT_EQ(KLProjectPickerOptionsOfMode(0x20), TKLPickerProjectDisplayOptions{dopShowStornierteProjectsOnly});
    EXPECT_TRUE(KLProjectPickerOptionsOfMode(0x200).empty());
    EXPECT_EQ(KLProjectPickerOptionsOfMode(-1), TKLPickerProjectDisplayOptions::all());
}

} // namespace
} // namespace kl::test
