#pragma once
// The data-bound tree every entity list of the desktop stands on: a QTreeView
// over its own node model (key, kind, column texts and images, check state per
// node), the header that paints the suite's gradient and opens the column
// chooser, the row delegate (alternating rows, check boxes), the tree options,
// the record-visibility mode, the read cycle with its progress events and the
// empty-list message, the status refresh, per-user view settings, toolbars,
// menus and keys, check boxes and the item poll.
//
// An entity tree is a subclass: it overrides the introduced virtual operations
// (read, edit, delete, print, popup menu, toolbar, user parameters, item-changed
// reaction); the base implementations are empty defaults.
//
// The class is implemented in several files, one per area:
//   klcustomtree.cpp             model, header, delegate, construction, Initialize,
//                                read cycle, DisplayStatus, node API
//   klcustomtree_settings.cpp    header set-up, columns, font scale, user parameters,
//                                saved views
//   klcustomtree_commands.cpp    toolbars, menus, configuration commands, keys,
//                                OpenInWindow
//   klcustomtree_visibility.cpp  record visibility, sort-order join, project filter,
//                                filter text
//   klcustomtree_checks.cpp      check boxes, node operations, item poll

#include "enumset.h"
#include "klincludes.h"
#include "kl_colors.h"
#include "kl_textlook.h"
#include "klitemchanged.h"
#include "kltreecommandfacts.h"
#include "kltreemenuitems.h"
#include "treenodetypes.h"
#include "virtualnode.h"

#include "kl_graphics.h"
#include "kl_quickentry.h"
#include "kl_searchpicker.h"
#include "kl_toolbuttons.h"
#include "kl_treekeys.h"
#include "kl_treevisibility.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMimeData;

class QLabel;

namespace kl {

class TqvKLCustomTree;
class TKLADQuery;
class TQVProgressCircle;
class TToolbuttonExtended;
class TMenuItemExtended;
class TqvKLPopupMenu;
class TKLImageList;
class TqvKLNumberPropertyEditLink;
class TqvKLDurationPropertyEditLink;

// ---- nodes ------------------------------------------------------------------

// What the column chooser does with a column: list it, list it disabled, or
// leave it out.
enum TAddPopupItemType : quint8 { apNormal, apDisabled, apHidden };
KL_DECLARE_ENUM_COUNT(TAddPopupItemType, apHidden)

// ---- columns ----------------------------------------------------------------

// Column options (127 is the usual set without "visible").
enum TKLColumnOption : quint16 {
    coAllowClick = 0x0001, coDraggable = 0x0002, coEnabled = 0x0004, coParentBidiMode = 0x0008,
    coParentColor = 0x0010, coResizable = 0x0020, coShowDropMark = 0x0040, coVisible = 0x0080,
    coAutoSpring = 0x0100, coFixed = 0x0200, coSmartResize = 0x0400, coAllowFocus = 0x0800,
    // While the list is narrower than its columns, the column narrows down to
    // its least width (its texts cut short, each whole in its tool tip)
    // before the columns beside it leave the view: a long description beside
    // amounts.
    coGivesWay = 0x1000
};
constexpr int KLDefaultColumnOptions = 127;

// What the tree keeps of a column besides its width, visibility and position
// (those are the header's).
struct TKLTreeColumn {
    QString caption;
    QString hint;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int options = KLDefaultColumnOptions;
    int minWidth = 10;
    int maxWidth = 10000;
    int imageIndex = -1;
    int width = 50;         // the width, kept also while the column is hidden
    bool checkBox = false;  // the column draws the node's check box
    bool editable = false;  // the cells can be edited in place
    // The width is the user's (dragged, or read from the stored view): the
    // tree no longer fits it to its texts.
    bool userWidth = false;
    // What the column's header and shown cells need (the widest the fitting
    // found; 0 before it): a width the tree's code sets is at least that.
    int fitWidth = 0;
    // The pixels a column that gives way has given to the others for now:
    // its width with room enough is its shown width and these.
    int givenWay = 0;
    // What the header and the shown cells need, within the column's limits,
    // as the last fitting measured it (0 before it, or for a user's width):
    // where the list is short of room, a column narrows to that first.
    int needWidth = 0;
};

// ---- the model --------------------------------------------------------------

// The item model of a tree: the node records below an invisible root, and the
// column records. Data roles: DisplayRole the column text, DecorationRole the
// column's image, UserRole the key, UserRole+1 the kind, UserRole+2 the check state.
class TKLTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles { KeyRole = Qt::UserRole, KindRole, CheckStateRole };

    explicit TKLTreeModel(QObject *parent = nullptr);
    ~TKLTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole sets the column text.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Between beginBulk and endBulk node changes send no signals; endBulk
    // announces a reset (nesting counts).
    void beginBulk();
    void endBulk();
    bool inBulk() const { return m_bulk > 0; }

    // The invisible root; its children are the top-level nodes.
    TVirtualNode *root() const { return m_root.get(); }
    TVirtualNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const TVirtualNode *node, int column = 0) const;

    // Appends a node under parent (nullptr: top level); texts and images are
    // filled up to the column count.
    TVirtualNode *addNode(TVirtualNode *parent, const QString &key, int kind, const QStringList &texts);
    // Appends a node whose texts are made when they are asked for, by
    // cellTextHook from the node's record: a long list then formats only the
    // cells that are shown, sorted, printed or exported.
    TVirtualNode *addNodeTextsOnDemand(TVirtualNode *parent, const QString &key, int kind);
    // The same node put at the row among the parent's children (the later
    // ones move down); a row out of range appends.
    TVirtualNode *insertNodeTextsOnDemand(TVirtualNode *parent, int row, const QString &key, int kind);
    // The text of a cell (made on demand or kept); empty outside the columns.
    QString cellText(const TVirtualNode *node, int column) const;
    // Removes the node with its children (nothing for nullptr or the root).
    void deleteNode(TVirtualNode *node);
    // Moves the node with its children to the end of the new parent's
    // children (nullptr: top level); nothing when the new parent is the node
    // or lies below it.
    void moveNode(TVirtualNode *node, TVirtualNode *newParent);
    // Removes every node.
    void clear();
    // Number of all nodes below the root.
    int totalCount() const { return m_totalCount; }

    void setText(TVirtualNode *node, int column, const QString &text);
    void setImageIndex(TVirtualNode *node, int column, int image);
    void setCheckState(TVirtualNode *node, TCheckState state);
    void setCheckType(TVirtualNode *node, TCheckType type);
    // Announces a changed node (all columns).
    void nodeChanged(TVirtualNode *node);

    // Columns.
    const std::vector<TKLTreeColumn> &columns() const { return m_columns; }
    int appendColumn(const TKLTreeColumn &column);
    void removeAllColumns();
    TKLTreeColumn *column(int index);
    void columnChanged(int index);

    // Sorts every level by the texts of the column (natural, case-insensitive),
    // or by compareHook when the tree sets one.
    void sortNodes(int column, Qt::SortOrder order);
    // A tree's own order of two nodes of one level by a column: below 0 when
    // a comes first in ascending order (descending turns the result round;
    // the order is passed for nodes that keep their place in both).
    std::function<int(const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order)> compareHook;

    // Per-cell editing of an editable column: a tree may refuse single cells
    // (canEditHook false: no editor opens) and take a new text over itself
    // (newTextHook true: the cell text is left to the tree). Unset: every
    // cell of an editable column opens, a new text becomes the cell text.
    std::function<bool(const TVirtualNode *node, int column)> canEditHook;
    std::function<bool(TVirtualNode *node, int column, const QString &text)> newTextHook;
    // The texts of nodes added with addNodeTextsOnDemand.
    std::function<QString(const TVirtualNode *node, int column)> cellTextHook;

    // The images of the node column (nullptr: none).
    void setImages(const TKLImageList *images) { m_images = images; }

