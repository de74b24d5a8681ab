// Header set-up, columns, font scale, per-user view settings and saved views
// of the data-bound tree. The stored form of the settings is kl_treesettings.

#include "klcustomtree.h"

#include "kl_formstyle.h"
#include "kl_inifile.h"
#include "kl_notifier.h"
#include "kl_treesettings.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace kl {

// The column chooser of the header: one check item per column in header order.
class TKLVTHeaderPopupMenu : public QMenu {
public:
    using QMenu::QMenu;
};

namespace {

// These names are the stored keys, so renaming one cuts users off from the values they already
// have under it. The toolbar and search field keys are used with section 0, which all views of a
// tree share. Visibilitymode, ExpandState and Configname go to the section of the view being
// written.
const QString kToolbarShowCaptions = QStringLiteral("ToolbarShowCaptions");
const QString kToolbarFilterVisible = QStringLiteral("ToolbarFilterVisible");
const QString kToolbarViewsVisible = QStringLiteral("ToolbarViewsVisible");
const QString kToolbarQuickEntryVisible = QStringLiteral("ToolbarQuickEntryVisible");
const QString kSearchFieldVisible = QStringLiteral("SearchFieldVisible");
const QString kToolbarButtons = QStringLiteral("ToolbarButtons");
const QString kVisibilitymode = QStringLiteral("Visibilitymode");
const QString kExpandState = QStringLiteral("ExpandState");
const QString kConfigname = QStringLiteral("Configname");

// The per-user store is there. A new user's store holds no section yet and
// still takes the first settings written.
bool userparamsFilled()
{
    return KLUserParams() != nullptr;
}

// The callers here pass the control's present state as the default, so a key that was never stored
// leaves the control as the form set it up.
bool customTreeReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return KLReadUserParam(section, key, TVariant::fromBoolean(defaultValue)).toBool();
}

void customTreeWriteBool(const QString &section, const QString &key, bool value)
{
    KLWriteUserParam(section, key, TVariant::fromBoolean(value));
}

// A panel or group box that holds the control takes its visibility.
void setVisibleWithPanel(QWidget *control, bool visible)
{
    // Only the direct parent is looked at, and the isWindow test keeps a frame that is itself a
    // top-level window from vanishing with the control.
    control->setVisible(visible);
    QWidget *parent = control->parentWidget();
    if (parent && !parent->isWindow() && (qobject_cast<QGroupBox *>(parent) || qobject_cast<QFrame *>(parent)))
        parent->setVisible(visible);
}

} // namespace

// ---- header and columns ----------------------------------------------------------

void TqvKLCustomTree::HeaderColumnChange(QObject *, int, bool)
{
    // Changes made while the header is being built or restored are not the user's. Without this
    // guard a half-restored column layout could overwrite the stored one.
    if (CreatingHeader || !fIsInitialized)
        return;
    // Id 0 is the tree's own section, so showing or hiding a column does not change a saved view.
    WriteUserparams(QString(), 0);
    DisplayStatus();
    viewport()->update();
}

// Leaves the item type as the caller set it. CreateHeaderPopupmenu passes apNormal, so with this
// body each column gets an item.
void TqvKLCustomTree::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

void TqvKLCustomTree::CreateHeader()
{
    // the fixed behaviour of every list: rows selected whole, several at once
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(true);
    setSortingEnabled(false);   // the tree sorts itself (Sort)

    // Dropping the old columns makes AddColumn count from index 0 again, and index 0 is what gives
    // the tree its initial sort column.
    Model()->removeAllColumns();
    // The height goes through CWF and so depends on the font scale in force now. A later
    // SetFontScale replaces it with the node height plus 2.
    HeaderHeight = CWF(21);
    SetHeaderPixelHeight(HeaderHeight);
    TKLVTHeader *header = Header();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    header->setSortIndicatorShown(true);
    header->setVisible(true);
    header->setStretchLastSection(false);
    SetAutoSizeIndex(-1);
    header->setSortIndicator(-1, Qt::AscendingOrder);   // the first column added becomes the sort column
}

