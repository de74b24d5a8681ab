/*
 * Edits a billing period as one invoice item whose sum comes from the time stamps of the chosen
 * range. A changed date, project, user or task leads to Recalc, which makes the embedded list
 * read. Before the read beforeTreeRead hands the dialog's fields to the list as its filter, and
 * afterwards takeTotals brings minutes, sum and a proposed text back. SaveDateRange stores the
 * item and collects it in m_saved, which ShowDateRangeEdit returns to the caller. While m_noEvents
 * is set, changes to the pickers start no read, so code that fills them sets it first and restores
 * it afterwards.
 */
#include "daterangeeditdialog.h"

#include "projectitemsselectdialog.h"

#include "currencies.h"
#include "dateranges.h"
#include "billingperiodfields.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "invoiceitemsources.h"
#include "kl_clock.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "sysconfiguration.h"
#include "projectitemdialogrules.h"
#include "rights.h"
#include "timestampscommandsrun.h"
#include "timestampstree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kl {

namespace {

const QColor kMandatory(241, 176, 107);

// Switching the mark off takes the base colour from the application's palette, because the
// widget's own palette may still hold the tinted one.
void markMandatory(QWidget *w, bool on)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, on ? kMandatory.lighter(130) : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

// False for blank text and for the none key, both of which mean that nothing is chosen.
bool keySet(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

} // namespace

TFrmDateRangeEdit::TFrmDateRangeEdit(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("FrmDateRangeEdit"))
{
    setObjectName(QStringLiteral("FrmDateRangeEdit"));
    setWindowTitle(QStringLiteral("Abrechnungszeitraum"));
    SetHelpTopic(QString::fromLatin1(KLDateRangeHelpTopic));
    buildControls();
    resize(980, 660);
}

// Creates the controls first and connects most of them at the end, so the starting values set on
// the way trigger no handler. The widgets belong to their Qt parents and are not deleted by hand.
void TFrmDateRangeEdit::buildControls()
{
    auto *content = new QWidget(paMain);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(8, 6, 8, 4);

    auto *grid = new QGridLayout();
    edText = new QLineEdit(content);
    edText->setObjectName(QStringLiteral("edText"));
    auto *lbText = new QLabel(QStringLiteral("&Bezeichnung"), content);
    lbText->setBuddy(edText);
    grid->addWidget(lbText, 0, 0);
    grid->addWidget(edText, 0, 1, 1, 6);

    KLCreateBillingPeriodFields(content, edFrom, edTill);
    btnPeriod = new QToolButton(content);
    btnPeriod->setObjectName(QStringLiteral("btnPeriod"));
    btnPeriod->setText(QStringLiteral("..."));
    btnPeriod->setToolTip(QStringLiteral("Datumsbereich auswählen"));
    btnPeriod->setPopupMode(QToolButton::InstantPopup);
    auto *periods = new QMenu(btnPeriod);
    // The loop number is the enum value itself, so the periods must stay numbered from 0 to
    // kldrpCount - 1 without gaps. The handler captures p by value, as it runs long after the
    // loop.
    for (int p = 0; p < kldrpCount; ++p) {
        QAction *a = periods->addAction(KLDateRangePeriodCaption(TKLDateRangePeriod(p)));
        connect(a, &QAction::triggered, this, [this, p] { ChoosePeriod(TKLDateRangePeriod(p)); });
    }
    btnPeriod->setMenu(periods);
    auto *lbFrom = new QLabel(QStringLiteral("Von"), content);
    lbFrom->setBuddy(edFrom);
    auto *lbTill = new QLabel(QStringLiteral("Bis"), content);
    lbTill->setBuddy(edTill);
    grid->addWidget(lbFrom, 1, 0);
    grid->addWidget(edFrom, 1, 1);
    grid->addWidget(lbTill, 1, 2);
    grid->addWidget(edTill, 1, 3);
    grid->addWidget(btnPeriod, 1, 4);

    edSum = new QDoubleSpinBox(content);
    edSum->setObjectName(QStringLiteral("edSum"));
    edSum->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edSum->setGroupSeparatorShown(true);
    edSum->setDecimals(2);
    // The range includes negative sums.
    edSum->setRange(-1e12, 1e12);
    edSum->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edSum->setAlignment(Qt::AlignRight);
    auto *lbSum = new QLabel(QStringLiteral("&Summe (Netto)"), content);
    lbSum->setBuddy(edSum);
    lbCurrency = new QLabel(content);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    lbRate = new QLabel(content);
    lbRate->setObjectName(QStringLiteral("lbRate"));
    btnCalc = new QPushButton(QStringLiteral("Berechnen"), content);
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    btnCalc->setToolTip(QStringLiteral("Zeitstempelsumme berechnen"));
    // Push buttons in a QDialog are auto-default, and Enter would press one of them. Enter in a
    // date field has to reach keyPressEvent as a recalculation instead.
    btnCalc->setAutoDefault(false);
    grid->addWidget(lbSum, 2, 0);
    grid->addWidget(edSum, 2, 1);
    grid->addWidget(lbCurrency, 2, 2);
    grid->addWidget(lbRate, 2, 3, 1, 2);
    grid->addWidget(btnCalc, 2, 5);
    chkbxOnlyOpen = new QCheckBox(QStringLiteral("Nur \"noch zu verrechnende\" Zeitstempel summieren / anzeigen"),
                                  content);
    chkbxOnlyOpen->setObjectName(QStringLiteral("chkbxOnlyOpen"));
    chkbxOnlyOpen->setChecked(true);
    grid->addWidget(chkbxOnlyOpen, 3, 1, 1, 6);
    grid->setColumnStretch(6, 1);
    v->addLayout(grid);

    gbFilter = new QGroupBox(QStringLiteral("Filter"), content);
    gbFilter->setObjectName(QStringLiteral("gbFilter"));
    auto *fl = new QHBoxLayout(gbFilter);
    cbProject = new TKLPickProject(gbFilter);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    auto *lbProject = new QLabel(QStringLiteral("&Projekt"), gbFilter);
    lbProject->setBuddy(cbProject);
    fl->addWidget(lbProject);
    fl->addWidget(cbProject, 2);
    // Label and picker share a container, so Open can hide both with one call. The tasks below are
    // built the same way.
    paUser = new QWidget(gbFilter);
    auto *ul = new QHBoxLayout(paUser);
    ul->setContentsMargins(0, 0, 0, 0);
    cbUser = new TKLPickUser(paUser);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    auto *lbUser = new QLabel(QStringLiteral("&Mitarbeiter"), paUser);
    lbUser->setBuddy(cbUser);
    ul->addWidget(lbUser);
    ul->addWidget(cbUser, 1);
    fl->addWidget(paUser, 1);
    paTodo = new QWidget(gbFilter);
    auto *tl = new QHBoxLayout(paTodo);
    tl->setContentsMargins(0, 0, 0, 0);
    cbTodo = new TKLPickTodo(paTodo);
    cbTodo->setObjectName(QStringLiteral("cbTodo"));
    auto *lbTodo = new QLabel(QStringLiteral("&Aufgabe"), paTodo);
    lbTodo->setBuddy(cbTodo);
    tl->addWidget(lbTodo);
    tl->addWidget(cbTodo, 1);
    fl->addWidget(paTodo, 1);
    v->addWidget(gbFilter);

    gbTimes = new QGroupBox(QStringLiteral("Zeitstempel im Abrechnungszeitraum"), content);
    gbTimes->setObjectName(QStringLiteral("gbTimes"));
    auto *gl = new QVBoxLayout(gbTimes);
    gl->setContentsMargins(4, 4, 4, 4);
    tbTimes = new QToolBar(gbTimes);
    tbTimes->setObjectName(QStringLiteral("tbTimes"));
    tbTimes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    gl->addWidget(tbTimes);
    vtvTimes = new TqvKLTreeTimestamps(gbTimes);
    vtvTimes->setObjectName(QStringLiteral("vtvTimes"));
    vtvTimes->SetTreeGUID(QString::fromUtf16(KLDateRangeTimesTreeKey));
    vtvTimes->SetObjectname(QStringLiteral("Zeitstempel"));
    vtvTimes->SetDisplayDataWithoutMaster(false);
    vtvTimes->SetOptions({klopCreatePopupmenu, klopShowFilterVisibility, klopCreateHeaderPopupmenu});
    vtvTimes->SetColumnsAvailable({kltsNachtrag, kltsPriceExtern, kltsComment, kltsMinutes, kltsFrom,
                                   kltsPricegroupname});
    KLDateRangeInitTimesFilter(vtvTimes->Filter());
    vtvTimes->SetToolbar(tbTimes);
    gl->addWidget(vtvTimes, 1);
    vtvTimes->Loaded();
    v->addWidget(gbTimes, 1);

    // The cast is unchecked: the base dialog has to give paMain a QVBoxLayout, and paButtons
    // further down a QHBoxLayout.
    auto *mainLayout = static_cast<QVBoxLayout *>(paMain->layout());
    mainLayout->insertWidget(0, content, 1);

    btnOk->setText(QStringLiteral("&Speichern"));
    btnOk->setAutoDefault(false);
    btnSaveAndNew = new QPushButton(QStringLiteral("Speichern && &Neu"), paButtons);
    btnSaveAndNew->setObjectName(QStringLiteral("btnSaveAndNew"));
    btnSaveAndNew->setToolTip(QStringLiteral("Änderungen speichern und neuen Datensatz anlegen"));
    btnSaveAndNew->setMinimumSize(120, 27);
    btnSaveAndNew->setAutoDefault(false);
    static_cast<QHBoxLayout *>(paButtons->layout())->insertWidget(1, btnSaveAndNew);
    // "&Speichern" saves before it closes
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Taking the focus ends the editing of the field that had it before its value is saved. A
        // click made by Ctrl+Enter would otherwise leave the focus in that field.
        btnOk->setFocus();
        if (SaveDateRange())
            accept();
    });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });

    connect(btnCalc, &QPushButton::clicked, this, &TFrmDateRangeEdit::Recalc);
    // Fires for typing only, not for setText. Code that sets the text therefore calls
    // Displaystatus itself.
    connect(edText, &QLineEdit::textEdited, this, [this] { Displaystatus(); });
    connect(edSum, &QDoubleSpinBox::valueChanged, this, [this] { Displaystatus(); });
    // Uses clicked, which setChecked does not emit, so setting the box from code starts no read.
    // The state must reach the list before Recalc, because beforeTreeRead would otherwise set the
    // box back to the list's old status.
    connect(chkbxOnlyOpen, &QCheckBox::clicked, this, [this] {
        applyCheckBox();
        Recalc();
    });
    // The pickers also report values set by code; the flag keeps those from starting a read.
    edFrom->OnChange = [this](TKLPickDate *) {
        if (!m_noEvents)
            Recalc();
    };
    edTill->OnChange = [this](TKLPickDate *) {
        if (!m_noEvents)
            Recalc();
    };
    cbProject->OnSelectionChanged = [this](QObject *) {
        if (!m_noEvents)
            projectChanged();
    };
    cbUser->OnSelectionChanged = [this](QObject *) {
        if (!m_noEvents)
            Recalc();
    };
    cbTodo->OnSelectionChanged = [this](QObject *) {
        if (!m_noEvents)
            Recalc();
    };
    // These two connections enclose every read of the list, including one started from the list
    // itself, so filter and totals stay in step with the fields.
    connect(vtvTimes, &TqvKLCustomTree::OnBeforeRead, this, &TFrmDateRangeEdit::beforeTreeRead);
    connect(vtvTimes, &TqvKLCustomTree::OnAfterRead, this, &TFrmDateRangeEdit::takeTotals);
    vtvTimes->OnFilterDateChanged = [this] { treeDateFilterChanged(); };
}

