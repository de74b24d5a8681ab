// Editing one stored time entry: totals, price preview, locks, checks and the save.

#include "timeeditrules.h"

#include "timeaddrules.h"

#include "configuration.h"
#include "dateranges.h"
#include "enumcaptions.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "objectnames.h"
#include "pricetables.h"
#include "projectguards.h"
#include "rights.h"
#include "rightsfilters.h"
#include "states.h"
#include "sysconfiguration.h"
#include "timestampops.h"
#include "timestampsmenus.h"
#include "timestampsplit.h"
#include "timetexts.h"

#include <cmath>

namespace kl {

namespace timeedit {

namespace rights = timestampsmenurights;

// Works out what an edited time entry is worth, whether it may be changed, and writes it. The
// dialog's values travel as one struct, and KLTimeEditReadFacts gathers rights, settings and
// project data beforehand, so KLTimeEditLocks and KLTimeEditSaveRefusal decide from their
// arguments alone. Both save functions validate their keys and meet in saveEntry, which checks,
// looks up the neighbours, writes the entry, offers to move the neighbours and then announces the
// changes. That order matters: neighbours are found by the stored borders, and moving one goes
// through the same facts, refusal and locks as the entry itself.
constexpr int kMinutesPerDay = 24 * 60;

bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// Whole minutes of a point in time; the comparisons of the dialog go by minutes.
qint64 minutesOf(TDateTime value) { return qint64(std::llround(value.days() * kMinutesPerDay * 60.0)) / 60; }

// Seconds are ignored: a stored start of 08:00:40 equals an edited 08:00:00, so an entry whose
// seconds the dialog does not show is not taken for changed.
bool timesDiffer(const TKLTimestampData &stored, const TKLTimeEditValues &edited)
{
    return minutesOf(stored.FromTime) != minutesOf(edited.from) ||
           minutesOf(stored.TillTime) != minutesOf(edited.till) || stored.minutespause != edited.pause;
}

// Anything but the comment, location, activity and price group (what a
// time-locked entry still lets the user change).
bool detailsDiffer(const TKLTimestampData &stored, const TKLTimeEditValues &edited)
{
    // State, work process and ticket number are not compared here either; KLTimeEditSaveRefusal
    // tests the state separately, because a right of its own governs it.
    return timesDiffer(stored, edited) || stored.project_nr != edited.projectNr ||
           stored.todo_nr != edited.todoNr || stored.workarea_nr != edited.workareaNr;
}

// Compares calendar days, so the time of day does not matter. With 7 days allowed and today being
// day 45000, a start on day 44993 still passes and one on day 44992 is too old. A missing start or
// an inactive limit never counts as too old.
bool beforeRange(TDateTime from, bool active, int days, TDateTime today)
{
    return active && from.days() > 0 && std::floor(from.days()) < std::floor(today.days()) - days;
}

// The end shows only its time of day; a running entry ends after the dash.
QString entryText(const TKLTimestampData &e)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), e.FromTime) + QStringLiteral(" - ") +
           (e.TillTime.days() > 0 ? FormatDateTime(QStringLiteral("hh:nn"), e.TillTime) : QString());
}

// Copies the edited values into the entry as the save writes them.
void applyValues(TKLTimestampData &r, const TKLTimeEditValues &v, const TKLTimeEditFacts &facts)
{
    // Taken before FromTime is overwritten below; afterwards the old start is gone and the
    // comparison would never report a move.
    const bool startMoved = minutesOf(r.FromTime) != minutesOf(v.from);
    r.project_nr = v.projectNr;
    r.todo_nr = v.todoNr;
    r.FromTime = v.from;
    // A missing end is stored as exactly 0, the value other functions here test for to recognise a
    // running entry.
    r.TillTime = v.till.days() > 0 ? v.till : TDateTime(0);
    r.itemdate = DateOf(v.from);
    r.state = KLTimeEditStateToStore(v.state, facts.accountMode);
    r.location = v.location;
    r.comment = v.comment;
    // The record's own price group goes in as the stored value, so it survives when the project
    // does not use price groups.
    r.pricegroup_nr = KLTimeEditPricegroupToStore(facts, v.pricegroupNr, r.pricegroup_nr);
    r.activity_nr = v.activityNr;
    r.workarea_nr = v.workareaNr;
    r.workprocess_nr = v.workprocessNr;
    r.ticketnumber = v.ticketnumber;
    // The pause is already subtracted in the new total, so changing only the pause also counts as
    // a manual change: 08:00 to 10:00 stored with 120 minutes becomes 105 with a 15 minute pause.
    // An edit that leaves the total alone, such as a new comment, keeps the automatic rounding
    // mode.
    if (r.TillTime.days() > 0) {
        const int minutes = RecalcTotal(v.from, v.till, v.pause);
        if (minutes != r.minutesneeded) {
            // Changed by hand: the automatic rounding no longer applies.
            r.manualentry = true;
            r.fulltimestampmode = 0;
        }
        r.minutesneeded = minutes;
    } else if (startMoved) {
        // A running entry has no total to compare, so only a moved start marks it as manual; its
        // minutes stay untouched.
        r.manualentry = true;
    }
    r.minutespause = v.pause;
}

