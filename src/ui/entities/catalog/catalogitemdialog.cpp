// The catalog item dialog.

#include "catalogitemdialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_currencycombo.h"
#include "kl_iconlists.h"
#include "kl_mainwindowrequests.h"
#include "kl_sqlcombobox.h"
#include "kl_sysutils.h"
#include "kl_userdefinedfields.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "kl_formstyle.h"
#include "projectitemdialogrules.h"
#include "qvKLMemo.h"
#include "timeentrywidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

using namespace timeentrywidgets;

constexpr char kCatalogItemFormName[] = "FrmCatalogItemEdit";
// Both the unit combo and the category combo get this as their empty GUID, so a change here
// affects the two alike.
constexpr char16_t kCatalogItemEmptyKey[] = u"{11111111-1111-1111-1111-111111111111}";

// The category combo re-reads its rows (and their colour images) each time
// it drops down: the categories may have been managed meanwhile.
class CategoryCombo : public TqvKLSQLComboBox {
public:
    using TqvKLSQLComboBox::TqvKLSQLComboBox;

protected:
    void showPopup() override
    {
        // This is the same image list source buildControls uses for SetImages, so the pictures are
        // refilled in place. Without a list the rows are still re-read below.
        if (TKLImageList *images = GetItemCategoryIconList())
            KLFillItemCategoryImages(*images);
        // The rows must be fresh before the base class opens the list, because the popup shows
        // what the combo holds at that moment.
        Reread();
        TqvKLSQLComboBox::showPopup();
    }
};

// The German locale is fixed here whatever the system uses, so 1234.5 appears as 1.234,5000. The
// explicit range is needed because a QDoubleSpinBox otherwise stops at 99.99 and would clamp
// higher prices. Negative prices can be entered too.
QDoubleSpinBox *moneyEdit(QWidget *parent, const char *name)
{
    auto *e = addNamed(new QDoubleSpinBox(parent), name);
    e->setLocale(QLocale(QLocale::German));
    e->setDecimals(4);
    e->setRange(-999999999.0, 999999999.0);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    return e;
}

QLineEdit *numberField(QWidget *parent, const char *name, int width)
{
    auto *e = addNamed(new QLineEdit(parent), name);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(width);
    return e;
}

