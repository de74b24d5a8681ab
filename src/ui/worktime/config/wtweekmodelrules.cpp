/*
 * Turns week work models into hours, dialog state, SQL, cell texts, fonts and command states, and
 * carries out the few writes the list and dialog ask for. Most functions work on values handed to
 * them; the others reach the database, the save helper or the process-wide caches. Weekdays are
 * counted from 0 for Monday throughout, and WTWeekDayKeys and WTSetWeekDayKeys translate between
 * that index and the seven separate key fields. A weekday without a day model is written with the
 * none key, and the week queries leave out the row that carries this key.
 */
#include "wtweekmodelrules.h"

#include "wtconfigkeys.h"
#include "guidkeys.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "wtconfigshared.h"
#include "dbexec.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klitemchanged.h"
#include "klobject.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtincludes.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtobjects.h"
#include "wtstampsui.h"
#include "wtworkmodels.h"

#include <QApplication>

#include <cmath>

namespace kl {

// The global list is looked up when the lookup is called, not when it is built, so a lookup that
// is kept follows a later change of the pointer.
TWTDayHoursLookup WTCachedDayHours()
{
    return [](const QString &key) { return gWorkmodeldays ? gWorkmodeldays->GetHoursDayByNr(key) : 0.0; };
}

// Five weekdays of 7.7 h give 38.5 h and 5 working days. A Saturday model of 4 h makes that 42.5 h
// and 6 days, while a Saturday model of 0 h leaves both as they were. A Friday model of 0 h still
// counts as a working day.
TWTWeekHours CalcWeekHours(const TWTWeekDayKeys &daykeys, const TWTDayHoursLookup &hoursday)
{
    TWTWeekHours result;
    double sum = 0.0;
    for (int day = 0; day < 7; ++day) {
        const QString &key = daykeys[size_t(day)];
        // The lookup runs only for a set key, so a week without day models never calls it and ends
        // at 0 h and 0 days.
        const double hours = IsGUIDSet(key) ? hoursday(key) : 0.0;
        if (IsGUIDSet(key) && (day < 5 || hours > 0))
            ++result.workingdays;
        // Rounding waits until after the loop; rounding each day would let small errors add up
        // over the week.
        sum += hours;
    }
    // std::round takes halves away from zero
    result.hoursweek = std::round(sum * 100.0) / 100.0;
    return result;
}

QString DaymodelKeyOrNone(const QString &key)
{
    return IsGUIDSet(key) ? key : WTNoneKey();
}

// The order of this list is the weekday index used everywhere else. WTSetWeekDayKeys must keep the
// same order, or reading and writing back would shift the days.
TWTWeekDayKeys WTWeekDayKeys(const TWTWorkmodelWeekData &w)
{
    return {w.workmodelday1_nr, w.workmodelday2_nr, w.workmodelday3_nr, w.workmodelday4_nr,
            w.workmodelday5_nr, w.workmodelday6_nr, w.workmodelday7_nr};
}

void WTSetWeekDayKeys(TWTWorkmodelWeekData &w, const TWTWeekDayKeys &k)
{
    w.workmodelday1_nr = k[0];
    w.workmodelday2_nr = k[1];
    w.workmodelday3_nr = k[2];
    w.workmodelday4_nr = k[3];
    w.workmodelday5_nr = k[4];
    w.workmodelday6_nr = k[5];
    w.workmodelday7_nr = k[6];
}

// Returns a reference into the record, so the caller can assign through it as long as the record
// lives. An index outside 0 to 6 is clamped: -1 reaches Monday, 9 reaches Sunday.
bool &WTIsFixedWorkday(TWTWorkmodelWeekData &w, int weekday)
{
    bool *days[] = {&w.isfixedworkday1, &w.isfixedworkday2, &w.isfixedworkday3, &w.isfixedworkday4,
                    &w.isfixedworkday5, &w.isfixedworkday6, &w.isfixedworkday7};
    return *days[qBound(0, weekday, 6)];
}

bool WTIsFixedWorkday(const TWTWorkmodelWeekData &w, int weekday)
{
    // The cast picks the overload above, which changes nothing itself; the flag is copied out
    // here, so the const record stays untouched.
    return WTIsFixedWorkday(const_cast<TWTWorkmodelWeekData &>(w), weekday);
}

// The position of an entry matches the stored break mode, so the fixed breaks have to stay third,
// at index 2.
QStringList WTWeekBreakModeItems(int storedbreakmode)
{
    QStringList items{QStringLiteral("Aus"), QStringLiteral("Flexible Pausen")};
    if (storedbreakmode == wtbmFixBreak)
        items << QStringLiteral("Feste Pausen");
    return items;
}

QString WTWeekUseQuestion(int uses)
{
    return WTModelUseQuestion(QStringLiteral("Wochenmodell"), uses);
}

// Derived afresh from the fields on each call, with no memory of the state before. A weekly model
// and a monthly one differ in what blocks the save: with a month value of 160 and a vacation value
// of 0 the monthly model is held back, the weekly one is not.
TWTWeekDialogState RefreshWTWeekDialogState(const TWTWorkmodelWeekData &f, bool changed, bool canEdit)
{
    TWTWeekDialogState s;
    s.monthly = f.hoursmode == wthmMonthTotal;
    s.readOnly = !canEdit;
    s.nameValid = !f.weekmodelname.trimmed().isEmpty();
    s.shortcutValid = !f.weekmodelshortcut.trimmed().isEmpty();
    s.hoursweekValid = f.hoursweek > 0;
    s.hoursmonthValid = f.hoursmonth > 0;
    s.vacationValid = !s.monthly || f.vacationvalue > 0;
    // The week hours are not among the conditions, so hoursweekValid can be false while saving is
    // enabled. The month hours and the vacation value count in monthly mode only.
    s.saveEnabled = canEdit && s.nameValid && s.shortcutValid && changed
                    && (!s.monthly || (s.hoursmonthValid && f.vacationvalue > 0));
    s.modifiedMark = changed && canEdit;
    s.cancelCaption = changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    s.dayPanelCaption = s.monthly ? QStringLiteral("<B>Arbeitstage zur Berechnung des Urlaubs</B>")
                                  : QStringLiteral("<B>Tagesmodelle</B>");
    const TWTWeekDayKeys keys = WTWeekDayKeys(f);
    for (size_t d = 0; d < 7; ++d)
        s.openDaymodelEnabled[d] = !s.monthly && IsGUIDSet(keys[d]);
    return s;
}

bool SaveWTWorkmodelWeek(QWidget *owner, TWTObjectWorkmodelWeekDB &object)
{
    const TWTWorkmodelWeekData &f = object.fields;
    // The name check gets the model's own key as well, so that saving under an unchanged name does
    // not clash with itself. Both callbacks refer to the object's fields and read them when they
    // are called, so they must not outlive the object.
    return SaveWTWorkModel(owner, object,
                           {QStringLiteral("Wochenmodell"), f.weekmodelname, f.workmodelweek_nr,
                            [&f] { return WorkmodelweekNameExists(f.weekmodelname, f.workmodelweek_nr); },
                            [&f] { return CountWorktimetotalsOfWeekModel(f.workmodelweek_nr); }, klitWorkmodelWeek});
}

// Sets the listed fields and leaves the others as the object holds them. The weekdays get the none
// key instead of an empty string, the same value WTAssignDaymodel stores for a day without a
// model.
void WTInitNewWorkmodelWeek(TWTObjectWorkmodelWeekDB &object, const QString &key)
{
    TWTWorkmodelWeekData &f = object.fields;
    f.workmodelweek_nr = key;
    f.active = true;
    f.flextimeactive = true;
    f.coretimeactive = true;
    f.frametimeactive = true;
    f.vacationvalueactive = true;
    WTSetWeekDayKeys(f, {WTNoneKey(), WTNoneKey(), WTNoneKey(), WTNoneKey(), WTNoneKey(), WTNoneKey(), WTNoneKey()});
}

bool WTAssignDaymodel(const QList<QPair<QString, int>> &weekdays, const QString &workmodelday_nr)
{
    bool all = true;
    // The store stands left of the && so that it runs for each weekday even after one has failed;
    // the other way round, the first failure would skip the rest.
    for (const auto &[week, weekday] : weekdays)
        all = SetWorkmodelWeekDay(week, DaymodelKeyOrNone(workmodelday_nr), weekday) && all;
    // Reloaded after a failure too, because other weekdays may have been stored by then. An empty
    // list also reloads and returns true.
    ReloadWTRuleCaches(true);
    return all;
}

bool WTNewDaymodelForWeekday(QWidget *owner, const TWTNewDaymodelOpener &opener, const QString &workmodelweek_nr,
                             int weekday)
{
    QString key;
    if (!opener || !opener(owner, key))
        return false;
    // Without a usable week key the new day model simply stays unassigned, and that counts as
    // success. With one, the result is that of the assignment, so false can also come after the
    // day model was created.
    if (!KLIsGuidKeyText(workmodelweek_nr))
        return true;
    return WTAssignDaymodel({qMakePair(workmodelweek_nr, weekday)}, key);
}

// Each placeholder is added in the same branch as its value, so text and values stay in step. What
// the user types travels as a bound value, never as part of the SQL.
TWTSqlWithValues BuildWorkmodelWeeksSQL(const TWTWeekListFilter &filter)
{
    TWTSqlWithValues r;
    r.sql = QStringLiteral("select wmw.* from workmodelweeks wmw where wmw.storniert is null and "
                           "wmw.workmodelweek_nr <> :nonekey");
    r.values << qMakePair(QStringLiteral("nonekey"), QVariant(WTNoneKey()));
    // A text that is no GUID key is ignored, so the list then shows the models of all keys instead
    // of none.
    if (KLIsGuidKeyText(filter.workmodelweek_nr)) {
        r.sql += QStringLiteral(" and wmw.workmodelweek_nr = :weekkey");
        r.values << qMakePair(QStringLiteral("weekkey"), QVariant(filter.workmodelweek_nr));
    }
    if (!filter.weekmodelname.isEmpty()) {
        QString pattern = filter.weekmodelname.toUpper();
        // The exclamation mark is doubled first; done later, it would double the marks just put
        // before % and _. The input 50%_a! becomes 50!%!_A!! and is then wrapped in % on both
        // sides to match anywhere in the name.
        pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        r.sql += QStringLiteral(" and upper(wmw.weekmodelname) like :namefilter escape '!'");
        r.values << qMakePair(QStringLiteral("namefilter"), QVariant(u'%' + pattern + u'%'));
    }
    // The state for all models adds no condition here.
    if (filter.state == wtfswmwActive)
        r.sql += QStringLiteral(" and wmw.active = 1");
    else if (filter.state == wtfswmwInactive)
        r.sql += QStringLiteral(" and wmw.active = 0");
    r.sql += QStringLiteral(" order by wmw.weekmodelname");
    return r;
}

QHash<QString, TWTWorkmodelDayData> WTReadWeekListDaymodels()
{
    QHash<QString, TWTWorkmodelDayData> days;
    const auto q = KLDBOpenSQLWithErrorBox(
        QStringLiteral("select * from workmodeldays where storniert is null order by daymodelname"));
    for (q->First(); !q->Eof(); q->Next()) {
        TWTWorkmodelDayData day;
        KLFillRecordFromRow(q.get(), day);
        // The key is folded to upper case, so a lookup has to fold its key the same way or it
        // misses the entry.
        days.insert(day.workmodelday_nr.toUpper(), day);
    }
    return days;
}

// Inactive models are included, since the query sets no condition on that column.
QList<QPair<QString, QString>> WTWeekModelFilterEntries()
{
    QList<QPair<QString, QString>> entries;
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select workmodelweek_nr, weekmodelname, active from workmodelweeks where storniert is null "
                       "and workmodelweek_nr <> :nonekey order by weekmodelname"),
        {{QStringLiteral("nonekey"), WTNoneKey()}});
    for (q->First(); !q->Eof(); q->Next())
        entries << qMakePair(q->Fields(0).AsString(), q->Fields(1).AsString());
    return entries;
}

