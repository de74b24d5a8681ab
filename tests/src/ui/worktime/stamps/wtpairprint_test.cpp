// The stamp-pair list's report on E's Monday (08:00-12:00, pause 12:00-12:30,
// 12:30-16:30): what the options dialog is offered, the group captions and
// columns per grouping, the pause row in italics and named "Pause" only
// there, the pause-free sums per group and in total, read back from the
// prepared report and from the PDF; the proposed file name and header names.
#include "wtlistreport.h"
#include "wtpairlist.h"
#include "wtpairprint.h"
#include "wtpairreport.h"
#include "kl_exportdataset.h"

#include "wtstamps_fixture.h"

#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "../../../reports/engine/reportpdftools.h"

#include <QTemporaryDir>

namespace kl::test {

namespace {

// What one print handed to the dialogs and what the report printed.
struct TPrinted {
    // Both counters stay 0 when a dialog is never opened, so a test can tell "stopped before the
    // options" from "cancelled in the options".
    int optionsAsked = 0;
    int dialogShown = 0;
    // A copy taken before the options opener returns, so it holds what the list proposed.
    TKLReportOptions offered;
    TKLPrintOptions print;
    // Taken from the report's model, not from the printed pages: a name is here even if its object
    // printed nothing. A column that was left out is therefore looked up here, not in texts.
    QStringList objects;                  // names of the report's objects
    // One entry per printed item, in page and item order, so the data cells read row by row: index
    // 1 is the pause on E's Monday. An object that printed nothing has no key, and value() then
    // gives an empty list.
    QMap<QString, QStringList> texts;     // printed texts by object name
    QMap<QString, QList<bool>> italic;    // their italics
    QString pdf;                          // pdftotext of page 1
};

} // namespace

// Gives each test its own pair list, filtered to E and to 9 March 2026. A test changes grouping,
// filter or columns first, then calls Read(), then print(), which fills a TPrinted with everything
// the checks need.
class WTPairPrint : public WTStampsDb {
protected:
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for again here; otherwise the list would be built without its database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fills the rights cache only, with the default four work-time rights; no group rows are
        // written to the database.
        loadRights();
        KLSetSingleUser(false);
        // The signed-in user is copied, changed and set again, so the fields set by signIn stay as
        // they are.
        TKLCurrentUser user = KLCurrentUser();
        user.displayName = QStringLiteral("Erika Muster");
        KLSetCurrentUser(user);
        tree = std::make_unique<TqvWTTreeWorktimestampPairs>();
        tree->Initialize();
        tree->MasterUser_Nr = kE;
        // Both ends are the same day, which is why the proposed file name carries one date and not
        // a range.
        tree->FilterDateFrom = tree->FilterDateTill = wtAt(3, 9);
    }
    void TearDown() override
    {
        // The list must go before the base class takes its state down. As a member it would
        // otherwise live until the fixture's destructor, which runs after TearDown.
        tree.reset();
        WTStampsDb::TearDown();
    }

