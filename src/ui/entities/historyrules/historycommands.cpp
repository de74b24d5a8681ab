/*
 * Decides, from a filled TKLHistoryLook, which commands on the history list are enabled and
 * visible, builds the toolbar and menus as plain data, and carries out the writes behind them.
 * KLFillHistoryRights has to run before any decision, since the rights tests and the own-entry
 * test read what it stores. A drag of history entries goes from KLHistoryMimeData through
 * KLHistoryFromMimeData and KLHistoryMoveOfTarget to KLHistoryExecuteMove, which writes entry by
 * entry. Dropped tasks and time entries go through KLHistoryDropOf to KLHistoryAddFromDrop, which
 * writes all rows in one transaction or reports none. Nothing is cached here: apart from the look
 * passed in, state comes from the configuration and the database.
 */
#include "historycommands.h"

#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "taskcopymove.h"
#include "taskstates.h"
#include "timestampsdragdrop.h"
#include "workgroupmode.h"

#include <QMimeData>

#include <exception>

namespace kl {

namespace {

// the date commands follow the order of the shared date choices
static_assert(int(pmchFilterDateUserDefined) - int(pmchFilterDateAll) + 1 == KLDateFilterChoiceCount);

using C = TqvKLTreeHistoryPopupmenuCommand;

// Menu entries ask for the enabled state with haveKey set to true, so an entry is not greyed
// merely because no list entry is focused; the caller has to know which entry is meant when the
// command runs.
TKLTreeMenuItem entry(const TKLHistoryLook &l, const QString &caption, C command, int image = -1)
{
    return KLTreeMenuEntry(caption, int(command), image, QString(), KLHistoryCheckEnabled(command, l, true));
}

// The user filter menu and the date filter menu both use this group number. They are separate
// menus, so each has its own single ticked entry.
TKLTreeMenuItem radio(const TKLHistoryLook &l, const QString &caption, C command, bool ticked)
{
    TKLTreeMenuItem item = entry(l, caption, command);
    item.radioGroup = 3;
    item.checked = ticked;
    return item;
}

bool has(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

} // namespace

// Fills only rights, installation and user settings. The tree state, the masters, the focused
// project and the active filters stay as the caller set them.
void KLFillHistoryRights(TKLHistoryLook &l)
{
    l.mayCreate = has(historyrights::Create);
    l.mayEdit = has(historyrights::Edit);
    l.mayDelete = has(historyrights::Delete);
    l.mayView = has(historyrights::View);
    l.mayExport = has(historyrights::Export);
    // Either right is enough: the one for others' history or the general one for others' entries.
    l.maySeeOthers = has(historyrights::ViewOthers) || KLHasRightEntriesOfOthers();
    l.mayEditOthers = has(historyrights::EditOthers);
    l.singleUser = KLIsSingleUser();
    l.workgroupModeActive = IsWorkgroupModeActive();
    l.currentUser_Nr = KLCurrentUserNr();
    // Without a configuration the three settings keep the values they had, which is false in a
    // fresh look.
    if (const TConfiguration *config = KLConfiguration()) {
        l.useExcel = config->UseExcel;
        l.showTime = config->HistoryShowTime;
        l.showLocation = config->HistoryShowLocation;
    }
}

// Answers for the present moment, so it also looks at the key, the node count and the expansion
// state, which KLHistoryCheckVisible leaves out. With an empty list the export button can
// therefore be visible but greyed.
bool KLHistoryCheckEnabled(TqvKLTreeHistoryPopupmenuCommand command, const TKLHistoryLook &l, bool haveKey)
{
    // Comes before the switch so that a disabled tree switches off every command, including those
    // that fall to the default branch.
    if (!l.enabled)
        return false;
    switch (command) {
    // A new entry needs something to belong to: the focused node's project, the master project or
    // the master client. One of the three is enough.
    case pmchNew:
        return l.mayCreate && !l.disabledNew && !l.readOnly
               && (IsGUIDSet(l.focusedProject_Nr) || IsGUIDSet(l.masterProject_Nr) || IsGUIDSet(l.masterClient_Nr));
    case pmchEdit: return l.mayEdit && !l.disabledEdit && haveKey && !l.readOnly;
    case pmchDelete: return l.mayDelete && !l.disabledDelete && haveKey && !l.readOnly;
    case pmchPrint: return l.mayView && l.hasStatement && l.nodeCount > 0;
    case pmchCollapseAll: return l.someExpanded;
    case pmchExpandAll: return l.nodeCount > 1 && l.rootHasChildren;
    // The condition reads as (own mode and workgroup mode active) ? maySeeOthers : true. The right
    // matters only when both hold; in any other visibility mode the button is enabled even without
    // it.
    case pmchFilterUserOpenPopupmenu:
        return l.visibilitymode == klvmOwn && l.workgroupModeActive ? l.maySeeOthers : true;
    case pmchExportToExcel: return l.nodeCount > 0;
    default: return true;
    }
}

// Depends on rights, options and the shape of the tree, not on whether an entry is focused. The
// enabled flag of the tree is ignored too, so a disabled tree keeps its buttons in place.
bool KLHistoryCheckVisible(TqvKLTreeHistoryPopupmenuCommand command, const TKLHistoryLook &l)
{
    switch (command) {
    case pmchNew: return l.mayCreate && !l.disabledNew && !l.readOnly;
    case pmchEdit: return l.mayEdit && !l.disabledEdit && !l.readOnly;
    case pmchDelete: return l.mayDelete && !l.disabledDelete && !l.readOnly;
    case pmchPrint: return l.mayView && !l.disabledPrint;
    case pmchCollapseAll:
    case pmchExpandAll: return l.rootHasChildren;
    case pmchFilterUserOpenPopupmenu: return !l.singleUser && l.maySeeOthers;
    case pmchExportToExcel: return l.mayExport && l.useExcel && !l.disabledExport;
    case pmchFilterDateOpenPopupmenu: return !l.optionsExt.contains(klhtHideDateFilterButton);
    default: return true;
    }
}

// Starts with the date filter, which needs no right, and adds the others by right and option. The
// option klhtHideDateFilterButton is not looked at here; it acts through KLHistoryCheckVisible.
TqvKLTreeHistoryPopupmenuCommands KLHistoryAvailableToolbarCommands(const TKLHistoryLook &l)
{
    TqvKLTreeHistoryPopupmenuCommands s{pmchFilterDateOpenPopupmenu};
    if (!l.readOnly) {
        if (l.mayCreate && !l.disabledNew)
            s.include(pmchNew);
        if (l.mayEdit && !l.disabledEdit)
            s.include(pmchEdit);
        if (l.mayDelete && !l.disabledDelete)
            s.include(pmchDelete);
    }
    if (l.mayView && !l.disabledPrint)
        s.include(pmchPrint);
    if (l.maySeeOthers)
        s.include(pmchFilterUserOpenPopupmenu);
    if (l.mayExport && !l.disabledExport && l.useExcel)
        s.include(pmchExportToExcel);
    return s;
}

bool KLHistoryButtonShownByDefault(TqvKLTreeHistoryPopupmenuCommand command) { return command != pmchEdit; }

// Tests the owner of the entry only. The general edit right and a read-only tree are separate
// questions, which KLHistoryMoveMayRun answers for moves.
bool KLHistoryMayChangeEntryOf(const TKLHistoryLook &l, const QString &user_nr)
{
    return l.mayEditOthers || KLSameSetKey(user_nr, l.currentUser_Nr);
}

// The order of the calls below is the order on the bars, and the first argument picks the bar:
// true for the filter bar. Changing the order of the lines moves the buttons.
std::vector<TKLHistoryToolbutton> KLHistoryToolbuttons()
{
    std::vector<TKLHistoryToolbutton> bar;
    // Captions and hints go through fromUtf8 because they hold umlauts; reading them as Latin-1
    // would garble them.
    const auto button = [&](bool filter, int tag, const char *caption, const char *hint, int image,
                            bool dropDown = false) {
        TKLHistoryToolbutton b;
        b.filterBar = filter;
        b.tag = tag;
        b.caption = QString::fromUtf8(caption);
        b.hint = QString::fromUtf8(hint);
        b.image = image;
        b.dropDown = dropDown;
        bar.push_back(b);
    };
    const auto separator = [&](bool filter, const char *name) {
        TKLHistoryToolbutton b;
        b.filterBar = filter;
        b.separator = true;
        b.name = QString::fromLatin1(name);
        bar.push_back(b);
    };
    button(false, pmchNew, "Neu", "Neuen Historieneintrag anlegen", 0);
    button(false, pmchDelete, "Löschen", "Eintrag löschen", 1);
    button(false, pmchEdit, "Bearbeiten", "Eintrag bearbeiten", 2);
    button(false, pmchPrint, "Liste drucken", "Tätigkeitshistorie drucken", 3, true);
    separator(false, "sepExport");
    button(false, pmchExportToExcel, "Export", "Export nach Excel", 70);
    separator(true, "sepFilter");
    button(true, pmchFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, true);
    button(true, pmchFilterUserOpenPopupmenu, "Anzeigefilter", "Einträge anderer Mitarbeiter anzeigen", 84, true);
    separator(true, "sepVisibility");
    // This tag comes from a shared constant instead of the command enum, and KLHistoryDropDownMenu
    // builds no menu for it.
    button(true, KLHistoryVisibilityButtonTag, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232, true);
    return bar;
}

// No date filter gives the same picture as the toolbar table, the running periods (today to this
// year) share a second one, and all other ranges, past or user-defined, a third.
int KLHistoryDateButtonImage(TqvKLTreeFilterDate date)
{
    switch (date) {
    case klfdDateAll: return 16;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: return 109;
    default: return 123;
    }
}

// 84 is also the picture in the toolbar table, so the button looks as it was built while all users
// are shown and changes for any narrower state.
int KLHistoryUserButtonImage(TqvKLTreeHistoryFilterState state) { return state == klfshAll ? 84 : 313; }

// ---- menus

TKLTreeMenu KLHistoryPopupMenu(const TKLHistoryLook &l, const TKLHistoryShortcutNames &keys)
{
    TKLTreeMenu m;
    const bool writable = !l.readOnly;
    // Hiding depends only on the right and the read-only flag. disabledEdit acts through entry()
    // instead, so it greys the command and does not remove it; new and delete below work the same
    // way.
    m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(l, QStringLiteral("&Bearbeiten"), pmchEdit, 2)),
                                l.mayEdit && writable));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("&Neuer Eintrag\t\t\t") + keys.insert, pmchNew, 0),
                                l.mayCreate && writable));
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("&Löschen\t\t\t\t") + keys.del, pmchDelete, 1),
                                l.mayDelete && writable));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Export nach Excel"), pmchExportToExcel, 70),
                                KLHistoryCheckVisible(pmchExportToExcel, l)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Liste &drucken\t\t\t") + keys.print, pmchPrint, 3),
                                KLHistoryCheckVisible(pmchPrint, l)));
    m.push_back(KLTreeMenuSeparator());
    // The tick is taken from the look, so the menu has to be built anew after the setting changes.
    // KLHistoryCheckEnabled has no case of its own for this command, so it is usable whenever the
    // tree is enabled.
    TKLTreeMenuItem time = entry(l, QStringLiteral("&Uhrzeit anzeigen"), pmchShowTime);
    time.checked = l.showTime;
    time.autoCheck = true;
    m.push_back(time);
    TKLTreeMenuItem place = entry(l, QStringLiteral("Ort anzeigen"), pmchShowLocation);
    place.checked = l.showLocation;
    place.autoCheck = true;
    m.push_back(place);
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLHistoryDropDownMenu(int tag, const TKLHistoryLook &l)
{
    TKLTreeMenu m;
    if (tag == pmchFilterUserOpenPopupmenu) {
        m.push_back(radio(l, QStringLiteral("Alle Mitarbeiter"), pmchFilterUserAll, l.filterState == klfshAll));
        m.push_back(radio(l, QStringLiteral("Nur Eigene"), pmchFilterUserOwn, l.filterState == klfshOwn));
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Anzeigefilter"), std::move(m));
    }
    // Other tags get an empty menu without a header; the print button, also marked as a drop-down,
    // is one of them.
    if (tag != pmchFilterDateOpenPopupmenu)
        return m;
    // The index doubles as the offset of the command: the choice at index 2 gets pmchFilterDateAll
    // + 2. This holds only while the enum and the table keep the same order; the static_assert
    // above checks their length, not their order.
    for (int i = 0; i < KLDateFilterChoiceCount; ++i) {
        const TKLDateFilterChoice &d = KLDateFilterChoices[i];
        if (d.date == klfdDateUserdefined) {
            // Skipping leaves the index counting, so the choices after it would keep their
            // commands.
            if (!l.optionsExt.contains(klhtShowDateFilterUserdefined))
                continue;
            m.push_back(KLTreeMenuSeparator());
        }
        m.push_back(radio(l, QString::fromUtf8(d.caption), C(pmchFilterDateAll + i), l.filterDate == d.date));
        if (d.date == klfdDateAll || d.date == klfdDateLastMonth)
            m.push_back(KLTreeMenuSeparator());
    }
    return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Datumsfilter"), std::move(m));
}

