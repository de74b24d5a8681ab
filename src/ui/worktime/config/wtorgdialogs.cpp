/*
 * Runs the modal dialogs for editing and creating sites and departments. The openers check rights
 * and key, build a form, load or initialise its object and report whether the dialog ended other
 * than rejected. The base class moves data between controls and object and refreshes the button
 * state after each change; the two derived classes add their own field, an embedded list and the
 * references through which the base reaches their data. Control changes pass through Refresh,
 * which is muted while ShowObject fills the controls. Whether the site dialog works on a new site
 * is kept in one file-wide flag, so the openers set it before the dialog runs.
 */
#include "wtorgdialogs.h"

#include "wtentrywidgets.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_formstyle.h"
#include "kl_imagelistbuttons.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klcustomtree.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtdefaultdata.h"
#include "wtobjects.h"
#include "wtstampsui.h"

#include <QApplication>
#include <QGridLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kl {

namespace {

// Whether the site dialog works on a new site: cleared by the edit opener,
// set by the new opener and by Save-and-new.
bool gCompanysiteNew = false;

// Serves both as the combo boxes' empty entry and as the calendar of a new site, so a new site
// starts on "< kein >".
QString emptyKey()
{
    return QString::fromUtf16(kWTEmptyKey);
}

// Only configures the box. The query is opened later, in the showEvent of the dialog that owns it.
TqvKLSQLComboBox *sqlCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                           const QString &keyfield, const QString &emptyText, int lines)
{
    auto *combo = new TqvKLSQLComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->SetSQL({sql});
    combo->SetDisplayFieldname(display);
    combo->SetKeyFieldname(keyfield);
    combo->SetEmptyText(emptyText);
    combo->SetEmptyGUID(emptyKey());
    combo->setMaxVisibleItems(lines);
    return combo;
}

// Common path of both edit openers. False means a missing right, an unusable key, a failed load or
// a rejected dialog; the caller cannot tell these apart.
template <typename Form>
bool showEdit(TWTOrgKind kind, QWidget *owner, const QString &key, const std::function<void(Form &)> &prepare)
{
    const TWTOrgDialogKind &k = WTOrgDialogKind(kind);
    // The view right is enough to open the dialog. Without the edit right RefreshModifiedState
    // then disables the detail fields and the save buttons.
    if (!KLHasAnyRight({k.viewRight, k.editRight}))
        return false;
    if (key.trimmed().isEmpty() || !KLIsGuidKeyText(key))
        return false;
    Form form(KLDialogOwner(owner));
    // Must run before LoadObject, so that the form's key and, for a site, the cleared new flag are
    // in place when the data arrives.
    prepare(form);
    if (!form.LoadObject(key))
        return false;
    return form.exec() != QDialog::Rejected;
}

} // namespace

// ---- openers

bool ShowCompanysiteEdit(QWidget *owner, const QString &key)
{
    return showEdit<TfrmCompanysiteEditWT>(TWTOrgKind::Companysite, owner, key, [&](TfrmCompanysiteEditWT &form) {
        gCompanysiteNew = false;
        form.companysite_nr = key;
    });
}

bool ShowCompanysiteNew(QWidget *owner, QString &key)
{
    if (!KLHasRight(WTOrgDialogKind(TWTOrgKind::Companysite).createRight))
        return false;
    TfrmCompanysiteEditWT form(KLDialogOwner(owner));
    // The caller's key is filled before the dialog runs, so it holds a fresh GUID even after a
    // cancel; the return value decides whether it may be used. Without the create right it is left
    // alone.
    key = NewGuidString();
    gCompanysiteNew = true;
    form.InitNewObject(key);
    return form.exec() != QDialog::Rejected;
}

bool ShowDepartmentEdit(QWidget *owner, const QString &key)
{
    return showEdit<TfrmDepartmentEditWT>(TWTOrgKind::Department, owner, key,
                                          [&](TfrmDepartmentEditWT &form) { form.department_nr = key; });
}

