// The time-entry tree's printed list "Erfasste Zeiten" on every test server
// (the database of timestamps_testdb.h): the options it offers for a list of
// one master project, the header's project and the day groups of the PDF read
// back with pdftotext, the project caption without the header's client, the
// billing-state filter as the header's filter line, and an empty list that shows the toolkit's message and prints nothing.

#include "../timerules/timestamps_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "kl_reportoutput.h"
#include "timestampstree.h"

#include <QTemporaryDir>

namespace kl::test {
namespace {

class TimestampsListPrintDb : public TimestampsDbTest {
protected:
    // The list of the master project, grouped as given, over every date.
    std::unique_ptr<TqvKLTreeTimestamps> list(TqvKLTreeTimestampsGroupBy groupBy, const QString &project = kAlpha)
    {
        auto tree = std::make_unique<TqvKLTreeTimestamps>();
        tree->IsThread = false;
        tree->Initialize(0);
        tree->Filter().MasterProject_Nr = project;
        tree->Filter().FilterDate = klfdDateAll;
        tree->Filter().GroupBy = groupBy;
        tree->Filter().GroupByUser = false;
        tree->Read();
        return tree;
    }
    // Prints the list; the options the dialog was given and the first page's text.
    bool print(TqvKLTreeTimestamps &tree, TKLReportOptions &offered, QString &text)
    {
        QTemporaryDir dir;
        tree.ReportOptionsOpener = [&offered](QWidget *, const QString &, TKLReportOptions &o) {
            offered = o;
            return true;
        };
        tree.PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            EXPECT_EQ(options.reporttitle, QStringLiteral("Erfasste Zeiten"));
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("times.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
        return tree.Print(QString(), true);
    }
};

TEST_F(TimestampsListPrintDb, AProjectsListPrintsItsDaysUnderTheProjectsHeader)
{
    const auto tree = list(klgbtsDate);
    TKLReportOptions offered;
    QString text;
    ASSERT_TRUE(print(*tree, offered, text));
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Erfasste Zeiten"));
    EXPECT_FALSE(offered.hideshowheaderprojectname);
    EXPECT_EQ(offered.arrOptionalParameter[3], QStringLiteral("Feld \"Beschreibung\" in Reportkopf drucken"));
    EXPECT_EQ(offered.arrOptionalParameter[4], QStringLiteral("Neue Seite pro Gruppe anfangen"));
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha"))) << text.toStdString();
    // Anna's entries of Alpha by day, the oldest first (Bernd's are not hers to see)
    const qsizetype february = text.indexOf(QStringLiteral("Mittwoch, 28. Februar 2024"));
    const qsizetype twelfth = text.indexOf(QStringLiteral("Dienstag, 12. März 2024"));
    ASSERT_GE(february, 0) << text.toStdString();
    ASSERT_GT(twelfth, february) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bernds"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("geheim"))) << "an entry the user may not see";
    EXPECT_FALSE(text.contains(QStringLiteral("28.02.2024"))) << "no date column by day";
}

TEST_F(TimestampsListPrintDb, ProjectGroupsLeaveOutTheClientOfTheHeader)
{
    const auto tree = list(klgbtsProject);
    TKLReportOptions offered;
    QString text;
    ASSERT_TRUE(print(*tree, offered, text));
    // the header names the client and the project; below the column captions
    // the group reads the project alone, and no project column prints
    EXPECT_TRUE(text.contains(QStringLiteral("[1] Kunde » Alpha"))) << text.toStdString();
    const qsizetype columns = text.indexOf(QStringLiteral("Datum"));
    ASSERT_GE(columns, 0) << text.toStdString();
    const QString body = text.mid(columns);
    EXPECT_FALSE(body.contains(QStringLiteral("Kunde"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("Projektname"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("\nAlpha\n"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Summe:"))) << body.toStdString();
}

TEST_F(TimestampsListPrintDb, TheBillingStateFilterPrintsAsTheHeadersFilterLine)
{
    const struct {
        TqvKLTreeTimestampsFilterStatus status;
        const char *line;   // none: no filter line
    } cases[] = {{klfstsNotAccounted, "Noch nicht verrechnet"}, {klfstsAll, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.status));
        auto tree = std::make_unique<TqvKLTreeTimestamps>();
        tree->IsThread = false;
        tree->Initialize(0);
        tree->Filter().MasterProject_Nr = kAlpha;
        tree->Filter().FilterDate = klfdDateAll;
        tree->Filter().FilterStatus = c.status;
        tree->Filter().GroupBy = klgbtsDate;
        tree->Filter().GroupByUser = false;
        tree->Read();
        TKLReportOptions offered;
        QString text;
        ASSERT_TRUE(print(*tree, offered, text));
        const qsizetype columns = text.indexOf(QStringLiteral("Stunden"));
        ASSERT_GE(columns, 0) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Auswahl:")), c.line != nullptr) << text.toStdString();
        for (const char *line : {"Noch nicht verrechnet", "Bereits verrechnet", "Nicht zu verrechnen"}) {
            const qsizetype at = text.indexOf(QString::fromUtf8(line));
            if (c.line && qstrcmp(line, c.line) == 0) {
                EXPECT_GE(at, 0) << text.toStdString();
                EXPECT_LT(at, columns) << "in the header, above the columns\n" << text.toStdString();
            } else {
                EXPECT_LT(at, 0) << line << "\n" << text.toStdString();
            }
        }
    }
}

TEST_F(TimestampsListPrintDb, AnEmptyListShowsTheMessageAndPrintsNothing)
{
    const auto tree = list(klgbtsDate, QStringLiteral("{73000000-0000-4000-8000-0000000000FF}"));
    bool asked = false;
    tree->ReportOptionsOpener = [&asked](QWidget *, const QString &, TKLReportOptions &) { return asked = true; };
    notifier->messages.clear();
    EXPECT_FALSE(tree->Print(QString(), true));
    EXPECT_FALSE(asked);
    ASSERT_EQ(notifier->messages.size(), 1u);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Keine Datenmenge für Druck vorhanden."));
}

} // namespace
} // namespace kl::test
