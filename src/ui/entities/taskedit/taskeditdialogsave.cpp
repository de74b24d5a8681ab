// The task dialog's save buttons and keys, the handlers of its controls, and
// the openers with their installation.

#include "taskeditdialog.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_datetimeedit.h"
#include "kl_notifier.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_reminderbutton.h"
#include "kl_reportgrouptools.h"
#include "kl_sqlcombobox.h"
#include "objectnames.h"
#include "kl_clock.h"
#include "klhelp.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "taskcommands.h"
#include "taskeditdialogrules.h"
#include "tasktree.h"
#include "tasksfrom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

#include <cmath>

namespace kl {

// Common path of the save buttons and the form's shortcuts; the sender decides the kind of save.
// It collects the controls, has KLTodoEditSaveClick store them through the session, and then
// closes the dialog or displays the task again. True means the save went through.
bool TFrmTodoEdit::btnOkClick(QObject *sender)
{
    auto *button = qobject_cast<QWidget *>(sender);
    // HandleFormKey calls in directly with a button, so this test keeps a shortcut from doing what
    // the disabled button would refuse.
    if (!button || !button->isEnabled())
        return false;
    const TKLTodoEditSender kind = sender == btnSaveAndNew      ? TKLTodoEditSender::SaveAndNew
                                   : sender == btnSave          ? TKLTodoEditSender::Save
                                   : sender == btnSendToOutlook ? TKLTodoEditSender::SendToOutlook
                                   : sender == btnStartTodo     ? TKLTodoEditSender::StartTodo
                                                                : TKLTodoEditSender::Ok;
    // Override cursors are stacked, so each one set needs one restore. A return added before the
    // restore below would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A shortcut saves without moving the focus, so the due date field may not have had its exit
    // handling yet. It runs here, before ControlsToValues, so that a start date it moves is part
    // of the saved values.
    edToBeDoneTillExit();
    if (edRichViewText->Textformat() == klrvtfRVF)
        edRichViewText->ConvertAllImagesToJpeg();
    const TKLTodoEditValues values = ControlsToValues();
    TKLTodoEditSaveContext context;
    context.owner = this;
    context.projectText = cbProject->text();
    context.writeReminders = [this](const TKLTodoEditReminderPlan &plan) {
        // Both buttons get the same text, object and user; just the due date differs between start
        // and due reminder.
        for (auto [b, due] : {std::pair{btnReminderStart, plan.startDue}, std::pair{btnReminderDue, plan.dueDue}}) {
            b->setObjecttext(plan.objecttext);
            b->setObject_nr(plan.object_nr);
            b->setUser_nr(plan.user_nr);
            b->setDate_due(due);
            b->WriteToDB();
        }
    };
    context.beforeWrite = BeforeWriteForTests;
    // The result is kept in a member because callers need more than the returned bool:
    // ListCommandAllowed reads the failure kind from it afterwards.
    LastClick = KLTodoEditSaveClick(*m_session, values, context, kind);
    QApplication::restoreOverrideCursor();
    const TKLTodoEditSaveResult &save = LastClick.save;
    if (!save.ok) {
        // the entries stay as they are; the failing control gets the focus
        if (!save.focus.isEmpty())
            if (auto *w = findChild<QWidget *>(save.focus))
                w->setFocus();
        UpdateControls();
        return false;
    }
    // Unticked so that the next save from a dialog that stays open does not start with the option
    // still on.
    if (save.textphraseAdded)
        chkbxTextbaustein->setChecked(false);
    cbTaskStateComment->SaveTextToMRU(true);
    if (LastClick.modalOk) {
        accept();
        return true;
    }
    // The session now holds the next task instead of the saved one. The subject's key is cleared
    // because edSubjectSelectionChanged takes it for a template number. The flag is set in both
    // branches before DisplayTask runs.
    if (LastClick.preparedNext) {
        m_snapshotOnDisplay = false;
        edSubject->SetKey(QString());
    } else {
        m_snapshotOnDisplay = true;
    }
    DisplayTask();
    return true;
}

void TFrmTodoEdit::cancelClick()
{
    // unsaved changes are dropped without a question
    reject();
}

// Returns true once a key is recognised as a shortcut, even if the save behind it failed or its
// button is disabled. keyPressEvent then does not hand the key on to the base class.
bool TFrmTodoEdit::HandleFormKey(QKeyEvent *event)
{
    switch (KLTodoShortcutFor(event->key(), event->modifiers())) {
    case TKLTodoShortcut::Ok: {
        // the editor keeps no selection for the key to replace
        QTextCursor cursor = edRichViewText->textCursor();
        cursor.clearSelection();
        edRichViewText->setTextCursor(cursor);
        btnOkClick(btnOk);
        return true;
    }
    case TKLTodoShortcut::SaveAndNew:
        btnOkClick(btnSaveAndNew);
        return true;
    case TKLTodoShortcut::Save:
        btnOkClick(btnSave);
        return true;
    case TKLTodoShortcut::Help:
        ShowHelpTopic(m_controls.helpTopic);
        return true;
    case TKLTodoShortcut::None:
        break;
    }
    return false;
}

void TFrmTodoEdit::keyPressEvent(QKeyEvent *event)
{
    if (!HandleFormKey(event))
        TfrmKLBase::keyPressEvent(event);
}

// State and progress drive each other through this handler and edProgressChange. Each one sets the
// other's control with m_noEvents raised, otherwise the two would call each other in turn.
void TFrmTodoEdit::cbTaskstateChange()
{
    if (m_noEvents)
        return;
    const int state = cbTaskstate->currentData().toInt();
    const TDateTime done = KLTodoEditDialogDateTime(edDoneDate->Date(), edDoneTime->Time());
    const TKLTodoStateChange change = KLTodoStateChosen(state, done, edProgress->value(), Now());
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        // The whole part of the value is the day and the fraction the time of day. A value of
        // 45000.75 puts 45000 in the date field and 0.75, which is 18:00, in the time field.
        const double d = double(change.doneDate);
        edDoneDate->setDate(TDateTime(std::floor(d)));
        edDoneTime->setTime(TDateTime(d - std::floor(d)));
        edProgress->setValue(change.progress);
    }
    // Stands outside the block, so m_noEvents has its former value back before the controls are
    // updated.
    UpdateControls();
}

