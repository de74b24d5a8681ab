// The project dialog: the refresh after every change, the checks and the
// save of the three save buttons, the save question, and the handlers of the
// general page's buttons and lists.

#include "projecteditdialog.h"

#include "kl_controlstate.h"
#include "currencies.h"
#include "guidkeys.h"
#include "kl_colorpicker.h"
#include "kl_durationedit.h"
#include "kl_emailreport.h"
#include "kl_inputdialogs.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_progressbar.h"
#include "kl_reminderbutton.h"
#include "kl_reportgrouptools.h"
#include "kl_securitybutton.h"
#include "kl_sqlcombobox.h"
#include "kl_sysutils.h"
#include "klentities.h"
#include "objectnames.h"
#include "projecteditbilling.h"
#include "projecteditmore.h"
#include "projecteditpersons.h"
#include "projecteditsave.h"
#include "projectstate.h"
#include "projectstree.h"
#include "projecttotals.h"
#include "qvKLRichViewEdit.h"
#include "runningentry.h"
#include "states.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <exception>

namespace kl {

namespace projecteditsave {


// Enabled only: a control whose visibility the layout decides.
void peEnable(QWidget *w, const TKLCtl &c)
{
    // A null widget is skipped, so a caller need not test first whether the control exists.
    if (w)
        w->setEnabled(c.enabled);
}

// The number of modal windows open (this dialog counted when it is one).
int peOpenModalWindows()
{
    // Hidden windows are in Qt's top-level list too, so visibility is tested along with modality.
    // With this dialog open modally and a modal message box above it, the result is 2.
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            ++n;
    return n;
}

// Sets a text only when it differs (a caption assigned again flickers).
void peSetTextWhenDifferent(QWidget *w, const QString &text)
{
    // Labels and line edits are handled. A null pointer or another widget type matches neither
    // cast and is left alone.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text() != text)
            label->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (edit->text() != text)
            edit->setText(text);
    }
}

} // namespace projecteditsave

using namespace projecteditsave;

// Collects the record, the rights, the settings and a few live control values into one value, from
// which RefreshControls has the field states computed. The record part is as current as the last
// ControlsToProject, so that has to run first.
TKLProjectEditFieldInput TfrmProjectEdit::fieldInput() const
{
    TKLProjectEditFieldInput in;
    in.rights = m_rights;
    in.settings = m_settings;
    // The modal level goes into the copy of the settings; m_settings itself stays as it was.
    in.settings.modalLevel = peOpenModalWindows();
    in.rec = m_project->fields;
    in.loaded = m_project->fields_unmodified;
    in.isNew = m_isNew;
    // A lastchange of zero stands for a project that was not stored yet. runSaveChecks and
    // EnsureSaved apply the same test.
    in.isSaved = m_project->fields.lastchange.days() != 0.0;
    in.isReadOnly = m_isReadOnly;
    in.isMainproject = m_isMainproject;
    in.isMainProjectWithSubprojects = IsMainProjectWithSubprojects();
    in.subProjectCount = m_subProjectCount;
    in.gesamtMinuten = m_gesamtMinuten;
    // With subprojects the estimate is the total kept in m_minutesEstimatedTotal. With a count of
    // 0 it is what the edit shows at this moment, so typed minutes count before they are saved.
    in.minutesEstimatedTotal =
        m_subProjectCount > 0 ? m_minutesEstimatedTotal : edMinutesEstimated->MinutesTotal();
    in.changed = m_project->HasChanged();
    // The text counts only together with a set number. Text shown in the box while no client is
    // chosen is passed on as empty, and the main project below follows the same rule.
    in.clientText = IsGUIDSet(cbClient->client_nr()) ? cbClient->text() : QString();
    in.mainProjectText = IsGUIDSet(cbMainproject->project_nr()) ? cbMainproject->projectname() : QString();
    in.flatrateKindChecked = Billing && Billing->FlatrateChecked();
    in.getPriceFromMP = m_getPriceFromMP;
    in.mainProjectFulltimestampMode = m_fulltimestampModeMP;
    in.mainProjectIsTeamproject = m_mainProjectIsTeam;
    // A negative currency id is mapped to 0, the id used for the system currency on the next line.
    // With m_currencyLcid at -1 both symbols are therefore the same.
    in.projectCurrencySymbol = GetCurrencySymbol(m_currencyLcid < 0 ? 0 : m_currencyLcid);
    in.systemCurrencySymbol = GetCurrencySymbol(0);
    in.stateText = KLGetProjectstateText(quint32(m_project->fields.state), true);
    // RefreshControls refreshes the pages only after the dialog is shown, so until then the page
    // counts as enabled. Later this reads the page states left by an earlier refresh, because the
    // pages are refreshed after the rules have run.
    in.mitarbeiterPageEnabled = m_pages->States().enabled(TKLProjectEditPage::Mitarbeiter) || !m_shown;
    return in;
}

