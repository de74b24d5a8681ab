// The department list on a test database: grouping by site with member counts and
// member rows of employments valid today, the flat list of a stored
// grouping, filters and the master site, the delete question and the
// cancellation, the openers of new and edit, the member display switch; and
// the member list of a department.
#include "wtdepartmentlist_dbfixture.h"
#include "../wtlistprint_testing.h"

namespace kl::test {

// Two sites, three departments and the one member employed today make up the tree. The checks go
// from the top rows down to the member's record.
TEST_F(WTDepartmentListDb, GroupedBySiteWithCountsAndMembersValidToday)
{
    auto list = allDepartments();
    ASSERT_TRUE(list->Read());
    // the query's order of site names: the placeholder's empty name first
    EXPECT_EQ(rootCaptions(*list), (QStringList{QStringLiteral("Ohne Standort(1)"), QStringLiteral("Nord(2)")}));
    EXPECT_EQ(list->FindByNr(none()), nullptr);

    // FindByNr gives the record and FindDepartmentNode the tree row; the cell texts and children
    // need the row.
    const PDepartmentRec lager = list->FindByNr(kDeptListLager);
    ASSERT_NE(lager, nullptr);
    EXPECT_EQ(lager->usercount, 1);
    PVirtualNode lagerNode = list->FindDepartmentNode(kDeptListLager);
    EXPECT_EQ(list->NodeText(lagerNode, wtdpcUsercount), QStringLiteral("1"));
    EXPECT_EQ(list->NodeText(lagerNode, wtdpcCompanysite), QStringLiteral("Nord"));
    // The child count has to agree with usercount while members are shown. B and C are missing
    // from both, as the searches below confirm.
    ASSERT_EQ(lagerNode->childCount(), 1);
    const PDepartmentRec member = TqvWTTreeDepartments::Rec(lagerNode->children.front().get());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Nodetype, ntdpUser);
    EXPECT_EQ(member->user_nr, kDeptListUserA);
    // A member's record carries the key of its department. That is why the row count at the end
    // includes the member but not the sites.
    EXPECT_EQ(member->department_nr, kDeptListLager);
    EXPECT_EQ(list->FindUserByNr(kDeptListUserB), nullptr);
    EXPECT_EQ(list->FindUserByNr(kDeptListUserC), nullptr);

    // the supervisor's name and the empty cells of "Einkauf"
    PVirtualNode einkauf = list->FindDepartmentNode(kDeptListEinkauf);
    EXPECT_EQ(list->NodeText(einkauf, wtdpcSupervisor), KLGetUsernameCached(kApprover));
    // A count of 0 is shown as a blank cell, not as "0".
    EXPECT_EQ(list->NodeText(einkauf, wtdpcUsercount), QStringLiteral(" "));
    EXPECT_EQ(list->NodeText(list->FindDepartmentNode(kDeptListVerwaltung), wtdpcSupervisor), QStringLiteral(" "));
    // department and member rows carry a department key, site rows not
    EXPECT_EQ(list->Count(), 4);
}

