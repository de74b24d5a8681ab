// The rights-group list without a database: which rights the modules show,
// the right filter, the drop-down menus, the SELECTs, texts, colours and the
// command rules.
#include "usergrouprules.h"

#include "userrights.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// One key for each kind of right the rules treat differently. The letters behind a key name the
// marks it carries, and the tables below rely on them.
const QString kClientsRight = QStringLiteral("{A894C07D-2741-4709-9FBE-A256DFC8F11E}");
const QString kWorkgroupNew = QStringLiteral("{1778839B-04CF-4CD6-B60D-4472D30A922A}");       // "Arbeitsgruppe anlegen"
const QString kAllProjects = QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}");        // W|S
const QString kWorktimeOnlyMark = QStringLiteral("{8E71043A-90D4-441F-861F-88914BFCF9DC}");   // O
const QString kWebRight = QStringLiteral("{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}");           // W|O
const QString kVisibility = QStringLiteral("{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}");         // W|O|S
const QString kAndroid = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");            // A
const QString kWorktimeRight = QStringLiteral("{F0215D04-05BA-499E-9D3F-283B75BDFB46}");      // Z
const QString kUnmarked = QStringLiteral("{834936B1-AF85-48F2-BAC2-A220D66339AF}");           // none
// Expected to stay hidden even with work time on, although it carries the same Z as
// kWorktimeRight. The mark alone does not decide for this key.
const QString kOvertimeRequest = QStringLiteral("{3399B6F9-4C15-4609-9CC7-37D4C80404B2}");    // W|Z

// The defaults of the environment serve as the starting point, with clients, workgroups, work time
// and project time on. Not quite everything is on: useProjectAssignments starts off, as the cases
// for company-wide projects show, where only setting it brings the right back.
TUsergroupModuleEnv allOn()
{
    return TUsergroupModuleEnv{};
}

// A case names only what differs from the defaults, so each row shows the one switch or pair of
// switches its result depends on.
struct AvailabilityCase {
    const char *what;
    QString right;
    std::function<void(TUsergroupModuleEnv &)> change;
    bool listed;
};

TEST(UsergroupRules, RightsAreListedOrHiddenByTheModuleSwitches)
{
    // Read the rows in groups. Company-wide projects need workgroups or project assignments,
    // either is enough. With work time as the only module, rights marked O or Z stay and an
    // unmarked one goes. The lower-case key must meet the same client rule as its upper-case form,
    // since keys from a database or a caller may be spelt either way.
    const AvailabilityCase cases[] = {
        {"client right, clients on", kClientsRight, [](auto &) {}, true},
        {"client right, clients off", kClientsRight, [](auto &e) { e.clients = false; }, false},
        {"workgroup right, workgroup mode on", kWorkgroupNew, [](auto &) {}, true},
        {"workgroup right, workgroup mode off", kWorkgroupNew, [](auto &e) { e.workgroupMode = false; }, false},
        {"company-wide projects, no workgroups", kAllProjects, [](auto &e) { e.workgroupMode = false; }, false},
        {"company-wide projects, no workgroups but project assignments", kAllProjects,
         [](auto &e) {
             e.workgroupMode = false;
             e.useProjectAssignments = true;
         },
         true},
        {"work-time right, work time off", kWorktimeRight, [](auto &e) { e.worktime = false; }, false},
        {"unmarked right, only work time", kUnmarked, [](auto &e) { e.projecttime = false; }, false},
        {"work-time-only right, only work time", kWorktimeOnlyMark, [](auto &e) { e.projecttime = false; }, true},
        {"work-time right, only work time", kWorktimeRight, [](auto &e) { e.projecttime = false; }, true},
        {"overtime request, work time on", kOvertimeRequest, [](auto &) {}, false},
        {"lower-case key", kClientsRight.toLower(), [](auto &e) { e.clients = false; }, false},
    };
    for (const AvailabilityCase &c : cases) {
        // A new environment for each case, so that a switch turned off in one row does not reach
        // the next.
        TUsergroupModuleEnv env = allOn();
        c.change(env);
        EXPECT_EQ(UsergroupIsRightAvailableForModules(c.right, env), c.listed) << c.what;
    }
}

