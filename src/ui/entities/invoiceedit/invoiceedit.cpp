// The invoice dialog: its controls, the wiring of its changes, the control
// state, the save and the openers.

#include "invoiceedit.h"
#include "invoiceoutput.h"

#include "cachereload.h"
#include "clientdialog.h"
#include "configuration.h"
#include "contactdialog.h"
#include "currencies.h"
#include "documentpreview.h"
#include "documentlisttree.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "invoiceeditrules.h"
#include "invoiceterms.h"
#include "numberseries.h"
#include "invoiceitemlisttree.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemposting.h"
#include "invoiceitemadd.h"
#include "kl_formplacement.h"
#include "invoicepartialpayments.h"
#include "invoicelisttree.h"
#include "invoicereminderedit.h"
#include "itemcopies.h"
#include "kl_clock.h"
#include "kl_collapsepanel.h"
#include "klhelp.h"
#include "kl_currencycombo.h"
#include "kl_iconlists.h"
#include "kl_label.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickercombos.h"
#include "kl_pickerregistry.h"
#include "kl_pickproject.h"
#include "kl_printtemplatecombo.h"
#include "kl_reminderbutton.h"
#include "kl_sysutils.h"
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "lookups.h"
#include "paymentcodes.h"
#include "qvKLRichViewEdit.h"
#include "quotedialog.h"
#include "clientstreeopeners.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeentrywidgets.h"
#include "timestampeditdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kl {

namespace {

using namespace timeentrywidgets;

// Every user setting of the dialog is read and written under this section, and the constructor
// hands the same text to the base class. Changing it means that settings stored so far are no
// longer found and the defaults apply again.
const QString kInvoiceSection = QString::fromLatin1(KLInvoiceEditSection);
const QString kOpenTimesText = QStringLiteral("Sie haben noch offene Zeiten die bisher noch nicht abgerechnet wurden.");
const QString kOrange = QStringLiteral("background-color: #FFBB33;");   // 3390463 as RGB
const QString kMandatory = QStringLiteral("background-color: #F5D0A6;"); // RGB(241,176,107) lightened

// The right names are UTF-16 literals. QString::fromUtf16 gets no length here, so the text passed
// in must end with a zero character.
bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// Maps the numbers 1 to 10 to the ten separate record members, so that DisplayInvoice and
// GatherInvoice can loop over them. The number is clamped: 0 yields userdefined1 and 12 yields
// userdefined10. The pointer leads into the record passed in and is valid only as long as that
// record lives.
QString *userfield(TKLInvoiceData &r, int n)
{
    QString *fields[] = {&r.userdefined1, &r.userdefined2, &r.userdefined3, &r.userdefined4, &r.userdefined5,
                         &r.userdefined6, &r.userdefined7, &r.userdefined8, &r.userdefined9, &r.userdefined10};
    return fields[qBound(1, n, 10) - 1];
}

// The buddy makes the mnemonic in the text work: with "&Kunde", Alt+K moves the focus to the
// control given here. The label itself belongs to the parent, so callers need not keep the
// pointer.
QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = addNamed(new QLabel(text, parent), name);
    l->setBuddy(buddy);
    return l;
}

// Small flat button beside a field. Without a text it shows the ellipsis that stands for "open
// more". The lock button passes an empty text, because UpdateControls gives it an icon according
// to its state.
QToolButton *headButton(QWidget *parent, const char *name, const QString &hint, const QString &text = QStringLiteral("…"))
{
    auto *b = addNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The range and the two decimals also apply to values set by code: QDoubleSpinBox clamps and
// rounds what setValue passes. With the discount range of -100 to 100, a stored 120 is shown as
// 100, and GatherInvoice then reads 100 back into the record.
QDoubleSpinBox *amountEdit(QWidget *parent, const char *name, double low, double high)
{
    auto *e = addNamed(new QDoubleSpinBox(parent), name);
    e->setRange(low, high);
    e->setDecimals(2);
    e->setLocale(QLocale(QLocale::German));
    e->setGroupSeparatorShown(true);
    return e;
}

// For the lists of output type, XRechnung type, XRechnung version and invoice type, the position
// of an entry is the code stored in the record: GatherInvoice writes currentIndex() and
// DisplayInvoice sets it. The texts must therefore keep the order of the codes, and a new text may
// not be inserted in between.
QComboBox *listCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = addNamed(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

// The three-way question: 0 save, 1 back, 2 go on without saving.
int askThreeWay(QWidget *owner, const QString &text, const QString &captionText, const QStringList &answers)
{
    TNotification q;
    q.caption = captionText;
    q.text = text;
    q.type = TMsgDlgType::mtConfirmation;
    q.icon = QStringLiteral("icoSave");
    // The button codes 100 to 102 are turned into the answers 0 to 2 below, in the order of the
    // captions. The captions must therefore come as save, back, go on without saving.
    q.buttons = {100, 101, 102};
    q.buttonCaptions = answers;
    q.defaultResult = 101;
    q.owner = owner;
    // Whatever is not one of the three codes, such as a result from closing the box another way,
    // counts as 1, "back". Nothing is then saved or discarded by accident. Example: 102 gives 2,
    // any code outside 100 to 102 gives 1.
    const int answer = Notify(q);
    return answer >= 100 && answer <= 102 ? answer - 100 : 1;
}

// A whole panel with a caption and its control.
QWidget *panel(QWidget *parent, const char *name, QLabel **label, const char *labelName, const QString &text,
               QWidget *control, QWidget *extra = nullptr)
{
    // Returns the panel and hands the caption out through label, which is written without a check
    // and so must not be null. The optional extra widget, such as a button, goes to the right of
    // the control at its natural width, while the control takes the remaining space.
    auto *p = addNamed(new QWidget(parent), name);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    // The control was created with the section as its parent and moves under the panel here.
    // UpdateControls relies on this: it hides the control together with its panel, and it reaches
    // the controls of some panels with findChildren on the panel.
    control->setParent(p);
    *label = caption(p, labelName, text, control);
    l->addWidget(*label);
    l->addWidget(control, 1);
    if (extra) {
        extra->setParent(p);
        l->addWidget(extra);
    }
    return p;
}

} // namespace

// Builds an empty dialog. The record gets its content from LoadInvoice or InitNewInvoice, which
// the opener calls before showing the form. The controls take it over in showEvent, so reading
// them before that yields only their initial state.
TfrmInvoiceEdit::TfrmInvoiceEdit(QWidget *owner)
    : TfrmKLBase(owner, kInvoiceSection), objInvoice(std::make_unique<TKLObjectInvoiceDB>(KLDBMainConnection())),
      m_lastSave(std::make_unique<TKLInvoiceSaveResult>())
{
    setWindowTitle(QStringLiteral("Rechnung"));
    setMinimumSize(900, 600);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // the e-invoice page, offered where the installation switches it on
    ERechnungFieldsEnabled = KLInvoiceEditERechnungFieldsEnabled();
    buildControls();
    resize(1100, 760);
    // the size the user left it at, else the design size
    RestoreGeometry(false);
}

// Raising noevents makes the change handlers that test it return at once while the dialog is taken
// down. Unregistering the clipboard viewer is the counterpart of the registration in showEvent.
TfrmInvoiceEdit::~TfrmInvoiceEdit()
{
    noevents = true;
    UnregisterClipboardViewer();
}

// Hands out the dialog's own record for reading and writing, even through a const dialog. The
// dialog keeps the ownership, so the reference ends with it. Changes made here to a field that has
// a control are overwritten by the next GatherInvoice unless DisplayInvoice runs first.
TKLObjectInvoiceDB &TfrmInvoiceEdit::Invoice() const { return *objInvoice; }

bool TfrmInvoiceEdit::isTemplate() const { return objInvoice->fields.istemplate; }

// Looks at the record, not at the combo box, so the answer is as recent as the last GatherInvoice.
// cbInvoicetypeChange therefore passes the newly chosen type to the item list itself rather than
// asking here.
bool TfrmInvoiceEdit::IsFinalPartial() const { return objInvoice->fields.invoicetype == klivtFinal; }

// ---- building

void TfrmInvoiceEdit::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    dialogheader = addNamed(new TqvKLWizardHeader(this), "dialogheader");
    dialogheader->setFixedHeight(68);
    outer->addWidget(dialogheader);
    auto *main = addNamed(new QWidget(this), "paMain");
    auto *form = new QVBoxLayout(main);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);
    // Must be set before buildPages, which uses it as the parent of the tab widget. UpdateControls
    // later walks its children to disable the whole form. The button bar is deliberately not below
    // it, as the walk would otherwise switch off the lock button as well.
    m_main = main;
    buildHeaderPanels(main);
    buildPages();
    form->addWidget(pcItems, 1);
    outer->addWidget(main, 1);
    auto *bar = addNamed(new QWidget(this), "paButtons");
    buildButtonBar(bar);
    outer->addWidget(bar);
    // Comes last because it connects the controls of the header sections, the pages and the button
    // bar, and all of them must exist by then.
    wireControls();
}