// Sums are output only: showSums writes them and Values() does not read them back. The field is
// disabled in its own right, so it stays grey when the page around it is enabled.
QLineEdit *sumField(QWidget *parent, const char *name)
{
    auto *e = numberField(parent, name, 110);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

// Up to four decimals, without trailing zeros: 3 gives "3", and 2.5 needs only one decimal.
// SaveObject compares a field's text with this result to see whether something typed is still
// waiting, so showing and comparing must both go through this function.
QString numberText(double value)
{
    return FormatFloat(QStringLiteral("0.####"), value);
}

// Always two decimals, with thousands grouped, although the unit prices are entered with four.
// Only the displayed text is rounded; the Currency value stays as it was.
QString sumText(Currency value)
{
    return FormatFloat(QStringLiteral("#,##0.00"), CurrencyToDouble(value));
}

// A buddy makes the & in the text a shortcut that moves the focus to that field. QLabel shows the
// ampersand literally when there is no buddy, so captions created without one must not contain it.
QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = addNamed(new QLabel(text, parent), name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

TFrmCatalogItemEdit::TFrmCatalogItemEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QString::fromLatin1(kCatalogItemFormName))
{
    // The facts come first because buildControls already reads them for the category button. The
    // session is built on the object that SetObject has just taken over, so these two steps cannot
    // be swapped, and the cast holds because exactly that type was set.
    m_facts = KLCatalogItemEditFacts();
    SetObject(std::make_unique<TKLObjectCatalogitemDB>(KLDBMainConnection()));
    m_session = std::make_unique<TKLCatalogItemEditSession>(*static_cast<TKLObjectCatalogitemDB *>(Object()));
    setWindowTitle(QStringLiteral("Leistungsvorlage"));
    SetHelpTopic(QStringLiteral("catalogitem_edit.htm"));
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    buildControls();
    resize(620, 520);
    // The flag starts out as true, so nothing that happens while the controls are built reaches
    // RefreshModifiedState. Handlers may act from here on.
    m_noEvents = false;
}

TFrmCatalogItemEdit::~TFrmCatalogItemEdit()
{
    // the focus leaving a field while the window goes must not run the field rules
    m_noEvents = true;
    // The child widgets are deleted only later, by the QWidget destructor, when the members of
    // this class are already gone. The flag alone would not do: it stops RefreshModifiedState, but
    // the exit handlers also write m_quantity, m_vat and the fields.
    for (QLineEdit *field : {edMenge, edVATPercentage})
        disconnect(field, nullptr, this, nullptr);
}

// Called once, from the constructor. The controls are created and filled with their settings first
// and the signals are connected at the end, so the setup calls do not run the handlers.
void TFrmCatalogItemEdit::buildControls()
{
    auto *form = qobject_cast<QVBoxLayout *>(paMain->layout());
    if (!form)
        form = new QVBoxLayout(paMain);
    form->setContentsMargins(8, 4, 8, 4);

    pc = addNamed(new QTabWidget(paMain), "pc");
    tsGeneral = addNamed(new QWidget(pc), "tsGeneral");
    auto *gl = new QVBoxLayout(tsGeneral);
    gl->setContentsMargins(6, 6, 6, 6);
    gl->setSpacing(4);

    edItemname = addNamed(new QLineEdit(tsGeneral), "edItemname");
    edItemname->setMaxLength(KLCatalogItemNameMaxLength);
    gl->addWidget(captionRow(tsGeneral, "paItemname", QStringLiteral("&Bezeichnung"), {edItemname}));

    edItemnumber = addNamed(new QSpinBox(tsGeneral), "edItemnumber");
    edItemnumber->setRange(0, 999999999);
    edItemnumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edItemnumber->setFixedWidth(90);
    chkbxActive = addNamed(new QCheckBox(QStringLiteral("&Aktiv"), tsGeneral), "chkbxActive");
    auto *numberRow = captionRow(tsGeneral, "paItemnumber", QStringLiteral("Numme&r"), {edItemnumber, chkbxActive});
    gl->addWidget(numberRow);

    cbItemunit = addNamed(new TqvKLSQLComboBox(tsGeneral), "cbItemunit");
    cbItemunit->SetSQL(KLProjectItemUnitComboSQL());
    cbItemunit->SetDisplayFieldname(QStringLiteral("itemunitname"));
    cbItemunit->SetKeyFieldname(QStringLiteral("itemunit_nr"));
    cbItemunit->SetEmptyGUID(QString::fromUtf16(kCatalogItemEmptyKey));
    cbItemunit->setMaxVisibleItems(20);
    gl->addWidget(captionRow(tsGeneral, "paItemunit", QStringLiteral("Einheit"), {cbItemunit}));

    cbItemCategory = addNamed(new CategoryCombo(tsGeneral), "cbItemCategory");
    cbItemCategory->SetSQL(KLProjectItemCategoryComboSQL());
    cbItemCategory->SetDisplayFieldname(QStringLiteral("itemcategoryname"));
    cbItemCategory->SetKeyFieldname(QStringLiteral("itemcategory_nr"));
    cbItemCategory->SetEmptyText(QStringLiteral("< Keine >"));
    cbItemCategory->SetEmptyGUID(QString::fromUtf16(kCatalogItemEmptyKey));
    if (TKLImageList *images = GetItemCategoryIconList()) {
        KLFillItemCategoryImages(*images);
        cbItemCategory->SetImages(images);
        cbItemCategory->SetRenumberImageindex(true);
    }
    btnEditCategory = toolButton(tsGeneral, "btnEditCategory", QStringLiteral("…"),
                                 QStringLiteral("Leistungskategorien verwalten"));
    // The button needs both the user's right to manage categories and a main window that answers
    // the request. RefreshModifiedState repeats the second check on each pass, as it sets the
    // visibility again.
    btnEditCategory->setVisible(m_facts.categoryManage && KLMainWindowRequests().AnswersCategoryManager());
    gl->addWidget(captionRow(tsGeneral, "paItemCategory", QStringLiteral("Ka&tegorie:"), {cbItemCategory, btnEditCategory}));

    cbCurrency = addNamed(new TqvKLCurrencyCombo(tsGeneral), "cbCurrency");
    cbCurrency->setMaxVisibleItems(30);
    gl->addWidget(captionRow(tsGeneral, "paCurrency", QStringLiteral("&Währung:"), {cbCurrency}));

    // quantity, prices and their sums
    auto *prices = addNamed(new QWidget(tsGeneral), "paPrices");
    auto *pl = new QGridLayout(prices);
    pl->setContentsMargins(0, 6, 0, 0);
    pl->setHorizontalSpacing(6);
    pl->setVerticalSpacing(3);
    // The input fields are created before their captions, because caption() takes the field as
    // buddy.
    edMenge = numberField(prices, "edMenge", 90);
    edEinzelpreisEK = moneyEdit(prices, "edEinzelpreisEK");
    edSummeEK = sumField(prices, "edSummeEK");
    edEinzelpreisVK = moneyEdit(prices, "edEinzelpreisVK");
    edSummeVK = sumField(prices, "edSummeVK");
    lbWaehrung1 = addNamed(new TqvKLLabelCurrency(prices), "lbWaehrung1");
    lbWaehrung2 = addNamed(new TqvKLLabelCurrency(prices), "lbWaehrung2");
    // These captions are members, unlike those of the purchase price, because RefreshModifiedState
    // greys them together with the sales price field.
    lbEinzelpreisVK = caption(prices, "lbEinzelpreisVK", QStringLiteral("Verkaufs&preis (Netto)"), edEinzelpreisVK);
    lbSummeVK = caption(prices, "lbSummeVK", QStringLiteral("Summe (VK, Netto)"));
    lbEquals2 = caption(prices, "lbEquals2", QStringLiteral("="));
    pl->addWidget(caption(prices, "lbMenge", QStringLiteral("&Menge"), edMenge), 0, 0);
    pl->addWidget(caption(prices, "lbEinzelpreisEK", QStringLiteral("&Einkaufspreis (Netto)"), edEinzelpreisEK), 0, 2);
    pl->addWidget(caption(prices, "lbSummeEK", QStringLiteral("Summe (EK, Netto)")), 0, 4);
    // Row 1 reads as quantity x purchase price = sum, and row 3 repeats this for the sales price.
    // The quantity stands only in row 1 and counts for both. Rows 0 and 2 hold the captions.
    pl->addWidget(edMenge, 1, 0);
    pl->addWidget(caption(prices, "lbTimes1", QStringLiteral("x")), 1, 1);
    pl->addWidget(edEinzelpreisEK, 1, 2);
    pl->addWidget(caption(prices, "lbEquals1", QStringLiteral("=")), 1, 3);
    pl->addWidget(edSummeEK, 1, 4);
    pl->addWidget(lbWaehrung1, 1, 5);
    pl->addWidget(lbEinzelpreisVK, 2, 2);
    pl->addWidget(lbSummeVK, 2, 4);
    pl->addWidget(caption(prices, "lbTimes2", QStringLiteral("x")), 3, 1);
    pl->addWidget(edEinzelpreisVK, 3, 2);
    pl->addWidget(lbEquals2, 3, 3);
    pl->addWidget(edSummeVK, 3, 4);
    pl->addWidget(lbWaehrung2, 3, 5);
    // The empty column 6 takes the spare width, so the fields keep their size when the window
    // grows.
    pl->setColumnStretch(6, 1);
    gl->addWidget(prices);

    chkbxAccountable = addNamed(new QCheckBox(QStringLiteral("&Verrechenbar"), tsGeneral), "chkbxAccountable");
    edVATPercentage = numberField(tsGeneral, "edVATPercentage", 60);
    lbVatMessage = addNamed(new QLabel(tsGeneral), "lbVatMessage");
    lbVatMessage->hide();
    auto *vatRow = addNamed(new QWidget(tsGeneral), "paVat");
    auto *vl = new QHBoxLayout(vatRow);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(chkbxAccountable);
    vl->addSpacing(20);
    vl->addWidget(caption(vatRow, "lbVATPercentage", QStringLiteral("Mwst.%"), edVATPercentage));
    vl->addWidget(edVATPercentage);
    vl->addWidget(lbVatMessage);
    vl->addStretch();
    gl->addWidget(vatRow);

    memComment = addNamed(new TqvKLMemo(tsGeneral), "memComment");
    memComment->Loaded();
    memComment->setMinimumHeight(60);
    gl->addWidget(caption(tsGeneral, "lbComment", QStringLiteral("&Kommentar"), memComment));
    gl->addWidget(memComment, 1);
    pc->addTab(tsGeneral, QStringLiteral("Allgemein"));

    auto *userPage = addNamed(new QWidget(pc), "tsUserdefined");
    auto *ul = new QVBoxLayout(userPage);
    Userdefs = addNamed(new TqvKLUserdefinedFields(userPage), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("projectitems"));
    // The count must match the loops in Values and showValues, which go through five fields.
    Userdefs->SetFieldCount(5);
    Userdefs->SetMaxLength(80);
    ul->addWidget(Userdefs);
    ul->addStretch();
    pc->addTab(userPage, QStringLiteral("Benutzerdefinierte Felder"));
    pc->setCurrentIndex(0);
    form->addWidget(pc, 1);

    // One handler serves the plain inputs: whichever of them changes, the whole state is worked
    // out again from all controls. The sum fields are left out because they are results of that
    // pass.
    const auto changed = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    connect(edItemname, &QLineEdit::textChanged, this, changed);
    connect(edItemnumber, &QSpinBox::valueChanged, this, changed);
    connect(chkbxActive, &QCheckBox::toggled, this, changed);
    connect(chkbxAccountable, &QCheckBox::toggled, this, changed);
    connect(cbItemunit, &TqvKLSQLComboBoxCustom::OnChange, this, changed);
    connect(cbItemCategory, &TqvKLSQLComboBoxCustom::OnChange, this, changed);
    connect(memComment, &QPlainTextEdit::textChanged, this, changed);
    connect(Userdefs, &TqvKLUserdefinedFields::OnFieldValueChanged, this, changed);
    for (QDoubleSpinBox *e : {edEinzelpreisEK, edEinzelpreisVK})
        connect(e, &QDoubleSpinBox::valueChanged, this, changed);
    // the quantity counts while typing when it is a number; leaving the
    // field puts the value taken back into it
    connect(edMenge, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes only from the user's typing, not from setText, so showValues and
        // putBack do not end up here. The second argument is the fallback: with 2 in m_quantity,
        // typing "abc" leaves it at 2.
        m_quantity = KLCatalogItemNumberOfText(text, m_quantity);
        if (!m_noEvents)
            RefreshModifiedState();
    });
    connect(edMenge, &QLineEdit::editingFinished, this, &TFrmCatalogItemEdit::edMengeExit);
    // The VAT field has no handler for typing. What stands in it counts once editingFinished
    // comes, on Return or when the focus leaves, or when SaveObject takes it over.
    connect(edVATPercentage, &QLineEdit::editingFinished, this, &TFrmCatalogItemEdit::edVATPercentageExit);
    connect(cbCurrency, &QComboBox::currentIndexChanged, this, [this] { currencyChanged(); });
    connect(btnEditCategory, &QToolButton::clicked, this, &TFrmCatalogItemEdit::btnEditCategoryClick);
}

