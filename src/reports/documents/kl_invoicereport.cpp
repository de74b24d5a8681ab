/*
 * Builds the built-in layout of invoices and quotes in a report engine, and on request appends a
 * landscape page with the time entries of an invoice. KLBuildDocumentLayout clears the report,
 * defines variables and queries, creates the bands with their memos, registers the print handlers
 * and finally packs the item columns into the page width. What differs between the two documents
 * sits in a TLayout, which the handlers share through a TLayoutState together with the company and
 * the running total. While printing, the page event resets the counters, each item adapts the row
 * to its type, and the group footer states the sums. Handlers find their objects by name, so a
 * renamed band or memo must be renamed in the building code and in the handlers alike.
 */
#include "kl_invoicereport.h"
#include "kl_invoicereportlayout.h"

#include "currencies.h"
#include "guidkeys.h"
#include "invoiceamounts.h"
#include "kl_sysutils.h"
#include "klentities.h"
#include "kl_listreport.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kl_reporttranslate.h"
#include "kl_reporttext.h"
#include "lookups.h"
#include "objectnames.h"
#include "owncompany.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timesbilling.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <memory>
#include <optional>

namespace kl {

using namespace report;

namespace {

const QColor kGrey{0xF1, 0xF1, 0xF1};
const QColor kLineGrey{0x80, 0x80, 0x80};
const QColor kSilver{0xC0, 0xC0, 0xC0};
// $BBGGRR as the layout's colours are noted: A4D8DE and 9BC9D0.
const QColor kAddressLineFill{0xA4, 0xD8, 0xDE};
const QColor kPageFooterLine{0x9B, 0xC9, 0xD0};
const QColor kNavy{0x00, 0x00, 0x80};
// The report script's factor: centimetres to report pixels.
constexpr double kScriptCm = 37.8;

// Decides how KLPackInvoiceItemColumns places a column: Left columns line up from the left edge,
// Right columns from the right edge, and the Width column takes what remains between them.
enum class TAnchor { Left, Right, Width };

// Rates with the decimals they have and a blank: "19 %", "12,5 %".
constexpr const char16_t *kPercentFormat = u"%.4g %%";

// One row of the column tables. A column becomes three memos, one each in the header, item and
// comment bands, and all their names are derived from the name given here.
struct TColumn {
    // Starts with "mem", because the filler memo's name is made by cutting off three characters:
    // memQuantity gives memFillerQuantity.
    const char16_t *name;
    const char16_t *header;     // empty: the indent
    // Appended to the header text by suffixText, not to the cell.
    enum Suffix { None, Currency, Percent } suffix;
    const char16_t *cell;       // %1: the item data set, %2: the item band
    // Centimetres. This is the designed width; packing may widen the column for its header or
    // narrow it to leave room for the item text.
    double width;
    TAnchor anchor;
    // A numeric format; with an empty one the cell keeps its default display format.
    const char16_t *format;
    bool hideZeros;
    // Checked by layoutOf for the invoice table only; the quote takes over its whole table.
    enum Presence { Always, Discount, Downpayment } presence;
};

// The item columns of the invoice, in their order.
const TColumn kInvoiceColumns[] = {
    {u"memIndent", u"", TColumn::None, u"", 0.1, TAnchor::Left, u"", false, TColumn::Always},
    {u"memItemPos", u"Pos.", TColumn::None,
     u"[iif(<%1.\"itemposnumber\"> <> '', <%1.\"itemposnumber\">, inttostr(%2.tag))]", 1.0, TAnchor::Left, u"",
     false, TColumn::Always},
    {u"memItemDate", u"Ausgeführt", TColumn::None, u"[%1.\"itemdate\"]", 2.1, TAnchor::Left, u"", false,
     TColumn::Always},
    {u"memCatalogNumber", u"Nr.", TColumn::None, u"[%1.\"catalogitemnumber\"]", 1.1, TAnchor::Left, u"", true,
     TColumn::Always},
    {u"memItemtext", u"Beschreibung", TColumn::None, u"[%1.\"itemtext\"]", 2.05, TAnchor::Width, u"", false,
     TColumn::Always},
    {u"memQuantity", u"Menge", TColumn::None, u"[%1.\"quantity\"]", 1.8, TAnchor::Right, u"%2.2f", false,
     TColumn::Always},
    {u"memPriceSingle", u"Einzelpr.", TColumn::Currency, u"[<price>]", 1.9, TAnchor::Right, u"%2.2n", false,
     TColumn::Always},
    {u"memDiscountPrice", u"Rabatt", TColumn::Currency, u"[-<%1.\"discountprice\">]", 1.8, TAnchor::Right, u"%2.2n",
     true, TColumn::Discount},
    {u"memDiscount", u"Rabatt", TColumn::Percent, u"[%1.\"discountpercentage\"]", 1.6, TAnchor::Right, kPercentFormat,
     false, TColumn::Discount},
    {u"memPriceSum", u"Preis", TColumn::Currency, u"[%1.\"pricesum\"]", 1.8, TAnchor::Right, u"%2.2n", false,
     TColumn::Always},
    {u"memDownpaymentPrice", u"Abschlag", TColumn::Currency, u"[%1.\"downpaymentprice\"]", 2.0, TAnchor::Right,
     u"%2.2n", false, TColumn::Downpayment},
    {u"memDownpaymentPercentage", u"Abschlag", TColumn::Percent, u"[%1.\"downpaymentpercentage\"]", 2.0,
     TAnchor::Right, kPercentFormat, false, TColumn::Downpayment},
    {u"memVATPercentage", u"MwSt.", TColumn::Percent, u"[%1.\"vatpercentage\"]", 1.5, TAnchor::Right, kPercentFormat,
     false, TColumn::Always},
    {u"memVATPrice", u"MwSt.", TColumn::Currency, u"[<%1.\"vat\">]", 1.8, TAnchor::Right, u"%2.2n", true,
     TColumn::Always},
    {u"memTotalPrice", u"Betrag", TColumn::Currency, u"[<%1.\"total\">]", 2.1, TAnchor::Right, u"%2.2n", false,
     TColumn::Always},
};

// The item columns of the quote, in their order.
const TColumn kQuoteColumns[] = {
    {u"memIndent", u"", TColumn::None, u"", 1.5, TAnchor::Left, u"", false, TColumn::Always},
    {u"memItemPos", u"Pos.", TColumn::None,
     u"[iif(<%1.\"itemposnumber\"> <> '', <%1.\"itemposnumber\">, inttostr(%2.tag))]", 1.0, TAnchor::Left, u"",
     false, TColumn::Always},
    {u"memCatalogNumber", u"Nr.", TColumn::None, u"[%1.\"catalogitemnumber\"]", 1.1, TAnchor::Left, u"", true,
     TColumn::Always},
    {u"memItemtext", u"Beschreibung", TColumn::None, u"[%1.\"itemtext\"]", 5.05, TAnchor::Width, u"", false,
     TColumn::Always},
    {u"memQuantity", u"Menge", TColumn::None, u"[%1.\"quantity\"]", 1.8, TAnchor::Right, u"%2.2f", false,
     TColumn::Always},
    {u"memPrice", u"Preis", TColumn::Currency, u"[<price>]", 1.8, TAnchor::Right, u"%2.2n", false, TColumn::Always},
    {u"memDiscountPrice", u"Rabatt", TColumn::Currency, u"[-<%1.\"discountprice\">]", 1.8, TAnchor::Right, u"%2.2n",
     true, TColumn::Always},
    {u"memDiscount", u"Rabatt", TColumn::Percent, u"[%1.\"discountpercentage\"]", 1.6, TAnchor::Right, kPercentFormat,
     false, TColumn::Always},
    {u"memVATPercentage", u"MwSt.", TColumn::Percent, u"[%1.\"vatpercentage\"]", 1.5, TAnchor::Right, kPercentFormat,
     false, TColumn::Always},
    {u"memVATPrice", u"MwSt.", TColumn::Currency, u"[<%1.\"vat\">]", 1.8, TAnchor::Right, u"%2.2n", true,
     TColumn::Always},
    {u"memPriceSum", u"Betrag", TColumn::Currency, u"[<%1.\"total\">]", 2.1, TAnchor::Right, u"%2.2n", false,
     TColumn::Always},
};

// What differs between the two documents.
struct TLayout {
    TKLDocumentLayoutKind kind;
    QString document;      // "Invoice" / "Quote": names of bands and data sets
    QString table;         // "invoices" / "quotes"
    QString itemTable;
    QString key;           // "invoice_nr" / "quote_nr"
    // Also starts the names of document fields such as invoicedate, invoicecomment and
    // invoicecommentbefore, so it is more than an alias for the contact.
    QString prefix;        // alias prefix of the contact's columns
    double indent;         // cm
    double pageFooterHeight;
    double pageFooterLineTop;   // px
    double itemFontSize;
    double separatorTop;   // px
    QList<TColumn> columns;
    // This column stays visible for items of type 4 and takes over the fill and font of the item
    // text, which the other number columns do not.
    QString amountColumn;  // the column of the item amount
    bool ordinary(int kind) const
    {
        // Ordinary items get a position number, show the number columns and count towards the
        // carried-forward total. Type 6 is ordinary on an invoice but not on a quote; the
        // parameter hides the member of the same name, hence this->kind.
        return kind == 0 || (this->kind == TKLDocumentLayoutKind::Invoice && kind == 6);
    }
    // The data set name, "sqlInvoice" or "sqlQuote". Queries, memo expressions and handlers all
    // take it from here.
    QString master() const { return QStringLiteral("sql") + document; }
    QString items() const { return QStringLiteral("sql") + document + QStringLiteral("Items"); }
    QString masterBand() const { return QStringLiteral("md") + document; }
    QString itemBand() const { return QStringLiteral("dd") + document + QStringLiteral("Items"); }
    // The item band's events as the script spells them ("ddInvoiceitems...").
    QString itemEvent(const char *what) const
    {
        // The lower-case "items" differs from the band name: the band is ddInvoiceItems, its event
        // ddInvoiceitemsOnBeforePrint. Both the registration and the band's event entry use this
        // function, so the two spellings always meet.
        return QStringLiteral("dd") + document + QStringLiteral("items") + QLatin1String(what);
    }
    // Gives an expression such as <sqlInvoice."total"> without square brackets, ready for Evaluate
    // or an expression variable. A memo text needs the brackets around it.
    QString field(const QString &name) const { return QStringLiteral("<%1.\"%2\">").arg(master(), name); }
};

// Fills in the differences between the documents and selects the columns. The discount and
// down-payment flags have an effect on invoices only.
TLayout layoutOf(TKLDocumentLayoutKind kind, bool hasDiscount, bool hasDownpaymentPrice)
{
    TLayout l{kind, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, {}, {}};
    if (kind == TKLDocumentLayoutKind::Invoice) {
        l.document = QStringLiteral("Invoice");
        l.table = QStringLiteral("invoices");
        l.itemTable = QStringLiteral("invoiceitems");
        l.key = QStringLiteral("invoice_nr");
        l.prefix = QStringLiteral("invoice");
        l.indent = 0.1;
        l.pageFooterHeight = 2.5;
        l.pageFooterLineTop = 2.31;
        l.itemFontSize = 8;
        l.separatorTop = 0.2;
        l.amountColumn = QStringLiteral("memTotalPrice");
        // The table order is kept, as it is the printed order. With neither discount nor down
        // payment, 11 of the 15 invoice columns remain.
        for (const TColumn &c : kInvoiceColumns)
            if (c.presence == TColumn::Always || (c.presence == TColumn::Discount && hasDiscount)
                || (c.presence == TColumn::Downpayment && hasDownpaymentPrice))
                l.columns << c;
    } else {
        l.document = QStringLiteral("Quote");
        l.table = QStringLiteral("quotes");
        l.itemTable = QStringLiteral("quoteitems");
        l.key = QStringLiteral("quote_nr");
        l.prefix = QStringLiteral("quote");
        l.indent = 1.5;
        l.pageFooterHeight = 2.2;
        l.pageFooterLineTop = 2.51;
        l.itemFontSize = 9;
        l.separatorTop = 0.1;
        l.amountColumn = QStringLiteral("memPriceSum");
        for (const TColumn &c : kQuoteColumns)
            l.columns << c;
    }
    return l;
}

// ---- building blocks

TKLMemo *CreateLayoutMemo(TKLBand &owner, const QString &name, const QString &text, double top, double left,
                          double height, double width, TKLBandAlign align, TKLHAlign hAlign, double fontSize,
                          bool autoWidth, bool allowExpressions, const QString &displayFormat = QString())
{
    TKLMemo *memo = ReportAddNamedMemo(owner, name, text, top, left, height, width, align, hAlign, fontSize, autoWidth,
                                       allowExpressions);
    // Sets just the format string and leaves the kind of the format as it is; AddItemColumn sets
    // both for its number cells.
    if (!displayFormat.isEmpty())
        memo->displayFormat.format = displayFormat;
    return memo;
}

// Mixes units: the position is in report pixels, the size in centimetres. The line is drawn as the
// top frame edge of its box, which is why a horizontal one can have height 0.
TKLLine *CreateLayoutLine(TKLBand &owner, const QString &name, const QColor &colour, double topPx, double leftPx,
                          double heightCm, double widthCm, bool visible)
{
    auto *line = owner.add<TKLLine>();
    line->name = name;
    line->top = topPx;
    line->left = leftPx;
    line->width = widthCm * KLReportCm;
    // a line wider than high runs along its top
    line->height = widthCm > heightCm ? 0 : heightCm * KLReportCm;
    line->frame.lines = kflTop;
    line->frame.color = colour;
    line->visible = visible;
    return line;
}

// Here leftPx is the distance from the right edge, not from the left. A logo 7 cm wide with leftPx
// 12 starts at 12 cm minus 12 pixels.
TKLPicture *CreateLayoutPicture(TKLBand &owner, const QString &name, const QString &fileName, double topPx,
                                double leftPx, double heightCm, double widthCm)
{
    auto *picture = owner.add<TKLPicture>();
    picture->name = name;
    picture->fileLink = fileName;
    picture->top = topPx;
    picture->width = widthCm * KLReportCm;
    picture->height = heightCm * KLReportCm;
    // anchored to the right edge of the printable width
    picture->left = 19.0 * KLReportCm - picture->width - leftPx;
    // Tested while the layout is built; the page header copies this flag to drop its whole band
    // when there is no logo.
    picture->visible = !fileName.isEmpty() && QFile::exists(fileName);
    picture->hideWhenMissing = true;
    picture->stretched = true;
    picture->keepAspectRatio = true;
    picture->shift = TKLShiftMode::WhenOverlapped;
    return picture;
}

// Adds a query whose parameter takes its value from the report variable of the same name. That
// variable therefore has to hold the document's key before the data set is opened.
void CreateLayoutQuery(TKLReport &report, const QString &name, const QString &paramName, const QString &sql)
{
    TKLDataSetDef def;
    def.name = name;
    def.kind = TKLDataSetKind::Query;
    def.sql = sql;
    def.parameters.insert(paramName, paramName);
    report.dataSets.append(def);
    // Addresses the data set by its name within the report, so it comes after the append.
    ReportSetGuidParamType(report, name, paramName);
}

// The text with %1, %2, ... replaced by the values (a placeholder the text
// lacks is no fault).
QString filled(QString text, const QStringList &values)
{
    // Counts down so that %1 cannot eat the start of a placeholder like %10. Values go in one
    // after another, so a value must not itself contain a lower placeholder.
    for (qsizetype i = values.size(); i > 0; --i)
        text.replace(QStringLiteral("%%1").arg(i), values.at(i - 1));
    return text;
}

// The currency is an expression evaluated at print time. headerSample searches for exactly this
// bracketed text when it measures a header, so a change here must be repeated there.
QString suffixText(TColumn::Suffix suffix)
{
    switch (suffix) {
    case TColumn::Currency: return QStringLiteral(" [KLGetCurrency(<currency_lcid>)]");
    case TColumn::Percent: return QStringLiteral(" %");
    case TColumn::None: break;
    }
    return QString();
}

void AddItemColumn(const TLayout &l, TKLBand &header, TKLBand &items, TKLBand &comment, const TColumn &c,
                   double left)
{
    // The indent column is only an empty space on the left: it gets no fill, no frame and no bold
    // header.
    const QString name = QString::fromUtf16(c.name);
    const bool indent = name == u"memIndent";
    const TKLHAlign hAlign = c.anchor == TAnchor::Right ? TKLHAlign::Right : TKLHAlign::Left;
    TKLMemo *head = CreateLayoutMemo(header, name + QStringLiteral("Col"),
                                     QString::fromUtf16(c.header) + suffixText(c.suffix), 0.06, left, 0.6, c.width,
                                     TKLBandAlign::None, hAlign, 9, false, true);
    head->vAlign = TKLVAlign::Center;
    // a header wider than its column breaks at its blanks ("Einzelpr." / "CHF")
    head->wordWrap = true;
    if (!indent) {
        head->font.bold = true;
        head->fill = kGrey;
        head->gapX = 6;
        head->gapY = 1;
        head->frame.lines = kflBottom;
        head->frame.color = kSilver;
    }
    // Puts the data set into %1 and the item band into %2. The band is needed by the position
    // column, which falls back to the band's tag when the item has no number of its own.
    const QString cellText = filled(QString::fromUtf16(c.cell), {l.items(), l.itemBand()});
    TKLMemo *cell = CreateLayoutMemo(items, name, cellText, 0.1, left, 0.64, c.width, TKLBandAlign::None, hAlign,
                                     l.itemFontSize, false, true);
    cell->fill = Qt::white;
    cell->gapX = 6;
    cell->gapY = 4;
    cell->vAlign = TKLVAlign::Top;
    // Only the item text grows by its own content; the other cells follow the height of the row,
    // so their bottom lines stay level with a text of several lines.
    cell->stretch = TKLStretchMode::MaxHeight;
    cell->hideZeros = c.hideZeros;
    if (!indent) {
        cell->frame.lines = kflBottom;
        cell->frame.color = kSilver;
    }
    if (*c.format)
        cell->displayFormat = {TKLDisplayFormatKind::Numeric, QString::fromUtf16(c.format)};
    const bool text = name == u"memItemtext";
    cell->wordWrap = text;
    if (text)
        cell->stretch = TKLStretchMode::ActualHeight;
    // In the text column this memo carries the item's comment; in the others it is an empty
    // filler. ToggleColumnVisibility and the packing build the same names to hide and move it
    // along with its column.
    TKLMemo *line = CreateLayoutMemo(comment, text ? QStringLiteral("memItemComment") : QStringLiteral("memFiller") + name.mid(3),
                                     text ? QStringLiteral("[%1.\"comment\"]").arg(l.items()) : QString(), 0, left, 0.5,
                                     c.width, TKLBandAlign::None, TKLHAlign::Left, 7, false, true);
    line->stretch = TKLStretchMode::MaxHeight;
    line->gapX = line->gapY = 6;
    line->allowHtmlTags = true;
    line->wordWrap = text;
}

// The column switch a column's header follows; empty: none.
QString columnSwitch(const TLayout &l, const QString &column)
{
    // The text column of a quote cannot be switched off, whereas on an invoice it follows
    // memItemtextCol_Visible.
    if (column == u"memIndent" || (l.kind == TKLDocumentLayoutKind::Quote && column == u"memItemtext"))
        return QString();
    return column + QStringLiteral("Col_Visible");
}

// ---- the sender and the amounts

// The own company as the sender block and the page footer print it: the
// settings the e-invoice's seller and bank account come from.
struct TSenderTexts {
    QString name, address, footer;
};

// "DE02 1203 0000 …": an IBAN in groups of four.
QString grouped(const QString &iban)
{
    QString plain = iban;
    // Existing blanks go first, so an IBAN that is already grouped is not split in the wrong
    // places. The last group may be short: 22 characters give five groups of four and one of two.
    plain.remove(u' ');
    QStringList groups;
    for (qsizetype i = 0; i < plain.size(); i += 4)
        groups << plain.mid(i, 4);
    return groups.join(u' ');
}

// Called twice for an invoice: while building, without a tax number, and again by the page event
// once the tax number can be read from the invoice.
TSenderTexts senderTexts(const TEInvoiceCompany &c, const QString &taxNumber)
{
    // Trims the text and turns inner line breaks and runs of blanks into single blanks, so a
    // setting of blanks alone counts as empty in the tests below.
    const auto clean = [](const QString &text) { return text.simplified(); };
    TSenderTexts t;
    t.name = clean(c.name);
    // The outer trim removes the blank that remains when either the postcode or the city is not
    // set.
    const QString place = QString(clean(c.zip) + u' ' + clean(c.city)).trimmed();
    QStringList address;
    for (const QString &line : {clean(c.address1), place, clean(c.country)})
        if (!line.isEmpty())
            address << line;
    QStringList reach;
    if (!clean(c.phone).isEmpty())
        reach << QStringLiteral("Tel.: ") + clean(c.phone);
    if (!clean(c.email).isEmpty())
        reach << clean(c.email);
    // The empty string puts a blank line between the postal address and the phone and e-mail
    // lines.
    if (!reach.isEmpty())
        address << QString() << reach;
    t.address = address.join(u'\n');
    QStringList who{t.name, clean(c.address1), place};
    who.removeAll(QString());
    QStringList bank;
    if (!clean(c.iban).isEmpty())
        bank << QStringLiteral("IBAN ") + grouped(clean(c.iban));
    if (!clean(c.bic).isEmpty())
        bank << QStringLiteral("BIC ") + clean(c.bic);
    if (!clean(c.vatid).isEmpty())
        bank << QStringLiteral("USt.-ID ") + clean(c.vatid);
    if (!clean(taxNumber).isEmpty())
        bank << QStringLiteral("Steuernr. ") + clean(taxNumber);
    QStringList lines;
    // Gives at most two footer lines, the address and the bank and tax details. An empty group is
    // left out instead of printing a blank line.
    for (const QStringList &line : {who, bank})
        if (!line.isEmpty())
            lines << line.join(QStringLiteral(" · "));
    t.footer = lines.join(u'\n');
    return t;
}

// "Augsburg, 12.03.2024": the company's place and the document's date.
QString datePlaceText(const QString &city, const QString &date)
{
    const QString place = city.simplified();
    return place.isEmpty() ? date : place + QStringLiteral(", ") + date;
}

// ---- the handlers' state and helpers

struct TLayoutState {
    // The handlers hold this state through a shared pointer, so it lives on after
    // KLBuildDocumentLayout has returned.
    TLayout layout;
    // The sum of the ordinary items printed so far in the current pass, shown as the
    // carried-forward amount.
    Currency footertotal = 0;
    TEInvoiceCompany company;   // the sender, from the settings
};

bool truthy(const TVariant &value)
{
    // Everything that is not empty, "0", "false" or "falsch" counts as switched on, whatever its
    // case; "1" and "True" both do.
    if (value.isEmpty())
        return false;
    const QString text = KLReportValueText(value).trimmed().toLower();
    return !(text.isEmpty() || text == u"false" || text == u"0" || text == u"falsch");
}

TVariant valueOf(TKLReportEngine &engine, const QString &expression)
{
    // The error text is dropped. A misspelled field shows up only as a value that looks empty or
    // zero to the caller.
    TVariant value;
    QString error;
    engine.Evaluate(expression, value, &error);
    return value;
}

QString textOf(TKLReportEngine &engine, const QString &expression)
{
    const TVariant value = valueOf(engine, expression);
    return value.isEmpty() ? QString() : KLReportValueText(value);
}

int intOf(TKLReportEngine &engine, const QString &expression)
{
    // Text that is no whole number gives 0. For an item type that means an item without a type is
    // treated as an ordinary one.
    return textOf(engine, expression).toInt();
}

template <class T> T *object(TKLReport &report, const QString &name)
{
    // Gives null both for an unknown name and for an object of another type, so the handlers test
    // the result before they use it.
    return dynamic_cast<T *>(report.FindObject(name));
}

void setVisible(TKLReport &report, const QString &name, bool visible)
{
    if (TKLReportObject *o = report.FindObject(name))
        o->visible = visible;
}

bool visibleOf(TKLReport &report, const QString &name)
{
    const TKLReportObject *o = report.FindObject(name);
    return o && o->visible;
}

// Shows or hides the cells of the item row for an item type. A kind of -1 comes from the page
// event, where no item is current, and treats the row as ordinary.
void ToggleColumnVisibility(TKLReportEngine &engine, const TLayout &l, int kind)
{
    TKLReport &report = engine.Report();
    const bool v = kind < 0 || l.ordinary(kind);
    for (const TColumn &c : l.columns) {
        const QString name = QString::fromUtf16(c.name);
        const QString variable = columnSwitch(l, name);
        const QString header = name + QStringLiteral("Col");
        // The switch drives the header, and the cells below follow the header. If the report has
        // no such variable, the header keeps the visibility it already has.
        if (!variable.isEmpty() && report.FindVariable(variable))
            setVisible(report, header, truthy(valueOf(engine, QStringLiteral("<%1>").arg(variable))));
        const bool headerShown = visibleOf(report, header);
        bool shown;
        // For type 4 the indent, text and amount cells stay while the other cells go; for type 1
        // all cells go. The item event decides the text cell once more afterwards.
        if (name == u"memIndent" || name == u"memItemtext")
            shown = kind != 1 && headerShown;
        else if (name == l.amountColumn)
            shown = (v || kind == 4) && headerShown;
        else
            shown = v && headerShown;
        setVisible(report, name, shown);
        setVisible(report, name == u"memItemtext" ? QStringLiteral("memItemComment") : QStringLiteral("memFiller") + name.mid(3),
                   shown);
    }
}

void registerHandlers(TKLReportEngine &engine, const std::shared_ptr<TLayoutState> &state)
{
    // Serves the registration only. Each handler takes its layout from the captured state, since
    // this reference ends with the function.
    const TLayout &l = state->layout;
    // Wraps a body that cannot fail into the engine's handler form: the result is always true and
    // no error text is set.
    const auto handler = [&engine](const QString &name, std::function<void(TKLReportEngine &, const QString &)> body) {
        engine.RegisterHandler(name, [body](TKLReportEngine &e, const QString &sender, QString *) {
            body(e, sender);
            return true;
        });
    };
    handler(QStringLiteral("Page1OnBeforePrint"), [state](TKLReportEngine &e, const QString &) {
        const TLayout &l = state->layout;
        TKLReport &report = e.Report();
        // the page event runs on every page: the pass starts on the first
        if (e.PageNo() <= 1) {
            // The tag numbers the ordinary items. The report runs in two passes, so without the
            // reset a document with five such items would start its second pass at 6.
            if (TKLBand *band = report.FindBand(l.itemBand()))
                band->tag = 0;
            state->footertotal = 0;
            // A tag of 1 says that the sums are printed. Left over from the first pass, it would
            // suppress column headings and carried-forward lines in the second.
            if (TKLBand *total = report.FindBand(QStringLiteral("gfTotal")))
                total->tag = 0;
        }
        ToggleColumnVisibility(e, l, -1);
        // the date of the document, today for one without
        if (auto *date = object<TKLMemo>(report, QStringLiteral("memDate"))) {
            // Reads invoicedate or quotedate, depending on the prefix of the layout.
            QString day = textOf(e, l.field(l.prefix + QStringLiteral("date")));
            if (day.trimmed().isEmpty())
                day = textOf(e, QStringLiteral("Date"));
            date->text = datePlaceText(state->company.city, day);
        }
        if (l.kind == TKLDocumentLayoutKind::Invoice) {
            // the footer with the seller's tax number of the invoice's e-invoice data
            TKLObjectERechnung data;
            // The e-invoice data is optional here: if the text cannot be read as such, the object
            // is cleared and the footer prints without a tax number instead of stopping the
            // report.
            try {
                if (data.FromJSONString(textOf(e, l.field(QStringLiteral("additionalfields")))) != KLObjResultOk)
                    data.Clear();
            } catch (const std::exception &) {
                data.Clear();
            }
            if (auto *footer = object<TKLMemo>(report, QStringLiteral("memFooter")))
                footer->text = senderTexts(state->company, data.fields.seller_id_BT32).footer;
            setVisible(report, QStringLiteral("memCommentBefore"),
                       !textOf(e, l.field(QStringLiteral("invoicecommentbefore"))).trimmed().isEmpty());
            // A start date counts as not set when it is empty or reads "0"; value and label then
            // disappear together.
            const bool period = !valueOf(e, l.field(QStringLiteral("date_invoiceperiod_start"))).isEmpty()
                                && textOf(e, l.field(QStringLiteral("date_invoiceperiod_start"))) != u"0";
            setVisible(report, QStringLiteral("memInvoicePeriod"), period);
            setVisible(report, QStringLiteral("memInvoicePeriodLabel"), period);
            const bool order = !textOf(e, l.field(QStringLiteral("ordernumber"))).trimmed().isEmpty();
            setVisible(report, QStringLiteral("memOrdernumber"), order);
            setVisible(report, QStringLiteral("memOrdernumberLabel"), order);
        }
        if (TKLReportObject *line = report.FindObject(QStringLiteral("LineDetailData"))) {
            const TKLReportObject *indent = report.FindObject(QStringLiteral("memIndent"));
            // The line begins where the indent column ends and runs to the right edge; without an
            // indent column it takes the full width.
            line->left = indent ? indent->width : 0;
            line->width = 19.0 * KLReportCm - line->left;
        }
    });
    // events a template may give procedures of its own
    for (const char *name : {"pfOnBeforePrint", "LineDetailDataOnBeforePrint"})
        handler(QLatin1String(name), [](TKLReportEngine &, const QString &) {});
    handler(QStringLiteral("memAddressOnBeforePrint"), [state](TKLReportEngine &e, const QString &) {
        const QString field = state->layout.prefix + QStringLiteral("_textualaddress");
        // A free-text address at the contact replaces the composed one. Otherwise memAddress keeps
        // its [ContactAddress]. The memo is looked up by name, so the sender line, which has the
        // same event, can trigger this as well without being changed itself.
        if (!textOf(e, state->layout.field(field)).trimmed().isEmpty())
            if (auto *memo = object<TKLMemo>(e.Report(), QStringLiteral("memAddress")))
                memo->text = QStringLiteral("[%1.\"%2\"]").arg(state->layout.master(), field);
    });
    handler(QStringLiteral("ChildCommentOnBeforePrint"), [state](TKLReportEngine &e, const QString &) {
        const TLayout &l = state->layout;
        const QString items = l.items();
        const int kind = intOf(e, QStringLiteral("<%1.\"itemtype\">").arg(items));
        // The band under an item prints only for an ordinary item with a comment, so the other
        // items leave no empty strip behind.
        const bool shown =
            l.ordinary(kind) && !textOf(e, QStringLiteral("<%1.\"comment\">").arg(items)).trimmed().isEmpty();
        if (TKLBand *band = e.Report().FindBand(QStringLiteral("ChildComment")))
            band->visible = shown;
    });
    handler(QStringLiteral("ghColumnsOnBeforePrint"), [](TKLReportEngine &e, const QString &) {
        TKLReport &report = e.Report();
        const TKLBand *total = report.FindBand(QStringLiteral("gfTotal"));
        // Stops the headings from being repeated on a page that only continues after the sums. In
        // a report without gfTotal they always print.
        if (TKLBand *band = report.FindBand(QStringLiteral("ghColumns")))
            band->visible = !total || total->tag == 0;
    });
    // Runs after the item has been printed, so a carried-forward line covers exactly the items
    // above it. Rounding each line first matters: two lines of 10.004 add up to 20.00 as printed,
    // while their raw sum of 20.008 would round to 20.01.
    handler(l.itemEvent("OnAfterPrint"), [state](TKLReportEngine &e, const QString &) {
        const TLayout &l = state->layout;
        // the line amounts as they print, in cents
        if (l.ordinary(intOf(e, QStringLiteral("<%1.\"itemtype\">").arg(l.items()))))
            state->footertotal += RoundCurrency(2, valueOf(e, QStringLiteral("<%1.\"total\">").arg(l.items())).toCurrency());
    });
    // Both carried-forward memos get the same handler, each for its own name; the loop variable is
    // copied into the handler because it is gone by print time.
    for (const char *which : {"memHeaderTotal", "memFooterTotal"}) {
        const QString name = QLatin1String(which);
        handler(name + QStringLiteral("OnBeforePrint"), [state, name](TKLReportEngine &e, const QString &) {
            // the currency the column headers name: one currency per document
            const int lcid = intOf(e, QStringLiteral("<currency_lcid>"));
            if (auto *memo = object<TKLMemo>(e.Report(), name))
                memo->text = FormatCurrencyLCID(lcid, 2, true, state->footertotal);
        });
    }
    // The sums as the stored totals state them, whole cents that add up
    // (the same figures the invoice list, the payment code and the e-invoice
    // read); the rows the document needs, one below the other.
    handler(QStringLiteral("gfTotalOnBeforePrint"), [state](TKLReportEngine &e, const QString &) {
        const TLayout &l = state->layout;
        TKLReport &report = e.Report();
        // Reads a stored amount of the document; an empty field ends up as the empty value's
        // currency amount, not as an error.
        const auto money = [&](const char *field) { return valueOf(e, l.field(QLatin1String(field))).toCurrency(); };
        TInvoiceFigures f;
        f.totalbeforediscount = money("totalbeforediscount");
        f.total = money("total");
        f.vat = money("vat");
        // Only the invoice has this field, so a quote must not ask for it.
        if (l.kind == TKLDocumentLayoutKind::Invoice)
            f.payment_prepaid = money("payment_prepaid");
        f.discountpercentage = valueOf(e, l.field(QStringLiteral("discountpercentage"))).toDouble();
        const TInvoiceTotals t = InvoiceTotalsOf(f);
        const int lcid = intOf(e, QStringLiteral("<currency_lcid>"));
        // Tested against zero rather than for a positive value, because a negative discount is a
        // surcharge and needs the same rows.
        const bool discount = f.discountpercentage != 0;
        const bool prepaid = t.prepaid != 0;
        // Lists the rows from top to bottom under the names buildSums gives them. Discount and
        // prepayment are negated, as they print as deductions.
        const struct {
            const char *name;
            bool shown;
            Currency amount;
        } rows[] = {
            {"memTotalNet", true, t.net},
            {"memTotalDiscount", discount, -t.discount},
            {"memTotalwithoutDiscount", discount, t.discounted()},
            {"memTotalVAT", true, t.vat},
            {"memTotalGross", prepaid, t.gross()},
            {"memTotalPrepaid", prepaid, -t.prepaid},
            {"memTotal", true, t.due()},
        };
        // A hidden row takes no height. Without discount and prepayment, net stands at 0.1 cm, VAT
        // at 0.8 cm and the total at 1.5 cm; with all rows shown the total stands at 4.3 cm.
        double top = 0.1 * KLReportCm;
        for (const auto &row : rows) {
            const QString name = QLatin1String(row.name);
            // Value and label are moved as a pair, and a template that has dropped one of them
            // still gets the other placed.
            for (const QString &object : QStringList{name, name + QStringLiteral("Label")})
                if (TKLReportObject *o = report.FindObject(object)) {
                    o->visible = row.shown;
                    o->top = top;
                }
            if (auto *value = object<TKLMemo>(report, name))
                value->text = FormatCurrencyLCID(lcid, 2, true, row.amount);
            if (row.shown)
                top += 0.7 * KLReportCm;
        }
        // With a prepayment the gross row above already reads "Gesamtbetrag", so the last row
        // names the amount still to be paid.
        if (auto *label = object<TKLMemo>(report, QStringLiteral("memTotalLabel")))
            label->text = prepaid ? QStringLiteral("Zahlbetrag") : QStringLiteral("Gesamtbetrag");
    });
    handler(QStringLiteral("ChildVATNoteOnBeforePrint"), [](TKLReportEngine &e, const QString &) {
        // The variable starts out empty, so the note prints only after a text has been assigned to
        // it.
        if (TKLBand *band = e.Report().FindBand(QStringLiteral("ChildVATNote")))
            band->visible = !textOf(e, QStringLiteral("<vatnote>")).trimmed().isEmpty();
    });
    handler(QStringLiteral("chHeaderTotalOnBeforePrint"), [](TKLReportEngine &e, const QString &) {
        TKLReport &report = e.Report();
        const TKLBand *total = report.FindBand(QStringLiteral("gfTotal"));
        // The first page has nothing to carry forward, and once the sums are printed the running
        // total must not appear again.
        if (TKLBand *band = report.FindBand(QStringLiteral("chHeaderTotal")))
            band->visible = e.PageNo() >= 2 && (!total || total->tag == 0);
    });
    handler(QStringLiteral("cfFooterTotalOnBeforePrint"), [](TKLReportEngine &e, const QString &) {
        TKLReport &report = e.Report();
        const TKLBand *total = report.FindBand(QStringLiteral("gfTotal"));
        // Prints at the foot of each page that ends before the sums do. There is no page test,
        // since the first page needs the line too when the items go on.
        if (TKLBand *band = report.FindBand(QStringLiteral("cfFooterTotal")))
            band->visible = !total || total->tag == 0;
    });
    // Once the sums stand on a page, no carried-forward line and no column
    // headings follow (set when they are placed: sums that go to the next
    // page leave the carried-forward line at the foot of this one).
    handler(QStringLiteral("gfTotalOnAfterPrint"), [](TKLReportEngine &e, const QString &) {
        if (TKLBand *total = e.Report().FindBand(QStringLiteral("gfTotal")))
            total->tag = 1;
    });
    // Shapes the row for the type of the current item. The same memos serve every item, so
    // whatever one type changes has to be reset for the next one before the special cases are
    // applied.
    handler(l.itemEvent("OnBeforePrint"), [state](TKLReportEngine &e, const QString &) {
        const TLayout &l = state->layout;
        TKLReport &report = e.Report();
        TKLBand *band = report.FindBand(l.itemBand());
        auto *text = object<TKLMemo>(report, QStringLiteral("memItemtext"));
        auto *heading = object<TKLMemo>(report, QStringLiteral("memItemtextHeader"));
        TKLReportObject *separator = report.FindObject(QStringLiteral("LineSeperator"));
        // A template may lack one of these objects; the row then prints as the template defines
        // it, without numbering or adaptation by type.
        if (!band || !text || !heading || !separator)
            return;
        const int kind = intOf(e, QStringLiteral("<%1.\"itemtype\">").arg(l.items()));
        const bool ordinary = l.ordinary(kind);
        // Counts ordinary items only, so headings leave no gap: item, heading, item are numbered 1
        // and 2. It has to happen before the row prints, because the position cell reads the tag.
        if (ordinary)
            ++band->tag;
        // Must come before the text cell's visibility is set below, since both write it and the
        // later one has to hold.
        ToggleColumnVisibility(e, l, kind);
        text->font.bold = text->font.underline = false;
        text->frame.lines = kflBottom;
        text->fill = Qt::white;
        // Types 2 and 3 print their text in the wide heading memo instead of the narrow text
        // column, so only one of the two may be visible.
        heading->visible = kind == 2 || kind == 3;
        text->visible = !heading->visible && visibleOf(report, QStringLiteral("memItemtextCol"));
        // Starts again at 0.70 * 37.8 = 26.46 pixels, because an item of type 4 leaves the band
        // higher and unable to grow.
        band->height = 0.70 * kScriptCm;
        band->stretch = true;
        text->stretch = TKLStretchMode::ActualHeight;
        text->height = 0.64 * KLReportCm;
        // Without this reset, every item after one of type 5 would also begin a new page.
        band->startNewPage = false;
        if (!ordinary) {
            // Types 2 and 4 are shaded. Type 2 is bold as well, type 4 is underlined.
            if (kind == 2 || kind == 4) {
                text->fill = kGrey;
                text->height = 0.70 * kScriptCm;
            }
            text->font.bold = kind == 2;
            if (kind == 4) {
                text->font.underline = true;
                // Type 4 has a fixed height of 37.8 pixels: neither the band nor the text cell
                // grows with its content.
                band->stretch = false;
                band->height = 1.00 * kScriptCm;
                text->stretch = TKLStretchMode::None;
            }
            // Type 5 does nothing but move the print to a new page.
            band->startNewPage = kind == 5;
            separator->visible = kind == 1;
            separator->width = (19.00 - l.indent) * kScriptCm;
            separator->left = l.indent;
            separator->top = 0.37;
        } else {
            text->fill = Qt::white;
            separator->visible = false;
        }
        // Copied after all the type rules have run, so that the heading memo looks just as the
        // text cell would.
        heading->font.bold = text->font.bold;
        heading->font.underline = text->font.underline;
        heading->fill = text->fill;
        // The comment belongs to the item above it, so the line between the two is dropped. The
        // number cells take over this frame in the loop below.
        if (ordinary && !textOf(e, QStringLiteral("<%1.\"comment\">").arg(l.items())).trimmed().isEmpty())
            text->frame.lines = kflNone;
        for (const TColumn &c : l.columns) {
            const QString name = QString::fromUtf16(c.name);
            if (name == u"memIndent" || name == u"memItemtext")
                continue;
            TKLReportObject *cell = report.FindObject(name);
            if (!cell)
                continue;
            // Keeps the bottom line unbroken across the row. The text cell is the pattern, so its
            // frame must be final by now.
            cell->frame = text->frame;
            if (name == l.amountColumn) {
                cell->fill = text->fill;
                cell->font.bold = text->font.bold;
                cell->font.underline = text->font.underline;
            }
        }
    });
}

// ---- the layout

void buildSenderBlock(TKLBand &band, const TLayout &l, const QString &logo, const TSenderTexts &sender,
                      const QString &city)
{
    // The 12 is the distance in pixels from the right edge; the height and width that follow are
    // centimetres.
    CreateLayoutPicture(band, QStringLiteral("imgLogo"), logo, 0, 12, 2.1, 7.0);
    TKLMemo *title = CreateLayoutMemo(
        band, QStringLiteral("lbReporttitle"),
        l.kind == TKLDocumentLayoutKind::Invoice ? QStringLiteral("Rechnung")
                                                 : QStringLiteral("Angebot [sqlQuote.\"quotenumber\"]"),
        7.85, 1.5, 0.9, l.kind == TKLDocumentLayoutKind::Invoice ? 3.9 : 6.9, TKLBandAlign::None, TKLHAlign::Left, 20,
        true, true);
    title->font.bold = true;
    title->wordWrap = false;
    TKLMemo *line = CreateLayoutMemo(band, QStringLiteral("lbCompanyAddress"), QStringLiteral("[addressline]"), 2.6, 0,
                                     0.5, 19.0, TKLBandAlign::Width, TKLHAlign::Left, 7, false, true);
    line->fill = kAddressLineFill;
    line->gapX = 55;
    line->vAlign = TKLVAlign::Center;
    line->wordWrap = false;
    line->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memAddressOnBeforePrint"));
    // Starts with the composed address; the event replaces it when the contact has a free-text
    // one. The box stands where the recipient's address is printed, under the sender line.
    TKLMemo *address = CreateLayoutMemo(band, QStringLiteral("memAddress"), QStringLiteral("[ContactAddress]"), 3.35,
                                        1.5, 4.0, 12.0, TKLBandAlign::None, TKLHAlign::Left, 10, false, true);
    address->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memAddressOnBeforePrint"));
    // the sender: the own company of the settings
    TKLMemo *name = CreateLayoutMemo(band, QStringLiteral("memCompanyName"), sender.name, 3.25, 14.2, 0.7, 4.8,
                                     TKLBandAlign::None, TKLHAlign::Left, 10, false, false);
    name->font.bold = true;
    CreateLayoutMemo(band, QStringLiteral("memCompanyAddress"), sender.address, 3.95, 14.2, 2.9, 4.8,
                     TKLBandAlign::None, TKLHAlign::Left, 8, false, false)
        ->stretch = TKLStretchMode::ActualHeight;
    // the place and the date of the document (set when it prints)
    CreateLayoutMemo(band, QStringLiteral("memDate"), datePlaceText(city, QStringLiteral("[Date]")), 6.85, 14.2, 0.5,
                     4.8, TKLBandAlign::None, TKLHAlign::Left, 8, false, true)
        ->shift = TKLShiftMode::WhenOverlapped;
}

void buildCarriedForward(TKLBand &band, const QString &prefix, double top)
{
    // The amount is a placeholder until the event sets it. The prefix has to be one of the two
    // names registerHandlers registers, because memo and event names are both formed from it.
    TKLMemo *value = CreateLayoutMemo(band, prefix, QStringLiteral("0,00"), top, 16.0, 0.5, 3.0, TKLBandAlign::None,
                                      TKLHAlign::Right, 10, false, false);
    value->events.insert(QStringLiteral("OnBeforePrint"), prefix + QStringLiteral("OnBeforePrint"));
    CreateLayoutMemo(band, prefix + QStringLiteral("Label"), QStringLiteral("Übertrag") + QStringLiteral(": "), top,
                     13.0, 0.5, 3.0, TKLBandAlign::None, TKLHAlign::Right, 10, false, false)
        ->wordWrap = false;
}

void buildHeaderData(TKLBand &band, const TLayout &l)
{
    // One label with its value. An empty field marks a value that needs an expression of its own,
    // chosen by the memo name further down.
    struct Row {
        const char16_t *label, *labelText, *value, *field;
        double left, valueLeft, top, labelWidth;
    };
    QList<Row> rows;
    if (l.kind == TKLDocumentLayoutKind::Invoice)
        rows = {
            {u"memInvoicenumberLabel", u"Rechnungsnr.", u"memInvoiceNumber", u"invoicenumber", 1.5, 5.0, 0.2, 3.5},
            {u"memClientIdLabel", u"Ihre Kundennr.", u"memClientId", u"clientid", 1.5, 5.0, 0.73, 3.5},
            {u"memVATIdLabel", u"Ihre USt.-ID-Nr.", u"memVATId", u"", 1.5, 5.0, 1.26, 3.5},
            {u"memInvoicePeriodLabel", u"Leistungszeitraum", u"memInvoicePeriod", u"", 1.5, 5.0, 1.78, 3.5},
            {u"memDueDateLabel", u"Fällig am", u"memDueDate", u"date_due", 9.7, 13.2, 0.2, 3.5},
            {u"memPaymentTermsLabel", u"Zahlungsbedingung", u"memPaymentTerms", u"paymentterms", 9.7, 13.2, 0.73, 3.5},
            {u"memOrdernumberLabel", u"Ihre Bestellnummer", u"memOrdernumber", u"ordernumber", 9.7, 13.2, 1.26, 3.6},
        };
    else
        rows = {
            {u"memDeliverytermsLabel", u"Lieferfrist", u"memDeliberyterms", u"deliveryterms", 1.5, 5.0, 0.2, 3.5},
            {u"memClientIdLabel", u"Ihre Kundennr.", u"memClientId", u"clientid", 1.5, 5.0, 0.73, 3.5},
            {u"memVATIdLabel", u"Ihre USt.-ID-Nr.", u"memVATId", u"", 1.5, 5.0, 1.26, 3.5},
        };
    const QString master = l.master();
    for (const Row &r : rows) {
        const QString valueName = QString::fromUtf16(r.value);
        QString text;
        // The VAT ID and the period are computed; all other rows show a plain field of the
        // document. The period prints its start alone when the end is not set or falls on the same
        // day, otherwise both joined by a dash.
        if (valueName == u"memVATId")
            text = QStringLiteral("[KLGetContactVATID(<%1.\"contact_nr\">)]").arg(master);
        else if (valueName == u"memInvoicePeriod")
            text = QStringLiteral("[%1.\"date_invoiceperiod_start\"][iif((<%1.\"date_invoiceperiod_end\"> = nil) or "
                                  "(<%1.\"date_invoiceperiod_start\"> = <%1.\"date_invoiceperiod_end\">), '', ' - ' + "
                                  "DateToStr(<%1.\"date_invoiceperiod_end\">))]")
                       .arg(master);
        else
            text = QStringLiteral("[%1.\"%2\"]").arg(master, QString::fromUtf16(r.field));
        TKLMemo *label = CreateLayoutMemo(band, QString::fromUtf16(r.label), QString::fromUtf16(r.labelText) + u':',
                                          r.top, r.left, 0.5, r.labelWidth, TKLBandAlign::None, TKLHAlign::Left, 10,
                                          true, false);
        label->wordWrap = false;
        // Each value wraps inside its own box, up to the next column or the
        // edge, and the rows below move down as it grows.
        const bool right = r.left > 5.0;
        TKLMemo *value = CreateLayoutMemo(band, valueName, text, r.top, r.valueLeft, 0.5,
                                          (right ? 19.0 : r.left + 8.0) - r.valueLeft, TKLBandAlign::None,
                                          TKLHAlign::Left, 10, false, true);
        value->stretch = TKLStretchMode::ActualHeight;
        // The first row has nothing above it that could grow, so it stays in place.
        if (r.top > 0.5)
            label->shift = value->shift = TKLShiftMode::Always;
    }
    TKLMemo *before = CreateLayoutMemo(band, QStringLiteral("memCommentBefore"),
                                       QStringLiteral("[%1.\"%2commentbefore\"]").arg(master, l.prefix), 2.45, 0, 0.7,
                                       19.0, TKLBandAlign::None, TKLHAlign::Left, 10, false, true);
    before->gapX = 58;
    before->hideZeros = true;
    before->stretch = TKLStretchMode::ActualHeight;
    // Keeps the introductory text below the header rows when one of them wraps onto more lines.
    before->shift = TKLShiftMode::Always;
}

void buildSums(TKLBand &band, const TLayout &l)
{
    const QString m = l.master();
    const QString percent = QStringLiteral("<%1.\"discountpercentage\">").arg(m);
    // The values are set by the band's handler from the stored totals; the
    // texts here show a template's designer what the rows stand for.
    const struct {
        // The names are the contract with the gfTotal handler, which looks up each value and its
        // label by them.
        const char *name, *label, *value;
    } rows[] = {
        {"memTotalNet", "Nettobetrag", "[<%1.\"totalbeforediscount\">]"},
        {"memTotalDiscount", "- Rabatt [%2]%", "[<%1.\"totalbeforediscount\"> - <%1.\"total\">]"},
        {"memTotalwithoutDiscount", "Nettobetrag rabattiert", "[<%1.\"total\">]"},
        {"memTotalVAT", "MwSt.", "[<%1.\"vat\">]"},
        {"memTotalGross", "Gesamtbetrag", "[<%1.\"total\"> + <%1.\"vat\">]"},
        {"memTotalPrepaid", "- Vorauszahlung", "[-<%1.\"payment_prepaid\">]"},
        {"memTotal", "Gesamtbetrag", "[<%1.\"total\"> + <%1.\"vat\">]"},
    };
    int n = 0;
    for (const auto &r : rows) {
        // Places all rows 0.7 cm apart as they look in the designer; the handler uses the same
        // start and spacing when it closes the gaps of hidden rows.
        const double top = 0.1 + 0.7 * n++;
        const QString name = QLatin1String(r.name);
        // Labels can hold placeholders too: "- Rabatt [%2]%" becomes a text with the discount
        // expression, and its final percent sign stays untouched.
        const QString labelText = filled(QString::fromUtf8(r.label), {m, percent});
        const QString valueText = filled(QString::fromUtf8(r.value), {m, percent});
        for (const bool isLabel : {true, false}) {
            // the labels have room for "Nettobetrag mit Zuschlag"
            TKLMemo *memo = CreateLayoutMemo(band, isLabel ? name + QStringLiteral("Label") : name,
                                             isLabel ? labelText : valueText, top, isLabel ? 11.2 : 16.2, 0.7,
                                             isLabel ? 5.0 : 2.8, TKLBandAlign::None,
                                             isLabel ? TKLHAlign::Left : TKLHAlign::Right, 10, false, true,
                                             isLabel ? QString() : QStringLiteral("%2.2m"));
            memo->vAlign = TKLVAlign::Center;
            memo->frame.lines = kflBottom;
            memo->frame.color = kSilver;
            memo->wordWrap = false;
            // The final amount stands out in bold; only the figure is underlined, not its label.
            if (name == u"memTotal") {
                memo->font.bold = true;
                memo->font.underline = !isLabel;
            }
        }
    }
}

// ---- the widths of the item columns

// What a cell of the column shows at its widest, for its least width.
QString columnSample(const QString &name)
{
    // These are typical widest values, not limits. A column with larger amounts can still need
    // more than the width derived from its sample.
    static const QHash<QString, QString> samples = {
        {QStringLiteral("memItemPos"), QStringLiteral("99")},
        {QStringLiteral("memItemDate"), QStringLiteral("31.12.2099")},
        {QStringLiteral("memCatalogNumber"), QStringLiteral("K-999")},
        {QStringLiteral("memQuantity"), QStringLiteral("99,99 Std.")},
        {QStringLiteral("memPriceSingle"), QStringLiteral("9.999,99")},
        {QStringLiteral("memPrice"), QStringLiteral("9.999,99")},
        {QStringLiteral("memDiscountPrice"), QStringLiteral("-999,99")},
        {QStringLiteral("memDiscount"), QStringLiteral("12,5 %")},
        {QStringLiteral("memPriceSum"), QStringLiteral("9.999,99")},
        {QStringLiteral("memDownpaymentPrice"), QStringLiteral("9.999,99")},
        {QStringLiteral("memDownpaymentPercentage"), QStringLiteral("33,33 %")},
        {QStringLiteral("memVATPercentage"), QStringLiteral("19 %")},
        {QStringLiteral("memVATPrice"), QStringLiteral("9.999,99")},
        {QStringLiteral("memTotalPrice"), QStringLiteral("99.999,99")},
    };
    // A column without a sample, such as the indent or the item text, gives an empty string, and
    // columnMinimum then leaves its cell out.
    return samples.value(name);
}

// The text inset of a column narrowed below its width (each side).
constexpr double kNarrowGap = 3;

// A column's header as it prints at its widest: the currency by its longest
// symbol.
QString headerSample(const TKLMemo &header)
{
    // The real symbol is known only when the report prints, so the header is measured with three
    // letters in the place of the expression.
    QString text = header.text;
    text.replace(QStringLiteral("[KLGetCurrency(<currency_lcid>)]"), QStringLiteral("CHF"));
    return text;
}

// The least width of a column: its widest header word and its widest cell.
double columnMinimum(TKLReport &report, const TColumn &c)
{
    const QString name = QString::fromUtf16(c.name);
    // Headers break at blanks, so only the longest word counts, measured with the small inset a
    // narrowed column gets.
    double least = 0;
    if (const auto *header = dynamic_cast<const TKLMemo *>(report.FindObject(name + QStringLiteral("Col"))))
        for (const QString &word : headerSample(*header).split(u' ', Qt::SkipEmptyParts))
            least = std::max(least, KLReportTextSize(word, header->font, 0, false, false, kNarrowGap, header->gapY).width());
    if (const auto *cell = dynamic_cast<const TKLMemo *>(report.FindObject(name)); cell && !columnSample(name).isEmpty())
        least = std::max(least,
                         KLReportTextSize(columnSample(name), cell->font, 0, false, false, kNarrowGap, cell->gapY).width());
    // Rounds up with one pixel in reserve: a measured 41.3 becomes 43, so that a text that just
    // fits is not broken by a rounding difference.
    return std::ceil(least + 1);
}

// The width of a column's header in one line.
double headerLineWidth(TKLReport &report, const TColumn &c)
{
    const auto *header = dynamic_cast<const TKLMemo *>(report.FindObject(QString::fromUtf16(c.name) + QStringLiteral("Col")));
    if (!header || header->text.isEmpty())
        return 0;
    // Measures with the normal inset of 6 pixels, because a column this wide is not a narrowed
    // one.
    return std::ceil(KLReportTextSize(headerSample(*header), header->font, 0, false, false, 6, header->gapY).width() + 1);
}

// The text column keeps at least the width of 25 characters of its font.
double textColumnMinimum(TKLReport &report)
{
    const auto *cell = dynamic_cast<const TKLMemo *>(report.FindObject(QStringLiteral("memItemtext")));
    // With 0 the text column makes no claim of its own, and the others give up width only if they
    // do not fit on the page.
    if (!cell)
        return 0;
    const QFontMetricsF metrics(KLReportQFont(cell->font));
    return 25 * metrics.averageCharWidth() + 2 * cell->gapX;
}

// Every header as high as the highest needs at its width (a header broken
// into two lines makes the row two lines high).
void fitColumnHeaders(TKLReport &report, const QList<TColumn> &columns)
{
    TKLBand *band = report.FindBand(QStringLiteral("ghColumns"));
    // Starts from the designed header height, so a single-line header never makes the row lower.
    double height = 0.6 * KLReportCm;
    QList<TKLMemo *> headers;
    for (const TColumn &c : columns)
        if (auto *header = dynamic_cast<TKLMemo *>(report.FindObject(QString::fromUtf16(c.name) + QStringLiteral("Col")))) {
            headers << header;
            height = std::max(height, KLReportTextSize(headerSample(*header), header->font, header->width, true, false,
                                                       header->gapX, header->gapY)
                                          .height());
        }
    // A second loop, since the greatest height is known only after all headers have been measured;
    // equal heights keep fill and bottom line even.
    for (TKLMemo *header : headers)
        header->height = height;
    // The headers begin 0.06 cm below the top of the band, so the band needs that much more than
    // the header height.
    if (band)
        band->height = std::max(0.66 * KLReportCm, height + 0.06 * KLReportCm);
}

} // namespace

// Recomputes position and width of the item columns from the tables above. It works on whatever
// columns the report still has, so it can be called again after columns were removed and then
// closes the gaps they left.
void KLPackInvoiceItemColumns(TKLReport &report)
{
    // The item band tells the document kind; a report without ddQuoteItems is treated as an
    // invoice.
    const bool quote = report.FindBand(QStringLiteral("ddQuoteItems")) != nullptr;
    QList<TColumn> columns;
    if (quote)
        for (const TColumn &c : kQuoteColumns)
            columns << c;
    else
        for (const TColumn &c : kInvoiceColumns)
            columns << c;
    const auto present = [&report](const TColumn &c) { return report.FindObject(QString::fromUtf16(c.name)) != nullptr; };
    // Columns not in the report must go before the widths are added up, or they would reserve
    // space for nothing.
    columns.removeIf([&](const TColumn &c) { return !present(c); });

    // Each column as wide as its header in one line (at least its own
    // width); when the text column would get less than the width of 25
    // characters, the columns give that up first, then the number columns
    // give up width (down to what their header words and amounts need),
    // then the columns on the left.
    const double width = 19.0 * KLReportCm;
    QList<double> widths, designed, minimum;
    double fixed = 0;
    for (const TColumn &c : columns) {
        designed << c.width * KLReportCm;
        // The floor never exceeds the designed width, even if the measured need does, so a column
        // is not widened by the giving-up steps.
        minimum << std::min(designed.last(), columnMinimum(report, c));
        widths << std::max(designed.last(), headerLineWidth(report, c));
        if (c.anchor != TAnchor::Width)
            fixed += widths.last();
    }
    // Positive when the space left beside the fixed columns is less than the text column needs;
    // zero or less means nobody has to give up anything.
    double missing = textColumnMinimum(report) - (width - fixed);
    // Takes the missing width from the columns of one side in proportion to their spare width
    // above the floor. If 30 pixels are missing and the side has 60 to spare, each column gives up
    // half of its surplus. What remains missing is left for the next call.
    const auto giveUp = [&](TAnchor side, const QList<double> &floor) {
        double spare = 0;
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].anchor == side)
                spare += std::max(0.0, widths[i] - floor[i]);
        if (missing <= 0 || spare <= 0)
            return;
        // Capped at 1, so no column falls below its floor however much is missing.
        const double share = std::min(1.0, missing / spare);
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].anchor == side) {
                const double given = std::max(0.0, widths[i] - floor[i]) * share;
                widths[i] -= given;
                missing -= given;
            }
    };
    // The order is the priority: first the extra width for one-line headers on both sides, then
    // the designed width down to the measured minimum, each time the right side before the left.
    giveUp(TAnchor::Right, designed);
    giveUp(TAnchor::Left, designed);
    giveUp(TAnchor::Right, minimum);
    giveUp(TAnchor::Left, minimum);

    // Moves header, cell and comment memo of a column together, since they stand in different
    // bands and only equal positions make them look like one column.
    const auto place = [&](const TColumn &c, double left, double w) {
        const QString name = QString::fromUtf16(c.name);
        const QStringList names{name + QStringLiteral("Col"), name,
                                name == u"memItemtext" ? QStringLiteral("memItemComment")
                                                       : QString(QStringLiteral("memFiller") + name.mid(3))};
        // a column narrowed below its width keeps its texts with a smaller inset
        const bool narrow = name != u"memIndent" && w < c.width * KLReportCm - 0.5;
        for (const QString &n : names)
            if (TKLReportObject *o = report.FindObject(n)) {
                o->left = left;
                o->width = w;
                if (auto *memo = dynamic_cast<TKLMemo *>(o); memo && name != u"memItemtext")
                    memo->gapX = narrow ? kNarrowGap : 6;
            }
    };
    double left = 0;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].anchor == TAnchor::Left) {
            place(columns[i], left, widths[i]);
            left += widths[i];
        }
    double right = width;
    // Runs from the last column to the first, so that the last one ends exactly at the right edge.
    for (qsizetype i = columns.size() - 1; i >= 0; --i)
        if (columns[i].anchor == TAnchor::Right) {
            right -= widths[i];
            place(columns[i], right, widths[i]);
        }
    // Comes last, because the text column fills the gap between both sides. It keeps 1 cm even
    // when the other columns leave less than that.
    for (const TColumn &c : columns)
        if (c.anchor == TAnchor::Width)
            place(c, left, std::max(right - left, 1.0 * KLReportCm));
    // Needs the final widths and insets, as these decide where a header breaks and how high it
    // gets.
    fitColumnHeaders(report, columns);
}

