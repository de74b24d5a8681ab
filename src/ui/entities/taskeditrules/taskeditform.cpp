/*
 * Turns plain facts about a task, the user's rights and the environment into what the dialog shows
 * and allows. The facts are collected first, KLTodoEditState derives from them whether the task
 * may be edited, and KLTodoFormControls computes visibility and enabling of the controls for a
 * refresh. Smaller functions give the effect of single changes, picker filters, shortcuts, layout
 * positions and link texts. Most of this works on its arguments alone; the functions for current
 * rights, environment and per-user settings read or write application state.
 */
#include "taskeditform.h"

#include "configuration.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "kluserparams.h"
#include "rights.h"
#include "runningentry.h"
#include "states.h"
#include "sysconfiguration.h"
#include "taskstates.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kl {

// ---- the facts

TKLTodoEditRights KLTodoEditRightsFrom(const std::function<bool(const QString &right)> &hasRight)
{
    // The right keys are UTF-16 constants while the callback takes a QString. The question goes
    // through a callback, so the same mapping works with any source of rights, and
    // KLCurrentTodoEditRights merely plugs in the current user's.
    const auto has = [&](const char16_t *key) { return hasRight(QString::fromUtf16(key)); };
    TKLTodoEditRights r;
    r.todoEdit = has(KLRightTodoEdit);
    r.todoEditOthers = has(KLRightTodoEditOthers);
    r.todoCreate = has(KLRightTodoCreate);
    r.todoView = has(KLRightTodoView);
    r.todoStart = has(KLRightTodoStart);
    r.todoSendToOthers = has(KLRightTodoSendToOthers);
    // One of the three category rights is enough, since a single button leads to managing
    // categories.
    r.categoryManage =
        has(KLRightTodoCategoryCreate) || has(KLRightTodoCategoryEdit) || has(KLRightTodoCategoryDelete);
    r.textphraseCreate = has(KLRightTodoTextphraseCreate);
    r.notesView = has(KLRightTodoNotesView);
    r.noteCreate = has(KLRightTodoNoteCreate);
    r.clientView = has(KLRightTodoClientView);
    r.reminderNew = has(KLRightTodoReminder);
    r.estimatesView = has(KLRightTodoEstimatesView);
    r.durationsVisible = has(KLRightTodoDurationsVisible);
    r.templateCreate = has(KLRightTodoTemplateCreate);
    r.templateEdit = has(KLRightTodoTemplateEdit);
    return r;
}

TKLTodoEditRights KLCurrentTodoEditRights()
{
    return KLTodoEditRightsFrom([](const QString &right) { return KLHasRight(right); });
}

TKLTodoEditEnvironment KLCurrentTodoEditEnvironment()
{
    TKLTodoEditEnvironment e;
    e.singleUser = KLIsSingleUser();
    // Without a configuration object the fields keep the defaults of the struct; the same holds
    // for the user configuration below.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        e.clientsModule = sys->ModuleActiveClients;
        e.notesModule = sys->ModuleActiveNotes;
        e.documentsModule = sys->ModuleActiveDMS;
        e.remindersModule = sys->ModuleActiveReminders;
        e.useProjectAssignments = sys->UseProjectAssignments;
    }
    if (const TConfiguration *cfg = KLConfiguration()) {
        e.useSpellChecker = cfg->UseSpellChecker;
        e.useBarcodeScanner = cfg->UseBarcodeScanner;
    }
    e.userHasOutlook = KLCurrentUserHasOutlook();
    e.currentUserNr = KLCurrentUserNr();
    // Without a current user there is nobody to look up, and the empty key makes no task count as
    // running.
    e.runningTodoNr = e.currentUserNr.isEmpty() ? QString() : GetRunningTodo_nr(e.currentUserNr);
    return e;
}

