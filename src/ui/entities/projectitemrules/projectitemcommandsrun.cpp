// The commands of the project items list: the dispatcher and the actions.

#include "projectitemcommandsrun.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "itemcopies.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kl_sysutils.h"
#include "kltransaction.h"
#include "projectguards.h"
#include "sharedtexts.h"
#include "itemvat.h"

#include <QLoggingCategory>

namespace kl {

// Runs one popup-menu command of the project items list on a host and holds the actions and
// catalog writes behind those commands. The dispatcher takes one snapshot of the list, checks the
// command's rule, offers the command to the host's before-event and then lets a large switch do
// the work. The switch answers with an outcome that decides whether the settings are written, the
// list is read again and the after-event fires. The new, edit, delete, print and catalog actions
// take their own snapshot and check rights themselves, and they read the list on their own, so the
// dispatcher must not read it a second time for them. Work done elsewhere goes through hooks, and
// an unset hook counts as not done.
Q_LOGGING_CATEGORY(klProjectItemsCommandsLog, "kl.projectitems.commands")

namespace {

using Command = TqvKLTreeProjectItemsPopupmenuCommand;

// The hook's function, or none (logged: the command does nothing).
template <typename F>
F hookOf(const THookSlot<F> &slot, Command command, const char *name)
{
    // The function is copied out of the slot, so a running call keeps its own copy even if the
    // slot is set anew while a dialog is open.
    F f = slot.get();
    if (!f)
        qCInfo(klProjectItemsCommandsLog) << "command" << int(command) << "not run: no" << name;
    return f;
}

// The number in the text; 0 for an empty text or one that is no number.
int numberIn(const QString &text)
{
    // Text that is no number is thus the same as "0". A caller for whom 0 is a real choice cannot
    // tell the two apart, so each one settles for itself what 0 or an out-of-range number means.
    return StrToIntDef(text.trimmed(), 0);
}

template <typename Set, typename Member>
void flip(Set &set, Member member)
{
    if (set.contains(member))
        set.exclude(member);
    else
        set.include(member);
}

// The date filters of the commands pmcpiFilterDateAll .. pmcpiFilterDateUserdefined, in command order.
constexpr TqvKLTreeFilterDate kFilterDateOfCommand[] = {
    klfdDateAll,      klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear, klfdDateLastYear, klfdDateUserdefined};
// The table is indexed by the distance from pmcpiFilterDateAll, so the command two places after it
// gives entry 2, klfdDateYesterday. The assertion catches a wrong length only; two swapped entries
// would still compile, so a new command needs its entry at the same position.
static_assert(std::size(kFilterDateOfCommand) == pmcpiFilterDateUserdefined - pmcpiFilterDateAll + 1);

std::optional<TqvKLTreeProjectItemsGroupBy> groupByOf(Command command)
{
    switch (command) {
    case pmcpiGroupByNone: return klgbpiNone;
    case pmcpiGroupByProject: return klgbpiProject;
    case pmcpiGroupByUser: return klgbpiUser;
    case pmcpiGroupByMonth: return klgbpiMonth;
    case pmcpiGroupByClient: return klgbpiClient;
    case pmcpiGroupByCurrency: return klgbpiCurrency;
    default: return std::nullopt;
    }
}

std::optional<TqvKLTreeProjectItemsFilterStatus> statusOf(Command command)
{
    switch (command) {
    case pmcpiFilterStatusShowAll: return klfspiAll;
    case pmcpiFilterStatusOpen: return klfspiOpen;
    case pmcpiFilterStatusInvoiced: return klfspiInvoiced;
    case pmcpiFilterStatusNotAccountable: return klfspiNotAccountable;
    default: return std::nullopt;
    }
}

// A category filter with the key added, or removed when it is there (the
// removal leaves the separators, which the reading skips).
QString toggledCategory(const QString &list, const QString &key)
{
    // The key is looked for as a piece of the whole text, ignoring case. With keys A and B, "A;B"
    // toggled with A becomes ";B", and toggling A again gives ";B;A". A reader of this filter
    // therefore has to expect empty parts.
    if (list.contains(key, Qt::CaseInsensitive)) {
        QString out = list;
        return out.replace(key, QString(), Qt::CaseInsensitive);
    }
    return list.isEmpty() ? key : list + u';' + key;
}

// The project a new item of a command goes to: the selected node's, else the
// master project unless the list ignores it.
QString projectOfSelection(const TKLProjectItemsCommandContext &c)
{
    // The focused node wins over the master project here. newItemProject below ranks them the
    // other way round and does not look at IgnoreMaster, so the two are not interchangeable.
    if (c.selected && IsGUIDSet(c.selected->project_nr))
        return c.selected->project_nr;
    return c.filter().IgnoreMaster.contains(klimProject) ? QString() : c.filter().MasterProject_Nr;
}

QString clientOfSelection(const TKLProjectItemsCommandContext &c)
{
    if (c.selected && IsGUIDSet(c.selected->client_nr))
        return c.selected->client_nr;
    // As with the project, an ignored master client yields an empty key, which leaves the
    // receiving dialog without a preset.
    return c.filter().IgnoreMaster.contains(klimClient) ? QString() : c.filter().MasterClient_Nr;
}

// What a command leaves for the dispatcher to do. The members are filled by position in the
// returns below: {} means ran without a new read, {false} not done, {x, x} a new read only on
// success.
struct Outcome {
    bool ran = true;
    // The dispatcher reads the list again with the key as the command left it. Commands whose
    // action reads by itself leave this false, otherwise the list would be read twice.
    bool reread = false;
    bool stop = false;    // ends at once: no settings written, no after-event
};

bool openDialog(TKLProjectItemsCommandHost &host, Command command, const THookSlot<TKLProjectItemsOpenDialogHook> &slot,
                const QString &key, const char *name)
{
    // The key is tested before the hook is fetched, so a node without a client, project or
    // employee ends quietly and logs no missing dialog.
    if (!IsGUIDSet(key))
        return false;
    const TKLProjectItemsOpenDialogHook open = hookOf(slot, command, name);
    return open && open(host.Owner(), key);
}

// Duplicates the item after asking for the copy's name; the key becomes the copy's.
Outcome duplicate(TKLProjectItemsCommandHost &host, const TKLProjectItemsCommandContext &c, QString &key)
{
    // An unusable key is turned away before it reaches the query or the copy.
    if (key.isEmpty() || !KLKeyUsable(key, u"Leistung duplizieren", TKLKeyUse::MustBeSet))
        return {false};
    // The before-event may have changed the key, so the focused record is used only when it really
    // belongs to the key. For another key the project and name come from the database.
    const bool selectedItem = c.selected && KLSameKey(c.selected->ProjectItem_Nr, key);
    QString project_nr = selectedItem ? c.selected->project_nr : QString();
    QString name = selectedItem ? c.selected->projectitemname : QString();
    if (!selectedItem) {
        // Only a row whose storniert is null is found; for any other key nothing is duplicated.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, projectitemname from projectitems where "
                                                        "projectitem_nr = :pikey and storniert is null"),
                                         {{QStringLiteral("pikey"), key}});
        if (!q || q->IsEmpty())
            return {false};
        project_nr = q->Fields(0).AsString();
        name = q->Fields(1).AsString();
    }
    // A refused project stops the command altogether: no settings are written and no after-event
    // follows. The check comes before the name is asked for, so nobody types a name for a copy
    // that cannot be made.
    if (!CanAddItemToProject(host.Owner(), project_nr, true))
        return {false, false, true};
    QString newName = KLCopyName(name);
    if (!InputTextDialog(host.Owner(), QString::fromUtf16(KLProjectItemsDuplicateCaption),
                         QString::fromUtf16(KLProjectItemsDuplicateLabel), newName))
        return {false};
    // An empty key from the copy means failure; then the command counts as not run and the list is
    // not read. On success the new key makes the following read go to the copy.
    key = CopyProjectItem(key, project_nr, newName);
    return {!key.isEmpty(), !key.isEmpty()};
}