// Adds the three sections to the layout that buildControls has put on main. The cast is unchecked,
// so main must already carry a QVBoxLayout when this is called.
void TfrmInvoiceEdit::buildHeaderPanels(QWidget *main)
{
    auto *form = static_cast<QVBoxLayout *>(main->layout());

    // "Zuordnung": client and project; each of the three sections closes
    // under its caption (its controls go into the section's grid)
    paZuordnung = addNamed(new TqvKLCollapsePanel(QStringLiteral("Zuordnung"), main), "paZuordnung");
    // The grid belongs to the section's content widget. The controls are created with the section
    // itself as parent, and adding them to the grid moves them under the content widget, so they
    // disappear with it when the section is collapsed.
    auto *zl = new QGridLayout(paZuordnung->Content());
    zl->setContentsMargins(0, 0, 0, 0);
    cbClient = addNamed(new TKLPickClient(paZuordnung), "cbClient");
    btnClientEdit = headButton(paZuordnung, "btnClientEdit", QStringLiteral("Kunde öffnen"));
    cbProject = addNamed(new TKLPickProject(paZuordnung), "cbProject");
    btnProjectEdit = headButton(paZuordnung, "btnProjectEdit", QStringLiteral("Projekt öffnen"));
    zl->addWidget(caption(paZuordnung, "lbClient", QStringLiteral("&Kunde"), cbClient), 1, 0);
    zl->addWidget(cbClient, 1, 1);
    zl->addWidget(btnClientEdit, 1, 2);
    zl->addWidget(caption(paZuordnung, "lbProject", QStringLiteral("&Projekt (optional)"), cbProject), 1, 3);
    zl->addWidget(cbProject, 1, 4);
    zl->addWidget(btnProjectEdit, 1, 5);
    zl->setColumnStretch(1, 1);
    zl->setColumnStretch(4, 1);
    form->addWidget(paZuordnung);

    // "Basisfelder"
    paBasisfelder = addNamed(new TqvKLCollapsePanel(QStringLiteral("Basisfelder"), main), "paBasisfelder");
    auto *bl = new QGridLayout(paBasisfelder->Content());
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setHorizontalSpacing(6);
    bl->setVerticalSpacing(3);
    edInvoiceNumber = addNamed(new QLineEdit(paBasisfelder), "edInvoiceNumber");
    // The limit also cuts texts set by code. A longer stored number would be shown with its first
    // 40 characters, and GatherInvoice would take the shortened text back into the record.
    edInvoiceNumber->setMaxLength(40);
    edInvoiceDate = addNamed(new TKLPickDate(paBasisfelder), "edInvoiceDate");
    edPrintdate = addNamed(new TKLPickDate(paBasisfelder), "edPrintdate");
    // The list of terms is stored under its own section and is filled by Open() in showEvent. The
    // box is editable so that terms not in the list can be typed. wireControls needs this too,
    // since a combo box has a line edit only while it is editable.
    cbPaymentTerms = addNamed(new TqvKLMRUComboBox(paBasisfelder), "cbPaymentTerms");
    cbPaymentTerms->setEditable(true);
    cbPaymentTerms->SetSection(QStringLiteral("MRUPaymentTerms"));
    btnEditTermsOfPayment = headButton(paBasisfelder, "btnEditTermsOfPayment", QStringLiteral("Zahlungsbedingungen"));
    edDueDate = addNamed(new TKLPickDate(paBasisfelder), "edDueDate");
    edDatePayed = addNamed(new TKLPickDate(paBasisfelder), "edDatePayed");
    // The purpose and the table are fixed here. The key of the invoice follows in DisplayInvoice
    // once there is a due date, and the object text, due date and key are set again by the save
    // just before the reminder is written.
    btnReminder = addNamed(new TqvKLButtonReminder(paBasisfelder), "btnReminder");
    btnReminder->setPurpose(QStringLiteral("Rechnung fällig"));
    btnReminder->setTablename(QStringLiteral("invoices"));
    btnReminder->setToolTip(QStringLiteral("Keine Erinnerung"));
    edInvoicePeriodStart = addNamed(new TKLPickDate(paBasisfelder), "edInvoicePeriodStart");
    edInvoicePeriodEnd = addNamed(new TKLPickDate(paBasisfelder), "edInvoicePeriodEnd");
    chkbxHasVAT = addNamed(new QCheckBox(QStringLiteral("&USt.pflichtig"), paBasisfelder), "chkbxHasVAT");
    cbInvoiceOutputType = listCombo(paBasisfelder, "cbInvoiceOutputType", KLInvoiceEditOutputTexts());
    // panel() needs a place to store the caption it creates. These two captions are not touched
    // again, so locals are enough, unlike the captions of the type and of the base invoice, which
    // UpdateControls changes.
    QLabel *lbXType = nullptr;
    QLabel *lbXVersion = nullptr;
    paXRechnungType = panel(paBasisfelder, "paXRechnungType", &lbXType, "lbXRechnungType", QStringLiteral("Typ"),
                            cbXRechnungType = listCombo(paBasisfelder, "cbXRechnungType", KLInvoiceEditXRechnungTypeTexts()));
    paXRechnungVersion =
        panel(paBasisfelder, "paXRechnungVersion", &lbXVersion, "lbXRechnungVersion", QStringLiteral("Version"),
              cbXRechnungVersion = listCombo(paBasisfelder, "cbXRechnungVersion", KLInvoiceEditXRechnungVersionTexts()));
    cbRecepient = addNamed(new TKLContactPickerCombobox(paBasisfelder), "cbRecepient");
    cbRecepient->SetEmptyText(QStringLiteral("< Adresse wählen >"));
    btnEditContact = headButton(paBasisfelder, "btnEditContact", QStringLiteral("Kundenadresse bearbeiten"));
    paInvoicetype = panel(paBasisfelder, "paInvoicetype", &lbInvoicetype, "lbInvoicetype", QStringLiteral("Art"),
                          cbInvoicetype = listCombo(paBasisfelder, "cbInvoicetype", KLInvoiceEditTypeTexts()));
    btnLoadFromPredecessor = headButton(paBasisfelder, "btnLoadFromPredecessor",
                                        QStringLiteral("Daten und Abschlagszahlungen aus Basisrechnung laden"));
    // The combo is created and stored in its member inside the argument list. panel() then moves
    // both the combo and the load button under the new panel, so that one setVisible on the panel
    // governs caption, choice and button together.
    paInvoicePredecessor =
        panel(paBasisfelder, "paInvoicePredecessor", &lbInvoicePredecessor, "lbInvoicePredecessor",
              QStringLiteral("Basisrechnung"), cbInvoicePredecessor = addNamed(new QComboBox(paBasisfelder),
                                                                              "cbInvoicePredecessor"),
              btnLoadFromPredecessor);
    paPredecessorOrderpos =
        panel(paBasisfelder, "paPredecessorOrderpos", &lbPredecessorOrderpos, "lbPredecessorOrderpos",
              QStringLiteral("Nummerierung"), cbPredecessor_orderpos = addNamed(new QComboBox(paBasisfelder),
                                                                               "cbPredecessor_orderpos"));
    for (TKLPickDate *date : {edInvoiceDate, edPrintdate, edDueDate, edDatePayed, edInvoicePeriodStart, edInvoicePeriodEnd})
        date->setMinimumWidth(100);
    int row = 1;
    bl->addWidget(caption(paBasisfelder, "lbInvoiceNumber", QStringLiteral("&Rechnungsnr. (BT-1)"), edInvoiceNumber), row, 0);
    bl->addWidget(edInvoiceNumber, row, 1);
    bl->addWidget(caption(paBasisfelder, "lbInvoiceDate", QStringLiteral("Rechnungs&dat.(BT-2)"), edInvoiceDate), row, 2);
    bl->addWidget(edInvoiceDate, row, 3);
    bl->addWidget(caption(paBasisfelder, "lbPrintdate", QStringLiteral("Druckdatum"), edPrintdate), row, 4);
    bl->addWidget(edPrintdate, row, 5);
    bl->addWidget(chkbxHasVAT, row, 6, 1, 2);
    ++row;
    auto *termsRow = new QHBoxLayout;
    termsRow->addWidget(cbPaymentTerms, 1);
    termsRow->addWidget(btnEditTermsOfPayment);
    bl->addWidget(caption(paBasisfelder, "lbPaymentTerms", QStringLiteral("&Zahlungsbedingung"), cbPaymentTerms), row, 0);
    bl->addLayout(termsRow, row, 1);
    bl->addWidget(caption(paBasisfelder, "lbDueDate", QStringLiteral("Fällig am (BT-9)"), edDueDate), row, 2);
    auto *dueRow = new QHBoxLayout;
    dueRow->addWidget(edDueDate, 1);
    dueRow->addWidget(btnReminder);
    bl->addLayout(dueRow, row, 3);
    bl->addWidget(caption(paBasisfelder, "lbDatePayed", QStringLiteral("Bezahlt am"), edDatePayed), row, 4);
    bl->addWidget(edDatePayed, row, 5);
    bl->addWidget(caption(paBasisfelder, "lbOutputType", QStringLiteral("Ausgabe als"), cbInvoiceOutputType), row, 6);
    bl->addWidget(cbInvoiceOutputType, row, 7);
    ++row;
    auto *recipientRow = new QHBoxLayout;
    recipientRow->addWidget(cbRecepient, 1);
    recipientRow->addWidget(btnEditContact);
    bl->addWidget(caption(paBasisfelder, "lbRecepient", QStringLiteral("Rechnungs&empfänger"), cbRecepient), row, 0);
    bl->addLayout(recipientRow, row, 1);
    bl->addWidget(caption(paBasisfelder, "lbInvoicePeriod", QStringLiteral("Leistungszeitraum (BT-73,74)"),
                          edInvoicePeriodStart),
                  row, 2);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(edInvoicePeriodStart, 1);
    periodRow->addWidget(new QLabel(QStringLiteral("–"), paBasisfelder));
    periodRow->addWidget(edInvoicePeriodEnd, 1);
    bl->addLayout(periodRow, row, 3, 1, 3);
    auto *xRow = new QHBoxLayout;
    xRow->addWidget(paXRechnungType);
    xRow->addWidget(paXRechnungVersion);
    bl->addLayout(xRow, row, 6, 1, 2);
    ++row;
    auto *chainRow = new QHBoxLayout;
    chainRow->addWidget(paInvoicetype, 2);
    chainRow->addWidget(paInvoicePredecessor, 2);
    chainRow->addWidget(paPredecessorOrderpos, 1);
    chainRow->addStretch();
    bl->addLayout(chainRow, row, 0, 1, 8);
    bl->setColumnStretch(1, 3);
    bl->setColumnStretch(3, 2);
    bl->setColumnStretch(5, 1);
    bl->setColumnStretch(7, 1);
    form->addWidget(paBasisfelder);

    // "Zusatzfelder"
    paZusatz = addNamed(new TqvKLCollapsePanel(QStringLiteral("Zusatzfelder"), main), "paZusatz");
    auto *al = new QGridLayout(paZusatz->Content());
    al->setContentsMargins(0, 0, 0, 4);
    al->setHorizontalSpacing(6);
    al->setVerticalSpacing(3);
    edInvoicename = addNamed(new QLineEdit(paZusatz), "edInvoicename");
    edInvoicename->setMaxLength(120);
    cbTemplates = addNamed(new TqvKLPrintTemplateCombo(paZusatz), "cbTemplates");
    cbTemplates->SetFilter(QStringLiteral("*INVOICE*;*RECHNUNG*"));
    // the built-in layout is always there: "Einfach" leads the list
    cbTemplates->SetAddItemSimple(true);
    btnEditTemplate = headButton(paZusatz, "btnEditTemplate", QStringLiteral("Druckvorlage bearbeiten"));
    cbCurrency = addNamed(new TqvKLCurrencyCombo(paZusatz), "cbCurrency");
    edOrderNumber = addNamed(new QLineEdit(paZusatz), "edOrderNumber");
    edSkontoDays = addNamed(new QSpinBox(paZusatz), "edSkontoDays");
    edSkontoDays->setRange(0, 999);
    // Negative percentages are admitted, down to -100, in contrast to the Skonto percentage below,
    // which starts at 0.
    edDiscountpercentage = amountEdit(paZusatz, "edDiscountpercentage", -100, 100);
    edInvoicePaymentReceived = amountEdit(paZusatz, "edInvoicePaymentReceived", -1e9, 1e9);
    btnMarkAsPayed = headButton(paZusatz, "btnMarkAsPayed", QStringLiteral("Rechnung als bezahlt kennzeichnen"));
    edSkontoPercentage = amountEdit(paZusatz, "edSkontoPercentage", 0, 100);
    edInvoicePaymentPrepaid = amountEdit(paZusatz, "edInvoicePaymentPrepaid", -1e9, 1e9);
    btnGetPrepaid = headButton(paZusatz, "btnGetPrepaid", KLInvoiceEditPrepaidCaption());
    QLabel *lbReference = nullptr;
    // The button starts btnReferencenumberCalcClick, which fills the field from the configured
    // BESR and the invoice number. The number can also be typed by hand, and both ways end in the
    // same textChanged handler.
    btnReferencenumberCalc = headButton(paZusatz, "btnReferencenumberCalc",
                                        QStringLiteral("QR-Referenznr. aus Rechnungsnummer und BESR berechnen"));
    paReferencenumber = panel(paZusatz, "paReferencenumber", &lbReference, "lbReferencenumber",
                              QStringLiteral("Referenznummer (26-stellig)"),
                              edReferencenumber = addNamed(new QLineEdit(paZusatz), "edReferencenumber"),
                              btnReferencenumberCalc);
    QLabel *lbFrame = nullptr;
    paFrameContractnumber =
        panel(paZusatz, "paFrameContractnumber", &lbFrame, "lbFrameContractnumber",
              QStringLiteral("Rahmenvertragsnummer (BT-12)"),
              edFrameContractnumber = addNamed(new QLineEdit(paZusatz), "edFrameContractnumber"));
    row = 1;
    al->addWidget(caption(paZusatz, "lbInvoicename", QStringLiteral("&interner Rechnungsbetreff"), edInvoicename), row, 0);
    al->addWidget(edInvoicename, row, 1);
    al->addWidget(caption(paZusatz, "lbTemplates", QStringLiteral("Druck&vorlage"), cbTemplates), row, 2);
    auto *templateRow = new QHBoxLayout;
    templateRow->addWidget(cbTemplates, 1);
    templateRow->addWidget(btnEditTemplate);
    al->addLayout(templateRow, row, 3);
    al->addWidget(caption(paZusatz, "lbCurrency", QStringLiteral("Währung"), cbCurrency), row, 4);
    al->addWidget(cbCurrency, row, 5);
    ++row;
    al->addWidget(caption(paZusatz, "lbOrderNumber", QStringLiteral("&Bestellnummer (BT-13)"), edOrderNumber), row, 0);
    al->addWidget(edOrderNumber, row, 1);
    al->addWidget(caption(paZusatz, "lbDiscount", QStringLiteral("&Rabatt (%)"), edDiscountpercentage), row, 2);
    al->addWidget(edDiscountpercentage, row, 3);
    al->addWidget(caption(paZusatz, "lbSkontoDays", QStringLiteral("Skonto (Tage)"), edSkontoDays), row, 4);
    al->addWidget(edSkontoDays, row, 5);
    ++row;
    auto *receivedRow = new QHBoxLayout;
    receivedRow->addWidget(edInvoicePaymentReceived, 1);
    receivedRow->addWidget(btnMarkAsPayed);
    al->addWidget(caption(paZusatz, "lbPaymentReceived", QStringLiteral("Bisher bezahlt"), edInvoicePaymentReceived), row, 0);
    al->addLayout(receivedRow, row, 1);
    auto *prepaidRow = new QHBoxLayout;
    prepaidRow->addWidget(edInvoicePaymentPrepaid, 1);
    prepaidRow->addWidget(btnGetPrepaid);
    al->addWidget(caption(paZusatz, "lbPaymentPrepaid", QStringLiteral("Vorauszahlungen"), edInvoicePaymentPrepaid), row, 2);
    al->addLayout(prepaidRow, row, 3);
    al->addWidget(caption(paZusatz, "lbSkontoPercentage", QStringLiteral("Skonto (%)"), edSkontoPercentage), row, 4);
    al->addWidget(edSkontoPercentage, row, 5);
    ++row;
    auto *refRow = new QHBoxLayout;
    refRow->addWidget(paReferencenumber, 1);
    refRow->addSpacing(10);
    refRow->addWidget(paFrameContractnumber, 1);
    al->addLayout(refRow, row, 0, 1, 6);
    al->setColumnStretch(1, 3);
    al->setColumnStretch(3, 2);
    al->setColumnStretch(5, 1);
    form->addWidget(paZusatz);
}

