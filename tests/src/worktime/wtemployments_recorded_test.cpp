// The employment reader's company-site lookups, seen through the recording
// driver standing in for the main connection: an employment without a site
// key never reads the sites, and with sites the reads do not grow with the
// number of employments.

#include "wtcompanysites.h"
#include "wtemployments.h"

#include "dbparams.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kRecordedNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kRecordedSite = QStringLiteral("{1C000000-0000-4000-8000-000000000001}");
const QString kDepartment = QStringLiteral("{1D000000-0000-4000-8000-000000000001}");
const QString kOtherDepartment = QStringLiteral("{1D000000-0000-4000-8000-000000000002}");

const QStringList kEmploymentColumns = {
    QStringLiteral("employment_nr"),         QStringLiteral("user_nr"),
    QStringLiteral("comment"),               QStringLiteral("date_start"),
    QStringLiteral("date_end"),              QStringLiteral("employmenttype"),
    QStringLiteral("vacationdaysentitlement"), QStringLiteral("positionname"),
    QStringLiteral("department_nr"),         QStringLiteral("companysite_nr"),
    QStringLiteral("supervisor_nr"),         QStringLiteral("workmodelweek_nr"),
    QStringLiteral("holidaycalendar_nr"),    QStringLiteral("date_shortwork_start"),
    QStringLiteral("date_shortwork_end"),    QStringLiteral("shortworkmodelweek_nr"),
    QStringLiteral("evenworkmodelweek_nr"),  QStringLiteral("oddworkmodelweek_nr"),
    QStringLiteral("shiftmode"),             QStringLiteral("supervisormode"),
};

QString numbered(char16_t prefix, int n)
{
    return QStringLiteral("{%1A000000-0000-4000-8000-%2}").arg(QChar(prefix)).arg(n, 12, 10, QLatin1Char('0'));
}

// `count` employments of different users, all with the site key and department key given.
QList<QVariantList> employmentRows(int count, const QVariant &site, const QVariant &department)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i) {
        rows << QVariantList{numbered(u'8', i), numbered(u'7', i), QString(), QVariant(), QVariant(), 0, 0.0,
                             QString(), department, site, kRecordedNone, kRecordedNone, kRecordedNone, QVariant(),
                             QVariant(), kRecordedNone, kRecordedNone, kRecordedNone, 0, 0};
    }
    return rows;
}

class WTEmploymentSiteLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLFuncsInitialize();
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(test::recordingConnectionParams(kldbtMySQL));
        conn.AfterConnect = [](TKLADConnection &) {};
        conn.DriverFactoryForTests = [this](int) { return new test::TRecordingDriver(log); };
        previous = KLDBSetMainConnectionOverride(&conn);
        WTCompanysitesCreate();
    }
    void TearDown() override
    {
        WTCompanysitesFree();
        KLDBSetMainConnectionOverride(previous);
        conn.Close();
        KLFuncsFinalize();
    }

    // Connects afresh with a new log that answers the employment table with
    // `rows`, reads the employments and returns the list; the site list is
    // empty before.
    std::unique_ptr<TWTEmployments> readEmployments(const QList<QVariantList> &rows)
    {
        conn.Close();
        log = std::make_shared<test::TRecordingLog>();
        gCompanysites->Clear();
        // The site list is read with its departments; the site has two.
        log->answerRows(QStringLiteral("from companysites"),
                        {QStringLiteral("companysite_nr"), QStringLiteral("sitename"), QStringLiteral("active")},
                        {{kRecordedSite, QStringLiteral("Werk 1"), 1}});
        log->answerRows(QStringLiteral("from departments"),
                        {QStringLiteral("companysite_nr"), QStringLiteral("department_nr"),
                         QStringLiteral("departmentname")},
                        {{kRecordedSite, kDepartment, QStringLiteral("Montage")},
                         {kRecordedSite, kOtherDepartment, QStringLiteral("Versand")}});
        log->answerRows(QStringLiteral("from employments where storniert is null order by"), kEmploymentColumns,
                        rows);
        conn.Open();
        EXPECT_TRUE(conn.Connected());
        log->clearStatements();
        auto list = std::make_unique<TWTEmployments>();
        EXPECT_TRUE(list->ReadFromDatabase());
        return list;
    }

    int siteReads() const
    {
        int n = 0;
        for (const QString &t : log->texts())
            n += t.contains(QStringLiteral("from companysites")) ? 1 : 0;
        return n;
    }

    test::TestHome home;
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    TKLADConnection *previous = nullptr;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

TEST_F(WTEmploymentSiteLookups, AnUnsetSiteKeyIsNeverLookedUp)
{
    // NULL, empty and the none key all mean "no site"; the none row is
    // cancelled, so looking it up would miss and read the sites every time.
    const QVariant unset[] = {QVariant(), QVariant(QString()), QVariant(kRecordedNone)};
    for (const QVariant &site : unset) {
        for (int count : {1, 25}) {
            const auto list = readEmployments(employmentRows(count, site, kDepartment));
            ASSERT_EQ(int(list->employments.size()), count);
            EXPECT_EQ(siteReads(), 0) << site.toString().toStdString() << " x" << count;
            for (const auto &e : list->employments) {
                EXPECT_EQ(e->companysite, nullptr);
                EXPECT_EQ(e->department, nullptr);
            }
        }
    }
}

TEST_F(WTEmploymentSiteLookups, SiteReadsDoNotGrowWithTheEmployments)
{
    for (int count : {1, 10, 50}) {
        const auto list = readEmployments(employmentRows(count, kRecordedSite, kOtherDepartment));
        ASSERT_EQ(int(list->employments.size()), count);
        EXPECT_EQ(siteReads(), 1) << count;
        // The department comes from the site that was found.
        for (const auto &e : list->employments) {
            ASSERT_NE(e->companysite, nullptr);
            EXPECT_EQ(e->companysite->companysite_nr, kRecordedSite);
            ASSERT_NE(e->department, nullptr);
            EXPECT_EQ(e->department->department_nr, kOtherDepartment);
            EXPECT_EQ(e->department->departmentname, QStringLiteral("Versand"));
        }
    }
}

} // namespace
