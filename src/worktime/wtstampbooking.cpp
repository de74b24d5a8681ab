#include "wtstampbooking.h"

#include "kl_faultpoint.h"
#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "sqlmacros.h"
#include "timetexts.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtemploymentcheck.h"
#include "wtdaytotals.h"
#include "wtemployments.h"
#include "wtstamplist.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kl {

namespace {

const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

qint64 minuteOf(TDateTime t)
{
    const qint64 ms = qint64(std::llround(t.days() * double(MSecsPerDay)));
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

TDateTime toSecond(TDateTime t)
{
    const qint64 ms = qint64(std::llround(t.days() * double(MSecsPerDay)));
    return TDateTime(double(ms - ((ms % 1000) + 1000) % 1000) / double(MSecsPerDay));
}

QVariant timeValue(TDateTime t)
{
    return QVariant(t.toQDateTime());
}

constexpr QStringView kStampBookingLogContext = u"Zeitstempel";

// The signed-in user, or the empty key when nobody is signed in.
QString signedInUser()
{
    const QString user = KLCurrentUserNr();
    return IsGUIDSet(user) && KLIsGuidKeyText(user) ? user : kEmptyKey;
}

// The day total's key; empty when no recalculation is installed or it wrote
// nothing. With stamps known for the day, from those.
QString recalculateDay(const QString &user_nr, TDateTime itemdate, const TWTKnownDayStamps *known = nullptr)
{
    const TWTAbsenceHooks hooks = WTAbsenceHooks().get();
    if (known && known->Covers(user_nr, itemdate) && hooks.recalculateWorktimetotalFromStamps)
        return hooks.recalculateWorktimetotalFromStamps(user_nr, DateOf(itemdate), true, *known);
    const auto &recalc = hooks.recalculateWorktimetotal;
    if (!recalc) {
        WriteLog(QStringLiteral("Zeitstempel: Tagessumme von %1 am %2 nicht neu berechnet (keine Berechnung verfügbar)")
                     .arg(user_nr, DateToStr(itemdate)));
        return QString();
    }
    return recalc(user_nr, DateOf(itemdate), true);
}

qint64 msOf(TDateTime t)
{
    return qint64(std::llround(t.days() * double(MSecsPerDay)));
}

// The day filter of the stamp reads, with the user bound as ":ukey" (see
// userValue). Empty when the days lie outside the calendar.
QString stampDaysFilter(const QString &alias, TDateTime day, int days)
{
    try {
        return QStringLiteral("%1user_nr = :ukey and %1stamptime >= %2 and %1stamptime < %3")
            .arg(alias, KLDBDateToSQL(DateOf(day)), KLDBDateToSQL(DateOf(day).days() + days));
    } catch (const EConvertError &) {
        return QString();
    }
}

TKLBoundValues userValue(const QString &user_nr)
{
    return {{QStringLiteral("ukey"), user_nr}};
}

struct TLastStamp {
    QString worktimestamp_nr;
    QString pair_nr;
    TDateTime stamptime;
    int stamptype = -1;
    int stampmode = 0;
    // The other uncancelled stamps of the user that carry the same pair key
    // (an earlier go of the same come).
    int pairedOthers = 0;
};

// Whether `a` is newer than `b` in the order of the attendance state: the
// later time, at equal times the come stamp.
bool newerThan(qint64 aMs, int aType, qint64 bMs, int bType)
{
    return aMs != bMs ? aMs > bMs : aType < bType;
}

// The newest uncancelled stamp of the user from the start of the day of
// `till` up to and including `till`, with the count of the other stamps of
// its pair; at equal times the come stamp first.
TLastStamp newestStampOfDay(const QString &user_nr, TDateTime till)
{
    TLastStamp result;
    const QString filter = stampDaysFilter(QStringLiteral("w."), till, 1);
    if (filter.isEmpty())
        return result;
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select w.worktimestamp_nr, w.worktimestamp_pair_nr, w.stamptime, w.stamptype, w.stampmode, "
                       "(select count(*) from worktimestamps o where o.user_nr = w.user_nr and "
                       "o.worktimestamp_pair_nr = w.worktimestamp_pair_nr and o.worktimestamp_nr <> "
                       "w.worktimestamp_nr and o.storniert is null) as pairedothers "
                       "from worktimestamps w where %1 and w.storniert is null")
            .arg(filter),
        userValue(user_nr));
    const qint64 tillMs = msOf(till);
    qint64 bestMs = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const TDateTime at = KLDBFieldAsDateTime(&q->FieldByName(QStringLiteral("stamptime")));
        const qint64 ms = msOf(at);
        const int type = q->FieldByName(QStringLiteral("stamptype")).AsInteger();
        if (ms > tillMs || (result.stamptype >= 0 && !newerThan(ms, type, bestMs, result.stamptype)))
            continue;
        bestMs = ms;
        result.worktimestamp_nr = q->FieldByName(QStringLiteral("worktimestamp_nr")).AsString();
        result.pair_nr = q->FieldByName(QStringLiteral("worktimestamp_pair_nr")).AsString();
        result.stamptime = at;
        result.stamptype = type;
        result.stampmode = q->FieldByName(QStringLiteral("stampmode")).AsInteger();
        result.pairedOthers = q->FieldByName(QStringLiteral("pairedothers")).AsInteger();
    }
    return result;
}

