// The rows of the project items list read through the database layer on
// every test server: the columns are found in any case, the optional ones
// are marked present only when the statement has them, and a statement that
// lacks a required column ends the read before any row.

#include "dbexec.h"
#include "kl_qstringprint.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "projectitemsrow.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemsrowdb {
namespace {

const QString kItem = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000001}");

// Every required column, from the item's own or standing in for the joined
// tables (texts as columns of the item: a text literal comes back padded
// from some servers).
const QString kRequired = QStringLiteral(
    "pi.projectitem_nr, pi.projectitemname, 4711 as catalogitemnumber, pi.catalogitem_nr, pi.comment, "
    "pi.location, pi.itemunit_nr, pi.comment as itemunitname, pi.itemcategory_nr, pi.projectitemname as itemcategoryname, "
    "255 as itemcategorycolor, pi.creator_nr, pi.projectitemstate, pi.price_payable, pi.price_accountable, "
    "pi.quantity, pi.accountable, pi.itemdate, pi.date_accounted, pi.daterange_from, pi.daterange_till, "
    "pi.daterange_minutesneeded, pi.user_nr, pi.location as username, pi.project_nr, "
    "pi.project_nr as parent_project_nr, pi.projectitemname as projectname, "
    "pi.projectitemname as projectnumber, pi.projectitemname as mainprojectname, "
    "pi.projectitemname as mainprojectnumber, 42 as icon, pi.project_nr as client_nr, "
    "pi.projectitemname as clientname, 1001 as clientid");

class ProjectItemsRowDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        ASSERT_TRUE(KLDBExecSQLParams(
            QStringLiteral("insert into projectitems (projectitem_nr, project_nr, projectitemname, comment, location, "
                           "quantity, price_payable, price_accountable, accountable, currency_lcid, userdefined1) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {kItem, kProject, QStringLiteral("Montage"), QStringLiteral("Std"), QStringLiteral("Anna Albers"), 2.5,
             5.2, 8.75, 1, 2057, QStringLiteral("K-1")}));
    }
    std::vector<TKLProjectItemRow> read(const QString &columns)
    {
        const auto query = KLDBOpenSQLForward(QStringLiteral("select %1 from projectitems pi").arg(columns), {});
        query->First();
        return KLReadProjectItemRows(*query);
    }
};

TEST_F(ProjectItemsRowDb, TheRowTakesEveryColumnAndMarksOnlyTheOptionalOnesTheStatementHas)
{
    const std::vector<TKLProjectItemRow> rows =
        read(kRequired + QStringLiteral(", pi.currency_lcid, pi.userdefined1"));
    ASSERT_EQ(rows.size(), 1u);
    const TKLProjectItemRow &r = rows[0];
    EXPECT_EQ(r.projectitem_nr.toUpper(), kItem);
    EXPECT_EQ(r.projectitemname, QStringLiteral("Montage"));
    EXPECT_EQ(r.catalogitemnumber, 4711);
    EXPECT_EQ(r.itemunitname, QStringLiteral("Std"));
    EXPECT_EQ(r.itemcategorycolor, 255);
    EXPECT_DOUBLE_EQ(r.quantity, 2.5);
    EXPECT_EQ(r.Price_Payable, 52000);
    EXPECT_EQ(r.Price_Accountable, 87500);
    EXPECT_TRUE(r.accountable);
    EXPECT_EQ(r.username, QStringLiteral("Anna Albers"));
    EXPECT_EQ(r.icon, 42);
    EXPECT_EQ(r.clientid, 1001);
    EXPECT_TRUE(r.has_currency_lcid);
    EXPECT_EQ(r.currency_lcid, 2057);
    EXPECT_TRUE(r.has_userdefined[0]);
    EXPECT_EQ(r.userdefined[0], QStringLiteral("K-1"));
    EXPECT_FALSE(r.has_userdefined[1]);
    EXPECT_FALSE(r.has_vatpercentage);
    EXPECT_FALSE(r.has_bookingarchive_nr);
    EXPECT_FALSE(r.has_client_color);
    EXPECT_FALSE(r.has_daterange_priceperhour);
}

TEST_F(ProjectItemsRowDb, AStatementWithoutARequiredColumnEndsTheReadBeforeAnyRow)
{
    const QString withoutUser = QString(kRequired).replace(QStringLiteral(", pi.location as username"), QString());
    ASSERT_NE(withoutUser, kRequired);
    EXPECT_THROW(read(withoutUser), kl::Exception);
}

} // namespace
} // namespace kl::test::projectitemsrowdb
