// The report data set and the Excel export of the time-entry evaluation from
// node trees made here: only report rows are copied, with their share and the
// user of their group; the order follows the grouping or the sorted column;
// the workbook read back with openpyxl has the columns the price right, the
// single-user installation and the clients module allow; an empty tree, a
// cancelled dialog, another mode and a file that cannot be written give false;
// the project analysis' rows, order and columns.

#include "reportingexport.h"

#include "../../ui/trees/export/exporttestkit.h"
#include "kl_exportoptions.h"
#include "kl_qstringprint.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <gtest/gtest.h>

namespace kl::test::reportingexport {
namespace {

// Handed to both export functions as the tree's key; the workbook test's dialog callback checks
// that it arrives as SettingsGUID.
const QString kTreeGuid = QStringLiteral("{A10B9C39-4389-493C-9BD6-7A54D574316D}");
// The single key that usernameOf in source() can resolve. Bert's key gives an empty name there, so
// a test can tell a name looked up by key from one taken off a group row.
const QString kAnna = QStringLiteral("{2A000000-0000-4000-8000-000000000001}");
const QString kBert = QStringLiteral("{2A000000-0000-4000-8000-000000000002}");

// Fixture with one node tree per test. A test fills root through add() and item(), wraps it with
// source() and hands that to KLCreateReportingDataset; column() reads the data set back and book()
// the written workbook.
class ReportingExport : public ExportTest {
protected:
    // Appends a record below parent, or below root when parent is null. The tree takes ownership
    // through the moved unique_ptr, so the returned pointer is for hanging further rows below it
    // and must not be deleted.
    TVirtualNode *add(TVirtualNode *parent, TReportItemRec rec)
    {
        auto node = std::make_unique<TVirtualNode>();
        node->kind = int(rec.Nodetype);
        // The record goes into a std::any, which is read back with any_cast and therefore needs
        // exactly this record type. The kind is taken from rec beforehand because rec is moved
        // from here.
        node->data = std::move(rec);
        return KLAppendVirtualNode(parent ? parent : &root, std::move(node));
    }
    // A report row whose figures fit together: 90 per billing unit of 60 minutes makes 135 for 90
    // minutes and 270 for 180. It sets neither user_nr nor username, so a user in the data set
    // must come from somewhere else.
    TReportItemRec item(const QString &name, const QString &client, int minutes, double price)
    {
        TReportItemRec r;
        r.Nodetype = ntrpReportItem;
        // The counter is raised before use and padded to twelve decimal digits, so the first row's
        // key ends in 000000000001 and no two rows of a test share a key.
        r.reportItem_nr = QStringLiteral("{7C000000-0000-4000-8000-%1}").arg(++count, 12, 10, QLatin1Char('0'));
        r.reportitemname = name;
        r.clientname = client;
        r.mainprojectname = QStringLiteral("Haupt");
        r.projectname = name;
        r.projecttypename = QStringLiteral("Wartung");
        r.currency_lcid = 1031;
        r.issamecurrency = true;
        r.BillingUnit = 60;
        r.PricePerBillingUnit.value = 900000;
        r.TotalMinutesNeeded = minutes;
        // Money is held as an integer in ten-thousandths: a price of 135 is stored as 1350000,
        // just as the 900000 above is 90. The internal price is simply one unit per minute, 90 for
        // 90 minutes.
        r.TotalPriceExtern.value = qint64(price * 10000);
        r.TotalPriceIntern.value = qint64(minutes * 10000);
        return r;
    }
    // Two client groups of a user each, a footer of 360 minutes.
    void fill()
    {
        TReportItemRec g1;
        g1.Nodetype = ntrpUser;
        g1.groupbytext = QStringLiteral("Anna Albers");
        // The user stands on the group node alone. The rows below it have none, which lets the
        // data set test show that the group's user is passed down.
        g1.user_nr = kAnna;
        g1.username = QStringLiteral("Anna Albers");
        TVirtualNode *a = add(nullptr, g1);
        // Zaun goes in before Dach on purpose: tree order then differs from the order by name and
        // by client, so a test sees which one was applied.
        add(a, item(QStringLiteral("Zaun"), QStringLiteral("Zeller"), 90, 135));
        TReportItemRec dach = item(QStringLiteral("Dach"), QStringLiteral("Albrecht"), 180, 270);
        // Held apart from the name; the data set is expected to join the two with a space to "Dach
        // Süd".
        dach.reportitemname_additional = QStringLiteral("Süd");
        add(a, dach);
        // Copying the first group keeps the node type ntrpUser; the name and the key are then
        // replaced.
        TReportItemRec g2 = g1;
        g2.groupbytext = g2.username = QStringLiteral("Bert Brandt");
        g2.user_nr = kBert;
        // The price of 0 makes Mauer the lowest row when sorting by price, although its 90 minutes
        // equal those of Zaun.
        add(add(nullptr, g2), item(QStringLiteral("Mauer"), QStringLiteral("Maier"), 90, 0));
        TReportItemRec footer;
        footer.Nodetype = ntrpFooter;
        // The sum of the three rows, 90 + 180 + 90. The footer hangs below root beside the groups
        // and must not turn up as a record.
        footer.TotalMinutesNeeded = 360;
        add(nullptr, footer);
    }
    // Describes the fixture's tree to the data set. It holds a plain pointer to root, so it must
    // not outlive the fixture. A test changes the returned copy when it needs another sum-up mode,
    // filter or sort column.
    TKLReportingDatasetSource source(TqvKLTreeReportingGroupBy groupBy)
    {
        TKLReportingDatasetSource s;
        s.root = &root;
        s.groupBy = groupBy;
        s.sumUpMode = klsurpProject;
        // The whole that the shares refer to: 90 of 360 minutes is the 25 percent expected for
        // Zaun.
        s.treeTotalMinutes = 360;
        s.usernameOf = [](const QString &nr) { return nr == kAnna ? QStringLiteral("Anna Albers") : QString(); };
        return s;
    }
    // Collects one field over all records. It moves the set's cursor and leaves it at the end, so
    // a caller that wants a single value afterwards has to call First() again.
    QStringList column(TKLExportRows &set, const char *field)
    {
        QStringList values;
        const int index = set.FieldIndex(QString::fromLatin1(field));
        for (set.First(); !set.Eof(); set.Next())
            values << set.AsString(index);
        return values;
    }
    // The header row and the first column of the workbook.
    std::pair<QStringList, QStringList> book(const QString &file)
    {
        // A workbook without max_column counts as having no columns, which gives an empty header
        // and lets the comparison in the test fail instead of the reading.
        const QJsonObject b = readXlsx(file);
        QStringList header, names;
        // Walks row 1 over the counted columns. The byte array behind constData() is a temporary
        // that lives until the end of the full expression, so the pointer may go into cell() here
        // but must not be stored.
        for (int c = 0; c < b.value(QStringLiteral("max_column")).toInt(); ++c)
            header << cell(b, (ExcelColumnLetters(c) + u'1').toLatin1().constData()).value(QStringLiteral("value")).toString();
        // There is no row count: reading begins below the header and ends at the first empty cell
        // in column A. A record with an empty first column would therefore cut the list short, so
        // the rows made here need a name.
        for (int row = 2;; ++row) {
            const QString name = cell(b, ("A" + QString::number(row)).toLatin1().constData())
                                     .value(QStringLiteral("value"))
                                     .toString();
            if (name.isEmpty())
                break;
            names << name;
        }
        return {header, names};
    }

