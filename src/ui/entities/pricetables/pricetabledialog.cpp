// The price table dialog.

#include "pricetabledialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_colors.h"
#include "kl_currencycombo.h"
#include "kladconnection.h"
#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "pricetablerights.h"
#include "pricetabletrees.h"
#include "qvKLMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

// Lets the user edit one price table on a details page and two list pages, with an edit session
// between the controls and the stored object. A change in a control runs RefreshModifiedState,
// which copies the controls into the session's table and derives title, button and tab states from
// the result. Stored values go the other way through DisplayData and showValues, under flags that
// keep this refresh from running half-way. The list pages belong to a stored table, so
// ActivatePage and pageChanged have a new one saved first. A list is read when its page becomes
// current, and it takes the table's key from the session at that moment.
constexpr char kPricetableFormName[] = "FrmPricetableEdit";
const QString kPricetableCaption = QStringLiteral("Preisliste");
// The values are the tab indexes of pcMain, so they must follow the order of the addTab calls in
// buildControls.
enum TPricetablePage : int { pageDetails, pageRates, pageDays };

// A date field whose lowest value stands for "open" (shown empty).
QDateEdit *dateField(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Day zero of TDateTime. As the minimum it can stand for "no date", which dateOf and showDate
    // translate in both directions.
    e->setMinimumDate(QDate(1899, 12, 30));
    // Qt shows this text in place of the minimum date. It has to be a blank, because an empty text
    // switches the feature off and 30.12.1899 would appear.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setToolTip(hint);
    e->setMinimumWidth(110);
    return e;
}

// Counterpart of showDate: the minimum date 30.12.1899 gives 0, so an open end reaches the table
// as 0 and not as a real day.
TDateTime dateOf(const QDateEdit *e)
{
    return e->date() == e->minimumDate() ? TDateTime(0) : TDateTime::fromQDate(e->date());
}

// A stored 0 is put on the minimum date, which the field shows as blank. Other values lose their
// time of day here, since the field holds days only.
void showDate(QDateEdit *e, TDateTime value)
{
    e->setDate(double(value) == 0 ? e->minimumDate() : value.toQDate());
}

QLabel *messageLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #B00000;"));
    // Starts hidden; RefreshModifiedState shows the label as soon as it has a text.
    l->hide();
    return l;
}

// Works on a copy of the control's own palette and changes only the Base role, so the other fields
// keep their background. The same call with `missing` false takes the highlight away again.
void paintMandatory(QWidget *control, bool missing)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, KLColorFromStored(KLGetStyleColor(!missing, clWindow, 0)));
    control->setPalette(palette);
}

} // namespace

