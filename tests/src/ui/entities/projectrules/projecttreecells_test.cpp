// What the cells of the project list show: the subproject numbers, flat
// rates and price sources, the quick-access column on a desktop that grants
// no hot keys, the price table, client, user and footer rows, the blanks that
// keep captions from running into a column, and the hints.

#include "hotkeyregistry.h"
#include "kl_qstringprint.h"
#include "projecttreecells.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreecells {
namespace {

// The expected texts lean on how these ids relate: kMain is the parent of kProject, kAnna is the
// signed-in user of context(), and kBert stands for somebody else.
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000011}");
const QString kMain = QStringLiteral("{78000000-0000-4000-8000-000000000010}");
const QString kClient = QStringLiteral("{77000000-0000-4000-8000-000000000011}");
const QString kAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kBert = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kTable = QStringLiteral("{79000000-0000-4000-8000-0000000000F1}");

// Amounts are whole ten-thousandths, so 10.5 becomes 105000 and 85 becomes 850000. The cast
// truncates; adding 0.5 first rounds to the nearest unit, which holds for amounts of zero or more.
TKLCurrency euros(double amount) { return TKLCurrency{qint64(amount * 10000.0 + 0.5)}; }

// A row whose price and unit cells have something to show; tests change the fields they are about.
// A main project carries its own number as its parent number, while the other types point to
// kMain. The account mode matters: with klamInternalOnly the same row shows no price at all.
TProjectRec project(TProjectNodeType type = ntProject)
{
    TProjectRec r;
    r.Nodetype = type;
    r.project_nr = type == ntMainProject ? kMain : kProject;
    r.parent_project_nr = kMain;
    r.client_nr = kClient;
    r.projectname = QStringLiteral("Planung");
    r.currency_lcid = 1031;
    r.accountmode = klamInternalAndExternal;
    r.Timeaccount = true;
    return r;
}

// The date is fixed because one expected text spells it out, so the real clock must not reach the
// cells. What is not set here keeps its default, and tests count on that: no hot keys, no editing,
// no running project and no right to see other users' times.
TKLProjectsCellContext context()
{
    TKLProjectsCellContext c;
    c.currentUser_nr = kAnna;
    c.today = EncodeDate(2024, 3, 14);
    return c;
}

// The stored order is one higher than the number shown: 3 reads "2", and a main project with 2 to
// 5 below it reads "1..4". Both bounds of the range are shifted, not just the first.
TEST(ProjectTreeCells, ASubprojectWithOrderThreeShowsTwoAndAMainProjectTheRangeOfItsSubprojects)
{
    TProjectRec sub = project(ntSubProject);
    sub.subprojectorder = 3;
    EXPECT_EQ(KLProjectsCellText(sub, vtcSubprojectOrder, context()), QStringLiteral("2"));
    TProjectRec main = project(ntMainProject);
    main.SubProjectOrder_min = 2;
    main.SubProjectOrder_max = 5;
    EXPECT_EQ(KLProjectsCellText(main, vtcSubprojectOrder, context()), QStringLiteral("1..4"));
    // the first subproject (order 1) and a main project without subprojects show no number
    sub.subprojectorder = 1;
    EXPECT_EQ(KLProjectsCellText(sub, vtcSubprojectOrder, context()), QStringLiteral(" "));
    // A minimum above the maximum is an empty range, which stands for no subprojects. The cell
    // must notice this before subtracting, or it would read "9998..-1".
    main.SubProjectOrder_min = 9999;
    main.SubProjectOrder_max = 0;
    main.subprojectorder = 0;
    EXPECT_EQ(KLProjectsCellText(main, vtcSubprojectOrder, context()), QStringLiteral(" "));
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits. The four texts are the main and the secondary text of the price
// column, then those of the unit column.
struct PriceCase {
    const char *name;
    bool flatrate;
    TKLGetPriceFromMode from;
    qint64 flatrateMP;      // of the main project, × 10,000
    TKLAccountMode mode;
    QString price, priceSource, unit, unitSource;
};

class ProjectTreePriceCells : public ::testing::TestWithParam<PriceCase> {};

// Price and billing unit are filled in for each case, so a blank or "(Pauschale)" in the result
// comes from the flat rate, the price source or the account mode and never from missing data.
TEST_P(ProjectTreePriceCells, ThePriceAndUnitColumnsShowTheFlatRateOrTheValuesWithTheirSource)
{
    const PriceCase &c = GetParam();
    TProjectRec r = project();
    r.hasflatrate = c.flatrate;
    r.FlatratePrice = c.flatrate ? euros(500) : TKLCurrency{};
    r.GetPriceFrom = c.from;
    // The main project's flat rate is already in ten-thousandths in the case, so it is wrapped
    // directly and must not go through euros(), which would multiply it again.
    r.FlatratePriceMP = TKLCurrency{c.flatrateMP};
    r.accountmode = c.mode;
    r.PricePerBillingUnit = euros(85);
    r.BillingUnit = 15;
    EXPECT_EQ(KLProjectsCellText(r, vtcPricePerBillingUnit, context()), c.price);
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcPricePerBillingUnit, context()), c.priceSource);
    EXPECT_EQ(KLProjectsCellText(r, vtcBillingUnit, context()), c.unit);
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcBillingUnit, context()), c.unitSource);
}

