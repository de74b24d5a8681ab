/*
 * Builds and runs the dialog for the options of an export, from title and target path to the
 * format of each column. ShowExportOptions loads the stored settings, may skip the dialog, and
 * otherwise creates the form, fills it and has it store on OK. The form works on the caller's
 * options through a pointer: column edits go in at once, the other controls only through
 * ControlsToOptions. The flag noevents keeps changes made by code from being taken for input, and
 * Displaystatus works out which controls are enabled or visible.
 */
#include "kl_formexportoptions.h"

#include "configuration.h"
#include "internet.h"
#include "kl_desktop.h"
#include "kl_iconlists.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_qvbutton.h"
#include "kl_toolbuttons.h"
#include "kl_wizardheader.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

// The static is created at the first call and lives until the program ends, so receivers can
// connect to this one object before a dialog exists.
TKLExportOptionsHost *KLExportOptionsHost()
{
    static TKLExportOptionsHost host;
    return &host;
}

namespace {

QGroupBox *group(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Returns the widget with its own type, so a control can be created, named and assigned to its
// member in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    return named(new QCheckBox(text, parent), name);
}

} // namespace

// Keeps a pointer to the caller's options, which must outlive the form, but its own copy of the
// loaded state. The section name is derived from SettingsGUID here, so the GUID has to be set
// before the form is created. The options reach the controls only when FillControls runs.
TfrmExportOptions::TfrmExportOptions(QWidget *owner, TKLExportOptions &options, const TKLExportSettingsState &loaded)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmExportOptions")), state(loaded), myexportoptions(&options)
{
    mysectionname = KLExportOptionsSection(options.SettingsGUID);
    setWindowTitle(QStringLiteral("Exportoptionen"));
    setMinimumSize(500, 500);
    resize(560, 700);
    CenterOnOwner = true;
    // Must come before the rest: it creates cbTemplates, filled below, and the type combo that
    // RefreshTypeCaptions relabels.
    buildControls();
    QStringList templates;
    if (QCoreApplication::instance())
        FindFilesRecursive(QCoreApplication::applicationDirPath(), QStringLiteral("*.xlt*"), QString(), false, 0,
                           templates);
    // Has to stay the first entry: ControlsToOptions stores index 0 as an empty template name, and
    // FillControls falls back to index 0.
    cbTemplates->addItem(QStringLiteral("KLTEMPLATE.XLTM"));
    cbTemplates->addItems(templates);
    RefreshTypeCaptions();
}