// Builds the whole layout into the engine and registers its handlers. The caller still has to set
// the document's key and the address variables before printing; until then they are empty.
void KLBuildDocumentLayout(TKLReportEngine &engine, TKLDocumentLayoutKind kind, bool hasDiscount,
                           bool hasDownpaymentPrice)
{
    TKLReport &report = engine.Report();
    // Whatever the report held before is gone, so own variables, pages or styles have to be added
    // after this call.
    report.Clear();
    auto state = std::make_shared<TLayoutState>();
    state->layout = layoutOf(kind, hasDiscount, hasDownpaymentPrice);
    const TLayout &l = state->layout;
    report.name = l.kind == TKLDocumentLayoutKind::Invoice ? QStringLiteral("Rechnung") : QStringLiteral("Angebot");
    // "Seite 1 von 3" needs the number of pages before the first one is printed, which only an
    // earlier pass can supply. The counters in the handlers are reset for the same reason.
    report.doublePass = true;
    if (l.kind == TKLDocumentLayoutKind::Invoice)
        report.tag = 10;

    report::ReportSetAddressVariables(report);
    const TSysConfiguration *config = KLSysConfiguration();
    report.SetVariable(l.key, QString());
    report.SetVariable(QStringLiteral("ContactAddress"), QString());
    report.SetVariable(QStringLiteral("vatnote"), QString());
    // As an expression the variable is evaluated from the current document while printing; as text
    // it would print the field's name.
    report.SetVariable(QStringLiteral("currency_lcid"), l.field(QStringLiteral("currency_lcid")),
                       TKLVariableKind::Expression);
    // The price cells show this variable instead of the field, so a rule for particular items can
    // change the printed price by redefining it.
    report.SetVariable(QStringLiteral("price"), QStringLiteral("<%1.\"price\">").arg(l.items()),
                       TKLVariableKind::Expression);
    for (const TColumn &c : l.columns) {
        const QString variable = columnSwitch(l, QString::fromUtf16(c.name));
        // Every column starts out switched on; a caller hides one by giving its variable another
        // value.
        if (!variable.isEmpty())
            report.SetVariable(variable, QStringLiteral("true"), TKLVariableKind::Expression);
    }

    // the data: the document with its client and contact, its live items
    const QString p = l.prefix;
    // Both joins are left joins, so a document without a client or contact still returns its row
    // and prints with those fields empty.
    CreateLayoutQuery(
        report, l.master(), l.key,
        QStringLiteral("select d.*, c.clientname, c.vatid, c.clientid, k.name as %1_name, k.firstname as %1_firstname, "
                       "k.address1 as %1_address1, k.address2 as %1_address2, k.zip as %1_zip, k.city as %2_city, "
                       "k.country as %2_country, k.clientnameaddress as %1_clientname, k.salutation as %1_salutation, "
                       "k.textualaddress as %1_textualaddress from %3 d left join clients c on c.client_nr = d.client_nr "
                       "left join contacts k on k.contact_nr = d.contact_nr where d.%4 = :%4")
            .arg(p, l.kind == TKLDocumentLayoutKind::Invoice ? p : QStringLiteral("invoice"), l.table, l.key));
    // Cancelled items are left out, and orderpos fixes the sequence. The position numbers and the
    // carried-forward sums depend on that order.
    CreateLayoutQuery(report, l.items(), l.key,
                      QStringLiteral("select i.*, u.shortcut as itemunit from %1 i left join itemunits u on "
                                     "u.itemunit_nr = i.itemunit_nr where i.%2 = :%2 and i.storniert is null "
                                     "order by i.orderpos")
                          .arg(l.itemTable, l.key));

    TKLPage *page = report.addPage(QString::fromUtf16(KLReportPage1));
    page->SetPaper(KLPaperA4);
    // A4 is 210 mm wide, so margins of 10 mm leave 190 mm. The 19.0 cm used throughout the layout
    // is this width and would have to change with the margins.
    page->leftMarginMm = page->topMarginMm = page->rightMarginMm = page->bottomMarginMm = 10;
    page->font.size = 10;
    page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));
    // The event is only a name here; registerHandlers has to register a handler under exactly the
    // same one.
    const auto addBand = [page](TKLBandType type, const QString &name, double heightCm, const char *event = nullptr) {
        TKLBand *band = page->addBand(type, name);
        band->height = heightCm * KLReportCm;
        if (event)
            band->events.insert(QStringLiteral("OnBeforePrint"), QLatin1String(event));
        return band;
    };
    // There may be no configuration; the layout then simply has no logo.
    const QString logo = config ? config->template_Logofilename : QString();
    const TEInvoiceCompany company = KLOwnCompany();
    const TSenderTexts sender = senderTexts(company, QString());
    TKLBand *title = addBand(TKLBandType::ReportTitle, QString::fromUtf16(KLReportTitleBand), 8.8);
    buildSenderBlock(*title, l, logo, sender, company.city);
    TKLBand *pageHeader = addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader"), 2.38);
    TKLPicture *logo2 = CreateLayoutPicture(*pageHeader, QStringLiteral("imgLogo2"), logo, 0.2, 11.9, 2.1, 7.0);
    // This band holds nothing but the logo, so without one it would only waste space on each page.
    pageHeader->visible = logo2->visible;
    TKLBand *headerTotal = addBand(TKLBandType::ColumnHeader, QStringLiteral("chHeaderTotal"), 0.8,
                                   "chHeaderTotalOnBeforePrint");
    buildCarriedForward(*headerTotal, QStringLiteral("memHeaderTotal"), 0);
    TKLBand *master = addBand(TKLBandType::MasterData, l.masterBand(), 3.9);
    master->dataSetName = l.master();
    master->stretch = true;
    buildHeaderData(*master, l);
    TKLBand *columns = addBand(TKLBandType::GroupHeader, QStringLiteral("ghColumns"), 0.66, "ghColumnsOnBeforePrint");
    // The key is the same for all items of the document, so the condition never changes and there
    // is a single group: its header carries the column headings and its footer the sums.
    columns->condition = QStringLiteral("<%1.\"%2\">").arg(l.items(), l.key);
    columns->keepTogether = true;
    TKLBand *items = addBand(TKLBandType::DetailData, l.itemBand(), 0.94);
    items->dataSetName = l.items();
    // Ties the items to the document band, so they print below the header data and not as a list
    // of their own.
    items->masterBandName = master->name;
    items->stretch = true;
    items->events.insert(QStringLiteral("OnBeforePrint"), l.itemEvent("OnBeforePrint"));
    items->events.insert(QStringLiteral("OnAfterPrint"), l.itemEvent("OnAfterPrint"));
    // The comment band hangs on the item band by name and prints directly after each item, unless
    // its own event hides it.
    items->childName = QStringLiteral("ChildComment");
    TKLBand *comment = addBand(TKLBandType::Child, QStringLiteral("ChildComment"), 0.5, "ChildCommentOnBeforePrint");
    comment->stretch = true;
    TKLBand *total = addBand(TKLBandType::GroupFooter, QStringLiteral("gfTotal"), 4.24, "gfTotalOnBeforePrint");
    total->stretch = true;
    // the sums never stand alone at the top of a page: the last line goes with them
    total->keepTogether = true;
    // a document without items states its sums all the same
    total->printIfNoRows = true;
    total->events.insert(QStringLiteral("OnAfterPrint"), QStringLiteral("gfTotalOnAfterPrint"));
    // Stays null for a quote, which has no such note; the memo further down is created only if the
    // band exists.
    TKLBand *vatNote = nullptr;
    if (l.kind == TKLDocumentLayoutKind::Invoice) {
        // the note a zero-rated invoice owes its reader (reverse charge, export)
        vatNote = addBand(TKLBandType::Child, QStringLiteral("ChildVATNote"), 0.8, "ChildVATNoteOnBeforePrint");
        vatNote->stretch = true;
        total->childName = vatNote->name;
    }
    TKLBand *footerTotal = addBand(TKLBandType::ColumnFooter, QStringLiteral("cfFooterTotal"), 0.7,
                                   "cfFooterTotalOnBeforePrint");
    buildCarriedForward(*footerTotal, QStringLiteral("memFooterTotal"), 0.16);
    TKLBand *pf = addBand(TKLBandType::PageFooter, QStringLiteral("pf"), l.pageFooterHeight, "pfOnBeforePrint");

    // the item columns
    double left = 0;
    // The positions here are provisional, in centimetres; KLPackInvoiceItemColumns sets the final
    // ones once all the columns exist.
    for (const TColumn &c : l.columns) {
        AddItemColumn(l, *columns, *items, *comment, c, left);
        left += c.width;
    }
    CreateLayoutLine(*items, QStringLiteral("LineDetailData"), kLineGrey, 0, 0, 0, 19.0, false)
        ->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("LineDetailDataOnBeforePrint"));
    // heading and separator of the special items: full width over the item row
    TKLMemo *heading = CreateLayoutMemo(*items, QStringLiteral("memItemtextHeader"),
                                        QStringLiteral("[%1.\"itemtext\"]").arg(l.items()), 0.10 / KLReportCm,
                                        l.indent, 0.64, 19.0 - l.indent, TKLBandAlign::None, TKLHAlign::Left,
                                        l.itemFontSize, false, true);
    // Hidden at first; the item event shows it for types 2 and 3 in place of the text cell.
    heading->visible = false;
    heading->font.bold = true;
    heading->frame.lines = kflTop | kflBottom;
    heading->frame.color = kSilver;
    heading->vAlign = TKLVAlign::Center;
    heading->stretch = TKLStretchMode::ActualHeight;
    heading->gapX = 6;
    CreateLayoutLine(*items, QStringLiteral("LineSeperator"), kLineGrey, l.separatorTop, l.indent, 0, 19.0 - l.indent,
                     false);

    // the sums and the comment below the items
    CreateLayoutLine(*total, QStringLiteral("LineColumns"), kSilver, 0, l.indent, 0, 19.0 - l.indent, true);
    buildSums(*total, l);
    TKLMemo *remark = CreateLayoutMemo(*total, QStringLiteral("memComment"),
                                       QStringLiteral("[%1.\"%2comment\"]").arg(l.master(), l.prefix), 0.7, l.indent,
                                       2.0, 10.6, TKLBandAlign::None, TKLHAlign::Left, 10, false, true);
    // The remark stands to the left of the sums and grows downwards by its own content, and the
    // band grows with it.
    remark->font.color = kNavy;
    remark->hideZeros = true;
    remark->stretch = TKLStretchMode::ActualHeight;
    if (vatNote) {
        TKLMemo *note = CreateLayoutMemo(*vatNote, QStringLiteral("memVATNote"), QStringLiteral("[vatnote]"), 0.2,
                                         l.indent, 0.5, 19.0 - l.indent, TKLBandAlign::None, TKLHAlign::Left, 9, false,
                                         true);
        note->font.bold = true;
        note->stretch = TKLStretchMode::ActualHeight;
    }

    // the page footer
    TKLLine *footLine = CreateLayoutLine(*pf, QStringLiteral("LinePagefooter"), kPageFooterLine, l.pageFooterLineTop, 0,
                                         0, 19.0, true);
    footLine->frame.width = 4;
    footLine->align = TKLBandAlign::Width;
    // The bracketed names are put in by arg and evaluated by the report on each page.
    TKLMemo *pageNumber = CreateLayoutMemo(*pf, QStringLiteral("memPagenumber"),
                                           QStringLiteral("Seite %1 von %2").arg(QStringLiteral("[Page#]"),
                                                                                 QStringLiteral("[TotalPages#]")),
                                           0.1, 16.5, 0.5, 2.5, TKLBandAlign::None, TKLHAlign::Right, 10, false, true);
    pageNumber->wordWrap = false;
    // Expressions are off for the company's texts, so square brackets in a company name print as
    // they are and are not evaluated. The page event replaces the text on an invoice to add the
    // tax number.
    TKLMemo *footer = CreateLayoutMemo(*pf, QStringLiteral("memFooter"), sender.footer, 0.6, 0, 1.4, 19.0,
                                       TKLBandAlign::Width, TKLHAlign::Center, 9, false, false);
    footer->vAlign = TKLVAlign::Center;
    footer->gapY = 10;

    // The handlers read the company only while printing, so it is enough to set it before the
    // first page.
    state->company = company;
    registerHandlers(engine, state);
    // Needs all header, cell and comment memos, so it comes after the columns have been added.
    KLPackInvoiceItemColumns(report);
    KLTranslateReportBusinessTerms(&report);
}

