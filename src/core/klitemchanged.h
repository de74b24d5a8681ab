#pragma once
// The item-changed broadcast: after an entity changed (or when one view wants
// another to go to a row or open a dialog) the open entity trees and one
// process-wide callback hear what happened to which item.

#include "enumset.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

// The kind of item or event; members 18 to 31 are user-interface events.
enum TKLItemType : quint8 {
    klitStatus, klitCommand, klitHistory, klitTimestamp, klitProject, klitTodo, klitProjectItem,
    klitUser, klitContact, klitInvoiceItem, klitClient, klitInvoice, klitDocument, klitNote,
    klitReminder, klitWorkgroup, klitWorkgroupUser, klitUsergroup, klitPrintProjects, klitShowHint,
    klitStartProject, klitStopProject, klitPauseProject, klitQuickStartProject,
    klitStartProjectRetroactively, klitStartProjectWithComment, klitProjectStarted,
    klitProjectStopped, klitProjectPaused, klitClientManagerGoto, klitCTIRefreshStatus,
    klitClientManagerPhoneFilter, klitQuote, klitQuoteItem, klitCatalogitem, klitInvoiceReminder,
    klitCTILog, klitNotification, klitBookingarchive, klitPricetable, klitPricegroup, klitApplog,
    klitWorktimestamp, klitWorktimetotal, klitWorktimesummary, klitAbsence, klitEmployment,
    klitWorkmodelWeek, klitWorkmodelDay, klitCompanysite, klitDepartment, klitWorkplace,
    klitBreaktimeRule, klitOvertimeRule, klitOvertimeaccount, klitOvertime, klitVacationaccount,
    klitAbsencetype, klitUserInfo, klitVacationRequest, klitWorkgroupProjecttype,
    klitWorkareaProcess, klitWorkarea, klitWorkProcess
};
KL_DECLARE_ENUM_COUNT(TKLItemType, klitWorkProcess)

// What happened to the item. klicsOpenDialogEdit reaches only the callback;
// klicsHandled ends the broadcast.
enum TKLItemChangedState : quint8 {
    klicsNone, klicsNew, klicsDelete, klicsRereadItem, klicsUpdateAndKeepSelection,
    klicsUpdateAndSelect, klicsUpdateAndClearSelection, klicsRereadList, klicsOpenDialogEdit,
    klicsGoto, klicsOpenDialogNew, klicsHandled, klicsDisplayStatus, klicsUpdateColumnHeaderUserdefs
};
KL_DECLARE_ENUM_COUNT(TKLItemChangedState, klicsUpdateColumnHeaderUserdefs)

// What a component of a form is to the broadcast: no data tree, a data tree
// that hears nothing, or one of the sixteen entity tree classes that receive it
// (a descendant reports the entity tree class it derives from).
enum class TKLTreeClass : quint8 {
    NoTree, OtherTree,
    Todo, CTILog, CatalogItems, Workgroups, Timestamps, Clients, Projects, ProjectItems,
    Invoices, Quotes, Notes, History, Documents, Users, ContactList, ContactDetails
};

// True for the sixteen entity tree classes.
constexpr bool KLTreeClassReceivesItemChanged(TKLTreeClass c) noexcept
{
    return c >= TKLTreeClass::Todo && c <= TKLTreeClass::ContactDetails;
}

// A component of a form as the broadcast sees it; the trees implement it.
class TKLItemChangedReceiver {
public:
    virtual ~TKLItemChangedReceiver() = default;
    virtual TKLTreeClass treeClass() const = 0;
    // Hears one broadcast; setting itemstate to klicsHandled ends it. Empty by default.
    virtual void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                             const QString &Data, const TKLItemChangedReceiver *SelfControl);
};

// A form as the broadcast walks it: its components in creation order. A
// closed form reports no components.
class TKLItemChangedForm {
public:
    virtual ~TKLItemChangedForm() = default;
    virtual int componentCount() const = 0;
    // The component at the index; nullptr for an index out of range. The
    // pointer keeps the component alive while the broadcast talks to it.
    virtual std::shared_ptr<TKLItemChangedReceiver> component(int index) const = 0;
};

// The open forms in the screen's order; the desktop adapts its windows to it.
class TKLItemChangedHost {
public:
    virtual ~TKLItemChangedHost() = default;
    virtual int formCount() const = 0;
    // The form at the index; nullptr for an index out of range.
    virtual std::shared_ptr<TKLItemChangedForm> form(int index) const = 0;
};

