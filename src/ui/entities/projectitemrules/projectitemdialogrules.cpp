/*
 * Holds the logic behind the project item dialog without touching its controls: values move from
 * the stored item into a value struct, are recalculated there, and go back into the object before
 * it is saved. A new item is preset first and may take its prices from a catalog template or from
 * the time entries of a billing period. A stored price means a unit price for an ordinary item and
 * a total for a billing period, and the conversions in both directions must agree on that. Enabled
 * and visible states are computed from the values, the rights and the archive key. Saving reads
 * rights and stored row anew, then writes the item and the links to its time entries in one
 * transaction.
 */
#include "projectitemdialogrules.h"

#include "configuration.h"
#include "currencies.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "itemcopies.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "lookups.h"
#include "pricetables.h"
#include "projectguards.h"
#include "projectitemtypes.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "timestampsquery.h"
#include "timestampsreader.h"
#include "timesbilling.h"
#include "timetexts.h"
#include "dateranges.h"
#include "itemvat.h"

namespace kl {

namespace {

// Plain text comparison without regard to case; two empty texts are equal, and an empty text
// differs from the none key.
bool sameKey(const QString &a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key that stands for "nothing chosen". The dialog values hold it for catalog item and
// category, while an unset employee is held as an empty text.
QString noneKey()
{
    return QString::fromUtf16(KLProjectItemsEmptyKey);
}

QString dateText(TDateTime value)
{
    return DateToStr(value);
}

bool hasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// The five user-defined fields of an item or a template.
template <typename Rec>
std::array<QString, 5> userdefinedOf(const Rec &r)
{
    // The order must match setUserdefined, or the texts would change places on a trip through the
    // dialog.
    return {r.userdefined1, r.userdefined2, r.userdefined3, r.userdefined4, r.userdefined5};
}
template <typename Rec>
void setUserdefined(Rec &r, const std::array<QString, 5> &values)
{
    r.userdefined1 = values[0];
    r.userdefined2 = values[1];
    r.userdefined3 = values[2];
    r.userdefined4 = values[3];
    r.userdefined5 = values[4];
}

} // namespace

// The rights as they are at the moment of the call. The dialog can work with this copy for long,
// which is why KLSaveProjectItem asks for the edit rights again.
TKLProjectItemDialogFacts KLProjectItemDialogFacts()
{
    TKLProjectItemDialogFacts f;
    f.canView = hasRight(projectitemrights::ItemsView);
    f.canEdit = hasRight(projectitemrights::ItemEdit);
    f.canNew = hasRight(projectitemrights::ItemNew);
    f.othersEdit = hasRight(projectitemrights::OthersEdit);
    f.pricesVisible = hasRight(projectitemrights::PricesVisible);
    f.templateNew = hasRight(projectitemdialogrights::TemplateNew);
    f.textphraseNew = hasRight(projectitemdialogrights::TextphraseNew);
    const TSysConfiguration *sys = KLSysConfiguration();
    // One of the two category rights is enough, but the project items module must be active as
    // well; without a system configuration the button stays hidden.
    f.categoryManage = (hasRight(projectitemdialogrights::CategoryEdit) || hasRight(projectitemdialogrights::CategoryDelete))
                       && sys && sys->ModuleActiveProjectItems;
    f.singleUser = KLIsSingleUser();
    f.currentUserNr = KLCurrentUserNr();
    f.defaultVat = sys ? sys->invoice_default_vat : 0.0;
    return f;
}

bool KLIsBillingPeriodCatalogItem(const QString &catalogitem_nr)
{
    return sameKey(catalogitem_nr, KLCatalogItemBillingPeriod);
}

bool KLIsPercentItemUnit(const QString &itemunit_nr)
{
    return sameKey(itemunit_nr, KLItemUnitPercent);
}

// ---- the arithmetic

Currency KLProjectItemSum(Currency unitPrice, double quantity, bool percentUnit)
{
    // In the percent unit the quantity is a percentage of the unit price. Example: unit price
    // 80.00 and quantity 25 give the factor 0.25 and the sum 20.00; in another unit the same
    // figures give 2000.00.
    const long double factor = percentUnit ? (long double)quantity / 100.0L : (long double)quantity;
    return KLCurrencyTimes(unitPrice, factor);
}

Currency KLProjectItemPerHour(Currency sum, int minutes)
{
    // A period without minutes has no hourly rate; this also keeps the division below from running
    // with zero.
    if (minutes == 0)
        return 0;
    // Example: 150.00 for 90 minutes is 150.00 x 60 / 90 = 100.00 an hour.
    return KLCurrencyTimes(sum, 60.0L / (long double)minutes);
}

// ---- what the controls hold

TKLProjectItemPeriodSums KLProjectItemPeriodSumsOf(const TKLTimestampTotals &totals, TDateTime minTimestamp,
                                                   TDateTime maxTimestamp)
{
    // The internal prices later become the payable side and the external ones the accountable
    // side, see KLProjectItemTakeOverSums.
    TKLProjectItemPeriodSums s;
    s.minutes = totals.TotalMinutesNeeded;
    s.priceIntern = totals.TotalPriceIntern;
    s.priceExtern = totals.TotalPriceExtern;
    s.perHourIntern = totals.PricePerHourIntern;
    s.perHourExtern = totals.PricePerHourExtern;
    s.minTimestamp = minTimestamp;
    s.maxTimestamp = maxTimestamp;
    return s;
}

// The reverse of KLProjectItemApplyValues. Whether a stored price is read as a total or as a unit
// price depends on the stored minutes here, not on the catalog item.
TKLProjectItemDialogValues KLProjectItemDialogValuesOf(const TKLProjectItemData &item, int projectCurrency)
{
    TKLProjectItemDialogValues v;
    v.project_nr = item.project_nr;
    // The none key becomes an empty employee; KLProjectItemApplyValues turns it back.
    v.user_nr = sameKey(item.user_nr, KLProjectItemsEmptyKey) ? QString() : item.user_nr;
    v.catalogitem_nr = item.catalogitem_nr.isEmpty() ? noneKey() : item.catalogitem_nr;
    v.itemunit_nr = item.itemunit_nr;
    v.itemcategory_nr = item.itemcategory_nr.isEmpty() ? noneKey() : item.itemcategory_nr;
    v.name = item.projectitemname;
    v.comment = item.comment;
    v.location = item.location;
    v.itemdate = item.itemdate;
    v.quantity = item.quantity;
    v.minutes = item.daterange_minutesneeded;
    // With minutes the stored price is the total and the hourly rate is derived: 90 minutes at
    // 150.00 give a unit price of 100.00. Without minutes the stored price is the unit price:
    // 20.00 with quantity 3 gives a sum of 60.00.
    if (item.daterange_minutesneeded != 0) {
        v.sumPayable = item.price_payable.value;
        v.sumAccountable = item.price_accountable.value;
        v.unitPayable = KLProjectItemPerHour(v.sumPayable, v.minutes);
        v.unitAccountable = KLProjectItemPerHour(v.sumAccountable, v.minutes);
    } else {
        v.unitPayable = item.price_payable.value;
        v.unitAccountable = item.price_accountable.value;
        // Quantity and percentUnit() are taken from v, so the fields above have to be filled
        // before the sums.
        v.sumPayable = KLProjectItemSum(v.unitPayable, v.quantity, v.percentUnit());
        v.sumAccountable = KLProjectItemSum(v.unitAccountable, v.quantity, v.percentUnit());
    }
    v.rangeFrom = item.daterange_from;
    v.rangeTill = item.daterange_till;
    v.vat = item.vatpercentage;
    v.accountable = item.accountable;
    // A stored currency below 1 counts as none and gives way to that of the project.
    // KLProjectItemDefaultCurrency can return such a value (-1 or 0).
    v.currency_lcid = item.currency_lcid >= 1 ? item.currency_lcid : projectCurrency;
    v.userdefined = userdefinedOf(item);
    return v;
}

// Decides which side leads. In a billing period the sums stand and the hourly rates follow from
// the minutes; otherwise the unit prices stand and the sums follow from the quantity. To be called
// after a change to price, quantity, unit or minutes.
void KLProjectItemRecalcPrices(TKLProjectItemDialogValues &v)
{
    if (v.billingPeriod()) {
        v.unitPayable = KLProjectItemPerHour(v.sumPayable, v.minutes);
        v.unitAccountable = KLProjectItemPerHour(v.sumAccountable, v.minutes);
    } else {
        v.sumPayable = KLProjectItemSum(v.unitPayable, v.quantity, v.percentUnit());
        v.sumAccountable = KLProjectItemSum(v.unitAccountable, v.quantity, v.percentUnit());
    }
}

// Fills the object in memory and reports whether it now differs from its snapshot; nothing is
// written to the database. Leaving out a field here would lose what was typed for it.
bool KLProjectItemApplyValues(TKLObjectProjectItemDB &object, const TKLProjectItemDialogValues &v,
                              const TKLProjectItemPeriodSums &sums, int summedMinutes)
{
    TKLProjectItemData &item = object.fields;
    item.projectitemname = v.name;
    // The time of day is dropped, the item counts for the whole day.
    item.itemdate = DateOf(v.itemdate);
    item.project_nr = v.project_nr;
    // The stored item carries the none key rather than an empty text for employee and catalog
    // item.
    item.user_nr = v.user_nr.isEmpty() ? noneKey() : v.user_nr;
    item.catalogitem_nr = v.catalogitem_nr.isEmpty() ? noneKey() : v.catalogitem_nr;
    item.itemunit_nr = v.itemunit_nr;
    item.itemcategory_nr = v.itemcategory_nr;
    item.accountable = v.accountable;
    item.location = v.location;
    item.comment = TrimTrailingLineBreaks(v.comment);
    item.vatpercentage = v.vat;
    item.currency_lcid = v.currency_lcid;
    setUserdefined(item, v.userdefined);
    // A billing period stores its totals with quantity 1, so unit price times quantity still gives
    // the right amount for a reader that knows nothing of minutes.
    if (v.billingPeriod()) {
        item.quantity = 1;
        item.price_payable.value = v.sumPayable;
        item.price_accountable.value = v.sumAccountable;
        // Without a range and without summed minutes the period fields keep what the object held,
        // and the unit stays the one taken from the dialog above.
        if (v.rangeFrom != 0 || v.rangeTill != 0 || summedMinutes > 0) {
            item.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
            item.daterange_from = v.rangeFrom;
            item.daterange_till = v.rangeTill;
            item.daterange_priceperhour.value = sums.perHourExtern;
            item.daterange_priceperhour_intern.value = sums.perHourIntern;
            // The minutes come from the dialog and the two hourly rates from the sums.
            // KLProjectItemDialogValuesOf needs these minutes to read the prices as totals when
            // the item is opened again.
            item.daterange_minutesneeded = v.minutes;
        }
    } else {
        item.quantity = v.quantity;
        item.price_payable.value = v.unitPayable;
        item.price_accountable.value = v.unitAccountable;
    }
    return object.HasChanged();
}

// ---- a new item

int KLProjectItemDefaultCurrency(const QString &project_nr)
{
    // A usable project key settles the currency. Without one, a user-defined currency format gives
    // -1, then the system currency applies, then 0 when there is no system configuration.
    if (IsGUIDSet(project_nr) && KLIsGuidKeyText(project_nr))
        return KLGetProjectCurrencyLcid(project_nr);
    const TConfiguration *config = KLConfiguration();
    if (config && config->CurrencyformatSetting == cfUserdefined)
        return -1;
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->currency_lcid : 0;
}

// The rate of the item saved last by this user, as KLProjectItemStoreLastVat left it; the fallback
// applies while none is stored.
double KLProjectItemLastVat(double fallback)
{
    return KLReadUserParam(QLatin1String(KLProjectItemDialogSection), QLatin1String(KLProjectItemDialogVatKey),
                           TVariant(fallback))
        .toDouble();
}

void KLProjectItemStoreLastVat(double vat)
{
    KLWriteUserParam(QLatin1String(KLProjectItemDialogSection), QLatin1String(KLProjectItemDialogVatKey), TVariant(vat));
}

// Overwrites the whole record, so nothing of an earlier item survives. No database write; the sole
// queries serve the presets.
void KLInitNewProjectItem(TKLProjectItemData &item, const TKLProjectItemPresets &p,
                          const TKLProjectItemDialogFacts &facts)
{
    item = TKLProjectItemData{};
    item.creator_nr = facts.currentUserNr;
    item.datecreated = Now();
    item.catalogitem_nr = noneKey();
    item.itemunit_nr = noneKey();
    item.projectitem_nr = p.projectitem_nr;
    item.project_nr = p.project_nr;
    // With a single user the employee is preset to that user unless the caller names one;
    // otherwise the preset is taken as it is, even when empty.
    item.user_nr = facts.singleUser && !IsGUIDSet(p.user_nr) ? facts.currentUserNr : p.user_nr;
    // No date preset means today; a given one loses its time of day.
    item.itemdate = p.itemDate == 0 ? Today() : DateOf(p.itemDate);
    item.quantity = 1;
    item.accountable = true;
    item.currency_lcid = KLProjectItemDefaultCurrency(p.project_nr);
    item.vatpercentage = KLProjectItemLastVat(facts.defaultVat);
    // An ordinary item is complete here. What follows concerns billing periods, which have a fixed
    // unit and catalog item.
    if (!p.isBillingPeriod()) {
        item.catalogitem_nr = p.defaultCatalogitem_nr.isEmpty() ? noneKey() : p.defaultCatalogitem_nr;
        return;
    }
    item.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    item.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    // The category for times can have been cancelled or be absent, so it is preset only when an
    // active row exists; otherwise the category stays unset.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from itemcategory where itemcategory_nr = :cat "
                                                    "and storniert is null"),
                                     {{QStringLiteral("cat"), QString::fromUtf16(KLItemCategoryTimes)}}, false);
    if (q && !q->IsEmpty() && q->Fields(0).AsInteger() > 0)
        item.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    item.daterange_from = p.dateFrom;
    item.daterange_till = p.dateTill;
}

