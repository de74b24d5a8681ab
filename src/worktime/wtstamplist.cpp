/*
 * Loads an employee's stamps for a range of days, orders them and matches comes with goes, which
 * yields the worked and break minutes, the start and end of the day and the pair text. Stamps
 * enter through a database read or as a ready list; both ways cut times to the minute and end in
 * Sort, which rebuilds the pairs from scratch. Pairs are therefore derived data, and pointers to
 * them last until the next pairing. Fixed breaks are laid in as virtual stamps in memory and are
 * stored through an installed hook. The free functions at the end write stamp log rows and store
 * virtual breaks user by user.
 */
#include "wtstamplist.h"

#include "configuration.h"
#include "dateranges.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "usercounts.h"
#include "wtobjects.h"
#include "wtrulereading.h"
#include "waitcursorscope.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <cmath>

namespace kl {

using namespace detail;

namespace {

constexpr QStringView kStampListLogContext = u"Zeitstempel-Protokoll";

// A time is a double counted in days, so two ways of computing the same moment may differ in the
// last bits. Rounding to whole milliseconds makes comparison and remainder exact: 0.5 days gives
// 43,200,000.
qint64 toMSecs(TDateTime t)
{
    return qint64(std::llround(t.days() * double(MSecsPerDay)));
}

// Equal millisecond counts give bit-identical doubles, so times cut by cutToMinute can be compared
// directly by their days.
TDateTime fromMSecs(qint64 ms)
{
    return TDateTime(double(ms) / double(MSecsPerDay));
}

// Seconds and milliseconds dropped.
TDateTime cutToMinute(TDateTime t)
{
    // 08:30:45.500 leaves a remainder of 45,500 ms, which is taken off and gives 08:30:00.000;
    // nothing is rounded up.
    const qint64 ms = toMSecs(t);
    return fromMSecs(ms - ms % 60'000);
}

TDateTime cutToDay(TDateTime t)
{
    return DateOf(t);
}

int durationMinutes(TDateTime from, TDateTime till)
{
    return GetDurationMinutes(0, from, till);
}

// A go from this time of day on ends its day (see TWTWorktimestamp::endsday).
constexpr qint64 kLastSecondOfDayMs = MSecsPerDay - 1000;

// The minutes of a pair; a go that ends the day counts to 24:00.
int pairMinutes(TDateTime from, TDateTime till, bool tillendsday)
{
    // A go stored at 23:59:59 has been cut to 23:59 by now. From a come at 16:00 the plain
    // difference is 479 minutes; the added one makes it the full 480 up to midnight.
    return durationMinutes(from, till) + (tillendsday ? 1 : 0);
}

// Handed out by value, so a caller keeps the same set of hooks through its whole loop. A member
// may be empty and has to be tested before it is called.
TWTStampListHooks currentHooks()
{
    return WTStampListHooks().get();
}

std::optional<TWTStampListDayModel> dayModelAt(const QString &user, TDateTime itemdate)
{
    const auto hooks = currentHooks();
    if (!hooks.dayModelAt)
        return std::nullopt;
    return hooks.dayModelAt(user, itemdate);
}

// 1 is a go and any other stored number becomes a come, so a row with an unexpected type opens a
// pair instead of being dropped.
TWTStampType stampTypeOf(int value)
{
    return value == 1 ? wtstOut : wtstIn;
}

// A stored mode outside the enumeration counts as working time, so its minutes go into the work
// total.
TWTStampMode stampModeOf(int value)
{
    return EnumInRange<TWTStampMode>(value) ? TWTStampMode(value) : wtsmWorktime;
}

QString hhnn(TDateTime t)
{
    const TTimeParts p = DecodeTime(t);
    return QStringLiteral("%1%2%3")
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(FormatSettings().TimeSeparator)
        .arg(p.minute, 2, 10, QLatin1Char('0'));
}

// QString::number writes a point whatever the locale, so the separator is swapped afterwards. 50
// minutes give 0.833, with the point replaced by the configured separator.
QString hoursText(int minutes)
{
    QString text = QString::number(minutes / 60.0, 'f', 3);
    text.replace(u'.', FormatSettings().DecimalSeparator);
    return text;
}

TWTDurationDisplayMode durationDisplayMode()
{
    const TConfiguration *config = KLConfiguration();
    return config ? config->WTDurationdisplaymode : wtddmTime;
}

} // namespace

KL_DEFINE_SLOT(WTStampListHooks)

TWTWorktimestamps::TWTWorktimestamps()
{
    Initialize(QString(), 0, 0);
}

// Sets the user and reads nothing; the range stays 0 until a read or AssignStamps fills it.
TWTWorktimestamps::TWTWorktimestamps(const QString &auser_nr)
{
    Initialize(QString(), 0, 0);
    user_nr = auser_nr;
}

TWTWorktimestamps::~TWTWorktimestamps() = default;

// Loaded stamps and pairs are left alone; Clear is what removes them.
void TWTWorktimestamps::Initialize(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end)
{
    user_nr = auser_nr;
    date_start = adate_start;
    date_end = adate_end;
}

void TWTWorktimestamps::Clear()
{
    Worktimestamps.clear();
    WorktimestampPairs.clear();
}

// False means the call was refused, because a read of this object is running or the key is
// unusable; the earlier user, range and stamps then stay as they were. A range without stamps
// still answers true.
bool TWTWorktimestamps::ReadFromDatabase(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                                         bool NotAccountedOnly, bool IgnoreFixedBreaks, TKLADConnection *adc)
{
    Q_UNUSED(NotAccountedOnly);
    // The employment hook runs inside the row loop. Should it lead back to this object, the nested
    // read is turned away here instead of clearing the list that is being filled.
    if (FIsReading)
        return false;
    // The destructor resets the flag even when the query raises; otherwise this object would
    // refuse every later read.
    struct ReadingFlag {
        bool &flag;
        explicit ReadingFlag(bool &f) : flag(f) { flag = true; }
        ~ReadingFlag() { flag = false; }
    } reading(FIsReading);

    QString user = auser_nr.isEmpty() ? KLCurrentUserNr() : auser_nr;
    if (!KLKeyUsable(user, u"Zeitstempel lesen"))
        return false;
    user_nr = user;
    date_start = cutToDay(adate_start);
    date_end = cutToDay(adate_end);

    Clear();
    // The upper bound is the start of the day after the end date and is itself excluded, so the
    // last day is read whole: an end of 31 March takes everything before 1 April 00:00. Cancelled
    // rows are left out.
    const QString sql =
        QStringLiteral("select * from worktimestamps where user_nr = :ukey and stamptime >= %1 and stamptime < %2 "
                       "and storniert is null order by stamptime asc, stamptype desc, worktimestamp_pair_nr asc")
            .arg(KLDBDateToSQL(adate_start), KLDBDateToSQL(cutToDay(adate_end) + 1));
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, {{QStringLiteral("ukey"), user_nr}}, true, adc);
    const auto employed = currentHooks().hasEmploymentAt;
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = std::make_unique<TWTWorktimestamp>();
        s->worktimestamp_nr = WTColumnText(*q, QStringLiteral("worktimestamp_nr"));
        s->user_nr = WTColumnText(*q, QStringLiteral("user_nr"));
        const TDateTime stored = WTColumnDateTime(*q, QStringLiteral("stamptime"));
        s->stamptime = cutToMinute(stored);
        s->stamptype = stampTypeOf(WTColumnInt(*q, QStringLiteral("stamptype")));
        // Decided from the stored time, because after the cut 23:59:59 and 23:59:00 look the same
        // and the minute up to midnight would be lost.
        s->endsday = s->stamptype == wtstOut && MSecOfDay(stored) >= kLastSecondOfDayMs;
        s->stampmode = stampModeOf(WTColumnInt(*q, QStringLiteral("stampmode")));
        s->comment = WTColumnText(*q, QStringLiteral("comment"));
        s->workplace_nr = WTColumnText(*q, QStringLiteral("workplace_nr"));
        s->ismanualentry = WTColumnIsOne(*q, QStringLiteral("ismanualentry"));
        s->worktimestamp_pair_nr = WTColumnText(*q, QStringLiteral("worktimestamp_pair_nr"));
        s->date_created = WTColumnDateTime(*q, QStringLiteral("date_created"));
        s->lastchange = WTColumnDateTime(*q, QStringLiteral("lastchange"));
        s->creator_nr = WTColumnText(*q, QStringLiteral("creator_nr"));
        s->lastchangeby_nr = WTColumnText(*q, QStringLiteral("lastchangeby_nr"));
        // Without an employment hook no stamp is flagged as lying outside an employment.
        s->hasnoemployment = employed ? !employed(s->user_nr, s->stamptime) : false;
        s->isvirtual = false;
        Worktimestamps.push_back(std::move(s));
    }
    // Has to come before the breaks are laid in: AddBreak asks the pairs built here whether the
    // employee was present.
    Sort();
    if (!IgnoreFixedBreaks)
        AddFixedBreaks();
    return true;
}

