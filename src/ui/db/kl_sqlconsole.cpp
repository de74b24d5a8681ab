/*
 * Runs SQL typed into one of four text pages and shows the result in a grid that can be edited
 * unless the console is read-only. One TKLADQuery is the shared state: Execute() runs the text on
 * it, TKLSQLConsoleModel reads cells straight from it, and the navigator buttons append, post,
 * cancel or delete on it. The model holds no copy, so changes made to the query outside the model
 * must be followed by Reload(), whose stateChanged signal leads to UpdateControls().
 * ShowSQLConsole() checks the user's access first and then runs the dialog; texts, height and
 * placement are stored when it hides or closes.
 */
#include "kl_sqlconsole.h"

#include "guidtext.h"
#include "kl_exceptions.h"
#include "kl_formplacement.h"
#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "kl_xmltable.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "sqlconsole.h"
#include "sqlconsoleaccess.h"
#include "sysinfo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kFormName = QStringLiteral("frmSQLConsole");
const QString kRegSection = QStringLiteral("SQLConsole");
const QString kHeightKey = QStringLiteral("gbSQL.Height");
constexpr int kDefaultSQLHeight = 200;

// Page indexes start at 0 and the stored names at 1: index 0 gives "sql1", index 3 gives "sql4".
QString memoKey(int index)
{
    return QStringLiteral("sql%1").arg(index + 1);
}

// NULL and an empty string look the same in the grid, since both become empty text.
QString cellText(const QVariant &value)
{
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}

// True while the query holds changes to a record, existing or new, that have been neither posted
// nor cancelled.
bool editing(const TKLADQuery &query)
{
    return query.State() == TKLDataSetState::dsEdit || query.State() == TKLDataSetState::dsInsert;
}

} // namespace

// ---- the grid's model

TKLSQLConsoleModel::TKLSQLConsoleModel(TKLADQuery &query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
}

// The rows, columns and values come live from the query, so a full reset is how the view learns of
// a new result. A reset also drops the view's current cell; callers that need one must set it
// afterwards.
void TKLSQLConsoleModel::Reload()
{
    beginResetModel();
    endResetModel();
    Q_EMIT stateChanged();
}

int TKLSQLConsoleModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query.Active())
        return 0;
    // A record being inserted is not yet part of RecordCount(), so it gets an extra row at the
    // end: with 5 records the grid shows 6 rows, and row 5 (counted from 0) is the new one.
    return m_query.RecordCount() + (m_query.State() == TKLDataSetState::dsInsert ? 1 : 0);
}

int TKLSQLConsoleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query.Active() ? 0 : m_query.FieldCount();
}

QVariant TKLSQLConsoleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int row = index.row();
    // The row being edited takes its values from the field buffer, so that unsaved input is
    // visible; other rows come from the fetched records. RecNo() counts from 1 and grid rows from
    // 0: record 3 is row 2.
    const bool editedRow = (m_query.State() == TKLDataSetState::dsEdit && row == m_query.RecNo() - 1)
                           || (m_query.State() == TKLDataSetState::dsInsert && row == m_query.RecordCount());
    const QVariant value = editedRow ? m_query.Fields(index.column()).Value() : m_query.RowValue(row, index.column());
    return cellText(value);
}

QVariant TKLSQLConsoleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < m_query.FieldCount() ? m_query.FieldNames().value(section) : QVariant();
}

Qt::ItemFlags TKLSQLConsoleModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the view opens no editor on a cell. The read-only case is checked again in
    // setData().
    if (!m_readOnly && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

// Writes into the query's edit buffer only; nothing is posted here. The first changed cell of a
// row puts the query into edit state, further cells of that row add to the same edit, and the Post
// or Cancel button ends it.
bool TKLSQLConsoleModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_readOnly || role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    const bool insertRow = m_query.State() == TKLDataSetState::dsInsert && row == m_query.RecordCount();
    if (!insertRow) {
        if (m_query.State() == TKLDataSetState::dsEdit && row != m_query.RecNo() - 1)
            return false;   // another row is being edited: save or discard it first
        // While a new record is pending, only its own row accepts input. Moving to an existing row
        // would leave the record that is being inserted.
        if (m_query.State() == TKLDataSetState::dsInsert)
            return false;
        // MoveTo() takes record numbers from 1, so row 0 is record 1. The query has to stand on
        // the row's record before Edit(), as Fields() refers to the current record.
        m_query.MoveTo(row + 1);
        m_query.Edit();
    }
    m_query.Fields(index.column()).SetValue(value);
    Q_EMIT dataChanged(index, index);
    // Lets the form enable or disable its buttons now that the query may have entered edit state.
    Q_EMIT stateChanged();
    return true;
}

