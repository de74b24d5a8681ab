// The client import dialog for text files.

#include "clientimportcsvdialog.h"

#include "clientrecords.h"
#include "csvfieldrules.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "kl_progresswindowadapter.h"
#include "kl_wizardheader.h"
#include "modelsql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kl {

namespace {

// Runs the import of clients from a delimited text file: the user picks a file, maps database
// fields to its columns, sets a filter, ticks target categories and starts the import. m_mapping
// holds the choices for file, columns and filter, m_file the last file read, and the controls show
// these two. ReadSettings has to come first: it fills m_mapping and the categories, then calls
// LoadFile, which refills the column lists and the preview. Changes by the user are written to
// m_mapping, and btnImportClick hands both to KLRunClientsCsvImport. While code fills the
// controls, m_noEvents keeps their signals from writing back.
const QString kCsvDialogCaption = QStringLiteral("Kundenimport");
const QString kCsvUnmapped = QStringLiteral("< Bitte auswählen >");
// The separators of "Kopiere Wort": blank, "/", "-", "|", ";", ",", ".", ":".
const QString kCsvWordSeparators = QStringLiteral(" /-|;,.:");

// Returns the widget with its own type, so that buildControls can create, name and assign a
// control in one expression.
template <class W> W *csvNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The function text as its three numbers; {0, 0, 0} for none.
std::array<int, 3> csvFunctionParts(const QString &function)
{
    // The parts are the kind and its two values: "1;3;8" gives {1, 3, 8}, the characters 3 to 8,
    // and "2;2;44" the second word between commas, 44 being the character code of the comma.
    const QStringList parts = function.split(u';');
    // An empty text splits into one part and therefore counts as no function, as does any text
    // without exactly two semicolons.
    if (parts.size() != 3)
        return {0, 0, 0};
    // toInt gives 0 for a part that is no number, so an unreadable kind ends up as "< keine >" in
    // showField.
    return {parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()};
}

// Text files the "Öffnen" button hands to the desktop; nothing else is started.
bool csvOpensWithDesktop(const QString &fileName)
{
    const QFileInfo info(fileName);
    static const QStringList text{QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("tsv"),
                                  QStringLiteral("tab")};
    // suffix() is the part after the last dot, so "kunden.csv.exe" yields "exe" and is refused,
    // while "KUNDEN.CSV" passes through toLower. A folder named like a text file fails isFile.
    return info.isFile() && text.contains(info.suffix().toLower());
}

} // namespace

TfrmImportCSV::TfrmImportCSV(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("frmImportCSV"))
{
    setWindowTitle(kCsvDialogCaption);
    dialogheader->SetTitel(QStringLiteral("Kundenimport aus Textdatei (CSV)"));
    dialogheader->SetText({QStringLiteral("Bitte wählen Sie die Datei, ordnen Sie den Feldern der Datenbank die "
                                          "Spalten der Datei zu und wählen Sie die Kategorien der importierten "
                                          "Kunden.")});
    btnOk->setText(QStringLiteral("&Importieren"));
    btnCancel->setText(QStringLiteral("Schließen"));
    SetHelpTopic(QStringLiteral("import_csv.htm"));
    CenterOnOwner = true;
    buildControls();
    // The OK button serves as the import button. Were accept still connected, the first import
    // would close the dialog.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &TfrmImportCSV::btnImportClick);
    // Can be replaced from outside, but has to stay callable: btnImportClick calls it without a
    // check, and an empty std::function throws. Returning null is allowed and means an import
    // without a window.
    ProgressFactory = [this](const QString &caption) { return KLCreateProgressWindow(caption, this); };
    dialogheader->setFixedHeight(72);
    resize(1000, 680);
    setMinimumSize(860, 600);
}

TfrmImportCSV::~TfrmImportCSV() = default;

