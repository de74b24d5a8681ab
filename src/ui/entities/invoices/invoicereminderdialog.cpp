// The payment reminder dialog.

#include "invoicereminderdialog.h"

#include "cachereload.h"
#include "clientdialog.h"
#include "currencies.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_currencycombo.h"
#include "kl_colors.h"
#include "kl_formstyle.h"
#include "kl_imagelistbuttons.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_printtemplatecombo.h"
#include "kl_reminderbutton.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "qvKLMemo.h"
#include "reporttemplates.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

// Edits one payment reminder, from choosing the invoice to saving, printing and closing. Controls
// and record are kept in step by RefreshModifiedState: it copies the controls into the record, has
// the headless rules work out m_state and applies that to buttons, titles and colours. DisplayData
// goes the other way and holds m_noEvents meanwhile, so that filling a control does not count as
// an edit. SaveClicked is the way to save for both buttons, for output and for closing; these
// callers read the outcome from m_lastSave. m_state must be current before output or closing, as
// both decide by it whether to ask.
constexpr TColor kOverdueColor = 0x004444DD;   // RGB(221, 68, 68) as $00BBGGRR

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

QLineEdit *figure(QWidget *parent, const char *name)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    // Focus by click only: the amounts can be marked and copied, but the Tab key passes them by.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMinimumWidth(110);
    return e;
}

// Colours the field's background by the due look: the fixed red when overdue, one style colour
// when mandatory, the other style colour for the rest. The look is also kept as the number
// property klDueLook, so it can be read without comparing colours.
void paintDueLook(QWidget *control, TKLInvoiceReminderDueLook look)
{
    QPalette palette = control->palette();
    TColor color = KLGetStyleColor(true, clWindow, 0);
    if (look == TKLInvoiceReminderDueLook::Overdue)
        color = kOverdueColor;
    else if (look == TKLInvoiceReminderDueLook::Mandatory)
        color = KLGetStyleColor(false, clWindow, 0);
    palette.setColor(QPalette::Base, KLColorFromStored(color));
    control->setPalette(palette);
    control->setProperty("klDueLook", int(look));
}

QString section() { return kInvoiceReminderFormName; }

} // namespace

TfrmInvoiceReminderEdit::TfrmInvoiceReminderEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, kInvoiceReminderFormName)
{
    setProperty("klClassName", QStringLiteral("TfrmInvoiceReminderEdit"));
    // The record has to be there before anything is shown or read: Reminder() works on it, and
    // RefreshModifiedState returns at once without an object.
    SetObject(std::make_unique<TKLObjectInvoiceReminderDB>(KLDBMainConnection()));
    setWindowTitle(kInvoiceReminderCaption);
    SetHelpTopic(kInvoiceReminderHelpTopic);
    // "&Speichern" and the save-only button run this dialog's own save
    disconnect(btnOk, &QPushButton::clicked, this, nullptr);
    // Removes what the base class connected from this button to the dialog. It must stand before
    // the connects below, because it would cut those as well, and without it one click would run
    // two handlers.
    disconnect(btnSave, &QPushButton::clicked, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { SaveClicked(btnOk); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClicked(btnSave); });
    btnSaveAndNew->hide();
    btnSave->show();
    btnSave->setToolTip(QStringLiteral("Daten speichern ohne den Dialog zu schließen"));
    buildControls();
    resize(760, 600);
    const TSysConfiguration *sys = KLSysConfiguration();
    cbTemplates->ReadTemplates(sys ? sys->invoicereminder_template : QString(), false);
    // Released last, when the controls exist and the templates are read; from here on a change
    // counts as the user's.
    m_noEvents = false;
}

TfrmInvoiceReminderEdit::~TfrmInvoiceReminderEdit()
{
    // Height and check box are stored on every end of the dialog, cancelled or not, since they
    // belong to the user and not to the reminder.
    m_noEvents = true;
    KLWriteUserParam(section(), kInvoiceReminderCommentHeightKey, TVariant(gbComment->height()));
    KLWriteUserParam(section(), kInvoiceReminderPrintOnCloseKey, TVariant(chkbxPrintOnClose->isChecked()));
}