// The newest uncancelled stamp from the start of the day of `till` up to and
// including `till` (at equal times the come); none when there is none.
const TWTDayStamp *newestOfDay(const TWTDayStamps &stamps, TDateTime till)
{
    const qint64 fromMs = msOf(DateOf(till));
    const qint64 tillMs = msOf(till);
    const TWTDayStamp *newest = nullptr;
    qint64 newestMs = 0;
    for (const TWTDayStamp &s : stamps) {
        const qint64 ms = msOf(s.stamptime);
        if (s.cancelled || ms < fromMs || ms > tillMs ||
            (newest && !newerThan(ms, s.stamptype, newestMs, newest->stamptype)))
            continue;
        newest = &s;
        newestMs = ms;
    }
    return newest;
}

// newestStampOfDay from the stamps the booking knows (the day is in them).
TLastStamp newestKnownStamp(const TWTKnownDayStamps &known, TDateTime till)
{
    TLastStamp result;
    const TWTDayStamp *best = newestOfDay(known.stamps, till);
    if (!best)
        return result;
    result.worktimestamp_nr = best->worktimestamp_nr;
    result.pair_nr = best->worktimestamp_pair_nr;
    result.stamptime = best->stamptime;
    result.stamptype = best->stamptype;
    result.stampmode = best->stampmode;
    for (const TWTDayStamp &s : known.stamps)
        if (!s.cancelled && &s != best && s.worktimestamp_pair_nr == best->worktimestamp_pair_nr)
            ++result.pairedOthers;
    return result;
}

// Runs `work`, the statements of one stamp's booking or cancel, in one
// transaction on the main connection (joining one that is open, as on the
// card-reader service's road), so that the stamp, its pair, its day total and
// its log row are stored together or not at all: a statement of the work that
// failed (its error shown where it ran) takes the rest back and gives
// `failed`. A transaction that cannot begin leaves the statements to meet the
// same fault and report it as they do on their own; a refused commit is
// reported and gives `failed`.
template <typename Result, typename Work>
Result inOneTransaction(Result failed, Work &&work)
{
    std::optional<TKLTransaction> txn;
    TKLADConnection *main = KLDBMainConnection();
    if (main) {
        try {
            txn.emplace(*main);
        } catch (const EDBEngineError &) {
        }
    }
    const quint64 errorsBefore = main ? main->ErrorCount() : 0;
    Result result = work();
    if (txn && main->ErrorCount() != errorsBefore) {
        txn->rollback();
        return failed;
    }
    if (txn) {
        try {
            txn->commit();
        } catch (const EDBEngineError &e) {
            KLDBShowDatabaseError(e);
            return failed;
        }
    }
    return result;
}

QString caption(int value, std::initializer_list<const char *> texts)
{
    if (value < 0 || value >= int(texts.size()))
        return QString();
    return QString::fromUtf8(texts.begin()[value]);
}

