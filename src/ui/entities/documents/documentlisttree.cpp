// The document tree: construction, settings, header, reading through the
// headless statement and the one-pass grouping, single documents,
// selection, expansion state, status, the face of the cells, the preview
// panel and the item-changed broadcast.
#include "documentlisttree.h"

#include "dateranges.h"
#include "documentpreview.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "enumcaptions.h"
#include "rights.h"
#include "timetexts.h"
#include "usernames.h"

#include <QFileIconProvider>
#include <QFontMetrics>
#include <QHeaderView>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPainter>
#include <QStyle>

#include <climits>

namespace kl {

// Shows the stored documents as a tree, optionally grouped and divided into categories. Read turns
// the filter in View into a statement, fetches the rows, lets KLDocumentListAddRow cut them into
// group, category and document steps and hangs one TDocumentRec on each node; AddDocumentEntry
// takes the same path for a single key and fits the result into the nodes already there. Model
// hooks and the delegate draw from those records alone, without going back to the database. Two
// flags hold it together: IsReading keeps painting, selection and status away from a half-built
// tree, NoEvents keeps focus changes made by the code from being announced. ItemChanged maps
// changes broadcast elsewhere onto these methods.
Q_LOGGING_CATEGORY(klDocumentListTreeLog, "kl.documents.tree")

namespace {

const QString kDocumentListTreeGuid = QStringLiteral("{8C2B5E71-4D93-4A0F-B6E2-19F7C3A5D804}");
constexpr TColor kCommentMark = 0xACACDD;
// These three go through KLColorFromStored before Qt sees them, because the stored order has blue
// in the high byte: 0x800000 is navy there but would be a dark red if read as RGB.
constexpr int kNavy = 0x800000;
constexpr int kGrey = 0x808080;
constexpr int kCheckedOutFill = 0x4444DD;

// Categories count neither as documents nor as groups, so they get a suffix and a picture but not
// the bold face of a group.
bool isGroup(const TDocumentRec &rec) { return rec.Nodetype != ntdDocument && rec.Nodetype != ntdDocumentFolder; }

// ---- the face of the cells

class TDocumentListDelegate : public TKLTreeDelegate {
public:
    explicit TDocumentListDelegate(TqvKLTreeDocuments *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Gives the default look while a read is running, since the tree is incomplete then. Documents
    // leave early with nothing but the grey of a missing file; everything below that return
    // concerns groups and categories.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TDocumentRec *rec = TqvKLTreeDocuments::Rec(m_tree->NodeOfIndex(index));
        TKLCellLook look;
        if (!rec || m_tree->IsReading)
            return look;
        if (rec->Nodetype == ntdDocument) {
            if (!rec->FileExists)
                look.color = KLColorFromStored(kGrey);
            return look;
        }
        // The static text belongs to the node and not to a column, so it follows whichever column
        // is the first visible one when the user hides or moves columns.
        if (index.column() == m_tree->FirstVisibleColumn()) {
            look.suffix = KLDocumentListStaticText(*rec);
            look.spans = true;
        }
        if (isGroup(*rec)) {
            look.bold = true;
            if (rec->Nodetype == ntdClient)
                look.color = KLColorFromStored(kNavy);
        }
        return look;
    }

    // Returns nullopt instead of an empty text, so a cell without a hint is told apart from one
    // whose hint is known.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TDocumentRec *rec = TqvKLTreeDocuments::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        QString editor;
        // The name of the last editor is looked up just for the two columns whose hint gets it,
        // and just when the stored value has the form of a key; otherwise the hint is built with
        // an empty name.
        if ((index.column() == documentcolumns::vtcTitle || index.column() == documentcolumns::vtcComment) && KLIsGuidKeyText(rec->LastChangeBy_Nr))
            editor = KLGetUsernameCached(rec->LastChangeBy_Nr);
        const QString hint = KLDocumentListHint(*rec, index.column(), editor);
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

    // The order of the layers matters: tint and state fill go under the base painting so that the
    // text stays readable, picture and corner mark go over it so that the base does not cover
    // them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TDocumentRec *rec = TqvKLTreeDocuments::Rec(m_tree->NodeOfIndex(index));
        const bool ready = rec && !m_tree->IsReading;
        // Client and project nodes can carry a colour of their own. Zero, negative values and
        // 0x1FFFFFFF leave the cell untinted, and the colour is blended, not filled, so text and
        // selection still show.
        if (ready && index.column() == m_tree->FirstVisibleColumn()
            && (rec->Nodetype == ntdClient || rec->Nodetype == ntdProject) && rec->nodecolor > 0
            && rec->nodecolor != 0x1FFFFFFF)
            BlendColorRect(*painter, option.rect, TColor(quint32(rec->nodecolor)), 145);
        const TKLDocumentStateMark mark = ready && index.column() == documentcolumns::vtcDocumentstate
                                              ? KLDocumentListStateMark(*rec)
                                              : TKLDocumentStateMark::None;
        if (mark == TKLDocumentStateMark::CheckedOut)
            painter->fillRect(option.rect, KLColorFromStored(kCheckedOutFill));
        TKLTreeDelegate::paint(painter, option, index);
        if (!ready)
            return;
        // The comma expression first has the icon set for the current GUI mode created and then
        // fetches it. If there is still none, the cell keeps its fill and simply has no picture.
        if (mark != TKLDocumentStateMark::None)
            if (const TfrmKLIcons *icons = (CreateIconModules(KLCurrentGuiMode()), frmKLIcons())) {
                const QImage &picture = mark == TKLDocumentStateMark::CheckedOut ? icons->imgCheckedOut : icons->imgCheckedIn;
                // Centres the 16 pixel picture in height: a row 20 high leaves 2 pixels above it.
                // The checked-out picture stands 2 pixels from the left edge, the checked-in one
                // in the middle, so 12 pixels in for a column 40 wide.
                const int top = option.rect.top() + (option.rect.height() - 16) / 2;
                const int left = mark == TKLDocumentStateMark::CheckedOut
                                     ? option.rect.left() + 2
                                     : option.rect.left() + (option.rect.width() - 16) / 2;
                painter->drawImage(QRect(left, top, 16, 16), picture);
            }
        if ((index.column() == documentcolumns::vtcTitle || index.column() == documentcolumns::vtcComment) && !rec->nodecomment.isEmpty()) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, kCommentMark);
        }
    }

    // A wrapping title or comment asks for no more room than its column has:
    // fitting the column to the whole text would put it on one line again.
    int ContentWidth(const QModelIndex &index) const override
    {
        const int need = TKLTreeDelegate::ContentWidth(index);
        const TDocumentRec *rec = TqvKLTreeDocuments::Rec(m_tree->NodeOfIndex(index));
        // Example: a comment needing 500 pixels in a column 200 wide reports 200, so fitting the
        // column leaves it as it is; a text needing 120 reports 120 and the column may shrink to
        // it.
        if (rec && rec->Nodetype == ntdDocument && m_tree->MultiLineActive()
            && (index.column() == documentcolumns::vtcComment || index.column() == documentcolumns::vtcTitle))
            return std::min(need, m_tree->ColumnWidth(index.column()));
        return need;
    }

    // The width stays the base's; the height is replaced in multi-line mode, the one case in which
    // ApplyRowHeights lets rows differ.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = TKLTreeDelegate::sizeHint(option, index);
        // every cell gives the row's height: the view asks only the cells
        // scrolled into sight, the comment's may lie outside
        if (m_tree->MultiLineActive())
            s.setHeight(m_tree->RowHeight(m_tree->NodeOfIndex(index)));
        return s;
    }

