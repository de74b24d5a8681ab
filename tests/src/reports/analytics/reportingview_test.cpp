// The time-entry evaluation's pane as widgets without a database: the cell
// texts the model shows and the sort that keeps the footer last, the chart
// pane filled from the rows (nine largest and "Weitere", hours without the
// price right) and hidden when the chart is off, the group button's face, the
// booking-archive test, and the Excel export through the tree with its
// options dialog, read back with openpyxl.

#include "reportingtree.h"
#include "reportingview.h"
#include "reportingmenus.h"

#include "../../ui/trees/export/exporttestkit.h"
#include "../../ui/trees/fakevisibilityuser.h"

#include "chartcontrols.h"
#include "kl_inputevents.h"
#include "reportingcommands.h"
#include "kl_exportoptions.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_toolbuttons.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPieSlice>
#include <QRegularExpression>
#include <QTimer>
#include <QPieSeries>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test::reportingview {
namespace {

namespace rr = reportingrights;

// The tree with its rows put in by hand, beside its grouping.
class HandTree : public TqvKLTreeReporting {
public:
    using TqvKLTreeReporting::AddRecordNode;
};

// The number goes into both key and name, so item(10, 600) is P10. Prices are held in
// ten-thousandths, so each minute costs exactly one unit and the 600 minutes make 600.
TReportItemRec item(int n, int minutes)
{
    TReportItemRec r;
    r.Nodetype = ntrpReportItem;
    r.reportItem_nr = QStringLiteral("{B3000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    r.reportitemname = QStringLiteral("P%1").arg(n);
    r.TotalMinutesNeeded = minutes;
    r.currency_lcid = 1031;
    r.issamecurrency = true;
    r.TotalPriceExtern.value = qint64(minutes) * 10000;
    return r;
}

class ReportingView : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
        look.rights.insert(QString::fromUtf16(rr::PricesVisible));
        look.moduleClients = true;
        tree = std::make_unique<HandTree>();
        tree->SetVisibilityEnv(PlainUserEnv());
        tree->SetTreeGUID(QString::fromUtf16(KLReportingTreeGUID));
        tree->SetToolbar(&main);
        tree->SetToolbarFilter(&filter);
        // Captures the fixture and not a copy of the look, so a test can change the rights after
        // Initialize and the tree sees them the next time it asks.
        tree->LookProvider = [this] { return look; };
        tree->Initialize(0);
        tree->SetChart(&chart);
        chart.resize(500, 400);
        // Without a store the tree would start grouped by project. The rows are put in by hand
        // without groups, so the grouping is switched off to match.
        tree->View.GroupBy = klgbrpNone;
    }
    void TearDown() override
    {
        // The tree goes first, while the user is still signed in and the ini name still belongs to
        // this test's program path.
        tree.reset();
        KLClearCurrentUser();
        KLResetProgramIniFilename();
    }
    // Fifteen rows of 10 to 24 hours and the footer of 255 hours.
    void fifteenRows()
    {
        // The hours serve as the row number too, so P10 has 10 hours and P24 has 24. The sum is
        // (10 + 24) * 15 / 2 = 255, which the footer is given as a fixed value; changing the range
        // means changing the footer.
        for (int hours = 10; hours <= 24; ++hours)
            tree->AddRecordNode(nullptr, item(hours, hours * 60));
        TReportItemRec footer;
        footer.Nodetype = ntrpFooter;
        footer.nodetext = QStringLiteral("Gesamt:");
        footer.TotalMinutesNeeded = 255 * 60;
        footer.TotalPriceExtern.value = 255 * 60 * 10000LL;
        footer.issamecurrency = true;
        footer.currency_lcid = 1031;
        tree->AddRecordNode(nullptr, footer);
    }
    QStringList slices() const
    {
        QStringList list;
        for (const TKLChartItem &i : chart.Values().Items())
            list << i.caption;
        return list;
    }

    TestHome home;
    std::unique_ptr<ScopedProgramFilePath> program;
    TqvMemIniFile store;
    TKLReportingLook look;
    QToolBar main, filter;
    TqvKLChart3D chart;
    std::unique_ptr<HandTree> tree;
};

