// The list of every slot and the exceptions of the desktop.

#include "kl_desktopslots.h"

#include "kl_hook.h"

#include "cachereload.h"
#include "calllogtree.h"
#include "catalogitemedit.h"
#include "clientdialog.h"
#include "clientstreeopeners.h"
#include "contactdialog.h"
#include "dbbuiltin.h"
#include "dbcreate.h"
#include "dbexec.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "documentcommands.h"
#include "documentstore.h"
#include "fileutil.h"
#include "historyentrydialog.h"
#include "internet.h"
#include "invoicecommands.h"
#include "invoiceedit.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemsources.h"
#include "invoicelisttree.h"
#include "invoicereminderedit.h"
#include "kl_clientpagetrees.h"
#include "kl_configdialogs.h"
#include "kl_dbreconnect.h"
#include "kl_desktop.h"
#include "kl_desktopalert.h"
#include "kl_desktopinteraction.h"
#include "kl_desktopnotifier.h"
#include "kl_emailreport.h"
#include "kl_formstyle.h"
#include "kl_funcsexport.h"
#include "kl_inputdialogs.h"
#include "kl_invoiceprint.h"
#include "kl_pickerregistry.h"
#include "kl_pickertrees.h"
#include "kl_richlinks.h"
#include "kl_searchpicker.h"
#include "kl_xmltable.h"
#include "klcheckupdate.h"
#include "klfuncs_misc.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "klfuncscti.h"
#include "klhelp.h"
#include "klrunningentry.h"
#include "klupdate.h"
#include "lookups.h"
#include "patchdriver.h"
#include "patchhooks.h"
#include "projecteditbilling.h"
#include "projecteditdialog.h"
#include "projecteditpages.h"
#include "projectitemcommands.h"
#include "projectitemeditdialog.h"
#include "projectitemopentimes.h"
#include "projectitemsdrop.h"
#include "projectstate.h"
#include "projectstree.h"
#include "projectstreeactions.h"
#include "projectstreeext.h"
#include "projecttreecommandsrun.h"
#include "projecttreeselection.h"
#include "quotecommands.h"
#include "quotedialog.h"
#include "qvKLRichViewEdit.h"
#include "qvinternetftp.h"
#include "reportingcommands.h"
#include "reporttemplates.h"
#include "rightlists.h"
#include "scannerbackend.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "taskcommands.h"
#include "taskeditdialog.h"
#include "taskprint.h"
#include "tasksfrom.h"
#include "taskstates.h"
#include "tasktree.h"
#include "tasktreeactionstree.h"
#include "timestampeditdialog.h"
#include "timestampscommandsrun.h"
#include "timestampsexecutor.h"
#include "timestampsplit.h"
#include "timestampstree.h"
#include "timestampstreeext.h"
#include "useredit_pages.h"
#include "usermodulerules.h"
#include "userprojectstree.h"
#include "usersettingstools.h"
#include "workgroupedit.h"
#include "workgrouptree.h"
#include "wtabsenceplan.h"
#include "wtabsences.h"
#include "wtconfigwindow.h"
#include "wtemploymentcheck.h"
#include "wtholidaycalendars.h"
#include "wtorgdialogs.h"
#include "wtstamplist.h"
#include "wtstampsui.h"
#include "wtvacationaccountedit.h"
#include "wtvacationaccountlist.h"