// What a booked stamp tells its listeners once it is committed.
struct TBookedStamp {
    QString key;     // the stamp's key; empty when nothing was booked
    QString pair;    // the pair key it was stored with
    QString total;   // the day total's key, when the recalculation wrote one
};

// CreateWorktimestamp after its checks: the pairing, the row, the day total
// and the log row.
TBookedStamp bookStampChecked(const QString &user, TWTStampType stamptype, const QString &workplace, TDateTime when,
                              TWTStampMode stampmode, TWTStampDevice stampdevice, const QString &comment,
                              bool ismanualentry, bool recalculate, const QString &pair_nr, TWTKnownDayStamps *known)
{
    const QString key = NewGuidString();
    if (known && !known->Covers(user, when))
        known = nullptr;

    QString pair;
    if (!pair_nr.isEmpty()) {
        pair = pair_nr;
    } else {
        pair = stamptype == wtstIn ? key : kEmptyKey;
        if (stamptype == wtstOut) {
            const TLastStamp last = known ? newestKnownStamp(*known, when) : newestStampOfDay(user, when);
            if (last.stamptype == wtstIn) {
                if (minuteOf(last.stamptime) == minuteOf(when)) {
                    // A go right after its come is a double touch at the
                    // terminal: the pair never happened.
                    WriteLog(QStringLiteral("Zeitstempel von %1: Gehen in derselben Minute wie Kommen, Kommen %2 storniert")
                                 .arg(user, FormatDateTimeText(true, false, last.stamptime)));
                    const bool cancelled = CancelWorktimestamp(last.worktimestamp_nr, true);
                    if (known) {
                        if (cancelled)
                            for (TWTDayStamp &s : known->stamps)
                                s.cancelled = s.cancelled || s.worktimestamp_nr == last.worktimestamp_nr;
                        // The cancel recalculated the day on its own.
                        known->ForgetTotals();
                    }
                    return TBookedStamp{};
                }
                if (!last.pair_nr.isEmpty()) {
                    pair = last.pair_nr;
                    // This go replaces an earlier go of the same come (when
                    // there is one: the read above counted them).
                    if (IsGUIDSet(pair) && last.pairedOthers != 0) {
                        KLDBExecSQLValues(QStringLiteral("update worktimestamps set worktimestamp_pair_nr = ?, "
                                                         "lastchange = ? where user_nr = ? and "
                                                         "worktimestamp_pair_nr = ? and worktimestamp_nr <> ? "
                                                         "and storniert is null"),
                                          {kEmptyKey, KLDBUtcNowValue(), user, pair, last.worktimestamp_nr});
                        if (known)
                            for (TWTDayStamp &s : known->stamps)
                                if (!s.cancelled && s.worktimestamp_pair_nr == pair &&
                                    s.worktimestamp_nr != last.worktimestamp_nr)
                                    s.worktimestamp_pair_nr = kEmptyKey;
                    }
                } else {
                    pair = last.worktimestamp_nr;
                }
            }
        }
    }

    const QString by = signedInUser();
    const QVariant created = KLDBNowValue();
    const QVariant changed = KLDBUtcNowValue();
    const QString columns = QStringLiteral(
        "insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, stamptime, stamptype, "
        "stampmode, stampdevice, workplace_nr, comment, ismanualentry, date_created, creator_nr, lastchange, "
        "lastchangeby_nr) ");
    if (!KLDBExecSQLValues(columns + QStringLiteral("values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {key, user, pair, timeValue(when), int(stamptype), int(stampmode), int(stampdevice),
                            workplace, comment, ismanualentry ? 1 : 0, created, by, changed, by}))
        return TBookedStamp{};
    KLFaultPoint("stamp-inserted");
    if (known) {
        TWTDayStamp s;
        s.worktimestamp_nr = key;
        s.worktimestamp_pair_nr = pair;
        s.stamptime = when;
        s.stamptype = int(stamptype);
        s.stampmode = int(stampmode);
        s.stampdevice = int(stampdevice);
        s.ismanualentry = ismanualentry;
        s.workplace_nr = workplace;
        s.comment = comment;
        s.date_created = TDateTime::fromQDateTime(created.toDateTime());
        s.lastchange = TDateTime::fromQDateTime(changed.toDateTime());
        s.creator_nr = by;
        s.lastchangeby_nr = by;
        known->stamps.push_back(std::move(s));
    }

    // A time in whole seconds is stored as given on every server, so the log
    // takes the values just written; "now" with its milliseconds is read back
    // (a server may keep fewer digits). Before the day total: the log row
    // needs nothing of it, and on a connection that sends its writes together
    // it then goes with the stamp and the total.
    // A log row that failed has failed the transaction: nothing more is sent.
    bool logged = false;
    if (MSecOfDay(when) % 1000 == 0) {
        QString logKey;
        logged = WriteWorktimestampLog(
            TWTStampLogValues{key, user, when, int(stamptype), int(stampmode), ismanualentry}, 0, logKey);
    } else {
        logged = !WriteWorktimestampLog(key, 0).isEmpty();
    }
    TBookedStamp booked{key, pair, QString()};
    if (recalculate && logged) {
        booked.total = recalculateDay(user, when, known);
        if (known && !booked.total.isEmpty())
            known->NoteTotal(user, when, booked.total);
    }
    return booked;
}

} // namespace

