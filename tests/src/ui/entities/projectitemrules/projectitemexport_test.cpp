// The project items list written to a file from the item data set of nodes
// made by hand, read back with openpyxl: the Excel columns follow the right
// "Preise sichtbar", the single-user installation, the hidden names and the
// clients module; two selected items export only those; CSV writes the same
// rows; XML, the clipboard, a list never read, an empty list and a cancelled
// dialog write nothing.

#include "kl_qstringprint.h"
#include "projectitemdataset.h"
#include "projectitemexport.h"
#include "projectitemnodestore.h"

#include "../../trees/export/exporttestkit.h"
#include "kl_exportoptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Handed to each export; the option callback checks that it arrives unchanged as SettingsGUID.
const QString kTreeGuid = QStringLiteral("{0E7C4E52-37A2-4C5B-9D0D-3F1B2A4C5D71}");

// Each test gets a tree with one project group, three items below it and a footer node. The tests
// turn the tree into rows with dataset(), export them and read the file back, so they check what
// lands in the file rather than the calls on the way.
class ProjectItemsExcelExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the temporary directory there is nowhere to write, so the test stops here.
        ASSERT_TRUE(dir.isValid());
        TProjectItemRec group;
        group.Nodetype = ntpiProject;
        PVirtualNode g = tree.add(nullptr, group);
        // Deliberately out of alphabetical order: the sheets have to list them as they stand in
        // the tree, and a sorted export would fail.
        const QString names[] = {QStringLiteral("Fliesen"), QStringLiteral("Estrich"), QStringLiteral("Putz")};
        for (int n = 1; n <= 3; ++n) {
            TProjectItemRec r;
            r.Nodetype = ntpiProjectItem;
            // The number is padded with zeros to twelve digits, so n = 1 ends in 000000000001 and
            // each item has its own key.
            r.ProjectItem_Nr = QStringLiteral("{7B000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
            r.projectitemname = names[n - 1];
            r.projectname = QStringLiteral("Alpha");
            r.clientname = QStringLiteral("Bau & Co");
            r.username = QStringLiteral("Anna Albers");
            r.itemunitname = QStringLiteral("Stück");
            r.itemdate = EncodeDate(2024, 3, 10 + n);
            r.quantity = float(n);
            r.accountable = true;
            r.PriceAccountable.value = 250000;   // 25,00
            r.PricePayable.value = 100000;       // 10,00
            nodes.push_back(tree.add(g, r));
        }
        // The group and the footer are nodes but not items. The expected lists hold just the three
        // item names, so either of them turning up as a row would fail the tests.
        TProjectItemRec footer;
        footer.Nodetype = ntpiFooter;
        tree.add(nullptr, footer);
    }

    // Collects the rows from the tree. An empty selection or a single node gives the whole list;
    // from two nodes on, just the selected ones are exported.
    std::unique_ptr<TKLExportRows> dataset(const std::vector<const TVirtualNode *> &selected = {})
    {
        TKLProjectItemsDatasetSource source;
        source.root = tree.root();
        source.selected = selected;
        source.groupBy = klgbpiProject;
        // This lookup never finds a name; the employee name of the items stands in the records
        // themselves.
        source.usernameOf = [](const QString &) { return QString(); };
        return CreateProjectItemsDataset(source);
    }

    // The workbook written for the user: its header row and its item names.
    struct Book {
        QStringList header;
        QStringList names;
    };
    // Exports to Excel and reads the sheet back. The callback stands in for the options dialog: it
    // checks the defaults offered, points the export at the temporary directory and returns true,
    // which means confirmed.
    Book excel(const TKLProjectItemsExportEnv &env, const std::vector<const TVirtualNode *> &selected = {})
    {
        const std::unique_ptr<TKLExportRows> set = dataset(selected);
        // Passed in empty; the export fills in the path of the workbook it wrote, and readXlsx
        // opens that.
        QString filename;
        int asked = 0;
        const bool written = KLProjectItemsExportToFile(nullptr, exExcel, true, set.get(), filename, false, kTreeGuid,
                                                        env, [&](TKLExportOptions &options) {
                                                            ++asked;
                                                            EXPECT_EQ(options.exporttitle, QStringLiteral("Leistungen"));
                                                            EXPECT_EQ(options.exportfilename, QStringLiteral("Leistungen"));
                                                            EXPECT_EQ(options.exportobject, kleoProjectitems);
                                                            EXPECT_EQ(options.SettingsGUID, kTreeGuid);
                                                            options.exportpath = dir.path() + u'/';
                                                            return true;
                                                        });
        EXPECT_TRUE(written);
        // The dialog has to come up exactly once per export.
        EXPECT_EQ(asked, 1);
        const QJsonObject book = readXlsx(filename);
        Book b;
        const int columns = book.value(QStringLiteral("max_column")).toInt();
        // Stays -1 if no header reads "Leistung"; the check below then fails, and the row loop
        // does not start.
        int nameColumn = -1;
        // Columns count from 0 and sheet rows from 1, so the header cells are column c in row 1.
        for (int c = 0; c < columns; ++c) {
            b.header << cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData())
                            .value(QStringLiteral("value"))
                            .toString();
            if (b.header.last() == QStringLiteral("Leistung"))
                nameColumn = c;
        }
        EXPECT_GE(nameColumn, 0);
        for (int row = 2; nameColumn >= 0; ++row) {
            const QString name = cell(book, (ExcelColumnLetters(nameColumn) + QString::number(row)).toLatin1().constData())
                                     .value(QStringLiteral("value"))
                                     .toString();
            // The first empty name cell ends the list. The sum row below the items has to leave
            // this column empty, or its text would be counted as a fourth name.
            if (name.isEmpty())
                break;
            b.names << name;
        }
        return b;
    }

    TKLProjectItemNodeTree tree;
    // The item nodes in tree order, without the group and the footer. The pointers belong to the
    // tree and are good as long as it lives.
    std::vector<PVirtualNode> nodes;
    QTemporaryDir dir;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Has to be declared after notifier, because members are initialised in the order of
    // declaration and this one is built from it.
    ScopedNotifier scoped{notifier};
};