namespace kl {

// Finds slots of the desktop that nobody has filled. The list of accepted gaps, the function that
// calls the slot accessors and the walk over the process-wide slot list work as one check: the
// accessors are called first so that the slots are in the list, then each desktop slot is asked
// for its empty parts, and those not covered by an accepted gap are returned as text. The three
// share slot names as plain strings, so renaming a slot or one of its parts means changing the
// matching entry here too. Nothing here fills a slot.
const std::vector<TKLSlotException> &KLDesktopSlotExceptions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the string literals need no owner. The entries are filled by position: slot, part,
    // reason, what the user sees. Four strings in the wrong order would still compile, and the
    // entry would then match no slot. The first two are compared exactly with the names the slots
    // report; the last two are text for people and take no part in the check.
    static const std::vector<TKLSlotException> exceptions = {
        {"KLStartupHooks", "outlookAvailable",
         "Outlook and its COM automation do not exist on Linux: no Outlook is ever installed here.",
         "No Outlook command is offered; mails are imported from a mail folder, an mbox or Maildir file, "
         "\".eml\" files or IMAP (\"E-Mails importieren\"), tasks from calendar files."},
        {"KLDBConnectionParamsHooksSlot", "askMissingDriver",
         "The MS SQL Server client driver (sqlncli.msi) is a Windows installer; the suite on Linux works on "
         "SQLite, PostgreSQL, MariaDB and Firebird.",
         "The notifier's message about the missing driver; the start goes on without it."},
        {"KLDBConnectionParamsHooksSlot", "driverDownloadUrl",
         "The MS SQL Server client driver download exists for Windows only.",
         "No download is offered; the message names the missing driver."},
        {"KLDBMSSQLEnumeratorHook", "",
         "The OLE DB enumerators that list the MS SQL Servers of the network do not exist on Linux.",
         "The server list of the connection dialog stays empty for MS SQL Server; the server name is typed."},
        {"KLUpdateCloseProgramsHook", "",
         "The Windows programs an update replaces (the main program and the administration tool) do not run on "
         "Linux, so there is nothing to close before it.",
         "The update step \"Laufende Programme beenden\" passes without closing anything."},
        {"KLSplashStatusHook", "",
         "The suite on Linux has no main program that starts behind a splash window: each view opens by itself.",
         "The patch progress window shows the database update; the status line goes to the debug output."},
    };
    // Handed out by reference, because the check below asks for this list once per empty part and
    // a copy each time would be wasted work.
    return exceptions;
}