// One call of the filter and its result. ticked and locked are passed on as they stand, worktime
// is the only module switch these rows vary.
struct FilterCase {
    TqvKLTreeUsergroupsFilterState filter;
    QString right;
    bool ticked, locked;
    bool worktime;
    bool stays;
};

TEST(UsergroupRules, TheRightFilterKeepsTheRightsOfItsTable)
{
    // An unticked but locked right counts as assigned, so the filter for assigned rights keeps it.
    // The filters by kind do not look at the tick in these rows. By their marks kVisibility and
    // kWebRight differ in S alone, which is what separates them under the visibility filter. The
    // work-time filter keeps Z as well as O, and the project-time filter drops Z but keeps the
    // Android right.
    const FilterCase cases[] = {
        {klfsugAll, kUnmarked, false, false, true, true},
        {klfsugAssignedRightsOnly, kUnmarked, true, false, true, true},
        {klfsugAssignedRightsOnly, kUnmarked, false, false, true, false},
        {klfsugAssignedRightsOnly, kUnmarked, false, true, true, true},   // the fixed group's anonymisation right
        {klfsugUnassignedRightsOnly, kUnmarked, false, false, true, true},
        {klfsugUnassignedRightsOnly, kUnmarked, true, false, true, false},
        {klfsugUnassignedRightsOnly, kUnmarked, true, true, true, false},
        {klfsugAndroidOnly, kAndroid, false, false, true, true},
        {klfsugAndroidOnly, kWebRight, false, false, true, false},
        {klfsugWebOnly, kWebRight, false, false, true, true},
        {klfsugWebOnly, kAndroid, false, false, true, false},
        {klfsugVisibilityRightsOnly, kVisibility, false, false, true, true},
        {klfsugVisibilityRightsOnly, kWebRight, false, false, true, false},
        {klfsugWorktimeOnly, kWorktimeRight, false, false, true, true},
        {klfsugWorktimeOnly, kWorktimeOnlyMark, false, false, true, true},
        {klfsugWorktimeOnly, kUnmarked, false, false, true, false},
        {klfsugWorktimeOnly, kUnmarked, false, false, false, true},      // work time off: nothing filtered
        {klfsugProjecttimeOnly, kWorktimeRight, false, false, true, false},
        {klfsugProjecttimeOnly, kAndroid, false, false, true, true},
    };
    for (const FilterCase &c : cases) {
        TUsergroupModuleEnv env = allOn();
        env.worktime = c.worktime;
        // The filter is printed as a number and the ticks with it, because the rows have no text
        // of their own and many share the same right.
        EXPECT_EQ(UsergroupRightPassesFilter(c.filter, c.right, c.ticked, c.locked, env), c.stays)
            << int(c.filter) << " " << c.right.toStdString() << " ticked " << c.ticked << " locked " << c.locked;
    }
    // The counterpart to the row with work time off: without project time its filter lets
    // everything through. The same right was dropped by this filter above, when the module was on.
    // A filter left over from an earlier setting can so not empty the tree.
    TUsergroupModuleEnv noProjects = allOn();
    noProjects.projecttime = false;
    EXPECT_TRUE(UsergroupRightPassesFilter(klfsugProjecttimeOnly, kWorktimeRight, false, false, noProjects));
}

TEST(UsergroupRules, FilterCommandsMapToTheFilterStatesInOrder)
{
    // The commands lie one after another in the order of the filter states, so state f has the
    // command pmcugFilterShowAll + f. A state added in the middle needs its command at the same
    // place, or every later menu item would set its neighbour's filter.
    for (int f = klfsugAll; f <= klfsugProjecttimeOnly; ++f) {
        const int command = UsergroupFilterCommand(TqvKLTreeUsergroupsFilterState(f));
        EXPECT_EQ(command, pmcugFilterShowAll + f);
        EXPECT_EQ(UsergroupFilterOfCommand(command), f);
    }
    // -1 means that the command does not belong to this group of filters. The category filter has
    // commands of its own and must not be taken for a state.
    EXPECT_EQ(UsergroupFilterOfCommand(pmcugFilterCategoryAll), -1);
    EXPECT_EQ(UsergroupFilterCaption(klfsugWorktimeOnly), QStringLiteral("Nur Rechte für Arbeitszeiterfassung"));
}

