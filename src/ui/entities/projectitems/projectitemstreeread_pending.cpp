// Placeholders of the reading until it lands in projectitemstreeread.cpp;
// this file goes when that one comes.
#include "projectitemstree.h"

namespace kl {

QString TqvKLTreeProjectItems::BuildSQL(const QString &)
{
    return QString();
}

QString TqvKLTreeProjectItems::GetSQLSortOrder()
{
    return QString();
}

bool TqvKLTreeProjectItems::Read(const QString &)
{
    if (!IsInitialized())
        Initialize(0);
    Clear();
    DisplayStatus();
    return false;
}

PVirtualNode TqvKLTreeProjectItems::AddProjectItemEntry(const QString &, bool, bool, bool)
{
    return nullptr;
}

bool TqvKLTreeProjectItems::DeleteNodeByNr(const QString &)
{
    return false;
}

bool TqvKLTreeProjectItems::DeleteNodeByProjectNr(const QString &)
{
    return false;
}

} // namespace kl