QString CreateWorktimestamp(const QString &user_nr, TWTStampType stamptype, const QString &workplace_nr,
                            TDateTime stamptime, TWTStampMode stampmode, TWTStampDevice stampdevice,
                            const QString &comment, bool notify, bool ismanualentry, bool showmessages,
                            bool recalculate, const QString &pair_nr, TWTKnownDayStamps *known)
{
    const QString user = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    if (!KLKeyUsable(user, u"Zeitstempel nicht gespeichert", TKLKeyUse::MustBeSet))
        return QString();
    if (stamptime.days() != 0 && DateOf(stamptime).days() == 0) {
        WriteLog(QStringLiteral("Zeitstempel von %1 nicht gespeichert: Uhrzeit ohne Datum").arg(user));
        return QString();
    }
    // A given time is stored to the second; "now" keeps its milliseconds so
    // that two stamps of the same second still sort in booking order.
    const TDateTime when = stamptime.days() == 0 ? Now() : toSecond(stamptime);
    const quint8 check = CheckEmploymentForStamp(user, showmessages, when);
    if (check != wtecOk) {
        WriteLog(QStringLiteral("Zeitstempel von %1 am %2 nicht gespeichert: Beschäftigungsprüfung %3")
                     .arg(user, FormatDateTimeText(true, false, when))
                     .arg(check));
        return QString();
    }
    // A booking that holds the day's stamps asks once for all its writes.
    if (!(known && known->FoundOpen(user, when))) {
        if (!WTCheckDaysOpen(user, {when}, kWTClosedDayCaptionChange, showmessages))
            return QString();
        if (known)
            known->NoteOpen(user, when);
    }
    const QString workplace = IsGUIDSet(workplace_nr) ? workplace_nr : kEmptyKey;
    if (!KLKeyUsable(workplace, u"Zeitstempel nicht gespeichert (Arbeitsplatz)") ||
        (!pair_nr.isEmpty() && !KLKeyUsable(pair_nr, u"Zeitstempel nicht gespeichert (Paar)")))
        return QString();
    const TBookedStamp booked = inOneTransaction(TBookedStamp{}, [&] {
        return bookStampChecked(user, stamptype, workplace, when, stampmode, stampdevice, comment, ismanualentry,
                                recalculate, pair_nr, known);
    });
    // The listeners hear of it once it is committed.
    if (notify && !booked.key.isEmpty()) {
        if (!booked.total.isEmpty())
            WTItemChanged(klitWorktimetotal, klicsUpdateAndSelect, booked.total);
        WTItemChanged(klitWorktimestamp, klicsNew, IsGUIDSet(booked.pair) ? booked.pair : booked.key);
        WTItemChanged(klitUserInfo, klicsUpdateAndKeepSelection, user);
    }
    return booked.key;
}

