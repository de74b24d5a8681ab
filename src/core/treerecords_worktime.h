/*
 * Defines the plain data behind the rows of the work-time trees. The node records start with
 * display state (node, texts, image, colour, font style, row kind) and continue with the business
 * fields, mostly numbers ending in _nr beside readable names, dates and amounts. Values are
 * stored, not computed: no record here derives one field from another, so whoever changes one must
 * also set those that depend on it. TAbsenceRec and TAbsenceDayRec hold a TWTAbsencetypeRec by
 * value, and TAbsenceTeamRec holds an array of TAbsenceDayRec, so these types must stay declared
 * in that order.
 */
#pragma once
// The node records of the work-time trees: one record per tree row, created
// zero-filled with its node, filled from a query row by column name through
// its field table (KLFillRecordFromRow), released with the node. Some of them
// also serve as list elements outside the trees (absence types, company sites,
// departments, workplaces); such copies are independent of any node.
//
// Fields keep the names and the order of the stored layout; a field without a
// type of its own is text. `node` refers to the tree node that carries the
// record and is never owned by it.

#include "klfieldtable.h"
#include "wtincludes.h"

#include <QString>

#include <cstdint>

namespace kl {

// Node data of the stamp-pair tree TqvWTTreeWorktimestampPairs; one row per come/go pair of an
// employee.
struct TWorktimestampPairRec {
    // Null until it is set. Copying a record copies this pointer too, so a copy taken from a tree
    // row still points to the original node until it is reset.
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    // Members without an initializer, here and in the records below, rely on the default
    // constructor of their type. Plain numbers, flags and pointers have none, so a new one needs
    // its own initializer or it starts with an undefined value.
    TFontStyles nodefontstyle;
    // Empty braces value-initialize the member; for an enum that is the value 0, whichever
    // enumerator has it.
    TWTWorktimestampPairNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString worktimestamp_pair_nr;
    // The pair has its own number and refers to its two stamps by theirs. Both names end in a
    // capital _Nr, unlike most number fields, and C++ code has to use exactly that spelling.
    QString worktimestamp_from_Nr;
    QString worktimestamp_till_Nr;
    // The day is a field apart from the two times below. Nothing in the record keeps the three
    // consistent, so moving a time leaves itemdate as it was.
    TDateTime itemdate;
    TDateTime fromtime;
    TDateTime tilltime;
    TWTStampMode stampmode{};
    QString stampmodename;
    TWTStampDevice stampdevice{};
    QString workplacename;
    QString workplace_nr;
    // Stored beside the times instead of being derived from them: after a change of fromtime or
    // tilltime, duration and total keep their old values until they are set again.
    double duration = 0;
    double total = 0;
    QString username;
    QString user_nr;
    QString comment;
    QString warningtags;
    bool ismanualentry = false;
    bool hasnoemployment = false;
    // One flag for each end of the pair, because the two are independent: a real come stamp can
    // stand beside a virtual go stamp.
    bool isvirtual_from = false;
    bool isvirtual_till = false;
    bool iscurrenttimestamp = false;
    bool nodeblinking = false;