void chartHint(TKLProjectItemsCommandHost &host)
{
    // The notification carries a don't-ask-again key, as the same hint would otherwise come with
    // each chart switched on in an ungrouped list.
    TNotification n;
    n.text = KLText(TKLText::klBitteWaehlenSieErstEineGruppierung);
    n.type = TMsgDlgType::mtInformation;
    n.icon = QStringLiteral("icoInfo");
    n.dontAskAgainKey = QString::fromUtf16(KLProjectItemsChartHintKey);
    n.owner = host.Owner();
    Notify(n);
}

Outcome run(TKLProjectItemsCommandHost &host, const TKLProjectItemsCommandContext &c, Command command, QString &key,
            const QString &data)
{
    // This is the live settings object, while c is the snapshot taken before the command. Changes
    // made here show in view at once but not in c, so code that needs the new state must ask view.
    TKLProjectItemsFilter &view = host.View();
    switch (command) {
    case pmcpiNewOpenPopupmenu:
    case pmcpiOpenTimesSumUpModePopupmenu:
    case pmcpiShowChartOpenPopupmenu:
    case pmcpiOptionsOpenPopupmenu:
        host.ClickToolbarButton(command, false);
        return {};
    case pmcpiCategoryOpenPopupMenu:
    case pmcpiGroupByOpenPopupmenu:
    case pmcpiFilterDateOpenPopupmenu:
    case pmcpiFilterBookingArchiveOpenPopupMenu:
    case pmcpiFilterCurrencyOpenPopupmenu:
    case pmcpiFilterStatusOpenPopupmenu:
        host.ClickToolbarButton(command, true);
        return {};
    // The action reads the list itself on success, so only its result is passed on and no second
    // read is asked for.
    case pmcpiNew: return {KLProjectItemsActionNew(host, key)};
    case pmcpiNewFromCatalog: return {KLProjectItemsActionNewFromCatalog(host, key)};
    case pmcpiNewFromDateRange: {
        const QString project_nr = projectOfSelection(c);
        // The key still holds the focused item at this point. An empty key is what makes the
        // dialog open a new item, and the dialog puts the new item's key into it for the read.
        key.clear();
        const TKLProjectItemEditHook edit = hookOf(KLProjectItemEditHook(), command, "item dialog");
        const bool saved = edit && edit(host.Owner(), key, project_nr, view.FilterUser_Nr, view.MasterClient_Nr,
                                        Today(), view.FilterDateFrom, view.FilterDateTill, true);
        return {saved, saved};
    }
    case pmcpiNewFromOpenTimes: {
        // The selected row is used only when it is of kind ntpiTimestampTotal; with any other
        // focus the open times are posted without a row.
        const bool posted = host.PostOpenTimesAsItems(QString(), c.selectedIs(ntpiTimestampTotal));
        return {posted, posted};
    }
    case pmcpiEdit: return {KLProjectItemsActionEdit(host, key)};
    case pmcpiDelete: return {KLProjectItemsActionDelete(host, key)};
    case pmcpiPrint: return {KLProjectItemsActionPrint(host, key, QString())};
    case pmcpiRefresh: return {true, true};
    case pmcpiCollapseAll:
    case pmcpiExpandAll:
        if (command == pmcpiCollapseAll)
            host.CollapseAll();
        else
            host.ExpandAll();
        host.DisplayStatus();
        return {};
    case pmcpiReminderAdd: {
        const TKLProjectItemsReminderHook reminder = hookOf(KLProjectItemsReminderHook(), command, "reminder dialog");
        return {reminder && IsGUIDSet(key)
                && reminder(host.Owner(), c.selected ? c.selected->projectitemname : QString(),
                            QStringLiteral("projectitems"), key)};
    }
    case pmcpiInvoice: {
        const TKLProjectItemsInvoiceHook invoice = hookOf(KLProjectItemsInvoiceHook(), command, "invoice dialog");
        const bool saved = invoice && invoice(host.Owner(), clientOfSelection(c), projectOfSelection(c));
        // After a cancelled dialog the after-event gets an empty key. After a saved one the key
        // stays that of the focused item, and the list is read with it.
        if (!saved)
            key.clear();
        return {saved, saved};
    }
    case pmcpiDuplicate: return duplicate(host, c, key);
    case pmcpiMerge: {
        const TKLProjectItemsMergeHook merge = hookOf(KLProjectItemsMergeHook(), command, "merge");
        return {merge && merge(host)};
    }
    case pmcpiShowIncludedTimesOpenTimes: {
        if (!c.selected)
            return {false};
        const TKLProjectItemsTimestampsListHook list =
            hookOf(KLProjectItemsTimestampsListHook(), command, "time-entry list");
        // The project comes from the row's daterange_project_nr, not its project_nr, together with
        // the range stored in the same record.
        return {list && list(host.Owner(), c.selected->client_nr, c.selected->daterange_project_nr,
                             c.selected->daterange_from, c.selected->daterange_till)};
    }
    case pmcpiMarkAsAccounted:
    case pmcpiMarkAsNotAccounted: {
        const TKLProjectItemsMarkAccountedHook mark =
            hookOf(KLProjectItemsMarkAccountedHook(), command, "marking accounted");
        return {mark && mark(host, command == pmcpiMarkAsAccounted, true)};
    }
    case pmcpiExportToExcel: {
        const TKLProjectItemsExportHook exportTo = hookOf(KLProjectItemsExportHook(), command, "export");
        QString file;
        // The empty name makes the hook ask for the file. An unset hook or a false answer ends
        // here, so no file is opened that was not written.
        if (!exportTo || !exportTo(host, exExcel, file, {}))
            return {false};
        // the workbook opens with the user's program
        if (!file.isEmpty())
            ShellOpenTarget(file);
        return {};
    }
    case pmcpiShowTimesToggle:
    case pmcpiOptionsShowItemsWithNoUserToggle:
    case pmcpiOptionsShowClientNumbersToggle:
    case pmcpiOptionsShowProjectNumbersToggle: {
        // The set is changed as a copy and handed back through SetOptionsExt, because the host may
        // attach side effects to that setter. Flipping it directly in view would bypass them.
        TqvKLTreeProjectItemsOptionsExt options = view.OptionsExt;
        flip(options, command == pmcpiShowTimesToggle                   ? kloepiShowTimestamps
                      : command == pmcpiOptionsShowItemsWithNoUserToggle ? kloepiShowItemsWithNoUser
                      : command == pmcpiOptionsShowClientNumbersToggle   ? kloepiShowClientNumbers
                                                                         : kloepiShowProjectNumbers);
        host.SetOptionsExt(options);
        return {true, true};
    }
    case pmcpiSetOpenTimesSumUpMode:
    case pmcpiToggleOpenTimesSumUpByUser:
        if (command == pmcpiSetOpenTimesSumUpMode) {
            const int mode = numberIn(data);
            // A number that names no mode falls back to mode 0, so the setting cannot hold a value
            // outside the enum.
            view.OpenTimesSumUpMode = EnumInRange<TqvKLTreeReportingSumUpMode>(mode)
                                          ? TqvKLTreeReportingSumUpMode(mode)
                                          : TqvKLTreeReportingSumUpMode(0);
        } else {
            view.OpenTimesSumUpByUser = !view.OpenTimesSumUpByUser;
        }
        // Only the open-time rows depend on the sum-up settings, so they alone are read again and
        // the items stay as they are.
        host.ReadOpenTimes();
        host.SetModified();
        return {};
    case pmcpiOpenCLient:
        return {c.selected && openDialog(host, command, KLProjectItemsOpenClientHook(), c.selected->client_nr, "client dialog")};
    case pmcpiOpenProject:
        return {c.selected && openDialog(host, command, KLProjectItemsOpenProjectHook(), c.selected->project_nr, "project dialog")};
    case pmcpiOpenUser:
        return {c.selected && openDialog(host, command, KLProjectItemsOpenUserHook(), c.selected->user_nr, "employee dialog")};
    case pmcpiShowChartTime:
    case pmcpiShowChartMoney:
    case pmcpiShowChartOff: {
        const TKLChartMode mode = command == pmcpiShowChartTime    ? klcmShowTimes
                                  : command == pmcpiShowChartMoney ? klcmShowMoney
                                                                   : klcmNone;
        // The mode is set first, since the status display and the chart calculation after it work
        // on the host's current mode. Switching the chart off skips the calculation.
        host.SetChartMode(mode);
        host.DisplayStatus();
        if (mode != klcmNone)
            host.CalcChart();
        // The grouping is taken from the live settings. A chart without any grouping is still
        // switched on; the user only gets the hint as well.
        if (mode != klcmNone && view.GroupBy == klgbpiNone && !view.GroupByCategory)
            chartHint(host);
        return {};
    }
    case pmcpiShowChartLegendToogle:
    case pmcpiShowChart3DToogle:
        flip(view.ChartOptions, command == pmcpiShowChartLegendToogle ? klctShowLegend : klctShow3D);
        host.DisplayStatus();
        if (view.ChartMode != klcmNone)
            host.CalcChart();
        return {};
    case pmcpiGroupByCategoryOn:
    case pmcpiGroupByCategoryOff:
        view.GroupByCategory = command == pmcpiGroupByCategoryOn;
        return {true, true};
    case pmcpiFilterCategory:
        // Empty data clears the whole filter, while a key is only toggled within it.
        view.FilterItemCategory_Nr = data.isEmpty() ? QString() : toggledCategory(view.FilterItemCategory_Nr, data);
        return {true, true};
    case pmcpiGroupByUserDef: {
        // a field outside 1..5 names no grouping: nothing changes
        const int field = numberIn(data);
        if (field < 1 || field > 5)
            return {false};
        // A changed grouping needs a new read, so the result asks for one; fields 1 to 5 pass the
        // test above, while 0, which also stands for text that is no number, does not.
        view.GroupBy = KLProjectItemsGroupByUserdef(field);
        return {true, true};
    }
    case pmcpiGroupByCategory:
    case pmcpiGroupByDate:
        return {};
    case pmcpiFilterBookingArchive:
        // The data may be empty, a key or a number, and the three cases exclude each other. A key
        // sets FilterBookingArchive back to klfbaAll and a number clears the stored key, so the
        // two filters are never both in force.
        if (data.isEmpty()) {
            view.FilterBookingArchive = klfbaAll;
            view.FilterBookingArchive_Nr.clear();
        } else if (KLIsGuidKeyText(data)) {
            view.FilterBookingArchive = klfbaAll;
            view.FilterBookingArchive_Nr = data;
        } else {
            const int filter = numberIn(data);
            view.FilterBookingArchive_Nr.clear();
            view.FilterBookingArchive =
                EnumInRange<TFilterBookingArchive>(filter) ? TFilterBookingArchive(filter) : klfbaAll;
        }
        return {true, true};
    case pmcpiFilterCurrency:
        // "-3" and "abc" both end as 0, so the filter never holds a negative number.
        view.FilterCurrency = std::max(0, numberIn(data));
        return {true, true};
    default:
        break;
    }
    // Commands the switch does not name fall through to these three lookups, which map whole
    // families of commands to a setting.
    if (const auto groupBy = groupByOf(command)) {
        view.GroupBy = *groupBy;
        return {true, true};
    }
    if (command >= pmcpiFilterDateAll && command <= pmcpiFilterDateUserdefined) {
        // The index is in range thanks to the bounds tested just before and the length asserted at
        // the table. The setter runs before the event, so a handler already finds the new filter.
        host.SetFilterDate(kFilterDateOfCommand[command - pmcpiFilterDateAll]);
        host.FilterDateChanged();
        return {true, true};
    }
    if (const auto status = statusOf(command)) {
        view.FilterStatus = *status;
        host.FilterStatusChanged();
        return {true, true};
    }
    // A command nobody handles counts as not run, yet without the stop flag the settings are still
    // written and the after-event still fires.
    return {false};
}