// Flattens a menu to its captions, with "-" for a separator, so that one comparison covers the
// items, their order and the places of the separators.
QStringList captions(const TKLTreeMenu &menu)
{
    QStringList out;
    for (const TKLTreeMenuItem &e : menu)
        out << (e.isSeparator() ? QStringLiteral("-") : e.caption);
    return out;
}

TEST(UsergroupRules, TheFilterMenuOffersTheWorkTimeFiltersOnlyWithTheirModules)
{
    TUsergroupModuleEnv env = allOn();
    EXPECT_EQ(captions(UsergroupFilterMenu(env)),
              (QStringList{"Alle Anzeigen", "-", "Nur zugewiesene Rechte", "Nur noch nicht zugewiesene Rechte", "-",
                           "Nur Rechte für Android", "Nur Rechte für Web", "Nur Rechte für Projektzeiterfassung",
                           "Nur Rechte für Arbeitszeiterfassung", "Nur Sichtbarkeitsrechte"}));
    // The environment is changed step by step and not reset: from here project time is off, and
    // after the next change work time is off as well.
    env.projecttime = false;
    EXPECT_FALSE(captions(UsergroupFilterMenu(env)).contains(QStringLiteral("Nur Rechte für Projektzeiterfassung")));
    env.worktime = false;
    EXPECT_FALSE(captions(UsergroupFilterMenu(env)).contains(QStringLiteral("Nur Rechte für Arbeitszeiterfassung")));
}

// Nineteen categories without number two leave eighteen items, after the entry that shows
// everything and a separator.
TEST(UsergroupRules, TheCategoryMenuOffersCategoriesOneToNineteenWithoutTwoSortedByCaption)
{
    const TKLTreeMenu menu = UsergroupCategoryMenu();
    // Stops the test here if the menu is too short, since the next lines read its first two
    // entries directly.
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, QStringLiteral("Alle Anzeigen"));
    EXPECT_EQ(menu[0].command, int(pmcugFilterCategoryAll));
    // The radio group ties the entry to the others it excludes, so that one filter at a time
    // carries the mark.
    EXPECT_EQ(menu[0].radioGroup, 1);
    EXPECT_TRUE(menu[1].isSeparator());
    QStringList numbers;
    // Starts at 2, behind "Alle Anzeigen" and the separator. All categories share one command and
    // differ only in data, which holds the category number as text. A handler therefore has to
    // read data and cannot go by the command.
    for (size_t i = 2; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].command, int(pmcugFilterCategorySet));
        numbers << menu[i].data;
    }
    // Allgemein, Aufgaben, Auswertung, Dokumente, Erinnerungen, Faktura, Historie, Kunden,
    // Kundenauswahl, Leistungskatalog, Mitarbeiterverwaltung, Notizen, Projekte,
    // Projektleistungen, Projekttypen, Projektzeitstempel, Synchronisation, Textbausteine
    EXPECT_EQ(numbers, (QStringList{"8", "7", "5", "9", "18", "12", "6", "10", "15", "14", "1", "11", "4", "13", "3",
                                    "17", "19", "16"}));
    EXPECT_EQ(menu[2].caption, QStringLiteral("Allgemein"));
}

