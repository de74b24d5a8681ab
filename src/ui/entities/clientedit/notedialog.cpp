// The note dialog.

#include "notedialog.h"

#include "clientstreeopeners.h"

#include "contactdialog.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_mainwindowrequests.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickercombos.h"
#include "kl_pickproject.h"
#include "kl_reminderdialog.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "qvKLRichViewEdit.h"
#include "taskcommands.h"
#include "taskprint.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

using namespace timeentrywidgets;

// Builds and runs the modal dialog for one note, either loaded by key or started from presets such
// as a client or a task. DisplayData writes the note's fields into the controls. Edits come back
// through RefreshModifiedState, which reads the controls with ControlsToObject, asks
// KLNoteEditControls for a state and applies it to title, marks and buttons. m_noEvents is shared
// by the handlers and holds them off while code fills the controls. The note kind given at
// construction decides whether the project and the task are read and written. ShowNoteEdit is the
// entry point, and KLInstallNoteEditDialog hangs it into the client list and the task tree.
constexpr char kNoteFormName[] = "frmNoteEdit";

// The category combo: opening its list reads the categories again.
class TNoteCategoryCombo : public TqvKLSQLComboBox {
public:
    using TqvKLSQLComboBox::TqvKLSQLComboBox;
    // Runs before the list opens; while it is empty the list opens with the rows it already has.
    std::function<void()> BeforePopup;
    void showPopup() override
    {
        if (BeforePopup)
            BeforePopup();
        TqvKLSQLComboBox::showPopup();
    }
};
const QString kNoteCaption = QStringLiteral("Notiz");
const QString kNoteTitle = QStringLiteral("Notiz erfassen");

// Puts a label, the field and an optional extra widget on one row. Adding the field to the row's
// layout makes it a child of the row, so hiding the returned widget hides caption and field
// together; applyRows relies on that. The buddy makes the "&" shortcut in the caption move the
// focus to the field.
QWidget *captionedRow(QWidget *parent, const QString &caption, QWidget *field, QWidget *extra = nullptr)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *l = new QLabel(caption, w);
    l->setBuddy(field);
    // The same width is used for the date label further down, so that the fields start at one left
    // edge.
    l->setFixedWidth(110);
    h->addWidget(l);
    h->addWidget(field, 1);
    if (extra)
        h->addWidget(extra);
    return w;
}

} // namespace

