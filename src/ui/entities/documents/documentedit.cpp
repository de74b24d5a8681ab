// The document dialog.

#include "documentedit.h"

#include "clientrecords.h"
#include "documentopen.h"
#include "documentstore.h"
#include "enumcaptions.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_buttonedits.h"
#include "kl_formstyle.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickproject.h"
#include "kl_securitybutton.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "numberseries.h"
#include "sysconfiguration.h"
#include "users.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// Shows and saves one document record, either a new one or a stored one, in a modal dialog.
// NewDocument or LoadDocument fills the record and the link keys, DisplayData puts them into the
// controls, and ControlsToObject takes the edits back. Edits end in RefreshModifiedState, which
// has the outside rules work out the state of the controls and applies it. Saving runs from
// SaveClick through the checks to SaveObject. m_noEvents silences the handlers while code fills
// controls, and m_client, m_project and m_todo hold the links as last loaded or saved, against
// which changes are measured. The free functions at the end check rights, complete the links and
// run the dialog.
const QString kCaption = QStringLiteral("Dokument");
const QString kTitleNew = QStringLiteral("Dokument hinzufügen");
const QString kTitleEdit = QStringLiteral("Dokument bearbeiten");

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class W> W *editNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption and its field (and more) in one row; the caption is the field's buddy.
QWidget *editRow(QWidget *parent, const QString &caption, QWidget *field, QList<QWidget *> more = {},
             QLabel **label = nullptr)
{
    // Adding the field to this row's layout makes the row its parent. Hiding the row therefore
    // hides caption and field together, which the pa... rows rely on.
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *l = new QLabel(caption, w);
    l->setBuddy(field);
    l->setFixedWidth(120);
    h->addWidget(l);
    h->addWidget(field, 1);
    for (QWidget *m : more)
        h->addWidget(m);
    if (label)
        *label = l;
    return w;
}

QToolButton *editTool(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = editNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Starts hidden and without text; showWarnings shows it once there is something to say.
QLabel *editWarningLabel(QWidget *parent, const char *name)
{
    auto *l = editNamed(new QLabel(parent), name);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #b00000;"));
    l->hide();
    return l;
}

// Gives callers a reference in any case: with no system configuration loaded they get a
// default-constructed one. That fallback is one object shared for the whole run, so it must not be
// written to.
TSysConfiguration &dmsConfig()
{
    static TSysConfiguration none;
    TSysConfiguration *sys = KLSysConfiguration();
    return sys ? *sys : none;
}

// Save-and-new has to be passed through before the comparison, because it is neither Accepted nor
// Rejected and would otherwise be reported as a cancel.
int editResultOf(int dialogResult)
{
    if (dialogResult == kDocumentEditSaveAndNew)
        return kDocumentEditSaveAndNew;
    return dialogResult == QDialog::Accepted ? mrOk : mrCancel;
}

// The void pointer must have been made from a QWidget pointer, since static_cast checks nothing.
// Without an owner the active window is taken, which can itself be null, and then the dialog has
// no parent.
QWidget *editOwner(void *owner)
{
    return owner ? static_cast<QWidget *>(owner) : QApplication::activeWindow();
}

} // namespace

TfrmDocumentEdit::TfrmDocumentEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QString::fromUtf16(kDocumentEditForm))
{
    // Rights and modules are read once here, so a change of rights while the dialog is open has no
    // effect on it.
    m_facts = KLDocumentEditFacts();
    SetObject(std::make_unique<TKLObjectDocumentDB>(KLDBMainConnection()));
    setWindowTitle(kCaption);
    SetHelpTopic(QStringLiteral("document_manager.htm#document_edit"));
    dialogheader->SetText({QStringLiteral("Bitte legen Sie fest, ob Sie eine Verknüpfung auf die Datei anlegen oder "),
                           QStringLiteral("die Datei in den Datensafe der Datenbank importieren möchten.")});
    buildControls();
    resize(640, 640);
    // Cleared last, once all controls exist; from here on an edit reaches RefreshModifiedState.
    m_noEvents = false;
}

TfrmDocumentEdit::~TfrmDocumentEdit()
{
    // The child widgets are deleted after this body and may still send signals, which the handlers
    // then ignore.
    m_noEvents = true;
}

