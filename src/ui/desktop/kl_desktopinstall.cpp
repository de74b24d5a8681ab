// The one install of the desktop: every part's own install functions first,
// then the links between the parts (kl_desktoplinks*.cpp), which need the
// views of both sides and so live here, above all of them.

#include "kl_desktopinstall.h"
#include "kl_desktoplinks.h"

#include "calllogtree.h"
#include "catalogitemdialog.h"
#include "catalogselect.h"
#include "clientpicker.h"
#include "clientstree.h"
#include "clientstreeopeners.h"
#include "configuration.h"
#include "contactdetailstree.h"
#include "contactdialog.h"
#include "contactlisttree.h"
#include "ctidialogs.h"
#include "daterangeeditdialog.h"
#include "dbfactory.h"
#include "documentedit.h"
#include "documentlisttree.h"
#include "historyeditdialog.h"
#include "historylisttree.h"
#include "invoiceedit.h"
#include "invoicelisttree.h"
#include "invoicetemplatepicker.h"
#include "kl_controlstate.h"
#include "kl_dbconnection.h"
#include "kl_dbdialogs.h"
#include "kl_designreporttemplate.h"
#include "kl_desktopalert.h"
#include "kl_desktopapplication.h"
#include "kl_desktopinteraction.h"
#include "kl_desktopnotifier.h"
#include "kl_emailreport.h"
#include "kl_invoiceprint.h"
#include "kl_kithooks.h"
#include "kl_mainwindowslayout.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "kl_pricegroupdialog.h"
#include "kl_progresswindowadapter.h"
#include "kl_projectreportprint.h"
#include "kl_quoteprint.h"
#include "kl_reminderprint.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reporttools.h"
#include "klinteraction.h"
#include "klitemchanged.h"
#include "kl_treeitemchanged.h"
#include "kl_xmlprogress.h"
#include "kladconnection.h"
#include "klapplogger.h"
#include "klcurrentuser.h"
#include "kllogbook.h"
#include "kl_x11foreground.h"
#include "cachereload.h"
#include "klfuncs_startup.h"
#include "mailimportdialog.h"
#include "modelpatchhooks.h"
#include "notedialog.h"
#include "notelisttree.h"
#include "overviewview.h"
#include "pricetables.h"
#include "qvlocalize.h"
#include "projecteditdialog.h"
#include "projectitemeditdialog.h"
#include "projectitemstree.h"
#include "projectitemstreebulk.h"
#include "projectstreeactions.h"
#include "projectpicker.h"
#include "projectstree.h"
#include "projectstreetimestamps.h"
#include "quotelisttree.h"
#include "qvKLMemo.h"
#include "reportingrowsopentimes.h"
#include "rightscatalog.h"
#include "runningentry.h"
#include "smallservices.h"
#include "states.h"
#include "sysconfiggate.h"
#include "sysconfiguration.h"
#include "taskeditdialog.h"
#include "taskprint.h"
#include "tasktree.h"
#include "textphrasepicker.h"
#include "timestampsactiondialogs.h"
#include "timestampsexecutor.h"
#include "timestampsplitdialog.h"
#include "usermodulerules.h"
#include "userregistry.h"
#include "userreportsview.h"
#include "wtaccountsregistry.h"
#include "wtrulelists.h"

#include <QTimer>

namespace kl {

void KLInstallDesktop()
{
    // ---- the desktop's foundations: notifier, interaction, database windows
    InstallDesktopNotifier();
    KLInstallDesktopHosts();
    KLInstallDesktopInteraction();
    KLInstallDesktopAlertWindow();
    KLInstallExportProgressWindow();
    KLInstallXMLProgressWindow();
    KLInstallDesktopDatabaseDialogs();
    KLInstallConnectionDialog();
    KLInstallMainWindowsLayoutReset();
    // the business objects' work at patch levels, the price tables, the rights
    KLInstallModelPatchHooks();
    KLInstallPricetables();
    KLInstallRightListProvider();
    KLInstallSysConfigRightsGate();
    KLInstallPricegroupDialog();
    // the kit's icons for alerts and forms
    KLInstallKitHooks();

    // ---- pickers: the dialogs and the trees they show
    KLRegisterTreePickerDialogs();
    KLRegisterTodoPickerTree();
    KLRegisterClientPickerTree();
    KLRegisterContactListPickerTree();
    KLRegisterInvoicePickerTree();
    KLRegisterClientPicker();
    KLRegisterProjectPicker();
    // the employee picker and dialog, the workgroup picker tree and dialog
    KLRegisterUserDialogs();
    KLRegisterWTAccountDialogs();
    KLRegisterTextphraseDialogs();
    KLRegisterCatalogItemsSelect();
    KLInstallTextphraseMemo();

    // ---- each part's own dialogs and pages
    KLInstallRunningEntryHooks();
    KLInstallTimestampsExecutor();
    KLRegisterTimeEntryDialogs();
    KLRegisterTimestampsActionDialogs();
    KLRegisterProjectsTimestampsDrop();
    KLInstallProjectsTreeDialogs();
    KLInstallProjectItemsAccountedHook();
    KLInstallProjectItemsCommandDialogs();
    KLInstallProjectItemsBulkChanges();
    KLInstallProjectItemEditDialog();
    KLInstallProjectEditDialog();
    KLInstallClientListQuoteOpeners();
    KLInstallInvoiceEditDialog();
    KLInstallInvoiceTemplatePicker();
    KLInstallInvoiceItemSourceDialogs();
    KLInstallCatalogItemEditDialog();
    KLInstallContactEditDialog();
    KLInstallTelephonyDialogs();
    KLRegisterCallLogPages();
    KLInstallClientPageContacts();
    KLInstallClientPageProjects();
    KLInstallClientPageTodos();
    KLInstallClientPageTimes();
    KLInstallClientPageProjectItems();
    KLInstallClientPageInvoices();
    KLInstallClientPageQuotes();
    KLInstallClientPageCallLog();
    KLInstallClientPageOverview();
    KLInstallNoteListPages();
    KLInstallHistoryListPages();
    KLInstallDocumentListPages();
    KLInstallHistoryEditDialog();
    KLInstallNoteEditDialog();
    KLInstallDocumentEditDialog();
    KLInstallUserReportsPage();
    KLRegisterOverviewPages();
    KLInstallTaskPrintsAndTemplatePicker();
    KLInstallTodoEditDialog();
    KLInstallMailImportDialog();
    KLInstallReportingOpenTimesSource();

    // ---- prints and reports
    report::KLRegisterReportFunctions();
    report::KLInstallReportDesigner();
    KLInstallInvoicePrint();
    KLInstallProjectReportPrint();
    KLInstallEmailReport();
    KLInstallQuotePrint();
    KLInstallReminderPrint();

    // ---- the links between the parts
    KLInstallDesktopProjectLinks();
    KLInstallDesktopTimesLinks();
    KLInstallDesktopCommerceLinks();
    KLInstallDesktopTaskLinks();
    KLInstallDesktopUserLinks();
    KLInstallDesktopPlatformLinks();
    KLInstallDesktopItemEditOpener();
}

// ---- the program's life

namespace {

// The timer that asks the usage log which window is in front.
std::unique_ptr<QTimer> &applogPolling()
{
    static std::unique_ptr<QTimer> timer;
    return timer;
}

} // namespace

bool KLDesktopApplogSwitchedOn()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    const TConfiguration *settings = KLConfiguration();
    return sys && settings && sys->ModuleActiveApplog && sys->applog_active && settings->UseAppLog;
}