private:
    // texts nullptr: the node's texts are made on demand.
    // row -1 (or out of range): after the last child.
    TVirtualNode *appendNode(TVirtualNode *parent, const QString &key, int kind, const QStringList *texts,
                             int row = -1);

    std::unique_ptr<TVirtualNode> m_root;
    std::vector<TKLTreeColumn> m_columns;
    const TKLImageList *m_images = nullptr;
    int m_totalCount = 0;
    int m_bulk = 0;
};

// ---- the header -------------------------------------------------------------

// The header of every tree: paints its background as the suite's vertical
// gradient and asks for the column chooser on a right click. Columns are never
// saved with a form: every tree builds them at run time.
class TKLVTHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TKLVTHeader(TqvKLCustomTree *tree);

    // The colours of the background gradient: the header colour at the top,
    // the same at 90 % brightness at the bottom.
    static QList<TColor> GradientColors();
    // The width a section needs for its caption, picture and sort mark as
    // paintSection draws them.
    int CaptionWidth(int logicalIndex) const;
    // The caption a section of the width shows: whole when it fits, else cut
    // on the right with "…" (whatever the caption's alignment).
    QString ShownCaption(int logicalIndex, int sectionWidth) const;

Q_SIGNALS:
    // Right click on the header: the column chooser should open at the global position.
    void columnChooserRequested(const QPoint &globalPos);
    // A left click on the column; the sort indicator is still as before the
    // click (the tree decides how the click sorts).
    void columnClicked(int column);

Q_SIGNALS:
    // The user dragged the columns to these widths.
    void columnsResizedByUser(const QList<int> &columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // What a section of the width leaves its caption (paintSection's label
    // without the sort mark, when it has one, and the picture).
    int CaptionRoom(int logicalIndex, int sectionWidth, bool sortMark) const;

    TqvKLCustomTree *m_tree;
    // The widths of the sections when a mouse button went down.
    QList<int> m_widthsAtPress;
    // While a left release is handled: the sort indicator before it, and
    // whether the view's own flip of it is still to be undone.
    bool m_leftRelease = false;
    bool m_undoFlip = false;
    int m_savedSortSection = -1;
    Qt::SortOrder m_savedSortOrder = Qt::AscendingOrder;
};

// The column chooser of the header (the menu's behaviour is the tree's).
class TKLVTHeaderPopupMenu;

// ---- the row delegate -------------------------------------------------------

// How a cell looks beyond its text: its font marks and colour, the grey text
// after it, and whether it may run over the empty cells to its right.
struct TKLCellLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color;          // invalid: the palette's text colour
    QString suffix;        // drawn after the text (and picture) in the tree's small font
    int suffixLarger = 0;  // the suffix's points above the small font
    QColor suffixColor;    // invalid: grey
    bool spans = false;    // a caption: may run over the empty cells to its right
    bool spansLeft = false;  // a right-aligned caption: may run over the empty cells to its left
    int markRoom = 0;      // pixels at the right edge kept for a mark the list draws there
    int markRoomLeft = 0;  // pixels at the left edge kept for a mark the list draws there
};

// The cell look of the font and colour a list's rules give; the suffix and
// the spanning are the delegate's to add.
inline TKLCellLook KLCellLookOf(const TKLTextLook &text)
{
    TKLCellLook look;
    look.bold = text.bold;
    look.italic = text.italic;
    look.underline = text.underline;
    look.strikeOut = text.strikeOut;
    if (text.hasColor)
        look.color = KLColorFromStored(text.color);
    return look;
}

// Paints a row: the alternating colour on leaf rows of even index, the check
// box of the main column, then the text and image in the cell's look, its
// suffix after it; a caption runs over the empty cells to its right. The
// cells are measured for the columns' first widths in the same look.
class TKLTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKLTreeDelegate(TqvKLCustomTree *tree);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Shows the tool tip CellHint gives (an empty one hides the tip); where it
    // gives none, the whole text of a cell cut short, else the model's
    // tool-tip text as Qt shows it.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The tool tip of a cell; none where the tree has no hint of its own for
    // it. The base: none.
    virtual std::optional<QString> CellHint(const QModelIndex &index) const;

    // The look of a cell, drawn selected or not; the entity trees' delegates
    // give theirs. The base: plain, nothing after the text.
    virtual TKLCellLook CellLook(const QModelIndex &index, bool selected) const;
    // The option a cell is drawn with in a look: its font marks, and its
    // colours readable on the selection colour.
    QStyleOptionViewItem LookOption(const QStyleOptionViewItem &option, const TKLCellLook &look) const;
    // The width the content of a cell needs in its look (margins, picture,
    // check box, text and suffix; the tree's indentation not counted). A cell
    // whose text wraps may ask for less than its text's length.
    virtual int ContentWidth(const QModelIndex &index) const;
    // True when the cell shows nothing: no text but blanks, no picture or check box.
    bool ShowsNothing(const QModelIndex &index) const;

    // The check-box rectangle of a cell (as DrawCheckbox draws it).
    static QRect CheckboxRect(const QRect &cell);
    // True when the cell draws its node's check box.
    bool ShowsCheckbox(const QModelIndex &index) const;
    // Fills the row in the alternating colour (leaf rows of even index).
    void PaintRowBackground(QPainter *painter, const QRect &row, const QModelIndex &index) const;
    // Gives the cell the picture at `image` of the list, or takes its picture
    // away (no list, or an index outside it).
    static void SetCellImage(QStyleOptionViewItem *option, const TKLImageList *list, int image);

protected:
    // F2 in a cell's editor ends the edit as Enter does; true when it did
    // (the trees whose F2 opens the editor call it from their eventFilter).
    bool EndEditOnF2(QObject *object, QEvent *event);

private:
    // The suffix after the text of the option (its text rect as the style lays it out).
    void PaintSuffix(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index,
                     const TKLCellLook &look) const;

    TqvKLCustomTree *m_tree;
};

