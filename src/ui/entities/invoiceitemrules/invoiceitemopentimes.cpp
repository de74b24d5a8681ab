/*
 * Shows working time not yet billed as a block at the top of the invoice item list and turns that
 * block into real item lines on request. readOpenTimes gets a source from the hook and passes it
 * to KLInvoiceItemsReadOpenTimes, which replaces the old block with one grand total line whose
 * children are the single sums. NewFromOpenTimestamps later asks the user and converts either the
 * grand total or its children. The block is found again by its node type, so the functions rely on
 * there being one such root line at a time.
 */
#include "invoiceitemopentimes.h"

#include "commercemoney.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "klentity.h"
#include "modelsql.h"

#include <QDebug>

#include <algorithm>

namespace kl {

namespace {

// Zero means no date. Only when both ends are zero is the result empty; callers use that to leave
// out the comment or to fall back to a plain title.
QString periodComment(TDateTime from, TDateTime till)
{
    if (from == 0 && till == 0)
        return QString();
    return QStringLiteral("Abrechnungszeitraum")
           + QStringLiteral(": %1").arg(GetDateRangeDisplayText(false, drdmStandard, false, from, till));
}

// Gives an index into the root lines, which holds only until lines are inserted or erased before
// it; -1 when there is no block.
int grandTotalIndex(const TKLInvoiceItemListModel &model)
{
    const TKLInvoiceItemPos pos = model.FindByNodeType(ntiiTimestampGrandTotal);
    return pos.valid() && pos.child < 0 ? pos.root : -1;
}

// The common fields of the block's lines.
void setTimesLine(TInvoiceItemRec &r, const TKLInvoiceItemListModel &model, TKLNodeColor color)
{
    // Sets the VAT rate too, so it has to run before a line's VAT amount is calculated from that
    // rate.
    r.itemtype = kliiElementInvoiceitem;
    r.itemunitname = QStringLiteral("Stunden");
    r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitHours);
    r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
    r.itemcategory_nr = QString::fromUtf16(KLInvoiceItemCategoryTimes);
    r.itemcategoryname = QStringLiteral("Zeiten");
    r.itemcategorycolor = color;
    r.vatpercentage = float(model.Env().defaultVAT);
}

// An open-time line becomes an item line.
void toItemLine(TInvoiceItemRec &r)
{
    r.Nodetype = ntiiInvoiceItem;
    // Without the period key the line is edited as an ordinary item with a plain quantity. The
    // unit stays hours, and the date range fields are kept as they are.
    r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemNoneKey);
    r.invoiceitem_nr = NewGuidString();
    r.nodetext.clear();
    r.orderpos_intern = 0;
    r.nodeimageindex = -1;
}

} // namespace

// Holds the factory that readOpenTimes calls for its source; as long as none is set, there is no
// preview.
KL_DEFINE_SLOT(KLInvoiceOpenTimesSourceHook)

QString KLInvoiceOpenTimesComment()
{
    return QStringLiteral("Hier sind sämtliche noch nicht abgerechnete Zeiten enthalten.\r\nUm diese endgültig "
                          "abzurechnen müssen sie als Rechnungsposten verbucht werden.");
}

QString KLInvoiceOpenTimesPostingMessage()
{
    return QStringLiteral("Sie haben noch offene Zeiten die bisher noch nicht abgerechnet wurden.");
}

// The same query object later decides whether user names are added to the line texts, so texts and
// grouping follow the same settings.
TKLOpenTimesQuery KLInvoiceOpenTimesQuery(const TKLInvoiceItemListModel &model)
{
    TKLOpenTimesQuery q;
    q.MasterClient_Nr = model.MasterClient_Nr;
    q.MasterProject_Nr = model.MasterProject_Nr;
    q.FilterDate = model.OpenTimesDate();
    q.FilterDateFrom = model.OpenTimesDateFrom;
    q.FilterDateTill = model.OpenTimesDateTill;
    q.SumUpByUser = model.OpenTimesSumUpByUser;
    q.SumUpMode = model.OpenTimesSumUpMode;
    return q;
}

