// The client list's statement run on every test server (the database of
// clients_testdb.h): names with quotes, wildcards, brackets and braces found
// by exactly themselves, the searched words joined by "UND" and "ODER", the
// mixed search read without its condition, the initial letter, the client
// number, the groupings through the nodes, the main contact's join, and bad
// search input that never gives an SQL error.

#include "clients_testdb.h"
#include "clientsnodes.h"

namespace kl::test {
namespace {

using ClientsQueryDb = ClientsDbTest;

// Each test fills a filter, which holds the user's choices, and a session, which says who is
// looking, has KLBuildClientsSQL make the statement and compares the client names it reads. Most
// go through namesOf or sortedNamesOf; the grouping tests pass the rows on to KLClientNodeSteps
// and compare the tree. Anna has level 2, so "Geheim" at level 4 stays out of her results whatever
// else matches. Tests that need more data than the fixture has write it before the statement runs.
TEST_F(ClientsQueryDb, ANameWithQuotesWildcardsBracketsOrBracesFindsExactlyItself)
{
    // Each name has a near miss in the database. With an unescaped "%", "50% Rabatt GmbH" would
    // also find "500 Rabatt GmbH"; with an unescaped "_", "A_B" would find "AxB"; and where
    // brackets form a set, "x[1]_%" would match "x1ab".
    for (const QString &name : {QStringLiteral("O'Brien"), QStringLiteral("50% Rabatt GmbH"), QStringLiteral("A_B"),
                                QStringLiteral("{x}"), QStringLiteral("x[1]_%")}) {
        TKLClientsFilter f;
        f.FilterText = name;
        EXPECT_EQ(namesOf(f, anna()), QStringList{name}) << name.toStdString();
    }
    // a star stands for any text, case is blind
    TKLClientsFilter star;
    star.FilterText = QStringLiteral("rAB*gmbh");
    // Read as "rab", any text, "gmbh": both Rabatt clients match, while "Referenz GmbH" has no
    // "rab".
    EXPECT_EQ(sortedNamesOf(star, anna()), (QStringList{QStringLiteral("50% Rabatt GmbH"), QStringLiteral("500 Rabatt GmbH")}));
    // the contacts' name line is searched too
    TKLClientsFilter line;
    line.FilterText = QStringLiteral("lph");
    EXPECT_EQ(namesOf(line, anna()), (QStringList{QStringLiteral("Alpha")}));
    // the category search takes "%" and "_" as typed, a backslash literally
    const struct {
        // Unlike the name search, wildcards work here: "Mes_e" matches "Messe", and "%est%"
        // matches "Bestand" and so both of its clients. The backslash and the exclamation mark
        // must be looked for as characters, and no category contains them; a server that took one
        // as an escape sign would find "Bestand" or fail.
        QString typed;
        QStringList read;
    } categories[] = {{QStringLiteral("Mes_e"), {QStringLiteral("Alpha")}},
                      {QStringLiteral("%est%"), {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
                      {QStringLiteral("Bestand\\"), {}},
                      {QStringLiteral("Bestand!"), {}}};
    for (const auto &c : categories) {
        TKLClientsFilter f;
        f.FilterSearchField = klsfCategory;
        f.FilterText = c.typed;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.typed.toStdString();
    }
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ClientsQueryDb, UndNeedsEveryWordOderOneAndAMixedSearchReadsTheWholeList)
{
    const struct {
        // No client has both "Alpha" and "Beta", so UND finds nothing, while "Rabatt UND 500"
        // leaves out "50% Rabatt GmbH". The last two texts must be searched for as they stand; a
        // quote that ended the SQL text early would list every client or run the delete.
        QString typed;
        QStringList read;
    } cases[] = {
        {QStringLiteral("Alpha UND Beta"), {}},
        {QStringLiteral("Rabatt UND 500"), {QStringLiteral("500 Rabatt GmbH")}},
        {QStringLiteral("Alpha ODER Beta"), {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral("');delete from clients;--"), {}},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterText = c.typed;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.typed.toStdString();
    }
    // Checked before the mixed search, so that the one text expected at the end can only come from
    // it.
    EXPECT_TRUE(notifier->messages.isEmpty());
    TKLClientsFilter mixed;
    mixed.FilterText = QStringLiteral("Meier UND Müller ODER Schulz");
    // The search condition is dropped but the level still counts, so Anna gets her whole visible
    // list. It also shows that the delete typed above did not run.
    EXPECT_EQ(sortedNamesOf(mixed, anna()), visibleNames());
    EXPECT_EQ(notifier->texts(), (QStringList{QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" "
                                                             "suchen. Eine gemischte Suche ist nicht möglich.")}));
}

TEST_F(ClientsQueryDb, TheInitialLetterAndTheNoneClient)
{
    const struct {
        // Letters count from 1 for A to 26 for Z. Signs such as "_" after the letter make no
        // difference, so "A_B" is listed with "Alpha".
        int letter;
        QStringList read;
    } cases[] = {
        {1, {QStringLiteral("A_B"), QStringLiteral("Alpha"), QStringLiteral("AxB")}},
        {26, {QStringLiteral("Zeta")}},
        {7, {QStringLiteral("Gamma")}}, // "Geheim" is above Anna's level
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterAlphabet = c.letter;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.letter;
    }
    // the none client is in every database and never listed
    EXPECT_EQ(KLDBOpenSQLParams(QStringLiteral("select count(*) from clients where client_nr = :emptyguid"), {}, false,
                                main)
                  ->Fields(0)
                  .AsInteger(),
              1);
    TKLClientsSession administrator = anna();
    // The built-in user is not held to a level: securityLevel is still 2 in this session, yet
    // "Geheim" is listed.
    administrator.builtInUser = true;
    QStringList all = visibleNames();
    all << QStringLiteral("Geheim");
    // The added name has to be sorted in, as the result is compared in sorted order.
    all.sort();
    EXPECT_EQ(sortedNamesOf(TKLClientsFilter(), administrator), all);
}

TEST_F(ClientsQueryDb, OnlyActiveClientsWithASearchTextOrAReference)
{
    const struct {
        // The text may match the name, the reference or the contact's name line, but the state
        // must hold in each case. If the alternatives were not bracketed together, the inactive
        // "Referenz GmbH" would get through the active filter by its reference.
        QString text;
        TqvKLTreeClientsFilterState state;
        QStringList read;
    } cases[] = {
        {QStringLiteral("gmbh"), klfsclActive, {QStringLiteral("50% Rabatt GmbH"), QStringLiteral("500 Rabatt GmbH")}},
        {QStringLiteral("gmbh"), klfsclAll,
         {QStringLiteral("50% Rabatt GmbH"), QStringLiteral("500 Rabatt GmbH"), QStringLiteral("Referenz GmbH")}},
        {QStringLiteral("12a"), klfsclActive, {}},    // the inactive one's reference; "Geheim" is above the level
        {QStringLiteral("12a"), klfsclAll, {QStringLiteral("Referenz GmbH")}},
        {QStringLiteral("lph"), klfsclActive, {QStringLiteral("Alpha")}},   // the contact's name line
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterText = c.text;
        f.FilterState = c.state;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.text.toStdString() << ' ' << int(c.state);
    }
}

TEST_F(ClientsQueryDb, TheCategoryChoiceListsTheActiveLiveCategoriesByName)
{
    const QString category = QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname, active) "
                                            "values (?, ?, ?)");
    exec(category, {QStringLiteral("{7D400000-0000-4000-8000-000000000011}"), QStringLiteral("Aktiv"), 1});
    exec(category, {QStringLiteral("{7D400000-0000-4000-8000-000000000012}"), QStringLiteral("Ruhend"), 0});
    exec(category, {QStringLiteral("{7D400000-0000-4000-8000-000000000013}"), QStringLiteral("Gelöscht"), 1});
    // This category stays active, so only its deletion mark can keep it out of the choice.
    exec(QStringLiteral("update clientcategory set storniert = :now where clientcategory_nr = ?"),
         {QStringLiteral("{7D400000-0000-4000-8000-000000000013}")});
    // The fixture inserts its two categories without a value for active, so both are set here and
    // do not depend on the column's default.
    exec(QStringLiteral("update clientcategory set active = 1 where clientcategory_nr = ?"), {kClBestand});
    exec(QStringLiteral("update clientcategory set active = 0 where clientcategory_nr = ?"), {kClMesse});
    const auto q = KLDBOpenSQLParams(KLClientCategoryChoiceSQL().join(u'\n'), {}, false, main);
    QStringList read;
    for (q->First(); !q->Eof(); q->Next()) {
        read << q->FieldByName(QStringLiteral("categoryname")).AsString();
        EXPECT_EQ(q->FieldByName(QStringLiteral("icon")).AsInteger(), 117);
        EXPECT_FALSE(q->FieldByName(QStringLiteral("clientcategory_nr")).AsString().isEmpty());
    }
    EXPECT_EQ(read, (QStringList{QStringLiteral("Aktiv"), QStringLiteral("Bestand")}));
}

TEST_F(ClientsQueryDb, AClientNumberOutweighsTheOtherFiltersButNotTheLevel)
{
    const struct {
        QString number;
        QStringList read;
    } cases[] = {
        {QStringLiteral("12a"), {QStringLiteral("Referenz GmbH")}}, // "Geheim" shares it above Anna's level
        {QStringLiteral("2"), {QStringLiteral("Beta")}},
        {QStringLiteral("0"), {}},                                   // the none client has number 0
        {QStringLiteral("{x}"), {}},
    };
    // The other filters would each let only "Alpha" through or shut out the inactive "Referenz
    // GmbH". Reading "Beta" for number 2 and "Referenz GmbH" for "12a" shows that the number alone
    // decides, next to the level.
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterClientId = c.number;
        // neither the search, the state, the selection nor the letter apply
        f.FilterText = QStringLiteral("Alpha");
        f.FilterState = klfsclActive;
        // Any well-formed key will do here; this one belongs to a category and names no selection.
        f.ClientSelection_Nr = kClBestand;
        f.FilterGUIDS = {clClient(1)};
        f.FilterAlphabet = 1;
        EXPECT_EQ(namesOf(f, anna()), c.read) << c.number.toStdString();
    }
}

TEST_F(ClientsQueryDb, EachSearchFieldFindsItsClient)
{
    // The fixture's contacts have names only, so the values to be found are written first. Contact
    // 1 is the main contact of "Alpha".
    exec(QStringLiteral("update contacts set city = 'Köln', zip = '50667', country = 'Deutschland', state = 'NRW', "
                        "address1 = 'Domplatz 1', email2 = 'info@alpha.de', phone1 = '0221 / 12-34' where "
                        "contact_nr = ?"),
         {clContact(1)});
    exec(QStringLiteral("update clients set keywords = 'Stammkunde' where client_nr = ?"), {clClient(2)});
    exec(QStringLiteral("update clients set userdefined3 = 'Region Nord' where client_nr = ?"), {clClient(3)});
    exec(QStringLiteral("insert into notes (note_nr, client_nr, subject, text, lastchange) values (?, ?, 'Anruf', "
                        "'Bitte zurückrufen', :utcnow)"),
         {QStringLiteral("{7DC00000-0000-4000-8000-000000000001}"), clClient(2)});
    exec(QStringLiteral("insert into invoices (invoice_nr, client_nr, invoicenumber, invoicename, lastchange) values "
                        "(?, ?, 'RE-2024-17', 'Wartung', :utcnow)"),
         {QStringLiteral("{7DC00000-0000-4000-8000-000000000002}"), clClient(1)});
    // Gamma's contract and a document of no client: only the linked one counts
    const QString document = QStringLiteral("insert into documents (document_nr, title, filename, lastchange) values "
                                            "(?, ?, 'x.pdf', :utcnow)");
    exec(document, {QStringLiteral("{7DC00000-0000-4000-8000-000000000003}"), QStringLiteral("Vertrag 2024")});
    // This document gets no row in documentprojects. It matches "vertrag" too, so the search must
    // go through the link to reach a client.
    exec(document, {QStringLiteral("{7DC00000-0000-4000-8000-000000000004}"), QStringLiteral("Vertrag lose")});
    exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, project_nr, "
                        "parent_project_nr, lastchange) values (?, ?, ?, :emptyguid, :emptyguid, :utcnow)"),
         {QStringLiteral("{7DC00000-0000-4000-8000-000000000005}"), QStringLiteral("{7DC00000-0000-4000-8000-000000000003}"),
          clClient(3)});
    // The phone search compares digits only: "0221 / 12-34" becomes 02211234, which contains the
    // typed 2211234. "Köln" is searched in three spellings because the case of an umlaut must be
    // ignored as well. The client number field finds the number 10 and also the reference "12a".
    const struct {
        TqvKLTreeClientsSearchfield field;
        QString text;
        QStringList read;
    } cases[] = {
        {klsfContactname, QStringLiteral("berg"), {QStringLiteral("Beta")}},
        {klsfStreet, QStringLiteral("domplatz"), {QStringLiteral("Alpha")}},
        {klsfCity, QStringLiteral("köln"), {QStringLiteral("Alpha")}},
        {klsfCity, QStringLiteral("KÖLN"), {QStringLiteral("Alpha")}},
        {klsfCity, QStringLiteral("kÖln"), {QStringLiteral("Alpha")}},
        {klsfZip, QStringLiteral("506"), {QStringLiteral("Alpha")}},
        {klsfCountry, QStringLiteral("deutsch"), {QStringLiteral("Alpha")}},
        {klsfState, QStringLiteral("nrw"), {QStringLiteral("Alpha")}},
        {klsfEmail, QStringLiteral("@alpha"), {QStringLiteral("Alpha")}},
        {klsfPhone, QStringLiteral("2211234"), {QStringLiteral("Alpha")}},
        {klsfKeyword, QStringLiteral("stamm"), {QStringLiteral("Beta")}},
        {klsfUserdef, QStringLiteral("nord"), {QStringLiteral("Gamma")}},
        {klsfNote, QStringLiteral("zurück"), {QStringLiteral("Beta")}},
        {klsfNote, QStringLiteral("anruf"), {QStringLiteral("Beta")}},
        {klsfInvoicenumber, QStringLiteral("re-2024"), {QStringLiteral("Alpha")}},
        {klsfDocumentname, QStringLiteral("vertrag"), {QStringLiteral("Gamma")}},
        {klsfClientId, QStringLiteral("10"), {QStringLiteral("Zeta")}},
        {klsfClientId, QStringLiteral("12a"), {QStringLiteral("Referenz GmbH")}},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterSearchField = c.field;
        f.FilterUserField = 3;
        f.FilterText = c.text;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << int(c.field) << " " << c.text.toStdString();
    }
    // a session of no server type searches as the main connection's server (Firebird's memo read as text)
    TKLClientsSession untyped = anna();
    untyped.databaseType = kldbtUnknown;
    TKLClientsFilter note;
    note.FilterSearchField = klsfNote;
    note.FilterText = QStringLiteral("zurück");
    EXPECT_EQ(namesOf(note, untyped), QStringList{QStringLiteral("Beta")});
    // an empty category search lists the clients without a category
    TKLClientsFilter none;
    // FilterText stays empty, which for the category field is a search of its own and not the
    // absence of one.
    none.FilterSearchField = klsfCategory;
    QStringList without = visibleNames();
    // "Alpha" and "Beta" are the only clients the fixture links to a category.
    without.removeAll(QStringLiteral("Alpha"));
    without.removeAll(QStringLiteral("Beta"));
    EXPECT_EQ(sortedNamesOf(none, anna()), without);
}

