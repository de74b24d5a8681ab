/*
 * Decides whether an employee can be stamped on a day and keeps the lists that answer depends on
 * up to date. The check takes the employment valid on the day and reports the first missing piece
 * as a code, which a separate step turns into a German message. Names of sites, departments and
 * workplaces come from three process-wide caches that must be created before they can be loaded or
 * searched. The reload functions pass on to the global work-time lists, and a stored fingerprint
 * of the tables lets a repeated reload end after one query when nothing changed. The last function
 * tells open work-time trees about changed items.
 */
#include "wtemploymentcheck.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "rights.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtovertimerules.h"
#include "wtrulereading.h"
#include "wtworkmodels.h"

#include <exception>

namespace kl {

using namespace detail;

// The three caches are null until WTEmploymentCachesCreate and again after WTEmploymentCachesFree.
// They hold only uncancelled, active records, so the key of an inactive site, department or
// workplace has no name here.
QHash<QString, TCompanysiteRec> *gCompanysiteCache = nullptr;
QHash<QString, TDepartmentRec> *gDepartmentCache = nullptr;
QHash<QString, TWorkplaceRec> *gWorkplaceCache = nullptr;

namespace {

// Keys come back from the servers in either case.
QString cacheKey(const QString &key)
{
    // Insertion and lookup both go through this conversion; a key used without it would miss its
    // entry whenever it contains lower-case letters.
    return key.toUpper();
}

void showCheckMessage(quint8 code, const QString &user_nr, TDateTime day)
{
    QString caption;
    switch (code) {
    case wtecNoEmployment: caption = QStringLiteral("Keine Beschäftigung gefunden"); break;
    case wtecNoHolidayCalendar: caption = QStringLiteral("Kein Feiertagskalender"); break;
    case wtecNoWorkmodel: caption = QStringLiteral("Kein Arbeitsmodell"); break;
    case wtecNoWorkday: caption = QStringLiteral("Kein Arbeitstag"); break;
    // wtecOk and wtecNoUser end here, so the caller may pass on its code without testing it first.
    default: return;
    }
    ShowMessage(GetEmploymentCheckText(code, KLGetUsernameCached(user_nr), day), caption);
}

// Searches by content, not by key, hence the walk over the whole cache. Both sides are trimmed and
// compared case-sensitively: " A1 " finds "A1", "a1" does not. Records with a blank value are
// skipped, so an empty search text yields an empty key rather than a workplace without a shortcut.
// If several records carry the same text, the hash order decides which one is returned.
QString findWorkplace(const QString &text, QString TWorkplaceRec::*member)
{
    if (!gWorkplaceCache)
        return QString();
    const QString wanted = text.trimmed();
    for (const TWorkplaceRec &w : std::as_const(*gWorkplaceCache)) {
        const QString value = (w.*member).trimmed();
        if (!value.isEmpty() && value == wanted)
            return w.workplace_nr;
    }
    return QString();
}

// One lookup for all three caches; the member pointer selects the field to return. A missing
// cache, an unset key and an unknown key all give an empty string, so callers cannot tell these
// cases apart.
template <typename Rec>
QString cachedName(const QHash<QString, Rec> *cache, const QString &key, QString Rec::*member)
{
    if (!cache || !IsGUIDSet(key))
        return QString();
    const auto it = cache->constFind(cacheKey(key));
    return it == cache->constEnd() ? QString() : (*it).*member;
}

} // namespace

// ---- the employment check

QString GetEmploymentCheckText(quint8 code, const QString &username, TDateTime day)
{
    switch (code) {
    case wtecNoEmployment:
        return QStringLiteral("Sie müssen für den Mitarbeiter \"%1\" erst eine Beschäftigung anlegen.\r\n\r\n"
                              "Bitte navigieren Sie zu den Mitarbeiterdaten -> Reiter Arbeitszeiterfassung")
            .arg(username);
    case wtecNoHolidayCalendar:
        return QStringLiteral("Sie haben noch keinen Feiertagskalender für die Beschäftung des Mitarbeiters "
                              "\"%1\" hinterlegt.")
            .arg(username);
    case wtecNoWorkmodel:
        return QStringLiteral("Sie müssen der Mitarbeiterbeschäftigung für Mitarbeiter \"%1\" erst ein "
                              "Arbeitsmodell zuordnen.")
            .arg(username);
    case wtecNoWorkday:
        // Both values go into one arg call, which replaces the two markers in a single pass; with
        // chained calls, a user name containing a percent marker could be altered by the next
        // replacement.
        return QStringLiteral("Der Wochentag %1 ist kein Arbeitstag für den Mitarbeiter \"%2\".")
            .arg(FormatDateTime(QStringLiteral("ddd."), day) + QStringLiteral(", ") + DateToStr(day), username);
    default: return QString();
    }
}

// The conditions form a chain in which each one relies on those before it: the calendar is looked
// at only when an employment exists, the day only when its week model is linked. The first failure
// sets the code, so an employment lacking both calendar and model reports wtecNoHolidayCalendar. A
// missing day model counts only when hours are kept per day: with models for Monday to Friday, a
// Saturday gives wtecNoWorkday in that mode and wtecOk in the others.
quint8 CheckEmploymentForStamp(const QString &user_nr, bool showmessages, TDateTime itemdate)
{
    if (!IsGUIDSet(user_nr))
        return wtecNoUser;
    // A date of 0 stands for today, and the time is cut off so that the employment is searched for
    // the whole day.
    const TDateTime day = DateOf(itemdate == 0 ? Today() : itemdate);
    // The first check in a process may come before the employments were loaded; they are then
    // created and read here, because the search below needs the list.
    if (!gEmployments) {
        WTEmploymentsCreate();
        ReloadEmployments();
    }
    const TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(user_nr, day);
    quint8 code = wtecOk;
    if (!employment)
        code = wtecNoEmployment;
    else if (!IsGUIDSet(employment->holidaycalendar_nr))
        code = wtecNoHolidayCalendar;
    else if (!IsGUIDSet(employment->workmodelweek_nr) || !employment->workmodelweek)
        code = wtecNoWorkmodel;
    else if (employment->workmodelweek->hoursmode == wthmDayTotal && !employment->workmodelweek->FindDay(day))
        code = wtecNoWorkday;
    if (showmessages)
        showCheckMessage(code, user_nr, day);
    return code;
}

KL_DEFINE_SLOT(WTEmploymentDialogHook)

bool EnsureEmploymentForUser(const QString &user_nr, bool ask)
{
    // Create employments.
    static const QString kRightCreateEmployments = QStringLiteral("{E7FE4C0C-D785-4B55-A9C0-4F66EE78B348}");
    // Only an employment valid today counts; one that has ended or starts later leads to the same
    // question as having none.
    QString employment_nr = GetValidEmploymentNr(user_nr, Today());
    // Without the right to create employments, the question and the dialog are skipped and the
    // error box below appears directly.
    if (!IsGUIDSet(employment_nr) && KLHasRight(kRightCreateEmployments)) {
        bool open = true;
        if (ask) {
            TNotification n;
            n.caption = QStringLiteral("Beschäftigung notwendig");
            n.text = QStringLiteral("Sie müssen für den Mitarbeiter eine Beschäftigung anlegen um die "
                                    "Arbeitszeiterfassung nutzen zu können.\r\n\r\nWollen Sie das jetzt tun?");
            n.type = TMsgDlgType::mtConfirmation;
            n.buttons = {mrYes, mrNo};
            // No is the preset answer, so the dialog opens only on an explicit Yes.
            n.defaultResult = mrNo;
            open = Notify(n) == mrYes;
        }
        if (open) {
            const TWTEmploymentDialog dialog = WTEmploymentDialogHook().get();
            QString created;
            // An empty slot and a dialog that returns false both end here without the error box.
            // The box remains for a missing right, a refused question, or a dialog that succeeded
            // but left no key.
            if (!dialog || !dialog(user_nr, created))
                return false;
            employment_nr = created;
        }
    }
    if (IsGUIDSet(employment_nr))
        return true;
    ShowErrorBox(QStringLiteral("Sie müssen eine Beschäftigung für den Mitarbeiter anlegen damit er die "
                                "Arbeitszeitverwaltung nutzen kann."),
                 QStringLiteral("Keine Beschäftigung"));
    return false;
}

// ---- the organisation caches

void WTEmploymentCachesCreate()
{
    // Existing caches are kept with their content, so calling this repeatedly is harmless.
    if (!gCompanysiteCache)
        gCompanysiteCache = new QHash<QString, TCompanysiteRec>;
    if (!gDepartmentCache)
        gDepartmentCache = new QHash<QString, TDepartmentRec>;
    if (!gWorkplaceCache)
        gWorkplaceCache = new QHash<QString, TWorkplaceRec>;
}

void WTEmploymentCachesFree()
{
    // Resetting the pointers matters as much as deleting: name lookups then return empty strings
    // and reloads return false instead of touching freed memory.
    delete gCompanysiteCache;
    gCompanysiteCache = nullptr;
    delete gDepartmentCache;
    gDepartmentCache = nullptr;
    delete gWorkplaceCache;
    gWorkplaceCache = nullptr;
}

bool ReloadCompanysiteCache(TKLADConnection *adc)
{
    if (!gCompanysiteCache)
        return false;
    // Emptied before refilling, so records cancelled or deactivated since the last read disappear.
    gCompanysiteCache->clear();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select companysite_nr, sitename, active from companysites where storniert is null and "
                       "active = 1 order by sitename"),
        false, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        TCompanysiteRec r;
        r.companysite_nr = WTColumnText(*q, QStringLiteral("companysite_nr"));
        r.sitename = WTColumnText(*q, QStringLiteral("sitename"));
        r.active = WTColumnIsOne(*q, QStringLiteral("active"));
        gCompanysiteCache->insert(cacheKey(r.companysite_nr), r);
    }
    return true;
}

