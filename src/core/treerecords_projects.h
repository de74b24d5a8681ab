/*
 * Holds the row data of the task, time, user, rights, project and reporting trees, plus two
 * parameter bundles that carry a request in and its result out. A tree row is loaded into its
 * record, and tree code then reads and writes the public members directly. Since the structs
 * contain no calculations, totals, frozen prices and status flags are only as current as the last
 * code that wrote them. Member order and spelling vary between records, so access has to go
 * through the exact type. Strings and arrays of strings require proper construction and
 * destruction, and raw memory calls would corrupt them.
 */
#pragma once
// The node records of the trees of tasks, history, time entries, users,
// rights groups, workgroups, sync clients, projects and reporting, and the two
// parameter records for adding a file as a document. They follow the plan of
// the work-time records (treerecords_worktime.h): one record per tree row,
// zero-filled when created, filled from a query row by column name, released
// with the node. `node` and `parentform` refer to objects the record never owns.

#include "klfieldtable.h"
#include "klincludes.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kl {

// Node data of the task tree TqvKLTreeTodo and its descendants; one row per task.
struct TTodoRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLTodoNodeType Nodetype{};
    QString groupby;
    QString groupbycategory;
    QString groupbytext;
    int32_t duecount = 0;
    int32_t totalcount = 0;
    bool nodeblinking = false;
    TKLNodeColor nodecolor = 0;
    QString todo_nr;
    QString subject;
    QString text;
    TDateTime date_created;
    TDateTime startdate;
    TDateTime duedate;
    TDateTime donedate;
    // The task's dates are independent values. Setting donedate, for example, changes neither
    // Progress nor TaskState, so a change of status has to update each member that expresses it.
    TDateTime Readdate;
    TDateTime lastchange;
    TKLPriority priority{};
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString creatorname;
    QString creator_nr;
    QString username;
    QString user_nr;
    QString inchargename;
    QString incharge_nr;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    TKLNodeColor color = 0;
    TKLNodeColor categorycolor = 0;
    // A plain byte and not an enumeration, so the compiler does not check which values are
    // assigned. Values outside 0 to 255 wrap, for example 257 to 1.
    quint8 TaskState = 0;
    QString TaskStateComment;
    int32_t Progress = 0;
    int32_t Notecount = 0;
    int32_t attachmentcount = 0;
    int32_t todonumber = 0;
    QString todogroup_nr;
    QString todogroupname;
    QString todocategory_nr;
    QString categoryname;
    TqvKLTreeTodoTextFormat textformat{};
    TKLTodotype todotype{};
    QString activetodo_nr;
    int32_t minutesestimated = 0;
    int32_t minutesneeded = 0;
    // A second figure beside minutesneeded, and the record does not reconcile them. Decide which
    // one a calculation needs, because adding both could count the same work twice.
    int32_t minutesneededFromTimes = 0;
    QString dependsontodo_nr;
    QString clientname;
    QString projectname;
    QString mainprojectname;
    QString fullprojectname;
    QString projectnumber;
    QString mainprojectnumber;
    int32_t clientid = 0;
    // The names ending in Print are copies of their own. Changing clientname, projectname or
    // mainprojectname does not reach them, so both sets need an update when a name changes.
    QString clientnamePrint;
    QString projectnamePrint;
    QString mainprojectnamePrint;
    QString emaildocument_nr;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;

    KL_FIELD_TABLE_DECL
};
using PTodoRec = TTodoRec *;

// Node data of the history tree TqvKLTreeHistory.
struct THistoryRec {
    PVirtualNode node = nullptr;
    TKLHistoryNodeType nodetype{};
    QString groupby;
    int32_t nodeImageIndex = 0;
    QString Text;
    QString Project_Nr;
    QString User_Nr;
    QString History_Nr;
    QString Projectname;
    QString clientname;
    QString Username;
    TDateTime itemdate;
    QString location;

    KL_FIELD_TABLE_DECL
};
using PHistoryRec = THistoryRec *;