// One pass in a fixed order: controls into the record, rules over the record, states onto the
// general page, then the sections and the pages. Each step uses the result of the one before, so
// the order must stay.
void TfrmProjectEdit::RefreshControls(bool withActualDates)
{
    // While data is being displayed the controls may be only partly filled, and reading them back
    // would overwrite the loaded record with old values. Note that this read also happens when
    // m_noEvents is set; the flag stops just the steps below.
    if (!IsDisplayingData)
        ControlsToProject(withActualDates);
    if (m_noEvents)
        return;
    // Setting texts and check marks makes Qt emit change signals. Handlers that test this flag
    // return at once, which keeps the refresh from starting itself again.
    m_noEvents = true;
    // The states are kept in a member because runSaveChecks later reads from them whether the main
    // workgroup box is visible.
    m_states = KLProjectEditFieldRules(fieldInput());
    applyFieldStates();
    for (TKLProjectEditSection *s : sections)
        s->RefreshControls(m_states);
    // The pages come first, since the More section is given the page states they have just worked
    // out. More can be null.
    if (m_shown) {
        m_pages->RefreshControls();
        if (More)
            More->ApplyPageStates(m_pages->States());
    }
    m_noEvents = false;
}

// Transfers m_states to the widgets and decides little itself. It relies on m_noEvents being set
// by RefreshControls, because some assignments here emit change signals.
void TfrmProjectEdit::applyFieldStates()
{
    const TKLProjectEditFieldStates &s = m_states;
    if (windowTitle() != s.caption)
        setWindowTitle(s.caption);
    if (btnCancel->text() != s.cancelCaption)
        btnCancel->setText(s.cancelCaption);
    peEnable(btnOk, s.btnOk);
    peEnable(btnSave, s.btnSave);

    // general page
    lbMessageNewSubProject->setVisible(s.lbMessageNewSubProject.visible);
    peSetTextWhenDifferent(lbMessageNewSubProject, s.lbMessageNewSubProject.text);
    KLApplyCtl(gbWorkgroup, s.gbWorkgroup);
    cbCreatedWorkgroup->setEnabled(s.cbCreatedWorkgroup.enabled && !m_isReadOnly);
    gbZuordnung->setVisible(s.gbZuordnung.visible);
    paClient->setVisible(s.paClient.visible);
    paParentProject->setVisible(s.paParentProject.visible);
    // The two boxes are locked one by one instead of through gbZuordnung. Qt disables the children
    // of a disabled parent, which would override the separate states of other controls inside the
    // group.
    for (QWidget *w : std::initializer_list<QWidget *>{cbClient, cbMainproject})
        w->setEnabled(s.gbZuordnung.enabled);
    peEnable(btnClientEdit, s.btnClientEdit);
    peEnable(btnMainProjectEdit, s.btnMainProjectEdit);
    // Without a client dialog in the hook btnClientAddClick returns without doing anything, so the
    // button is hidden in that case.
    btnClientAdd->setVisible(s.btnClientAdd.visible && bool(KLProjectEditClientDialogHook().get()));
    gbMainContact->setVisible(s.gbMainContact.visible);
    peEnable(btnEditContact, s.btnEditContact);
    peEnable(btnContactAdd, s.btnContactAdd);
    gbAutoProgress->setVisible(s.gbAutoProgress.visible);
    cbProgressmode->setEnabled(s.gbAutoProgress.enabled);
    peEnable(gbDescription, s.gbDescription);
    edRichViewText->setReadOnly(s.edRichViewText.readOnly);
    peEnable(cbProjecttype, s.cbProjecttype);
    peEnable(lbProjecttype, s.lbProjecttype);
    // The options are locked singly by the group's state, while their visibility follows separate
    // rules below.
    for (QWidget *w : std::initializer_list<QWidget *>{chkbxZeitkonto, chkbxIdlePause, chkbxIsInterrupt, chkbxBlinking,
                                                       chkbxSubmenu, chkbxIsTasksOnly, cbColor, cbSecuritylevel})
        w->setEnabled(s.gbOptions.enabled);
    chkbxIdlePause->setVisible(s.chkbxIdlePause.visible);
    chkbxIsInterrupt->setVisible(s.chkbxIsInterrupt.visible);
    chkbxBlinking->setVisible(s.chkbxBlinking.visible);
    KLApplyCtl(chkbxSubmenu, s.chkbxSubmenu);
    chkbxIsTasksOnly->setVisible(s.chkbxIsTasksOnly.visible);
    // The state applied to chkbxSubmenu above comes after the loop and can enable it again, so the
    // lock of the whole group has to be repeated here.
    if (!s.gbOptions.enabled)
        chkbxSubmenu->setEnabled(false);
    cbSecuritylevel->setVisible(s.cbSecuritylevel.visible);
    lbSecuritylevel->setVisible(s.lbSecuritylevel.visible);
    rgTeam->setVisible(s.rgTeam.visible);
    rgTeam->setEnabled(s.rgTeam.enabled);
    // When the rules allow no team project, the choice is moved back to single. The test avoids a
    // needless toggle signal on each refresh.
    if (s.rgTeamForceSingle && !rbTeamSingle->isChecked())
        rbTeamSingle->setChecked(true);
    paAutoCommentHistory->setVisible(s.paAutoCommentHistory.visible);
    cbHistoryAutoComment->setEnabled(s.paAutoCommentHistory.enabled);
    cbTimesAutocomment->setEnabled(s.paAutoCommentTimes.enabled);
    paAutoCommentTimes->setVisible(s.paAutoCommentTimes.visible);
    // The frame stays as long as one of its two panels is visible, so no empty frame is left when
    // both are hidden.
    gbAutoComment->setVisible(s.paAutoCommentHistory.visible || s.paAutoCommentTimes.visible);
    peEnable(btnAutoTextHistoryEdit, s.btnAutoTextHistoryEdit);
    peEnable(btnAutoTextTimesEdit, s.btnAutoTextTimesEdit);
    peEnable(cbState, s.cbState);
    KLApplyCtl(btnReminderStart, s.btnReminderStart);
    KLApplyCtl(btnReminderEnd, s.btnReminderEnd);
    KLApplyCtl(btnShowBarcode, s.btnShowBarcode);
    KLApplyCtl(btnStartProject, s.btnStartProject);
    timeentrywidgets::paintMissing(edProjectname, s.edProjectnameMandatory);
    timeentrywidgets::paintMissing(cbMainproject, s.cbMainprojectMandatory);
    timeentrywidgets::paintMissing(cbCreatedWorkgroup, s.cbCreatedWorkgroupMandatory);

    // box "Status"
    KLApplyCtl(edMinutesEstimated, s.edMinutesEstimated);
    lbMinutesEstimated->setVisible(s.lbMinutesEstimated.visible);
    peSetTextWhenDifferent(lbMinutesEstimated, s.lbMinutesEstimated.text);
    lbMinutesEstimated->setToolTip(s.lbMinutesEstimated.hint);
    KLApplyCtl(btnCalcEstimateFromTodos, s.btnCalcEstimateFromTodos);
    edMinutesNeeded->setVisible(s.edMinutesNeeded.visible);
    peSetTextWhenDifferent(edMinutesNeeded, s.edMinutesNeeded.text);
    lbMinutesNeeded->setVisible(s.lbMinutesNeeded.visible);
    lbMinutesNeededDays->setVisible(s.lbMinutesNeededDays.visible);
    peSetTextWhenDifferent(lbMinutesNeededDays, s.lbMinutesNeededDays.text);
    KLApplyCtl(btnRecalcTotal, s.btnRecalcTotal);
    peEnable(edProgress, s.edProgress);
    edFortschrittSoll->setVisible(s.edFortschrittSoll.visible);
    peSetTextWhenDifferent(edFortschrittSoll, s.edFortschrittSoll.text);
    lbFortschrittSoll->setVisible(s.lbFortschrittSoll.visible);
    pbFortschrittSoll->setVisible(s.pbFortschrittSoll.visible);
    pbFortschrittSoll->SetPosition(s.pbFortschrittSollPosition);
    // The kind Progress goes back to the bar's own fill colours. The reset is needed because
    // colours set by an earlier refresh would otherwise stay on the bar.
    if (s.pbFortschrittSollColors.kind == TKLProjectBarColorKind::Progress)
        pbFortschrittSoll->ResetFillColors();
    else
        pbFortschrittSoll->SetFillColors(s.pbFortschrittSollColors.startColor, s.pbFortschrittSollColors.color);
    // The colour kind is also stored as a number in a dynamic property, where it can be read
    // without comparing colours.
    pbFortschrittSoll->setProperty("klBarColor", int(s.pbFortschrittSollColors.kind));
    pbProgress->setVisible(s.pbProgress.visible);
    pbProgress->SetPosition(s.pbProgressPosition);
    // The start and finish dates are not typed in. cbStateChange writes their text and, with it,
    // the klDate property.
    edDateStarted->setReadOnly(true);
    edDateFinished->setReadOnly(true);
}