// The members under their departments under their sites are shown whole in
// the first column, as the sites' and departments' bold captions with their
// counts.
TEST_F(WTDepartmentListDb, MembersAndCaptionsAreShownWholeInTheFirstColumn)
{
    // A long double name two levels deep is the hard case for the column width, since the
    // indentation takes part of the room.
    const QString karl = QStringLiteral("{0A300000-0000-4000-8000-000000000004}");
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, persnr, active) "
                        "values (?, ?, ?, ?, ?, 1)"),
         {karl, QStringLiteral("Karl-Heinz"), QStringLiteral("Neumann-Schröder"), QStringLiteral("KN"), 4});
    employ(karl, kDeptListLager, wtLocal(2025, 1, 1), QDateTime());
    auto list = allDepartments();
    ASSERT_TRUE(list->Read());
    // All levels are opened and pending events handled before measuring, so that the widths belong
    // to the expanded tree.
    list->FullExpand();
    QCoreApplication::processEvents();
    const PVirtualNode member = list->FindUserByNr(karl);
    ASSERT_NE(member, nullptr);
    // Levels start at 0: site 0, department 1, member 2.
    EXPECT_EQ(list->NodeLevel(member), 2);
    // The rows are counted so that a loop over an empty tree cannot pass. Two sites, three
    // departments and two members make 7, above the 6 demanded at the end.
    int rows = 0;
    for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n)) {
        const PDepartmentRec rec = TqvWTTreeDepartments::Rec(n);
        ++rows;
        // Site and department captions are drawn bold and need more room, so each row is measured
        // in its own font together with its count suffix.
        const bool bold = rec->Nodetype != ntdpUser;
        QString why;
        EXPECT_TRUE(KLTextFitsCell(*list, n, wtdpcDepartmentname, list->ColumnWidth(wtdpcDepartmentname),
                                   bold ? KLBoldTreeFont(*list) : list->font(),
                                   WTDepartmentChildCountText(n->childCount()), 0, &why))
            << why.toStdString();
    }
    EXPECT_GE(rows, 6);
}

// Settings written by one list have to reach another through the user parameters. The first list
// lives in its own block and is gone before the second is created.
TEST_F(WTDepartmentListDb, AStoredGroupingOfNoneGivesAFlatListAndHiddenMembersAreStillCounted)
{
    {
        auto first = allDepartments();
        // The section is written as a whole first; the two values under test are then overwritten
        // in it, so the rest stays as the list stores it.
        ASSERT_TRUE(first->WriteUserparams(QString(), 0));
        KLWriteUserParam(first->UserparamsSection(0), QStringLiteral("GroupBy"), TVariant::fromInteger(0));
        KLWriteUserParam(first->UserparamsSection(0), QStringLiteral("ShowUsers"), TVariant::fromInteger(0));
    }
    // Neither GroupBy nor OptionsExt is set by hand here, since that would hide whether the stored
    // values were read.
    TqvWTTreeDepartments list;
    list.SetDisplayDataWithoutMaster(true);
    ASSERT_TRUE(list.Read());   // initializes, reading the user parameters
    EXPECT_EQ(list.GroupBy, wtgbdpNone);
    EXPECT_FALSE(list.OptionsExt & wtoedpShowUsers);
    EXPECT_EQ(rootCaptions(list),
              (QStringList{QStringLiteral("Einkauf"), QStringLiteral("Lager"), QStringLiteral("Verwaltung")}));
    // The number comes from the record and not from child rows: the node has no children now, yet
    // the cell still shows 1.
    EXPECT_EQ(list.NodeText(list.FindDepartmentNode(kDeptListLager), wtdpcUsercount), QStringLiteral("1"));
    EXPECT_EQ(list.Count(), 3);
}

// The same setting is checked in three places: in the open list, in the stored parameter and in a
// list created later.
TEST_F(WTDepartmentListDb, TogglingMembersWritesTheSettingAndRereads)
{
    auto list = allDepartments();
    // The key given to Read() focuses "Lager", which lets the test see whether the selection
    // survives the reread.
    ASSERT_TRUE(list->Read(kDeptListLager));
    ASSERT_NE(list->FindUserByNr(kDeptListUserA), nullptr);
    QString result;
    list->ExecutePopupmenuCommand(pmcdpOptionsShowUsers, QString(), result, QString());
    EXPECT_EQ(list->FindUserByNr(kDeptListUserA), nullptr);
    EXPECT_EQ(list->SelectedDepartment_Nr(), kDeptListLager);
    // The default 7 would come back if nothing had been stored, so a result of 0 proves that the
    // value was written.
    EXPECT_EQ(KLReadUserParam(list->UserparamsSection(0), QStringLiteral("ShowUsers"), TVariant::fromInteger(7)).toInt(), 0);

    TqvWTTreeDepartments next;
    next.SetDisplayDataWithoutMaster(true);
    ASSERT_TRUE(next.Read());
    EXPECT_FALSE(next.OptionsExt & wtoedpShowUsers);
    EXPECT_EQ(next.FindUserByNr(kDeptListUserA), nullptr);
}

