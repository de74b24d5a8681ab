/*
 * Declares one plain struct per work-time table, each in two halves that must stay in step: the
 * members with their initial values, and a field table listing the same members in the same order.
 * Generic code works from the field table, so a new column needs both halves; a member without an
 * entry would not reach the row. The structs refer to each other by key text alone, and nothing in
 * them checks that the other row exists. Initial values here are not yet those of a new object,
 * since the entity descriptions put their own defaults on top.
 */
#pragma once
// The records of the work-time tables. Each holds one row; its field names are
// the column names except where the field table names the column (the
// creation and cancellation stamps). The object classes of wtobjects.h bind
// them as their data record, and the generic persistence code moves them to
// and from rows, JSON and HTTP parameters through their field tables, so the
// declaration order below is the order of every column list.
//
// Keys and references are GUID texts in braces; the none key stands for "no
// reference", while a freshly cleared record holds the empty text. Date-times
// are day-based (0 = not set); codes are the ordinals of the wtincludes.h
// enumerations, kept as int because the rows store them as integers. The
// 32-bit and 80-bit floats of the stored layout are both held as double: the
// columns are database floats either way.

#include "klrecords_common.h"

#include <QString>

namespace kl {

// The eight fields every work-time record ends with, in this order: the six
// stamps (klrecords_common.h), then the local stamps `_lastread` and `_lastwrite`.
#define KL_WT_COMMON_MEMBERS                                                                                         \
    KL_RECORD_STAMP_MEMBERS                                                                                         \
    TDateTime _lastread;                                                                                            \
    TDateTime _lastwrite;

// Has to list the fields in the order of the members macro above. It ends without a comma because
// it closes each field table.
#define KL_WT_COMMON_FIELDS KL_RECORD_STAMP_FIELDS, KL_FIELD(_lastread), KL_FIELD(_lastwrite)

// A come or go stamp of an employee; a come and its go share worktimestamp_pair_nr. Table `worktimestamps`.
struct TWTWorktimestampData {
    // The Key mark in the field table tells the generic code which column identifies the row when
    // it cancels it, so a record carries one such mark.
    QString worktimestamp_nr;
    // Parent column of the stamp: AddToDB copies it into the skeleton row, so it must be set
    // before that call.
    QString user_nr;
    // Lists of stamps are ordered by this column.
    TDateTime stamptime;
    // This and the next two are stored ordinals; reordering their enumerations would change the
    // meaning of rows already written.
    int stamptype = 0;
    int stampmode = 0;
    int stampdevice = 0;
    bool ismanualentry = false;
    bool isvirtual = false;
    // A stamp has no write defaults of its own, so this and the references below are stored as
    // empty text when empty, not as the none key.
    QString workplace_nr;
    QString comment;
    // Both stamps of a pair carry this value, so changing it in one row alone breaks the pair.
    QString worktimestamp_pair_nr;
    // Key of a TWTWorktimetotalData row, as overtime_nr is the key of a TWTOvertimeData row.
    QString worktimetotal_nr;
    QString monthtotalrequest_nr;
    QString overtime_nr;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTWorktimestampData,
        KL_FIELD(worktimestamp_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(stamptime, KLAttr().InList()),
        KL_FIELD(stamptype),
        KL_FIELD(stampmode),
        KL_FIELD(stampdevice),
        KL_FIELD(ismanualentry),
        KL_FIELD(isvirtual),
        KL_FIELD(workplace_nr),
        KL_FIELD(comment),
        KL_FIELD(worktimestamp_pair_nr),
        KL_FIELD(worktimetotal_nr),
        KL_FIELD(monthtotalrequest_nr),
        KL_FIELD(overtime_nr),
        KL_WT_COMMON_FIELDS)
};

// The totals of one employee and day, recomputed after every change of the day. Table `worktimetotals`.
struct TWTWorktimetotalData {
    QString worktimetotal_nr;
    QString user_nr;
    // Lists of totals are ordered by this column.
    TDateTime fromtime;
    TDateTime tilltime;
    // The hour fields count plain hours, unlike the day-based date-times: seven and a half hours
    // are 7.5 here but 0.3125 as a TDateTime.
    double actualhours = 0.0;
    double targethours = 0.0;
    double overtimehours = 0.0;
    double breakhours = 0.0;
    double shortworkhours = 0.0;
    double vacationhours = 0.0;
    double sickhours = 0.0;
    double surchargehours = 0.0;
    // The count and the flag after it are stored with the sums and not derived on reading, so they
    // are right only once the day has been recomputed.
    int timestampcount = 0;
    bool hasmanualentries = false;
    // This key, workmodelweek_nr and monthtotalrequest_nr turn into the none key on a write when
    // empty. ignoredby_nr and overtime_nr do not, so a test for "no reference" has to expect empty
    // text there.
    QString absencetype_nr;
    QString workmodelweek_nr;
    QString comment;
    QString warningtags;
    // Stays 0 until set; a write fills neither this date nor ignoredby_nr, so whoever sets one
    // should set the other.
    TDateTime date_ignore_errors;
    QString ignoredby_nr;
    QString monthtotalrequest_nr;
    QString overtime_nr;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTWorktimetotalData,
        KL_FIELD(worktimetotal_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(fromtime, KLAttr().InList()),
        KL_FIELD(tilltime, KLAttr().InList()),
        KL_FIELD(actualhours),
        KL_FIELD(targethours),
        KL_FIELD(overtimehours),
        KL_FIELD(breakhours),
        KL_FIELD(shortworkhours),
        KL_FIELD(vacationhours),
        KL_FIELD(sickhours),
        KL_FIELD(surchargehours),
        KL_FIELD(timestampcount),
        KL_FIELD(hasmanualentries),
        KL_FIELD(absencetype_nr),
        KL_FIELD(workmodelweek_nr),
        KL_FIELD(comment),
        KL_FIELD(warningtags),
        KL_FIELD(date_ignore_errors),
        KL_FIELD(ignoredby_nr),
        KL_FIELD(monthtotalrequest_nr),
        KL_FIELD(overtime_nr),
        KL_WT_COMMON_FIELDS)
};

// One absent day of an employee, usually part of an absence block. Table `absencedays`.
struct TWTAbsencedayData {
    QString absenceday_nr;
    QString user_nr;
    // May be empty, since a day need not belong to a block; a write leaves the empty text as it
    // is.
    QString absenceblock_nr;
    // The one field for which a new absence day gets a default of its own, the none key.
    QString absencetype_nr;
    TDateTime itemdate;
    // Hours as a decimal number, while daytime beside it is a whole-number code.
    double hours = 0.0;
    int daytime = 0;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTAbsencedayData,
        KL_FIELD(absenceday_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(absenceblock_nr),
        KL_FIELD(absencetype_nr),
        KL_FIELD(itemdate),
        KL_FIELD(hours),
        KL_FIELD(daytime),
        KL_WT_COMMON_FIELDS)
};

// A period of absence of an employee as requested and approved. Table `absenceblocks`.
struct TWTAbsenceblockData {
    QString absenceblock_nr;
    QString user_nr;
    // A new block starts with the none key here, so "no type chosen yet" is not the empty text.
    QString absencetype_nr;
    QString comment;
    // Lists of blocks are ordered by this column. In a new block both ends are 0, which means not
    // set rather than a real date.
    TDateTime date_from;
    TDateTime date_till;
    double days = 0.0;
    double hours = 0.0;
    // Takes the creation time on a write when it is 0. date_approved gets no such filling, so its
    // 0 keeps meaning that no approval date was entered.
    TDateTime date_requested;
    TDateTime date_approved;
    QString approvedby_nr;
    // The substitute has a period of its own below; a write does not compare it with the dates of
    // the block.
    QString substitute_nr;
    TDateTime date_substitute_from;
    TDateTime date_substitute_till;
    // Covers the start of the period only; the record has no matching flag for its end.
    bool halfday_begin = false;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTAbsenceblockData,
        KL_FIELD(absenceblock_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(absencetype_nr),
        KL_FIELD(comment),
        KL_FIELD(date_from),
        KL_FIELD(date_till),
        KL_FIELD(days),
        KL_FIELD(hours),
        KL_FIELD(date_requested),
        KL_FIELD(date_approved),
        KL_FIELD(approvedby_nr),
        KL_FIELD(substitute_nr),
        KL_FIELD(date_substitute_from),
        KL_FIELD(date_substitute_till),
        KL_FIELD(halfday_begin),
        KL_WT_COMMON_FIELDS)
};

// An employment period of an employee with its work model, calendar, site and supervisors. Table `employments`.
struct TWTEmploymentData {
    QString employment_nr;
    QString user_nr;
    QString comment;
    // An unset date_end is 0, which as a number lies before any modern start date, so test for 0
    // before comparing the two.
    TDateTime date_start;
    TDateTime date_end;
    int employmenttype = 0;
    // Fractions are possible, such as 27.5 days. The first year has its own figure, and neither is
    // derived from the other here.
    double vacationdaysentitlement = 0.0;
    double vacationdaysentitlementfirstyear = 0.0;
    bool handicapped = false;
    QString positionname;
    // Department and site become the none key on a write when empty; the other references of this
    // record keep the empty text.
    QString department_nr;
    QString companysite_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    // Key of a week model, as are evenworkmodelweek_nr and oddworkmodelweek_nr. Cancelling a week
    // model touches its own row only, so employments go on naming it.
    QString workmodelweek_nr;
    QString holidaycalendar_nr;
    int shiftmode = 0;
    QString evenworkmodelweek_nr;
    QString oddworkmodelweek_nr;
    int supervisormode = 0;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTEmploymentData,
        KL_FIELD(employment_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(comment),
        KL_FIELD(date_start),
        KL_FIELD(date_end),
        KL_FIELD(employmenttype),
        KL_FIELD(vacationdaysentitlement),
        KL_FIELD(vacationdaysentitlementfirstyear),
        KL_FIELD(handicapped),
        KL_FIELD(positionname),
        KL_FIELD(department_nr),
        KL_FIELD(companysite_nr),
        KL_FIELD(supervisor_nr),
        KL_FIELD(supervisor2_nr),
        KL_FIELD(workmodelweek_nr),
        KL_FIELD(holidaycalendar_nr),
        KL_FIELD(shiftmode),
        KL_FIELD(evenworkmodelweek_nr),
        KL_FIELD(oddworkmodelweek_nr),
        KL_FIELD(supervisormode),
        KL_WT_COMMON_FIELDS)
};

// A company site. Table `companysites`.
struct TWTCompanySiteData {
    QString companysite_nr;
    QString sitename;
    QString comment;
    // Opening and closing dates stand beside the active flag, and a write does not adjust one to
    // the other.
    TDateTime date_opened;
    TDateTime date_closed;
    // False in a bare record, but SetDefaults turns it on for a new object.
    bool active = false;
    // Sites have no write defaults, so an empty supervisor or calendar key is stored as empty
    // text.
    QString supervisor_nr;
    QString supervisor2_nr;
    QString holidaycalendar_nr;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTCompanySiteData,
        KL_FIELD(companysite_nr, KLAttr().InList().Key()),
        KL_FIELD(sitename),
        KL_FIELD(comment),
        KL_FIELD(date_opened),
        KL_FIELD(date_closed),
        KL_FIELD(active),
        KL_FIELD(supervisor_nr),
        KL_FIELD(supervisor2_nr),
        KL_FIELD(holidaycalendar_nr),
        KL_WT_COMMON_FIELDS)
};

