// The drop rules of the pickers.
#include "kl_pickerdrop.h"

#include "klcustomtree.h"

#include <map>
#include <utility>

namespace kl {

namespace {

using TRuleKey = std::pair<QString, TKLPickerDropKind>;
using TRules = std::map<TRuleKey, TKLPickerDropRule>;

// One line of the initial table: the node kinds per picker, {} for none.
struct TTreeLine {
    const char *treeClass;
    QList<int> client, project, user;
    // Read by the user rule alone; client and project rules name their getter in initialRules(). A
    // user dropped from TqvKLTreeDocuments therefore gives SelectedCreator_Nr.
    TKLTreeSelectedKey userGetter;
};

// Splits each line into at most three map entries, one per picker with a non-empty list.
// TqvKLTreeUsers has only user kinds, so it gets one entry, and a client lookup finds no rule
// rather than a rule with an empty list.
TRules initialRules()
{
    const TTreeLine lines[] = {
        {"TqvKLTreeProjects", {4}, {0, 2}, {3}, kltskUser},
        {"TqvKLTreeTimestampsBase", {0, 2}, {0, 3}, {0, 1}, kltskUser},
        {"TqvKLTreeUsers", {}, {}, {0}, kltskUser},
        {"TqvKLTreeUserProjects", {}, {}, {0}, kltskUser},
        {"TqvKLTreeTodo", {0, 11}, {0, 3}, {0, 1}, kltskUser},
        {"TqvKLTreeProjectItems", {0, 3}, {0, 4}, {0, 2}, kltskUser},
        {"TqvKLTreeNotes", {0, 4}, {0, 5}, {0, 1}, kltskUser},
        {"TqvKLTreeDocuments", {1, 2}, {1, 4}, {1, 5}, kltskCreator},
        {"TqvKLTreeCTILog", {0, 1}, {0, 4}, {0, 2}, kltskUser},
        {"TqvKLTreeInvoices", {0, 1, 3}, {0, 4}, {}, kltskUser},
        {"TqvKLTreeQuotes", {0, 1, 3}, {0, 4}, {}, kltskUser},
        {"TqvKLTreeReporting", {0, 3}, {0, 4}, {0, 8}, kltskUser},
        {"TqvKLTreeReportingAnalytics", {0, 4}, {0, 5}, {0, 3}, kltskUser},
    };
    TRules rules;
    for (const TTreeLine &line : lines) {
        const QString name = QString::fromLatin1(line.treeClass);
        if (!line.client.isEmpty())
            rules[{name, klpdkClient}] = {line.client, kltskClient};
        if (!line.project.isEmpty())
            rules[{name, klpdkProject}] = {line.project, kltskProject};
        if (!line.user.isEmpty())
            rules[{name, klpdkUser}] = {line.user, line.userGetter};
    }
    return rules;
}

// Built once on the first call and const afterwards, so a registration can hide an entry here but
// not change it.
const TRules &builtInRules()
{
    static const TRules rules = initialRules();
    return rules;
}

// A function-local static exists by the time the first caller reaches it, whatever the start-up
// order. No lock guards the map, so lookups belong on the same thread as registrations.
TRules &registeredRules()
{
    static TRules rules;
    return rules;
}

QString selectedKey(const TqvKLCustomTree &tree, TKLTreeSelectedKey getter)
{
    switch (getter) {
    case kltskClient: return tree.SelectedClient_Nr();
    case kltskProject: return tree.SelectedProject_Nr();
    case kltskUser: return tree.SelectedUser_Nr();
    case kltskCreator: return tree.SelectedCreator_Nr();
    }
    // Reached only with a value outside the enum. The switch has no default, so a compiler can
    // warn when a new getter lacks its case.
    return QString();
}

} // namespace

std::optional<TKLPickerDropRule> KLPickerDropRule(const QString &treeClass, TKLPickerDropKind kind)
{
    const TRuleKey key{treeClass, kind};
    // Registered rules are asked first and replace a built-in one whole; the node kinds are not
    // merged. After registering {5} for the client picker of TqvKLTreeNotes, kind 5 is accepted
    // and the built-in 0 and 4 are not.
    if (auto it = registeredRules().find(key); it != registeredRules().end())
        return it->second;
    if (auto it = builtInRules().find(key); it != builtInRules().end())
        return it->second;
    return std::nullopt;
}

void KLRegisterPickerDropRule(const QString &treeClass, TKLPickerDropKind kind, const TKLPickerDropRule &rule)
{
    registeredRules()[{treeClass, kind}] = rule;
}

// Overwrites all three registered rules of the class, so a rule that differs from the usual ones
// has to be registered after this call.
void KLRegisterPickerDropTree(const QString &treeClass)
{
    KLRegisterPickerDropRule(treeClass, klpdkClient, {{0, 3}, kltskClient});
    KLRegisterPickerDropRule(treeClass, klpdkProject, {{0, 4}, kltskProject});
    KLRegisterPickerDropRule(treeClass, klpdkUser, {{0, 5}, kltskUser});
}

void KLUnregisterPickerDropTree(const QString &treeClass)
{
    // Erasing an absent key does nothing, so a class with one registered rule, or none, may be
    // passed. Built-in rules hidden by a registration take effect again.
    for (TKLPickerDropKind kind : {klpdkClient, klpdkProject, klpdkUser})
        registeredRules().erase({treeClass, kind});
}

bool KLPickerDropAccepts(const TqvKLCustomTree &tree, TKLPickerDropKind kind)
{
    const TVirtualNode *node = tree.FocusedNode();
    if (!node)
        return false;
    const std::optional<TKLPickerDropRule> rule = KLPickerDropRule(tree.ClassName(), kind);
    // Kinds have meaning only together with the tree class: kind 3 goes to the user picker from
    // TqvKLTreeProjects but to the project picker from TqvKLTreeTodo. The class name must match
    // exactly; there is no fallback to a base class.
    return rule && rule->nodeKinds.contains(node->kind);
}

QString KLPickerDropKey(const TqvKLCustomTree &tree, TKLPickerDropKind kind)
{
    if (!KLPickerDropAccepts(tree, kind))
        return QString();
    // The optional is dereferenced without a test because KLPickerDropAccepts has just found a
    // rule for the same class name and kind.
    return selectedKey(tree, KLPickerDropRule(tree.ClassName(), kind)->getter);
}

} // namespace kl