// Creates the controls first and connects their signals at the end, so values set while building,
// such as the column width 10, reach no handler.
void TfrmExportOptions::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);
    // Puts the content above whatever the base dialog already has in paMain and gives it the spare
    // height. The cast requires that the layout of paMain is a QVBoxLayout.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    // box and edit are references to the form's members, so each call both creates the widgets and
    // sets the two pointers.
    const auto editGroup = [this, content](QGroupBox *&box, QLineEdit *&edit, const char *boxName,
                                           const char *editName, const QString &title) {
        box = group(paMain, boxName, title);
        edit = named(new QLineEdit(box), editName);
        (new QHBoxLayout(box))->addWidget(edit);
        content->addWidget(box);
    };
    editGroup(gbExporttitle, edExporttitle, "gbExporttitle", "edExporttitle",
              QStringLiteral("Export&titel (in Kopfzeile)"));
    editGroup(gbFilename, edFilename, "gbFilename", "edFilename", QStringLiteral("Datei&name"));

    gbPath = group(paMain, "gbPath", QStringLiteral("&Zielpfad"));
    edDirectory = named(new QLineEdit(gbPath), "edDirectory");
    auto *folders = new QFileSystemModel(edDirectory);
    // Limits the completion to folders and drives, so no file is suggested as a target path.
    folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    edDirectory->setCompleter(new QCompleter(folders, edDirectory));
    btnDirectory = toolButton(gbPath, "btnDirectory", QStringLiteral("..."), QStringLiteral("Ordner wählen"));
    btnFilenameDesktop = toolButton(gbPath, "btnFilenameDesktop", QStringLiteral("Arbeitsplatz"),
                                    QStringLiteral("Datei auf dem Arbeitsplatz erstellen"));
    auto *pathRow = new QHBoxLayout(gbPath);
    pathRow->addWidget(edDirectory, 1);
    pathRow->addWidget(btnDirectory);
    pathRow->addWidget(btnFilenameDesktop);
    content->addWidget(gbPath);

    gbTemplate = group(paMain, "gbTemplate", QStringLiteral("Export&vorlage"));
    cbTemplates = named(new QComboBox(gbTemplate), "cbTemplates");
    btnEditTemplate = toolButton(gbTemplate, "btnEditTemplate", QStringLiteral("..."),
                                 QStringLiteral("Druckvorlage bearbeiten"));
    auto *templateRow = new QHBoxLayout(gbTemplate);
    templateRow->addWidget(cbTemplates, 1);
    templateRow->addWidget(btnEditTemplate);
    // The group is hidden, yet its combo still takes part: FillControls selects the stored
    // template in it and ControlsToOptions reads it back.
    gbTemplate->setVisible(false);
    content->addWidget(gbTemplate);

    auto *gpOptions = named(new QWidget(paMain), "gpOptions");
    auto *optionsGrid = new QGridLayout(gpOptions);
    optionsGrid->setContentsMargins(0, 4, 0, 4);
    chkbxAlternateRowColor = checkBox(gpOptions, "chkbxAlternateRowColor", QStringLiteral("Wechselnde Zeilenfarbe"));
    chkbxShowHeader = checkBox(gpOptions, "chkbxShowHeader", QStringLiteral("Spaltenüberschriften anzeigen"));
    chkbxShowFooter = checkBox(gpOptions, "chkbxShowFooter", QStringLiteral("Tabellenfußzeile anzeigen"));
    btnEditExportOptions = toolButton(gpOptions, "btnEditExportOptions", QStringLiteral("Exportkonfiguration öffnen"),
                                      QStringLiteral("Exportkonfiguration öffnen"));
    optionsGrid->addWidget(chkbxAlternateRowColor, 0, 0);
    optionsGrid->addWidget(chkbxShowHeader, 0, 1);
    optionsGrid->addWidget(chkbxShowFooter, 1, 0);
    optionsGrid->addWidget(btnEditExportOptions, 1, 1, Qt::AlignLeft);
    content->addWidget(gpOptions);

    gbColumns = group(paMain, "gbColumns", QStringLiteral("Spalten"));
    auto *columnsRow = new QHBoxLayout(gbColumns);
    lbxColumns = named(new QListWidget(gbColumns), "lbxColumns");
    columnsRow->addWidget(lbxColumns, 1);
    auto *moveColumn = new QVBoxLayout;
    btnMoveUp = toolButton(gbColumns, "btnMoveUp", QStringLiteral("▲"), QStringLiteral("Spalte nach Oben schieben"));
    btnMoveDown =
        toolButton(gbColumns, "btnMoveDown", QStringLiteral("▼"), QStringLiteral("Spalte nach Unten schieben"));
    moveColumn->addWidget(btnMoveUp);
    moveColumn->addWidget(btnMoveDown);
    moveColumn->addStretch(1);
    columnsRow->addLayout(moveColumn);
    auto *properties = new QVBoxLayout;
    properties->addWidget(new QLabel(QStringLiteral("Spaltenüberschrift"), gbColumns));
    edColumnDisplayname = named(new QLineEdit(gbColumns), "edColumnDisplayname");
    properties->addWidget(edColumnDisplayname);
    properties->addWidget(new QLabel(QStringLiteral("Spaltenbreite in Zeichen"), gbColumns));
    edColumnWidth = named(new QSpinBox(gbColumns), "edColumnWidth");
    // The spin box clamps to this range: a column loaded with width 300 shows 255, and the next
    // storeColumn writes 255 into the column.
    edColumnWidth->setRange(0, 255);
    edColumnWidth->setValue(10);
    properties->addWidget(edColumnWidth);
    properties->addWidget(new QLabel(QStringLiteral("Format"), gbColumns));
    cbColumnDatatype = named(new QComboBox(gbColumns), "cbColumnDatatype");
    // The items are added in the order of the type numbers, so an index is also the TKLEXFieldtype
    // value that showColumn and storeColumn convert. Sorting the combo would break this.
    for (int type = 0; type < KLEXFieldtypeCount; ++type)
        cbColumnDatatype->addItem(KLEXFieldtypeText(type));
    cbColumnDatatype->setMaxVisibleItems(20);
    properties->addWidget(cbColumnDatatype);
    chkbxColumnHideZeroes = checkBox(gbColumns, "chkbxColumnHideZeroes", QStringLiteral("0er unterdrücken"));
    chkbxColumnSumUpInFooter =
        checkBox(gbColumns, "chkbxColumnSumUpInFooter", QStringLiteral("&Summierung in Tabellenfußzeile"));
    properties->addWidget(chkbxColumnHideZeroes);
    properties->addWidget(chkbxColumnSumUpInFooter);
    auto *fontPanel = named(new QWidget(gbColumns), "paFont");
    auto *fontRow = new QHBoxLayout(fontPanel);
    fontRow->setContentsMargins(0, 0, 0, 0);
    cbColumnFontStyle = named(new QComboBox(fontPanel), "cbColumnFontStyle");
    // The position is the stored FontStyle: 0 Normal, 1 Fett, 2 Kursiv, 3 Unterstrichen.
    // Reordering the entries would change the style of columns already stored.
    cbColumnFontStyle->addItems({QStringLiteral("Normal"), QStringLiteral("Fett"), QStringLiteral("Kursiv"),
                                 QStringLiteral("Unterstrichen")});
    lbColumnColorFont = named(new QLabel(QStringLiteral("Schriftfarbe"), fontPanel), "lbColumnColorFont");
    lbColumnColorBG = named(new QLabel(QStringLiteral("Hintergrund"), fontPanel), "lbColumnColorBG");
    lbColumnColorFont->setVisible(false);
    lbColumnColorBG->setVisible(false);
    fontRow->addWidget(cbColumnFontStyle, 1);
    fontRow->addWidget(lbColumnColorFont);
    fontRow->addWidget(lbColumnColorBG);
    properties->addWidget(fontPanel);
    properties->addStretch(1);
    columnsRow->addLayout(properties, 1);
    content->addWidget(gbColumns, 1);

    // The configuration button and the skip box lead the base dialog's button row.
    auto *buttonRow = static_cast<QHBoxLayout *>(paButtons->layout());
    btnConfig = named(new TqvCustomButton(paButtons), "btnConfig");
    btnConfig->setText(QStringLiteral("Konfig."));
    btnConfig->SetButtonMode(bmDropdown);
    btnConfig->setFixedSize(90, 27);
    pmConfig = named(new QMenu(btnConfig), "pmConfig");
    miLoad = named(pmConfig->addMenu(QStringLiteral("Laden")), "miLoad");
    miSave = pmConfig->addAction(QStringLiteral("Speichern ..."));
    miSave->setObjectName(QStringLiteral("miSave"));
    pmConfig->addSeparator();
    miDelete = named(pmConfig->addMenu(QStringLiteral("Löschen")), "miDelete");
    btnConfig->SetDropDownMenu(pmConfig);
    chkbxDontShow = checkBox(paButtons, "chkbxDontShow", QStringLiteral("Dialog nicht mehr anzeigen"));
    chkbxDontShow->setToolTip(QStringLiteral("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die "
                                             "Umschalttaste (Shift) gedrückt um den Dialog wieder anzuzeigen."));
    buttonRow->insertWidget(0, btnConfig);
    buttonRow->insertWidget(1, chkbxDontShow);

    // Rebuilding at each opening keeps the entries in step with the slots stored at that moment.
    connect(pmConfig, &QMenu::aboutToShow, this, &TfrmExportOptions::RebuildConfigMenus);
    connect(miSave, &QAction::triggered, this, &TfrmExportOptions::SaveSlot);
    connect(btnFilenameDesktop, &QToolButton::clicked, this, [this] { edDirectory->setText(KLExportDesktopFolder()); });
    connect(btnDirectory, &QToolButton::clicked, this, [this] {
        TFileQuery query;
        query.kind = TFileQueryKind::Folder;
        query.caption = QStringLiteral("Zielpfad");
        query.owner = this;
        QString folder = edDirectory->text();
        // A cancelled or empty answer leaves the path alone. The slash is added only where it is
        // missing: "C:/Export" becomes "C:/Export/", while "C:/" stays as it is.
        if (AskFileName(query, folder) && !folder.isEmpty())
            edDirectory->setText(folder.endsWith(u'/') ? folder : folder + u'/');
    });
    connect(btnEditExportOptions, &QToolButton::clicked, this, [this] {
        // A directly connected receiver has finished when the emit returns, so the captions are
        // then refreshed from the settings it may have changed.
        Q_EMIT KLExportOptionsHost()->exportSettingsRequested(this);
        RefreshTypeCaptions();
    });
    connect(btnMoveUp, &QToolButton::clicked, this, [this] { MoveColumn(-1); });
    connect(btnMoveDown, &QToolButton::clicked, this, [this] { MoveColumn(1); });
    connect(lbxColumns, &QListWidget::currentRowChanged, this, [this] { showColumn(); });
    connect(lbxColumns, &QListWidget::itemChanged, this, &TfrmExportOptions::columnChecked);
    // editingFinished comes with Enter or the loss of focus, activated and clicked come from the
    // user and not from setters. So showColumn can fill these controls without the values being
    // written back.
    connect(edColumnDisplayname, &QLineEdit::editingFinished, this, &TfrmExportOptions::storeColumn);
    connect(edColumnWidth, &QSpinBox::editingFinished, this, &TfrmExportOptions::storeColumn);
    connect(cbColumnDatatype, &QComboBox::activated, this, &TfrmExportOptions::storeColumn);
    connect(cbColumnFontStyle, &QComboBox::activated, this, &TfrmExportOptions::storeColumn);
    connect(chkbxColumnSumUpInFooter, &QCheckBox::clicked, this, &TfrmExportOptions::storeColumn);
    connect(chkbxColumnHideZeroes, &QCheckBox::clicked, this, &TfrmExportOptions::storeColumn);
    // Everything the states depend on refreshes them (the footer switch too:
    // the footer sum can be chosen only with a footer).
    const auto refresh = [this] { Displaystatus(); };
    // Unlike the signals above, these also fire when code sets a value, even while noevents is on.
    // That starts no loop, since Displaystatus changes only enabled and visible states, not
    // values.
    connect(cbTemplates, &QComboBox::currentIndexChanged, this, refresh);
    connect(cbColumnDatatype, &QComboBox::currentIndexChanged, this, refresh);
    connect(cbColumnFontStyle, &QComboBox::currentIndexChanged, this, refresh);
    connect(edDirectory, &QLineEdit::textChanged, this, refresh);
    connect(edFilename, &QLineEdit::textChanged, this, refresh);
    connect(edExporttitle, &QLineEdit::textChanged, this, refresh);
    connect(chkbxShowHeader, &QCheckBox::toggled, this, refresh);
    connect(chkbxAlternateRowColor, &QCheckBox::toggled, this, refresh);
    connect(chkbxShowFooter, &QCheckBox::toggled, this, refresh);
}

