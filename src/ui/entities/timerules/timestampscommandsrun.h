#pragma once
// What the commands of the time-entry list do, without widgets: the
// dispatcher (ExecutePopupmenuCommand) over a host that stands for the list,
// the view-setting commands (grouping, filters, options, chart, rounding)
// with whether the list must be read again, and the commands that write:
// join, billing state, comment, duplicate, duplicate a whole day, start and
// stop. Questions and messages go through the notifier; every question is
// asked before the write, and a write of several statements is one
// transaction. Every service checks, when it runs, the right and whose entry
// it is, so a command that reaches it by a key or another path writes nothing
// it may not.

#include "timestampsenabling.h"
#include "timestampsviewsettings.h"

#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace kl {

// ---- the view-setting commands

// What a view-setting command asks of the list besides writing its settings.
struct TKLTimestampsViewEffect {
    bool handled = false;            // the command is a view-setting command
    bool reread = false;
    bool filterDateChanged = false;  // OnFilterDateChanged
    bool repaint = false;
    bool displayStatus = false;
    bool calcChart = false;
    bool dateColumnCaption = false;  // the date column's caption follows kltsShowDateOnly
    bool askForGrouping = false;     // the pie needs a grouping: tell the user
    bool openFilterMenu = false;     // open the drop-down menu of the filter-toolbar button of the command
    bool openMainMenu = false;       // the same on the main toolbar
};

// Changes the view for the commands of grouping, filters, options, chart and
// rounding (data: the command's argument); handled is false for any other
// command, which then leaves the view as it was.
TKLTimestampsViewEffect KLTimestampsViewCommand(TKLTimestampsView &view, TqvKLTreeTimestampsPopupmenuCommand command,
                                                const QString &data);

// The information shown when a pie is asked for without any grouping.
void KLTimestampsTellChartNeedsGrouping(void *owner);

// ---- who acts

struct TKLTimestampsActor {
    QString user_nr;                 // the signed-in user
    bool mayChangeOthers = false;    // admin or "Zeitstempel anderer Mitarbeiter ändern"
    bool mayEdit = false;            // "Zeitstempel bearbeiten"
    bool mayEditComment = false;     // "Zeitstempel bearbeiten" or "Zeitstempel bearbeiten (nur Kommentar)"
    bool mayChangeState = false;     // "Änderung des Abrechnungsstatus erlauben"
    bool mayBookClosedProjects = false;

    bool mayChange(const TTimestampRec &rec) const
    {
        return mayChangeOthers || rec.user_nr.compare(user_nr, Qt::CaseInsensitive) == 0;
    }
};
// The signed-in user with his rights.
TKLTimestampsActor KLCurrentTimestampsActor();

// The information that an entry of a booking archive cannot be changed.
void KLTimestampsTellArchived(void *owner);

// ---- join

// What joining the selected entries comes to, before anything is asked or written.
struct TKLTimestampJoinPlan {
    bool ok = false;
    QString refusal;                 // the warning when not ok
    TDateTime start = 0;             // earliest start
    TDateTime end = 0;               // latest end
    int minutes = 0;                 // sum of the minutes needed
    int pause = 0;                   // sum of the pauses
    int gap = 0;                     // span less minutes less pause
    bool hasGaps = false;            // some entry touches neither its predecessor's end nor start
    QString comment;                 // the joined comment
    QString project_nr;
    QString user_nr;
};
// The join of the entries (in tree order, group rows left out by the caller).
TKLTimestampJoinPlan KLPlanTimestampJoin(const std::vector<TTimestampRec> &entries, const TKLTimestampsActor &actor);

// The caption of the first button of the gap question.
QString KLTimestampJoinKeepGapsCaption(int gap);

// Joins the entries into the one of remainingNr (empty: the first): asks,
// cancels the others, gives the remaining one the whole span and the joined
// comment and keeps the totals of project, assignment and tasks, all in one
// transaction. A selection with an entry of a booking archive is refused.
// True when joined.
bool KLJoinTimestamps(void *owner, const std::vector<TTimestampRec> &entries, const QString &remainingNr,
                      const TKLTimestampsActor &actor);

// ---- billing state

// The text of the billing state (0 "Verrechnen", 1 "Nicht verrechnen", 2 "Bereits verrechnet").
QString KLTimestampStateText(int state);