bool ReadWorktimestampOwner(const QString &worktimestamp_nr, bool liveonly, QString &user_nr, TDateTime &stamptime)
{
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select user_nr, stamptime from worktimestamps where worktimestamp_nr = :skey") +
            (liveonly ? QStringLiteral(" and storniert is null") : QString()),
        {{QStringLiteral("skey"), worktimestamp_nr}});
    q->First();
    if (q->Eof())
        return false;
    user_nr = q->FieldByName(QStringLiteral("user_nr")).AsString();
    stamptime = KLDBFieldAsDateTime(&q->FieldByName(QStringLiteral("stamptime")));
    return true;
}

bool CancelWorktimestamp(const QString &worktimestamp_nr, bool notify)
{
    if (!KLKeyUsable(worktimestamp_nr, u"Zeitstempel stornieren", TKLKeyUse::MustBeSet))
        return false;
    QString user;
    TDateTime stamptime;
    if (!ReadWorktimestampOwner(worktimestamp_nr, false, user, stamptime))
        return false;
    if (!WTCheckDaysOpen(user, {stamptime}, kWTClosedDayCaptionDelete))
        return false;
    // The cancel, its log row and the day total go together.
    QString total;
    const bool cancelled = inOneTransaction(false, [&] {
        int rows = 0;
        try {
            KLDBExecSQLCore(QStringLiteral("update worktimestamps set storniert = :now, lastchange = :utcnow, "
                                           "storniertvon_nr = ? where worktimestamp_nr = ? and storniert is null"),
                            rows, nullptr, {signedInUser(), worktimestamp_nr});
        } catch (const EDBEngineError &e) {
            KLDBShowDatabaseError(e);
            return false;
        }
        if (rows <= 0 || WriteWorktimestampLog(worktimestamp_nr, 2).isEmpty())
            return false;
        if (!gEmployments) {
            WTEmploymentsCreate();
            ReloadEmployments();
        }
        if (gEmployments->HasEmployment(user, DateOf(stamptime)))
            total = recalculateDay(user, stamptime);
        return true;
    });
    if (!cancelled)
        return false;
    if (notify && !total.isEmpty())
        WTItemChanged(klitWorktimetotal, klicsUpdateAndSelect, total);
    if (notify)
        WTItemChanged(klitWorktimestamp, klicsDelete, worktimestamp_nr);
    return true;
}