// Creates the controls and their connections once, from the constructor; no data is filled in
// here. The signals are chosen so that most controls report user actions only, and m_noEvents
// covers those that also report changes made by code.
void TfrmImportCSV::buildControls()
{
    auto *content = new QGridLayout;
    content->setContentsMargins(8, 6, 8, 6);
    // The cast is unchecked and relies on the base dialog giving paMain a QVBoxLayout. Index 0
    // with stretch 1 puts the content first and lets it take the spare height.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    // The file.
    auto *gbFile = csvNamed(new QGroupBox(QStringLiteral("&Datei"), paMain), "gbFile");
    auto *fg = new QGridLayout(gbFile);
    edFilename = csvNamed(new QLineEdit(gbFile), "edFilename");
    edFilename->setPlaceholderText(QStringLiteral("Bitte wählen Sie eine Datei"));
    btnFilename = csvNamed(new QToolButton(gbFile), "btnFilename");
    btnFilename->setText(QStringLiteral("..."));
    btnFilename->setToolTip(QStringLiteral("Datei wählen"));
    btnOpen = csvNamed(new QPushButton(QStringLiteral("Öffnen"), gbFile), "btnOpen");
    btnRefresh = csvNamed(new QPushButton(QStringLiteral("&Aktualisieren"), gbFile), "btnRefresh");
    cbTrennzeichen = csvNamed(new QComboBox(gbFile), "cbTrennzeichen");
    // The row number is what m_mapping.delimiter holds: 0 semicolon, 1 comma, 2 tabulator. It is
    // also stored with the settings, so reordering the entries would change the meaning of saved
    // mappings.
    cbTrennzeichen->addItems({QStringLiteral("Semikolon \";\""), QStringLiteral("Komma \",\""),
                              QStringLiteral("Tabulator")});
    chkbxFieldnamesIncluded =
        csvNamed(new QCheckBox(QStringLiteral("Spaltennamen in erster Zeile"), gbFile), "chkbxFieldnamesIncluded");
    chkbxDontDeleteExistingContacts = csvNamed(
        new QCheckBox(QStringLiteral("Mehrere Kontakteinträge pro Kunde erlauben"), gbFile),
        "chkbxDontDeleteExistingContacts");
    lbRecordcount = csvNamed(new QLabel(gbFile), "lbRecordcount");
    fg->addWidget(edFilename, 0, 0, 1, 3);
    fg->addWidget(btnFilename, 0, 3);
    fg->addWidget(btnOpen, 0, 4);
    fg->addWidget(new QLabel(QStringLiteral("Trennzeichen:"), gbFile), 1, 0);
    fg->addWidget(cbTrennzeichen, 1, 1);
    fg->addWidget(chkbxFieldnamesIncluded, 1, 2);
    fg->addWidget(btnRefresh, 1, 4);
    fg->addWidget(lbRecordcount, 2, 0, 1, 2);
    fg->addWidget(chkbxDontDeleteExistingContacts, 2, 2, 1, 3);
    fg->setColumnStretch(2, 1);
    content->addWidget(gbFile, 0, 0, 1, 2);

    connect(btnFilename, &QToolButton::clicked, this, [this] { chooseFile(); });
    // Leaving the field unchanged doesn't read the file again, because the trimmed text is
    // compared with the name in use. The m_noEvents test covers the focus change caused by an
    // error message shown within LoadFile.
    connect(edFilename, &QLineEdit::editingFinished, this, [this] {
        if (!m_noEvents && edFilename->text().trimmed() != m_mapping.fileName)
            SetFileName(edFilename->text());
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadFile(); });
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        if (csvOpensWithDesktop(m_mapping.fileName))
            CurrentDesktopHost()->openUrl(QUrl::fromLocalFile(QFileInfo(m_mapping.fileName).absoluteFilePath()).toString());
    });
    // activated comes from the user's choice only, so the setCurrentIndex in ReadSettings doesn't
    // read the file early. The check boxes below use clicked for the same reason.
    connect(cbTrennzeichen, &QComboBox::activated, this, [this](int index) {
        m_mapping.delimiter = index;
        LoadFile();
    });
    connect(chkbxFieldnamesIncluded, &QCheckBox::clicked, this, [this](bool on) {
        m_mapping.fieldnamesIncluded = on;
        LoadFile();
    });
    connect(chkbxDontDeleteExistingContacts, &QCheckBox::clicked, this, [this](bool on) {
        m_mapping.keepExistingContacts = on;
        LoadFile();
    });

    // The field list.
    auto *gbFields = csvNamed(new QGroupBox(QStringLiteral("Feld&liste"), paMain), "gbFields");
    auto *ll = new QVBoxLayout(gbFields);
    lvFields = csvNamed(new QTreeWidget(gbFields), "lvFields");
    lvFields->setRootIsDecorated(false);
    lvFields->setColumnCount(3);
    lvFields->setHeaderLabels({QStringLiteral("Feldname Datenbank"), QStringLiteral("Spaltenname Importdatei"),
                               QStringLiteral("Vorschau")});
    lvFields->setColumnWidth(0, 150);
    lvFields->setColumnWidth(1, 170);
    // Key presses reach the tree itself but mouse presses its viewport, so eventFilter has to be
    // installed on both.
    lvFields->installEventFilter(this);
    lvFields->viewport()->installEventFilter(this);
    ll->addWidget(lvFields);
    content->addWidget(gbFields, 1, 0, 3, 1);
    // Every change of the current row, by user or by code, reloads the mapping controls from
    // m_mapping through showField.
    connect(lvFields, &QTreeWidget::currentItemChanged, this, [this] { showField(currentField()); });

    // The mapping of the selected field.
    auto *gbMapping = csvNamed(new QGroupBox(QStringLiteral("Feld&zuordnung"), paMain), "gbMapping");
    auto *mg = new QGridLayout(gbMapping);
    lbFieldCaption = csvNamed(new QLabel(gbMapping), "lbFieldCaption");
    QFont bold = lbFieldCaption->font();
    bold.setBold(true);
    lbFieldCaption->setFont(bold);
    cbFields = csvNamed(new QComboBox(gbMapping), "cbFields");
    cbFunction = csvNamed(new QComboBox(gbMapping), "cbFunction");
    // The row number is the kind in the function text (0 none, 1 characters, 2 word) and also the
    // page number of paFunction. All three orders have to stay the same.
    cbFunction->addItems({QStringLiteral("< keine >"), QStringLiteral("Kopiere Zeichen"), QStringLiteral("Kopiere Wort")});
    paFunction = csvNamed(new QStackedWidget(gbMapping), "paFunction");
    auto *none = new QWidget(paFunction);
    auto *chars = new QWidget(paFunction);
    auto *cl = new QHBoxLayout(chars);
    cl->setContentsMargins(0, 0, 0, 0);
    edCopyFrom = csvNamed(new QSpinBox(chars), "edCopyFrom");
    edCopyTill = csvNamed(new QSpinBox(chars), "edCopyTill");
    for (QSpinBox *s : {edCopyFrom, edCopyTill})
        s->setRange(1, 255);
    // The starting values 1 and 255 span the whole range, so choosing "Kopiere Zeichen" cuts
    // nothing from the first 255 characters until the user narrows it.
    edCopyFrom->setValue(1);
    edCopyTill->setValue(255);
    cl->addWidget(new QLabel(QStringLiteral("Von"), chars));
    cl->addWidget(edCopyFrom);
    cl->addWidget(new QLabel(QStringLiteral("Bis"), chars));
    cl->addWidget(edCopyTill);
    cl->addStretch();
    auto *word = new QWidget(paFunction);
    auto *wl = new QHBoxLayout(word);
    wl->setContentsMargins(0, 0, 0, 0);
    edWordNumber = csvNamed(new QSpinBox(word), "edWordNumber");
    edWordNumber->setRange(1, 9);
    cbWordSeparator = csvNamed(new QComboBox(word), "cbWordSeparator");
    // Row i stands for character i of kCsvWordSeparators; showField and mappingChanged convert
    // between the two by position alone.
    for (QChar c : kCsvWordSeparators)
        cbWordSeparator->addItem(c == u' ' ? QStringLiteral("< Leerzeichen >") : QString(c));
    wl->addWidget(new QLabel(QStringLiteral("Nummer"), word));
    wl->addWidget(edWordNumber);
    wl->addWidget(new QLabel(QStringLiteral("Trenn."), word));
    wl->addWidget(cbWordSeparator);
    wl->addStretch();
    paFunction->addWidget(none);
    paFunction->addWidget(chars);
    paFunction->addWidget(word);
    mg->addWidget(lbFieldCaption, 0, 0, 1, 2);
    mg->addWidget(new QLabel(QStringLiteral("Spalte"), gbMapping), 1, 0);
    mg->addWidget(cbFields, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("Funktion"), gbMapping), 2, 0);
    mg->addWidget(cbFunction, 2, 1);
    mg->addWidget(paFunction, 3, 1);
    mg->setColumnStretch(1, 1);
    content->addWidget(gbMapping, 1, 1);
    // The spin boxes emit valueChanged for setValue too. Without the test, showField setting "Von"
    // would at once save the field with the "Bis" value still left from the previously shown
    // field.
    const auto changed = [this] {
        if (!m_noEvents)
            mappingChanged();
    };
    connect(cbFields, &QComboBox::activated, this, changed);
    connect(cbFunction, &QComboBox::activated, this, changed);
    connect(cbWordSeparator, &QComboBox::activated, this, changed);
    for (QSpinBox *s : {edCopyFrom, edCopyTill, edWordNumber})
        connect(s, &QSpinBox::valueChanged, this, changed);

    // The filter.
    auto *gbFilter = csvNamed(new QGroupBox(QStringLiteral("Filter"), paMain), "gbFilter");
    auto *tg = new QGridLayout(gbFilter);
    edFilterText = csvNamed(new QLineEdit(gbFilter), "edFilterText");
    cbFilterField = csvNamed(new QComboBox(gbFilter), "cbFilterField");
    auto *btnFilter = csvNamed(new QToolButton(gbFilter), "btnFilter");
    btnFilter->setText(QStringLiteral("Zählen"));
    tg->addWidget(new QLabel(QStringLiteral("Suchfeld"), gbFilter), 0, 0);
    tg->addWidget(cbFilterField, 0, 1, 1, 2);
    tg->addWidget(new QLabel(QStringLiteral("Text"), gbFilter), 1, 0);
    tg->addWidget(edFilterText, 1, 1);
    tg->addWidget(btnFilter, 1, 2);
    tg->setColumnStretch(1, 1);
    content->addWidget(gbFilter, 2, 1);
    connect(btnFilter, &QToolButton::clicked, this, [this] { filterChanged(); });
    connect(edFilterText, &QLineEdit::editingFinished, this, [this] { filterChanged(); });
    connect(cbFilterField, &QComboBox::activated, this, [this] { filterChanged(); });

    // The categories.
    auto *gbCategories = csvNamed(new QGroupBox(QStringLiteral("Ziel&kategorien"), paMain), "gbCategories");
    auto *kg = new QGridLayout(gbCategories);
    lbCategories = csvNamed(new QListWidget(gbCategories), "lbCategories");
    btnCategoryNew = csvNamed(new QToolButton(gbCategories), "btnCategoryNew");
    btnCategoryNew->setText(QStringLiteral("Neu"));
    btnCategoryNew->setToolTip(QStringLiteral("Neue Kundenkategorie anlegen"));
    btnCategoryDelete = csvNamed(new QToolButton(gbCategories), "btnCategoryDelete");
    btnCategoryDelete->setText(QStringLiteral("Löschen"));
    btnCategoryDelete->setToolTip(QStringLiteral("Kundenkategorie löschen"));
    btnCategoryEdit = csvNamed(new QToolButton(gbCategories), "btnCategoryEdit");
    btnCategoryEdit->setText(QStringLiteral("Ändern"));
    btnCategoryEdit->setToolTip(QStringLiteral("Kategorie ändern"));
    kg->addWidget(lbCategories, 0, 0, 4, 1);
    kg->addWidget(btnCategoryNew, 0, 1);
    kg->addWidget(btnCategoryEdit, 1, 1);
    kg->addWidget(btnCategoryDelete, 2, 1);
    kg->setRowStretch(3, 1);
    content->addWidget(gbCategories, 3, 1);
    content->setColumnStretch(0, 3);
    content->setColumnStretch(1, 2);
    content->setRowStretch(3, 1);
    connect(btnCategoryNew, &QToolButton::clicked, this, [this] { newCategory(); });
    connect(btnCategoryEdit, &QToolButton::clicked, this, [this] { editCategory(); });
    connect(btnCategoryDelete, &QToolButton::clicked, this, [this] { deleteCategory(); });
    connect(lbCategories, &QListWidget::currentRowChanged, this, [this] { Displaystatus(); });

    // A child of paButtons, placed second in the button row.
    btnSaveSettings = csvNamed(new QPushButton(QStringLiteral("Einstellungen speichern"), paButtons), "btnSaveSettings");
    if (auto *bl = qobject_cast<QBoxLayout *>(paButtons->layout()))
        bl->insertWidget(1, btnSaveSettings);
    connect(btnSaveSettings, &QPushButton::clicked, this, [this] {
        // Lives until the lambda ends and so covers the whole of SaveSettings.
        const KLModelWaitCursor wait;
        SaveSettings();
    });
}

