/*
 * Supplies the project dialog with what the record alone does not hold: starting values for a new
 * project, totals and dates taken from subprojects and time entries, estimates from tasks, mail
 * recipients and the lookups for the check before saving. Keys are checked before they are bound
 * into this code's own queries, and a read that fails or finds nothing mostly yields a neutral
 * value such as 0, so the dialog can still open. Results go into the passed record or a returned
 * struct; no state is kept between calls. The project row itself is not written here. The last
 * choices are stored as user parameters, which the defaults for the next new project read back.
 */
#include "projecteditdata.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klentities.h"
#include "klentity.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "numberseries.h"
#include "objectnames.h"
#include "projecteditfieldrules.h"
#include "projecteditsavecheck.h"
#include "sysconfiguration.h"

#include <QLoggingCategory>

#include <cmath>
#include <exception>

namespace kl {

namespace {

Q_LOGGING_CATEGORY(lcProjectEditData, "kl.projectedit.data")

// A key that may name a row: a set GUID key (the none key and bad text read nothing).
bool projectEditKeySet(const QString &key, QStringView context)
{
    return KLKeyUsable(key, context, TKLKeyUse::MustBeSet);
}

// The first value of the first row as a number; `fallback` without row or on a failed read.
qint64 projectEditNumber(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc, qint64 fallback = 0)
{
    try {
        const auto q = KLDBOpenSQLParams(sql, values, false, adc);
        // A sum over no matching rows still returns one row, but with a null in it. The null check
        // turns that into the fallback, so such a sum counts as 0.
        if (!q || !q->Active() || q->IsEmpty() || q->Fields(0).IsNull())
            return fallback;
        q->First();
        return q->Fields(0).AsLargeInt();
    } catch (const std::exception &e) {
        qCWarning(lcProjectEditData) << "Abfrage fehlgeschlagen:" << e.what();
        return fallback;
    }
}

// The first value of the first row as a date and time; 0 without one.
TDateTime projectEditDate(const QString &sql, const QString &key, TKLADConnection *adc)
{
    try {
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_project"), key}}, false, adc);
        if (!q || !q->Active() || q->IsEmpty())
            return TDateTime(0.0);
        q->First();
        // min and max without matching entries return one row holding null, so the date 0 stands
        // for "no entry" as well as for a failed read.
        if (q->Fields(0).IsNull())
            return TDateTime(0.0);
        return q->Fields(0).AsDateTime();
    } catch (const std::exception &e) {
        qCWarning(lcProjectEditData) << "Abfrage fehlgeschlagen:" << e.what();
        return TDateTime(0.0);
    }
}


// The name has to match the placeholder :p_project in the statements these values are bound to.
TKLBoundValues projectEditKeyValues(const QString &key) { return {{QStringLiteral("p_project"), key}}; }

// Callers pass the record's present value as the fallback, so a parameter that was never stored
// leaves the field as it is.
int projectEditUserParamInt(const char *key, int fallback)
{
    return KLReadUserParam(QLatin1String(KLProjectEditSection), QLatin1String(key), TVariant(fallback)).toInt();
}

// The main project's values a new sub-project takes.
void projectEditTakeMainProjectDefaults(TKLProjectData &rec, const QString &parent_nr, TKLADConnection *adc)
{
    try {
        // The third argument is true for reads whose catch stays silent because the database's
        // error box has informed the user. Reads that pass false log the failure instead.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select maincontact_nr, created_workgroup_nr, teamproject, accountmode, addtimestampmode, "
                           "addhistorymode, progressmode, projecttype_nr, user_nr, secondincharge_nr from projects "
                           "where project_nr = :p_project "),
            projectEditKeyValues(parent_nr), true, adc);
        if (!q || !q->Active() || q->IsEmpty())
            return;
        q->First();
        // Values are fetched by column name, so the order of the select list does not matter here,
        // unlike in KLReadProjectEditMainRate.
        const auto text = [&q](const char *column) { return q->FieldByName(QLatin1String(column)).AsString(); };
        const auto number = [&q](const char *column) { return q->FieldByName(QLatin1String(column)).AsInteger(); };
        rec.created_workgroup_nr = text("created_workgroup_nr");
        rec.teamproject = number("teamproject") > 0;
        rec.accountmode = number("accountmode");
        rec.addtimestampmode = number("addtimestampmode");
        rec.addhistorymode = number("addhistorymode");
        rec.progressmode = number("progressmode");
        rec.maincontact_nr = text("maincontact_nr");
        rec.projecttype_nr = text("projecttype_nr");
        // The person in charge is stored in the column user_nr but is called incharge_nr in the
        // record.
        const QString inCharge = text("user_nr");
        const QString second = text("secondincharge_nr");
        // Only a set key replaces the person. If the main project names nobody, the current user,
        // entered by KLProjectEditNewDefaults, stays in charge.
        if (IsGUIDSet(inCharge))
            rec.incharge_nr = inCharge;
        if (IsGUIDSet(second))
            rec.secondincharge_nr = second;
    } catch (const std::exception &) {
        // the database error box was shown; the defaults stand
    }
}