// m_noEvents is true from its initialiser until the last line here, so signals sent while the
// controls are built do not reach a half-built dialog through RefreshModifiedState.
TFrmPricetableEdit::TFrmPricetableEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QString::fromLatin1(kPricetableFormName))
{
    setProperty("klClassName", QStringLiteral("TFrmPricetableEdit"));
    SetObject(std::make_unique<TKLObjectPricetableDB>(KLDBMainConnection()));
    // Needs the object set one line before: the session is built on it, and the cast holds because
    // exactly that type was just handed to SetObject.
    m_session = std::make_unique<TKLPricetableEditSession>(*static_cast<TKLObjectPricetableDB *>(Object()));
    setWindowTitle(kPricetableCaption);
    SetHelpTopic(QStringLiteral("pricetable_edit.htm"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    btnSaveAndNew->hide();
    // the save-only button shows here: each list page needs a saved table
    btnSave->show();
    buildControls();
    resize(880, 540);
    m_noEvents = false;
}

TFrmPricetableEdit::~TFrmPricetableEdit()
{
    // the page the user leaves the dialog on is the one a stored table opens on next time
    KLWriteUserParam(QString::fromLatin1(kPricetableFormName), QStringLiteral("pcMainActivePage"),
                     TVariant::fromInteger(pcMain->currentIndex()));
    // The child widgets outlive this destructor body and may still send signals, for instance on
    // losing the focus. The flag makes RefreshModifiedState return before it touches the session.
    m_noEvents = true;
    // The flag alone is not enough for this field: edDiscountPercentageExit reads and may set the
    // spin box before the flag is looked at, so the connection itself is cut.
    disconnect(edDiscountPercentage, nullptr, this, nullptr);
}

// The pages are added in the order of TPricetablePage, and the change signals are connected last,
// after the first page has been chosen.
void TFrmPricetableEdit::buildControls()
{
    // A box layout already on the panel is used further; a new one is made only when there is
    // none.
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);

    auto *top = new QHBoxLayout;
    edPricetablename = new QLineEdit(paMain);
    edPricetablename->setObjectName(QStringLiteral("edPricetablename"));
    edPricetablename->setMaxLength(kPricetableNameMaxLength);
    auto *lbName = new QLabel(QStringLiteral("&Bezeichnung"), paMain);
    lbName->setBuddy(edPricetablename);
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"), paMain);
    chkbxActive->setObjectName(QStringLiteral("chkbxActive"));
    top->addWidget(lbName);
    top->addWidget(edPricetablename, 1);
    top->addWidget(chkbxActive);
    form->addLayout(top);

    pcMain = new QTabWidget(paMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    form->addWidget(pcMain, 1);

    tsDetails = new QWidget(pcMain);
    tsDetails->setObjectName(QStringLiteral("tsDetails"));
    auto *dl = new QFormLayout(tsDetails);
    auto *validity = new QHBoxLayout;
    edDateValidFrom = dateField(tsDetails, "edDateValidFrom", QStringLiteral("Gültig ab wählen"));
    edDateValidTill = dateField(tsDetails, "edDateValidTill", QStringLiteral("Gültig bis wählen"));
    validity->addWidget(edDateValidFrom);
    validity->addWidget(new QLabel(QStringLiteral("bis"), tsDetails));
    validity->addWidget(edDateValidTill);
    validity->addStretch(1);
    auto *lbValid = new QLabel(QStringLiteral("&Gültigkeit"), tsDetails);
    lbValid->setBuddy(edDateValidFrom);
    dl->addRow(lbValid, validity);
    chkbxDayFactorsActive = new QCheckBox(QStringLiteral("Tages-/Uhrzeitabhängige Tarife verwenden"), tsDetails);
    chkbxDayFactorsActive->setObjectName(QStringLiteral("chkbxDayFactorsActive"));
    dl->addRow(QString(), chkbxDayFactorsActive);
    memComment = new TqvKLMemo(tsDetails);
    memComment->setObjectName(QStringLiteral("memComment"));
    memComment->SetTextphrasesGroupID(kltpHistory);
    auto *lbComment = new QLabel(QStringLiteral("&Beschreibung"), tsDetails);
    lbComment->setBuddy(memComment);
    dl->addRow(lbComment, memComment);
    auto *discount = new QHBoxLayout;
    edDiscountPercentage = new QSpinBox(tsDetails);
    edDiscountPercentage->setObjectName(QStringLiteral("edDiscountPercentage"));
    // typed values beyond the limits are cut when the field is left
    edDiscountPercentage->setRange(-999, 999);
    edDiscountPercentage->setFixedWidth(70);
    discount->addWidget(edDiscountPercentage);
    discount->addWidget(new QLabel(QStringLiteral("%"), tsDetails));
    discount->addStretch(1);
    auto *lbDiscount = new QLabel(QStringLiteral("&Rabatt"), tsDetails);
    lbDiscount->setBuddy(edDiscountPercentage);
    dl->addRow(lbDiscount, discount);
    cbCurrency = new TqvKLCurrencyCombo(tsDetails);
    cbCurrency->setObjectName(QStringLiteral("cbCurrency"));
    cbCurrency->setMaxVisibleItems(30);
    auto *lbCurrency = new QLabel(QStringLiteral("&Währung"), tsDetails);
    lbCurrency->setBuddy(cbCurrency);
    dl->addRow(lbCurrency, cbCurrency);
    pcMain->addTab(tsDetails, QStringLiteral("Details"));

    // Builds one list page: message label, toolbar, list. The label and toolbar pointers come in
    // by reference, so the call fills the dialog's members, and `tree` is `auto` because the two
    // lists are different classes.
    const auto listPage = [this](const char *name, QLabel *&message, const char *messageName, QToolBar *&toolbar,
                                 const char *toolbarName, auto *tree) {
        auto *page = new QWidget(pcMain);
        page->setObjectName(QLatin1String(name));
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(4, 4, 4, 4);
        message = messageLabel(page, messageName);
        toolbar = new QToolBar(page);
        toolbar->setObjectName(QLatin1String(toolbarName));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        l->addWidget(message);
        l->addWidget(toolbar);
        // The list was created without a parent; from here on the page owns it.
        tree->setParent(page);
        tree->SetToolbar(toolbar);
        l->addWidget(tree, 1);
        // Read sends this signal before it looks at the key, so the list follows the session's
        // current table even when a new table got its key after the page was built.
        connect(tree, &TqvKLCustomTree::OnBeforeRead, this,
                [this, tree] { tree->SetMasterPricetable_Nr(m_session->Table().pricetable_nr); });
        // `message` is captured as the pointer's value, which is why the label must have been
        // created above. The refresh then shows or hides the label according to its text.
        connect(tree, &TqvKLCustomTree::OnInputMessageChanged, this, [this, tree, message] {
            message->setText(tree->InputMessage());
            RefreshModifiedState();
        });
        return page;
    };
    vtvPricegroupRates = new TqvKLTreePricegroupRates;
    vtvPricegroupRates->setObjectName(QStringLiteral("vtvPricegroupRates"));
    tsRates = listPage("tsRates", lbMessageRates, "lbMessageRates", tbPricetables, "tbPricetables", vtvPricegroupRates);
    pcMain->addTab(tsRates, QStringLiteral("Abrechnungssätze"));
    vtvPricetableDays = new TqvKLTreePricetableDays;
    vtvPricetableDays->setObjectName(QStringLiteral("vtvPricetableDays"));
    tsDays = listPage("tsDays", lbMessageDays, "lbMessageDays", tbDayFactors, "tbDayFactors", vtvPricetableDays);
    pcMain->addTab(tsDays, QStringLiteral("Tages-/ Uhrzeitabhängige Tarife"));
    pcMain->setCurrentIndex(pageDetails);

    const auto changed = [this] { RefreshModifiedState(); };
    connect(edPricetablename, &QLineEdit::textChanged, this, changed);
    connect(chkbxActive, &QCheckBox::toggled, this, changed);
    connect(chkbxDayFactorsActive, &QCheckBox::toggled, this, changed);
    connect(edDateValidFrom, &QDateEdit::dateChanged, this, changed);
    connect(edDateValidTill, &QDateEdit::dateChanged, this, changed);
    connect(memComment, &QPlainTextEdit::textChanged, this, changed);
    connect(cbCurrency, qOverload<int>(&QComboBox::currentIndexChanged), this, changed);
    // The limit is applied when editing ends and not on each change, so the number does not jump
    // while it is being typed.
    connect(edDiscountPercentage, &QSpinBox::editingFinished, this, [this] { edDiscountPercentageExit(); });
    // Qt sends tabBarClicked before it switches the tab, so the name check and the save question
    // come while the old page is still shown. A click beside the tabs gives -1.
    connect(pcMain, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != pcMain->currentIndex())
            ActivatePage(index);
    });
    // Runs for each change of page, whether by click, key or code, and is therefore the place
    // where the lists are read.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
}

