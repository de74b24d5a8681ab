// The toolbars, menus and commands of both reporting trees: the look the
// headless rules take, the buttons from their table with their state, the
// drop-down and popup menus from the menus held as data, the dispatcher
// with the dialogs it opens, and the actions New, Edit, Print and Delete.
#include "reportingcommands.h"

#include "reportingtree.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_desktop.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "tasksfrom.h"
#include "timeadddialog.h"
#include "timestampsmenureader.h"
#include "usereditentry.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace kl {

Q_LOGGING_CATEGORY(klReportingCommandsLog, "kl.reports.analytics.commands")

KL_DEFINE_SLOT(KLReportingOpenClientHook)

KL_DEFINE_SLOT(KLReportingOpenProjectHook)

KL_DEFINE_SLOT(KLReportingOpenWorkgroupHook)

KL_DEFINE_SLOT(KLReportingNewInvoiceHook)

KL_DEFINE_SLOT(KLReportingTimeAddHook)

namespace {

namespace r = reportingrights;

int currencyImage() { return KLGetCurrencyImageIndex(false); }

// A dialog that is not installed answers "cancelled".
bool openThroughHook(const THookSlot<TKLReportingOpenHook> &slot, const char *what, QWidget *owner, const QString &key)
{
    if (const TKLReportingOpenHook hook = slot.get())
        return hook(owner, key);
    // The log line is the only trace of a missing dialog; the caller gets the same false as for a
    // cancelled one.
    qCInfo(klReportingCommandsLog) << what << "is not installed: nothing opened";
    return false;
}

// What both trees do alike; Tree is one of the two classes.
template <typename Tree>
struct Commands {
    using Command = decltype(Tree::AvailableToolbarCommands.members().value(0));

    // The class decides at compile time which of the two command tables the rules use. The same
    // tag number can mean different commands in the two trees, so it must go to the rules together
    // with this kind.
    static TKLReportingTree kind()
    {
        return std::is_same_v<Tree, TqvKLTreeReporting> ? TKLReportingTree::Times : TKLReportingTree::Projects;
    }

    // The commands of a tree are numbered from 0 without gaps: with a count of 30, tag 29 is a
    // command and tag 30 is not. Tags outside the range belong to the base class.
    static bool isCommand(int tag) { return tag >= 0 && tag < KLReportingCommandCount(kind()); }

