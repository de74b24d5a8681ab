// The edit dialog of one stored time entry.

#include "timestampeditdialog.h"

#include "datefunc.h"
#include "guidtext.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_datetimeedit.h"
#include "kl_desktopinteraction.h"
#include "kl_durationedit.h"
#include "kl_label.h"
#include "kl_mainwindowrequests.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "kl_sqlcombobox.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "pricetables.h"
#include "rightsfilters.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "tasksfrom.h"
#include "timeentrywidgets.h"
#include "timestampscommandsrun.h"
#include "timestampsmenus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kl {

namespace timestampedit {

using namespace timeentrywidgets;
namespace rights = timestampsmenurights;

// Rights tested in buildControls: without the first the activity row is hidden, without the second
// the work area panel, without the third the text phrase checkbox.
constexpr char16_t kRightViewActivities[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";
constexpr char16_t kRightViewWorkareas[] = u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}";
constexpr char16_t kRightTextphrase[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";
// The warning tint of a pause longer than the span.
constexpr TColor kPauseWarningBase = 6604796;

bool has(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// The whole part of a value counts days and the fraction is the time of day: 45000.75 splits into
// day 45000 and 0.75, which is 18:00. DisplayData splits a stored moment this way for the date and
// time edits, and Values() adds the two parts up again.
TDateTime dayPart(TDateTime v) { return TDateTime(std::floor(v.days())); }
TDateTime timePart(TDateTime v) { return TDateTime(v.days() - std::floor(v.days())); }

QString money(Currency value)
{
    // The raw amount carries four decimal places: 12345678 stands for 1234.5678 and is shown as
    // "1.234,57".
    return QLocale(QLocale::German).toString(double(value) / 10000.0, 'f', 2);
}

// Replaces the Base role alone, the background of input fields, and keeps the rest of the widget's
// palette. RefreshModifiedState passes the normal window colour as well as the highlights, which
// is how a mark disappears once the value is right.
void paint(QWidget *w, const QColor &base)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

// Read-only instead of disabled keeps the normal text colour, and without a focus policy the field
// is skipped by Tab and by clicks.
QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = addNamed(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(100);
    return e;
}

// The label starts hidden; RefreshModifiedState shows it when its condition holds for the entry.
TqvKLLabelMessage *message(QWidget *parent, const char *name, TKLLabelMessageType type)
{
    auto *l = addNamed(new TqvKLLabelMessage(parent), name);
    l->SetMessageType(type);
    l->setWordWrap(true);
    l->hide();
    return l;
}

} // namespace timestampedit

// A slot may be empty. setOpenButtons then hides the button that belongs to it, and the click
// handler tests the slot once more before calling it.
KL_DEFINE_SLOT(KLTimeEditOpenProjectHook)
KL_DEFINE_SLOT(KLTimeEditOpenUserHook)
KL_DEFINE_SLOT(KLTimeEditOpenInvoiceHook)

using namespace timestampedit;

// Sets up the form around an empty timestamp object; the entry itself arrives later through
// LoadObject. The object has to be set before anything calls objTimestamp(), and the extra text is
// kept until DisplayData appends it to the stored comment.
TfrmTimestampEdit::TfrmTimestampEdit(QWidget *owner, TKLAutoCommentPos autoCommentPos, const QString &extra)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmTimeEdit")), AutoCommentPos(autoCommentPos), comment(extra)
{
    setWindowTitle(QStringLiteral("Zeitstempel bearbeiten"));
    dialogheader->SetTitel(QStringLiteral("Zeitstempel bearbeiten"));
    dialogheader->SetText({QStringLiteral("Hier können Sie einen erfassten Zeitstempel nachträglich bearbeiten.")});
    SetHelpTopic(QStringLiteral("timestamp_edit.htm"));
    SetObject(std::make_unique<TKLObjectTimestampDB>(KLDBMainConnection()));
    btnSave->show();
    // Save and new is reached by Shift+Enter only (the base form's keys).
    btnSaveAndNew->hide();
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    buildControls();
    // Starting a running timer restarts it, so a burst of changes ends in one price lookup 10 ms
    // after the last of them. RecalcTotal and the picker handler start it, so it must exist before
    // any of the handlers connected in buildControls can run.
    TimerRecalcPrice = new QTimer(this);
    TimerRecalcPrice->setSingleShot(true);
    TimerRecalcPrice->setInterval(10);
    connect(TimerRecalcPrice, &QTimer::timeout, this, &TfrmTimestampEdit::RecalcPrice);
    resize(640, 620);
}

TKLObjectTimestampDB *TfrmTimestampEdit::objTimestamp() const
{
    // The cast is unchecked and relies on the constructor having set an object of exactly this
    // type. It passes a null object through, which RefreshModifiedState tests for.
    return static_cast<TKLObjectTimestampDB *>(Object());
}

// Creates the controls from top to bottom, then sets what modules and rights allow, and connects
// the handlers last, so that filling the combo boxes here does not start a recalculation on a
// half-built form.
void TfrmTimestampEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);
    QWidget *top = paMain;

    lbMessageBookingArchive = message(top, "lbMessageBookingArchive", kllbmtWarning);
    lbMessageBookingArchive->setText(QStringLiteral("Dieser Zeitstempel wurde bereits in einem Buchungsarchiv "
                                                    "festgeschrieben und kann nicht mehr geändert werden."));
    form->addWidget(lbMessageBookingArchive);