// Example with days A and B and project P: "A - B | P". With A = B and omitEqualEnd it becomes "A
// | P", without dates "P", and without a project just the dates.
QString KLProjectItemPeriodName(TDateTime from, TDateTime till, const QString &projectName, bool omitEqualEnd)
{
    QString text;
    if (from != 0)
        text = dateText(from);
    // Compares whole days, so a range within one day counts as equal whatever its times. An open
    // start leaves the text beginning with the dash once it is trimmed.
    if (till != 0 && !(omitEqualEnd && DateOf(till) == DateOf(from)))
        text += QStringLiteral(" - ") + dateText(till);
    text = text.trimmed();
    if (!projectName.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" | ")) + projectName;
    return text.trimmed();
}

// With an open start the days of the first and last time entry stand in for the range, and the
// project name is left out. If the sums hold no entry, the name is built from the range as
// entered.
QString KLProjectItemPeriodNameFromSums(TDateTime from, TDateTime till, const TKLProjectItemPeriodSums &sums,
                                        const QString &projectName)
{
    if (from == 0 && sums.minTimestamp != 0 && sums.maxTimestamp != 0)
        return dateText(sums.minTimestamp) + QStringLiteral(" - ") + dateText(sums.maxTimestamp);
    return KLProjectItemPeriodName(from, till, projectName, true);
}

