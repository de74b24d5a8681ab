// The commands of the time-entry list: the dispatcher and the commands that write.

#include "timestampscommandsrun.h"
#include "kl_hook.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klinteraction.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "klrunningentry.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "projectguards.h"
#include "projecttotals.h"
#include "qvmeminifile.h"
#include "rights.h"
#include "runningentry.h"
#include "timestampops.h"
#include "timestampsplit.h"

#include <QLoggingCategory>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace kl {

Q_LOGGING_CATEGORY(klTimestampsCommandsLog, "kl.times.commands")

namespace {

// Shared by the warning, both questions and the error message of the join, so that they read as
// one operation.
const QString kJoinCaption = QStringLiteral("Zeitstempel zusammenfassen");

// Runs a service of the dispatcher; unset, the command does nothing (logged).
template <typename F, typename... A>
bool call(const F &f, const char *name, A &&...args)
{
    if (!f) {
        // To the caller this false looks the same as a service that declined, so a command without
        // its service takes the path of a cancelled one and triggers no reread.
        qCInfo(klTimestampsCommandsLog) << name << "not run: no service";
        return false;
    }
    // The service has to yield something convertible to bool. The defaults of ShowLocationOnMap
    // and ItemChanged yield nothing, so those two are tested and called directly instead of
    // through here.
    return f(std::forward<A>(args)...);
}


void warnJoin(void *owner, const QString &text)
{
    ShowMessageOwner(owner, text, kJoinCaption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
}

// The answer of Notify is dropped: a caller goes on whatever the user pressed, as
// KLDuplicateTimestampsOfDay does after its hint.
void showInfo(void *owner, const QString &text, const QString &caption, const QString &key)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = QStringLiteral("icoInfo");
    n.dontAskAgainKey = key;
    n.owner = owner;
    Notify(n);
}

void tellError(void *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

// Seconds since the day count's origin, for comparing times to the second.
qint64 secondsOf(TDateTime t)
{
    // A day count is a double, so 10:00 may come out as 35999.9999 seconds. Adding 0.5 before the
    // floor rounds to the nearest second, here 36000, and times that look equal compare equal.
    return qint64(std::floor(t.days() * SecsPerDay + 0.5));
}

TDateTime addMinutes(TDateTime t, int minutes)
{
    // Counts in whole seconds, so no fraction of a second is carried along: 10:00 plus 90 minutes
    // is 36000 + 5400 = 41400 seconds, which is 11:30. The minutes are widened before the
    // multiplication, so the product cannot overflow an int.
    return TDateTime(double(secondsOf(t) + qint64(minutes) * 60) / SecsPerDay);
}

QVariant sqlTime(TDateTime t)
{
    return t.toQDateTime();
}

// Keys differing only in the case of their letters count as the same entry, user or project.
bool sameKey(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString entryText(const TTimestampRec &rec)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), rec.FromTime);
}

// The commands that set the grouping, in command order from pmctsGroupByNone.
constexpr TqvKLTreeTimestampsGroupBy kGroupByOfCommand[] = {
    klgbtsNone, klgbtsComment, klgbtsProject, klgbtsParentProject, klgbtsDate, klgbtsWeek, klgbtsMonth,
    klgbtsYear, klgbtsTodo, klgbtsLocation, klgbtsActivity, klgbtsPricegroup, klgbtsProjecttype,
    klgbtsInvoiceitem, klgbtsProjectitem, klgbtsClient, klgbtsTimestampState, klgbtsWorkarea, klgbtsWorkprocess};
// Catches a command added to the run without a table entry, and the reverse, but not two swapped
// entries. pmctsGroupByWeek lies 5 after pmctsGroupByNone and so picks index 5, klgbtsWeek.
static_assert(std::size(kGroupByOfCommand) == pmctsGroupByWorkprocess - pmctsGroupByNone + 1);

// Indexed by the distance from pmctsFilterDateAll: pmctsFilterDateThisWeek lies 3 after it and
// gives klfdDateThisWeek. The user-defined range is not in the table, since it has cases of its
// own.
constexpr TqvKLTreeFilterDate kFilterDateOfCommand[] = {
    klfdDateAll,       klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,  klfdDateLastYear};
static_assert(std::size(kFilterDateOfCommand) == pmctsFilterDateLastYear - pmctsFilterDateAll + 1);

void toggle(TqvKLTreeTimestampsOptionsExt &options, TqvKLTreeTimestampsOptionExt option)
{
    if (options.contains(option))
        options.exclude(option);
    else
        options.include(option);
}

void toggleChart(TqvKLChartOptions &options, TqvKLChartOption option)
{
    if (options.contains(option))
        options.exclude(option);
    else
        options.include(option);
}

void setGroupByUser(TKLTimestampsFilter &f, bool on)
{
    // The user and the ticket level exclude each other: switching one on clears the other, while
    // switching one off leaves the other as it is.
    f.GroupByUser = on;
    if (on)
        f.GroupByTicketnumber = false;
}

void setGroupByTicket(TKLTimestampsFilter &f, bool on)
{
    f.GroupByTicketnumber = on;
    if (on)
        f.GroupByUser = false;
}

// The number in the text; the fallback for an empty text or one that is no number.
int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    // toInt also reports failure for a number that does not fit an int, so that ends in the
    // fallback too. " 25 " gives 25, "12a" gives the fallback.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

// ---- the view-setting commands

