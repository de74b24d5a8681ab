#include "treerecords_worktime.h"

namespace kl {

KL_FIELD_TABLE_DEFINE(TWorktimestampPairRec,
    KL_FIELD(node), KL_FIELD(nodetext), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex), KL_FIELD(nodecolor),
    KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(totalcount), KL_FIELD(worktimestamp_pair_nr), KL_FIELD(worktimestamp_from_Nr),
    KL_FIELD(worktimestamp_till_Nr), KL_FIELD(itemdate), KL_FIELD(fromtime), KL_FIELD(tilltime),
    KL_FIELD(stampmode), KL_FIELD(stampmodename), KL_FIELD(stampdevice), KL_FIELD(workplacename),
    KL_FIELD(workplace_nr), KL_FIELD(duration), KL_FIELD(total), KL_FIELD(username), KL_FIELD(user_nr),
    KL_FIELD(comment), KL_FIELD(warningtags), KL_FIELD(ismanualentry), KL_FIELD(hasnoemployment),
    KL_FIELD(isvirtual_from), KL_FIELD(isvirtual_till), KL_FIELD(iscurrenttimestamp), KL_FIELD(nodeblinking))

KL_FIELD_TABLE_DEFINE(TWorktimetotalRec,
    KL_FIELD(node), KL_FIELD(nodetext), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex), KL_FIELD(nodecolor),
    KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(totalcount), KL_FIELD(worktimetotal_nr), KL_FIELD(fromtime), KL_FIELD(tilltime),
    KL_FIELD(weekday), KL_FIELD(itemdate), KL_FIELD(actualhours), KL_FIELD(targethours),
    KL_FIELD(overtimehours), KL_FIELD(breakhours), KL_FIELD(shortworkhours), KL_FIELD(vacationhours),
    KL_FIELD(sickhours), KL_FIELD(surchargehours), KL_FIELD(absencehours), KL_FIELD(presencehours),
    KL_FIELD(timestampcount), KL_FIELD(hasmanualentries), KL_FIELD(workmodelname), KL_FIELD(workmodelweek_nr),
    KL_FIELD(absencetypename), KL_FIELD(absencetype_nr), KL_FIELD(username), KL_FIELD(user_nr),
    KL_FIELD(firstname), KL_FIELD(lastname), KL_FIELD(comment), KL_FIELD(overtime_nr),
    KL_FIELD(monthtotalrequest_nr), KL_FIELD(warningtags), KL_FIELD(warningstext), KL_FIELD(warnings),
    KL_FIELD(date_ignore_errors), KL_FIELD(ignoredby_nr), KL_FIELD(isweekend), KL_FIELD(isholiday),
    KL_FIELD(isholidayhalfday), KL_FIELD(hasnoemployment), KL_FIELD(holidayname), KL_FIELD(mtr_year),
    KL_FIELD(mtr_month), KL_FIELD(mtr_approvalstate), KL_FIELD(mtr_confirmedbyuser_nr),
    KL_FIELD(mtr_approvedbysupervisor_nr), KL_FIELD(mtr_accountedby_nr), KL_FIELD(mtr_rejectedby_nr),
    KL_FIELD(mtr_date_confirmedbyuser), KL_FIELD(mtr_date_approvedbysupervisor), KL_FIELD(mtr_date_accounted),
    KL_FIELD(mtr_date_rejected), KL_FIELD(mtr_rejectioncomment))

KL_FIELD_TABLE_DEFINE(TWTAbsencetypeRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(groupby), KL_FIELD(groupbytext), KL_FIELD(totalcount),
    KL_FIELD(absencetype_nr), KL_FIELD(shortcut), KL_FIELD(absencetypename), KL_FIELD(category),
    KL_FIELD(substituteneeded), KL_FIELD(approvalneeded), KL_FIELD(comment), KL_FIELD(color),
    KL_FIELD(halfday), KL_FIELD(active), KL_FIELD(colorindex))

KL_FIELD_TABLE_DEFINE(THolidayCalendarRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(totalcheckcount), KL_FIELD(holidaycalendar_nr),
    KL_FIELD(calendarname), KL_FIELD(state), KL_FIELD(active), KL_FIELD(countrycode),
    KL_FIELD(holidaytemplate_nr), KL_FIELD(holidayname), KL_FIELD(date_holiday), KL_FIELD(halfday),
    KL_FIELD(holidaytype), KL_FIELD(holiday_nr), KL_FIELD(storniert), KL_FIELD(year))