    cbTodo = addNamed(new TKLPickTodo(top), "cbTodo");
    btnEditTodo = toolButton(top, "btnEditTodo", QStringLiteral("…"), QStringLiteral("Aufgabe öffnen"));
    paTodo = captionRow(top, "paTodo", QStringLiteral("&Aufgabe"), {cbTodo, btnEditTodo});
    form->addWidget(paTodo);
    cbUser = addNamed(new TKLPickUser(top), "cbUser");
    btnEditUser = toolButton(top, "btnEditUser", QStringLiteral("…"), QStringLiteral("Mitarbeiter öffnen"));
    paUser = captionRow(top, "paUser", QStringLiteral("Mitarbeiter"), {cbUser, btnEditUser});
    form->addWidget(paUser);
    cbProject = addNamed(new TKLPickProject(top), "cbProject");
    cbProject->SetDisplayOptions({dopShowClientname, dopShowParentProjectname, dopShowProjectnumber,
                                  dopFilterByClient, dopAllowTimeAccountsOnly});
    btnEditProject = toolButton(top, "btnEditProject", QStringLiteral("…"), QStringLiteral("Projekt öffnen"));
    paProject = captionRow(top, "paProject", QStringLiteral("&Projekt"), {cbProject, btnEditProject});
    form->addWidget(paProject);
    lbMessageProjectInactive = message(top, "lbMessageProjectInactive", kllbmtWarning);
    form->addWidget(lbMessageProjectInactive);

    paDetail = addNamed(new QWidget(top), "paDetail");
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(4);
    lbMessageTimezone = message(paDetail, "lbMessageTimezone", kllbmtInfo);
    detail->addWidget(lbMessageTimezone);
    // The fixed width matters to captionRow: with a date and a time edit both fixed, neither
    // stretches and the pair stays together next to its caption.
    const auto dateEdit = [this](const char *name) {
        auto *e = addNamed(new TqvKLDateTimeEdit(paDetail), name);
        e->setDataType(dtDate);
        e->setFixedWidth(100);
        return e;
    };
    edDateFrom = dateEdit("edDateFrom");
    edTimeFrom = timeEdit(paDetail, "edTimeFrom");
    detail->addWidget(captionRow(paDetail, "paFrom", QStringLiteral("&Von"), {edDateFrom, edTimeFrom}));
    edDateTill = dateEdit("edDateTill");
    edTimeTill = timeEdit(paDetail, "edTimeTill");
    detail->addWidget(captionRow(paDetail, "paTill", QStringLiteral("&Bis"), {edDateTill, edTimeTill}));
    edMinutesPause = durationEdit(paDetail, "edMinutesPause", klddmTextualShort);
    edMinutesPause->setToolTip(QStringLiteral("Pause z.B. \"1.5\" , \"8h 20m\", \"30min\" oder \"2:25\""));
    detail->addWidget(captionRow(paDetail, "paPause", QStringLiteral("Pause"), {edMinutesPause}));
    edTotal = durationEdit(paDetail, "edTotal", klddmTime);
    // The user cannot type here, but the field is more than a display: ControlsToObject stores its
    // minutes and RecalcPrice charges by them. RecalcTotal must therefore have run before either
    // of them reads it.
    edTotal->setEnabled(false);
    detail->addWidget(captionRow(paDetail, "paTotal", QStringLiteral("Arbeitszeit"), {edTotal}));

    paDetails = addNamed(new QWidget(paDetail), "paDetails");
    auto *dl = new QVBoxLayout(paDetails);
    dl->setContentsMargins(0, 0, 0, 0);
    paPrices = addNamed(new QWidget(paDetails), "paPrices");
    auto *pl = new QHBoxLayout(paPrices);
    pl->setContentsMargins(0, 0, 0, 0);
    edPricePerBillingunit = readOnly(paPrices, "edPricePerBillingunit");
    edBillingUnit = readOnly(paPrices, "edBillingUnit");
    edPrice = readOnly(paPrices, "edPrice");
    auto *priceLabel = new QLabel(QStringLiteral("Preis/Einheit"), paPrices);
    priceLabel->setMinimumWidth(110);
    pl->addWidget(priceLabel);
    pl->addWidget(edPricePerBillingunit);
    pl->addWidget(new QLabel(QStringLiteral("Abr.einheit"), paPrices));
    pl->addWidget(edBillingUnit);
    pl->addWidget(new QLabel(QStringLiteral("Preis"), paPrices));
    pl->addWidget(edPrice);
    pl->addStretch();
    dl->addWidget(paPrices);
    cbAccountState = addNamed(new QComboBox(paDetails), "cbAccountState");
    // The index is the stored state: 0, 1 and 2 in this order. Values() returns the current index
    // as the state and RefreshModifiedState hides the prices for index 1, so reordering or
    // inserting items would change the meaning of stored entries.
    cbAccountState->addItems(
        {QStringLiteral("Verrechnen"), QStringLiteral("Nicht verrechnen"), QStringLiteral("Bereits verrechnet")});
    cbAccountState->setToolTip(QStringLiteral("Abrechnungstatus des Zeitstempels"));
    dl->addWidget(captionRow(paDetails, "paAccountState", QStringLiteral("Ab&rechnungsstatus"), {cbAccountState}));
    cbPricegroup = addNamed(new TKLPricegroupPickerCombobox(paDetails), "cbPricegroup");
    cbPricegroup->setToolTip(QString());
    paPricegroup = captionRow(paDetails, "paPricegroup", QStringLiteral("Abrechnungssatz"), {cbPricegroup});
    // A first setting by the price table module; RefreshModifiedState decides again from the facts
    // of the entry and its project.
    paPricegroup->setVisible(IsPricetablesActive());
    dl->addWidget(paPricegroup);
    detail->addWidget(paDetails);