namespace {

// The columns of a stamp as the booking reads them (TWTDayStamp).
const QString kDayStampColumns = QStringLiteral(
    "worktimestamp_nr, worktimestamp_pair_nr, stamptime, stamptype, stampmode, stampdevice, storniert, "
    "ismanualentry, workplace_nr, comment, date_created, lastchange, creator_nr, lastchangeby_nr");
// The row a day total adds to them (see readDays): its key and its time, in
// columns of the stamps' types (the rest with values that cost nothing to
// read: the total's own cancel time is empty), and the mark of a total.
const QString kDayTotalColumns = QStringLiteral(
    "worktimetotal_nr, worktimetotal_nr, fromtime, 0, 0, 0, storniert, 0, worktimetotal_nr, worktimetotal_nr, "
    "storniert, storniert, worktimetotal_nr, worktimetotal_nr, 1");

TWTDayStamp dayStampOf(TKLADQuery &q)
{
    TWTDayStamp s;
    s.worktimestamp_nr = q.Fields(0).AsString();
    s.worktimestamp_pair_nr = q.Fields(1).AsString();
    s.stamptime = KLDBFieldAsDateTime(&q.Fields(2));
    s.stamptype = q.Fields(3).AsInteger();
    s.stampmode = q.Fields(4).AsInteger();
    s.stampdevice = q.Fields(5).AsInteger();
    s.cancelled = !q.Fields(6).IsNull();
    s.ismanualentry = q.Fields(7).AsInteger() == 1;
    s.workplace_nr = q.Fields(8).AsString();
    s.comment = q.Fields(9).AsString();
    s.date_created = KLDBFieldAsDateTime(&q.Fields(10));
    s.lastchange = KLDBFieldAsDateTime(&q.Fields(11));
    s.creator_nr = q.Fields(12).AsString();
    s.lastchangeby_nr = q.Fields(13).AsString();
    return s;
}

// The stamps of ReadDayStamps; with `totals` in the same read the first live
// total of each of the days (day number, key; empty: none), the totals'
// rows added to the stamps' (a union of columns both tables have in every
// schema, a total told by its last column).
bool readDays(const QString &user_nr, TDateTime day, int days, TWTDayStamps &stamps,
              std::vector<std::pair<qint64, QString>> *totals, TKLADConnection *adc)
{
    stamps.clear();
    if (totals)
        totals->clear();
    if (days < 1 || !KLKeyUsable(user_nr, kStampBookingLogContext, TKLKeyUse::MustBeSet))
        return false;
    const QString filter = stampDaysFilter(QString(), day, days);
    if (filter.isEmpty())
        return false;
    QString sql = QStringLiteral("select %1%2 from worktimestamps where %3")
                      .arg(kDayStampColumns, totals ? QStringLiteral(", 0") : QString(), filter);
    TKLBoundValues values = userValue(user_nr);
    if (totals) {
        sql += QStringLiteral(" union all select %1 from worktimetotals where %2")
                   .arg(kDayTotalColumns, WTDayTotalsFilter(QStringLiteral("tkey"), day, days));
        values.append({QStringLiteral("tkey"), user_nr});
    }
    const auto q = KLDBOpenSQLParams(sql, values, true, adc);
    std::vector<std::pair<qint64, TDateTime>> firstTimes;   // of the totals noted
    for (q->First(); !q->Eof(); q->Next()) {
        TWTDayStamp s = dayStampOf(*q);
        if (!totals || q->Fields(14).AsInteger() != 1) {
            stamps.push_back(std::move(s));
            continue;
        }
        const qint64 number = DayNumberOf(DateOf(s.stamptime));
        const auto at = std::find_if(totals->begin(), totals->end(), [&](const auto &t) { return t.first == number; });
        if (at == totals->end()) {
            totals->emplace_back(number, s.worktimestamp_nr);
            firstTimes.emplace_back(number, s.stamptime);
        } else if (const auto first = std::find_if(firstTimes.begin(), firstTimes.end(),
                                                    [&](const auto &t) { return t.first == number; });
                   msOf(s.stamptime) < msOf(first->second)) {
            at->second = s.worktimestamp_nr;
            first->second = s.stamptime;
        }
    }
    if (totals)
        for (int d = 0; d < days; ++d) {
            const qint64 number = DayNumberOf(DateOf(day)) + d;
            if (std::none_of(totals->begin(), totals->end(), [&](const auto &t) { return t.first == number; }))
                totals->emplace_back(number, QString());
        }
    std::stable_sort(stamps.begin(), stamps.end(),
                     [](const TWTDayStamp &a, const TWTDayStamp &b) { return msOf(a.stamptime) < msOf(b.stamptime); });
    return true;
}

} // namespace

bool ReadDayStamps(const QString &user_nr, TDateTime day, int days, TWTDayStamps &stamps, TKLADConnection *adc)
{
    return readDays(user_nr, day, days, stamps, nullptr, adc);
}

bool TWTKnownDayStamps::Covers(const QString &user, TDateTime day) const
{
    const double d = DateOf(day).days();
    return days > 0 && KLSameKey(user, user_nr) && d >= firstDay.days() && d < firstDay.days() + days;
}

bool TWTKnownDayStamps::FoundOpen(const QString &user, TDateTime day) const
{
    return Covers(user, day) && std::find(openDays.begin(), openDays.end(), DayNumberOf(DateOf(day))) != openDays.end();
}

void TWTKnownDayStamps::NoteOpen(const QString &user, TDateTime day)
{
    if (Covers(user, day) && !FoundOpen(user, day))
        openDays.push_back(DayNumberOf(DateOf(day)));
}

const QString *TWTKnownDayStamps::NotedAbsence(const QString &user, TDateTime day) const
{
    if (!Covers(user, day))
        return nullptr;
    const qint64 d = DayNumberOf(DateOf(day));
    for (const auto &[noted, type] : absences)
        if (noted == d)
            return &type;
    return nullptr;
}

