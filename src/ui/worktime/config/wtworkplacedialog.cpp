/*
 * Lets the user create or edit one workplace: name, shortcut, active flag, site, department and
 * comment. The two entry functions check the rights, fill the object by loading or by defaults and
 * run the form modally. After that DisplayData copies the object into the controls and
 * ControlsToObject copies it back; each user change goes through Changed to RefreshModifiedState,
 * which does that copy and then sets title, colours and buttons. NoEvents and IsDisplayingData
 * keep this loop quiet while the controls are being filled. SaveObject checks the edit right and
 * the name again before it writes.
 */
#include "wtworkplacedialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_formstyle.h"
#include "kl_pickdate.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klincludes.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtconfigshared.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"
#include "wtrights.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// The key that means no site or no department. The combos' empty entry, new objects, DisplayData
// and comboKey all use this one value, so that choosing nothing compares equal to what was stored
// as nothing.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Asked anew at each refresh and each save; the form keeps no copy of the answer.
bool hasEditRight()
{
    return WTHasRight(kWTRightEditWorkplace);
}

// A combo of the live active rows of an organisation table, "< ohne >" first.
TqvKLSQLComboBox *orgCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                           const QString &keyfield)
{
    auto *cb = new TqvKLSQLComboBox(parent);
    cb->setObjectName(QLatin1String(name));
    cb->SetSQL({sql});
    cb->SetDisplayFieldname(display);
    cb->SetKeyFieldname(keyfield);
    cb->SetEmptyText(QStringLiteral("< ohne >"));
    // Ties the "< ohne >" entry to the none key, which DisplayData selects when the object has no
    // site or department.
    cb->SetEmptyGUID(kNone);
    return cb;
}

// The buddy gives the label's shortcut a target: the & in "&Kommentar" moves the focus to the
// comment field. The parent owns the label.
QLabel *label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *lb = new QLabel(text, parent);
    lb->setBuddy(buddy);
    return lb;
}

TKLPickDate *pickDate(QWidget *parent, const char *name)
{
    auto *pick = new TKLPickDate(parent);
    pick->setObjectName(QLatin1String(name));
    pick->setToolTip(QStringLiteral("Datum wählen"));
    // 0 stands for "none": the dates are shown as read
    pick->setMinDate(0);
    pick->setMaxDate(401768);
    return pick;
}

// A combo's key: the empty GUID for none.
QString comboKey(const TqvKLSQLComboBox *cb)
{
    const QString key = cb->GUID_Nr();
    // Turns an empty combo key into the none key, so the object's key fields do not become empty
    // strings.
    return key.isEmpty() ? kNone : key;
}

} // namespace

// The view right is enough to open the form; what may be changed is decided later in
// RefreshModifiedState and SaveObject. False covers a missing right, an unusable key, a failed
// load and a rejected dialog alike, so the caller cannot tell them apart.
bool ShowWorkplaceEdit(QWidget *owner, const QString &key)
{
    if (!KLHasAnyRight({QString::fromUtf16(kWTRightViewWorkplace), QString::fromUtf16(kWTRightEditWorkplace)}))
        return false;
    if (key.trimmed().isEmpty() || !KLIsGuidKeyText(key))
        return false;
    TfrmWorkplaceEditWT form(KLDialogOwner(owner));
    form.workplace_nr = key;
    if (!form.LoadObject(key))
        return false;
    return form.exec() != QDialog::Rejected;
}

// The key is replaced before the dialog runs and stays replaced after a cancel, so the caller
// should use it only when the result is true.
bool ShowWorkplaceNew(QWidget *owner, QString &key, const QString &companysite_nr, const QString &department_nr)
{
    if (!WTHasRight(kWTRightCreateWorkplace))
        return false;
    TfrmWorkplaceEditWT form(KLDialogOwner(owner));
    key = NewGuidString();
    form.InitNewObject(key, companysite_nr, department_nr);
    form.workplace_nr = key;
    return form.exec() != QDialog::Rejected;
}