TEST(UsergroupRules, TheGroupQueryBindsItsFiltersAndSkipsAKeyThatIsNoGuid)
{
    TUsergroupFilter filter;
    // A key that is no GUID is dropped as a whole: neither its text nor its placeholder reaches
    // the SQL. The query then runs without a restriction by key and does not fail.
    filter.usergroupNr = QStringLiteral("x' or 1=1 --");
    filter.groupname = QStringLiteral("50%_ab");
    TUsergroupSQL sql = UsergroupGroupSQL(filter);
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("x'")));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral(":ugkey")));
    // Only the group name is left to bind. A parameter without its placeholder, or the other way
    // round, would break the query when it is run.
    ASSERT_EQ(sql.params.size(), 1);
    EXPECT_EQ(sql.params[0].first, QStringLiteral("groupname"));
    // The user's % and _ are ordinary characters here, so each gets a "!" in front, and then the
    // whole is put between two % to match anywhere in the name. From 50%_ab comes %50!%!_ab%.
    EXPECT_EQ(sql.params[0].second.toString(), QStringLiteral("%50!%!_ab%"));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("order by ug.groupname")));

    filter.usergroupNr = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
    // With a name of a right in the filter the query leaves out the fixed group.
    filter.rightname = QStringLiteral("Mitarbeiter");
    sql = UsergroupGroupSQL(filter);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ug.usergroup_nr = :ugkey")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ug.usergroup_nr <> :fixedgroup")));
    // Asked for by its own key, the fixed group has to be found. Leaving the exclusion in would
    // demand that the key equals and differs from the same value, which no row can meet.
    filter.usergroupNr = QString(kUsergroupAllRights);
    EXPECT_FALSE(UsergroupGroupSQL(filter).sql.contains(QStringLiteral(":fixedgroup")));

    // The members are filled by position. A text in the second one alone does not count as a
    // filter, one in the third does, so changing the order of the strings in TUsergroupFilter
    // would alter what these two lines check without an error from the compiler.
    EXPECT_FALSE(UsergroupHasFilter({QString(), QStringLiteral("a"), QString(), 0, true}));
    EXPECT_TRUE(UsergroupHasFilter({QString(), QStringLiteral("a"), QStringLiteral("b"), 0, true}));
}

TEST(UsergroupRules, TheRightsQueryLeavesOutCategoryTwoAndRestrictsByCategoryAndName)
{
    TUsergroupFilter filter;
    filter.rightCategory = 8;
    filter.rightname = QStringLiteral("export");
    const TUsergroupSQL sql = UsergroupRightsSQL(filter);
    // Category two is excluded whatever the filter says, which matches the category menu that does
    // not offer it.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("r.rightsgroup <> 2")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("r.rightsgroup = :category")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("order by r.rightsgroup, r.rightname")));
    // Parameters are read by position: the category first, then the name. The name gets the same
    // surrounding % as in the group query, while the category is bound as it is, here 8.
    ASSERT_EQ(sql.params.size(), 2);
    EXPECT_EQ(sql.params[0].second.toInt(), 8);
    EXPECT_EQ(sql.params[1].second.toString(), QStringLiteral("%export%"));
}

TEST(UsergroupRules, TypeCountAndIconTextsFollowTheGroupKind)
{
    const QString fixed = QString(kUsergroupAllRights);
    const QString other = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(UsergroupTypeText(fixed, false), QStringLiteral("SYSTEM"));
    // The key is compared without regard to case. The text is put together from "Standard " and
    // "SYSTEM", so a fixed group that is also the default shows both.
    EXPECT_EQ(UsergroupTypeText(fixed.toLower(), true), QStringLiteral("Standard SYSTEM"));
    // The blank at the end belongs to the first part of the text and stays when nothing follows.
    // Trimming it would break the comparison.
    EXPECT_EQ(UsergroupTypeText(other, true), QStringLiteral("Standard "));
    EXPECT_EQ(UsergroupTypeText(other, false), QString());
    // Three icons for groups: 295 for the default, 296 for the fixed group, 169 for the rest.
    EXPECT_EQ(UsergroupImageIndex(other, true), 295);
    EXPECT_EQ(UsergroupImageIndex(fixed, false), 296);
    EXPECT_EQ(UsergroupImageIndex(other, false), 169);

    EXPECT_EQ(UsergroupCountText(ntugUsergroup, true, false, klfsugAll, 2, 0), QStringLiteral("(2)"));
    EXPECT_EQ(UsergroupCountText(ntugUser, true, false, klfsugAll, 2, 0), QString());
    // The arguments are the total and then the part, but the text shows the part first: 5 and 3
    // become "(3 / 5)".
    EXPECT_EQ(UsergroupCountText(ntugRightsgroup, false, true, klfsugAll, 5, 3), QStringLiteral("(3 / 5)"));
    // The group node under the web filter shows only the total of 5, although a part of 3 is
    // passed in.
    EXPECT_EQ(UsergroupCountText(ntugUsergroup, false, true, klfsugWebOnly, 5, 3), QStringLiteral("(5)"));
    // A count of zero gives no text at all, not "(0)".
    EXPECT_EQ(UsergroupCountText(ntugUsergroup, false, true, klfsugAll, 0, 0), QString());
}

