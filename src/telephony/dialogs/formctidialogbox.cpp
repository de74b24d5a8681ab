// The call dialog and the creation steps it runs.

#include "formctidialogbox.h"

#include "contactdialog.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "kl_wizardheader.h"
#include "klfuncscti.h"
#include "klitemchanged.h"
#include "phonelookup.h"
#include "projecteditdialog.h"
#include "runningentry.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// The dialog most recently constructed, or null. CloseCTIDialogBoxForm reaches a dialog through it
// while that dialog's exec() is still running further down the stack.
TfrmCTIDialogBox *g_current = nullptr;
// Grows with each constructed dialog and is not lowered when one closes, so it is a running total,
// not the number of open dialogs.
int g_opened = 0;

// Returns the widget with its own type, so creating, naming and storing it fit into one
// expression.
template <class W> W *cdNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = cdNamed(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A label that reacts to a click like a link.
class TClickableLabel : public QObject {
public:
    // The label is the parent and deletes this filter with itself, which is why callers can create
    // one with new and keep no pointer.
    TClickableLabel(QLabel *label, std::function<void()> onClick) : QObject(label), m_onClick(std::move(onClick))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onClick();
            // Reports the event as handled, so the label itself does not process the release.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// The question of AddContactForCall: 0 new client, 1 existing client, else cancel.
int askWhereToAddContact(QWidget *owner)
{
    TNotification n;
    n.caption = QStringLiteral("Neuen Ansprechpartner anlegen");
    n.text = QStringLiteral("Wo wollen Sie den Ansprechpartner anlegen?");
    n.type = TMsgDlgType::mtConfirmation;
    n.buttonCaptions = {QStringLiteral("Neuer Kunde"), QStringLiteral("Bestehender Kunde"), QStringLiteral("Abbruch")};
    n.buttons = {100, 101, 102};
    // The default result is the cancel code, so an answer without a choice maps to -1 like
    // "Abbruch".
    n.defaultResult = 102;
    n.owner = owner;
    const int answer = Notify(n);
    return answer == 100 ? 0 : answer == 101 ? 1 : -1;
}

} // namespace

// The lookups run once, here, before any control exists. Texts, lists and actions then all work on
// the same m_info, even if the data change while the dialog is open.
TfrmCTIDialogBox::TfrmCTIDialogBox(QWidget *owner, const TelephonyCall &call)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmCTIDialogBox")), m_call(call), m_info(KLCTICallInfoOf(call))
{
    setWindowTitle(KLCTICaption);
    dialogheader->SetTitel(m_info.title);
    dialogheader->SetText({m_info.incoming ? QStringLiteral("Ein Anruf ist eingegangen. Was wollen Sie tun?")
                                           : QStringLiteral("Ihr Anruf ist verbunden. Was wollen Sie tun?")});
    // Acceptance comes from RunItem once an action has succeeded, so no OK button is offered.
    btnOk->hide();
    CenterOnOwner = true;
    // These start as the found keys and change only when a creation step succeeds.
    // ShowCTIDialogBoxFor compares contact_nr with the untouched one in m_info to tell a new
    // contact from a found one.
    contact_nr = m_info.contact_nr;
    client_nr = m_info.client_nr;
    buildControls();
    TimerCheck = new QTimer(this);
    // The timer is only prepared here; showEvent starts it. At 500 ms, the end of the call is
    // noticed after about half a second at most.
    TimerCheck->setInterval(500);
    connect(TimerCheck, &QTimer::timeout, this, &TfrmCTIDialogBox::CheckCall);
    resize(560, 460);
    setMinimumSize(480, 400);
    g_current = this;
    ++g_opened;
}

TfrmCTIDialogBox::~TfrmCTIDialogBox()
{
    // Another dialog may have registered itself since; its entry must survive the end of this one.
    if (g_current == this)
        g_current = nullptr;
}

TfrmCTIDialogBox *TfrmCTIDialogBox::Current()
{
    return g_current;
}

int TfrmCTIDialogBox::Opened()
{
    return g_opened;
}

void TfrmCTIDialogBox::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);

    auto *gbInfo = cdNamed(new QGroupBox(QStringLiteral("Anrufinfo"), paMain), "gbCallInfo");
    auto *grid = new QGridLayout(gbInfo);
    lbOwnCaption = cdNamed(new QLabel(m_info.ownLabel, gbInfo), "lbOwnCaption");
    lbOwnNumber = valueLabel(gbInfo, "lbOwnNumber");
    lbOwnNumber->setText(m_info.ownNumber);
    // The outgoing label holds "\r\n"; without the carriage return the line feed alone breaks it
    // into "Gesprächs-" and "partner:".
    lbPartyCaption = cdNamed(new QLabel(QString(m_info.partyLabel).remove(QLatin1Char('\r')), gbInfo), "lbPartyCaption");
    lbPartyNumber = valueLabel(gbInfo, "lbPartyNumber");
    lbPartyNumber->setText(m_info.partyNumber);
    lbContact = cdNamed(new QLabel(m_info.contactText, gbInfo), "lbContact");
    lbContact->setWordWrap(true);
    // The text becomes a link only with both keys. A client found just through the call project
    // has no contact text to click on.
    if (!m_info.client_nr.isEmpty() && !m_info.contact_nr.isEmpty()) {
        QFont font = lbContact->font();
        font.setUnderline(true);
        lbContact->setFont(font);
        new TClickableLabel(lbContact, [this] { lbContactClick(); });
    }
    grid->addWidget(lbOwnCaption, 0, 0, Qt::AlignTop);
    grid->addWidget(lbOwnNumber, 0, 1);
    // Spans two rows, so the caption stands beside both the number and the contact text.
    grid->addWidget(lbPartyCaption, 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lbPartyNumber, 1, 1);
    grid->addWidget(lbContact, 2, 1);
    paProject = cdNamed(new QFrame(gbInfo), "paProject");
    auto *projectRow = new QHBoxLayout(paProject);
    projectRow->setContentsMargins(0, 0, 0, 0);
    lbProject = cdNamed(new QLabel(m_info.projectText, paProject), "lbProject");
    lbProject->setWordWrap(true);
    {
        QFont font = lbProject->font();
        font.setUnderline(true);
        lbProject->setFont(font);
    }
    new TClickableLabel(lbProject, [this] { lbProjectClick(); });
    auto *projectCaption = cdNamed(new QLabel(QStringLiteral("Projekt:"), paProject), "lbProjectCaption");
    grid->addWidget(projectCaption, 3, 0, Qt::AlignTop);
    projectRow->addWidget(lbProject, 1);
    grid->addWidget(paProject, 3, 1);
    // Caption and panel sit in separate grid cells, so both must be hidden when there is no
    // project.
    projectCaption->setVisible(!m_info.project_nr.isEmpty());
    paProject->setVisible(!m_info.project_nr.isEmpty());
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 110);
    content->addWidget(gbInfo);

    auto *gbActions = cdNamed(new QGroupBox(QStringLiteral("Was wollen Sie tun?"), paMain), "gbActions");
    auto *actions = new QVBoxLayout(gbActions);
    lvUnknownNumber = cdNamed(new QListWidget(gbActions), "lvUnknownNumber");
    lvKnownNumber = cdNamed(new QListWidget(gbActions), "lvKnownNumber");
    // Both lists are filled, but just one is visible. The choice rests on m_info, which stays as
    // it was built, so it does not change while the dialog is open.
    fillList(lvUnknownNumber, KLCTIUnknownNumberItems());
    fillList(lvKnownNumber, KLCTIKnownNumberItems(!m_info.project_nr.isEmpty()));
    actions->addWidget(lvUnknownNumber);
    actions->addWidget(lvKnownNumber);
    lvUnknownNumber->setVisible(!m_info.known());
    lvKnownNumber->setVisible(m_info.known());
    content->addWidget(gbActions, 1);
    // The cast relies on the base dialog giving paMain a QVBoxLayout. Position 0 puts the content
    // above whatever is already there, and the stretch of 1 lets it take the spare height.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);
}

