// The workplace list and dialog without widgets: the SELECT with its bound
// filters and keys, the order, the group of a row, the cell texts, the delete
// question, the command rules and the dialog's state.
#include "wtworkplacerules.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

namespace {

const QString kNord = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kSued = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
// Stands for "no site" or "no department" in the rows. As a filter it must restrict nothing, and
// in the grouping it leads to the "< ohne ... >" groups.
const QString kEmptyGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Looks a value up by its name without the colon. A missing name gives "<unbound>", so a value
// that was never bound can be told from one bound as an empty text.
QString paramOf(const TWTWorkplaceListSQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second.toString();
    return QStringLiteral("<unbound>");
}

} // namespace

TEST(WTWorkplaceListSQL, TypedTextAndKeysAreBoundNeverWrittenIntoTheStatement)
{
    TWTWorkplaceFilter f;
    // The quote would end an SQL literal if the text were pasted in, while % and _ are wildcards
    // of LIKE and must be searched for as plain characters.
    f.workplacename = QStringLiteral("O'Neil 50%_");
    f.departmentname = QStringLiteral("lager");
    f.companysitename = QStringLiteral("nord");
    f.masterCompanysite_nr = kNord;
    // The item between the two keys is no GUID and must be dropped without using up a number: the
    // keys left become site0 and site1.
    f.companysite_nrs = kNord + QStringLiteral(";x' or '1'='1;") + kSued;
    const QString key = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
    const TWTWorkplaceListSQL sql = WTWorkplaceListBuildSQL(f, key);
    ASSERT_TRUE(sql.valid);
    // One condition is expected for each filter that is set. The two sites form one bracketed OR
    // group, so the conditions around it still apply to both of them.
    const struct {
        const char *part;
    } parts[] = {
        {"wp.storniert is null and wp.workplace_nr <> :emptyguid"},
        {"{ucase(wp.workplacename)} like {ucase(:filterworkplace)} escape '!'"},
        {"{ucase(dp.departmentname)} like {ucase(:filterdepartment)} escape '!'"},
        {"{ucase(cs.sitename)} like {ucase(:filtersite)} escape '!'"},
        {"wp.companysite_nr = :mastersite"},
        {"( (wp.companysite_nr = :site0)  OR  (wp.companysite_nr = :site1) )"},
        {"wp.workplace_nr = :workplacekey"},
    };
    for (const auto &p : parts)
        EXPECT_TRUE(sql.sql.contains(QString::fromUtf8(p.part))) << p.part << "\n" << sql.sql.toStdString();
    for (const QString &typed : {QStringLiteral("O'Neil"), QStringLiteral("lager"), QStringLiteral("' or '"), kNord,
                                 kSued, key})
        EXPECT_FALSE(sql.sql.contains(typed)) << typed.toStdString();
    // The text gets a % at both ends to match anywhere in the name, and each wildcard typed by the
    // user gets the escape character "!" in front: "50%_" becomes "50!%!_".
    EXPECT_EQ(paramOf(sql, QStringLiteral("filterworkplace")), QStringLiteral("%O'Neil 50!%!_%"));
    EXPECT_EQ(paramOf(sql, QStringLiteral("filterdepartment")), QStringLiteral("%lager%"));
    EXPECT_EQ(paramOf(sql, QStringLiteral("site0")), kNord);
    EXPECT_EQ(paramOf(sql, QStringLiteral("site1")), kSued);
    EXPECT_EQ(paramOf(sql, QStringLiteral("site2")), QStringLiteral("<unbound>"));
    EXPECT_EQ(paramOf(sql, QStringLiteral("workplacekey")), key);

    // nothing to narrow: no condition, no value
    const TWTWorkplaceListSQL plain = WTWorkplaceListBuildSQL(TWTWorkplaceFilter{});
    ASSERT_TRUE(plain.valid);
    // An unset filter leaves the statement without parameters, although it still excludes the
    // placeholder row: that condition reads no filter value.
    EXPECT_TRUE(plain.params.isEmpty());
    EXPECT_FALSE(plain.sql.contains(QStringLiteral(" like ")));
    // the empty GUID as master site and a list of no GUID restrict nothing
    TWTWorkplaceFilter none;
    none.masterCompanysite_nr = kEmptyGuid;
    // None of the three items is a complete GUID. A list from which nothing survives counts as no
    // filter, so it shows all sites and not an empty result.
    none.companysite_nrs = QStringLiteral("x;;{5A000000}");
    EXPECT_TRUE(WTWorkplaceListBuildSQL(none).params.isEmpty());
    // a key that is no GUID builds no query
    for (const QString &bad : {QStringLiteral("x' or '1'='1"), QStringLiteral("{7B000000}")})
        EXPECT_FALSE(WTWorkplaceListBuildSQL(TWTWorkplaceFilter{}, bad).valid);
}