    // The automatic rounding is shown, never chosen here.
    cbFulltimestampMode = addNamed(new QComboBox(paDetail), "cbFulltimestampMode");
    // The position in this list is the rounding mode, which DisplayData selects by index.
    cbFulltimestampMode->addItems(KLTimeEditRoundingModes());
    cbFulltimestampMode->setToolTip(QStringLiteral("Zeitstempel auf volles Ganzes runden"));
    cbFulltimestampMode->setEnabled(false);
    paFullTimestampMode = captionRow(paDetail, "paFullTimestampMode", QStringLiteral("Gerundet"), {cbFulltimestampMode});
    paFullTimestampMode->hide();
    detail->addWidget(paFullTimestampMode);

    cbLocation = addNamed(new TqvKLMRUComboBox(paDetail), "cbLocation");
    cbLocation->SetSection(QStringLiteral("MRULocations"));
    cbLocation->SetMaxItemCount(100);
    cbLocation->SetHandleKLUserparams(false);
    cbLocation->lineEdit()->setMaxLength(160);
    btnShowOnMap = toolButton(paDetail, "btnShowOnMap", QStringLiteral("Karte"), QStringLiteral("Auf Karte anzeigen"));
    btnEditLocations = toolButton(paDetail, "btnEditLocations", QStringLiteral("…"), QStringLiteral("Orte bearbeiten"));
    paLocation = captionRow(paDetail, "paLocation", QStringLiteral("&Ort"), {cbLocation, btnShowOnMap, btnEditLocations});
    detail->addWidget(paLocation);
    cbActivity = addNamed(new TKLActivityPickerCombobox(paDetail), "cbActivity");
    btnEditActivities = toolButton(paDetail, "btnEditActivities", QStringLiteral("…"),
                                   QStringLiteral("Tätigkeiten bearbeiten"));
    paActivity = captionRow(paDetail, "paActivity", QStringLiteral("&Tätigkeit"), {cbActivity, btnEditActivities});
    detail->addWidget(paActivity);
    cbWorkarea = addNamed(new TKLWorkareaPickerCombobox(paDetail), "cbWorkarea");
    cbWorkprocess = addNamed(new TKLWorkprocessPickerCombobox(paDetail), "cbWorkprocess");
    paWorkarea = addNamed(new QWidget(paDetail), "paWorkarea");
    auto *wl = new QVBoxLayout(paWorkarea);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(captionRow(paWorkarea, "paWorkareaRow", QStringLiteral("Arbeits&bereich"), {cbWorkarea}));
    wl->addWidget(captionRow(paWorkarea, "paWorkprocessRow", QStringLiteral("Arbeits&gang"), {cbWorkprocess}));
    detail->addWidget(paWorkarea);
    form->addWidget(paDetail);

    // The invoice that billed the entry: shown, never chosen here.
    cbInvoice = addNamed(new TKLPickInvoice(top), "cbInvoice");
    cbInvoice->setEnabled(false);
    btnEditInvoice = toolButton(top, "btnEditInvoice", QStringLiteral("…"), QStringLiteral("Rechnung öffnen"));
    paInvoice = captionRow(top, "paInvoice", QStringLiteral("Abgerechnet auf Rechnung"), {cbInvoice, btnEditInvoice});
    paInvoice->hide();
    form->addWidget(paInvoice);