    KL_FIELD_TABLE_DECL
};
using PWorktimestampPairRec = TWorktimestampPairRec *;

// Node data of the day-total tree TqvWTTreeWorktimeTotals; one row per employee and day; the mtr_
// fields carry the month-total request shown in ntwttMonthtotalRequest rows.
struct TWorktimetotalRec {
    // This record has no guid_nr and no noParent, and neither have TWorktimestampPairRec and
    // TStampcardRec. Code that handles several record types must not assume that these members
    // exist or that node has the same offset everywhere.
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    // Day rows and month-total request rows share the record, so check the row kind before relying
    // on the mtr_ fields or on the day fields.
    TWTWorktimetotalNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString worktimetotal_nr;
    TDateTime fromtime;
    TDateTime tilltime;
    QString weekday;
    TDateTime itemdate;
    // The hour fields are double so that parts of an hour fit: 7 hours 30 minutes is 7.5. A
    // difference of two TDateTime values counts in days and has to be multiplied by 24 before it
    // can be compared with them.
    double actualhours = 0;
    double targethours = 0;
    double overtimehours = 0;
    double breakhours = 0;
    double shortworkhours = 0;
    double vacationhours = 0;
    double sickhours = 0;
    double surchargehours = 0;
    double absencehours = 0;
    double presencehours = 0;
    int32_t timestampcount = 0;
    bool hasmanualentries = false;
    QString workmodelname;
    QString workmodelweek_nr;
    QString absencetypename;
    QString absencetype_nr;
    QString username;
    QString user_nr;
    QString firstname;
    QString lastname;
    QString comment;
    QString overtime_nr;
    QString monthtotalrequest_nr;
    QString warningtags;
    QString warningstext;
    // The set form of the warnings, next to the text members warningtags and warningstext. The
    // three are separate, so a change to one does not reach the others.
    TWTWarningTypes warnings;
    TDateTime date_ignore_errors;
    QString ignoredby_nr;
    // These flags do not exclude each other: a holiday can fall on a weekend, and a half-day
    // holiday has a flag of its own. Test them one by one instead of treating them as a single day
    // kind.
    bool isweekend = false;
    bool isholiday = false;
    bool isholidayhalfday = false;
    bool hasnoemployment = false;
    QString holidayname;
    // Year and month start at 0, which is no calendar month, so check them before building a date
    // from the two.
    int32_t mtr_year = 0;
    int32_t mtr_month = 0;
    // The state is held apart from the numbers and dates of the four steps below (confirmed,
    // approved, accounted, rejected). Setting a date does not move the state, so both have to be
    // written together.
    TWTWorktimetotalApprovalstate mtr_approvalstate{};
    QString mtr_confirmedbyuser_nr;
    QString mtr_approvedbysupervisor_nr;
    QString mtr_accountedby_nr;
    QString mtr_rejectedby_nr;
    // Each of the four dates belongs to one of the four user numbers above, in the same order: the
    // date says when a step was taken, the number by whom.
    TDateTime mtr_date_confirmedbyuser;
    TDateTime mtr_date_approvedbysupervisor;
    TDateTime mtr_date_accounted;
    TDateTime mtr_date_rejected;
    QString mtr_rejectioncomment;

    KL_FIELD_TABLE_DECL
};
using PWorktimetotalRec = TWorktimetotalRec *;

// Node data of the absence-type tree TqvWTTreeAbsencetypes, element of the absence-type lists of
// the work-time rules, and the absencetype part of TAbsenceRec and TAbsenceDayRec.
struct TWTAbsencetypeRec {
    // When this record is the absencetype part of another record, its display block comes along,
    // so node and nodetext here are not those of the surrounding row.
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTAbsencetypeNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString absencetype_nr;
    QString shortcut;
    QString absencetypename;
    TWTAbsencetypeCategory category{};
    // Two independent conditions: an absence type can ask for a substitute, for an approval, for
    // both or for neither.
    bool substituteneeded = false;
    bool approvalneeded = false;
    QString comment;
    // A property of the absence type itself, while nodecolor belongs to the display of the row.
    // colorindex below is a third value, and none of them follows the others.
    TKLNodeColor color = 0;
    bool halfday = false;
    // Starts as false, so a record built in code counts as inactive until the flag is set. The
    // same holds for the active flag of the other records.
    bool active = false;
    int32_t colorindex = 0;

    KL_FIELD_TABLE_DECL
};
using PWTAbsencetypeRec = TWTAbsencetypeRec *;

// Node data of the holiday-calendar tree TqvWTTreeHolidayCalendars; calendar, year and holiday rows
// share it.
struct THolidayCalendarRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    // Tells calendar, year and holiday rows apart. Fields that describe a single holiday, such as
    // date_holiday and halfday, are of use only where the row stands for one.
    TWTHolidayCalendarNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    // A second counter beside totalcount that no other record has; the two are set independently.
    int32_t totalcheckcount = 0;
    QString holidaycalendar_nr;
    QString calendarname;
    QString state;
    bool active = false;
    QString countrycode;
    QString holidaytemplate_nr;
    QString holidayname;
    TDateTime date_holiday;
    bool halfday = false;
    // One byte wide, so it holds 0 to 255. A larger number assigned from a wider integer wraps
    // around: 256 becomes 0.
    quint8 holidaytype = 0;
    QString holiday_nr;
    // A date and not a flag, so a test has to compare it with the empty date instead of reading it
    // as true or false.
    TDateTime storniert;
    int32_t year = 0;

