// The toolbars of the time-entry list without widgets: the commands offered
// for rights, options and modules, the button map of a new user, the buttons
// in their order, the pictures and captions of the status, and the hint
// after a slow read.

#include "timestampstoolbar.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using C = TqvKLTreeTimestampsPopupmenuCommand;

// Every case starts from the same base input and changes just the switches it names, so a
// differing command can be traced to them. The two lists name only the commands of interest; the
// others are not compared.
TEST(TimestampsToolbar, TheOfferedCommandsFollowRightsOptionsAndModules)
{
    // Takes the options of a freshly built filter and leaves the remaining fields at their
    // defaults. The first case shows what these mean: the rights are granted, while Excel, the
    // modules and the chart are off.
    const auto base = [] {
        TKLTimestampsToolbarInput in;
        in.options = TKLTimestampsFilter().OptionsExt;
        return in;
    };
    const struct {
        const char *what;
        TKLTimestampsToolbarInput input;
        // A command in the first list must be in the result and one in the second must not. An
        // empty list checks nothing.
        std::vector<C> offered, missing;
    } cases[] = {
        {"a new list with every right",
         base(),
         {pmctsNew, pmctsEdit, pmctsDelete, pmctsPrint, pmctsRefresh, pmctsFilterRecordLimitOpenPopupMenu,
          pmctsCollapseAll, pmctsExpandAll, pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu,
          pmctsFilterDateOpenPopupmenu, pmctsRoundModeToggle, pmctsFilterProjecttypeOpenPopupMenu,
          pmctsFilterAccountmodeOpenPopupMenu},
         {pmctsExportToExcel, pmctsInvoice, pmctsStartProject, pmctsShowChartOpenPopupmenu,
          pmctsFilterBookingArchiveOpenPopupMenu, pmctsOptionsOpenPopupmenu}},
        {"read-only", [&] { auto i = base(); i.readOnly = true; return i; }(),
         {pmctsPrint}, {pmctsNew, pmctsEdit, pmctsDelete}},
        {"edit disabled by the tree's option", [&] { auto i = base(); i.disabledEdit = true; return i; }(),
         {pmctsNew, pmctsDelete}, {pmctsEdit}},
        {"Excel on with the export right",
         [&] { auto i = base(); i.useExcel = true; return i; }(), {pmctsExportToExcel}, {}},
        {"Excel on without the export right",
         [&] { auto i = base(); i.useExcel = true; i.mayExport = false; return i; }(), {}, {pmctsExportToExcel}},
        {"start and stop with the task start right only",
         [&] {
             // The option is needed in addition to a right. With the project right withdrawn, the
             // right to start a task is still granted by default and is enough for all four start
             // and stop commands.
             auto i = base();
             i.options.include(kltsCanStartStopProject);
             i.mayStartProject = false;
             return i;
         }(),
         {pmctsStartProject, pmctsStopProject, pmctsStartProjectRetroactively, pmctsStartProjectWithComment}, {}},
        {"start and stop without a start right",
         [&] {
             // Now both rights are withdrawn, and the option alone offers nothing. Compare the
             // case before, where one remaining right was enough.
             auto i = base();
             i.options.include(kltsCanStartStopProject);
             i.mayStartProject = i.mayStartTodo = false;
             return i;
         }(),
         {}, {pmctsStartProject, pmctsStopProject}},
        {"invoice: option, module and right",
         [&] {
             // Option and module are switched on here and the right is there by default. The next
             // case drops the module, and the command disappears again.
             auto i = base();
             i.options.include(kltsShowInvoiceButton);
             i.moduleProjectItems = true;
             return i;
         }(),
         {pmctsInvoice}, {}},
        {"invoice without the project-items module",
         [&] { auto i = base(); i.options.include(kltsShowInvoiceButton); return i; }(), {}, {pmctsInvoice}},
        {"a chart assigned", [&] { auto i = base(); i.chartAssigned = true; return i; }(),
         {pmctsShowChartOpenPopupmenu}, {}},
        {"a chart without the right to see time entries",
         [&] { auto i = base(); i.chartAssigned = true; i.mayView = false; return i; }(), {},
         {pmctsShowChartOpenPopupmenu, pmctsPrint}},
        {"booking archive: module and right",
         [&] { auto i = base(); i.moduleBookingArchive = true; return i; }(),
         {pmctsFilterBookingArchiveOpenPopupMenu}, {}},
        {"booking archive without its right",
         [&] { auto i = base(); i.moduleBookingArchive = true; i.mayViewBookingArchive = false; return i; }(), {},
         {pmctsFilterBookingArchiveOpenPopupMenu}},
        {"the options button", [&] { auto i = base(); i.options.include(kltsShowOptionsButton); return i; }(),
         {pmctsOptionsOpenPopupmenu}, {}},
    };
    for (const auto &c : cases) {
        // The set is computed once per case, and both loops below look into the same result.
        const TqvKLTreeTimestampsPopupmenuCommands got = KLTimestampsAvailableToolbarCommands(c.input);
        for (C command : c.offered)
            EXPECT_TRUE(got.contains(command)) << c.what << ": " << int(command);
        for (C command : c.missing)
            EXPECT_FALSE(got.contains(command)) << c.what << ": " << int(command);
    }
}