void KLTodoFactsFromTask(TKLTodoFormFacts &facts, const TKLTaskData &task)
{
    // Only facts found in the task itself are set. Rights, environment, project state, read-only
    // and change flags, the lock of the done date and the view options keep their values, so the
    // caller has to supply them separately.
    facts.todoNr = task.todo_nr;
    facts.isTemplate = task.istemplate;
    facts.hasDoneDate = double(task.datedone) != 0;
    facts.userNr = task.user_nr;
    facts.creatorNr = task.creator_nr;
    facts.projectSet = IsGUIDSet(task.project_nr);
    facts.saved = double(task.lastchange) != 0;
    // A subject of blanks counts as empty and therefore keeps the save, print and start buttons
    // disabled.
    facts.subjectFilled = !task.subject.trimmed().isEmpty();
    facts.taskstate = task.taskstate;
    facts.textformat = task.textformat;
    facts.startDateSet = double(task.datestart) != 0;
    facts.dueDateSet = double(task.datedue) != 0;
    facts.minutesNeededShown = task.MinutesNeeded;
}

// ---- edit state

QString KLTodoReadOnlyProjectMessage()
{
    return QStringLiteral("Aufgaben von abgeschlossenen/abgerechneten Projekten können nicht mehr bearbeitet werden.");
}

TKLTodoEditState KLTodoEditState(const TKLTodoFormFacts &facts)
{
    TKLTodoEditState st;
    const QString &me = facts.env.currentUserNr;
    // A done date makes the task read-only whatever rights the user has; the way back is the
    // reopen button, which does not depend on the editable state.
    st.notDoneAndMayEdit = !facts.hasDoneDate && facts.rights.todoEdit;
    // Being either the assigned user or the creator is enough; the right for others' tasks matters
    // only when neither matches. It does not replace the general edit right, which is tested
    // above.
    st.ownOrMayEditOthers =
        KLSameSetKey(facts.userNr, me) || KLSameSetKey(facts.creatorNr, me) || facts.rights.todoEditOthers;
    // The project state is looked at only when a project is set, so a task without one is not
    // blocked by a leftover or default state.
    st.projectAllows = !facts.projectSet || !KLTodoProjectStateLocksTasks(facts.projectState);
    st.editable = st.notDoneAndMayEdit && st.ownOrMayEditOthers && st.projectAllows;
    st.readOnly = !st.editable;
    // Only a locking project is explained to the user. A task that is read-only because it is done
    // or belongs to somebody else gives no message.
    st.showMessage = !st.projectAllows;
    if (st.showMessage)
        st.message = KLTodoReadOnlyProjectMessage();
    return st;
}

// ---- the controls of a refresh

namespace {

TKLCtl todoFormCtl(bool visible, bool enabled)
{
    TKLCtl c;
    c.visible = visible;
    c.enabled = enabled;
    return c;
}

// The caption without any " (*)", with one " (*)" appended when modified (as
// the desktop's form routines mark a changed dialog).
QString todoFormModifiedCaption(QString caption, bool modified)
{
    // Removing old marks first lets the function run on a caption already marked: "Aufgabe (*)"
    // becomes "Aufgabe" when unmodified and never collects a second mark.
    caption.remove(QStringLiteral(" (*)"));
    if (modified)
        caption += QStringLiteral(" (*)");
    return caption;
}

} // namespace