// Refreshes first, so that the name and the team flag tested below are those now in the controls.
// The return value tells just whether a workgroup is assigned; the warning label has further
// conditions.
bool TfrmProjectEdit::CheckWorkgroupAssigned()
{
    RefreshControls(false);
    const TKLProjectData &f = m_project->fields;
    const bool assigned = IsGUIDSet(f.project_nr) && KLProjectWorkgroupAssigned(f.project_nr);
    const bool workgroupsVisible = pc->isTabVisible(int(TKLProjectEditPage::Arbeitsgruppen));
    // The warning needs all five conditions. A team project named "Website" without a workgroup
    // shows it while workgroup mode is active and the tab is visible; with a name of blanks alone
    // it stays hidden.
    lbWorkgroupMissing->setVisible(workgroupsVisible && !f.projectname.trimmed().isEmpty()
                                   && m_settings.workgroupModeActive && f.teamproject && !assigned);
    return assigned;
}

// The refresh brings a newly chosen client or main project into the record before the currency is
// derived from it. The new currency id reaches the displayed symbols with the next refresh, which
// is why the handlers call RefreshControls again afterwards.
void TfrmProjectEdit::UpdateCurrency()
{
    RefreshControls(false);
    if (Billing)
        m_currencyLcid = Billing->UpdateCurrency(m_project->fields);
}

