// The client dialog.

#include "clientdialog.h"

#include "clientrecords.h"
#include "configuration.h"
#include "contactdialog.h"
#include "kl_clientpagetrees.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "klfuncscti.h"
#include "runningentry.h"
#include "kl_pickuser.h"
#include "kl_searchpicker.h"
#include "klcustomtree.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_colorpaletterules.h"
#include "kl_colorpicker.h"
#include "kl_currencycombo.h"
#include "kl_emailreport.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "kl_securitybutton.h"
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "kluserparams.h"
#include "qvKLMemo.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeentrywidgets.h"
#include "users.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

using namespace timeentrywidgets;

constexpr char kClientFormName[] = "frmClientEdit";

// The position in this list is the page number: buildControls reads the caption with at(i) for i
// below klcpPageCount. A page inserted into the page enumeration needs its caption at the same
// place here, or the tabs after it carry the wrong titles.
const QStringList &pageCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Kontakte"),   QStringLiteral("Notizen"),    QStringLiteral("Projekte"),
        QStringLiteral("Aufgaben"),   QStringLiteral("Zeiten"),     QStringLiteral("Historie"),
        QStringLiteral("Dokumente"),  QStringLiteral("Leistungen"), QStringLiteral("Rechnungen"),
        QStringLiteral("Angebote"),   QStringLiteral("Telefonie"),  QStringLiteral("Allgemein"),
        QStringLiteral("Zusatz"),     QStringLiteral("Übersicht"),  QStringLiteral("Kontingente")};
    return captions;
}

// The record stores the row number of this list in relationstate, so reordering or inserting
// entries changes the meaning of stored clients. A new state belongs at the end.
const QStringList &relationStates()
{
    static const QStringList states = {QStringLiteral("< unbekannt >"), QStringLiteral("Sehr gut"),
                                       QStringLiteral("Gut"),           QStringLiteral("Problemlos"),
                                       QStringLiteral("Angespannt"),    QStringLiteral("Kritisch"),
                                       QStringLiteral("Wiederhergestellt")};
    return states;
}

const QStringList &defaultPaymentTerms()
{
    static const QStringList terms = {QStringLiteral("Sofort fällig ohne Abzug"),
                                      QStringLiteral("Zahlbar innerhalb 10 Tagen ohne Abzug"),
                                      QStringLiteral("Zahlbar innerhalb 30 Tagen ohne Abzug"),
                                      QStringLiteral("Zahlbar innerhalb 10 Tagen"),
                                      QStringLiteral("Zahlbar innerhalb 30 Tagen"),
                                      QStringLiteral("siehe Bemerkung")};
    return terms;
}

// A line edit cut to its column's length.
QLineEdit *textEdit(QWidget *parent, const char *name, const char *column)
{
    auto *e = addNamed(new QLineEdit(parent), name);
    if (const int limit = KLClientDialogTextLimit(column))
        e->setMaxLength(limit);
    return e;
}

QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    // The buddy makes the mnemonic of a caption work: with "&Status" the shortcut Alt+S puts the
    // focus on the field instead of on the label.
    l->setBuddy(buddy);
    return l;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title)
{
    return addNamed(new QGroupBox(title, parent), name);
}

// The mandatory-field colour of an empty field, red for an invalid number.
void paintInvalid(QWidget *control, bool invalid)
{
    // Both branches replace the control's whole style sheet. RefreshModifiedState therefore clears
    // the red first and calls paintMissing afterwards.
    if (invalid)
        control->setStyleSheet(QStringLiteral("QLineEdit { background: #ff8080; }"));
    else
        control->setStyleSheet(QString());
}

// The ten user-defined texts of the client, by field number 1 to 10.
QString TKLClientData::*userdefinedField(int n)
{
    // The table holds pointers to members, so DisplayData and ControlsToObject can read and write
    // the same field through r.*userdefinedField(i). Number 1 gives entry 0 and number 10 entry 9;
    // the number is not checked, so callers must stay within 1 to 10.
    static QString TKLClientData::*const fields[] = {
        &TKLClientData::userdefined1, &TKLClientData::userdefined2, &TKLClientData::userdefined3,
        &TKLClientData::userdefined4, &TKLClientData::userdefined5, &TKLClientData::userdefined6,
        &TKLClientData::userdefined7, &TKLClientData::userdefined8, &TKLClientData::userdefined9,
        &TKLClientData::userdefined10};
    return fields[n - 1];
}

// The key a picker holds, stored as the none key when nothing is chosen; an
// empty choice keeps a stored value that names nothing either.
QString pickedKey(const QString &picked, const QString &stored)
{
    // With a stored key and an emptied picker the result is the none key; with an empty stored
    // value and an empty picker it is that empty value again. The second case matters because
    // ControlsToObject runs on each refresh and must not alter a record nobody touched.
    if (IsGUIDSet(picked))
        return picked;
    return IsGUIDSet(stored) ? KLNoneKeyText() : stored;
}

// The empty date of the date fields: their minimum, shown blank.
const QDate kNoDate(1900, 1, 1);

// Counterpart of dateOfField: the value 0 becomes kNoDate here and kNoDate becomes 0 there, so a
// missing date survives the way into the field and back.
QDate dateShown(TDateTime value) { return value == 0 ? kNoDate : value.toQDate(); }

// The date a field holds; a date field showing the day of the stored value
// keeps its time of day.
TDateTime dateOfField(const QDate &date, TDateTime stored)
{
    // A stored 15 March 18:00 shown as 15.03. comes back as 18:00 of that day, so displaying a
    // client does not change it. With 16.03. in the field the result is that day without the old
    // time.
    if (date == kNoDate)
        return TDateTime(0);
    if (stored != 0 && stored.toQDate() == date)
        return stored;
    return TDateTime::fromQDate(date);
}

bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// Whether the user may see others' entries on the page (history: its own right).
bool maySeeOthers(TKLClientDialogPage page)
{
    // On the history page either of the two rights is enough; the other pages ask for the one
    // right on times. The result decides both whether the user picker can be used and what
    // filterInput passes to the list's filter.
    return page == klcpHistory ? hasRight(clientpagerights::HistoryOfOthers) || KLHasRightEntriesOfOthers()
                               : KLHasRightTimesOfOthers();
}

} // namespace

// Holds the function that btnContactAddClick calls. As long as none is set, RefreshModifiedState
// keeps the button hidden.
KL_DEFINE_SLOT(KLClientDialogContactAddHook)

KL_DEFINE_SLOT(KLClientDialogPricetableEditHook)

