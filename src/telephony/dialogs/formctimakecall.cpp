// The dial dialog.

#include "formctimakecall.h"

#include "formdebugctiviewer.h"

#include "clientdialog.h"
#include "configuration.h"
#include "contactdialog.h"
#include "ctidialogrules.h"
#include "guidkeys.h"
#include "kl_pickclient.h"
#include "kl_pickercombos.h"
#include "kl_wizardheader.h"
#include "kl_desktopnotifier.h"
#include "kldialogsext.h"
#include "klfuncscti.h"
#include "kluserparams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

// Runs the modal window from which a number is dialled, watched and hung up. The chosen client
// fills the contact picker, the chosen contact fills the number box, and Displaystatus then asks
// the rules function what the buttons may do. Dialling, hanging up and tone digits go to the CTI
// functions; the state of the call comes back through OnCallStateItemChanged, which the
// half-second check timer calls and which Running() makes reachable for the line's events. While
// the code sets controls itself, m_noEvents keeps clientChanged and contactChanged from acting.
// Prepare belongs before exec, so that the choices stand when the window appears.
const QString kMakeCallSection = QStringLiteral("frmCTIMakeCall");
const QString kCloseWhenConnected = QStringLiteral("chkbxCTICloseWhenConnected");
// The don't-ask-again key of the automatic dialling.
const QString kAskAutoDial = QStringLiteral("{46B1EF03-45BF-4070-A304-BAF0F981A5F1}");

// The function-local static is built on first use, so the list exists whatever the order of static
// initialisation. It does not own the dialogs: the constructor appends them and the destructor
// takes them off.
QList<TfrmCTIMakeCall *> &running()
{
    static QList<TfrmCTIMakeCall *> forms;
    return forms;
}

template <class W> W *mcNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *mcButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = mcNamed(new QPushButton(caption, parent), name);
    // Push buttons in a QDialog are auto-default and can be pressed by Enter. With that switched
    // off, Enter in the number box is left to the returnPressed handler.
    b->setAutoDefault(false);
    return b;
}

// The wait cursor while the line sends.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so one set needs exactly one restore. The destructor
    // gives it on every way out of the scope; a copy would restore twice, which is why copying is
    // deleted.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// Builds the controls first, because the timer handlers and the closing Displaystatus use them. No
// timer runs yet: showEvent starts the check timer, Prepare the one for automatic dialling.
TfrmCTIMakeCall::TfrmCTIMakeCall(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("frmCTIMakeCall"))
{
    setWindowTitle(QStringLiteral("Anruf vornehmen"));
    dialogheader->SetTitel(QStringLiteral("Anruf vornehmen"));
    dialogheader->SetText({QStringLiteral("Wählen Sie den Kunden, den Ansprechpartner und die Nummer, die gewählt werden soll.")});
    // OK stays hidden because the dialog accepts itself when the call gets connected; the cancel
    // button serves as the close button.
    btnOk->hide();
    btnCancel->setText(QStringLiteral("Schliessen"));
    CenterOnOwner = true;
    buildControls();

    TimerCheck = new QTimer(this);
    TimerCheck->setInterval(500);
    connect(TimerCheck, &QTimer::timeout, this, &TfrmCTIMakeCall::checkTimerTick);
    TimerAutoDial = new QTimer(this);
    TimerAutoDial->setInterval(100);
    TimerAutoDial->setSingleShot(true);
    connect(TimerAutoDial, &QTimer::timeout, this, &TfrmCTIMakeCall::autoDialTimerTick);

    m_noEvents = true;
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the box starts unticked. A change of this box is not stored here;
    // btnDialClick reads it for the dial at hand.
    chkbxCTIPredialZero->setChecked(config && config->CTI_PredialZero);
    chkbxCTICloseWhenConnected->setChecked(
        KLReadUserParam(kMakeCallSection, kCloseWhenConnected, TVariant(false)).toBool());
    m_noEvents = false;
    running().append(this);
    resize(520, 430);
    setMinimumSize(480, 380);
    Displaystatus();
}

TfrmCTIMakeCall::~TfrmCTIMakeCall()
{
    // Runs before the members and the base are torn down, so Running() hands out no pointer to a
    // dialog that is half gone.
    running().removeAll(this);
}

const QList<TfrmCTIMakeCall *> &TfrmCTIMakeCall::Running()
{
    return running();
}

