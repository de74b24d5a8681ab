#pragma once
// The assignment tests' database: a new database with the employees Erika
// Muster (E) and Bernd Brandt, the team projects M with its subprojects S1
// and S2, P (no team project, led by Bernd Brandt) and the workgroup "Bau".
// The administrator is signed in; the clock stands at Tue 10.03.2026 07:05.

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kAssignE = QStringLiteral("{0C000000-0000-4000-8000-000000000001}");
inline const QString kAssignBrandt = QStringLiteral("{0C000000-0000-4000-8000-000000000002}");
inline const QString kAssignM = QStringLiteral("{0C100000-0000-4000-8000-000000000001}");
inline const QString kAssignS1 = QStringLiteral("{0C100000-0000-4000-8000-000000000002}");
inline const QString kAssignS2 = QStringLiteral("{0C100000-0000-4000-8000-000000000003}");
inline const QString kAssignP = QStringLiteral("{0C100000-0000-4000-8000-000000000004}");
inline const QString kAssignWg = QStringLiteral("{0C200000-0000-4000-8000-000000000001}");

class ProjectsAssignDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        KLFuncsInitialize();
        clock = std::make_shared<FixedClock>(
            QDateTime(QDate(2026, 3, 10), QTime(7, 5), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        const QString user = QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)");
        exec(user, {kAssignE, QStringLiteral("Erika"), QStringLiteral("Muster")});
        exec(user, {kAssignBrandt, QStringLiteral("Bernd"), QStringLiteral("Brandt")});
        const QString none = kNoneGuid.toString();
        const QString project = QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                               "teamproject, user_nr, secondincharge_nr) values (?, ?, ?, ?, ?, ?)");
        exec(project, {kAssignM, kAssignM, QStringLiteral("Neubau"), 1, none, none});
        exec(project, {kAssignS1, kAssignM, QStringLiteral("Rohbau"), 1, none, none});
        exec(project, {kAssignS2, kAssignM, QStringLiteral("Ausbau"), 1, none, none});
        exec(project, {kAssignP, kAssignP, QStringLiteral("Vertrieb"), 0, kAssignBrandt, none});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Bau', 0)"),
             {kAssignWg});
        signIn(QString::fromUtf16(KLAdminUserNr), true);
        if (TSysConfiguration *config = KLSysConfiguration()) {
            savedModule = config->ModuleActiveWorkgroups;
            savedMode = config->WorkgroupMode;
        }
        notifier->messages.clear();
    }
    void TearDown() override
    {
        if (TSysConfiguration *config = KLSysConfiguration()) {
            config->ModuleActiveWorkgroups = savedModule;
            config->WorkgroupMode = savedMode;
        }
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
        KLFuncsFinalize();
    }

    void signIn(const QString &userNr, bool admin)
    {
        TKLCurrentUser u;
        u.userNr = userNr;
        u.isAdmin = admin;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
    }
    int count(const QString &sql)
    {
        const auto q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }
    // Live assignments of the user ("" for all users).
    int liveAssignments(const QString &user = QString())
    {
        return count(QStringLiteral("select count(*) from userprojects where storniert is null%1")
                         .arg(user.isEmpty() ? QString() : QStringLiteral(" and user_nr = '%1'").arg(user)));
    }
    int allAssignments() { return count(QStringLiteral("select count(*) from userprojects")); }
    QString addAssignment(const QString &user, const QString &project)
    {
        const QString key = NewGuidString();
        exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, progress, "
                            "minutesestimated) values (?, ?, ?, 10, 120)"),
             {key, user, project});
        return key;
    }

    // The price table of main project M: its 2025 version rates "Altpreis",
    // its version from 2026 on (no end) "Beratung" and "Montage"; an inactive
    // version valid today rates "Inaktiv".
    struct TPriceGroups {
        QString gone, consulting, assembly, inactive;
    };
    TPriceGroups addPricetableOfMainProject()
    {
        const QString table = NewGuidString(), old = NewGuidString(), current = NewGuidString(),
                      off = NewGuidString();
        TPriceGroups g{NewGuidString(), NewGuidString(), NewGuidString(), NewGuidString()};
        const QString version = QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, "
                                               "pricetablename, active, dayfactorsactive, discountpercentage, "
                                               "currency_lcid, date_valid_from, date_valid_to) values (?, ?, ?, ?, "
                                               "0, 0, 1031, ?, ?)");
        exec(version, {old, table, QStringLiteral("Standard 2025"), 1, QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                       QDateTime(QDate(2025, 12, 31), QTime(0, 0))});
        exec(version, {current, table, QStringLiteral("Standard 2026"), 1, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                       QVariant(QMetaType(QMetaType::QDateTime))});
        exec(version, {off, table, QStringLiteral("Entwurf"), 0, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                       QVariant(QMetaType(QMetaType::QDateTime))});
        const QString group = QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, "
                                             "active) values (?, ?, ?, 1)");
        exec(group, {g.gone, QStringLiteral("Altpreis"), 1});
        exec(group, {g.consulting, QStringLiteral("Beratung"), 2});
        exec(group, {g.assembly, QStringLiteral("Montage"), 3});
        exec(group, {g.inactive, QStringLiteral("Inaktiv"), 4});
        const QString rate = QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, "
                                            "pricegroup_nr, priceperunit) values (?, ?, ?, 10)");
        exec(rate, {NewGuidString(), old, g.gone});
        exec(rate, {NewGuidString(), current, g.consulting});
        exec(rate, {NewGuidString(), current, g.assembly});
        exec(rate, {NewGuidString(), off, g.inactive});
        exec(QStringLiteral("update projects set pricetable_id_nr = ? where project_nr = ?"), {table, kAssignM});
        return g;
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
    bool savedModule = false;
    TKLWorkgroupMode savedMode = klwmOff;
};

} // namespace kl::test
