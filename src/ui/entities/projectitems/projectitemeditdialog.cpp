// The edit dialog of one project item.

#include "projectitemeditdialog.h"
#include "timestampstreeext.h"

#include "conversions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_currencycombo.h"
#include "kl_daterangeedit.h"
#include "kl_durationedit.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_label.h"
#include "kl_mainwindowrequests.h"
#include "kl_mrucombobox.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klentities.h"
#include "kluserparams.h"
#include "lookups.h"
#include "objectnames.h"
#include "projectitemcommands.h"
#include "projectitemtypes.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "timeentrywidgets.h"
#include "timestampstree.h"

#include <QApplication>
#include <QCheckBox>
#include <QHideEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace projectitemedit {

using namespace timeentrywidgets;

constexpr char16_t kTimesTreeGuid[] = u"{7FBCA36A-A4CC-4BDD-B0E5-B178C9604FDE}";

// Builds a number field that shows German separators whatever the system locale is. The decimals
// are set before the range because QDoubleSpinBox rounds its bounds to the decimals in force.
// Keyboard tracking makes valueChanged fire while the user types, which is what lets
// UpdateControls refresh derived prices and button states with each keystroke.
QDoubleSpinBox *numberEdit(QWidget *parent, const char *name, int decimals, double minimum, double maximum)
{
    auto *e = addNamed(new QDoubleSpinBox(parent), name);
    e->setLocale(QLocale(QLocale::German));
    e->setDecimals(decimals);
    e->setRange(minimum, maximum);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    e->setKeyboardTracking(true);
    e->setMinimumWidth(96);
    return e;
}

// Amounts may be negative, unlike the quantity and the VAT rate, whose fields start at 0.
QDoubleSpinBox *moneyEdit(QWidget *parent, const char *name)
{
    return numberEdit(parent, name, 4, -999999999.0, 999999999.0);
}

// Together with setMoney this is the one crossing between the double of the field and the Currency
// of the record; going through both keeps the rounding in one place.
Currency moneyOf(const QDoubleSpinBox *e)
{
    return CurrencyFromDouble(e->value());
}

void setMoney(QDoubleSpinBox *e, Currency value)
{
    e->setValue(CurrencyToDouble(value));
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    return addNamed(new QLabel(text, parent), name);
}

} // namespace projectitemedit

// The slot for the catalog management, which this dialog calls without knowing who provides it. It
// is looked at when the dialog is built, to show or hide btnCatalog, so it must be set before
// that; a later entry does not bring the button back.
KL_DEFINE_SLOT(KLProjectItemCatalogManagerHook)

using namespace projectitemedit;

// The order matters here: m_facts is read first because buildControls asks it which buttons and
// check boxes to show, and the database object is set before anything calls objProjectItem. The
// controls are built empty; the record is filled afterwards by LoadObject or InitNewProjectItem.
TFrmProjectItemEdit::TFrmProjectItemEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QString::fromLatin1(KLProjectItemDialogSection))
{
    m_facts = KLProjectItemDialogFacts();
    setWindowTitle(QStringLiteral("Leistung"));
    dialogheader->SetTitel(QStringLiteral("Leistung/Kosten erfassen"));
    SetHelpTopic(QStringLiteral("projectitem_edit.htm"));
    SetObject(std::make_unique<TKLObjectProjectItemDB>(KLDBMainConnection()));
    btnSave->show();
    btnSave->setToolTip(QStringLiteral("Speichern ohne den Dialog zu schließen (Strg+S)"));
    btnSaveAndNew->setVisible(m_facts.canNew);
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    default_catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    buildControls();
    resize(760, 640);
}

// The unchecked cast holds because the constructor hands SetObject a TKLObjectProjectItemDB.
// Another object type set on this dialog would make the accesses to fields undefined.
TKLObjectProjectItemDB *TFrmProjectItemEdit::objProjectItem() const
{
    return static_cast<TKLObjectProjectItemDB *>(Object());
}