// Creates the controls first and connects them at the end. The fields go into one grid whose row
// counter moves on with the last widget of a row; the grid then becomes the upper part of a
// splitter, with the comment box below.
void TfrmInvoiceReminderEdit::buildControls()
{
    // A layout that paMain already has is used further, since Qt does not let a widget take a
    // second one.
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 6, 8, 4);
    form->setSpacing(6);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    int row = 0;
    const auto label = [this, grid](const QString &text, QWidget *buddy, int r, int c) {
        auto *l = new QLabel(text, paMain);
        // The buddy gives the "&" letter in the caption its target: Alt and that letter focus the
        // field.
        l->setBuddy(buddy);
        grid->addWidget(l, r, c);
        return l;
    };
    const auto fieldWithButton = [this](QWidget *field, QWidget *button) {
        auto *w = new QWidget(paMain);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        // Adding them here moves the field and its button from paMain to the small holder widget.
        h->addWidget(field, 1);
        h->addWidget(button);
        return w;
    };

    cbClient = named(new TKLPickClient(paMain), "cbClient");
    cbClient->setEnabled(false);
    btnClientEdit = toolButton(paMain, "btnClientEdit", QStringLiteral("…"), QStringLiteral("Kunde öffnen"));
    label(QStringLiteral("Kunde"), cbClient, row, 0);
    // The increment stands in the row's last call: the label and this field both go to row 0, and
    // the next pair finds row 1. Columns 1 to 4 are spanned.
    grid->addWidget(fieldWithButton(cbClient, btnClientEdit), row++, 1, 1, 4);

    cbInvoice = named(new TKLPickInvoice(paMain), "cbInvoice");
    cbInvoice->SetEmptyText(QStringLiteral("< Rechnung wählen >"));
    cbInvoice->SetTitle(QStringLiteral("Bitte wählen Sie eine fällige Rechnung aus."));
    btnEditInvoice = toolButton(paMain, "btnEditInvoice", QStringLiteral("…"), QStringLiteral("Rechnung öffnen"));
    label(QStringLiteral("&Rechnung"), cbInvoice, row, 0);
    grid->addWidget(fieldWithButton(cbInvoice, btnEditInvoice), row++, 1, 1, 4);

    cbTemplates = named(new TqvKLPrintTemplateCombo(paMain), "cbTemplates");
    cbTemplates->SetFilter(QString::fromUtf16(KLPrintTemplateFilterReminder));
    btnEditTemplate = toolButton(paMain, "btnEditTemplate", QStringLiteral("…"),
                                 QStringLiteral("Rechnungsvorlage bearbeiten"));
    label(QStringLiteral("&Vorlage"), cbTemplates, row, 0);
    grid->addWidget(fieldWithButton(cbTemplates, btnEditTemplate), row++, 1, 1, 4);

    auto *gbInvoice = named(new QGroupBox(QStringLiteral("Rechnung"), paMain), "gbInvoice");
    auto *ig = new QGridLayout(gbInvoice);
    ig->setVerticalSpacing(4);
    // Lays caption, figure and currency in columns c, c+1 and c+2. With c = 0 that fills 0 to 2;
    // column 3 is the gap, the due date takes 4 and 5, and column 6 takes up the spare width.
    const auto amountRow = [this, ig, gbInvoice](const QString &caption, QLineEdit *edit, int r, int c) {
        auto *l = new QLabel(caption, gbInvoice);
        l->setBuddy(edit);
        ig->addWidget(l, r, c);
        ig->addWidget(edit, r, c + 1);
        auto *currency = new TqvKLLabelCurrency(gbInvoice);
        currency->setObjectName(edit->objectName() + QStringLiteral("Currency"));
        currency->setMinimumWidth(28);
        // Collected so that setCurrencyLcid reaches each currency label in one loop; a label left
        // out would keep its old currency.
        m_currencyLabels << currency;
        ig->addWidget(currency, r, c + 2);
    };
    edInvoiceTotal = figure(gbInvoice, "edInvoiceTotal");
    edInvoicePaymentReceived = figure(gbInvoice, "edInvoicePaymentReceived");
    edInvoicePaymentLeft = figure(gbInvoice, "edInvoicePaymentLeft");
    edInvoiceDueDate = figure(gbInvoice, "edInvoiceDueDate");
    amountRow(QStringLiteral("Rechnungsbetrag"), edInvoiceTotal, 0, 0);
    amountRow(QStringLiteral("Bezahlt"), edInvoicePaymentReceived, 1, 0);
    amountRow(QStringLiteral("Offener Betrag"), edInvoicePaymentLeft, 2, 0);
    auto *lbDue = new QLabel(QStringLiteral("Rech. war fällig am"), gbInvoice);
    lbDue->setBuddy(edInvoiceDueDate);
    ig->addWidget(lbDue, 0, 4);
    ig->addWidget(edInvoiceDueDate, 0, 5);
    ig->setColumnMinimumWidth(3, 16);
    ig->setColumnStretch(6, 1);
    grid->addWidget(gbInvoice, row++, 0, 1, 5);

    cbReminderlevel = named(new QComboBox(paMain), "cbReminderlevel");
    cbReminderlevel->addItems(KLInvoiceReminderLevelCaptions());
    label(QStringLiteral("&Mahnstufe"), cbReminderlevel, row, 0);
    grid->addWidget(cbReminderlevel, row, 1);
    edReminderfee = named(new QLineEdit(paMain), "edReminderfee");
    edReminderfee->setAlignment(Qt::AlignRight);
    edReminderfee->setMaximumWidth(120);
    label(QStringLiteral("Mahn&gebühr"), edReminderfee, row, 2);
    auto *fee = new QWidget(paMain);
    auto *fh = new QHBoxLayout(fee);
    fh->setContentsMargins(0, 0, 0, 0);
    fh->addWidget(edReminderfee);
    auto *feeCurrency = named(new TqvKLLabelCurrency(fee), "edReminderfeeCurrency");
    feeCurrency->setMinimumWidth(28);
    m_currencyLabels << feeCurrency;
    fh->addWidget(feeCurrency);
    fh->addStretch(1);
    grid->addWidget(fee, row++, 3, 1, 2);

    edDueDate = named(new TKLPickDate(paMain), "edDueDate");
    edDueDate->setFixedWidth(120);
    btnReminder = named(new TqvKLButtonReminder(paMain), "btnReminder");
    btnReminder->setPurpose(kInvoiceReminderFollowUpPurpose);
    btnReminder->setTablename(kInvoiceReminderTable);
    btnReminder->setMaximumWidth(64);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Needs the right, a loaded configuration and the active module. SaveObject looks at the
    // visibility again and writes no follow-up for a hidden button.
    btnReminder->setVisible(KLHasRight(QString::fromUtf16(invoicereminderrights::CreateReminder)) && sys
                            && sys->ModuleActiveReminders);
    label(QStringLiteral("Erinnerung wird &fällig am"), edDueDate, row, 0);
    auto *due = new QWidget(paMain);
    auto *dh = new QHBoxLayout(due);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->addWidget(edDueDate);
    dh->addWidget(btnReminder);
    dh->addStretch(1);
    grid->addWidget(due, row, 1);
    edDateSent = named(new TKLPickDate(paMain), "edDateSent");
    edDateSent->setFixedWidth(120);
    label(QStringLiteral("Erinnerung ges&endet am"), edDateSent, row, 2);
    grid->addWidget(edDateSent, row++, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // The fields above, the comment box below a splitter that sets its height.
    grid->setRowStretch(row, 1); // room the splitter gives the fields stays below them
    spComment = named(new QSplitter(Qt::Vertical, paMain), "spComment");
    spComment->setChildrenCollapsible(false);
    auto *paFields = new QWidget(spComment);
    // Setting the layout moves the grid's widgets, created under paMain, to paFields; only then
    // does the splitter size them as one part.
    paFields->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    spComment->addWidget(paFields);
    form->addWidget(spComment, 1);

    gbComment = named(new QGroupBox(QStringLiteral("Kommentar"), spComment), "gbComment");
    auto *cl = new QVBoxLayout(gbComment);
    memInvoiceComment = named(new TqvKLMemo(gbComment), "memInvoiceComment");
    memInvoiceComment->SetTextphrasesGroupID(kltpInvoiceReminder);
    chkbxAddTextphrase = named(new QCheckBox(QStringLiteral(" Als Textbaustein aufnehmen"), gbComment),
                               "chkbxAddTextphrase");
    cl->addWidget(memInvoiceComment, 1);
    cl->addWidget(chkbxAddTextphrase);
    // Also the lower limit that showEvent uses when it shares out the height.
    gbComment->setMinimumHeight(60);
    // without a height of the user's the box takes what the fields leave
    m_commentHeight = KLReadUserParam(section(), kInvoiceReminderCommentHeightKey, TVariant(-1)).toInt();
    spComment->addWidget(gbComment);
    spComment->setStretchFactor(0, 0);
    spComment->setStretchFactor(1, 1);

    btnPreview = named(new QPushButton(QStringLiteral("Vorschau"), paButtons), "btnPreview");
    btnPreview->setToolTip(QStringLiteral("Vorschau der Zahlungserinnerung"));
    btnPreview->setAutoDefault(false);
    btnPDFExport = named(new QPushButton(QStringLiteral("PDF-Export"), paButtons), "btnPDFExport");
    btnPDFExport->setAutoDefault(false);
    chkbxPrintOnClose = named(new QCheckBox(QStringLiteral("Erinnerung senden beim Schließen"), paButtons),
                              "chkbxPrintOnClose");
    chkbxPrintOnClose->setToolTip(QStringLiteral("Zahlungserinnerung ausdrucken wenn Dialog geschlossen wird"));
    // The positions count from the buttons the base class has put into the bar; with another kind
    // of layout the three controls stay unplaced.
    if (auto *buttons = qobject_cast<QHBoxLayout *>(paButtons->layout())) {
        buttons->insertWidget(2, btnPreview);
        buttons->insertWidget(3, btnPDFExport);
        buttons->insertWidget(4, chkbxPrintOnClose);
    }

    // The common handler of plain edits, silent while the dialog itself fills the controls.
    const auto changed = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    cbInvoice->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        // Comes before the refresh because it sets the client, which RefreshModifiedState reads
        // for its rules.
        invoiceChanged();
        RefreshModifiedState();
    };
    // This signal also fires when code sets the index, so levelChanged tests m_noEvents itself.
    connect(cbReminderlevel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int level) { levelChanged(level); });
    // Fires for typing only, not for setText, so the reformatting in feeEdited does not come back
    // through here. The amount is put into its display form only when editing is finished.
    connect(edReminderfee, &QLineEdit::textEdited, this, changed);
    connect(edReminderfee, &QLineEdit::editingFinished, this, [this] { feeEdited(); });
    edDueDate->OnChange = [changed](TKLPickDate *) { changed(); };
    edDateSent->OnChange = [changed](TKLPickDate *) { changed(); };
    connect(memInvoiceComment, &QPlainTextEdit::textChanged, this, changed);
    connect(cbTemplates, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, changed] {
        // The combo has a flag of its own for changes made by code; both flags must be down for
        // the change to count.
        if (!cbTemplates->NoEvents)
            changed();
    });
    btnReminder->OnClick = [changed](QObject *) { changed(); };
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintInvoiceReminder(TKLInvoiceReminderOutput::Preview); });
    connect(btnPDFExport, &QPushButton::clicked, this,
            [this] { PrintInvoiceReminder(TKLInvoiceReminderOutput::PdfExport); });
    connect(btnEditTemplate, &QToolButton::clicked, this, [this] {
        // Locked while the call runs, so that a second click cannot start it again.
        btnEditTemplate->setEnabled(false);
        PrintInvoiceReminderReport(this, KLInvoiceReminderPrintRequestFor(Reminder().fields.invoicereminder_nr,
                                                                          TKLInvoiceReminderOutput::Design,
                                                                          cbTemplates->Templatename()));
        btnEditTemplate->setEnabled(true);
    });
    connect(btnEditInvoice, &QToolButton::clicked, this, [this] {
        KLInvoiceReminderOpenInvoice(this, cbInvoice->invoice_nr());
        // The invoice may have been changed in its own dialog, so client, amounts, due date and
        // currency are read again, whatever the call returned.
        invoiceChanged();
        RefreshModifiedState();
    });
    connect(btnClientEdit, &QToolButton::clicked, this, [this] {
        if (OpenClientEdit(this, cbClient->client_nr()))
            cbClient->Reread();
    });
}

