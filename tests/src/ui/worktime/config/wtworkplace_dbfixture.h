#pragma once
// The workplaces' database: E with the four workplace rights; the sites "Nord"
// and "Süd", the departments "Lager" (Nord), "Archiv" (Nord, inactive) and a
// cancelled "Weg"; the workplaces "Montage" (Nord, Lager), "Packen" (Nord,
// Archiv), "Lackierung" (Süd, no department), "Rest" (Süd, cancelled
// department) and a cancelled "Schleifen", besides the built-in "Büro" and
// "Home Office". For the dialog's and the list's statements on every server
// (wtworkplacerules_dbtest.cpp) and the dialog's and the list's tests on
// SQLite (wtworkplacedialog_uidbtest.cpp, wtworkplacelist_uidbtest.cpp).

#include "wtworkplacelist.h"
#include "wtworkplacedialog.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "guidkeys.h"
#include "kl_sqlcombobox.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "wtconfigshared.h"
#include "wtpairlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kWpNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kWpNord = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
inline const QString kWpSued = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
inline const QString kWpLager = QStringLiteral("{5D000000-0000-4000-8000-000000000001}");     // of Nord, active
inline const QString kWpArchiv = QStringLiteral("{5D000000-0000-4000-8000-000000000002}");    // of Nord, inactive
inline const QString kWpGone = QStringLiteral("{5D000000-0000-4000-8000-000000000003}");      // cancelled
inline const QString kWpMontage = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");   // Nord, Lager
inline const QString kWpPacken = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");    // Nord, Archiv
inline const QString kWpLack = QStringLiteral("{5E000000-0000-4000-8000-000000000003}");      // Süd, no department
inline const QString kWpRest = QStringLiteral("{5E000000-0000-4000-8000-000000000004}");      // Süd, cancelled department
inline const QString kWpOld = QStringLiteral("{5E000000-0000-4000-8000-000000000005}");       // cancelled "Schleifen"
inline const QString kWpBuero = QStringLiteral("{1AC2FE99-C696-485B-9B6E-FD1BE9A8D3F1}");     // built-in, no site
inline const QString kWpHome = QStringLiteral("{7EB9A088-C21F-45CE-B0B5-DE3C3E5D2818}");      // built-in, no site

class WTWorkplaceDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateWorkplace), QString::fromUtf16(kWTRightEditWorkplace),
                QString::fromUtf16(kWTRightDeleteWorkplace), QString::fromUtf16(kWTRightViewWorkplace)});
        const QString site = QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)");
        exec(site, {kWpNord, QStringLiteral("Nord")});
        exec(site, {kWpSued, QStringLiteral("Süd")});
        const QString dept = QStringLiteral(
            "insert into departments (department_nr, departmentname, companysite_nr, active) values (?, ?, ?, ?)");
        exec(dept, {kWpLager, QStringLiteral("Lager"), kWpNord, 1});
        exec(dept, {kWpArchiv, QStringLiteral("Archiv"), kWpNord, 0});
        exec(dept, {kWpGone, QStringLiteral("Weg"), kWpSued, 1});
        exec(QStringLiteral("update departments set storniert = ? where department_nr = ?"), {wtLocal(2026, 3, 1), kWpGone});
        const QString wp = QStringLiteral("insert into workplaces (workplace_nr, workplacename, shortcut, companysite_nr, "
                                          "department_nr, active) values (?, ?, ?, ?, ?, 1)");
        exec(wp, {kWpMontage, QStringLiteral("Montage"), QStringLiteral("MO"), kWpNord, kWpLager});
        exec(wp, {kWpPacken, QStringLiteral("Packen"), QString(), kWpNord, kWpArchiv});
        exec(wp, {kWpLack, QStringLiteral("Lackierung"), QString(), kWpSued, kWpNone});
        exec(wp, {kWpRest, QStringLiteral("Rest"), QString(), kWpSued, kWpGone});
        exec(wp, {kWpOld, QStringLiteral("Schleifen"), QString(), kWpNord, kWpLager});
        exec(QStringLiteral("update workplaces set storniert = ? where workplace_nr = ?"), {wtLocal(2026, 3, 1), kWpOld});
        ASSERT_TRUE(ReloadOrganisationCaches(main));
        port = std::make_unique<ScopedWTStampsUi>(scripted.ui());
        notifier->messages.clear();
    }

    void TearDown() override
    {
        port.reset();
        WTStampsDb::TearDown();
    }

    QString stored(const QString &column, const QString &key)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from workplaces where workplace_nr = :wkey").arg(column),
                                         {{QStringLiteral("wkey"), key}}, false, main);
        q->First();
        return q->Eof() ? QStringLiteral("<no row>") : q->Fields(0).AsString().trimmed();
    }

    // A list that shows all workplaces without a master.
    static std::unique_ptr<TqvWTTreeWorkplaces> makeList()
    {
        auto list = std::make_unique<TqvWTTreeWorkplaces>();
        list->SetDisplayDataWithoutMaster(true);
        list->Initialize(0);
        return list;
    }

    // The names below each group, by caption.
    static QMap<QString, QStringList> groups(const TqvWTTreeWorkplaces &list)
    {
        QMap<QString, QStringList> result;
        for (PVirtualNode g = list.GetFirst(); g; g = list.GetNextSibling(g)) {
            const TWorkplaceRec *r = TqvWTTreeWorkplaces::Rec(g);
            EXPECT_NE(r->Nodetype, ntwpWorkplace) << r->workplacename.toStdString();
            EXPECT_FALSE(result.contains(r->groupbytext)) << "two groups " << r->groupbytext.toStdString();
            for (PVirtualNode n = list.GetFirstChild(g); n; n = list.GetNextSibling(n))
                result[r->groupbytext] << TqvWTTreeWorkplaces::Rec(n)->workplacename;
        }
        return result;
    }

    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> port;
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
};

} // namespace kl::test