// Creates the controls in code and connects them at the end, after the starting values have been
// set, so building the form triggers no recalculation. Visibility set here is only the starting
// state; much of it is decided again by UpdateControls each time.
void TFrmProjectItemEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    // The panel may come with no layout or with one of another kind; qobject_cast gives null in
    // both cases.
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);
    form->setSpacing(4);

    lbMessageBookingArchive = addNamed(new TqvKLLabelMessage(paMain), "lbMessageBookingArchive");
    lbMessageBookingArchive->SetMessageType(kllbmtWarningSmall);
    lbMessageBookingArchive->setWordWrap(true);
    lbMessageBookingArchive->setText(QStringLiteral("Diese Leistung wurde bereits in einem Buchungsarchiv "
                                                    "festgeschrieben und kann nicht mehr geändert werden."));
    lbMessageBookingArchive->hide();
    form->addWidget(lbMessageBookingArchive);

    // the assignment and the template
    gbAssignment = addNamed(new QGroupBox(QStringLiteral("Zuordnung"), paMain), "gbAssignment");
    auto *al = new QVBoxLayout(gbAssignment);
    al->setContentsMargins(6, 4, 6, 4);
    al->setSpacing(2);
    cbProject = addNamed(new TKLPickProject(gbAssignment), "cbProject");
    cbProject->SetDisplayOptions({dopShowClientname, dopShowParentProjectname, dopShowProjectnumber});
    al->addWidget(captionRow(gbAssignment, "paProject", QStringLiteral("&Projekt"), {cbProject}));
    cbUser = addNamed(new TKLPickUser(gbAssignment), "cbUser");
    paUser = captionRow(gbAssignment, "paUser", QStringLiteral("&Mitarbeiter"), {cbUser});
    al->addWidget(paUser);
    form->addWidget(gbAssignment);

    gbCatalog = addNamed(new QGroupBox(QStringLiteral("&Vorlage aus Leistungskatalog"), paMain), "gbCatalog");
    auto *cl = new QHBoxLayout(gbCatalog);
    cl->setContentsMargins(6, 4, 6, 4);
    cbCatalogItem = addNamed(new TKLPickCatalogItem(gbCatalog), "cbCatalogItem");
    btnCatalog = toolButton(gbCatalog, "btnCatalog", QStringLiteral("Verwaltung"),
                            QStringLiteral("Leistungsvorlagenverwaltung öffnen"));
    // Without a provider in the slot the button would do nothing, so it is hidden.
    btnCatalog->setVisible(bool(KLProjectItemCatalogManagerHook().get()));
    cl->addWidget(cbCatalogItem, 1);
    cl->addWidget(btnCatalog);
    form->addWidget(gbCatalog);

    // the pages
    pc = addNamed(new QTabWidget(paMain), "pc");
    auto *general = addNamed(new QWidget(pc), "tsGeneral");
    auto *gl = new QVBoxLayout(general);
    gl->setContentsMargins(6, 6, 6, 6);
    gl->setSpacing(4);

    paName = addNamed(new QWidget(general), "paName");
    auto *nl = new QVBoxLayout(paName);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(4);
    edItemname = addNamed(new QLineEdit(paName), "edItemname");
    edItemname->setMaxLength(80);
    chkbxAddToCatalog =
        addNamed(new QCheckBox(QStringLiteral("Zu Leistungskatalog hinzufügen"), paName), "chkbxAddToCatalog");
    nl->addWidget(captionRow(paName, "paItemname", QStringLiteral("&Bezeichnung"), {edItemname, chkbxAddToCatalog}));

    edDate = addNamed(new TKLPickDate(paName), "edDate");
    edDate->setToolTip(QStringLiteral("Erbringungsdatum"));
    edDate->setFixedWidth(120);
    cbLocation = addNamed(new TqvKLMRUComboBox(paName), "cbLocation");
    cbLocation->SetSection(QStringLiteral("MRULocations"));
    cbLocation->SetMaxItemCount(30);
    cbLocation->lineEdit()->setMaxLength(160);
    auto *placeRow = addNamed(new QWidget(paName), "paPlace");
    auto *pr = new QHBoxLayout(placeRow);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->addWidget(captionRow(placeRow, "paDate", QStringLiteral("Erbringungs&datum"), {edDate}));
    pr->addWidget(captionRow(placeRow, "paLocation", QStringLiteral("Erbringungso&rt"), {cbLocation}, 100), 1);
    nl->addWidget(placeRow);

    cbItemCategory = addNamed(new TqvKLSQLComboBox(paName), "cbItemCategory");
    cbItemCategory->SetSQL(KLProjectItemCategoryComboSQL());
    cbItemCategory->SetDisplayFieldname(QStringLiteral("itemcategoryname"));
    cbItemCategory->SetKeyFieldname(QStringLiteral("itemcategory_nr"));
    cbItemCategory->SetEmptyText(QStringLiteral("< Keine >"));
    cbItemCategory->SetEmptyGUID(QString::fromUtf16(KLProjectItemsEmptyKey));
    cbItemCategory->setMinimumWidth(170);
    // The icons are optional: without an image list the category box works with text alone.
    if (TKLImageList *images = GetItemCategoryIconList()) {
        KLFillItemCategoryImages(*images);
        cbItemCategory->SetImages(images);
        cbItemCategory->SetRenumberImageindex(true);
    }
    btnEditCategory = toolButton(paName, "btnEditCategory", QStringLiteral("…"),
                                 QStringLiteral("Leistungskategorien verwalten"));
    // Two conditions are needed: the user may manage categories, and the main window has someone
    // to answer the request that the click sends.
    btnEditCategory->setVisible(m_facts.categoryManage && KLMainWindowRequests().AnswersCategoryManager());
    edVATPercentage = numberEdit(paName, "edVATPercentage", 2, 0, 100);
    edVATPercentage->setMinimumWidth(60);
    edVATPercentage->setMaximumWidth(70);
    cbCurrency = addNamed(new TqvKLCurrencyCombo(paName), "cbCurrency");
    auto *categoryRow = addNamed(new QWidget(paName), "paCategory");
    auto *kr = new QHBoxLayout(categoryRow);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->addWidget(captionRow(categoryRow, "paItemCategory", QStringLiteral("K&ategorie"), {cbItemCategory, btnEditCategory}),
                  1);
    kr->addWidget(captionRow(categoryRow, "paVat", QStringLiteral("Mwst.%"), {edVATPercentage}, 50));
    kr->addWidget(captionRow(categoryRow, "paCurrency", QStringLiteral("&Währung"), {cbCurrency}, 60));
    nl->addWidget(categoryRow);

    // the quantity row: quantity x unit, unit prices = sums
    auto *quantity = addNamed(new QWidget(paName), "paQuantity");
    auto *ql = new QGridLayout(quantity);
    ql->setContentsMargins(0, 4, 0, 0);
    ql->setHorizontalSpacing(6);
    ql->setVerticalSpacing(2);
    lbQuantity = caption(quantity, "lbQuantity", QStringLiteral("&Menge"));
    edQuantity = numberEdit(quantity, "edQuantity", 4, 0, 999999999.0);
    edQuantityDuration = durationEdit(quantity, "edQuantityDuration", klddmTime);
    edQuantityDuration->setEnabled(false);
    lbQuantity->setBuddy(edQuantity);
    lbTimes = caption(quantity, "lbTimes", QStringLiteral("x"));
    lbItemunit = caption(quantity, "lbItemunit", QStringLiteral("&Einheit"));
    cbItemunit = addNamed(new TqvKLSQLComboBox(quantity), "cbItemunit");
    cbItemunit->SetSQL(KLProjectItemUnitComboSQL());
    cbItemunit->SetDisplayFieldname(QStringLiteral("itemunitname"));
    cbItemunit->SetKeyFieldname(QStringLiteral("itemunit_nr"));
    cbItemunit->SetEmptyGUID(QString::fromUtf16(KLProjectItemsEmptyKey));
    lbItemunit->setBuddy(cbItemunit);
    lbEinzelpreisEK = caption(quantity, "lbEinzelpreisEK", QStringLiteral("&Einkaufspreis (Netto)"));
    edEinzelpreisEK = moneyEdit(quantity, "edEinzelpreisEK");
    lbEinzelpreisEK->setBuddy(edEinzelpreisEK);
    lbEinzelpreisVK = caption(quantity, "lbEinzelpreisVK", QStringLiteral("Verkaufspreis (Netto)"));
    edEinzelpreisVK = moneyEdit(quantity, "edEinzelpreisVK");
    lbEquals = caption(quantity, "lbEquals", QStringLiteral("="));
    lbSummeEK = caption(quantity, "lbSummeEK", QStringLiteral("Summe (EK, Netto)"));
    edSummeEK = moneyEdit(quantity, "edSummeEK");
    lbSummeVK = caption(quantity, "lbSummeVK", QStringLiteral("Summe (VK, Netto)"));
    edSummeVK = moneyEdit(quantity, "edSummeVK");
    lbWaehrung1 = addNamed(new TqvKLLabelCurrency(quantity), "lbWaehrung1");
    lbWaehrung2 = addNamed(new TqvKLLabelCurrency(quantity), "lbWaehrung2");
    ql->addWidget(lbQuantity, 0, 0);
    ql->addWidget(lbItemunit, 0, 2);
    ql->addWidget(lbEinzelpreisEK, 0, 3);
    ql->addWidget(lbEinzelpreisVK, 0, 5);
    // The number field and the duration field share this grid cell. UpdateControls sets the
    // visibility of both from the dialog state, which decides whether the quantity is shown as a
    // number or as a time.
    ql->addWidget(edQuantity, 1, 0);
    ql->addWidget(edQuantityDuration, 1, 0);
    ql->addWidget(lbTimes, 1, 1);
    ql->addWidget(cbItemunit, 1, 2);
    ql->addWidget(edEinzelpreisEK, 1, 3);
    ql->addWidget(lbWaehrung1, 1, 4);
    ql->addWidget(edEinzelpreisVK, 1, 5);
    ql->addWidget(lbWaehrung2, 1, 6);
    ql->addWidget(lbEquals, 2, 2, Qt::AlignRight);
    ql->addWidget(edSummeEK, 2, 3);
    ql->addWidget(edSummeVK, 2, 5);
    ql->addWidget(lbSummeEK, 3, 3);
    ql->addWidget(lbSummeVK, 3, 5);
    ql->setColumnStretch(7, 1);
    nl->addWidget(quantity);

    // the range of a new billing period, in the quantity row's place
    paDaterange = addNamed(new QWidget(paName), "paDaterange");
    auto *dl = new QVBoxLayout(paDaterange);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(2);
    dredDaterange = addNamed(new TqvKLDateRangeEdit(paDaterange), "dredDaterange");
    dredDaterange->SetDateLabel(QStringLiteral("Zeitraum"));
    dredDaterange->SetShowRangeAll(true);
    dredDaterange->Create();
    btnDaterange_calc = toolButton(paDaterange, "btnDaterange_calc", QStringLiteral("Berechnen"),
                                   QStringLiteral("Zeitstempelsumme berechnen"));
    btnDaterange_calc->hide();
    chkbxNurOffeneZeitstempel = addNamed(
        new QCheckBox(QStringLiteral("Nur \"noch zu verrechnende\" Zeitstempel summieren/anzeigen"), paDaterange),
        "chkbxNurOffeneZeitstempel");
    chkbxNurOffeneZeitstempel->setToolTip(
        QStringLiteral("Nur Zeitstempel berücksichtigen die bisher noch nicht als abgerechnet markiert wurden"));
    // Checked before the toggled signal is connected below, so this starts no read of the time
    // entries.
    chkbxNurOffeneZeitstempel->setChecked(true);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(dredDaterange, 1);
    rangeRow->addWidget(btnDaterange_calc);
    dl->addLayout(rangeRow);
    dl->addWidget(chkbxNurOffeneZeitstempel);
    nl->addWidget(paDaterange);

    chkbxAccountable =
        addNamed(new QCheckBox(QStringLiteral("&Leistung ist an Kunden verrechenbar"), paName), "chkbxAccountable");
    nl->addWidget(chkbxAccountable);
    gl->addWidget(paName);

    paComment = addNamed(new QWidget(general), "paComment");
    auto *ml = new QVBoxLayout(paComment);
    ml->setContentsMargins(0, 0, 0, 0);
    auto *commentLabel = caption(paComment, "lbComment", QStringLiteral("&Kommentar"));
    memComment = addNamed(new TqvKLRichViewEdit(paComment), "memComment");
    memComment->SetTextformat(klrvtfText);
    memComment->SetTextphrasesGroupID(kltpProjectitems);
    memComment->setMinimumHeight(70);
    memComment->Loaded();
    commentLabel->setBuddy(memComment);
    chkbxAddTextphrase =
        addNamed(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paComment), "chkbxAddTextphrase");
    chkbxAddTextphrase->setVisible(m_facts.textphraseNew);
    ml->addWidget(commentLabel);
    ml->addWidget(memComment, 1);
    ml->addWidget(chkbxAddTextphrase);
    gl->addWidget(paComment, 1);

    gbDateRange = addNamed(new QGroupBox(QStringLiteral("Zeitstempel im Abrechnungszeitraum"), general), "gbDateRange");
    auto *tl = new QVBoxLayout(gbDateRange);
    tl->setContentsMargins(4, 4, 4, 4);
    tbtimes = addNamed(new QToolBar(gbDateRange), "tbtimes");
    tbtimes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tl->addWidget(tbtimes);
    // The list of time entries behind a billing period. It is set up here but not read:
    // RecalcTimes sets its filter and reads it, and takeTimesSums takes the totals from it. Its
    // columns and options are given before Loaded is called.
    vtvTimes = addNamed(new TqvKLTreeTimestampsExt(gbDateRange), "vtvTimes");
    vtvTimes->SetTreeGUID(QString::fromUtf16(kTimesTreeGuid));
    vtvTimes->SetObjectname(QStringLiteral("Zeitstempel"));
    vtvTimes->SetDisplayDataWithoutMaster(false);
    vtvTimes->SetOptions({klopCreatePopupmenu, klopCheckboxSupport, klopShowFilterVisibility, klopCreateHeaderPopupmenu});
    vtvTimes->SetColumnsAvailable({kltsNachtrag, kltsPriceExtern, kltsComment, kltsPriceIntern, kltsMinutes, kltsFrom,
                                   kltsPricegroupname});
    vtvTimes->Filter().OptionsExt = {kltsShowFooter, kltsShowDateFilterUserdefined};
    vtvTimes->Filter().GroupBy = klgbtsProject;
    vtvTimes->SetToolbar(tbtimes);
    tl->addWidget(vtvTimes, 1);
    vtvTimes->Loaded();
    gl->addWidget(gbDateRange, 1);
    gbDateRange->hide();
    pc->addTab(general, QStringLiteral("Allgemein"));

    auto *userPage = addNamed(new QWidget(pc), "tsUserdefined");
    auto *ul = new QVBoxLayout(userPage);
    Userdefs = addNamed(new TqvKLUserdefinedFields(userPage), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("projectitems"));
    ul->addWidget(Userdefs);
    ul->addStretch();
    pc->addTab(userPage, QStringLiteral("Benutzerdefinierte Felder"));
    // Reopens the page that hideEvent stored. The default 0 is the general page, and QTabWidget
    // ignores an index beyond its pages, so a stale number does no harm.
    pc->setCurrentIndex(KLReadUserParam(QString::fromLatin1(KLProjectItemDialogSection), QStringLiteral("pc"), TVariant(0))
                            .toInt());
    if (pc->currentIndex() < 0)
        pc->setCurrentIndex(0);
    form->addWidget(pc, 1);

    // every change runs UpdateControls
    const auto changed = [this] {
        // NoEvents is true while code fills the controls. Without this test each setter would run
        // UpdateControls on a half-filled form and write the mixture into the record.
        if (!NoEvents)
            UpdateControls();
    };
    connect(edItemname, &QLineEdit::textChanged, this, changed);
    connect(chkbxAddToCatalog, &QCheckBox::toggled, this, changed);
    connect(chkbxAccountable, &QCheckBox::toggled, this, changed);
    connect(cbLocation, &QComboBox::currentTextChanged, this, changed);
    connect(cbItemCategory, &TqvKLSQLComboBoxCustom::OnChange, this, changed);
    connect(cbItemunit, &TqvKLSQLComboBoxCustom::OnChange, this, changed);
    connect(memComment, &QTextEdit::textChanged, this, changed);
    for (QDoubleSpinBox *e : {edVATPercentage, edQuantity, edEinzelpreisEK, edEinzelpreisVK, edSummeEK, edSummeVK})
        connect(e, &QDoubleSpinBox::valueChanged, this, changed);
    connect(cbCurrency, &QComboBox::currentIndexChanged, this, [this] {
        // The two currency labels beside the unit prices are not bound to the box and have to be
        // told about a new currency.
        if (NoEvents)
            return;
        lbWaehrung1->Setcurrency_lcid(cbCurrency->currency_lcid());
        lbWaehrung2->Setcurrency_lcid(cbCurrency->currency_lcid());
        UpdateControls();
    });
    edDate->OnChange = [this](TKLPickDate *) {
        if (!NoEvents)
            UpdateControls();
    };
    cbProject->OnSelectionChanged = [this](QObject *) { projectChanged(); };
    // A billing period sums the time entries of the chosen employee, so a new one needs a new
    // read. UpdateControls goes first because RecalcTimes looks at the record, which
    // UpdateControls brings up to date.
    cbUser->OnSelectionChanged = [this](QObject *) {
        if (NoEvents)
            return;
        UpdateControls();
        RecalcTimes();
    };
    cbCatalogItem->OnSelectionChanged = [this](QObject *) { applyTemplate(); };
    // This switch only changes which time entries are summed, so the list is read again directly;
    // RecalcTimes ends by refreshing the controls if it took over new sums.
    connect(chkbxNurOffeneZeitstempel, &QCheckBox::toggled, this, [this] {
        if (!NoEvents)
            RecalcTimes();
    });
    dredDaterange->OnDateChanged = [this](QObject *) {
        if (NoEvents)
            return;
        UpdateControls();
        RecalcTimes();
    };
    connect(btnDaterange_calc, &QToolButton::clicked, this, &TFrmProjectItemEdit::RecalcTimes);
    connect(btnEditCategory, &QToolButton::clicked, this, [this] { KLMainWindowRequests().RequestCategoryManager(klcmItemCategories, this); });
    connect(btnCatalog, &QToolButton::clicked, this, [this] {
        if (const auto &manager = KLProjectItemCatalogManagerHook().get())
            manager(this);
        // The templates may have been changed in the manager, so the picker reads its items again.
        cbCatalogItem->Reread();
    });
    // The comment editor gets the filter directly so that Ctrl+S pressed inside it reaches
    // eventFilter before the editor sees the key.
    memComment->installEventFilter(this);
}