// Makes all controls before it connects their signals, so filling them here triggers no handler.
// The widgets hang under the panels and group boxes, and Qt frees them with the dialog.
void TfrmCTIMakeCall::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);

    gbNumber = mcNamed(new QGroupBox(QStringLiteral("Zu wählende Telefonnummer"), paMain), "gbNumber");
    auto *grid = new QGridLayout(gbNumber);
    cbClient = mcNamed(new TKLPickClient(gbNumber), "cbClient");
    cbClient->SetEmptyText(QStringLiteral("Kunde / Nr."));
    cbClient->SetDisplayOptions({docHideButtonNew});
    btnClientEdit = mcButton(gbNumber, "btnClientEdit", QStringLiteral("Kunde öffnen"));
    cbContact = mcNamed(new TKLContactPickerCombobox(gbNumber), "cbContact");
    // the client's addresses and persons by their type, the company address first
    cbContact->SetOrder(TKLContactComboOrder::ByType);
    btnContactEdit = mcButton(gbNumber, "btnContactEdit", QStringLiteral("Kontakt öffnen"));
    cbPhonenumber = mcNamed(new QComboBox(gbNumber), "cbPhonenumber");
    cbPhonenumber->setEditable(true);
    cbPhonenumber->lineEdit()->setPlaceholderText(QStringLiteral("Rufnummer wählen "));
    chkbxCTIPredialZero = mcNamed(new QCheckBox(QStringLiteral("\"0\" vorwählen"), gbNumber), "chkbxCTIPredialZero");
    btnShowKeypad = mcButton(gbNumber, "btnShowKeypad", QStringLiteral("Wählblock öffnen"));
    btnShowKeypad->setCheckable(true);
    const auto addRow = [&](int row, const QString &caption, QWidget *field, QWidget *extra) {
        auto *label = new QLabel(caption, gbNumber);
        // The buddy makes the caption's Alt letter move the focus to the field.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
    };
    addRow(0, QStringLiteral("K&unde:"), cbClient, btnClientEdit);
    addRow(1, QStringLiteral("&Kontakt:"), cbContact, btnContactEdit);
    addRow(2, QStringLiteral("&Nummer:"), cbPhonenumber, nullptr);
    grid->addWidget(chkbxCTIPredialZero, 3, 1);
    grid->addWidget(btnShowKeypad, 3, 2);
    grid->setColumnStretch(1, 1);
    content->addWidget(gbNumber);

    gbKeypad = mcNamed(new QGroupBox(QStringLiteral("Wählblock"), paMain), "gbKeypad");
    auto *keys = new QGridLayout(gbKeypad);
    const QStringList digits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                             QStringLiteral("9"), QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("#")};
    for (int i = 0; i < digits.size(); ++i) {
        auto *key = new QPushButton(digits[i], gbKeypad);
        // Names count positions from 1, not digits: index 9, the star, becomes btnKey10 in row 9 /
        // 3 = 3, column 9 % 3 = 0, and the zero key is btnKey11.
        key->setObjectName(QStringLiteral("btnKey%1").arg(i + 1));
        key->setAutoDefault(false);
        key->setFixedSize(48, 28);
        // The digit is captured by value, since the list is local and gone by the time a key is
        // pressed.
        connect(key, &QPushButton::clicked, this, [this, digit = digits[i]] { KeypadClick(digit); });
        keys->addWidget(key, i / 3, i % 3);
        keypadButtons << key;
    }
    gbKeypad->hide();
    content->addWidget(gbKeypad, 0, Qt::AlignHCenter);

    gbCallstate = mcNamed(new QGroupBox(QStringLiteral("Anrufstatus"), paMain), "gbCallstate");
    auto *state = new QGridLayout(gbCallstate);
    edCallstate = mcNamed(new QLineEdit(gbCallstate), "edCallstate");
    edCallstate->setReadOnly(true);
    edCallstate->setFocusPolicy(Qt::NoFocus);
    chkbxCTICloseWhenConnected = mcNamed(new QCheckBox(QStringLiteral("Fenster schliessen wenn verbunden"), gbCallstate),
                                       "chkbxCTICloseWhenConnected");
    btnCallMonitor = mcButton(gbCallstate, "btnCallMonitor", QStringLiteral("CTI-Logger öffnen"));
    state->addWidget(edCallstate, 0, 0, 1, 2);
    state->addWidget(chkbxCTICloseWhenConnected, 1, 0);
    state->addWidget(btnCallMonitor, 1, 1);
    state->setColumnStretch(0, 1);
    content->addWidget(gbCallstate);
    content->addStretch();
    // The unchecked casts here and for the button row rely on the base dialog using a vertical
    // layout in paMain and a horizontal one in paButtons. Changing those layouts in the base means
    // changing this code too.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    btnDial = mcButton(paButtons, "btnDial", QStringLiteral("&Anruf beginnen"));
    btnHangUp = mcButton(paButtons, "btnHangUp", QStringLiteral("Anruf &beenden"));
    btnDial->setMinimumWidth(120);
    btnHangUp->setMinimumWidth(120);
    auto *row = static_cast<QHBoxLayout *>(paButtons->layout());
    // Both buttons go in at index 0, so the one inserted last, the dial button, ends up on the
    // left.
    row->insertWidget(0, btnHangUp);
    row->insertWidget(0, btnDial);

    cbClient->OnSelectionChanged = [this](QObject *) { clientChanged(); };
    connect(cbContact, &TqvKLSQLComboBoxCustom::OnChange, this, &TfrmCTIMakeCall::contactChanged);
    connect(cbPhonenumber, &QComboBox::currentTextChanged, this, [this] { Displaystatus(); });
    connect(cbPhonenumber->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter reaches this handler whatever the rules say, so it has to ask the button whether
        // dialling is allowed.
        if (btnDial->isEnabled())
            btnDialClick();
    });
    connect(btnDial, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnDialClick);
    connect(btnHangUp, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnHangUpClick);
    connect(btnShowKeypad, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnShowKeypadClick);
    connect(btnClientEdit, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnClientEditClick);
    connect(btnContactEdit, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnContactEditClick);
    connect(btnCallMonitor, &QPushButton::clicked, this, &TfrmCTIMakeCall::btnCallMonitorClick);
}