// ---- the save

QWidget *TfrmProjectEdit::controlByName(const QString &name) const
{
    // An empty name must not reach findChild: it would match some arbitrary or unnamed child, and
    // the focus would land there.
    if (name.isEmpty())
        return nullptr;
    return findChild<QWidget *>(name);
}

void TfrmProjectEdit::showCheckFailure(const TKLProjectSaveCheckResult &result)
{
    // The page is changed before the focus is set, because a control on a page in the background
    // cannot show the focus.
    if (pc->currentIndex() != result.page) {
        m_noEvents = true;   // the checks' page change asks nothing
        pc->setCurrentIndex(result.page);
        m_noEvents = false;
    }
    // Lets the changed page be laid out and painted before the focus moves and the message box
    // blocks the dialog.
    QApplication::processEvents();
    if (QWidget *focus = controlByName(result.focus))
        focus->setFocus();
    // A check may fail without a message; then moving to the page and the control is the whole
    // answer.
    if (result.message.isEmpty())
        return;
    const TMsgDlgType type =
        result.kind == TKLProjectSaveCheckKind::Error ? TMsgDlgType::mtError : TMsgDlgType::mtInformation;
    ShowMessageOwner(this, result.message, result.title, type);
}

// Works on the record, not on the controls, so the caller must have run ControlsToProject before.
// Returns true only when KLProjectSaveCheck reports a pass.
bool TfrmProjectEdit::runSaveChecks(TKLProjectSaveSender sender)
{
    const TKLProjectData &f = m_project->fields;
    TKLProjectSaveCheckInput in;
    in.sender = sender;
    in.projectname = f.projectname;
    in.projectnumber = f.projectnumber;
    in.loadedProjectnumber = m_project->fields_unmodified.projectnumber;
    in.datebegin = f.datebegin;
    in.dateend = f.dateend;
    in.incharge_nr = f.incharge_nr;
    in.created_workgroup_nr = f.created_workgroup_nr;
    in.isNew = m_isNew;
    in.isSaved = f.lastchange.days() != 0.0;
    // A project whose parent number is its own number counts as a main project, the same as one
    // without a parent.
    in.hasMainProject = IsGUIDSet(f.parent_project_nr) && f.parent_project_nr != f.project_nr;
    in.hasClient = IsGUIDSet(f.client_nr);
    in.usersTabVisible = pc->isTabVisible(int(TKLProjectEditPage::Mitarbeiter));
    in.workgroupsTabVisible = pc->isTabVisible(int(TKLProjectEditPage::Arbeitsgruppen));
    // Taken from the computed states, since isVisible() on the widget would be false whenever
    // another tab is in front.
    in.mainWorkgroupBoxVisible = m_states.gbWorkgroup.visible;
    in.rightProjectNew = m_rights.projectNew;
    in.rightProjectNewMain = m_rights.projectNewMain;
    in.rightProjectNewSub = m_rights.projectNewSub;
    in.singleUser = m_settings.singleUser;
    in.projectsAutoIncNumber = m_settings.projectsAutoIncNumber;
    in.workgroupModeActive = m_settings.workgroupModeActive;
    KLProjectEditFillSaveCheckLookups(in, f, in.loadedProjectnumber, m_isNew);
    // The assignment is looked up only for a stored project whose workgroups tab is visible.
    // Otherwise the field keeps its default. The call also refreshes the dialog and its warning
    // label.
    if (in.isSaved && in.workgroupsTabVisible)
        in.workgroupAssigned = CheckWorkgroupAssigned();
    // The checks run again from the start after a Yes. For a duplicate number the first round
    // returns the question, Yes sets the flag, and the second round goes on to the later checks.
    // The loop ends only if the check does not ask again once the flag is set.
    for (;;) {
        const TKLProjectSaveCheckResult result = KLProjectSaveCheck(in);
        if (result.passed())
            return true;
        if (result.kind != TKLProjectSaveCheckKind::Question) {
            showCheckFailure(result);
            return false;
        }
        // the duplicate number: only Yes goes on with the later checks
        TNotification question;
        question.caption = result.title;
        question.text = result.message;
        question.type = TMsgDlgType::mtConfirmation;
        question.buttons = {mrYes, mrNo, mrCancel};
        question.defaultResult = mrNo;
        question.dontAskAgainKey = result.dontAskAgainKey;
        question.owner = this;
        // No and Cancel are treated alike: the save stops and the focus goes to the control the
        // check names.
        if (Notify(question) != mrYes) {
            if (QWidget *focus = controlByName(result.focus))
                focus->setFocus();
            return false;
        }
        in.numberQuestionAnsweredYes = true;
    }
}

