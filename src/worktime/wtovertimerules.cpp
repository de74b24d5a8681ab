/*
 * Loads the uncancelled rows of overtimerules into the list behind gOvertimeRules and looks rules
 * up in it by key. ReadFromDatabase builds one TWTOvertimeRule per row through ruleFromRow, and
 * FindByNr triggers that read itself when the list is empty. The list owns the rules, so a pointer
 * from FindByNr ends with the next read, Clear or WTOvertimeRulesFree. WTOvertimeRulesCreate has
 * to run before anything uses gOvertimeRules.
 */
#include "wtovertimerules.h"

#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "wtrulereading.h"

namespace kl {

using namespace detail;

TWTOvertimeRules *gOvertimeRules = nullptr;

namespace {

const QString kOvertimerulesTable = QStringLiteral("overtimerules");

std::unique_ptr<TWTOvertimeRule> ruleFromRow(TKLADQuery &q)
{
    auto r = std::make_unique<TWTOvertimeRule>();
    // The key is read first because the two enum columns below pass it on together with the table
    // name.
    r->overtimerule_nr = WTColumnText(q, QStringLiteral("overtimerule_nr"));
    r->rulename = WTColumnText(q, QStringLiteral("rulename"));
    r->ruleshortcut = WTColumnText(q, QStringLiteral("ruleshortcut"));
    r->active = WTColumnIsOne(q, QStringLiteral("active"));
    r->compensatedhoursday = WTColumnFloat(q, QStringLiteral("compensatedhoursday"));
    r->compensatedhoursmonth = WTColumnFloat(q, QStringLiteral("compensatedhoursmonth"));
    r->cuthours = WTColumnFloat(q, QStringLiteral("cuthours"));
    r->cuthoursmode = WTColumnEnum<TWTCuthoursMode>(q, QStringLiteral("cuthoursmode"), kOvertimerulesTable, r->overtimerule_nr);
    r->notifyhours = WTColumnFloat(q, QStringLiteral("notifyhours"));
    r->notifyhoursmode =
        WTColumnEnum<TWTNotifyhoursMode>(q, QStringLiteral("notifyhoursmode"), kOvertimerulesTable, r->overtimerule_nr);
    r->factor_saturday = WTColumnInt(q, QStringLiteral("factor_saturday"));
    r->factor_sunday = WTColumnInt(q, QStringLiteral("factor_sunday"));
    r->factor_holiday = WTColumnInt(q, QStringLiteral("factor_holiday"));
    r->factor_extracharge50 = WTColumnInt(q, QStringLiteral("factor_extracharge50"));
    r->factor_extracharge100 = WTColumnInt(q, QStringLiteral("factor_extracharge100"));
    r->extracharge50_from = WTColumnDateTime(q, QStringLiteral("extracharge50_from"));
    r->extracharge50_till = WTColumnDateTime(q, QStringLiteral("extracharge50_till"));
    r->extracharge100_from = WTColumnDateTime(q, QStringLiteral("extracharge100_from"));
    r->extracharge100_till = WTColumnDateTime(q, QStringLiteral("extracharge100_till"));
    return r;
}

} // namespace

bool TWTOvertimeRules::ReadFromDatabase(TKLADConnection *adc)
{
    // Clearing comes before the query, so plain pointers to the old rules are void even when the
    // read then fails.
    overtimerules.clear();
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQL(QStringLiteral("select *  from overtimerules where storniert is null order by rulename"), false, adc);
    // Rows gather in a local vector, so an error halfway through leaves the member list empty and
    // not partly filled.
    std::vector<std::unique_ptr<TWTOvertimeRule>> read;
    for (q->First(); !q->Eof(); q->Next())
        read.push_back(ruleFromRow(*q));
    overtimerules = std::move(read);
    return true;
}

TWTOvertimeRule *TWTOvertimeRules::FindByNr(const QString &overtimerule_nr)
{
    // Empty is the only sign of "not read yet", so a table without live rules is queried again on
    // each call.
    if (overtimerules.empty())
        ReadFromDatabase();
    for (const auto &r : overtimerules)
        if (KLSameKey(r->overtimerule_nr, overtimerule_nr))
            return r.get();
    return nullptr;
}

void WTOvertimeRulesCreate()
{
    if (!gOvertimeRules)
        gOvertimeRules = new TWTOvertimeRules;
}

void WTOvertimeRulesFree()
{
    delete gOvertimeRules;
    // Back to null, so that a later WTOvertimeRulesCreate builds a new list and a second free
    // deletes nothing.
    gOvertimeRules = nullptr;
}

} // namespace kl