// The rate source of a new project by the system setting.
void projectEditApplyNewPriceMode(TKLProjectData &rec, bool hasParent, const TSysConfiguration *config)
{
    // A missing system configuration is treated like mode 0, the user's last choices.
    const quint32 mode = config ? config->ProjectNewGetPriceMode : 0;
    // The configured price is filled in only while the record has none; an amount already there,
    // for instance from the step for the client's billing, is kept.
    const auto ownRate = [&] {
        rec.getpricefrom = gpmProject;
        if (rec.priceperbillingunit.value == 0 && config)
            rec.priceperbillingunit.value = config->ProjectNewGetPriceValue;
    };
    switch (mode) {
    case 0:
        rec.getpricefrom = projectEditUserParamInt(projecteditfields::GetPriceFrom, rec.getpricefrom);
        // Price and billing unit are taken together or not at all. Otherwise a price that is
        // already in the record would be combined with the unit of an earlier project.
        if (rec.priceperbillingunit.value == 0) {
            rec.priceperbillingunit.value =
                KLReadUserParam(QLatin1String(KLProjectEditSection),
                                QLatin1String(projecteditfields::PricePerBillingUnit),
                                TVariant::fromCurrencyInt(rec.priceperbillingunit.value))
                    .toCurrency();
            rec.billingunit = projectEditUserParamInt(projecteditfields::BillingUnit, rec.billingunit);
        }
        break;
    case 1: ownRate(); break;
    // Without a main project there is no rate to inherit, so this mode falls back to the project's
    // own rate.
    case 2:
        if (hasParent)
            rec.getpricefrom = gpmMainProject;
        else
            ownRate();
        break;
    case 3: rec.getpricefrom = gpmUser; break;
    case 4: rec.getpricefrom = gpmPricetable; break;
    // An unknown mode leaves the rate source in the record untouched.
    default: break;
    }
}

// "select ... where project_nr = :p_project" or, of the sub-projects,
// "... from times t,projects p where t.project_nr = p.project_nr and p.parent_project_nr = :p_project ...".
QString projectEditEntryRangeSql(const char *aggregate, const char *alias, bool ofSubprojects)
{
    // The caller's aggregate must name the column with the prefix t, as two tables are joined. A
    // main project is its own parent, as KLProjectEditNewDefaults sets it, so its own time entries
    // match this condition too, whereas the subproject counts and sums exclude it with
    // parent_project_nr <> project_nr.
    if (ofSubprojects)
        return QStringLiteral("select %1 AS \"%2::Datetime\" from times t,projects p where t.project_nr = "
                              "p.project_nr and p.parent_project_nr = :p_project and t.storniert is null")
            .arg(QLatin1String(aggregate), QLatin1String(alias));
    return QStringLiteral("select %1 AS \"%2::Datetime\" from times where project_nr = :p_project and storniert "
                          "is null")
        .arg(QLatin1String(aggregate), QLatin1String(alias));
}

// 0 and 100 to 109 are open, so 109 is and 110 is not. The states 2 and 3, which
// KLProjectEditRecomputeActualDates treats as ended, are outside this range.
bool projectEditIsOpenState(int state) { return state == 0 || (state >= 100 && state <= 109); }

} // namespace