// An item counts as new while its record has no time of last change. The choice runs through the
// whole dialog: which hourly rates ControlsToObject uses, how RecalcTimes filters the time entries
// and whether takeTimesSums may take over sums.
bool TFrmProjectItemEdit::IsNewItem() const
{
    return objProjectItem()->fields.lastchange == 0;
}

void TFrmProjectItemEdit::setHeader(bool isNew)
{
    if (isNew) {
        dialogheader->SetTitel(QStringLiteral("Leistung erfassen"));
        dialogheader->SetText({QStringLiteral("Bitte erstellen Sie eine Leistung oder angefallene Kosten die Sie dem "
                                              "Projekt hinzufügen möchten.")});
    } else {
        dialogheader->SetTitel(QStringLiteral("Leistung bearbeiten"));
        dialogheader->SetText({QStringLiteral("Hier können Sie die Erfassungsdaten einer Projektleistung ändern.")});
    }
}

void TFrmProjectItemEdit::ShowAsStored()
{
    setHeader(false);
}

// Prepares the record for a new item but leaves most controls alone; they are filled by
// DisplayData. It ends with NoEvents set to false instead of restoring the earlier value, so it
// must not be called from within a block that still relies on NoEvents.
void TFrmProjectItemEdit::InitNewProjectItem(const TKLProjectItemPresets &presets)
{
    NoEvents = true;
    // A copy is taken because the template comes from the dialog: the placeholder key at first, or
    // the template of the item saved before when the user goes on with a new one.
    TKLProjectItemPresets p = presets;
    p.defaultCatalogitem_nr = default_catalogitem_nr;
    KLInitNewProjectItem(objProjectItem()->fields, p, m_facts);
    // The snapshot is taken after the presets are in, so the record it captures already contains
    // them.
    objProjectItem()->TakeSnapshot();
    // Sums of an earlier item must not leak into this one, since the dialog is used again after
    // "Speichern & Neu".
    m_sums = {};
    m_summeMinuten = 0;
    setHeader(true);
    if (IsGUIDSet(p.client_nr)) {
        cbProject->setClient_nr(p.client_nr);
        cbProject->SetDisplayOptions(cbProject->DisplayOptions() + TKLPickerProjectDisplayOptions{dopFilterByClient});
    } else {
        // The client restriction is taken off explicitly, as an earlier item in the same dialog
        // may have set it.
        cbProject->SetDisplayOptions(cbProject->DisplayOptions() - TKLPickerProjectDisplayOptions{dopFilterByClient});
    }
    NoEvents = false;
}