void TFrmDateRangeEdit::setHeader(bool isNew)
{
    dialogheader->SetTitel(isNew ? QStringLiteral("Abrechnungszeitraum erfassen")
                                 : QStringLiteral("Abrechnungszeitraum bearbeiten"));
    dialogheader->SetText({QStringLiteral("Die Zeitstempel des Zeitraums werden summiert und mit dem "
                                          "Rechnungsposten verbunden.")});
}

// A valid item key means editing, anything else a new item. Events stay muted when this returns;
// the timer of the first showEvent turns them on again.
void TFrmDateRangeEdit::Open(TInvoiceItemRec &rec)
{
    m_noEvents = true;
    // the list's stored settings first, then the billing state of the check box
    if (!vtvTimes->IsInitialized())
        vtvTimes->Initialize(0);
    chkbxOnlyOpen->setChecked(true);
    applyCheckBox();
    paUser->setVisible(!KLIsSingleUser());
    // Without a configuration the task picker stays hidden, just as without the module or the
    // right.
    const TSysConfiguration *sys = KLSysConfiguration();
    m_todoShown = sys && sys->ModuleActiveTodo && KLHasRight(QString::fromUtf16(KLDateRangeTasksViewRight));
    paTodo->setVisible(m_todoShown);
    cbProject->setClient_nr(rec.client_nr);
    cbTodo->setProject_nr(rec.project_nr);
    if (KLIsGuidKeyText(rec.invoiceitem_nr)) {
        setHeader(false);
        m_rec = rec;
        // Unit, catalog item, quantity and internal position are fixed for a billing period,
        // whatever the stored record holds.
        m_rec.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
        m_rec.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
        m_rec.quantity = 1;
        m_rec.orderpos_intern = 1;
        // Minutes and hourly price come from the stored item and hold until the first read
        // replaces them with the totals of the list.
        m_minutes = rec.daterange_minutesneeded;
        m_pricePerHour = rec.daterange_priceperhour.value;
        showRecord();
    } else {
        setHeader(true);
        // The new key is also written into the caller's record and stays there even if the dialog
        // is cancelled.
        rec.invoiceitem_nr = NewGuidString();
        m_rec = rec;
        // The end date is passed before the start date. The project of the billing period goes
        // ahead of the item's own project if it is set.
        NewDateRange(rec.invoiceitem_nr, rec.invoice_nr, rec.daterange_till, rec.daterange_from, rec.itemdate,
                     keySet(rec.daterange_project_nr) ? rec.daterange_project_nr : rec.project_nr, rec.client_nr);
    }
}

