#pragma once
// The lists on the pages of the client dialog. Their views come with the
// subsystems of contacts, projects, tasks, time entries, invoices and the
// others; the dialog knows them only through the factories registered here
// under their page, which each subsystem fills in its install function
// (KLInstallClientPage...). A page whose factory is empty is not shown, as a
// page without its right.
//
// Registering one takes a few lines:
//
//     KLClientPageTrees().Register(klcpQuotes, {
//         [](QWidget *parent) -> QWidget * { return new TqvKLTreeQuotes(parent); },
//         [](QWidget *w, const TKLClientPageBinding &b) {
//             static_cast<TqvKLTreeQuotes *>(w)->SetMasterClient_Nr(b.MasterClient_Nr); }});
//
// The dialog creates the list when its page is first entered, gives a data
// tree (the widget itself or the first one inside it) the page's settings key
// and object name and initialises it, hands the list the client's key and the
// page's filters through Bind before every read, and reads it through Read
// (empty: the data tree's Read); a list with its own period and state
// commands tells the page through Follow.

#include "clientdialogpages.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QToolBar;
class QVBoxLayout;
class QWidget;

namespace kl {

class TqvKLCustomTree;

struct TKLClientPageTree {
    // Builds the list into the parent (the page, which owns it).
    std::function<QWidget *(QWidget *parent)> Create;
    // Sets masters and filters (before each read).
    std::function<void(QWidget *list, const TKLClientPageBinding &binding)> Bind;
    // Reads the list; empty: the data tree's Read.
    std::function<void(QWidget *list)> Read;
    // Optional: calls `changed` with the list's period and state once at
    // once (the period the list keeps) and again whenever the list changes
    // them through its own commands, so that the page's fields follow.
    std::function<void(QWidget *list, std::function<void(const TKLClientPageListFilter &)> changed)> Follow;
};

class TKLClientPageTrees {
public:
    void Register(TKLClientDialogPage page, TKLClientPageTree tree);
    void Unregister(TKLClientDialogPage page);
    // nullptr when the page has no factory (or an empty one); "Kontingente"
    // without a factory of its own takes the notes' (a second note list).
    const TKLClientPageTree *Tree(TKLClientDialogPage page) const;
    // Bit i: page i has a factory.
    unsigned Registered() const;

private:
    std::array<TKLClientPageTree, klcpPageCount> m_trees;
};

// The process's factories (user-interface thread only).
TKLClientPageTrees &KLClientPageTrees();
// The pages of lists that have no factory (the dialog's own pages "Allgemein"
// and "Weiteres" and the contingents, which fall back to the notes, aside).
QStringList KLSlotEmptyParts(const TKLClientPageTrees &trees);

// The data tree of a list a factory built: the widget itself or the first
// data tree inside it; nullptr for a list that is no tree (the overview).
TqvKLCustomTree *KLClientPageDataTree(QWidget *list);

// Keeps the factories as they are and puts them back when it goes (tests and
// tools that install their own).
class ScopedKLClientPageTrees {
public:
    ScopedKLClientPageTrees() : m_saved(KLClientPageTrees()) {}
    ~ScopedKLClientPageTrees() { KLClientPageTrees() = m_saved; }
    ScopedKLClientPageTrees(const ScopedKLClientPageTrees &) = delete;
    ScopedKLClientPageTrees &operator=(const ScopedKLClientPageTrees &) = delete;

private:
    TKLClientPageTrees m_saved;
};

// The frame of a list a host places: a pane without margins, on top a row
// of the filter toolbar and the main toolbar (which takes the free width),
// the list's layout below for the caller's tree (and what goes beside it);
// the caller hands both toolbars to its tree.
struct TKLListPaneFrame {
    QWidget *pane = nullptr;
    QVBoxLayout *layout = nullptr;
    QToolBar *main = nullptr;
    QToolBar *filter = nullptr;
};
TKLListPaneFrame KLCreateListPaneFrame(QWidget *parent, const QString &objectName);

} // namespace kl
