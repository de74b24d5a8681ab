/*
 * Works out what a row of the task list shows and permits: cell text, colours, background, icon,
 * hints, sort order, and whether it may be changed or edited. A row is a TTodoRec whose Nodetype
 * makes it a task, the footer with the sums, or a group heading, and the drawing functions branch
 * on that first. What holds for the whole list (running task, today, grouping, filter, visible
 * columns) comes in through TKLTodoCellContext. Text, look, background and icon are asked for
 * separately, yet agree because they share KLTodoIsRunning, KLTodoIsOpen and KLTodoDueIndex. The
 * functions at the end read or write the database and first reject a malformed key.
 */
#include "taskcells.h"

#include "businessterms.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "modelsql.h"
#include "sqlbuilders.h"
#include "states.h"
#include "taskops.h"
#include "textformat.h"
#include "timetexts.h"

#include <cmath>

namespace kl {

namespace {

// One shared space for cells without text. The static lives until the program ends, so handing out
// a reference is fine.
const QString &todoCellBlank()
{
    static const QString b(u' ');
    return b;
}

QString todoCellOrBlank(const QString &text) { return text.isEmpty() ? todoCellBlank() : text; }

// Without a width callback a column counts as 100 wide. A date cell then gets no weekday, since
// 100 is below both limits, 110 and 150.
int todoCellWidth(const TKLTodoCellContext &c, int column) { return c.columnWidth ? c.columnWidth(column) : 100; }

// Day number 0 stands for "no date" throughout these functions.
bool todoCellDateSet(TDateTime value) { return value.days() != 0; }

// Whether the list is grouped by the date the column shows (the date part is
// then left out of the cells: the group says it).
bool todoCellGroupedByColumnDate(int column, TqvKLTreeTodoGroupBy groupBy)
{
    switch (column) {
    case todocol::vtcDateDone: return groupBy == klgbtdDateDone;
    case todocol::vtcDateDue: return groupBy == klgbtdDateDue;
    case todocol::vtcDateStart: return groupBy == klgbtdDateStart;
    case todocol::vtcDateCreated: return groupBy == klgbtdDateCreated;
    default: return false;
    }
}

// The width picks the form of the date: above the upper limit with weekday, below the lower one in
// the narrow form. The first visible column has higher limits than the others. Example for a due
// date: at width 120 an ordinary column shows the weekday (over 110), while the first visible one
// does not (not over 150).
QString todoCellDateText(int column, TDateTime value, const TKLTodoCellContext &c)
{
    if (!todoCellDateSet(value))
        return todoCellBlank();
    const bool first = column == c.firstVisibleColumn;
    const int width = todoCellWidth(c, column);
    const bool weekday = width > (first ? 150 : 110);
    const bool showDate = column == todocol::vtcLastChange || !todoCellGroupedByColumnDate(column, c.groupBy);
    if (column == todocol::vtcDateDue)
        return KLGetDuedateText(weekday, width < (first ? 100 : 60), true, value, showDate);
    return KLGetStartdateText(weekday, width < (first ? 110 : 70), true, value, showDate);
}

// Zero gives an empty text, but a negative number is still formatted.
QString todoCellMinutes(int minutes) { return minutes != 0 ? KLMinutesToTimeString(minutes) : QString(); }

// Brackets mark the running task's time. An empty text stays empty, so a running task without
// booked minutes does not show "[]".
QString todoCellRunningMark(const QString &text, bool running)
{
    return running && !text.isEmpty() ? u'[' + text + u']' : text;
}

// n must be 0 to 4, as nothing checks it here; callers get it as column minus vtcUserdefined1,
// which relies on the five columns being numbered in a row. The result refers into r and must not
// outlive it.
const QString &todoCellUserdef(const TTodoRec &r, int n)
{
    const QString *fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
    return *fields[n];
}

QString todoCellFormatText(TqvKLTreeTodoTextFormat format)
{
    switch (format) {
    case kltdtfText: return QStringLiteral("Text");
    case kltdtfHtml: return QStringLiteral("Formatierung");
    default: return QString();
    }
}

QString todoTaskText(const TTodoRec &r, int column, const TKLTodoCellContext &c)
{
    const bool running = KLTodoIsRunning(r, c);
    switch (column) {
    case todocol::vtcCategory: return IsGUIDSet(r.todocategory_nr) ? r.categoryname : QString();
    case todocol::vtcTodoNumber: return r.todonumber != 0 ? QString::number(r.todonumber) : QString();
    case todocol::vtcDateDone: return todoCellDateText(column, r.donedate, c);
    case todocol::vtcDateDue: return todoCellDateText(column, r.duedate, c);
    case todocol::vtcDateStart: return todoCellDateText(column, r.startdate, c);
    case todocol::vtcDateCreated: return todoCellDateText(column, r.date_created, c);
    case todocol::vtcLastChange: return todoCellDateText(column, r.lastchange, c);
    case todocol::vtcUser: return r.username;
    case todocol::vtcCreator: return r.creatorname;
    case todocol::vtcInCharge: return r.inchargename;
    case todocol::vtcTaskstate: return r.TaskState != 0 ? KLGetTaskstateText(r.TaskState, false) : QString();
    case todocol::vtcTaskstateComment: return r.TaskStateComment;
    // Zero percent is left out while the state is 0 or 1, but shown from state 2 on: state 3 with
    // no progress reads "0%".
    case todocol::vtcProgress:
        if (r.Progress == 0 && r.TaskState <= 1)
            return QString();
        return QString::number(r.Progress) + u'%';
    case todocol::vtcPriority: return KLPriorityToText(quint8(r.priority));
    case todocol::vtcSubject: return r.subject;
    case todocol::vtcMinutesEstimated: return todoCellMinutes(r.minutesestimated);
    case todocol::vtcMinutesNeeded: return todoCellRunningMark(todoCellMinutes(r.minutesneeded), running);
    // Without an estimate there is nothing to count down from. With one the result may go below
    // zero: 60 estimated and 90 needed pass -30 to the formatter.
    case todocol::vtcMinutesLeft:
        if (r.minutesestimated == 0)
            return QString();
        return todoCellRunningMark(KLMinutesToTimeString(r.minutesestimated - r.minutesneeded), running);
    case todocol::vtcText: return QString(r.text).replace(u'\t', u' ');
    case todocol::vtcProject: return r.fullprojectname;
    case todocol::vtcTodoGroup: return IsGUIDSet(r.todogroup_nr) ? r.todogroupname : QString();
    case todocol::vtcNoteCount: return r.Notecount != 0 ? QString::number(r.Notecount) : QString();
    case todocol::vtcAttachmentCount: return r.attachmentcount != 0 ? QString::number(r.attachmentcount) : QString();
    case todocol::vtcTextformat: return todoCellFormatText(r.textformat);
    case todocol::vtcTodotype: return KLGetTodotypeText(int(r.todotype)).trimmed();
    default:
        if (column >= todocol::vtcUserdefined1 && column <= todocol::vtcUserdefined5)
            return todoCellUserdef(r, column - todocol::vtcUserdefined1);
        return QString();   // the actions column
    }
}

// The caption of a group row. Project, client and person in charge get a placeholder for the group
// of tasks that have none; node types without a case use the text stored in groupbytext.
QString todoGroupText(const TTodoRec &r)
{
    switch (r.Nodetype) {
    case nttdUser: return r.username;
    case nttdCreator: return r.creatorname;
    case nttdProject:
        return r.fullprojectname.isEmpty() ? QStringLiteral("< ohne Projekt >") : r.fullprojectname;
    case nttdClient: return r.clientname.isEmpty() ? QStringLiteral("< ohne Kunde >") : r.clientname;
    case nttdIncharge:
        return r.inchargename.isEmpty() ? QStringLiteral("< ohne Verantwortlichem >") : r.inchargename;
    default: return r.groupbytext;
    }
}

// The label wins over a sum: if a minutes column is the first visible one, it reads "Gesamt:" and
// its total is not shown.
QString todoFooterText(const TTodoRec &r, int column, const TKLTodoCellContext &c)
{
    if (column == c.firstVisibleColumn)
        return QStringLiteral("Gesamt:");
    switch (column) {
    case todocol::vtcMinutesEstimated: return todoCellMinutes(r.minutesestimated);
    case todocol::vtcMinutesNeeded: return todoCellMinutes(r.minutesneeded);
    // Needs both sums to be set, unlike a task row, which shows the full estimate as left while
    // nothing has been booked.
    case todocol::vtcMinutesLeft:
        if (r.minutesestimated == 0 || r.minutesneeded == 0)
            return QString();
        return KLMinutesToTimeString(r.minutesestimated - r.minutesneeded);
    default: return QString();
    }
}

// True for a date group of a list grouped by due date whose index is 0 to 2. That range is also
// what lets KLTodoCellBackground use the index on KLTodoDueDayColors without a check of its own.
bool todoCellIsDateGroupDueSoon(const TTodoRec &r, const TKLTodoCellContext &c)
{
    if (r.Nodetype != nttdDate || c.groupBy != klgbtdDateDue || !KLTodoIsOpen(r) || !todoCellDateSet(r.duedate))
        return false;
    const int due = KLTodoDueIndex(r.duedate, c.today);
    return due >= 0 && due <= 2;
}

bool todoCellIsDoneFilter(TqvKLTreeTodoFilterState s)
{
    return s == klfstdDone || s == klfstdDoneThisWeek || s == klfstdDoneYesterday || s == klfstdDoneToday
           || s == klfstdDone7Days;
}

void todoSetColor(TKLTextLook &look, quint32 color)
{
    look.hasColor = true;
    look.color = color;
}

// Builds the look in steps where a later colour replaces an earlier one, so the order of the
// blocks is the order of precedence. Example: an overdue task in the worker column turns red
// first, then silver if the worker is the current user, then gray if its state is 6 and the filter
// is not one for done tasks.
void todoTaskLook(const TTodoRec &r, int column, const TKLTodoCellContext &c, TKLTextLook &look)
{
    if (KLTodoIsRunning(r, c)) {
        look.bold = true;
        if (column == todocol::vtcMinutesNeeded)
            todoSetColor(look, KLTodoGray);
    }
    const bool open = KLTodoIsOpen(r);
    const bool hasDue = todoCellDateSet(r.duedate);
    // A due date with index 0 or 1 is set bold and keeps its default colour, because
    // KLTodoCellBackground gives that cell a tinted content area. An older date falls through to
    // the overdue rule and turns white there.
    bool skipOverdue = false;
    if (column == todocol::vtcDateDue && open && hasDue) {
        const int due = KLTodoDueIndex(r.duedate, c.today);
        if (due == 0 || due == 1) {
            look.bold = true;
            skipOverdue = true;
        }
    }
    // Compares with the time of day included. With today at 100.4, a task due at 100.0 is overdue
    // and one due at 100.6 is not yet. The due filters switch this colour off.
    if (!skipOverdue && column != todocol::vtcCategory && open && hasDue && r.duedate.days() <= c.today.days()
        && !KLTodoIsDueFilter(c.filterState))
        todoSetColor(look, column == todocol::vtcDateDue ? KLTodoWhite : KLTodoRed);
    // Both sides are cut to whole days, so a task that starts later today is already green.
    if (column == todocol::vtcDateStart && open && todoCellDateSet(r.startdate)
        && std::floor(r.startdate.days()) <= std::floor(c.today.days())) {
        todoSetColor(look, KLTodoGreen);
    } else if ((column == todocol::vtcUser && KLSameKey(r.user_nr, c.currentUser_nr))
               || (column == todocol::vtcCreator && KLSameKey(r.creator_nr, c.currentUser_nr))) {
        todoSetColor(look, KLTodoSilver);
    }
    // Striking out is kept for the unfiltered list, where such tasks stand among the others. The
    // filters for done tasks leave out the gray too.
    if (r.TaskState == 6
        && (column == todocol::vtcUser || column == todocol::vtcCreator || column == todocol::vtcSubject || column == todocol::vtcProject
            || column == todocol::vtcInCharge)) {
        if (c.filterState == klfstdAll)
            look.strikeOut = true;
        if (!todoCellIsDoneFilter(c.filterState))
            todoSetColor(look, KLTodoGray);
    }
    // A task that is neither read nor done is bold in all its columns.
    if (r.Readdate.days() == 0 && r.donedate.days() == 0)
        look.bold = true;
    // Comes last so that an overrun shows even on the running task, whose needed minutes were set
    // to gray above: 60 estimated and 75 needed give maroon. Without an estimate there is no
    // overrun.
    if ((column == todocol::vtcMinutesNeeded || column == todocol::vtcMinutesLeft) && r.minutesestimated > 0
        && r.minutesestimated < r.minutesneeded)
        todoSetColor(look, KLTodoMaroon);
}

// The colours again go from weak to strong: navy, then red when the group holds due tasks, then
// white where KLTodoCellBackground draws a gradient for a date group that is due soon.
void todoGroupLook(const TTodoRec &r, const TKLTodoCellContext &c, TKLTextLook &look)
{
    look.bold = true;
    if (r.Nodetype != nttdCategory && r.Nodetype != nttdTodogroup)
        todoSetColor(look, KLTodoNavy);
    if (r.duecount > 0 && !KLTodoIsDueFilter(c.filterState))
        todoSetColor(look, KLTodoRed);
    if (todoCellIsDateGroupDueSoon(r, c))
        todoSetColor(look, KLTodoWhite);
}

int todoCompareTexts(const QString &a, const QString &b) { return KLListCompare(a, b); }

// Returns -1, 0 or 1 using the less-than operator alone. Comparing instead of subtracting avoids
// overflow and keeps fractions of a day, which a difference cast to int would lose.
template <typename T>
int todoCompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares the stored values, not the cell texts. A missing date is day 0 and so sorts before
// every real date in ascending order.
int todoCompareColumn(const TTodoRec &a, const TTodoRec &b, int column)
{
    switch (column) {
    case todocol::vtcCategory: return todoCompareTexts(a.categoryname, b.categoryname);
    case todocol::vtcTodoNumber: return todoCompareValues(a.todonumber, b.todonumber);
    case todocol::vtcDateDone: return todoCompareValues(a.donedate.days(), b.donedate.days());
    case todocol::vtcDateDue: return todoCompareValues(a.duedate.days(), b.duedate.days());
    case todocol::vtcDateStart: return todoCompareValues(a.startdate.days(), b.startdate.days());
    case todocol::vtcDateCreated: return todoCompareValues(a.date_created.days(), b.date_created.days());
    case todocol::vtcLastChange: return todoCompareValues(a.lastchange.days(), b.lastchange.days());
    case todocol::vtcUser: return todoCompareTexts(a.username, b.username);
    case todocol::vtcCreator: return todoCompareTexts(a.creatorname, b.creatorname);
    case todocol::vtcTaskstate: return todoCompareValues(a.TaskState, b.TaskState);
    case todocol::vtcTaskstateComment: return todoCompareTexts(a.TaskStateComment, b.TaskStateComment);
    case todocol::vtcProgress: return todoCompareValues(a.Progress, b.Progress);
    case todocol::vtcPriority: return todoCompareValues(int(a.priority), int(b.priority));
    case todocol::vtcSubject: return todoCompareTexts(a.subject, b.subject);
    case todocol::vtcMinutesEstimated: return todoCompareValues(a.minutesestimated, b.minutesestimated);
    case todocol::vtcMinutesNeeded: return todoCompareValues(a.minutesneeded, b.minutesneeded);
    // Uses the plain difference even where the cell is empty: no estimate and 30 minutes needed
    // sort as -30, before a task with nothing booked.
    case todocol::vtcMinutesLeft:
        return todoCompareValues(a.minutesestimated - a.minutesneeded, b.minutesestimated - b.minutesneeded);
    case todocol::vtcText: return todoCompareTexts(a.text, b.text);
    // The subject is appended so that tasks of one project come out in the order of their
    // subjects.
    case todocol::vtcProject:
        return todoCompareTexts(a.fullprojectname + u' ' + a.subject, b.fullprojectname + u' ' + b.subject);
    case todocol::vtcTodoGroup: return todoCompareTexts(a.todogroupname, b.todogroupname);
    case todocol::vtcNoteCount: return todoCompareValues(a.Notecount, b.Notecount);
    case todocol::vtcAttachmentCount: return todoCompareValues(a.attachmentcount, b.attachmentcount);
    case todocol::vtcTextformat: return todoCompareValues(int(a.textformat), int(b.textformat));
    case todocol::vtcInCharge: return todoCompareTexts(a.inchargename, b.inchargename);
    case todocol::vtcTodotype: return todoCompareValues(int(a.todotype), int(b.todotype));
    // A column without a value to sort by, such as the actions column, compares as equal and
    // leaves the order to the tie-breaks in KLTodoCompareNodes.
    default:
        if (column >= todocol::vtcUserdefined1 && column <= todocol::vtcUserdefined5)
            return todoCompareTexts(todoCellUserdef(a, column - todocol::vtcUserdefined1),
                                    todoCellUserdef(b, column - todocol::vtcUserdefined1));
        return 0;
    }
}

QString todoHintDateLine(const QString &caption, TDateTime value)
{
    return caption + QStringLiteral(": ") + DateTimeToStr(value);
}

// A task belongs to its worker and to its creator. An unset user key owns nothing, even if the
// keys of the task are unset as well.
bool todoIsOwnTask(const TTodoRec &r, const QString &user_nr)
{
    return IsGUIDSet(user_nr) && (KLSameKey(r.user_nr, user_nr) || KLSameKey(r.creator_nr, user_nr));
}

} // namespace

// Computed on the first call and kept, as it is asked for again for each cell of the running row.
quint32 KLTodoRunningColor()
{
    static const quint32 color = ColorAdjustLuma(0x41CE9D, 50);
    return color;
}

bool KLTodoIsTask(const TTodoRec &rec) { return rec.Nodetype == nttdTodo; }

// The running key is tested first, so that with no running entry a row with an unset key cannot
// match it.
bool KLTodoIsRunning(const TTodoRec &rec, const TKLTodoCellContext &context)
{
    return KLTodoIsTask(rec) && IsGUIDSet(context.runningTodo_nr) && KLSameKey(rec.todo_nr, context.runningTodo_nr);
}

// Gives the due day relative to today: 0 for yesterday, 1 for today, 2 for tomorrow, negative for
// earlier days. Today loses its time of day, the due date keeps its own. With today at 100.4, a
// date of 100.75 gives 100.75 - 100 + 1 = 1.75, cut to 1, and 98.0 gives -1. The cut goes towards
// zero, so 98.5 gives 0.
int KLTodoDueIndex(TDateTime duedate, TDateTime today)
{
    return int(std::trunc(duedate.days() - std::floor(today.days()) + 1.0));
}

// The done date alone decides, not TaskState. Code that closes or reopens a task must therefore
// set or clear that date, as KLTodoReopen does.
bool KLTodoIsOpen(const TTodoRec &rec) { return rec.donedate.days() == 0; }

bool KLTodoIsDueFilter(TqvKLTreeTodoFilterState state)
{
    return state == klfstdDueToday || state == klfstdDueThisWeek || state == klfstdDueTomorow
           || state == klfstdDue7Days;
}

// Group rows carry their caption in the first visible column and stay blank in the others,
// whatever column that is after the user has moved or hidden some. Each empty result becomes one
// space.
QString KLTodoCellText(const TTodoRec &rec, int column, const TKLTodoCellContext &context)
{
    QString text;
    if (KLTodoIsTask(rec))
        text = todoTaskText(rec, column, context);
    else if (rec.Nodetype == nttdFooter)
        text = todoFooterText(rec, column, context);
    else if (column == context.firstVisibleColumn)
        text = todoGroupText(rec);
    return todoCellOrBlank(text);
}

// The smaller text beside the main one. A task has it for one case: a "!" at the subject when the
// priority column is hidden and the priority is klpriHigh or a lower number, lower meaning more
// urgent. A group shows its count and those sums that are not zero, so twelve tasks without any
// minutes read "/ 12".
QString KLTodoStaticText(const TTodoRec &rec, int column, const TKLTodoCellContext &context)
{
    if (KLTodoIsTask(rec)) {
        if (column == todocol::vtcSubject && !context.priorityVisible && int(rec.priority) <= int(klpriHigh))
            return QStringLiteral("!");
        return QString();
    }
    if (rec.Nodetype == nttdFooter || column != context.firstVisibleColumn)
        return QString();
    QString text = QStringLiteral("/ %1").arg(rec.totalcount);
    if (rec.minutesestimated != 0)
        text += QStringLiteral(" / Gesch.: ") + KLMinutesToTimeString(rec.minutesestimated) + u'h';
    if (rec.minutesneeded != 0)
        text += QStringLiteral(" / Benö.: ") + KLMinutesToTimeString(rec.minutesneeded) + u'h';
    return text;
}

// Starts with what belongs to the hovered column, then adds the facts about the task that the list
// does not already make plain. Rows other than tasks have no hint.
QString KLTodoHint(const TTodoRec &rec, int column, const TKLTodoCellContext &c, bool startStopEnabled)
{
    if (!KLTodoIsTask(rec))
        return QString();
    QString hint;
    switch (column) {
    case todocol::vtcCategory: hint = rec.categoryname; break;
    case todocol::vtcTaskstate:
    case todocol::vtcTaskstateComment:
        hint = KLGetTaskstateText(rec.TaskState, true);
        if (!rec.TaskStateComment.isEmpty())
            hint += u'\r' + rec.TaskStateComment;
        break;
    case todocol::vtcPriority: hint = KLPriorityToText(quint8(rec.priority)); break;
    // The count is checked first, which saves the callback for tasks without notes. The note list
    // replaces the whole hint; with no notes, or no callback, the general lines below appear
    // instead. Attachments work the same way.
    case todocol::vtcNoteCount:
        if (rec.Notecount > 0 && c.notesHint)
            return ShortenText(c.notesHint(rec.todo_nr), 1000);
        break;
    case todocol::vtcAttachmentCount:
        if (rec.attachmentcount > 0 && c.attachmentsHint)
            return ShortenText(c.attachmentsHint(rec.todo_nr), 1000);
        break;
    case todocol::vtcTextformat: hint = KLGetTaskTextFormatText(int(rec.textformat), true).trimmed(); break;
    case todocol::vtcTodotype: hint = KLGetTodotypeText(int(rec.todotype)).trimmed(); break;
    case todocol::vtcActions:
        if (startStopEnabled)
            hint = KLTranslateBusinessTerms(KLTodoIsRunning(rec, c) ? QStringLiteral("Aufgabe stoppen")
                                                                    : QStringLiteral("Aufgabe starten"));
        break;
    default: break;
    }
    if (!hint.isEmpty())
        hint += QStringLiteral("\r\n");
    // Puts a line break in front of a line only when the text does not already end with one. The
    // column part has just received its own break, so this avoids an empty line after it.
    const auto add = [&hint](const QString &line) {
        if (!hint.isEmpty() && !hint.endsWith(QStringLiteral("\r\n")))
            hint += QStringLiteral("\r\n");
        hint += line;
    };
    // Client and project are left out when the project column is visible or when the list hangs on
    // that very client or project. An empty master key means the list is not tied to one, so the
    // line is kept.
    const bool otherClient = c.masterClient_nr.isEmpty() || !KLSameKey(c.masterClient_nr, rec.client_nr);
    const bool otherProject = c.masterProject_nr.isEmpty() || !KLSameKey(c.masterProject_nr, rec.project_nr);
    if (IsGUIDSet(rec.client_nr) && !rec.clientname.isEmpty() && !c.projectVisible && otherClient)
        add(QStringLiteral("Kunde: %1").arg(rec.clientname));
    if (IsGUIDSet(rec.project_nr) && !rec.projectname.isEmpty() && !c.projectVisible && otherProject)
        add(QStringLiteral("Projekt: %1").arg(rec.projectname));
    // Names are given only for other people: in single-user mode, or when the current user is the
    // worker or creator, the line would tell nothing new.
    if (!c.singleUser && IsGUIDSet(rec.user_nr) && !KLSameKey(rec.user_nr, c.currentUser_nr))
        add(QStringLiteral("Bearbeiter: %1").arg(rec.username));
    if (!c.singleUser && IsGUIDSet(rec.creator_nr) && !KLSameKey(rec.creator_nr, c.currentUser_nr))
        add(QStringLiteral("Ersteller: %1").arg(rec.creatorname));
    if (todoCellDateSet(rec.date_created))
        add(todoHintDateLine(QStringLiteral("Erstellt am"), rec.date_created));
    if (todoCellDateSet(rec.startdate))
        add(todoHintDateLine(QStringLiteral("Erledigen ab"), rec.startdate));
    if (todoCellDateSet(rec.duedate))
        add(todoHintDateLine(QStringLiteral("Fällig am"), rec.duedate));
    if (todoCellDateSet(rec.donedate))
        add(todoHintDateLine(QStringLiteral("Erledigt am"), rec.donedate));
    return ShortenText(hint, 1000);
}

// Builds the preview in three parts: the project as heading between \hs and \he, the facts that
// differ from the normal case, then subject and text. Tabs become spaces and the result ends with
// a single line break.
QString KLTodoPreviewHintText(const TTodoRec &rec, const TKLTodoCellContext &c, const QString &projectDisplayText)
{
    if (!KLTodoIsTask(rec))
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    if (IsGUIDSet(rec.project_nr) && !projectDisplayText.isEmpty())
        text += QStringLiteral("\\hs") + projectDisplayText + QStringLiteral("\\he");
    if (rec.TaskState != 0) {
        text += QStringLiteral("Status: ") + KLGetTaskstateText(rec.TaskState, true);
        // The state comment is added here for states 3 to 5 only, whereas KLTodoHint shows it for
        // any state.
        if (rec.TaskState >= 3 && rec.TaskState <= 5 && !rec.TaskStateComment.isEmpty())
            text += QStringLiteral(" (%1)").arg(rec.TaskStateComment);
        text += crlf;
    }
    if (rec.priority != klpriNormal)
        text += QStringLiteral("Priorität: ") + KLPriorityToText(quint8(rec.priority)) + crlf;
    if (rec.minutesestimated > 0)
        text += QStringLiteral("Geschätzt: ") + KLMinutesToDurationText(rec.minutesestimated) + crlf;
    // Progress is given while the state is still 0 or 1.
    if (rec.Progress > 0 && rec.TaskState < 2)
        text += QStringLiteral("Fortschritt: %1 %").arg(rec.Progress) + crlf;
    if (!c.singleUser) {
        if (!KLSameKey(rec.creator_nr, c.currentUser_nr))
            text += QStringLiteral("Ersteller: ") + rec.creatorname + crlf;
        if (!KLSameKey(rec.user_nr, c.currentUser_nr))
            text += QStringLiteral("Bearbeiter: ") + rec.username + crlf;
    }
    if (rec.startdate.days() > 0)
        text += QStringLiteral("Erledigen ab: ") + DateTimeToStr(rec.startdate) + crlf;
    if (rec.duedate.days() > 0)
        text += QStringLiteral("Fällig am: ") + DateTimeToStr(rec.duedate) + crlf;
    if (rec.donedate.days() > 0)
        text += QStringLiteral("Erledigt am: ") + DateTimeToStr(rec.donedate) + crlf;
    // The first dashed line appears only if something stands above the subject, the second only if
    // the task has a text.
    const QString separator = QString(42, u'-') + crlf;
    if (!text.trimmed().isEmpty())
        text += separator;
    text += rec.subject + crlf;
    if (!rec.text.trimmed().isEmpty())
        text += separator + rec.text.trimmed();
    // With a task text the string ends without a break, without one it ends with the break after
    // the subject. Removing that break here lets the return line add exactly one in both cases.
    if (text.endsWith(crlf))
        text.chop(2);
    text.replace(u'\t', u' ');
    return text + crlf;
}

bool KLTodoPreviewHintIsWarning(const TTodoRec &rec) { return rec.priority == klpriASAP; }

TKLTextLook KLTodoCellLook(const TTodoRec &rec, int column, const TKLTodoCellContext &context, bool selected)
{
    TKLTextLook look;
    if (KLTodoIsTask(rec)) {
        todoTaskLook(rec, column, context, look);
    } else if (rec.Nodetype == nttdFooter) {
        look.bold = true;
        todoSetColor(look, KLTodoGray);
    } else {
        todoGroupLook(rec, context, look);
    }
    // Silver is exchanged for gray on a selected row. The other colours stay as they are.
    if (selected && look.hasColor && look.color == KLTodoSilver)
        look.color = KLTodoGray;
    return look;
}

// The colours for KLTodoStaticText: the "!" of an urgent task is bold red, counts and sums of
// groups are gray.
TKLTextLook KLTodoStaticLook(const TTodoRec &rec, int column, const TKLTodoCellContext &context)
{
    Q_UNUSED(context);
    TKLTextLook look;
    look.smaller = true;
    if (KLTodoIsTask(rec) && column == todocol::vtcSubject && int(rec.priority) < int(klpriNormal)) {
        look.bold = true;
        todoSetColor(look, KLTodoRed);
    } else {
        todoSetColor(look, KLTodoGray);
    }
    return look;
}

// Collects the layers to paint for a cell. They do not exclude each other: a running task in the
// due column, for instance, can have both the row gradient and the tinted content. Group rows
// leave early, after their own three layers.
TKLTodoCellBackground KLTodoCellBackground(const TTodoRec &rec, int column, const TKLTodoCellContext &c,
                                           const TKLTodoBackgroundFacts &facts)
{
    TKLTodoCellBackground bg;
    const bool first = column == c.firstVisibleColumn;
    // Zero and negative values mean no colour. The sign is tested before the cast, which would
    // turn a negative value into a large positive one; the two special colour constants are
    // excluded as well.
    if ((rec.Nodetype == nttdProject || rec.Nodetype == nttdClient) && first && rec.nodecolor > 0
        && quint32(rec.nodecolor) != KLColorNone && quint32(rec.nodecolor) != KLColorDefault)
        bg.blend = quint32(rec.nodecolor);
    if (todoCellIsDateGroupDueSoon(rec, c))
        bg.gradient = KLTodoDueDayColors[KLTodoDueIndex(rec.duedate, c.today)];
    // A category group shows its colour once, in front of its caption: the
    // caption with its grey counts runs on over the empty cells beside it,
    // which a square of their own would paint over.
    if (rec.Nodetype == nttdCategory && first && rec.categorycolor > 0)
        bg.colorSquare = quint32(rec.categorycolor);
    if (!KLTodoIsTask(rec))
        return bg;
    // Does not look at the column, so the gradient runs through the whole row of the running task.
    if (KLTodoIsRunning(rec, c))
        bg.gradient = KLTodoRunningColor();
    // The cell is shrunk even at zero progress, when no bar is drawn. The bar stops at full width:
    // a stored 130 is drawn as 100.
    if (column == todocol::vtcProgress) {
        bg.shrink = true;
        if (rec.Progress > 0)
            bg.progressPercent = std::min(rec.Progress, 100);
    }
    if (column == todocol::vtcCategory && rec.categorycolor > 0 && IsGUIDSet(rec.todocategory_nr)) {
        bg.colorSquare = quint32(rec.categorycolor);
    } else if (column == todocol::vtcDateDue && KLTodoIsOpen(rec) && todoCellDateSet(rec.duedate)) {
        // Everything overdue shares the colour of index 0, so -5 becomes 0 and cannot reach
        // outside the colour table. From tomorrow on (2 and more) the cell stays plain.
        const int due = std::max(0, KLTodoDueIndex(rec.duedate, c.today));
        if (due == 0 || due == 1)
            bg.dueContent = ColorAdjustLuma(KLTodoDueDayColors[due], 50);
    }
    // Tells the user that the task has a text while the text column is hidden.
    if (column == todocol::vtcSubject && !rec.text.trimmed().isEmpty() && !c.textVisible)
        bg.cornerMark = true;
    // The arrow appears on the focused row of a list that may be changed. The columns listed with
    // a plain break get none; a new column gets the normal arrow unless it is added to them.
    if (facts.focused && !facts.readOnly) {
        switch (column) {
        case todocol::vtcTodoNumber:
        case todocol::vtcDateCreated:
        case todocol::vtcCreator:
        case todocol::vtcSubject:
        case todocol::vtcMinutesNeeded:
        case todocol::vtcText:
        case todocol::vtcProject:
        case todocol::vtcLastChange:
        case todocol::vtcNoteCount:
        case todocol::vtcAttachmentCount:
        case todocol::vtcActions: break;
        case todocol::vtcMinutesEstimated: bg.arrow = TKLTodoSideArrow::Edge; break;
        default: bg.arrow = TKLTodoSideArrow::Normal; break;
        }
    }
    return bg;
}

// Chooses the icon by node type first; only tasks go on past the switch. There the column decides,
// and the record's own image is the last resort for the first visible column.
TKLTodoImage KLTodoCellImage(const TTodoRec &rec, int column, const TKLTodoCellContext &c,
                             const TKLTodoImageFacts &facts)
{
    const bool first = column == c.firstVisibleColumn;
    const auto gui = [](int index) { return TKLTodoImage{TKLTodoImageList::Gui, index}; };
    switch (rec.Nodetype) {
    case nttdTaskstate: return gui(KLGetTaskstateImageIndex(rec.TaskState));
    case nttdUser:
    case nttdCreator:
    case nttdIncharge: return gui(rec.nodeimageindex);
    case nttdTodogroup: return first ? gui(rec.nodeimageindex) : TKLTodoImage{};
    case nttdPriority:
    case nttdTaskstateComment:
        return first && rec.nodeimageindex > 10 ? gui(rec.nodeimageindex) : TKLTodoImage{};
    case nttdTodo: break;
    default:   // project, client, date, category, footer and the user-defined groups
        // These groups take their image from the project tree's list instead of the general one,
        // and only for an index above 10.
        if (first && rec.nodeimageindex > 10)
            return TKLTodoImage{TKLTodoImageList::ProjectTree, rec.nodeimageindex};
        return TKLTodoImage{};
    }
    const bool running = KLTodoIsRunning(rec, c);
    // The priority icons lie in falling order, so the index is counted down from 93: priority 1
    // gives 92, priority 3 gives 90.
    if (column == todocol::vtcPriority)
        return gui(93 - int(rec.priority));
    if (column == todocol::vtcTaskstate && rec.TaskState != 0) {
        if (!running)
            return gui(KLGetTaskstateImageIndex(rec.TaskState));
        // A running task replaces its state icon by one of two pairs, for paused and for running.
        // The blink phase switches between the two icons of the pair, so a row that does not blink
        // keeps the second one.
        const bool blink = KLTodoBlinkPhase(facts.blinkSetting, rec.nodeblinking, facts.tickCount);
        if (c.runningPaused)
            return gui(blink ? 176 : 95);
        return gui(blink ? 175 : 14);
    }
    // No icon at all while starting and stopping is disabled. Otherwise the icon depends on
    // whether this task runs, whether it is paused, and whether the mouse is over the cell; being
    // selected matters only for a task that is not running.
    if (column == todocol::vtcActions) {
        if (!facts.startStopEnabled)
            return TKLTodoImage{};
        if (running) {
            if (c.runningPaused)
                return gui(facts.hot ? 95 : 176);
            return gui(facts.hot ? 59 : 327);
        }
        return gui(facts.hot ? 329 : (facts.selected ? 328 : 14));
    }
    // Here any index from 0 up is valid, while most group rows need one above 10.
    if (first && rec.nodeimageindex >= 0)
        return gui(rec.nodeimageindex);
    return TKLTodoImage{};
}

// Sorts two rows by the column and breaks ties by priority, then by state. Those tie-breaks are
// not turned round beforehand, so in a descending view they are reversed together with the column.
int KLTodoCompareNodes(const TTodoRec &a, const TTodoRec &b, int column, bool descending)
{
    const bool aFooter = a.Nodetype == nttdFooter;
    const bool bFooter = b.Nodetype == nttdFooter;
    // The view turns the result round when descending: a "last" that must
    // hold both ways is turned round here first.
    const int after = descending ? -1 : 1;
    // The footer stays at the bottom in both directions. Descending, a footer as a returns -1,
    // which the view turns into 1, that is, behind b.
    if (aFooter || bFooter) {
        if (aFooter == bFooter)
            return 0;
        return aFooter ? after : -after;
    }
    int result = 0;
    // Tasks without a state go behind those with one in both directions, hence the direct return
    // of the turned value. Two without a state fall through to the tie-breaks.
    if (column == todocol::vtcTaskstate) {
        if (a.TaskState == 0 && b.TaskState == 0)
            result = 0;
        else if (a.TaskState == 0)
            return after;
        else if (b.TaskState == 0)
            return -after;
        else
            result = todoCompareValues(a.TaskState, b.TaskState);
    } else {
        result = todoCompareColumn(a, b, column);
    }
    if (result == 0)
        result = todoCompareValues(int(a.priority), int(b.priority));
    if (result == 0)
        result = todoCompareValues(a.TaskState, b.TaskState);
    return result;
}

// Decides whether clicking a cell may open a menu that changes the task. Without the right to edit
// others' tasks the user must be its worker; being its creator is not enough here, and the state
// of the project is not looked at.
bool KLTodoChangesAllowed(const TTodoRec &rec, const TKLTodoRowFacts &facts)
{
    if (!KLTodoIsTask(rec) || facts.readOnly || !facts.rightEdit || facts.actionDisabledEdit)
        return false;
    return facts.rightEditOthers || (IsGUIDSet(facts.currentUser_nr) && KLSameKey(rec.user_nr, facts.currentUser_nr));
}

bool KLTodoProjectStateLocksTasks(int projectState)
{
    return projectState == 2 || projectState == 3 || projectState == 5;
}

// Goes further than KLTodoChangesAllowed in two ways: a project in a locking state forbids the
// change for everyone, even with the right to edit others' tasks, and the creator counts as owner
// as well as the worker.
bool KLTodoCheckChangeAllowed(const TTodoRec &rec, const TKLTodoRowFacts &facts)
{
    if (!KLTodoIsTask(rec) || facts.readOnly || !facts.rightEdit || facts.actionDisabledEdit)
        return false;
    if (KLTodoProjectStateLocksTasks(facts.projectState))
        return false;
    return facts.rightEditOthers || todoIsOwnTask(rec, facts.currentUser_nr);
}

// Works on the numeric values of the filter enum: 2 to 16 and 20 to 23 are in, 17 to 19 are out.
// Inserting or reordering enum values shifts these ranges without any compile error.
bool KLTodoDoneLeavesList(TqvKLTreeTodoFilterState state)
{
    const int s = int(state);
    return (s >= 2 && s <= 16) || (s >= 20 && s <= 23);
}

// The question to ask before KLTodoReopen. The subject is put in at full length, and Yes is the
// default answer.
TNotification KLTodoReopenQuestion(const QString &subject)
{
    TNotification n;
    n.caption = QStringLiteral("Aufgabe wiedereröffnen");
    n.text = QStringLiteral("Wollen Sie wirklich die Aufgabe\r\n\r\n\"") + subject
             + QStringLiteral("\"\r\n\r\nwiedereröffnen?");
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrYes;
    n.dontAskAgainKey = QStringLiteral("{15933A5E-6FCD-4C06-9F0E-367C116E1B74}");
    return n;
}

TKLTodoClickMenu KLTodoClickMenu(const TTodoRec &rec, int column, const TKLTodoRowFacts &facts,
                                 const TKLTodoClickFacts &click)
{
    if (!KLTodoIsTask(rec))
        return TKLTodoClickMenu::None;
    // Stands before the check for changes, so a task the user may not alter can still be started
    // and stopped.
    if (column == todocol::vtcActions && click.startStopEnabled)
        return TKLTodoClickMenu::StartStop;
    if (!KLTodoChangesAllowed(rec, facts))
        return TKLTodoClickMenu::None;
    if (column == todocol::vtcTaskstate && click.setTaskstateEnabled)
        return TKLTodoClickMenu::Taskstate;
    if (column == todocol::vtcPriority && click.setPriorityEnabled)
        return TKLTodoClickMenu::Priority;
    return TKLTodoClickMenu::None;
}

// Editing directly in the list is narrower than the other rights. For a task it covers the subject
// of an open task of the user's own, and the right to edit others' tasks does not widen it. A task
// group can be renamed without being owned.
bool KLTodoMayEdit(const TTodoRec &rec, int column, const TKLTodoRowFacts &facts, const TKLTodoEditFacts &edit)
{
    if (!facts.rightEdit || edit.multiLine || facts.readOnly)
        return false;
    if (KLTodoIsTask(rec))
        return column == todocol::vtcSubject && KLTodoIsOpen(rec) && todoIsOwnTask(rec, facts.currentUser_nr)
               && edit.editEnabled && edit.subjectVisible;
    return rec.Nodetype == nttdTodogroup && edit.editTodoGroupEnabled;
}

// The phase changes every 500 ticks: 400 / 500 = 0 is off, 700 / 500 = 1 is on, 1200 / 500 = 2 is
// off again. It depends on the tick count alone, so cells drawn at the same moment agree.
bool KLTodoBlinkPhase(bool blinkSetting, bool nodeblinking, qint64 tickCount)
{
    return blinkSetting && nodeblinking && (tickCount / 500) % 2 == 1;
}

// Returns the position of the running row, or -1 when blinking is off or the task is not in the
// list. Rows before it lose their flag, rows after it keep theirs, as the search stops at the hit;
// KLTodoCellImage uses the flag for the running task only. The pointers must not be null.
int KLTodoMarkBlinking(std::vector<TTodoRec *> &rows, const TKLTodoCellContext &context, bool blinkSetting)
{
    if (!blinkSetting)
        return -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TTodoRec *r = rows[i];
        r->nodeblinking = KLTodoIsRunning(*r, context);
        if (r->nodeblinking)
            return int(i);
    }
    return -1;
}

