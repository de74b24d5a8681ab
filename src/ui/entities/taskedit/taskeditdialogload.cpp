// The task dialog shows its task and refreshes its controls: the opener's
// steps, the task into the controls and back, the edit state, the refresh
// after every change and the settings kept per user.

#include "taskeditdialog.h"

#include "kl_controlstate.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_label.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_reminderbutton.h"
#include "kl_sqlcombobox.h"
#include "kl_userdefinedfields.h"
#include "klfuncs_misc.h"
#include "klhelp.h"
#include "lookups.h"
#include "sysconfiguration.h"
#include "qvKLRichViewEdit.h"
#include "taskeditdialogrules.h"
#include "timeentrywidgets.h"
#include "timestampstree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace kl {

namespace todoeditload {

// Splits a day count with a time fraction over the two edits: 45000.75 gives the date 45000 and
// the time 0.75, which is 18:00. A value of 0 puts 0 into both.
void todoSetDateTime(TKLPickDate *date, TqvKLDateTimeEdit *time, TDateTime value)
{
    const double v = double(value);
    date->setDate(TDateTime(std::floor(v)));
    time->setTime(TDateTime(v - std::floor(v)));
}

} // namespace todoeditload

using namespace todoeditload;

// Opens the task in the session and prepares the pickers and reminder buttons. The remaining
// controls are filled by DisplayTask, which the first showEvent calls, so this has to run before
// the dialog is shown. After a failed Open no control has been touched.
bool TFrmTodoEdit::OpenTask(QString &todo_nr, const TKLTodoEditPresets &presets)
{
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    if (!m_session->Open(todo_nr, presets))
        return false;
    m_wantsModal = KLTodoEditShowsModal(todo_nr.isEmpty() || m_session->IsNewTask(), presets);
    m_presetClient_nr = presets.client_nr;
    m_snapshotOnDisplay = !m_session->IsNewTask();
    // The preset client goes into both pickers. It survives DisplayTask when the task has no
    // client of its own, because cbClient is only overwritten by a set key there.
    if (IsGUIDSet(presets.client_nr)) {
        cbClient->setClient_nr(presets.client_nr);
        cbProject->setClient_nr(presets.client_nr);
    }
    const TKLTodoEditReminderBinding reminders = m_session->ReminderBinding();
    if (reminders.start)
        btnReminderStart->setObject_nr(reminders.object_nr);
    if (reminders.due)
        btnReminderDue->setObject_nr(reminders.object_nr);
    return true;
}

// Reads the controls without changing them or the task. The creation date, the task number and the
// template flag come from the session, since the dialog shows them but does not let them be
// edited.
TKLTodoEditValues TFrmTodoEdit::ControlsToValues() const
{
    TKLTodoEditValues v;
    v.subject = edSubject->text();
    v.datecreated = m_session->fields().datecreated;
    v.datestart = KLTodoEditDialogDateTime(edToBeDoneFrom->Date(), edToBeDoneFromTime->Time());
    v.datedue = KLTodoEditDialogDateTime(edToBeDoneTill->Date(), edToBeDoneTillTime->Time());
    v.datedone = KLTodoEditDialogDateTime(edDoneDate->Date(), edDoneTime->Time());
    v.progress = edProgress->value();
    v.todonumber = m_session->fields().todonumber;
    v.MinutesEstimated = edMinutesEstimated->MinutesTotal();
    v.MinutesNeeded = edMinutesNeeded->MinutesTotal();
    v.minutesNeededEnabled = edMinutesNeeded->isEnabled();
    v.project_nr = cbProject->project_nr();
    v.client_nr = cbClient->client_nr();
    v.creator_nr = cbSender->user_nr();
    v.user_nr = cbUser->user_nr();
    v.incharge_nr = cbUserInCharge->user_nr();
    v.priorityIndex = cbPriority->currentIndex();
    v.todocategory_nr = cbCategory->GUID_Nr();
    v.todogroup_nr = cbTodogroup->GUID_Nr();
    // The item data holds the state number, which need not equal the row. Without a selected row
    // the state is 0.
    v.taskstate = cbTaskstate->currentIndex() >= 0 ? cbTaskstate->currentData().toInt() : 0;
    v.taskstatecomment = cbTaskStateComment->currentText();
    v.textformatIndex = cbTextformat->currentIndex();
    // the value to store in the input format (plain text for "Text")
    v.text = edRichViewText->ToRTFStringAnsi();
    v.userdefined1 = Userdefs->GetUserFieldValue(1);
    v.userdefined2 = Userdefs->GetUserFieldValue(2);
    v.userdefined3 = Userdefs->GetUserFieldValue(3);
    v.userdefined4 = Userdefs->GetUserFieldValue(4);
    v.userdefined5 = Userdefs->GetUserFieldValue(5);
    v.istemplate = m_session->IsTemplate();
    // isVisible is also false while a parent is hidden, so a tick the user cannot see does not
    // count. The text phrase box below is treated the same way and must be enabled too.
    v.addNoteOnStateChange = chkbxAddNoteOnStateChange->isVisible() && chkbxAddNoteOnStateChange->isChecked();
    v.addAsTextphrase = chkbxTextbaustein->isChecked() && chkbxTextbaustein->isEnabled() && paTextbaustein->isVisible();
    return v;
}

