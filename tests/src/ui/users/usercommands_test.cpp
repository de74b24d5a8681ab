// The employee list's commands without a database: the enabling table, the
// context menu and the two drop-down menus, the split of directory entries,
// the end and parameter of a maintenance lock, and the settings line ends.
#include "usercommands.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// Everything held: every right, a focused active employee who is not the
// signed-in user, one selected, a read list with groups.
TUserCommandState fullState()
{
    // Fields not assigned here keep their defaults, and the tests lean on that: readOnly, the
    // disabled flags, nodeIsSystemUser, nodeIsCurrentUser and developerMode have to start out
    // false and treeEnabled true. A new field whose default switches a command off has to be set
    // here too, or the first test fails for that command.
    TUserCommandState s;
    s.rightView = s.rightEdit = s.rightNew = s.rightDelete = s.rightExport = true;
    s.rightAssignWorkgroups = s.rightReminderNew = true;
    s.hasKey = s.nodeExists = s.nodeActive = true;
    // Exactly one is part of the baseline, because Delete is expected to go off as soon as two are
    // selected.
    s.selectedCount = 1;
    s.sqlRead = s.hasNodes = s.rootHasChildren = s.someExpanded = true;
    s.count = 3;
    s.sysAdminLogin = s.messagingAvailable = true;
    s.showAdminMenu = s.useExcel = s.remindersModule = true;
    s.projecttimeModule = s.worktimeModule = s.userHasWorktime = true;
    s.workgroupMode = klwmMultiWorkgroup;
    return s;
}

// Reads the top level only and does not descend into children, so a submenu shows up as its own
// caption and has to be passed in separately. Separators come out as "-", which lets the tests
// compare grouping and order in one list.
QStringList captions(const TKLTreeMenu &items)
{
    QStringList out;
    for (const TKLTreeMenuItem &i : items)
        out << i.caption;
    return out;
}

// Returns the first top-level entry whose caption matches exactly, including "&" and any tab with
// a shortcut text, or nullptr when there is none. The pointer refers into the menu passed in, so
// the caller has to keep that menu in a variable for as long as it uses the result.
const TKLTreeMenuItem *find(const TKLTreeMenu &items, const QString &caption)
{
    for (const TKLTreeMenuItem &i : items)
        if (i.caption == caption)
            return &i;
    return nullptr;
}

} // namespace