// The employee of a new item: the filtered one, else the focused node's, else the current user.
QString newItemUser(const TKLProjectItemsCommandContext &c)
{
    // A filter value that is no key text is passed over rather than handed to the dialog as an
    // employee.
    QString user = KLIsGuidKeyText(c.filter().FilterUser_Nr) ? c.filter().FilterUser_Nr : QString();
    if (user.isEmpty() && c.selected)
        user = c.selected->user_nr;
    return IsGUIDEmpty(user) ? c.currentUser_nr : user;
}

QString newItemProject(const TKLProjectItemsCommandContext &c)
{
    // The master project comes first, so in a list bound to one project a new item goes there
    // whatever node is focused.
    if (IsGUIDSet(c.filter().MasterProject_Nr))
        return c.filter().MasterProject_Nr;
    return c.selected ? c.selected->project_nr : QString();
}

} // namespace

// The number is checked first because the rule and the switch work on the enum. A true result
// means the command did its work; false covers everything else, also a command the before-event
// has handled.
bool KLExecuteProjectItemsCommand(TKLProjectItemsCommandHost &host, TqvKLTreeProjectItemsPopupmenuCommand command,
                                  const QString &, const QString &data)
{
    if (!EnumInRange<TqvKLTreeProjectItemsPopupmenuCommand>(int(command)))
        return false;
    const TKLProjectItemsCommandContext c = host.Context();
    // A command that arrives while the list is being read is dropped, as it would change settings
    // and start another read in the middle of the first.
    if (c.tree.reading)
        return false;
    // the key handed in gives way to the selected item's
    QString key = c.selectedProjectItem_Nr;
    // the rule in force now, not when the menu was built
    if (!KLProjectItemsCheckEnabled(command, key, c)) {
        qCInfo(klProjectItemsCommandsLog) << "command" << int(command) << "not run: not enabled";
        return false;
    }
    // The event gets the key by reference, so from here on it may differ from the focused item in
    // the snapshot.
    if (host.BeforeCommand(command, key))
        return false;
    const Outcome outcome = run(host, c, command, key, data);
    if (outcome.stop)
        return false;
    // Settings are written even when the command reports that it did not run, for instance after a
    // cancelled dialog. Only the stop flag prevents it.
    host.WriteViewSettings();
    if (outcome.reread)
        host.Read(key);
    host.AfterCommand(command, key);
    return outcome.ran;
}