    paComment = addNamed(new QWidget(top), "paComment");
    auto *cl = new QVBoxLayout(paComment);
    cl->setContentsMargins(0, 0, 0, 0);
    auto *commentLabel = new QLabel(QStringLiteral("&Kommentar"), paComment);
    edRichViewText = addNamed(new TqvKLRichViewEdit(paComment), "edRichViewText");
    edRichViewText->SetTextphrasesGroupID(kltpTimestamp);
    edRichViewText->SetSettingsGUID(QStringLiteral("{53414DEB-23E2-46C0-91CC-D9E29B871E6B}"));
    edRichViewText->setMinimumHeight(80);
    // The user's settings of the comment field (spelling, wrap, font, phrases).
    edRichViewText->Loaded();
    commentLabel->setBuddy(edRichViewText);
    chkbxAddTextphrase = addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paComment),
                                  "chkbxAddTextphrase");
    cl->addWidget(commentLabel);
    cl->addWidget(edRichViewText, 1);
    cl->addWidget(chkbxAddTextphrase);
    form->addWidget(paComment, 1);

    edTicketnumber = addNamed(new QLineEdit(top), "edTicketnumber");
    edTicketnumber->setMaxLength(20);
    btnOpenTicket = toolButton(top, "btnOpenTicket", QStringLiteral("…"), QStringLiteral("Ticket öffnen"));
    paTicketnumber = captionRow(top, "paTicketnumber", QStringLiteral("Ticket&nummer"), {edTicketnumber, btnOpenTicket});
    form->addWidget(paTicketnumber);
    lbMessageEditTimes = message(top, "lbMessageEditTimes", kllbmtWarning);
    form->addWidget(lbMessageEditTimes);

    chkbxManualEntry = addNamed(new QCheckBox(QStringLiteral("Nachtrag"), paButtons), "chkbxManualEntry");
    // Serves as a mark, not as an input: it stays checked and disabled, and DisplayData shows or
    // hides it by the entry's manualentry flag.
    chkbxManualEntry->setChecked(true);
    chkbxManualEntry->setEnabled(false);
    chkbxManualEntry->hide();
    if (auto *buttons = qobject_cast<QHBoxLayout *>(paButtons->layout()))
        buttons->insertWidget(0, chkbxManualEntry);

    // Visibility by module and right.
    paUser->setVisible(!KLIsSingleUser());
    // Without a system configuration the task row and the work area panel stay hidden, as if their
    // modules were switched off.
    const TSysConfiguration *sys = KLSysConfiguration();
    paTodo->setVisible(sys && sys->ModuleActiveTodo && has(rights::ShowTasks));
    paActivity->setVisible(has(kRightViewActivities));
    if (paActivity->isVisible())
        cbActivity->Open();
    // Hiding this panel also affects saving: Values() then keeps the stored work area and process
    // instead of reading the two combo boxes. The activity row works the same way.
    paWorkarea->setVisible(has(kRightViewWorkareas) && sys && sys->ModuleActiveWorkareas);
    chkbxAddTextphrase->setVisible(has(kRightTextphrase));

    // Change handlers.
    for (TqvKLDateTimeEdit *e : {edDateFrom, edTimeFrom, edDateTill, edTimeTill})
        e->OnDatetimeChange = [this](TqvKLDateTimeEdit *) { timesChanged(); };
    connect(edMinutesPause, &QComboBox::currentTextChanged, this, &TfrmTimestampEdit::timesChanged);
    connect(cbAccountState, &QComboBox::currentIndexChanged, this, &TfrmTimestampEdit::timesChanged);
    connect(cbPricegroup, &TqvKLSQLComboBoxCustom::OnChange, this, &TfrmTimestampEdit::timesChanged);
    // The order of start and end is checked when the focus leaves this edit, in eventFilter, and
    // not on each keystroke, where a half-typed time would bring up the message.
    edTimeTill->installEventFilter(this);
    // The order counts. The task picker gets the new project first, then RefreshModifiedState
    // reads that project's facts into m_facts, and setPricegroupSource uses those facts to decide
    // whether the price group list is needed. The price follows by the timer. DisplayData sets
    // NoEvents, so filling the pickers does not come through here.
    const auto pickerChanged = [this](QObject *) {
        if (NoEvents)
            return;
        cbTodo->setProject_nr(cbProject->Key());
        RefreshModifiedState();
        setPricegroupSource();
        TimerRecalcPrice->start();
    };
    cbProject->OnSelectionChanged = pickerChanged;
    cbTodo->OnSelectionChanged = pickerChanged;
    // For the inputs that touch neither total nor price: comment, location, ticket number,
    // activity, work area and process. They can still change what may be saved.
    const auto refresh = [this] {
        if (!NoEvents)
            RefreshModifiedState();
    };
    connect(edRichViewText, &TqvKLRichViewEdit::textChanged, this, refresh);
    connect(cbLocation, &QComboBox::currentTextChanged, this, refresh);
    connect(edTicketnumber, &QLineEdit::textChanged, this, refresh);
    for (TqvKLSQLComboBoxCustom *combo : std::initializer_list<TqvKLSQLComboBoxCustom *>{cbActivity, cbWorkarea, cbWorkprocess})
        connect(combo, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    connect(btnShowOnMap, &QToolButton::clicked, this,
            [this] { KLShowTimestampLocationOnMap(this, cbLocation->currentText().trimmed()); });
    connect(btnEditLocations, &QToolButton::clicked, this,
            [this] { cbLocation->EditList(QStringLiteral("Orte"), true); });
    connect(btnOpenTicket, &QToolButton::clicked, this,
            [this] { KLOpenExternalTicket(nullptr, edTicketnumber->text().trimmed()); });
    // The main window opens the activity list.
    connect(btnEditActivities, &QToolButton::clicked, this,
            [this] { KLMainWindowRequests().RequestActivityList(this); });
    // Recalculates after the opened dialog returns, since the project, employee or invoice may
    // have been edited there and RecalcPrice reads the price row afresh.
    const auto opened = [this](THookSlot<TKLTimeEditOpenDialog> &slot, const QString &key) {
        if (const TKLTimeEditOpenDialog hook = slot.get())
            hook(this, key);
        timesChanged();
    };
    // The lambda takes its own copy of the local helper, which is gone once buildControls returns.
    connect(btnEditProject, &QToolButton::clicked, this,
            [this, opened] { opened(KLTimeEditOpenProjectHook(), cbProject->Key()); });
    connect(btnEditUser, &QToolButton::clicked, this,
            [this, opened] { opened(KLTimeEditOpenUserHook(), cbUser->Key()); });
    connect(btnEditInvoice, &QToolButton::clicked, this,
            [this, opened] { opened(KLTimeEditOpenInvoiceHook(), cbInvoice->invoice_nr()); });
    connect(btnEditTodo, &QToolButton::clicked, this, [this] {
        // The hook is tested before the call, but the recalculation below runs either way.
        if (KLShowTodoEditByNrHook().get())
            ShowTodoEditByNr(this, cbTodo->Key(), 0);
        timesChanged();
    });
}