// The order matters: the facts are read first because buildControls takes visibility from them,
// the note object exists before a handler could ask for it, and m_noEvents is cleared last so that
// building the controls does not count as editing.
TfrmNoteEdit::TfrmNoteEdit(QWidget *owner, TqvKLTreeNotesObject kind)
    : TfrmKLBaseDBObject(owner, QString::fromLatin1(kNoteFormName)), addforObject(kind)
{
    m_facts = KLNoteEditFacts();
    SetObject(std::make_unique<TKLObjectNoteDB>(KLDBMainConnection()));
    setWindowTitle(kNoteCaption);
    SetHelpTopic(QStringLiteral("note_edit.htm"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    buildControls();
    resize(720, 560);
    m_noEvents = false;
}

TfrmNoteEdit::~TfrmNoteEdit()
{
    // From here on the change handlers return at once instead of reading controls that are being
    // taken down.
    m_noEvents = true;
    // the squares go with the dialog, before its combo
    cbNoteCategory->SetImages(nullptr);
}

void TfrmNoteEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    cbClient = addNamed(new TKLPickClient(paMain), "cbClient");
    // The client is shown, not picked here: it comes from the loaded note or the presets, or
    // follows from the project or task chosen below.
    cbClient->setReadOnly(true);
    if (cbClient->Button())
        cbClient->Button()->setEnabled(false);
    paClient = addNamed(captionedRow(paMain, QStringLiteral("&Kunde"), cbClient), "paClient");
    cbProject = addNamed(new TKLPickProject(paMain), "cbProject");
    paProject = addNamed(captionedRow(paMain, QStringLiteral("&Projekt"), cbProject), "paProject");
    cbTodo = addNamed(new TKLPickTodo(paMain), "cbTodo");
    paTodo = addNamed(captionedRow(paMain, QStringLiteral("&Aufgabe"), cbTodo), "paTodo");
    edSubject = addNamed(new QLineEdit(paMain), "edSubject");
    edSubject->setMaxLength(255);
    for (QWidget *w : {paClient, paProject, paTodo, captionedRow(paMain, QStringLiteral("&Betreff"), edSubject)})
        form->addWidget(w);

    edDate = addNamed(new TKLPickDate(paMain), "edDate");
    edDate->setFixedWidth(120);
    edDate->setToolTip(QStringLiteral("Erfassungsdatum"));
    edDate->setDialogTitle(QStringLiteral("Erfassungsdatum"));
    edTime = timeEdit(paMain, "edTime");
    edTime->setMaxLength(5);
    auto *dateRow = new QWidget(paMain);
    auto *dh = new QHBoxLayout(dateRow);
    dh->setContentsMargins(0, 0, 0, 0);
    auto *lbDate = new QLabel(QStringLiteral("&Datum"), dateRow);
    lbDate->setBuddy(edDate);
    lbDate->setFixedWidth(110);
    auto *lbTime = new QLabel(QStringLiteral("&Zeit"), dateRow);
    lbTime->setBuddy(edTime);
    // The local pointer keeps the derived type, which is needed to set BeforePopup further down.
    auto *categories = addNamed(new TNoteCategoryCombo(dateRow), "cbNoteCategory");
    cbNoteCategory = categories;
    cbNoteCategory->SetSQL({KLNoteCategorySQL()});
    cbNoteCategory->SetDisplayFieldname(QStringLiteral("categoryname"));
    cbNoteCategory->SetKeyFieldname(QStringLiteral("notecategory_nr"));
    cbNoteCategory->SetEmptyText(QStringLiteral("< Keine >"));
    cbNoteCategory->SetStyle(csExDropDownList);
    // the rows numbered in their order, each with its category's square
    cbNoteCategory->SetRenumberImageindex(true);
    // The dialog owns the list and the combo gets only a raw pointer to it from
    // showCategoryColours, which is why the destructor has to detach it.
    m_categoryImages = std::make_unique<TKLImageList>(QStringLiteral("ilNoteEditCategory"), 16, 16);
    // Rereading on every opening picks up categories changed in the meantime, for instance through
    // the category manager. The squares are drawn again afterwards, because they are matched to
    // the rows by image index.
    categories->BeforePopup = [this] {
        cbNoteCategory->Reread();
        showCategoryColours();
    };
    auto *lbCategory = new QLabel(QStringLiteral("K&ategorie"), dateRow);
    lbCategory->setBuddy(cbNoteCategory);
    btnEditCategory = toolButton(dateRow, "btnEditCategory", QStringLiteral("…"), QStringLiteral("Leistungskategorien verwalten"));
    dh->addWidget(lbDate);
    dh->addWidget(edDate);
    dh->addWidget(lbTime);
    dh->addWidget(edTime);
    dh->addSpacing(12);
    dh->addWidget(lbCategory);
    dh->addWidget(cbNoteCategory, 1);
    dh->addWidget(btnEditCategory);
    form->addWidget(dateRow);

    cbContactname = addNamed(new TKLContactPickerCombobox(paMain), "cbContactname");
    cbContactname->setEditable(true);
    btnAddContact = toolButton(paMain, "btnAddContact", QStringLiteral("+"), QStringLiteral("Neuen Kontakt anlegen"));
    form->addWidget(captionedRow(paMain, QStringLiteral("&Gesprächspartner"), cbContactname, btnAddContact));

    edRichViewText = addNamed(new TqvKLRichViewEdit(paMain), "edRichViewText");
    edRichViewText->SetTextformat(klrvtfRTF);
    edRichViewText->SetTextphrasesGroupID(kltpNotes);
    // the user's settings of the text field (spelling, wrap, font, phrases)
    edRichViewText->Loaded();
    auto *lbText = new QLabel(QStringLiteral("&Text"), paMain);
    lbText->setBuddy(edRichViewText);
    form->addWidget(lbText);
    form->addWidget(edRichViewText, 1);

    chkbxTextphrase = addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paMain), "chkbxTextphrase");
    chkbxReminder = addNamed(new QCheckBox(QStringLiteral("&Erinnerung anlegen"), paMain), "chkbxReminder");
    auto *checks = new QWidget(paMain);
    auto *ch = new QHBoxLayout(checks);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(chkbxTextphrase);
    ch->addWidget(chkbxReminder);
    ch->addStretch();
    form->addWidget(checks);
    chkbxTextphrase->setVisible(m_facts.canCreateTextphrase);
    chkbxReminder->setVisible(m_facts.canCreateReminder);
    // Needs both the user's right and a main window that answers the request; otherwise the button
    // would do nothing.
    btnEditCategory->setVisible(m_facts.canManageCategories && KLMainWindowRequests().AnswersCategoryManager());

    btnPrint = addNamed(new QPushButton(QStringLiteral("Drucken"), paButtons), "btnPrint");
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could end up
    // printing.
    btnPrint->setAutoDefault(false);
    // Index 2 is the third place in the button row, counted from 0.
    if (auto *buttons = qobject_cast<QHBoxLayout *>(paButtons->layout()))
        buttons->insertWidget(2, btnPrint);
    btnSave->show();

    // Shared by the plain input fields. It is silent while m_noEvents is set, so filling the
    // controls from code does not trigger a read-back halfway through.
    auto changed = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    connect(edSubject, &QLineEdit::textChanged, this, changed);
    connect(edTime, &QLineEdit::textChanged, this, changed);
    connect(edRichViewText, &QTextEdit::textChanged, this, changed);
    connect(cbContactname, &QComboBox::currentTextChanged, this, changed);
    connect(cbNoteCategory, &TqvKLSQLComboBox::OnChange, this, changed);
    edDate->OnChange = [changed](TKLPickDate *) { changed(); };
    // Another client means other contacts, so the list is switched and the contact name entered so
    // far is emptied.
    cbClient->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        fillContactList(cbClient->client_nr(), QString());
        RefreshModifiedState();
    };
    // A client already set stays as it is. Otherwise a temporary note holding just the project key
    // is passed to KLNoteContactClient to find the client.
    cbProject->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        // a project chosen while the note has no client brings its client
        if (!IsGUIDSet(cbClient->client_nr()) && IsGUIDSet(cbProject->project_nr()))
            cbClient->setClient_nr(KLNoteContactClient([this] {
                TKLNoteData n;
                n.project_nr = cbProject->project_nr();
                return n;
            }()));
        RefreshModifiedState();
    };
    // The owners are looked up on a temporary note, so the edited one changes only through the
    // pickers. Clearing the task leaves client and project as they were.
    cbTodo->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        TKLNoteData n;
        n.todo_nr = cbTodo->todo_nr();
        KLNoteTakeOwners(n, klobjTodo);
        if (IsGUIDSet(n.todo_nr)) {
            cbClient->setClient_nr(n.client_nr);
            cbProject->setProject_nr(n.project_nr);
        }
        RefreshModifiedState();
    };
    connect(btnPrint, &QPushButton::clicked, this, &TfrmNoteEdit::btnPrintClick);
    connect(btnAddContact, &QToolButton::clicked, this, &TfrmNoteEdit::btnAddContactClick);
    // Nothing is refreshed after the request; the combo rereads its rows the next time its list
    // opens.
    connect(btnEditCategory, &QToolButton::clicked, this,
            [this] { KLMainWindowRequests().RequestCategoryManager(klcmNoteCategories, this); });
}