// ---- a new project

bool KLProjectEditNextNumber(QString &number, void *owner, TKLADConnection *adc)
{
    try {
        // If the call throws, the assignment does not happen: the caller's number keeps its value,
        // the user gets the message below, and false is returned.
        number = KLGetNextProjectnumber(adc);
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcProjectEditData) << "Projektnummer:" << e.what();
        TNotification message;
        message.caption = QStringLiteral("Fehler beim automatischen Hochzählen der Projektnummer");
        message.text = QStringLiteral(
            "Bitte stellen Sie sicher, dass alle bereits vorhandenen Projekte ausschließlich Ziffern in der "
            "Projektnummer haben.\r\n\r\nAm einfachsten können Sie dies im Projektmanager prüfen indem Sie nach "
            "der Spalte \"Projektnummer\" sortieren.");
        message.type = TMsgDlgType::mtError;
        message.owner = owner;
        Notify(message);
        return false;
    }
}

// The steps build on one another: basic values first, then those of the main project or the user's
// last choices, then the client's billing, the rate source and finally the number. Later steps
// overwrite or respect what earlier ones left, so changing the order changes the defaults.
void KLProjectEditNewDefaults(TKLProjectData &rec, const QString &project_nr, const QString &client_nr,
                              const QString &parent_nr, const QString &workgroup_nr, void *owner,
                              TKLADConnection *adc)
{
    const TKLCurrentUser user = KLCurrentUser();
    rec.project_nr = project_nr;
    rec.client_nr = client_nr;
    // A project named as its own parent has no main project. The keys are compared regardless of
    // case, as the same GUID can be written either way.
    const bool hasParent = IsGUIDSet(parent_nr) && parent_nr.compare(project_nr, Qt::CaseInsensitive) != 0;
    // A main project points to itself instead of having an empty parent. KLReadProjectEditTotals
    // recognises it by this, and the subproject queries have to leave this row out.
    rec.parent_project_nr = hasParent ? parent_nr : project_nr;
    // For a subproject this is only provisional: if the main project can be read, its workgroup
    // replaces this one.
    rec.created_workgroup_nr = IsGUIDSet(workgroup_nr) ? workgroup_nr : user.mainWorkgroupNr;
    rec.datecreated = Today();
    rec.incharge_nr = user.userNr;
    rec.creator_nr = user.userNr;
    rec.projecttype_nr = KLNoneKeyText();
    rec.hastimeaccount = true;
    rec.priority = 3;

    // A parent that is set but fails the key check takes neither branch: nothing is read from it,
    // and the user's last choices are not used in its place.
    if (hasParent && projectEditKeySet(parent_nr, u"Neues Projekt: Hauptprojekt")) {
        projectEditTakeMainProjectDefaults(rec, parent_nr, adc);
    } else if (!hasParent) {
        rec.teamproject = KLReadUserParam(QLatin1String(KLProjectEditSection),
                                          QLatin1String(projecteditfields::TeamProject), TVariant(rec.teamproject))
                              .toBool();
        rec.accountmode = projectEditUserParamInt(projecteditfields::AccountMode, rec.accountmode);
        rec.addtimestampmode = projectEditUserParamInt(projecteditfields::AddTimestampMode, rec.addtimestampmode);
        rec.addhistorymode = projectEditUserParamInt(projecteditfields::AddHistoryMode, rec.addhistorymode);
        rec.projecttype_nr = KLReadUserParam(QLatin1String(KLProjectEditSection),
                                             QLatin1String(projecteditfields::ProjecttypeNr),
                                             TVariant(rec.projecttype_nr))
                                 .toString();
        rec.progressmode = projectEditUserParamInt(projecteditfields::ProgressMode, rec.progressmode);
    }

    try {
        // Has to run after client_nr is set and before the rate source is chosen, because the next
        // step fills in a price only while the record's price is 0.
        KLProjectTakeClientBilling(rec, adc);
    } catch (const std::exception &) {
        // the database error box was shown; the project's own billing stands
    }
    const TSysConfiguration *config = KLSysConfiguration();
    projectEditApplyNewPriceMode(rec, hasParent, config);

    // Automatic numbering takes precedence over copying the main project's number. If no next
    // number can be found, the field stays empty; the main project's number is not used as a
    // substitute.
    if (config && config->ProjectsAutoIncNumber) {
        QString number;
        rec.projectnumber = KLProjectEditNextNumber(number, owner, adc) ? number : QString();
    } else if (config && config->ProjectsSetProjectNumberToMP && hasParent &&
               projectEditKeySet(parent_nr, u"Neues Projekt: Hauptprojekt")) {
        try {
            const auto q = KLDBOpenSQLParams(
                QStringLiteral("select projectnumber from projects where project_nr = :p_project"),
                projectEditKeyValues(parent_nr), true, adc);
            // Without a row, or if the read fails, projectnumber simply keeps its value, and the
            // new project can still be edited.
            if (q && q->Active() && !q->IsEmpty()) {
                q->First();
                rec.projectnumber = q->Fields(0).AsString();
            }
        } catch (const std::exception &) {
        }
    }
}

