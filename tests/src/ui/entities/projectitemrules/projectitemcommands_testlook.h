/*
 * Builds the state that list commands are decided on and a host that records what they ask for, so
 * no tree or window is needed. The rights and the item flow into one context, which FakeHost keeps
 * as look and a test changes before it runs a command. Commands read a copy of it through
 * Context(), while filter changes go into look itself and are seen by the next Context(). Requests
 * to the tree are appended to calls in the order they arrive. Hooks are replaced separately, for
 * the length of a scope.
 */
#pragma once
// A look at a project items list for the command rules, the menus and the
// dispatcher: a writable list of three items with the focused one selected,
// read from SQL, a user with every right of the list and every module on.

#include "projectitemcommands.h"

#include <QStringList>

namespace kl::test {

inline const QString kLookItem = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
inline const QString kLookProject = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
inline const QString kLookClient = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
inline const QString kLookUser = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
inline const QString kLookOther = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");

// Starts with the flags switched on, so a test can take away the one it is about and put any
// change down to it.
inline TKLProjectItemsEnv lookEnvAllRights()
{
    TKLProjectItemsEnv e;
    e.invoiceModule = e.clientModule = e.reminderModule = e.bookingArchiveModule = e.todoModule = true;
    e.useExcel = true;
    e.pricesVisible = e.itemNew = e.itemEdit = e.itemDelete = e.itemsView = e.othersEdit = e.othersDelete = true;
    e.invoiceNew = e.dataExport = e.timestampsView = e.clientsView = e.projectView = e.usersView = true;
    e.reminderNew = e.bookingArchiveView = true;
    return e;
}

// Owner and creator are the user that lookOneSelected() signs in, so this is the user's own item
// and the rights to the items of others do not come into play.
inline TProjectItemRec lookItem(const QString &key = kLookItem)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = key;
    r.project_nr = kLookProject;
    r.client_nr = kLookClient;
    r.user_nr = kLookUser;
    r.creator_nr = kLookUser;
    r.projectitemname = QStringLiteral("Beratung");
    return r;
}

// The counts and the selection have to fit together: one of three items is selected, and selected
// and selectedProjectItem_Nr name the same one. A test that changes one should change the other.
inline TKLProjectItemsCommandContext lookOneSelected()
{
    TKLProjectItemsCommandContext c;
    c.env = lookEnvAllRights();
    c.currentUser_nr = kLookUser;
    c.todosView = c.activitiesView = c.pricetablesView = c.timesOfOthers = true;
    c.tree.filter.MasterProject_Nr = kLookProject;
    c.tree.nodeCount = 5;
    c.tree.itemCount = 3;
    c.tree.selectedItemCount = 1;
    c.tree.rootHasChildren = true;
    c.sqlRead = true;
    c.hasToolbar = true;
    c.selected = lookItem();
    c.selectedProjectItem_Nr = kLookItem;
    return c;
}

// The list as the dispatcher sees it: the look above, and a record of what
// the tree is asked to do.
class FakeHost : public TKLProjectItemsCommandHost {
public:
    TKLProjectItemsCommandContext look = lookOneSelected();
    QStringList calls;
    bool handleBefore = false;
    QString keyFromBefore;   // set: the before-handler changes the key to it

    TKLProjectItemsCommandContext Context() const override
    {
        TKLProjectItemsCommandContext c = look;
        c.tree.filter = look.tree.filter;
        return c;
    }
    TKLProjectItemsFilter &View() override { return look.tree.filter; }
    // Logged as well as stored, unlike a change made through View(), which leaves no entry in
    // calls.
    void SetFilterDate(TqvKLTreeFilterDate value) override
    {
        look.tree.filter.FilterDate = value;
        calls << QStringLiteral("filterdate");
    }
    // The key is logged as it arrived, before keyFromBefore replaces it. As it is passed by
    // reference, the caller goes on with the new key.
    bool BeforeCommand(TqvKLTreeProjectItemsPopupmenuCommand, QString &key) override
    {
        calls << QStringLiteral("before ") + key;
        if (!keyFromBefore.isEmpty())
            key = keyFromBefore;
        return handleBefore;
    }
    void AfterCommand(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &key) override
    {
        calls << QStringLiteral("after %1 %2").arg(int(command)).arg(key);
    }
    void BeforeRead() override { calls << QStringLiteral("beforeread"); }
    void FilterDateChanged() override { calls << QStringLiteral("datechanged"); }
    void FilterStatusChanged() override { calls << QStringLiteral("statuschanged"); }
    void WriteViewSettings() override { calls << QStringLiteral("write"); }
    void Read(const QString &key) override { calls << QStringLiteral("read ") + key; }
    void ReadOpenTimes() override { calls << QStringLiteral("opentimes"); }
    void SetModified() override { calls << QStringLiteral("modified"); }
    void DisplayStatus() override { calls << QStringLiteral("status"); }
    void CalcChart() override { calls << QStringLiteral("chart"); }
    void CollapseAll() override { calls << QStringLiteral("collapse"); }
    void ClickToolbarButton(TqvKLTreeProjectItemsPopupmenuCommand command, bool filterBar) override
    {
        calls << QStringLiteral("click %1 %2").arg(int(command)).arg(filterBar ? "filter" : "main");
    }
    // The key is not recorded, only whether a row was given. Like DeleteSelected(), it reports
    // success without doing anything.
    bool PostOpenTimesAsItems(const QString &, bool withRow) override
    {
        calls << QStringLiteral("post %1").arg(withRow);
        return true;
    }
    bool DeleteSelected() override
    {
        calls << QStringLiteral("delete");
        return true;
    }
};

// Sets a hook for the test's lifetime and restores the one before.
template <typename F>
class ScopedHook {
public:
    // set() returns the function that was in the slot, and this is kept for the destructor.
    ScopedHook(THookSlot<F> &slot, F f) : m_slot(slot), m_saved(slot.set(std::move(f))) {}
    ~ScopedHook() { m_slot.set(std::move(m_saved)); }

private:
    // Held by reference, so the slot must outlive this object.
    THookSlot<F> &m_slot;
    F m_saved;
};

} // namespace kl::test
