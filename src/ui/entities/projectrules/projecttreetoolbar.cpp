/*
 * Works out which commands the project tree offers as toolbar buttons, fills a user's visibility
 * map from them and lays out the main and filter toolbars. The three steps are separate: the
 * offered set depends on rights, modules and tree options, the map only gains entries it lacks,
 * and the layout looks at neither of them. A button in the layout is therefore not necessarily an
 * offered command. Tags tie the parts together, since the map's keys and the buttons' tags are
 * command values.
 */
#include "projecttreetoolbar.h"

namespace kl {

namespace r = projecttreerights;

TqvKLTreeProjectsPopupmenuCommands KLProjectTreeAvailableToolbarCommands(const TKLProjectTreeLook &look)
{
    const TKLProjectsTreeState &t = look.tree;
    // While rights are not in force every right counts as held, so only modules and tree options
    // still limit the set.
    const auto holds = [&look](const char16_t *right) { return !look.rightsInForce || look.rights.has(right); };
    const bool newOk = !t.has(klopActionDisabledNew);
    const bool deleteOk = !t.has(klopActionDisabledDelete);
    // These commands only change the view or reread it, so they are offered without any right, in
    // a read-only tree too.
    TqvKLTreeProjectsPopupmenuCommands c{pmcprRefresh,
                                         pmcprCollapseAll,
                                         pmcprExpandAll,
                                         pmcprFilterRecordLimitOpenPopupMenu,
                                         pmcprFilterStatusOpenPopupmenu,
                                         pmcprFilterPriorityOpenPopupMenu,
                                         pmcprFilterProjecttypeOpenPopupMenu,
                                         pmcprFilterAccountmodeOpenPopupMenu,
                                         pmcprFilterLastTimestampOpenPopupMenu,
                                         pmcprGroupByOpenPopupmenu};
    const auto addIf = [&c](bool condition, std::initializer_list<TqvKLTreeProjectsPopupmenuCommand> commands) {
        if (condition)
            for (TqvKLTreeProjectsPopupmenuCommand command : commands)
                c.include(command);
    };
    // A read-only tree loses this whole block, the Excel export and the start and stop commands
    // included.
    if (!t.readOnly) {
        addIf(holds(r::ProjectNew) && newOk, {pmcprNew, pmcprNewOpenPopupMenu});
        addIf(holds(r::ProjectEdit) && !t.has(klopActionDisabledEdit), {pmcprEdit});
        addIf(holds(r::ProjectDelete) && deleteOk, {pmcprDelete});
        addIf(look.moduleHistory && holds(r::HistoryNew) && newOk, {pmcprNewHistory});
        addIf(look.moduleTodo && holds(r::TodoNew) && newOk, {pmcprNewTodo});
        addIf(look.moduleDMS && holds(r::DocumentNew) && newOk, {pmcprNewDocument});
        addIf(look.moduleProjectItems && holds(r::ProjectItemNew) && newOk, {pmcprNewProjectItem});
        addIf(look.moduleNotes && holds(r::NoteNew) && newOk, {pmcprNewNote});
        addIf(holds(r::TimestampAdd) && newOk, {pmcprManualEntry});
        addIf(look.moduleClients && holds(r::ClientDelete) && deleteOk, {pmcprDeleteClient});
        // Taking a user off a project hangs on the right to assign users, not on a delete right of
        // its own, but the tree's ban on deleting still applies. With a single user the command is
        // not offered.
        addIf(!look.singleUser && holds(r::AssignUser) && deleteOk, {pmcprDeleteUser});
        addIf(holds(r::Export) && !t.has(klopActionDisabledExport) && look.useExcel, {pmcprExportToExcel});
        // Starting and stopping need both the tree's option and the user's right; either one
        // missing drops all four commands and the quick start below.
        const bool start = t.filter.has(klpoCanStartStopProject) && holds(r::ProjectStart);
        addIf(start, {pmcprStopProject, pmcprStartProject, pmcprStartProjectRetroactively,
                      pmcprStartProjectWithComment});
        // The quick start also needs what pmcprNew needs: the right for new projects and a tree
        // that allows them.
        addIf(start && holds(r::ProjectNew) && newOk, {pmcprQuickstartProject});
    }
    // Printing and the chart stand outside the block above and so stay available in a read-only
    // tree.
    addIf(holds(r::PrintList) && !t.has(klopActionDisabledPrint), {pmcprPrint, pmcprPrintProject, pmcprPrintClient});
    // klpoForceHideChart also makes KLProjectsChartVisible answer false, so the button goes
    // together with the chart.
    addIf(holds(r::ProjectView) && t.chartAttached && !t.filter.has(klpoForceHideChart), {pmcprShowChartOpenPopupmenu});
    return c;
}

void KLSeedProjectTreeVisibleButtons(std::map<int, bool> &visibleButtons,
                                     const TqvKLTreeProjectsPopupmenuCommands &commands)
{
    // try_emplace leaves existing keys alone, so a repeated call is harmless: an edit button the
    // user has switched on stays on, and only commands offered for the first time get their
    // default.
    for (TqvKLTreeProjectsPopupmenuCommand c : commands.members())
        visibleButtons.try_emplace(int(c), c != pmcprEdit && c != pmcprRefresh);
}

// The order of the calls is the order on the toolbar; the entries of both sides share one list and
// are told apart by their side. Some offered commands, such as pmcprStartProjectRetroactively and
// pmcprPrintClient, get no button of their own here.
std::vector<TKLProjectTreeToolbutton> KLProjectTreeToolbuttons(const TKLProjectTreeToolbarLayoutInput &input)
{
    using S = TKLProjectTreeToolbarSide;
    using K = TKLProjectTreeButtonKind;
    using I = TKLProjectTreeMenuImages;
    std::vector<TKLProjectTreeToolbutton> b;
    // Captions and hints hold umlauts and are read as UTF-8; the separators' names below are plain
    // ASCII.
    const auto button = [&b](S side, K kind, int tag, const char *caption, const char *hint, int image,
                             I images = I::Common) {
        b.push_back({side, kind, tag, QString::fromUtf8(caption), QString::fromUtf8(hint), image, images, {}});
    };
    // A separator has no command, so it carries the tags of the buttons it belongs to. A button
    // added to a group must be entered in its separator's list too, or the separator won't count
    // it.
    const auto separator = [&b](S side, const char *name, std::vector<int> tags) {
        b.push_back({side, K::Separator, -1, QString::fromLatin1(name), QString(), -1, I::Common, std::move(tags)});
    };
    // The views button stands in for the framework's views toolbar and is left out while that one
    // shows.
    if (!input.viewsToolbarShown) {
        button(S::Main, K::DropDown, kProjectsViewsButtonTag, "Ansicht", "Ansichtseinstellungen laden/speichern", 147);
        separator(S::Main, "sepConfigs", {kProjectsViewsButtonTag});
    }
    button(S::Filter, K::DropDown, kProjectsVisibilityButtonTag, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232);
    separator(S::Filter, "sepVisibility", {kProjectsVisibilityButtonTag});
    button(S::Filter, K::DropDownChecks, pmcprFilterRecordLimitOpenPopupMenu, "< Alle >",
           "Anzahl einzulesender Projekte", 315);
    button(S::Filter, K::DropDownChecks, pmcprFilterLastTimestampOpenPopupMenu, "Zeiten vorhanden",
           "Zeigt nur Projekt an für die seit einem bestimmten Datum Zeiten erfasst wurden.", 16);
    button(S::Filter, K::DropDownChecks, pmcprFilterAccountmodeOpenPopupMenu, "Abr.modus",
           "Filter auf Abrechnungsmodus", 17);
    button(S::Filter, K::DropDownChecks, pmcprFilterPriorityOpenPopupMenu, "Priorität", "Filter auf Priorität", 105);
    button(S::Filter, K::DropDownChecks, pmcprFilterProjecttypeOpenPopupMenu, "Projekttyp", "Filter auf Projekttyp",
           99, I::ProjectTree);
    button(S::Filter, K::DropDownChecks, pmcprFilterStatusOpenPopupmenu, "Status", "Filter auf Projektstatus", 35,
           I::ProjectStates);
    button(S::Filter, K::DropDown, pmcprGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    // The filters need a closing separator only when they share the main toolbar with the buttons
    // that follow; in a toolbar of their own nothing comes after them.
    if (input.filterToolbarIsMain)
        separator(S::Filter, "sepFilter",
                  {pmcprFilterRecordLimitOpenPopupMenu, pmcprFilterLastTimestampOpenPopupMenu,
                   pmcprFilterAccountmodeOpenPopupMenu, pmcprFilterPriorityOpenPopupMenu,
                   pmcprFilterProjecttypeOpenPopupMenu, pmcprFilterStatusOpenPopupmenu, pmcprGroupByOpenPopupmenu});
    button(S::Main, K::Button, pmcprCollapseAll, "Zu", "Alles zuklappen", 66);
    button(S::Main, K::Button, pmcprExpandAll, "Auf", "Alles aufklappen", 67);
    separator(S::Main, "sepCollapse", {pmcprCollapseAll, pmcprExpandAll});
    button(S::Main, K::DropDown, pmcprShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238);
    separator(S::Main, "sepChart", {pmcprShowChartOpenPopupmenu});
    button(S::Main, K::Button, pmcprNewNote, "Neue Notiz", "Neue Notiz", 129);
    button(S::Main, K::Button, pmcprNewProjectItem, "Neue Leistung", "Neue Leistung", 38);
    button(S::Main, K::Button, pmcprNewHistory, "Neuer Hist.eintrag", "Neuer Hist.eintrag", 130);
    button(S::Main, K::Button, pmcprNewTodo, "Neue Aufgabe", "Neue Aufgabe", 74);
    button(S::Main, K::Button, pmcprManualEntry, "Nachtrag", "Zeitstempel nachtragen", 63);
    separator(S::Main, "sepAddItems",
              {pmcprNewNote, pmcprNewProjectItem, pmcprNewHistory, pmcprNewTodo, pmcprManualEntry});
    // Without the option the buttons and their separator are missing altogether, not merely
    // disabled.
    if (input.canStartStop) {
        button(S::Main, K::Button, pmcprStopProject, "Stopp", "Projekt stoppen", 59);
        button(S::Main, K::DropDown, pmcprStartProject, "Start", "Projekt starten", 14);
        button(S::Main, K::Button, pmcprQuickstartProject, "Schnellstart", "Schnellstartprojekt starten", 152);
        separator(S::Main, "sepStart", {pmcprStopProject, pmcprStartProject, pmcprQuickstartProject});
    }
    if (input.showButtonRefresh) {
        button(S::Main, K::Button, pmcprRefresh, "Aktualisieren", "Aktualisieren", 186);
        separator(S::Main, "sepRefresh", {pmcprRefresh});
    }
    button(S::Main, K::Button, pmcprExportToExcel, "Export", "Export nach Excel", 70);
    separator(S::Main, "sepExport", {pmcprExportToExcel});
    button(S::Main, K::DropDownChecks, pmcprPrint, "Drucken", "Drucken", 3);
    button(S::Main, K::Button, pmcprEdit, "Bearbeiten", "Bearbeiten", 2);
    // The three delete buttons share caption and picture; only tag and hint tell project, client
    // and user apart.
    button(S::Main, K::Button, pmcprDelete, "Löschen", "Projekt löschen", 1);
    button(S::Main, K::Button, pmcprDeleteClient, "Löschen", "Kunde löschen", 1);
    button(S::Main, K::Button, pmcprDeleteUser, "Löschen", "Mitarbeiter aus Projekt entfernen", 1);
    button(S::Main, K::DropDown, pmcprNew, "Neu", "Neues Projekt", 0);
    return b;
}

} // namespace kl
