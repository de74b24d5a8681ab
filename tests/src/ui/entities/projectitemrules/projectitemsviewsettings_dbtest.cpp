// The question behind the currency filter on every test server: only a live
// item in a currency other than the company's counts; items without a
// currency, in the company's currency or cancelled do not.

#include "dbexec.h"
#include "kl_testfullschema.h"
#include "projectitemsviewsettings.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class ProjectItemsForeignCurrencyDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
    }
    void addItem(int n, const QVariant &currency, bool cancelled = false)
    {
        const QVariant storniert = cancelled ? QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
                                             : QVariant(QMetaType::fromType<QDateTime>());
        ASSERT_TRUE(KLDBExecSQLParams(
            QStringLiteral("insert into projectitems (projectitem_nr, projectitemname, currency_lcid, storniert) "
                           "values (?, ?, ?, ?)"),
            {QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
             QStringLiteral("Leistung %1").arg(n), currency, storniert}));
    }
};

TEST_F(ProjectItemsForeignCurrencyDb, OnlyALiveItemInAnotherCurrencyThanTheCompanysCounts)
{
    EXPECT_FALSE(KLProjectItemsForeignCurrencyExists(1031)); // no items
    addItem(1, QVariant(QMetaType::fromType<int>()));          // no currency
    addItem(2, 0);
    addItem(3, 1031);                                          // the company's
    addItem(4, 2057, true);                                    // cancelled
    EXPECT_FALSE(KLProjectItemsForeignCurrencyExists(1031));
    EXPECT_TRUE(KLProjectItemsForeignCurrencyExists(2057));    // 1031 is foreign to a company in pounds
    addItem(5, 2057);
    EXPECT_TRUE(KLProjectItemsForeignCurrencyExists(1031));
}

} // namespace
} // namespace kl::test
