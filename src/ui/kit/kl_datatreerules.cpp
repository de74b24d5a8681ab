#include "kl_datatreerules.h"

#include <vector>

namespace kl {

int ToggledCheckState(int state, int forcedState, bool tristateToggle)
{
    if (forcedState != kltcsNone && state != kltcsNone)
        return forcedState;
    if (tristateToggle && state == kltcsChecked)
        return kltcsGrayed;
    switch (state) {
    case kltcsUnchecked:
        return kltcsChecked;
    case kltcsChecked:
    case kltcsGrayed:
        return kltcsUnchecked;
    default:
        return state;
    }
}

void ReadTreeItemList(const QStringList &lines, const std::function<void(int parent, const QString &text)> &add)
{
    // The chain of open nodes: path[d] is the number of the last node at depth d.
    std::vector<int> path;
    int count = 0;
    for (const QString &line : lines) {
        if (line == QString(QChar(26)))
            break;
        int level = 0;
        while (level < line.size() && (line.at(level) == u'\t' || line.at(level) == u' '))
            ++level;
        const QString text = line.mid(level);
        // The depth of the node before (a first line counts as following a top-level node).
        const int previous = path.empty() ? 0 : int(path.size()) - 1;
        if (level > previous + 1)
            throw ETreeNodeLevelError();
        const int depth = path.empty() ? 0 : level;
        path.resize(size_t(depth));
        add(depth == 0 ? -1 : path.back(), text);
        path.push_back(count++);
    }
}

QString TreeItemListLine(int level, const QString &text)
{
    return QString(qMax(level, 0), u' ') + text;
}

} // namespace kl
