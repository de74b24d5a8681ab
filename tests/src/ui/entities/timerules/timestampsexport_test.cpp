// The time-entry list's clipboard text and export rows, built from rows made
// by hand: the lines of the selected entries with the shown columns only, the
// rows of the data set (all or the selection, in the grouping's order, the
// archive's frozen prices) and the Excel columns with and without the right
// to see prices, read back with openpyxl.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampscells.h"
#include "timestampsexport.h"
#include "timestampslistprint.h"

#include "../../trees/export/exporttestkit.h"
#include "kl_exportoptions.h"
#include "kl_sysutils.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Two entries of 90 and 30 minutes with comments, the second on a task (and
// in the currency given).
TKLTimestampsList twoEntries(TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone, int secondCurrency = 1031)
{
    // The lengths are chosen so that the sum is easy to check: 90 + 30 minutes give the 2:00h
    // expected in the clipboard text.
    TKLTimestampRow a = tsRow(1), b = tsRow(2);
    a.FromTime = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    a.TillTime = EncodeDateTime(2024, 3, 14, 9, 30, 0);
    a.MinutesNeeded = 90;
    a.comment = QStringLiteral("Planung");
    b.FromTime = EncodeDateTime(2024, 3, 14, 10, 0, 0);
    b.TillTime = EncodeDateTime(2024, 3, 14, 10, 30, 0);
    b.MinutesNeeded = 30;
    b.comment = QStringLiteral("Abstimmung");
    // With the default 1031 both entries are in euros; 2057 puts the second one in pounds and
    // leaves the first alone.
    b.currency_lcid = secondCurrency;
    return tsListOf({a, b}, groupBy);
}

std::vector<int> entryRows(const TKLTimestampNodes &nodes)
{
    std::vector<int> rows;
    // treeOrder also returns the group nodes, and the tests index the result as entries, so
    // anything without the entry type and a key is skipped here.
    for (int i : nodes.treeOrder())
        if (nodes[i].nodetype == nttsTimestamp && !nodes[i].times_nr.isEmpty())
            rows.push_back(i);
    return rows;
}