    KL_FIELD_TABLE_DECL
};
using PHolidayCalendarRec = THolidayCalendarRec *;

// Node data of the week-model tree TqvWTTreeWorkmodelWeeks; the wmd_ fields carry the day model
// shown as an ntwmwDaymodel row below its week.
struct TWorkmodelWeekRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTWorkmodelWeekNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    // Both totals are stored figures beside hoursweek. Changing the hours of a day model does not
    // update them.
    double TotalHours = 0;
    double ShortWorkTotalHours = 0;
    QString workmodelweek_nr;
    QString weekmodelname;
    QString weekmodelshortcut;
    bool active = false;
    double hoursweek = 0;
    double hoursmonth = 0;
    TWTHoursMode hoursmode{};
    // Seven single members and not an array, so they can't be indexed and a loop over the days has
    // to name each one. The digit matches the one in workmodelday1_nr to workmodelday7_nr below.
    bool isfixedworkday1 = false;
    bool isfixedworkday2 = false;
    bool isfixedworkday3 = false;
    bool isfixedworkday4 = false;
    bool isfixedworkday5 = false;
    bool isfixedworkday6 = false;
    bool isfixedworkday7 = false;
    TWTDaymode daymode{};
    bool flextimeactive = false;
    bool coretimeactive = false;
    bool frametimeactive = false;
    bool shortworkactive = false;
    TWTBreakMode breakmode{};
    TWTRoundMode roundmode{};
    // The flag below it says whether the value applies, so 0 can be a real setting and need not
    // mean that nothing was entered.
    double vacationvalue = 0;
    bool vacationvalueactive = false;
    // Nothing requires the seven numbers to differ: one day model can serve several days of the
    // week, for example the same number in the members 1 to 5.
    QString workmodelday1_nr;
    QString workmodelday2_nr;
    QString workmodelday3_nr;
    QString workmodelday4_nr;
    QString workmodelday5_nr;
    QString workmodelday6_nr;
    QString workmodelday7_nr;
    // The week model refers to its overtime and break rules by number only; their settings are in
    // TOvertimeRuleRec and TBreaktimeRuleRec, which have fields of the same names.
    QString overtimerule_nr;
    QString breaktimerule_nr;
    // From here on the fields repeat those of TWorkmodelDayRec under a prefix, which keeps day
    // values apart from week values in the same record. A day field added to one of the two
    // records usually needs its counterpart in the other.
    QString wmd_workmodelday_nr;
    QString wmd_daymodelname;
    QString wmd_daymodelshortcut;
    double wmd_hoursday = 0;
    double wmd_shortworkhoursday = 0;
    // Weekday and weekday name have no counterpart in TWorkmodelDayRec: a day model by itself is
    // not tied to a weekday and gets one through the week that uses it.
    int32_t wmd_weekday = 0;
    QString wmd_weekdayname;
    // Core, frame and count time are three separate windows, each with its own from and till. The
    // record does not check that from lies before till or that one window lies inside another.
    TDateTime wmd_coretime_from;
    TDateTime wmd_coretime_till;
    TDateTime wmd_frametime_from;
    TDateTime wmd_frametime_till;
    TDateTime wmd_counttime_from;
    TDateTime wmd_counttime_till;
    bool wmd_presencemandatory = false;
    int32_t wmd_shiftnumber = 0;
    // The flexible break is only a length, while each fixed break below also has a from, a till
    // and a type.
    double wmd_flexibreakhours = 0;
    // First of three fixed-break slots with the same four fields. The hours are stored and do not
    // follow the times: moving the end of a break from 12:30 to 12:45 leaves a stored 0.5 as it
    // was, although a start at 12:00 would now give 0.75.
    TDateTime wmd_fixedbreak1_from;
    TDateTime wmd_fixedbreak1_till;
    int32_t wmd_fixedbreak1_type = 0;
    double wmd_fixedbreak1_hours = 0;
    TDateTime wmd_fixedbreak2_from;
    TDateTime wmd_fixedbreak2_till;
    int32_t wmd_fixedbreak2_type = 0;
    double wmd_fixedbreak2_hours = 0;
    TDateTime wmd_fixedbreak3_from;
    TDateTime wmd_fixedbreak3_till;
    int32_t wmd_fixedbreak3_type = 0;
    double wmd_fixedbreak3_hours = 0;

    KL_FIELD_TABLE_DECL
};
using PWorkmodelWeekRec = TWorkmodelWeekRec *;