TKLTimestampsViewEffect KLTimestampsViewCommand(TKLTimestampsView &view, TqvKLTreeTimestampsPopupmenuCommand command,
                                                const QString &data)
{
    // Changes nothing but the settings in view and reports in flags what has to follow. No
    // reading, painting or asking happens here; KLExecuteTimestampsCommand acts on the flags, so a
    // case that forgets one leaves the list showing the old state.
    TKLTimestampsViewEffect e;
    TKLTimestampsFilter &f = view.filter;
    // Assumed for every command and taken back in the default branch, so a new case need not set
    // it.
    e.handled = true;
    // Relies on the run being unbroken in the enum; the check keeps the table index within bounds.
    // Only GroupBy changes, so pmctsGroupByNone leaves the user or ticket level switched on.
    if (command >= pmctsGroupByNone && command <= pmctsGroupByWorkprocess) {
        f.GroupBy = kGroupByOfCommand[command - pmctsGroupByNone];
        e.reread = true;
        return e;
    }
    if (command >= pmctsFilterDateAll && command <= pmctsFilterDateLastYear) {
        f.FilterDate = kFilterDateOfCommand[command - pmctsFilterDateAll];
        // Makes the dispatcher call FilterDateChanged on the host before the list is read again.
        e.filterDateChanged = true;
        e.reread = true;
        return e;
    }
    switch (command) {
    case pmctsRefresh:
        e.reread = true;
        break;
    case pmctsGroupByUser:
        // The plain command flips the level, while the On and Off commands below set a fixed state
        // and can be repeated without effect on the grouping.
        setGroupByUser(f, !f.GroupByUser);
        e.reread = true;
        break;
    case pmctsGroupByTicketnumber:
        setGroupByTicket(f, !f.GroupByTicketnumber);
        e.reread = true;
        break;
    case pmctsGroupByUserOn:
    case pmctsGroupByUserOff:
        setGroupByUser(f, command == pmctsGroupByUserOn);
        e.reread = true;
        break;
    case pmctsGroupByTicketnumberOn:
    case pmctsGroupByTicketnumberOff:
        setGroupByTicket(f, command == pmctsGroupByTicketnumberOn);
        e.reread = true;
        break;
    case pmctsFilterShowAll:
        f.FilterStatus = klfstsAll;
        e.reread = true;
        break;
    case pmctsFilterNotAccounted:
        f.FilterStatus = klfstsNotAccounted;
        e.reread = true;
        break;
    case pmctsFilterAccounted:
        f.FilterStatus = klfstsAccounted;
        e.reread = true;
        break;
    case pmctsFilterNotToBeAccounted:
        f.FilterStatus = klfstsNotAccountable;
        e.reread = true;
        break;
    case pmctsFilterDateUserdefined:
        // Switches to the range already held in the filter and asks for no days;
        // pmctsFilterDateUserdefinedDialog is the command that asks for them.
        f.FilterDate = klfdDateUserdefined;
        e.filterDateChanged = true;
        break;
    case pmctsFilterAccountmodeOpenPopupMenu:
    case pmctsFilterBookingArchiveOpenPopupMenu:
    case pmctsFilterProjecttypeOpenPopupMenu:
    case pmctsFilterRecordLimitOpenPopupMenu:
    case pmctsGroupByOpenPopupmenu:
    case pmctsFilterStatusOpenPopupmenu:
    case pmctsFilterDateOpenPopupmenu:
        // Kept apart from openMainMenu because the dispatcher passes it on to OpenToolbarMenu to
        // tell the two kinds of menu apart.
        e.openFilterMenu = true;
        break;
    case pmctsShowChartOpenPopupmenu:
    case pmctsOptionsOpenPopupmenu:
        e.openMainMenu = true;
        break;
    case pmctsFilterAccountmode: {
        // The text carries the ordinal of the mode. It is checked against the enum's count before
        // the cast, so a text that is no number, a negative one or one past the end all give
        // klfamAll.
        const int mode = numberOr(data, klfamAll);
        f.FilterAccountMode = mode >= 0 && mode < EnumCount<TFilterAccountmodes> ? TFilterAccountmodes(mode) : klfamAll;
        e.reread = true;
        break;
    }
    case pmctsFilterBookingArchive:
        // The text has three forms: empty for no restriction, a key for one particular archive, or
        // the ordinal of a mode. Each branch sets both fields, so a key and a mode from different
        // choices never remain side by side.
        if (data.isEmpty()) {
            f.FilterBookingArchive = klfbaAll;
            f.FilterBookingArchive_Nr.clear();
        } else if (KLIsGuidKeyText(data)) {
            // With a particular archive chosen the mode goes back to klfbaAll, and the key alone
            // names the restriction.
            f.FilterBookingArchive = klfbaAll;
            f.FilterBookingArchive_Nr = data;
        } else {
            f.FilterBookingArchive_Nr.clear();
            const int mode = numberOr(data, klfbaAll);
            f.FilterBookingArchive =
                mode >= 0 && mode < EnumCount<TFilterBookingArchive> ? TFilterBookingArchive(mode) : klfbaAll;
        }
        e.reread = true;
        break;
    case pmctsFilterProjecttype:
        KLToggleKeyInList(f.FilterProjecttype_Nr, data);
        e.reread = true;
        break;
    case pmctsFilterSetRecordLimit:
        f.LimitRecordCount = numberOr(data, 0);
        e.reread = true;
        break;
    case pmctsMarkFullEntryOn:
    case pmctsMarkFullEntryOff:
        view.MarkFullEntry = command == pmctsMarkFullEntryOn;
        e.repaint = true;
        break;
    case pmctsShowDateOnlyOn:
        f.OptionsExt.include(kltsShowDateOnly);
        // The caption of the date column depends on this option as well, hence the extra flag
        // beside the repaint and the reread.
        e.dateColumnCaption = e.repaint = e.reread = true;
        break;
    case pmctsShowDateOnlyOff:
        f.OptionsExt.exclude(kltsShowDateOnly);
        e.dateColumnCaption = e.repaint = e.reread = true;
        break;
    case pmctsShowChartTime:
    case pmctsShowChartMoney:
        view.ChartMode = command == pmctsShowChartTime ? klcmShowTimes : klcmShowMoney;
        e.displayStatus = e.calcChart = true;
        // The pie is made of group nodes, so without a main grouping and without the user or
        // ticket level it has nothing to show. The chart mode is set all the same; the flag only
        // leads to a hint.
        e.askForGrouping = f.GroupBy == klgbtsNone && !f.GroupByUser && !f.GroupByTicketnumber;
        break;
    case pmctsShowChartOff:
        view.ChartMode = klcmNone;
        e.displayStatus = true;
        break;
    case pmctsShowChartLegendToogle:
    case pmctsShowChart3DToogle:
        toggleChart(view.ChartOptions, command == pmctsShowChartLegendToogle ? klctShowLegend : klctShow3D);
        e.displayStatus = true;
        // The legend and 3D options can be switched while no chart is shown; values are then not
        // calculated, only the option is kept.
        e.calcChart = view.ChartMode != klcmNone;
        break;
    case pmctsOptionsShowClientNumbersToggle:
        toggle(f.OptionsExt, kltsOptionShowClientNumbers);
        e.reread = true;
        break;
    case pmctsOptionsShowProjectNumbersToggle:
        toggle(f.OptionsExt, kltsOptionShowProjectNumbers);
        e.reread = true;
        break;
    case pmctsOptionsShowPersNumbersToggle:
        toggle(f.OptionsExt, kltsOptionShowPersNumbers);
        e.reread = true;
        break;
    case pmctsOptionsDisplayTimesDecimalToggle:
        toggle(f.OptionsExt, kltsOptionDisplayTimesDecimal);
        e.reread = true;
        break;
    case pmctsOptionsShowCalendarToggle:
        toggle(f.OptionsExt, kltsOptionShowCalendar);
        e.reread = true;
        break;
    case pmctsOptionsShowTicketPanelToggle:
        toggle(f.OptionsExt, kltsOptionShowTicketpanel);
        e.reread = true;
        break;
    case pmctsMultilineOff:
        f.OptionsExt.exclude(kltsMultiline);
        e.displayStatus = e.reread = true;
        break;
    case pmctsMultilineOn:
        f.OptionsExt.include(kltsMultiline);
        e.displayStatus = e.reread = true;
        break;
    case pmctsRoundModeNone:
        f.RoundMode = rtsmNone;
        e.reread = true;
        break;
    case pmctsRoundModeTimestamp:
        f.RoundMode = rtsmTimestamp;
        e.reread = true;
        break;
    case pmctsRoundModeToggle:
        // Any mode other than rtsmTimestamp counts as off here and switches rounding on.
        f.RoundMode = f.RoundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
        e.reread = true;
        break;
    default:
        // Tells the dispatcher that this is no view setting and that its own switch has to take
        // the command.
        e.handled = false;
        break;
    }
    return e;
}