// The loops walk the command values from 0 up to pmcuGroupByCompanySite by casting integers. That
// only covers the whole enum while its values are contiguous and this one stays last; a command
// added behind it would go untested until the bound is moved.
TEST(UserCommands, EveryCommandIsEnabledWithEverythingHeldAndEachConditionDisablesItsCommands)
{
    // With everything held only the own-node commands are off.
    const TUserCommandState full = fullState();
    for (int c = 0; c <= int(pmcuGroupByCompanySite); ++c) {
        const auto cmd = TqvKLTreeUsersPopupmenuCommand(c);
        // These two need the focused employee to be the signed-in user, which the full state
        // denies, so they are the only ones expected to be off here.
        const bool ownNodeOnly = cmd == pmcuAdminCmdClearDontShow || cmd == pmcuAdminCmdClearFormSettings;
        EXPECT_EQ(UsersCheckEnabled(cmd, full), !ownNodeOnly) << c;
    }

    // Each row makes one change to the full state and lists the complete set of commands that it
    // switches off. Both directions are checked: a command that goes off without being listed
    // fails, and so does a listed one that stays on. With two selected, for example, only
    // pmcuDelete may go off, while pmcuDeactivate and pmcuEdit have to stay enabled.
    const struct {
        const char *name;
        std::function<void(TUserCommandState &)> change;
        QList<TqvKLTreeUsersPopupmenuCommand> disabled;
    } cases[] = {
        {"no create right", [](TUserCommandState &s) { s.rightNew = false; }, {pmcuNew}},
        {"create disabled by option", [](TUserCommandState &s) { s.disabledNew = true; }, {pmcuNew}},
        {"tree disabled", [](TUserCommandState &s) { s.treeEnabled = false; }, {pmcuNew}},
        {"no view right", [](TUserCommandState &s) { s.rightView = false; }, {pmcuEdit, pmcuExportToExcel}},
        {"no edit right", [](TUserCommandState &s) { s.rightEdit = false; }, {pmcuDeactivate}},
        {"edit disabled by option", [](TUserCommandState &s) { s.disabledEdit = true; }, {pmcuEdit, pmcuDeactivate}},
        {"no delete right", [](TUserCommandState &s) { s.rightDelete = false; }, {pmcuDelete}},
        {"read-only", [](TUserCommandState &s) { s.readOnly = true; },
         {pmcuNew, pmcuEdit, pmcuDelete, pmcuDeactivate}},
        {"two selected", [](TUserCommandState &s) { s.selectedCount = 2; }, {pmcuDelete}},
        {"a built-in system user", [](TUserCommandState &s) { s.nodeIsSystemUser = true; },
         {pmcuDelete, pmcuDeactivate}},
        {"an inactive employee", [](TUserCommandState &s) { s.nodeActive = false; }, {pmcuDeactivate}},
        {"no export right", [](TUserCommandState &s) { s.rightExport = false; }, {pmcuExportToExcel}},
        {"nobody listed", [](TUserCommandState &s) { s.count = 0; }, {pmcuExportToExcel}},
        {"list not read", [](TUserCommandState &s) { s.sqlRead = false; }, {pmcuPrint}},
        {"messaging off", [](TUserCommandState &s) { s.messagingAvailable = false; },
         {pmcuAdminCmdLogoutAll, pmcuAdminCmdCloseAll, pmcuAdminCmdLogoutUser, pmcuAdminCmdCloseUser}},
        {"not the system administrator", [](TUserCommandState &s) { s.sysAdminLogin = false; },
         {pmcuAdminCmdLogoutAll, pmcuAdminCmdCloseAll, pmcuAdminCmdLogoutUser, pmcuAdminCmdCloseUser,
          pmcuAdminCmdResetSettings, pmcuAdminCmdCopySettingsToClipboard, pmcuAdminCmdPasteSettingsFromClipboard,
          pmcuAdminCmdCopySettings, pmcuAdminCmdEditSettings}},
        {"the signed-in user's own node", [](TUserCommandState &s) { s.nodeIsCurrentUser = true; },
         {pmcuAdminCmdLogoutUser, pmcuAdminCmdCloseUser, pmcuAdminCmdResetSettings,
          pmcuAdminCmdCopySettingsToClipboard, pmcuAdminCmdPasteSettingsFromClipboard, pmcuAdminCmdCopySettings,
          pmcuAdminCmdEditSettings, pmcuReminderAdd}},
        {"no groups", [](TUserCommandState &s) { s.rootHasChildren = false; }, {pmcuExpandAll, pmcuCollapseAll}},
        {"nothing expanded", [](TUserCommandState &s) { s.someExpanded = false; }, {pmcuCollapseAll}},
        {"no key", [](TUserCommandState &s) { s.hasKey = false; },
         {pmcuEdit, pmcuDelete, pmcuDeactivate, pmcuAdminCmdLogoutUser, pmcuAdminCmdCloseUser,
          pmcuAdminCmdResetSettings, pmcuAdminCmdCopySettingsToClipboard, pmcuAdminCmdPasteSettingsFromClipboard,
          pmcuAdminCmdCopySettings, pmcuAdminCmdEditSettings, pmcuReminderAdd}},
    };
    for (const auto &c : cases) {
        // A fresh copy for each row keeps one row's change from leaking into the next.
        TUserCommandState s = full;
        c.change(s);
        for (int i = 0; i <= int(pmcuGroupByCompanySite); ++i) {
            const auto cmd = TqvKLTreeUsersPopupmenuCommand(i);
            const bool ownNodeOnly = cmd == pmcuAdminCmdClearDontShow || cmd == pmcuAdminCmdClearFormSettings;
            // The two own-node commands do not fit the formula below: they are off in nearly every
            // row without being listed, and the own-node row switches them on. The next test
            // covers them.
            if (ownNodeOnly)
                continue;
            EXPECT_EQ(UsersCheckEnabled(cmd, s), !c.disabled.contains(cmd)) << c.name << " command " << i;
        }
    }
}