void TfrmCTIDialogBox::fillList(QListWidget *list, const QList<TKLCTIDialogItem> &items)
{
    for (TKLCTIDialogItem item : items) {
        auto *entry = new QListWidgetItem(KLCTIDialogItemText(item), list);
        // The enum value travels with the entry, so RunItem depends neither on the row nor on the
        // German text.
        entry->setData(Qt::UserRole, int(item));
    }
    connect(list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *entry) { RunItem(TKLCTIDialogItem(entry->data(Qt::UserRole).toInt())); });
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *entry) { RunItem(TKLCTIDialogItem(entry->data(Qt::UserRole).toInt())); });
}

QListWidget *TfrmCTIDialogBox::ShownList() const
{
    return m_info.known() ? lvKnownNumber : lvUnknownNumber;
}

// Reads the items back from the visible list instead of asking for the rights again, so the result
// matches what the user sees.
QList<TKLCTIDialogItem> TfrmCTIDialogBox::ShownItems() const
{
    QList<TKLCTIDialogItem> items;
    const QListWidget *list = ShownList();
    for (int i = 0; i < list->count(); ++i)
        items << TKLCTIDialogItem(list->item(i)->data(Qt::UserRole).toInt());
    return items;
}

// Runs one action and closes the dialog as accepted if it succeeded. After a failed or cancelled
// action the dialog stays open for another choice.
void TfrmCTIDialogBox::RunItem(TKLCTIDialogItem item)
{
    bool done = false;
    switch (item) {
    case klcdiQuickStart:
        // Quick start is the one item found in both lists, so the client is passed on only for a
        // known number.
        done = CTIRunKnownAction(this, klctiaQuickStart, m_info.otherNumber, m_info.known() ? m_info.client_nr : QString(),
                                 m_info.contact_nr, m_info.project_nr);
        break;
    case klcdiClientProject:
    case klcdiOpenClient:
    case klcdiGotoClient:
    case klcdiClientNote: {
        // The four actions take the same arguments and differ in the code alone; the last branch
        // is reached only by klcdiClientNote.
        const int action = item == klcdiClientProject ? klctiaClientProject
                           : item == klcdiOpenClient  ? klctiaOpenClient
                           : item == klcdiGotoClient  ? klctiaGotoClient
                                                      : klctiaClientNote;
        done = CTIRunKnownAction(this, action, m_info.otherNumber, m_info.client_nr, m_info.contact_nr,
                                 m_info.project_nr);
        break;
    }
    case klcdiNewContact: {
        // The step writes to local variables, so a cancelled one leaves the dialog's keys as they
        // were.
        QString client, contact;
        done = AddContactForCall(this, m_info.otherNumber, client, contact);
        if (done) {
            client_nr = client;
            contact_nr = contact;
        }
        break;
    }
    case klcdiContactAndProject: {
        // The new project's key is not kept in the dialog; only client and contact are handed on
        // to the caller.
        QString client, contact, project;
        done = AddContactAndCallProject(this, m_info.otherNumber, m_info.incoming, client, contact, project);
        if (done) {
            client_nr = client;
            contact_nr = contact;
        }
        break;
    }
    }
    if (done)
        accept();
}

