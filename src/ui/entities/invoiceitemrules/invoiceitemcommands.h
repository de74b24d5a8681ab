#pragma once
// The commands of the invoice item list without widgets: their codes, which
// code is enabled and which toolbar button shown (pure functions of the
// rights, read-only state, frame options, the focused and selected lines and
// the output type), the toolbar's buttons, the drop-down and context menus as
// data (kltreemenuitems.h), and the commands that only change the list's
// settings (grouping, open-time period and sum-up, print options).

#include "invoiceitemlist.h"
#include "kltreemenuitems.h"

#include <QList>
#include <QString>

namespace kl {

// The codes; a code is the tag of its button and menu entries.
enum TqvKLTreeInvoiceItemsPopupmenuCommand : quint8 {
    pmciiNewOpenPopupmenu, pmciiNew, pmciiNewFromCatalog, pmciiNewFromOpenTimes, pmciiNewFromOpenProjectItems,
    pmciiNewFromOpenTimesAutomatic, pmciiNewFromClipboard, pmciiNewSeperator, pmciiNewTitle, pmciiNewText,
    pmciiNewSubTotal, pmciiNewPageBreak, pmciiEditDateRange, pmciiEditProjectItem, pmciiDelete, pmciiAddComment,
    pmciiShowIncludedTimes, pmciiShowIncludedTimesOpenTimes, pmciiSetOpenTimesSumUpMode,
    pmciiToggleOpenTimesSumUpByUser, pmciiOpenTimesSumUpModePopupmenu, pmciiOrderPosUp, pmciiOrderPosDown,
    pmciiHideHours, pmciiShowOpenTimesToggle, pmciiDuplicate, pmciiMerge, pmciiCopyToInvoiceSubject,
    pmciiPrintInvoice, pmciiPreviewInvoice, pmciiEmailInvoice, pmciiPDFExportInvoice, pmciiXRechnungExportInvoice,
    pmciiSendToDatev, pmciiZugferdExportInvoice, pmciiPrintOptionsOpenPopupMenu, pmciiPrintOptionsTimestamplistToggle,
    pmciiCollapseAll, pmciiExpandAll, pmciiGroupByCategoryOn, pmciiGroupByCategoryOff, pmciiCategoryOpenPopupMenu,
    pmciiFilterCategory, pmciiGroupByOpenPopupmenu, pmciiGroupByNone, pmciiGroupByProject, pmciiGroupByCategory,
    pmciiGroupByDate, pmciiGroupByUser, pmciiGroupByMonth, pmciiGroupByInvoice, pmciiOpenTimesDateOpenPopupmenu,
    pmciiOpenTimesDateAll, pmciiOpenTimesDateToday, pmciiOpenTimesDateYesterday, pmciiOpenTimesDateThisWeek,
    pmciiOpenTimesDateLastWeek, pmciiOpenTimesDateThisMonth, pmciiOpenTimesDateLastMonth, pmciiOpenTimesDateThisYear,
    pmciiOpenTimesDateLastYear, pmciiFilterStatusOpenPopupmenu, pmciiFilterStatusShowAll
};
inline constexpr int KLInvoiceItemsCommandCount = int(pmciiFilterStatusShowAll) + 1;

// Rights of the commands besides "Rechnung bearbeiten" (the model's env).
inline constexpr char16_t KLRightInvoicesView[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";      // "Rechnungen anzeigen"
inline constexpr char16_t KLRightInvoicePrint[] = u"{55E0DF89-BFBA-4A01-A50D-654E91D47892}";      // "Rechnung drucken"
inline constexpr char16_t KLRightProjectItemCreate[] = u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}"; // "Projektleistung anlegen"
inline constexpr char16_t KLRightClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";       // "Kunden anzeigen"
inline constexpr char16_t KLRightTasksView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";         // "Aufgaben ansehen"
inline constexpr char16_t KLRightActivitiesView[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";
inline constexpr char16_t KLRightPriceListsView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";

// The rights, modules and settings the commands read.
struct TKLInvoiceItemsCommandEnv {
    bool rightView = true;              // "Rechnungen anzeigen"
    bool rightPrint = true;             // "Rechnung drucken"
    bool rightCreateProjectItem = false;
    bool rightClientsView = true;
    bool rightTasksView = true;
    bool rightActivitiesView = true;
    bool rightPriceListsView = true;
    bool moduleProjectItems = false;    // ModuleActiveProjectItems
    bool moduleClients = true;          // ModuleActiveClients
    bool moduleTodo = true;             // ModuleActiveTodo
    bool singleUser = false;            // KLIsSingleUser
    bool pricetablesActive = false;     // IsPricetablesActive
    bool datevEmail = false;            // company_datev_email is set
};
// As the running program has them.
TKLInvoiceItemsCommandEnv KLInvoiceItemsCommandEnvFromSession();

// The list's state a command's rules read besides its lines.
struct TKLInvoiceItemsCommandState {
    TKLInvoiceItemsCommandEnv env;
    bool readOnly = false;
    bool disabledNew = false;           // klopActionDisabledNew
    bool disabledEdit = false;          // klopActionDisabledEdit
    bool disabledDelete = false;        // klopActionDisabledDelete
    bool disabledPrint = false;         // klopActionDisabledPrint
    bool enabled = true;                // the list and its parents are enabled
    bool hasRead = true;                // the list has been read
    bool anyExpanded = true;            // some node is expanded
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    TKLInvoiceItemPos focused;          // the line of the command's key
    int selectedCount = 0;              // selected lines
    bool clipboardHasItems = false;     // the clipboard text holds a valid invoice line
    QString insertKeyName = QStringLiteral("Einfg");
    QString ctrlInsertKeyName = QStringLiteral("Strg+Einfg");
};

// Some line bills time entries, and some of them are not tied yet.
bool KLInvoiceItemsHasTimeItems(const TKLInvoiceItemListModel &model);
bool KLInvoiceItemsHasUnsavedTimeItems(const TKLInvoiceItemListModel &model);
// Some root line has children; all shown lines (children included).
bool KLInvoiceItemsRootHasChildren(const TKLInvoiceItemListModel &model);
int KLInvoiceItemsNodeCount(const TKLInvoiceItemListModel &model);

// Whether the code may run now (always false while the list is disabled).
bool InvoiceItemsCheckEnabled(const TKLInvoiceItemListModel &model, int code, const TKLInvoiceItemsCommandState &state);
// Whether the toolbar shows the button of the code (before the allowed-buttons map).
bool InvoiceItemsCheckVisible(const TKLInvoiceItemListModel &model, int code, const TKLInvoiceItemsCommandState &state);
// The codes the toolbar may offer (the allowed-buttons map starts with them).
QList<int> InvoiceItemsAvailableToolbarCommands(const TKLInvoiceItemListModel &model,
                                                const TKLInvoiceItemsCommandState &state);

// One place of the toolbar in order: a button (tag at least 0) or a separator.
enum class TKLInvoiceItemsToolKind : quint8 { Button, DropDown, Check, Separator };
struct TKLInvoiceItemsTool {
    TKLInvoiceItemsToolKind kind = TKLInvoiceItemsToolKind::Button;
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    QString name;                       // the separator's name
};
const QList<TKLInvoiceItemsTool> &KLInvoiceItemsToolbar();
// The picture of the open-time period button for the period.
int KLInvoiceItemsOpenTimesDateImage(TqvKLTreeFilterDate value);

// ---- menus
TKLTreeMenu KLInvoiceItemsNewMenu(const TKLInvoiceItemListModel &model, const TKLInvoiceItemsCommandState &state);
TKLTreeMenu KLInvoiceItemsPrintOptionsMenu(const TKLInvoiceItemListModel &model, const TKLInvoiceItemsCommandState &state);
TKLTreeMenu KLInvoiceItemsGroupByMenu(const TKLInvoiceItemListModel &model, const TKLInvoiceItemsCommandState &state);
TKLTreeMenu KLInvoiceItemsOpenTimesSumUpMenu(const TKLInvoiceItemListModel &model,
                                             const TKLInvoiceItemsCommandState &state);
TKLTreeMenu KLInvoiceItemsOpenTimesDateMenu(const TKLInvoiceItemListModel &model,
                                            const TKLInvoiceItemsCommandState &state);
// The drop-down of the toolbar button with the tag (0, 20, 35, 43, 51),
// titled when the toolbar shows no captions; empty for others.
TKLTreeMenu KLInvoiceItemsDropdownMenu(int tag, const TKLInvoiceItemListModel &model,
                                       const TKLInvoiceItemsCommandState &state);
// The context menu of the focused line, tidied.
TKLTreeMenu KLInvoiceItemsPopupMenu(const TKLInvoiceItemListModel &model, const TKLInvoiceItemsCommandState &state);

// ---- commands over the settings

// What a settings command did and what the list is to do afterwards.
struct TKLInvoiceItemsSettingCommand {
    bool handled = false;
    bool rereadOpenTimes = false;       // the open-time preview is to be read again
    bool filterDateChanged = false;     // OnFilterDateChanged fires
    bool reread = false;                // the order of the statement changed: read again
};
// Runs 18, 19, 23 (on the focused line), 24, 36, 39, 40, 44, 45, 49, 50 and
// 52 to 60 on the model, marking it modified as each does; other codes are
// not handled.
TKLInvoiceItemsSettingCommand InvoiceItemsRunSettingCommand(TKLInvoiceItemListModel &model, int code,
                                                            const TKLInvoiceItemPos &focused,
                                                            const QString &data = QString());

} // namespace kl