// ---- what the commands set

bool KLHistoryFilterDateOfCommand(TqvKLTreeHistoryPopupmenuCommand command, TqvKLTreeFilterDate &date)
{
    // The base passed here must be the one the date menu adds its index to, or a click would set a
    // different range from the one shown.
    return KLDateFilterOfCommand(command, pmchFilterDateAll, date);
}

// Leaves state untouched when it answers false, so a caller may pass its current filter and try
// other commands next.
bool KLHistoryFilterStateOfCommand(TqvKLTreeHistoryPopupmenuCommand command, TqvKLTreeHistoryFilterState &state)
{
    if (command != pmchFilterUserAll && command != pmchFilterUserOwn)
        return false;
    state = command == pmchFilterUserAll ? klfshAll : klfshOwn;
    return true;
}

// The count decides first; 1 and also 0 ask about the single text. With a count of 3 the text is
// ignored and the question names 3 entries. A longer text is cut at 80 characters without an
// ellipsis.
QString KLHistoryDeleteQuestion(const QString &text, int selectedCount)
{
    if (selectedCount > 1)
        return QStringLiteral("Wollen Sie die %1 Einträge wirklich löschen?").arg(selectedCount);
    return QStringLiteral("Wollen Sie den Eintrag\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(text.left(80));
}

// ---- writing

bool KLHistoryDeleteInDB(const QString &history_nr, bool showError)
{
    QVariantList values;
    if (!KLBindKey(values, history_nr, u"KLHistoryDeleteInDB", TKLKeyUse::MustBeSet))
        return false;
    // values holds just the key for the single question mark; the named placeholders are not bound
    // in this method.
    return KLDBExecSQLValues(QStringLiteral("update history set storniert = :now, lastchange = :utcnow, "
                                            "storniertvon_nr = :kluser_nr where history_nr = ? and storniert is null"),
                             values, showError);
}

// The values are bound by position: first the target, project or date, then the entry's key.
// Swapping the two steps would put the key into the wrong column. sql may already be written when
// the answer is false, so use it only after true.
bool KLHistoryMoveStatement(const TKLHistoryMove &move, const QString &history_nr, QString &sql, QVariantList &values)
{
    values.clear();
    if (move.kind == TKLHistoryMoveKind::Project) {
        if (!KLBindKey(values, move.project_nr, u"KLHistoryMoveStatement", TKLKeyUse::MustBeSet))
            return false;
        sql = QStringLiteral("update history set project_nr = ?, lastchange = :utcnow where history_nr = ?");
    } else {
        if (move.itemdate <= 0)
            return false;
        values << move.itemdate.toQDateTime();
        sql = QStringLiteral("update history set itemdate = ?, lastchange = :utcnow where history_nr = ?");
    }
    // A refused entry key also drops the target bound before it, so the caller never gets half a
    // list of values.
    if (!KLBindKey(values, history_nr, u"KLHistoryMoveStatement", TKLKeyUse::MustBeSet)) {
        values.clear();
        return false;
    }
    return true;
}

// Every failure counts as not assigned: a refused key, a query that does not open or an empty
// result. A move with the assignment test on therefore refuses the entry when in doubt.
bool KLHistoryUserAssignedToProject(const QString &project_nr, const QString &user_nr)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("p_project"), project_nr, u"KLHistoryUserAssignedToProject",
                   TKLKeyUse::MustBeSet)
        || !KLBindKey(values, QStringLiteral("p_user"), user_nr, u"KLHistoryUserAssignedToProject",
                      TKLKeyUse::MustBeSet))
        return false;
    auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from userprojects where project_nr = "
                                              ":p_project and user_nr = :p_user and storniert is null"),
                               values, false);
    return q && !q->Eof() && q->Fields(0).AsInteger() > 0;
}

