#include "kl_clientpagetrees.h"

#include "klcustomtree.h"

#include <QWidget>

namespace kl {

namespace {

bool validPage(int page) { return page >= 0 && page < klcpPageCount; }

} // namespace

void TKLClientPageTrees::Register(TKLClientDialogPage page, TKLClientPageTree tree)
{
    if (validPage(page))
        m_trees[std::size_t(page)] = std::move(tree);
}

void TKLClientPageTrees::Unregister(TKLClientDialogPage page)
{
    if (validPage(page))
        m_trees[std::size_t(page)] = {};
}

const TKLClientPageTree *TKLClientPageTrees::Tree(TKLClientDialogPage page) const
{
    if (!validPage(page) || !m_trees[std::size_t(page)].Create)
        return nullptr;
    return &m_trees[std::size_t(page)];
}

unsigned TKLClientPageTrees::Registered() const
{
    unsigned bits = 0;
    for (int p = 0; p < klcpPageCount; ++p)
        if (m_trees[std::size_t(p)].Create)
            bits |= 1u << p;
    return bits;
}

TKLClientPageTrees &KLClientPageTrees()
{
    static TKLClientPageTrees trees;
    return trees;
}

TqvKLCustomTree *KLClientPageDataTree(QWidget *list)
{
    if (!list)
        return nullptr;
    if (auto *tree = qobject_cast<TqvKLCustomTree *>(list))
        return tree;
    return list->findChild<TqvKLCustomTree *>();
}

} // namespace kl
