#pragma once
// The two lists of the price table dialog: TqvKLTreePricetableDays (the day
// and time factors) and TqvKLTreePricegroupRates (the rates of the price
// groups). Both show the rows of one price table (MasterPricetable_Nr), are
// edited cell by cell and write each accepted cell at once; a refused text
// goes to InputMessage and the editor opens again. The rules are headless
// (pricetabledays.h, pricegrouprates.h); these classes only wire them in.

#include "klcustomtree.h"
#include "pricegrouprates.h"
#include "pricetabledays.h"
#include "pricetablelists.h"

#include <QList>
#include <QString>

#include <functional>

namespace kl {

namespace report {
class TKLReportEngine;
}
struct TKLPrintOptions;
struct TKLReportOptions;

// What the two lists share: the master table, the read from the rules, the
// cell editing loop and the toolbar of New, Delete and Print.
class TqvKLPricetableListTree : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLPricetableListTree(QWidget *parent = nullptr);

    QString MasterPricetable_Nr() const { return m_master; }
    // A different key is kept and, with RereadOnMasterChanged, read.
    void SetMasterPricetable_Nr(const QString &pricetable_nr);
    int Count() const { return RootNodeCount(); }

    // The rows shown: all, those of active rules (groups), or of inactive ones.
    TKLPricetableFilterStatus FilterStatus = klfspgAll;
    // After a filter command changed FilterStatus (before the list reads).
    std::function<void()> OnFilterStatusChanged;

    // ---- commands (the list's tags, pricetablelists.h)
    virtual TKLPricetableList ListKind() const = 0;
    TKLPricetableListState CommandState() const;
    bool CheckEnabled(TKLPricetableCommand command) const;
    // Runs the command of the tag (data: the price group of a new rate);
    // the rights count when it runs; OnAfterExecuteCommand follows.
    void ExecutePopupmenuCommand(int tag, const QString &data = QString());
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    // The columns that must stay are shown disabled in the column chooser.
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;

    using TqvKLCustomTree::edit;
    bool Read(const QString &Guid_Nr = QString()) override;
    // Takes the typed text of a cell: refused (input message, the editor
    // opens again on the cell) or stored and written.
    void NewCellText(PVirtualNode node, int column, const QString &text);
    void CreateHeader() override;
    void CreateToolbar() override;
    void DisplayStatus() override;

    // The key of the focused row; empty without one.
    virtual QString SelectedKey() const = 0;
    void SelectKey(const QString &key);

    // The printed lists go through the report options and the print dialog;
    // a host or a test may answer in the place of either dialog.
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    // The identity of the master table, for the subtitle of a print.
    QString MasterPricetable_id_nr;

protected:
    struct TColumnDef {
        const char16_t *caption;
        int width;
        int minWidth;
        bool visible;
        Qt::Alignment align;
    };
    virtual QList<TColumnDef> Columns() const = 0;
    // The rows of the master table as nodes (the tree is empty before).
    virtual void AddRows() = 0;
    virtual void ApplyNodeTexts(PVirtualNode node) = 0;
    virtual bool CanEditCell(const TVirtualNode *node, int column) const = 0;
    virtual TKLPriceEditStep EditText(const TVirtualNode *node, int column, const QString &text) const = 0;
    // Writes the step and puts it into the node's record; false when not written.
    virtual bool WriteStep(PVirtualNode node, int column, const TKLPriceEditStep &step) = 0;
    // After a read or an accepted edit (the day list marks its overlaps).
    virtual void RecalcGroupSum() {}
    virtual void SetupEditors() {}
    // The toolbar's buttons: New (with the rate list's group menu), Delete, Print.
    virtual QString NewCaption() const = 0;
    virtual QString DeleteHint() const = 0;
    virtual QString PrintHint() const = 0;
    virtual void RunNew() = 0;
    virtual bool RunDelete(const QString &key) = 0;
    // The order of two rows by a column (below 0: a first).
    virtual int CompareRows(const TVirtualNode *a, const TVirtualNode *b, int column) const = 0;
    // "&Bearbeiten": the host's OnActionEditClicked, else the focused cell's
    // editor (the rows have no dialog; their cells are edited in place).
    void RunEdit();
    // Lists without a print of their own show no print button.
    virtual bool HasPrint() const { return false; }
    virtual bool RunPrint() { return false; }

    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void ReopenEditor(int column);
    void EditCell(const QString &key, int column);

