/*
 * Builds the rows, files and global settings against which a report group's contents are judged.
 * SetUp brings up the base class's database, creates three tables linked by keys, fills them from
 * one array of cases, and writes files for the cases that should have one. It then sets the report
 * folder, the module switch and the current user. Tests use the fixture under an alias, pass a
 * group name to the code under test and compare what comes back; captions turns a menu into a list
 * for that.
 */
#pragma once
// A test database with two report groups ("Kunden", "Projekte") and their
// reports (visible or not, with and without a file in the report folder, up
// to several security levels), the reporting module on and a user of level 2;
// for the headless tests (reportgroupmenu_dbtest.cpp) and the menu's tests
// (reportgroupmenu_uidbtest.cpp).

#include "kl_reportgrouptools.h"

#include "kl_testmaindb.h"
#include "printdbkeys.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

class ReportGroupDb : public kl::test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal assertion leaves just the function it stands in, so the base class's
        // SetUp returns here normally; without this check the statements below would run without a
        // usable database.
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
        // Visibility sits on the link between report and group, not on the report. None of the
        // inserts below names storniert, so it stays null in every row.
        createTable(QStringLiteral("reportreportgroups"),
                    {QStringLiteral("reportreportgroup_nr varchar(38)"), QStringLiteral("report_nr varchar(38)"),
                     QStringLiteral("reportgroup_nr varchar(38)"), QStringLiteral("visible integer"),
                     QStringLiteral("storniert DT")});
        exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
             {printDbKey(100), QStringLiteral("Kunden")});
        exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
             {printDbKey(101), QStringLiteral("Projekte")});
        // For a level 2 user "Kunden" yields reports 5 and 1: report 2 has no file, 3 needs level
        // 3, and 4 has visible 0. A null level sets no limit and a null visible counts as visible,
        // as report 5 shows.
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
            // Link keys run from 201 to 206, clear of the report keys 1 to 6, the group keys 100
            // and 101 and the user's key 50.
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
        // Equal to the level of "Offene Posten" and one below that of "Geheim", so both sides of
        // the limit are tested.
        user.securityLevel = 2;
        KLSetCurrentUser(user);
    }

    // The texts of the menu's entries, in order.
    static QStringList captions(const QMenu &menu)
    {
        QStringList out;
        for (const QAction *action : menu.actions())
            out << action->text();
        return out;
    }

    QTemporaryDir folder;
};


} // namespace kl::test
