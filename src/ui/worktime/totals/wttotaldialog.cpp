/*
 * Shows one stored day total and takes back its absence, short-time hours and comment. ShowObject
 * copies the object's fields into the controls; a later change in them runs RefreshModifiedState,
 * which copies the entry back through ControlsToObject, compares it with the loaded values and
 * sets enabling, colours, buttons and title. NoEvents and IsDisplayingData close that path while
 * the controls are being filled, because half-filled controls would overwrite the object. A reload
 * therefore needs LoadObject, ShowObject and RefreshModifiedState in this order. SaveObject copies
 * the entry once more before SaveWTTotalDialog writes it.
 */
#include "wttotaldialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_sysutils.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_imagelistbuttons.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtdefaultdata.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"
#include "wtpairlist.h"
#include "wtpairrecords.h"
#include "wtstampsui.h"
#include "wttotalsrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kl {

namespace {

// Set once Save and new has turned the dialog into a new entry.
bool gWorktimetotalNewEntry = false;

// The edit is filled in whole minutes but shows a rounded hours text such as "2,33 h". Reading
// that text back can miss the minutes it was set from, which is why Entry keeps the two apart.
TqvKLEditDuration *hoursEdit(QWidget *parent, const char *name)
{
    auto *edit = new TqvKLEditDuration(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplaymode(klddmTextualHours);
    edit->setFixedWidth(84);
    return edit;
}

// A label above its hours edit.
QVBoxLayout *hoursColumn(QWidget *parent, const QString &caption, TqvKLEditDuration *edit)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(WTDialogLabel(parent, caption, edit));
    column->addWidget(edit);
    return column;
}

// A lookup combo box with "< kein >" as the entry for no key; rows limits the height of the open
// list, not the records in it.
TqvKLSQLComboBox *sqlCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                           const QString &keyfield, int rows)
{
    TqvKLSQLComboBox *combo = WTLookupCombo(parent, name, sql, display, keyfield, QStringLiteral("< kein >"));
    combo->setMaxVisibleItems(rows);
    return combo;
}

// A panel of a label and the combo box beside it (the combo box moves into it).
QFrame *comboRow(QWidget *parent, const char *name, const QString &caption, TqvKLSQLComboBox *combo)
{
    QFrame *row = WTDialogPanel(parent, name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // With the row as its parent the combo box follows the row's enabled state; paAbsence and
    // paWorkmodel are locked and opened that way.
    combo->setParent(row);
    layout->addWidget(WTDialogLabel(row, caption, combo, 112));
    layout->addWidget(combo, 1);
    return row;
}

// Rounded, not cut: a stored 1.99999 h shows as 2:00, within half a minute of
// the stored value, so an untouched edit never counts as a change.
int minutesOf(double hours)
{
    // 1.99999 * 60 = 119.9994 rounds to 120, where a plain cast to int would give 119. The
    // rounding error is at most half a minute, the tolerance WTTotalEntryToData allows when it
    // compares the minutes with the stored hours.
    return int(std::lround(hours * 60.0));
}

} // namespace

bool ShowWorktimetotalEdit(QWidget *owner, const QString &Worktimetotal_nr)
{
    return WTShowStoredRecord<TfrmWorktimetotalEditWT>(owner, kWTRightViewDayTotals, Worktimetotal_nr,
                                                       [&](TfrmWorktimetotalEditWT &form) {
                                                           // The flag belongs to the whole program, not to one
                                                           // dialog. Left set by an earlier NewObject, it would
                                                           // give a stored day total the title of a new entry
                                                           // in showEvent.
                                                           gWorktimetotalNewEntry = false;
                                                           form.worktimetotal_nr = Worktimetotal_nr;
                                                       });
}

