// The quote dialog: its controls, the wiring of its changes, the status, the
// buttons and the openers.

#include "quotedialog.h"

#include "cachereload.h"
#include "clientdialog.h"
#include "configuration.h"
#include "contactdialog.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_collapsepanel.h"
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
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "lookups.h"
#include "numberseries.h"
#include "projectcopy.h"
#include "qvKLRichViewEdit.h"
#include "quoteitemstree.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

// Carries the notes on requests dropped because a hook was empty: designing a template, printing,
// making an invoice. They are logged as info, with no message to the user.
Q_LOGGING_CATEGORY(klQuoteDialogLog, "kl.quotes.dialog")

namespace {

using namespace timeentrywidgets;

// One section name serves the base class constructor and the user parameters that writeSettings
// stores and DisplayData and showEvent read back. Changing it would cut users off from their
// stored settings.
const QString kSection = QString::fromLatin1(KLQuoteDialogSection);
const QString kFinishQuestionKey = QStringLiteral("{CA9147D0-752B-4A57-9B57-C0CC5908A2DB}");
// The invoice, project and print steps are handed the quote by its key, so they work on the stored
// quote and not on what the controls show. That is why these three texts ask for a save first.
const QString kSaveBeforeInvoice = QStringLiteral(
    "Um die Rechnung aus dem Angebot erzeugen zu können, müssen Sie erst die vorgenommenen Änderungen "
    "übernehmen.\r\n\r\nWollen Sie das Angebot nun speichern?");
const QString kSaveBeforeProject = QStringLiteral(
    "Um ein Projekt aus dem Angebot erzeugen zu können, müssen Sie erst die vorgenommenen Änderungen "
    "übernehmen.\r\n\r\nWollen Sie das Angebot nun speichern?");
const QString kSaveBeforePrint = QStringLiteral(
    "Um die Angebotsvorschau ansehen zu können, müssen Sie erst die vorgenommenen Änderungen übernehmen.\r\n\r\n"
    "Wollen Sie das Angebot nun speichern?");

// The user field n (1 .. 10) of the record.
QString *userfield(TKLQuoteData &r, int n)
{
    // The record has ten separate members instead of an array, so this table gives them their
    // numbers. Its order is the numbering: DisplayData and ControlsToObject both go through it,
    // and swapping two entries would exchange the contents of existing quotes.
    QString *fields[] = {&r.userdefined1, &r.userdefined2, &r.userdefined3, &r.userdefined4, &r.userdefined5,
                         &r.userdefined6, &r.userdefined7, &r.userdefined8, &r.userdefined9, &r.userdefined10};
    // Numbers outside the range are clamped, not refused: 0 yields userdefined1 and 14 yields
    // userdefined10. The pointer leads into the caller's record and is good only as long as that
    // record lives.
    return fields[qBound(1, n, 10) - 1];
}

bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = addNamed(new QLabel(text, parent), name);
    // The buddy makes the & in a caption work: Alt and the marked letter move the focus to that
    // control. Buttons and check boxes carry their & themselves.
    l->setBuddy(buddy);
    return l;
}

QToolButton *headButton(QWidget *parent, const char *name, const QString &hint, const QString &text = QStringLiteral("…"))
{
    // The button gets its parent here, which also deletes it. Without a text it shows "…"; the
    // lock passes an empty text because Displaystatus gives it an icon.
    auto *b = addNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The three-way question of the dialog: 0 save, 1 back, 2 go on without saving.
int askThreeWay(QWidget *owner, const QString &text, const QString &captionText, const QStringList &answers)
{
    TNotification q;
    q.caption = captionText;
    q.text = text;
    q.type = TMsgDlgType::mtConfirmation;
    q.icon = QStringLiteral("icoSave");
    // The three results are consecutive so that the answer can be computed: 100 becomes 0, 101
    // becomes 1, 102 becomes 2. The captions in answers must come in the same order: save, back,
    // go on.
    q.buttons = {100, 101, 102};
    q.buttonCaptions = answers;
    q.defaultResult = 101;
    q.owner = owner;
    const int answer = Notify(q);
    // A result outside 100 to 102 counts as 1, back. However the question ends, nothing is then
    // saved or thrown away without a clear choice.
    return answer >= 100 && answer <= 102 ? answer - 100 : 1;
}

} // namespace

// The invoice dialog is reached through this hook and not called directly. ConvertToInvoice asks
// it for a function at each click and only writes a log line when none is set.
KL_DEFINE_SLOT(KLQuoteInvoiceOpenerHook)

TfrmQuoteEdit::TfrmQuoteEdit(QWidget *owner) : TfrmKLBaseDBObject(owner, kSection)
{
    // The record object has to exist before buildControls runs, because the handlers wired there
    // reach it through Quote(). Its type is fixed here, and Quote() relies on that.
    SetObject(std::make_unique<TKLObjectQuoteDB>(KLDBMainConnection()));
    setWindowTitle(QStringLiteral("Angebot"));
    setMinimumSize(800, 500);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    btnOk->setText(QStringLiteral("&Speichern && Schließen"));
    btnOk->setFixedWidth(150);
    btnSaveAndNew->hide();
    btnSave->show();
    btnSave->setToolTip(QStringLiteral("Rechnungsdaten speichern ohne den Dialog zu schließen"));
    buildControls();
    resize(1000, 700);
}

TfrmQuoteEdit::~TfrmQuoteEdit()
{
    // Controls may still signal while the dialog is being taken apart. Handlers that test this
    // flag then return at once instead of starting a status pass.
    m_noEvents = true;
}

TKLObjectQuoteDB &TfrmQuoteEdit::Quote() const
{
    // The cast is not checked at run time. It holds because the constructor sets a
    // TKLObjectQuoteDB; setting an object of another class would break every method that uses the
    // record.
    return *static_cast<TKLObjectQuoteDB *>(Object());
}

bool TfrmQuoteEdit::isTemplate() const
{
    // Read from the record and not from a control: ControlsToObject does not write istemplate, so
    // a status pass cannot change the answer.
    return Quote().fields.istemplate;
}

