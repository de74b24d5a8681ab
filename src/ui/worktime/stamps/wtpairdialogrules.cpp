/*
 * Loads, judges and saves one come/go pair whose values the caller holds in an entry.
 * RefreshWTEditPairState turns the entry, the loaded stamps, the day state and the rights into
 * enable flags, texts and the OK decision. Saving runs the stamp check again on a freshly read
 * day, writes both stamps in one transaction, then recalculates totals and broadcasts the change.
 * Both paths build their check through makeCheck, so they judge the same times. An empty
 * worktimestamp_nr in the loaded pair means there is no such stamp, and this decides between
 * updating and creating one.
 */
#include "wtpairdialogrules.h"

#include "clientrecords.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klincludes.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtentryrules.h"
#include "wtobjects.h"
#include "wtpairrecords.h"
#include "wtrights.h"
#include "wtstampbooking.h"
#include "wtstamplist.h"
#include "wtstampsui.h"

#include <exception>

namespace kl {

TWTEditPairRights ReadWTEditPairRights()
{
    TWTEditPairRights rights;
    rights.edit = WTHasRight(kWTRightEdit);
    rights.changeothers = WTHasRight(kWTRightChangeOthers);
    rights.editusers = WTHasRight(kWTRightEditUsers);
    return rights;
}

namespace {

// Clears `out` before the first test, so an unset key, a text that is no key, a missing row and a
// read error all end with an empty worktimestamp_nr. Exceptions are logged and stop here, which
// lets the caller go on with the other stamp.
bool readStamp(const QString &key, TWTWorktimestampData &out)
{
    out = {};
    if (!IsGUIDSet(key) || !KLIsGuidKeyText(key))
        return false;
    TWTObjectWorktimestampDB stamp(KLDBMainConnection());
    try {
        if (stamp.ReadFromDB(key) != 0 || stamp.fields.worktimestamp_nr.isEmpty())
            return false;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Zeitstempel nicht gelesen: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    out = stamp.fields;
    return true;
}

// Names the pair's own stamps as ignored, so the check can leave them out when it compares the new
// times with stored ones. loaded_from and loaded_till keep their defaults for a stamp that was not
// read. changesexisting follows the come stamp alone.
TWTStampCheck makeCheck(const TWTEditPairEntry &entry, const TWTEditPairLoaded &loaded)
{
    TWTStampCheck check;
    check.caller = TWTStampCaller::EditPair;
    check.user_nr = entry.user_nr;
    check.date = DateOf(entry.date);
    check.fromtime = WTEditPairComeTime(entry);
    check.tilltime = WTEditPairGoTime(entry);
    check.ignore_from_nr = loaded.come.worktimestamp_nr;
    check.ignore_till_nr = loaded.go.worktimestamp_nr;
    if (!loaded.come.worktimestamp_nr.isEmpty())
        check.loaded_from = DateOf(loaded.come.stamptime);
    if (!loaded.go.worktimestamp_nr.isEmpty())
        check.loaded_till = DateOf(loaded.go.stamptime);
    check.changesexisting = !loaded.come.worktimestamp_nr.isEmpty();
    return check;
}

} // namespace

// The results of readStamp are not needed: a stamp that failed to load shows by its empty
// worktimestamp_nr.
TWTEditPairLoaded LoadWTEditPair(const QString &come_nr, const QString &go_nr)
{
    TWTEditPairLoaded loaded;
    readStamp(come_nr, loaded.come);
    readStamp(go_nr, loaded.go);
    return loaded;
}

// 0 means no come time, also when the day is missing. Otherwise the whole day and the fraction are
// joined: day 45000 with 07:30 gives 45000.3125.
TDateTime WTEditPairComeTime(const TWTEditPairEntry &entry)
{
    if (entry.fromtime <= 0 || entry.date <= 0)
        return 0;
    return DateOf(entry.date) + TimeOf(entry.fromtime);
}

// A come later in the day than the go puts the go on the next day: come 22:00 and go 06:00 on day
// 45000 give a go of 45001.25, eight hours after the come. Equal times stay on the same day.
TDateTime WTEditPairGoTime(const TWTEditPairEntry &entry)
{
    if (entry.tilltime <= 0 || entry.date <= 0)
        return 0;
    TDateTime go = DateOf(entry.date) + TimeOf(entry.tilltime);
    if (entry.fromtime > 0 && TimeOf(entry.fromtime) > TimeOf(entry.tilltime))
        go = go + 1;
    return go;
}

// Takes the day state as given. After a change of employee or day the caller must read it anew
// first, or the lock, the hours and the check belong to another day.
TWTEditPairState RefreshWTEditPairState(const TWTEditPairEntry &entry, const TWTEditPairLoaded &loaded,
                                        const TWTDayState &day, const TWTEditPairRights &rights,
                                        const QString &currentuser_nr)
{
    TWTEditPairState state;
    const bool hasuser = IsGUIDSet(entry.user_nr);
    // Another employee's pair takes the right to change others' work time.
    if (!rights.edit)
        state.detailEnabled = false;
    else if (!rights.changeothers && entry.user_nr != currentuser_nr)
        state.detailEnabled = false;
    state.userEnabled = rights.changeothers;
    state.editUserEnabled = rights.editusers && hasuser && state.userEnabled;

    // Without an employee or a day there is nothing to check and the verdict keeps its defaults.
    TWTStampVerdict verdict;
    if (hasuser && entry.date > 0)
        verdict = CheckWTStamp(makeCheck(entry, loaded), day);
    // Showing a refusal and blocking OK are separate tests, here and at okEnabled. A refusal that
    // leaves OK enabled still stops the save, which goes on only when the verdict is ok().
    if (WTRefusalOnErrorLine(verdict.refusal) && !verdict.savetimeonly())
        state.errorText = verdict.text;

    if (entry.date > 0) {
        state.infoText = IsTimeEditDateAllowed(entry.date) ? WTDayModelInfoText(entry.user_nr, entry.date, day.actualhours)
                                                           : GetTimeEditRangeMessage(entry.date);
    }
    state.accounted = day.locked();
    state.workhours = entry.tilltime > 0 ? TDateTime(WTEditPairGoTime(entry) - WTEditPairComeTime(entry)) : TDateTime(0);

    const bool tillok = entry.tilltime <= 0 || TimeOf(entry.tilltime) > TimeOf(entry.fromtime);
    state.userValid = hasuser;
    state.dateValid = entry.date > 0;
    state.fromValid = entry.fromtime > 0;
    state.tillValid = tillok;
    state.workplaceValid = IsGUIDSet(entry.workplace_nr);

    // A missing workplace marks its control through workplaceValid but does not block OK; the save
    // then writes an empty workplace key.
    state.okEnabled = state.detailEnabled && hasuser && entry.date > 0 && IsManualEntryDateAllowed(entry.date) &&
                      !day.locked() && entry.fromtime > 0 && tillok && !WTRefusalBlocksOk(verdict.refusal);
    return state;
}

namespace {

// Writes one loaded stamp with the entry's values; a moved stamp becomes a
// manual entry and is logged after the write.
void writeStamp(TKLADConnection *adc, const TWTWorktimestampData &loaded, TDateTime stamptime,
                const QString &user_nr, const QString &workplace_nr, const QString *comment)
{
    // Reads the row again and replaces just the edited fields, so the other columns keep their
    // stored values.
    TWTObjectWorktimestampDB stamp(adc);
    if (stamp.ReadFromDB(loaded.worktimestamp_nr) != 0)
        throw Exception(QStringLiteral("Der Zeitstempel %1 konnte nicht gelesen werden.").arg(loaded.worktimestamp_nr));
    // Has to be worked out before stamptime is overwritten below. Comparing milliseconds of the
    // day and day numbers keeps a rounding difference in the floating-point value from counting as
    // a move.
    const bool moved = MSecOfDay(stamp.fields.stamptime) != MSecOfDay(stamptime) ||
                       DayNumberOf(stamp.fields.stamptime) != DayNumberOf(stamptime);
    stamp.fields.user_nr = user_nr;
    stamp.fields.stamptime = stamptime;
    stamp.fields.workplace_nr = workplace_nr;
    // The go stamp is written with a null pointer and so keeps its own comment.
    if (comment)
        stamp.fields.comment = *comment;
    if (moved)
        stamp.fields.ismanualentry = true;
    if (stamp.WriteToDB(true) != 0)
        throw Exception(QStringLiteral("Der Zeitstempel %1 konnte nicht gespeichert werden.").arg(loaded.worktimestamp_nr));
    // An empty log key counts as a failed write: the exception ends the caller's transaction, so a
    // moved time is not stored without its log row.
    if (moved && WriteWorktimestampLog(loaded.worktimestamp_nr, 1).isEmpty())
        throw Exception(QStringLiteral("Die Änderung des Zeitstempels %1 konnte nicht protokolliert werden.")
                            .arg(loaded.worktimestamp_nr));
}

} // namespace

namespace {

// A new hand-made stamp of the pair; the pair key of the come joins the go to it.
QString createStamp(const TWTEditPairEntry &entry, TWTStampType stamptype, TDateTime stamptime, int stampmode,
                    const QString &workplace, const QString &comment, const QString &pair_nr)
{
    // A failure comes back as an empty key; the exception below sends it down the same rollback
    // path as a failed update.
    const QString key = CreateWorktimestamp(entry.user_nr, stamptype, workplace, stamptime, TWTStampMode(stampmode),
                                            wtsdPC, comment, false, true, false, false, pair_nr);
    if (key.isEmpty())
        throw Exception(stamptype == wtstIn ? QStringLiteral("Der Kommt-Zeitstempel konnte nicht gespeichert werden.")
                                            : QStringLiteral("Der Geht-Zeitstempel konnte nicht gespeichert werden."));
    return key;
}

} // namespace

bool SaveWTEditPair(QWidget *owner, const TWTEditPairEntry &entry, TWTEditPairLoaded &loaded,
                    QString &worktimetotal_nr)
{
    // Read anew because the day may have changed since the dialog last read it.
    const TWTDayState day = ReadWTDayState(entry.user_nr, DateOf(entry.date));
    const TWTStampVerdict verdict = CheckWTStamp(makeCheck(entry, loaded), day);
    if (!verdict.ok()) {
        WTStampsUi().showInfo(owner, verdict.text, verdict.caption);
        return false;
    }
    const TDateTime come = WTEditPairComeTime(entry);
    const TDateTime go = WTEditPairGoTime(entry);
    if (come <= 0)
        return false;
    const QString workplace = IsGUIDSet(entry.workplace_nr) ? entry.workplace_nr : QString();
    TKLADConnection *adc = KLDBMainConnection();
    const bool newpair = loaded.come.worktimestamp_nr.isEmpty();
    QString come_nr = loaded.come.worktimestamp_nr;
    QString go_nr = loaded.go.worktimestamp_nr;
    try {
        TKLTransaction txn(*adc);
        QString pair_nr = loaded.come.worktimestamp_pair_nr;
        if (newpair) {
            // The come goes first: its stored row supplies the pair key that a new go stamp needs.
            come_nr = createStamp(entry, wtstIn, come, wtsmWorktime, workplace, entry.comment, QString());
            TWTObjectWorktimestampDB created(adc);
            if (created.ReadFromDB(come_nr) == 0)
                pair_nr = created.fields.worktimestamp_pair_nr;
        } else {
            writeStamp(adc, loaded.come, come, entry.user_nr, workplace, &entry.comment);
        }
        // A go added to a loaded come takes over that come's stamp mode, so both ends of the pair
        // carry the same one.
        if (go > 0) {
            if (!go_nr.isEmpty())
                writeStamp(adc, loaded.go, go, entry.user_nr, workplace, nullptr);
            else  // the open pair gets its go stamp, a hand-made stamp like any other
                go_nr = createStamp(entry, wtstOut, go, newpair ? int(wtsmWorktime) : loaded.come.stampmode,
                                    workplace, QString(), pair_nr);
        }
        txn.commit();
    } catch (const std::exception &e) {
        WTStampsUi().showError(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Speichern"));
        return false;
    }

    // Everything below runs after the commit, while `loaded` still holds the old stamps: for a
    // pair moved from the 3rd to the 4th, the 3rd is recalculated from `loaded` and the 4th from
    // `come`.
    if (entry.addtextphrase)
        KLAddTextphrase(entry.comment, kltpTimestamp, false);
    // The day the pair left keeps a total of its own.
    if (!newpair && DayNumberOf(loaded.come.stamptime) != DayNumberOf(come))
        RecalculateWorktimetotal(loaded.come.user_nr, false, DateOf(loaded.come.stamptime));
    worktimetotal_nr.clear();
    RecalculateWorktimetotal(entry.user_nr, true, worktimetotal_nr, DateOf(come));
    if (!worktimetotal_nr.isEmpty())
        WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, worktimetotal_nr);
    WTItemChanged(klitWorktimestamp, klicsNew, come_nr);
    // Comes last, once the old stamps are no longer needed. After a new pair `loaded` holds the
    // created keys, so the next save updates these stamps instead of creating more.
    loaded = LoadWTEditPair(come_nr, go_nr);
    return true;
}

} // namespace kl