bool TFrmTodoEdit::ControlsToTask()
{
    return m_session->ValuesToTask(ControlsToValues());
}

// Fills the controls from the session, then derives the edit state, pages and lists from them, and
// ends with a full refresh. Both flags stay set meanwhile, so the change signals of half-filled
// controls cannot write back into the task.
void TFrmTodoEdit::DisplayTask()
{
    const QScopedValueRollback<bool> displaying(m_isDisplayingData, true);
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    const TKLTodoEditValues v = m_session->TaskToValues();
    edSubject->setText(v.subject);
    todoSetDateTime(edDateCreated, edTimeCreated, v.datecreated);
    todoSetDateTime(edToBeDoneFrom, edToBeDoneFromTime, v.datestart);
    todoSetDateTime(edToBeDoneTill, edToBeDoneTillTime, v.datedue);
    todoSetDateTime(edDoneDate, edDoneTime, v.datedone);
    edProgress->setValue(v.progress);
    edTodoNumber->setText(v.todonumber > 0 ? QString::number(v.todonumber) : QString());
    edMinutesEstimated->setMinutesTotal(v.MinutesEstimated);
    edMinutesNeeded->setMinutesTotal(v.MinutesNeeded);
    // findData answers -1 for a state that is not in the box; the first row is selected then.
    cbTaskstate->setCurrentIndex(std::max(0, cbTaskstate->findData(v.taskstate)));
    cbCategory->SetGUID_Nr(v.todocategory_nr);
    // The package box is only filled for a template; showEvent opens its list under the same
    // condition.
    if (m_session->IsTemplate())
        cbTodogroup->SetGUID_Nr(v.todogroup_nr);
    cbPriority->setCurrentIndex(v.priorityIndex);
    cbTextformat->setCurrentIndex(v.textformatIndex);
    // The index is held within 0 to 2 before the cast, so -1 becomes 0 and 5 becomes 2. The format
    // is set before the text is loaded further down.
    edRichViewText->SetTextformat(TqvKLRichViewEditTextFormat(std::clamp(v.textformatIndex, 0, 2)));
    cbTaskStateComment->setEditText(v.taskstatecomment);
    cbProject->setProject_nr(IsGUIDSet(v.project_nr) ? v.project_nr : QString());
    cbSender->setUser_nr(v.creator_nr);
    cbUser->setUser_nr(v.user_nr);
    cbUserInCharge->setUser_nr(IsGUIDSet(v.incharge_nr) ? v.incharge_nr : QString());
    if (IsGUIDSet(v.client_nr))
        cbClient->setClient_nr(v.client_nr);
    const QString fields[] = {v.userdefined1, v.userdefined2, v.userdefined3, v.userdefined4, v.userdefined5};
    // The fields of the widget count from 1, the array from 0: fields[0] goes into field 1.
    for (int i = 0; i < 5; ++i)
        Userdefs->SetUserFieldValue(i + 1, fields[i]);
    edRichViewText->FromStringAnsi(v.text);
    edRichViewText->JumpToEndOfText();
    // Needs the project picker filled above, because the filter is built from its project.
    restrictUserPicker();
    SetEditState();
    CheckTextSize();
    // Looked up before applyPages, which shows or hides the e-mail page by this key.
    m_emailDocument_nr = KLTodoEmailDocument(m_session->key(), m_session->fields().attachmentcount);
    applyPages();
    readListsAtDisplay();
    // a task just read counts as what its controls give back (the editor
    // writes its RTF in its own way); a new task keeps its empty snapshot
    if (m_snapshotOnDisplay) {
        // The flag works once, so a later DisplayTask does not take unsaved changes into the
        // snapshot. The controls go into the task first and the snapshot follows; the other way
        // round, the editor's rewritten RTF would count as a change by the user.
        m_snapshotOnDisplay = false;
        ControlsToTask();
        m_session->TakeSnapshot();
    }
    // the pickers show their names without a selection
    for (QLineEdit *edit : paTop->findChildren<QLineEdit *>())
        edit->deselect();
    // Both flags are cleared by hand because the guards above are still alive and UpdateControls
    // returns at once while m_noEvents is set. On leaving, the guards put back the values found on
    // entry.
    m_isDisplayingData = false;
    m_noEvents = false;
    UpdateControls();
}