protected:
    // Picks the picture of a cell by a chain of early returns: file icon in a document's first
    // visible column, level picture in the security column, nothing in other document cells, and
    // the node kind's picture in the first visible column of the rest. Cells without a picture are
    // cleared explicitly through SetCellImage with index -1.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TDocumentRec *rec = TqvKLTreeDocuments::Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading) {
            SetCellImage(option, nullptr, -1);
            return;
        }
        const int column = index.column();
        if (rec->Nodetype == ntdDocument && m_tree->MultiLineActive()
            && (column == documentcolumns::vtcComment || column == documentcolumns::vtcTitle)) {
            option->features |= QStyleOptionViewItem::WrapText;
        }
        if (rec->Nodetype == ntdDocument && column == m_tree->FirstVisibleColumn()) {
            // A desktop icon is no entry of an icon list, so it is set on the option directly;
            // HasDecoration must be added or Qt reserves no room and draws nothing.
            option->icon = fileIcon(*rec);
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
            return;
        }
        if (rec->Nodetype == ntdDocument && column == documentcolumns::vtcSecuritylevel) {
            SetCellImage(option, GetSecuritylevelIconList(), KLSecuritylevelIndex(rec->Securitylevel));
            return;
        }
        if (column != m_tree->FirstVisibleColumn() || rec->Nodetype == ntdDocument) {
            SetCellImage(option, nullptr, -1);
            return;
        }
        // Reached just by groups and categories in the first visible column. A node type not named
        // here falls to the default and shows no picture.
        switch (rec->Nodetype) {
        case ntdSecuritylevel: SetCellImage(option, GetSecuritylevelIconList(), rec->nodeimageindex); break;
        case ntdDocumentFolder: SetCellImage(option, GetDocumentsIconList(), 0); break;
        case ntdClient: SetCellImage(option, GetDocumentsIconList(), 5); break;
        case ntdProject:
        case ntdTodo: SetCellImage(option, GetDocumentsIconList(), 1); break;
        case ntdCreator: SetCellImage(option, GetDocumentsIconList(), 6); break;
        default: SetCellImage(option, nullptr, -1); break;
        }
    }

private:
    // The desktop's icon of the file's kind (a folder for a linked folder);
    // asked by name only, the file is not opened.
    QIcon fileIcon(const TDocumentRec &rec) const
    {
        if (rec.IsFolder)
            return m_icons.icon(QFileIconProvider::Folder);
        // Lower case makes "PLAN.PDF" and "plan.pdf" share the cache entry "pdf".
        const QString suffix = QFileInfo(rec.filename).suffix().toLower();
        auto it = m_byExtension.constFind(suffix);
        if (it != m_byExtension.constEnd())
            return it.value();
        // The made-up name "x.pdf" stands for all files of that kind, so a path on a slow or
        // absent drive is not touched while painting.
        const QIcon icon = m_icons.icon(QFileInfo(QStringLiteral("x.") + suffix));
        // A null answer is stored as the general file icon, so an unknown extension is asked for
        // once and not again at each repaint.
        m_byExtension.insert(suffix, icon.isNull() ? m_icons.icon(QFileIconProvider::File) : icon);
        return m_byExtension.value(suffix);
    }

    TqvKLTreeDocuments *m_tree;
    QFileIconProvider m_icons;
    // Mutable because the const painting methods fill it. Entries stay for the life of the
    // delegate; their number is bounded by the extensions met.
    mutable QHash<QString, QIcon> m_byExtension;
};

} // namespace

// ---- construction