    // Prints the list: the options dialog answers `ok`; the print dialog
    // prepares the report and writes it as PDF.
    bool print(TPrinted &p, bool ok = true)
    {
        // Both openers hold p by reference and stay in the list after print() returns. Each call
        // replaces both before Print() runs, so a TPrinted of an earlier loop pass is never
        // written to after its end.
        tree->ReportOptionsOpener = [&p, ok](QWidget *, const QString &name, TKLReportOptions &options) {
            ++p.optionsAsked;
            EXPECT_EQ(name, QStringLiteral("Worktimestamps"));
            p.offered = options;
            return ok;
        };
        tree->PrintDialogOpener = [&p, this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            ++p.dialogShown;
            p.print = options;
            QString error;
            // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in
            // a lambda that returns bool. Prepare has to come first, because the pages read below
            // and the PDF are both made from its result.
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            for (report::TKLReportObject *object : engine.Report().AllObjects())
                p.objects << object->name;
            for (const report::TKLPreparedPage &page : engine.Prepared().pages)
                for (const report::TKLPreparedItem &item : page.items) {
                    // Text and italics are appended together, so the same index in both maps means
                    // the same printed item.
                    p.texts[item.objectName] << item.text;
                    p.italic[item.objectName] << item.font.italic;
                }
            report::TKLPdfExport pdf;
            // Every print of a test writes to this one name. That works because the text of page 1
            // is read back at once, before another print can replace the file.
            pdf.fileName = dir.filePath(QStringLiteral("pairs.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            p.pdf = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
        // The result is the list's own answer: false when there are no pairs or when the options
        // are cancelled, as the test for those cases checks.
        return tree->Print(QString(), true);
    }

    QTemporaryDir dir;
    std::unique_ptr<TqvWTTreeWorktimestampPairs> tree;
};

TEST_F(WTPairPrint, GroupedByDayThePauseRowIsItalicNamedPauseAndCountsInNoSum)
{
    tree->SetGroupBy(wtgbwtspDay);
    ASSERT_TRUE(tree->Read());
    // The two work pairs and the pause between them. The test stops here on another count, since
    // the lists compared below have one entry per row.
    ASSERT_EQ(tree->Count(), 3);
    TPrinted p;
    ASSERT_TRUE(print(p));

    // What the options dialog is offered and what the print dialog gets.
    EXPECT_EQ(p.offered.reporttitle, QStringLiteral("Arbeitszeitstempel"));
    EXPECT_EQ(p.offered.orientation, poPortrait);
    EXPECT_TRUE(p.offered.showheader);
    EXPECT_TRUE(p.offered.canchangefontsize);
    // The first optional parameter is the new-page option; it is offered by its text and starts
    // switched off.
    EXPECT_EQ(p.offered.arrOptionalParameter[0], QStringLiteral("Neue Seite pro Gruppe anfangen"));
    EXPECT_FALSE(p.offered.arrOptionalParameterValue[0].toBool());
    EXPECT_EQ(p.print.reporttitle, QStringLiteral("Arbeitszeitstempel"));
    EXPECT_EQ(p.print.FileName, QStringLiteral("Erika Muster_09032026"));

    // The model: no date column when grouped by day, the day as caption,
    // "Pause" only on the pause row, italic there only, the sums without it.
    EXPECT_FALSE(p.objects.contains(QStringLiteral("memDate")));
    EXPECT_FALSE(p.objects.contains(QStringLiteral("memUsername"))) << "the list shows its master employee";
    // A list with exactly one entry also proves that the caption is printed once, not repeated for
    // each row.
    EXPECT_EQ(p.texts.value(QStringLiteral("memGroup")), QStringList{QStringLiteral("09. März 2026")});
    EXPECT_EQ(p.texts.value(QStringLiteral("memFromtime")),
              (QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("12:30")}));
    EXPECT_EQ(p.texts.value(QStringLiteral("memDuration")),
              (QStringList{QStringLiteral("4:00"), QStringLiteral("0:30"), QStringLiteral("4:00")}));
    // The work rows print an empty text but still print their cell, so the list keeps three
    // entries and "Pause" stays at index 1.
    EXPECT_EQ(p.texts.value(QStringLiteral("memStampmode")),
              (QStringList{QString(), QStringLiteral("Pause"), QString()}));
    EXPECT_EQ(p.italic.value(QStringLiteral("memStampmode")), (QList<bool>{false, true, false}));
    EXPECT_EQ(p.italic.value(QStringLiteral("memDuration")), (QList<bool>{false, true, false}));
    // 4:00 + 4:00 = 8:00; with the pause counted it would read 8:30.
    EXPECT_EQ(p.texts.value(QStringLiteral("memZwischensummeDuration")), QStringList{QStringLiteral("8:00")});
    EXPECT_EQ(p.texts.value(QStringLiteral("memEndsummeDuration")), QStringList{QStringLiteral("8:00")});

    // The PDF as a person reads it.
    QStringList lines;
    // simplified() folds the gaps of the page layout into single blanks. The checks on lines then
    // compare whole lines, so "Summe: 8:00" must stand alone on its line, while the checks on all
    // look for a part of the text.
    for (const QString &line : p.pdf.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("09. März 2026"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Summe: 8:00"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Gesamt: 8:00"))) << all.toStdString();
    // Counted over the whole page, so the word may not turn up in a header or a caption either.
    EXPECT_EQ(all.count(QStringLiteral("Pause")), 1) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Datum"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Arbeitszeitstempel"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Erika Muster"))) << all.toStdString();
}

// One grouping and what it must do to the report; both column names are object names looked up in
// TPrinted::objects.
struct GroupCase {
    const char *why;
    TqvWTTreeWorktimestampPairsGroupBy groupby;
    bool oneMaster;            // else two master employees
    // nullptr and "" differ: grouping by workplace does print a group header, but its caption is
    // empty because the pairs have no workplace.
    const char *caption;        // nullptr: no group header
    const char *absentColumn;   // a data cell left out
    const char *presentColumn;
};

TEST_F(WTPairPrint, GroupingDecidesCaptionColumnsAndTheNewPageOption)
{
    // 9 March 2026 is the Monday that opens ISO week 11: week 1 starts on 29 December 2025, and 70
    // days later is 9 March. Hence "KW11/2026".
    const GroupCase cases[] = {
        {"ungrouped: no option, no group, no subtotal", wtgbwtspNone, true, nullptr, "memUsername", "memDate"},
        {"by week", wtgbwtspWeek, true, "KW11/2026", "memUsername", "memDate"},
        {"by month", wtgbwtspMonth, true, "März 2026", "memUsername", "memWorkplace"},
        {"by year", wtgbwtspYear, true, "2026", "memUsername", "memDate"},
        {"two master employees group by employee", wtgbwtspNone, false, "Erika Muster", "memUsername", "memDate"},
        {"by workplace: one group, no workplace column", wtgbwtspWorkplace, true, "", "memWorkplace", "memDate"},
    };
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Several master employees are given as keys joined by semicolons. The second one adds no
        // pairs on this day, so the count stays 3 and the grouping by employee yields a single
        // group.
        tree->MasterUser_Nr = c.oneMaster ? kE : kE + u';' + kApprover;
        tree->SetGroupBy(c.groupby);
        ASSERT_TRUE(tree->Read());
        ASSERT_EQ(tree->Count(), 3);
        TPrinted p;
        ASSERT_TRUE(print(p));
        // Asks for nullptr, not for an empty text, so the workplace case counts as grouped.
        const bool grouped = c.caption != nullptr;
        // Without groups the new-page option has no meaning, and its text is left empty.
        EXPECT_EQ(p.offered.arrOptionalParameter[0].isEmpty(), !grouped);
        if (grouped)
            EXPECT_EQ(p.texts.value(QStringLiteral("memGroup")), QStringList{QString::fromUtf8(c.caption)});
        else
            EXPECT_FALSE(p.texts.contains(QStringLiteral("memGroup")));
        // Works for the ungrouped case too: the object has no entry then, and value() gives a list
        // of size 0.
        EXPECT_EQ(p.texts.value(QStringLiteral("memZwischensummeDuration")).size(), grouped ? 1 : 0);
        EXPECT_EQ(p.pdf.contains(QStringLiteral("Summe:")), grouped) << p.pdf.toStdString();
        // The grand total does not depend on the grouping and leaves the pause out in each case.
        EXPECT_EQ(p.texts.value(QStringLiteral("memEndsummeDuration")), QStringList{QStringLiteral("8:00")});
        EXPECT_FALSE(p.objects.contains(QString::fromUtf8(c.absentColumn)));
        EXPECT_TRUE(p.objects.contains(QString::fromUtf8(c.presentColumn)));
    }
}