// Node data of the day-model tree TqvWTTreeWorkmodelDays.
struct TWorkmodelDayRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    // Uses the node type of the week-model tree, as there is no separate one for day models. A
    // change to that enum therefore affects both trees.
    TWTWorkmodelWeekNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    // Only this record has the flag; the week record, which is otherwise close to it, can't carry
    // the mark.
    bool isduplicate = false;
    // The week fields have the same names as in TWorkmodelWeekRec, so columns with these names can
    // fill either record.
    QString workmodelweek_nr;
    QString weekmodelname;
    QString weekmodelshortcut;
    bool active = false;
    QString workmodelday_nr;
    QString daymodelname;
    QString daymodelshortcut;
    // From here the names match the wmd_ fields of TWorkmodelWeekRec without the prefix. A query
    // written for one record therefore needs other column names to fill the day fields of the
    // other.
    double hoursday = 0;
    double shortworkhoursday = 0;
    TDateTime coretime_from;
    TDateTime coretime_till;
    TDateTime frametime_from;
    TDateTime frametime_till;
    TDateTime counttime_from;
    TDateTime counttime_till;
    bool presencemandatory = false;
    int32_t shiftnumber = 0;
    double flexibreakhours = 0;
    TDateTime fixedbreak1_from;
    TDateTime fixedbreak1_till;
    int32_t fixedbreak1_type = 0;
    double fixedbreak1_hours = 0;
    TDateTime fixedbreak2_from;
    TDateTime fixedbreak2_till;
    int32_t fixedbreak2_type = 0;
    double fixedbreak2_hours = 0;
    TDateTime fixedbreak3_from;
    TDateTime fixedbreak3_till;
    int32_t fixedbreak3_type = 0;
    double fixedbreak3_hours = 0;

    KL_FIELD_TABLE_DECL
};
using PWorkmodelDayRec = TWorkmodelDayRec *;

// Node data of the company-site tree TqvWTTreeCompanysites and element of the company-site lists of
// the input dialogs and pickers.
struct TCompanysiteRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTCompanysiteNodeType Nodetype{};
    bool noParent = false;
    QString companysite_nr;
    QString sitename;
    bool active = false;
    // The opening and closing dates stand beside active and do not drive it: entering a closing
    // date leaves the flag unchanged.
    TDateTime date_opened;
    TDateTime date_closed;
    // The number is the reference and the name below it a copy for display. Renaming the calendar
    // does not change the name in records that are already filled.
    QString holidaycalendar_nr;
    QString holidaycalendarname;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString supervisorname;
    QString supervisor2name;

    KL_FIELD_TABLE_DECL
};
using PCompanysiteRec = TCompanysiteRec *;

// Node data of the department tree TqvWTTreeDepartments and element of the department lists of the
// input dialogs and pickers.
struct TDepartmentRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTDepartmentNodeType Nodetype{};
    bool noParent = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString department_nr;
    QString departmentname;
    QString companysite_nr;
    QString sitename;
    QString supervisor_nr;
    QString supervisorname;
    QString supervisor2_nr;
    QString supervisor2name;
    QString comment;
    bool active = false;
    TDateTime date_opened;
    TDateTime date_closed;
    // A count of users, while user_nr and username below can name just one. Neither is derived
    // from the other.
    int32_t usercount = 0;
    QString user_nr;
    QString username;

    KL_FIELD_TABLE_DECL
};
using PDepartmentRec = TDepartmentRec *;

// Node data of the workplace tree TqvWTTreeWorkplaces and element of the workplace lists of the
// stamp-pair views.
struct TWorkplaceRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTWorkplaceNodeType Nodetype{};
    bool noParent = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    // Workplace, department and company site each appear as number and name, so a row can be shown
    // or grouped by any of them without looking up another record.
    QString workplace_nr;
    QString workplacename;
    QString department_nr;
    QString departmentname;
    QString companysite_nr;
    QString sitename;
    bool active = false;
    QString comment;
    QString shortcut;
    TDateTime date_opened;
    TDateTime date_closed;

    KL_FIELD_TABLE_DECL
};
using PWorkplaceRec = TWorkplaceRec *;