// A department of a company site. Table `departments`.
struct TWTDepartmentData {
    QString department_nr;
    // Parent column of the department and part of its lists; the none key marks a department
    // without a site.
    QString companysite_nr;
    QString departmentname;
    QString comment;
    TDateTime date_opened;
    TDateTime date_closed;
    QString supervisor_nr;
    QString supervisor2_nr;
    // Not the cancellation mark: a department can be inactive while its row is still live.
    bool active = false;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTDepartmentData,
        KL_FIELD(department_nr, KLAttr().InList().Key()),
        KL_FIELD(companysite_nr, KLAttr().InList()),
        KL_FIELD(departmentname),
        KL_FIELD(comment),
        KL_FIELD(date_opened),
        KL_FIELD(date_closed),
        KL_FIELD(supervisor_nr),
        KL_FIELD(supervisor2_nr),
        KL_FIELD(active),
        KL_WT_COMMON_FIELDS)
};

// A workplace of a site and department; stamps name the workplace they were made at. Table `workplaces`.
struct TWTWorkplaceData {
    QString workplace_nr;
    // AddToDB does not put this key into the skeleton row, because the parent column of a
    // workplace is department_nr. The site reaches the table with the first full write.
    QString companysite_nr;
    QString department_nr;
    QString workplacename;
    QString shortcut;
    QString comment;
    TDateTime date_opened;
    TDateTime date_closed;
    // On for a new object through SetDefaults, off in a bare record.
    bool active = false;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTWorkplaceData,
        KL_FIELD(workplace_nr, KLAttr().InList().Key()),
        KL_FIELD(companysite_nr, KLAttr().InList()),
        KL_FIELD(department_nr, KLAttr().InList()),
        KL_FIELD(workplacename),
        KL_FIELD(shortcut),
        KL_FIELD(comment),
        KL_FIELD(date_opened),
        KL_FIELD(date_closed),
        KL_FIELD(active),
        KL_WT_COMMON_FIELDS)
};

