#pragma once
// TqvKLTreeProjectsExt: the project list the program's windows place. Over
// the project list it opens the dialogs of other parts from its actions and
// commands (project, client, employee, project item, note, document, task,
// history entry, after-the-fact time entry, invoice and quote), assigns
// employees and a client to a project, and takes files dropped from the file
// manager as documents of the project (or client) they land on. What opens
// with which values are the headless rules of projectstreeextrules.h.

#include "projectstree.h"
#include "projectstreeextrules.h"

#include "kl_hook.h"

#include <functional>

class QMimeData;

namespace kl {

struct TKLTimeAddPreset;

// The multi-select employee picker of an assignment.
struct TKLProjectTreeUserPick {
    QString title;
    QString text;
    QString notInProject_nr;   // the users already assigned to it are not offered
};

// The dialogs of parts above the project list that it opens. The program
// fills them at start (the view host does); tests put recorders in. Unset,
// the action does nothing and answers false (logged). The after-the-fact time
// entry falls back to its dialog (ShowTimeAdd); the history entry and the
// document dialogs are the model's slots (KLShowHistoryEditHook,
// KLShowDocumentEditHook) and the client picker the picker registry's.
struct TKLProjectTreeExtDialogs {
    // A new project with the presets; the new key comes back. True when saved.
    std::function<bool(QWidget *owner, QString &project_nr, const TKLProjectTreeNewProject &presets)> ShowProjectEdit;
    // The project dialog of an existing project.
    std::function<bool(QWidget *owner, QString &project_nr)> OpenProjectEdit;
    // A new project item for the project, client and user (date: today).
    std::function<bool(QWidget *owner, QString &projectitem_nr, const QString &project_nr, const QString &client_nr,
                       const QString &user_nr)>
        ShowProjectItemEdit;
    // The client dialog (empty key: a new client, whose key comes back).
    std::function<bool(QWidget *owner, QString &client_nr)> ShowClientEdit;
    // A new note of the kind for the project and client.
    std::function<bool(QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const QString &project_nr,
                       const QString &client_nr)>
        ShowNoteEdit;
    // A new task for the project, client and user with the priority.
    std::function<bool(QWidget *owner, QString &todo_nr, const QString &project_nr, const QString &client_nr,
                       const QString &user_nr, int priority)>
        ShowTodoEdit;
    // The employee dialog of a user, no workgroup preset.
    std::function<bool(QWidget *owner, const QString &user_nr)> ShowUserEdit;
    // The multi-select employee picker: the keys picked joined by ";"; true on OK.
    std::function<bool(QWidget *owner, QString &user_nrs, const TKLProjectTreeUserPick &pick)> ShowUserPickerEx;
    // The after-the-fact time entry ("Nachtrag"); true when an entry was saved.
    std::function<bool(QWidget *owner, const TKLTimeAddPreset &preset)> ShowTimeAdd;
    // A new invoice of the client (with the project when given).
    std::function<bool(QWidget *owner, QString &invoice_nr, const QString &client_nr, const QString &project_nr)>
        ShowInvoiceEdit;
    // A new quote of the client for the project.
    std::function<bool(QWidget *owner, QString &quote_nr, const QString &client_nr, const QString &project_nr)>
        ShowQuoteEdit;
};
THookSlot<TKLProjectTreeExtDialogs> &KLProjectTreeExtDialogsHook();

class TqvKLTreeProjectsExt : public TqvKLTreeProjects {
    Q_OBJECT
public:
    explicit TqvKLTreeProjectsExt(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    bool OpensOtherDialogs() const override { return true; }

    // The tree as an action finds it now.
    TKLProjectTreeExtFacts Facts() const;

    // New: the tree's event decides when assigned, else the project dialog
    // with the presets; a saved project is announced for selection.
    bool ExecuteActionNew(QString &guid_nr) override;
    // Edit: the tree's event decides when assigned (announced when true),
    // else the project dialog of the key (empty: the selected project).
    bool ExecuteActionEdit(const QString &guid_nr) override;

    bool ExecuteActionEditClient(const QString &client_nr) override;
    bool ExecuteActionEditUser(const QString &user_nr) override;
    bool ExecuteActionAssignUser(const QString &project_nr) override;
    bool ExecuteActionAssignClient(const QString &project_nr) override;
    bool ExecuteActionNewClient(QString &client_nr) override;
    bool ExecuteActionNewProjectitem(QString &projectitem_nr) override;
    bool ExecuteActionNewDocument(QString &document_nr) override;
    bool ExecuteActionNewNote(QString &note_nr) override;
    bool ExecuteActionNewTodo(QString &todo_nr) override;
    bool ExecuteActionNewHistory(QString &history_nr) override;

    // The list's commands, then the time entry, the invoices and the quote.
    bool ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr = QString(),
                                 const QString &data = QString()) override;

    // Files dropped from elsewhere onto the row (none: empty space); the
    // number of documents saved. (Tests call it directly.)
    int DropFiles(const QMimeData &data, PVirtualNode target);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool filesDrop(const QDropEvent *event) const;
    bool newInvoice(const QString &project_nr);
    bool newQuote();
};

} // namespace kl