bool KLHistoryMoveMayRun(const TKLHistoryLook &l) { return l.mayEdit && !l.readOnly; }

// Without a system configuration, or in a single-user installation, no assignments are tested.
bool KLHistoryMoveChecksAssignments()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->UseProjectAssignments && !KLIsSingleUser();
}

// Each entry handled ends in exactly one place: moved, skippedOthers, notAssigned or failed. No
// transaction is opened here, so a failure or a cancel does not take back the entries moved before
// it.
TKLHistoryMoveResult KLHistoryExecuteMove(const TKLHistoryLook &look, const TKLHistoryMove &move,
                                          const std::vector<TKLHistoryMoveEntry> &entries,
                                          const std::function<bool(int, int)> &step, bool showError)
{
    TKLHistoryMoveResult result;
    // Both early returns leave ran false, which lets the caller tell a refused move from one that
    // ran and moved nothing.
    if (!KLHistoryMoveMayRun(look) || entries.empty())
        return result;
    // The condition depends on the kind: a project move needs a set project key, a date move a
    // date above 0. Checking once here avoids counting every entry as failed.
    if (move.kind == TKLHistoryMoveKind::Project ? !IsGUIDSet(move.project_nr) : move.itemdate <= 0)
        return result;
    result.ran = true;
    // Asked once before the loop, so all entries of one move follow the same rule. A date move
    // never needs it, as the project stays the same.
    const bool assignments = move.kind == TKLHistoryMoveKind::Project && KLHistoryMoveChecksAssignments();
    const int total = int(entries.size());
    int position = 0;
    for (const TKLHistoryMoveEntry &e : entries) {
        // Counted before any skip, so the progress runs through to the total even when entries are
        // left out.
        ++position;
        // The question comes before the write. If step answers false at entry 3 of 5, the first
        // two keep their results, and entries 3 to 5 appear in no counter.
        if (step && !step(position, total)) {
            result.canceled = true;
            break;
        }
        // Comes before the assignment test, which saves a query for entries that may not be
        // changed anyway and counts them as another user's, not as unassigned.
        if (!KLHistoryMayChangeEntryOf(look, e.user_nr)) {
            ++result.skippedOthers;
            continue;
        }
        // Tests the user the entry belongs to, not the signed-in user who moves it.
        if (assignments && !KLHistoryUserAssignedToProject(move.project_nr, e.user_nr)) {
            ++result.notAssigned;
            continue;
        }
        QString sql;
        QVariantList values;
        if (KLHistoryMoveStatement(move, e.history_nr, sql, values) && KLDBExecSQLValues(sql, values, showError))
            result.moved << e.history_nr;
        else
            ++result.failed;
    }
    return result;
}

