// Binding ordinals, sizes and member counts of the shared enumerations, and
// the behaviour of the ordinal sets and event types built on them.

#include "klincludes.h"
#include "wtincludes.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace kl;

namespace {

// Every enumeration is stored as one byte in records, settings and columns.
static_assert(sizeof(TWTEmploymenttype) == 1);
// Checked at compile time, so an enumeration that grows to the size of an int stops the build
// before a stored record can be misread. The size alone says nothing about the ordinals; the table
// further down covers those.
static_assert(sizeof(TWTBreakrulemode) == 1);
static_assert(sizeof(TWTMonthEndClosingMode) == 1);
static_assert(sizeof(TWTCuthoursMode) == 1);
static_assert(sizeof(TWTNotifyhoursMode) == 1);
static_assert(sizeof(TWTWorktimetotalApprovalstate) == 1);
static_assert(sizeof(TWTPresencestate) == 1);
static_assert(sizeof(TWTWarningType) == 1);
static_assert(sizeof(TWTStampType) == 1);
static_assert(sizeof(TWTStampDevice) == 1);
static_assert(sizeof(TWTStampMode) == 1);
static_assert(sizeof(TWTShiftnumber) == 1);
static_assert(sizeof(TWTDaymode) == 1);
static_assert(sizeof(TWTBreakMode) == 1);
static_assert(sizeof(TWTRoundMode) == 1);
static_assert(sizeof(TWTHoursMode) == 1);
static_assert(sizeof(TWTOvertimeAccounttype) == 1);
static_assert(sizeof(TWTVacationaccountType) == 1);
static_assert(sizeof(TWTAbsencetypeCategory) == 1);
static_assert(sizeof(TWTDurationDisplayMode) == 1);
static_assert(sizeof(TWTVacationRequestApprovementstate) == 1);
static_assert(sizeof(TWTVacationRequestApprovementtype) == 1);
static_assert(sizeof(TWTWorkmodelShiftmode) == 1);
static_assert(sizeof(TWTEmploymentSupervisormode) == 1);
// The node type enumerations are held to one byte as well, including those with a single member.
static_assert(sizeof(TWTWorktimestampPairNodeType) == 1);
static_assert(sizeof(TWTWorktimetotalNodeType) == 1);
static_assert(sizeof(TWTAbsenceTeamNodeType) == 1);
static_assert(sizeof(TWTAbsenceListNodeType) == 1);
static_assert(sizeof(TWTAbsencetypeNodeType) == 1);
static_assert(sizeof(TWTHolidayCalendarNodeType) == 1);
static_assert(sizeof(TWTWorkmodelWeekNodeType) == 1);
static_assert(sizeof(TWTEmploymentNodeType) == 1);
static_assert(sizeof(TWTStampcardNodeType) == 1);
static_assert(sizeof(TWTBreaktimeRuleNodeType) == 1);
static_assert(sizeof(TWTOvertimeRuleNodeType) == 1);
static_assert(sizeof(TWTOvertimeNodeType) == 1);
static_assert(sizeof(TWTOvertimeAccountNodeType) == 1);
static_assert(sizeof(TWTCompanysiteNodeType) == 1);
static_assert(sizeof(TWTDepartmentNodeType) == 1);
static_assert(sizeof(TWTWorkplaceNodeType) == 1);
static_assert(sizeof(TWTVacationAccountNodeType) == 1);
static_assert(sizeof(TWTVacationRequestNodeType) == 1);
// The same rule for the enumerations with other prefixes. A new enumeration needs a line here, a
// row in kEnums and a higher row count in the first test.
static_assert(sizeof(TKLWSCommand) == 1);
static_assert(sizeof(TKLInvoiceRoundMode) == 1);
static_assert(sizeof(TKLInvoicetype) == 1);
static_assert(sizeof(TKLApplogMode) == 1);
static_assert(sizeof(TKLPasswordComplexity) == 1);
static_assert(sizeof(TKLEncoding) == 1);
static_assert(sizeof(TKLInvoiceOutputType) == 1);
static_assert(sizeof(TKLXRechnungtype) == 1);
static_assert(sizeof(TKLXRechnungversion) == 1);
static_assert(sizeof(TKLDocumentType) == 1);
static_assert(sizeof(TKLDocumentState) == 1);
static_assert(sizeof(TBackupMode) == 1);
static_assert(sizeof(TCheckUpdateFilter) == 1);
static_assert(sizeof(TKLLoginMode) == 1);
static_assert(sizeof(TKLLoginModeSystem) == 1);
static_assert(sizeof(TKLWorkgroupMode) == 1);
static_assert(sizeof(TKLProjecttypeMode) == 1);
static_assert(sizeof(TKLPunchClockOnTopMode) == 1);
static_assert(sizeof(KLTextphraseGroupID) == 1);
static_assert(sizeof(TKLRoundMinutesMode) == 1);
static_assert(sizeof(TqvKLReadProgress) == 1);
static_assert(sizeof(TqvKLProgressType) == 1);
static_assert(sizeof(TKLPriority) == 1);
static_assert(sizeof(TKLEscalationstate) == 1);
static_assert(sizeof(TKLAccountMode) == 1);
static_assert(sizeof(TKLTimeStampState) == 1);
static_assert(sizeof(TqvKLTreeTodoTextFormat) == 1);
static_assert(sizeof(TKLTodotype) == 1);
static_assert(sizeof(TFilterAccountmodes) == 1);
static_assert(sizeof(TFilterBookingArchive) == 1);
static_assert(sizeof(TqvKLTreeContactsSearchfield) == 1);
static_assert(sizeof(TqvKLTreeProjectsSearchfield) == 1);
static_assert(sizeof(TKLChartMode) == 1);
static_assert(sizeof(TqvKLTreeNotesObject) == 1);
static_assert(sizeof(TKLOutlookImportType) == 1);
static_assert(sizeof(TKLOutlookAssignMode) == 1);
static_assert(sizeof(TKLQuickStartAction) == 1);
static_assert(sizeof(TKLStandByAction) == 1);
static_assert(sizeof(TKLProjectRefreshMode) == 1);
static_assert(sizeof(TKLAutoCommentPos) == 1);
static_assert(sizeof(TKLExportmode) == 1);
static_assert(sizeof(TKLRoundTimestampMode) == 1);
static_assert(sizeof(TKLProjectHistoryMode) == 1);
static_assert(sizeof(TKLProjectTimestampMode) == 1);
static_assert(sizeof(TKLGetPriceFromMode) == 1);
static_assert(sizeof(TqvKLVisibilityMode) == 1);
static_assert(sizeof(TqvKLProjectItemsState) == 1);
static_assert(sizeof(TKLInvoiceItemType) == 1);
static_assert(sizeof(TqvKLTreeOption) == 1);
// The second block of node types. Each type is listed by name because sizeof gives no way to walk
// over all enumerations.
static_assert(sizeof(TKLSyncClientNodeType) == 1);
static_assert(sizeof(TKLUsergroupNodeType) == 1);
static_assert(sizeof(TKLWorkgroupNodeType) == 1);
static_assert(sizeof(TKLTextphraseNodeType) == 1);
static_assert(sizeof(TKLTodoNodeType) == 1);
static_assert(sizeof(TKLHistoryNodeType) == 1);
static_assert(sizeof(TKLTimestampNodeType) == 1);
static_assert(sizeof(TKLProjectItemNodeType) == 1);
static_assert(sizeof(TKLCatalogItemNodeType) == 1);
static_assert(sizeof(TKLDocumentNodeType) == 1);
static_assert(sizeof(TKLNoteNodeType) == 1);
static_assert(sizeof(TKLClientNodeType) == 1);
static_assert(sizeof(TKLCTILogNodeType) == 1);
static_assert(sizeof(TKLPricetableDayNodeType) == 1);
static_assert(sizeof(TKLPricegroupRateNodeType) == 1);
static_assert(sizeof(TKLInvoiceNodeType) == 1);
static_assert(sizeof(TKLQuoteNodeType) == 1);
static_assert(sizeof(TKLQuoteItemNodeType) == 1);
static_assert(sizeof(TKLInvoiceItemNodeType) == 1);
static_assert(sizeof(TProjectNodeType) == 1);
static_assert(sizeof(TKLContactNodeType) == 1);
static_assert(sizeof(TKLContactListNodeType) == 1);
static_assert(sizeof(TKLUserNodeType) == 1);
static_assert(sizeof(TKLUserProjectNodeType) == 1);
static_assert(sizeof(TReportItemNodeType) == 1);
static_assert(sizeof(TReportItemAnalyticsNodeType) == 1);

// Sets keep the stored sizes: 25 and 28 members in 4 bytes, state codes in 14.
static_assert(sizeof(TWTWarningTypes) == 4);
// A set takes one bit per member: 28 options need 28 bits, which leaves 4 spare bits in 4 bytes.
// Growing past 32 members would change the stored size and fail here.
static_assert(sizeof(TqvKLTreeOptions) == 4);
// Six priorities fit into one byte, with two bits to spare.
static_assert(sizeof(TKLPriorities) == 1);
// Codes 0 to 111 are 112 bits, which fill 14 bytes exactly. Unlike the sets above, this one has no
// spare bits.
static_assert(sizeof(TFilterProjectStates) == 14);
static_assert(sizeof(TFilterTaskStates) == 14);
// Sets are usable in constant expressions.
static_assert(TWTWarningTypes{wtwtHoliday}.contains(wtwtHoliday));
// A set built with empty braces starts with no members, also at compile time.
static_assert(!TWTWarningTypes{}.contains(wtwtCoreTimeStart));

// One row of the table below. For TWTBreakrulemode the row says 3 members, so its last member
// wtbrmAuto must have ordinal 2 and EnumCount must answer 3. The expected count is typed by hand
// and not derived, so that the other two numbers have something independent to be compared with.
struct EnumCase {
    // Used just as the text of a failure, to tell which row went wrong.
    const char *type;
    int declaredCount;  // EnumCount<T>
    int lastOrdinal;    // ordinal of the last listed member
    int expectedCount;  // number of listed members
};

// One row per enumeration: the ordinal of its last member catches omissions
// and reordering in front of it, the count catches members appended after it.
const EnumCase kEnums[] = {
    {"TWTEmploymenttype", EnumCount<TWTEmploymenttype>, int(wtemtParttime), 2},
    {"TWTBreakrulemode", EnumCount<TWTBreakrulemode>, int(wtbrmAuto), 3},
    {"TWTMonthEndClosingMode", EnumCount<TWTMonthEndClosingMode>, int(wtmecmAuto), 3},
    {"TWTCuthoursMode", EnumCount<TWTCuthoursMode>, int(wtcmAnually), 5},
    {"TWTNotifyhoursMode", EnumCount<TWTNotifyhoursMode>, int(wtnmManagementHint), 4},
    {"TWTWorktimetotalApprovalstate", EnumCount<TWTWorktimetotalApprovalstate>, int(wtwtasRejected), 5},
    {"TWTPresencestate", EnumCount<TWTPresencestate>, int(wtpsBreak), 4},
    {"TWTWarningType", EnumCount<TWTWarningType>, int(wtwtHolidayHalfday), 25},
    {"TWTStampType", EnumCount<TWTStampType>, int(wtstOut), 2},
    {"TWTStampDevice", EnumCount<TWTStampDevice>, int(wtsdManualEntry), 4},
    {"TWTStampMode", EnumCount<TWTStampMode>, int(wtsmDienstgang), 3},
    {"TWTShiftnumber", EnumCount<TWTShiftnumber>, int(wtsnEvening), 3},
    {"TWTDaymode", EnumCount<TWTDaymode>, int(wtdmVariable), 2},
    {"TWTBreakMode", EnumCount<TWTBreakMode>, int(wtbmFixBreak), 3},
    {"TWTRoundMode", EnumCount<TWTRoundMode>, int(wtrm15min), 5},
    {"TWTHoursMode", EnumCount<TWTHoursMode>, int(wthmMonthTotal), 2},
    {"TWTOvertimeAccounttype", EnumCount<TWTOvertimeAccounttype>, int(wtotLebensarbeitszeit), 5},
    {"TWTVacationaccountType", EnumCount<TWTVacationaccountType>, int(wtvaDays), 2},
    {"TWTAbsencetypeCategory", EnumCount<TWTAbsencetypeCategory>, int(wtatcShortwork), 7},
    {"TWTDurationDisplayMode", EnumCount<TWTDurationDisplayMode>, int(wtddmDecimal), 2},
    {"TWTVacationRequestApprovementstate", EnumCount<TWTVacationRequestApprovementstate>, int(wtasChecked), 6},
    {"TWTVacationRequestApprovementtype", EnumCount<TWTVacationRequestApprovementtype>, int(wtvratCheckApprove), 2},
    {"TWTWorkmodelShiftmode", EnumCount<TWTWorkmodelShiftmode>, int(wtwmsmAlternating), 2},
    {"TWTEmploymentSupervisormode", EnumCount<TWTEmploymentSupervisormode>, int(wtemsmDepartment), 2},
    {"TWTWorktimestampPairNodeType", EnumCount<TWTWorktimestampPairNodeType>, int(ntwtspWorkplace), 5},
    {"TWTWorktimetotalNodeType", EnumCount<TWTWorktimetotalNodeType>, int(ntwttMonthtotalRequest), 5},
    {"TWTAbsenceTeamNodeType", EnumCount<TWTAbsenceTeamNodeType>, int(ntabtMonth), 3},
    {"TWTAbsenceListNodeType", EnumCount<TWTAbsenceListNodeType>, int(ntablAbsencetype), 4},
    {"TWTAbsencetypeNodeType", EnumCount<TWTAbsencetypeNodeType>, int(ntabtCategory), 3},
    {"TWTHolidayCalendarNodeType", EnumCount<TWTHolidayCalendarNodeType>, int(nthdcYear), 3},
    {"TWTWorkmodelWeekNodeType", EnumCount<TWTWorkmodelWeekNodeType>, int(ntwmwDaymodel), 2},
    {"TWTEmploymentNodeType", EnumCount<TWTEmploymentNodeType>, int(ntemMainworkgroup), 5},
    {"TWTStampcardNodeType", EnumCount<TWTStampcardNodeType>, int(ntscStampcard), 1},
    {"TWTBreaktimeRuleNodeType", EnumCount<TWTBreaktimeRuleNodeType>, int(ntbtrBreaktimerule), 1},
    {"TWTOvertimeRuleNodeType", EnumCount<TWTOvertimeRuleNodeType>, int(ntotrOvertimerule), 1},
    {"TWTOvertimeNodeType", EnumCount<TWTOvertimeNodeType>, int(ntotFooter), 6},
    {"TWTOvertimeAccountNodeType", EnumCount<TWTOvertimeAccountNodeType>, int(ntotaUser), 2},
    {"TWTCompanysiteNodeType", EnumCount<TWTCompanysiteNodeType>, int(ntcsMasterGroup), 2},
    {"TWTDepartmentNodeType", EnumCount<TWTDepartmentNodeType>, int(ntdpUser), 4},
    {"TWTWorkplaceNodeType", EnumCount<TWTWorkplaceNodeType>, int(ntwpMasterGroup), 4},
    {"TWTVacationAccountNodeType", EnumCount<TWTVacationAccountNodeType>, int(ntvaUser), 2},
    {"TWTVacationRequestNodeType", EnumCount<TWTVacationRequestNodeType>, int(ntvrApprovementstate), 6},
    {"TKLWSCommand", EnumCount<TKLWSCommand>, int(klcrNetworkscan), 19},
    {"TKLInvoiceRoundMode", EnumCount<TKLInvoiceRoundMode>, int(klivrmRoundTotal), 2},
    {"TKLInvoicetype", EnumCount<TKLInvoicetype>, int(klivtFinal), 4},
    {"TKLApplogMode", EnumCount<TKLApplogMode>, int(klalmNotOnBlacklist), 3},
    {"TKLPasswordComplexity", EnumCount<TKLPasswordComplexity>, int(klpwcHigh), 4},
    {"TKLEncoding", EnumCount<TKLEncoding>, int(klemWebcompatible), 3},
    {"TKLInvoiceOutputType", EnumCount<TKLInvoiceOutputType>, int(kliotZugferd), 5},
    {"TKLXRechnungtype", EnumCount<TKLXRechnungtype>, int(klxrtPartialInvoice), 2},
    {"TKLXRechnungversion", EnumCount<TKLXRechnungversion>, int(klxvZugferd), 4},
    {"TKLDocumentType", EnumCount<TKLDocumentType>, int(dtText), 7},
    {"TKLDocumentState", EnumCount<TKLDocumentState>, int(dsCheckedOut), 3},
    {"TBackupMode", EnumCount<TBackupMode>, int(bmU3Stick), 3},
    {"TCheckUpdateFilter", EnumCount<TCheckUpdateFilter>, int(ufBetaversions), 3},
    {"TKLLoginMode", EnumCount<TKLLoginMode>, int(kllmUniversal), 5},
    {"TKLLoginModeSystem", EnumCount<TKLLoginModeSystem>, int(kllmsUsernameOnly), 3},
    {"TKLWorkgroupMode", EnumCount<TKLWorkgroupMode>, int(klwmSingleworkgroup), 3},
    {"TKLProjecttypeMode", EnumCount<TKLProjecttypeMode>, int(klptmWorkgroup), 2},
    {"TKLPunchClockOnTopMode", EnumCount<TKLPunchClockOnTopMode>, int(klotmAlwaysOnTopWhenNoProjectRunning), 3},
    {"KLTextphraseGroupID", EnumCount<KLTextphraseGroupID>, int(kltpQuoteItemsComment), 16},
    {"TKLRoundMinutesMode", EnumCount<TKLRoundMinutesMode>, int(rmm6min), 9},
    {"TqvKLReadProgress", EnumCount<TqvKLReadProgress>, int(rpFinished), 3},
    {"TqvKLProgressType", EnumCount<TqvKLProgressType>, int(klptMove), 3},
    {"TKLPriority", EnumCount<TKLPriority>, int(klpriLowest), 6},
    {"TKLEscalationstate", EnumCount<TKLEscalationstate>, int(klesMeasuresAreTaken), 5},
    {"TKLAccountMode", EnumCount<TKLAccountMode>, int(klamInternalAndExternal), 3},
    {"TKLTimeStampState", EnumCount<TKLTimeStampState>, int(kltssIsAccounted), 3},
    {"TqvKLTreeTodoTextFormat", EnumCount<TqvKLTreeTodoTextFormat>, int(kltdtfHtml), 4},
    {"TKLTodotype", EnumCount<TKLTodotype>, int(kltdtyAppointment), 4},
    {"TFilterAccountmodes", EnumCount<TFilterAccountmodes>, int(klfamInternalOnlyAndInternalExternal), 5},
    {"TFilterBookingArchive", EnumCount<TFilterBookingArchive>, int(klfbaOnlyWhenNotArchived), 3},
    {"TqvKLTreeContactsSearchfield", EnumCount<TqvKLTreeContactsSearchfield>, int(klsfctClientId), 11},
    {"TqvKLTreeProjectsSearchfield", EnumCount<TqvKLTreeProjectsSearchfield>, int(klsfprProjectnameAndNumber), 6},
    {"TKLChartMode", EnumCount<TKLChartMode>, int(klcmNone), 3},
    {"TqvKLTreeNotesObject", EnumCount<TqvKLTreeNotesObject>, int(klobjTodo), 4},
    {"TKLOutlookImportType", EnumCount<TKLOutlookImportType>, int(klolitTodo), 2},
    {"TKLOutlookAssignMode", EnumCount<TKLOutlookAssignMode>, int(klolamNone), 4},
    {"TKLQuickStartAction", EnumCount<TKLQuickStartAction>, int(klqsMoveTimestampToProject), 5},
    {"TKLStandByAction", EnumCount<TKLStandByAction>, int(klsbaStopProject), 3},
    {"TKLProjectRefreshMode", EnumCount<TKLProjectRefreshMode>, int(prmAllUsers), 3},
    {"TKLAutoCommentPos", EnumCount<TKLAutoCommentPos>, int(acpStop), 3},
    {"TKLExportmode", EnumCount<TKLExportmode>, int(exClipboard), 4},
    {"TKLRoundTimestampMode", EnumCount<TKLRoundTimestampMode>, int(rtsmPriceExtern), 3},
    {"TKLProjectHistoryMode", EnumCount<TKLProjectHistoryMode>, int(hmUser), 7},
    {"TKLProjectTimestampMode", EnumCount<TKLProjectTimestampMode>, int(tmUser), 7},
    {"TKLGetPriceFromMode", EnumCount<TKLGetPriceFromMode>, int(gpmPricetablePricePerDay), 6},
    {"TqvKLVisibilityMode", EnumCount<TqvKLVisibilityMode>, int(klvmNotInitialized), 7},
    {"TqvKLProjectItemsState", EnumCount<TqvKLProjectItemsState>, int(klisExpenseOnly), 3},
    {"TKLInvoiceItemType", EnumCount<TKLInvoiceItemType>, int(kliiElementPartialPayment), 7},
    {"TqvKLTreeOption", EnumCount<TqvKLTreeOption>, int(klopCanNotToggleColumns), 28},
    {"TKLSyncClientNodeType", EnumCount<TKLSyncClientNodeType>, int(ntscSyncRun), 3},
    {"TKLUsergroupNodeType", EnumCount<TKLUsergroupNodeType>, int(ntugRightsgroup), 4},
    {"TKLWorkgroupNodeType", EnumCount<TKLWorkgroupNodeType>, int(ntwgProjecttype), 6},
    {"TKLTextphraseNodeType", EnumCount<TKLTextphraseNodeType>, int(nttpGroup), 2},
    {"TKLTodoNodeType", EnumCount<TKLTodoNodeType>, int(nttdMastergroup), 14},
    {"TKLHistoryNodeType", EnumCount<TKLHistoryNodeType>, int(nthDate), 4},
    {"TKLTimestampNodeType", EnumCount<TKLTimestampNodeType>, int(nttsWorkprocess), 19},
    {"TKLProjectItemNodeType", EnumCount<TKLProjectItemNodeType>, int(ntpiCurrency), 10},
    {"TKLCatalogItemNodeType", EnumCount<TKLCatalogItemNodeType>, int(ntciCurrency), 6},
    {"TKLDocumentNodeType", EnumCount<TKLDocumentNodeType>, int(ntdTodo), 7},
    {"TKLNoteNodeType", EnumCount<TKLNoteNodeType>, int(ntnMonth), 9},
    {"TKLClientNodeType", EnumCount<TKLClientNodeType>, int(ntclAllClients), 3},
    {"TKLCTILogNodeType", EnumCount<TKLCTILogNodeType>, int(ntctiMastergroup), 5},
    {"TKLPricetableDayNodeType", EnumCount<TKLPricetableDayNodeType>, int(ntptdDay), 1},
    {"TKLPricegroupRateNodeType", EnumCount<TKLPricegroupRateNodeType>, int(ntpgrPricegroupRate), 1},
    {"TKLInvoiceNodeType", EnumCount<TKLInvoiceNodeType>, int(ntivTemplate), 7},
    {"TKLQuoteNodeType", EnumCount<TKLQuoteNodeType>, int(ntqTemplate), 6},
    {"TKLQuoteItemNodeType", EnumCount<TKLQuoteItemNodeType>, int(ntqiSkonto), 12},
    {"TKLInvoiceItemNodeType", EnumCount<TKLInvoiceItemNodeType>, int(ntiiPartialPayment), 16},
    {"TProjectNodeType", EnumCount<TProjectNodeType>, int(ntMasterGroup), 7},
    {"TKLContactNodeType", EnumCount<TKLContactNodeType>, int(ntcMasterGroup), 13},
    {"TKLContactListNodeType", EnumCount<TKLContactListNodeType>, int(ntctClient), 3},
    {"TKLUserNodeType", EnumCount<TKLUserNodeType>, int(ntuAllUsers), 5},
    {"TKLUserProjectNodeType", EnumCount<TKLUserProjectNodeType>, int(ntupProject), 2},
    {"TReportItemNodeType", EnumCount<TReportItemNodeType>, int(ntrpWorkprocess), 18},
    {"TReportItemAnalyticsNodeType", EnumCount<TReportItemAnalyticsNodeType>, int(ntrpaWorkprocess), 13},
};

// Walks the table and compares both the last ordinal and the declared count with the number typed
// in each row. Members in the middle are not looked at one by one; the next test pins the ordinals
// of selected ones.
TEST(SharedEnumerations, LastMemberAndCountOfEveryEnumeration)
{
    // Guards the table itself: a row lost in an edit would otherwise go unnoticed. The number
    // matches the one-byte checks above, one for each enumeration.
    EXPECT_EQ(std::size(kEnums), size_t(117));
    for (const EnumCase &c : kEnums) {
        // Ordinals start at 0, so the last one is the count less one: 25 warnings end at ordinal
        // 24.
        EXPECT_EQ(c.lastOrdinal, c.expectedCount - 1) << c.type;
        // EnumCount is what range checks and full sets rely on, so it has to follow when a member
        // is added.
        EXPECT_EQ(c.declaredCount, c.expectedCount) << c.type;
    }
}

// Pins single ordinals as plain numbers. Stored data holds the numbers and not the names, so
// inserting a member in the middle would give old data a new meaning even though the code still
// compiles.
TEST(SharedEnumerations, BindingOrdinalsOfTheEdgeCases)
{
    // Six-minute rounding was appended after sixty minutes; 8 is a valid value.
    EXPECT_EQ(int(rmm60min), 7);
    EXPECT_EQ(int(rmm6min), 8);
    EXPECT_TRUE(EnumInRange<TKLRoundMinutesMode>(8));
    // The valid range runs from 0 to the count less one, here 0 to 8. Thus 9 is the first value
    // above it and -1 the first below.
    EXPECT_FALSE(EnumInRange<TKLRoundMinutesMode>(9));
    EXPECT_FALSE(EnumInRange<TKLRoundMinutesMode>(-1));

    // The unset visibility is the last member, after the six ways of filtering.
    EXPECT_EQ(int(klvmNotInitialized), 6);
    EXPECT_EQ(EnumCount<TqvKLVisibilityMode>, 7);
    // The last real mode sits directly before the unset one. A mode added between them would move
    // the unset value and fail the checks above.
    EXPECT_EQ(int(klvmInChargeOfEmployee), 5);

    // Single-kind node types: one byte, value 0, nothing else in range.
    const struct {
        // The enumerators convert to int when the rows are filled, so members of five different
        // types can share one table.
        const char *type;
        int value;
        int count;
    } single[] = {
        {"TWTStampcardNodeType", ntscStampcard, EnumCount<TWTStampcardNodeType>},
        {"TWTBreaktimeRuleNodeType", ntbtrBreaktimerule, EnumCount<TWTBreaktimeRuleNodeType>},
        {"TWTOvertimeRuleNodeType", ntotrOvertimerule, EnumCount<TWTOvertimeRuleNodeType>},
        {"TKLPricetableDayNodeType", ntptdDay, EnumCount<TKLPricetableDayNodeType>},
        {"TKLPricegroupRateNodeType", ntpgrPricegroupRate, EnumCount<TKLPricegroupRateNodeType>},
    };
    for (const auto &s : single) {
        EXPECT_EQ(s.value, 0) << s.type;
        // With a count of 1, value 1 is already out of range.
        EXPECT_EQ(s.count, 1) << s.type;
    }

    // One stamp-mode type for every holder, with the same ordinals.
    EXPECT_EQ(int(wtsmWorktime), 0);
    EXPECT_EQ(int(wtsmPause), 1);
    EXPECT_EQ(int(wtsmDienstgang), 2);
    EXPECT_EQ(EnumCount<TWTStampMode>, 3);

    // Members keep their historic spellings and places.
    EXPECT_EQ(int(wtwtBreakTimeMaximumDurationExeeded), 12);
    EXPECT_EQ(int(wtcmAnually), 4);
    // As the first member this is also what a zeroed byte means.
    EXPECT_EQ(int(klsbaNothingm), 0);
    EXPECT_EQ(int(kliiElementSeperator), 1);

    // Task and project state codes.
    EXPECT_EQ(klpsActive, 0);
    EXPECT_EQ(klpsReleased, 6);
    // Project and task codes overlap: 11 is a task code here and also appears among the project
    // codes in the filter test below. A code has a meaning just together with the kind of object
    // it belongs to.
    EXPECT_EQ(kltskCanBeStarted, 11);
    EXPECT_EQ(kltskRunning, 20);
}

// Fills the warning set member by member, then checks its number form, its byte form, the limits
// and the clean reading of stored data.
TEST(SharedEnumerations, WarningSetHoldsAllTwentyFiveAtOnce)
{
    TWTWarningTypes warnings;
    EXPECT_TRUE(warnings.empty()); // no warning
    EXPECT_EQ(warnings.count(), 0);

    // Runs over the ordinals instead of the names, so a warning added later is included too. The
    // fixed 25 after the loop then fails and shows that the stored form has to be looked at.
    for (int i = 0; i < EnumCount<TWTWarningType>; ++i)
        EXPECT_TRUE(warnings.include(static_cast<TWTWarningType>(i))) << i;
    EXPECT_EQ(warnings.count(), 25);
    EXPECT_EQ(warnings, TWTWarningTypes::all());
    // Asks for each member singly, since a correct count alone would not show which bits are set.
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(warnings.contains(static_cast<TWTWarningType>(i))) << i;
    // 25 set bits are 2 to the power of 25 less one, which is 0x1FFFFFF. The warning with ordinal
    // n is bit n.
    EXPECT_EQ(warnings.toUInt64(), 0x1FFFFFFull);
    // The low byte comes first: three full bytes hold ordinals 0 to 23, and the fourth holds
    // ordinal 24 in its lowest bit.
    EXPECT_EQ(warnings.toBytes(), QByteArray("\xFF\xFF\xFF\x01", 4));

    // A byte value beyond the last warning is never a member.
    const auto beyond = static_cast<TWTWarningType>(25);
    // Bit 25 would still fit into the 4 stored bytes. The limit must therefore come from the
    // member count and not from the storage size, or an unknown warning would slip into a set.
    EXPECT_FALSE(warnings.include(beyond));
    EXPECT_FALSE(warnings.contains(beyond));
    EXPECT_EQ(warnings.count(), 25);

    // Removes the member with the highest ordinal, 24. The other members stay, so the count drops
    // by exactly one.
    EXPECT_TRUE(warnings.exclude(wtwtHolidayHalfday));
    EXPECT_FALSE(warnings.contains(wtwtHolidayHalfday));
    EXPECT_TRUE(warnings.contains(wtwtSickDoctorLater));
    EXPECT_EQ(warnings.count(), 24);

    warnings.clear();
    EXPECT_TRUE(warnings.empty());
    // A cleared set equals a new one, so no bits are left over that a comparison would notice.
    EXPECT_EQ(warnings, TWTWarningTypes{});

    // Stored masks with bits beyond the 25 warnings read back without them.
    EXPECT_EQ(TWTWarningTypes::fromUInt64(~0ull), TWTWarningTypes::all());
    // Eight bytes are more than the set stores. The surplus bytes are ignored, and the spare bits
    // 25 to 31 within the first four are dropped too; otherwise the result would not equal the
    // full set.
    EXPECT_EQ(TWTWarningTypes::fromBytes(QByteArray(8, '\xFF')), TWTWarningTypes::all());
    // Missing bytes count as zero, so an empty stored value reads as a set without warnings and
    // not as an error.
    EXPECT_TRUE(TWTWarningTypes::fromBytes(QByteArray()).empty());
}

// The filter sets take raw byte codes. All 112 codes are accepted, although just some of them have
// a name in this test.
TEST(SharedEnumerations, StateFilterSetsCoverCodesZeroTo111)
{
    TFilterProjectStates projects;
    TFilterTaskStates tasks;
    for (int code = 0; code < 112; ++code) {
        // The loop variable is an int and is narrowed per call. The codes 0 to 111 fit into a
        // byte, so nothing is cut off.
        EXPECT_TRUE(projects.include(quint8(code))) << code;
        EXPECT_TRUE(tasks.include(quint8(code))) << code;
    }
    EXPECT_EQ(projects.count(), 112);
    EXPECT_EQ(projects, TFilterProjectStates::all());
    EXPECT_EQ(tasks.count(), 112);

    // Codes 112..255 are ignored: not added, not removable, never members.
    for (int code : {112, 113, 200, 255}) {
        // 112 is the first code past the end and 255 the largest a byte can hold. Accepting 112
        // would mean writing to a fifteenth byte that the set does not have.
        EXPECT_FALSE(projects.include(quint8(code))) << code;
        EXPECT_FALSE(projects.contains(quint8(code))) << code;
        // The task set is full at this point, yet removing such a code reports false, because it
        // was not in the set to begin with.
        EXPECT_FALSE(tasks.exclude(quint8(code))) << code;
        EXPECT_FALSE(TFilterTaskStates::inRange(quint8(code))) << code;
    }
    // The refused codes left the set as it was; none of them wrapped round onto a valid code.
    EXPECT_EQ(projects.count(), 112);

    // The stored form is 14 bytes, code 0 in bit 0 of the first byte.
    const TFilterProjectStates picked{klpsActive, klpsBilled, klpsFilterArchived, 100, 111};
    // A code sits in byte code / 8 at bit code % 8. Code 100 gives byte 12, bit 4, which is 0x10;
    // code 111 gives byte 13, bit 7, which is 0x80; codes 0 and 5 share byte 0 as 0x01 + 0x20 =
    // 0x21.
    const QByteArray bytes = picked.toBytes();
    // Stops the test on a wrong size, because the lines below read up to index 13.
    ASSERT_EQ(bytes.size(), 14);
    // The cast to quint8 matters for high bits: where char is signed, 0x80 would compare as -128.
    EXPECT_EQ(quint8(bytes[0]), 0x21); // codes 0 and 5
    EXPECT_EQ(quint8(bytes[1]), 0x08); // code 11
    EXPECT_EQ(quint8(bytes[12]), 0x10); // code 100
    EXPECT_EQ(quint8(bytes[13]), 0x80); // code 111
    // Writing and reading back must give the same set, or saved filters would change on each load.
    EXPECT_EQ(TFilterProjectStates::fromBytes(bytes), picked);
    // Bytes after the fourteenth are ignored, so a longer stored value still reads as the same
    // codes.
    EXPECT_EQ(TFilterProjectStates::fromBytes(bytes + QByteArray(4, '\xFF')), picked);
    // The members come back in ascending order of their codes.
    EXPECT_EQ(picked.members(), (QList<quint8>{0, 5, 11, 100, 111}));

    // The initialiser list follows the same limit as include: 112 and 250 are dropped without an
    // error, and the valid code stays.
    const TFilterTaskStates dropped{kltskRunning, 112, 250};
    EXPECT_EQ(dropped.members(), QList<quint8>{kltskRunning});
}

// Checks the operators of the sets: + joins two sets, * keeps what both have, and - removes the
// right one's members from the left.
TEST(SharedEnumerations, OptionAndPrioritySetArithmetic)
{
    TqvKLTreeOptions options{klopCreatePopupmenu, klopShowButtonRefresh, klopCanNotToggleColumns};
    EXPECT_EQ(options.count(), 3);
    EXPECT_TRUE(options.contains(klopCanNotToggleColumns)); // ordinal 27, last bit in use
    EXPECT_EQ(TqvKLTreeOptions::all().count(), 28);
    // 28 set bits fill seven hex digits, so the top four bits of the 4 bytes stay clear.
    EXPECT_EQ(TqvKLTreeOptions::all().toUInt64(), 0xFFFFFFFull);

    const TqvKLTreeOptions other{klopShowButtonRefresh, klopHotSupport};
    // Three members and two members with one in common give four, so a shared member is counted
    // once.
    EXPECT_EQ(options + other, (TqvKLTreeOptions{klopCreatePopupmenu, klopShowButtonRefresh,
                                                 klopCanNotToggleColumns, klopHotSupport}));
    // Of the two members of `other`, just the refresh button is also in `options`.
    EXPECT_EQ(options * other, TqvKLTreeOptions{klopShowButtonRefresh});
    // klopHotSupport is not in `options`, so removing it changes nothing and is no error.
    EXPECT_EQ(options - other, (TqvKLTreeOptions{klopCreatePopupmenu, klopCanNotToggleColumns}));
    EXPECT_TRUE((options * other).isSubsetOf(options));
    // One shared member is not enough: klopHotSupport is missing from `options`, so `other` is no
    // subset of it.
    EXPECT_FALSE(other.isSubsetOf(options));
    EXPECT_NE(options, other);
    // The list holds enumerators and not bare numbers, sorted by ordinal, so callers can rely on a
    // stable order.
    EXPECT_EQ(options.members(), (QList<TqvKLTreeOption>{klopCreatePopupmenu, klopShowButtonRefresh,
                                                          klopCanNotToggleColumns}));

    TKLPriorities priorities; // empty = all in the filters
    EXPECT_TRUE(priorities.empty());
    priorities.include(klpriASAP);
    priorities.include(klpriLowest);
    // The first priority is bit 0 and the last of the six is bit 5, which gives 0x01 + 0x20 =
    // 0x21.
    EXPECT_EQ(priorities.toUInt64(), 0x21u);
    EXPECT_EQ(TKLPriorities::all().count(), 6);
}

// The event types hand some arguments over by reference, and a handler answers by changing them.
// Turning such a reference into a plain value would still compile with these handlers, but the
// caller would no longer see the answer; this test would then fail.
TEST(SharedEnumerations, EventsPassInOutArguments)
{
    QObject sender;

    // A read that honours abortreading: it stops after the item the handler
    // aborted on and still reports rpFinished.
    QList<std::pair<int, TqvKLReadProgress>> seen;
    // The handler notes each call before it decides, so the item it aborts on is recorded too.
    TOnReadProgressEvent onRead = [&](QObject *s, int position, int maxcount, bool &abortreading,
                                      TqvKLReadProgress state) {
        EXPECT_EQ(s, &sender);
        EXPECT_EQ(maxcount, 10);
        seen.append({position, state});
        if (state == rpProgress && position == 3)
            abortreading = true;
    };
    // One flag serves all calls of this read. The caller sets it to false beforehand, because the
    // handler sets it just when it wants to stop.
    bool abort = false;
    onRead(&sender, 0, 10, abort, rpStart);
    int position = 0;
    // The position rises before the call, so the handler sees 1, 2 and 3. At 3 it sets the flag,
    // the condition fails on the next check, and the position stays at 3. Without an abort the
    // loop would end after item 10.
    while (!abort && position < 10)
        onRead(&sender, ++position, 10, abort, rpProgress);
    // Sent after an abort as well as after a full read, so a handler can close its progress
    // display in either case.
    onRead(&sender, position, 10, abort, rpFinished);
    EXPECT_TRUE(abort);
    // Five calls: the start at 0, three items, and the end at 3 and not at 10, which tells the
    // handler how far the read came.
    EXPECT_EQ(seen, (QList<std::pair<int, TqvKLReadProgress>>{
                        {0, rpStart}, {1, rpProgress}, {2, rpProgress}, {3, rpProgress}, {3, rpFinished}}));

    // Starts with a different value from the one passed below, so the check proves that the
    // handler received the type.
    TqvKLProgressType kind = klptRead;
    TOnProgressEvent onProgress = [&](QObject *, TqvKLProgressType t, int, int, bool &abortreading,
                                      TqvKLReadProgress) {
        kind = t;
        abortreading = true;
    };
    // Still true from the aborted read above; without this reset the last check would pass even if
    // the handler did nothing.
    abort = false;
    // The handler ignores its sender, so a null one will do here.
    onProgress(nullptr, klptMove, 1, 2, abort, rpProgress);
    EXPECT_EQ(kind, klptMove);
    EXPECT_TRUE(abort);

    // Both results travel through the references: the handler writes a key into the caller's
    // string and asks for a new read.
    TKLTreeNotifyEvent onNotify = [](QObject *, QString &guid_nr, bool &reread) {
        guid_nr = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        reread = true;
    };
    // Begins empty, and `reread` begins as false, so both values checked below must come from the
    // handler.
    QString key;
    bool reread = false;
    onNotify(&sender, key, reread);
    EXPECT_EQ(key, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(reread);
}

} // namespace