// A contact wins over a client: its own client is looked up, and clientNr serves when that lookup
// gives nothing. The passed number comes last, so it replaces the one loaded from the contact.
void TfrmCTIMakeCall::Prepare(const QString &clientNr, const QString &contactNr, bool autoDial, const QString &number)
{
    // Silences the handlers while the controls are set one by one. Otherwise setting the client
    // would choose its first contact and load the wrong numbers before the wanted contact is set.
    m_noEvents = true;
    if (KLIsGuidKeyText(contactNr)) {
        QString client = GetClientOfContact(contactNr);
        if (client.isEmpty())
            client = clientNr;
        cbClient->setClient_nr(client);
        cbContact->SetClient_Nr(client);
        cbContact->SetContact_Nr(contactNr);
        loadNumbers();
        cbContact->setFocus();
    } else if (KLIsGuidKeyText(clientNr)) {
        cbClient->setClient_nr(clientNr);
        // clientChanged returns at once while the flag is set, so it is lowered for this one call,
        // which picks the first contact and loads its numbers.
        m_noEvents = false;
        clientChanged();
        m_noEvents = true;
        cbClient->setFocus();
    }
    if (!number.trimmed().isEmpty()) {
        cbPhonenumber->setEditText(number.trimmed());
        cbPhonenumber->setFocus();
    }
    m_noEvents = false;
    Displaystatus();
    // A number loaded from the contact does not start the timer; it takes one passed in. The timer
    // fires from the event loop, so the question comes after exec has shown the window.
    if (autoDial && !number.trimmed().isEmpty())
        TimerAutoDial->start();
}

QString TfrmCTIMakeCall::Client_Nr() const
{
    return cbClient->client_nr();
}

QString TfrmCTIMakeCall::Contact_Nr() const
{
    return cbContact->Contact_Nr();
}

QStringList TfrmCTIMakeCall::OfferedNumbers() const
{
    QStringList numbers;
    for (int i = 0; i < cbPhonenumber->count(); ++i)
        numbers << cbPhonenumber->itemText(i);
    return numbers;
}

