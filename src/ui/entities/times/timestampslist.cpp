/*
 * Builds a modal window around one time-entry tree, with a box above it that shows what the list
 * covers. The constructor creates the widgets, Prepare fills the fields and writes the tree's
 * filter, and the first show event starts the read, so Prepare has to come before the window is
 * shown. After each read the tree signals back and Displaystatus puts the dates of the entries
 * found into the two date fields. ShowTimestampsList runs this sequence for callers and returns
 * the dialog's result.
 */
#include "timestampslist.h"
#include "timestampstreeext.h"

#include "timestampslistwindow.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kTimesListTreeGuid = QStringLiteral("{7F8004C2-03B8-473C-9EF2-23BA9448CC04}");
const QLatin1StringView kRightShowInvoices{"{E0D7D63F-7E23-4493-BA22-742B7A39F839}"};
const QLatin1StringView kRightViewTasksOfList{"{E5573A42-083E-4E4E-9ACA-2C1F97982384}"};

// Both tests must hold, so a key that is set but is not written as a GUID counts as no key and
// leaves its filter row hidden.
bool listKeySet(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// Answers true as long as the user's rights are not loaded; a row is held back only once the
// rights are there and lack this one.
bool mayList(QLatin1StringView right)
{
    return !KLUserRightsLoaded() || KLHasRight(QString(right));
}

// Puts label and field pairs side by side in one panel. The fields arrive without a parent and get
// the panel as theirs here, so Qt deletes them with it. The stretch of 1 lets the fields share the
// spare width while the labels keep their own.
QWidget *filterRow(QWidget *parent, const char *name, std::initializer_list<std::pair<const char *, QWidget *>> fields)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 2, 0, 2);
    for (const auto &[label, field] : fields) {
        row->addWidget(new QLabel(QString::fromUtf8(label), panel));
        field->setParent(panel);
        row->addWidget(field, 1);
    }
    return panel;
}

} // namespace

TfrmTimestamps::TfrmTimestamps(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("frmTimestamps"))
{
    setWindowTitle(QStringLiteral("Zeitstempel"));
    dialogheader->SetTitel(QStringLiteral("Zeitstempelliste"));
    btnOk->setText(QStringLiteral("Drucken"));
    btnCancel->setText(QStringLiteral("Schließen"));
    // Removes the connections from the button to this window, so a click no longer does what the
    // base dialog had wired to it. This must stand before the next connect, which has the same
    // receiver and would otherwise be removed too.
    disconnect(btnOk, nullptr, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });

    auto *content = new QWidget(paMain);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);

    gbFilter = new QGroupBox(QStringLiteral("Filter"), content);
    gbFilter->setObjectName(QStringLiteral("gbFilter"));
    auto *filters = new QVBoxLayout(gbFilter);
    // The pick fields start without a parent; filterRow below adopts them.
    edDaterange_start = new TKLPickDate();
    edDaterange_start->setObjectName(QStringLiteral("edDaterange_start"));
    edDaterange_start->setToolTip(QStringLiteral("Abrechnungsbeginn"));
    edDaterange_end = new TKLPickDate();
    edDaterange_end->setObjectName(QStringLiteral("edDaterange_end"));
    edDaterange_end->setToolTip(QStringLiteral("Abrechnungsende"));
    cbClient = new TKLPickClient();
    cbClient->setObjectName(QStringLiteral("cbClient"));
    paInvoice = filterRow(gbFilter, "paInvoice",
                          {{"Von", edDaterange_start}, {"Bis", edDaterange_end}, {"Kunde", cbClient}});
    cbTodo = new TKLPickTodo();
    cbTodo->setObjectName(QStringLiteral("cbTodo"));
    paTodo = filterRow(gbFilter, "paTodo", {{"Aufgabe", cbTodo}});
    cbProject = new TKLPickProject();
    cbProject->setObjectName(QStringLiteral("cbProject"));
    paProject = filterRow(gbFilter, "paProject", {{"Projekt", cbProject}});
    filters->addWidget(paInvoice);
    filters->addWidget(paTodo);
    filters->addWidget(paProject);
    column->addWidget(gbFilter);

    auto *gbTimes = new QWidget(content);
    gbTimes->setObjectName(QStringLiteral("gbTimes"));
    auto *times = new QVBoxLayout(gbTimes);
    times->setContentsMargins(0, 0, 0, 0);
    tbtimes = new QToolBar(gbTimes);
    tbtimes->setObjectName(QStringLiteral("tbtimes"));
    tbtimes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    times->addWidget(tbtimes);
    vtvTimes = new TqvKLTreeTimestampsExt(gbTimes);
    vtvTimes->setObjectName(QStringLiteral("vtvTimes"));
    vtvTimes->SetTreeGUID(kTimesListTreeGuid);
    vtvTimes->SetObjectname(QStringLiteral("Zeitstempel"));
    vtvTimes->SetToolbar(tbtimes);
    vtvTimes->SetDisplayDataWithoutMaster(false);
    times->addWidget(vtvTimes, 1);
    column->addWidget(gbTimes, 1);

    // The content is already a child of paMain, but only this layout gives it its place and size.
    // The item taken out belongs to the caller, hence the delete.
    if (auto *main = qobject_cast<QVBoxLayout *>(paMain->layout())) {
        // the content takes the place of the panel's stretch, above the bevel
        delete main->takeAt(0);
        main->insertWidget(0, content, 1);
    }
    // Connected before any read can be started by Prepare's callers, so the first read already
    // updates the date fields.
    connect(vtvTimes, &TqvKLCustomTree::OnAfterRead, this, [this] { Displaystatus(); });
    vtvTimes->Loaded();
    resize(1000, 700);
}

