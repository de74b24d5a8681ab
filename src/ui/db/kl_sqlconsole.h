#pragma once
// The SQL console: four statement pages, a result grid whose rows can be
// edited, menus with the standard queries and macros, and XML import and
// export. Reading needs the right "Daten exportieren", writing and the XML
// import also "Daten importieren".

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace kl {

class TKLADConnection;
class TKLADQuery;
class TqvWizardheader;

// The rows of the console's query as a table; edits go into the query's edit
// buffer (the query is put into edit state), Post writes them.
class TKLSQLConsoleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TKLSQLConsoleModel(TKLADQuery &query, QObject *parent = nullptr);
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Call after the query opened, closed or changed its rows.
    void Reload();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Clears the field of the cell to NULL (edit state first).
    void SetNull(const QModelIndex &index);

Q_SIGNALS:
    void stateChanged();

private:
    TKLADQuery &m_query;
    bool m_readOnly = true;
};

class TfrmSQLConsole : public QDialog {
    Q_OBJECT
public:
    // The console on the connection (none: the main connection). readOnly and
    // mayImport come from the rights (see KLSQLConsoleAccess).
    TfrmSQLConsole(QWidget *owner, bool readOnly, bool mayImport, TKLADConnection *adc = nullptr);
    ~TfrmSQLConsole() override;

    bool ReadOnly() const { return m_readOnly; }
    // The memo of the active page (the first when none is active).
    QPlainTextEdit *ActiveMemo() const;
    QPlainTextEdit *Memo(int index) const { return m_memos[index]; }
    TKLADQuery &Query() { return *m_query; }
    QGroupBox *ResultGroup() const { return m_gbResult; }
    QGroupBox *SQLGroup() const { return m_gbSQL; }

    // "&Ausführen": cleans and runs the active text.
    void Execute();
    // Puts the text into the active memo (replacing it) and runs it.
    void RunText(const QString &sql);
    // Enables the buttons and menu items for the text, the mode and the query.
    void UpdateControls();
    // The menu actions.
    void ImportXML();
    void ExportXML();
    void DeleteRecord();
    void InsertMacro(const QString &macro);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void loadSettings();
    // The stored height of the statement group, once the splitter has its size.
    void applySQLHeight();
    void storeSettings();
    void sizeColumns();
    void afterQueryChange();

    bool m_readOnly;
    bool m_mayImport;
    bool m_stored = false;
    int m_sqlHeight = 200;
    std::unique_ptr<TKLADQuery> m_query;
    TKLSQLConsoleModel *m_model = nullptr;
    TqvWizardheader *m_header = nullptr;
    QGroupBox *m_gbSQL = nullptr;
    QGroupBox *m_gbResult = nullptr;
    QTabWidget *m_pcSQL = nullptr;
    QPlainTextEdit *m_memos[4] = {};
    QSplitter *m_splitter = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_paNavigator = nullptr;
    QPushButton *m_btnExecute = nullptr;
    QPushButton *m_btnCreateGUID = nullptr;
    QToolButton *m_btnQuery = nullptr;
    QToolButton *m_btnExportQueryXML = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnPost = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_btnHelp = nullptr;
    QMenu *m_pmQuery = nullptr;
    QMenu *m_pmImportExport = nullptr;
    QMenu *m_pmGrid = nullptr;
    QAction *m_actImport = nullptr;
    QAction *m_actExport = nullptr;
};

// Opens the console modally with the text (run at once when not empty), in
// read-only mode or writable, on the connection (none: the main connection).
// The current user's rights decide: without "Daten exportieren" a message
// names the right and nothing opens (false); without "Daten importieren" the
// console opens read-only without the XML import.
bool ShowSQLConsole(QWidget *owner, const QString &sql, bool readOnly, TKLADConnection *adc = nullptr);

} // namespace kl