void TfrmDocumentEdit::buildControls()
{
    // Uses the base form's layout if it is already a vertical one, so the rows are added to it.
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    edTitel = editNamed(new QLineEdit(paMain), "edTitel");
    edTitel->setMaxLength(255);
    edDocumentNumber = editNamed(new QLineEdit(paMain), "edDocumentNumber");
    edDocumentNumber->setReadOnly(true);
    edDocumentNumber->setEnabled(false);
    // Nine digits give at most 999999999, below the int limit of 2147483647, so toInt in
    // ControlsToObject cannot overflow.
    edDocumentNumber->setMaxLength(9);
    edDocumentNumber->setFixedWidth(90);
    edDocumentNumber->setToolTip(QStringLiteral("Laufende Dokumentnummer"));
    auto *lbNumber = new QLabel(QStringLiteral("Dok.Nr."), paMain);
    form->addWidget(editRow(paMain, QStringLiteral("&Titel"), edTitel, {lbNumber, edDocumentNumber}));

    cbDocumenttype = editNamed(new QComboBox(paMain), "cbDocumenttype");
    form->addWidget(editRow(paMain, QStringLiteral("Dateit&yp"), cbDocumenttype));

    edFilename = editNamed(new TKLFileNameEdit(paMain), "edFilename");
    edFilename->DialogTitle = QStringLiteral("Datei wählen");
    edFilename->Filter = QStringLiteral("Alle Dateien (*.*)|*.*");
    form->addWidget(editRow(paMain, QStringLiteral("&Dateiname"), edFilename, {}, &lbFilename));
    lbMessageFileExtNotAllowed = editWarningLabel(paMain, "lbMessageFileExtNotAllowed");
    lbMessageFileTooLarge = editWarningLabel(paMain, "lbMessageFileTooLarge");
    form->addWidget(lbMessageFileExtNotAllowed);
    form->addWidget(lbMessageFileTooLarge);

    // Display only: RefreshModifiedState writes the path that targetPath works out from the type,
    // the file and the links.
    edFilenameFilelink = editNamed(new QLineEdit(paMain), "edFilenameFilelink");
    edFilenameFilelink->setReadOnly(true);
    edFilenameFilelink->setToolTip(QStringLiteral("An diesem Zielort wird die Datei gespeichert"));
    paFilelink = editNamed(editRow(paMain, QStringLiteral("Zielort"), edFilenameFilelink), "paFilelink");
    form->addWidget(paFilelink);

    cbDocumentFolder = editNamed(new TqvKLSQLComboBox(paMain), "cbDocumentFolder");
    cbDocumentFolder->SetSQL(KLDocumentFolderPickerSQL());
    cbDocumentFolder->SetDisplayFieldname(QStringLiteral("foldername"));
    cbDocumentFolder->SetKeyFieldname(QStringLiteral("documentfolder_nr"));
    cbDocumentFolder->SetEmptyText(QStringLiteral("< Ablagekategorie wählen >"));
    cbDocumentFolder->SetStyle(csExDropDownList);
    btnAddFolder = editTool(paMain, "btnAddFolder", QStringLiteral("+"), QStringLiteral("Neue Ablagekategorie anlegen"));
    btnDeleteFolder = editTool(paMain, "btnDeleteFolder", QStringLiteral("−"), QStringLiteral("Ablagekategorie löschen"));
    form->addWidget(editRow(paMain, QStringLiteral("Ablagekategorie"), cbDocumentFolder, {btnAddFolder, btnDeleteFolder}));

    // Builds an editable combo box with its own history section. setEditable has to come before
    // lineEdit is asked for, as a combo box that is not editable has none and the limit of 80
    // characters would not be set.
    auto mru = [this](const char *name, const QString &section) {
        auto *c = editNamed(new TqvKLMRUComboBox(paMain), name);
        c->setEditable(true);
        c->SetSection(section);
        c->SetMaxItemCount(50);
        c->SetHandleKLUserparams(true);
        if (c->lineEdit())
            c->lineEdit()->setMaxLength(80);
        return c;
    };
    cbParameter = mru("cbParameter", QStringLiteral("MRUDocumentParameters"));
    paParameter = editNamed(editRow(paMain, QStringLiteral("&Aufrufparameter"), cbParameter), "paParameter");
    form->addWidget(paParameter);
    cbKeywords = mru("cbKeywords", QStringLiteral("MRUDocumentKeyWords"));
    cbSecuritylevel = editNamed(new TqvKLButtonSecuritylevel(paMain), "cbSecuritylevel");
    lbSecuritylevel = new QLabel(QStringLiteral("Sicherheitsstufe"), paMain);
    form->addWidget(editRow(paMain, QStringLiteral("Suchbegriffe"), cbKeywords, {lbSecuritylevel, cbSecuritylevel}));

    gbOptions = editNamed(new QGroupBox(QStringLiteral("Optionen"), paMain), "gbOptions");
    auto *oh = new QHBoxLayout(gbOptions);
    chkProjectGlobal = editNamed(new QCheckBox(QStringLiteral("Allgemeine Projektdatei"), gbOptions), "chkProjectGlobal");
    chkProjectGlobal->setToolTip(
        QStringLiteral("Datei ist sowohl im Hauptprojekt als auch in allen Unterprojekten sichtbar"));
    chkShowInTimepanel =
        editNamed(new QCheckBox(QStringLiteral("Aufrufbar aus Zeitleiste"), gbOptions), "chkShowInTimepanel");
    chkShowInTimepanel->setToolTip(QStringLiteral("Datei kann aus der Zeitleiste aufgerufen werden"));
    oh->addWidget(chkProjectGlobal);
    oh->addWidget(chkShowInTimepanel);
    oh->addStretch();
    form->addWidget(gbOptions);

    memBeschreibung = editNamed(new QPlainTextEdit(paMain), "memBeschreibung");
    auto *lbText = new QLabel(QStringLiteral("&Beschreibung"), paMain);
    lbText->setBuddy(memBeschreibung);
    form->addWidget(lbText);
    form->addWidget(memBeschreibung, 1);

    gbLinks = editNamed(new QGroupBox(QStringLiteral("Zuordnung"), paMain), "gbLinks");
    auto *lv = new QVBoxLayout(gbLinks);
    cbClient = editNamed(new TKLPickClient(gbLinks), "cbClient");
    paClient = editNamed(editRow(gbLinks, QStringLiteral("&Kunde"), cbClient), "paClient");
    cbProject = editNamed(new TKLPickProject(gbLinks), "cbProject");
    paProject = editNamed(editRow(gbLinks, QStringLiteral("&Projekt"), cbProject), "paProject");
    cbTodo = editNamed(new TKLPickTodo(gbLinks), "cbTodo");
    // The user cannot type a task here; the key comes from DisplayData, and a change of project
    // passes the new project on to this picker.
    cbTodo->setReadOnly(true);
    paTodo = editNamed(editRow(gbLinks, QStringLiteral("&Aufgabe"), cbTodo), "paTodo");
    lv->addWidget(paClient);
    lv->addWidget(paProject);
    lv->addWidget(paTodo);
    form->addWidget(gbLinks);

    btnOpen = editNamed(new QPushButton(QStringLiteral("&Öffnen"), paButtons), "btnOpen");
    btnOpen->setToolTip(QStringLiteral("Dokument öffnen / ausführen"));
    // Push buttons in a dialog are auto-default, so without this the Enter key could open the file
    // instead of confirming the dialog.
    btnOpen->setAutoDefault(false);
    if (auto *buttons = qobject_cast<QHBoxLayout *>(paButtons->layout()))
        buttons->insertWidget(1, btnOpen);
    btnSave->show();

    // Typing restarts this single-shot timer, so the refresh runs once, 500 ms after the last
    // change. Keystrokes at 0, 200 and 400 ms give one refresh at 900 ms.
    m_displayTimer = new QTimer(this);
    m_displayTimer->setSingleShot(true);
    m_displayTimer->setInterval(500);
    connect(m_displayTimer, &QTimer::timeout, this, [this] { RefreshModifiedState(); });
    auto typed = [this] {
        if (!m_noEvents)
            m_displayTimer->start();
    };
    connect(edTitel, &QLineEdit::textChanged, this, typed);
    connect(cbKeywords, &QComboBox::currentTextChanged, this, typed);
    connect(cbParameter, &QComboBox::currentTextChanged, this, typed);
    connect(memBeschreibung, &QPlainTextEdit::textChanged, this, typed);
    connect(cbDocumentFolder, &TqvKLSQLComboBox::OnChange, this, typed);
    connect(chkProjectGlobal, &QCheckBox::toggled, this, typed);
    connect(chkShowInTimepanel, &QCheckBox::toggled, this, typed);
    cbSecuritylevel->OnChange = [typed](QObject *) { typed(); };
    // For changes made in one go, such as a chosen type or a finished file name, which refresh at
    // once. They can alter the target path, the warnings and which rows are shown.
    auto changed = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    connect(edFilename, &QLineEdit::editingFinished, this, changed);
    connect(cbDocumenttype, &QComboBox::currentIndexChanged, this, changed);
    // The client is handed to the project picker before the refresh, so the state is worked out
    // from pickers that already match. The project does the same for the task below.
    cbClient->OnSelectionChanged = [this, changed](QObject *) {
        if (m_noEvents)
            return;
        cbProject->setClient_nr(cbClient->client_nr());
        changed();
    };
    cbProject->OnSelectionChanged = [this, changed](QObject *) {
        if (m_noEvents)
            return;
        cbTodo->setProject_nr(cbProject->project_nr());
        changed();
    };
    cbTodo->OnSelectionChanged = [changed](QObject *) { changed(); };

    // The cast gives the list one common element type. disconnect removes what the base form tied
    // to these buttons, so that a click runs SaveClick alone; it must come before connect, because
    // it would cut the new connection to this dialog as well.
    for (QPushButton *b : {btnOk, btnSaveAndNew, static_cast<QPushButton *>(btnSave)}) {
        b->disconnect(this);
        connect(b, &QPushButton::clicked, this, [this, b] { SaveClick(b); });
    }
    connect(btnOpen, &QPushButton::clicked, this, &TfrmDocumentEdit::btnOpenClick);
    connect(btnAddFolder, &QToolButton::clicked, this, [this] {
        QString key;
        if (!KLAddDocumentFolder(this, key) || key.isEmpty())
            return;
        // The list is read again first, since the new category has to be in it before it can be
        // selected.
        cbDocumentFolder->Reread();
        cbDocumentFolder->SetGUID_Nr(key);
        RefreshModifiedState();
    });
    connect(btnDeleteFolder, &QToolButton::clicked, this, [this] {
        // False covers a refusal as well as a cancel, and the list then stays as it is.
        if (!KLDeleteDocumentFolder(this, cbDocumentFolder->GUID_Nr()))
            return;
        cbDocumentFolder->Reread();
        RefreshModifiedState();
    });
}