// The row is marked, not deleted, and drops out of the queries that ask for storniert is null. The
// same condition in the update keeps the time and user of an earlier cancellation from being
// overwritten. The one value passed belongs to the question mark; the named placeholders are left
// to KLDBExecSQLValues.
bool WTCancelWorkmodelWeek(const QString &workmodelweek_nr)
{
    if (!KLKeyUsable(workmodelweek_nr, u"Wochenmodell löschen", TKLKeyUse::MustBeSet))
        return false;
    // the error box comes with the statement
    return KLDBExecSQLValues(QStringLiteral("update workmodelweeks set storniert = :now, lastchange = :utcnow, "
                                            "storniertvon_nr = :kluser_nr where workmodelweek_nr = ? and storniert "
                                            "is null"),
                             {workmodelweek_nr});
}

// A monthly model Vollzeit with shortcut VZ and 160 hours reads "Vollzeit (VZ) (Monatsstunden
// 160,00 h)". The number is filled into the literal before it is appended, so a %1 inside a name
// is left alone.
QString WTWeekRowText(const TWTWorkmodelWeekData &w)
{
    QString text = w.weekmodelname;
    if (!w.weekmodelshortcut.isEmpty())
        text += QStringLiteral(" (") + w.weekmodelshortcut + u')';
    if (w.hoursmode == wthmMonthTotal)
        text += QStringLiteral(" (Monatsstunden %1 h)").arg(FormatFixed(w.hoursmonth, 2));
    return text;
}