void TfrmQuoteEdit::buildControls()
{
    // Displaystatus enables and disables the direct children of paMain as blocks, leaving out
    // pcItems. A control group added directly to paMain is thus switched with the head without
    // further code.
    auto *form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    // the assignment: client and project, under a caption that closes it
    paZuordnung = addNamed(new TqvKLCollapsePanel(QStringLiteral("Zuordnung"), paMain), "paZuordnung");
    QWidget *assignment = paZuordnung->Content();
    auto *zl = new QGridLayout(assignment);
    zl->setContentsMargins(0, 0, 0, 0);
    cbClient = addNamed(new TKLPickClient(assignment), "cbClient");
    btnClientEdit = headButton(assignment, "btnClientEdit", QStringLiteral("Kunde öffnen"));
    cbProject = addNamed(new TKLPickProject(assignment), "cbProject");
    btnProjectEdit = headButton(assignment, "btnProjectEdit", QStringLiteral("Projekt öffnen"));
    zl->addWidget(caption(assignment, "lbClient", QStringLiteral("&Kunde"), cbClient), 1, 0);
    zl->addWidget(cbClient, 1, 1);
    zl->addWidget(btnClientEdit, 1, 2);
    zl->addWidget(caption(assignment, "lbProject", QStringLiteral("&Projekt (optional)"), cbProject), 1, 3);
    zl->addWidget(cbProject, 1, 4);
    zl->addWidget(btnProjectEdit, 1, 5);
    zl->setColumnStretch(1, 1);
    zl->setColumnStretch(4, 1);
    form->addWidget(paZuordnung);

    // the head
    auto *head = addNamed(new QWidget(paMain), "paHead");
    auto *hl = new QGridLayout(head);
    hl->setContentsMargins(0, 4, 0, 4);
    hl->setHorizontalSpacing(6);
    edQuotename = addNamed(new QLineEdit(head), "edQuotename");
    edQuotename->setMaxLength(80);
    edQuotename->setToolTip(
        QStringLiteral("Betreff zum schnellen Wiederauffinden Ihrer Angebote in der Angebotsliste"));
    edQuoteNumber = addNamed(new QLineEdit(head), "edQuoteNumber");
    edQuoteDate = addNamed(new TKLPickDate(head), "edQuoteDate");
    cbRecepient = addNamed(new TKLContactPickerCombobox(head), "cbRecepient");
    cbRecepient->setToolTip(QStringLiteral("Ansprechpartner wählen"));
    cbRecepient->SetEmptyText(QStringLiteral("< Adresse wählen >"));
    btnEditContact = headButton(head, "btnEditContact", QStringLiteral("Kundenadresse bearbeiten"));
    edDueDate = addNamed(new TKLPickDate(head), "edDueDate");
    btnReminder = addNamed(new TqvKLButtonReminder(head), "btnReminder");
    btnReminder->setPurpose(QStringLiteral("Angebot noch offen"));
    btnReminder->setTablename(QStringLiteral("quotes"));
    btnReminder->setToolTip(QStringLiteral("Keine Erinnerung"));
    edPrintdate = addNamed(new TKLPickDate(head), "edPrintdate");
    edDateAccepted = addNamed(new TKLPickDate(head), "edDateAccepted");
    // the terms the user typed last first (16), at first the two presets
    cbDeliveryTerms = addNamed(new TqvKLMRUComboBox(head), "cbDeliveryTerms");
    cbDeliveryTerms->setEditable(true);
    cbDeliveryTerms->SetSection(QStringLiteral("MRUDeliveryTerms"));
    cbDeliveryTerms->SetMaxItemCount(16);
    if (QLineEdit *line = cbDeliveryTerms->lineEdit())
        line->setMaxLength(120);
    btnEditTermsOfPayment = headButton(head, "btnEditTermsOfPayment", QStringLiteral("Lieferbedingungen bearbeiten"));
    cbState = addNamed(new QComboBox(head), "cbState");
    cbState->setToolTip(QStringLiteral("Aktueller Status des Angebots"));
    // The entries follow the order of KLQuoteDialogStateOrder, and the state number travels as
    // item data. Elsewhere the state is looked up with findData or read with currentData; the
    // index in the list says nothing about the state.
    for (int state : KLQuoteDialogStateOrder())
        cbState->addItem(KLGetQuoteStatetext(state), state);
    edProbability = addNamed(new QSpinBox(head), "edProbability");
    edProbability->setRange(0, 100);
    edProbability->setToolTip(QStringLiteral("Realisierungswahrscheinlichkeit in Prozent"));
    edDiscountpercentage = addNamed(new QDoubleSpinBox(head), "edDiscountpercentage");
    // The range goes below zero because the field takes a surcharge as well as a discount.
    edDiscountpercentage->setRange(-100, 100);
    edDiscountpercentage->setDecimals(2);
    // Fixes the decimal comma whatever the system locale is, so 2,50 can be typed on any machine.
    edDiscountpercentage->setLocale(QLocale(QLocale::German));
    edDiscountpercentage->setToolTip(QStringLiteral("Rabatt bzw. Zuschlag auf die Gesamtsumme in Prozent"));
    chkbxHasVAT = addNamed(new QCheckBox(QStringLiteral("&USt. Pflichtig"), head), "chkbxHasVAT");
    cbCurrency = addNamed(new TqvKLCurrencyCombo(head), "cbCurrency");
    // The currency is shown, not chosen: it comes from the quote, the project or the client
    // through applyCurrency. Displaystatus disables the box again after it has switched the head.
    cbCurrency->setEnabled(false);
    cbTemplates = addNamed(new TqvKLPrintTemplateCombo(head), "cbTemplates");
    cbTemplates->SetFilter(QStringLiteral("*QUOTE*;*ANGEBOT*"));
    btnEditTemplate = headButton(head, "btnEditTemplate", QStringLiteral("Rechnungsvorlage bearbeiten"));
    lbIsTemplate = addNamed(new QLabel(QStringLiteral("Vorlage"), head), "lbIsTemplate");
    lbIsTemplate->hide();
    btnLock = headButton(head, "btnLock", QStringLiteral("Angebot ist nicht Schreibgeschützt"), QString());
    // The pressed state of this button is the quote's read-only flag. ControlsToObject copies it
    // to isreadonly, and Displaystatus derives the icon, the hint and the locked controls from it.
    btnLock->setCheckable(true);
    btnLock->setIconSize(QSize(16, 16));
    btnConvertToInvoice = headButton(head, "btnConvertToInvoice", QStringLiteral("Rechnung erzeugen"),
                                     QStringLiteral("Rechnung erzeugen"));
    btnConvertToInvoice->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnConvertToProject = headButton(head, "btnConvertToProject", QStringLiteral("Projektstruktur erzeugen"),
                                     QStringLiteral("Projektstruktur erzeugen"));
    chkbxPrintOnClose =
        addNamed(new QCheckBox(QStringLiteral("Angebot drucken beim Schließen"), head), "chkbxPrintOnClose");
    chkbxPrintOnClose->setToolTip(QStringLiteral("Angebot ausdrucken wenn der Dialog geschlossen wird"));

    for (TKLPickDate *date : {edQuoteDate, edDueDate, edPrintdate, edDateAccepted})
        date->setMinimumWidth(105);
    cbTemplates->setMinimumWidth(150);
    cbState->setMinimumWidth(130);
    // The head is a grid of eight columns, four pairs of caption and control. Fields that share a
    // cell with a button sit in a small row layout of their own, and the last row spans all eight
    // columns.
    int row = 0;
    hl->addWidget(caption(head, "lbQuotename", QStringLiteral("&interner Angebotsbetreff"), edQuotename), row, 0);
    hl->addWidget(edQuotename, row, 1, 1, 3);
    hl->addWidget(caption(head, "lbQuoteNumber", QStringLiteral("&Angebotsnr."), edQuoteNumber), row, 4);
    hl->addWidget(edQuoteNumber, row, 5);
    hl->addWidget(caption(head, "lbQuoteDate", QStringLiteral("Angebots&datum"), edQuoteDate), row, 6);
    hl->addWidget(edQuoteDate, row, 7);
    ++row;
    auto *recipientRow = new QHBoxLayout;
    recipientRow->addWidget(cbRecepient, 1);
    recipientRow->addWidget(btnEditContact);
    hl->addWidget(caption(head, "lbRecepient", QStringLiteral("Angebots&empfänger"), cbRecepient), row, 0);
    hl->addLayout(recipientRow, row, 1, 1, 3);
    hl->addWidget(caption(head, "lbDueDate", QStringLiteral("Erinnern ab"), edDueDate), row, 4);
    auto *dueRow = new QHBoxLayout;
    dueRow->addWidget(edDueDate, 1);
    dueRow->addWidget(btnReminder);
    hl->addLayout(dueRow, row, 5);
    hl->addWidget(caption(head, "lbPrintdate", QStringLiteral("Druckdatum"), edPrintdate), row, 6);
    hl->addWidget(edPrintdate, row, 7);
    ++row;
    auto *termsRow = new QHBoxLayout;
    termsRow->addWidget(cbDeliveryTerms, 1);
    termsRow->addWidget(btnEditTermsOfPayment);
    hl->addWidget(caption(head, "lbDeliveryTerms", QStringLiteral("&Lieferfrist/Lieferbedingungen"), cbDeliveryTerms),
                  row, 0);
    hl->addLayout(termsRow, row, 1, 1, 3);
    hl->addWidget(caption(head, "lbState", QStringLiteral("Status"), cbState), row, 4);
    hl->addWidget(cbState, row, 5);
    hl->addWidget(caption(head, "lbDateAccepted", QStringLiteral("Angenom. am"), edDateAccepted), row, 6);
    hl->addWidget(edDateAccepted, row, 7);
    ++row;
    auto *templateRow = new QHBoxLayout;
    templateRow->addWidget(cbTemplates, 1);
    templateRow->addWidget(btnEditTemplate);
    hl->addWidget(caption(head, "lbTemplates", QStringLiteral("Druck&vorlage"), cbTemplates), row, 0);
    hl->addLayout(templateRow, row, 1);
    hl->addWidget(caption(head, "lbCurrency", QStringLiteral("Währung"), cbCurrency), row, 2);
    hl->addWidget(cbCurrency, row, 3);
    hl->addWidget(caption(head, "lbProbability", QStringLiteral("Wahrsch.(%)"), edProbability), row, 4);
    hl->addWidget(edProbability, row, 5);
    hl->addWidget(caption(head, "lbDiscount", QStringLiteral("&Rabatt (%)"), edDiscountpercentage), row, 6);
    hl->addWidget(edDiscountpercentage, row, 7);
    ++row;
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(chkbxHasVAT);
    optionRow->addWidget(lbIsTemplate);
    optionRow->addStretch();
    optionRow->addWidget(chkbxPrintOnClose);
    optionRow->addWidget(btnConvertToProject);
    optionRow->addWidget(btnConvertToInvoice);
    optionRow->addWidget(btnLock);
    hl->addLayout(optionRow, row, 0, 1, 8);
    hl->setColumnStretch(1, 3);
    hl->setColumnStretch(3, 1);
    hl->setColumnStretch(5, 1);
    hl->setColumnStretch(7, 1);
    form->addWidget(head);

    // the pages
    pcItems = addNamed(new QTabWidget(paMain), "pcItems");
    auto *itemsPage = addNamed(new QWidget(pcItems), "tsItems");
    auto *il = new QVBoxLayout(itemsPage);
    il->setContentsMargins(2, 2, 2, 2);
    vtvQuoteItems = addNamed(new TqvKLTreeQuoteItems(itemsPage), "vtvQuoteItems");
    lbMessage = addNamed(new TqvKLLabelMessage(itemsPage), "lbMessage");
    lbMessage->hide();
    paKeyHints = addNamed(new QWidget(itemsPage), "paKeyHints");
    auto *kl = new QHBoxLayout(paKeyHints);
    kl->setContentsMargins(2, 0, 2, 0);
    lbKeyHints = addNamed(new QLabel(paKeyHints), "lbKeyHints");
    lbKeyHints->setTextFormat(Qt::RichText);
    // a narrow dialog wraps the hints rather than cutting them off
    lbKeyHints->setWordWrap(true);
    lbKeyHints->setText(QStringLiteral(
        "<b>Einf</b> = Neuer Posten | <b>Strg+Einf</b> = Posten aus Leistungskatalog | <b>Strg+Hoch</b> = Posten "
        "nach Oben | <b>Strg+Runter</b> = Posten nach Unten | <b>Strg+K</b> = Kommentar bearbeiten"));
    auto *btnCloseHints = headButton(paKeyHints, "btnCloseKeyHints", QStringLiteral("Hinweis schließen"),
                                     QStringLiteral("×"));
    kl->addWidget(lbKeyHints, 1);
    kl->addWidget(btnCloseHints);
    il->addWidget(vtvQuoteItems, 1);
    il->addWidget(lbMessage);
    il->addWidget(paKeyHints);
    pcItems->addTab(itemsPage, QStringLiteral("Angebotsposten"));

    const auto richPage = [this](const char *pageName, const char *editName, const QString &title) {
        // Both text pages come from this one helper, so they differ in names and title alone. The
        // page is parented to the tab widget, and the editor is returned so that it can be kept in
        // its member.
        auto *page = addNamed(new QWidget(pcItems), pageName);
        auto *pl = new QVBoxLayout(page);
        auto *edit = addNamed(new TqvKLRichViewEdit(page), editName);
        edit->SetTextphrasesGroupID(kltpQuote);
        edit->DefaultFontName = QStringLiteral("Segoe UI");
        // the user's settings of the field: its spelling, wrap and font
        edit->Loaded();
        pl->addWidget(edit);
        pcItems->addTab(page, title);
        return edit;
    };
    rvQuoteCommentBefore = richPage("tsTextBefore", "rvQuoteCommentBefore", QStringLiteral("Text vor dem Angebotsblock"));
    rvQuoteComment = richPage("tsTextAfter", "rvQuoteComment", QStringLiteral("Text nach dem Angebotsblock"));
    auto *userPage = addNamed(new QWidget(pcItems), "tsUserdefined");
    auto *ul = new QVBoxLayout(userPage);
    Userdefs = addNamed(new TqvKLUserdefinedFields(userPage), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("quotes"));
    // The count must match the ten fields userfield() knows, since the copy loops run over the
    // numbers 1 to 10.
    Userdefs->SetFieldCount(10);
    Userdefs->SetMaxLength(80);
    ul->addWidget(Userdefs);
    ul->addStretch();
    pcItems->addTab(userPage, QStringLiteral("Benutzerdefinierte Felder"));
    form->addWidget(pcItems, 1);

    // the wiring: every head change refreshes the status
    const auto onChange = [this] { changed(); };
    // The connections are made after the controls are filled with their entries and the pages are
    // added, so building the dialog starts no handler. Most handlers end in Displaystatus, which
    // copies the controls into the record before it judges them.
    connect(edQuotename, &QLineEdit::textChanged, this, onChange);
    connect(edQuoteNumber, &QLineEdit::textChanged, this, onChange);
    // The date pickers report through a callback member and not a signal. It holds one function,
    // so assigning OnChange elsewhere would cut the dialog off from the date.
    for (TKLPickDate *date : {edQuoteDate, edDueDate, edPrintdate, edDateAccepted})
        date->OnChange = [this](TKLPickDate *) { changed(); };
    connect(cbDeliveryTerms, &QComboBox::currentTextChanged, this, onChange);
    connect(btnEditTermsOfPayment, &QToolButton::clicked, this, [this] {
        if (cbDeliveryTerms->EditList(QStringLiteral("Lieferbedingungen"), true))
            changed();
    });
    // the help page follows the page shown
    connect(pcItems, &QTabWidget::currentChanged, this, [this](int page) {
        // A record without a last change date has not been saved yet; the help then opens the
        // topic for a new quote. This handler does not test m_noEvents, so it also follows the
        // page that showEvent restores.
        SetHelpTopic(KLQuoteDialogHelpTopic(page, Quote().fields.lastchange.days() == 0.0));
    });
    connect(edProbability, &QSpinBox::valueChanged, this, onChange);
    connect(cbTemplates, &QComboBox::currentIndexChanged, this, [this] {
        // The template box has its own flag for the time it is refilled. DisplayData sets it
        // around ReadTemplates, so the index changes caused by rebuilding the list are not taken
        // for a choice of the user.
        if (!cbTemplates->NoEvents)
            changed();
    });
    connect(cbRecepient, &QComboBox::currentIndexChanged, this, onChange);
    connect(Userdefs, &TqvKLUserdefinedFields::OnFieldValueChanged, this, onChange);
    connect(edDiscountpercentage, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (m_noEvents)
            return;
        // The list needs the new percentage before changed() runs: the status pass reads
        // TotalPriceWithDiscount from the list into the record and would otherwise pick up the
        // total for the old discount.
        vtvQuoteItems->SetDiscountPercentage(value);
        changed();
    });
    connect(chkbxHasVAT, &QCheckBox::toggled, this, [this] { vatToggled(); });
    connect(cbState, &QComboBox::currentIndexChanged, this, [this] { stateChosen(); });
    cbClient->OnSelectionChanged = [this](QObject *) { clientChanged(); };
    cbProject->OnSelectionChanged = [this](QObject *) { projectChanged(); };
    connect(btnLock, &QToolButton::toggled, this, onChange);
    connect(btnCloseHints, &QToolButton::clicked, paKeyHints, &QWidget::hide);
    connect(btnConvertToInvoice, &QToolButton::clicked, this, &TfrmQuoteEdit::ConvertToInvoice);
    connect(btnConvertToProject, &QToolButton::clicked, this, &TfrmQuoteEdit::ConvertToProject);
    connect(btnClientEdit, &QToolButton::clicked, this, [this] {
        QString client = cbClient->client_nr();
        if (ShowClientEdit(this, client, true)) {
            // clientChanged is called even when the same client comes back. Its address, VAT duty
            // or currency may have been edited, so they are fetched again and replace what the
            // head showed before.
            cbClient->setClient_nr(client);
            clientChanged();
        }
        Displaystatus();
    });
    connect(btnEditContact, &QToolButton::clicked, this, [this] {
        QString contact = cbRecepient->Contact_Nr();
        if (ShowContactEdit(this, contact, cbClient->client_nr(), QString(), true)) {
            // The box is reread first because the contact may be new or renamed; only then can its
            // entry be selected.
            cbRecepient->Reread();
            cbRecepient->SetContact_Nr(contact);
        }
        Displaystatus();
    });
    connect(btnProjectEdit, &QToolButton::clicked, this, [this] {
        KLOpenItemEditByTable(QStringLiteral("projects"), cbProject->project_nr());
        Displaystatus();
    });
    connect(btnEditTemplate, &QToolButton::clicked, this, [this] {
        TKLQuotePrintRequest request;
        request.quote_nr = Quote().fields.quote_nr;
        request.design = true;
        request.templatename = cbTemplates->Templatename();
        // Blocks a second click while the template is open for design. Displaystatus at the end
        // releases the button again if a template is selected, also when there was no print
        // function to call.
        btnEditTemplate->setEnabled(false);
        if (const TKLQuotePrintReport print = KLPrintQuoteReportHook().get())
            print(this, request);
        else
            qCInfo(klQuoteDialogLog) << "template not opened: no quote print";
        Displaystatus();
    });
    // The list's print and invoice commands are the dialog's.
    connect(vtvQuoteItems, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &) {
        // The three flags of PrintQuote are preview, pdf and email, in this order; a plain print
        // sets none of them. Commands not listed need nothing from the dialog.
        switch (command) {
        case pmcqiPrintQuote: PrintQuote(false, false, false); break;
        case pmcqiPreviewQuote: PrintQuote(true, false, false); break;
        case pmcqiEmailQuote: PrintQuote(false, false, true); break;
        case pmcqiPDFExportQuote: PrintQuote(false, true, false); break;
        case pmcqiConvertToInvoice: ConvertToInvoice(); break;
        default: break;
        }
    });
    connect(vtvQuoteItems, &TqvKLTreeQuoteItems::OnModifiedChanged, this, onChange);
    connect(vtvQuoteItems, &TqvKLTreeQuoteItems::OnAfterRecalcGroupSum, this, onChange);
    connect(vtvQuoteItems, &TqvKLTreeQuoteItems::OnChangeClientInternal, this, [this](const QString &client) {
        // The list can change the client by itself. The picker is set first because clientChanged
        // takes the client from the picker and passes it on to recipient, VAT, currency and back
        // to the list.
        cbClient->setClient_nr(client);
        clientChanged();
    });
    connect(vtvQuoteItems, &TqvKLTreeQuoteItems::OnChangeProjectInternal, this, [this](const QString &project) {
        cbProject->setProject_nr(project);
        projectChanged();
    });
    connect(vtvQuoteItems, &TqvKLTreeQuoteItems::OnChangeQuoteTitle, this, [this](const QString &title) {
        // A title coming from the list is only a proposal: it fills an empty or blank subject and
        // leaves one the user typed alone.
        if (edQuotename->text().trimmed().isEmpty())
            edQuotename->setText(title);
    });
}

