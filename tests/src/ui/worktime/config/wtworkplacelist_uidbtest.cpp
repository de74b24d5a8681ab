// The workplace list on a test database: the placeholder row never listed,
// the department name of any live department, grouping by site and by
// department, the site-key filter that ignores items of no GUID, the one
// question before two workplaces are cancelled, a new workplace from a
// department group, a broadcast's read and the context menu.
#include "wtworkplace_dbfixture.h"
#include "../wtlistprint_testing.h"

namespace kl::test {

// The list joins each workplace with its site and department names. It drops cancelled workplaces
// and the placeholder, but a workplace whose department is inactive or cancelled must still be
// listed.
TEST_F(WTWorkplaceDb, ListsTheLiveWorkplacesWithTheNameOfAnyLiveDepartment)
{
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 6);   // Büro, Home Office and our four live ones
    // FindByNr returns null for a key that is not in the list, which is how this test and the
    // others check that a row is absent.
    EXPECT_EQ(list->FindByNr(kWpNone), nullptr);
    EXPECT_EQ(list->FindByNr(kWpOld), nullptr);
    const struct {
        const QString &key;
        const char *site, *department;
    } cases[] = {
        {kWpMontage, "Nord", "Lager"},
        {kWpPacken, "Nord", "Archiv"},   // an inactive department keeps its name
        {kWpLack, "Süd", ""},
        {kWpRest, "Süd", ""},            // a cancelled department has none
    };
    for (const auto &c : cases) {
        const TWorkplaceRec *r = list->FindByNr(c.key);
        ASSERT_NE(r, nullptr) << c.key.toStdString();
        EXPECT_EQ(r->sitename, QString::fromUtf8(c.site));
        EXPECT_EQ(r->departmentname, QString::fromUtf8(c.department));
        // The record keeps an empty department name, but the cell text is a single space. Code
        // that tests for "no department" must therefore look at the record and not at the
        // displayed text.
        EXPECT_EQ(list->NodeText(r->node, wtwpcDepartmentname),
                  c.department[0] ? QString::fromUtf8(c.department) : QStringLiteral(" "));
    }
    EXPECT_EQ(list->NodeText(list->FindByNr(kWpMontage)->node, wtwpcActive), QStringLiteral("Ja"));

    // without a master key and without data without master, nothing is read
    TqvWTTreeWorkplaces detail;
    // This list is built directly instead of by makeList, so nothing allows it to read without a
    // master. Read reports false and leaves the list empty.
    EXPECT_FALSE(detail.Read());
    EXPECT_EQ(detail.Count(), 0);
    // as the detail of one site
    detail.SetMasterCompanysite_nr(kWpSued);
    ASSERT_TRUE(detail.Read());
    // The same object reads once it has a master key. Of the six live workplaces, only the two in
    // "Süd" remain.
    EXPECT_EQ(detail.Count(), 2);
    EXPECT_NE(detail.FindByNr(kWpLack), nullptr);
}