// A record counts as new as long as it has no time of last change. File name, type, checks and
// warnings all depend on this, so lastchange must not be set before the record is stored. The cast
// is needed because Document() is not const; nothing is modified.
bool TfrmDocumentEdit::isNew() const
{
    return const_cast<TfrmDocumentEdit *>(this)->Document().fields.lastchange == 0;
}

// Must be called before the dialog is run for a new document. Everything DisplayData reads is set
// first, and the record is cleared before the presets go in, so no value of an earlier document is
// left. The source path is kept in m_sourceFile, because the record's filename may hold just the
// name or the target path.
void TfrmDocumentEdit::NewDocument(const QString &document_nr, const QString &fileName,
                                   const TKLDocumentEditPresets &presets, bool folderMode, const QString &client_nr,
                                   const QString &project_nr, const QString &todo_nr, const QString &tableName,
                                   const QString &objectNr)
{
    m_presets = presets;
    m_folderMode = folderMode;
    m_sourceFile = fileName;
    m_client = client_nr;
    m_project = project_nr;
    m_todo = todo_nr;
    m_tableName = tableName;
    m_objectNr = objectNr;
    Document().Clear();
    KLDocumentEditInitNew(Document().fields, document_nr, fileName, presets, folderMode);
    // a new document counts as changed until saved
    Document().UnmodifiedData.clear();
    dialogheader->SetTitel(kTitleNew);
    if (tableName.compare(u"invoices", Qt::CaseInsensitive) == 0)
        edFilename->Filter = KLDocumentInvoiceFileFilter();
    DisplayData();
}