// ---- the item poll ----------------------------------------------------------

// Milliseconds since the program first asked: the phase of the blinking
// pictures of running entries and projects.
qint64 KLProgramTickCount();

// Polls the tree's CheckItems on the user-interface thread: every 500 ms while
// it answers true, else every 1000 ms; only for an initialised tree with
// klopCanBlinkIcon.
class TCheckItemsThread : public QObject {
    Q_OBJECT
public:
    TCheckItemsThread(TqvKLCustomTree *atree, int aInterval);
    ~TCheckItemsThread() override;

    // Ends the polling at once.
    void Stop();
    // One poll step (what the timer runs).
    void PollStep();

    int interval = 1000;
    TqvKLCustomTree *tree = nullptr;

    bool IsStopped() const { return m_stopped; }
    QTimer &Timer() { return m_timer; }

private:
    QTimer m_timer;
    bool m_stopped = false;
};

// ---- the tree ---------------------------------------------------------------

// The default options: {0, 1, 2, 3, 4, 15, 16, 17, 18}, stored as 491551.
TqvKLTreeOptions KLDefaultTreeOptions();

// The font scale of the trees.
enum TqvKLTreeFontScale : quint8 { klfsSmall, klfsDefault, klfsLarge, klfsBig };
KL_DECLARE_ENUM_COUNT(TqvKLTreeFontScale, klfsBig)

// The suite's tree colours (stored form).
TColor KLTreeHeaderColor();
void KLSetTreeHeaderColor(TColor color);
TColor KLTreeAlternatingColor();
void KLSetTreeAlternatingColor(TColor color);

// Events whose handlers answer through reference parameters.
using TKLTreeBeforeExecuteCommandEvent =
    std::function<void(QObject *Sender, int command, QString &guid_nr, bool &canceled)>;
using TKLTreeBeforeExecuteConfigCommandEvent =
    std::function<void(QObject *Sender, int command, QString &data, QString &configname, bool &canceled)>;
using TKLTreeOpenInWindowEvent = std::function<void(QObject *Sender)>;

class TqvKLCustomTree : public QTreeView, public TKLItemChangedReceiver {
    Q_OBJECT
public:
    explicit TqvKLCustomTree(QWidget *parent = nullptr);
    ~TqvKLCustomTree() override;

    // =========================================================================
    // ==== BASE (klcustomtree.cpp) ============================================
    // =========================================================================

    // ---- introduced virtual operations, in slot order (slots of other areas
    // ---- are declared in their sections and marked with their number)
    virtual bool GetReadOnly() const;                                    // 1
    // 2 ClearMenu: commands section
    virtual void DoAfterRead();                                          // 3
    virtual void DoBeforeRead();                                         // 4
    virtual void DoBeforeOpenSQL();                                      // 5
    // 6-8 PopupmenuPopup, PopupmenuClick, ToolbuttonClick: commands section
    // 9-10 HeaderColumnChange, pmAddHeaderPopupItem: settings section
    virtual bool DeleteByNrInDB(const QString &guid_nr);                 // 11
    virtual void RestoreExpansionState(const QStringList &list);         // 12
    virtual void SaveExpansionState(QStringList &list);                  // 13
    // 14-16 CreatePopupmenu, CreateToolbar, CreateToolbarPopupmenu: commands section
    // 17 CheckItems: checks section
    virtual bool HasFilter();                                            // 18
    virtual bool RootNodesHaveChildren() const;                          // 19
    virtual void UpdateEmptyListMessage();                               // 20
    virtual QString GetFilterTextSimple();                               // 21
    virtual bool IsButtonAllowed(int tag) const;                         // 22
    // 23 CreateHeader: settings section
    virtual void Translate();                                            // 24
    virtual bool ExecuteActionDelete(const QString &guid_nr);            // 25
    virtual bool ExecuteActionEdit(const QString &guid_nr);              // 26
    virtual bool ExecuteActionNew(QString &guid_nr);                     // 27
    virtual bool ExecuteActionPrint(const QString &guid_nr, const QString &data); // 28
    virtual bool Print(const QString &guid_nr, bool Preview);            // 29
    // The print action of the row `key`: the host's OnActionPrintClicked when
    // it has one (its answer is the result), else the tree's own preview.
    bool PrintThroughHost(QString key);
    virtual bool Read(const QString &Guid_Nr = QString());               // 30
    virtual void DoReadProgress(int position, int maxcount, bool &abortreading,
                                TqvKLReadProgress state);                // 31
    // 32-33 ReadUserparams, WriteUserparams: settings section
    virtual void Initialize(int settingsid = 0);                         // 34
    virtual void DisplayStatus();                                        // 35
    // 36 OpenInWindow: commands section
    // 37 ItemChanged: TKLItemChangedReceiver (below)
    // 38 ExecuteConfigCommand: commands section
    // 39 CreateNewTreeView: commands section
    virtual QString ProgressObjectname();                                // 40
    virtual bool ResetFilter();                                          // 41

    // ---- the item-changed broadcast (slot 37)
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- the tree's class name and the keys of its focused row, as the drop
    // ---- rules of the pickers read them (kl_pickerdrop.h). An entity tree
    // ---- overrides the name and the getters it has; the base gives empty keys.
    virtual QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    virtual QString SelectedClient_Nr() const { return QString(); }
    virtual QString SelectedProject_Nr() const { return QString(); }
    virtual QString SelectedUser_Nr() const { return QString(); }
    virtual QString SelectedCreator_Nr() const { return QString(); }

    // ---- further virtual hooks of the read cycle (not slots of the class's table)
    // True when the tree's master key (client, project, user ...) is set; the
    // base has none.
    virtual bool MasterKeySet() const { return false; }
    // The SELECT of a read (each entity tree builds its own); empty in the base.
    virtual QString BuildSQL() { return QString(); }
    // Adds the node of the query's current row; the node, or nullptr for none.
    virtual PVirtualNode AddNodeFromQuery(TKLADQuery &query);
    // Sorts the rows of a read by their values, by the sort column and
    // direction the read began with, still inside the read's bulk load; true
    // when the tree did, and the read then leaves out its sort by the texts of
    // the sort column. The base sorts nothing here (false).
    virtual bool SortReadRows(int column, Qt::SortOrder order)
    {
        Q_UNUSED(column);
        Q_UNUSED(order);
        return false;
    }
    // Selects the node of the key after a read (tree-specific); the base
    // focuses the node whose key it is.
    virtual void SelectKeyAfterRead(const QString &guid_nr);
    // Whether the read opens its query: a tree that shows nothing until some
    // filter is set answers false, and the read then ends with the tree
    // empty, without opening the query. The base always opens it.
    virtual bool ReadRunsQuery() { return true; }
    // After the last row a read takes (all of them, or those before an
    // abort), before the rows are sorted: a tree adds its closing rows here
    // (a footer with the totals). The base adds none.
    virtual void DoAfterReadRows(int count, bool aborted)
    {
        Q_UNUSED(count);
        Q_UNUSED(aborted);
    }