// Lists up to 20 notes, newest first, leaving out those with storniert set. Since users is joined
// by the creator, a note without a matching user does not appear.
QString KLTodoNotesHint(const QString &todo_nr, bool singleUser, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(todo_nr))
        return QString();
    const QString sql = QStringLiteral("select {LIMIT(20)} n.note_nr, n.date_created, n.subject, ")
                        + KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                            QStringLiteral("u.title"), QStringLiteral("u.nickname"), false)
                        + QStringLiteral(" as creatorname from notes n, users u where u.user_nr = n.creator_nr "
                                         "and n.todo_nr = :tnr and n.storniert is null "
                                         "order by n.date_created desc");
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("tnr"), todo_nr}}, false, adc);
    QStringList lines;
    for (; !q->Eof(); q->Next()) {
        QString line = DateTimeToStr(q->FieldByName(QStringLiteral("date_created")).AsDateTime())
                       + QStringLiteral(": ") + ShortenText(q->FieldByName(QStringLiteral("subject")).AsString(), 60);
        // Leading spaces and dots are cut from the composed name, so ". Abc" becomes "Abc".
        if (!singleUser) {
            QString name = q->FieldByName(QStringLiteral("creatorname")).AsString();
            while (name.startsWith(u' ') || name.startsWith(u'.'))
                name.remove(0, 1);
            line += QStringLiteral(" [%1]").arg(name);
        }
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A document can be linked to the task through several rows of documentprojects; DISTINCT lists it
// once. The date is selected along with the title because the rows are also sorted by it.
QString KLTodoAttachmentsHint(const QString &todo_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(todo_nr))
        return QString();
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select {LIMIT(20)} DISTINCT d.title, d.date_created from documents d, documentprojects dp "
                       "where dp.document_nr = d.document_nr and dp.todo_nr = :tnr and dp.storniert is null "
                       "order by d.date_created desc"),
        {{QStringLiteral("tnr"), todo_nr}}, false, adc);
    QStringList lines;
    for (; !q->Eof(); q->Next())
        lines << DateTimeToStr(q->FieldByName(QStringLiteral("date_created")).AsDateTime()) + QStringLiteral(": ")
                     + q->FieldByName(QStringLiteral("title")).AsString();
    return lines.join(QStringLiteral("\r\n"));
}