// nodeIsCurrentUser works in opposite directions: it switches on the two resets and switches off
// the commands that act on somebody else's settings, of which pmcuAdminCmdCopySettings is the
// sample here.
TEST(UserCommands, ResettingDontShowAndWindowSettingsIsEnabledOnlyOnTheAdministratorsOwnNode)
{
    TUserCommandState s = fullState();
    s.nodeIsCurrentUser = true;
    EXPECT_TRUE(UsersCheckEnabled(pmcuAdminCmdClearDontShow, s));
    EXPECT_TRUE(UsersCheckEnabled(pmcuAdminCmdClearFormSettings, s));
    EXPECT_FALSE(UsersCheckEnabled(pmcuAdminCmdCopySettings, s));
    // The node is still the user's own at this point, so a result of false shows that being on
    // one's own node is not enough without the administrator login.
    s.sysAdminLogin = false;
    EXPECT_FALSE(UsersCheckEnabled(pmcuAdminCmdClearDontShow, s));
    EXPECT_FALSE(UsersCheckEnabled(pmcuAdminCmdClearFormSettings, s));
}

TEST(UserCommands, TheContextMenuOverTheWorkgroupOrPriceColumnOffersOnlyTheListToPickFrom)
{
    // The short list needs the matching column and the right to change that value:
    // rightAssignWorkgroups for the main workgroup, rightEdit for the price group. Whenever one
    // condition is missing the answer falls back to the full menu rather than to no menu. Column 3
    // stands for a column that is neither of the two.
    const struct {
        const char *name;
        int column;
        std::function<void(TUserCommandState &)> change;
        TUserContextMenuKind kind;
    } cases[] = {
        {"main workgroup", kUserColumnPosMainWorkgroup, [](TUserCommandState &) {},
         TUserContextMenuKind::MainWorkgroupList},
        {"price group", kUserColumnPosPricegroup, [](TUserCommandState &) {}, TUserContextMenuKind::PricegroupList},
        {"another column", 3, [](TUserCommandState &) {}, TUserContextMenuKind::Full},
        {"workgroup without the assign right", kUserColumnPosMainWorkgroup,
         [](TUserCommandState &s) { s.rightAssignWorkgroups = false; }, TUserContextMenuKind::Full},
        {"price group without the edit right", kUserColumnPosPricegroup,
         [](TUserCommandState &s) { s.rightEdit = false; }, TUserContextMenuKind::Full},
        {"read-only", kUserColumnPosMainWorkgroup, [](TUserCommandState &s) { s.readOnly = true; },
         TUserContextMenuKind::Full},
        {"no focused employee", kUserColumnPosPricegroup, [](TUserCommandState &s) { s.nodeExists = false; },
         TUserContextMenuKind::Full},
        {"edit disabled", kUserColumnPosPricegroup, [](TUserCommandState &s) { s.disabledEdit = true; },
         TUserContextMenuKind::Full},
    };
    for (const auto &c : cases) {
        TUserCommandState s = fullState();
        c.change(s);
        // Only the kind is decided here; the entries of the full menu are checked in the tests
        // that follow.
        EXPECT_EQ(UsersContextMenuKind(c.column, s), c.kind) << c.name;
    }
}