// ---- the actions

bool KLProjectItemsActionNew(TKLProjectItemsCommandHost &host, QString &guid_nr)
{
    // The rights are checked here again, so the action holds its rules without relying on the
    // dispatcher's check.
    const TKLProjectItemsCommandContext c = host.Context();
    if (!c.env.itemNew || c.has(klopActionDisabledNew) || c.readOnly())
        return false;
    guid_nr.clear();
    host.BeforeRead();
    bool result = false;
    // An assigned handler replaces the dialog completely, also when it answers false. Only an
    // unassigned one leads to the dialog.
    if (const TKLProjectItemsActionAnswer answer = host.ActionNewClicked(guid_nr)) {
        result = *answer;
    } else {
        const TKLProjectItemEditHook edit = hookOf(KLProjectItemEditHook(), pmcpiNew, "item dialog");
        result = edit && edit(host.Owner(), guid_nr, newItemProject(c), newItemUser(c), c.filter().MasterClient_Nr,
                              0, 0, 0, false);
    }
    if (result)
        host.Read(guid_nr);
    return result;
}

bool KLProjectItemsActionEdit(TKLProjectItemsCommandHost &host, const QString &guid_nr)
{
    const TKLProjectItemsCommandContext c = host.Context();
    if (!c.env.itemsView || c.has(klopActionDisabledEdit) || c.readOnly())
        return false;
    // The handler and the dialog may change this local key, and the read below follows it. The
    // caller's key stays as it was.
    QString key = c.keyOf(guid_nr);
    bool result = false;
    if (const TKLProjectItemsActionAnswer answer = host.ActionEditClicked(key)) {
        result = *answer;
    } else if (!key.isEmpty()) {
        const TKLProjectItemEditHook edit = hookOf(KLProjectItemEditHook(), pmcpiEdit, "item dialog");
        result = edit && edit(host.Owner(), key, QString(), QString(), QString(), 0, 0, 0, false);
    }
    if (result)
        host.Read(key);
    return result;
}