// A text that is no key fails at once, without an attempt to load.
bool TFrmPricetableEdit::LoadTable(const QString &pricetable_nr)
{
    return KLIsGuidKeyText(pricetable_nr) && LoadObject(pricetable_nr);
}

// The earlier flag value is put back instead of false, so a call from within another muted step
// does not switch the refresh on too early.
void TFrmPricetableEdit::NewTable(const QString &pricetable_nr)
{
    const bool was = m_noEvents;
    m_noEvents = true;
    m_session->SetNewDefaults(pricetable_nr);
    m_noEvents = was;
}

TKLPricetableEditValues TFrmPricetableEdit::Values() const
{
    TKLPricetableEditValues v;
    v.pricetablename = edPricetablename->text();
    v.active = chkbxActive->isChecked();
    v.date_valid_from = dateOf(edDateValidFrom);
    v.date_valid_to = dateOf(edDateValidTill);
    v.dayfactorsactive = chkbxDayFactorsActive->isChecked();
    v.comment = memComment->toPlainText();
    // Limited here as well, because the values may be asked for while the field still has the
    // focus: 150 in the field already counts as 100.
    v.discountpercentage = KLPricetableClampDiscount(edDiscountPercentage->value());
    v.currency_lcid = cbCurrency->currency_lcid();
    return v;
}

// Each setter sends its change signal. Without the flag the first one would run ControlsToObject
// and write the old contents of the controls not yet filled back into the table.
void TFrmPricetableEdit::showValues(const TKLPricetableEditValues &v)
{
    const bool was = m_noEvents;
    m_noEvents = true;
    edPricetablename->setText(v.pricetablename);
    chkbxActive->setChecked(v.active);
    showDate(edDateValidFrom, v.date_valid_from);
    showDate(edDateValidTill, v.date_valid_to);
    chkbxDayFactorsActive->setChecked(v.dayfactorsactive);
    memComment->setPlainText(v.comment);
    edDiscountPercentage->setValue(int(v.discountpercentage));
    cbCurrency->Setcurrency_lcid(v.currency_lcid);
    m_noEvents = was;
}