// Collects what the controls show into one plain record, without changing anything. The rules for
// prices, states and saving work on this record, so a new field has to be added both here and in
// showValues, or it is lost when a template is applied.
TKLProjectItemDialogValues TFrmProjectItemEdit::Values() const
{
    TKLProjectItemDialogValues v;
    v.project_nr = cbProject->Key();
    v.user_nr = cbUser->Key();
    // An unset template is passed on as the placeholder key, so the rules do not have to deal with
    // an empty text.
    v.catalogitem_nr = IsGUIDSet(cbCatalogItem->Key()) ? cbCatalogItem->Key() : QString::fromUtf16(KLProjectItemsEmptyKey);
    v.itemunit_nr = cbItemunit->GUID_Nr();
    v.itemcategory_nr = cbItemCategory->GUID_Nr();
    v.name = edItemname->text();
    v.itemdate = edDate->Date();
    v.location = cbLocation->currentText();
    v.comment = memComment->toPlainText();
    v.quantity = edQuantity->value();
    v.minutes = edQuantityDuration->MinutesTotal();
    v.unitPayable = moneyOf(edEinzelpreisEK);
    v.unitAccountable = moneyOf(edEinzelpreisVK);
    v.sumPayable = moneyOf(edSummeEK);
    v.sumAccountable = moneyOf(edSummeVK);
    v.vat = edVATPercentage->value();
    v.currency_lcid = cbCurrency->currency_lcid();
    v.accountable = chkbxAccountable->isChecked();
    v.rangeFrom = dredDaterange->DateFrom();
    v.rangeTill = dredDaterange->DateTill();
    v.onlyOpen = chkbxNurOffeneZeitstempel->isChecked();
    // The array counts from 0 and the user fields from 1: entry 0 is field 1 and entry 4 is field
    // 5.
    for (int i = 0; i < 5; ++i)
        v.userdefined[size_t(i)] = Userdefs->GetUserFieldValue(i + 1);
    return v;
}

