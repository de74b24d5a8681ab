// The project tree's toolbar without widgets: the commands it offers as
// buttons for the rights, options and modules, the buttons a new user first
// sees hidden, and the buttons of both toolbars in their order.

#include "kl_qstringprint.h"
#include "projecttreetoolbar.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreetoolbar {
namespace {

namespace r = projecttreerights;

// Holds just the rights named, stored in upper case; the cases that add a right later convert it
// the same way. Everything else in the look keeps its default, so a case has to switch on the
// module, option or chart it needs.
TKLProjectTreeLook lookWith(std::initializer_list<const char16_t *> rights)
{
    TKLProjectTreeLook look;
    for (const char16_t *right : rights)
        look.rights.held.insert(QString::fromUtf16(right).toUpper());
    return look;
}

// One case: a change to the common look, and whether the command is then offered. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct OfferCase {
    const char *name;
    std::function<void(TKLProjectTreeLook &)> setUp;
    TqvKLTreeProjectsPopupmenuCommand command;
    bool offered;
};

class ProjectTreeToolbarOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ProjectTreeToolbarOffer, TheCommandIsOfferedAsAButtonAsItsRightOptionAndModuleSay)
{
    // The common rights leave out editing, printing and exporting. A case that expects one of
    // those commands has to add the right itself, and "EditWithoutItsRight" needs no change at
    // all.
    TKLProjectTreeLook look = lookWith({r::ProjectNew, r::ProjectDelete, r::ProjectView, r::ProjectStart, r::NoteNew});
    // The change runs after the common rights are in place, so it can add to them or, as
    // "FiltersAlways" does, clear them.
    GetParam().setUp(look);
    EXPECT_EQ(KLProjectTreeAvailableToolbarCommands(look).contains(GetParam().command), GetParam().offered);
}

// Most conditions come as a pair, one case without and one with it, so that a single difference in
// the look decides the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTreeToolbarOffer,
    ::testing::Values(
        OfferCase{"FiltersAlways", [](TKLProjectTreeLook &l) { l.rights = {}; }, pmcprGroupByOpenPopupmenu, true},
        OfferCase{"DeleteWithItsRight", [](TKLProjectTreeLook &) {}, pmcprDelete, true},
        OfferCase{"DeleteNotWhenReadOnly", [](TKLProjectTreeLook &l) { l.tree.readOnly = true; }, pmcprDelete, false},
        OfferCase{"DeleteNotWhenBlocked",
                  [](TKLProjectTreeLook &l) { l.tree.treeOptions.include(klopActionDisabledDelete); }, pmcprDelete,
                  false},
        OfferCase{"EditWithoutItsRight", [](TKLProjectTreeLook &) {}, pmcprEdit, false},
        OfferCase{"NoteOnlyWithTheNotesModule", [](TKLProjectTreeLook &) {}, pmcprNewNote, false},
        OfferCase{"NoteWithTheNotesModule", [](TKLProjectTreeLook &l) { l.moduleNotes = true; }, pmcprNewNote, true},
        OfferCase{"StartOnlyWithTheOption", [](TKLProjectTreeLook &) {}, pmcprStartProject, false},
        OfferCase{"StartWithTheOption",
                  [](TKLProjectTreeLook &l) { l.tree.filter.OptionsExt.include(klpoCanStartStopProject); },
                  pmcprStartProject, true},
        OfferCase{"QuickStartNotWhenNewIsBlocked",
                  [](TKLProjectTreeLook &l) {
                      // The start option is switched on so that the block on new projects is the
                      // only thing left to refuse the command; quick start depends on both.
                      l.tree.filter.OptionsExt.include(klpoCanStartStopProject);
                      l.tree.treeOptions.include(klopActionDisabledNew);
                  },
                  pmcprQuickstartProject, false},
        OfferCase{"ChartNotWithoutAChart", [](TKLProjectTreeLook &) {}, pmcprShowChartOpenPopupmenu, false},
        OfferCase{"ChartWithAChart", [](TKLProjectTreeLook &l) { l.tree.chartAttached = true; },
                  pmcprShowChartOpenPopupmenu, true},
        OfferCase{"ChartNotWhenForcedHidden",
                  [](TKLProjectTreeLook &l) {
                      // With a chart attached the button would be offered, as the case before
                      // shows, so its absence here is due to the forced hiding.
                      l.tree.chartAttached = true;
                      l.tree.filter.OptionsExt.include(klpoForceHideChart);
                  },
                  pmcprShowChartOpenPopupmenu, false},
        OfferCase{"PrintReadOnlyToo",
                  [](TKLProjectTreeLook &l) {
                      // The print right is not among the common ones and is added in upper case
                      // like them. Being read-only must then not take the button away, unlike the
                      // one for deleting.
                      l.rights.held.insert(QString::fromUtf16(r::PrintList).toUpper());
                      l.tree.readOnly = true;
                  },
                  pmcprPrint, true},
        OfferCase{"ExportOnlyForExcelUsers",
                  [](TKLProjectTreeLook &l) { l.rights.held.insert(QString::fromUtf16(r::Export).toUpper()); },
                  pmcprExportToExcel, false}),
    [](const ::testing::TestParamInfo<OfferCase> &info) { return std::string(info.param.name); });