// Takes ownership of the stamps and drops those of other users or outside the range. Unlike the
// read it neither checks the key, nor replaces an empty one by the signed-in user, nor lays in
// fixed breaks.
void TWTWorktimestamps::AssignStamps(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                                     std::vector<std::unique_ptr<TWTWorktimestamp>> stamps)
{
    user_nr = auser_nr;
    date_start = cutToDay(adate_start);
    date_end = cutToDay(adate_end);
    Clear();
    const qint64 fromMs = toMSecs(date_start);
    const qint64 tillMs = toMSecs(date_end + 1);
    // The same half-open range as the read, tested on the uncut times: with the 5th as end date a
    // stamp at 23:59:59.999 of the 5th stays and one at 00:00 of the 6th goes.
    std::erase_if(stamps, [&](const auto &s) {
        const qint64 ms = toMSecs(s->stamptime);
        return ms < fromMs || ms >= tillMs || !KLSameKey(s->user_nr, user_nr);
    });
    // The order of the read: time, the go first, then the pair key.
    std::stable_sort(stamps.begin(), stamps.end(), [](const auto &a, const auto &b) {
        // Ordered by the uncut times first. Sort is stable, so two comes at 08:00:10 and 08:00:40
        // keep this order after both have been cut to 08:00.
        const qint64 ta = toMSecs(a->stamptime), tb = toMSecs(b->stamptime);
        if (ta != tb)
            return ta < tb;
        if (a->stamptype != b->stamptype)
            return a->stamptype > b->stamptype;
        return a->worktimestamp_pair_nr < b->worktimestamp_pair_nr;
    });
    const auto employed = currentHooks().hasEmploymentAt;
    for (auto &s : stamps) {
        const TDateTime stored = s->stamptime;
        s->stamptime = cutToMinute(stored);
        s->endsday = s->stamptype == wtstOut && MSecOfDay(stored) >= kLastSecondOfDayMs;
        s->hasnoemployment = employed ? !employed(s->user_nr, s->stamptime) : false;
        s->isvirtual = false;
        Worktimestamps.push_back(std::move(s));
    }
    Sort();
}