// Two stages: first the complete menu with its exact order, then one change at a time to see which
// entries vanish. Hiding is a separate matter from greying out, which the last test of the menu
// covers.
TEST(UserCommands, TheContextMenuListsItsEntriesInOrderAndHidesWhatTheStateRules)
{
    const TUserCommandState full = fullState();
    const TKLTreeMenu menu = UsersContextMenuItems(full);
    // The comparison is exact, so accelerator marks, the tabs before the shortcut text and the
    // position of each separator are all part of the expectation.
    EXPECT_EQ(captions(menu),
              QStringList({QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Neuer Mitarbeiter"),
                           QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("Administrator"),
                           QStringLiteral("Erinnerung hinzufügen\t\tStrg+R"), QStringLiteral("-"),
                           QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen"), QStringLiteral("-"),
                           QStringLiteral("&Gruppierung"), QStringLiteral("Export nach Excel"), QStringLiteral("-"),
                           QStringLiteral("Liste &drucken")}));
    EXPECT_TRUE(menu[0].bold);
    EXPECT_EQ(menu[0].command, pmcuEdit);
    EXPECT_EQ(find(menu, QStringLiteral("Administrator"))->image, 82);
    EXPECT_EQ(find(menu, QStringLiteral("&Gruppierung"))->image, 65);

    // A row names only the captions its change is about; entries listed neither as absent nor as
    // present are not checked. In the view-only row rightView is still held, so the edit entry
    // does not simply disappear but gives way to "&Öffnen".
    const struct {
        const char *name;
        std::function<void(TUserCommandState &)> change;
        QStringList absent;
        QStringList present;
    } cases[] = {
        {"view only", [](TUserCommandState &s) { s.rightEdit = s.rightNew = s.rightDelete = false; },
         {QStringLiteral("&Bearbeiten"), QStringLiteral("Neuer Mitarbeiter"), QStringLiteral("&Löschen")},
         {QStringLiteral("&Öffnen")}},
        {"read-only",
         [](TUserCommandState &s) { s.readOnly = true; },
         {QStringLiteral("&Bearbeiten"), QStringLiteral("Neuer Mitarbeiter"), QStringLiteral("&Löschen"),
          QStringLiteral("Erinnerung hinzufügen\t\tStrg+R")},
         {QStringLiteral("&Gruppierung"), QStringLiteral("Liste &drucken")}},
        {"admin menu off", [](TUserCommandState &s) { s.showAdminMenu = false; }, {QStringLiteral("Administrator")},
         {}},
        {"not the system administrator", [](TUserCommandState &s) { s.sysAdminLogin = false; },
         {QStringLiteral("Administrator")}, {}},
        {"reminders module off", [](TUserCommandState &s) { s.remindersModule = false; },
         {QStringLiteral("Erinnerung hinzufügen\t\tStrg+R")}, {}},
        {"no groups", [](TUserCommandState &s) { s.rootHasChildren = false; },
         {QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}, {}},
        {"no Excel", [](TUserCommandState &s) { s.useExcel = false; }, {QStringLiteral("Export nach Excel")}, {}},
        {"export disabled", [](TUserCommandState &s) { s.disabledExport = true; },
         {QStringLiteral("Export nach Excel")}, {}},
        {"print disabled", [](TUserCommandState &s) { s.disabledPrint = true; }, {QStringLiteral("Liste &drucken")},
         {}},
    };
    for (const auto &c : cases) {
        TUserCommandState s = full;
        c.change(s);
        const QStringList got = captions(UsersContextMenuItems(s));
        for (const QString &a : c.absent)
            EXPECT_FALSE(got.contains(a)) << c.name << " " << a.toStdString();
        for (const QString &p : c.present)
            EXPECT_TRUE(got.contains(p)) << c.name << " " << p.toStdString();
        // Hiding entries must not leave stray separators behind. Without groups, both "Alles
        // zuklappen" and "Alles aufklappen" go, and the separators before and after them would end
        // up side by side; with printing disabled, the one before "Liste &drucken" would be left
        // at the end. So no menu may begin or end with a separator.
        EXPECT_NE(got.first(), QStringLiteral("-")) << c.name;
        EXPECT_NE(got.last(), QStringLiteral("-")) << c.name;
        // Starts at 1 because each entry is compared with the one before it.
        for (int i = 1; i < got.size(); ++i)
            EXPECT_FALSE(got[i] == QStringLiteral("-") && got[i - 1] == QStringLiteral("-")) << c.name;
    }
}

TEST(UserCommands, TheAdministratorMenuShowsTheDeveloperToolsOnlyInDeveloperMode)
{
    TUserCommandState s = fullState();
    // The plain list is tidied before the comparison, so separators left over around the hidden
    // developer entries do not count. The two later calls in this test look at the menu as it is
    // built, without tidying.
    const QStringList plain = captions(UsersTidyMenu(UsersAdminMenuItems(s)));
    EXPECT_EQ(plain,
              QStringList({QStringLiteral("Sammelerfassung von Domänenbenutzern"), QStringLiteral("-"),
                           QStringLiteral("Passwort zurücksetzen"), QStringLiteral("-"),
                           QStringLiteral("Benutzer abmelden"), QStringLiteral("Programm beenden"), QStringLiteral("-"),
                           QStringLiteral("Alle Benutzer abmelden"), QStringLiteral("Alle Programme beenden"),
                           QStringLiteral("-"), QStringLiteral("Login sperren wegen Wartungsarbeiten"),
                           QStringLiteral("-"), QStringLiteral("Benutzereinstellungen in die Zwischenablage kopieren"),
                           QStringLiteral("Benutzereinstellungen aus der Zwischenablage einfügen"),
                           QStringLiteral("Benutzereinstellungen zu anderen Benutzern kopieren"),
                           QStringLiteral("Benutzerspezifische Einstellungen rücksetzen")}));
    const TKLTreeMenu admin = UsersAdminMenuItems(s);
    // back() relies on the reset submenu being the last entry. An entry appended after it would
    // make this check read the wrong children.
    EXPECT_EQ(captions(admin.back().children),
              QStringList({QStringLiteral("Vollständig rücksetzen"),
                           QStringLiteral("\"Dialog nicht mehr anzeigen\" rücksetzen"),
                           QStringLiteral("Fenstereinstellungen rücksetzen")}));
    s.developerMode = true;
    const QStringList dev = captions(UsersAdminMenuItems(s));
    EXPECT_TRUE(dev.contains(QStringLiteral("Passwort für KLADMIN zurücksetzen")));
    EXPECT_TRUE(dev.contains(QStringLiteral("Benutzereinstellungen bearbeiten")));
    // The tidied plain menu has 16 entries including separators, so the developer menu must have
    // 18: exactly the two tools named above and no further separator.
    EXPECT_EQ(dev.size(), plain.size() + 2);
}

