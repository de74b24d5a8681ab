#pragma once
// The enumerations of the employee list: columns, extra options, groupings,
// filters and commands. The command number is the tag of the tool button or
// menu item that runs it.

#include "enumset.h"

#include <QtGlobal>

namespace kl {

enum TqvKLTreeUsersColumn : quint8 {
    klcoluAdmin,
    klcoluActive,
    klcoluPersnr,
    klcoluUsername,
    klcoluFirstname,
    klcoluLastname,
    klcoluCostcenter,
    klcoluLastLogin,
    klcoluIsLoggedIn,
    klcoluSecurityLevel,
    klcoluLoginmode,
    klcoluHoursPerDay,
    klcoluPlannedHoursPerDay,
    klcoluDaysPerWeek,
    klcoluEmail,
    klcoluMainWorkgroup,
    klcoluExtensions,
    klcoluApplicationVersion,
    klcoluTitle,
    klcoluNickname,
    klcoluDateCreated,
    klcoluPricegroup,
    klcoluAccessmode,
    klcoluCardnumber
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeUsersColumn, klcoluCardnumber)
using TqvKLTreeUsersColumns = TEnumSet<TqvKLTreeUsersColumn>;

enum TqvKLTreeUsersOptionExt : quint8 {
    kloeuNoKLADMIN,
    kloeuShowOnlyUserNotAssignedToProject,
    kloeuUseFilterGUIDS,
    kloeuMultiSelect,
    kloeuShowOnlyUsersWithWorktime,
    kloeuShowOnlyUsersWithProjecttime,
    kloeuShowAdminMenu,
    kloeuAddItemAllUsers,
    kloeuShowAdminHints,
    kloeuShowUsersWhenVacationrequestSupervisor
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeUsersOptionExt, kloeuShowUsersWhenVacationrequestSupervisor)
using TqvKLTreeUsersOptionsExt = TEnumSet<TqvKLTreeUsersOptionExt>;

enum TqvKLTreeUsersGroupBy : quint8 {
    klgbuNone,
    klgbuAlphabet,
    klgbuWorkgroup,
    klgbuUsergroup,
    klgbuLoginmode,
    klgbuSecuritylevel,
    klgbuAccessmode,
    klgbuDepartment,
    klgbuCompanysite
};

enum TqvKLTreeUsersFilterState : quint8 { klfsuAll, klfsuActive, klfsuInactive };

enum TqvKLTreeUsersFilterEmployment : quint8 {
    klfempAll,
    klfempWithAnyEmployment,
    klfempWithoutAnyEmployment,
    klfempWithEmploymentValidToday
};

enum TqvKLTreeUsersUsageMode : quint8 { klumProjecttime, klumWorktime };

enum TqvKLTreeUsersPopupmenuCommand : quint8 {
    pmcuNew,
    pmcuEdit,
    pmcuDelete,
    pmcuPrint,
    pmcuExportToExcel,
    pmcuDeactivate,
    pmcuAdminOpenPopupmenu,
    pmcuAdminCmdLogoutAll,
    pmcuAdminCmdCloseAll,
    pmcuAdminCmdLogoutUser,
    pmcuAdminCmdCloseUser,
    pmcuAdminCmdUpdateLock,
    pmcuAdminCmdResetSettings,
    pmcuAdminCmdCopySettingsToClipboard,
    pmcuAdminCmdPasteSettingsFromClipboard,
    pmcuAdminCmdCopySettings,
    pmcuAdminCmdClearDontShow,
    pmcuAdminCmdClearFormSettings,
    pmcuAdminCmdResetPassword,
    pmcuAdminCmdResetPasswordKLADMIN,
    pmcuAdminCmdEditSettings,
    pmcuAddDomainUsers,
    pmcuSetMainWorkgroup,
    pmcuSetPricegroup,
    pmcuExpandAll,
    pmcuCollapseAll,
    pmcuReminderAdd,
    pmcuGroupByOpenPopupmenu,
    pmcuGroupByNone,
    pmcuGroupByAlphabet,
    pmcuGroupByWorkgroup,
    pmcuGroupByUsergroup,
    pmcuGroupByLoginmode,
    pmcuGroupBySecuritylevel,
    pmcuGroupByAccessmode,
    pmcuGroupByDepartment,
    pmcuGroupByCompanySite
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeUsersPopupmenuCommand, pmcuGroupByCompanySite)
using TqvKLTreeUsersPopupmenuCommands = TEnumSet<TqvKLTreeUsersPopupmenuCommand>;

} // namespace kl