void TFrmPricetableEdit::DisplayData()
{
    IsDisplayingData = true;
    const TKLPricetableData &t = m_session->Table();
    showValues(KLPricetableEditValuesOf(t));
    // Creation and change data are shown only where the header is a TqvKLWizardHeader with an info
    // part; another header is left alone.
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(t.datecreated.days(), t.creator_nr, t.lastchange.days(), t.lastchangeby_nr);
    const bool editable = KLPricetableRightEdit();
    // without the edit right the dialog is a view: only help and cancel stay usable
    paMain->setEnabled(editable);
    // The lists look at this flag themselves: CreateHeader sets up cell editors only without it,
    // and CanEditCell passes it to the column rules.
    vtvPricegroupRates->SetReadOnly(!editable);
    vtvPricetableDays->SetReadOnly(!editable);
    // Must be cleared before the refresh, which returns at once while it is set.
    IsDisplayingData = false;
    RefreshModifiedState();
}

bool TFrmPricetableEdit::ControlsToObject()
{
    return m_session->ApplyValues(Values());
}

// Central update after a change, a save or a list message. It can be called at any time, since it
// does nothing while values are being loaded.
void TFrmPricetableEdit::RefreshModifiedState()
{
    if (m_noEvents || IsDisplayingData)
        return;
    // Comes before Changed() is asked, so the modified mark and the buttons describe what the
    // controls hold now and not the state before the last change.
    ControlsToObject();
    m_state = KLPricetableEditControls(Values(), m_session->Changed(), m_session->IsNew(), KLPricetableRightEdit());
    setWindowTitle(SetModifiedMark(m_state.caption, m_state.modifiedMark));
    if (dialogheader)
        dialogheader->SetTitel(SetModifiedMark(kPricetableCaption, m_state.modifiedMark));
    paintMandatory(edPricetablename, m_state.highlightName);
    pcMain->setTabEnabled(pageDays, m_state.dayPageEnabled);
    lbMessageRates->setVisible(!lbMessageRates->text().isEmpty());
    lbMessageDays->setVisible(!lbMessageDays->text().isEmpty());
    btnOk->setEnabled(m_state.editable);
    if (btnSave)
        btnSave->setEnabled(m_state.editable);
    btnSaveAndNew->setEnabled(m_state.editable);
    btnCancel->setText(m_state.cancelCaption);
}

void TFrmPricetableEdit::edDiscountPercentageExit()
{
    // The spin box takes -999 to 999, the table only -100 to 100: 250 becomes 100 here, -300
    // becomes -100. The field is set only when the number differs.
    const int kept = int(KLPricetableClampDiscount(edDiscountPercentage->value()));
    if (kept != edDiscountPercentage->value())
        edDiscountPercentage->setValue(kept);
    RefreshModifiedState();
}

