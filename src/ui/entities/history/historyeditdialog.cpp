// The history entry dialog.

#include "historyeditdialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "historyentrydialog.h"
#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kl_formstyle.h"
#include "kl_mrucombobox.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "qvKLRichViewEdit.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

using namespace timeentrywidgets;

// Shows one history entry in a modal dialog and writes the user's input back to its record.
// ShowHistoryEditDialog checks the rights, then loads a stored entry or prepares a new one and
// runs the form. DisplayData carries the record into the controls, ControlsToObject carries it
// back. A change in a field ends in RefreshModifiedState, which updates the record from the
// controls, has KLHistoryEditControls work out the state and paints it. m_noEvents and
// IsDisplayingData keep code that fills the controls from being taken for user input.
constexpr char kHistoryFormName[] = "frmHistoryEdit";
const QString kHistoryCaption = QStringLiteral("Historie");

// The settings key of the text editor.
const QString kEditorSettingsGuid = QStringLiteral("{C7D724B1-E1EA-4348-9E6A-5A4EAF26301C}");

} // namespace

TFrmHistoryEdit::TFrmHistoryEdit(QWidget *owner, TKLAutoCommentPos pos)
    : TfrmKLBaseDBObject(owner, QString::fromLatin1(kHistoryFormName)), AutoCommentPos(pos)
{
    // Read before buildControls, which shows or hides the user row, the text phrase box and the
    // save-and-new button by these facts.
    m_facts = KLHistoryEditFacts();
    // History() casts Object() to this type unchecked, so no other kind of object may be set here.
    SetObject(std::make_unique<TKLObjectHistoryDB>(KLDBMainConnection()));
    setWindowTitle(kHistoryCaption);
    dialogheader->SetTitel(KLHistoryEditTitle);
    SetHelpTopic(QStringLiteral("history_edit.htm"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    buildControls();
    resize(640, 520);
    // The member starts as true, so signals raised while the controls are built are ignored; from
    // here on they count as input.
    m_noEvents = false;
}

// The time choice is written on cancel as well as on save: having been shown is enough.
TFrmHistoryEdit::~TFrmHistoryEdit()
{
    m_noEvents = true;
    // a dialog that never showed (an entry that could not be read) keeps the user's choice
    if (m_shown)
        KLHistoryEditWriteNoTime(chkbxNoTime->isChecked());
}

void TFrmHistoryEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    // Qt refuses a second layout on a widget, so a box layout that paMain already has is reused.
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    edDate = addNamed(new TKLPickDate(paMain), "edDate");
    edDate->setFixedWidth(120);
    edDate->setToolTip(QStringLiteral("Datum des Eintrages"));
    edDate->setDialogTitle(QStringLiteral("Erledigt am"));
    edTime = timeEdit(paMain, "edTime");
    edTime->setMaxLength(5);
    edTime->setToolTip(QStringLiteral("Uhrzeit"));
    chkbxNoTime = addNamed(new QCheckBox(QStringLiteral("Keine &Uhrzeit erfassen"), paMain), "chkbxNoTime");
    auto *dateRow = captionRow(paMain, "paDate", QStringLiteral("&Datum"), {edDate, edTime, chkbxNoTime});
    if (auto *row = qobject_cast<QHBoxLayout *>(dateRow->layout()))
        row->addStretch();
    form->addWidget(dateRow);

    cbProject = addNamed(new TKLPickProject(paMain), "cbProject");
    form->addWidget(captionRow(paMain, "paProject", QStringLiteral("&Projekt"), {cbProject}));
    cbUser = addNamed(new TKLPickUser(paMain), "cbUser");
    paUser = captionRow(paMain, "paUser", QStringLiteral("Mitarbeiter"), {cbUser});
    form->addWidget(paUser);
    cbLocation = addNamed(new TqvKLMRUComboBox(paMain), "cbLocation");
    cbLocation->SetSection(QStringLiteral("MRULocations"));
    cbLocation->SetMaxItemCount(100);
    cbLocation->SetHandleKLUserparams(false);
    cbLocation->lineEdit()->setMaxLength(160);
    form->addWidget(captionRow(paMain, "paLocation", QStringLiteral("Erbringungso&rt"), {cbLocation}));

    edRichViewText = addNamed(new TqvKLRichViewEdit(paMain), "edRichViewText");
    edRichViewText->DefaultFontName = QStringLiteral("Segoe UI");
    edRichViewText->SetTextformat(klrvtfRTF);
    edRichViewText->SetTextphrasesGroupID(kltpHistory);
    edRichViewText->SetSettingsGUID(kEditorSettingsGuid);
    // the user's settings of the text field (spelling, wrap, font, phrases)
    edRichViewText->Loaded();
    auto *lbText = new QLabel(QStringLiteral("&Text"), paMain);
    // The buddy lets the shortcut in "&Text" move the focus to the editor.
    lbText->setBuddy(edRichViewText);
    form->addWidget(lbText);
    form->addWidget(edRichViewText, 1);

    chkbxAddTextphrase =
        addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paMain), "chkbxAddTextphrase");
    form->addWidget(chkbxAddTextphrase);
    chkbxAddTextphrase->setVisible(m_facts.mayCreateTextphrase);
    btnSaveAndNew->setVisible(m_facts.mayCreate);
    paUser->setVisible(!m_facts.singleUser);
    btnSave->show();

    auto changed = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    connect(edTime, &QLineEdit::textChanged, this, changed);
    connect(edRichViewText, &QTextEdit::textChanged, this, changed);
    connect(cbLocation, &QComboBox::currentTextChanged, this, changed);
    edDate->OnChange = [changed](TKLPickDate *) { changed(); };
    cbUser->OnSelectionChanged = [changed](QObject *) { changed(); };
    cbProject->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        // The user picker learns the project first, so that the refresh reads the user that stands
        // after this change.
        cbUser->setProject_nr(cbProject->project_nr());
        RefreshModifiedState();
    };
    connect(chkbxNoTime, &QCheckBox::toggled, this, [this](bool on) {
        if (m_noEvents)
            return;
        const bool was = m_noEvents;
        // setTime can raise textChanged, whose handler would refresh too; blocked here, the single
        // refresh below covers both changes.
        m_noEvents = true;
        edTime->setTime(KLHistoryEditShownTime(History().fields.itemdate, on));
        m_noEvents = was;
        RefreshModifiedState();
    });
}

