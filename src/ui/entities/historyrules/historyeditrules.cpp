/*
 * Decides what may be done with a history entry and brings it into the form that is stored,
 * working on plain structs. KLHistoryEditFacts takes a snapshot of rights and user, and the open
 * and edit checks look at that alone. A new entry starts in KLHistoryInitNew, gets its time from
 * KLHistoryEditItemdate and ends in KLHistoryEditSave, whose result can seed the next entry
 * through KLHistoryEditNextPresets.
 */
#include "historyeditrules.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klitemchanged.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <exception>

namespace kl {

namespace {

bool holdsRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

const QString kNoTimeKey = QStringLiteral("NoTime");

} // namespace

TKLHistoryEditFacts KLHistoryEditFacts()
{
    TKLHistoryEditFacts f;
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the module counts as inactive, and KLHistoryEditMayOpen then
    // refuses whatever rights the user holds.
    f.moduleActive = sys && sys->ModuleActiveHistory;
    f.mayCreate = holdsRight(historyrights::Create);
    f.mayEdit = holdsRight(historyrights::Edit);
    f.mayView = holdsRight(historyrights::View);
    f.mayEditOthers = holdsRight(historyrights::EditOthers);
    f.mayCreateTextphrase = holdsRight(KLRightCreateTextphrase);
    f.singleUser = KLIsSingleUser();
    f.currentUser_Nr = KLCurrentUserNr();
    return f;
}

bool KLHistoryEditMayOpen(const TKLHistoryEditFacts &f)
{
    return f.moduleActive && (f.mayCreate || f.mayEdit || f.mayView);
}

bool KLHistoryEditEditable(const TKLHistoryEditFacts &f, bool isNew, const QString &user_nr)
{
    if (isNew)
        return f.mayCreate || f.mayEdit;
    // mayCreate does not count here: once stored, even the user's own entry needs mayEdit.
    return f.mayEdit && (f.mayEditOthers || KLSameSetKey(user_nr, f.currentUser_Nr));
}

void KLHistoryInitNew(TKLHistoryData &h, const QString &history_nr, const TKLHistoryEditPresets &presets,
                      const QString &currentUser_Nr)
{
    // Clears what an earlier entry left in h. The key and user arguments must therefore not refer
    // to fields of h itself, or they would be empty when copied below.
    h = TKLHistoryData{};
    h.history_nr = history_nr;
    h.project_nr = presets.project_nr;
    h.itemdate = presets.itemdate > 0 ? presets.itemdate : Now();
    h.text = presets.text;
    h.datecreated = Now();
    h.user_nr = !presets.user_nr.isEmpty() ? presets.user_nr : currentUser_Nr;
    // With no signed-in user and no preset user, user_nr stays empty as well, and
    // KLHistoryEditSave refuses such an entry.
    if (!currentUser_Nr.isEmpty())
        h.creator_nr = currentUser_Nr;
}

TKLHistoryEditPresets KLHistoryEditNextPresets(const TKLHistoryData &saved, TDateTime chosenDate)
{
    TKLHistoryEditPresets p;
    p.project_nr = saved.project_nr;
    p.user_nr = saved.user_nr;
    // the day stays; a zero date would become now
    p.itemdate = DateOf(chosenDate > 0 ? chosenDate : saved.itemdate);
    return p;
}

TKLHistoryEditHeader KLHistoryEditHeaderOf(TKLAutoCommentPos pos)
{
    switch (pos) {
    case acpStart:
        return {QStringLiteral("Historieneintrag erstellen bei Projektstart"),
                QStringLiteral("Bitte geben Sie den Text der durchzuführenden Tätigkeit ein.")};
    case acpStop:
        return {QStringLiteral("Historieneintrag erstellen bei Projektstopp"),
                QStringLiteral("Bitte geben Sie den Text der durchgeführten Tätigkeit ein.")};
    default: return {};
    }
}

TDateTime KLHistoryEditItemdate(TDateTime date, TDateTime time, bool noTime)
{
    // The date's own time of day is dropped before the other is added: date 45000.9 with time 0.5
    // gives 45000.5, noon of that day.
    const double day = DateOf(date).days();
    return TruncToMinute(TDateTime(noTime ? day : day + TimeOf(time).days()));
}

TDateTime KLHistoryEditShownTime(TDateTime itemdate, bool noTime)
{
    return noTime ? TDateTime(0) : TimeOf(TruncToMinute(itemdate));
}

TKLHistoryEditState KLHistoryEditControls(const TKLHistoryEditInput &in)
{
    TKLHistoryEditState s;
    s.modifiedMark = in.changed;
    s.timeEnabled = in.editable && !in.noTime;
    s.projectMissing = !IsGUIDSet(in.project_nr);
    // A change is required too, so a new entry filled from presets alone cannot be saved until the
    // caller reports one.
    s.okEnabled = in.editable && !in.textEmpty && IsGUIDSet(in.project_nr) && IsGUIDSet(in.user_nr) && in.date > 0
                  && in.changed;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

bool KLHistoryEditReadNoTime() { return KLReadUserParam(KLHistoryEditSection, kNoTimeKey, false).toBool(); }

void KLHistoryEditWriteNoTime(bool noTime) { KLWriteUserParam(KLHistoryEditSection, kNoTimeKey, noTime); }

bool KLHistoryEditSave(TKLObjectHistoryDB &history, const TKLItemChangedReceiver *sender)
{
    const TKLHistoryData &h = history.fields;
    if (!KLIsGuidKeyText(h.history_nr) || !IsGUIDSet(h.project_nr) || !IsGUIDSet(h.user_nr))
        return false;
    // A connection already set by the caller is kept; the main connection is filled in otherwise
    // and stays in the object.
    if (!history.adc)
        history.adc = KLDBMainConnection();
    // Cut before the write, so the stored row and the snapshot agree. The cut value remains in the
    // object even if the write fails.
    history.fields.itemdate = TruncToMinute(history.fields.itemdate);
    try {
        // A nonzero result and an exception both leave before the snapshot and the broadcast, so
        // no list is told of an entry that was not stored.
        if (history.WriteToDB(true) != 0)
            return false;
    } catch (const std::exception &) {
        return false;
    }
    history.TakeSnapshot();
    KLItemChanged(klitHistory, klicsUpdateAndKeepSelection, h.history_nr, QString(), sender);
    return true;
}

} // namespace kl
