// The project items list's statement run on every test server (the database
// of projectitemsquery_testdb.h): the period of a named date filter, the
// masters with their sub-projects, category and employee lists with tokens
// that are no keys, the bound search text, the items without employee, the
// billing state and booking archive, the user's visibility and the invoice
// lines read with the statement as their sub-query (for a period and for the
// list without master), and a project filter the server cannot run.

#include "projectitemsquery_testdb.h"

#include "datefunc.h"
#include "projectitemprint.h"

namespace kl::test {
namespace {

// Adds to the shared fixture the one read that the invoice tests need; rows, sessions and list
// filters come from ProjectItemsDbTest.
class ProjectItemsQueryDb : public ProjectItemsDbTest {
protected:
    // "item invoice date" of each invoice line read for the items of the list.
    QStringList invoiceLinesOf(const TKLProjectItemsFilter &filter)
    {
        // The invoice statement is built from the finished reading statement, not from the filter,
        // so the list's period, masters and employee filter narrow the lines as well. Reading as
        // annaSeesAll() keeps Bernd's items in, and the one invoiced item is his.
        const TKLProjectItemsStatement st = KLBuildProjectItemsInvoicedSQL(KLBuildProjectItemsSQL(filter, annaSeesAll()));
        const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        QStringList lines;
        // The invoice statement has no order by, so the lines come in no promised order. That does
        // not matter while the fixture holds a single invoice line; with a second one a comparison
        // with a fixed list could change from server to server.
        for (q->First(); !q->Eof(); q->Next())
            lines << q->FieldByName(QStringLiteral("projectitem_nr")).AsString().toUpper() + u' '
                         + q->FieldByName(QStringLiteral("invoice_nr")).AsString().toUpper() + u' '
                         + q->FieldByName(QStringLiteral("invoicedate")).AsDateTime().toQDate().toString(Qt::ISODate);
        return lines;
    }
};

// The clock stands at 14 March 2024, so the month runs from the 1st to the 31st. kAnfang at 1
// March 00:00 and kEnde at 31 March 18:00 are the edges that must be in, kApril at 1 April 00:00
// is the first moment that must be out. An upper bound of 31 March 00:00 would lose kEnde, one
// that includes 1 April 00:00 would bring kApril.
TEST_F(ProjectItemsQueryDb, ThisMonthReadsTheFirstAndTheLastDayButNotTheFirstOfTheNextMonth)
{
    TKLProjectItemsFilter f = hausList();
    f.FilterDate = klfdDateThisMonth;
    // The statement reports the first and last day of the period themselves, not the shifted
    // values it binds for its comparisons.
    const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(f, annaSeesAll());
    EXPECT_EQ(st.dateFrom, TDateTime::fromQDate(QDate(2024, 3, 1)));
    EXPECT_EQ(st.dateTill, TDateTime::fromQDate(QDate(2024, 3, 31)));
    const QStringList keys = keysOf(f, annaSeesAll());
    EXPECT_TRUE(keys.contains(kAnfang)) << keys.join(u' ').toStdString();
    EXPECT_TRUE(keys.contains(kEnde)) << keys.join(u' ').toStdString();
    EXPECT_FALSE(keys.contains(kApril)) << keys.join(u' ').toStdString();
    // the items of the sub-project come with the main project, the cancelled one never
    EXPECT_EQ(keys, (QStringList{kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde}));
}

TEST_F(ProjectItemsQueryDb, AMasterReadsItsProjectsWithTheirSubProjects)
{
    // Client and project master are joined with "and": "Andere GmbH" with the project "Haus" of
    // another client reads nothing. Once klimProject drops the project, the client alone is left
    // and brings kFremd. The sub-project as master reads kEnde only, as a project brings its
    // sub-projects but not its main project.
    const struct {
        QString client;
        QString project;
        TqvKLTreeIgnoreMaster ignored;
        QStringList read;
    } cases[] = {
        {QString(), kPiAnbau, {}, {kEnde}},
        {kPiMueller, QString(), {}, {kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde, kApril}},
        {kPiAndere, QString(), {}, {kFremd}},
        {kPiAndere, kPiHaus, {}, {}},
        {kPiAndere, kPiHaus, {klimProject}, {kFremd}},
        // a master that is no key reads nothing rather than everything
        {QStringLiteral("') or ('1'='1"), QString(), {}, {}},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = hausList();
        // Both masters are overwritten, so a row with an empty project also takes away the "Haus"
        // that hausList() sets.
        f.MasterClient_Nr = c.client;
        f.MasterProject_Nr = c.project;
        f.IgnoreMaster = c.ignored;
        EXPECT_EQ(keysOf(f, annaSeesAll()), c.read) << c.client.toStdString() << ' ' << c.project.toStdString();
    }
}

TEST_F(ProjectItemsQueryDb, CategoryAndEmployeeListsSkipTokensThatAreNoKeys)
{
    // Lists are split at semicolons and tokens that are no keys drop out one by one: the material
    // key followed by a piece of SQL still filters by material and reads kEnde. This differs from
    // a master, where a text that is no key empties the list. kOhne appears in the rows for Bernd
    // because hausList() leaves the option for items without employee on.
    const struct {
        QString categories;
        QString users;
        QStringList read;
    } cases[] = {
        {kPiServices + QStringLiteral(";;") + kPiMaterial, QString(),
         {kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde, kApril}},
        {kPiMaterial + QStringLiteral(";') or 1=1 --"), QString(), {kEnde}},
        // both filters at once: only items that match both
        {kPiServices, kPiBernd, {kOhne, kRechnung}},
        {QString(), QStringLiteral(";x;") + kPiBernd, {kOhne, kRechnung, kEnde}},
        // a list with no key at all narrows nothing
        {QStringLiteral(";;"), QString(),
         {kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde, kApril}},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = hausList();
        f.FilterItemCategory_Nr = c.categories;
        f.FilterUser_Nr = c.users;
        EXPECT_EQ(keysOf(f, annaSeesAll()), c.read) << c.categories.toStdString() << ' ' << c.users.toStdString();
    }
}

TEST_F(ProjectItemsQueryDb, TheSearchTextIsBoundAndFoundInsideTheNameWithoutRegardToCase)
{
    // The last two rows read nothing because the typed text is taken literally. As a LIKE wildcard
    // the underscore in "_nde" would stand for any character and find "Ende", which the row "nde"
    // does find.
    const struct {
        QString typed;
        QStringList read;
    } cases[] = {
        {QStringLiteral("O'Neil"), {kONeilItem}},
        {QStringLiteral("o'NEIL"), {kONeilItem}},
        {QStringLiteral("nde"), {kEnde}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral("_nde"), {}},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = hausList();
        f.FilterText = c.typed;
        const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(f, annaSeesAll());
        // The check runs over the whole statement, so a new row must not use a text that is part
        // of a column or table name: "name" would fail here because of projectitemname.
        EXPECT_FALSE(st.sql.contains(c.typed)) << st.sql.toStdString();
        EXPECT_EQ(keysOf(f, annaSeesAll()), c.read) << c.typed.toStdString();
    }
}

TEST_F(ProjectItemsQueryDb, ItemsWithoutEmployeeComeOnlyWithTheirOption)
{
    // The category filter takes kEnde (material) out of all four lists, which leaves kOhne and
    // Bernd's kRechnung as the items that the option and the employee filter move. kOhne stores
    // the empty key as its employee, not null, so it is the comparison with that key that is tried
    // here.
    TKLProjectItemsFilter f = hausList();
    f.FilterItemCategory_Nr = kPiServices;
    f.OptionsExt = {};
    EXPECT_EQ(keysOf(f, annaSeesAll()), (QStringList{kAnfang, kRechnung, kArchivItem, kNicht, kONeilItem, kApril}));
    // The option adds kOhne at its place by date, 5 March, between kAnfang and kRechnung.
    f.OptionsExt = {kloepiShowItemsWithNoUser};
    EXPECT_EQ(keysOf(f, annaSeesAll()),
              (QStringList{kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kApril}));
    // with an employee filter they come next to that employee's items
    f.FilterUser_Nr = kPiBernd;
    EXPECT_EQ(keysOf(f, annaSeesAll()), (QStringList{kOhne, kRechnung}));
    f.OptionsExt = {};
    EXPECT_EQ(keysOf(f, annaSeesAll()), (QStringList{kRechnung}));
}

TEST_F(ProjectItemsQueryDb, BillingStateAndBookingArchiveNarrowTheList)
{
    // The three billing states share out the eight items of "Haus" without overlap: five open, two
    // invoiced, one not accountable. kRechnung counts as invoiced through its invoice line,
    // kArchivItem without any line, through its booking. The last row also sets the period to
    // today, 14 March; kArchivItem is dated 7 March, so it is read only if the archive's key
    // switches the period off.
    const struct {
        TqvKLTreeProjectItemsFilterStatus status;
        TFilterBookingArchive archive;
        QString archive_nr;
        QStringList read;
    } cases[] = {
        {klfspiOpen, klfbaAll, QString(), {kAnfang, kOhne, kONeilItem, kEnde, kApril}},
        {klfspiInvoiced, klfbaAll, QString(), {kRechnung, kArchivItem}},
        {klfspiNotAccountable, klfbaAll, QString(), {kNicht}},
        {klfspiAll, klfbaOnlyWhenArchived, QString(), {kArchivItem}},
        {klfspiInvoiced, klfbaOnlyWhenNotArchived, QString(), {kRechnung}},
        {klfspiAll, klfbaAll, kPiArchive, {kArchivItem}},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = hausList();
        f.FilterStatus = c.status;
        f.FilterBookingArchive = c.archive;
        f.FilterBookingArchive_Nr = c.archive_nr;
        // a booking archive's items are read whatever the period
        f.FilterDate = c.archive_nr.isEmpty() ? klfdDateAll : klfdDateToday;
        EXPECT_EQ(keysOf(f, annaSeesAll()), c.read) << int(c.status) << ' ' << int(c.archive);
    }
}

TEST_F(ProjectItemsQueryDb, AUserWithoutVisibilityRightSeesHisOwnItemsUnlessHeIsAlone)
{
    // Without a right Anna gets her own five items, in the all mode just as in the own mode. The
    // option adds kOhne, which belongs to nobody, but not Bernd's kRechnung and kEnde. These two
    // come only in the last row, where a single user has no one to be shielded from.
    const struct {
        bool singleUser;
        bool noUserOption;
        TqvKLVisibilityMode mode;
        QStringList read;
    } cases[] = {
        {false, false, klvmAll, {kAnfang, kArchivItem, kNicht, kONeilItem, kApril}},
        {false, true, klvmAll, {kAnfang, kOhne, kArchivItem, kNicht, kONeilItem, kApril}},
        {false, false, klvmOwn, {kAnfang, kArchivItem, kNicht, kONeilItem, kApril}},
        {true, true, klvmAll, {kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde, kApril}},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = hausList();
        f.OptionsExt = c.noUserOption ? TqvKLTreeProjectItemsOptionsExt{kloepiShowItemsWithNoUser}
                                      : TqvKLTreeProjectItemsOptionsExt{};
        f.Visibilitymode = c.mode;
        // The session is made anew in each round, so a row's singleUser does not carry over to the
        // next.
        TKLProjectItemsSession s = anna();
        s.singleUser = c.singleUser;
        EXPECT_EQ(keysOf(f, s), c.read) << c.singleUser << c.noUserOption;
    }
    // the right to see all items lifts the restriction, except in the own mode
    TKLProjectItemsFilter own = hausList();
    // hausList() has the option for items without employee on, hence kOhne in this list; Bernd's
    // items are missing although rightAll is set.
    own.Visibilitymode = klvmOwn;
    EXPECT_EQ(keysOf(own, annaSeesAll()), (QStringList{kAnfang, kOhne, kArchivItem, kNicht, kONeilItem, kApril}));
}

TEST_F(ProjectItemsQueryDb, OneKeyReadsThatItemUnderEveryOtherCondition)
{
    // The key is one more condition beside the others and does not replace them. kEnde lies in the
    // sub-project of the master and is found, kFremd exists but belongs to another project. A text
    // that is no key must give an empty result and not fall back to the whole list.
    EXPECT_EQ(keysOf(hausList(), annaSeesAll(), kEnde), (QStringList{kEnde}));
    EXPECT_EQ(keysOf(hausList(), annaSeesAll(), kFremd), QStringList());
    EXPECT_EQ(keysOf(hausList(), annaSeesAll(), QStringLiteral("kein Schlüssel")), QStringList());
}

TEST_F(ProjectItemsQueryDb, TheRowCarriesItsProjectClientUnitCategoryAndEmployee)
{
    TKLProjectItemsFilter f = hausList();
    // kEnde is the item whose joined names tell the tables apart: its project differs from its
    // main project, its employee is not the signed-in user and its category is not the one of the
    // other items.
    const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(f, annaSeesAll(), kEnde);
    const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
    q->First();
    // Stops the test on an empty result, since the checks below read fields of the current row.
    ASSERT_FALSE(q->Eof());
    const auto text = [&](const char *name) { return q->FieldByName(QString::fromLatin1(name)).AsString(); };
    EXPECT_EQ(text("projectname"), QStringLiteral("Haus Anbau"));
    EXPECT_EQ(text("mainprojectname"), QStringLiteral("Haus"));
    EXPECT_EQ(text("clientname"), QStringLiteral("Müller KG"));
    EXPECT_EQ(text("itemunitname"), QStringLiteral("Std."));
    EXPECT_EQ(text("itemcategoryname"), QStringLiteral("Materialien"));
    // Looks for the last name alone, so the test does not fix how first and last name are put
    // together.
    EXPECT_TRUE(text("username").contains(QStringLiteral("Brandt"))) << text("username").toStdString();
    EXPECT_EQ(q->FieldByName(QStringLiteral("client_currency_lcid")).AsInteger(), 1031);
}

TEST_F(ProjectItemsQueryDb, TheInvoiceLinesAreReadForTheItemsOfTheStatement)
{
    TKLProjectItemsFilter f = hausList();
    // The date is the invoice's own, 10 March, not the 6 March of the item and its invoice line.
    EXPECT_EQ(invoiceLinesOf(f), (QStringList{kRechnung + u' ' + kPiInvoice + QStringLiteral(" 2024-03-10")}));
    // an item the statement does not read brings no line
    f.FilterUser_Nr = kPiAnna;
    // With Anna as the employee filter the list loses Bernd's kRechnung, and its invoice line has
    // to go with it.
    EXPECT_EQ(invoiceLinesOf(f), QStringList());
}

TEST_F(ProjectItemsQueryDb, ThePeriodAndTheListWithoutMasterReadTheirInvoiceLinesAndAFailingProjectFilterRaises)
{
    // The same single line is expected for the month and for the list without master: the item of
    // 6 March lies in both. The month also shows that the bound days of the period reach the
    // invoice statement.
    const QStringList invoiced{kRechnung + u' ' + kPiInvoice + QStringLiteral(" 2024-03-10")};
    TKLProjectItemsFilter month = hausList();
    month.FilterDate = klfdDateThisMonth;
    EXPECT_EQ(invoiceLinesOf(month), invoiced);
    // without a master (the list's option) every item the user may see, with its lines
    TKLProjectItemsFilter all = hausList();
    all.MasterProject_Nr.clear();
    all.DisplayDataWithoutMaster = true;
    const QStringList keys = keysOf(all, annaSeesAll());
    // kFremd belongs to the other client, so its presence proves that no master is left; kEnde
    // shows that the projects of "Haus" are still read.
    EXPECT_TRUE(keys.contains(kFremd)) << keys.join(u' ').toStdString();
    EXPECT_TRUE(keys.contains(kEnde)) << keys.join(u' ').toStdString();
    EXPECT_EQ(invoiceLinesOf(all), invoiced);
    // a project filter the server cannot run fails the read
    TKLProjectItemsFilter broken = hausList();
    broken.FilterProjectsSQL = QStringLiteral("select p.* from no_such_table p");
    // Building only writes text and does not fail on the unknown table. The error has to come from
    // opening the query and must reach the caller, as an empty list would look like a project
    // without items.
    const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(broken, annaSeesAll());
    EXPECT_ANY_THROW(KLDBOpenSQLParams(st.sql, st.params, false, main));
}

TEST_F(ProjectItemsQueryDb, TheGroupingsAndSortColumnsOfTheListOrderItsItems)
{
    // the list of "Haus" as the tree reads it
    const auto list = [](TqvKLTreeProjectItemsGroupBy groupBy, bool byCategory, int sortColumn) {
        TKLProjectItemsFilter f;
        f.MasterProject_Nr = kPiHaus;
        f.GroupBy = groupBy;
        f.GroupByCategory = byCategory;
        f.SortColumn = sortColumn;
        f.OptionsExt = {kloepiShowItemsWithNoUser};
        f.Visibilitymode = klvmAll;
        return f;
    };
    // each pair read in this order
    const auto inOrder = [](const QStringList &keys, const QList<QPair<QString, QString>> &pairs) {
        for (const auto &[first, second] : pairs) {
            // indexOf gives -1 for a missing key, and -1 is less than any position, so without
            // this check a missing first key would pass. A missing second key fails the comparison
            // below by itself.
            EXPECT_GE(keys.indexOf(first), 0) << first.toStdString();
            EXPECT_LT(keys.indexOf(first), keys.indexOf(second)) << first.toStdString() << " " << second.toStdString();
        }
    };
    // The pairs leave out "O'Neil" and "Ohne": which of them comes first depends on how a server's
    // collation weighs the apostrophe. The size of 8 covers them and shows that the cancelled item
    // is not read.
    const QStringList byName = keysOf(list(klgbpiNone, false, vtcpiProjectItemname), annaSeesAll());
    EXPECT_EQ(byName.size(), 8);
    inOrder(byName, {{kAnfang, kApril}, {kApril, kArchivItem}, {kArchivItem, kEnde}, {kEnde, kNicht},
                     {kNicht, kRechnung}});
    // by project: Haus before its sub-project "Haus Anbau", by name within
    const QStringList byProject = keysOf(list(klgbpiProject, false, vtcpiProjectItemname), annaSeesAll());
    // Both projects have "Haus" as main project and the same subprojectorder, so the project name
    // decides and "Haus Anbau" comes second. kEnde is its only item and therefore the last one,
    // though by name alone it would stand before kNicht.
    EXPECT_EQ(byProject.last(), kEnde);
    inOrder(byProject, {{kAnfang, kApril}, {kNicht, kRechnung}});
    const QStringList byCategory = keysOf(list(klgbpiProject, true, vtcpiItemdate), annaSeesAll());
    EXPECT_EQ(byCategory.size(), byName.size());
    EXPECT_EQ(byCategory.last(), kEnde);
    // by employee (Anna, then Bernd) and date
    const QStringList byEmployee = keysOf(list(klgbpiUser, false, vtcpiItemdate), annaSeesAll());
    // kApril (1 April, Anna) before kRechnung (6 March, Bernd) shows that the employee outranks
    // the date. The grouping sorts by the employee's key, and Anna's ends in A, Bernd's in B.
    // kOhne stays out of the pairs, as its place depends on how the empty key sorts against these
    // two.
    inOrder(byEmployee, {{kAnfang, kArchivItem}, {kArchivItem, kNicht}, {kNicht, kApril}, {kApril, kRechnung},
                         {kRechnung, kEnde}});
    TKLProjectItemsFilter services = list(klgbpiUser, false, vtcpiItemdate);
    services.FilterItemCategory_Nr = kPiServices;
    const QStringList ofServices = keysOf(services, annaSeesAll());
    EXPECT_TRUE(ofServices.contains(kAnfang));
    EXPECT_TRUE(ofServices.contains(kApril));
    EXPECT_FALSE(ofServices.contains(kEnde)) << "material";
    // one item read again under the list's order, and its invoice lines
    EXPECT_EQ(keysOf(list(klgbpiProject, false, vtcpiProjectItemname), annaSeesAll(), kEnde), QStringList{kEnde});
    EXPECT_EQ(keysOf(list(klgbpiNone, false, vtcpiProjectItemname), annaSeesAll(), kAnfang), QStringList{kAnfang});
    // The reading statement here has both a sort order and a single key. The key must still narrow
    // the invoice lines, while the order is not taken over.
    const TKLProjectItemsStatement one =
        KLBuildProjectItemsInvoicedSQL(KLBuildProjectItemsSQL(list(klgbpiProject, false, vtcpiProjectItemname),
                                                              annaSeesAll(), kRechnung));
    const auto q = KLDBOpenSQLParams(one.sql, one.params, false, main);
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("invoice_nr")).AsString().toUpper(), kPiInvoice);
}

TEST_F(ProjectItemsQueryDb, ThePrintoutsHeaderLooksUpTheProjectItsMainProjectClientAndNumber)
{
    // The fixture gives no project a number, so the sub-project gets one here before the lookups
    // read it.
    exec(QStringLiteral("update projects set projectnumber = 'P-7' where project_nr = ?"), {kPiAnbau});
    const TKLProjectItemsPrintLookups l = KLProjectItemsPrintLookupsDb();
    EXPECT_EQ(l.projectName(kPiAnbau), QStringLiteral("Haus Anbau"));
    EXPECT_EQ(l.mainProjectName(kPiAnbau), QStringLiteral("Haus"));
    EXPECT_EQ(l.clientOfProject(kPiAnbau).toUpper(), kPiMueller);
    EXPECT_EQ(l.projectNumber(kPiAnbau), QStringLiteral("P-7"));
    // A well-formed key without a project gives an empty name and no error.
    EXPECT_EQ(l.projectName(QStringLiteral("{88000000-0000-4000-8000-0000000000FF}")), QString());
}

} // namespace
} // namespace kl::test
