// The time-entry evaluation's cells and export after a read on every server:
// a month of an employee's rows in euro and francs shows "Untersch.Währungen"
// in grey for its sums and the footer's, without the sum sign; a row over two
// currencies of one symbol shows it in its currency and price columns, and so
// does its month; the Excel export of the read, read back with openpyxl, has
// one row per report row under the full header.

#include "reportingcells.h"
#include "reportingtree.h"

#include "../analyticsrules/reporting_testdb.h"
#include "../../ui/trees/export/exporttestkit.h"

#include "kl_exportoptions.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test::reportingcellsread {
namespace {

namespace rr = reportingrights;

class ReportingCellsRead : public ReportingDbTest {
protected:
    void SetUp() override
    {
        ReportingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the archived entry of March was billed in francs
        exec(QStringLiteral("update times set ba_totalprice_extern = 50, ba_totalprice_intern = 30, "
                            "ba_currency_lcid_extern = 2055, ba_priceperunit_extern = 100, ba_billingunit_extern = 60 "
                            "where times_nr = ?"),
             {rpEntry(12)});
        // the none user's entry would pass the user filter
        exec(QStringLiteral("delete from times where times_nr = ?"), {rpEntry(7)});
        ASSERT_FALSE(HasFailure());
        form.resize(900, 500);
        tree = new TqvKLTreeReporting(&form);
        tree->resize(900, 500);
        tree->LookProvider = [] {
            TKLReportingLook look;
            look.rights.insert(QString::fromUtf16(rr::PricesVisible));
            look.moduleClients = true;
            return look;
        };
        tree->RowsEnvProvider = [] { return TKLReportingRowsEnv{}; };
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        tree->View.FilterAccountMode = klfamAll;
        tree->View.OptionsExt = {};
        tree->View.OptionsExt.include(kloerpShowFooter);
        // Anna's March: entries in euro and the archived one in francs
        tree->View.FilterUser_Nr = kRpAnna;
        tree->View.GroupBy = klgbrpMonth;
        tree->View.SumUpMode = klsurpUser;
        tree->SetFilterDate(klfdDateThisMonth);
    }