// Text that is not a key is turned away before the database is asked. On false the header and
// m_isNew stay as they were.
bool TfrmInvoiceReminderEdit::LoadReminder(const QString &invoicereminder_nr)
{
    if (!KLIsGuidKeyText(invoicereminder_nr) || !LoadObject(invoicereminder_nr))
        return false;
    m_isNew = false;
    setHeader(false);
    return true;
}

void TfrmInvoiceReminderEdit::NewReminder(const QString &invoicereminder_nr, const QString &invoice_nr)
{
    // Default settings stand in when no configuration is loaded, so the initialisation gets a
    // valid reference in both cases.
    static const TSysConfiguration unset;
    const TSysConfiguration *sys = KLSysConfiguration();
    // Emptied first, so that nothing of a reminder edited before gets into the new one.
    Reminder().Clear();
    KLInvoiceReminderInitNew(Reminder().fields, invoicereminder_nr, invoice_nr, sys ? *sys : unset);
    // a new reminder counts as changed until saved
    Reminder().UnmodifiedData.clear();
    m_isNew = true;
    setHeader(true);
    setCurrencyLcid(Reminder().fields.currency_lcid);
}

// True when the list of templates is empty and the message was shown. It only reports;
// ShowInvoiceReminderEdit opens the dialog all the same.
bool TfrmInvoiceReminderEdit::ReportMissingTemplates()
{
    if (cbTemplates->count() > 0)
        return false;
    ShowMessageOwner(this, KLInvoiceReminderNoTemplateText(GetReportPath()), kInvoiceReminderNoTemplateCaption,
                     TMsgDlgType::mtError);
    return true;
}