TfrmClientEdit::TfrmClientEdit(QWidget *owner) : TfrmKLBaseDBObject(owner, QString::fromLatin1(kClientFormName))
{
    // Client() casts the base form's object to this type without a check, so an object of another
    // type must not be set on this form.
    SetObject(std::make_unique<TKLObjectClientDB>(KLDBMainConnection()));
    setWindowTitle(QStringLiteral("Kunde"));
    SetHelpTopic(KLClientDialogHelpTopic(klcpGeneral));
    btnSave->show();
    btnSave->setToolTip(QStringLiteral("Kundendaten speichern ohne den Dialog zu schließen"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    // the save-only button reads the page's list again (after the save of the base form)
    connect(btnSave, &QPushButton::clicked, this, [this] {
        // SaveObject has left its result in m_lastSave by the time this slot runs, because Qt
        // calls slots in the order they were connected. After a refused or failed save the list is
        // not read again.
        if (m_lastSave.ok())
            RefreshActivePage();
    });
    buildControls();
    resize(980, 660);
    setMinimumSize(720, 560);
}

// m_shown is set near the end of showEvent, so a form that is deleted after a failed load stores
// no view settings. When closeEvent has already written them, they are simply written a second
// time.
TfrmClientEdit::~TfrmClientEdit()
{
    // a dialog closed through "Schließen" or Escape is rejected without a close event
    if (m_shown)
        WriteViewSettings();
    m_noEvents = true;
}

// The cast is unchecked and relies on the object the constructor has set.
TKLObjectClientDB &TfrmClientEdit::Client() const { return *static_cast<TKLObjectClientDB *>(Object()); }

// Creates the widgets first and connects their signals last. The page builders must have run
// before the connect loops, since these go over members such as edKeywords or
// chkbxCTIIncomingActive that only the builders fill, and setting up the widgets then triggers no
// slot.
void TfrmClientEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);

    auto *top = new QGridLayout;
    edClientname = textEdit(paMain, "edClientname", "clientname");
    edClientid = addNamed(new QLineEdit(paMain), "edClientid");
    // Nine digits allow 999999999 at most, which still fits a 32-bit integer.
    edClientid->setMaxLength(9);
    edClientid->setFixedWidth(90);
    edClientid->setToolTip(QStringLiteral("Automatisch erzeugte Kundennummer"));
    cbColor = addNamed(new TqvColorPickerButton(paMain), "cbColor");
    cbColor->setToolTip(QStringLiteral("Farbe für Anzeige im Projektmanager"));
    cbColor->SetDefaultText(QStringLiteral("Ohne Farbe"));
    cbColor->SetCustomText(QStringLiteral("Weitere Farben"));
    chkbxActive = addNamed(new QCheckBox(QStringLiteral("&Aktiv"), paMain), "chkbxActive");
    top->addWidget(caption(paMain, QStringLiteral("Name"), edClientname), 0, 0);
    top->addWidget(edClientname, 0, 1);
    top->addWidget(caption(paMain, QStringLiteral("Kundennr."), edClientid), 0, 2);
    top->addWidget(edClientid, 0, 3);
    top->addWidget(caption(paMain, QStringLiteral("Farbe"), cbColor), 0, 4);
    top->addWidget(cbColor, 0, 5);
    top->addWidget(chkbxActive, 0, 6);
    top->setColumnStretch(1, 1);
    form->addLayout(top);

    lbHint = addNamed(new QLabel(QStringLiteral("Bitte speichern Sie den Kunden, um zusätzliche Daten über die "
                                                "Tab-Reiter zu erfassen. (Strg+S)"),
                                 paMain),
                      "lbHint");
    lbHint->setWordWrap(true);
    lbHint->setStyleSheet(QStringLiteral("color: #a00000;"));
    form->addWidget(lbHint);

    pc = addNamed(new QTabWidget(paMain), "pc");
    // Each page number gets a tab, also a page without controls of its own, so that the tab index
    // and the page number are the same everywhere in the dialog. The default branch gives such a
    // page a vertical layout because buildListArea puts lists only into one of those.
    for (int i = 0; i < klcpPageCount; ++i) {
        QWidget *page = nullptr;
        switch (i) {
        case klcpContacts: page = buildContactsPage(); break;
        case klcpCTI: page = buildCTIPage(); break;
        case klcpGeneral: page = buildGeneralPage(); break;
        case klcpAdditional: page = buildAdditionalPage(); break;
        default:
            page = new QWidget(pc);
            new QVBoxLayout(page);
            break;
        }
        page->setObjectName(QStringLiteral("ts%1").arg(i));
        buildListArea(i, page);
        pc->addTab(page, pageCaptions().at(i));
    }
    // which pages show is decided once: modules, rights and the registered lists
    TKLClientPageInput pageInput = KLCurrentClientPageInput();
    pageInput.Registered = KLClientPageTrees().Registered();
    m_visible = KLClientPagesVisible(pageInput);
    // Pages are hidden and not left out, which keeps the tab indexes equal to the page numbers.
    // showEvent uses the same m_visible to choose the page to open on.
    for (int i = 0; i < klcpPageCount; ++i)
        pc->setTabVisible(i, m_visible[std::size_t(i)]);
    // a page reads once it has been painted
    TimerShowTab = new QTimer(this);
    TimerShowTab->setObjectName(QStringLiteral("TimerShowTab"));
    // Starting a running timer restarts it, so page changes that follow each other within the
    // interval end in a single read, that of the page finally active.
    TimerShowTab->setSingleShot(true);
    TimerShowTab->setInterval(10);
    connect(TimerShowTab, &QTimer::timeout, this, &TfrmClientEdit::RefreshActivePage);
    // The page-change rule runs before the tab bar changes the page.
    pc->tabBar()->installEventFilter(this);
    // InitializePage comes before pcActiveChange, because the read that the latter schedules needs
    // the list to exist. While m_noEvents is set only the help topic and the button states follow
    // the tab; showEvent then sets m_page and creates the list itself.
    connect(pc, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_noEvents) {
            m_page = index;
            InitializePage(index);
            pcActiveChange(index);
        }
        SetHelpTopic(KLClientDialogHelpTopic(index));
        RefreshModifiedState();
    });
    form->addWidget(pc, 1);

    // These connections only report that something changed; the values are fetched later by
    // ControlsToObject. A new field needs its signal connected here, a line in DisplayData and a
    // line in ControlsToObject, otherwise an edit goes unnoticed or is not saved.
    for (QLineEdit *e : {edClientname, edClientid, edKeywords, edVATId, edClientRef, edCreditorRef, edIBAN, edBIC,
                         edLeitwegID})
        connect(e, &QLineEdit::textChanged, this, &TfrmClientEdit::fieldChanged);
    for (QCheckBox *c : {chkbxActive, chkbxHasVAT, chkbxCTIIncomingActive, chkbxCTIOutgoingActive})
        connect(c, &QCheckBox::toggled, this, &TfrmClientEdit::fieldChanged);
    for (TqvKLMemo *m : {memInfo, memRelationComment})
        connect(m, &QPlainTextEdit::textChanged, this, &TfrmClientEdit::fieldChanged);
    connect(cbColor, &TqvColorPickerButton::OnChange, this, &TfrmClientEdit::fieldChanged);
    // The default entry of the palette is reported by a signal of its own, so the slot sets the
    // none colour itself before it reports the change.
    connect(cbColor, &TqvColorPickerButton::OnDefaultSelect, this, [this] {
        cbColor->SetSelectionColor(KLPaletteColorNone);
        fieldChanged();
    });
    connect(cbPaymentTerms, &QComboBox::editTextChanged, this, &TfrmClientEdit::fieldChanged);
    connect(cbCurrency, &QComboBox::currentIndexChanged, this, &TfrmClientEdit::fieldChanged);
    connect(cbPricetable, &TqvKLSQLComboBox::OnChange, this, &TfrmClientEdit::fieldChanged);
    connect(cbCreatedWorkgroup, &TqvKLSQLComboBox::OnChange, this, &TfrmClientEdit::fieldChanged);
    connect(cbMaincontact, &TqvKLSQLComboBox::OnChange, this, &TfrmClientEdit::fieldChanged);
    for (QDoubleSpinBox *s : {edDiscountPercentage, edPreisProEinheit})
        connect(s, &QDoubleSpinBox::valueChanged, this, &TfrmClientEdit::fieldChanged);
    connect(edAbrechnungseinheit, &QSpinBox::valueChanged, this, &TfrmClientEdit::fieldChanged);
    connect(edRelationStateDate, &QDateEdit::dateChanged, this, &TfrmClientEdit::fieldChanged);
    connect(cbRelationState, &QComboBox::currentIndexChanged, this, &TfrmClientEdit::cbRelationStateChange);
    // The ticks are not part of the client record, so HasChanged cannot see them and a flag of
    // their own enables saving. The signal also fires while ReloadCategories sets the check
    // states, which is why the displaying flag is tested first.
    connect(lvClientCategories, &QListWidget::itemChanged, this, [this](QListWidgetItem *) {
        if (m_noEvents || IsDisplayingData)
            return;
        m_categoriesChanged = true;
        RefreshModifiedState();
    });
    // Moving between rows changes no data, but the buttons for editing and deleting a category
    // depend on the current row.
    connect(lvClientCategories, &QListWidget::currentItemChanged, this, [this] { RefreshModifiedState(); });
    connect(btnCategoryNew, &QToolButton::clicked, this, &TfrmClientEdit::btnCategoryNewClick);
    connect(btnCategoryEdit, &QToolButton::clicked, this, &TfrmClientEdit::btnCategoryEditClick);
    connect(btnCategoryDelete, &QToolButton::clicked, this, &TfrmClientEdit::btnCategoryDeleteClick);
    connect(btnContactAdd, &QPushButton::clicked, this, &TfrmClientEdit::btnContactAddClick);
    connect(btnEditContact, &QPushButton::clicked, this, &TfrmClientEdit::btnEditContactClick);
    connect(btnPricetableEdit, &QToolButton::clicked, this, &TfrmClientEdit::btnPricetableEditClick);
    connect(btnEditTermsOfPayment, &QToolButton::clicked, this, [this] {
        if (cbPaymentTerms->EditList(QStringLiteral("Zahlungsbedingungen"), true))
            fieldChanged();
    });
}

