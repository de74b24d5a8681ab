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

namespace {

// Takes `lack` pixels off the widths, from each column in proportion to what
// it has above its floor, never below it; the pixels of rounding one by one
// from the first column that still has some to give. Returns what is still
// lacking.
long long giveWay(std::vector<int> &widths, const std::vector<int> &floors, long long lack)
{
    long long spare = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        spare += std::max(0, widths[i] - floors[i]);
    if (lack <= 0 || spare <= 0)
        return std::max(0LL, lack);
    if (lack >= spare) {
        for (size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::min(widths[i], floors[i]);
        return lack - spare;
    }
    long long given = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const long long share = lack * std::max(0, widths[i] - floors[i]) / spare;
        widths[i] -= int(share);
        given += share;
    }
    for (size_t i = 0; i < widths.size() && given < lack; ++i)
        if (widths[i] > floors[i]) {
            --widths[i];
            ++given;
        }
    return 0;
}

} // namespace

std::vector<int> KLColumnWidthsInRoom(const std::vector<TKLRoomColumn> &columns, int room)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    long long total = 0;
    for (const TKLRoomColumn &c : columns) {
        widths.push_back(c.width);
        total += c.width;
    }
    long long lack = total - std::max(0, room);
    if (lack <= 0 || std::none_of(columns.begin(), columns.end(), [](const TKLRoomColumn &c) { return c.givesWay; }))
        return widths;
    // first what the columns have beyond what their texts need: nothing is cut
    std::vector<int> floors;
    floors.reserve(columns.size());
    for (const TKLRoomColumn &c : columns)
        floors.push_back(c.need > 0 ? std::max(c.need, c.minWidth) : c.width);
    lack = giveWay(widths, floors, lack);
    // then the columns that give way down to their least, their texts cut short
    for (size_t i = 0; i < columns.size(); ++i)
        floors[i] = columns[i].givesWay ? std::min(widths[i], columns[i].minWidth) : widths[i];
    giveWay(widths, floors, lack);
    return widths;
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