// The order of the kept keys matters because it fixes which key is bound as site0, site1 and so
// on.
TEST(WTWorkplaceListSQL, SiteKeysKeepOnlyGuidItemsInTheirOrder)
{
    // Blanks around an item are trimmed before it is judged, and empty items vanish.
    // "{5A000000-0000-4000-8000}" lacks its last block and is dropped like "abc".
    const struct {
        QString list;
        QStringList keys;
    } cases[] = {
        {QString(), {}},
        {kNord, {kNord}},
        {kSued + u';' + kNord, {kSued, kNord}},
        {kNord + QStringLiteral(";x' or '1'='1"), {kNord}},
        {QStringLiteral(" ") + kNord + QStringLiteral(" ;;"), {kNord}},
        {QStringLiteral("abc;{5A000000-0000-4000-8000}"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTWorkplaceSiteKeys(c.list), c.keys) << c.list.toStdString();
}

// The group column has to lead, otherwise the rows of one group would be scattered over the result
// and not follow each other.
TEST(WTWorkplaceListSQL, TheGroupColumnComesBeforeTheSortColumn)
{
    // A null "then" means that no second column is checked. Sorting by wtwpcActive expects the
    // workplace name, so this column has no sort expression of its own.
    const struct {
        TqvWTTreeWorkplacesGroupBy groupby;
        int column;
        Qt::SortOrder order;
        const char *first, *then;
    } cases[] = {
        {wtgbwpNone, wtwpcWorkplacename, Qt::AscendingOrder, "wp.workplacename", nullptr},
        {wtgbwpNone, wtwpcShortcut, Qt::DescendingOrder, "wp.shortcut", nullptr},
        {wtgbwpNone, wtwpcActive, Qt::AscendingOrder, "wp.workplacename", nullptr},
        {wtgbwpNone, wtwpcDate, Qt::AscendingOrder, "wp.date_opened", nullptr},
        {wtgbwpCompanysite, wtwpcWorkplacename, Qt::AscendingOrder, "cs.sitename", "wp.workplacename"},
        {wtgbwpDepartment, wtwpcWorkplacename, Qt::AscendingOrder, "dp.departmentname", "wp.workplacename"},
        {wtgbwpDepartment, wtwpcCompanysitename, Qt::AscendingOrder, "dp.departmentname", "cs.sitename"},
    };
    for (const auto &c : cases) {
        const QString order = WTWorkplaceSortOrder(c.groupby, c.column, c.order);
        SCOPED_TRACE(order.toStdString());
        // Only positions are compared, not the whole text, so the test does not depend on how the
        // columns are separated.
        const qsizetype first = order.indexOf(QString::fromUtf8(c.first));
        ASSERT_GE(first, 0);
        if (c.then) {
            // A missing second column gives the index -1, which is below any valid first position
            // and therefore fails here too.
            EXPECT_GT(order.indexOf(QString::fromUtf8(c.then)), first);
        }
        // Checked in both directions: "desc" must appear for a descending sort and must be absent
        // for an ascending one.
        EXPECT_EQ(order.contains(QStringLiteral("desc"), Qt::CaseInsensitive), c.order == Qt::DescendingOrder);
    }
}

TEST(WTWorkplaceGroups, RowsWithoutSiteOrDepartmentGoUnderTheirOwnGroup)
{
    // Fills only the four fields that the grouping looks at; the rest of the record keeps its
    // defaults.
    const auto row = [](const QString &site, const QString &sitename, const QString &dept, const QString &deptname) {
        TWorkplaceRec r;
        r.companysite_nr = site;
        r.sitename = sitename;
        r.department_nr = dept;
        r.departmentname = deptname;
        return r;
    };
    const QString lager = QStringLiteral("{5D000000-0000-4000-8000-000000000001}");
    // The key of a group is the trimmed name and not the GUID: " Nord " goes under "Nord". A
    // record with a valid key but no name, such as one of a cancelled department, therefore joins
    // the same "< ohne ... >" group as a record with the empty GUID.
    const struct {
        const char *what;
        TqvWTTreeWorkplacesGroupBy groupby;
        TWorkplaceRec rec;
        bool none;
        QString key;
        TWTWorkplaceNodeType kind;
    } cases[] = {
        {"flat", wtgbwpNone, row(kNord, QStringLiteral("Nord"), lager, QStringLiteral("Lager")), true, QString(),
         ntwpWorkplace},
        {"by site", wtgbwpCompanysite, row(kNord, QStringLiteral(" Nord "), lager, QStringLiteral("Lager")), false,
         QStringLiteral("Nord"), ntwpCompanysite},
        {"site: the empty GUID", wtgbwpCompanysite, row(kEmptyGuid, QString(), lager, QStringLiteral("Lager")), false,
         QStringLiteral("< ohne Standort >"), ntwpCompanysite},
        {"site without name", wtgbwpCompanysite, row(kSued, QString(), lager, QStringLiteral("Lager")), false,
         QStringLiteral("< ohne Standort >"), ntwpCompanysite},
        {"by department", wtgbwpDepartment, row(kNord, QStringLiteral("Nord"), lager, QStringLiteral("Lager")), false,
         QStringLiteral("Lager"), ntwpDepartment},
        {"department: the empty GUID", wtgbwpDepartment, row(kNord, QStringLiteral("Nord"), kEmptyGuid, QString()), false,
         QStringLiteral("< ohne Abteilung >"), ntwpDepartment},
        {"department: cancelled (no name)", wtgbwpDepartment, row(kNord, QStringLiteral("Nord"), lager, QString()),
         false, QStringLiteral("< ohne Abteilung >"), ntwpDepartment},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TWTWorkplaceGroup g = WTWorkplaceGroupOf(c.groupby, c.rec);
        // "none" is set only in the flat list, where a workplace has no group above it. A row
        // without site or department still has a group, the "< ohne ... >" one.
        EXPECT_EQ(g.none, c.none);
        EXPECT_EQ(g.key, c.key);
        EXPECT_EQ(g.caption, c.key);
        EXPECT_EQ(g.kind, c.kind);
        // Without a group there is no group record to build, so the remaining checks do not apply.
        if (g.none)
            continue;
        // The group's node is made from the first group data and a workplace record; the caption
        // lands in both groupby and groupbytext.
        const TWorkplaceRec grec = WTWorkplaceGroupRec(g, c.rec);
        EXPECT_EQ(grec.Nodetype, c.kind);
        EXPECT_EQ(grec.nodeimageindex, -1);
        EXPECT_EQ(grec.groupby, c.key);
        EXPECT_EQ(grec.groupbytext, c.key);
        // the group carries what a new workplace in it starts with
        EXPECT_EQ(grec.companysite_nr, c.rec.companysite_nr);
        // The department is checked for department groups only, because a site group can hold
        // workplaces of several departments.
        if (c.kind == ntwpDepartment) {
            EXPECT_EQ(grec.department_nr, c.rec.department_nr);
        }
    }
}

TEST(WTWorkplaceCells, TextsOfAWorkplaceAndOfAGroup)
{
    TWorkplaceRec r;
    r.Nodetype = ntwpWorkplace;
    r.workplacename = QStringLiteral("Montage");
    r.active = true;
    r.sitename = QStringLiteral("Nord");
    // A zero date means "not set". The text ends in a blank in every case, so without dates that
    // blank is all that is left, and with an end date " - " joins the two days.
    const struct {
        const char *what;
        TDateTime opened, closed;
        const char *date;
    } dates[] = {
        {"no dates", TDateTime(0), TDateTime(0), " "},
        {"opened", EncodeDate(2026, 3, 2), TDateTime(0), "02.03.2026 "},
        {"opened and closed", EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 31), "02.03.2026 - 31.03.2026 "},
    };
    // The same record is reused and only its two dates are replaced, so both have to be assigned
    // in each round.
    for (const auto &d : dates) {
        r.date_opened = d.opened;
        r.date_closed = d.closed;
        EXPECT_EQ(WTWorkplaceCellText(r, wtwpcDate), QString::fromUtf8(d.date)) << d.what;
    }
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcWorkplacename), QStringLiteral("Montage"));
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcActive), QStringLiteral("Ja"));
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcCompanysitename), QStringLiteral("Nord"));
    // empty texts are one blank
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcComment), QStringLiteral(" "));
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcDepartmentname), QStringLiteral(" "));
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcShortcut), QStringLiteral(" "));
    // The active flag is shown as a word in both states, so an inactive workplace reads "Nein" and
    // not a blank.
    r.active = false;
    EXPECT_EQ(WTWorkplaceCellText(r, wtwpcActive), QStringLiteral("Nein"));

    // a group shows its caption in the first visible column only
    TWorkplaceRec g;
    g.Nodetype = ntwpDepartment;
    g.groupbytext = QStringLiteral("< ohne Abteilung >");
    // The third argument is the first visible column. It is the comment column here, to show that
    // the caption follows the user's column order and is not tied to the name column.
    EXPECT_EQ(WTWorkplaceCellText(g, wtwpcComment, wtwpcComment), QStringLiteral("< ohne Abteilung >"));
    // The other cells of a group are empty, unlike the empty cells of a workplace, which hold one
    // blank.
    EXPECT_EQ(WTWorkplaceCellText(g, wtwpcWorkplacename, wtwpcComment), QString());
}