// The order of the addTab calls is part of the stored settings: the last page is saved as an
// index, with 0 for the items, 1 and 2 for the texts, 3 for the user fields and 4 for the notes.
// Inserting a page before others makes stored indexes open a different page.
void TfrmInvoiceEdit::buildPages()
{
    pcItems = addNamed(new QTabWidget(m_main), "pcItems");
    tsItems = addNamed(new QWidget(pcItems), "tsItems");
    auto *il = new QVBoxLayout(tsItems);
    il->setContentsMargins(2, 2, 2, 2);
    // the item list's tool bar: its view time entries, print, preview,
    // e-mail and exports reach the dialog through its commands
    tbInvoiceItems = addNamed(new QToolBar(tsItems), "tbInvoiceItems");
    vtvInvoiceItems = addNamed(new TqvKLTreeInvoiceItems(tsItems), "vtvInvoiceItems");
    vtvInvoiceItems->SetToolbar(tbInvoiceItems);
    lbMessage = addNamed(new TqvKLLabelMessage(tsItems), "lbMessage");
    lbMessage->hide();
    paKeyHints = addNamed(new QWidget(tsItems), "paKeyHints");
    auto *kl = new QHBoxLayout(paKeyHints);
    kl->setContentsMargins(2, 0, 2, 0);
    auto *keyHints = addNamed(new QLabel(paKeyHints), "lbKeyHints");
    keyHints->setTextFormat(Qt::RichText);
    // a narrow dialog wraps the hints rather than cutting them off
    keyHints->setWordWrap(true);
    keyHints->setText(QStringLiteral(
        "<b>Einf</b> = Neuer Posten | <b>Strg+Einf</b> = Posten aus Leistungskatalog | <b>Strg+Hoch</b> = Posten "
        "nach Oben | <b>Strg+Runter</b> = Posten nach Unten | <b>Strg+K</b> = Kommentar bearbeiten"));
    auto *btnCloseHints = headButton(paKeyHints, "btnKeyHintsClose", QStringLiteral("Hinweis schließen"), QStringLiteral("×"));
    kl->addWidget(keyHints, 1);
    kl->addWidget(btnCloseHints);
    connect(btnCloseHints, &QToolButton::clicked, this, [this] {
        // The choice is written at once rather than on closing, so a second invoice dialog opened
        // meanwhile already comes up without the hints. WriteDialogSettings later stores the same
        // state again.
        paKeyHints->hide();
        KLWriteUserParam(kInvoiceSection, QStringLiteral("paKeyHintsVisible"), TVariant(false));
    });
    il->addWidget(tbInvoiceItems);
    il->addWidget(vtvInvoiceItems, 1);
    il->addWidget(lbMessage);
    il->addWidget(paKeyHints);
    pcItems->addTab(tsItems, QStringLiteral("Rechnungsposten"));

    // Builds one page with a rich text editor set to plain text and returns the editor. The phrase
    // argument may be null, as for the internal notes; then the page gets no check box for taking
    // the text over as a text phrase.
    const auto richPage = [this](const char *pageName, const char *editName, const QString &title,
                                 KLTextphraseGroupID group, QCheckBox **phrase) {
        auto *page = addNamed(new QWidget(pcItems), pageName);
        auto *pl = new QVBoxLayout(page);
        auto *edit = addNamed(new TqvKLRichViewEdit(page), editName);
        edit->SetTextformat(klrvtfText);
        edit->SetTextphrasesGroupID(group);
        // the user's settings of the field: its spelling, wrap and font
        edit->Loaded();
        pl->addWidget(edit, 1);
        if (phrase) {
            *phrase = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), page);
            pl->addWidget(*phrase);
        }
        pcItems->addTab(page, title);
        return edit;
    };
    rvInvoiceCommentBefore = richPage("tsTextBefore", "rvInvoiceCommentBefore", QStringLiteral("Text vor dem Rechnungsblock"),
                                      kltpInvoice, &chkbxTextphraseBefore);
    rvInvoiceComment = richPage("tsTextAfter", "rvInvoiceComment", QStringLiteral("Text nach dem Rechnungsblock"),
                                kltpInvoice, &chkbxTextphraseAfter);
    tsUserdefined = addNamed(new QWidget(pcItems), "tsUserdefined");
    auto *ul = new QVBoxLayout(tsUserdefined);
    Userdefs = addNamed(new TqvKLUserdefinedFields(tsUserdefined), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("invoices"));
    Userdefs->SetFieldCount(10);
    Userdefs->SetMaxLength(80);
    ul->addWidget(Userdefs);
    ul->addStretch();
    pcItems->addTab(tsUserdefined, QStringLiteral("Benutzerdefinierte Felder"));
    rvComment = richPage("tsNotes", "rvComment", QStringLiteral("Interne Notizen"), kltpProject, nullptr);
    // richPage returns only the editor, but UpdateControls has to enable the page of the notes as
    // well. The page is the direct parent of the editor, because the layout was created on the
    // page itself.
    tsNotes = rvComment->parentWidget();

    tsAttachments = addNamed(new QWidget(pcItems), "tsAttachments");
    auto *dl = new QVBoxLayout(tsAttachments);
    dl->setContentsMargins(2, 2, 2, 2);
    spPreview = addNamed(new QSplitter(Qt::Horizontal, tsAttachments), "spPreview");
    paDocuments = addNamed(new QWidget(spPreview), "paDocuments");
    paPreview = addNamed(new TqvKLFilePreview(spPreview), "paPreview");
    // addWidget fixes the order in the splitter: the document list on the left, the file preview
    // on the right.
    spPreview->addWidget(paDocuments);
    spPreview->addWidget(paPreview);
    dl->addWidget(spPreview);
    BuildAttachmentsPage();
    // The two remembered indexes serve setTabVisible in UpdateControls. Pages are hidden and not
    // removed, because removing one would shift the indexes of the pages behind it.
    m_attachmentsIndex = pcItems->addTab(tsAttachments, QStringLiteral("Anhänge"));
    tsERechnung = addNamed(new QWidget(pcItems), "tsERechnung");
    buildERechnungPage();
    m_eInvoiceIndex = pcItems->addTab(tsERechnung, QStringLiteral("E-Rechnung"));
}

// The bar is a child of the dialog, outside m_main, so locking the invoice does not disable it as
// a block. UpdateControls decides about its buttons one by one; the lock button in particular has
// to stay usable to open a locked invoice again.
void TfrmInvoiceEdit::buildButtonBar(QWidget *bar)
{
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(8, 4, 8, 8);
    btnLock = headButton(bar, "btnLock", QStringLiteral("Rechnung ist nicht schreibgeschützt"), QString());
    // The checked state of this button is the lock itself: UpdateControls and GatherInvoice read
    // isChecked(), and isreadonly in the record follows from it.
    btnLock->setCheckable(true);
    btnLock->setIconSize(QSize(16, 16));
    lbIsTemplate = addNamed(new QLabel(QStringLiteral("Vorlage"), bar), "lbIsTemplate");
    lbIsTemplate->hide();
    btnSendInvoiceReminder = addNamed(new QPushButton(QStringLiteral("Zahlungserinnerung"), bar), "btnSendInvoiceReminder");
    chkbxPrintOnClose = addNamed(new QCheckBox(QStringLiteral("Rechnung drucken beim Schließen"), bar), "chkbxPrintOnClose");
    btnHelp = addNamed(new QPushButton(QStringLiteral("Hilfe"), bar), "btnHelp");
    btnSave = addNamed(new QPushButton(QStringLiteral("Speichern"), bar), "btnSave");
    btnSave->setToolTip(QStringLiteral("Rechnungsdaten speichern ohne den Dialog zu schließen"));
    // The doubled ampersand shows as a single one; a lone "&" would mark the next character as a
    // mnemonic.
    btnOk = addNamed(new QPushButton(QStringLiteral("Speichern && Schließen"), bar), "btnOk");
    btnOk->setDefault(true);
    btnCancel = addNamed(new QPushButton(QStringLiteral("Abbruch"), bar), "btnCancel");
    l->addWidget(btnLock);
    l->addWidget(lbIsTemplate);
    l->addWidget(btnSendInvoiceReminder);
    l->addWidget(chkbxPrintOnClose);
    l->addStretch();
    l->addWidget(btnHelp);
    l->addWidget(btnSave);
    l->addWidget(btnOk);
    l->addWidget(btnCancel);
}