// The counterpart of Values. It puts back the earlier state of NoEvents at the end, so that
// DisplayData, which has already set it, stays silent after this call, while a call from
// applyTemplate ends with events on again.
void TFrmProjectItemEdit::showValues(const TKLProjectItemDialogValues &v)
{
    const bool was = NoEvents;
    NoEvents = true;
    cbCatalogItem->setCatalogitem_nr(v.catalogitem_nr);
    cbProject->setProject_nr(v.project_nr);
    // The user picker learns the project before it is given a user, the same order as after a
    // change of project. If no user is set, its current choice is left alone.
    cbUser->setProject_nr(v.project_nr);
    if (IsGUIDSet(v.user_nr))
        cbUser->setUser_nr(v.user_nr);
    cbItemunit->SetGUID_Nr(v.itemunit_nr);
    cbItemCategory->SetGUID_Nr(v.itemcategory_nr);
    edItemname->setText(v.name);
    memComment->setPlainText(v.comment);
    cbLocation->setCurrentText(v.location);
    edDate->setDate(v.itemdate);
    edQuantity->setValue(v.quantity);
    edQuantityDuration->setMinutesTotal(v.minutes);
    setMoney(edEinzelpreisEK, v.unitPayable);
    setMoney(edEinzelpreisVK, v.unitAccountable);
    setMoney(edSummeEK, v.sumPayable);
    setMoney(edSummeVK, v.sumAccountable);
    // Only a range with both days 0 means all time. One day is enough for a free range: from 0
    // till some day gives kldrFree. The days are set after the kind.
    dredDaterange->SetRange(v.rangeFrom == 0 && v.rangeTill == 0 ? kldrAll : kldrFree);
    dredDaterange->SetDateFrom(v.rangeFrom);
    dredDaterange->SetDateTill(v.rangeTill);
    edVATPercentage->setValue(v.vat);
    chkbxAccountable->setChecked(v.accountable);
    cbCurrency->Setcurrency_lcid(v.currency_lcid);
    lbWaehrung1->Setcurrency_lcid(v.currency_lcid);
    lbWaehrung2->Setcurrency_lcid(v.currency_lcid);
    for (int i = 0; i < 5; ++i)
        Userdefs->SetUserFieldValue(i + 1, v.userdefined[size_t(i)]);
    NoEvents = was;
}