// Replaces m_rec with a fresh record, so only the values passed in survive from the one before.
// Without an item date today is used.
void TFrmDateRangeEdit::NewDateRange(const QString &key, const QString &invoice_nr, TDateTime till, TDateTime from,
                                     TDateTime itemdate, const QString &project_nr, const QString &client_nr)
{
    TInvoiceItemRec fresh;
    fresh.invoiceitem_nr = key;
    fresh.invoice_nr = invoice_nr;
    fresh.client_nr = client_nr;
    fresh.project_nr = project_nr;
    fresh.daterange_project_nr = project_nr;
    fresh.itemdate = itemdate == 0 ? DateOf(Today()) : itemdate;
    fresh.quantity = 1;
    fresh.orderpos_intern = 1;
    fresh.itemtype = kliiElementInvoiceitem;
    fresh.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    fresh.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    fresh.daterange_from = from;
    fresh.daterange_till = till;
    m_rec = fresh;
    m_minutes = 0;
    m_pricePerHour = 0;
    showRecord();
    // One given date is enough for a read at once. SaveAndNew passes 0 for both and so starts with
    // empty dates and no read.
    if (from != 0 || till != 0) {
        const bool wasNoEvents = m_noEvents;
        m_noEvents = true;
        vtvTimes->Read();
        m_noEvents = wasNoEvents;
        TKLDateRangeTextInput t;
        t.from = from;
        t.till = till;
        // This proposal is built from the dates alone and replaces the one the read may have set.
        edText->setText(KLDateRangeProposeText(t));
    }
}