// One set of report parameters and the columns it must give, checked on the column list alone
// without printing.
struct ColumnCase {
    const char *why;
    TqvWTTreeWorktimestampPairsGroupBy groupby;
    bool masterUsers, anonymize;
    QStringList names;   // the data cells in order
    const char *username;  // the employee column's text; nullptr: none
};

// Needs neither database nor list: the report description is built from the parameters only.
TEST(WTPairReport, TheEmployeeColumnPrintsOnlyUngroupedByEmployeeWithoutMasterEmployees)
{
    TWTPairReportParams params;
    // Walks the column enum from 0 up to and including the device, so manual entry and device are
    // asked for as well and their absence below is the report's decision. The captions are made up
    // and only tell the columns apart in a failure.
    for (int c = 0; c <= int(wtwtspStampDevice); ++c)
        params.columns.append({TqvWTTreeWorktimestampPairsColumn(c), QStringLiteral("C%1").arg(c)});
    // The order counts. The comment column has an empty object name, which is how the last loop
    // recognises it.
    const QStringList all{QStringLiteral("memDate"),     QStringLiteral("memFromtime"),  QStringLiteral("memTilltime"),
                          QStringLiteral("memDuration"), QStringLiteral("memStampmode"), QStringLiteral("memUsername"),
                          QStringLiteral("memWorkplace"), QString()};
    QStringList withoutUser = all;
    withoutUser.removeAll(QStringLiteral("memUsername"));
    // The key made of ones stands for "no employee". The column prints nothing for it, while the
    // group caption checked at the end prints a text of its own.
    const ColumnCase cases[] = {
        {"no master employees: the name, empty for the empty key", wtgbwtspNone, false, false, all,
         "[iif(<sqlquery.\"user_nr\"> = '{11111111-1111-1111-1111-111111111111}','',<sqlquery.\"username\">)]"},
        {"anonymised", wtgbwtspNone, false, true, all, "[KLGetAnonymousUsername('Mitarbeiter',-1)]"},
        {"grouped by employee", wtgbwtspUser, false, false, withoutUser, nullptr},
        {"master employees", wtgbwtspNone, true, false, withoutUser, nullptr},
    };
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE(c.why);
        params.groupby = c.groupby;
        params.masterUsers = c.masterUsers;
        params.anonymize = c.anonymize;
        const TKLTreeListReport list = WTPairsListReport(TWTListPrintChoice(), nullptr, params);
        QStringList names;
        for (const TKLTreeReportColumn &column : list.columns) {
            names << column.name;
            // For the cases with a nullptr username the column must not exist, so this comparison
            // is not reached; the comparison of names covers them.
            if (column.name == u"memUsername") {
                EXPECT_EQ(column.expression, QString::fromUtf8(c.username));
            }
        }
        EXPECT_EQ(names, c.names) << "manual entry and device never print";
        // Only the comment stretches; the rest keeps its width.
        for (const TKLTreeReportColumn &column : list.columns)
            EXPECT_EQ(column.mainText, column.name.isEmpty()) << column.caption.toStdString();
    }
    // A group needs a visible heading even for pairs without an employee, so the empty key gives
    // "< ohne Mitarbeiter >" here and not the blank of the column.
    EXPECT_EQ(WTPairsReportGroup(wtgbwtspUser, false).caption,
              QStringLiteral("[iif(<sqlquery.\"user_nr\">='{11111111-1111-1111-1111-111111111111}',"
                             "'< ohne Mitarbeiter >',<sqlquery.\"username\">)]"));
}

