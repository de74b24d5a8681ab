// The project dialog: a new project, loading, showing, and moving the
// project between the record and the controls.

#include "projecteditdialog.h"

#include "datefunc.h"
#include "dbbuiltin.h"
#include "guidkeys.h"
#include "kl_colorpicker.h"
#include "kl_durationedit.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_reminderbutton.h"
#include "kl_securitybutton.h"
#include "kl_sqlcombobox.h"
#include "kl_sysutils.h"
#include "kl_formtranslation.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "kluserparams.h"
#include "projecteditbilling.h"
#include "projecteditlists.h"
#include "projecteditmore.h"
#include "projecteditpersons.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "states.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace kl {

namespace projecteditload {

// Day number 0 stands for "no date" and gives an empty text. The klDate property beside the field
// carries the value itself.
QString peDateText(TDateTime value)
{
    return value.days() == 0.0 ? QString() : DateToStr(value);
}

// The project types of the main workgroup (the types of that workgroup in
// workgroup mode with project types per workgroup), keeping the choice.
void peOpenProjecttypes(TqvKLSQLComboBox *combo, const QString &workgroup_nr)
{
    // Both conditions must hold: with workgroup mode off, or with no system configuration at hand,
    // the flag stays false and the list is built without the restriction to one workgroup.
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool perWorkgroup = sys && sys->WorkgroupMode != klwmOff && sys->ProjecttypeMode == klptmWorkgroup;
    const TKLProjectEditListSQL sql = KLProjectEditProjecttypeSQL(workgroup_nr, perWorkgroup);
    combo->SetSQL(sql.lines);
    combo->SetParams(sql.params);
    combo->SetDisplayFieldname(sql.displayField);
    combo->SetKeyFieldname(sql.keyField);
    // The choice is taken before Close and put back after Open. When Open throws, the function
    // returns before the restore, so the kept key is not written into a list that did not load.
    const QString keep = combo->GUID_Nr();
    combo->Close();
    try {
        combo->Open();
    } catch (...) {
        // the box has shown the database error; the list stays empty
        return;
    }
    combo->SetGUID_Nr(keep);
}

// The key a picker stores: its choice; without one the record keeps its own
// "no key" (empty or the none key, as it was read), and a cleared key
// becomes the none key.
QString peKeyOf(const QString &chosen, const QString &current)
{
    // Example: nothing is chosen and the record holds an empty key, so the empty key comes back as
    // it was, not the none key. Merely showing a project and copying it back must not count as a
    // change. Only a real key that the user has cleared turns into the none key.
    if (IsGUIDSet(chosen))
        return chosen;
    return IsGUIDEmpty(current) ? current : QString::fromUtf16(KLNoneUserNr);
}

} // namespace projecteditload

using namespace projecteditload;

// Takes the workgroup from the box and not from the record, so a workgroup chosen but not yet
// copied into the project already decides which types are listed.
void TfrmProjectEdit::cbProjecttypeReopen()
{
    // The flag is put back to its old value, not simply cleared: a caller that already suppresses
    // events keeps them suppressed after this call.
    const bool keep = m_noEvents;
    m_noEvents = true;
    peOpenProjecttypes(cbProjecttype, cbCreatedWorkgroup->GUID_Nr());
    m_noEvents = keep;
}

// The order matters: Clear drops the old record, the defaults and presets fill the new one, and
// only then is the snapshot taken. The presets are thus part of the unchanged state, and a new
// project nobody has touched does not count as changed.
bool TfrmProjectEdit::InitNewProject(const QString &project_nr, const QString &client_nr,
                                     const QString &parent_project_nr, const QString &workgroup_nr)
{
    m_isNew = true;
    m_project->Clear();
    KLProjectEditNewDefaults(m_project->fields, project_nr, client_nr, parent_project_nr, workgroup_nr, this);
    m_project->TakeSnapshot();
    m_readTime = NowUtc();
    return true;
}

