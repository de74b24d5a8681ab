// The 23 work-time tables of patch level 91, in creation order, in the line
// format of the schema catalogue (KLDBParseSchemaCatalog). The none GUID
// defaults of this level are written through the ":emptyguid" macro; "step"
// follows a table (and its none rows) where the level makes a progress step.

#include "patchstepkit.h"

namespace kl::detail {

namespace {

// The level writes the none rows of companysites, departments and workplaces right after creating
// workplaces, so the other two must stand above it; a table moved below would miss its row
// silently, as those inserts report no error. They name columns such as sitename and active, so a
// rename here must be made there too. Names after index are separate indexes: user_nr stamptime on
// worktimestamps gives two, and the combined user_nr,stamptime comes only with level 95. A stamp
// written without monthtotalrequest_nr gets :emptyguid, the key of the none row in
// monthtotalrequests.
const char16_t kTablesText[] = uR"(
table worktimestampslog
  worktimestampslog_nr guid pk
  user_nr guid
  worktimestamp_nr guid
  changemode int
  stamptime changetime
  stamptype int
  stampmode int
  ismanualentry int default=0
  date_created changetime
  creator_nr guid
table employments
  employment_nr guid pk
  user_nr guid
  date_start changetime
  date_end changetime
  employmenttype int default=0
  positionname varchar(100)
  handicapped int default=0
  vacationdaysentitlement float default=0
  vacationdaysentitlementfirstyear float default=0
  initialovertimehours float default=0
  department_nr guid default=:emptyguid
  companysite_nr guid default=:emptyguid
  supervisor_nr guid default=:emptyguid
  supervisor2_nr guid default=:emptyguid
  holidaycalendar_nr guid
  workmodelweek_nr guid
  shortworkactive int default=0
  date_shortwork_start changetime
  date_shortwork_end changetime
  shortworkmodelweek_nr guid
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr date_start
table companysites
  companysite_nr guid pk
  sitename varchar(100)
  date_opened changetime
  date_closed changetime
  holidaycalendar_nr guid
  supervisor_nr guid default=:emptyguid
  supervisor2_nr guid default=:emptyguid
  active int default=1
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table departments
  department_nr guid pk
  departmentname varchar(100)
  date_opened changetime
  date_closed changetime
  supervisor_nr guid default=:emptyguid
  supervisor2_nr guid default=:emptyguid
  companysite_nr guid default=:emptyguid
  active int default=1
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table workplaces
  workplace_nr guid pk
  workplacename varchar(100)
  date_opened changetime
  date_closed changetime
  companysite_nr guid default=:emptyguid
  department_nr guid default=:emptyguid
  active int default=1
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  step
table worktimestamps
  worktimestamp_nr guid pk
  user_nr guid
  stamptime datetime
  stamptype int default=0
  stampmode int default=0
  stampdevice int default=0
  ismanualentry int default=0
  isvirtual int default=0
  workplace_nr guid
  comment memo
  worktimestamp_pair_nr guid
  worktimetotal_nr guid
  monthtotalrequest_nr guid default=:emptyguid
  overtime_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr stamptime
table worktimetotals
  worktimetotal_nr guid pk
  user_nr guid
  fromtime changetime
  tilltime changetime
  actualhours float default=0
  targethours float default=0
  overtimehours float default=0
  breakhours float default=0
  shortworkhours float default=0
  vacationhours float default=0
  sickhours float default=0
  surchargehours float default=0
  hasmanualentries int default=0
  timestampcount int default=0
  absencetype_nr guid
  workmodelweek_nr guid
  comment memo
  warningtags varchar(80)
  date_ignore_errors changetime
  ignoredby_nr guid
  monthtotalrequest_nr guid default=:emptyguid
  overtime_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr fromtime tilltime
table monthtotalrequests
  monthtotalrequest_nr guid pk
  user_nr guid
  year int esc
  month int esc
  date_begin changetime
  date_end changetime
  actualhours float default=0
  targethours float default=0
  overtimehours float default=0
  breakhours float default=0
  shortworkhours float default=0
  vacationhours float default=0
  sickhours float default=0
  surchargehours float default=0
  hasmanualentries int default=0
  timestampcount int default=0
  warningcount int default=0
  errorcount int default=0
  approvalstate int default=0
  rejectioncomment memo
  date_rejected changetime
  rejectedby_nr guid
  confirmedbyuser_nr guid
  date_confirmedbyuser changetime
  approvedbysupervisor_nr guid
  date_approvedbysupervisor changetime
  accountedby_nr guid
  date_accounted changetime
  overtime_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
  step
table overtimeaccounts
  overtimeaccount_nr guid pk
  user_nr guid
  accounttype int default=0
  overflowaccounttype int default=0
  overflowhoursborder float default=0
  totalhours float default=0
  date_lastbooked changetime
  date_closed changetime
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
table overtimes
  overtime_nr guid pk
  overtimeaccount_nr guid
  totalhours float default=0
  transferfrom_account_nr guid
  transferto_account_nr guid
  date_begin changetime
  date_end changetime
  manualentry int default=0
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table overtimerequests
  overtimerequest_nr guid pk
  user_nr guid
  department_nr guid
  supervisor_nr guid
  date_from changetime
  date_till changetime
  totalhours float
  reason memo
  approvementstate int
  revisedby_nr guid
  date_revised changetime
  rejectedcomment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  step
table vacationaccounts
  vacationaccount_nr guid pk
  user_nr guid
  year int esc
  date_begin changetime
  date_end changetime
  date_closed changetime
  daysentitlement float default=0
  dayslastyear float default=0
  hoursentitlement float default=0
  hourslastyear float default=0
  bonusdaysspecial float default=0
  bonusdaysadditional float default=0
  bonusdayseducational float default=0
  daystaken float default=0
  hourstaken float default=0
  daysleft float default=0
  hoursleft float default=0
  accounttype int
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
table vacationrequests
  vacationrequest_nr guid pk
  user_nr guid
  department_nr guid
  supervisor_nr guid
  supervisor2_nr guid
  substitute_nr guid
  comment memo default=NULL
  date_begin changetime
  date_end changetime
  daystotal float default=0
  daysneeded float default=0
  absencetype_nr guid
  halfday_begin int default=0
  approvementstate int default=0
  approvedby_nr guid
  date_approved changetime
  rejectedby_nr guid
  date_rejected changetime
  rejectedcomment memo default=NULL
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
  step
table absenceblocks
  absenceblock_nr guid pk
  user_nr guid
  absencetype_nr guid
  date_from changetime
  date_till changetime
  days float default=0
  hours float default=0
  comment memo
  date_requested changetime
  date_approved changetime
  approvedby_nr guid
  substitute_nr guid
  date_substitute_from changetime
  date_substitute_till changetime
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
table absencedays
  absenceday_nr guid pk
  user_nr guid
  absenceblock_nr guid default=:emptyguid
  absencetype_nr guid
  itemdate changetime
  hours float default=0
  daytime int default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index user_nr
table absencetypes
  absencetype_nr guid pk
  shortcut varchar(5)
  absencetypename varchar(40)
  comment memo
  category int default=0
  substituteneeded int default=0
  approvalneeded int default=0
  halfday int default=0
  color int default=0
  active int default=1
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  step
table holidaycalendars
  holidaycalendar_nr guid pk
  calendarname varchar(80)
  state varchar(40)
  countrycode varchar(2)
  active int default=1
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table holidays
  holiday_nr guid pk
  holidaycalendar_nr guid
  holidaytemplate_nr guid
  year int esc
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index year
table holidaytemplates
  holidaytemplate_nr guid pk
  holidayname varchar(40)
  date_holiday changetime
  halfday int default=0
  holidaytype int default=0
  countrycode varchar(20)
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  step
table workmodelweeks
  workmodelweek_nr guid pk
  weekmodelname varchar(80)
  weekmodelshortcut varchar(10)
  hoursweek float
  hoursmonth float
  hoursmode int default=0
  active int default=1
  flextimeactive int default=1
  coretimeactive int default=1
  frametimeactive int default=1
  shortworkactive int default=0
  canworkonholidays int default=0
  canworkonvacation int default=0
  breakmode int default=0
  roundmode int default=0
  vacationvalueactive int default=0
  vacationvalue float default=0
  comment memo
  workmodelday1_nr guid
  workmodelday2_nr guid
  workmodelday3_nr guid
  workmodelday4_nr guid
  workmodelday5_nr guid
  workmodelday6_nr guid
  workmodelday7_nr guid
  overtimerule_nr guid
  breaktimerule_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table workmodeldays
  workmodelday_nr guid pk
  daymodelname varchar(80)
  daymodelshortcut varchar(10)
  hoursday float default=0
  shortworkhoursday float default=0
  active int default=1
  coretime_from changetime
  coretime_till changetime
  frametime_from changetime
  frametime_till changetime
  flextime_from changetime
  flextime_till changetime
  presencemandatory int default=0
  shiftnumber int default=0
  flexibreakhours float
  fixedbreak1_from changetime
  fixedbreak1_till changetime
  fixedbreak1_type int default=0
  fixedbreak1_hours float default=0
  fixedbreak2_from changetime
  fixedbreak2_till changetime
  fixedbreak2_type int default=0
  fixedbreak2_hours float default=0
  fixedbreak3_from changetime
  fixedbreak3_till changetime
  fixedbreak3_type int default=0
  fixedbreak3_hours float default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table overtimerules
  overtimerule_nr guid pk
  rulename varchar(80)
  ruleshortcut varchar(10)
  compensatedhoursday float default=0
  compensatedhoursmonth float default=0
  cuthours float default=0
  cuthoursmode int default=0
  notifyhours float default=0
  notifyhoursmode int default=0
  factor_saturday int default=100
  factor_sunday int default=100
  factor_holiday int default=100
  factor_extracharge50 int default=50
  factor_extracharge100 int default=100
  extracharge50_from changetime
  extracharge50_till changetime
  extracharge100_from changetime
  extracharge100_till changetime
  active int default=1
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table breaktimerules
  breaktimerule_nr guid pk
  breakrulename varchar(80)
  breakruleshortcut varchar(10)
  maximumworkhoursday float default=11
  minimumbreakminutes int default=0
  minimumbreakmode int default=2
  minimumbreakshowhint int default=1
  rule1_workhours float default=0
  rule1_breakminutes int default=0
  rule2_workhours float default=0
  rule2_breakminutes int default=0
  rule3_workhours float default=0
  rule3_breakminutes int default=0
  active int default=1
  breakrulemode int default=2
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  step
)";

} // namespace

// Hands level 91 its work list, which the level walks from top to bottom: create the table if
// missing, try its indexes, write none rows where they belong, then advance the bar if
// progressStepAfter is set. For workplaces, which declares no index, that means the table, three
// none rows and one step. Seven tables carry a step, the last being breaktimerules. A table
// already present counts as created, so a column added to the text does not reach a database that
// has the table; that takes a later level, whereas a new index is added when this level runs
// again.
const QList<TKLSchemaTable> &KLDBPatchlevel91Tables()
{
    // Parsed once, on the first call: C++ guards the initialisation of a local static, so
    // concurrent first calls wait for one parse, and a parse that throws is tried again on the
    // next call. Without static, each call would parse the 23 tables again and the returned
    // reference would dangle. fromUtf16 gets no length and reads up to the zero that ends the
    // literal, so the text must not contain one itself. The QString is a temporary that ends with
    // this statement, so the parsed entries have to own their names and not point into it.
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kTablesText));
    // The reference stays valid until static objects are destroyed at program exit, so the level
    // can loop over the list without copying it. The list is const and shared between callers;
    // code that needs a changed table definition has to work on its own copy.
    return tables;
}

} // namespace kl::detail
