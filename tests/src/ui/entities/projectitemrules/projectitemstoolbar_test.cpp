// The toolbar of the project items list: the commands offered as buttons by
// rights, options, modules and the chart pane; the button map of a new user
// (edit hidden, the user's entries kept); the buttons in their order; the
// captions and pictures the status gives them for the settings.

#include "kl_qstringprint.h"
#include "projectitemstoolbar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

using C = TqvKLTreeProjectItemsPopupmenuCommands;

// Switches every flag that a case below turns off again, so a test copies this and clears single
// flags. A default TKLProjectItemsEnv is the opposite end: it stands for a user with no rights.
TKLProjectItemsEnv allRights()
{
    TKLProjectItemsEnv env;
    env.invoiceModule = env.useExcel = true;
    env.pricesVisible = env.itemNew = env.itemEdit = env.itemDelete = env.itemsView = true;
    env.invoiceNew = env.dataExport = true;
    return env;
}

// Empties the option set, so the only options a test sees are those it puts in itself. No chart is
// attached and nothing is read-only until the test says so.
TKLProjectItemsTreeState plainTree()
{
    TKLProjectItemsTreeState t;
    t.filter.OptionsExt = {};
    return t;
}

// Expected in every case below, even with a default environment. The status and currency filters
// belong here although KLProjectItemsButtonOffered refuses them on the same plain tree: that
// function also asks for their options, while the list of available commands does not.
const C kAlways{pmcpiRefresh, pmcpiCollapseAll, pmcpiExpandAll, pmcpiCategoryOpenPopupMenu, pmcpiGroupByOpenPopupmenu,
                pmcpiFilterStatusOpenPopupmenu, pmcpiFilterCurrencyOpenPopupmenu};

// Compares whole command sets, so a command too many fails a case just as a missing one does.
TEST(ProjectItemsToolbarCommands, OfferedByRightsOptionsModulesAndTheChartPane)
{
    // Read-only and blocked are copied from the tree with the chart. The chart button therefore
    // stays expected in both cases, which shows that neither setting takes it away.
    TKLProjectItemsTreeState chart = plainTree();
    chart.chartAttached = true;
    TKLProjectItemsTreeState readOnly = chart;
    readOnly.readOnly = true;
    TKLProjectItemsTreeState blocked = chart;
    // Together these five options remove the whole editing set, print and the Excel export.
    // Invoicing is left over, because none of them applies to it.
    blocked.treeOptions = {klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
                           klopActionDisabledPrint, klopActionDisabledExport};
    TKLProjectItemsTreeState options = plainTree();
    // Four options bring five commands, since kloepiShowButtonTimestamps stands for both the
    // toggle and the sum-up menu. The case runs with the default environment, so none of the five
    // needs a right.
    options.filter.OptionsExt = {kloepiShowDateFilter, kloepiShowButtonTimestamps, kloepiShowFilterBookingArchive,
                                 kloepiShowItemsWithNoUser};
    // Used with the chart attached: hidden prices alone must take the chart button away, while
    // print, invoice and export stay.
    TKLProjectItemsEnv noPrices = allRights();
    noPrices.pricesVisible = false;
    // The rights invoiceNew and dataExport stay set here. Invoice and Excel still have to
    // disappear, so a right does not count without its module or program.
    TKLProjectItemsEnv noInvoiceModule = allRights();
    noInvoiceModule.invoiceModule = false;
    noInvoiceModule.useExcel = false;
    // These commands come and go as one block: the read-only case and the blocked case both expect
    // none of them.
    const C editing{pmcpiNewOpenPopupmenu, pmcpiNew, pmcpiNewFromCatalog, pmcpiEdit, pmcpiDelete};
    const struct {
        const char *name;
        TKLProjectItemsTreeState tree;
        TKLProjectItemsEnv env;
        C expected;
    } cases[] = {
        {"no rights", plainTree(), TKLProjectItemsEnv(), kAlways},
        {"all rights, a chart", chart, allRights(),
         kAlways + editing + C{pmcpiPrint, pmcpiInvoice, pmcpiExportToExcel, pmcpiShowChartOpenPopupmenu}},
        {"all rights, no chart", plainTree(), allRights(),
         kAlways + editing + C{pmcpiPrint, pmcpiInvoice, pmcpiExportToExcel}},
        {"no prices: no chart button", chart, noPrices,
         kAlways + editing + C{pmcpiPrint, pmcpiInvoice, pmcpiExportToExcel}},
        {"read-only", readOnly, allRights(),
         kAlways + C{pmcpiPrint, pmcpiInvoice, pmcpiExportToExcel, pmcpiShowChartOpenPopupmenu}},
        {"actions blocked", blocked, allRights(), kAlways + C{pmcpiInvoice, pmcpiShowChartOpenPopupmenu}},
        {"no invoice module, no Excel", plainTree(), noInvoiceModule, kAlways + editing + C{pmcpiPrint}},
        {"the options' buttons", options, TKLProjectItemsEnv(),
         kAlways + C{pmcpiFilterDateOpenPopupmenu, pmcpiShowTimesToggle, pmcpiOpenTimesSumUpModePopupmenu,
                     pmcpiFilterBookingArchiveOpenPopupMenu, pmcpiOptionsOpenPopupmenu}},
    };
    for (const auto &c : cases) {
        const C got = KLProjectItemsAvailableToolbarCommands(c.tree, c.env);
        // The message gives both counts: a higher first number means extra commands, a lower one
        // missing commands, and equal numbers mean that one command was swapped for another.
        EXPECT_TRUE(got == c.expected) << c.name << ": " << got.count() << " against " << c.expected.count();
    }
}