void KLTimestampsTellChartNeedsGrouping(void *owner)
{
    showInfo(owner,
             QStringLiteral("Bitte wählen Sie erst eine Gruppierung um deren Ergebnis im Kuchendiagramm anzeigen zu "
                            "können."),
             QString(), QStringLiteral("{7745BAF1-1D93-47DD-99E6-EF9A31263F35}"));
}

// ---- who acts

TKLTimestampsActor KLCurrentTimestampsActor()
{
    // Gathers the rights once into a plain value. The functions below take the actor as a
    // parameter and do not look up the current user's rights themselves, so one command works with
    // one consistent set.
    const TKLTimestampsRights r = KLCurrentTimestampsRights();
    TKLTimestampsActor a;
    a.user_nr = KLCurrentUserNr();
    // Either is enough: being an administrator or holding the right to edit others' entries.
    a.mayChangeOthers = KLCurrentUserIsAdmin() || r.editOthers;
    a.mayEdit = r.editTimestamp;
    // The right to edit includes comments; the comment-only right opens KLSetCommentOfTimestamps
    // but neither join nor duplicate, which test mayEdit.
    a.mayEditComment = r.editTimestamp || r.editCommentOnly;
    a.mayChangeState = r.changeState;
    a.mayBookClosedProjects = r.bookClosedProjects;
    return a;
}

void KLTimestampsTellArchived(void *owner)
{
    showInfo(owner,
             QStringLiteral("Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                            "geändert werden."),
             QStringLiteral("Buchungsarchiv"), QString());
}

// ---- join

TKLTimestampJoinPlan KLPlanTimestampJoin(const std::vector<TTimestampRec> &entries, const TKLTimestampsActor &actor)
{
    // Decides without asking or writing. The outcome is ok, a refusal with its text, or neither
    // for an empty list. The first broken rule ends the check, so the figures in a refused plan
    // may cover just part of the entries.
    TKLTimestampJoinPlan plan;
    const TTimestampRec *previous = nullptr;
    for (const TTimestampRec &e : entries) {
        if (!actor.mayChange(e)) {
            plan.refusal = QStringLiteral("Sie können nur eigene Zeitstempel zusammenfassen.");
            return plan;
        }
        if (previous) {
            // Comparing each entry with the one before is enough: if every neighbouring pair
            // agrees on user, state and project, all entries do.
            if (!sameKey(previous->user_nr, e.user_nr)) {
                plan.refusal = QStringLiteral("Sie können nur Zeitstempel eines einzelnen Mitarbeiters zusammenfassen.");
                return plan;
            }
            if (previous->timestampstate != e.timestampstate) {
                plan.refusal = QStringLiteral("Sie können nur Zeitstempel mit gleichem Abrechnungsstatus zusammenfassen.");
                return plan;
            }
            if (!sameKey(previous->project_nr, e.project_nr)) {
                plan.refusal = QStringLiteral("Sie können nur Zeitstempel desselben Projekts zusammenfassen.");
                return plan;
            }
            if (e.TillTime.days() == 0.0) {
                plan.refusal = QStringLiteral("Der laufende Zeitstempel kann nicht zusammengefasst werden.");
                return plan;
            }
        }
        // The first entry sets start and end without a comparison, since the plan holds no real
        // times until then. After that they widen to the earliest start and the latest end,
        // whatever the order of the selection.
        if (!previous || secondsOf(e.FromTime) < secondsOf(plan.start))
            plan.start = e.FromTime;
        if (!previous || secondsOf(e.TillTime) > secondsOf(plan.end))
            plan.end = e.TillTime;
        plan.minutes += e.MinutesNeeded;
        plan.pause += e.MinutesPause;
        const QString comment = e.nodecomment.trimmed();
        // A comment equal to all the text gathered so far is not repeated: entries commented A, A
        // and B give A and B on two lines. Blank comments add no empty line.
        if (!comment.isEmpty() && comment != plan.comment) {
            if (!plan.comment.isEmpty())
                plan.comment += QStringLiteral("\r\n");
            plan.comment += comment;
        }
        // Neighbours may touch at either end, so a list sorted upwards or downwards gives the same
        // result: 8:00 to 9:00 beside 9:00 to 10:00 has no gap in either order, while a start at
        // 9:15 sets the flag.
        if (previous && secondsOf(e.FromTime) != secondsOf(previous->TillTime)
            && secondsOf(e.TillTime) != secondsOf(previous->FromTime))
            plan.hasGaps = true;
        previous = &e;
    }
    // An empty list leaves ok false and the refusal empty, which the caller takes as a silent end.
    if (!previous)
        return plan;
    plan.project_nr = entries.front().project_nr;
    plan.user_nr = entries.front().user_nr;
    // Start is the earliest and end the latest time of all entries, so this one comparison covers
    // the whole selection.
    if (DayNumberOf(plan.start) != DayNumberOf(plan.end)) {
        plan.refusal = QStringLiteral("Sie können nur Zeitstempel des gleichen Tages zusammenfassen.");
        return plan;
    }
    // The part of the span covered by neither work nor pause. 8:00 to 9:00 and 9:30 to 10:00
    // without pauses span 120 minutes, hold 90 and leave a gap of 30. Overlapping entries can make
    // it negative.
    plan.gap = GetDurationMinutes(0, plan.start, plan.end) - plan.minutes - plan.pause;
    plan.ok = true;
    return plan;
}

QString KLTimestampJoinKeepGapsCaption(int gap)
{
    return QStringLiteral("Lücken übernehmen und Gesamtdauer um %1 Min. verlängern").arg(gap);
}

bool KLJoinTimestamps(void *owner, const std::vector<TTimestampRec> &entries, const QString &remainingNr,
                      const TKLTimestampsActor &actor)
{
    // Ends without a message: the right is missing or there is nothing to join.
    if (!actor.mayEdit || entries.size() < 2)
        return false;
    // One archived entry stops the whole join before any question is asked, unlike the change of
    // state, which skips just that entry.
    for (const TTimestampRec &e : entries)
        if (IsGUIDSet(e.bookingarchive_nr)) {
            KLTimestampsTellArchived(owner);
            return false;
        }
    const TKLTimestampJoinPlan plan = KLPlanTimestampJoin(entries, actor);
    if (!plan.ok) {
        if (!plan.refusal.isEmpty())
            warnJoin(owner, plan.refusal);
        return false;
    }
    // The entry named by remainingNr survives the join; if the key is empty or not in the
    // selection, the first entry does. Its record is rewritten and the others are cancelled.
    const TTimestampRec *remaining = &entries.front();
    for (const TTimestampRec &e : entries)
        if (!remainingNr.isEmpty() && sameKey(e.times_nr, remainingNr))
            remaining = &e;
    // Checked for all entries before the first question, so that an unusable key cannot turn up
    // halfway through the writes.
    for (const TTimestampRec &e : entries)
        if (!KLIsGuidKeyText(e.times_nr) || !KLModelKeysUsable({e.todo_nr, e.project_nr, e.user_nr}))
            return false;

    bool keepGaps = false;
    if (plan.hasGaps) {
        TNotification n;
        n.caption = kJoinCaption;
        n.text = QStringLiteral("Alle zusammenzufassenden Zeitstempel müssen lückenlos aneinander hängen.\r\rWas wollen "
                                "Sie mit den vorhandenen Lücken tun?");
        n.type = TMsgDlgType::mtConfirmation;
        n.icon = QStringLiteral("icoClock");
        // Captions and button results belong together by position: 100 keeps the gaps, 101 removes
        // them, 102 cancels.
        n.buttonCaptions = {KLTimestampJoinKeepGapsCaption(plan.gap),
                            QStringLiteral("Lücken entfernen und Gesamtdauer beibehalten"),
                            QStringLiteral("Abbrechen")};
        n.buttons = {100, 101, 102};
        n.defaultResult = 102;
        n.owner = owner;
        const int answer = Notify(n);
        // Compares with the two positive answers and not with 102, so a dialog left in some other
        // way counts as cancelled too.
        if (answer != 100 && answer != 101)
            return false;
        keepGaps = answer == 100;
    } else {
        const QString text = QStringLiteral("Wollen Sie wirklich die %1 gewählten Zeitstempel von\r\n\r\n%2 bis "
                                            "%3\r\n\r\nzusammenfassen?")
                                 .arg(entries.size())
                                 .arg(DateTimeToStr(plan.start), DateTimeToStr(plan.end));
        if (!AskYesNo(owner, text, kJoinCaption, QStringLiteral("{272D7E81-25E1-4653-895F-F94BD674D016}")))
            return false;
    }

    // Starts from the plan as it stands; depending on the answer either the minutes grow to fill
    // the span or the end moves to fit the minutes.
    TDateTime end = plan.end;
    int minutes = plan.minutes;
    int addToProject = 0;
    if (keepGaps) {
        // the pauses stay pauses: the minutes are the span less the pauses
        minutes = GetDurationMinutes(plan.pause, plan.start, plan.end);
        // Joining keeps the sum of the entries' own minutes, so only the gap, 30 in that example,
        // goes on top of the totals. A negative gap from overlaps adds nothing.
        addToProject = std::max(0, plan.gap);
    } else {
        // Without the gaps the end follows from the duration: a start at 8:00 with 90 minutes and
        // no pause ends at 9:30, although the last entry ended at 10:00. Where there was no gap,
        // this arrives at the old end.
        end = addMinutes(plan.start, plan.pause + plan.minutes);
    }

    // Upper case makes two spellings of one key fall together, so each task is recalculated once.
    QSet<QString> tasks;
    for (const TTimestampRec &e : entries)
        if (IsGUIDSet(e.todo_nr))
            tasks.insert(e.todo_nr.toUpper());
    // Cancelling, rewriting and the totals belong to one transaction: a step that returns false
    // makes the whole fail, and the message below relies on that when it says that nothing was
    // joined.
    const bool joined = KLModelInTransaction([&](TKLADConnection *adc) {
        for (const TTimestampRec &e : entries) {
            if (sameKey(e.times_nr, remaining->times_nr))
                continue;
            // The other entries are marked as cancelled and not deleted. Because of "storniert is
            // null" an entry cancelled by someone else in the meantime matches no row, and the
            // count other than 1 ends the join.
            if (KLModelExecRows(adc,
                                QStringLiteral("update times set storniert = :now, lastchange = :utcnow, "
                                               "LastChangeBy_Nr = :kluser_nr, storniertvon_nr = :kluser_nr "
                                               "where times_nr = ? and storniert is null"),
                                {e.times_nr})
                != 1)
                return false;
        }
        // Lies between cancelling the others and rewriting the remaining entry, the moment at
        // which their time would be lost if the transaction did not hold both together.
        KLFaultPoint("timestamps.join.remaining");
        // The remaining entry takes over the joined times, minutes, pauses and comment and is
        // marked as a manual entry; itemdate follows the new start.
        if (KLModelExecRows(adc,
                            QStringLiteral("update times set fromtime = ?, tilltime = ?, minutesneeded = ?, "
                                           "minutespause = ?, itemdate = ?, comment = ?, LastChange = :utcnow, "
                                           "manualentry = 1, LastChangeBy_Nr = :kluser_nr where times_nr = ? "),
                            {sqlTime(plan.start), sqlTime(end), minutes, plan.pause, sqlTime(DateOf(plan.start)),
                             plan.comment, remaining->times_nr})
            != 1)
            return false;
        if (addToProject > 0 && !AddMinutesToTotals(plan.project_nr, QString(), plan.user_nr, addToProject, adc))
            return false;
        // Comes after the writes and uses the same connection, so the recalculation sees the
        // cancelled and the rewritten entries before they are committed.
        for (const QString &task : tasks)
            if (!RecalcTaskMinutes(task, adc))
                return false;
        return true;
    });
    if (!joined) {
        tellError(owner,
                  QStringLiteral("Der Zeitstempel vom %1 konnte nicht geändert werden. Es wurde nichts zusammengefasst.")
                      .arg(entryText(*remaining)),
                  kJoinCaption);
        return false;
    }
    // Sent only once the transaction has succeeded, so whoever reads the project in response finds
    // the joined data.
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, plan.project_nr);
    return true;
}

