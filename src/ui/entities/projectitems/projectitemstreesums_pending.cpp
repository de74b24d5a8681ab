// Placeholders of the deletion until it lands in projectitemstreesums.cpp;
// this file goes when that one comes.
#include "projectitemstree.h"

namespace kl {

bool TqvKLTreeProjectItems::DeleteByNrInDB(const QString &ProjectItem_nr)
{
    return TqvKLCustomTree::DeleteByNrInDB(ProjectItem_nr);
}

// The reading calls these three; until they land the list has no open
// times, sums nor chart.
bool TqvKLTreeProjectItems::ReadOpenTimes()
{
    return false;
}

void TqvKLTreeProjectItems::RecalcGroupSum()
{
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

void TqvKLTreeProjectItems::CalcChart()
{
}

} // namespace kl