// Gathers the entry as the controls show it. It starts from the object's fields, so whatever has
// no control here, or a hidden one, keeps its present value. Totals, locks, price and saving all
// work on this result, which makes it the one place where controls are turned into values.
TKLTimeEditValues TfrmTimestampEdit::Values() const
{
    TKLTimeEditValues v = KLTimeEditValuesOf(objTimestamp()->fields);
    v.projectNr = cbProject->Key();
    v.todoNr = cbTodo->Key();
    // The day comes from one edit and the time from the other, each stripped of its other part:
    // day 45000 and time 0.375 give 45000.375, which is 09:00 on that day.
    v.from = TDateTime(dayPart(edDateFrom->Date()).days() + timePart(edTimeFrom->Time()).days());
    const double till = dayPart(edDateTill->Date()).days() + timePart(edTimeTill->Time()).days();
    // Without an end date the end is 0, which means still running. The date is tested on its own
    // because a time of 0.5 without a day would add up to 0.5 and pass for an end.
    v.till = edDateTill->Date().days() > 0 && till > 0 ? TDateTime(till) : TDateTime(0);
    v.pause = edMinutesPause->MinutesTotal();
    v.state = cbAccountState->currentIndex();
    // At this point v.pricegroupNr still holds the value from the object, so the call gets the
    // chosen group and the present one together.
    v.pricegroupNr = KLTimeEditPricegroupToStore(m_facts, cbPricegroup->Pricegroup_Nr(), v.pricegroupNr);
    v.location = cbLocation->currentText().trimmed();
    // An empty editor gives an empty string instead of the RTF frame of an empty document.
    v.comment = edRichViewText->IsEmpty() ? QString() : edRichViewText->ToRTFString();
    // Asks whether the row would be visible with the dialog open. isVisible() would be false until
    // the dialog is shown, and DisplayData may run before that.
    if (paActivity->isVisibleTo(const_cast<TfrmTimestampEdit *>(this)))
        v.activityNr = cbActivity->Activity_Nr();
    if (paWorkarea->isVisibleTo(const_cast<TfrmTimestampEdit *>(this))) {
        v.workareaNr = cbWorkarea->Workarea_Nr();
        v.workprocessNr = cbWorkprocess->Workprocess_Nr();
    }
    v.ticketnumber = edTicketnumber->text().trimmed();
    return v;
}

// Copies Values() into the object's fields without checking anything; whether the entry may be
// saved is decided by RefreshModifiedState through the buttons. The employee is not written,
// because it cannot be changed here.
bool TfrmTimestampEdit::ControlsToObject()
{
    const TKLTimeEditValues v = Values();
    TKLTimestampData &r = objTimestamp()->fields;
    r.project_nr = v.projectNr;
    r.todo_nr = v.todoNr;
    r.FromTime = v.from;
    r.TillTime = v.till;
    // The entry belongs to the day it starts on: from 22:00 to 02:00 of the next day it counts for
    // the first day.
    r.itemdate = dayPart(v.from);
    r.minutespause = v.pause;
    r.state = v.state;
    r.pricegroup_nr = v.pricegroupNr;
    r.location = v.location;
    r.comment = v.comment;
    r.activity_nr = v.activityNr;
    r.workarea_nr = v.workareaNr;
    r.workprocess_nr = v.workprocessNr;
    r.ticketnumber = v.ticketnumber;
    // A running entry has no end and so no total yet; its minutesneeded stays as it was.
    if (v.till.days() > 0)
        r.minutesneeded = edTotal->MinutesTotal();
    return true;
}

// Fills the controls from the object's fields with the handlers held off, then recalculates, takes
// the baseline for later changes and applies the locks. Both flags are saved and restored instead
// of cleared, so that a call from within another display step does not switch the events on too
// early.
void TfrmTimestampEdit::DisplayData()
{
    const bool wasDisplaying = IsDisplayingData;
    IsDisplayingData = true;
    const bool saved = NoEvents;
    NoEvents = true;
    const TKLTimestampData &e = objTimestamp()->fields;
    m_facts = KLTimeEditReadFacts(e, e.project_nr);
    // Has to follow the line above, which replaces the whole set of facts.
    m_facts.newEntry = m_isNew;
    cbLocation->Open();
    cbProject->SetKey(e.project_nr);
    cbUser->SetKey(e.user_nr);
    // The task picker learns project and employee before it gets its key, so the key is set on the
    // right selection of tasks.
    cbTodo->setProject_nr(e.project_nr);
    cbTodo->setUser_nr(e.user_nr);
    cbTodo->SetKey(e.todo_nr);
    cbInvoice->setInvoice_nr(KLTimeEditInvoiceOf(e.invoiceitem_nr));
    edDateFrom->setDate(dayPart(e.FromTime));
    edTimeFrom->setTime(timePart(e.FromTime));
    edDateTill->setDate(dayPart(e.TillTime));
    edTimeTill->setTime(timePart(e.TillTime));
    // An entry without an end is still running, and its end cannot be typed in here.
    edDateTill->setEnabled(e.TillTime.days() > 0);
    edTimeTill->setEnabled(e.TillTime.days() > 0);
    edMinutesPause->setMinutesTotal(e.minutespause);
    edTotal->setMinutesTotal(e.minutesneeded);
    // A state outside the list is drawn to its nearest end: -1 is shown as 0 and 5 as 2.
    cbAccountState->setCurrentIndex(std::clamp(e.state, 0, 2));
    chkbxManualEntry->setVisible(e.manualentry);
    // A comment of nothing but white space counts as empty, so the extra text does not start with
    // a blank line. With "A" stored and "B" passed in, the editor gets "A", a line break and "B".
    QString text = e.comment.trimmed().isEmpty() ? QString() : e.comment;
    if (!comment.trimmed().isEmpty())
        text = text.isEmpty() ? comment : text + QStringLiteral("\r\n") + comment;
    edRichViewText->FromString(text, true);
    cbLocation->setCurrentText(e.location);
    if (paActivity->isVisible() || paActivity->isVisibleTo(this))
        cbActivity->SetActivity_Nr(e.activity_nr);
    cbWorkarea->SetWorkarea_Nr(e.workarea_nr);
    cbWorkprocess->SetWorkprocess_Nr(e.workprocess_nr);
    edTicketnumber->setText(e.ticketnumber);
    // Reads the project, the employee and the start from the controls, so these must be filled by
    // now. The entry's own group is set afterwards, because this call puts back the group selected
    // before it, which may still be that of the entry shown previously.
    setPricegroupSource();
    cbPricegroup->SetPricegroup_Nr(e.pricegroup_nr);
    const TKLTimeEditRounding rounding = KLTimeEditRounding(e);
    cbFulltimestampMode->setCurrentIndex(std::clamp(rounding.mode, 0, cbFulltimestampMode->count() - 1));
    paFullTimestampMode->setVisible(rounding.visible);
    paFullTimestampMode->setToolTip(rounding.hint);
    cbFulltimestampMode->setToolTip(rounding.visible ? rounding.hint
                                                     : QStringLiteral("Zeitstempel auf volles Ganzes runden"));
    // The whole billing block, with prices, state and price group, shows in account mode 2 alone.
    paDetails->setVisible(m_facts.accountMode == 2);
    // Must come before RecalcTotal, which returns at once while NoEvents is set. The total in turn
    // has to be there before ControlsToObject copies it into the baseline.
    NoEvents = saved;
    RecalcTotal();
    IsDisplayingData = wasDisplaying;
    // The editor gives the comment back in its own form: what the controls
    // show of the stored entry is the baseline, the appended text a change.
    if (comment.trimmed().isEmpty()) {
        ControlsToObject();
        objTimestamp()->TakeSnapshot();
    }
    // Judges the locks by the stored entry, so it follows the snapshot above.
    applyLocks();
    // Called directly, it also stops the timer that RecalcTotal has just started, so the price is
    // not looked up twice.
    RecalcPrice();
    RefreshModifiedState();
}

