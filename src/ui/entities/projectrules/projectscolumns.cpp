/*
 * Decides which columns a project list has, which of them are visible at first and which the user
 * may switch on. KLCurrentProjectsEnv collects modes and rights into one TKLProjectsEnv, and the
 * other rules take that as an argument instead of asking the system again. Two numberings run side
 * by side: klpc... members say what a list offers, vtc... values are header positions, and
 * kColumns links them. The header columns are built from the available set,
 * KLNarrowProjectsColumns removes from that set what the environment forbids, and the chooser
 * rules test a single position at a time.
 */
#include "projectscolumns.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "userfieldcaptions.h"
#include "workgroupmode.h"

namespace kl {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// One column as made: the member of ColumnsAvailable that offers it (-1: a
// user-field column), caption, width, minimum, maximum (-1: none), alignment.
struct TColumnDef {
    // The value -1 is never looked up as a member, because user-field positions are handled by
    // their own branch in KLProjectsHeaderColumns.
    int member;
    const char *caption;
    int width, minWidth, maxWidth;
    Qt::Alignment alignment;
};

// By position; the user-field columns 26..35 take their captions from the fields.
const TColumnDef kColumns[KLProjectsHeaderColumnCount] = {
    {klpcProjectname, "Projektname", 250, 200, 800, kLeft},
    {klpcSubprojectOrder, "UP Nr.", 50, 20, -1, kCentre},
    {klpcDescription, "Beschreibung", 140, 40, -1, kLeft},
    {klpcProjectnumber, "Projektnr.", 100, 40, -1, kLeft},
    {klpcProjecttype, "Projekttyp", 140, 10, -1, kLeft},
    {klpcState, "Status", 100, 40, 400, kLeft},
    {klpcQuickAccess, "Schnellzugriff", 90, 0, -1, kLeft},
    {klpcPriority, "Priorität", 22, 22, -1, kLeft},
    {klpcInCharge, "Verantwortlich", 120, 10, -1, kLeft},
    {klpcStartDate, "Start", 80, 10, -1, kLeft},
    {klpcEndDate, "Ende", 80, 10, -1, kLeft},
    {klpcFlatrate, "Pauschale", 80, 10, -1, kRight},
    {klpcPricePerBillingUnit, "Pr./Einheit", 80, 0, -1, kRight},
    {klpcBillingUnit, "Abr.einheit", 80, 10, -1, kRight},
    {klpcProgress, "Fortschritt", 80, 10, -1, kCentre},
    {klpcProgress_target, "Zeitverbr. %", 90, 10, -1, kCentre},
    {klpcAccountmode, "Abr.modus", 90, 40, -1, kLeft},
    {klpcSecurityLevel, "Sicherh.", 100, 50, -1, kLeft},
    {klpcEscalationstate, "Eskalation", 90, 50, -1, kLeft},
    {klpcMinutesNeededUser, "Zeit benötigt", 80, 10, -1, kRight},
    {klpcMinutesNeededTotal, "Zeit benötigt", 80, 10, -1, kRight},
    {klpcMinutesEstimated, "Geschätzt", 85, 10, -1, kRight},
    {klpcCTIPhoneNumbers, "Telefonie", 120, 10, -1, kLeft},
    {klpcStorniert, "Gelöscht am", 120, 10, -1, kLeft},
    {klpcStorniertVon, "Gelöscht von", 120, 10, -1, kLeft},
    {klpcDateCreated, "Erstellt", 80, 40, 120, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {-1, "", 120, 50, -1, kLeft},
    {klpcContactname, "Ansprechpartner", 120, 10, -1, kLeft},
    {klpcMainWorkgroup, "Hauptarbeitsgruppe", 120, 10, -1, kLeft},
    {klpcPricetable, "Preisliste", 120, 10, -1, kLeft},
    {klpcMinutesLeft, "Verbleibend", 85, 10, -1, kRight},
    {klpcActions, "Start/Stopp", 24, 24, 24, kLeft},
};

bool isUserdefColumn(int position)
{
    // Both ends belong to the range, so the ten user-field positions must stay contiguous in the
    // header enumeration.
    return position >= vtcUserdefined1 && position <= vtcUserdefined10;
}

// The team's time is captioned so only where users' own times exist beside it.
bool teamTimeCaptioned(const TKLProjectsEnv &env)
{
    return !env.singleUser && env.useProjectAssignments;
}

// The rule beside availability by which a column shows at first.
bool initiallyShown(int position, const TqvKLTreeProjectsOptionsExt &options, const TKLProjectsEnv &env)
{
    // Only columns with an extra condition are listed; any other column shows as soon as it is
    // available. Prices are among those others, so hiding them relies on the available set.
    switch (position) {
    case vtcInCharge: return !env.singleUser;
    case vtcProgress_target:
    case vtcMinutesEstimated: return env.viewEstimates;
    case vtcMinutesNeededUser: return !env.singleUser && env.useProjectAssignments && env.durationsVisible;
    case vtcMinutesNeededTotal: return env.teamTotals && env.durationsVisible;
    // Deletion columns depend on what the list shows, not on a right. Who deleted a project is
    // left out in a single-user installation.
    case vtcStorniert: return options.contains(klpoShowStornierteProjectsOnly);
    case vtcStorniertVon: return !env.singleUser && options.contains(klpoShowStornierteProjectsOnly);
    case vtcContactname: return env.viewContacts;
    case vtcMainworkgroup: return env.workgroupModeActive && env.viewWorkgroups;
    case vtcPricetable: return env.pricetablesActive;
    case vtcMinutesLeft: return env.viewEstimates && env.teamTotals;
    default: return true;
    }
}

} // namespace

TKLProjectsEnv KLCurrentProjectsEnv()
{
    TKLProjectsEnv env;
    env.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a loaded system configuration both of its settings count as off instead of
    // dereferencing null.
    env.useProjectAssignments = sys && sys->UseProjectAssignments;
    env.telephonyModule = sys && sys->ModuleActiveCTI;
    env.workgroupModeActive = IsWorkgroupModeActive();
    env.pricetablesActive = IsPricetablesActive();
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    env.pricesVisible = has(KLRightPricesVisible);
    env.viewEstimates = has(KLRightProjectEstimatesView);
    env.teamTotals = has(KLRightTeamTotalsView);
    env.durationsVisible = has(KLRightDurationsVisible);
    env.viewCalls = has(KLRightCallsView);
    env.viewWorkgroups = has(KLRightWorkgroupsView);
    env.viewContacts = has(KLRightContactsView);
    env.viewPricetables = has(KLRightPricetablesView);
    env.startProject = has(KLRightProjectStart);
    QString text;
    // The stored captions are used when they can be read, otherwise the general caption list for
    // projects. The condition runs first and fills the text that is then split.
    env.userfieldCaptions = KLReadUserfieldsProjects(text) ? KLUserfieldsSplit(text)
                                                          : KLUserfieldCaptionList(TKLUserfieldKind::Projects);
    return env;
}

TqvKLTreeProjectsColumns KLProjectsDefaultColumnsAvailable(const TKLProjectsEnv &env)
{
    // Name, number and state are offered regardless of rights; the columns below join only when
    // their mode or right allows them.
    TqvKLTreeProjectsColumns columns{klpcProjectname, klpcProjectnumber, klpcState};
    if (env.viewContacts)
        columns.include(klpcContactname);
    if (env.workgroupModeActive && env.viewWorkgroups)
        columns.include(klpcMainWorkgroup);
    if (env.pricetablesActive && env.viewPricetables)
        columns.include(klpcPricetable);
    if (env.startProject)
        columns.include(klpcActions);
    return columns;
}

TqvKLTreeProjectsColumns KLProjectsColumnsAvailableWritten(TqvKLTreeProjectsColumns value, const TKLProjectsEnv &env)
{
    // Quick access and the user's own time both rest on project assignments, so they are dropped
    // whenever a set is assigned without that setting.
    if (!env.useProjectAssignments) {
        value.exclude(klpcQuickAccess);
        value.exclude(klpcMinutesNeededUser);
    }
    return value;
}

TqvKLTreeProjectsColumns KLProjectsColumnsAvailableLoaded(TqvKLTreeProjectsColumns value, const TKLProjectsEnv &env)
{
    // A loaded set may name columns that make no sense with one user: own time, person in charge
    // and main workgroup. Unlike the written rule above, this one looks only at the single-user
    // mode.
    if (env.singleUser) {
        value.exclude(klpcMinutesNeededUser);
        value.exclude(klpcInCharge);
        value.exclude(klpcMainWorkgroup);
    }
    return value;
}

TqvKLTreeProjectsOptionsExt KLProjectsOptionsWritten(TqvKLTreeProjectsOptionsExt value, const TKLProjectsEnv &env)
{
    // Showing users needs both several users and project assignments; one missing condition is
    // enough to remove the option.
    if (env.singleUser || !env.useProjectAssignments)
        value.exclude(klpoShowUsers);
    return value;
}

TKLProjectsUserfield KLProjectsUserfield(const QStringList &captions, int n)
{
    // The number n counts from 1, as KLProjectsHeaderColumns passes it. Caption and active flag
    // are filled by the call.
    TKLProjectsUserfield field;
    KLGetUserfieldCaptionEx(captions, n, field.caption, field.active);
    return field;
}

QList<TKLProjectsHeaderColumn> KLProjectsHeaderColumns(const TqvKLTreeProjectsColumns &available,
                                                       const TqvKLTreeProjectsUserdefColumns &userdefsAvailable,
                                                       const TqvKLTreeProjectsOptionsExt &options,
                                                       const TKLProjectsEnv &env)
{
    QList<TKLProjectsHeaderColumn> columns;
    columns.reserve(KLProjectsHeaderColumnCount);
    for (int pos = 0; pos < KLProjectsHeaderColumnCount; ++pos) {
        // The loop index is both the header position and the row of kColumns, so a new column has
        // to be inserted at the same place in the enumeration and in the table.
        const TColumnDef &d = kColumns[pos];
        TKLProjectsHeaderColumn c;
        c.position = TqvKLTreeProjectsHeaderColumn(pos);
        // The table holds UTF-8 bytes, and captions such as "Priorität" need this conversion to
        // keep their umlauts.
        c.caption = QString::fromUtf8(d.caption);
        c.width = d.width;
        c.minWidth = d.minWidth;
        c.maxWidth = d.maxWidth;
        c.alignment = d.alignment;
        // Only the project name column can take the focus.
        c.allowFocus = pos == vtcProjectname;
        if (isUserdefColumn(pos)) {
            // Field numbers start at 1 while the members of the user-field set start at 0.
            // Position 28 gives n = 3, the caption of field 3 and set member 2.
            const int n = pos - vtcUserdefined1 + 1;
            const TKLProjectsUserfield field = KLProjectsUserfield(env.userfieldCaptions, n);
            c.caption = field.caption;
            // Both conditions are needed: the list must offer the field and the field itself must
            // be active.
            c.visible = userdefsAvailable.contains(TqvKLTreeProjectsUserdefColumn(n - 1)) && field.active;
        } else {
            // Availability and the first-show rule must agree. With estimates not viewable, for
            // instance, an available estimate column still starts hidden.
            c.visible = available.contains(TqvKLTreeProjectsColumn(d.member)) && initiallyShown(pos, options, env);
        }
        // The user's and the team's time share the caption "Zeit benötigt" in the table. Where
        // both can appear the team's gets its own caption and grows from 80 to 110 to fit it.
        if (pos == vtcMinutesNeededTotal && teamTimeCaptioned(env)) {
            c.caption = QStringLiteral("Zeit benötigt (Team)");
            c.width = 110;
        }
        if (pos == vtcPriority)
            c.imageIndex = 105;
        if (pos == vtcActions)
            c.imageIndex = 278;
        columns.append(c);
    }
    return columns;
}

TqvKLTreeProjectsHeaderColumns KLNarrowProjectsColumns(TqvKLTreeProjectsColumns &available,
                                                       const TqvKLTreeProjectsOptionsExt &options,
                                                       const TKLProjectsEnv &env)
{
    TqvKLTreeProjectsHeaderColumns hidden;
    // One rule per call: when its condition holds, the members leave the caller's set and the
    // matching header positions are collected for the return value. Both lists are written out by
    // hand, so each new member needs its position beside it.
    const auto narrow = [&](bool condition, std::initializer_list<TqvKLTreeProjectsColumn> members,
                            std::initializer_list<TqvKLTreeProjectsHeaderColumn> columns) {
        if (!condition)
            return;
        for (TqvKLTreeProjectsColumn m : members)
            available.exclude(m);
        for (TqvKLTreeProjectsHeaderColumn c : columns)
            hidden.include(c);
    };
    narrow(!env.pricesVisible, {klpcFlatrate, klpcPricePerBillingUnit}, {vtcPricePerBillingUnit, vtcFlatrate});
    // The remaining time depends on estimates, team totals and durations and therefore appears in
    // three rules. Rules only ever remove, so their order does not matter and a column may be hit
    // more than once.
    narrow(!env.viewEstimates, {klpcProgress_target, klpcMinutesEstimated, klpcMinutesLeft},
           {vtcProgress_target, vtcMinutesEstimated, vtcMinutesLeft});
    narrow(!env.teamTotals, {klpcMinutesNeededTotal, klpcMinutesLeft}, {vtcMinutesNeededTotal, vtcMinutesLeft});
    narrow(!env.durationsVisible,
           {klpcProgress_target, klpcMinutesNeededTotal, klpcMinutesNeededUser, klpcMinutesLeft},
           {vtcMinutesNeededTotal, vtcMinutesNeededUser, vtcMinutesLeft, vtcProgress_target});
    narrow(!env.viewCalls || !env.telephonyModule, {klpcCTIPhoneNumbers}, {vtcCTIPhoneNumbers});
    // The user's own time is meaningful only with several users and assignments; the durations
    // rule above may already have removed it.
    narrow(env.singleUser || !env.useProjectAssignments, {klpcMinutesNeededUser}, {vtcMinutesNeededUser});
    narrow(env.singleUser, {klpcInCharge}, {vtcInCharge});
    narrow(!env.useProjectAssignments, {klpcQuickAccess}, {vtcQuickAccess});
    narrow(!env.workgroupModeActive || !env.viewWorkgroups, {klpcMainWorkgroup}, {vtcMainworkgroup});
    narrow(!env.viewContacts, {klpcContactname}, {vtcContactname});
    narrow(!env.pricetablesActive, {klpcPricetable}, {vtcPricetable});
    // The start/stop column needs the right as well as the list's own option; either one missing
    // removes it.
    narrow(!env.startProject || !options.contains(klpoCanStartStopProject), {klpcActions}, {vtcActions});
    // The result names every position whose rule applied, even if its member was not in the
    // available set beforehand.
    return hidden;
}

TKLProjectsChooserItem KLProjectsColumnChooserItem(int position, const QString &caption,
                                                   const TqvKLTreeProjectsOptionsExt &options,
                                                   const TKLProjectsEnv &env)
{
    // The checks below run from top to bottom and the first match decides, so their order is part
    // of the rule.
    const bool cancelledOnly = options.contains(klpoShowStornierteProjectsOnly);
    switch (position) {
    case vtcPricePerBillingUnit:
    case vtcFlatrate:
        if (!env.pricesVisible)
            return klpciHidden;
        break;
    default: break;
    }
    if (position == vtcMinutesNeededTotal && !env.teamTotals)
        return klpciHidden;
    if ((position == vtcMinutesNeededUser || position == vtcQuickAccess) && !env.useProjectAssignments)
        return klpciHidden;
    if (position == vtcCTIPhoneNumbers && (!env.viewCalls || !env.telephonyModule))
        return klpciHidden;
    if ((position == vtcMinutesEstimated || position == vtcProgress_target) && !env.viewEstimates)
        return klpciHidden;
    if (position == vtcMinutesLeft && (!env.viewEstimates || !env.teamTotals))
        return klpciHidden;
    // Each of these columns shows or derives from worked time, so all four go when durations are
    // not visible, even if the checks above let them pass.
    if ((position == vtcMinutesNeededUser || position == vtcMinutesNeededTotal || position == vtcMinutesLeft
         || position == vtcProgress_target)
        && !env.durationsVisible)
        return klpciHidden;
    if ((position == vtcStorniert || position == vtcStorniertVon) && !cancelledOnly)
        return klpciHidden;
    // The project name can be neither removed nor hidden, so it is listed but disabled. This must
    // stay before the deleted-projects rule below, which does not exempt the name and would hide
    // it.
    if (position == vtcProjectname)
        return klpciDisabled;
    if ((position == vtcInCharge || position == vtcMinutesNeededUser) && env.singleUser)
        return klpciHidden;
    // A list of deleted projects offers only the number and the two deletion columns besides the
    // name. The state column, for example, is normal in a plain list and hidden here.
    if (cancelledOnly && position != vtcProjectnumber && position != vtcStorniert && position != vtcStorniertVon)
        return klpciHidden;
    if (position == vtcSecurityLevel && env.singleUser)
        return klpciHidden;
    if (position == vtcMainworkgroup && (!env.workgroupModeActive || !env.viewWorkgroups))
        return klpciHidden;
    if (position == vtcContactname && !env.viewContacts)
        return klpciHidden;
    if (position == vtcPricetable && !env.pricetablesActive)
        return klpciHidden;
    if (position == vtcActions && (!env.startProject || !options.contains(klpoCanStartStopProject)))
        return klpciHidden;
    // A column that passed every check still needs a caption to be offered, which leaves out a
    // user field without one.
    return caption.isEmpty() ? klpciHidden : klpciNormal;
}

bool KLProjectsColumnMayShow(int position, const QString &caption, const TqvKLTreeProjectsOptionsExt &options,
                             const TKLProjectsEnv &env)
{
    // The chooser rule has no single-user check for this column: in a list of deleted projects it
    // would return klpciNormal, so the case is settled here first.
    if (position == vtcStorniertVon && env.singleUser)
        return false;
    // A disabled chooser entry still counts as showable, which keeps the project name visible.
    return KLProjectsColumnChooserItem(position, caption, options, env) != klpciHidden;
}

bool KLProjectsColumnNeedsReread(int position)
{
    // Position alone decides; whether the list already holds the contents of these three columns
    // is not asked here.
    return position == vtcInCharge || position == vtcContactname || position == vtcMainworkgroup;
}

QString KLProjectsRereadTitle()
{
    return QStringLiteral("Projektliste neu einlesen");
}

QString KLProjectsRereadQuestion()
{
    // The blank line separates the explanation from the question, which is worded for a yes or no
    // answer.
    return QStringLiteral("Um den Inhalt dieser Spalte anzeigen zu können müssen Sie die Projektliste neu "
                          "einlesen.\n\nWollen Sie das nun tun?");
}

} // namespace kl
