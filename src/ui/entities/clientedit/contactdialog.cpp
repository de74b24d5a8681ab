// The contact dialog.

#include "contactdialog.h"

#include "clientdialog.h"

#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_emailreport.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_mrucombobox.h"
#include "kl_pickdate.h"
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klfuncscti.h"
#include "objectnames.h"
#include "klitemchanged.h"
#include "qvKLMemo.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

using namespace timeentrywidgets;

constexpr char kContactFormName[] = "frmContactEdit";
const QString kCaption = QStringLiteral("Kontakt");

// The limit also applies to texts set by code: QLineEdit cuts a longer stored value when
// DisplayData sets it, and ControlsToObject then reads back the shortened text. With maxLength 10,
// as for edPLZ, a stored text of 12 characters comes back with 10. A limit below the length of the
// stored field would therefore shorten data on the next save.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, const QString &placeholder = QString())
{
    auto *e = addNamed(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    e->setPlaceholderText(placeholder);
    return e;
}

// A maxLength of 0 means no limit, as edBezeichnung uses it. The limit sits on the inner line
// edit, which a QComboBox has only while it is editable, hence the null check.
TqvKLMRUComboBox *mruCombo(QWidget *parent, const char *name, const QString &section, int count, int maxLength,
                           const QStringList &defaults = {})
{
    auto *c = addNamed(new TqvKLMRUComboBox(parent), name);
    c->SetSection(section);
    c->SetMaxItemCount(count);
    c->SetDefaultItemStrings(defaults);
    if (maxLength > 0 && c->lineEdit())
        c->lineEdit()->setMaxLength(maxLength);
    return c;
}

QToolButton *actionButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = toolButton(parent, name, text, hint);
    b->setFixedWidth(28);
    return b;
}

// The buddy is what makes the letter after "&" work: Alt with that letter moves the focus to the
// field. The field must therefore exist before its label is built.
QLabel *label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Puts the widgets side by side in one grid cell; the layout makes them children of the new row
// widget. A missing stretch counts as 0: {1, 0, 1} for cbAnrede, lbTitle and cbTitle lets the two
// combos share the spare width while the label keeps its own, and the check box rows pass no
// stretch at all.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets, const QList<int> &stretch = {})
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (int i = 0; i < widgets.size(); ++i)
        h->addWidget(widgets[i], i < stretch.size() ? stretch[i] : 0);
    return w;
}