void TfrmInvoiceReminderEdit::setHeader(bool isNew)
{
    dialogheader->SetTitel(isNew ? kInvoiceReminderTitleNew : kInvoiceReminderTitleEdit);
    dialogheader->SetText({isNew ? kInvoiceReminderTextNew : kInvoiceReminderTextEdit});
}

void TfrmInvoiceReminderEdit::setCurrencyLcid(int lcid)
{
    // Kept besides the labels because Values() hands it to the record with the other input.
    m_currencyLcid = lcid;
    for (TqvKLLabelCurrency *l : m_currencyLabels)
        l->Setcurrency_lcid(lcid);
}

// Gathers the input as it stands in the controls, without changing record or controls. Both the
// check for changes and the save take their values from here.
TKLInvoiceReminderEditValues TfrmInvoiceReminderEdit::Values() const
{
    TKLInvoiceReminderEditValues v;
    v.invoice_nr = cbInvoice->invoice_nr();
    v.date_due = edDueDate->Date();
    v.date_sent = edDateSent->Date();
    v.templatename = cbTemplates->Templatename();
    v.comment = memInvoiceComment->toPlainText();
    v.reminderlevel = cbReminderlevel->currentIndex();
    // The last accepted fee goes along with the text, as the field may hold half-typed input at
    // this moment.
    v.reminderfee = KLInvoiceReminderFeeFromText(edReminderfee->text(), m_fee);
    v.currency_lcid = m_currencyLcid;
    return v;
}