TfrmWorkplaceEditWT::TfrmWorkplaceEditWT(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmWorkplaceEditWT"))
{
    setWindowTitle(QStringLiteral("Arbeitsplatz"));
    SetHelpTopic(QStringLiteral("workplace_edit.htm"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // The object has to exist before the form is used: objWorkplace casts without a check, and
    // InitNewObject calls it straight away.
    SetObject(std::make_unique<TWTObjectWorkplaceDB>(KLDBMainConnection()));
    BuildControls();
    resize(439, 307 + 50);
    setMinimumSize(350, 250);
}

// The cast relies on the type set in the constructor. Callers that may run without an object test
// Object() first, because a null pointer would be dereferenced here.
TWTObjectWorkplaceDB &TfrmWorkplaceEditWT::objWorkplace() const
{
    return *static_cast<TWTObjectWorkplaceDB *>(Object());
}

// The signals are connected at the very end, so nothing set while building can reach Changed.
// Name, shortcut, flag, dates and combos sit inside paTop, which lets RefreshModifiedState lock
// them with a single call; the comment lies outside it for that reason.
void TfrmWorkplaceEditWT::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);

    paTop = new QFrame(paMain);
    paTop->setObjectName(QStringLiteral("paTop"));
    auto *grid = new QGridLayout(paTop);
    grid->setContentsMargins(0, 0, 0, 0);
    edName = new QLineEdit(paTop);
    edName->setObjectName(QStringLiteral("edName"));
    edShortcut = new QLineEdit(paTop);
    edShortcut->setObjectName(QStringLiteral("edShortcut"));
    edShortcut->setFixedWidth(75);
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"), paTop);
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    // Takes the box out of the tab order; a mouse click still toggles it.
    chkbxActive->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(label(paTop, QStringLiteral("Arbeitsplatzbezeichnung"), edName), 0, 0);
    grid->addWidget(label(paTop, QStringLiteral("Kürzel"), edShortcut), 0, 1);
    grid->addWidget(edName, 1, 0);
    grid->addWidget(edShortcut, 1, 1);
    grid->addWidget(chkbxActive, 1, 2);
    grid->setColumnStretch(0, 1);

    paEdit = new QFrame(paTop);
    paEdit->setObjectName(QStringLiteral("paEdit"));
    auto *dates = new QHBoxLayout(paEdit);
    dates->setContentsMargins(0, 0, 0, 0);
    edDateOpened = pickDate(paEdit, "edDateOpened");
    edDateClosed = pickDate(paEdit, "edDateClosed");
    dates->addWidget(label(paEdit, QStringLiteral("Eröffnet"), edDateOpened));
    dates->addWidget(edDateOpened);
    dates->addWidget(label(paEdit, QStringLiteral("Geschlossen"), edDateClosed));
    dates->addWidget(edDateClosed);
    // Hidden, but still in use: DisplayData fills the two dates and ControlsToObject reads them
    // back, so removing the fields would mean handling the stored dates in another way.
    paEdit->hide();
    grid->addWidget(paEdit, 2, 0, 1, 3);

    cbCompanysite = orgCombo(paTop, "cbCompanysite",
                             kWTWorkplaceSitesSQL.toString(),
                             QStringLiteral("sitename"), QStringLiteral("companysite_nr"));
    cbDepartment = orgCombo(paTop, "cbDepartment",
                            kWTWorkplaceDepartmentsSQL.toString(),
                            QStringLiteral("departmentname"), QStringLiteral("department_nr"));
    grid->addWidget(label(paTop, QStringLiteral("Standort"), cbCompanysite), 3, 0, 1, 3);
    grid->addWidget(cbCompanysite, 4, 0, 1, 3);
    grid->addWidget(label(paTop, QStringLiteral("Abteilung"), cbDepartment), 5, 0, 1, 3);
    grid->addWidget(cbDepartment, 6, 0, 1, 3);
    main->addWidget(paTop);

    // the comment stays open without the edit right
    auto *commentHead = new QHBoxLayout;
    edRichViewText = new TqvKLRichViewEdit(paMain);
    edRichViewText->setObjectName(QStringLiteral("edRichViewText"));
    // Pasted text loses its formatting on entry, which fits the plain text that ControlsToObject
    // stores.
    edRichViewText->setAcceptRichText(false);
    edRichViewText->SetTextformat(klrvtfText);
    edRichViewText->SetTextphrasesGroupID(kltpTimestamp);
    edRichViewText->SetSettingsGUID(QStringLiteral("{53414DEB-23E2-46C0-91CC-D9E29B871E6B}"));
    edRichViewText->setFont(QFont(QStringLiteral("Arial"), 10));
    edRichViewText->Loaded();
    edRichViewText->installEventFilter(this);
    lbComment = label(paMain, QStringLiteral("&Kommentar"), edRichViewText);
    chkbxAddTextphrase = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paMain);
    chkbxAddTextphrase->setObjectName(QStringLiteral("chkbxAddTextphrase"));
    // Puts the box to the right of its text, at the outer edge of the row.
    chkbxAddTextphrase->setLayoutDirection(Qt::RightToLeft);
    chkbxAddTextphrase->setFocusPolicy(Qt::NoFocus);
    commentHead->addWidget(lbComment, 1, Qt::AlignBottom);
    commentHead->addWidget(chkbxAddTextphrase, 0, Qt::AlignBottom);
    main->addLayout(commentHead);
    main->addWidget(edRichViewText, 1);

    // Everything that ends up in the object reports through Changed. The text phrase box is left
    // out because it is an option of the save, not a field of the workplace.
    connect(edName, &QLineEdit::textChanged, this, [this] { Changed(); });
    connect(edShortcut, &QLineEdit::textChanged, this, [this] { Changed(); });
    connect(chkbxActive, &QCheckBox::toggled, this, [this] { Changed(); });
    connect(cbCompanysite, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Changed(); });
    connect(cbDepartment, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Changed(); });
    connect(edRichViewText, &QTextEdit::textChanged, this, [this] { Changed(); });
    edDateOpened->OnChange = [this](TKLPickDate *) { Changed(); };
    edDateClosed->OnChange = [this](TKLPickDate *) { Changed(); };
}

