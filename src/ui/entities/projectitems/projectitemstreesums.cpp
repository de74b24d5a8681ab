// The open times, their posting, the cancelling of items, the sums and the
// chart of the project items tree: the headless rules of projectitemrules
// over the tree's nodes.

#include "projectitemstree.h"

#include "chartcontrols.h"
#include "kl_reportdaterange.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "projectitemdelete.h"
#include "projectitemopentimes.h"
#include "projectitemposting.h"
#include "projectitemsums.h"

namespace kl {

namespace {

// Connects the tree's nodes with the headless rules for open times, posting, deletion, totals and
// chart. The tree supplies its root or node store, the filter values and the environment; the
// rules do the work on the nodes. DeleteHost is the adapter through which a deletion reaches
// selection, progress and database. RecalcGroupSum closes each successful change, so totals and
// display follow the nodes.
TKLOpenTimesEnv openTimesEnv(const TKLProjectItemsEnv &env)
{
    TKLOpenTimesEnv e;
    e.singleUser = env.singleUser;
    e.rangeText = [](TDateTime from, TDateTime till) {
        return GetDateRangeDisplayText(false, drdmStandard, false, from, till);
    };
    return e;
}

TKLNodeColor timesCategoryColor()
{
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select color from itemcategory where itemcategory_nr = :cat"),
                                         {{QStringLiteral("cat"), QString::fromUtf16(KLItemCategoryTimes)}}, false);
        return q->Eof() ? 0 : TKLNodeColor(q->Fields(0).AsInteger());
    } catch (const std::exception &) {
        // A failed query gives the same 0 as a missing category, so the open times are still read
        // when only their colour cannot be had.
        return 0;
    }
}

// The deletion's view of the tree.
class DeleteHost : public TKLProjectItemsDeleteHost {
public:
    explicit DeleteHost(TqvKLTreeProjectItems &tree) : m_tree(tree) {}
    TKLProjectItemNodeStore &Store() override { return m_tree.NodeStore(); }
    std::vector<PVirtualNode> SelectedNodes() override { return m_tree.SelectedNodes(); }
    void FocusAndSelect(PVirtualNode node) override
    {
        // Clearing comes first, so that the given node ends up as the only one selected.
        m_tree.ClearSelection();
        m_tree.SetFocusedNode(node);
        m_tree.SetSelected(node, true);
    }
    void *Owner() override { return m_tree.window(); }
    const TKLItemChangedReceiver *Sender() override { return &m_tree; }
    void StartLoadingProgress() override { m_tree.StartLoadingProgress(); }
    void StopLoadingProgress() override { m_tree.StopLoadingProgress(); }
    bool DeleteByNrInDB(const QString &projectitem_nr) override { return m_tree.DeleteByNrInDB(projectitem_nr); }

private:
    TqvKLTreeProjectItems &m_tree;
};

} // namespace

bool TqvKLTreeProjectItems::ReadOpenTimes()
{
    TKLProjectItemNodeStore &store = NodeStore();
    // With the option off, a grand total left by an earlier reading is taken out, and the sums are
    // renewed only if there was one.
    if (!View.has(kloepiShowTimestamps)) {
        if (PVirtualNode old = KLFindProjectItemNodeByType(*store.root(), ntpiTimestampGrandTotal)) {
            store.remove(old);
            RecalcGroupSum();
        }
        return false;
    }
    Q_EMIT OnBeforeRead();
    StartLoadingProgress();
    TKLOpenTimesQuery query;
    query.MasterClient_Nr = View.MasterClient_Nr;
    query.MasterProject_Nr = View.MasterProject_Nr;
    // Read has already stored the range of its statement in View, so times and items cover the
    // same dates.
    query.FilterDateFrom = View.FilterDateFrom;
    query.FilterDateTill = View.FilterDateTill;
    query.SumUpByUser = View.OpenTimesSumUpByUser;
    query.SumUpMode = View.OpenTimesSumUpMode;
    // The tree's own provider comes first, then the installed factory, then the SQL source. If a
    // provider or factory returns null, nothing is read, but the sums and the end of the progress
    // still follow.
    const TKLOpenTimesSourceFactory installed = KLProjectItemsOpenTimesSourceHook().get();
    std::unique_ptr<TKLOpenTimesSource> source = OpenTimesSourceProvider ? OpenTimesSourceProvider()
                                                 : installed            ? installed()
                                                                        : std::make_unique<TKLOpenTimesSQLStandIn>();
    TKLOpenTimesEnv env = openTimesEnv(Env());
    // Looked up for reading only; posting uses the same environment without this colour.
    env.timesCategoryColor = timesCategoryColor();
    if (source)
        KLProjectItemsReadOpenTimes(store, query, *source, env);
    RecalcGroupSum();
    StopLoadingProgress();
    return false;
}