// The order matters: the client is set before the project, and the project before the user and
// task pickers that depend on it. The task key comes after its project.
void TFrmDateRangeEdit::showRecord()
{
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    cbProject->setClient_nr(m_rec.client_nr);
    cbProject->setProject_nr(keySet(m_rec.daterange_project_nr) ? m_rec.daterange_project_nr : m_rec.project_nr);
    cbUser->setProject_nr(cbProject->project_nr());
    cbTodo->setProject_nr(cbProject->project_nr());
    cbTodo->setTodo_nr(m_rec.daterange_todo_nr);
    edText->setText(m_rec.invoiceitemname.trimmed());
    // Totals are kept in ten-thousandths: a stored 1234500 is shown as 123.45.
    edSum->setValue(double(m_rec.total.value) / 10000.0);
    edFrom->setDate(m_rec.daterange_from);
    edTill->setDate(m_rec.daterange_till);
    m_currencyLcid = KLGetProjectCurrencyLcid(cbProject->project_nr());
    lbCurrency->setText(GetCurrencySymbol(m_currencyLcid));
    m_noEvents = wasNoEvents;
    Displaystatus();
}

// Takes a snapshot of the fields as they are now. Reading, proposing the text and saving all build
// their filter here, so they agree on the range as long as no field changes in between.
TKLDateRangeFilter TFrmDateRangeEdit::RangeFilter() const
{
    TKLDateRangeFilter f;
    f.client_nr = m_rec.client_nr;
    f.project_nr = cbProject->project_nr();
    f.parent_project_nr = cbProject->parent_project_nr();
    // A hidden task picker must not narrow the sum, so its key is ignored.
    f.todo_nr = m_todoShown ? cbTodo->todo_nr() : QString();
    f.user_nr = cbUser->user_nr();
    f.userShown = !KLIsSingleUser();
    f.from = edFrom->Date();
    f.till = edTill->Date();
    f.onlyOpen = chkbxOnlyOpen->isChecked();
    f.invoiceitem_nr = m_rec.invoiceitem_nr;
    return f;
}