QString WTWeekStaticText(double totalhours)
{
    return totalhours == 0 ? QString() : QStringLiteral("(%1h)").arg(FormatFixed(totalhours, 2));
}

QStringList WTWeekdayRowTexts(const TWTWorkmodelWeekData &w, int weekday, const TWTWorkmodelDayData *day)
{
    // All eleven cells exist from the start, so the early return for a day without a model still
    // hands back a full row with empty cells after the second. For the day name, Monday 0 becomes
    // 2, Saturday 5 becomes 7 and Sunday 6 wraps round to 1.
    QStringList texts(11);
    // "Mo." .. "So." (the settings count from Sunday)
    texts[0] = FormatSettings().shortDayName((qBound(0, weekday, 6) + 1) % 7 + 1) + u'.';
    if (!day || IsGUIDEmpty(day->workmodelday_nr)) {
        // The vacation wording needs a record whose key counts as empty. A null pointer gives
        // "Kein Arbeitstag" in monthly mode as well.
        if (day && w.hoursmode == wthmMonthTotal)
            texts[1] = WTIsFixedWorkday(w, weekday) ? QStringLiteral("Urlaub notwendig") : QStringLiteral("Optional");
        else
            texts[1] = QStringLiteral("Kein Arbeitstag");
        return texts;
    }
    texts[1] = day->daymodelshortcut;
    texts[2] = WTModelHoursText(day->hoursday);
    texts[3] = day->shortworkhoursday > 0 && w.shortworkactive
                   ? FormatFixed(day->shortworkhoursday, 3) + QStringLiteral(" h")
                   : QStringLiteral(" ");
    texts[4] = WTTimeRangeText(day->frametime_from, day->frametime_till);
    texts[5] = WTTimeRangeText(day->coretime_from, day->coretime_till);
    texts[6] = texts[5];
    texts[7] = WTBreakMinutesText(day->flexibreakhours);
    texts[8] = WTTimeRangeText(day->fixedbreak1_from, day->fixedbreak1_till);
    texts[9] = WTTimeRangeText(day->fixedbreak2_from, day->fixedbreak2_till);
    texts[10] = WTTimeRangeText(day->fixedbreak3_from, day->fixedbreak3_till);
    return texts;
}

} // namespace kl