    // Owns the whole tree. GoogleTest builds a new fixture object for each test, so every test
    // starts with an empty root and with count at 0.
    TVirtualNode root;
    int count = 0;
};

TEST_F(ReportingExport, TheDataSetHoldsTheRowsWithTheirShareAndTheUserOfTheirGroup)
{
    fill();
    std::unique_ptr<TKLExportRows> set = KLCreateReportingDataset(source(klgbrpUser));
    EXPECT_EQ(set->FieldCount(), KLReportingDatasetFields().size());
    ASSERT_EQ(set->RecordCount(), 3) << "groups and the footer are not copied";
    // Grouped by user, Anna's rows come before Bert's; within Anna the tree order stays, Zaun
    // before Dach. Sorting by name would have put Dach first.
    EXPECT_EQ(column(*set, "reportitemname"),
              (QStringList{QStringLiteral("Zaun"), QStringLiteral("Dach Süd"), QStringLiteral("Mauer")}));
    EXPECT_EQ(column(*set, "username"),
              (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("Anna Albers"), QStringLiteral("Bert Brandt")}));
    EXPECT_EQ(column(*set, "user_nr"), (QStringList{kAnna, kAnna, kBert}));
    const int percentage = set->FieldIndex(QStringLiteral("Percentage"));
    // Needed because column() has left the cursor behind the last record; the share is then read
    // from Zaun.
    set->First();
    EXPECT_DOUBLE_EQ(set->AsFloat(percentage), 25.0);
    // The first row of the first group, which is Zaun. The pointer form of any_cast gives null,
    // not an exception, if the node held another record type.
    const auto *zaun = std::any_cast<TReportItemRec>(&root.children[0]->children[0]->data);
    EXPECT_FLOAT_EQ(zaun->percentage, 25.0f) << "written back into the row";