bool KLInvoiceItemsRemoveOpenTimes(TKLInvoiceItemListModel &model)
{
    const int at = grandTotalIndex(model);
    if (at < 0)
        return false;
    // The children are owned by the grand total line and go with it.
    model.Lines().erase(model.Lines().begin() + at);
    model.RecalcGroupSum(true);
    return true;
}

bool KLInvoiceItemsReadOpenTimes(TKLInvoiceItemListModel &model, TKLOpenTimesSource &source,
                                 const TKLOpenTimesEnv &env)
{
    // The old block goes first, so repeated reading never piles up blocks, and none is left behind
    // when the option is off, the source fails or there are no minutes. True is returned only when
    // a new block was inserted.
    KLInvoiceItemsRemoveOpenTimes(model);
    if (!model.OptionsExt().contains(kloeiiShowOpenTimestamps))
        return false;
    const TKLOpenTimesQuery query = KLInvoiceOpenTimesQuery(model);
    std::vector<TKLOpenTimeRow> rows;
    if (!source.Read(query, rows))
        return false;
    int totalMinutes = 0;
    for (const TKLOpenTimeRow &row : rows)
        totalMinutes += row.TotalMinutesNeeded;
    // Also covers an empty result, whose sum is 0.
    if (totalMinutes <= 0)
        return false;

    TKLInvoiceItemLine grand;
    TInvoiceItemRec &g = grand.rec;
    g.Nodetype = ntiiTimestampGrandTotal;
    g.nodetext = QString::fromUtf16(KLInvoiceOpenTimesTitle);
    g.invoiceitemname = g.nodetext;
    g.nodecomment = KLInvoiceOpenTimesComment();
    g.nodeimageindex = 135;
    setTimesLine(g, model, env.timesCategoryColor);
    if (IsGUIDSet(model.MasterClient_Nr))
        g.client_nr = model.MasterClient_Nr;
    if (IsGUIDSet(model.MasterProject_Nr))
        g.project_nr = model.MasterProject_Nr;

    for (const TKLOpenTimeRow &row : rows) {
        TKLInvoiceItemLine line;
        TInvoiceItemRec &r = line.rec;
        r.Nodetype = ntiiTimestampTotal;
        r.nodeimageindex = 61;
        QString text = row.reportitemname;
        const QString name = row.username.trimmed();
        // The name is added only where it tells rows apart: summed by user as an extra level, with
        // several users, and with a known user and name.
        if (query.SumUpByUser && query.SumUpMode != klsurpUser && !env.singleUser && IsGUIDSet(row.user_nr)
            && !name.isEmpty())
            text += QStringLiteral(" - ") + name;
        if (text.isEmpty())
            text = QStringLiteral("Aufwand");
        r.nodetext = text;
        r.invoiceitemname = text;
        setTimesLine(r, model, env.timesCategoryColor);
        r.total.value = row.TotalPriceExtern;
        // With 90 minutes and a total of 120.00 the quantity is 1.5 and the unit price 80.00; at a
        // rate of 19 the VAT is 22.80. The total is the given value and the unit price is derived
        // and rounded, so multiplying back can miss it slightly: 70 minutes for 100.00 give 85.71.
        r.quantity = float(row.TotalMinutesNeeded / 60.0);
        r.vat.value = MoneyTimes(r.total.value, double(r.vatpercentage) / 100.0);
        // no minutes: no unit price rather than a division by zero
        r.pricesingle.value = row.TotalMinutesNeeded > 0
                                  ? RoundCurrency(2, MoneyFromValue(MoneyToValue(r.total.value)
                                                                    / (row.TotalMinutesNeeded / 60.0L)))
                                  : 0;
        r.client_nr = row.client_nr;
        r.daterange_project_nr = row.project_nr;
        r.daterange_todo_nr = row.todo_nr;
        // A filter date set in the model replaces the row's own first or last date, each end on
        // its own.
        r.daterange_from = model.FilterDateFrom == 0 ? row.daterange_min : model.FilterDateFrom;
        r.daterange_till = model.FilterDateTill == 0 ? row.daterange_max : model.FilterDateTill;
        r.daterange_minutesneeded = row.TotalMinutesNeeded;
        r.daterange_priceperbillingunit_extern.value = row.PricePerBillingUnit;
        r.daterange_billingunit_extern = row.BillingUnit;
        r.daterange_timestampstate = row.state;
        if (!IsGUIDSet(r.client_nr) && IsGUIDSet(model.MasterClient_Nr))
            r.client_nr = model.MasterClient_Nr;
        // project_nr falls back to the invoice's project, while daterange_project_nr above keeps
        // the key exactly as the row delivered it.
        r.project_nr = row.project_nr;
        if (!IsGUIDSet(r.project_nr) && IsGUIDSet(model.MasterProject_Nr))
            r.project_nr = model.MasterProject_Nr;
        if (IsGUIDSet(row.bookingarchive_nr))
            r.bookingarchive_nr = row.bookingarchive_nr;
        r.nodecomment = periodComment(r.daterange_from, r.daterange_till);
        grand.children.push_back(std::move(line));
    }
    if (grand.children.empty()) {
        model.RecalcGroupSum(true);
        return false;
    }
    // Inserted only when complete, and in front of all other root lines.
    model.Lines().insert(model.Lines().begin(), std::move(grand));
    model.RecalcGroupSum(true);
    return true;
}

