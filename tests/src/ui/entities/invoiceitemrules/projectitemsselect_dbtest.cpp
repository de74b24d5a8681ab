// The open project items an invoice may take, on every test server: which
// items the statement lists under the project and period filters, the
// visibility, the search texts users type (quotes, wildcards, braces, a very
// long text) and keys that are no GUIDs; the billing-period item's price per
// hour; the live categories of the category drop-down.

#include "invoiceitemsources_testdb.h"

#include "projectitemsselect.h"

#include <QSet>

namespace kl::test::projectitemsselectdb {
namespace {

class ProjectItemsSelectDb : public InvoiceItemSourcesDbTest {
protected:
    // Builds the statement, runs it on the main connection and returns the keys in the order of
    // the rows. They are upper-cased to match the fixture's constants whatever letter case the
    // server returns.
    QStringList keysOf(const TKLProjectItemsSelectFilter &filter, const TKLProjectItemsSession &session)
    {
        QStringList keys;
        for (const TProjectItemRec &rec :
             KLReadProjectItemsSelect(KLBuildProjectItemsSelectSQL(filter, session), false, main))
            keys << rec.ProjectItem_Nr.toUpper();
        return keys;
    }
    // Sets nothing but the project, so a test that changes one more field sees the effect of that
    // field alone.
    static TKLProjectItemsSelectFilter mainProject()
    {
        TKLProjectItemsSelectFilter f;
        f.project_nr = kIsMain;
        return f;
    }
};

TEST_F(ProjectItemsSelectDb, ListsOnlyOpenBillableItemsOfTheProjectAndItsSubProjects)
{
    // The limit is given as midnight of 31.05., but the item of 23:59 that day is expected in the
    // list: the end date counts as a whole day.
    TKLProjectItemsSelectFilter tillMay = mainProject();
    tillMay.dateTill = TDateTime::fromQDateTime(localAt(2026, 5, 31));
    const QStringList all = keysOf(mainProject(), anna());
    const QStringList may = keysOf(tillMay, anna());
    struct Case {
        const char *what;
        QString key;
        bool listed;
        bool listedTillMay;
    };
    // The June item is the only one whose two columns differ, so the date limit must neither drop
    // nor add anything else. The item on a cancelled invoice item counts as open again and may be
    // invoiced once more.
    const Case cases[] = {
        {"an open item", kBeratung, true, true},
        {"an item on a live invoice item", kAufRechnung, false, false},
        {"an item only on a cancelled invoice item", kStornoRechnung, true, true},
        {"an item with an accounting date", kAbgerechnet, false, false},
        {"an item not accountable", kNichtAbrechenbar, false, false},
        {"an item of a direct sub-project", kUnterprojekt, true, true},
        {"an item of 31.05. 23:59", kMonatsende, true, true},
        {"an item of 01.06.", kJuni, true, false},
        {"an item of another client's project", kFremdItem, false, false},
        {"another employee's item", kBernds, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(all.contains(c.key), c.listed) << c.what;
        EXPECT_EQ(may.contains(c.key), c.listedTillMay) << c.what << " (till 31.05.)";
    }
    // by date, then name
    EXPECT_EQ(all.first(), kBeratung);
    EXPECT_EQ(all.last(), kJuni);
}

TEST_F(ProjectItemsSelectDb, VisibilityAndFiltersNarrowTheList)
{
    // Seeing another employee's items takes both the right and the mode: with rightAll set,
    // klvmAll shows the item and klvmOwn hides it again.
    TKLProjectItemsSession seesAll = anna();
    seesAll.rightAll = true;
    TKLProjectItemsSelectFilter everyone = mainProject();
    everyone.visibilitymode = klvmAll;
    EXPECT_TRUE(keysOf(everyone, seesAll).contains(kBernds));
    everyone.visibilitymode = klvmOwn;
    EXPECT_FALSE(keysOf(everyone, seesAll).contains(kBernds));

    // Filters by client without a project, which also shows that the item left out of the main
    // project's list can be read at all.
    TKLProjectItemsSelectFilter client;
    client.client_nr = kIsClientB;
    EXPECT_EQ(keysOf(client, anna()), QStringList{kFremdItem});
    TKLProjectItemsSelectFilter period = mainProject();
    // The start date is inclusive: the item of 31.05. 23:59 stays, together with the one of 01.06.
    period.dateFrom = TDateTime::fromQDateTime(localAt(2026, 5, 31));
    EXPECT_EQ(keysOf(period, anna()), (QStringList{kMonatsende, kJuni}));
    TKLProjectItemsSelectFilter category = mainProject();
    // A category that none of the listed items has must empty the list; a filter that was ignored
    // would return them all.
    category.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    EXPECT_TRUE(keysOf(category, anna()).isEmpty());
    // a higher security level of the project hides its items
    exec(QStringLiteral("update projects set securitylevel = 5 where project_nr = ?"), {kIsSub});
    // Comes last because the update changes the row for the rest of the test. The item was listed
    // for the same session before the level was raised.
    EXPECT_FALSE(keysOf(mainProject(), anna()).contains(kUnterprojekt));
}

TEST_F(ProjectItemsSelectDb, SearchTextsAndKeysAreBoundValues)
{
    struct Case {
        const char *what;
        QString text;
        QStringList keys;
    };
    // The item found by the first four texts holds all these characters literally. The last two
    // texts find nothing, but they have to run through without an error.
    const Case cases[] = {
        {"a quote", QStringLiteral("O'Neil"), {kONeil}},
        {"a percent sign", QStringLiteral("100%"), {kONeil}},
        {"an underscore", QStringLiteral("%_{"), {kONeil}},
        {"braces", QStringLiteral("{x}"), {kONeil}},
        {"any case", QStringLiteral("beratung"), {kBeratung}},
        {"a statement", QStringLiteral("x' or 1=1 --"), {}},
        {"10,000 characters", QString(10000, u'x'), {}},
    };
    for (const Case &c : cases) {
        TKLProjectItemsSelectFilter f = mainProject();
        f.searchText = c.text;
        // Built a second time only to look at its text: the search text must not occur in the SQL,
        // which holds when it is passed as a bound value.
        const TKLProjectItemsStatement st = KLBuildProjectItemsSelectSQL(f, anna());
        EXPECT_FALSE(st.sql.contains(c.text)) << c.what;
        EXPECT_EQ(keysOf(f, anna()), c.keys) << c.what;
    }
    const QString badKeys[] = {QStringLiteral("x' or '1'='1"), QStringLiteral("{nokey}"), QStringLiteral("%")};
    for (const QString &bad : badKeys) {
        // Starts from an empty filter, so the bad key is the only restriction. If it were dropped
        // instead of matching nothing, the list would fill with other items and the check would
        // fail.
        TKLProjectItemsSelectFilter f;
        f.project_nr = bad;
        EXPECT_TRUE(keysOf(f, anna()).isEmpty()) << bad.toStdString();
        // Clears the project so that the same key is tried alone as the client.
        f.project_nr.clear();
        f.client_nr = bad;
        EXPECT_TRUE(keysOf(f, anna()).isEmpty()) << bad.toStdString();
    }
    // Covers every read above: neither the long text nor a malformed key may raise a message to
    // the user.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ProjectItemsSelectDb, ReadsTheRowsWithWhatTheColumnsShow)
{
    // Has to stay alive to the end of the test, because period and plain point into this vector.
    const std::vector<TProjectItemRec> rows =
        KLReadProjectItemsSelect(KLBuildProjectItemsSelectSQL(mainProject(), anna()), false, main);
    const TProjectItemRec *period = nullptr;
    const TProjectItemRec *plain = nullptr;
    for (const TProjectItemRec &r : rows) {
        if (r.ProjectItem_Nr.toUpper() == kZeitraum)
            period = &r;
        if (r.ProjectItem_Nr.toUpper() == kBeratung)
            plain = &r;
    }
    // Both pointers are dereferenced below, so the test stops here if either row was not listed.
    ASSERT_NE(period, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->username, QStringLiteral("Albers, Anna"));
    EXPECT_EQ(plain->itemunitname.isEmpty(), false);
    EXPECT_EQ(KLProjectItemsSelectCellText(*plain, klpisQuantity), QStringLiteral("2,00"));
    EXPECT_EQ(KLProjectItemsSelectCellText(*plain, klpisPricePayable), QStringLiteral("50,00 €"));
    // The total does not follow from the payable price, as 2 × 50,00 would be only 100,00.
    EXPECT_EQ(KLProjectItemsSelectCellText(*plain, klpisTotal), QStringLiteral("200,00 €"));
    // 90 minutes for 150,00: 100,00 an hour
    EXPECT_EQ(period->daterange_minutesneeded, 90);
    EXPECT_EQ(KLProjectItemsSelectCellText(*period, klpisPricePayable), QStringLiteral("100,00 €"));
    // The 90 minutes are 1.5 hours, and 200,00 / 1.5 gives 133,33. Only the two price columns are
    // turned into hourly prices; the total stays at 200,00.
    EXPECT_EQ(KLProjectItemsSelectCellText(*period, klpisPriceAccountable), QStringLiteral("133,33 €"));
    EXPECT_EQ(KLProjectItemsSelectCellText(*period, klpisTotal), QStringLiteral("200,00 €"));
}

// Unlike the item dialog's, this drop-down offers the empty category too.
TEST_F(ProjectItemsSelectDb, TheCategoryDropDownListsTheLiveCategoriesByName)
{
    // "Zubehör" goes in before "Anfahrt", so the order of insertion cannot pass for the order by
    // name. The empty QVariant leaves storniert null, and the date in the third row marks that
    // category as cancelled.
    execRepeated(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, storniert, lastchange) "
                                "values (?, ?, ?, :utcnow)"),
                 {{QStringLiteral("{7D100000-0000-4000-8000-000000000001}"), QStringLiteral("Zubehör"), QVariant()},
                  {QStringLiteral("{7D100000-0000-4000-8000-000000000002}"), QStringLiteral("Anfahrt"), QVariant()},
                  {QStringLiteral("{7D100000-0000-4000-8000-000000000003}"), QStringLiteral("Alt"),
                   localAt(2024, 3, 1)}});
    QStringList names, keys;
    const auto q = KLDBOpenSQL(KLProjectItemsSelectCategoryComboSQL().join(u'\n'), false, main);
    for (q->First(); !q->Eof(); q->Next()) {
        names << q->FieldByName(QStringLiteral("itemcategoryname")).AsString();
        keys << q->FieldByName(QStringLiteral("itemcategory_nr")).AsString().toUpper();
    }
    // indexOf returns -1 for a missing name, which would satisfy the comparison in the next check,
    // so presence is tested first.
    EXPECT_GE(names.indexOf(QStringLiteral("Anfahrt")), 0);
    EXPECT_LT(names.indexOf(QStringLiteral("Anfahrt")), names.indexOf(QStringLiteral("Zubehör")));
    EXPECT_FALSE(names.contains(QStringLiteral("Alt")));
    // The empty category is looked for by its key, since its name is not something to rely on.
    EXPECT_TRUE(keys.contains(kIsNone)) << keys.join(u' ').toStdString();
}

} // namespace
} // namespace kl::test::projectitemsselectdb
