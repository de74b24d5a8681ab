// The client list's records from rows without a database: the group key and
// caption of each grouping, a new group row only when the key changes, a
// refreshed row put into its existing group, the currency filter with price
// tables and the category search leaving rows out, the checked rows, and the
// keys the tree hands out.

#include "clientsnodes.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Hand-built rows are taken through the functions that turn them into the tree's records:
// KLClientRowGroup gives a row's group, KLClientRowListed decides whether it appears, and
// TKLClientNodeBuilder and KLClientNodeSteps put group rows before the clients. Every test starts
// from row() and context(), whose fixed lookups stand where the program would ask for level names,
// currency symbols and price tables. The builder remembers the current group between rows, so its
// result depends on the order of calls.
const QString kA = QStringLiteral("{7D900000-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{7D900000-0000-4000-8000-000000000002}");

// The fields used for grouping hold different values, so a grouping that reads the wrong one is
// noticed. userdefined counts from 0, so index 2 is user field 3, and its blanks show that the
// text is trimmed.
TKLClientRow row(const QString &key, const QString &name)
{
    TKLClientRow r;
    r.client_nr = key;
    r.clientname = name;
    r.clientid = 7;
    r.relationstate = 4;
    r.securitylevel = 3;
    r.groupname = QStringLiteral("Vertrieb");
    r.categoryname = QStringLiteral("Messe");
    r.currency_lcid = 1031;
    r.userdefined[2] = QStringLiteral("  Nord ");
    return r;
}

// The price table's currency, 1033, differs from the row's own 1031, which lets a test tell which
// one was used. The underscore in "Re_gion" is expected to be gone from the group's caption.
TKLClientNodeContext context()
{
    TKLClientNodeContext c;
    c.securitylevelText = [](int level) { return QStringLiteral("Stufe %1").arg(level); };
    c.currencySymbol = [](int lcid) {
        return lcid == 1033 ? QStringLiteral("$") : lcid == 1031 ? QStringLiteral("€") : QStringLiteral("?");
    };
    c.pricetableCurrency = [](const QString &) { return 1033; };
    c.userfieldCaptions = {QString(), QString(), QStringLiteral("Re_gion")};
    return c;
}

TEST(ClientsNodes, EachGroupingGivesItsKeyAndCaption)
{
    // The leading blanks and the small letter must both be evened out to reach the group "M".
    const TKLClientRow r = row(kA, QStringLiteral("  müller"));
    TKLClientRow blank = r;
    blank.userdefined[2].clear();
    TKLClientsFilter euros;
    euros.FilterCurrency = 1031;
    const struct {
        const char *what;
        TqvKLTreeClientsGroupBy groupBy;
        TKLClientRow row;
        TKLClientsFilter filter;
        QString key;
        QString caption;
    } cases[] = {
        {"letter", klgbclAlphabet, r, {}, QStringLiteral("M"), QStringLiteral("M")},
        {"category", klgbclCategory, r, {}, QStringLiteral("Messe"), QStringLiteral("Messe")},
        {"relationship", klgbclRelationState, r, {}, QStringLiteral("4"), QStringLiteral("Angespannt")},
        {"level", klgbclSecuritylevel, r, {}, QStringLiteral("3"), QStringLiteral("Stufe 3")},
        {"workgroup", klgbclWorkgroup, r, {}, QStringLiteral("Vertrieb"), QStringLiteral("Vertrieb")},
        {"currency", klgbclCurrency, r, {}, QStringLiteral("1031"), QStringLiteral("€")},
        {"currency of the filter", klgbclCurrency, r, euros, QStringLiteral("-1"), QStringLiteral("€")},
        {"user field", KLClientGroupByUserdef(3), r, {}, QStringLiteral("Nord"), QStringLiteral("Region: Nord")},
        {"empty user field", KLClientGroupByUserdef(3), blank, {}, QStringLiteral("< ohne Inhalt >"),
         QStringLiteral("Region: < ohne Inhalt >")},
    };
    for (const auto &c : cases) {
        const auto group = KLClientRowGroup(c.row, c.filter, c.groupBy, context());
        // The optional must hold a group before it is read below.
        ASSERT_TRUE(group.has_value()) << c.what;
        EXPECT_EQ(group->key, c.key) << c.what;
        EXPECT_EQ(group->caption, c.caption) << c.what;
    }
    EXPECT_FALSE(KLClientRowGroup(r, {}, klgbclNone, context()).has_value());
    // a client without a currency, with no currency filter, groups under "< Ohne Währung >"
    TKLClientRow none = r;
    none.currency_lcid = 0;
    EXPECT_EQ(KLClientRowGroup(none, {}, klgbclCurrency, context())->caption, QStringLiteral("< Ohne Währung >"));
}