void TFrmCatalogItemEdit::setHeader(bool isNew)
{
    if (isNew) {
        dialogheader->SetTitel(QStringLiteral("Leistungsvorlage erfassen"));
        dialogheader->SetText({QStringLiteral("Bitte erfassen Sie eine Leistungsvorlage die Sie hinzufügen möchten.")});
    } else {
        dialogheader->SetTitel(QStringLiteral("Leistungsvorlage bearbeiten"));
        dialogheader->SetText({QStringLiteral("Hier können Sie die Erfassungsdaten einer Leistungsvorlage ändern.")});
    }
}

// An empty key reloads the item the session already holds. Only the session is filled; the
// controls keep their contents until DisplayData runs. Override cursors are stacked in Qt, so each
// set needs its restore, and there is no return between the two.
bool TFrmCatalogItemEdit::LoadObject(const QString &key)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_session->Load(key.isEmpty() ? m_session->Item().catalogitem_nr : key);
    QApplication::restoreOverrideCursor();
    return ok;
}

bool TFrmCatalogItemEdit::LoadItem(const QString &catalogitem_nr)
{
    // The key's form is checked first, because LoadObject gives an empty key a meaning of its own.
    // On failure the header is left as it was.
    if (!KLIsGuidKeyText(catalogitem_nr) || !LoadObject(catalogitem_nr))
        return false;
    setHeader(false);
    return true;
}