TEST(TimestampsClipboard, TwoEntriesGiveTheTitleALinePerEntryAndTheSumWithoutHiddenColumns)
{
    const TKLTimestampsList list = twoEntries();
    const std::vector<int> rows = entryRows(list.nodes);
    ASSERT_EQ(rows.size(), 2u);
    // shown: minutes, project; hidden: pause, prices, user, task
    const auto shown = [](int column) { return column == kltciMinutes || column == kltciProjectname; };
    int count = 0;
    // The predicate is asked with column numbers and decides which parts a line gets; count
    // receives the number of entries written, not of lines.
    const QString text = KLTimestampsClipboardText(list.nodes, rows, shown, &count);
    EXPECT_EQ(count, 2);
    // The expected date and times run through DateToStr and TimeToStr, so the test does not pin
    // one date format.
    const QString day = DateToStr(EncodeDate(2024, 3, 14));
    const QStringList lines = text.split(u'\n');
    // One title, two entries and one sum make 4 lines. The assertion stops the test before the
    // lines are indexed.
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Zeiten"));
    // Date, time range and comment appear although the predicate names none of them; it adds the
    // hours and the project in between. 90 minutes are written as 1:30h.
    EXPECT_EQ(lines[1], day + QStringLiteral(", ") + TimeToStr(EncodeDateTime(2024, 3, 14, 8, 0, 0)) + u'-'
                            + TimeToStr(EncodeDateTime(2024, 3, 14, 9, 30, 0)) + QStringLiteral(", 1:30h, Kunde » Alpha, Planung"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(", 0:30h, Kunde » Alpha, Abstimmung"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("Summe: 2:00h"));
}

TEST(TimestampsClipboard, AShownPauseAndUserColumnJoinTheLineAndGroupRowsAreLeftOut)
{
    const TKLTimestampsList list = twoEntries(klgbtsProject);
    // Three indexes go in, the group and its two entries, but count stays 2 and no line is written
    // for the group.
    std::vector<int> rows = list.nodes.treeOrder();   // the project group first
    const auto shown = [](int column) { return column == kltciMinutesPause || column == kltciUsername; };
    int count = 0;
    const QStringList lines = KLTimestampsClipboardText(list.nodes, rows, shown, &count).split(u'\n');
    EXPECT_EQ(count, 2);
    ASSERT_EQ(lines.size(), 4);
    // A pause of zero is still written, as 0:00h, when its column is shown. The user name follows
    // it and stands before the comment.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(", 0:00h, Anna Albers, Planung"))) << lines[1].toStdString();
}

TEST(TimestampsDataset, FewerThanTwoSelectedExportEveryRowElseTheSelectionInTheGroupingsOrder)
{
    // Entries 1 and 2 keep the start that tsRow gives them and so tie on time, while entry 3
    // starts at 7:00. That makes both the sorting and the handling of equal starts visible.
    TKLTimestampRow a = tsRow(1), b = tsRow(2), c = tsRow(3);
    a.comment = QStringLiteral("c");
    b.comment = QStringLiteral("A");
    c.comment = QStringLiteral("b");
    c.FromTime = EncodeDateTime(2024, 3, 14, 7, 0, 0);   // the earliest start
    const TKLTimestampsList list = tsListOf({a, b, c});
    const std::vector<int> rows = entryRows(list.nodes);
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        std::vector<int> selected;
        TqvKLTreeTimestampsGroupBy groupBy;
        QStringList keys;
    };
    // A single selected row counts as no selection, so the second case exports all three entries
    // like the first. With entries 1 and 3 selected just these two come out, entry 3 first for its
    // earlier start. With 2 and 1 selected the starts are equal and the order 2, 1 is kept, which
    // needs a stable sort.
    const Case cases[] = {
        {{}, klgbtsNone, {tsEntryKey(3), tsEntryKey(1), tsEntryKey(2)}},
        {{list.nodes.findByNr(tsEntryKey(2))}, klgbtsNone, {tsEntryKey(3), tsEntryKey(1), tsEntryKey(2)}},
        {{list.nodes.findByNr(tsEntryKey(1)), list.nodes.findByNr(tsEntryKey(3))}, klgbtsNone,
         {tsEntryKey(3), tsEntryKey(1)}},
        // the same start: the selection's order stays
        {{list.nodes.findByNr(tsEntryKey(2)), list.nodes.findByNr(tsEntryKey(1))}, klgbtsNone,
         {tsEntryKey(2), tsEntryKey(1)}},
        {{}, klgbtsComment, {tsEntryKey(2), tsEntryKey(3), tsEntryKey(1)}},   // case ignored
    };
    for (const Case &cs : cases) {
        TKLTimestampsExportSource source;
        // The source holds a pointer to the nodes and not a copy, so the list has to live until
        // the data set has been built.
        source.nodes = &list.nodes;
        source.selected = cs.selected;
        source.groupBy = cs.groupBy;
        const std::unique_ptr<TKLExportRows> set = KLCreateTimestampsDataset(source);
        // The field list is the same whatever is selected or grouped, so readers can look fields
        // up by name in any data set.
        ASSERT_EQ(set->FieldCount(), KLTimestampsDatasetFields().size());
        QStringList keys;
        // Column 0 holds the entry's key, which makes the order of the rows directly comparable
        // with the expected keys.
        for (int r = 0; r < set->RecordCount(); ++r)
            keys << set->At(r, 0).toString();
        EXPECT_EQ(keys, cs.keys) << int(cs.groupBy) << " " << cs.selected.size();
    }
}

TEST(TimestampsDataset, TheIndexNamesTheGroupingsFieldsThenTheSortColumn)
{
    struct Case {
        TqvKLTreeTimestampsGroupBy groupBy;
        bool byUser;
        int sortColumn;
        bool descending;
        QString name;
        QString fields;
    };
    // By-user puts Username before the grouping's own fields, and the sort column comes last, with
    // DESC if descending. Sorting by minutes within projects thus gives
    // "clientname;mainprojectname;projectname;minutesneeded". A sortColumn of -1 adds nothing, and
    // neither does the external price in the fourth case, where fromtime stands alone.
    const Case cases[] = {
        {klgbtsProject, false, kltciMinutes, false, QStringLiteral("idxProjectname"),
         QStringLiteral("clientname;mainprojectname;projectname;minutesneeded")},
        {klgbtsProject, true, kltciDate, true, QStringLiteral("idxProjectname"),
         QStringLiteral("Username;clientname;mainprojectname;projectname;fromtime DESC")},
        {klgbtsNone, true, -1, false, QStringLiteral("idxUsername"), QStringLiteral("username")},
        {klgbtsNone, false, kltciPriceExtern, false, QStringLiteral("idxItemdate"), QStringLiteral("fromtime")},
        {klgbtsWeek, false, kltciLocation, false, QStringLiteral("idxItemdate"), QStringLiteral("itemdate;location")},
        // fields the data set does not have are left out of the order
        {klgbtsWorkarea, false, kltciTicketnumber, false, QStringLiteral("idxWorkareaname"), QString()},
    };
    for (const Case &c : cases) {
        // No nodes are set: the index name and its fields follow from the grouping and sort
        // settings and do not need any rows.
        TKLTimestampsExportSource s;
        s.groupBy = c.groupBy;
        s.groupByUser = c.byUser;
        s.sortColumn = c.sortColumn;
        s.sortDescending = c.descending;
        EXPECT_EQ(KLTimestampsDatasetIndexName(s), c.name) << int(c.groupBy);
        EXPECT_EQ(KLTimestampsDatasetIndexFields(s), c.fields) << int(c.groupBy);
    }
}

TEST(TimestampsDataset, AnArchivedRowOfAnArchivePricedProjectExportsItsFrozenValues)
{
    TKLTimestampRow a = tsRow(1);
    // Two things come together here: the entry belongs to a booking archive, and its project takes
    // its prices from there. The ba_ fields then replace the live values in the export.
    a.bookingarchive_nr = kTsArchive;
    a.GetPriceFrom = gpmBookingArchive;
    // Prices are stored as whole numbers in ten-thousandths: 1234500 / 10000 = 123.45 and 555500 /
    // 10000 = 55.55.
    a.ba_totalprice_extern = 1234500;
    a.ba_totalprice_intern = 555500;
    a.ba_billingunit_extern = 30;
    a.ba_currency_lcid_extern = 2057;
    const TKLTimestampsList list = tsListOf({a});
    TKLTimestampsExportSource source;
    source.nodes = &list.nodes;
    const std::unique_ptr<TKLExportRows> set = KLCreateTimestampsDataset(source);
    ASSERT_EQ(set->RecordCount(), 1);
    // Fields are looked up by name so that the checks do not depend on the column order of the
    // data set.
    const auto at = [&](const char *field) { return set->At(0, set->FindField(QString::fromLatin1(field))); };
    EXPECT_DOUBLE_EQ(at("PriceExtern").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(at("PriceIntern").toDouble(), 55.55);
    EXPECT_EQ(at("BillingUnit").toInt(), 30);
    EXPECT_EQ(at("currency_lcid").toInt(), 2057);
    EXPECT_EQ(at("bookingarchive_nr").toString(), kTsArchive);
    EXPECT_TRUE(at("mainprojectname").toString().isEmpty());   // the same name as the project
}

// A comment typed as rich text: the list's cell, its clipboard line, the
// export rows and the printed list's rows show its text, never the RTF.
TEST(TimestampsComments, ACommentTypedAsRichTextShowsPrintsAndExportsAsItsText)
{
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Fett {\\b gedruckt}\\par\r\n}"),
         QStringLiteral("Fett gedruckt")},
        {QStringLiteral("{\\rtf1\\ansi Gr\\'fc\\'dfe an \\u8364? \\par}"), QStringLiteral("Grüße an €")},
        {QStringLiteral("Planung\r\n"), QStringLiteral("Planung")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TKLTimestampRow a = tsRow(1);
        a.MinutesNeeded = 30;
        a.comment = c.stored;
        const TKLTimestampsList list = tsListOf({a}, klgbtsNone);
        const std::vector<int> rows = entryRows(list.nodes);
        ASSERT_EQ(rows.size(), 1u);
        const TTimestampRec &node = list.nodes[rows.front()];
        // The same stored comment is followed through the cell, the clipboard, the export rows and
        // the print rows, since a path that skipped the conversion would show raw RTF to the user.
        EXPECT_EQ(KLTimestampCellText(node, kltciComment, TKLTimestampCellContext()), c.shown);
        // No column predicate is given, and the comment still has to be in the line.
        const QString clipboard = KLTimestampsClipboardText(list.nodes, rows, {});
        EXPECT_TRUE(clipboard.contains(QStringLiteral(", ") + c.shown)) << clipboard.toStdString();
        EXPECT_FALSE(clipboard.contains(QStringLiteral("rtf"))) << clipboard.toStdString();
        TKLTimestampsExportSource source;
        source.nodes = &list.nodes;
        const std::unique_ptr<TKLExportRows> set = KLCreateTimestampsDataset(source);
        EXPECT_EQ(set->At(0, set->FindField(QStringLiteral("comment"))).toString(), c.shown);
        // the printed list reads the stored comment again
        TKLExportRows stored;
        // A data set with the comment field alone is enough here, so KLTimestampsPrintRows has to
        // cope with the other fields being absent.
        stored.AddField(QStringLiteral("comment"), QMetaType::QString);
        stored.AddRow({c.stored});
        const std::vector<TKLTimestampsPrintRow> printed = KLTimestampsPrintRows(stored);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed.front().comment, c.shown);
    }
}