TEST_F(ReportingView, TheModelShowsTheCellTextsAndSortingKeepsTheFooterLast)
{
    fifteenRows();
    PVirtualNode first = tree->GetFirst();
    EXPECT_EQ(tree->Model()->cellText(first, 0), QStringLiteral("P10"));
    EXPECT_EQ(tree->Model()->cellText(first, 1), QStringLiteral("10")) << "decimal hours, the tree's default";
    tree->View.OptionsExt.exclude(kloerpDisplayTimesDecimal);
    // The option is read when the text is asked for, so the change shows without a refresh of the
    // tree.
    EXPECT_EQ(tree->Model()->cellText(first, 1), QStringLiteral("10:00"));
    // The share is taken from the footer's total: 10 of 255 hours is 3.92 percent, written with a
    // decimal comma.
    EXPECT_EQ(tree->Model()->cellText(first, 4), QStringLiteral("3,92%"));
    EXPECT_NEAR(TqvKLTreeReporting::Rec(first)->percentage, 3.92, 0.01) << "the share is kept in the record";
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        // Column 3 is the price, which rises with the hours. The footer has the highest price of
        // all, so in descending order it would come first if the sort did not treat it separately.
        tree->Model()->sortNodes(3, order);
        const auto &rows = tree->Model()->root()->children;
        EXPECT_EQ(TqvKLTreeReporting::Rec(rows.back().get())->Nodetype, ntrpFooter) << int(order);
        EXPECT_EQ(TqvKLTreeReporting::Rec(rows.front().get())->reportitemname,
                  order == Qt::AscendingOrder ? QStringLiteral("P10") : QStringLiteral("P24"));
    }
    EXPECT_EQ(tree->Model()->cellText(tree->FindByNodeType(ntrpFooter), 0), QStringLiteral("Gesamt:"));
}

TEST_F(ReportingView, TheChartPaneShowsTheRowsInHoursOrMoneyAndHidesWhenOff)
{
    fifteenRows();
    tree->View.ChartMode = klcmShowMoney;
    tree->DisplayStatus();
    // Asks for the chart's own state, which needs no visible window around it.
    EXPECT_FALSE(chart.isHidden());
    tree->CalcChart();
    // Fifteen rows become ten slices: the nine largest, 24 down to 16 hours, and one that collects
    // the other six.
    ASSERT_EQ(chart.Values().Items().size(), 10u);
    EXPECT_EQ(slices().front(), QStringLiteral("Weitere"));
    // The collected rows are 10 + 11 + 12 + 13 + 14 + 15 = 75 hours, and at one unit per minute
    // that makes 4500.
    EXPECT_DOUBLE_EQ(chart.Values().Items().front().value, 75.0 * 60) << "money: the external totals";
    EXPECT_EQ(chart.Values().Items().front().extraction, 20);
    EXPECT_EQ(chart.GetMySeries()->count(), 10);

    // The chart mode still asks for money. The missing right overrides it when the chart is
    // calculated, so the same slice now holds 75 hours.
    look.rights.clear();
    tree->CalcChart();
    EXPECT_DOUBLE_EQ(chart.Values().Items().front().value, 75.0) << "without the price right: hours";

    tree->View.ChartMode = klcmNone;
    tree->DisplayStatus();
    EXPECT_TRUE(chart.isHidden());
    tree->Clear();
    tree->View.ChartMode = klcmShowTimes;
    tree->DisplayStatus();
    tree->CalcChart();
    EXPECT_TRUE(chart.Values().Items().empty());
    EXPECT_FALSE(chart.LegendWanted()) << "an empty chart has no legend";
}

// While a modal dialog is open over the evaluation, its "Gesamt:" row keeps
// its texts, drawn on the screen, and the pie its German figures.
TEST_F(ReportingView, WhileADialogIsOpenTheTotalsRowAndThePieKeepTheirTexts)
{
    fifteenRows();
    QWidget window;
    // The window only lays the two side by side. The fixture keeps owning them, which is why they
    // are taken out again at the end: a Qt parent deletes its children, and here they would be
    // destroyed twice.
    tree->setParent(&window);
    chart.setParent(&window);
    tree->setGeometry(0, 0, 700, 600);
    chart.setGeometry(700, 0, 500, 600);
    window.resize(1200, 600);
    tree->View.ChartMode = klcmShowMoney;
    tree->DisplayStatus();
    window.show();
    tree->CalcChart();
    // Lets the first layout and painting finish, so the checks under the dialog start from a
    // window that is already drawn.
    QApplication::processEvents();
    const PVirtualNode footer = tree->FindByNodeType(ntrpFooter);
    ASSERT_NE(footer, nullptr);
    bool checked = false;
    QDialog dialog(&window);
    dialog.resize(300, 150);
    // The timer fires only when an event loop runs, and the next one is that of exec(). The checks
    // therefore run while the dialog is open.
    QTimer::singleShot(0, &dialog, [&] {
        QApplication::processEvents();
        EXPECT_EQ(tree->Model()->cellText(footer, 0), QStringLiteral("Gesamt:"));
        EXPECT_EQ(tree->Model()->cellText(footer, 1), QStringLiteral("255"));
        // the row as the tree draws it now: its caption and its sum in ink
        const QRect row = tree->visualRect(tree->IndexOfNode(footer, 0));
        ASSERT_TRUE(row.isValid());
        // The grabbed viewport and visualRect share the same origin, so a cell's rectangle can be
        // used directly to address pixels.
        const QImage image = tree->viewport()->grab().toImage();
        for (const int column : {0, 1}) {
            // Cut to the image because a column may reach past the visible area, and pixel() needs
            // coordinates inside it.
            const QRect cell = tree->visualRect(tree->IndexOfNode(footer, column)).intersected(image.rect());
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 100)
                        ++ink;
            EXPECT_GT(ink, 20) << "column " << column;
        }
        // Finds a point followed by exactly two digits and a space, as in "12.50 ". A German
        // "4.500,00 " does not match, since three digits follow its point.
        static const QRegularExpression english(QStringLiteral(R"(\d\.\d\d )"));
        for (const QPieSlice *slice : chart.GetMySeries()->slices())
            EXPECT_FALSE(english.match(slice->label()).hasMatch()) << slice->label().toStdString();
        checked = true;
        // Ends exec(); without it the test would wait for a user.
        dialog.reject();
    });
    dialog.exec();
    // Shows that the checks ran to their end, since a dialog closed early would otherwise pass
    // unnoticed.
    EXPECT_TRUE(checked);
    // the window lends them its place only
    tree->setParent(nullptr);
    chart.setParent(nullptr);
}

