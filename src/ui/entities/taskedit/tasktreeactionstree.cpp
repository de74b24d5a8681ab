// The task list with the dialogs of other parts and its drop target.
#include "tasktreeactionstree.h"

#include "configuration.h"
#include "datefunc.h"
#include "documentdrop.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_pickerregistry.h"
#include "kl_reminderdialog.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "rights.h"
#include "taskdrop.h"
#include "taskenabling.h"
#include "taskimportdialog.h"
#include "tasktreeactions.h"
#include "tickettransfer.h"
#include "timeadddialog.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kl {

KL_DEFINE_SLOT(KLTaskTreeExtDialogsHook)

TqvKLTreeTodoExt::TqvKLTreeTodoExt(QWidget *parent) : TqvKLTreeTodo(parent) {}

TqvKLCustomTree *TqvKLTreeTodoExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTodoExt(parentcontrol);
}

void TqvKLTreeTodoExt::InitializeOLEDragAndDrop()
{
    // files and mails from elsewhere besides the list's own copy and move
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDefaultDropAction(Qt::CopyAction);
    m_dropTargetReady = true;
}

bool TqvKLTreeTodoExt::ExecuteActionEdit(const QString &guid_nr)
{
    if (GetReadOnly())
        return false;
    return TqvKLTreeTodo::ExecuteActionEdit(guid_nr);
}

bool TqvKLTreeTodoExt::ExecuteActionNew(QString &guid_nr)
{
    if (GetReadOnly())
        return false;
    return TqvKLTreeTodo::ExecuteActionNew(guid_nr);
}

bool TqvKLTreeTodoExt::ExecuteActionNewTemplate(QString &guid_nr)
{
    if (!Look().rights.has(tasktreerights::TemplateCreate) || HasOption(klopActionDisabledNew)
        || GetReadOnly())
        return false;
    guid_nr.clear();
    QString client, project, user, category, group;
    TKLPriority priority = klpriNormal;
    GetFilterBeforeAdd(client, project, user, category, priority, group);
    const TKLTaskTreeDialog dialog = KLTaskTreeDialogHook().get();
    // the dialog of a template list makes a template
    const bool wasTemplates = HasOptionExt(kloeShowTemplatesOnly);
    TqvKLTreeTodoOptionsExt options = OptionsExt();
    options.include(kloeShowTemplatesOnly);
    SetOptionsExt(options);
    const bool saved = dialog && dialog(*this, guid_nr, true);
    if (!wasTemplates) {
        options.exclude(kloeShowTemplatesOnly);
        SetOptionsExt(options);
    }
    if (!saved)
        return false;
    if (OnAfterAdd)
        OnAfterAdd(this, guid_nr, 0);
    Read(guid_nr);
    return true;
}

bool TqvKLTreeTodoExt::newFromTemplate(const QString &)
{
    const TKLTaskActionTarget target = KLTaskActionTarget(QString(), MasterProject_Nr(), SelectedData());
    const QString user = KLTaskTemplateUser(View.FilterUser_Nr);
    return KLTaskNewFromTemplate(window(), target.project_nr, user,
                                 [this](QString &templateNr, const QString &, const QString &user_nr) {
                                     TKLTodoTemplatePickerArgs args;
                                     args.owner = window();
                                     args.title = KLTaskFromTemplateTitle();
                                     args.text = KLTaskFromTemplateText();
                                     args.user_nr = user_nr;
                                     args.canSelectTodoGroups = true;
                                     const bool ok = TemplatePicker ? TemplatePicker(args)
                                                                    : ShowTodoTemplatePicker(args);
                                     templateNr = args.todo_nr;
                                     return ok;
                                 });
}

bool TqvKLTreeTodoExt::timeAdd(const QString &key)
{
    const TKLTaskActionTarget target = KLTaskActionTarget(MasterClient_Nr(), MasterProject_Nr(), SelectedData());
    TKLTimeAddPreset preset;
    preset.client_nr = target.client_nr;
    preset.project_nr = target.project_nr;
    preset.todo_nr = key;
    preset.user_nr = KLCurrentUserNr();
    preset.itemDate = Now();
    const bool saved = TimeAdd ? TimeAdd(window(), preset) : ShowTimeAdd(window(), preset);
    if (ChartMode != klcmNone)
        RecalcGroupSum();
    return saved;
}

