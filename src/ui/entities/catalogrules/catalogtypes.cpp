/*
 * Supplies the fixed facts of the catalog items list: its columns, which of them start visible,
 * and the tests that recognise built-in keys. A host's column set and the price right go into
 * KLCatalogHeaderColumns, which returns finished header definitions. Nothing here keeps state or
 * reads the database, so the functions can be called in any order.
 */
#include "catalogtypes.h"

#include "guidkeys.h"

namespace kl {

// Starts from every enum value and takes one out, so a column added to the enum later starts
// visible unless it is excluded here too.
TqvKLTreeCatalogItemsColumns KLCatalogDefaultColumnsAvailable()
{
    TqvKLTreeCatalogItemsColumns all;
    for (int c = 0; c < EnumCount<TqvKLTreeCatalogItemsColumn>; ++c)
        all.include(TqvKLTreeCatalogItemsColumn(c));
    all.exclude(klciVatPercentage);
    return all;
}

// Expects a header position, not a klci value: the two enums are ordered differently, 3 being the
// category here but klciPricePayable there. Quantity and VAT do not count as prices.
bool KLCatalogIsPriceColumn(int column)
{
    return column == vtcciPricePayable || column == vtcciPriceAccountable || column == vtcciTotalPayable
           || column == vtcciTotalAccountable || column == vtcciProfit;
}

QList<TKLCatalogHeaderColumnDef> KLCatalogHeaderColumns(const TqvKLTreeCatalogItemsColumns &available,
                                                        bool pricesVisible)
{
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    struct Row {
        const char16_t *caption;
        int width, minWidth, maxWidth;
        Qt::Alignment alignment;
        TqvKLTreeCatalogItemsColumn bit;
    };
    // The row index is the column number, so the rows must keep the order of
    // TKLCatalogHeaderColumn; otherwise the price rule hits the wrong column. The last field ties
    // a row to the host's set: "Gewinn" at position 10 is switched by klciTotal.
    static const Row rows[KLCatalogHeaderColumnCount] = {
        {u"Nr.", 80, 50, 200, left, klciItemnumber},
        {u"Leistung", 250, 100, 600, left, klciCatalogItemname},
        {u"Aktiv", 50, 30, 100, centre, klciActive},
        {u"Kategorie", 100, 50, 200, left, klciItemCategory},
        {u"Kommentar", 100, 50, 200, left, klciComment},
        {u"Preis (EK)", 80, 60, -1, right, klciPricePayable},
        {u"Preis (VK)", 80, 60, -1, right, klciPriceAccountable},
        {u"Menge", 70, 50, -1, right, klciQuantity},
        {u"Gesamt(EK)", 80, 60, -1, right, klciTotalPayable},
        {u"Gesamt(VK)", 80, 60, -1, right, klciTotalAccountable},
        {u"Gewinn", 80, 60, -1, right, klciTotal},
        {u"Mwst.%", 60, 60, 80, right, klciVatPercentage},
    };
    QList<TKLCatalogHeaderColumnDef> out;
    for (int c = 0; c < KLCatalogHeaderColumnCount; ++c) {
        const Row &r = rows[c];
        TKLCatalogHeaderColumnDef d;
        d.column = c;
        d.caption = QString::fromUtf16(r.caption);
        d.width = r.width;
        d.minWidth = r.minWidth;
        d.maxWidth = r.maxWidth;
        d.alignment = r.alignment;
        d.mayShow = pricesVisible || !KLCatalogIsPriceColumn(c);
        // The host's set cannot override the price right: without it column 5 stays hidden even if
        // klciPricePayable is available, while column 7 (quantity) follows the set alone.
        d.visible = available.contains(r.bit) && d.mayShow;
        out.append(d);
    }
    return out;
}

TCatalogItemValues TKLCatalogNodeRec::values() const
{
    TCatalogItemValues v;
    v.catalogitem_nr = catalogitem_nr;
    v.itemunit_nr = itemunit_nr;
    v.pricePayable = pricePayable;
    v.priceAccountable = priceAccountable;
    v.accountable = accountable;
    v.quantity = quantity;
    return v;
}

bool KLCatalogIsNoneKey(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::None));
}

bool KLCatalogIsBillingPeriod(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::BillingPeriod));
}

bool KLCatalogIsSystemCategory(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::SystemCategory));
}

bool KLCatalogIsPercentUnit(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::PercentUnit));
}

// The category and unit keys are left out because they do not name items. The empty key does
// count, so a node carrying it is treated as built in.
bool KLCatalogIsBuiltInItem(const QString &key)
{
    const QString k = key.trimmed();
    for (const char16_t *builtIn :
         {catalogkeys::None, catalogkeys::BillingPeriod, catalogkeys::FlatRatePrice, catalogkeys::DayRate})
        if (KLSameKey(k, QString::fromUtf16(builtIn)))
            return true;
    return false;
}

} // namespace kl
