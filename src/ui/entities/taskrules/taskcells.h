#pragma once
// What each cell of the task list shows and how it is drawn: the text of
// every column for task, group and footer rows, the grey text after it, the
// font and colour of both, the cell background (running task, due days,
// progress bar, category colours, the corner mark and the arrow of the cells
// with a quick menu), the picture, the hint and the hover preview text; the
// order of two rows under a sort column; whether a tick in a row's box may
// mark the task done or open again, whether a cell may be edited in place
// and which quick menu a click on a cell opens; and the blinking of the
// running task. All of it is decided on the node record and a context the
// tree fills in; none of it touches the database, which the statements at
// the end of this header do for the tree's hooks.

#include "tasktreetypes.h"
#include "treerecords_projects.h"

#include "kl_datetime.h"
#include "kl_textlook.h"
#include "klitemchanged.h"
#include "kl_notifier.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

class TKLADConnection;

// ---- colours of the cells (stored $00BBGGRR)

inline constexpr quint32 KLTodoRed = 0x0000FF;
inline constexpr quint32 KLTodoGreen = 0x008000;
inline constexpr quint32 KLTodoNavy = 0x800000;
inline constexpr quint32 KLTodoMaroon = 0x000080;
inline constexpr quint32 KLTodoGray = 0x808080;
inline constexpr quint32 KLTodoSilver = 0xC0C0C0;
inline constexpr quint32 KLTodoWhite = 0xFFFFFF;
inline constexpr quint32 KLTodoYellow = 0x00FFFF;
inline constexpr quint32 KLTodoBarFrame = 0x606060;      // the pen of the progress frame
inline constexpr quint32 KLTodoCornerMarkColor = 0xACACDD; // #DDACAC
inline constexpr quint8 KLTodoNodeColorAlpha = 145;
// The due-day colours by due index: yesterday, today, tomorrow.
inline constexpr quint32 KLTodoDueDayColors[3] = {0x0000FF, 0xFFA346, 0x64C7FC};
// The running task's colour: #9DCE41 lightened by 50 units of luminance.
quint32 KLTodoRunningColor();

// ---- the context of the cells

// What the cells depend on besides the node; the tree fills it before painting.
struct TKLTodoCellContext {
    int firstVisibleColumn = todocol::vtcCategory;
    QString currentUser_nr;
    QString runningTodo_nr;          // the task of the signed-in user's running entry; empty: none
    bool runningPaused = false;      // that entry has a pause start
    TqvKLTreeTodoGroupBy groupBy = klgbtdNone;
    TqvKLTreeTodoFilterState filterState = klfstdOpen;
    bool singleUser = false;
    TDateTime today = 0;             // today's date at midnight
    // Columns shown (those the rules look at).
    bool priorityVisible = true;
    bool textVisible = false;
    bool projectVisible = true;
    QString masterClient_nr;
    QString masterProject_nr;
    // The width of a column in pixels (the date texts shorten with it); unset: 100.
    std::function<int(int column)> columnWidth;
    // The hints of the note and attachment columns (read on demand); unset: none.
    std::function<QString(const QString &todo_nr)> notesHint;
    std::function<QString(const QString &todo_nr)> attachmentsHint;
};

// The row is a task (not a group or the footer).
bool KLTodoIsTask(const TTodoRec &rec);
// The row is the signed-in user's running task.
bool KLTodoIsRunning(const TTodoRec &rec, const TKLTodoCellContext &context);
// The due index: the whole days from today to the due date plus one, cut
// toward zero (0 yesterday, 1 today, 2 tomorrow).
int KLTodoDueIndex(TDateTime duedate, TDateTime today);
// An open task (no done date).
bool KLTodoIsOpen(const TTodoRec &rec);
// The filter shows tasks by their due date (today, this week, tomorrow, 7 days):
// overdue rows are then not marked.
bool KLTodoIsDueFilter(TqvKLTreeTodoFilterState state);

// ---- texts