// The ready-made host: forms and their components registered in memory. Forms
// and components may be added or removed at any time, also by a receiver while
// a broadcast runs.
class TKLItemChangedRegistry : public TKLItemChangedHost {
public:
    class Form : public TKLItemChangedForm {
    public:
        int componentCount() const override { return int(m_components.size()); }
        std::shared_ptr<TKLItemChangedReceiver> component(int index) const override;
        // Appends a component (creation order).
        void addComponent(std::shared_ptr<TKLItemChangedReceiver> component);
        // Removes the component; false when it is not on this form.
        bool removeComponent(const TKLItemChangedReceiver *component);
        // Removes every component.
        void clear() { m_components.clear(); }

    private:
        std::vector<std::shared_ptr<TKLItemChangedReceiver>> m_components;
    };

    int formCount() const override { return int(m_forms.size()); }
    std::shared_ptr<TKLItemChangedForm> form(int index) const override;
    // A new form at the position in the screen's list (out of range: at the end).
    std::shared_ptr<Form> addForm(int position = -1);
    // Closes the form: it leaves the list and drops its components. False when
    // it is not in the list.
    bool removeForm(const TKLItemChangedForm *form);

private:
    std::vector<std::shared_ptr<Form>> m_forms;
};

// The host in force (at start an empty registry); the pointer keeps it alive.
std::shared_ptr<TKLItemChangedHost> KLItemChangedHost();
// Installs the host; nullptr restores a fresh empty registry. Returns the previous one.
std::shared_ptr<TKLItemChangedHost> KLSetItemChangedHost(std::shared_ptr<TKLItemChangedHost> host);

// Installs a host for the lifetime of the object (tests).
class ScopedKLItemChangedHost {
public:
    explicit ScopedKLItemChangedHost(std::shared_ptr<TKLItemChangedHost> host)
        : m_saved(KLSetItemChangedHost(std::move(host))) {}
    ~ScopedKLItemChangedHost() { KLSetItemChangedHost(m_saved); }
    ScopedKLItemChangedHost(const ScopedKLItemChangedHost &) = delete;
    ScopedKLItemChangedHost &operator=(const ScopedKLItemChangedHost &) = delete;

private:
    std::shared_ptr<TKLItemChangedHost> m_saved;
};

// ---- the suspend switch

// While true, KLItemChanged does nothing at all. False at start.
bool KLItemChangedSuspended();
void KLSetItemChangedSuspended(bool on);

// Suspends the broadcast for its lifetime when `suspend` is true (e.g. only
// when more than one row is selected) and then restores the previous value,
// also when an exception leaves the scope.
class KLScopedItemChangedSuspend {
public:
    explicit KLScopedItemChangedSuspend(bool suspend = true) : m_saved(KLItemChangedSuspended())
    {
        if (suspend)
            KLSetItemChangedSuspended(true);
    }
    ~KLScopedItemChangedSuspend() { KLSetItemChangedSuspended(m_saved); }
    KLScopedItemChangedSuspend(const KLScopedItemChangedSuspend &) = delete;
    KLScopedItemChangedSuspend &operator=(const KLScopedItemChangedSuspend &) = delete;

private:
    bool m_saved;
};

// ---- the callback of the main window

// Hears every broadcast that no tree handled: item type, sender, data text, key, state.
using TKLItemChangedEvent = std::function<void(TKLItemType itemtype, const TKLItemChangedReceiver *SelfControl,
                                               const QString &Data, const QString &guid_nr,
                                               TKLItemChangedState &itemstate)>;

// Assigns the callback (an empty function unassigns it).
void KLSetOnItemChanged(TKLItemChangedEvent callback);
void KLClearOnItemChanged();
bool KLOnItemChangedAssigned();

// ---- sending

// Hands the message to the open entity trees except the sender, forms and
// their components last to first, then to the callback; a receiver ends it by
// setting the state to klicsHandled. klicsOpenDialogEdit reaches only the
// callback. Nothing while suspended. Never raises: an exception of a receiver
// or of the callback ends the broadcast.
void KLItemChanged(TKLItemType itemtype, TKLItemChangedState itemstate, const QString &guid_nr,
                   const QString &Data = QString(), const TKLItemChangedReceiver *SelfControl = nullptr);
// Sends klicsOpenDialogEdit for the item type of the table (name compared in
// lower case); false, sending nothing, for a table without one.
bool KLOpenItemEditByTable(const QString &tableName, const QString &key);
// The same with klicsGoto.
bool KLGotoItemByTable(const QString &tableName, const QString &key);

} // namespace kl