    // Takes a snapshot of all the state the headless rules may ask for: rights, options, toolbars,
    // choices and the row concerned. It is not kept between calls, and changing it does not change
    // the tree until the choices are written back, as execute does.
    static TKLReportingMenuLook look(const Tree &t, const QString &guid_nr)
    {
        TKLReportingMenuLook l;
        // Only the base part is assigned, and it comes first because fields below, such as the
        // price tables, the currencies and the archives, read the module flags it brings.
        static_cast<TKLReportingLook &>(l) = t.Look();
        l.tree = kind();
        if (const TSysConfiguration *sys = KLSysConfiguration())
            l.workgroupMode = sys->WorkgroupMode;
        // IsPricetablesActive is asked only when the module is there.
        l.pricetablesActive = l.modulePricetables && IsPricetablesActive();
        l.readOnly = t.GetReadOnly();
        l.controlChainEnabled = IsControlChainEnabled(&t);
        l.disabledNew = t.HasOption(klopActionDisabledNew);
        l.disabledPrint = t.HasOption(klopActionDisabledPrint);
        l.disabledExport = t.HasOption(klopActionDisabledExport);
        l.disabledEdit = t.HasOption(klopActionDisabledEdit);
        l.displayDataWithoutMaster = t.DisplayDataWithoutMaster();
        l.showButtonHelp = t.HasOption(klopShowButtonHelp);
        l.showButtonRefresh = t.HasOption(klopShowButtonRefresh);
        QToolBar *main = t.Toolbar();
        l.hasMainToolbar = main != nullptr;
        // Without a main toolbar the captions count as shown.
        l.toolbarShowsCaptions = !main || KLToolbarShowsCaptions(main);
        QToolBar *views = t.GetToolbarViews(true);
        // A missing views toolbar counts as the main one, and so does a missing filter toolbar
        // below.
        l.viewsToolbarIsMain = !views || views == main;
        QToolBar *filter = t.GetToolbarFilter(true);
        l.filterToolbarIsMain = !filter || filter == main;
        // Without a main toolbar both the collapse and the expand button count as hidden.
        for (int tag : {KLReportingCommandNumber(kind(), TKLReportingAction::CollapseAll),
                        KLReportingCommandNumber(kind(), TKLReportingAction::ExpandAll)})
            if (!main || !IsToolbuttonVisible(main, tag))
                l.hiddenButtons.insert(tag);
        l.chartAssigned = t.Chart() != nullptr;
        // The text of the last statement tells whether a read took place, so a read that brought
        // no rows counts too.
        l.hasBeenRead = !t.SQL_data.isEmpty();
        l.nodeCount = t.TotalCount();
        l.reportItemCount = t.Count();
        l.rootHasChildren = t.RootNodesHaveChildren();
        l.anyExpanded = t.AreNodesExpanded();
        l.masterClient_Nr = t.View.MasterClient_Nr;
        l.masterProject_Nr = t.View.MasterProject_Nr;
        KLReportingTakeChoices(l, t.View);
        // A key that is empty or matches no row falls back to the selected row; when there is none
        // either, the focused row of the look stays unset.
        const typename Tree::Rec *rec = guid_nr.isEmpty() ? nullptr : t.FindByNr(guid_nr);
        if (!rec)
            rec = t.SelectedData();
        if (rec)
            l.focused = KLReportingRowOf(*rec);
        l.userfieldCaptions = t.UserfieldCaptions();
        // The lists are functions, so their reading waits until a rule calls them. They capture
        // copies of the flags: a reference to l would dangle once the look is returned.
        l.currencies = [clients = l.moduleClients, tables = l.modulePricetables, archive = l.moduleBookingArchive] {
            return KLReadReportingCurrencies(clients, tables, archive);
        };
        l.projecttypes = [] { return KLReadMenuProjecttypes(); };
        // With a single workgroup the archives are read for the user's main workgroup; in the
        // other modes an empty number is passed.
        l.bookingArchives = [single = l.workgroupMode == klwmSingleworkgroup] {
            return KLReadMenuBookingArchives(single ? KLCurrentUser().mainWorkgroupNr : QString());
        };
        return l;
    }

    static void initialize(Tree &t)
    {
        // The set starts empty, so a second call drops commands that the present look no longer
        // offers.
        t.AvailableToolbarCommands = {};
        for (int c : KLReportingAvailableCommands(look(t, QString())))
            t.AvailableToolbarCommands.include(Command(c));
        // a tag the map holds keeps the user's choice
        for (Command c : t.AvailableToolbarCommands.members())
            t.VisibleButtons.try_emplace(int(c), true);
    }

    static void createToolbar(Tree &t)
    {
        QToolBar *main = t.Toolbar();
        if (!main)
            return;
        // Without a filter toolbar of its own the tree puts the filter buttons on the main one;
        // refreshButtons must resolve the bar in the same way to find them again.
        QToolBar *filter = t.GetToolbarFilter(false);
        if (!filter)
            filter = main;
        // The call goes through the tree's ClearMenu, so both the base class and clearMenu below
        // work on the menu each time the handler runs.
        const auto popup = [&t](QObject *sender) {
            if (auto *menu = dynamic_cast<QMenu *>(sender))
                t.ClearMenu(menu);
        };
        const TKLReportingMenuLook l = look(t, QString());
        for (const TKLReportingToolbutton &b : KLReportingToolbuttons(l, currencyImage())) {
            const bool dropDown = b.kind == TKLTreeButtonKind::DropDown || b.kind == TKLTreeButtonKind::DropDownChecks;
            // Buttons without a drop-down get an empty function as their handler.
            t.AddTableToolbutton(b.filterBar ? filter : main, b.kind, b.caption, b.tag, b.image, b.hint,
                                 dropDown ? popup : std::function<void(QObject *)>{});
        }
        // Every button of the table has been added whatever its state; this call then shows, hides
        // and enables them.
        refreshButtons(t);
    }