    // ---- the read cycle as the entity trees run it: the steps of Read with
    // ---- BuildSQL, the query and AddNodeFromQuery. False without a current user.
    bool RunReadCycle(const QString &Guid_Nr);
    // The number of rows between two tests of the Escape key.
    static constexpr int EscapeCheckRows = 100;

    // ---- properties
    bool RereadOnMasterChanged() const { return FRereadOnMasterChanged; }
    void SetRereadOnMasterChanged(bool value) { FRereadOnMasterChanged = value; }
    bool DisplayDataWithoutMaster() const { return FDisplayDataWithoutMaster; }
    void SetDisplayDataWithoutMaster(bool value) { FDisplayDataWithoutMaster = value; }
    bool InitializeOnLoad() const { return FInitializeOnLoad; }
    void SetInitializeOnLoad(bool value) { FInitializeOnLoad = value; }
    QString TreeGUID() const { return FTreeguid; }
    // A single blank stores a newly generated GUID.
    void SetTreeGUID(const QString &value);
    TqvKLTreeOptions Options() const { return FOptions; }
    // Stores; runs DisplayStatus when the value changed.
    void SetOptions(const TqvKLTreeOptions &value);
    // Adds or removes one option (through SetOptions).
    void SetOption(TqvKLTreeOption option, bool on);
    bool HasOption(TqvKLTreeOption option) const { return FOptions.contains(option); }
    QFont HeaderFont() const;
    void SetHeaderFont(const QFont &font);
    Qt::SortOrder SortDirection() const;
    void SetSortDirection(Qt::SortOrder order);
    int SortColumn() const;
    void SetSortColumn(int column);
    bool ReadOnly() const { return GetReadOnly(); }
    // Stores a changed value, initialises again when initialised, DisplayStatus.
    void SetReadOnly(bool value);
    QString Objectname() const { return FObjectname; }
    void SetObjectname(const QString &value) { FObjectname = value; }
    QString HelpPage() const { return FHelpPage; }
    void SetHelpPage(const QString &value) { FHelpPage = value; }
    QToolBar *Toolbar() const { return FToolbar; }
    void SetToolbar(QToolBar *toolbar) { FToolbar = toolbar; }
    QToolBar *ToolbarFilter() const { return FToolbarFilter; }
    void SetToolbarFilter(QToolBar *toolbar) { FToolbarFilter = toolbar; }
    QToolBar *ToolbarViews() const { return FToolbarViews; }
    void SetToolbarViews(QToolBar *toolbar) { FToolbarViews = toolbar; }
    TKLCustomQuickEntry *ToolbarQuickEntry() const { return FToolbarQuickEntry; }
    void SetToolbarQuickEntry(TKLCustomQuickEntry *edit) { FToolbarQuickEntry = edit; }
    TKLSearchEdit *SearchField() const { return FSearchField; }
    void SetSearchField(TKLSearchEdit *edit) { FSearchField = edit; }
    QString FilterTextSimple() { return GetFilterTextSimple(); }
    QString InputMessage() const { return FInputMessage; }
    // Stores and fires OnInputMessageChanged. Where no host shows the message
    // (nothing is connected to that signal) the tree shows it itself, in a
    // band at the foot of its rows, until the message is cleared.
    void SetInputMessage(const QString &value);
    // The band showing the input message (nullptr before the first message).
    QLabel *InputMessageBand() const { return m_inputMessageBand; }
    bool IsModified() const { return FIsModified; }
    void SetIsModified(bool value) { FIsModified = value; }
    bool IsInitialized() const { return fIsInitialized; }
    // The empty-list message in force.
    QString EmptyListMessage() const { return FEmptyListMessage; }

    // Some node with children is expanded.
    bool AreNodesExpanded() const;
    // The tree is not empty and no node with children is collapsed.
    bool AreAllNodesExpanded() const;
    // Over all nodes: an expanded node counts 1 plus its child count, another 1.
    int TotalExpandedCount() const;

    // ---- public non-virtual operations of the base
    // After the owner has set toolbars, TreeGUID and options: fonts, header
    // height, and Initialize when InitializeOnLoad.
    void Loaded();
    void ReInitialize(int settingsid);
    // Painting suspended (nesting counts).
    void BeginUpdate();
    void EndUpdate();
    // Many nodes added at once: the model sends no signal per node and one
    // reset at the end (nesting counts); the view then takes the nodes' expansion.
    void BeginBulkLoad();
    void EndBulkLoad();
    // Row height of the nodes and the header's height in pixels.
    int DefaultNodeHeight() const { return m_defaultNodeHeight; }
    void SetDefaultNodeHeight(int height);
    void SetHeaderPixelHeight(int height);
    // The caption of the visibility button for a mode.
    static QString VisibilityModeCaption(TqvKLVisibilityMode mode);
    // Removes all nodes with NoEvents set.
    void Clear();
    void StartLoadingProgress();
    void StopLoadingProgress();
    // Expands or collapses the node and all below it (nullptr: every node);
    // FullCollapse then empties the stored expansion state, FullExpand stores the view.
    void FullCollapse(PVirtualNode node = nullptr);
    void FullExpand(PVirtualNode node = nullptr);