TEST_F(ClientsQueryDb, CurrencyCategoriesCreationPeriodSelectionAndWorkgroupNarrowTheList)
{
    const QString north = QStringLiteral("{7DD00000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, icon, isdefault) values (?, 'Nord', 0, 0)"),
         {north});
    exec(QStringLiteral("update clients set created_workgroup_nr = ? where client_nr in (?, ?)"),
         {north, clClient(1), clClient(2)});
    exec(QStringLiteral("update clients set currency_lcid = 1033 where client_nr = ?"), {clClient(2)});
    exec(QStringLiteral("update clients set currency_lcid = null where client_nr = ?"), {clClient(3)});
    // "O'Brien" is created at 8:00 on the pinned day, while the other clients keep the fixture's 1
    // March, so it alone falls into the periods below.
    exec(QStringLiteral("update clients set date_created = ? where client_nr = ?"), {localAt(2024, 3, 14, 8, 0), clClient(4)});
    // Two expected lists for euros: both lack "Beta", which is now in dollars, and eurosSet also
    // lacks "Gamma", whose currency is null.
    QStringList euros = visibleNames();
    euros.removeAll(QStringLiteral("Beta"));
    QStringList eurosSet = euros;
    eurosSet.removeAll(QStringLiteral("Gamma"));
    // Starts from a default filter and changes only what the case is about, so that each filter
    // can be written inside the table.
    const auto with = [](const std::function<void(TKLClientsFilter &)> &set) {
        TKLClientsFilter f;
        set(f);
        return f;
    };
    const struct {
        const char *what;
        TKLClientsFilter filter;
        int systemCurrency;
        QStringList read;
    } cases[] = {
        {"dollars", with([](TKLClientsFilter &f) { f.FilterCurrency = 1033; }), 1031, {QStringLiteral("Beta")}},
        // the system's currency also lists the clients without one
        {"system euros", with([](TKLClientsFilter &f) { f.FilterCurrency = 1031; }), 1031, euros},
        {"other euros", with([](TKLClientsFilter &f) { f.FilterCurrency = 1031; }), 1033, eurosSet},
        {"category", with([](TKLClientsFilter &f) { f.FilterCategory_Nr = kClMesse + QStringLiteral(";kein"); }), 0,
         {QStringLiteral("Alpha")}},
        {"categories", with([](TKLClientsFilter &f) { f.FilterCategory_Nr = kClMesse + u';' + kClBestand; }), 0,
         {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
        {"created today", with([](TKLClientsFilter &f) { f.FilterDate = klfdDateToday; }), 0, {QStringLiteral("O'Brien")}},
        {"created in a period", with([](TKLClientsFilter &f) {
             f.FilterDate = klfdDateUserdefined;
             f.FilterDateFrom = EncodeDate(2024, 3, 2);
             // The end is given as a day without a time, yet "O'Brien", created at 8:00 on that
             // day, is expected: the last day counts in full.
             f.FilterDateTill = EncodeDate(2024, 3, 14);
         }),
         0, {QStringLiteral("O'Brien")}},
        {"loaded selection", with([](TKLClientsFilter &f) {
             f.ClientSelection_Nr = QStringLiteral("{7DD00000-0000-4000-8000-0000000000F1}");
             f.FilterGUIDS = {clClient(5), QStringLiteral("kein Schlüssel"), clClient(12)};
         }),
         0, {QStringLiteral("50% Rabatt GmbH")}},
        {"workgroup", with([&](TKLClientsFilter &f) { f.FilterWorkgroup_Nr = north; }), 0,
         {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
    };
    for (const auto &c : cases) {
        TKLClientsSession s = anna();
        // Only this value separates the two euro cases. With 1031 as the system's currency a
        // client without a currency counts as euro; with 1033 it does not.
        s.systemCurrency = c.systemCurrency;
        EXPECT_EQ(sortedNamesOf(c.filter, s), c.read) << c.what;
    }
    // in the workgroup mode the rows carry their workgroup's name and group by it
    TKLClientsSession workgroups = anna();
    workgroups.workgroupModeActive = true;
    workgroups.workgroupMode = klwmMultiWorkgroup;
    TKLClientsFilter byWorkgroup;
    byWorkgroup.GroupBy = klgbclWorkgroup;
    // The statement has to bring the workgroup's name along in the rows, since the node step below
    // gets an empty context and takes the group from the row.
    const auto q = open(KLBuildClientsSQL(byWorkgroup, workgroups));
    QStringList tree;
    for (const TKLClientNodeStep &step :
         KLClientNodeSteps(KLReadClientRows(*q), byWorkgroup, klgbclWorkgroup, TKLClientNodeContext())) {
        if (step.group)
            tree << QStringLiteral("[%1]").arg(step.group->groupbytext);
        tree << step.client.clientname;
    }
    // The clients that were not given the workgroup do not appear in this tree at all, not even
    // under a group for the rest.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("[Nord]"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
}

TEST_F(ClientsQueryDb, StateFiltersNarrowTheList)
{
    // Albers' birthday is in April (the month after the pinned March), Berger gets a Christmas card
    exec(QStringLiteral("update contacts set send_card_birthday = 1, birthday = ? where contact_nr = ?"),
         {localAt(1980, 4, 20), clContact(1)});
    exec(QStringLiteral("update contacts set send_card_christmas = 1 where contact_nr = ?"), {clContact(2)});
    // State 0 makes the project an open one, so "Gamma" is expected both among the clients with
    // projects and among those with open projects.
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                        "accountmode, lastchange) values (?, ?, ?, 'Auftrag', 0, 2, :utcnow)"),
         {QStringLiteral("{7DB00000-0000-4000-8000-000000000001}"),
          QStringLiteral("{7DB00000-0000-4000-8000-000000000001}"), clClient(3)});
    QStringList active = visibleNames();
    active.removeAll(QStringLiteral("Referenz GmbH"));
    // The gift list and the open invoices are empty because no contact is marked for a gift and no
    // invoice is written here. They still show that the statement runs on the server.
    const struct {
        TqvKLTreeClientsFilterState state;
        QStringList read;
    } cases[] = {
        {klfsclActive, active},
        {klfsclInactive, {QStringLiteral("Referenz GmbH")}},
        {klfsclBirthdaycardlist, {QStringLiteral("Alpha")}},
        {klfsclChristmascardlist, {QStringLiteral("Beta")}},
        {klfsclChristmasgiftlist, {}},
        {klfsclProjectsAssigned, {QStringLiteral("Gamma")}},
        {klfsclOpenProjects, {QStringLiteral("Gamma")}},
        {klfsclOpenInvoices, {}},
    };
    for (const auto &c : cases) {
        TKLClientsFilter f;
        f.FilterState = c.state;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << int(c.state);
    }
}

TEST_F(ClientsQueryDb, WithoutARightToSeeOthersAUserSeesTheClientsHeCreatedOrWorksFor)
{
    // "Beta" is the one client created by Anna; no project assignments are added, so it is all she
    // may see as her own.
    exec(QStringLiteral("update clients set creator_nr = ? where client_nr = ?"), {kClAnna, clClient(2)});
    TKLClientsSession own = anna();
    own.visibleAll = false;
    own.useProjectAssignments = true;
    EXPECT_EQ(namesOf(TKLClientsFilter(), own), QStringList{QStringLiteral("Beta")});
    // the own mode narrows a user who could see all
    TKLClientsSession all = anna();
    all.useProjectAssignments = true;
    TKLClientsFilter mine;
    // The session may see all clients here, so the narrowing comes from the filter's own mode and
    // not from a missing right.
    mine.Visibilitymode = klvmOwn;
    EXPECT_EQ(namesOf(mine, all), QStringList{QStringLiteral("Beta")});
    // a single-user installation has no one else's clients
    own.singleUser = true;
    EXPECT_EQ(sortedNamesOf(TKLClientsFilter(), own), visibleNames());
}

TEST_F(ClientsQueryDb, OneClientsKeyReadsItOnlyWhileTheListWouldShowIt)
{
    // The key is the third argument of KLBuildClientsSQL and comes on top of the filter and the
    // session instead of replacing them. That is why a client can be asked for by key and still
    // give no row.
    const auto one = [&](const TKLClientsFilter &f, const QString &key) {
        const auto q = open(KLBuildClientsSQL(f, anna(), key));
        QStringList read;
        for (q->First(); !q->Eof(); q->Next())
            read << q->FieldByName(QStringLiteral("clientname")).AsString();
        return read;
    };
    EXPECT_EQ(one(TKLClientsFilter(), clClient(2)), QStringList{QStringLiteral("Beta")});
    // above Anna's level, filtered out, or no key: no row (the tree then removes the client's row)
    EXPECT_TRUE(one(TKLClientsFilter(), clClient(12)).isEmpty());
    TKLClientsFilter active;
    active.FilterState = klfsclActive;
    EXPECT_TRUE(one(active, clClient(11)).isEmpty());
    // A text that is no key must give no row; placed in the statement unchecked, it would make the
    // condition true for every client.
    EXPECT_TRUE(one(TKLClientsFilter(), QStringLiteral("' or '1'='1")).isEmpty());
    // grouped by category once per category
    TKLClientsFilter category;
    category.GroupBy = klgbclCategory;
    // "Alpha" is in "Bestand" and "Messe", so one key can give two rows. Code that refreshes a
    // single client must not count on one row at most.
    EXPECT_EQ(one(category, clClient(1)), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
}

TEST_F(ClientsQueryDb, GroupingByCategoryListsAClientUnderEachCategoryAndNoneWithout)
{
    TKLClientsFilter f;
    f.GroupBy = klgbclCategory;
    const TKLClientsSession session = anna();
    const auto q = open(KLBuildClientsSQL(f, session));
    const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
    const TKLClientNodeContext context;
    QStringList tree;
    // The nodes get the effective grouping and not the one in the filter, as the session can rule
    // a grouping out.
    for (const TKLClientNodeStep &step : KLClientNodeSteps(rows, f, KLClientsEffectiveGroupBy(f.GroupBy, session), context)) {
        if (step.group)
            tree << QStringLiteral("[%1]").arg(step.group->groupbytext);
        tree << step.client.clientname + u'@' + step.client.groupby;
    }
    // Group rows open when the key changes, so the statement must deliver the rows ordered by
    // category. Otherwise "[Bestand]" could open twice, as "Alpha" belongs to both categories.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("[Bestand]"), QStringLiteral("Alpha@Bestand"),
                                 QStringLiteral("Beta@Bestand"), QStringLiteral("[Messe]"),
                                 QStringLiteral("Alpha@Messe")}));
}