bool ShowDepartmentNew(QWidget *owner, QString &key, const QString &companysite_nr)
{
    if (!KLHasRight(WTOrgDialogKind(TWTOrgKind::Department).createRight))
        return false;
    TfrmDepartmentEditWT form(KLDialogOwner(owner));
    key = NewGuidString();
    // The caller's site is preset in the new department; the user can still change it in the site
    // box.
    form.InitNewObject(key, companysite_nr);
    return form.exec() != QDialog::Rejected;
}

// ---- the common base

TfrmWTOrgEditBase::TfrmWTOrgEditBase(QWidget *owner, TWTOrgKind kind)
    : TfrmKLBaseDBObject(owner, WTOrgDialogKind(kind).formName), m_kind(WTOrgDialogKind(kind))
{
    // Builds what both dialogs share. The derived constructors run afterwards and rely on paDetail
    // having a grid layout and gbList having a layout to add to.
    setWindowTitle(m_kind.caption);
    SetHelpTopic(m_kind.helpTopic);
    dialogheader->SetTitel(m_kind.title);
    dialogheader->hide();
    btnSaveAndNew->hide();
    btnSave->show();

    m_main = new QVBoxLayout(paMain);
    m_main->setContentsMargins(10, 10, 10, 6);

    // Holds every control that needs the edit right, so one setEnabled call switches them
    // together. The comment panel is a separate frame and is not affected.
    paDetail = new QFrame(paMain);
    paDetail->setObjectName(QStringLiteral("paDetail"));
    auto *detail = new QGridLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setHorizontalSpacing(8);
    edName = new QLineEdit(paDetail);
    edName->setObjectName(QStringLiteral("edName"));
    lbName = new QLabel(m_kind.nameLabel, paDetail);
    lbName->setBuddy(edName);
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"), paDetail);
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    paSupervisor = new QFrame(paDetail);
    paSupervisor->setObjectName(QStringLiteral("paSupervisor"));
    auto *sup = new QHBoxLayout(paSupervisor);
    sup->setContentsMargins(0, 0, 0, 0);
    sup->setSpacing(0);
    edSupervisor = new TKLPickUser(paSupervisor);
    edSupervisor->setObjectName(QStringLiteral("edSupervisor"));
    edSupervisor2 = new TKLPickUser(paSupervisor);
    edSupervisor2->setObjectName(QStringLiteral("edSupervisor2"));
    for (TKLPickUser *p : {edSupervisor, edSupervisor2}) {
        p->setEmptyUserText(QString());
        p->setShowSYSTEMOnEmptyUser(false);
        // The pickers report changes through a callback member instead of a signal, so they are
        // wired here and not with the connects at the end.
        p->OnChange = [this](QObject *) { Refresh(); };
        sup->addWidget(p, 1);
    }
    // Grid rows 0 and 2 are left free on purpose for the derived dialogs: the department puts its
    // site box in row 0, the site its holiday calendar in row 2.
    detail->addWidget(lbName, 1, 0);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(edName, 1);
    nameRow->addWidget(chkbxActive);
    detail->addLayout(nameRow, 1, 1);
    auto *lbSupervisor = new QLabel(QStringLiteral("Vorgesetzter"), paDetail);
    lbSupervisor->setBuddy(edSupervisor);
    detail->addWidget(lbSupervisor, 3, 0);
    detail->addWidget(paSupervisor, 3, 1);
    detail->setColumnStretch(1, 1);
    m_main->addWidget(paDetail);

    paComment = new QFrame(paMain);
    paComment->setObjectName(QStringLiteral("paComment"));
    auto *commentLayout = new QVBoxLayout(paComment);
    commentLayout->setContentsMargins(0, 6, 0, 0);
    edRichViewText = new TqvKLRichViewEdit(paComment);
    edRichViewText->setObjectName(QStringLiteral("edRichViewText"));
    // The comment is kept as plain text: ShowObject sets it with setPlainText and ControlsToObject
    // reads it with toPlainText, so formatting would be lost.
    edRichViewText->setAcceptRichText(false);
    edRichViewText->SetTextformat(klrvtfText);
    edRichViewText->SetTextphrasesGroupID(kltpTimestamp);
    edRichViewText->SetSettingsGUID(QStringLiteral("{53414DEB-23E2-46C0-91CC-D9E29B871E6B}"));
    edRichViewText->setFont(QFont(QStringLiteral("Arial"), 10));
    edRichViewText->Loaded();
    chkbxAddTextphrase = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paComment);
    chkbxAddTextphrase->setObjectName(QStringLiteral("chkbxAddTextphrase"));
    chkbxAddTextphrase->setLayoutDirection(Qt::RightToLeft);
    // Keeps the check box out of the tab order, and clicking it does not take the focus from the
    // editor.
    chkbxAddTextphrase->setFocusPolicy(Qt::NoFocus);
    auto *commentHead = new QHBoxLayout;
    auto *lbComment = new QLabel(QStringLiteral("&Kommentar"), paComment);
    lbComment->setBuddy(edRichViewText);
    commentHead->addWidget(lbComment, 1);
    commentHead->addWidget(chkbxAddTextphrase);
    commentLayout->addLayout(commentHead);
    commentLayout->addWidget(edRichViewText, 1);
    m_main->addWidget(paComment, 1);

    gbList = new QGroupBox(paMain);
    gbList->setObjectName(QStringLiteral("gbList"));
    // The layout installs itself on gbList through its parent argument; the derived constructors
    // fetch it again with gbList->layout().
    new QVBoxLayout(gbList);
    m_main->addWidget(gbList, 2);

    connect(edName, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(chkbxActive, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(edRichViewText, &QTextEdit::textChanged, this, [this] { Refresh(); });

    resize(560, 560);
    setMinimumSize(480, 460);
}

// Entry point of all control signals. NoEvents mutes it while ShowObject writes to the controls.
void TfrmWTOrgEditBase::Refresh()
{
    if (!NoEvents)
        RefreshModifiedState();
}

void TfrmWTOrgEditBase::ShowObject()
{
    if (!Object())
        return;
    // The old values are saved and put back instead of simply cleared, so a call made while events
    // are already muted does not unmute them too early.
    const bool wasNoEvents = NoEvents;
    const bool wasDisplaying = IsDisplayingData;
    // Without these flags the first setText would trigger a refresh that copies the still unfilled
    // controls back into the object and overwrites the data about to be shown.
    NoEvents = true;
    IsDisplayingData = true;
    const TFieldRefs f = Fields();
    edName->setText(f.name);
    chkbxActive->setChecked(f.active);
    // An unset key, whether empty or the empty GUID, is shown as an empty picker; ControlsToObject
    // knows both forms and does not count the difference as a change.
    edSupervisor->setUser_nr(IsGUIDSet(f.supervisor_nr) ? f.supervisor_nr : QString());
    edSupervisor2->setUser_nr(IsGUIDSet(f.supervisor2_nr) ? f.supervisor2_nr : QString());
    ShowKindFields();
    edRichViewText->clear();
    edRichViewText->setPlainText(WTOrgShownComment(f.comment, comment));
    edRichViewText->JumpToEndOfText();
    IsDisplayingData = wasDisplaying;
    NoEvents = wasNoEvents;
    // The flag is set when setVisible has just read the list. It saves one read only; later calls,
    // for example from Save-and-new, read again.
    if (m_listReadBeforeShow)
        m_listReadBeforeShow = false;
    else
        ReadEmbedded();
}

// Reads the embedded list before the window appears, so it is already filled when first seen. The
// isVisible test limits this to a real change from hidden to shown.
void TfrmWTOrgEditBase::setVisible(bool visible)
{
    if (visible && !isVisible() && Object() && embedded.tree) {
        ReadEmbedded();
        m_listReadBeforeShow = true;
    }
    TfrmKLBaseDBObject::setVisible(visible);
    // Cleared even if no ShowObject ran during the show; otherwise the next one would wrongly skip
    // its read.
    m_listReadBeforeShow = false;
}

// Copies the controls into the object and tells whether it now differs from its snapshot. Fields()
// returns references, so the assignments below write straight into the object's data.
bool TfrmWTOrgEditBase::ControlsToObject()
{
    if (!Object())
        return false;
    TFieldRefs f = Fields();
    f.name = edName->text();
    f.active = chkbxActive->isChecked();
    f.comment = WTOrgStoredComment(edRichViewText->toPlainText());
    // an empty picker keeps an unset stored key as it was (empty or the empty GUID)
    const auto pick = [](const TKLPickUser *p, QString &stored) {
        const QString key = p->user_nr();
        // Cases: picker empty and stored key unset, nothing is touched and HasChanged stays quiet;
        // picker empty and a user stored, the key becomes an empty string; a user picked, that key
        // is stored.
        if (IsGUIDSet(key) || IsGUIDSet(stored))
            stored = IsGUIDSet(key) ? key : QString();
    };
    pick(edSupervisor, f.supervisor_nr);
    pick(edSupervisor2, f.supervisor2_nr);
    KindControlsToObject();
    return Object()->HasChanged();
}

// Brings object, state and controls into line, in this order: controls into the object, object and
// rights into the state, state onto the controls. Any other order would judge or show outdated
// values.
void TfrmWTOrgEditBase::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // While data is being displayed the object is the source and the controls may be half filled,
    // so nothing is copied back.
    if (!IsDisplayingData)
        ControlsToObject();
    // The derived dialog supplies only its own inputs; the common ones are filled in below. This
    // has to follow ControlsToObject because the department reads its site key from the object.
    TWTOrgDialogInput in = KindInput();
    in.editRight = KLHasRight(m_kind.editRight);
    in.mainEnabled = paMain->isEnabled();
    in.name = edName->text();
    in.changed = Object()->HasChanged();
    m_state = WTOrgDialogState(in);
    setWindowTitle(SetModifiedMark(m_kind.caption, m_state.modifiedMark));
    paDetail->setEnabled(m_state.detailEnabled);
    // Comes after m_state is set, since the derived versions read it through State().
    RefreshKind();
    // The comment stays reachable without the edit right. Typing there may mark the object as
    // changed, but saveEnabled also needs the right and stays false.
    paComment->setEnabled(true);
    edRichViewText->setEnabled(true);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
}

