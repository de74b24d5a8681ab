#include "wtpaircommands.h"

#include "wtstampsui.h"
#include "wtstampvalidator.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "kltransaction.h"
#include "usernames.h"
#include "wtcloseddays.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtmanualentry.h"
#include "wtstampbooking.h"

#include <algorithm>

namespace kl {

namespace {

bool sameDay(TDateTime a, TDateTime b) { return DayNumberOf(a) == DayNumberOf(b); }

bool mayCreate(const TWTPairCommandState &s) { return s.rightCreate && !s.disabledNew && !s.readOnly; }

// The focused node's employee is the signed-in user.
bool focusedIsOwn(const TWTPairCommandState &s)
{
    return s.hasFocus && KLSameSetKey(s.currentUser_nr, s.focusedUser_nr);
}

bool masterIsCurrentUser(const TWTPairCommandState &s)
{
    return KLSameSetKey(s.currentUser_nr, s.masterUser_nr);
}

// A focused open pair of an earlier day (the close command's row).
bool focusedOpenEarlier(const TWTPairCommandState &s)
{
    return s.hasFocus && s.focusedDay.days() != 0 && s.focusedTill.days() == 0 &&
           DayNumberOf(s.focusedDay) < DayNumberOf(s.today);
}

bool ruleEnabled(const TWTPairCommandState &s, int command, const QString &pair_nr)
{
    switch (command) {
    case pmcwtspNew:
        if (!mayCreate(s))
            return false;
        if (!s.rightEnterOthers && !masterIsCurrentUser(s))
            return focusedIsOwn(s);
        return true;
    case pmcwtspNewBreak:
        return (s.hasFocus || (s.filterDateFrom.days() != 0 && sameDay(s.filterDateFrom, s.filterDateTill))) &&
               ruleEnabled(s, pmcwtspNew, pair_nr);
    case pmcwtspEdit:
        return s.rightView && !s.disabledEdit && !pair_nr.isEmpty() && !s.readOnly && s.selectedPairs == 1;
    case pmcwtspDelete:
        return s.rightDelete && !s.disabledDelete && !pair_nr.isEmpty() && !s.readOnly &&
               (s.rightDeleteOthers || masterIsCurrentUser(s) || focusedIsOwn(s));
    case pmcwtspPrint:
        return s.rightView && s.pairNodes > 0;
    case pmcwtspCollapseAll:
        return s.nodesExpanded;
    case pmcwtspExpandAll:
        return s.totalNodes > 1 && s.rootNodesHaveChildren;
    case pmcwtspExportToExcel:
        return s.pairNodes > 0;
    case pmcwtspOpenUser:
        return s.hasFocus && IsGUIDSet(s.focusedUser_nr);
    case pmcwtspGotoToday:
        return !s.hasFocus || !sameDay(s.focusedDay, s.today);
    default:
        return true;
    }
}

bool ruleVisible(const TWTPairCommandState &s, int command)
{
    switch (command) {
    case pmcwtspNew:
    case pmcwtspNewFromTime:
        return mayCreate(s);
    case pmcwtspNewBreak:
        return mayCreate(s) && !s.userHasFixedBreaks;
    case pmcwtspFinalizeTimestamp:
        return focusedOpenEarlier(s);
    case pmcwtspEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwtspDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcwtspPrint:
        return s.rightView && !s.disabledPrint;
    case pmcwtspRefresh:
        return s.showButtonRefresh;
    case pmcwtspCollapseAll:
    case pmcwtspExpandAll:
        return s.rootNodesHaveChildren;
    case pmcwtspExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcwtspGotoToday:
        return s.optionsExt.contains(wtoewtspShowButtonToday) && s.filterDateFrom.days() != 0 &&
               !sameDay(s.filterDateFrom, s.filterDateTill);
    case pmcwtspFilterStatusOpenPopupmenu:
        return s.optionsExt.contains(wtoewtspShowFilterStatus);
    case pmcwtspOptionsOpenPopupmenu:
        return s.optionsExt.contains(wtoewtspShowOptions);
    case pmcwtspGroupByOpenPopupmenu:
        return s.optionsExt.contains(wtoewtspShowGroupBy);
    case pmcwtspFilterDateOpenPopupmenu:
        return s.optionsExt.contains(wtoewtspShowDateFilter);
    default:
        return true;
    }
}

} // namespace

TqvWTTreeWorktimestampPairsPopupmenuCommands WTPairCommandSet(const TWTPairCommandState &s)
{
    TqvWTTreeWorktimestampPairsPopupmenuCommands set{pmcwtspRefresh, pmcwtspCollapseAll, pmcwtspExpandAll,
                                                     pmcwtspGotoToday, pmcwtspFilterStatusOpenPopupmenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew) {
            set.include(pmcwtspNew);
            set.include(pmcwtspNewFromTime);
            set.include(pmcwtspNewTillTime);
            if (!s.userHasFixedBreaks)
                set.include(pmcwtspNewBreak);
        }
        if (s.rightEdit && !s.disabledEdit)
            set.include(pmcwtspEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.include(pmcwtspDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.include(pmcwtspPrint);
    if (s.rightExport && !s.disabledExport && s.useExcel)
        set.include(pmcwtspExportToExcel);
    if (s.optionsExt.contains(wtoewtspShowButtonToday))
        set.include(pmcwtspGotoToday);
    if (s.optionsExt.contains(wtoewtspShowDateFilter))
        set.include(pmcwtspFilterDateOpenPopupmenu);
    if (s.optionsExt.contains(wtoewtspShowGroupBy))
        set.include(pmcwtspGroupByOpenPopupmenu);
    set.include(pmcwtspOptionsOpenPopupmenu);
    return set;
}

bool WTPairCheckEnabled(const TWTPairCommandState &s, int command, const QString &pair_nr)
{
    const QString key = pair_nr.isEmpty() ? s.focusedPair_nr : pair_nr;
    return ruleEnabled(s, command, key) && s.treeEnabled;
}

bool WTPairCheckVisible(const TWTPairCommandState &s, int command)
{
    return ruleVisible(s, command) && s.hiddenButtons.count(command) == 0;
}

bool WTPairMayExecute(const TWTPairCommandState &s, int command)
{
    if (command < 0 || command > pmcwtspFilterDateUserdefined || !WTPairCheckEnabled(s, command))
        return false;
    switch (command) {
    case pmcwtspNewBreak:
        return !s.userHasFixedBreaks;
    case pmcwtspFinalizeTimestamp:
        return mayCreate(s) && focusedOpenEarlier(s);
    case pmcwtspNewFromTime:
    case pmcwtspNewTillTime:
        return mayCreate(s);
    case pmcwtspExportToExcel:
        return s.rightView && s.rightExport && !s.disabledExport && s.useExcel;
    case pmcwtspOpenUser:
        return s.rightOpenUser && !s.singleUser;
    case pmcwtspSetWorkplace:
        return !s.readOnly && s.rightEdit && !s.disabledEdit;
    case pmcwtspRecalcDayTotal:
        return s.rightEditDayTotals;
    case pmcwtspPrint:
        return !s.disabledPrint;
    default:
        return true;
    }
}

QString WTFirstMasterUser(const QString &masterUser_nr)
{
    return masterUser_nr.section(u';', 0, 0).trimmed();
}

// ---- deleting

QString WTDeletePairsQuestion(const std::vector<TWTPairRef> &pairs)
{
    if (pairs.size() == 1) {
        const TWTPairRef &p = pairs.front();
        const QString till =
            p.tilltime.days() == 0 ? QStringLiteral("Jetzt") : FormatTimeOfDay(false, false, p.tilltime);
        const QString what = DateToStr(p.itemdate) + u' ' + FormatTimeOfDay(false, false, p.fromtime) +
                             QStringLiteral(" - ") + till;
        return QStringLiteral("Wollen Sie den Arbeitszeitstempel\r\n\r\n\"%1\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"%2\""
                              "\r\n\r\nwirklich löschen?")
            .arg(what, p.username);
    }
    return QStringLiteral("Wollen Sie die %1 Arbeitszeitstempel wirklich löschen?").arg(pairs.size());
}

bool WTAskDeletePairs(QWidget *owner, const std::vector<TWTPairRef> &pairs)
{
    return WTStampsUi().askYesNo(owner, WTDeletePairsQuestion(pairs), QStringLiteral("Arbeitszeitstempel löschen"),
                                 QStringLiteral("icoDelete"), QString());
}

namespace {

// Cancels both stamps of the pair in one transaction; false (nothing
// cancelled) when one of them fails.
bool cancelPair(const TWTPairRef &p)
{
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    try {
        TKLTransaction txn(*adc);
        if (IsGUIDSet(p.from_nr) && !CancelWorktimestamp(p.from_nr, false))
            return false;
        if (IsGUIDSet(p.till_nr) && !CancelWorktimestamp(p.till_nr, false))
            return false;
        txn.commit();
        return true;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Arbeitszeitstempel nicht storniert: %1").arg(QString::fromUtf8(e.what())));
        ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Löschen nicht möglich"));
        return false;
    }
}

void addSorted(QStringList &list, const QString &key)
{
    if (key.isEmpty() || list.contains(key, Qt::CaseInsensitive))
        return;
    list.insert(std::lower_bound(list.begin(), list.end(), key), key);
}

} // namespace

TWTDeleteResult WTDeletePairs(QWidget *owner, const std::vector<TWTPairRef> &pairs, bool ask,
                              const QString &currentUser_nr, bool rightDeleteOthers)
{
    TWTDeleteResult r;
    if (pairs.empty())
        return r;
    if (ask) {
        r.asked = true;
        if (!WTAskDeletePairs(owner, pairs))
            return r;
    }
    r.confirmed = true;
    for (const TWTPairRef &p : pairs) {
        if (!IsGUIDSet(p.pair_nr))
            continue;
        if (!rightDeleteOthers && p.user_nr.compare(currentUser_nr, Qt::CaseInsensitive) != 0)
            continue;
        QString total;
        FindWorktimetotalNr(p.user_nr, total, p.itemdate);
        addSorted(r.totalkeys, total);
        if (IsGUIDSet(p.from_nr))
            r.stampkeys << p.from_nr;
        if (IsGUIDSet(p.till_nr))
            r.stampkeys << p.till_nr;
        // A closed day is refused before anything is written.
        if (!WTCheckDaysOpen(p.user_nr, {p.itemdate}, kWTClosedDayCaptionDelete)) {
            r.lastok = false;
            continue;
        }
        r.lastok = cancelPair(p);
        if (r.lastok)
            r.deletedpairs << p.pair_nr;
    }
    return r;
}

void WTBroadcastDeleted(const TWTDeleteResult &result, const TKLItemChangedReceiver *sender)
{
    for (const QString &key : result.stampkeys)
        WTItemChanged(klitWorktimestamp, klicsDelete, key, sender);
    for (const QString &key : result.totalkeys)
        WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, key, sender);
}

// ---- closing an open pair, retro stamps, breaks

namespace {

QString dayCaption(TDateTime day) { return FormatDateTime(QStringLiteral("ddd"), day) + QStringLiteral(". ") + DateToStr(day); }

// The validator's verdict on a stamp the commands write; a refusal is shown.
bool validatorAllows(QWidget *owner, const TWTStampCheck &check)
{
    const TWTStampVerdict v = CheckWTStamp(check, ReadWTDayState(check.user_nr, check.date));
    if (v.ok())
        return true;
    WTStampsUi().showError(owner, v.text, v.caption);
    return false;
}

} // namespace

QString WTClosePair(QWidget *owner, const TWTPairRef &pair)
{
    const TDateTime day = DateOf(pair.itemdate);
    const QString caption = QStringLiteral("Zeitstempel abschließen (%1 %2)")
                                .arg(dayCaption(day), FormatTimeOfDay(false, false, pair.fromtime));
    const QString invalid = QStringLiteral("Sie haben keine gültige Zeit eingegeben!");
    for (;;) {
        TDateTime value = day;
        if (!WTStampsUi().inputTime(owner, caption, QStringLiteral("Ende"), value))
            return QString();
        const TDateTime till = CombineDateTime(day, TimeOf(value));
        // A time before the come, a closed day or a time in the future is refused.
        TWTStampCheck check;
        check.caller = TWTStampCaller::Command;
        check.user_nr = pair.user_nr;
        check.date = day;
        check.fromtime = pair.fromtime;
        check.part = TWTStampPart::Go;
        check.tilltime = till;
        check.ignore_from_nr = pair.from_nr;
        if (!validatorAllows(owner, check))
            continue;
        // A go stamp entered by hand is a manual entry. It closes this pair
        // (its key given): a go at the come's minute is not taken for a
        // double touch, and a later come of the day keeps its own go.
        const QString key = CreateWorktimestamp(pair.user_nr, wtstOut, QString(), till, wtsmWorktime, wtsdPC,
                                                QString(), true, true, false, true, pair.pair_nr);
        if (!key.isEmpty())
            return key;
        WTStampsUi().showError(owner, invalid, QStringLiteral("Programmhinweis"));
    }
}

TDateTime WTRetroStampDay(TDateTime filterDateFrom, bool hasFocus, TDateTime focusedDay, TDateTime now)
{
    if (hasFocus)
        return sameDay(focusedDay, now) ? now : DateOf(focusedDay);
    if (filterDateFrom.days() != 0)
        return filterDateFrom;
    return DateOf(now);
}

QString WTRetroStamp(QWidget *owner, bool come, TDateTime dayandpreset)
{
    return WTRetroStamp(owner, KLCurrentUserNr(), come, dayandpreset);
}

QString WTRetroStamp(QWidget *owner, const QString &user, bool come, TDateTime dayandpreset)
{
    const TDateTime day = DateOf(dayandpreset);
    TDateTime value = dayandpreset;
    if (!WTStampsUi().inputTime(owner, QStringLiteral("Nachstempeln"), come ? QStringLiteral("Kommt")
                                                                             : QStringLiteral("Geht"),
                                value))
        return QString();
    if (MSecOfDay(value) == 0)
        return QString();
    const TDateTime stamptime = CombineDateTime(day, TimeOf(value));
    TWTStampCheck check;
    check.caller = TWTStampCaller::Command;
    check.user_nr = user;
    check.date = day;
    check.part = come ? TWTStampPart::Come : TWTStampPart::Go;
    (come ? check.fromtime : check.tilltime) = stamptime;
    if (!validatorAllows(owner, check))
        return QString();
    const QString key = CreateWorktimestamp(user, come ? wtstIn : wtstOut, QString(), stamptime, wtsmWorktime,
                                            wtsdPC, QString(), true, true, false, true);
    if (key.isEmpty())
        return QString();
    return RecalculateWorktimetotal(user, true, day);
}

QString WTBreakCaption(TDateTime day)
{
    return QStringLiteral("Pause nachtragen (%1)").arg(dayCaption(day));
}

bool WTAddBreak(QWidget *owner, const QString &user_nr, TDateTime day, const QString &caption)
{
    const TDateTime date = DateOf(day);
    TDateTime from = 0, till = 0;
    if (!WTStampsUi().inputTimeRange(owner, caption.isEmpty() ? WTBreakCaption(date) : caption,
                                     QStringLiteral("Anfang"), QStringLiteral("Ende"), from, till))
        return false;
    TWTStampCheck check;
    check.caller = TWTStampCaller::Command;
    check.user_nr = user_nr;
    check.date = date;
    check.breakfrom = CombineDateTime(date, TimeOf(from));
    check.breaktill = CombineDateTime(date, TimeOf(till));
    if (!validatorAllows(owner, check))
        return false;
    return InsertBreakTimestamps(user_nr, wtsdPC, false, date, TimeOf(from), TimeOf(till));
}

} // namespace kl
