/*
 * Works out how a cell of the project list is drawn: font and text colour, background with bars,
 * marks and arrows, and the picture. Each of the three main functions looks at the kind of row
 * first and leaves the details to the helpers in the unnamed namespace. Nothing is stored between
 * calls; everything comes from the record, the cell context and the facts handed in. For the text
 * colour the last matching test wins, so the order of the tests is their priority. The running
 * test and the start/stop rule are shared, which keeps look and picture in step.
 */
#include "projecttreelook.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "klfuncs_misc.h"

#include <algorithm>

namespace kl {

namespace {

// Overwrites any colour set before. The flag is needed because a colour value alone could not say
// that the palette's colour is to stay.
void setColor(TKLProjectsCellLook &look, TColor color)
{
    look.hasColor = true;
    look.color = color;
}

// The prices come from a table and its key is set, but no name came with the record. A project
// without a table key is not reported.
bool isPricetableMissing(const TProjectRec &r)
{
    return r.GetPriceFrom == gpmPricetable && IsGUIDSet(r.pricetable_id_nr) && r.pricetablename.isEmpty();
}

// Both ends must lie above 1: a range of 2 to 5 counts, 1 to 5 does not.
bool isOrderRangeShown(const TProjectRec &r) { return r.SubProjectOrder_min > 1 && r.SubProjectOrder_max > 1; }

// A state that may book and start: active, paused and the user-defined 100 to 109.
bool isBookableState(int state) { return state == klpsActive || state == klpsPaused || (state >= 100 && state <= 109); }

void groupLook(const TProjectRec &r, const TKLProjectsCellContext &c, TKLProjectsCellLook &look)
{
    look.bold = true;
    // Each comparison counts only while the list is grouped by that very field. A progress of
    // exactly 100 stays plain, 101 turns red.
    const bool late = (c.groupBy == klgbprStartDate && r.StartDate.days() >= c.today.days())
                      || (c.groupBy == klgbprEndDate && r.EndDate.days() <= c.today.days())
                      || (c.groupBy == klgbprProgress_target && r.ProgressTarget > 100);
    if (late)
        setColor(look, KLProjectsRed);
}

// The tests run from weak to strong, each one replacing the colour before it. An archived project
// without a main workgroup first turns red in that column and then grey; if it is cancelled as
// well, the last test makes it red in every column. Put a new rule where its priority belongs.
void projectLook(const TProjectRec &r, int column, const TKLProjectsCellContext &c, TKLProjectsCellLook &look)
{
    if (column == vtcPricetable && isPricetableMissing(r))
        setColor(look, KLProjectsRed);
    if (r.accountmode == klamNone && r.Timeaccount)
        setColor(look, KLProjectsGrey);
    // The rate is not the project's own or a flat rate applies, so the two cells are toned down.
    if ((column == vtcPricePerBillingUnit || column == vtcBillingUnit)
        && (r.GetPriceFrom != gpmProject || r.hasflatrate))
        setColor(look, KLProjectsSilver);
    if (column == vtcSubprojectOrder && isOrderRangeShown(r))
        setColor(look, KLProjectsSilver);
    if (column == vtcMainworkgroup && c.workgroupModeActive && !IsGUIDSet(r.mainworkgroup_nr))
        setColor(look, KLProjectsRed);
    if (r.projectstate == klpsInactive || r.archived.days() != 0)
        setColor(look, KLProjectsGrey);
    if (KLProjectsIsRunningProject(r, c)) {
        look.bold = true;
        if (column == vtcMinutesNeededUser || column == vtcMinutesNeededTotal)
            setColor(look, KLProjectsGrey);
    }
    // Outside the user's own view the whole column is grey. In it, a shortcut number above 0 that
    // is not registered is shown red and struck through; 0 means no shortcut and changes nothing.
    if (column == vtcQuickAccess) {
        if (c.visibilitymode != klvmOwn) {
            setColor(look, KLProjectsGrey);
        } else if (r.quickaccessshortcut > 0 && !KLProjectsQuickAccessRegistered(r, c)) {
            setColor(look, KLProjectsRed);
            look.strikeOut = true;
        }
    }
    if (KLProjectsIsMainProject(r)) {
        // A main project shows grey where the displayed value differs from the one held beside it,
        // for instance a StartDate that is not the StartDateOrig.
        const bool summedDiffers = (column == vtcStartDate && r.StartDate.days() != r.StartDateOrig.days())
                                   || (column == vtcEndDate && r.EndDate.days() != r.EndDateOrig.days())
                                   || (column == vtcFlatrate && r.FlatratePrice.value != r.FlatratePriceMP.value);
        if (summedDiffers)
            setColor(look, KLProjectsGrey);
        // Relies on the order of the column enum: a column inserted between these two would turn
        // grey on main projects as well.
        if ((column >= vtcMinutesNeededUser && column <= vtcMinutesEstimated) || column == vtcMinutesLeft)
            setColor(look, KLProjectsGrey);
    }
    if (r.storniert.days() != 0)
        setColor(look, KLProjectsRed);
}

TKLProjectsProgressBar timeUsedBar(const TProjectRec &r)
{
    // The colour is chosen from the uncapped value, only the length stops at 100. 96 is red and 91
    // orange; 60 is orange with a progress of 40, but green with 70, or with 0, where there is no
    // progress to compare with.
    TColor color = KLProjectsGreen;
    if (r.ProgressTarget > 95)
        color = KLProjectsRed;
    else if ((r.progress > 0 && r.progress < r.ProgressTarget) || r.ProgressTarget > 90)
        color = KLProjectsOrange;
    return {std::min(r.ProgressTarget, 100), color};
}

std::optional<TColor> stateMark(int state)
{
    switch (state) {
    case klpsPaused: return KLProjectsOrange;
    case klpsCancelled: return KLProjectsLightRed;
    case klpsClosed: return KLProjectsGreen;
    case klpsBilled: return KLProjectsBlue;
    default: return std::nullopt;
    }
}

TKLProjectsSideArrow arrowOf(const TProjectRec &r, int column)
{
    // Right is the default, so a new column gets an arrow on that side unless it is listed here.
    switch (column) {
    case vtcDescription:
    case vtcProgress_target:
    case vtcDateCreated:
    case vtcMinutesLeft:
    case vtcActions: return TKLProjectsSideArrow::None;
    case vtcSubprojectOrder:
        return r.subprojectorder > 0 ? TKLProjectsSideArrow::Right : TKLProjectsSideArrow::None;
    case vtcPricetable:
        return r.GetPriceFrom == gpmPricetable ? TKLProjectsSideArrow::Right : TKLProjectsSideArrow::None;
    case vtcFlatrate:
    case vtcMinutesNeededUser:
    case vtcMinutesNeededTotal:
    case vtcMinutesEstimated: return TKLProjectsSideArrow::Left;
    default: return TKLProjectsSideArrow::Right;
    }
}

TKLProjectsImage gui(int index) { return {TKLProjectsImageList::Gui, index}; }

TKLProjectsImage groupImage(const TProjectRec &r, TqvKLTreeProjectsGroupBy groupBy)
{
    // The row's own index is looked up in different image lists depending on the grouping, while
    // state, priority, security level and escalation derive theirs from the value. The test in the
    // default branch takes in klgbprUserdef1 and every enum value after it, so new groupings must
    // be placed with that in mind.
    switch (groupBy) {
    case klgbprNone:
    case klgbprProjecttype: return {TKLProjectsImageList::ProjectTree, r.nodeimageindex};
    case klgbprStatus: return {TKLProjectsImageList::ProjectStates, KLGetProjectstateIndex(r.projectstate, true)};
    case klgbprPriority: return gui(KLPriorityImageIndex(quint8(r.priority)));
    case klgbprSecuritylevel: return {TKLProjectsImageList::Securitylevels, KLSecuritylevelIndex(r.Securitylevel)};
    case klgbprEscalationstate: return gui(KLGetEscalationstateImageIndex(quint8(r.escalationstate)));
    default:
        if (groupBy >= klgbprUserdef1)
            return {TKLProjectsImageList::ProjectTree, r.nodeimageindex};
        return gui(r.nodeimageindex);
    }
}

// The start/stop column of a project that may be started.
TKLProjectsImage actionImage(const TProjectRec &r, const TKLProjectsCellContext &c, const TKLProjectsImageFacts &f)
{
    // Asks the same rule as the click, so no picture appears where starting is not possible.
    if (!KLProjectsStartStopClickable(r, f.readOnly))
        return {};
    if (KLProjectsIsRunningProject(r, c)) {
        if (f.paused)
            return gui(f.hot ? 95 : 176);
        return gui(f.hot ? 59 : 327);
    }
    // Hovering goes before selection, and selection matters only while the project is not running.
    return gui(f.hot ? 329 : (f.selected ? 328 : 14));
}

TKLProjectsImage projectImage(const TProjectRec &r, int column, const TKLProjectsCellContext &c,
                              const TKLProjectsImageFacts &f)
{
    switch (column) {
    case vtcProjecttype:
        return r.nodeimageindex >= 10 ? TKLProjectsImage{TKLProjectsImageList::ProjectTree, r.nodeimageindex}
                                      : TKLProjectsImage{};
    // The pictures run against the priority: 1 gives index 92, 3 gives 90.
    case vtcPriority: return gui(93 - int(r.priority));
    case vtcSecurityLevel: return {TKLProjectsImageList::Securitylevels, KLSecuritylevelIndex(r.Securitylevel)};
    case vtcEscalationstate: return gui(KLGetEscalationstateImageIndex(quint8(r.escalationstate)));
    case vtcState: return {TKLProjectsImageList::ProjectStates, KLGetProjectstateIndex(r.projectstate, true)};
    case vtcActions: return actionImage(r, c, f);
    default: break;
    }
    // Comes before the test for the first visible column, so a running project shows this picture
    // there instead of its tree picture. At a tick count of 1700 the division gives 3, which is
    // odd, and the second picture is due.
    if (column == vtcProjectname && KLProjectsIsRunningProject(r, c)) {
        // every other half second the second picture while blinking
        const bool blink = f.blinkSetting && r.nodeblinking && (f.tickCount / 500) % 2 == 1;
        if (f.paused)
            return gui(blink ? 176 : 95);
        return gui(blink ? 175 : 14);
    }
    if (column == c.firstVisibleColumn && r.nodeimageindex > 10)
        return {TKLProjectsImageList::ProjectTree, r.nodeimageindex};
    return {};
}

} // namespace

// Starts from the style stored in the record, then lets the kind of row add to it or override it.
TKLProjectsCellLook KLProjectsCellLook(const TProjectRec &rec, int column, const TKLProjectsCellContext &context,
                                       bool selected)
{
    TKLProjectsCellLook look;
    look.bold = rec.nodefontstyle.contains(fsBold);
    look.italic = rec.nodefontstyle.contains(fsItalic);
    look.underline = rec.nodefontstyle.contains(fsUnderline);
    look.strikeOut = rec.nodefontstyle.contains(fsStrikeOut);
    // 0 is the window's text colour: the row keeps the palette's
    if (rec.nodecolor > 0)
        setColor(look, TColor(rec.nodecolor));
    // Needs an estimate above 0, so work without an estimate is never marked: 660 minutes against
    // 600 turn maroon, against 0 they do not. It is only a first choice, as the rules of the row
    // kind follow and may replace it, such as the grey of vtcMinutesLeft on a main project.
    if ((column == vtcMinutesNeededTotal || column == vtcMinutesEstimated || column == vtcMinutesLeft)
        && rec.MinutesEstimatedTeam > 0 && rec.MinutesNeededWithEstimateTeam > rec.MinutesEstimatedTeam)
        setColor(look, KLProjectsMaroon);
    switch (rec.Nodetype) {
    case ntMasterGroup: groupLook(rec, context, look); break;
    case ntClient:
        if (!rec.clientactive)
            setColor(look, KLProjectsGrey);
        if (column == vtcState)
            look.bold = false;
        // Set after the grey of an inactive client, so the missing workgroup still shows red in
        // this column.
        if (column == vtcMainworkgroup && context.workgroupModeActive && !IsGUIDSet(rec.client_mainworkgroup_nr))
            setColor(look, KLProjectsRed);
        break;
    case ntUser:
        look.smaller = true;
        if (column != vtcProjectname) {
            setColor(look, KLProjectsGrey);
            look.bold = false;
        }
        // Has to follow the grey above, or a cancelled user would be red in the name column only.
        if (rec.storniertuser.days() != 0) {
            setColor(look, KLProjectsRed);
            if (column == vtcProjectname)
                look.strikeOut = true;
        }
        break;
    case ntProjectTotal:
        look.bold = true;
        setColor(look, KLProjectsGrey);
        break;
    case ntProject:
    case ntSubProject:
    case ntMainProject: projectLook(rec, column, context, look); break;
    }
    // Has to come last, because it looks at the final colour. Silver is the only one exchanged on
    // a selected row.
    if (selected && look.hasColor && look.color == KLProjectsSilver)
        look.color = KLProjectsGrey;
    return look;
}

TKLProjectsCellBackground KLProjectsCellBackground(const TProjectRec &rec, int column,
                                                   const TKLProjectsCellContext &context,
                                                   const TKLProjectsBackgroundFacts &facts)
{
    TKLProjectsCellBackground b;
    const bool project = KLProjectsIsProjectLevel(rec);
    const bool client = rec.Nodetype == ntClient;
    // Neither 0 nor the colour standing for none sets a project colour.
    if (column == vtcProjectname && rec.Color > 0 && rec.Color != TKLNodeColor(KLColorNone))
        b.projectColor = TColor(rec.Color);
    // Stands before the early return, so groups, users and totals with an estimate get this bar
    // too.
    if (column == vtcProgress_target && rec.ProgressTarget > 0 && rec.MinutesEstimatedTeam > 0)
        b.bar = timeUsedBar(rec);
    // Other rows end here, without corner mark, state or date marks, and without arrow.
    if (!project && !client)
        return b;
    b.cornerMark = (column == vtcProjectname && !rec.nodecomment.isEmpty())
                   || (column == vtcCTIPhoneNumbers && !rec.cti_phonenumbers.isEmpty());
    if (project) {
        if (column == vtcState)
            b.mark = stateMark(rec.projectstate);
        if (column == vtcProgress_actual && rec.progress > 0)
            b.bar = TKLProjectsProgressBar{std::min(rec.progress, 100), KLProjectsGreen};
        // Compares the minutes themselves: exactly the estimate gives no mark, one minute more
        // does.
        if (column == vtcMinutesNeededTotal && rec.MinutesEstimatedTeam > 0
            && rec.MinutesNeededTeam > rec.MinutesEstimatedTeam)
            b.mark = KLProjectsOrange;
        // Date marks are limited to states that can still be worked on. Day 0 stands for no date
        // and is skipped; today itself is marked in both columns, a start also when it lies ahead
        // and an end also when it has passed.
        if (isBookableState(rec.projectstate)) {
            if (column == vtcStartDate && rec.StartDate.days() > 0 && rec.StartDate.days() >= context.today.days())
                b.mark = KLProjectsOrange;
            if (column == vtcEndDate && rec.EndDate.days() > 0 && rec.EndDate.days() <= context.today.days())
                b.mark = KLProjectsOrange;
        }
    }
    if (facts.focused && facts.arrowsOffered)
        b.arrow = arrowOf(rec, column);
    return b;
}

TKLProjectsImage KLProjectsCellImage(const TProjectRec &rec, int column, const TKLProjectsCellContext &context,
                                     const TKLProjectsImageFacts &facts)
{
    switch (rec.Nodetype) {
    case ntClient:
        if (column == vtcSecurityLevel)
            return {TKLProjectsImageList::Securitylevels, rec.clientsecuritylevel};
        // Apart from its security level a client is treated like a user row: the record's picture,
        // in the first visible column only.
        [[fallthrough]];
    case ntUser: return column == context.firstVisibleColumn ? gui(rec.nodeimageindex) : TKLProjectsImage{};
    case ntMasterGroup:
        return column == context.firstVisibleColumn ? groupImage(rec, context.groupBy) : TKLProjectsImage{};
    case ntProjectTotal: return {};
    case ntProject:
    case ntSubProject:
    case ntMainProject: return projectImage(rec, column, context, facts);
    }
    return {};
}

bool KLProjectsStartStopPointable(const TProjectRec &rec)
{
    // Asks for a valid project key but neither for the state nor for read-only, so it can be true
    // where KLProjectsStartStopClickable is false, for example on a closed project.
    return (rec.Nodetype == ntProject || rec.Nodetype == ntSubProject) && IsGUIDSet(rec.project_nr) && rec.Timeaccount;
}

bool KLProjectsStartStopClickable(const TProjectRec &rec, bool readOnly)
{
    // Main projects are left out, as is a project without Timeaccount. Of the user-defined states,
    // 100 and 109 pass and 110 does not.
    return (rec.Nodetype == ntProject || rec.Nodetype == ntSubProject) && rec.Timeaccount
           && isBookableState(rec.projectstate) && !readOnly;
}

} // namespace kl