bool ReloadDepartmentCache(TKLADConnection *adc)
{
    if (!gDepartmentCache)
        return false;
    gDepartmentCache->clear();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select department_nr, departmentname, active from departments where storniert is null and "
                       "active = 1 order by departmentname"),
        false, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        TDepartmentRec r;
        r.department_nr = WTColumnText(*q, QStringLiteral("department_nr"));
        r.departmentname = WTColumnText(*q, QStringLiteral("departmentname"));
        r.active = WTColumnIsOne(*q, QStringLiteral("active"));
        gDepartmentCache->insert(cacheKey(r.department_nr), r);
    }
    return true;
}

bool ReloadWorkplaceCache(TKLADConnection *adc)
{
    if (!gWorkplaceCache)
        return false;
    gWorkplaceCache->clear();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select workplace_nr, workplacename, shortcut, active from workplaces where storniert is null "
                       "and active = 1 order by workplacename"),
        false, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        TWorkplaceRec r;
        r.workplace_nr = WTColumnText(*q, QStringLiteral("workplace_nr"));
        r.workplacename = WTColumnText(*q, QStringLiteral("workplacename"));
        r.shortcut = WTColumnText(*q, QStringLiteral("shortcut"));
        r.active = WTColumnIsOne(*q, QStringLiteral("active"));
        gWorkplaceCache->insert(cacheKey(r.workplace_nr), r);
    }
    return true;
}