void TfrmInvoiceReminderEdit::DisplayData()
{
    // The former state is put back at the end instead of plain false, so a caller that has already
    // silenced the events keeps them silent.
    const bool was = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    // Asked before the first control is filled, while the record still is what was loaded; a new
    // reminder, whose snapshot was emptied, answers false here.
    const bool asStored = !Reminder().HasChanged();
    const TKLInvoiceReminderData &r = Reminder().fields;
    cbInvoice->setInvoice_nr(r.invoice_nr);
    edDueDate->setDate(r.date_due);
    edDateSent->setDate(r.date_sent);
    memInvoiceComment->setPlainText(r.comment);
    // A level outside the list is drawn to its nearest end. Setting the index fires levelChanged,
    // which m_noEvents stops; otherwise the level's configured fee would replace the stored one.
    cbReminderlevel->setCurrentIndex(std::clamp(r.reminderlevel, 0, InvoiceReminderLastLevel));
    m_fee = r.reminderfee.value;
    edReminderfee->setText(KLInvoiceReminderAmountText(m_fee));
    cbTemplates->NoEvents = true;
    cbTemplates->SelectTemplate(r.templatename);
    cbTemplates->NoEvents = false;
    setCurrencyLcid(r.currency_lcid);
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(r.datecreated.days(), r.creator_nr, r.lastchange.days(), r.lastchangeby_nr);
    // Runs after the record's currency was set, so the currency of a found invoice wins and the
    // record's stays only without one.
    invoiceChanged();
    chkbxPrintOnClose->setChecked(KLInvoiceReminderPrintOnCloseAtStart(
        KLReadUserParam(section(), kInvoiceReminderPrintOnCloseKey, TVariant(true)).toBool(), r.date_sent));
    // A date of 0 means none is set; the button then gets its key only in SaveObject.
    if (double(r.date_due) > 0)
        btnReminder->setObject_nr(r.invoicereminder_nr);
    if (asStored) {
        // Writes the values back as the controls hold them and takes that as the unchanged state.
        // A level that was clamped above, for example, would otherwise mark the reminder as
        // modified just by being opened.
        ControlsToObject();
        Reminder().TakeSnapshot();
    }
    IsDisplayingData = false;
    // Both flags go back before the refresh, which returns at once while either is set.
    m_noEvents = was;
    RefreshModifiedState();
}

void TfrmInvoiceReminderEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    if (!m_commentPlaced) {
        // the user's height once the splitter has its own
        m_commentPlaced = true;
        // Worked example: a splitter of 400 with a handle of 5 leaves 395. Fields that need 250
        // leave room for 145, so a stored height of 200 is cut to 145 and one of 100 is kept, with
        // 295 for the fields.
        const int total = spComment->height() - spComment->handleWidth();
        // Never below the box's minimum, even when the fields need more than there is; std::clamp
        // in the next line requires its lower bound not to exceed the upper.
        const int room = std::max(gbComment->minimumHeight(), total - spComment->widget(0)->minimumSizeHint().height());
        const int comment = m_commentHeight < 0 ? room : std::clamp(m_commentHeight, gbComment->minimumHeight(), room);
        spComment->setSizes({std::max(0, total - comment), comment});
    }
    cbClient->deselect();
    cbInvoice->deselect();
    // without an invoice the picker comes first, else the level
    if (IsGUIDSet(cbInvoice->invoice_nr()))
        cbReminderlevel->setFocus();
    else
        cbInvoice->setFocus();
}

// Reads the chosen invoice and shows its client, amounts and due date. It changes no field of the
// reminder itself; callers that want the buttons brought up to date call RefreshModifiedState
// afterwards.
void TfrmInvoiceReminderEdit::invoiceChanged()
{
    m_invoice = KLInvoiceReminderReadInvoice(cbInvoice->invoice_nr());
    // DisplayData calls this with the events already silenced, so the state is remembered and put
    // back, not simply cleared.
    const bool was = m_noEvents;
    m_noEvents = true;
    cbClient->setClient_nr(m_invoice.client_nr);
    m_noEvents = was;
    // Without a found invoice the figures are emptied rather than shown as zero, which would read
    // like a real amount.
    edInvoiceTotal->setText(m_invoice.found ? KLInvoiceReminderAmountText(m_invoice.invoiceTotal) : QString());
    edInvoicePaymentReceived->setText(m_invoice.found ? KLInvoiceReminderAmountText(m_invoice.paymentReceived)
                                                      : QString());
    edInvoicePaymentLeft->setText(m_invoice.found ? KLInvoiceReminderAmountText(m_invoice.paymentLeft) : QString());
    edInvoiceDueDate->setText(double(m_invoice.date_due) > 0
                                  ? m_invoice.date_due.toQDate().toString(QStringLiteral("dd.MM.yyyy"))
                                  : QString());
    // Without an invoice the currency shown before stays.
    if (m_invoice.found)
        setCurrencyLcid(m_invoice.currency_lcid);
}

// Puts the configured fee of the chosen level into the field, replacing a typed one. Index -1,
// which a combo reports when nothing is chosen, is passed over, and without a configuration the
// fee stays.
void TfrmInvoiceReminderEdit::levelChanged(int level)
{
    if (m_noEvents || level < 0)
        return;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        m_fee = InvoiceReminderLevelFee(*sys, level);
        edReminderfee->setText(KLInvoiceReminderAmountText(m_fee));
    }
    RefreshModifiedState();
}

// Turns the text into the fee and writes it back in display form, so that m_fee and the field
// agree afterwards.
void TfrmInvoiceReminderEdit::feeEdited()
{
    m_fee = KLInvoiceReminderFeeFromText(edReminderfee->text(), m_fee);
    const QString shown = KLInvoiceReminderAmountText(m_fee);
    // Written only when it differs, since setText would also move the cursor and drop the undo
    // steps.
    if (edReminderfee->text() != shown)
        edReminderfee->setText(shown);
    if (!m_noEvents)
        RefreshModifiedState();
}