    // sum-up by user: the rows' own (empty) user, the first user of the filter
    TKLReportingDatasetSource own = source(klgbrpUser);
    own.sumUpMode = klsurpUser;
    // The keys are joined with a semicolon. Anna comes first and is the one usernameOf knows, so
    // her name is expected on all three records, even on Mauer from Bert's group.
    own.filterUser_Nr = kAnna + u';' + kBert;
    set = KLCreateReportingDataset(own);
    EXPECT_EQ(column(*set, "username"),
              (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("Anna Albers"), QStringLiteral("Anna Albers")}));
    // Empty because item() sets no user_nr and the group's key is not used when summing up by
    // user.
    EXPECT_EQ(column(*set, "user_nr"), (QStringList{QString(), QString(), QString()}));
}

TEST_F(ReportingExport, TheOrderFollowsTheGroupingOrTheSortedColumn)
{
    fill();
    struct Case {
        const char *name;
        TqvKLTreeReportingGroupBy groupBy;
        int sortColumn;
        bool descending;
        QStringList names;
    };
    // The clients Albrecht, Maier and Zeller give Dach, Mauer, Zaun; the prices 0, 135 and 270
    // give Mauer, Zaun, Dach. A grouped case passes -1, no sorted column, so its order can come
    // from the grouping alone.
    const Case cases[] = {
        {"by client", klgbrpClient, -1, false, {"Dach Süd", "Mauer", "Zaun"}},
        {"by client, descending", klgbrpClient, -1, true, {"Zaun", "Mauer", "Dach Süd"}},
        {"not grouped, by price", klgbrpNone, 3, false, {"Mauer", "Zaun", "Dach Süd"}},
        {"not grouped, by name", klgbrpNone, 0, false, {"Dach Süd", "Mauer", "Zaun"}},
    };
    for (const Case &c : cases) {
        TKLReportingDatasetSource s = source(c.groupBy);
        s.sortColumn = c.sortColumn;
        s.descending = c.descending;
        std::unique_ptr<TKLExportRows> set = KLCreateReportingDataset(s);
        EXPECT_EQ(column(*set, "reportitemname"), c.names) << c.name;
    }
    // A grouping beats the sorted column: column 0 is passed here and below with user field 3, yet
    // the answer names the group's field and nothing else.
    EXPECT_EQ(KLReportingDatasetOrder(klgbrpWorkgroup, klsurpProject, 0, true),
              QStringList{QStringLiteral("created_workgroup_nr")});
    EXPECT_EQ(KLReportingDatasetOrder(klgbrpUserdef3, klsurpProject, 0, false),
              QStringList{QStringLiteral("userdefined3")});
    // Without a grouping the sum-up mode has a say as well: column 8 of a sum-up by week is sorted
    // by itemdate.
    EXPECT_EQ(KLReportingDatasetOrder(klgbrpNone, klsurpWeek, 8, false), QStringList{QStringLiteral("itemdate")});
}