// Runs at each show. The header text is built from windowTitle(), which is not changed here, so
// the kind is not appended twice: type 1 gives "Exportoptionen (CSV)" every time.
void TfrmExportOptions::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // The order follows the numbers of exporttype, which must lie within 0 to 2. The same number
    // selects the picture in ilExportTypes.
    static const char *const kinds[] = {"Excel", "CSV", "XML"};
    const int type = int(myexportoptions->exporttype);
    dialogheader->SetTitel(windowTitle() + QStringLiteral(" (%1)").arg(QLatin1String(kinds[type])));
    CreateIconModules(KLCurrentGuiMode());
    if (const TfrmKLIcons *icons = frmKLIcons())
        dialogheader->SetGlyph(icons->ilExportTypes.pixmap(type));
    dialogheader->SetGlyphShow(true);
    dialogheader->SetShowText(false);
}

// Copies the options into the controls, at the start and again after LoadSlot. It is the
// counterpart of ControlsToOptions, so a new option control needs a line in both.
void TfrmExportOptions::FillControls()
{
    noevents = true;
    const TKLExportOptions &o = *myexportoptions;
    edExporttitle->setText(o.exporttitle);
    edFilename->setText(o.exportfilename);
    edDirectory->setText(o.exportpath);
    chkbxShowHeader->setChecked(o.showheader);
    chkbxShowFooter->setChecked(o.showfooter);
    chkbxAlternateRowColor->setChecked(o.showalternaterowcolors);
    // The search starts at 1 because entry 0 is the fallback: a stored name that matches no entry
    // leaves index 0. Case is ignored, so "offer.xltx" finds "Offer.xltx".
    int templateIndex = 0;
    for (int i = 1; i < cbTemplates->count(); ++i)
        if (cbTemplates->itemText(i).compare(state.templatename, Qt::CaseInsensitive) == 0)
            templateIndex = i;
    cbTemplates->setCurrentIndex(templateIndex);
    // The skip choice is kept under a section named from the settings GUID, so without a GUID the
    // box is hidden and unticked.
    chkbxDontShow->setVisible(!o.SettingsGUID.isEmpty());
    chkbxDontShow->setChecked(
        !o.SettingsGUID.isEmpty()
        && KLReadUserParam(mysectionname, QStringLiteral("dontshow"), TVariant(false)).toBool());
    fillColumnList();
    noevents = false;
    // Has to follow the reset of noevents: showColumn returns at once while the flag is on, and
    // the column fields would keep their old contents.
    showColumn();
}