// ---- loading and showing

void TfrmQuoteEdit::setHeader(bool isNew)
{
    // m_title is the bare title. Displaystatus builds the shown one from it together with the
    // locked and modified state, so a lasting change of the title has to go into m_title; text set
    // on the header alone is replaced at the next pass.
    if (isNew) {
        m_title = QStringLiteral("Neues Angebot erstellen");
        dialogheader->SetText({QStringLiteral("Bitte ergänzen Sie die Angaben im Angebotskopf und fügen die "
                                              "anzubietenden Angebotsposten hinzu.")});
    } else {
        m_title = isTemplate() ? QStringLiteral("Angebotsvorlage bearbeiten") : QStringLiteral("Angebot bearbeiten");
        dialogheader->SetText({QStringLiteral("Hier können Sie die Erfassungsdaten eines Angebots ändern.")});
    }
    dialogheader->SetTitel(m_title);
    SetHelpTopic(KLQuoteDialogHelpTopic(pcItems ? pcItems->currentIndex() : 0, isNew));
}

bool TfrmQuoteEdit::LoadQuote(const QString &quote_nr)
{
    // The key is checked before the database is asked: an empty or malformed one ends here. On
    // false the header and the number proposal stay as they were, and KLCreateQuoteEdit deletes
    // the dialog.
    if (!KLKeyUsable(quote_nr, u"Angebot", TKLKeyUse::MustBeSet) || !LoadObject(quote_nr))
        return false;
    // A stored quote has its own number, so no proposal may reach SaveQuote.
    m_proposedNumber.clear();
    setHeader(false);
    return true;
}