TEST(WTWorkplaceTexts, DeleteQuestionGroupByCaptionsAndStoredGrouping)
{
    // With one workplace the question quotes its name on a line of its own; the line breaks are CR
    // LF.
    EXPECT_EQ(WTWorkplaceDeleteQuestion(1, QStringLiteral("Montage")),
              QStringLiteral("Wollen Sie den Arbeitsplatz\r\n\r\n\"Montage\"\r\n\r\nwirklich löschen?"));
    // A long name is cut to its first 80 characters without any mark: of 100 letters 80 remain in
    // the quotes.
    EXPECT_EQ(WTWorkplaceDeleteQuestion(1, QString(100, u'x')),
              QStringLiteral("Wollen Sie den Arbeitsplatz\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(QString(80, u'x')));
    // From two workplaces on the question gives the number, and the name passed in is not used.
    EXPECT_EQ(WTWorkplaceDeleteQuestion(2, QStringLiteral("Montage")),
              QStringLiteral("Wollen Sie die 2 Arbeitsplätze wirklich löschen?"));
    EXPECT_EQ(kWTWorkplaceDeleteCaption, QStringLiteral("Arbeitsplatz löschen"));
    EXPECT_EQ(WTWorkplaceGroupByText(wtgbwpNone), QString());
    EXPECT_EQ(WTWorkplaceGroupByText(wtgbwpCompanysite), QStringLiteral("Standort"));
    EXPECT_EQ(WTWorkplaceGroupByText(wtgbwpDepartment), QStringLiteral("Abteilung"));
    // A stored setting can hold any number. Values outside the known groupings 1 and 2 fall back
    // to the flat list, below the range as well as above it.
    for (int stored : {-1, 0, 3, 99})
        EXPECT_EQ(WTWorkplaceGroupByOf(stored), wtgbwpNone) << stored;
    EXPECT_EQ(WTWorkplaceGroupByOf(1), wtgbwpCompanysite);
    EXPECT_EQ(WTWorkplaceGroupByOf(2), wtgbwpDepartment);
}

// Enabled and visible are two separate answers: a command can be visible but grey, or hidden while
// it would still be allowed to run.
TEST(WTWorkplaceCommands, RightsOptionsAndTheTreeDecide)
{
    // The starting point has all rights and a filled, partly expanded tree, so that each case
    // below can spoil exactly the condition it names. Fields not set here keep their defaults.
    TWTWorkplaceCommandState all;
    all.rightView = all.rightCreate = all.rightEdit = all.rightDelete = all.rightExport = true;
    all.useExcel = true;
    all.displayDataWithoutMaster = true;
    all.hasKey = true;
    all.sqlRead = true;
    // The two counts serve different commands: print asks for nodes of any kind, export for
    // workplaces.
    all.nodeCount = 3;
    all.workplaceCount = 2;
    all.rootsHaveChildren = true;
    all.someExpanded = true;
    all.showButtonRefresh = true;

    struct Case {
        const char *what;
        std::function<void(TWTWorkplaceCommandState &)> change;
        int command;
        bool enabled, visible;
    };
    // Some pairs to keep in mind: a missing key or master site greys the button but leaves it
    // visible, while a missing right or a read-only list does both. Options such as a hidden
    // button, no Excel or a disabled print only hide the command. Edit with just the create right
    // stays enabled although its button is hidden.
    const Case cases[] = {
        {"new with every right", [](auto &) {}, pmcwpNew, true, true},
        {"new without a master site and without data without master",
         [](auto &s) { s.displayDataWithoutMaster = false; }, pmcwpNew, false, true},
        {"new in the detail of a site", [](auto &s) { s.displayDataWithoutMaster = false; s.masterSiteSet = true; },
         pmcwpNew, true, true},
        {"new read-only", [](auto &s) { s.readOnly = true; }, pmcwpNew, false, false},
        {"new disabled", [](auto &s) { s.disabledNew = true; }, pmcwpNew, false, false},
        {"new without the right", [](auto &s) { s.rightCreate = false; }, pmcwpNew, false, false},
        {"edit without a key", [](auto &s) { s.hasKey = false; }, pmcwpEdit, false, true},
        {"edit with the create right only", [](auto &s) { s.rightEdit = false; }, pmcwpEdit, true, false},
        {"edit with the view right only", [](auto &s) { s.rightEdit = s.rightCreate = false; }, pmcwpEdit, false,
         false},
        {"delete without the right", [](auto &s) { s.rightDelete = false; }, pmcwpDelete, false, false},
        {"delete on a group node", [](auto &s) { s.hasKey = false; }, pmcwpDelete, false, true},
        {"print before a read", [](auto &s) { s.sqlRead = false; }, pmcwpPrint, false, true},
        {"print of an empty list", [](auto &s) { s.nodeCount = 0; }, pmcwpPrint, false, true},
        {"print disabled", [](auto &s) { s.disabledPrint = true; }, pmcwpPrint, true, false},
        {"export without Excel", [](auto &s) { s.useExcel = false; }, pmcwpExportToExcel, true, false},
        {"export without workplaces", [](auto &s) { s.workplaceCount = 0; }, pmcwpExportToExcel, false, true},
        {"refresh without its button", [](auto &s) { s.showButtonRefresh = false; }, pmcwpRefresh, true, false},
        {"collapse with nothing expanded", [](auto &s) { s.someExpanded = false; }, pmcwpCollapseAll, false, true},
        {"expand in a flat list", [](auto &s) { s.rootsHaveChildren = false; }, pmcwpExpandAll, false, false},
        {"grouping not offered", [](auto &s) { s.showGroupBy = false; }, pmcwpGroupByOpenPopupmenu, true, false},
        {"a button the user hid", [](auto &s) { s.hiddenButtons.insert(pmcwpDelete); }, pmcwpDelete, true, false},
        {"the tree disabled", [](auto &s) { s.treeEnabled = false; }, pmcwpRefresh, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so the change of one case cannot leak into the next.
        TWTWorkplaceCommandState s = all;
        c.change(s);
        EXPECT_EQ(WTWorkplaceCheckEnabled(s, c.command), c.enabled);
        EXPECT_EQ(WTWorkplaceCheckVisible(s, c.command), c.visible);
    }
    // the toolbar offers no writing command to a read-only list
    TWTWorkplaceCommandState ro = all;
    ro.readOnly = true;
    // The set decides which buttons can exist at all. Reading commands such as refresh, print and
    // the tree commands stay offered, so a read-only list remains usable.
    const std::set<int> offered = WTWorkplaceAvailableCommands(ro);
    for (int c : {pmcwpNew, pmcwpEdit, pmcwpDelete})
        EXPECT_EQ(offered.count(c), 0u) << c;
    for (int c : {pmcwpRefresh, pmcwpPrint, pmcwpExpandAll, pmcwpCollapseAll, pmcwpGroupByOpenPopupmenu,
                  pmcwpOptionsOpenPopupMenu})
        EXPECT_EQ(offered.count(c), 1u) << c;
}

TEST(WTWorkplaceDialogRules, SaveNeedsTheEditRightANameAndAChange)
{
    // The expected state, field by field: the first follows the edit right, the second needs a
    // name that is not blank, the third needs right, name and change together, the fourth needs
    // right and change. The last text is "Schließen" only while nothing was changed; any change
    // turns it into "Abbruch", even without the edit right.
    const struct {
        const char *what;
        bool editRight;
        QString name;
        bool changed;
        TWTWorkplaceDialogState state;
    } cases[] = {
        {"unchanged", true, QStringLiteral("Montage"), false, {true, true, false, false, QStringLiteral("Schließen")}},
        {"changed", true, QStringLiteral("Montage"), true, {true, true, true, true, QStringLiteral("Abbruch")}},
        {"empty name", true, QString(), true, {true, false, false, true, QStringLiteral("Abbruch")}},
        {"blank name", true, QStringLiteral("  "), true, {true, false, false, true, QStringLiteral("Abbruch")}},
        {"no edit right", false, QStringLiteral("Montage"), true, {false, true, false, false, QStringLiteral("Abbruch")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTWorkplaceDialogState(c.editRight, c.name, c.changed), c.state) << c.what;
    // The database test builds its expected message from these same constants, so their wording is
    // pinned down here.
    EXPECT_EQ(kWTWorkplaceNameExists.arg(QStringLiteral("Montage")),
              QStringLiteral("Ein Arbeitsplatz mit dem Namen \"Montage\" existiert bereits."));
    EXPECT_EQ(kWTWorkplaceNameExistsCaption, QStringLiteral("Arbeitsplatz bereits vorhanden"));
}

} // namespace kl::test