// Seeding adds an entry for each offered command that has none yet and leaves existing entries
// alone. Added commands start visible, except Edit and Refresh, which start hidden.
TEST(TimestampsToolbar, ANewUserSeesEditAndRefreshHiddenAndAStoredChoiceStays)
{
    // Both stored values are the opposite of what seeding would choose: Edit would start hidden
    // and New visible. If a stored choice were overwritten, the comparison of the whole map below
    // would fail.
    std::map<int, bool> map{{pmctsEdit, true}, {pmctsNew, false}};
    KLSeedTimestampsVisibleButtons(map, {pmctsNew, pmctsEdit, pmctsDelete, pmctsRefresh, pmctsPrint});
    const std::map<int, bool> expected{
        {pmctsNew, false}, {pmctsEdit, true}, {pmctsDelete, true}, {pmctsPrint, true}, {pmctsRefresh, false}};
    EXPECT_EQ(map, expected);
    // The same call on an empty map: Edit now gets false, since no stored choice exists. Comparing
    // whole maps also shows that commands outside the passed list get no entry.
    std::map<int, bool> fresh;
    KLSeedTimestampsVisibleButtons(fresh, {pmctsEdit, pmctsCollapseAll});
    EXPECT_EQ(fresh, (std::map<int, bool>{{pmctsEdit, false}, {pmctsCollapseAll, true}}));
}

// Collects the tags of one side in the order of the list, without separators, so that a test can
// compare the order of the buttons with one vector.
std::vector<int> tagsOf(const std::vector<TKLTimestampsToolbutton> &buttons, TKLTimestampsToolbarSide side)
{
    std::vector<int> tags;
    for (const TKLTimestampsToolbutton &b : buttons)
        if (b.side == side && b.kind != TKLTimestampsButtonKind::Separator)
            tags.push_back(b.tag);
    return tags;
}

// Finds the first button with this tag, passing over separators, and gives nullptr when there is
// none. The pointer refers into the vector passed in, so it is valid only until that vector is
// reassigned or destroyed.
const TKLTimestampsToolbutton *byTag(const std::vector<TKLTimestampsToolbutton> &buttons, int tag)
{
    for (const TKLTimestampsToolbutton &b : buttons)
        if (b.tag == tag && b.kind != TKLTimestampsButtonKind::Separator)
            return &b;
    return nullptr;
}