bool KLProjectItemsActionDelete(TKLProjectItemsCommandHost &host, const QString &guid_nr)
{
    const TKLProjectItemsCommandContext c = host.Context();
    if (!c.env.itemDelete || c.has(klopActionDisabledDelete) || c.readOnly())
        return false;
    QString key = c.keyOf(guid_nr);
    // When a handler is assigned, its answer alone decides about the read and the result, and the
    // default deletion is not started.
    if (const TKLProjectItemsActionAnswer answer = host.ActionDeleteClicked(key)) {
        if (*answer)
            host.Read(key);
        return *answer;
    }
    host.DeleteSelected();
    return false;
}

bool KLProjectItemsActionPrint(TKLProjectItemsCommandHost &host, const QString &guid_nr, const QString &)
{
    const TKLProjectItemsCommandContext c = host.Context();
    if (!c.env.itemsView)
        return false;
    QString key = c.keyOf(guid_nr);
    if (const TKLProjectItemsActionAnswer answer = host.ActionPrintClicked(key))
        return *answer;
    // Unlike editing, an empty key does not end the action: the hook then prints the selected
    // items. The list is printed with preview.
    const TKLProjectItemsPrintHook print = hookOf(KLProjectItemsPrintHook(), pmcpiPrint, "print");
    return print && print(host, key, true);
}