// Node data of the time-entry trees TqvKLTreeTimestampsBase and its descendants; one row per time
// entry, the ba_ fields carry the prices frozen in a booking archive, the ...P, ...MP and ...User
// fields the price settings of the project, the main project and the user.
struct TTimestampRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLTimestampNodeType nodetype{};
    QString groupby;
    QString groupbytext;
    QString groupbyuser;
    QString groupbyticketnumber;
    bool nodeblinking = false;
    QString user_nr;
    QString times_nr;
    QString username;
    int32_t persnr = 0;
    QString LastChangeBy_Nr;
    TDateTime LastChange;
    // A point in time and not a flag, like archived below. A test for the state has to compare
    // with the empty value of TDateTime, and clearing the state means restoring that empty value.
    TDateTime storniert;
    bool manualentry = false;
    TDateTime FromTime;
    TDateTime TillTime;
    TDateTime itemdate;
    // Gives the end time before rounding a place of its own, because once TillTime holds the
    // rounded value the earlier one cannot be worked out from it: with quarter-hour rounding,
    // 10:08 and 10:14 may both end up as 10:15.
    TDateTime TillTimeBeforeRounding;
    TDateTime PausedSince;
    // Not tied to FromTime, TillTime or MinutesPause by any code here. An edit of the times or the
    // pause has to be followed by a new value, or reports go on adding the old minutes.
    int32_t MinutesNeeded = 0;
    int32_t MinutesPause = 0;
    TKLRoundMinutesMode fulltimestampmode{};
    int32_t currency_lcid = 0;
    bool IsSameCurrency = false;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString todo_nr;
    QString fullprojectname;
    QString projectname;
    QString mainprojectname;
    QString clientname;
    QString projectnumber;
    QString mainprojectnumber;
    QString projecttypename;
    QString projecttype_nr;
    QString todosubject;
    QString fulltodosubject;
    int32_t clientid = 0;
    int32_t todonumber = 0;
    QString ticketnumber;
    QString workarea_nr;
    QString workprocess_nr;
    QString workareaname;
    QString workprocessname;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    TKLTimeStampState timestampstate{};
    QString location;
    TDateTime archived;
    // Signed, so it can hold offsets on both sides of zero. The start value 0 is itself a valid
    // offset and does not show whether a time zone was recorded.
    int32_t timezonebias = 0;
    QString timezonename;
    QString projectitem_nr;
    QString invoiceitem_nr;
    QString invoice_nr;
    QString invoicenumber;
    TDateTime invoicedate;
    quint8 projectstate = 0;
    TKLGetPriceFromMode GetPriceFrom{};
    TKLAccountMode Accountmode{};
    // Starts at 0 and has to be checked before it is used as a divisor. With a unit of 6 minutes,
    // 60 minutes are 10 units; with 0 an integer division is undefined behaviour.
    int32_t BillingUnit = 0;
    int32_t BillingUnitIntern = 0;
    TKLCurrency PricePerBillingUnitExtern;
    TKLCurrency PricePerBillingUnitIntern;
    TKLCurrency PricePerHourExtern;
    TKLCurrency PricePerHourIntern;
    TKLCurrency PriceIntern;
    TKLCurrency PriceExtern;
    TKLCurrency Flatrateprice;
    QString client_pricetable_id_nr;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    // Stands beside the keys of the client's, the project's and the parent project's price table.
    // The record does not note which of the three it matches, so code that changes one of them has
    // to decide anew whether this key still applies.
    QString Pricetable_id_nr;
    QString Pricegroup_nr;
    QString Pricetablename;
    QString pricetablenameextended;
    QString Pricegroupname;
    // Starts at 0, not at the neutral 1, so a price multiplied by it before the row is loaded
    // becomes 0.
    float PricetabledayFactor = 0;
    QString Activity_nr;
    QString Activityname;
    QString Activityshortcut;
    TKLNodeColor Activitycolor = 0;
    TKLRoundTimestampMode roundmode{};
    // The price source exists for the project and the main project only. The user has a billing
    // unit and prices further down but no mode member, so the three groups cannot be handled by
    // one symmetrical loop.
    TKLGetPriceFromMode GetPriceFromP{};
    TKLGetPriceFromMode GetPriceFromMP{};
    int32_t BillingUnitP = 0;
    int32_t BillingUnitMP = 0;
    int32_t BillingUnitUser = 0;
    TKLCurrency PricePerBillingUnitP;
    TKLCurrency PricePerBillingUnitMP;
    TKLCurrency PricePerBillingUnitUser;
    TKLCurrency PricePerBillingUnitInternalUser;
    bool Marker = false;
    QString bookingarchive_nr;
    // The frozen amounts have to be read together with ba_currency_lcid_extern and the ba_ billing
    // units, not with the current currency_lcid, BillingUnit and prices of the row, which can
    // change after the booking was archived.
    TKLCurrency ba_totalprice_extern;
    TKLCurrency ba_totalprice_intern;
    int32_t ba_currency_lcid_extern = 0;
    TKLCurrency ba_priceperunit_intern;
    TKLCurrency ba_priceperunit_extern;
    int32_t ba_billingunit_extern = 0;
    int32_t ba_billingunit_intern = 0;

    KL_FIELD_TABLE_DECL
};
using PTimestampRec = TTimestampRec *;

