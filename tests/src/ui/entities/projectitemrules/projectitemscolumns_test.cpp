// The columns of the project items list: captions, widths and alignment by
// position; the kind column never shown nor offered; without "Preise
// sichtbar" the money columns neither shown, nor offered, nor kept from a
// view; in a single-user installation the employee column hidden; the user
// fields captioned from their lines and hidden by a leading "_".

#include "kl_qstringprint.h"
#include "projectitemscolumns.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Builds an environment for each situation, that is rights, single-user installation, hidden names
// and user field lines, and checks what the column functions make of it. Two enumerations run side
// by side: the klpi members form the set of columns a list offers, the vtcpi members name
// positions in the header. Narrowing and loading cut down the offered set, the header function
// turns it into columns with a visible and a may-show flag, and the chooser decides per position
// what the user can switch. The four caption lines set here leave the fifth user field without
// one.
TKLProjectItemsEnv withPrices()
{
    TKLProjectItemsEnv env;
    env.pricesVisible = true;
    env.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("_Alt_wert"), QString(),
                             QStringLiteral("Los")};
    return env;
}

// The widest possible offer, so whatever is missing from a result was removed by a rule and not by
// the set.
const TqvKLTreeProjectItemsColumns kAll = TqvKLTreeProjectItemsColumns::all();

// Returns positions in the order of the columns, so the expected lists have to be ascending.
QList<int> positionsWhere(const QList<TKLProjectItemsHeaderColumn> &columns,
                          const std::function<bool(const TKLProjectItemsHeaderColumn &)> &test)
{
    QList<int> out;
    for (const TKLProjectItemsHeaderColumn &c : columns)
        if (test(c))
            out << int(c.position);
    return out;
}

TEST(ProjectItemsColumns, TheTwentyTwoColumnsKeepTheirPositionsCaptionsAndWidths)
{
    // Captions and widths are given for hidden columns too; the kind at 2 and the user field at 17
    // are in the list although they are not visible.
    const QList<TKLProjectItemsHeaderColumn> columns = KLProjectItemsHeaderColumns(kAll, withPrices());
    ASSERT_EQ(columns.size(), 22);
    constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
    // Positions 9 to 15, the numbers, are aligned right and the rest left. Column 17 shows that
    // both underscores of "_Alt_wert" are removed. Columns 18 and 20 get the default caption, one
    // for an empty line, the other because there is no fifth line.
    const struct {
        int position;
        const char *caption;
        int width, minWidth, maxWidth;
        Qt::Alignment alignment;
    } cases[] = {
        {0, "Leistung", 200, 100, 600, L},      {1, "Nr.", 50, 50, 600, L},
        {2, "Art", 80, 60, -1, L},              {3, "Projektname", 100, 50, 600, L},
        {4, "Kategorie", 100, 50, 200, L},      {5, "Erbracht", 80, 60, -1, L},
        {6, "Abrechnungsdatum", 110, 50, -1, L}, {7, "Mitarbeiter", 100, 50, 400, L},
        {8, "Ort", 100, 50, 400, L},            {9, "Einkaufspreis", 90, 60, -1, R},
        {10, "Verkaufspreis", 90, 60, -1, R},   {11, "Menge", 70, 50, -1, R},
        {12, "Gesamt(EK)", 80, 60, -1, R},      {13, "Gesamt(VK)", 80, 60, -1, R},
        {14, "Gewinn", 80, 60, -1, R},          {15, "Mwst.%", 60, 60, 80, R},
        {16, "Kostenstelle", 120, 50, -1, L},   {17, "Altwert", 120, 50, -1, L},
        {18, "Benutzerdefiniert 3", 120, 50, -1, L}, {19, "Los", 120, 50, -1, L},
        {20, "Benutzerdefiniert 5", 120, 50, -1, L}, {21, "Kommentar", 400, 100, -1, L},
    };
    for (const auto &c : cases) {
        const TKLProjectItemsHeaderColumn &col = columns[c.position];
        // The index in the list and the position stored in the column have to agree, since callers
        // may look a column up by either.
        EXPECT_EQ(int(col.position), c.position);
        EXPECT_EQ(col.caption, QString::fromUtf8(c.caption)) << c.position;
        EXPECT_EQ(col.width, c.width) << c.position;
        EXPECT_EQ(col.minWidth, c.minWidth) << c.position;
        EXPECT_EQ(col.maxWidth, c.maxWidth) << c.position;
        EXPECT_EQ(col.alignment, c.alignment) << c.position;
    }
}

