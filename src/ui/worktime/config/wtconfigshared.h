#pragma once
// What the work-time master-data lists show alike, without the window: hours
// and minutes texts, time ranges, duplicate names, and the in-use marks of the
// overtime and break rules (read for the whole list in one grouped query).

#include "kl_datetime.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// Target hours: "%.3f h" with ",000" removed ("8 h", "7,500 h", "0 h"); a
// single blank when negative.
QString WTModelHoursText(double hours);
// An hours field as "##0.0#####": at least one decimal, at most six, on the
// German settings ("40,0", "7,7", "21,999").
QString WTHoursFieldText(double hours);
// Hours in the shortest decimal form and " h" ("0,5 h"); a single blank
// unless greater than 0.
QString WTShortHoursText(double hours);
// Hours as minutes in the shortest decimal form and " min" (0.5 -> "30 min");
// a single blank unless greater than 0.
QString WTBreakMinutesText(double hours);
// "hh:MM-hh:MM" of two times of day; a single blank when either is exactly
// midnight.
QString WTTimeRangeText(TDateTime from, TDateTime till);

// Per name: whether another entry has exactly the same name (case counts).
std::vector<bool> WTDuplicateNames(const QStringList &names);

// ---- rules and the week models that use them

enum class TWTRuleKind { Overtime, Breaktime };

// Rights of the overtime rules.
inline constexpr const char16_t *kWTRightViewOvertimerules = u"{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}";
inline constexpr const char16_t *kWTRightCreateOvertimerules = u"{5C6018C0-6D8D-4C08-AD48-8CA383B27D12}";
inline constexpr const char16_t *kWTRightEditOvertimerules = u"{93F990A0-3B71-42E0-8BA8-13A03E0ACDCD}";
inline constexpr const char16_t *kWTRightDeleteOvertimerules = u"{C44B3D23-8E59-4CC8-9B2F-1AC2519917B3}";
// Rights of the break rules.
inline constexpr const char16_t *kWTRightViewBreaktimerules = u"{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}";
inline constexpr const char16_t *kWTRightCreateBreaktimerules = u"{1A44D3B7-7821-4F35-8506-1E4BE31B0A87}";
inline constexpr const char16_t *kWTRightEditBreaktimerules = u"{B2735B50-C39F-4DDE-B45D-E8E5DE46100E}";
inline constexpr const char16_t *kWTRightDeleteBreaktimerules = u"{D07CE1A2-AEA6-49BB-99BC-A52E4DA676FB}";

// How many live, active week models name each rule (one grouped query),
// by the rule's key in upper case.
QHash<QString, int> WTReadRuleUses(TWTRuleKind kind);

// The marks of a rule from its state and its uses by active week models.
struct TWTRuleUseMark {
    bool inactivebutinuse = false;   // inactive, but an active week model uses it
    bool activebutnotinuse = false;  // active, and no active week model uses it
};
TWTRuleUseMark WTRuleUseMark(bool active, int uses);
// Icon: 262 active, 263 inactive but used, 264 active and unused, -1 none.
int WTRuleImageIndex(bool active, const TWTRuleUseMark &mark);
// "(WIRD VERWENDET)", "(NICHT VERWENDET)" or empty.
QString WTRuleStaticText(const TWTRuleUseMark &mark);
// "HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodell
// verwendet." and its counterpart for an unused active rule; empty otherwise.
QString WTRuleHint(const TWTRuleUseMark &mark);

// ---- work models

// The question before a changed day or week model ("Tagesmodell",
// "Wochenmodell") that `uses` day totals already recorded is saved.
QString WTModelUseQuestion(const QString &model, int uses);

} // namespace kl