Currency TFrmDateRangeEdit::NetSum() const
{
    // Rounding to whole cents first removes the binary error of the double: 123.45 becomes 12345
    // cents and then 1234500 ten-thousandths.
    return Currency(std::llround(edSum->value() * 100.0)) * 100;
}

// Remembers the status it has set. A different status at the next read then shows that it was
// changed in the list.
void TFrmDateRangeEdit::applyCheckBox()
{
    KLTimestampsViewCommand(vtvTimes->View, chkbxOnlyOpen->isChecked() ? pmctsFilterNotAccounted : pmctsFilterShowAll,
                            QString());
    m_appliedStatus = vtvTimes->Filter().FilterStatus;
}

void TFrmDateRangeEdit::beforeTreeRead()
{
    // a billing state chosen in the list's own menu sets the check box
    const TqvKLTreeTimestampsFilterStatus status = vtvTimes->Filter().FilterStatus;
    // Only the status for stamps not yet accounted ticks the box; every other status clears it.
    // This has to come before RangeFilter below, which reads the box.
    if (status != m_appliedStatus) {
        const QSignalBlocker block(chkbxOnlyOpen);
        chkbxOnlyOpen->setChecked(status == klfstsNotAccounted);
    }
    KLDateRangeSetTimesFilter(vtvTimes->Filter(), RangeFilter());
    // Read back after the filter is written, so that the next comparison starts from the status
    // really in force.
    m_appliedStatus = vtvTimes->Filter().FilterStatus;
}

void TFrmDateRangeEdit::treeDateFilterChanged()
{
    // The filter's own dates serve as starting values, which the next call may replace according
    // to the kind of filter. The result has to go into the fields, because beforeTreeRead takes
    // the dates from there and would otherwise bring back the old ones.
    TDateTime from = vtvTimes->Filter().FilterDateFrom;
    TDateTime till = vtvTimes->Filter().FilterDateTill;
    GetDateRangeFromFilterDate(vtvTimes->Filter().FilterDate, from, till, DateOf(Today()));
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    edFrom->setDate(from);
    edTill->setDate(till);
    m_noEvents = wasNoEvents;
}