TqvKLTreeDocuments::TqvKLTreeDocuments(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kDocumentListTreeGuid);
    SetObjectname(QStringLiteral("Dokumente"));
    // With rereading off, setting a master merely stores the key and the host calls Read once all
    // masters are in place. That spares one read per master when several are set in a row.
    SetRereadOnMasterChanged(false);
    // Without a master key Read empties the list instead of listing the documents of all clients
    // and projects.
    SetDisplayDataWithoutMaster(false);
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    namespace r = documentrights;
    VisibilityCheckRightAll = QString::fromUtf16(r::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(r::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(r::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers.clear();
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(r::VisibleLeaderProjects);
    // The static initialiser runs once per process, at the first tree built, however many trees
    // follow; the class is registered for the broadcast, not the single instance.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeDocuments>(TKLTreeClass::Documents);
        return true;
    }();
    Q_UNUSED(registered);
    // AddRecordNode creates nodes without texts, so this hook is where the model gets them. A
    // changed record therefore needs a repaint or nodeChanged, not new texts.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // Compares ascending and leaves the direction, its last argument, unused. Nodes without a
    // record count as equal, so they do not upset the order.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TDocumentRec *x = Rec(a);
        const TDocumentRec *y = Rec(b);
        return x && y ? KLDocumentListCompare(*x, *y, column) : 0;
    };
    // Set before the header is built, with the tree as its parent, which also deletes it.
    setItemDelegate(new TDocumentListDelegate(this));
    CreateHeader();
    // the rows keep their heights: a wider or narrower title or comment
    // column, or the comment column shown or hidden, measures them anew
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (column == documentcolumns::vtcComment || column == documentcolumns::vtcTitle)
            ApplyRowHeights();
    });
}

bool TqvKLTreeDocuments::MultiLineActive() const
{
    // Title and comment share this one switch: the wrapping of the title also depends on the
    // comment column being visible. RowHeight, the delegate and ApplyRowHeights all ask here, so
    // that measured and painted lines agree.
    return KLDocumentListMultiLine(View.OptionsExt, ColumnVisible(documentcolumns::vtcComment));
}

// Measures the wrapped title and comment with the widths the columns have now and lets
// KLDocumentListRowHeight choose the result. Groups, categories and single-line mode pass 0 for
// both heights; a node without a record gets the default height.
int TqvKLTreeDocuments::RowHeight(const TVirtualNode *node) const
{
    const TDocumentRec *rec = Rec(node);
    if (!rec)
        return DefaultNodeHeight();
    const bool multiLine = MultiLineActive();
    const bool titleShown = ColumnVisible(documentcolumns::vtcTitle);
    int commentHeight = 0, titleHeight = 0;
    if (multiLine && rec->Nodetype == ntdDocument) {
        // the room the item view leaves for text: a margin on either side
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const auto wrapped = [&](int column, const QString &text, int indent) {
            // Room for text is the column less both margins and the indent: 200 wide with margin 3
            // and indent 60 leaves 134. The lower bound of 1 keeps the rectangle valid when the
            // column is narrower than that, and the huge height lets the text wrap freely.
            const int width = std::max(1, ColumnWidth(column) - 2 * margin - indent);
            return QFontMetrics(font()).boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text).height();
        };
        commentHeight = wrapped(documentcolumns::vtcComment, CellText(node, documentcolumns::vtcComment), 0);
        if (titleShown) {
            // the title sits right of the file's picture, indented by its level
            int level = 0;
            for (const TVirtualNode *p = NodeParent(node); p; p = NodeParent(p))
                ++level;
            // Example: a document under a category under a group has level 2; with an indentation
            // of 20 that makes 20 * 3 + 20 = 80 pixels, the last 20 holding the 16 pixel picture
            // and a gap. If another column is the first visible one, the title has neither and the
            // indent is 0.
            const int indent = documentcolumns::vtcTitle == FirstVisibleColumn() ? indentation() * (level + 1) + 20 : 0;
            titleHeight = wrapped(documentcolumns::vtcTitle, CellText(node, documentcolumns::vtcTitle), indent);
        }
    }
    return KLDocumentListRowHeight(*rec, multiLine, titleShown, commentHeight, titleHeight, DefaultNodeHeight());
}

// Has to follow whatever changes MultiLineActive or the width of a wrapping column, otherwise rows
// keep heights measured for the old layout. The layout is merely scheduled, so the many resize
// signals of one drag do not each lay out the list.
void TqvKLTreeDocuments::ApplyRowHeights()
{
    // rows of their own heights only while they have several lines: a list
    // of equal rows lays out without measuring each one
    setUniformRowHeights(!MultiLineActive());
    scheduleDelayedItemsLayout();
}

TqvKLTreeDocuments::~TqvKLTreeDocuments() = default;

TqvKLCustomTree *TqvKLTreeDocuments::CreateNewTreeView(QWidget *parentcontrol)
{
    // The new tree starts with the constructor's settings; View is not carried over here.
    return new TqvKLTreeDocuments(parentcontrol);
}

// The pointer form of any_cast gives null, not an exception, for a node holding something else, so
// callers test the result and need no other check. The pointer leads into the node itself and dies
// with it: do not keep it across Clear or a deletion.
const TDocumentRec *TqvKLTreeDocuments::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TDocumentRec>(&node->data) : nullptr;
}

TDocumentRec *TqvKLTreeDocuments::Rec(TVirtualNode *node)
{
    return node ? std::any_cast<TDocumentRec>(&node->data) : nullptr;
}