void TfrmImportCSV::SetFileName(const QString &fileName)
{
    m_mapping.fileName = fileName.trimmed();
    // Setting the text only when it differs keeps the cursor position when the name came from this
    // very field.
    if (edFilename->text() != m_mapping.fileName)
        edFilename->setText(m_mapping.fileName);
    LoadFile();
}

void TfrmImportCSV::chooseFile()
{
    TFileQuery query;
    query.kind = TFileQueryKind::OpenFile;
    query.caption = QStringLiteral("Datei wählen");
    query.filter = QStringLiteral("Alle Dateien (*.*)|*.*|CSV Dateien (*.csv)|*.csv");
    query.owner = this;
    // The dialog starts from the current file, and a cancelled choice leaves m_mapping untouched
    // because only the local copy was passed.
    QString path = m_mapping.fileName;
    if (AskFileName(query, path) && !path.isEmpty())
        SetFileName(path);
}

// Reads the file named in m_mapping with the current separator and name line setting, then
// refreshes all that depends on it. It is called again for every change of these three, and by
// "Aktualisieren" for a file changed on disk.
void TfrmImportCSV::LoadFile()
{
    // Restored at the end of the method, so signals stay ignored during the refill of the lists
    // and while the error message is open.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    const TKLClientImportFile file =
        KLReadClientImportFile(m_mapping.fileName, m_mapping.fieldnamesIncluded, m_mapping.separator());
    // A missing file leaves the lists as they were.
    if (file.read) {
        m_file = file;
        const int first = KLClientImportFirstDataLine(m_mapping);
        // A file holding nothing but its name line has no line at the first data index; the
        // preview is then empty, and Displaystatus keeps the import disabled.
        m_previewLine = first < m_file.lines.size() ? m_file.lines.at(first) : QString();
        cbFields->clear();
        // This extra entry shifts the columns by one: column 0 is row 1. showField adds the one
        // and mappingChanged takes it off again.
        cbFields->addItem(QStringLiteral("< Leer >"));
        cbFields->addItems(m_file.columns);
        cbFilterField->clear();
        cbFilterField->addItems(m_file.columns);
        // A saved filter column that this file lacks selects nothing: column 5 in a file with 3
        // columns gives -1.
        cbFilterField->setCurrentIndex(m_mapping.filterColumn < m_file.columns.size() ? m_mapping.filterColumn : -1);
        const QString error = KLClientImportLineError(m_previewLine, m_mapping.separator(), int(m_file.columns.size()));
        if (!error.isEmpty())
            ShowMessageOwner(this, error, QStringLiteral("Fehler beim Datenimport"), TMsgDlgType::mtError);
        lbRecordcount->setText(KLClientImportCountText(m_file, m_mapping));
    } else {
        // Columns, lines and preview of the last file remain for display; the cleared flag alone
        // blocks the import and the recount.
        m_file.read = false;
    }
    fillFieldRows();
    // A field is selected on the first load, so that the mapping controls have something to show.
    // A later load keeps the user's row.
    if (lvFields->topLevelItemCount() > 0 && !lvFields->currentItem())
        lvFields->setCurrentItem(lvFields->topLevelItem(0));
    showField(currentField());
    Displaystatus();
}

