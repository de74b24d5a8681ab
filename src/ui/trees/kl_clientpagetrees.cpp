/*
 * Keeps one set of factory functions per page of the client dialog in an array indexed by the page
 * number. Register and Unregister fill and clear the slots, and the other queries go through Tree,
 * which decides whether a page counts as present and lets the contingents borrow the notes' entry.
 * Two helpers serve the lists themselves: one finds the data tree in a built widget, the other
 * builds an empty pane with its toolbars.
 */
#include "kl_clientpagetrees.h"
#include "kl_hook.h"

#include "klcustomtree.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

namespace {

// Guards the array index, as any int can be cast to the page type.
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
    if (!validPage(page))
        return nullptr;
    // Create alone decides: an entry with just Bind or Read counts as missing.
    if (m_trees[std::size_t(page)].Create)
        return &m_trees[std::size_t(page)];
    // the contingents are a second note list unless a list of their own is registered
    return page == klcpContingents ? Tree(klcpNotes) : nullptr;
}

QStringList KLSlotEmptyParts(const TKLClientPageTrees &trees)
{
    // Indexed by page number, so the names must follow the order of the enumeration.
    static const char *const names[klcpPageCount] = {
        "klcpContacts", "klcpNotes",       "klcpProjects", "klcpTodos",      "klcpTimes",
        "klcpHistory",  "klcpDocuments",   "klcpProjectItems", "klcpInvoices", "klcpQuotes",
        "klcpCTI",      "klcpGeneral",     "klcpAdditional",   "klcpOverview", "klcpContingents"};
    QStringList empty;
    for (int p = 0; p < klcpPageCount; ++p) {
        const auto page = TKLClientDialogPage(p);
        if (page == klcpGeneral || page == klcpAdditional || page == klcpContingents)
            continue;
        if (!trees.Tree(page))
            empty << QString::fromLatin1(names[p]);
    }
    return empty;
}

// The contingents' bit is also set when only the notes are registered.
unsigned TKLClientPageTrees::Registered() const
{
    unsigned bits = 0;
    for (int p = 0; p < klcpPageCount; ++p)
        if (Tree(TKLClientDialogPage(p)))
            bits |= 1u << p;
    return bits;
}

KL_DEFINE_SLOT(KLClientPageTrees)

TqvKLCustomTree *KLClientPageDataTree(QWidget *list)
{
    if (!list)
        return nullptr;
    // Tested first because findChild looks at descendants, not at the widget itself.
    if (auto *tree = qobject_cast<TqvKLCustomTree *>(list))
        return tree;
    return list->findChild<TqvKLCustomTree *>();
}

TKLListPaneFrame KLCreateListPaneFrame(QWidget *parent, const QString &objectName)
{
    TKLListPaneFrame f;
    f.pane = new QWidget(parent);
    f.pane->setObjectName(objectName);
    f.layout = new QVBoxLayout(f.pane);
    f.layout->setContentsMargins(0, 0, 0, 0);
    f.layout->setSpacing(0);
    auto *bars = new QWidget(f.pane);
    auto *barsLayout = new QHBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    f.main = new QToolBar(bars);
    f.filter = new QToolBar(bars);
    barsLayout->addWidget(f.filter);
    barsLayout->addWidget(f.main, 1);
    f.layout->addWidget(bars);
    return f;
}

} // namespace kl