TEST(UsergroupRules, GroupsAreNavyAndTheAnonymisationRightMarksGroupCategoryAndRightMaroon)
{
    const QColor navy(0, 0, 128), maroon(128, 0, 0);
    EXPECT_EQ(UsergroupTextStyle(ntugUsergroup, false, false, false, 0, false).color, navy);
    EXPECT_FALSE(UsergroupTextStyle(ntugUsergroup, false, false, false, 0, false).bold);
    // Either of two flags is enough to make a group bold, the first one here or the third one in
    // the next line.
    EXPECT_TRUE(UsergroupTextStyle(ntugUsergroup, true, false, false, 0, false).bold);
    EXPECT_TRUE(UsergroupTextStyle(ntugUsergroup, false, false, true, 0, false).bold);
    // Maroon takes precedence over the navy of a group.
    EXPECT_EQ(UsergroupTextStyle(ntugUsergroup, false, false, true, 0, true).color, maroon);
    EXPECT_EQ(UsergroupTextStyle(ntugRightsgroup, false, false, true, 8, true).color, maroon);
    // This call differs from the one above in the category alone, 1 in place of 8, and loses the
    // colour. Only the category that contains the anonymisation right is marked. An invalid colour
    // means that the style sets none and the tree's own text colour applies.
    EXPECT_FALSE(UsergroupTextStyle(ntugRightsgroup, false, false, true, 1, true).color.isValid());
    EXPECT_EQ(UsergroupTextStyle(ntugUserright, false, false, true, 8, true).color, maroon);
    EXPECT_FALSE(UsergroupTextStyle(ntugUserright, false, false, true, 8, false).color.isValid());
}

// The state in which the most is allowed: all four rights, rights mode, and a group node under the
// cursor. key and focusedGroupNr are equal because the focused node is the group itself. On a
// member or right node they would be different things.
TUsergroupCommandState groupFocused(const QString &key)
{
    TUsergroupCommandState s;
    s.rightNew = s.rightEdit = s.rightDelete = s.rightView = true;
    s.rightsMode = true;
    s.focusedKind = ntugUsergroup;
    s.key = key;
    s.focusedGroupNr = key;
    s.hasSQL = true;
    s.nodeCount = 10;
    s.rootHasChildren = true;
    return s;
}

TEST(UsergroupRules, CommandsAreEnabledByRightNodeKindAndTheFixedGroup)
{
    const QString other = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
    const QString fixed = QString(kUsergroupAllRights);
    struct Case {
        const char *what;
        std::function<void(TUsergroupCommandState &)> change;
        int command;
        bool enabled;
    };
    // Each row takes one thing away from that state or moves the focus. "New" is enabled with
    // either the create or the edit right and goes off only when both are gone. Collapse is off
    // because the starting state has nothing expanded.
    const Case cases[] = {
        {"rename a group", [](auto &) {}, pmcugEdit, true},
        {"rename the fixed group", [&](auto &s) { s.key = s.focusedGroupNr = fixed; }, pmcugEdit, false},
        {"delete the fixed group", [&](auto &s) { s.key = s.focusedGroupNr = fixed; }, pmcugDelete, false},
        {"delete without the right", [](auto &s) { s.rightDelete = false; }, pmcugDelete, false},
        {"delete read-only", [](auto &s) { s.readOnly = true; }, pmcugDelete, false},
        {"new with only the edit right", [](auto &s) { s.rightNew = false; }, pmcugNew, true},
        {"new without rights", [](auto &s) { s.rightNew = s.rightEdit = false; }, pmcugNew, false},
        {"remove right on a group node", [](auto &) {}, pmcugRemoveRight, false},
        {"remove right on a right node", [](auto &s) { s.focusedKind = ntugUserright; }, pmcugRemoveRight, true},
        {"remove right of the fixed group",
         [&](auto &s) {
             // Both the kind and the group are changed here. On a group node the command is off
             // anyway, so only a right node shows that the refusal comes from the fixed group.
             s.focusedKind = ntugUserright;
             s.focusedGroupNr = fixed;
         },
         pmcugRemoveRight, false},
        {"add right to the fixed group", [&](auto &s) { s.focusedGroupNr = fixed; }, pmcugAddRight, false},
        {"remove member on a member node", [](auto &s) { s.focusedKind = ntugUser; }, pmcugRemoveUser, true},
        {"set default without edit right", [](auto &s) { s.rightEdit = false; }, pmcugSetDefault, false},
        {"print without view right", [](auto &s) { s.rightView = false; }, pmcugPrint, false},
        {"collapse with nothing expanded", [](auto &) {}, pmcugCollapseAll, false},
        {"anything in a disabled window", [](auto &s) { s.controlEnabled = false; }, pmcugExpandAll, false},
    };
    for (const Case &c : cases) {
        // The state is built afresh for each row, because the changes are made in place.
        TUsergroupCommandState s = groupFocused(other);
        c.change(s);
        EXPECT_EQ(UsergroupCheckEnabled(s, c.command), c.enabled) << c.what;
    }
}