bool TWTWorktimestamps::ReadFromDatabase(const QString &auser_nr, int ayear, bool NotAccountedOnly,
                                         TKLADConnection *adc)
{
    // The end date is inclusive, so 31 December belongs to the year. Fixed breaks are laid in, as
    // in the month overload.
    return ReadFromDatabase(auser_nr, EncodeDate(ayear, 1, 1), EncodeDate(ayear, 12, 31), NotAccountedOnly, false,
                            adc);
}

bool TWTWorktimestamps::ReadFromDatabase(const QString &auser_nr, int ayear, int amonth, bool NotAccountedOnly,
                                         TKLADConnection *adc)
{
    return ReadFromDatabase(auser_nr, EncodeDate(ayear, amonth, 1),
                            EncodeDate(ayear, amonth, DaysInAMonth(ayear, amonth)), NotAccountedOnly, false, adc);
}

// Replaces everything in memory, including stamps added by hand, and lays in fixed breaks even if
// the list was first filled without them. Earlier stamp and pair pointers are invalid afterwards.
bool TWTWorktimestamps::RereadFromDatabase(TKLADConnection *adc)
{
    return ReadFromDatabase(user_nr, date_start, date_end, false, false, adc);
}

// The list keeps ownership, so the pointer is good until the next Clear or read. A stamp whose
// user differs from the list's is not found even when its key matches.
TWTWorktimestamp *TWTWorktimestamps::FindByNr(const QString &worktimestamp_nr) const
{
    for (const auto &s : Worktimestamps)
        if (KLSameKey(s->worktimestamp_nr, worktimestamp_nr) && KLSameKey(s->user_nr, user_nr))
            return s.get();
    return nullptr;
}

TWTWorktimestamp *TWTWorktimestamps::FindByDateTime(TDateTime stamptime) const
{
    // The comparison is exact: asking for 08:00:30 does not find a stamp that was cut to 08:00.
    for (const auto &s : Worktimestamps)
        if (s->stamptime.days() == stamptime.days())
            return s.get();
    return nullptr;
}

// The mode is not compared, so a working-time go and a break go at the same moment count as the
// same stamp. AddWorktimestamp relies on this to refuse duplicates.
TWTWorktimestamp *TWTWorktimestamps::FindByDateTime(TDateTime stamptime, TWTStampType stamptype) const
{
    for (const auto &s : Worktimestamps)
        if (s->stamptime.days() == stamptime.days() && s->stamptype == stamptype && KLSameKey(s->user_nr, user_nr))
            return s.get();
    return nullptr;
}

TWTWorktimestampPair *TWTWorktimestamps::FindPairByPairNr(const QString &worktimestamp_pair_nr) const
{
    for (const auto &p : WorktimestampPairs)
        if (KLSameKey(p->worktimestamp_pair_nr, worktimestamp_pair_nr) && KLSameKey(p->user_nr, user_nr))
            return p.get();
    return nullptr;
}

// Needed after stamps were added, since adding neither orders nor pairs them. It discards the
// present pairs and lets an open come of today run until now.
void TWTWorktimestamps::Sort()
{
    // Times that differ below a millisecond are the same time.
    std::stable_sort(Worktimestamps.begin(), Worktimestamps.end(), [](const auto &a, const auto &b) {
        const qint64 ta = toMSecs(a->stamptime), tb = toMSecs(b->stamptime);
        if (ta != tb)
            return ta < tb;
        // At equal times the go stands first, so that work ending at 12:00 is listed before the
        // break starting at 12:00.
        return a->stamptype > b->stamptype;
    });
    GeneratePairsFromTimestamps(true);
}

