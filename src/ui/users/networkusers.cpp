/*
 * Shows a dialog that lists the directory's accounts matching a search text and hands back one
 * login name or a set of checked accounts. Showing the dialog or pressing the search button starts
 * a short timer, whose handler reads the whole directory on the GUI thread and adds matches one by
 * one. Events are processed between accounts, so other handlers run in the middle of a read;
 * NoEvents marks that time and keeps a second read or a reject out. The entry procedures at the
 * end run the dialog, copy the result out and delete it.
 */
#include "networkusers.h"

#include "kl_cursor.h"
#include "kl_datalistview.h"
#include "kl_notifier.h"
#include "kl_searchpicker.h"
#include "networkuserrules.h"
#include "sysinfo.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

QWidget *ownerOrActive(QWidget *owner)
{
    return owner ? owner : QApplication::activeWindow();
}

// The wait cursor while the directory is read, restored afterwards.
class TWaitCursor {
public:
    // The old cursor is kept, not a fixed default, so a cursor set by a caller comes back when the
    // scope ends.
    TWaitCursor() : m_saved(CurrentCursorHost().screenCursor())
    {
        CurrentCursorHost().setScreenCursor(TCursor::crHourGlass);
    }
    ~TWaitCursor() { CurrentCursorHost().setScreenCursor(m_saved); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    TCursor m_saved;
};

} // namespace

TfrmUserSelectionNetwork::TfrmUserSelectionNetwork(QWidget *owner, bool checkBoxes,
                                                   std::shared_ptr<DirectoryUserSource> source)
    : QDialog(owner), m_source(source ? std::move(source) : CurrentDirectoryUserSource()),
      m_domain(GetJoinedDomainName()), m_checkBoxes(checkBoxes)
{
    setObjectName(QStringLiteral("frmUserSelectionNetwork"));
    setWindowTitle(QStringLiteral("Netzwerkbenutzer"));
    // The system menu only: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(420, 460);
    // Busy until the first enumeration has ended (hosts that show the dialog wait for it).
    setProperty("klBusy", true);

    auto *outer = new QVBoxLayout(this);
    gbUsers = new QGroupBox(KLNetworkUserGroupCaption(m_domain), this);
    gbUsers->setObjectName(QStringLiteral("gbUsers"));
    auto *group = new QVBoxLayout(gbUsers);

    edFilterUsername = new TKLSearchEdit(gbUsers);
    edFilterUsername->setObjectName(QStringLiteral("edFilterUsername"));
    edFilterUsername->setToolTip(QStringLiteral("Benutzersuche"));
    edFilterUsername->SetEmptyText(QStringLiteral("Suche nach Benutzer/Name/Vorname"));
    // Restarting a running timer only moves its deadline, so quick repeated clicks end in one
    // read. ShowTimer is created further down, which is fine because the lambda reads the member
    // only on a click.
    edFilterUsername->setOnButtonClick([this](TMFCustomButtonEdit *) { ShowTimer->start(); });
    group->addWidget(edFilterUsername);

    lvUsers = new TqvListView(gbUsers);
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    lvUsers->setColumnCount(1);
    lvUsers->setHeaderLabels({QStringLiteral("Benutzername")});
    lvUsers->header()->setStretchLastSection(true);
    lvUsers->setRootIsDecorated(false);
    lvUsers->ColumnSort = false;
    lvUsers->SetCheckboxes(m_checkBoxes);
    lvUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    group->addWidget(lvUsers, 1);
    outer->addWidget(gbUsers, 1);

    pmUsers = new QMenu(this);
    pmUsers->setObjectName(QStringLiteral("pmUsers"));
    pmUsers->addAction(QStringLiteral("Alle auswählen"), this, [this] { miSelectAllClick(); });
    pmUsers->addAction(QStringLiteral("Alle abwählen"), this, [this] { miDeselectAllClick(); });
    connect(lvUsers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmUsers->popup(lvUsers->viewport()->mapToGlobal(pos)); });
    connect(lvUsers, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateState(); });
    connect(lvUsers, &TqvListView::OnToggle, this, [this] { UpdateState(); });
    connect(lvUsers, &QTreeWidget::itemDoubleClicked, this, [this] { btnOkClick(); });

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // This state doubles as the mark that the first read has ended: reject() tests it, and
    // ShowTimerTimer() sets it.
    btnCancel->setEnabled(false);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // The qualified call goes past this class's own reject(); the button's enabled state is the
    // guard here.
    connect(btnCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    ShowTimer = new QTimer(this);
    ShowTimer->setObjectName(QStringLiteral("ShowTimer"));
    ShowTimer->setInterval(100);
    ShowTimer->setSingleShot(true);
    connect(ShowTimer, &QTimer::timeout, this, [this] { ShowTimerTimer(); });
    UpdateTimer = new QTimer(this);
    UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    // Not single-shot: once the first read has started it, it refreshes the Ok button and the
    // count twice a second, whether or not the list sent a signal.
    UpdateTimer->setInterval(500);
    connect(UpdateTimer, &QTimer::timeout, this, [this] { UpdateState(); });
}

TfrmUserSelectionNetwork::~TfrmUserSelectionNetwork()
{
    // The list empties itself while it is destroyed: its signals must not
    // reach the half-destroyed form.
    lvUsers->disconnect(this);
    if (lvUsers->selectionModel())
        lvUsers->selectionModel()->disconnect(this);
}