// The secondary text names the origin of the value: "(P)" the project, "HP" the main project,
// "(B)" the user. The project's own flat rate replaces both columns. A flat rate of the main
// project, 5000000 or 500 €, acts differently: the price stays at "85 €" but loses its source, and
// the unit goes blank. The same row with a flat rate of 0 keeps "HP" and "15min". The function at
// the end names the tests after the cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTreePriceCells,
    ::testing::Values(
        PriceCase{"FlatRate", true, gpmProject, 0, klamInternalAndExternal, QStringLiteral("(Pauschale)"), QString(),
                  QStringLiteral("(Pauschale)"), QString()},
        PriceCase{"OwnPrice", false, gpmProject, 0, klamInternalAndExternal, QStringLiteral("85 €"),
                  QStringLiteral("(P)"), QStringLiteral("15min"), QStringLiteral("(P)")},
        PriceCase{"MainProjectsPrice", false, gpmMainProject, 0, klamInternalAndExternal, QStringLiteral("85 €"),
                  QStringLiteral("HP"), QStringLiteral("15min"), QStringLiteral("HP")},
        PriceCase{"MainProjectsFlatRate", false, gpmMainProject, 5000000, klamInternalAndExternal,
                  QStringLiteral("85 €"), QString(), QStringLiteral(" "), QString()},
        PriceCase{"UsersPrice", false, gpmUser, 0, klamInternalAndExternal, QStringLiteral("85 €"),
                  QStringLiteral("(B)"), QStringLiteral("15min"), QStringLiteral("(B)")},
        PriceCase{"InternalOnly", false, gpmProject, 0, klamInternalOnly, QStringLiteral(" "), QString(),
                  QStringLiteral(" "), QString()}),
    [](const ::testing::TestParamInfo<PriceCase> &info) { return std::string(info.param.name); });

// Decimals appear when there are cents: 10.5 reads "10,50 €", whereas 85 in the cases above reads
// "85 €". A price of zero counts as no price, so its source has to vanish too; otherwise a lone
// source mark would stand beside an empty cell.
TEST(ProjectTreeCells, APriceWithCentsKeepsThemAndAZeroPriceShowsNothing)
{
    TProjectRec r = project();
    r.PricePerBillingUnit = euros(10.5);
    EXPECT_EQ(KLProjectsCellText(r, vtcPricePerBillingUnit, context()), QStringLiteral("10,50 €"));
    r.PricePerBillingUnit = TKLCurrency{};
    EXPECT_EQ(KLProjectsCellText(r, vtcPricePerBillingUnit, context()), QStringLiteral(" "));
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcPricePerBillingUnit, context()), QString()) << "no source for nothing";
}