// Returns the number of pairs, or -1 when there are no stamps. The stamps are first indexed by
// pair key, then each come looks for its go, and the totals are summed from the finished pairs.
int TWTWorktimestamps::GeneratePairsFromTimestamps(bool terminatecurrenttimestamp)
{
    WorktimestampPairs.clear();
    if (Worktimestamps.empty())
        return -1;

    // Read once so that the running pairs closed in this pass end at the same moment.
    const TDateTime now = Now();
    const TDateTime today = Today();
    FDayStartTime = Worktimestamps.front()->stamptime;

    // Pairing follows the employee whose stamps these are.
    const auto hooks = currentHooks();
    // With fixed breaks the pair keys are ignored when a go is chosen. The virtual break stamps
    // split a recorded pair: a come at 08:00 whose key leads to the go at 16:00 has to end at the
    // virtual go at 12:00, or the break would count as work too.
    const bool fixedBreaks = hooks.userHasFixedBreaks ? hooks.userHasFixedBreaks(user_nr) : false;

    // Made-up go stamps of running pairs live only as long as the pairing.
    std::vector<std::unique_ptr<TWTWorktimestamp>> madeUp;
    // Keeps the search by order from giving one go to two comes. A go found by its pair key is
    // taken without this test.
    std::set<const TWTWorktimestamp *> usedGos;
    std::set<QString> comePairKeys;
    // The first go of each pair key, and whether the stamps are in time order
    // (then a come's go can only follow it): a year of stamps pairs in one pass.
    QHash<QString, TWTWorktimestamp *> goByPairKey;
    bool timeOrdered = true;
    for (size_t i = 0; i < Worktimestamps.size(); ++i) {
        TWTWorktimestamp *s = Worktimestamps[i].get();
        // Stamps appended without a following Sort break the order; the search for a go then
        // starts at the front of the list instead of behind the come.
        if (i > 0 && s->stamptime.days() < Worktimestamps[i - 1]->stamptime.days())
            timeOrdered = false;
        if (!IsGUIDSet(s->worktimestamp_pair_nr))
            continue;
        if (s->stamptype == wtstIn)
            comePairKeys.insert(s->worktimestamp_pair_nr);
        else if (s->stamptype == wtstOut && !goByPairKey.contains(s->worktimestamp_pair_nr))
            goByPairKey.insert(s->worktimestamp_pair_nr, s);
    }
    for (size_t ci = 0; ci < Worktimestamps.size(); ++ci) {
        const auto &come = Worktimestamps[ci];
        // Pairs start from a come. A go that no come claims appears in no pair and adds no
        // minutes.
        if (come->stamptype != wtstIn)
            continue;
        TWTWorktimestamp *go = nullptr;
        if (!fixedBreaks && IsGUIDSet(come->worktimestamp_pair_nr))
            go = goByPairKey.value(come->worktimestamp_pair_nr, nullptr);
        if (!go) {
            // Without its own go the come takes the next go of its mode, up to
            // the next come of that mode: a go that closes another come (by
            // its pair key) or that another pair took already is not its go,
            // so an open come of an earlier day stays open.
            for (size_t i = timeOrdered ? ci + 1 : 0; i < Worktimestamps.size(); ++i) {
                const auto &s = Worktimestamps[i];
                // The go must be strictly later, so one that falls into the same minute as the
                // come is not taken by this search.
                if (s->stampmode != come->stampmode || s->worktimestamp_nr == come->worktimestamp_nr ||
                    !(s->stamptime.days() > come->stamptime.days()))
                    continue;
                if (s->stamptype == wtstIn)
                    break;
                if (usedGos.count(s.get()))
                    continue;
                if (!fixedBreaks && IsGUIDSet(s->worktimestamp_pair_nr) &&
                    s->worktimestamp_pair_nr != come->worktimestamp_pair_nr &&
                    comePairKeys.count(s->worktimestamp_pair_nr))
                    continue;
                go = s.get();
                break;
            }
        }
        if (go)
            usedGos.insert(go);
        // In an ordered list the first stamp already is the earliest; the start moves back here
        // when the list is out of order.
        if (FDayStartTime.days() <= 0 || come->stamptime.days() < FDayStartTime.days())
            FDayStartTime = come->stamptime;

        bool running = false;
        // An open come of today gets a go at the present moment. One of an earlier day gets none,
        // and its pair keeps an end time of 0.
        if (!go && terminatecurrenttimestamp && cutToDay(come->stamptime).days() == today.days()) {
            auto v = std::make_unique<TWTWorktimestamp>();
            // This key ends up in the pair as its go, yet the stamp is never added to the list and
            // is destroyed when the pairing returns, so FindByNr does not find it.
            v->worktimestamp_nr = NewGuidString();
            v->stamptime = now;
            v->stamptype = wtstOut;
            v->user_nr = come->user_nr;
            v->stampmode = come->stampmode;
            v->stampdevice = come->stampdevice;
            v->isvirtual = true;
            go = v.get();
            madeUp.push_back(std::move(v));
            running = true;
        }
        TWTWorktimestampPair *pair = AddPair(come.get(), go);
        if (pair && running)
            pair->iscurrenttimestamp = true;
    }

    const TWTWorktimestamp *current = CurrentTimestamp();
    FDayEndTime = 0;
    int minutes = 0;
    int breakMinutes = 0;
    for (const auto &p : WorktimestampPairs) {
        const TDateTime from = cutToMinute(p->fromtime);
        TDateTime till = cutToMinute(p->tilltime);
        // An open pair counts up to now if its come is the newest stamp that is not in the future.
        // With a come at 22:00 yesterday and the time now 06:00, 480 minutes go into the total;
        // the pair is not marked as current because it did not begin today.
        if (till.days() == 0 && current && current->worktimestamp_nr == p->worktimestamp_comes_nr &&
            !p->worktimestamp_comes_nr.isEmpty()) {
            till = now;
            if (cutToDay(from).days() == today.days())
                p->iscurrenttimestamp = true;
        }
        if (from.days() > 0 && till.days() > 0) {
            const int pairminutes = pairMinutes(from, till, p->tillendsday && p->tilltime.days() > 0);
            // Working time and breaks are summed separately, and pairs of other modes enter
            // neither sum. Only working time moves the end of the day, so a closing break does not
            // extend it.
            if (p->stampmode == wtsmWorktime) {
                minutes += pairminutes;
                FDayEndTime = std::max({FDayEndTime.days(), from.days(), till.days()});
            } else if (p->stampmode == wtsmPause) {
                breakMinutes += pairminutes;
            }
        }
    }
    FTotalMinutes = minutes;
    ftotalbreakminutes = breakMinutes;
    return int(WorktimestampPairs.size());
}