TEST_F(ReportingView, TheGroupButtonShowsTheGroupingAndArchiveRowsAreFound)
{
    const int tag = KLReportingCommandNumber(TKLReportingTree::Times, TKLReportingAction::GroupByDropDown);
    tree->View.GroupBy = klgbrpClient;
    tree->DisplayStatus();
    // The command number is the button's tag. The button may sit on either toolbar, so the main
    // one is searched when the filter bar has none.
    TToolbuttonExtended *button = GetToolbuttonByTag(&filter, tag);
    if (!button)
        button = GetToolbuttonByTag(&main, tag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("G:Kunde"));
    EXPECT_EQ(button->ImageIndex, 106);
    tree->View.GroupBy = klgbrpNone;
    tree->DisplayStatus();
    // The pointer from before is used on purpose: DisplayStatus changes the face of the existing
    // button and does not replace it.
    EXPECT_EQ(button->text(), QStringLiteral("Gruppierung"));
    EXPECT_EQ(button->ImageIndex, 65);

    TReportItemRec plain = item(1, 60);
    TReportItemRec archived = item(2, 60);
    archived.bookingarchive_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    PVirtualNode group = tree->AddRecordNode(nullptr, TReportItemRec{});
    tree->AddRecordNode(group, plain);
    tree->AddRecordNode(group, archived);
    // One child has no archive key and the other the key of ones that stands for none, and neither
    // may count.
    EXPECT_FALSE(tree->HasBookingArchiveItems()) << "the none key is no archive";
    // Changes the record inside the tree, since AddRecordNode was given the row before. The last
    // child is the one built from archived.
    TqvKLTreeReporting::Rec(group->children.back().get())->bookingarchive_nr =
        QStringLiteral("{A7000000-0000-4000-8000-000000000001}");
    tree->FullCollapse();
    EXPECT_TRUE(tree->HasBookingArchiveItems()) << "collapsed rows count";
}

TEST_F(ReportingView, ADoubleClickOnTheExpandButtonOnlyOpensTheGroup)
{
    // Added after Initialize, which works because the tree asks the fixture for its look each
    // time.
    look.rights.insert(QString::fromUtf16(rr::ClientsView));
    QStringList opened;
    // Takes the place of the client dialog and returns true for handled. It refers to the local
    // list, so it has to be taken out again before the test ends.
    KLReportingOpenClientHook().set([&](QWidget *, const QString &key) {
        opened << key;
        return true;
    });
    TReportItemRec client;
    client.Nodetype = ntrpClient;
    client.groupbytext = QStringLiteral("Bau & Co");
    client.client_nr = QStringLiteral("{9C100000-0000-4000-8000-000000000001}");
    PVirtualNode group = tree->AddRecordNode(nullptr, client);
    // The child is what gives the group an expand button to click on.
    tree->AddRecordNode(group, item(1, 60));
    tree->DisplayStatus();
    tree->resize(600, 300);
    tree->show();
    tree->SetFocusedNode(group);
    const QRect rect = tree->visualRect(tree->IndexOfNode(group, 0));
    // Sends the four events of a real double click. The button thus gets both a press and a double
    // click and could toggle twice.
    const auto doubleClick = [&](QPoint at) {
        sendMouse(tree->viewport(), QEvent::MouseButtonPress, at);
        sendMouse(tree->viewport(), QEvent::MouseButtonRelease, at);
        sendMouse(tree->viewport(), QEvent::MouseButtonDblClick, at);
        sendMouse(tree->viewport(), QEvent::MouseButtonRelease, at);
    };
    ASSERT_TRUE(tree->rootIsDecorated()) << "a top row with children shows the root lines";
    // The state is noted and not assumed. Two toggles would bring it back to this value, so the
    // comparison below also catches a group that opens and closes at once.
    const bool before = tree->isExpanded(tree->IndexOfNode(group, 0));
    // Half the indentation lies on the expand button of a top row; the second click, 30 pixels
    // beyond the indentation, lands on the caption.
    doubleClick(QPoint(tree->indentation() / 2, rect.center().y()));
    EXPECT_TRUE(opened.isEmpty()) << "the expand button opens no dialog";
    EXPECT_NE(tree->isExpanded(tree->IndexOfNode(group, 0)), before);
    doubleClick(QPoint(tree->indentation() + 30, rect.center().y()));
    EXPECT_EQ(opened, QStringList{client.client_nr}) << "the caption edits the client";
    KLReportingOpenClientHook().set({});
}