// Mixes two sources: keys, done date and project come from the session's fields, while subject,
// state, format and the start and due dates come straight from the controls. The first group is
// only current after ControlsToTask, which UpdateControls therefore calls beforehand.
TKLTodoFormFacts TFrmTodoEdit::FormFacts() const
{
    const TKLTaskData &f = m_session->fields();
    TKLTodoFormFacts facts;
    facts.rights = m_rights;
    facts.env = m_env;
    facts.todoNr = f.todo_nr;
    facts.isTemplate = f.istemplate;
    facts.hasDoneDate = double(f.datedone) != 0;
    facts.userNr = f.user_nr;
    facts.creatorNr = f.creator_nr;
    facts.projectSet = IsGUIDSet(f.project_nr);
    facts.projectState = m_session->ProjectState();
    facts.saved = !m_session->IsUnsaved();
    // A subject of blanks only counts as empty.
    facts.subjectFilled = !edSubject->text().trimmed().isEmpty();
    facts.taskstate = cbTaskstate->currentIndex() >= 0 ? cbTaskstate->currentData().toInt() : 0;
    facts.textformat = std::max(0, cbTextformat->currentIndex());
    facts.startDateSet = double(edToBeDoneFrom->Date()) != 0;
    facts.dueDateSet = double(edToBeDoneTill->Date()) != 0;
    facts.minutesNeededShown = edMinutesNeeded->MinutesTotal();
    facts.changed = m_session->HasChanged();
    facts.reminderChanged = btnReminderStart->IsModified() || btnReminderDue->IsModified();
    facts.readOnly = m_readOnly;
    // Reads back what SetEditState or applyControls last set on the edit, so the result of one
    // refresh enters the next one.
    facts.doneDateLocked = !edDoneDate->isEnabled();
    facts.showToolbar = m_settings.showToolbar;
    facts.clientfilterActive = m_settings.clientfilterActive;
    facts.textphraseCheckEnabled = m_textphraseCheckEnabled;
    return facts;
}

// The coarse switch for the whole form. It enables or disables the inputs together, and
// applyControls then refines single ones, so an UpdateControls has to follow, as in DisplayTask.
void TFrmTodoEdit::SetEditState()
{
    m_editState = KLTodoEditState(FormFacts());
    m_readOnly = m_editState.readOnly;
    const bool editable = m_editState.editable;
    // the inputs of the main panel and of the text page; the page control,
    // "Hilfe", "Abbruch", the subject, the editor and the "ID" edit stay usable
    const QList<QWidget *> inputs{cbClient,       cbProject,        edToBeDoneFrom,   edToBeDoneFromTime, edToBeDoneTill,
                                  edToBeDoneTillTime, edDoneDate,   edDoneTime,       cbUser,             cbUserInCharge,
                                  cbTodogroup,    btnNewTodogroup,  cbPriority,       cbCategory,         btnEditCategory,
                                  edMinutesEstimated, cbTaskstate,  edProgress,       cbTaskStateComment, chkbxAddNoteOnStateChange,
                                  cbTextformat,   chkbxTextbaustein, btnReminderStart, btnReminderDue};
    for (QWidget *w : inputs)
        w->setEnabled(editable);
    for (QToolBar *bar : {tbFormatting, tbFont, tbMain})
        bar->setEnabled(editable);
    // Subject and editor become read-only instead of disabled, so their text can still be selected
    // and copied.
    edSubject->setReadOnly(!editable);
    edRichViewText->setReadOnly(!editable);
    lbMessageReadOnly->setVisible(m_editState.showMessage);
    if (m_editState.showMessage)
        lbMessageReadOnly->setText(m_editState.message);
    // the lists of the pages stay usable and follow the dialog's read-only state
    vtvTimes->SetReadOnly(true);
    Userdefs->SetReadOnly(m_readOnly);
}