bool KLDesktopApplogPolling() { return applogPolling() != nullptr; }

void KLStartDesktopSessionServices()
{
    // telephony, Outlook and the sync client of the user as his row has them
    UserModuleRefreshSessionFlags();
    // the errors of the session go into the logbook
    KLLogbookCreate();
    KLLogbook()->Initialize();
    KLEndDesktopSessionServices();
    if (!KLDesktopApplogSwitchedOn())
        return;
    std::shared_ptr<TKLForegroundWindowProvider> provider = KLCreateForegroundWindowProvider();
    if (!provider)
        return;
    KLApplogCreate();
    TKLApplog *log = KLApplogger();
    log->SetProvider(std::move(provider));
    log->Initialize();
    applogPolling().reset(KLStartApplogPolling(log, nullptr));
}

void KLEndDesktopSessionServices()
{
    applogPolling().reset();
    if (TKLApplog *log = KLApplogger()) {
        // the program in front until now gets its entry
        if (log->IsLogging())
            log->StopLog(0);
        log->SetProvider(nullptr);
    }
}

struct TKLDesktopProgram::Private {
    std::unique_ptr<ScopedKLItemChangedHost> broadcast;
    bool session = false;
};

void KLReadDesktopCaches(TKLADConnection *main)
{
    if (TKLCaches *caches = KLCachesIfExist(); caches && !caches->Pricetables)
        if (const auto create = KLStartupHooks().createPricetables)
            caches->Pricetables = create();
    ReloadPricetables(main);
    KLReadWorkgroupCache(main);
}

TKLDesktopProgram::TKLDesktopProgram() : d(std::make_unique<Private>())
{
    // the slots first: the start-up reads the hooks of its later modules
    QVLocalizeInitialize();
    KLSetManualURLHook();
    KLInstallDesktop();
    // the process-wide objects in the order they build on each other
    KLFuncsInitialize();
    KLConfigInitialize();
    KLFuncsDBCoreInitialize();
    KLConfigurationCreate();
    WTRuleListsCreate();
    // the broadcast reaches the open trees of the windows
    d->broadcast = std::make_unique<ScopedKLItemChangedHost>(KLInstallDesktopItemChangedHost());
}

TKLDesktopProgram::~TKLDesktopProgram()
{
    EndSession();
    d->broadcast.reset();
    KLClearOnItemChanged();
    SetInteraction(nullptr);
    SetNotifier(nullptr);
    KLClearCurrentUser();
    KLApplogFree();
    KLLogbookFree();
    WTRuleListsFree();
    KLConfigurationFree();
    KLFuncsDBCoreFinalize();
    KLConfigFinalize();
    KLFuncsFinalize();
}

void TKLDesktopProgram::StartSession(TKLADConnection *main)
{
    // the user's look (GUI mode, fonts) from his settings
    if (TConfiguration *settings = KLConfiguration())
        settings->ReadConfig(KLCurrentUserNr());
    // the project states in use and their names, which the state filters offer
    KLReadProjectstates(main);
    KLReadDesktopCaches(main);
    // model objects and reads that open connections of their own reach the same database
    if (main)
        KLDBSetConnectionParamsText(main->Params());
    // the report module: its PDF export from the user's settings
    report::KLCreateReportModule();
    report::ConfigurePDFExport(report::KLReportModule()->pdfExport);
    KLStartDesktopSessionServices();
    d->session = true;
}

void TKLDesktopProgram::EndSession()
{
    if (!d->session)
        return;
    d->session = false;
    KLEndDesktopSessionServices();
    KLDBSetConnectionParamsText(QString());
    report::KLFreeReportModule();
}

} // namespace kl