bool TfrmWTOrgEditBase::SaveObject()
{
    if (!Object())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reads the controls once more, so the save does not depend on an earlier refresh. Fields() is
    // taken afterwards and gives the name and key to be written.
    ControlsToObject();
    const TFieldRefs f = Fields();
    const bool ok = SaveWTOrgObject(this, m_kind.kind, *Object(), f.name, f.key);
    QApplication::restoreOverrideCursor();
    // A text phrase is added only once the object is written; a refused save or an empty comment
    // adds none.
    if (ok && chkbxAddTextphrase->isChecked() && !f.comment.isEmpty())
        edRichViewText->AddTextphrase(f.comment);
    // Runs after a failure as well. After a success the new snapshot makes HasChanged false, so
    // saving is disabled and the cancel button reads "Schließen".
    RefreshModifiedState();
    return ok;
}

void TfrmWTOrgEditBase::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    activateWindow();
    RefreshModifiedState();
    edRichViewText->SpellCheckerInitialize();
    paSupervisorResize();
}

bool TfrmWTOrgEditBase::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is tested first because events can arrive before the constructor has created the
    // editor.
    if (edRichViewText && (watched == edRichViewText || watched == edRichViewText->viewport())) {
        // Escape in the editor acts like the cancel button and is consumed here, so neither the
        // editor nor the dialog handles it a second time.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            btnCancel->click();
            return true;
        }
        // Entering the editor selects the whole comment, so the next typed character replaces it.
        // Only the editor itself is matched, not its viewport.
        if (event->type() == QEvent::FocusIn && watched == edRichViewText)
            edRichViewText->selectAll();
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