// Checks the option before asking for a source, so none is created for a hidden block. Every way
// out without a source still removes an earlier block.
bool readOpenTimes(TKLInvoiceItemListModel &model, TKLADConnection *adc)
{
    if (!model.OptionsExt().contains(kloeiiShowOpenTimestamps)) {
        KLInvoiceItemsRemoveOpenTimes(model);
        return false;
    }
    const TKLOpenTimesSourceFactory factory = KLInvoiceOpenTimesSourceHook().get();
    // An unset hook and a factory that returns nothing are treated alike.
    std::unique_ptr<TKLOpenTimesSource> source = factory ? factory() : nullptr;
    if (!source) {
        KLInvoiceItemsRemoveOpenTimes(model);
        qInfo().noquote() << QStringLiteral("Offene Zeiten: keine Quelle eingerichtet, keine Vorschau");
        return false;
    }
    TKLOpenTimesEnv env;
    env.singleUser = KLIsSingleUser();
    env.timesCategoryColor = TKLNodeColor(KLModelFirstNumber(
        adc, QStringLiteral("select color from itemcategory where itemcategory_nr = :otc_key "),
        {{QStringLiteral("otc_key"), QString::fromUtf16(KLInvoiceItemCategoryTimes)}}, 0));
    return KLInvoiceItemsReadOpenTimes(model, *source, env);
}