struct TKLTimestampStateResult {
    bool asked = false;              // the question was answered yes
    QStringList changed;             // the keys whose state was written
    QStringList reread;              // the keys to read again one by one
    bool fullReread = false;         // more than ten selected: read the whole list
};
// Sets the billing state of the selected entries (in tree order) after the
// question; entries linked to an invoice item ask once more (No skips the
// entry, Cancel ends the walk). Entries of other users without the right and
// entries of a booking archive stay as they are.
TKLTimestampStateResult KLSetStateOfTimestamps(void *owner, const std::vector<TTimestampRec> &entries, int state,
                                               const TKLTimestampsActor &actor);

// ---- comment

// Writes the comment into the selected entries the user may change and that
// are in no booking archive; with confirm and a count other than one it asks
// first. The keys written.
QStringList KLSetCommentOfTimestamps(void *owner, const std::vector<TTimestampRec> &entries, const QString &text,
                                     bool confirm, const TKLTimestampsActor &actor);

// ---- duplicate

struct TKLTimestampsDuplicateResult {
    bool ok = false;
    QStringList newKeys;             // in the order copied
    QStringList projects;            // one per copied entry
};
// Copies the selected entries to a date the user enters. Running entries
// are refused with an error, the project estimate may stop the run.
TKLTimestampsDuplicateResult KLDuplicateTimestamps(void *owner, const std::vector<TTimestampRec> &entries,
                                                   const TKLTimestampsActor &actor);
// Copies every live entry of the signed-in user on the day to a date the user enters.
TKLTimestampsDuplicateResult KLDuplicateTimestampsOfDay(void *owner, TDateTime day, const TKLTimestampsActor &actor);

// ---- start and stop

// What a start command starts: the project and task of the row, or the
// list's master project or main project.
struct TKLTimestampsStartTarget {
    QString project_nr;
    QString todo_nr;
};
TKLTimestampsStartTarget KLTimestampsStartTargetOf(const TTimestampRec *row, const TKLTimestampsFilter &filter);

// ---- new and edit

// What the after-the-fact entry opened by "Nachtrag" starts with: the list's
// master client, project and task, else the client and project of the
// focused row; the one employee the list is filtered by, else the focused
// row's, else the signed-in user. Keys that are not GUID text are left out.
struct TKLTimestampsNewEntryPreset {
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString user_nr;
    TDateTime itemDate = 0;          // the day of the entry; 0: today
};
// The key when it is a set GUID text, else empty.
QString KLTimestampsUsableKey(const QString &key);
// The first of the keys that is a set GUID text, else empty.
QString KLTimestampsFirstUsableKey(std::initializer_list<QString> candidates);
TKLTimestampsNewEntryPreset KLTimestampsNewEntryPresetOf(const TTimestampRec *focused,
                                                         const TKLTimestampsFilter &filter,
                                                         const QString &currentUser_nr);

// The rows to read again after the entry was edited: the entry itself and the
// rows of its employee that ended at its start or began at its end (the
// neighbours a save may have moved along), the entry first.
QStringList KLTimestampsEditRereadKeys(const TTimestampRec &edited, const std::vector<const TTimestampRec *> &rows);

// ---- the map

// The user setting (section "Zeitstempel", key "MapSearchAddress") with the
// address of the web map search the location goes to, in the query key "q".
// Empty: the command tells the user that no address is set.
QString KLTimestampsMapSearchAddress();
// The address of the map search for the location ("" for an empty address).
QString KLTimestampsMapUrl(const QString &searchAddress, const QString &location);
// Opens the map of the location with the desktop; true when handed over.
bool KLShowTimestampLocationOnMap(void *owner, const QString &location);

// ---- the dispatcher

// The list the dispatcher runs its commands on. The tree implements it; the
// tests implement it over a node vector.
class TKLTimestampsCommandHost {
public:
    virtual ~TKLTimestampsCommandHost() = default;