TEST_F(ProjectItemsExcelExport, TheColumnsFollowThePriceRightTheSingleUserInstallationAndTheClientsModule)
{
    // These five columns come and go together with the price right. "Mwst.%" is not among them and
    // has to stay even without prices.
    const QStringList money{QStringLiteral("Einkaufspreis"), QStringLiteral("Verkaufspreis"),
                            QStringLiteral("Gesamt(EK)"), QStringLiteral("Gesamt(VK)"), QStringLiteral("Gewinn")};
    struct Case {
        const char *name;
        // The four flags are, in order: prices visible, single-user installation, names hidden,
        // clients module present. Single-user and hidden names each remove the employee column on
        // their own.
        TKLProjectItemsExportEnv env;
        bool prices;
        bool employee;
        bool client;
    };
    const Case cases[] = {
        {"everything", {true, false, false, true}, true, true, true},
        {"without Preise sichtbar", {false, false, false, true}, false, true, true},
        {"single-user", {true, true, false, true}, true, false, true},
        {"names hidden", {true, false, true, true}, true, false, true},
        {"without the clients module", {true, false, false, false}, true, true, false},
    };
    for (const Case &c : cases) {
        const Book book = excel(c.env);
        for (const QString &caption : money)
            EXPECT_EQ(book.header.contains(caption), c.prices) << c.name << " " << caption.toStdString();
        EXPECT_EQ(book.header.contains(QStringLiteral("Mitarbeiter")), c.employee) << c.name;
        EXPECT_EQ(book.header.contains(QStringLiteral("Kunde")), c.client) << c.name;
        // the columns offered hidden stay out of the sheet
        EXPECT_FALSE(book.header.contains(QStringLiteral("Kundennummer"))) << c.name;
        EXPECT_FALSE(book.header.contains(QStringLiteral("Benutzerdefiniert1"))) << c.name;
        // The first six columns and the last are the same in each case, so the optional ones have
        // to come and go between them.
        EXPECT_EQ(book.header.mid(0, 6), (QStringList{QStringLiteral("Nr."), QStringLiteral("Leistung"),
                                                      QStringLiteral("Erbracht"), QStringLiteral("Kommentar"),
                                                      QStringLiteral("Menge"), QStringLiteral("Einheit")}))
            << c.name;
        EXPECT_EQ(book.header.last(), QStringLiteral("Mwst.%")) << c.name;
        EXPECT_EQ(book.names, (QStringList{QStringLiteral("Fliesen"), QStringLiteral("Estrich"), QStringLiteral("Putz")}))
            << c.name;
    }
}

