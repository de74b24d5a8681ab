/*
 * Builds and searches the column set of an export job and works out billing values for time-entry
 * rows. The columns sit in a map sorted by upper-cased name, while ColumnPos alone carries the
 * export order. The Calc methods read the dataset's current record without moving it: they check
 * that the required columns exist, gather the rates into a TKLTimestampRates and leave the
 * arithmetic to the price routines.
 */
#include "kl_exportoptions.h"

#include <QFileInfo>

#include "bookingprice.h"
#include "kl_exportdataset.h"
#include "sysinfo.h"

#include <array>

namespace kl {

QString KLEXFieldtypeText(int fieldType)
{
    // Indexed by the enum's value, so the order must follow TKLEXFieldtype: 0 gives "Automatisch",
    // 11 gives "Stunden". A list shorter than KLEXFieldtypeCount would still compile and end in
    // null pointers.
    static const std::array<const char16_t *, KLEXFieldtypeCount> texts{
        u"Automatisch", u"Text", u"Integerwert", u"Fließkommawert", u"Währung", u"Datum",
        u"Datum/Zeit", u"Zeit", u"Stunden dezimal", u"Ja/Nein", u"Prozent", u"Stunden"};
    if (fieldType < 0 || fieldType >= KLEXFieldtypeCount)
        return QString();
    return QString::fromUtf16(texts[size_t(fieldType)]);
}

QString KLExportDesktopFolder()
{
    // the desktop folder the system names need not exist (a server's or a
    // new account's); then the documents folder, else none
    for (const QString &folder : {GetDesktopDir(), GetMyDocumentsDir()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder + u'/';
    return QString();
}

TKLExportOptions::TKLExportOptions() : exportpath(KLExportDesktopFolder()) {}

TKLExportOptions::~TKLExportOptions() = default;

TKLExportField &TKLExportOptions::AddColumn(const QString &FieldName, const QString &DisplayName, bool Visible,
                                            bool SumUp, int Width, TKLEXFieldtype FieldType, bool HeaderIsWeekDay)
{
    auto field = std::make_unique<TKLExportField>();
    field->FieldName = FieldName.toUpper();
    field->DisplayName = DisplayName;
    field->Visible = Visible;
    field->ColumnWidth = Width;
    field->FieldType = FieldType;
    field->SumUpInFooter = SumUp;
    field->HeaderIsWeekDay = HeaderIsWeekDay;
    field->HideZeroes = true;
    // The count before insertion, so the first column gets 0. A repeated name takes the count too:
    // with A, B, C at 0, 1, 2, adding B again puts it at 3 and leaves position 1 empty.
    field->ColumnPos = int(Columns.size());
    // The map holds the object by pointer, so this reference survives further additions; it ends
    // when the same name is added again.
    TKLExportField &added = *field;
    Columns[added.FieldName] = std::move(field);
    return added;
}

TKLExportField *TKLExportOptions::GetColumnByOrder(int columnpos) const
{
    // The walk is in name order, so of two columns sharing a position the one whose name sorts
    // first is returned.
    for (const auto &[name, field] : Columns)
        if (field->ColumnPos == columnpos)
            return field.get();
    return nullptr;
}

TKLExportField *TKLExportOptions::ColumnByName(const QString &name) const
{
    const auto it = Columns.find(name.toUpper());
    return it == Columns.end() ? nullptr : it->second.get();
}

namespace {

bool has(const TKLExportDataset &row, const char *name)
{
    return row.FindField(QString::fromLatin1(name)) >= 0;
}

// The fallback serves a missing column only. A column that exists but holds NULL reads as 0, even
// where the fallback is 60.
int intOr(const TKLExportDataset &row, const char *name, int fallback)
{
    const int i = row.FindField(QString::fromLatin1(name));
    return i < 0 ? fallback : row.AsInteger(i);
}

Currency currencyOr(const TKLExportDataset &row, const char *name, Currency fallback)
{
    const int i = row.FindField(QString::fromLatin1(name));
    return i < 0 ? fallback : row.AsCurrency(i);
}

// The optional columns of the user's rates and the state, with their fallbacks.
void readUserRates(const TKLExportDataset &row, TKLTimestampRates &r)
{
    r.TimestampState = intOr(row, "timestampstate", 0);
    r.BillingUnitUser = intOr(row, "BillingUnitUser", 60);
    r.PricePerBillingUnitUser = currencyOr(row, "PricePerBillingUnitUser", 0);
    r.PricePerBillingUnitInternalUser = currencyOr(row, "PricePerBillingUnitInternalUser", 0);
}

// The project and main-project rates as the row names them (no fallbacks
// beyond "absent reads as 0").
void readProjectRates(const TKLExportDataset &row, TKLTimestampRates &r)
{
    r.AccountMode = intOr(row, "accountmode", 0);
    r.GetPriceFromP = intOr(row, "GetPriceFromP", 0);
    r.BillingUnitP = intOr(row, "BillingUnitP", 0);
    r.PricePerBillingUnitP = currencyOr(row, "PricePerBillingUnitP", 0);
    r.GetPriceFromMP = intOr(row, "GetPriceFromMP", 0);
    r.BillingUnitMP = intOr(row, "BillingUnitMP", 0);
    r.PricePerBillingUnitMP = currencyOr(row, "PricePerBillingUnitMP", 0);
}

// The rate selection of a row that names the account mode and the project's price source.
TKLBillingUnitPrice billingUnitOfRow(const TKLExportDataset &row)
{
    // Returned as constructed when a column is missing, without asking the price routine.
    TKLBillingUnitPrice price;
    if (!has(row, "accountmode") || !has(row, "GetPriceFromP"))
        return price;
    TKLTimestampRates r;
    readUserRates(row, r);
    readProjectRates(row, r);
    GetPricePerBillingUnit(price, r);
    return price;
}

} // namespace

Currency TKLExportOptions::CalcPriceExtern(const TKLExportDataset &adsSQL) const
{
    if (!has(adsSQL, "accountmode") || !has(adsSQL, "roundmode") || !has(adsSQL, "GetPriceFromP"))
        return 0;
    TKLTimestampRates r;
    readUserRates(adsSQL, r);
    readProjectRates(adsSQL, r);
    r.RoundMode = intOr(adsSQL, "roundmode", 0);
    int minutes = intOr(adsSQL, "minutesneeded", 0);
    TKLTimestampPrices prices;
    CalcTimestampPrices(prices, minutes, r);
    return prices.PriceExtern;
}

int TKLExportOptions::CalcMinutesNeeded(const TKLExportDataset &adsSQL) const
{
    // The project's price source is accepted under either name here, while CalcPriceExtern insists
    // on GetPriceFromP.
    if (!has(adsSQL, "accountmode") || !has(adsSQL, "roundmode")
        || (!has(adsSQL, "GetPriceFromP") && !has(adsSQL, "GetPriceFrom")))
        return 0;
    TKLTimestampRates r;
    readUserRates(adsSQL, r);
    // Must come before the three assignments below, which replace the project's unit, price and
    // price source. There the name with "P" wins, then the plain one, then a constant: a row with
    // only BillingUnit 15 gives 15, a row with neither name gives 60.
    readProjectRates(adsSQL, r);
    r.RoundMode = intOr(adsSQL, "roundmode", 0);
    // A project list names its own rate without the "P" where it has no main project.
    r.BillingUnitP = intOr(adsSQL, "BillingUnitP", intOr(adsSQL, "BillingUnit", 60));
    r.PricePerBillingUnitP = Currency(intOr(adsSQL, "PricePerBillingUnitP", intOr(adsSQL, "PricePerBillingUnit", 0)))
                             * CurrencyScale;
    r.GetPriceFromP = intOr(adsSQL, "GetPriceFromP", intOr(adsSQL, "GetPriceFrom", 0));
    int minutes = intOr(adsSQL, "minutesneeded", 0);
    TKLTimestampPrices prices;
    CalcTimestampPrices(prices, minutes, r);
    // The result is what minutes holds after the price routine has run; the prices are not used.
    return minutes;
}

Currency TKLExportOptions::CalcPricePerBillingUnit(const TKLExportDataset &adsSQL) const
{
    return billingUnitOfRow(adsSQL).PricePerBillingUnit;
}

Currency TKLExportOptions::CalcBillingUnit(const TKLExportDataset &adsSQL) const
{
    // The unit is handed out as an amount: 60 becomes 60 * CurrencyScale, the scaled form of the
    // whole number 60.
    return Currency(billingUnitOfRow(adsSQL).BillingUnit) * CurrencyScale;
}

} // namespace kl