// Finds an entry of the user that touches the given moment. The column name is put into the SQL
// text itself, so it must be a fixed name from the code, as both callers pass, while user and time
// are bound as parameters. The time must match exactly, not just by the minute.
QString neighbourKey(const QString &userNr, const QString &column, TDateTime at)
{
    if (!KLIsGuidKeyText(userNr) || at.days() <= 0)
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select times_nr from times where storniert is null and user_nr = :u "
                                            "and %1 = :t")
                                 .arg(column),
                             {{QStringLiteral("u"), userNr}, {QStringLiteral("t"), at.toQDateTime()}});
}

// Moves one neighbour to the new border; false with `left` set when a check
// keeps it where it is. A neighbour that cannot be read or written is skipped.
bool moveNeighbour(const QString &key, bool isPrevious, TDateTime border, QStringList &moved, QStringList &left,
                   QStringList &leftTexts)
{
    TKLObjectTimestampDB n(KLDBMainConnection());
    if (!KLIsGuidKeyText(key) || n.ReadFromDB(key) != KLObjResultOk)
        return false;
    // Starting from the neighbour's own values and replacing one border means the checks below see
    // that border as the only difference.
    TKLTimeEditValues v = KLTimeEditValuesOf(n.fields);
    if (isPrevious)
        v.till = border;
    else
        v.from = border;
    // Read for the neighbour's own user and project, so rights, age limits and project state are
    // judged for it and not for the entry that was edited.
    const TKLTimeEditFacts facts = KLTimeEditReadFacts(n.fields, n.fields.project_nr);
    TKLTimeEditRefusal refusal = KLTimeEditSaveRefusal(n.fields, v, facts);
    const TKLTimeEditLocks locks = KLTimeEditLocks(n.fields, v, facts);
    // The locks are asked as well because the refusal alone lets a running entry through: its
    // times are locked, but the refusal's lock test applies only to entries with an end. A running
    // follower therefore keeps its start.
    if (!refusal.refused && (!locks.saveAllowed || locks.timesLocked)) {
        refusal.refused = true;
        refusal.text = locks.rangeMessage;
    }
    // Stricter than the span check in the refusal, which drops partial minutes. From 10:00:10 to
    // 09:59:50 is -20 seconds and gives a span of 0, yet the end lies in an earlier minute and is
    // refused here.
    if (!refusal.refused && v.till.days() > 0 && minutesOf(v.till) < minutesOf(v.from))
        refusal.refused = true;
    if (refusal.refused) {
        left << key;
        leftTexts << entryText(n.fields);
        return false;
    }
    // Only the one border is written, through the function for that side; the values in v served
    // the checks alone.
    const bool written = isPrevious ? SetTimestampTillTime(key, border) : SetTimestampFromTime(key, border);
    if (written) {
        moved << key;
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, key);
    }
    return written;
}

} // namespace timeedit


TKLTimeEditHeader KLTimeEditHeader(TKLAutoCommentPos pos, bool running, bool commentEditable)
{
    const QString active = QStringLiteral("Hier können Sie den Kommentar des derzeit aktiven Zeitstempels bearbeiten.");
    // The start and stop cases win over the running state. Other positions leave the switch and
    // are told apart below.
    switch (pos) {
    case acpStart:
        return {QStringLiteral("Kommentareingabe bei Projektstart"), active};
    case acpStop:
        return {QStringLiteral("Kommentareingabe bei Projektstopp"), active};
    default:
        break;
    }
    if (running && commentEditable)
        return {QStringLiteral("Aktiven Zeitstempel bearbeiten"), active};
    return {QStringLiteral("Zeitstempel bearbeiten"),
            QStringLiteral("Hier können Sie einen erfassten Zeitstempel nachträglich bearbeiten.")};
}

// Copies the fields unchanged, so comparing the result with the same entry finds no difference.
// moveNeighbour relies on this.
TKLTimeEditValues KLTimeEditValuesOf(const TKLTimestampData &e)
{
    TKLTimeEditValues v;
    v.projectNr = e.project_nr;
    v.todoNr = e.todo_nr;
    v.from = e.FromTime;
    v.till = e.TillTime;
    v.pause = e.minutespause;
    v.state = e.state;
    v.pricegroupNr = e.pricegroup_nr;
    v.location = e.location;
    v.activityNr = e.activity_nr;
    v.workareaNr = e.workarea_nr;
    v.workprocessNr = e.workprocess_nr;
    v.ticketnumber = e.ticketnumber;
    v.comment = e.comment;
    return v;
}