// Items of a client in pounds beside items in euros: the sheet names each
// item's currency in the column "Währung" before the amounts, shows each
// amount in its currency and sums no amount across the two (the quantity
// still); items of one currency keep their sums and need no such column.
TEST_F(ProjectItemsExcelExport, ItemsInTwoCurrenciesGetTheCurrencyColumnAndNoSumAcrossThem)
{
    for (const bool mixed : {true, false}) {
        SCOPED_TRACE(mixed);
        // Writes straight into the record held in the node's std::any. The second pass sets all
        // three items to the same currency again, which undoes the mix of the first.
        for (size_t i = 0; i < nodes.size(); ++i)
            std::any_cast<TProjectItemRec>(&nodes[i]->data)->currency_lcid = mixed && i == 2 ? 2057 : 1031;
        // Built after the currencies are set, in each pass anew, so that the rows carry them.
        const std::unique_ptr<TKLExportRows> set = dataset();
        QString filename;
        ASSERT_TRUE(KLProjectItemsExportToFile(nullptr, exExcel, true, set.get(), filename, false, kTreeGuid,
                                               {true, false, false, true}, [&](TKLExportOptions &options) {
                                                   options.exportpath = dir.path() + u'/';
                                                   return true;
                                               }));
        const QJsonObject book = readXlsx(filename);
        const auto at = [&](int column, int row) {
            return cell(book, (ExcelColumnLetters(column) + QString::number(row)).toLatin1().constData());
        };
        QStringList header;
        for (int c = 0; c < book.value(QStringLiteral("max_column")).toInt(); ++c)
            header << at(c, 1).value(QStringLiteral("value")).toString();
        // indexOf gives -1 for a missing caption; the checks below rely on that to tell whether
        // the column exists.
        const int currency = int(header.indexOf(QStringLiteral("Währung")));
        const int sale = int(header.indexOf(QStringLiteral("Gesamt(VK)")));
        const int quantity = int(header.indexOf(QStringLiteral("Menge")));
        ASSERT_GE(sale, 0) << header.join(u',').toStdString();
        ASSERT_GE(quantity, 0);
        // Row 1 is the header, rows 2 to 4 are the items, so the sums stand in row 5.
        const int footer = 5;   // the header, three items
        EXPECT_TRUE(at(quantity, footer).value(QStringLiteral("value")).toString().startsWith(QStringLiteral("=SUM(")));
        if (!mixed) {
            EXPECT_LT(currency, 0) << header.join(u',').toStdString();
            EXPECT_TRUE(at(sale, footer).value(QStringLiteral("value")).toString().startsWith(QStringLiteral("=SUM(")));
            // One currency is done at this point; the rest concerns the mixed list.
            continue;
        }
        ASSERT_GE(currency, 0) << header.join(u',').toStdString();
        // The currency column has to stand directly before the first amount column.
        EXPECT_EQ(currency + 1, int(header.indexOf(QStringLiteral("Einkaufspreis"))));
        QStringList currencies;
        for (int row = 2; row < footer; ++row)
            currencies << at(currency, row).value(QStringLiteral("value")).toString();
        EXPECT_EQ(currencies, (QStringList{QStringLiteral("€"), QStringLiteral("€"), QStringLiteral("£")}));
        // Row 4 is the third item, the one in pounds; row 2 is the first, in euros. The number
        // format of each cell has to follow its own item.
        EXPECT_TRUE(at(sale, 4).value(QStringLiteral("format")).toString().contains(u'£'))
            << at(sale, 4).value(QStringLiteral("format")).toString().toStdString();
        EXPECT_FALSE(at(sale, 2).value(QStringLiteral("format")).toString().contains(u'£'));
        // In place of a sum each of the three totals has to show this text, since pounds and euros
        // cannot be added up.
        for (const char *amount : {"Gesamt(EK)", "Gesamt(VK)", "Gewinn"})
            EXPECT_EQ(at(int(header.indexOf(QString::fromLatin1(amount))), footer).value(QStringLiteral("value")).toString(),
                      QStringLiteral("Untersch.Währungen"))
                << amount;
    }
}