QString KLHistoryMoveProgressText(int position, int total)
{
    return QStringLiteral("Verschiebe Historieneintrag %1 / %2 ...").arg(position).arg(total);
}

// Keys that fail the GUID test are dropped without notice. If none is left, the format is still
// set, with empty data, and KLHistoryFromMimeData then returns an empty list.
std::unique_ptr<QMimeData> KLHistoryMimeData(const QStringList &history_nrs)
{
    QStringList keys;
    for (const QString &key : history_nrs)
        if (KLIsGuidKeyText(key))
            keys << key;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(KLHistoryMimeType), keys.join(u'\n').toLatin1());
    return data;
}

// Tests every line again, since the data may come from another source. Trimming lets lines that
// end in a carriage return pass; order and duplicates are kept.
QStringList KLHistoryFromMimeData(const QMimeData *data)
{
    QStringList keys;
    if (!data || !data->hasFormat(QString::fromLatin1(KLHistoryMimeType)))
        return keys;
    for (const QString &line : QString::fromLatin1(data->data(QString::fromLatin1(KLHistoryMimeType))).split(u'\n'))
        if (KLIsGuidKeyText(line.trimmed()))
            keys << line.trimmed();
    return keys;
}

// Looks only at the kind of node, which is enough while dragging. KLHistoryMoveOfTarget can still
// refuse an accepted node, for example a project node without a key.
bool KLHistoryMoveDropAccepted(const THistoryRec *target)
{
    return target && (target->nodetype == nthDate || target->nodetype == nthProjekt);
}

