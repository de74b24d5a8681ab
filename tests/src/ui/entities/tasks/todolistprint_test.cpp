// The report of the printed task list "Aufgaben": the report model's objects
// for the grouping (no due-date column by due date, the subject column even
// when the list hides it, the minute sums), the due-date mark handed to the
// printed row, and the prepared pages read back with pdftotext: the title,
// the group captions and the ballot boxes of open and done tasks.

#include "todolistprintreport.h"

#include "../../../reports/engine/reportpdftools.h"

#include "kl_qstringprint.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {


TKLTodoPrintRow task(const QString &subject, TDateTime due, TDateTime done, int estimated)
{
    TKLTodoPrintRow r;
    r.subject = subject;
    r.ToBeDoneTill = due;
    r.donedate = done;
    r.minutesestimated = estimated;
    r.minutesneeded = 30;
    r.user_nr = u"{00000000-0000-0000-0000-0000000000A1}"_s;
    r.username = u"Berger, Anna"_s;
    return r;
}

const QList<TKLTodoShownColumn> kColumns = {{todocol::vtcDateDue, u"Fällig"_s, true},
                                            {todocol::vtcSubject, u"Betreff"_s, false},
                                            {todocol::vtcMinutesEstimated, u"Geschätzt"_s, true},
                                            {todocol::vtcMinutesNeeded, u"Benötigt"_s, true}};

std::shared_ptr<const TKLTodoPrintModel> model(TqvKLTreeTodoGroupBy groupBy)
{
    TKLTodoPrintSettings s;
    s.groupBy = groupBy;
    s.visibleColumnCount = 3;
    s.today = EncodeDate(2024, 3, 15);
    return std::make_shared<TKLTodoPrintModel>(KLTodoPrintModel(
        {task(u"Angebot schreiben"_s, 0, 0, 60), task(u"Pläne prüfen"_s, EncodeDate(2024, 3, 14), 0, 120),
         task(u"Aufmaß nehmen"_s, EncodeDate(2024, 3, 14), EncodeDate(2024, 3, 14), 0)},
        kColumns, s));
}

TKLReportOptions options()
{
    TKLReportOptions o;
    o.reporttitle = u"Aufgaben"_s;
    o.showheader = true;
    return o;
}

TEST(TodoListPrintReport, TheModelHoldsTheColumnsAndSumsOfTheGrouping)
{
    struct Case {
        TqvKLTreeTodoGroupBy groupBy;
        QStringList present, absent;
    };
    const Case cases[] = {
        {klgbtdDateDue,
         {u"memCheckbox"_s, u"memSubject"_s, u"memSubTotalMinutesEstimated"_s, u"memFooterMinutesNeeded"_s,
          u"memGH"_s},
         {u"memTill"_s}},
        {klgbtdNone, {u"memTill"_s, u"memSubject"_s, u"memFooterMinutesEstimated"_s},
         {u"memSubTotalMinutesEstimated"_s, u"GroupFooter1"_s}},
    };
    for (const Case &c : cases) {
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        QString error;
        ASSERT_TRUE(KLBuildTodoListReport(engine, model(c.groupBy), options(), {}, &error)) << error.toStdString();
        for (const QString &name : c.present)
            EXPECT_TRUE(report.FindObject(name) || report.FindBand(name)) << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_FALSE(report.FindObject(name) || report.FindBand(name)) << name.toStdString();
        if (c.groupBy == klgbtdNone)
            EXPECT_EQ(model(c.groupBy)->dueMarked, (std::vector<bool>{false, true, false}));
    }
}

TEST(TodoListPrintReport, ThePrintedListShowsItsGroupsAndBoxes)
{
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(KLBuildTodoListReport(engine, model(klgbtdDateDue), options(), {}, &error)) << error.toStdString();
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    QTemporaryDir dir;
    report::TKLPdfExport pdf;
    pdf.fileName = dir.filePath(u"tasks.pdf"_s);
    ASSERT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
    const QString text = report::test::pdfPageText(pdf.fileName, 1, true);
    EXPECT_TRUE(text.contains(u"Aufgaben"_s)) << text.toStdString();
    const qsizetype none = text.indexOf(u"Fällig am: kein Endtermin"_s);
    const qsizetype dated = text.indexOf(u"Fällig am: 14.03.2024"_s);
    ASSERT_GE(none, 0) << text.toStdString();
    ASSERT_GT(dated, none) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Betreff"_s)) << "the hidden subject column prints";
    EXPECT_EQ(text.count(u"\u2610"_s), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"\u2611"_s), 1) << text.toStdString();
    EXPECT_TRUE(text.mid(dated).contains(u"2:00"_s)) << "the group's estimate";
    EXPECT_TRUE(text.contains(u"Gesamt:"_s)) << text.toStdString();
}

} // namespace
} // namespace kl::test