void TFrmCatalogItemEdit::NewItem(const QString &catalogitem_nr)
{
    // The previous flag is kept and put back instead of simply clearing it, so a call made while
    // events are already held off does not switch them on again.
    const bool was = m_noEvents;
    m_noEvents = true;
    m_session->SetNewDefaults(catalogitem_nr);
    setHeader(true);
    m_noEvents = was;
}

// Quantity and VAT come from m_quantity and m_vat, not from the text of their fields. If 19 was
// taken and the user has just typed 7 without leaving the VAT field, the result still says 19.
TKLCatalogItemEditValues TFrmCatalogItemEdit::Values() const
{
    TKLCatalogItemEditValues v;
    v.itemname = edItemname->text();
    v.itemnumber = edItemnumber->value();
    v.active = chkbxActive->isChecked();
    v.comment = memComment->toPlainText();
    v.quantity = m_quantity;
    v.pricePayable = CurrencyFromDouble(edEinzelpreisEK->value());
    v.priceAccountable = CurrencyFromDouble(edEinzelpreisVK->value());
    v.accountable = chkbxAccountable->isChecked();
    v.itemunit_nr = cbItemunit->GUID_Nr();
    v.itemcategory_nr = cbItemCategory->GUID_Nr();
    v.currency_lcid = cbCurrency->currency_lcid();
    v.vatpercentage = m_vat;
    // User-defined fields are numbered from 1 and the array from 0: field 1 goes to slot 0, field
    // 5 to slot 4.
    for (int i = 0; i < 5; ++i)
        v.userdefined[size_t(i)] = Userdefs->GetUserFieldValue(i + 1);
    return v;
}