TEST(ClientsNodes, AGroupRowOpensWhenTheKeyChangesAndARefreshedRowJoinsItsGroup)
{
    // The letter groups run A, A, B, so a group row is due before the first and third rows only.
    // The third row repeats the first one's key, which does not matter for the grouping.
    const std::vector<TKLClientRow> rows{row(kA, QStringLiteral("Alpha")), row(kB, QStringLiteral("Anton")),
                                         row(kA, QStringLiteral("Berta"))};
    TKLClientsFilter f;
    f.FilterGUIDS = {kB.toLower()};
    const std::vector<TKLClientNodeStep> steps = KLClientNodeSteps(rows, f, klgbclAlphabet, context());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].group->groupbytext, QStringLiteral("A"));
    EXPECT_EQ(steps[0].group->Nodetype, ntclMastergroup);
    EXPECT_FALSE(steps[1].group.has_value());
    EXPECT_EQ(steps[2].group->groupby, QStringLiteral("B"));
    // A client's record carries its group's key even when no group row was opened for it.
    EXPECT_EQ(steps[1].client.groupby, QStringLiteral("A"));
    // checked by the selection list, whatever the case of the key
    EXPECT_FALSE(steps[0].checked);
    EXPECT_TRUE(steps[1].checked);
    // a single row refreshed into the existing group "A" makes no second group row
    TKLClientNodeBuilder builder(f, klgbclAlphabet, context());
    // Telling the builder that the row's own group is already open suppresses the group row. With
    // the current group emptied below, the same row opens one again.
    builder.setCurrentGroup(builder.groupKeyOf(rows[1]));
    EXPECT_FALSE(builder.add(rows[1])->group.has_value());
    builder.setCurrentGroup(QString());
    EXPECT_TRUE(builder.add(rows[1])->group.has_value());
}

TEST(ClientsNodes, PriceTableCurrenciesAndTheCategorySearchLeaveRowsOut)
{
    TKLClientNodeContext tables = context();
    // With the price table module on, a client with a price table counts under that table's
    // currency, 1033 here, and no longer under its own 1031.
    tables.priceTablesModule = true;
    TKLClientRow r = row(kA, QStringLiteral("Alpha"));
    r.has_pricetable = true;
    TKLClientsFilter f;
    f.FilterCurrency = 1031;
    EXPECT_FALSE(KLClientRowListed(r, f, tables)); // its price table is in dollars
    f.FilterCurrency = 1033;
    EXPECT_TRUE(KLClientRowListed(r, f, tables));
    // The record shows the price table's currency as well, so the list and the filter agree.
    EXPECT_EQ(KLClientRecFromRow(r, f, QString(), tables).currency_lcid, 1033);
    TKLClientsFilter category;
    category.GroupBy = klgbclCategory;
    category.FilterSearchField = klsfCategory;
    category.FilterText = QStringLiteral("Mes");
    EXPECT_TRUE(KLClientRowListed(r, category, context()));
    category.FilterText = QStringLiteral("mes"); // case counts here
    EXPECT_FALSE(KLClientRowListed(r, category, context()));
}

TEST(ClientsNodes, TheKeysAndTextsTheTreeHandsOut)
{
    const QString none = QString::fromUtf16(KLClientNoneKey);
    const QString all = QString::fromUtf16(KLClientAllClientsKey);
    // The none client, the empty key and the "all clients" entry are left out, and the blank
    // before kB is cut off.
    EXPECT_EQ(KLClientCheckedList({kA, none, QString(), all, QStringLiteral(" ") + kB}), kA + u';' + kB);
    QStringList selection{kA};
    // Ticking a key that is already held in another case adds nothing and keeps the first
    // spelling; unticking below ignores case too.
    KLClientSelectionToggle(selection, kA.toLower(), true);
    EXPECT_EQ(selection, QStringList{kA});
    KLClientSelectionToggle(selection, kB, true);
    KLClientSelectionToggle(selection, kA.toLower(), false);
    EXPECT_EQ(selection, QStringList{kB});
    TClientRec rec = KLClientRecFromRow(row(kA, QStringLiteral("Alpha")), {}, QString(), context());
    EXPECT_EQ(KLClientObjectText(rec), QStringLiteral("Alpha [7]"));
    // A client number of 0 stands for no number, so the brackets are dropped.
    rec.clientid = 0;
    EXPECT_EQ(KLClientObjectText(rec), QStringLiteral("Alpha"));
    EXPECT_EQ(KLAllClientsRec().client_nr, all);
    EXPECT_EQ(KLClientObjectText(KLAllClientsRec()), QString());
}

} // namespace
} // namespace kl::test