    // ---- the node API (used by every area and by the entity trees)
    TKLTreeModel *Model() const { return m_model; }
    TKLVTHeader *Header() const { return m_header; }
    // Appends a node below parent (nullptr: top level).
    PVirtualNode AddNode(PVirtualNode parent, const QString &key, int kind = 0,
                         const QStringList &texts = QStringList());
    // Appends a node whose cell texts the model's cellTextHook makes when they
    // are needed (a tree with many rows sets the hook and adds its rows so).
    PVirtualNode AddNodeTextsOnDemand(PVirtualNode parent, const QString &key, int kind = 0);
    // The same node put at the row among the parent's children (nullptr: top level).
    PVirtualNode InsertNodeTextsOnDemand(PVirtualNode parent, int row, const QString &key, int kind = 0);
    // The first node (pre-order from start's next, or from the top) whose key is
    // the key, compared ignoring case; nullptr for none.
    PVirtualNode FindNode(const QString &key, PVirtualNode start = nullptr) const;
    // Removes the node and its children; nothing for nullptr.
    void DeleteNode(PVirtualNode node);
    // Moves the node to the end of the new parent's children (nullptr: top level).
    void MoveNode(PVirtualNode node, PVirtualNode newParent);
    static QString NodeKey(const TVirtualNode *node);
    static int NodeKind(const TVirtualNode *node);
    QString NodeText(const TVirtualNode *node, int column) const;
    void SetNodeText(PVirtualNode node, int column, const QString &text);
    void SetNodeImageIndex(PVirtualNode node, int column, int image);
    TCheckState CheckState(const TVirtualNode *node) const;
    // Sets the state; the check-change handling (DoChecked) runs unless NoCheckEvent.
    void SetCheckState(PVirtualNode node, TCheckState state);
    // Sets the state without the check-change handling: a refused or failed
    // change puts its box back this way.
    void SetCheckStateQuietly(PVirtualNode node, TCheckState state);
    TCheckType CheckType(const TVirtualNode *node) const;
    void SetCheckType(PVirtualNode node, TCheckType type);
    // Navigation: pre-order first, next, previous and last; children and siblings.
    PVirtualNode GetFirst() const;
    PVirtualNode GetNext(const TVirtualNode *node) const;
    PVirtualNode GetPrevious(const TVirtualNode *node) const;
    PVirtualNode GetLast() const;
    PVirtualNode GetFirstChild(const TVirtualNode *node) const;
    PVirtualNode GetLastChild(const TVirtualNode *node) const;
    PVirtualNode GetNextSibling(const TVirtualNode *node) const;
    PVirtualNode GetPreviousSibling(const TVirtualNode *node) const;
    // The node's parent, nullptr for a top-level node.
    PVirtualNode NodeParent(const TVirtualNode *node) const;
    int ChildCount(const TVirtualNode *node) const;
    int RootNodeCount() const;
    int TotalCount() const;
    // The node's level (0 for top level).
    int NodeLevel(const TVirtualNode *node) const;
    PVirtualNode FocusedNode() const;
    // Focuses the node (nullptr: none); the selection is not touched.
    void SetFocusedNode(PVirtualNode node);
    int FocusedColumn() const;
    bool Selected(const TVirtualNode *node) const;
    void SetSelected(PVirtualNode node, bool selected);
    void ClearSelection();
    int SelectedCount() const;
    std::vector<PVirtualNode> SelectedNodes() const;
    bool Expanded(const TVirtualNode *node) const;
    void SetExpanded(PVirtualNode node, bool expanded);
    QModelIndex IndexOfNode(const TVirtualNode *node, int column = 0) const;
    PVirtualNode NodeOfIndex(const QModelIndex &index) const;
    // The node's display rectangle in viewport coordinates (empty when not shown).
    QRect NodeRect(const TVirtualNode *node) const;
    // The node image list (node images of column 0).
    void SetNodeImages(const TKLImageList *images);

    // Columns (the low-level records; AddColumn of the settings section scales
    // for the monitor and is what trees call).
    int ColumnCount() const;
    QString ColumnCaption(int column) const;
    void SetColumnCaption(int column, const QString &caption);
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Visual position of the column.
    int ColumnPosition(int column) const;
    void SetColumnPosition(int column, int position);
    int ColumnOptions(int column) const;
    void SetColumnOptions(int column, int options);
    // The column whose check box the rows draw (-1 none).
    int MainColumn() const { return m_mainColumn; }
    // The column that fills the width (-1 none).
    int AutoSizeIndex() const { return m_autoSizeIndex; }
    // The first widths of the columns: every visible column whose width is
    // not the user's grows to its header and its widest shown cell (the
    // first rows in the order shown) in the look they are drawn with, within
    // its limits; a caption that runs over empty cells asks only what they
    // leave. The tree does it after reading, expanding and showing columns;
    // FitColumnWidths does it at once.
    // At its end the columns that give way share out the viewport's room.
    void FitColumnWidths();
    void ScheduleFitColumnWidths();
    // In a tree with a column that gives way (coGivesWay, a width not the
    // user's), while the visible columns need more than the viewport's
    // width, the fitted columns narrow to what their texts need and then the
    // columns that give way further; they take their width back as the room
    // comes back (KLColumnWidthsInRoom). The tree does it as it is resized
    // and its columns change.
    void FitColumnsToRoom();
    // The width of the column with room enough: its width and what it gave way.
    int ColumnWidthWithRoom(int column) const;
    // The room of the viewport that shows every visible column at its width
    // with room enough and the first `maxRows` shown rows, without scroll bars.
    QSize ShowAllSize(int maxRows = 40) const;
    // The number of shown rows the fitting measures.
    static constexpr int FitColumnRows = 500;
    // The width the cell is drawn in: its column's, a caption's reaching over
    // the empty cells right of it, 0 for a cell such a caption runs over.
    int CellDrawWidth(const QModelIndex &index) const;
    // The width the cell's content needs in its look, the tree column's
    // indentation included (what the fitting measures).
    int CellNeed(const QModelIndex &index) const;
    // The cell shows something and its room is too small for all of it: its
    // text is cut short.
    bool CellCutShort(const QModelIndex &index) const;
    // The view's item option (font, palette, sizes) as the cells start from.
    QStyleOptionViewItem ViewItemOption() const;
    void SetAutoSizeIndex(int column);
    // The first visible column by position (-1 none).
    int FirstVisibleColumn() const;
    int LastVisibleColumn() const;

    // ---- events (handlers that answer through references are functions; the
    // ---- rest are signals below)
    TOnReadProgressEvent OnReadProgress;
    TOnProgressEvent OnProgress;
    TKLTreeNotifyEvent OnActionNewClicked;
    TKLTreeNotifyEvent OnActionEditClicked;
    TKLTreeNotifyEvent OnActionDeleteClicked;
    TKLTreeNotifyEvent OnActionPrintClicked;
    TKLTreeBeforeExecuteCommandEvent OnBeforeExecuteCommand;
    TKLTreeBeforeExecuteConfigCommandEvent OnBeforeExecuteConfigCommand;
    // Assigned: the view menu offers "In eigenem Fenster öffnen".
    TKLTreeOpenInWindowEvent OnOpenInWindow;

    // ---- fields (the entity trees use them directly)
    QString SQL_data;
    // Values BuildSQL binds to the ":name" parameters of SQL_data.
    QList<QPair<QString, QVariant>> SQL_params;
    bool PopupMenuCreated = false;
    bool NoEvents = false;
    bool CreatingHeader = false;
    bool NoCheckEvent = false;

    int HeaderHeight = 21;
    QString section;
    std::map<int, bool> VisibleButtons;
    int PopupmenuColumn = 0;
    int activeconfigid = 0;
    QString activeconfigname;
    QPointer<TToolbuttonExtended> sepVisibility;
    QPointer<TToolbuttonExtended> btnConfig;
    QPointer<TToolbuttonExtended> btnVisibility;
    QPointer<TToolbuttonExtended> btnConfigFilter;
    QDateTime TimeStart;
    QDateTime LastRead;
    bool IsReading = false;
    bool IsThread = false;
    int OffsetYSaved = 0;
    int LimitRecordCount = 0;
    std::map<int, bool> AvailableColumnIds;
    QString VisibilityCheckRightAll;
    QString VisibilityCheckRightWorkgroup;
    QString VisibilityCheckRightInChargeOfProject;
    QString VisibilityCheckRightInChargeOfEmployee;
    QString VisibilityCheckRightInChargeOfWorkgroupUsers;
    QString VisibilityCheckRightInChargeOfWorkgroupProjects;
    TQVProgressCircle *pgLoading = nullptr;
    std::unique_ptr<TCheckItemsThread> CheckItemsThread;

