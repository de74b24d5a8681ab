// The columns of the project list: what a column is captioned and how wide,
// which columns the rights and the installation take away (also from a view
// that had them), what the column chooser offers, and which columns need the
// list read again.

#include "kl_qstringprint.h"
#include "projectscolumns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

// A user who holds every right of the columns, in a multi-user installation
// with project assignments, workgroups, price tables and telephony.
TKLProjectsEnv everything()
{
    // Starts from a default environment and switches on the rights and modules. singleUser is left
    // alone here, so tests about a single user set it themselves.
    TKLProjectsEnv env;
    env.useProjectAssignments = true;
    env.workgroupModeActive = true;
    env.pricetablesActive = true;
    env.telephonyModule = true;
    env.pricesVisible = env.viewEstimates = env.teamTotals = env.durationsVisible = env.viewCalls = true;
    env.viewWorkgroups = env.viewContacts = env.viewPricetables = env.startProject = true;
    // Each entry stands for one case. "Kostenstelle" is used as it is, "_Alt" loses its underscore
    // in the caption and is not visible at first, and the empty one gets the numbered caption
    // "Benutzerdefiniert 3". They fill positions 26 to 28, so position 29 is the first field
    // without an entry.
    env.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("_Alt"), QString()};
    return env;
}

TqvKLTreeProjectsColumns allColumns()
{
    return TqvKLTreeProjectsColumns::all();
}

// The option set for the normal view. Start/stop has to be in it, because without
// klpoCanStartStopProject the vtcActions column is taken away whatever the environment allows.
const TqvKLTreeProjectsOptionsExt kStartStop{klpoShowFooter, klpoCanStartStopProject};

// Lists the positions for which the chooser gives the wanted kind of item. It always starts from
// all columns and all user fields, so a position missing from the result was refused by the
// options, the environment or an empty caption. The result keeps the order of the header columns,
// and exact comparisons rely on that.
QList<int> offered(const TqvKLTreeProjectsOptionsExt &options, const TKLProjectsEnv &env,
                   TKLProjectsChooserItem kind = klpciNormal)
{
    QList<int> positions;
    for (const TKLProjectsHeaderColumn &c :
         KLProjectsHeaderColumns(allColumns(), TqvKLTreeProjectsUserdefColumns::all(), options, env))
        if (KLProjectsColumnChooserItem(c.position, c.caption, options, env) == kind)
            positions << int(c.position);
    return positions;
}

TEST(ProjectsColumns, TheFortyOneColumnsKeepTheirPositionsCaptionsAndWidths)
{
    const QList<TKLProjectsHeaderColumn> columns =
        KLProjectsHeaderColumns(allColumns(), TqvKLTreeProjectsUserdefColumns::all(), kStartStop, everything());
    // An assertion and not an expectation, because the lines below index the list up to position
    // 40 and must not run on a shorter one.
    ASSERT_EQ(columns.size(), 41);
    const struct {
        int position;
        const char *caption;
        int width, minWidth, maxWidth;
        Qt::Alignment alignment;
    } cases[] = {
        {0, "Projektname", 250, 200, 800, Qt::AlignLeft | Qt::AlignVCenter},
        {1, "UP Nr.", 50, 20, -1, Qt::AlignHCenter | Qt::AlignVCenter},
        {5, "Status", 100, 40, 400, Qt::AlignLeft | Qt::AlignVCenter},
        {11, "Pauschale", 80, 10, -1, Qt::AlignRight | Qt::AlignVCenter},
        {15, "Zeitverbr. %", 90, 10, -1, Qt::AlignHCenter | Qt::AlignVCenter},
        {20, "Zeit benötigt (Team)", 110, 10, -1, Qt::AlignRight | Qt::AlignVCenter},
        {25, "Erstellt", 80, 40, 120, Qt::AlignLeft | Qt::AlignVCenter},
        {26, "Kostenstelle", 120, 50, -1, Qt::AlignLeft | Qt::AlignVCenter},
        {27, "Alt", 120, 50, -1, Qt::AlignLeft | Qt::AlignVCenter},
        {28, "Benutzerdefiniert 3", 120, 50, -1, Qt::AlignLeft | Qt::AlignVCenter},
        {37, "Hauptarbeitsgruppe", 120, 10, -1, Qt::AlignLeft | Qt::AlignVCenter},
        {40, "Start/Stopp", 24, 24, 24, Qt::AlignLeft | Qt::AlignVCenter},
    };
    // The list is indexed by position and the entry must carry that same position. Other tests
    // rely on this when they index the header columns with a vtc value.
    for (const auto &c : cases) {
        const TKLProjectsHeaderColumn &col = columns[c.position];
        EXPECT_EQ(int(col.position), c.position);
        // The table holds narrow literals, and "Zeit benötigt (Team)" has a letter outside ASCII,
        // so the text is decoded explicitly as UTF-8 before it is compared.
        EXPECT_EQ(col.caption, QString::fromUtf8(c.caption)) << c.position;
        EXPECT_EQ(col.width, c.width) << c.position;
        EXPECT_EQ(col.minWidth, c.minWidth) << c.position;
        EXPECT_EQ(col.maxWidth, c.maxWidth) << c.position;
        EXPECT_EQ(col.alignment, c.alignment) << c.position;
    }
    EXPECT_TRUE(columns[0].allowFocus);
    EXPECT_FALSE(columns[3].allowFocus);
    EXPECT_EQ(columns[7].imageIndex, 105);
    EXPECT_EQ(columns[40].imageIndex, 278);
    // the user fields: in use unless marked with "_"; a missing line is no field
    EXPECT_TRUE(columns[26].visible);
    // "_Alt" still has a column at position 27, with its caption and width; only its visibility is
    // off. The underscore therefore does not shift the fields after it.
    EXPECT_FALSE(columns[27].visible);
    EXPECT_TRUE(columns[29].caption.isEmpty());
    EXPECT_FALSE(columns[29].visible);
}