// ---- billing state

QString KLTimestampStateText(int state)
{
    // The numbers are those stored in the state column and those the dispatcher derives from its
    // three state commands. An unknown state gives a null string.
    switch (state) {
    case 0: return QStringLiteral("Verrechnen");
    case 1: return QStringLiteral("Nicht verrechnen");
    case 2: return QStringLiteral("Bereits verrechnet");
    default: return QString();
    }
}

TKLTimestampStateResult KLSetStateOfTimestamps(void *owner, const std::vector<TTimestampRec> &entries, int state,
                                               const TKLTimestampsActor &actor)
{
    // Returned untouched when a right is missing, the state is out of range or the question is
    // declined; the caller then reads nothing again.
    TKLTimestampStateResult result;
    // The range matches KLTimestampStateText, so the question below always has a text to show.
    if (!actor.mayChangeState || state < 0 || state > 2 || entries.empty())
        return result;
    const QString caption = QStringLiteral("Zeitstempelstatus ändern");
    if (!AskYesNo(owner,
                  QStringLiteral("Wollen Sie wirklich den Status der %1 gewählten Zeitstempel "
                                 "auf\r\n\r\n\"%2\"\r\n\r\nsetzen?")
                      .arg(entries.size())
                      .arg(KLTimestampStateText(state)),
                  caption, QStringLiteral("{75D9C50F-6165-45AC-8218-BD127FD64045}")))
        return result;
    result.asked = true;
    KLModelWaitCursor wait;
    // Collected before the checks, so that skipped and failed entries are read again as well and
    // the list shows what is really stored. Up to 10 selected entries are returned for single
    // rereads; from 11 on the whole list is read.
    QStringList selected;
    for (const TTimestampRec &e : entries) {
        selected << e.times_nr;
        // Foreign entries without the right to change them are passed over silently; archived ones
        // below are reported.
        if (!KLIsGuidKeyText(e.times_nr) || !actor.mayChange(e))
            continue;
        if (IsGUIDSet(e.bookingarchive_nr)) {
            KLTimestampsTellArchived(owner);
            continue;
        }
        // The update clears invoiceitem_nr, so an entry tied to an invoice loses that link by its
        // change of state. That is worth a question of its own, for each such entry.
        if (IsGUIDSet(e.invoiceitem_nr)) {
            // Looked up merely to name the invoice in the question; the result has no influence on
            // what is written.
            const QString number = KLModelFirstValue(
                nullptr,
                QStringLiteral("select i.invoicenumber from invoiceitems ii inner join invoices i on i.invoice_nr = "
                               "ii.invoice_nr where ii.invoiceitem_nr = :item "),
                {{QStringLiteral("item"), e.invoiceitem_nr}});
            TNotification n;
            n.caption = QStringLiteral("Rechnungsverknüpfung auflösen");
            n.text = QStringLiteral("Der Zeitstempel ist mit Rechnungsnummer \"%1\" verknüpft.\r\rDie Verbindung wird "
                                    "durch das Ändern des Zeitstempelstatus getrennt.\r\rWollen Sie wirklich "
                                    "fortfahren?")
                         .arg(number);
            n.type = TMsgDlgType::mtConfirmation;
            n.buttons = {mrYes, mrNo, mrCancel};
            n.defaultResult = mrNo;
            n.dontAskAgainKey = QStringLiteral("{17B01FE0-4373-44FC-9D8F-73511FAFE559}");
            n.owner = owner;
            const int answer = Notify(n);
            // Cancel ends the loop, while No passes over this entry only. Entries changed before
            // stay changed, because each one is written on its own and not in a common
            // transaction.
            if (answer == mrCancel)
                break;
            if (answer != mrYes)
                continue;
        }
        if (KLModelExecRows(nullptr,
                            QStringLiteral("update times set state = ?, invoiceitem_nr = null, LastChange = :utcnow, "
                                           "LastChangeBy_Nr = :kluser_nr where times_nr = ? "),
                            {state, e.times_nr})
            != 1) {
            tellError(owner,
                      QStringLiteral("Der Status des Zeitstempels vom %1 konnte nicht geändert werden.").arg(entryText(e)),
                      caption);
            // A failed entry does not stop the rest; it is simply missing from changed.
            continue;
        }
        result.changed << e.times_nr;
    }
    // a few entries are read again one by one, many by reading the list
    if (entries.size() > 10)
        result.fullReread = true;
    else
        result.reread = selected;
    return result;
}