// The text of a cell; a column the row leaves empty reads " ".
QString KLTodoCellText(const TTodoRec &rec, int column, const TKLTodoCellContext &context);
// The grey text after the cell text: "!" in the subject of an urgent task
// while the priority column is hidden, the count and sums of a group.
QString KLTodoStaticText(const TTodoRec &rec, int column, const TKLTodoCellContext &context);
// The hint of a cell (user setting TodoShowHintsInTree; tasks only), at most
// 1000 characters; startStopEnabled: starting or stopping is enabled.
QString KLTodoHint(const TTodoRec &rec, int column, const TKLTodoCellContext &context, bool startStopEnabled);
// The text of the hover preview window of a task.
QString KLTodoPreviewHintText(const TTodoRec &rec, const TKLTodoCellContext &context,
                              const QString &projectDisplayText);
// The hover window is shown as a warning (yellow) for an immediate task.
bool KLTodoPreviewHintIsWarning(const TTodoRec &rec);

// ---- looks

// The font and colour of a cell's text; selected: the row is drawn selected
// (silver turns grey).
TKLTextLook KLTodoCellLook(const TTodoRec &rec, int column, const TKLTodoCellContext &context, bool selected);
// The look of the grey text after it.
TKLTextLook KLTodoStaticLook(const TTodoRec &rec, int column, const TKLTodoCellContext &context);

enum class TKLTodoSideArrow : quint8 { None, Normal, Edge };

// What is painted under a cell's text, in this order.
struct TKLTodoCellBackground {
    std::optional<quint32> blend;            // nodecolor blended at KLTodoNodeColorAlpha
    std::optional<quint32> gradient;         // filled, then a gradient to 90 % brightness
    bool flat = false;                       // the gradient colour drawn flat
    std::optional<quint32> colorSquare;      // a filled colour square in the content
    std::optional<int> progressPercent;      // a progress bar (frame, bar in the running colour)
    bool shrink = false;                     // the cell is drawn one pixel smaller on each side
    std::optional<quint32> dueContent;       // the cell white, the content in this colour
    bool cornerMark = false;                 // in KLTodoCornerMarkColor
    TKLTodoSideArrow arrow = TKLTodoSideArrow::None;
};

// The room at a cell's left edge its colour square takes; the text stands right of it.
inline constexpr int KLTodoColorSquareRoom = 18;

struct TKLTodoBackgroundFacts {
    bool focused = false;
    bool readOnly = false;
};

TKLTodoCellBackground KLTodoCellBackground(const TTodoRec &rec, int column, const TKLTodoCellContext &context,
                                           const TKLTodoBackgroundFacts &facts);

// ---- pictures

enum class TKLTodoImageList : quint8 { None, Gui, ProjectTree };
struct TKLTodoImage {
    TKLTodoImageList list = TKLTodoImageList::None;
    int index = -1;
    bool operator==(const TKLTodoImage &) const = default;
};

struct TKLTodoImageFacts {
    bool hot = false;
    bool selected = false;
    bool blinkSetting = false;       // user setting BlinkIconWhenRunning
    qint64 tickCount = 0;            // milliseconds, at paint time
    bool startStopEnabled = false;   // starting or stopping is enabled for the row
};

TKLTodoImage KLTodoCellImage(const TTodoRec &rec, int column, const TKLTodoCellContext &context,
                             const TKLTodoImageFacts &facts);

// ---- sorting

// Below 0 when a comes before b in ascending order (the view turns the result
// round for descending; `descending` only keeps the footer, and under
// "Status" the tasks in state 0, last). Ties go by priority, then by state.
int KLTodoCompareNodes(const TTodoRec &a, const TTodoRec &b, int column, bool descending);

// ---- what the user may do on a row

// The rights and switches the row decisions look at.
struct TKLTodoRowFacts {
    QString currentUser_nr;
    bool readOnly = false;
    bool rightEdit = false;          // "Aufgaben bearbeiten"
    bool rightEditOthers = false;    // "Aufgaben anderer Mitarbeiter bearbeiten"
    bool actionDisabledEdit = false; // base option klopActionDisabledEdit
    int projectState = 0;            // the state of the task's project
};