void TfrmQuoteEdit::InitNewQuote(const QString &quote_nr, const QString &client_nr, const QString &contact_nr,
                                 const QString &project_nr)
{
    // Clearing first keeps values of a record held before out of the new quote. The order matters
    // to the end: fill the fields, remember the proposed number, then take the snapshot, so the
    // presets do not count as changes by the user.
    Quote().Clear();
    KLQuoteDialogInitNew(Quote().fields, quote_nr, client_nr, contact_nr, project_nr, Quote().adc);
    // Kept apart from the field because the user can overwrite the number. SaveQuote passes the
    // proposal along with the record, so the save can tell the two apart.
    m_proposedNumber = Quote().fields.quotenumber;
    Quote().TakeSnapshot();
    setHeader(true);
}

void TfrmQuoteEdit::FillEmpty(const QString &client_nr, const QString &contact_nr, const QString &project_nr)
{
    TKLQuoteData &r = Quote().fields;
    // A key is written only if the field has none and the new value is set. A quote stored with
    // client A stays with A even if the caller passes B; a quote without a project takes the one
    // passed.
    const auto fill = [](QString &field, const QString &value) {
        if (!IsGUIDSet(field) && IsGUIDSet(value))
            field = value;
    };
    fill(r.client_nr, client_nr);
    fill(r.contact_nr, contact_nr);
    fill(r.project_nr, project_nr);
}

// Nothing to prepare here: a new quote gets its values in InitNewQuote, which is given the keys of
// quote, client, contact and project.
void TfrmQuoteEdit::PrepareNewObject() {}

void TfrmQuoteEdit::applyCurrency(int lcid)
{
    // Head and list are set together so the amounts carry the currency the head names. The head's
    // box is also where ControlsToObject reads the currency for the record.
    cbCurrency->Setcurrency_lcid(lcid);
    vtvQuoteItems->Setcurrency_lcid(lcid);
}