// A week work model: a day model per weekday and the rules of the week. Table `workmodelweeks`.
struct TWTWorkmodelWeekData {
    QString workmodelweek_nr;
    QString weekmodelname;
    QString weekmodelshortcut;
    // Week and month hours are stored figures; a write does not add them up from the day models.
    double hoursweek = 0.0;
    double hoursmonth = 0.0;
    // Each of the seven names a TWTWorkmodelDayData row. The digit links it to the isfixedworkday
    // flag of the same number, so both sets must use the same weekday order.
    QString workmodelday1_nr;
    QString workmodelday2_nr;
    QString workmodelday3_nr;
    QString workmodelday4_nr;
    QString workmodelday5_nr;
    QString workmodelday6_nr;
    QString workmodelday7_nr;
    // Three stored codes, starting at 0 because SetDefaults does not choose any of them.
    int breakmode = 0;
    int roundmode = 0;
    int hoursmode = 0;
    bool flextimeactive = false;
    bool coretimeactive = false;
    bool frametimeactive = false;
    bool shortworkactive = false;
    bool canworkonholidays = false;
    bool canworkonvacation = false;
    bool isfixedworkday1 = false;
    bool isfixedworkday2 = false;
    bool isfixedworkday3 = false;
    bool isfixedworkday4 = false;
    bool isfixedworkday5 = false;
    bool isfixedworkday6 = false;
    bool isfixedworkday7 = false;
    bool active = false;
    // SetDefaults turns this on for a new model, while vacationvalue remains 0 until a value is
    // entered.
    bool vacationvalueactive = false;
    double vacationvalue = 0.0;
    // New models name the built-in rules here. Rules are shared by key, so editing one rule row
    // affects all week models that point to it.
    QString overtimerule_nr;
    QString breaktimerule_nr;
    QString comment;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTWorkmodelWeekData,
        KL_FIELD(workmodelweek_nr, KLAttr().InList().Key()),
        KL_FIELD(weekmodelname),
        KL_FIELD(weekmodelshortcut),
        KL_FIELD(hoursweek),
        KL_FIELD(hoursmonth),
        KL_FIELD(workmodelday1_nr),
        KL_FIELD(workmodelday2_nr),
        KL_FIELD(workmodelday3_nr),
        KL_FIELD(workmodelday4_nr),
        KL_FIELD(workmodelday5_nr),
        KL_FIELD(workmodelday6_nr),
        KL_FIELD(workmodelday7_nr),
        KL_FIELD(breakmode),
        KL_FIELD(roundmode),
        KL_FIELD(hoursmode),
        KL_FIELD(flextimeactive),
        KL_FIELD(coretimeactive),
        KL_FIELD(frametimeactive),
        KL_FIELD(shortworkactive),
        KL_FIELD(canworkonholidays),
        KL_FIELD(canworkonvacation),
        KL_FIELD(isfixedworkday1),
        KL_FIELD(isfixedworkday2),
        KL_FIELD(isfixedworkday3),
        KL_FIELD(isfixedworkday4),
        KL_FIELD(isfixedworkday5),
        KL_FIELD(isfixedworkday6),
        KL_FIELD(isfixedworkday7),
        KL_FIELD(active),
        KL_FIELD(vacationvalueactive),
        KL_FIELD(vacationvalue),
        KL_FIELD(overtimerule_nr),
        KL_FIELD(breaktimerule_nr),
        KL_FIELD(comment),
        KL_WT_COMMON_FIELDS)
};