// Each row sets one filter or the master site and leaves the others empty, so the expected keys
// show the effect of that one alone.
TEST_F(WTDepartmentListDb, FiltersAndTheMasterSiteNarrowTheList)
{
    // Items that are no GUID are dropped from the site keys. If one valid key remains it still
    // filters; if none remains the filter has no effect and all three departments are listed. A
    // percent sign is searched for literally and finds nothing.
    const struct {
        const char *what;
        QString master, name, sitename, sitekeys;
        QStringList expected;
    } cases[] = {
        {"site keys with an injected item", QString(), QString(), QString(),
         kDeptListNord + QStringLiteral(";x' or '1'='1"), {kDeptListEinkauf, kDeptListLager}},
        {"site keys none of which parses", QString(), QString(), QString(), QStringLiteral("x;y"),
         {kDeptListEinkauf, kDeptListLager, kDeptListVerwaltung}},
        {"name part in any case", QString(), QStringLiteral("KAUF"), QString(), QString(), {kDeptListEinkauf}},
        {"percent is text", QString(), QStringLiteral("%"), QString(), QString(), {}},
        {"site name", QString(), QString(), QStringLiteral("nor"), QString(), {kDeptListEinkauf, kDeptListLager}},
        {"master site", kDeptListNord, QString(), QString(), QString(), {kDeptListEinkauf, kDeptListLager}},
        {"empty GUID master lists all", none(), QString(), QString(), QString(), {kDeptListEinkauf, kDeptListLager, kDeptListVerwaltung}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case keeps filters of the previous one from lingering. They have to
        // be set before Read(), which builds the query from them.
        TqvWTTreeDepartments list;
        list.SetDisplayDataWithoutMaster(true);
        list.SetMasterCompanysite_nr(c.master);
        list.FilterDepartmentname = c.name;
        list.FilterCompanysitename = c.sitename;
        list.FilterCompanysite_Nr = c.sitekeys;
        ASSERT_TRUE(list.Read());
        QStringList keys;
        // The walk covers all levels, as departments may stand below sites; site and member rows
        // are skipped by their node type.
        for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n))
            if (const PDepartmentRec r = TqvWTTreeDepartments::Rec(n); r && r->Nodetype == ntdpDepartment)
                keys << r->department_nr;
        // Sorting makes the comparison independent of grouping and display order, so the expected
        // lists are written in key order.
        keys.sort();
        EXPECT_EQ(keys, c.expected);
    }
}

// Read() returns false when there is nothing it may read, which differs from a successful read
// without rows, as with the percent filter above.
TEST_F(WTDepartmentListDb, WithoutMasterAndWithoutDisplayingAllNothingIsReadAndNewIsDisabled)
{
    TqvWTTreeDepartments list;
    EXPECT_FALSE(list.Read());
    EXPECT_EQ(list.TotalCount(), 0);
    EXPECT_FALSE(list.CheckEnabled(pmcdpNew));
    // A master that is no GUID counts as no master at all: the read is refused and the tree stays
    // empty.
    list.SetMasterCompanysite_nr(QStringLiteral("x' or '1'='1"));
    EXPECT_FALSE(list.Read());
    EXPECT_EQ(list.TotalCount(), 0);
    // the company-site dialog sets its site before every read
    QObject::connect(&list, &TqvKLCustomTree::OnBeforeRead, &list,
                     [&list] { list.SetMasterCompanysite_nr(kDeptListNord); });
    // The slot sets the site during this very call, so the master must be checked after
    // OnBeforeRead was emitted. Checking it earlier would refuse the read as before.
    EXPECT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 3);   // Einkauf, Lager and A
    // The command becomes available through the site set in the slot, although displaying without
    // a master is still off.
    EXPECT_TRUE(list.CheckEnabled(pmcdpNew));
}