// Node data of the user tree TqvKLTreeUsers; HasCTI, HasReporting, HasOutlook, HasWorktime and
// HasProjecttime flag the features the user works with.
struct TUserRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    TKLUserNodeType nodetype{};
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString user_nr;
    QString username;
    QString firstname;
    QString lastname;
    QString email;
    QString costcenter;
    QString nickname;
    QString title;
    bool admin = false;
    int32_t persnr = 0;
    TDateTime date_created;
    TDateTime LastLogin;
    int32_t SecurityLevel = 0;
    // A float, so 7.5 hours are exact but 7.7 is only approximated. Multiplied by DaysPerWeek, 7.7
    // * 5 may miss 38.5 by a tiny amount, so compare such results with a tolerance.
    float HoursPerDay = 0;
    float PlannedHoursPerDay = 0;
    float DaysPerWeek = 0;
    bool Active = false;
    bool HasCTI = false;
    bool HasReporting = false;
    bool HasOutlook = false;
    bool HasWorktime = false;
    bool HasProjecttime = false;
    QString extensions;
    QString applicationversion;
    bool IsLoggedIn = false;
    TKLLoginMode Loginmode{};
    quint8 Accessmode = 0;
    QString MainWorkgroupname;
    QString MainWorkgroup_Nr;
    // Text, although the name reads like a flag. It must not be used where a bool is expected;
    // test the string's content instead.
    QString AssignedProjectsNotvisibleInWorkgroups;
    QString ProjectsInchargeWithoutUserproject;
    QString pricegroupname;
    QString pricegroup_nr;
    QString cardnumber;

    KL_FIELD_TABLE_DECL
};
using PUserRec = TUserRec *;

// Node data of the user-to-project tree TqvKLTreeUserProjects.
struct TUserProjectRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    TKLUserProjectNodeType nodetype{};
    QString groupby;
    QString groupbytext;
    QString userproject_nr;
    QString user_nr;
    QString firstname;
    QString lastname;
    QString email;
    QString nickname;
    QString title;
    int32_t persnr = 0;
    TDateTime date_created;
    int32_t progress = 0;
    float HoursPerDay = 0;
    float PlannedHoursPerDay = 0;
    float DaysPerWeek = 0;
    bool Active = false;
    QString MainWorkgroupname;
    QString MainWorkgroup_Nr;
    QString pricegroupname;
    QString pricegroup_nr;
    // Minutes as whole numbers, while HoursPerDay and PlannedHoursPerDay are hours as floats. A
    // comparison has to convert first: 8 hours correspond to 480 minutes.
    int32_t minutesneeded = 0;
    int32_t minutesestimated = 0;

    KL_FIELD_TABLE_DECL
};
using PUserProjectRec = TUserProjectRec *;

// Node data of the rights-group tree TqvKLTreeUsergroups; group, member, right and rights-group
// rows share it.
struct TUsergroupRec {
    PVirtualNode node = nullptr;
    TKLUsergroupNodeType nodetype{};
    QString groupby;
    int32_t nodeImageIndex = 0;
    QString Groupname;
    QString usergroup_nr;
    QString description;
    bool IsDefault = false;
    QString user_nr;
    // A key separate from user_nr and usergroup_nr, just as usergroupright_nr is separate from
    // right_nr. As several kinds of row share the record, check nodetype before relying on any of
    // these keys.
    QString userusergroup_nr;
    QString username;
    QString right_nr;
    QString usergroupright_nr;
    QString rightname;
    int32_t rightsgroup = 0;
    QString rightsgroupname;
    int32_t totalcount = 0;
    int32_t TotalCheckCount = 0;

