// The absence-type list's statements on every test server: the live types
// without the no-type row by name, by category, by a literal part of the name
// and by key; each cell's update and the colour's; a new type; and a type
// cancelled by the signed-in user.
#include "wtabsencetypelist_dbfixture.h"

#include "wtabsencetyperules.h"

#include <algorithm>

namespace kl::test {

namespace {

using WTAbsencetypeRulesDb = WTAbsencetypeListDb;

// The same statement builder serves four kinds of read, so the keys it returns are compared across
// orderings and restrictions.
TEST_F(WTAbsencetypeRulesDb, TheListReadsTheLiveTypesByNameCategoryFilterAndKey)
{
    // Runs the built statement with its own bound values and hands back just the key column, in
    // the order the server delivered the rows.
    const auto read = [this](const QString &filter, const QString &key, TqvWTTreeAbsencetypesGroupBy groupby) {
        const TWTAbsencetypeListSQL sql = WTAbsencetypeListSQL(filter, key, groupby, Qt::AscendingOrder);
        return keysRead(sql.sql, sql.params, QStringLiteral("absencetype_nr"));
    };
    const QStringList byName = read(QString(), QString(), wtgbabtNone);
    // The keys read are compared in upper case, so the constants are converted first.
    EXPECT_TRUE(byName.contains(kAbtOwn.toUpper()));
    EXPECT_TRUE(byName.contains(kAbtDienstreise.toUpper()));
    EXPECT_FALSE(byName.contains(QString::fromUtf16(kWTEmptyKey)));
    QStringList byCategory = read(QString(), QString(), wtgbabtCategory);
    // Grouping by category may change the order of the rows but must not lose or repeat one; both
    // lists are sorted before the comparison to leave the order out.
    EXPECT_EQ(byCategory.size(), byName.size());
    std::sort(byCategory.begin(), byCategory.end());
    QStringList sortedByName = byName;
    std::sort(sortedByName.begin(), sortedByName.end());
    EXPECT_EQ(byCategory, sortedByName);
    // The filter is written in lower case and is a part of the name, so this covers the case-blind
    // search as well.
    EXPECT_EQ(read(QStringLiteral("eigene"), QString(), wtgbabtNone), QStringList{kAbtOwn.toUpper()});
    // As a wildcard "%" would return every live type; taken literally it matches no name here.
    EXPECT_EQ(read(QStringLiteral("%"), QString(), wtgbabtNone), QStringList());
    EXPECT_EQ(read(QString(), kAbtOwn, wtgbabtNone), QStringList{kAbtOwn.toUpper()});
    EXPECT_EQ(read(QString(), kAbtOwn, wtgbabtCategory), QStringList{kAbtOwn.toUpper()});
}

TEST_F(WTAbsencetypeRulesDb, EachCellsValueTheColourAndANewTypeAreWritten)
{
    // column selects the statement under test, field is the database column read back, and stored
    // is its content as text.
    const struct {
        int column;
        const char *field;
        QVariant value;
        QString stored;
    } cases[] = {
        {wtabtcAbsencetypename, "absencetypename", QStringLiteral("Andere Art"), QStringLiteral("Andere Art")},
        {wtabtcSHortcut, "shortcut", QStringLiteral("AA"), QStringLiteral("AA")},
        {wtabtcActive, "active", 0, QStringLiteral("0")},
        {wtabtcHalfday, "halfday", 1, QStringLiteral("1")},
        {wtabtcCategory, "category", 2, QStringLiteral("2")},
        {wtabtcComment, "comment", QStringLiteral("Notiz"), QStringLiteral("Notiz")},
    };
    // All writes hit the same row one after another, so the type is already inactive when the
    // later cells are written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        TWTAbsencetypeEditStep step;
        step.action = TWTAbsencetypeEditAction::Write;
        step.value = c.value;
        ASSERT_TRUE(WTAbsencetypeWriteStep(kAbtOwn, c.column, step));
        EXPECT_EQ(text(kAbtOwn, c.field), c.stored);
    }
    // The colour has its own write function because the cell statements do not cover it.
    ASSERT_TRUE(WTAbsencetypeWriteColor(kAbtOwn, 0x0000FF));
    EXPECT_EQ(number(kAbtOwn, "color"), 0xFF);

    const QString fresh = QStringLiteral("{0A000000-0000-4000-8000-0000000000B2}");
    // The caller supplies key and colour; the name "Neu" and the active flag come from the insert
    // itself.
    ASSERT_TRUE(WTAbsencetypeInsertNew(fresh, 12345));
    EXPECT_EQ(text(fresh, "absencetypename"), QStringLiteral("Neu"));
    EXPECT_EQ(number(fresh, "color"), 12345);
    EXPECT_EQ(number(fresh, "active"), 1);
}

TEST_F(WTAbsencetypeRulesDb, ATypeIsCancelledOnceByTheSignedInUser)
{
    ASSERT_TRUE(WTAbsencetypeCancel(kAbtOwn));
    // Cancelling marks the row instead of deleting it: time and user can still be read by key,
    // while the list below no longer returns the type.
    EXPECT_NE(text(kAbtOwn, "storniert"), QString());
    EXPECT_EQ(text(kAbtOwn, "storniertvon_nr"), kE);
    const TWTAbsencetypeListSQL sql = WTAbsencetypeListSQL(QString(), QString(), wtgbabtNone, Qt::AscendingOrder);
    EXPECT_FALSE(keysRead(sql.sql, sql.params, QStringLiteral("absencetype_nr")).contains(kAbtOwn.toUpper()));
}

} // namespace
} // namespace kl::test
