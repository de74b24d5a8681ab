#pragma once
// TqvKLTreeTextphrases: the text phrases of the signed-in user, listed flat
// and changed in place (group, shortcut, public and active in their cells,
// the text in the memo dialog), created empty and deleted. The picker shows
// the same list read-only. The rules are headless (textphraselist.h,
// textphraseedit.h); this class wires them into the tree.

#include "kl_listreport.h"
#include "klcustomtree.h"
#include "textphraseedit.h"
#include "textphraselist.h"

#include <QSet>

#include <functional>

namespace kl {

struct TKLPrintOptions;
namespace report {
class TKLReportEngine;
}

class TqvKLTreeTextphrases : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeTextphrases(QWidget *parent = nullptr);

    // ---- properties
    // The columns that start visible (TqvKLTreeTextphrasesColumn); a change
    // rebuilds the header.
    QSet<int> ColumnsAvailable() const { return m_columnsAvailable; }
    void SetColumnsAvailable(const QSet<int> &columns);
    int FilterGroupId = kltpGeneral;   // kTextphraseAllGroups: every group
    bool FilterByGroupId = true;
    bool FilterGlobalOnly = false;
    QString FilterText;
    QString FilterUser_nr;
    bool HasFilter() override { return !FilterText.isEmpty(); }

    int Count() const { return RootNodeCount(); }
    QString SelectedTextphrase_nr() const;
    void SetSelectedTextphrase_nr(const QString &textphrase_nr);
    // The keys of the selected phrases joined by ";".
    QString SelectedListtextphrase_nr() const;
    // The focused phrase's text (empty without one).
    QString SelectedText() const;
    PTextphraseRec SelectedData() const { return Rec(FocusedNode()); }
    static PTextphraseRec Rec(const TVirtualNode *node);
    PTextphraseRec FindByNr(const QString &textphrase_nr) const;

    // The memo dialog of the text: preset with the phrase's text; true with
    // the new text on OK. A host or a test may answer in its place.
    std::function<bool(QWidget *owner, QString &text)> TextOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // The key's phrase, else (unless klopDontSelectNodeAfterRead) the first
    // one, focused, selected and scrolled into view.
    void SelectKeyAfterRead(const QString &guid_nr) override;
    // Re-reads one phrase; a phrase that is gone (or inactive now) loses its node.
    PVirtualNode AddTextphraseEntry(const QString &textphrase_nr, bool ReSort, bool SelectItem, bool ClearSel);
    // Removes the phrase's node from the view only.
    bool DeleteNodeByNr(const QString &textphrase_nr);

    // ---- editing
    using TqvKLCustomTree::edit;
    // Whether the cell opens an in-place editor now (the rights asked now).
    bool CanEditCell(const TVirtualNode *node, int column) const;
    // Takes the typed text of a cell: refused (input message, the editor
    // opens again on the cell), unchanged, or stored and written.
    void NewCellText(PVirtualNode node, int column, const QString &text);
    // The text dialog for the focused phrase; true when a new text was stored.
    bool EditSelectedText();

    // ---- commands
    TKLTextphraseCommandState CommandState() const;
    bool CheckEnabled(int command) const;
    void ExecutePopupmenuCommand(int command, const QString &textphrase_nr, QString &result);
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &textphrase_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- printing
    // The list report of the shown phrases: title "Textbausteine", portrait,
    // the visible columns text (filling the width), active, public, shortcut
    // and group, the rows in the list's order.
    TKLTreeListReport PrintList() const;
    // With no phrase nothing prints (false); the report options ("Textphrases")
    // may cancel; then the print and output dialog.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The report options dialog and the print dialog; a host or a test may
    // answer in their place.
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    // The stored header, with the text column shown and filling the width.
    bool ReadUserparams(int configid) override;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetupCellEditing();
    void ApplyNodeTexts(PVirtualNode node);
    void ReopenEditor(int column);

    QSet<int> m_columnsAvailable;
};

} // namespace kl