// A day work model: target hours, core and frame time, breaks. Times of day keep only the fraction. Table `workmodeldays`.
struct TWTWorkmodelDayData {
    QString workmodelday_nr;
    QString daymodelname;
    QString daymodelshortcut;
    // Target hours as a decimal number, kept apart from the reduced figure for short work that
    // follows.
    double hoursday = 0.0;
    double shortworkhoursday = 0.0;
    int daymode = 0;
    // With the fraction alone stored, 09:00 is 0.375 and 15:00 is 0.625. Midnight is 0 as well,
    // the same value as "not set".
    TDateTime coretime_from;
    TDateTime coretime_till;
    TDateTime frametime_from;
    TDateTime frametime_till;
    bool presencemandatory = false;
    int shiftnumber = 0;
    // In hours, whereas the break-time rules count minutes: half an hour is 0.5 here and 30 there.
    double flexibreakhours = 0.0;
    // Each fixed break takes four fields, its length being stored beside its times. A break from
    // 12:00 to 12:45 is 0.5 to 0.53125 in the times and 0.75 in the hours.
    TDateTime fixedbreak1_from;
    TDateTime fixedbreak1_till;
    int fixedbreak1_type = 0;
    double fixedbreak1_hours = 0.0;
    TDateTime fixedbreak2_from;
    TDateTime fixedbreak2_till;
    int fixedbreak2_type = 0;
    double fixedbreak2_hours = 0.0;
    // The third and last slot; one more fixed break would need new members, field entries and
    // table columns.
    TDateTime fixedbreak3_from;
    TDateTime fixedbreak3_till;
    int fixedbreak3_type = 0;
    double fixedbreak3_hours = 0.0;
    bool active = false;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTWorkmodelDayData,
        KL_FIELD(workmodelday_nr, KLAttr().InList().Key()),
        KL_FIELD(daymodelname),
        KL_FIELD(daymodelshortcut),
        KL_FIELD(hoursday),
        KL_FIELD(shortworkhoursday),
        KL_FIELD(daymode),
        KL_FIELD(coretime_from),
        KL_FIELD(coretime_till),
        KL_FIELD(frametime_from),
        KL_FIELD(frametime_till),
        KL_FIELD(presencemandatory),
        KL_FIELD(shiftnumber),
        KL_FIELD(flexibreakhours),
        KL_FIELD(fixedbreak1_from),
        KL_FIELD(fixedbreak1_till),
        KL_FIELD(fixedbreak1_type),
        KL_FIELD(fixedbreak1_hours),
        KL_FIELD(fixedbreak2_from),
        KL_FIELD(fixedbreak2_till),
        KL_FIELD(fixedbreak2_type),
        KL_FIELD(fixedbreak2_hours),
        KL_FIELD(fixedbreak3_from),
        KL_FIELD(fixedbreak3_till),
        KL_FIELD(fixedbreak3_type),
        KL_FIELD(fixedbreak3_hours),
        KL_FIELD(active),
        KL_WT_COMMON_FIELDS)
};

