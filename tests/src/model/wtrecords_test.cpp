// The field tables of the work-time records: every field in the stored order
// with its column, value kind and flags, and accessors bound to their own
// members.
#include "wtrecords.h"

#include "recordtable_testkit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kl;

namespace {

using namespace kl::test;

using Entry = RecordEntry;

// One row per record class: both tests below pick a row by its index, so the name, the field
// table, the accessor check and the expected fields of one record have to stay together. Nothing
// ties the four values to the same class except the way the row is written.
struct RecordCase {
    // Goes into expectFieldTable and becomes the last part of the test's name, so it must be
    // unique among the rows and may hold only letters, digits and underscores, as GoogleTest
    // demands of parameter names.
    const char *record;
    // Points to the table behind the reference that FieldTable() returns; the row does not own it.
    const TKLFieldTable *table;
    // A plain function pointer hides the record type: each instantiation of checkAccessors is a
    // function of its own, yet all of them fit into one vector and can be called without knowing
    // the class.
    void (*checkAccessors)();
    // Just the fields that belong to this record, in stored order. The eight shared ones are left
    // out here because the first test appends them; listing them again would make the expected
    // table too long.
    std::vector<Entry> own;
};

// The eight fields every record ends with.
const std::vector<Entry> kCommon = {
    {"datecreated", D, N, "date_created"},
    {"creator_nr", S, N},
    {"lastchange", D, N},
    {"lastchangeby_nr", S, N},
    {"canceled", D, N, "storniert"},
    {"canceledby_nr", S, N, "storniertvon_nr"},
    {"_lastread", D, N},
    {"_lastwrite", D, N},
};

// Returns the same vector on every call, so an index handed out by the instantiation at the end
// means the same record in both tests and in the name generator. A record added as a further row
// gets both tests without any other change.
const std::vector<RecordCase> &cases()
{
    // Built on the first call instead of at program start, so the rows are complete whenever
    // GoogleTest asks for their number. The order within the inner lists is part of what is
    // tested; the order of the rows only decides the indices. None of these entries has a fourth
    // value, unlike "datecreated", "canceled" and "canceledby_nr" among the shared fields, which
    // name a column that differs from the field.
    static const std::vector<RecordCase> all = {
    {"TWTWorktimestampData", &TWTWorktimestampData::FieldTable(), &checkAccessors<TWTWorktimestampData>,
     {
      {"worktimestamp_nr", S, K}, {"user_nr", S, L}, {"stamptime", D, L}, {"stamptype", I, N}, {"stampmode", I, N},
      {"stampdevice", I, N}, {"ismanualentry", B, N}, {"isvirtual", B, N}, {"workplace_nr", S, N}, {"comment", S, N},
      {"worktimestamp_pair_nr", S, N}, {"worktimetotal_nr", S, N}, {"monthtotalrequest_nr", S, N},
      {"overtime_nr", S, N}
     }},
    {"TWTWorktimetotalData", &TWTWorktimetotalData::FieldTable(), &checkAccessors<TWTWorktimetotalData>,
     {
      {"worktimetotal_nr", S, K}, {"user_nr", S, L}, {"fromtime", D, L}, {"tilltime", D, L}, {"actualhours", F, N},
      {"targethours", F, N}, {"overtimehours", F, N}, {"breakhours", F, N}, {"shortworkhours", F, N},
      {"vacationhours", F, N}, {"sickhours", F, N}, {"surchargehours", F, N}, {"timestampcount", I, N},
      {"hasmanualentries", B, N}, {"absencetype_nr", S, N}, {"workmodelweek_nr", S, N}, {"comment", S, N},
      {"warningtags", S, N}, {"date_ignore_errors", D, N}, {"ignoredby_nr", S, N}, {"monthtotalrequest_nr", S, N},
      {"overtime_nr", S, N}
     }},
    {"TWTAbsencedayData", &TWTAbsencedayData::FieldTable(), &checkAccessors<TWTAbsencedayData>,
     {
      {"absenceday_nr", S, K}, {"user_nr", S, L}, {"absenceblock_nr", S, N}, {"absencetype_nr", S, N},
      {"itemdate", D, N}, {"hours", F, N}, {"daytime", I, N}
     }},
    {"TWTAbsenceblockData", &TWTAbsenceblockData::FieldTable(), &checkAccessors<TWTAbsenceblockData>,
     {
      {"absenceblock_nr", S, K}, {"user_nr", S, L}, {"absencetype_nr", S, N}, {"comment", S, N}, {"date_from", D, N},
      {"date_till", D, N}, {"days", F, N}, {"hours", F, N}, {"date_requested", D, N}, {"date_approved", D, N},
      {"approvedby_nr", S, N}, {"substitute_nr", S, N}, {"date_substitute_from", D, N},
      {"date_substitute_till", D, N}, {"halfday_begin", B, N}
     }},
    {"TWTEmploymentData", &TWTEmploymentData::FieldTable(), &checkAccessors<TWTEmploymentData>,
     {
      {"employment_nr", S, K}, {"user_nr", S, L}, {"comment", S, N}, {"date_start", D, N}, {"date_end", D, N},
      {"employmenttype", I, N}, {"vacationdaysentitlement", F, N}, {"vacationdaysentitlementfirstyear", F, N},
      {"handicapped", B, N}, {"positionname", S, N}, {"department_nr", S, N}, {"companysite_nr", S, N},
      {"supervisor_nr", S, N}, {"supervisor2_nr", S, N}, {"workmodelweek_nr", S, N}, {"holidaycalendar_nr", S, N},
      {"shiftmode", I, N}, {"evenworkmodelweek_nr", S, N}, {"oddworkmodelweek_nr", S, N}, {"supervisormode", I, N}
     }},
    {"TWTCompanySiteData", &TWTCompanySiteData::FieldTable(), &checkAccessors<TWTCompanySiteData>,
     {
      {"companysite_nr", S, K}, {"sitename", S, N}, {"comment", S, N}, {"date_opened", D, N}, {"date_closed", D, N},
      {"active", B, N}, {"supervisor_nr", S, N}, {"supervisor2_nr", S, N}, {"holidaycalendar_nr", S, N}
     }},
    {"TWTDepartmentData", &TWTDepartmentData::FieldTable(), &checkAccessors<TWTDepartmentData>,
     {
      {"department_nr", S, K}, {"companysite_nr", S, L}, {"departmentname", S, N}, {"comment", S, N},
      {"date_opened", D, N}, {"date_closed", D, N}, {"supervisor_nr", S, N}, {"supervisor2_nr", S, N},
      {"active", B, N}
     }},
    {"TWTWorkplaceData", &TWTWorkplaceData::FieldTable(), &checkAccessors<TWTWorkplaceData>,
     {
      {"workplace_nr", S, K}, {"companysite_nr", S, L}, {"department_nr", S, L}, {"workplacename", S, N},
      {"shortcut", S, N}, {"comment", S, N}, {"date_opened", D, N}, {"date_closed", D, N}, {"active", B, N}
     }},
    {"TWTWorkmodelWeekData", &TWTWorkmodelWeekData::FieldTable(), &checkAccessors<TWTWorkmodelWeekData>,
     {
      {"workmodelweek_nr", S, K}, {"weekmodelname", S, N}, {"weekmodelshortcut", S, N}, {"hoursweek", F, N},
      {"hoursmonth", F, N}, {"workmodelday1_nr", S, N}, {"workmodelday2_nr", S, N}, {"workmodelday3_nr", S, N},
      {"workmodelday4_nr", S, N}, {"workmodelday5_nr", S, N}, {"workmodelday6_nr", S, N}, {"workmodelday7_nr", S, N},
      {"breakmode", I, N}, {"roundmode", I, N}, {"hoursmode", I, N}, {"flextimeactive", B, N},
      {"coretimeactive", B, N}, {"frametimeactive", B, N}, {"shortworkactive", B, N}, {"canworkonholidays", B, N},
      {"canworkonvacation", B, N}, {"isfixedworkday1", B, N}, {"isfixedworkday2", B, N}, {"isfixedworkday3", B, N},
      {"isfixedworkday4", B, N}, {"isfixedworkday5", B, N}, {"isfixedworkday6", B, N}, {"isfixedworkday7", B, N},
      {"active", B, N}, {"vacationvalueactive", B, N}, {"vacationvalue", F, N}, {"overtimerule_nr", S, N},
      {"breaktimerule_nr", S, N}, {"comment", S, N}
     }},
    {"TWTWorkmodelDayData", &TWTWorkmodelDayData::FieldTable(), &checkAccessors<TWTWorkmodelDayData>,
     {
      {"workmodelday_nr", S, K}, {"daymodelname", S, N}, {"daymodelshortcut", S, N}, {"hoursday", F, N},
      {"shortworkhoursday", F, N}, {"daymode", I, N}, {"coretime_from", D, N}, {"coretime_till", D, N},
      {"frametime_from", D, N}, {"frametime_till", D, N}, {"presencemandatory", B, N}, {"shiftnumber", I, N},
      {"flexibreakhours", F, N}, {"fixedbreak1_from", D, N}, {"fixedbreak1_till", D, N}, {"fixedbreak1_type", I, N},
      {"fixedbreak1_hours", F, N}, {"fixedbreak2_from", D, N}, {"fixedbreak2_till", D, N},
      {"fixedbreak2_type", I, N}, {"fixedbreak2_hours", F, N}, {"fixedbreak3_from", D, N},
      {"fixedbreak3_till", D, N}, {"fixedbreak3_type", I, N}, {"fixedbreak3_hours", F, N}, {"active", B, N}
     }},
    {"TWTBreaktimeruleData", &TWTBreaktimeruleData::FieldTable(), &checkAccessors<TWTBreaktimeruleData>,
     {
      {"breaktimerule_nr", S, K}, {"breakrulename", S, L}, {"breakruleshortcut", S, N}, {"active", B, N},
      {"maximumworkhoursday", F, N}, {"minimumbreakminutes", I, N}, {"rule1_workhours", F, N},
      {"rule1_breakminutes", I, N}, {"rule2_workhours", F, N}, {"rule2_breakminutes", I, N},
      {"rule3_workhours", F, N}, {"rule3_breakminutes", I, N}, {"breakrulemode", I, N}, {"minimumbreakmode", I, N},
      {"minimumbreakshowhint", B, N}
     }},
    {"TWTOvertimeruleData", &TWTOvertimeruleData::FieldTable(), &checkAccessors<TWTOvertimeruleData>,
     {
      {"overtimerule_nr", S, K}, {"rulename", S, L}, {"ruleshortcut", S, N}, {"active", B, N},
      {"compensatedhoursday", F, N}, {"compensatedhoursmonth", F, N}, {"cuthours", F, N}, {"cuthoursmode", I, N},
      {"notifyhours", F, N}, {"notifyhoursmode", I, N}, {"factor_saturday", I, N}, {"factor_sunday", I, N},
      {"factor_holiday", I, N}, {"factor_extracharge50", I, N}, {"factor_extracharge100", I, N},
      {"extracharge50_from", D, N}, {"extracharge50_till", D, N}, {"extracharge100_from", D, N},
      {"extracharge100_till", D, N}
     }},
    {"TWTOvertimeaccountData", &TWTOvertimeaccountData::FieldTable(), &checkAccessors<TWTOvertimeaccountData>,
     {
      {"overtimeaccount_nr", S, K}, {"user_nr", S, L}, {"date_lastbooked", D, N}, {"date_closed", D, N},
      {"accounttype", I, N}, {"overflowactive", B, N}, {"overflowaccounttype", I, N}, {"overflowhoursborder", F, N},
      {"totalhours", F, N}
     }},
    {"TWTOvertimeData", &TWTOvertimeData::FieldTable(), &checkAccessors<TWTOvertimeData>,
     {
      {"overtime_nr", S, K}, {"overtimeaccount_nr", S, L}, {"totalhours", F, N}, {"manualentry", B, N},
      {"date_begin", D, N}, {"date_end", D, N}, {"transferfrom_account_nr", S, N}, {"transferto_account_nr", S, N},
      {"comment", S, N}
     }},
    {"TWTVacationAccountData", &TWTVacationAccountData::FieldTable(), &checkAccessors<TWTVacationAccountData>,
     {
      {"vacationaccount_nr", S, K}, {"user_nr", S, L}, {"year", I, N}, {"date_begin", D, N}, {"date_end", D, N},
      {"date_closed", D, N}, {"accounttype", I, N}, {"daysentitlement", F, N}, {"dayslastyear", F, N},
      {"daystaken", F, N}, {"daysleft", F, N}, {"hoursentitlement", F, N}, {"hourslastyear", F, N},
      {"hourstaken", F, N}, {"hoursleft", F, N}, {"bonusdaysspecial", F, N}, {"bonusdaysadditional", F, N},
      {"bonusdayseducational", F, N}
     }},
    {"TWTVacationRequestData", &TWTVacationRequestData::FieldTable(), &checkAccessors<TWTVacationRequestData>,
     {
      {"vacationrequest_nr", S, K}, {"user_nr", S, L}, {"date_begin", D, N}, {"date_end", D, N},
      {"halfday_begin", B, N}, {"daystotal", F, N}, {"daysneeded", F, N}, {"comment", S, N}, {"department_nr", S, N},
      {"supervisor_nr", S, N}, {"supervisor2_nr", S, N}, {"substitute_nr", S, N}, {"approver_nr", S, N},
      {"absencetype_nr", S, N}, {"approvementstate", I, N}, {"approvedby_nr", S, N}, {"date_approved", D, N},
      {"rejectedby_nr", S, N}, {"date_rejected", D, N}, {"rejectedcomment", S, N}, {"checkedby_nr", S, N},
      {"date_checked", D, N}
     }},
    };
    // Handing out a reference to the static is valid, as it lives until the program ends.
    return all;
}

// The parameter is an index and not the row itself, so GoogleTest has a plain number to copy and
// print, while the rows stay in cases().
class WtRecordTable : public ::testing::TestWithParam<size_t> {};

// Compares the whole table with the expected list, so a field that is added, dropped, moved or
// given another kind in a record class fails here until its row is changed with it.
TEST_P(WtRecordTable, FieldsColumnsKindsAndFlagsInOrder)
{
    // GetParam() is below cases().size() because the range of the instantiation ends there, so the
    // access needs no check of its own.
    const RecordCase &c = cases()[GetParam()];
    // A copy, since the row is shared by all tests and must not grow by the common fields.
    std::vector<Entry> expected = c.own;
    // The shared fields come last. TWTAbsencedayData, for example, has 7 fields of its own at
    // positions 0 to 6, then "datecreated" at 7 and "_lastwrite" at 14, which makes 15 expected
    // entries.
    expected.insert(expected.end(), kCommon.begin(), kCommon.end());
    // The record name goes along with the two tables, so the helper knows which record it is
    // comparing.
    expectFieldTable(c.record, *c.table, expected);
}

// Complements the comparison of the tables: a table can list every field correctly while an
// accessor is bound to a neighbouring member of the same type, which the names and kinds alone
// would not show.
TEST_P(WtRecordTable, AccessorsReachTheirOwnMembers)
{
    // Calls the instantiation stored in the row, so the check runs with the concrete record class
    // although this body does not name one.
    cases()[GetParam()].checkAccessors();
}

// Range leaves out its end: with the 16 rows above the indices run from 0 to 15. Taking the size
// from cases() keeps the range in step with the rows.
INSTANTIATE_TEST_SUITE_P(WtRecords, WtRecordTable, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // Names each test after its record instead of its index, such as
                             // WtRecords/WtRecordTable.AccessorsReachTheirOwnMembers/TWTOvertimeData,
                             // so a filter for one record still works after rows have been moved.
                             return std::string(cases()[info.param].record);
                         });

} // namespace