    KL_FIELD_TABLE_DECL
};
using PUsergroupRec = TUsergroupRec *;

// Node data of the workgroup tree TqvKLTreeWorkgroups; workgroup, member, project, client and
// project-type rows share it.
struct TWorkgroupRec {
    PVirtualNode node = nullptr;
    TKLWorkgroupNodeType nodetype{};
    QString groupby;
    int32_t nodeImageIndex = 0;
    QString Groupname;
    QString workgroup_nr;
    QString workgroupuser_nr;
    QString workgroupproject_nr;
    QString description;
    bool IsDefault = false;
    bool IsMainWorkgroup = false;
    QString costcenter;
    QString shortcut;
    QString incharge_nr;
    QString secondincharge_nr;
    // The flag does not take the two dates after it into account. Code that asks whether the
    // second person is responsible at a given moment has to look at the flag and at the period.
    bool secondincharge_active = false;
    TDateTime secondincharge_active_from;
    TDateTime secondincharge_active_till;
    QString username_incharge;
    QString username_secondincharge;
    QString user_nr;
    QString username;
    QString project_nr;
    QString projectname;
    QString projecttype_nr;
    QString workgroupprojecttype_nr;
    QString projecttypename;
    bool projecttypeactive = false;
    int32_t projecttypeicon = 0;

    KL_FIELD_TABLE_DECL
};
using PWorkgroupRec = TWorkgroupRec *;

// Node data of the sync-client tree TqvKLTreeSyncClients; the syncrun_ fields describe one
// synchronisation run.
struct TSyncClientRec {
    PVirtualNode node = nullptr;
    TKLSyncClientNodeType nodetype{};
    // This record has nodehint where most others have nodecomment, so generic row code that
    // expects nodecomment does not compile for it.
    QString nodehint;
    QString groupby;
    int32_t nodeImageIndex = 0;
    QString SyncClient_nr;
    QString SyncRun_Nr;
    TDateTime LastSyncDate;
    QString user_nr;
    QString email;
    QString lastname;
    QString firstname;
    QString title;
    QString nickname;
    QString loginname;
    int32_t persnr = 0;
    QString activationcode;
    bool isActive = false;
    TKLLoginMode Loginmode{};
    TDateTime syncrun_TimeStart;
    TDateTime syncrun_TimeEnd;
    // The range start and end are a second pair of times, distinct from TimeStart and TimeEnd of
    // the run. A run of two minutes can cover a range of several weeks, so the pairs must not be
    // swapped.
    TDateTime syncrun_SyncRangeStart;
    TDateTime syncrun_SyncRangeEnd;
    QString syncrun_appname;
    QString syncrun_appversion;
    int32_t syncrun_warnings = 0;
    int32_t syncrun_errors = 0;
    int32_t syncrun_received = 0;
    int32_t syncrun_sent = 0;
    int32_t totalcount = 0;

    KL_FIELD_TABLE_DECL
};
using PSyncClientRec = TSyncClientRec *;