// The test runs the deletion twice, first refused and then confirmed, on the only department of
// the placeholder site.
TEST_F(WTDepartmentListDb, OneSelectedIsCancelledAfterItsQuestionAndItsEmptiedSiteRowGoes)
{
    // The scripted interface answers the questions and keeps their texts in shown, so no dialog
    // waits for input.
    ScriptedStampsUi ui;
    ScopedWTStampsUi scoped(ui.ui());
    TWTBroadcastListener listener(TWTTreeClass::Departments);
    auto list = allDepartments();
    ASSERT_TRUE(list->Read(kDeptListVerwaltung));
    ui.answer = false;
    // An empty key means the current selection, here the row focused by Read(). A refusal returns
    // false and must leave the database row alone.
    EXPECT_FALSE(list->ExecuteActionDelete(QString()));
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0], QStringLiteral("Abteilung löschen: Wollen Sie die Abteilung\r\n\r\n\"Verwaltung\"\r\n\r\n"
                                          "wirklich löschen?"));
    EXPECT_EQ(cancelledBy(kDeptListVerwaltung), QString());

    ui.answer = true;
    EXPECT_TRUE(list->ExecuteActionDelete(QString()));
    // The row is kept and marked with the acting user, so the test asks who cancelled it instead
    // of looking for a missing row.
    EXPECT_EQ(cancelledBy(kDeptListVerwaltung), kE);
    EXPECT_EQ(rootCaptions(*list), (QStringList{QStringLiteral("Nord(2)")}));
    // Exactly one broadcast is expected over both attempts, so the refused one must not have sent
    // any.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].type, klitDepartment);
    EXPECT_EQ(listener.heard[0].key, kDeptListVerwaltung);
}

// Several departments are covered by one question that gives their number instead of a name.
TEST_F(WTDepartmentListDb, TwoSelectedAreCancelledAfterOneQuestion)
{
    ScriptedStampsUi ui;
    ScopedWTStampsUi scoped(ui.ui());
    TWTBroadcastListener listener(TWTTreeClass::Departments);
    auto list = allDepartments();
    ASSERT_TRUE(list->Read(kDeptListEinkauf));
    // Adds "Lager" to the row selected by Read(). The key list then holds both, separated by a
    // semicolon.
    list->SetSelected(list->FindDepartmentNode(kDeptListLager), true);
    EXPECT_EQ(list->SelectedListDepartment_Nr(), kDeptListEinkauf + u';' + kDeptListLager);
    // The answer is not set in this test, so it relies on the scripted interface agreeing by
    // default.
    EXPECT_TRUE(list->ExecuteActionDelete(QString()));
    EXPECT_EQ(ui.shown, QStringList{QStringLiteral("Abteilung löschen: Wollen Sie die 2 Abteilungen wirklich löschen?")});
    EXPECT_EQ(cancelledBy(kDeptListEinkauf), kE);
    EXPECT_EQ(cancelledBy(kDeptListLager), kE);
    EXPECT_EQ(cancelledBy(kDeptListVerwaltung), QString());
    // There is one question but one broadcast per department, so listeners can react to each key.
    // "Nord" loses both its rows and disappears with them.
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(rootCaptions(*list), (QStringList{QStringLiteral("Ohne Standort(1)")}));
}

TEST_F(WTDepartmentListDb, WithoutTheDeleteRightNothingIsAskedOrWritten)
{
    ScriptedStampsUi ui;
    ScopedWTStampsUi scoped(ui.ui());
    auto list = allDepartments();
    ASSERT_TRUE(list->Read(kDeptListLager));
    // The rights are replaced after the list was read, so the right has to be checked when the
    // command runs and not just while reading.
    loadRights({kWTRightViewDepartment});
    EXPECT_FALSE(list->CheckEnabled(pmcdpDelete));
    // The key is passed explicitly here: naming a department directly must not bypass the right,
    // and the refusal has to come before the question.
    EXPECT_FALSE(list->ExecuteActionDelete(kDeptListLager));
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_EQ(cancelledBy(kDeptListLager), QString());
}