TKLTodoFormControls KLTodoFormControls(const TKLTodoFormFacts &f)
{
    const TKLTodoEditRights &r = f.rights;
    const TKLTodoEditEnvironment &e = f.env;
    const bool task = !f.isTemplate;
    // The read-only flag is taken from the facts and not worked out here, so the result of
    // KLTodoEditState has to be stored in them before this call.
    const bool editable = !f.readOnly;
    TKLTodoFormControls c;

    c.caption = todoFormModifiedCaption(f.isTemplate ? QStringLiteral("Aufgabenvorlage") : QStringLiteral("Aufgabe"),
                                        f.changed && r.todoEdit);
    c.cancelCaption = f.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    c.helpTopic = f.isTemplate ? QStringLiteral("todo_template.htm") : QStringLiteral("todo_edit.htm");
    c.lbTemplate = todoFormCtl(f.isTemplate, true);
    c.subjectMandatory = !f.subjectFilled;
    c.projectMandatory = task && !f.projectSet;

    // left column
    c.paClient = todoFormCtl(e.clientsModule && r.clientView && f.clientfilterActive && task, editable);
    // Visibility mostly follows the kind of task, rights and modules, while enabling follows the
    // edit state. The two are independent: a read-only task still shows its panels, only disabled.
    c.paDue = todoFormCtl(task, editable);
    c.cbProject = todoFormCtl(task, editable);
    c.paUser = todoFormCtl(r.todoSendToOthers, editable);
    c.paUserInCharge = todoFormCtl(!e.singleUser, editable);
    // The picker itself stays visible for a single user but cannot be changed; whether its
    // surrounding panel shows depends on the right to send tasks to others.
    c.cbUser = todoFormCtl(true, editable && !e.singleUser);
    c.cbUserInCharge = todoFormCtl(true, editable && !e.singleUser);
    c.cbSender = todoFormCtl(true, false);
    const bool reminders = r.reminderNew && e.remindersModule;
    // A reminder refers to a date of the task, so each button stays disabled until its own date is
    // set.
    c.btnReminderStart = todoFormCtl(reminders && task, f.startDateSet && editable);
    c.btnReminderDue = todoFormCtl(reminders && task, f.dueDateSet && editable);
    c.paDateDone = todoFormCtl(f.taskstate == KLTaskStateDone, editable);
    // Does not ask for editable: a done task is read-only, so that condition would disable the
    // button exactly when it is needed.
    c.btnReopen = todoFormCtl(true, f.doneDateLocked && r.todoEdit);

    // right column
    c.paTodoNumber = todoFormCtl(task, true);
    c.btnShowBarcode = todoFormCtl(e.useBarcodeScanner && task, true);
    c.paTodogroup = todoFormCtl(f.isTemplate, editable);
    c.btnEditCategory = todoFormCtl(r.categoryManage, editable);
    c.edMinutesEstimated = todoFormCtl(r.estimatesView, editable);
    // minutes needed are owned by the time entries: shown, never typed
    c.edMinutesNeeded = todoFormCtl(r.durationsVisible && task, false);
    // Stays usable on a read-only task, as long as there are needed minutes above 0.
    c.btnTimestampsView = todoFormCtl(r.durationsVisible && task, f.minutesNeededShown > 0);

    // state bar
    c.paStatusPanel = todoFormCtl(task, editable);
    c.paComment = todoFormCtl(true, editable);
    c.chkbxAddNoteOnStateChange = todoFormCtl(r.noteCreate && e.notesModule && task, editable);

    // text page
    const bool formatted = f.textformat == 0 || f.textformat == 1;
    // Formats 0 and 1 both carry formatting and can have the toolbars, but only format 0 allows
    // pictures, hence the narrower test on the next line. The numbers are the positions in
    // KLTodoTextformatItems.
    c.editorToolbars = todoFormCtl(formatted && f.showToolbar, editable);
    c.btnInsertPicture = todoFormCtl(f.textformat == 0, editable);
    c.btnSpellCheck = todoFormCtl(e.useSpellChecker, editable);
    c.chkbxTextbaustein = todoFormCtl(true, f.textphraseCheckEnabled);
    // The panel disappears altogether when its check box is disabled, for example because the text
    // has grown too long for a phrase.
    c.paTextbaustein = todoFormCtl(r.textphraseCreate && f.textphraseCheckEnabled && task, true);
    // Depends on the task having been saved and not on the edit state, so notes can be entered on
    // a read-only task.
    c.edQuickNoteEntry = todoFormCtl(true, f.saved);

    // buttons
    const bool doneAndLocked = f.hasDoneDate && f.doneDateLocked;
    const bool mayWrite = f.subjectFilled && r.todoEdit && !doneAndLocked && editable;
    // A changed reminder alone enables saving, although the task's own fields are unchanged. The
    // conditions in mayWrite apply in both cases.
    const bool saveEnabled = mayWrite && (f.changed || f.reminderChanged);
    c.btnOk = todoFormCtl(true, saveEnabled);
    c.btnSave = todoFormCtl(true, saveEnabled);
    c.btnSaveAndNew = todoFormCtl(r.todoCreate, saveEnabled);
    // Printing needs the view right and a subject but neither the edit state nor a saved task.
    c.btnPrint = todoFormCtl(task, r.todoView && f.subjectFilled && task);
    // The test for an empty key keeps a task without key from being taken for the running one when
    // no task runs.
    const bool running = !f.todoNr.isEmpty() && KLSameSetKey(f.todoNr, e.runningTodoNr);
    c.btnStartTodo = todoFormCtl(task && r.todoStart, !running && !f.hasDoneDate && f.subjectFilled && editable &&
                                                          task && r.todoStart);
    c.btnSendToOutlook = todoFormCtl(e.userHasOutlook && task, f.saved && f.subjectFilled && task);
    return c;
}