void TfrmWTOrgEditBase::resizeEvent(QResizeEvent *event)
{
    TfrmKLBaseDBObject::resizeEvent(event);
    paSupervisorResize();
}

void TfrmWTOrgEditBase::paSupervisorResize()
{
    // each picker gets half of the row: equal stretch, no fixed widths
    if (auto *row = paSupervisor ? qobject_cast<QHBoxLayout *>(paSupervisor->layout()) : nullptr) {
        row->setStretch(0, 1);
        row->setStretch(1, 1);
    }
}

// ---- the company-site dialog

TfrmCompanysiteEditWT::TfrmCompanysiteEditWT(QWidget *owner) : TfrmWTOrgEditBase(owner, TWTOrgKind::Companysite)
{
    // The object must exist before anything calls objCompanysite(), which casts Object() without a
    // check.
    SetObject(std::make_unique<TWTObjectCompanySiteDB>(KLDBMainConnection()));
    cbHolidaycalendar = sqlCombo(paDetail, "cbHolidaycalendar",
                                 QStringLiteral("select calendarname, holidaycalendar_nr from holidaycalendars where "
                                                "storniert is null and active = 1 order by calendarname"),
                                 QStringLiteral("calendarname"), QStringLiteral("holidaycalendar_nr"),
                                 QStringLiteral("< kein >"), 20);
    lbHolidaycalendar = new QLabel(QStringLiteral("Feiertagskalender"), paDetail);
    lbHolidaycalendar->setObjectName(QStringLiteral("lbHolidaycalendar"));
    lbHolidaycalendar->setBuddy(cbHolidaycalendar);
    auto *grid = static_cast<QGridLayout *>(paDetail->layout());
    grid->addWidget(lbHolidaycalendar, 2, 0);
    grid->addWidget(cbHolidaycalendar, 2, 1);
    connect(cbHolidaycalendar, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Refresh(); });
    connect(cbHolidaycalendar, &TqvKLSQLComboBoxCustom::OnClick, this, [this] { Refresh(); });

    gbList->setTitle(QStringLiteral("Abteilungen"));
    // The list comes from a registered maker. If there is none, or it yields no tree, the group
    // box is hidden and the dialog works without a list.
    if (const TWTOrgEmbeddedListMaker &make = WTDepartmentListMaker())
        embedded = make(gbList);
    if (embedded.tree) {
        gbList->layout()->addWidget(embedded.tree);
        // The master key is passed at each read instead of once here, because the object has no
        // key yet and Save-and-new gives it another one later.
        connect(embedded.tree, &TqvKLCustomTree::OnBeforeRead, this, [this] {
            if (embedded.setMaster)
                embedded.setMaster(objCompanysite().fields.companysite_nr);
        });
        // Only the list's new command is intercepted. Setting handled when BeforeNewDepartment
        // says no keeps a department from being created under a site that is not stored.
        embedded.tree->OnBeforeExecuteCommand = [this](QObject *, int command, QString &, bool &handled) {
            if (command == embedded.newCommand && !BeforeNewDepartment())
                handled = true;
        };
    } else {
        gbList->hide();
    }
}

