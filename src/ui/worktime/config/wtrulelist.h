#pragma once
// The overtime-rule list and the break-time rule list: one flat list of the
// live rules, twelve columns, the in-use marks (an inactive rule an active
// week model still uses, an active rule none uses), new, edit, delete, print
// and refresh. Both lists are TqvWTCustomRuleList run by their description
// (wtrulelistmodel.h); the two classes only pick theirs.

#include "wtrulelistmodel.h"

#include "wtmasterlist.h"

#include <functional>

namespace kl {

class TqvWTCustomRuleList : public TqvWTMasterList {
    Q_OBJECT
public:
    TqvWTCustomRuleList(const TWTRuleListDesc &desc, QWidget *parent);

    const TWTRuleListDesc &Desc() const { return m_desc; }

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one rule; a rule that is gone loses its node.
    PVirtualNode AddRuleEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    // The record of the key's node, nullptr for none.
    TWTRuleNodeData *FindByNr(const QString &guid_nr) const;
    static TWTRuleNodeData *Rec(const TVirtualNode *node);

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // Asks once for all selected rules (with `ask`), then cancels each.
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);
    int SelectedRulesCount() const;

    // ---- commands
    TWTRuleCommandState CommandState(const QString &guid_nr) const;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    QString FocusedKey() const override { return SelectedRule_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedRule_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddRuleEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override;
    int PrintCommand() const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list of the rules: every shown column of every rule.
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- properties
    int Count() const;
    QString FilterRulename;
    bool HasFilter() override { return !FilterRulename.isEmpty(); }
    QString SelectedRule_Nr() const;
    void SetSelectedRule_Nr(const QString &guid_nr);
    // Keys of all selected rule nodes joined with ";".
    QString SelectedListRule_Nr() const;
    const TWTRuleNodeData *SelectedData() const { return Rec(FocusedNode()); }

    // The dialogs of new and edit (set by each list to its dialog's openers;
    // a host or a test may answer in their place).
    std::function<bool(QWidget *owner, QString &key)> NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    // A drop-down's menu: the print button's is the tree's print menu; the
    // options menu holds only its header when the toolbar shows no captions.
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;

    // Sorting: names (column 0) and short names (column 1) by the locale,
    // every other column keeps the read order.
    void SortRows() override;

private:
    const TWTRuleListDesc &m_desc;
    QHash<QString, int> m_uses;
};

class TqvWTTreeOvertimeRules : public TqvWTCustomRuleList {
    Q_OBJECT
public:
    explicit TqvWTTreeOvertimeRules(QWidget *parent = nullptr);
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::OvertimeRules; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString SelectedOvertimeRule_Nr() const { return SelectedRule_Nr(); }
    int SelectedOvertimeRulesCount() const { return SelectedRulesCount(); }
    PVirtualNode AddOvertimeRuleEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem)
    {
        return AddRuleEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
};

class TqvWTTreeBreaktimeRules : public TqvWTCustomRuleList {
    Q_OBJECT
public:
    explicit TqvWTTreeBreaktimeRules(QWidget *parent = nullptr);
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::BreaktimeRules; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString SelectedBreaktimeRule_Nr() const { return SelectedRule_Nr(); }
    int SelectedBreaktimeRulesCount() const { return SelectedRulesCount(); }
    PVirtualNode AddBreaktimeRuleEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem)
    {
        return AddRuleEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
};

} // namespace kl