// ---- comment

QStringList KLSetCommentOfTimestamps(void *owner, const std::vector<TTimestampRec> &entries, const QString &text,
                                     bool confirm, const TKLTimestampsActor &actor)
{
    // Holds the keys of the entries really written, so the caller can read just those again.
    QStringList written;
    if (!actor.mayEditComment || entries.empty())
        return written;
    // A single entry is overwritten without asking, and so are several if the caller passes
    // confirm as false, as it does after the user has typed the text.
    if (confirm && entries.size() != 1
        && !AskYesNoQuestion(owner,
                             QStringLiteral("Wollen Sie wirklich die %1 ausgewählten Zeitstempelkommentare "
                                            "mit\r\r\"%2\"\r\rüberschreiben?")
                                 .arg(entries.size())
                                 .arg(text),
                             QStringLiteral("Zeitstempelkommentar überschreiben"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoQuestion"), mrYes,
                             QStringLiteral("{4AA71354-5E4E-4413-9691-4CFCCFAC1E4F}")))
        return written;
    for (const TTimestampRec &e : entries) {
        // Unusable keys, entries the actor may not change and archived ones are left out without a
        // message; their keys are absent from the result.
        if (!KLIsGuidKeyText(e.times_nr) || !actor.mayChange(e) || IsGUIDSet(e.bookingarchive_nr))
            continue;
        if (KLModelExecRows(nullptr,
                            QStringLiteral("update times set comment = ?, LastChange = :utcnow, "
                                           "LastChangeBy_Nr = :kluser_nr where times_nr = ? "),
                            {text, e.times_nr})
            == 1)
            written << e.times_nr;
    }
    return written;
}

// ---- duplicate

namespace {

// The target day asked of the user (preset today); false unless confirmed with a day.
bool askTargetDay(void *owner, const QString &caption, TDateTime &day)
{
    // Any time of day is removed before and after the dialog, so the caller gets a plain day.
    day = DateOf(Now());
    if (!InputDateTimeDialog(owner, caption, QStringLiteral("Zieldatum"), QString(), day) || day.days() <= 0.0)
        return false;
    day = DateOf(day);
    return true;
}

void announceProjects(const QStringList &projects)
{
    for (const QString &project : projects)
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project);
}

} // namespace

TKLTimestampsDuplicateResult KLDuplicateTimestamps(void *owner, const std::vector<TTimestampRec> &entries,
                                                   const TKLTimestampsActor &actor)
{
    TKLTimestampsDuplicateResult result;
    if (!actor.mayEdit || entries.empty())
        return result;
    TDateTime day;
    if (!askTargetDay(owner, QStringLiteral("%1 Zeitstempel duplizieren").arg(entries.size()), day))
        return result;
    KLModelWaitCursor wait;
    for (const TTimestampRec &e : entries) {
        // Foreign and archived entries are skipped silently; the caption of the day dialog has
        // counted them nevertheless, as it gives the size of the selection.
        if (!actor.mayChange(e) || IsGUIDSet(e.bookingarchive_nr))
            continue;
        // A running entry has no end yet and therefore no finished duration to copy; the remaining
        // entries are still copied.
        if (e.TillTime.days() == 0.0) {
            tellError(owner, QStringLiteral("Ein laufender Zeitstempel kann nicht dupliziert werden."),
                      QStringLiteral("Zeitstempel Duplizieren"));
            continue;
        }
        // A refusal here ends the loop but not the command: copies made so far stay, are announced
        // below, and the result is ok.
        if (!CheckProjectEstimate(owner, e.project_nr, e.MinutesNeeded, true))
            break;
        QString newKey;
        if (!CopyTimestampToDate(e.times_nr, newKey, day) || newKey.isEmpty())
            return result;
        result.newKeys << newKey;
        result.projects << e.project_nr;
    }
    announceProjects(result.projects);
    // Means that the run came to its end, not that something was copied; if all entries were
    // skipped newKeys is empty, which the dispatcher checks before taking the last key.
    result.ok = true;
    return result;
}