void TqvKLTreeDocuments::CreateHeader()
{
    // While this is set DisplayStatus stops after its base part, so the status is not worked out
    // from a half-built header.
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Dragging hands documents out of the list, so it takes the right to view them. The right is
    // read when the header is built, not at each drag.
    setDragEnabled(KLHasRight(QString::fromUtf16(documentrights::View)));
    // The position of a column is its number: the order of these specs must match the
    // documentcolumns constants that painting, measuring and the cell texts compare with.
    for (const TKLDocumentListColumnSpec &c : KLDocumentListColumns(View.ColumnsAvailable))
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.shown,
                  (c.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                  c.allowFocus ? KLDefaultColumnOptions | coAllowFocus : 0);
    // Can be asked just now, since the first visible column is not known before the columns exist.
    SetSortColumn(FirstVisibleColumn());
    SetSortDirection(Qt::AscendingOrder);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeDocuments::SetColumnsAvailable(const TqvKLTreeDocumentsColumns &value)
{
    if (value == View.ColumnsAvailable)
        return;
    View.ColumnsAvailable = value;
    CreateHeader();
}

// ---- settings

bool TqvKLTreeDocuments::ReadUserparams(int configid)
{
    // When the base declines, nothing below runs and View keeps its present values.
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto read = [&](const char *key, const TVariant &def) {
        return KLReadUserParam(section, QString::fromLatin1(key), def);
    };
    // A stored number may lie outside the enumeration. With 5 members, 4 is kept while 5 and -1
    // become 0, so the casts below yield a valid member.
    const auto bounded = [](int value, int count) { return value >= 0 && value < count ? value : 0; };
    View.FilterDatefield = TqvKLTreeDocumentFilterDatefield(
        bounded(read("FilterDatefield", 0).toInt(), EnumCount<TqvKLTreeDocumentFilterDatefield>));
    View.GroupBy = TqvKLTreeDocumentsGroupBy(bounded(read("GroupBy", 0).toInt(), EnumCount<TqvKLTreeDocumentsGroupBy>));
    View.FilterFiletype = TqvKLTreeDocumentsFilterFileType(
        bounded(read("FilterFiletype", 0).toInt(), EnumCount<TqvKLTreeDocumentsFilterFileType>));
    View.GroupByFolder = read("GroupByFolder", true).toBool();
    View.FilterShowAllProjects = read("FilterShowAllProjects", false).toBool();
    SetShowPreview(read("ShowPreview", false).toBool());
    // SetFilterDate does nothing when the value is unchanged. Without this reset, a stored preset
    // equal to the present one would return early and leave the old From and Till in place.
    View.FilterDate = klfdDateAll;
    SetFilterDate(TqvKLTreeFilterDate(bounded(read("FilterDate", 0).toInt(), EnumCount<TqvKLTreeFilterDate>)));
    // Read after SetFilterDate, which leaves the range alone for the user-defined filter. A
    // missing entry keeps the date View already has.
    if (View.FilterDate == klfdDateUserdefined) {
        View.FilterDateFrom = read("FilterDateFrom", View.FilterDateFrom).toDateTime();
        View.FilterDateTill = read("FilterDateTill", View.FilterDateTill).toDateTime();
    }
    // Both options are on unless the settings say otherwise. The exclude branch is needed because
    // View may already contain the member from its defaults or an earlier call.
    const auto option = [&](const char *key, TqvKLTreeDocumentsOptionExt member) {
        if (read(key, true).toBool())
            View.OptionsExt.include(member);
        else
            View.OptionsExt.exclude(member);
    };
    option("FollowServerFileLinks", kloedFollowServerFileLinks);
    option("ShowTaskDocuments", kloedShowTaskDocuments);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeDocuments::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    const auto write = [&](const char *key, const TVariant &v) {
        KLWriteUserParam(section, QString::fromLatin1(key), v);
    };
    write("FilterDatefield", int(View.FilterDatefield));
    write("GroupBy", int(View.GroupBy));
    write("FilterFiletype", int(View.FilterFiletype));
    write("GroupByFolder", View.GroupByFolder);
    write("FilterShowAllProjects", View.FilterShowAllProjects);
    write("ShowPreview", m_showPreview);
    write("FilterDate", int(View.FilterDate));
    // Dates are kept for the user-defined range alone and written as 0 otherwise. A preset is
    // stored as its number and worked out anew from the current day when read back, so a saved
    // relative range moves along with the calendar.
    const bool userdefined = View.FilterDate == klfdDateUserdefined;
    write("FilterDateFrom", userdefined ? View.FilterDateFrom : TDateTime(0));
    write("FilterDateTill", userdefined ? View.FilterDateTill : TDateTime(0));
    write("FollowServerFileLinks", View.OptionsExt.contains(kloedFollowServerFileLinks));
    write("ShowTaskDocuments", View.OptionsExt.contains(kloedShowTaskDocuments));
    return true;
}

// ---- masters and filters

namespace {

template <typename Setter>
void setMaster(TqvKLTreeDocuments &tree, QString &field, const QString &value, Setter &&reread)
{
    // An equal key causes no second read. On a change the field is set before the reread, because
    // the statement is built from it.
    if (value == field)
        return;
    field = value;
    if (tree.RereadOnMasterChanged())
        reread();
}

} // namespace

// The master setters here share setMaster and differ in the field alone. If rereading is on, the
// selected document is passed along so that it is selected again if the new list still has it.
void TqvKLTreeDocuments::SetMasterClient_Nr(const QString &value)
{
    setMaster(*this, View.MasterClient_Nr, value, [this] { Read(SelectedDocument_Nr()); });
}

void TqvKLTreeDocuments::SetMasterProject_Nr(const QString &value)
{
    setMaster(*this, View.MasterProject_Nr, value, [this] { Read(SelectedDocument_Nr()); });
}

void TqvKLTreeDocuments::SetMasterTodo_Nr(const QString &value)
{
    setMaster(*this, View.MasterTodo_Nr, value, [this] { Read(SelectedDocument_Nr()); });
}

void TqvKLTreeDocuments::SetMasterObject_Nr(const QString &value)
{
    setMaster(*this, View.MasterObject_Nr, value, [this] { Read(SelectedDocument_Nr()); });
}

// Works out the range of a preset at once. For the user-defined filter From and Till are left to
// the caller, who sets them separately.
void TqvKLTreeDocuments::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeDocuments::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

bool TqvKLTreeDocuments::MasterKeySet() const
{
    // KLDocumentListApplyMasterTable changes the filter it is given, so it works on a copy and a
    // mere question leaves View untouched.
    TKLDocumentListFilter f = View;
    KLDocumentListApplyMasterTable(f);
    return KLDocumentListMasterKeySet(f);
}

bool TqvKLTreeDocuments::HasFilter()
{
    // Masters, visibility, grouping and options do not count as a filter; text, document number,
    // date and file type do.
    return !View.FilterText.isEmpty() || !View.FilterDocumentnumber.isEmpty() || View.FilterDate != klfdDateAll
           || View.FilterFiletype != kldsAll;
}

// ---- the preview panel

void TqvKLTreeDocuments::SetPreviewControl(QWidget *panel)
{
    // Visibility is set before the document is passed, because PassDocumentToPreview skips a
    // hidden panel. Null detaches the panel.
    m_previewControl = panel;
    if (panel)
        panel->setVisible(m_showPreview);
    PassDocumentToPreview();
}

void TqvKLTreeDocuments::SetShowPreview(bool value)
{
    m_showPreview = value;
    if (m_previewControl) {
        m_previewControl->setVisible(value);
        PassDocumentToPreview();
    }
}

void TqvKLTreeDocuments::PassDocumentToPreview()
{
    // A hidden panel loads no file. isHidden, unlike a test for isVisible, is false for a panel
    // whose window is merely not shown yet, so that one still gets its document.
    if (!m_previewControl || !m_showPreview || m_previewControl->isHidden())
        return;
    // A host's own panel gets the key through the setter, which goes before the built-in preview.
    // With a group focused the key passed is empty, so the panel learns that no document is
    // chosen.
    if (PreviewDocumentSetter)
        PreviewDocumentSetter(m_previewControl, SelectedDocument_Nr());
    else if (auto *preview = qobject_cast<TqvKLFilePreview *>(m_previewControl.data()))
        preview->SetDocument_Nr(SelectedDocument_Nr());
}

// ---- nodes and selection

int TqvKLTreeDocuments::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && !rec->document_nr.isEmpty())
            ++n;
    return n;
}