int RecalcTotal(TDateTime from, TDateTime till, int pause)
{
    if (till.days() <= 0 || from.days() <= 0)
        return 0;
    // Times are fractions of a day in floating point, so the difference is rounded to whole
    // seconds before the minutes are cut off; otherwise two hours could come out as 119 minutes.
    // Example: 08:00 to 16:30 is 30600 seconds, 510 minutes, and 480 after a pause of 30.
    const qint64 seconds = std::llround((till.days() - from.days()) * double(timeedit::kMinutesPerDay) * 60.0);
    return int(seconds / 60) - pause;
}

// Collects the candidate rates from project, parent project, user and archive in one query and
// leaves the choice to RecalcPrice. The tables are joined strictly, so a missing user, project or
// parent project row yields nothing and found stays false.
TKLTimeEditPriceRow KLTimeEditReadPriceRow(const QString &projectNr, const QString &timesNr,
                                           const QString &pricegroupNr, TDateTime at)
{
    TKLTimeEditPriceRow row;
    // An empty entry key is accepted and only drops the condition on the entry; a malformed one
    // returns the empty row without a query.
    if (!KLIsGuidKeyText(projectNr) || (!timesNr.isEmpty() && !KLIsGuidKeyText(timesNr)) ||
        !KLModelKeysUsable({pricegroupNr}))
        return row;
    TKLBoundValues values{{QStringLiteral("p"), projectNr}};
    QString sql = QStringLiteral(
        "select t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_priceperunit_extern, "
        "t.ba_billingunit_extern, u.PricePerBillingUnit as PricePerBillingUnitUser, u.BillingUnit as BillingUnitUser, "
        "p.PricePerBillingUnit, p.BillingUnit, pp.PricePerBillingUnit as PricePerBillingUnitMP, "
        "pp.BillingUnit as BillingUnitMP, p.GetPriceFrom, pp.GetPriceFrom as GetPriceFromMP, p.Flatrateprice, "
        "pp.flatrateprice as FlatratepriceMP, p.roundmode, pp.roundmode as RoundModeMP "
        "from times t, users u, projects p, projects pp where t.user_nr = u.user_nr and t.project_nr = p.project_nr "
        "and p.parent_project_nr = pp.project_nr and t.storniert is null and p.storniert is null "
        "and t.project_nr = :p");
    if (!timesNr.isEmpty()) {
        sql += QStringLiteral(" and t.times_nr = :k");
        values.append({QStringLiteral("k"), timesNr});
    }
    auto q = KLDBOpenSQLParams(sql, values, false);
    if (!q || q->IsEmpty())
        return row;
    row.found = true;
    row.getPriceFrom = q->FieldByName(QStringLiteral("GetPriceFrom")).AsInteger();
    row.getPriceFromMP = q->FieldByName(QStringLiteral("GetPriceFromMP")).AsInteger();
    row.billingUnit = q->FieldByName(QStringLiteral("BillingUnit")).AsInteger();
    row.pricePerBillingUnit = q->FieldByName(QStringLiteral("PricePerBillingUnit")).AsCurrency();
    row.flatratePrice = q->FieldByName(QStringLiteral("Flatrateprice")).AsCurrency();
    row.roundMode = q->FieldByName(QStringLiteral("roundmode")).AsInteger();
    row.billingUnitMP = q->FieldByName(QStringLiteral("BillingUnitMP")).AsInteger();
    row.pricePerBillingUnitMP = q->FieldByName(QStringLiteral("PricePerBillingUnitMP")).AsCurrency();
    row.flatratePriceMP = q->FieldByName(QStringLiteral("FlatratepriceMP")).AsCurrency();
    row.roundModeMP = q->FieldByName(QStringLiteral("RoundModeMP")).AsInteger();
    row.billingUnitUser = q->FieldByName(QStringLiteral("BillingUnitUser")).AsInteger();
    row.pricePerBillingUnitUser = q->FieldByName(QStringLiteral("PricePerBillingUnitUser")).AsCurrency();
    row.archived = IsGUIDSet(q->FieldByName(QStringLiteral("bookingarchive_nr")).AsString());
    row.baBillingUnit = q->FieldByName(QStringLiteral("ba_billingunit_extern")).AsInteger();
    row.baPricePerUnit = q->FieldByName(QStringLiteral("ba_priceperunit_extern")).AsCurrency();
    row.baTotalPrice = q->FieldByName(QStringLiteral("ba_totalprice_extern")).AsCurrency();
    // Price group rates count only for rate source 4. For other sources pricegroupRate stays
    // false, so a price group left over on the entry cannot replace the project's rate in
    // RecalcPrice.
    if (IsGUIDSet(pricegroupNr) && row.getPriceFrom == 4) {
        QString pricetable;
        GetPricetableNrOfProject(projectNr, true, pricetable);
        int lcid = 0;
        row.pricegroupRate =
            GetPricegroupRatePrice(pricetable, pricegroupNr, row.pricegroupUnit, lcid, row.pricegroupPrice, at);
    }
    return row;
}