// Asks about single buttons. Each one bound to an option is checked without it first, so the later
// yes can only come from that option.
TEST(ProjectItemsButtonOffered, TheFilterAndOpenTimesButtonsFollowTheirOptionsAndTheChartItsPane)
{
    const struct {
        TqvKLTreeProjectItemsPopupmenuCommand command;
        TqvKLTreeProjectItemsOptionExt option;
    } byOption[] = {
        {pmcpiFilterCurrencyOpenPopupmenu, kloepiUseFilterCurrency},
        {pmcpiFilterStatusOpenPopupmenu, kloepiShowFilterStatus},
        {pmcpiFilterDateOpenPopupmenu, kloepiShowDateFilter},
        {pmcpiFilterBookingArchiveOpenPopupMenu, kloepiShowFilterBookingArchive},
        {pmcpiShowTimesToggle, kloepiShowButtonTimestamps},
        {pmcpiOpenTimesSumUpModePopupmenu, kloepiShowButtonTimestamps},
    };
    for (const auto &c : byOption) {
        // A new tree for each row: an option left over from the row before could otherwise make
        // the next command offered, as with the two rows that share kloepiShowButtonTimestamps.
        TKLProjectItemsTreeState t = plainTree();
        EXPECT_FALSE(KLProjectItemsButtonOffered(c.command, t)) << int(c.command);
        t.filter.OptionsExt.include(c.option);
        EXPECT_TRUE(KLProjectItemsButtonOffered(c.command, t)) << int(c.command);
    }
    TKLProjectItemsTreeState t = plainTree();
    // The chart button depends on the attached pane and not on an option, so the option set stays
    // empty through both checks.
    EXPECT_FALSE(KLProjectItemsButtonOffered(pmcpiShowChartOpenPopupmenu, t));
    t.chartAttached = true;
    EXPECT_TRUE(KLProjectItemsButtonOffered(pmcpiShowChartOpenPopupmenu, t));
    // A command tied to neither an option nor the pane is offered on a plain tree.
    EXPECT_TRUE(KLProjectItemsButtonOffered(pmcpiCollapseAll, plainTree()));
}

// Seeding only fills gaps. Two of the four commands have an entry already and keep it, and the
// other two are added as visible, which makes four entries.
TEST(ProjectItemsVisibleButtons, ANewUserSeesEveryButtonButEditAndTheUsersChoiceStays)
{
    // Both entries are the reverse of what seeding would write: print would become visible and
    // edit hidden. An overwrite of either would therefore show.
    std::map<int, bool> map{{int(pmcpiPrint), false}, {int(pmcpiEdit), true}};
    KLSeedProjectItemsVisibleButtons(map, C{pmcpiPrint, pmcpiEdit, pmcpiDelete, pmcpiRefresh});
    // The size has to be read before the lookups below, because operator[] on a std::map adds a
    // missing key and would change the count.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_FALSE(map[int(pmcpiPrint)]);
    EXPECT_TRUE(map[int(pmcpiEdit)]);
    EXPECT_TRUE(map[int(pmcpiDelete)]);
    EXPECT_TRUE(map[int(pmcpiRefresh)]);
    // With no entries to keep, the defaults show: edit starts hidden and the other command
    // visible.
    std::map<int, bool> fresh;
    KLSeedProjectItemsVisibleButtons(fresh, C{pmcpiEdit, pmcpiNew});
    EXPECT_FALSE(fresh[int(pmcpiEdit)]);
    EXPECT_TRUE(fresh[int(pmcpiNew)]);
}