TKLTimestampsDuplicateResult KLDuplicateTimestampsOfDay(void *owner, TDateTime day, const TKLTimestampsActor &actor)
{
    TKLTimestampsDuplicateResult result;
    if (!actor.mayEdit || day.days() <= 0.0)
        return result;
    // Shown before the target day is asked, because the selection plays no part here: the source
    // is the whole day of the current user. Cancelling the day dialog is still a way out.
    showInfo(owner,
             QStringLiteral("WICHTIG: Diese Funktion dupliziert alle Zeiten eines Tages des angemeldeten Mitarbeiters "
                            "auf ein anderes Datum. Dies ist projektübergreifend und nicht auf die in der Ansicht "
                            "gezeigten Zeitstempel begrenzt."),
             QStringLiteral("Tag duplizieren"), QStringLiteral("{C95CA92E-B5CC-4205-9D4B-CEEB44363D55}"));
    TDateTime target;
    const QString caption =
        QStringLiteral("Tag duplizieren: %1").arg(FormatDateTime(QStringLiteral("ddd"), day) + QStringLiteral(", ")
                                                  + DateToStr(day));
    if (!askTargetDay(owner, caption, target))
        return result;
    KLModelWaitCursor wait;
    // The day is read as a half-open range, from 0:00 up to but not including 0:00 of the next
    // day, so an entry starting at 23:59:59 belongs to it and one starting at midnight does not.
    const TDateTime from = DateOf(day);
    struct Row {
        QString times_nr, project_nr;
        int minutes;
    };
    // Filled completely before the first copy is made. If the target is the source day, the new
    // copies cannot slip into the list that is being copied.
    std::vector<Row> rows;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select times_nr,project_nr,minutesneeded from times where fromtime "
                                                  ">= :dfrom and fromtime < :dtill and storniert is null and "
                                                  "user_nr = :unr"),
                                   {{QStringLiteral("dfrom"), sqlTime(from)},
                                    {QStringLiteral("dtill"), sqlTime(TDateTime(from.days() + 1))},
                                    {QStringLiteral("unr"), actor.user_nr}},
                                   false, nullptr);
        if (q)
            for (q->First(); !q->Eof(); q->Next())
                rows.push_back({q->Fields(0).AsString(), q->Fields(1).AsString(),
                            q->Fields(2).IsNull() ? 0 : q->Fields(2).AsInteger()});
    } catch (const std::exception &) {
        // A failed query ends with ok false before anything has been copied.
        return result;
    }
    // Needs no mayChange per entry, since the query returns only those of the actor.
    for (const Row &r : rows) {
        if (!CheckProjectEstimate(owner, r.project_nr, r.minutes, true))
            break;
        QString newKey;
        if (!CopyTimestampToDate(r.times_nr, newKey, target) || newKey.isEmpty())
            return result;
        result.newKeys << newKey;
        result.projects << r.project_nr;
    }
    announceProjects(result.projects);
    result.ok = true;
    return result;
}

// ---- start and stop

TKLTimestampsStartTarget KLTimestampsStartTargetOf(const TTimestampRec *row, const TKLTimestampsFilter &filter)
{
    // The focused row decides alone: its project and, if it has one, its task. Only without a row
    // do the list's own restrictions count, the project first and then the parent project, and no
    // task is named.
    TKLTimestampsStartTarget t;
    if (row) {
        t.project_nr = row->project_nr;
        t.todo_nr = IsGUIDSet(row->todo_nr) ? row->todo_nr : QString();
        return t;
    }
    t.project_nr = IsGUIDSet(filter.MasterProject_Nr) ? filter.MasterProject_Nr : filter.MasterParent_Project_Nr;
    return t;
}

QString KLTimestampsUsableKey(const QString &key)
{
    // Both tests are needed: the key has to be set and has to have the shape of a key. Everything
    // else becomes an empty string, so callers need only isEmpty.
    return IsGUIDSet(key) && KLIsGuidKeyText(key) ? key : QString();
}

QString KLTimestampsFirstUsableKey(std::initializer_list<QString> candidates)
{
    // The order of the list is the order of preference. The first usable key wins, and an unusable
    // one does not block those after it.
    for (const QString &key : candidates)
        if (const QString k = KLTimestampsUsableKey(key); !k.isEmpty())
            return k;
    return QString();
}

TKLTimestampsNewEntryPreset KLTimestampsNewEntryPresetOf(const TTimestampRec *focused,
                                                         const TKLTimestampsFilter &filter,
                                                         const QString &currentUser_nr)
{
    TKLTimestampsNewEntryPreset p;
    // Stands in when no row is focused; its fields then fall through as unusable candidates and
    // the code below needs no null check.
    const TTimestampRec none;
    const TTimestampRec &row = focused ? *focused : none;
    // The task comes from the list's restriction alone and is not taken from the focused row.
    p.todo_nr = KLTimestampsUsableKey(filter.MasterTodo_Nr);
    p.project_nr = KLTimestampsFirstUsableKey({filter.MasterProject_Nr, row.project_nr});
    // The row's client is offered only if a project was found, so a preset without a project gets
    // its client from the filter or not at all.
    p.client_nr =
        KLTimestampsFirstUsableKey({filter.MasterClient_Nr, p.project_nr.isEmpty() ? QString() : row.client_nr});
    // a list of several employees names none of them
    const QStringList users = filter.FilterUser_Nr.split(u';', Qt::SkipEmptyParts);
    // A filter "A;B" splits into two and offers nothing, so the row's employee comes next and then
    // the current user. A filter with one key wins over both.
    p.user_nr = KLTimestampsFirstUsableKey(
        {users.size() == 1 ? users.front().trimmed() : QString(), row.user_nr, currentUser_nr});
    return p;
}

QStringList KLTimestampsEditRereadKeys(const TTimestampRec &edited, const std::vector<const TTimestampRec *> &rows)
{
    // The edited entry always comes first; rows of the same employee that touch it in time follow,
    // without duplicates.
    QStringList keys{edited.times_nr};
    // A time of 0 stands for no time, so two open ends do not count as the same moment. Otherwise
    // the difference is rounded to whole seconds, which absorbs the inexact fractions of a day.
    const auto sameMoment = [](TDateTime a, TDateTime b) {
        return a.days() > 0 && b.days() > 0 && std::llround((a.days() - b.days()) * 86400.0) == 0;
    };
    // Rows may be null or group nodes; neither names an entry and both are passed over.
    for (const TTimestampRec *rec : rows) {
        if (!rec || rec->nodetype != nttsTimestamp || KLSameKey(rec->times_nr, edited.times_nr) ||
            !KLSameKey(rec->user_nr, edited.user_nr) || keys.contains(rec->times_nr))
            continue;
        // With an edited entry from 9:00 to 10:00, a row ending at 9:00 matches the first test and
        // one starting at 10:00 the second. A row that merely overlaps matches neither.
        if (sameMoment(rec->TillTime, edited.FromTime) || sameMoment(rec->FromTime, edited.TillTime))
            keys << rec->times_nr;
    }
    return keys;
}