TEST_F(ReportingView, TheProjectAnalysisCaptionsItsEstimateByTheEstimatesItUses)
{
    TKLReportingLook rights;
    rights.rights.insert(QString::fromUtf16(rr::EstimatesVisible));
    TqvKLTreeReportingAnalytics projects;
    projects.SetVisibilityEnv(PlainUserEnv());
    projects.SetTreeGUID(QString::fromUtf16(KLReportingAnalyticsTreeGUID));
    projects.LookProvider = [rights] { return rights; };
    projects.Initialize(0);
    // Searches by the common beginning, because the part in brackets is what changes. A missing
    // column gives an empty text, which fails the comparison.
    const auto estimateCaption = [&projects] {
        for (int c = 0; c < projects.ColumnCount(); ++c)
            if (projects.ColumnCaption(c).startsWith(QStringLiteral("Zeit geschätzt")))
                return projects.ColumnCaption(c);
        return QString();
    };
    projects.View.OptionsExt.exclude(TqvKLTreeReportingAnalysisOptionExt::kloerpOptionUseEstimateOfTask);
    // The option alone does not rename the column; the caption is set again when the status is
    // displayed.
    projects.DisplayStatus();
    EXPECT_EQ(estimateCaption(), QStringLiteral("Zeit geschätzt (Projekte)"));
    projects.View.OptionsExt.include(TqvKLTreeReportingAnalysisOptionExt::kloerpOptionUseEstimateOfTask);
    projects.DisplayStatus();
    EXPECT_EQ(estimateCaption(), QStringLiteral("Zeit geschätzt (Aufgaben)"));
}

class ReportingViewExport : public ReportingView {
protected:
    QTemporaryDir dir;
    // Must stay above scoped, which is built from it, as members are initialised in the order they
    // are declared.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
};

TEST_F(ReportingViewExport, TheTreeExportsItsRowsThroughTheOptionsDialog)
{
    int asked = 0;
    // Stands in for the options dialog: it counts the calls, points the export at the temporary
    // folder and returns true as if the user had agreed.
    tree->ExportOptionsOpener = [&](TKLExportOptions &o) {
        ++asked;
        o.exportpath = dir.path() + u'/';
        return true;
    };
    QString file;
    EXPECT_FALSE(tree->ExportToFile(exExcel, file, false)) << "no rows";
    // An empty tree is turned away before the question, so the user is not asked for options that
    // lead to nothing.
    EXPECT_EQ(asked, 0);
    fifteenRows();
    ASSERT_TRUE(tree->ExportToFile(exExcel, file, false));
    EXPECT_EQ(asked, 1);
    const QJsonObject book = readXlsx(file);
    EXPECT_EQ(cell(book, "A1").value(QStringLiteral("value")).toString(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(cell(book, "A2").value(QStringLiteral("value")).toString(), QStringLiteral("P10"));
    // Row 1 holds the captions, so the fifteen rows fill 2 to 16 and P24 is the last. Row 17 is
    // where the footer would be.
    EXPECT_EQ(cell(book, "A16").value(QStringLiteral("value")).toString(), QStringLiteral("P24"));
    EXPECT_TRUE(cell(book, "A17").value(QStringLiteral("value")).toString() != QStringLiteral("Gesamt:"))
        << "the footer is not copied";
    QString none;
    // There are rows now and the opener would agree, so it is the format that is refused, again
    // before any question: the counter stays at 1.
    EXPECT_FALSE(tree->ExportToFile(exCSV, none, false));
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace kl::test::reportingview
