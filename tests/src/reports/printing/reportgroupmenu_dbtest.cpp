// The reports of a report group in a tree's menu, read on every test server:
// only visible, live reports up to the user's security level whose files lie
// in the report folder; entries of the menu's own commands stay.

#include "kl_reportgrouptools.h"

#include "kl_testmaindb.h"
#include "printdbkeys.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using kl::test::printDbKey;

namespace {

class ReportGroupMenu : public kl::test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        createTable(QStringLiteral("reports"),
                    {QStringLiteral("report_nr varchar(38)"), QStringLiteral("reportname varchar(80)"),
                     QStringLiteral("filename varchar(255)"), QStringLiteral("securitylevel integer"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("reportgroups"), {QStringLiteral("reportgroup_nr varchar(38)"),
                                                     QStringLiteral("groupname varchar(80)"),
                                                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("reportreportgroups"),
                    {QStringLiteral("reportreportgroup_nr varchar(38)"), QStringLiteral("report_nr varchar(38)"),
                     QStringLiteral("reportgroup_nr varchar(38)"), QStringLiteral("visible integer"),
                     QStringLiteral("storniert DT")});
        exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
             {printDbKey(100), QStringLiteral("Kunden")});
        exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
             {printDbKey(101), QStringLiteral("Projekte")});
        const struct {
            int n;
            const char *name, *file;
            QVariant level, visible;
            bool fileExists;
            int group;
        } reports[] = {
            {1, "Umsatz.klr", "umsatz.klr", QVariant(), 1, true, 100},
            {2, "Alt", "alt.klr", QVariant(), 1, false, 100},
            {3, "Geheim", "geheim.klr", 3, QVariant(), true, 100},
            {4, "Versteckt", "versteckt.klr", QVariant(), 0, true, 100},
            {5, "Offene Posten", "op.klr", 2, QVariant(), true, 100},
            {6, "Projektliste", "projekte.klr", QVariant(), 1, true, 101},
        };
        for (const auto &r : reports) {
            exec(QStringLiteral("insert into reports (report_nr, reportname, filename, securitylevel) values (?, ?, ?, ?)"),
                 {printDbKey(r.n), QString::fromLatin1(r.name), QString::fromLatin1(r.file), r.level});
            exec(QStringLiteral("insert into reportreportgroups (reportreportgroup_nr, report_nr, reportgroup_nr, "
                                "visible) values (?, ?, ?, ?)"),
                 {printDbKey(200 + r.n), printDbKey(r.n), printDbKey(r.group), r.visible});
            if (r.fileExists)
                kl::test::writeFile(QDir(folder.path()).filePath(QString::fromLatin1(r.file)), "<klreport/>");
        }
        KLSysConfiguration()->ReportPath = folder.path();
        KLSysConfiguration()->ModuleActiveReporting = true;
        TKLCurrentUser user;
        user.userNr = printDbKey(50);
        user.securityLevel = 2;
        KLSetCurrentUser(user);
    }

    static QStringList captions(const QMenu &menu)
    {
        QStringList out;
        for (const QAction *action : menu.actions())
            out << action->text();
        return out;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ReportGroupMenu, OnlyVisibleExistingReportsUpToTheUsersLevel)
{
    QMenu menu;
    auto *own = new TMenuItemExtended(QStringLiteral("Aktualisieren"), &menu);
    menu.addAction(own);
    QStringList clicked;
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"),
                        [&clicked](QObject *sender) { clicked << static_cast<TMenuItemExtended *>(sender)->Guid_Nr; });

    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("Aktualisieren"), QStringLiteral("Offene Posten"),
                                           QStringLiteral("Umsatz")}));
    const auto *umsatz = dynamic_cast<TMenuItemExtended *>(menu.actions().at(2));
    ASSERT_NE(umsatz, nullptr);
    EXPECT_EQ(umsatz->Tag, -1);
    EXPECT_EQ(umsatz->Guid_Nr, printDbKey(1));
    EXPECT_EQ(umsatz->toolTip(), QStringLiteral("umsatz.klr"));
    EXPECT_TRUE(umsatz->icon().isNull());
    menu.actions().at(2)->trigger();
    EXPECT_EQ(clicked, QStringList{printDbKey(1)});
    EXPECT_EQ(own->Tag, 0);
}

TEST_F(ReportGroupMenu, FillingAgainReplacesTheEarlierReportEntries)
{
    QMenu menu;
    menu.addAction(new TMenuItemExtended(QStringLiteral("Aktualisieren"), &menu));
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"), {});
    FillReportGroupMenu(&menu, QStringLiteral("Projekte"), {});
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("Aktualisieren"), QStringLiteral("Projektliste")}));
}

TEST_F(ReportGroupMenu, GroupNamesAreBoundAndUnknownGroupsGiveNoEntries)
{
    for (const QString &group : {QStringLiteral("Unbekannt"), QStringLiteral("Kunden' or '1'='1"), QString()}) {
        QMenu menu;
        FillReportGroupMenu(&menu, group, {});
        EXPECT_TRUE(menu.actions().isEmpty()) << group.toStdString();
        EXPECT_TRUE(KLReportGroupReports(group).isEmpty()) << group.toStdString();
    }
}

TEST_F(ReportGroupMenu, NothingWhileTheReportingModuleIsOff)
{
    KLSysConfiguration()->ModuleActiveReporting = false;
    QMenu menu;
    auto *earlier = new TMenuItemExtended(QStringLiteral("Früherer Report"), &menu);
    earlier->Tag = -1;
    menu.addAction(earlier);
    FillReportGroupMenu(&menu, QStringLiteral("Kunden"), {});
    EXPECT_EQ(captions(menu), QStringList{QStringLiteral("Früherer Report")});
    EXPECT_TRUE(KLReportGroupReports(QStringLiteral("Kunden")).isEmpty());
}