// The counterpart of Values(). Events are held off because the setters emit change signals one
// after the other, and each would work out the state from a mix of old and new values.
void TFrmCatalogItemEdit::showValues(const TKLCatalogItemEditValues &v)
{
    const bool was = m_noEvents;
    m_noEvents = true;
    edItemname->setText(v.itemname);
    edItemnumber->setValue(v.itemnumber);
    chkbxActive->setChecked(v.active);
    memComment->setPlainText(v.comment);
    // Has to be set by hand, since setText does not emit the textEdited signal that otherwise
    // updates it.
    m_quantity = v.quantity;
    edMenge->setText(numberText(v.quantity));
    edEinzelpreisEK->setValue(CurrencyToDouble(v.pricePayable));
    edEinzelpreisVK->setValue(CurrencyToDouble(v.priceAccountable));
    chkbxAccountable->setChecked(v.accountable);
    cbItemunit->SetGUID_Nr(v.itemunit_nr);
    cbItemCategory->SetGUID_Nr(v.itemcategory_nr);
    cbCurrency->Setcurrency_lcid(v.currency_lcid);
    // The currency labels are set directly because currencyChanged returns at once while events
    // are held off.
    lbWaehrung1->Setcurrency_lcid(v.currency_lcid);
    lbWaehrung2->Setcurrency_lcid(v.currency_lcid);
    m_vat = v.vatpercentage;
    edVATPercentage->setText(numberText(v.vatpercentage));
    for (int i = 0; i < 5; ++i)
        Userdefs->SetUserFieldValue(i + 1, v.userdefined[size_t(i)]);
    m_noEvents = was;
}

void TFrmCatalogItemEdit::showSums(const TKLCatalogItemEditSums &sums)
{
    edSummeEK->setText(sumText(sums.sumPayable));
    edSummeVK->setText(sumText(sums.sumAccountable));
}