TEST(ProjectItemsColumns, ShownByTheOfferedSetAndTheRuleOfEachColumn)
{
    const auto visible = [](const TKLProjectItemsHeaderColumn &c) { return c.visible; };
    const auto mayShow = [](const TKLProjectItemsHeaderColumn &c) { return c.mayShow; };
    TKLProjectItemsEnv single = withPrices();
    single.singleUser = true;
    TKLProjectItemsEnv noPrices = withPrices();
    noPrices.pricesVisible = false;
    const struct {
        const char *name;
        TqvKLTreeProjectItemsColumns available;
        TKLProjectItemsEnv env;
        // Visible and may-show are separate. Column 17 is in neither list of the first case: its
        // leading underscore hides it, but the user may still switch it on. In a new list the same
        // holds for columns such as 3 and 4, which are just not offered at first.
        QList<int> visible;
        // Holds the positions barred altogether. Without prices these are the money columns 9, 10,
        // 12, 13 and 14; the quantity at 11 and the tax rate at 15 show no amount and stay.
        QList<int> mayNotShow;
    } cases[] = {
        {"all members, prices", kAll, withPrices(),
         {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21}, {2}},
        {"all members, no prices", kAll, noPrices, {0, 1, 3, 4, 5, 6, 7, 8, 11, 15, 16, 18, 19, 20, 21},
         {2, 9, 10, 12, 13, 14}},
        {"single user", kAll, single, {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21}, {2, 7}},
        {"a new list", KLProjectItemsDefaultColumnsAvailable(), withPrices(), {0, 1, 5, 6, 9, 10, 11, 12, 13, 14},
         {2}},
        {"a new list, no prices", KLProjectItemsDefaultColumnsAvailable(), noPrices, {0, 1, 5, 6, 11},
         {2, 9, 10, 12, 13, 14}},
    };
    for (const auto &c : cases) {
        const QList<TKLProjectItemsHeaderColumn> columns = KLProjectItemsHeaderColumns(c.available, c.env);
        EXPECT_EQ(positionsWhere(columns, visible), c.visible) << c.name;
        QList<int> notShown;
        for (const TKLProjectItemsHeaderColumn &col : columns)
            if (!mayShow(col))
                notShown << int(col.position);
        EXPECT_EQ(notShown, c.mayNotShow) << c.name;
    }
}

TEST(ProjectItemsColumns, ANewListOffersTheFirstElevenMembersWithoutTheKindWhichLoadingDropsToo)
{
    const TqvKLTreeProjectItemsColumns d = KLProjectItemsDefaultColumnsAvailable();
    // Ten, because the kind is one of the first eleven members and is taken out.
    EXPECT_EQ(d.count(), 10);
    EXPECT_FALSE(d.contains(klpiProjectItemType));
    EXPECT_TRUE(d.contains(klpiTotalAccountable));
    EXPECT_FALSE(d.contains(klpiUsername));
    // The stored default still counts the kind. Loading has to remove it, or a list saved with the
    // default would bring the column back.
    EXPECT_EQ(TqvKLTreeProjectItemsColumns::fromUInt64(KLProjectItemsColumnsStoredDefault).count(), 11);
    EXPECT_TRUE(KLProjectItemsColumnsAvailableLoaded(kAll) == kAll - TqvKLTreeProjectItemsColumns{klpiProjectItemType});
}