// As with the subproject order, the stored shortcut is one higher than the digit on the key: 2
// belongs to key 1, and 0 means that no number is assigned.
struct QuickAccessCase {
    const char *name;
    bool useHotkeys;
    TqvKLVisibilityMode visibility;
    int shortcut;
    int registered;   // 0 none, 1 the digit key, 2 the keypad key
    QString text;
};

class ProjectTreeQuickAccess : public ::testing::TestWithParam<QuickAccessCase> {};

TEST_P(ProjectTreeQuickAccess, TheQuickAccessColumnNamesTheKeyOrThatItIsNotAvailable)
{
    const QuickAccessCase &c = GetParam();
    THotkeyRegistry registry;
    // A registry of the test's own whose grab function agrees to everything, so the result does
    // not depend on what the desktop grants. The context keeps a pointer to it, so it has to live
    // until the cell text has been read.
    registry.SetGrab([](int, int) { return true; });
    // The key is registered under modifier 6, the same value the context gets below. The cell can
    // find the key only if modifier and key both match, with the key being the shortcut less one.
    if (c.registered == 1)
        registry.Register(6, THotkeyRegistry::DigitKey(c.shortcut - 1));
    if (c.registered == 2)
        registry.Register(6, THotkeyRegistry::KeypadDigitKey(c.shortcut - 1));
    TKLProjectsCellContext ctx = context();
    ctx.useHotkeys = c.useHotkeys;
    ctx.hotKeyModifier = 6;
    ctx.visibilitymode = c.visibility;
    ctx.hotkeys = &registry;
    TProjectRec r = project();
    r.quickaccessshortcut = c.shortcut;
    EXPECT_EQ(KLProjectsCellText(r, vtcQuickAccess, ctx), c.text);
}

// A registered key alone is not enough. With hot keys switched off the cell is blank, and with a
// visibility other than klvmOwn it shows the notice, although both cases register key 1. Shortcut
// 0 is blank too and not "[nicht verfügbar]", which is kept for a number that has no key. Under
// the same modifier the digit key reads "Strg+Shift+1" but the keypad key "Strg+NumPad 2", without
// the Shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTreeQuickAccess,
    ::testing::Values(
        QuickAccessCase{"NoneRegistered", true, klvmOwn, 2, 0, QStringLiteral("[nicht verfügbar]")},
        QuickAccessCase{"DigitKey", true, klvmOwn, 2, 1, QStringLiteral("Strg+Shift+1")},
        QuickAccessCase{"KeypadKey", true, klvmOwn, 3, 2, QStringLiteral("Strg+NumPad 2")},
        QuickAccessCase{"NoNumber", true, klvmOwn, 0, 0, QStringLiteral(" ")},
        QuickAccessCase{"NotOwnVisibility", true, klvmAll, 2, 1,
                        QStringLiteral("< Nur verfügbar für zugeordnete Projekte >")},
        QuickAccessCase{"HotkeysOff", false, klvmOwn, 2, 1, QStringLiteral(" ")}),
    [](const ::testing::TestParamInfo<QuickAccessCase> &info) { return std::string(info.param.name); });

// Unlike the cases above, ctx.hotkeys is not set here, and the key is requested from the registry
// shared by the whole process.
TEST(ProjectTreeCells, OnThisDesktopTheProcesssRegistryGrantsNoKeySoANumberIsNotAvailable)
{
    TKLProjectsCellContext ctx = context();
    ctx.useHotkeys = true;
    ctx.hotKeyModifier = 3;
    ctx.visibilitymode = klvmOwn;
    TProjectRec r = project();
    r.quickaccessshortcut = 2;
    // A precondition rather than the point of the test: if the desktop did grant the key, the
    // expected text below would be wrong, so the test stops here. Key 1 again belongs to the
    // stored number 2.
    ASSERT_FALSE(KLHotkeyRegistry().Register(3, THotkeyRegistry::DigitKey(1)));
    EXPECT_EQ(KLProjectsCellText(r, vtcQuickAccess, ctx), QStringLiteral("[nicht verfügbar]"));
}