void TFrmCatalogItemEdit::DisplayData()
{
    // While this is set, RefreshModifiedState does not write the controls back to the object.
    // Otherwise merely showing an item could alter it, for example when a spin box clamps a number
    // outside its range.
    IsDisplayingData = true;
    const TKLCatalogitemData &item = m_session->Item();
    showValues(KLCatalogItemEditValuesOf(item));
    // A refusal left from the item shown before does not belong to this one.
    lbVatMessage->hide();
    // The change information is filled in only when the header is a wizard header that has an info
    // part; otherwise it is skipped.
    if (auto *header = qobject_cast<TqvKLWizardHeader *>(dialogheader); header && header->ObjectInfo())
        header->ObjectInfo()->AssignValues(item.datecreated.days(), item.creator_nr, item.lastchange.days(),
                                           item.lastchangeby_nr);
    RefreshModifiedState();
    IsDisplayingData = false;
}

bool TFrmCatalogItemEdit::ControlsToObject()
{
    return m_session->ApplyValues(Values());
}

// The central pass after each change: the controls go to the object, the session says whether that
// makes a difference, the rules turn values and facts into a state, and the state is painted. It
// does nothing while m_noEvents is set, even when called directly.
void TFrmCatalogItemEdit::RefreshModifiedState()
{
    if (m_noEvents)
        return;
    // The write-back must come before Changed() is asked below, or the answer would lag one edit
    // behind.
    if (!IsDisplayingData)
        ControlsToObject();
    TKLCatalogItemEditInput in;
    in.values = Values();
    in.facts = m_facts;
    in.changed = m_session->Changed();
    // The sum of the previous pass has to be picked up here, because the next assignment replaces
    // m_state.
    in.previousSumPayable = m_state.sums.sumPayable;
    m_state = KLCatalogItemEditControls(in);
    const TKLCatalogItemEditState &s = m_state;
    setWindowTitle(SetModifiedMark(QStringLiteral("Leistungsvorlage"), s.modifiedMark));
    paintMissing(edItemname, s.highlightName);
    paintMissing(edMenge, s.highlightQuantity);
    paintMissing(edEinzelpreisEK, s.highlightPayable);
    paintMissing(edEinzelpreisVK, s.highlightAccountable);
    showSums(s.sums);
    for (QWidget *w : std::initializer_list<QWidget *>{edEinzelpreisVK, lbEinzelpreisVK, lbSummeVK, lbWaehrung2,
                                                       lbEquals2})
        w->setEnabled(s.salesEnabled);
    // Disabling the page greys everything on it, yet Qt remembers which children were disabled on
    // their own. Once the page is enabled again, the sums and a disabled sales side stay grey.
    tsGeneral->setEnabled(s.editable);
    Userdefs->SetReadOnly(!s.editable);
    btnEditCategory->setVisible(s.categoryButtonVisible && KLMainWindowRequests().AnswersCategoryManager());
    btnOk->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnSaveAndNew->setVisible(s.saveAndNewVisible);
    btnCancel->setText(s.cancelCaption);
}

// With 19 in m_vat, typing 150 is refused: the check returns 19, the message appears and the field
// shows 19 again. Typing 7 is taken and hides the message. A text that is no number falls back to
// 19 and so passes the check.
void TFrmCatalogItemEdit::edVATPercentageExit()
{
    const double typed = KLCatalogItemNumberOfText(edVATPercentage->text(), m_vat);
    const TKLCatalogItemVatCheck check = KLCatalogItemCheckVat(typed, m_vat);
    m_vat = check.value;
    if (check.refused) {
        lbVatMessage->setText(QStringLiteral("Die Mehrwertsteuer muss zwischen 0 und 100 liegen."));
        lbVatMessage->show();
    } else {
        lbVatMessage->hide();
    }
    putBack(edVATPercentage, m_vat);
}

void TFrmCatalogItemEdit::edMengeExit()
{
    // The fallback is the last number typed, not the one from before the field was entered: if 2
    // is overtyped with 12 and then with "abc", the field returns to 12.
    m_quantity = KLCatalogItemNumberOfText(edMenge->text(), m_quantity);
    putBack(edMenge, m_quantity);
}