void TWTKnownDayStamps::NoteAbsence(const QString &user, TDateTime day, const QString &absencetype_nr)
{
    if (Covers(user, day) && !NotedAbsence(user, day))
        absences.emplace_back(DayNumberOf(DateOf(day)), absencetype_nr);
}

bool ReadKnownDayStamps(const QString &user_nr, TDateTime day, int days, TWTKnownDayStamps &known,
                        TKLADConnection *adc)
{
    known = TWTKnownDayStamps{};
    if (!readDays(user_nr, day, days, known.stamps, &known.totals, adc))
        return false;
    known.user_nr = user_nr;
    known.firstDay = DateOf(day);
    known.days = days;
    known.totalsKnown = true;
    return true;
}

const QString *TWTKnownDayStamps::KnownTotal(const QString &user, TDateTime day) const
{
    if (!totalsKnown || !Covers(user, day))
        return nullptr;
    const qint64 d = DayNumberOf(DateOf(day));
    for (const auto &[noted, key] : totals)
        if (noted == d)
            return &key;
    return nullptr;
}

void TWTKnownDayStamps::NoteTotal(const QString &user, TDateTime day, const QString &worktimetotal_nr)
{
    if (!totalsKnown || !Covers(user, day))
        return;
    const qint64 d = DayNumberOf(DateOf(day));
    for (auto &[noted, key] : totals)
        if (noted == d) {
            key = worktimetotal_nr;
            return;
        }
    totals.emplace_back(d, worktimetotal_nr);
}

void TWTKnownDayStamps::ForgetTotals()
{
    totals.clear();
    totalsKnown = false;
}

std::vector<std::unique_ptr<TWTWorktimestamp>> WorktimestampsOf(const TWTKnownDayStamps &known)
{
    std::vector<std::unique_ptr<TWTWorktimestamp>> list;
    for (const TWTDayStamp &s : known.stamps) {
        if (s.cancelled)
            continue;
        auto w = std::make_unique<TWTWorktimestamp>();
        w->worktimestamp_nr = s.worktimestamp_nr;
        w->user_nr = known.user_nr;
        w->stamptime = s.stamptime;
        w->stamptype = s.stamptype == 1 ? wtstOut : wtstIn;
        w->stampmode = EnumInRange<TWTStampMode>(s.stampmode) ? TWTStampMode(s.stampmode) : wtsmWorktime;
        w->comment = s.comment;
        w->workplace_nr = s.workplace_nr;
        w->ismanualentry = s.ismanualentry;
        w->worktimestamp_pair_nr = s.worktimestamp_pair_nr;
        w->date_created = s.date_created;
        w->lastchange = s.lastchange;
        w->creator_nr = s.creator_nr;
        w->lastchangeby_nr = s.lastchangeby_nr;
        list.push_back(std::move(w));
    }
    return list;
}

quint8 LastTimestampStateOf(const TWTDayStamps &stamps, TDateTime reftime)
{
    const TWTDayStamp *last = newestOfDay(stamps, reftime);
    if (!last)
        return wtpsUnknown;
    switch (last->stampmode) {
    case wtsmWorktime: return last->stamptype == wtstIn ? wtpsPresent : wtpsAway;
    case wtsmPause: return last->stamptype == wtstIn ? wtpsBreak : wtpsAway;
    default: return wtpsUnknown;
    }
}

bool HasDuplicateTimestamp(const TWTDayStamps &stamps, TWTStampType stamptype, TDateTime stamptime)
{
    const qint64 minute = minuteOf(stamptime);
    for (const TWTDayStamp &s : stamps)
        if (!s.cancelled && s.stamptype == int(stamptype) && minuteOf(s.stamptime) == minute)
            return true;
    return false;
}

quint8 GetLastTimestampState(const QString &user_nr, TDateTime reftime)
{
    if (!KLKeyUsable(user_nr, u"Anwesenheit", TKLKeyUse::MustBeSet))
        return wtpsUnknown;
    if (reftime.days() != 0 && DateOf(reftime).days() == 0) {
        WriteLog(QStringLiteral("Anwesenheit von %1: Uhrzeit ohne Datum").arg(user_nr));
        return wtpsUnknown;
    }
    const TDateTime at = reftime.days() == 0 ? Now() : reftime;
    TWTDayStamps stamps;
    if (!ReadDayStamps(user_nr, at, 1, stamps))
        return wtpsUnknown;
    return LastTimestampStateOf(stamps, at);
}

