#include "kl_treelistreportof.h"

#include "kl_reportdata.h"
#include "klcustomtree.h"

namespace kl {

TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title, int mainColumn,
                                               const std::function<bool(const TVirtualNode *node)> &rowTaken,
                                               int leftOut)
{
    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = title;
    list.options.showheader = true;
    QList<int> columns;
    for (int position = 0; position < tree.ColumnCount(); ++position)
        for (int c = 0; c < tree.ColumnCount(); ++c)
            if (tree.ColumnPosition(c) == position && tree.ColumnVisible(c) && c != leftOut)
                columns << c;
    QStringList fields;
    for (int c : columns) {
        const QString field = QStringLiteral("c%1").arg(c);
        fields << field;
        TKLTreeReportColumn col;
        col.caption = tree.ColumnCaption(c);
        col.widthCm = qMax(1.0, tree.ColumnWidth(c) / 40.0);
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(field);
        col.name = QStringLiteral("memCol%1").arg(c);
        col.mainText = c == mainColumn;
        // numbers stand right in print as on the screen
        const auto &shown = tree.Model()->columns();
        if (c < int(shown.size())) {
            const Qt::Alignment align = shown[size_t(c)].alignment;
            col.hAlign = align & Qt::AlignRight    ? report::TKLHAlign::Right
                         : align & Qt::AlignHCenter ? report::TKLHAlign::Center
                                                    : report::TKLHAlign::Left;
        }
        list.columns << col;
    }
    auto rows = std::make_shared<report::TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
        if (!rowTaken(n))
            continue;
        QList<TVariant> values;
        for (int c : columns)
            values << TVariant(tree.NodeText(n, c).trimmed());
        rows->AppendRow(values);
    }
    list.rows = rows;
    return list;
}

} // namespace kl