// Site keys are a semicolon-separated list from which items that are no GUID are dropped. The text
// filters match any part of a name regardless of case, and characters with a meaning in SQL count
// as plain text.
TEST_F(WTWorkplaceDb, FiltersAreLiteralTextAndSiteKeysThatAreNoGuidAreIgnored)
{
    // In the first case the key list splits into two items and one GUID survives, so the two
    // workplaces of "Nord" remain. In the third case none survives, so the site filter does not
    // apply at all and all six are listed. "MONT" finds "Montage", and "arch" finds "Packen"
    // through its department "Archiv".
    const struct {
        const char *what;
        QString sites, workplace, department, site;
        QStringList keys;
    } cases[] = {
        {"one site key and an injection", kWpNord + QStringLiteral(";x' or '1'='1"), {}, {}, {}, {kWpMontage, kWpPacken}},
        {"two site keys", kWpNord + u';' + kWpSued, {}, {}, {}, {kWpMontage, kWpPacken, kWpLack, kWpRest}},
        {"no GUID at all", QStringLiteral("x' or '1'='1"), {}, {}, {}, {kWpMontage, kWpPacken, kWpLack, kWpRest, kWpBuero, kWpHome}},
        {"name part", {}, QStringLiteral("MONT"), {}, {}, {kWpMontage}},
        {"department part", {}, {}, QStringLiteral("arch"), {}, {kWpPacken}},
        {"site part", {}, {}, {}, QStringLiteral("üd"), {kWpLack, kWpRest}},
        {"a percent sign is text", {}, QStringLiteral("%"), {}, {}, {}},
        {"a quote is text", {}, QStringLiteral("' or 1=1 --"), {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case keeps the filter of one case from reaching the next.
        auto list = makeList();
        list->FilterCompanysite_Nr = c.sites;
        list->FilterWorkplacename = c.workplace;
        list->FilterDepartmentname = c.department;
        list->FilterCompanysitename = c.site;
        ASSERT_TRUE(list->Read());
        // The count and the lookups together pin the exact set: no expected key is missing and no
        // other row slipped in.
        EXPECT_EQ(list->Count(), c.keys.size());
        for (const QString &key : c.keys)
            EXPECT_NE(list->FindByNr(key), nullptr) << key.toStdString();
    }
}

TEST_F(WTWorkplaceDb, GroupedBySiteOrDepartmentEachGroupOnceAndTheGroupingIsStored)
{
    auto list = makeList();
    QString result;
    // Read is not called beforehand. The menu command switches the grouping and fills the list by
    // itself.
    list->ExecutePopupmenuCommand(pmcwpGroupByDepartment, QString(), result, QString());
    EXPECT_EQ(list->GroupBy(), wtgbwpDepartment);
    QMap<QString, QStringList> expected{
        {QStringLiteral("< ohne Abteilung >"),
         {QStringLiteral("Büro"), QStringLiteral("Home Office"), QStringLiteral("Lackierung"), QStringLiteral("Rest")}},
        {QStringLiteral("Archiv"), {QStringLiteral("Packen")}},
        {QStringLiteral("Lager"), {QStringLiteral("Montage")}},
    };
    // The lists inside the map compare in order, so the names within a group must also come in
    // this sequence.
    EXPECT_EQ(groups(*list), expected);
    // the group carries its department and site for a new workplace
    for (PVirtualNode g = list->GetFirst(); g; g = list->GetNextSibling(g))
        if (TqvWTTreeWorkplaces::Rec(g)->groupbytext == QStringLiteral("Lager")) {
            // A group node has a record of its own with the keys behind its caption. "Lager" holds
            // only Montage, whose site is "Nord", and the command for a new workplace starts from
            // these two keys.
            EXPECT_EQ(TqvWTTreeWorkplaces::Rec(g)->department_nr, kWpLager);
            EXPECT_EQ(TqvWTTreeWorkplaces::Rec(g)->companysite_nr, kWpNord);
        }

    list->ExecutePopupmenuCommand(pmcwpGroupByCompanysite, QString(), result, QString());
    expected = {
        {QStringLiteral("< ohne Standort >"), {QStringLiteral("Büro"), QStringLiteral("Home Office")}},
        {QStringLiteral("Nord"), {QStringLiteral("Montage"), QStringLiteral("Packen")}},
        {QStringLiteral("Süd"), {QStringLiteral("Lackierung"), QStringLiteral("Rest")}},
    };
    EXPECT_EQ(groups(*list), expected);

    // the grouping is the user's: a new list reads it back
    auto again = makeList();
    // Nothing sets a grouping on the second list, so the value can only come from what the first
    // list stored.
    EXPECT_EQ(again->GroupBy(), wtgbwpCompanysite);
    list->ExecutePopupmenuCommand(pmcwpGroupByNone, QString(), result, QString());
    // Without grouping, the six workplaces themselves are the root nodes.
    EXPECT_EQ(list->RootNodeCount(), 6);
}

// Deleting means cancelling: the rows stay in the table and get a mark and a user. The command
// works on the whole selection, asks once for all of it, and then announces each workplace
// separately.
TEST_F(WTWorkplaceDb, TwoSelectedAreCancelledAfterOneQuestionWithTwoBroadcasts)
{
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    list->ClearSelection();
    list->SetSelected(list->FindByNr(kWpMontage)->node, true);
    list->SetSelected(list->FindByNr(kWpLack)->node, true);
    // The focus lies on one of the two selected rows, so the count in the question shows that the
    // selection decides and not the focused node alone.
    list->SetFocusedNode(list->FindByNr(kWpLack)->node);

    // No keeps both
    scripted.answer = false;
    QString result;
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown,
              QStringList{QStringLiteral("Arbeitsplatz löschen: Wollen Sie die 2 Arbeitsplätze wirklich löschen?")});
    EXPECT_TRUE(listener.heard.empty());
    // An empty value means not cancelled. A vanished row would give "<no row>" instead and fail
    // this check.
    EXPECT_EQ(stored(QStringLiteral("storniert"), kWpMontage), QString());

    scripted.answer = true;
    scripted.shown.clear();
    // The selection is not set again, so the answer No must also have left it in place for the
    // second run.
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown.size(), 1);
    for (const QString &key : {kWpMontage, kWpLack}) {
        // The rows can still be read by key after the deletion and name the user who cancelled
        // them. Only the list no longer shows them.
        EXPECT_NE(stored(QStringLiteral("storniert"), key), QString()) << key.toStdString();
        EXPECT_EQ(stored(QStringLiteral("storniertvon_nr"), key), kE);
        EXPECT_EQ(list->FindByNr(key), nullptr);
    }
    // The count is asserted first because the lines below access both entries by index.
    ASSERT_EQ(listener.heard.size(), 2u);
    for (const TWTHeard &h : listener.heard)
        EXPECT_EQ(h.type, klitWorkplace);
    QStringList heardKeys{listener.heard[0].key, listener.heard[1].key};
    // Sorting makes the check independent of the order in which the two were announced. The
    // expected list relies on the key of Montage sorting before the other one.
    heardKeys.sort();
    EXPECT_EQ(heardKeys, QStringList({kWpMontage, kWpLack}));
    EXPECT_EQ(list->Count(), 4);

    // one selected: the question names it
    scripted.shown.clear();
    list->ClearSelection();
    // The answer is still Yes from the run before, so this workplace is really cancelled too.
    list->SetSelectedWorkplace_Nr(kWpPacken);
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown, QStringList{QStringLiteral("Arbeitsplatz löschen: Wollen Sie den Arbeitsplatz\r\n\r\n"
                                                         "\"Packen\"\r\n\r\nwirklich löschen?")});
}