// Caption and width change together and depend on two settings: "(Team)" with width 110 needs
// several users and project assignments. If either is missing, the plain caption with width 80 is
// used.
TEST(ProjectsColumns, TheTeamTimeIsCaptionedSoOnlyBesideTheUsersOwnTimes)
{
    const struct {
        bool singleUser, assignments;
        const char *caption;
        int width;
    } cases[] = {
        {false, true, "Zeit benötigt (Team)", 110},
        {true, true, "Zeit benötigt", 80},
        {false, false, "Zeit benötigt", 80},
    };
    for (const auto &c : cases) {
        // A fresh environment for each case, so that a setting changed in one row does not carry
        // over into the next.
        TKLProjectsEnv env = everything();
        env.singleUser = c.singleUser;
        env.useProjectAssignments = c.assignments;
        const TKLProjectsHeaderColumn col =
            KLProjectsHeaderColumns(allColumns(), {}, kStartStop, env)[vtcMinutesNeededTotal];
        EXPECT_EQ(col.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(col.width, c.width);
    }
}

TEST(ProjectsColumns, ANewListOffersTheNameNumberAndStateAndWhatTheRightsAdd)
{
    // A default environment grants none of the rights asked for here, so what is left is the set
    // every user starts with.
    TKLProjectsEnv none;
    EXPECT_TRUE(KLProjectsDefaultColumnsAvailable(none)
                == (TqvKLTreeProjectsColumns{klpcProjectname, klpcProjectnumber, klpcState}));
    // With every right, four columns join the three above. The sets are compared whole, so an
    // extra column would fail as well as a missing one.
    EXPECT_TRUE(KLProjectsDefaultColumnsAvailable(everything())
                == (TqvKLTreeProjectsColumns{klpcProjectname, klpcProjectnumber, klpcState, klpcContactname,
                                             klpcMainWorkgroup, klpcPricetable, klpcActions}));
}

TEST(ProjectsColumns, WithoutPricesVisibleTheFlatRateAndUnitPriceAreNeverShownNorOffered)
{
    TKLProjectsEnv env = everything();
    env.pricesVisible = false;
    // KLNarrowProjectsColumns changes this set in place and returns what it took away. The two
    // sides use different enumerations: klpc values in the available set, vtc values in the
    // returned header columns. Both are checked, so that they cannot drift apart.
    TqvKLTreeProjectsColumns available = allColumns();
    const TqvKLTreeProjectsHeaderColumns hidden = KLNarrowProjectsColumns(available, kStartStop, env);
    EXPECT_FALSE(available.contains(klpcFlatrate));
    EXPECT_FALSE(available.contains(klpcPricePerBillingUnit));
    EXPECT_TRUE(hidden.contains(vtcFlatrate));
    EXPECT_TRUE(hidden.contains(vtcPricePerBillingUnit));
    // everything() on its own takes no column away, so a count of two means that the missing price
    // right removes these two and nothing else.
    EXPECT_EQ(hidden.count(), 2);
    EXPECT_FALSE(offered(kStartStop, env).contains(vtcFlatrate));
    EXPECT_FALSE(offered(kStartStop, env).contains(vtcPricePerBillingUnit));
    // The same column, caption and options are asked twice and only the environment differs, so
    // the change from false to true comes from pricesVisible.
    EXPECT_FALSE(KLProjectsColumnMayShow(vtcFlatrate, QStringLiteral("Pauschale"), kStartStop, env));
    EXPECT_TRUE(KLProjectsColumnMayShow(vtcFlatrate, QStringLiteral("Pauschale"), kStartStop, everything()));
}

TEST(ProjectsColumns, ASingleUserInstallationNeverShowsInChargeUsersTimeMainWorkgroupOrCancelledBy)
{
    TKLProjectsEnv env = everything();
    env.singleUser = true;
    env.workgroupModeActive = false;  // workgroups are never active for a single user
    const TqvKLTreeProjectsOptionsExt cancelled{klpoShowStornierteProjectsOnly};
    // The set first passes through the step for loaded columns and is then narrowed. The checks on
    // hidden below show that the narrowing still reports the columns after that step.
    TqvKLTreeProjectsColumns available = KLProjectsColumnsAvailableLoaded(allColumns(), env);
    const TqvKLTreeProjectsHeaderColumns hidden = KLNarrowProjectsColumns(available, kStartStop, env);
    // Built with the options for cancelled projects, because that is the view in which
    // vtcStorniertVon is offered to a multi-user installation. Checking its visibility there shows
    // that the single user is the reason it is off.
    const QList<TKLProjectsHeaderColumn> columns = KLProjectsHeaderColumns(allColumns(), {}, cancelled, env);
    for (TqvKLTreeProjectsHeaderColumn c : {vtcInCharge, vtcMinutesNeededUser, vtcMainworkgroup, vtcStorniertVon}) {
        EXPECT_FALSE(columns[c].visible) << int(c);
        // Both views are asked, since a column refused in the normal list could otherwise still
        // appear in the list of cancelled projects.
        for (const auto &options : {kStartStop, cancelled})
            EXPECT_FALSE(KLProjectsColumnMayShow(c, columns[c].caption, options, env)) << int(c);
    }
    EXPECT_TRUE(hidden.contains(vtcInCharge));
    EXPECT_TRUE(hidden.contains(vtcMinutesNeededUser));
    EXPECT_TRUE(hidden.contains(vtcMainworkgroup));
    for (TqvKLTreeProjectsHeaderColumn c : {vtcInCharge, vtcMinutesNeededUser, vtcSecurityLevel})
        EXPECT_FALSE(offered(kStartStop, env).contains(c)) << int(c);
    // The counter-check for the loop above: the security level is offered in the full environment,
    // so its absence there comes from the single-user settings and not from the chooser leaving it
    // out in general.
    EXPECT_TRUE(offered(kStartStop, everything()).contains(vtcSecurityLevel));
}

TEST(ProjectsColumns, ShowingOnlyCancelledProjectsTheChooserOffersTheNameDisabledNumberAndCancellation)
{
    // klpoCanStartStopProject is set on purpose. The start/stop column is still not among the
    // offers below, so the view of cancelled projects leaves it out even when starting and
    // stopping is allowed.
    const TqvKLTreeProjectsOptionsExt cancelled{klpoShowStornierteProjectsOnly, klpoCanStartStopProject};
    // The name is listed in the chooser but cannot be switched there, which is why it appears
    // under the disabled kind and is missing from the normal offers on the next line.
    EXPECT_EQ(offered(cancelled, everything(), klpciDisabled), (QList<int>{vtcProjectname}));
    EXPECT_EQ(offered(cancelled, everything()), (QList<int>{vtcProjectnumber, vtcStorniert, vtcStorniertVon}));
    // otherwise the cancellation columns are not offered
    const QList<int> normal = offered(kStartStop, everything());
    EXPECT_FALSE(normal.contains(vtcStorniert));
    EXPECT_FALSE(normal.contains(vtcStorniertVon));
    EXPECT_TRUE(normal.contains(vtcActions));
    EXPECT_FALSE(normal.contains(vtcUserdefined4));  // no caption: no field
}

TEST(ProjectsColumns, EachRightOrSettingTakesItsColumnsAway)
{
    // Each row makes one change to the full environment and lists the complete set of columns it
    // takes away. A column can depend on several settings: vtcMinutesLeft goes with the estimates,
    // with the team totals and with the durations, so losing one of them is enough. The changes
    // are plain function pointers, so their lambdas cannot capture anything.
    const struct {
        const char *what;
        void (*change)(TKLProjectsEnv &, TqvKLTreeProjectsOptionsExt &);
        QList<int> hidden;
    } cases[] = {
        {"estimates", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.viewEstimates = false; },
         {vtcProgress_target, vtcMinutesEstimated, vtcMinutesLeft}},
        {"team totals", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.teamTotals = false; },
         {vtcMinutesNeededTotal, vtcMinutesLeft}},
        {"durations", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.durationsVisible = false; },
         {vtcProgress_target, vtcMinutesNeededUser, vtcMinutesNeededTotal, vtcMinutesLeft}},
        {"telephony", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.telephonyModule = false; },
         {vtcCTIPhoneNumbers}},
        {"assignments", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.useProjectAssignments = false; },
         {vtcQuickAccess, vtcMinutesNeededUser}},
        {"workgroups", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.viewWorkgroups = false; },
         {vtcMainworkgroup}},
        {"contacts", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.viewContacts = false; },
         {vtcContactname}},
        {"price tables", [](TKLProjectsEnv &e, TqvKLTreeProjectsOptionsExt &) { e.pricetablesActive = false; },
         {vtcPricetable}},
        {"start/stop", [](TKLProjectsEnv &, TqvKLTreeProjectsOptionsExt &o) { o.exclude(klpoCanStartStopProject); },
         {vtcActions}},
    };
    for (const auto &c : cases) {
        TKLProjectsEnv env = everything();
        // Copied for each case because the "start/stop" row changes the options and not the
        // environment; kStartStop itself is constant.
        TqvKLTreeProjectsOptionsExt options = kStartStop;
        c.change(env, options);
        TqvKLTreeProjectsColumns available = allColumns();
        QList<int> hidden;
        for (TqvKLTreeProjectsHeaderColumn h : KLNarrowProjectsColumns(available, options, env).members())
            hidden << int(h);
        // Both lists are sorted, since only the membership matters and the table is written in no
        // particular order.
        std::sort(hidden.begin(), hidden.end());
        QList<int> expected = c.hidden;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(hidden, expected) << c.what;
        // Here only the absence is checked, because the chooser leaves out further columns for
        // other reasons, such as the cancellation columns in the normal view.
        const QList<int> offers = offered(options, env);
        for (int h : c.hidden)
            EXPECT_FALSE(offers.contains(h)) << c.what << " " << h;
    }
    // The baseline for the table: with every right and setting nothing is hidden, so each
    // difference above is caused by that row's single change.
    TqvKLTreeProjectsColumns available = allColumns();
    EXPECT_TRUE(KLNarrowProjectsColumns(available, kStartStop, everything()).empty());
}