TEST_F(ClientsQueryDb, GroupingByWorkgroupOutsideTheWorkgroupModeIsNoGrouping)
{
    TKLClientsFilter f;
    f.GroupBy = klgbclWorkgroup;
    TKLClientsSession session = anna();
    // The mode itself is set below, but it is not active, and that decides: workgroup grouping
    // falls back to none.
    session.workgroupModeActive = false;
    session.workgroupMode = klwmMultiWorkgroup;
    const TqvKLTreeClientsGroupBy groupBy = KLClientsEffectiveGroupBy(f.GroupBy, session);
    EXPECT_EQ(groupBy, klgbclNone);
    // The filter still asks for workgroups here, so the statement builder has to apply the same
    // fallback itself; otherwise clients without a workgroup could go missing from the list.
    const auto q = open(KLBuildClientsSQL(f, session));
    const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
    QStringList read;
    for (const TKLClientNodeStep &step : KLClientNodeSteps(rows, f, groupBy, TKLClientNodeContext())) {
        EXPECT_FALSE(step.group.has_value()) << step.client.clientname.toStdString();
        EXPECT_TRUE(step.client.groupby.isEmpty());
        read << step.client.clientname;
    }
    read.sort();
    EXPECT_EQ(read, visibleNames());
}

TEST_F(ClientsQueryDb, WithTheContactColumnAClientWithoutItsMainContactIsNotListed)
{
    TKLClientsFilter f;
    // Showing the contact's name brings the main contact into the statement, and a client whose
    // key finds no contact drops out through that join.
    f.VisibleColumns.include(klclContactname);
    const auto q = open(KLBuildClientsSQL(f, anna()));
    QStringList read;
    for (const TKLClientNodeStep &step :
         KLClientNodeSteps(KLReadClientRows(*q), f, klgbclNone, TKLClientNodeContext())) {
        read << step.client.clientname;
        // The shown name is built from the first name's initial and the last name: Anna Albers
        // becomes "A. Albers".
        if (step.client.clientname == QStringLiteral("Alpha"))
            EXPECT_EQ(step.client.contactname, QStringLiteral("A. Albers"));
        if (step.client.clientname == QStringLiteral("Beta"))
            EXPECT_EQ(step.client.contactname, QStringLiteral("B. Berger"));
    }
    // Gamma's main contact key names no contact; the others name theirs or the none contact
    read.sort();
    QStringList expected = visibleNames();
    expected.removeAll(QStringLiteral("Gamma"));
    EXPECT_EQ(read, expected);
}