// The counterpart to KLProjectEditNewDefaults: section and parameter names must be the same in
// both, or a stored choice is never found again. The rate values are read back only in price mode
// 0, the other choices only for a project without a main project.
void KLProjectEditStoreLastChoices(const TKLProjectData &rec)
{
    const QString section = QLatin1String(KLProjectEditSection);
    KLWriteUserParam(section, QLatin1String(projecteditfields::TeamProject), TVariant(rec.teamproject));
    KLWriteUserParam(section, QLatin1String(projecteditfields::AccountMode), TVariant(rec.accountmode));
    KLWriteUserParam(section, QLatin1String(projecteditfields::AddTimestampMode), TVariant(rec.addtimestampmode));
    KLWriteUserParam(section, QLatin1String(projecteditfields::AddHistoryMode), TVariant(rec.addhistorymode));
    KLWriteUserParam(section, QLatin1String(projecteditfields::ProjecttypeNr), TVariant(rec.projecttype_nr));
    KLWriteUserParam(section, QLatin1String(projecteditfields::GetPriceFrom), TVariant(rec.getpricefrom));
    // Stored as a currency integer, because the defaults read it back with toCurrency into the
    // same integer field.
    KLWriteUserParam(section, QLatin1String(projecteditfields::PricePerBillingUnit),
                     TVariant::fromCurrencyInt(rec.priceperbillingunit.value));
    KLWriteUserParam(section, QLatin1String(projecteditfields::BillingUnit), TVariant(rec.billingunit));
}

// ---- what displaying reads

int KLProjectEditSubProjectCount(const QString &project_nr, TKLADConnection *adc)
{
    // An unset key gives 0 without a query. The condition parent_project_nr <> project_nr keeps
    // the main project from counting itself.
    if (!projectEditKeySet(project_nr, u"Projektdialog: Unterprojekte"))
        return 0;
    return int(projectEditNumber(QStringLiteral("select count(*) from projects where parent_project_nr <> "
                                                "project_nr and parent_project_nr = :p_project and storniert is null"),
                                 projectEditKeyValues(project_nr), adc));
}

bool KLProjectEditMainProjectIsTeam(const QString &parent_nr, TKLADConnection *adc)
{
    // Without a usable parent, a row or a value the answer is false, so a subproject is offered
    // the team choice only if its main project is known to be a team project.
    if (!projectEditKeySet(parent_nr, u"Projektdialog: Hauptprojekt"))
        return false;
    return projectEditNumber(QStringLiteral("select teamproject from projects where project_nr = :p_project"),
                             projectEditKeyValues(parent_nr), adc) > 0;
}