struct WholeTextCase {
    const char *why;
    TKLPrinterOrientation orientation;
    TqvWTTreeWorktimestampPairsGroupBy groupby;
};

// The default print (every column the list shows at first) fits its page:
// the comment, the last column, takes the width the others leave, so its
// longest text prints whole, wrapped in its cell, on portrait as on
// landscape, rather than running past the paper's edge.
TEST_F(WTPairPrint, TheDefaultPrintShowsTheLongestCommentWholeOnPortraitAndLandscape)
{
    // Too long for one line of its cell, so it has to wrap. Its first word is found nowhere else
    // in the print and serves to find the cell.
    const QString comment = QStringLiteral("Kundentermin verschoben, nach längerer Rücksprache mit Frau Weiß");
    const WholeTextCase cases[] = {
        {"portrait, grouped by day", poPortrait, wtgbwtspDay},
        {"portrait, ungrouped", poPortrait, wtgbwtspNone},
        {"landscape, grouped by day", poLandscape, wtgbwtspDay},
    };
    for (const WholeTextCase &c : cases) {
        SCOPED_TRACE(c.why);
        tree->SetGroupBy(c.groupby);
        ASSERT_TRUE(tree->Read());
        // The comment is written into the list's records, not into the database, so this has to
        // follow Read(), which builds the records anew in each pass. The pause keeps its own
        // comment.
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(n);
                rec && rec->Nodetype == ntwtspWorktimestamp && rec->stampmode != wtsmPause)
                rec->nodecomment = comment;
        TPrinted p;
        const TKLPrinterOrientation orientation = c.orientation;
        // print() is not used here because its opener only looks at the options, while this one
        // has to set the orientation before accepting them.
        tree->ReportOptionsOpener = [&p, orientation](QWidget *, const QString &, TKLReportOptions &options) {
            ++p.optionsAsked;
            options.orientation = orientation;
            return true;
        };
        QString pdfFile;
        // pdfFile is filled in here and read after Print() has returned; both happen within the
        // same pass, so the captured references are valid.
        tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &) {
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = pdfFile = dir.filePath(QStringLiteral("whole.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            return true;
        };
        ASSERT_TRUE(tree->Print(QString(), true));
        const QString page = report::test::pdfPageText(pdfFile, 1, true);
        // The wrapped lines of the cell must give back the full comment; a word cut off at the
        // cell or paper edge would make the texts differ.
        EXPECT_EQ(report::test::layoutCellText(page, QStringLiteral("Kundentermin")).toStdString(), comment.toStdString())
            << page.toStdString();
        // The fixture empties the notifier after its set-up, so a message found here comes from
        // one of the prints.
        EXPECT_TRUE(notifier->messages.isEmpty()) << "no column past the page";
    }
}

