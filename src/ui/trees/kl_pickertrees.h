#pragma once
// The data trees the picker dialogs show (work groups, contacts, tasks,
// invoices, clients). Their entity views come with the subsystems of users, clients,
// tasks and invoices; the dialogs only know them through the small interfaces
// below and get them from the factories of KLPickerTreeFactories(), which
// those subsystems fill in their desktop start-up call. A tree is a data tree
// (TqvKLCustomTree): reading, options and visibility mode are the tree's own.
//
// A factory creates the tree as a child of the given parent (the parent owns
// it). An empty factory means the dialog cannot open.

#include "dateranges.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

class TqvKLCustomTree;

// The work-group tree.
class TKLWorkgroupsTreeIntf {
public:
    virtual ~TKLWorkgroupsTreeIntf() = default;
    virtual TqvKLCustomTree *Tree() = 0;
    // Rows read.
    virtual int GetCount() const = 0;
    // The key of the selected row; empty when none.
    virtual QString GetSelectedWorkgroup_Nr() const = 0;
    // The search text the next read applies.
    virtual void SetFilterText(const QString &text) = 0;
};

// The contact list.
class TKLContactListTreeIntf {
public:
    virtual ~TKLContactListTreeIntf() = default;
    virtual TqvKLCustomTree *Tree() = 0;
    virtual int GetCount() const = 0;
    virtual QString GetSelectedContact_Nr() const = 0;
    // Number of selected contacts.
    virtual int SelectedContactCount() const = 0;
    // Only the contacts of this client (empty: all).
    virtual void SetMasterClient_Nr(const QString &client_nr) = 0;
    virtual void SetFilterText(const QString &text) = 0;
};

// Which tasks the task tree shows by their state.
enum TKLTodoStateFilter : quint8 { kltsfAll, kltsfOpen };
// Which tasks by pool: the user's own, the pool's, or both mixed.
enum TKLTodoPoolFilter : quint8 { kltpfOwn, kltpfPool, kltpfMixed };

// The task tree.
class TKLTodoTreeIntf {
public:
    virtual ~TKLTodoTreeIntf() = default;
    virtual TqvKLCustomTree *Tree() = 0;
    virtual int GetCount() const = 0;
    virtual QString GetSelectedTodo_Nr() const = 0;
    // Rows show their preview hint.
    virtual void SetShowPreviewHint(bool on) = 0;
    virtual void SetFilterState(TKLTodoStateFilter state) = 0;
    // Only the tasks of this project (empty: all).
    virtual void SetMasterProject_Nr(const QString &project_nr) = 0;
    virtual void SetFilterText(const QString &text) = 0;

    // Read by the next read.
    TKLTodoPoolFilter FilterTaskPool = kltpfOwn;
    QString FilterCategory_Nr;   // empty: every category
};

// Which invoices by payment: all, or the due (unpaid) ones.
enum TKLInvoiceStateFilter : quint8 { klisfAll, klisfDue };

// The invoice tree.
class TKLInvoicesTreeIntf {
public:
    virtual ~TKLInvoicesTreeIntf() = default;
    virtual TqvKLCustomTree *Tree() = 0;
    virtual QString GetSelectedInvoice_Nr() const = 0;
    // Selects the row of the key; a read that is given no key selects it too.
    virtual void SetSelectedInvoice_Nr(const QString &invoice_nr) = 0;
    // Only the invoices of this client (empty: all).
    virtual void SetMasterClient_Nr(const QString &client_nr) = 0;

    // Read by the next read.
    QString FilterInvoiceNumber;  // the invoice number, compared as a whole
    QString FilterText;           // part of the invoice's name
    TKLInvoiceStateFilter FilterState = klisfAll;
    TqvKLTreeFilterTemplate FilterTemplate = klftNoTemplates;
};

// The client list (the client picker's).
class TKLClientsTreeIntf {
public:
    virtual ~TKLClientsTreeIntf() = default;
    virtual TqvKLCustomTree *Tree() = 0;
    // Client rows read.
    virtual int GetCount() const = 0;
    // The focused client's key; empty when none.
    virtual QString GetSelectedClient_Nr() const = 0;
    // Focuses the client's row (a read that is given no key selects it too).
    virtual void SetSelectedClient_Nr(const QString &client_nr) = 0;
    // The search text, the client number and the state filter (0: all) the next read applies.
    virtual void SetFilterText(const QString &text) = 0;
    virtual void SetFilterClientId(const QString &text) = 0;
    virtual void SetFilterStateNumber(int state) = 0;
    // The client categories (";" list of keys, empty: all) the next read applies.
    virtual void SetFilterCategory_Nr(const QString &keys) { Q_UNUSED(keys); }
};

// ---- the factories

struct TKLPickerTreeFactories {
    std::function<TKLWorkgroupsTreeIntf *(QWidget *parent)> Workgroups;
    std::function<TKLContactListTreeIntf *(QWidget *parent)> ContactList;
    std::function<TKLTodoTreeIntf *(QWidget *parent)> Todo;
    std::function<TKLInvoicesTreeIntf *(QWidget *parent)> Invoices;
    std::function<TKLClientsTreeIntf *(QWidget *parent)> Clients;
};

// The process's factories (user-interface thread only).
TKLPickerTreeFactories &KLPickerTreeFactories();

// Keeps the factories as they are and puts them back when it goes (tests and
// tools that install their own).
class ScopedKLPickerTreeFactories {
public:
    ScopedKLPickerTreeFactories() : m_saved(KLPickerTreeFactories()) {}
    ~ScopedKLPickerTreeFactories() { KLPickerTreeFactories() = m_saved; }
    ScopedKLPickerTreeFactories(const ScopedKLPickerTreeFactories &) = delete;
    ScopedKLPickerTreeFactories &operator=(const ScopedKLPickerTreeFactories &) = delete;

private:
    TKLPickerTreeFactories m_saved;
};

} // namespace kl