// The page uses a grid, and buildListArea returns at once for a page without a vertical layout.
// The general page therefore has neither a search group nor a list.
QWidget *TfrmClientEdit::buildGeneralPage()
{
    auto *page = new QWidget(pc);
    auto *grid = new QGridLayout(page);

    auto *gbInfo = group(page, "gbInfo", QStringLiteral("Kommentar"));
    memInfo = addNamed(new TqvKLMemo(gbInfo), "memInfo");
    (new QVBoxLayout(gbInfo))->addWidget(memInfo);
    grid->addWidget(gbInfo, 0, 0);

    auto *gbKeywords = group(page, "gbKeywords", QStringLiteral("Stichworte / Suchbegriffe"));
    edKeywords = textEdit(gbKeywords, "edKeywords", "keywords");
    (new QVBoxLayout(gbKeywords))->addWidget(edKeywords);
    grid->addWidget(gbKeywords, 1, 0);

    auto *gbCategories = group(page, "gbCategories", QStringLiteral("Kundenkategorien"));
    auto *categories = new QVBoxLayout(gbCategories);
    lvClientCategories = addNamed(new QListWidget(gbCategories), "lvClientCategories");
    categories->addWidget(lvClientCategories, 1);
    auto *buttons = new QHBoxLayout;
    btnCategoryNew = toolButton(gbCategories, "btnCategoryNew", QStringLiteral("Neu"),
                                QStringLiteral("Neue Kundenkategorie anlegen"));
    btnCategoryEdit = toolButton(gbCategories, "btnCategoryEdit", QStringLiteral("Ändern"),
                                 QStringLiteral("Kundenkategorie ändern"));
    btnCategoryDelete = toolButton(gbCategories, "btnCategoryDelete", QStringLiteral("Löschen"),
                                   QStringLiteral("Kundenkategorie löschen"));
    buttons->addWidget(btnCategoryNew);
    buttons->addWidget(btnCategoryEdit);
    buttons->addWidget(btnCategoryDelete);
    buttons->addStretch();
    categories->addLayout(buttons);
    grid->addWidget(gbCategories, 2, 0);

    auto *gbWorkgroup = group(page, "gbWorkgroup", QStringLiteral("Arbeitsgruppe / Sicherheit"));
    auto *wg = new QFormLayout(gbWorkgroup);
    // Form and group box are kept because RefreshModifiedState hides the two rows one by one, and
    // the box as a whole when both are gone.
    m_workgroupForm = wg;
    m_workgroupGroup = gbWorkgroup;
    cbCreatedWorkgroup = addNamed(new TKLWorkgroupPickerCombobox(gbWorkgroup), "cbCreatedWorkgroup");
    cbSecuritylevel = addNamed(new TqvKLButtonSecuritylevel(gbWorkgroup), "cbSecuritylevel");
    wg->addRow(QStringLiteral("Hauptarbeitsgruppe"), cbCreatedWorkgroup);
    wg->addRow(QStringLiteral("Sicherheitsstufe"), cbSecuritylevel);
    grid->addWidget(gbWorkgroup, 0, 1);

    auto *gbUserdefs = group(page, "gbUserdefs", QStringLiteral("Benutzerdefinierte Felder"));
    Userdefs = addNamed(new TqvKLUserdefinedFields(gbUserdefs), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("clients"));
    Userdefs->SetMaxLength(KLClientDialogTextLimit("userdefined"));
    (new QVBoxLayout(gbUserdefs))->addWidget(Userdefs);
    // Row 1, column 1, two rows high and one column wide: the box stands to the right of the
    // keywords and the categories, which take rows 1 and 2 of the first column.
    grid->addWidget(gbUserdefs, 1, 1, 2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(2, 2);
    return page;
}

// Like the general page this one has a grid and so gets no list area. RefreshModifiedState
// disables the whole page for users without the right to edit clients.
QWidget *TfrmClientEdit::buildAdditionalPage()
{
    auto *page = new QWidget(pc);
    auto *grid = new QGridLayout(page);

    auto *gbBilling = group(page, "gbBilling", QStringLiteral("Abrechnung"));
    auto *billing = new QFormLayout(gbBilling);
    edVATId = textEdit(gbBilling, "edVATId", "vatid");
    edClientRef = textEdit(gbBilling, "edClientRef", "clientreference");
    chkbxHasVAT = addNamed(new QCheckBox(QStringLiteral("USt.Pflichtig"), gbBilling), "chkbxHasVAT");
    cbPaymentTerms = addNamed(new TqvKLMRUComboBox(gbBilling), "cbPaymentTerms");
    cbPaymentTerms->SetSection(QStringLiteral("MRUPaymentTerms"));
    cbPaymentTerms->SetMaxItemCount(16);
    cbPaymentTerms->SetDefaultItemStrings(defaultPaymentTerms());
    // lineEdit() is null while a combo box is not editable, hence the test before the length limit
    // is set.
    if (QLineEdit *line = cbPaymentTerms->lineEdit())
        line->setMaxLength(KLClientDialogTextLimit("paymentterms"));
    edDiscountPercentage = addNamed(new QDoubleSpinBox(gbBilling), "edDiscountPercentage");
    edDiscountPercentage->setLocale(QLocale(QLocale::German));
    edDiscountPercentage->setDecimals(2);
    // A spin box forces a value set on it into its range, and Qt's default range ends at 99.99.
    // The wide limits let unusual stored discounts pass through DisplayData and ControlsToObject
    // without being cut.
    edDiscountPercentage->setRange(-1000000.0, 1000000.0);
    edDiscountPercentage->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cbCurrency = addNamed(new TqvKLCurrencyCombo(gbBilling), "cbCurrency");
    cbPricetable = addNamed(new TKLPricetablePickerCombobox(gbBilling), "cbPricetable");
    cbPricetable->SetEmptyText(QStringLiteral("< Ohne >"));
    edAbrechnungseinheit = addNamed(new QSpinBox(gbBilling), "edAbrechnungseinheit");
    edAbrechnungseinheit->setRange(1, 999);
    edAbrechnungseinheit->setSuffix(QStringLiteral(" Min."));
    paPricePerUnit = new QWidget(gbBilling);
    auto *price = new QHBoxLayout(paPricePerUnit);
    price->setContentsMargins(0, 0, 0, 0);
    edPreisProEinheit = addNamed(new QDoubleSpinBox(paPricePerUnit), "edPreisProEinheit");
    edPreisProEinheit->setLocale(QLocale(QLocale::German));
    edPreisProEinheit->setDecimals(2);
    edPreisProEinheit->setRange(-999999999.0, 999999999.0);
    edPreisProEinheit->setGroupSeparatorShown(true);
    edPreisProEinheit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    price->addWidget(edPreisProEinheit);
    edCreditorRef = textEdit(gbBilling, "edCreditorRef", "creditorid");
    billing->addRow(QStringLiteral("&UStID-Nr. (EU)"), edVATId);
    billing->addRow(QStringLiteral("&Referenznr."), edClientRef);
    billing->addRow(QString(), chkbxHasVAT);
    // the terms with the editor of their list, the price table with its dialog
    btnEditTermsOfPayment = addNamed(new QToolButton(gbBilling), "btnEditTermsOfPayment");
    btnEditTermsOfPayment->setText(QStringLiteral("…"));
    btnEditTermsOfPayment->setToolTip(QStringLiteral("Zahlungsbedingungen bearbeiten"));
    auto *termsRow = new QHBoxLayout;
    termsRow->setContentsMargins(0, 0, 0, 0);
    termsRow->addWidget(cbPaymentTerms, 1);
    termsRow->addWidget(btnEditTermsOfPayment);
    btnPricetableEdit = addNamed(new QToolButton(gbBilling), "btnPricetableEdit");
    btnPricetableEdit->setText(QStringLiteral("…"));
    btnPricetableEdit->setToolTip(QStringLiteral("Preisliste bearbeiten"));
    auto *pricetableRow = new QHBoxLayout;
    pricetableRow->setContentsMargins(0, 0, 0, 0);
    pricetableRow->addWidget(cbPricetable, 1);
    pricetableRow->addWidget(btnPricetableEdit);
    billing->addRow(QStringLiteral("&Zahlungsbedingung"), termsRow);
    billing->addRow(QStringLiteral("Rabatt(%)"), edDiscountPercentage);
    billing->addRow(QStringLiteral("Preisliste"), pricetableRow);
    billing->addRow(QStringLiteral("Währung"), cbCurrency);
    billing->addRow(QStringLiteral("Abrechnungseinh."), edAbrechnungseinheit);
    billing->addRow(QStringLiteral("Preis pro Einheit"), paPricePerUnit);
    billing->addRow(QStringLiteral("Kreditorennr."), edCreditorRef);
    grid->addWidget(gbBilling, 0, 0, 2, 1);

    auto *gbRelation = group(page, "gbRelation", QStringLiteral("Zustand der Kundenbeziehung"));
    auto *relation = new QVBoxLayout(gbRelation);
    auto *stateRow = new QHBoxLayout;
    cbRelationState = addNamed(new QComboBox(gbRelation), "cbRelationState");
    cbRelationState->addItems(relationStates());
    edRelationStateDate = addNamed(new QDateEdit(gbRelation), "edRelationStateDate");
    edRelationStateDate->setToolTip(QStringLiteral("Datum der Zustandsbeurteilung"));
    edRelationStateDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edRelationStateDate->setCalendarPopup(true);
    // no date yet shows an empty field
    edRelationStateDate->setMinimumDate(kNoDate);
    // Qt shows this text in place of the minimum date. It has to be a blank and not an empty
    // string, since an empty one switches the replacement off and the field would show 01.01.1900.
    edRelationStateDate->setSpecialValueText(QStringLiteral(" "));
    stateRow->addWidget(cbRelationState, 1);
    stateRow->addWidget(edRelationStateDate);
    relation->addLayout(stateRow);
    memRelationComment = addNamed(new TqvKLMemo(gbRelation), "memRelationComment");
    relation->addWidget(memRelationComment, 1);
    grid->addWidget(gbRelation, 0, 1);

    auto *gbAccount = group(page, "gbAccount", QStringLiteral("Konto / Zahler"));
    auto *account = new QFormLayout(gbAccount);
    edIBAN = textEdit(gbAccount, "edIBAN", "iban");
    edBIC = textEdit(gbAccount, "edBIC", "bic");
    edLeitwegID = textEdit(gbAccount, "edLeitwegID", "leitwegid");
    account->addRow(QStringLiteral("IBAN"), edIBAN);
    account->addRow(QStringLiteral("BIC"), edBIC);
    account->addRow(QStringLiteral("Leitweg-ID"), edLeitwegID);
    grid->addWidget(gbAccount, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// The vertical layout matters here: buildListArea appends the contact list below this row of
// picker and buttons.
QWidget *TfrmClientEdit::buildContactsPage()
{
    auto *page = new QWidget(pc);
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    cbMaincontact = addNamed(new TKLContactPickerCombobox(page), "cbMaincontact");
    cbMaincontact->SetEmptyText(QStringLiteral("< Ansprechpartner wählen >"));
    btnContactAdd = addNamed(new QPushButton(QStringLiteral("Ansprechpartner hinzufügen"), page), "btnContactAdd");
    btnEditContact = addNamed(new QPushButton(QStringLiteral("Ansprechpartner bearbeiten"), page), "btnEditContact");
    row->addWidget(caption(page, QStringLiteral("Hauptansprechpartner"), cbMaincontact));
    row->addWidget(cbMaincontact, 1);
    row->addWidget(btnContactAdd);
    row->addWidget(btnEditContact);
    layout->addLayout(row);
    return page;
}

QWidget *TfrmClientEdit::buildCTIPage()
{
    auto *page = new QWidget(pc);
    auto *layout = new QVBoxLayout(page);
    // per direction: "Aktiv", the client's project the call starts, a new
    // telephony project and the start of the chosen one
    const auto direction = [this, page](const char *name, const QString &title, bool incoming) {
        // The object names are put together from this part: "chkbxCTI", "Incoming" and "Active"
        // give chkbxCTIIncomingActive, the same as the member's name. Controls are also looked up
        // by object name, as focusControl does, so a changed spelling breaks such a lookup.
        const QByteArray suffix = incoming ? QByteArrayLiteral("Incoming") : QByteArrayLiteral("Outgoing");
        auto *gb = group(page, name, title);
        auto *l = new QGridLayout(gb);
        auto *active = addNamed(new QCheckBox(QStringLiteral("Aktiv"), gb), QByteArray("chkbxCTI" + suffix + "Active").constData());
        auto *label = addNamed(new QLabel(QStringLiteral("Projekt"), gb), QByteArray("lbCTI" + suffix + "Project").constData());
        auto *picker = addNamed(new TKLPickProject(gb), QByteArray("cbCTI" + suffix + "Project_Nr").constData());
        auto *add = addNamed(new QPushButton(QStringLiteral("Neues Telefonprojekt anlegen"), gb),
                             QByteArray("btnCTI_AddNewProject" + suffix).constData());
        auto *start = addNamed(new QPushButton(QStringLiteral("Projekt jetzt starten"), gb),
                               QByteArray("btnCTI" + suffix + "StartProject").constData());
        label->setBuddy(picker);
        l->addWidget(active, 0, 0, 1, 2);
        l->addWidget(label, 1, 0);
        l->addWidget(picker, 1, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(start);
        buttons->addStretch(1);
        l->addLayout(buttons, 2, 1);
        l->setColumnStretch(1, 1);
        connect(add, &QPushButton::clicked, this, [this, incoming] { btnCTIAddNewProjectClick(incoming); });
        connect(start, &QPushButton::clicked, this, [this, incoming] { btnCTIStartProjectClick(incoming); });
        picker->OnSelectionChanged = [this](QObject *) { fieldChanged(); };
        // The widgets of each direction end up in members of their own, which buildControls,
        // DisplayData and RefreshModifiedState use. The function must have run for both directions
        // before any of these touches them.
        if (incoming) {
            chkbxCTIIncomingActive = active;
            lbCTIIncomingProject = label;
            cbCTIIncomingProject_Nr = picker;
            btnCTI_AddNewProjectIncoming = add;
            btnCTIIncomingStartProject = start;
        } else {
            chkbxCTIOutgoingActive = active;
            lbCTIOutgoingProject = label;
            cbCTIOutgoingProject_Nr = picker;
            btnCTI_AddNewProjectOutgoing = add;
            btnCTIOutgoingStartProject = start;
        }
        return gb;
    };
    QGroupBox *gbIn = direction("gbCTIIncoming", QStringLiteral("Eingehende Anrufe erkennen"), true);
    QGroupBox *gbOut = direction("gbCTIOutgoing", QStringLiteral("Ausgehende Anrufe erkennen"), false);
    auto *flags = new QHBoxLayout;
    flags->addWidget(gbIn);
    flags->addWidget(gbOut);
    layout->addLayout(flags);
    return page;
}

// Prepares the record and the captions but fills no control; PrepareNewObject calls DisplayData
// right after it. m_isNew later takes part in choosing the opening page and is reset by the first
// successful save.
void TfrmClientEdit::InitNewClient(QString &key)
{
    m_isNew = true;
    KLClientDialogInitNew(Client(), key);
    m_categoriesChanged = false;
    m_caption = KLClientDialogNewCaption();
    setHeader();
}

// On failure the caption and the category flag stay as they were and the caller has to drop the
// form, as ShowClientEdit does.
bool TfrmClientEdit::LoadClient(const QString &key)
{
    m_isNew = false;
    if (!LoadObject(key))
        return false;
    m_categoriesChanged = false;
    m_caption = QStringLiteral("Kunde bearbeiten");
    setHeader();
    return true;
}

// A text that is no GUID is turned away before the base form sees it. An empty key is let through
// to the base form.
bool TfrmClientEdit::LoadObject(const QString &key)
{
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return false;
    return TfrmKLBaseDBObject::LoadObject(key);
}

// Shows the caption for an unchanged record and the name as held in the record.
// RefreshModifiedState sets the caption again as soon as the changed state is known.
void TfrmClientEdit::setHeader()
{
    setWindowTitle(KLClientDialogCaption(m_caption, false));
    dialogheader->SetTitel(KLClientDialogCaption(m_caption, false));
    dialogheader->SetText({Client().fields.clientname});
}

// Builds the list anew and resets the flag for changed ticks. The displaying flag is put back to
// its former value and not to false, because DisplayData calls this in the middle of its own work;
// switched off there, the next field set would copy half-filled controls into the record.
void TfrmClientEdit::ReloadCategories()
{
    const bool wasDisplaying = IsDisplayingData;
    IsDisplayingData = true;
    // Remembered as a key, since clear() deletes the rows and a new or renamed category can move
    // the others to different positions. If the category no longer exists, no row is selected
    // again.
    const QString current = lvClientCategories->currentItem()
                                ? lvClientCategories->currentItem()->data(Qt::UserRole).toString()
                                : QString();
    lvClientCategories->clear();
    for (const TKLClientCategoryItem &item : KLClientCategoryItems(Client().fields.client_nr, false)) {
        auto *row = new QListWidgetItem(item.name, lvClientCategories);
        row->setData(Qt::UserRole, item.key);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
        if (item.key == current)
            lvClientCategories->setCurrentItem(row);
    }
    m_categoriesChanged = false;
    IsDisplayingData = wasDisplaying;
}

// The displaying flag stays on while the fields are filled. Without it the first setText would
// reach fieldChanged and then ControlsToObject, which would overwrite the fields not yet shown
// with the old contents of their controls.
void TfrmClientEdit::DisplayData()
{
    IsDisplayingData = true;
    const TKLClientData &r = Client().fields;
    ReloadCategories();
    edClientname->setText(r.clientname);
    // Numbers of 0 and below show as an empty field.
    edClientid->setText(r.clientid > 0 ? QString::number(r.clientid) : QString());
    cbColor->SetSelectionColor(TColor(r.color));
    chkbxActive->setChecked(r.active);
    memInfo->setPlainText(r.info);
    edKeywords->setText(r.keywords);
    cbCreatedWorkgroup->SetWorkgroup_Nr(r.created_workgroup_nr);
    cbSecuritylevel->SetSecuritylevel(r.securitylevel);
    for (int i = 1; i <= 10; ++i)
        Userdefs->SetUserFieldValue(i, r.*userdefinedField(i));
    edVATId->setText(r.vatid);
    edClientRef->setText(r.clientreference);
    chkbxHasVAT->setChecked(r.hasvat);
    cbPaymentTerms->setEditText(r.paymentterms);
    edDiscountPercentage->setValue(r.discountpercentage);
    cbCurrency->Setcurrency_lcid(r.currency_lcid);
    // Remembers what the combo showed for the stored currency. ControlsToObject takes the combo's
    // value only when the index differs from this one, so merely opening a client does not replace
    // a stored 0 with a concrete currency.
    m_currencyIndexShown = cbCurrency->currentIndex();
    cbPricetable->SetPricetable_id_Nr(IsGUIDSet(r.pricetable_id_nr) ? r.pricetable_id_nr : QString());
    edAbrechnungseinheit->setValue(r.billingunit);
    // The amount is kept as a whole number of ten-thousandths: 125000 is shown as 12.50, and
    // ControlsToObject turns 12.50 back into 125000.
    edPreisProEinheit->setValue(double(r.priceperbillingunit.value) / 10000.0);
    edCreditorRef->setText(r.creditorid);
    // Clamps the stored state to the rows of the list: with seven states a stored 9 selects row 6
    // and a stored -1 row 0. An index outside the list would leave the combo box without a
    // selection.
    cbRelationState->setCurrentIndex(qBound(0, r.relationstate, int(relationStates().size()) - 1));
    edRelationStateDate->setDate(dateShown(r.relationstatedate));
    memRelationComment->setPlainText(r.relationcomment);
    edIBAN->setText(r.iban);
    edBIC->setText(r.bic);
    edLeitwegID->setText(r.leitwegid);
    // The pickers get their client before their key, here and for the two telephony projects
    // below, so that a key is set on a picker that already belongs to the right client. A none key
    // is passed as an empty string.
    cbMaincontact->SetClient_Nr(r.client_nr);
    cbMaincontact->SetGUID_Nr(IsGUIDSet(r.maincontact_nr) ? r.maincontact_nr : QString());
    chkbxCTIIncomingActive->setChecked(r.cti_incoming_active);
    chkbxCTIOutgoingActive->setChecked(r.cti_outgoing_active);
    // the telephony pickers offer only the client's projects
    for (TKLPickProject *picker : {cbCTIIncomingProject_Nr, cbCTIOutgoingProject_Nr})
        picker->setClient_nr(r.client_nr);
    cbCTIIncomingProject_Nr->setProject_nr(IsGUIDSet(r.cti_incoming_project_nr) ? r.cti_incoming_project_nr : QString());
    cbCTIOutgoingProject_Nr->setProject_nr(IsGUIDSet(r.cti_outgoing_project_nr) ? r.cti_outgoing_project_nr : QString());
    IsDisplayingData = false;
    // This call copies the controls straight back into the record before the comparison. A field
    // whose control does not give back what it was shown would make a freshly opened client look
    // changed, so each pair of lines in DisplayData and ControlsToObject has to agree.
    RefreshModifiedState();
}

// Runs on nearly every change of a field and not just before a save, so it must stay quick and
// show no messages. The values already in the record serve as the stored ones for pickedKey and
// dateOfField.
bool TfrmClientEdit::ControlsToObject()
{
    TKLClientData &r = Client().fields;
    r.clientname = edClientname->text();
    // a number that does not convert keeps the previous number; the save refuses it
    KLClientNumberFromText(edClientid->text(), r.clientid);
    r.color = int(cbColor->SelectionColor());
    r.active = chkbxActive->isChecked();
    r.info = memInfo->toPlainText();
    r.keywords = edKeywords->text();
    r.created_workgroup_nr = cbCreatedWorkgroup->GUID_Nr();
    r.securitylevel = cbSecuritylevel->Securitylevel();
    for (int i = 1; i <= 10; ++i)
        r.*userdefinedField(i) = Userdefs->GetUserFieldValue(i);
    r.vatid = edVATId->text();
    r.clientreference = edClientRef->text();
    r.hasvat = chkbxHasVAT->isChecked();
    r.paymentterms = cbPaymentTerms->currentText();
    r.discountpercentage = edDiscountPercentage->value();
    // an untouched currency keeps the stored value (0 shows the company's currency)
    if (cbCurrency->currentIndex() != m_currencyIndexShown)
        r.currency_lcid = cbCurrency->currency_lcid();
    r.pricetable_id_nr = pickedKey(cbPricetable->Pricetable_id_Nr(), r.pricetable_id_nr);
    r.billingunit = edAbrechnungseinheit->value();
    // Rounds because a product such as 12.34 times 10000 may come out slightly below the whole
    // number, and plain conversion would cut it to one unit less.
    r.priceperbillingunit.value = qRound64(edPreisProEinheit->value() * 10000.0);
    r.creditorid = edCreditorRef->text();
    r.relationstate = cbRelationState->currentIndex();
    r.relationstatedate = dateOfField(edRelationStateDate->date(), r.relationstatedate);
    r.relationcomment = memRelationComment->toPlainText();
    r.iban = edIBAN->text();
    r.bic = edBIC->text();
    r.leitwegid = edLeitwegID->text();
    r.maincontact_nr = pickedKey(cbMaincontact->GUID_Nr(), r.maincontact_nr);
    r.cti_incoming_active = chkbxCTIIncomingActive->isChecked();
    r.cti_outgoing_active = chkbxCTIOutgoingActive->isChecked();
    r.cti_incoming_project_nr = pickedKey(cbCTIIncomingProject_Nr->project_nr(), r.cti_incoming_project_nr);
    r.cti_outgoing_project_nr = pickedKey(cbCTIOutgoingProject_Nr->project_nr(), r.cti_outgoing_project_nr);
    return true;
}

void TfrmClientEdit::fieldChanged()
{
    // Two flags silence the field signals: m_noEvents during showing and preparing a new client,
    // IsDisplayingData while data is put into the controls or a list is read.
    if (m_noEvents || IsDisplayingData)
        return;
    RefreshModifiedState();
}

// The one place that brings buttons, captions, colours and visibility in line with the data. It
// takes the controls into the record, compares, and has KLClientDialogStatus derive the states. It
// can be called at any time and as often as needed, so actions in this dialog end with it instead
// of switching single buttons.
void TfrmClientEdit::RefreshModifiedState()
{
    // The base form may call this before the object or its buttons exist.
    if (!Object() || !btnOk)
        return;
    // While data is being displayed the controls are only partly filled, so they are not copied,
    // but the rest of the refresh still runs.
    if (!IsDisplayingData)
        ControlsToObject();
    const bool mayEdit = hasRight(clientdialogrights::ClientEdit);
    TKLClientDialogStatusInput in;
    in.name = edClientname->text();
    // The typed text and not the record's number is judged, because the record keeps the last
    // valid number. Otherwise a wrong entry such as "12a" would count as valid.
    in.number = edClientid->text();
    in.mayEdit = mayEdit;
    // Only meaningful after ControlsToObject above, since the comparison is between the record's
    // fields and their unmodified copy, not with the controls.
    in.changed = Client().HasChanged();
    in.neverSaved = Client().fields.lastchange == 0;
    in.categoriesChanged = m_categoriesChanged;
    in.hasMainContact = IsGUIDSet(cbMaincontact->GUID_Nr());
    m_status = KLClientDialogStatus(in);
    const QString title = KLClientDialogCaption(m_caption, in.changed && mayEdit);
    setWindowTitle(title);
    dialogheader->SetTitel(title);
    paintMissing(edClientname, m_status.nameMandatory);
    // An invalid number takes precedence over a missing one. The red has to be removed before
    // paintMissing sets the mandatory colour, or it would remain after the entry was corrected.
    if (m_status.numberInvalid)
        paintInvalid(edClientid, true);
    else {
        paintInvalid(edClientid, false);
        paintMissing(edClientid, m_status.numberMandatory);
    }
    pc->setEnabled(m_status.pagesEnabled);
    btnOk->setEnabled(m_status.saveEnabled);
    btnSave->setEnabled(m_status.saveEnabled);
    btnSaveAndNew->setEnabled(m_status.saveEnabled);
    // The button disappears without the right to create clients, whereas a record that cannot be
    // saved at the moment only disables it.
    btnSaveAndNew->setVisible(hasRight(clientdialogrights::ClientNew));
    btnCancel->setText(m_status.cancelCaption);
    lbHint->setVisible(m_status.hintVisible);
    btnContactAdd->setVisible(bool(KLClientDialogContactAddHook().get()));
    btnContactAdd->setEnabled(m_status.contactAddEnabled);
    btnEditContact->setEnabled(m_status.contactEditEnabled);
    const bool hasCategory = lvClientCategories->currentItem() != nullptr;
    btnCategoryEdit->setEnabled(hasCategory);
    btnCategoryDelete->setEnabled(hasCategory);
    const TSysConfiguration *sys = KLSysConfiguration();
    // the main workgroup with workgroups in use, the security level with more than one user
    const bool workgroups = sys && sys->WorkgroupMode != klwmOff;
    const bool securityLevels = !KLIsSingleUser();
    // Hiding the row takes its label along; hiding the field alone would leave the label standing
    // in the form. The box itself goes only when both rows are hidden.
    m_workgroupForm->setRowVisible(cbCreatedWorkgroup, workgroups);
    m_workgroupForm->setRowVisible(cbSecuritylevel, securityLevels);
    m_workgroupGroup->setVisible(workgroups || securityLevels);
    paintMissing(cbCreatedWorkgroup, workgroups && !IsGUIDSet(cbCreatedWorkgroup->GUID_Nr()));
    // without the edit right the user-defined fields and the page "Zusatz" are read-only
    Userdefs->setEnabled(mayEdit);
    pc->widget(klcpAdditional)->setEnabled(mayEdit);
    // the currency and rate follow a price table when the module is on
    const bool tableChosen = sys && sys->ModuleActivePricetables && IsGUIDSet(cbPricetable->Pricetable_id_Nr());
    // Currency and price per unit give way to a chosen price table. Without a system configuration
    // or with the module off, a stored price table does not count and both can show; the price
    // also needs its own right.
    cbCurrency->setVisible(!tableChosen);
    paPricePerUnit->setVisible(!tableChosen && hasRight(clientdialogrights::PricesVisible));
    // The edit button below asks isVisibleTo for the combo box, since isVisible is false as long
    // as the dialog or the page is not on screen, and a refresh at that time would hide the button
    // although the combo is meant to show.
    cbPricetable->setVisible(!sys || sys->ModuleActivePricetables);
    // "Preisliste bearbeiten" with the price table combo and the right to see price lists
    btnPricetableEdit->setVisible(cbPricetable->isVisibleTo(cbPricetable->parentWidget())
                                  && hasRight(clientdialogrights::PricetablesView)
                                  && bool(KLClientDialogPricetableEditHook().get()));
    // the telephony projects of both directions
    const auto callProject = [](QCheckBox *active, QLabel *label, TKLPickProject *picker, QPushButton *add,
                                QPushButton *start) {
        // Decides for one direction which controls can be used, from two facts: whether the
        // direction is switched on and whether a project is chosen. Both directions share the
        // rule, but neither looks at the other.
        const TKLClientCallProjectState s = KLClientCallProjectState(active->isChecked(), IsGUIDSet(picker->project_nr()));
        label->setEnabled(s.pickerEnabled);
        picker->setEnabled(s.pickerEnabled);
        add->setEnabled(s.newEnabled);
        start->setEnabled(s.startEnabled);
    };
    callProject(chkbxCTIIncomingActive, lbCTIIncomingProject, cbCTIIncomingProject_Nr, btnCTI_AddNewProjectIncoming,
                btnCTIIncomingStartProject);
    callProject(chkbxCTIOutgoingActive, lbCTIOutgoingProject, cbCTIOutgoingProject_Nr, btnCTI_AddNewProjectOutgoing,
                btnCTIOutgoingStartProject);
}

// Called for each kind of save; it checks and writes the client with its categories and leaves the
// result in m_lastSave for the callers that have to know how it ended. True is returned only when
// the check was passed and the writing worked.
bool TfrmClientEdit::SaveObject()
{
    // Fetches the controls once more, because the signals that normally trigger this are ignored
    // while events are switched off.
    ControlsToObject();
    TKLClientSaveRequest request;
    // All rows are handed over with key, name and tick, not just the altered ones;
    // categoriesChanged tells the save whether the ticks were touched.
    for (int i = 0; i < lvClientCategories->count(); ++i) {
        const QListWidgetItem *row = lvClientCategories->item(i);
        request.categories.append({row->data(Qt::UserRole).toString(), row->text(), row->checkState() == Qt::Checked});
    }
    request.categoriesChanged = m_categoriesChanged;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The typed number is passed as text beside the record, which may still hold the previous
    // number if the text did not convert.
    m_lastSave = KLClientDialogRunSave(this, Client(), edClientid->text(), request);
    QApplication::restoreOverrideCursor();
    if (!m_lastSave.check.passed()) {
        // The check names the control to correct by its object name. Renaming a control in the
        // builders therefore also concerns the check that reports it.
        focusControl(m_lastSave.check.focus);
        return false;
    }
    // Both flags are reset before the refresh below, which would otherwise still treat the ticks
    // as unsaved. A payment term enters the list of recent ones only after a successful save, so
    // discarded entries do not collect there.
    if (m_lastSave.save.ok) {
        m_categoriesChanged = false;
        m_isNew = false;
        cbPaymentTerms->SaveTextToMRU(true);
    }
    RefreshModifiedState();
    return m_lastSave.save.ok;
}

void TfrmClientEdit::PrepareNewObject()
{
    // Keeps the tab change and the filling of the controls from starting list reads and refreshes.
    // The order below counts: the record has to be new before DisplayData shows it, and the
    // refresh comes last, when both are complete.
    m_noEvents = true;
    pc->setCurrentIndex(klcpContacts);
    QString key;
    InitNewClient(key);
    DisplayData();
    m_noEvents = false;
    RefreshModifiedState();
    edClientname->setFocus();
}

void TfrmClientEdit::focusControl(const QString &name)
{
    // A name that matches no child leaves the focus where it is.
    if (QWidget *w = findChild<QWidget *>(name))
        w->setFocus();
}

void TfrmClientEdit::btnCategoryNewClick()
{
    // The list is read again only when a category was really made; a cancelled dialog keeps the
    // list and the ticks as they are.
    if (KLClientDialogNewCategory(this))
        ReloadCategories();
    RefreshModifiedState();
}

void TfrmClientEdit::btnCategoryEditClick()
{
    // The row belongs to the list and is deleted when ReloadCategories clears it, so its key is
    // taken out first and the pointer must not be used after the reload.
    const QListWidgetItem *row = lvClientCategories->currentItem();
    if (row && KLClientDialogRenameCategory(this, row->data(Qt::UserRole).toString()))
        ReloadCategories();
    RefreshModifiedState();
}

void TfrmClientEdit::btnCategoryDeleteClick()
{
    const QListWidgetItem *row = lvClientCategories->currentItem();
    if (row && KLDeleteClientCategory(row->data(Qt::UserRole).toString(), true))
        ReloadCategories();
    RefreshModifiedState();
}

void TfrmClientEdit::btnContactAddClick()
{
    const TKLClientDialogContactAdd add = KLClientDialogContactAddHook().get();
    QString contact;
    if (add && add(this, Client().fields.client_nr, contact)) {
        // The picker reads its entries again before the key is set, so that the new contact is
        // already among them. The refresh at the end then takes the key into the record, where it
        // waits for the next save.
        cbMaincontact->Reread();
        cbMaincontact->SetGUID_Nr(contact);
    }
    RefreshModifiedState();
}

void TfrmClientEdit::btnEditContactClick()
{
    QString contact = cbMaincontact->GUID_Nr();
    // The dialog works on a copy of the key, so the picker keeps its choice. Reading again brings
    // a changed name into the picker.
    if (IsGUIDSet(contact) && ShowContactEdit(this, contact))
        cbMaincontact->Reread();
    RefreshModifiedState();
}

void TfrmClientEdit::btnPricetableEditClick()
{
    const TKLClientDialogPricetableEdit edit = KLClientDialogPricetableEditHook().get();
    if (!edit)
        return;
    // The price table's contents may have changed while its key stays the same, so the combo box
    // is read again and the choice is not touched.
    if (edit(this, cbPricetable->Pricetable_id_Nr()))
        cbPricetable->Reread();
    RefreshModifiedState();
}

void TfrmClientEdit::btnCTIAddNewProjectClick(bool incoming)
{
    TKLPickProject *own = incoming ? cbCTIIncomingProject_Nr : cbCTIOutgoingProject_Nr;
    TKLPickProject *other = incoming ? cbCTIOutgoingProject_Nr : cbCTIIncomingProject_Nr;
    QString project_nr;
    // A cancelled dialog or a result without a key ends here and leaves both pickers alone.
    // Otherwise a project made for incoming calls also fills an empty outgoing picker, while an
    // outgoing project already chosen is kept.
    if (!AddCallProject(this, Client().fields.client_nr, QStringLiteral("Telefon"), project_nr, true)
        || !IsGUIDSet(project_nr))
        return;
    own->setProject_nr(project_nr);
    // the other direction takes it too while it has none
    if (!IsGUIDSet(other->project_nr()))
        other->setProject_nr(project_nr);
    RefreshModifiedState();
}

void TfrmClientEdit::btnCTIStartProjectClick(bool incoming)
{
    // The project comes from the picker, so one chosen a moment ago can be started before the
    // client is saved.
    const QString project_nr = (incoming ? cbCTIIncomingProject_Nr : cbCTIOutgoingProject_Nr)->project_nr();
    if (IsGUIDSet(project_nr))
        StartTimestampSimple(this, project_nr, QString(), QString(), false, QString(), 0);
}

// The state combo is connected to this slot and not to fieldChanged, because the date has to be
// worked out while the record still holds the previous state. Once ControlsToObject has run, the
// old and the new state can no longer be told apart.
void TfrmClientEdit::cbRelationStateChange()
{
    if (m_noEvents || IsDisplayingData)
        return;
    const TKLClientData &r = Client().fields;
    // Passes the state now chosen, the one before it, the stored one, the date in the field, the
    // stored date and today. Having the stored pair at hand lets the rule recognise a return to
    // the state the client was loaded with.
    const TDateTime date = KLClientRelationStateDate(
        cbRelationState->currentIndex(), r.relationstate, Client().fields_unmodified.relationstate,
        dateOfField(edRelationStateDate->date(), r.relationstatedate), Client().fields_unmodified.relationstatedate,
        Today());
    // The flag keeps dateChanged from triggering a refresh of its own; the call below then takes
    // state and date into the record together.
    IsDisplayingData = true;
    edRelationStateDate->setDate(dateShown(date));
    IsDisplayingData = false;
    RefreshModifiedState();
}

// Asked before the tab bar handles a click. A click on the tab already active is let through
// without any question.
bool TfrmClientEdit::pageChangeAllowed(int index)
{
    if (index == pc->currentIndex())
        return true;
    // A last change of 0 marks a client that has never been saved. The function passed along saves
    // with the save-only button, and its answer comes from the same value: if it is still 0
    // afterwards, the save did not succeed.
    return KLClientDialogPageChangeAllowed(this, Client().fields.lastchange == 0, m_shown, m_noEvents, [this] {
        btnOkClick(btnSave);
        return Client().fields.lastchange != 0;
    });
}

bool TfrmClientEdit::eventFilter(QObject *watched, QEvent *event)
{
    // the base form filters the whole application's events, from its constructor on
    if (!pc)
        return TfrmKLBaseDBObject::eventFilter(watched, event);
    // Returning true swallows the mouse press, so the tab bar never learns of it and the page
    // stays. Waiting for currentChanged would be too late, as the page has changed by then.
    if (watched == pc->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // tabAt gives -1 beside the tabs; such a press goes on to the usual handling.
        const int index = pc->tabBar()->tabAt(mouse->position().toPoint());
        if (index >= 0 && !pageChangeAllowed(index))
            return true;
    }
    // The filter sees the events of the whole application, so the test for the active window keeps
    // Ctrl+S in another window from saving this client. The key is ignored while btnSave is
    // disabled, that is, when there is nothing that may be saved.
    if (event->type() == QEvent::KeyRelease && isActiveWindow()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier && btnSave->isEnabled()) {
            btnOkClick(btnSave);
            if (m_lastSave.ok())
                RefreshActivePage();
            return true;
        }
    }
    // F5 reads the active page's list with the page's filters
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only F5 without modifiers counts; combinations such as Ctrl+F5 go on to the base form.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            RefreshActivePage();
            return true;
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

// Brings the dialog to its first usable state with events switched off: open the combo boxes,
// apply the rights, let the base form show itself, fill the project filters, choose the page and
// create its list. The read itself is left to the timer, so the window appears before a slow query
// runs.
void TfrmClientEdit::showEvent(QShowEvent *event)
{
    m_noEvents = true;
    cbPaymentTerms->Open();
    cbCreatedWorkgroup->Open();
    cbPricetable->Open();
    cbMaincontact->Open();
    if (!hasRight(clientdialogrights::AssignWorkgroups))
        cbCreatedWorkgroup->setEnabled(false);
    if (!hasRight(clientdialogrights::ClientEdit)) {
        // Name, number, colour, active mark and the general page are locked without the edit
        // right. The tab widget itself is not, so the lists on the other pages can still be
        // opened.
        for (QWidget *w : QList<QWidget *>{edClientname, edClientid, cbColor, chkbxActive, pc->widget(klcpGeneral)})
            w->setEnabled(false);
    }
    TfrmKLBaseDBObject::showEvent(event);
    // Has to come after the client is in the record, since the projects are read by its key, and
    // before the first list read, which takes the chosen project from these boxes.
    fillProjectFilters();
    // The wanted page may be hidden for this user, so the page is worked out from the visible
    // ones, the new state, a requested page and the stored one. m_page is then read back from the
    // tab widget to match what is really shown.
    pc->setCurrentIndex(KLClientOpeningPage(m_visible, m_isNew, m_requestedPage, KLClientDialogStoredPage()));
    m_page = pc->currentIndex();
    // Called directly, since the slot for page changes is silent under m_noEvents and no signal
    // comes at all when the chosen page was already the current one.
    InitializePage(m_page);
    // Without a name the cursor starts in the name field. Otherwise the cancel button takes the
    // focus, so that stray typing does not alter an existing client.
    if (edClientname->text().isEmpty())
        edClientname->setFocus();
    else
        btnCancel->setFocus();
    m_shown = true;
    m_noEvents = false;
    RefreshModifiedState();
    // the first read of the page opened on, once it has been painted
    startShowTab();
}

// Stores the active page for the next opening and, for invoices and project items, the chosen
// state. The combo pointer is null on a page whose list or state filter was not built, and such a
// page keeps its stored value.
void TfrmClientEdit::WriteViewSettings()
{
    KLClientDialogStorePage(m_page);
    for (const TKLClientDialogPage page : {klcpInvoices, klcpProjectItems})
        if (const QComboBox *state = m_search[std::size_t(page)].state)
            KLClientDialogStoreStateIndex(page, state->currentIndex());
}

void TfrmClientEdit::closeEvent(QCloseEvent *event)
{
    WriteViewSettings();
    TfrmKLBaseDBObject::closeEvent(event);
}

// ---- the pages' lists

namespace {

// The caption in front of a page's search text.
QString searchCaption(TKLClientDialogPage page)
{
    switch (page) {
    case klcpContacts: return QStringLiteral("Nachname");
    case klcpTodos: return QStringLiteral("Betreff/Text");
    case klcpInvoices: return QStringLiteral("&Text/Nr.");
    default: return QStringLiteral("Suche");
    }
}

} // namespace

// Prepares a page for its list: a search group with just the filters the page's rules ask for, and
// below it an empty area. The list itself is created by InitializePage when the page is first
// needed. Filters that are not built stay null in TPageSearch, and the code that reads them has to
// test for that.
void TfrmClientEdit::buildListArea(int page, QWidget *pageWidget)
{
    const auto p = TKLClientDialogPage(page);
    auto *layout = qobject_cast<QVBoxLayout *>(pageWidget->layout());
    if (!layout)
        return;
    // Without a registered list the stretch keeps the page's own controls at the top. No area is
    // recorded, which later makes InitializePage return at once.
    if (!KLClientPageTrees().Tree(p)) {
        layout->addStretch(1);
        return;
    }
    TPageSearch &s = m_search[std::size_t(page)];
    const QStringList states = KLClientPageStateItems(p);
    // the contingents read with the notes page's search group
    if (p != klcpContingents && (KLClientPageHasSearch(p) || !states.isEmpty())) {
        auto *gb = new QGroupBox(QStringLiteral("Suche"), pageWidget);
        gb->setObjectName(QStringLiteral("gbSearch%1").arg(page));
        auto *row = new QHBoxLayout(gb);
        s.panel = gb;
        if (KLClientPageHasSearch(p)) {
            s.search = new TKLSearchEdit(gb);
            s.search->setObjectName(QStringLiteral("edSearch%1").arg(page));
            s.search->setMinimumWidth(120);
            row->addWidget(caption(gb, searchCaption(p), s.search));
            row->addWidget(s.search, 2);
            // The search button reads immediately instead of going through the timer.
            s.search->OnButtonClick = [this](QObject *) { RefreshActivePage(); };
        }
        if (KLClientPageHasDateRange(p)) {
            s.from = new TKLPickDate(gb);
            s.from->setObjectName(QStringLiteral("edFrom%1").arg(page));
            s.till = new TKLPickDate(gb);
            s.till->setObjectName(QStringLiteral("edTill%1").arg(page));
            for (TKLPickDate *date : {s.from, s.till})
                date->setMaximumWidth(120);
            row->addWidget(caption(gb, p == klcpTodos ? QStringLiteral("Erstellt") : QStringLiteral("Von"), s.from));
            row->addWidget(s.from);
            row->addWidget(caption(gb, QStringLiteral("Bis"), s.till));
            row->addWidget(s.till);
            // Dates that followListFilter writes into the fields come from the list itself.
            // Reading again because of them would be a needless second read, hence the test of
            // m_mirroring.
            const auto accepted = [this](TKLPickDate *) {
                if (!m_mirroring)
                    RefreshActivePage();
            };
            s.from->OnChange = accepted;
            s.till->OnChange = accepted;
        }
        if (KLClientPageHasProjectFilter(p)) {
            s.project = new QComboBox(gb);
            s.project->setObjectName(QStringLiteral("cbProject%1").arg(page));
            s.project->setMinimumContentsLength(16);
            // The width follows the 16 characters set above and not the longest entry, so long
            // project names do not stretch the row.
            s.project->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            row->addWidget(caption(gb, QStringLiteral("Projekt"), s.project));
            row->addWidget(s.project, 1);
            connect(s.project, &QComboBox::currentIndexChanged, this, [this] {
                if (!m_noEvents)
                    RefreshActivePage();
            });
        }
        // With a single user the picker is not created and s.user stays null.
        if (KLClientPageHasUserFilter(p) && !KLIsSingleUser()) {
            s.user = new TKLPickUser(gb);
            s.user->setObjectName(QStringLiteral("edUser%1").arg(page));
            s.user->setMinimumWidth(140);
            row->addWidget(caption(gb, QStringLiteral("Mitarbeiter"), s.user));
            row->addWidget(s.user, 1);
            // another user's entries only for who may see them
            const bool others = p == klcpProjectItems || maySeeOthers(p);
            s.user->setEnabled(others);
            // The own user is set before the callback is assigned below, so this preselection
            // starts no read. The picker is disabled at the same time, which fixes the choice.
            if (!others)
                s.user->setUser_nr(KLCurrentUserNr());
            s.user->OnSelectionChanged = [this](QObject *) {
                if (!m_noEvents)
                    RefreshActivePage();
            };
        }
        if (!states.isEmpty()) {
            s.state = new QComboBox(gb);
            s.state->setObjectName(QStringLiteral("cbState%1").arg(page));
            s.state->addItems(states);
            // The stored state is chosen before the signal is connected; the other way round each
            // dialog would try to read the list while it is being built.
            s.state->setCurrentIndex(KLClientDialogStoredStateIndex(p));
            row->addWidget(caption(gb, p == klcpDocuments ? QStringLiteral("Dateityp") : QStringLiteral("&Status"),
                                   s.state));
            row->addWidget(s.state);
            connect(s.state, &QComboBox::currentIndexChanged, this, [this] {
                if (!m_noEvents && !m_mirroring)
                    RefreshActivePage();
            });
        }
        layout->addWidget(gb);
    }
    auto *area = new QWidget(pageWidget);
    area->setObjectName(QStringLiteral("paList%1").arg(page));
    (new QVBoxLayout(area))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 1);
    // An entry in m_listAreas is what marks a page as able to take a list.
    m_listAreas[std::size_t(page)] = area;
}

// Null stands for a page number outside the range as well as for a list that has not been created
// yet, so callers need a single test.
QWidget *TfrmClientEdit::PageList(int page) const
{
    return page >= 0 && page < klcpPageCount ? m_lists[std::size_t(page)] : nullptr;
}

int TfrmClientEdit::PageReadCount(int page) const
{
    // Counts the finished reads of RefreshActivePage per page; numbers outside the range give 0.
    return page >= 0 && page < klcpPageCount ? m_reads[std::size_t(page)] : 0;
}

// Creates the list of a page on the first visit, so pages never opened cost nothing. An existing
// list ends the method at once, which makes it fit to be called on each page change.
void TfrmClientEdit::InitializePage(int page)
{
    if (page < 0 || page >= klcpPageCount || m_lists[std::size_t(page)] || !m_listAreas[std::size_t(page)])
        return;
    const auto p = TKLClientDialogPage(page);
    const TKLClientPageTree *entry = KLClientPageTrees().Tree(p);
    if (!entry)
        return;
    QWidget *area = m_listAreas[std::size_t(page)];
    auto *toolbar = new QToolBar(area);
    toolbar->setObjectName(QStringLiteral("tbList%1").arg(page));
    area->layout()->addWidget(toolbar);
    QWidget *list = entry->Create(area);
    // When no list comes back, the toolbar is taken away again and m_lists stays null, so the next
    // visit tries once more instead of showing an empty toolbar.
    if (!list) {
        delete toolbar;
        return;
    }
    static_cast<QVBoxLayout *>(area->layout())->addWidget(list, 1);
    m_lists[std::size_t(page)] = list;
    // The created widget need not be a tree itself or contain one. Without a tree there is nothing
    // to connect, and the list is merely shown.
    TqvKLCustomTree *tree = KLClientPageDataTree(list);
    if (!tree) {
        toolbar->hide();
        return;
    }
    // A tree that brings its own toolbar keeps it; the one made above is then hidden, otherwise
    // the tree takes it over.
    if (tree->Toolbar())
        toolbar->hide();
    else
        tree->SetToolbar(toolbar);
    // Both identifiers are set before Initialize runs, so the tree already has them when it sets
    // itself up.
    tree->SetTreeGUID(KLClientPageTreeGUID(p));
    tree->SetObjectname(KLClientPageObjectName(p));
    if (const TPageSearch &s = m_search[std::size_t(page)]; s.search)
        tree->SetSearchField(s.search);
    if (!tree->IsInitialized())
        tree->Initialize(0);
    connect(tree, &TqvKLCustomTree::OnSelectionChanged, this, [this] { RefreshModifiedState(); });
    // a new contact of the contact list: the client saved first (a new client
    // with the save-only button), then the contact dialog for the client
    if (page == klcpContacts)
        tree->OnActionNewClicked = [this](QObject *, QString &contact_nr, bool &reread) {
            // Stays false unless the contact dialog reports success, so a refused save of the
            // client leaves the contact list as it is.
            reread = false;
            // An enabled button means there are changes that can be saved. The client goes first,
            // because the contact is created for its key; if that save fails, no contact dialog
            // opens.
            if (btnSave->isEnabled()) {
                btnOkClick(btnSave);
                if (!m_lastSave.ok())
                    return;
            }
            contact_nr.clear();
            reread = ShowContactEdit(this, contact_nr, Client().fields.client_nr, QString(), true);
        };
    if (entry->Follow) {
        // The list may report its filter already during this call. The flag makes followListFilter
        // leave the state combo alone then, so the state restored from the last session is not
        // overwritten by the list's starting value.
        m_firstFollow = true;
        entry->Follow(list, [this, page](const TKLClientPageListFilter &filter) { followListFilter(page, filter); });
        m_firstFollow = false;
    }
}

// Carries a filter chosen in the list's own commands back to the fields above it. A state number
// is taken only if the combo has such a row: with four entries 0 to 3 are accepted, while -1 or 4
// change nothing.
void TfrmClientEdit::followListFilter(int page, const TKLClientPageListFilter &filter)
{
    const TPageSearch &s = PageSearch(page);
    // A counter and not a flag, so that a nested call does not lift the lock for the outer one.
    // Each increase needs its decrease below, which is why the method has no early return in
    // between.
    ++m_mirroring;
    if (s.from && s.till) {
        const TKLClientPageDates dates = KLClientPageDatesOfListFilter(filter);
        // Three outcomes: show puts the list's dates into both fields, clear empties them with the
        // value 0, and with neither set the fields keep what the user entered.
        if (dates.clear || dates.show) {
            // the list's days are days of the calendar, so the fields take them
            s.from->setDate(dates.show ? dates.from : TDateTime(0));
            s.till->setDate(dates.show ? dates.till : TDateTime(0));
        }
        if (dates.focusFrom)
            s.from->setFocus();
    }
    // the page keeps its own state list; later state commands of the list show there
    if (s.state && !m_firstFollow && filter.StatusFilter >= 0 && filter.StatusFilter < s.state->count())
        s.state->setCurrentIndex(filter.StatusFilter);
    --m_mirroring;
}

void TfrmClientEdit::pcActiveChange(int page)
{
    // The focus goes to the search field only on pages that ask for it; the read is scheduled in
    // any case.
    const TPageSearch &s = PageSearch(page);
    if (s.search && KLClientPageFocusesSearch(TKLClientDialogPage(page)))
        s.search->setFocus();
    startShowTab();
}

// The project filters offer the client's projects, sub-projects indented.
void TfrmClientEdit::fillProjectFilters()
{
    QList<TKLClientPageProject> projects;
    bool read = false;
    for (TPageSearch &s : m_search) {
        if (!s.project)
            continue;
        // The projects are fetched at the first page that has a project filter and reused for the
        // others, so there is one query at most and none when no page has the filter.
        if (!read) {
            projects = KLClientPageProjects(Client().fields.client_nr);
            read = true;
        }
        // The choice is kept as a key, because positions can shift when projects were added or
        // removed.
        const QString chosen = s.project->currentData(Qt::UserRole).toString();
        // Clearing and filling change the current index several times, and each change could start
        // a read of the list.
        const QSignalBlocker block(s.project);
        s.project->clear();
        s.project->addItem(QStringLiteral("< Alle Projekte >"));
        for (const TKLClientPageProject &project : projects) {
            const bool sub = !project.parent_project_nr.isEmpty();
            s.project->addItem(sub ? QStringLiteral("    ") + project.projectname : project.projectname);
            s.project->setItemData(s.project->count() - 1, project.project_nr, Qt::UserRole);
            s.project->setItemData(s.project->count() - 1, project.parent_project_nr, Qt::UserRole + 1);
        }
        // findData gives -1 for a project that is no longer there, and the maximum with 0 turns
        // this into the first entry, all projects.
        s.project->setCurrentIndex(qMax(0, s.project->findData(chosen, Qt::UserRole)));
    }
}

// RefreshActivePage clears the busy mark on both of its ways out, also for a page without a list,
// so the mark cannot remain after the timer has fired.
void TfrmClientEdit::startShowTab()
{
    // busy until the page has read (the view host takes its picture then)
    setProperty("klBusy", true);
    TimerShowTab->start();
}

// Collects what the filter widgets of a page hold. A widget that was not built leaves its field at
// the default, so the rules behind the list see the same as with an untouched filter.
TKLClientPageFilterInput TfrmClientEdit::filterInput(int page) const
{
    TKLClientPageFilterInput in;
    in.Client_Nr = Client().fields.client_nr;
    const TPageSearch &s = PageSearch(page);
    if (s.search)
        in.SearchText = s.search->Searchtext();
    if (s.from)
        in.DateFrom = s.from->Date();
    if (s.till)
        in.DateTill = s.till->Date();
    if (s.state)
        in.StateIndex = s.state->currentIndex();
    if (s.project) {
        // The entry for all projects carries no data, so both keys come out empty. For a
        // sub-project the second one names its parent.
        in.Project_Nr = s.project->currentData(Qt::UserRole).toString();
        in.ProjectParent_Nr = s.project->currentData(Qt::UserRole + 1).toString();
    }
    if (s.user)
        in.PickedUser_Nr = s.user->user_nr();
    in.CurrentUser_Nr = KLCurrentUserNr();
    in.MaySeeOthers = maySeeOthers(TKLClientDialogPage(page));
    return in;
}

// Common end point of the timer, F5, the search button, the filter boxes and the save buttons. It
// works out the filter anew each time, hands it to the list and reads, so no caller needs to know
// which filters a page has.
void TfrmClientEdit::RefreshActivePage()
{
    // A direct call overtakes a read that is still waiting; without the stop the same page would
    // be read twice.
    TimerShowTab->stop();
    const int page = pc->currentIndex();
    QWidget *list = PageList(page);
    const TKLClientPageTree *entry = KLClientPageTrees().Tree(TKLClientDialogPage(page));
    // Pages such as the general one have no list. PageList also catches an index of -1, so the
    // array accesses further down stay within their range.
    if (!list || !entry) {
        setProperty("klBusy", false);
        return;
    }
    // Reading moves the selection in the list, which calls RefreshModifiedState. Under this flag
    // that call does not copy the controls into the record. The former value is restored because
    // the read may happen while data is being displayed.
    const bool wasDisplaying = IsDisplayingData;
    IsDisplayingData = true;
    // The filter is bound before the read, since the statement is built from it. The contingents
    // have no search group of their own and take the fields of the notes page, yet the binding is
    // still made for the contingents.
    if (entry->Bind)
        entry->Bind(list, KLClientPageBinding(TKLClientDialogPage(page),
                                              filterInput(page == klcpContingents ? int(klcpNotes) : page)));
    // A registered reading function takes precedence; the tree is read directly only for lists
    // that bring none.
    if (entry->Read)
        entry->Read(list);
    else if (TqvKLCustomTree *tree = KLClientPageDataTree(list))
        tree->Read();
    IsDisplayingData = wasDisplaying;
    ++m_reads[std::size_t(page)];
    RefreshModifiedState();
    setProperty("klBusy", false);
    // Sent last, when the count is raised and the busy mark is gone, so a receiver finds the
    // finished state. Pages without a list send nothing.
    Q_EMIT PageRead(page);
}

namespace {

// The one modal client window while UseModalDialogs is on.
bool clientWindowOpen()
{
    // Looks at windows that are really visible, so a client form that exists but is not shown does
    // not block a new one. The check has to happen before ShowClientEdit creates its own form.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmClientEdit *>(w) && w->isVisible())
            return true;
    return false;
}

} // namespace

// An empty key means a new client, and client_nr is handed on by reference for that case. The
// checks run from cheap to costly and before the form is created, so a refusal leaves nothing to
// tidy up. False is also returned when the dialog never opened.
bool ShowClientEdit(QWidget *owner, QString &client_nr, bool forceModal)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a configuration the module test is passed over and the dialog may open.
    if (sys && !sys->ModuleActiveClients)
        return false;
    if (!owner)
        owner = QApplication::activeWindow();
    if (!hasRight(clientdialogrights::ClientView)) {
        ShowMessageOwner(owner,
                         QStringLiteral("Sie haben keine Rechte um die Kundenebene zu sehen.\r\rKontaktieren Sie Ihren "
                                        "Administrator falls Sie das Recht für Ihre Arbeit benötigen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
        return false;
    }
    const bool isNew = client_nr.isEmpty();
    // Two different tests: the first refuses a key that names nothing, the second a text that is
    // no GUID. Both end without a message.
    if (!isNew && (!IsGUIDSet(client_nr) || !KLIsGuidKeyText(client_nr)))
        return false;
    // A new client has no security level yet, so only existing ones are checked.
    if (!isNew && !KLCheckSecuritylevel(owner, klslkClient, client_nr, true))
        return false;
    const TConfiguration *config = KLConfiguration();
    const bool useModal = config && config->UseModalDialogs;
    // In modal mode one client window is allowed at a time. Without that mode several clients can
    // be open next to each other.
    if (useModal && clientWindowOpen()) {
        ShowMessageOwner(owner, QStringLiteral("Der Dialog \"%1\" ist bereits im Hintergrund geöffnet.").arg(QStringLiteral("Kunde")),
                         QStringLiteral("Dialog bereits geöffnet"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TfrmClientEdit(owner);
    bool ok = true;
    if (isNew)
        form->InitNewClient(client_nr);
    else
        ok = form->LoadClient(client_nr);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The form was never shown, so it can be deleted at once, and its destructor stores no
        // view settings.
        delete form;
        return false;
    }
    // The dialog is modal if any of the three applies. Only an existing client, with modal dialogs
    // switched off and no demand by the caller, opens beside the other windows.
    return KLShowEditForm(form, useModal || isNew || forceModal);
}

bool OpenClientEdit(QWidget *owner, const QString &client_nr)
{
    // Works on a copy, because ShowClientEdit takes the key by reference; the caller's key stays
    // unchanged, and the key of a new client is not passed back.
    QString key = client_nr;
    return ShowClientEdit(owner, key, false);
}

} // namespace kl
