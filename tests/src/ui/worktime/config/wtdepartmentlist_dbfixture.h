/*
 * Sets up a small, fixed organisation on top of the stamps fixture and offers helpers to build a
 * department list, read its top rows and see who cancelled a department. SetUp first grants the
 * rights and retires the sample departments, then inserts site, departments, users and
 * employments, since later rows refer to the keys of earlier ones. The list helper returns a
 * configured but unread tree, so a test has to call Read() before it looks at rows. The
 * employments lie around the fixture's current day, which makes the member counts depend on that
 * day.
 */
#pragma once
// The department list's database: E with the four department rights; "Einkauf"
// and "Lager" of "Nord", "Verwaltung" without site; in "Lager" A (open), B
// (ended 09.03.2026) and C (from 11.03.2026); today is Tue 10.03.2026. For the
// list's statements on every server (wtdepartmentrules_dbtest.cpp) and the
// list's tests on SQLite (wtdepartmentlist_uidbtest.cpp).

#include "wtdepartmentlist.h"
#include "wtdepartmentmembers.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "kl_toolbuttons.h"
#include "kl_treecellshown.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kluserparams.h"
#include "usernames.h"
#include "wtdefaultdata.h"
#include "wtstampsui.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>

#include <memory>

namespace kl::test {

// The department keys ascend in the order Einkauf, Lager, Verwaltung. Tests that sort keys before
// comparing rely on this, so a new key should keep to it.
inline const QString kDeptListNord = QStringLiteral("{0A100000-0000-4000-8000-000000000001}");
inline const QString kDeptListEinkauf = QStringLiteral("{0A200000-0000-4000-8000-000000000001}");
inline const QString kDeptListLager = QStringLiteral("{0A200000-0000-4000-8000-000000000002}");
inline const QString kDeptListVerwaltung = QStringLiteral("{0A200000-0000-4000-8000-000000000003}");
inline const QString kDeptListUserA = QStringLiteral("{0A300000-0000-4000-8000-000000000001}");
inline const QString kDeptListUserB = QStringLiteral("{0A300000-0000-4000-8000-000000000002}");
inline const QString kDeptListUserC = QStringLiteral("{0A300000-0000-4000-8000-000000000003}");

class WTDepartmentListDb : public WTStampsDb {
protected:
    // This key stands for "no site" and "no supervisor" in the rows below; the columns get the
    // placeholder's key and not null.
    static QString none() { return QString::fromUtf16(kWTEmptyKey); }

    // E holds the four department rights; "Einkauf" and "Lager" of "Nord",
    // "Verwaltung" without site; in "Lager" A (open), B (ended 09.03.2026) and
    // C (from 11.03.2026); today is Tue 10.03.2026.
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function. Without this
        // check the statements below would still run, possibly without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateDepartment), QString::fromUtf16(kWTRightEditDepartment),
                QString::fromUtf16(kWTRightDeleteDepartment), QString::fromUtf16(kWTRightViewDepartment)});
        // only this organisation: the sample departments go
        exec(QStringLiteral("update departments set storniert = ? where department_nr <> ?"),
             {wtLocal(2026, 1, 2), none()});
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"),
             {kDeptListNord, QStringLiteral("Nord")});
        // The inserts must follow the update above: it cancels each department except the
        // placeholder and would take these rows with it.
        const QString dept = QStringLiteral(
            "insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, active) values "
            "(?, ?, ?, ?, 1)");
        // This is the one department with a supervisor, so the tests can compare a filled
        // supervisor cell with a blank one.
        exec(dept, {kDeptListEinkauf, QStringLiteral("Einkauf"), kDeptListNord, kApprover});
        exec(dept, {kDeptListLager, QStringLiteral("Lager"), kDeptListNord, none()});
        exec(dept, {kDeptListVerwaltung, QStringLiteral("Verwaltung"), none(), none()});
        const QString user = QStringLiteral(
            "insert into users (user_nr, firstname, lastname, shortcut, persnr, active) values (?, ?, ?, ?, ?, 1)");
        exec(user, {kDeptListUserA, QStringLiteral("Anna"), QStringLiteral("Adler"), QStringLiteral("AA"), 1});
        exec(user, {kDeptListUserB, QStringLiteral("Bernd"), QStringLiteral("Baum"), QStringLiteral("BB"), 2});
        exec(user, {kDeptListUserC, QStringLiteral("Clara"), QStringLiteral("Clemens"), QStringLiteral("CC"), 3});
        // B ends the day before today and C starts the day after. A comparison that is off by a
        // day would raise the count of "Lager" from 1 to 2.
        employ(kDeptListUserA, kDeptListLager, wtLocal(2025, 1, 1), QDateTime());
        employ(kDeptListUserB, kDeptListLager, wtLocal(2025, 1, 1), wtLocal(2026, 3, 9));
        employ(kDeptListUserC, kDeptListLager, wtLocal(2026, 3, 11), QDateTime());
        // Drops whatever the setup itself announced, so a test finds just the messages it caused.
        notifier->messages.clear();
    }

    // An invalid till means an open employment and is bound as a null of type QDateTime, so the
    // parameter keeps its type. Each call makes a new key, so one user can be employed several
    // times.
    void employ(const QString &user, const QString &department, const QDateTime &from, const QDateTime &till)
    {
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, date_end, department_nr, "
                            "companysite_nr, holidaycalendar_nr, workmodelweek_nr, shortworkmodelweek_nr, "
                            "employmenttype, shiftmode, supervisormode, vacationdaysentitlement) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 25)"),
             {NewGuidString(), user, from, till.isValid() ? QVariant(till) : QVariant(QMetaType(QMetaType::QDateTime)),
              department, none(), kNordrheinWestfalen, kWeek40, none()});
    }

    // The list as the configuration window shows it: all departments, by
    // site, with members.
    static std::unique_ptr<TqvWTTreeDepartments> allDepartments()
    {
        auto list = std::make_unique<TqvWTTreeDepartments>();
        // No master site is set here, and without this switch Read() would refuse to read.
        list->SetDisplayDataWithoutMaster(true);
        // Initializing reads the stored user parameters. Grouping and options are set afterwards,
        // otherwise stored values could replace them.
        list->Initialize();
        list->GroupBy = wtgbdpCompanysite;
        list->OptionsExt = wtoedpShowGroupBy | wtoedpShowUsers;
        return list;
    }

    static QStringList rootCaptions(const TqvWTTreeDepartments &list)
    {
        QStringList captions;
        // Going from sibling to sibling visits the top level only: sites when grouped, departments
        // when flat. The child count is not part of NodeText and is appended here, giving
        // "Nord(2)"; a row without children gets no suffix.
        for (PVirtualNode n = list.GetFirst(); n; n = list.GetNextSibling(n))
            captions << list.NodeText(n, wtdpcDepartmentname) + WTDepartmentChildCountText(n->childCount());
        return captions;
    }

    // Returns the key of the user who cancelled the department, or an empty string while the row
    // is still live, so one comparison covers both outcomes.
    QString cancelledBy(const QString &key)
    {
        // Puts the query into its own section of the statement log, apart from the statements of
        // the list under test.
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select storniertvon_nr from departments where department_nr = :deptkey and storniert is not null"),
            {{QStringLiteral("deptkey"), key}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString().trimmed();
    }
};

} // namespace kl::test
