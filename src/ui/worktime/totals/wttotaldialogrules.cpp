/*
 * Keeps the rules of the day-total dialog apart from its controls. WTTotalEntryToData merges the
 * user's entry into the row's fields, RefreshWTTotalDialogState derives from these fields what the
 * dialog opens, marks and offers, and SaveWTTotalDialog writes them and rereads the row as the new
 * base for comparisons. Nothing is remembered between the calls: rights, blocked state and loaded
 * values are passed in.
 */
#include "wttotaldialogrules.h"

#include "clientrecords.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klincludes.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtobjects.h"
#include "wtpairrecords.h"
#include "wtrights.h"
#include "wtstampsui.h"
#include "wttotalsrecords.h"

#include <QApplication>

#include <cmath>
#include <exception>

namespace kl {

TWTTotalDialogRights ReadWTTotalDialogRights()
{
    TWTTotalDialogRights rights;
    rights.editTotals = WTHasRight(kWTRightEditDayTotals);
    rights.editAbsences = WTHasRight(kWTRightEditAbsences);
    rights.editUsers = WTHasRight(kWTRightEditUsers);
    return rights;
}

// A total is blocked once its request has an approval state above 0: state 0 leaves it open, state
// 1 blocks it. A total without a request is open, and so is one whose request is cancelled, as the
// query leaves that row out.
bool WTTotalIsBlocked(const QString &monthtotalrequest_nr)
{
    if (!IsGUIDSet(monthtotalrequest_nr))
        return false;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select approvalstate from monthtotalrequests where storniert is "
                                                    "null and monthtotalrequest_nr = :request"),
                                     {{QStringLiteral("request"), monthtotalrequest_nr}}, false);
    if (!q)
        return false;
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

// A comment of blanks alone shows as empty; any other keeps its outer blanks, so an untouched
// comment still compares equal.
QString WTTotalShownComment(const QString &stored)
{
    return stored.trimmed().isEmpty() ? QString() : stored;
}

// Decides both whether the edit is open and whether its value is taken over, so a value in a
// closed edit never reaches the row.
bool WTTotalShortworkEditable(const QString &absencetype_nr, const TWTTotalDialogRights &rights, bool blocked)
{
    return IsShortTimeWorkAbsenceType(absencetype_nr) && rights.editTotals && !blocked;
}

namespace {

// Line breaks as the editor gives them back.
QString plainLines(QString text)
{
    // Works on its own copy, so the stored text keeps its line breaks. "a\r\nb" becomes "a\nb" and
    // equals what the editor returns for it.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void WTTotalEntryToData(const TWTTotalDialogEntry &entry, const TWTWorktimetotalData &loaded, bool shortworkEditable,
                        TWTWorktimetotalData &fields)
{
    // "No absence" keeps the spelling the row has (the empty GUID or nothing).
    if (IsGUIDSet(entry.absencetype_nr))
        fields.absencetype_nr = entry.absencetype_nr;
    else
        fields.absencetype_nr = IsGUIDSet(loaded.absencetype_nr) ? QString::fromUtf16(kWTEmptyKey) : loaded.absencetype_nr;
    // The edit holds whole minutes: a stored 2.3333 h must not come back as 2:19.
    const double hours = entry.shortworkminutes / 60.0;
    // Half a minute is 0.00833 h. For a stored 2.3333 h the edit holds 140 minutes = 2.33333 h, so
    // the stored value stays; 141 minutes = 2.35 h differ by 0.0167 h and replace it.
    fields.shortworkhours = shortworkEditable && std::fabs(hours - loaded.shortworkhours) > 0.5 / 60.0
                                ? hours
                                : loaded.shortworkhours;
    fields.comment = plainLines(entry.comment) == plainLines(WTTotalShownComment(loaded.comment)) ? loaded.comment
                                                                                                  : entry.comment;
}

TWTTotalDialogState RefreshWTTotalDialogState(const TWTWorktimetotalData &fields, bool changed, bool blocked,
                                              const TWTTotalDialogRights &rights)
{
    TWTTotalDialogState s;
    s.blocked = blocked;
    s.detailEnabled = rights.editTotals && !blocked;
    s.editUserEnabled = rights.editUsers && IsGUIDSet(fields.user_nr) && !blocked;
    s.userValid = IsGUIDSet(fields.user_nr);
    s.dateValid = fields.fromtime.days() > 0;
    s.shortworkEnabled = WTTotalShortworkEditable(fields.absencetype_nr, rights, blocked);
    s.absenceEnabled = s.detailEnabled && !IsHolidayAbsenceType(fields.absencetype_nr) && rights.editAbsences;
    s.saveEnabled = !blocked && s.dateValid && IsGUIDSet(fields.workmodelweek_nr) && changed;
    s.cancelCaption = changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    // The mark needs more than a change: without the edit right, or while saving is not possible,
    // the title stays unmarked although the cancel button already reads "Abbruch".
    s.modifiedMark = changed && rights.editTotals && s.saveEnabled;
    return s;
}

bool SaveWTTotalDialog(QWidget *owner, TWTObjectWorktimetotalDB &object, const QString &loadedabsence,
                       bool addtextphrase)
{
    const TWTWorktimetotalData &f = object.fields;
    const QString key = f.worktimetotal_nr;
    const QString user_nr = f.user_nr;
    const TDateTime day = DateOf(f.fromtime);
    // Two unset absences count as equal even if one is an empty text and the other the empty GUID.
    // The comparison comes first because the dialog passes a reference into the snapshot, which
    // TakeSnapshot renews below.
    const bool absencechanged =
        (IsGUIDSet(f.absencetype_nr) || IsGUIDSet(loadedabsence)) && f.absencetype_nr != loadedabsence;
    // The total of a closed day is not written, nor one for a day of a closed month.
    if (!WTCheckDaysOpen(user_nr, {day}, kWTClosedDayCaptionChange))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    try {
        TKLTransaction txn(*adc);
        const int result = object.WriteToDB(true);
        if (result != KLObjResultOk)
            throw Exception(QStringLiteral("Die Tagessumme konnte nicht gespeichert werden (Fehler %1).").arg(result));
        // A holiday or an unchanged absence is not written again as an absent day.
        if (absencechanged
            && SetAbsenceDay(user_nr, IsGUIDSet(f.absencetype_nr) ? f.absencetype_nr : QString(), QString(), day)
                   .isEmpty()
            && IsGUIDSet(f.absencetype_nr))
            throw Exception(QStringLiteral("Die Abwesenheit konnte nicht gesetzt werden."));
        // Reached only when both the total and the absent day were written, so neither is
        // committed without the other.
        txn.commit();
    } catch (const std::exception &e) {
        WTStampsUi().showError(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // The recalculation gets a copy of the key it may change; the notice and the reread below keep
    // using the key that was saved.
    QString recalculated = key;
    RecalculateWorktimetotal(user_nr, true, recalculated, day);
    if (addtextphrase && !f.comment.trimmed().isEmpty())
        KLAddTextphrase(f.comment, kltpTimestamp, false);
    WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, key);
    // The recalculation may have changed the row, so it is read again and made the new base; the
    // dialog then finds no change left.
    object.ReadFromDB(key);
    object.TakeSnapshot();
    return true;
}

} // namespace kl