// The openers stand in for the dialogs and record their calls in opened; the order of that list is
// the order of the commands.
TEST_F(WTDepartmentListDb, NewPresetsTheFocusedSiteAndEditOpensByTheKindOfRow)
{
    auto list = allDepartments();
    ASSERT_TRUE(list->Read(kDeptListEinkauf));
    QStringList opened;
    const QString created = QStringLiteral("{0A200000-0000-4000-8000-000000000009}");
    // The opener hands the new key back through its reference parameter and returns true. The list
    // then has to reread and select that key, which is why the row is really inserted here.
    list->NewOpener = [&](QWidget *, QString &key, const QString &site) {
        opened << QStringLiteral("new ") + site;
        exec(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr, active) values "
                            "(?, ?, ?, 1)"),
             {created, QStringLiteral("Empfang"), site});
        key = created;
        return true;
    };
    // The comma operator records the call and then returns false, meaning nothing was changed.
    list->EditOpener = [&](QWidget *, const QString &key) { return opened << QStringLiteral("department ") + key, false; };
    list->SiteEditOpener = [&](QWidget *, const QString &key) { return opened << QStringLiteral("site ") + key, false; };
    list->UserEditOpener = [&](QWidget *, const QString &key) { return opened << QStringLiteral("user ") + key, false; };

    QString result;
    list->ExecutePopupmenuCommand(pmcdpNew, QString(), result, QString());
    // The new department must be selected before the next command, because edit acts on the
    // focused row and is expected to receive this key.
    EXPECT_EQ(list->SelectedDepartment_Nr(), created);
    EXPECT_EQ(list->SelectedCompanysite_Nr(), kDeptListNord);
    list->ExecutePopupmenuCommand(pmcdpEdit, QString(), result, QString());
    // With a member focused, both the user and the department keys are available. Edit
    // nevertheless opens the user, so the kind of row decides and not the presence of a key.
    list->SetFocusedNode(list->FindUserByNr(kDeptListUserA));
    EXPECT_EQ(list->SelectedUser_Nr(), kDeptListUserA);
    EXPECT_EQ(list->SelectedDepartment_Nr(), kDeptListLager);
    list->ExecutePopupmenuCommand(pmcdpEdit, QString(), result, QString());
    list->SetFocusedNode(list->FindNode(kDeptListNord));   // the site row
    EXPECT_EQ(TqvWTTreeDepartments::Rec(list->FindNode(kDeptListNord))->Nodetype, ntdpCompanysite);
    list->ExecutePopupmenuCommand(pmcdpEdit, QString(), result, QString());
    // Four commands lead to four different openers. The first entry also shows that the site of
    // the focused department was passed on as the preset.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("new ") + kDeptListNord, QStringLiteral("department ") + created,
                                   QStringLiteral("user ") + kDeptListUserA, QStringLiteral("site ") + kDeptListNord}));
}