TEST(UserCommands, TheGroupingMenuFollowsTheWorkgroupModeAndTheModules)
{
    // Each row gives the complete menu, so a missing entry, an extra one or a changed order fails.
    // The workgroup entry depends on the mode: "Hauptarbeitsgruppe" with several workgroups,
    // "Arbeitsgruppe" with a single one, and no entry at all when workgroups are off.
    const struct {
        const char *name;
        std::function<void(TUserCommandState &)> change;
        QStringList captions;
    } cases[] = {
        {"multi-workgroup, both modules, work time", [](TUserCommandState &) {},
         {QStringLiteral("&Keine"), QStringLiteral("-"), QStringLiteral("Alphabet"),
          QStringLiteral("Hauptarbeitsgruppe"), QStringLiteral("Rechtegruppe"), QStringLiteral("Anmeldemodus"),
          QStringLiteral("Zugriffsmodus"), QStringLiteral("Sicherheitsstufe"), QStringLiteral("-"),
          QStringLiteral("Standort"), QStringLiteral("Abteilung")}},
        {"single workgroup", [](TUserCommandState &s) { s.workgroupMode = klwmSingleworkgroup; },
         {QStringLiteral("&Keine"), QStringLiteral("-"), QStringLiteral("Alphabet"), QStringLiteral("Arbeitsgruppe"),
          QStringLiteral("Rechtegruppe"), QStringLiteral("Anmeldemodus"), QStringLiteral("Zugriffsmodus"),
          QStringLiteral("Sicherheitsstufe"), QStringLiteral("-"), QStringLiteral("Standort"),
          QStringLiteral("Abteilung")}},
        {"workgroups off, project time only, no work time",
         [](TUserCommandState &s) {
             // Three fields change together, so the row fixes their combined result: the workgroup
             // entry, "Zugriffsmodus", "Standort" and "Abteilung" go, and so does the separator
             // that would otherwise be left at the end.
             s.workgroupMode = klwmOff;
             s.worktimeModule = false;
             s.userHasWorktime = false;
         },
         {QStringLiteral("&Keine"), QStringLiteral("-"), QStringLiteral("Alphabet"), QStringLiteral("Rechtegruppe"),
          QStringLiteral("Anmeldemodus"), QStringLiteral("Sicherheitsstufe")}},
    };
    for (const auto &c : cases) {
        TUserCommandState s = fullState();
        c.change(s);
        EXPECT_EQ(captions(UsersGroupByMenuItems(s)), c.captions) << c.name;
    }

    // The current grouping is shown by the check mark. With klgbuWorkgroup set, only the entry
    // carrying pmcuGroupByWorkgroup may be checked and bold, and all entries share radio group 2
    // so that they exclude one another.
    TUserCommandState s = fullState();
    s.groupBy = klgbuWorkgroup;
    for (const TKLTreeMenuItem &i : UsersGroupByMenuItems(s)) {
        // Separators carry no grouping command, so the radio and check expectations do not apply
        // to them.
        if (i.isSeparator())
            continue;
        EXPECT_EQ(i.radioGroup, 2);
        EXPECT_EQ(i.checked, i.command == pmcuGroupByWorkgroup) << i.caption.toStdString();
        EXPECT_EQ(i.bold, i.checked);
    }
}