TEST(ProjectsColumns, WithoutAssignmentsTheQuickAccessUsersTimeAndUserRowsAreDropped)
{
    TKLProjectsEnv env = everything();
    env.useProjectAssignments = false;
    // This is the set as it is written, which must not keep columns that need assignments. The
    // team's time stays, because without assignments it is still shown as "Zeit benötigt".
    const TqvKLTreeProjectsColumns written = KLProjectsColumnsAvailableWritten(allColumns(), env);
    EXPECT_FALSE(written.contains(klpcQuickAccess));
    EXPECT_FALSE(written.contains(klpcMinutesNeededUser));
    EXPECT_TRUE(written.contains(klpcMinutesNeededTotal));
    // The user rows are an option and not a column, so they are dropped by a function of their
    // own. The second check shows that the option survives when assignments are in use.
    EXPECT_FALSE(KLProjectsOptionsWritten({klpoShowUsers, klpoShowFooter}, env).contains(klpoShowUsers));
    EXPECT_TRUE(KLProjectsOptionsWritten({klpoShowUsers}, everything()).contains(klpoShowUsers));
}

TEST(ProjectsColumns, SwitchingOnInChargeContactOrMainWorkgroupAsksToReadAgain)
{
    QList<int> reread;
    // Walks through all positions instead of testing three, so that a column which newly asks for
    // a reread, or no longer does, changes the collected list.
    for (int pos = 0; pos < KLProjectsHeaderColumnCount; ++pos)
        if (KLProjectsColumnNeedsReread(pos))
            reread << pos;
    EXPECT_EQ(reread, (QList<int>{8, 36, 37}));
    EXPECT_EQ(KLProjectsRereadQuestion(),
              QStringLiteral("Um den Inhalt dieser Spalte anzeigen zu können müssen Sie die Projektliste neu "
                             "einlesen.\n\nWollen Sie das nun tun?"));
}

} // namespace
} // namespace kl::test