TEST_F(WTPairPrint, WithoutTheDurationColumnThereAreNoSums)
{
    tree->SetGroupBy(wtgbwtspDay);
    // Hiding the one column must also remove the subtotal and the total, which would otherwise
    // stand under no column.
    tree->SetColumnVisible(wtwtspDuration, false);
    ASSERT_TRUE(tree->Read());
    TPrinted p;
    ASSERT_TRUE(print(p));
    EXPECT_FALSE(p.objects.contains(QStringLiteral("memDuration")));
    EXPECT_FALSE(p.objects.contains(QStringLiteral("memZwischensummeDuration")));
    EXPECT_FALSE(p.objects.contains(QStringLiteral("memEndsummeDuration")));
    // The captions are checked in the PDF as well, so that no "Summe:" is left without its value.
    EXPECT_FALSE(p.pdf.contains(QStringLiteral("Summe:")));
    EXPECT_FALSE(p.pdf.contains(QStringLiteral("Gesamt:")));
}

TEST_F(WTPairPrint, NothingToPrintOrACancelledOptionsDialogPrintsNothing)
{
    // A list without pairs: false before any dialog, no message.
    tree->FilterDateFrom = tree->FilterDateTill = wtAt(3, 2);
    // 2 March is a week before the only day with stamps, so the list is read without error and
    // stays empty.
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(tree->Count(), 0);
    TPrinted empty;
    EXPECT_FALSE(print(empty));
    EXPECT_EQ(empty.optionsAsked, 0);
    EXPECT_EQ(empty.dialogShown, 0);
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Back to the day with pairs: on an empty list print() would be false anyway and prove nothing
    // about cancelling.
    tree->FilterDateFrom = tree->FilterDateTill = wtAt(3, 9);
    ASSERT_TRUE(tree->Read());
    TPrinted cancelled;
    EXPECT_FALSE(print(cancelled, false));
    EXPECT_EQ(cancelled.optionsAsked, 1);
    EXPECT_EQ(cancelled.dialogShown, 0);
}

// Names and period of one proposed file name. 0 means no date at that end; an expected of nullptr
// means that only the properties of the name are checked.
struct FileNameCase {
    const char *why;
    const char *names;
    TDateTime from, till;
    const char *expected;
};

