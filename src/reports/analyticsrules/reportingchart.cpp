#include "reportingchart.h"

#include "currencies.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <vector>

namespace kl {

namespace {

// The text of a row or group of several currencies where it is left out.
const QString kMixedCurrencies = QStringLiteral("Untersch.Währungen");

template <typename Rec>
QString rowCaption(const Rec &rec)
{
    return rec.reportitemname_additional.isEmpty() ? rec.reportitemname
                                                   : rec.reportitemname + u' ' + rec.reportitemname_additional;
}

template <typename Rec>
bool ofOneCurrency(const Rec &rec)
{
    return rec.issamecurrency && rec.currency_lcid >= 0;
}

// A node's amounts by currency symbol, each with the first locale met of
// that symbol. A group of several currencies adds its rows up as its sums do
// (the billable report rows right below it and one level further down).
struct Amounts {
    struct Part {
        QString symbol;
        int lcid = 0;
        Currency amount = 0;
    };
    std::vector<Part> parts;
    bool mixedRow = false;                   // a report row of several currencies

    void add(int lcid, Currency amount)
    {
        const QString symbol = GetCurrencySymbol(lcid);
        for (Part &p : parts)
            if (p.symbol == symbol) {
                p.amount += amount;
                return;
            }
        parts.push_back({symbol, lcid, amount});
    }
    Currency in(const QString &symbol) const
    {
        for (const Part &p : parts)
            if (p.symbol == symbol)
                return p.amount;
        return 0;
    }
};

template <typename Rec>
Amounts amountsOf(const TVirtualNode *node, const Rec &rec)
{
    Amounts a;
    if (ofOneCurrency(rec)) {
        a.add(rec.currency_lcid, rec.TotalPriceExtern.value);
        return a;
    }
    if (int(rec.Nodetype) == 0) {
        a.mixedRow = true;
        return a;
    }
    const auto addRow = [&a](const TVirtualNode *n) {
        const Rec *r = std::any_cast<Rec>(&n->data);
        if (!r || int(r->Nodetype) != 0 || !r->accountable)
            return;
        if (ofOneCurrency(*r))
            a.add(r->currency_lcid, r->TotalPriceExtern.value);
        else if (r->TotalPriceExtern.value > 0)
            a.mixedRow = true;
    };
    for (const auto &child : node->children) {
        addRow(child.get());
        for (const auto &grandchild : child->children)
            addRow(grandchild.get());
    }
    return a;
}

struct Charted {
    const TVirtualNode *node;
    QString caption;
};

// Walks the nodes once; `projecttypeKind` is the kind of the project-type
// level (-1: the tree has none).
template <typename Rec>
TKLReportingChart chartValues(const TKLReportingChartInput &in, int projecttypeKind)
{
    TKLReportingChart chart;
    const bool money = in.chartMode == klcmShowMoney && in.pricesVisible;
    chart.caption = money ? QStringLiteral("Preis") : QStringLiteral("Zeit benötigt");
    chart.valueFormat = money ? QStringLiteral("%0.2m") : QStringLiteral("%0.2fh");
    const bool byProjecttype = !in.grouped && in.groupByProjecttype && projecttypeKind >= 0;
    std::vector<Charted> charted;
    for (const TVirtualNode *n = in.root ? KLNextVirtualNode(in.root, in.root) : nullptr; n;
         n = KLNextVirtualNode(in.root, n)) {
        const Rec *rec = std::any_cast<Rec>(&n->data);
        if (!rec)
            continue;
        const int kind = int(rec->Nodetype);
        if (in.grouped) {
            if (kind >= 2)
                charted.push_back({n, rec->groupbytext});
        } else if (byProjecttype) {
            if (kind == projecttypeKind)
                charted.push_back({n, rec->groupbytext});
        } else if (kind == 0) {
            charted.push_back({n, rowCaption(*rec)});
        }
    }
    const auto recOf = [](const Charted &c) { return std::any_cast<Rec>(&c.node->data); };
    if (!money) {
        for (const Charted &c : charted)
            if (const double hours = recOf(c)->TotalMinutesNeeded / 60.0; hours > 0)
                chart.values.AddChartValue(hours, c.caption, 0);
        return chart;
    }

    // the currencies with amounts above 0, in the order met
    std::vector<Amounts> amounts;
    std::vector<Amounts::Part> symbols;
    bool mixedRows = false;
    for (const Charted &c : charted) {
        const Rec *rec = recOf(c);
        amounts.push_back(amountsOf(c.node, *rec));
        mixedRows = mixedRows || (amounts.back().mixedRow && rec->TotalPriceExtern.value > 0);
        for (const Amounts::Part &part : amounts.back().parts) {
            bool known = false;
            for (const Amounts::Part &s : symbols)
                known = known || s.symbol == part.symbol;
            if (part.amount > 0 && !known)
                symbols.push_back(part);
        }
    }
    if (symbols.empty())
        return chart;
    // the installation's currency, else the first met
    const QString home = GetCurrencySymbol(in.defaultCurrency);
    Amounts::Part chosen = symbols.front();
    for (const Amounts::Part &s : symbols)
        if (s.symbol == home)
            chosen = s;
    chart.currency_lcid = chosen.lcid;
    if (chosen.symbol != home)
        chart.valueFormat = QStringLiteral("%0.2f ") + chosen.symbol;
    for (size_t i = 0; i < charted.size(); ++i)
        if (const Currency amount = amounts[i].in(chosen.symbol); amount > 0)
            chart.values.AddChartValue(CurrencyToDouble(amount), charted[i].caption, 0);
    QStringList leftOut;
    for (const Amounts::Part &s : symbols)
        if (s.symbol != chosen.symbol)
            leftOut << s.symbol;
    if (mixedRows)
        leftOut << kMixedCurrencies;
    if (!leftOut.isEmpty())
        chart.note = QStringLiteral("Nur Beträge in %1 (ohne %2)").arg(chosen.symbol, leftOut.join(QStringLiteral(", ")));
    return chart;
}

} // namespace

TKLReportingChart KLReportingChartValues(const TKLReportingChartInput &input)
{
    return chartValues<TReportItemRec>(input, int(ntrpProjecttype));
}

TKLReportingChart KLReportingAnalyticsChartValues(const TKLReportingChartInput &input)
{
    return chartValues<TReportItemAnalyticsRec>(input, -1);
}

void KLReportingFoldChart(TKLReportingChart &chart)
{
    chart.values.StripChartValues(2, 10);
    chart.values.SortChartValues(20);
    chart.values.SetColors();
    if (chart.values.Items().empty()) {
        chart.caption.clear();
        chart.note.clear();
    }
}

} // namespace kl
