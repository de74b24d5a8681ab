#pragma once
// What the work-time master-data lists show alike, without the window: hours
// and minutes texts, time ranges, duplicate names, and the in-use marks of the
// overtime and break rules (read for the whole list in one grouped query).

#include "kl_datetime.h"
#include "wtlistoptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QWidget;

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

namespace kl {

// ---- organisation and absence types

// Rights of the company sites ("Standort").
inline constexpr const char16_t *kWTRightCreateCompanysite = u"{17266117-A928-4BB2-A18C-6B4FC9E230FB}";
inline constexpr const char16_t *kWTRightDeleteCompanysite = u"{E6F35AEB-E87B-4066-A653-232B2C568A6A}";
inline constexpr const char16_t *kWTRightEditCompanysite = u"{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}";
inline constexpr const char16_t *kWTRightViewCompanysite = u"{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}";
// Rights of the departments ("Abteilung").
inline constexpr const char16_t *kWTRightCreateDepartment = u"{DC0F2A7B-ED5A-46BF-B90E-4A3765E8B1CE}";
inline constexpr const char16_t *kWTRightDeleteDepartment = u"{5F6D0BCE-0858-497B-8C16-BA51969D9E90}";
inline constexpr const char16_t *kWTRightEditDepartment = u"{838E6DBE-15CF-498B-8991-1B156AEF8A4F}";
inline constexpr const char16_t *kWTRightViewDepartment = u"{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}";
// Rights of the workplaces ("Arbeitsplatz").
inline constexpr const char16_t *kWTRightCreateWorkplace = u"{E2BB3A53-6DD5-4C4D-96DD-CA641F831815}";
inline constexpr const char16_t *kWTRightDeleteWorkplace = u"{3A5BBB4E-942C-4C96-8326-4BE15ECAEAF3}";
inline constexpr const char16_t *kWTRightEditWorkplace = u"{5C62A6B1-D36C-4F45-89B0-975763EE7029}";
inline constexpr const char16_t *kWTRightViewWorkplace = u"{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}";
// Rights of the absence types ("Abwesenheitsart").
inline constexpr const char16_t *kWTRightCreateAbsencetype = u"{66A5C210-34AA-4300-96D5-74A2A045C187}";
inline constexpr const char16_t *kWTRightDeleteAbsencetype = u"{6FEB6D22-C8BC-4CA7-867E-BA69191AF946}";
inline constexpr const char16_t *kWTRightEditAbsencetype = u"{0A33479D-4A58-4CA5-9E08-47590FD616D7}";
inline constexpr const char16_t *kWTRightViewAbsencetype = u"{18D708B7-FF27-46A1-98E9-17DC72AB45AE}";
// Rights of the stamp cards ("Stempelkarte").
inline constexpr const char16_t *kWTRightCreateStampcard = u"{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}";
inline constexpr const char16_t *kWTRightDeleteStampcard = u"{301BCFE1-3D7B-4810-8231-7F8D9C96E5BB}";
inline constexpr const char16_t *kWTRightEditStampcard = u"{C57F4AEE-B64D-41A3-8E77-270C893254C1}";
inline constexpr const char16_t *kWTRightViewStampcard = u"{67EC6DBE-B0A3-426E-9B09-8B09994F7006}";
// Rights of the holidays and their calendars ("Feiertag").
inline constexpr const char16_t *kWTRightCreateHoliday = u"{496483C8-0160-4A26-8CF5-EB2BAE0546B4}";
inline constexpr const char16_t *kWTRightDeleteHoliday = u"{D267428D-5674-4ACB-942F-B7B547EAAA5D}";
inline constexpr const char16_t *kWTRightEditHoliday = u"{96DCC32D-7E25-434E-AAB8-653ECEFB84ED}";
inline constexpr const char16_t *kWTRightViewHoliday = u"{1A75FCE3-61D2-4187-9710-9C60B8BB7888}";
// "Daten exportieren".
inline constexpr const char16_t *kWTRightExportData = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";

// The four rights of a kind of master data.
struct TWTMasterRights {
    const char16_t *create, *edit, *del, *view;
};

// What the command rules of every master-data list look at; each list adds
// its own counts and states.
struct TWTMasterCommandState : TWTListActionOptions {
    bool rightView = false;   // the view right, or the edit right
    bool rightCreate = false, rightEdit = false, rightDelete = false, rightExport = false;
    bool useExcel = false;    // the user setting "UseExcel"
    bool hasKey = false;      // a key given, else a focused row
    bool sqlRead = false;     // the list has been read
    std::set<int> hiddenButtons;   // the user's toolbar configuration hides them
};

// The cancellation of one master-data row: "update <table> set storniert =
// :now , lastchange = :utcnow , storniertvon_nr = :kluser_nr where <keycolumn>
// = ? and storniert is null". Table and column are our fixed names, never input.
QString WTCancelRowSQL(const QString &table, const QString &keycolumn);
// Runs it for the key (bound; a key that is no GUID writes nothing and gives
// false); the database layer reports a failure.
bool WTCancelRow(const QString &table, const QString &keycolumn, const QString &key);

// The delete question of a list: for one row the singular text with the name
// (cut to 80 characters) in place of %1, else the plural text with the count
// in place of %1.
QString WTDeleteQuestion(int count, const QString &name, const QString &singular, const QString &plural);

// The refusal of a name another live object of the kind already has: the
// message with the name in place of %1, under the caption, owned by `owner`
// (through the notifier).
void WTShowNameExists(QWidget *owner, const QString &message, const QString &caption, const QString &name);

// An employee's name as the lists sort and group it: without its leading
// blanks and dots ("..Meier" goes with "Meier").
QString WTTrimmedUsername(const QString &name);

} // namespace kl