// Runs once, on the first showing. The creation date and time are not touched by applyControls and
// stay disabled, whereas cbSender gets the answer of each later refresh.
void TFrmTodoEdit::applyShowRules()
{
    // what the showing decides once: the created block is shown, not edited
    cbSender->setEnabled(false);
    edDateCreated->setEnabled(false);
    edTimeCreated->setEnabled(false);
    btnHelp->setEnabled(bool(KLHelpSystem()));
}

// Page numbers are tab positions here. The states are kept in m_pageStates because showEvent picks
// the opening page from them.
void TFrmTodoEdit::applyPages()
{
    TKLTodoPageFacts facts = KLCurrentTodoPageFacts();
    facts.isTemplate = m_session->IsTemplate();
    facts.hasEmailDocument = !m_emailDocument_nr.isEmpty();
    m_pageStates = KLTodoPageStates(facts);
    for (int i = 0; i < KLTodoEditPageCount; ++i)
        pc->setTabVisible(i, m_pageStates.Visible[std::size_t(i)]);
    // Read after the loop, since the tab widget may move to another page by itself when its
    // current tab is hidden.
    const int active = pc->currentIndex();
    const int after = KLTodoEditPageAfterHide(m_pageStates, active);
    if (after != active)
        pc->setCurrentIndex(after);
}