// Writes the project without checking it; btnOkClick runs the checks and the state question
// beforehand. The result tells whether the write succeeded.
bool TfrmProjectEdit::SaveProject()
{
    // Taking the focus away from a field being edited makes it finish its input, so the last typed
    // value is included when the controls are read below.
    btnOk->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on return and also when the save throws, which matters
    // because EnsureSaved catches exceptions and keeps the dialog open.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    ControlsToProject(true);
    TKLProjectEditSaveRequest request;
    request.owner = this;
    request.isNew = m_isNew;
    request.isMainProjectWithSubprojects = IsMainProjectWithSubprojects();
    request.workgroupsPageVisible = pc->isTabVisible(int(TKLProjectEditPage::Arbeitsgruppen));
    // Handed over as a callback so that the save can bring up the workgroups page. The flag keeps
    // this page change from being treated as one made by the user.
    request.showWorkgroupsPage = [this] {
        m_noEvents = true;
        pc->setCurrentIndex(int(TKLProjectEditPage::Arbeitsgruppen));
        m_noEvents = false;
        if (QWidget *list = m_pages->RegisteredList(int(TKLProjectEditPage::Arbeitsgruppen)))
            list->setFocus();
    };
    // Without the reminders module the callback stays empty.
    if (m_settings.remindersModule)
        request.writeReminders = [this](const QString &text) {
            // The record is read when the callback runs, not when it is built, so a project number
            // or date set during the save is the one written. Both reminders share text, comment
            // and object and differ in the due date: datebegin for the start, dateend for the end.
            const TKLProjectData &f = m_project->fields;
            for (auto [button, due] : {std::pair{btnReminderStart, f.datebegin}, std::pair{btnReminderEnd, f.dateend}}) {
                button->setObjecttext(text);
                button->setDate_due(due);
                button->setComment(f.description);
                button->setObject_nr(f.project_nr);
                button->WriteToDB();
            }
        };
    if (TqvKLTreeProjects *tree = m_pages->ProjectsTree())
        request.sender = tree;
    request.beforeWrite = BeforeWriteForTests;
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*m_project, request);
    LastSaveResult = result;
    // After a failed save m_isNew stays as it was, so the next attempt for a new project is again
    // treated as new.
    if (result.ok) {
        m_clientOrParentChanged = result.clientOrParentChanged;
        m_isNew = false;
    }
    return result.ok;
}

