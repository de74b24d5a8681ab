// The item-changed broadcast.
#include "klitemchanged.h"

#include "kl_sysutils.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

namespace kl {

namespace {

QMutex g_mutex;   // guards the host and the callback objects, not the broadcast itself
std::shared_ptr<TKLItemChangedHost> g_host;
TKLItemChangedEvent g_onItemChanged;
std::atomic<bool> g_suspended{false};

TKLItemChangedEvent currentCallback()
{
    QMutexLocker lock(&g_mutex);
    return g_onItemChanged;
}

// The item type of the tables that have an edit dialog; false for any other name.
bool itemTypeOfTable(const QString &tableName, TKLItemType &itemtype)
{
    struct Entry {
        const char *table;
        TKLItemType type;
    };
    static const Entry entries[] = {
        {"projects", klitProject},       {"todo", klitTodo},
        {"times", klitTimestamp},        {"users", klitUser},
        {"clients", klitClient},         {"projectitems", klitProjectItem},
        {"invoices", klitInvoice},       {"invoicereminders", klitInvoiceReminder},
        {"quotes", klitQuote},           {"documents", klitDocument},
        {"notes", klitNote},             {"vacationrequests", klitVacationRequest},
    };
    const QString name = LowerCase(tableName);
    for (const Entry &e : entries) {
        if (name == QLatin1String(e.table)) {
            itemtype = e.type;
            return true;
        }
    }
    return false;
}

template <typename T>
bool containsPtr(const std::vector<std::shared_ptr<T>> &list, const T *item)
{
    return std::any_of(list.begin(), list.end(), [item](const std::shared_ptr<T> &p) { return p.get() == item; });
}

// Walks the forms last to first and their components last to first. Counts are
// read again before every step, so receivers may close forms or drop
// components meanwhile. Forms and trees already visited are passed over, so a
// list that shifts under the walk never delivers twice; the visited ones stay
// referenced here, so no address can be reused by a new object during the walk.
// Returns false when a receiver handled the message.
bool deliverToTrees(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                    const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    const std::shared_ptr<TKLItemChangedHost> host = KLItemChangedHost();
    std::vector<std::shared_ptr<TKLItemChangedForm>> visitedForms;
    std::vector<std::shared_ptr<TKLItemChangedReceiver>> visitedTrees;
    for (int i = host->formCount() - 1; i >= 0; --i) {
        if (i >= host->formCount())
            continue;
        std::shared_ptr<TKLItemChangedForm> form = host->form(i);
        if (!form || containsPtr(visitedForms, form.get()))
            continue;
        visitedForms.push_back(form);
        for (int j = form->componentCount() - 1; j >= 0; --j) {
            j = std::min(j, form->componentCount() - 1);
            if (j < 0)
                break;
            std::shared_ptr<TKLItemChangedReceiver> component = form->component(j);
            if (!component || component.get() == SelfControl || containsPtr(visitedTrees, component.get()))
                continue;
            const TKLTreeClass treeClass = component->treeClass();
            if (treeClass == TKLTreeClass::NoTree)
                continue;
            visitedTrees.push_back(component);
            if (KLTreeClassReceivesItemChanged(treeClass))
                component->ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
            if (itemstate == klicsHandled)
                return false;
        }
    }
    return true;
}

} // namespace

// ---- receivers and hosts

void TKLItemChangedReceiver::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                         const TKLItemChangedReceiver *)
{
}

std::shared_ptr<TKLItemChangedReceiver> TKLItemChangedRegistry::Form::component(int index) const
{
    if (index < 0 || index >= int(m_components.size()))
        return nullptr;
    return m_components[size_t(index)];
}

void TKLItemChangedRegistry::Form::addComponent(std::shared_ptr<TKLItemChangedReceiver> component)
{
    m_components.push_back(std::move(component));
}

bool TKLItemChangedRegistry::Form::removeComponent(const TKLItemChangedReceiver *component)
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [component](const auto &c) { return c.get() == component; });
    if (it == m_components.end())
        return false;
    m_components.erase(it);
    return true;
}

std::shared_ptr<TKLItemChangedForm> TKLItemChangedRegistry::form(int index) const
{
    if (index < 0 || index >= int(m_forms.size()))
        return nullptr;
    return m_forms[size_t(index)];
}

std::shared_ptr<TKLItemChangedRegistry::Form> TKLItemChangedRegistry::addForm(int position)
{
    auto form = std::make_shared<Form>();
    if (position < 0 || position >= int(m_forms.size()))
        m_forms.push_back(form);
    else
        m_forms.insert(m_forms.begin() + position, form);
    return form;
}

bool TKLItemChangedRegistry::removeForm(const TKLItemChangedForm *form)
{
    const auto it = std::find_if(m_forms.begin(), m_forms.end(), [form](const auto &f) { return f.get() == form; });
    if (it == m_forms.end())
        return false;
    const std::shared_ptr<Form> closed = *it;
    m_forms.erase(it);
    closed->clear();
    return true;
}

std::shared_ptr<TKLItemChangedHost> KLItemChangedHost()
{
    QMutexLocker lock(&g_mutex);
    if (!g_host)
        g_host = std::make_shared<TKLItemChangedRegistry>();
    return g_host;
}

std::shared_ptr<TKLItemChangedHost> KLSetItemChangedHost(std::shared_ptr<TKLItemChangedHost> host)
{
    QMutexLocker lock(&g_mutex);
    std::shared_ptr<TKLItemChangedHost> previous = g_host ? g_host : std::make_shared<TKLItemChangedRegistry>();
    g_host = host ? std::move(host) : std::make_shared<TKLItemChangedRegistry>();
    return previous;
}

// ---- switches and callback

bool KLItemChangedSuspended()
{
    return g_suspended.load();
}

void KLSetItemChangedSuspended(bool on)
{
    g_suspended.store(on);
}

void KLSetOnItemChanged(TKLItemChangedEvent callback)
{
    QMutexLocker lock(&g_mutex);
    g_onItemChanged = std::move(callback);
}

void KLClearOnItemChanged()
{
    KLSetOnItemChanged(nullptr);
}

bool KLOnItemChangedAssigned()
{
    QMutexLocker lock(&g_mutex);
    return bool(g_onItemChanged);
}

// ---- sending

void KLItemChanged(TKLItemType itemtype, TKLItemChangedState itemstate, const QString &guid_nr, const QString &Data,
                   const TKLItemChangedReceiver *SelfControl)
{
    if (KLItemChangedSuspended())
        return;
    try {
        if (itemstate != klicsOpenDialogEdit && !deliverToTrees(itemtype, itemstate, guid_nr, Data, SelfControl))
            return;
        if (itemstate == klicsHandled)
            return;
        // A copy, so the callback may reassign or clear itself while it runs.
        const TKLItemChangedEvent callback = currentCallback();
        if (callback)
            callback(itemtype, SelfControl, Data, guid_nr, itemstate);
    } catch (...) {
        // The sender goes on; the remaining receivers and the callback miss this message.
    }
}

bool KLOpenItemEditByTable(const QString &tableName, const QString &key)
{
    TKLItemType itemtype = klitStatus;
    if (!itemTypeOfTable(tableName, itemtype))
        return false;
    KLItemChanged(itemtype, klicsOpenDialogEdit, key, QString(), nullptr);
    return true;
}

bool KLGotoItemByTable(const QString &tableName, const QString &key)
{
    TKLItemType itemtype = klitStatus;
    if (!itemTypeOfTable(tableName, itemtype))
        return false;
    KLItemChanged(itemtype, klicsGoto, key, QString(), nullptr);
    return true;
}

} // namespace kl