// Save and new: an empty entry on the project, task, employee, activity, work
// area and process chosen last, without times and comment.
void TfrmTimestampEdit::PrepareNewObject()
{
    // Taken before anything is replaced, as these values come from the entry still on show.
    const TKLTimeEditValues v = Values();
    m_newEntry = InitNewTimestamp(NewGuidString(), v.projectNr, TDateTime(0), TDateTime(0), v.todoNr, cbUser->Key(),
                                  QString(), v.activityNr, v.workareaNr, v.workprocessNr);
    // Set before DisplayData, which passes it on to the facts; judged() and SaveObject also go by
    // it.
    m_isNew = true;
    // The opener's extra text was meant for the first entry; left in place, DisplayData would
    // append it to the new one as well.
    comment.clear();
    objTimestamp()->fields = m_newEntry;
    // Clears the old entry's unmodified values so that nothing of it remains to compare the new
    // one with.
    objTimestamp()->fields_unmodified = TKLTimestampData();
    objTimestamp()->TakeSnapshot();
    DisplayData();
    edDateFrom->setFocus();
}

void TfrmTimestampEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    const TKLTimestampData &e = objTimestamp()->fields;
    // A new entry has no end either, but it is not running, hence the test of m_isNew.
    const bool running = !m_isNew && e.TillTime.days() == 0;
    // The header's wording depends on whether the comment can be edited, so the locks must have
    // been applied before the dialog is shown.
    const TKLTimeEditHeader header =
        KLTimeEditHeader(AutoCommentPos, running, edRichViewText->isVisibleTo(this) && edRichViewText->isEnabled() &&
                                                      !edRichViewText->isReadOnly());
    dialogheader->SetTitel(header.title);
    dialogheader->SetText({header.text});
    // Without the header band (by the look) the caption carries the title.
    setWindowTitle(header.title);
    RefreshModifiedState();
    // The comment is what the user came for: spelling on, the caret at its end.
    edRichViewText->SpellCheckerInitialize();
    edRichViewText->setFocus();
    QTextCursor end = edRichViewText->textCursor();
    end.movePosition(QTextCursor::End);
    edRichViewText->setTextCursor(end);
    edRichViewText->ensureCursorVisible();
}

void TfrmTimestampEdit::timesChanged()
{
    if (NoEvents)
        return;
    RecalcTotal();
}

// Computes the working time from start, end and pause, then starts the price timer and refreshes
// the buttons. It is the common step after every change of a time, and DisplayData uses it too.
void TfrmTimestampEdit::RecalcTotal()
{
    if (NoEvents)
        return;
    NoEvents = true;
    const TKLTimeEditValues v = Values();
    // The kl:: prefix is needed: inside the class the plain name finds this method and not the
    // function that does the arithmetic.
    edTotal->setMinutesTotal(kl::RecalcTotal(v.from, v.till, v.pause));
    // Cleared before the refresh below, which does nothing while the flag is set.
    NoEvents = false;
    TimerRecalcPrice->start();
    RefreshModifiedState();
}

// Looks up the price row for project, entry, price group and start, and works out the price from
// the minutes in edTotal and the billing state. Nothing is written to the entry; the three fields
// are for display.
void TfrmTimestampEdit::RecalcPrice()
{
    // A direct call makes a pending timed one needless.
    TimerRecalcPrice->stop();
    if (!IsGUIDSet(cbProject->Key()))
        return;
    const TKLTimeEditValues v = Values();
    const TKLTimeEditPrice p =
        kl::RecalcPrice(KLTimeEditReadPriceRow(v.projectNr, objTimestamp()->fields.times_nr, v.pricegroupNr, v.from),
                        edTotal->MinutesTotal(), v.state);
    edPricePerBillingunit->setText(money(p.pricePerUnit));
    edBillingUnit->setText(p.billingUnitText);
    edPrice->setText(money(p.price));
}

// The entry that the locks are judged by. For a stored entry it is the unmodified copy, so that
// moving the date or changing the project in the dialog does not lift a lock that the stored entry
// is under. Until that copy has a key, the current fields stand in. A new entry has nothing
// stored, so its basis is built from the controls.
TKLTimestampData TfrmTimestampEdit::judged() const
{
    if (m_isNew)
        return KLTimeEditNewBasis(m_newEntry, Values());
    return objTimestamp()->fields_unmodified.times_nr.isEmpty() ? objTimestamp()->fields
                                                                : objTimestamp()->fields_unmodified;
}

