/*
 * Brings an older invoice template in the engine's report up to the object names, item handlers
 * and item rules the program works with. UpgradeInvoiceTemplate runs its steps in a fixed order:
 * format conversions, renames from a table, the item procedures, then two version steps that read
 * and raise the tag of the page Page1. The handlers run later, while printing, and look up bands
 * and cells by name, so they rely on the renames. They share the tag of the item band as a running
 * position counter: the page handler zeroes it and the row handler raises it.
 */
#include "kl_invoicetemplateupgrade.h"

#include "cmdline.h"
#include "kl_notifier.h"
#include "kl_reportgrouptools.h"
#include "kl_reporttools.h"

#include <QRegularExpression>

#include <memory>

namespace kl::report {

namespace {

const QColor kSilver{0xC0, 0xC0, 0xC0};
const QColor kItemFill{0xF1, 0xF1, 0xF1};
// The script's factor: centimetres to report pixels.
constexpr double kScriptCm = 37.8;

// The style is one of the kts values and tells RenameTemplateObject whether the object's look
// changes along with its name.
struct TRename {
    QString oldName;
    QString newName;
    int style;
};
struct TRenameGroup {
    QString firstNew;   // applied only while the report lacks it
    QList<TRename> renames;
};

QString memo(int number) { return QStringLiteral("Memo%1").arg(number); }

// Renames "Memo<first>", "Memo<first + step>", ... to "mem" + name + suffix.
QList<TRename> numberedRenames(int first, int step, const QStringList &names, const QString &suffix, int style)
{
    // Position in the list decides which memo gets which name: with first 6 and step 2, names[0]
    // goes to Memo6, names[1] to Memo8. Reordering a list would mislabel the cells.
    QList<TRename> renames;
    for (int i = 0; i < names.size(); ++i)
        renames.append({memo(first + i * step), u"mem" + names[i] + suffix, style});
    return renames;
}

const QList<TRenameGroup> &renameGroups()
{
    static const QList<TRenameGroup> groups = [] {
        // Labels and values alternate in the old numbering: Memo5 becomes memInvoiceNumberLabel
        // and Memo6 memInvoiceNumber, up to Memo13 and Memo14 for VATId.
        const QStringList header{QStringLiteral("InvoiceNumber"), QStringLiteral("Paymentterms"),
                                 QStringLiteral("DueDate"), QStringLiteral("ClientId"), QStringLiteral("VATId")};
        // the item columns: their header texts "Memo15" on, their row texts "Memo22" on
        const QStringList columns{QStringLiteral("ItemDate"), QStringLiteral("ItemPos"), QStringLiteral("Itemtext"),
                                  QStringLiteral("Quantity"), QStringLiteral("Price"),   QStringLiteral("VATPrice"),
                                  QStringLiteral("PriceSum")};
        // These eight names belong to Memo36 to Memo43. Indent takes the place that Itemtext has
        // in the other list, and VATPercentage is part of this run, while the header and row
        // groups get it from Memo1 and Memo2.
        const QStringList fillers{QStringLiteral("ItemDate"), QStringLiteral("ItemPos"),  QStringLiteral("Indent"),
                                  QStringLiteral("Quantity"), QStringLiteral("Price"),    QStringLiteral("VATPrice"),
                                  QStringLiteral("PriceSum"), QStringLiteral("VATPercentage")};
        const auto tail = [](QList<TRename> renames, const QList<TRename> &more) {
            renames.append(more);
            return renames;
        };
        QList<TRename> fillerRenames{{memo(3), QStringLiteral("memIndentCol"), ktsNameOnly},
                                     {memo(4), QStringLiteral("memIndent"), ktsNameOnly},
                                     {memo(35), QStringLiteral("memItemComment"), ktsItem}};
        for (int i = 0; i < fillers.size(); ++i)
            fillerRenames.append({memo(36 + i), u"memFiller" + fillers[i], ktsFiller});
        // The order of the groups matters. A template that has memVAT gives that object the name
        // memVATPercentage first; the later rename of Memo2 then finds the name taken and does
        // nothing.
        return QList<TRenameGroup>{
            {QStringLiteral("memVATPercentage"),
             {{QStringLiteral("memVAT"), QStringLiteral("memVATPercentage"), ktsNameOnly},
              {QStringLiteral("memVATCol"), QStringLiteral("memVATPercentageCol"), ktsNameOnly}}},
            {QStringLiteral("memInvoiceNumber"),
             tail(numberedRenames(6, 2, header, QString(), ktsHeader),
                  numberedRenames(5, 2, header, QStringLiteral("Label"), ktsHeader))},
            {QStringLiteral("memItemtextCol"),
             tail(numberedRenames(15, 1, columns, QStringLiteral("Col"), ktsColumnHeader),
                  {{memo(1), QStringLiteral("memVATPercentageCol"), ktsColumnHeader}})},
            {QStringLiteral("memItemtext"),
             tail(numberedRenames(22, 1, columns, QString(), ktsItem),
                  {{memo(2), QStringLiteral("memVATPercentage"), ktsItem}})},
            {QStringLiteral("memFillerItemDate"), fillerRenames},
            {QStringLiteral("memTotalNet"),
             {{memo(29), QStringLiteral("memTotalNet"), ktsTotal},
              {memo(31), QStringLiteral("memTotalVAT"), ktsTotal},
              {memo(34), QStringLiteral("memTotal"), ktsTotal}}},
            {QStringLiteral("memTotalNetLabel"),
             {{memo(30), QStringLiteral("memTotalNetLabel"), ktsNameOnly},
              {memo(32), QStringLiteral("memTotalVATLabel"), ktsNameOnly},
              {memo(33), QStringLiteral("memTotalLabel"), ktsNameOnly}}},
        };
    }();
    return groups;
}

// The cells an item row shows only for items and partial payments.
const QStringList &itemCells()
{
    static const QStringList cells{QStringLiteral("memItemDate"),      QStringLiteral("memItemPos"),
                                   QStringLiteral("memCatalogNumber"), QStringLiteral("memDiscount"),
                                   QStringLiteral("memDiscountPrice"), QStringLiteral("memQuantity"),
                                   QStringLiteral("memPriceSingle"),   QStringLiteral("memPriceSum"),
                                   QStringLiteral("memVATPrice"),      QStringLiteral("memVATPercentage")};
    return cells;
}

// The handler names serve twice, as the key registered with the engine and as the value of the
// OnBeforePrint event, so both must stay identical. kItemHandler is also the text searched for in
// the template's script.
const QString kItemBand = QStringLiteral("ddInvoiceitems");
const QString kItemHandler = QStringLiteral("ddInvoiceitemsOnBeforePrint");
const QString kPageHandler = QStringLiteral("Page1OnBeforePrint");
const QString kCommentHandler = QStringLiteral("ChildCommentOnBeforePrint");
const QString kBeforePrint = QStringLiteral("OnBeforePrint");

// The current item row's field.
TVariant itemField(TKLReportEngine &engine, const QString &field)
{
    // A failed evaluation yields an empty value instead of an error; itemKind reads that as kind
    // 0.
    TVariant value;
    if (!engine.Evaluate(QStringLiteral("<sqlInvoiceItems.\"%1\">").arg(field), value))
        return TVariant();
    return value;
}

int itemKind(TKLReportEngine &engine)
{
    const TVariant kind = itemField(engine, QStringLiteral("itemtype"));
    if (kind.isEmpty())
        return 0;
    // A value that cannot be converted counts as 0 too, so a row of unreadable kind prints as an
    // ordinary item and takes a position number.
    try {
        return kind.toInt();
    } catch (const std::exception &) {
        return 0;
    }
}

// Kind 6 is the partial payment, which is shown and numbered like an item of kind 0.
bool ordinary(int kind) { return kind == 0 || kind == 6; }

void plainFont(TKLReportFont &font) { font.bold = font.italic = font.underline = font.strikeOut = false; }

// Restyles the item band for the current row. Ordinary rows raise the band's tag, so after a reset
// the kinds 0, 0, 2, 6 leave it at 1, 2, 2, 3. Every object is looked up by name and skipped when
// the template lacks it.
bool itemRow(TKLReportEngine &engine, const QString &, QString *)
{
    TKLReport &report = engine.Report();
    const int kind = itemKind(engine);
    const bool v = ordinary(kind);
    TKLBand *band = report.FindBand(kItemBand);
    if (band && v)
        ++band->tag;
    for (const QString &name : itemCells())
        if (TKLReportObject *o = report.FindObject(name))
            o->visible = v;
    // Kept out of itemCells because a row of kind 4 shows its total although the other cells are
    // hidden.
    TKLReportObject *total = report.FindObject(QStringLiteral("memTotalPrice"));
    if (total)
        total->visible = v || kind == 4;
    TKLReportObject *text = report.FindObject(QStringLiteral("memItemtext"));
    TKLReportObject *separator = report.FindObject(QStringLiteral("LineSeperator"));
    // The same objects are reused for each row, so the look is first set back to the default.
    // Without this, the bold of a kind 2 row or the underline of a kind 4 row would carry over to
    // the next one.
    if (text) {
        text->visible = kind != 1;
        plainFont(text->font);
        text->frame.lines = kflBottom;
        text->stretch = TKLStretchMode::MaxHeight;
    }
    if (band) {
        // The default row is 0.70 * 37.8 = 26.46 high and may grow; only kind 4 changes this
        // below, to a fixed 37.8.
        band->height = 0.70 * kScriptCm;
        band->stretch = true;
    }
    if (!v) {
        if (text && kind != 1)
            text->fill = kItemFill;
        if (text && kind == 2)
            text->font.bold = true;
        if (kind == 4) {
            if (text) {
                text->font.underline = true;
                text->stretch = TKLStretchMode::None;
            }
            if (band) {
                band->height = 1.00 * kScriptCm;
                band->stretch = false;
            }
        }
        // Among the rows that are not ordinary, kind 1 shows nothing but the separator: its text
        // was hidden above, and the cells and the total are off as well.
        if (separator) {
            separator->visible = kind == 1;
            separator->width = 17.50 * kScriptCm;
        }
    } else {
        if (text)
            text->fill = QColor();
        if (separator)
            separator->visible = false;
    }
    // The comment band appears under the same condition in commentBand, so the row drops its
    // bottom line exactly when a comment is to be printed. Change both tests together.
    if (text && v && !itemField(engine, QStringLiteral("comment")).toString().isEmpty())
        text->frame.lines = kflNone;
    // The remaining steps copy the look of the text cell, so without it there is nothing to copy.
    if (!text)
        return true;
    for (const QString &name : itemCells())
        if (TKLReportObject *o = report.FindObject(name))
            o->frame.lines = text->frame.lines;
    // Copied last, once fill, font and frame of the text are final; this is how the total of a
    // kind 4 row gets its fill and underline.
    if (total) {
        total->fill = text->fill;
        total->font.bold = text->font.bold;
        total->font.italic = text->font.italic;
        total->font.underline = text->font.underline;
        total->font.strikeOut = text->font.strikeOut;
        total->frame.lines = text->frame.lines;
    }
    return true;
}

// Restarts the position count, so the next ordinary row becomes number 1.
bool pageStart(TKLReportEngine &engine, const QString &, QString *)
{
    if (TKLBand *band = engine.Report().FindBand(kItemBand))
        band->tag = 0;
    return true;
}

bool commentBand(TKLReportEngine &engine, const QString &, QString *)
{
    if (TKLBand *band = engine.Report().FindBand(QStringLiteral("ChildComment")))
        band->visible = ordinary(itemKind(engine))
                        && !itemField(engine, QStringLiteral("comment")).toString().isEmpty();
    return true;
}

// Replaces every occurrence without regard to case.
void replaceAll(QString &text, const QString &from, const QString &to)
{
    // The search goes on behind the inserted text. This is essential where the replacement
    // contains the searched text, as with "itemtype <= 0", which would otherwise be found again
    // without end. The searched text must not be empty.
    qsizetype at = 0;
    while ((at = text.indexOf(from, at, Qt::CaseInsensitive)) >= 0) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// The version step's question in developer mode; true to go on.
bool mayUpgrade(void *owner, int version)
{
    // Elsewhere the step runs without asking; a question appears on a developer machine only.
    if (!IsDeveloperMachine(true))
        return true;
    return AskYesNo(owner, KLInvoiceTemplateVersionQuestion(version),
                    QString::fromUtf16(KLInvoiceTemplateVersionCaption), QString());
}

} // namespace

QString KLInvoiceTemplateVersionQuestion(int version)
{
    return QStringLiteral("Die verwendete Vorlage muss auf die Version %1 aktualisiert werden.\r\n\r\n"
                          "Wollen Sie die Aktualisierung jetzt vornehmen?")
        .arg(version);
}

// Does nothing if the old object is missing or the new name is already in use, so names stay
// unique and a repeated call is harmless.
void RenameTemplateObject(TKLReport &report, const QString &oldName, const QString &newName, int style)
{
    TKLReportObject *object = report.FindObject(oldName);
    if (!object || report.NameExists(newName))
        return;
    object->name = newName;
    if (style == ktsNameOnly)
        return;
    // Every style except ktsNameOnly gets the silver frame colour; the cases below decide which
    // lines are drawn. Totals and fillers take the default branch.
    object->frame.color = kSilver;
    switch (style) {
    case ktsHeader: object->frame.lines = kflNone; break;
    case ktsColumnHeader:
        object->frame.lines = kflBottom;
        object->fill = kItemFill;
        // The font is taken from the page only if the object is linked to a band and that band to
        // a page; otherwise it keeps its own.
        if (object->band && object->band->page)
            object->font = object->band->page->font;
        break;
    case ktsItem:
        object->frame.lines = kflBottom;
        // The cast is valid only after the type check, since hideZeros is set through TKLMemo.
        if (object->type() == TKLObjectType::Memo)
            static_cast<TKLMemo *>(object)->hideZeros = true;
        break;
    default: object->frame.lines = kflBottom; break;
    }
}

// Registers the procedures by name only; a band or page calls one once its OnBeforePrint event
// holds that name, which UpgradeInvoiceTemplate sets.
void KLRegisterInvoiceItemHandlers(TKLReportEngine &engine)
{
    engine.RegisterHandler(kItemHandler, &itemRow);
    engine.RegisterHandler(kPageHandler, &pageStart);
    engine.RegisterHandler(kCommentHandler, &commentBand);
}

// The owner must be null or a pointer that was a QWidget pointer when it became void, because the
// casts below cannot check it. Steps that find their names, handlers or version tag already in
// place leave the template as it is.
void UpgradeInvoiceTemplate(void *owner, TKLReportEngine &engine, const QString &templateFile)
{
    TKLReport &report = engine.Report();
    // 1. the conversions of older template formats
    QString file = templateFile;
    ReportConvertV2ToV5(static_cast<QWidget *>(owner), report, file, true);
    ReportUpgradeInvoiceTemplate(static_cast<QWidget *>(owner), report, file, false);

    // 2. the column header band of the oldest generation
    if (report.FindObject(QStringLiteral("Memo15")))
        if (TKLReportObject *columns = report.FindObject(QStringLiteral("ghColumns"))) {
            // This has to come before the renames: Memo15 marks the oldest generation, and step 3
            // turns it into memItemDateCol.
            columns->font.bold = true;
            columns->font.size = 9;
        }

    // 3. the names of the oldest generation, group by group
    for (const TRenameGroup &group : renameGroups()) {
        if (report.NameExists(group.firstNew))
            continue;
        for (const TRename &r : group.renames)
            RenameTemplateObject(report, r.oldName, r.newName, r.style);
    }

    // 4. the item procedures: the program's handlers, unless the template has its own
    if (!report.script.contains(kItemHandler, Qt::CaseInsensitive)) {
        // A script that never mentions the item handler is dropped whole, including any other
        // procedures in it, and the three built-in handlers are bound instead. A script that does
        // mention it stays, and no events are changed.
        report.script.clear();
        KLRegisterInvoiceItemHandlers(engine);
        if (TKLBand *band = report.FindBand(kItemBand))
            band->events.insert(kBeforePrint, kItemHandler);
        if (TKLPage *page = report.FindPage(QStringLiteral("Page1")))
            page->events.insert(kBeforePrint, kPageHandler);
        if (TKLBand *band = report.FindBand(QStringLiteral("ChildComment")))
            band->events.insert(kBeforePrint, kCommentHandler);
    }

    // The tag of Page1 holds the template's version. Without that page both version steps are
    // skipped, and a declined question leaves the tag as it was.
    TKLPage *page = report.FindPage(QStringLiteral("Page1"));
    // 5. version 8: the running position number
    if (page && page->tag < 8 && mayUpgrade(owner, 8)) {
        page->tag = 8;
        // The memo shows the stored itemposnumber, or the band's tag counted by itemRow if that is
        // empty. A memo that already refers to itemposnumber keeps its text.
        if (!ReportMemoTextContains(report, QStringLiteral("memItemPos"), QStringLiteral("itemposnumber")))
            ReportSetMemoText(report, QStringLiteral("memItemPos"),
                              QStringLiteral("[iif(<sqlInvoiceItems.\"itemposnumber\"> <> '', "
                                             "<sqlInvoiceItems.\"itemposnumber\">, inttostr(ddInvoiceitems.tag))]"));
    }
    // 6. version 10: partial payments count as items in the template's own script
    if (page && page->tag < 10 && mayUpgrade(owner, 10)) {
        page->tag = 10;
        QString &script = report.script;
        // Either condition shows that the script already handles kind 6; it is then left alone,
        // since replacing again would wrap the tests a second time.
        if (!script.contains(QStringLiteral("(<sqlinvoiceitems.\"itemtype\"> <> 6)"), Qt::CaseInsensitive)
            && !script.contains(QStringLiteral("(itemtype = 6)"), Qt::CaseInsensitive)) {
            // Matches only an empty main block, with "begin" directly followed by "end." on the
            // next line, in any case and with either line ending.
            script.remove(QRegularExpression(QStringLiteral("begin\\r?\\nend\\."),
                                             QRegularExpression::CaseInsensitiveOption));
            const QString kind = QStringLiteral("<sqlinvoiceitems.\"itemtype\">");
            // The outer parentheses keep the new test a single operand beside a neighbouring
            // "and", "or" or "not". The field is written back in lower case, however the script
            // spelled it.
            replaceAll(script, kind + QStringLiteral(" <> 0"),
                       QStringLiteral("((%1 <> 0) and (%1 <> 6))").arg(kind));
            // A test for = 0 becomes ((field = 0) or (field = 6)), so the branch for items now
            // takes partial payments too. The last replacement does the same for scripts that
            // compare a plain itemtype name.
            const QString equal = kind + QStringLiteral(" = 0");
            const QString equalTo = QStringLiteral("((%1 = 0) or (%1 = 6))").arg(kind);
            replaceAll(script, equal, equalTo);
            replaceAll(script, QStringLiteral("itemtype <= 0"), QStringLiteral("((itemtype <= 0) or (itemtype = 6))"));
        }
    }
}

} // namespace kl::report