// On false the dialog must not be shown, because the record may already be loaded while its links
// are not. The stored links win over the ones passed in, which count only when the document has no
// link of its own.
bool TfrmDocumentEdit::LoadDocument(const QString &document_nr, const QString &client_nr,
                                    const QString &project_nr, const QString &todo_nr)
{
    if (!KLKeyUsable(document_nr, u"Dokument", TKLKeyUse::MustBeSet) || !LoadObject(document_nr))
        return false;
    m_presets = TKLDocumentEditPresets();
    // The type of a stored document cannot be changed, and with this set SaveObject does not
    // remember it as the user's last choice either.
    m_presets.fixedType = true;
    m_client = client_nr;
    m_project = project_nr;
    m_todo = todo_nr;
    try {
        const TKLDocumentStoredLinks links = KLDocumentStoredLinks(document_nr);
        if (links.linked) {
            m_client = links.client_nr;
            m_project = links.project_nr;
            m_todo = links.todo_nr;
        }
        // Independent of the links above: a document may belong to a record of another table, with
        // or without a client, project or task.
        if (links.tableLinked) {
            m_tableName = links.tableName;
            m_objectNr = links.objectNr;
        }
    } catch (const std::exception &) {
        return false;
    }
    // Runs after the stored links are in, so that missing keys are completed from the final ones
    // and not from the caller's.
    KLDocumentEditCompleteLinks(m_client, m_project, m_todo);
    dialogheader->SetTitel(kTitleEdit);
    DisplayData();
    return true;
}

void TfrmDocumentEdit::fillTypes()
{
    // Clearing and filling the box sends index changes. The old value is put back instead of
    // false, because DisplayData calls this while it is itself keeping the events off.
    const bool was = m_noEvents;
    m_noEvents = true;
    cbDocumenttype->clear();
    for (TKLDocumentType t : KLDocumentEditTypes(isNew() ? m_sourceFile : Document().fields.filename))
        cbDocumenttype->addItem(KLGetDocumenttypetext(t), int(t));
    // The types offered depend on the file, so a stored type may be missing from them. It is added
    // here, as otherwise the box would fall back to its first entry and show a wrong type.
    if (!isNew() && cbDocumenttype->findData(Document().fields.documenttype) < 0)
        cbDocumenttype->addItem(KLGetDocumenttypetextInt(Document().fields.documenttype),
                                Document().fields.documenttype);
    const int index = cbDocumenttype->findData(Document().fields.documenttype);
    cbDocumenttype->setCurrentIndex(index >= 0 ? index : 0);
    m_noEvents = was;
}

// An empty box has no current data and counts as dtDatabase.
TKLDocumentType TfrmDocumentEdit::chosenType() const
{
    const QVariant v = cbDocumenttype->currentData();
    return v.isValid() ? TKLDocumentType(v.toInt()) : dtDatabase;
}