    // Shows, enables and presses the buttons for the state now.
    static void refreshButtons(Tree &t)
    {
        QToolBar *main = t.Toolbar();
        if (!main)
            return;
        QToolBar *filter = t.GetToolbarFilter(false);
        if (!filter)
            filter = main;
        // One look serves all the buttons of a pass, so they are judged by the same state and the
        // look is not built again for each.
        const TKLReportingMenuLook l = look(t, QString());
        const std::vector<TKLReportingToolbutton> buttons = KLReportingToolbuttons(l, currencyImage());
        for (const TKLReportingToolbutton &b : buttons) {
            QToolBar *bar = b.filterBar ? filter : main;
            // Separators are found by their caption instead of a tag. The one named sepVisibility
            // is left out here because it follows its button, handled below.
            if (b.kind == TKLTreeButtonKind::Separator) {
                if (b.caption != QLatin1String("sepVisibility"))
                    t.SetSeparatorVisible(bar, b.caption, KLReportingSeparatorVisible(l, b));
                continue;
            }
            // The visibility filter is no command of the rules: the tree itself answers whether it
            // shows, and its separator appears and disappears with it.
            if (b.tag == kKLTreeVisibilityButtonTag) {
                const bool shown = t.IsVisibilityFilterButtonVisible();
                t.SetToolbuttonVisibleByTag(bar, b.tag, shown);
                t.SetSeparatorVisible(bar, QStringLiteral("sepVisibility"), shown);
                continue;
            }
            t.SetToolbuttonVisibleByTag(bar, b.tag, KLReportingButtonVisible(l, b.tag));
            // Only tags in the command range are enabled or disabled here; a button with another
            // tag keeps its enabled state.
            if (isCommand(b.tag))
                if (TToolbuttonExtended *button = GetToolbuttonByTag(bar, b.tag))
                    button->setEnabled(KLReportingCheckEnabled(l, b.tag));
        }
        // The rounding button is looked up on the main toolbar and shows as pressed while the view
        // rounds by timestamp.
        const int round = KLReportingCommandNumber(kind(), TKLReportingAction::RoundToggle);
        if (TToolbuttonExtended *button = GetToolbuttonByTag(main, round))
            button->setChecked(t.View.RoundMode == rtsmTimestamp);
        // The user's choice of buttons is applied after the rules have set theirs, and the
        // separators are tidied last because they depend on which buttons finally show.
        t.ApplyVisibleButtons();
        TidyToolbarSeparators(main);
        // When both names stand for the same bar, it is tidied once.
        if (filter != main)
            TidyToolbarSeparators(filter);
    }

    // The items are added to what the menu already holds, so a caller that wants a fresh menu must
    // empty it first. Separators doubled by the joining are removed afterwards.
    static void fill(Tree &t, QMenu *menu, const TKLTreeMenu &items)
    {
        KLAddTreeMenuItems(t, menu, nullptr, items);
        t.PopupmenuStripDuplicateSeperators(menu);
    }

    static void clearMenu(Tree &t, QMenu *menu)
    {
        // Menus that do not belong to a toolbar button carry no tag to choose the content by and
        // are left as they are.
        auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
        if (!dropdown)
            return;
        const int print = KLReportingCommandNumber(kind(), TKLReportingAction::Print);
        // A true answer means the base class has dealt with this menu, so nothing is removed or
        // filled here.
        if (t.SharedToolbarMenuPopup(menu, dropdown->Tag, print))
            return;
        // The list of actions is a copy, so removing items while walking it does no harm. Actions
        // of other types stay in the menu.
        for (QAction *a : menu->actions())
            if (dynamic_cast<TMenuItemExtended *>(a)) {
                menu->removeAction(a);
                // The deletion waits for the event loop, because an action may still be in the
                // middle of its own signal.
                a->deleteLater();
            }
        fill(t, menu, KLReportingDropDownMenu(look(t, QString()), dropdown->Tag));
    }

