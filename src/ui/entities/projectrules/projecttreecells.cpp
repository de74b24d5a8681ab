/*
 * Turns one node record and the context into the texts of a list cell. The cell text goes through
 * one function per row type, each returning an empty string for a column it does not fill; only
 * afterwards is that emptiness replaced by a blank where the row type asks for it. The grey text
 * is worked out separately from the same record, with the sum sign tried before the marks of the
 * row type. The hint takes a third path and is cut to its length at the very end. Nothing is kept
 * between calls except the shared blank string.
 */
#include "projecttreecells.h"

#include "hotkeyregistry.h"

#include "businessterms.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "sharedtexts.h"
#include "states.h"
#include "textformat.h"
#include "timetexts.h"
#include "tokens.h"

#include <initializer_list>

namespace kl {

namespace {

// The built-in project type of old databases, shown as no type.
const QString kFormerNoneType = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");

const QString &blank()
{
    // One string for the whole run, so a blank cell costs no new text and the returned reference
    // stays valid after the call.
    static const QString b(u' ');
    return b;
}

// Column ranges that a row type fills with a blank when they stay empty, so
// that no neighbouring text runs into them.
struct TBlankRange {
    // Both ends belong to the range, so {8, 8} means column 8 alone.
    int from;
    int till;
};

bool inRanges(int column, std::initializer_list<TBlankRange> ranges)
{
    for (const TBlankRange &r : ranges)
        if (column >= r.from && column <= r.till)
            return true;
    return false;
}

bool blankFor(const TProjectRec &rec, int column)
{
    // The numbers count in the same order as the vtc constants, so moving or inserting a column
    // there means adapting these ranges. On a project row columns 7, 15, 23 and 24 lie in the gaps
    // and stay truly empty.
    switch (rec.Nodetype) {
    case ntProject:
    case ntSubProject:
    case ntMainProject: return inRanges(column, {{1, 6}, {8, 14}, {16, 22}, {25, 40}});
    case ntClient: return inRanges(column, {{1, 2}, {4, 5}, {8, 8}, {10, 10}, {14, 21}, {25, 40}});
    case ntMasterGroup: return inRanges(column, {{0, 1}, {4, 5}, {8, 8}, {10, 10}, {15, 21}, {25, 40}});
    case ntUser: return inRanges(column, {{1, 1}, {4, 5}, {8, 8}, {10, 10}, {12, 16}, {18, 21}, {25, 40}});
    // The footer fills every column without a text, whatever its number.
    case ntProjectTotal: return true;
    }
    return false;
}

QString duration(int minutes) { return KLMinutesToTimeString(minutes); }

// Zero and negative minutes give an empty text, which the caller may still turn into a blank.
// Where zero has to be visible, as with the minutes left, duration() is called directly.
QString durationIfPositive(int minutes) { return minutes > 0 ? duration(minutes) : QString(); }

QString percent(int value) { return QString::number(value) + u'%'; }

QString amount(const TProjectRec &rec, TKLCurrency value) { return FormatCurrencyLCID(rec.currency_lcid, 2, true, value.value); }

// A day number of zero or below counts as no date.
QString dateIfPositive(TDateTime value) { return value.days() > 0 ? DateToStr(value) : QString(); }

QString childText(const TProjectRec &rec, TKLProjectsChildText which, const TKLProjectsCellContext &c)
{
    // Calling an unset std::function would throw, so the callback is tested first.
    return c.childText ? c.childText(rec, which) : QString();
}

// "< ohne >" for an empty main workgroup while the workgroups are in force.
QString workgroupText(const QString &name, const TKLProjectsCellContext &c)
{
    // Without active workgroups an empty name stays empty, because the word for "none" would then
    // suggest a missing assignment.
    if (name.isEmpty() && c.workgroupModeActive)
        return KLText(TKLText::klOhne);
    return name;
}

bool externalBilling(const TProjectRec &rec) { return rec.accountmode == klamInternalAndExternal; }

// The price per billing unit without its zero cents.
QString unitPrice(const TProjectRec &rec)
{
    // Rows that are not billed externally show no price, and a price of zero reads as no price
    // rather than as a zero amount.
    if (!externalBilling(rec) || rec.PricePerBillingUnit.value == 0)
        return QString();
    return amount(rec, rec.PricePerBillingUnit).remove(QStringLiteral(",00"));
}

QString billingUnit(const TProjectRec &rec)
{
    // Same rule as for the price: a unit of zero or a row without external billing leaves the cell
    // empty.
    if (!externalBilling(rec) || rec.BillingUnit == 0)
        return QString();
    return QString::number(rec.BillingUnit) + KLText(TKLText::klMin);
}

bool priceTableMissing(const TProjectRec &rec)
{
    // The row refers to a price table by key but carries no name for it. This differs from having
    // no key at all, which the caller shows as "none".
    return rec.GetPriceFrom == gpmPricetable && IsGUIDSet(rec.pricetable_id_nr) && rec.pricetablename.isEmpty();
}

QString runningMark(const QString &text, bool running)
{
    // An empty text is passed through unmarked; otherwise a running project without minutes would
    // show "[]" and the later test for an empty cell would fail.
    return running && !text.isEmpty() ? u'[' + text + u']' : text;
}

QString quickAccessText(const TProjectRec &rec, const TKLProjectsCellContext &c)
{
    if (!c.useHotkeys)
        return QString();
    // Outside the user's own projects the column explains itself instead of showing a key,
    // whatever number the row holds.
    if (c.visibilitymode != klvmOwn)
        return QStringLiteral("< Nur verfügbar für zugeordnete Projekte >");
    const int n = rec.quickaccessshortcut;
    const THotkeyRegistry &hotkeys = c.hotkeys ? *c.hotkeys : KLHotkeyRegistry();
    // The stored number is one more than the digit, which leaves 0 free for "no shortcut": 1
    // stands for the digit 0, and 4 for the digit 3.
    const int digit = n - 1;
    const bool main = hotkeys.IsRegistered(c.hotKeyModifier, THotkeyRegistry::DigitKey(digit));
    const bool keypad = hotkeys.IsRegistered(c.hotKeyModifier, THotkeyRegistry::KeypadDigitKey(digit));
    if (n == 0)
        return QString();
    // The keypad is asked first, so a digit registered on both is shown with its keypad key.
    if (keypad)
        return QStringLiteral("Strg+NumPad ") + QString::number(digit);
    if (main)
        return KLHotKeyModifierText(c.hotKeyModifier) + u'+' + QString::number(digit);
    // The row has a number but neither key is registered for it. Negative numbers show nothing.
    return n > 0 ? QStringLiteral("[nicht verfügbar]") : QString();
}

QString projectText(const TProjectRec &r, int column, const TKLProjectsCellContext &c)
{
    const bool running = KLProjectsIsRunningProject(r, c);
    switch (column) {
    case vtcProjectname: return r.projectname;
    case vtcSubprojectOrder:
        // Stored orders are one higher than those shown, and 1 means no order. A minimum of 2 and
        // a maximum of 5 read "1..4"; a single order of 3 reads "2" and an order of 1 stays empty.
        // The range needs both ends above 1.
        if (r.SubProjectOrder_min > 1 && r.SubProjectOrder_max > 1)
            return QStringLiteral("%1..%2").arg(r.SubProjectOrder_min - 1).arg(r.SubProjectOrder_max - 1);
        return r.subprojectorder > 1 ? QString::number(r.subprojectorder - 1) : QString();
    case vtcDescription: return r.description;
    case vtcProjectnumber: return r.projectnumber;
    case vtcProjecttype:
        if (!IsGUIDSet(r.projecttype_nr) || KLSameKey(r.projecttype_nr, kFormerNoneType))
            return QString();
        return r.projecttypename;
    case vtcState: {
        QString text = KLGetProjectstateText(r.projectstate, true);
        if (r.archived.days() != 0)
            text += QStringLiteral(" (Archiviert)");
        return text;
    }
    case vtcQuickAccess: return quickAccessText(r, c);
    case vtcPriority: return KLPriorityToText(quint8(r.priority));
    case vtcInCharge: return childText(r, TKLProjectsChildText::InCharge, c);
    case vtcStartDate: return dateIfPositive(r.StartDate);
    case vtcEndDate: return dateIfPositive(r.EndDate);
    case vtcFlatrate: return r.FlatratePrice.value > 0 ? amount(r, r.FlatratePrice) : QString();
    // A flat rate replaces the price by its word, here and in the billing unit column, so no unit
    // price is shown beside it.
    case vtcPricePerBillingUnit: return r.hasflatrate ? KLText(TKLText::klPauschale) : unitPrice(r);
    case vtcBillingUnit:
        // This test comes before the row's own flat rate: when the price comes from a main project
        // with a flat price, the cell is empty even if hasflatrate is set.
        if (r.GetPriceFrom == gpmMainProject && r.FlatratePriceMP.value != 0)
            return QString();
        return r.hasflatrate ? KLText(TKLText::klPauschale) : billingUnit(r);
    case vtcProgress_actual: return r.progress > 0 ? percent(r.progress) : QString();
    case vtcProgress_target:
        // The target needs both an estimate and needed minutes that count against one. The summing
        // rows test MinutesNeededTeam instead, so the two conditions are not interchangeable.
        return r.MinutesEstimatedTeam != 0 && r.MinutesNeededWithEstimateTeam != 0 ? percent(r.ProgressTarget)
                                                                                   : QString();
    case vtcAccountmode: return KLGetAccountmodetext(quint8(r.accountmode));
    case vtcSecurityLevel: return KLGetSecuritytext(r.Securitylevel);
    case vtcEscalationstate: return KLGetEscalationstateText(quint8(r.escalationstate));
    case vtcMinutesNeededUser: return runningMark(durationIfPositive(r.minutesneededuser), running);
    case vtcMinutesNeededTotal: return runningMark(durationIfPositive(r.MinutesNeededTeam), running);
    case vtcMinutesEstimated: return durationIfPositive(r.MinutesEstimatedTeam);
    // The record is const and replace() works in place, so it runs on a copy. Two numbers on
    // separate lines come out as one line with "; " between them.
    case vtcCTIPhoneNumbers: return QString(r.cti_phonenumbers).replace(QStringLiteral("\r\n"), QStringLiteral("; "));
    case vtcStorniert: return r.storniert.days() != 0 ? DateTimeToStr(r.storniert) : QString();
    case vtcStorniertVon: return IsGUIDSet(r.storniertvon_nr) ? r.storniertvon_username : QString();
    case vtcDateCreated: return r.date_created.days() != 0 ? DateToStr(r.date_created) : QString();
    case vtcUserdefined1: return r.userdef1;
    case vtcUserdefined2: return r.userdef2;
    case vtcUserdefined3: return r.userdef3;
    case vtcUserdefined4: return r.userdef4;
    case vtcUserdefined5: return r.userdef5;
    case vtcUserdefined6: return r.userdef6;
    case vtcUserdefined7: return r.userdef7;
    case vtcUserdefined8: return r.userdef8;
    case vtcUserdefined9: return r.userdef9;
    case vtcUserdefined10: return r.userdef10;
    case vtcContactname: return childText(r, TKLProjectsChildText::Contactnames, c);
    case vtcMainworkgroup: return workgroupText(r.mainworkgroupname, c);
    case vtcPricetable:
        if (r.GetPriceFrom != gpmPricetable)
            return QString();
        // Must precede the test for an empty name, since a missing table has an empty name too and
        // would otherwise read as "none".
        if (priceTableMissing(r))
            return KLFormatText(TKLText::klOhneKeinePreislisteFuerDenXGefunden, {DateToStr(c.today)});
        return r.pricetablename.isEmpty() ? KLText(TKLText::klOhne) : r.pricetablename;
    // Once there is an estimate the remainder is shown as it is, even when it is zero; without an
    // estimate there is nothing to subtract from.
    case vtcMinutesLeft: return r.MinutesEstimatedTeam > 0 ? duration(r.MinutesLeftTeam) : QString();
    default: return QString();
    }
}

// The minutes of the summing rows (clients and groups).
QString sumText(const TProjectRec &r, int column)
{
    switch (column) {
    case vtcProgress_target:
        return r.MinutesEstimatedTeam != 0 && r.MinutesNeededTeam != 0 ? percent(r.ProgressTarget) : QString();
    case vtcMinutesNeededUser: return durationIfPositive(r.minutesneededuser);
    case vtcMinutesNeededTotal: return durationIfPositive(r.MinutesNeededTeam);
    case vtcMinutesEstimated: return durationIfPositive(r.MinutesEstimatedTeam);
    case vtcMinutesLeft: return r.MinutesEstimatedTeam > 0 ? duration(r.MinutesLeftTeam) : QString();
    default: return QString();
    }
}

QString clientText(const TProjectRec &r, int column, const TKLProjectsCellContext &c)
{
    // The name belongs to whichever column is shown first, so this comes before the switch and
    // wins over that column's usual text. While editing, the name stands alone, because the client
    // id is part of the display only and must not end up in the edited name.
    if (column == c.firstVisibleColumn)
        return c.editing ? r.clientname.trimmed() : KLBuildClientname(r.clientname, r.clientid);
    switch (column) {
    case vtcState: return childText(r, TKLProjectsChildText::States, c);
    case vtcInCharge: return childText(r, TKLProjectsChildText::InCharge, c);
    case vtcSecurityLevel: return KLGetSecuritytext(r.clientsecuritylevel);
    case vtcContactname: return childText(r, TKLProjectsChildText::Contactnames, c);
    case vtcMainworkgroup: return workgroupText(r.client_mainworkgroupname, c);
    case vtcPricetable: return r.pricetablename.isEmpty() ? KLText(TKLText::klOhne) : r.pricetablename;
    default: return sumText(r, column);
    }
}

QString groupText(const TProjectRec &r, int column, const TKLProjectsCellContext &c)
{
    if (column == c.firstVisibleColumn)
        return r.groupbytext;
    switch (column) {
    // The summed columns are named one by one, so a column added to sumText() reaches client rows
    // at once but group rows only when it is listed here too.
    case vtcProgress_target:
    case vtcMinutesNeededUser:
    case vtcMinutesNeededTotal:
    case vtcMinutesEstimated:
    case vtcMinutesLeft: return sumText(r, column);
    default: return QString();
    }
}

QString userText(const TProjectRec &r, int column, const TKLProjectsCellContext &c)
{
    if (column == c.firstVisibleColumn) {
        if (r.user_pricegroupname.isEmpty())
            return r.username;
        return r.username + QStringLiteral(" [%1]").arg(r.user_pricegroupname);
    }
    // the minutes of another user only for who may see them; the estimate always
    const bool timesVisible = KLSameKey(r.user_nr, c.currentUser_nr) || c.seeTimesOfOtherUsers;
    switch (column) {
    case vtcMinutesNeededUser: return timesVisible ? durationIfPositive(r.minutesneededuser) : QString();
    case vtcMinutesNeededTotal: return timesVisible ? durationIfPositive(r.MinutesNeededTeam) : QString();
    case vtcMinutesEstimated: return durationIfPositive(r.minutesestimateduser);
    // The remainder is hidden together with the minutes: since the estimate is always shown, the
    // difference would give them away. With 600 estimated and 450 left, anyone could work out 150.
    case vtcMinutesLeft:
        return timesVisible && r.minutesestimateduser > 0 ? duration(r.MinutesLeftUser) : QString();
    case vtcProgress_actual: return r.progress > 0 ? percent(r.progress) : QString();
    case vtcPricePerBillingUnit: return unitPrice(r);
    case vtcBillingUnit: return billingUnit(r);
    default: return QString();
    }
}

QString footerText(const TProjectRec &r, int column, const TKLProjectsCellContext &c)
{
    if (column == c.firstVisibleColumn)
        return KLText(TKLText::klGesamt);
    switch (column) {
    case vtcMinutesNeededUser: return durationIfPositive(r.minutesneededuser);
    case vtcMinutesNeededTotal: return durationIfPositive(r.MinutesNeededTeam);
    case vtcMinutesEstimated: return durationIfPositive(r.MinutesEstimatedTeam);
    case vtcMinutesLeft: return r.MinutesEstimatedTeam != 0 ? duration(r.MinutesLeftTeam) : QString();
    default: return QString();
    }
}

// The source of the price in the price columns: "HP" the main project, "(B)"
// the user, "(P)" the project itself.
QString priceSourceText(const TProjectRec &r, int column)
{
    // The main project's flat price covers the row, so there is no price per unit whose source
    // could be named.
    if (r.GetPriceFrom == gpmMainProject && r.FlatratePriceMP.value != 0)
        return QString();
    if (!externalBilling(r) || r.hasflatrate)
        return QString();
    // Each column looks at its own value: a price of 80 with a unit of 0 is marked in the price
    // column only.
    const bool zero = column == vtcPricePerBillingUnit ? r.PricePerBillingUnit.value == 0 : r.BillingUnit == 0;
    // A price from the user keeps its mark even at zero.
    if (zero && r.GetPriceFrom != gpmUser)
        return QString();
    switch (r.GetPriceFrom) {
    case gpmMainProject: return QStringLiteral("HP");
    case gpmUser: return QStringLiteral("(B)");
    default: return QStringLiteral("(P)");
    }
}

// Where a price-table project's table comes from; empty for its own.
QString priceTableSourceText(const TProjectRec &r)
{
    // The row's own table needs no mark, and without a table in force there is no source to name.
    if (IsGUIDSet(r.project_pricetable_id_nr) || !IsGUIDSet(r.pricetable_id_nr))
        return QString();
    // The table in force is compared with the parent project's before the client's, so a table
    // that both use is marked "[HP]". If it matches neither, it counts as the system's.
    if (IsGUIDSet(r.parentproject_pricetable_id_nr) && KLSameKey(r.pricetable_id_nr, r.parentproject_pricetable_id_nr))
        return QStringLiteral("[HP]");
    if (IsGUIDSet(r.client_pricetable_id_nr) && KLSameKey(r.pricetable_id_nr, r.client_pricetable_id_nr))
        return QStringLiteral("[Kunde]");
    return QStringLiteral("[System]");
}

bool sumsRow(const TProjectRec &r)
{
    return r.Nodetype == ntClient || r.Nodetype == ntMasterGroup || KLProjectsIsMainProject(r);
}

QString sumSignFor(const TProjectRec &r, int column)
{
    int value = 0;
    switch (column) {
    case vtcMinutesNeededUser: value = r.minutesneededuser; break;
    case vtcMinutesNeededTotal: value = r.MinutesNeededTeam; break;
    case vtcMinutesEstimated: value = r.MinutesEstimatedTeam; break;
    // The smaller of the two stands for both, so the sign appears only when estimate and needed
    // minutes are each at least 1: 600 and 90 give 90 and a sign, 600 and 0 give none.
    case vtcMinutesLeft: value = std::min(r.MinutesEstimatedTeam, r.MinutesNeededTeam); break;
    default: return QString();
    }
    return value >= 1 ? KLProjectsSumSign() : QString();
}

} // namespace

bool KLProjectsIsProjectLevel(const TProjectRec &rec)
{
    return rec.Nodetype == ntProject || rec.Nodetype == ntSubProject || rec.Nodetype == ntMainProject;
}

bool KLProjectsIsMainProject(const TProjectRec &rec)
{
    // A project or subproject row also counts when its parent key is its own key. The key must be
    // set, so that a row without keys is not taken for its own parent.
    return rec.Nodetype == ntMainProject
           || (KLProjectsIsProjectLevel(rec) && IsGUIDSet(rec.project_nr) && KLSameKey(rec.project_nr, rec.parent_project_nr));
}

bool KLProjectsIsRunningProject(const TProjectRec &rec, const TKLProjectsCellContext &context)
{
    // An empty key in the context means that nothing is running, and it must not match a row that
    // has no key either.
    return KLProjectsIsProjectLevel(rec) && IsGUIDSet(context.runningProject_nr)
           && KLSameKey(rec.project_nr, context.runningProject_nr);
}

bool KLProjectsQuickAccessRegistered(const TProjectRec &rec, const TKLProjectsCellContext &context)
{
    const THotkeyRegistry &hotkeys = context.hotkeys ? *context.hotkeys : KLHotkeyRegistry();
    return hotkeys.DigitRegistered(context.hotKeyModifier, rec.quickaccessshortcut - 1);
}

QString KLProjectsCellText(const TProjectRec &rec, int column, const TKLProjectsCellContext &context)
{
    QString text;
    switch (rec.Nodetype) {
    case ntProject:
    case ntSubProject:
    case ntMainProject: text = projectText(rec, column, context); break;
    case ntClient: text = clientText(rec, column, context); break;
    case ntMasterGroup: text = groupText(rec, column, context); break;
    case ntUser: text = userText(rec, column, context); break;
    case ntProjectTotal: text = footerText(rec, column, context); break;
    }
    // Only an empty text is replaced, so a blank never hides a value. On a client row an empty
    // column 4 becomes " ", while an empty column 3 stays empty and lets its neighbour's text run
    // into it.
    if (text.isEmpty() && blankFor(rec, column))
        return blank();
    return text;
}

QString KLProjectsSumSign()
{
    // the sum sign itself: the desktop has no font that maps a letter onto it
    return QStringLiteral("\u2211");
}

QString KLProjectsSecondaryText(const TProjectRec &rec, int column, const TKLProjectsCellContext &context)
{
    // A sign found here ends the call. Other columns of a summing row get no sign and go on to the
    // switch, which is how a main project still shows its price source.
    if (sumsRow(rec)) {
        const QString sign = sumSignFor(rec, column);
        if (!sign.isEmpty())
            return sign;
    }
    switch (rec.Nodetype) {
    case ntProject:
    case ntSubProject:
    case ntMainProject:
        if (column == vtcProjectname)
            return rec.teamproject ? QStringLiteral("(Team)") : QString();
        if (column == vtcPricePerBillingUnit || column == vtcBillingUnit)
            return priceSourceText(rec, column);
        if (column == vtcPricetable && rec.GetPriceFrom == gpmPricetable)
            return priceTableSourceText(rec);
        return QString();
    case ntClient:
        // The client has no table of its own, so the one named in the cell is marked as the
        // system's.
        if (column == vtcPricetable && !IsGUIDSet(rec.client_pricetable_id_nr))
            return QStringLiteral("[System]");
        return QString();
    case ntUser:
        if (column == vtcProjectname && rec.storniertuser.days() != 0)
            return QStringLiteral("(wurde aus dem Projekt genommen)");
        return QString();
    case ntMasterGroup:
        if (column == context.firstVisibleColumn)
            return QStringLiteral("/ %1").arg(rec.groupbytotalcount);
        return QString();
    case ntProjectTotal: return QString();
    }
    return QString();
}

QString KLProjectsHint(const TProjectRec &rec, int column, const TKLProjectsCellContext &context)
{
    QString hint;
    switch (column) {
    case vtcState:
        hint = rec.Nodetype == ntClient ? childText(rec, TKLProjectsChildText::States, context)
                                        : KLGetProjectstateText(rec.projectstate, true);
        break;
    case vtcPriority: hint = KLPriorityToText(quint8(rec.priority)); break;
    case vtcCTIPhoneNumbers:
        hint = QString(rec.cti_phonenumbers).replace(QStringLiteral("\r\n"), QStringLiteral("; "));
        break;
    case vtcContactname:
        // Both the callback and a contact key are needed; otherwise the hint stays empty.
        if (context.contactInfo && IsGUIDSet(rec.maincontact_nr))
            hint = context.contactInfo(rec.maincontact_nr);
        break;
    case vtcActions:
        // Only a project row with a time account can be started or stopped, so other rows give no
        // hint here.
        if (KLProjectsIsProjectLevel(rec) && rec.Timeaccount)
            hint = KLTranslateBusinessTerms(KLProjectsIsRunningProject(rec, context) ? QStringLiteral("Projekt stoppen")
                                                                                     : QStringLiteral("Projekt starten"));
        break;
    default: {
        // Joining a list puts the empty line between two parts only: an inactive client with a
        // comment gets both, and a single part stands without a separator.
        QStringList parts;
        if (rec.Nodetype == ntClient && !rec.clientactive)
            parts << QStringLiteral("Hinweis: Dieser Kunde ist deaktiviert.");
        if (!rec.nodecomment.trimmed().isEmpty())
            parts << rec.nodecomment.trimmed();
        hint = parts.join(QStringLiteral("\r\n\r\n"));
        break;
    }
    }
    // The cut applies to every branch, including the texts that come from the callbacks.
    return ShortenText(hint, 1000);
}

} // namespace kl