// The cast relies on the type given to SetObject in the constructor. Callers need an object to be
// present.
TWTObjectCompanySiteDB &TfrmCompanysiteEditWT::objCompanysite() const
{
    return *static_cast<TWTObjectCompanySiteDB *>(Object());
}

bool TfrmCompanysiteEditWT::IsNewSite() const
{
    return gCompanysiteNew;
}

void TfrmCompanysiteEditWT::InitNewObject(const QString &key)
{
    TWTCompanySiteData &f = objCompanysite().fields;
    f.companysite_nr = key;
    // The empty GUID instead of an empty string: it selects "< kein >" and passes the non-empty
    // test for saving, so a new site needs just a name, while the calendar label still warns.
    f.holidaycalendar_nr = emptyKey();
    f.creator_nr = KLCurrentUserNr();
    f.active = true;
    companysite_nr = key;
    gCompanysiteNew = true;
    // Nothing is in the database yet. Only a successful load or save sets this to true, and
    // BeforeNewDepartment depends on it.
    m_stored = false;
}

bool TfrmCompanysiteEditWT::LoadObject(const QString &key)
{
    const bool ok = TfrmWTOrgEditBase::LoadObject(key);
    if (ok)
        m_stored = true;
    return ok;
}

// Decides whether the embedded list may create a department now, saving the new site first where
// needed. False means the command must not go on.
bool TfrmCompanysiteEditWT::BeforeNewDepartment()
{
    if (!Object())
        return false;
    // the state of the moment (the click may come before any refresh)
    RefreshModifiedState();
    switch (WTNewDepartmentStep(IsNewSite(), m_stored, State().saveEnabled)) {
    case TWTNewDepartmentStep::Proceed:
        return true;
    case TWTNewDepartmentStep::SaveSite:
        btnOkClick(btnSave);
        // The button handler's outcome is read from the object. m_stored alone may stem from an
        // earlier save; only together with an unchanged object does it show that the current
        // entries were written.
        return m_stored && !Object()->HasChanged();
    case TWTNewDepartmentStep::Refuse:
        break;
    }
    // Reached only on refusal. The message names the first missing field, or gives the general
    // text if name and calendar key are both filled.
    WTStampsUi().showInfo(this,
                          WTNewDepartmentRefusal(WTCompanysiteMissingField(edName->text(), cbHolidaycalendar->GUID_Nr())),
                          kWTNewDepartmentRefusalCaption);
    return false;
}