// Either stamp may be missing, but not both. The come leads when there is one: it gives user, mode
// and day, so a shift from 22:00 to 06:00 belongs to the day it began. The values are copied,
// which lets a made-up go be destroyed afterwards.
TWTWorktimestampPair *TWTWorktimestamps::AddPair(TWTWorktimestamp *wts1, TWTWorktimestamp *wts2)
{
    const TWTWorktimestamp *lead = wts1 ? wts1 : wts2;
    if (!lead)
        return nullptr;
    auto p = std::make_unique<TWTWorktimestampPair>();
    if (wts1)
        p->worktimestamp_comes_nr = wts1->worktimestamp_nr;
    if (wts2)
        p->worktimestamp_leaves_nr = wts2->worktimestamp_nr;
    p->user_nr = lead->user_nr;
    p->itemdate = cutToDay(lead->stamptime);
    p->stampmode = lead->stampmode;
    p->comment = lead->comment;
    p->workplace_nr = lead->workplace_nr;
    p->hasmanualentries = lead->ismanualentry;
    p->isvirtual_from = lead->isvirtual;
    p->hasnoemployment = lead->hasnoemployment;
    p->isvirtual_till = false;
    if (wts1) {
        p->fromtime = wts1->stamptime;
        p->worktimestamp_pair_nr = wts1->worktimestamp_pair_nr;
    }
    if (wts2) {
        p->tilltime = wts2->stamptime;
        p->hasmanualentries = p->hasmanualentries || wts2->ismanualentry;
        p->isvirtual_till = wts2->isvirtual;
        p->tillendsday = wts2->endsday;
        // The come's pair key and comment take precedence; those of the go fill in when the come
        // has none.
        if (p->worktimestamp_pair_nr.isEmpty())
            p->worktimestamp_pair_nr = wts2->worktimestamp_pair_nr;
        if (p->comment.isEmpty())
            p->comment = wts2->comment;
    } else {
        p->tilltime = 0;
    }
    // Without a go the minutes run up to the moment of pairing and stay at that value until the
    // pairs are built again.
    if (p->fromtime.days() > 0)
        p->minutes = p->tilltime.days() == 0 ? durationMinutes(p->fromtime, Now())
                                             : pairMinutes(p->fromtime, p->tilltime, p->tillendsday);
    WorktimestampPairs.push_back(std::move(p));
    return WorktimestampPairs.back().get();
}

// An empty list gives a fixed hint, without the header even when one was asked for. Otherwise
// there is one line per pair, with CR LF between them.
QString TWTWorktimestamps::GeneratePairsText(bool addheader) const
{
    if (WorktimestampPairs.empty())
        return QStringLiteral("Noch keine Stempel\r\nvorhanden.");
    const bool decimal = durationDisplayMode() == wtddmDecimal;
    QStringList lines;
    for (const auto &p : WorktimestampPairs) {
        // "Jetzt" stands for a pair without a go. Today's running pair has a made-up go after
        // Sort, so it shows that time and the (*) mark instead.
        QString line = QStringLiteral("  ") + hhnn(p->fromtime) + QStringLiteral(" - ") +
                       (p->tilltime.days() > 0 ? hhnn(p->tilltime) : QStringLiteral("Jetzt"));
        const QString amount =
            decimal ? QStringLiteral(" %1 h)").arg(hoursText(p->minutes)) : QStringLiteral(" %1 min)").arg(p->minutes);
        if (p->stampmode == wtsmPause)
            line += QStringLiteral(" (Pause") + amount;
        else
            line += QStringLiteral(" (") + amount;
        if (p->isvirtual_from || p->isvirtual_till)
            line += QStringLiteral(" (*)");
        lines << line;
    }
    const QString body = lines.join(QStringLiteral("\r\n"));
    if (!addheader)
        return body;
    return QStringLiteral("Zeitstempel\r\n") + body + QStringLiteral("\r\n");
}

// Removes the finished pairs. Open ones stay, as do those with a virtual go, which covers the
// running pair and virtual breaks. Stamps and totals are not touched, and the next pairing brings
// the removed pairs back.
int TWTWorktimestamps::KeepOnlyNotFinalizedTimestamps()
{
    // Runs backwards so that erasing does not shift the entries still to be visited.
    for (auto i = WorktimestampPairs.size(); i-- > 0;) {
        const auto &p = WorktimestampPairs[i];
        if (p->fromtime.days() > 0 && p->tilltime.days() > 0 && !p->isvirtual_till)
            WorktimestampPairs.erase(WorktimestampPairs.begin() + qsizetype(i));
    }
    return int(WorktimestampPairs.size());
}