// Picks the rate in layers, each overriding the one before: the project's rate source, then a
// price group rate, then the archived values. Source 4 has no case in the switch, so without a
// price group rate it stays at 60 minutes and price 0.
TKLTimeEditPrice RecalcPrice(const TKLTimeEditPriceRow &row, int minutes, int state)
{
    TKLTimeEditPrice p;
    int unit = 60;
    Currency perUnit = 0;
    Currency flat = 0;
    int round = row.roundMode;
    switch (row.getPriceFrom) {
    case 0:
        unit = row.billingUnit;
        perUnit = row.pricePerBillingUnit;
        flat = row.flatratePrice;
        break;
    // The project takes its rates from the parent. If the parent in turn uses the user's rates,
    // unit and price come from the user, while flat rate and rounding stay those of the project
    // itself.
    case 1:
        if (row.getPriceFromMP == 2) {
            unit = row.billingUnitUser;
            perUnit = row.pricePerBillingUnitUser;
            flat = row.flatratePrice;
        } else {
            unit = row.billingUnitMP;
            perUnit = row.pricePerBillingUnitMP;
            flat = row.flatratePriceMP;
            round = row.roundModeMP;
        }
        break;
    case 2:
        unit = row.billingUnitUser;
        perUnit = row.pricePerBillingUnitUser;
        flat = row.flatratePrice;
        break;
    default:
        break;
    }
    if (row.pricegroupRate) {
        unit = row.pricegroupUnit;
        perUnit = row.pricegroupPrice;
    }
    // Must come last: an archived entry shows the unit and price recorded with it, even if the
    // project's rates have changed since.
    if (row.archived) {
        unit = row.baBillingUnit;
        perUnit = row.baPricePerUnit;
    }
    // Rounds up to whole billing units: 50 minutes with a unit of 15 become 4 units, or 60
    // minutes. The test for a positive unit also prevents a division by zero.
    if (round == 1 && minutes > 0 && unit > 0)
        minutes = int(std::ceil(double(minutes) / double(unit))) * unit;
    // State 1 is not billed and keeps price 0. An archived entry takes its recorded total instead
    // of a calculation. Otherwise 90 minutes at 20 per 60 minutes give 1.5 units and a price of
    // 30.
    Currency price = 0;
    if (state != 1 && minutes > 0 && unit > 0)
        price = row.archived ? row.baTotalPrice
                             : KLCurrencyTimes(perUnit, static_cast<long double>(minutes) / static_cast<long double>(unit));
    p.billingUnit = unit;
    // With a flat rate the single entry has no price of its own, so unit price and price keep
    // their default of 0. The billing unit is set already.
    if (flat != 0) {
        p.flatrate = true;
        p.billingUnitText = QStringLiteral("(Pausch.)");
        return p;
    }
    p.pricePerUnit = perUnit;
    p.price = price;
    p.billingUnitText = QString::number(unit) + QStringLiteral("min");
    return p;
}

// Takes the project separately from the entry because the user may have picked another one: the
// states of both are read, while account mode, rate source and bookability belong to the picked
// one. newEntry stays false here and is set by saveEntry.
TKLTimeEditFacts KLTimeEditReadFacts(const TKLTimestampData &stored, const QString &projectNr)
{
    TKLTimeEditFacts f;
    f.isAdmin = KLCurrentUserIsAdmin();
    f.hasEditRight = timeedit::hasRight(timeedit::rights::Edit);
    f.hasCommentRight = timeedit::hasRight(timeedit::rights::EditComment);
    f.hasStateRight = timeedit::hasRight(timeedit::rights::ChangeState);
    f.hasForeignRight = timeedit::hasRight(timeedit::rights::ChangeOthers);
    // Ownership follows the user of the entry, not its creator.
    f.isOwnEntry = KLIsCurrentUser(stored.user_nr);
    // Without a configuration both age limits stay inactive.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        f.manualRangeActive = sys->ManualEntryRangeActive;
        f.manualRange = int(sys->ManualEntryRange);
        f.editRangeActive = sys->EditTimesRangeActive;
        f.editRange = int(sys->EditTimesRange);
    }
    f.today = DateOf(Now());
    f.storedProjectState = GetProjectState(stored.project_nr);
    f.projectState = GetProjectState(projectNr);
    f.selectedProjectNr = projectNr;
    // Without a project the defaults of the struct remain, which count it as bookable and as a
    // time account; usableValues turns such a save away earlier.
    if (IsGUIDSet(projectNr)) {
        f.projectBookable = CanBookTimeOnProject(nullptr, projectNr, false);
        f.timeAccount = KLProjectColumnNumber(projectNr, QStringLiteral("timeaccount"), 0) != 0;
        f.accountMode = KLProjectColumnNumber(projectNr, QStringLiteral("accountmode"), 0);
        f.projectName = KLGetProjectname(projectNr);
        f.getPriceFrom = KLProjectColumnNumber(projectNr, QStringLiteral("getpricefrom"), 0);
    }
    f.pricetablesActive = IsPricetablesActive();
    return f;
}