// move is filled before its date or project is tested, so after false its content must not be
// used.
bool KLHistoryMoveOfTarget(const THistoryRec *target, TKLHistoryMove &move)
{
    if (!KLHistoryMoveDropAccepted(target))
        return false;
    if (target->nodetype == nthDate) {
        move = {TKLHistoryMoveKind::Date, QString(), target->itemdate};
        return target->itemdate > 0;
    }
    move = {TKLHistoryMoveKind::Project, target->Project_Nr, 0};
    return IsGUIDSet(target->Project_Nr);
}

// ---- drops

TKLHistoryDrop KLHistoryDropOf(const QMimeData *data)
{
    TKLHistoryDrop drop;
    if (!data)
        return drop;
    if (const TKLTodoDragData tasks = KLTodosFromMimeData(data); !tasks.templates && !tasks.todo_nrs.isEmpty()) {
        drop.source = TKLHistoryDropSource::Tasks;
        drop.keys = tasks.todo_nrs;
    } else if (const QStringList times = KLTimestampsFromMimeData(data); !times.isEmpty()) {
        drop.source = TKLHistoryDropSource::TimeEntries;
        drop.keys = times;
    }
    return drop;
}

bool KLHistoryDropMayWrite(const TKLHistoryLook &l) { return l.mayCreate && !l.readOnly; }