// Fills the form from the record. Both flags are cleared before UpdateControls runs, so that call
// writes the shown values back to the record and then sets the states. On the first display the
// time entries are not read here; showEvent does that with a short delay.
void TFrmProjectItemEdit::DisplayData()
{
    IsDisplayingData = true;
    NoEvents = true;
    const TKLProjectItemData &item = objProjectItem()->fields;
    // Without a project there is no currency to look up, and 0 is passed on.
    const int projectCurrency = IsGUIDSet(item.project_nr) ? KLGetProjectCurrencyLcid(item.project_nr) : 0;
    showValues(KLProjectItemDialogValuesOf(item, projectCurrency));
    // The stored minutes stand until the list delivers sums that are taken over, so a saved
    // billing period keeps its own figure.
    m_summeMinuten = item.daterange_minutesneeded;
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(item.datecreated.days(), item.creator_nr, item.lastchange.days(),
                                           item.lastchangeby_nr);
    NoEvents = false;
    IsDisplayingData = false;
    UpdateControls();
    // shown again after a save: a saved billing period lists its own entries now
    if (m_shown)
        RecalcTimes();
}

// Writes the shown values into the record without saving it. The sums are a local copy, so putting
// the stored hourly rates into them for a saved item leaves m_sums, which the caption of the time
// entries uses, as the list delivered it.
bool TFrmProjectItemEdit::ControlsToObject()
{
    // a saved item takes no sums from the list: it keeps its rates per hour
    TKLProjectItemPeriodSums sums = m_sums;
    if (!IsNewItem()) {
        sums.perHourExtern = objProjectItem()->fields.daterange_priceperhour.value;
        sums.perHourIntern = objProjectItem()->fields.daterange_priceperhour_intern.value;
    }
    return KLProjectItemApplyValues(*objProjectItem(), Values(), sums, m_summeMinuten);
}

// Bundles what the state rules need. HasChanged compares the record and not the controls, so
// ControlsToObject has to run before this for the answer to cover what was just typed.
TKLProjectItemDialogInput TFrmProjectItemEdit::input() const
{
    TKLProjectItemDialogInput in;
    in.values = Values();
    in.facts = m_facts;
    in.isNew = IsNewItem();
    in.changed = objProjectItem()->HasChanged();
    in.creator_nr = objProjectItem()->fields.creator_nr;
    in.bookingarchive_nr = objProjectItem()->fields.bookingarchive_nr;
    return in;
}

// The centre of the dialog: nearly every change of a control ends here. It writes the controls to
// the record, refreshes the derived prices, lets KLProjectItemDialogControls work out the state
// and then applies that state to the widgets. What is enabled or visible should be decided in
// those rules, since a direct call on a widget elsewhere is overwritten at the next change.
void TFrmProjectItemEdit::UpdateControls()
{
    if (NoEvents)
        return;
    // While the record is being shown the controls are not yet complete and must not be written
    // back over it.
    if (!IsDisplayingData)
        ControlsToObject();
    // the derived prices follow what was typed
    TKLProjectItemDialogValues v = Values();
    KLProjectItemRecalcPrices(v);
    // Setting an amount fires valueChanged, which leads back into this method; the flag stops that
    // loop.
    NoEvents = true;
    // The direction depends on the kind of item. For a billing period the unit prices are the
    // derived side and are rewritten; otherwise the sums are. The fields on the other side are not
    // touched, so the user's typing is not disturbed.
    if (v.billingPeriod()) {
        setMoney(edEinzelpreisEK, v.unitPayable);
        setMoney(edEinzelpreisVK, v.unitAccountable);
    } else {
        setMoney(edSummeEK, v.sumPayable);
        setMoney(edSummeVK, v.sumAccountable);
    }
    NoEvents = false;

    // The controls are read once more through input, so the state is judged with the derived
    // prices just written.
    m_state = KLProjectItemDialogControls(input());
    const TKLProjectItemDialogState &s = m_state;
    setWindowTitle(SetModifiedMark(QStringLiteral("Leistung"), s.modifiedMark));
    edQuantity->setVisible(s.quantityVisible);
    edQuantityDuration->setVisible(s.durationVisible);
    edQuantityDuration->setEnabled(s.durationEnabled);
    paintMissing(cbProject, s.highlightProject);
    paintMissing(edItemname, s.highlightName);
    paintMissing(edQuantity, s.highlightQuantity);
    paintMissing(edQuantityDuration, s.highlightDuration);
    paintMissing(edDate, s.highlightDate);
    paintMissing(edEinzelpreisEK, s.highlightUnitPayable);
    paintMissing(edEinzelpreisVK, s.highlightUnitAccountable);
    cbProject->setEnabled(s.projectEnabled);
    cbUser->setEnabled(s.userEnabled);
    cbCatalogItem->setEnabled(s.catalogEnabled);
    btnCatalog->setEnabled(s.catalogButtonEnabled);
    lbMessageBookingArchive->setVisible(s.archiveNoteVisible);
    paDaterange->setVisible(s.dateRangePanelVisible);
    paDaterange->setEnabled(s.dateRangePanelEnabled);
    btnDaterange_calc->setEnabled(s.dateRangePanelEnabled);
    paName->setEnabled(s.namePanelEnabled);
    pc->setEnabled(s.pageControlEnabled);
    edSummeEK->setEnabled(s.sumsEnabled);
    edSummeVK->setEnabled(s.sumsEnabled);
    for (QWidget *w : std::initializer_list<QWidget *>{lbEinzelpreisVK, lbSummeVK, lbWaehrung2})
        w->setEnabled(s.salesLabelsEnabled);
    // Without the right to see prices these amounts go together with their labels and signs, which
    // would otherwise stand alone in the row. Quantity and unit stay visible.
    for (QWidget *w : std::initializer_list<QWidget *>{edEinzelpreisEK, edEinzelpreisVK, edSummeEK, edSummeVK,
                                                       lbEinzelpreisEK, lbEinzelpreisVK, lbSummeEK, lbSummeVK,
                                                       lbEquals, lbTimes, lbWaehrung1, lbWaehrung2})
        w->setVisible(s.pricesVisible);
    lbItemunit->setEnabled(s.unitEnabled);
    cbItemunit->setEnabled(s.unitEnabled);
    chkbxAddToCatalog->setEnabled(s.addToCatalogEnabled);
    chkbxAddToCatalog->setVisible(s.addToCatalogVisible);
    chkbxAddTextphrase->setVisible(s.addTextphraseVisible);
    btnSaveAndNew->setVisible(s.saveAndNewVisible);
    edEinzelpreisEK->setEnabled(s.unitPricesEnabled);
    edEinzelpreisVK->setEnabled(s.unitPricesEnabled);
    lbWaehrung1->Setcurrency_lcid(cbCurrency->currency_lcid());
    lbWaehrung2->Setcurrency_lcid(cbCurrency->currency_lcid());
    gbDateRange->setVisible(s.timesGroupVisible);
    paComment->setVisible(s.commentVisible);
    // The three save buttons follow one rule. Ctrl+S asks btnSave whether it is enabled, so the
    // shortcut obeys the same rule.
    btnOk->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnSave->setEnabled(s.saveEnabled);
    btnCancel->setText(s.cancelCaption);
}