bool TqvKLTreeProjectItems::PostOpenTimesAsItems(const QString &leadText, PVirtualNode node)
{
    TKLOpenTimesPostContext context;
    context.owner = window();
    context.showTimestamps = View.has(kloepiShowTimestamps);
    context.MasterProject_Nr = View.MasterProject_Nr;
    context.ignoreMasterProject = View.IgnoreMaster.contains(klimProject);
    context.env = openTimesEnv(Env());
    context.sender = this;
    // When posting reports false, the sums and the modified mark stay untouched.
    if (!KLProjectItemsPostOpenTimes(*Model()->root(), context, leadText, node))
        return false;
    RecalcGroupSum();
    SetIsModified(true);
    return true;
}

bool TqvKLTreeProjectItems::DeleteByNrInDB(const QString &ProjectItem_nr)
{
    return KLProjectItemsDeleteByNrInDB(ProjectItem_nr);
}

bool TqvKLTreeProjectItems::DeleteByNr(const QString &ProjectItem_nr, bool ask)
{
    DeleteHost host(*this);
    const bool result = KLProjectItemsDeleteByNr(host, ProjectItem_nr, ask);
    RecalcGroupSum();
    return result;
}

bool TqvKLTreeProjectItems::DeleteSelected(bool ask)
{
    DeleteHost host(*this);
    const bool result = KLProjectItemsDeleteSelected(host, ask);
    // Done whatever the result, so the totals match the nodes even if the deletion stopped
    // partway.
    RecalcGroupSum();
    return result;
}

void TqvKLTreeProjectItems::RecalcGroupSum()
{
    // Works from the root over the whole tree, and the totals replace the earlier ones rather than
    // adding to them, so repeated calls do no harm.
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*Model()->root());
    FTotalPricePayable.value = totals.FTotalPricePayable;
    FTotalPriceAccountable.value = totals.FTotalPriceAccountable;
    DontShowQuantityInFooter = totals.DontShowQuantityInFooter;
    // the sums are made into texts when the cells are drawn
    viewport()->update();
    // Runs after every recalculation. A Read that shows open times gets here from ReadOpenTimes as
    // well, before footer and invoice state exist, so the callback must not take it as the end of
    // the reading.
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

void TqvKLTreeProjectItems::CalcChart()
{
    // Without a chart, or with prices hidden from the user, the chart is left as it is.
    if (!fchart || !Env().pricesVisible)
        return;
    fchart->BeginUpdate();
    fchart->SetTitle(QString());
    fchart->ClearSeries();
    fchart->SetSeriesCaption(QStringLiteral("Preis"));
    fchart->SetValueFormat(QStringLiteral("%0.2m"));
    // True only when category is the sole grouping; it decides which values are charted and
    // whether their colours are kept.
    const bool categoryOnly = View.GroupByCategory && View.GroupBy == klgbpiNone;
    // Counts every value, not just those taking a palette colour: with colours 255, 0 and 0 the
    // first keeps its own and the others take palette entries 1 and 2.
    int index = 0;
    for (const TKLProjectItemChartValue &v : KLProjectItemChartValues(*Model()->root(), categoryOnly)) {
        // the categories' own colours; a category without one, like every
        // other group, a colour of the palette of its own
        const TColor color = v.color > 0 ? TColor(v.color) : KLChartPaletteColor(index);
        fchart->AddChartValue(v.value, v.caption, color, v.currency);
        ++index;
    }
    fchart->StripChartValues(2, 10);
    fchart->SortChartValues(20);
    // the slices of the groups take the palette's colours; the categories keep theirs
    if (!categoryOnly)
        fchart->SetColors();
    // A copy, so hiding the legend of an empty chart does not change the user's options in View.
    TqvKLChartOptions options = View.ChartOptions;
    if (fchart->Values().Items().empty()) {
        // an empty pie names nothing
        fchart->SetSeriesCaption(QString());
        options.exclude(klctShowLegend);
    }
    fchart->SetStyle(options);
    // Closes the BeginUpdate above; there is no return between the two, and a new one would have
    // to end the update as well.
    fchart->EndUpdate();
}

double TqvKLTreeProjectItems::QuantityFactor(const TProjectItemRec *rec)
{
    return double(KLProjectItemQuantityFactor(rec));
}

} // namespace kl