void TfrmWorkplaceEditWT::Changed()
{
    // Values set by DisplayData fire the same signals as typing does; the flag lets only the
    // user's changes through.
    if (!NoEvents)
        RefreshModifiedState();
}

bool TfrmWorkplaceEditWT::InitNewObject(const QString &key, const QString &companysite_nr,
                                        const QString &department_nr)
{
    // Clears what an earlier record left behind, so fields not set below do not carry over into
    // the new workplace. The controls are not touched; DisplayData has to follow, as it does in
    // PrepareNewObject.
    objWorkplace().Clear();
    TWTWorkplaceData &f = objWorkplace().fields;
    f.workplace_nr = key;
    f.active = true;
    // The key must be set and also have GUID form; an empty, none or malformed key ends as the
    // none key.
    f.companysite_nr = IsGUIDSet(companysite_nr) && KLIsGuidKeyText(companysite_nr) ? companysite_nr : kNone;
    f.department_nr = IsGUIDSet(department_nr) && KLIsGuidKeyText(department_nr) ? department_nr : kNone;
    f.creator_nr = KLCurrentUserNr();
    workplace_nr = key;
    return true;
}

void TfrmWorkplaceEditWT::DisplayData()
{
    if (!Object())
        return;
    // The old value is restored at the end, so a call made while the form is already displaying
    // does not end that state early.
    const bool wasDisplaying = IsDisplayingData;
    IsDisplayingData = true;
    // Without this, the first setText would lead through Changed to ControlsToObject, which would
    // copy the controls not yet filled over the fields still waiting to be shown. The reference f
    // points at those very fields.
    NoEvents = true;
    const TWTWorkplaceData &f = objWorkplace().fields;
    edName->setText(f.workplacename);
    edShortcut->setText(f.shortcut);
    edDateOpened->setDate(DateOf(f.date_opened));
    edDateClosed->setDate(DateOf(f.date_closed));
    chkbxActive->setChecked(f.active);
    cbCompanysite->SetGUID_Nr(IsGUIDSet(f.companysite_nr) ? f.companysite_nr : kNone);
    cbDepartment->SetGUID_Nr(IsGUIDSet(f.department_nr) ? f.department_nr : kNone);
    // A comment of blanks alone is shown as empty, in line with ControlsToObject, which would
    // store it as empty.
    if (f.comment.trimmed().isEmpty())
        edRichViewText->clear();
    else
        edRichViewText->setPlainText(f.comment);
    edRichViewText->JumpToEndOfText();
    NoEvents = false;
    IsDisplayingData = wasDisplaying;
}

