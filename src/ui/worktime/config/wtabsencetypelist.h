#pragma once
// TqvWTTreeAbsencetypes: the absence types, flat or grouped by category, all
// changed in place: name, shortcut, active, half day, category and comment in
// their cells, the colour in the colour dialog. A new type is inserted at once
// as "Neu" and named in place. The protected types (the ones the work-time
// rules find by category or fixed key) keep name, active, half day and
// category and cannot be deleted. "Datenbank aktualisieren" puts back the
// built-in types the table lacks.
//
// The rules are headless (wtabsencetyperules.h); this class wires them into
// the tree: reading, grouping, painting, the editors, commands, menus.

#include "wtabsencetyperules.h"
#include "wtmasterlist.h"

#include <QColor>
#include <QSet>

#include <functional>
#include <memory>

namespace kl {

// The option that makes grouping available (button, menu, expand and collapse).
enum TqvWTTreeAbsencetypesOptionExt : int { wtoeabtShowGroupBy };

class TqvWTTreeAbsencetypes : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeAbsencetypes(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Absencetypes; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    QString FilterAbsencetypename;
    bool HasFilter() override { return !FilterAbsencetypename.isEmpty(); }
    TqvWTTreeAbsencetypesGroupBy GroupBy = wtgbabtNone;
    // "Kategorie" while grouped, else empty.
    QString GroupByText() const;
    // wtoeabtShowGroupBy makes grouping available.
    bool ShowGroupBy = false;
    // The columns shown (by TqvWTTreeAbsencetypesColumn); all by default. A
    // change rebuilds the header.
    QSet<int> ColumnsAvailable() const { return m_columnsAvailable; }
    void SetColumnsAvailable(const QSet<int> &columns);
    // Types listed (group rows not counted).
    int Count() const;
    QString SelectedAbsencetype_Nr() const;
    void SetSelectedAbsencetype_Nr(const QString &guid_nr);
    // Keys of all selected types joined with ";".
    QString SelectedListAbsencetype_Nr() const;
    int SelectedAbsencetypeCount() const;
    PWTAbsencetypeRec SelectedData() const { return Rec(FocusedNode()); }

    // The record of a node, nullptr for none.
    static PWTAbsencetypeRec Rec(const TVirtualNode *node);

    // The colour dialog: preset with the type's colour; true with the chosen
    // colour on OK. A host or a test may answer in its place.
    std::function<bool(QWidget *owner, QColor &color)> ColorOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one type; a type that is gone loses its node.
    PVirtualNode AddAbsencetypeEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PWTAbsencetypeRec FindByNr(const QString &guid_nr) const;
    bool DeleteNodeByNr(const QString &guid_nr) override;
    // Sorting: names (column 0) by the locale within the category groups;
    // every other column keeps the order of the query.
    void SortRows() override;

    // ---- editing
    using TqvWTMasterList::edit;
    // Whether the cell of the node opens an editor now (the rights asked now).
    bool CanEditCell(const TVirtualNode *node, int column) const;
    // Takes the typed text of a cell: refused (input message, the editor opens
    // again), unchanged, or stored and written.
    void NewCellText(PVirtualNode node, int column, const QString &text);
    // The colour dialog for the focused type; true when a new colour was stored.
    bool SelectColor();

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTAbsencetypeCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Abwesenheitsarten": the shown columns but the colour,
    // under their category while the list groups.
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- TqvWTMasterList
    QString FocusedKey() const override { return SelectedAbsencetype_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedAbsencetype_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddAbsencetypeEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitAbsencetype; }
    int PrintCommand() const override { return pmcabtPrint; }
    int LastCommand() const override { return pmcabtGroupByCategory; }

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    struct TNodeData {
        TWTAbsencetypeRec rec;
        int readorder = 0;   // position in the read (the SQL order)
    };
    static TNodeData *Data(const TVirtualNode *node);
    void SetupCellEditing();
    void ApplyNodeTexts(PVirtualNode node);
    // The group node of the category, made at the top level when missing.
    PVirtualNode GroupNode(int category);
    void FillGroupByMenu(QMenu *menu, QAction *parent);

    QSet<int> m_columnsAvailable;
    QString m_lastGroupKey;
    PVirtualNode m_lastGroup = nullptr;
};

} // namespace kl