TEST_F(ReportingExport, TheWorkbookHasTheColumnsTheRightsAndModulesAllow)
{
    fill();
    // Every column in workbook order. A case names what it loses, and the order of the remaining
    // ones is compared too.
    const QStringList all{"Bezeichnung", "Mitarbeiter", "Kunde", "Hauptprojekt", "Projekt", "Projekttyp", "Einheit",
                          "Preis/EH", "Intern", "Preis", "Zeit benötigt", "Prozent", "Währung"};
    struct Case {
        const char *name;
        TKLReportingExportEnv env;
        QStringList absent;
    };
    // The env is filled by position: price right, single-user, names hidden, clients module, then
    // two flags that stay false here. Adding or moving a member of TKLReportingExportEnv silently
    // shifts these values, so the rows must be adapted with it.
    const Case cases[] = {
        {"with the price right", {true, false, false, true, false, false}, {}},
        {"without the price right", {false, false, false, true, false, false}, {"Preis/EH", "Intern", "Preis"}},
        {"single-user", {true, true, false, true, false, false}, {"Mitarbeiter"}},
        {"names hidden", {true, false, true, true, false, false}, {"Mitarbeiter"}},
        {"without the clients module", {true, false, false, false, false, false}, {"Kunde"}},
    };
    for (const Case &c : cases) {
        QString file;
        int asked = 0;
        // The data set is handed over as a unique_ptr, which is why each case creates its own. The
        // assertion is fatal because reading the workbook makes no sense when nothing was written.
        ASSERT_TRUE(KLReportingExportToFile(nullptr, exExcel, KLCreateReportingDataset(source(klgbrpUser)), file,
                                            kTreeGuid, c.env, [&](TKLExportOptions &o) {
                                                ++asked;
                                                EXPECT_EQ(o.exporttitle, QStringLiteral("Reportsummen"));
                                                EXPECT_EQ(o.exportobject, kleoReporttotals);
                                                EXPECT_EQ(o.SettingsGUID, kTreeGuid);
                                                // The callback plays the dialog: it chooses just a
                                                // folder, with its trailing slash, and returns true
                                                // for OK. The file name is expected to come from the
                                                // export itself.
                                                o.exportpath = dir.path() + u'/';
                                                return true;
                                            }))
            << c.name;
        EXPECT_EQ(asked, 1);
        // All cases write to the same folder, so this also fails if a repeated export puts a
        // number between name and extension.
        EXPECT_TRUE(file.endsWith(QStringLiteral("Reportsummen.xlsx"))) << file.toStdString();
        QStringList expected = all;
        for (const QString &gone : c.absent)
            expected.removeAll(gone);
        const auto [header, names] = book(file);
        EXPECT_EQ(header, expected) << c.name;
        EXPECT_EQ(names, (QStringList{QStringLiteral("Zaun"), QStringLiteral("Dach Süd"), QStringLiteral("Mauer")}))
            << c.name << ": one row per report row, ordered by the user's name, in tree order within";
    }
}

TEST_F(ReportingExport, NothingIsWrittenWithoutRowsOnCancelInOtherModesOrIntoAMissingFolderWithoutAChosenFile)
{
    const TKLReportingExportEnv env{true, false, false, true, false, false};
    int asked = 0;
    QString target;
    // Plays the dialog for the whole test through target, captured by reference: while it is empty
    // the callback returns false, which is a cancel; once a path is set it accepts.
    const auto opener = [&](TKLExportOptions &o) {
        ++asked;
        o.exportpath = target;
        return !target.isEmpty();
    };
    QString file;
    // Runs before fill(), so the data set has no records, and the counter shows that the export
    // gives up before asking.
    EXPECT_FALSE(KLReportingExportToFile(nullptr, exExcel, KLCreateReportingDataset(source(klgbrpNone)), file,
                                         kTreeGuid, env, opener));
    EXPECT_EQ(asked, 0) << "an empty tree shows no dialog";
    fill();
    // The rows are there now, so it is the mode that makes these calls return false, again before
    // the dialog.
    for (TKLExportmode mode : {exCSV, exXML, exClipboard})
        EXPECT_FALSE(KLReportingExportToFile(nullptr, mode, KLCreateReportingDataset(source(klgbrpNone)), file,
                                             kTreeGuid, env, opener));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(KLReportingExportToFile(nullptr, exExcel, KLCreateReportingDataset(source(klgbrpNone)), file,
                                         kTreeGuid, env, opener))
        << "cancelled";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(folderEntries().isEmpty());

    // a folder that is missing: the file is asked for, and a cancel writes nothing
    target = dir.path() + QStringLiteral("/missing/folder/");
    // Cleared so that the count below belongs to the next call alone.
    notifier->fileQueries.clear();
    EXPECT_FALSE(KLReportingExportToFile(nullptr, exExcel, KLCreateReportingDataset(source(klgbrpNone)), file,
                                         kTreeGuid, env, opener));
    EXPECT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_TRUE(folderEntries().isEmpty());
}

