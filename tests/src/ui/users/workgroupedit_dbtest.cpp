// The workgroup dialog on each server: its member list holds the live
// members of the workgroup only, counts them, and prints them (the member
// list report read back with pdftotext) in list order; a new workgroup
// cannot change to the members page before it is named and saved.

#include "usertree_dbfixture.h"

#include "usertreeext.h"
#include "workgroupedit.h"

#include "kl_notifier.h"
#include "klentities.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "../../reports/engine/reportpdftools.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

using WorkgroupEditForm = UserTreeDb;

TEST_F(WorkgroupEditForm, TheMemberListPrintsTheMembersInListOrder)
{
    // a workgroup saved before (its lastchange set)
    exec(QStringLiteral("update workgroups set lastchange = ? where workgroup_nr = ?"),
         {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), kUtWgSales});
    TFrmWorkgroupEdit form(nullptr);
    ASSERT_TRUE(form.LoadWorkgroup(kUtWgSales));
    form.vtvWorkgroupUsers->SetSortColumn(uhcPersnr);
    form.ReadMembers();
    EXPECT_EQ(form.vtvWorkgroupUsers->Count(), 2);
    EXPECT_TRUE(form.lbUserCount->text().startsWith(QStringLiteral("Anzahl Mitarbeiter: 2 / Ausgewählt: ")))
        << form.lbUserCount->text().toStdString();

    QTemporaryDir dir;
    QString pdfText;
    form.vtvWorkgroupUsers->ReportOpener = [&](QWidget *, const TKLTreeListReport &list) {
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        QString error;
        EXPECT_TRUE(KLBuildTreeListReport(engine, list, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("members.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        pdfText = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    // the whole list, not a selection
    form.vtvWorkgroupUsers->clearSelection();
    ASSERT_TRUE(form.vtvWorkgroupUsers->Print(QString(), true));
    // by personnel number: Roth 3, Meier 7; Albers is no member
    const qsizetype roth = pdfText.indexOf(QStringLiteral("Roth"));
    const qsizetype meier = pdfText.indexOf(QStringLiteral("Meier"));
    ASSERT_GE(roth, 0) << pdfText.toStdString();
    EXPECT_LT(roth, meier) << pdfText.toStdString();
    EXPECT_LT(pdfText.indexOf(QStringLiteral("Albers")), 0) << pdfText.toStdString();
}

TEST_F(WorkgroupEditForm, ANewWorkgroupStaysOnItsFirstPageUntilNamedAndSaved)
{
    TFrmWorkgroupEdit form(nullptr);
    form.NewWorkgroup(QString());
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Pflichteingabe"));

    form.edGroupname->setText(QStringLiteral("Montage"));
    notifier->answers = {mrNo};
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where groupname = :p0"), {QStringLiteral("Montage")}), 0);

    notifier->answers = {mrYes};
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where groupname = :p0"), {QStringLiteral("Montage")}), 1);
    EXPECT_EQ(form.vtvWorkgroupUsers->Count(), 0);
}

} // namespace kl::test