void BuildInvoiceReport(TKLReportEngine &engine, bool hasDiscount, bool hasDownpaymentPrice)
{
    KLBuildDocumentLayout(engine, TKLDocumentLayoutKind::Invoice, hasDiscount, hasDownpaymentPrice);
}

// Adds the page with the invoice's time entries to the report already in the engine, whether that
// is the built-in layout or a template. A key that is no GUID leaves the report unchanged.
void AddInvoiceTimeEntryPage(TKLReportEngine &engine, const QString &invoiceKey)
{
    if (!KLIsGuidKeyText(invoiceKey))
        return;
    TKLReport &report = engine.Report();
    ReportAddMissingStyles(report);
    // Added only when absent, so a template's own style of this name keeps its look; the same goes
    // for reportsum below.
    if (!report.FindStyle(QStringLiteral("coldata"))) {
        TKLReportStyle data;
        data.name = QStringLiteral("coldata");
        data.font.size = 9;
        report.styles.append(data);
    }
    if (!report.FindStyle(QStringLiteral("reportsum"))) {
        TKLReportStyle sum;
        sum.name = QStringLiteral("reportsum");
        sum.font.size = 10;
        sum.font.bold = true;
        report.styles.append(sum);
    }
    const QString pageName = QStringLiteral("PageTimestamps");
    TKLPage *page = report.FindPage(pageName);
    // A page the template already has keeps its paper, orientation and margins; only a new one
    // gets landscape A4.
    if (!page) {
        page = report.addPage(pageName);
        page->SetPaper(KLPaperA4);
        page->orientation = TKLOrientation::Landscape;
        page->leftMarginMm = page->topMarginMm = page->rightMarginMm = page->bottomMarginMm = 10;
        page->font.size = 9;
    }
    // A variable of its own keeps this query independent of whether a template defines invoice_nr.
    const QString keyVariable = QStringLiteral("timestamps_invoice_nr");
    report.SetVariable(keyVariable, invoiceKey);

    // the page header with the invoice's client and project
    if (TKLBand *header = report.FindBand(QStringLiteral("PageHeaderTimestamps"))) {
        // An existing header keeps its design and gets only the title; client and project are
        // filled in just for a header created here.
        ReportSetMemoText(report, QStringLiteral("memoPageHeader"), QStringLiteral("Zeitnachweis"));
    } else {
        header = ReportCreatePageHeader(report, *page, QStringLiteral("Zeitnachweis"), 2.0);
        header->name = QStringLiteral("PageHeaderTimestamps");
        TKLBand *child = ReportCreateChild(report, *page, false, TKLLineStyle::Solid, 0.5, 7.0);
        TKLReportHeaderValues values;
        values.client = KLGetClientname(KLInvoiceGetClient_Nr(invoiceKey), true);
        values.project = KLGetProjectname(KLInvoiceGetProject_Nr(invoiceKey), false, true);
        ReportFillHeaderChild(report, *child, values);
        header->childName = child->name;
    }
    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.0);
    // Lists the live entries of the invoice by start time. The joins are left joins, so an entry
    // without activity, project or client still appears; m is the parent of the entry's project.
    // The condition names the same parameter that is bound below.
    const QString sql = QStringLiteral(
        "select t.*, a.activityname, p.accountmode, c.clientname, c.clientid, m.projectname as mainprojectname, "
        "m.projectnumber as mainprojectnumber, p.projectname, p.projectnumber from times t "
        "left join activities a on a.activity_nr = t.activity_nr left join projects p on p.project_nr = t.project_nr "
        "left join projects m on m.project_nr = p.parent_project_nr left join clients c on c.client_nr = p.client_nr "
        "where t.storniert is null and ")
        + KLTimesOfInvoiceCondition(QStringLiteral("t"), QStringLiteral(":timestamps_invoice_nr"))
        + QStringLiteral(" order by t.fromtime");
    TKLBand *data = ReportAddMasterData(engine, *page, QStringLiteral("sqlTimes"), nullptr, sql,
                                        QString::fromUtf16(KLReportMasterData), 8.0, 0.5);
    // The query is created without its parameter, so the binding to the report variable has to be
    // added before the data is opened.
    if (TKLDataSetDef *def = report.FindDataSet(QStringLiteral("sqlTimes")))
        def->parameters.insert(keyVariable, keyVariable);
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    // Does nothing but report success, so the event named on the band has a handler in every pass.
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [](TKLReportEngine &, const QString &, QString *) { return true; }, TKLHandlerPasses::AnyPass);
    // Gives the field a short name, which both the hours column and the total below use.
    report.SetVariable(QStringLiteral("MinutesNeeded"), QStringLiteral("<sqlTimes.\"MinutesNeeded\">"),
                       TKLVariableKind::Expression);
    report.SetVariable(QStringLiteral("MinutesPause"), QStringLiteral("<sqlTimes.\"MinutesPause\">"),
                       TKLVariableKind::Expression);

    // When employees are anonymised, start and end print as "xx:xx"; date, hours and comment still
    // appear.
    const bool anonymous = KLAnonymizeEmployees();
    const bool twelveHours = QLocale(QLocale::German).amText().toUpper() == u"AM";
    QString projectCaption = KLGetProjectname(KLInvoiceGetProject_Nr(invoiceKey), false, false);
    // The name is placed between single quotes inside a report expression. Doubling a quote keeps
    // O'Neill from ending the text early.
    projectCaption.replace(u'\'', QStringLiteral("''"));
    // The loop below addresses columns by index: the first three give the width of the total's
    // label, index 3 is the hours column and index 5 takes the rest of the page. Moving a column
    // means adjusting those tests.
    const struct {
        const char *header;
        double width;
        QString data;
        const char *format;
        double inset;
        bool hideZeros;
        TKLHAlign hAlign;
    } columns[] = {
        {"Datum", 2.2, QStringLiteral("[sqlTimes.\"FromTime\"]"), "dd.mm.yyyy", 10, false, TKLHAlign::Left},
        {"Von", twelveHours ? 2.0 : 1.6,
         anonymous ? QStringLiteral("xx:xx") : QStringLiteral("[sqlTimes.\"FromTime\"]"), "hh:nn", 10, false,
         TKLHAlign::Left},
        {"Bis", twelveHours ? 1.1 : 0.9,
         anonymous ? QStringLiteral("xx:xx") : QStringLiteral("[sqlTimes.\"TillTime\"]"), "hh:nn", 2, true,
         TKLHAlign::Left},
        {"Stunden", 2.0, QStringLiteral("[KLMinutesToTimeString(%1)]").arg(QStringLiteral("<MinutesNeeded>")), "", 2,
         true, TKLHAlign::Right},
        {"Projektname", 6.0,
         QStringLiteral("[KLBuildProjectname('',iif((<sqlTimes.\"mainprojectname\"> = '%1'),'',"
                        "<sqlTimes.\"mainprojectname\">),<sqlTimes.\"projectname\">,'',0,'')]")
             .arg(projectCaption),
         "", 15, false, TKLHAlign::Left},
        {"Kommentar", 6.0, QStringLiteral("[sqlTimes.\"comment\"]"), "", 10, false, TKLHAlign::Left},
    };
    // This position is in report pixels while the widths in the table are centimetres, hence the
    // conversion when it is advanced.
    double left = 0;
    double firstThree = 0, hoursLeft = 0, hoursWidth = 0;
    int index = 0;
    for (const auto &c : columns) {
        ReportAddColumnHeaderMemoCore(report, *columnHeader, QLatin1String(c.header), c.hAlign, c.width, left,
                                      TKLBandAlign::None, c.inset, kflTop | kflBottom, false);
        TKLMemo *memo = ReportAddDataMemo(report, *data, c.data, c.hAlign, c.width, left, TKLBandAlign::None,
                                          QLatin1String(c.format));
        memo->height = 0.55 * KLReportCm;
        memo->gapX = c.inset;
        memo->hideZeros = c.hideZeros;
        memo->allowExpressions = true;
        if (index == 5) {
            memo->align = TKLBandAlign::None;
            // On a new landscape page 27.7 cm are printable. With the narrower time columns 12.7
            // cm are used before this one, so the comment gets 15.0 cm; it never gets less than
            // its 6.0 cm.
            memo->width = std::max(page->PrintableSize().width() - left, c.width * KLReportCm);
        }
        if (index < 3)
            firstThree += c.width;
        if (index == 3) {
            // Remembered so that the total stands exactly under the hours; it is converted back to
            // centimetres for the memo in the footer.
            hoursLeft = left;
            hoursWidth = c.width;
        }
        left += c.width * KLReportCm;
        ++index;
    }
    TKLBand *footer = ReportCreateColumnFooter(*page, false, kLineGrey, 0.6, 6.0);
    TKLMemo *label = ReportAddNamedMemo(*footer, QStringLiteral("memoLabelGesamt"), QStringLiteral("Gesamt:"), 0, 0,
                                        0.6, firstThree, TKLBandAlign::None, TKLHAlign::Left, 10, false, false);
    label->styleName = QStringLiteral("reportsum");
    label->font.bold = true;
    label->gapX = 10;
    // Counts only entries whose project has an accountmode above 0, although all of them are
    // listed. With 60 minutes at mode 1 and 30 at mode 0, the total is 60 minutes.
    TKLMemo *sum = ReportAddNamedMemo(
        *footer, QStringLiteral("memoTotalSummary"),
        QStringLiteral("[KLMinutesToTimeString(%1)]")
            .arg(QStringLiteral("SUM(<MinutesNeeded>*IIF((<sqlTimes.\"accountmode\"> > 0),1,0),MasterData,2)")),
        0, hoursLeft / KLReportCm, 0.6, hoursWidth, TKLBandAlign::None, TKLHAlign::Right, 10, false, true);
    sum->styleName = QStringLiteral("reportsum");
    sum->font.bold = true;
    sum->gapX = 2;
    // Has to run here as well, because the texts of this page were added only now.
    KLTranslateReportBusinessTerms(&report);
}

} // namespace kl