TEST_F(ProjectItemsExcelExport, TwoSelectedItemsExportOnlyThoseOneSelectedExportsTheList)
{
    // Leaves out the middle item, so a range from the first to the last selected node would be
    // caught.
    EXPECT_EQ(excel({true, false, false, true}, {nodes[0], nodes[2]}).names,
              (QStringList{QStringLiteral("Fliesen"), QStringLiteral("Putz")}));
    // A single selected node is taken as the focus, not as a choice of rows, so all 3 items are
    // exported.
    EXPECT_EQ(excel({true, false, false, true}, {nodes[1]}).names.size(), 3);
}

TEST_F(ProjectItemsExcelExport, CSVWritesTheSameRowsAndTheOtherModesOrAnUnreadListWriteNothing)
{
    const std::unique_ptr<TKLExportRows> set = dataset({nodes[0], nodes[2]});
    const TKLProjectItemsExportEnv env{true, false, false, true};
    int asked = 0;
    // Counts its calls and returns false, as a cancelled dialog does. CSV still succeeds with it
    // because it is not called there.
    const auto opener = [&](TKLExportOptions &options) {
        ++asked;
        options.exportpath = dir.path() + u'/';
        return false;
    };
    QString filename = dir.path() + QStringLiteral("/leistungen.csv");
    // The file name for the CSV export is laid ready in the notifier, as no options dialog
    // supplies a path.
    notifier->fileNames = {filename};
    ASSERT_TRUE(KLProjectItemsExportToFile(nullptr, exCSV, true, set.get(), filename, false, kTreeGuid, env, opener));
    EXPECT_EQ(asked, 0) << "CSV asks no options";
    const QString csv = QString::fromUtf8(fileBytes(filename));
    // The line break after the last row would give an empty last part, which is skipped: a header
    // and two items make 3 lines.
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << csv.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PROJECTITEMNAME;"))) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(QStringLiteral("PROJECTITEM_NR"))) << "keys only when asked for";
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Fliesen\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"Putz\""))) << lines[2].toStdString();

    // Taken after the CSV export, so that file is part of the list and just later files would
    // change it.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    for (TKLExportmode mode : {exXML, exClipboard}) {
        QString none = dir.path() + QStringLiteral("/x.xml");
        EXPECT_FALSE(KLProjectItemsExportToFile(nullptr, mode, true, set.get(), none, false, kTreeGuid, env, opener));
    }
    QString again;
    EXPECT_FALSE(KLProjectItemsExportToFile(nullptr, exExcel, false, set.get(), again, false, kTreeGuid, env, opener))
        << "the list was never read";
    // Has a field but no rows, so it is the lack of rows that stops the export.
    TKLExportRows empty;
    empty.AddField(QStringLiteral("projectitemname"), QMetaType::QString);
    EXPECT_FALSE(KLProjectItemsExportToFile(nullptr, exExcel, true, &empty, again, false, kTreeGuid, env, opener));
    // The refusals so far all come before the dialog; the user is not asked for options that lead
    // nowhere.
    EXPECT_EQ(asked, 0);
    // The same rows and mode that export when confirmed: here the dialog does come up, and its
    // false is what stops the file.
    EXPECT_FALSE(KLProjectItemsExportToFile(nullptr, exExcel, true, set.get(), again, false, kTreeGuid, env, opener))
        << "the dialog cancelled";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
}

} // namespace
} // namespace kl::test