// Runs the export down to a real workbook in a temporary directory and reads it back as JSON. A
// callback takes the place of the options dialog, which lets the tests choose the folder and
// record the columns on offer.
class TimestampsExcelExport : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is exported to an
    // invalid directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The workbook the entries export to (and their export rows).
    QJsonObject exportOf(const TKLTimestampsList &list, bool pricesVisible,
                         std::unique_ptr<TKLExportRows> *rows = nullptr)
    {
        TKLTimestampsExportSource source;
        source.nodes = &list.nodes;
        std::unique_ptr<TKLExportRows> set = KLCreateTimestampsDataset(source);
        TKLTimestampsExportRights rights;
        rights.pricesVisible = pricesVisible;
        // The export fills in the name of the file it wrote, and the workbook is read back from
        // there.
        QString filename;
        int asked = 0;
        const bool written = KLTimestampsExportToFile(
            nullptr, exExcel, *set, filename, false, true, QStringLiteral("{0E7C4E52-37A2-4C5B-9D0D-3F1B2A4C5D6E}"),
            rights, [&](TKLExportOptions &options) {
                ++asked;
                // The path ends in a slash, and the folder is the temporary one, so the files
                // disappear with the fixture.
                options.exportpath = dir.path() + u'/';
                // One test exports twice, so the captions are cleared to hold the columns of the
                // latest export and not a growing list.
                optionCaptions.clear();
                // These are the columns the user may choose from, including those that are hidden
                // at first. They can therefore hold captions that the workbook's header lacks.
                for (const auto &[name, field] : options.Columns)
                    optionCaptions << field->DisplayName;
                return true;
            });
        EXPECT_TRUE(written);
        // Asking twice would be an error even if the file came out right, so the calls are
        // counted.
        EXPECT_EQ(asked, 1);
        if (rows)
            *rows = std::move(set);
        return readXlsx(filename);
    }
    QStringList headerOfExport(bool pricesVisible)
    {
        const QJsonObject book = exportOf(twoEntries(), pricesVisible);
        QStringList header;
        // The column index starts at 0 and the row number in the address at 1, so the loop begins
        // with cell A1.
        for (int c = 0; c < book.value(QStringLiteral("max_column")).toInt(); ++c)
            header << cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData())
                          .value(QStringLiteral("value"))
                          .toString();
        return header;
    }

    RecordingNotifier *recorder() { return notifier.get(); }
    QTemporaryDir dir;
    QStringList optionCaptions;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Declared after notifier because members are initialised in order of declaration and this one
    // is built from it. On destruction it goes first, while the notifier still exists.
    ScopedNotifier scoped{notifier};
};