// Both ends must be set, so no time lies inside an open pair. 12:00 lies in 08:00 to 12:00 when
// inclusive is given, but not otherwise.
bool TWTWorktimestamps::IsTimstampInTimeRange(TDateTime stamptime, TDateTime fromtime, TDateTime tilltime,
                                              bool inclusive) const
{
    if (!(fromtime.days() > 0 && tilltime.days() > 0))
        return false;
    const qint64 t = toMSecs(stamptime), f = toMSecs(fromtime), u = toMSecs(tilltime);
    return inclusive ? (f <= t && t <= u) : (f < t && t < u);
}

// The key to ignore leaves out the pair the stamp itself belongs to, which would otherwise match
// at its own bounds in an inclusive test.
bool TWTWorktimestamps::IsTimstampInTimeRangePairs(TDateTime stamptime, const QString &ignoreworktimestamp_nr,
                                                   bool inclusive) const
{
    for (const auto &p : WorktimestampPairs) {
        if (!ignoreworktimestamp_nr.isEmpty() && (p->worktimestamp_comes_nr == ignoreworktimestamp_nr ||
                                                  p->worktimestamp_leaves_nr == ignoreworktimestamp_nr))
            continue;
        if (IsTimstampInTimeRange(stamptime, p->fromtime, p->tilltime, inclusive))
            return true;
    }
    return false;
}

// With Completely one single pair must hold both ends: 10:00 to 14:00 fails against 08:00 to 12:00
// and 12:00 to 16:00. Otherwise a touch is enough. The mode is not asked, so break pairs count as
// presence too.
bool TWTWorktimestamps::IsUserPresentAtTimerange(TDateTime fromtime, TDateTime tilltime, bool Completely,
                                                 bool inclusive) const
{
    if (Completely) {
        for (const auto &p : WorktimestampPairs)
            if (IsTimstampInTimeRange(fromtime, p->fromtime, p->tilltime, inclusive) &&
                IsTimstampInTimeRange(tilltime, p->fromtime, p->tilltime, inclusive))
                return true;
        return false;
    }
    for (const auto &p : WorktimestampPairs) {
        if (p->fromtime.days() == fromtime.days() && p->tilltime.days() == tilltime.days())
            continue;
        if (IsTimstampInTimeRange(fromtime, p->fromtime, p->tilltime, inclusive) ||
            IsTimstampInTimeRange(tilltime, p->fromtime, p->tilltime, inclusive))
            return true;
    }
    // Finds a range that encloses a whole pair: for 07:00 to 17:00 around 08:00 to 16:00 neither
    // end lies in the pair, but its stamps lie in the range.
    for (const auto &s : Worktimestamps)
        if (IsTimstampInTimeRange(s->stamptime, fromtime, tilltime, inclusive))
            return true;
    return false;
}

// True for a break with the same bounds, and also when either end falls into an existing break,
// bounds included: 12:30 to 12:45 collides with 12:00 to 12:30.
bool TWTWorktimestamps::CheckBreakExists(TDateTime breaktimefrom, TDateTime breaktimetill,
                                         const QString &ignoreworktimestamp_nr, bool ignorevirtual) const
{
    const TDateTime from = cutToMinute(breaktimefrom);
    const TDateTime till = cutToMinute(breaktimetill);
    for (const auto &p : WorktimestampPairs) {
        if (p->stampmode != wtsmPause)
            continue;
        if (!ignoreworktimestamp_nr.isEmpty() && (p->worktimestamp_comes_nr == ignoreworktimestamp_nr ||
                                                  p->worktimestamp_leaves_nr == ignoreworktimestamp_nr))
            continue;
        // Both ends must be virtual for a break to be ignored. A recorded break that is still
        // running, with only its go made up, is tested like the others.
        if (ignorevirtual && p->isvirtual_from && p->isvirtual_till)
            continue;
        if (toMSecs(cutToMinute(p->fromtime)) == toMSecs(from) && toMSecs(cutToMinute(p->tilltime)) == toMSecs(till))
            return true;
        if (IsTimstampInTimeRange(from, p->fromtime, p->tilltime, true) ||
            IsTimstampInTimeRange(till, p->fromtime, p->tilltime, true))
            return true;
    }
    return false;
}

// Looks for exactly this break, where CheckBreakExists also reports overlaps. The day has to be
// given without a time, as the pairs hold it.
bool TWTWorktimestamps::BreakExists(TDateTime itemdate, TDateTime cometime, TDateTime leavetime) const
{
    for (const auto &p : WorktimestampPairs)
        if (p->stampmode == wtsmPause && p->itemdate.days() == itemdate.days() &&
            p->fromtime.days() == cometime.days() && p->tilltime.days() == leavetime.days())
            return true;
    return false;
}

// Positive when break time is missing, negative when more was taken: 0.75 h asks for 45 minutes,
// so 30 taken give 15 and 60 give -15. The break total is not asked by day, so the list should
// hold just this one.
int TWTWorktimestamps::CheckMissingFlexibreakMinutesForDay(TDateTime itemdate) const
{
    if (Worktimestamps.empty())
        return 0;
    const auto model = dayModelAt(user_nr, itemdate);
    if (!model || model->breakmode != wtbmFlexiBreak || !(model->flexibreakhours > 0))
        return 0;
    // A tiny margin keeps 0.75 h from landing on 44.999... minutes.
    return int(std::floor(model->flexibreakhours * 60.0 + 1e-9)) - TotalBreakMinutes();
}