KL_FIELD_TABLE_DEFINE(TWorkmodelWeekRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(TotalHours), KL_FIELD(ShortWorkTotalHours),
    KL_FIELD(workmodelweek_nr), KL_FIELD(weekmodelname), KL_FIELD(weekmodelshortcut), KL_FIELD(active),
    KL_FIELD(hoursweek), KL_FIELD(hoursmonth), KL_FIELD(hoursmode), KL_FIELD(isfixedworkday1),
    KL_FIELD(isfixedworkday2), KL_FIELD(isfixedworkday3), KL_FIELD(isfixedworkday4),
    KL_FIELD(isfixedworkday5), KL_FIELD(isfixedworkday6), KL_FIELD(isfixedworkday7), KL_FIELD(daymode),
    KL_FIELD(flextimeactive), KL_FIELD(coretimeactive), KL_FIELD(frametimeactive), KL_FIELD(shortworkactive),
    KL_FIELD(breakmode), KL_FIELD(roundmode), KL_FIELD(vacationvalue), KL_FIELD(vacationvalueactive),
    KL_FIELD(workmodelday1_nr), KL_FIELD(workmodelday2_nr), KL_FIELD(workmodelday3_nr),
    KL_FIELD(workmodelday4_nr), KL_FIELD(workmodelday5_nr), KL_FIELD(workmodelday6_nr),
    KL_FIELD(workmodelday7_nr), KL_FIELD(overtimerule_nr), KL_FIELD(breaktimerule_nr),
    KL_FIELD(wmd_workmodelday_nr), KL_FIELD(wmd_daymodelname), KL_FIELD(wmd_daymodelshortcut),
    KL_FIELD(wmd_hoursday), KL_FIELD(wmd_shortworkhoursday), KL_FIELD(wmd_weekday), KL_FIELD(wmd_weekdayname),
    KL_FIELD(wmd_coretime_from), KL_FIELD(wmd_coretime_till), KL_FIELD(wmd_frametime_from),
    KL_FIELD(wmd_frametime_till), KL_FIELD(wmd_counttime_from), KL_FIELD(wmd_counttime_till),
    KL_FIELD(wmd_presencemandatory), KL_FIELD(wmd_shiftnumber), KL_FIELD(wmd_flexibreakhours),
    KL_FIELD(wmd_fixedbreak1_from), KL_FIELD(wmd_fixedbreak1_till), KL_FIELD(wmd_fixedbreak1_type),
    KL_FIELD(wmd_fixedbreak1_hours), KL_FIELD(wmd_fixedbreak2_from), KL_FIELD(wmd_fixedbreak2_till),
    KL_FIELD(wmd_fixedbreak2_type), KL_FIELD(wmd_fixedbreak2_hours), KL_FIELD(wmd_fixedbreak3_from),
    KL_FIELD(wmd_fixedbreak3_till), KL_FIELD(wmd_fixedbreak3_type), KL_FIELD(wmd_fixedbreak3_hours))

KL_FIELD_TABLE_DEFINE(TWorkmodelDayRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(isduplicate), KL_FIELD(workmodelweek_nr),
    KL_FIELD(weekmodelname), KL_FIELD(weekmodelshortcut), KL_FIELD(active), KL_FIELD(workmodelday_nr),
    KL_FIELD(daymodelname), KL_FIELD(daymodelshortcut), KL_FIELD(hoursday), KL_FIELD(shortworkhoursday),
    KL_FIELD(coretime_from), KL_FIELD(coretime_till), KL_FIELD(frametime_from), KL_FIELD(frametime_till),
    KL_FIELD(counttime_from), KL_FIELD(counttime_till), KL_FIELD(presencemandatory), KL_FIELD(shiftnumber),
    KL_FIELD(flexibreakhours), KL_FIELD(fixedbreak1_from), KL_FIELD(fixedbreak1_till),
    KL_FIELD(fixedbreak1_type), KL_FIELD(fixedbreak1_hours), KL_FIELD(fixedbreak2_from),
    KL_FIELD(fixedbreak2_till), KL_FIELD(fixedbreak2_type), KL_FIELD(fixedbreak2_hours),
    KL_FIELD(fixedbreak3_from), KL_FIELD(fixedbreak3_till), KL_FIELD(fixedbreak3_type),
    KL_FIELD(fixedbreak3_hours))

KL_FIELD_TABLE_DEFINE(TCompanysiteRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(companysite_nr), KL_FIELD(sitename), KL_FIELD(active), KL_FIELD(date_opened),
    KL_FIELD(date_closed), KL_FIELD(holidaycalendar_nr), KL_FIELD(holidaycalendarname),
    KL_FIELD(supervisor_nr), KL_FIELD(supervisor2_nr), KL_FIELD(supervisorname), KL_FIELD(supervisor2name))

KL_FIELD_TABLE_DEFINE(TDepartmentRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext), KL_FIELD(department_nr),
    KL_FIELD(departmentname), KL_FIELD(companysite_nr), KL_FIELD(sitename), KL_FIELD(supervisor_nr),
    KL_FIELD(supervisorname), KL_FIELD(supervisor2_nr), KL_FIELD(supervisor2name), KL_FIELD(comment),
    KL_FIELD(active), KL_FIELD(date_opened), KL_FIELD(date_closed), KL_FIELD(usercount), KL_FIELD(user_nr),
    KL_FIELD(username))

