// The commands of the task tree without widgets.

#include "taskcommands.h"
#include "kl_hook.h"
#include "objectnames.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "contacttexts.h"
#include "documentopen.h"
#include "documentstore.h"
#include "kl_notifier.h"
#include "lookups.h"
#include "fileutil.h"
#include "projecttreecommandsrun.h"
#include "runningentry.h"
#include "taskmove.h"
#include "taskops.h"
#include "taskstates.h"
#include "timestampscommandsrun.h"

#include <QUrl>

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klTaskTreeCommandsLog, "kl.tasks.commands")

// ---- the data texts

int KLTaskTreeDataInt(const QString &data)
{
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TDateTime KLTaskTreeDataDate(const QString &data)
{
    bool ok = false;
    const double days = data.trimmed().toDouble(&ok);
    return TDateTime(ok ? days : 0.0);
}

// ---- the view-setting commands

QString KLTaskTreeToggleCategoryFilter(const QString &filter, const QString &key)
{
    if (key.isEmpty())
        return QString();
    if (!filter.contains(key, Qt::CaseInsensitive))
        return filter.isEmpty() ? key : filter + u';' + key;
    QString out = filter;
    out.replace(key, QString(), Qt::CaseInsensitive);
    return out;
}

TKLPriorities KLTaskTreeTogglePriorityFilter(TKLPriorities filter, const QString &data)
{
    if (data.isEmpty())
        return TKLPriorities();
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    // the filter takes the numbers 0..7; the set holds the six priorities
    if (!ok || n < 0 || n > 7 || !TKLPriorities::inRange(TKLPriority(n)))
        return filter;
    const TKLPriority p = TKLPriority(n);
    if (filter.contains(p))
        filter.exclude(p);
    else
        filter.include(p);
    return filter;
}

TFilterTaskStates KLTaskTreeToggleStateFilter(TFilterTaskStates filter, const QString &data)
{
    const int n = KLTaskTreeDataInt(data);
    if (n == kltskFilterAll)
        return TFilterTaskStates();
    if (n < 0 || n >= klStateCodeCount)
        return filter;
    const quint8 s = quint8(n);
    if (filter.contains(s))
        filter.exclude(s);
    else
        filter.include(s);
    return filter;
}

TklFilterTaskPool KLTaskTreeToggleTaskPool(TklFilterTaskPool pool)
{
    return pool == klftpOff ? klftpOnly : klftpOff;
}

std::optional<TqvKLTreeTodoGroupBy> KLTaskTreeGroupByOfCommand(TqvKLTreeTodoPopupmenuCommand command,
                                                               const QString &data)
{
    switch (command) {
    case pmctGroupByNone: return klgbtdNone;
    case pmctGroupByUser: return klgbtdUser;
    case pmctGroupByProject: return klgbtdProject;
    case pmctGroupByClient: return klgbtdClient;
    case pmctGroupByDateCreated: return klgbtdDateCreated;
    case pmctGroupByDateDue: return klgbtdDateDue;
    case pmctGroupByDateDone: return klgbtdDateDone;
    case pmctGroupByPriority: return klgbtdPriority;
    case pmctGroupByDateStart: return klgbtdDateStart;
    case pmctGroupByCreator: return klgbtdCreator;
    case pmctGroupByTaskstate: return klgbtdTaskstate;
    case pmctGroupByTodoGroup: return klgbtdTodoGroup;
    case pmctGroupByTaskstateComment: return klgbtdTaskstateComment;
    case pmctGroupByIncharge: return klgbtdIncharge;
    case pmctGroupByUserDef: {
        const int n = KLTaskTreeDataInt(data);
        if (n < 1 || n > 5)
            return std::nullopt;
        return TqvKLTreeTodoGroupBy(int(klgbtdUserdef1) + n - 1);
    }
    default:
        return std::nullopt;
    }
}

bool KLTaskTreeCommandWritesSettings(TqvKLTreeTodoPopupmenuCommand command)
{
    const int c = int(command);
    return (c >= int(pmctFilterShowAll) && c <= int(pmctFilterInchargeToggle))
           || (c >= int(pmctGroupByNone) && c <= int(pmctGroupByCategoryOff))
           || (c >= int(pmctPreviewOn) && c <= int(pmctPreviewSwitch));
}

namespace {

std::optional<TqvKLTreeTodoFilterState> filterStateOfCommand(TqvKLTreeTodoPopupmenuCommand command)
{
    switch (command) {
    case pmctFilterShowAll: return klfstdAll;
    case pmctFilterNotDone: return klfstdOpen;
    case pmctFilterUnread: return klfstdUnread;
    case pmctFilterStarted: return klfstdStarted;
    case pmctFilterReady: return klfstdReady;
    case pmctFilterDone: return klfstdDone;
    case pmctFilterDone7Days: return klfstdDone7Days;
    case pmctFilterDoneToday: return klfstdDoneToday;
    case pmctFilterDoneYesterday: return klfstdDoneYesterday;
    case pmctFilterDueToday: return klfstdDueToday;
    case pmctFilterDueThisWeek: return klfstdDueThisWeek;
    case pmctFilterDueTomorow: return klfstdDueTomorow;
    case pmctFilterDue7Days: return klfstdDue7Days;
    case pmctFilterToBeDoneToday: return klfstdToBeDoneToday;
    case pmctFilterToBeDoneThisWeek: return klfstdToBeDoneThisWeek;
    case pmctFilterToBeDoneTomorow: return klfstdToBeDoneTomorow;
    case pmctFilterToBeDone7Days: return klfstdToBeDone7Days;
    case pmctFilterCreatedToday: return klfstdCreatedToday;
    case pmctFilterCreatedThisWeek: return klfstdCreatedThisWeek;
    case pmctFilterCreatedLast7Days: return klfstdCreatedLast7Days;
    case pmctFilterTesting: return klfstdTesting;
    case pmctFilterTestOk: return klfstdTestOk;
    case pmctFilterTestFailed: return klfstdTestFailed;
    case pmctFilterProblem: return klfstdProblem;
    default:
        return std::nullopt;
    }
}

void toggleChartOption(TqvKLChartOptions &options, TqvKLChartOption option)
{
    if (options.contains(option))
        options.exclude(option);
    else
        options.include(option);
}

} // namespace

TKLTaskTreeViewEffect KLTaskTreeViewCommand(TKLTodoFilter &f, TKLChartMode &chartMode,
                                            TqvKLChartOptions &chartOptions, TqvKLTreeTodoPopupmenuCommand command,
                                            const QString &data)
{
    TKLTaskTreeViewEffect e;
    e.handled = true;
    if (const auto state = filterStateOfCommand(command)) {
        f.FilterState = *state;
        e.reread = true;
        return e;
    }
    if (const auto group = KLTaskTreeGroupByOfCommand(command, data)) {
        f.GroupBy = *group;
        e.reread = true;
        return e;
    }
    switch (command) {
    case pmctGroupByUserDef:
        // a user field out of range groups nothing anew
        return e;
    case pmctGroupByCategoryOn:
    case pmctGroupByCategoryOff:
        f.GroupByCategory = command == pmctGroupByCategoryOn;
        e.reread = true;
        return e;
    case pmctFilterTaskPoolToggle:
        f.FilterTaskPool = KLTaskTreeToggleTaskPool(f.FilterTaskPool);
        e.reread = true;
        return e;
    case pmctFilterTaskPoolOnly:
    case pmctFilterTaskPoolOff:
    case pmctFilterTaskPoolMixed:
        f.FilterTaskPool = command == pmctFilterTaskPoolOnly ? klftpOnly
                           : command == pmctFilterTaskPoolOff ? klftpOff
                                                              : klftpMixed;
        e.reread = true;
        return e;
    case pmctFilterCategory:
        f.FilterCategory_Nr = KLTaskTreeToggleCategoryFilter(f.FilterCategory_Nr, data);
        e.reread = true;
        return e;
    case pmctFilterPriority:
        f.FilterPriority = KLTaskTreeTogglePriorityFilter(f.FilterPriority, data);
        e.reread = true;
        return e;
    case pmctFilterTaskstate:
        f.FilterStatus = KLTaskTreeToggleStateFilter(f.FilterStatus, data);
        e.reread = true;
        return e;
    case pmctFilterInchargeToggle:
        f.FilterShowIncharge = !f.FilterShowIncharge;
        e.reread = true;
        return e;
    case pmctFilterSetRecordLimit:
        e.setRecordLimit = true;
        e.recordLimit = KLTaskTreeDataInt(data);
        f.LimitRecordCount = e.recordLimit;
        e.reread = true;
        return e;
    case pmctShowChartTime:
    case pmctShowChartOff:
        chartMode = command == pmctShowChartTime ? klcmShowTimes : klcmNone;
        e.displayStatus = e.calcChart = true;
        return e;
    case pmctShowChartLegendToogle:
        toggleChartOption(chartOptions, klctShowLegend);
        e.displayStatus = e.calcChart = true;
        return e;
    case pmctShowChart3DToogle:
        toggleChartOption(chartOptions, klctShow3D);
        e.displayStatus = e.calcChart = true;
        return e;
    case pmctCollapseAll:
        e.collapseAll = e.displayStatus = true;
        return e;
    case pmctExpandAll:
        e.expandAll = e.displayStatus = true;
        return e;
    case pmctPreviewOn:
    case pmctPreviewOff:
    case pmctPreviewSwitch:
        e.setPreview = true;
        e.previewOn = command == pmctPreviewOn || (command == pmctPreviewSwitch && !f.ShowPreviewHint);
        f.ShowPreviewHint = e.previewOn;
        e.displayStatus = true;
        return e;
    case pmctMultilineOff:
        f.OptionsExt.exclude(kloeMultiLine);
        e.reread = e.displayStatus = true;
        return e;
    case pmctMultilineOn:
        f.OptionsExt.include(kloeMultiLine);
        e.reread = e.displayStatus = true;
        return e;
    case pmctNewOpenPopupmenu:
    case pmctShowChartOpenPopupmenu:
        e.openMainMenu = true;
        return e;
    case pmctFilterOpenPopupmenu:
    case pmctFilterRecordLimitOpenPopupMenu:
    case pmctGroupByOpenPopupmenu:
    case pmctFilterCategoryOpenPopupMenu:
    case pmctFilterPriorityOpenPopupMenu:
    case pmctFilterTaskstateOpenPopupMenu:
    case pmctFilterTaskPoolOpenPopupMenu:
        e.openFilterMenu = true;
        return e;
    default:
        e.handled = false;
        return e;
    }
}

// ---- e-mail

QString KLTaskTreeMailSubject(const QString &projectnumber, const QString &subject)
{
    return u'[' + projectnumber + u"] " + subject;
}

// ---- task packages

bool KLTaskTreeRenamePackage(const QString &todogroup_nr, const QString &name)
{
    if (!KLKeyUsable(todogroup_nr, u"Aufgabenpaket umbenennen", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update todogroups set groupname = ?, lastchange = :utcnow "
                                            "where todogroup_nr = ?"),
                             {name, todogroup_nr});
}

bool KLTaskTreeDeletePackage(const QString &todogroup_nr)
{
    if (!KLKeyUsable(todogroup_nr, u"Aufgabenpaket löschen", TKLKeyUse::MustBeSet))
        return false;
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    try {
        TKLTransaction transaction(*main);
        // the templates of the package go only after the package itself
        if (!KLDBExecSQLValues(QStringLiteral("update todogroups set lastchange = :utcnow, storniert = :now "
                                              "where todogroup_nr = ?"),
                               {todogroup_nr}, true, nullptr, main)
            || !KLDBExecSQLValues(QStringLiteral("update todo set lastchange = :utcnow, storniert = :now "
                                                 "where todogroup_nr = ?"),
                                  {todogroup_nr}, true, nullptr, main))
            return false;
        transaction.commit();
        return true;
    } catch (const std::exception &e) {
        qCWarning(klTaskTreeCommandsLog) << "deleting the package failed:" << e.what();
        return false;
    }
}

QString KLTaskTreeNewPackage(const QString &name)
{
    const QString key = NewGuidString();
    if (!KLDBExecSQLValues(QStringLiteral("insert into todogroups (todogroup_nr, groupname, color, lastchange) "
                                          "values (?, ?, 0, :utcnow)"),
                           {key, name}))
        return QString();
    return key;
}

// ---- the dispatcher

namespace {

TKLTaskTreeCommandServices defaultTaskTreeCommandServices()
{
    TKLTaskTreeCommandServices s;
    s.MarkDone = [](void *, const QString &keys, TDateTime date) {
        // the done dialog places itself; the tree's window is no form of the form registry
        return SetTodoDoneWithDialog(nullptr, keys, date, QString(), true, true);
    };
    s.AskDate = [](void *owner, const QString &caption, const QString &label, TDateTime &date) {
        return InputDateTimeDialog(owner, caption, label, QString(), date);
    };
    s.AskText = [](void *owner, const QString &caption, const QString &prompt, QString &text) {
        return InputTextDialog(owner, caption, prompt, text);
    };
    s.AskYesNo = [](void *owner, const QString &text, const QString &caption, const QString &key) {
        return AskYesNo(owner, text, caption, key);
    };
    s.Tell = [](void *owner, const QString &text, const QString &caption, const QString &key) {
        ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"), key);
    };
    s.OpenDocument = [](void *, const QString &document_nr) { return OpenDocument(document_nr, false, false); };
    s.AttachDocument = [](void *owner, const QString &todo_nr) {
        QString document, client, project, todo = todo_nr;
        return NewDocumentFromFileDialog(QString(), document, client, project, todo, {}, owner, false,
                                         QStringLiteral("todo"), todo_nr);
    };
    s.UpdateNoteCount = [](const QString &todo_nr) { return UpdateTaskNoteCount(todo_nr, true); };
    s.UpdateAttachmentCount = [](const QString &todo_nr) { return UpdateTaskAttachmentCount(todo_nr, true); };
    s.Duplicate = [](const QString &todo_nr, const QString &project_nr, const QString &user_nr) {
        return CopyTask(todo_nr, project_nr, user_nr);
    };
    // the task's project (and its client) and its subject for a mail of a task not in the view
    s.TodoProject = [](const QString &todo_nr, QString &client_nr) {
        client_nr = KLTodoGetClient_Nr(todo_nr);
        return KLTodoGetProject_Nr(todo_nr);
    };
    s.TodoSubject = [](const QString &todo_nr) { return KLGetTodoText(todo_nr, false); };
    s.ProjectContact = [](const QString &project) { return KLProjectGetMainContact_Nr(project); };
    s.ClientContact = [](const QString &client) { return KLClientGetMainContact_Nr(client); };
    s.ContactEmails = [](const QString &contact) {
        QStringList addresses;
        for (const QString &part : GetContactEmails(contact).split(u';', Qt::SkipEmptyParts))
            if (const QString address = part.trimmed(); !address.isEmpty())
                addresses << address;
        return addresses;
    };
    s.Projectnumber = [](const QString &project) { return KLGetProjectnumber(project); };
    s.OpenUrl = [](const QString &url) { return ShellOpenUrl(url); };
    s.OpenFile = [](const QString &file) { return ShellOpenUrl(QUrl::fromLocalFile(file).toString()); };
    s.RenamePackage = [](const QString &group, const QString &name) { return KLTaskTreeRenamePackage(group, name); };
    s.DeletePackage = [](const QString &group) { return KLTaskTreeDeletePackage(group); };
    s.NewPackage = [](const QString &name) { return KLTaskTreeNewPackage(name); };
    s.StartEntry = [](void *owner, const QString &project, const QString &todo, const QString &comment,
                      bool retroactive) {
        TKLTimestampsStartTarget target;
        target.project_nr = project;
        target.todo_nr = todo;
        return KLTimestampsCommandServices().StartTimestamp
               && KLTimestampsCommandServices().StartTimestamp(owner, target, comment, retroactive);
    };
    const TKLTimestampsCommandServices &entries = KLTimestampsCommandServices();
    s.StopEntry = entries.StopActiveTimestamp;
    s.DiscardEntry = entries.DiscardActiveTimestamp;
    s.RebookEntry = [](void *owner) { return RebookActiveTimestampToTask(owner); };
    s.CutEntry = entries.CutActiveTimestamp;
    s.SplitEntry = [](void *owner) { return SplitActiveTimestamp(owner); };
    s.ItemChanged = [](TKLItemType kind, TKLItemChangedState state, const QString &key) {
        KLItemChanged(kind, state, key);
    };
    return s;
}

} // namespace

KL_DEFINE_SLOT(KLTaskTreeCommandServices, defaultTaskTreeCommandServices())

namespace {

bool taskTreeUnset(const char *what)
{
    qCInfo(klTaskTreeCommandsLog) << "no service for" << what;
    return false;
}

// Commands that apply a value to every selected task.
bool isSelectionSetter(TqvKLTreeTodoPopupmenuCommand c)
{
    switch (c) {
    case pmctSetPriority:
    case pmctSetProgress:
    case pmctSetCategory:
    case pmctSetMinutesEstimated:
    case pmctSetTodoGroup:
    case pmctSetUser:
    case pmctSetIncharge:
    case pmctSetTaskstateCommentDirect:
    case pmctMarkAsUnread:
    case pmctMarkAsRead:
        return true;
    default:
        return int(c) >= int(pmctStatusNotStarted) && int(c) <= int(pmctStatusUserDef5);
    }
}

// The setters after which the list is read again (the task may change its group).
bool setterRereads(TqvKLTreeTodoPopupmenuCommand c)
{
    return c == pmctSetCategory || c == pmctSetTodoGroup;
}

// The running entry: the project of the task and a start.
bool startTodo(TKLTaskTreeCommandHost &host, const TKLTaskTreeLook &look, TqvKLTreeTodoPopupmenuCommand command,
               const QString &key, const TKLTaskTreeCommandServices &s, bool &cancelled)
{
    if (look.has(kloeDisableTodoStart) || !look.focused)
        return false;
    QString comment;
    if (command == pmctStartTodoWithComment) {
        if (!s.AskMemo)
            return taskTreeUnset("comment dialog");
        if (!s.AskMemo(host.Owner(), QStringLiteral("Aufgabe mit Kommentar starten"), QStringLiteral("Kommentar"),
                       QStringLiteral("Memo_TqvKLTreeTimestampsBase_Comment"), comment)) {
            cancelled = true;
            return false;
        }
    }
    if (!s.StartEntry)
        return taskTreeUnset("start");
    const bool started = s.StartEntry(host.Owner(), look.focused->project_nr, key, comment,
                                      command == pmctStartTodoRetroactively);
    if (started) {
        host.ExpandParentsOf(key);
        host.DisplayStatus();
        host.TodoStarted(key);
    }
    host.Repaint();
    return started;
}

// The e-mail to the main contact of the task's project, else of its client.
bool sendMail(const QString &key, const TKLTaskTreeLook &look, const TKLTaskTreeCommandServices &s)
{
    if (key.isEmpty() || !s.ContactEmails || !s.OpenUrl)
        return taskTreeUnset("e-mail");
    QString project = look.focused && KLSameKey(look.focused->todo_nr, key) ? look.focused->project_nr : QString();
    QString client = look.focused && KLSameKey(look.focused->todo_nr, key) ? look.focused->client_nr : QString();
    QString subject = look.focused && KLSameKey(look.focused->todo_nr, key) ? look.focused->subject : QString();
    if (s.TodoProject && !look.focused)
        project = s.TodoProject(key, client);
    if (s.TodoSubject && !look.focused)
        subject = s.TodoSubject(key);
    QString contact;
    if (IsGUIDSet(project) && s.ProjectContact)
        contact = s.ProjectContact(project);
    else if (IsGUIDSet(client) && s.ClientContact)
        contact = s.ClientContact(client);
    const QStringList addresses = IsGUIDSet(contact) ? s.ContactEmails(contact) : QStringList();
    const QString number = IsGUIDSet(project) && s.Projectnumber ? s.Projectnumber(project) : QString();
    // addresses and subject are percent-encoded: nothing in them reaches the shell as more than an address
    return s.OpenUrl(KLProjectTreeMailUrl(addresses, KLTaskTreeMailSubject(number, subject)));
}

bool newPackage(TKLTaskTreeCommandHost &host, const TKLTaskTreeLook &look, const TKLTaskTreeCommandServices &s)
{
    if (!s.AskText || !s.NewPackage)
        return taskTreeUnset("new package");
    QString name = QStringLiteral("Neues Aufgabenpaket");
    if (!s.AskText(host.Owner(), QStringLiteral("Neues Aufgabenpaket"), QStringLiteral("Paketname:"), name))
        return false;
    const QString group = s.NewPackage(name);
    if (group.isEmpty())
        return false;
    const bool ask = look.selectedCount > 0 && s.AskYesNo
                     && s.AskYesNo(host.Owner(),
                                   QStringLiteral("Wollen Sie die %1 gewählten Aufgabenvorlagen dem Aufgabenpaket "
                                                  "zuordnen?")
                                       .arg(look.selectedCount),
                                   QStringLiteral("Neues Aufgabenpaket"),
                                   QStringLiteral("{FE0E3EE9-B054-455B-9C93-45ABCA57FC92}"));
    if (ask) {
        if (host.CopySelectedToPackage(group) && s.ItemChanged)
            s.ItemChanged(klitTodo, klicsRereadList, group);
    } else if (s.Tell) {
        s.Tell(host.Owner(),
               QStringLiteral("Bitte beachten Sie das ein neues Arbeitspaket erst in der Liste sichtbar wird wenn "
                              "diesem eine Aufgabenvorlage zugewiesen wurde."),
               QStringLiteral("Programmhinweis"), QStringLiteral("{3CAF5BF2-78EB-4DB9-BB5F-4C9A225E3C04}"));
    }
    return true;
}

// Runs a command that is neither a view setting nor a setter; reread asks for a read.
bool runOther(TKLTaskTreeCommandHost &host, const TKLTaskTreeLook &look, TqvKLTreeTodoPopupmenuCommand command,
              QString &key, const QString &data, const TKLTaskTreeCommandServices &s, bool &reread, bool &cancelled)
{
    void *owner = host.Owner();
    switch (command) {
    case pmctNew: {
        QString newKey;
        if (!host.ActionNew(newKey))
            return false;
        key = newKey;
        return true;
    }
    case pmctEdit:
        return host.ActionEdit(key);
    case pmctDelete:
        return host.ActionDelete(key);
    case pmctPrint:
        return host.ActionPrint(key, data);
    case pmctMarkAsDone:
        return s.MarkDone ? s.MarkDone(owner, host.SelectedTodoKeys().join(u';'), look.today)
                          : taskTreeUnset("done dialog");
    case pmctMarkActiveTodoAsDone:
        return s.MarkDone ? s.MarkDone(owner, look.runningTodo_nr, look.today) : taskTreeUnset("done dialog");
    case pmctRefresh:
        reread = true;
        return true;
    case pmctPrintTodo:
        return s.PrintTodo ? s.PrintTodo(owner, key) : taskTreeUnset("print of one task");
    case pmctSetUserSelf:
        return host.SetForSelected(pmctSetUser, look.currentUser_nr);
    case pmctSetDateDone:
    case pmctSetDateDue:
    case pmctSetDateStart: {
        if (!s.AskDate)
            return taskTreeUnset("date dialog");
        TDateTime date = KLTaskTreeDataDate(data);
        const QString caption = command == pmctSetDateDone  ? QStringLiteral("Erledigt am")
                                : command == pmctSetDateDue ? QStringLiteral("Fällig am")
                                                            : QStringLiteral("Erledigen ab");
        if (!s.AskDate(owner, caption, QStringLiteral("Datum"), date))
            return false;
        return host.SetForSelected(command, QString::number(date.days(), 'g', 17));
    }
    case pmctSetTaskstateComment: {
        if (!s.AskRecentText)
            return taskTreeUnset("comment dialog");
        QString text = data;
        const int state = look.focused ? int(look.focused->TaskState) : 0;
        if (!s.AskRecentText(owner, QStringLiteral("Bemerkung"), QStringLiteral("Text"),
                             QStringLiteral("MRUTaskStateComment_%1").arg(state), text))
            return false;
        return host.SetForSelected(pmctSetTaskstateCommentDirect, text);
    }
    case pmctViewAttachment:
        return !data.isEmpty() && (s.OpenDocument ? s.OpenDocument(owner, data) : taskTreeUnset("document"));
    case pmctViewNote:
        return !data.isEmpty() && (s.NoteEdit ? s.NoteEdit(owner, data, QString()) : taskTreeUnset("note dialog"));
    case pmctNewNote:
        if (data.isEmpty())
            return false;
        if (!s.NoteEdit)
            return taskTreeUnset("note dialog");
        if (s.NoteEdit(owner, QString(), data) && s.UpdateNoteCount)
            s.UpdateNoteCount(data);
        return true;
    case pmctAddAttachement:
        if (data.isEmpty())
            return false;
        if (!s.AttachDocument)
            return taskTreeUnset("document dialog");
        if (s.AttachDocument(owner, data) && s.UpdateAttachmentCount)
            s.UpdateAttachmentCount(data);
        return true;
    case pmctDuplicate: {
        if (key.isEmpty())
            return false;
        if (!s.Duplicate)
            return taskTreeUnset("duplicate");
        const bool focused = look.focused && KLSameKey(look.focused->todo_nr, key);
        const QString copy = s.Duplicate(key, focused ? look.focused->project_nr : QString(),
                                         focused ? look.focused->user_nr : QString());
        if (copy.isEmpty())
            return false;
        key = copy;
        reread = true;
        return true;
    }
    case pmctSendEmail:
        return sendMail(key, look, s);
    case pmctEditTodoGroup: {
        if (!look.focused || !s.AskText || !s.RenamePackage)
            return taskTreeUnset("rename package");
        QString name = look.focused->todogroupname.isEmpty() ? host.FocusedTodogroupName() : look.focused->todogroupname;
        if (!s.AskText(owner, QStringLiteral("Aufgabenpaket umbenennen"), QStringLiteral("Paketname:"), name))
            return false;
        reread = s.RenamePackage(look.focused->todogroup_nr, name);
        return reread;
    }
    case pmctDeleteTodoGroup: {
        if (!look.focused || look.focused->Nodetype != nttdTodogroup || !IsGUIDSet(look.focused->todogroup_nr))
            return false;
        if (!s.AskYesNo || !s.DeletePackage)
            return taskTreeUnset("delete package");
        const QString name = look.focused->todogroupname.isEmpty() ? host.FocusedTodogroupName()
                                                                    : look.focused->todogroupname;
        if (!s.AskYesNo(owner, QStringLiteral("Wollen Sie das Aufgabenpaket \"%1\" wirklich löschen?").arg(name),
                        QStringLiteral("Aufgabenpaket löschen"), QStringLiteral("{C3672074-CA93-4582-86A2-3ED3298F430A}")))
            return false;
        reread = s.DeletePackage(look.focused->todogroup_nr);
        return reread;
    }
    case pmctAddTodoGroup:
    case pmctPackTodosToTodoGroup:
        reread = newPackage(host, look, s);
        return reread;
    case pmctExportToExcel: {
        const QString file = host.ExportToExcel();
        if (file.isEmpty())
            return false;
        if (s.OpenFile)
            s.OpenFile(file);
        return true;
    }
    case pmctStartTodo:
    case pmctStartTodoRetroactively:
    case pmctStartTodoWithComment:
        return startTodo(host, look, command, key, s, cancelled);
    case pmctStopTodo: {
        key = look.runningTodo_nr;
        if (!s.StopEntry)
            return taskTreeUnset("stop");
        const bool stopped = s.StopEntry(owner);
        if (stopped) {
            host.DisplayStatus();
            host.Repaint();
            host.TodoStopped(key);
        }
        return stopped;
    }
    case pmctCancelTimestamp:
    case pmctMoveTimestamp: {
        if (key.isEmpty())
            return false;
        const auto &run = command == pmctCancelTimestamp ? s.DiscardEntry : s.RebookEntry;
        if (!run)
            return taskTreeUnset("running entry");
        const bool done = run(owner);
        host.TodoStopped(key);
        return done;
    }
    case pmctShortenTimestamp:
    case pmctSplittTimestamp: {
        if (key.isEmpty())
            return false;
        const auto &run = command == pmctShortenTimestamp ? s.CutEntry : s.SplitEntry;
        return run ? run(owner) : taskTreeUnset("running entry");
    }
    default:
        // the commands the tree extension performs, and those that only name a menu
        return true;
    }
}

} // namespace

bool KLExecuteTaskTreeCommand(TKLTaskTreeCommandHost &host, TqvKLTreeTodoPopupmenuCommand command,
                              const QString &todo_nr, const QString &data, const TKLTaskTreeCommandServices &services)
{
    const TKLTaskTreeLook look = host.Look();
    // a key from a button's text must be a key
    if (!todo_nr.isEmpty() && !KLIsGuidKeyText(todo_nr)) {
        qCInfo(klTaskTreeCommandsLog) << "command" << int(command) << "refused: no key" << todo_nr;
        return false;
    }
    QString key = todo_nr.isEmpty() ? look.selectedTodo_nr() : todo_nr;
    // the rule is asked again here: a key or a stale menu never runs a disabled command
    if (!KLTaskTreeCheckEnabled(command, key, nullptr, look)) {
        qCInfo(klTaskTreeCommandsLog) << "command" << int(command) << "not enabled";
        return false;
    }
    if (!host.BeforeCommand(command, key))
        return false;

    bool reread = false;
    bool cancelled = false;
    bool ran = true;
    const TKLTaskTreeViewEffect view = KLTaskTreeViewCommand(host.State(), host.ChartMode(), host.ChartOptions(), command, data);
    if (view.handled) {
        reread = view.reread;
        if (view.setRecordLimit)
            host.SetRecordLimit(view.recordLimit);
        if (view.setPreview)
            host.SetShowPreviewHint(view.previewOn);
        if (view.collapseAll)
            host.CollapseAll();
        if (view.expandAll)
            host.ExpandAll();
        if (view.displayStatus)
            host.DisplayStatus();
        if (view.calcChart)
            host.CalcChart();
        if (view.openFilterMenu || view.openMainMenu)
            host.OpenToolbarMenu(command, view.openFilterMenu);
    } else if (isSelectionSetter(command)) {
        QString value = data;
        if (command == pmctMarkAsRead)
            value = QString::number(look.now.days(), 'g', 17);
        ran = host.SetForSelected(command, value);
        reread = ran && setterRereads(command);
        if (!reread)
            host.Repaint();
    } else {
        ran = runOther(host, look, command, key, data, services, reread, cancelled);
    }
    // a cancelled start comment ends the command at once
    if (cancelled)
        return false;
    if (KLTaskTreeCommandWritesSettings(command))
        host.WriteViewSettings();
    if (reread)
        host.Read(key);
    host.AfterCommand(command, key);
    return ran;
}

} // namespace kl
