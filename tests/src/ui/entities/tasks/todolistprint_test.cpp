// The report of the printed task list "Aufgaben": the report model's objects
// for the grouping (no due-date column by due date, the subject column even
// when the list hides it, the minute sums), the due-date mark handed to the
// printed row, and the prepared pages read back with pdftotext: the title,
// the group captions and the ballot boxes of open and done tasks; the band
// of each category within a group and the coloured squares of the category.

#include "todolistprintreport.h"

#include "../../../reports/engine/reportpdftools.h"

#include "guidtext.h"
#include "kl_qstringprint.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {


// A due or done value of 0 means no due date or not done. Every row needs 30 minutes and belongs
// to the same user, so rows differ only in what the caller passes.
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

// The last value of each entry says whether the list shows the column. The subject is deliberately
// false, so a printed subject proves that the report adds it by itself.
const QList<TKLTodoShownColumn> kColumns = {{todocol::vtcDateDue, u"Fällig"_s, true},
                                            {todocol::vtcSubject, u"Betreff"_s, false},
                                            {todocol::vtcMinutesEstimated, u"Geschätzt"_s, true},
                                            {todocol::vtcMinutesNeeded, u"Benötigt"_s, true}};

// Three rows seen from 15.03.2024: one without a due date, one due the day before and open, one
// due the day before and done. Their estimates are 60, 120 and 0 minutes. Each call builds a new
// model, so callers share no state.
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

// Checks the objects of the built report without preparing pages, once grouped by due date and
// once ungrouped.
TEST(TodoListPrintReport, TheModelHoldsTheColumnsAndSumsOfTheGrouping)
{
    struct Case {
        TqvKLTreeTodoGroupBy groupBy;
        QStringList present, absent;
    };
    // Grouped by due date, the group heading already names the day, so the memTill column is
    // dropped. Without grouping the column returns, while the group footer and its subtotals
    // disappear and the totals of the report footer stay.
    const Case cases[] = {
        {klgbtdDateDue,
         {u"memCheckbox"_s, u"memSubject"_s, u"memSubTotalMinutesEstimated"_s, u"memFooterMinutesNeeded"_s,
          u"memGH"_s},
         {u"memTill"_s}},
        {klgbtdNone, {u"memTill"_s, u"memSubject"_s, u"memFooterMinutesEstimated"_s},
         {u"memSubTotalMinutesEstimated"_s, u"GroupFooter1"_s}},
    };
    for (const Case &c : cases) {
        // Each case gets its own report and engine; objects left from the previous grouping would
        // make the absence checks fail.
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        QString error;
        ASSERT_TRUE(KLBuildTodoListReport(engine, model(c.groupBy), options(), {}, &error)) << error.toStdString();
        // The lists mix objects and bands, for example memSubject and GroupFooter1, so a name
        // counts as present if either lookup finds it.
        for (const QString &name : c.present)
            EXPECT_TRUE(report.FindObject(name) || report.FindBand(name)) << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_FALSE(report.FindObject(name) || report.FindBand(name)) << name.toStdString();
        // With today at 15.03., the row without a date is not marked, the open one due on 14.03.
        // is, and the one with the same date that is done is not.
        if (c.groupBy == klgbtdNone)
            EXPECT_EQ(model(c.groupBy)->dueMarked, (std::vector<bool>{false, true, false}));
    }
}

// Takes the whole way from model to paper: build the report, prepare its pages, export them as PDF
// and read the text of page 1. Each step needs the result of the one before, hence the ASSERTs.
TEST(TodoListPrintReport, ThePrintedListShowsItsGroupsAndBoxes)
{
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(KLBuildTodoListReport(engine, model(klgbtdDateDue), options(), {}, &error)) << error.toStdString();
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    report::TKLPdfExport pdf;
    pdf.fileName = dir.filePath(u"tasks.pdf"_s);
    ASSERT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
    const QString text = report::test::pdfPageText(pdf.fileName, 1, true);
    EXPECT_TRUE(text.contains(u"Aufgaben"_s)) << text.toStdString();
    const qsizetype none = text.indexOf(u"Fällig am: kein Endtermin"_s);
    const qsizetype dated = text.indexOf(u"Fällig am: 14.03.2024"_s);
    // indexOf gives -1 for a missing caption. Once the first position is known to be 0 or more,
    // the second check proves both that the dated caption exists and that it follows the undated
    // group.
    ASSERT_GE(none, 0) << text.toStdString();
    ASSERT_GT(dated, none) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Betreff"_s)) << "the hidden subject column prints";
    // U+2610 is the empty ballot box, for the two open tasks; U+2611 is the checked one, for the
    // single done task.
    EXPECT_EQ(text.count(u"\u2610"_s), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"\u2611"_s), 1) << text.toStdString();
    // Searching from the dated caption on leaves out the first group. That day's estimates are 120
    // + 0 minutes, so 2:00; the report's total of 180 minutes would read 3:00 and cannot satisfy
    // the check.
    EXPECT_TRUE(text.mid(dated).contains(u"2:00"_s)) << "the group's estimate";
    EXPECT_TRUE(text.contains(u"Gesamt:"_s)) << text.toStdString();
}