QString KLProjectItemPeriodCaption(TDateTime from, TDateTime till, const TKLProjectItemPeriodSums &sums,
                                   int summedMinutes, int currency_lcid)
{
    QString period;
    // Here both ends must be open before the days of the entries are shown; a range with one end
    // given is shown as entered.
    if (from == 0 && till == 0 && sums.minTimestamp != 0 && sums.maxTimestamp != 0)
        period = dateText(sums.minTimestamp) + QStringLiteral(" - ") + dateText(sums.maxTimestamp);
    else
        period = KLProjectItemPeriodName(from, till, QString(), true);
    // Example: 90 summed minutes at 100.00 read as the period, an arrow, the duration, "Std.",
    // then "* 100.00 = 150.00" with the currency. Rate and amount are the external ones; the
    // duration is the separate summedMinutes.
    return QStringLiteral("Zeitstempel im Abrechnungszeitraum") + u' ' + period + QStringLiteral(" -> ")
           + QStringLiteral("%1 ").arg(KLMinutesToTimeString(summedMinutes)) + QStringLiteral("Std.")
           + QStringLiteral(" * %1 = %2")
                 .arg(FormatCurrencyLCID(currency_lcid, 2, true, sums.perHourExtern),
                      FormatCurrencyLCID(currency_lcid, 2, true, sums.priceExtern));
}

