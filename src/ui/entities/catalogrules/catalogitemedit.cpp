/*
 * Holds the logic of the catalog item dialog apart from its controls. An item is loaded or given
 * defaults in a session, copied into a values struct for the controls, and copied back by
 * ApplyValues, which also tells whether it differs from the last snapshot.
 * KLCatalogItemEditControls derives the control states from values, rights and that changed flag.
 * KLCatalogItemEditSave applies the values, checks the right, writes, takes a new snapshot and
 * then notifies the lists, in that order.
 */
#include "catalogitemedit.h"

#include "catalogsums.h"
#include "configuration.h"
#include "itemcopies.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klitemchanged.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "textformat.h"

#include <cmath>

namespace kl {

namespace {

bool catalogItemEditHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

} // namespace

KL_DEFINE_SLOT(KLShowCatalogItemEditHook)

bool KLShowCatalogItemEditByHook(void *owner, QString &catalogitem_nr)
{
    // Works on a copy of the slot's function; an empty one gives false without being called.
    const TKLShowCatalogItemEdit show = KLShowCatalogItemEditHook().get();
    return show && show(owner, catalogitem_nr);
}

TKLCatalogItemEditFacts KLCatalogItemEditFacts()
{
    TKLCatalogItemEditFacts f;
    f.canCreate = catalogItemEditHasRight(catalogitemrights::Create);
    f.canEdit = catalogItemEditHasRight(catalogitemrights::Edit);
    f.pricesVisible = catalogItemEditHasRight(catalogitemrights::PricesVisible);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Either category right will do, but the module must be active too; without a system
    // configuration the result is false.
    f.categoryManage = (catalogItemEditHasRight(catalogitemrights::CategoryEdit)
                        || catalogItemEditHasRight(catalogitemrights::CategoryDelete))
                       && sys && sys->ModuleActiveProjectItems;
    return f;
}

bool KLCatalogItemEditMayOpen(const TKLCatalogItemEditFacts &facts)
{
    return (facts.canCreate || facts.canEdit) && facts.pricesVisible;
}

int KLCatalogItemDisplayCurrency(int currency_lcid)
{
    // A currency of 0 or below means the item has none of its own. With a user-defined format it
    // then takes the system currency, otherwise the user's, and 0 when the configuration needed
    // for that is absent.
    if (currency_lcid > 0)
        return currency_lcid;
    const TConfiguration *config = KLConfiguration();
    const TSysConfiguration *sys = KLSysConfiguration();
    if (config && config->CurrencyformatSetting == cfUserdefined)
        return sys ? sys->currency_lcid : 0;
    return config ? config->currency_lcid : 0;
}

// ---- what the controls hold

TKLCatalogItemEditValues KLCatalogItemEditValuesOf(const TKLCatalogitemData &item)
{
    TKLCatalogItemEditValues v;
    v.itemname = item.itemname;
    v.itemnumber = item.itemnumber;
    v.active = item.active;
    v.comment = item.comment;
    v.quantity = item.quantity;
    v.pricePayable = item.price_payable.value;
    v.priceAccountable = item.price_accountable.value;
    v.accountable = item.accountable;
    v.itemunit_nr = item.itemunit_nr;
    v.itemcategory_nr = item.itemcategory_nr;
    v.currency_lcid = KLCatalogItemDisplayCurrency(item.currency_lcid);
    v.vatpercentage = item.vatpercentage;
    v.userdefined = {item.userdefined1, item.userdefined2, item.userdefined3, item.userdefined4, item.userdefined5};
    return v;
}

void KLCatalogItemApplyValues(TKLCatalogitemData &item, const TKLCatalogItemEditValues &v)
{
    // Cutting comes before trimming, so leading blanks use up part of the limit: 3 blanks followed
    // by 200 letters leave 197 letters.
    item.itemname = v.itemname.left(KLCatalogItemNameMaxLength).trimmed();
    item.itemnumber = v.itemnumber < 0 ? 0 : v.itemnumber;
    item.active = v.active;
    item.comment = TrimTrailingLineBreaks(v.comment);
    item.quantity = v.quantity;
    item.price_payable.value = v.pricePayable;
    item.price_accountable.value = v.priceAccountable;
    item.accountable = v.accountable;
    item.itemunit_nr = v.itemunit_nr;
    item.itemcategory_nr = v.itemcategory_nr;
    // Resolved again on the way back, so an item that had no currency is stored with the one it
    // was shown in.
    item.currency_lcid = KLCatalogItemDisplayCurrency(v.currency_lcid);
    item.vatpercentage = v.vatpercentage;
    item.userdefined1 = v.userdefined[0];
    item.userdefined2 = v.userdefined[1];
    item.userdefined3 = v.userdefined[2];
    item.userdefined4 = v.userdefined[3];
    item.userdefined5 = v.userdefined[4];
}

// ---- the field rules

double KLCatalogItemNumberOfText(const QString &text, double previous)
{
    // the thousands separators the field shows are no part of the number
    QString plain = text.trimmed();
    // With a point as the separator, "1.234,5" becomes "1234,5" before it is parsed; left in, the
    // separator would stand in the middle of the number.
    plain.remove(FormatSettings().ThousandSeparator);
    double value = 0;
    // Empty text, unreadable text and infinite or NaN results all keep the previous value, so a
    // caller never receives a number that cannot be calculated with.
    if (plain.isEmpty() || !TryStrToFloat(plain, value) || !std::isfinite(value))
        return previous;
    return value;
}

TKLCatalogItemVatCheck KLCatalogItemCheckVat(double typed, double previous)
{
    // Both ends are allowed. A typed 100.5 with a previous 19 gives 19 and refused; NaN is refused
    // as well.
    if (std::isfinite(typed) && typed >= 0 && typed <= 100)
        return {typed, false};
    return {previous, true};
}

TKLCatalogItemEditSums KLCatalogItemEditSumsOf(const TKLCatalogItemEditValues &values)
{
    TCatalogItemValues item;
    // The unit goes along because it changes the product: quantity 50 at price 200 gives 10000,
    // but 100 when the unit is "Prozent".
    item.itemunit_nr = values.itemunit_nr;
    item.pricePayable = values.pricePayable;
    item.priceAccountable = values.priceAccountable;
    item.accountable = values.accountable;
    item.quantity = values.quantity;
    // This runs on each refresh of the controls, so a range error must not escape while the user
    // is still typing; both sums then become 0.
    try {
        const TCatalogItemTotals totals = CatalogItemTotals(item);
        return {totals.totalPayable, totals.totalAccountable};
    } catch (const ERangeError &) {
        // a product beyond the range of money shows no sum
        return {};
    }
}

// ---- the state of the controls

TKLCatalogItemEditState KLCatalogItemEditControls(const TKLCatalogItemEditInput &input)
{
    const TKLCatalogItemEditValues &v = input.values;
    TKLCatalogItemEditState s;
    s.sums = KLCatalogItemEditSumsOf(v);
    s.modifiedMark = input.changed;
    s.editable = input.facts.canEdit;
    s.salesEnabled = v.accountable;
    const bool hasName = !v.itemname.isEmpty();
    // All three conditions must hold: a named item with quantity 1 that has not been changed still
    // cannot be saved.
    s.saveEnabled = hasName && v.quantity > 0 && input.changed;
    s.saveAndNewVisible = input.facts.canCreate;
    s.categoryButtonVisible = input.facts.categoryManage;
    s.cancelCaption = input.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    s.highlightName = !hasName;
    s.highlightQuantity = v.quantity == 0;
    s.highlightPayable = input.previousSumPayable == 0;
    // A sale price of 0 counts as missing only while the item is accountable; otherwise the sale
    // price is disabled and needs no mark.
    s.highlightAccountable = v.priceAccountable == 0 && v.accountable;
    return s;
}

// ---- the item of the dialog

TKLCatalogItemEditSession::TKLCatalogItemEditSession(TKLADConnection *adc)
    : m_owned(std::make_unique<TKLObjectCatalogitemDB>(KLDBConnectionOrMain(adc))), m_object(m_owned.get())
{
}

// m_owned stays empty here, so the session never deletes an object it was handed.
TKLCatalogItemEditSession::TKLCatalogItemEditSession(TKLObjectCatalogitemDB &object) : m_object(&object) {}

bool TKLCatalogItemEditSession::Load(const QString &catalogitem_nr)
{
    // A failed read takes no snapshot, so the object's content must not be treated as a saved
    // state.
    if (m_object->ReadFromDB(catalogitem_nr) != KLObjResultOk)
        return false;
    m_object->TakeSnapshot();
    return true;
}

void TKLCatalogItemEditSession::SetNewDefaults(const QString &catalogitem_nr)
{
    // Clearing has to come first, as it would wipe the key and the defaults set below.
    m_object->Clear();
    TKLCatalogitemData &r = m_object->fields;
    r.catalogitem_nr = catalogitem_nr;
    r.itemname = QString::fromUtf16(KLCatalogItemNewName);
    // The number is looked up on the object's own connection, the one the session was set up with.
    r.itemnumber = KLNextCatalogItemNumber(m_object->adc);
    r.quantity = 1;
    const TSysConfiguration *sys = KLSysConfiguration();
    r.vatpercentage = sys ? sys->invoice_default_vat : 0.0;
}

bool TKLCatalogItemEditSession::ApplyValues(const TKLCatalogItemEditValues &values)
{
    KLCatalogItemApplyValues(m_object->fields, values);
    return m_object->HasChanged();
}

// ---- the save

TKLCatalogItemSaveResult KLCatalogItemEditSave(TKLCatalogItemEditSession &session,
                                               const TKLCatalogItemEditValues &values,
                                               const TKLCatalogItemEditFacts &facts,
                                               const TKLItemChangedReceiver *sender)
{
    TKLCatalogItemSaveResult result;
    // Applied before the rights check, so that a refused save still leaves the user's input in the
    // session.
    session.ApplyValues(values);
    // Must be asked before the write: a lastchange of 0 marks a new item, and a successful write
    // stamps it. New items need the create right, stored ones the edit right.
    if (session.IsNew() ? !facts.canCreate : !facts.canEdit) {
        result.failure = TKLCatalogItemSaveFailure::NoRight;
        return result;
    }
    TKLObjectCatalogitemDB &object = session.Object();
    result.writeResult = KLWriteKeepingStampOnFailure(object);
    // Returning here skips both snapshot and broadcast, so the last saved state stays the old one
    // and no list reloads an item that was not written.
    if (result.writeResult != KLObjResultOk) {
        result.failure = TKLCatalogItemSaveFailure::WriteRefused;
        return result;
    }
    // Taken before the broadcast, so a receiver that looks at this session already finds the item
    // unchanged.
    object.TakeSnapshot();
    result.ok = true;
    KLItemChanged(klitCatalogitem, klicsUpdateAndKeepSelection, object.fields.catalogitem_nr, QString(), sender);
    result.broadcast = true;
    return result;
}

} // namespace kl