// A break-time rule with up to three tiers (working hours -> break minutes). Table `breaktimerules`.
struct TWTBreaktimeruleData {
    QString breaktimerule_nr;
    // Lists of break rules are ordered by this name, so renaming a rule moves it.
    QString breakrulename;
    QString breakruleshortcut;
    bool active = false;
    // Mind the units in this record: working time is in decimal hours, break time in whole
    // minutes.
    double maximumworkhoursday = 0.0;
    int minimumbreakminutes = 0;
    // A tier ties a break to an amount of work: 6.0 with 30 means half an hour of break for six
    // hours. Whether exactly six hours already count is left to the code that applies the rule. An
    // unused tier stays at 0 and 0.
    double rule1_workhours = 0.0;
    int rule1_breakminutes = 0;
    double rule2_workhours = 0.0;
    int rule2_breakminutes = 0;
    double rule3_workhours = 0.0;
    int rule3_breakminutes = 0;
    // SetDefaults gives a new rule wtbrmAuto here; minimumbreakmode is a separate code and stays
    // at its initial value.
    int breakrulemode = 0;
    int minimumbreakmode = 0;
    bool minimumbreakshowhint = false;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTBreaktimeruleData,
        KL_FIELD(breaktimerule_nr, KLAttr().InList().Key()),
        KL_FIELD(breakrulename, KLAttr().InList()),
        KL_FIELD(breakruleshortcut),
        KL_FIELD(active),
        KL_FIELD(maximumworkhoursday),
        KL_FIELD(minimumbreakminutes),
        KL_FIELD(rule1_workhours),
        KL_FIELD(rule1_breakminutes),
        KL_FIELD(rule2_workhours),
        KL_FIELD(rule2_breakminutes),
        KL_FIELD(rule3_workhours),
        KL_FIELD(rule3_breakminutes),
        KL_FIELD(breakrulemode),
        KL_FIELD(minimumbreakmode),
        KL_FIELD(minimumbreakshowhint),
        KL_WT_COMMON_FIELDS)
};