// Text that is not a key is refused before LoadObject is tried.
bool TfrmNoteEdit::LoadNote(const QString &note_nr)
{
    return KLIsGuidKeyText(note_nr) && LoadObject(note_nr);
}

// Fills only the data, not the controls; PrepareNewObject calls DisplayData afterwards for that
// reason.
void TfrmNoteEdit::NewNote(const QString &note_nr, const TKLNotePresets &presets)
{
    Note().Clear();
    KLNoteInitNew(Note().fields, note_nr, addforObject, presets);
    // a new note counts as changed until saved
    Note().UnmodifiedData.clear();
}

// Shows the contacts of the client and puts the text into the edit field, which may be a name that
// is not in the list. The last client is remembered in m_contactClient, so the list is set up
// again only when the client differs.
void TfrmNoteEdit::fillContactList(const QString &client, const QString &text)
{
    if (client != m_contactClient) {
        m_contactClient = client;
        cbContactname->SetClient_Nr(client);
    }
    // Must come before setEditText: in an editable combo, dropping the current index also empties
    // the text.
    cbContactname->setCurrentIndex(-1);
    cbContactname->setEditText(text);
}

void TfrmNoteEdit::DisplayData()
{
    // The earlier value is put back at the end rather than false, so a caller that had already
    // silenced the events keeps them silenced.
    const bool was = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    // a stored note shown as stored is unchanged, though the editor writes
    // its rich text back in its own words
    const bool asStored = !Note().HasChanged();
    TKLNoteData &n = Note().fields;
    fillContactList(KLNoteContactClient(n), n.contactname);
    KLNoteTakeOwners(n, addforObject);
    dialogheader->SetTitel(kNoteTitle);
    edSubject->setText(n.subject);
    edRichViewText->FromStringAnsi(n.Text);
    edRichViewText->JumpToEndOfText();
    cbClient->setClient_nr(n.client_nr);
    cbClient->deselect();
    edDate->setDate(DateOf(n.datecreated));
    edTime->setTime(TimeOf(n.datecreated));
    cbContactname->setEditText(n.contactname);
    if (KLNoteKindTakesTask(addforObject))
        cbTodo->setTodo_nr(IsGUIDSet(n.todo_nr) ? n.todo_nr : QString());
    if (KLNoteKindTakesProject(addforObject))
        cbProject->setProject_nr(IsGUIDSet(n.project_nr) ? n.project_nr : QString());
    // The categories are opened on the first display only; later displays, as after "save and
    // new", reuse the rows.
    if (!cbNoteCategory->Active()) {
        cbNoteCategory->Open();
        showCategoryColours();
    }
    cbNoteCategory->SetGUID_Nr(IsGUIDSet(n.notecategory_nr) ? n.notecategory_nr : QString());
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(n.datecreated.days(), n.creator_nr, n.lastchange.days(), n.lastchangeby_nr);
    // Reads the controls back and makes that the new baseline. Without it a stored note would look
    // modified as soon as it opens. A new or changed note skips this and stays changed.
    if (asStored) {
        ControlsToObject();
        Note().TakeSnapshot();
    }
    m_noEvents = was;
    IsDisplayingData = false;
    RefreshModifiedState();
}