KL_FIELD_TABLE_DEFINE(TWorkplaceRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext), KL_FIELD(workplace_nr),
    KL_FIELD(workplacename), KL_FIELD(department_nr), KL_FIELD(departmentname), KL_FIELD(companysite_nr),
    KL_FIELD(sitename), KL_FIELD(active), KL_FIELD(comment), KL_FIELD(shortcut), KL_FIELD(date_opened),
    KL_FIELD(date_closed))

KL_FIELD_TABLE_DEFINE(TBreaktimeRuleRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(totalcount), KL_FIELD(breaktimerule_nr), KL_FIELD(breakrulename), KL_FIELD(breakruleshortcut),
    KL_FIELD(active), KL_FIELD(maximumworkhoursday), KL_FIELD(minimumbreakminutes),
    KL_FIELD(minimumbreakshowhint), KL_FIELD(rule1_workhours), KL_FIELD(rule1_breakminutes),
    KL_FIELD(rule2_workhours), KL_FIELD(rule2_breakminutes), KL_FIELD(rule3_workhours),
    KL_FIELD(rule3_breakminutes), KL_FIELD(breakrulemode), KL_FIELD(inactivebutinuse),
    KL_FIELD(activebutnotinuse))

KL_FIELD_TABLE_DEFINE(TOvertimeRuleRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(totalcount), KL_FIELD(overtimerule_nr), KL_FIELD(rulename), KL_FIELD(shortcut),
    KL_FIELD(compensatedhoursday), KL_FIELD(compensatedhoursmonth), KL_FIELD(cuthours),
    KL_FIELD(cuthoursmode), KL_FIELD(notifyhours), KL_FIELD(notifyhoursmode), KL_FIELD(active),
    KL_FIELD(factor_saturday), KL_FIELD(factor_sunday), KL_FIELD(factor_holiday),
    KL_FIELD(factor_extracharge50), KL_FIELD(factor_extracharge100), KL_FIELD(extracharge50_from),
    KL_FIELD(extracharge50_till), KL_FIELD(extracharge100_from), KL_FIELD(extracharge100_till),
    KL_FIELD(inactivebutinuse), KL_FIELD(activebutnotinuse))

KL_FIELD_TABLE_DEFINE(TStampcardRec,
    KL_FIELD(node), KL_FIELD(nodetext), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex), KL_FIELD(nodecolor),
    KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(totalcount), KL_FIELD(stampcard_nr), KL_FIELD(stampcardname), KL_FIELD(cardnumber),
    KL_FIELD(comment), KL_FIELD(cardid), KL_FIELD(date_created), KL_FIELD(creatorname), KL_FIELD(creator_nr),
    KL_FIELD(active))

KL_FIELD_TABLE_DEFINE(TEmploymentRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(employment_nr), KL_FIELD(positionname), KL_FIELD(user_nr), KL_FIELD(username),
    KL_FIELD(firstname), KL_FIELD(lastname), KL_FIELD(employmenttype), KL_FIELD(date_start),
    KL_FIELD(date_end), KL_FIELD(vacationdaysentitlement), KL_FIELD(vacationdaysentitlementfirstyear),
    KL_FIELD(department_nr), KL_FIELD(companysite_nr), KL_FIELD(supervisor_nr), KL_FIELD(supervisor2_nr),
    KL_FIELD(workmodelweek_nr), KL_FIELD(holidaycalendar_nr), KL_FIELD(departmentname),
    KL_FIELD(workmodelweekname), KL_FIELD(holidaycalendarname), KL_FIELD(supervisorname),
    KL_FIELD(supervisor2name), KL_FIELD(companysitename), KL_FIELD(shiftmode), KL_FIELD(evenworkmodelweek_nr),
    KL_FIELD(oddworkmodelweek_nr), KL_FIELD(supervisormode), KL_FIELD(vacationleft), KL_FIELD(overtimehours))

KL_FIELD_TABLE_DEFINE(TOvertimeRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(overtime_nr), KL_FIELD(comment), KL_FIELD(user_nr), KL_FIELD(username), KL_FIELD(date_begin),
    KL_FIELD(date_end), KL_FIELD(totalhours), KL_FIELD(manualentry), KL_FIELD(date_created),
    KL_FIELD(overtimeaccounttype), KL_FIELD(overtimeaccount_nr), KL_FIELD(overtimeaccountname))

KL_FIELD_TABLE_DEFINE(TOvertimeaccountRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(overtimeaccount_nr), KL_FIELD(overtime_nr), KL_FIELD(accounttype), KL_FIELD(user_nr),
    KL_FIELD(username), KL_FIELD(date_lastbooked), KL_FIELD(date_closed), KL_FIELD(totalhours))