// The project analysis: its rows with the same-currency flag, ordered by the
// flat-rate column, and its workbook with the names offered switched off.
TEST_F(ReportingExport, TheProjectAnalysisExportsItsRowsWithItsOwnColumns)
{
    // Builds an unattached node for a project; the caller appends it. Unlike add() it leaves
    // node->kind unset, and the group below does too, so kind cannot be what keeps the group out
    // of the data set.
    const auto project = [this](const char *name, double flatrate, int currency) {
        TReportItemAnalyticsRec r;
        r.Nodetype = ntrpaReportItem;
        r.reportitem_nr = QStringLiteral("{7D000000-0000-4000-8000-%1}").arg(++count, 12, 10, QLatin1Char('0'));
        r.reportitemname = QString::fromUtf8(name);
        r.clientname = QStringLiteral("Kunde");
        r.currency_lcid = currency;
        r.FlatratePrice.value = qint64(flatrate * 10000);
        r.TotalMinutesNeeded = 120;
        auto node = std::make_unique<TVirtualNode>();
        node->data = r;
        return node;
    };
    TReportItemAnalyticsRec groupRec;
    groupRec.Nodetype = ntrpaClient;
    auto group = std::make_unique<TVirtualNode>();
    group->data = groupRec;
    TVirtualNode *g = KLAppendVirtualNode(&root, std::move(group));
    // Flat rates of 900, 300 and 600 are out of order on purpose: ascending they give Wartung,
    // Dach, Umbau. Wartung has a currency other than defaultCurrency, so its IsSameCurrency is 0
    // and, being first after sorting, the column reads 0, 1, 1.
    KLAppendVirtualNode(g, project("Umbau", 900, 1031));
    KLAppendVirtualNode(g, project("Wartung", 300, 2055));
    KLAppendVirtualNode(g, project("Dach", 600, 1031));
    TKLReportingAnalyticsDatasetSource source;
    source.root = &root;
    source.groupBy = klgbrpaNone;
    source.sortColumn = 3;
    source.defaultCurrency = 1031;
    std::unique_ptr<TKLExportRows> set = KLCreateReportingAnalyticsDataset(source);
    ASSERT_EQ(set->RecordCount(), 3) << "the group is not copied";
    EXPECT_EQ(column(*set, "reportitemname"),
              (QStringList{QStringLiteral("Wartung"), QStringLiteral("Dach"), QStringLiteral("Umbau")}))
        << "by the flat rate";
    EXPECT_EQ(column(*set, "IsSameCurrency"), (QStringList{"0", "1", "1"}));
    // Ungrouped, the sorted column 5 decides and carries its direction as " DESC". Grouped by main
    // project the same column is dropped in favour of client, main project and project.
    EXPECT_EQ(KLReportingAnalyticsDatasetOrder(klgbrpaNone, 5, true, true),
              QStringList{QStringLiteral("TotalPriceEstimatedTask DESC")});
    EXPECT_EQ(KLReportingAnalyticsDatasetOrder(klgbrpaMainProject, 5, false, false),
              (QStringList{QStringLiteral("clientname"), QStringLiteral("mainprojectname"), QStringLiteral("projectname")}));

    const TKLReportingAnalyticsExportEnv env{true, false, true, true, false};
    QString file;
    int asked = 0;
    // The set is given away here and must not be used afterwards; what the test needs from it has
    // been read above.
    ASSERT_TRUE(KLReportingAnalyticsExportToFile(nullptr, exExcel, std::move(set), file, kTreeGuid, env,
                                                 [&](TKLExportOptions &o) {
                                                     ++asked;
                                                     EXPECT_EQ(o.exporttitle, QStringLiteral("Gewinn/Verlust"));
                                                     // The title contains a slash, which would separate
                                                     // folders in a path, so the file name has a hyphen
                                                     // in its place.
                                                     EXPECT_EQ(o.exportfilename, QStringLiteral("Gewinn-Verlust"));
                                                     o.exportpath = dir.path() + u'/';
                                                     return true;
                                                 }));
    EXPECT_EQ(asked, 1);
    const auto [header, names] = book(file);
    EXPECT_EQ(header, (QStringList{"Bezeichnung", "Gewinn %", "G/V", "Mitarbeiterkosten", "Preis auf Std.Basis",
                                   "Preisschätzung", "Zeit benötigt", "Zeit geschätzt", "Zeitverbr.%"}))
        << "client, main project and project offered switched off; no project items without their right";
    EXPECT_EQ(names.size(), 3);
}

} // namespace
} // namespace kl::test::reportingexport
