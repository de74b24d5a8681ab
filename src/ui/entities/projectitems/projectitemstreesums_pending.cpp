// Placeholders of the deletion until it lands in projectitemstreesums.cpp;
// this file goes when that one comes.
#include "projectitemstree.h"

namespace kl {

bool TqvKLTreeProjectItems::DeleteByNrInDB(const QString &ProjectItem_nr)
{
    return TqvKLCustomTree::DeleteByNrInDB(ProjectItem_nr);
}

} // namespace kl