// Copies the controls into the note and tells whether it now differs from its snapshot. Project
// and task are read only for kinds that take them; for other kinds the note keeps its own keys.
bool TfrmNoteEdit::ControlsToObject()
{
    TKLNoteData &n = Note().fields;
    n.client_nr = cbClient->client_nr();
    n.subject = edSubject->text();
    // Day and time of day are added as day counts: day 45000 and 18:00, which is 0.75, give
    // 45000.75. DateOf and TimeOf keep a stray fraction or day part from being added twice.
    n.datecreated = TDateTime(DateOf(edDate->Date()).days() + TimeOf(edTime->Time()).days());
    n.contactname = cbContactname->currentText();
    n.notecategory_nr = cbNoteCategory->GUID_Nr();
    if (KLNoteKindTakesProject(addforObject))
        n.project_nr = cbProject->project_nr();
    if (KLNoteKindTakesTask(addforObject))
        n.todo_nr = cbTodo->todo_nr();
    n.Text = edRichViewText->ToRTFStringAnsi();
    return Note().HasChanged();
}

// The single place where the note's state reaches title, marks and buttons. The rules are in
// KLNoteEditControls; this method only gathers its input and applies the answer. It does nothing
// while events are held off or no object is set.
void TfrmNoteEdit::RefreshModifiedState()
{
    if (m_noEvents || !Object())
        return;
    // While data is being displayed the object is the source, and reading half-filled controls
    // would overwrite it.
    if (!IsDisplayingData)
        ControlsToObject();
    const TKLNoteData &n = Note().fields;
    TKLNoteEditInput in;
    in.subject = n.subject;
    in.client_nr = n.client_nr;
    in.project_nr = n.project_nr;
    in.todo_nr = n.todo_nr;
    in.changed = Note().HasChanged();
    in.facts = m_facts;
    m_state = KLNoteEditControls(in);
    const TKLNoteEditState &s = m_state;
    setWindowTitle(SetModifiedMark(kNoteCaption, s.modifiedMark));
    dialogheader->SetTitel(SetModifiedMark(kNoteTitle, s.modifiedMark));
    btnAddContact->setVisible(s.addContactVisible);
    paintMissing(cbClient, s.clientMissing);
    paintMissing(edSubject, s.subjectMissing);
    btnPrint->setEnabled(s.printEnabled);
    btnOk->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnSaveAndNew->setVisible(s.saveAndNewVisible);
    btnSave->setEnabled(s.saveEnabled);
    btnCancel->setText(s.cancelCaption);
}