// Node data of the project tree TqvKLTreeProjects and its descendants; one row per project or
// sub-project; the user fields at the end serve the employee rows (ntUser).
struct TProjectRec {
    QString guid_nr;
    QString nodetext;
    // Third member here, after guid_nr and nodetext, while the task, time and user records have it
    // first. Code must not reach the node by treating the start of an arbitrary record as a
    // PVirtualNode.
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TProjectNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString clientname;
    int32_t clientid = 0;
    bool clientactive = false;
    QString parentprojectname;
    QString parentprojectnumber;
    QString projectname;
    QString projectnameoriginal;
    QString projectnumber;
    QString projecttypename;
    QString projecttype_nr;
    TKLAccountMode accountmode{};
    quint8 projectstate = 0;
    TKLPriority priority{};
    int32_t progress = 0;
    int32_t ProgressTarget = 0;
    int32_t MinutesNeededWithEstimateTeam = 0;
    int32_t MinutesNeededTeam = 0;
    int32_t MinutesEstimatedTeam = 0;
    // Signed, so it can express an overrun: 300 estimated minutes less 360 used ones are -60. The
    // record does not do this subtraction, so the value must be written again when its inputs
    // change.
    int32_t MinutesLeftTeam = 0;
    int32_t MinutesLeftUser = 0;
    TDateTime date_created;
    TDateTime StartDate;
    TDateTime EndDate;
    // Keeps a second start date beside StartDate, as EndDateOrig does beside EndDate. Assigning a
    // new StartDate leaves this one untouched, so code that needs both values must avoid
    // overwriting the pair together.
    TDateTime StartDateOrig;
    TDateTime EndDateOrig;
    TDateTime DateFinished;
    TKLCurrency PricePerBillingUnit;
    TKLCurrency FlatratePrice;
    TKLCurrency FlatratePriceMP;
    // Unsigned here but signed in the time-entry and reporting records. Mixed arithmetic converts
    // to unsigned, so 5 - 10u becomes 4294967291 and a comparison with -1 sees 4294967295. Convert
    // to a signed type before subtracting or comparing.
    uint32_t BillingUnit = 0;
    TKLGetPriceFromMode GetPriceFrom{};
    bool Timeaccount = false;
    QString description;
    bool teamproject = false;
    // Held apart from FlatratePrice, since an amount of 0 alone cannot tell "no flat rate" from "a
    // flat rate of 0". Writers have to keep the flag and the price in agreement.
    bool hasflatrate = false;
    int32_t quickaccessshortcut = 0;
    TDateTime archived;
    int32_t subprojectorder = 0;
    TDateTime storniertuser;
    TDateTime storniert;
    int32_t Securitylevel = 0;
    TKLEscalationstate escalationstate{};
    QString escalationstate_comment;
    int32_t clientsecuritylevel = 0;
    QString created_workgroup_Nr;
    QString created_workgroup_name;
    QString cti_phonenumbers;
    TKLNodeColor Color = 0;
    int32_t currency_lcid = 0;
    QString storniertvon_nr;
    QString storniertvon_username;
    QString mainworkgroup_nr;
    QString mainworkgroupname;
    QString client_mainworkgroup_nr;
    QString client_mainworkgroupname;
    QString maincontact_nr;
    QString contactname;
    QString pricetablename;
    QString client_pricetable_id_nr;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    QString pricetable_id_nr;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;
    // From here on, members serve the employee rows, where user_nr and userproject_nr matter
    // beside project_nr. On other rows they may hold only their start values, so check Nodetype
    // before reading them.
    bool useractive = false;
    QString user_nr;
    QString username;
    QString userproject_nr;
    int32_t minutesneededuser = 0;
    int32_t minutesestimateduser = 0;
    QString username_incharge;
    QString incharge_nr;
    QString username_secondincharge;
    QString secondincharge_nr;
    QString user_pricegroup_nr;
    QString user_pricegroupname;
    // Starts at 0, as does SubProjectOrder_max. A running minimum has to take its first value by
    // assignment, since comparing positive positions with the initial 0 would leave the result at
    // 0.
    int32_t SubProjectOrder_min = 0;
    int32_t SubProjectOrder_max = 0;

    KL_FIELD_TABLE_DECL
};
using PProjectRec = TProjectRec *;