int TqvKLTreeDocuments::SelectedDocumentsCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && rec->Nodetype == ntdDocument && Selected(node))
            ++n;
    return n;
}

// Walks the nodes one by one and takes the first match, so avoid it inside a loop over many
// documents. Groups and categories are never returned, and an empty key finds nothing.
PVirtualNode TqvKLTreeDocuments::FindNodeByNr(const QString &document_nr) const
{
    if (document_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && rec->Nodetype == ntdDocument
                                                 && KLSameKey(rec->document_nr, document_nr))
            return node;
    return nullptr;
}

const TDocumentRec *TqvKLTreeDocuments::FindByNr(const QString &document_nr) const
{
    return Rec(FindNodeByNr(document_nr));
}

bool TqvKLTreeDocuments::DeleteNodeByNr(const QString &document_nr)
{
    PVirtualNode node = FindNodeByNr(document_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    RecalcGroupSums();
    return true;
}

bool TqvKLTreeDocuments::DeleteNodeByProjectNr(const QString &project_nr)
{
    // Collected first and deleted afterwards: removing a node during the walk would take away the
    // one GetNext has to go on from.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && rec->Nodetype == ntdDocument
                                                 && KLSameKey(rec->project_nr, project_nr))
            nodes.push_back(node);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        DeleteNodeAndFocusNext(*it, true);
    RecalcGroupSums();
    return !nodes.empty();
}

// Counts anew from the documents present instead of adjusting by one, so it suits each kind of
// change. A document adds 1 to its parent and its grandparent: a client with two categories of 3
// and 2 documents gets 3, 2 and 5. Deeper nesting would not be counted through.
void TqvKLTreeDocuments::RecalcGroupSums()
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (TDocumentRec *rec = Rec(node); rec && rec->Nodetype != ntdDocument)
            rec->totalcount = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TDocumentRec *rec = Rec(node);
        if (!rec || rec->Nodetype != ntdDocument)
            continue;
        PVirtualNode parent = NodeParent(node);
        if (TDocumentRec *p = Rec(parent)) {
            ++p->totalcount;
            if (TDocumentRec *g = Rec(NodeParent(parent)))
                ++g->totalcount;
        }
    }
    // The totals were changed inside the records, of which the model knows nothing, so the visible
    // rows are repainted by hand.
    viewport()->update();
    if (OnAfterRecalcGroupSum)
        OnAfterRecalcGroupSum();
}

const TDocumentRec *TqvKLTreeDocuments::SelectedData() const { return Rec(FocusedNode()); }

// Goes by the focused node, not by the selection: with several rows selected it is the one with
// the focus, and it is empty when a group or category has it.
QString TqvKLTreeDocuments::SelectedDocument_Nr() const
{
    const TDocumentRec *rec = SelectedData();
    return rec && rec->Nodetype == ntdDocument ? rec->document_nr : QString();
}

// Moves the focus if needed and then announces the choice. The announcement also runs for an empty
// or unknown key and for a node already focused, which is how currentChanged uses it; an unknown
// key leaves the focus where it was.
void TqvKLTreeDocuments::SetSelectedDocument_Nr(const QString &document_nr)
{
    PVirtualNode node = document_nr.isEmpty() ? nullptr : FindNodeByNr(document_nr);
    if (node && FocusedNode() != node) {
        // Setting the focus triggers currentChanged, which would call this method again and
        // announce twice. The former value is restored instead of false, so a caller that had
        // already silenced events stays silent.
        const bool saved = NoEvents;
        NoEvents = true;
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    DisplayStatus();
    PassDocumentToPreview();
    Q_EMIT OnSelectionChanged();
}

// Keys come in tree order, joined by semicolons: two selected documents give "A;B". Selected
// groups and categories are passed over.
QString TqvKLTreeDocuments::SelectedListDocument_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && rec->Nodetype == ntdDocument && Selected(node))
            keys << rec->document_nr;
    return keys.join(u';');
}