// The module, start and refresh switches stay at their defaults here, so the buttons that depend
// on them are missing from both expected lists.
TEST(TimestampsToolbar, TheButtonsComeInTheirOrderWithCaptionsHintsAndPictures)
{
    TKLTimestampsToolbarLayoutInput in;
    in.filterToolbarIsMain = false;
    const auto buttons = KLTimestampsToolbuttons(in);
    // Comparing whole vectors checks the order and also that no further button has slipped in. A
    // new button on this side therefore has to be entered here at its place.
    EXPECT_EQ(tagsOf(buttons, TKLTimestampsToolbarSide::Main),
              (std::vector<int>{kKLTreeViewsButtonTag, pmctsOptionsOpenPopupmenu, pmctsCollapseAll, pmctsExpandAll,
                                pmctsInvoice, pmctsShowChartOpenPopupmenu, pmctsRoundModeToggle, pmctsExportToExcel,
                                pmctsPrint, pmctsEdit, pmctsDelete, pmctsNew}));
    EXPECT_EQ(tagsOf(buttons, TKLTimestampsToolbarSide::Filter),
              (std::vector<int>{kKLTreeVisibilityButtonTag, pmctsFilterRecordLimitOpenPopupMenu,
                                pmctsFilterDateOpenPopupmenu, pmctsFilterStatusOpenPopupmenu,
                                pmctsFilterAccountmodeOpenPopupMenu, pmctsFilterProjecttypeOpenPopupMenu,
                                pmctsGroupByOpenPopupmenu}));
    // A sample of the buttons with their full appearance. The & in a caption marks the access key
    // and is part of the compared text.
    const struct {
        int tag;
        const char *caption, *hint;
        int image;
        TKLTimestampsButtonKind kind;
    } expected[] = {
        {kKLTreeViewsButtonTag, "Ansicht", "Ansichtseinstellungen laden/speichern", 147,
         TKLTimestampsButtonKind::DropDown},
        {pmctsFilterRecordLimitOpenPopupMenu, "< Alle >", "Anzahl einzulesender Zeitstempel", 315,
         TKLTimestampsButtonKind::DropDownChecks},
        {pmctsFilterStatusOpenPopupmenu, "&Zeitst.status", "Abrechnungsstatusfilter ändern", 35,
         TKLTimestampsButtonKind::DropDown},
        {pmctsRoundModeToggle, "Runden", "Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden", 324,
         TKLTimestampsButtonKind::Check},
        {pmctsInvoice, "Abrechnen", "Offene Zeiten abrechnen", 38, TKLTimestampsButtonKind::Button},
        {pmctsPrint, "&Drucken", "Zeitstempelliste drucken", 3, TKLTimestampsButtonKind::DropDownChecks},
        {pmctsDelete, "&Löschen", "Zeitstempel löschen", 1, TKLTimestampsButtonKind::Button},
        {pmctsNew, "&Nachtrag", "Zeitstempel nachtragen", 0, TKLTimestampsButtonKind::Button},
    };
    // Captions and hints are converted with fromUtf8 because they contain umlauts, which take two
    // bytes each in the UTF-8 literals.
    for (const auto &e : expected) {
        const TKLTimestampsToolbutton *b = byTag(buttons, e.tag);
        // A fatal assertion, because b is dereferenced right after it; the tag in the message
        // tells which button is missing.
        ASSERT_NE(b, nullptr) << e.tag;
        EXPECT_EQ(b->caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(b->hint, QString::fromUtf8(e.hint));
        EXPECT_EQ(b->image, e.image) << e.caption;
        EXPECT_EQ(b->kind, e.kind) << e.caption;
    }
    // without its own filter toolbar no "sepFilter" is needed
    const auto named = [](const std::vector<TKLTimestampsToolbutton> &list, const char *name) {
        for (const TKLTimestampsToolbutton &b : list)
            if (b.kind == TKLTimestampsButtonKind::Separator && b.caption == QLatin1String(name))
                return &b;
        // The cast gives both returns the same pointer type. A bare nullptr would have a different
        // type, and the return type of the lambda could not be deduced.
        return static_cast<const TKLTimestampsToolbutton *>(nullptr);
    };
    EXPECT_EQ(named(buttons, "sepFilter"), nullptr);
    // It must be found before the next line reads its shownWith list.
    ASSERT_NE(named(buttons, "sepRoundMode"), nullptr);
    // The separator carries the tags of both buttons, Round and Excel export, and the vector
    // comparison fixes their order too.
    EXPECT_EQ(named(buttons, "sepRoundMode")->shownWith, (std::vector<int>{pmctsRoundModeToggle, pmctsExportToExcel}));
}

// First the buttons are built without the switches and must be missing, then with them. Last, the
// right to the booking archive is withdrawn while its module stays on.
TEST(TimestampsToolbar, ButtonsThatNeedAModuleARightOrAnOptionExistOnlyWithIt)
{
    TKLTimestampsToolbarLayoutInput in;
    // This flag removes the views button, which the test above finds with the default input.
    in.viewsToolbarShown = true;
    auto buttons = KLTimestampsToolbuttons(in);
    // The casts turn the enumerators into int, since a braced list in a range-for needs one common
    // element type.
    for (int tag : {kKLTreeViewsButtonTag, int(pmctsFilterBookingArchiveOpenPopupMenu), int(pmctsStartProject),
                    int(pmctsRefresh)})
        EXPECT_EQ(byTag(buttons, tag), nullptr) << tag;
    in.moduleBookingArchive = true;
    in.canStartStop = true;
    in.showButtonRefresh = true;
    // The list has to be built again, because it reflects the input only as it was at the time of
    // the call. The assignment also ends the life of pointers taken from the old list.
    buttons = KLTimestampsToolbuttons(in);
    ASSERT_NE(byTag(buttons, pmctsFilterBookingArchiveOpenPopupMenu), nullptr);
    EXPECT_EQ(byTag(buttons, pmctsFilterBookingArchiveOpenPopupMenu)->side, TKLTimestampsToolbarSide::Filter);
    ASSERT_NE(byTag(buttons, pmctsStartProject), nullptr);
    EXPECT_EQ(byTag(buttons, pmctsStartProject)->caption, QStringLiteral("Starten"));
    ASSERT_NE(byTag(buttons, pmctsRefresh), nullptr);
    EXPECT_EQ(byTag(buttons, pmctsRefresh)->image, 186);
    // The module is still on, so the missing button is due to the right alone.
    in.mayViewBookingArchive = false;
    // The list is a temporary here. That works because the pointer is only compared with null
    // within the same statement.
    EXPECT_EQ(byTag(KLTimestampsToolbuttons(in), pmctsFilterBookingArchiveOpenPopupMenu), nullptr);
}

// Filter buttons change their picture when their filter is in force: the limit button shows 315
// without a limit and 323 with a limit of 50.
TEST(TimestampsToolbar, FilterButtonsShowTheirPictureOfTheFilterInForce)
{
    // Sets the period to all dates first and applies the change afterwards, so that `none` narrows
    // nothing by date and a case can still choose its own period.
    const auto with = [](auto change) {
        TKLTimestampsFilter f;
        f.FilterDate = klfdDateAll;
        change(f);
        return f;
    };
    const TKLTimestampsFilter none = with([](TKLTimestampsFilter &) {});
    // Grouping and record limit are arguments of their own next to the filter: the group button
    // changes from 65 to 106 with the same filter, just by the flag.
    const struct {
        C command;
        TKLTimestampsFilter filter;
        bool grouped;
        int limit;
        int image;
    } cases[] = {
        {pmctsGroupByOpenPopupmenu, none, false, 0, 65},
        {pmctsGroupByOpenPopupmenu, none, true, 0, 106},
        {pmctsFilterStatusOpenPopupmenu, none, false, 0, 35},
        {pmctsFilterStatusOpenPopupmenu, with([](auto &f) { f.FilterStatus = klfstsAccounted; }), false, 0, 124},
        {pmctsFilterDateOpenPopupmenu, none, false, 0, 16},
        {pmctsFilterDateOpenPopupmenu, with([](auto &f) { f.FilterDate = klfdDateThisMonth; }), false, 0, 109},
        {pmctsFilterDateOpenPopupmenu, with([](auto &f) { f.FilterDate = klfdDateToday; }), false, 0, 109},
        {pmctsFilterDateOpenPopupmenu, with([](auto &f) { f.FilterDate = klfdDateLastMonth; }), false, 0, 123},
        {pmctsFilterDateOpenPopupmenu, with([](auto &f) { f.FilterDate = klfdDateUserdefined; }), false, 0, 123},
        {pmctsFilterAccountmodeOpenPopupMenu, none, false, 0, 19},
        {pmctsFilterAccountmodeOpenPopupMenu, with([](auto &f) { f.FilterAccountMode = klfamNone; }), false, 0, 326},
        {pmctsFilterBookingArchiveOpenPopupMenu, none, false, 0, 267},
        {pmctsFilterBookingArchiveOpenPopupMenu,
         with([](auto &f) { f.FilterBookingArchive_Nr = QStringLiteral("{00000000-0000-4000-8000-000000000001}"); }),
         false, 0, 268},
        {pmctsFilterProjecttypeOpenPopupMenu, none, false, 0, 99},
        {pmctsFilterProjecttypeOpenPopupMenu,
         with([](auto &f) { f.FilterProjecttype_Nr = QStringLiteral("{00000000-0000-4000-8000-000000000002}"); }),
         false, 0, 121},
        {pmctsFilterRecordLimitOpenPopupMenu, none, false, 0, 315},
        {pmctsFilterRecordLimitOpenPopupMenu, none, false, 50, 323},
        {pmctsCollapseAll, none, true, 50, -1},
    };
    // The date button has three pictures: 16 for all dates, 109 for today and this month, 123 for
    // last month and a user-defined period. A command without a filter picture gives -1, here even
    // with grouping and limit set.
    for (const auto &c : cases)
        EXPECT_EQ(KLTimestampsFilterButtonImage(c.command, c.filter, c.grouped, c.limit), c.image)
            << int(c.command) << " grouped " << c.grouped << " limit " << c.limit;
    // A limit of 0 means no limit and gets the text for all; any other tested value appears as a
    // number.
    EXPECT_EQ(KLTimestampsRecordLimitCaption(0), QStringLiteral("< Alle >"));
    EXPECT_EQ(KLTimestampsRecordLimitCaption(250), QStringLiteral("Anzahl: 250"));
}

// Four combinations of grouping, rounding and the second argument. Grouping by date gives 190 even
// when that argument is false.
TEST(TimestampsToolbar, TheDateColumnIsNarrowByDayOrWhenRoundedAndWideOverGroups)
{
    TKLTimestampsFilter f;
    f.GroupBy = klgbtsDate;
    EXPECT_EQ(KLTimestampsDateColumnWidth(f, false), 190);
    f.GroupBy = klgbtsProject;
    EXPECT_EQ(KLTimestampsDateColumnWidth(f, true), 250);
    // Rounding takes precedence over the wide column: the same project grouping that gave 250 now
    // gives 190.
    f.RoundMode = rtsmTimestamp;
    EXPECT_EQ(KLTimestampsDateColumnWidth(f, true), 190);
    // Rounding is still on, but with false as the second argument it has no effect, and the result
    // is 0 instead of a width.
    EXPECT_EQ(KLTimestampsDateColumnWidth(f, false), 0);
}

// The hint consists of a measured part with rows and seconds, followed by advice. Each piece of
// advice appears only while the list does not yet follow it.
TEST(TimestampsToolbar, ASlowReadOverALongPeriodGivesTheHintWithWhatHelps)
{
    // Only seconds and rows are set. The other fields keep their defaults, under which all the
    // advice applies: no date range, no record limit and no restriction to the user's own entries.
    TKLTimestampsSlowRead slow;
    slow.seconds = 65;
    slow.rows = 1234;
    const QString all = KLTimestampsSlowReadHint(slow);
    // The text is compared character by character, including its mixture of \r and \r\n. Unifying
    // the line breaks would make this comparison fail.
    EXPECT_EQ(all, QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der 1234 Zeiten vergleichsweise "
                                  "langsam war. (65 Sek.)\r\rUm die Anzeigegeschwindigkeit zu erhöhen können Sie "
                                  "z.B. \r\n\r\n- Den Datumsbereich einschränken. \r\r- Die Datensätze über die "
                                  "Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.\r\rEinen großen "
                                  "Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter \"Sichtbarkeit\" "
                                  "nur die Ihnen zugeordneten Zeiten anzeigen lassen."));
    // Works on a copy of `slow`, so each check starts from the 65 seconds and 1234 rows and the
    // changes do not add up.
    const auto hint = [&](auto change) {
        TKLTimestampsSlowRead r = slow;
        change(r);
        return KLTimestampsSlowReadHint(r);
    };
    // The threshold lies between 3 and 4 seconds: 3 give no hint yet, 4 already do.
    EXPECT_EQ(hint([](auto &r) { r.seconds = 3; }), QString());
    EXPECT_FALSE(hint([](auto &r) { r.seconds = 4; }).isEmpty());
    // Even 65 seconds give no hint while the tree is not visible.
    EXPECT_EQ(hint([](auto &r) { r.treeVisible = false; }), QString());
    // a bounded month with a record limit is not what makes it slow
    EXPECT_EQ(hint([](auto &r) {
                  // All three settings together silence the hint completely. The advice about
                  // visibility is dropped as well, although visibilityOwn is not set.
                  r.filterDate = klfdDateThisMonth;
                  r.dateRangeSet = true;
                  r.recordLimit = 100;
              }),
              QString());
    // this year with its range and a limit: only the visibility advice is left
    EXPECT_TRUE(hint([](auto &r) {
                    // A year is too long to silence the hint, unlike the month above. The range
                    // removes the date advice and the limit removes the advice on the number of
                    // records; the expected ending starts at "(65 Sek.)" to show that nothing
                    // stands between it and the visibility text.
                    r.filterDate = klfdDateThisYear;
                    r.dateRangeSet = true;
                    r.recordLimit = 100;
                }).endsWith(QStringLiteral("(65 Sek.)\r\rEinen großen Geschwindigkeitsvorteil bringt es auch wenn "
                                           "Sie über den Filter \"Sichtbarkeit\" nur die Ihnen zugeordneten Zeiten "
                                           "anzeigen lassen.")));
    // Either flag on its own is enough to drop the visibility paragraph; the other advice is not
    // checked here.
    EXPECT_FALSE(hint([](auto &r) { r.visibilityOwn = true; }).contains(QStringLiteral("Sichtbarkeit")));
    EXPECT_FALSE(hint([](auto &r) { r.singleUser = true; }).contains(QStringLiteral("Sichtbarkeit")));
}

} // namespace
} // namespace kl