bool ReloadOrganisationCaches(TKLADConnection *adc)
{
    // Each result gets its own variable so that all three reloads run; joining the calls directly
    // with && would skip the later ones after the first failure.
    const bool sites = ReloadCompanysiteCache(adc);
    const bool departments = ReloadDepartmentCache(adc);
    const bool workplaces = ReloadWorkplaceCache(adc);
    return sites && departments && workplaces;
}

QString GetCompanysiteName(const QString &companysite_nr)
{
    return cachedName(gCompanysiteCache, companysite_nr, &TCompanysiteRec::sitename);
}

QString GetDepartmentName(const QString &department_nr)
{
    return cachedName(gDepartmentCache, department_nr, &TDepartmentRec::departmentname);
}

QString GetWorkplaceName(const QString &workplace_nr)
{
    return cachedName(gWorkplaceCache, workplace_nr, &TWorkplaceRec::workplacename);
}

QString FindWorkplaceNrByShortcut(const QString &shortcut)
{
    return findWorkplace(shortcut, &TWorkplaceRec::shortcut);
}

QString FindWorkplaceNrByName(const QString &name)
{
    return findWorkplace(name, &TWorkplaceRec::workplacename);
}

// ---- reloading the work-time lists

bool ReloadEmployments(TKLADConnection *adc)
{
    return gEmployments && gEmployments->ReadFromDatabase(adc);
}