// Works from what the controls show now, not from the record, so the path follows each change of
// type, file or link before saving.
QString TfrmDocumentEdit::targetPath() const
{
    return KLDocumentEditTargetPath(chosenType(), edFilename->text(), cbClient->client_nr(), cbProject->project_nr(),
                                    cbTodo->todo_nr(), dmsConfig());
}

// Fills the controls from the record and the link keys, and is run again after a plain save.
// Events are off throughout, since each setter would otherwise trigger a refresh that writes
// half-filled controls back into the record.
void TfrmDocumentEdit::DisplayData()
{
    const bool was = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    TKLDocumentData &r = Document().fields;
    const bool stored = !isNew();
    // a stored document shown as stored is unchanged
    const bool asStored = stored && !Document().HasChanged();

    paClient->setVisible(m_facts.clientsModule);
    // Client first, then project, then task: each picker is told what it belongs to before its own
    // key is set. A key that is not set becomes an empty one.
    cbClient->setClient_nr(IsGUIDSet(m_client) ? m_client : QString());
    cbClient->deselect();
    cbProject->setClient_nr(IsGUIDSet(m_client) ? m_client : QString());
    cbProject->setProject_nr(IsGUIDSet(m_project) ? m_project : QString());
    paTodo->setVisible(m_facts.tasksVisible);
    cbTodo->setProject_nr(cbProject->project_nr());
    cbTodo->setTodo_nr(IsGUIDSet(m_todo) ? m_todo : QString());
    lbSecuritylevel->setVisible(!m_facts.singleUser);
    cbSecuritylevel->setVisible(!m_facts.singleUser);
    // The histories are loaded before the record's own text goes in further down, so loading
    // cannot replace that text.
    cbKeywords->Open(true);
    cbParameter->Open(true);

    fillTypes();
    edTitel->setText(r.title);
    // For a new document the field shows the full source path, for a stored one the name in the
    // record.
    edFilename->setText(stored ? r.filename : m_sourceFile);
    // A missing number is drawn as soon as the record is shown, so the user sees it before saving.
    if (r.documentnumber <= 0)
        r.documentnumber = KLGetNextDocumentnumber();
    edDocumentNumber->setText(QString::number(r.documentnumber));
    // Opened once only, as this method runs again after a save; the key is set afterwards, when
    // the rows are there.
    if (!cbDocumentFolder->Active())
        cbDocumentFolder->Open();
    cbDocumentFolder->SetGUID_Nr(r.documentfolder_nr);
    cbKeywords->setEditText(r.keywords);
    cbParameter->setEditText(r.parameter);
    memBeschreibung->setPlainText(r.comment);
    cbSecuritylevel->SetSecuritylevel(r.securitylevel);
    chkShowInTimepanel->setChecked(r.ShowInTimepanel);
    chkProjectGlobal->setChecked(r.projectglobal);
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(r.datecreated.days(), r.creator_nr, r.lastchange.days(), r.lastchangeby_nr);

    // rights: everything but help and cancel needs "Dokumente bearbeiten"
    for (QWidget *w : {static_cast<QWidget *>(edTitel), static_cast<QWidget *>(cbDocumenttype),
                       static_cast<QWidget *>(edFilename), static_cast<QWidget *>(cbDocumentFolder),
                       static_cast<QWidget *>(cbParameter), static_cast<QWidget *>(cbKeywords),
                       static_cast<QWidget *>(cbSecuritylevel), static_cast<QWidget *>(gbOptions),
                       static_cast<QWidget *>(memBeschreibung), static_cast<QWidget *>(gbLinks),
                       static_cast<QWidget *>(btnOpen)})
        w->setEnabled(m_facts.canEdit);
    edDocumentNumber->setEnabled(m_facts.canEdit && r.documentnumber <= 0);
    paClient->setEnabled(m_facts.canEdit && m_facts.canViewClients);
    cbDocumenttype->setEnabled(m_facts.canEdit && !m_presets.fixedType && !stored);
    // The links to client and project stay open to edits. RefreshModifiedState, called at the end,
    // has the last word on the file field, but does not touch the task row.
    if (stored) {
        edFilename->setEnabled(false);
        paTodo->setEnabled(false);
    }
    // Controls can alter a value on the way through, for instance a title cut at 255 characters.
    // Sending the values back once and taking the snapshot afterwards keeps such a difference from
    // showing as a change the user never made.
    if (asStored) {
        ControlsToObject();
        Document().TakeSnapshot();
    }
    // Must come before the refresh, which returns at once while events are off.
    m_noEvents = was;
    IsDisplayingData = false;
    RefreshModifiedState();
}