// A new workplace takes its presets from the focused node. On a department group, these are the
// department and the site held in the group's record.
TEST_F(WTWorkplaceDb, NewFromADepartmentGroupStartsWithThatDepartmentAndItsSite)
{
    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    ASSERT_TRUE(list->Read());
    QString site, department;
    // The replaced opener stands in for the dialog, so no modal window appears. It notes the
    // presets it receives and returns false, as a cancelled dialog would.
    list->NewOpener = [&](QWidget *, QString &key, const QString &s, const QString &d) {
        site = s;
        department = d;
        key = kWpMontage;
        return false;
    };
    for (PVirtualNode g = list->GetFirst(); g; g = list->GetNextSibling(g))
        if (TqvWTTreeWorkplaces::Rec(g)->groupbytext == QStringLiteral("Lager"))
            list->SetFocusedNode(g);
    QString result;
    list->ExecutePopupmenuCommand(pmcwpNew, QString(), result, QString());
    EXPECT_EQ(site, kWpNord);
    EXPECT_EQ(department, kWpLager);
    // a user with the view right only is offered no new workplace
    loadRights({kWTRightViewWorkplace});
    // The rights were changed after the list was built, so the checks must ask for them at each
    // call and not keep the answer from the creation.
    EXPECT_FALSE(list->CheckVisible(pmcwpNew));
    EXPECT_FALSE(list->CheckEnabled(pmcwpEdit, kWpMontage));
}

// A changed row is read again under the same conditions as the full list. If it no longer meets
// them it is removed, and if it never met them it is not added.
TEST_F(WTWorkplaceDb, ABroadcastRereadsTheRowWithinTheListsMasterAndFilters)
{
    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    list->FilterCompanysite_Nr = kWpNord;
    ASSERT_TRUE(list->Read());
    list->show();
    // The site filter leaves Montage and Packen, one in each of two groups. The count then goes
    // from two to one to zero.
    ASSERT_EQ(list->Count(), 2);
    // what the broadcast hands the list
    const auto hear = [&list](TKLItemChangedState state, const QString &key) {
        // The list's handler is called directly, so the test decides exactly which state and key
        // arrive, one at a time.
        list->ItemChanged(klitWorkplace, state, key, QString(), nullptr);
    };

    // Montage renamed and moved to the department "Archiv": its row follows into that group
    exec(QStringLiteral("update workplaces set workplacename = 'Schweißen', department_nr = ? where workplace_nr = ?"),
         {kWpArchiv, kWpMontage});
    // The table was changed behind the list's back, so until this call the list still shows the
    // old name and group.
    hear(klicsUpdateAndKeepSelection, kWpMontage);
    EXPECT_EQ(list->FindByNr(kWpMontage)->workplacename, QStringLiteral("Schweißen"));
    // Montage was the only member of "Lager", so that group must disappear once its last row has
    // moved. In "Archiv" the row takes its sorted place after "Packen".
    EXPECT_EQ(groups(*list), (QMap<QString, QStringList>{
                                 {QStringLiteral("Archiv"), {QStringLiteral("Packen"), QStringLiteral("Schweißen")}}}));

    // a workplace of another site stays out; one moved away leaves
    hear(klicsUpdateAndKeepSelection, kWpLack);
    // Lackierung belongs to "Süd", so a message about it must not bring it into a list filtered to
    // "Nord".
    EXPECT_EQ(list->FindByNr(kWpLack), nullptr);
    exec(QStringLiteral("update workplaces set companysite_nr = ? where workplace_nr = ?"), {kWpSued, kWpPacken});
    hear(klicsUpdateAndKeepSelection, kWpPacken);
    EXPECT_EQ(list->FindByNr(kWpPacken), nullptr);
    EXPECT_EQ(list->Count(), 1);
    // a delete announced elsewhere removes the row
    hear(klicsDelete, kWpMontage);
    // The row in the table is still live here. A delete message is taken at its word and removes
    // the node without depending on the database.
    EXPECT_EQ(list->Count(), 0);
}

} // namespace kl::test