// Each call is made for its effect on the slot list and its result is dropped; the cast to void
// says so and keeps the compiler quiet about unused values. No line assigns to what it gets back,
// so a hook the install has set is not replaced from here. The groups follow the path of the
// header that declares the slot, and the names within a group are sorted with capitals before
// small letters. A new slot needs its header among the includes above and its line in the right
// group.
void KLTouchDesktopSlots()
{
    // BIBLIOTHEK/funktionen/fileutil.h
    (void)KLCopyWaitHook();
    (void)KLDebugOutSinkHook();
    (void)KLFreeSpaceHook();
    (void)KLShellLauncherHook();
    // BIBLIOTHEK/funktionen/internet.h
    (void)KLNetDirectoryProbeHook();
    (void)KLPdfHandlerProbeHook();
    (void)KLSearchCancelProbeHook();
    // BIBLIOTHEK/funktionen/qvinternetftp.h
    (void)KLFtpWaitHook();
    // src/config/sysconfiguration.h
    (void)KLSysConfigRightsGate();
    // src/core/desktop/kl_desktopalert.h
    (void)KLGuiIconImageHook();
    // src/core/desktop/kl_desktopnotifier.h
    (void)KLDesktopDateTimeInputHook();
    (void)KLDesktopPricegroupInputHook();
    (void)KLDesktopTaskStateInputHook();
    (void)KLDesktopUserInputHook();
    // src/core/desktop/kl_formstyle.h
    (void)KLFormIconHook();
    (void)KLFormStylePlacementHook();
    // src/core/desktop/kl_inputdialogs.h
    (void)KLInputMemoAddTextphraseHook();
    (void)KLInputMemoFactoryHook();
    (void)KLPrepareInputFormHook();
    // src/core/klfuncs_misc.h
    (void)KLStyleColorResolver();
    // src/core/klfuncs_startup.h
    (void)KLStartupHooks();
    // src/core/klfuncs_text.h
    (void)KLGermanLanguageTestHook();
    // src/core/klhelp.h
    (void)KLHelpContextViewerHook();
    (void)KLHelpViewerHook();
    // src/core/klrunningentry.h
    (void)KLStopActiveTimestampHook();
    // src/core/rightlists.h
    (void)KLRightListProviderHook();
    // src/db/dbbuiltin.h
    (void)KLSplashStatusHook();
    // src/db/dbexec.h
    (void)KLDBReconnectHandlerHook();
    // src/db/dbparams.h
    (void)KLDBConnectionParamsHooksSlot();
    // src/db/dbserveradmin.h
    (void)KLDBMSSQLEnumeratorHook();
    // src/db/schema/dbcreate.h
    (void)KLDBCreateDriverFactoryForTests();
    // src/db/schema/patchdriver.h
    (void)KLPatchLoginHook();
    // src/db/schema/patchhooks.h
    (void)KLPatchDataHooksSlot();
    // src/db/sqlmacros.h
    (void)KLSqlMainContextProviderHook();
    // src/db/xml/kl_xmltable.h
    (void)KLXMLProgressFactoryHook();
    // src/funcsdb/cachereload.h
    (void)KLPricetablesReader();
    // src/funcsdb/lookups.h
    (void)KLPricetableLookupHooks();
    // src/funcsdb/usersettingstools.h
    (void)KLMainWindowsLayoutResetHook();
    (void)KLPickUsersHook();
    // src/model/documentstore.h
    (void)KLShowDocumentEditHook();
    // src/model/historyentrydialog.h
    (void)KLShowHistoryEditHook();
    // src/model/projectstate.h
    (void)KLEmailReportHook();
    // src/model/tasksfrom.h
    (void)KLShowTodoEditByNrHook();
    // src/model/taskstates.h
    (void)KLSendTaskToTicketsystemHook();
    // src/model/timestampsplit.h
    (void)KLProjectStopHook();
    // src/netservices/klcheckupdate.h
    (void)KLUpdateOpenUrlHook();
    // src/netservices/klupdate.h
    (void)KLBrowseForFolderHook();
    (void)KLUpdateCloseProgramsHook();
    (void)KLUpdateWaitHook();
    // src/platform/kl_desktop.h
    (void)KLShowDesktopAlertHook();
    // src/platform/scanner/scannerbackend.h
    (void)KLScannerFactoryHook();
    // src/reports/analytics/reportingcommands.h
    (void)KLReportingNewInvoiceHook();
    (void)KLReportingOpenClientHook();
    (void)KLReportingOpenProjectHook();
    (void)KLReportingOpenWorkgroupHook();
    (void)KLReportingTimeAddHook();
    // src/reports/documents/kl_invoiceprint.h
    (void)KLInvoiceDirectPrinterHook();
    // src/reports/printing/kl_emailreport.h
    (void)KLShowContactEditHook();
    (void)KLShowEmailTextEditHook();
    // src/reports/reporttemplates.h
    (void)KLProjectReportPrintHook();
    (void)KLReportDesignerHook();
    // src/richtext/kl_richlinks.h
    (void)KLLinkOpenerHook();
    // src/telephony/klfuncscti.h
    (void)KLAddContactAndCallProjectHook();
    (void)KLAddContactForCallHook();
    (void)KLCTIAskYesNoHook();
    (void)KLCTICallStateChangedHook();
    (void)KLCTICloseMessageDialogsHook();
    (void)KLCTIDebugLogHook();
    (void)KLCTINewClientNoteHook();
    (void)KLCTIOpenTelUrlHook();
    (void)KLCloseCTIDialogBoxHook();
    (void)KLShowCTIDialogBoxHook();
    (void)KLShowCTIMakeCallHook();
    // src/ui/db/kl_dbreconnect.h
    (void)KLReconnectTerminateActionHook();
    // src/ui/entities/calllog/calllogtree.h
    (void)KLCallLogOpenClientHook();
    (void)KLCallLogOpenUserHook();
    // src/ui/entities/catalogrules/catalogitemedit.h
    (void)KLShowCatalogItemEditHook();
    // src/ui/entities/clientedit/clientdialog.h
    (void)KLClientDialogContactAddHook();
    (void)KLClientDialogPricetableEditHook();
    // src/ui/entities/clientedit/contactdialog.h
    (void)KLContactMakeCallHook();
    (void)KLContactOpenUrlHook();
    // src/ui/entities/clients/clientstreeopeners.h
    (void)KLClientInvoiceFromTemplateHook();
    (void)KLClientInvoiceOpenerHook();
    (void)KLClientNoteOpenerHook();
    (void)KLClientQuoteFromTemplateHook();
    (void)KLClientQuoteOpenerHook();
    // src/ui/entities/documentrules/documentcommands.h
    (void)KLShowImportOutlookEmailsHook();
    // src/ui/entities/invoiceedit/invoiceedit.h
    // src/ui/entities/invoiceitemrules/invoiceitemopentimes.h
    (void)KLInvoiceOpenTimesSourceHook();
    // src/ui/entities/invoiceitemrules/invoiceitemsources.h
    (void)KLDateRangeEditHook();
    (void)KLProjectItemsSelectHook();
    // src/ui/entities/invoicerules/invoicecommands.h
    (void)KLInvoiceFileOpenerHook();
    (void)KLPrintOrExportInvoiceHook();
    // src/ui/entities/invoicerules/invoicereminderedit.h
    (void)KLInvoiceReminderInvoiceEditHook();
    (void)KLPrintInvoiceReminderReportHook();
    // src/ui/entities/invoices/invoicelisttree.h
    (void)KLInvoiceListEditOpenerHook();
    (void)KLInvoiceTemplatePickHook();
    // src/ui/entities/projectedit/projecteditbilling.h
    (void)KLShowPricetableEditHook();
    // src/ui/entities/projectedit/projecteditdialog.h
    (void)KLProjectEditClientDialogHook();
    // src/ui/entities/projectedit/projecteditpages.h
    (void)KLProjectEditPageRegistry();
    // src/ui/entities/projectitemrules/projectitemcommands.h
    (void)KLProjectItemEditHook();
    (void)KLProjectItemsCatalogSelectHook();
    (void)KLProjectItemsExportHook();
    (void)KLProjectItemsInvoiceHook();
    (void)KLProjectItemsMarkAccountedHook();
    (void)KLProjectItemsMergeHook();
    (void)KLProjectItemsOpenClientHook();
    (void)KLProjectItemsOpenProjectHook();
    (void)KLProjectItemsOpenUserHook();
    (void)KLProjectItemsPrintHook();
    (void)KLProjectItemsProjectPickerHook();
    (void)KLProjectItemsReminderHook();
    (void)KLProjectItemsTimestampsListHook();
    // src/ui/entities/projectitemrules/projectitemopentimes.h
    (void)KLProjectItemsOpenTimesSourceHook();
    // src/ui/entities/projectitems/projectitemeditdialog.h
    (void)KLProjectItemCatalogManagerHook();
    // src/ui/entities/projectitems/projectitemsdrop.h
    (void)KLProjectItemsDropHook();
    // src/ui/entities/projectrules/projecttreecommandsrun.h
    (void)KLProjectTreeCommandServices();
    // src/ui/entities/projectrules/projecttreeselection.h
    (void)KLProjectTreeSelectionDialogsHook();
    // src/ui/entities/projects/projectstree.h
    (void)KLProjectsMenuRowsHook();
    (void)KLProjectsReadHook();
    // src/ui/entities/projects/projectstreeactions.h
    (void)KLProjectsDialogHook();
    (void)KLProjectsForeignDropHook();
    (void)KLProjectsPrintHook();
    // src/ui/entities/projects/projectstreeext.h
    (void)KLProjectTreeExtDialogsHook();
    // src/ui/entities/quoterules/quotecommands.h
    (void)KLPrintOrderConfirmationReportHook();
    (void)KLPrintQuoteReportHook();
    // src/ui/entities/quotes/quotedialog.h
    (void)KLQuoteInvoiceOpenerHook();
    // src/ui/entities/qvKLRichViewEdit.h
    (void)KLPictureCropHook();
    (void)KLRichTextPrintHook();
    (void)KLTextphrasePickerHook();
    // src/ui/entities/taskedit/taskeditdialog.h
    (void)KLTodoEditDocumentsListHook();
    (void)KLTodoEditEmailPreviewHook();
    (void)KLTodoEditNotesListHook();
    // src/ui/entities/taskedit/taskprint.h
    (void)KLSinglePrintDialogOpener();
    // src/ui/entities/taskedit/tasktreeactionstree.h
    (void)KLTaskTreeExtDialogsHook();
    // src/ui/entities/taskrules/taskcommands.h
    (void)KLTaskTreeCommandServices();
    // src/ui/entities/tasks/tasktree.h
    (void)KLTaskTreeDialogHook();
    // src/ui/entities/timerules/timestampscommandsrun.h
    (void)KLTimestampsCommandServices();
    // src/ui/entities/times/timestampeditdialog.h
    (void)KLTimeEditOpenInvoiceHook();
    (void)KLTimeEditOpenProjectHook();
    (void)KLTimeEditOpenUserHook();
    // src/ui/entities/times/timestampsexecutor.h
    (void)KLTimestampsActionDialogsHook();
    (void)KLTimestampsActionServices();
    // src/ui/entities/times/timestampstree.h
    (void)KLTimestampsCommandChecksHook();
    (void)KLTimestampsCopyToClipboardHook();
    (void)KLTimestampsExecutorHook();
    (void)KLTimestampsSetCommentOfSelectedHook();
    (void)KLTimestampsStartStopMenuHook();
    (void)KLTimestampsToolbarMenuHook();
    // src/ui/entities/times/timestampstreeext.h
    (void)KLTimestampsTreeExtDialogsHook();
    // src/ui/kit/kl_configdialogs.h
    (void)KLConfigMailSourcesHook();
    // src/ui/trees/export/kl_funcsexport.h
    (void)KLExportProgressFactoryHook();
    // src/ui/trees/kl_clientpagetrees.h
    (void)KLClientPageTrees();
    // src/ui/trees/kl_desktopinteraction.h
    (void)KLEditTimeEntryDialogHook();
    (void)KLSplitTimeEntryDialogHook();
    // src/ui/trees/kl_pickerregistry.h
    (void)KLPickerDialogs();
    // src/ui/trees/kl_pickertrees.h
    (void)KLPickerTreeFactories();
    // src/ui/trees/kl_searchpicker.h
    (void)KLSearchFieldBeep();
    // src/ui/userrules/usermodulerules.h
    (void)KLStartCTILine();
    // src/ui/users/useredit_pages.h
    (void)KLUserReportsHook();
    (void)KLUserTimesListHook();
    // src/ui/users/userprojectstree.h
    (void)KLUserProjectsNewTodoHook();
    // src/ui/users/workgroupedit.h
    (void)KLWorkgroupProjectsListHook();
    // src/ui/users/workgrouptree.h
    (void)KLWorkgroupEditHook();
    // src/ui/worktime/accounts/wtabsenceplan.h
    (void)WTAbsencePlanRequestCommandHook();
    (void)WTAbsencePlanRequestDialogs();
    // src/ui/worktime/accounts/wtvacationaccountedit.h
    (void)WTVacationAbsenceListHook();
    // src/ui/worktime/accounts/wtvacationaccountlist.h
    (void)WTNewAbsenceOpener();
    // src/ui/worktime/config/wtconfigwindow.h
    (void)WTConfigWindowRunner();
    // src/ui/worktime/config/wtorgdialogs.h
    (void)WTDepartmentListMaker();
    (void)WTDepartmentMembersMaker();
    // src/ui/worktime/stamps/wtstampsui.h
    (void)WTStampsUi();
    // src/worktime/wtabsences.h
    (void)WTAbsenceHooks();
    // src/worktime/wtemploymentcheck.h
    (void)WTEmploymentDialogHook();
    // src/worktime/wtholidaycalendars.h
    (void)WTHolidayCalendarHooks();
    // src/worktime/wtstamplist.h
    (void)WTStampListHooks();
}