bool TqvKLTreeTodoExt::ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr,
                                               const QString &data)
{
    const bool ran = TqvKLTreeTodo::ExecutePopupmenuCommand(command, todo_nr, data);
    const QString key = todo_nr.isEmpty() ? SelectedTodo_Nr() : todo_nr;
    if (!todo_nr.isEmpty() && !KLIsGuidKeyText(todo_nr))
        return ran;
    // every command of this list asks its rule again when it runs
    if (!CheckEnabled(command, key))
        return ran;
    const TKLTaskTreeExtDialogs dialogs = KLTaskTreeExtDialogsHook().get();
    switch (command) {
    case pmctNewFromtemplate: return newFromTemplate(key);
    case pmctTimeAdd: return timeAdd(key);
    case pmctSendTasksToOutlook: return ExportTasksToOutlook(window(), SelectedListTodo_Nr(), true);
    case pmctImportTasksFromOutlook:
        if (!ShowTodoImportOutlook(window(), MasterProject_Nr()))
            return false;
        KLItemChanged(klitTodo, klicsRereadList, QString());
        Read();
        return true;
    case pmctImportEmailsFromOutlook: {
        const TKLTaskActionTarget target = KLTaskActionTarget(QString(), MasterProject_Nr(), SelectedData());
        if (!dialogs.importMails || !dialogs.importMails(window(), target.project_nr))
            return false;
        KLItemChanged(klitTodo, klicsRereadList, QString());
        Read();
        return true;
    }
    case pmctReminderAdd: {
        const TTodoRec *rec = SelectedData();
        const QString table = rec && rec->Nodetype == nttdUser      ? QStringLiteral("users")
                              : rec && rec->Nodetype == nttdProject ? QStringLiteral("projects")
                                                                    : QStringLiteral("todo");
        QString reminder;
        return ShowReminderEdit(window(), reminder, SelectedObjecttext(), QString(), TDateTime(0), QString(), key,
                                table);
    }
    case pmctEditClient: {
        TTodoRec *rec = SelectedData();
        if (!rec || !dialogs.editClient || !dialogs.editClient(window(), rec->client_nr))
            return false;
        Read(key);
        return true;
    }
    case pmctEditProject: {
        const TTodoRec *rec = SelectedData();
        QString project = rec ? rec->project_nr : QString();
        if (!rec || !dialogs.editProject || !dialogs.editProject(window(), project))
            return false;
        Read(key);
        return true;
    }
    case pmctNewTemplate: {
        QString created;
        return ExecuteActionNewTemplate(created);
    }
    default: return ran;
    }
}

// ---- drops from elsewhere

bool TqvKLTreeTodoExt::foreignDrop(const QDropEvent *event) const
{
    return m_dropTargetReady && !qobject_cast<TqvKLCustomTree *>(event->source())
           && KLDocumentDropOffered(event->mimeData());
}

void TqvKLTreeTodoExt::dragEnterEvent(QDragEnterEvent *event)
{
    if (foreignDrop(event)) {
        // a move offered by the source is a copy here
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    TqvKLTreeTodo::dragEnterEvent(event);
}

void TqvKLTreeTodoExt::dragMoveEvent(QDragMoveEvent *event)
{
    if (foreignDrop(event)) {
        if (GetReadOnly() || !Look().rights.has(tasktreerights::Create)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    TqvKLTreeTodo::dragMoveEvent(event);
}

void TqvKLTreeTodoExt::dropEvent(QDropEvent *event)
{
    if (!foreignDrop(event)) {
        TqvKLTreeTodo::dropEvent(event);
        return;
    }
    if (DropForeign(*event->mimeData(), NodeOfIndex(indexAt(event->position().toPoint())))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool TqvKLTreeTodoExt::DropForeign(const QMimeData &data, PVirtualNode targetNode)
{
    TKLTaskDropTarget target;
    const TTodoRec *row = Rec(targetNode);
    KLTaskDropPresets(target, MasterClient_Nr(), MasterProject_Nr(), row != nullptr,
                      row ? row->client_nr : QString(), row ? row->project_nr : QString());
    target.owner = window();
    target.asker = this;
    target.readOnly = GetReadOnly();
    if (const TConfiguration *config = KLConfiguration())
        target.mailDialog = config->TodoOpenDialogOnDropOfEmails;
    target.askProject = [this](TKLTaskDropProjectQuestion &question) {
        TKLProjectPickerArgs args;
        args.owner = window();
        args.title = question.title;
        args.text = question.text;
        args.client_nr = question.client_nr;
        const bool ok = ProjectPicker ? ProjectPicker(args) : ShowProjectPicker(args);
        question.project_nr = args.project_nr;
        question.client_nr = args.client_nr;
        return ok;
    };
    const TKLDocumentDrop drop = KLDecodeDocumentDrop(data);
    TKLTaskDropResult result;
    {
        const KLModelWaitCursor wait;
        result = KLAddDroppedTasks(drop, target);
    }
    if (result.created.isEmpty())
        return false;
    Read(result.created.last());
    return true;
}

} // namespace kl