void TfrmCTIDialogBox::lbContactClick()
{
    // Uses the client found for the call, not client_nr, which a creation step may have replaced.
    // The client is opened through an item notification instead of a direct dialog call.
    if (IsGUIDSet(m_info.client_nr))
        KLItemChanged(klitClient, klicsOpenDialogEdit, m_info.client_nr);
}

void TfrmCTIDialogBox::lbProjectClick()
{
    QString project = m_info.project_nr;
    if (IsGUIDSet(project))
        OpenProjectEdit(this, project);
}

void TfrmCTIDialogBox::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    raise();
    activateWindow();
    // The check runs only while the dialog is visible; hideEvent is the counterpart.
    TimerCheck->start();
}

void TfrmCTIDialogBox::hideEvent(QHideEvent *event)
{
    TimerCheck->stop();
    TfrmKLBaseDialog::hideEvent(event);
}

void TfrmCTIDialogBox::CheckCall()
{
    const TelephonyLine *line = CTILine();
    // A missing or closed line says nothing about the call, so the dialog stays open in that case.
    if (!line || !line->isOpen())
        return;
    // The call is looked up by its id at every tick, so the state tested is the line's present
    // one. A call that is gone or idle ends the dialog as rejected.
    const TelephonyCall *call = line->findCall(m_call.id);
    if (line->calls().isEmpty() || !call || call->state == tcsIdle)
        reject();
}