bool KLProjectItemsActionNewFromCatalog(TKLProjectItemsCommandHost &host, QString &guid_nr)
{
    const TKLProjectItemsCommandContext c = host.Context();
    if (!c.env.itemNew || c.has(klopActionDisabledNew) || c.readOnly())
        return false;
    host.BeforeRead();
    QString project_nr = newItemProject(c);
    QString user_nr;
    // The picker appears only when neither the master project nor the focused node gives a
    // project. An employee can come only from this picker; otherwise the items are written with
    // the empty key as their user.
    if (!IsGUIDSet(project_nr)) {
        const TKLProjectItemsProjectPickerHook pick =
            hookOf(KLProjectItemsProjectPickerHook(), pmcpiNewFromCatalog, "project picker");
        TKLProjectItemsProjectPick p;
        p.title = QStringLiteral("Projekt für Zuordnung wählen");
        p.text = QStringLiteral("Bitte wählen Sie ein Projekt für das Sie eine Leistung erfassen möchten.");
        p.client_nr = c.filter().MasterClient_Nr;
        p.options = 135;
        // An unset hook, a cancelled picker and an OK without a project all end here, before
        // anything is written.
        if (!pick || !pick(host.Owner(), p) || !IsGUIDSet(p.project_nr))
            return false;
        project_nr = p.project_nr;
        user_nr = p.user_nr;
    }
    // The project is checked before the catalog opens, so the user does not choose items for a
    // project that cannot take them.
    if (!CanAddItemToProject(host.Owner(), project_nr, true))
        return false;
    const TKLProjectItemsCatalogSelectHook select =
        hookOf(KLProjectItemsCatalogSelectHook(), pmcpiNewFromCatalog, "catalog picker");
    QString keys;
    if (!select || !select(host.Owner(), keys))
        return false;
    const QStringList written =
        KLProjectItemsAddFromCatalog(project_nr, IsGUIDSet(user_nr) ? user_nr : QString::fromUtf16(KLProjectItemsEmptyKey), keys);
    // the list shows the first new item
    guid_nr = written.isEmpty() ? QString() : written.first();
    host.Read(guid_nr);
    return true;
}