    // True when an Escape key reached the application during the running read.
    bool EscapePressedDuringRead() const { return m_escapePressed; }

    // =========================================================================
    // ==== SETTINGS (klcustomtree_settings.cpp) ===============================
    // =========================================================================
    virtual void HeaderColumnChange(QObject *Sender, int column, bool visible);          // 9
    virtual void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd); // 10
    virtual void CreateHeader();                                                        // 23
    virtual bool ReadUserparams(int configid);                                          // 32
    virtual bool WriteUserparams(const QString &settingsname, int configid);            // 33

    // The user-parameter section of view n: "TreeOptions_" + TreeGUID, and
    // "_" + n for a saved view n > 0.
    QString UserparamsSection(int configid = 0) const;
    // A new column; options 0 means the usual 127; maxwidth -1 means 10000.
    int AddColumn(const QString &caption, int width, int minwidth, int maxwidth, bool visible,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, int options = 0);
    void HideColumn(int column);
    void ScaleColumnWidths();
    void ReadColumnTitlesFromIni();
    void ReadColumnTitleFromIni(int column);
    bool WriteColumnTitlesToIni();
    void ReadHeaderUserparams(const QString &section, const std::map<int, bool> &availablecolumns, bool withsort);
    void WriteHeaderUserparams(const QString &section, bool withsort, bool withexpandstate);
    QString SaveExpansionStateText();
    int CountSavedConfigs();
    int FindConfigSlot(const QString &name);
    int SaveConfigAs(const QString &name, int sortcolumn, Qt::SortOrder sortdirection, int autosizeindex);
    void BuildViewsToolbar(QToolBar *toolbar);
    // The header was clicked with the left button on the column (sort).
    virtual void HeaderClick(int column);
    // The header asks for the column chooser at the global position.
    virtual void ShowHeaderPopupmenu(const QPoint &globalPos);
    TqvKLTreeFontScale FontScale() const { return FFontScale; }
    void SetFontScale(TqvKLTreeFontScale value);
    QString GetFontName() const;
    int GetFontSize() const;
    int GetFontSizeSmall() const;
    int GetFontsizeSmaller(const QFont *font) const;
    int GetFontSizeToolbar() const;
    float GetColumnWidthFactor() const;
    int CWF(int colwidth) const;
    // ---- settings: own additions below this line

    // The expanded keys stored in the base section ("ExpandState"; none when
    // missing or malformed), for the entity trees' RestoreExpansionState.
    QStringList StoredExpansionState() const;
    // Saved views, as the view commands use them. Save: the current view under
    // the name into its slot (FindConfigSlot); the slot, or -1 when nothing was
    // written (ten other names saved already: the user is told; no settings).
    int SaveViewConfig(const QString &name);
    // Rebuilds header, columns, menus and toolbars with saved view `slot`
    // (Initialize with it); false for a slot outside 1 to 10. Reading is the caller's.
    bool LoadViewConfig(int slot);
    // Clears the section of saved view `slot`; false for a slot outside 1 to 10
    // or no TreeGUID. The view in use becomes the current view when it was that one.
    bool DeleteViewConfig(int slot);
    // Back to the tree's defaults: clears the base section (the saved views
    // stay) and initialises again. Reading is the caller's.
    void ResetViewConfig();
    // The column chooser, filled: one check item per column in header order
    // (pmAddHeaderPopupItem may disable or leave out a column; the last
    // visible column cannot be switched off); switching runs
    // HeaderColumnChange. nullptr without klopCreateHeaderPopupmenu, with
    // klopCanNotToggleColumns or without columns. The caller owns the menu.
    QMenu *CreateHeaderPopupmenu(QWidget *parent);

    // =========================================================================
    // ==== COMMANDS (klcustomtree_commands.cpp) ===============================
    // =========================================================================
    virtual void ClearMenu(QMenu *menu);                                                // 2
    virtual void PopupmenuPopup(QObject *Sender);                                       // 6
    virtual void PopupmenuClick(QObject *Sender);                                       // 7
    virtual void ToolbuttonClick(QObject *Sender);                                      // 8
    virtual void CreatePopupmenu();                                                     // 14
    virtual void CreateToolbar();                                                       // 15
    virtual void CreateToolbarPopupmenu();                                              // 16
    virtual void OpenInWindow(QWidget *parentform, const QString &caption, const QString &guid_nr,
                              const QString &aTreeGUID, QWidget *PreviewControl);       // 36
    virtual QString ExecuteConfigCommand(int command, const QString &data, const QString &configname); // 38
    virtual TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol);                 // 39

    void ToolbarPopupmenuPopup(QObject *Sender);
    void PopupmenuStripDuplicateSeperators(QMenu *pm);
    // The menu a popup handler fills: the sender when it is a menu, else the
    // tree's popup menu (nullptr without one).
    QMenu *PopupMenuOf(QObject *Sender) const;
    // Appends the entries of a menu held as data (kltreemenuitems.h), each
    // clicking into PopupmenuClick, then tidies the separators.
    void AppendPlainMenu(QMenu *menu, const TKLTreeMenu &items);
    // Enables every button of the toolbar whose tag lies in 0..lastTag by the
    // rule (the command state is computed once by the caller).
    void EnableToolbarButtons(QToolBar *toolbar, int lastTag, const std::function<bool(int)> &enabled);
    // The facts of the standard commands that the tree itself knows: read-only,
    // the disabled actions, the help button, the key (guid_nr, else
    // focusedKey), whether it was read and has rows, the expansion, and the
    // enabled chain of controls. The rights and the focused kind are the list's.
    void FillCommandFacts(TKLTreeCommandFacts &facts, const QString &guid_nr, const QString &focusedKey) const;
    void OpenToolbarpopupmenu(QWidget *ctrl);
    void FillViewSettingsMenu(QMenu *menu, QAction *parentitem);
    void FillVisibilityMenu(QMenu *menu, QAction *parentitem);
    void FillPrintViewMenu(QMenu *menu, QAction *parentitem);
    void FillToolbarMenu(QMenu *menu, QAction *parentitem);
    void ViewSettingsMenuPopup(QMenu *menu);
    void VisibilityMenuPopup(QMenu *menu);
    void PrintViewMenuPopup(QMenu *menu);
    // The drop-down menus every tree's toolbar shares: the views button
    // (tag 200), the visibility button (tag 300) and the print button of the
    // tree (`printTag`). True when the menu was one of them and is filled.
    bool SharedToolbarMenuPopup(QMenu *menu, int tag, int printTag);
    // One button of a list's toolbar table on the bar: a named separator (the
    // one named "sepVisibility" kept as sepVisibility), a plain or pressed
    // button, or a drop-down whose menu `popup` fills (the views and the
    // visibility button kept as btnConfig and btnVisibility). A click runs
    // ToolbuttonClick, on those two and the help button ConfigToolbuttonClick.
    TToolbuttonExtended *AddTableToolbutton(QToolBar *bar, TKLTreeButtonKind kind, const QString &caption, int tag,
                                            int image, const QString &hint,
                                            const std::function<void(QObject *)> &popup);
    // Opens the drop-down menu of the button with the tag, on the filter
    // toolbar when asked and there is one, else on the main toolbar.
    void OpenToolbarButtonMenu(int tag, bool filterToolbar);
    // Asks for a date range ("Datumsbereich eingeben"); false when cancelled.
    bool AskDateRange(TDateTime &from, TDateTime &till);
    void ConfigMenuItemClick(QObject *Sender);
    void ConfigToolbuttonClick(QObject *Sender);
    void ApplyToolbarFonts();
    void AutoSizeToolbar(QToolBar *tb);
    void AutoSizeToolbars();
    void ApplyVisibleButtons();
    TToolbuttonExtended *SetToolbuttonCaption(QToolBar *toolbar, int tag, const QString &caption, const QString &hint);
    void SetToolbuttonHint(QToolBar *toolbar, int tag, const QString &hint);
    void SetToolbuttonVisibleByTag(QToolBar *toolbar, int tag, bool show);
    void SetSeparatorVisible(QToolBar *toolbar, const QString &name, bool show);
    void SetNamedControlVisible(QToolBar *toolbar, const QString &name, int tag);
    bool SetSeparatorVisibleForTags(QToolBar *toolbar, const QString &name, const QList<int> &tags);
    void OnCloseForm(QWidget *form);
    // The tree's popup menu ("pmInternal" when the tree created it).
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *menu) { FPopupMenu = menu; }
    // ---- commands: own additions below this line
    // What the visibility menu offers beside "Nur Eigene" (an empty right is never held).
    struct TKLVisibilityMenuAnswers {
        bool all = false;
        bool workgroup = false;
        bool inChargeOfWorkgroup = false;
        bool inChargeOfProject = false;
        bool inChargeOfEmployee = false;
    };
    TKLVisibilityMenuAnswers VisibilityMenuAnswers();
    // Places a visible quick-entry field below the last toolbar present.
    void PlaceQuickEntry();
    // The key rules of the tree's options and state.
    TKLTreeKeyRules KeyRules() const;