QString KLTodoPreviewComment(const QString &todo_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(todo_nr))
        return QString();
    return KLModelFirstValue(adc, QStringLiteral("select comment from todo where todo_nr = :tnr"),
                             {{QStringLiteral("tnr"), todo_nr}});
}

// Sets the state to 0 and clears the done date together, so that KLTodoIsOpen and the state column
// agree again. The message to user_nr and the item-changed broadcast follow only when a row was
// really changed; an unknown task gives false and stays silent.
bool KLTodoReopen(const QString &todo_nr, const QString &user_nr, const QString &senderName)
{
    if (!KLIsGuidKeyText(todo_nr))
        return false;
    if (KLModelExecRows(nullptr,
                        QStringLiteral("update todo set taskstate = ?, DoneDate = null, LastChange = :utcnow "
                                       "where todo_nr = ?"),
                        {0, todo_nr})
        <= 0)
        return false;
    SendTaskMessage(KLMsgTaskAssigned, user_nr, todo_nr);
    KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, todo_nr, senderName);
    return true;
}

// The subject is stored in the column named text. No broadcast is sent from here, unlike in
// KLTodoReopen, so other lists hear of the new subject only if the caller announces it.
bool KLTodoSetSubject(const QString &todo_nr, const QString &subject)
{
    if (!KLIsGuidKeyText(todo_nr))
        return false;
    return KLModelExecRows(nullptr, QStringLiteral("update todo set text = ?, LastChange = :utcnow where todo_nr = ?"),
                           {subject, todo_nr})
           > 0;
}

// Changes the one row of the group, not its tasks. As with KLTodoSetSubject, the result says
// whether a row was changed, and telling other views is left to the caller.
bool KLTodoRenameTodogroup(const QString &todogroup_nr, const QString &groupname)
{
    if (!KLIsGuidKeyText(todogroup_nr))
        return false;
    return KLModelExecRows(nullptr,
                           QStringLiteral("update todogroups set groupname = ?, lastchange = :utcnow "
                                          "where todogroup_nr = ?"),
                           {groupname, todogroup_nr})
           > 0;
}

} // namespace kl
