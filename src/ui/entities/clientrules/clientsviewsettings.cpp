/*
 * Carries a client list's filter, grouping and date choices between the stored user settings and
 * the live TKLClientsFilter. Loading goes through KLReadClientsViewSettings and then
 * KLApplyClientsViewSettings, which passes the grouping through the session's rule and turns a
 * named period into days. Saving takes a snapshot with KLClientsViewSettingsOf and hands it to
 * KLWriteClientsViewSettings. The functions keep no state of their own, so the caller supplies
 * section, session and today's date.
 */
#include "clientsviewsettings.h"

#include "kluserparams.h"
#include "userfieldcaptions.h"
#include "viewsettingsio.h"

namespace kl {

// The first right that is set wins: with both visibleWorkgroup and visibleInChargeOfProject the
// result is klvmWorkgroup.
TqvKLVisibilityMode KLClientsVisibilityFromRights(const TKLClientsSession &s)
{
    if (s.visibleAll)
        return klvmAll;
    if (s.visibleWorkgroup)
        return klvmWorkgroup;
    if (s.visibleInChargeOfProject)
        return klvmInChargeOfProject;
    return klvmOwn;
}

TKLClientsViewSettings KLReadClientsViewSettings(const QString &section, const TKLClientsViewSettings &current)
{
    TKLClientsViewSettings s;
    s.FilterProjectAssignments = KLViewReadOrdinal(section, "FilterProjectAssignments", klfsasAll);
    s.FilterCurrency = KLViewReadInt(section, "FilterCurrency", 0);
    s.GroupBy = KLViewReadOrdinal(section, "GroupBy", klgbclNone);
    s.FilterDate = KLViewReadOrdinal(section, "FilterDate", klfdDateAll);
    // Copied before the check, so that a period other than the user-defined one still returns the
    // caller's dates and not the zeros of the struct.
    s.FilterDateFrom = current.FilterDateFrom;
    s.FilterDateTill = current.FilterDateTill;
    if (s.FilterDate == klfdDateUserdefined) {
        s.FilterDateFrom = KLReadUserParam(section, QStringLiteral("FilterDateFrom"), current.FilterDateFrom).toDateTime();
        s.FilterDateTill = KLReadUserParam(section, QStringLiteral("FilterDateTill"), current.FilterDateTill).toDateTime();
    }
    return s;
}

void KLWriteClientsViewSettings(const QString &section, const TKLClientsViewSettings &s)
{
    KLViewWrite(section, "FilterProjectAssignments", int(s.FilterProjectAssignments));
    KLViewWrite(section, "FilterCurrency", s.FilterCurrency);
    KLViewWrite(section, "GroupBy", int(s.GroupBy));
    KLViewWrite(section, "FilterDate", int(s.FilterDate));
    // For any other period the two keys are not touched, so a user-defined pair stored earlier is
    // not overwritten.
    if (s.FilterDate == klfdDateUserdefined) {
        KLViewWrite(section, "FilterDateFrom", s.FilterDateFrom);
        KLViewWrite(section, "FilterDateTill", s.FilterDateTill);
    }
}

TKLClientsViewSettings KLClientsViewSettingsOf(const TKLClientsFilter &f)
{
    TKLClientsViewSettings s;
    s.FilterProjectAssignments = f.FilterProjectAssignments;
    s.FilterCurrency = f.FilterCurrency;
    s.GroupBy = f.GroupBy;
    s.FilterDate = f.FilterDate;
    s.FilterDateFrom = f.FilterDateFrom;
    s.FilterDateTill = f.FilterDateTill;
    return s;
}

void KLSetClientsFilterDate(TKLClientsFilter &f, TqvKLTreeFilterDate value, TDateTime today)
{
    if (value == f.FilterDate)
        return;
    f.FilterDate = value;
    // The user-defined period has no range to compute; the days of the previous period stay in the
    // filter until the caller sets others.
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, f.FilterDateFrom, f.FilterDateTill, today);
}

void KLApplyClientsViewSettings(const TKLClientsViewSettings &s, const TKLClientsSession &session, TDateTime today,
                                TKLClientsFilter &f)
{
    f.FilterProjectAssignments = s.FilterProjectAssignments;
    f.FilterCurrency = s.FilterCurrency;
    // A saved grouping by workgroup turns into no grouping outside the workgroup variant; the
    // saved value in s is not changed by this.
    f.GroupBy = KLClientsEffectiveGroupBy(s.GroupBy, session);
    // The stored days are assigned directly because KLSetClientsFilterDate takes no dates and
    // would leave the filter's old range in place for this period.
    if (s.FilterDate == klfdDateUserdefined) {
        f.FilterDate = klfdDateUserdefined;
        f.FilterDateFrom = s.FilterDateFrom;
        f.FilterDateTill = s.FilterDateTill;
    } else {
        KLSetClientsFilterDate(f, s.FilterDate, today);
    }
}

// Works in one direction only: with the workgroup mode active nothing is added back to either set.
void KLNarrowClientColumns(TKLClientsFilter &f, bool workgroupModeActive)
{
    if (workgroupModeActive)
        return;
    f.ColumnsAvailable.exclude(klclMainworkgroup);
    f.VisibleColumns.exclude(klclMainworkgroup);
}

QString KLClientsGroupByText(TqvKLTreeClientsGroupBy groupBy, const QStringList &userfieldCaptions)
{
    // A result of 0 means that the grouping is not by a user field and goes on to the switch.
    // Field 3 without a caption gives "Benutzerdefiniert 3".
    if (const int field = KLClientGroupByUserfield(groupBy)) {
        const QString caption = KLGetUserfieldCaption(userfieldCaptions, field);
        return caption.isEmpty() ? QStringLiteral("Benutzerdefiniert %1").arg(field) : caption;
    }
    switch (groupBy) {
    case klgbclAlphabet: return QStringLiteral("Alphabet");
    case klgbclCategory: return QStringLiteral("Kategorie");
    case klgbclRelationState: return QStringLiteral("Kundenbeziehung");
    case klgbclSecuritylevel: return QStringLiteral("Sicherheitsstufe");
    case klgbclWorkgroup: return QStringLiteral("Hauptarbeitsgruppe");
    case klgbclCurrency: return QStringLiteral("Währung");
    default: return QString();
    }
}

TqvKLTreeClientsPopupmenuCommands KLClientsAvailableToolbarCommands()
{
    // the commands that have a toolbar button
    return {pmcclNew,           pmcclEdit,
            pmcclDelete,        pmcclPrint,
            pmcclRefresh,       pmcclCollapseAll,
            pmcclExpandAll,     pmcclWriteNote,
            pmcclToggleView,    pmcclOptionsOpenPopupMenu,
            pmcclGroupByOpenPopupmenu, pmcclFilterCurrencyOpenPopupMenu,
            pmcclFilterStatusOpenPopupmenu, pmcclFilterDateOpenPopupmenu,
            pmcclWriteInvoiceOpenPopupMenu, pmcclWriteQuoteOpenPopupMenu,
            pmcclImportExportOpenPopupmenu, pmcclQuickstartProject};
}

} // namespace kl