bool TFrmHistoryEdit::LoadHistory(const QString &history_nr)
{
    m_isNew = false;
    // Text that is not a key fails before LoadObject is reached.
    return KLIsGuidKeyText(history_nr) && LoadObject(history_nr);
}

void TFrmHistoryEdit::NewHistory(const QString &history_nr, const TKLHistoryEditPresets &presets)
{
    // DisplayData passes this flag to KLHistoryEditEditable, so it has to be right before the
    // entry is shown.
    m_isNew = true;
    // Save and new reuses the same object, so it is emptied before the presets go in.
    History().Clear();
    KLHistoryInitNew(History().fields, history_nr, presets, m_facts.currentUser_Nr);
    // a new entry counts as changed until saved
    History().UnmodifiedData.clear();
}

void TFrmHistoryEdit::SetProjectSelectable(bool selectable)
{
    // The opener's wish is kept apart from m_editable because applyEditable combines the two again
    // on each display; this call may therefore come before or after loading.
    m_projectSelectable = selectable;
    cbProject->setEnabled(selectable && m_editable);
}

void TFrmHistoryEdit::SetClient_Nr(const QString &client_nr) { cbProject->setClient_nr(client_nr); }

void TFrmHistoryEdit::DisplayData()
{
    // The former value is put back at the end, not simply false, so a caller that has blocked
    // events keeps them blocked.
    const bool was = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    // a stored entry shown as stored is unchanged, though the editor writes
    // its rich text back in its own words
    const bool asStored = !History().HasChanged();
    const TKLHistoryData &h = History().fields;
    cbLocation->Open();
    cbProject->setProject_nr(IsGUIDSet(h.project_nr) ? h.project_nr : QString());
    cbUser->setProject_nr(h.project_nr);
    cbUser->setUser_nr(h.user_nr);
    cbProject->deselect();
    cbUser->deselect();
    edDate->setDate(DateOf(h.itemdate));
    cbLocation->setCurrentText(h.location);
    // the user's last choice when the dialog first shows; later displays
    // (save, save and new) keep what the user checked meanwhile
    if (!m_noTimeRead) {
        chkbxNoTime->setChecked(KLHistoryEditReadNoTime());
        m_noTimeRead = true;
    }
    edTime->setTime(KLHistoryEditShownTime(h.itemdate, chkbxNoTime->isChecked()));
    edRichViewText->FromStringAnsi(h.text);
    edRichViewText->JumpToEndOfText();
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(h.datecreated.days(), h.creator_nr, h.lastchange.days(), h.lastchangeby_nr);
    m_editable = KLHistoryEditEditable(m_facts, m_isNew, h.user_nr);
    applyEditable();
    if (asStored) {
        // The snapshot is taken of what the controls give back, so later comparisons are like with
        // like. If a stored text "abc" comes back from the editor as rich text with a font table,
        // the record holds that form and the snapshot too, and the entry opens without the
        // modified mark. A new entry counts as changed, skips this step and stays changed.
        ControlsToObject();
        History().TakeSnapshot();
    }
    // Both flags must be back down before the refresh, which returns at once while either is set.
    m_noEvents = was;
    IsDisplayingData = false;
    RefreshModifiedState();
}