// Copies the controls into the record and tells whether it now differs from its snapshot. The
// links are not part of the record's fields, so their changes have to be compared separately.
bool TfrmDocumentEdit::ControlsToObject()
{
    TKLDocumentData &r = Document().fields;
    const TKLDocumentType type = chosenType();
    // Type and file are taken over only for a new document. With /home/a/offer.pdf, a dtLink keeps
    // the whole path, the two server link types get the target path, and the other types keep just
    // offer.pdf.
    if (isNew()) {
        r.documenttype = type;
        m_sourceFile = edFilename->text();
        const QString &file = m_sourceFile;
        if (type == dtLinkServer || type == dtLinkServerHierarchic)
            r.filename = targetPath();
        else if (type == dtLink)
            r.filename = file;
        else
            r.filename = QFileInfo(file).fileName();
    }
    r.title = edTitel->text();
    r.documentnumber = edDocumentNumber->text().toInt();
    r.documentfolder_nr = cbDocumentFolder->GUID_Nr();
    r.keywords = cbKeywords->currentText();
    r.parameter = cbParameter->currentText();
    r.comment = memBeschreibung->toPlainText();
    r.securitylevel = cbSecuritylevel->Securitylevel();
    // A document tied to another table has neither flag, whatever the check boxes say.
    const bool tableLink = !m_tableName.isEmpty();
    r.ShowInTimepanel = !tableLink && chkShowInTimepanel->isChecked();
    r.projectglobal = !tableLink && chkProjectGlobal->isChecked();
    return Document().HasChanged();
}

// An empty text hides its label, so a warning disappears as soon as its cause is gone.
void TfrmDocumentEdit::showWarnings(const TKLDocumentEditWarnings &w)
{
    lbMessageFileExtNotAllowed->setText(w.extension);
    lbMessageFileExtNotAllowed->setVisible(!w.extension.isEmpty());
    lbMessageFileTooLarge->setText(w.size);
    lbMessageFileTooLarge->setVisible(!w.size.isEmpty());
}

// Brings the record up to date, gathers the input for the rules and applies their answer to the
// controls. It does nothing while events are off or no object is set, so it may be called from any
// handler.
void TfrmDocumentEdit::RefreshModifiedState()
{
    if (m_noEvents || !Object())
        return;
    if (!IsDisplayingData)
        ControlsToObject();
    const QString file = isNew() ? edFilename->text() : Document().fields.filename;
    // File type and size matter only on taking a file in, so a stored document gets no warnings.
    const TKLDocumentEditWarnings warnings = isNew() ? KLDocumentEditWarnings(file, chosenType(), m_tableName, dmsConfig())
                                                     : TKLDocumentEditWarnings();
    showWarnings(warnings);

    TKLDocumentEditInput in;
    in.facts = m_facts;
    in.isNew = isNew();
    // A changed link counts like a changed field. An unset key in the members is turned into an
    // empty one first, because SaveObject keeps the none key there while the picker was given an
    // empty one; compared directly, the dialog would look changed right after saving.
    in.changed = Document().HasChanged() || cbClient->client_nr() != (IsGUIDSet(m_client) ? m_client : QString())
                 || cbProject->project_nr() != (IsGUIDSet(m_project) ? m_project : QString())
                 || cbTodo->todo_nr() != (IsGUIDSet(m_todo) ? m_todo : QString());
    in.title = edTitel->text();
    in.folder_nr = cbDocumentFolder->GUID_Nr();
    in.fileName = file;
    in.type = chosenType();
    in.client_nr = cbClient->client_nr();
    in.project_nr = cbProject->project_nr();
    in.todo_nr = cbTodo->todo_nr();
    in.tableName = m_tableName;
    in.objectNr = m_objectNr;
    // isHidden asks for the row's own setting. isVisible would also be false before the dialog is
    // shown, or while the whole link group is hidden, and the rules would then see no pickers.
    in.clientPanel = !paClient->isHidden();
    in.projectPanel = !paProject->isHidden();
    in.taskPanel = !paTodo->isHidden();
    in.warning = warnings.any();
    m_state = KLDocumentEditControls(in);
    const TKLDocumentEditState &s = m_state;

    dialogheader->SetTitel(SetModifiedMark(isNew() ? kTitleNew : kTitleEdit, s.modifiedMark));
    // The mark goes into the window title only when the header is hidden, so it appears in one
    // place.
    setWindowTitle(SetModifiedMark(kCaption, s.modifiedMark && dialogheader->isHidden()));
    btnAddFolder->setEnabled(s.newFolderEnabled);
    btnDeleteFolder->setEnabled(s.deleteFolderEnabled);
    paParameter->setVisible(s.parameterVisible);
    gbLinks->setVisible(s.linksVisible);
    gbOptions->setVisible(s.optionsVisible);
    lbFilename->setText(s.isFolder ? QStringLiteral("Ordner") : QStringLiteral("&Dateiname"));
    if (edFilename->ButtonAction())
        edFilename->ButtonAction()->setVisible(!s.isFolder);
    paFilelink->setVisible(s.targetVisible);
    const QString target = targetPath();
    edFilenameFilelink->setText(target);
    edFilenameFilelink->setToolTip(target);
    // The missing link is marked on the first picker the user can see: the client, or the project
    // when the client row is hidden. The empty style sheet takes the colour away again.
    QWidget *firstPicker = paClient->isHidden() ? static_cast<QWidget *>(cbProject) : cbClient;
    firstPicker->setProperty("klMissing", s.linkMissing);
    firstPicker->setStyleSheet(s.linkMissing ? QStringLiteral("background-color: #ffe4e1;") : QString());
    chkProjectGlobal->setEnabled(m_facts.canEdit && s.projectGlobalEnabled);
    edFilename->setEnabled(m_facts.canEdit && s.fileEnabled);
    lbFilename->setEnabled(s.fileEnabled);
    // A stored document is opened by its key, so only a new one needs an existing file at the
    // typed path.
    btnOpen->setEnabled(m_facts.canEdit && (!isNew() || QFileInfo::exists(file)));
    btnOk->setEnabled(s.saveEnabled);
    btnSave->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnCancel->setText(s.cancelCaption);
}