// Puts the answer in m_controls on the widgets and decides little itself. UpdateControls calls it
// with m_noEvents set, so signals raised by these changes do not start another refresh.
void TFrmTodoEdit::applyControls()
{
    const TKLTodoFormControls &c = m_controls;
    setWindowTitle(c.caption);
    btnCancel->setText(c.cancelCaption);
    lbTemplate->setVisible(c.lbTemplate.visible);
    timeentrywidgets::paintMissing(edSubject, c.subjectMandatory);
    timeentrywidgets::paintMissing(cbProject, c.projectMandatory);
    KLApplyCtl(paClient, c.paClient);
    // Only the visibility is taken over. A disabled panel would disable everything inside it,
    // while the due inputs and reminder buttons have their own enabled state.
    KLApplyCtl(PaDue, {c.paDue.visible, true});
    paProject->setVisible(c.cbProject.visible);
    KLApplyCtl(cbProject, c.cbProject);
    paUser->setVisible(c.paUser.visible);
    paUserInCharge->setVisible(c.paUserInCharge.visible);
    cbUser->setEnabled(c.cbUser.enabled);
    cbUserInCharge->setEnabled(c.cbUserInCharge.enabled);
    KLApplyCtl(cbSender, c.cbSender);
    KLApplyCtl(btnReminderStart, c.btnReminderStart);
    KLApplyCtl(btnReminderDue, c.btnReminderDue);
    paDateDone->setVisible(c.paDateDone.visible);
    // The enabled state goes to the two edits rather than the panel; FormFacts reads it from
    // edDoneDate as doneDateLocked.
    edDoneDate->setEnabled(c.paDateDone.enabled);
    edDoneTime->setEnabled(c.paDateDone.enabled);
    KLApplyCtl(btnReopen, c.btnReopen);
    paTodoNumber->setVisible(c.paTodoNumber.visible);
    KLApplyCtl(btnShowBarcode, c.btnShowBarcode);
    paTodogroup->setVisible(c.paTodogroup.visible);
    cbTodogroup->setEnabled(c.paTodogroup.enabled);
    btnNewTodogroup->setEnabled(c.paTodogroup.enabled && KLTodoGroupNewAllowed());
    // Has to come before the signal check below, which may hide the button again.
    KLApplyCtl(btnEditCategory, c.btnEditCategory);
    // a command that nobody answers stays hidden
    if (!isSignalConnected(QMetaMethod::fromSignal(&TFrmTodoEdit::CategoryManagementRequested)))
        btnEditCategory->setVisible(false);
    paMinutesEstimated->setVisible(c.edMinutesEstimated.visible);
    edMinutesEstimated->setEnabled(c.edMinutesEstimated.enabled);
    paMinutesNeeded->setVisible(c.edMinutesNeeded.visible);
    edMinutesNeeded->setEnabled(c.edMinutesNeeded.enabled);
    KLApplyCtl(btnTimestampsView, c.btnTimestampsView);
    paStatusPanel->setVisible(c.paStatusPanel.visible);
    KLApplyCtl(paComment, c.paComment);
    KLApplyCtl(chkbxAddNoteOnStateChange, c.chkbxAddNoteOnStateChange);
    for (QToolBar *bar : {tbFormatting, tbFont, tbMain})
        KLApplyCtl(bar, c.editorToolbars);
    actInsertPicture->setVisible(c.btnInsertPicture.visible);
    actInsertPicture->setEnabled(c.btnInsertPicture.enabled);
    actSpellCheck->setVisible(c.btnSpellCheck.visible);
    KLApplyCtl(paTextbaustein, c.paTextbaustein);
    chkbxTextbaustein->setEnabled(c.chkbxTextbaustein.enabled);
    KLApplyCtl(edQuickNoteEntry, c.edQuickNoteEntry);
    KLApplyCtl(btnOk, c.btnOk);
    KLApplyCtl(btnSave, c.btnSave);
    KLApplyCtl(btnSaveAndNew, c.btnSaveAndNew);
    KLApplyCtl(btnPrint, c.btnPrint);
    KLApplyCtl(btnStartTodo, c.btnStartTodo);
    KLApplyCtl(btnSendToOutlook, c.btnSendToOutlook);
}

// The refresh after a change: controls into the task, facts from both, rules over the facts,
// answer onto the widgets. It does nothing while m_noEvents is set.
void TFrmTodoEdit::UpdateControls()
{
    if (m_noEvents)
        return;
    // The write-back comes before the facts, so a project just picked is already in the task's
    // fields and counts as projectSet in this same refresh. During a display the task is the
    // source and must not be overwritten.
    if (!m_isDisplayingData)
        ControlsToTask();
    m_controls = KLTodoFormControls(FormFacts());
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    applyControls();
}

void TFrmTodoEdit::changed()
{
    if (m_noEvents)
        return;
    UpdateControls();
}

// Carries m_settings into the menu, the editor and the splitter. Events are off, so that ticking
// the boxes does not refresh the form.
void TFrmTodoEdit::ReadSettings()
{
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    miShowToolbar->setChecked(m_settings.showToolbar);
    miShowRuler->setChecked(m_settings.showRuler);
    rvRuler->setVisible(m_settings.showRuler);
    miClientfilter->setChecked(m_settings.clientfilterActive);
    chkbxAddNoteOnStateChange->setChecked(m_settings.addNoteOnStateChange);
    // A width of 0 means none is kept, and the splitter stays as it is. Otherwise only the
    // preview's share is replaced: sizes 600 and 200 with a kept width of 300 become 600 and 300,
    // which the splitter scales to its real width.
    if (m_settings.previewAttachmentsWidth > 0) {
        const int at = splitterAttachments->indexOf(paPreviewAttachments);
        QList<int> sizes = splitterAttachments->sizes();
        if (at >= 0 && at < sizes.size()) {
            sizes[at] = m_settings.previewAttachmentsWidth;
            splitterAttachments->setSizes(sizes);
        }
        paPreviewAttachments->resize(m_settings.previewAttachmentsWidth, paPreviewAttachments->height());
    }
    edRichViewText->DefaultFontSize = m_settings.fontSize;
    edRichViewText->DefaultFontName = m_settings.fontName;
    // A size missing from the list gives -1 and leaves the box alone; the editor still uses it as
    // its default.
    const int size = cbFontSize->findData(m_settings.fontSize);
    if (size >= 0)
        cbFontSize->setCurrentIndex(size);
}