// Writes the buttons as short texts such as "F:61" or "M:sepHelp", so a single string comparison
// covers presence, order and bar at once.
QStringList layout(const TKLProjectItemsToolbarLayoutInput &in)
{
    QStringList out;
    for (const TKLProjectItemsToolbutton &b : KLProjectItemsToolbuttons(in)) {
        const QString side = b.side == TKLProjectItemsToolbarSide::Filter ? QStringLiteral("F") : QStringLiteral("M");
        // A separator is told apart by its caption, which holds its name; other buttons are
        // written with their tag.
        out << side + u':' + (b.kind == TKLTreeButtonKind::Separator ? b.caption : QString::number(b.tag));
    }
    return out;
}

// The expected strings fix the full sequence. A button that is added, moved or put on the other
// bar needs both strings checked.
TEST(ProjectItemsToolbuttons, TheButtonsInTheirOrderOnTheMainAndTheFilterBar)
{
    TKLProjectItemsToolbarLayoutInput in;
    in.optionsOffered = true;
    in.bookingArchiveModule = true;
    in.showButtonRefresh = true;
    EXPECT_EQ(layout(in).join(u' '),
              QStringLiteral("M:304 M:sepHelp M:200 M:sepConfigs M:32 M:sepOptions F:300 F:sepVisibility F:61 F:63 "
                             "F:38 F:50 F:65 F:40 F:sepFilter M:9 M:10 M:sepCollapse M:31 M:sepChart M:12 "
                             "M:sepInvoice M:22 M:19 M:18 M:sepAdditional M:8 M:sepRefresh M:7 M:5 M:6 M:0"));
    // Against the first layout, 200, 32, 61 and 8 are gone, as are 5, 6 and 0 at the end, together
    // with sepConfigs, sepOptions, sepRefresh and sepFilter. The filter buttons keep their side F
    // even when their bar is not the main one.
    TKLProjectItemsToolbarLayoutInput narrow;
    narrow.viewsToolbarShown = true;
    narrow.filterToolbarIsMain = false;
    narrow.readOnly = true;
    EXPECT_EQ(layout(narrow).join(u' '),
              QStringLiteral("M:304 M:sepHelp F:300 F:sepVisibility F:63 F:38 F:50 F:65 F:40 M:9 M:10 "
                             "M:sepCollapse M:31 M:sepChart M:12 M:sepInvoice M:22 M:19 M:18 M:sepAdditional M:7"));
}

TEST(ProjectItemsToolbuttons, CaptionsHintsPicturesAndKinds)
{
    TKLProjectItemsToolbarLayoutInput in;
    // The currency picture is handed in by the caller and must come back unchanged at tag 63. The
    // other pictures in the table are chosen by the function itself.
    in.currencyImage = 271;
    // Brings tag 61 into the list; the narrow layout above, which leaves this flag alone, has no
    // such button.
    in.bookingArchiveModule = true;
    const std::vector<TKLProjectItemsToolbutton> buttons = KLProjectItemsToolbuttons(in);
    // Returns a copy of the first button with the tag. The search result is dereferenced directly,
    // so a tag asked for here must be in the list.
    const auto byTag = [&buttons](int tag) {
        return *std::find_if(buttons.begin(), buttons.end(), [tag](const auto &b) { return b.tag == tag; });
    };
    const struct {
        int tag;
        const char *caption;
        const char *hint;
        int image;
        TKLTreeButtonKind kind;
    } cases[] = {
        {61, "Buchungsarchiv", "Filter auf Buchungsarchiv", 267, TKLTreeButtonKind::DropDown},
        {63, "Währung", "Filter auf Währung", 271, TKLTreeButtonKind::DropDown},
        {38, "Kategorie", "Filter auf Kategorie", 99, TKLTreeButtonKind::DropDownChecks},
        {50, "Datumsfilter", "Filter auf Datumsbereich", 16, TKLTreeButtonKind::DropDown},
        {65, "Statusfilter", "Nach Leistungsstatus filtern", 35, TKLTreeButtonKind::DropDown},
        {22, "", "Summierung der offenen Zeiten", 77, TKLTreeButtonKind::DropDown},
        {19, "Ungebuchte Zeiten", "Ungebuchte Zeiten einblenden", 61, TKLTreeButtonKind::Check},
        {12, "Abrechnen", "Offene Leistungen abrechnen", 19, TKLTreeButtonKind::Button},
        {7, "Drucken", "Leistungen drucken", 3, TKLTreeButtonKind::DropDownChecks},
        {0, "Neu", "Neue Leistung erfassen", 0, TKLTreeButtonKind::DropDown},
    };
    for (const auto &c : cases) {
        const TKLProjectItemsToolbutton b = byTag(c.tag);
        EXPECT_EQ(b.caption, QString::fromUtf8(c.caption)) << c.tag;
        EXPECT_EQ(b.hint, QString::fromUtf8(c.hint)) << c.tag;
        EXPECT_EQ(b.image, c.image) << c.tag;
        EXPECT_EQ(b.kind, c.kind) << c.tag;
    }
    EXPECT_EQ(byTag(38).menuImages, TKLTreeMenuImages::ItemCategories);
    // The buttons for print and for a new item are among those usable from the start, whereas tag
    // 9 begins disabled.
    for (int tag : {7, 5, 6, 0})
        EXPECT_TRUE(byTag(tag).enabledAtStart) << tag;
    EXPECT_FALSE(byTag(9).enabledAtStart);
}