    static void popup(Tree &t, QObject *sender)
    {
        // A sender without a menu is ignored.
        if (QMenu *menu = t.PopupMenuOf(sender))
            fill(t, menu, KLReportingPopupMenu(look(t, QString()), currencyImage()));
    }

    // The answer says whether the tag belongs to this tree's commands, not whether the command
    // achieved anything; on false the caller hands the click to the base class.
    static bool click(Tree &t, int tag, const QString &data)
    {
        if (!isCommand(tag))
            return false;
        QString result;
        t.ExecutePopupmenuCommand(Command(tag), QString(), result, data);
        return true;
    }

    // The dialogs and actions of a command's step; the session's right is asked again.
    static void runStep(Tree &t, const TKLReportingMenuLook &l, TKLReportingEffect &e, QString &key)
    {
        QWidget *owner = t.window();
        using S = TKLReportingStep;
        switch (e.step) {
        case S::None: break;
        // The key goes by reference: what the action leaves in it is the key that execute
        // afterwards reads with and reports.
        case S::New: t.ExecuteActionNew(key); break;
        case S::Print: t.ExecuteActionPrint(key, QString()); break;
        case S::Export: {
            // Export needs both rights, the one for reports and the one for data, and must not be
            // switched off by the tree's option.
            if (!l.holds(r::ReportExport) || !l.holds(r::DataExport) || l.disabledExport)
                break;
            QString file;
            // The file is opened only after a successful export; its local path is turned into a
            // URL for the desktop.
            if (t.ExportToFile(exExcel, file, false))
                CurrentDesktopHost()->openUrl(QUrl::fromLocalFile(file).toString());
            break;
        }
        case S::CollapseAll: t.FullCollapse(); break;
        case S::ExpandAll: t.FullExpand(); break;
        case S::DropDown: {
            // A command meant for the filter bar falls back to the main toolbar when there is no
            // filter bar. If the button is hidden, no menu opens.
            QToolBar *bar = e.dropDownOnMain ? t.Toolbar() : t.GetToolbarFilter(false);
            if (!bar)
                bar = t.Toolbar();
            if (bar && IsToolbuttonVisible(bar, e.dropDownTag))
                t.OpenToolbarButtonMenu(e.dropDownTag, !e.dropDownOnMain);
            break;
        }
        case S::OpenClient:
            if (l.holds(r::ClientsView))
                openThroughHook(KLReportingOpenClientHook(), "the client dialog", owner, e.key);
            break;
        case S::OpenProject:
            if (l.holds(r::ProjectView))
                openThroughHook(KLReportingOpenProjectHook(), "the project dialog", owner, e.key);
            break;
        case S::OpenUser:
            if (l.holds(r::UsersView))
                ShowUserEdit(owner, e.key);
            break;
        case S::OpenTodo:
            if (l.holds(r::TodosView))
                ShowTodoEditByNr(owner, e.key, 0);
            break;
        case S::OpenWorkgroup: openThroughHook(KLReportingOpenWorkgroupHook(), "the workgroup dialog", owner, e.key); break;
        case S::DateRange: {
            // The dialog works on copies, so cancelling leaves the filter as it was. Missing or
            // reversed dates are mended first: a start of 0 becomes today, and an end before the
            // start becomes the start, so 0 and 0 offer today to today.
            TDateTime from = t.View.FilterDateFrom;
            TDateTime till = t.View.FilterDateTill;
            if (from <= 0)
                from = t.Today();
            if (till < from)
                till = from;
            if (!t.AskDateRange(from, till))
                break;
            t.View.FilterDate = klfdDateUserdefined;
            t.View.FilterDateFrom = from;
            t.View.FilterDateTill = till;
            // These two flags are set here and not by the rules, since only now is it known that
            // the user confirmed a range; execute reads them after the step.
            e.filterDateChanged = true;
            e.reread = true;
            break;
        }
        case S::InvoiceClient:
        case S::InvoiceProject:
            // A new invoice needs the right, the module and a tree that is not read-only.
            if (!l.holds(r::InvoiceNew) || !l.moduleInvoice || l.readOnly)
                break;
            if (const TKLReportingInvoiceHook hook = KLReportingNewInvoiceHook().get())
                hook(owner, e.key, e.step == S::InvoiceProject ? e.project_nr : QString());
            else
                qCInfo(klReportingCommandsLog) << "the invoice dialog is not installed: nothing opened";
            break;
        }
    }