// An overtime rule: compensation, cut and notice limits, surcharge factors. Table `overtimerules`.
struct TWTOvertimeruleData {
    QString overtimerule_nr;
    // Sort column of the overtime rule lists.
    QString rulename;
    QString ruleshortcut;
    bool active = false;
    double compensatedhoursday = 0.0;
    double compensatedhoursmonth = 0.0;
    // The hour limit and the mode after it belong together, as do notifyhours and notifyhoursmode;
    // change them as pairs.
    double cuthours = 0.0;
    int cuthoursmode = 0;
    double notifyhours = 0.0;
    int notifyhoursmode = 0;
    // New rules get 100 for Saturday, Sunday and holiday, but a bare record holds 0. The two
    // extra-charge factors below receive no default and start at 0.
    int factor_saturday = 0;
    int factor_sunday = 0;
    int factor_holiday = 0;
    int factor_extracharge50 = 0;
    int factor_extracharge100 = 0;
    // These times go with factor_extracharge50 and the next two with factor_extracharge100; left
    // at 0, no times are set.
    TDateTime extracharge50_from;
    TDateTime extracharge50_till;
    TDateTime extracharge100_from;
    TDateTime extracharge100_till;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTOvertimeruleData,
        KL_FIELD(overtimerule_nr, KLAttr().InList().Key()),
        KL_FIELD(rulename, KLAttr().InList()),
        KL_FIELD(ruleshortcut),
        KL_FIELD(active),
        KL_FIELD(compensatedhoursday),
        KL_FIELD(compensatedhoursmonth),
        KL_FIELD(cuthours),
        KL_FIELD(cuthoursmode),
        KL_FIELD(notifyhours),
        KL_FIELD(notifyhoursmode),
        KL_FIELD(factor_saturday),
        KL_FIELD(factor_sunday),
        KL_FIELD(factor_holiday),
        KL_FIELD(factor_extracharge50),
        KL_FIELD(factor_extracharge100),
        KL_FIELD(extracharge50_from),
        KL_FIELD(extracharge50_till),
        KL_FIELD(extracharge100_from),
        KL_FIELD(extracharge100_till),
        KL_WT_COMMON_FIELDS)
};

// An overtime account of an employee. Table `overtimeaccounts`.
struct TWTOvertimeaccountData {
    QString overtimeaccount_nr;
    QString user_nr;
    TDateTime date_lastbooked;
    // 0 as long as no closing date was entered; a write never fills it in.
    TDateTime date_closed;
    int accounttype = 0;
    bool overflowactive = false;
    // A type code and not a key, so the overflow names a kind of account rather than a particular
    // row.
    int overflowaccounttype = 0;
    double overflowhoursborder = 0.0;
    // A stored balance. Writing a TWTOvertimeData row changes that booking alone, so the account
    // needs a write of its own to follow.
    double totalhours = 0.0;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTOvertimeaccountData,
        KL_FIELD(overtimeaccount_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(date_lastbooked),
        KL_FIELD(date_closed),
        KL_FIELD(accounttype),
        KL_FIELD(overflowactive),
        KL_FIELD(overflowaccounttype),
        KL_FIELD(overflowhoursborder),
        KL_FIELD(totalhours),
        KL_WT_COMMON_FIELDS)
};

// A booking on an overtime account. Table `overtimes`.
struct TWTOvertimeData {
    QString overtime_nr;
    // A write is refused with the missing-value result unless this is GUID text. Bookings hold no
    // user key, so the employee is found through the account. AddToDB does not store the account
    // either; it arrives with the first full write.
    QString overtimeaccount_nr;
    double totalhours = 0.0;
    bool manualentry = false;
    TDateTime date_begin;
    TDateTime date_end;
    // Keys of overtime accounts at the two ends of a transfer. A write does not check them, so an
    // ordinary booking can leave both empty.
    QString transferfrom_account_nr;
    QString transferto_account_nr;
    QString comment;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTOvertimeData,
        KL_FIELD(overtime_nr, KLAttr().InList().Key()),
        KL_FIELD(overtimeaccount_nr, KLAttr().InList()),
        KL_FIELD(totalhours),
        KL_FIELD(manualentry),
        KL_FIELD(date_begin),
        KL_FIELD(date_end),
        KL_FIELD(transferfrom_account_nr),
        KL_FIELD(transferto_account_nr),
        KL_FIELD(comment),
        KL_WT_COMMON_FIELDS)
};