void TFrmProjectItemEdit::RefreshModifiedState()
{
    UpdateControls();
}

// Carries a new project through the form: the user picker, the focus, the currency, the states and
// last the time entries. Taking the project away leaves the focus where it is, but the rest still
// runs.
void TFrmProjectItemEdit::projectChanged()
{
    if (NoEvents)
        return;
    cbUser->setProject_nr(cbProject->Key());
    if (IsGUIDSet(cbProject->Key()))
        cbCatalogItem->setFocus();
    // the project's currency
    NoEvents = true;
    const int lcid = KLProjectItemDefaultCurrency(cbProject->Key());
    // The currency box stays silent here because UpdateControls below sets the currency labels
    // anyway, and one pass is enough.
    cbCurrency->Setcurrency_lcid(lcid);
    NoEvents = false;
    UpdateControls();
    RecalcTimes();
}

// Copies a catalog template over the current values. It leaves the form unchanged if no template
// is chosen or if the key is not found in the catalog. Fields the template does not set keep what
// the user entered, as the work starts from Values.
void TFrmProjectItemEdit::applyTemplate()
{
    if (NoEvents || !IsGUIDSet(cbCatalogItem->Key()))
        return;
    const TKLCatalogTemplate t = KLReadCatalogTemplate(cbCatalogItem->Key());
    if (!t.found)
        return;
    TKLProjectItemDialogValues v = Values();
    // Flat rate of the project and default VAT are handed in, so the rule that merges the template
    // needs no access to the database or the form.
    KLApplyCatalogTemplate(v, t.data, KLReadProjectFlatRatePrice(v.project_nr), m_facts.defaultVat);
    showValues(v);
    // This has to come before the next test, which reads the template from the record: showValues
    // changed only the controls, and UpdateControls carries the change into the record.
    UpdateControls();
    if (KLIsBillingPeriodCatalogItem(objProjectItem()->fields.catalogitem_nr))
        RecalcTimes();
}

// Reads the time entries of a billing period and takes their sums; for any other item it does
// nothing. It is called after changes of project, user, range, template and the open-only switch,
// and once after the dialog opens.
void TFrmProjectItemEdit::RecalcTimes()
{
    if (NoEvents || !KLIsBillingPeriodCatalogItem(objProjectItem()->fields.catalogitem_nr))
        return;
    KLProjectItemSetTimesFilter(vtvTimes->Filter(), Values(), objProjectItem()->fields.projectitem_nr, IsNewItem(),
                                cbProject->parent_project_nr());
    vtvTimes->Read();
    // The sums come from the list just read, so this cannot move ahead of Read.
    takeTimesSums();
}

// Turns the totals of the list into prices and minutes of the item. KLProjectItemTakeOverSums
// decides whether they are taken over; if not, controls and m_summeMinuten keep their values. The
// caption is renewed in both cases, with the sums of the list and the minutes of the item side by
// side.
void TFrmProjectItemEdit::takeTimesSums()
{
    m_sums = KLProjectItemPeriodSumsOf(vtvTimes->List().totals, vtvTimes->MinTimestamp(), vtvTimes->MaxTimestamp());
    TKLProjectItemDialogValues v = Values();
    if (KLProjectItemTakeOverSums(v, IsNewItem(), m_sums, cbProject->projectnameonly())) {
        m_summeMinuten = m_sums.minutes;
        // showValues holds NoEvents, so writing the range does not come back through OnDateChanged
        // and start another read.
        showValues(v);
        UpdateControls();
    }
    gbDateRange->setTitle(KLProjectItemPeriodCaption(v.rangeFrom, v.rangeTill, m_sums, m_summeMinuten,
                                                     cbCurrency->currency_lcid()));
}