// Node data of the break-rule tree TqvWTTreeBreaktimeRules; up to three tiers of worked hours and
// break minutes.
struct TBreaktimeRuleRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTBreaktimeRuleNodeType Nodetype{};
    bool noParent = false;
    int32_t totalcount = 0;
    QString breaktimerule_nr;
    QString breakrulename;
    QString breakruleshortcut;
    bool active = false;
    // A float, while the hours of the tiers below are double. Values like 9.5 are exact in both,
    // but 9.6 is not, so an equality test between the two types can fail.
    float maximumworkhoursday = 0;
    // Breaks are whole minutes while working time is in hours, so convert before mixing them: 45
    // minutes are 0.75 hours.
    int32_t minimumbreakminutes = 0;
    bool minimumbreakshowhint = false;
    // Each tier is a pair of worked hours and break minutes: a break of 30 minutes for 6 hours is
    // stored as 6.0 and 30. The record does not enforce rising hours from tier 1 to tier 3.
    double rule1_workhours = 0;
    int32_t rule1_breakminutes = 0;
    double rule2_workhours = 0;
    int32_t rule2_breakminutes = 0;
    double rule3_workhours = 0;
    int32_t rule3_breakminutes = 0;
    TWTBreakrulemode breakrulemode{};
    // By their names the two flags mark the cases where active and actual use disagree, so at most
    // one of them can be true; both are false when the two agree.
    bool inactivebutinuse = false;
    bool activebutnotinuse = false;

    KL_FIELD_TABLE_DECL
};
using PBreaktimeRuleRec = TBreaktimeRuleRec *;

// Node data of the overtime-rule tree TqvWTTreeOvertimeRules.
struct TOvertimeRuleRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTOvertimeRuleNodeType Nodetype{};
    bool noParent = false;
    int32_t totalcount = 0;
    QString overtimerule_nr;
    QString rulename;
    QString shortcut;
    double compensatedhoursday = 0;
    double compensatedhoursmonth = 0;
    // The number has to be read together with cuthoursmode; in the same way notifyhours belongs to
    // notifyhoursmode. Copy or reset the members of a pair together.
    double cuthours = 0;
    TWTCuthoursMode cuthoursmode{};
    double notifyhours = 0;
    TWTNotifyhoursMode notifyhoursmode{};
    bool active = false;
    // The factors are whole numbers. Assigning a fraction cuts it off, so 1.5 would become 1.
    int32_t factor_saturday = 0;
    int32_t factor_sunday = 0;
    int32_t factor_holiday = 0;
    int32_t factor_extracharge50 = 0;
    int32_t factor_extracharge100 = 0;
    // Each surcharge has its own window. If only times of day are stored, a window across midnight
    // has a till below its from, such as 22:00 to 06:00, and a simple between test fails for it.
    TDateTime extracharge50_from;
    TDateTime extracharge50_till;
    TDateTime extracharge100_from;
    TDateTime extracharge100_till;
    bool inactivebutinuse = false;
    bool activebutnotinuse = false;

    KL_FIELD_TABLE_DECL
};
using POvertimeRuleRec = TOvertimeRuleRec *;

// Node data of the stamp-card tree TqvWTTreeStampcards.
struct TStampcardRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTStampcardNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString stampcard_nr;
    QString stampcardname;
    // Text, so leading zeros survive and "0042" stays different from "42". cardid below is a
    // 32-bit number and can't keep that difference.
    QString cardnumber;
    QString comment;
    int32_t cardid = 0;
    TDateTime date_created;
    QString creatorname;
    QString creator_nr;
    bool active = false;

    KL_FIELD_TABLE_DECL
};
using PStampcardRec = TStampcardRec *;