bool TfrmCompanysiteEditWT::SaveObject()
{
    const bool ok = TfrmWTOrgEditBase::SaveObject();
    if (ok) {
        // A saved site counts as stored from now on, although IsNewSite stays true; this is what
        // lets a department be created afterwards.
        m_stored = true;
        companysite_nr = objCompanysite().fields.companysite_nr;
    }
    return ok;
}

// Starts the next site in the same window. The object is cleared before it gets its new key, then
// shown. The explicit refresh is needed because ShowObject mutes the control signals.
void TfrmCompanysiteEditWT::PrepareNewObject()
{
    objCompanysite().Clear();
    InitNewObject(NewGuidString());
    ShowObject();
    RefreshModifiedState();
    edName->setFocus();
}

void TfrmCompanysiteEditWT::ShowKindFields()
{
    const TWTCompanySiteData &f = objCompanysite().fields;
    cbHolidaycalendar->SetGUID_Nr(f.holidaycalendar_nr);
}

void TfrmCompanysiteEditWT::KindControlsToObject()
{
    objCompanysite().fields.holidaycalendar_nr = cbHolidaycalendar->GUID_Nr();
}

void TfrmCompanysiteEditWT::RefreshKind()
{
    QPalette pal = lbHolidaycalendar->palette();
    // The normal colour is taken from the dialog's palette, not the label's, as the label may
    // still carry the warning colour from the previous refresh.
    pal.setColor(QPalette::WindowText, State().calendarWarning ? QColor(255, 102, 102)
                                                               : palette().color(QPalette::WindowText));
    lbHolidaycalendar->setPalette(pal);
}

TWTOrgDialogInput TfrmCompanysiteEditWT::KindInput() const
{
    TWTOrgDialogInput in;
    in.needsCalendar = true;
    // Taken from the box, not the object, so it is the selection the user sees.
    in.calendarKey = cbHolidaycalendar->GUID_Nr();
    return in;
}