TEST(UserCommands, GroupingCommandsMapToTheirGroupingAndAskForARead)
{
    // Each grouping command is paired with the value it selects, including pmcuGroupByNone.
    // Choosing one also has to ask for a new read of the list, which the second check in the loop
    // confirms.
    const struct {
        TqvKLTreeUsersPopupmenuCommand command;
        TqvKLTreeUsersGroupBy groupBy;
    } cases[] = {
        {pmcuGroupByNone, klgbuNone},           {pmcuGroupByAlphabet, klgbuAlphabet},
        {pmcuGroupByWorkgroup, klgbuWorkgroup}, {pmcuGroupByUsergroup, klgbuUsergroup},
        {pmcuGroupByLoginmode, klgbuLoginmode}, {pmcuGroupBySecuritylevel, klgbuSecuritylevel},
        {pmcuGroupByAccessmode, klgbuAccessmode}, {pmcuGroupByDepartment, klgbuDepartment},
        {pmcuGroupByCompanySite, klgbuCompanysite},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UsersGroupByOfCommand(c.command), c.groupBy) << int(c.command);
        EXPECT_TRUE(UsersCommandRereadsList(c.command)) << int(c.command);
    }
    // Rereading is not tied to the grouping commands: adding domain users asks for it as well,
    // while pmcuGroupByOpenPopupmenu does not although it shares their prefix.
    EXPECT_TRUE(UsersCommandRereadsList(pmcuAddDomainUsers));
    EXPECT_FALSE(UsersCommandRereadsList(pmcuDeactivate));
    EXPECT_FALSE(UsersCommandRereadsList(pmcuGroupByOpenPopupmenu));
}

TEST(UserCommands, ADirectoryEntrySplitsIntoLoginAndNamesWithTheLastWordAsLastName)
{
    // The part before "|" is the login, and the last word after it is the last name; whatever
    // stands between becomes the first name, so "Hans Peter Müller" gives "Hans Peter" and
    // "Müller". A single word counts as last name, and without a bar the whole entry is the login.
    // The final row shows that outer blanks are dropped and a run of blanks counts as one gap.
    // QString() matches any empty result, since Qt compares null and empty strings as equal.
    const struct {
        QString entry;
        QString login, firstname, lastname;
    } cases[] = {
        {QStringLiteral("HMUELLER|Hans Peter Müller"), QStringLiteral("HMUELLER"), QStringLiteral("Hans Peter"),
         QStringLiteral("Müller")},
        {QStringLiteral("MEIER|Max Meier"), QStringLiteral("MEIER"), QStringLiteral("Max"), QStringLiteral("Meier")},
        {QStringLiteral("SVC01|Backup"), QStringLiteral("SVC01"), QString(), QStringLiteral("Backup")},
        {QStringLiteral("SVC01|"), QStringLiteral("SVC01"), QString(), QString()},
        {QStringLiteral("PLAIN"), QStringLiteral("PLAIN"), QString(), QString()},
        {QStringLiteral(" AB12 |  Heinz   Meis "), QStringLiteral("AB12"), QStringLiteral("Heinz"),
         QStringLiteral("Meis")},
    };
    for (const auto &c : cases) {
        const TDomainUserEntry e = UsersSplitDomainEntry(c.entry);
        EXPECT_EQ(e.login, c.login) << c.entry.toStdString();
        EXPECT_EQ(e.firstname, c.firstname) << c.entry.toStdString();
        EXPECT_EQ(e.lastname, c.lastname) << c.entry.toStdString();
    }
}

TEST(UserCommands, ALockEndsOnTheNextDayWhenItsEndIsNotAfterItsStart)
{
    const TDateTime day = TDateTime::fromQDate(QDate(2026, 3, 10));
    // Start and end both carry 10.03.2026 whatever the time, so an expected date of 11.03. can
    // only come from the rule in UsersLockEnd.
    auto at = [](int h, int m) { return TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(h, m))); };
    // From 23:30 to 0:30 the end is earlier than the start and moves to 00:30 on the 11th. Equal
    // times move as well: 12:00 to 12:00 is a lock of 24 hours, not an empty one.
    const struct {
        TDateTime start, end;
        QDateTime expected;
    } cases[] = {
        {at(7, 5), at(8, 5), QDateTime(QDate(2026, 3, 10), QTime(8, 5))},
        {at(23, 30), at(0, 30), QDateTime(QDate(2026, 3, 11), QTime(0, 30))},
        {at(12, 0), at(12, 0), QDateTime(QDate(2026, 3, 11), QTime(12, 0))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UsersLockEnd(day, c.start, c.end).toQDateTime(), c.expected) << c.expected.toString().toStdString();
    // Hours and minutes are written without leading zeros, so 07:05 becomes "7-5". The text
    // carries no date; a lock past midnight, as in the second case, can be told only by its end
    // being smaller than its start.
    EXPECT_EQ(UsersLockParameter(at(7, 5), at(8, 5)), QStringLiteral("7-5;8-5"));
    EXPECT_EQ(UsersLockParameter(at(23, 30), at(0, 30)), QStringLiteral("23-30;0-30"));
}