namespace {

// The text trimmed, its trailing line breaks removed and trimmed again.
QString commentOfItem(const QString &text)
{
    QString t = text.trimmed();
    while (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t.trimmed();
}

} // namespace

QStringList KLTimestampsCommentMenuClick(TKLTimestampsCommandHost &host, const TKLTimestampsCommentItem &item,
                                         const TKLTimestampsCommandServices &services)
{
    const TKLTimestampsActor actor = KLCurrentTimestampsActor();
    if (!actor.mayEditComment)
        return {};
    // The text comes from one of three places: the text phrase picker, the menu item itself or an
    // input box. It is settled before any entry is touched, so cancelling changes nothing.
    QString text;
    bool confirm = true;
    // A key that is present but counts as empty marks the item that opens the text phrases; an
    // item without a key goes to the other branch.
    if (IsGUIDEmpty(item.Guid_Nr) && !item.Guid_Nr.isEmpty()) {
        if (!call(services.PickTextphrase, "text phrases", host.Owner(), text))
            return {};
    } else {
        // String2 is the text to set. If nothing is left of it after trimming, the user is asked,
        // with String3 as the preset.
        text = commentOfItem(item.String2);
        if (text.isEmpty()) {
            TTextQuery q;
            q.caption = QStringLiteral("Kommentar eingeben");
            q.label = QStringLiteral("Text");
            q.owner = host.Owner();
            text = commentOfItem(item.String3);
            if (!CurrentNotifier()->askText(q, text) || text.trimmed().isEmpty())
                return {};
            // The user has just typed the text for this purpose, so the question about overwriting
            // several comments is left out.
            confirm = false;
        }
    }
    // Returns only what was written, so skipped entries are not read again.
    const QStringList written = KLSetCommentOfTimestamps(host.Owner(), host.SelectedEntries(), text, confirm, actor);
    for (const QString &times_nr : written)
        host.ReadEntry(times_nr);
    host.Repaint();
    return written;
}

QString KLTimestampsCommentMemoKey()
{
    return QStringLiteral("Memo_TqvKLTreeTimestampsBase_Comment");
}

// ---- the map

QString KLTimestampsMapSearchAddress()
{
    return KLReadUserParam(QStringLiteral("Zeitstempel"), QStringLiteral("MapSearchAddress"),
                           QStringLiteral("https://www.openstreetmap.org/search"))
        .toString()
        .trimmed();
}

QString KLTimestampsMapUrl(const QString &searchAddress, const QString &location)
{
    // A setting that was cleared on purpose switches the map off: the empty result makes
    // KLShowTimestampLocationOnMap show its hint and open nothing.
    if (searchAddress.trimmed().isEmpty())
        return QString();
    QUrl url(searchAddress.trimmed());
    // Other parameters of the configured address survive; only q is replaced. An address with
    // layer=x and q=old keeps layer=x and gets the new place.
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("q"));
    // Encoded beforehand because QUrlQuery leaves a plus sign alone, and a server may read that as
    // a space: "A+B" goes in as "A%2BB".
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(location.trimmed())));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool KLShowTimestampLocationOnMap(void *owner, const QString &location)
{
    // A blank place ends silently; a missing map address further down is explained to the user,
    // since it is a matter of settings.
    if (location.trimmed().isEmpty())
        return false;
    const QString url = KLTimestampsMapUrl(KLTimestampsMapSearchAddress(), location);
    if (url.isEmpty()) {
        showInfo(owner,
                 QStringLiteral("Es ist keine Adresse eines Kartendienstes eingestellt (Einstellung "
                                "\"MapSearchAddress\" im Bereich \"Zeitstempel\")."),
                 QStringLiteral("Ort auf Karte anzeigen"), QString());
        return false;
    }
    return CurrentDesktopHost()->openUrl(url);
}

// ---- the dispatcher

namespace {

TKLTimestampsCommandServices defaultTimestampsCommandServices()
{
    // Fills only the services that can be served from here. Those left out, such as the export,
    // the clipboard or the text phrases, stay unset, and call logs them when their command is run.
    TKLTimestampsCommandServices s;
    // The lambda fetches the current interaction when the command runs, so a later exchange of it
    // takes effect without building the services anew.
    s.SplitTimestamp = [](void *owner, const QString &times_nr, QString &newTimesNr) {
        return CurrentInteraction()->splitTimeEntry(owner, times_nr, newTimesNr);
    };
    s.StartTimestamp = [](void *owner, const TKLTimestampsStartTarget &t, const QString &comment, bool retro) {
        return StartTimestampSimple(owner, t.project_nr, t.todo_nr, QString(), retro, comment, 0);
    };
    s.StopActiveTimestamp = [](void *owner) { return StopActiveTimestamp(owner); };
    s.DiscardActiveTimestamp = [](void *owner) { return DiscardActiveTimestamp(owner); };
    s.RebookActiveTimestamp = [](void *owner) { return RebookActiveTimestamp(owner); };
    s.CutActiveTimestamp = [](void *owner) { return CutActiveTimestamp(owner); };
    s.EndForeignRunningTimestamp = [](void *owner, const QString &times_nr) {
        return FinishForeignTimestamp(owner, times_nr);
    };
    s.ShowLocationOnMap = [](const QString &location) { KLShowTimestampLocationOnMap(nullptr, location); };
    // The interface passes kind and state as plain numbers; the casts back to the enums happen
    // here.
    s.ItemChanged = [](int kind, int state, const QString &key) {
        KLItemChanged(TKLItemType(kind), TKLItemChangedState(state), key);
    };
    return s;
}

} // namespace

KL_DEFINE_SLOT(KLTimestampsCommandServices, defaultTimestampsCommandServices())

namespace {

// The start commands; false when the comment input was cancelled (the command
// then ends at once).
bool startCommand(TKLTimestampsCommandHost &host, TqvKLTreeTimestampsPopupmenuCommand command,
                  const TKLTimestampsCommandServices &services)
{
    const TKLTimestampsFilter &f = host.View().filter;
    const TKLTimestampsStartTarget target = KLTimestampsStartTargetOf(host.FocusedRow(), f);
    // A task is started directly in either mode. Only a start without a task, in a list that works
    // through the project manager, is passed on as a message.
    if (!f.has(kltsStartStopViaProjectmanager) || IsGUIDSet(target.todo_nr)) {
        QString comment;
        if (command == pmctsStartProjectWithComment) {
            TTextQuery q;
            q.caption = IsGUIDSet(target.todo_nr) ? QStringLiteral("Aufgabe mit Kommentar starten")
                                                  : QStringLiteral("Projekt mit Kommentar starten");
            q.label = QStringLiteral("Kommentar");
            q.owner = host.Owner();
            // The entry is not started and no repaint follows; the false travels up and ends the
            // command at once.
            if (!CurrentNotifier()->askText(q, comment))
                return false;
        }
        // The status display is refreshed only if the start went through; the repaint below
        // follows in both cases.
        if (call(services.StartTimestamp, "start", host.Owner(), target, comment,
                 command == pmctsStartProjectRetroactively))
            host.DisplayStatus();
    } else if (services.ItemChanged) {
        const int kind = command == pmctsStartProject ? klitStartProject
                         : command == pmctsStartProjectRetroactively ? klitStartProjectRetroactively
                                                                     : klitStartProjectWithComment;
        // Only announces the wish to start. There is no result to evaluate here, and a comment is
        // not asked for on this route.
        services.ItemChanged(kind, klicsNone, target.project_nr);
    }
    host.Repaint();
    return true;
}

} // namespace