TfrmWorktimetotalEditWT::TfrmWorktimetotalEditWT(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmWorktimetotalEditWT"))
{
    setWindowTitle(QStringLiteral("Tagessumme"));
    SetHelpTopic(QStringLiteral("worktimetotal_edit.htm"));
    dialogheader->SetTitel(QStringLiteral("Tagessumme bearbeiten"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // objWorktimetotal() casts the base form's object to this type without a check, so the type
    // created here and the cast must stay the same.
    SetObject(std::make_unique<TWTObjectWorktimetotalDB>(KLDBMainConnection()));
    BuildControls();
    ConnectEvents();
    resize(640, 520);
    setMinimumSize(560, 460);
}

// Dereferences the pointer as it is, so an object must be set. ShowObject, SaveObject,
// ControlsToObject and RefreshModifiedState ask Object() before they come here.
TWTObjectWorktimetotalDB &TfrmWorktimetotalEditWT::objWorktimetotal() const
{
    return *static_cast<TWTObjectWorktimetotalDB *>(Object());
}

// The panels are nested so that a few switches lock the right controls: paData holds the user row,
// paDetail and the comment; paDetail holds times, hours, absence and work model. A Qt widget is
// disabled with its parent, so RefreshModifiedState locks the page through paData, and through
// paDetail all but the user row and the comment.
void TfrmWorktimetotalEditWT::BuildControls()
{
    auto *mainLayout = new QVBoxLayout(paMain);
    mainLayout->setContentsMargins(8, 8, 8, 4);
    pcMain = new QTabWidget(paMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setTabPosition(QTabWidget::South);
    mainLayout->addWidget(pcMain);

    // ---- page "Daten"
    auto *tsData = new QWidget(pcMain);
    tsData->setObjectName(QStringLiteral("tsData"));
    auto *page = new QVBoxLayout(tsData);
    page->setContentsMargins(6, 6, 6, 6);
    lbMessageIsBlocked =
        WTMessageLine(tsData, "lbMessageIsBlocked", kllbmtWarningSmall, kWTTotalBlockedText.toString());
    page->addWidget(lbMessageIsBlocked);

    paData = WTDialogPanel(tsData, "paData");
    auto *data = new QVBoxLayout(paData);
    data->setContentsMargins(0, 0, 0, 0);

    const TWTUserRow user = BuildWTUserRow(paData, QStringLiteral("Mitarbeiter"), 112);
    paUser = user.panel;
    cbUser = user.user;
    // Employee and date tell which day the total belongs to, so both are shown but not changed
    // here. The button beside the employee is switched on its own by RefreshModifiedState.
    cbUser->setEnabled(false);
    btnEditUser = user.editUser;
    data->addWidget(paUser);

    paDetail = WTDialogPanel(paData, "paDetail");
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 4, 0, 0);
    auto *dateRow = new QHBoxLayout;
    edDate = WTDatePicker(paDetail, "edDate", QStringLiteral("Datum wählen"));
    edDate->setEnabled(false);
    edWeekday = new QLineEdit(paDetail);
    edWeekday->setObjectName(QStringLiteral("edWeekday"));
    edWeekday->setReadOnly(true);
    edWeekday->setEnabled(false);
    edWeekday->setFixedWidth(36);
    edFromtime = MakeWTTimeEdit(paDetail, QStringLiteral("edFromtime"));
    edTilltime = MakeWTTimeEdit(paDetail, QStringLiteral("edTilltime"));
    auto *lbFrom = WTDialogLabel(paDetail, QStringLiteral("&Anfang"), edFromtime);
    auto *lbTill = WTDialogLabel(paDetail, QStringLiteral("&Ende"), edTilltime);
    lbFrom->setObjectName(QStringLiteral("lbFromtime"));
    lbTill->setObjectName(QStringLiteral("lbTilltime"));
    dateRow->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Datum"), edDate, 112));
    dateRow->addWidget(edDate);
    dateRow->addWidget(edWeekday);
    dateRow->addSpacing(12);
    dateRow->addWidget(lbFrom);
    dateRow->addWidget(edFromtime);
    dateRow->addWidget(lbTill);
    dateRow->addWidget(edTilltime);
    dateRow->addStretch();
    detail->addLayout(dateRow);

    auto *hoursRow = new QHBoxLayout;
    // 112 is the label width of the rows above and below; the left margin moves the hours columns
    // past it, in line with the edits of those rows.
    hoursRow->setContentsMargins(112 + 6, 2, 0, 2);
    edActualhours = hoursEdit(paDetail, "edActualhours");
    edTargethours = hoursEdit(paDetail, "edTargethours");
    edOvertimehours = hoursEdit(paDetail, "edOvertimehours");
    edBreakhours = hoursEdit(paDetail, "edBreakhours");
    // These four hours are shown only. Entry does not read them, so opening them would not be
    // enough to have a typed value saved.
    for (TqvKLEditDuration *edit : {edActualhours, edTargethours, edOvertimehours, edBreakhours})
        edit->setEnabled(false);
    hoursRow->addLayout(hoursColumn(paDetail, QStringLiteral("Ist-Stunden"), edActualhours));
    hoursRow->addLayout(hoursColumn(paDetail, QStringLiteral("Sollstunden"), edTargethours));
    hoursRow->addLayout(hoursColumn(paDetail, QStringLiteral("Überstunden"), edOvertimehours));
    hoursRow->addLayout(hoursColumn(paDetail, QStringLiteral("Pause"), edBreakhours));
    // The short-time hours get a panel of their own because, unlike the four edits before them,
    // they are opened for short-time absences; disabling the panel greys the caption along with
    // the edit.
    paShortwork = WTDialogPanel(paDetail, "paShortwork");
    auto *shortwork = new QVBoxLayout(paShortwork);
    shortwork->setContentsMargins(0, 0, 0, 0);
    edShortworkhours = hoursEdit(paShortwork, "edShortworkhours");
    shortwork->addLayout(hoursColumn(paShortwork, QStringLiteral("Kurzarbeit"), edShortworkhours));
    hoursRow->addWidget(paShortwork);
    hoursRow->addStretch();
    detail->addLayout(hoursRow);

    cbAbsencetype = sqlCombo(paDetail, "cbAbsencetype",
                             QStringLiteral("select absencetypename, absencetype_nr from absencetypes where storniert "
                                            "is null and active = 1 and absencetype_nr <>:emptyguid order by "
                                            "absencetypename"),
                             QStringLiteral("absencetypename"), QStringLiteral("absencetype_nr"), 20);
    paAbsence = comboRow(paDetail, "paAbsence", QStringLiteral("Abwesenheit"), cbAbsencetype);
    detail->addWidget(paAbsence);
    cbWorkmodel = sqlCombo(paDetail, "cbWorkmodel",
                           QStringLiteral("select weekmodelname, workmodelweek_nr from workmodelweeks where storniert "
                                          "is null and active = 1 order by weekmodelname"),
                           QStringLiteral("weekmodelname"), QStringLiteral("workmodelweek_nr"), 12);
    paWorkmodel = comboRow(paDetail, "paWorkmodel", QStringLiteral("Arbeitszeitmodell"), cbWorkmodel);
    // The work model is shown only and no refresh opens it again. The row still matters for
    // saving: without a work model in the fields the save button stays disabled.
    paWorkmodel->setEnabled(false);
    detail->addWidget(paWorkmodel);
    data->addWidget(paDetail);

    // The comment is not part of the detail panel: it stays open without the edit right.
    const TWTPlainComment comment = BuildWTPlainComment(paData, data);
    edComment = comment.edit;
    lbComment = comment.label;
    chkbxAddTextphrase = comment.addTextphrase;
    page->addWidget(paData, 1);
    pcMain->addTab(tsData, QStringLiteral("Daten"));

    // ---- page "Zeitstempel": the day's stamp pairs (kept in the form, not shown)
    auto *tsStamps = new QWidget(pcMain);
    tsStamps->setObjectName(QStringLiteral("tsWorktimestamps"));
    auto *stamps = new QVBoxLayout(tsStamps);
    stamps->setContentsMargins(0, 0, 0, 0);
    vtvWorktimestamps = new TqvWTTreeWorktimestampPairs(tsStamps);
    vtvWorktimestamps->setObjectName(QStringLiteral("vtvWorktimestamps"));
    vtvWorktimestamps->SetTreeGUID(QStringLiteral("{9175F25F-9E61-4DC9-8F86-CB2978010F5B}"));
    vtvWorktimestamps->SetObjectname(QStringLiteral("Arbeitszeitstempel"));
    TqvWTTreeWorktimestampPairsColumns columns;
    for (auto c : {wtwtspDate, wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode, wtwtspManualEntry,
                   wtwtspComment})
        columns.include(c);
    vtvWorktimestamps->SetColumnsAvailable(columns);
    stamps->addWidget(vtvWorktimestamps);
    pcMain->addTab(tsStamps, QStringLiteral("Zeitstempel"));
    // The stamp page has index 1 because tsData was added first. The currentChanged handler in
    // ConnectEvents relies on the same index, so a page inserted before it would have to change
    // both places.
    pcMain->setTabVisible(1, false);
}

void TfrmWorktimetotalEditWT::ConnectEvents()
{
    // ShowObject fills these controls with NoEvents set, so its own changes do not count as input
    // of the user.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };
    connect(cbAbsencetype, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    connect(cbWorkmodel, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    // Both signals are needed to catch a typed text as well as a picked one. One change may
    // refresh twice, which does no harm: a refresh derives the state anew from the controls and
    // the loaded values.
    connect(edShortworkhours, &QComboBox::editTextChanged, this, refresh);
    connect(edShortworkhours, &QComboBox::currentTextChanged, this, refresh);
    // a change of the comment always refreshes
    connect(edComment, &QTextEdit::textChanged, this, [this] { RefreshModifiedState(); });
    ConnectWTUserEdit(this, qobject_cast<QPushButton *>(btnEditUser), cbUser, false);
    // The stamps are read on a switch to their page and not with the day total, so opening the
    // dialog does not wait for them.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && Object())
            vtvWorktimestamps->Read();
    });
    connect(vtvWorktimestamps, &TqvKLCustomTree::OnBeforeRead, this, [this] { BeforeReadStamps(); });
    // A new pair, a new break and a closed pair change the day's stamps, so the day total is read
    // again. ShowObject must come before the refresh: ControlsToObject would otherwise copy the
    // old control values into the freshly loaded fields.
    connect(vtvWorktimestamps, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &) {
        if (command != pmcwtspNew && command != pmcwtspNewBreak && command != pmcwtspFinalizeTimestamp)
            return;
        LoadObject(worktimetotal_nr);
        ShowObject();
        RefreshModifiedState();
    });
    cbAbsencetype->Open();
    cbWorkmodel->Open();
}

// Runs before each read of the list and takes employee and day from the object, so the list
// follows a reload. From and till are the same date, which limits the list to one day.
void TfrmWorktimetotalEditWT::BeforeReadStamps()
{
    const TWTWorktimetotalData &f = objWorktimetotal().fields;
    vtvWorktimestamps->MasterUser_Nr = f.user_nr;
    vtvWorktimestamps->SetFilterDate(klfdDateUserdefined);
    vtvWorktimestamps->FilterDateFrom = DateOf(f.fromtime);
    vtvWorktimestamps->FilterDateTill = DateOf(f.fromtime);
}

// The key and the blocked state are taken from the loaded row, not from the argument, and stay as
// they were when the base form cannot load it.
bool TfrmWorktimetotalEditWT::LoadObject(const QString &key)
{
    if (!TfrmKLBaseDBObject::LoadObject(key))
        return false;
    worktimetotal_nr = objWorktimetotal().fields.worktimetotal_nr;
    IsBlocked = WTTotalIsBlocked(objWorktimetotal().fields.monthtotalrequest_nr);
    return true;
}

// Fills the controls from the fields and does not refresh the state itself; the stamp command
// handler, for one, calls RefreshModifiedState afterwards. IsDisplayingData gets its former value
// back, so a caller that had set it keeps it, while NoEvents is cleared in any case.
void TfrmWorktimetotalEditWT::ShowObject()
{
    if (!Object())
        return;
    const bool wasDisplaying = IsDisplayingData;
    NoEvents = true;
    IsDisplayingData = true;
    const TWTWorktimetotalData &f = objWorktimetotal().fields;
    cbUser->setUser_nr(f.user_nr);
    edDate->setDate(DateOf(f.fromtime));
    edFromtime->setTime(TimeOf(f.fromtime));
    edTilltime->setTime(TimeOf(f.tilltime));
    edActualhours->setMinutesTotal(minutesOf(f.actualhours));
    edTargethours->setMinutesTotal(minutesOf(f.targethours));
    edOvertimehours->setMinutesTotal(minutesOf(f.overtimehours));
    edBreakhours->setMinutesTotal(minutesOf(f.breakhours));
    edShortworkhours->setMinutesTotal(minutesOf(f.shortworkhours));
    // Minutes and text are remembered as a pair, and the text only after setMinutesTotal has
    // produced it. Entry compares with this text to see whether the user has touched the edit.
    m_shownShortworkMinutes = minutesOf(f.shortworkhours);
    m_shownShortworkText = edShortworkhours->currentText();
    // An unset key is turned into kWTEmptyKey, so a row holding an empty text and one holding the
    // empty GUID look the same. WTTotalEntryToData restores the spelling of the row.
    cbWorkmodel->SetGUID_Nr(IsGUIDSet(f.workmodelweek_nr) ? f.workmodelweek_nr : QString::fromUtf16(kWTEmptyKey));
    cbAbsencetype->SetGUID_Nr(IsGUIDSet(f.absencetype_nr) ? f.absencetype_nr : QString::fromUtf16(kWTEmptyKey));
    edComment->clear();
    edComment->setPlainText(WTTotalShownComment(f.comment));
    edComment->JumpToEndOfText();
    IsBlocked = WTTotalIsBlocked(f.monthtotalrequest_nr);
    IsDisplayingData = wasDisplaying;
    NoEvents = false;
}

TWTTotalDialogEntry TfrmWorktimetotalEditWT::Entry() const
{
    TWTTotalDialogEntry entry;
    entry.absencetype_nr = cbAbsencetype->GUID_Nr();
    // The hours text ("2,33 h") is coarser than the minutes it shows: read it
    // only once the user has typed or picked another one.
    entry.shortworkminutes = edShortworkhours->currentText() == m_shownShortworkText
                                 ? m_shownShortworkMinutes
                                 : edShortworkhours->MinutesTotal();
    entry.comment = edComment->toPlainText();
    entry.addtextphrase = chkbxAddTextphrase->isChecked();
    return entry;
}

// The result tells whether the object now differs from its loaded state, not whether the copying
// worked. fields_unmodified serves as the base of the merge, so a change the user takes back
// leaves no difference behind.
bool TfrmWorktimetotalEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTObjectWorktimetotalDB &object = objWorktimetotal();
    const TWTTotalDialogEntry entry = Entry();
    // Asks with the absence just chosen, not the loaded one: on a switch to a short-time type the
    // hours count at once, and on a switch away from it the loaded hours come back.
    const bool shortwork = WTTotalShortworkEditable(entry.absencetype_nr, ReadWTTotalDialogRights(), IsBlocked);
    WTTotalEntryToData(entry, object.fields_unmodified, shortwork, object.fields);
    return object.HasChanged();
}

// Derives the whole state again on each call, so it can be called at any time; with NoEvents set
// or without an object it does nothing.
void TfrmWorktimetotalEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the fields are the source and the controls may still hold the
    // previous day total, so nothing is copied back then.
    if (!IsDisplayingData)
        ControlsToObject();
    TWTObjectWorktimetotalDB &object = objWorktimetotal();
    m_state = RefreshWTTotalDialogState(object.fields, object.HasChanged(), IsBlocked, ReadWTTotalDialogRights());
    paDetail->setEnabled(m_state.detailEnabled);
    btnEditUser->setEnabled(m_state.editUserEnabled);
    edWeekday->setText(edDate->Date() > 0 ? FormatDateTime(QStringLiteral("ddd"), edDate->Date()) : QString());
    lbMessageIsBlocked->setVisible(m_state.blocked);
    SetWTRequiredColour(cbUser, m_state.userValid);
    SetWTRequiredColour(edDate, m_state.dateValid);
    edFromtime->setEnabled(false);
    edTilltime->setEnabled(false);
    paShortwork->setEnabled(m_state.shortworkEnabled);
    paAbsence->setEnabled(m_state.absenceEnabled);
    // Blocking closes the comment too, as it lies in paData. A missing edit right closes just
    // paDetail, and the comment stays open.
    paData->setEnabled(!m_state.blocked);
    vtvWorktimestamps->SetReadOnly(m_state.blocked);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
    setWindowTitle(SetModifiedMark(windowTitle(), m_state.modifiedMark));
}