bool FindDuplicateTimestamp(const QString &user_nr, TWTStampType stamptype, TDateTime stamptime)
{
    const QString user = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    if (!KLKeyUsable(user, u"Doppelte Stempelung", TKLKeyUse::MustBeSet))
        return false;
    if (stamptime.days() != 0 && DateOf(stamptime).days() == 0) {
        WriteLog(QStringLiteral("Doppelte Stempelung von %1: Uhrzeit ohne Datum").arg(user));
        return false;
    }
    const TDateTime at = stamptime.days() == 0 ? Now() : stamptime;
    TWTDayStamps stamps;
    // A minute never spans two days, so the stamp's own day holds it whole.
    if (!ReadDayStamps(user, at, 1, stamps))
        return false;
    return HasDuplicateTimestamp(stamps, stamptype, at);
}

// ---- texts

QString FormatTimeOfDay(bool withseconds, bool withmilliseconds, TDateTime value)
{
    if (withmilliseconds)
        return FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), value);
    return FormatDateTime(withseconds ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"), value);
}

QString FormatDateTimeText(bool withseconds, bool withmilliseconds, TDateTime value)
{
    return DateToStr(value) + u' ' + FormatTimeOfDay(withseconds, withmilliseconds, value);
}

QString FormatDurationHours(bool decimal, bool fixedtwo, bool blankzero, int digits, double hours)
{
    if (blankzero && hours == 0)
        return QStringLiteral(" ");
    if (!decimal)
        return KLMinutesToHourMinuteText(int(std::lround(hours * 60)));
    // fixedtwo: two decimals, at most `digits`; otherwise one to `digits`.
    const int most = std::max(fixedtwo ? 2 : 1, digits);
    QString text = QString::number(hours, 'f', most);
    const int least = fixedtwo ? 2 : 1;
    int cut = text.size();
    const int dot = text.indexOf(u'.');
    while (cut - dot - 1 > least && text[cut - 1] == u'0')
        --cut;
    text.truncate(cut);
    text.replace(u'.', FormatSettings().DecimalSeparator);
    return text;
}

QString FormatDuration(double hours)
{
    const TConfiguration *cfg = KLConfiguration();
    if (cfg && cfg->WTDurationdisplaymode == wtddmDecimal)
        return FormatDurationHours(true, false, false, cfg->WTDurationdisplayDigits, hours);
    return FormatDurationHours(false, false, false, 0, hours);
}

QString GetStamptypeText(int value)
{
    return caption(value, {"Kommt", "Geht"});
}

QString GetStampmodeText(int value)
{
    return caption(value, {"", "Pause", "Dienstgang"});
}

QString GetStampdeviceText(int value)
{
    return caption(value, {"PC", "Web", "Terminal", "Nachtrag"});
}

QString GetPresenceStateText(int value, bool showunknown)
{
    if (value == wtpsUnknown)
        return showunknown ? QStringLiteral("unbekannt") : QString();
    return caption(value, {"", "Anwesend", "Abwesend", "Pause"});
}

QString GetCuthoursModeText(int value)
{
    return caption(value, {"Aus", "Monat", "Quartal", "Halbjahr", "Jahr"});
}

QString GetNotifyhoursModeText(int value)
{
    return caption(value, {"Aus", "Rot markieren", "Mitarbeiterhinweis", "Hinweis an Verwaltung"});
}

QString GetApprovalstateText(int value)
{
    return caption(value, {"Offen", "Bestätigt", "Genehmigt", "Abgeschlossen", "Abgelehnt"});
}

QString GetOvertimeAccounttypeText(int value)
{
    return caption(value, {"Überstunden", "Gleitzeit", "Konjunktur", "Jahresarbeitszeit", "Lebensarbeitszeit"});
}

QString GetVacationaccountTypeText(int value)
{
    return caption(value, {"Stunden", "Tage"});
}

} // namespace kl