void TfrmTimestamps::Prepare(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                             const QString &todo_nr, bool read_only, TDateTime date_from, TDateTime date_till,
                             TqvKLTreeTimestampsFilterStatus filter_status,
                             TFilterBookingArchive filter_booking_archive)
{
    // From here on period.client_nr stands in for the client_nr argument. The client field, the
    // row's visibility, the filter and the header text all use it, so they agree on one client.
    const TKLTimestampsListPeriod period =
        KLTimestampsListPeriod(invoice_nr, client_nr, project_nr, date_from, date_till);
    cbClient->SetKey(period.client_nr);
    cbProject->SetKey(project_nr);
    cbTodo->SetKey(todo_nr);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a loaded configuration both modules count as active.
    const bool invoicesModule = !sys || sys->ModuleActiveInvoice;
    const bool tasksModule = !sys || sys->ModuleActiveTodo;
    // This row holds the dates as well as the client. An invoice key shows it without further
    // conditions; otherwise it takes a client, the active invoice module and the right together. A
    // call with only a task key whose period yields no client therefore hides the dates too.
    paInvoice->setVisible(listKeySet(invoice_nr)
                          || (listKeySet(period.client_nr) && invoicesModule && mayList(kRightShowInvoices)));
    paProject->setVisible(listKeySet(project_nr));
    paTodo->setVisible(listKeySet(todo_nr) && tasksModule && mayList(kRightViewTasksOfList));
    edDaterange_start->setDate(period.from);
    edDaterange_end->setDate(period.till);

    // The tree is initialized once; a further Prepare on the same window only rewrites the filter.
    if (!vtvTimes->IsInitialized())
        vtvTimes->Initialize(0);
    // A reference into the tree, so each assignment changes the filter that the later Read works
    // with.
    TKLTimestampsFilter &f = vtvTimes->Filter();
    f.FilterDateFrom = period.from;
    f.FilterDateTill = period.till;
    // The date filter kind is derived from the two dates just stored and has to be set together
    // with them, or kind and range would disagree.
    f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, period.from, period.till);
    f.FilterBookingArchive = filter_booking_archive;
    f.FilterStatus = filter_status;
    f.FilterInvoice_Nr = invoice_nr;
    f.MasterClient_Nr = period.client_nr;
    f.MasterProject_Nr = project_nr;
    f.MasterTodo_Nr = todo_nr;
    vtvTimes->SetReadOnly(read_only);
    dialogheader->SetText({KLTimestampsListHeaderText(invoice_nr, period.client_nr, project_nr, todo_nr)});
}

// The flag is set before the read starts, so a show event arriving meanwhile or afterwards does
// not read a second time.
void TfrmTimestamps::ReadList()
{
    m_read = true;
    vtvTimes->Read(QString());
}

// Reads only on the first show, and not at all if ReadList was called before. The title is rebuilt
// from its plain text each time, so the appended workgroups do not pile up.
void TfrmTimestamps::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Zeitstempel")));
    if (!m_read)
        ReadList();
}

// The fields may not exist yet when the base class asks for the status, hence the guard. Only the
// displayed dates change here; the filter keeps the period set by Prepare.
void TfrmTimestamps::Displaystatus()
{
    if (!vtvTimes || !edDaterange_start)
        return;
    // A day number of zero means that the read gave no date, and the field then keeps the date
    // from Prepare. The end date follows the same rule on its own.
    if (vtvTimes->MinTimestamp().days() > 0)
        edDaterange_start->setDate(vtvTimes->MinTimestamp());
    if (vtvTimes->MaxTimestamp().days() > 0)
        edDaterange_end->setDate(vtvTimes->MaxTimestamp());
}

// Neither accepts nor closes the dialog, so the list can be printed repeatedly.
void TfrmTimestamps::btnOkClick()
{
    vtvTimes->ExecuteActionPrint(QString(), QString());
}

// The window lives on the stack and is gone when the call returns. exec shows it and so triggers
// the first read, which is why the filters are handed over before.
bool ShowTimestampsList(QWidget *owner, const QString &invoice_nr, const QString &client_nr,
                        const QString &project_nr, const QString &todo_nr, bool read_only, TDateTime date_from,
                        TDateTime date_till, TqvKLTreeTimestampsFilterStatus filter_status,
                        TFilterBookingArchive filter_booking_archive)
{
    TfrmTimestamps window(owner);
    window.Prepare(invoice_nr, client_nr, project_nr, todo_nr, read_only, date_from, date_till, filter_status,
                   filter_booking_archive);
    return window.exec() == QDialog::Accepted;
}

} // namespace kl
