/*
 * Turns rows of breaktimerules into rule objects and works out from them the break a stretch of
 * work requires. ReadFromDatabase builds each object through ruleFromRow, and FindByNr triggers
 * that read itself when the list is still empty. The calculation runs on a single rule without
 * touching the database: CalculateBreakHours asks GetBreakDurationMinutesByHours for the tier's
 * minutes, which in turn tests each tier with tierApplies.
 */
#include "wtbreaktimerules.h"

#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "wtrulereading.h"

namespace kl {

using namespace detail;

TWTBreaktimerules *gBreaktimerules = nullptr;

namespace {

constexpr double kOneMinuteHours = 1.0 / 60.0;

// Hours taken from date-time differences carry rounding noise far below a
// millisecond; without this margin a span of exactly one minute over the
// threshold could land on either side of the comparison. The margin (a third
// of a millisecond) stays below the millisecond that date-times resolve.
constexpr double kHoursNoise = 1e-7;

bool tierApplies(double tierHours, double hours)
{
    // With a 6-hour tier, 6:00 of work does not reach it, while 6:01 (6.01667 hours) does; a tier
    // of 0 hours is ruled out first, or it would match nearly any span.
    return tierHours > 0 && hours >= tierHours + kOneMinuteHours - kHoursNoise;
}

const QString kBreaktimerulesTable = QStringLiteral("breaktimerules");

std::unique_ptr<TWTBreaktimeRule> ruleFromRow(TKLADQuery &q)
{
    auto r = std::make_unique<TWTBreaktimeRule>();
    // Read before the enum columns, because the key is passed along when those are converted.
    r->breaktimerule_nr = WTColumnText(q, QStringLiteral("breaktimerule_nr"));
    r->breakrulename = WTColumnText(q, QStringLiteral("breakrulename"));
    r->breakruleshortcut = WTColumnText(q, QStringLiteral("breakruleshortcut"));
    r->active = WTColumnIsOne(q, QStringLiteral("active"));
    r->maximumworkhoursday = WTColumnFloat(q, QStringLiteral("maximumworkhoursday"));
    r->minimumbreakminutes = WTColumnInt(q, QStringLiteral("minimumbreakminutes"));
    r->minimumbreakmode =
        WTColumnEnum<TWTMinimumbreakMode>(q, QStringLiteral("minimumbreakmode"), kBreaktimerulesTable, r->breaktimerule_nr);
    r->minimumbreakshowhint = WTColumnIsOne(q, QStringLiteral("minimumbreakshowhint"));
    r->rule1_workhours = WTColumnFloat(q, QStringLiteral("rule1_workhours"));
    r->rule1_breakminutes = WTColumnInt(q, QStringLiteral("rule1_breakminutes"));
    r->rule2_workhours = WTColumnFloat(q, QStringLiteral("rule2_workhours"));
    r->rule2_breakminutes = WTColumnInt(q, QStringLiteral("rule2_breakminutes"));
    r->rule3_workhours = WTColumnFloat(q, QStringLiteral("rule3_workhours"));
    r->rule3_breakminutes = WTColumnInt(q, QStringLiteral("rule3_breakminutes"));
    r->breakrulemode = WTColumnEnum<TWTBreakrulemode>(q, QStringLiteral("breakrulemode"), kBreaktimerulesTable, r->breaktimerule_nr);
    return r;
}

} // namespace

int TWTBreaktimeRule::GetBreakDurationMinutesByHours(double hours) const
{
    // The first match wins, so the thresholds must rise from tier 1 to tier 3: with 6 h/30 min and
    // 9 h/45 min, 9.5 hours give 45.
    if (tierApplies(rule3_workhours, hours))
        return rule3_breakminutes;
    if (tierApplies(rule2_workhours, hours))
        return rule2_breakminutes;
    if (tierApplies(rule1_workhours, hours))
        return rule1_breakminutes;
    return 0;
}

double TWTBreaktimeRule::CalculateBreakHours(double hours, double breakhours,
                                             double LongestUninterruptedRangeHours) const
{
    Q_UNUSED(hours);
    // Dividing by 60.0 keeps fractions: 30 required minutes become 0.5 hours, which replace a
    // taken break of 0.25 but not one of 0.75.
    const double required = GetBreakDurationMinutesByHours(LongestUninterruptedRangeHours) / 60.0;
    return required > breakhours ? required : breakhours;
}

bool TWTBreaktimerules::ReadFromDatabase(TKLADConnection *adc)
{
    breaktimerules.clear();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select *  from breaktimerules where storniert is null order by breakrulename"), false, adc);
    // Filled apart from the member, so an error halfway through the rows leaves no partial list
    // behind.
    std::vector<std::unique_ptr<TWTBreaktimeRule>> read;
    for (q->First(); !q->Eof(); q->Next())
        read.push_back(ruleFromRow(*q));
    breaktimerules = std::move(read);
    return true;
}

TWTBreaktimeRule *TWTBreaktimerules::FindByNr(const QString &breaktimerule_nr)
{
    // A filled list is not refreshed here, and while the table yields no rows every lookup queries
    // again.
    if (breaktimerules.empty())
        ReadFromDatabase();
    for (const auto &r : breaktimerules)
        if (KLSameKey(r->breaktimerule_nr, breaktimerule_nr))
            return r.get();
    return nullptr;
}

void WTBreaktimerulesCreate()
{
    if (!gBreaktimerules)
        gBreaktimerules = new TWTBreaktimerules;
}

void WTBreaktimerulesFree()
{
    // Destroys the rules too, so pointers obtained from FindByNr end here; without a list the
    // delete does nothing.
    delete gBreaktimerules;
    gBreaktimerules = nullptr;
}

} // namespace kl
