#pragma once
// The project item dialog ("Leistung") without widgets: what the controls
// hold (TKLProjectItemDialogValues) and how it goes into the item and back,
// the new item with its presets, the catalog templates, the price arithmetic
// (unit price and sum, the percent unit, the sums of a billing period per
// hour), the state of every control, the filters of the embedded time-entry
// list, the currency question and the save: the item and the link of the
// time entries of its billing period in one transaction, then the catalog
// template. The dialog in ../projectitems maps its controls to the values and
// shows what these functions answer.

#include "conversions.h"
#include "kl_datetime.h"
#include "klrecords_notes.h"
#include "timestampsfilter.h"
#include "timestampssums.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;
class TKLObjectProjectItemDB;

namespace projectitemdialogrights {
inline constexpr char16_t TemplateNew[] = u"{6BB9538C-5631-48D5-A85B-E62340345F74}";    // Leistungsvorlage erstellen
inline constexpr char16_t TextphraseNew[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";  // Textbaustein anlegen
inline constexpr char16_t CategoryEdit[] = u"{74E6BA62-676D-41A4-A2A3-C66E870224DD}";   // Leistungskategorie bearbeiten
inline constexpr char16_t CategoryDelete[] = u"{85737045-57F8-4175-8E80-642C9A54CC01}"; // Leistungskategorie löschen
} // namespace projectitemdialogrights

// The settings section of the dialog and its key of the last VAT saved.
inline constexpr char KLProjectItemDialogSection[] = "TFrmProjectItemEdit";
inline constexpr char KLProjectItemDialogVatKey[] = "Fields.vatpercentage";
// Under this key the user may silence the question on marking the entries billed.
inline constexpr char16_t KLProjectItemMarkTimesQuestionKey[] = u"{FA465636-ABE9-45A4-BF8F-B7A27ED227DD}";

// The signed-in user's rights and the settings the dialog decides on.
struct TKLProjectItemDialogFacts {
    bool canView = false;          // Projektleistungen anzeigen
    bool canEdit = false;          // Projektleistung bearbeiten
    bool canNew = false;           // Projektleistung anlegen
    bool othersEdit = false;       // Leistungen anderer Mitarbeiter ändern
    bool pricesVisible = false;    // Preise sichtbar
    bool templateNew = false;      // Leistungsvorlage erstellen
    bool textphraseNew = false;    // Textbaustein anlegen
    bool categoryManage = false;   // a category right and the module of project items
    bool singleUser = false;
    QString currentUserNr;
    double defaultVat = 0;         // the system's default invoice VAT
};
TKLProjectItemDialogFacts KLProjectItemDialogFacts();

bool KLIsBillingPeriodCatalogItem(const QString &catalogitem_nr);
bool KLIsPercentItemUnit(const QString &itemunit_nr);

// ---- the arithmetic

// Unit price times quantity (a hundredth of it in the percent unit), rounded
// to four decimals.
Currency KLProjectItemSum(Currency unitPrice, double quantity, bool percentUnit);
// The price per hour of a sum over minutes; 0 without minutes.
Currency KLProjectItemPerHour(Currency sum, int minutes);

// ---- what the controls hold

struct TKLProjectItemDialogValues {
    QString project_nr;
    QString user_nr;
    QString catalogitem_nr;
    QString itemunit_nr;
    QString itemcategory_nr;
    QString name;
    TDateTime itemdate = 0;
    QString location;
    QString comment;
    double quantity = 0;
    int minutes = 0;                  // the duration of a billing period
    Currency unitPayable = 0;         // purchase unit price
    Currency unitAccountable = 0;     // sales unit price
    Currency sumPayable = 0;
    Currency sumAccountable = 0;
    double vat = 0;
    int currency_lcid = 0;
    bool accountable = true;
    TDateTime rangeFrom = 0;
    TDateTime rangeTill = 0;
    bool onlyOpen = true;             // "Nur \"noch zu verrechnende\" Zeitstempel summieren/anzeigen"
    std::array<QString, 5> userdefined;