namespace kl {

// ---- the list's commands and display

bool WTWeekListCheckEnabled(const TWTWeekListCommandState &s, int command)
{
    // A disabled tree blocks every command, including those the default branch would allow.
    if (!s.treeEnabled)
        return false;
    // Either right is enough for creating, editing and assigning here. WTWeekListCheckVisible is
    // stricter and asks for the exact right before it shows the New or Edit button.
    const bool editOrCreate = s.rightEdit || s.rightCreate;
    switch (command) {
    case pmcwmwNewWeekModel:
        return editOrCreate && !s.disabledNew && !s.readOnly;
    case pmcwmwEdit:
        return !s.disabledEdit && s.hasKey && !s.readOnly && editOrCreate && s.focused;
    // A weekday row carries its week's key too, so hasKey alone would let Delete on a weekday
    // cancel the whole week; weekRow prevents that.
    case pmcwmwDelete:
        return !s.disabledDelete && s.hasKey && !s.readOnly && s.rightDelete && s.weekRow;
    case pmcwmwPrint:
        return s.rightView && s.read && !s.empty;
    case pmcwmwExpandAll:
        return !s.empty && s.rootsHaveChildren;
    case pmcwmwCollapseAll:
        return s.anyExpanded && s.rootsHaveChildren;
    case pmcwmwSetDaymodelOpenPopupmenu:
    case pmcwmwSetDaymodel:
        return !s.disabledEdit && s.hasKey && !s.readOnly && editOrCreate && s.weekdayRow;
    default:
        // a new day model asks for its right when it runs
        return true;
    }
}

// Selection and focus play no part here, so buttons do not come and go while the user moves
// through the rows. Commands not named, such as assigning a day model, get no button.
bool WTWeekListCheckVisible(const TWTWeekListCommandState &s, int command)
{
    switch (command) {
    case pmcwmwNewWeekModel:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcwmwEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwmwDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcwmwPrint:
        return s.rightView && !s.disabledPrint;
    case pmcwmwExpandAll:
    case pmcwmwCollapseAll:
        return s.rootsHaveChildren;
    case pmcwmwFilterOpenPopupmenu:
        return s.showDaymodels;
    case pmcwmwRefresh:
    case pmcwmwFilterWeekmodelOpenPopupmenu:
        return true;
    default:
        return false;
    }
}

QString WTWeekModelFilterCaption(const QString &filterkey, const std::function<QString(const QString &)> &name)
{
    // An empty name function would throw when called, so it falls back to the caption for all
    // models.
    if (!KLIsGuidKeyText(filterkey) || !name)
        return QStringLiteral("< Alle Modelle >");
    return name(filterkey);
}

QString WTWeekListHint(const TWTWeekListNode &rec)
{
    return (rec.Nodetype == ntwmwWeekmodel ? rec.week.weekmodelname : rec.day.daymodelname).left(1000);
}

TWTPairFont WTWeekListCellFont(const TWTWeekListNode &rec, int column, bool selected, bool showDaymodels)
{
    static const QColor navy(0, 0, 128), grey(128, 128, 128), silver(192, 192, 192);
    TWTPairFont f;
    if (rec.Nodetype == ntwmwWeekmodel) {
        f.color = navy;
        f.bold = showDaymodels;
        return f;
    }
    if (rec.day.hoursday == 0)
        f.color = grey;
    // header order: 4 frame, 5 core, 6 flex time, 7 flexible break, 8..10 fixed breaks
    const TWTWorkmodelWeekData &w = rec.week;
    const bool off = (column == 4 && !w.frametimeactive) || (column == 5 && !w.coretimeactive) ||
                     (column == 6 && !w.flextimeactive) ||
                     (column >= 7 && column <= 10 && w.breakmode != wtbmFixBreak);
    // Comes after the check for zero hours and so overrides it: with core time off, column 5 of a
    // day without hours is silver, not grey. The selected row takes the darker grey instead.
    if (off)
        f.color = selected ? grey : silver;
    return f;
}

int WTWeekListCompare(const TWTWeekListNode &a, const TWTWeekListNode &b, int column, bool ascending)
{
    if (a.Nodetype == ntwmwDaymodel || b.Nodetype == ntwmwDaymodel) {
        // Expects the caller to reverse the result for a descending sort. Monday against Wednesday
        // gives -1; descending returns 1, which the reversal turns back to -1, so Monday stays
        // first.
        const int r = (a.wmd_weekday > b.wmd_weekday) - (a.wmd_weekday < b.wmd_weekday);
        return ascending ? r : -r;
    }
    // The direction is left to the caller here, so week names do turn round in a descending sort.
    // Under other columns all week rows compare equal.
    return column == 0 ? WTCompareTextLocale(a.week.weekmodelname, b.week.weekmodelname) : 0;
}

} // namespace kl