// Passes the client to the contact picker, selects its first usable contact and loads the numbers.
// The flag is held meanwhile, so contactChanged does not load them again for the intermediate
// steps.
void TfrmCTIMakeCall::clientChanged()
{
    if (m_noEvents)
        return;
    m_noEvents = true;
    cbContact->SetClient_Nr(cbClient->client_nr());
    // the client's first contact
    const QList<TGUIDRec> &entries = cbContact->Entries();
    // Entries without a set key cannot stand for a contact and are passed over. When none is left,
    // the picker gets an empty key.
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const TGUIDRec &rec) { return IsGUIDSet(rec.GUID_NR); });
    cbContact->SetContact_Nr(first != entries.end() ? first->GUID_NR : QString());
    loadNumbers();
    m_noEvents = false;
    Displaystatus();
}

void TfrmCTIMakeCall::contactChanged()
{
    if (m_noEvents)
        return;
    loadNumbers();
    Displaystatus();
}

// Replaces the offered numbers by those of the chosen contact and selects the first. The old flag
// value is restored, not just cleared, because Prepare and clientChanged call this with the flag
// raised and still need it afterwards.
void TfrmCTIMakeCall::loadNumbers()
{
    const bool saved = m_noEvents;
    m_noEvents = true;
    cbPhonenumber->clear();
    cbPhonenumber->addItems(KLCTIContactPhoneNumbers(cbContact->Contact_Nr()));
    if (cbPhonenumber->count() > 0)
        cbPhonenumber->setCurrentIndex(0);
    m_noEvents = saved;
}

void TfrmCTIMakeCall::Displaystatus()
{
    // btnDial is made near the end of buildControls, so while it is null the controls used below
    // may not exist yet.
    if (!btnDial)
        return;
    const TKLCTIMakeCallState s = KLCTIMakeCallStateOf(cbClient->client_nr(), cbContact->Contact_Nr(),
                                                       cbPhonenumber->currentText(), CTILine(), CTIHasActiveCall());
    btnClientEdit->setEnabled(s.clientEdit);
    btnContactEdit->setEnabled(s.contactEdit);
    cbContact->setEnabled(s.contactCombo);
    btnDial->setEnabled(s.dial);
    btnHangUp->setEnabled(s.hangUp);
    btnShowKeypad->setEnabled(s.keypadEnabled);
    btnShowKeypad->setVisible(s.keypadVisible);
    // When the keypad button disappears, an open block goes with it, and the tick is taken off so
    // that button and block agree when the button returns.
    if (!s.keypadVisible && gbKeypad->isVisible()) {
        gbKeypad->hide();
        btnShowKeypad->setChecked(false);
    }
}

void TfrmCTIMakeCall::btnDialClick()
{
    const QString number = cbPhonenumber->currentText().trimmed();
    if (number.isEmpty())
        return;
    // 1 puts a zero before the number, 2 leaves it out. The value 0, which would follow the
    // configuration, is not used because the box decides here.
    CTIDial(this, number, chkbxCTIPredialZero->isChecked() ? 1 : 2);
    if (KLCTILineIsAvm(CTILine()))
        CTIStopRingSound();
    Displaystatus();
}

void TfrmCTIMakeCall::btnHangUpClick()
{
    // The result is not needed: CTIDropCall shows a failure itself, and the ring sound has to stop
    // even when no call was active.
    CTIDropCall();
    CTIStopRingSound();
    Displaystatus();
}

void TfrmCTIMakeCall::KeypadClick(const QString &digit)
{
    // This must be a named object. A temporary would die at the end of its statement and give the
    // cursor back before the digits are sent.
    const WaitCursor wait;
    CTISendDigits(digit);
}

void TfrmCTIMakeCall::btnShowKeypadClick()
{
    gbKeypad->setVisible(!gbKeypad->isVisible());
    // A click flips the button's own tick. Setting it from the block's visibility keeps both in
    // step, also when the method is called directly.
    btnShowKeypad->setChecked(gbKeypad->isVisible());
    // the window grows to take the keypad, the buttons stay in sight
    layout()->activate();
    // The layout was activated just before, so the hint already counts the block that was shown or
    // hidden. The window grows when it is too low, but closing the block does not shrink it.
    const int needed = minimumSizeHint().height();
    if (height() < needed)
        resize(width(), needed);
}

void TfrmCTIMakeCall::btnClientEditClick()
{
    QString client = cbClient->client_nr();
    if (ShowClientEdit(this, client, true))
        cbClient->Reread();
}