// The row may be changed from its cells (state, priority menus): not
// read-only, "Aufgaben bearbeiten", editing not switched off, and the task
// is the user's own or the user may edit others' tasks.
bool KLTodoChangesAllowed(const TTodoRec &rec, const TKLTodoRowFacts &facts);
// A project state that locks its tasks against editing (cancelled, closed, billed).
bool KLTodoProjectStateLocksTasks(int projectState);
// A tick in the row's box may mark the task done or open it again: the
// changes are allowed (the task's creator counts as its own as well) and
// the task's project does not lock it. Otherwise nothing is written and the
// box springs back.
bool KLTodoCheckChangeAllowed(const TTodoRec &rec, const TKLTodoRowFacts &facts);
// After a task was marked done from its box, the row leaves a list with this
// filter (open, due and start filters, the test states).
bool KLTodoDoneLeavesList(TqvKLTreeTodoFilterState state);
// The question before a done task is opened again.
TNotification KLTodoReopenQuestion(const QString &subject);

// Which quick menu a click on a cell opens.
enum class TKLTodoClickMenu : quint8 { None, StartStop, Taskstate, Priority };
struct TKLTodoClickFacts {
    bool startStopEnabled = false;   // CheckEnabled of starting or stopping
    bool setTaskstateEnabled = false;
    bool setPriorityEnabled = false;
};
TKLTodoClickMenu KLTodoClickMenu(const TTodoRec &rec, int column, const TKLTodoRowFacts &facts,
                                 const TKLTodoClickFacts &click);

// In-place editing: the subject of an open own task (worker or creator) while
// editing is enabled and the list is not multi-line, or any column of a
// package group while its editing is enabled; always with "Aufgaben bearbeiten".
struct TKLTodoEditFacts {
    bool multiLine = false;          // kloeMultiLine
    bool editEnabled = false;        // CheckEnabled(pmctEdit)
    bool editTodoGroupEnabled = false;
    bool subjectVisible = true;
};
bool KLTodoMayEdit(const TTodoRec &rec, int column, const TKLTodoRowFacts &facts, const TKLTodoEditFacts &edit);

// ---- the running task's blinking

// Whether the running task's picture shows its blink phase now.
bool KLTodoBlinkPhase(bool blinkSetting, bool nodeblinking, qint64 tickCount);
// Sets nodeblinking of the rows to whether each is the running task, up to
// and including the first running one; its index, or -1 (no row blinks then,
// and without the blink setting nothing is walked).
int KLTodoMarkBlinking(std::vector<TTodoRec *> &rows, const TKLTodoCellContext &context, bool blinkSetting);

// ---- statements of the cells

// The latest 20 live notes of the task, one line each ("date time: subject
// [creator]", the creator outside a single-user installation).
QString KLTodoNotesHint(const QString &todo_nr, bool singleUser, TKLADConnection *adc = nullptr);
// The latest 20 live documents linked to the task ("date time: title").
QString KLTodoAttachmentsHint(const QString &todo_nr, TKLADConnection *adc = nullptr);
// The task's text for the preview control; empty for an unusable key.
QString KLTodoPreviewComment(const QString &todo_nr, TKLADConnection *adc = nullptr);
// Opens a done task again: state 0, no done date, a new change stamp; the
// worker gets internal message 7 and the task is announced (keeping the
// selection, with the sender's name). True when the row was written.
bool KLTodoReopen(const QString &todo_nr, const QString &user_nr, const QString &senderName);
// The subject edited in place (the task row keeps it in its column "text");
// true when the row was written.
bool KLTodoSetSubject(const QString &todo_nr, const QString &subject);
// A task package renamed in place; true when the row was written.
bool KLTodoRenameTodogroup(const QString &todogroup_nr, const QString &groupname);

} // namespace kl