KL_FIELD_TABLE_DEFINE(TVacationaccountRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(vacationaccount_nr), KL_FIELD(accounttype), KL_FIELD(user_nr), KL_FIELD(username),
    KL_FIELD(year), KL_FIELD(date_begin), KL_FIELD(date_end), KL_FIELD(date_closed), KL_FIELD(daystaken),
    KL_FIELD(daysleft), KL_FIELD(daysentitlement), KL_FIELD(dayslastyear), KL_FIELD(hourstaken),
    KL_FIELD(hoursleft), KL_FIELD(hoursentitlement), KL_FIELD(hourslastyear), KL_FIELD(bonusdaysadditional),
    KL_FIELD(bonusdaysspecial), KL_FIELD(bonusdayseducational))

KL_FIELD_TABLE_DEFINE(TVacationrequestRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(groupby), KL_FIELD(groupbytext),
    KL_FIELD(vacationrequest_nr), KL_FIELD(approvementstate), KL_FIELD(approvementstatename),
    KL_FIELD(user_nr), KL_FIELD(department_nr), KL_FIELD(approver_nr), KL_FIELD(supervisor_nr),
    KL_FIELD(supervisor2_nr), KL_FIELD(substitute_nr), KL_FIELD(absencetype_nr), KL_FIELD(comment),
    KL_FIELD(username), KL_FIELD(date_begin), KL_FIELD(date_end), KL_FIELD(daystotal), KL_FIELD(daysneeded),
    KL_FIELD(checkedby_nr), KL_FIELD(date_checked), KL_FIELD(approvedby_nr), KL_FIELD(date_approved),
    KL_FIELD(rejectedby_nr), KL_FIELD(date_rejected), KL_FIELD(rejectedcomment), KL_FIELD(companysite_nr),
    KL_FIELD(companysitename), KL_FIELD(departmentname), KL_FIELD(supervisorname), KL_FIELD(substitutename),
    KL_FIELD(creatorname), KL_FIELD(approvername), KL_FIELD(date_created), KL_FIELD(creator_nr),
    KL_FIELD(lastchange), KL_FIELD(lastchangeby_nr))

KL_FIELD_TABLE_DEFINE(TAbsenceRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(groupby), KL_FIELD(groupbytext), KL_FIELD(totalcount),
    KL_FIELD(Absenceday_Nr), KL_FIELD(absenceblock_nr), KL_FIELD(absencetype_nr), KL_FIELD(itemdate),
    KL_FIELD(hours), KL_FIELD(daytime), KL_FIELD(absencetext), KL_FIELD(isabsencehalfday),
    KL_FIELD(isholiday), KL_FIELD(holidayname), KL_FIELD(isholidayhalfday), KL_FIELD(hasnoemployment),
    KL_FIELD(isworkday), KL_FIELD(daymodelname), KL_FIELD(user_nr), KL_FIELD(username), KL_FIELD(persnr),
    KL_FIELD(absencetype))

KL_FIELD_TABLE_DEFINE(TAbsenceDayRec,
    KL_FIELD(absenceday_nr), KL_FIELD(absenceblock_nr), KL_FIELD(absencetype_nr), KL_FIELD(itemdate),
    KL_FIELD(hours), KL_FIELD(daytime), KL_FIELD(absencetext), KL_FIELD(isabsencehalfday),
    KL_FIELD(isholiday), KL_FIELD(holidayname), KL_FIELD(isholidayhalfday), KL_FIELD(isworkday),
    KL_FIELD(isworkdayfixed), KL_FIELD(isworkdayvariable), KL_FIELD(daymodelname), KL_FIELD(isweekend),
    KL_FIELD(hasnoemployment), KL_FIELD(isvacationrequest), KL_FIELD(vacationrequest_nr),
    KL_FIELD(vacationrequestapprovementstate), KL_FIELD(isvacationrequesthalfday_begin),
    KL_FIELD(actualworkhours), KL_FIELD(user_nr), KL_FIELD(username), KL_FIELD(persnr), KL_FIELD(absencetype))

KL_FIELD_TABLE_DEFINE(TAbsenceTeamRec,
    KL_FIELD(guid_nr), KL_FIELD(nodetext), KL_FIELD(node), KL_FIELD(nodecomment), KL_FIELD(nodeimageindex),
    KL_FIELD(nodecolor), KL_FIELD(nodefontstyle), KL_FIELD(Nodetype), KL_FIELD(noParent),
    KL_FIELD(nodeblinking), KL_FIELD(totalcount), KL_FIELD(user_nr), KL_FIELD(username), KL_FIELD(persnr),
    KL_FIELD(rowsumvacation), KL_FIELD(rowsumsick), KL_FIELD(Absences))

} // namespace kl