TEST_F(TimestampsExcelExport, WithoutPricesVisibleTheWorkbookHasNoPriceColumns)
{
    const QStringList header = headerOfExport(false);
    // Finding the hours first proves that a header was read at all; on an empty header the checks
    // for missing captions would pass without meaning.
    EXPECT_TRUE(header.contains(QStringLiteral("Stunden"))) << header.join(u',').toStdString();
    for (const char *caption : {"Abrechnungssatz", "Preis", "Intern"}) {
        // Looking at the workbook is not enough: a price column still on offer in the options
        // could be switched on by a user without the right.
        EXPECT_FALSE(header.contains(QString::fromUtf8(caption))) << caption;
        EXPECT_FALSE(optionCaptions.contains(QString::fromUtf8(caption))) << caption;
    }
}

TEST_F(TimestampsExcelExport, WithPricesVisibleThePriceColumnsAreThere)
{
    const QStringList header = headerOfExport(true);
    EXPECT_TRUE(header.contains(QStringLiteral("Preis"))) << header.join(u',').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Intern")));
    // the rate is offered, hidden until the user chooses it
    EXPECT_TRUE(optionCaptions.contains(QStringLiteral("Abrechnungssatz")));
}

// Entries in pounds and euros: each price in its own currency beside the
// currency column, the hours summed, the prices not (the list's footer says
// "Untersch.Währungen" too); entries of one currency keep their sums.
TEST_F(TimestampsExcelExport, EntriesInTwoCurrenciesShowEachCurrencyAndNoSumAcrossThem)
{
    for (const bool mixed : {true, false}) {
        SCOPED_TRACE(mixed);
        std::unique_ptr<TKLExportRows> set;
        // The export rows are handed out along with the workbook, as the footer's total is later
        // compared with their prices.
        const QJsonObject book = exportOf(twoEntries(klgbtsNone, mixed ? 2057 : 1031), true, &set);
        const int columns = book.value(QStringLiteral("max_column")).toInt();
        const auto at = [&](int column, int row) {
            return cell(book, (ExcelColumnLetters(column) + QString::number(row)).toLatin1().constData());
        };
        // Columns are found by caption and not by position. -1 means not found, and the assertions
        // after the loop stop the test before such an index is used in an address.
        int price = -1, currency = -1, hours = -1;
        for (int c = 0; c < columns; ++c) {
            const QString caption = at(c, 1).value(QStringLiteral("value")).toString();
            if (caption == u"Preis")
                price = c;
            else if (caption == u"Währung")
                currency = c;
            else if (caption == u"Stunden")
                hours = c;
        }
        ASSERT_GE(price, 0);
        ASSERT_GE(currency, 0);
        ASSERT_GE(hours, 0);
        // Row 1 is the header, rows 2 and 3 are the entries and row 4 is the footer. Sorted by
        // start, the 8:00 entry in euros comes first, so the pounds can only be in row 3.
        EXPECT_EQ(at(currency, 2).value(QStringLiteral("value")).toString(), QStringLiteral("€"));
        EXPECT_EQ(at(currency, 3).value(QStringLiteral("value")).toString(),
                  mixed ? QStringLiteral("£") : QStringLiteral("€"));
        // the prices' number formats name their currency
        EXPECT_TRUE(at(price, 2).value(QStringLiteral("format")).toString().contains(u'€'))
            << at(price, 2).value(QStringLiteral("format")).toString().toStdString();
        // The number format belongs to the single cell, so two rows of one price column can carry
        // different currency signs.
        EXPECT_TRUE(at(price, 3).value(QStringLiteral("format")).toString().contains(mixed ? u'£' : u'€'))
            << at(price, 3).value(QStringLiteral("format")).toString().toStdString();
        // the footer row: the hours summed, the prices only in one currency
        EXPECT_TRUE(at(hours, 4).value(QStringLiteral("value")).toString().startsWith(QStringLiteral("=SUM(")));
        const QJsonObject footer = at(price, 4);
        if (mixed) {
            // Adding pounds to euros would give a meaningless figure, so a text takes the place of
            // the formula. The hours above have no currency and keep their sum.
            EXPECT_EQ(footer.value(QStringLiteral("value")).toString(), QStringLiteral("Untersch.Währungen"));
            EXPECT_FALSE(at(currency, 4).value(QStringLiteral("value")).toString().startsWith(u'='));
        } else {
            EXPECT_TRUE(footer.value(QStringLiteral("value")).toString().startsWith(QStringLiteral("=SUM(")))
                << footer.value(QStringLiteral("value")).toString().toStdString();
            // The result stored with the formula is checked as well, since a reader that does not
            // recalculate shows that value. It has to equal the external prices of both entries
            // added up.
            EXPECT_DOUBLE_EQ(footer.value(QStringLiteral("cached")).toDouble(),
                             set->At(0, set->FindField(QStringLiteral("PriceExtern"))).toDouble()
                                 + set->At(1, set->FindField(QStringLiteral("PriceExtern"))).toDouble());
        }
    }
}