// Creates the rows on the first call and only rewrites their texts afterwards, so the current row
// survives a reload. Row f has to remain field f, since the second loop finds the rows by
// position.
void TfrmImportCSV::fillFieldRows()
{
    if (lvFields->topLevelItemCount() == 0) {
        for (int f = 0; f < kKLClientImportFieldCount; ++f) {
            auto *item = new QTreeWidgetItem(lvFields, {KLClientImportFieldCaption(f)});
            item->setData(0, Qt::UserRole, f);
            if (f == klcifClientNr)
                item->setToolTip(0, QStringLiteral("Programminterne Kundennummer"));
        }
    }
    for (int f = 0; f < kKLClientImportFieldCount; ++f) {
        QTreeWidgetItem *item = lvFields->topLevelItem(f);
        const int column = m_mapping.column[size_t(f)];
        // A mapped column can lie beyond the columns of the file just read. Such a field is shown
        // as unmapped, but its number stays in m_mapping and counts again once a wider file is
        // loaded.
        const bool mapped = column >= 0 && column < m_file.columns.size();
        item->setText(1, mapped ? m_file.columns.at(column) : kCsvUnmapped);
        item->setText(2, mapped ? KLClientImportFieldValue(m_mapping, f, m_previewLine) : QString());
    }
}