// Appends at the end without ordering or pairing; the caller has to call Sort before it uses the
// pairs. Null means a stamp with this time and type exists already.
TWTWorktimestamp *TWTWorktimestamps::AddWorktimestamp(TDateTime stamptime, TWTStampType stamptype,
                                                      TWTStampMode StampMode, bool IsVirtual)
{
    if (FindByDateTime(stamptime, stamptype))
        return nullptr;
    auto s = std::make_unique<TWTWorktimestamp>();
    s->worktimestamp_nr = NewGuidString();
    s->user_nr = user_nr;
    s->stamptime = stamptime;
    s->stamptype = stamptype;
    s->stampmode = StampMode;
    s->isvirtual = IsVirtual;
    Worktimestamps.push_back(std::move(s));
    return Worktimestamps.back().get();
}

// If the come is refused, the go is not tried; if the go is refused, the come already added stays.
// Pairs appear after the next Sort.
bool TWTWorktimestamps::AddTimestampFull(TDateTime cometime, TDateTime leavetime, bool IsVirtual)
{
    if (!AddWorktimestamp(cometime, wtstIn, wtsmWorktime, IsVirtual))
        return false;
    return AddWorktimestamp(leavetime, wtstOut, wtsmWorktime, IsVirtual) != nullptr;
}

// Splits the work around the break. Work from 08:00 to 16:00 with a break from 12:00 to 12:30 gets
// four virtual stamps and becomes 240 minutes of work, 30 of break and 210 of work. Nothing is
// added when the employee was not there, or the same break exists.
void TWTWorktimestamps::AddBreak(TDateTime itemdate, TDateTime cometime, TDateTime leavetime)
{
    const TDateTime day = cutToDay(itemdate);
    const TDateTime S = day.days() + TimeOf(cometime).days();
    const TDateTime E = day.days() + TimeOf(leavetime).days();
    if (!IsUserPresentAtTimerange(S, E, false, true))
        return;
    if (BreakExists(itemdate, S, E))
        return;
    // Both answers are needed before the first stamp is added. The presence test also looks at
    // single stamps, so the break's own go at E would otherwise count as presence at E.
    const bool presentAtS = IsUserPresentAtTimerange(S, S, false, true);
    const bool presentAtE = IsUserPresentAtTimerange(E, E, false, true);
    if (presentAtS)
        AddWorktimestamp(S, wtstOut, wtsmWorktime, true);
    if (AddWorktimestamp(S, wtstIn, wtsmPause, true))
        AddWorktimestamp(E, wtstOut, wtsmPause, true);
    // Work resumes only if the employee was still there at the end of the break. For someone who
    // left at 12:15, a come at 12:30 would open work that never took place.
    if (presentAtE)
        AddWorktimestamp(E, wtstIn, wtsmWorktime, true);
    Sort();
}

void TWTWorktimestamps::AddFixedBreaksForDay(TDateTime itemdate)
{
    if (Worktimestamps.empty())
        return;
    const auto model = dayModelAt(user_nr, itemdate);
    if (!model || model->breakmode != wtbmFixBreak)
        return;
    // A slot with a start or end of 0 counts as unset. AddBreak sorts after adding, so the next
    // slot is tested against the pairs already split by the one before.
    for (int i = 0; i < 3; ++i)
        if (model->fixedbreak_from[i].days() > 0 && model->fixedbreak_till[i].days() > 0)
            AddBreak(itemdate, model->fixedbreak_from[i], model->fixedbreak_till[i]);
}

// Hands over breaks with both ends virtual; an empty user takes those of all users in the list.
// Without the booking hook each one is logged and skipped, and the caller gets no result. The
// pairs are not changed here and stay marked as virtual.
void TWTWorktimestamps::WriteVirtualBreaksToDatabase(const QString &auser_nr)
{
    const auto hooks = currentHooks();
    // Copies first: the insertion may lead to a re-read of this list.
    std::vector<TWTWorktimestampPair> breaks;
    for (const auto &p : WorktimestampPairs)
        if (p->stampmode == wtsmPause && p->isvirtual_from && p->isvirtual_till &&
            (auser_nr.isEmpty() || KLSameKey(p->user_nr, auser_nr)))
            breaks.push_back(*p);
    for (const auto &p : breaks) {
        if (!hooks.insertBreakTimestamps) {
            WriteLog(QStringLiteral("Pause %1 %2 - %3 nicht gespeichert: keine Pausenbuchung verfügbar")
                         .arg(p.user_nr, hhnn(p.fromtime), hhnn(p.tilltime)));
            continue;
        }
        hooks.insertBreakTimestamps(p.user_nr, wtsdPC, true, p.itemdate, cutToMinute(p.fromtime),
                                    cutToMinute(p.tilltime));
    }
}