void TfrmQuoteEdit::DisplayData()
{
    IsDisplayingData = true;
    const bool was = m_noEvents;
    // Two flags guard the filling. m_noEvents stops the handlers; IsDisplayingData stops
    // Displaystatus from copying controls to the record. Without them the first control set would
    // write the still empty others over the fields in r, which refers to the live record, before
    // those were shown.
    m_noEvents = true;
    const TKLQuoteData &r = Quote().fields;
    cbClient->setClient_nr(r.client_nr);
    // The project picker learns its client before the project is set, as the projects belong to a
    // client. clientChanged keeps the same order.
    cbProject->setClient_nr(r.client_nr);
    cbProject->setProject_nr(IsGUIDSet(r.project_nr) ? r.project_nr : QString());
    edQuotename->setText(r.quotename);
    edQuoteNumber->setText(r.quotenumber);
    chkbxHasVAT->setChecked(r.hasvat);
    edQuoteDate->setDate(r.quotedate);
    edDueDate->setDate(r.date_reminder);
    edPrintdate->setDate(r.date_printed);
    edDateAccepted->setDate(r.date_accepted);
    rvQuoteCommentBefore->FromStringAnsi(r.quotecommentbefore);
    rvQuoteComment->FromStringAnsi(r.quotecomment);
    cbDeliveryTerms->setCurrentText(r.deliveryterms);
    // findData gives -1 for a state the box does not list. The first entry is then shown, so the
    // box always has a current state to read.
    cbState->setCurrentIndex(qMax(0, cbState->findData(r.state)));
    edProbability->setValue(r.probability);
    edDiscountpercentage->setValue(r.discountpercentage);
    btnLock->setChecked(r.isreadonly);
    cbRecepient->SetClient_Nr(r.client_nr);
    cbRecepient->SetContact_Nr(r.contact_nr);
    cbTemplates->NoEvents = true;
    cbTemplates->ReadTemplates(r.templatename, false);
    cbTemplates->NoEvents = false;
    // A currency stored with the quote wins, so a later change at the client does not alter it.
    // Without one, say with 0, the project decides if there is one, otherwise the client.
    int lcid = r.currency_lcid;
    if (lcid <= 0)
        lcid = IsGUIDSet(r.project_nr) ? KLGetProjectCurrencyLcid(r.project_nr, Quote().adc)
                                        : KLGetClientCurrencyLcid(r.client_nr, Quote().adc);
    applyCurrency(lcid);
    // The cast is needed because userfield() hands out writable pointers; here they are only read.
    // The index 0 to 9 becomes the field number 1 to 10.
    for (int i = 0; i < 10; ++i)
        Userdefs->SetUserFieldValue(i + 1, *userfield(const_cast<TKLQuoteData &>(r), i + 1));
    // The creation and change details need a header of the wizard class that has an info part.
    // With any other header the cast gives null and they are left out.
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(r.datecreated.days(), r.creator_nr, r.lastchange.days(), r.lastchangeby_nr);
    // The tick is the user's last choice, on if there is none, but only for a quote without a
    // print date. One that was already printed opens unticked, so closing it does not print it
    // again.
    chkbxPrintOnClose->setChecked(KLReadUserParam(kSection, QStringLiteral("PrintOnClose"), TVariant(true)).toBool() &&
                                  r.date_printed.days() == 0.0);
    // VAT display, client, project, discount and quote key go to the list before Read, so that the
    // rows are read and totalled with them.
    vtvQuoteItems->SetShowVAT(r.hasvat);
    vtvQuoteItems->SetMasterClient_Nr(r.client_nr);
    vtvQuoteItems->SetMasterProject_Nr(r.project_nr);
    vtvQuoteItems->SetDiscountPercentage(r.discountpercentage);
    vtvQuoteItems->SetMasterQuote_Nr(r.quote_nr);
    vtvQuoteItems->Read();
    // The dialog's list offers neither the VAT rate nor the discount amount.
    vtvQuoteItems->SetColumnVisible(qicVATPercent, false);
    vtvQuoteItems->SetColumnVisible(qicDiscountPrice, false);
    if (r.date_reminder.days() != 0.0)
        btnReminder->setObject_nr(r.quote_nr);
    // The flags are released before Displaystatus on purpose: with IsDisplayingData off, that pass
    // copies the filled controls and the list's totals to the record. m_noEvents goes back to its
    // former value and not to false, because the caller may itself have switched events off.
    m_noEvents = was;
    IsDisplayingData = false;
    Displaystatus();
}

bool TfrmQuoteEdit::ControlsToObject()
{
    // Writes straight into the live record, not into a copy, and runs at every status pass. It
    // stores nothing in the database; the result says whether the record now differs from its last
    // snapshot. A control that is not copied here is neither saved nor noticed as a change.
    TKLQuoteData &r = Quote().fields;
    r.client_nr = cbClient->client_nr();
    // A missing project is written as the one agreed text for "none". Different spellings of an
    // empty key would otherwise look like a change.
    r.project_nr = IsGUIDSet(cbProject->project_nr()) ? cbProject->project_nr() : KLNoneKeyText();
    r.quotename = edQuotename->text().trimmed();
    r.quotenumber = edQuoteNumber->text();
    r.hasvat = chkbxHasVAT->isChecked();
    r.quotedate = edQuoteDate->Date();
    r.date_reminder = edDueDate->Date();
    r.date_printed = edPrintdate->Date();
    r.date_accepted = edDateAccepted->Date();
    r.contact_nr = cbRecepient->Contact_Nr();
    r.templatename = cbTemplates->Templatename();
    r.quotecomment = rvQuoteComment->ToRTFStringAnsi().trimmed();
    r.quotecommentbefore = rvQuoteCommentBefore->ToRTFStringAnsi().trimmed();
    r.deliveryterms = cbDeliveryTerms->currentText();
    r.state = cbState->currentData().toInt();
    r.probability = edProbability->value();
    r.discountpercentage = edDiscountpercentage->value();
    r.isreadonly = btnLock->isChecked();
    // The totals have no control in the head; they come from the list. Handlers that alter amounts
    // therefore update the list first and run the status pass afterwards.
    r.totalbeforediscount = TKLCurrency{vtvQuoteItems->TotalPrice()};
    r.total = TKLCurrency{vtvQuoteItems->TotalPriceWithDiscount()};
    r.vat = TKLCurrency{vtvQuoteItems->TotalVAT()};
    // The default rate is filled in only where VAT applies and no rate is stored. A quote holding
    // 16 keeps 16 even if the configuration says 19; one holding 0 takes the 19. Without a
    // configuration the rate stays 0.
    if (r.hasvat && r.vatpercentage == 0.0)
        if (const TSysConfiguration *sys = KLSysConfiguration())
            r.vatpercentage = sys->invoice_default_vat;
    r.currency_lcid = cbCurrency->currency_lcid();
    for (int i = 0; i < 10; ++i)
        *userfield(r, i + 1) = Userdefs->GetUserFieldValue(i + 1);
    return Quote().HasChanged();
}

// ---- change handling

void TfrmQuoteEdit::changed()
{
    // The common end of the simple handlers. The flag keeps values set by code from being treated
    // as input.
    if (!m_noEvents)
        Displaystatus();
}

void TfrmQuoteEdit::clientChanged()
{
    if (m_noEvents)
        return;
    const QString client = cbClient->client_nr();
    // A project of another client is dropped; if the picker already has this client, its project
    // stays.
    if (cbProject->client_nr() != client) {
        cbProject->setClient_nr(client);
        cbProject->setProject_nr(QString());
    }
    cbRecepient->SetClient_Nr(client);
    // The recipient box first gets the client, then the contact to select from that client's
    // addresses.
    cbRecepient->SetContact_Nr(KLQuoteDialogRecipient(client, true, Quote().adc));
    // If this changes the tick, the toggled signal runs vatToggled, which switches the VAT display
    // of the list and recalculates the amounts. That is why the list is not told about VAT here.
    chkbxHasVAT->setChecked(KLQuoteDialogClientHasVAT(client, Quote().adc));
    vtvQuoteItems->SetMasterClient_Nr(client);
    applyCurrency(KLGetClientCurrencyLcid(client, Quote().adc));
    Displaystatus();
}

void TfrmQuoteEdit::projectChanged()
{
    if (m_noEvents)
        return;
    const QString project = cbProject->project_nr();
    vtvQuoteItems->SetMasterProject_Nr(project);
    // With a project its currency counts; once the project is removed the client's comes back. A
    // negative answer leaves the shown currency as it is.
    const int lcid = IsGUIDSet(project) ? KLGetProjectCurrencyLcid(project, Quote().adc)
                                        : KLGetClientCurrencyLcid(cbClient->client_nr(), Quote().adc);
    if (lcid >= 0)
        applyCurrency(lcid);
    Displaystatus();
}

void TfrmQuoteEdit::stateChosen()
{
    if (m_noEvents)
        return;
    // The rule for a chosen state works on a record, so a scratch one carries the acceptance date
    // in and out. Only that date is taken back; the quote's own record follows through
    // Displaystatus.
    TKLQuoteData r;
    r.date_accepted = edDateAccepted->Date();
    KLQuoteDialogStateChosen(r, cbState->currentData().toInt());
    edDateAccepted->setDate(r.date_accepted);
    Displaystatus();
}

void TfrmQuoteEdit::vatToggled()
{
    if (m_noEvents)
        return;
    // The list switches its VAT display and recalculates before the status pass, which copies the
    // total and the VAT from the list to the record.
    vtvQuoteItems->SetShowVAT(chkbxHasVAT->isChecked());
    vtvQuoteItems->RefreshAmounts();
    Displaystatus();
}

// ---- status

bool TfrmQuoteEdit::IsModified() const
{
    // Three separate stores can hold unsaved work: the record, the rows of the list and the
    // reminder. The record is compared as the last ControlsToObject left it; this method does not
    // copy the controls itself.
    return Quote().HasChanged() || vtvQuoteItems->IsQuoteItemsModified() || btnReminder->IsModified();
}

