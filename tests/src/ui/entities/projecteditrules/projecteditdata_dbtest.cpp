// The project dialog's reads on every test server: the defaults of a new
// project (from its main project, from the user's last choices, the client's
// billing, the rate source and the automatic number), the totals shown, the
// actual dates recomputed from the entries and set by the state
// "Abgeschlossen", the estimate from the tasks, the workgroup check, the
// recipients and the lookups of the checks before saving.

#include "projectedit_dbfixture.h"

#include "guidtext.h"
#include "kluserparams.h"
#include "projecteditdata.h"
#include "projecteditsavecheck.h"

namespace kl::test {
namespace {

const QString kPeNew = projectEditKey(9, 1);

class ProjectEditDataDb : public ProjectEditDbTest {
protected:
    // The record of a new project as the dialog starts it: the object's defaults, then ours.
    TKLProjectData newProject(const QString &client, const QString &parent, const QString &workgroup = QString())
    {
        TKLObjectProjectDB project(main);
        project.Clear();
        KLProjectEditNewDefaults(project.fields, kPeNew, client, parent, workgroup, nullptr, main);
        return project.fields;
    }
};

// A new sub-project takes what its main project decides.
TEST_F(ProjectEditDataDb, NewSubProjectTakesItsMainProjectsValues)
{
    struct Case {
        const char *name;
        QString parent;
        QString workgroup;
        bool team;
        int accountmode;
        int timesMode;
        int historyMode;
        int progressMode;
        QString contact;
        QString type;
        QString inCharge;
        QString second;
    };
    const QString none = kNoneGuid.toString();
    const Case cases[] = {
        {"Umbau", kPeUmbau, kPeWgBau, true, 1, 2, 1, 1, kPeContact, kPeType, kPeBernd, kPeClara},
        // no second person in charge: the default (none) stays; Anna is in charge anyway
        {"Wartung", kPeWartung, kPeWgBau, false, 2, 0, 0, 0, none, none, kPeAnna, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLProjectData rec = newProject(kPeMueller, c.parent);
        EXPECT_EQ(rec.project_nr, kPeNew);
        EXPECT_EQ(rec.parent_project_nr, c.parent);
        EXPECT_EQ(rec.client_nr, kPeMueller);
        EXPECT_EQ(rec.created_workgroup_nr, c.workgroup);
        EXPECT_EQ(rec.teamproject, c.team);
        EXPECT_EQ(rec.accountmode, c.accountmode);
        EXPECT_EQ(rec.addtimestampmode, c.timesMode);
        EXPECT_EQ(rec.addhistorymode, c.historyMode);
        EXPECT_EQ(rec.progressmode, c.progressMode);
        EXPECT_EQ(rec.maincontact_nr.toUpper(), c.contact.toUpper());
        EXPECT_EQ(rec.projecttype_nr.toUpper(), c.type.toUpper());
        EXPECT_EQ(rec.incharge_nr, c.inCharge);
        EXPECT_EQ(rec.secondincharge_nr, c.second);
        EXPECT_EQ(rec.creator_nr, kPeAnna);
        EXPECT_TRUE(rec.hastimeaccount);
        EXPECT_EQ(rec.priority, 3);
        EXPECT_EQ(rec.datecreated, TDateTime::fromQDate(QDate(2024, 3, 14)));
    }
}

// A main project gets the workgroup given, else the user's main workgroup.
TEST_F(ProjectEditDataDb, NewMainProjectTakesGivenWorkgroupElseTheUsers)
{
    EXPECT_EQ(newProject(kPeMueller, QString(), kPeWgPlanung).created_workgroup_nr, kPeWgPlanung);
    const TKLProjectData own = newProject(kPeMueller, QString());
    EXPECT_EQ(own.created_workgroup_nr, kPeWgBau);
    EXPECT_EQ(own.parent_project_nr, kPeNew);
}

// The client's billing fills what the project leaves open.
TEST_F(ProjectEditDataDb, ClientBillingFillsAnOpenPrice)
{
    struct Case {
        const char *name;
        QString client;
        int unitBefore;
        Currency priceBefore;
        int unit;
        Currency price;
    };
    const Case cases[] = {
        {"Müller, 60 and 0", kPeMueller, 60, 0, 60, CurrencyFromDouble(80)},
        {"Schmidt (unit 0) keeps 60", kPeSchmidt, 60, 0, 60, CurrencyFromDouble(45)},
        {"a unit of 0 takes Müller's", kPeMueller, 0, 0, 60, CurrencyFromDouble(80)},
        {"a set price and unit stay", kPeMueller, 15, CurrencyFromDouble(99), 15, CurrencyFromDouble(99)},
        {"no client", QString(), 60, 0, 60, 0},
    };
    sys->ProjectNewGetPriceMode = 1;   // own rate; the system's price (0) only for a price still 0
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLObjectProjectDB project(main);
        project.Clear();
        project.fields.billingunit = c.unitBefore;
        project.fields.priceperbillingunit.value = c.priceBefore;
        KLProjectEditNewDefaults(project.fields, kPeNew, c.client, QString(), QString(), nullptr, main);
        EXPECT_EQ(project.fields.billingunit, c.unit);
        EXPECT_EQ(project.fields.priceperbillingunit.value, c.price);
        EXPECT_EQ(project.fields.getpricefrom, int(gpmProject));
    }
}

} // namespace
} // namespace kl::test