// Node data of the employment tree TqvWTTreeEmployments.
struct TEmploymentRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTEmploymentNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString employment_nr;
    QString positionname;
    QString user_nr;
    QString username;
    QString firstname;
    QString lastname;
    TWTEmploymenttype employmenttype{};
    TDateTime date_start;
    TDateTime date_end;
    // Two separate entitlements: the one for the first year is entered on its own and is not
    // worked out from the yearly one and date_start.
    float vacationdaysentitlement = 0;
    float vacationdaysentitlementfirstyear = 0;
    QString department_nr;
    QString companysite_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString workmodelweek_nr;
    QString holidaycalendar_nr;
    QString departmentname;
    QString workmodelweekname;
    QString holidaycalendarname;
    QString supervisorname;
    QString supervisor2name;
    // Named companysitename here and in TVacationrequestRec but sitename in the site, department
    // and workplace records, so a query needs the column name that fits the record it fills.
    QString companysitename;
    // Read the mode together with workmodelweek_nr and the even and odd numbers below. All three
    // exist in every record, so a filled number alone does not show that it is in use.
    TWTWorkmodelShiftmode shiftmode{};
    QString evenworkmodelweek_nr;
    QString oddworkmodelweek_nr;
    TWTEmploymentSupervisormode supervisormode{};
    // Both balances are float, while the account records keep theirs as double. Copying from there
    // rounds to about seven significant digits.
    float vacationleft = 0;
    float overtimehours = 0;

    KL_FIELD_TABLE_DECL
};
using PEmploymentRec = TEmploymentRec *;

// Node data of the overtime tree TqvWTTreeOvertimes.
struct TOvertimeRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTOvertimeNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString overtime_nr;
    QString comment;
    QString user_nr;
    QString username;
    TDateTime date_begin;
    TDateTime date_end;
    double totalhours = 0;
    bool manualentry = false;
    TDateTime date_created;
    // The same enum as accounttype in TOvertimeaccountRec, under another member name.
    // overtimeaccount_nr below has the same name in both records and links a booking to its
    // account.
    TWTOvertimeAccounttype overtimeaccounttype{};
    QString overtimeaccount_nr;
    QString overtimeaccountname;

    KL_FIELD_TABLE_DECL
};
using POvertimeRec = TOvertimeRec *;

// Node data of the overtime-account tree TqvWTTreeOvertimeaccounts.
struct TOvertimeaccountRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTOvertimeAccountNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString overtimeaccount_nr;
    QString overtime_nr;
    TWTOvertimeAccounttype accounttype{};
    QString user_nr;
    QString username;
    TDateTime date_lastbooked;
    TDateTime date_closed;
    // A stored balance: changing totalhours in a TOvertimeRec does not update it.
    double totalhours = 0;

    KL_FIELD_TABLE_DECL
};
using POvertimeaccountRec = TOvertimeaccountRec *;

// Node data of the vacation-account tree TqvWTTreeVacationaccounts.
struct TVacationaccountRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTVacationAccountNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString vacationaccount_nr;
    TWTVacationaccountType accounttype{};
    QString user_nr;
    QString username;
    int32_t year = 0;
    TDateTime date_begin;
    TDateTime date_end;
    TDateTime date_closed;
    // Taken, left, entitlement and last year's days are kept in days and, further down, once more
    // in hours. No factor between the two is stored, as it depends on the length of a day: 2 days
    // are 16 hours at 8 hours a day but 12 at 6. Update both sides together.
    double daystaken = 0;
    double daysleft = 0;
    double daysentitlement = 0;
    double dayslastyear = 0;
    double hourstaken = 0;
    double hoursleft = 0;
    double hoursentitlement = 0;
    double hourslastyear = 0;
    // The three kinds of bonus days exist in days only and have no counterpart among the hour
    // fields.
    double bonusdaysadditional = 0;
    double bonusdaysspecial = 0;
    double bonusdayseducational = 0;

    KL_FIELD_TABLE_DECL
};
using PVacationaccountRec = TVacationaccountRec *;