// Appends a column and returns its index. An options value of 0 stands for KLDefaultColumnOptions,
// so a column without any option cannot be asked for this way. A negative maxwidth means
// practically no limit: -1 becomes 10000.
int TqvKLCustomTree::AddColumn(const QString &caption, int width, int minwidth, int maxwidth, bool visible,
                               Qt::Alignment alignment, int options)
{
    TKLTreeColumn c;
    c.caption = caption;
    c.alignment = alignment;
    c.options = options == 0 ? KLDefaultColumnOptions : options;
    c.minWidth = minwidth;
    c.maxWidth = maxwidth < 0 ? 10000 : maxwidth;
    // The column must be in the model before its width and visibility are set, because both
    // setters address it by the index returned here.
    const int i = Model()->appendColumn(c);
    SetColumnWidth(i, width);
    SetColumnVisible(i, visible);
    if (i == 0)
        SetSortColumn(0);
    return i;
}

void TqvKLCustomTree::HideColumn(int column)
{
    // An index outside the columns is ignored, so callers may pass the -1 of a failed lookup.
    if (column >= 0 && column < ColumnCount())
        SetColumnVisible(column, false);
}

// Widths are logical pixels: the toolkit scales them for the monitor itself.
void TqvKLCustomTree::ScaleColumnWidths() {}

// ---- column captions from the program INI ------------------------------------------