// Writes the record and its links and reports success. The checks are left to SaveClick, so
// calling this directly skips them.
bool TfrmDocumentEdit::SaveObject()
{
    // Read before saving, since the save can give the record its time of last change and so end
    // its being new.
    const bool fresh = isNew();
    const QString client = cbClient->client_nr(), project = cbProject->project_nr(), todo = cbTodo->todo_nr();
    TKLDocumentEditSaveInput in;
    in.isNew = fresh;
    // A new document always has its links written; for a stored one they count as changed only
    // when a picker differs from the last loaded or saved key.
    in.linksChanged = fresh || client != (IsGUIDSet(m_client) ? m_client : QString())
                      || project != (IsGUIDSet(m_project) ? m_project : QString())
                      || todo != (IsGUIDSet(m_todo) ? m_todo : QString());
    // Current at this point because SaveClick has already called ControlsToObject, which copies
    // the file field into m_sourceFile.
    in.sourceFile = m_sourceFile;
    // Links left open go to the save as the none key, not as an empty text.
    in.client_nr = IsGUIDSet(client) ? client : KLNoneKeyText();
    in.project_nr = IsGUIDSet(project) ? project : KLNoneKeyText();
    in.todo_nr = IsGUIDSet(todo) ? todo : KLNoneKeyText();
    in.tableName = m_tableName;
    in.objectNr = m_objectNr;
    ControlsToObject();
    const bool ok = KLDocumentEditSave(Document(), in);
    // Only a successful save moves the comparison keys; after a failure the links still count as
    // changed and the user can try again. The flags and the search texts are likewise remembered
    // only for documents that were stored.
    if (ok) {
        m_client = in.client_nr;
        m_project = in.project_nr;
        m_todo = in.todo_nr;
        const QString section = QString::fromUtf16(kDocumentEditForm);
        KLWriteUserParam(section, QStringLiteral("ShowInTimepanel"), TVariant(chkShowInTimepanel->isChecked()));
        KLWriteUserParam(section, QStringLiteral("ProjectGlobal"), TVariant(chkProjectGlobal->isChecked()));
        // A type that was preset or loaded was not chosen by the user, so it does not replace the
        // remembered one.
        if (!m_presets.fixedType)
            KLWriteUserParam(section, QStringLiteral("Documenttype"), TVariant(Document().fields.documenttype));
        cbKeywords->SaveTextToMRU(true);
        cbParameter->SaveTextToMRU(true);
    }
    RefreshModifiedState();
    return ok;
}

void TfrmDocumentEdit::SaveClick(QObject *sender)
{
    // Taking the focus away from the field being edited makes it finish its input, for instance
    // the file name, which reports only on editingFinished.
    btnOk->setFocus();
    // The 500 ms timer may still be waiting, so the last keystrokes are fetched here.
    ControlsToObject();
    // Shows the reason and puts the cursor where it can be cured; the dialog stays open and
    // nothing is stored.
    auto refuse = [this](const TKLDocumentEditRefusal &r) {
        if (r.error)
            ShowErrorBox(r.text, r.caption);
        else
            ShowMessageOwner(this, r.text, r.caption, TMsgDlgType::mtWarning);
        switch (r.focus) {
        case TKLDocumentEditRefusal::Focus::Type: cbDocumenttype->setFocus(); break;
        case TKLDocumentEditRefusal::Focus::File: edFilename->setFocus(); break;
        case TKLDocumentEditRefusal::Focus::Links: cbClient->setFocus(); break;
        case TKLDocumentEditRefusal::Focus::None: break;
        }
    };
    // The check of type and file applies to new documents only, that of the links further down to
    // stored ones too.
    if (isNew()) {
        const TKLDocumentEditRefusal r = KLDocumentEditCheckNew(chosenType(), edFilename->text(),
                                                                m_presets.allowFileLink, m_tableName, dmsConfig());
        if (r.refused())
            return refuse(r);
    }
    const TKLDocumentEditRefusal links = KLDocumentEditCheckLinks(cbClient->client_nr(), cbProject->project_nr(),
                                                                  cbTodo->todo_nr(), m_tableName, m_objectNr);
    if (links.refused())
        return refuse(links);
    if (!SaveObject())
        return;
    // A plain save keeps the dialog open and reads the record back, so it shows what was stored. A
    // document that was new is from then on edited as a stored one.
    if (sender == btnSave) {
        LoadObject(Document().fields.document_nr);
        DisplayData();
    } else if (sender == btnSaveAndNew) {
        // Only closes with its own result; opening the next empty dialog is up to the caller.
        done(kDocumentEditSaveAndNew);
    } else {
        accept();
    }
}