// The vacation account of an employee for one year. Table `vacationaccounts`.
struct TWTVacationAccountData {
    QString vacationaccount_nr;
    QString user_nr;
    // The initial 0 fails the write check, so the year must be set before the first write.
    int year = 0;
    // Filled from the year on a write only while 0. An account written for 2024 and then changed
    // to 2025 keeps its 2024 dates unless both are set to 0 first.
    TDateTime date_begin;
    TDateTime date_end;
    TDateTime date_closed;
    int accounttype = 0;
    // Stored figures, none computed by a write: whoever books vacation has to bring daystaken and
    // daysleft up to date together.
    double daysentitlement = 0.0;
    double dayslastyear = 0.0;
    double daystaken = 0.0;
    double daysleft = 0.0;
    // The same four figures in hours; the record holds no factor between days and hours, so both
    // sets are kept separately.
    double hoursentitlement = 0.0;
    double hourslastyear = 0.0;
    double hourstaken = 0.0;
    double hoursleft = 0.0;
    // The bonus figures exist in days only, without a counterpart in hours.
    double bonusdaysspecial = 0.0;
    double bonusdaysadditional = 0.0;
    double bonusdayseducational = 0.0;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTVacationAccountData,
        KL_FIELD(vacationaccount_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(year),
        KL_FIELD(date_begin),
        KL_FIELD(date_end),
        KL_FIELD(date_closed),
        KL_FIELD(accounttype),
        KL_FIELD(daysentitlement),
        KL_FIELD(dayslastyear),
        KL_FIELD(daystaken),
        KL_FIELD(daysleft),
        KL_FIELD(hoursentitlement),
        KL_FIELD(hourslastyear),
        KL_FIELD(hourstaken),
        KL_FIELD(hoursleft),
        KL_FIELD(bonusdaysspecial),
        KL_FIELD(bonusdaysadditional),
        KL_FIELD(bonusdayseducational),
        KL_WT_COMMON_FIELDS)
};

// A vacation request of an employee and its approval state. Table `vacationrequests`.
struct TWTVacationRequestData {
    QString vacationrequest_nr;
    QString user_nr;
    // Both ends must be non-zero before a request can be written; their order is not checked
    // there.
    TDateTime date_begin;
    TDateTime date_end;
    bool halfday_begin = false;
    // Held as decimals, so that a half day can count as 0.5.
    double daystotal = 0.0;
    double daysneeded = 0.0;
    QString comment;
    // Optional, like supervisor2_nr and substitute_nr, and given the none key on a write;
    // supervisor_nr between them must be filled.
    QString department_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString substitute_nr;
    QString approver_nr;
    // Required for a write, just as the user and the first supervisor are.
    QString absencetype_nr;
    // Setting the state alone fills in nothing else: the matching person and date below have to be
    // set by the same caller.
    int approvementstate = 0;
    QString approvedby_nr;
    TDateTime date_approved;
    // Approval, rejection and check each keep their own person and date. A write does not clear
    // one when another is set, so a request can carry several.
    QString rejectedby_nr;
    TDateTime date_rejected;
    QString rejectedcomment;
    QString checkedby_nr;
    TDateTime date_checked;
    KL_WT_COMMON_MEMBERS

    KL_FIELD_TABLE(TWTVacationRequestData,
        KL_FIELD(vacationrequest_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(date_begin),
        KL_FIELD(date_end),
        KL_FIELD(halfday_begin),
        KL_FIELD(daystotal),
        KL_FIELD(daysneeded),
        KL_FIELD(comment),
        KL_FIELD(department_nr),
        KL_FIELD(supervisor_nr),
        KL_FIELD(supervisor2_nr),
        KL_FIELD(substitute_nr),
        KL_FIELD(approver_nr),
        KL_FIELD(absencetype_nr),
        KL_FIELD(approvementstate),
        KL_FIELD(approvedby_nr),
        KL_FIELD(date_approved),
        KL_FIELD(rejectedby_nr),
        KL_FIELD(date_rejected),
        KL_FIELD(rejectedcomment),
        KL_FIELD(checkedby_nr),
        KL_FIELD(date_checked),
        KL_WT_COMMON_FIELDS)
};
} // namespace kl