// Runs the same function once with everything off and once with everything set, so each caption
// and picture is seen in both states.
TEST(ProjectItemsToolbarStatus, CaptionsAndPicturesFollowTheSettings)
{
    TKLProjectItemsFilter plain;
    plain.GroupBy = klgbpiNone;
    // Has to be cleared by hand: grouping by category is on in a default filter, which is what the
    // second half relies on, and it would replace the neutral caption "Gruppierung".
    plain.GroupByCategory = false;
    plain.OptionsExt = {};
    // The last two arguments are the currency pictures without and with a currency filter: 40
    // comes back here and 41 below.
    const TKLProjectItemsToolbarStatus p = KLProjectItemsToolbarStatusOf(plain, QString(), QString(), 40, 41);
    EXPECT_EQ(p.sumUpCaption, QStringLiteral("Projekt"));
    EXPECT_EQ(p.currencyCaption, QStringLiteral("Währung"));
    EXPECT_EQ(p.groupByCaption, QStringLiteral("Gruppierung"));
    EXPECT_EQ(p.currencyImage, 40);
    EXPECT_EQ(p.groupByImage, 65);
    EXPECT_EQ(p.categoryImage, 99);
    EXPECT_EQ(p.statusImage, 35);
    EXPECT_EQ(p.dateImage, 16);
    EXPECT_EQ(p.bookingArchiveImage, 267);
    EXPECT_FALSE(p.openTimesDown);

    TKLProjectItemsFilter set;
    set.GroupBy = klgbpiNone; // the category alone groups
    // Any chosen currency switches the picture to 41. The sign in "Währung (€)" is the text passed
    // in by the caller and is not looked up from this number.
    set.FilterCurrency = 1031;
    set.FilterItemCategory_Nr = QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}");
    set.OpenTimesSumUpMode = klsurpWorkprocess;
    // This option presses the open-times button. It is a different one from
    // kloepiShowButtonTimestamps, which decides whether the button is offered.
    set.OptionsExt = {kloepiShowTimestamps};
    const TKLProjectItemsToolbarStatus s =
        KLProjectItemsToolbarStatusOf(set, QStringLiteral("€"), QStringLiteral("Kategorie"), 40, 41);
    EXPECT_EQ(s.sumUpCaption, QStringLiteral("Arbeitsgang"));
    EXPECT_EQ(s.currencyCaption, QStringLiteral("Währung (€)"));
    EXPECT_EQ(s.groupByCaption, QStringLiteral("G:Kategorie"));
    EXPECT_EQ(s.currencyImage, 41);
    EXPECT_EQ(s.groupByImage, 106);
    EXPECT_EQ(s.categoryImage, 121);
    EXPECT_TRUE(s.openTimesDown);
}