namespace {

// The record a selection reader takes: a document whose own key of the kind
// is empty asks its parent.
const TDocumentRec *recordFor(const TqvKLTreeDocuments &tree, const QString TDocumentRec::*field)
{
    PVirtualNode node = tree.FocusedNode();
    const TDocumentRec *rec = TqvKLTreeDocuments::Rec(node);
    // Asks one level up and no further: for a document inside a category the answer is the
    // category's record, not the group's above it. The callers then return that record's key,
    // which may be empty.
    if (rec && rec->Nodetype == ntdDocument && (rec->*field).isEmpty())
        if (const TDocumentRec *parent = TqvKLTreeDocuments::Rec(tree.NodeParent(node)))
            return parent;
    return rec;
}

} // namespace

QString TqvKLTreeDocuments::SelectedClient_Nr() const
{
    const TDocumentRec *rec = recordFor(*this, &TDocumentRec::client_Nr);
    return rec && (rec->Nodetype == ntdClient || !rec->client_Nr.isEmpty()) ? rec->client_Nr : QString();
}

QString TqvKLTreeDocuments::SelectedProject_Nr() const
{
    const TDocumentRec *rec = recordFor(*this, &TDocumentRec::project_nr);
    return rec && (rec->Nodetype == ntdProject || !rec->project_nr.isEmpty()) ? rec->project_nr : QString();
}

QString TqvKLTreeDocuments::SelectedTodo_Nr() const
{
    const TDocumentRec *rec = recordFor(*this, &TDocumentRec::todo_nr);
    return rec && (rec->Nodetype == ntdTodo || !rec->todo_nr.isEmpty()) ? rec->todo_nr : QString();
}

QString TqvKLTreeDocuments::SelectedDocumentFolder_Nr() const
{
    const TDocumentRec *rec = SelectedData();
    // Answers when the category node itself is focused; for a document in it the result is empty.
    return rec && rec->Nodetype == ntdDocumentFolder ? rec->documentfolder_nr : QString();
}

QString TqvKLTreeDocuments::SelectedCreator_Nr() const
{
    const TDocumentRec *rec = SelectedData();
    return rec ? rec->creator_nr : QString();
}

void TqvKLTreeDocuments::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Focus changes during a read or made by the code under NoEvents end here; the code that
    // caused them announces the result itself.
    if (NoEvents || IsReading)
        return;
    const TDocumentRec *rec = Rec(NodeOfIndex(current));
    SetSelectedDocument_Nr(rec && rec->Nodetype == ntdDocument ? rec->document_nr : QString());
}

QString TqvKLTreeDocuments::CellText(const TVirtualNode *node, int column) const
{
    const TDocumentRec *rec = Rec(node);
    if (!rec)
        return QString();
    TKLDocumentListCellContext context;
    // RowHeight measures this same text, so a change to what a cell shows also changes the row
    // heights.
    context.firstVisibleColumn = FirstVisibleColumn();
    return KLDocumentListCellText(*rec, column, context);
}

// ---- the statement