// Two kinds of connections are made. Controls whose value only has to reach the record share
// edInvoiceNumberChange. Those that also influence the item list or other controls have a handler
// of their own, which passes the value on before it updates the rest. All lambdas use the dialog
// as context object, so they end with it.
void TfrmInvoiceEdit::wireControls()
{
    const auto onChange = [this] { edInvoiceNumberChange(); };
    for (QLineEdit *e : {edInvoiceNumber, edInvoicename, edOrderNumber, edReferencenumber, edFrameContractnumber})
        connect(e, &QLineEdit::textChanged, this, onChange);
    // OnChange is a single callback and not a signal. Assigning it elsewhere would replace this
    // handler, and the date would no longer mark the invoice as changed.
    for (TKLPickDate *date : {edInvoiceDate, edDueDate, edPrintdate, edDatePayed, edInvoicePeriodStart, edInvoicePeriodEnd})
        date->OnChange = [this](TKLPickDate *) { edInvoiceNumberChange(); };
    for (QComboBox *c : {static_cast<QComboBox *>(cbRecepient), cbInvoicePredecessor, cbPredecessor_orderpos})
        connect(c, &QComboBox::currentIndexChanged, this, onChange);
    // Refilling the template list changes the current index several times. DisplayInvoice raises
    // NoEvents on the combo around ReadTemplates, and this test keeps such changes from counting
    // as input by the user.
    connect(cbTemplates, &QComboBox::currentIndexChanged, this, [this] {
        if (!cbTemplates->NoEvents)
            edInvoiceNumberChange();
    });
    connect(edInvoicePaymentReceived, &QDoubleSpinBox::valueChanged, this, onChange);
    for (TqvKLRichViewEdit *rv : {rvInvoiceCommentBefore, rvInvoiceComment, rvComment})
        connect(rv, &QTextEdit::textChanged, this, onChange);
    connect(Userdefs, &TqvKLUserdefinedFields::OnFieldValueChanged, this, onChange);
    connect(btnReminder, &QAbstractButton::clicked, this, onChange);
    cbClient->OnSelectionChanged = [this](QObject *) { cbClientSelectionChanged(); };
    cbProject->OnSelectionChanged = [this](QObject *) { cbProjectSelectionChanged(); };
    // Typed terms arrive through editingFinished, that is, on Enter or when the field loses the
    // focus, and not with each key. Terms picked from the list arrive through activated below.
    // Both lead to the same calculation of due date and Skonto.
    if (QLineEdit *line = cbPaymentTerms->lineEdit())
        connect(line, &QLineEdit::editingFinished, this, [this] { cbPaymentTermsClick(); });
    connect(cbPaymentTerms, &QComboBox::activated, this, [this] { cbPaymentTermsClick(); });
    connect(chkbxHasVAT, &QCheckBox::toggled, this, [this] { chkbxHasVATClick(); });
    connect(edDiscountpercentage, &QDoubleSpinBox::valueChanged, this, [this] { edDiscountpercentageChange(); });
    connect(edSkontoDays, &QSpinBox::valueChanged, this, [this] { edSkontoDaysChange(); });
    connect(edSkontoPercentage, &QDoubleSpinBox::valueChanged, this, [this] { edSkontoDaysChange(); });
    connect(edInvoicePaymentPrepaid, &QDoubleSpinBox::valueChanged, this, [this] { edInvoicePaymentPrepaidChange(); });
    connect(cbInvoicetype, &QComboBox::currentIndexChanged, this, [this] { cbInvoicetypeChange(); });
    for (QComboBox *c : {cbInvoiceOutputType, cbXRechnungType, cbXRechnungVersion})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { cbInvoiceOutputTypeChange(); });
    connect(btnGetPrepaid, &QToolButton::clicked, this, [this] { btnGetPrepaidClick(); });
    connect(btnMarkAsPayed, &QToolButton::clicked, this, [this] { btnMarkAsPayedClick(); });
    connect(btnLoadFromPredecessor, &QToolButton::clicked, this, [this] { btnLoadFromPredecessorClick(); });
    connect(btnReferencenumberCalc, &QToolButton::clicked, this, [this] { btnReferencenumberCalcClick(); });
    connect(btnLock, &QToolButton::clicked, this, [this] { btnLockClick(); });
    connect(btnEditTermsOfPayment, &QToolButton::clicked, this, [this] {
        if (cbPaymentTerms->EditList(QStringLiteral("Zahlungsbedingungen"), true))
            edInvoiceNumberChange();
    });
    connect(btnEditTemplate, &QToolButton::clicked, this, [this] { btnEditTemplateClick(); });
    connect(btnSendInvoiceReminder, &QPushButton::clicked, this, [this] { btnSendInvoiceReminderClick(); });
    connect(pcItems, &QTabWidget::currentChanged, this, [this](int index) { pcItemsActiveChange(index); });
    // the help page of the page shown, a new invoice's own while never saved
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // The object name of the page, as given in buildPages, selects the help topic, so renaming
        // a page loses its topic. A lastchange of 0 marks an invoice that has never been stored.
        const QWidget *page = pcItems->currentWidget();
        ShowHelpTopic(KLHelpSystem().get(), KLInvoiceEditHelpTopic(page ? page->objectName() : QString(),
                                                                   objInvoice->fields.lastchange.days() == 0.0));
    });
    connect(btnClientEdit, &QToolButton::clicked, this, [this] {
        // Works on a copy of the key, which the client dialog may use as a writable argument. The
        // key is set and the selection handler called even if the client stayed the same, because
        // its address, VAT setting or currency may have been edited.
        QString client = cbClient->client_nr();
        if (IsGUIDSet(client) && ShowClientEdit(this, client, true)) {
            cbClient->setClient_nr(client);
            cbClientSelectionChanged();
        }
        UpdateControls();
    });
    connect(btnProjectEdit, &QToolButton::clicked, this, [this] {
        if (IsGUIDSet(cbProject->project_nr()))
            KLOpenItemEditByTable(QStringLiteral("projects"), cbProject->project_nr());
        UpdateControls();
    });
    connect(btnEditContact, &QToolButton::clicked, this, [this] {
        // The key serves in both directions: it goes in as the chosen address and comes back as
        // the one edited or newly created. The list is read again before the selection so that a
        // new address is in it when it is to be chosen.
        QString contact = cbRecepient->Contact_Nr();
        if (ShowContactEdit(this, contact, cbClient->client_nr(), QString(), true)) {
            cbRecepient->Reread();
            cbRecepient->SetContact_Nr(contact);
        }
        UpdateControls();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(btnSave); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnSaveClick(btnOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // the item list
    connect(vtvInvoiceItems, &TqvKLCustomTree::OnBeforeRead, this, [this] { vtvInvoiceItemsBeforeRead(); });
    // Only the low seven bits of the command number are passed on; 0x85, for example, arrives as
    // 5. The handler can then compare with plain command numbers whatever the higher bits contain.
    connect(vtvInvoiceItems, &TqvKLCustomTree::OnAfterExecuteCommand, this,
            [this](int command, const QString &key) { vtvInvoiceItemsAfterExecuteCommand(command & 0x7F, key); });
    connect(vtvInvoiceItems, &TqvKLTreeInvoiceItems::OnModifiedChanged, this, [this] {
        // While m_displaying is set, UpdateControls neither gathers the controls nor recalculates
        // FIsModified. A change reported by the list must do both, so the flag is lowered for this
        // one call and then put back. During DisplayInvoice this can gather controls that are only
        // half filled, which is why DisplayInvoice works on a copy of the record.
        const bool was = m_displaying;
        m_displaying = false;
        UpdateControls();
        m_displaying = was;
    });
    connect(vtvInvoiceItems, &TqvKLTreeInvoiceItems::OnAfterRecalcGroupSum, this, onChange);
    // A title offered by the item list is a suggestion: it fills an empty subject or one of blanks
    // only, and does not replace what the user has entered.
    connect(vtvInvoiceItems, &TqvKLTreeInvoiceItems::OnChangeInvoiceTitle, this, [this](const QString &title) {
        if (edInvoicename->text().trimmed().isEmpty())
            edInvoicename->setText(title);
        UpdateControls();
    });
}

// ---- opening and loading

void TfrmInvoiceEdit::setHeader(const QString &title, const QString &text)
{
    // The bare title is kept because UpdateControls builds the shown title from it each time,
    // depending on lock and modification. Starting from the header's current text would add the
    // marks repeatedly.
    m_title = title;
    m_titleText = text;
    dialogheader->SetTitel(title);
    dialogheader->SetText({text});
}

// Reads the record only; the controls follow with DisplayInvoice or when the dialog is shown. An
// empty key means the invoice already in the dialog, that is, a reload. An unusable key or a
// failed read gives false, and the caller must then not go on with the record.
bool TfrmInvoiceEdit::LoadInvoice(const QString &invoice_nr)
{
    const QString key = invoice_nr.isEmpty() ? objInvoice->fields.invoice_nr : invoice_nr;
    if (!KLKeyUsable(key, u"Rechnung", TKLKeyUse::MustBeSet))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int read = objInvoice->ReadFromDB(key);
    QApplication::restoreOverrideCursor();
    if (read != 0)
        return false;
    // From here on the state just read is the reference for changes. The values kept below, number
    // position and invoice type as loaded, tell the save what the invoice had before editing. A
    // position of 0 counts as 1.
    objInvoice->fields_unmodified = objInvoice->fields;
    objInvoice->TakeSnapshot();
    UnmodifiedData = objInvoice->UnmodifiedData;
    HasFinalPartial = KLInvoiceEditHasFinalPartial(objInvoice->fields, objInvoice->adc);
    m_loadedOrderpos = qMax(1, objInvoice->fields.predecessor_orderpos);
    m_loadedInvoicetype = objInvoice->fields.invoicetype;
    // A stored invoice has its own number; the proposal exists only for a new invoice until it is
    // saved.
    m_proposedNumber.clear();
    setHeader(isTemplate() ? QStringLiteral("Rechnungsvorlage bearbeiten") : QStringLiteral("Rechnung bearbeiten"),
              QStringLiteral("Hier können Sie die Erfassungsdaten einer Rechnung ändern."));
    return true;
}

void TfrmInvoiceEdit::InitNewInvoice(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                                     const QString &contact_nr, bool NewDownPayment)
{
    // Clears the record first, so that nothing of an invoice shown before remains.
    // KLInvoiceEditInitNew then enters the given keys and the starting values.
    objInvoice->Clear();
    KLInvoiceEditInitNew(objInvoice->fields, invoice_nr, client_nr, project_nr, contact_nr, NewDownPayment,
                         objInvoice->adc);
    objInvoice->fields_unmodified = objInvoice->fields;
    objInvoice->TakeSnapshot();
    UnmodifiedData = objInvoice->UnmodifiedData;
    // The proposed number is remembered apart from the field. The save gets both and can tell
    // whether the number is still the proposal or was entered by the user.
    m_proposedNumber = objInvoice->fields.invoicenumber;
    m_loadedOrderpos = qMax(1, objInvoice->fields.predecessor_orderpos);
    m_loadedInvoicetype = objInvoice->fields.invoicetype;
    setHeader(QStringLiteral("Neue Rechnung erstellen"),
              QStringLiteral("Bitte ergänzen Sie die Angaben im Rechnungskopf und fügen die zu verrechnenden "
                             "Rechnungsposten hinzu."));
}

void TfrmInvoiceEdit::FillEmpty(const QString &client_nr, const QString &contact_nr, const QString &project_nr)
{
    TKLInvoiceData &r = objInvoice->fields;
    // Each pair holds a pointer into the record and the candidate value, so the loop writes to the
    // record although it iterates over copies. Keys already set win; a candidate that is itself
    // unset changes nothing. The opener calls this after LoadInvoice, and showEvent takes a new
    // snapshot later, so these additions do not count as changes by the user.
    for (auto [field, value] : {std::pair{&r.client_nr, client_nr}, std::pair{&r.contact_nr, contact_nr},
                                std::pair{&r.project_nr, project_nr}})
        if (!IsGUIDSet(*field) && IsGUIDSet(value))
            *field = value;
}

// Turns the record in the dialog into a new invoice with the header and the items of the quote,
// and returns its key. Nothing is stored yet; that happens with the next save. If the quote key is
// unusable or the quote cannot be read, the result is empty and the record stays as it was.
QString TfrmInvoiceEdit::LoadFromQuote(const QString &quote_nr, const QString &subject)
{
    if (!KLKeyUsable(quote_nr, u"Angebot", TKLKeyUse::MustBeSet))
        return QString();
    TKLObjectQuoteDB quote(objInvoice->adc);
    if (quote.ReadFromDB(quote_nr) != 0)
        return QString();
    // The former value is restored at the end rather than false being set, so that a caller that
    // has silenced the handlers itself keeps them silent. The same pattern is used throughout the
    // dialog.
    const bool was = noevents;
    noevents = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TKLInvoiceData &r = objInvoice->fields;
    const TKLQuoteData &q = quote.fields;
    // The invoice gets a key of its own here, replacing the one from InitNewInvoice. All item
    // lines below must carry this key, so it has to be assigned before they are added.
    r.invoice_nr = NewGuidString();
    r.invoicenumber = KLGetNextInvoicenumber(objInvoice->adc);
    m_proposedNumber = r.invoicenumber;
    // 0 in lastchange marks the invoice as not stored yet. RebuildOrderposList and the choice of
    // the help topic depend on it, and the empty print date lets DisplayInvoice offer printing on
    // close.
    r.lastchange = 0;
    r.date_canceled = 0;
    r.date_printed = 0;
    r.invoicedate = Today();
    r.invoicename = subject.isEmpty() ? q.quotename : subject;
    r.client_nr = q.client_nr;
    r.project_nr = q.project_nr;
    r.contact_nr = q.contact_nr;
    r.shipping_contact_nr = q.shipping_contact_nr;
    r.total = q.total;
    r.vat = q.vat;
    r.comment = q.comment;
    r.paymentterms = q.paymentterms;
    r.invoicecomment = q.quotecomment;
    r.invoicecommentbefore = q.quotecommentbefore;
    r.hasvat = q.hasvat;
    r.discountpercentage = q.discountpercentage;
    const TSysConfiguration *sys = KLSysConfiguration();
    // Dates count in days, so the term is simply added: an invoice date of day 45000 and a first
    // reminder level of 14 days give day 45014. Without a system configuration the invoice is due
    // on its own date.
    r.date_due = TDateTime(r.invoicedate.days() + (sys ? sys->invoicereminder_days_level1 : 0));
    TKLInvoiceItemListModel &model = vtvInvoiceItems->ItemModel();
    model.MasterInvoice_Nr = r.invoice_nr;
    vtvInvoiceItems->SetDiscountPercentage(r.discountpercentage);
    // Items are read one after the other, and one that cannot be read is left out while the others
    // are still taken over.
    for (const QString &key : KLInvoiceEditQuoteItemKeys(quote_nr, objInvoice->adc)) {
        TKLObjectQuoteitemDB item(objInvoice->adc);
        if (item.ReadFromDB(key) != 0)
            continue;
        const TKLQuoteItemData &qi = item.fields;
        const int root = AddEmptyNodeItem(model, {}, NewGuidString(), qi.itemtext, qi.comment, qi.vatpercentage,
                                          qi.quantity, qi.price.value, Today());
        // The returned position is checked before it is used as an index; a negative one means
        // that no line was added.
        if (root < 0 || root >= int(model.Lines().size()))
            continue;
        // The reference points into the container of the lines, so it is used only within this
        // pass, before the next call adds another line. The amounts and the type come from the
        // quote item; AddEmptyNodeItem has received only text, quantity, price and VAT rate.
        TInvoiceItemRec &rec = model.Lines()[size_t(root)].rec;
        rec.invoice_nr = r.invoice_nr;
        rec.discountpercentage = qi.discountpercentage;
        rec.discountprice = qi.discountprice;
        rec.total = qi.total;
        rec.vat = qi.vat;
        rec.itemtype = TKLInvoiceItemType(qi.itemtype);
        rec.itemunit_nr = qi.itemunit_nr;
        rec.itemcategory_nr = qi.itemcategory_nr;
        rec.catalogitem_nr = qi.catalogitem_nr;
        rec.catalogitemnumber = qi.catalogitemnumber;
        // the line shows the names of its unit and category before it is stored
        KLInvoiceItemReadNames(rec, objInvoice->adc);
    }
    // First the sums, then the visible nodes, so that the tree is built from lines whose group
    // sums already include the new items.
    vtvInvoiceItems->RecalcGroupSum(true);
    vtvInvoiceItems->RebuildNodes();
    QApplication::restoreOverrideCursor();
    // Without reading the items: the lines added above exist only in the model, and a read from
    // the database would replace them with the empty list of the new key.
    DisplayInvoice(false);
    noevents = was;
    UpdateControls();
    return r.invoice_nr;
}

void TfrmInvoiceEdit::ReadPredecessorList(const QString &client_nr)
{
    // Once the dialog is on screen, a hidden panel needs no list and the query is saved. While the
    // dialog is not yet visible the list is filled regardless of the panel.
    if (paInvoicePredecessor->isHidden() && isVisible())
        return;
    // The choice is remembered before the list is cleared, so a refill keeps it. The blocker stops
    // the combo's index changes from reaching edInvoiceNumberChange, which would gather the record
    // while the list is empty and lose the base invoice.
    const QString chosen = cbInvoicePredecessor->currentData().toString();
    const QSignalBlocker block(cbInvoicePredecessor);
    cbInvoicePredecessor->clear();
    // The first entry, with neither text nor key, stands for "no base invoice". It is also what
    // remains when the client key is unusable.
    cbInvoicePredecessor->addItem(QString(), QString());
    if (!KLKeyUsable(client_nr, u"Kunde", TKLKeyUse::MustBeSet))
        return;
    for (const TKLInvoiceEditBase &base : KLInvoiceEditOpenBases(client_nr, objInvoice->fields.invoice_nr, objInvoice->adc))
        cbInvoicePredecessor->addItem(base.invoicenumber, base.invoice_nr);
    // The choice made in the dialog goes before the one stored in the record. Only if nothing was
    // chosen yet, as on the first display, does the record decide.
    const QString want = chosen.isEmpty() ? objInvoice->fields.predecessor_invoice_nr : chosen;
    const int at = cbInvoicePredecessor->findData(want);
    if (at >= 0)
        cbInvoicePredecessor->setCurrentIndex(at);
    else if (IsGUIDSet(want) && want != objInvoice->fields.invoice_nr) {
        // a base that the list leaves out (closed meanwhile) stays shown
        cbInvoicePredecessor->addItem(objInvoice->fields.predecessor_invoicenumber, want);
        cbInvoicePredecessor->setCurrentIndex(cbInvoicePredecessor->count() - 1);
    }
}

void TfrmInvoiceEdit::RebuildOrderposList()
{
    const TKLInvoiceData &r = objInvoice->fields;
    const QSignalBlocker block(cbPredecessor_orderpos);
    cbPredecessor_orderpos->clear();
    // Without a usable base key there is no chain and the count is 0.
    const int n = KLIsGuidKeyText(r.predecessor_invoice_nr) ? KLCountInvoiceChain(r.predecessor_invoice_nr) : 0;
    const int selected = r.predecessor_orderpos > 0 ? r.predecessor_orderpos : 1;
    // Offered are the positions from 2 upwards; 1 is left to the base invoice. An invoice not
    // stored yet may take the next free place: with a chain of 3 it gets 2, 3 and 4, a stored one
    // gets 2 and 3. The position already selected is included even if it lies beyond the chain.
    for (int pos = 2; pos <= qMax(n + (r.lastchange.days() == 0.0 ? 1 : 0), selected); ++pos)
        cbPredecessor_orderpos->addItem(QString::number(pos), pos);
    // If position 1 is selected, which is not in the list, findData returns -1 and the box shows
    // nothing. GatherInvoice then reads an invalid value from it, which converts to 0.
    const int at = cbPredecessor_orderpos->findData(selected);
    cbPredecessor_orderpos->setCurrentIndex(at);
}

// The currency is held in the record, in m_currencyLcid, in the combo box and in the item list,
// and all four have to change together. The member is the fallback for the time when the combo
// cannot name its currency.
void TfrmInvoiceEdit::applyCurrency(int lcid)
{
    objInvoice->fields.currency_lcid = lcid;
    m_currencyLcid = lcid;
    cbCurrency->Setcurrency_lcid(lcid);
    vtvInvoiceItems->Setcurrency_lcid(lcid);
}

// Puts the record into the controls and the item list; GatherInvoice is the way back, so a new
// field has to be entered in both. The two flags keep the handlers quiet and stop UpdateControls
// from gathering half-filled controls. With readItems false the lines in the list stay as they
// are.
void TfrmInvoiceEdit::DisplayInvoice(bool readItems)
{
    m_displaying = true;
    const bool was = noevents;
    noevents = true;
    // A copy, not a reference: a modification reported by the item list during the display can run
    // GatherInvoice, which writes the still incomplete controls into the record. The copy keeps
    // the values intact and is written back at the end.
    const TKLInvoiceData r = objInvoice->fields;
    cbClient->setClient_nr(r.client_nr);
    // The client goes first here and at the recipient below, because both boxes select within the
    // entries of that client. Setting the key before the client would look it up in the wrong
    // list.
    cbProject->setClient_nr(r.client_nr);
    // Besides an unset key, the all-zero key also stands for "no project" and is shown as an empty
    // choice.
    const bool project = IsGUIDSet(r.project_nr) && r.project_nr != kKLZeroGuid.toString();
    cbProject->setProject_nr(project ? r.project_nr : QString());
    edInvoicename->setText(r.invoicename);
    edInvoiceNumber->setText(r.invoicenumber);
    chkbxHasVAT->setChecked(r.hasvat);
    edInvoiceDate->setDate(r.invoicedate);
    edDueDate->setDate(r.date_due);
    edPrintdate->setDate(r.date_printed);
    edDatePayed->setDate(r.date_payed);
    edInvoicePeriodStart->setDate(r.date_invoiceperiod_start);
    edInvoicePeriodEnd->setDate(r.date_invoiceperiod_end);
    rvInvoiceCommentBefore->FromStringAnsi(r.invoicecommentbefore);
    rvInvoiceComment->FromStringAnsi(r.invoicecomment);
    rvComment->FromStringAnsi(r.comment);
    cbPaymentTerms->setCurrentText(r.paymentterms);
    if (QLineEdit *line = cbPaymentTerms->lineEdit())
        line->setCursorPosition(0);
    edInvoicePaymentReceived->setValue(CurrencyToDouble(r.payment_received.value));
    edInvoicePaymentPrepaid->setValue(CurrencyToDouble(r.payment_prepaid.value));
    // Stored codes are limited to the entries the box has, so an unknown code shows the nearest
    // one instead of an empty box. Example: 7 becomes 3, -1 becomes 0.
    cbInvoicetype->setCurrentIndex(qBound(0, r.invoicetype, 3));
    ReadPredecessorList(r.client_nr);
    RebuildOrderposList();
    cbRecepient->SetClient_Nr(r.client_nr);
    cbRecepient->SetContact_Nr(r.contact_nr);
    cbTemplates->NoEvents = true;
    cbTemplates->ReadTemplates(r.templatename, false);
    cbTemplates->NoEvents = false;
    edDiscountpercentage->setValue(r.discountpercentage);
    edSkontoPercentage->setValue(r.skontopercentage);
    edSkontoDays->setValue(r.skontodays);
    cbInvoiceOutputType->setCurrentIndex(qMax(0, r.invoiceoutputtype));
    cbXRechnungType->setCurrentIndex(qMax(0, r.xrechnungtype));
    cbXRechnungVersion->setCurrentIndex(qBound(0, r.xrechnungversion, 2));
    edReferencenumber->setText(r.referencenumber);
    edFrameContractnumber->setText(r.framecontractnumber);
    btnLock->setChecked(r.isreadonly);
    edOrderNumber->setText(r.ordernumber);
    // An invoice without a stored currency takes that of its project or, without a project, that
    // of its client. The result goes to the combo and the list; the record receives it from the
    // combo with the next GatherInvoice.
    int lcid = r.currency_lcid;
    if (lcid <= 0)
        lcid = IsGUIDSet(r.project_nr) ? KLGetProjectCurrencyLcid(r.project_nr, objInvoice->adc)
                                        : KLGetClientCurrencyLcid(r.client_nr, objInvoice->adc);
    m_currencyLcid = lcid;
    cbCurrency->Setcurrency_lcid(lcid);
    vtvInvoiceItems->Setcurrency_lcid(lcid);
    // userfield() returns a writable pointer, hence the cast. The values are only read here, and
    // it has to stay that way because the copy is a const object.
    for (int i = 1; i <= 10; ++i)
        Userdefs->SetUserFieldValue(i, *userfield(const_cast<TKLInvoiceData &>(r), i));
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(r.datecreated.days(), r.creator_nr, r.lastchange.days(), r.lastchangeby_nr);
    displayERechnung();
    // The box is ticked if the user's setting says so, which is the default, and the invoice has
    // no print date. Once printed, an invoice does not offer itself for printing again when
    // closed.
    chkbxPrintOnClose->setChecked(
        KLReadUserParam(kInvoiceSection, QStringLiteral("PrintOnClose"), TVariant(true)).toBool()
        && r.date_printed.days() == 0.0);
    // The list computes its totals from these values, so they are set before it reads its items.
    // Setting them by hand is necessary because the handlers that normally pass them on are
    // silenced.
    vtvInvoiceItems->SetShowVAT(r.hasvat);
    vtvInvoiceItems->SetMasterClient_Nr(r.client_nr);
    vtvInvoiceItems->SetMasterProject_Nr(r.project_nr);
    vtvInvoiceItems->SetDiscountPercentage(r.discountpercentage);
    vtvInvoiceItems->SetSkontoPercentage(r.skontopercentage);
    vtvInvoiceItems->SetSkontoDays(r.skontodays);
    vtvInvoiceItems->SetInvoicePaymentPrepaid(r.payment_prepaid.value);
    // The values are clamped before the casts, so that a code outside the known range does not
    // become an undefined enumerator. For ZUGFeRD output the version is fixed, whatever version
    // the record holds.
    vtvInvoiceItems->Setinvoiceoutputtype(TKLInvoiceOutputType(qBound(0, r.invoiceoutputtype, 4)));
    vtvInvoiceItems->Setxrechnungtype(TKLXRechnungtype(qBound(0, r.xrechnungtype, 1)));
    vtvInvoiceItems->Setxrechnungversion(
        TKLXRechnungversion(r.invoiceoutputtype == kliotZugferd ? int(klxvZugferd) : qBound(0, r.xrechnungversion, 3)));
    vtvInvoiceItems->SetIsFinalPartial(r.invoicetype == klivtFinal);
    if (readItems) {
        vtvInvoiceItems->SetMasterInvoice_Nr(r.invoice_nr);
        vtvInvoiceItems->Read();
    }
    // Without a due date there is nothing to be reminded of, so the button is not tied to the
    // invoice.
    if (r.date_due.days() != 0.0)
        btnReminder->setObject_nr(r.invoice_nr);
    // Undoes anything a GatherInvoice triggered in between has written to the record. Afterwards
    // the record is the same as before the display.
    objInvoice->fields = r;
    noevents = was;
    m_displaying = false;
}

void TfrmInvoiceEdit::vtvInvoiceItemsBeforeRead()
{
    // Runs before each read of the item list, so that the read uses the current keys. Client and
    // project are taken from the controls because their selection may be newer than the record;
    // the data of the invoice chain comes from the record.
    const TKLInvoiceData &r = objInvoice->fields;
    vtvInvoiceItems->SetMasterInvoice_Nr(r.invoice_nr);
    vtvInvoiceItems->SetMasterClient_Nr(cbClient->client_nr());
    vtvInvoiceItems->SetMasterProject_Nr(cbProject->project_nr());
    vtvInvoiceItems->SetPredecessorInvoice_Nr(r.predecessor_invoice_nr);
    vtvInvoiceItems->SetPredecessorInvoicedate(r.invoicedate);
    vtvInvoiceItems->SetPredecessorOrderpos(r.predecessor_orderpos);
    vtvInvoiceItems->SetIsFinalPartial(IsFinalPartial());
}

// ---- controls to record

bool TfrmInvoiceEdit::GatherInvoice()
{
    // Writes the state of all controls into the record and returns whether it differs from the
    // last snapshot. Since showEvent takes the snapshot right after such a gathering, values that
    // the controls merely reshape, for example by rounding, do not count as changes.
    TKLInvoiceData &r = objInvoice->fields;
    r.client_nr = cbClient->client_nr();
    // A missing project is stored as the "none" key and not as an empty text. DisplayInvoice turns
    // it back into an empty choice.
    r.project_nr = IsGUIDSet(cbProject->project_nr()) ? cbProject->project_nr() : KLNoneKeyText();
    r.invoicename = edInvoicename->text().trimmed();
    r.invoicenumber = edInvoiceNumber->text();
    r.hasvat = chkbxHasVAT->isChecked();
    r.invoicedate = edInvoiceDate->Date();
    r.date_due = edDueDate->Date();
    r.date_printed = edPrintdate->Date();
    r.date_payed = edDatePayed->Date();
    r.contact_nr = cbRecepient->Contact_Nr();
    r.templatename = cbTemplates->Templatename();
    r.date_invoiceperiod_start = edInvoicePeriodStart->Date();
    r.date_invoiceperiod_end = edInvoicePeriodEnd->Date();
    // White space at the end of the two printed texts is cut off, so that empty lines left at the
    // end of the editor do not take up room: "Danke" followed by two line breaks is stored as
    // "Danke". The internal notes below are kept as typed.
    const auto plain = [](const TqvKLRichViewEdit *rv) {
        QString text = rv->ToRTFStringAnsi();
        while (!text.isEmpty() && (text.back().isSpace()))
            text.chop(1);
        return text;
    };
    r.invoicecomment = plain(rvInvoiceComment);
    r.invoicecommentbefore = plain(rvInvoiceCommentBefore);
    r.comment = rvComment->ToRTFStringAnsi();
    r.paymentterms = cbPaymentTerms->currentText();
    r.payment_received.value = CurrencyFromDouble(edInvoicePaymentReceived->value());
    r.payment_prepaid.value = CurrencyFromDouble(edInvoicePaymentPrepaid->value());
    r.discountpercentage = edDiscountpercentage->value();
    r.skontopercentage = edSkontoPercentage->value();
    r.skontodays = edSkontoDays->value();
    r.printcolumns = vtvInvoiceItems->GetPrintColumnSettingsAsString();
    // A combo box without a selection reports -1. The maximum turns this into the first code, so
    // no negative value gets into the record.
    r.invoiceoutputtype = qMax(0, cbInvoiceOutputType->currentIndex());
    r.xrechnungtype = qMax(0, cbXRechnungType->currentIndex());
    r.xrechnungversion = vtvInvoiceItems->invoiceoutputtype() == kliotZugferd ? int(klxvZugferd)
                                                                              : qMax(0, cbXRechnungVersion->currentIndex());
    r.referencenumber = edReferencenumber->text();
    r.framecontractnumber = edFrameContractnumber->text();
    r.ordernumber = edOrderNumber->text();
    r.isreadonly = btnLock->isChecked();
    r.invoicetype = qMax(0, cbInvoicetype->currentIndex());
    // An unset base key is passed as an empty text. The invoice type is already in the record at
    // this point, and the chain is applied on top of it, so the order of these lines matters.
    const QString base = cbInvoicePredecessor->currentData().toString();
    KLInvoiceEditApplyChain(r, IsGUIDSet(base) ? base : QString(), cbInvoicePredecessor->currentText(),
                            cbPredecessor_orderpos->currentData().toInt());
    for (int i = 1; i <= 10; ++i)
        *userfield(r, i) = Userdefs->GetUserFieldValue(i);
    // The totals of the record come from the item list and not from a control. Handlers that
    // change a percentage or a payment therefore inform the list first and gather afterwards.
    KLInvoiceEditTakeItemTotals(r, vtvInvoiceItems->ItemModel());
    // An invoice subject to VAT but with a rate of 0 takes the default rate of the system
    // configuration. Without VAT the 0 is left alone, and without a configuration as well.
    if (r.vatpercentage == 0.0 && r.hasvat)
        if (const TSysConfiguration *sys = KLSysConfiguration())
            r.vatpercentage = sys->invoice_default_vat;
    r.currency_lcid = cbCurrency->currency_lcid();
    // the e-invoice page edits the stored e-invoice data only while it is offered
    if (ERechnungFieldsEnabled)
        gatherERechnung();
    return objInvoice->HasChanged();
}

// ---- the control state

void TfrmInvoiceEdit::UpdateControls(bool Full)
{
    // Central refresh after each change: gathers the record, collects everything the rules depend
    // on in one structure, lets KLInvoiceEditControlState decide and applies the result. While the
    // record is being displayed the controls are not reliable, so nothing is gathered then. Full
    // additionally enables or disables all controls of the form by the lock.
    if (!m_displaying)
        GatherInvoice();
    const TKLInvoiceData &r = objInvoice->fields;
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool edit = hasRight(KLRightInvoiceEdit);
    TKLInvoiceEditStateInput in;
    in.rightEdit = edit;
    in.rightReminder = hasRight(KLRightInvoiceReminderNew);
    in.rightDocuments = hasRight(KLRightInvoiceDocumentsView) || hasRight(KLRightInvoiceDocumentsEdit);
    in.rightClients = hasRight(KLRightInvoiceClientsView);
    in.rightProjects = hasRight(KLRightInvoiceProjectView);
    in.moduleDMS = sys && sys->ModuleActiveDMS;
    in.moduleReminders = sys && sys->ModuleActiveReminders;
    in.eInvoiceFields = ERechnungFieldsEnabled;
    in.isTemplate = isTemplate();
    in.locked = btnLock->isChecked();
    in.hasFinalPartial = HasFinalPartial;
    in.itemsEmpty = vtvInvoiceItems->Count() == 0;
    in.baseChosen = IsGUIDSet(cbInvoicePredecessor->currentData().toString());
    // The list's own total including discount and VAT is used, so that the rules, such as the mark
    // for an amount received that is too small, follow the lines as shown.
    in.itemsTotal.value = vtvInvoiceItems->TotalPriceWithDiscountAndVAT();
    in.today = Today();
    in.r = r;
    // Three sources count as a change: the record against its snapshot, the reminder button and
    // the item list. During a display the former result is kept.
    if (!m_displaying)
        FIsModified = objInvoice->HasChanged() || btnReminder->IsModified() || vtvInvoiceItems->IsModified();
    in.modified = FIsModified;
    // The decision is a plain function of the collected input. New rules belong there; the lines
    // below only carry the result over to the widgets.
    const TKLInvoiceEditState s = KLInvoiceEditControlState(in);

    cbRecepient->setToolTip(cbRecepient->currentText());
    btnLock->setEnabled(s.lockEnabled);
    lbIsTemplate->setVisible(s.templateLabelVisible);
    // a read-only list has no keys to hint at; else the hints take the lines they wrap to
    paKeyHints->setMaximumHeight(s.itemsReadOnly ? 0 : QWIDGETSIZE_MAX);
    // An empty style sheet takes the colour away again, so each call sets the mark according to
    // the present state and no old colour remains.
    const auto colour = [](QWidget *w, bool on, const QString &style) { w->setStyleSheet(on ? style : QString()); };
    colour(edInvoiceNumber, s.numberMissing, kMandatory);
    colour(edInvoiceDate, s.dateMissing, kMandatory);
    colour(cbRecepient, s.recipientMissing, kMandatory);
    colour(cbClient, s.clientMissing, kMandatory);
    colour(edDueDate, s.dueOverdue, kOrange);
    colour(edDatePayed, s.dueOverdue, kOrange);
    colour(edInvoicePaymentReceived, s.receivedShort, kOrange);
    // The message line appears by itself as soon as a text has been set and takes no room while it
    // is empty.
    lbMessage->setVisible(!lbMessage->text().isEmpty());
    paInvoicePredecessor->setVisible(s.predecessorVisible);
    paPredecessorOrderpos->setVisible(s.predecessorVisible);
    lbInvoicePredecessor->setStyleSheet(s.predecessorWarn ? QStringLiteral("color: #C04040;") : QString());
    btnLoadFromPredecessor->setEnabled(s.loadFromPredecessorEnabled);
    btnLoadFromPredecessor->setVisible(s.loadFromPredecessorVisible);
    paXRechnungType->setVisible(s.xrechnungTypeVisible);
    paXRechnungVersion->setVisible(s.xrechnungVersionVisible);
    paReferencenumber->setVisible(s.referenceVisible);
    // the attachment list stays usable for looking at the documents: it is
    // made read-only instead
    const auto outsideAttachments = [this](QWidget *w) { return w != tsAttachments && !tsAttachments->isAncestorOf(w); };
    // Without the right to edit, everything outside the attachments is switched off on each call.
    // With the right, only a full update touches all the controls, since the lock is what changes
    // them as a whole. The lines after this block refine the coarse state and therefore have to
    // follow it.
    if (!edit) {
        for (QWidget *w : m_main->findChildren<QWidget *>())
            if (outsideAttachments(w))
                w->setEnabled(false);
    } else if (Full) {
        if (TKLImageList *images = GetGuiIconList(false))
            btnLock->setIcon(images->icon(in.locked ? 188 : 189));
        btnLock->setToolTip(s.lockHint);
        for (QWidget *w : m_main->findChildren<QWidget *>())
            if (outsideAttachments(w))
                w->setEnabled(!in.locked);
    }
    // The attachment list may not exist, hence the test. It is writable only if the edit right,
    // the right to edit documents and an open lock come together.
    if (vtvDocuments)
        vtvDocuments->SetReadOnly(!edit || in.locked || !hasRight(KLRightInvoiceDocumentsEdit));
    pcItems->setTabVisible(m_attachmentsIndex, s.attachmentsVisible);
    btnClientEdit->setEnabled(s.clientOpenEnabled);
    btnProjectEdit->setEnabled(s.projectOpenEnabled);
    btnEditContact->setEnabled(s.contactOpenEnabled);
    btnReminder->setVisible(s.reminderVisible);
    btnReminder->setEnabled(s.reminderEnabled);
    btnEditTemplate->setEnabled(s.templateEditEnabled);
    btnGetPrepaid->setEnabled(s.getPrepaidEnabled);
    // The header is touched only if its text really changes, as this method runs with each key
    // pressed in a field.
    const QString title = KLInvoiceEditTitle(m_title, in.locked, FIsModified);
    if (dialogheader->Titel() != title)
        dialogheader->SetTitel(title);
    setWindowTitle(KLInvoiceEditTitle(QStringLiteral("Rechnung"), false, FIsModified));
    // In Qt a widget inside a disabled parent is disabled as well. The walk above may have
    // switched off the tab widget and the pages, so both are enabled again and the list and the
    // notes are made read-only instead. Items and notes of a locked invoice can thus still be
    // scrolled and selected.
    tsItems->setEnabled(true);
    vtvInvoiceItems->setEnabled(true);
    vtvInvoiceItems->SetReadOnly(s.itemsReadOnly);
    tsNotes->setEnabled(true);
    rvComment->setEnabled(true);
    rvComment->setReadOnly(s.notesReadOnly);
    pcItems->setEnabled(true);
    pcItems->setTabVisible(m_eInvoiceIndex, s.eInvoicePageVisible);
    if (Full)
        for (QWidget *w : std::initializer_list<QWidget *>{btnSave, btnOk, btnCancel, btnHelp, chkbxPrintOnClose})
            w->setEnabled(w != btnHelp || KLHelpSystem());
    // The currency follows from the project or the client and is for display only. This has to
    // come after the walk above, which would otherwise enable the box.
    cbCurrency->setEnabled(false);
    // The fields of the invoice chain are blocked as soon as HasFinalPartial is set. Otherwise
    // they are open in the normal state, and also under the lock if the rules still allow the head
    // dates to be changed.
    for (QWidget *pa : {paInvoicePredecessor, paInvoicetype, paPredecessorOrderpos})
        for (QWidget *w : pa->findChildren<QWidget *>())
            w->setEnabled(!HasFinalPartial && (s.mainEnabled || (in.locked && s.headDatesEnabled)));
    lbInvoicetype->setEnabled(s.typeLabelEnabled || (!HasFinalPartial && in.locked && s.headDatesEnabled));
    paZuordnung->setVisible(s.zuordnungVisible);
    // These fields have their own rule and can remain open although the lock has just disabled the
    // rest of the form. They must therefore be set after the walk over all the controls.
    for (QWidget *w : std::initializer_list<QWidget *>{edInvoiceNumber, edInvoiceDate, edDueDate, edDatePayed,
                                                        edPrintdate, cbRecepient, btnEditContact})
        w->setEnabled(s.headDatesEnabled);
    btnLock->setVisible(s.lockVisible);
    chkbxPrintOnClose->setVisible(s.printOnCloseVisible);
    paInvoicetype->setEnabled(s.typePanelEnabled);
    cbInvoicetype->setEnabled(s.typePanelEnabled);
    btnMarkAsPayed->setEnabled(s.markAsPaidEnabled && s.mainEnabled);
    btnSendInvoiceReminder->setEnabled(s.sendReminderEnabled);
    btnOk->setEnabled(s.okEnabled);
    btnSave->setEnabled(s.saveEnabled);
    // Leaving the dialog is possible in each state, whatever rights or lock say.
    btnCancel->setEnabled(true);
}

// ---- change handlers

void TfrmInvoiceEdit::edInvoiceNumberChange()
{
    // Shared handler of many controls, not just of the number. It does nothing while the dialog
    // itself sets values; otherwise each of these assignments would run a complete update on
    // controls that do not fit together yet.
    if (noevents || m_displaying)
        return;
    UpdateControls();
}

void TfrmInvoiceEdit::cbClientSelectionChanged()
{
    if (noevents)
        return;
    const QString client = cbClient->client_nr();
    // Clearing the client leaves recipient, VAT, currency and project as they are; only a real
    // client replaces them.
    if (!IsGUIDSet(client))
        return;
    const bool was = noevents;
    // The dependent controls are set silently, as each of them would otherwise start its own
    // update while half of the data still belongs to the former client. What their handlers would
    // have done is made up for: the VAT display is passed to the list below, and one update at the
    // end covers the rest.
    noevents = true;
    cbProject->setClient_nr(client);
    cbRecepient->SetClient_Nr(client);
    cbRecepient->SetContact_Nr(KLInvoiceEditRecipient(client, true, objInvoice->adc));
    chkbxHasVAT->setChecked(KLQuoteDialogClientHasVAT(client, objInvoice->adc));
    applyCurrency(KLGetClientCurrencyLcid(client, objInvoice->adc));
    vtvInvoiceItems->SetMasterClient_Nr(client);
    noevents = was;
    vtvInvoiceItems->SetShowVAT(chkbxHasVAT->isChecked());
    ReadPredecessorList(client);
    UpdateControls();
}

void TfrmInvoiceEdit::cbProjectSelectionChanged()
{
    if (noevents)
        return;
    const QString project = cbProject->project_nr();
    // The project's currency has priority. If the project is cleared, the client's currency
    // applies again, and a negative result leaves the present one unchanged.
    const int lcid = IsGUIDSet(project) ? KLGetProjectCurrencyLcid(project, objInvoice->adc)
                                        : KLGetClientCurrencyLcid(cbClient->client_nr(), objInvoice->adc);
    if (lcid >= 0)
        applyCurrency(lcid);
    vtvInvoiceItems->SetMasterProject_Nr(project);
    // Open times depend on the project, so they are read again after the list knows the new one,
    // and the nodes are rebuilt to show them.
    readOpenTimes(vtvInvoiceItems->ItemModel(), objInvoice->adc);
    vtvInvoiceItems->RebuildNodes();
    UpdateControls();
}

void TfrmInvoiceEdit::cbPaymentTermsClick()
{
    // Empty terms change nothing, so due date and Skonto entered by hand survive clearing the
    // field.
    const QString terms = cbPaymentTerms->currentText();
    if (terms.isEmpty())
        return;
    // The due date is counted from the invoice date in the control, not from today. Setting the
    // Skonto fields triggers their own handler, which passes the values to the item list; the
    // final call takes the terms and the date into the record.
    const TKLTermsApplied applied = KLApplyPaymentTerms(edInvoiceDate->Date(), terms);
    edSkontoPercentage->setValue(applied.skontopercentage);
    edSkontoDays->setValue(applied.skontodays);
    edDueDate->setDate(applied.date_due);
    edInvoiceNumberChange();
}

void TfrmInvoiceEdit::chkbxHasVATClick()
{
    if (noevents)
        return;
    // The list must know the setting before the record is updated. The recalculation at the end
    // reports back through OnAfterRecalcGroupSum, which wireControls connects to a further update,
    // so the new sums reach the record too.
    vtvInvoiceItems->SetShowVAT(chkbxHasVAT->isChecked());
    UpdateControls();
    vtvInvoiceItems->RecalcGroupSum(false);
}

void TfrmInvoiceEdit::edDiscountpercentageChange()
{
    if (noevents)
        return;
    // The list comes first, because UpdateControls takes the totals from it. In the reverse order
    // the record would keep the totals of the former discount. The same holds for the Skonto and
    // prepayment handlers below.
    vtvInvoiceItems->SetDiscountPercentage(edDiscountpercentage->value());
    UpdateControls();
}

void TfrmInvoiceEdit::edSkontoDaysChange()
{
    if (noevents)
        return;
    // Serves both Skonto fields and always passes on the two values together, so it does not
    // matter which of them has changed.
    vtvInvoiceItems->SetSkontoPercentage(edSkontoPercentage->value());
    vtvInvoiceItems->SetSkontoDays(edSkontoDays->value());
    UpdateControls();
}

void TfrmInvoiceEdit::edInvoicePaymentPrepaidChange()
{
    if (noevents)
        return;
    vtvInvoiceItems->SetInvoicePaymentPrepaid(CurrencyFromDouble(edInvoicePaymentPrepaid->value()));
    UpdateControls();
}

void TfrmInvoiceEdit::cbInvoicetypeChange()
{
    if (noevents)
        return;
    // The choice of a type can bring another type and another XRechnung type with it: both are
    // passed as variables, adjusted by the rules and set back. The blockers keep this from calling
    // the same handlers again.
    int type = qMax(0, cbInvoicetype->currentIndex());
    int xtype = qMax(0, cbXRechnungType->currentIndex());
    KLInvoiceEditTypeChosen(type, xtype);
    {
        const QSignalBlocker a(cbInvoicetype);
        const QSignalBlocker b(cbXRechnungType);
        cbInvoicetype->setCurrentIndex(type);
        cbXRechnungType->setCurrentIndex(xtype);
    }
    vtvInvoiceItems->SetIsFinalPartial(type == klivtFinal);
    if (type == klivtFinal) {
        // The partial payments are looked up with keys and dates from the record, so it has to be
        // brought up to date before they are loaded.
        GatherInvoice();
        LoadPartialPayments();
    }
    ReadPredecessorList(cbClient->client_nr());
    UpdateControls();
}

void TfrmInvoiceEdit::LoadPartialPayments()
{
    // Applies to final invoices only and decides by the combo box, so callers may call it without
    // a check of their own. The keys and the date come from the record, the position from its box.
    if (cbInvoicetype->currentIndex() != klivtFinal)
        return;
    const TKLInvoiceData &r = objInvoice->fields;
    QList<TKLInvoicePartialPayment> payments;
    // If the payments cannot be read, the list remains unchanged. Otherwise they are added as
    // lines of the model, and the nodes have to be rebuilt for them to appear.
    if (ReadPartialPayments(*KLDBConnectionOrMain(objInvoice->adc), r.invoice_nr, r.predecessor_invoice_nr,
                            cbPredecessor_orderpos->currentData().toInt(), r.invoicedate, payments)) {
        AddInvoiceitemsForPartialPayments(vtvInvoiceItems->ItemModel(), payments);
        vtvInvoiceItems->RebuildNodes();
    }
}

void TfrmInvoiceEdit::cbInvoiceOutputTypeChange()
{
    if (noevents)
        return;
    // Gathers the record first; r below is a reference to it and so already shows the newly chosen
    // types.
    UpdateControls();
    const TKLInvoiceData &r = objInvoice->fields;
    if (r.invoiceoutputtype == kliotSwissInvoice) {
        // the combo's text and the code of the chosen currency (the one
        // shown when the combo's list is not filled)
        const int chosen = cbCurrency->currency_lcid() > 0 ? cbCurrency->currency_lcid() : m_currencyLcid;
        // The QR invoice permits only certain currencies. If the present one is not among them,
        // the user gets a message and the output goes back to print. The blocker prevents this
        // method from being entered again, and the return leaves the item list without the refused
        // type.
        if (!KLQRInvoiceCurrencyAllowed(cbCurrency->currentText() + u' ' + GetCurrencyIntlSymbol(chosen))) {
            ShowMessageOwner(this, QString::fromUtf16(KLQRInvoiceCurrencyMessage),
                             QStringLiteral("Information"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
            const QSignalBlocker block(cbInvoiceOutputType);
            cbInvoiceOutputType->setCurrentIndex(kliotPrint);
            UpdateControls();
            return;
        }
    }
    vtvInvoiceItems->Setinvoiceoutputtype(TKLInvoiceOutputType(qBound(0, r.invoiceoutputtype, 4)));
    vtvInvoiceItems->Setxrechnungtype(TKLXRechnungtype(qBound(0, r.xrechnungtype, 1)));
    vtvInvoiceItems->Setxrechnungversion(TKLXRechnungversion(qBound(0, r.xrechnungversion, 3)));
}

bool TfrmInvoiceEdit::ListHasPartialPayments() const
{
    // Lines marked as deleted remain in the model until they are saved, so they have to be left
    // out here.
    for (const TKLInvoiceItemLine &line : vtvInvoiceItems->ItemModel().Lines())
        if (line.rec.itemtype == kliiElementPartialPayment && !line.rec.nodedeleted)
            return true;
    return false;
}

void TfrmInvoiceEdit::btnGetPrepaidClick()
{
    // The lookup works on the record, so the controls are gathered before it. An empty result
    // means that there is no amount to take over, and the field keeps its value; a value set
    // triggers the handler that informs the list.
    GatherInvoice();
    const std::optional<TKLCurrency> sum =
        KLInvoiceEditPrepaid(objInvoice->fields, ListHasPartialPayments(), objInvoice->adc);
    if (sum)
        edInvoicePaymentPrepaid->setValue(CurrencyToDouble(sum->value));
    UpdateControls();
}

void TfrmInvoiceEdit::btnMarkAsPayedClick()
{
    TDateTimeQuery query;
    query.caption = QStringLiteral("Rechnung bezahlt");
    query.label = QStringLiteral("Bezahlt am");
    query.owner = this;
    query.dateOnly = true;
    // A payment date already entered is offered again, otherwise today. Cancelling the question
    // leaves date and amount unchanged.
    TDateTime date = edDatePayed->Date().days() != 0.0 ? edDatePayed->Date() : Today();
    if (!CurrentNotifier()->askDateTime(query, date))
        return;
    edDatePayed->setDate(date);
    // Brings the totals in the record up to the present lines before they are added. Net 100.00
    // and VAT 19.00 give 119.00 as the amount received.
    GatherInvoice();
    edInvoicePaymentReceived->setValue(
        CurrencyToDouble(objInvoice->fields.total.value + objInvoice->fields.vat.value));
    UpdateControls();
}

void TfrmInvoiceEdit::btnLoadFromPredecessorClick()
{
    const QString base = cbInvoicePredecessor->currentData().toString();
    if (!IsGUIDSet(base))
        return;
    // "No" is the preset answer, because the step replaces the content of the dialog, including
    // anything not saved.
    if (!AskYesNoQuestion(this,
                          QStringLiteral("Wollen Sie wirklich den Rechnungsinhalt der Rechnung \"%1\" als Basisrechnung "
                                         "verwenden?")
                              .arg(cbInvoicePredecessor->currentText()),
                          QStringLiteral("Frage"), TMsgDlgType::mtConfirmation, QString(), mrNo))
        return;
    // The base is not loaded itself: a copy is made, and the dialog goes on with the key of that
    // copy. If copying or loading fails, the display is not renewed.
    const QString copy = CopyInvoice(base, QString(), true);
    if (IsGUIDSet(copy) && LoadInvoice(copy)) {
        DisplayInvoice(true);
        UpdateControls(true);
    }
}

void TfrmInvoiceEdit::btnReferencenumberCalcClick()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // The calculation reports unsuitable input, such as a number that does not fit, by an
    // exception. It is shown as a message, and the reference number in the field stays as it was.
    try {
        edReferencenumber->setText(
            BuildESRReferenceNumber(sys ? sys->company_besr : QString(), edInvoiceNumber->text(), false, true));
    } catch (const std::exception &e) {
        ShowMessageOwner(this, QString::fromUtf8(e.what()), QStringLiteral("Referenznummer"), TMsgDlgType::mtError);
    }
}

void TfrmInvoiceEdit::btnLockClick()
{
    // The button has already changed its checked state when this runs. The full update carries it
    // into the record and to all controls; it is stored only with the next save.
    UpdateControls(true);
    vtvInvoiceItems->DisplayStatus();
}

void TfrmInvoiceEdit::btnCancelClick()
{
    // Leads to done(), where the question about unsaved changes is asked. Cancelling and closing
    // thus behave alike.
    reject();
}

// ---- saving

bool TfrmInvoiceEdit::SaveInvoice(bool Silent)
{
    // Prepares a request with the data and the callbacks and leaves the sequence of checks and
    // writing to KLInvoiceEditSave. The callbacks run within that call, so what they capture by
    // reference only has to last until then. The result stays in m_lastSave for the steps after
    // it.
    GatherInvoice();
    TKLInvoiceItemListModel &model = vtvInvoiceItems->ItemModel();
    TKLInvoiceSaveRequest request;
    request.owner = this;
    request.proposedNumber = m_proposedNumber;
    request.loadedPosition = m_loadedOrderpos;
    request.itemsTotal.value = vtvInvoiceItems->TotalPriceWithDiscountAndVAT();
    request.source_quote_nr = source_quote_nr;
    request.sender = vtvInvoiceItems;
    // Looks at the first item line that is not deleted and stops there in any case. Its text is
    // used only if it is an ordinary item; if the invoice begins with another kind of line,
    // firstItemText stays empty even though ordinary items follow.
    for (const TKLInvoiceItemLine &line : model.Lines()) {
        if (line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted) {
            if (line.rec.itemtype == kliiElementInvoiceitem)
                request.firstItemText = line.rec.invoiceitemname;
            break;
        }
    }
    // Both callbacks share this object: prepareItems fills it, postItems writes from it. The
    // preparation must therefore have run first. The shared pointer keeps it alive as long as one
    // of the callbacks exists.
    auto posting = std::make_shared<TKLInvoiceItemsPosting>();
    request.prepareItems = [this, &model, posting, Silent](TKLADConnection &adc, const QString &invoice_nr) {
        // Open times are offered in the list under a total node of their own; child below 0 means
        // that this node itself was found. Unless the save is silent or concerns a template,
        // NewFromOpenTimestamps can turn them into items. What is left is then removed, since
        // these nodes are not items of the invoice.
        const TKLInvoiceItemPos openTimes = model.FindByNodeType(ntiiTimestampGrandTotal);
        if (openTimes.valid() && openTimes.child < 0) {
            if (!Silent && !isTemplate())
                NewFromOpenTimestamps(model, kOpenTimesText);
            KLInvoiceItemsRemoveOpenTimes(model);
            // After the lines have changed, the sums, the nodes and the totals of the record have
            // to be renewed before the posting is built below. Otherwise the invoice would be
            // stored with totals that do not match its lines.
            model.RecalcGroupSum(false);
            vtvInvoiceItems->RebuildNodes();
            KLInvoiceEditTakeItemTotals(objInvoice->fields, model);
        }
        *posting = InvoiceItemsPostingOf(model, invoice_nr);
        return PrepareInvoiceItemPosting(adc, *posting);
    };
    request.postItems = [posting](TKLADConnection &adc, const QString &) {
        return PostInvoiceItemLines(adc, *posting).ok;
    };
    // Due date and key are read when the callback runs and not when it is created, so changes the
    // save has made to the record are included.
    request.writeReminder = [this](const QString &objectText) {
        btnReminder->setObjecttext(objectText);
        btnReminder->setDate_due(objInvoice->fields.date_due);
        btnReminder->setObject_nr(objInvoice->fields.invoice_nr);
        btnReminder->WriteToDB();
    };
    // Prevents a second save while this one runs. The UpdateControls at the end decides about the
    // button again, after a failure as well.
    btnSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool wasNoEvents = noevents;
    // Questions and callbacks during the save can change controls. The handlers stay silent so
    // that they do not gather the record while it is being checked and written.
    noevents = true;
    *m_lastSave = KLInvoiceEditSave(*objInvoice, request);
    noevents = wasNoEvents;
    QApplication::restoreOverrideCursor();
    // A failed check names the control concerned by its object name. The names given in the
    // builders are therefore part of this mechanism, and a renamed control would no longer get the
    // focus.
    if (!m_lastSave->check.passed())
        if (QWidget *focus = findChild<QWidget *>(m_lastSave->check.focus))
            focus->setFocus();
    // In these cases the save has left another position or type in the record than the boxes show.
    // They are set from the record, without events, so that the next gathering does not bring the
    // refused values back.
    if (m_lastSave->positionDeclined || m_lastSave->check.check == 5) {
        const bool was = noevents;
        noevents = true;
        cbPredecessor_orderpos->setCurrentIndex(cbPredecessor_orderpos->findData(objInvoice->fields.predecessor_orderpos));
        cbInvoicetype->setCurrentIndex(qBound(0, objInvoice->fields.invoicetype, 3));
        noevents = was;
    }
    if (m_lastSave->ok) {
        // Tells the lines that they are stored. The fields below are then set from the record
        // because the save can have changed them, for example by assigning the number or the
        // subject.
        InvoiceItemsPosted(model);
        const bool was = noevents;
        noevents = true;
        const TKLInvoiceData &r = objInvoice->fields;
        m_proposedNumber.clear();
        edInvoicename->setText(r.invoicename);
        edInvoiceNumber->setText(r.invoicenumber);
        edDatePayed->setDate(r.date_payed);
        btnLock->setChecked(r.isreadonly);
        noevents = was;
        // The stored state is the new reference, and the values for the next save start from it.
        // This mirrors what LoadInvoice does after reading.
        UnmodifiedData = objInvoice->UnmodifiedData;
        m_loadedOrderpos = qMax(1, r.predecessor_orderpos);
        m_loadedInvoicetype = r.invoicetype;
        FIsModified = false;
        // For a final invoice the lines of the partial payments are brought up to date again once
        // it is stored.
        if (r.invoicetype == klivtFinal)
            LoadPartialPayments();
        // A text is taken into the collection of phrases only after a successful save, only if its
        // box is ticked, and not if it is empty.
        if (chkbxTextphraseAfter->isChecked() && !r.invoicecomment.isEmpty())
            KLAddTextphrase(r.invoicecomment, kltpInvoice, false);
        if (chkbxTextphraseBefore->isChecked() && !r.invoicecommentbefore.isEmpty())
            KLAddTextphrase(r.invoicecommentbefore, kltpInvoice, false);
        setHeader(isTemplate() ? QStringLiteral("Rechnungsvorlage bearbeiten") : QStringLiteral("Rechnung bearbeiten"),
                  QStringLiteral("Hier können Sie die Erfassungsdaten einer Rechnung ändern."));
        Q_EMIT InvoiceSaved(r.invoice_nr);
    }
    UpdateControls();
    return m_lastSave->ok;
}

// The sender decides what follows: the OK button prints if wanted and closes, the save button
// stays open and reads the items again. A null sender comes from AskSaveBeforeAction and makes the
// save silent.
void TfrmInvoiceEdit::btnSaveClick(QObject *sender)
{
    // Moving the focus makes the field being edited finish its input. Without it, a value still
    // open in an editor would be missing when the controls are gathered.
    vtvInvoiceItems->setFocus();
    btnOk->setFocus();
    if (!SaveInvoice(sender == nullptr))
        return;
    if (sender == btnOk) {
        // The visibility counts too: a box hidden by the rules may still be ticked from before and
        // must not cause a printout.
        if (chkbxPrintOnClose->isChecked() && chkbxPrintOnClose->isVisible())
            PrintInvoice(false, false, false, false, false);
        // The base class's done() is called directly, so the settings have to be written here. The
        // flag tells the dialog's own done() not to ask again should it still be reached.
        m_closing = true;
        WriteDialogSettings();
        TfrmKLBase::done(QDialog::Accepted);
        return;
    }
    // The items are read again shortly after the click has been handled, so that the list shows
    // them as stored. With the dialog as context the timer does nothing if the dialog is gone by
    // then.
    QTimer::singleShot(100, this, [this] {
        vtvInvoiceItems->Read();
        UpdateControls(true);
    });
}

bool TfrmInvoiceEdit::IsAnyModified() const
{
    // FIsModified is as old as the last update, so the list is asked directly as well.
    return FIsModified || vtvInvoiceItems->IsModified();
}

bool TfrmInvoiceEdit::AskSaveBeforeAction(const QString &text)
{
    // Returns whether the caller may go on: true without changes, after a successful save, or if
    // the user declines to save. Going back returns false.
    if (!IsAnyModified())
        return true;
    const int answer = askThreeWay(this, text,
                                   isTemplate() ? QStringLiteral("Rechnungsvorlage speichern")
                                                : QStringLiteral("Rechnung speichern"),
                                   {QStringLiteral("&Speichern"), QStringLiteral("Zurück"),
                                    QStringLiteral("&Nicht speichern")});
    if (answer == 1)
        return false;
    if (answer == 0) {
        btnSaveClick(nullptr);
        // btnSaveClick reports no result. A save that worked has cleared the modifications, so
        // anything still modified means that it failed, and the action is not carried out.
        return !IsAnyModified();
    }
    return true;
}

// ---- settings, showing and closing

void TfrmInvoiceEdit::ReadDialogSettings()
{
    // The stored index may be out of range or point to a page hidden or disabled for this invoice;
    // in that case the items page at 0 opens. The visibility of the tabs must therefore be settled
    // before this runs.
    const int page = KLReadUserParam(kInvoiceSection, QStringLiteral("pcItems.ActivePageIndex"), TVariant(0)).toInt();
    pcItems->setCurrentIndex(page >= 0 && page < pcItems->count() && pcItems->isTabVisible(page)
                                     && pcItems->isTabEnabled(page)
                                 ? page
                                 : 0);
    paKeyHints->setVisible(KLReadUserParam(kInvoiceSection, QStringLiteral("paKeyHintsVisible"), TVariant(true)).toBool());
    for (const auto &[panel, key] : collapseSettings())
        panel->SetCollapsed(KLReadUserParam(kInvoiceSection, QString::fromLatin1(key), TVariant(false)).toBool());
}

void TfrmInvoiceEdit::WriteDialogSettings()
{
    KLWriteUserParam(kInvoiceSection, QStringLiteral("PrintOnClose"), TVariant(chkbxPrintOnClose->isChecked()));
    KLWriteUserParam(kInvoiceSection, QStringLiteral("pcItems.ActivePageIndex"), TVariant(pcItems->currentIndex()));
    // isHidden() asks only for the hints' own state. isVisible() would also be false while another
    // page is in front, and the hints would be lost for good. For the same reason UpdateControls
    // shrinks them to height 0 for a read-only list instead of hiding them.
    KLWriteUserParam(kInvoiceSection, QStringLiteral("paKeyHintsVisible"), TVariant(!paKeyHints->isHidden()));
    for (const auto &[panel, key] : collapseSettings())
        KLWriteUserParam(kInvoiceSection, QString::fromLatin1(key), TVariant(panel->Collapsed()));
}

// One table for reading and writing, so the two cannot drift apart. A further collapsible section
// only needs an entry here.
std::vector<std::pair<TqvKLCollapsePanel *, const char *>> TfrmInvoiceEdit::collapseSettings() const
{
    return {{paZuordnung, "paZuordnungCollapse"}, {paBasisfelder, "paBasisfelderCollapse"},
            {paZusatz, "paZusatzCollapse"}};
}

void TfrmInvoiceEdit::AutoFillTimer()
{
    // The tag is cleared before the work starts, so showing the dialog again does not fill in the
    // items a second time. The opener sets it: 1 for open project items, 2 for a billing period, 3
    // for a quote.
    const int tag = m_autoFillTag;
    m_autoFillTag = 0;
    if (tag == 3) {
        LoadFromQuote(source_quote_nr);
    } else if (tag == 1 || tag == 2) {
        // the item list's own commands: the selection of open project items or a billing period
        QString added;
        if (tag == 1)
            vtvInvoiceItems->ExecuteActionNewFromOpenProjectItems(added);
        else
            vtvInvoiceItems->ExecuteActionNewFromOpenTimes(added);
        UpdateControls();
    }
    // the items filled in after the dialog showed: room for them and their totals, on the screen
    if (tag > 0) {
        GrowToShowList(vtvInvoiceItems);
        PlaceDialogOnOwner(this, true);
    }
}

void TfrmInvoiceEdit::showEvent(QShowEvent *event)
{
    // The whole setup runs silently; otherwise each control filled would count as input. Terms
    // list and user fields are opened first, since DisplayInvoice then sets their values.
    noevents = true;
    cbPaymentTerms->Open(true);
    Userdefs->setEnabled(hasRight(KLRightInvoiceEdit));
    Userdefs->ReadUserdefFields();
    for (TqvKLRichViewEdit *text : {rvInvoiceCommentBefore, rvInvoiceComment, rvComment})
        text->SpellCheckerInitialize();
    DisplayInvoice(true);
    // the first time wide and high enough for the items and the totals
    GrowToShowList(vtvInvoiceItems);
    // A zero timer lets the event loop finish showing the dialog first. The selection dialogs of
    // the item list then open above a visible invoice.
    if (m_autoFillTag > 0)
        QTimer::singleShot(0, this, [this] { AutoFillTimer(); });
    RegisterClipboardViewer();
    TfrmKLBase::showEvent(event);
    // The invoice as the controls show it is what changes are measured
    // against (the record as loaded stays the save's reference).
    GatherInvoice();
    // From here on, only what differs from the controls as filled counts as a change. Lifting
    // noevents before the full update lets later input through; the update itself then determines
    // FIsModified from the new snapshot.
    objInvoice->TakeSnapshot();
    noevents = false;
    UpdateControls(true);
    // the page of the last time once the pages' tabs are settled (the
    // e-invoice page shows only for its output types): a page not shown
    // opens the first one
    ReadDialogSettings();
}

void TfrmInvoiceEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        btnHelp->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Enter saves and closes from any field, but only if the button is allowed. The event
        // is consumed in either case, so the key does not go on to the base class.
        if (btnOk->isEnabled())
            btnOk->click();
        event->accept();
        return;
    }
    TfrmKLBase::keyReleaseEvent(event);
}

void TfrmInvoiceEdit::closeEvent(QCloseEvent *event)
{
    TfrmKLBase::closeEvent(event);
}

void TfrmInvoiceEdit::done(int result)
{
    // The way out for cancelling and closing comes through here. If closing has already been
    // decided, or the result is Accepted, no question is asked and only the settings are written.
    if (m_closing || result == QDialog::Accepted) {
        WriteDialogSettings();
        TfrmKLBase::done(result);
        return;
    }
    // A locked invoice is closed without a question even if something is marked as changed.
    // Otherwise answer 0 saves, 1 stays in the dialog and 2 falls through to closing, discarding
    // the changes.
    if (IsAnyModified() && !objInvoice->fields.isreadonly) {
        const int answer = askThreeWay(
            this, QStringLiteral("Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie die Änderungen "
                                 "vor dem Beenden noch speichern?"),
            isTemplate() ? QStringLiteral("Rechnungsvorlage speichern") : QStringLiteral("Rechnung speichern"),
            {QStringLiteral("&Speichern und schließen"), QStringLiteral("Zurück"),
             QStringLiteral("Änderungen &verwerfen und schließen")});
        if (answer == 1)
            return;
        // a save that fails keeps the dialog open with all input
        if (answer == 0 && !SaveInvoice(false))
            return;
    }
    m_closing = true;
    WriteDialogSettings();
    TfrmKLBase::done(result);
}

// ---- openers

TfrmInvoiceEdit *KLCreateInvoiceEdit(QWidget *owner, QString &invoice_nr, const TKLInvoiceEditOpen &open)
{
    // Returns a filled form that is not yet shown and belongs to the caller, or nullptr if the
    // right is lacking, the user cancels or the invoice cannot be loaded. invoice_nr works both
    // ways: a usable key opens that invoice, otherwise it receives the key of the new one.
    if (!hasRight(KLRightInvoicesView))
        return nullptr;
    TKLADConnection *adc = KLDBMainConnection();
    const bool existing = KLIsGuidKeyText(invoice_nr) && IsGUIDSet(invoice_nr);
    TKLInvoiceEditPresets p =
        KLInvoiceEditResolvePresets(existing ? invoice_nr : QString(), open.client_nr, open.project_nr, open.quote_nr, adc);
    // The client is asked for only if neither the arguments nor the presets name one; templates do
    // without. The question comes before the form is built, so cancelling leaves nothing to clean
    // up.
    if (!p.isTemplate && p.client_nr.isEmpty()) {
        TKLClientPickerArgs args;
        args.owner = owner;
        args.title = QStringLiteral("Rechnungsempfänger wählen");
        args.text = QStringLiteral("Bitte wählen Sie den Kunden dem Sie die Rechnung senden möchten.");
        if (!ShowClientPicker(args) || !IsGUIDSet(args.client_nr))
            return nullptr;
        p.client_nr = args.client_nr;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TfrmInvoiceEdit(owner);
    QApplication::restoreOverrideCursor();
    // the templates of the report folder after the built-in layout, which
    // serves while no template file exists
    if (form->cbTemplates->count() == 0)
        form->cbTemplates->ReadTemplates(QString(), false);
    QString contact = p.contact_nr;
    if (!p.isTemplate) {
        if (IsGUIDSet(p.client_nr)) {
            // The address is found in steps: the preset, then the recipient stored for the client,
            // and finally one the user enters now. If the user declines or cancels the entry, the
            // form is deleted and no invoice opens.
            if (contact.isEmpty())
                contact = KLInvoiceEditRecipient(p.client_nr, false, adc);
            if (contact.isEmpty()) {
                TNotification q;
                q.caption = QStringLiteral("Keine Kundenanschrift");
                q.text = QStringLiteral("Sie haben dem Kunden noch keine Anschrift hinterlegt.\r\rWollen Sie jetzt "
                                        "eine Anschrift für den Kunden eintragen?");
                q.type = TMsgDlgType::mtConfirmation;
                q.buttons = {mrYes, mrNo};
                q.defaultResult = mrNo;
                q.owner = owner;
                QString created;
                if (Notify(q) != mrYes || !ShowContactEdit(owner, created, p.client_nr, QString(), true)) {
                    delete form;
                    return nullptr;
                }
                contact = created;
            }
        } else {
            ShowMessageOwner(owner, QStringLiteral("Sie benötigen einen Kunden um eine Rechnung erstellen zu können."),
                             QStringLiteral("Keine Kundenanschrift"), TMsgDlgType::mtInformation);
        }
    }
    // Without an address a new invoice goes no further. Existing invoices, templates and invoices
    // from a quote may continue; the last of these take the address of the quote when it is
    // loaded.
    if (contact.isEmpty() && !existing && open.quote_nr.isEmpty() && !p.isTemplate) {
        delete form;
        return nullptr;
    }
    if (existing) {
        if (!form->LoadInvoice(invoice_nr)) {
            delete form;
            return nullptr;
        }
        // Completes keys the stored invoice lacks, without overwriting any it has.
        form->FillEmpty(p.client_nr, contact, p.project_nr);
    } else {
        invoice_nr = NewGuidString();
        form->InitNewInvoice(invoice_nr, p.client_nr, p.project_nr, contact, open.NewDownPayment);
        // Later conditions override earlier ones: if several are requested, a usable quote wins
        // over the date range, and that over the project items. With 0, nothing is filled in after
        // showing.
        int tag = 0;
        if (open.FromProjectItems)
            tag = 1;
        if (open.FromDateRange)
            tag = 2;
        if (KLIsGuidKeyText(open.quote_nr) && IsGUIDSet(open.quote_nr)) {
            tag = 3;
            form->SetSourceQuote(open.quote_nr);
        }
        form->SetAutoFill(tag);
    }
    return form;
}

bool ShowInvoiceEdit(QWidget *owner, QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                     bool FromProjectItems, bool FromDateRange, const QString &quote_nr, bool NewDownPayment, bool Modal)
{
    // Without an owner the active window is used, so that the dialog and the questions before it
    // still appear above the window the user works in.
    if (!owner)
        owner = QApplication::activeWindow();
    TKLInvoiceEditOpen open;
    open.client_nr = client_nr;
    open.project_nr = project_nr;
    open.FromProjectItems = FromProjectItems;
    open.FromDateRange = FromDateRange;
    open.quote_nr = quote_nr;
    open.NewDownPayment = NewDownPayment;
    open.Modal = Modal;
    TfrmInvoiceEdit *form = KLCreateInvoiceEdit(owner, invoice_nr, open);
    if (!form)
        return false;
    // A dialog is modal if the caller demands it or the user's configuration prescribes it; a
    // configuration that is not available counts as "no".
    const TConfiguration *config = KLConfiguration();
    return KLShowEditForm(form, Modal || (config && config->UseModalDialogs));
}

bool ShowInvoiceEditModal(QWidget *owner, QString &invoice_nr)
{
    return ShowInvoiceEdit(owner, invoice_nr, QString(), QString(), false, false, QString(), false, true);
}

void KLInstallInvoiceEditDialog()
{
    // Connects other parts of the program to this dialog without their depending on it. Each hook
    // is set only while empty, so calling this repeatedly does no harm and an opener installed
    // earlier stays in place.
    if (!KLQuoteInvoiceOpenerHook().get())
        KLQuoteInvoiceOpenerHook().set([](QWidget *owner, QString &invoice_nr, const QString &client_nr,
                                          const QString &quote_nr) {
            return ShowInvoiceEdit(owner, invoice_nr, client_nr, QString(), false, false, quote_nr, false, true);
        });
    if (!KLInvoiceReminderInvoiceEditHook().get())
        KLInvoiceReminderInvoiceEditHook().set([](void *owner, QString &invoice_nr) {
            // The owner comes as an untyped pointer. The cast is correct only if a QWidget pointer
            // was passed in, not a pointer to another base of the same object.
            return ShowInvoiceEditModal(static_cast<QWidget *>(owner), invoice_nr);
        });
    if (!KLClientInvoiceOpenerHook().get())
        KLClientInvoiceOpenerHook().set([](QWidget *owner, QString &invoice_nr, const QString &client_nr,
                                           bool fromDateRange, bool fromProjectItems) {
            return ShowInvoiceEdit(owner, invoice_nr, client_nr, QString(), fromProjectItems, fromDateRange, QString(),
                                   false, true);
        });
    if (!KLInvoiceListEditOpenerHook().get())
        KLInvoiceListEditOpenerHook().set(KLInvoiceListEditOpener());
    if (!KLTimeEditOpenInvoiceHook().get())
        KLTimeEditOpenInvoiceHook().set([](QWidget *owner, const QString &key) {
            // The opener needs a writable key, while this hook passes a constant one. The copy
            // satisfies it, and a change to the key does not get back to the caller.
            QString invoice_nr = key;
            return ShowInvoiceEditModal(owner, invoice_nr);
        });
}

// The opener the invoice list's commands call.
std::function<bool(QWidget *, QString &, const TKLInvoiceEditRequest &)> KLInvoiceListEditOpener()
{
    // The function captures nothing, so it can be stored and called at any time. It only
    // translates the list's request into the argument order of ShowInvoiceEdit, where several
    // neighbouring flags are plain bools and easily swapped.
    return [](QWidget *owner, QString &invoice_nr, const TKLInvoiceEditRequest &r) {
        QString project = r.project_nr;
        return ShowInvoiceEdit(owner, invoice_nr, r.client_nr, project, r.fromProjectItems, r.fromBillingPeriod,
                               r.quote_nr, r.firstPartialInvoice, r.modal);
    };
}

} // namespace kl