bool TFrmPricetableEdit::SaveObject()
{
    // Saving by a key can start without the discount field losing the focus, so its limit is
    // applied here once more and the user sees the number that is stored.
    edDiscountPercentageExit();
    m_lastSave = KLPricetableEditSave(*m_session, Values());
    // Only a failed check is explained here, with the focus put on the name. The whole result
    // stays in m_lastSave for the caller.
    if (m_lastSave.failure == TKLPricetableSaveFailure::Check) {
        ShowMessageOwner(this, m_lastSave.check.message, m_lastSave.check.caption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        edPricetablename->setFocus();
    }
    // Needed after success and failure alike: a saved table is no longer changed or new, and the
    // title and buttons depend on both.
    RefreshModifiedState();
    return m_lastSave.ok;
}

// Going back to the details page is free. The other pages need a name and a stored table; a
// missing name, a declined question or a failed save leaves the current page and gives false.
bool TFrmPricetableEdit::ActivatePage(int index)
{
    if (index == pcMain->currentIndex())
        return true;
    if (index != pageDetails) {
        switch (KLPricetablePageChange(edPricetablename->text(), m_session->IsNew())) {
        case TKLPricetablePageChange::NameMissing:
            ShowMessageOwner(this, kPricetableNameMissing, kPricetableNameMissingCaption, TMsgDlgType::mtInformation,
                             QStringLiteral("icoInfo"));
            edPricetablename->setFocus();
            return false;
        case TKLPricetablePageChange::AskSave:
            // SaveObject runs only after a yes, because the part behind || is reached only then.
            // If it fails, the page does not change.
            if (!AskYesNoQuestion(this, kPricetableSaveFirst, kPricetableSaveFirstCaption, TMsgDlgType::mtConfirmation,
                                  QStringLiteral("icoSave"), mrYes, kPricetableSaveFirstDontAsk) ||
                !SaveObject())
                return false;
            break;
        case TKLPricetablePageChange::Allow: break;
        }
    }
    pcMain->setCurrentIndex(index);
    // Compared instead of simply returning true, since the tab widget ignores an index out of
    // range.
    return pcMain->currentIndex() == index;
}

void TFrmPricetableEdit::pageChanged(int index)
{
    // a page reached without the click (keys, code) passes the same rules
    if (index != pageDetails && m_session->IsNew() && index != m_page) {
        // The switch has already happened when this signal arrives. Example: a new table on page
        // 0, the user moves to page 1 by key; the tab goes back to 0, ActivatePage(1) asks, and
        // after a no m_page is still 0.
        const int wanted = index;
        // Without the block, going back would send currentChanged again and enter this method a
        // second time.
        pcMain->blockSignals(true);
        pcMain->setCurrentIndex(m_page);
        pcMain->blockSignals(false);
        if (!ActivatePage(wanted))
            return;
    }
    // m_page holds the last page that was let through, which is the one to return to on a refusal.
    m_page = pcMain->currentIndex();
    if (m_page == pageRates) {
        // Set before the read because the list also prints this number in its subtitle. The key
        // itself comes through OnBeforeRead.
        vtvPricegroupRates->MasterPricetable_id_nr = m_session->Table().pricetable_id_nr;
        vtvPricegroupRates->Read();
    } else if (m_page == pageDays) {
        vtvPricetableDays->MasterPricetable_id_nr = m_session->Table().pricetable_id_nr;
        vtvPricetableDays->Read();
    }
}

// The fresh key and the defaults go into the session first; DisplayData then shows them. The old
// control state is dropped so nothing of the previous table remains in it.
void TFrmPricetableEdit::PrepareNewObject()
{
    NewTable(NewGuidString());
    m_state = {};
    DisplayData();
    edPricetablename->setFocus();
}

void TFrmPricetableEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    // A dialog can get several show events, for instance when it is hidden and shown again; the
    // first focus and the remembered page apply once.
    if (m_shown)
        return;
    m_shown = true;
    RefreshModifiedState();
    edPricetablename->setFocus();
    // a stored table opens on the page used last (the first usable one when
    // that page is closed), once the dialog is up so its list reads then
    const int remembered = KLReadUserParam(QString::fromLatin1(kPricetableFormName),
                                           QStringLiteral("pcMainActivePage"), TVariant::fromInteger(0))
                               .toInt();
    // Page 0 is open already, and a new table stays there because its other pages would ask for a
    // save at once.
    if (!m_session->IsNew() && remembered > 0) {
        setProperty("klBusy", true);
        // Bound to `this`, so the call is dropped if the dialog is gone before the event loop
        // reaches it. klBusy stays true until it has run.
        QTimer::singleShot(0, this, [this, remembered] {
            // a page its opener asked for meanwhile stays
            if (pcMain->currentIndex() == pageDetails)
                SetActivePageSafe(pcMain, remembered);
            setProperty("klBusy", false);
        });
    }
}

void TFrmPricetableEdit::closeEvent(QCloseEvent *event)
{
    TfrmKLBaseDBObject::closeEvent(event);
    // new prices apply at once, whatever the dialog ended with
    KLPricetableEditClosed();
}

bool ShowPricetableEdit(QWidget *owner, QString &pricetable_nr)
{
    // The right is checked before anything else, so a user without it gets neither a dialog nor a
    // changed key.
    if (!KLPricetableRightView())
        return false;
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    if (IsDialogOpen(QStringLiteral("TFrmPricetableEdit"), true, kPricetableCaption, parent))
        return false;
    TFrmPricetableEdit form(parent);
    if (!pricetable_nr.isEmpty()) {
        if (!form.LoadTable(pricetable_nr))
            return false;
    } else {
        // The caller's variable keeps this key even when the dialog is cancelled and nothing was
        // stored, so callers have to go by the return value.
        pricetable_nr = NewGuidString();
        form.NewTable(pricetable_nr);
    }
    form.setWindowModality(Qt::ApplicationModal);
    const bool ok = form.exec() == QDialog::Accepted;
    // Runs after acceptance and cancelling alike. The same call in closeEvent serves dialogs
    // opened without this function.
    KLPricetableEditClosed();
    return ok;
}

} // namespace kl