// ---- layout arithmetic

int KLTodoTopAreaHeight(const QList<int> &rightColumnHeights, const QList<int> &leftColumnHeights)
{
    // Each column starts with a fixed base and adds its heights, and the taller one wins. Right 18
    // + 100 + 50 = 168 against left 24 + 120 + 30 = 174 gives 174; two empty lists give 24.
    int right = 18;
    for (const int h : rightColumnHeights)
        right += h;
    int left = 24;
    for (const int h : leftColumnHeights)
        left += h;
    return std::max(right, left);
}

QPoint KLTodoTextformatBoxPos(int panelClientWidth, int boxWidth, int tabPadding, int pageControlTop)
{
    // Right-aligned in the panel and 2 pixels below the top of the page control: width 800, box
    // 150, padding 4 and top 30 give (646, 32).
    return {panelClientWidth - boxWidth - tabPadding, pageControlTop + 2};
}

QRect KLTodoProgressBarRect(const QRect &okButton, const QSize &bar)
{
    // The bar sits left of the OK button with a gap of 10 and is centred on its height. A button
    // at (500, 100) of height 25 and a bar of 150 x 15 give left 340 and top 105.
    const int left = okButton.left() - 10 - bar.width();
    const int top = okButton.top() + (okButton.height() - bar.height()) / 2;
    return {QPoint(left, top), bar};
}

// ---- text size and the text-phrase checkbox

TKLTodoTextSize KLTodoCheckTextSize(const QString &rtf)
{
    TKLTodoTextSize s;
    // Counts the characters of the RTF source, so markup and embedded pictures add to the length,
    // not just the visible text.
    const qsizetype length = rtf.size();
    s.large = length > KLTodoLargeTextLimit;
    if (s.large)
        s.message = QStringLiteral("Der Inhalt der Aufgabe ist sehr groß (%1), dies könnte die Gesamtperformanz des "
                                   "Programms negativ beeinflussen.")
                        .arg(FormatSizeText(length));
    // Both limits are strict: a text of exactly KLTodoLargeTextLimit characters is not yet large,
    // while one of exactly KLTodoTextphraseLimit is already too long for a phrase.
    s.shortEnoughForPhrase = length < KLTodoTextphraseLimit;
    return s;
}

bool KLTodoTextphraseCheckEnabled(const TKLTodoTextSize &size, bool hasDoneDate, const TKLTodoEditRights &rights)
{
    return size.shortEnoughForPhrase && !hasDoneDate && rights.todoEdit;
}

// ---- what a change sets

TKLTodoStateChange KLTodoStateChosen(int state, TDateTime doneDate, int progress, TDateTime now)
{
    TKLTodoStateChange change{doneDate, progress};
    // Choosing the done state fills the done date only if it is empty, so choosing it again keeps
    // the original date. Other states change nothing here: progress stays at 100 and the date is
    // returned as it was; ValuesToTask drops the date later.
    if (state == KLTaskStateDone) {
        if (double(doneDate) == 0)
            change.doneDate = now;
        change.progress = 100;
    }
    return change;
}

int KLTodoStateAfterProgress(int progress, int state)
{
    // First progress moves states below 2 to 2: progress 10 in state 0 gives 2, while state 3
    // stays 3. Progress 100 does not mark the task as done.
    return progress > 0 && state < 2 ? 2 : state;
}

TDateTime KLTodoStartDateAfterDueExit(TDateTime startDate, TDateTime dueDate)
{
    // Whole days are compared, so a start later on the due day itself is left alone. Due 45005.5
    // with start 45010 gives 45005, without a time of day; with start 45005.75 the start is
    // returned unchanged.
    const double due = std::floor(double(dueDate));
    const double start = std::floor(double(startDate));
    if (due != 0 && (start == 0 || start > due))
        return TDateTime(due);
    return startDate;
}