TEST_F(WTPairPrint, TheFileNameJoinsCleanedNamesAndThePeriodForFileNames)
{
    // The separator "_" appears only between two parts that both exist. An open end gives "ab" and
    // the start date, and equal dates shrink to one, so 9 March to 9 March ends in "_09032026".
    const FileNameCase cases[] = {
        {"one employee, one month", "Erika Muster", wtAt(3, 1), wtAt(3, 31), "Erika Muster_01032026-31032026"},
        {"no employees, no period", "", 0, 0, ""},
        {"employees only: no trailing _", "Erika Muster,Bernd Brandt", 0, 0, "Erika Muster,Bernd Brandt"},
        {"period only", "", wtAt(3, 9), 0, "ab09032026"},
        {"characters not allowed in file names are cleaned", "A/B: C*", wtAt(3, 9), wtAt(3, 9), nullptr},
    };
    for (const FileNameCase &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = WTReportFileName(QString::fromUtf8(c.names), c.from, c.till);
        if (c.expected) {
            EXPECT_EQ(name, QString::fromUtf8(c.expected));
            continue;
        }
        // What replaces a forbidden character is left open; only its absence and the untouched
        // date at the end are required.
        for (QChar bad : QStringLiteral("/:*"))
            EXPECT_FALSE(name.contains(bad)) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral("_09032026"))) << name.toStdString();
    }
    // The header names the master employees with a valid key; none: empty.
    EXPECT_EQ(WTReportEmployeeNames(kE + QStringLiteral("; nokey ;") + kApprover),
              QStringLiteral("Erika Muster,Bernd Brandt"));
    EXPECT_EQ(WTReportEmployeeNames(QString()), QString());
    // The text for the header uses dots and blanks, unlike the compact 01032026-31032026 of the
    // file name.
    EXPECT_EQ(WTReportDateRangeText(wtAt(3, 1), wtAt(3, 31)), QStringLiteral("01.03.2026 - 31.03.2026"));
    EXPECT_EQ(WTReportDateRangeText(0, 0), QString());
}

} // namespace kl::test

namespace kl::test {

// An open pair has no go yet: its "tilltime" is empty in the print rows (the
// list shows "Fehlt", the report prints nothing rather than "00:00"); a
// pause keeps its hours in "duration" only.
TEST(WTPairPrintRows, AnOpenPairHasNoGoAndAPauseCountsInDurationOnly)
{
    TWorktimestampPairRec closed, pause, open;
    // The values shared by the three records; the pause gets its own mode further down.
    for (TWorktimestampPairRec *r : {&closed, &pause, &open}) {
        r->Nodetype = ntwtspWorktimestamp;
        r->itemdate = EncodeDate(2026, 3, 9);
        r->stampmode = wtsmWorktime;
    }
    closed.fromtime = EncodeDateTime(2026, 3, 9, 8, 0, 0);
    closed.tilltime = EncodeDateTime(2026, 3, 9, 12, 0, 0);
    closed.duration = 4;
    pause.stampmode = wtsmPause;
    pause.fromtime = closed.tilltime;
    pause.tilltime = EncodeDateTime(2026, 3, 9, 12, 30, 0);
    pause.duration = 0.5;
    // Only the start is set. The end and the duration keep the record's defaults, which is what
    // makes this pair an open one.
    open.fromtime = EncodeDateTime(2026, 3, 9, 12, 30, 0);
    // The rows come in the order of the pointers: 0 is the closed pair, 1 the pause, 2 the open
    // pair.
    const auto rows = WTPairsPrintRows({&closed, &pause, &open}, false, QString());
    ASSERT_EQ(rows->RecordCount(), 3);
    const int till = rows->FieldIndex(QStringLiteral("tilltime"));
    const int duration = rows->FieldIndex(QStringLiteral("duration"));
    const int nopause = rows->FieldIndex(QStringLiteral("durationnopause"));
    EXPECT_EQ(rows->At(0, till).toDateTime().time(), QTime(12, 0));
    EXPECT_TRUE(rows->At(2, till).isNull());
    EXPECT_DOUBLE_EQ(rows->At(1, duration).toDouble(), 0.5);
    // The pause has 0.5 hours in one field and 0 in the other, so a sum over "durationnopause"
    // leaves it out while its own row can still print 0:30.
    EXPECT_DOUBLE_EQ(rows->At(1, nopause).toDouble(), 0);
}

} // namespace kl::test