// Searches from the back for the first stamp that is not in the future, which is the newest one
// only in an ordered list. LastTimestamp, by contrast, may return a future stamp.
TWTWorktimestamp *TWTWorktimestamps::CurrentTimestamp() const
{
    const TDateTime now = Now();
    for (auto i = Worktimestamps.size(); i-- > 0;)
        if (Worktimestamps[i]->stamptime.days() <= now.days())
            return Worktimestamps[i].get();
    return nullptr;
}

TDateTime TWTWorktimestamps::CurrentTimestampTime() const
{
    const TWTWorktimestamp *s = CurrentTimestamp();
    return s ? s->stamptime : TDateTime(0);
}

QString TWTWorktimestamps::CurrentWorkTimestampWorkplace_Nr() const
{
    const TWTWorktimestamp *s = CurrentTimestamp();
    return s ? s->workplace_nr : QString();
}

TWTWorktimestamp *TWTWorktimestamps::FirstTimestamp() const
{
    return Worktimestamps.empty() ? nullptr : Worktimestamps.front().get();
}

TWTWorktimestamp *TWTWorktimestamps::LastTimestamp() const
{
    return Worktimestamps.empty() ? nullptr : Worktimestamps.back().get();
}

// The key handed back stays empty unless the row was written, so callers can test it as well as
// the result.
bool WriteWorktimestampLog(const TWTStampLogValues &stamp, quint8 changemode, QString &worktimestampslog_nr)
{
    worktimestampslog_nr.clear();
    if (!KLKeyUsable(stamp.worktimestamp_nr, kStampListLogContext))
        return false;
    // An unusable user key is replaced by the none key, so the change is still logged, whereas a
    // bad stamp key ends the call above.
    const QString user = KLIsGuidKeyText(stamp.user_nr) ? stamp.user_nr : kNoneGuid.toString();
    const QString key = NewGuidString();
    // The nine values follow the order of the columns; creator_nr takes the named :kluser_nr, for
    // which no value is passed here.
    if (!KLDBExecSQLValues(QStringLiteral("insert into worktimestampslog (worktimestampslog_nr, worktimestamp_nr, "
                                          "user_nr, changemode, stamptime, stamptype, stampmode, ismanualentry, "
                                          "date_created, creator_nr) values(?, ?, ?, ?, ?, ?, ?, ?, ?, :kluser_nr)"),
                           {key, stamp.worktimestamp_nr, user, int(changemode), QVariant(stamp.stamptime.toQDateTime()),
                            stamp.stamptype, stamp.stampmode, stamp.ismanualentry ? 1 : 0, KLDBNowValue()}))
        return false;
    worktimestampslog_nr = key;
    return true;
}

// Logs the values the row holds at the time of the call, so where it stands relative to a change
// decides whether the old or the new state is recorded. A stamp that cannot be read gives false.
bool WriteWorktimestampLog(const QString &worktimestamp_nr, quint8 changemode, QString &worktimestampslog_nr)
{
    worktimestampslog_nr.clear();
    if (worktimestamp_nr.isEmpty() || !KLKeyUsable(worktimestamp_nr, kStampListLogContext))
        return false;
    TWTObjectWorktimestampDB stamp(KLDBMainConnection());
    if (stamp.ReadFromDB(worktimestamp_nr) != 0)
        return false;
    const auto &f = stamp.fields;
    return WriteWorktimestampLog(
        TWTStampLogValues{worktimestamp_nr, f.user_nr, f.stamptime, f.stamptype, f.stampmode, f.ismanualentry},
        changemode, worktimestampslog_nr);
}

// Empty text means that no log row was written.
QString WriteWorktimestampLog(const QString &worktimestamp_nr, quint8 changemode)
{
    QString key;
    WriteWorktimestampLog(worktimestamp_nr, changemode, key);
    return key;
}

// An empty user stands for all uncancelled users the access condition lets through. Both dates are
// included. True says that the stamps of at least one user could be read, not that a break was
// stored.
bool WriteVirtualBreaksForUsers(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end)
{
    TKLBoundValues values;
    if (!auser_nr.isEmpty() && !KLBindKey(values, QStringLiteral("ukey"), auser_nr, u"Pausen speichern"))
        return false;
    WaitCursorScope wait;
    QString sql = QStringLiteral("select * from users where storniert is null and ") + KLAccessmodeCondition();
    if (!auser_nr.isEmpty())
        sql += QStringLiteral(" and user_nr = :ukey ");
    sql += QStringLiteral(" order by shortcut");
    // The keys are collected first and the query is closed at the end of the block, so it is not
    // held open while the loop below reads and books for each user.
    QStringList users;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values);
        for (q->First(); !q->Eof(); q->Next())
            users << WTColumnText(*q, QStringLiteral("user_nr"));
    }
    bool result = false;
    for (const QString &user : users) {
        TWTWorktimestamps list;
        if (list.ReadFromDatabase(user, adate_start, adate_end, false, false)) {
            // Reading leaves the fixed breaks out: they are laid over each day here.
            for (qint64 day = DayNumberOf(adate_start); day <= DayNumberOf(adate_end); ++day)
                list.AddFixedBreaksForDay(TDateTime(double(day)));
            list.WriteVirtualBreaksToDatabase(user);
            result = true;
        }
    }
    return result;
}

} // namespace kl