TEST_F(TimestampsExcelExport, NoRowsOrACancelledDialogWriteNothing)
{
    // There is a field but no row, so the refusal comes from the missing rows and not from an
    // empty set of columns.
    TKLExportRows empty;
    empty.AddField(QStringLiteral("times_nr"), QMetaType::QString);
    QString filename;
    int asked = 0;
    const auto opener = [&](TKLExportOptions &options) {
        ++asked;
        // The folder is set although the answer is false, so a file written in spite of the
        // cancellation would land where the last check looks.
        options.exportpath = dir.path() + u'/';
        return false;
    };
    EXPECT_FALSE(KLTimestampsExportToFile(nullptr, exExcel, empty, filename, false, true, QString(),
                                          TKLTimestampsExportRights(), opener));
    // With nothing to export the options are not even opened.
    EXPECT_EQ(asked, 0);
    const TKLTimestampsList list = twoEntries();
    TKLTimestampsExportSource source;
    source.nodes = &list.nodes;
    const std::unique_ptr<TKLExportRows> set = KLCreateTimestampsDataset(source);
    EXPECT_FALSE(KLTimestampsExportToFile(nullptr, exExcel, *set, filename, false, true, QString(),
                                          TKLTimestampsExportRights(), opener));
    // The counter runs on from the empty export, so 1 means the options were opened for the filled
    // data set and the false answer ended the export.
    EXPECT_EQ(asked, 1);
    // The directory has to be empty, which also rules out a partly written file left behind after
    // cancelling.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace kl::test