// Moves the totals of the time entries into the dialog and returns whether it did. Prices and name
// typed before are overwritten, hence the guards.
bool KLProjectItemTakeOverSums(TKLProjectItemDialogValues &v, bool isNew, const TKLProjectItemPeriodSums &sums,
                               const QString &projectName)
{
    // A stored item keeps its agreed prices. The quantity is compared after rounding: 1.2 passes
    // and is set to 1 below, while 1.5 rounds to 2 and leaves the values alone.
    if (!isNew || !v.billingPeriod() || qRound64(v.quantity) != 1)
        return false;
    v.quantity = 1;
    v.minutes = sums.minutes;
    v.sumPayable = sums.priceIntern;
    v.sumAccountable = sums.priceExtern;
    // Needs minutes and sums in place, since the hourly rates are derived from them.
    KLProjectItemRecalcPrices(v);
    v.name = KLProjectItemPeriodNameFromSums(v.rangeFrom, v.rangeTill, sums, projectName);
    return true;
}

// ---- catalog templates

TKLCatalogTemplate KLReadCatalogTemplate(const QString &catalogitem_nr, TKLADConnection *adc)
{
    // Stays with found = false when the key is unusable or the read fails, so callers must look at
    // found before using data.
    TKLCatalogTemplate t;
    if (!KLKeyUsable(catalogitem_nr, u"Leistungsvorlage", TKLKeyUse::MustBeSet))
        return t;
    TKLObjectCatalogitemDB object(KLDBConnectionOrMain(adc));
    if (object.ReadFromDB(catalogitem_nr) != KLObjResultOk)
        return t;
    t.found = true;
    t.data = object.fields;
    return t;
}

Currency KLReadProjectFlatRatePrice(const QString &project_nr, TKLADConnection *adc)
{
    if (!KLKeyUsable(project_nr, u"Projektpauschalpreis", TKLKeyUse::MustBeSet))
        return 0;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select FlatRatePrice from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), project_nr}}, false, adc);
    // A project that does not exist and one without a flat rate both give 0.
    return q && !q->IsEmpty() && !q->Fields(0).IsNull() ? Currency(q->Fields(0).AsCurrency()) : 0;
}

// Replaces the values that a template defines, prices and texts included; project, employee, item
// date and period range stay as they are.
void KLApplyCatalogTemplate(TKLProjectItemDialogValues &v, const TKLCatalogitemData &t, Currency flatRatePrice,
                            double defaultVat)
{
    const QString key = t.catalogitem_nr;
    v.catalogitem_nr = key;
    v.name = t.itemname;
    v.comment = t.comment;
    v.quantity = t.quantity;
    v.unitPayable = t.price_payable.value;
    // The flat-rate template takes its accountable price from the project, not from the catalog.
    // The payable price is the template's in both cases.
    v.unitAccountable = sameKey(key, kKLFlatRateCatalogitemNr) ? flatRatePrice : t.price_accountable.value;
    v.accountable = t.accountable;
    v.itemunit_nr = t.itemunit_nr;
    v.itemcategory_nr = t.itemcategory_nr;
    v.currency_lcid = t.currency_lcid;
    v.vat = KLCatalogTemplateVat(key, t.vatpercentage, defaultVat);
    v.userdefined = userdefinedOf(t);
    // Last, because the sums depend on quantity, unit and unit prices set above.
    KLProjectItemRecalcPrices(v);
}