// Each row changes one aspect on a new default filter, so a picture can't be influenced by the row
// before it.
TEST(ProjectItemsToolbarStatus, TheStateDateAndArchivePicturesByFilter)
{
    // Only open items have a picture of their own among the narrowed states; invoiced and not
    // accountable share 124.
    const struct {
        TqvKLTreeProjectItemsFilterStatus status;
        int image;
    } states[] = {{klfspiAll, 35}, {klfspiOpen, 110}, {klfspiInvoiced, 124}, {klfspiNotAccountable, 124}};
    for (const auto &c : states) {
        TKLProjectItemsFilter f;
        f.FilterStatus = c.status;
        EXPECT_EQ(KLProjectItemsToolbarStatusOf(f, {}, {}, 0, 1).statusImage, c.image) << int(c.status);
    }
    // Three groups: no date filter gives 16, today and the running week, month or year give 109,
    // and past or user-defined ranges give 123.
    const struct {
        TqvKLTreeFilterDate date;
        int image;
    } dates[] = {{klfdDateAll, 16},       {klfdDateToday, 109},    {klfdDateThisWeek, 109},
                 {klfdDateThisMonth, 109}, {klfdDateThisYear, 109}, {klfdDateYesterday, 123},
                 {klfdDateLastMonth, 123}, {klfdDateUserdefined, 123}};
    for (const auto &c : dates) {
        TKLProjectItemsFilter f;
        f.FilterDate = c.date;
        EXPECT_EQ(KLProjectItemsToolbarStatusOf(f, {}, {}, 0, 1).dateImage, c.image) << int(c.date);
    }
    // Mode and key both count. The two "only when" modes give 268 by themselves. Under klfbaAll
    // the key made of ones keeps 267, while the last key turns the picture to 268.
    const struct {
        TFilterBookingArchive filter;
        const char *key;
        int image;
    } archives[] = {
        {klfbaAll, "", 267},
        {klfbaAll, "{11111111-1111-1111-1111-111111111111}", 267},
        {klfbaOnlyWhenArchived, "", 268},
        {klfbaOnlyWhenNotArchived, "", 268},
        {klfbaAll, "{5D1E0A77-0B41-4F7E-9D1A-1C2B3D4E5F60}", 268},
    };
    for (const auto &c : archives) {
        TKLProjectItemsFilter f;
        f.FilterBookingArchive = c.filter;
        f.FilterBookingArchive_Nr = QString::fromLatin1(c.key);
        EXPECT_EQ(KLProjectItemsToolbarStatusOf(f, {}, {}, 0, 1).bookingArchiveImage, c.image) << c.key;
    }
}

// The caption list is in the order of the enum and the index is cast to the mode. An enumerator
// inserted in the middle shifts all captions after it.
TEST(ProjectItemsToolbarStatus, TheSumUpCaptionsByOrdinal)
{
    const QStringList captions{"Kunde",       "Hauptprojekt", "Projekt",       "Aufgabe",
                               "Projekttyp",  "Tag",          "Woche",         "Monat",
                               "Jahr",        "Mitarbeiter",  "Abr.modus",     "Zeitst.status",
                               "Hauptarbeitsgruppe", "Tätigkeit", "Preisgruppe", "Ort",
                               "Arbeitsbereich", "Arbeitsgang"};
    // Checked first and fatally, so that the loop covers every mode and no index passes the end of
    // the enum.
    ASSERT_EQ(captions.size(), EnumCount<TqvKLTreeReportingSumUpMode>);
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(KLReportingSumUpModeCaption(TqvKLTreeReportingSumUpMode(i)), captions[i]) << i;
}

// The two sequences are equal except for sepFilter, which is named only when the filter buttons
// share the bar.
TEST(ProjectItemsToolbarStatus, TheVisibilityStepsNameTheFilterSeparatorOnlyOnASharedBar)
{
    const auto names = [](bool shared) {
        QStringList out;
        // Zero is a real tag, the button for a new item, so the test is for zero or above; a
        // negative tag marks a step that names a separator.
        for (const TKLProjectItemsVisibilityStep &s : KLProjectItemsVisibilitySteps(shared))
            out << (s.tag >= 0 ? QString::number(s.tag) : s.separator);
        return out.join(u' ');
    };
    // A separator comes after the buttons of its group, as in "9 10 sepCollapse". The six tags at
    // the end have none.
    EXPECT_EQ(names(true), QStringLiteral("61 63 38 65 50 sepFilter 18 19 22 sepAdditional 9 10 sepCollapse 31 "
                                          "sepChart 8 sepRefresh 12 sepInvoice 1 0 2 5 6 7"));
    EXPECT_EQ(names(false), QStringLiteral("61 63 38 65 50 18 19 22 sepAdditional 9 10 sepCollapse 31 sepChart 8 "
                                           "sepRefresh 12 sepInvoice 1 0 2 5 6 7"));
}

} // namespace
} // namespace kl::test