// Copies the controls into the record in memory, nothing to the database. The result tells whether
// the record now differs from its snapshot.
bool TfrmInvoiceReminderEdit::ControlsToObject()
{
    KLInvoiceReminderApplyValues(Reminder().fields, Values());
    return Reminder().HasChanged();
}

void TfrmInvoiceReminderEdit::RefreshModifiedState()
{
    if (m_noEvents || IsDisplayingData || !Object())
        return;
    // Must come first: the rules below are fed from the record, and HasChanged compares it with
    // the snapshot.
    ControlsToObject();
    const TKLInvoiceReminderData &r = Reminder().fields;
    TKLInvoiceReminderEditInput in;
    in.invoice_nr = r.invoice_nr;
    in.client_nr = cbClient->client_nr();
    in.date_due = r.date_due;
    in.date_sent = r.date_sent;
    in.today = Today();
    in.changed = Reminder().HasChanged();
    // The follow-up button has a change state of its own, apart from the record, so it is passed
    // on separately.
    in.followUpChanged = btnReminder->IsModified();
    in.headerShowsInfo = double(r.lastchange) != 0;
    // Kept as a member because closeEvent and PrintInvoiceReminder later ask its modified flag.
    m_state = KLInvoiceReminderEditControls(in);
    const TKLInvoiceReminderEditState &s = m_state;
    setWindowTitle(SetModifiedMark(kInvoiceReminderCaption, s.modified));
    dialogheader->SetTitel(SetModifiedMark(m_isNew ? kInvoiceReminderTitleNew : kInvoiceReminderTitleEdit, s.modified));
    dialogheader->SetGlyphShow(s.headerGlyph);
    btnReminder->setEnabled(s.followUpEnabled);
    btnEditInvoice->setEnabled(s.editInvoiceEnabled);
    btnPreview->setEnabled(s.previewEnabled);
    btnPDFExport->setEnabled(s.previewEnabled);
    btnClientEdit->setEnabled(s.clientEditEnabled);
    paintDueLook(edDueDate, s.dueLook);
    btnOk->setEnabled(s.okEnabled);
    btnSave->setEnabled(s.saveEnabled);
    btnCancel->setText(s.cancelCaption);
}