// ---- the state of the controls

bool KLProjectItemIsOwnOrMayEdit(const QString &creator_nr, const TKLProjectItemDialogFacts &facts)
{
    // An item without a creator counts as one's own, so a record that names nobody is not locked
    // for users who lack the right for others' items.
    return facts.othersEdit || creator_nr.isEmpty() || sameKey(creator_nr, facts.currentUserNr);
}

// A pure function of its input, to be evaluated again after each change of values. The highlights
// mark fields still empty or zero and do not block by themselves; saving depends on saveEnabled.
TKLProjectItemDialogState KLProjectItemDialogControls(const TKLProjectItemDialogInput &in)
{
    const TKLProjectItemDialogValues &v = in.values;
    const TKLProjectItemDialogFacts &f = in.facts;
    const bool billing = v.billingPeriod();
    const bool hasProject = IsGUIDSet(v.project_nr);
    const bool archived = IsGUIDSet(in.bookingarchive_nr);
    // The base for nearly all enabling below: the edit right, an item of one's own or the right
    // for others' items, and no booking archive. A failure of one of the three locks the dialog.
    const bool mayEdit = f.canEdit && KLProjectItemIsOwnOrMayEdit(in.creator_nr, f) && !archived;
    TKLProjectItemDialogState s;
    s.modifiedMark = in.changed && f.canEdit;
    s.projectEnabled = mayEdit;
    s.userEnabled = mayEdit;
    // The catalog needs a project first, unlike the button beside it.
    s.catalogEnabled = hasProject && mayEdit;
    s.catalogButtonEnabled = mayEdit;
    // Quantity and duration exclude each other: a billing period is measured by its minutes.
    s.quantityVisible = !billing;
    s.durationVisible = billing;
    s.highlightProject = !hasProject;
    s.highlightName = v.name.trimmed().isEmpty();
    s.highlightQuantity = v.quantity == 0;
    s.highlightDuration = v.minutes == 0;
    s.highlightDate = v.itemdate == 0;
    s.highlightUnitPayable = v.unitPayable == 0;
    // A price of zero to the customer is worth a mark only when the item is accountable at all.
    s.highlightUnitAccountable = v.unitAccountable == 0 && v.accountable;
    s.archiveNoteVisible = archived;
    // The range can be picked while a billing period is being created; an item already stored does
    // not show the panel.
    s.dateRangePanelVisible = in.isNew && billing;
    s.namePanelEnabled = hasProject && mayEdit;
    s.pageControlEnabled = s.namePanelEnabled;
    // Sums and duration are results, not input: they come from KLProjectItemRecalcPrices or from
    // the time entries.
    s.sumsEnabled = false;
    s.salesLabelsEnabled = v.accountable && s.namePanelEnabled;
    s.pricesVisible = f.pricesVisible;
    s.unitEnabled = !billing;
    s.addToCatalogVisible = !billing && f.templateNew;
    s.addToCatalogEnabled = !billing;
    s.addTextphraseVisible = f.textphraseNew;
    s.saveAndNewVisible = f.canNew;
    s.categoryButtonVisible = f.categoryManage;
    s.dateRangePanelEnabled = in.isNew && mayEdit;
    s.durationEnabled = false;
    s.unitPricesEnabled = !billing;
    s.timesGroupVisible = billing;
    s.commentVisible = !billing;
    // Without a change there is nothing to save, so an item just opened or just saved has the
    // button disabled even when it is complete.
    s.saveEnabled = hasProject && mayEdit && !v.name.isEmpty() && v.quantity > 0 && v.itemdate != 0 && in.changed;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schliessen");
    return s;
}

// ---- the embedded time-entry list