void TfrmDocumentEdit::btnOpenClick()
{
    // A new document has no stored content yet, so the chosen file itself is opened; a stored one
    // is opened by its key.
    if (isNew())
        ShellOpenTarget(edFilename->text());
    else
        OpenDocument(Document().fields.document_nr, false, false);
}

void TfrmDocumentEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    // After the base class, so that its handling of the event cannot take the focus away from the
    // title again.
    edTitel->setFocus();
}

// The links passed in are completed in the caller's own variables, and client and project are
// handed back from the dialog even after a cancel. document_nr then holds the fresh key too, so
// the caller must go by the result and not by the key.
int ShowDocumentEditDialog(void *owner, const QString &fileName, QString &document_nr, QString &client_nr,
                           QString &project_nr, QString &todo_nr, const TKLDocumentEditPresets &presets,
                           bool folderMode, const QString &tableName, const QString &objectNr)
{
    if (!KLDocumentEditFacts().canCreate)
        return mrCancel;
    KLDocumentEditCompleteLinks(client_nr, project_nr, todo_nr);
    // The key is made before the dialog opens, so the record has its final key from the start.
    document_nr = NewGuidString();
    TfrmDocumentEdit form(editOwner(owner));
    form.NewDocument(document_nr, fileName, presets, folderMode, client_nr, project_nr, todo_nr, tableName, objectNr);
    form.setWindowModality(Qt::ApplicationModal);
    const int result = editResultOf(form.exec());
    // Read while the form still exists. A project that is not set comes back as the none key, not
    // as an empty text.
    project_nr = IsGUIDSet(form.cbProject->project_nr()) ? form.cbProject->project_nr() : KLNoneKeyText();
    client_nr = form.KeptClient();
    return result;
}

bool EditDocument(void *owner, const QString &document_nr, const QString &client_nr, const QString &project_nr,
                  const QString &todo_nr)
{
    if (!KLDocumentEditFacts().canEdit)
        return false;
    QString client = client_nr, project = project_nr, todo = todo_nr;
    // Without a key this becomes "add a document", preset as a link with no file chosen. The new
    // key stays in a local variable, so the caller learns only whether the dialog ended with OK.
    // The right to create is checked there in addition to the right to edit.
    if (document_nr.isEmpty()) {
        QString key;
        TKLDocumentEditPresets presets;
        presets.type = dtLink;
        return ShowDocumentEditDialog(owner, QString(), key, client, project, todo, presets, false, QString(),
                                      QString())
               == mrOk;
    }
    // Asked before the record is loaded, so a document above the user's level never reaches the
    // controls.
    if (!KLCheckSecuritylevel(owner, klslkDocument, document_nr, true))
        return false;
    KLDocumentEditCompleteLinks(client, project, todo);
    TfrmDocumentEdit form(editOwner(owner));
    if (!form.LoadDocument(document_nr, client, project, todo))
        return false;
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

bool ShowDocumentEditByLink(void *owner, const QString &documentproject_nr)
{
    if (!KLKeyUsable(documentproject_nr, u"Dokument", TKLKeyUse::MustBeSet))
        return false;
    // The key is taken as that of the document until a link with this key is found. The function
    // thus accepts a link's key as well as a document's, and in the second case the links start
    // out empty.
    QString document = documentproject_nr, client, project, todo;
    try {
        const TKLDocumentProjectLink link = KLDocumentProjectLinkOf(documentproject_nr);
        if (link.found) {
            if (!link.document_nr.isEmpty())
                document = link.document_nr;
            client = link.client_nr;
            project = link.project_nr;
            todo = link.todo_nr;
        }
    } catch (const std::exception &) {
        // A failed lookup ends here, as going on would treat a link's key as a document's.
        return false;
    }
    return EditDocument(owner, document, client, project, todo);
}

// Puts this dialog behind the hook, which passes the presets as a list of variants that is
// converted here. An entry already set is left alone, so calling it twice does no harm and the
// first one installed stays.
void KLInstallDocumentEditDialog()
{
    if (KLShowDocumentEditHook().get())
        return;
    KLShowDocumentEditHook().set([](void *owner, const QString &fileName, QString &document_nr, QString &client_nr,
                                    QString &project_nr, QString &todo_nr, const QVariantList &presets,
                                    bool folderMode, const QString &tableName, const QString &objectNr) {
        return ShowDocumentEditDialog(owner, fileName, document_nr, client_nr, project_nr, todo_nr,
                                      KLDocumentEditPresetsOf(presets), folderMode, tableName, objectNr);
    });
}

} // namespace kl