TKLProjectEditMainRate KLReadProjectEditMainRate(const QString &parent_nr, TKLADConnection *adc)
{
    TKLProjectEditMainRate rate;
    if (!projectEditKeySet(parent_nr, u"Projektdialog: Hauptprojekt"))
        return rate;
    try {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select GetPriceFrom,PricePerBillingUnit,BillingUnit,FulltimestampMode,"
                           "FulltimestampThreshold  from projects where project_nr = :p_project "),
            projectEditKeyValues(parent_nr), false, adc);
        if (!q || !q->Active() || q->IsEmpty())
            return rate;
        q->First();
        // Separates a main project that was read and has a rate of 0 from one that could not be
        // read, where the other fields hold their defaults.
        rate.found = true;
        // Read by position: the indexes follow the order of the select list and must be changed
        // together with it.
        rate.getpricefrom = q->Fields(0).AsInteger();
        rate.priceperbillingunit = q->Fields(1).AsCurrency();
        rate.billingunit = q->Fields(2).AsInteger();
        rate.fulltimestampmode = q->Fields(3).AsInteger();
        rate.fulltimestampthreshold = q->Fields(4).AsInteger();
    } catch (const std::exception &e) {
        qCWarning(lcProjectEditData) << "Abrechnungssatz des Hauptprojekts:" << e.what();
    }
    return rate;
}

TKLProjectEditTotals KLReadProjectEditTotals(const TKLProjectData &rec, bool isNew, TKLADConnection *adc)
{
    TKLProjectEditTotals totals;
    // An empty parent counts as a main project too, not just a parent equal to the project itself.
    totals.isMainProject = rec.parent_project_nr.isEmpty() ||
                           rec.parent_project_nr.compare(rec.project_nr, Qt::CaseInsensitive) == 0;
    // A new project and a subproject have no subprojects to count, so the query is skipped for
    // them.
    totals.subProjectCount = isNew || !totals.isMainProject ? 0 : KLProjectEditSubProjectCount(rec.project_nr, adc);
    totals.isMainProjectWithSubprojects = totals.isMainProject && totals.subProjectCount > 0;
    totals.minutesEstimatedTotal = rec.minutesestimated;
    totals.minutesNeededTotal = rec.minutesneeded;
    // The sums replace the project's own minutes and are not added to them. Only subprojects with
    // accountmode above 0 enter: with one of 120 minutes in mode 1 and one of 30 in mode 0,
    // subProjectCount is 2 but the total is 120.
    if (totals.isMainProjectWithSubprojects) {
        const QString where = QStringLiteral(" from projects where parent_project_nr <> project_nr and "
                                             "parent_project_nr = :p_project and storniert is null and accountmode > 0");
        totals.minutesEstimatedTotal = int(projectEditNumber(
            QStringLiteral("select sum(minutesestimated) as minutesestimated") + where,
            projectEditKeyValues(rec.project_nr), adc));
        totals.minutesNeededTotal = int(projectEditNumber(QStringLiteral("select sum(minutesneeded) as minutesneeded") +
                                                              where,
                                                          projectEditKeyValues(rec.project_nr), adc));
    }
    // A main project may always choose; the main project's team flag is queried only for a
    // subproject.
    totals.teamChoiceAllowed = totals.isMainProject || KLProjectEditMainProjectIsTeam(rec.parent_project_nr, adc);
    if (!totals.isMainProject)
        totals.mainRate = KLReadProjectEditMainRate(rec.parent_project_nr, adc);
    return totals;
}

TKLProjectEntryRange KLReadProjectEntryRange(const QString &project_nr, bool ofSubprojects, TKLADConnection *adc)
{
    TKLProjectEntryRange range;
    if (!projectEditKeySet(project_nr, u"Projektdialog: Zeiten"))
        return range;
    // Start and end come from two separate queries, so one of them can be 0 while the other holds
    // a date.
    range.firstFrom = projectEditDate(projectEditEntryRangeSql(ofSubprojects ? "min(t.FromTime)" : "min(FromTime)", "MinTime",
                                                    ofSubprojects),
                                      project_nr, adc);
    range.lastTill = projectEditDate(projectEditEntryRangeSql(ofSubprojects ? "max(t.TillTime)" : "max(TillTime)", "MaxTime",
                                                   ofSubprojects),
                                     project_nr, adc);
    return range;
}