TEST_F(ClientsQueryDb, BadSearchInputInAnyFieldGivesNoSqlError)
{
    // The emoji lies outside the Basic Multilingual Plane and takes four bytes in UTF-8, more than
    // MySQL's three-byte character set can hold.
    const QString nonBmp = QStringLiteral("M\u00fcller \U0001F600");
    // Quotes, braces, brackets, wildcards and escape signs each stand alone, where a mistake in
    // quoting is most likely to break the statement. The text of 10000 characters tests the
    // length.
    const QString texts[] = {QStringLiteral("'"),  QStringLiteral("\""), QStringLiteral("{"),  QStringLiteral("}"),
                             QStringLiteral("{{x}}"), QStringLiteral("%"), QStringLiteral("_"),  QStringLiteral("["),
                             QStringLiteral("]"),  QStringLiteral("!"),  QStringLiteral("\\"), QString(10000, u'\u00e4'),
                             nonBmp,               QStringLiteral("a*b*")};
    const TKLClientsSession session = anna();
    int sent = 0;
    int held = 0;
    for (const QString &text : texts) {
        // Running over the enum's count takes in search fields added later without a change here,
        // as long as their values run on from 0.
        for (int field = 0; field < EnumCount<TqvKLTreeClientsSearchfield>; ++field) {
            TKLClientsFilter f;
            f.FilterText = text;
            f.FilterSearchField = static_cast<TqvKLTreeClientsSearchfield>(field);
            f.FilterUserField = 3;
            // The filter is reused: the first pass searches the text in the field, and the second
            // also sets it as the client number, which then outweighs the search.
            for (const bool asNumber : {false, true}) {
                if (asNumber)
                    f.FilterClientId = text;
                const TKLClientsStatement st = KLBuildClientsSQL(f, session);
                if (!KLClientsStatementSendable(st, session.databaseType)) {
                    // MySQL and MariaDB cannot compare such a text: nothing is sent
                    EXPECT_EQ(session.databaseType, kldbtMySQL);
                    EXPECT_EQ(text, nonBmp);
                    // Held statements are counted so that the totals below prove no combination
                    // was lost.
                    ++held;
                    continue;
                }
                try {
                    const auto q = open(st);
                    // All rows are read, because a server may report an error only while fetching.
                    // No input may bring up the client above Anna's level.
                    for (q->First(); !q->Eof(); q->Next())
                        EXPECT_NE(q->FieldByName(QStringLiteral("clientname")).AsString(), QStringLiteral("Geheim"));
                    ++sent;
                } catch (const std::exception &e) {
                    // The failure is recorded and the loop goes on, so one run shows every bad
                    // combination. The text is cut to 20 characters because of the very long one.
                    ADD_FAILURE() << "field " << field << " number " << asNumber << " text "
                                  << text.left(20).toStdString() << ": " << e.what();
                }
            }
        }
    }
    // On MySQL exactly one text is held back, in both passes of each field; on other servers none
    // is.
    EXPECT_EQ(held, session.databaseType == kldbtMySQL ? 2 * EnumCount<TqvKLTreeClientsSearchfield> : 0);
    // With 14 texts and two passes, each field accounts for 28 combinations. A statement that
    // raised an error is in neither count, so the sum falls short then.
    EXPECT_EQ(sent + held, int(std::size(texts)) * 2 * EnumCount<TqvKLTreeClientsSearchfield>);
}

} // namespace
} // namespace kl::test