namespace {

// What ReloadEmploymentsWhenChanged saw last: one line per table group.
struct TEmploymentsChangeState {
    QString employments;   // the employments table
    QString rules;         // models, rules, calendars, sites, absence types
    // Advanced only when the rules were read too, so reloads of the employments alone do not
    // postpone the next full read.
    TDateTime lastFullRead = 0;
    // False before the first read, after a failed one and after a reset; the next call then reads
    // everything.
    bool valid = false;
};

// One state for the whole process, created on first use and shared by the change check and its
// reset.
TEmploymentsChangeState &changeState()
{
    static TEmploymentsChangeState state;
    return state;
}

// count, cancelled count, newest change, newest creation of each table, in one round trip.
QStringList tableSignatures(const QStringList &tables, TKLADConnection *adc)
{
    QStringList parts;
    for (const QString &t : tables)
        parts << QStringLiteral("select '%1' as tablename, count(*) as rowcount, count(storniert) as cancelled, "
                                "max(lastchange) as changed, max(date_created) as created from {id %1}")
                     .arg(t);
    // Joined with union all, the statements cost one query however many tables are listed. Counts
    // reveal added, removed and cancelled rows; the newest change and creation times reveal edits
    // that leave the counts alone.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(parts.join(QStringLiteral(" union all ")), false, adc);
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList values;
        for (int i = 0; i < 5; ++i)
            values << q->Fields(i).Value().toString().trimmed();
        lines << values.join(u'|');
    }
    // The server may return the rows of a union in any order; sorting keeps an unchanged database
    // from looking changed.
    lines.sort();
    return lines;
}

} // namespace

bool ReloadEmploymentsWhenChanged(TKLADConnection *adc)
{
    if (!gEmployments)
        return false;
    static const QStringList ruleTables = {
        QStringLiteral("workmodelweeks"),   QStringLiteral("workmodeldays"), QStringLiteral("breaktimerules"),
        QStringLiteral("overtimerules"),    QStringLiteral("holidaycalendars"), QStringLiteral("holidays"),
        QStringLiteral("companysites"),     QStringLiteral("departments"),   QStringLiteral("absencetypes")};
    // The fingerprint is taken before the lists are read. A change made in between is therefore
    // missing from the stored text and triggers another read on the next call, instead of going
    // unnoticed.
    const QStringList signatures = tableSignatures(QStringList(ruleTables) << QStringLiteral("employments"), adc);
    QString employments;
    QStringList rules;
    for (const QString &line : signatures) {
        // The separator belongs to the comparison: it ties the match to the complete table name,
        // the first column of each line.
        if (line.startsWith(QStringLiteral("employments|")))
            employments = line;
        else
            rules << line;
    }
    const QString rulesText = rules.join(u'\n');

    TEmploymentsChangeState &state = changeState();
    const TDateTime now = Now();
    // A full read is due without a valid earlier one, with an empty employment list, when the
    // clock was set back behind the last full read, or when the interval has passed. Dates count
    // in days, hence the division: an interval of 3600 seconds would be 3600 / 86400, about 0.0417
    // days.
    const bool overdue = !state.valid || gEmployments->Count() == 0 ||
                         now < state.lastFullRead || now.days() >= state.lastFullRead.days() + kWTFullReloadSeconds / 86400.0;
    const bool rulesChanged = overdue || rulesText != state.rules;
    // Changed rules imply reading the employments as well, since each employment points to its
    // week model; changed employments alone leave the rule lists untouched.
    const bool employmentsChanged = rulesChanged || employments != state.employments;
    if (!employmentsChanged)
        return true;

    bool read = true;
    if (rulesChanged) {
        if (gCompanysites)
            gCompanysites->ReadFromDatabase(true, adc);
        // The first argument is false because the employments are read right afterwards; true
        // would read them twice.
        ReloadWTRuleCaches(false, true, adc);
    }
    read = ReloadEmployments(adc);
    ReloadAbsencetypeCache(adc);
    state.employments = employments;
    state.rules = rulesText;
    if (rulesChanged)
        state.lastFullRead = now;
    // After a failed read the new fingerprint is stored but not marked valid, so the next call
    // does not mistake it for a finished reload.
    state.valid = read;
    return read;
}