TKLDocumentListFilter TqvKLTreeDocuments::StatementFilter() const
{
    // The effective filter of a read: a copy of View with the master table applied, the header's
    // sorting added and a visibility not yet initialised taken as one's own documents. View itself
    // stays as the host set it.
    TKLDocumentListFilter f = View;
    KLDocumentListApplyMasterTable(f);
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmOwn : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLDocumentListStatement TqvKLTreeDocuments::Statement(const QString &document_nr) const
{
    TKLDocumentListFilter f = StatementFilter();
    // Works the range out in the copy, so that a single document read again later is tested
    // against today's range. An empty key builds the statement for the whole list.
    KLDocumentListDateRange(f, Today());
    return KLBuildDocumentListSQL(f, SessionProvider ? SessionProvider() : KLCurrentDocumentListSession(),
                                  document_nr);
}

QString TqvKLTreeDocuments::GetSQLSortOrder() const { return KLDocumentListSQLSortOrder(StatementFilter()); }

TKLDocumentListNaming TqvKLTreeDocuments::Naming() const
{
    TKLDocumentListNaming naming;
    naming.anonymise = KLAnonymizeEmployees();
    naming.anonymousName = [] { return KLGetAnonymousUsername(); };
    naming.userName = [](const QString &user_nr) { return KLGetUsernameCached(user_nr); };
    return naming;
}

// ---- reading

PVirtualNode TqvKLTreeDocuments::AddRecordNode(PVirtualNode parent, TDocumentRec rec)
{
    // The key is read before the record is moved into the node, and rec.node is set before the
    // move so that the stored copy points back to its own node. The node must hold exactly a
    // TDocumentRec, the type Rec asks for.
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.document_nr, int(rec.Nodetype));
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

namespace {

// The file facts and the per-node file-date test of a document step; false
// when the document is dropped.
bool finishDocument(TDocumentRec &rec, const TKLDocumentListFilter &f, TKLDocumentLinkProbe &probe)
{
    // Must come before the date test, which judges the record as completed by these facts.
    KLDocumentListApplyFileFacts(rec, f.OptionsExt.contains(kloedFollowServerFileLinks), &probe);
    return KLDocumentListKeepsFileDate(rec, f);
}

} // namespace

// Rebuilds the whole tree: remember selection and expansion, clear, fetch all rows, build the
// nodes, then sort, select, expand and count. False means that the master key is missing. A
// database error is caught below and still ends in true with the closing steps done, so the tree
// never stays in the reading state.
bool TqvKLTreeDocuments::Read(const QString &document_nr)
{
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    if (!MasterKeySet() && !DisplayDataWithoutMaster()) {
        // The old statement is dropped together with the rows, so that SQL_data does not describe
        // a list no longer shown. DoAfterRead still follows to pair with DoBeforeRead.
        Clear();
        SQL_data.clear();
        SQL_params.clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // Selection and expansion have to be taken before Clear, which destroys the nodes they are
    // read from.
    const QString select = document_nr.isEmpty() ? SelectedDocument_Nr() : document_nr;
    StartLoadingProgress();
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    // Written into View itself, so that FilterDateText shows the range really used, and before
    // StatementFilter takes its copy. A preset is thus renewed when the list stays open past
    // midnight.
    KLDocumentListDateRange(View, Today());
    const TKLDocumentListFilter filter = StatementFilter();
    const TqvKLTreeDocumentsGroupBy groupBy = KLDocumentListGrouping(filter);
    const TKLDocumentListStatement statement = Statement();
    SQL_data = statement.sql;
    SQL_params = statement.params;
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    const TKLDocumentListNaming naming = Naming();
    std::vector<TKLDocumentListRow> rows;
    // From here until the nodes stand, cells draw blank, currentChanged is ignored and
    // AddDocumentEntry refuses to work. The progress and escape calls below may let events in, and
    // those must not meet a half-built tree.
    IsReading = true;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        // The number is known just when the query has already fetched all rows; otherwise 0 stands
        // for unknown.
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        rows = KLReadDocumentListRows(*query, naming, [&](int n) {
            // Escape is looked for at intervals and not in the first rows, to keep the loop fast,
            // and not at all when the tree is a window of its own.
            if (n > 10 && n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                abortreading = true;
            // With 5000 rows progress is reported at 100, 200 and so on; with 300, or with an
            // unknown total of 0, at 10, 20, 30. DoReadProgress receives the flag by reference and
            // can end the reading too.
            if (!abortreading && (n % 100 == 0 || (total < 1000 && n % 10 == 0)))
                DoReadProgress(n, total, abortreading, rpProgress);
            return !abortreading;
        });
    } catch (const std::exception &e) {
        // the database layer has shown its error box
        qCInfo(klDocumentListTreeLog) << "documents not read:" << e.what();
    }
    TKLDocumentLinkProbe probe(DirectoryTest);
    BeginBulkLoad();
    {
        QHash<int, PVirtualNode> nodes;
        nodes.reserve(int(rows.size()) * 2);
        // Carries the last group and category from row to row, so a new node arises whenever the
        // key changes. This relies on the statement's order: categories A, A, B give two category
        // nodes, while A, B, A would give A twice.
        TKLDocumentGroupingContext context;
        std::vector<TKLDocumentListStep> steps;
        for (const TKLDocumentListRow &row : rows) {
            steps.clear();
            KLDocumentListAddRow(row, groupBy, View.GroupByFolder, naming, context, steps);
            for (TKLDocumentListStep &step : steps) {
                if (step.rec.Nodetype == ntdDocument && !finishDocument(step.rec, filter, probe))
                    continue;
                // Steps name their parent by handle, a negative one meaning the top level. A
                // dropped document leaves no handle behind, which is harmless because nothing
                // hangs below a document.
                PVirtualNode parent = step.parent < 0 ? nullptr : nodes.value(step.parent);
                nodes.insert(step.handle, AddRecordNode(parent, std::move(step.rec)));
            }
        }
        // groups and categories left without a document by the file-date test
        if (KLDocumentListFileDateFilteredPerNode(filter))
            for (PVirtualNode node = GetLast(); node;) {
                // Walking backwards meets children before their parent: an empty category goes
                // first, and the group above it, now childless, follows in the same pass. The
                // previous node is fetched before the deletion, which would otherwise take away
                // the way on.
                PVirtualNode previous = GetPrevious(node);
                if (const TDocumentRec *rec = Rec(node); rec && rec->Nodetype != ntdDocument && ChildCount(node) == 0)
                    DeleteNode(node);
                node = previous;
            }
    }
    EndBulkLoad();
    // Cleared before the closing steps, since DisplayStatus and the cells do nothing useful while
    // it is set.
    IsReading = false;
    ApplyRowHeights();
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    Sort();
    // After the sort, so that the node is in its final place. If the document is no longer listed,
    // nothing is focused and the block below takes the first node.
    SetSelectedDocument_Nr(select);
    RestoreExpansionState(expanded);
    if (!FocusedNode() && GetFirst()) {
        // This focus is a fallback and no choice of the user, so it is set without announcing a
        // selection.
        const bool saved = NoEvents;
        NoEvents = true;
        SetFocusedNode(GetFirst());
        NoEvents = saved;
    }
    if (PVirtualNode focused = FocusedNode()) {
        const bool saved = NoEvents;
        NoEvents = true;
        SetSelected(focused, true);
        // Scrolling comes after the expansion is restored, because opening nodes above would push
        // the row out of sight again.
        scrollTo(IndexOfNode(focused), QAbstractItemView::EnsureVisible);
        NoEvents = saved;
    }
    RecalcGroupSums();
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return true;
}

// Reads one document again and makes the tree agree: it is added, updated in place, moved to
// another group or removed. Returns its node, or null when it is not in the list afterwards, the
// key has no valid form, the query failed or a read is running.
PVirtualNode TqvKLTreeDocuments::AddDocumentEntry(const QString &document_nr, bool ReSort, bool SelectItem,
                                                  bool ClearSel)
{
    if (!KLIsGuidKeyText(document_nr) || IsReading)
        return nullptr;
    Q_EMIT OnBeforeRead();
    const TKLDocumentListNaming naming = Naming();
    std::vector<TKLDocumentListRow> rows;
    try {
        const TKLDocumentListStatement statement = Statement(document_nr);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        rows = KLReadDocumentListRows(*query, naming);
    } catch (const std::exception &e) {
        qCInfo(klDocumentListTreeLog) << "document not read again:" << e.what();
        return nullptr;
    }
    const TKLDocumentListFilter filter = StatementFilter();
    const TqvKLTreeDocumentsGroupBy groupBy = KLDocumentListGrouping(filter);
    PVirtualNode node = FindNodeByNr(document_nr);
    TKLDocumentLinkProbe probe(DirectoryTest);
    if (!rows.empty()) {
        // The test runs on a copy, as the untouched row is still needed to build the steps below.
        TDocumentRec check = rows.front().rec;
        if (!finishDocument(check, filter, probe))
            rows.clear();
    }
    // No row means that the document is gone or no longer fits the filter, so an entry still in
    // the tree is taken out.
    if (rows.empty()) {
        if (node)
            DeleteNodeAndFocusNext(node, true);
        node = nullptr;
    } else {
        // the grouping context from the tree: the group and category nodes
        // of a document of the same group and category
        const TKLDocumentListRow &row = rows.front();
        const QString key = KLDocumentListGroupKey(row, groupBy);
        QHash<int, PVirtualNode> nodes;
        TKLDocumentGroupingContext context;
        // New nodes are numbered from 1 while existing ones are entered as -2 and -3, so the two
        // cannot collide; -1 remains the top level. That is why the parent is compared with -1
        // below and not with "less than 0" as in Read.
        context.nextHandle = 1;
        PVirtualNode group = nullptr;
        if (groupBy != klgbdNone) {
            // Looks for a neighbour with the same group key and takes its group, one level up or
            // two with categories. The document itself is skipped, as its node still sits where
            // the old data put it. If it is alone in its group, a new group node is made and the
            // old one removed after the move.
            for (PVirtualNode n = GetFirst(); n && !group; n = GetNext(n))
                if (const TDocumentRec *rec = Rec(n); rec && rec->Nodetype == ntdDocument && n != node
                                                      && rec->groupby == key) {
                    group = View.GroupByFolder ? NodeParent(NodeParent(n)) : NodeParent(n);
                }
            if (group) {
                context.groupNode = -2;
                nodes.insert(-2, group);
                context.lastGroupKey = key;
                context.groupKnown = true;
            }
        }
        // When the group has to be created its categories are new as well, so there is nothing to
        // look for. The same category can occur under several groups, hence the parent must match
        // too; without grouping both sides are null.
        if (View.GroupByFolder && (group || groupBy == klgbdNone)) {
            for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
                if (const TDocumentRec *rec = Rec(n); rec && rec->Nodetype == ntdDocumentFolder
                                                      && KLSameKey(rec->documentfolder_nr, row.rec.documentfolder_nr)
                                                      && NodeParent(n) == group) {
                    context.folderNode = -3;
                    nodes.insert(-3, n);
                    context.lastFolder_nr = row.rec.documentfolder_nr;
                    context.folderKnown = true;
                    break;
                }
        }
        std::vector<TKLDocumentListStep> steps;
        KLDocumentListAddRow(row, groupBy, View.GroupByFolder, naming, context, steps);
        for (TKLDocumentListStep &step : steps) {
            PVirtualNode parent = step.parent == -1 ? nullptr : nodes.value(step.parent);
            if (step.rec.Nodetype != ntdDocument) {
                nodes.insert(step.handle, AddRecordNode(parent, std::move(step.rec)));
                continue;
            }
            // The result is not needed: the copy has already passed this test. The call fills the
            // file facts into the record that goes into the tree.
            finishDocument(step.rec, filter, probe);
            if (!node) {
                node = AddRecordNode(parent, std::move(step.rec));
                continue;
            }
            // The new record does not know its node yet and is about to replace the one that did.
            // The node itself stays, so focus and selection survive an update.
            step.rec.node = node;
            *Rec(node) = std::move(step.rec);
            PVirtualNode former = NodeParent(node);
            if (former != parent) {
                // First the move, then the clean-up: the former parent is not empty until the
                // document has left it. An unchanged parent skips both.
                MoveNode(node, parent);
                if (former)
                    DeleteEmptyParents(former);
            }
            Model()->nodeChanged(node);
        }
    }
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    // Selecting follows clearing, or the new selection would be lost at once. It also follows the
    // sort, so the row is in its final place.
    if (SelectItem && node)
        SetSelectedDocument_Nr(document_nr);
    RecalcGroupSums();
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return node;
}

// ---- expansion state and status

void TqvKLTreeDocuments::SaveExpansionState(QStringList &list)
{
    // Stores keys and not nodes, since the nodes do not outlive Clear. Nodes without an expansion
    // key are not remembered.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node); rec && Expanded(node))
            if (const QString key = KLDocumentListExpansionKey(*rec); !key.isEmpty())
                list << key;
}

void TqvKLTreeDocuments::RestoreExpansionState(const QStringList &list)
{
    // An empty list, as at the first read, falls back to the state kept in the settings. Nodes are
    // opened and never closed here, so it is meant for a freshly built tree.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TDocumentRec *rec = Rec(node);
            rec && ChildCount(node) > 0 && KLDocumentListExpandsFor(*rec, keys))
            SetExpanded(node, true);
}

void TqvKLTreeDocuments::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized() || IsReading || CreatingHeader)
        return;
    // A plain list without groups and categories has nothing to open, so the room for the
    // expanders is given up.
    setRootIsDecorated(KLDocumentListGrouping(View) != klgbdNone || View.GroupByFolder);
    DisplayToolbarStatus();
}

// ---- the broadcast

void TqvKLTreeDocuments::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                     const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    TqvKLCustomTree::ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
    // A tree that is hidden or in a hidden window does not follow the broadcast, which saves
    // queries for lists nobody sees; it shows such changes after its next Read.
    if (itemstate == klicsHandled || !IsInitialized() || !isVisible() || !window()->isVisible())
        return;
    // Deleting a project takes its documents out of the list. Tested before the type check below,
    // which lets document messages alone through.
    if (itemtype == klitProject && itemstate == klicsDelete) {
        DeleteNodeByProjectNr(guid_nr);
        return;
    }
    if (itemtype != klitDocument)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedDocument_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // The remaining states read the document again. klicsUpdateAndSelect clears the selection
        // and selects the document, klicsUpdateAndKeepSelection does neither, and any other state
        // clears the selection without selecting.
        AddDocumentEntry(guid_nr, true, itemstate == klicsUpdateAndSelect, itemstate != klicsUpdateAndKeepSelection);
        break;
    }
}

} // namespace kl