// Node data of the reporting tree TqvKLTreeReporting.
struct TReportItemRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TReportItemNodeType Nodetype{};
    QString GroupByProjecttype;
    QString groupby;
    QString groupbytext;
    int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString reportItem_nr;
    QString reportitemname;
    QString reportitemname_additional;
    QString location;
    QString todo_nr;
    QString todosubject;
    int32_t todonumber = 0;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString clientname;
    int32_t clientid = 0;
    QString mainprojectname;
    QString projectname;
    QString projectnumber;
    QString mainprojectnumber;
    QString projecttypename;
    QString projecttype_nr;
    QString projectnamefull;
    quint8 projectstate = 0;
    int32_t subprojectorder = 0;
    TKLNodeColor Color = 0;
    int32_t currency_lcid = 0;
    float percentage = 0;
    bool issamecurrency = false;
    TDateTime itemdate;
    TDateTime fromtime;
    TDateTime tilltime;
    bool Timeaccount = false;
    TKLAccountMode accountmode{};
    TKLTimeStampState timestampstate{};
    TKLCurrency PricePerBillingUnit;
    TKLCurrency FlatratePrice;
    TKLCurrency FlatratePriceMP;
    int32_t BillingUnit = 0;
    // The lower bound has to be seeded from the first entry when a range is collected. Starting at
    // 0, the minimum of 15 and 30 would come out as 0; seeded with 15, it stays 15 and the maximum
    // becomes 30. The price bounds below need the same care.
    int32_t BillingUnitMin = 0;
    int32_t BillingUnitMax = 0;
    TKLCurrency PricePerBillingUnitMin;
    TKLCurrency PricePerBillingUnitMax;
    TKLGetPriceFromMode GetPriceFrom{};
    bool accountable = false;
    bool HasFlatrate = false;
    TKLCurrency FlatRate;
    // Both ends of the range have to be seeded from the first entry too, so that the empty start
    // value of TDateTime does not act as the earliest date.
    TDateTime daterange_min;
    TDateTime daterange_max;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    QString userdefined1;
    QString userdefined2;
    QString userdefined3;
    QString userdefined4;
    QString userdefined5;
    QString bookingarchive_nr;
    TKLCurrency ba_totalprice_extern;
    TKLCurrency ba_totalprice_intern;
    int32_t ba_currency_lcid_extern = 0;
    TKLCurrency ba_priceperunit_intern;
    TKLCurrency ba_priceperunit_extern;
    int32_t ba_billingunit_extern = 0;
    int32_t ba_billingunit_intern = 0;
    QString client_pricetable_id_nr;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    QString Pricetable_id_nr;
    QString Pricegroup_nr;
    QString Pricetablename;
    QString Pricegroupname;
    float PricetabledayFactor = 0;
    QString workareaname;
    QString workprocessname;
    QString workareashortcut;
    QString workprocessshortcut;
    QString workarea_nr;
    QString workprocess_nr;
    TKLNodeColor workareacolor = 0;
    TKLNodeColor workprocesscolor = 0;
    QString included_timestamps;
    QString activity_nr;
    QString activityname;
    TKLNodeColor activitycolor = 0;
    QString incharge_nr;
    QString inchargename;
    QString user_nr;
    QString username;
    QString created_workgroup_nr;
    QString created_workgroupname;
    // Indexed from 0 to 9, and operator[] does not check the bound, so index 10 is undefined
    // behaviour. These ten strings are separate from userdefined1 to userdefined5 above, whose
    // numbering begins at 1; filling one set leaves the other unchanged.
    std::array<QString, 10> userdefined;
    // The totals from here on are plain stored sums. A row that gathers others has to be reset
    // before it is added up again, because a second pass over the same entries would double it: 90
    // minutes would become 180.
    int32_t TotalMinutesNeeded = 0;
    TKLCurrency TotalPriceExtern;
    TKLCurrency TotalPriceIntern;
    TKLCurrency TotalFlatrate;

    KL_FIELD_TABLE_DECL
};
using PReportItemRec = TReportItemRec *;