void TKLSQLConsoleModel::SetNull(const QModelIndex &index)
{
    if (m_readOnly || !index.isValid())
        return;
    if (!editing(m_query)) {
        m_query.MoveTo(index.row() + 1);
        m_query.Edit();
    }
    // Clear() is used because input through setData() always arrives as a value; typing nothing
    // into a cell is not the same request as setting it to NULL.
    m_query.Fields(index.column()).Clear();
    Q_EMIT dataChanged(index, index);
    Q_EMIT stateChanged();
}

// ---- the form

TfrmSQLConsole::TfrmSQLConsole(QWidget *owner, bool readOnly, bool mayImport, TKLADConnection *adc)
    : QDialog(owner, Qt::Window), m_readOnly(readOnly), m_mayImport(mayImport && !readOnly),
      m_query(std::make_unique<TKLADQuery>(adc ? adc : KLDBMainConnection()))
{
    // The query was already created in the initialiser list, on the given connection or else the
    // main one, because the model and the menus below need it. Import permission is dropped there
    // for a read-only console, so m_mayImport implies that writing is allowed.
    setObjectName(kFormName);
    setProperty("klClassName", QStringLiteral("TfrmSQLConsole"));
    setWindowTitle(QStringLiteral("SQL-Konsole"));
    resize(820, 620);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    m_header = new TqvWizardheader(this);
    m_header->setObjectName(QStringLiteral("qvWizardheader"));
    m_header->setFixedHeight(59);
    m_header->SetTitel(QStringLiteral("SQL-Konsole"));
    m_header->SetText({m_readOnly ? QStringLiteral("Nur-Lese-Modus: Sie können nur SELECT-Statements ausführen.")
                                  : QStringLiteral("SQL-Kommandos direkt auf der Datenbank ausführen.")});
    layout->addWidget(m_header);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    layout->addWidget(body, 1);

    // The statement group: toolbar and four pages.
    m_gbSQL = new QGroupBox(QStringLiteral("&SQL-Kommando"), body);
    m_gbSQL->setObjectName(QStringLiteral("gbSQL"));
    auto *sqlLayout = new QVBoxLayout(m_gbSQL);
    auto *toolbar = new QHBoxLayout;
    m_btnCreateGUID = new QPushButton(QStringLiteral("GUID erzeugen"), m_gbSQL);
    m_btnCreateGUID->setObjectName(QStringLiteral("btnCreateGUID"));
    m_btnCreateGUID->setToolTip(QStringLiteral("GUID erzeugen und in die Zwischenablage kopieren"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and plain Enter would then
    // click one of them. It is switched off for the buttons of this form.
    m_btnCreateGUID->setAutoDefault(false);
    auto *hint = new QLabel(QStringLiteral("Ausführen = Strg+Enter"), m_gbSQL);
    hint->setObjectName(QStringLiteral("lbExecHint"));
    m_btnExecute = new QPushButton(QStringLiteral("&Ausführen"), m_gbSQL);
    m_btnExecute->setObjectName(QStringLiteral("btnExecute"));
    m_btnExecute->setToolTip(QStringLiteral("Ausführen (Strg+Enter)"));
    m_btnExecute->setAutoDefault(false);
    m_btnQuery = new QToolButton(m_gbSQL);
    m_btnQuery->setObjectName(QStringLiteral("btnQuery"));
    m_btnQuery->setText(QStringLiteral("Abfragen"));
    m_btnQuery->setToolTip(QStringLiteral("Standard SQL-Abfragen ausführen"));
    m_btnQuery->setPopupMode(QToolButton::InstantPopup);
    m_btnExportQueryXML = new QToolButton(m_gbSQL);
    m_btnExportQueryXML->setObjectName(QStringLiteral("btnExportQueryXML"));
    m_btnExportQueryXML->setText(QStringLiteral("Import/Export"));
    m_btnExportQueryXML->setToolTip(QStringLiteral("Abfrage in XML exportieren"));
    m_btnExportQueryXML->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(m_btnCreateGUID);
    toolbar->addStretch(1);
    toolbar->addWidget(hint);
    toolbar->addWidget(m_btnExecute);
    toolbar->addWidget(m_btnQuery);
    toolbar->addWidget(m_btnExportQueryXML);
    sqlLayout->addLayout(toolbar);
    m_pcSQL = new QTabWidget(m_gbSQL);
    m_pcSQL->setObjectName(QStringLiteral("pcSQL"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 4; ++i) {
        auto *memo = new QPlainTextEdit(m_pcSQL);
        memo->setObjectName(QStringLiteral("memSQL%1").arg(i + 1));
        memo->setFont(fixed);
        // The filter sees key presses before the memo does, which lets eventFilter() take
        // Ctrl+Enter, F5 and Escape away from the editor.
        memo->installEventFilter(this);
        connect(memo, &QPlainTextEdit::textChanged, this, &TfrmSQLConsole::UpdateControls);
        m_memos[i] = memo;
        m_pcSQL->addTab(memo, QStringLiteral("SQL %1").arg(i + 1));
        m_pcSQL->widget(i)->setProperty("tabName", QStringLiteral("tsSQL%1").arg(i + 1));
    }
    sqlLayout->addWidget(m_pcSQL, 1);
    // Connected only after the pages are added: adding the first tab changes the current index,
    // and UpdateControls() would then use buttons and menu actions that do not exist yet.
    connect(m_pcSQL, &QTabWidget::currentChanged, this, [this] {
        ActiveMemo()->setFocus();
        UpdateControls();
    });

    // The result group: grid and navigator.
    m_gbResult = new QGroupBox(QStringLiteral("&Ergebnismenge"), body);
    m_gbResult->setObjectName(QStringLiteral("gbResult"));
    auto *resultLayout = new QVBoxLayout(m_gbResult);
    m_model = new TKLSQLConsoleModel(*m_query, this);
    m_model->SetReadOnly(m_readOnly);
    connect(m_model, &TKLSQLConsoleModel::stateChanged, this, &TfrmSQLConsole::UpdateControls);
    m_grid = new QTableView(m_gbResult);
    m_grid->setObjectName(QStringLiteral("dbgrResult"));
    m_grid->setModel(m_model);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Row height follows the font: a font height of 16 gives rows of 22 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    if (m_readOnly)
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultLayout->addWidget(m_grid, 1);
    m_paNavigator = new QWidget(m_gbResult);
    m_paNavigator->setObjectName(QStringLiteral("paNavigator"));
    auto *navLayout = new QHBoxLayout(m_paNavigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    // Appends the button to the navigator's layout, so the order of the calls below is the order
    // from left to right.
    const auto navButton = [&](const char *name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, m_paNavigator);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        navLayout->addWidget(b);
        return b;
    };
    m_btnAdd = navButton("btnAdd", QStringLiteral("Neu"), QStringLiteral("Neuen Datensatz hinzufügen"));
    m_btnDelete = navButton("btnDelete", QStringLiteral("Löschen"), QStringLiteral("Datensatz löschen"));
    m_btnPost = navButton("btnPost", QStringLiteral("&Speichern"), QStringLiteral("Änderungen speichern"));
    m_btnCancel = navButton("btnCancel", QStringLiteral("Verwerfen"), QStringLiteral("Änderungen verwerfen"));
    navLayout->addStretch(1);
    resultLayout->addWidget(m_paNavigator);

    m_splitter = new QSplitter(Qt::Vertical, body);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_gbSQL);
    m_splitter->addWidget(m_gbResult);
    // Only the result panel has a stretch factor, so extra height from enlarging the window goes
    // to the grid and the SQL part keeps its size.
    m_splitter->setStretchFactor(1, 1);
    bodyLayout->addWidget(m_splitter, 1);

    auto *paButtons = new QWidget(body);
    paButtons->setObjectName(QStringLiteral("paButtons"));
    auto *buttonsLayout = new QHBoxLayout(paButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addStretch(1);
    m_btnClose = new QPushButton(QStringLiteral("Schließen"), paButtons);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAutoDefault(false);
    m_btnHelp = new QPushButton(QStringLiteral("Hilfe"), paButtons);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    m_btnHelp->setAutoDefault(false);
    buttonsLayout->addWidget(m_btnClose);
    buttonsLayout->addWidget(m_btnHelp);
    bodyLayout->addWidget(paButtons);

    // Has to run before loadSettings(): filling the memos fires textChanged, and UpdateControls()
    // then uses the import and export actions created here.
    buildMenus();

    connect(m_btnExecute, &QPushButton::clicked, this, &TfrmSQLConsole::Execute);
    connect(m_btnCreateGUID, &QPushButton::clicked, this,
            [] { QApplication::clipboard()->setText(NewGuidString()); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_btnAdd, &QPushButton::clicked, this, [this] {
        m_query->Append();
        afterQueryChange();
        // The reload has just cleared the current cell. The pending record is the last row, so the
        // first cell of that row becomes the current one.
        m_grid->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
    });
    connect(m_btnPost, &QPushButton::clicked, this, [this] {
        try {
            m_query->Post();
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
        }
        // Runs after a failed Post as well, so the grid and buttons show whatever state the query
        // was left in.
        afterQueryChange();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        m_query->Cancel();
        afterQueryChange();
    });
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmSQLConsole::DeleteRecord);

    TKLWidgetForm form(this);
    RestoreFormPlacement(&form, true);
    // Setting the texts calls UpdateControls() through textChanged, so every control it touches
    // must exist by now. The height is only remembered here; applySQLHeight() uses it when the
    // window is shown.
    loadSettings();
    m_memos[0]->setFocus();
    UpdateControls();
}

TfrmSQLConsole::~TfrmSQLConsole()
{
    // The model reads the query, which goes before the child widgets do.
    m_grid->setModel(nullptr);
}

void TfrmSQLConsole::buildMenus()
{
    m_pmQuery = new QMenu(this);
    m_pmQuery->setObjectName(QStringLiteral("pmQuery"));
    // Read once and captured by the two actions below, so the catalogue statements fit the kind of
    // database this console was opened on.
    const int type = KLDBQueryDatabasetype(m_query.get());
    m_pmQuery->addAction(QStringLiteral("Tabellennamen"), this, [this, type] { RunText(KLDBSQLConsoleTableNamesSQL(type)); });
    m_pmQuery->addAction(QStringLiteral("Tabelleninfos"), this, [this, type] { RunText(KLDBSQLConsoleTableInfoSQL(type)); });
    m_pmQuery->addSeparator();
    // The lambda copies the statement text, since the loop variable is gone by the time the action
    // is triggered.
    for (const TKLSQLConsoleStandardQuery &q : KLDBSQLConsoleStandardQueries())
        m_pmQuery->addAction(q.caption, this, [this, sql = q.sql] { RunText(sql); });
    m_pmQuery->addSeparator();
    // These entries insert into the text at the cursor through InsertMacro(); the entries above
    // replace the whole page and run it.
    QMenu *macros = m_pmQuery->addMenu(QStringLiteral("Variable einfügen"));
    for (const TKLSQLConsoleStandardQuery &m : KLDBSQLConsoleMacroInserts())
        macros->addAction(m.caption, this, [this, macro = m.sql] { InsertMacro(macro); });
    m_btnQuery->setMenu(m_pmQuery);

    m_pmImportExport = new QMenu(this);
    m_pmImportExport->setObjectName(QStringLiteral("pmImportExport"));
    m_actImport = m_pmImportExport->addAction(QStringLiteral("Importieren aus XML"), this, &TfrmSQLConsole::ImportXML);
    m_actImport->setObjectName(QStringLiteral("miImportXML"));
    m_actExport = m_pmImportExport->addAction(QStringLiteral("Exportieren in XML"), this, &TfrmSQLConsole::ExportXML);
    m_actExport->setObjectName(QStringLiteral("miExportXML"));
    m_btnExportQueryXML->setMenu(m_pmImportExport);

    m_pmGrid = new QMenu(this);
    m_pmGrid->setObjectName(QStringLiteral("pmGrid"));
    QAction *setNull = m_pmGrid->addAction(QStringLiteral("Feldwert auf NULL setzen"), this, [this] {
        // An exception must not leave a slot and travel through Qt's event loop, so it ends here
        // as a message.
        try {
            m_model->SetNull(m_grid->currentIndex());
        } catch (const std::exception &e) {
            ShowMessageOwner(this, QString::fromUtf8(e.what()), QString(), TMsgDlgType::mtError);
        }
    });
    setNull->setEnabled(!m_readOnly);
    m_pmGrid->addAction(QStringLiteral("Kopieren"), this, [this] {
        const QModelIndex index = m_grid->currentIndex();
        if (index.isValid())
            QApplication::clipboard()->setText(m_model->data(index, Qt::DisplayRole).toString());
    });
    // For a scroll area such as the table view, Qt reports the position in viewport coordinates.
    // Mapping from the grid itself would shift the menu by the size of the headers.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pmGrid->popup(m_grid->viewport()->mapToGlobal(pos)); });
}

QPlainTextEdit *TfrmSQLConsole::ActiveMemo() const
{
    const int page = m_pcSQL->currentIndex();
    // A tab widget without a current page reports -1; the first memo is used then, so the result
    // is always one of the four.
    return m_memos[page < 0 ? 0 : page];
}

// A page with no stored text starts empty. The height has a lower limit of 80 pixels: a stored 30
// becomes 80, while 200 applies when nothing is stored.
void TfrmSQLConsole::loadSettings()
{
    for (int i = 0; i < 4; ++i)
        m_memos[i]->setPlainText(ReadAppRegValue(kRegSection, memoKey(i), TVariant(QString())).toString());
    m_sqlHeight = qMax(80, KLReadUserParam(kFormName, kHeightKey, TVariant(kDefaultSQLHeight)).toInt());
}

void TfrmSQLConsole::applySQLHeight()
{
    // Brings the geometry up to date first, so that the splitter's sizes are the real ones and not
    // those from before the layout.
    if (layout())
        layout()->activate();
    const QList<int> sizes = m_splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // The stored height is applied only if something remains for the result panel: with a total of
    // 500 and a stored 200 the panels get 200 and 300. With a total of 150 the current division
    // stays.
    if (total > m_sqlHeight)
        m_splitter->setSizes({m_sqlHeight, total - m_sqlHeight});
}

// Counterpart of loadSettings() and RestoreFormPlacement(). It writes the text of all four pages,
// including statements put there by RunText(), and the present height of the SQL group.
void TfrmSQLConsole::storeSettings()
{
    TKLWidgetForm form(this);
    StoreFormPlacement(&form);
    KLWriteUserParam(kFormName, kHeightKey, TVariant(m_gbSQL->height()));
    for (int i = 0; i < 4; ++i)
        WriteAppRegValue(kRegSection, memoKey(i), TVariant(m_memos[i]->toPlainText()));
}

// The one place that sets the enabled state of these buttons and actions. It only collects the
// facts; KLSQLConsoleControls() makes the decision. Text changes, page changes and the model's
// stateChanged signal all lead here.
void TfrmSQLConsole::UpdateControls()
{
    TKLSQLConsoleState state;
    state.text = ActiveMemo()->toPlainText();
    state.readOnly = m_readOnly;
    state.mayImport = m_mayImport;
    state.queryOpen = m_query->Active();
    // IsEmpty() is asked only of an open query.
    state.queryHasRows = m_query->Active() && !m_query->IsEmpty();
    state.editing = editing(*m_query);
    const TKLSQLConsoleControls c = KLSQLConsoleControls(state);
    m_btnExecute->setEnabled(c.execute);
    m_actExport->setEnabled(c.exportXml);
    m_actImport->setEnabled(c.importXml);
    m_btnAdd->setEnabled(c.add);
    m_btnDelete->setEnabled(c.remove);
    m_btnPost->setEnabled(c.post);
    m_btnCancel->setEnabled(c.cancel);
}

void TfrmSQLConsole::afterQueryChange()
{
    // UpdateControls() needs no call of its own here: Reload() emits stateChanged, which is
    // connected to it.
    m_model->Reload();
}

// Replaces the text of the active page and runs it. Setting the text fires textChanged, and
// UpdateControls() runs directly within that call, so the button's state below already belongs to
// the new statement.
void TfrmSQLConsole::RunText(const QString &sql)
{
    ActiveMemo()->setPlainText(sql);
    if (m_btnExecute->isEnabled())
        Execute();
    else if (m_readOnly)
        ShowMessageOwner(this, QString::fromUtf16(KLSQLConsoleOnlySelect), QString(), TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
}

// Runs the whole text of the active page, not just a selection. The outcome comes back as
// run.kind: a result or an executed command sets the group's title, a refusal or failure shows a
// message and leaves the title empty.
void TfrmSQLConsole::Execute()
{
    m_gbResult->setTitle(QString());
    QPlainTextEdit *memo = ActiveMemo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->Reload();
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*m_query, memo->toPlainText(), m_readOnly);
    QString shown = run.text;
    // The memo returns its text with '\n' alone. Without this step a text with "\r\n" would always
    // count as changed.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The memo is written only when the run has changed the text, because setPlainText() resets
    // the cursor and the undo history.
    if (shown != memo->toPlainText())
        memo->setPlainText(shown);
    afterQueryChange();
    // Restored before the messages below, so that no dialog appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    switch (run.kind) {
    case TKLSQLConsoleRun::Opened:
        m_gbResult->setTitle(run.caption);
        // Large results keep their column widths and get no current cell here: 999 rows are sized,
        // 1000 are not.
        if (run.rows < 1000)
            sizeColumns();
        break;
    case TKLSQLConsoleRun::Executed:
        m_gbResult->setTitle(run.caption);
        break;
    case TKLSQLConsoleRun::Refused:
        ShowMessageOwner(this, run.message, QString(), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        break;
    case TKLSQLConsoleRun::Failed:
        ShowMessageOwner(this, run.message, QString::fromUtf16(KLSQLConsoleErrorTitle), TMsgDlgType::mtError);
        break;
    }
    UpdateControls();
}

// Sets each column to its widest text plus 10 pixels, judging by the header and at most the first
// 40 rows. A header of 60 pixels over cells of 45 and 80 gives a width of 90. A longer value
// further down can therefore be cut off.
void TfrmSQLConsole::sizeColumns()
{
    // Stops the grid from repainting after every single column; it is switched on again at the
    // end.
    m_grid->setUpdatesEnabled(false);
    const QFontMetrics metrics(m_grid->font());
    const int columns = m_model->columnCount();
    const int rows = qMin(40, m_model->rowCount());
    for (int c = 0; c < columns; ++c) {
        int width = metrics.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 10;
        for (int r = 0; r < rows; ++r)
            width = qMax(width, metrics.horizontalAdvance(m_model->data(m_model->index(r, c), Qt::DisplayRole).toString()) + 10);
        m_grid->setColumnWidth(c, width);
    }
    // Makes the first cell current, so that keyboard use and the grid's menu have a target right
    // after a run.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setUpdatesEnabled(true);
}

void TfrmSQLConsole::InsertMacro(const QString &macro)
{
    // textCursor() returns a copy, but the insertion goes into the document itself. Selected text
    // is replaced, the rest of the page stays, and nothing is run.
    ActiveMemo()->textCursor().insertText(macro);
    ActiveMemo()->setFocus();
}

void TfrmSQLConsole::ImportXML()
{
    // Checked here as well, independent of whether the menu entry is enabled, so that calling the
    // method directly gives the message and no import.
    if (m_readOnly || !m_mayImport) {
        ShowMessageOwner(this, QStringLiteral("Für den XML-Import fehlt Ihnen das Recht \"Daten importieren\"."),
                         QString(), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return;
    }
    KLXMLImportFromFile(QString(), {}, false, true);
}

void TfrmSQLConsole::ExportXML()
{
    QString table;
    // Cancelling the input ends the export silently, and so does a name consisting only of blanks.
    if (!InputTextDialog(this, QStringLiteral("Tablename for XML-Header"), QStringLiteral("Table:"), table))
        return;
    if (table.trimmed().isEmpty())
        return;
    QString fileName;
    // The export receives the text of the active page, not the open query. If that text was edited
    // after the last run, the export goes by the new text and not by what the grid shows.
    KLXMLExportTableToFile(this, table, ActiveMemo()->toPlainText(), fileName, false, {}, QString(), true, false, true);
}

void TfrmSQLConsole::DeleteRecord()
{
    if (!AskYesNoQuestion(this, QStringLiteral("Aktuellen Datensatz wirklich löschen?"),
                          QStringLiteral("Datensatz löschen"), TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"),
                          mrYes))
        return;
    const QModelIndex current = m_grid->currentIndex();
    try {
        // The grid's current cell and the query's current record are separate positions. Without
        // this move the query would delete the record it happens to stand on: for grid row 4 it
        // must go to record 5. With no current cell the query's own position counts.
        if (current.isValid())
            m_query->MoveTo(current.row() + 1);
        m_query->Delete();
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
    }
    // Also reached after an error, so the grid is read again in either case.
    afterQueryChange();
}

bool TfrmSQLConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit *>(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the number pad; both count.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if ((enter && (key->modifiers() & Qt::ControlModifier)) || key->key() == Qt::Key_F5) {
            // The memo keeps its text: no selection is replaced by the key.
            QTextCursor cursor = ActiveMemo()->textCursor();
            cursor.clearSelection();
            ActiveMemo()->setTextCursor(cursor);
            if (m_btnExecute->isEnabled())
                Execute();
            // The key is consumed even when execution is disabled, otherwise the memo would still
            // handle it.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // close() takes the normal way through closeEvent(), where the settings are stored.
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys that the focused child did not use. Ctrl+Enter pressed in a memo never arrives
// here, because eventFilter() has consumed it; from other controls it is swallowed without running
// the statement.
void TfrmSQLConsole::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_btnHelp->click();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        // Swallowed, so that no selection of the memo is replaced.
        QTextCursor cursor = ActiveMemo()->textCursor();
        cursor.clearSelection();
        ActiveMemo()->setTextCursor(cursor);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSQLConsole::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A new showing begins, so the settings have to be stored again when it ends.
    m_stored = false;
    m_paNavigator->setVisible(!m_readOnly);
    // The splitter gets usable sizes only once the window is being shown, which is why the height
    // is not applied in the constructor.
    applySQLHeight();
    UpdateControls();
}

// Covers the ways out that send no close event, such as QDialog's reject(), which only hides the
// window. m_stored keeps a close, which also hides it, from writing everything twice.
void TfrmSQLConsole::hideEvent(QHideEvent *event)
{
    if (!m_stored) {
        storeSettings();
        m_stored = true;
    }
    QDialog::hideEvent(event);
}

void TfrmSQLConsole::closeEvent(QCloseEvent *event)
{
    // Stored before the base class runs, because QDialog's handling hides the window and so leads
    // into hideEvent().
    if (!m_stored) {
        storeSettings();
        m_stored = true;
    }
    QDialog::closeEvent(event);
}

// Returns false only when access is refused; true says that the console was opened, not that any
// statement succeeded. The call blocks until the window is closed.
bool ShowSQLConsole(QWidget *owner, const QString &sql, bool readOnly, TKLADConnection *adc)
{
    const TKLSQLConsoleAccess access = KLSQLConsoleAccessForCurrentUser(readOnly);
    if (!access.open) {
        ShowMessageOwner(owner, access.refusal, QStringLiteral("SQL-Konsole"), TMsgDlgType::mtWarning);
        return false;
    }
    // The mode comes from the access check and not directly from the readOnly argument, which is
    // only an input to that check.
    TfrmSQLConsole form(owner, access.readOnly, access.importXml, adc);
    if (!sql.isEmpty()) {
        // Shown before the statement runs, so that its result or message appears with the console
        // already visible; exec() then continues with the same window. The passed statement
        // replaces the text restored on the first page and is stored in its place on closing.
        form.show();
        form.RunText(sql);
    }
    form.exec();
    return true;
}

} // namespace kl
