// The toolbars of the task list without widgets.

#include "tasktoolbar.h"


namespace kl {

// Describes the task list's toolbars as plain data, so that the widget code has just to apply the
// results. KLTodoToolbuttons gives the buttons and separators to create; afterwards
// KLTodoStatusVisibleGroups names the tags to recheck and KLTodoCheckVisible answers for one tag
// at a time. The caption, picture, pressed-state and New-button functions derive their values from
// the current TKLTodoFilter. The command tags tie these results together, so a tag has to mean the
// same button in each of them. The functions keep no state between calls.
std::vector<TKLTodoToolbutton> KLTodoToolbuttons(const TKLTodoToolbarLayoutInput &input)
{
    using S = TKLTodoToolbarSide;
    using K = TKLTreeButtonKind;
    using I = TKLTodoMenuImages;
    // The order of the push_backs below is the toolbar order, so moving a call moves its button.
    std::vector<TKLTodoToolbutton> b;
    if (input.designing)
        return b;
    // The captions and hints hold umlauts, hence fromUtf8; the Latin-1 conversion in the separator
    // helper is enough for its ASCII names.
    const auto button = [&b](S side, K kind, int tag, const char *caption, const char *hint, int image,
                             bool visible = true, I images = I::Common) {
        b.push_back({side, kind, tag, QString::fromUtf8(caption), QString::fromUtf8(hint), image, images, visible, {}});
    };
    // A separator has no command: its tag is -1, its caption holds the name it is found by, and
    // shownWith lists the buttons it belongs to.
    const auto separator = [&b](S side, const char *name, std::vector<int> tags, bool visible = true) {
        b.push_back({side, K::Separator, -1, QString::fromLatin1(name), QString(), -1, I::Common, visible,
                     std::move(tags)});
    };
    // The help button is added even when it is switched off, then as a hidden one; the views,
    // start, chart and refresh buttons are left out of the list instead.
    button(S::Main, K::Button, kTodoHelpButtonTag, "Hilfe", "Hilfe aufrufen", 94, input.showButtonHelp);
    separator(S::Main, "sepHelp", {kTodoHelpButtonTag}, input.showButtonHelp);
    if (input.taskList && !input.viewsToolbarShown) {
        button(S::Main, K::DropDown, kKLTreeViewsButtonTag, "Ansicht", "Ansichtseinstellungen laden/speichern", 147);
        separator(S::Main, "sepConfigs", {kKLTreeViewsButtonTag});
    }
    button(S::Filter, K::DropDown, kKLTreeVisibilityButtonTag, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232);
    separator(S::Filter, "sepVisibility", {kKLTreeVisibilityButtonTag});
    // The filter buttons start with the pictures KLTodoFilterButtonImages gives for unset filters,
    // and this caption equals KLTodoRecordLimitCaption(0). Change them in both places.
    button(S::Filter, K::DropDownChecks, pmctFilterRecordLimitOpenPopupMenu, "< Alle >", "Anzahl einzulesender Aufgaben",
           315);
    button(S::Filter, K::DropDownChecks, pmctFilterTaskPoolToggle, "Allg. Aufgabenpool",
           "Nur allgemeinen Aufgabenpool anzeigen", 100);
    button(S::Filter, K::DropDownChecks, pmctFilterPriorityOpenPopupMenu, "Priorität", "Filter auf Priorität", 105);
    // The category menu takes its pictures from a list of its own, so image numbers in that menu
    // do not refer to the common list.
    button(S::Filter, K::DropDownChecks, pmctFilterCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99, true,
           I::Categories);
    button(S::Filter, K::DropDownChecks, pmctFilterTaskstateOpenPopupMenu, "Status", "Filter auf Aufgabenstatus", 35);
    button(S::Filter, K::DropDown, pmctFilterOpenPopupmenu, "Anzeigefilter", "Aufgaben filtern", 35);
    button(S::Filter, K::DropDown, pmctGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    // The filter buttons keep the side Filter even when they share the main toolbar; this
    // separator on the main side then divides them from the buttons that follow.
    if (input.filterToolbarIsMain)
        separator(S::Main, "sepFilter",
                  {pmctGroupByOpenPopupmenu, pmctFilterOpenPopupmenu, pmctFilterTaskstateOpenPopupMenu,
                   pmctFilterCategoryOpenPopupMenu, pmctFilterPriorityOpenPopupMenu, pmctFilterTaskPoolToggle,
                   pmctFilterRecordLimitOpenPopupMenu});
    button(S::Main, K::Button, pmctImportTasksFromOutlook, "Aufgaben von Outlook", "Aufgaben mit Outlook abgleichen", 87);
    button(S::Main, K::Button, pmctSendTasksToOutlook, "Aufgaben nach Outlook", "Aufgabe an Outlook übertragen", 86);
    button(S::Main, K::Button, pmctImportEmailsFromOutlook, "E-Mail-Import", "E-Mails von Outlook holen", 236);
    separator(S::Main, "sepOutlook", {pmctImportTasksFromOutlook, pmctSendTasksToOutlook, pmctImportEmailsFromOutlook});
    button(S::Main, K::Button, pmctExportToExcel, "Export", "Export nach Excel", 70);
    separator(S::Main, "sepExport", {pmctExportToExcel});
    button(S::Main, K::Button, pmctCollapseAll, "Zu", "Alles zuklappen", 66);
    button(S::Main, K::Button, pmctExpandAll, "Auf", "Alles aufklappen", 67);
    separator(S::Main, "sepCollapse", {pmctCollapseAll, pmctExpandAll});
    if (!input.disableTodoStart) {
        // Done and Stop are created hidden, since they need a running task; KLTodoCheckVisible
        // decides about them later.
        button(S::Main, K::Button, pmctMarkActiveTodoAsDone, "Laufende Aufgabe erledigt",
               "Laufende Aufgabe als erledigt kennzeichnen", 4, false);
        button(S::Main, K::Button, pmctStopTodo, "Stopp", "Aufgabe stoppen", 59, false);
        button(S::Main, K::DropDown, pmctStartTodo, "Start", "Aufgabe starten", 14);
        separator(S::Main, "sepStart", {pmctMarkActiveTodoAsDone, pmctStopTodo, pmctStartTodo});
    }
    if (input.chartAssigned) {
        button(S::Main, K::DropDown, pmctShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238);
        separator(S::Main, "sepChart", {pmctShowChartOpenPopupmenu});
    }
    if (input.showButtonRefresh) {
        button(S::Main, K::Button, pmctRefresh, "Aktualisieren", "Aktualisieren", 186);
        separator(S::Main, "sepRefresh", {pmctRefresh});
    }
    if (input.previewAssigned)
        button(S::Main, K::Check, pmctPreviewSwitch, "Vorschau", "Aufgabenvorschau ein/ausblenden", 104);
    if (!input.taskList) {
        button(S::Main, K::Button, pmctAddTodoGroup, "Neues Aufgabenpaket", "Neues Aufgabenpaket", 154);
        separator(S::Main, "sepTodogroup", {pmctAddTodoGroup});
    }
    // The & marks in this and the next captions are stripped by the loop at the end, so "&Drucken"
    // is returned as "Drucken". Separators are skipped there because their caption is a name.
    button(S::Main, K::DropDownChecks, pmctPrint, "&Drucken", "Aufgabenliste drucken", 3);
    button(S::Main, K::Button, pmctEdit, "&Bearbeiten",
           input.taskList ? "Aufgabe bearbeiten" : "Aufgabenvorlage bearbeiten", 2);
    button(S::Main, K::Button, pmctDelete, "&Löschen", input.taskList ? "Aufgabe löschen" : "Aufgabenvorlage löschen",
           1);
    button(S::Main, K::Button, pmctNew, "&Neue Aufgabe", input.taskList ? "Neue Aufgabe anlegen" : "Neue Aufgabenvorlage",
           0);
    // the captions without their hot-key marks
    for (TKLTodoToolbutton &t : b)
        if (t.kind != K::Separator)
            t.caption.remove(u'&');
    return b;
}

bool KLTodoIsGrouped(const TKLTodoFilter &view)
{
    // Grouping by category is a separate switch beside GroupBy, so a list with klgbtdNone can
    // still be grouped.
    return view.GroupBy != klgbtdNone || view.GroupByCategory;
}

namespace {

// The rule for one command from rights, options and state alone; the base's own choice of buttons
// is applied by KLTodoCheckVisible.
bool todoVisibleRule(int command, const TKLTodoVisibleFacts &f)
{
    const bool taskList = f.view.nt;
    // Shared condition of the start, stop and done buttons: a task list that allows starting, and
    // a user with the right to start.
    const bool startable = taskList && !f.view.has(kloeDisableTodoStart) && f.startRight;
    const bool running = !f.runningTodo_nr.isEmpty();
    switch (command) {
    case pmctNewOpenPopupmenu: return f.createRight && !f.actionDisabledNew && !f.readOnly;
    // With an empty rights cache New, Edit and Delete do not wait for a right, but the
    // disabled-action options and read-only still hide them.
    case pmctNew: return (f.rightsCacheEmpty || f.createRight) && !f.actionDisabledNew && !f.readOnly;
    case pmctEdit: return (f.rightsCacheEmpty || f.viewRight) && !f.actionDisabledEdit && !f.readOnly;
    case pmctDelete: return (f.rightsCacheEmpty || f.deleteRight) && !f.actionDisabledDelete && !f.readOnly;
    case pmctPrint: return taskList && f.viewRight && !f.actionDisabledPrint;
    // Unlike Start and Stop, this button stays when the start/stop column is shown.
    case pmctMarkActiveTodoAsDone: return startable && running;
    case pmctRefresh: return f.showButtonRefresh;
    case pmctFilterTaskPoolToggle: return !f.singleUser && f.taskPoolRight;
    case pmctShowChartOpenPopupmenu: return f.chartAssigned;
    case pmctFilterOpenPopupmenu: return taskList;
    case pmctSendTasksToOutlook: return taskList && f.outlookModule;
    case pmctImportTasksFromOutlook:
    case pmctImportEmailsFromOutlook: return f.createRight && taskList;
    case pmctCollapseAll:
    // Without groups, or with groups but no root that has children, there is nothing to fold, so
    // both buttons go.
    case pmctExpandAll: return KLTodoIsGrouped(f.view) && f.someRootHasChildren;
    case pmctAddTodoGroup: return f.editRight && !f.actionDisabledNew && !f.readOnly;
    case pmctExportToExcel: return f.exportRight && f.useExcel && !f.actionDisabledExport;
    case pmctStartTodo:
        // While task A runs, Start is shown for a focused task B but not for A itself. The
        // comparison ignores case, so the same key in other letter case still counts as A. With
        // nothing running the focused key does not matter.
        return startable && (!running || f.keyTodo_nr.compare(f.runningTodo_nr, Qt::CaseInsensitive) != 0)
               && !f.startStopColumnShown;
    case pmctStopTodo: return startable && running && !f.startStopColumnShown;
    case pmctPreviewSwitch: return f.previewAssigned;
    // Commands without a rule are shown, among them the priority, category, state and grouping
    // filters; a new command that needs a right must get its own case.
    default: return true;
    }
}

} // namespace

bool KLTodoCheckVisible(int command, const TKLTodoVisibleFacts &facts)
{
    // The callback can hide a button but not bring back one the rule refused, and it is not asked
    // in that case. The test for an unset callback comes first because calling an empty
    // std::function throws.
    return todoVisibleRule(command, facts) && (!facts.buttonAllowed || facts.buttonAllowed(command));
}

QString KLTodoGroupByButtonCaption(const TKLTodoFilter &view, const QString &groupByText)
{
    // A list grouped by category alone also gets the "G:" prefix, so groupByText has to fit that
    // case too.
    return KLTodoIsGrouped(view) ? QStringLiteral("G:") + groupByText : QStringLiteral("Gruppierung");
}

QString KLTodoRecordLimitCaption(int limit)
{
    // A limit of 50 gives "Anzahl: 50"; 0 and negative limits both mean no limit.
    return limit > 0 ? QStringLiteral("Anzahl") + QStringLiteral(": ") + QString::number(limit)
                     : QStringLiteral("< Alle >");
}

QList<TKLTodoButtonImage> KLTodoFilterButtonImages(const TKLTodoFilter &view)
{
    // 30 in the set stands for every state, so a set of 30 and 3 counts as unfiltered, just like
    // an empty one.
    const bool allStates = view.FilterStatus.empty() || view.FilterStatus.contains(30);
    // The order of the tests matters: klfstdAll gives 35 even with FilterShowIncharge on,
    // klfstdDueToday with that switch gives 110, and klfstdDueToday without it keeps 124.
    int displayFilter = 124;
    if (view.FilterState == klfstdAll)
        displayFilter = 35;
    else if (view.FilterState == klfstdOpen || view.FilterShowIncharge)
        displayFilter = 110;
    // Mind the order in the conditions: some name the picture of the set filter first, others that
    // of the unset one. A category filter of blanks alone counts as unset.
    return {{pmctGroupByOpenPopupmenu, KLTodoIsGrouped(view) ? 106 : 65},
            {pmctFilterPriorityOpenPopupMenu, view.FilterPriority.empty() ? 105 : 122},
            {pmctFilterCategoryOpenPopupMenu, view.FilterCategory_Nr.trimmed().isEmpty() ? 99 : 121},
            {pmctFilterOpenPopupmenu, displayFilter},
            {pmctFilterTaskPoolToggle, view.filterTaskPoolOnly() ? 120 : 100},
            {pmctFilterTaskstateOpenPopupMenu, allStates ? 35 : 124},
            {pmctFilterRecordLimitOpenPopupMenu, view.LimitRecordCount > 0 ? 323 : 315}};
}

TKLTodoPressedButtons KLTodoPressedButtons(const TKLTodoFilter &view)
{
    // The values are assigned by position, task pool before preview. The mixed pool mode presses
    // the button as well as the pool-only mode.
    return {view.filterTaskPoolOnly(), view.ShowPreviewHint};
}

TKLTodoNewButton KLTodoNewButton(const TKLTodoFilter &view)
{
    // The template option counts in the task list alone; a template list gets the plain button
    // even when the option is set.
    if (view.nt && view.has(kloeUseNewFromTemplate))
        return {true, QStringLiteral("&Neue Aufgabe"), QStringLiteral("Neue Aufgabe anlegen")};
    return {false, QStringLiteral("&Neu"),
            view.nt ? QStringLiteral("Neue Aufgabe anlegen") : QStringLiteral("Neue Aufgabenvorlage")};
}

std::vector<TKLTodoColumnLayout> KLTodoColumnLayouts(const std::vector<int> &visibleColumns, bool grouped)
{
    std::vector<TKLTodoColumnLayout> out;
    for (size_t i = 0; i < visibleColumns.size(); ++i) {
        const int column = visibleColumns[i];
        // First means first in display order, not header position 0; the first column gets wider
        // values and its own alignment.
        const bool first = i == 0;
        TKLTodoColumnLayout l;
        l.column = column;
        switch (column) {
        case todocol::vtcTaskstate:
        case todocol::vtcPriority:
            l.alignment = Qt::AlignHCenter;
            // As first column 74 wide when grouped and 44 when not; anywhere else 24.
            l.fixedWidth = first ? (grouped ? 74 : 44) : 24;
            break;
        case todocol::vtcActions:
            l.alignment = Qt::AlignHCenter;
            l.fixedWidth = 24;
            break;
        // Centred, but with no fixed width, so fixedWidth stays unset and the column remains
        // resizable by this layout.
        case todocol::vtcProgress: l.alignment = Qt::AlignHCenter; break;
        case todocol::vtcTodoNumber:
            l.alignment = Qt::AlignRight;
            // The wide value needs both conditions: first and grouped gives 110, first but
            // ungrouped 60.
            l.fixedWidth = first && grouped ? 110 : 60;
            break;
        default: break;
        }
        // Has to follow the switch, because it overrides the alignment set there while keeping the
        // width: a leading number column in a grouped list ends up left-aligned and 110 wide.
        if (first)
            l.alignment = Qt::AlignLeft;
        out.push_back(l);
    }
    return out;
}

bool KLTodoChartVisible(TKLChartMode mode)
{
    return mode != klcmNone;
}

std::vector<TKLTodoVisibleGroup> KLTodoStatusVisibleGroups()
{
    using S = TKLTodoToolbarSide;
    // The separator names repeat those used in KLTodoToolbuttons and must change together with
    // them. The last group has a null name, so test it before use.
    return {
        {S::Filter, "sepFilter",
         {pmctGroupByOpenPopupmenu, pmctFilterTaskstateOpenPopupMenu, pmctFilterPriorityOpenPopupMenu,
          pmctFilterCategoryOpenPopupMenu, pmctFilterOpenPopupmenu, pmctFilterTaskPoolToggle}},
        {S::Main, "sepCollapse", {pmctCollapseAll, pmctExpandAll}},
        {S::Main, "sepOutlook", {pmctSendTasksToOutlook, pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook}},
        {S::Main, "sepExport", {pmctExportToExcel}},
        {S::Main, "sepStart", {pmctStartTodo, pmctStopTodo, pmctMarkActiveTodoAsDone}},
        {S::Main, "sepChart", {pmctShowChartOpenPopupmenu}},
        {S::Main, "sepRefresh", {pmctRefresh}},
        {S::Main, "sepTodogroup", {pmctAddTodoGroup}},
        {S::Main, nullptr, {pmctNew, pmctEdit, pmctDelete, pmctPrint, pmctNewOpenPopupmenu}},
    };
}

} // namespace kl