void ResetEmploymentsChangeCheck()
{
    // Clearing the state makes the next change check read everything, even if no table has
    // changed.
    changeState() = TEmploymentsChangeState{};
}

bool ReloadBreaktimerules(TKLADConnection *adc)
{
    return gBreaktimerules && gBreaktimerules->ReadFromDatabase(adc);
}

bool ReloadOvertimeRules(TKLADConnection *adc)
{
    return gOvertimeRules && gOvertimeRules->ReadFromDatabase(adc);
}

bool ReloadWorkmodelweeks(bool withemployments, TKLADConnection *adc)
{
    const bool read = gWorkmodelweeks && gWorkmodelweeks->ReadFromDatabase(adc);
    if (read && withemployments)
        ReloadEmployments(adc);
    // The result speaks for the week models alone; the outcome of the employments read after them
    // is not part of it.
    return read;
}

bool ReloadHolidayCalendars(bool withemployments, bool forcereadall, TKLADConnection *adc)
{
    const bool read = gHolidayCalendars && gHolidayCalendars->ReadFromDatabase(forcereadall, adc);
    if (read && withemployments)
        ReloadEmployments(adc);
    return read;
}

bool ReloadWTRuleCaches(bool withemployments, bool forcereadall, TKLADConnection *adc)
{
    if (gHolidayCalendars)
        gHolidayCalendars->ReadFromDatabase(forcereadall, adc);
    ReloadBreaktimerules(adc);
    ReloadOvertimeRules(adc);
    // The employments come last, after all the rule lists. Only the week models decide whether
    // they are read and what is returned; the results of calendars, break rules and overtime rules
    // are not reported.
    const bool weeks = gWorkmodelweeks && gWorkmodelweeks->ReadFromDatabase(adc);
    if (weeks && withemployments)
        ReloadEmployments(adc);
    return weeks;
}

// ---- the work-time broadcast

void WTItemChanged(TKLItemType itemtype, TKLItemChangedState itemstate, const QString &guid_nr,
                   const TKLItemChangedReceiver *sender, const QString &Data)
{
    // Nothing is sent while change messages are suspended, nor for the mere opening of an edit
    // dialog.
    if (KLItemChangedSuspended() || itemstate == klicsOpenDialogEdit)
        return;
    try {
        const std::shared_ptr<TKLItemChangedHost> host = KLItemChangedHost();
        if (!host)
            return;
        // Counting down keeps the indexes still to come valid if a receiver removes itself or its
        // form while being told. The shared pointers keep the current form and component alive
        // during the call.
        for (int f = host->formCount() - 1; f >= 0; --f) {
            const std::shared_ptr<TKLItemChangedForm> form = host->form(f);
            if (!form)
                continue;
            for (int c = form->componentCount() - 1; c >= 0; --c) {
                const std::shared_ptr<TKLItemChangedReceiver> component = form->component(c);
                // Only work-time trees are told, and the sender is left out so that it does not
                // react to its own change.
                if (!component || component.get() == sender ||
                    !dynamic_cast<const TWTItemChangedTree *>(component.get()))
                    continue;
                component->ItemChanged(itemtype, itemstate, guid_nr, Data, sender);
                // Once the state is klicsHandled, the whole walk ends, including the forms not
                // reached yet.
                if (itemstate == klicsHandled)
                    return;
            }
        }
    } catch (const std::exception &e) {
        // Exceptions are logged and go no further, so the caller's own work continues. As the
        // handler lies outside the loops, the remaining receivers are not told after one.
        WriteLog(QStringLiteral("WTItemChanged: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        WriteLog(QStringLiteral("WTItemChanged: unbekannter Fehler"));
    }
}

} // namespace kl
