/*
 * Turns the picker's options and the facts about user and installation into plain values: header
 * texts, list setup, filter controls, the list's filter and whether "&Ok" may choose. Restoring a
 * deleted project is the special case that changes most of these results. The settings pair at the
 * end is the only part that touches stored user parameters. What it reads is meant to pass through
 * KLProjectPickerStartFilters first, and to be written back only while
 * KLProjectPickerStoresFilters returns true. Both test the same option, so restoring neither uses
 * nor overwrites the stored filters.
 */
#include "projectpickerrules.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "kluserparams.h"

namespace kl {

QString KLProjectPickerFormName()
{
    return QStringLiteral("FrmQVKLPickerProject");
}

QString KLProjectPickerSection()
{
    return QStringLiteral("dialog_") + KLProjectPickerFormName();
}

TKLProjectPickerHeader KLProjectPickerHeader(TKLPickerProjectDisplayOptions options, const QString &title,
                                             const QString &text)
{
    TKLProjectPickerHeader header{QStringLiteral("Projekt wählen"), QStringLiteral("Bitte wählen Sie ein Projekt aus.")};
    // Main projects only is tested first, so it decides the wording when the restore option is set
    // as well.
    if (options.contains(dopMainprojectsOnly)) {
        header.title = QStringLiteral("Filter auf Hauptprojekt");
        header.text = QStringLiteral("Bitte wählen Sie ein Hauptprojekt nach dem Sie filtern möchten.");
    } else if (options.contains(dopShowStornierteProjectsOnly)) {
        header.title = QStringLiteral("Gelöschtes Projekt wiederherstellen");
        header.text = QStringLiteral("Bitte wählen Sie ein gelöschtes Projekt das Sie wiederherstellen wollen.");
    }
    // Title and text are replaced independently: a given title with an empty text keeps the text
    // chosen above.
    if (!title.isEmpty())
        header.title = title;
    if (!text.isEmpty())
        header.text = text;
    return header;
}

QString KLProjectPickerHelpPage(TKLPickerProjectDisplayOptions options)
{
    return options.contains(dopShowStornierteProjectsOnly) ? QStringLiteral("project_undelete.htm")
                                                           : QStringLiteral("selector_project.htm");
}

TKLProjectPickerList KLProjectPickerList(TKLPickerProjectDisplayOptions options)
{
    TKLProjectPickerList list;
    const bool restore = options.contains(dopShowStornierteProjectsOnly);
    if (restore) {
        list.treeGuid = QString::fromUtf16(KLProjectPickerRestoreTreeGuid);
        list.columns = {klpcProjectname, klpcSubprojectOrder, klpcProjectnumber, klpcStorniert, klpcStorniertVon};
        // The sort column is a header position (vtc...), while the columns above are members of
        // the availability set (klpc...); the two enumerations must not be mixed.
        list.sortColumn = vtcStorniert;
        list.sortDescending = true;
        list.displaymode = kldmprAssignProjects;
        list.options.include(klpoShowStornierteProjectsOnly);
    } else {
        list.treeGuid = QString::fromUtf16(KLProjectPickerTreeGuid);
        list.columns = {klpcProjectname, klpcProjectnumber, klpcState};
        list.displaymode = kldmprSelectProject;
    }
    // These two options apply in either branch, so restoring with dopMainprojectsOnly lists
    // deleted main projects only.
    if (options.contains(dopMainprojectsOnly))
        list.options.include(klpoMainprojectsOnly);
    if (options.contains(dopShowProjectsOfAllUsers))
        list.options.include(klpoShowProjectsOfAllusers);
    return list;
}

TKLProjectPickerSettings KLProjectPickerStartFilters(TKLPickerProjectDisplayOptions options,
                                                     const TKLProjectPickerSettings &stored)
{
    if (!options.contains(dopShowStornierteProjectsOnly))
        return stored;
    // The values follow the member order of the struct: no project type, all states, not only the
    // team's. Reordering the struct would shift them.
    return {QString(), int(klpsFilterAll), false};
}

bool KLProjectPickerStoresFilters(TKLPickerProjectDisplayOptions options)
{
    return !options.contains(dopShowStornierteProjectsOnly);
}

TKLProjectPickerControls KLProjectPickerControls(const TKLProjectPickerFacts &f)
{
    TKLProjectPickerControls c;
    const bool byUser = f.options.contains(dopFilterByUser);
    // The comparison ignores case so that the same GUID written in other letter case still counts
    // as the signed-in user. An unset preset user is never another user.
    const bool otherUser = IsGUIDSet(f.user_nr) && f.user_nr.compare(f.currentUser_nr, Qt::CaseInsensitive) != 0;
    // A preset other user without dopFilterByUser gives a filter that is shown but locked. In a
    // single-user installation it stays hidden either way.
    c.userFilterShown = f.multiUser && (byUser || otherUser);
    c.userFilterEnabled = byUser;
    const bool byClient = f.options.contains(dopFilterByClient);
    c.clientFilterShown = f.clientsModule && (byClient || IsGUIDSet(f.client_nr));
    // The enabled flag ignores the clients module: with the option and the right but no module it
    // is true while the shown flag is false, so both have to be read.
    c.clientFilterEnabled = byClient && f.mayShowClients;
    c.teamShown = f.multiUser;
    c.visibilityOwnButton = f.useProjectAssignments;
    c.newAllowed = f.mayCreateProjects && !f.options.contains(dopShowStornierteProjectsOnly);
    return c;
}

TFilterProjectStates KLProjectPickerStateFilter(int state)
{
    // The range is checked before the cast to quint8, which would otherwise wrap: 256 would turn
    // into 0 and -1 into 255. Size itself is already out of range.
    if (state < 0 || state >= TFilterProjectStates::Size)
        return TFilterProjectStates{klpsFilterAll};
    return TFilterProjectStates{quint8(state)};
}

void KLApplyProjectPickerFilters(TKLProjectsFilter &filter, const TKLProjectPickerFilters &in)
{
    // Only the members assigned here change; whatever else the caller's filter holds stays as it
    // was.
    filter.Visibilitymode = in.visibility;
    filter.FilterSearchField = klsfprProjectnameAndNumber;
    filter.FilterText = in.searchText;
    filter.FilterProjectType_Nr = in.projecttype_nr;
    filter.FilterStatus = KLProjectPickerStateFilter(in.state);
    filter.FilterTeam = in.teamOnly ? klftTeamOnly : klftAll;
    filter.MasterClient_Nr = in.client_nr;
    filter.MasterUser_Nr = in.user_nr;
    filter.FilterSQL = in.filterSQL.trimmed();
}

QString KLProjectPickerFocusedProject(const TKLProjectsNodeFacts &focused)
{
    // User nodes count too, because they stand for an assignment that carries its project's
    // number. Nodes of other kinds give an empty string even if they hold a number.
    if (!focused.isProject() && !focused.isUser())
        return QString();
    return IsGUIDSet(focused.project_nr) ? focused.project_nr : QString();
}

bool KLProjectPickerOkEnabled(TKLPickerProjectDisplayOptions options, int selectedProjectCount,
                              const TKLProjectsNodeFacts &focused)
{
    // Selection and focus are checked separately: with two projects selected and a client node
    // focused the answer is still false.
    if (selectedProjectCount < 1 || KLProjectPickerFocusedProject(focused).isEmpty())
        return false;
    return !options.contains(dopAllowTimeAccountsOnly) || focused.timeaccount;
}

QString KLProjectPickerCountText(int projectCount)
{
    return KLTranslateBusinessTerms(QStringLiteral("Gefundene Projekte: %1").arg(projectCount));
}

TKLProjectPickerSettings KLReadProjectPickerSettings()
{
    const QString section = KLProjectPickerSection();
    TKLProjectPickerSettings s;
    s.projecttype_nr = KLReadUserParam(section, QStringLiteral("Filter_ProjectType"), TVariant(QString())).toString();
    // The stored number is taken unchecked; KLProjectPickerStateFilter brings it into range when
    // the filter is applied.
    s.state = KLReadUserParam(section, QStringLiteral("Filter_ProjectStatus"), TVariant(0)).toInt();
    s.team = KLReadUserParam(section, QStringLiteral("Filter_Team"), TVariant(false)).toBool();
    return s;
}

void KLWriteProjectPickerSettings(const TKLProjectPickerSettings &s)
{
    const QString section = KLProjectPickerSection();
    // Section and keys must match those in KLReadProjectPickerSettings, or the values fall back to
    // their defaults at the next read.
    KLWriteUserParam(section, QStringLiteral("Filter_ProjectType"), TVariant(s.projecttype_nr));
    KLWriteUserParam(section, QStringLiteral("Filter_ProjectStatus"), TVariant(s.state));
    KLWriteUserParam(section, QStringLiteral("Filter_Team"), TVariant(s.team));
}

} // namespace kl