// The steps build on one record, so each later result also shows which field wins over those set
// before it.
TEST(ProjectTreeCells, APriceTableProjectWhoseTableHasNoNameSaysSoWithTodaysDate)
{
    TProjectRec r = project();
    r.GetPriceFrom = gpmPricetable;
    r.pricetable_id_nr = kTable;
    EXPECT_EQ(KLProjectsCellText(r, vtcPricetable, context()),
              QStringLiteral("< keine Preisliste für den 14.03.2024 gefunden >"));
    r.pricetablename = QStringLiteral("Basispreise");
    EXPECT_EQ(KLProjectsCellText(r, vtcPricetable, context()), QStringLiteral("Basispreise"));
    // The source follows from comparing ids: the table in use is the client's table, hence
    // "[Kunde]". When the project's own table has the same id as well, the project wins and the
    // mark disappears.
    r.client_pricetable_id_nr = kTable;
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcPricetable, context()), QStringLiteral("[Kunde]"));
    r.project_pricetable_id_nr = kTable;
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcPricetable, context()), QString()) << "its own table";
    // The table's name and ids are still set; the price source alone decides that the column is
    // blank.
    r.GetPriceFrom = gpmProject;
    EXPECT_EQ(KLProjectsCellText(r, vtcPricetable, context()), QStringLiteral(" "));
}

// Minutes read as hours and minutes, so 90 is "1:30" and 150 is "2:30". The brackets depend on
// runningProject_nr matching the row, and they go round the time needed, for the user and the
// team, but not round the estimate.
TEST(ProjectTreeCells, TheRunningProjectsMinutesStandInBracketsAndATeamProjectSaysSo)
{
    TProjectRec r = project();
    r.minutesneededuser = 90;
    r.MinutesNeededTeam = 150;
    r.MinutesEstimatedTeam = 600;
    r.teamproject = true;
    TKLProjectsCellContext ctx = context();
    EXPECT_EQ(KLProjectsCellText(r, vtcMinutesNeededTotal, ctx), QStringLiteral("2:30"));
    ctx.runningProject_nr = kProject.toLower();
    EXPECT_EQ(KLProjectsCellText(r, vtcMinutesNeededUser, ctx), QStringLiteral("[1:30]"));
    EXPECT_EQ(KLProjectsCellText(r, vtcMinutesNeededTotal, ctx), QStringLiteral("[2:30]"));
    EXPECT_EQ(KLProjectsCellText(r, vtcMinutesEstimated, ctx), QStringLiteral("10:00"));
    EXPECT_EQ(KLProjectsSecondaryText(r, vtcProjectname, ctx), QStringLiteral("(Team)"));
}

// A user row carries no project fields, so what it shows depends on user_nr against the context's
// current user and on seeTimesOfOtherUsers.
TEST(ProjectTreeCells, AUserRowOfAnotherUserShowsNoMinutesUnlessTheyMaySeeThemButAlwaysTheEstimate)
{
    TProjectRec u;
    u.Nodetype = ntUser;
    u.user_nr = kBert;
    u.username = QStringLiteral("Bert");
    u.user_pricegroupname = QStringLiteral("Senior");
    u.minutesneededuser = 60;
    u.MinutesNeededTeam = 60;
    u.minutesestimateduser = 120;
    u.MinutesLeftUser = 60;
    TKLProjectsCellContext ctx = context();
    EXPECT_EQ(KLProjectsCellText(u, vtcProjectname, ctx), QStringLiteral("Bert [Senior]"));
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesNeededUser, ctx), QStringLiteral(" "));
    // The time left has to be hidden together with the time needed: the estimate stays visible,
    // and 2:00 less 1:00 left would reveal the hour spent.
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesLeft, ctx), QStringLiteral(" "));
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesEstimated, ctx), QStringLiteral("2:00"));
    ctx.seeTimesOfOtherUsers = true;
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesNeededUser, ctx), QStringLiteral("1:00"));
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesLeft, ctx), QStringLiteral("1:00"));
    ctx.seeTimesOfOtherUsers = false;
    // The right is taken away again first, so the minutes shown next are due to the row being
    // Anna's own.
    u.user_nr = kAnna;
    EXPECT_EQ(KLProjectsCellText(u, vtcMinutesNeededTotal, ctx), QStringLiteral("1:00")) << "her own row";
    // A date in storniertuser is what marks the user as taken off the project; the row itself
    // remains in the list.
    u.storniertuser = EncodeDate(2024, 3, 1);
    EXPECT_EQ(KLProjectsSecondaryText(u, vtcProjectname, ctx), QStringLiteral("(wurde aus dem Projekt genommen)"));
}