// The order must match TFieldRefs: key, name, comment, both supervisors, active. Most are strings,
// so a swap would compile and store values in the wrong columns.
TfrmWTOrgEditBase::TFieldRefs TfrmCompanysiteEditWT::Fields()
{
    TWTCompanySiteData &f = objCompanysite().fields;
    return {f.companysite_nr, f.sitename, f.comment, f.supervisor_nr, f.supervisor2_nr, f.active};
}

void TfrmCompanysiteEditWT::ReadEmbedded()
{
    if (embedded.tree)
        embedded.tree->Read();
}

void TfrmCompanysiteEditWT::showEvent(QShowEvent *event)
{
    TfrmWTOrgEditBase::showEvent(event);
    // The box's query is opened on the first show only; a later show finds it active and leaves
    // it.
    if (!cbHolidaycalendar->Active())
        cbHolidaycalendar->Open();
}

// ---- the department dialog

TfrmDepartmentEditWT::TfrmDepartmentEditWT(QWidget *owner) : TfrmWTOrgEditBase(owner, TWTOrgKind::Department)
{
    SetObject(std::make_unique<TWTObjectDepartmentDB>(KLDBMainConnection()));
    cbCompanysite = sqlCombo(paDetail, "cbCompanysite",
                             QStringLiteral("select sitename, companysite_nr from companysites where storniert is null "
                                            "and active = 1 order by sitename"),
                             QStringLiteral("sitename"), QStringLiteral("companysite_nr"), QStringLiteral("< ohne >"), 16);
    lbCompanysite = new QLabel(QStringLiteral("Standort"), paDetail);
    lbCompanysite->setBuddy(cbCompanysite);
    auto *button = new TqvKLButtonImagelist(paDetail);
    button->setObjectName(QStringLiteral("btnOpenConfigCompanys"));
    button->SetImageindex(2);
    button->setToolTip(QStringLiteral("Standort öffnen"));
    button->setFixedSize(24, 24);
    // Keeps Enter in a field from pressing this button, as Qt would otherwise treat it as an
    // automatic default button in a dialog.
    button->setAutoDefault(false);
    btnOpenConfigCompanys = button;
    auto *row = new QHBoxLayout;
    row->addWidget(cbCompanysite, 1);
    row->addWidget(btnOpenConfigCompanys);
    auto *grid = static_cast<QGridLayout *>(paDetail->layout());
    grid->addWidget(lbCompanysite, 0, 0);
    grid->addLayout(row, 0, 1);
    connect(cbCompanysite, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Refresh(); });
    connect(cbCompanysite, &TqvKLSQLComboBoxCustom::OnClick, this, [this] { Refresh(); });
    connect(btnOpenConfigCompanys, &QPushButton::clicked, this, [this] { btnOpenConfigCompanysClick(); });
    // Kept as a replaceable function, so the click handler does not depend on the real site
    // dialog. An empty function makes the click do nothing.
    SiteEditOpener = [](QWidget *owner, const QString &key) { return ShowCompanysiteEdit(owner, key); };

    gbList->setTitle(QStringLiteral("Mitarbeiter"));
    // Same scheme as the site's department list: an optional maker, the master key passed at each
    // read, and a hidden group box without a tree. No command is intercepted here.
    if (const TWTOrgEmbeddedListMaker &make = WTDepartmentMembersMaker())
        embedded = make(gbList);
    if (embedded.tree) {
        gbList->layout()->addWidget(embedded.tree);
        connect(embedded.tree, &TqvKLCustomTree::OnBeforeRead, this, [this] {
            if (embedded.setMaster)
                embedded.setMaster(objDepartment().fields.department_nr);
        });
    } else {
        gbList->hide();
    }
}

