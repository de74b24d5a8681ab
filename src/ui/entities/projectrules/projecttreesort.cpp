/*
 * Orders two rows of the project list for a sort column and words the notice that goes with such a
 * sort. KLProjectsCompareNodes first settles pairs by the kind of row and passes pairs of project
 * rows to compareProjects, which picks the field for the column and leaves the verdict to a small
 * helper for texts, numbers, dates or amounts. Nothing is kept between calls, and a result of 0
 * means that the column does not separate the two rows.
 */
#include "projecttreesort.h"

#include "projecttreecells.h"
#include "projecttreetypes.h"

#include "guidkeys.h"
#include "kl_listcollation.h"
#include "objectnames.h"

#include <cmath>

namespace kl {

namespace {

int compareTexts(const QString &a, const QString &b)
{
    return KLListCompare(a, b);
}

// The sign of a difference cut to a whole number: values closer than one
// unit compare equal.
int compareWhole(double difference)
{
    // trunc cuts towards zero, so 0.9 and -0.9 both give 0, while -1.2 gives -1.
    const double whole = std::trunc(difference);
    return whole < 0 ? -1 : (whole > 0 ? 1 : 0);
}

int compareNumbers(qint64 a, qint64 b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The distance counts, not the calendar day: 45000.9 and 45001.1 lie 0.2 apart and compare equal
// although midnight falls between them.
int compareDays(TDateTime a, TDateTime b) { return compareWhole(a.days() - b.days()); }

// The raw values count ten-thousandths of a currency unit: 19.99 against 19.50 is 199900 - 195000
// = 4900, which becomes 0.49 and compares equal.
int compareAmounts(TKLCurrency a, TKLCurrency b) { return compareWhole(double(a.value - b.value) / 10000.0); }

double timeUsed(const TProjectRec &r)
{
    // Guards the division: a project without an estimate counts as 0 percent, like one without
    // time spent. 90 of 120 minutes give 75.
    if (r.MinutesNeededTeam == 0 || r.MinutesEstimatedTeam == 0)
        return 0;
    return double(r.MinutesNeededTeam) / double(r.MinutesEstimatedTeam) * 100.0;
}

QString sortNameOf(const TProjectRec &r) { return r.projectnameoriginal.isEmpty() ? r.projectname : r.projectnameoriginal; }

// Client, main project and project as one caption.
QString captionOf(const TProjectRec &r)
{
    return KLBuildProjectname(r.clientname, r.parentprojectname, sortNameOf(r), QString(), 0, QString());
}

// n runs from 1 to 10; compareProjects tests the column's range before it calls. The reference
// points into the record and lives only as long as it does.
const QString &userdef(const TProjectRec &r, int n)
{
    const QString *fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                               &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    return *fields[n - 1];
}

// Two main projects go by name and rows with the same parent by their stored order. Other pairs go
// by the whole caption, so that client and main project count as well as the row's own name.
int compareByName(const TProjectRec &a, const TProjectRec &b)
{
    if (KLProjectsIsMainProject(a) && KLProjectsIsMainProject(b))
        return compareTexts(a.projectname, b.projectname);
    if (!KLSameKey(a.parent_project_nr, b.parent_project_nr))
        return compareTexts(captionOf(a), captionOf(b));
    return compareNumbers(a.subprojectorder, b.subprojectorder);
}

int compareProjects(const TProjectRec &a, const TProjectRec &b, int column)
{
    switch (column) {
    case vtcProjectname:
    case vtcSubprojectOrder: return compareByName(a, b);
    case vtcDescription: return compareTexts(a.description, b.description);
    case vtcProjectnumber: return compareTexts(a.projectnumber, b.projectnumber);
    case vtcProjecttype: return compareTexts(a.projecttypename, b.projecttypename);
    case vtcState: return compareNumbers(a.projectstate, b.projectstate);
    case vtcQuickAccess: return compareNumbers(a.quickaccessshortcut, b.quickaccessshortcut);
    case vtcPriority: return compareNumbers(a.priority, b.priority);
    case vtcInCharge: return compareTexts(a.username_incharge, b.username_incharge);
    case vtcStartDate: return compareDays(a.StartDate, b.StartDate);
    case vtcEndDate: return compareDays(a.EndDate, b.EndDate);
    case vtcFlatrate: return compareAmounts(a.FlatratePrice, b.FlatratePrice);
    case vtcPricePerBillingUnit: return compareAmounts(a.PricePerBillingUnit, b.PricePerBillingUnit);
    case vtcBillingUnit: return compareNumbers(a.BillingUnit, b.BillingUnit);
    case vtcProgress_actual: return compareNumbers(a.progress, b.progress);
    // Both sides are percentages, so the cut works in whole percentage points: 75.0 and 75.8
    // compare equal.
    case vtcProgress_target: return compareWhole(timeUsed(a) - timeUsed(b));
    case vtcAccountmode: return compareNumbers(a.accountmode, b.accountmode);
    case vtcSecurityLevel: return compareNumbers(a.Securitylevel, b.Securitylevel);
    case vtcEscalationstate: return compareNumbers(a.escalationstate, b.escalationstate);
    case vtcMinutesNeededUser: return compareNumbers(a.minutesneededuser, b.minutesneededuser);
    case vtcMinutesNeededTotal: return compareNumbers(a.MinutesNeededTeam, b.MinutesNeededTeam);
    case vtcMinutesEstimated: return compareNumbers(a.MinutesEstimatedTeam, b.MinutesEstimatedTeam);
    case vtcCTIPhoneNumbers: return compareTexts(a.cti_phonenumbers, b.cti_phonenumbers);
    case vtcStorniert: return compareDays(a.storniert, b.storniert);
    case vtcStorniertVon: return compareTexts(a.storniertvon_username, b.storniertvon_username);
    case vtcDateCreated: return compareDays(a.date_created, b.date_created);
    case vtcMainworkgroup: return compareTexts(a.mainworkgroupname, b.mainworkgroupname);
    case vtcPricetable: return compareTexts(a.pricetablename, b.pricetablename);
    case vtcMinutesLeft: return compareNumbers(a.MinutesLeftTeam, b.MinutesLeftTeam);
    default:
        // Relies on the ten columns having consecutive values: the third lies 2 above
        // vtcUserdefined1, which gives n = 3 and reads userdef3.
        if (column >= vtcUserdefined1 && column <= vtcUserdefined10) {
            const int n = column - vtcUserdefined1 + 1;
            return compareTexts(userdef(a, n), userdef(b, n));
        }
        return 0;   // the contacts and the start/stop column
    }
}

} // namespace

int KLProjectsCompareNodes(const TProjectRec &a, const TProjectRec &b, int column, bool descending)
{
    const bool aFooter = a.Nodetype == ntProjectTotal;
    const bool bFooter = b.Nodetype == ntProjectTotal;
    if (aFooter != bFooter) {
        // When a is the footer, ascending gives 1. Descending gives -1, which the view's reversal
        // turns into 1 again, so the footer ends up last both ways.
        const int footerAfter = descending ? -1 : 1;
        return aFooter ? footerAfter : -footerAfter;
    }
    if (a.Nodetype == ntClient && b.Nodetype == ntClient)
        return compareTexts(a.clientname, b.clientname);
    if (a.Nodetype == ntUser && b.Nodetype == ntUser)
        return compareTexts(a.username, b.username);
    // Mixed pairs such as a client and a user end here with 0; compareProjects only gets two rows
    // of project level.
    if (!KLProjectsIsProjectLevel(a) || !KLProjectsIsProjectLevel(b))
        return 0;
    return compareProjects(a, b, column);
}

std::optional<TNotification> KLProjectsSortNotice(TqvKLTreeProjectsGroupBy groupBy, int sortColumn)
{
    // Without grouping there are no groups to hide, and sorting by name leaves them in view, so
    // neither case needs a notice.
    if (groupBy == klgbprNone || sortColumn == vtcProjectname)
        return std::nullopt;
    TNotification n;
    n.caption = QStringLiteral("Programmhinweis");
    n.text = QStringLiteral("Durch das Aktivieren der Spaltensortierung wird die Gruppierungsebene vorübergehend "
                            "ausgeblendet.\r\rSie können die Gruppierung wieder sichtbar machen, indem Sie wieder "
                            "nach der Spalte \"Projektname\" sortieren.");
    n.type = TMsgDlgType::mtInformation;
    n.dontAskAgainKey = QStringLiteral("{2547ECBD-D3F7-47D8-8E1A-7F79BCC63342}");
    return n;
}

} // namespace kl