// Called on the first show, when the note is already loaded or preset, since the rows depend on
// its fields as well as on kind and rights.
void TfrmNoteEdit::applyRows()
{
    m_rows = KLNoteRowsOf(Note().fields, addforObject, m_facts);
    paClient->setVisible(m_rows.client);
    paProject->setVisible(m_rows.project);
    paTodo->setVisible(m_rows.task);
}

// The extras run only after a successful save, so a reminder is not created for a note that failed
// to be stored. After a failure the state is still refreshed and false is returned.
bool TfrmNoteEdit::SaveObject()
{
    ControlsToObject();
    const TKLNoteSaveResult saved = KLNoteSave(Note());
    if (saved.ok) {
        // A box hidden for lack of rights must not count, hence the test for visibility as well as
        // for the check mark.
        if (chkbxTextphrase->isVisible() && chkbxTextphrase->isChecked())
            edRichViewText->AddTextphrase();
        if (chkbxReminder->isVisible() && chkbxReminder->isChecked()) {
            QString reminder;
            ShowReminderEdit(this, reminder, Note().fields.subject, edRichViewText->toPlainText(), TDateTime(),
                             KLCurrentUserNr(), Note().fields.note_nr, QStringLiteral("notes"));
        }
    }
    RefreshModifiedState();
    return saved.ok;
}

// Starts the next note in the same dialog. The presets are taken from the current fields first,
// because NewNote clears them. The two boxes are reset since they apply to one note only.
void TfrmNoteEdit::PrepareNewObject()
{
    ControlsToObject();
    const TKLNotePresets next = KLNoteNextPresets(Note().fields);
    NewNote(NewGuidString(), next);
    chkbxTextphrase->setChecked(false);
    chkbxReminder->setChecked(false);
    DisplayData();
    edSubject->setFocus();
}

// Saves before printing, as KLPrintNote gets only the key and not the text on screen. If changes
// remain or the note has no change date, nothing is printed.
void TfrmNoteEdit::btnPrintClick()
{
    btnOkClick(btnSave);
    if (!Note().HasChanged() && Note().fields.lastchange != 0)
        KLPrintNote(this, Note().fields.note_nr);
}