TKLProjectEditActualDates KLProjectEditRecomputeActualDates(const TKLProjectData &rec, bool isNew,
                                                            bool isMainProjectWithSubprojects, TKLADConnection *adc)
{
    TKLProjectEditActualDates dates;
    dates.datestarted = rec.datestarted;
    dates.datefinished = rec.datefinished;
    // A new project has no stored time entries, so its dates are returned unchanged.
    if (isNew)
        return dates;
    const bool start = projectEditIsOpenState(rec.state);
    // An open state refreshes only the start, states 2 and 3 only the end. Any other state, such
    // as 1, returns the dates as they are without reading the entries.
    const bool end = rec.state == 2 || rec.state == 3;
    if (!start && !end)
        return dates;
    const TKLProjectEntryRange range = KLReadProjectEntryRange(rec.project_nr, isMainProjectWithSubprojects, adc);
    // Without entries firstFrom is 0, so a start date in the record is replaced by "none" and
    // reported as changed. The record itself is const here; taking over the dates is up to the
    // caller.
    if (start && range.firstFrom != rec.datestarted) {
        dates.datestarted = range.firstFrom;
        dates.changed = true;
    }
    if (end && range.lastTill != rec.datefinished) {
        dates.datefinished = range.lastTill;
        dates.changed = true;
    }
    return dates;
}

// Unlike KLProjectEditRecomputeActualDates, this writes straight into the record and sets both
// dates, but only for state 3.
bool KLProjectEditApplyClosedState(TKLProjectData &rec, bool isMainProjectWithSubprojects, TKLADConnection *adc)
{
    if (rec.state != 3)
        return false;
    // The copy must be taken before the finished state is applied, as the comparison at the end
    // needs the old values.
    const TKLProjectData before = rec;
    KLProjectApplyFinishedState(rec, Today());
    // Comes after KLProjectApplyFinishedState so that the dates from the time entries have the
    // last word over whatever that call put there.
    const TKLProjectEntryRange range = KLReadProjectEntryRange(rec.project_nr, isMainProjectWithSubprojects, adc);
    rec.datestarted = range.firstFrom;
    rec.datefinished = range.lastTill;
    // Reports only changes to the two dates and the progress.
    return rec.datestarted != before.datestarted || rec.datefinished != before.datefinished ||
           rec.progress != before.progress;
}

// ---- the estimate from the tasks

TKLProjectTaskEstimates KLReadProjectTaskEstimates(const QString &project_nr, TKLADConnection *adc)
{
    TKLProjectTaskEstimates estimates;
    if (!projectEditKeySet(project_nr, u"Projektdialog: Aufgaben"))
        return estimates;
    // The two queries divide the tasks: those above 0 minutes are summed, those at exactly 0 are
    // counted. Tasks of 60, 90 and 0 minutes give minutes = 150 and unestimated = 1.
    estimates.minutes = int(projectEditNumber(
        QStringLiteral("select sum(td.minutesestimated) from todo td where td.minutesestimated > 0 and "
                       "td.istemplate <> 1 and td.storniert is null and td.project_nr = :p_project"),
        projectEditKeyValues(project_nr), adc));
    estimates.unestimated = int(projectEditNumber(
        QStringLiteral("select count(*) from todo td where td.minutesestimated = 0 and td.istemplate <> 1 and "
                       "td.storniert is null and td.project_nr = :p_project"),
        projectEditKeyValues(project_nr), adc));
    return estimates;
}

// minutesestimated is written only after the user agrees. On every path that returns false it
// keeps its value, so the caller can pass its live field.
bool KLProjectEditEstimateFromTasks(void *owner, const QString &project_nr, int &minutesestimated,
                                    TKLADConnection *adc)
{
    const TKLProjectTaskEstimates estimates = KLReadProjectTaskEstimates(project_nr, adc);
    // A failed read also ends here, because it yields 0 minutes just like a project without
    // estimated tasks.
    if (estimates.minutes <= 0) {
        ShowMessageOwner(owner, KLProjectEstimateFromTasksNoneText(), KLProjectEstimateFromTasksNoneTitle(),
                         TMsgDlgType::mtInformation);
        return false;
    }
    if (!AskYesNo(owner, KLProjectEstimateFromTasksQuestion(estimates.minutes, estimates.unestimated),
                  KLProjectEstimateFromTasksQuestionTitle(), QString::fromUtf16(KLProjectEstimateFromTasksQuestionKey)))
        return false;
    minutesestimated = estimates.minutes;
    return true;
}