    QWidget form;
    TqvKLTreeReporting *tree = nullptr;
};

// The report row of the entries: the one holding the entry.
const TReportItemRec *rowOf(const TqvKLTreeReporting &tree, const QString &entry)
{
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (const TReportItemRec *r = TqvKLTreeReporting::Rec(n);
            r && r->Nodetype == ntrpReportItem && r->included_timestamps.contains(entry))
            return r;
    return nullptr;
}

TEST_F(ReportingCellsRead, AMonthOfEuroAndFrancsShowsUnterschWaehrungenUpToTheFooter)
{
    ASSERT_TRUE(tree->Read());
    const TReportItemRec *euro = rowOf(*tree, rpEntry(2));
    const TReportItemRec *franc = rowOf(*tree, rpEntry(12));
    ASSERT_TRUE(euro && franc && euro != franc);
    ASSERT_EQ(euro->node->parent, franc->node->parent);
    const TReportItemRec *month = tree->RecOf(euro->node->parent);
    const TReportItemRec *footer = tree->FindDataByNodeType(ntrpFooter);
    ASSERT_TRUE(month && footer);
    EXPECT_EQ(month->groupbytext, QStringLiteral("März 2024"));
    EXPECT_EQ(month->node->childCount(), 2);
    const TKLReportingCellContext ctx = tree->CellContext();
    EXPECT_EQ(ctx.treeTotalMinutes, 3 * 30) << "Anna's three entries";
    EXPECT_EQ(tree->Model()->cellText(euro->node, 5), QStringLiteral("€"));
    EXPECT_EQ(tree->Model()->cellText(franc->node, 5), QStringLiteral("CHF"));
    EXPECT_EQ(tree->Model()->cellText(franc->node, 4), QStringLiteral("33,33%"));
    for (const TReportItemRec *sum : {month, footer}) {
        EXPECT_EQ(tree->Model()->cellText(sum->node, 3), QStringLiteral("Untersch.Währungen"));
        EXPECT_EQ(KLReportingCellLook(*sum, 3, ctx, false).text.color, reportingcolors::Gray);
        EXPECT_EQ(KLReportingStaticText(*sum, 3, ctx), QString()) << "no sum sign";
    }
    EXPECT_EQ(tree->Totals.TotalPriceExtern.value, 0);
    EXPECT_EQ(tree->Model()->cellText(footer->node, 0), QStringLiteral("Gesamt:"));
}

TEST_F(ReportingCellsRead, ARowOfTwoDollarCurrenciesShowsUnterschWaehrungenInGrey)
{
    // one symbol, two currencies: the client's Canadian and the archived US dollars
    exec(QStringLiteral("update clients set currency_lcid = 4105 where client_nr = ?"), {kRpKunde});
    exec(QStringLiteral("update times set ba_currency_lcid_extern = 1033 where times_nr = ?"), {rpEntry(12)});
    ASSERT_TRUE(tree->Read());
    const TReportItemRec *row = rowOf(*tree, rpEntry(12));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->included_timestamps.contains(rpEntry(2))) << row->included_timestamps.toStdString();
    EXPECT_EQ(row->currency_lcid, -1);
    const TKLReportingCellContext ctx = tree->CellContext();
    for (int column : {5, 7}) {
        EXPECT_EQ(tree->Model()->cellText(row->node, column), QStringLiteral("Untersch.Währungen")) << column;
        const TKLReportingCellLook look = KLReportingCellLook(*row, column, ctx, false);
        EXPECT_EQ(look.text.color, reportingcolors::Gray) << column;
        EXPECT_TRUE(look.text.smaller) << column;
    }
    const TReportItemRec *month = tree->RecOf(row->node->parent);
    ASSERT_EQ(month->node->childCount(), 1) << "the month holds only the mixed row";
    EXPECT_EQ(tree->Model()->cellText(month->node, 3), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(KLReportingStaticText(*month, 3, ctx), QString());
}

TEST_F(ReportingCellsRead, TheExportOfTheReadHasOneRowPerReportRow)
{
    tree->View.GroupBy = klgbrpNone;
    tree->View.SumUpMode = klsurpProject;
    tree->View.FilterUser_Nr.clear();
    ASSERT_TRUE(tree->Read());
    const int rows = tree->CountByNodeType(ntrpReportItem);
    ASSERT_GE(rows, 2);
    QTemporaryDir dir;
    auto notifierOwn = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifierOwn);
    tree->ExportOptionsOpener = [&dir](TKLExportOptions &o) {
        o.exportpath = dir.path() + u'/';
        return true;
    };
    QString file;
    ASSERT_TRUE(tree->ExportToFile(exExcel, file, false));
    const QJsonObject book = readXlsx(file);
    QStringList header;
    for (int c = 0; c < book.value(QStringLiteral("max_column")).toInt(); ++c)
        header << cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData()).value(QStringLiteral("value")).toString();
    EXPECT_EQ(header, (QStringList{"Bezeichnung", "Mitarbeiter", "Kunde", "Hauptprojekt", "Projekt", "Projekttyp",
                                   "Einheit", "Preis/EH", "Intern", "Preis", "Zeit benötigt", "Prozent", "Währung"}));
    EXPECT_FALSE(cell(book, ("A" + QString::number(rows + 1)).toLatin1().constData())
                     .value(QStringLiteral("value"))
                     .toString()
                     .isEmpty());
    const QString after = cell(book, ("A" + QString::number(rows + 2)).toLatin1().constData())
                              .value(QStringLiteral("value"))
                              .toString();
    EXPECT_NE(after, QStringLiteral("Gesamt:")) << "groups and the footer are not copied";
}

} // namespace
} // namespace kl::test::reportingcellsread