// Runs after each read and replaces sum and text, so what the user typed there lasts only until
// the next read.
void TFrmDateRangeEdit::takeTotals()
{
    const TKLTimestampTotals &totals = vtvTimes->List().totals;
    m_minutes = totals.TotalMinutesNeeded;
    m_pricePerHour = totals.PricePerHourExtern;
    {
        // Blocked because valueChanged would call Displaystatus while the text is still the old
        // one. The call at the end sees all values updated.
        const QSignalBlocker block(edSum);
        edSum->setValue(double(totals.TotalPriceExtern) / 10000.0);
    }
    TKLDateRangeTextInput t;
    t.from = edFrom->Date();
    t.till = edTill->Date();
    // Project, task and employee enter the proposed text only where they are set as a filter.
    if (keySet(cbProject->project_nr()))
        t.projectname = KLDateRangeProjectName(cbProject->project_nr());
    t.firstEntry = vtvTimes->MinTimestamp();
    t.lastEntry = vtvTimes->MaxTimestamp();
    const TKLDateRangeFilter f = RangeFilter();
    if (keySet(f.todo_nr))
        t.tasktext = cbTodo->text();
    if (f.userShown && keySet(f.user_nr))
        t.employeetext = cbUser->text();
    edText->setText(KLDateRangeProposeText(t));
    Displaystatus();
}

// Returns nothing itself; the results arrive through beforeTreeRead and takeTotals, which the read
// calls.
void TFrmDateRangeEdit::Recalc()
{
    vtvTimes->Read();
}

// The dependent pickers get the new project before the read, since RangeFilter takes user and task
// from them.
void TFrmDateRangeEdit::projectChanged()
{
    cbUser->setProject_nr(cbProject->project_nr());
    cbTodo->setProject_nr(cbProject->project_nr());
    m_currencyLcid = KLGetProjectCurrencyLcid(cbProject->project_nr());
    lbCurrency->setText(GetCurrencySymbol(m_currencyLcid));
    Recalc();
}

// Both dates are set with events muted, so there is one read for the finished range and none with
// a new start and an old end.
void TFrmDateRangeEdit::ChoosePeriod(TKLDateRangePeriod period)
{
    TDateTime from = 0;
    TDateTime till = 0;
    KLDateRangePeriodDays(period, Today(), from, till);
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    edFrom->setDate(from);
    edTill->setDate(till);
    m_noEvents = wasNoEvents;
    Recalc();
}

bool TFrmDateRangeEdit::SaveDateRange()
{
    TKLDateRangeSaveInput in;
    // The settings are taken first, and the values from the dialog are then written over them.
    KLDateRangeTakeSettings(in);
    in.project_nr = cbProject->project_nr();
    in.todo_nr = RangeFilter().todo_nr;
    in.itemtext = edText->text();
    in.itemdate = m_rec.itemdate;
    in.from = edFrom->Date();
    in.till = edTill->Date();
    in.minutes = m_minutes;
    in.netsum = NetSum();
    in.pricePerHour = m_pricePerHour;
    // Works on a copy, so a failed save leaves m_rec as it was and the dialog can stay open for
    // another try.
    TInvoiceItemRec rec = m_rec;
    TKLDateRangeTimesLink link;
    if (!KLSaveDateRange(this, rec, in, RangeFilter(), link))
        return false;
    m_rec = rec;
    // Each successful save adds an entry, so several items can be collected with "Speichern &&
    // &Neu" before the dialog closes.
    m_saved.push_back({rec, link});
    return true;
}

bool TFrmDateRangeEdit::SaveAndNew()
{
    if (!SaveDateRange())
        return false;
    setHeader(true);
    const TInvoiceItemRec last = m_rec;
    // Invoice, client and the project now chosen carry over to the next item. The zeros leave both
    // dates empty and make today the item date.
    NewDateRange(NewGuidString(), last.invoice_nr, 0, 0, 0, cbProject->project_nr(), last.client_nr);
    edText->setFocus();
    return true;
}