bool KLTimeEditPricegroupVisible(const TKLTimeEditFacts &f) { return f.pricetablesActive && f.getPriceFrom == 4; }

QString KLTimeEditPricegroupToStore(const TKLTimeEditFacts &f, const QString &chosen, const QString &stored)
{
    // While the combo is hidden its value means nothing, so the stored group is kept instead of
    // being overwritten by it.
    return KLTimeEditPricegroupVisible(f) ? chosen : stored;
}

QString KLTimeEditInvoiceOf(const QString &invoiceitemNr)
{
    if (!IsGUIDSet(invoiceitemNr) || !KLIsGuidKeyText(invoiceitemNr))
        return QString();
    const QString invoice =
        KLModelFirstValue(nullptr, QStringLiteral("select invoice_nr from invoiceitems where invoiceitem_nr = :i"),
                          {{QStringLiteral("i"), invoiceitemNr}});
    return IsGUIDSet(invoice) ? invoice : QString();
}

TKLTimeEditRounding KLTimeEditRounding(const TKLTimestampData &e)
{
    TKLTimeEditRounding r;
    r.mode = e.fulltimestampmode;
    // Compared by the minute: both ends come from separate arithmetic.
    r.visible = e.fulltimestampmode > 0 && timeedit::minutesOf(e.TillTimeBeforeRounding) != timeedit::minutesOf(e.TillTime);
    if (r.visible)
        r.hint = QStringLiteral("Dieser Zeitstempel wurde automatisch gerundet:") + u' ' +
                 KLGetFulltimestampmodeText(quint8(e.fulltimestampmode), e.FromTime, e.TillTime,
                                            e.TillTimeBeforeRounding);
    return r;
}

QStringList KLTimeEditRoundingModes()
{
    // The position in the list is the stored mode number, so entries must not be sorted or
    // inserted in between. That is why 6 minutes, mode 8, follows 60 minutes.
    return {QStringLiteral("Aus"),           QStringLiteral("Volle Abr.Einh."), QStringLiteral("Volle 5 Min."),
            QStringLiteral("Volle 10 Min."), QStringLiteral("Volle 15 Min."),   QStringLiteral("Volle 30 Min."),
            QStringLiteral("Volle 45 Min."), QStringLiteral("Volle 60 Min."),   QStringLiteral("Volle 6 Min.")};
}

bool KLTimeEditProjectInactive(int state, bool isAdmin)
{
    if (isAdmin || state == KLProjectStateNoProject)
        return false;
    // States 2 to 99 and those from 110 up are inactive; 1, 100 and 109 still allow changes.
    return !(state < 2 || (state >= 100 && state <= 109));
}

QString KLTimeEditProjectStateMessage(int state, bool isStoredProject)
{
    return QStringLiteral("Der Status dieses Projekts ist \"%1\". ").arg(KLGetProjectstateText(quint32(state), false)) +
           (isStoredProject ? QStringLiteral("Der Zeitstempel kann daher nicht geändert werden.")
                            : QStringLiteral("Der Zeitstempel kann nach dem Speichern nicht mehr geändert werden."));
}

TKLTimeEditLocks KLTimeEditLocks(const TKLTimestampData &stored, const TKLTimeEditValues &edited,
                                 const TKLTimeEditFacts &f)
{
    TKLTimeEditLocks l;
    l.archived = IsGUIDSet(stored.bookingarchive_nr);
    l.invoiced = stored.state == 2;
    // Both limits look at the stored start, so moving an old entry to a recent date does not
    // unlock it. Administrators are exempt from both.
    const bool manualBefore = !f.isAdmin && timeedit::beforeRange(stored.FromTime, f.manualRangeActive, f.manualRange, f.today);
    const bool editBefore = !f.isAdmin && timeedit::beforeRange(stored.FromTime, f.editRangeActive, f.editRange, f.today);
    // The times are locked for a stored running entry, for a user who holds only the comment
    // right, and beyond an age limit. A new entry skips the first test, because its missing end
    // does not mean that it is running.
    l.timesLocked = (!f.newEntry && stored.TillTime.days() == 0) || (f.hasCommentRight && !f.hasEditRight) || manualBefore ||
                    editBefore;
    if (manualBefore || editBefore)
        l.rangeMessage = QStringLiteral("Zeiten können nur %1 Tage rückwirkend bearbeitet werden.")
                             .arg(std::min(f.manualRange, f.editRange));
    // An entry that stays on its project is judged by that project's state, a moved one by the
    // state of its target. A new entry has an empty project in its basis and so always counts as
    // moved.
    const bool onStored = edited.projectNr == stored.project_nr;
    const int state = onStored ? f.storedProjectState : f.projectState;
    l.projectInactive = KLTimeEditProjectInactive(state, f.isAdmin);
    if (l.projectInactive)
        l.projectMessage = KLTimeEditProjectStateMessage(state, onStored);
    const bool mayEdit = f.hasEditRight || f.hasCommentRight;
    // An age limit blocks the whole save, the comment included. The invoiced state is left out
    // here because it depends on what was changed; KLTimeEditSaveRefusal decides that.
    l.saveAllowed = mayEdit && (f.isOwnEntry || f.hasForeignRight) && !l.projectInactive &&
                    l.rangeMessage.isEmpty() && (!l.archived || f.isAdmin);
    return l;
}