TEST(ProjectTreeToolbar, ANewUserSeesEditAndRefreshHiddenAndAStoredChoiceStays)
{
    // Delete is stored as hidden before the seeding. New, which has no entry, comes out visible,
    // and so does not share the fate of edit and refresh, which are seeded as hidden.
    std::map<int, bool> visible{{int(pmcprDelete), false}};
    // Fills the map in place and adds entries only for commands that have none, so a user's own
    // choice outlasts a later call.
    KLSeedProjectTreeVisibleButtons(visible, {pmcprNew, pmcprEdit, pmcprDelete, pmcprRefresh});
    EXPECT_EQ(visible, (std::map<int, bool>{{int(pmcprNew), true},
                                             {int(pmcprEdit), false},
                                             {int(pmcprDelete), false},
                                             {int(pmcprRefresh), false}}));
}

TEST(ProjectTreeToolbar, TheButtonsOfBothToolbarsInTheirOrder)
{
    TKLProjectTreeToolbarLayoutInput in;
    // With the filter toolbar apart from the main one, the filter buttons get a side of their own
    // and can be compared as a separate list.
    in.filterToolbarIsMain = false;
    QStringList main, filter;
    // Splits the one list by side and keeps its order. Separators are in it too and show up under
    // their "sep" names, so their places are checked as well.
    for (const TKLProjectTreeToolbutton &b : KLProjectTreeToolbuttons(in))
        (b.side == TKLProjectTreeToolbarSide::Main ? main : filter) << b.caption;
    EXPECT_EQ(filter, (QStringList{"Sichtbarkeit", "sepVisibility", "< Alle >", "Zeiten vorhanden", "Abr.modus",
                                   "Priorität", "Projekttyp", "Status", "Gruppierung"}));
    // Three buttons share the caption "Löschen", so the list has to hold it three times. Start,
    // stop and refresh are missing, as their switches are still off.
    EXPECT_EQ(main, (QStringList{"Ansicht", "sepConfigs", "Zu", "Auf", "sepCollapse", "Chart", "sepChart",
                                 "Neue Notiz", "Neue Leistung", "Neuer Hist.eintrag", "Neue Aufgabe", "Nachtrag",
                                 "sepAddItems", "Export", "sepExport", "Drucken", "Bearbeiten", "Löschen", "Löschen",
                                 "Löschen", "Neu"}));
    // the start buttons with the option, the refresh button with the tree's;
    // the views button not when the views have a toolbar of their own
    in.canStartStop = in.showButtonRefresh = in.viewsToolbarShown = true;
    // From here on the buttons are told apart by tag, since captions repeat.
    QStringList tags;
    // Separators are passed over, so that only the tags of real buttons are collected.
    for (const TKLProjectTreeToolbutton &b : KLProjectTreeToolbuttons(in))
        if (b.side == TKLProjectTreeToolbarSide::Main && b.kind != TKLProjectTreeButtonKind::Separator)
            tags << QString::number(b.tag);
    EXPECT_FALSE(tags.contains(QString::number(kProjectsViewsButtonTag)));
    // Only the presence of these four is checked, not their place; a failure prints the command's
    // number.
    for (TqvKLTreeProjectsPopupmenuCommand c : {pmcprStopProject, pmcprStartProject, pmcprQuickstartProject, pmcprRefresh})
        EXPECT_TRUE(tags.contains(QString::number(int(c)))) << int(c);
}

} // namespace
} // namespace kl::test::projecttreetoolbar