// Returns true only after lines were converted; with the option off, without a block or on
// "Abbruch" the model stays untouched.
bool NewFromOpenTimestamps(TKLInvoiceItemListModel &model, const QString &message)
{
    if (!model.OptionsExt().contains(kloeiiShowOpenTimestamps))
        return false;
    const int at = grandTotalIndex(model);
    if (at < 0)
        return false;
    // The whole sum is offered only from two single sums on; with one it would be the same choice
    // twice.
    const bool several = model.Lines()[size_t(at)].children.size() >= 2;
    QStringList buttons;
    if (several)
        buttons << QString::fromUtf16(KLInvoiceOpenTimesWholeSum);
    buttons << QString::fromUtf16(KLInvoiceOpenTimesSingleSums) << QStringLiteral("Abbruch");
    const QString text = (message.isEmpty() ? QString() : message + QStringLiteral("\r\r"))
                         + QStringLiteral("Was wollen Sie tun?");
    TNotification question;
    question.caption = QString::fromUtf16(KLInvoiceOpenTimesTakeOverCaption);
    question.text = text;
    question.type = TMsgDlgType::mtConfirmation;
    question.icon = QStringLiteral("icoQuestion");
    question.buttonCaptions = buttons;
    question.buttons.clear();
    // Results are numbered from 100 in the order of the buttons. With three buttons the whole sum
    // is 100, the single sums 101 and "Abbruch" 102; with two, the single sums move to 100 and
    // "Abbruch" to 101.
    for (int i = 0; i < buttons.size(); ++i)
        question.buttons << 100 + i;
    question.defaultResult = 100 + int(buttons.size()) - 1;   // "Abbruch"
    const int answer = Notify(question) - 100;
    // -2 stands for a button that is not offered, so that no button's index can match it.
    const int whole = several ? 0 : -2;
    const int single = several ? 1 : 0;
    if (answer == whole) {
        TKLInvoiceItemLine &grand = model.Lines()[size_t(at)];
        // the period of the whole sum: the earliest start and latest end of its lines
        TDateTime from = 0, till = 0;
        for (const TKLInvoiceItemLine &child : grand.children) {
            const TInvoiceItemRec &c = child.rec;
            // A start of 0 means no date and must not win as the earliest one.
            if (c.daterange_from > 0 && (from == 0 || c.daterange_from < from))
                from = c.daterange_from;
            if (c.daterange_till > till)
                till = c.daterange_till;
        }
        TInvoiceItemRec &g = grand.rec;
        g.daterange_from = from;
        g.daterange_till = till;
        // The grand total line itself becomes the item and keeps its place. Its name is set after
        // this, and its children are dropped only once their period has been read.
        toItemLine(g);
        const QString period = periodComment(from, till);
        g.invoiceitemname = period.isEmpty() ? QStringLiteral("Abrechnungszeitraum") : period;
        g.nodecomment = period;
        grand.children.clear();
    } else if (answer == single) {
        std::vector<TKLInvoiceItemLine> taken;
        std::vector<TKLInvoiceItemLine> kept;
        for (TKLInvoiceItemLine &child : model.Lines()[size_t(at)].children) {
            // Times marked as not to be billed are not converted; they remain as children of the
            // grand total line.
            if (child.rec.daterange_timestampstate == kltssDontAccount) {
                kept.push_back(std::move(child));
                continue;
            }
            TInvoiceItemRec &r = child.rec;
            toItemLine(r);
            r.itemdate = r.daterange_from;
            r.nodecomment = periodComment(r.daterange_from, r.daterange_till);
            TKLInvoiceItemLine item;
            // A full copy, because the original child disappears when the block is erased or its
            // children are replaced below.
            item.rec = r;
            // An item line shows its comment as a child line of its own, so the period is stored
            // there as well as in the item.
            if (!r.nodecomment.isEmpty()) {
                TKLInvoiceItemLine comment;
                comment.rec.Nodetype = ntiiInvoiceItemComment;
                comment.rec.nodecomment = r.nodecomment;
                item.children.push_back(std::move(comment));
            }
            taken.push_back(std::move(item));
        }
        // The block is dealt with before the insertions at the front, which would shift the index
        // in at.
        auto &lines = model.Lines();
        if (kept.empty())
            lines.erase(lines.begin() + at);
        else
            lines[size_t(at)].children = std::move(kept);
        // each one becomes the first root line in turn: the last taken ends up on top
        for (TKLInvoiceItemLine &item : taken)
            lines.insert(lines.begin(), std::move(item));
    } else {
        return false;
    }
    // The positions were reset to 0 in toItemLine, so the lines are renumbered here along with the
    // new sums.
    model.RecalcGroupSum(true);
    model.SetModified(true);
    model.OpenTimesHaveBeenAdded = true;
    return true;
}

} // namespace kl