// ---- workgroups and recipients

bool KLProjectWorkgroupAssigned(const QString &project_nr, TKLADConnection *adc)
{
    if (!projectEditKeySet(project_nr, u"Projektdialog: Arbeitsgruppen"))
        return false;
    // One row without storniert is enough; a failed read counts as not assigned.
    return projectEditNumber(QStringLiteral("select count(*) from workgroupprojects where project_nr = :p_project "
                                            "and storniert is null"),
                             projectEditKeyValues(project_nr), adc) > 0;
}

QString KLProjectEditAddRecipients(void *owner, const QString &recipients, const QStringList &user_nrs,
                                   TKLADConnection *adc)
{
    QString text = recipients;
    // One user who cannot be added does not stop the others: each problem skips to the next key,
    // and the text built so far is kept.
    for (const QString &user : user_nrs) {
        if (!projectEditKeySet(user, u"Empfänger"))
            continue;
        QString email;
        QString shortcut;
        try {
            const auto q = KLDBOpenSQLParams(QStringLiteral("select email, shortcut from users where user_nr = :p_user "),
                                             {{QStringLiteral("p_user"), user}}, false, adc);
            if (!q || !q->Active() || q->IsEmpty())
                continue;
            q->First();
            email = q->Fields(0).AsString().trimmed();
            shortcut = q->Fields(1).AsString();
        } catch (const std::exception &e) {
            qCWarning(lcProjectEditData) << "Empfänger:" << e.what();
            continue;
        }
        // Only a missing mail address is shown to the user; a key without a row is passed over
        // silently.
        if (email.isEmpty()) {
            ShowMessageOwner(owner, QStringLiteral("Mitarbeiter \"%1\" hat keine E-Mailadresse").arg(shortcut),
                             QString(), TMsgDlgType::mtInformation);
            continue;
        }
        // Checked against the growing text, not just the original, so a user who appears twice in
        // the list is added once. Letter case does not matter.
        if (text.contains(email, Qt::CaseInsensitive))
            continue;
        // The first address stands alone; the separator is put in only when the field already
        // holds something besides blanks.
        text = text.trimmed().isEmpty() ? email : text + QStringLiteral(" ; ") + email;
    }
    return text;
}

// ---- the checks before saving

void KLProjectEditFillSaveCheckLookups(TKLProjectSaveCheckInput &input, const TKLProjectData &rec,
                                       const QString &loadedNumber, bool isNew, TKLADConnection *adc)
{
    // The same test as for a new project: a parent equal to the project itself means there is no
    // main project.
    const bool hasParent = IsGUIDSet(rec.parent_project_nr) &&
                           rec.parent_project_nr.compare(rec.project_nr, Qt::CaseInsensitive) != 0;
    const bool hasClient = IsGUIDSet(rec.client_nr);
    input.loadedProjectnumber = loadedNumber;
    input.nameDuplicateFound = KLCheckProjectnameUnique(nullptr, rec.projectname.trimmed(), rec.client_nr,
                                                        rec.parent_project_nr, rec.project_nr, false, adc);
    const QString number = rec.projectnumber.trimmed();
    // The lookup runs only for a number that is set and differs from the loaded one after
    // trimming. Saving a project with its number unchanged therefore never reports a duplicate
    // number.
    input.numberDuplicateFound = !number.isEmpty() && number != loadedNumber.trimmed() &&
                                 KLCheckProjectnumberUnique(nullptr, number, rec.project_nr, false, adc);
    input.mainProjectDisplayName = hasParent ? KLGetProjectname(rec.parent_project_nr, true, true, adc) : QString();
    input.clientDisplayName = hasClient ? KLGetClientname(rec.client_nr, false, adc) : QString();
    // A new project has no stored assignments yet, so it passes as assigned without a query;
    // otherwise the check would find none for it.
    input.workgroupAssigned = isNew || KLProjectWorkgroupAssigned(rec.project_nr, adc);
}

} // namespace kl