// The database is changed behind the list's back, and a single call for the key has to bring name,
// site, count and members up to date.
TEST_F(WTDepartmentListDb, ABroadcastChangeRereadsTheOneDepartment)
{
    auto list = allDepartments();
    ASSERT_TRUE(list->Read());
    exec(QStringLiteral("update departments set departmentname = ?, companysite_nr = ? where department_nr = ?"),
         {QStringLiteral("Zentrallager"), none(), kDeptListLager});
    // B gets a second, open employment beside the ended one. Today A and B are valid, so the count
    // becomes 2.
    employ(kDeptListUserB, kDeptListLager, wtLocal(2026, 3, 1), QDateTime());
    ASSERT_NE(list->AddDepartmentEntry(kDeptListLager, true, false, true), nullptr);
    // "Lager" moved from "Nord" to the placeholder, so the counts change from 1 and 2 to 2 and 1.
    // The old row must be taken out, or the department would appear twice.
    EXPECT_EQ(rootCaptions(*list), (QStringList{QStringLiteral("Ohne Standort(2)"), QStringLiteral("Nord(1)")}));
    EXPECT_EQ(list->FindByNr(kDeptListLager)->departmentname, QStringLiteral("Zentrallager"));
    EXPECT_EQ(list->FindByNr(kDeptListLager)->usercount, 2);
    EXPECT_EQ(list->FindDepartmentNode(kDeptListLager)->childCount(), 2);
    EXPECT_EQ(list->SelectedDepartment_Nr(), kDeptListLager);

    exec(QStringLiteral("update departments set storniert = ? where department_nr = ?"), {wtLocal(2026, 3, 10), kDeptListEinkauf});
    // A cancelled department is no longer found: the call returns nullptr and removes the row, and
    // "Nord" goes with its last department.
    EXPECT_EQ(list->AddDepartmentEntry(kDeptListEinkauf, true, false, false), nullptr);
    EXPECT_EQ(rootCaptions(*list), (QStringList{QStringLiteral("Ohne Standort(2)")}));
    // A key that is no GUID also yields nullptr and adds no row.
    EXPECT_EQ(list->AddDepartmentEntry(QStringLiteral("x' or '1'='1"), true, false, false), nullptr);
}

// This list follows other rules than the member rows of the department list: the period of the
// employment does not matter here, only whether it was cancelled.
TEST_F(WTDepartmentListDb, TheMemberListShowsLiveEmploymentsWithoutTheAdministrator)
{
    // The administrator gets a valid employment, so his absence from the names below is due to the
    // list's own condition.
    employ(QString::fromUtf16(KLAdminUserNr), kDeptListLager, wtLocal(2025, 1, 1), QDateTime());
    exec(QStringLiteral("update employments set storniert = ? where user_nr = ?"), {wtLocal(2026, 3, 1), kDeptListUserC});
    TqvWTDepartmentMembers members;
    members.SetCheckboxSupport(true);
    members.SetMasterDepartment_Nr(kDeptListLager);
    ASSERT_TRUE(members.Read());
    QStringList names;
    for (PVirtualNode n = members.GetFirst(); n; n = members.GetNext(n))
        names << members.NodeText(n, wtdmcLastname);
    // B is listed although his employment has ended, while C is missing because hers was
    // cancelled.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Adler"), QStringLiteral("Baum")}));
    EXPECT_EQ(members.NodeText(members.GetFirst(), wtdmcPersnr), QStringLiteral("1"));
    EXPECT_EQ(members.CheckType(members.GetFirst()), ctCheckBox);

    // the department dialog switches the check boxes off before its read
    members.SetCheckboxSupport(false);
    ASSERT_TRUE(members.Read());
    // The check type is given to the rows while reading, so the changed switch is checked after a
    // new read.
    EXPECT_EQ(members.CheckType(members.GetFirst()), ctNone);

    members.SetMasterDepartment_Nr(QStringLiteral("x' or '1'='1"));
    // A failed read must also clear the rows of the previous department, otherwise they would
    // remain under the wrong master.
    EXPECT_FALSE(members.Read());
    EXPECT_EQ(members.Count(), 0);
}