namespace {

// "Columnheaders_" + the tree's class name without namespace.
QString columnHeadersSection(const QObject *tree)
{
    // metaObject() yields the class of the actual object, so each derived tree that declares
    // Q_OBJECT has its own section. For "kl::TqvKLCustomTree" the last colon is at index 3 and the
    // name is cut from 4, giving "Columnheaders_TqvKLCustomTree". Without a colon, lastIndexOf
    // returns -1 and the whole name stays.
    QString name = QString::fromLatin1(tree->metaObject()->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    return QStringLiteral("Columnheaders_") + name;
}

QString columnHeaderKey(int column)
{
    // The number is the column's index in the model, not its place on screen, so moving columns
    // does not mix up the titles. Inserting a column in code shifts the keys of those behind it.
    return QStringLiteral("Col_%1").arg(column);
}

// The file may be written by this user: an existing file writable by its
// owner and by us; a missing one in a folder we may write.
bool programIniWritable(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
    // A folder that does not exist passes as well; only an existing folder without write access is
    // refused.
    const QFileInfo folder(info.absolutePath());
    return !folder.exists() || folder.isWritable();
}

} // namespace

void TqvKLCustomTree::ReadColumnTitlesFromIni()
{
    for (int i = 0; i < ColumnCount(); ++i)
        ReadColumnTitleFromIni(i);
}

void TqvKLCustomTree::ReadColumnTitleFromIni(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The empty default makes a missing entry and an empty one look alike, and both keep the
    // caption the code gave the column.
    const QString caption =
        KLReadProgramIni(columnHeadersSection(this), columnHeaderKey(column), TVariant::fromUnicodeString(QString()))
            .toString();
    if (!caption.isEmpty())
        SetColumnCaption(column, caption);
}

// The result is false only after an EIniFileException. Without write access the user gets a
// message box and the result is still true, so true does not prove that titles were written.
bool TqvKLCustomTree::WriteColumnTitlesToIni()
{
    const QString path = KLProgramIniFilename();
    if (!programIniWritable(path)) {
        ShowErrorBox(QStringLiteral("Sie haben keinen Schreibzugriff auf die Datei \"%1\".").arg(path));
        return true;
    }
    const QString section = columnHeadersSection(this);
    try {
        for (int i = 0; i < ColumnCount(); ++i) {
            const QString key = columnHeaderKey(i);
            // Only missing or empty titles are filled in, so captions edited in the INI survive a
            // repeated call.
            if (KLReadProgramIni(section, key, TVariant::fromUnicodeString(QString())).toString().isEmpty())
                KLWriteProgramIni(section, key, TVariant::fromUnicodeString(ColumnCaption(i)));
        }
    } catch (const EIniFileException &) {
        return false;
    }
    return true;
}

// ---- per-user view settings ----------------------------------------------------------

QString TqvKLCustomTree::UserparamsSection(int configid) const
{
    // Section 0 holds the tree's current settings; ids from 1 up to KLTreeMaxSavedViews are the
    // saved views.
    return KLTreeViewSection(FTreeguid, configid);
}

// Restores toolbars, visibility mode and header. Returns false, with the section and the active
// view unchanged, when the tree has no FTreeguid or there is no user store. The toolbar states
// come from section 0 for each configid, while the name, visibility mode and header come from the
// section of configid.
bool TqvKLCustomTree::ReadUserparams(int configid)
{
    // This comes before the early return, so a single-user installation loses the option even when
    // nothing can be read. The HasOption tests here and in WriteUserparams then skip the
    // visibility mode.
    if (KLIsSingleUser())
        FOptions.exclude(klopShowFilterVisibility);
    if (FTreeguid.isEmpty() || !userparamsFilled())
        return false;
    const QString base = UserparamsSection(0);
    section = UserparamsSection(configid);
    activeconfigid = configid;
    activeconfigname = KLReadUserParam(section, kConfigname, TVariant::fromUnicodeString(QString())).toString();

    if (FToolbar)
        KLSetToolbarShowCaptions(FToolbar, customTreeReadBool(base, kToolbarShowCaptions, KLToolbarShowsCaptions(FToolbar)));
    if (FToolbarFilter) {
        // Both toolbars share one caption key. The main toolbar has just been restored, so its
        // state is the fallback for the filter toolbar; the filter toolbar's own state counts only
        // when there is no main one.
        const bool captions = FToolbar ? KLToolbarShowsCaptions(FToolbar) : KLToolbarShowsCaptions(FToolbarFilter);
        KLSetToolbarShowCaptions(FToolbarFilter, customTreeReadBool(base, kToolbarShowCaptions, captions));
        // isHidden() reports only an explicit hide of the widget. isVisible() would also be false
        // while the window is not shown yet, and the toolbar would then be taken for hidden.
        FToolbarFilter->setVisible(customTreeReadBool(base, kToolbarFilterVisible, !FToolbarFilter->isHidden()));
    }
    if (FToolbarViews)
        FToolbarViews->setVisible(customTreeReadBool(base, kToolbarViewsVisible, !FToolbarViews->isHidden()));
    if (FToolbarQuickEntry)
        setVisibleWithPanel(FToolbarQuickEntry,
                            customTreeReadBool(base, kToolbarQuickEntryVisible, !FToolbarQuickEntry->isHidden()));
    if (FSearchField)
        FSearchField->setVisible(customTreeReadBool(base, kSearchFieldVisible, !FSearchField->isHidden()));
    if (HasOption(klopShowFilterVisibility)) {
        // The present mode is the default, and a stored number outside the range from klvmOwn to
        // klvmNotInitialized is ignored, so the cast below never makes a value beyond those two
        // bounds.
        const int mode = KLReadUserParam(section, kVisibilitymode, TVariant::fromInteger(int(FVisibilitymode))).toInt();
        if (mode >= int(klvmOwn) && mode <= int(klvmNotInitialized))
            SetVisibilitymode(TqvKLVisibilityMode(mode));
    }
    if (FToolbar && !VisibleButtons.empty())
        KLApplyHiddenButtons(VisibleButtons,
                             KLReadUserParam(base, kToolbarButtons, TVariant::fromUnicodeString(QString())).toString());
    // Comes after captions, visibility and buttons are set, since these decide how much room the
    // toolbars need.
    AutoSizeToolbars();
    ReadHeaderUserparams(section, AvailableColumnIds, true);
    return true;
}

// Stores the current view under configid. Before the tree is initialized it refuses with false,
// which keeps defaults of a half-built tree from replacing the user's settings.
bool TqvKLCustomTree::WriteUserparams(const QString &settingsname, int configid)
{
    if (FTreeguid.isEmpty() || !userparamsFilled() || !fIsInitialized)
        return false;
    // Directly connected listeners run before any value is collected, so what they change here is
    // still stored.
    Q_EMIT OnBeforeWriteUserparams();
    const QString base = UserparamsSection(0);
    section = UserparamsSection(configid);
    // Only a saved view becomes the active one. Writing id 0, as a header click does, leaves the
    // active id and name alone, although the section member now points to section 0.
    if (configid > 0) {
        activeconfigid = configid;
        activeconfigname = settingsname;
    }
    WriteHeaderUserparams(section, true, true);
    if (configid > 0)
        KLWriteUserParam(section, kConfigname, TVariant::fromUnicodeString(settingsname));
    if (FToolbar)
        customTreeWriteBool(base, kToolbarShowCaptions, KLToolbarShowsCaptions(FToolbar));
    if (FToolbarFilter)
        customTreeWriteBool(base, kToolbarFilterVisible, !FToolbarFilter->isHidden());
    if (FToolbarViews)
        customTreeWriteBool(base, kToolbarViewsVisible, !FToolbarViews->isHidden());
    if (FToolbarQuickEntry)
        customTreeWriteBool(base, kToolbarQuickEntryVisible, !FToolbarQuickEntry->isHidden());
    if (HasOption(klopShowFilterVisibility))
        KLWriteUserParam(section, kVisibilitymode, TVariant::fromInteger(int(FVisibilitymode)));
    if (FSearchField)
        customTreeWriteBool(base, kSearchFieldVisible, !FSearchField->isHidden());
    if (FToolbar && !VisibleButtons.empty())
        KLWriteUserParam(base, kToolbarButtons, TVariant::fromUnicodeString(KLEncodeHiddenButtons(VisibleButtons)));
    return true;
}

namespace {

// What the settings keep of the tree's header now.
TKLTreeHeaderSettings headerSettings(const TqvKLCustomTree &tree)
{
    TKLTreeHeaderSettings header;
    // A column counts as movable only when the header allows moving at all and the column itself
    // has coDraggable.
    const bool movable = tree.Header()->sectionsMovable();
    for (int i = 0; i < tree.ColumnCount(); ++i)
        // a column that gives way for now keeps its width with room enough
        header.columns.append({tree.ColumnVisible(i), tree.ColumnWidthWithRoom(i), tree.ColumnPosition(i),
                               movable && (tree.ColumnOptions(i) & coDraggable)});
    header.sortColumn = tree.SortColumn();
    header.sortDirection = tree.SortDirection() == Qt::DescendingOrder ? 1 : 0;
    header.autoSizeIndex = tree.AutoSizeIndex();
    return header;
}

} // namespace

// Applies the header settings of a section to the existing columns, so these must have been added
// before. The parameter hides the member of the same name.
void TqvKLCustomTree::ReadHeaderUserparams(const QString &section, const std::map<int, bool> &availablecolumns,
                                           bool withsort)
{
    // The header as it stands now is the starting point that the reader works on.
    TKLTreeHeaderSettings header = headerSettings(*this);
    bool anyClickable = false;
    for (int i = 0; i < ColumnCount(); ++i)
        anyClickable = anyClickable || (ColumnOptions(i) & coAllowClick);
    KLReadHeaderSettings(section, header, availablecolumns, withsort, anyClickable);

    // moving the columns into place is no change of the user's
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    QList<int> byPosition;
    for (int i = 0; i < header.columns.size(); ++i) {
        const TKLTreeColumnSetting &column = header.columns.at(i);
        // a width the view settings keep is the user's: the tree fits it no more
        if (KLHeaderColumnStored(section, i))
            Model()->column(i)->userWidth = true;
        SetColumnWidth(i, column.width);
        SetColumnVisible(i, column.visible);
        if (column.hasPosition)
            byPosition.append(i);
    }
    // Placing columns from the left keeps a later move from disturbing those already placed, as
    // long as the positions have no gaps. Positions 2, 0, 1 for columns 0, 1, 2 give the move
    // order 1, 2, 0. The stable sort leaves columns with equal positions in index order.
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [&header](int a, int b) { return header.columns.at(a).position < header.columns.at(b).position; });
    for (int i : byPosition)
        SetColumnPosition(i, header.columns.at(i).position);
    // Without withsort the sort column, its direction and the auto-size column stay as they are.
    if (withsort) {
        SetSortColumn(header.sortColumn);
        SetSortDirection(header.sortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
        SetAutoSizeIndex(header.autoSizeIndex);
    }
    // The earlier value is put back instead of false, so a caller that is itself still building
    // the header stays protected.
    CreatingHeader = wasCreating;
}

void TqvKLCustomTree::WriteHeaderUserparams(const QString &section, bool withsort, bool withexpandstate)
{
    KLWriteHeaderSettings(section, headerSettings(*this), withsort);
    // A flat or still empty tree has nothing to expand, and leaving here keeps the stored
    // expansion state instead of wiping it. The empty text below is skipped for the same reason.
    if (!withexpandstate || !RootNodesHaveChildren())
        return;
    const QString text = SaveExpansionStateText();
    if (!text.isEmpty())
        KLWriteUserParam(section, kExpandState, TVariant::fromUnicodeString(KLExpandStateHex(text)));
}

QString TqvKLCustomTree::SaveExpansionStateText()
{
    QStringList list;
    SaveExpansionState(list);
    // One line per list entry; WriteHeaderUserparams turns this text into hex before storing it.
    return list.join(QStringLiteral("\r\n"));
}

QStringList TqvKLCustomTree::StoredExpansionState() const
{
    if (FTreeguid.isEmpty())
        return {};
    // Reads section 0 whichever saved view is active, and undoes the hex form that
    // WriteHeaderUserparams stores.
    return KLDecodeExpandState(
        KLReadUserParam(UserparamsSection(0), kExpandState, TVariant::fromUnicodeString(QString())).toString());
}

// ---- saved views --------------------------------------------------------------------

int TqvKLCustomTree::CountSavedConfigs()
{
    return KLCountSavedViews(FTreeguid);
}

int TqvKLCustomTree::FindConfigSlot(const QString &name)
{
    return KLFindViewSlot(FTreeguid, name);
}

int TqvKLCustomTree::SaveConfigAs(const QString &name, int sortcolumn, Qt::SortOrder sortdirection, int autosizeindex)
{
    // The slot is settled before the header is touched, so when none is available the negative
    // result goes back and the tree keeps its columns.
    const int slot = KLSlotForSavingView(FTreeguid, name);
    if (slot < 0)
        return slot;
    CreateHeader();
    SetSortColumn(sortcolumn);
    SetAutoSizeIndex(autosizeindex);
    SetSortDirection(sortdirection);
    if (WriteUserparams(name, slot))
        KLWriteUserParam(UserparamsSection(slot), kConfigname, TVariant::fromUnicodeString(name));
    return slot;
}

// Unlike SaveConfigAs, this stores the header as the user has it. A negative result means that no
// slot was available or that WriteUserparams refused to write.
int TqvKLCustomTree::SaveViewConfig(const QString &name)
{
    const int slot = KLSlotForSavingView(FTreeguid, name);
    if (slot < 0)
        return slot;
    return WriteUserparams(name, slot) ? slot : -1;
}

bool TqvKLCustomTree::LoadViewConfig(int slot)
{
    // Slot 0 is refused because it is not a saved view; ResetViewConfig is the way back to the
    // tree's own section.
    if (slot < 1 || slot > KLTreeMaxSavedViews)
        return false;
    Initialize(slot);
    return true;
}

bool TqvKLCustomTree::DeleteViewConfig(int slot)
{
    if (!KLDeleteSavedView(FTreeguid, slot))
        return false;
    // The active view is forgotten only after the deletion succeeded. The columns on screen stay
    // as they are.
    if (slot == activeconfigid) {
        activeconfigid = 0;
        activeconfigname.clear();
    }
    return true;
}

void TqvKLCustomTree::ResetViewConfig()
{
    if (FTreeguid.isEmpty())
        return;
    KLClearUserParamSection(UserparamsSection(0));
    // With the flag cleared, WriteUserparams and HeaderColumnChange do nothing, so the old layout
    // cannot be written back into the section just emptied.
    fIsInitialized = false;
    Initialize(0);
}

// ---- header click and column chooser --------------------------------------------------

void TqvKLCustomTree::HeaderClick(int column)
{
    // Columns without coAllowClick do not react. A click on the current sort column turns the
    // direction round, ascending to descending and back; a click on another one makes that the
    // sort column.
    if (column < 0 || column >= ColumnCount() || !(ColumnOptions(column) & coAllowClick))
        return;
    if (column == SortColumn())
        SetSortDirection(SortDirection() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        SetSortColumn(column);
    // The data is read again first, as sorting earlier would not cover newly read nodes. The new
    // order then goes to section 0.
    Read(QString());
    Sort();
    WriteUserparams(QString(), 0);
}

// Returns nullptr when the tree offers no chooser or has no columns, so callers must test the
// result.
QMenu *TqvKLCustomTree::CreateHeaderPopupmenu(QWidget *parent)
{
    if (!HasOption(klopCreateHeaderPopupmenu) || HasOption(klopCanNotToggleColumns) || ColumnCount() == 0)
        return nullptr;
    auto *menu = new TKLVTHeaderPopupMenu(parent);
    int visibleCount = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        visibleCount += ColumnVisible(i) ? 1 : 0;
    for (int position = 0; position < ColumnCount(); ++position) {
        // The loop runs over places on screen, and logicalIndex turns each into the model index
        // that captions, visibility and the handler need.
        const int column = Header()->logicalIndex(position);
        TAddPopupItemType cmd = apNormal;
        pmAddHeaderPopupItem(menu, column, cmd);
        // The hook can leave a column out with apHidden; any other type than apNormal shows the
        // item but disables it.
        if (cmd == apHidden)
            continue;
        QAction *item = menu->addAction(ColumnCaption(column));
        item->setCheckable(true);
        item->setChecked(ColumnVisible(column));
        item->setData(column);
        // the last visible column stays
        item->setEnabled(cmd == apNormal && !(visibleCount == 1 && ColumnVisible(column)));
        // triggered comes from the user's choice and not from setChecked above, so building the
        // menu stores nothing. The visibility is set first because HeaderColumnChange writes the
        // header as it then stands.
        connect(item, &QAction::triggered, this, [this, menu, column](bool checked) {
            SetColumnVisible(column, checked);
            HeaderColumnChange(menu, column, checked);
        });
    }
    return menu;
}

void TqvKLCustomTree::ShowHeaderPopupmenu(const QPoint &globalPos)
{
    // exec returns once the menu is closed, and the pointer then deletes it. Otherwise each right
    // click would leave a menu behind as a child of the tree.
    std::unique_ptr<QMenu> menu(CreateHeaderPopupmenu(this));
    if (menu)
        menu->exec(globalPos);
}

// ---- font scale ----------------------------------------------------------------------

void TqvKLCustomTree::SetFontScale(TqvKLTreeFontScale value)
{
    // Setting the same scale again does nothing, so fonts changed elsewhere are not put back by
    // it.
    if (value == FFontScale)
        return;
    // Stored first because GetFontSize, GetFontSizeToolbar and CWF all compute from it.
    FFontScale = value;
    // Works on a copy of the present font, so family and style stay and only the size changes.
    QFont f = font();
    f.setPointSize(KLTreeFontPointSize(int(value)));
    setFont(f);
    QFont hf = HeaderFont();
    hf.setPointSize(f.pointSize());
    SetHeaderFont(hf);
    const int nodeHeight = KLTreeNodeHeight(int(value));
    SetDefaultNodeHeight(nodeHeight);
    // The header is 2 pixels higher than a node: a node height of 20 would give 22.
    SetHeaderPixelHeight(nodeHeight + 2);
    ApplyToolbarFonts();
}

QString TqvKLCustomTree::GetFontName() const
{
    return GetDefaultFontName();
}

int TqvKLCustomTree::GetFontSize() const
{
    return KLTreeFontPointSize(int(FFontScale));
}

int TqvKLCustomTree::GetFontSizeSmall() const
{
    return GetFontsizeSmaller(nullptr);
}

int TqvKLCustomTree::GetFontsizeSmaller(const QFont *font) const
{
    // Without a font, the tree's own current font is the base.
    return KLSmallerFontSize(font ? font->pointSize() : this->font().pointSize());
}

int TqvKLCustomTree::GetFontSizeToolbar() const
{
    return KLTreeToolbarFontPointSize(int(FFontScale));
}

float TqvKLCustomTree::GetColumnWidthFactor() const
{
    return KLTreeColumnWidthFactor(int(FFontScale));
}

int TqvKLCustomTree::CWF(int colwidth) const
{
    // Converts a width given for the normal scale to the current one; CreateHeader uses it for the
    // header height too.
    return KLTreeScaledColumnWidth(int(FFontScale), colwidth);
}

} // namespace kl