// Common path of the three save buttons and of EnsureSaved: read the controls, check, confirm a
// state change, save. Each step can end the handler with nothing written, and the dialog then
// stays open.
void TfrmProjectEdit::btnOkClick(QObject *sender)
{
    auto *button = qobject_cast<QPushButton *>(sender);
    // A call for a disabled or hidden button is dropped. btnSave is left out here and tested below
    // for being enabled only, so EnsureSaved can use it even while it is not visible. A sender
    // that is not a push button passes both tests.
    if (button && (!button->isEnabled() || !button->isVisible()) && button != btnSave)
        return;
    if (button == btnSave && !btnSave->isEnabled())
        return;
    ControlsToProject(false);
    // A sender that is none of the three buttons becomes Other, which saves and stays open in the
    // same way as Save.
    const TKLProjectSaveSender kind = sender == btnOk              ? TKLProjectSaveSender::Ok
                                      : sender == btnSave          ? TKLProjectSaveSender::Save
                                      : sender == btnStartProject ? TKLProjectSaveSender::StartProject
                                                                   : TKLProjectSaveSender::Other;
    if (!runSaveChecks(kind))
        return;
    if (!ConfirmProjectStateChange(this, m_project->fields.project_nr, stateOfList()))
        return;
    if (!SaveProject())
        return;
    if (kind == TKLProjectSaveSender::Ok || kind == TKLProjectSaveSender::StartProject) {
        // The time entry is started after the save, so it refers to a project that is already
        // stored, also when the project was new.
        if (kind == TKLProjectSaveSender::StartProject)
            StartTimestampSimple(this, m_project->fields.project_nr, QString(), QString(), false, QString(), 0);
        done(QDialog::Accepted);
        if (!isModal())
            close();
        return;
    }
    // saved and staying: the project as stored now
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The events are off while the controls are filled and on again before the refresh, since
    // RefreshControls would otherwise stop before applying the states. If loading fails, the
    // display stays as it is.
    if (LoadProject(m_project->fields.project_nr)) {
        m_noEvents = true;
        DisplayProject();
        m_noEvents = false;
        RefreshControls(false);
    }
    QApplication::restoreOverrideCursor();
}

// True for a project not stored yet and for one whose lastchange is later than the time it was
// read. Read at day 100.50, a lastchange of 100.75 gives true and 100.25 gives false.
bool TfrmProjectEdit::IsUnsaved() const
{
    const TDateTime last = m_project->fields.lastchange;
    return last.days() == 0.0 || last.days() > m_readTime.days();
}