// Works as a chain of filters: slots not meant for the desktop drop out first, then slots with
// nothing empty, then the parts listed as exceptions. What is left goes into the result in the
// order of the slot list. The function only looks, so it has to run after the desktop's install;
// before it, hooks that the install would set are still reported as empty.
QStringList KLDesktopEmptySlots()
{
    // Must come before the loop. A slot enters the list when its accessor is called, so one that
    // no code has used yet in this process would be missing from the walk, and its gap would go
    // unnoticed while the result looks complete.
    KLTouchDesktopSlots();
    // One entry per empty part, not per slot: a slot with three uncovered parts adds three lines.
    // Nothing is sorted or merged afterwards.
    QStringList empty;
    // The loop reads the slots through const pointers and frees none of them; they stay with the
    // list.
    for (const TKLNamedSlot *slot : KLNamedSlots()) {
        // Being called in the function above does not mean being checked here. Slots with another
        // use, such as those for tests, are in the list as well, and they may stay empty without
        // making the desktop incomplete, so they leave before their parts are looked at.
        if (slot->SlotUse() != TKLSlotUse::Desktop)
            continue;
        // A slot that is completely filled returns no parts, so the body does not run and nothing
        // is reported. A slot that is empty as a whole gives one part with an empty name, which
        // the lines below treat differently from a named member.
        for (const QString &part : slot->EmptyParts()) {
            // Starts at false for each part, so an exception covers just the part it names. If
            // \"KLStartupHooks\" reported \"outlookAvailable\" and a second empty member, the
            // first would be accepted and the second would still be listed.
            bool excepted = false;
            // Slot and part must both match, with upper and lower case counted. An entry with the
            // part \"\" matches only the slot as a whole and does not excuse its named members.
            // The loop runs on after a match, which is harmless with six entries because the flag
            // only ever turns to true. An entry whose slot has since been filled matches nothing
            // and is not reported, so outdated entries have to be removed by hand.
            for (const TKLSlotException &e : KLDesktopSlotExceptions())
                if (slot->SlotName() == QLatin1String(e.slot) && part == QLatin1String(e.part))
                    excepted = true;
            // The empty part name gives the bare slot name, any other gives slot and part: a slot
            // \"X\" that is empty as a whole becomes \"X\", its empty member \"y\" becomes \"X:
            // y\". The texts can go into a test's failure message as they are.
            if (!excepted)
                empty << (part.isEmpty() ? slot->SlotName() : slot->SlotName() + QStringLiteral(": ") + part);
        }
    }
    // An empty list is the good result; the caller needs no other sign of success.
    return empty;
}

} // namespace kl