// Collects the layout from the live controls and stores it. One closing can pass through
// closeEvent and done, so it must bear being run twice.
void TFrmTodoEdit::WriteSettings()
{
    m_settings.textformat = std::max(0, cbTextformat->currentIndex());
    // a hidden preview keeps the width it had when it was last shown
    if (paPreviewAttachments->isVisible())
        m_settings.previewAttachmentsWidth = paPreviewAttachments->width();
    m_settings.addNoteOnStateChange = chkbxAddNoteOnStateChange->isChecked();
    m_settings.activePageIndex = pc->currentIndex();
    m_settings.width = width();
    m_settings.height = height();
    KLWriteTodoEditSettings(m_settings);
    KLWriteTodoEditorFont(m_settings.fontSize, m_settings.fontName);
}

// The setup belongs to the first showing; a later one, such as after hiding, only runs the base
// class. The lists are opened before DisplayTask selects entries in them.
void TFrmTodoEdit::showEvent(QShowEvent *event)
{
    TfrmKLBase::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Opening the lists can raise change signals, and a refresh now would write the still unfilled
    // controls into the task.
    m_noEvents = true;
    applyShowRules();
    cbCategory->Open();
    if (m_session->IsTemplate())
        cbTodogroup->Open();
    cbTaskStateComment->Open(true);
    // the form's spell checker, live spelling in the editor once the user
    // wants it; its first marking of the text is no edit of the task
    edRichViewText->SpellCheckerInitialize();
    // Must be released before DisplayTask: its guard restores the value it finds, so a flag still
    // set here would leave the dialog deaf to changes afterwards.
    m_noEvents = false;
    {
        // A list reads while it lets pending events through; the dialog that
        // is being shown reads its lists once it is up, on whichever page it
        // opens (the page stored from the last time, or the one asked for).
        const QScopedValueRollback<bool> waiting(m_listsWaitForShow, true);
        DisplayTask();
        applyPages();
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        // A requested page of 0 or more goes before the stored one; -1 means none was asked for.
        // With -1 and a stored 3, page 3 is tried.
        pc->setCurrentIndex(
            KLTodoEditUsablePage(m_pageStates, m_requestedPage >= 0 ? m_requestedPage : m_settings.activePageIndex));
    }
    if (pc->currentIndex() == int(TKLTodoEditPage::Text))
        edRichViewText->setFocus();
    setProperty("klBusy", true);
    // Runs from the event loop, after m_listsWaitForShow has been put back. With the dialog as
    // context object the call is dropped if the dialog is destroyed first. The opening page is
    // activated here explicitly, because it was selected while the lists were still waiting.
    QTimer::singleShot(0, this, [this] {
        readListsAtDisplay();
        if (pc->currentIndex() != int(TKLTodoEditPage::Text))
            pcActiveChange(pc->currentIndex());
        setProperty("klBusy", false);
    });
    raise();
    activateWindow();
}

void TFrmTodoEdit::closeEvent(QCloseEvent *event)
{
    // Before the base class, which may hide the dialog: a preview that is no longer visible would
    // not have its width stored.
    WriteSettings();
    TfrmKLBase::closeEvent(event);
}

void TFrmTodoEdit::done(int result)
{
    WriteSettings();
    TfrmKLBase::done(result);
}

// Without a system configuration the filter is built as if project assignments were not in use. It
// depends on the current project, so it has to be renewed when that changes.
void TFrmTodoEdit::restrictUserPicker()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    cbUser->SetFilterSQL(KLTodoUserPickerFilter(cbProject->project_nr(), sys && sys->UseProjectAssignments));
}

void TFrmTodoEdit::restrictProjectPicker()
{
    // cbProjectBeforeSelectionDialog: the filter client while the client panel shows
    const QString client = KLTodoProjectPickerClient(paClient->isVisible(), cbClient->client_nr());
    // The picker is only touched when the client really differs, so an unchanged restriction is
    // not set again.
    if (client != cbProject->client_nr())
        cbProject->setClient_nr(client);
}

} // namespace kl