void TFrmHistoryEdit::applyEditable()
{
    // Only the rows themselves are switched; Qt disables what is inside a disabled row along with
    // it. Enabling a row does not undo a child's own disabled state, which is why the project
    // picker is set separately.
    for (QWidget *w : paMain->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(m_editable);
    cbProject->setEnabled(m_editable && m_projectSelectable);
    // The button's present state is part of the condition, so this can switch a button off but
    // never on. Switching on is left to RefreshModifiedState.
    for (QWidget *w : {static_cast<QWidget *>(btnOk), static_cast<QWidget *>(btnSave),
                       static_cast<QWidget *>(btnSaveAndNew)})
        w->setEnabled(m_editable && w->isEnabled());
    btnHelp->setEnabled(true);
    btnCancel->setEnabled(true);
}

// Overwrites the record without checking the values and returns whether it now differs from the
// snapshot. It runs on each refresh, so the record follows the controls long before anything is
// saved.
bool TFrmHistoryEdit::ControlsToObject()
{
    TKLHistoryData &h = History().fields;
    h.project_nr = cbProject->project_nr();
    h.user_nr = cbUser->user_nr();
    h.itemdate = KLHistoryEditItemdate(edDate->Date(), edTime->Time(), chkbxNoTime->isChecked());
    h.location = cbLocation->currentText().trimmed();
    h.text = edRichViewText->ToRTFStringAnsi();
    return History().HasChanged();
}

void TFrmHistoryEdit::RefreshModifiedState()
{
    // Without this guard a refresh in the middle of DisplayData would copy half-filled controls
    // over the record being shown.
    if (m_noEvents || !Object() || IsDisplayingData)
        return;
    ControlsToObject();
    TKLHistoryEditInput in;
    const TKLHistoryData &h = History().fields;
    in.textEmpty = edRichViewText->IsEmpty();
    in.project_nr = h.project_nr;
    in.user_nr = h.user_nr;
    in.date = edDate->Date();
    in.changed = History().HasChanged();
    in.editable = m_editable;
    in.noTime = chkbxNoTime->isChecked();
    m_state = KLHistoryEditControls(in);
    const TKLHistoryEditState &s = m_state;
    setWindowTitle(SetModifiedMark(kHistoryCaption, s.modifiedMark));
    const TKLHistoryEditHeader header = KLHistoryEditHeaderOf(AutoCommentPos);
    // Start and stop of a project can bring their own title; with an empty one the standard title
    // stays. The mark is set on the chosen title anew each time.
    dialogheader->SetTitel(SetModifiedMark(header.title.isEmpty() ? KLHistoryEditTitle : header.title,
                                           s.modifiedMark));
    edTime->setEnabled(s.timeEnabled);
    paintMissing(cbProject, s.projectMissing);
    btnOk->setEnabled(s.okEnabled);
    btnSaveAndNew->setEnabled(s.okEnabled);
    btnSave->setEnabled(s.okEnabled);
    btnCancel->setText(s.cancelCaption);
}

bool TFrmHistoryEdit::SaveObject()
{
    if (!m_editable)
        return false;
    // Taken from the controls once more, so the save does not depend on an earlier refresh having
    // run.
    ControlsToObject();
    const bool saved = KLHistoryEditSave(History());
    if (saved) {
        m_isNew = false;
        cbLocation->SaveTextToMRU(true);
        // A user without the right never sees the box, and a hidden box must not add a phrase even
        // if it is checked.
        if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
            edRichViewText->AddTextphrase();
    }
    // Runs after a failed save too, so that the mark and the buttons match the record either way.
    RefreshModifiedState();
    return saved;
}

void TFrmHistoryEdit::PrepareNewObject()
{
    ControlsToObject();
    // The presets must be taken before NewHistory, which clears the record they come from.
    const TKLHistoryEditPresets next = KLHistoryEditNextPresets(History().fields, edDate->Date());
    NewHistory(NewGuidString(), next);
    chkbxAddTextphrase->setChecked(false);
    DisplayData();
    // the day at 00:00 unless the user enters a time
    const bool was = m_noEvents;
    // This has to follow DisplayData, which fills the time from the new record.
    m_noEvents = true;
    edTime->setTime(TDateTime(0));
    m_noEvents = was;
    RefreshModifiedState();
    edRichViewText->setFocus();
}

void TFrmHistoryEdit::showEvent(QShowEvent *event)
{
    const bool first = !m_shown;
    TfrmKLBaseDBObject::showEvent(event);
    if (!first)
        return;
    // Show events come again when a window is hidden and shown; the flag limits the setup below to
    // the first. It also allows the destructor to store the time choice.
    m_shown = true;
    const TKLHistoryEditHeader header = KLHistoryEditHeaderOf(AutoCommentPos);
    if (!header.title.isEmpty()) {
        dialogheader->SetTitel(header.title);
        dialogheader->SetText({header.text});
    }
    edRichViewText->SpellCheckerInitialize();
    // With the whole text selected, typing replaces a preset text at once.
    edRichViewText->selectAll();
    edRichViewText->setFocus();
    // Comes last because the title set above carries no modified mark yet.
    RefreshModifiedState();
}

bool ShowHistoryEditDialog(void *owner, QString &history_nr, const QString &project_nr, const QString &user_nr,
                           TDateTime itemdate, QString &text, const QString &, bool projectSelectable,
                           TKLAutoCommentPos pos, const QString &client_nr)
{
    if (!KLHistoryEditMayOpen(KLHistoryEditFacts()))
        return false;
    // at the stop, not over a history dialog already open
    if (pos == acpStop && qobject_cast<TFrmHistoryEdit *>(QApplication::activeWindow()))
        return false;
    auto *ownerWidget = static_cast<QWidget *>(owner);
    // The form lives on the stack, so each return below destroys it and runs the destructor's
    // write of the time choice.
    TFrmHistoryEdit form(ownerWidget ? ownerWidget : QApplication::activeWindow(), pos);
    form.SetProjectSelectable(projectSelectable);
    form.SetClient_Nr(client_nr);
    if (!history_nr.isEmpty()) {
        if (!form.LoadHistory(history_nr))
            return false;
    } else {
        // The caller's variable takes the new key before the dialog runs and keeps it after a
        // cancel; the return value alone tells whether an entry was saved.
        history_nr = NewGuidString();
        form.NewHistory(history_nr, {project_nr, user_nr, itemdate, text});
    }
    form.setWindowModality(Qt::ApplicationModal);
    if (form.exec() != QDialog::Accepted)
        return false;
    // This is the text as the editor wrote it on the last transfer to the record, so it can differ
    // in form from the text passed in.
    text = form.History().fields.text;
    return true;
}

void KLInstallHistoryEditDialog() { KLShowHistoryEditHook().set(&ShowHistoryEditDialog); }

} // namespace kl