TEST(UsergroupRules, ThePopupMenuShowsItsItemsInOrderWithoutStraySeparators)
{
    TUsergroupCommandState s = groupFocused(QStringLiteral("{6A000000-0000-4000-8000-000000000001}"));
    // Puts the tick on the entry for the default group, which is checked by its position below.
    s.isDefaultGroup = true;
    QStringList shown;
    for (const TKLTreeMenuItem &item : UsergroupPopupMenu(s))
        shown << (item.isSeparator() ? QStringLiteral("-") : item.caption);
    EXPECT_EQ(shown, (QStringList{"Umbenennen", "-", "Neue Rechtegruppe", "&Löschen", "-",
                                  "Rechte in Datenbank aktualisieren", "-", "Duplizieren", "Beschreibung ändern",
                                  "Als Standard-Rechtegruppe festlegen", "-", "Alles zuklappen", "Alles aufklappen"}));
    const TKLTreeMenu items = UsergroupPopupMenu(s);
    EXPECT_TRUE(items.front().bold);
    // Counted with the separators, entry 9 is "Als Standard-Rechtegruppe festlegen". A new item
    // further up moves it, and this index has to follow.
    EXPECT_TRUE(items[9].checked);

    // Read-only takes away the commands that change something, an empty tree those for expanding
    // and collapsing. Nothing may then remain, not even a separator, so that the caller can test
    // for an empty menu.
    TUsergroupCommandState readOnly = s;
    readOnly.readOnly = true;
    readOnly.rootHasChildren = false;
    EXPECT_TRUE(UsergroupPopupMenu(readOnly).empty());
}

TEST(UsergroupRules, DefaultToolbarTagsDependOnRightsAndOptions)
{
    TUsergroupCommandState s;
    // A state without any rights still gets the buttons that change nothing in the groups. The
    // order counts in this comparison as well as the content.
    EXPECT_EQ(UsergroupDefaultToolbarTags(s), (QList<int>{4, 5, 6, 7, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
    s.rightNew = s.rightEdit = s.rightDelete = s.rightView = true;
    s.disabledEdit = true;
    // Compared with the first list, 0, 2 and 3 have come in with the rights and the option, and 31
    // has gone. Tag 1 is in neither.
    EXPECT_EQ(UsergroupDefaultToolbarTags(s), (QList<int>{0, 2, 3, 4, 5, 6, 7, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_FALSE(UsergroupToolbuttonVisible(s, pmcugFilterCategoryOpenPopupmenu));
    // rightsMode starts off, and this one change brings in the button for the category filter,
    // since categories belong to rights.
    s.rightsMode = true;
    EXPECT_TRUE(UsergroupToolbuttonVisible(s, pmcugFilterCategoryOpenPopupmenu));
    EXPECT_TRUE(UsergroupToolbuttonVisible(s, pmcugFilterUsergroupOpenPopupmenu));
}

} // namespace
} // namespace kl