// Checks the input, saves the reminder and then its follow-up. m_lastSave is set on every way out,
// refusal included, because SaveClicked returns nothing and its callers look there.
bool TfrmInvoiceReminderEdit::SaveObject()
{
    // Takes over a fee that was typed but not yet finished, before the values are collected.
    feeEdited();
    const TKLInvoiceReminderEditValues values = Values();
    const TKLInvoiceReminderSaveCheck check = KLInvoiceReminderCheckSave(values);
    if (!check.ok) {
        // Clears the outcome of an earlier save; a former success left in place would let closing
        // or output go on after this refusal.
        m_lastSave = {};
        m_lastSave.refused = true;
        m_lastSave.check = check;
        // The focus moves before the message opens, so the user is back in the due date when it
        // closes.
        edDueDate->setFocus();
        ShowMessageOwner(this, check.message, check.caption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    // Locked during the save; the refresh at the end sets it by the new state.
    btnSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lastSave = KLInvoiceReminderSave(Reminder(), values);
    QApplication::restoreOverrideCursor();
    if (m_lastSave.ok) {
        // Read after the save, so the follow-up is written with the values the record holds now,
        // and only when the reminder itself was saved.
        const TKLInvoiceReminderData &r = Reminder().fields;
        m_isNew = false;
        if (chkbxAddTextphrase->isChecked())
            memInvoiceComment->AddTextphrase();
        if (btnReminder->isVisible()) {
            btnReminder->setObjecttext(cbInvoice->text());
            btnReminder->setDate_due(r.date_due);
            // The key may still be missing here: DisplayData sets it only for a reminder with a
            // due date. An equal key is not set again.
            if (btnReminder->object_nr() != r.invoicereminder_nr)
                btnReminder->setObject_nr(r.invoicereminder_nr);
            btnReminder->WriteToDB();
        }
    }
    RefreshModifiedState();
    return m_lastSave.ok;
}

// Both buttons save here, but only btnOk goes on to print and close. Callers inside the dialog
// pass btnSave to save and stay open.
void TfrmInvoiceReminderEdit::SaveClicked(QObject *sender)
{
    // Moving the focus takes it from the field being edited, so a line edit finishes its input
    // before the values are read.
    btnOk->setFocus();
    if (!SaveObject())
        return;
    // Also keeps output from calling itself: PrintInvoiceReminder saves with btnSave and so never
    // gets to the print below.
    if (sender != btnOk)
        return;
    // The result is not asked; the dialog closes whether or not the output was made.
    if (chkbxPrintOnClose->isChecked())
        PrintInvoiceReminder(TKLInvoiceReminderOutput::Print);
    // Set before accept() so that closeEvent does not ask about changes again.
    m_closing = true;
    accept();
}

// Offers to save first, makes the output and then updates the date sent. False means that the user
// went back, the save failed or no output was made; date and record are then left alone by the
// steps after the output.
bool TfrmInvoiceReminderEdit::PrintInvoiceReminder(TKLInvoiceReminderOutput output)
{
    if (m_state.modified) {
        switch (KLInvoiceReminderAskBeforeOutput(this)) {
        case TKLInvoiceReminderOutputAnswer::Back: return false;
        case TKLInvoiceReminderOutputAnswer::Save:
            // With btnSave the dialog stays open; btnOk would print and close from within this
            // call.
            SaveClicked(btnSave);
            if (!m_lastSave.ok)
                return false;
            break;
        case TKLInvoiceReminderOutputAnswer::DontSave: break;
        }
    }
    // The request carries the key, the kind of output and the template name, not the other input
    // in the dialog.
    if (!PrintInvoiceReminderReport(this, KLInvoiceReminderPrintRequestFor(Reminder().fields.invoicereminder_nr,
                                                                          output, cbTemplates->Templatename())))
        return false;
    // The kind of output, the present date and today decide whether the date sent changes and
    // whether to save again.
    const TKLInvoiceReminderAfterOutput after = KLInvoiceReminderAfterOutput(output, edDateSent->Date(), Today());
    if (after.date_sent != edDateSent->Date()) {
        // Silenced so that the change handler does not run in between; the save or the refresh
        // below picks up the new date.
        m_noEvents = true;
        edDateSent->setDate(after.date_sent);
        m_noEvents = false;
    }
    if (after.save)
        SaveClicked(btnSave);
    // Needed also when nothing was saved, as the date may have changed without its handler.
    RefreshModifiedState();
    return true;
}

// Starts the next reminder for the invoice now chosen, under a new key. The invoice is read from
// the picker before DisplayData fills the controls anew.
void TfrmInvoiceReminderEdit::PrepareNewObject()
{
    NewReminder(NewGuidString(), cbInvoice->invoice_nr());
    DisplayData();
}

void TfrmInvoiceReminderEdit::closeEvent(QCloseEvent *event)
{
    // Asks only when there are changes and the dialog is not already closing through btnOk.
    if (!m_closing && m_state.modified) {
        switch (KLInvoiceReminderAskOnClose(this)) {
        case TKLInvoiceReminderCloseAnswer::Back: event->ignore(); return;
        case TKLInvoiceReminderCloseAnswer::Save:
            // A failed or refused save keeps the dialog open, so the input is not lost.
            SaveClicked(btnSave);
            if (!m_lastSave.ok) {
                event->ignore();
                return;
            }
            break;
        case TKLInvoiceReminderCloseAnswer::Discard: break;
        }
    }
    TfrmKLBaseDBObject::closeEvent(event);
}

// Opens the dialog modally for an existing reminder, or for a new one when the key is empty. False
// comes back without the right to see prices, when the reminder cannot be loaded, and when the
// dialog does not end as accepted.
bool ShowInvoiceReminderEdit(QWidget *owner, QString &invoicereminder_nr, const QString &invoice_nr)
{
    if (!KLHasRight(QString::fromUtf16(invoicereminderrights::PricesVisible)))
        return false;
    TfrmInvoiceReminderEdit form(owner ? owner : QApplication::activeWindow());
    form.ReportMissingTemplates();
    if (!invoicereminder_nr.isEmpty()) {
        if (!form.LoadReminder(invoicereminder_nr))
            return false;
    } else {
        // The key is made before the dialog runs and goes back through the parameter even if the
        // user cancels, so the caller must go by the return value and not by a filled key.
        invoicereminder_nr = NewGuidString();
        form.NewReminder(invoicereminder_nr, invoice_nr);
    }
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