bool TFrmProjectItemEdit::SaveObject()
{
    // Moving the focus away makes the field being edited finish its input before the values are
    // read.
    btnOk->setFocus();
    const TKLProjectItemDialogValues v = Values();
    // Asked only if a project is set, as its currency is what the chosen one is compared with. A
    // refusal puts the user on the currency box and keeps the dialog open with nothing saved.
    if (IsGUIDSet(v.project_nr) && !KLProjectItemAskCurrency(this, v.currency_lcid, KLGetProjectCurrencyLcid(v.project_nr))) {
        cbCurrency->setFocus();
        return false;
    }
    // The record must hold the final input, because KLSaveProjectItem is given both the record and
    // the values.
    ControlsToObject();
    TKLProjectItemSaveRequest request;
    request.values = v;
    request.addToCatalog = chkbxAddToCatalog->isVisible() && chkbxAddToCatalog->isChecked();
    // What follows depends on success: a failed or cancelled save adds no location to the recent
    // ones and no text phrase.
    if (!KLSaveProjectItem(this, *objProjectItem(), request, m_facts))
        return false;
    cbLocation->SaveTextToMRU(true);
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
        memComment->AddTextphrase();
    UpdateControls();
    return true;
}

// Sets up the next item after a save. Each step feeds the following one: the keys are read from
// controls and record before Clear empties the record, InitNewProjectItem fills it again,
// DisplayData shows it, and only then can applyTemplate find the template in its picker and fill
// in name and prices.
void TFrmProjectItemEdit::PrepareNewObject()
{
    // "Speichern && Neu": the next item keeps project, client, user, date and template
    default_catalogitem_nr = objProjectItem()->fields.catalogitem_nr;
    TKLProjectItemPresets p;
    // The next item needs a key of its own; keeping the old one would point at the item just
    // saved.
    p.projectitem_nr = NewGuidString();
    p.project_nr = cbProject->Key();
    p.client_nr = cbProject->client_nr();
    p.user_nr = cbUser->Key();
    p.itemDate = edDate->Date();
    objProjectItem()->Clear();
    InitNewProjectItem(p);
    DisplayData();
    applyTemplate();
    edItemname->setFocus();
}

// Does its work on the first showing only, guarded by m_shown. The combo boxes and user fields are
// opened before the base class handles the event, with NoEvents set so that filling them does not
// count as input.
void TFrmProjectItemEdit::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        // The property marks the window as busy from here until the delayed read below has
        // finished.
        setProperty("klBusy", true);
        NoEvents = true;
        cbLocation->Open();
        cbItemunit->Open();
        cbItemCategory->Open();
        Userdefs->ReadUserdefFields();
        NoEvents = false;
        paUser->setVisible(!m_facts.singleUser);
    }
    TfrmKLBaseDBObject::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The focus goes to the first thing still to be chosen: the project, then the template, then
    // the name. The placeholder key counts as no template.
    if (!IsGUIDSet(cbProject->Key()))
        cbProject->setFocus();
    else if (!IsGUIDSet(cbCatalogItem->Key()) || cbCatalogItem->Key() == QString::fromUtf16(KLProjectItemsEmptyKey))
        cbCatalogItem->setFocus();
    else
        edItemname->setFocus();
    // the embedded list reads once the window is up
    QTimer::singleShot(10, this, [this] {
        // The timer has the dialog as its context, so Qt drops the call if the dialog is gone by
        // then. The list is read first, so the states set next already reflect its sums, and the
        // busy mark falls last.
        RecalcTimes();
        UpdateControls();
        setProperty("klBusy", false);
    });
}

void TFrmProjectItemEdit::hideEvent(QHideEvent *event)
{
    // the active page for the next opening (a dialog that ends is hidden, not closed)
    KLWriteUserParam(QString::fromLatin1(KLProjectItemDialogSection), QStringLiteral("pc"), TVariant(pc->currentIndex()));
    TfrmKLBaseDBObject::hideEvent(event);
}

// Catches Ctrl+S for widgets of this window. The comparison with window() leaves keys of other
// windows, such as a dialog opened from here, to their owners.
bool TFrmProjectItemEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+S: save without closing
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
            // The key is swallowed even if saving is not possible at the moment, so it does not
            // reach the field as input. The modifiers must match exactly: Ctrl+Shift+S passes on.
            if (btnSave->isEnabled())
                btnOkClick(btnSave);
            return true;
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

// Opens the dialog for a stored item, or for a new one if projectitemNr is empty, and returns true
// only if it ends accepted. It returns false without opening anything if the user lacks the right
// to see items or the stored item cannot be loaded. The presets from projectNr onwards are used
// for a new item only.
bool ShowProjectItemEdit(QWidget *owner, QString &projectitemNr, const QString &projectNr, const QString &userNr,
                         const QString &clientNr, TDateTime itemDate, TDateTime dateFrom, TDateTime dateTill,
                         bool fromTimes)
{
    if (!KLHasRight(QString::fromUtf16(projectitemrights::ItemsView)))
        return false;
    TFrmProjectItemEdit form(owner ? owner : QApplication::activeWindow());
    if (!projectitemNr.isEmpty()) {
        // The key is checked for its form before it goes to LoadObject, so a malformed text never
        // gets as far as loading.
        if (!KLIsGuidKeyText(projectitemNr) || !form.LoadObject(projectitemNr))
            return false;
        form.ShowAsStored();
    } else {
        // The new key is written to the caller's variable before the dialog runs. It is therefore
        // set even after a cancel, and the caller must go by the return value to know whether such
        // an item exists.
        projectitemNr = NewGuidString();
        TKLProjectItemPresets p;
        p.projectitem_nr = projectitemNr;
        p.project_nr = projectNr;
        p.user_nr = userNr;
        p.client_nr = clientNr;
        p.itemDate = itemDate;
        p.dateFrom = dateFrom;
        p.dateTill = dateTill;
        p.fromTimes = fromTimes;
        form.InitNewProjectItem(p);
    }
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

void KLInstallProjectItemEditDialog()
{
    // An entry already in the hook is kept, so calling this twice changes nothing and a
    // replacement set earlier stays in force.
    if (!KLProjectItemEditHook().get())
        KLProjectItemEditHook().set(&ShowProjectItemEdit);
}

} // namespace kl