void KLTodoApplyTemplate(TKLTaskData &task, const TKLTaskData &tmpl)
{
    // Only these five fields are copied. Key, project, users, dates, state and the template flag
    // remain the task's own, so the task does not turn into a template.
    task.priority = tmpl.priority;
    task.subject = tmpl.subject;
    task.text = tmpl.text;
    task.MinutesEstimated = tmpl.MinutesEstimated;
    task.todocategory_nr = tmpl.todocategory_nr;
}

// ---- the pickers

QString KLTodoUserPickerFilter(const QString &project_nr, bool useProjectAssignments)
{
    // An empty filter means no restriction, so all users the picker otherwise offers remain.
    if (!useProjectAssignments || !IsGUIDSet(project_nr))
        return QString();
    // The key is put into the SQL text below, so it must pass the GUID test first. A key that
    // fails gets a condition that matches no row, not an empty filter, which would list every
    // user.
    if (!KLIsGuidKeyText(project_nr))
        return QStringLiteral(" 1=0 ");
    return QStringLiteral(" user_nr in (select user_nr from userprojects where project_nr = '%1') ").arg(project_nr);
}

QString KLTodoProjectPickerClient(bool clientPanelVisible, const QString &client_nr)
{
    // A hidden client panel must not restrict the projects, because the user could neither see nor
    // change the client behind it.
    return clientPanelVisible && IsGUIDSet(client_nr) ? client_nr : QString();
}

bool KLTodoClientChangeClearsProject(const QString &client_nr, const QString &projectPickerClient_nr)
{
    return !KLSameKey(client_nr, projectPickerClient_nr);
}

// ---- keys and the barcode

TKLTodoShortcut KLTodoShortcutFor(int key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Qt sets the keypad modifier for Enter on the number pad. Without removing it, Ctrl with that
    // key would not equal ControlModifier. The comparisons are exact, so Ctrl+Shift+Enter matches
    // nothing.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_F1 && mods == Qt::NoModifier)
        return TKLTodoShortcut::Help;
    if (enter && mods == Qt::ShiftModifier)
        return TKLTodoShortcut::SaveAndNew;
    if (enter && mods == Qt::ControlModifier)
        return TKLTodoShortcut::Ok;
    if (key == Qt::Key_S && mods == Qt::ControlModifier)
        return TKLTodoShortcut::Save;
    return TKLTodoShortcut::None;
}

QString KLTodoBarcodeData(const QString &idText, const QString &todo_nr)
{
    const QString id = idText.trimmed();
    // An ID of 4711 gives "T 4711"; a blank ID falls back to the task key after the same prefix.
    return QStringLiteral("T ") + (id.isEmpty() ? todo_nr : id);
}

// ---- dropped files