bool KLExecuteTimestampsCommand(TKLTimestampsCommandHost &host, TqvKLTreeTimestampsPopupmenuCommand command,
                                const QString &guid_nr, const QString &data, const TKLTimestampsCommandServices &services)
{
    // Taken once at the start; the rule below judges the command by this state. While the list is
    // being read its rows are in flux, so no command runs.
    const TKLTimestampsCommandContext context = host.CommandContext();
    if (context.reading)
        return false;
    // An explicit key has precedence over the selection. The variable lives until the end:
    // duplicate and split put the new entry's key into it, and Read and AfterCommand receive
    // whatever it holds then.
    QString key = guid_nr.isEmpty() ? host.SelectedTimes_Nr() : guid_nr;
    // the rule is asked again here: a key or a stale menu never runs a disabled command
    if (!KLTimestampsCheckEnabled(command, key, context)) {
        qCInfo(klTimestampsCommandsLog) << "command" << int(command) << "not enabled";
        return false;
    }
    // The host has the last word; up to this point nothing has been changed.
    if (!host.BeforeCommand(command, key))
        return false;

    void *owner = host.Owner();
    bool reread = false;
    // Works on the host's own settings, so they already hold the new values when the host's
    // methods below are called.
    const TKLTimestampsViewEffect view = KLTimestampsViewCommand(host.View(), command, data);
    if (view.handled) {
        // Only remembered here; the reading itself happens once at the end, after all display
        // updates.
        reread = view.reread;
        if (view.dateColumnCaption)
            host.UpdateDateColumnCaption();
        if (view.filterDateChanged)
            host.FilterDateChanged();
        if (view.displayStatus)
            host.DisplayStatus();
        if (view.calcChart)
            host.CalcChart();
        if (view.askForGrouping)
            KLTimestampsTellChartNeedsGrouping(owner);
        if (view.openFilterMenu || view.openMainMenu)
            host.OpenToolbarMenu(command, view.openFilterMenu);
        if (view.repaint)
            host.Repaint();
    } else {
        switch (command) {
        case pmctsNew: {
            // Works on a copy, so whatever ActionNew puts into it does not reach Read or
            // AfterCommand.
            QString newKey = key;
            host.ActionNew(newKey);
            break;
        }
        case pmctsEdit:
            host.ActionEdit(key);
            break;
        case pmctsDelete:
            host.ActionDelete(key);
            break;
        case pmctsPrint:
            host.ActionPrint(key, QString());
            break;
        case pmctsSetStateAccountNormal:
        case pmctsSetStateDontAccount:
        case pmctsSetStateIsAccounted: {
            // The distance between the commands is the state: pmctsSetStateDontAccount lies 1
            // after pmctsSetStateAccountNormal and sets state 1.
            const TKLTimestampStateResult r = KLSetStateOfTimestamps(owner, host.SelectedEntries(),
                                                                     command - pmctsSetStateAccountNormal,
                                                                     KLCurrentTimestampsActor());
            if (r.fullReread)
                reread = true;
            else
                for (const QString &times_nr : r.reread)
                    host.ReadEntry(times_nr);
            // Rereading single entries replaces their rows but not the sums above them, so these
            // are calculated separately.
            host.RecalcGroupSum();
            host.Repaint();
            break;
        }
        case pmctsSetLocationDirect:
            call(services.SetLocationOfSelected, "location", host, data);
            host.Repaint();
            break;
        case pmctsSetLocation: {
            QString location = data;
            // The data given with the command presets the input, and the service changes it in
            // place. The place is remembered for later choices only if the input was confirmed.
            if (call(services.AskLocation, "location input", owner, location)) {
                call(services.SetLocationOfSelected, "location", host, location);
                // The store of user settings may be absent; the place is then set but not
                // remembered.
                if (TqvMemIniFile *store = KLUserParams())
                    store->AddSectionValuesListUserParam(QStringLiteral("MRULocations"), location, 100);
            }
            host.Repaint();
            break;
        }
        case pmctsSetPricegroup:
            call(services.SetPricegroupOfSelected, "price group", host, data);
            break;
        case pmctsSetActivity:
            call(services.SetActivityOfSelected, "activity", host, data);
            break;
        case pmctsFilterDateUserdefinedDialog: {
            TKLTimestampsFilter &f = host.View().filter;
            // The dialog works on copies, so a cancelled one leaves the range in the filter as it
            // was.
            TDateTime from = f.FilterDateFrom;
            TDateTime till = f.FilterDateTill;
            if (host.AskDateRange(from, till)) {
                f.FilterDate = klfdDateUserdefined;
                f.FilterDateFrom = from;
                f.FilterDateTill = till;
            }
            host.FilterDateChanged();
            reread = true;
            break;
        }
        case pmctsCollapseAll:
            host.CollapseAll();
            host.DisplayStatus();
            break;
        case pmctsExpandAll:
            host.ExpandAll();
            host.DisplayStatus();
            break;
        case pmctsShowLocationOnMap:
            if (const TTimestampRec *row = host.FocusedRow(); row && services.ShowLocationOnMap)
                services.ShowLocationOnMap(row->location);
            break;
        case pmctsDuplicateWholeDay:
            if (const TTimestampRec *row = host.FocusedRow()) {
                // A row without a start time still has its item date, which then names the day to
                // copy.
                const TDateTime day = row->FromTime.days() != 0.0 ? row->FromTime : row->itemdate;
                reread = KLDuplicateTimestampsOfDay(owner, day, KLCurrentTimestampsActor()).ok;
            }
            break;
        case pmctsDuplicate:
            if (host.FocusedRow()) {
                const TKLTimestampsDuplicateResult r =
                    KLDuplicateTimestamps(owner, host.SelectedEntries(), KLCurrentTimestampsActor());
                reread = r.ok;
                // The reread then gets the key of the last copy instead of that of the original.
                if (r.ok && !r.newKeys.isEmpty())
                    key = r.newKeys.last();
            }
            break;
        case pmctsStartProject:
        case pmctsStartProjectRetroactively:
        case pmctsStartProjectWithComment:
            // A cancelled comment counts as a command that was handled, but saving the settings
            // and AfterCommand are skipped.
            if (!startCommand(host, command, services))
                return true;
            break;
        case pmctsStopProject:
            // Follows the same switch as the start: with the project manager in charge the stop is
            // only announced, otherwise the service ends the active entry.
            if (host.View().filter.has(kltsStartStopViaProjectmanager)) {
                if (services.ItemChanged)
                    services.ItemChanged(klitStopProject, klicsNone, QString());
            } else {
                call(services.StopActiveTimestamp, "stop", owner);
            }
            break;
        case pmctsCancelTimestamp:
            // The key is merely a condition here and for the next two commands. The services get
            // only the owner and find the active entry themselves.
            if (!key.isEmpty())
                call(services.DiscardActiveTimestamp, "discard", owner);
            break;
        case pmctsMoveTimestamp:
            if (!key.isEmpty())
                call(services.RebookActiveTimestamp, "rebook", owner);
            break;
        case pmctsShortenTimestamp:
            if (!key.isEmpty())
                call(services.CutActiveTimestamp, "cut", owner);
            break;
        case pmctsTimestampSplit: {
            QString newKey;
            // A split that was cancelled or gave no new key leaves the key alone and reads
            // nothing.
            if (call(services.SplitTimestamp, "split", owner, key, newKey) && !newKey.isEmpty()) {
                key = newKey;
                reread = true;
            }
            break;
        }
        case pmctsTimestampJoin:
            // The key names the entry that is to survive the join, so after the reread it is still
            // there to be found.
            reread = KLJoinTimestamps(owner, host.SelectedEntries(), key, KLCurrentTimestampsActor());
            break;
        case pmctsTimestampEnd:
            reread = call(services.EndForeignRunningTimestamp, "end", owner, key);
            break;
        case pmctsExportToExcel:
            call(services.ExportToExcel, "export", host);
            break;
        case pmctsCopyToClipboard:
            call(services.CopyToClipboard, "clipboard", host);
            break;
        default:
            // the commands of the form class and those without effect here
            break;
        }
    }
    // Runs for commands of both branches. The settings are stored before the list is read, and
    // AfterCommand comes last, so the host finds the new rows in place there.
    host.WriteViewSettings();
    if (reread)
        host.Read(key);
    host.AfterCommand(command, key);
    return true;
}

} // namespace kl