void TfrmQuoteEdit::RefreshModifiedState()
{
    // A full pass and not just a comparison, because the pass first brings the controls into the
    // record.
    Displaystatus();
}

void TfrmQuoteEdit::Displaystatus()
{
    // During DisplayData the controls are only partly filled and must not reach the record.
    // Otherwise they are copied first, since the state and the modified mark below are taken from
    // the record.
    if (!IsDisplayingData)
        ControlsToObject();
    const TKLQuoteData &r = Quote().fields;
    const bool tmpl = isTemplate();
    // What is allowed is decided in KLQuoteDialogStatus from these plain values; the rest of this
    // method only applies the answer. A new rule for a button therefore belongs in that function,
    // with its facts added to the input.
    TKLQuoteDialogStatusInput in;
    in.rightEdit = hasRight(KLRightQuoteEdit);
    in.isTemplate = tmpl;
    in.locked = btnLock->isChecked();
    in.modified = IsModified();
    in.itemRows = vtvQuoteItems->Count();
    in.state = r.state;
    in.quotenumber = edQuoteNumber->text();
    in.quotedate = edQuoteDate->Date();
    in.quotename = edQuotename->text();
    in.date_reminder = edDueDate->Date();
    in.date_printed = edPrintdate->Date();
    in.date_accepted = edDateAccepted->Date();
    in.today = Today();
    const TKLQuoteDialogStatus s = KLQuoteDialogStatus(in);

    btnLock->setEnabled(s.lockEnabled);
    if (TKLImageList *images = GetGuiIconList(false))
        btnLock->setIcon(images->icon(in.locked ? 188 : 189));
    btnLock->setToolTip(s.lockHint);
    lbIsTemplate->setVisible(tmpl);
    // An empty style sheet takes the tint away again, so a field turns normal as soon as it is
    // filled. A template is spared these marks, as it needs no number, date, recipient or client.
    const auto mandatory = [](QWidget *w, bool missing) {
        w->setStyleSheet(missing ? QStringLiteral("background-color: #FFF4C4;") : QString());
    };
    mandatory(edQuoteNumber, !tmpl && edQuoteNumber->text().trimmed().isEmpty());
    mandatory(edQuoteDate, !tmpl && in.quotedate.days() == 0.0);
    mandatory(cbRecepient, !tmpl && !IsGUIDSet(cbRecepient->Contact_Nr()));
    mandatory(cbClient, !tmpl && !IsGUIDSet(cbClient->client_nr()));
    // a read-only list has no keys to hint at; else the hints take the lines they wrap to
    paKeyHints->setMaximumHeight(s.itemsReadOnly ? 0 : QWIDGETSIZE_MAX);
    for (QWidget *w : {static_cast<QWidget *>(edDueDate), static_cast<QWidget *>(edDateAccepted)})
        w->setStyleSheet(s.reminderOverdue ? QStringLiteral("background-color: rgb(221,68,68);") : QString());
    lbMessage->setVisible(!lbMessage->text().isEmpty());
    // The order counts: first whole blocks are switched, then single controls are refined below.
    // pcItems is left out so that the pages of a locked quote can still be opened and read.
    for (QWidget *w : paMain->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != pcItems)
            w->setEnabled(s.headEnabled);
    // A template stands for no client, so the assignment, the recipient, the number, the dates and
    // the state are taken away, as are the conversions, the lock and printing on close. The loop
    // only disables; for a normal quote it leaves the controls as the head has them.
    paZuordnung->setVisible(!tmpl);
    for (QWidget *w : std::initializer_list<QWidget *>{cbRecepient, edQuoteNumber, edQuoteDate, cbState, edDueDate,
                                                        edDateAccepted, edPrintdate})
        if (tmpl)
            w->setEnabled(false);
    btnConvertToInvoice->setVisible(!tmpl);
    btnConvertToProject->setVisible(!tmpl);
    btnLock->setVisible(!tmpl);
    chkbxPrintOnClose->setVisible(!tmpl);
    btnLock->setEnabled(s.lockEnabled);
    // The three open buttons need a record to open, so each follows the key of its own picker.
    btnClientEdit->setEnabled(IsGUIDSet(cbClient->client_nr()));
    btnProjectEdit->setEnabled(IsGUIDSet(cbProject->project_nr()));
    btnEditContact->setEnabled(IsGUIDSet(cbRecepient->Contact_Nr()));
    btnReminder->setEnabled(s.reminderEnabled);
    btnEditTemplate->setEnabled(!cbTemplates->Templatename().isEmpty());
    cbCurrency->setEnabled(false);
    pcItems->setEnabled(true);
    vtvQuoteItems->setEnabled(true);
    // A locked list is made read-only and not disabled, so its rows can still be scrolled and
    // selected.
    vtvQuoteItems->SetReadOnly(s.itemsReadOnly);
    btnConvertToInvoice->setEnabled(s.convertToInvoiceEnabled);
    btnConvertToProject->setEnabled(s.convertToProjectEnabled);
    btnOk->setEnabled(s.okEnabled);
    btnSave->setEnabled(s.saveEnabled);
    btnCancel->setEnabled(true);
    // With nothing to lose the button just closes the dialog; with changes it reads as cancelling
    // them, and done() then asks.
    btnCancel->setText(in.modified ? QStringLiteral("Abbruch") : QStringLiteral("Schließen"));
    const QString title = KLQuoteDialogTitle(m_title, in.locked, in.modified);
    dialogheader->SetTitel(title);
    // The window title gets false for the lock, so that state shows in the header title alone,
    // while the modified state goes into both.
    setWindowTitle(KLQuoteDialogTitle(QStringLiteral("Angebot"), false, in.modified));
}

// ---- saving

bool TfrmQuoteEdit::SaveQuote()
{
    // The record must match the controls now, because KLQuoteDialogSave checks and stores the
    // record and does not look at the dialog.
    ControlsToObject();
    // the columns the list shows are those the quote prints (the quote list
    // prints them too); a different stored choice alone changes nothing
    Quote().fields.printcolumns = vtvQuoteItems->GetPrintColumnSettingsAsString();
    TKLQuoteSaveRequest request;
    request.owner = this;
    request.proposedNumber = m_proposedNumber;
    const TKLQuoteItemModel &model = vtvQuoteItems->QuoteModel();
    // The text is passed only if the first row is an ordinary item. With an empty list or another
    // kind of row on top, firstItemText stays empty.
    if (!model.Items().isEmpty()) {
        const TQuoteItemValues &first = model.Items().first();
        if (first.itemtype == kliiElementInvoiceitem)
            request.firstItemText = first.itemtext;
    }
    // The texts go into one flat list, three per row, so two rows give six entries. Which row a
    // text came from is not kept.
    for (const TQuoteItemValues &item : model.Items())
        request.extraTexts << item.itemtext << item.comment << item.itemposnumber;
    TKLQuoteItemsPostResult posted;
    // The save calls this back for the items, with the key to store them under. The result is kept
    // in posted, which outlives the call, and reaches the list through PostingCommitted only if
    // the whole save succeeds.
    request.postItems = [this, &posted](TKLADConnection &, const QString &quote_nr) {
        posted = vtvQuoteItems->PostQuoteItems(quote_nr);
        return true;
    };
    // Date and key are read when the save calls this, not when the request is built, so the
    // reminder gets the values the record has by then. They must be set before WriteToDB.
    request.writeReminder = [this](const QString &objectText) {
        btnReminder->setObjecttext(objectText);
        btnReminder->setDate_due(Quote().fields.date_reminder);
        btnReminder->setObject_nr(Quote().fields.quote_nr);
        btnReminder->WriteToDB();
    };
    request.sender = vtvQuoteItems;
    // Keeps a second save from being started by a click during this one. Displaystatus at the end
    // sets the button anew, whether the save worked or not.
    btnSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list's signals while it posts must not copy the controls over the
    // record being saved.
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    m_lastSave = KLQuoteDialogSave(Quote(), request);
    m_noEvents = wasNoEvents;
    QApplication::restoreOverrideCursor();
    // The failed check names a control by its object name, the one given with addNamed in
    // buildControls. Renaming a control there would leave the focus where it is after a failed
    // check.
    if (!m_lastSave.check.passed())
        if (QWidget *focus = findChild<QWidget *>(m_lastSave.check.focus))
            focus->setFocus();
    if (m_lastSave.ok) {
        // The controls take what the save set (number, dates, lock) before
        // anything may copy them back.
        const bool was = m_noEvents;
        m_noEvents = true;
        // Only now does the list learn that its rows are stored. After a failed save this is
        // skipped, and the list is not told that anything was written.
        vtvQuoteItems->PostingCommitted(posted);
        // The proposal has served its turn: a second save from the same dialog passes none.
        m_proposedNumber.clear();
        edQuotename->setText(Quote().fields.quotename);
        edQuoteNumber->setText(Quote().fields.quotenumber);
        edDueDate->setDate(Quote().fields.date_reminder);
        edDateAccepted->setDate(Quote().fields.date_accepted);
        btnLock->setChecked(Quote().fields.isreadonly);
        m_noEvents = was;
        // A new quote turns into an existing one with its first save, so its title changes from
        // creating to editing while the dialog stays open.
        m_title = QStringLiteral("Angebot bearbeiten");
        if (isTemplate())
            m_title = QStringLiteral("Angebotsvorlage bearbeiten");
    }
    Displaystatus();
    return m_lastSave.ok;
}