QString KLProjectItemParentProject(const QString &project_nr, TKLADConnection *adc)
{
    // An unusable key gives an empty parent, which KLProjectItemSetTimesFilter reads as "not a
    // sub-project".
    if (!KLKeyUsable(project_nr, u"Abrechnungszeitraum", TKLKeyUse::MustBeSet))
        return QString();
    const auto q = KLDBOpenSQLParams(QStringLiteral("select parent_project_nr from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), project_nr}}, false, adc);
    return q && !q->IsEmpty() ? q->Fields(0).AsString() : QString();
}

// Points the embedded list at the entries the item covers. A new item offers unlinked entries
// matching the range; a stored one shows those linked to it, in whatever state.
void KLProjectItemSetTimesFilter(TKLTimestampsFilter &filter, const TKLProjectItemDialogValues &v,
                                 const QString &projectitem_nr, bool isNew, const QString &parentProject_nr)
{
    filter.FilterBookingArchive = klfbaOnlyWhenNotArchived;
    // A parent equal to the project itself does not make a sub-project.
    const bool subProject = IsGUIDSet(v.project_nr) && IsGUIDSet(parentProject_nr)
                            && !sameKey(v.project_nr, parentProject_nr);
    // At most one of the two project filters is set: the project key for a sub-project, the parent
    // key for a main project. With no project chosen both are empty.
    filter.MasterProject_Nr = subProject ? v.project_nr : QString();
    filter.MasterParent_Project_Nr = subProject || !IsGUIDSet(v.project_nr) ? QString() : v.project_nr;
    filter.FilterUser_Nr = IsGUIDSet(v.user_nr) ? v.user_nr : QString();
    filter.FilterDateFrom = v.rangeFrom;
    filter.FilterDateTill = v.rangeTill;
    // Takes the previous FilterDate as input, so the range fields and the preset choice are
    // brought into line here.
    filter.FilterDate = GetFilterDateFromRange(filter.FilterDate, true, v.rangeFrom, v.rangeTill);
    if (!isNew) {
        filter.FilterProjectitem_Nr = projectitem_nr;
        filter.FilterOnlyUnlinked = false;
        filter.FilterStatus = klfstsAll;
    } else {
        filter.FilterProjectitem_Nr.clear();
        filter.FilterOnlyUnlinked = true;
        filter.FilterStatus = v.onlyOpen ? klfstsNotAccounted : klfstsAll;
    }
}

// Totals the entries through the same filter as the embedded list, so caption and prices agree
// with the rows on view.
TKLProjectItemPeriodSums KLProjectItemReadPeriodSums(const TKLTimestampsFilter &filter, TKLADConnection *adc)
{
    // One session serves both the statement and the filling of the list, so both steps work from
    // the same user state.
    const TKLTimestampsSession session = KLCurrentTimestampsSession();
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(filter, session);
    TKLTimestampsList list;
    KLFillTimestampList(list, KLReadTimestamps(statement, true, adc), filter, session);
    // The per-hour rates are those the list has computed with its totals, not recalculated here.
    return KLProjectItemPeriodSumsOf(list.totals, list.MinTimestamp, list.MaxTimestamp);
}

// ---- saving

QString KLProjectItemCurrencyQuestion(int chosenLcid, int projectLcid)
{
    // Compares symbols rather than locale numbers: Germany and France differ as locales but share
    // the euro sign, so no question is needed. An empty result means there is nothing to ask.
    const QString chosen = LocaleCurrencySymbol(chosenLcid);
    const QString project = LocaleCurrencySymbol(projectLcid);
    if (chosen == project)
        return QString();
    return QStringLiteral("Die ausgewählte Währung \"%1\" entspricht nicht der Währung des Kunden \"%2\".\r\n\r\n"
                          "Wollen Sie trotzdem fortfahren?")
        .arg(chosen, project);
}

// True to go on, either because the symbols agree or because the user said yes; the preset answer
// is no.
bool KLProjectItemAskCurrency(void *owner, int chosenLcid, int projectLcid)
{
    const QString text = KLProjectItemCurrencyQuestion(chosenLcid, projectLcid);
    return text.isEmpty()
           || AskYesNoQuestion(owner, text, QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtConfirmation, QString(),
                               mrNo);
}

// Builds the update that ties time entries to an item, and the same condition apart so that the
// entries can be counted beforehand. The markers are positional, so each value must be appended in
// the order its "?" appears in the text. An unusable key returns an empty sql, which the caller
// must take as a refusal.
TKLProjectItemLinkStatement KLProjectItemLinkTimesStatement(const QString &projectitem_nr, const QString &user_nr,
                                                            const QString &project_nr, TDateTime from, TDateTime till,
                                                            bool onlyOpen, bool markBilled)
{
    TKLProjectItemLinkStatement st;
    if (!KLKeyUsable(projectitem_nr, u"Zeitstempel markieren", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(project_nr, u"Zeitstempel markieren", TKLKeyUse::MustBeSet)
        || (IsGUIDSet(user_nr) && !KLKeyUsable(user_nr, u"Zeitstempel markieren")))
        return st;
    // Condition and values grow side by side from here; a part left out must leave out its value
    // too.
    QString where = QStringLiteral("times.storniert is null");
    QVariantList &w = st.whereValues;
    if (IsGUIDSet(user_nr)) {
        where += QStringLiteral(" and times.user_nr = ?");
        w << user_nr;
    }
    if (from != 0) {
        where += QStringLiteral(" and times.fromtime >= ?");
        w << DateOf(from).toQDateTime();
    }
    if (till != 0) {
        where += QStringLiteral(" and times.fromtime < ?");
        // The end day is included by comparing below the following midnight. Example: till
        // Wednesday gives fromtime < Thursday 00:00, so an entry begun on Wednesday at 23:30 still
        // belongs.
        w << TDateTime(double(DateOf(till)) + 1).toQDateTime();
    }
    where += QStringLiteral(" and times.project_nr in (select project_nr from projects where (parent_project_nr = ? "
                            "or project_nr = ?) and storniert is null)");
    // Twice, for the two markers above: entries of the project itself and of its direct
    // sub-projects.
    w << project_nr << project_nr;
    where += onlyOpen ? QStringLiteral(" and times.state = ?") : QStringLiteral(" and times.state <> ?");
    // Only open entries, or everything except those marked as not to be billed; the second form
    // also takes entries whose state is already billed, provided they are linked nowhere else.
    w << (onlyOpen ? int(kltssAccountNormal) : int(kltssDontAccount));
    // entries on an invoice item, on another item or in a booking archive stay with them
    TKLTimesOwnItem own;
    // The item's own key is passed as a marker, so entries already tied to this very item still
    // match and saving it again does not lose them.
    own.projectItem = QStringLiteral("?");
    where += QStringLiteral(" and ") + KLTimesUnlinkedCondition(QStringLiteral("times"), own)
             + QStringLiteral(" and (times.bookingarchive_nr is null or times.bookingarchive_nr = :emptyguid)");
    w << projectitem_nr;
    st.where = where;

    // the invoice link the condition found empty (or stale) is cleared
    st.sql = QStringLiteral("update times set projectitem_nr = ?, invoiceitem_nr = null, LastChange = :utcnow, "
                            "LastChangeBy_Nr = :kluser_nr");
    // The values of the set part go before those of the condition. With employee, both dates and
    // markBilled the order is: item, billed state, employee, from, till, project, project, state,
    // item.
    st.values << projectitem_nr;
    if (markBilled) {
        st.sql += QStringLiteral(", state = ?");
        st.values << int(kltssIsAccounted);
    }
    st.sql += QStringLiteral(" where ") + where;
    st.values += w;
    return st;
}

namespace {

// What the database holds about the item at the time of saving; found = false means the item is
// new.
struct TStoredItem {
    bool found = false;
    QString creator_nr;
    QString bookingarchive_nr;
};

// Cancelled rows are found as well, since the query does not filter on storniert.
TStoredItem storedItem(const QString &key, TKLADConnection *adc)
{
    TStoredItem s;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select creator_nr, bookingarchive_nr from projectitems where "
                                                    "projectitem_nr = :k"),
                                     {{QStringLiteral("k"), key}}, false, adc);
    if (q && !q->IsEmpty()) {
        s.found = true;
        s.creator_nr = q->Fields(0).AsString();
        s.bookingarchive_nr = q->Fields(1).AsString();
    }
    return s;
}

void refuse(void *owner, const QString &text)
{
    ShowMessageOwner(owner, text, QStringLiteral("Speichern nicht möglich"), TMsgDlgType::mtInformation,
                     QStringLiteral("icoShield"));
}

} // namespace

bool KLSaveProjectItem(void *owner, TKLObjectProjectItemDB &object, const TKLProjectItemSaveRequest &request,
                       const TKLProjectItemDialogFacts &facts, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    TKLProjectItemData &item = object.fields;
    if (!connection || !KLKeyUsable(item.projectitem_nr, u"Leistung speichern", TKLKeyUse::MustBeSet))
        return false;
    // the rights and the stored row as they are now, not as the dialog opened
    if (!KLHasRight(QString::fromUtf16(projectitemrights::ItemEdit))) {
        refuse(owner, QStringLiteral("Sie haben keine Berechtigung, Projektleistungen zu bearbeiten."));
        return false;
    }
    // Whether the item is new is decided by the database and not by the dialog, so a key stored
    // meanwhile goes through the checks for existing items.
    const TStoredItem stored = storedItem(item.projectitem_nr, connection);
    const bool isNew = !stored.found;
    if (stored.found && IsGUIDSet(stored.bookingarchive_nr)) {
        refuse(owner, QStringLiteral("Diese Leistung wurde bereits in einem Buchungsarchiv festgeschrieben und kann "
                                     "nicht mehr geändert werden."));
        return false;
    }
    // A copy with the right refreshed; the current user still comes from the facts handed in.
    TKLProjectItemDialogFacts now = facts;
    now.othersEdit = KLHasRight(QString::fromUtf16(projectitemrights::OthersEdit));
    if (stored.found && !KLProjectItemIsOwnOrMayEdit(stored.creator_nr, now)) {
        refuse(owner, QStringLiteral("Sie haben keine Berechtigung, Leistungen anderer Mitarbeiter zu ändern."));
        return false;
    }
    // A project can refuse further items; for an existing item this is not asked again.
    if (isNew && !CanAddItemToProject(owner, item.project_nr, true))
        return false;
    const TKLProjectItemDialogValues &v = request.values;
    const bool billing = v.billingPeriod();
    TKLProjectItemLinkStatement link;
    int toLink = 0;
    if (billing) {
        // Built without the billed mark at first, because counting needs the condition alone.
        link = KLProjectItemLinkTimesStatement(item.projectitem_nr, v.user_nr, v.project_nr, v.rangeFrom, v.rangeTill,
                                               v.onlyOpen, false);
        if (link.sql.isEmpty())
            return false;
        // the entries free now; the link must find every one of them still free
        try {
            toLink = KLCountTimes(connection, link.where, link.whereValues);
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
            return false;
        }
    }
    // asked before the transaction opens: the item and the link are written together
    const bool markBilled =
        billing && AskYesNoQuestion(owner,
                                    QStringLiteral("Sollen die in der Projektleistung enthaltenen Zeitstempel als"
                                                   "\r\n\r\n\"abgerechnet\" (=Grün)\r\n\r\nmarkiert werden?"),
                                    QStringLiteral("Zeitstempel markieren"), TMsgDlgType::mtConfirmation, QString(),
                                    mrNo, QString::fromUtf16(KLProjectItemMarkTimesQuestionKey));
    // Built again with the state in the set part. The condition is the same, so the count in
    // toLink still holds.
    if (markBilled)
        link = KLProjectItemLinkTimesStatement(item.projectitem_nr, v.user_nr, v.project_nr, v.rangeFrom, v.rangeTill,
                                               v.onlyOpen, true);
    // Two flags, since a lost race for the entries gets its own message after the transaction,
    // unlike a database error.
    bool written = false;
    bool taken = false;
    {
        // a database error box waits until the transaction has ended
        ScopedHeldNotices held;
        try {
            // An exception from the linking leaves this scope before the commit, so an item is not
            // stored without the entries it was priced from.
            TKLTransaction txn(*connection, TKLTransactionBegin::Write);
            if (object.WriteToDB(true) == KLObjResultOk) {
                // toLink is the number counted before the questions were asked; the user may have
                // taken a while to answer, and entries may have gone to another item since.
                if (billing)
                    KLTakeTimes(connection, link.sql, link.values, toLink);
                KLFaultPoint("projectitem-dialog-linked");
                txn.commit();
                written = true;
            }
        } catch (const ETimesTaken &) {
            // Merely noted here: the message box is shown once the transaction is closed and no
            // lock waits for the user.
            taken = true;
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
        }
    }
    if (taken)
        ShowMessageOwner(owner, KLTimesTakenMessage(), QString::fromUtf16(KLTimesTakenCaption), TMsgDlgType::mtWarning);
    if (!written) {
        // the object keeps what was typed; a later save writes it anew
        return false;
    }
    // After the commit, not before: following a failed save the object still reports its changes
    // and can be saved again.
    object.TakeSnapshot();
    KLProjectItemStoreLastVat(item.vatpercentage);
    // A billing period has no reusable unit price, so it does not become a template. The outcome
    // of the template does not affect the result, as the item is already stored.
    if (request.addToCatalog && !billing)
        KLStoreCatalogTemplate(owner, v, connection);
    KLItemChanged(klitProjectItem, klicsUpdateAndKeepSelection, item.projectitem_nr, QString(), request.sender);
    return true;
}

// Saves the dialog values as a catalog template identified by its name. False when the name is
// blank, the user declines to overwrite, or reading or writing fails.
bool KLStoreCatalogTemplate(void *owner, const TKLProjectItemDialogValues &v, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // The trimmed name is used both for the search and for storing, so blanks around it do not
    // create a second template.
    const QString name = v.name.trimmed();
    if (!connection || name.isEmpty())
        return false;
    const auto existing = KLDBOpenSQLParams(QStringLiteral("select catalogitem_nr, itemnumber from catalogitems where "
                                                           "itemname = :n and storniert is null"),
                                            {{QStringLiteral("n"), name}}, false, connection);
    TKLObjectCatalogitemDB object(connection);
    if (existing && !existing->IsEmpty()) {
        if (!AskYesNoQuestion(owner,
                              QStringLiteral("Die Leistung \"%1\" ist bereits im Leistungskatalog als Vorlage "
                                             "enthalten, wollen Sie diese überschreiben?")
                                  .arg(name),
                              QStringLiteral("Leistung bereits vorhanden"), TMsgDlgType::mtConfirmation, QString(), mrNo))
            return false;
        // the template of that name keeps its key and number and takes the new values
        if (object.ReadFromDB(existing->Fields(0).AsString()) != KLObjResultOk)
            return false;
    } else {
        // A new template starts from a cleared object with a fresh key and the next free number,
        // and is active at once.
        object.Clear();
        object.WriteUUID(NewGuidString());
        object.fields.active = true;
        object.fields.itemnumber = KLNextCatalogItemNumber(connection);
    }
    TKLCatalogitemData &t = object.fields;
    t.itemname = name;
    t.comment = TrimTrailingLineBreaks(v.comment);
    t.quantity = v.quantity;
    // Unit prices, not sums: KLApplyCatalogTemplate multiplies by the quantity again. Example:
    // 20.00 with quantity 3 is stored as such and comes back as a sum of 60.00.
    t.price_payable.value = v.unitPayable;
    t.price_accountable.value = v.unitAccountable;
    t.accountable = v.accountable;
    t.itemunit_nr = v.itemunit_nr;
    t.itemcategory_nr = v.itemcategory_nr;
    t.vatpercentage = v.vat;
    setUserdefined(t, v.userdefined);
    return object.WriteToDB(true) == KLObjResultOk;
}

} // namespace kl