namespace {

// The entry a dropped row gives; false for a row without text.
bool dropRow(TKLHistoryDropSource source, const QString &key, TKLHistoryRowInput &row)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("p_key"), key, u"KLHistoryAddFromDrop", TKLKeyUse::MustBeSet))
        return false;
    const bool task = source == TKLHistoryDropSource::Tasks;
    auto q = KLDBOpenSQLParams(task ? QStringLiteral("select text, donedate, date_created, user_nr, project_nr "
                                                     "from todo where todo_nr = :p_key and storniert is null")
                                    : QStringLiteral("select comment, fromtime, user_nr, project_nr from times "
                                                     "where times_nr = :p_key and storniert is null"),
                               values, false);
    // A row cancelled since the drag began is not found and is left out like one without text.
    if (!q || q->Eof())
        return false;
    row.text = q->Fields(0).AsString();
    if (row.text.trimmed().isEmpty())
        return false;
    if (task) {
        const TDateTime done = q->Fields(1).AsDateTime();
        // An open task has no done date, so the value is not above 0 and the creation date is used
        // instead.
        row.itemdate = done > 0 ? done : q->Fields(2).AsDateTime();
        // The source key goes into the field for its kind; the other field keeps its default.
        row.todoNr = key;
    } else {
        row.itemdate = q->Fields(1).AsDateTime();
        row.timesNr = key;
    }
    row.userNr = q->FieldByName(QStringLiteral("user_nr")).AsString();
    row.projectNr = q->FieldByName(QStringLiteral("project_nr")).AsString();
    return true;
}

} // namespace