void TfrmExportOptions::fillColumnList()
{
    // The old value is saved because FillControls calls this with the flag already on and needs it
    // to stay on. Without the flag, setCheckState would reach columnChecked through itemChanged.
    const bool wasNoEvents = std::exchange(noevents, true);
    lbxColumns->clear();
    for (const QString &name : KLExportColumnOrder(*myexportoptions)) {
        // The item shows the column's name and not its DisplayName, because the other methods pass
        // this text to ColumnByName to find the column again.
        auto *item = new QListWidgetItem(name, lbxColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(myexportoptions->ColumnByName(name)->Visible ? Qt::Checked : Qt::Unchecked);
    }
    if (lbxColumns->count() > 0)
        lbxColumns->setCurrentRow(0);
    noevents = wasNoEvents;
}

// Looks the column up by name at each call, so the result follows the list after a move or a
// reload. Null when no row is current.
TKLExportField *TfrmExportOptions::selectedColumn() const
{
    const QListWidgetItem *item = lbxColumns->currentItem();
    return item ? myexportoptions->ColumnByName(item->text()) : nullptr;
}

void TfrmExportOptions::showColumn()
{
    if (noevents)
        return;
    col = selectedColumn();
    if (col) {
        noevents = true;
        edColumnDisplayname->setText(col->DisplayName);
        edColumnWidth->setValue(col->ColumnWidth);
        cbColumnDatatype->setCurrentIndex(int(col->FieldType));
        // A stored style outside the list is clamped, so 7 shows as entry 3. The column itself
        // keeps 7 until storeColumn runs.
        cbColumnFontStyle->setCurrentIndex(std::clamp(col->FontStyle, 0, cbColumnFontStyle->count() - 1));
        chkbxColumnSumUpInFooter->setChecked(col->SumUpInFooter);
        chkbxColumnHideZeroes->setChecked(col->HideZeroes);
        noevents = false;
    }
    // Runs without a selected column too, so the buttons and fields also take on their state for
    // an empty selection.
    Displaystatus();
}

// Writes all fields of the selected column, whichever control fired. The controls must therefore
// already show this very column, which showColumn ensures when the row changes.
void TfrmExportOptions::storeColumn()
{
    if (noevents)
        return;
    col = selectedColumn();
    if (!col)
        return;
    // A weekday column keeps its DisplayName; the text in the edit field is not taken over for it.
    if (!col->HeaderIsWeekDay)
        col->DisplayName = edColumnDisplayname->text();
    col->ColumnPos = lbxColumns->currentRow();
    col->ColumnWidth = edColumnWidth->value();
    // The clamp turns the -1 of a combo without a selection into type 0, so the conversion yields
    // a valid type.
    col->FieldType = TKLEXFieldtype(std::clamp(cbColumnDatatype->currentIndex(), 0, KLEXFieldtypeCount - 1));
    col->FontStyle = cbColumnFontStyle->currentIndex();
    col->HideZeroes = chkbxColumnHideZeroes->isChecked();
    // Tests the type stored just above, so it must come after it. A ticked box with a type that
    // cannot be summed stores false, but the tick stays: going back to a summing type while the
    // column is still shown stores true again.
    col->SumUpInFooter = chkbxColumnSumUpInFooter->isChecked() && KLExportTypeSums(col->FieldType);
    Displaystatus();
}

void TfrmExportOptions::columnChecked(QListWidgetItem *item)
{
    if (noevents || !item)
        return;
    // The entry whose box was clicked, which need not be the selected one.
    if (TKLExportField *column = myexportoptions->ColumnByName(item->text()))
        column->Visible = item->checkState() == Qt::Checked;
}

void TfrmExportOptions::MoveColumn(int delta)
{
    const int index = lbxColumns->currentRow();
    const int target = index + delta;
    // Covers a list without a current row (-1) and both ends: row 0 with delta -1 gives target -1,
    // and the last row with delta 1 gives target count().
    if (index < 0 || target < 0 || target >= lbxColumns->count())
        return;
    // Needs the current item and its old index, so the options are changed before the list is.
    KLMoveExportColumn(*myexportoptions, lbxColumns->currentItem()->text(), index, delta);
    // Taking the item out changes the current row, and without the flag showColumn would load a
    // neighbour. The moved column is selected again below and its fields still fit, so
    // Displaystatus is enough at the end.
    const bool wasNoEvents = std::exchange(noevents, true);
    QListWidgetItem *item = lbxColumns->takeItem(index);
    // takeItem has already closed the gap, so target needs no correction: with A, B, C, moving B
    // by 1 leaves A, C, and inserting at 2 gives A, C, B. The list owns the item again from here.
    lbxColumns->insertItem(target, item);
    lbxColumns->setCurrentRow(target);
    noevents = wasNoEvents;
    Displaystatus();
}

// Gathers the inputs, lets KLExportOptionsStatus decide and applies the answer, so a new rule
// belongs in that function and not in the signal handlers.
void TfrmExportOptions::Displaystatus()
{
    if (!lbxColumns)
        return;
    TKLExportOptionsInput in;
    in.adminTool = KLIsAdminTool;
    const TKLExportField *selected = selectedColumn();
    in.columnSelected = selected != nullptr;
    in.headerIsWeekDay = selected && selected->HeaderIsWeekDay;
    in.templateIndex = cbTemplates->currentIndex();
    in.selectedIndex = lbxColumns->currentRow();
    in.columnCount = lbxColumns->count();
    // Taken from the combo and not from the column: currentIndexChanged arrives before activated,
    // so at that point storeColumn has not yet written the new type.
    in.fieldType = cbColumnDatatype->currentIndex();
    in.showFooter = chkbxShowFooter->isChecked();
    const TKLExportOptionsStatus s = KLExportOptionsStatus(in);
    btnEditExportOptions->setVisible(s.editExportOptionsVisible);
    edColumnDisplayname->setEnabled(s.captionEnabled);
    btnEditTemplate->setEnabled(s.editTemplateEnabled);
    btnMoveUp->setEnabled(s.upEnabled);
    btnMoveDown->setEnabled(s.downEnabled);
    chkbxColumnSumUpInFooter->setVisible(s.sumVisible);
    chkbxColumnSumUpInFooter->setEnabled(s.sumEnabled);
    chkbxColumnHideZeroes->setVisible(s.hideZeroesVisible);
}

// The columns are missing here because storeColumn, columnChecked and MoveColumn have already
// changed them in the options. Needed before each store, as the title, path and switches are still
// only in the controls.
void TfrmExportOptions::ControlsToOptions()
{
    TKLExportOptions &o = *myexportoptions;
    o.exporttitle = edExporttitle->text();
    o.exportfilename = edFilename->text();
    o.exportpath = edDirectory->text();
    o.showheader = chkbxShowHeader->isChecked();
    o.showfooter = chkbxShowFooter->isChecked();
    o.showalternaterowcolors = chkbxAlternateRowColor->isChecked();
    o.exportguids = true;
    state.templatename = cbTemplates->currentIndex() > 0 ? cbTemplates->currentText() : QString();
}

void TfrmExportOptions::StoreCurrentSettings()
{
    ControlsToOptions();
    // Slot 0 with an empty name is what ShowExportOptions loads at the start, so the next call
    // begins with the values confirmed here. Named configurations use slots above 0.
    KLStoreExportSettings(*myexportoptions, 0, QString(), chkbxDontShow->isChecked(), state);
}

void TfrmExportOptions::LoadSlot(int slot)
{
    if (slot <= 0)
        return;
    // Loads into the caller's options themselves, so the controls have to be filled again from
    // them right after.
    KLLoadExportSettings(*myexportoptions, slot, state);
    FillControls();
}

void TfrmExportOptions::SaveSlot()
{
    // Offers the current name, so a plain OK saves under the same one again.
    QString name = state.CurrentSlotname;
    if (!InputTextDialog(this, QStringLiteral("Speichern als"), QStringLiteral("Name"), name))
        return;
    state.CurrentSlotname = name;
    const int slot = KLSlotForSavingExport(myexportoptions->SettingsGUID, name);
    // Without a usable slot (0 or less) nothing is written; the menus are rebuilt either way.
    if (slot > 0) {
        ControlsToOptions();
        KLStoreExportSettings(*myexportoptions, slot, name, chkbxDontShow->isChecked(), state);
    }
    RebuildConfigMenus();
}

void TfrmExportOptions::DeleteSlot(int slot)
{
    // Read before the deletion, since the question has to show the user which configuration is
    // meant.
    const QString name = KLExportSlotName(myexportoptions->SettingsGUID, slot);
    if (!AskYesNo(this, QStringLiteral("Wollen Sie die Exportkonfiguration \"%1\" wirklich löschen?").arg(name),
                  QStringLiteral("Exportkonfiguration löschen"), QString()))
        return;
    KLDeleteExportSlot(myexportoptions->SettingsGUID, slot);
    RebuildConfigMenus();
}

void TfrmExportOptions::RebuildConfigMenus()
{
    miLoad->clear();
    miDelete->clear();
    // Each used slot gets one entry in both menus: two used slots give two entries under "Laden"
    // and two under "Löschen".
    for (const TKLExportSlot &slot : KLUsedExportSlots(myexportoptions->SettingsGUID)) {
        for (QMenu *menu : {miLoad, miDelete}) {
            auto *item = new TMenuItemExtended(menu);
            item->setText(KLExportSlotCaption(slot));
            item->String1 = QString::number(slot.slot);
            item->String2 = slot.name;
            menu->addAction(item);
            // The handlers capture this copy by value, because slot refers to an element that is
            // gone once the loop has ended.
            const int n = slot.slot;
            if (menu == miLoad)
                connect(item, &QAction::triggered, this, [this, n] { LoadSlot(n); });
            else
                connect(item, &QAction::triggered, this, [this, n] { DeleteSlot(n); });
        }
    }
    miLoad->setEnabled(!miLoad->isEmpty());
    miDelete->setEnabled(!miDelete->isEmpty());
}

// Relabels the items in place, so the index and the selected type stay the same.
// KLExportTypeCaption gets the text currently shown, which from the second run on is its own
// earlier result, so it must cope with that.
void TfrmExportOptions::RefreshTypeCaptions()
{
    const TKLExportSettings settings = KLExportSettings(KLConfiguration());
    for (int i = 0; i < cbColumnDatatype->count(); ++i)
        cbColumnDatatype->setItemText(i, KLExportTypeCaption(cbColumnDatatype->itemText(i), i, settings));
}

// Returns true when the export may go on, either confirmed with OK or with the dialog skipped. A
// GUID already in the options takes precedence over the parameter.
bool ShowExportOptions(QWidget *Owner, TKLExportOptions &Options, const QString &SettingsGUID)
{
    if (Options.SettingsGUID.isEmpty())
        Options.SettingsGUID = SettingsGUID;
    TKLExportSettingsState state;
    // Comes before the skip test, so a skipped dialog still hands the stored settings to the
    // caller.
    KLLoadExportSettings(Options, 0, state);
    const std::shared_ptr<DesktopHost> host = CurrentDesktopHost();
    // A held Shift key is passed on so that the dialog can be shown despite the skip setting.
    // Without a desktop host the key counts as not held.
    if (KLSkipExportOptions(Options.SettingsGUID, host && host->isShiftDown()))
        return true;
    auto *form = new TfrmExportOptions(Owner, Options, state);
    form->FillControls();
    // Stores from within accepted, while the form and its controls still exist; nothing here uses
    // the form after KLExecAndFreeDialog. A cancel does not emit the signal, so nothing is stored
    // then.
    QObject::connect(form, &QDialog::accepted, form, [form] { form->StoreCurrentSettings(); });
    return KLExecAndFreeDialog(form);
}

} // namespace kl
