/*
 * Keeps the rules for day work models apart from any window: the list's SQL, the command states,
 * the German texts and the steps around delete and save. The functions hold no state between
 * calls, so the list and the dialog pass in a fresh set of values whenever a right, the focus or
 * an entry changes. A save runs in a fixed order: name check, use question, write, broadcast,
 * snapshot, cache reload and, after a Yes, recalculation. A delete only stamps storniert, which is
 * why the queries test it for null.
 */
#include "wtdaymodelrules.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "sqlbuilders.h"
#include "timetexts.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtobjects.h"
#include "wtstampsui.h"
#include "wtworkmodels.h"
#include "treerecords_worktime.h"
#include "wtconfigshared.h"

#include <QApplication>
#include <QStringList>

namespace kl {

QString WTDayFilterCaption(TqvWTTreeWorkmodelDaysFilterState state)
{
    switch (state) {
    case klfswmdActive:
        return QStringLiteral("Nur Aktive");
    case klfswmdInactive:
        return QStringLiteral("nur Inaktive");
    default:
        return QStringLiteral("Alle Anzeigen");
    }
}

TWTDayListQuery WTDayListSQL(const QString &filterkey, const QString &filtername,
                             TqvWTTreeWorkmodelDaysFilterState state)
{
    TWTDayListQuery q;
    q.sql = QStringLiteral("select wmd.* from workmodeldays wmd where wmd.storniert is null and "
                           "wmd.workmodelday_nr <> :emptyguid");
    // Text that is no GUID adds no condition, so the list stays unrestricted by key instead of
    // turning up empty.
    if (KLIsGuidKeyText(filterkey)) {
        q.sql = KLDBAddWhereCondition(q.sql, QStringLiteral("wmd.workmodelday_nr = :fkey"));
        q.params.append({QStringLiteral("fkey"), filterkey});
    }
    // Condition and parameter are added as a pair. With state Active and the name part "Früh" the
    // SQL gains the LIKE on :fname and wmd.active = 1, while params gets the single entry fname.
    if (!filtername.isEmpty()) {
        q.sql = KLDBAddWhereCondition(q.sql, KLDBLikeCondition(QStringLiteral("wmd.daymodelname"),
                                                               QStringLiteral("fname")));
        q.params.append({QStringLiteral("fname"), KLDBLikeContainsPattern(filtername)});
    }
    if (state == klfswmdActive)
        q.sql = KLDBAddWhereCondition(q.sql, QStringLiteral("wmd.active = 1"));
    else if (state == klfswmdInactive)
        q.sql = KLDBAddWhereCondition(q.sql, QStringLiteral("wmd.active = 0"));
    q.sql = KLDBSetOrderBy(q.sql, QStringLiteral("wmd.daymodelname"));
    return q;
}

bool CheckWTDayListEnabled(int command, const TWTDayListState &s)
{
    // The cases only set the flag. The return at the end combines it with treeEnabled, so even
    // Refresh goes off while the tree is disabled.
    bool enabled = false;
    switch (command) {
    case pmcwmdNewWeekModel:
    case pmcwmdRefresh:
    case pmcwmdFilterOpenPopupmenu:
    case pmcwmdFilterShowAll:
    case pmcwmdFilterActiveOnly:
    case pmcwmdFilterInactiveOnly:
        enabled = true;
        break;
    case pmcwmdNewDayModel:
        enabled = (s.rightEdit || s.rightCreate) && !s.disabledNew && !s.readOnly;
        break;
    case pmcwmdEdit:
        // hasKey can stem from a key the caller handed in, so the kind of the focused row is
        // tested as well.
        enabled = !s.disabledEdit && s.hasKey && !s.readOnly && (s.rightEdit || s.rightCreate) && s.focusedIsDay;
        break;
    case pmcwmdDelete:
        enabled = !s.disabledDelete && s.hasKey && !s.readOnly && s.rightDelete && s.focusedIsDay;
        break;
    case pmcwmdPrint:
        enabled = s.rightView && !s.empty;
        break;
    case pmcwmdExpandAll:
        enabled = !s.empty && s.rootsHaveChildren;
        break;
    case pmcwmdCollapseAll:
        enabled = s.someExpanded && s.rootsHaveChildren;
        break;
    default:
        return false;
    }
    return enabled && s.treeEnabled;
}

bool CheckWTDayListVisible(int command, const TWTDayListState &s)
{
    // New, Edit, Delete and Print depend on rights and switches here, not on the focused row.
    // Moving through the list can therefore grey them through CheckWTDayListEnabled but does not
    // make them vanish.
    switch (command) {
    case pmcwmdNewDayModel:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcwmdEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwmdDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcwmdPrint:
        return s.rightView && !s.disabledPrint;
    case pmcwmdExpandAll:
    case pmcwmdCollapseAll:
        return s.rootsHaveChildren;
    case pmcwmdFilterOpenPopupmenu:
    case pmcwmdRefresh:
        return true;
    default:
        return false;
    }
}

QString WTDayDeleteQuestion(const QString &name, int weekmodeluses)
{
    const QString question = QStringLiteral("Wollen Sie das Tagesmodell\n\n\"%1\"\n\nwirklich löschen?").arg(name);
    // 0 or less gives the bare question, 1 the singular sentence, and 3 gives "in 3 Wochenmodellen
    // verwendet".
    if (weekmodeluses <= 0)
        return question;
    const QString uses = weekmodeluses == 1
                             ? QStringLiteral("Das Tagesmodell wird in 1 Wochenmodell verwendet.")
                             : QStringLiteral("Das Tagesmodell wird in %1 Wochenmodellen verwendet.").arg(weekmodeluses);
    // Joined after both texts are filled in, so a model name that itself contains %1 is not taken
    // for a placeholder.
    return uses + QStringLiteral("\n\n") + question;
}

int CountWeekModelsOfDayModel(const QString &workmodelday_nr)
{
    if (!KLIsGuidKeyText(workmodelday_nr))
        return 0;
    // Seven comparisons, workmodelday1_nr to workmodelday7_nr, share the one parameter dkey.
    // count(*) counts week rows, so a week model that names the day five times still counts once.
    QStringList days;
    for (int n = 1; n <= 7; ++n)
        days << QStringLiteral("workmodelday%1_nr = :dkey").arg(n);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from workmodelweeks where storniert is null "
                                                    "and (") + days.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                                     {{QStringLiteral("dkey"), workmodelday_nr}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

bool WTCancelWorkmodelDay(const QString &workmodelday_nr)
{
    if (!KLIsGuidKeyText(workmodelday_nr))
        return false;
    // The test on storniert keeps a second cancel from overwriting the time and user of the first.
    return KLDBExecSQLValues(QStringLiteral("update workmodeldays set storniert = :now, lastchange = :utcnow, "
                                            "storniertvon_nr = :kluser_nr where workmodelday_nr = ? and storniert "
                                            "is null"),
                             {workmodelday_nr});
}

std::optional<double> WTTargetHoursFromFrame(bool fromfilled, TDateTime from, bool tillfilled, TDateTime till)
{
    // Returning nothing instead of 0 lets the caller tell an empty field from a frame of zero
    // length.
    if (!fromfilled || !tillfilled)
        return std::nullopt;
    // TimeOf drops the date, and times are fractions of a day. 22:00 to 06:00 gives 0.25 + 1.0 -
    // 0.9167 = 0.3333, which is 480 minutes or 8 hours. Equal times give 0, not 24 hours.
    const TDateTime f = TimeOf(from);
    const TDateTime t = TimeOf(till);
    const TDateTime span = t < f ? TDateTime(double(t) + 1.0 - double(f)) : TDateTime(double(t) - double(f));
    return float(KLTimeToMinutes(span) / 60.0);
}

QString WTDayUseQuestion(int uses)
{
    return WTModelUseQuestion(QStringLiteral("Tagesmodell"), uses);
}

TWTDayDialogState RefreshWTDayDialogState(const QString &name, const QString &shortcut, double hoursday,
                                          bool framefromfilled, bool frametillfilled, bool changed, bool rightEdit)
{
    TWTDayDialogState s;
    s.inputsEnabled = rightEdit;
    s.nameValid = !name.isEmpty();
    s.shortcutValid = !shortcut.isEmpty();
    s.hoursValid = hoursday > 0;
    // The same condition under which WTTargetHoursFromFrame returns a value.
    s.calcEnabled = rightEdit && framefromfilled && frametillfilled;
    s.saveEnabled = rightEdit && s.nameValid && s.shortcutValid && changed;
    s.modifiedMark = changed && rightEdit;
    s.cancelCaption = changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

bool SaveWTWorkModel(QWidget *owner, TKLObject &object, const TWTWorkModelSave &how)
{
    // Comes before the use question, so nobody confirms a save that is then refused for its name.
    // An unset nameTaken skips the check.
    if (how.nameTaken && how.nameTaken()) {
        WTStampsUi().showInfo(owner,
                              QStringLiteral("Ein %1 mit dem Namen \"%2\" existiert bereits.").arg(how.model, how.name),
                              QStringLiteral("Name bereits vorhanden"));
        return false;
    }
    bool recalculate = false;
    // An unchanged object skips the count and the question but is still passed to the write below.
    if (object.HasChanged()) {
        const int uses = how.countUses ? how.countUses() : 0;
        if (uses > 0) {
            if (!WTStampsUi().askYesNo(owner, WTModelUseQuestion(how.model, uses),
                                       QStringLiteral("%1 wird bereits verwendet").arg(how.model), QString(),
                                       QString()))
                return false;
            recalculate = true;
        }
    }
    // Any result other than 0 counts as a failure, this start value included.
    int result = -1;
    try {
        result = object.WriteToDB(true);
    } catch (const std::exception &) {
        // the database layer has shown the server's message; the dialog keeps the entries
        WTStampsUi().showError(owner, QStringLiteral("Das %1 konnte nicht gespeichert werden.").arg(how.model),
                               QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    if (result != 0) {
        WTStampsUi().showError(owner,
                               QStringLiteral("Das %1 konnte nicht gespeichert werden (Fehler %2).")
                                   .arg(how.model)
                                   .arg(result),
                               QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // Reached only after a successful write. The caches are reloaded before the recalculation, so
    // the totals are not worked out ahead of the reload.
    WTItemChanged(how.itemtype, klicsUpdateAndKeepSelection, how.key);
    object.TakeSnapshot();
    ReloadWTRuleCaches(true);
    if (recalculate)
        RecalculateAllWorktimetotals(true, TDateTime(), TDateTime());
    return true;
}

bool SaveWTDayModel(QWidget *owner, TWTObjectWorkmodelDayDB &object)
{
    // The lambdas refer to f, and through it to object, and run only inside the call. The braces
    // fill TWTWorkModelSave by position, so a change to its member order has to be followed here.
    const TWTWorkmodelDayData &f = object.fields;
    return SaveWTWorkModel(owner, object,
                           {QStringLiteral("Tagesmodell"), f.daymodelname, f.workmodelday_nr,
                            [&f] { return WorkmodeldayNameExists(f.daymodelname, f.workmodelday_nr); },
                            [&f] { return CountWorktimetotalsOfDayModel(f.workmodelday_nr); }, klitWorkmodelDay});
}

QString WTDayCellText(const TWorkmodelDayRec &rec, int headercolumn)
{
    switch (headercolumn) {
    case wmdhName: return rec.daymodelname;
    case wmdhShortcut: return rec.daymodelshortcut;
    case wmdhHoursday: return WTModelHoursText(rec.hoursday);
    case wmdhShortworkHours: return WTShortHoursText(rec.shortworkhoursday);
    case wmdhFrametime: return WTTimeRangeText(rec.frametime_from, rec.frametime_till);
    // a day model has no flex range of its own: the flex checks test the core time
    case wmdhCoretime:
    case wmdhFlextime: return WTTimeRangeText(rec.coretime_from, rec.coretime_till);
    case wmdhFlexibreakHours: return WTBreakMinutesText(rec.flexibreakhours);
    case wmdhBreak1: return WTTimeRangeText(rec.fixedbreak1_from, rec.fixedbreak1_till);
    case wmdhBreak2: return WTTimeRangeText(rec.fixedbreak2_from, rec.fixedbreak2_till);
    case wmdhBreak3: return WTTimeRangeText(rec.fixedbreak3_from, rec.fixedbreak3_till);
    default: return QString();
    }
}

QString WTDayHint(const TWorkmodelDayRec &rec)
{
    QString hint = rec.daymodelname;
    // WTMarkDuplicateDays sets this flag and has to run over the rows before the hints are asked
    // for.
    if (rec.isduplicate)
        hint += QStringLiteral("\n\nDas Tagesmodell mit der Bezeichnung \"%1\" ist mehrfach vorhanden.")
                    .arg(rec.daymodelname);
    return hint.left(1000);
}

void WTMarkDuplicateDays(std::vector<TWorkmodelDayRec *> &rows)
{
    // names, dup and rows share one index, so no row may be skipped here. Each flag is assigned,
    // which also clears a row whose double has gone since the last call.
    QStringList names;
    for (const TWorkmodelDayRec *r : rows)
        names << r->daymodelname;
    const std::vector<bool> dup = WTDuplicateNames(names);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->isduplicate = dup[i];
}

} // namespace kl