void TFrmTodoEdit::edProgressChange()
{
    if (m_noEvents)
        return;
    const int state = KLTodoStateAfterProgress(edProgress->value(), cbTaskstate->currentData().toInt());
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        const int index = cbTaskstate->findData(state);
        // findData gives -1 for a state the box does not offer. The selection is then left alone,
        // as index -1 would empty the box.
        if (index >= 0)
            cbTaskstate->setCurrentIndex(index);
    }
    UpdateControls();
}

// Moves the start date if the due date calls for it. An unchanged start returns early and does not
// report a change, which matters because btnOkClick runs this on each save.
void TFrmTodoEdit::edToBeDoneTillExit()
{
    const TDateTime start = edToBeDoneFrom->Date();
    const TDateTime moved = KLTodoStartDateAfterDueExit(start, edToBeDoneTill->Date());
    if (double(moved) == double(start))
        return;
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        edToBeDoneFrom->setDate(moved);
    }
    changed();
}

void TFrmTodoEdit::btnReopenClick()
{
    if (!btnReopen->isEnabled())
        return;
    // The entries on screen go into the task first, so that Reopen works on what the user sees and
    // not on older values.
    ControlsToTask();
    m_session->Reopen();
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        // A state missing from the box gives -1, which is raised to 0 and selects the first entry.
        cbTaskstate->setCurrentIndex(std::max(0, cbTaskstate->findData(m_session->fields().taskstate)));
        edDoneDate->setDate(TDateTime(0));
        edDoneTime->setTime(TDateTime(0));
    }
    SetEditState();
    UpdateControls();
}

// A key in the subject field means that a template was picked; plain typed text has none and ends
// here. The controls are stored before the template is applied, and the merged task is then
// displayed as a whole.
void TFrmTodoEdit::edSubjectSelectionChanged()
{
    if (m_noEvents)
        return;
    const QString template_nr = edSubject->Key();
    if (template_nr.isEmpty())
        return;
    ControlsToTask();
    if (!KLTodoEditApplyTemplate(*m_session, template_nr))
        return;
    m_snapshotOnDisplay = false;
    DisplayTask();
}

void TFrmTodoEdit::cbProjectSelectionChanged()
{
    if (m_noEvents)
        return;
    restrictUserPicker();
    changed();
}

void TFrmTodoEdit::cbClientSelectionChanged()
{
    if (m_noEvents)
        return;
    // a client other than the project picker's restriction clears the project
    if (KLTodoClientChangeClearsProject(cbClient->client_nr(), cbProject->client_nr()))
        cbProject->setClient_nr(cbClient->client_nr());
    changed();
}

// The filter is a setting of the dialog, not of the task. It is written at once, whether or not
// the task is saved, and changed() is not called.
void TFrmTodoEdit::miClientfilterClick()
{
    m_settings.clientfilterActive = miClientfilter->isChecked();
    KLWriteTodoEditClientfilter(m_settings.clientfilterActive);
    UpdateControls();
}

void TFrmTodoEdit::btnNewTodogroupClick()
{
    const QString key = KLTodoGroupNewByInput(this);
    if (key.isEmpty())
        return;
    // The box has to be read again before the key is set, as its list does not yet hold the group
    // just created.
    cbTodogroup->Reread();
    cbTodogroup->SetGUID_Nr(key);
    changed();
}