TEST(UserCommands, TheSettingsEditorShowsCrLfAndStoresCr)
{
    // The stored text separates lines with a lone CR. Converting for the editor and back has to
    // give the same text again, including the break at the end, or saving without a change would
    // alter the settings.
    const QString stored = QStringLiteral("[General]\rA=1\rB=2\r");
    const QString shown = UsersSettingsTextForEditing(stored);
    EXPECT_EQ(shown, QStringLiteral("[General]\r\nA=1\r\nB=2\r\n"));
    EXPECT_EQ(UsersSettingsTextForStoring(shown), stored);
    // An existing CRLF must stay as it is; replacing each CR blindly would turn it into CR CR LF.
    EXPECT_EQ(UsersSettingsTextForEditing(QStringLiteral("X\r\nY")), QStringLiteral("X\r\nY"));
}

TEST(UserCommands, TheCorrectionQuestionNamesOneEmployeeOrCountsThem)
{
    // With a count of 1 the question quotes the name. With more it shows the number instead, so
    // the name can be left empty, as in the second call.
    EXPECT_EQ(UsersCorrectionQuestion(QStringLiteral("Anna Adler"), 1),
              QStringLiteral("Wollen Sie wirklich die nicht sichtbaren Zuordnungen von Mitarbeiter \"Anna Adler\" "
                             "entfernen?"));
    EXPECT_EQ(UsersCorrectionQuestion(QString(), 4),
              QStringLiteral("Wollen Sie wirklich die nicht sichtbaren Zuordnungen von 4 Mitarbeitern entfernen?"));
}

TEST(UserCommands, MenuItemsAreEnabledAsTheEnablingTableSays)
{
    // The state is chosen so that the entries stay in the menu but are greyed out. Deleting with
    // two selected is such a case: the right is held, so "&Löschen" is listed, but it is disabled.
    TUserCommandState s = fullState();
    s.selectedCount = 2;       // no delete for several employees
    s.someExpanded = false;    // nothing to collapse
    // Shows up only in the administrator submenu, checked at the end.
    s.messagingAvailable = false;
    const TKLTreeMenu menu = UsersContextMenuItems(s);
    const struct {
        QString caption;
        bool enabled;
    } cases[] = {
        {QStringLiteral("&Bearbeiten"), true},       {QStringLiteral("Neuer Mitarbeiter"), true},
        {QStringLiteral("&Löschen"), false},         {QStringLiteral("Alles zuklappen"), false},
        {QStringLiteral("Alles aufklappen"), true},  {QStringLiteral("Liste &drucken"), true},
    };
    for (const auto &c : cases) {
        const TKLTreeMenuItem *i = find(menu, c.caption);
        // ASSERT leaves the test when the entry is missing; EXPECT would carry on and dereference
        // a null pointer in the next line.
        ASSERT_NE(i, nullptr) << c.caption.toStdString();
        EXPECT_EQ(i->enabled, c.enabled) << c.caption.toStdString();
    }
    const TKLTreeMenuItem *admin = find(menu, QStringLiteral("Administrator"));
    ASSERT_NE(admin, nullptr);
    // find() does not descend, so the submenu is searched through the children of its parent
    // entry. These pointers stay usable because menu lives until the end of the test.
    const TKLTreeMenuItem *logoutAll = find(admin->children, QStringLiteral("Alle Benutzer abmelden"));
    ASSERT_NE(logoutAll, nullptr);
    EXPECT_FALSE(logoutAll->enabled);
    const TKLTreeMenuItem *lock = find(admin->children, QStringLiteral("Login sperren wegen Wartungsarbeiten"));
    ASSERT_NE(lock, nullptr);
    // Locking the login does not depend on messaging, unlike logging users out, so it stays
    // enabled in the same state.
    EXPECT_TRUE(lock->enabled);
}