// The grouping button on the filter toolbar shows the grouping and drops
// down its radio entries; choosing "Keine" flattens the list; the options
// menu toggles the members; the edit button starts hidden.
TEST_F(WTDepartmentListDb, GroupingAndOptionsDropDowns)
{
    // The tool bars are children of host, which deletes them. The list is declared after host and
    // so is destroyed while both tool bars still exist.
    QWidget host;
    auto &main = *new QToolBar(&host);
    auto &filter = *new QToolBar(&host);
    TqvWTTreeDepartments list;
    list.SetDisplayDataWithoutMaster(true);
    // The tool bars have to be known to the list before CreateToolbar() puts the buttons on them.
    list.SetToolbar(&main);
    list.SetToolbarFilter(&filter);
    list.Initialize();
    list.CreateToolbar();
    ASSERT_TRUE(list.Read(kDeptListLager));

    EXPECT_TRUE(IsToolbuttonVisible(&main, pmcdpNew));
    EXPECT_FALSE(IsToolbuttonVisible(&main, pmcdpEdit));
    EXPECT_TRUE(IsToolbuttonVisible(&main, pmcdpDelete));
    TToolbuttonExtended *group = GetToolbuttonByTag(&filter, pmcdpGroupByOpenPopupmenu);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), QStringLiteral("G:Standort"));
    EXPECT_EQ(group->ImageIndex, 106);

    QMenu *groupMenu = group->menu();
    ASSERT_NE(groupMenu, nullptr);
    // The signal is emitted by hand to bring the entries up to date as on opening, without showing
    // a popup.
    Q_EMIT groupMenu->aboutToShow();
    // Inside this test the name hides the fixture's none().
    QAction *none = nullptr;
    QStringList checked;
    // The text is compared with its mnemonic sign, "&Keine". Collecting the checked entries proves
    // that exactly one of the radio entries is set.
    for (QAction *a : groupMenu->actions()) {
        if (a->text() == QStringLiteral("&Keine"))
            none = a;
        if (a->isChecked())
            checked << a->text();
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("Standort")});
    ASSERT_NE(none, nullptr);
    // Triggering the entry does what a click would: it changes the grouping and the button text
    // and rereads the list, and the selected department has to survive.
    none->trigger();
    EXPECT_EQ(list.GroupBy, wtgbdpNone);
    EXPECT_EQ(group->text(), QStringLiteral("Gruppierung"));
    EXPECT_EQ(list.RootNodeCount(), 3);   // the three departments, no site rows
    EXPECT_EQ(list.SelectedDepartment_Nr(), kDeptListLager);

    TToolbuttonExtended *options = GetToolbuttonByTag(&main, pmcdpOptionsOpenPopupMenu);
    ASSERT_NE(options, nullptr);
    Q_EMIT options->menu()->aboutToShow();
    QAction *members = nullptr;
    for (QAction *a : options->menu()->actions())
        if (a->text() == QStringLiteral("Mitarbeiter anzeigen"))
            members = a;
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->isChecked());
    members->trigger();
    // The option and the rows are both checked. Without sites and members, exactly the three
    // departments are left in the tree.
    EXPECT_FALSE(list.OptionsExt & wtoedpShowUsers);
    EXPECT_EQ(list.FindUserByNr(kDeptListUserA), nullptr);
    EXPECT_EQ(list.TotalCount(), 3);
}

// "Liste drucken" prints the departments under their site while the list
// groups by site; the member rows the list shows are not printed.
TEST_F(WTDepartmentListDb, ThePrintButtonPrintsTheDepartmentsUnderTheirSite)
{
    auto list = allDepartments();
    // The list is read inside the callback, so the helper decides when that happens. The lambda
    // returns nothing, as ASSERT_TRUE requires.
    const TWTPrintedList printed =
        WTClickPrintButton(*list, pmcdpPrint, [](TqvWTTreeDepartments &l) { ASSERT_TRUE(l.Read()); });
    // Checked with ASSERT because the other results mean nothing if the button was not clicked.
    ASSERT_TRUE(printed.clicked);
    EXPECT_TRUE(printed.result);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Departments")});
    EXPECT_EQ(printed.title, QStringLiteral("Abteilungen"));
    const QString &t = printed.text;
    for (const char *shown : {"Abteilungen", "Einkauf", "Lager", "Verwaltung", "Ohne Standort", "Nord"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown << "\n" << t.toStdString();
    // the site caption stands above its two departments
    EXPECT_LT(t.indexOf(QStringLiteral("Nord")), t.indexOf(QStringLiteral("Einkauf")));
    // A is a row of the list on screen and must be left out by the printing itself; B is not in
    // the list at all and must not be fetched for the print either.
    for (const char *member : {"Adler", "Baum"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(member))) << member;
}

} // namespace kl::test