void TFrmTodoEdit::btnPrintClick()
{
    // An enabled save button leads to a save before printing, and a failed save stops the print.
    // With the button disabled the task is printed straight away.
    if (btnSave->isEnabled() && !btnOkClick(btnSave))
        return;
    const TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    if (services.PrintTodo)
        services.PrintTodo(this, m_session->key());
}

void TFrmTodoEdit::btnShowBarcodeClick()
{
    const QString data = KLTodoBarcodeData(edTodoNumber->text(), m_session->key());
    QString error;
    // A failure without an error text stays silent; a box appears just when there is something to
    // say.
    if (!report::PrintBarcodeLabel(this, data, KLGetTodoText(m_session->key(), true), &error) && !error.isEmpty())
        ShowErrorBox(error);
}

void TFrmTodoEdit::btnTimestampsViewClick()
{
    pc->setCurrentIndex(int(TKLTodoEditPage::Zeiten));
}

// ---- the openers

bool ShowTodoEdit(QWidget *owner, QString &todo_nr, const QString &project_nr, const QString &user_nr,
                  const QString &client_nr, const QString &todocategory_nr, int priority, bool istemplate,
                  const QString &todogroup_nr, bool modal, bool treatAsUnsaved, TDateTime datedue)
{
    // a key that is not empty names a task; one that fails the GUID test opens nothing
    if (!todo_nr.isEmpty() && (!IsGUIDSet(todo_nr) || !KLIsGuidKeyText(todo_nr)))
        return false;
    // Applies to new tasks as well: creating one needs this right in addition to the create right
    // tested next.
    if (!KLHasRight(QString::fromUtf16(KLRightTodoView)))
        return false;
    // a new task needs the right to create one (a template: to create templates)
    if (todo_nr.isEmpty() && !KLHasRight(QString::fromUtf16(istemplate ? KLRightTodoTemplateCreate : KLRightTodoCreate)))
        return false;
    TKLTodoEditPresets presets;
    presets.project_nr = project_nr;
    presets.user_nr = user_nr;
    presets.client_nr = client_nr;
    presets.todocategory_nr = todocategory_nr;
    // Values outside the range are moved to its nearest end: 7 becomes 5 and -1 becomes 0.
    presets.priority = std::clamp(priority, 0, 5);
    presets.istemplate = istemplate;
    presets.todogroup_nr = todogroup_nr;
    presets.modal = modal;
    presets.treatAsUnsaved = treatAsUnsaved;
    presets.datedue = datedue;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TFrmTodoEdit(owner ? owner : QApplication::activeWindow());
    const bool ok = form->OpenTask(todo_nr, presets);
    // Restored before both exits, so the dialog does not come up under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A form that could not open its task has not been shown yet and is deleted here. After
        // success it is handed to KLShowEditForm and must not be deleted in this function.
        delete form;
        return false;
    }
    return KLShowEditForm(form, form->WantsModal());
}

// Fills just the hooks that are still empty, so an opener installed earlier stays in place and a
// second call changes nothing.
void KLInstallTodoEditDialog()
{
    if (!KLShowTodoEditByNrHook().get())
        KLShowTodoEditByNrHook().set([](void *owner, const QString &todoNr, int flags) {
            // ShowTodoEdit takes the key by non-const reference, so it gets a local copy. The
            // owner arrives as void and is cast back without a check, so callers must pass a
            // QWidget pointer.
            QString key = todoNr;
            return ShowTodoEdit(static_cast<QWidget *>(owner), key, QString(), QString(), QString(), QString(),
                                KLTodoEditDefaultPriority, false, QString(), true,
                                (flags & KLShowTodoEditTreatAsUnsaved) != 0, TDateTime(0));
        });
    if (!KLTaskTreeDialogHook().get())
        KLTaskTreeDialogHook().set([](TqvKLTreeTodo &tree, QString &todo_nr, bool isNew) {
            // An existing task opens with modal set to false, a new one below with true.
            if (!isNew)
                return ShowTodoEdit(&tree, todo_nr, QString(), QString(), QString(), QString(),
                                    KLTodoEditDefaultPriority, false, QString(), false, false, TDateTime(0));
            // a new task with the presets of the list's filters and focused row;
            // a template list makes templates, in a modal dialog
            QString client, project, user, category, group;
            TKLPriority priority = klpriNormal;
            // The filter call takes client, project, user, category, while ShowTodoEdit expects
            // project, user, client, category. All are strings, so the compiler would not notice a
            // mix-up.
            tree.GetFilterBeforeAdd(client, project, user, category, priority, group);
            const bool templates = tree.HasOptionExt(kloeShowTemplatesOnly) || !tree.Look().taskList();
            // An empty key is what makes ShowTodoEdit start a new task; a key left in by the
            // caller would open that task instead.
            todo_nr.clear();
            return ShowTodoEdit(&tree, todo_nr, project, user, client, category, int(priority), templates, group,
                                true, false, TDateTime(0));
        });
}

} // namespace kl