// Node data of the project analytics tree TqvKLTreeReportingAnalytics.
struct TReportItemAnalyticsRec {
    QString guid_nr;
    QString nodetext;
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TReportItemAnalyticsNodeType Nodetype{};
    QString GroupByProjecttype;
    QString groupby;
    QString groupbytext;
    int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    int32_t totalcount = 0;
    QString reportitem_nr;
    QString reportitemname;
    QString reportitemname_additional;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString clientname;
    int32_t clientid = 0;
    QString mainprojectname;
    QString projectname;
    QString projectnumber;
    QString mainprojectnumber;
    QString projecttypename;
    QString projecttype_nr;
    QString projectnamefull;
    QString todo_nr;
    quint8 projectstate = 0;
    int32_t subprojectorder = 0;
    TKLNodeColor Color = 0;
    int32_t currency_lcid = 0;
    // Project items carry their own currency beside currency_lcid, with a matching flag in
    // issamecurrency_projectitems. Amounts may be combined only after both currencies were looked
    // at, since a sum over different currencies has no meaning.
    int32_t currency_lcid_projectitems = 0;
    bool issamecurrency = false;
    bool issamecurrency_projectitems = false;
    bool Timeaccount = false;
    TKLAccountMode accountmode{};
    TKLCurrency PricePerBillingUnit;
    TKLCurrency FlatratePrice;
    // Named differently from FlatratePriceMP in TReportItemRec, so code shared by the two
    // reporting records cannot use one member name. Its name limits it to display, so check how it
    // is used before adding it to a total.
    TKLCurrency FlatratePriceMPOnlyForDisplay;
    int32_t BillingUnit = 0;
    int32_t BillingUnitMin = 0;
    int32_t BillingUnitMax = 0;
    TKLCurrency PricePerBillingUnitMin;
    TKLCurrency PricePerBillingUnitMax;
    TKLGetPriceFromMode GetPriceFrom{};
    bool accountable = false;
    QString bookingarchive_nr;
    TKLCurrency ba_totalprice_extern;
    TKLCurrency ba_totalprice_intern;
    int32_t ba_currency_lcid_extern = 0;
    TKLCurrency ba_priceperunit_intern;
    TKLCurrency ba_priceperunit_extern;
    int32_t ba_billingunit_extern = 0;
    int32_t ba_billingunit_intern = 0;
    QString client_pricetable_id_nr;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    QString Pricetable_id_nr;
    QString Pricegroup_nr;
    QString Pricetablename;
    QString Pricegroupname;
    float PricetabledayFactor = 0;
    QString activity_nr;
    QString activityname;
    TKLNodeColor activitycolor = 0;
    QString workareaname;
    QString workprocessname;
    QString workareashortcut;
    QString workprocessshortcut;
    QString workarea_nr;
    QString workprocess_nr;
    TKLNodeColor workareacolor = 0;
    TKLNodeColor workprocesscolor = 0;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    QString user_nr;
    QString username;
    QString created_workgroup_nr;
    QString created_workgroupname;
    // Replaces the numbered strings that TReportItemRec has in addition; here the array is the
    // only set. Valid indexes are 0 to 9.
    std::array<QString, 10> userdefined;
    int32_t TotalMinutesEstimatedTask = 0;
    int32_t TotalMinutesNeeded = 0;
    int32_t TotalMinutesEstimated = 0;
    TKLCurrency TotalPriceExtern;
    TKLCurrency TotalPriceIntern;
    TKLCurrency TotalPriceEstimated;
    TKLCurrency TotalPriceEstimatedTask;
    TKLCurrency TotalPriceProjectItems;
    TKLCurrency TotalPriceProfit;
    // A whole number, so the conversion from a computed percentage drops the fraction toward zero:
    // 12.9 becomes 12 and -12.9 becomes -12. Code that computes the value has to handle a base of
    // 0 before dividing.
    int32_t TotalPriceProfitPercentage = 0;
    int32_t Progress = 0;

    KL_FIELD_TABLE_DECL
};
using PReportItemAnalyticsRec = TReportItemAnalyticsRec *;

// Parameters of adding a file as a document (document tree): the file, the owning client, project,
// task or table row (tablename, object_nr), the target folder and storage kind; res and document_nr
// carry the outcome back.
struct TAddDocumentRec {
    QString filename;
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString tablename;
    QString object_nr;
    QString documentname;
    QString args;
    // A plain pointer that is not cleared when the widget is destroyed. The form has to outlive
    // every use of this record, and a null pointer is the start value, so test it before calling a
    // member.
    QWidget *parentform = nullptr;
    QString documentfolder_nr;
    TKLDocumentType documenttype{};
    bool fixtype = false;
    // Starts as false, so the file is kept unless the caller asks otherwise. Set it only for a
    // file the caller can do without, such as a temporary copy, because the source named in
    // filename is at stake.
    bool DeleteFileWhenFinished = false;
    // Starts as false, so an attempt that ends early without writing a result reads as a failure.
    // Read document_nr only after checking this flag, and reset both when a record is used for a
    // second file.
    bool res = false;
    QString document_nr;

    KL_FIELD_TABLE_DECL
};

// The same parameters for adding a file to a task (task tree extensions).
struct TAddTodoRec {
    // Unlike TAddDocumentRec, this record has no tablename, object_nr or DeleteFileWhenFinished.
    // Code that passes a task request on as a document request has to choose those values itself
    // and copy res and document_nr back afterwards.
    QString filename;
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString documentname;
    QString args;
    QWidget *parentform = nullptr;
    QString documentfolder_nr;
    TKLDocumentType documenttype{};
    bool fixtype = false;
    bool res = false;
    QString document_nr;

    KL_FIELD_TABLE_DECL
};

} // namespace kl