// ---- the writes

QStringList KLProjectItemsCatalogKeys(const QString &list)
{
    // Splits at semicolons outside quotes and drops the quotes themselves: "a;b";c gives the two
    // keys a;b and c. Keys are trimmed, and a key given twice stays twice.
    QStringList keys;
    QString token;
    bool quoted = false;
    for (const QChar ch : list) {
        if (ch == u'"')
            quoted = !quoted;
        else if (ch == u';' && !quoted) {
            keys << token.trimmed();
            token.clear();
        } else
            token += ch;
    }
    // The last key has no semicolon after it, so it is added here. An empty list and doubled
    // separators produce empty parts, which the next line removes.
    keys << token.trimmed();
    keys.removeAll(QString());
    return keys;
}

QStringList KLProjectItemsAddFromCatalog(const QString &project_nr, const QString &user_nr,
                                         const QString &catalogitem_nrs, TKLADConnection *adc)
{
    const QStringList catalog = KLProjectItemsCatalogKeys(catalogitem_nrs);
    // The project key must be set, while the user key is checked without that demand, because an
    // item without an employee comes with the empty key.
    if (catalog.isEmpty() || !KLKeyUsable(project_nr, u"Mehrfacherfassung aus Leistungskatalog", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(user_nr, u"Mehrfacherfassung aus Leistungskatalog"))
        return {};
    // All catalog keys are checked before the transaction starts, so one unusable key means that
    // no item is written.
    for (const QString &k : catalog)
        if (!KLKeyUsable(k, u"Mehrfacherfassung aus Leistungskatalog"))
            return {};
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return {};
    QStringList written;
    // a database error box waits until the transaction has ended
    ScopedHeldNotices held;
    try {
        // The transaction lives inside the try block and has ended before the catch handler runs,
        // while the held notices, declared outside, outlast both.
        TKLTransaction txn(*connection);
        for (const QString &catalogitem_nr : catalog) {
            TKLObjectProjectItemDB object(connection);
            const QString key = NewGuidString();
            object.WriteUUID(key);
            TKLProjectItemData &r = object.fields;
            // The query runs on the connection that also carries the transaction and the new
            // object, not on the default one.
            const auto q = KLDBOpenSQLParams(
                QStringLiteral("select itemcategory_nr, catalogitem_nr, itemname, comment, accountable, quantity, "
                               "price_payable, price_accountable, itemunit_nr, vatpercentage, currency_lcid, "
                               "userdefined1, userdefined2, userdefined3, userdefined4, userdefined5 "
                               "from catalogitems where catalogitem_nr = :cikey"),
                {{QStringLiteral("cikey"), catalogitem_nr}}, false, connection);
            if (q && !q->IsEmpty()) {
                KLFillRecordFromRow(q.get(), r);
                // The catalog calls the column itemname and the item calls its field
                // projectitemname, so the name is carried over by hand.
                r.projectitemname = q->FieldByName(QStringLiteral("itemname")).AsString();
                r.vatpercentage = KLCatalogTemplateVat(catalogitem_nr, r.vatpercentage, KLSystemDefaultVat());
            }
            // These four are set after the record was filled from the catalog row, so nothing from
            // the template can replace the item's own key, user, project and date.
            r.projectitem_nr = key;
            r.user_nr = user_nr;
            r.project_nr = project_nr;
            r.itemdate = Today();
            // The first item that cannot be written leaves before the commit and returns an empty
            // list, so the caller never sees part of the keys.
            if (object.WriteToDB() != KLObjResultOk)
                return {};
            KLFaultPoint("projectitem-from-catalog-written");
            written << key;
        }
        txn.commit();
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return {};
    }
    // The change notices go out after the commit, so a listener that reads the database then finds
    // all the new items. A failed run returns earlier and announces nothing.
    for (const QString &key : written)
        KLItemChanged(klitProjectItem, klicsNew, key, QString(), nullptr);
    return written;
}

} // namespace kl
