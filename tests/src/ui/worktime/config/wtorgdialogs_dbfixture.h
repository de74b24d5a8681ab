#pragma once
// The company-site and department dialogs' database: E holds the rights of
// sites and departments; site "Nord" (with calendar), "Ohne Kalender" (no
// calendar key at all), an inactive site; the department "Lager" of Nord and
// a cancelled department "Alt". For the saves on every server
// (wtorgsave_dbtest.cpp) and the dialogs' tests on SQLite
// (wtorgdialogs_uidbtest.cpp).

#include "wtorgdialogs.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "klcustomtree.h"
#include "wtdepartmentlist.h"
#include "wtdepartmentmembers.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "qvKLRichViewEdit.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kOrgNord = QStringLiteral("{5B000000-0000-4000-8000-000000000001}");
inline const QString kNoCalendar = QStringLiteral("{5B000000-0000-4000-8000-000000000002}");
inline const QString kInactive = QStringLiteral("{5B000000-0000-4000-8000-000000000003}");
inline const QString kOrgLager = QStringLiteral("{5B000000-0000-4000-8000-000000000011}");
inline const QString kOldDept = QStringLiteral("{5B000000-0000-4000-8000-000000000012}");
inline const QString kNewSite = QStringLiteral("{5B000000-0000-4000-8000-000000000021}");
inline const QString kNewDept = QStringLiteral("{5B000000-0000-4000-8000-000000000022}");

class WTOrgDialogDb : public WTStampsDb {
protected:
    // E holds the rights of sites and departments; site "Nord" (with
    // calendar), "Ohne Kalender" (no calendar key at all), an inactive site;
    // the department "Lager" of Nord and a cancelled department "Alt".
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateCompanysite), QString::fromUtf16(kWTRightEditCompanysite),
                QString::fromUtf16(kWTRightViewCompanysite), QString::fromUtf16(kWTRightCreateDepartment),
                QString::fromUtf16(kWTRightEditDepartment), QString::fromUtf16(kWTRightViewDepartment)});
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr) values "
                            "(?, ?, 1, ?)"),
             {kOrgNord, QStringLiteral("Nord"), kNordrheinWestfalen});
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"),
             {kNoCalendar, QStringLiteral("Ohne Kalender")});
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr) values "
                            "(?, ?, 0, ?)"),
             {kInactive, QStringLiteral("Geschlossen"), kNordrheinWestfalen});
        const QString dept = QStringLiteral(
            "insert into departments (department_nr, companysite_nr, departmentname, active) values (?, ?, ?, 1)");
        exec(dept, {kOrgLager, kOrgNord, QStringLiteral("Lager")});
        exec(dept, {kOldDept, kOrgNord, QStringLiteral("Alt")});
        exec(QStringLiteral("update departments set storniert = ? where department_nr = ?"),
             {wtLocal(2026, 3, 1), kOldDept});
        ASSERT_TRUE(ReloadOrganisationCaches(main));
        listener = std::make_unique<TWTBroadcastListener>(TWTTreeClass::Departments);
        ui = std::make_unique<ScopedWTStampsUi>(scripted.ui());
    }

    void TearDown() override
    {
        ui.reset();
        listener.reset();
        WTStampsDb::TearDown();
    }

    int rows(const QString &table, const QString &keycolumn, const QString &key)
    {
        return count(QStringLiteral("select count(*) from %1 where %2 = '%3'").arg(table, keycolumn, key));
    }

    QString stored(const QString &sql)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Eof() ? QStringLiteral("<no row>") : q->Fields(0).AsString().trimmed();
    }

    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> ui;
    std::unique_ptr<TWTBroadcastListener> listener;
};

} // namespace kl::test