TWTObjectDepartmentDB &TfrmDepartmentEditWT::objDepartment() const
{
    return *static_cast<TWTObjectDepartmentDB *>(Object());
}

void TfrmDepartmentEditWT::InitNewObject(const QString &key, const QString &companysite_nr)
{
    TWTDepartmentData &f = objDepartment().fields;
    f.department_nr = key;
    f.companysite_nr = companysite_nr;
    f.creator_nr = KLCurrentUserNr();
    f.active = true;
    department_nr = key;
}

void TfrmDepartmentEditWT::btnOpenConfigCompanysClick()
{
    // The key comes from the object, which each refresh brings up to date with the box.
    const QString site = objDepartment().fields.companysite_nr;
    if (!IsGUIDSet(site) || !SiteEditOpener)
        return;
    // The list of sites is read again only if the site dialog was not rejected, since the name
    // shown in the box may have changed.
    if (SiteEditOpener(this, site))
        cbCompanysite->Reread();
}

void TfrmDepartmentEditWT::PrepareNewObject()
{
    // Must be read before Clear and ShowObject reset the box: the next department starts with the
    // site of the one just entered.
    const QString site = cbCompanysite->GUID_Nr();
    objDepartment().Clear();
    InitNewObject(NewGuidString(), site);
    ShowObject();
    RefreshModifiedState();
    edName->setFocus();
}

void TfrmDepartmentEditWT::ShowKindFields()
{
    cbCompanysite->SetGUID_Nr(objDepartment().fields.companysite_nr);
}

// With no site stored and an empty box the field is untouched, so opening a department does not
// mark it as changed. A set site is overwritten even by an empty key, which is how it gets
// removed.
void TfrmDepartmentEditWT::KindControlsToObject()
{
    TWTDepartmentData &f = objDepartment().fields;
    const QString key = cbCompanysite->GUID_Nr();
    // an empty box keeps an unset stored key as it was
    if (!key.isEmpty() || IsGUIDSet(f.companysite_nr))
        f.companysite_nr = key;
}

void TfrmDepartmentEditWT::RefreshKind()
{
    lbCompanysite->show();
    cbCompanysite->show();
    // The button sits inside paDetail, so without the department's edit right it stays disabled
    // even if openSiteEnabled is true.
    btnOpenConfigCompanys->setEnabled(State().openSiteEnabled);
}

TWTOrgDialogInput TfrmDepartmentEditWT::KindInput() const
{
    TWTOrgDialogInput in;
    // These are the rights of the site kind, not of the department: either of them allows opening
    // the site, as in ShowCompanysiteEdit. needsCalendar stays false, so the calendar plays no
    // part in this dialog's state.
    in.siteViewRight = KLHasAnyRight({WTOrgDialogKind(TWTOrgKind::Companysite).viewRight,
                                      WTOrgDialogKind(TWTOrgKind::Companysite).editRight});
    in.siteKey = objDepartment().fields.companysite_nr;
    return in;
}

// Same order as in the site dialog, and references again, so the base class edits the department's
// data directly.
TfrmWTOrgEditBase::TFieldRefs TfrmDepartmentEditWT::Fields()
{
    TWTDepartmentData &f = objDepartment().fields;
    return {f.department_nr, f.departmentname, f.comment, f.supervisor_nr, f.supervisor2_nr, f.active};
}

void TfrmDepartmentEditWT::ReadEmbedded()
{
    // isVisibleTo asks whether the group box would be visible once the dialog is. It is therefore
    // true during the read before the first show, where isVisible would still be false, and false
    // if the box was hidden for lack of a tree.
    if (embedded.tree && gbList->isVisibleTo(this))
        embedded.tree->Read();
}

void TfrmDepartmentEditWT::showEvent(QShowEvent *event)
{
    TfrmWTOrgEditBase::showEvent(event);
    // As in the site dialog, the query is opened once, on the first show.
    if (!cbCompanysite->Active())
        cbCompanysite->Open();
}

} // namespace kl