// Returns at the first failing check, so the order decides which message the user sees: rights
// come first, then the state of the entry, then the project, and the plausibility of the times
// last.
TKLTimeEditRefusal KLTimeEditSaveRefusal(const TKLTimestampData &stored, const TKLTimeEditValues &edited,
                                         const TKLTimeEditFacts &f)
{
    const QString shield = QStringLiteral("icoShield");
    const QString caption = QStringLiteral("Zeitstempel bearbeiten");
    if (IsGUIDSet(stored.bookingarchive_nr) && !f.isAdmin)
        return {true, {}, {}, {}};   // the dialog's label says why
    if (!f.hasEditRight && !f.hasCommentRight)
        return {true, caption, QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten."), shield};
    if (!f.isOwnEntry && !f.hasForeignRight)
        return {true, caption, QStringLiteral("Sie können nur eigene Zeitstempel bearbeiten."), shield};
    const TKLTimeEditLocks locks = KLTimeEditLocks(stored, edited, f);
    if (!locks.rangeMessage.isEmpty())
        return {true, caption, locks.rangeMessage, shield};
    // Age limits have returned above and running entries are excluded, so only the comment-only
    // right can still lock the times here, which is what the text says.
    if (locks.timesLocked && stored.TillTime.days() > 0 && timeedit::detailsDiffer(stored, edited))
        return {true, caption, QStringLiteral("Sie haben nur das Recht den Kommentar des Zeitstempels zu ändern."),
                shield};
    // An invoiced entry can still be saved if times, assignment and comment are unchanged; a new
    // state then needs its own right. A moved border is a change of times, so an invoiced
    // neighbour stays where it is.
    if (locks.invoiced && !f.isAdmin && (timeedit::detailsDiffer(stored, edited) || stored.comment != edited.comment ||
                                         (stored.state != edited.state && !f.hasStateRight)))
        return {true, caption,
                QStringLiteral("Der Zeitstempel wurde bereits verrechnet und kann nicht mehr geändert werden."), shield};
    // Covers only an entry that stays on its project. Moving to an inactive project is refused
    // further down with a text about booking.
    if (locks.projectInactive && edited.projectNr == stored.project_nr)
        return {true, caption, locks.projectMessage, shield};
    if (IsGUIDSet(edited.projectNr) && !f.timeAccount)
        return {true, QStringLiteral("Kein Zeitkonto"),
                QStringLiteral("Das Projekt \"%1\" wurde nicht als Zeitkonto freigeschaltet").arg(f.projectName),
                shield};
    if (edited.projectNr != stored.project_nr && (!f.projectBookable || locks.projectInactive))
        return {true, QStringLiteral("Nachtrag nicht möglich"),
                QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."), shield};
    if (edited.till.days() > 0) {
        // Calculated without the pause, so that an end before the start and an overlong pause get
        // separate messages. 09:00 to 09:30 with a pause of 45 gives a span of 30 and is refused;
        // a pause of exactly 30 passes and leaves a total of 0.
        const int span = RecalcTotal(edited.from, edited.till, 0);
        if (span < 0)
            return {true, QStringLiteral("Pflichteingabe"),
                    QStringLiteral("Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen."),
                    QStringLiteral("icoInfo")};
        if (span < edited.pause)
            return {true, QStringLiteral("Nachtrag nicht möglich"),
                    QStringLiteral("Die Pause darf nicht länger als der eingegebene Zeitraum von %1 sein.")
                        .arg(KLMinutesToDurationText(span, true, true)),
                    shield};
    }
    return {};
}

// Mode 0 turns whatever state was chosen into 1, the state for which RecalcPrice gives no price.
int KLTimeEditStateToStore(int state, int accountMode) { return accountMode == 0 ? 1 : state; }

// Builds the record in memory only; KLTimeEditSaveNew stores it later under the key given here.
// The item date is taken from the start and has to follow it, as applyValues also ensures.
TKLTimestampData InitNewTimestamp(const QString &key, const QString &projectNr, TDateTime from, TDateTime till,
                                  const QString &todoNr, const QString &userNr, const QString &comment,
                                  const QString &activityNr, const QString &workareaNr,
                                  const QString &workprocessNr)
{
    TKLTimestampData e;
    e.times_nr = key;
    e.itemdate = DateOf(from);
    e.FromTime = from;
    e.TillTime = till;
    e.user_nr = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    e.creator_nr = KLCurrentUserNr();
    e.project_nr = projectNr;
    e.todo_nr = todoNr;
    e.activity_nr = activityNr;
    e.workarea_nr = workareaNr;
    e.workprocess_nr = workprocessNr;
    e.comment = comment;
    return e;
}

// With the edited times and assignments copied in, the comparisons find only the project changed,
// and the age limits judge the start the user entered instead of the preset one. The cleared
// project makes the checks treat the save as a move, which requires a bookable target.
TKLTimestampData KLTimeEditNewBasis(const TKLTimestampData &newEntry, const TKLTimeEditValues &edited)
{
    TKLTimestampData b = newEntry;
    b.project_nr.clear();
    b.FromTime = edited.from;
    b.TillTime = edited.till;
    b.itemdate = DateOf(edited.from);
    b.minutespause = edited.pause;
    b.todo_nr = edited.todoNr;
    b.workarea_nr = edited.workareaNr;
    return b;
}

namespace timeedit {

// A project and a start are mandatory. A missing end is allowed here, since a running entry may be
// edited.
bool usableValues(const TKLTimeEditValues &edited)
{
    return KLModelKeysUsable({edited.projectNr, edited.todoNr, edited.pricegroupNr, edited.activityNr,
                              edited.workareaNr, edited.workprocessNr}) &&
           IsGUIDSet(edited.projectNr) && edited.from.days() > 0;
}

void refuse(void *owner, const TKLTimeEditRefusal &refusal)
{
    // A refusal without text stays silent, as for an archived entry.
    if (!refusal.text.isEmpty())
        ShowMessageOwner(owner, refusal.text, refusal.caption, TMsgDlgType::mtInformation, refusal.icon);
}

// The save of a stored or a new entry: `basis` is what the checks judge (the
// stored entry, or the new one with its edited times).
bool saveEntry(void *owner, TKLObjectTimestampDB &entry, const TKLTimestampData &basis, bool isNew,
               const TKLTimeEditValues &edited, TKLTimeEditSaveResult &result)
{
    const QString timesNr = entry.fields.times_nr;
    const TKLTimestampData stored = entry.fields;
    TKLTimeEditFacts facts = KLTimeEditReadFacts(basis, edited.projectNr);
    // Has to be set before the checks run, since KLTimeEditLocks reads it.
    facts.newEntry = isNew;
    // Asked ahead of the common checks: a user with only the comment right could otherwise be told
    // that just the comment may be changed, which does not fit an entry that does not exist yet.
    if (isNew && !facts.hasEditRight) {
        refuse(owner, {true, QStringLiteral("Zeitstempel bearbeiten"),
                       QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten."),
                       QStringLiteral("icoShield")});
        return false;
    }
    if (isNew && edited.till.days() <= 0)
        return false;
    const TKLTimeEditRefusal refusal = KLTimeEditSaveRefusal(basis, edited, facts);
    if (refusal.refused) {
        refuse(owner, refusal);
        return false;
    }
    if (!CheckTimestampOverlap(owner, stored.user_nr, timesNr, edited.from, edited.till))
        return false;

    const int newMinutes = RecalcTotal(edited.from, edited.till, edited.pause);
    const bool sameProject = edited.projectNr == stored.project_nr;
    // Only the additional time counts against the estimate. Going from 60 to 90 minutes on the
    // same project adds 30, while moving the entry to another project adds the full 90 there.
    const int added = sameProject ? newMinutes - stored.minutesneeded : newMinutes;
    const TSysConfiguration *sys = KLSysConfiguration();
    // With the setting on, an exceeded estimate can stop the save. In the other branch the result
    // is ignored, so the save continues. Note that the two functions take the minutes with
    // opposite signs.
    if (sys && sys->ProjectsNoStartOnEstimationExceeded) {
        if (!CheckProjectEstimate(owner, edited.projectNr, added, true))
            return false;
    } else {
        CheckProjectEstimation(owner, edited.projectNr, -added, true);
    }

    // The neighbours are found by the stored borders before these move.
    const QString previous = !isNew && minutesOf(edited.from) != minutesOf(stored.FromTime)
                                 ? neighbourKey(stored.user_nr, QStringLiteral("tilltime"), stored.FromTime)
                                 : QString();
    // A running entry has no stored end and therefore no follower. If an entry from 10:00 to 12:00
    // now ends at 12:30, the one starting at 12:00 is looked up here and later offered 12:30 as
    // its start.
    const QString next = !isNew && stored.TillTime.days() > 0 && minutesOf(edited.till) != minutesOf(stored.TillTime)
                             ? neighbourKey(stored.user_nr, QStringLiteral("fromtime"), stored.TillTime)
                             : QString();

    // The first change to the record; the checks above can return without leaving a trace in it.
    applyValues(entry.fields, edited, facts);
    if (entry.WriteToDB(true) != KLObjResultOk) {
        ShowMessageOwner(owner, QStringLiteral("Der Zeitstempel konnte nicht gespeichert werden."),
                         QStringLiteral("Zeitstempel bearbeiten"), TMsgDlgType::mtError, QStringLiteral("icoError"));
        return false;
    }
    // Set before the neighbours are handled: from here on the entry counts as saved, whatever
    // happens to them.
    result.saved = true;
    const TKLTimestampData &written = entry.fields;

    // A corrected start of the user's own running entry is carried over to the project assignment,
    // but only if that project is still the user's active one. The values fill the question marks
    // in order, so the start appears twice.
    if (written.TillTime.days() == 0 && KLIsCurrentUser(written.user_nr) && sys && sys->UseProjectAssignments &&
        KLModelFirstValue(nullptr, QStringLiteral("select activeproject_nr from users where user_nr = :u"),
                          {{QStringLiteral("u"), written.user_nr}}) == written.project_nr)
        KLModelExec(nullptr,
                    QStringLiteral("update userprojects set LastStarted = ?,timeactivated = ?,lastchange = :utcnow "
                                   "where project_nr = ? and user_nr = ? "),
                    {written.FromTime.toQDateTime(), written.FromTime.toQDateTime(), written.project_nr,
                     written.user_nr});

    // An entry of zero length ends at its own start, so the search can return the entry itself;
    // comparing the keys keeps it from being moved as its own neighbour.
    if ((IsGUIDSet(previous) && previous != timesNr) || (IsGUIDSet(next) && next != timesNr)) {
        // Asked once for both sides. Answering no leaves the neighbours as they are and the entry
        // saved.
        if (AskYesNo(owner, QStringLiteral("Angrenzende Zeitstempel ebenfalls anpassen?"),
                     QStringLiteral("Lückenlose Erfassung"), QString::fromUtf16(KLTimeEditNeighboursQuestionKey))) {
            QStringList leftTexts;
            if (IsGUIDSet(next) && next != timesNr)
                moveNeighbour(next, false, written.TillTime, result.neighboursMoved, result.neighboursLeft,
                              leftTexts);
            if (IsGUIDSet(previous) && previous != timesNr)
                moveNeighbour(previous, true, written.FromTime, result.neighboursMoved, result.neighboursLeft,
                              leftTexts);
            if (!leftTexts.isEmpty())
                ShowMessageOwner(owner,
                                 QStringLiteral("Folgende angrenzende Zeitstempel können nicht geändert werden und "
                                                "wurden nicht angepasst:\r\n\r\n") +
                                     leftTexts.join(QStringLiteral("\r\n")),
                                 QStringLiteral("Lückenlose Erfassung"), TMsgDlgType::mtInformation,
                                 QStringLiteral("icoInfo"));
        }
    }

    KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, written.project_nr);
    if (stored.project_nr != written.project_nr && IsGUIDSet(stored.project_nr))
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, stored.project_nr);
    if (IsGUIDSet(written.todo_nr))
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, written.todo_nr);
    if (stored.todo_nr != written.todo_nr && IsGUIDSet(stored.todo_nr))
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, stored.todo_nr);
    // Also true when neighbours were refused or could not be written; the lists in result tell
    // which ones were moved or left.
    return true;
}

} // namespace timeedit