// Refills only the record and its snapshot; the controls keep their old content until
// DisplayProject runs. On a failed read it returns before the new flag, the snapshot and the read
// time are touched.
bool TfrmProjectEdit::LoadProject(const QString &project_nr)
{
    // Override cursors are stacked in Qt, so this call needs exactly one restore on every way out,
    // the exception path included. Otherwise the wait cursor would stay for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty key reads the project already held once more. The key is a copy because the read
    // may overwrite the field it comes from.
    const QString key = project_nr.isEmpty() ? m_project->fields.project_nr : project_nr;
    int result = 0;
    try {
        result = m_project->ReadFromDB(key);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (result != 0)
        return false;
    m_isNew = false;
    m_project->TakeSnapshot();
    m_readTime = NowUtc();
    const TKLProjectData &f = m_project->fields;
    // A reminder button is given the project only when its date is set: with a start date and an
    // end date of 0, only btnReminderStart receives the key.
    if (m_settings.remindersModule) {
        if (f.datebegin.days() > 0)
            btnReminderStart->setObject_nr(f.project_nr);
        if (f.dateend.days() > 0)
            btnReminderEnd->setObject_nr(f.project_nr);
    }
    return true;
}

// The two field pointers lead into the live record, so they are good only as long as m_project
// exists and they show later changes. The other members are copies from the moment of the call;
// after a change of the rate or the sub-project count a new view is needed.
TKLProjectEditView TfrmProjectEdit::View() const
{
    TKLProjectEditView v;
    v.fields = &m_project->fields;
    v.fields_unmodified = &m_project->fields_unmodified;
    v.IsNew = m_isNew;
    v.IsReadOnly = m_isReadOnly;
    v.IsMainproject = m_isMainproject;
    v.IsMainProjectWithSubprojects = IsMainProjectWithSubprojects();
    v.SubProjectCount = m_subProjectCount;
    v.IsSingleUser = m_settings.singleUser;
    v.GetPriceFromMP = m_getPriceFromMP;
    v.PricePerBillingUnitMP = m_priceMP;
    v.BillingUnitMP = m_billingUnitMP;
    v.FulltimestampModeMP = m_fulltimestampModeMP;
    v.FulltimestampThresholdMP = m_fulltimestampThresholdMP;
    v.currency_lcid = m_currencyLcid;
    return v;
}

// Qt can send a show event more than once, for example after hiding and showing again. Everything
// behind the m_shown test runs for the first one only, so input is not overwritten by a second
// fill.
void TfrmProjectEdit::showEvent(QShowEvent *event)
{
    TfrmKLBase::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_noEvents = true;
    // Installed on the application object, so eventFilter receives the events of all its objects
    // and not just those of this dialog. It has to sort out what concerns it.
    qApp->installEventFilter(this);
    if (QScreen *screen = this->screen()) {
        const int workHeight = screen->availableGeometry().height();
        // Example: with 1040 pixels available, a dialog 1100 high shrinks to 1030, while one of
        // exactly 1040 stays as it is.
        if (height() > workHeight)
            resize(width(), workHeight - 10);
    }
    // a modeless dialog where it was last, else over its owner
    if (!isModal()) {
        // The stored geometry is applied first. The default -32000 comes back only when no "left"
        // has been stored, and only then is the dialog centred.
        RestoreGeometry(true);
        constexpr int kNoPlace = -32000;   // no place stored yet
        if (KLReadUserParam(QString::fromLatin1(KLProjectEditSection), QStringLiteral("left"), TVariant(kNoPlace))
                .toInt() == kNoPlace)
            CenterForm();
    }
    m_subProjectCount = m_isNew ? 0 : KLProjectEditSubProjectCount(m_project->fields.project_nr);
    DisplayProject();
    // the description's spell checker
    edRichViewText->SpellCheckerInitialize();
    // read-only: the boxes of the general page take no input
    if (m_isReadOnly) {
        // Must come after DisplayProject, which works out m_isReadOnly. Disabling a box also
        // disables the controls inside it.
        for (QWidget *w : std::initializer_list<QWidget *>{gbZuordnung, gbStatus, gbSchedule, gbOptions,
                                                           gbAutoComment, rgTeam, gbProject, gbMainContact})
            w->setEnabled(false);
    }
    const QString section = QString::fromLatin1(KLProjectEditSection);
    int page = 0;
    if (!m_isNew) {
        page = KLReadUserParam(section, QStringLiteral("pc"), TVariant(0)).toInt();
        if (More && More->pcDetails)
            More->pcDetails->setCurrentIndex(
                KLReadUserParam(section, QStringLiteral("pcDetails"), TVariant(0)).toInt());
    }
    // A requested page wins over the stored one. For a new project neither counts, as the dialog
    // then opens on page 0.
    if (m_requestedPage >= 0)
        page = m_requestedPage;
    m_noEvents = false;
    KLTranslateFormBusinessTerms(this);
    RefreshControls(false);
    // the pages' tabs at showing; then the page to open (the first usable one
    // when that one is hidden or disabled), read once the window is up
    m_pages->AfterShow();
    // the field rules read the pages' states (the notifications follow the
    // page "Mitarbeiter"), which exist only now
    RefreshControls(false);
    m_noEvents = true;   // no page-change question on the way there
    if (m_isNew)
        pc->setCurrentIndex(0);
    else
        pc->setCurrentIndex(m_pages->UsablePage(page));
    m_noEvents = false;
    if (m_isNew)
        edProjectname->setFocus();
    // klBusy stays true until the queued call has read the active page, which happens once control
    // is back in the event loop. With the dialog as context object, the call is dropped if the
    // dialog is destroyed first.
    setProperty("klBusy", true);
    QTimer::singleShot(0, this, [this] {
        m_pages->ReadActivePage();
        setProperty("klBusy", false);
    });
}

void TfrmProjectEdit::readMainProjectRate()
{
    // The values are reset before any return, so a main project, a missing parent or a rate that
    // is not found ends with gpmProject and zeros and not with the rate of an earlier display.
    // Relies on m_isMainproject being up to date.
    m_getPriceFromMP = gpmProject;
    m_priceMP = TKLCurrency{};
    m_billingUnitMP = 0;
    m_fulltimestampModeMP = 0;
    m_fulltimestampThresholdMP = 0;
    const TKLProjectData &f = m_project->fields;
    if (m_isMainproject || !IsGUIDSet(f.parent_project_nr))
        return;
    const TKLProjectEditMainRate rate = KLReadProjectEditMainRate(f.parent_project_nr);
    if (!rate.found)
        return;
    m_getPriceFromMP = rate.getpricefrom;
    m_priceMP.value = rate.priceperbillingunit;
    m_billingUnitMP = rate.billingunit;
    m_fulltimestampModeMP = rate.fulltimestampmode;
    m_fulltimestampThresholdMP = rate.fulltimestampthreshold;
}

void TfrmProjectEdit::showHeader()
{
    const TKLProjectData &f = m_project->fields;
    QString text = m_isNew ? QStringLiteral("Neues Projekt") : QStringLiteral("Projekt");
    if (f.archived.days() != 0.0)
        text += QStringLiteral(" - ") + QStringLiteral("ARCHIVIERT am %1").arg(DateToStr(f.archived));
    lbHeader->setText(text);
}

void TfrmProjectEdit::setStateIndex(int state)
{
    // The state number is the item's data, not its position in the list, so it has to be searched
    // for. An entry added below is found by the next call with the same state and is not added
    // twice.
    int index = cbState->findData(state);
    if (index < 0) {
        // a state the list does not offer (inactive now): shown all the same
        cbState->addItem(KLGetProjectstateText(quint32(state), true), state);
        index = cbState->count() - 1;
    }
    cbState->setCurrentIndex(index);
}

int TfrmProjectEdit::stateOfList() const
{
    // Without a selection the record's own state is returned, so copying the controls back does
    // not alter it.
    return cbState->currentIndex() < 0 ? m_project->fields.state : cbState->currentData().toInt();
}

// Fills the controls from the record; ControlsToProject is the way back. The read-only and
// main-project flags and the totals come first because the client panel, the team choice, the rate
// and the view for the sections build on them. While the fill runs, m_noEvents keeps the handlers
// from taking it for user input.
void TfrmProjectEdit::DisplayProject()
{
    IsDisplayingData = true;
    const bool keepNoEvents = m_noEvents;
    m_noEvents = true;
    const TKLProjectData &f = m_project->fields;
    // Either reason is enough: the missing edit right, or an archive date that is set.
    m_isReadOnly = !(m_rights.projectEdit && f.archived.days() == 0.0);
    // A main project has no parent or names itself as parent. Project A with parent A is therefore
    // a main project, and A with parent B is a subproject.
    m_isMainproject = !IsGUIDSet(f.parent_project_nr) || f.parent_project_nr == f.project_nr;
    const TKLProjectEditTotals totals = KLReadProjectEditTotals(f, m_isNew);
    m_subProjectCount = totals.subProjectCount;
    m_minutesEstimatedTotal = totals.minutesEstimatedTotal;
    m_gesamtMinuten = totals.minutesNeededTotal;
    m_mainProjectIsTeam = totals.teamChoiceAllowed;

    // the client panel: the module on and a real client or a new project
    m_clientPanelVisible = m_settings.clientsModule && (IsGUIDSet(f.client_nr) || m_isNew);
    if (m_clientPanelVisible)
        cbClient->setClient_nr(IsGUIDSet(f.client_nr) ? f.client_nr : QString());
    cbMainproject->setClient_nr(IsGUIDSet(f.client_nr) ? f.client_nr : QString());
    // A main project may carry its own key as parent; the picker then stays empty instead of
    // offering the project as its own parent.
    cbMainproject->setProject_nr(m_isMainproject ? QString() : f.parent_project_nr);
    cbMaincontact->SetFilterClient_nr(IsGUIDSet(f.client_nr) ? f.client_nr : QString());
    cbMaincontact->setContact_nr(IsGUIDSet(f.maincontact_nr) ? f.maincontact_nr : QString());
    edProjectnumber->setText(f.projectnumber);
    edProjectname->setText(f.projectname);
    edRichViewText->FromStringAnsi(f.description);
    edRichViewText->JumpToEndOfText();
    // Filling the editor must not count as editing. ControlsToProject writes the description back
    // only when this mark is set, so without the reset the stored text would be replaced by the
    // editor's RTF.
    edRichViewText->document()->setModified(false);
    cbCreatedWorkgroup->Close();
    try {
        if (cbCreatedWorkgroup->Open())
            cbCreatedWorkgroup->SetGUID_Nr(f.created_workgroup_nr);
    } catch (...) {
        // the box has shown the database error
    }

    edStartDate->setDate(f.datebegin);
    edEndDate->setDate(f.dateend);
    edDateStarted->setText(peDateText(f.datestarted));
    edDateFinished->setText(peDateText(f.datefinished));
    // ControlsToProject reads the dates from this property and not from the displayed text.
    // Whoever changes one of the two must change the other as well.
    edDateStarted->setProperty("klDate", f.datestarted.days());
    edDateFinished->setProperty("klDate", f.datefinished.days());
    cbEscalationstate->setCurrentIndex(std::clamp(f.escalationstate, 0, cbEscalationstate->count() - 1));
    edProgress->setValue(std::clamp(f.progress, 0, 100));
    cbProgressmode->setCurrentIndex(std::clamp(f.progressmode, 0, cbProgressmode->count() - 1));
    // A priority outside the list shows no selection instead of the nearest entry;
    // ControlsToProject turns "no selection" into 3.
    cbPriority->setCurrentIndex(f.priority >= 0 && f.priority < cbPriority->count() ? f.priority : -1);
    setStateIndex(f.state);
    cbColor->SetSelectionColor(TColor(f.color));
    cbHistoryAutoComment->setCurrentIndex(std::clamp(f.addhistorymode, 0, cbHistoryAutoComment->count() - 1));
    cbTimesAutocomment->setCurrentIndex(std::clamp(f.addtimestampmode, 0, cbTimesAutocomment->count() - 1));
    // The box is the reverse of its field: noidlepause true shows it unchecked. ControlsToProject
    // reverses it again.
    chkbxIdlePause->setChecked(!f.noidlepause);
    chkbxSubmenu->setChecked(f.submenu);
    chkbxBlinking->setChecked(f.blinking);
    chkbxZeitkonto->setChecked(f.hastimeaccount);
    chkbxIsInterrupt->setChecked(f.isinterrupt);
    chkbxIsTasksOnly->setChecked(f.tasksonly);
    // "Bearbeitung durch": single-user installations know no team
    const bool team = !m_settings.singleUser && f.teamproject;
    (team ? rbTeamTeam : rbTeamSingle)->setChecked(true);
    rgTeam->setEnabled(!m_settings.singleUser && (m_isMainproject || m_mainProjectIsTeam));
    // In a single-user installation, or for a subproject without a team choice, the box is
    // disabled and shows the single employee, even when the record says team. This overrides the
    // choice set just above.
    if (!rgTeam->isEnabled())
        rbTeamSingle->setChecked(true);
    cbSecuritylevel->SetSecuritylevel(f.securitylevel);
    // Shows the total, not the record's own estimate. With sub-projects ControlsToProject stores 0
    // as the own estimate, so the displayed total does not end up in the main project.
    edMinutesEstimated->setMinutesTotal(m_minutesEstimatedTotal);
    peOpenProjecttypes(cbProjecttype, f.created_workgroup_nr);
    if (cbProjecttype->Active())
        cbProjecttype->SetGUID_Nr(IsGUIDSet(f.projecttype_nr) ? f.projecttype_nr : QString());
    showHeader();
    // Has to run before View, which copies the main project's rate for the sections.
    readMainProjectRate();
    UpdateCurrency();
    const TKLProjectEditView view = View();
    for (TKLProjectEditSection *s : sections)
        s->DisplayProject(view);
    // Goes back to the caller's value: showEvent arrives here with events suppressed and still
    // needs them so afterwards.
    m_noEvents = keepNoEvents;
    RefreshControls(false);
    CheckWorkgroupAssigned();
    IsDisplayingData = false;
    // Runs last, when the controls and klDate properties are filled, because it may overwrite both
    // and then copies the controls into the project.
    recomputeActualDates();
}

void TfrmProjectEdit::recomputeActualDates()
{
    // a saved project's actual start and end as its time entries show them now
    if (m_isNew)
        return;
    const TKLProjectEditActualDates dates =
        KLProjectEditRecomputeActualDates(m_project->fields, m_isNew, IsMainProjectWithSubprojects());
    if (!dates.changed)
        return;
    // The new dates are display work and not user input, so events are suppressed while text and
    // property are replaced together.
    const bool keep = m_noEvents;
    m_noEvents = true;
    edDateStarted->setText(peDateText(dates.datestarted));
    edDateFinished->setText(peDateText(dates.datefinished));
    edDateStarted->setProperty("klDate", dates.datestarted.days());
    edDateFinished->setProperty("klDate", dates.datefinished.days());
    m_noEvents = keep;
    // copied into the project, which marks it changed
    RefreshControls(true);
}

// Expects that DisplayProject has filled the controls before; otherwise empty controls would
// overwrite the record. The sections add their fields at the end, so the result covers their pages
// too.
bool TfrmProjectEdit::ControlsToProject(bool withActualDates)
{
    TKLProjectData &f = m_project->fields;
    // With the client panel hidden the picker was not filled from the record, so the stored client
    // stays untouched.
    if (m_clientPanelVisible)
        f.client_nr = peKeyOf(cbClient->client_nr(), f.client_nr);
    // An empty picker means "main project" and stores the project's own key as parent. The
    // sub-project order further down depends on this value.
    f.parent_project_nr = IsGUIDSet(cbMainproject->project_nr()) ? cbMainproject->project_nr() : f.project_nr;
    f.projectnumber = edProjectnumber->text();
    f.projectname = edProjectname->text();
    f.projecttype_nr = peKeyOf(cbProjecttype->GUID_Nr(), f.projecttype_nr);
    // the editor's RTF only when its text changed: loading alone keeps the stored value
    if (edRichViewText->document()->isModified())
        f.description = edRichViewText->ToRTFStringAnsi();
    f.datebegin = edStartDate->Date();
    f.dateend = edEndDate->Date();
    // Without the flag the actual dates stay as they are in the record. A property that was never
    // set gives an invalid QVariant and is skipped, so it cannot turn a date into 0.
    if (withActualDates) {
        const QVariant started = edDateStarted->property("klDate");
        const QVariant finished = edDateFinished->property("klDate");
        if (started.isValid())
            f.datestarted = TDateTime(started.toDouble());
        if (finished.isValid())
            f.datefinished = TDateTime(finished.toDouble());
    }
    // A box without selection has index -1, which is stored as 0; the other list modes below are
    // treated alike.
    f.escalationstate = std::max(0, cbEscalationstate->currentIndex());
    f.progress = edProgress->value();
    f.progressmode = std::max(0, cbProgressmode->currentIndex());
    f.priority = cbPriority->currentIndex() < 0 ? 3 : cbPriority->currentIndex();
    f.state = stateOfList();
    f.maincontact_nr = peKeyOf(cbMaincontact->contact_nr(), f.maincontact_nr);
    f.color = int(cbColor->SelectionColor());
    f.addhistorymode = std::max(0, cbHistoryAutoComment->currentIndex());
    f.addtimestampmode = std::max(0, cbTimesAutocomment->currentIndex());
    f.noidlepause = !chkbxIdlePause->isChecked();
    f.submenu = chkbxSubmenu->isChecked();
    f.blinking = chkbxBlinking->isChecked();
    f.hastimeaccount = chkbxZeitkonto->isChecked();
    f.isinterrupt = chkbxIsInterrupt->isChecked();
    f.tasksonly = chkbxIsTasksOnly->isChecked();
    // In a single-user installation the project is stored as no team project, whatever the radio
    // buttons show.
    f.teamproject = !m_settings.singleUser && rbTeamTeam->isChecked();
    f.securitylevel = cbSecuritylevel->Securitylevel();
    f.created_workgroup_nr = peKeyOf(cbCreatedWorkgroup->GUID_Nr(), f.created_workgroup_nr);
    // own key as parent: 0; else the kept order when set, else 1
    if (f.parent_project_nr == f.project_nr)
        f.subprojectorder = 0;
    else if (f.subprojectorder <= 0)
        f.subprojectorder = 1;
    // no estimate of its own without a time account or with sub-projects
    f.minutesestimated =
        (!f.hastimeaccount || m_subProjectCount > 0) ? 0 : edMinutesEstimated->MinutesTotal();
    // minutesneeded stays as read: bookings keep it up to date, the save never writes it
    for (TKLProjectEditSection *s : sections)
        s->ControlsToProject(f);
    return m_project->HasChanged();
}

// Compares the record only. Input still sitting in the controls counts once ControlsToProject has
// copied it.
bool TfrmProjectEdit::HasChanged() const
{
    return m_project->HasChanged();
}

} // namespace kl