    static void execute(Tree &t, int command, QString &result, const QString &data)
    {
        // the command runs on the focused row
        QString key = t.SelectedReportItem_Nr();
        if (t.OnBeforeExecuteCommand) {
            bool handled = false;
            t.OnBeforeExecuteCommand(&t, command, key, handled);
            // A handler that reports the command as handled ends it here: nothing is saved, read
            // or refreshed, and OnAfterExecuteCommand is not emitted.
            if (handled) {
                result.clear();
                return;
            }
        }
        // Only the time-entry tree lets pending events run first, without user input. It does so
        // before the look is taken, so the look includes what those events changed.
        if (kind() == TKLReportingTree::Times)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        TKLReportingMenuLook l = look(t, key);
        TKLReportingEffect e = KLReportingApplyCommand(l, command, data);
        // The choices are written back to the view before the step runs, so a dialog, the chart or
        // a read that follows already works with the new settings.
        KLReportingGiveChoices(l, t.View);
        runStep(t, l, e, key);
        // This is asked after the step because the date dialog sets the flag during it.
        if (e.filterDateChanged && t.OnFilterDateChanged)
            t.OnFilterDateChanged();
        if (e.displayStatus)
            t.DisplayStatus();
        if (e.calcChart)
            t.CalcChart();
        // The settings are saved before the read, so they are kept whatever the read brings.
        t.WriteUserparams(QString(), 0);
        if (e.reread)
            t.Read(key);
        // The buttons are refreshed after the read because their state depends on row counts and
        // on the selected row; the signal comes last and finds the tree up to date.
        refreshButtons(t);
        Q_EMIT t.OnAfterExecuteCommand(command, key);
    }

    static bool actionNew(Tree &t, QString &key)
    {
        if (!t.CheckEnabled(Command(KLReportingCommandNumber(kind(), TKLReportingAction::NewTimestamp))))
            return false;
        // The incoming key is not used as a preset: it is emptied here and filled again only if a
        // handler does so.
        key.clear();
        Q_EMIT t.OnBeforeRead();
        bool result = false;
        // An installed handler replaces the built-in dialog altogether, presets included.
        if (t.OnActionNewClicked) {
            t.OnActionNewClicked(&t, key, result);
        } else {
            TKLTimeAddPreset preset;
            // The user filter may hold several numbers separated by semicolons; the first one is
            // taken, so A;B gives A. An empty filter gives the current user.
            const QString filterUser = t.View.FilterUser_Nr.section(u';', 0, 0).trimmed();
            preset.user_nr = filterUser.isEmpty() ? KLCurrentUserNr() : filterUser;
            preset.project_nr = t.View.MasterProject_Nr;
            // The selected row counts only while the tree has the focus. Its user then replaces
            // the one from the filter, whereas its project is used only if the view has no master
            // project.
            if (t.hasFocus())
                if (const typename Tree::Rec *rec = t.SelectedData()) {
                    if (IsGUIDSet(rec->user_nr))
                        preset.user_nr = rec->user_nr;
                    if (preset.project_nr.isEmpty() && IsGUIDSet(rec->project_nr))
                        preset.project_nr = rec->project_nr;
                }
            preset.client_nr = t.View.MasterClient_Nr;
            preset.itemDate = t.Today();
            if (const TKLReportingTimeAddHook hook = KLReportingTimeAddHook().get())
                result = hook(t.window(), preset);
            else
                qCInfo(klReportingCommandsLog) << "the time-entry dialog is not installed: nothing opened";
        }
        // Only a confirmed entry leads to a new read. The built-in dialog returns no key, so the
        // key is still empty then; the project analysis takes that as a request to keep the
        // selected item.
        if (result)
            t.Read(key);
        return result;
    }