void TfrmUserSelectionNetwork::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring and the first read happen once; hiding and showing the dialog again keeps its place
    // and its entries.
    if (m_shown)
        return;
    m_shown = true;
    if (QWidget *owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        // Puts centre on centre: an owner frame at (100,100) of 800 x 600 has its centre at
        // (499,399), a 420 x 460 dialog at (209,229), so it moves to (290,170).
        move(frame.center() - rect().center());
    }
    // The read starts from the event loop and not in this handler, so the window can appear before
    // the directory is asked.
    ShowTimer->start();
    UpdateState();
}

void TfrmUserSelectionNetwork::reject()
{
    // Until the first enumeration ends there is nothing to cancel to (the
    // button is disabled); Escape and the close box wait as well.
    if (NoEvents || !btnCancel->isEnabled())
        return;
    QDialog::reject();
}

void TfrmUserSelectionNetwork::ShowTimerTimer()
{
    ShowTimer->stop();
    // AddUser() processes events, so the timer can fire during a read. That request is dropped,
    // not postponed; going on would clear the list while the outer read is filling it.
    if (NoEvents)
        return;
    QString error;
    {
        // The inner block ends before the error box, which therefore opens with the normal cursor
        // back and NoEvents cleared.
        TWaitCursor wait;
        lvUsers->Clear();
        NoEvents = true;
        error = m_source->enumerate([this](const TKLDirectoryAccount &account) {
            AddUser(account);
            return true;
        });
        NoEvents = false;
    }
    // After an error the entries read so far stay; the dialog goes on as
    // after a complete read so that it can be searched again or left.
    btnCancel->setEnabled(true);
    UpdateState();
    UpdateTimer->start();
    // Cleared ahead of a possible error box, so a waiting host does not depend on that box being
    // closed. Later searches do not set it again.
    setProperty("klBusy", false);
    if (!error.isEmpty())
        ShowErrorBox(error, windowTitle());
}

void TfrmUserSelectionNetwork::AddUser(const TKLDirectoryAccount &account)
{
    if (KLNetworkUserMatches(account, edFilterUsername->Searchtext())) {
        // RowCount() is read before the row exists, so the first match is captioned "1. ". Numbers
        // count matches, not accounts read.
        TListviewDataItem *item =
            lvUsers->AddDataitem(KLNetworkUserCaption(lvUsers->RowCount(), account), QString(), 0, -1);
        // The plain names are kept beside the caption, since the results must not carry its
        // counter and brackets.
        item->string1 = account.name;
        item->string2 = account.fullName;
    }
    lvUsers->viewport()->update();
    UpdateState();
    // Runs for accounts that do not match as well, which keeps the window alive through a long
    // read with few hits.
    QCoreApplication::processEvents();
}

void TfrmUserSelectionNetwork::UpdateState()
{
    // Without check boxes the count is passed as 0, so only a selected entry can enable Ok; with
    // them, a selection alone is not enough.
    btnOk->setEnabled(KLNetworkUserOkEnabled(m_checkBoxes, lvUsers->SelectedDataitem() != nullptr,
                                             m_checkBoxes ? lvUsers->CheckCount() : 0));
    gbUsers->setTitle(KLNetworkUserCountCaption(lvUsers->RowCount(), m_domain));
}

void TfrmUserSelectionNetwork::btnOkClick()
{
    // A double-click arrives here without passing the button, so the state is worked out afresh;
    // with check boxes and nothing checked, it does nothing.
    UpdateState();
    if (btnOk->isEnabled())
        accept();
}

void TfrmUserSelectionNetwork::miSelectAllClick()
{
    lvUsers->CheckAll();
    UpdateState();
}

void TfrmUserSelectionNetwork::miDeselectAllClick()
{
    lvUsers->UncheckAll();
    UpdateState();
}

QString TfrmUserSelectionNetwork::SelectedAccountName() const
{
    const TListviewDataItem *item = lvUsers->SelectedDataitem();
    // Without a selection the result is empty, which the caller takes as "keep the old name".
    return item ? item->string1.trimmed() : QString();
}

std::vector<TKLDirectoryAccount> TfrmUserSelectionNetwork::CheckedAccounts() const
{
    std::vector<TKLDirectoryAccount> checked;
    for (int i = 0; i < lvUsers->RowCount(); ++i) {
        const TListviewDataItem *item = lvUsers->GetDataitem(i);
        // Rows are visited from top to bottom, so the result keeps the list's order whatever order
        // the boxes were ticked in.
        if (item && item->Checked())
            checked.push_back({item->string1, item->string2});
    }
    return checked;
}

// ---- entry procedures

bool ShowNetworkUserSelection(QWidget *owner, QString &loginName)
{
    // The form can be destroyed with its owner while exec() runs; the QPointer is then null, and
    // both the reading of the result and the delete are skipped.
    QPointer<TfrmUserSelectionNetwork> form = new TfrmUserSelectionNetwork(ownerOrActive(owner), false);
    form->myUsername = loginName;
    const bool ok = form->exec() == QDialog::Accepted;
    if (form) {
        if (ok) {
            const QString chosen = form->SelectedAccountName();
            // An empty choice leaves loginName as it was, though the function still returns true.
            if (!chosen.isEmpty())
                loginName = chosen;
        }
        delete form.data();
    }
    return ok;
}

bool ShowNetworkUserMultiSelection(QWidget *owner, QStringList &list)
{
    QPointer<TfrmUserSelectionNetwork> form = new TfrmUserSelectionNetwork(ownerOrActive(owner), true);
    const bool ok = form->exec() == QDialog::Accepted;
    if (form) {
        if (ok) {
            const auto checked = form->CheckedAccounts();
            // The caller's list is replaced, not extended, and stays untouched on cancel or when
            // nothing is checked.
            if (!checked.empty())
                list = KLNetworkUserResultLines(checked);
        }
        delete form.data();
    }
    return ok;
}

} // namespace kl