TEST(ProjectTreeCells, AClientRowShowsItsNumberExceptWhileItIsEditedAndItsChildrensTexts)
{
    TProjectRec c;
    c.Nodetype = ntClient;
    c.client_nr = kClient;
    // The blank at the end is deliberate: it must be trimmed, or the caption would have two blanks
    // before "[1001]". The caption without the number is trimmed as well.
    c.clientname = QStringLiteral("Bau & Co ");
    c.clientid = 1001;
    c.clientactive = true;
    TKLProjectsCellContext ctx = context();
    // A client row has no state or person in charge of its own. The cell asks this callback for a
    // text about its children, and the hint of the state column gets the same text.
    ctx.childText = [](const TProjectRec &, TKLProjectsChildText which) {
        return which == TKLProjectsChildText::States ? QStringLiteral("Aktiv(3)") : QStringLiteral("A. Albers");
    };
    EXPECT_EQ(KLProjectsCellText(c, vtcProjectname, ctx), QStringLiteral("Bau & Co [1001]"));
    EXPECT_EQ(KLProjectsCellText(c, vtcState, ctx), QStringLiteral("Aktiv(3)"));
    EXPECT_EQ(KLProjectsCellText(c, vtcInCharge, ctx), QStringLiteral("A. Albers"));
    EXPECT_EQ(KLProjectsHint(c, vtcState, ctx), QStringLiteral("Aktiv(3)"));
    ctx.editing = true;
    EXPECT_EQ(KLProjectsCellText(c, vtcProjectname, ctx), QStringLiteral("Bau & Co"));
    // a column the caption may run into stays empty, the others read a blank
    EXPECT_EQ(KLProjectsCellText(c, vtcProjectnumber, ctx), QString());
    EXPECT_EQ(KLProjectsCellText(c, vtcDescription, ctx), QStringLiteral(" "));
    EXPECT_EQ(KLProjectsSecondaryText(c, vtcPricetable, ctx), QStringLiteral("[System]"));
    // The hint joins two parts, the notice about the inactive client and the comment without its
    // outer blanks, with an empty line between them.
    c.clientactive = false;
    c.nodecomment = QStringLiteral("  Nur nach Absprache  ");
    EXPECT_EQ(KLProjectsHint(c, vtcProjectname, ctx),
              QStringLiteral("Hinweis: Dieser Kunde ist deaktiviert.\r\n\r\nNur nach Absprache"));
}

// The group's numbers are consistent: 600 minutes estimated less 300 needed leaves 300, shown as
// "5:00". The sum sign goes into the secondary text of the summed columns; the user's own minutes
// are 0 here and get none.
TEST(ProjectTreeCells, SummingRowsMarkTheirSumsAndGroupsCountTheirProjects)
{
    TProjectRec g;
    g.Nodetype = ntMasterGroup;
    g.groupbytext = QStringLiteral("Zeitverbr.: 50%");
    g.groupbytotalcount = 4;
    g.MinutesNeededTeam = 300;
    g.MinutesEstimatedTeam = 600;
    g.MinutesLeftTeam = 300;
    g.ProgressTarget = 50;
    const TKLProjectsCellContext ctx = context();
    EXPECT_EQ(KLProjectsCellText(g, vtcProjectname, ctx), QStringLiteral("Zeitverbr.: 50%"));
    EXPECT_EQ(KLProjectsSecondaryText(g, vtcProjectname, ctx), QStringLiteral("/ 4"));
    EXPECT_EQ(KLProjectsCellText(g, vtcProgress_target, ctx), QStringLiteral("50%"));
    EXPECT_EQ(KLProjectsCellText(g, vtcMinutesLeft, ctx), QStringLiteral("5:00"));
    EXPECT_EQ(KLProjectsSecondaryText(g, vtcMinutesNeededTotal, ctx), KLProjectsSumSign());
    EXPECT_EQ(KLProjectsSecondaryText(g, vtcMinutesLeft, ctx), KLProjectsSumSign());
    EXPECT_EQ(KLProjectsSecondaryText(g, vtcMinutesNeededUser, ctx), QString()) << "nothing summed";
    EXPECT_EQ(KLProjectsCellText(g, vtcState, ctx), QStringLiteral(" "));
}