QString KLResolveDroppedFile(const QString &path)
{
    const QFileInfo info(path);
    // An ordinary path is returned exactly as passed, without being made absolute or canonical.
    if (!info.isSymLink())
        return path;
    // a link to a link resolves to the end of the chain; a dangling one to its target
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty when the target does not exist, which is how a dangling link is
    // recognised.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString KLFileLinkText(const QString &path)
{
    QString link = path;
    link.replace(u' ', QStringLiteral("%20"));
    return QStringLiteral("file://") + link;
}

QString KLDroppedFileLinkText(const QString &path)
{
    return KLFileLinkText(KLResolveDroppedFile(path));
}

// ---- fixed item lists

QStringList KLTodoPriorityItems()
{
    return KLPriorityTexts();
}

QStringList KLTodoTextformatItems()
{
    // The position in this list is the value stored as the task's textformat, so reordering the
    // items would change the meaning of saved tasks.
    return {QStringLiteral("Formatierung + Bilder"), QStringLiteral("Formatierung"), QStringLiteral("Text")};
}

QList<QPair<int, QString>> KLTodoStateItems()
{
    QList<QPair<int, QString>> items;
    // Each text is paired with its state value, so the dialog can store the value without relying
    // on the item's position in the list.
    for (const int state : KLTaskstateComboStates())
        items.append({state, KLGetTaskstateText(state, true)});
    return items;
}

// ---- the per-user settings

namespace {

QString todoEditSection()
{
    return QString::fromLatin1(KLTodoEditSection);
}

int todoEditReadInt(const QString &key, int fallback)
{
    return KLReadUserParam(todoEditSection(), key, TVariant(fallback)).toInt();
}

bool todoEditReadBool(const QString &key, bool fallback)
{
    return KLReadUserParam(todoEditSection(), key, TVariant(fallback)).toBool();
}

} // namespace

TKLTodoEditSettings KLReadTodoEditSettings(int designedWidth, int designedHeight, int designedPreviewWidth)
{
    TKLTodoEditSettings s;
    // The designed sizes serve as defaults until the user has stored own ones.
    s.width = todoEditReadInt(QStringLiteral("width"), designedWidth);
    s.height = todoEditReadInt(QStringLiteral("height"), designedHeight);
    s.showToolbar = todoEditReadBool(QStringLiteral("ShowToolbar"), true);
    s.showRuler = todoEditReadBool(QStringLiteral("ShowRuler"), false);
    s.clientfilterActive = todoEditReadBool(QStringLiteral("ClientfilterActive"), false);
    s.addNoteOnStateChange = todoEditReadBool(QStringLiteral("chkbxAddNoteOnStateChange"), true);
    s.previewAttachmentsWidth = todoEditReadInt(QStringLiteral("paPreviewAttachmentsWidth"), designedPreviewWidth);
    s.activePageIndex = todoEditReadInt(QStringLiteral("pc.ActivePageIndex"), 0);
    s.textformat = KLTodoEditNewTaskTextformat();
    const QString editor = QString::fromUtf16(KLTodoEditorSection);
    // The font lives in the editor's own section and not in the dialog's, with 9 and Arial as
    // defaults.
    s.fontSize = KLReadUserParam(editor, QStringLiteral("FontSize"), TVariant(9)).toInt();
    s.fontName = KLReadUserParam(editor, QStringLiteral("FontName"), TVariant(QStringLiteral("Arial"))).toString();
    return s;
}

void KLWriteTodoEditSettings(const TKLTodoEditSettings &s)
{
    const QString section = todoEditSection();
    // The keys must match those of KLReadTodoEditSettings, and this one also gives InitNewTask its
    // starting format. Client filter and editor font are not written here although the struct
    // holds them; they have their own write functions below.
    KLWriteUserParam(section, QStringLiteral("Textformat"), s.textformat);
    KLWriteUserParam(section, QStringLiteral("paPreviewAttachmentsWidth"), s.previewAttachmentsWidth);
    KLWriteUserParam(section, QStringLiteral("chkbxAddNoteOnStateChange"), s.addNoteOnStateChange);
    KLWriteUserParam(section, QStringLiteral("pc.ActivePageIndex"), s.activePageIndex);
    KLWriteUserParam(section, QStringLiteral("width"), s.width);
    KLWriteUserParam(section, QStringLiteral("height"), s.height);
    KLWriteUserParam(section, QStringLiteral("ShowToolbar"), s.showToolbar);
    KLWriteUserParam(section, QStringLiteral("ShowRuler"), s.showRuler);
}

void KLWriteTodoEditClientfilter(bool active)
{
    KLWriteUserParam(todoEditSection(), QStringLiteral("ClientfilterActive"), active);
}

void KLWriteTodoEditorFont(int fontSize, const QString &fontName)
{
    const QString editor = QString::fromUtf16(KLTodoEditorSection);
    KLWriteUserParam(editor, QStringLiteral("FontSize"), fontSize);
    KLWriteUserParam(editor, QStringLiteral("FontName"), fontName);
}

int KLTodoEditNewTaskTextformat()
{
    const int format = todoEditReadInt(QStringLiteral("Textformat"), 0);
    // A stored value outside the three formats, such as 7 or -1, falls back to 0, so the result is
    // a valid position in KLTodoTextformatItems.
    return format >= 0 && format <= 2 ? format : 0;
}

} // namespace kl
