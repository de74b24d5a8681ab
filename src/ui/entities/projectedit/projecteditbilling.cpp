// The billing page "Abrechnung" of the project dialog.

#include "projecteditbilling.h"

#include "currencies.h"
#include "kl_currencycombo.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "klincludes.h"
#include "projecteditcurrency.h"
#include "projecteditfieldrules.h"
#include "projecteditsectionwidgets.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "pricetables.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

using namespace projecteditsectionwidgets;

namespace {

// The question of switching a flat-price project to billing by the hour.
constexpr char16_t kBillingKindQuestion[] =
    u"Wenn die Abrechnungsart \"Auf Stundenbasis\" gewählt ist, darf kein Pauschalpreis hinterlegt sein.\r\n\r\n"
    u"Wollen Sie den Pauschalpreis nun löschen?";

// A read-only copy of a rate (the main project's or the user's page).
void makeReadOnly(QAbstractSpinBox *edit)
{
    // Read-only instead of disabled keeps the number in normal colours, and without focus the Tab
    // key and the mouse pass over the copy.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
}

// The rows of a rate page: price per unit with its currency, billing unit
// and, where the page has them, the rounding mode and its threshold.
void billingRateRows(QGridLayout *grid, QWidget *page, QDoubleSpinBox *price, QLabel *currency, QSpinBox *unit,
                     QComboBox *mode, QLabel *thresholdCaption, QSpinBox *threshold)
{
    // Rows 0 and 1 are on each rate page. Row 2 (rounding) and row 3 (threshold) are added only
    // when a mode box is passed.
    grid->addWidget(caption(page, "lbPreisProEinheit", QStringLiteral("Preis pro Einheit"), price), 0, 0);
    grid->addWidget(price, 0, 1);
    grid->addWidget(currency, 0, 2);
    grid->addWidget(caption(page, "lbAbrechnungseinheit", QStringLiteral("Abrechnungseinheit"), unit), 1, 0);
    grid->addWidget(unit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minuten"), page), 1, 2);
    // The mode box decides for all three rounding arguments: with nullptr here the caption and the
    // threshold are not touched, so a caller passes all three or none.
    if (mode) {
        grid->addWidget(caption(page, "lbFulltimestampMode", QStringLiteral("Runden"), mode), 2, 0);
        grid->addWidget(mode, 2, 1, 1, 2);
        grid->addWidget(thresholdCaption, 3, 0);
        grid->addWidget(threshold, 3, 1);
    }
    grid->setColumnStretch(3, 1);
    // The stretch goes to the row after the last one used and pushes the rows to the top. With
    // rounding, rows 0 to 3 are filled and row 4 stretches; without it, rows 0 and 1 are filled
    // and row 2 stretches.
    grid->setRowStretch(grid->rowCount(), 1);
}

} // namespace

// Both the visibility of btnPricetableEdit and its click read this slot at the moment of use, so
// it may be filled after the page was built; the button then appears with the next
// RefreshControls.
KL_DEFINE_SLOT(KLShowPricetableEditHook)

TKLProjectEditBilling::TKLProjectEditBilling(QWidget *parent) : TKLProjectEditSection(parent)
{
    setObjectName(QStringLiteral("tsBilling"));
    buildControls();
}

// Runs once, from the constructor. The signals are connected at the very end, so that filling
// combo boxes and setting up the edits cannot be taken for a change by the user. Qt's parent
// ownership deletes the controls with the page.
void TKLProjectEditBilling::buildControls()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);

    lbMessageProjectNotAccountable = named(new TqvKLLabelMessage(this), "lbMessageProjectNotAccountable");
    lbMessageProjectNotAccountable->SetMessageType(kllbmtWarningSmall);
    lbMessageProjectNotAccountable->setText(QStringLiteral("Dieses Projekt ist als nicht verrechenbar markiert"));
    page->addWidget(lbMessageProjectNotAccountable);

    // the billing mode
    rgAbrechnung = named(new QGroupBox(QStringLiteral("Abrechnung"), this), "rgAbrechnung");
    auto *al = new QHBoxLayout(rgAbrechnung);
    al->setContentsMargins(6, 4, 6, 4);
    bgAbrechnung = new QButtonGroup(this);
    // The texts are taken by index, so their order must match the button ids below. value(i) gives
    // an empty text instead of failing if the list were shorter than three.
    const QStringList accountModes = KLProjectAccountModeItems();
    const char *accountNames[] = {"rbAccountNone", "rbAccountInternal", "rbAccountExternal"};
    QRadioButton **accountButtons[] = {&rbAccountNone, &rbAccountInternal, &rbAccountExternal};
    for (int i = 0; i < 3; ++i) {
        *accountButtons[i] = named(new QRadioButton(accountModes.value(i), rgAbrechnung), accountNames[i]);
        // The id is the value stored as accountmode: DisplayProject checks the button by it and
        // ControlsToProject reads it back through checkedId().
        bgAbrechnung->addButton(*accountButtons[i], i);
        al->addWidget(*accountButtons[i]);
    }
    al->addStretch();
    page->addWidget(rgAbrechnung);

    // by the hour or at a flat price
    gbAbrechnungsart = named(new QGroupBox(QStringLiteral("Abrechnungsart"), this), "gbAbrechnungsart");
    auto *kl = new QHBoxLayout(gbAbrechnungsart);
    kl->setContentsMargins(6, 4, 6, 4);
    rbAbrechnungsartStunden =
        named(new QRadioButton(QStringLiteral("Auf Stundenbasis"), gbAbrechnungsart), "rbAbrechnungsartStunden");
    rbAbrechnungsartPauschale =
        named(new QRadioButton(QStringLiteral("Pauschalpreis"), gbAbrechnungsart), "rbAbrechnungsartPauschale");
    kl->addWidget(rbAbrechnungsartStunden);
    kl->addWidget(rbAbrechnungsartPauschale);
    kl->addStretch();
    page->addWidget(gbAbrechnungsart);

    gbFlatrate = named(new QGroupBox(QStringLiteral("Pauschalpreis"), this), "gbFlatrate");
    auto *fl = new QGridLayout(gbFlatrate);
    fl->setContentsMargins(6, 4, 6, 4);
    edFlatratePrice = moneyEdit(gbFlatrate, "edFlatratePrice");
    lbWaehrungFlatrate = named(new TqvKLLabelCurrency(gbFlatrate), "lbWaehrungFlatrate");
    lbFlatrateProfit = named(new QLabel(gbFlatrate), "lbFlatrateProfit");
    lbMessageSaveForFlatrate = named(new TqvKLLabelMessage(gbFlatrate), "lbMessageSaveForFlatrate");
    lbMessageSaveForFlatrate->SetMessageType(kllbmtInfoSmall);
    lbMessageSaveForFlatrate->setWordWrap(true);
    lbMessageSaveForFlatrate->setText(QStringLiteral(
        "Bitte speichern Sie das Projekt, um die Pauschale in der Gewinn/Verlustberechnung anzuzeigen. (Strg+S)"));
    fl->addWidget(caption(gbFlatrate, "lbFlatratePrice", QStringLiteral("Pauschalpreis"), edFlatratePrice), 0, 0);
    fl->addWidget(edFlatratePrice, 0, 1);
    fl->addWidget(lbWaehrungFlatrate, 0, 2);
    fl->addWidget(lbFlatrateProfit, 0, 3);
    // Spans all five columns, including the stretching column 4, so that the wrapped note gets the
    // full width of the box.
    fl->addWidget(lbMessageSaveForFlatrate, 1, 0, 1, 5);
    fl->setColumnStretch(4, 1);
    page->addWidget(gbFlatrate);

    // where the hourly rate comes from, with its pages
    gbAbrechnungssatz = named(new QGroupBox(QStringLiteral("Abrechnungssatz"), this), "gbAbrechnungssatz");
    auto *sl = new QHBoxLayout(gbAbrechnungssatz);
    sl->setContentsMargins(6, 4, 6, 4);
    auto *sources = new QVBoxLayout;
    sources->setSpacing(2);
    rbKostenProjekt =
        named(new QRadioButton(QStringLiteral("Eigener Abrechnungssatz"), gbAbrechnungssatz), "rbKostenProjekt");
    rbKostenHauptprojekt =
        named(new QRadioButton(QStringLiteral("Aus Hauptprojekt"), gbAbrechnungssatz), "rbKostenHauptprojekt");
    rbKostenBenutzer = named(new QRadioButton(QStringLiteral("Von Mitarbeiter"), gbAbrechnungssatz), "rbKostenBenutzer");
    rbKostenPreistabelle =
        named(new QRadioButton(QStringLiteral("Aus Preisliste"), gbAbrechnungssatz), "rbKostenPreistabelle");
    // The note sits directly below rbKostenBenutzer, the choice it explains, and above the price
    // list button. It is disabled for its grey look; RefreshControls changes just its visibility
    // and text, so it stays grey.
    lbKostenBenutzerMessage = named(new QLabel(gbAbrechnungssatz), "lbKostenBenutzerMessage");
    lbKostenBenutzerMessage->setEnabled(false);
    lbKostenBenutzerMessage->setWordWrap(true);
    // The casts give the initializer list one element type. The order of the list is the order on
    // screen.
    for (QWidget *w : {static_cast<QWidget *>(rbKostenProjekt), static_cast<QWidget *>(rbKostenHauptprojekt),
                       static_cast<QWidget *>(rbKostenBenutzer), static_cast<QWidget *>(lbKostenBenutzerMessage),
                       static_cast<QWidget *>(rbKostenPreistabelle)})
        sources->addWidget(w);
    sources->addStretch();
    sl->addLayout(sources);

    // RefreshControls turns s.ratePage straight into a page index, so the pages must be added in
    // this order: 0 own rate, 1 main project, 2 employee, 3 price list. These are not the
    // getpricefrom values, where the price list is 4.
    pcBillingRate = named(new QStackedWidget(gbAbrechnungssatz), "pcBillingRate");
    // "Projekt": the own rate
    paKosten = named(new QWidget(pcBillingRate), "paKosten");
    auto *pl = new QGridLayout(paKosten);
    pl->setContentsMargins(0, 0, 0, 0);
    edPreisProEinheit = moneyEdit(paKosten, "edPreisProEinheit");
    lbWaehrungProjekt = named(new TqvKLLabelCurrency(paKosten), "lbWaehrungProjekt");
    edAbrechnungseinheit = minutesEdit(paKosten, "edAbrechnungseinheit", 1, 999);
    cbFulltimestampMode = named(new QComboBox(paKosten), "cbFulltimestampMode");
    cbFulltimestampMode->addItems(KLProjectFulltimestampModeItems());
    edFulltimestampThreshold = minutesEdit(paKosten, "edFulltimestampThreshold", 1, 99);
    // The helper for minutes serves here for a percentage, so the suffix is set by hand.
    edFulltimestampThreshold->setSuffix(QStringLiteral(" %"));
    // The caption is made here and kept in a member, because RefreshControls has to show and
    // enable it together with its edit.
    lbFulltimestampThreshold = caption(paKosten, "lbFulltimestampThreshold",
                                       QStringLiteral("Nur runden wenn mindestens"), edFulltimestampThreshold);
    billingRateRows(pl, paKosten, edPreisProEinheit, lbWaehrungProjekt, edAbrechnungseinheit,
                cbFulltimestampMode, lbFulltimestampThreshold, edFulltimestampThreshold);
    pcBillingRate->addWidget(paKosten);

    // "Hauptprojekt": the main project's rate, read-only
    auto *paMain = named(new QWidget(pcBillingRate), "paKostenHP");
    auto *ml = new QGridLayout(paMain);
    ml->setContentsMargins(0, 0, 0, 0);
    edPreisProEinheitHP = moneyEdit(paMain, "edPreisProEinheitHP");
    lbWaehrungHP = named(new TqvKLLabelCurrency(paMain), "lbWaehrungHP");
    edAbrechnungseinheitHP = minutesEdit(paMain, "edAbrechnungseinheitHP", 0, 999);
    cbFulltimestampModeHP = named(new QComboBox(paMain), "cbFulltimestampModeHP");
    // The main project has its own list of modes, which view.FulltimestampModeMP indexes.
    // QComboBox knows no read-only state, so the box is disabled instead.
    cbFulltimestampModeHP->addItems(KLProjectFulltimestampModeItemsMainProject());
    cbFulltimestampModeHP->setEnabled(false);
    edFulltimestampThresholdHP = minutesEdit(paMain, "edFulltimestampThresholdHP", 0, 99);
    edFulltimestampThresholdHP->setSuffix(QStringLiteral(" %"));
    lbFulltimestampThresholdHP = caption(paMain, "lbFulltimestampThresholdHP",
                                         QStringLiteral("Nur runden wenn mindestens"), edFulltimestampThresholdHP);
    for (QAbstractSpinBox *e : {static_cast<QAbstractSpinBox *>(edPreisProEinheitHP),
                                static_cast<QAbstractSpinBox *>(edAbrechnungseinheitHP),
                                static_cast<QAbstractSpinBox *>(edFulltimestampThresholdHP)})
        makeReadOnly(e);
    billingRateRows(ml, paMain, edPreisProEinheitHP, lbWaehrungHP, edAbrechnungseinheitHP, cbFulltimestampModeHP,
                lbFulltimestampThresholdHP, edFulltimestampThresholdHP);
    lbMessagePricelistFromMainProject = named(new TqvKLLabelMessage(paMain), "lbMessagePricelistFromMainProject");
    lbMessagePricelistFromMainProject->SetMessageType(kllbmtInfoSmall);
    lbMessagePricelistFromMainProject->setWordWrap(true);
    lbMessagePricelistFromMainProject->setText(
        QStringLiteral("Das Hauptprojekt rechnet nach Preisliste ab; diese gilt auch für dieses Unterprojekt."));
    // rowCount() already counts the stretching row 4 that billingRateRows set, so the note lands
    // in row 5, at the bottom of the page below the free space.
    ml->addWidget(lbMessagePricelistFromMainProject, ml->rowCount(), 0, 1, 3);
    pcBillingRate->addWidget(paMain);

    // "Mitarbeiter": the current user's rate, read-only
    auto *paUser = named(new QWidget(pcBillingRate), "paKostenMA");
    auto *ul = new QGridLayout(paUser);
    ul->setContentsMargins(0, 0, 0, 0);
    edPreisProEinheitMA = moneyEdit(paUser, "edPreisProEinheitMA");
    lbWaehrungMA = named(new TqvKLLabelCurrency(paUser), "lbWaehrungMA");
    edAbrechnungseinheitMA = minutesEdit(paUser, "edAbrechnungseinheitMA", 0, 999);
    makeReadOnly(edPreisProEinheitMA);
    makeReadOnly(edAbrechnungseinheitMA);
    // The employee's rate has no rounding, hence the three null pointers: the page ends after the
    // billing unit.
    billingRateRows(ul, paUser, edPreisProEinheitMA, lbWaehrungMA, edAbrechnungseinheitMA, nullptr, nullptr,
                nullptr);
    pcBillingRate->addWidget(paUser);

    // "Preisliste"
    auto *paList = named(new QWidget(pcBillingRate), "paPreisliste");
    auto *ll = new QGridLayout(paList);
    ll->setContentsMargins(0, 0, 0, 0);
    cbPricetable = named(new TKLPricetablePickerCombobox(paList), "cbPricetable");
    cbPricetable->SetEmptyText(QStringLiteral("< Ohne >"));
    cbPricetable->setMinimumWidth(200);
    btnPricetableEdit = toolButton(paList, "btnPricetableEdit", QStringLiteral("Preisliste bearbeiten"),
                                   QStringLiteral("Preisliste bearbeiten"));
    lbParentPricelist = named(new QLabel(paList), "lbParentPricelist");
    lbParentPricelist->setWordWrap(true);
    ll->addWidget(caption(paList, "lbPricetable", QStringLiteral("Preisliste"), cbPricetable), 0, 0);
    ll->addWidget(cbPricetable, 0, 1);
    ll->addWidget(btnPricetableEdit, 0, 2);
    ll->addWidget(lbParentPricelist, 1, 0, 1, 3);
    ll->setRowStretch(2, 1);
    ll->setColumnStretch(3, 1);
    pcBillingRate->addWidget(paList);
    sl->addWidget(pcBillingRate, 1);
    page->addWidget(gbAbrechnungssatz);

    lbMessageSaveForAbrechnungssatz = named(new TqvKLLabelMessage(this), "lbMessageSaveForAbrechnungssatz");
    lbMessageSaveForAbrechnungssatz->SetMessageType(kllbmtInfoSmall);
    lbMessageSaveForAbrechnungssatz->setWordWrap(true);
    lbMessageSaveForAbrechnungssatz->setText(QStringLiteral(
        "Bitte speichern Sie das Projekt, um die Änderungen in der Gewinn/Verlustberechnung anzuzeigen. (Strg+S)"));
    page->addWidget(lbMessageSaveForAbrechnungssatz);

    // the profit and loss: a list a later view registers
    gbProfitLoss = named(new QGroupBox(QStringLiteral("Gewinn / Verlust"), this), "gbProfitLoss");
    auto *gl = new QVBoxLayout(gbProfitLoss);
    gl->setContentsMargins(4, 4, 4, 4);
    paProfitLoss = named(new QWidget(gbProfitLoss), "paProfitLoss");
    // The layout installs itself on its parent and starts empty; a list registered later is put
    // into it through ProfitLossArea().
    new QVBoxLayout(paProfitLoss);
    paProfitLoss->layout()->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(paProfitLoss, 1);
    // Hidden first, then watched: an empty box must not show before a widget has been put into
    // paProfitLoss.
    gbProfitLoss->hide();
    showWhenFilled(paProfitLoss, gbProfitLoss);
    page->addWidget(gbProfitLoss, 1);
    // Takes up the remaining height while gbProfitLoss is hidden; otherwise the groups above would
    // be spread over the page.
    page->addStretch();

    // the handlers
    connect(bgAbrechnung, &QButtonGroup::idClicked, this, [this] { changed(); });
    // clicked comes from the user and not from setChecked(), so the handler can move check marks
    // itself without being called again. The value signals below also fire when code sets a value,
    // which is why they depend on NoEvents.
    for (QRadioButton *b : {rbAbrechnungsartStunden, rbAbrechnungsartPauschale, rbKostenProjekt, rbKostenHauptprojekt,
                            rbKostenBenutzer, rbKostenPreistabelle})
        connect(b, &QRadioButton::clicked, this, [this, b] { rgAbrechnungsartClick(b); });
    // The profit text depends on the price as typed, so it is computed anew on each change. Under
    // NoEvents this is skipped; DisplayProject and rgAbrechnungsartClick refresh it once
    // themselves at their end.
    connect(edFlatratePrice, &QDoubleSpinBox::valueChanged, this, [this] {
        if (NoEvents)
            return;
        refreshFlatrateProfit();
        changed();
    });
    connect(edPreisProEinheit, &QDoubleSpinBox::valueChanged, this, [this] { changed(); });
    connect(edAbrechnungseinheit, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(edFulltimestampThreshold, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(cbFulltimestampMode, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(cbPricetable, &TqvKLSQLComboBoxCustom::OnChange, this, [this] {
        if (NoEvents)
            return;
        // The member must be set first: updateCurrencyHeld goes through ControlsToProject, which
        // reads the price list from m_pricetable_id_nr and not from the combo box. In the other
        // order the currency would still follow the previous list.
        m_pricetable_id_nr = cbPricetable->Pricetable_id_Nr();
        updateCurrencyHeld();
        changed();
    });
    connect(btnPricetableEdit, &QToolButton::clicked, this, [this] { btnPricetableEditClick(); });
}

// The one place that emits Changed. While NoEvents is set, values written by code do not count as
// an edit.
void TKLProjectEditBilling::changed()
{
    if (!NoEvents)
        Q_EMIT Changed();
}

// ---- loading and storing

void TKLProjectEditBilling::DisplayProject(const TKLProjectEditView &view)
{
    // Without fields nothing is touched: the controls, m_held and the currency stay those of the
    // last project shown.
    if (!view.fields)
        return;
    // Silences the value signals of all the setters below. The rollback puts back the previous
    // value instead of false, so such scopes can be nested, and it also works on an early return.
    const QScopedValueRollback<bool> quiet(NoEvents, true);
    const TKLProjectData &rec = *view.fields;
    // A full copy of the record, not just the billing fields: ControlsToProject falls back on it
    // where a control has no value, and updateCurrencyHeld builds its record from it.
    m_held = rec;
    // These three are kept for later calls: the client and the inherited price list for the
    // currency lookup, the read-only flag for RefreshControls, which therefore has to run after
    // this method to see the right state.
    m_client_nr = rec.client_nr;
    m_readOnly = view.IsReadOnly;
    m_parentPricelist_id_nr = view.ParentPricelist_id_nr;

    checkOnly(bgAbrechnung, rec.accountmode);
    // The billing kind is not stored but derived from the price: 500 checks "Pauschalpreis", 0
    // checks "Auf Stundenbasis". A flat price of 0 that was saved while "Pauschalpreis" was
    // checked thus comes back as billing by the hour.
    setMoney(edFlatratePrice, rec.flatrateprice.value);
    (rec.flatrateprice.value > 0 ? rbAbrechnungsartPauschale : rbAbrechnungsartStunden)->setChecked(true);
    setRateSource(rec.getpricefrom);
    setMoney(edPreisProEinheit, rec.priceperbillingunit.value);
    edAbrechnungseinheit->setValue(rec.billingunit);
    cbFulltimestampMode->setCurrentIndex(rec.fulltimestampmode);
    edFulltimestampThreshold->setValue(rec.fulltimestampthreshold);
    m_pricetable_id_nr = rec.pricetable_id_nr;
    cbPricetable->SetPricetable_id_Nr(rec.pricetable_id_nr);
    // The text to start with; RefreshControls replaces it when its state brings one of its own.
    rbKostenBenutzer->setText(view.IsSingleUser ? QStringLiteral("Aus Benutzer") : QStringLiteral("Von Mitarbeiter"));

    // the main project's and the user's rates
    setMoney(edPreisProEinheitHP, view.PricePerBillingUnitMP.value);
    edAbrechnungseinheitHP->setValue(view.BillingUnitMP);
    cbFulltimestampModeHP->setCurrentIndex(view.FulltimestampModeMP);
    edFulltimestampThresholdHP->setValue(view.FulltimestampThresholdMP);
    setMoney(edPreisProEinheitMA, view.PricePerBillingUnitUser.value);
    edAbrechnungseinheitMA->setValue(view.BillingUnitUser);
    lbParentPricelist->setText(KLProjectParentPricelistText(view.ParentPricelistName));

    // The view already carries the currency, so it is set without a lookup and without
    // CurrencyChanged. It becomes the value the next UpdateCurrency compares with.
    SetCurrencyLcid(view.currency_lcid);
    // Comes last because it reads the price just loaded. The totals are not reset by loading; only
    // SetFlatrateProfit and ClearFlatrateProfit change them.
    refreshFlatrateProfit();
}

// Writes the billing fields and nothing else, so the caller passes a record that is already
// filled. It changes no state of the page, which lets updateCurrencyHeld use it on a scratch copy.
void TKLProjectEditBilling::ControlsToProject(TKLProjectData &rec) const
{
    // checkedId() is -1 when no button is checked, for example after loading a mode without a
    // button; the loaded mode is then kept.
    const int account = bgAbrechnung->checkedId();
    rec.accountmode = account >= 0 ? account : m_held.accountmode;
    rec.flatrateprice.value = keptMoney(edFlatratePrice, m_held.flatrateprice.value);
    rec.getpricefrom = rateSource();
    rec.priceperbillingunit.value = keptMoney(edPreisProEinheit, m_held.priceperbillingunit.value);
    rec.billingunit = keptNumber(edAbrechnungseinheit, m_held.billingunit);
    // The index is -1 when nothing is selected; the loaded mode is then kept as well.
    const int mode = cbFulltimestampMode->currentIndex();
    rec.fulltimestampmode = mode >= 0 ? mode : m_held.fulltimestampmode;
    rec.fulltimestampthreshold = keptNumber(edFulltimestampThreshold, m_held.fulltimestampthreshold);
    // Stored whatever the rate source is: changing from the price list to the own rate does not
    // drop the chosen list.
    rec.pricetable_id_nr = m_pricetable_id_nr;
}

// Checks the button for the stored source, or none for an unknown value: 4 checks
// rbKostenPreistabelle, 3 leaves all four unchecked.
void TKLProjectEditBilling::setRateSource(int getpricefrom)
{
    QRadioButton *button = nullptr;
    switch (getpricefrom) {
    case gpmProject:
        button = rbKostenProjekt;
        break;
    case gpmMainProject:
        button = rbKostenHauptprojekt;
        break;
    case gpmUser:
        button = rbKostenBenutzer;
        break;
    case gpmPricetable:
        button = rbKostenPreistabelle;
        break;
    default:
        break;
    }
    // All four are visited, not just the wanted one, since the former button has to lose its check
    // mark too. Halfway through two may be checked, which is harmless for the result because each
    // button gets its final state in its own turn.
    for (QRadioButton *b : {rbKostenProjekt, rbKostenHauptprojekt, rbKostenBenutzer, rbKostenPreistabelle}) {
        // The buttons are exclusive among themselves; none checked needs them
        // unchecked one by one.
        b->setAutoExclusive(false);
        // Qt refuses to uncheck the checked button of an exclusive set, so this call would have no
        // effect on it with autoExclusive still on.
        b->setChecked(b == button);
        b->setAutoExclusive(true);
    }
}

// The counterpart of setRateSource. The employee is the fallback and is not asked for, so gpmUser
// is also the answer when no button is checked.
int TKLProjectEditBilling::rateSource() const
{
    if (rbKostenProjekt->isChecked())
        return gpmProject;
    if (rbKostenHauptprojekt->isChecked())
        return gpmMainProject;
    if (rbKostenPreistabelle->isChecked())
        return gpmPricetable;
    return gpmUser;
}

bool TKLProjectEditBilling::FlatrateChecked() const
{
    return rbAbrechnungsartPauschale->isChecked();
}

// ---- the rules

void TKLProjectEditBilling::RefreshControls(const TKLProjectEditFieldStates &s)
{
    // The states change visibility, enabling and texts, not the project, so nothing done here may
    // be reported as an edit.
    const QScopedValueRollback<bool> quiet(NoEvents, true);
    apply(lbMessageProjectNotAccountable, s.lbMessageProjectNotAccountable);
    apply(rgAbrechnung, s.rgAbrechnung);
    // A read-only dialog leaves every billing value as it is.
    const bool editable = !m_readOnly;
    applyChildren(gbAbrechnungsart, s.gbAbrechnungsart, editable);
    applyChildren(gbFlatrate, s.gbFlatrate, editable);
    // Set by hand because enabling also depends on the read-only flag. Disabling the box disables
    // everything inside it, so paKosten and btnPricetableEdit stay locked in a read-only dialog
    // even where their own state below says enabled.
    gbAbrechnungssatz->setVisible(s.gbAbrechnungssatz.visible);
    gbAbrechnungssatz->setEnabled(s.gbAbrechnungssatz.enabled && editable);
    apply(rbKostenProjekt, s.rbKostenProjekt);
    apply(rbKostenHauptprojekt, s.rbKostenHauptprojekt);
    apply(rbKostenPreistabelle, s.rbKostenPreistabelle);
    apply(rbKostenBenutzer, s.rbKostenBenutzer);
    // An empty text means no change: the caption from DisplayProject stays.
    if (!s.rbKostenBenutzer.text.isEmpty())
        rbKostenBenutzer->setText(s.rbKostenBenutzer.text);
    lbKostenBenutzerMessage->setVisible(s.lbKostenBenutzerMessage.visible);
    lbKostenBenutzerMessage->setText(s.lbKostenBenutzerMessage.text);
    // Relies on the order in which buildControls added the pages.
    pcBillingRate->setCurrentIndex(int(s.ratePage));
    paKosten->setEnabled(s.paKosten.enabled);
    apply(edFulltimestampThreshold, s.edFulltimestampThreshold);
    apply(lbFulltimestampThreshold, s.lbFulltimestampThreshold);
    apply(edFulltimestampThresholdHP, s.edFulltimestampThresholdHP);
    apply(lbFulltimestampThresholdHP, s.lbFulltimestampThresholdHP);
    apply(lbMessagePricelistFromMainProject, s.lbMessagePricelistFromMainProject);
    lbParentPricelist->setVisible(s.lbParentPricelist.visible);
    // As above, an empty text leaves the name of the inherited price list that DisplayProject set.
    if (!s.lbParentPricelist.text.isEmpty())
        lbParentPricelist->setText(s.lbParentPricelist.text);
    // The editor of price lists comes with a later view: no button without it.
    btnPricetableEdit->setVisible(s.btnPricetableEdit.visible && bool(KLShowPricetableEditHook().get()));
    btnPricetableEdit->setEnabled(s.btnPricetableEdit.enabled);
    apply(lbMessageSaveForFlatrate, s.lbMessageSaveForFlatrate);
    apply(lbMessageSaveForAbrechnungssatz, s.lbMessageSaveForAbrechnungssatz);
}

// ---- the handlers

void TKLProjectEditBilling::rgAbrechnungsartClick(QAbstractButton *sender)
{
    if (NoEvents)
        return;
    // When clicked arrives, the new button is already checked, so the record built from the
    // controls here carries the source just chosen.
    updateCurrencyHeld();
    if (sender == rbAbrechnungsartStunden || sender == rbAbrechnungsartPauschale) {
        // By the hour and a flat price exclude each other, and a price above 0 would bring the
        // project back as "Pauschalpreis" on the next load. With 500 entered, "No" checks
        // "Pauschalpreis" again and keeps the 500; "Yes" sets the price to 0 and goes on to
        // changed().
        if (rbAbrechnungsartStunden->isChecked() && moneyOf(edFlatratePrice) != 0) {
            if (!AskWarningYesNo(QString::fromUtf16(kBillingKindQuestion), QStringLiteral("Pauschalpreis nicht möglich"),
                                 QString(), window())) {
                const QScopedValueRollback<bool> quiet(NoEvents, true);
                rbAbrechnungsartPauschale->setChecked(true);
                // The click was taken back, so the page does not report a change.
                return;
            }
            // Silent, because setValue would emit Changed through the price handler and the end of
            // this method emits it anyway: one click, one signal.
            const QScopedValueRollback<bool> quiet(NoEvents, true);
            edFlatratePrice->setValue(0);
        } else if (rbAbrechnungsartPauschale->isChecked()) {
            // Choosing the flat price moves the rate source to the project's own rate, whatever
            // was checked before. Going back to billing by the hour does not bring the earlier
            // source back.
            const QScopedValueRollback<bool> quiet(NoEvents, true);
            rbKostenProjekt->setChecked(true);
        }
    }
    refreshFlatrateProfit();
    changed();
}

void TKLProjectEditBilling::btnPricetableEditClick()
{
    // Works on a copy of the hook, so the call below does not depend on the slot staying filled
    // while the editor is open. Without an editor or a chosen price list the click does nothing.
    const TKLPricetableEditHook edit = KLShowPricetableEditHook().get();
    if (!edit || !IsGUIDSet(m_pricetable_id_nr))
        return;
    QString version;
    // The project refers to the price list as a whole, while the editor wants one version of it;
    // version receives the key of the one valid today.
    GetValidPricetableNr(m_pricetable_id_nr, version, Today());
    // No version valid today: nothing to edit.
    if (version.isEmpty())
        return;
    if (edit(window(), version)) {
        // Editing a price list is no change to the project. Without the silence, reading the list
        // again and restoring the choice could run the OnChange handler and mark the project as
        // changed.
        const QScopedValueRollback<bool> quiet(NoEvents, true);
        cbPricetable->Reread();
        cbPricetable->SetPricetable_id_Nr(m_pricetable_id_nr);
    }
}

// ---- the currency

int TKLProjectEditBilling::UpdateCurrency(const TKLProjectData &rec)
{
    // Remembered because the client may have changed since the project was loaded; later clicks on
    // this page look the currency up for this client and not for the one in m_held.
    m_client_nr = rec.client_nr;
    const int lcid = KLProjectEditCurrencyLcid(rec, m_parentPricelist_id_nr, KLCurrentProjectEditSettings());
    // Compared before SetCurrencyLcid overwrites the old value, and the signal goes out after it,
    // so that a receiver asking currency_lcid() gets the new one. A second call with the same
    // result emits nothing, which keeps the dialog from updating its labels for no reason.
    const bool differs = lcid != m_currency_lcid;
    SetCurrencyLcid(lcid);
    if (differs)
        Q_EMIT CurrencyChanged(lcid);
    return lcid;
}

// Works on a copy, as m_held has to remain the project as loaded. On top of it come the latest
// client and then the values in the controls, saved or not.
void TKLProjectEditBilling::updateCurrencyHeld()
{
    TKLProjectData rec = m_held;
    rec.client_nr = m_client_nr;
    ControlsToProject(rec);
    UpdateCurrency(rec);
}

// All four labels show the same project currency, including those beside the main project's and
// the employee's rate. Emits no signal; UpdateCurrency does that.
void TKLProjectEditBilling::SetCurrencyLcid(int lcid)
{
    m_currency_lcid = lcid;
    for (TqvKLLabelCurrency *label : {lbWaehrungFlatrate, lbWaehrungProjekt, lbWaehrungHP, lbWaehrungMA})
        label->Setcurrency_lcid(lcid);
}

// ---- the flat-rate profit

void TKLProjectEditBilling::SetFlatrateProfit(Currency internalTotal, Currency itemsTotal)
{
    // Both totals are set together, so the text is never computed from one new and one old number.
    // The optional tells totals of 0, which do give a text, from totals not read yet.
    m_profitTotals = {internalTotal, itemsTotal};
    refreshFlatrateProfit();
}

void TKLProjectEditBilling::ClearFlatrateProfit()
{
    m_profitTotals.reset();
    refreshFlatrateProfit();
}

void TKLProjectEditBilling::refreshFlatrateProfit()
{
    if (!m_profitTotals) {
        lbFlatrateProfit->clear();
        return;
    }
    // Uses the price in the edit and not the loaded one, so the text follows the typing before the
    // project is saved.
    lbFlatrateProfit->setText(
        KLProjectFlatrateProfitText(moneyOf(edFlatratePrice), m_profitTotals->first, m_profitTotals->second));
}

void TKLProjectEditBilling::SetProfitLossVisible(bool visible)
{
    // Sets the box directly, without asking whether paProfitLoss holds a widget.
    gbProfitLoss->setVisible(visible);
}

// The parent owns the page; with a null parent the caller has to delete it.
TKLProjectEditBilling *KLCreateProjectEditBilling(QWidget *parent)
{
    return new TKLProjectEditBilling(parent);
}

} // namespace kl