// Shows the dialog and blocks until it ends. Without a line it returns false and leaves the output
// arguments untouched.
bool ShowCTIDialogBoxFor(QWidget *owner, TelephonyLine *line, const TelephonyCall &call, QString &contactNr,
                         QString &clientNr, bool *madeContact)
{
    if (!line)
        return false;
    // Must come before the new form is constructed, because the constructor overwrites the pointer
    // through which the earlier dialog is reached.
    CloseCTIDialogBoxForm();
    TfrmCTIDialogBox form(owner ? owner : QApplication::activeWindow(), call);
    form.setWindowModality(Qt::ApplicationModal);
    const bool ok = form.exec() == QDialog::Accepted;
    // Filled after a rejection as well, then with the keys found for the call, so callers must
    // also look at the return value.
    contactNr = form.contact_nr;
    clientNr = form.client_nr;
    // If no contact was found and one was created, the keys differ and this is true; if the found
    // contact is unchanged, it is false.
    if (madeContact)
        *madeContact = IsGUIDSet(form.contact_nr) && form.contact_nr != form.Info().contact_nr;
    return ok;
}

bool CloseCTIDialogBoxForm()
{
    TfrmCTIDialogBox *form = TfrmCTIDialogBox::Current();
    if (!form)
        return false;
    // This only ends the dialog's exec(). The object lives until ShowCTIDialogBoxFor returns, so
    // Current() can still name it for a while.
    form->reject();
    return true;
}

bool AddContactForCallDialogs(QWidget *owner, const QString &number, QString &clientNr, QString &contactNr)
{
    // Cancelling the client picker or the contact dialog leads back to the question. Only
    // cancelling the question itself ends the loop with false, and the output keys are then
    // unchanged.
    for (;;) {
        const int where = askWhereToAddContact(owner);
        if (where < 0)
            return false;
        // Declared inside the loop, so a client picked in an abandoned round is not carried into
        // the next. It stays empty for the "Neuer Kunde" answer.
        QString client;
        if (where == 1) {
            TKLClientPickerArgs args;
            args.owner = owner;
            args.title = QStringLiteral("Anruf zuordnen");
            args.text = QStringLiteral("Bitte wählen Sie einen Kunden dem Sie diesen Anruf zuordnen wollen.");
            args.displayOptions = {docHideButtonNew};
            if (!ShowClientPicker(args) || !KLIsGuidKeyText(args.client_nr))
                continue;
            client = args.client_nr;
        }
        QString contact;
        if (!ShowContactEdit(owner, contact, client, number, true))
            continue;
        contactNr = contact;
        // Read back from the saved contact, because the local client is empty when the contact
        // dialog created a new one.
        clientNr = GetClientOfContact(contact);
        if (IsGUIDSet(clientNr))
            KLItemChanged(klitClient, klicsOpenDialogEdit, clientNr);
        return true;
    }
}

// Creates the contact first, then its call project. False means only that the contact dialog was
// cancelled; once a contact exists the result is true, even if the project fails, so the caller
// still receives the contact's key.
bool AddContactAndCallProjectDialogs(QWidget *owner, const QString &number, bool incoming, QString &clientNr,
                                     QString &contactNr, QString &projectNr)
{
    QString contact;
    if (!ShowContactEdit(owner, contact, QString(), number, true))
        return false;
    contactNr = contact;
    clientNr = GetClientOfContact(contact);
    if (!IsGUIDSet(clientNr))
        return true;
    QString project;
    // If no project comes about, projectNr is left as the caller passed it.
    if (!AddCallProject(owner, clientNr, QStringLiteral("Telefon"), project, false) || !KLIsGuidKeyText(project))
        return true;
    projectNr = project;
    // The direction picks the column, so a client can hold one project for incoming and another
    // for outgoing calls. Both texts take the project first and the client second, matching the
    // parameter list below.
    const QString sql = incoming
                            ? QStringLiteral("update clients set cti_incoming_project_nr = ? where client_nr = ?")
                            : QStringLiteral("update clients set cti_outgoing_project_nr = ? where client_nr = ?");
    // The time entry is started only after the update has succeeded, and the project becomes the
    // running call's project only if both worked.
    if (KLDBExecSQLParams(sql, {project, clientNr})
        && StartTimestampSimple(owner, project, QString(), QString(), false, QString(), 0))
        KLCTIState().ctiProjectNr = project;
    return true;
}

} // namespace kl