// The one place that derives marks, rate text and save buttons from the current values, so it has
// to run after any change to them.
void TFrmDateRangeEdit::Displaystatus()
{
    if (!edText)
        return;
    m_status = KLDateRangeStatusOf(edText->text(), NetSum(), m_minutes, m_pricePerHour, m_currencyLcid);
    markMandatory(edText, m_status.textMandatory);
    markMandatory(edSum, m_status.sumMandatory);
    lbRate->setText(m_status.rateText);
    btnOk->setEnabled(m_status.saveEnabled);
    btnSaveAndNew->setEnabled(m_status.saveEnabled);
    // Decided by the focus at the moment of the call: the list is disabled while the cursor is in
    // a date field.
    vtvTimes->setEnabled(!(edFrom->hasFocus() || edTill->hasFocus()));
}

void TFrmDateRangeEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With a disabled button the key is not swallowed here but goes on to the tests below. If both
    // modifiers are held, Ctrl is tried first.
    if (enter && (event->modifiers() & Qt::ControlModifier) && btnOk->isEnabled()) {
        btnOk->click();
        return;
    }
    if (enter && (event->modifiers() & Qt::ShiftModifier) && btnSaveAndNew->isEnabled()) {
        btnSaveAndNew->click();
        return;
    }
    // Enter in a date field recalculates and must not reach the base dialog, where it could press
    // the default button.
    if (enter && (edFrom->hasFocus() || edTill->hasFocus())) {
        Recalc();
        return;
    }
    TfrmKLBaseDialog::keyPressEvent(event);
}

void TFrmDateRangeEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // A window can be shown again, for example after being hidden; only the first time starts the
    // read.
    if (m_firstShown)
        return;
    m_firstShown = true;
    setProperty("klBusy", true);
    applyCheckBox();
    // Focus outside the date fields also keeps the list enabled in Displaystatus.
    btnCalc->setFocus();
    // the embedded list reads once the window is up
    QTimer::singleShot(0, this, [this] {
        // Events are turned on only now, after all fields have been filled. As the timer is tied
        // to this dialog, it does not fire once the dialog is destroyed.
        m_noEvents = false;
        Recalc();
        setProperty("klBusy", false);
    });
}

// Needs a valid invoice key and an item key that is either empty or valid; otherwise it returns
// false without opening the dialog. False can also follow a cancel after items were saved, so the
// caller has to look at `saved` as well.
bool ShowDateRangeEdit(QWidget *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved)
{
    saved.clear();
    if (!KLIsGuidKeyText(rec.invoice_nr) || (!rec.invoiceitem_nr.isEmpty() && !KLIsGuidKeyText(rec.invoiceitem_nr)))
        return false;
    TFrmDateRangeEdit form(owner ? owner : QApplication::activeWindow());
    form.Open(rec);
    const bool ok = form.exec() == QDialog::Accepted;
    saved = form.Saved();
    if (!saved.empty())
        rec = ok ? form.Record() : saved.back().rec;
    return ok;
}

// Has to run before the first use of these hooks, so that the callers can open the dialogs without
// knowing their classes.
void KLInstallInvoiceItemSourceDialogs()
{
    // The owner arrives as void* and is cast back unchecked, so callers must pass a QWidget
    // pointer. The end date stands before the start date here too.
    KLProjectItemsSelectHook().set([](void *owner, const QString &client_nr, const QString &project_nr,
                                      TDateTime till, TDateTime from, const QString &searchText, QString &keys,
                                      const QString &user_nr) {
        return ShowProjectItemsSelect(static_cast<QWidget *>(owner), client_nr, project_nr, till, from, searchText,
                                      keys, user_nr);
    });
    KLDateRangeEditHook().set([](void *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved) {
        return ShowDateRangeEdit(static_cast<QWidget *>(owner), rec, saved);
    });
}

} // namespace kl