// With no estimate, nothing can be left over. The -75 stored as time left must therefore give a
// blank and not a negative time, while the 75 minutes needed still read "1:15".
TEST(ProjectTreeCells, TheFooterShowsItsTotalsAndABlankElsewhere)
{
    TProjectRec f;
    f.Nodetype = ntProjectTotal;
    f.MinutesNeededTeam = 75;
    f.MinutesEstimatedTeam = 0;
    f.MinutesLeftTeam = -75;
    const TKLProjectsCellContext ctx = context();
    EXPECT_EQ(KLProjectsCellText(f, vtcProjectname, ctx), QStringLiteral("Gesamt:"));
    EXPECT_EQ(KLProjectsCellText(f, vtcMinutesNeededTotal, ctx), QStringLiteral("1:15"));
    EXPECT_EQ(KLProjectsCellText(f, vtcMinutesEstimated, ctx), QStringLiteral(" "));
    EXPECT_EQ(KLProjectsCellText(f, vtcMinutesLeft, ctx), QStringLiteral(" ")) << "no estimate";
    EXPECT_EQ(KLProjectsCellText(f, vtcProjectnumber, ctx), QStringLiteral(" "));
}

TEST(ProjectTreeCells, TheStateTheTypeAndThePhoneNumbersReadAsTheListShowsThem)
{
    TProjectRec r = project();
    r.projectstate = klpsActive;
    r.archived = EncodeDate(2024, 2, 1);
    EXPECT_EQ(KLProjectsCellText(r, vtcState, context()), QStringLiteral("Aktiv (Archiviert)"));
    // The type is blanked by its id and not by its name: with another id below, the same name
    // "Ohne" is shown.
    r.projecttype_nr = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
    r.projecttypename = QStringLiteral("Ohne");
    EXPECT_EQ(KLProjectsCellText(r, vtcProjecttype, context()), QStringLiteral(" "));
    r.projecttype_nr = QStringLiteral("{79000000-0000-4000-8000-0000000000A1}");
    EXPECT_EQ(KLProjectsCellText(r, vtcProjecttype, context()), QStringLiteral("Ohne"));
    // The numbers are stored one to a line; cell and hint both join them with "; " so that they
    // fit on a single line.
    r.cti_phonenumbers = QStringLiteral("0711 1\r\n0711 2");
    EXPECT_EQ(KLProjectsCellText(r, vtcCTIPhoneNumbers, context()), QStringLiteral("0711 1; 0711 2"));
    EXPECT_EQ(KLProjectsHint(r, vtcCTIPhoneNumbers, context()), QStringLiteral("0711 1; 0711 2"));
    EXPECT_EQ(KLProjectsHint(r, vtcActions, context()), QStringLiteral("Projekt starten"));
}

// The three dots count towards the limit: of the 1500 characters 997 remain, followed by "...",
// which makes exactly 1000.
TEST(ProjectTreeCells, AHintIsCutToAThousandCharacters)
{
    TProjectRec r = project();
    r.nodecomment = QString(1500, u'x');
    const QString hint = KLProjectsHint(r, vtcDescription, context());
    EXPECT_EQ(hint.size(), 1000);
    EXPECT_TRUE(hint.endsWith(QStringLiteral("...")));
}

} // namespace
} // namespace kl::test::projecttreecells