namespace kl::test {

TEST_F(WTWorkplaceDb, ContextMenuFollowsTheRightsAndTheGrouping)
{
    // The menu is filled but never shown. Hidden entries and separators are left out, the shortcut
    // text after the tab is cut off, and a disabled entry gets " (aus)", so one list of strings
    // covers caption, order, visibility and state.
    const auto entries = [](TqvWTTreeWorkplaces &list) {
        QMenu menu;
        list.PopupmenuPopup(&menu);
        QStringList captions;
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                captions << a->text().section(u'\t', 0, 0) + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return captions;
    };
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    list->SetSelectedWorkplace_Nr(kWpMontage);
    // without a toolbar the grouping is a submenu
    EXPECT_EQ(entries(*list), QStringList({QStringLiteral("&Bearbeiten"), QStringLiteral("&Neuer Arbeitsplatz"),
                                           QStringLiteral("&Löschen"), QStringLiteral("&Gruppierung"),
                                           QStringLiteral("Liste &drucken")}));
    // grouped: collapse and expand join in
    QString result;
    list->ExecutePopupmenuCommand(pmcwpGroupByCompanysite, QString(), result, QString());
    // The workplace is selected again after the regrouping, because the entries depend on what is
    // selected and the nodes are built anew.
    list->SetSelectedWorkplace_Nr(kWpMontage);
    EXPECT_EQ(entries(*list),
              QStringList({QStringLiteral("&Bearbeiten"), QStringLiteral("&Neuer Arbeitsplatz"), QStringLiteral("&Löschen"),
                           QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen"),
                           QStringLiteral("&Gruppierung"), QStringLiteral("Liste &drucken")}));
    // the view right only: "&Öffnen", disabled
    loadRights({kWTRightViewWorkplace});
    // The grouping is taken back first, otherwise the entries for collapsing and expanding would
    // appear here too and hide the effect of the rights.
    list->ExecutePopupmenuCommand(pmcwpGroupByNone, QString(), result, QString());
    list->SetSelectedWorkplace_Nr(kWpMontage);
    // Entries for creating and deleting vanish without their rights, while the edit entry stays
    // visible under another caption and is only disabled. Grouping and printing need no more than
    // the view right.
    EXPECT_EQ(entries(*list), QStringList({QStringLiteral("&Öffnen (aus)"), QStringLiteral("&Gruppierung"),
                                           QStringLiteral("Liste &drucken")}));
}

// "Liste drucken" prints the live workplaces, grouped as the list groups.
TEST_F(WTWorkplaceDb, ThePrintButtonPrintsTheWorkplacesUnderTheirGroup)
{
    const struct {
        TqvWTTreeWorkplacesGroupBy groupBy;
        const char *caption;   // a group caption that prints, or none
    } cases[] = {{wtgbwpNone, nullptr}, {wtgbwpDepartment, "Lager"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.groupBy));
        auto list = makeList();
        // The grouping is set explicitly in both cases, so a grouping stored earlier cannot
        // influence the printout.
        list->SetGroupBy(c.groupBy);
        const TWTPrintedList printed =
            WTClickPrintButton(*list, pmcwpPrint, [](TqvWTTreeWorkplaces &l) { ASSERT_TRUE(l.Read()); });
        // Without a click there is no printout, and the checks below would only report confusing
        // follow-up failures.
        ASSERT_TRUE(printed.clicked);
        EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Workplaces")});
        EXPECT_EQ(printed.title, QStringLiteral("Arbeitsplätze"));
        for (const char *shown : {"Montage", "Packen", "Lackierung"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.text.toStdString();
        // The cancelled workplace must be missing on paper just as it is missing in the list.
        EXPECT_FALSE(printed.text.contains(QStringLiteral("Schleifen")));
        if (c.caption)
            EXPECT_LT(printed.text.indexOf(QString::fromUtf8(c.caption)), printed.text.indexOf(QStringLiteral("Montage")));
    }
}

} // namespace kl::test
