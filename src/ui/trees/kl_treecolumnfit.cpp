#include "kl_treecolumnfit.h"

#include "kl_colors.h"

#include <algorithm>

namespace kl {

std::vector<int> KLRowCellWidths(const std::vector<TKLRowCell> &cells)
{
    std::vector<int> widths(cells.size(), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        widths[i] = cells[i].width;
        if (cells[i].empty || !cells[i].spans)
            continue;
        size_t next = i + 1;
        for (; next < cells.size() && cells[next].empty; ++next) {
            widths[i] += cells[next].width;
            widths[next] = 0;
        }
        i = next - 1;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty || !cells[i].spansLeft || widths[i] == 0)
            continue;
        for (size_t before = i; before > 0 && cells[before - 1].empty && widths[before - 1] == cells[before - 1].width;
             --before) {
            widths[i] += widths[before - 1];
            widths[before - 1] = 0;
        }
    }
    return widths;
}

int KLColumnNeedOfCell(int need, int room, bool spans)
{
    return spans ? std::max(0, need - std::max(0, room)) : need;
}

int KLFittedColumnWidth(int width, int minWidth, int maxWidth, int headerNeed, int widestCell)
{
    const int needed = std::max({width, headerNeed, widestCell});
    return std::clamp(needed, minWidth, std::max(minWidth, maxWidth));
}

QColor KLReadableOnSelection(const QColor &text, const QColor &selection, const QColor &selectedText)
{
    if (!text.isValid())
        return selectedText;
    const double own = KLContrastRatio(text, selection);
    if (own >= 4.5)
        return text;
    return KLContrastRatio(selectedText, selection) >= own ? selectedText : text;
}

} // namespace kl