// Works in two passes: first all source rows are read, then the entries are written. Unusable rows
// are only skipped in the first pass, while any failure in the second gives up the whole drop.
QStringList KLHistoryAddFromDrop(const TKLHistoryLook &look, const TKLHistoryDrop &drop)
{
    QStringList added;
    TKLADConnection *adc = KLDBMainConnection();
    if (!KLHistoryDropMayWrite(look) || drop.source == TKLHistoryDropSource::None || !adc)
        return added;
    std::vector<TKLHistoryRowInput> rows;
    for (const QString &key : drop.keys) {
        TKLHistoryRowInput row;
        if (dropRow(drop.source, key, row))
            rows.push_back(row);
    }
    // Leaves before a transaction is opened when no dropped row has any text.
    if (rows.empty())
        return added;
    try {
        TKLTransaction transaction(*adc);
        for (const TKLHistoryRowInput &row : rows) {
            const QString key = KLAppendHistoryRow(row);
            // An empty key means the append failed. Returning here leaves the transaction without
            // a commit, and the keys collected so far are discarded: if the second of three rows
            // fails, the caller gets an empty list, not one key.
            if (key.isEmpty())
                return {};
            added << key;
        }
        // The new keys are handed out only after this succeeds; an exception from the commit
        // itself also ends in the empty list.
        transaction.commit();
    } catch (const std::exception &) {
        return {};
    }
    return added;
}

// ---- the export

void KLHistoryExportOptions(TKLExportOptions &options, const QString &sql, const QString &treeGuid,
                            bool clientsModule, bool withUser)
{
    options.sqlselect = sql;
    options.SettingsGUID = treeGuid;
    options.exporttitle = QStringLiteral("Tätigkeitshistorie");
    options.exportfilename = QStringLiteral("Tätigkeitshistorie");
    options.exporttype = kletExcel;
    options.exportobject = kleoHistory;
    const auto col = [&options](const char *field, const char *caption, bool visible, int width,
                                TKLEXFieldtype type = klftString) {
        options.AddColumn(QString::fromLatin1(field), QString::fromUtf8(caption), visible, false, width, type);
    };
    col("itemdate", "Datum", true, 10, klftDate);
    col("TEXT", "Text", true, 40);
    col("location", "Ort", true, 10);
    if (withUser)
        col("USERNAME", "Mitarbeiter", true, 15);
    if (clientsModule) {
        col("CLIENTNUMBER", "Kundennummer", false, 10);
        col("CLIENTNAME", "Kunde", true, 20);
    }
    col("MAINPROJECTNAME", "Hauptprojekt", true, 20);
    col("MAINPROJECTNUMBER", "Hauptprojektnummer", false, 10);
    col("PROJECTNAME", "Projekt", true, 20);
    col("PROJECTNUMBER", "Projektnummer", false, 10);
}

} // namespace kl
