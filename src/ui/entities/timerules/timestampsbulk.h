#pragma once
// Changes of many time entries of the list at once, without a tree control:
// deleting the selected entries, moving them to another project, task or
// location, copying them to another user, and setting their location, price
// group or activity. Each works on the list's node vector and the selected
// nodes, asks everything before it writes, writes each entry as one step
// that stands or falls as a whole (a move: all steps in one transaction,
// which runs again without a step that failed), tells the user through the
// notifier and says what the list has to read again afterwards (the whole
// list, or single entries). The tree only runs them and applies the reread.

#include "timestampsnodes.h"

#include "klincludes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLProgressWindow;

// Changing another user's entries (move, copy, location, price group, activity).
inline constexpr char16_t KLRightEditTimestampsOfOthers[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}";
// Deleting another user's entries.
inline constexpr char16_t KLRightDeleteTimestampsOfOthers[] = u"{C5BB8406-C60C-47AE-98AB-19E35C372FB3}";

// From this many selected entries on, a bulk change shows its progress window.
inline constexpr int KLTimestampsBulkProgressFrom = 11;

// What a bulk change did and what the list reads again.
struct TKLTimestampsBulkResult {
    QStringList changed;    // keys of the changed (moved, deleted, set) entries, in processing order
    QStringList created;    // keys of new entries (copies)
    QStringList projects;   // touched projects, sorted, each once
    QStringList tasks;      // touched tasks, sorted, each once
    bool fullReread = false;   // read the whole list again
    QStringList rereads;       // otherwise: read these entries again, one by one
    int focusNode = -1;        // after a delete: the node to focus (-1: none)
    bool progressShown = false;
    bool canceled = false;     // the progress window was cancelled
};

class TKLTimestampsBulk {
public:
    // The nodes of the list and the selected nodes in selection order; the
    // focused node gives SelectedTimes_Nr (none: the first selected entry).
    TKLTimestampsBulk(TKLTimestampNodes &nodes, std::vector<int> selected, int focused = -1);
    virtual ~TKLTimestampsBulk();
    TKLTimestampsBulk(const TKLTimestampsBulk &) = delete;
    TKLTimestampsBulk &operator=(const TKLTimestampsBulk &) = delete;

    // The progress window of a change of 11 or more entries (unset: none).
    std::function<std::unique_ptr<TKLProgressWindow>()> ProgressFactory;
    // The owner form of the messages (none in headless code).
    void *Owner = nullptr;

    // The selected time-entry rows (group nodes left out), in selection order.
    std::vector<int> SelectedRows() const;
    int SelectedTimestampsCount() const { return int(SelectedRows().size()); }
    QString SelectedTimes_Nr() const;

    // Deletes the selected entries (see DeleteByNr) with the focused key.
    bool DeleteSelected(bool ask);
    // Cancels the selected entries after the question: entries of other users
    // only with the right, booking-archived, billed and running ones stay.
    // The key is the focused one: a missing key deletes nothing, an archived
    // focused entry refuses the whole delete. True only when every entry that
    // was to be deleted was cancelled.
    virtual bool DeleteByNr(const QString &times_nr, bool ask);
    // Cancels one entry and takes its minutes off the totals, without broadcast.
    virtual bool DeleteByNrInDB(const QString &times_nr, const QString &project_nr, int MinutesNeeded,
                                const QString &user_nr, const QString &todo_nr);

    // Moves the selected entries to the project and task (empty: none). An
    // empty project or one that takes no bookings changes nothing (false).
    // Otherwise true, also when entries were skipped.
    bool MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &todo_nr,
                                           TKLProjectRefreshMode RefreshProjects);
    // Sets the location of the selected entries (drop onto a location group);
    // an entry of another user without the right or a booking-archived one
    // ends the run. False for an empty location.
    bool MoveSelectedNodesToAnotherLocation(const QString &location);
    // Copies the selected entries, after the question, to the user; entries
    // that are his already are left out. False for an empty user or No.
    bool CopySelectedNodesToAnotherUser(const QString &user_nr, TKLProjectRefreshMode RefreshProjects);

    // The setters of the commands: each selected entry of the user (or one he
    // may change) outside a booking archive gets the value; its row follows.
    // The number of entries changed.
    int SetLocationOfSelected(const QString &location);
    int SetPricegroupOfSelected(const QString &pricegroup_nr);
    int SetActivityOfSelected(const QString &activity_nr);

    const TKLTimestampsBulkResult &Result() const { return m_result; }

protected:
    // The statements of one entry's move inside the run's transaction:
    // (unlinked from its task first when asked) the entry's update and both
    // total changes; false when one failed. Virtual so that a test can fail a step.
    virtual bool MoveEntryInDB(TKLADConnection *adc, const TTimestampRec &rec, bool unlinkTask,
                               const QString &project_nr, const QString &todo_nr);
    // The totals after a move step (the entry's old or new project and task).
    virtual bool AddMinutes(TKLADConnection *adc, const QString &project_nr, const QString &todo_nr,
                            const QString &user_nr, int minutes);

    TKLTimestampNodes &m_nodes;
    std::vector<int> m_selected;
    int m_focused = -1;
    TKLTimestampsBulkResult m_result;

private:
    class Run;
    bool mayChangeEntryOf(const TTimestampRec &rec) const;
    // Runs the setter on each selected entry the user may change (the edit
    // right, his own or the right for others', not archived); the count set.
    int setOnSelected(const std::function<bool(TTimestampRec &rec)> &set);
    void rememberProject(const QString &project_nr);
    void rememberTask(const QString &todo_nr);
    void finishRereads(bool full, const QStringList &keys);
};

// Runs the step of a bulk change under a savepoint of the open transaction:
// kept when it returns true, taken back alone when it returns false. Raises
// when the savepoint cannot be taken back (the transaction must then go).
bool KLStepUnderSavepoint(TKLADConnection *adc, const std::function<bool()> &step);

// The entry as the messages name it: date, start and end, project and, when
// there is one, the comment.
QString KLTimestampsEntryCaption(const TTimestampRec &rec);

// The entry is billed: state "Bereits verrechnet" or linked to an invoice item.
bool KLTimestampIsBilled(const TTimestampRec &rec);
// The entry is held in a booking archive.
bool KLTimestampIsArchived(const TTimestampRec &rec);

} // namespace kl