// Node data of the vacation-request tree TqvWTTreeVacationRequests.
struct TVacationrequestRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTVacationRequestNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString vacationrequest_nr;
    TWTVacationRequestApprovementstate approvementstate{};
    QString approvementstatename;
    QString user_nr;
    QString department_nr;
    // Not the same as approvedby_nr further down, which stands beside date_approved. Name and
    // number of the approver are approvername and approver_nr.
    QString approver_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString substitute_nr;
    QString absencetype_nr;
    QString comment;
    QString username;
    TDateTime date_begin;
    TDateTime date_end;
    // Float so that half days fit; 0.5 and its multiples are exact, so sums of half days do not
    // drift.
    float daystotal = 0;
    float daysneeded = 0;
    // Not every person has a name field here: for supervisor2_nr, checkedby_nr, approvedby_nr,
    // rejectedby_nr and lastchangeby_nr there is only the number, so showing a name needs a
    // lookup.
    QString checkedby_nr;
    TDateTime date_checked;
    QString approvedby_nr;
    TDateTime date_approved;
    QString rejectedby_nr;
    TDateTime date_rejected;
    QString rejectedcomment;
    QString companysite_nr;
    QString companysitename;
    QString departmentname;
    QString supervisorname;
    QString substitutename;
    QString creatorname;
    QString approvername;
    TDateTime date_created;
    QString creator_nr;
    TDateTime lastchange;
    QString lastchangeby_nr;

    KL_FIELD_TABLE_DECL
};
using PVacationrequestRec = TVacationrequestRec *;

// Node data of the absence-list tree TqvWTTreeAbsencesList; one row per absence day.
struct TAbsenceRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTAbsenceListNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString Absenceday_Nr;
    // Each row has just its own itemdate, so the rows of a longer absence are brought together by
    // this number.
    QString absenceblock_nr;
    QString absencetype_nr;
    TDateTime itemdate;
    double hours = 0;
    int32_t daytime = 0;
    QString absencetext;
    // Half-day absence and half-day holiday are separate facts, and both can be true for the same
    // day.
    bool isabsencehalfday = false;
    bool isholiday = false;
    QString holidayname;
    bool isholidayhalfday = false;
    bool hasnoemployment = false;
    bool isworkday = false;
    QString daymodelname;
    QString user_nr;
    QString username;
    int32_t persnr = 0;
    // A full copy of the absence type held by value, with its own node and display fields.
    // absencetype_nr exists both in it and in this record, and nothing keeps the two equal.
    TWTAbsencetypeRec absencetype;

    KL_FIELD_TABLE_DECL
};
using PAbsenceRec = TAbsenceRec *;

// One day of an employee in the team absence plan; element of TAbsenceTeamRec.
struct TAbsenceDayRec {
    // There is no display block here: a day is not a tree row of its own but is reached through
    // Absences of the employee's row.
    QString absenceday_nr;
    QString absenceblock_nr;
    QString absencetype_nr;
    // In a year view the position in Absences is the day of the year, so 1 February is at index
    // 32. The date is repeated here so that a day can be used without its index.
    TDateTime itemdate;
    double hours = 0;
    int32_t daytime = 0;
    QString absencetext;
    bool isabsencehalfday = false;
    bool isholiday = false;
    QString holidayname;
    bool isholidayhalfday = false;
    bool isworkday = false;
    bool isworkdayfixed = false;
    bool isworkdayvariable = false;
    QString daymodelname;
    bool isweekend = false;
    bool hasnoemployment = false;
    // The request fields are separate from the absence fields above, so a day can show a request
    // without having an absence, or both at once.
    bool isvacationrequest = false;
    QString vacationrequest_nr;
    TWTVacationRequestApprovementstate vacationrequestapprovementstate{};
    bool isvacationrequesthalfday_begin = false;
    double actualworkhours = 0;
    QString user_nr;
    QString username;
    int32_t persnr = 0;
    // Each day has its own copy, so a changed name or colour of an absence type has to be written
    // to every day that uses it.
    TWTAbsencetypeRec absencetype;

    KL_FIELD_TABLE_DECL
};
using PAbsenceDayRec = TAbsenceDayRec *;

// Node data of the team absence plan TqvWTTreeAbsencesTeam; one row per employee with a day record
// for each day of the year.
struct TAbsenceTeamRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TWTAbsenceTeamNodeType Nodetype{};
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString user_nr;
    QString username;
    int32_t persnr = 0;
    // Row sums are stored and do not follow the day records: after a change in Absences they have
    // to be set again. As double they also hold half days.
    double rowsumvacation = 0;
    double rowsumsick = 0;
    // One day record per day of the shown period, indexed from 1; a year view
    // has 365 (31 December of a leap year has none), so the 366th stays empty.
    TKLIndexedArray<TAbsenceDayRec, 366, 1> Absences;

    KL_FIELD_TABLE_DECL
};
using PAbsenceTeamRec = TAbsenceTeamRec *;

} // namespace kl