// Gives -1 when no row is current; the callers test for this before using the number as an index.
int TfrmImportCSV::currentField() const
{
    const QTreeWidgetItem *item = lvFields->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// Fills the mapping controls from m_mapping, the opposite direction of mappingChanged. It has to
// run quietly, or each control set here would save the field half filled.
void TfrmImportCSV::showField(int field)
{
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    if (field < 0) {
        lbFieldCaption->clear();
        return;
    }
    lbFieldCaption->setText(KLClientImportFieldCaption(field));
    const int column = m_mapping.column[size_t(field)];
    // With 3 columns the box has 4 rows: column 2 selects row 3, while column 3 fails the test and
    // falls back to row 0, "< Leer >".
    cbFields->setCurrentIndex(column >= 0 && column + 1 < cbFields->count() ? column + 1 : 0);
    const auto parts = csvFunctionParts(m_mapping.function[size_t(field)]);
    cbFunction->setCurrentIndex(parts[0] == 1 || parts[0] == 2 ? parts[0] : 0);
    if (parts[0] == 1) {
        edCopyFrom->setValue(parts[1]);
        edCopyTill->setValue(parts[2]);
    } else if (parts[0] == 2) {
        edWordNumber->setValue(parts[1]);
        // Turns the character code back into its row: 44 is the comma, found at position 5. A code
        // outside the list selects the blank.
        const int at = int(kCsvWordSeparators.indexOf(QChar(parts[2])));
        cbWordSeparator->setCurrentIndex(at < 0 ? 0 : at);
    }
    Displaystatus();
}

// Builds the function text from the visible controls and passes it to MapField with the column;
// row 0 becomes -1, no column.
void TfrmImportCSV::mappingChanged()
{
    const int field = currentField();
    if (field < 0)
        return;
    QString function;
    if (cbFunction->currentIndex() == 1)
        function = CsvFieldFunctionText(1, edCopyFrom->value(), edCopyTill->value());
    else if (cbFunction->currentIndex() == 2)
        function = CsvFieldFunctionText(2, edWordNumber->value(),
                                        kCsvWordSeparators.at(std::max(0, cbWordSeparator->currentIndex())).unicode());
    MapField(field, cbFields->currentIndex() - 1, function);
}

// The one place where a field's mapping changes, for the controls, the Delete key and outside
// callers alike. A field number out of range is ignored, and a column below -1 becomes -1.
void TfrmImportCSV::MapField(int field, int column, const QString &function)
{
    if (field < 0 || field >= kKLClientImportFieldCount)
        return;
    m_mapping.column[size_t(field)] = std::max(-1, column);
    m_mapping.function[size_t(field)] = function;
    // Hands over just this field at once, without waiting for SaveSettings, which writes the
    // mapping as a whole.
    KLWriteClientImportFieldMapping(m_mapping, field);
    fillFieldRows();
    // Another field may have been mapped from outside; the controls then keep showing the current
    // one.
    if (field == currentField())
        showField(field);
    Displaystatus();
}

void TfrmImportCSV::filterChanged()
{
    if (m_noEvents)
        return;
    m_mapping.filterText = edFilterText->text();
    m_mapping.filterColumn = cbFilterField->currentIndex();
    // Without a readable file the filter is still noted in m_mapping, and LoadFile counts with it
    // later.
    if (m_file.read)
        lbRecordcount->setText(KLClientImportCountText(m_file, m_mapping));
}

// Rebuilds the list with every entry unchecked, so check marks have to be set after this call. The
// key is kept in the user role, because the visible name can be changed by the user.
void TfrmImportCSV::fillCategories()
{
    lbCategories->clear();
    for (const TKLClientCategoryItem &c : KLClientCategoryItems(QString(), false)) {
        auto *item = new QListWidgetItem(c.name, lbCategories);
        item->setData(Qt::UserRole, c.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Displaystatus();
}

QList<TKLClientCategoryItem> TfrmImportCSV::Categories() const
{
    QList<TKLClientCategoryItem> items;
    for (int i = 0; i < lbCategories->count(); ++i) {
        const QListWidgetItem *item = lbCategories->item(i);
        items.append({item->data(Qt::UserRole).toString(), item->text(), item->checkState() == Qt::Checked});
    }
    return items;
}

// Keys are compared without regard to case; a key not in the list changes nothing.
void TfrmImportCSV::SetCategoryChecked(const QString &categoryNr, bool checked)
{
    for (int i = 0; i < lbCategories->count(); ++i)
        if (lbCategories->item(i)->data(Qt::UserRole).toString().compare(categoryNr, Qt::CaseInsensitive) == 0)
            lbCategories->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmImportCSV::newCategory()
{
    QString name = QStringLiteral("Neue Kategorie");
    if (!InputTextDialog(this, QStringLiteral("Neue Kategorie anlegen"), QStringLiteral("Bezeichnung"), name, 250))
        return;
    // An empty key means that nothing was inserted. The list is then left alone, and with it the
    // check marks.
    if (!KLInsertClientCategory(name).isEmpty())
        fillCategories();
}

void TfrmImportCSV::editCategory()
{
    const QListWidgetItem *item = lbCategories->currentItem();
    if (!item)
        return;
    QString name = item->text();
    if (!InputTextDialog(this, QStringLiteral("Kategorie ändern"), QStringLiteral("Bezeichnung"), name, 250))
        return;
    if (KLRenameClientCategory(item->data(Qt::UserRole).toString(), name))
        fillCategories();
}

void TfrmImportCSV::deleteCategory()
{
    const QListWidgetItem *item = lbCategories->currentItem();
    if (item && KLDeleteClientCategory(item->data(Qt::UserRole).toString(), true))
        fillCategories();
}

// Can run several times while the dialog is open. It does nothing without a file that was read and
// has lines.
void TfrmImportCSV::btnImportClick()
{
    if (!m_file.read || m_file.lines.isEmpty())
        return;
    // The filter as the controls show it, even before they were left.
    m_mapping.filterText = edFilterText->text();
    m_mapping.filterColumn = cbFilterField->currentIndex();
    std::unique_ptr<TKLProgressWindow> progress;
    const TKLClientImportResult result =
        KLRunClientsCsvImport(this, m_file, m_mapping, Categories(), [&](int index, int total, const QString &name) {
            // The window is created at the first report, so a run that ends before its first
            // record shows none. If the factory gives null, it is asked again at the next record
            // and the import goes on without a cancel button.
            if (!progress) {
                progress = ProgressFactory(kCsvDialogCaption);
                if (progress)
                    progress->SetMax(total);
            }
            if (!progress)
                return true;
            // index counts the finished records: with total 3 and index 1 the bar stands at 1 and
            // the text reads "Datensatz 2 / 3". A cancel pressed meanwhile is answered before the
            // next name is shown.
            if (index > 0) {
                progress->SetPosition(index);
                progress->ProcessMessages();
                if (progress->Canceled())
                    return false;
            }
            progress->SetText(name);
            progress->SetText2(QStringLiteral("Datensatz %1 / %2").arg(index + 1).arg(total));
            progress->ProcessMessages();
            return !progress->Canceled();
        });
    progress.reset();
    // Adds up over all runs, as the dialog stays open between files.
    m_imported += result.added + result.changed;
}

void TfrmImportCSV::SaveSettings()
{
    // The base version is named explicitly: WriteSettings of this class calls SaveSettings, so an
    // unqualified call would recurse without end.
    TfrmKLBaseDialog::WriteSettings();
    // Until ReadSettings has run, m_mapping holds no stored values, and writing it would replace
    // the saved mapping with defaults.
    if (!m_settingsRead)
        return;
    m_mapping.filterText = edFilterText->text();
    m_mapping.filterColumn = cbFilterField->currentIndex();
    KLWriteClientImportMapping(m_mapping);
}

void TfrmImportCSV::ReadSettings()
{
    TfrmKLBaseDialog::ReadSettings();
    // The own part runs once only; a second call would overwrite changes made in the open dialog
    // with the stored mapping.
    if (m_settingsRead)
        return;
    m_settingsRead = true;
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        m_mapping = KLReadClientImportMapping();
        cbTrennzeichen->setCurrentIndex(m_mapping.delimiter);
        chkbxFieldnamesIncluded->setChecked(m_mapping.fieldnamesIncluded);
        chkbxDontDeleteExistingContacts->setChecked(m_mapping.keepExistingContacts);
        edFilename->setText(m_mapping.fileName);
        edFilterText->setText(m_mapping.filterText);
        fillCategories();
    }
    // Has to follow the block above, because it reads the file name, the separator and the name
    // line setting from m_mapping.
    LoadFile();
    edFilename->setFocus();
}

void TfrmImportCSV::WriteSettings()
{
    SaveSettings();
}

// Derives the enabled states and the function page from the current data, without changing any of
// it, so it can be called after every step.
void TfrmImportCSV::Displaystatus()
{
    // Stands for controls not built yet; eventFilter tests the same pointer.
    if (!lvFields)
        return;
    const int function = cbFunction->currentIndex();
    paFunction->setCurrentIndex(function < 0 ? 0 : function);
    const bool exists = QFileInfo(m_mapping.fileName).isFile();
    btnOpen->setEnabled(csvOpensWithDesktop(m_mapping.fileName));
    // The file is looked up on disk afresh, so one deleted after reading disables the import at
    // the next update. The preview test rules out files without a first data line.
    btnOk->setEnabled(exists && m_file.read && !m_file.lines.isEmpty() && !m_previewLine.isEmpty());
    btnCategoryDelete->setEnabled(lbCategories->currentItem() != nullptr);
    btnCategoryEdit->setEnabled(lbCategories->currentItem() != nullptr);
    cbFields->setEnabled(currentField() >= 0);
}

void TfrmImportCSV::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && btnHelp->isVisible()) {
        btnHelp->click();
        return;
    }
    TfrmKLBaseDialog::keyReleaseEvent(event);
}

bool TfrmImportCSV::eventFilter(QObject *watched, QEvent *event)
{
    if (!lvFields)
        return TfrmKLBaseDialog::eventFilter(watched, event);
    if (watched == lvFields && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && currentField() >= 0) {
        // The default function text is empty, so Delete removes the cut-out function together with
        // the column.
        MapField(currentField(), -1);
        return true;
    }
    if (watched == lvFields->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QTreeWidgetItem *item = lvFields->itemAt(mouse->position().toPoint())) {
                // Selecting the row first makes showField load this field into cbFields; otherwise
                // the popup would change the mapping of the field selected before.
                lvFields->setCurrentItem(item);
                cbFields->showPopup();
            }
            // The right press is swallowed on empty space as well, so the tree doesn't handle it
            // in addition.
            return true;
        }
    }
    return TfrmKLBaseDialog::eventFilter(watched, event);
}

bool ShowClientsImportCSV(QWidget *owner)
{
    // The form lives only for this call, and its ImportedRows count goes with it. A false result
    // therefore doesn't mean that no client was imported.
    TfrmImportCSV form(owner);
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