void TFrmCatalogItemEdit::putBack(QLineEdit *field, double value)
{
    // the field shows the value taken, without counting as a change
    const bool was = m_noEvents;
    m_noEvents = true;
    field->setText(numberText(value));
    // The flag must be restored before the next call, because RefreshModifiedState does nothing
    // while it is set.
    m_noEvents = was;
    RefreshModifiedState();
}

void TFrmCatalogItemEdit::btnEditCategoryClick()
{
    // Nothing is reloaded here; the category combo reads its rows again when it next drops down.
    KLMainWindowRequests().RequestCategoryManager(klcmItemCategories, this);
}

void TFrmCatalogItemEdit::currencyChanged()
{
    if (m_noEvents)
        return;
    lbWaehrung1->Setcurrency_lcid(cbCurrency->currency_lcid());
    lbWaehrung2->Setcurrency_lcid(cbCurrency->currency_lcid());
    RefreshModifiedState();
}

bool TFrmCatalogItemEdit::SaveObject()
{
    // a field still being typed in counts first (as if it had been left)
    if (edMenge->text() != numberText(m_quantity))
        edMengeExit();
    if (edVATPercentage->text() != numberText(m_vat))
        edVATPercentageExit();
    // The result is kept for LastSave(), and the refresh after it brings the title mark and the
    // buttons up to date whether or not the save worked.
    m_lastSave = KLCatalogItemEditSave(*m_session, Values(), m_facts);
    RefreshModifiedState();
    return m_lastSave.ok;
}

void TFrmCatalogItemEdit::PrepareNewObject()
{
    NewItem(NewGuidString());
    // Clearing the state keeps the purchase sum of the item before from being passed as
    // previousSumPayable for the new one.
    m_state = {};
    DisplayData();
    edItemname->setFocus();
}

void TFrmCatalogItemEdit::showEvent(QShowEvent *event)
{
    // On the first show the user-defined fields and the combo rows are read before the base class
    // handles the event, with events held off so that filling them does not count as an edit.
    if (!m_shown) {
        m_noEvents = true;
        Userdefs->ReadUserdefFields();
        cbItemunit->Open();
        cbItemCategory->Open();
        m_noEvents = false;
    }
    TfrmKLBaseDBObject::showEvent(event);
    // Later shows end here, so the focus is moved to the name only the first time.
    if (m_shown)
        return;
    m_shown = true;
    edItemname->setFocus();
}

bool TFrmCatalogItemEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Enter in the comment saves: the memo gives up its selection
    // instead of taking the line break
    if (watched == memComment && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier)) {
            QTextCursor c = memComment->textCursor();
            c.clearSelection();
            memComment->setTextCursor(c);
            // The click handler is called directly, which a disabled button would not prevent, so
            // the state has to be checked. The key is swallowed either way and the comment gets no
            // line break.
            if (btnOk->isEnabled())
                btnOkClick(btnOk);
            return true;
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

bool ShowCatalogItemEdit(QWidget *owner, QString &catalogitem_nr)
{
    // The rights are checked before a dialog is built, with facts read for this call.
    if (!KLCatalogItemEditMayOpen(KLCatalogItemEditFacts()))
        return false;
    TFrmCatalogItemEdit form(owner ? owner : QApplication::activeWindow());
    if (!catalogitem_nr.isEmpty()) {
        if (!form.LoadItem(catalogitem_nr))
            return false;
    } else {
        // The key goes into the caller's variable first and then into the item, so both carry the
        // same one.
        catalogitem_nr = NewGuidString();
        form.NewItem(catalogitem_nr);
    }
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted;
}

void KLInstallCatalogItemEditDialog()
{
    if (KLShowCatalogItemEditHook().get())
        return;
    // The owner travels as a void pointer and is cast straight back, so callers must pass a
    // pointer converted from QWidget *, not from another base or a derived type.
    KLShowCatalogItemEditHook().set([](void *owner, QString &catalogitem_nr) {
        return ShowCatalogItemEdit(static_cast<QWidget *>(owner), catalogitem_nr);
    });
}

} // namespace kl