// Checks one set of five rows at three stages: the category indexes in the model, the items of the
// prepared page, and the order of lines in the PDF.
TEST(TodoListPrintReport, TheCategoryGroupingPrintsABandPerCategoryWithinEachGroupAndColouredSquares)
{
    // two due days; on the 14th "Büro" (red) and "Bau" (blue), on the 15th a task without category and "Bau"
    const QString none = IdToGuidString(1);   // the key of no category
    const QString office = u"{00000000-0000-0000-0000-0000000000C1}"_s, site = u"{00000000-0000-0000-0000-0000000000C2}"_s;
    // Builds an open task without an estimate and adds the category. The colour holds red in its
    // lowest byte: 0x0000FF is expected as red and 0xFF0000 as blue further down.
    const auto categorised = [](const QString &subject, TDateTime due, const QString &key, const QString &name,
                                qint64 color) {
        TKLTodoPrintRow r = task(subject, due, 0, 0);
        r.todocategory_nr = key;
        r.categoryname = name;
        r.categorycolor = color;
        return r;
    };
    TKLTodoPrintSettings s;
    s.groupBy = klgbtdDateDue;
    s.groupByCategory = true;
    s.visibleColumnCount = 3;
    // The day before the first due date, so none of the five tasks is overdue.
    s.today = EncodeDate(2024, 3, 13);
    QList<TKLTodoShownColumn> columns = kColumns;
    columns.insert(1, {todocol::vtcCategory, u"Kategorie"_s, true});
    const auto m = std::make_shared<TKLTodoPrintModel>(KLTodoPrintModel(
        {categorised(u"Akten ordnen"_s, EncodeDate(2024, 3, 14), office, u"Büro"_s, 0x0000FF),
         categorised(u"Post holen"_s, EncodeDate(2024, 3, 14), office, u"Büro"_s, 0x0000FF),
         categorised(u"Gerüst prüfen"_s, EncodeDate(2024, 3, 14), site, u"Bau"_s, 0xFF0000),
         categorised(u"Kaffee kaufen"_s, EncodeDate(2024, 3, 15), none, QString(), 0),
         categorised(u"Kran mieten"_s, EncodeDate(2024, 3, 15), site, u"Bau"_s, 0xFF0000)},
        columns, s));
    // The index counts category bands in print order, not distinct categories: "Bau" is 1 on the
    // 14th and 3 on the 15th, because a new day starts a new band.
    EXPECT_EQ(m->categoryOfRow, (std::vector<int>{0, 0, 1, 2, 3}));

    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(KLBuildTodoListReport(engine, m, options(), {}, &error)) << error.toStdString();
    ASSERT_TRUE(report.FindBand(u"GroupHeader2"_s));
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    QStringList bands;
    QList<QColor> bandSquares, rowSquares;
    // Items are gathered in page order from the first page, so the lists below check the sequence
    // as well as the content.
    for (const report::TKLPreparedItem &item : engine.Prepared().pages.first().items) {
        if (item.objectName == u"memGHCategory"_s)
            bands << item.text;
        else if (item.objectName == u"shapeCategoryGroup"_s)
            bandSquares << item.fill;
        else if (item.objectName == u"shapeCategory"_s)
            rowSquares << item.fill;
    }
    EXPECT_EQ(bands, (QStringList{u"Büro"_s, u"Bau"_s, u"< ohne Kategorie >"_s, u"Bau"_s}));
    const QColor red(Qt::red), blue(Qt::blue);
    // The band without a category still has its square, but with an invalid colour, that is, no
    // fill. So there are four entries for four bands.
    EXPECT_EQ(bandSquares, (QList<QColor>{red, blue, QColor(), blue}));
    // the category column: a square in the category's colour beside its name; none without a category
    EXPECT_EQ(rowSquares, (QList<QColor>{red, red, blue, blue}));

    QTemporaryDir dir;
    report::TKLPdfExport pdf;
    pdf.fileName = dir.filePath(u"tasks.pdf"_s);
    ASSERT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
    const QString text = report::test::pdfPageText(pdf.fileName, 1, true);
    QStringList lines;
    // simplified() collapses the runs of spaces that the page layout puts between columns, so that
    // captions of several words can be found by plain text.
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    // Gives the index of the first line from a start position that contains the text, or -1. The
    // -1 is cast because all returns of the lambda must have the same type as i.
    const auto lineWith = [&lines](const QString &part, qsizetype from = 0) {
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines[i].contains(part))
                return i;
        return qsizetype(-1);
    };
    // group, its categories, their tasks, in order
    const QStringList order = {u"Fällig am: 14.03.2024"_s, u"Büro"_s, u"Akten ordnen"_s, u"Post holen"_s, u"Bau"_s,
                               u"Gerüst prüfen"_s, u"Fällig am: 15.03.2024"_s, u"< ohne Kategorie >"_s,
                               u"Kaffee kaufen"_s, u"Bau"_s, u"Kran mieten"_s};
    qsizetype at = 0;
    // Each search starts on the line after the previous hit, so the parts must appear on separate
    // lines in this order. That matters for repeated names: the second "Bau" has to come after
    // "Kaffee kaufen". A missing part fails its check but leaves the position alone, so the later
    // parts are still tested.
    for (const QString &part : order) {
        const qsizetype found = lineWith(part, at);
        EXPECT_GE(found, at) << part.toStdString() << "\n" << text.toStdString();
        if (found >= 0)
            at = found + 1;
    }
    // The band prints its name on a line of its own, so "Büro" on the task's line comes from the
    // category column.
    EXPECT_TRUE(lines[lineWith(u"Akten ordnen"_s)].contains(u"Büro"_s)) << "the category column's name";
    // each day's sums once, after its last category
    EXPECT_EQ(text.count(u"Summe:"_s), 2) << text.toStdString();
    // The first sum comes after the last task of the 14th, which lies in that day's second
    // category; a sum after "Büro" would come too early.
    EXPECT_GT(lineWith(u"Summe:"_s), lineWith(u"Gerüst prüfen"_s)) << text.toStdString();
}

} // namespace
} // namespace kl::test
