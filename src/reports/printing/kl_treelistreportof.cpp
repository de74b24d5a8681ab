/*
 * Turns the shown part of a tree into a list report: first the columns with their layout, then the
 * rows as a bound data set. The two halves meet in the field names, "c" plus the column number,
 * which the column expressions quote and the data set declares. Values are appended by position,
 * so the order of fields and of each row's values must stay the same, with the group text in front
 * when there is one. The shorter overload only fills a TKLShownColumnsPrint and passes it on.
 */
#include "kl_treelistreportof.h"

#include "kl_reportdata.h"
#include "klcustomtree.h"

namespace kl {

namespace {

const QString kGroupField = QStringLiteral("grouptext");

} // namespace

TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title,
                                               const TKLShownColumnsPrint &print)
{
    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = title;
    list.options.showheader = true;
    // A column counts as summed only if a value function is set; otherwise it prints its cell
    // text, and the empty function is never called.
    const auto summed = [&print](int column) { return print.value && print.summedColumns.count(column) > 0; };
    QList<int> columns;
    // Walks the header positions and looks up the column standing at each. With columns 0, 1, 2 at
    // positions 2, 0, 1 the result is 1, 2, 0.
    for (int position = 0; position < tree.ColumnCount(); ++position)
        for (int c = 0; c < tree.ColumnCount(); ++c)
            if (tree.ColumnPosition(c) == position && tree.ColumnVisible(c) && !print.leftOut.count(c))
                columns << c;
    QStringList fields;
    if (print.groupCaption) {
        fields << kGroupField;
        list.groupCondition = QStringLiteral("<sqlquery.\"%1\">").arg(kGroupField);
        list.groupCaption = QStringLiteral("[sqlquery.\"%1\"]").arg(kGroupField);
    }
    for (int c : columns) {
        const QString field = QStringLiteral("c%1").arg(c);
        fields << field;
        TKLTreeReportColumn col;
        col.caption = tree.ColumnCaption(c);
        const double width = print.widthCm ? print.widthCm(c) : 0;
        // A column 100 pixels wide gives 2.5 cm; one of 20 pixels would give 0.5 and is raised to
        // 1. The minimum does not apply to a width from widthCm.
        col.widthCm = width > 0 ? width : qMax(1.0, tree.ColumnWidth(c) / 40.0);
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(field);
        col.name = QStringLiteral("memCol%1").arg(c);
        col.mainText = c == print.mainColumn;
        // numbers stand right in print as on the screen, unless the list says otherwise
        const auto &shown = tree.Model()->columns();
        if (c < int(shown.size())) {
            const Qt::Alignment align = shown[size_t(c)].alignment;
            col.hAlign = align & Qt::AlignRight    ? report::TKLHAlign::Right
                         : align & Qt::AlignHCenter ? report::TKLHAlign::Center
                                                    : report::TKLHAlign::Left;
        }
        // Later settings win: these two replace the tree's alignment, right goes before centred,
        // and a summed column below ends up right-aligned in any case.
        if (print.rightAligned && print.rightAligned(c))
            col.hAlign = report::TKLHAlign::Right;
        else if (print.centred && print.centred(c))
            col.hAlign = report::TKLHAlign::Center;
        if (summed(c)) {
            col.hAlign = report::TKLHAlign::Right;
            col.displayFormat = QStringLiteral("%.2f");
            col.sumExpression = QStringLiteral("<sqlquery.\"%1\">").arg(field);
        }
        list.columns << col;
    }
    // The rows are collected first because the number of selected ones must be known before any is
    // written. Only rows that pass rowTaken count: with three selected and two of them rejected,
    // one remains and the whole list prints.
    std::vector<const TVirtualNode *> taken;
    int selected = 0;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
        if (print.rowTaken && !print.rowTaken(n))
            continue;
        taken.push_back(n);
        if (tree.Selected(n))
            ++selected;
    }
    const bool onlySelected = print.selectedOnlyWhenSeveral && selected > 1;
    auto rows = std::make_shared<report::TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (const TVirtualNode *n : taken) {
        if (onlySelected && !tree.Selected(n))
            continue;
        QList<TVariant> values;
        // The group text must come first, as its field does.
        if (print.groupCaption)
            values << TVariant(print.groupCaption(n).trimmed());
        for (int c : columns)
            values << (summed(c) ? TVariant(print.value(n, c)) : TVariant(tree.NodeText(n, c).trimmed()));
        rows->AppendRow(values);
    }
    list.rows = rows;
    return list;
}

TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title, int mainColumn,
                                               const std::function<bool(const TVirtualNode *node)> &rowTaken,
                                               int leftOut)
{
    TKLShownColumnsPrint print;
    print.mainColumn = mainColumn;
    print.rowTaken = rowTaken;
    if (leftOut >= 0)
        print.leftOut.insert(leftOut);
    return KLTreeShownColumnsListReport(tree, title, print);
}

} // namespace kl