protected:
    // Key and mouse handling of the lists (Enter, Delete, F5, Insert, typing,
    // empty-space clicks, context menu).
    // A key that reaches the list from the open editor of a cell runs no
    // command of the list: Return ends the editing and nothing else.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A click on a node that may not take the focus (NodeCanFocus) changes nothing.
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The keyboard passes over the nodes that may not take the focus: on in
    // the direction of the move, else back towards the focused node, else it stays.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // The drag of the rows and their drop within the list (SetMoveRowsByDrag).
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // True while a cell's editor is open and has the keyboard: a key the list
    // gets then is one the editor let through.
    bool KeyFromCellEditor() const;
    // ---- commands (protected): own additions below this line
    // The action of a configuration command (ExecuteConfigCommand runs it
    // between its events and the storing of the view).
    void RunConfigCommand(int command, const QString &data, const QString &configname);

public:
    // =========================================================================
    // ==== VISIBILITY (klcustomtree_visibility.cpp) ===========================
    // =========================================================================
    TqvKLVisibilityMode Visibilitymode() const { return FVisibilitymode; }
    // Part of the writer rules: workgroup without workgroup mode, or single
    // user, gives All without events; else a change runs DisplayStatus and
    // fires OnVisibilityChanged.
    void SetVisibilitymode(TqvKLVisibilityMode value);
    TqvKLVisibilityMode GetDefaultVisibilitymode();
    bool IsVisibilityFilterButtonVisible();
    // The sort column joined to the base order.
    static QString JoinSortOrder(const QString &base, const QString &sortcol, Qt::SortOrder direction);
    bool AddProjectFilterToSQL(QString &sql, const QStringList &projectkeys, bool apply);
    QString BuildFilterStringForHeader(bool AllProjects, const QString &selectedClient_Nr,
                                       const QString &selectedProject_Nr, const QString &SelectedWorkgroup_Nr,
                                       const QString &MasterWorkgroup_Nr, const QString &FilterUser_Nr, bool UseHtml);
    // ---- visibility: own additions below this line
    // What the visibility rules ask about the installation and the user
    // (default: the signed-in user, KLCurrentVisibilityEnv).
    const TKLVisibilityEnv &VisibilityEnv() const;
    void SetVisibilityEnv(const TKLVisibilityEnv &env);
    // The six VisibilityCheckRight... fields as one record.
    TKLVisibilityRights VisibilityRights() const;

private:
    mutable std::shared_ptr<const TKLVisibilityEnv> m_visibilityEnv;