bool KLTimeEditSave(void *owner, const QString &timesNr, const TKLTimeEditValues &edited,
                    TKLTimeEditSaveResult &result)
{
    // Cleared first, so an early return cannot leave the outcome of an earlier save in the
    // caller's result.
    result = {};
    if (!KLIsGuidKeyText(timesNr) || !timeedit::usableValues(edited))
        return false;
    // The entry is read again here, so the checks compare the edited values with what the database
    // holds now and not with what the dialog once loaded.
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (entry.ReadFromDB(timesNr) != KLObjResultOk)
        return false;
    const TKLTimestampData stored = entry.fields;
    return timeedit::saveEntry(owner, entry, stored, false, edited, result);
}

bool KLTimeEditSaveNew(void *owner, const TKLTimestampData &newEntry, const TKLTimeEditValues &edited,
                       TKLTimeEditSaveResult &result)
{
    result = {};
    // The user key must already be filled in, which InitNewTimestamp does. Unusable keys or values
    // end the save without a message.
    if (!KLIsGuidKeyText(newEntry.times_nr) || !KLIsGuidKeyText(newEntry.user_nr) || !timeedit::usableValues(edited))
        return false;
    TKLObjectTimestampDB entry(KLDBMainConnection());
    // A key that is stored already is no new entry.
    if (TKLObjectTimestampDB existing(KLDBMainConnection()); existing.ReadFromDB(newEntry.times_nr) == KLObjResultOk)
        return false;
    entry.fields = newEntry;
    entry.fields.lastchange = 0;
    entry.fields_unmodified = TKLTimestampData();
    // Record and basis differ on purpose: the record carries the full new entry to be written,
    // while the basis, with its project cleared, is only judged.
    return timeedit::saveEntry(owner, entry, KLTimeEditNewBasis(newEntry, edited), true, edited, result);
}

} // namespace kl