// The refresh at the end runs after a failure as well: the entry then stays in the controls and
// still counts as changed, so the user can try again.
bool TfrmWorktimetotalEditWT::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the controls as they stand, so the save does not depend on an earlier refresh having
    // copied the last change.
    ControlsToObject();
    TWTObjectWorktimetotalDB &object = objWorktimetotal();
    const bool ok =
        SaveWTTotalDialog(this, object, object.fields_unmodified.absencetype_nr, chkbxAddTextphrase->isChecked());
    QApplication::restoreOverrideCursor();
    if (ok) {
        // The tick is for one save; left set, the next save would add the comment as a text phrase
        // again.
        chkbxAddTextphrase->setChecked(false);
        worktimetotal_nr = object.fields.worktimetotal_nr;
    }
    RefreshModifiedState();
    return ok;
}

// Sets the keys of a cleared object. An empty employee means the current user, who is the creator
// in either case; an empty absence becomes kWTEmptyKey.
bool TfrmWorktimetotalEditWT::InitNewWorktimetotal(const QString &key, const QString &user_nr,
                                                   const QString &absencetype_nr)
{
    TWTWorktimetotalData &f = objWorktimetotal().fields;
    f.worktimetotal_nr = key;
    f.user_nr = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    f.creator_nr = KLCurrentUserNr();
    f.absencetype_nr = absencetype_nr.isEmpty() ? QString::fromUtf16(kWTEmptyKey) : absencetype_nr;
    return true;
}