// The result says whether the object now differs from its stored state, not whether the copy
// worked; without an object it is false.
bool TfrmWorkplaceEditWT::ControlsToObject()
{
    if (!Object())
        return false;
    TWTWorkplaceData &f = objWorkplace().fields;
    f.workplacename = edName->text();
    f.shortcut = edShortcut->text();
    f.date_opened = DateOf(edDateOpened->Date());
    f.date_closed = DateOf(edDateClosed->Date());
    QString comment = edRichViewText->toPlainText();
    // Removes blanks and line breaks from the end only: "Fenster" followed by two empty lines is
    // stored as "Fenster", while leading spaces stay.
    while (!comment.isEmpty() && comment.back().isSpace())
        comment.chop(1);
    f.comment = comment;
    f.companysite_nr = comboKey(cbCompanysite);
    f.department_nr = comboKey(cbDepartment);
    f.active = chkbxActive->isChecked();
    return Object()->HasChanged();
}

void TfrmWorkplaceEditWT::RefreshModifiedState()
{
    if (!Object() || NoEvents)
        return;
    // The controls go into the object first because HasChanged judges the object; without the
    // copy, fresh typing would not count as a change. While data is being displayed the copy is
    // skipped, as the controls may be incomplete.
    if (!IsDisplayingData)
        ControlsToObject();
    const bool editRight = hasEditRight();
    m_state = WTWorkplaceDialogState(editRight, edName->text(), Object()->HasChanged());
    setWindowTitle(SetModifiedMark(QStringLiteral("Arbeitsplatz"), m_state.modifiedMark));
    paTop->setEnabled(m_state.detailEnabled);
    SetWTRequiredColour(edName, m_state.nameValid);
    // The field is no child of paTop, so locking that panel does not reach it.
    edRichViewText->setEnabled(true);
    WTShowSaveButtons(*this, m_state.saveEnabled, m_state.cancelCaption);
}

bool TfrmWorkplaceEditWT::SaveObject()
{
    if (!Object())
        return false;
    // without the edit right or a name nothing is saved, whatever ran the save
    if (!hasEditRight() || edName->text().trimmed().isEmpty())
        return false;
    // Override cursors stack, so each set needs its restore; an early return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copies once more, so that what is saved matches the controls even if the last refresh
    // skipped the copy.
    ControlsToObject();
    const bool ok = SaveWTWorkplace(this, objWorkplace(), chkbxAddTextphrase->isChecked());
    QApplication::restoreOverrideCursor();
    // Cleared after a success so that the next save does not add the same comment as a phrase
    // again. After a failure the tick stays for the retry.
    if (ok)
        chkbxAddTextphrase->setChecked(false);
    RefreshModifiedState();
    return ok;
}

void TfrmWorkplaceEditWT::PrepareNewObject()
{
    // Site and department are carried over to the next workplace; they are read before the object
    // is cleared and the combos are refilled.
    const QString site = comboKey(cbCompanysite);
    const QString department = comboKey(cbDepartment);
    InitNewObject(NewGuidString(), site, department);
    DisplayData();
    RefreshModifiedState();
    edName->setFocus();
}

void TfrmWorkplaceEditWT::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    activateWindow();
    edRichViewText->SpellCheckerInitialize();
    // Sets title, colours and buttons for the first time the user sees them, even if nothing has
    // been typed yet.
    RefreshModifiedState();
}

bool TfrmWorkplaceEditWT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edRichViewText) {
        // Entering the comment selects all of it, so typing replaces it. The event is not consumed
        // and goes on to the editor.
        if (event->type() == QEvent::FocusIn)
            edRichViewText->selectAll();
        else if (event->type() == QEvent::KeyPress &&
                 static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // The filter sees the key before the editor does. Escape acts as the cancel button,
            // and returning true ends the event here so that it is not handled a second time.
            btnCancel->click();
            return true;
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

} // namespace kl