void TfrmCTIMakeCall::btnContactEditClick()
{
    QString contact = cbContact->Contact_Nr();
    if (!ShowContactEdit(this, contact, cbClient->client_nr(), QString(), true))
        return;
    // Editing can change the contact's numbers, so they are loaded anew after the contact is
    // selected again. The flag keeps contactChanged out until that is done.
    m_noEvents = true;
    cbContact->Reread();
    cbContact->SetContact_Nr(contact);
    loadNumbers();
    m_noEvents = false;
    Displaystatus();
}

void TfrmCTIMakeCall::btnCallMonitorClick()
{
    ShowCTILogger(this);
}

// Tells three cases apart: a call on a live line updates the text, a call on a closed or releasing
// line leaves the old text standing, and no call clears it. The buttons are refreshed in all
// three.
void TfrmCTIMakeCall::OnCallStateItemChanged(TelephonyLine *line, const TelephonyCall *call)
{
    const bool live = line && line->isOpen() && !KLCTIState().releasing;
    if (call && live) {
        const QString status = GetCallStatusText(line, call, true);
        // The field has a single line, so breaks become spaces while the tool tip keeps them. The
        // pair is replaced first: "a\r\nb" becomes "a b", whereas replacing the line feed first
        // would leave the carriage return behind.
        edCallstate->setText(QString(status).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        edCallstate->setToolTip(status);
        gbCallstate->show();
        // accept ends exec with Accepted and hides the window, so a further event fails the
        // isVisible test and does not accept again.
        if (chkbxCTICloseWhenConnected->isChecked() && call->state == tcsConnected && isVisible()) {
            Displaystatus();
            accept();
            return;
        }
    } else if (!call) {
        edCallstate->clear();
        edCallstate->setToolTip(QString());
    }
    Displaystatus();
}

// Polls the line, so the display is right even when no event arrives. Without an active call the
// sound stops, but the text of the last call stays; a null call in OnCallStateItemChanged is what
// clears it.
void TfrmCTIMakeCall::checkTimerTick()
{
    TelephonyCall call;
    if (GetActiveCall(call)) {
        OnCallStateItemChanged(CTILine(), &call);
    } else {
        CTIStopRingSound();
        Displaystatus();
    }
}

void TfrmCTIMakeCall::autoDialTimerTick()
{
    // The timer fires once. If the rules do not allow dialling at that moment, nothing is tried
    // later and the number stays in the box for dialling by hand.
    if (!btnDial->isEnabled())
        return;
    const QString text =
        QStringLiteral("Die Nummer \"%1\" wird automatisch gewählt.").arg(cbPhonenumber->currentText().trimmed());
    if (AskYesNo(this, text, QStringLiteral("Automatische Wahl"), kAskAutoDial, DesktopNotifier::RememberKind,
                 QStringLiteral("icoPhone"), 5))
        btnDialClick();
}

// Called from closeEvent and from done, because the dialog can end by either way; a second write
// just stores the same value.
void TfrmCTIMakeCall::storeCloseWhenConnected()
{
    KLWriteUserParam(kMakeCallSection, kCloseWhenConnected, TVariant(chkbxCTICloseWhenConnected->isChecked()));
}

void TfrmCTIMakeCall::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    TimerCheck->start();
    // Ticks once at once, so the state does not wait for the first 500 ms to pass.
    checkTimerTick();
}

void TfrmCTIMakeCall::hideEvent(QHideEvent *event)
{
    TimerCheck->stop();
    CTIStopRingSound();
    TfrmKLBaseDialog::hideEvent(event);
}

void TfrmCTIMakeCall::closeEvent(QCloseEvent *event)
{
    storeCloseWhenConnected();
    TfrmKLBaseDialog::closeEvent(event);
}

void TfrmCTIMakeCall::done(int result)
{
    storeCloseWhenConnected();
    // The timers stop before the base ends the dialog, so neither a tick nor the automatic
    // dialling question can follow its end.
    TimerCheck->stop();
    TimerAutoDial->stop();
    CTIStopRingSound();
    TfrmKLBaseDialog::done(result);
}

bool ShowCTIMakeCallDialog(QWidget *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                           const QString &number)
{
    // The dialog lives on the stack: returning destroys it and so takes it off the running list.
    // Without an owner the active window becomes its parent.
    TfrmCTIMakeCall form(owner ? owner : QApplication::activeWindow());
    form.Prepare(clientNr, contactNr, autoDial, number);
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
