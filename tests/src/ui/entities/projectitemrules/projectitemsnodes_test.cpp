// The nodes of the project items list built from rows without a database:
// the placement of main and sub-projects, the groups of rows without an
// employee, currency, user field value or client, the category nodes, the
// item record, and one row read again that moves into its group.

#include "kl_qstringprint.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "projectitemsnodes.h"
#include "projectitemsums.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemsnodes {
namespace {

// Rows carry this key where they have no employee, category or archive. It has to be read as "no
// value" and must not open a category node or count as an archive.
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kUserA = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kUserB = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-00000000000A}");
const QString kCatA = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
const QString kCatB = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
const QString kArchive = QStringLiteral("{7B000000-0000-4000-8000-00000000000A}");
QString project(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString item(int n) { return QStringLiteral("{79000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// With projectNr equal to parentNr the row belongs to a main project, otherwise to a sub-project
// of parentNr. No has_ flag is set here, so an optional column counts as missing until a test sets
// both its value and its flag.
TKLProjectItemRow row(int n, int projectNr, int parentNr, const QString &projectname)
{
    TKLProjectItemRow r;
    r.projectitem_nr = item(n);
    r.projectitemname = QStringLiteral("Leistung %1").arg(n);
    r.project_nr = project(projectNr);
    r.parent_project_nr = project(parentNr);
    r.projectname = projectname;
    r.client_nr = kClient;
    r.clientname = QStringLiteral("Kunde");
    r.user_nr = kUserA;
    r.username = QStringLiteral("Anna Albers");
    r.itemcategory_nr = kEmptyKey;
    r.accountable = true;
    r.quantity = 1;
    r.itemdate = 45352;   // 01.03.2024
    return r;
}

// Supplies what the node code asks for from outside: the currency symbol, the anonymous name and
// the user field captions. The symbol is the euro for 1031 and CHF for any other number, and the
// second caption belongs to klgbpiUserdef2.
TKLProjectItemsNodeEnv env(TqvKLTreeProjectItemsGroupBy groupBy, bool byCategory = false)
{
    TKLProjectItemsNodeEnv e;
    e.GroupBy = groupBy;
    e.GroupByCategory = byCategory;
    e.currencySymbol = [](int lcid) { return lcid == 1031 ? QStringLiteral("€") : QStringLiteral("CHF"); };
    e.anonymousName = [] { return QStringLiteral("Mitarbeiter X"); };
    e.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("Auftrag")};
    return e;
}

// items[i] is the node made from rows[i], wherever the grouping has placed it. The pointers lead
// into the tree, so both are kept together.
struct Built {
    TKLProjectItemNodeTree tree;
    std::vector<PVirtualNode> items;
};

void build(Built &b, const std::vector<TKLProjectItemRow> &rows, const TKLProjectItemsNodeEnv &e)
{
    // One state goes through all rows, which lets a row join the group opened by the row before
    // it. The last argument is false for this first read; the tests of a row read again pass true
    // and a new state.
    TKLProjectItemsGroupState state;
    for (const TKLProjectItemRow &r : rows)
        b.items.push_back(KLProjectItemsAddItem(b.tree, r, e, state, false));
}

const TProjectItemRec &rec(const TVirtualNode *node)
{
    const TProjectItemRec *r = KLProjectItemRecOf(node);
    // ASSERT_NE can't be used in a function that returns a value. The failure is recorded and the
    // empty static record lets the test go on without following a null pointer.
    EXPECT_NE(r, nullptr);
    static const TProjectItemRec none;
    return r ? *r : none;
}

const TVirtualNode *rootChild(Built &b, int i)
{
    return b.tree.root()->children.at(size_t(i)).get();
}

TEST(ProjectItemsNodes, ASubProjectGoesBelowItsMainProjectAndOneWithoutItsMainProjectIsARoot)
{
    Built b;
    // P (1) with its sub-project S (2); T (3) is a sub-project of Q (4), which has no rows
    build(b, {row(1, 1, 1, QStringLiteral("P")), row(2, 1, 1, QStringLiteral("P")), row(3, 2, 1, QStringLiteral("S")),
              row(4, 3, 4, QStringLiteral("T"))},
          env(klgbpiProject));
    ASSERT_EQ(b.tree.root()->childCount(), 2);
    const TVirtualNode *p = rootChild(b, 0);
    const TVirtualNode *t = rootChild(b, 1);
    EXPECT_EQ(rec(p).Nodetype, ntpiProject);
    EXPECT_EQ(rec(p).groupby, project(1));
    EXPECT_EQ(rec(t).groupby, project(3));
    // The two items of P were added before the row of S, so S is the third child.
    ASSERT_EQ(p->childCount(), 3);   // two items and the node of S
    const TVirtualNode *s = p->children[2].get();
    EXPECT_EQ(rec(s).Nodetype, ntpiProject);
    EXPECT_EQ(rec(s).project_nr, project(2));
    EXPECT_EQ(rec(s).parent_project_nr, project(1));
    EXPECT_EQ(b.items[2]->parent, s);
    EXPECT_EQ(b.items[3]->parent, t);
    EXPECT_EQ(b.items[0]->parent, p);
}

TEST(ProjectItemsNodes, ProjectNodesCarryCaptionIconColourAndKeys)
{
    // Project 2 is a sub-project of project 1, but no row of project 1 is built. Its node
    // therefore is the first child of the root.
    TKLProjectItemRow r = row(1, 2, 1, QStringLiteral("Planung"));
    r.mainprojectname = QStringLiteral("Umbau");
    r.projectnumber = QStringLiteral("P-10.2");
    r.icon = 42;
    r.has_project_color = true;
    r.project_color = 0x00AA00;
    r.has_currency_lcid = true;
    r.currency_lcid = 2055;
    TKLProjectItemsNodeEnv e = env(klgbpiProject);
    e.ShowProjectNumbers = true;
    Built b;
    build(b, {r}, e);
    const TProjectItemRec &p = rec(rootChild(b, 0));
    // The expected caption comes from the same function the program has for it, so this checks
    // which parts are passed and in what order, not how they are joined. The next check makes sure
    // that the number really shows.
    EXPECT_EQ(p.projectname, KLBuildProjectname(QStringLiteral("Kunde"), QStringLiteral("Umbau"), QStringLiteral("Planung"),
                                                QStringLiteral("P-10.2"), 0, QString()));
    EXPECT_TRUE(p.projectname.contains(QStringLiteral("P-10.2")));
    EXPECT_EQ(p.groupbytext, p.projectname);
    EXPECT_EQ(p.nodeimageindex, 42);
    EXPECT_EQ(p.nodecolor, 0x00AA00);
    EXPECT_EQ(p.currency_lcid, 2055);
    EXPECT_EQ(p.client_nr, kClient);
    // with a master project the main project leaves the caption
    e.MasterProject_Nr = project(1);
    e.MasterClient_Nr = kClient;
    EXPECT_EQ(KLProjectItemsProjectCaption(r, e), KLBuildProjectname(QString(), QString(), QStringLiteral("Planung"),
                                                                    QStringLiteral("P-10.2"), 0, QString()));
}

// One grouping with one change to the standard row and the group node expected from it. An image
// of -1 means the node has no icon of its own.
struct GroupCase {
    const char *name;
    TqvKLTreeProjectItemsGroupBy groupBy;
    std::function<void(TKLProjectItemRow &)> change;
    QString caption;
    int image;
    TKLProjectItemNodeType kind;
};

class ProjectItemsGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ProjectItemsGroups, ARowFallsIntoTheGroupOfItsValue)
{
    const GroupCase &c = GetParam();
    // The row starts with a value for every grouping of the cases, and the optional columns are
    // flagged as present. A case then only has to take away the value it is about.
    TKLProjectItemRow r = row(1, 1, 1, QStringLiteral("P"));
    r.has_currency_lcid = true;
    r.currency_lcid = 1031;
    r.has_userdefined.fill(true);
    r.userdefined[1] = QStringLiteral("A-17");
    // The change has to run after the defaults, or they would overwrite it. NoCurrency, for
    // instance, sets the number to 0 while its flag stays true: the column is there but holds no
    // currency.
    c.change(r);
    Built b;
    build(b, {r}, env(c.groupBy));
    ASSERT_EQ(b.tree.root()->childCount(), 1);
    const TVirtualNode *group = rootChild(b, 0);
    EXPECT_EQ(rec(group).Nodetype, c.kind);
    EXPECT_EQ(rec(group).groupbytext, c.caption);
    EXPECT_EQ(rec(group).nodeimageindex, c.image);
    EXPECT_EQ(b.items[0]->parent, group);
}

// Each grouping comes with a value and without one, and a missing value gets a group with a
// caption of its own. A user field of three blanks counts as having no content. The function at
// the end turns the name of a case into the test name, so names must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectItemsGroups,
    ::testing::Values(
        GroupCase{"User", klgbpiUser, [](TKLProjectItemRow &) {}, QStringLiteral("Anna Albers"), 28, ntpiUser},
        GroupCase{"NoUser", klgbpiUser,
                  [](TKLProjectItemRow &r) {
                      r.username.clear();
                      r.user_nr = kEmptyKey;
                  },
                  QStringLiteral("< ohne Mitarbeiter >"), 100, ntpiUser},
        GroupCase{"Currency", klgbpiCurrency, [](TKLProjectItemRow &) {}, QStringLiteral("€"), -1, ntpiCurrency},
        GroupCase{"NoCurrency", klgbpiCurrency, [](TKLProjectItemRow &r) { r.currency_lcid = 0; },
                  QStringLiteral("< Ohne Währung >"), -1, ntpiCurrency},
        GroupCase{"Userdef", klgbpiUserdef2, [](TKLProjectItemRow &) {}, QStringLiteral("Auftrag: A-17"), -1,
                  ntpiMasterGroup},
        GroupCase{"BlankUserdef", klgbpiUserdef2, [](TKLProjectItemRow &r) { r.userdefined[1] = QStringLiteral("   "); },
                  QStringLiteral("Auftrag: < ohne Inhalt >"), -1, ntpiMasterGroup},
        GroupCase{"Client", klgbpiClient, [](TKLProjectItemRow &) {}, QStringLiteral("Kunde"), -1, ntpiClient},
        GroupCase{"NoClient", klgbpiClient, [](TKLProjectItemRow &r) { r.clientname.clear(); },
                  QStringLiteral("< ohne Kunde >"), -1, ntpiClient}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProjectItemsNodes, RowsOfOneValueShareAGroupAndANewValueOpensTheNext)
{
    std::vector<TKLProjectItemRow> rows{row(1, 1, 1, {}), row(2, 1, 1, {}), row(3, 1, 1, {}), row(4, 1, 1, {})};
    // The rows now read Anna, Anna, Bernd, nobody, which gives three groups with two, one and one
    // items.
    rows[2].username = QStringLiteral("Bernd Bauer");
    rows[2].user_nr = kUserB;
    rows[3].username.clear();
    rows[3].user_nr = kEmptyKey;
    Built b;
    build(b, rows, env(klgbpiUser));
    ASSERT_EQ(b.tree.root()->childCount(), 3);
    EXPECT_EQ(rootChild(b, 0)->childCount(), 2);
    EXPECT_EQ(rec(rootChild(b, 1)).user_nr, kUserB);
    EXPECT_EQ(rec(rootChild(b, 1)).groupby, QStringLiteral("Bernd Bauer"));
    // The group without an employee uses its caption as key too, while the item below it keeps an
    // empty name.
    EXPECT_EQ(rec(rootChild(b, 2)).groupby, QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(rec(b.items[3]).username, QString());   // an item without employee shows no name
}

TEST(ProjectItemsNodes, MonthGroupsCarryTheFirstDateAndTheMonthName)
{
    std::vector<TKLProjectItemRow> rows{row(1, 1, 1, {}), row(2, 1, 1, {}), row(3, 1, 1, {})};
    // The last day of March and the first of April are one day apart but fall into different
    // months. The key is year and month, so the rows give 202403 twice and 202404 once.
    rows[1].itemdate = 45382;   // 31.03.2024
    rows[2].itemdate = 45383;   // 01.04.2024
    Built b;
    build(b, rows, env(klgbpiMonth));
    ASSERT_EQ(b.tree.root()->childCount(), 2);
    EXPECT_EQ(rec(rootChild(b, 0)).groupby, QStringLiteral("202403"));
    EXPECT_EQ(rec(rootChild(b, 0)).itemdate, 45352);
    // Formatted by the same function, so the check doesn't depend on the language of the month
    // names.
    EXPECT_EQ(rec(rootChild(b, 0)).groupbytext, FormatDateTime(QStringLiteral("mmmm yyyy"), 45352));
    EXPECT_EQ(rec(rootChild(b, 1)).groupby, QStringLiteral("202404"));
}

TEST(ProjectItemsNodes, AnonymousNamesHideTheEmployeeButKeepTheGroupKey)
{
    TKLProjectItemsNodeEnv e = env(klgbpiUser);
    e.anonymousNames = true;
    Built b;
    build(b, {row(1, 1, 1, {})}, e);
    EXPECT_EQ(rec(rootChild(b, 0)).groupbytext, QStringLiteral("Mitarbeiter X"));
    // The key keeps the real name because rows are matched by it. With the anonymous name as key,
    // all employees would fall into one group.
    EXPECT_EQ(rec(rootChild(b, 0)).groupby, QStringLiteral("Anna Albers"));
    EXPECT_EQ(rec(b.items[0]).username, QStringLiteral("Mitarbeiter X"));
    // the row read again still finds the group of its employee
    TKLProjectItemsGroupState fresh;
    TKLProjectItemRow again = row(1, 1, 1, {});
    again.quantity = 3;
    const PVirtualNode node = KLProjectItemsAddItem(b.tree, again, e, fresh, true);
    // The same node comes back with new values. A second node for the item or a second group for
    // Anna would fail here or in the next check.
    EXPECT_EQ(node, b.items[0]);
    EXPECT_EQ(b.tree.root()->childCount(), 1);
    EXPECT_FLOAT_EQ(rec(node).quantity, 3.0f);
}

TEST(ProjectItemsNodes, CategoriesOpenBelowTheGroupAndTheEmptyCategoryStaysDirectlyBelowIt)
{
    // Three rows belong to project 1 and the last to project 2. The third keeps the empty category
    // key from row().
    std::vector<TKLProjectItemRow> rows{row(1, 1, 1, {}), row(2, 1, 1, {}), row(3, 1, 1, {}), row(4, 2, 2, {})};
    rows[0].itemcategory_nr = kCatA;
    rows[0].itemcategoryname = QStringLiteral("Material");
    rows[0].itemcategorycolor = 0x3366FF;
    rows[1].itemcategory_nr = kCatB;
    rows[1].itemcategoryname = QStringLiteral("Reise");
    rows[3].itemcategory_nr = kCatA;           // the same category in the next project
    rows[3].itemcategoryname = QStringLiteral("Material");
    Built b;
    build(b, rows, env(klgbpiProject, true));
    ASSERT_EQ(b.tree.root()->childCount(), 2);
    const TVirtualNode *p1 = rootChild(b, 0);
    // Two category nodes and the item without a category, in the order of the rows.
    ASSERT_EQ(p1->childCount(), 3);
    const TProjectItemRec &material = rec(p1->children[0].get());
    EXPECT_EQ(material.Nodetype, ntpiCategory);
    EXPECT_EQ(material.groupbycategory, QStringLiteral("Material"));
    EXPECT_EQ(material.categorycolor, 0x3366FF);
    EXPECT_EQ(material.itemcategory_nr, kCatA);
    EXPECT_EQ(b.items[0]->parent, p1->children[0].get());
    EXPECT_EQ(b.items[1]->parent, p1->children[1].get());
    EXPECT_EQ(b.items[2]->parent, p1);                       // no category
    const TVirtualNode *p2 = rootChild(b, 1);
    // A category node belongs to one group only. Material already exists below the first project,
    // yet the second one gets a node of its own.
    ASSERT_EQ(p2->childCount(), 1);
    EXPECT_EQ(rec(p2->children[0].get()).Nodetype, ntpiCategory);
    EXPECT_EQ(b.items[3]->parent, p2->children[0].get());
}

TEST(ProjectItemsNodes, TheItemRecordTakesTheRowAndItsOptionalColumns)
{
    TKLProjectItemRow r = row(1, 1, 1, QStringLiteral("P"));
    r.accountable = false;
    // A negative rate is read as 0 even though the column is present.
    r.vatpercentage = -5;
    r.has_vatpercentage = true;
    // A date alone is enough to make the item accounted.
    r.date_accounted = 45360;
    r.bookingarchive_nr = kArchive;
    r.has_bookingarchive_nr = true;
    r.userdefined[0] = QStringLiteral("K1");   // the query lacks the column: not taken
    r.comment = QStringLiteral("Notiz");
    r.Price_Payable = 52000;
    r.daterange_priceperhour = 900000;          // the column is missing: 0
    // This name hides the helper rec() for the rest of the test.
    const TProjectItemRec rec = KLProjectItemsItemRec(r, env(klgbpiNone));
    EXPECT_EQ(rec.Nodetype, ntpiProjectItem);
    EXPECT_EQ(rec.nodetext, QStringLiteral("Leistung 1"));
    EXPECT_EQ(rec.nodecomment, QStringLiteral("Notiz"));
    // The icon marks an item that is not accountable. Once accountable is set further down, the
    // index is -1.
    EXPECT_EQ(rec.nodeimageindex, 177);
    EXPECT_FLOAT_EQ(rec.vatpercentage, 0.0f);
    EXPECT_TRUE(rec.accounted);
    EXPECT_EQ(rec.bookingarchive_nr, kArchive);
    EXPECT_EQ(rec.userdef1, QString());
    EXPECT_EQ(rec.PricePayable.value, 52000);
    EXPECT_EQ(rec.daterange_priceperhour_extern.value, 0);
    EXPECT_EQ(rec.currency_lcid, 0);

    // The same row again with three changes: accountable, the user field's column now present, and
    // the empty key as archive. The text "K1" was there before, so only the flag makes the
    // difference.
    r.accountable = true;
    r.has_userdefined[0] = true;
    r.bookingarchive_nr = kEmptyKey;
    const TProjectItemRec second = KLProjectItemsItemRec(r, env(klgbpiNone));
    EXPECT_EQ(second.nodeimageindex, -1);
    EXPECT_EQ(second.userdef1, QStringLiteral("K1"));
    EXPECT_EQ(second.bookingarchive_nr, QString());   // the empty key is no archive
}

TEST(ProjectItemsNodes, ARowReadAgainMovesIntoItsGroupAndTheGroupItLeftGoes)
{
    std::vector<TKLProjectItemRow> rows{row(1, 1, 1, {}), row(2, 1, 1, {})};
    rows[1].username = QStringLiteral("Bernd Bauer");
    rows[1].user_nr = kUserB;
    Built b;
    build(b, rows, env(klgbpiUser, true));
    ASSERT_EQ(b.tree.root()->childCount(), 2);
    // item 2 is now Anna's and in category Material
    TKLProjectItemRow again = rows[1];
    again.username = QStringLiteral("Anna Albers");
    again.user_nr = kUserA;
    again.itemcategory_nr = kCatA;
    again.itemcategoryname = QStringLiteral("Material");
    TKLProjectItemsGroupState state;
    const PVirtualNode node = KLProjectItemsAddItem(b.tree, again, env(klgbpiUser, true), state, true);
    // The node is moved, not made anew, so a pointer held to it stays good after the read.
    EXPECT_EQ(node, b.items[1]);
    ASSERT_EQ(b.tree.root()->childCount(), 1);   // Bernd's group is gone
    const TVirtualNode *anna = rootChild(b, 0);
    // Item 1 stays directly below Anna. The Material node is opened behind it as the second child
    // and takes in item 2.
    ASSERT_EQ(anna->childCount(), 2);
    EXPECT_EQ(rec(anna->children[1].get()).Nodetype, ntpiCategory);
    EXPECT_EQ(node->parent, anna->children[1].get());
}

TEST(ProjectItemsNodes, InProjectGroupingARowReadAgainWithoutAProjectNodeGoesToTheRoot)
{
    Built b;
    build(b, {row(1, 1, 1, {})}, env(klgbpiProject));
    TKLProjectItemsGroupState state;
    // Unlike the first read, reading a row again opens no project node. Project 5 has none, so the
    // item itself stands at the root.
    const PVirtualNode fresh = KLProjectItemsAddItem(b.tree, row(2, 5, 5, {}), env(klgbpiProject), state, true);
    ASSERT_EQ(b.tree.root()->childCount(), 2);
    EXPECT_EQ(fresh->parent, b.tree.root());
    EXPECT_EQ(rec(fresh).Nodetype, ntpiProjectItem);
    // a new row of a project with a node goes below it
    const PVirtualNode second = KLProjectItemsAddItem(b.tree, row(3, 1, 1, {}), env(klgbpiProject), state, true);
    // The item that went to the root in between must not become the parent: the row goes by its
    // project's node, still the first child of the root.
    EXPECT_EQ(second->parent, rootChild(b, 0));
    EXPECT_EQ(KLProjectItemsFindByNr(b.tree.root(), item(3)), second);
}

} // namespace
} // namespace kl::test::projectitemsnodes
