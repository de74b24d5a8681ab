// Tasks: the dialogs the task list opens and the lists of other parts on the
// task dialog's pages.

#include "kl_desktoplinks.h"

#include "clientdialog.h"
#include "documentpreview.h"
#include "kl_inputdialogs.h"
#include "kl_mruinputdialogs.h"
#include "mailimportdialog.h"
#include "notelisttree.h"
#include "projecteditdialog.h"
#include "taskcommands.h"
#include "taskeditdialog.h"
#include "tasktreeactionstree.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kl {

namespace {

// The task's notes on the task dialog's page "Notizen".
void installTaskNotesPage()
{
    KLTodoEditNotesListHook().set([](QWidget *parent) -> std::function<int(const TKLTodoListBinding &)> {
        QWidget *pane = KLCreateNoteListPane(parent);
        pane->setObjectName(QStringLiteral("vtvNotes"));
        if (auto *layout = qobject_cast<QVBoxLayout *>(parent->layout()))
            layout->addWidget(pane, 1);
        else
            (new QVBoxLayout(parent))->addWidget(pane, 1);
        QPointer<TqvKLTreeNotes> tree(KLNoteListTreeOf(pane));
        if (tree) {
            tree->AddForObject = klobjTodo;
            tree->CreateHeader();
        }
        return [tree](const TKLTodoListBinding &binding) {
            if (!tree)
                return 0;
            tree->View.MasterTodo_Nr = binding.MasterTodo_Nr;
            tree->View.MasterProject_Nr = binding.MasterProject_Nr;
            tree->Read();
            return tree->Count();
        };
    });
    // the stored mail of a task made from a mail, in the preview of the documents
    KLTodoEditEmailPreviewHook().set([](QWidget *host, const QString &document_nr) {
        auto *preview = new TqvKLFilePreview(host);
        preview->setObjectName(QStringLiteral("paEmailPreview"));
        if (auto *layout = host->layout())
            layout->addWidget(preview);
        else
            (new QVBoxLayout(host))->addWidget(preview);
        preview->SetDocument_Nr(document_nr);
        return preview->Kind() != TKLPreviewKind::None;
    });
}

} // namespace

void KLInstallDesktopTaskLinks()
{
    TKLTaskTreeExtDialogs d;
    d.editClient = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    d.editProject = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    // "E-Mails importieren": the mails of a mail source as tasks of the project
    d.importMails = [](QWidget *owner, const QString &project_nr) {
        return ShowImportOutlookEmailsDialog(owner, project_nr, QString(),
                                             project_nr.isEmpty() ? klolamNone : klolamProject, klolitTodo);
    };
    KLTaskTreeExtDialogsHook().set(std::move(d));
    // the questions the task list's commands ask, as the desktop's dialogs
    TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    services.AskRecentText = [](void *owner, const QString &caption, const QString &label, const QString &section,
                                QString &text) {
        return desktop::InputMRUTextDialog(static_cast<QWidget *>(owner), caption, label, text, section);
    };
    services.AskMemo = [](void *owner, const QString &caption, const QString &label, const QString &settingsName,
                          QString &text) {
        return desktop::InputMemoDialog(static_cast<QWidget *>(owner), caption, label, text, settingsName);
    };
    installTaskNotesPage();
}

} // namespace kl