bool TfrmQuoteEdit::SaveObject()
{
    // The base class saves through this method; the dialog's own paths call SaveQuote. Both thus
    // run the same save.
    return SaveQuote();
}

void TfrmQuoteEdit::writeSettings()
{
    KLWriteUserParam(kSection, QStringLiteral("PrintOnClose"), TVariant(chkbxPrintOnClose->isChecked()));
    KLWriteUserParam(kSection, QStringLiteral("pcItems.ActivePageIndex"), TVariant(pcItems->currentIndex()));
    // isHidden tells whether the hints themselves were closed. isVisible would also be false when
    // another page is in front, and the hints would then be missing at the next opening. The
    // height limit for read-only lists does not touch this either.
    KLWriteUserParam(kSection, QStringLiteral("paKeyHintsVisible"), TVariant(!paKeyHints->isHidden()));
    KLWriteUserParam(kSection, QStringLiteral("paZuordnungCollapse"), TVariant(paZuordnung->Collapsed()));
}

void TfrmQuoteEdit::done(int result)
{
    if (result == QDialog::Accepted) {
        // Printing comes before the base class closes the dialog, as the print takes it for its
        // owner and reads its controls. A template has the box hidden and so does not print, even
        // if it is ticked.
        if (chkbxPrintOnClose->isChecked() && chkbxPrintOnClose->isVisible() && !m_closing)
            PrintQuote(false, false, false);
        writeSettings();
        TfrmKLBaseDBObject::done(result);
        return;
    }
    // Any result other than Accepted comes here. Unsaved work leads to the question, unless
    // m_closing says that closing is already settled.
    if (!m_closing && IsModified()) {
        const int answer = askThreeWay(
            this, QStringLiteral("Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie die Änderungen "
                                 "vor dem Beenden noch speichern?"),
            isTemplate() ? QStringLiteral("Angebotsvorlage speichern") : QStringLiteral("Angebot speichern"),
            {QStringLiteral("&Speichern und schließen"), QStringLiteral("Zurück"),
             QStringLiteral("Änderungen &verwerfen und schließen")});
        // Leaving without calling the base class keeps the dialog open with all entries.
        if (answer == 1)
            return;
        if (answer == 0) {
            // A save that fails, for example at a check, must not close the dialog, or the entries
            // would be lost.
            if (!SaveQuote())
                return;
            m_closing = true;
            writeSettings();
            // The base class is called directly with Accepted, so this way out skips the branch
            // above and prints nothing.
            TfrmKLBaseDBObject::done(QDialog::Accepted);
            return;
        }
    }
    m_closing = true;
    writeSettings();
    TfrmKLBaseDBObject::done(result);
}

bool TfrmQuoteEdit::AskSaveBeforeAction(const QString &text)
{
    // True means the action may go on: nothing was changed, the save worked, or the user chose to
    // continue without saving. In the last case the action sees the quote as it was last stored.
    // Back and a failed save both give false.
    if (!IsModified())
        return true;
    const int answer = askThreeWay(this, text,
                                   isTemplate() ? QStringLiteral("Angebotsvorlage speichern")
                                                : QStringLiteral("Angebot speichern"),
                                   {QStringLiteral("&Speichern"), QStringLiteral("Zurück"),
                                    QStringLiteral("&Nicht speichern")});
    if (answer == 1)
        return false;
    if (answer == 0)
        return SaveQuote();
    return true;
}

// ---- converting and printing

void TfrmQuoteEdit::ConvertToInvoice()
{
    if (!AskSaveBeforeAction(kSaveBeforeInvoice))
        return;
    QString invoice_nr;
    // The opener gets the keys of client and quote and an empty invoice key by reference, which it
    // may fill; the dialog makes no further use of it.
    if (const TKLQuoteInvoiceOpener open = KLQuoteInvoiceOpenerHook().get())
        open(this, invoice_nr, Quote().fields.client_nr, Quote().fields.quote_nr);
    else
        qCInfo(klQuoteDialogLog) << "invoice from quote" << Quote().fields.quote_nr << "not made: no invoice dialog";
    TNotification q;
    q.caption = QStringLiteral("Angebot abschließen");
    q.text = QStringLiteral("Wollen Sie das Angebot abschließen?");
    q.type = TMsgDlgType::mtConfirmation;
    q.buttons = {mrYes, mrNo};
    q.defaultResult = mrNo;
    q.dontAskAgainKey = kFinishQuestionKey;
    q.owner = this;
    if (Notify(q) == mrYes) {
        // A date the user entered stays; only an empty one becomes today.
        if (edDateAccepted->Date().days() == 0.0)
            edDateAccepted->setDate(Today());
        const bool was = m_noEvents;
        // Without the flag, selecting the state would run stateChosen and apply its rule to the
        // acceptance date just set. The new state and date are not stored here: Displaystatus
        // copies them to the record, and they wait for the next save.
        m_noEvents = true;
        cbState->setCurrentIndex(cbState->findData(int(klqsFinished)));
        m_noEvents = was;
    }
    Displaystatus();
}

void TfrmQuoteEdit::ConvertToProject()
{
    if (!AskSaveBeforeAction(kSaveBeforeProject))
        return;
    QString project_nr;
    // Success alone is not enough: without a usable project key there is nothing to open or to
    // announce, so the method ends quietly.
    if (!CreateProjectFromQuote(Quote().fields.quote_nr, QString(), project_nr) || !IsGUIDSet(project_nr))
        return;
    KLOpenItemEditByTable(QStringLiteral("projects"), project_nr);
    // First the lists reread so that they contain the new project, then it is selected. The other
    // way round the selection could look for a row that is not there yet.
    KLItemChanged(klitProject, klicsRereadList, project_nr);
    KLItemChanged(klitProject, klicsUpdateAndSelect, project_nr);
}

void TfrmQuoteEdit::PrintQuote(bool preview, bool pdf, bool email)
{
    const TKLQuotePrintReport print = KLPrintQuoteReportHook().get();
    // Checked before the save question, so the user is not asked to save for a print that cannot
    // take place.
    if (!print) {
        qCInfo(klQuoteDialogLog) << "quote" << Quote().fields.quote_nr << "not printed: no quote print";
        return;
    }
    if (!AskSaveBeforeAction(kSaveBeforePrint))
        return;
    TKLQuotePrintRequest request;
    request.quote_nr = Quote().fields.quote_nr;
    request.preview = preview;
    request.pdf = pdf;
    request.email = email;
    request.printColumns = vtvQuoteItems->GenerateColumnParams();
    request.templatename = cbTemplates->Templatename();
    // If the print reports no success, the print date stays as it is and nothing is saved.
    if (!print(this, request))
        return;
    // A preview only fills an empty print date and leaves an existing one. Printing, PDF and mail
    // set today each time. For example, a quote printed on the 3rd keeps that date after a preview
    // on the 10th, but gets the 10th after a real print.
    if (preview && edPrintdate->Date().days() != 0.0)
        return;
    edPrintdate->setDate(Today());
    // After a preview the date stands in the control as an unsaved change; after a real output it
    // is stored at once.
    if (!preview)
        SaveQuote();
}