    bool billingPeriod() const { return KLIsBillingPeriodCatalogItem(catalogitem_nr); }
    bool percentUnit() const { return KLIsPercentItemUnit(itemunit_nr); }
};

// What the embedded time-entry list summed.
struct TKLProjectItemPeriodSums {
    int minutes = 0;
    Currency priceIntern = 0;
    Currency priceExtern = 0;
    Currency perHourIntern = 0;
    Currency perHourExtern = 0;
    TDateTime minTimestamp = 0;
    TDateTime maxTimestamp = 0;
};
TKLProjectItemPeriodSums KLProjectItemPeriodSumsOf(const TKLTimestampTotals &totals, TDateTime minTimestamp,
                                                   TDateTime maxTimestamp);

// The item shown: the sums of a billing period with its unit prices per
// hour, else the unit prices with their sums; the currency of the item, else
// (below 1) projectCurrency.
TKLProjectItemDialogValues KLProjectItemDialogValuesOf(const TKLProjectItemData &item, int projectCurrency);
// The derived prices: of a billing period the unit prices as sum per hour,
// else the sums as unit price times quantity.
void KLProjectItemRecalcPrices(TKLProjectItemDialogValues &values);
// The values into the item: a billing period with quantity 1 and its sums as
// prices (with a range or minutes also the hours unit, the range, the rates
// per hour and the minutes), any other item with its unit prices. Returns
// whether the item now differs from its snapshot (TakeSnapshot).
bool KLProjectItemApplyValues(TKLObjectProjectItemDB &object, const TKLProjectItemDialogValues &values,
                              const TKLProjectItemPeriodSums &sums, int summedMinutes);

// ---- a new item

struct TKLProjectItemPresets {
    QString projectitem_nr;
    QString project_nr;
    QString user_nr;
    QString client_nr;
    TDateTime itemDate = 0;           // 0: today
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
    bool fromTimes = false;
    QString defaultCatalogitem_nr;    // the template of an ordinary item
    bool isBillingPeriod() const { return fromTimes || dateFrom != 0 || dateTill != 0; }
};
// The currency of a new item: the project's, else the system's unless the
// user's currency format is user-defined (-1).
int KLProjectItemDefaultCurrency(const QString &project_nr);
// The VAT of the user's last saved item, else `fallback`.
double KLProjectItemLastVat(double fallback);
void KLProjectItemStoreLastVat(double vat);
// The item cleared and preset: key, project, user (the current user in a
// single-user installation), date (whole day, today for 0), quantity 1,
// accountable, the currency, the last VAT; a billing period gets the hours
// unit, its catalog item, the category "Zeiten" (when it exists) and the range.
void KLInitNewProjectItem(TKLProjectItemData &item, const TKLProjectItemPresets &presets,
                          const TKLProjectItemDialogFacts &facts);

// The name of a billing period: the start (when not 0), " - " and the end
// (when not 0; with omitEqualEnd not when it equals the start), and " | "
// and the project's name when there is one. Without a start, with minimum
// and maximum of the entries both set: "min - max" (the name taken over
// from the sums).
QString KLProjectItemPeriodName(TDateTime from, TDateTime till, const QString &projectName, bool omitEqualEnd);
QString KLProjectItemPeriodNameFromSums(TDateTime from, TDateTime till, const TKLProjectItemPeriodSums &sums,
                                        const QString &projectName);
// The caption of the group of the embedded list after a read.
QString KLProjectItemPeriodCaption(TDateTime from, TDateTime till, const TKLProjectItemPeriodSums &sums,
                                   int summedMinutes, int currency_lcid);
// The sums taken over by a new billing-period item of quantity 1 after the
// list summed: duration, purchase and sales sum, the name; false when the
// item takes nothing (saved, no billing period, another quantity).
bool KLProjectItemTakeOverSums(TKLProjectItemDialogValues &values, bool isNew, const TKLProjectItemPeriodSums &sums,
                               const QString &projectName);

// ---- catalog templates

// The template (found false for none).
struct TKLCatalogTemplate {
    bool found = false;
    TKLCatalogitemData data;
};
TKLCatalogTemplate KLReadCatalogTemplate(const QString &catalogitem_nr, TKLADConnection *adc = nullptr);
Currency KLReadProjectFlatRatePrice(const QString &project_nr, TKLADConnection *adc = nullptr);
// The template's values into the controls: name, comment, quantity, prices
// (the flat-rate item: the project's flat rate as sales price), accountable,
// unit, category, currency, VAT (the default for the built-in items) and the
// user-defined fields.
void KLApplyCatalogTemplate(TKLProjectItemDialogValues &values, const TKLCatalogitemData &tmpl, Currency flatRatePrice,
                            double defaultVat);

// ---- the state of the controls

struct TKLProjectItemDialogInput {
    TKLProjectItemDialogValues values;
    TKLProjectItemDialogFacts facts;
    bool isNew = true;
    bool changed = false;
    QString creator_nr;
    QString bookingarchive_nr;
};
bool KLProjectItemIsOwnOrMayEdit(const QString &creator_nr, const TKLProjectItemDialogFacts &facts);

struct TKLProjectItemDialogState {
    bool modifiedMark = false;
    // inputs outside the page control: pickers of project, user and catalog
    bool projectEnabled = false;
    bool userEnabled = false;
    bool catalogEnabled = false;
    bool catalogButtonEnabled = false;
    bool pageControlEnabled = false;
    bool namePanelEnabled = false;
    bool quantityVisible = false;
    bool durationVisible = false;
    bool durationEnabled = false;
    bool unitEnabled = false;
    bool unitPricesEnabled = false;
    bool sumsEnabled = false;
    bool salesLabelsEnabled = false;
    bool pricesVisible = false;
    bool addToCatalogVisible = false;
    bool addToCatalogEnabled = false;
    bool addTextphraseVisible = false;
    bool saveAndNewVisible = false;
    bool categoryButtonVisible = false;
    bool archiveNoteVisible = false;
    bool dateRangePanelVisible = false;
    bool dateRangePanelEnabled = false;
    bool timesGroupVisible = false;    // the embedded list instead of the comment
    bool commentVisible = true;
    bool saveEnabled = false;
    QString cancelCaption;
    // missing values
    bool highlightProject = false;
    bool highlightName = false;
    bool highlightQuantity = false;
    bool highlightDuration = false;
    bool highlightDate = false;
    bool highlightUnitPayable = false;
    bool highlightUnitAccountable = false;
};
TKLProjectItemDialogState KLProjectItemDialogControls(const TKLProjectItemDialogInput &input);

// ---- the drop-downs

// The dialog's drop-downs, as the lines of their statements: the live item
// categories by name without the empty one, and the live active item units by
// name.
inline QStringList KLProjectItemCategoryComboSQL()
{
    return {QStringLiteral("select itemcategoryname,itemcategory_nr from itemcategory"),
            QStringLiteral("where storniert is null "),
            QStringLiteral("and itemcategory_nr <> '{11111111-1111-1111-1111-111111111111}'"),
            QStringLiteral("order by itemcategoryname")};
}
inline QStringList KLProjectItemUnitComboSQL()
{
    return {QStringLiteral("select * from itemunits"), QStringLiteral("where storniert is null and active <> 0"),
            QStringLiteral("order by itemunitname")};
}

// ---- the embedded time-entry list

// Its filters before a read: entries not archived; the project as master (a
// sub-project alone, a main project with its sub-projects); the user; the
// range; a saved item its own entries in any state, a new item the entries on
// no item and no invoice, of state 0 with onlyOpen.
void KLProjectItemSetTimesFilter(TKLTimestampsFilter &filter, const TKLProjectItemDialogValues &values,
                                 const QString &projectitem_nr, bool isNew, const QString &parentProject_nr);
// The main project of a project (itself for a main project; empty for none).
QString KLProjectItemParentProject(const QString &project_nr, TKLADConnection *adc = nullptr);
// The sums of the entries the filter reads (the list's own read without a tree).
TKLProjectItemPeriodSums KLProjectItemReadPeriodSums(const TKLTimestampsFilter &filter, TKLADConnection *adc = nullptr);

// ---- saving

// The question when the chosen currency's symbol differs from the project's;
// empty when they agree.
QString KLProjectItemCurrencyQuestion(int chosenLcid, int projectLcid);
// Asks it; true to go on.
bool KLProjectItemAskCurrency(void *owner, int chosenLcid, int projectLcid);

// The link of the entries of a billing period to the item: in the range, of
// the employee (empty: all), of the project and its sub-projects, not
// cancelled, state 0 with onlyOpen (else not 1), on no other item, on no
// invoice item and in no booking archive; with markBilled set billed. The
// save counts the entries of `where` first and the link must take exactly
// that many, so entries someone else took meanwhile roll the save back.
struct TKLProjectItemLinkStatement {
    QString sql;                 // the update, its "?" bound by values in order
    QVariantList values;
    QString where;               // the entries it takes, its "?" bound by whereValues
    QVariantList whereValues;
};
TKLProjectItemLinkStatement KLProjectItemLinkTimesStatement(const QString &projectitem_nr, const QString &user_nr,
                                                            const QString &project_nr, TDateTime from, TDateTime till,
                                                            bool onlyOpen, bool markBilled);

struct TKLProjectItemSaveRequest {
    TKLProjectItemDialogValues values;
    bool addToCatalog = false;
    const TKLItemChangedReceiver *sender = nullptr;
};
// Saves the item of the object (the values applied already): refused with a
// message when the user may not edit it (the right, another user's item, a
// booking archive: the stored row decides) or, new, the project takes no new
// items; a billing period asks "Zeitstempel markieren" first, then the item
// and the link of its entries are written in one transaction. Then the VAT
// setting, the catalog template and the broadcast. False when nothing was
// written.
bool KLSaveProjectItem(void *owner, TKLObjectProjectItemDB &object, const TKLProjectItemSaveRequest &request,
                       const TKLProjectItemDialogFacts &facts, TKLADConnection *adc = nullptr);
// Stores the values as a catalog template under the trimmed name: a new one
// with the next item number, or, asked "Leistung bereits vorhanden", the
// template of that name overwritten. False when nothing was stored.
bool KLStoreCatalogTemplate(void *owner, const TKLProjectItemDialogValues &values, TKLADConnection *adc = nullptr);

} // namespace kl