void TfrmTimestampEdit::applyLocks()
{
    const TKLTimestampData stored = judged();
    m_locks = KLTimeEditLocks(stored, Values(), m_facts);
    // Being an administrator helps against the booking archive but not against an invoice or
    // locked times. The comment is treated differently below: there an administrator may also
    // write on an invoiced entry.
    const bool detailsEditable = !m_locks.timesLocked && !m_locks.invoiced && !m_locks.projectInactive &&
                                 (!m_locks.archived || m_facts.isAdmin);
    for (QWidget *w : {static_cast<QWidget *>(edDateFrom), static_cast<QWidget *>(edTimeFrom),
                       static_cast<QWidget *>(edMinutesPause), static_cast<QWidget *>(cbProject),
                       static_cast<QWidget *>(cbTodo)})
        w->setEnabled(detailsEditable);
    const bool running = !m_isNew && stored.TillTime.days() == 0;
    edDateTill->setEnabled(detailsEditable && !running);
    edTimeTill->setEnabled(detailsEditable && !running);
    // Overrides what was just set for a running entry: its start needs the right to add entries
    // and its pause the right to edit them, even where the details are otherwise locked. An
    // inactive project still blocks all three.
    if (running && !m_locks.projectInactive) {
        edDateFrom->setEnabled(has(rights::Add));
        edTimeFrom->setEnabled(has(rights::Add));
        edMinutesPause->setEnabled(m_facts.hasEditRight);
    }
    cbAccountState->setEnabled(m_facts.accountMode == 2 && !m_locks.projectInactive && m_facts.hasStateRight &&
                               (!m_locks.archived || m_facts.isAdmin));
    // Read-only and not disabled, so that a locked comment can still be scrolled and copied.
    edRichViewText->setReadOnly(m_locks.projectInactive || (m_locks.invoiced && !m_facts.isAdmin) ||
                                (m_locks.archived && !m_facts.isAdmin));
    cbUser->setEnabled(false);
    // Comes last so that the opener's ban on changing the project wins over the loop above.
    if (!AllowProjectChange)
        cbProject->setEnabled(false);
}