    static bool actionPrint(Tree &t, const QString &guid_nr)
    {
        // An empty key stands for the selected row.
        return t.PrintThroughHost(guid_nr.isEmpty() ? t.SelectedReportItem_Nr() : guid_nr);
    }

    // Edit of the focused row: the open command its kind and the sum-up mode name.
    static bool actionEdit(Tree &t, const QString &guid_nr)
    {
        if (t.HasOption(klopActionDisabledEdit))
            return false;
        // A read-only state stops editing in the time-entry tree only; in the project analysis the
        // check of the option above is the sole refusal here.
        if (kind() == TKLReportingTree::Times && t.GetReadOnly())
            return false;
        QString key = guid_nr.isEmpty() ? t.SelectedReportItem_Nr() : guid_nr;
        // An installed handler decides alone, and its answer is returned unchanged.
        if (t.OnActionEditClicked) {
            bool result = false;
            t.OnActionEditClicked(&t, key, result);
            return result;
        }
        const TKLReportingMenuLook l = look(t, key);
        const TKLReportingAction action = KLReportingEditAction(l);
        // The rules found nothing to open for this row.
        if (action == TKLReportingAction::None)
            return false;
        QString result;
        t.ExecutePopupmenuCommand(Command(KLReportingCommandNumber(kind(), action)), key, result);
        // True means that an open command was run; it does not tell whether its dialog opened or
        // was confirmed.
        return true;
    }
};

using TimesCommands = Commands<TqvKLTreeReporting>;
using ProjectCommands = Commands<TqvKLTreeReportingAnalytics>;

} // namespace

TKLReportingMenuLook KLReportingMenuLookOf(const TqvKLTreeReporting &tree, const QString &guid_nr)
{
    return TimesCommands::look(tree, guid_nr);
}

TKLReportingMenuLook KLReportingMenuLookOf(const TqvKLTreeReportingAnalytics &tree, const QString &guid_nr)
{
    return ProjectCommands::look(tree, guid_nr);
}

// ---- the time-entry evaluation

void TqvKLTreeReporting::Initialize(int settingsid)
{
    // The available commands and the default visibility are in place before the base class
    // initializes, and the buttons are refreshed once both are done.
    TimesCommands::initialize(*this);
    TqvKLCustomTree::Initialize(settingsid);
    RefreshToolbuttons();
}

void TqvKLTreeReporting::ExecutePopupmenuCommand(TqvKLTreeReportingPopupmenuCommand command, const QString &,
                                                 QString &result, const QString &data)
{
    TimesCommands::execute(*this, int(command), result, data);
}

bool TqvKLTreeReporting::CheckEnabled(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr) const
{
    // Each call builds a complete look. Code that asks about many commands in a row should build
    // one look and put its questions to the rules, as refreshButtons does.
    return KLReportingCheckEnabled(TimesCommands::look(*this, guid_nr), int(command));
}

bool TqvKLTreeReporting::CheckVisible(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr) const
{
    return KLReportingButtonVisible(TimesCommands::look(*this, guid_nr), int(command));
}

void TqvKLTreeReporting::CreateToolbar()
{
    // The base class creates its part first, because createToolbar returns without adding a button
    // when there is no main toolbar.
    TqvKLCustomTree::CreateToolbar();
    TimesCommands::createToolbar(*this);
    DisplayStatus();
}

void TqvKLTreeReporting::RefreshToolbuttons() { TimesCommands::refreshButtons(*this); }

void TqvKLTreeReporting::ClearMenu(QMenu *menu)
{
    // The base class sees the menu first; clearMenu then replaces the items of a toolbar
    // drop-down.
    TqvKLCustomTree::ClearMenu(menu);
    TimesCommands::clearMenu(*this, menu);
}

void TqvKLTreeReporting::PopupmenuPopup(QObject *Sender)
{
    // The base class runs first, and the entries of this tree are added after whatever the menu
    // then holds.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    TimesCommands::popup(*this, Sender);
}