    // A column of a printed list and the print of the rows (texts in the
    // columns' order) with the title, the report options' name and the
    // master table's name valid today as subtitle; nothing without rows.
    struct TPrintedColumn {
        QString caption;
        double widthCm;
        QString field;
        Qt::Alignment align;   // left, right or centred
    };
    bool PrintRows(const QString &title, const QString &reportname, const QList<TPrintedColumn> &columns,
                   const QList<QStringList> &rows);

    QString m_master;

private:
    void toolbarCommand(int tag);
    int TagOf(TKLPricetableCommand command) const { return KLPricetableCommandTag(ListKind(), command); }
};

class TqvKLTreePricetableDays : public TqvKLPricetableListTree {
public:
    explicit TqvKLTreePricetableDays(QWidget *parent = nullptr);
    TKLPricetableList ListKind() const override { return TKLPricetableList::Days; }

    static PPricetableDayRec Rec(const TVirtualNode *node);
    PPricetableDayRec FindByNr(const QString &pricetableday_nr) const;
    QString SelectedKey() const override;
    QList<TPricetableDayRec> Rows() const;
    // A new rule (Monday to Friday, the whole day, factor 1) with its "Tag
    // von" cell open; false without the create right or master.
    bool NewRule();
    bool DeleteByNr(const QString &pricetableday_nr, bool ask);

    // The list printed through the print dialog: title "Tagesfaktoren", the
    // table's extended name as subtitle; nothing without rows; the report
    // options ("PricetableDays") may cancel.
    bool Print(const QString &guid_nr, bool Preview) override;

protected:
    QList<TColumnDef> Columns() const override;
    void AddRows() override;
    void ApplyNodeTexts(PVirtualNode node) override;
    bool CanEditCell(const TVirtualNode *node, int column) const override;
    TKLPriceEditStep EditText(const TVirtualNode *node, int column, const QString &text) const override;
    bool WriteStep(PVirtualNode node, int column, const TKLPriceEditStep &step) override;
    void RecalcGroupSum() override;
    void SetupEditors() override;
    QString NewCaption() const override { return QStringLiteral("Neuer Tagesfaktor"); }
    QString DeleteHint() const override { return QStringLiteral("Tagesfaktor löschen"); }
    QString PrintHint() const override { return QStringLiteral("Tagesfaktoren drucken"); }
    void RunNew() override { NewRule(); }
    bool RunDelete(const QString &key) override { return DeleteByNr(key, true); }
    bool HasPrint() const override { return true; }
    bool RunPrint() override { return Print(QString(), true); }
    int CompareRows(const TVirtualNode *a, const TVirtualNode *b, int column) const override;
};

class TqvKLTreePricegroupRates : public TqvKLPricetableListTree {
public:
    explicit TqvKLTreePricegroupRates(QWidget *parent = nullptr);
    TKLPricetableList ListKind() const override { return TKLPricetableList::Rates; }

    static PPricegroupRateRec Rec(const TVirtualNode *node);
    PPricegroupRateRec FindByNr(const QString &pricegrouprate_nr) const;
    QString SelectedKey() const override;
    // A rate of the group with its "Preis pro Einheit" cell open.
    bool NewRateFromPricegroup(const QString &pricegroup_nr);
    bool DeleteByNr(const QString &pricegrouprate_nr, bool ask);
    QList<TPricegroupRateRec> Rows() const;

    // The list printed through the print dialog: title "Abrechnungssätze",
    // the shown columns in the header's order, the table's extended name as
    // subtitle; nothing without rows; the report options ("PricegroupRates")
    // may cancel.
    bool Print(const QString &guid_nr, bool Preview) override;

protected:
    QList<TColumnDef> Columns() const override;
    void AddRows() override;
    void ApplyNodeTexts(PVirtualNode node) override;
    bool CanEditCell(const TVirtualNode *node, int column) const override;
    TKLPriceEditStep EditText(const TVirtualNode *node, int column, const QString &text) const override;
    bool WriteStep(PVirtualNode node, int column, const TKLPriceEditStep &step) override;
    void SetupEditors() override;
    QString NewCaption() const override { return QStringLiteral("Neuer Abrechnungssatz"); }
    QString DeleteHint() const override { return QStringLiteral("Abrechnungssatz löschen"); }
    QString PrintHint() const override { return QStringLiteral("Abrechnungssätze drucken"); }
    // The active groups without a rate here, as a menu below the button.
    void RunNew() override;
    bool RunDelete(const QString &key) override { return DeleteByNr(key, true); }
    bool HasPrint() const override { return true; }
    bool RunPrint() override { return Print(QString(), true); }
    int CompareRows(const TVirtualNode *a, const TVirtualNode *b, int column) const override;
};

} // namespace kl
