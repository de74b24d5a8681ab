#include "taskchart.h"

#include "tasksnodes.h"

namespace kl {

std::vector<TKLTodoChartValue> KLTodoChartValues(const TVirtualNode *root, bool groupByCategory)
{
    std::vector<TKLTodoChartValue> values;
    if (!root || !root->hasChildren())
        return values;
    const TKLTodoNodeType wanted = groupByCategory ? nttdCategory : nttdTodo;
    for (const TVirtualNode *node = root->children.front().get(); node; node = KLNextVirtualNode(root, node)) {
        const TTodoRec *rec = KLTodoRec(node);
        if (!rec || rec->Nodetype != wanted || rec->minutesneeded <= 0)
            continue;
        values.push_back({rec->minutesneeded / 60.0, groupByCategory ? rec->groupbytext : rec->subject});
    }
    return values;
}

QString KLTodoChartSeriesCaption() { return QStringLiteral("Zeit benötigt"); }

QString KLTodoChartValueFormat() { return QStringLiteral("%0.2fh"); }

} // namespace kl