void TfrmNoteEdit::btnAddContactClick()
{
    const QString client = cbClient->client_nr();
    if (!IsGUIDSet(client))
        return;
    QString contact;
    // The last argument forces a modal dialog: ShowContactEdit answers true only for a modal one
    // closed by saving. `contact` goes in empty and comes back with the key of the new contact.
    if (!ShowContactEdit(this, contact, client, QString(), true))
        return;
    // The client is unchanged, so fillContactList would not reload the list. It has to be reread
    // here before the new key can be selected.
    cbContactname->Reread();
    cbContactname->SetContact_Nr(contact);
    RefreshModifiedState();
}

// Show events can come more than once, for example after hiding. Rows, spell checker and focus are
// set up on the first one only, so later ones leave the user's selection alone.
void TfrmNoteEdit::showEvent(QShowEvent *event)
{
    const bool first = !m_shown;
    TfrmKLBaseDBObject::showEvent(event);
    if (!first)
        return;
    m_shown = true;
    applyRows();
    edRichViewText->SpellCheckerInitialize();
    // the pickers show their names without a selection; the subject is typed over
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->deselect();
    // Has to follow the loop, which also clears the selection of the subject field.
    edSubject->selectAll();
    edSubject->setFocus();
}

// Builds a key list whose position equals the image index, then has one square drawn per position
// and hands the images to the combo. It depends on the rows coming in rising index order. Rows
// with a negative index have no square.
void TfrmNoteEdit::showCategoryColours()
{
    QStringList keys;
    for (const TGUIDRec &entry : cbNoteCategory->Entries()) {
        if (entry.ImageIndex < 0)
            continue;
        // Fills gaps with empty keys: with indexes 0 and 2, the first key lands at 0, an empty one
        // is added at 1, and the second key lands at 2.
        while (keys.size() < entry.ImageIndex)
            keys << QString();
        keys << entry.GUID_NR;
    }
    KLDrawCategoryImages(KLNoteCategoryImagesFor(keys), *m_categoryImages);
    cbNoteCategory->SetImages(m_categoryImages.get());
}

// True only when the dialog was accepted; a missing view right or an unreadable key gives false
// without opening it. For an empty key a new one is written into `note_nr` before the dialog
// opens, so it is filled even after a cancel and only the return value tells the outcome.
bool ShowNoteEdit(QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const TKLNotePresets &presets)
{
    if (!KLNoteEditFacts().canView)
        return false;
    TfrmNoteEdit form(owner ? owner : QApplication::activeWindow(), kind);
    if (!note_nr.isEmpty()) {
        if (!form.LoadNote(note_nr))
            return false;
    } else {
        note_nr = NewGuidString();
        form.NewNote(note_nr, presets);
    }
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

// Fills the two openers only where none is set, so an opener installed earlier stays and a second
// call changes nothing.
void KLInstallNoteEditDialog()
{
    // "Neue Notiz" of the client list: a note of the client
    if (!KLClientNoteOpenerHook().get())
        KLClientNoteOpenerHook().set([](QWidget *owner, const QString &client_nr) {
            QString key;
            TKLNotePresets presets;
            presets.client_nr = client_nr;
            return ShowNoteEdit(owner, klobjClient, key, presets);
        });
    TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    if (services.NoteEdit)
        return;
    // An empty note key starts a new note for the task; with a key the stored note is loaded and
    // the preset goes unused. The key is a copy, so the caller does not learn a newly made one.
    // `owner` must have been a QWidget pointer when it was turned into void*, or the cast back is
    // invalid.
    services.NoteEdit = [](void *owner, const QString &note_nr, const QString &todo_nr) {
        QString key = note_nr;
        TKLNotePresets presets;
        presets.todo_nr = todo_nr;
        return ShowNoteEdit(static_cast<QWidget *>(owner), klobjTodo, key, presets);
    };
}

} // namespace kl