public:

    // =========================================================================
    // ==== CHECKS AND NODE OPERATIONS (klcustomtree_checks.cpp) ===============
    // =========================================================================
    virtual bool CheckItems();                                                          // 17
    // The check-change handling of a node (after SetCheckState or a click).
    virtual void DoChecked(PVirtualNode node);
    void CheckAll();
    void UncheckAll();
    int CheckedNodesCount(PVirtualNode node, bool recurse) const;
    int CheckedDisabledNodesCount(PVirtualNode node, bool recurse) const;
    int MixedNodesCount(PVirtualNode node, bool recurse) const;
    int UnCheckedNodesCount(PVirtualNode node, bool recurse) const;
    int UnCheckedDisabledNodesCount(PVirtualNode node, bool recurse) const;
    TCheckState CheckChildCheckMarks(PVirtualNode node, bool recurse) const;
    TCheckState CheckChildCheckMarksForCheckstate(PVirtualNode node) const;
    void ExpandParents(PVirtualNode node);
    void ExpandNodeAndParents(PVirtualNode node);
    void DeleteNodeAndFocusNext(PVirtualNode node, bool focus);
    void DeleteEmptyParents(PVirtualNode node);
    void DeleteNodeFocusSibling(PVirtualNode node);
    void SelectFirstNode();
    void ExpandFirstNode();
    void ScrollFocusedNodeIntoView(bool center);
    bool isFocusedNodeInView() const;
    // Sorts by the header's sort column and direction.
    void Sort();
    int VisibleColumnsWidth() const;
    int VisibleColumnsCount() const;
    QToolBar *GetToolbarFilter(bool checkvisible) const;
    QToolBar *GetToolbarViews(bool checkvisible) const;
    QWidget *GetToolbarHostHandle(QToolBar *toolbar) const;
    // Draws the flat check box at the left of the cell; rect becomes the text
    // area right of it (top 0).
    static void DrawCheckbox(QPainter &painter, QRect &rect, TColor color, bool checked);
    // ---- checks: own additions below this line
    // Whether the node may take the focus (default: every node). The keyboard
    // passes over the others, and a click on one leaves focus and selection
    // as they are (the summary lines of the item lists).
    virtual bool NodeCanFocus(const TVirtualNode *node) const;
    // The nodes with children that are collapsed, each as its kind and key:
    // a list that makes its nodes again from its data keeps them collapsed
    // with ExpandAllBut (every other node with children is expanded).
    QSet<QString> CollapsedNodeKeys() const;
    void ExpandAllBut(const QSet<QString> &collapsed);
    static QString NodeKindAndKey(const TVirtualNode *node);
    // The editor the next edit of one cell opens with, started at the row's
    // value (the number and duration cells of the item lists): a number
    // editor with its decimals, a duration editor on minutes. It serves that
    // cell only, until ClearCellEditLink or another cell's.
    void UseNumberEditLinkFor(const QModelIndex &index, int decimals, double value);
    void UseDurationEditLinkFor(const QModelIndex &index, int minutes);
    void ClearCellEditLink();
    // The link prepared for the cell, else the column's or the row delegate.
    QAbstractItemDelegate *itemDelegateForIndex(const QModelIndex &index) const override;
    // Moving rows by dragging them within the list (the item lists): once
    // switched on, the selected rows that NodeCanDrag allows are dragged,
    // and a drop on a row of the same list hands their keys, the row and
    // whether the drop was on its lower half to MoveDroppedNodes (true when
    // it moved them). Drags of other lists or programs are refused.
    void SetMoveRowsByDrag(bool on);
    virtual bool NodeCanDrag(const TVirtualNode *node) const;
    virtual bool MoveDroppedNodes(const QStringList &keys, const TVirtualNode *target, bool after);
    // What a drag of the selected rows carries (none when no row may go).
    QMimeData *DraggedRowsMime() const;

Q_SIGNALS:
    // Notifications of the tree (the suite's On... events without answers).
    void OnBeforeRead();
    void OnAfterRead();
    void OnBeforeOpenSQL();
    void OnDisplaystatus();
    void OnAfterChecked();
    void OnSelectionChanged();
    void OnVisibilityChanged();
    void OnInputMessageChanged();
    void OnAfterReadUserparams();
    void OnBeforeWriteUserparams();
    void OnAfterExecuteCommand(int command, const QString &guid_nr);
    void OnAfterExecuteConfigCommand(int command, const QString &data, const QString &configname);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    // A double click on a column's edge: the width its header and shown
    // cells need, as the first widths are fitted.
    int sizeHintForColumn(int column) const override;
    // The key of the first selected node, else of the focused node.
    QString CurrentSelectedKey() const;
    // Processes pending events (the filter swallows input and records Escape);
    // true when Escape was pressed since the read began.
    bool EscapeCheckpoint();
    void InstallEscapeFilter();
    void RemoveEscapeFilter();
    // True for a widget of the tree's window, or that window's handle.
    bool IsInOwnWindow(const QObject *object) const;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The status (the tool bars' commands) follows the focused row and the
    // selection whenever either changes, for every list: a click moves the
    // focus before the selection, the keyboard the selection before the
    // focus, so the refresh after the second sees both as they now are.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    // DisplayStatus after a change of the focus, the selection or a group
    // opened or closed; not while the list reads, is built or events are off.
    void RefreshStatusAfterChange();
    // Scales row and header height for the monitor (as DoBeforeRead does).
    void ScaleRowHeights();
    // DPI of the tree's monitor.
    int MonitorDpi() const;

    bool FDisplayDataWithoutMaster = false;
    QString FTreeguid;
    bool FRereadOnMasterChanged = false;
    QPointer<QToolBar> FToolbar;
    QPointer<QToolBar> FToolbarFilter;
    QPointer<TKLCustomQuickEntry> FToolbarQuickEntry;
    QPointer<QToolBar> FToolbarViews;
    TqvKLTreeOptions FOptions;
    QString FObjectname;
    bool FInitializeOnLoad = true;
    TqvKLVisibilityMode FVisibilitymode = klvmNotInitialized;
    TqvKLTreeFontScale FFontScale = klfsDefault;
    QString FHelpPage;
    QString FInputMessage;
    QLabel *m_inputMessageBand = nullptr;
    void placeInputMessageBand();
    bool FIsModified = false;
    QPointer<TKLSearchEdit> FSearchField;
    QPointer<QMenu> FPopupMenu;
    bool fIsInitialized = false;
    bool FReadOnly = false;
    bool m_destroying = false;

private:
    void paintEvent(QPaintEvent *event) override;

    TKLTreeModel *m_model = nullptr;
    TKLVTHeader *m_header = nullptr;
    TKLTreeDelegate *m_delegate = nullptr;
    QString FEmptyListMessage;
    int m_mainColumn = 0;
    int m_autoSizeIndex = -1;
    bool m_escapePressed = false;
    bool m_expandingAll = false;       // FullExpand, FullCollapse: one refresh at the end
    QPointer<TqvKLNumberPropertyEditLink> m_cellNumberLink;     // UseNumberEditLinkFor
    QPointer<TqvKLDurationPropertyEditLink> m_cellDurationLink; // UseDurationEditLinkFor
    QAbstractItemDelegate *m_cellLink = nullptr;                // the prepared one, for m_cellLinkIndex
    QPersistentModelIndex m_cellLinkIndex;
    bool m_moveRowsByDrag = false;
    QString m_dragToken;                                        // this list's mark in its drags
    bool m_refreshingStatus = false;
    bool m_escapeFilterInstalled = false;
    QList<QPointer<QObject>> m_deleteAfterRead;   // freed once the read has ended
    bool m_inReadCycle = false;
    int m_updateCount = 0;
    int m_defaultNodeHeight = 21;
    bool m_fitScheduled = false;
    bool m_fitting = false;
    bool m_fittingToRoom = false;
    // While a row is drawn: the widths its cells are drawn in, by column.
    mutable const TVirtualNode *m_drawnRow = nullptr;
    mutable std::vector<int> m_drawnRowWidths;
    // The widths the cells of the node's row are drawn in, by column.
    std::vector<int> RowDrawWidths(const TVirtualNode *node) const;
    // The visible columns in header order.
    std::vector<int> VisibleColumnsInOrder() const;
    // The widest need of each column's shown cells (the first FitColumnRows
    // rows), by column; a caption counts with what its room leaves.
    std::vector<int> WidestCells() const;
    // The next row shown after the node (below expanded nodes, past hidden rows).
    PVirtualNode NextShownNode(const TVirtualNode *node) const;
};

} // namespace kl