// Gate for actions that need the stored project, such as the recalculation of the total. Without
// pending changes it returns true and asks nothing.
bool TfrmProjectEdit::EnsureSaved()
{
    if (!IsUnsaved() && !m_project->HasChanged())
        return true;
    // If OK is disabled, saving is not possible now, so the question is not asked and the action
    // is refused.
    if (!btnOk->isEnabled())
        return false;
    const bool yes = AskYesNoQuestion(
        this,
        QStringLiteral("Sie haben Änderungen an den Basisdaten des Projekts vorgenommen. Sie müssen diese erst "
                       "speichern um fortfahren zu können.\r\n\r\nWollen Sie die Änderungen nun speichern?"),
        QStringLiteral("Änderungen speichern"), TMsgDlgType::mtConfirmation, QStringLiteral("icoSave"), mrYes,
        QStringLiteral("{1EF62F07-BEB4-4B2D-8835-5B63C070E5F6}"));
    if (!yes)
        return false;
    // An exception from the save is shown here and turned into false, so the calling handler
    // simply stops.
    try {
        btnOkClick(btnSave);
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    return m_project->fields.lastchange.days() != 0.0;
}

// ---- handlers of the general page

void TfrmProjectEdit::cbClientSelectionChanged()
{
    if (m_noEvents)
        return;
    // Both numbers are reduced to an empty string when unset, so different forms of "no client"
    // compare as equal.
    const QString chosen = IsGUIDSet(cbClient->client_nr()) ? cbClient->client_nr() : QString();
    const QString current = IsGUIDSet(m_project->fields.client_nr) ? m_project->fields.client_nr : QString();
    // The record still holds the previous client at this point, because it is not read from the
    // controls until UpdateCurrency below. Refreshing earlier would make both numbers equal and
    // hide the change.
    if (KLProjectClientChangeClearsMainProject(chosen, current)) {
        // another client: its projects only, the main project chosen before is gone
        m_noEvents = true;
        cbMainproject->setClient_nr(chosen);
        cbMainproject->setProject_nr(QString());
        cbMaincontact->SetFilterClient_nr(chosen);
        cbMaincontact->setContact_nr(QString());
        m_noEvents = false;
    }
    UpdateCurrency();
    RefreshControls(false);
}

void TfrmProjectEdit::cbStateChange()
{
    if (m_noEvents)
        return;
    // The new state must be in the record before the closed-state rule looks at it.
    ControlsToProject(false);
    TKLProjectData &f = m_project->fields;
    // The rule changes the record, not the controls. Progress and dates are therefore copied back
    // to the controls before the refresh, which would otherwise read the old values over the new
    // ones.
    if (KLProjectEditApplyClosedState(f, IsMainProjectWithSubprojects())) {
        m_noEvents = true;
        edProgress->setValue(f.progress);
        // A date of zero is shown as empty text, while klDate keeps the exact number beside the
        // formatted one.
        edDateStarted->setText(f.datestarted.days() == 0.0 ? QString() : DateToStr(f.datestarted));
        edDateFinished->setText(f.datefinished.days() == 0.0 ? QString() : DateToStr(f.datefinished));
        edDateStarted->setProperty("klDate", f.datestarted.days());
        edDateFinished->setProperty("klDate", f.datefinished.days());
        m_noEvents = false;
        RefreshControls(true);
        return;
    }
    RefreshControls(false);
}

void TfrmProjectEdit::cbAutoCommentClick(QComboBox *combo)
{
    if (m_noEvents)
        return;
    // The reference points at the field that belongs to the combo, so the assignment below writes
    // straight into the record. Each combo other than cbHistoryAutoComment leads to the timestamp
    // text.
    QString &text =
        combo == cbHistoryAutoComment ? m_project->fields.addhistorytext : m_project->fields.addtimestamptext;
    text = KLProjectAutoCommentTextAfterChoice(combo->currentIndex(), text, edProjectname->text());
    RefreshControls(false);
}

void TfrmProjectEdit::btnClientAddClick()
{
    const auto dialog = KLProjectEditClientDialogHook().get();
    if (!dialog)
        return;
    // The number starts empty and is filled by the dialog. Both a true result and a set number are
    // needed before the selection is touched.
    QString client_nr;
    if (!dialog(this, client_nr) || !IsGUIDSet(client_nr))
        return;
    cbClient->setClient_nr(client_nr);   // runs the client change
}

void TfrmProjectEdit::btnClientEditClick()
{
    const auto dialog = KLProjectEditClientDialogHook().get();
    QString client_nr = cbClient->client_nr();
    if (!dialog || !IsGUIDSet(client_nr))
        return;
    if (dialog(this, client_nr)) {
        cbClient->Reread();
        cbClientSelectionChanged();
    }
    // Runs after a cancelled dialog too, so currency and states are brought up to date in either
    // case.
    UpdateCurrency();
    RefreshControls(false);
}

void TfrmProjectEdit::btnContactAddClick()
{
    // Starts with an empty number, in contrast to btnEditContactClick, which passes the chosen
    // contact and just rereads it afterwards.
    QString contact_nr;
    if (ShowContactEdit(this, contact_nr) && IsGUIDSet(contact_nr))
        cbMaincontact->setContact_nr(contact_nr);
}

void TfrmProjectEdit::btnEditContactClick()
{
    QString contact_nr = cbMaincontact->contact_nr();
    if (IsGUIDSet(contact_nr) && ShowContactEdit(this, contact_nr))
        cbMaincontact->Reread();
}

void TfrmProjectEdit::btnMainProjectEditClick()
{
    QString project_nr = cbMainproject->project_nr();
    if (!IsGUIDSet(project_nr))
        return;
    // The selection keeps the same project, so its display is reread after an edit. Currency and
    // states are updated even when the dialog was cancelled.
    if (ShowProjectEditModal(this, project_nr))
        cbMainproject->Reread();
    UpdateCurrency();
    RefreshControls(false);
}

void TfrmProjectEdit::btnAutoIncNumberClick()
{
    // The current number goes in and the next one comes back in the same variable; the edit
    // changes only on success.
    QString number = edProjectnumber->text();
    if (KLProjectEditNextNumber(number, this))
        edProjectnumber->setText(number);
}

void TfrmProjectEdit::btnShowBarcodeClick()
{
    const TKLProjectData &f = m_project->fields;
    const QString data = KLProjectBarcodeText(f.projectnumber, f.project_nr);
    QString error;
    // A failure without an error text shows no message.
    if (!report::PrintBarcodeLabel(this, data, KLGetProjectname(f.project_nr, true, true), &error) && !error.isEmpty())
        ShowErrorBox(error);
}

void TfrmProjectEdit::btnRecalcTotalClick()
{
    // The project is loaded again below, which would drop changes that are not stored, so they
    // have to be saved first.
    if (!EnsureSaved())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString key = m_project->fields.project_nr;
    const int total = RecalcProjectMinutes(key, true);
    // A negative total means the recalculation failed, and the display is left alone. A total of 0
    // is a valid result and reloads the project.
    if (total >= 0 && LoadProject(key)) {
        m_noEvents = true;
        DisplayProject();
        m_noEvents = false;
        RefreshControls(false);
    }
    QApplication::restoreOverrideCursor();
}

void TfrmProjectEdit::btnCalcEstimateFromTodosClick()
{
    // Starts from the minutes now in the edit, typed or loaded. They are replaced only when the
    // estimate call returns true.
    int minutes = edMinutesEstimated->MinutesTotal();
    if (KLProjectEditEstimateFromTasks(this, m_project->fields.project_nr, minutes)) {
        edMinutesEstimated->setMinutesTotal(minutes);
        RefreshControls(false);
    }
}

void TfrmProjectEdit::btnEscalationstateCommentClick()
{
    // The memo works on a copy, so cancelling leaves the comment in the record unchanged.
    QString text = m_project->fields.escalationstate_comment;
    if (desktop::InputMemoForm(this, QStringLiteral("Text eingeben"), QStringLiteral("Text"), text, 400, 48)) {
        m_project->fields.escalationstate_comment = text;
        RefreshControls(false);
    }
}

// Serves both auto texts: history selects the field and the last size value, while the settings
// key is the same for both.
void TfrmProjectEdit::btnAutoTextEditClick(bool history)
{
    QString &field = history ? m_project->fields.addhistorytext : m_project->fields.addtimestamptext;
    QString text = field;
    const QString key = QString::fromLatin1(KLProjectEditSection) + QStringLiteral("AutoTextEdit");
    // In a read-only project the dialog still opens to show the text, but its result is not taken
    // over into the record.
    if (desktop::InputMemoDialog(this, QStringLiteral("Text eingeben"), QStringLiteral("Text"), text, key, kltpGeneral,
                                 false, 250, history ? 400 : 450, m_isReadOnly)
        && !m_isReadOnly) {
        field = text;
        RefreshControls(false);
    }
}

} // namespace kl