// Carries employee and absence over to the new entry. Both must be read from the controls before
// ShowObject, which fills these from the cleared object.
void TfrmWorktimetotalEditWT::NewObject()
{
    gWorktimetotalNewEntry = true;
    const QString user = cbUser->user_nr();
    const QString absence = cbAbsencetype->GUID_Nr();
    objWorktimetotal().Clear();
    InitNewWorktimetotal(NewGuidString(), user, absence);
    ShowObject();
    edDate->setFocus();
}

void TfrmWorktimetotalEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    // The title is set before the refresh, which puts the modified mark on whatever title it
    // finds; set afterwards it would wipe out the mark. With a month request the title stays as it
    // is.
    if (!IsGUIDSet(objWorktimetotal().fields.monthtotalrequest_nr))
        setWindowTitle(QStringLiteral("Tagessumme") + QLatin1Char(' ')
                       + (gWorktimetotalNewEntry ? QStringLiteral("nachtragen") : QStringLiteral("Bearbeiten")));
    RefreshModifiedState();
    edComment->SpellCheckerInitialize();
    pcMain->setCurrentIndex(0);
    if (!gWorktimetotalNewEntry && !IsGUIDSet(objWorktimetotal().fields.monthtotalrequest_nr)) {
        edComment->setFocus();
        edComment->JumpToEndOfText();
    }
}

} // namespace kl