// ---- showing

void TfrmQuoteEdit::showEvent(QShowEvent *event)
{
    // Restoring the user's settings fires the same signals as input would, so the handlers are
    // kept quiet until the dialog is ready.
    m_noEvents = true;
    // There are four pages, so the index is held between 0 and 3. A stored 7 opens the last page,
    // a stored -1 the first.
    pcItems->setCurrentIndex(
        qBound(0, KLReadUserParam(kSection, QStringLiteral("pcItems.ActivePageIndex"), TVariant(0)).toInt(), 3));
    paKeyHints->setVisible(KLReadUserParam(kSection, QStringLiteral("paKeyHintsVisible"), TVariant(true)).toBool());
    paZuordnung->SetCollapsed(KLReadUserParam(kSection, QStringLiteral("paZuordnungCollapse"), TVariant(false)).toBool());
    cbDeliveryTerms->Open(true);
    btnReminder->setVisible(hasRight(KLRightReminderNew));
    // The page control stays enabled for a locked quote, so the user fields have to be blocked on
    // their own, by the lock and by the right to edit.
    Userdefs->setEnabled(!Quote().fields.isreadonly && hasRight(KLRightQuoteEdit));
    Userdefs->ReadUserdefFields();
    for (TqvKLRichViewEdit *text : {rvQuoteCommentBefore, rvQuoteComment})
        text->SpellCheckerInitialize();
    TfrmKLBaseDBObject::showEvent(event);
    // the first time wide and high enough for the items and the totals
    GrowToShowList(vtvQuoteItems);
    // A new quote as the controls show it is the state changes are measured
    // against: closing it untouched asks nothing.
    if (Quote().fields.lastchange.days() == 0.0 && !vtvQuoteItems->IsQuoteItemsModified()) {
        // The controls go into the record before the snapshot because they may spell a value
        // differently: the subject is trimmed, a missing project becomes the agreed key, and the
        // comments take the RTF the editors produce.
        ControlsToObject();
        Quote().TakeSnapshot();
    }
    m_noEvents = false;
    if (m_addFromProject) {
        // Cleared before the action starts, as a window can be shown more than once and the items
        // are to be added from the project a single time.
        m_addFromProject = false;
        // The short delay lets the showing finish, so the action starts from the open dialog. With
        // this as context the call is dropped if the dialog is deleted before the time is up.
        QTimer::singleShot(10, this, [this] {
            QString key;
            vtvQuoteItems->ExecuteActionNewFromProject(key, cbProject->project_nr());
        });
    }
    Displaystatus();
}

// ---- openers

TfrmQuoteEdit *KLCreateQuoteEdit(QWidget *owner, QString &quote_nr, const QString &client_nr, bool addFromProject,
                                 const QString &project_nr)
{
    if (!hasRight(KLRightQuotesView))
        return nullptr;
    TKLADConnection *adc = KLDBMainConnection();
    // Both tests are needed: the text must have the form of a key and the key must be set.
    // Anything else is treated as a request for a new quote, and quote_nr is replaced further
    // down.
    const bool existing = KLIsGuidKeyText(quote_nr) && IsGUIDSet(quote_nr);
    const bool tmpl = existing && KLIsQuoteTemplate(quote_nr, adc);
    const QString project = IsGUIDSet(project_nr) && project_nr != QStringLiteral("{00000000-0000-0000-0000-000000000000}")
                                ? project_nr
                                : QString();
    QString client = client_nr;
    // The client is sought in steps: the one passed, then the one found through the quote or the
    // project, then the user's pick. Templates do without, and so does adding from a project,
    // where the client may still be open.
    if (!tmpl && !IsGUIDSet(client) && !addFromProject) {
        client = KLQuoteDialogClientOf(existing ? quote_nr : QString(), project, adc);
        if (!IsGUIDSet(client)) {
            TKLClientPickerArgs args;
            args.owner = owner;
            args.title = QStringLiteral("Angebotsempfänger wählen");
            args.text = QStringLiteral("Bitte wählen Sie den Kunden dem Sie das Angebot senden möchten.");
            // A cancelled pick, or one without a client, ends the opening before a dialog has been
            // built.
            if (!ShowClientPicker(args) || !IsGUIDSet(args.client_nr))
                return nullptr;
            client = args.client_nr;
        }
    }
    QString recipient;
    if (!tmpl) {
        if (IsGUIDSet(client)) {
            recipient = KLQuoteDialogRecipient(client, false, adc);
            // Only a new quote insists on an address. An existing one opens without, and
            // Displaystatus then marks the recipient as missing.
            if (recipient.isEmpty() && !existing) {
                TNotification q;
                q.caption = QStringLiteral("Keine Kundenanschrift");
                q.text = QStringLiteral("Sie haben dem Kunden noch keine Anschrift hinterlegt.\r\rWollen Sie jetzt "
                                        "eine Anschrift für den Kunden eintragen?");
                q.type = TMsgDlgType::mtConfirmation;
                q.buttons = {mrYes, mrNo};
                q.defaultResult = mrNo;
                q.owner = owner;
                if (Notify(q) != mrYes)
                    return nullptr;
                QString contact;
                if (!ShowContactEdit(owner, contact, client, QString(), true))
                    return nullptr;
                recipient = contact;
            }
        } else {
            ShowMessageOwner(owner, QStringLiteral("Sie benötigen einen Kunden um ein Angebot erstellen zu können."),
                             QStringLiteral("Keine Kundenanschrift"), TMsgDlgType::mtInformation);
        }
    }
    // Catches a new quote whose address dialog reported success but left no contact key.
    if (recipient.isEmpty() && !existing && !addFromProject && !tmpl)
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TfrmQuoteEdit(owner);
    QApplication::restoreOverrideCursor();
    // without a quote template in the report folder the user hears where one
    // is to lie; the dialog opens all the same
    form->cbTemplates->ReadTemplates(QString(), false);
    if (form->cbTemplates->count() == 0)
        ShowMessageOwner(owner,
                         QStringLiteral("Es wurde keine Druckvorlage gefunden.\r\n\r\nBitte sorgen Sie dafür, das eine "
                                        "Druckvorlage (KL_QUOTE.fr3) im Reportpfad\r\n\r\n%1\r\n\r\nliegt.")
                             .arg(GetReportPath()),
                         QStringLiteral("Keine Druckvorlage gefunden"), TMsgDlgType::mtError);
    if (existing) {
        // The dialog has not been handed to anyone yet, so it is deleted here; the caller gets
        // null, just as when the right is missing or the user cancels.
        if (!form->LoadQuote(quote_nr)) {
            delete form;
            return nullptr;
        }
        // Runs after loading, because loading fills the record: what the quote already holds must
        // win over the values found above.
        form->FillEmpty(client, recipient, project);
    } else {
        // The new key goes back to the caller through the reference before anything is stored. It
        // is therefore no proof that the quote exists; the user may still close without saving.
        quote_nr = NewGuidString();
        form->InitNewQuote(quote_nr, client, recipient, project);
        form->SetAddFromProject(addFromProject);
    }
    // The dialog is returned unshown. Adding items from the project starts with its first
    // showEvent, not here.
    return form;
}

bool ShowQuoteEdit(QWidget *owner, QString &quote_nr, const QString &client_nr, bool forceModal, bool addFromProject,
                   const QString &project_nr)
{
    if (!owner)
        owner = QApplication::activeWindow();
    TfrmQuoteEdit *form = KLCreateQuoteEdit(owner, quote_nr, client_nr, addFromProject, project_nr);
    // No right, a cancelled question and a failed load all end as false here; the caller cannot
    // tell them apart.
    if (!form)
        return false;
    const TConfiguration *config = KLConfiguration();
    // The caller can force a modal dialog; otherwise the configuration decides, and without one
    // the dialog is not modal.
    return KLShowEditForm(form, forceModal || (config && config->UseModalDialogs));
}

bool ShowQuoteEditModal(QWidget *owner, QString &quote_nr)
{
    // An empty client is passed, so KLCreateQuoteEdit finds it from the quote or asks the user.
    return ShowQuoteEdit(owner, quote_nr, QString(), true);
}

} // namespace kl