// Gives each line break as CR LF, whichever of the two forms it came in. Existing CR LF pairs go
// down to LF first, since replacing LF directly would turn them into CR CR LF. "a\r\nb\nc" becomes
// "a\nb\nc" and then "a\r\nb\r\nc"; a second run changes nothing.
QString withCRLF(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

// While this slot is empty, RefreshModifiedState hides the three dial buttons and dial() does
// nothing. The slot for opening URLs differs: without it openUrl falls back to the desktop's own
// handler.
KL_DEFINE_SLOT(KLContactMakeCallHook)

KL_DEFINE_SLOT(KLContactOpenUrlHook)

TfrmContactEdit::TfrmContactEdit(QWidget *owner) : TfrmKLBaseDBObject(owner, QString::fromLatin1(kContactFormName))
{
    // The object is set before the controls are built because RefreshModifiedState and Contact()
    // work on it; without an object a refresh returns at once.
    auto object = std::make_unique<TKLObjectContactDB>(KLDBMainConnection());
    SetObject(std::move(object));
    setWindowTitle(kCaption);
    SetHelpTopic(QStringLiteral("client_contact_edit.htm"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    buildControls();
    resize(760, 600);
    // the size and place the user gave it last time (the frame read them before the layout was there)
    RestoreGeometry(true);
    // The page count is handed over with the request, so this has to follow buildControls, which
    // adds the pages. NewContact later goes back to the first page, whatever was stored.
    pc->setCurrentIndex(KLContactDialogStoredPage(pc->count()));
    // Cleared last, so that change handlers start to work once the controls, the geometry and the
    // page are in place.
    m_noEvents = false;
}

TfrmContactEdit::~TfrmContactEdit()
{
    // The controls are destroyed after this body, in the base destructors. With the flag set, a
    // change signal sent during that time ends in the handler's first check instead of refreshing
    // a half-destroyed form.
    m_noEvents = true;
    // Kept here rather than on close, so the modal form, deleted by ShowContactEdit, and the
    // modeless one, which frees itself, both store their page.
    KLContactDialogKeepPage(pc->currentIndex());
}

void TfrmContactEdit::buildControls()
{
    // A widget takes one layout only, so a vertical layout that paMain already has is used again.
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);

    // top: active, client
    auto *top = new QWidget(paMain);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    chkbxActive = addNamed(new QCheckBox(QStringLiteral("&Aktiv"), top), "chkbxActive");
    edClientname = lineEdit(top, "edClientname", 200, QStringLiteral("< Kundenname eingeben >"));
    lbClientname = label(top, QStringLiteral("Kunde"), edClientname);
    btnClientEdit = addNamed(new QPushButton(QStringLiteral("Kunde öffnen"), top), "btnClientEdit");
    // Push buttons in a QDialog are auto-default; without this, Enter in a field could press this
    // button instead of the dialog's default one.
    btnClientEdit->setAutoDefault(false);
    topRow->addWidget(lbClientname);
    topRow->addWidget(edClientname, 1);
    topRow->addWidget(btnClientEdit);
    topRow->addSpacing(12);
    topRow->addWidget(chkbxActive);
    form->addWidget(top);

    pc = addNamed(new QTabWidget(paMain), "pc");
    form->addWidget(pc, 1);
    auto *general = addNamed(new QWidget(pc), "tsGeneral");
    pc->addTab(general, QStringLiteral("Allgemein"));
    auto *g = new QGridLayout(general);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    // left column: the postal address
    cbAnrede = addNamed(new QComboBox(general), "cbAnrede");
    // The combo index is the stored salutation value (see DisplayData and ControlsToObject), so
    // the order of these captions is part of the data. Inserting one in the middle would give
    // stored contacts another salutation.
    cbAnrede->addItems(KLContactSalutationCaptions());
    cbTitle = mruCombo(general, "cbTitle", QStringLiteral("MRUTitles"), 20, 20,
                       {QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Prof. Dr.")});
    auto *lbAnrede = label(general, QStringLiteral("Anrede"), cbAnrede);
    auto *lbTitle = label(general, QStringLiteral("Titel"), cbTitle);
    edLastname = lineEdit(general, "edLastname", 50, QStringLiteral("< Name >"));
    edFirstname = lineEdit(general, "edFirstname", 40, QStringLiteral("< Vorname >"));
    edBezeichnung = mruCombo(general, "edBezeichnung", QStringLiteral("MRUDepartment"), 8, 0);
    cbAdressart = addNamed(new QComboBox(general), "cbAdressart");
    // Here too the index is the stored value, contacttype, and it also picks the picture from the
    // icon list. Captions, icons and stored numbers must keep the same order.
    cbAdressart->addItems(KLContactTypeCaptions());
    // each type with its picture, as the contact lists show it
    if (const TKLImageList *types = GetContactTypesIconList())
        for (int i = 0; i < cbAdressart->count(); ++i)
            cbAdressart->setItemIcon(i, types->icon(i));
    // Left empty, this field shows the client's name as its placeholder. TakeAddressFromFields
    // reads that placeholder, so it is more than a hint for the eye.
    edClientnameAddress = lineEdit(general, "edClientnameAddress", 200);
    edClientnameAddress->setToolTip(QStringLiteral("Kundenname, falls abweichend"));
    edAdresse1 = lineEdit(general, "edAdresse1", 40);
    edAdresse2 = lineEdit(general, "edAdresse2", 40);
    edPLZ = lineEdit(general, "edPLZ", 10);
    edPLZ->setFixedWidth(70);
    cbOrt = mruCombo(general, "cbOrt", QStringLiteral("MRUCities"), 100, 40);
    cbState = mruCombo(general, "cbState", QStringLiteral("MRUStates"), 50, 40);
    cbCountry = mruCombo(general, "cbCountry", QStringLiteral("MRUCountries"), 100, 20,
                         {QStringLiteral("Deutschland"), QStringLiteral("Österreich"), QStringLiteral("Schweiz"),
                          QStringLiteral("Luxemburg"), QStringLiteral("Frankreich"), QStringLiteral("Italien"),
                          QStringLiteral("Spanien"), QStringLiteral("Dänemark"), QStringLiteral("Niederlande"),
                          QStringLiteral("Schweden"), QStringLiteral("Belgien"), QStringLiteral("Norwegen"),
                          QStringLiteral("Griechenland")});
    edSalutation = mruCombo(general, "edSalutation", QStringLiteral("MRUSalutations"), 20, 80,
                            {QStringLiteral("Sehr geehrter %%name%%,"), QStringLiteral("Sehr geehrte %%name%%,"),
                             QStringLiteral("Liebe %%firstname%%,"), QStringLiteral("Lieber %%firstname%%,"),
                             QStringLiteral("Sehr geehrte Damen und Herren,"), QStringLiteral("Sehr geehrter Kunde,")});
    btnShowInMap = addNamed(new QPushButton(QStringLiteral("Karte"), general), "btnShowInMap");
    btnShowInMap->setAutoDefault(false);
    btnShowInMap->setToolTip(QStringLiteral("Adresse in der Karte zeigen"));

    // r is the current grid row: a label is added at r and its field at r++, so both share a row
    // and the next pair moves down. edAdresse2 has no label and simply takes the row below
    // edAdresse1.
    int r = 0;
    g->addWidget(label(general, QStringLiteral("Ad&ressart"), cbAdressart), r, 0);
    g->addWidget(cbAdressart, r++, 1);
    g->addWidget(lbAnrede, r, 0);
    g->addWidget(row(general, {cbAnrede, lbTitle, cbTitle}, {1, 0, 1}), r++, 1);
    g->addWidget(label(general, QStringLiteral("&Name"), edLastname), r, 0);
    g->addWidget(row(general, {edLastname, edFirstname}, {1, 1}), r++, 1);
    g->addWidget(label(general, QStringLiteral("P&os./Abteilung"), edBezeichnung), r, 0);
    g->addWidget(edBezeichnung, r++, 1);
    g->addWidget(label(general, QStringLiteral("&Kundenname"), edClientnameAddress), r, 0);
    g->addWidget(edClientnameAddress, r++, 1);
    g->addWidget(label(general, QStringLiteral("&A&dresse"), edAdresse1), r, 0);
    g->addWidget(edAdresse1, r++, 1);
    g->addWidget(edAdresse2, r++, 1);
    g->addWidget(label(general, QStringLiteral("&PLZ-Ort"), edPLZ), r, 0);
    g->addWidget(row(general, {edPLZ, cbOrt}, {0, 1}), r++, 1);
    g->addWidget(label(general, QStringLiteral("Bunde&sland"), cbState), r, 0);
    g->addWidget(cbState, r++, 1);
    g->addWidget(label(general, QStringLiteral("&Land"), cbCountry), r, 0);
    g->addWidget(row(general, {cbCountry, btnShowInMap}, {1, 0}), r++, 1);
    g->addWidget(label(general, QStringLiteral("Pers. Anrede"), edSalutation), r, 0);
    g->addWidget(edSalutation, r++, 1);
    const int leftRows = r;

    // right column: phones, addresses, dates, flags
    edPhone1 = lineEdit(general, "edPhone1", 40);
    edPhone2 = lineEdit(general, "edPhone2", 40);
    edFax = lineEdit(general, "edFax", 40);
    edMobile = lineEdit(general, "edMobile", 40);
    btnPhone1 = actionButton(general, "btnPhone1", QStringLiteral("☎"), QStringLiteral("Nummer wählen"));
    btnPhone2 = actionButton(general, "btnPhone2", QStringLiteral("☎"), QStringLiteral("Nummer wählen"));
    // The third dial button belongs to the mobile number: it stands beside edMobile and dials its
    // text, and its enabled state comes from mobileEnabled.
    btnPhone3 = actionButton(general, "btnPhone3", QStringLiteral("☎"), QStringLiteral("Nummer wählen"));
    edEmail1 = lineEdit(general, "edEmail1", 160);
    edEmail2 = lineEdit(general, "edEmail2", 160);
    btnEmail1 = actionButton(general, "btnEmail1", QStringLiteral("@"), QStringLiteral("E-Mail schreiben"));
    btnEmail2 = actionButton(general, "btnEmail2", QStringLiteral("@"), QStringLiteral("E-Mail schreiben"));
    edWeb = lineEdit(general, "edWeb", 255);
    btnWebsite = actionButton(general, "btnWebsite", QStringLiteral("»"), QStringLiteral("Webseite öffnen"));
    edBirthDate = addNamed(new TKLPickDate(general), "edBirthDate");
    edVATId = lineEdit(general, "edVATId", 18);
    chkbxCTI_Active = addNamed(new QCheckBox(QStringLiteral("Telefonie aktiv"), general), "chkbxCTI_Active");
    chkbxSendCardBirthday = addNamed(new QCheckBox(QStringLiteral("Geburtstagskarte"), general), "chkbxSendCardBirthday");
    chkbxSendCardChristmas = addNamed(new QCheckBox(QStringLiteral("Weihnachtskarte"), general), "chkbxSendCardChristmas");
    chkbxSendGiftChristmas = addNamed(new QCheckBox(QStringLiteral("Weihnachtsgeschenk"), general), "chkbxSendGiftChristmas");

    // The right half starts again at row 0, in columns 2 and 3; the left half used columns 0 and
    // 1.
    r = 0;
    g->addWidget(label(general, QStringLiteral("&Telefon"), edPhone1), r, 2);
    g->addWidget(row(general, {edPhone1, btnPhone1}, {1, 0}), r++, 3);
    g->addWidget(row(general, {edPhone2, btnPhone2}, {1, 0}), r++, 3);
    g->addWidget(label(general, QStringLiteral("&Handy"), edMobile), r, 2);
    g->addWidget(row(general, {edMobile, btnPhone3}, {1, 0}), r++, 3);
    g->addWidget(label(general, QStringLiteral("Fa&x"), edFax), r, 2);
    g->addWidget(edFax, r++, 3);
    g->addWidget(label(general, QStringLiteral("&E-Mail"), edEmail1), r, 2);
    g->addWidget(row(general, {edEmail1, btnEmail1}, {1, 0}), r++, 3);
    g->addWidget(row(general, {edEmail2, btnEmail2}, {1, 0}), r++, 3);
    g->addWidget(label(general, QStringLiteral("&Webseite"), edWeb), r, 2);
    g->addWidget(row(general, {edWeb, btnWebsite}, {1, 0}), r++, 3);
    g->addWidget(label(general, QStringLiteral("&Geburtstag"), edBirthDate), r, 2);
    g->addWidget(edBirthDate, r++, 3);
    g->addWidget(label(general, QStringLiteral("&UStID-Nr. "), edVATId), r, 2);
    g->addWidget(edVATId, r++, 3);
    g->addWidget(row(general, {chkbxSendCardBirthday, chkbxSendCardChristmas}), r++, 3);
    g->addWidget(row(general, {chkbxSendGiftChristmas, chkbxCTI_Active}), r++, 3);

    // below: free address and comment side by side
    memTextualAddress = addNamed(new QPlainTextEdit(general), "memTextualAddress");
    // Needed for customContextMenuRequested to be sent; it also replaces the editor's standard
    // menu, which is why the menu built below offers copy and paste itself.
    memTextualAddress->setContextMenuPolicy(Qt::CustomContextMenu);
    memComment = addNamed(new TqvKLMemo(general), "memComment");
    memComment->SetTextphrasesGroupID(kltpGeneral);
    // The memos start under the longer of the two halves. Both now end at 11 rows, so the memo
    // labels go into row 11 and the memos into row 12. A row added on either side moves them down
    // without further changes.
    const int below = std::max(leftRows, r);
    g->addWidget(label(general, QStringLiteral("&Freie Briefanschrift"), memTextualAddress), below, 0, 1, 2);
    g->addWidget(label(general, QStringLiteral("Ko&mmentar"), memComment), below, 2, 1, 2);
    g->addWidget(memTextualAddress, below + 1, 0, 1, 2);
    g->addWidget(memComment, below + 1, 2, 1, 2);
    // As the one stretching row, the memo row takes the extra height when the dialog grows;
    // columns 1 and 3 share the extra width.
    g->setRowStretch(below + 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    Userdefs = addNamed(new TqvKLUserdefinedFields(pc), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("contacts"));
    // The count has to match userdefined1 to userdefined10: the loops here, in DisplayData and in
    // ControlsToObject all run over ten fields.
    Userdefs->SetFieldCount(10);
    Userdefs->SetMaxLength(80);
    pc->addTab(Userdefs, QStringLiteral("Benutzerdefinierte Felder"));
    // Index 1 is the page just added, so a page inserted before it would shift this number.
    // Without the right the page is disabled, yet its fields are still filled and read back, so
    // their stored values survive a save.
    pc->setTabEnabled(1, KLHasRight(QString::fromUtf16(contactrights::Edit)));

    // every change refreshes the state
    auto changed = [this] {
        // RefreshModifiedState checks the flag as well; controls are filled by code with the flag
        // set, and such changes must not count as the user's.
        if (!m_noEvents)
            RefreshModifiedState();
    };
    // edClientname is no field of the contact, but its text goes into the rules as
    // clientnameTyped, so a change there must refresh the state too.
    for (QLineEdit *e : {edClientname, edLastname, edFirstname, edPLZ, edAdresse1, edAdresse2, edClientnameAddress,
                         edPhone1, edPhone2, edFax, edMobile, edEmail1, edEmail2, edWeb, edVATId})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (TqvKLMRUComboBox *c : {cbCountry, cbTitle, edBezeichnung, cbState, cbOrt, edSalutation})
        connect(c, &QComboBox::currentTextChanged, this, changed);
    for (QComboBox *c : {cbAnrede, cbAdressart})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    for (QCheckBox *c : {chkbxActive, chkbxCTI_Active, chkbxSendCardBirthday, chkbxSendCardChristmas, chkbxSendGiftChristmas})
        connect(c, &QCheckBox::toggled, this, changed);
    connect(memComment, &QPlainTextEdit::textChanged, this, changed);
    connect(memTextualAddress, &QPlainTextEdit::textChanged, this, changed);
    // OnChange is a callback and not a signal, hence the wrapper that drops the argument. It
    // captures a copy of the handler, because the local variable ends with this method.
    edBirthDate->OnChange = [changed](TKLPickDate *) { changed(); };
    for (int i = 1; i <= 10; ++i)
        if (QLineEdit *e = Userdefs->GetUserFieldControl(i))
            connect(e, &QLineEdit::textChanged, this, changed);

    connect(btnEmail1, &QToolButton::clicked, this, &TfrmContactEdit::btnEmail1Click);
    connect(btnEmail2, &QToolButton::clicked, this, &TfrmContactEdit::btnEmail2Click);
    connect(btnWebsite, &QToolButton::clicked, this, &TfrmContactEdit::btnWebsiteClick);
    connect(btnShowInMap, &QPushButton::clicked, this, &TfrmContactEdit::btnShowInMapClick);
    connect(btnClientEdit, &QPushButton::clicked, this, &TfrmContactEdit::btnClientEditClick);
    // The text is read at the click and not when connecting, so a number typed but not yet saved
    // is the one dialled.
    connect(btnPhone1, &QToolButton::clicked, this, [this] { dial(edPhone1->text()); });
    connect(btnPhone2, &QToolButton::clicked, this, [this] { dial(edPhone2->text()); });
    connect(btnPhone3, &QToolButton::clicked, this, [this] { dial(edMobile->text()); });
    connect(memTextualAddress, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Kopieren"), memTextualAddress, &QPlainTextEdit::copy);
        menu.addAction(QStringLiteral("Einfügen"), memTextualAddress, &QPlainTextEdit::paste);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Anschrift aus Eingabefeldern übernehmen"), this,
                       &TfrmContactEdit::TakeAddressFromFields);
        // exec returns after the menu has closed, which is why the menu can live on the stack. The
        // position arrives in the memo's coordinates and is mapped to the screen.
        menu.exec(memTextualAddress->mapToGlobal(pos));
    });
}

// Takes the title without the modified mark; RefreshModifiedState adds the mark to it and removes
// it again.
void TfrmContactEdit::setHeader(const QString &title)
{
    dialogheader->SetTitel(title);
    dialogheader->SetText({QStringLiteral("Hier können Sie die Daten eines Kontakts und seiner Anschrift erfassen.")});
}

bool TfrmContactEdit::LoadContact(const QString &contact_nr)
{
    IsNew = false;
    setHeader(QStringLiteral("Kontakt / Adresse bearbeiten"));
    // A text that is no GUID key, such as an empty one, gives false without a read.
    // ShowContactEdit then deletes the form before it was shown.
    return KLIsGuidKeyText(contact_nr) && LoadObject(contact_nr);
}

// Used for the first contact of a form and again by PrepareNewObject for the next one. It fills
// the object and not the controls; DisplayData does that.
void TfrmContactEdit::NewContact(const QString &contact_nr, const QString &client, const QString &phone)
{
    IsNew = true;
    // Without a client the title announces a new client too: its name is then typed into
    // edClientname and goes to KLContactSave beside the contact.
    setHeader(IsGUIDSet(client) ? QStringLiteral("Neuen Kontakt / Adresse anlegen")
                                : QStringLiteral("Neuen Kunden und Kontakt anlegen"));
    // Cleared first, so that nothing of the previous contact stays when the form is used again.
    Contact().Clear();
    // A client key that is not set is passed on as an empty string, so the contact carries one
    // form of "no client".
    KLContactInitNew(Contact().fields, contact_nr, IsGUIDSet(client) ? client : QString(), phone);
    Contact().TakeSnapshot();
    // a new contact counts as changed until saved: the snapshot is of nothing
    Contact().UnmodifiedData.clear();
    if (pc)
        pc->setCurrentIndex(0);
}

// Looks the name up by the contact's client key and not by what edClientname shows; a contact
// without a client gives an empty text.
QString TfrmContactEdit::clientnameOfContact() const
{
    const QString client = static_cast<const TKLObjectContactDB *>(Object())->fields.client_nr;
    return IsGUIDSet(client) ? KLGetClientname(client) : QString();
}

void TfrmContactEdit::DisplayData()
{
    // The previous value is put back at the end, so a caller that had already switched the
    // handlers off keeps them off.
    const bool was = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    // a stored contact shown as stored is unchanged, whatever the controls make of empty values
    const bool asStored = !Contact().HasChanged();
    // A reference to the live fields, read while the controls are being filled. A handler running
    // in between could copy half-filled controls back: after the country was set, the still empty
    // edLastname would overwrite c.name before its turn. The flags above prevent this.
    const TKLContactData &c = Contact().fields;
    const QString clientname = clientnameOfContact();
    // Without a client key the field is left alone, so a name already typed for a new client
    // stays. PrepareNewObject clears it itself for that reason.
    if (IsGUIDSet(c.client_nr))
        edClientname->setText(clientname);
    // Set after the client's name, since it takes over the text now shown there.
    edClientnameAddress->setPlaceholderText(edClientname->text());
    chkbxActive->setChecked(c.active);
    cbCountry->setCurrentText(c.country);
    // A stored value outside the list is shown as the first salutation.
    cbAnrede->setCurrentIndex(c.salutation >= 0 && c.salutation < cbAnrede->count() ? c.salutation : 0);
    cbTitle->setCurrentText(c.title);
    edLastname->setText(c.name);
    edFirstname->setText(c.firstname);
    edBezeichnung->setCurrentText(c.description);
    cbState->setCurrentText(c.state);
    edPLZ->setText(c.zip);
    cbOrt->setCurrentText(c.city);
    edAdresse1->setText(c.address1);
    edAdresse2->setText(c.address2);
    edClientnameAddress->setText(c.clientnameaddress);
    // Unlike the salutation, a type outside the list selects nothing. The index -1 reaches the
    // rules as typeChosen false, while ControlsToObject writes 0 into the field for it.
    cbAdressart->setCurrentIndex(c.contacttype >= 0 && c.contacttype < cbAdressart->count() ? c.contacttype : -1);
    edSalutation->setCurrentText(c.salutation_individual);
    edPhone1->setText(c.phone1);
    edPhone2->setText(c.phone2);
    edFax->setText(c.fax);
    edMobile->setText(c.mobile);
    edEmail1->setText(c.email1);
    edEmail2->setText(c.email2);
    edWeb->setText(c.website);
    edBirthDate->setDate(c.birthday);
    edVATId->setText(c.vatid);
    chkbxCTI_Active->setChecked(c.CTI_Active);
    chkbxSendCardBirthday->setChecked(c.send_card_birthday);
    chkbxSendCardChristmas->setChecked(c.send_card_christmas);
    chkbxSendGiftChristmas->setChecked(c.send_gift_christmas);
    memComment->setPlainText(c.comment);
    memTextualAddress->setPlainText(c.textualaddress);
    const QString userdefs[] = {c.userdefined1, c.userdefined2, c.userdefined3, c.userdefined4, c.userdefined5,
                                c.userdefined6, c.userdefined7, c.userdefined8, c.userdefined9, c.userdefined10};
    // User fields count from 1 and the array from 0: userdefs[0] goes to field 1, userdefs[9] to
    // field 10.
    for (int i = 0; i < 10; ++i)
        Userdefs->SetUserFieldValue(i + 1, userdefs[i]);
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(c.datecreated.days(), c.creator_nr, c.lastchange.days(), c.lastchangeby_nr);
    // Reads the controls back once and takes that as the unchanged state. A contact type of -1,
    // for example, comes back as 0; compared with the old snapshot, the contact would count as
    // changed though the user touched nothing. A new or edited contact skips this and stays
    // changed.
    if (asStored) {
        ControlsToObject();
        Contact().TakeSnapshot();
    }
    // Both flags go back before the refresh: with m_noEvents set it would return at once, and with
    // IsDisplayingData set it would not read the controls.
    m_noEvents = was;
    IsDisplayingData = false;
    RefreshModifiedState();
}

// Copies the controls into the object and tells whether it now differs from its snapshot. The
// client's name and key are not touched here: the typed name goes to KLContactSave as an argument
// of its own.
bool TfrmContactEdit::ControlsToObject()
{
    TKLContactData &c = Contact().fields;
    c.active = chkbxActive->isChecked();
    c.country = cbCountry->currentText();
    c.salutation = std::max(0, cbAnrede->currentIndex());
    c.title = cbTitle->currentText();
    c.name = edLastname->text();
    c.firstname = edFirstname->text();
    c.description = edBezeichnung->currentText();
    c.state = cbState->currentText();
    c.zip = edPLZ->text();
    c.city = cbOrt->currentText();
    c.address1 = edAdresse1->text();
    c.address2 = edAdresse2->text();
    c.clientnameaddress = edClientnameAddress->text();
    // Nothing chosen (-1) becomes 0, the first type. The field can no longer tell the two apart,
    // so RefreshModifiedState asks the combo itself whether a type was chosen.
    c.contacttype = std::max(0, cbAdressart->currentIndex());
    c.salutation_individual = edSalutation->currentText();
    c.phone1 = edPhone1->text();
    c.phone2 = edPhone2->text();
    c.fax = edFax->text();
    c.mobile = edMobile->text();
    c.email1 = edEmail1->text();
    c.email2 = edEmail2->text();
    c.website = edWeb->text();
    c.birthday = edBirthDate->Date();
    c.vatid = edVATId->text();
    c.CTI_Active = chkbxCTI_Active->isChecked();
    c.send_card_birthday = chkbxSendCardBirthday->isChecked();
    c.send_card_christmas = chkbxSendCardChristmas->isChecked();
    c.send_gift_christmas = chkbxSendGiftChristmas->isChecked();
    // the memos give their lines with LF; the texts keep CR LF as they are stored
    c.comment = withCRLF(memComment->toPlainText());
    c.textualaddress = withCRLF(memTextualAddress->toPlainText());
    QString *userdefs[] = {&c.userdefined1, &c.userdefined2, &c.userdefined3, &c.userdefined4, &c.userdefined5,
                           &c.userdefined6, &c.userdefined7, &c.userdefined8, &c.userdefined9, &c.userdefined10};
    // A user field without a control keeps the value it has in the object instead of being
    // emptied.
    for (int i = 0; i < 10; ++i)
        if (Userdefs->GetUserFieldControl(i + 1))
            *userdefs[i] = Userdefs->GetUserFieldValue(i + 1);
    return Contact().HasChanged();
}

// Runs after each change: reads the controls into the object, gathers what the rules need, lets
// KLContactEditControls decide and applies the result. Conditions for a control belong in those
// rules; this method mostly hands them over.
void TfrmContactEdit::RefreshModifiedState()
{
    if (m_noEvents || !Object())
        return;
    if (!IsDisplayingData)
        ControlsToObject();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Apart from the contact itself, the rules get what its fields can't tell: whether a type was
    // chosen, the name typed for the client, and whether telephony and a map search address are
    // there. Without a system configuration telephony counts as off, and a map address of blanks
    // counts as not set.
    TKLContactEditInput in;
    in.contact = Contact().fields;
    in.changed = Contact().HasChanged();
    in.typeChosen = cbAdressart->currentIndex() >= 0;
    in.clientnameTyped = edClientname->text();
    in.telephonyModule = sys && sys->ModuleActiveCTI;
    in.mapSearchSet = !KLContactMapSearchAddress().trimmed().isEmpty();
    m_state = KLContactEditControls(in);
    const TKLContactEditState &s = m_state;
    setWindowTitle(SetModifiedMark(kCaption, s.modifiedMark));
    // The header's title is read back from the control and may already carry the mark, so it is
    // removed first; otherwise each refresh would add another " (*)". The window title starts from
    // the bare kCaption and needs no such step.
    dialogheader->SetTitel(SetModifiedMark(dialogheader->Titel().remove(QStringLiteral(" (*)")), s.modifiedMark));
    btnOk->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnSave->setEnabled(s.saveOnlyEnabled);
    btnCancel->setText(s.cancelCaption);
    chkbxCTI_Active->setVisible(s.ctiVisible);
    chkbxSendCardChristmas->setEnabled(s.christmasEnabled);
    chkbxSendGiftChristmas->setEnabled(s.christmasEnabled);
    chkbxSendCardBirthday->setEnabled(s.birthdayCardEnabled);
    btnShowInMap->setVisible(s.mapVisible);
    btnShowInMap->setEnabled(s.mapEnabled);
    // Asked on each refresh, so the buttons appear with the next refresh once the slot has been
    // filled. Visibility depends on the slot, enabling on the rules for each number.
    const bool canDial = bool(KLContactMakeCallHook().get());
    btnPhone1->setVisible(canDial);
    btnPhone2->setVisible(canDial);
    btnPhone3->setVisible(canDial);
    btnPhone1->setEnabled(s.phone1Enabled);
    btnPhone2->setEnabled(s.phone2Enabled);
    btnPhone3->setEnabled(s.mobileEnabled);
    btnEmail1->setEnabled(s.email1Enabled);
    btnEmail2->setEnabled(s.email2Enabled);
    btnWebsite->setEnabled(s.webEnabled);
    edClientname->setEnabled(s.clientnameEnabled);
    lbClientname->setEnabled(s.clientnameEnabled);
    btnClientEdit->setVisible(s.openClientVisible);
    paintMissing(edClientname, s.clientnameMissing);
}

bool TfrmContactEdit::SaveObject()
{
    ControlsToObject();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The outcome is kept in m_lastSave, so the reason of a failure can still be read after this
    // method has returned false.
    m_lastSave = KLContactSave(Contact(), edClientname->text(), this);
    QApplication::restoreOverrideCursor();
    // For this one failure the cursor goes to the field that has to be filled in.
    if (!m_lastSave.ok && m_lastSave.failure == TKLContactSaveFailure::NoClientName)
        edClientname->setFocus();
    if (m_lastSave.ok) {
        // Texts join the recently used lists only after a successful save, so entries of a
        // cancelled or refused contact don't turn up there; empty texts are left out.
        for (TqvKLMRUComboBox *c : {cbTitle, cbOrt, cbCountry, cbState, edBezeichnung, edSalutation})
            if (!c->currentText().isEmpty())
                c->SaveTextToMRU(true);
        const bool was = m_noEvents;
        m_noEvents = true;
        // Shows the name found under the contact's client key in place of the typed one. The
        // handlers are off meanwhile, and the single refresh below covers the change, as it does a
        // failed save.
        edClientname->setText(clientnameOfContact());
        m_noEvents = was;
    }
    RefreshModifiedState();
    return m_lastSave.ok;
}

void TfrmContactEdit::PrepareNewObject()
{
    // Takes the form's client_nr, the client the dialog was opened for, and not the client of the
    // contact shown before. Opened through OpenContactEdit it is empty, so the next contact starts
    // without a client.
    NewContact(NewGuidString(), client_nr, QString());
    // Replaces the title NewContact has just set, which would depend on the client.
    setHeader(QStringLiteral("Neuen Kontakt / Adresse anlegen"));
    // DisplayData leaves this field standing when there is no client key, so the previous
    // contact's client name would remain.
    if (!IsGUIDSet(client_nr))
        edClientname->clear();
    DisplayData();
    edLastname->setFocus();
}

// On the first show it fetches the user field definitions and opens the recently used lists, then
// picks the field to start in. Later shows, such as after hiding the window, pass straight to the
// base class and leave the focus where it is.
void TfrmContactEdit::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        // Loading the lists can change the combos' texts, which must not count as edits.
        m_noEvents = true;
        Userdefs->ReadUserdefFields();
        for (TqvKLMRUComboBox *c : {cbTitle, cbOrt, cbCountry, cbState, edBezeichnung, edSalutation})
            c->Open(true);
        m_noEvents = false;
    }
    TfrmKLBaseDBObject::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The first empty one of the two fields gets the focus: for a new contact of a known client
    // the client's name is there already, so the cursor goes to the last name. With both filled
    // the focus stays as it is.
    if (edClientname->text().isEmpty())
        edClientname->setFocus();
    else if (edLastname->text().isEmpty())
        edLastname->setFocus();
}

// Builds the free address from what is typed now, saved or not, and replaces the whole text of the
// memo. The memo's change signal then refreshes the state.
void TfrmContactEdit::TakeAddressFromFields()
{
    ControlsToObject();
    memTextualAddress->setPlainText(
        KLContactFreeAddress(KLContactAddressPartsOf(Contact().fields, edClientnameAddress->placeholderText())));
}

// The mail, web and map buttons all end here, so the check on the URL holds for the hook as well
// as for the desktop's handler. A URL that is not allowed is dropped without a message.
void TfrmContactEdit::openUrl(const QUrl &url)
{
    if (!KLContactShellUrlAllowed(url))
        return;
    if (const TKLContactOpenUrl open = KLContactOpenUrlHook().get())
        open(url);
    else
        QDesktopServices::openUrl(url);
}

// Does nothing for a number of blanks or without a hook. The number is passed on as typed, with
// the contact's key, which for a new contact is the key it will be saved under.
void TfrmContactEdit::dial(const QString &number)
{
    if (const TKLContactMakeCall call = KLContactMakeCallHook().get(); call && !number.trimmed().isEmpty())
        call(Contact().fields.contact_nr, number);
}

void TfrmContactEdit::btnEmail1Click()
{
    openUrl(KLContactMailUrl(edEmail1->text()));
}

void TfrmContactEdit::btnEmail2Click()
{
    openUrl(KLContactMailUrl(edEmail2->text()));
}

void TfrmContactEdit::btnWebsiteClick()
{
    openUrl(KLContactWebUrl(edWeb->text()));
}

void TfrmContactEdit::btnShowInMapClick()
{
    // Brings the fields up to date first, as the map address is built from the object and not from
    // the controls.
    ControlsToObject();
    openUrl(KLContactMapSearchUrl(KLContactMapSearchAddress(), KLContactMapAddress(Contact().fields)));
}

void TfrmContactEdit::btnClientEditClick()
{
    // Without a client there is nothing to open, so the click has no effect.
    if (IsGUIDSet(Contact().fields.client_nr))
        KLOpenItemEditByTable(QStringLiteral("clients"), Contact().fields.client_nr);
}

// True means a modal dialog that was accepted. False covers the rest: opening not permitted, an
// unreadable key, a cancelled dialog, and also a modeless window that opened properly.
bool ShowContactEdit(QWidget *owner, QString &contact_nr, const QString &client, const QString &phone, bool forceModal)
{
    if (!KLContactEditMayOpen())
        return false;
    auto *form = new TfrmContactEdit(owner ? owner : QApplication::activeWindow());
    if (!contact_nr.isEmpty()) {
        // On a failed load the form is freed here, since it was never shown and no close event
        // would do it.
        if (!form->LoadContact(contact_nr)) {
            delete form;
            return false;
        }
    } else {
        // The caller's string gets the fresh key before the dialog shows and keeps it after a
        // cancel, so callers must go by the return value and not by whether the key is filled.
        contact_nr = NewGuidString();
        form->NewContact(contact_nr, client, KLContactPhonePreset(phone, KLCTIState().pendingCallNumber));
    }
    // Kept on the form for PrepareNewObject, which gives the next new contact the same client. A
    // stored contact opened without this argument leaves it empty.
    form->client_nr = client;
    const TConfiguration *config = KLConfiguration();
    const bool modal = KLContactEditShowsModal(form->IsNew, forceModal, config && config->UseModalDialogs);
    if (!modal) {
        // The modeless form deletes itself on closing, so the pointer must not be used or deleted
        // after show().
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return false;
    }
    form->setWindowModality(Qt::ApplicationModal);
    // The result is taken before the form is deleted in the next step.
    const bool ok = form->exec() == QDialog::Accepted;
    delete form;
    return ok;
}

bool OpenContactEdit(QWidget *owner, const QString &contact_nr)
{
    // A copy, because ShowContactEdit writes into an empty key; a fresh key made there does not
    // reach this caller.
    QString key = contact_nr;
    return ShowContactEdit(owner, key, QString(), QString(), false);
}

void KLInstallContactEditDialog()
{
    // A slot that is already filled is kept, so a second call changes nothing.
    if (KLShowContactEditHook().get())
        return;
    KLShowContactEditHook().set([](QWidget *owner, QString &contact_nr) {
        // Forced modal, because the hook's caller waits for the result and for the key written
        // into contact_nr.
        return ShowContactEdit(owner, contact_nr, QString(), QString(), true);
    });
    // The client dialog's "Ansprechpartner hinzufügen": a new contact of that client.
    if (!KLClientDialogContactAddHook().get())
        KLClientDialogContactAddHook().set([](QWidget *owner, const QString &client_nr, QString &contact_nr) {
            // An empty key is what makes ShowContactEdit create a contact; a key left over in the
            // caller's variable would load that contact instead.
            contact_nr.clear();
            return ShowContactEdit(owner, contact_nr, client_nr, QString(), true);
        });
}

} // namespace kl