void TqvKLTreeReporting::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    // The item's String1 travels along as the command's data, so several items can share one tag
    // and differ in their value. Unknown senders and tags go to the base class.
    if (!item || !TimesCommands::click(*this, item->Tag, item->String1))
        TqvKLCustomTree::PopupmenuClick(Sender);
}

void TqvKLTreeReporting::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    // A toolbar button carries no value, so the command gets empty data.
    if (!button || !TimesCommands::click(*this, button->Tag, QString()))
        TqvKLCustomTree::ToolbuttonClick(Sender);
}

bool TqvKLTreeReporting::ExecuteActionNew(QString &guid_nr) { return TimesCommands::actionNew(*this, guid_nr); }
bool TqvKLTreeReporting::ExecuteActionEdit(const QString &guid_nr) { return TimesCommands::actionEdit(*this, guid_nr); }
bool TqvKLTreeReporting::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return TimesCommands::actionPrint(*this, guid_nr);
}
// Nothing can be deleted from this evaluation; the answer is always false.
bool TqvKLTreeReporting::ExecuteActionDelete(const QString &) { return false; }

// ---- the project analysis

void TqvKLTreeReportingAnalytics::Initialize(int settingsid)
{
    // The same order as in the time-entry tree: commands, base class, buttons.
    ProjectCommands::initialize(*this);
    TqvKLCustomTree::Initialize(settingsid);
    RefreshToolbuttons();
}

void TqvKLTreeReportingAnalytics::ExecutePopupmenuCommand(TqvKLTreeReportingAnalysisPopupmenuCommand command,
                                                          const QString &, QString &result, const QString &data)
{
    // The number is read against the project table, since ProjectCommands fixes the kind of tree.
    ProjectCommands::execute(*this, int(command), result, data);
}

bool TqvKLTreeReportingAnalytics::CheckEnabled(TqvKLTreeReportingAnalysisPopupmenuCommand command,
                                               const QString &guid_nr) const
{
    // An empty guid_nr asks about the selected row, because the look falls back to it.
    return KLReportingCheckEnabled(ProjectCommands::look(*this, guid_nr), int(command));
}

bool TqvKLTreeReportingAnalytics::CheckVisible(TqvKLTreeReportingAnalysisPopupmenuCommand command,
                                               const QString &guid_nr) const
{
    // This is the rules' answer alone; a button may still be hidden on screen by the user's own
    // choice, which refreshButtons applies separately.
    return KLReportingButtonVisible(ProjectCommands::look(*this, guid_nr), int(command));
}

void TqvKLTreeReportingAnalytics::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    ProjectCommands::createToolbar(*this);
    // The status is displayed last, once the toolbar holds its buttons.
    DisplayStatus();
}

void TqvKLTreeReportingAnalytics::RefreshToolbuttons() { ProjectCommands::refreshButtons(*this); }

void TqvKLTreeReportingAnalytics::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    ProjectCommands::clearMenu(*this, menu);
}

void TqvKLTreeReportingAnalytics::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    ProjectCommands::popup(*this, Sender);
}

void TqvKLTreeReportingAnalytics::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    // click refuses tags outside the project analysis's own range, and those reach the base class.
    if (!item || !ProjectCommands::click(*this, item->Tag, item->String1))
        TqvKLCustomTree::PopupmenuClick(Sender);
}

void TqvKLTreeReportingAnalytics::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !ProjectCommands::click(*this, button->Tag, QString()))
        TqvKLCustomTree::ToolbuttonClick(Sender);
}

bool TqvKLTreeReportingAnalytics::ExecuteActionNew(QString &guid_nr) { return ProjectCommands::actionNew(*this, guid_nr); }
bool TqvKLTreeReportingAnalytics::ExecuteActionEdit(const QString &guid_nr)
{
    return ProjectCommands::actionEdit(*this, guid_nr);
}
bool TqvKLTreeReportingAnalytics::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    // The second argument is not used; printing depends on the key alone.
    return ProjectCommands::actionPrint(*this, guid_nr);
}
// The project analysis deletes nothing either and always answers false.
bool TqvKLTreeReportingAnalytics::ExecuteActionDelete(const QString &) { return false; }

} // namespace kl