// Runs after nearly every input and brings colours, messages, visibility and the save buttons in
// line with the controls. It does nothing while NoEvents is set, so a caller that sets the flag
// has to clear it first.
void TfrmTimestampEdit::RefreshModifiedState()
{
    if (!objTimestamp() || NoEvents)
        return;
    TfrmKLBaseDBObject::RefreshModifiedState();
    const TKLTimeEditValues v = Values();
    const TKLTimestampData stored = judged();
    // This runs on each keystroke, so the facts are read again just when the project has changed.
    // The fields that depend on the project are copied one by one; taking the whole set would lose
    // others, such as newEntry.
    if (v.projectNr != m_facts.selectedProjectNr) {
        const TKLTimeEditFacts selected = KLTimeEditReadFacts(stored, v.projectNr);
        m_facts.projectState = selected.projectState;
        m_facts.projectBookable = selected.projectBookable;
        m_facts.getPriceFrom = selected.getPriceFrom;
        m_facts.selectedProjectNr = v.projectNr;
    }
    m_locks = KLTimeEditLocks(stored, v, m_facts);
    const QColor window = KLColorFromStored(clWindow);
    // A missing end passes, as the entry may be running. Otherwise the end must be strictly later:
    // from 09:00 to 09:00 is refused.
    const bool endAfterStart = v.till.days() == 0 || v.till.days() > v.from.days();
    // With no time typed yet the field stays normal instead of turning red at once.
    paint(edTimeTill, endAfterStart || edTimeTill->Time().days() == 0 ? window : QColor(Qt::red));
    const int minutes = edTotal->MinutesTotal();
    paint(edTotal, minutes < 0 ? QColor(Qt::red) : window);
    const QColor missing = KLColorFromStored(KLGetStyleColor(false, clWindow, 0));
    paint(cbProject, IsGUIDSet(v.projectNr) ? window : missing);
    paint(edDateFrom, edDateFrom->Date().days() > 0 ? window : missing);
    paint(edDateTill, edDateTill->Date().days() > 0 ? window : missing);
    if (v.till.days() > 0)
        paint(edMinutesPause, kl::RecalcTotal(v.from, v.till, 0) >= v.pause
                                  ? window
                                  : KLColorFromStored(KLGetStyleColorDefault(false, kPauseWarningBase, clWindow)));
    lbMessageBookingArchive->setVisible(IsGUIDSet(stored.bookingarchive_nr));
    lbMessageProjectInactive->setVisible(m_locks.projectInactive);
    lbMessageProjectInactive->setText(m_locks.projectMessage);
    lbMessageEditTimes->setVisible(!m_locks.rangeMessage.isEmpty());
    lbMessageEditTimes->setText(m_locks.rangeMessage);
    const TSysConfiguration *sys = KLSysConfiguration();
    paTicketnumber->setVisible(sys && sys->UseExternalTicketsystem);
    btnOpenTicket->setEnabled(!edTicketnumber->text().trimmed().isEmpty());
    btnShowOnMap->setEnabled(!cbLocation->currentText().trimmed().isEmpty());
    // State 1 is "Nicht verrechnen", so there is no price to show; otherwise the right to see
    // prices decides.
    paPrices->setVisible(v.state != 1 && has(rights::PricesVisible));
    paPricegroup->setVisible(KLTimeEditPricegroupVisible(m_facts));
    // Needs both the billed item on the stored entry and an invoice found for it.
    paInvoice->setVisible(IsGUIDSet(stored.invoiceitem_nr) && IsGUIDSet(cbInvoice->invoice_nr()));
    const QString tz = stored.timezonename;
    // The zone is mentioned when it differs from the local one, since the times could otherwise be
    // misread.
    lbMessageTimezone->setVisible(!tz.isEmpty() && tz != LocalTimeZoneName());
    lbMessageTimezone->setText(QStringLiteral("Zeitzone: %1").arg(tz));
    setOpenButtons();
    const bool changed = objTimestamp()->HasChanged();
    // A new entry needs its end: save and new records what was done.
    const bool enabled = IsGUIDSet(v.projectNr) && m_locks.saveAllowed && minutes >= 0 &&
                         edDateFrom->Date().days() > 0 && endAfterStart && changed &&
                         (!m_isNew || v.till.days() > 0);
    btnOk->setEnabled(enabled);
    btnSave->setEnabled(enabled);
    btnSaveAndNew->setEnabled(enabled);
    btnCancel->setText(changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen"));
}

// The price group's list follows the price table of the project, the entry's
// start and its employee.
void TfrmTimestampEdit::setPricegroupSource()
{
    // With the price group hidden the list is not needed, which spares the lookup and the read.
    if (!KLTimeEditPricegroupVisible(m_facts))
        return;
    QString pricetable;
    GetPricetableNrOfProject(cbProject->Key(), true, pricetable);
    // Remembered before the source changes and set again once the list is open, so that a new
    // project or start does not by itself drop the user's choice.
    const QString chosen = cbPricegroup->Pricegroup_Nr();
    cbPricegroup->SetPricetable_id_Nr(pricetable);
    cbPricegroup->SetItemdatetime(Values().from);
    cbPricegroup->SetUser_Nr(cbUser->Key());
    cbPricegroup->Open();
    cbPricegroup->SetPricegroup_Nr(chosen);
}

// A button is visible when something answers its click, and enabled when the project is active, a
// key is chosen and, except for the employee, the right to see the target is there. An inactive
// project disables these even with all rights.
void TfrmTimestampEdit::setOpenButtons()
{
    const bool active = !m_locks.projectInactive;
    btnEditProject->setVisible(bool(KLTimeEditOpenProjectHook().get()));
    btnEditProject->setEnabled(active && has(rights::ShowProjects) && IsGUIDSet(cbProject->Key()));
    btnEditUser->setVisible(bool(KLTimeEditOpenUserHook().get()));
    btnEditUser->setEnabled(active && IsGUIDSet(cbUser->Key()));
    btnEditTodo->setVisible(bool(KLShowTodoEditByNrHook().get()));
    btnEditTodo->setEnabled(active && has(rights::ShowTasks) && IsGUIDSet(cbTodo->Key()));
    btnEditInvoice->setVisible(bool(KLTimeEditOpenInvoiceHook().get()));
    btnEditInvoice->setEnabled(active && has(rights::ShowInvoices) && IsGUIDSet(cbInvoice->invoice_nr()));
    btnEditActivities->setVisible(KLMainWindowRequests().AnswersActivityList());
}

bool TfrmTimestampEdit::eventFilter(QObject *watched, QEvent *event)
{
    // While DisplayData fills the controls, a change of focus must not bring up the message.
    if (watched == edTimeTill && event->type() == QEvent::FocusOut && !NoEvents) {
        timesChanged();
        const TKLTimeEditValues v = Values();
        // Both dates must be set, so a running entry gives no message. An end equal to the start
        // gives none either, though the save buttons stay off for it.
        if (edDateFrom->Date().days() > 0 && edDateTill->Date().days() > 0 && v.till.days() < v.from.days())
            ShowMessageOwner(this, QStringLiteral("Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen."),
                             QStringLiteral("Pflichteingabe"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    }
    // The event is passed on in every case; the check only watches the edit losing its focus.
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

// Writes a new entry or changes the stored one, and on success loads it again so that the dialog
// goes on from what was stored. After a failure the dialog keeps the user's input and refreshes
// its state.
bool TfrmTimestampEdit::SaveObject()
{
    const bool saved = m_isNew ? KLTimeEditSaveNew(this, m_newEntry, Values(), m_lastSave)
                               : KLTimeEditSave(this, objTimestamp()->fields.times_nr, Values(), m_lastSave);
    if (!saved) {
        RefreshModifiedState();
        return false;
    }
    // Cleared before LoadObject, because from here on the entry is a stored one and has to be
    // judged by its stored values.
    m_isNew = false;
    cbLocation->SaveTextToMRU(true);
    // The box is hidden without the right to text phrases, so its visibility is tested along with
    // its check mark.
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
        edRichViewText->AddTextphrase();
    // For a new entry this is the key made in PrepareNewObject, since the object's fields were
    // copied from m_newEntry.
    LoadObject(objTimestamp()->fields.times_nr);
    return true;
}

// Opens the dialog modally for one entry. The result is false without the right to see entries,
// with an empty key, when the entry cannot be loaded or when the dialog is rejected. Right and key
// are tested first, before the whole form is built.
bool ShowTimestampEdit(QWidget *owner, const QString &key, const QString &comment, bool allowProjectChange,
                       TKLAutoCommentPos autoCommentPos)
{
    if (!has(timestampsmenurights::Show) || key.trimmed().isEmpty())
        return false;
    TfrmTimestampEdit form(owner, autoCommentPos, comment);
    if (!form.LoadObject(key))
        return false;
    form.SetAllowProjectChange(allowProjectChange);
    return form.exec() != QDialog::Rejected;
}

} // namespace kl