    virtual void *Owner() { return nullptr; }
    virtual TKLTimestampsView &View() = 0;
    // The enabling context of the list as it is now.
    virtual TKLTimestampsCommandContext CommandContext() const = 0;
    virtual QString SelectedTimes_Nr() const = 0;
    virtual void SetSelectedTimes_Nr(const QString &times_nr) = 0;
    // The selected time entries in tree order (group rows left out).
    virtual std::vector<TTimestampRec> SelectedEntries() const = 0;
    // The focused row (nullptr: none).
    virtual const TTimestampRec *FocusedRow() const = 0;
    // OnBeforeExecuteCommand: false cancels; may change the key.
    virtual bool BeforeCommand(TqvKLTreeTimestampsPopupmenuCommand, QString &) { return true; }
    virtual void AfterCommand(TqvKLTreeTimestampsPopupmenuCommand, const QString &) {}
    virtual void WriteViewSettings() = 0;
    virtual void Read(const QString &times_nr) = 0;
    // Reads one entry again into the list, selecting it.
    virtual void ReadEntry(const QString &times_nr) = 0;
    virtual void RecalcGroupSum() {}
    virtual void Repaint() {}
    virtual void DisplayStatus() {}
    virtual void CalcChart() {}
    virtual void UpdateDateColumnCaption() {}
    virtual void FilterDateChanged() {}
    virtual void CollapseAll() {}
    virtual void ExpandAll() {}
    // Opens the drop-down menu of the toolbar button with the command as its tag.
    virtual void OpenToolbarMenu(TqvKLTreeTimestampsPopupmenuCommand, bool /*filterToolbar*/) {}
    // The date range of the user-defined period asked of the user; true on OK.
    virtual bool AskDateRange(TDateTime &, TDateTime &) { return false; }
    // The action entry points (new, edit, delete, print), which check their rule themselves.
    virtual bool ActionNew(QString &guid_nr) = 0;
    virtual bool ActionEdit(const QString &guid_nr) = 0;
    virtual bool ActionDelete(const QString &guid_nr) = 0;
    virtual bool ActionPrint(const QString &guid_nr, const QString &data) = 0;
};

// What the dispatcher hands to other parts of the program: the bulk changes,
// the split dialog, the export and the running entry's procedures. Unset, the
// command does nothing (logged).
struct TKLTimestampsCommandServices {
    std::function<bool(TKLTimestampsCommandHost &, const QString &location)> SetLocationOfSelected;
    std::function<bool(TKLTimestampsCommandHost &, const QString &pricegroup_nr)> SetPricegroupOfSelected;
    std::function<bool(TKLTimestampsCommandHost &, const QString &activity_nr)> SetActivityOfSelected;
    std::function<bool(TKLTimestampsCommandHost &)> CopyToClipboard;
    std::function<bool(TKLTimestampsCommandHost &)> ExportToExcel;
    // The location typed in (preset with data); true on OK.
    std::function<bool(void *owner, QString &location)> AskLocation;
    // The map of the location.
    std::function<void(const QString &location)> ShowLocationOnMap;
    // The split dialog for the entry; true and the new part's key when split.
    std::function<bool(void *owner, const QString &times_nr, QString &newTimesNr)> SplitTimestamp;
    // The running entry of the owner form.
    std::function<bool(void *owner, const TKLTimestampsStartTarget &target, const QString &comment, bool retroactive)>
        StartTimestamp;
    std::function<bool(void *owner)> StopActiveTimestamp;
    std::function<bool(void *owner)> DiscardActiveTimestamp;
    std::function<bool(void *owner)> RebookActiveTimestamp;
    std::function<bool(void *owner)> CutActiveTimestamp;
    std::function<bool(void *owner, const QString &times_nr)> EndForeignRunningTimestamp;
    // The text-phrase picker of the time-entry phrases; true with the chosen text.
    std::function<bool(void *owner, QString &text)> PickTextphrase;
    // The broadcast to the project manager window (kind, state, key).
    std::function<void(int kind, int state, const QString &key)> ItemChanged;
};
// The services of the program: the running-entry procedures, the split
// dialog through the interaction, the broadcast; the bulk changes are set by
// the list's owner.
TKLTimestampsCommandServices &KLTimestampsCommandServices();

// Runs one command on the list: nothing while it reads, nothing when the
// command's rule (KLTimestampsCheckEnabled with the key) does not allow it;
// an empty key is the selected entry. Every command that runs ends by writing
// the view settings and, when it changed what is shown, reading the list
// again (keeping the key selected). True when the command ran.
bool KLExecuteTimestampsCommand(TKLTimestampsCommandHost &host, TqvKLTreeTimestampsPopupmenuCommand command,
                                const QString &guid_nr, const QString &data,
                                const TKLTimestampsCommandServices &services = KLTimestampsCommandServices());

// An item of the comment menu: the none key for "&Suchen" (the text-phrase
// picker), else the phrase's text (String2; empty for "Freien Text
// eingeben") and the text the free input is preset with (String3).
struct TKLTimestampsCommentItem {
    QString Guid_Nr;
    QString String2;
    QString String3;
};
// What a click on an item of the comment menu writes into the selected
// entries: a phrase after the question, a free text without it; the rows
// written are read again. The keys written.
QStringList KLTimestampsCommentMenuClick(TKLTimestampsCommandHost &host, const TKLTimestampsCommentItem &item,
                                         const TKLTimestampsCommandServices &services = KLTimestampsCommandServices());

// The storage key of the comment inputs of the list.
QString KLTimestampsCommentMemoKey();

} // namespace kl