TEST(ProjectItemsColumns, TheNarrowingDropsTheKindTheEmployeeAndTheMoneyByInstallationAndRights)
{
    TKLProjectItemsEnv single = withPrices();
    single.singleUser = true;
    TKLProjectItemsEnv anonymous = withPrices();
    anonymous.anonymousNames = true;
    TKLProjectItemsEnv noPrices = withPrices();
    noPrices.pricesVisible = false;
    // Dropped members are compared as a set, so their order is free. The hidden positions are
    // compared as a list and have to follow the header, with the sales total at 13 before the
    // profit at 14.
    const struct {
        const char *name;
        TKLProjectItemsEnv env;
        TqvKLTreeProjectItemsColumns dropped;
        QList<TqvKLTreeProjectItemsHeaderColumn> hidden;
    } cases[] = {
        {"several users, prices", withPrices(), {klpiProjectItemType}, {vtcpiProjectItemType}},
        {"single user", single, {klpiProjectItemType, klpiUsername}, {vtcpiProjectItemType, vtcpiUsername}},
        {"names hidden", anonymous, {klpiProjectItemType, klpiUsername}, {vtcpiProjectItemType, vtcpiUsername}},
        {"no prices",
         noPrices,
         {klpiProjectItemType, klpiPricePayable, klpiPriceAccountable, klpiTotalPayable, klpiTotal,
          klpiTotalAccountable},
         {vtcpiProjectItemType, vtcpiPricePayable, vtcpiPriceAccountable, vtcpiTotalPayable, vtcpiTotalAccountable,
          vtcpiTotal}},
    };
    for (const auto &c : cases) {
        // Narrowing changes the set it is given, so each case starts from a new copy; otherwise
        // the later cases would inherit what earlier ones dropped.
        TqvKLTreeProjectItemsColumns available = kAll;
        // One call has two results: the reduced offer through the argument and the header
        // positions to hide as the return value.
        const TqvKLTreeProjectItemsHeaderColumns hidden = KLNarrowProjectItemsColumns(available, c.env);
        EXPECT_TRUE(available == kAll - c.dropped) << c.name;
        EXPECT_EQ(hidden.members(), c.hidden) << c.name;
    }
}

TEST(ProjectItemsColumnChooser, OffersNeitherTheKindNorWithoutPricesTheMoneyAndKeepsTheNameOn)
{
    TKLProjectItemsEnv noPrices = withPrices();
    noPrices.pricesVisible = false;
    // Disabled means that the entry is listed but cannot be switched, which keeps the name column
    // on. Position 14 appears with and without prices to show that the right decides, not the
    // position. For 17 the caption decides: empty hides the entry, "Altwert" makes it a normal
    // one.
    const struct {
        int position;
        const char *caption;
        bool prices;
        TKLProjectItemsChooserItem item;
    } cases[] = {
        {2, "Art", true, klpiciHidden},
        {0, "Leistung", true, klpiciDisabled},
        {9, "Einkaufspreis", false, klpiciHidden},
        {10, "Verkaufspreis", false, klpiciHidden},
        {12, "Gesamt(EK)", false, klpiciHidden},
        {13, "Gesamt(VK)", false, klpiciHidden},
        {14, "Gewinn", false, klpiciHidden},
        {14, "Gewinn", true, klpiciNormal},
        {11, "Menge", false, klpiciNormal},
        {7, "Mitarbeiter", true, klpiciNormal},
        {17, "", true, klpiciHidden},
        {17, "Altwert", true, klpiciNormal},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectItemsColumnChooserItem(c.position, QString::fromUtf8(c.caption),
                                                  c.prices ? withPrices() : noPrices),
                  c.item)
            << c.position << ' ' << c.prices;
}

TEST(ProjectItemsUserfields, CaptionFromItsLineWithoutUnderscoresShownUnlessTheLineBeginsWithOne)
{
    // The second line has an underscore in front and one inside, the fourth only one inside. This
    // separates the two rules: underscores are removed from the caption wherever they stand, but
    // only a leading one hides the field.
    const QStringList lines{QStringLiteral("Kostenstelle"), QStringLiteral("_Alt_wert"), QString(),
                            QStringLiteral("Lo_s")};
    const struct {
        int n;
        const char *caption;
        bool shown;
    } cases[] = {
        {1, "Kostenstelle", true},
        {2, "Altwert", false},
        {3, "Benutzerdefiniert 3", true},
        {4, "Los", true},
        {5, "Benutzerdefiniert 5", true},
    };
    for (const auto &c : cases) {
        const TKLProjectItemsUserfield f = KLProjectItemsUserfield(lines, c.n);
        EXPECT_EQ(f.caption, QString::fromUtf8(c.caption)) << c.n;
        EXPECT_EQ(f.shown, c.shown) << c.n;
    }
    // An installation without any lines still gets a caption for its user fields.
    EXPECT_EQ(KLProjectItemsUserfield({}, 1).caption, QStringLiteral("Benutzerdefiniert 1"));
}

} // namespace
} // namespace kl::test
