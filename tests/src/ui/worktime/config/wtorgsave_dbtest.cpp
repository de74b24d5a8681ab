// The saves of the company-site and department dialogs on every test server:
// a new site, a site renamed without calendar, a site given only a
// supervisor, and a department of an inactive site switched off, each
// written as the dialog leaves its object.
#include "wtorgdialogs_dbfixture.h"

#include "wtobjects.h"
#include "wtorgdialogrules.h"

namespace kl::test {

namespace {

// Uses the dialogs' database but builds no dialog: the tests set the object's fields themselves
// and call the save directly.
class WTOrgSaveDb : public WTOrgDialogDb {
protected:
    // The stored object as the dialog reads it.
    template <typename Object>
    void load(Object &object, const QString &key)
    {
        // ReadFromDB returns 0 on success. The snapshot has to follow the read, because it is the
        // state that later changes are measured against.
        ASSERT_EQ(object.ReadFromDB(key), 0);
        object.TakeSnapshot();
    }
};

TEST_F(WTOrgSaveDb, ANewSiteIsWrittenWithItsNameAndTheEmptyCalendar)
{
    TWTObjectCompanySiteDB site(main);
    // A reference, so the assignments below go straight into the object that is saved.
    TWTCompanySiteData &f = site.fields;
    f.companysite_nr = kNewSite;
    f.holidaycalendar_nr = QString::fromUtf16(kWTEmptyKey);
    // A new object has no row to read from, so creator and active state are set by hand along with
    // key, calendar and name.
    f.creator_nr = KLCurrentUserNr();
    f.active = true;
    f.sitename = QStringLiteral("Ost");
    // The kind goes with the object, and the name and key are passed separately from it.
    ASSERT_TRUE(SaveWTOrgObject(nullptr, TWTOrgKind::Companysite, site, f.sitename, kNewSite));
    EXPECT_EQ(rows(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kNewSite), 1);
    EXPECT_EQ(stored(QStringLiteral("select sitename from companysites where companysite_nr = '%1'").arg(kNewSite)),
              QStringLiteral("Ost"));
}

TEST_F(WTOrgSaveDb, AStoredSiteKeepsWhatTheDialogChanged)
{
    TWTObjectCompanySiteDB renamed(main);
    load(renamed, kNoCalendar);
    renamed.fields.sitename = QStringLiteral("Ohne Kalender 2");
    // The row had no calendar key; the save has to replace that with the empty key, as the dialog
    // does for "< kein >".
    renamed.fields.holidaycalendar_nr = QString::fromUtf16(kWTEmptyKey);
    ASSERT_TRUE(SaveWTOrgObject(nullptr, TWTOrgKind::Companysite, renamed, renamed.fields.sitename, kNoCalendar));
    EXPECT_EQ(stored(QStringLiteral("select sitename from companysites where companysite_nr = '%1'").arg(kNoCalendar)),
              QStringLiteral("Ohne Kalender 2"));
    EXPECT_EQ(stored(QStringLiteral("select holidaycalendar_nr from companysites where companysite_nr = '%1'")
                         .arg(kNoCalendar)),
              QString::fromUtf16(kWTEmptyKey));

    // A second object with its own read, so nothing from the renamed site carries over.
    TWTObjectCompanySiteDB supervised(main);
    load(supervised, kOrgNord);
    supervised.fields.supervisor_nr = kApprover;
    ASSERT_TRUE(SaveWTOrgObject(nullptr, TWTOrgKind::Companysite, supervised, supervised.fields.sitename, kOrgNord));
    EXPECT_EQ(stored(QStringLiteral("select supervisor_nr from companysites where companysite_nr = '%1'").arg(kOrgNord)),
              kApprover);
    // Only the supervisor was set, so the name must come through the save as it was.
    EXPECT_EQ(stored(QStringLiteral("select sitename from companysites where companysite_nr = '%1'").arg(kOrgNord)),
              QStringLiteral("Nord"));
}

TEST_F(WTOrgSaveDb, ADepartmentOfAnInactiveSiteIsSwitchedOffAndKeepsItsSite)
{
    // Moves the department by SQL, before it is read, so that the object is loaded with the
    // inactive site as its own.
    exec(QStringLiteral("update departments set companysite_nr = ? where department_nr = ?"), {kInactive, kOrgLager});
    TWTObjectDepartmentDB department(main);
    load(department, kOrgLager);
    department.fields.active = false;
    ASSERT_TRUE(SaveWTOrgObject(nullptr, TWTOrgKind::Department, department, department.fields.departmentname,
                                kOrgLager));
    // An inactive site is no reason to drop the reference: switching the department off changes
    // active to 0 and leaves the site key alone.
    EXPECT_EQ(stored(QStringLiteral("select companysite_nr from departments where department_nr = '%1'").arg(kOrgLager)),
              kInactive);
    EXPECT_EQ(stored(QStringLiteral("select active from departments where department_nr = '%1'").arg(kOrgLager)),
              QStringLiteral("0"));
}

} // namespace
} // namespace kl::test
